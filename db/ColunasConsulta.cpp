#include "ColunasConsulta.h"

#include "DriverFirebird.h"

#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlResult>

namespace ortaga::internal {

std::optional<QStringList> colunasFirebird(const QSqlQuery& query) {
    if (!query.isActive() || !query.driver() ||
        (query.driver()->dbmsType() != QSqlDriver::Interbase &&
         !dynamic_cast<const DriverFirebird*>(query.driver())))
        return std::nullopt;
    const std::optional<isc_stmt_handle> comando = comandoDe(query);
    const auto colunas = comando ? descrever(*comando, false) : std::nullopt;
    if (!colunas)
        return std::nullopt;
    QStringList nomes;
    nomes.reserve(static_cast<qsizetype>(colunas->size()));
    // As the driver names them: the alias, blanks folded.
    for (const XSQLVAR& v : *colunas)
        nomes << QString::fromLatin1(v.aliasname, v.aliasname_length).simplified();
    return nomes;
}

} // namespace ortaga::internal
