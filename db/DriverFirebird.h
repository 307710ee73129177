#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QString>

#include <ibase.h>

#include <memory>
#include <optional>
#include <vector>

class QSqlQuery;

namespace ortaga::internal {

struct PlanoComando;

// The engine's statement behind a query of Qt's Firebird driver (or of the connection's), nothing for any
// other query.
std::optional<isc_stmt_handle> comandoDe(const QSqlQuery& query);
// The statement's columns, or its parameters (`entrada`), as the engine describes them.
std::optional<std::vector<XSQLVAR>> descrever(isc_stmt_handle comando, bool entrada);

// The connection's driver: Qt's Firebird driver (the connection named `base`) with NUMERIC and DECIMAL made
// exact. Qt's driver reads a scaled integer as a double and binds one from a double, so a value of more than
// about 15 digits comes back changed ("123456789012.123456" as "...12344", 99999999999999.99 as "1e+14") and
// is stored a unit off. Here such a parameter reaches the engine as text, which the engine converts to the
// parameter's own type, and such a column of a SELECT (or of a RETURNING) comes back through the driver as
// text: the engine writes the digits. Queries see the same names, types and values as before, only exact:
// NUMERIC as text under QSql::HighPrecision ("12.5", without trailing zeros), as a double otherwise.
// A statement the rewrite does not fit runs as written.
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

    // What each statement text is prepared as; forgotten after a definition (types may change).
    std::shared_ptr<const PlanoComando> plano(const QString& sql) const;
    void guardarPlano(const QString& sql, std::shared_ptr<const PlanoComando> plano) const;
    void esquecerPlano(const QString& sql) const { m_planos.remove(sql); }
    void esquecerPlanos() const { m_planos.clear(); }

private:
    void copiarErro(const QSqlError& erro);
    QSqlDatabase m_base;
    mutable QHash<QString, std::shared_ptr<const PlanoComando>> m_planos;
};

} // namespace ortaga::internal
