// The datasets read from SQL queries and models, apart so that printing libraries that never reach the
// database (the fiscal prints) use the report layer without Qt Sql.
#include "ReportDataset.h"

#include <QSqlField>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>

namespace ortaga::report {

SqlQueryDataset::SqlQueryDataset(QSqlQuery& query) {
    const QSqlRecord record = query.record();
    QList<QMetaType> types;
    for (int i = 0; i < record.count(); ++i) {
        m_fields << record.fieldName(i);
        types << record.field(i).metaType();
    }
    // A query that was not executed leaves the dataset without rows instead of raising an error.
    if (!query.isActive())
        return;
    // The caller may already have stepped through the query, so it is rewound to read from the
    // first row. A forward-only query cannot go back: reading goes on from where it stands.
    if (!query.isForwardOnly())
        query.seek(QSql::BeforeFirstRow);
    while (query.next()) {
        QVariantList row;
        row.reserve(types.size());
        for (int i = 0; i < types.size(); ++i)
            row << reportValueFromSql(query.value(i), types[i]);
        m_rows << row;
    }
}

QVariant SqlQueryDataset::value(int row, int column) const {
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_fields.size())
        return {};
    return m_rows[row][column];
}

QStringList SqlModelDataset::fieldNames() const {
    const QSqlRecord record = m_model.record();
    QStringList fields;
    for (int i = 0; i < record.count(); ++i)
        fields << record.fieldName(i);
    return fields;
}

int SqlModelDataset::rowCount() const {
    // Qt's SQL models load rows in batches and rowCount tells only those loaded so far. Without
    // fetching the rest, a long list would end early and its totals would fall short.
    while (m_model.canFetchMore())
        m_model.fetchMore();
    return m_model.rowCount();
}

QVariant SqlModelDataset::value(int row, int column) const {
    const QSqlRecord header = m_model.record();
    // The row has no upper check here: past the end, the model is asked with an invalid index.
    if (row < 0 || column < 0 || column >= header.count())
        return {};
    return reportValueFromSql(m_model.data(m_model.index(row, column)), header.field(column).metaType());
}

} // namespace ortaga::report
