#include "ColunasConsulta.h"

#include "DriverFirebird.h"

#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlResult>

#include <ibase.h>

#include <vector>

namespace ortaga::internal {

std::optional<QStringList> colunasFirebird(const QSqlQuery& query) {
    if (!query.isActive() || !query.driver() ||
        (query.driver()->dbmsType() != QSqlDriver::Interbase &&
         !dynamic_cast<const DriverFirebird*>(query.driver())) ||
        !query.result())
        return std::nullopt;
    const QVariant h = query.result()->handle();
    if (!h.isValid() || h.metaType() != QMetaType::fromType<isc_stmt_handle>())
        return std::nullopt;
    isc_stmt_handle comando = *static_cast<const isc_stmt_handle*>(h.constData());
    if (!comando)
        return std::nullopt;
    ISC_STATUS_ARRAY status;
    short vagas = 64;
    for (;;) {
        std::vector<char> memoria(XSQLDA_LENGTH(vagas));
        auto* da = reinterpret_cast<XSQLDA*>(memoria.data());
        da->version = SQLDA_VERSION1;
        da->sqln = vagas;
        if (isc_dsql_describe(status, &comando, SQL_DIALECT_V6, da))
            return std::nullopt;
        if (da->sqld > da->sqln) {
            vagas = da->sqld;
            continue;
        }
        QStringList nomes;
        nomes.reserve(da->sqld);
        // As the driver names them: the alias, blanks folded.
        for (int i = 0; i < da->sqld; ++i)
            nomes
                << QString::fromLatin1(da->sqlvar[i].aliasname, da->sqlvar[i].aliasname_length).simplified();
        return nomes;
    }
}

} // namespace ortaga::internal
