#pragma once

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
    // TLS: always asked for; with `arquivoCA` the server's certificate must chain to it and match the host;
    // with `exigirTls` a server without TLS is refused.
    QString arquivoCA;
    bool exigirTls = false;
    int tempoLimite = 15; // seconds to connect, and for each read or write
};

// A MySQL/MariaDB client connection (libmariadb). Every statement is prepared and its values bound ("?"
// placeholders), never put into the text. Failures raise ortaga::Erro with the server's message.
class ClienteMySql {
public:
    ClienteMySql();
    ~ClienteMySql();
    ClienteMySql(const ClienteMySql&) = delete;
    ClienteMySql& operator=(const ClienteMySql&) = delete;

    void conectar(const ParametrosMySql& p);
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
    st_mysql* m_mysql = nullptr;
    // Statements without a result, prepared once per connection (the same UPDATE for every row).
    QHash<QString, st_mysql_stmt*> m_preparados;
};

} // namespace ortaga::mysql
