#pragma once

#include <QHash>
#include <QStringList>

#include <optional>

class QSqlQuery;

namespace ortaga::internal {

// Column names of an executed Firebird statement, read from the statement's own description (no round trip).
// Qt's driver answers QSqlQuery::record() with one catalogue query per NUMERIC column, each a round trip on
// a server. Nothing when the query is not an active Firebird statement.
std::optional<QStringList> colunasFirebird(const QSqlQuery& query);

// Positions of an executed statement of the connection's driver by the columns' upper-case names (the first
// of two alike), kept with the prepared statement: a statement taken again looks nothing up anew. Nothing for
// any other query.
const QHash<QString, int>* posicoesColunas(const QSqlQuery& query);

} // namespace ortaga::internal
