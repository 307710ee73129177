#pragma once

#include "Currency.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

// What the CT-e windows share: the guarded action (logged as "Erro -N: ..." and its message shown) and the
// one-line question (justification, WhatsApp number), which tests answer in place of the user.
namespace ortaga::cte::telas {

// Runs `acao`; an exception is logged with the place's number and its message shown. False when it raised.
bool guardar(int numero, const std::function<void()>& acao);

using PerguntaTexto =
    std::function<std::optional<QString>(QWidget* pai, const QString& titulo, const QString& rotulo)>;
// The question shown by every CT-e window; returns the previous one.
PerguntaTexto definirPerguntaTexto(PerguntaTexto pergunta);
// None when the user gave up.
std::optional<QString> perguntarTexto(QWidget* pai, const QString& titulo, const QString& rotulo);

// "1.234,56" as typed (points of thousands, decimal comma); none for text that is no number, zero for blank.
std::optional<ortaga::Currency> numeroDigitado(const QString& texto);

} // namespace ortaga::cte::telas
