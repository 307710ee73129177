#pragma once

#include <QString>

#include <functional>
#include <optional>

class QWidget;

// What the MDF-e windows share: the guarded action (logged as "Erro -N: ..." and shown in Portuguese) and the
// one-line question (the justification, the WhatsApp number), which tests answer in place of the user.
namespace ortaga::mdfe::telas {

// Runs `acao`; an exception is logged with the place's number and its message shown. False when it raised.
bool guardar(int numero, const std::function<void()>& acao);

using PerguntaTexto =
    std::function<std::optional<QString>(QWidget* pai, const QString& titulo, const QString& rotulo)>;
// The question shown by every MDF-e window; returns the previous one.
PerguntaTexto definirPerguntaTexto(PerguntaTexto pergunta);
// None when the user gave up.
std::optional<QString> perguntarTexto(QWidget* pai, const QString& titulo, const QString& rotulo);

} // namespace ortaga::mdfe::telas
