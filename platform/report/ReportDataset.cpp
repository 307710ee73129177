/*
 * Holds the parts of the report datasets that need no SQL library: field lookup by name, rows kept
 * in memory, and the conversion of SQL values. A MemoryDataset row is checked against the field
 * list when added, which lets value() test the column against the field count alone.
 */
#include "ReportDataset.h"

#include "ReportError.h"
#include "ReportFormat.h"

#include <Currency.h>

namespace ortaga::report {

int ReportDataset::fieldIndex(const QString& name) const {
    const QStringList fields = fieldNames();
    // With duplicate names, the first column wins.
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

MemoryDataset::MemoryDataset(QStringList fields) : m_fields(std::move(fields)) {}

void MemoryDataset::setFields(QStringList fields) {
    m_fields = std::move(fields);
    // Old rows were sized for the old fields, so they cannot stay.
    m_rows.clear();
}

void MemoryDataset::addRow(QVariantList values) {
    if (values.size() != m_fields.size())
        throw ReportError(
            QStringLiteral("Linha com %1 valores para %2 campos").arg(values.size()).arg(m_fields.size()));
    m_rows << std::move(values);
}

QVariant MemoryDataset::value(int row, int column) const {
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_fields.size())
        return {};
    return m_rows[row][column];
}

QVariant reportValueFromSql(const QVariant& value, QMetaType columnType) {
    // Values that already have a type of their own, and nulls, pass through unchanged.
    if (value.metaType().id() != QMetaType::QString || value.isNull())
        return value;
    switch (columnType.id()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        // "12.50" in a numeric column becomes an exact decimal; text that does not parse stays
        // text.
        if (const auto decimal = internal::parseDecimalText(value.toString()))
            return QVariant::fromValue(*decimal);
        return value;
    default: {
        QString text = value.toString();
        qsizetype n = text.size();
        while (n > 0 && text[n - 1] == u' ')
            --n;
        if (n == text.size())
            return value;
        text.truncate(n);
        return text;
    }
    }
}

} // namespace ortaga::report
