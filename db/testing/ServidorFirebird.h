#pragma once

#include "Conexao.h"

#include <QString>

#include <QList>

#include <functional>
#include <memory>
#include <optional>

class QProcess;

namespace ortaga::test {

// A private Firebird server for a test: its own root folder, a free loopback port and its own security
// database, ended by its pid (and killed with the test process if that dies first). Databases made on it are
// copies of the program's template, reached as "127.0.0.1/<port>:<path>" like a shop's server.
class ServidorFirebird {
public:
    ServidorFirebird();
    ~ServidorFirebird();
    ServidorFirebird(const ServidorFirebird&) = delete;
    ServidorFirebird& operator=(const ServidorFirebird&) = delete;

    // Prepares the root on the first call, then starts the server and waits until it takes connections.
    // Throws ortaga::Erro with the reason when it can't.
    void iniciar();
    // Ends the server (SIGTERM, SIGKILL after a few seconds); the root and its databases stay for iniciar().
    void parar();
    bool rodando() const;

    QString host() const { return QStringLiteral("127.0.0.1"); }
    int porta() const { return m_porta; }
    QString pasta() const { return m_pasta; }
    qint64 pid() const;

    // Copies the template database into the server's folder under `nome` and returns its path there.
    QString criarBanco(const QString& nome);
    // Copies the database file `origem` (a test's own, closed) into the server's folder under `nome`.
    QString copiarBanco(const QString& origem, const QString& nome);
    // Points `conexao` at `banco` on this server with the program's user and password.
    void configurar(Conexao& conexao, const QString& banco) const;

    // Runs this test binary again once per number in `terminais`, each as that terminal (see TerminalLan)
    // with the gtest filter `filtro`, all at once on `banco`; `enquanto` runs while they work. Empty when
    // every terminal ended normally with 0; otherwise what went wrong.
    QString rodarTerminais(const QString& banco, const QString& filtro, const QList<int>& terminais,
                           const std::function<void()>& enquanto = {}) const;

private:
    void prepararRaiz();
    QString m_pasta;
    int m_porta = 0;
    std::unique_ptr<QProcess> m_processo;
};

// This process as one terminal of ServidorFirebird::rodarTerminais: the server's database and port and the
// terminal's number come in its environment.
struct TerminalLan {
    QString banco;
    int porta = 0;
    int numero = 0;
    // Nothing when this process was not started as a terminal.
    static std::optional<TerminalLan> desteProcesso();
    // Opens `conexao` on the server's database with the program's user and password.
    void conectar(Conexao& conexao) const;
};

} // namespace ortaga::test
