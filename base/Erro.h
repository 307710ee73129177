#pragma once

#include <QString>
#include <source_location>
#include <stdexcept>

namespace ortaga {

// Root of every error the program raises: a Portuguese message shown to the user or logged, and the place
// in the code that raised it. Each library's own families derive from it, so one handler catches them all.
class Erro : public std::runtime_error {
public:
    explicit Erro(const QString& mensagem, std::source_location onde = std::source_location::current())
        : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem), m_onde(onde) {}
    const QString& mensagem() const { return m_mensagem; }
    // File, line and function of the throw, for the log.
    const std::source_location& onde() const { return m_onde; }
    // "arquivo.cpp:123", the file without its folders.
    QString local() const;

private:
    QString m_mensagem;
    std::source_location m_onde;
};

// The message of any error: the Portuguese text of an Erro, the library's text of anything else.
QString mensagemDe(const std::exception& e);

// The technical text of any error, for a log or the detail of a message box: its words, and for an Erro the
// place that raised it ("Conexao.cpp:120").
QString detalheTecnico(const std::exception& e);

} // namespace ortaga
