#pragma once

#include <QString>
#include <stdexcept>

namespace ortaga {

// General error of the program: a Portuguese message shown to the user or logged as "Erro -N: " + message.
class Erro : public std::runtime_error {
public:
    explicit Erro(const QString& mensagem) : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem) {}
    const QString& mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

} // namespace ortaga
