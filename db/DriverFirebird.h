#pragma once

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QString>

#include <ibase.h>

#include <optional>
#include <set>
#include <vector>

class QSqlQuery;

namespace ortaga::internal {

class ResultadoFirebird;

// The engine's statement behind a query of Qt's Firebird driver (or of the connection's), nothing for any
// other query.
std::optional<isc_stmt_handle> comandoDe(const QSqlQuery& query);
// The statement's columns, or its parameters (`entrada`), as the engine describes them.
std::optional<std::vector<XSQLVAR>> descrever(isc_stmt_handle comando, bool entrada);
// Makes every value bound to a query of the connection's driver null again; false for any other query.
bool limparValores(QSqlQuery& query);

// The connection's driver. Qt's Firebird driver (the connection named `base`) opens and closes the
// attachment; statements and transactions run here on the engine's own calls, so that:
// - NUMERIC and DECIMAL are exact. Qt's driver reads a scaled integer as a double and binds one from a
//   double, so a value of more than about 15 digits comes back changed ("123456789012.123456" as "...12344",
//   99999999999999.99 as "1e+14"). Here such a parameter reaches the engine as text in its own scale, and
//   such a column is written from the engine's integer: NUMERIC as text under QSql::HighPrecision ("12.5",
//   without trailing zeros), as a double otherwise. Names, types and nulls are those Qt's driver gives.
// - A prepared statement is not tied to a transaction: a query prepared once runs in the transaction open
//   at each run (or in one of its own, committed at once, outside one), so the connection keeps its
//   statements from one transaction to the next.
// - A forward-only query keeps only its current row.
class DriverFirebird : public QSqlDriver {
public:
    explicit DriverFirebird(const QString& base);
    ~DriverFirebird() override;

    bool hasFeature(DriverFeature f) const override;
    bool open(const QString& db, const QString& user, const QString& password, const QString& host, int port,
              const QString& connOpts) override;
    void close() override;
    QSqlResult* createResult() const override;
    bool beginTransaction() override;
    bool commitTransaction() override;
    bool rollbackTransaction() override;
    QStringList tables(QSql::TableType tipo) const override;
    QSqlIndex primaryIndex(const QString& tabela) const override;
    QSqlRecord record(const QString& tabela) const override;
    QString formatValue(const QSqlField& campo, bool aparar) const override;
    QString escapeIdentifier(const QString& nome, IdentifierType tipo) const override;
    int maximumIdentifierLength(IdentifierType tipo) const override;
    QVariant handle() const override;

    // Qt's driver is there (its plugin was found).
    bool valido() const { return m_base.isValid(); }
    QSqlDatabase base() const { return m_base; }

    // For the queries of this driver.
    isc_db_handle* banco() { return &m_banco; }
    isc_tr_handle transacao() const { return m_transacao; }
    // Changes at every transaction's end: a cursor of an ended transaction is closed by the engine.
    quint64 epoca() const { return m_epoca; }
    void registrar(ResultadoFirebird* r) const { m_resultados.insert(r); }
    void esquecer(ResultadoFirebird* r) const { m_resultados.erase(r); }

private:
    void copiarErro(const QSqlError& erro);
    bool terminar(bool confirmar);
    // Statements and transactions of the queries end before the attachment does.
    void liberarResultados();

    QSqlDatabase m_base;
    isc_db_handle m_banco = 0;
    isc_tr_handle m_transacao = 0;
    quint64 m_epoca = 1;
    mutable std::set<ResultadoFirebird*> m_resultados;
};

} // namespace ortaga::internal
