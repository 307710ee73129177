#pragma once

#include "Conexao.h"

#include <QVariant>
#include <QVector>

#include <memory>
#include <optional>

namespace ortaga {

namespace internal {
class ComandoLeitura;
}

// A SELECT run outside the program's transactions without a transaction of its own: it reads in a read-only,
// read-committed transaction that the connection keeps open (the engine counts such a transaction as
// committed from its start, so a read writes no page and holds back no garbage collection), with the
// statement prepared once per connection. Each run sees what was committed before it, by this connection
// or any other. Inside a Transacao it is a Consulta of that transaction and sees the transaction's own rows.
// Named parameters are always bound; values come as Consulta::valor(int) gives them (NUMERIC as exact text,
// text without trailing blanks).
class Leitura {
public:
    Leitura(Conexao& conexao, const QString& sql);
    ~Leitura();
    Leitura(const Leitura&) = delete;
    Leitura& operator=(const Leitura&) = delete;

    Leitura& bind(const QString& nome, const QVariant& valor);
    Leitura& bind(const Parametros& parametros);
    // Runs the statement again with the values bound; throws ErroBanco.
    Leitura& executar();
    // The next row; false at the end. Rows are fetched as they are asked for: a list the user scrolls
    // through reads only what it shows.
    bool proximo();
    QVariant valor(int indice) const;
    int numeroColunas() const;

private:
    ErroBanco erroDaLeitura(const QSqlError& e) const;
    void executarNativo();

    Conexao& m_conexao;
    QString m_sql;
    Parametros m_valores;
    std::optional<Consulta> m_consulta; // inside a transaction
    std::unique_ptr<internal::ComandoLeitura> m_comando;
    QVector<QVariant> m_linha;
    int m_colunasConsulta = -1;
};

} // namespace ortaga
