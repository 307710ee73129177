#pragma once

#include "Erro.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <QHash>

struct st_mysql;
struct st_mysql_stmt;

namespace ortaga::mysql {

// Where and as whom to connect. The password is only held in memory.
struct ParametrosMySql {
    QString servidor;
    quint16 porta = 0; // 0: the server's default (3306)
    QString banco, usuario, senha;
    // TLS: required, the server's certificate checked against `arquivoCA` (the system's authorities when
    // empty) and the host name, as every other connection of the program. Only `exigirTls` false and no
    // `arquivoCA` (a setting written by hand) take a server without TLS or with any certificate.
    QString arquivoCA;
    bool exigirTls = true;
    int tempoLimite = 15; // seconds to connect, and for each read or write
};

// A failure of the server or of the way to it: a Portuguese sentence for the user, the library's own text
// and error number for the log.
class Erro : public ortaga::Erro {
public:
    Erro(const QString& mensagem, const QString& detalhe, unsigned int codigo,
         std::source_location onde = std::source_location::current())
        : ortaga::Erro(mensagem, onde), m_detalhe(detalhe), m_codigo(codigo) {}
    const QString& detalhe() const { return m_detalhe; }
    unsigned int codigo() const { return m_codigo; }

private:
    QString m_detalhe;
    unsigned int m_codigo;
};

// The Portuguese sentence for a client or server error number (`texto`: the library's text of it).
QString mensagemErroMySql(unsigned int codigo, const QString& texto);

// A MySQL/MariaDB client connection (libmariadb). Every statement is prepared and its values bound ("?"
// placeholders), never put into the text. Failures raise mysql::Erro.
class ClienteMySql {
public:
    ClienteMySql();
    ~ClienteMySql();
    ClienteMySql(const ClienteMySql&) = delete;
    ClienteMySql& operator=(const ClienteMySql&) = delete;

    void conectar(const ParametrosMySql& p);
    // The server of the last conectar(), as configured.
    const QString& servidor() const { return m_servidor; }
    void desconectar();
    bool conectado() const { return m_mysql != nullptr; }
    // The TLS cipher of the connection; empty when it is not encrypted.
    QString cifraTls() const;

    // Runs a statement; the number of rows it changed.
    quint64 executar(const QString& sql, const QVariantList& valores = {});
    // Runs a query; each row maps the lower-case column names to text (null stays null).
    QList<QVariantMap> consultar(const QString& sql, const QVariantList& valores = {});
    // The key the last insert generated.
    quint64 ultimoId() const;

    void iniciarTransacao();
    void confirmar();
    void desfazer();

private:
    quint64 rodar(const QString& sql, const QVariantList& valores, QList<QVariantMap>* linhas);
    [[noreturn]] void falhar(const QString& contexto) const;
    [[noreturn]] void falharStmt(st_mysql_stmt* stmt) const;
    st_mysql* m_mysql = nullptr;
    QString m_servidor;
    // Statements without a result, prepared once per connection (the same UPDATE for every row).
    QHash<QString, st_mysql_stmt*> m_preparados;
};

} // namespace ortaga::mysql
