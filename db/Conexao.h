#pragma once

#include "Currency.h"
#include "Erro.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace ortaga {

struct BancoIni;

namespace internal {
class LeiturasConexao;
}

// Database failure; `codigo` is the engine's SQL code as text (for example "-803" for a duplicate key).
class ErroBanco : public Erro {
public:
    ErroBanco(const QString& mensagem, const QString& codigo,
              std::source_location onde = std::source_location::current())
        : Erro(mensagem, onde), m_codigo(codigo) {}
    const QString& codigo() const { return m_codigo; }
    bool chaveDuplicada() const { return m_codigo == QLatin1String("-803"); }
    // Another connection changed the same row first (two computers moving one product's stock at once).
    bool conflito() const;

private:
    QString m_codigo;
};

namespace internal {
// The cashier's one message for an attachment gone (server stopped, network dropped); the engine's own
// text goes to the log.
ErroBanco erroSemConexao(const QString& detalhe);
// Whether the engine's error says the attachment is gone (the connection must be opened again).
bool conexaoPerdida(const QSqlError& e);
} // namespace internal

// Named parameters of a statement, bound in order of appearance (":NOME" → value).
using Parametros = std::vector<std::pair<QString, QVariant>>;

// The one Firebird connection of the program (the data module's `Conexao`) over Qt's QIBASE driver.
// Outside a Transacao every statement commits by itself (commit right after each post).
// A statement is prepared once per connection: a Consulta of the same text later, in the same transaction,
// another one or none, takes the prepared statement again and runs it in the transaction open then. The
// statements are let go when the connection closes and before a definition runs.
class Conexao {
public:
    explicit Conexao(const QString& nome = QStringLiteral("Conexao"));
    ~Conexao();
    Conexao(const Conexao&) = delete;
    Conexao& operator=(const Conexao&) = delete;

    // Server empty: embedded, `banco` is a file path. Otherwise host (and port, 0 = default).
    void configurar(const QString& servidor, const QString& banco, const QString& usuario,
                    const QString& senha, int porta = 0);
    void configurar(const BancoIni& ini, const QString& pastaPrograma);

    // Opens the connection and runs `aposConectar`; throws ErroBanco (also when aposConectar throws).
    void conectar();
    void desconectar();
    bool conectado() const;
    // Changes at every connect and is never reused in the process: what was tied to one attachment (a block
    // of reserved keys) is known not to carry over to the next.
    quint64 geracao() const { return m_geracao; }

    // Runs right after every successful connect (ConexaoAfterConnect).
    std::function<void()> aposConectar;

    QSqlDatabase db() const;
    const QString& nome() const { return m_nome; }
    QString servidor() const { return m_servidor; }
    QString banco() const { return m_banco; }

    // Commits the open transaction, if any (statements outside a transaction are already committed).
    void commit();
    void rollback();
    bool emTransacao() const { return m_emTransacao; }
    // What cannot be rolled back (deleting a file) waits for the data: inside a transaction `acao` runs
    // right after the outermost commit and is dropped by a rollback; outside one it runs at once. A failing
    // action is logged and does not stop the others.
    void aposConfirmar(std::function<void()> acao);

    // Runs one statement with bound parameters; returns the number of rows affected. Without parameters the
    // text goes to the engine as written (procedure and trigger bodies keep their ":variables").
    int executar(const QString& sql, const Parametros& parametros = {});

    // Whether a statement goes back to the connection to be run again (on by default). The program turns it
    // off until its login: what the start runs, it runs once, and each statement kept holds memory in the
    // engine. Turning it off lets go of the statements kept.
    void guardarPreparadas(bool guardar);

    // After `erro` showed the attachment lost (server restarted, network dropped), outside a transaction:
    // opens the connection again and returns true, so that the statement can be run once more.
    bool reabrirSePerdida(const QSqlError& erro) const;
    // Whether a failure left the connection to be opened again at the next statement.
    bool perdida() const { return m_perdida; }

private:
    friend class Transacao;
    friend class Consulta;
    friend class Leitura;
    // Ends the reads' own transaction and statements (Leitura.h): the engine refuses to close an attachment
    // with a transaction still open.
    void encerrarLeituras();
    // Prepared statements of this connection not in use, by their text.
    std::optional<QSqlQuery> retirarPreparada(const QString& sql) const;
    void devolverPreparada(const QString& sql, QSqlQuery query) const;
    void esquecerPreparadas() const;

    QString m_nome;
    QString m_servidor;
    QString m_banco;
    bool m_emTransacao = false;
    std::vector<std::function<void()>> m_aposConfirmar;
    bool m_perdida = false; // closed by a failed reopen: opened again at the next statement
    quint64 m_geracao = 0;
    quint64 m_transacao = 0; // number of the running transaction, never reused in the process
    quint64 m_desfeita = 0;  // number of the last transaction rolled back
    mutable QHash<QString, QSqlQuery> m_preparadas;
    bool m_guardarPreparadas = true;
    std::shared_ptr<internal::LeiturasConexao> m_leituras;
};

// Query on the connection: named parameters always bound, NUMERIC read as exact decimals. Forward-only: rows
// are read once, in order, and only the current one is kept (query().setForwardOnly(false) before executar()
// for a query that moves back).
class Consulta {
public:
    explicit Consulta(const Conexao& conexao);
    Consulta(const Conexao& conexao, const QString& sql);
    ~Consulta();
    Consulta(const Consulta&) = delete;
    Consulta& operator=(const Consulta&) = delete;
    Consulta(Consulta&& outra) noexcept;
    Consulta& operator=(Consulta&& outra) noexcept;

    void preparar(const QString& sql);
    Consulta& bind(const QString& nome, const QVariant& valor);
    Consulta& bind(const QString& nome, Currency valor);
    Consulta& bind(const Parametros& parametros);
    // Executes; throws ErroBanco. Afterwards proximo() walks the rows of a SELECT.
    Consulta& executar();
    bool proximo();

    // Text values lose their trailing blanks (CHAR columns come padded to their byte length).
    QVariant valor(const QString& coluna) const;
    QVariant valor(int indice) const;
    bool nulo(const QString& coluna) const;
    QString texto(const QString& coluna) const;
    qint64 inteiro(const QString& coluna) const;
    Currency moeda(const QString& coluna) const;
    int linhasAfetadas() const;
    // Names of the executed statement's columns, in order.
    QStringList colunas() const;
    QSqlQuery& query() { return m_query; }

private:
    void novaQuery();
    // Hands the prepared statement back to the connection; true when it did, and this query is then left
    // empty.
    bool devolver();
    // Position of a column by name (any case), -1 when there is none. The driver describes the columns by
    // asking the system tables, one query per NUMERIC column, at each look-up by name: the names are taken
    // once per statement, from the statement's own description.
    int indice(const QString& coluna) const;

    const Conexao* m_conexao;
    QSqlQuery m_query;
    QString m_sql;
    Parametros m_valores;
    mutable QHash<QString, int> m_colunas;
    bool m_guardar = false; // the statement goes back to the connection for the next Consulta of its text
};

// Scoped transaction for a user action that touches several rows: rolls back unless commit() was called.
// A Transacao opened while another is running joins it; leaving the inner one without commit rolls back all,
// and the outer one's commit() then fails instead of confirming nothing.
class Transacao {
public:
    explicit Transacao(Conexao& conexao);
    ~Transacao();
    Transacao(const Transacao&) = delete;
    Transacao& operator=(const Transacao&) = delete;
    void commit();

private:
    Conexao& m_conexao;
    bool m_dona = false;
    bool m_concluida = false;
    quint64 m_numero = 0;
};

// The statements of one call in one transaction when the caller runs none: outside a transaction each
// statement starts and ends its own, and the engine writes its transaction pages at each end. Inside the
// caller's transaction it does nothing. Rolls back unless commit() was called.
class TransacaoPropria {
public:
    explicit TransacaoPropria(Conexao& conexao) {
        if (!conexao.emTransacao())
            m_transacao.emplace(conexao);
    }
    void commit() {
        if (m_transacao)
            m_transacao->commit();
    }

private:
    std::optional<Transacao> m_transacao;
};

// Runs `operacao` in a transaction of its own and commits it. When another connection changed the same rows
// first, the transaction is rolled back and the whole operation runs again on fresh data after a short random
// pause: up to `tentativas` times, or for up to 30 seconds when it is 0. Inside a caller's transaction it
// just runs: that transaction's owner repeats the whole.
void emTransacao(Conexao& conexao, const std::function<void()>& operacao, int tentativas = 0);

// Re-runs the query with its bound values; when `campo` is given, moves to the row whose `campo` equals the
// value it had on the current row (or `dado` when given). False when that row is gone.
bool AtualizarTabela(Consulta& tabela, const QString& campo = QString(), const QVariant& dado = QVariant());

// Reads a NUMERIC/DECIMAL value (text under QSql::HighPrecision) as Currency; null or empty reads as zero.
Currency paraMoeda(const QVariant& valor);

} // namespace ortaga
