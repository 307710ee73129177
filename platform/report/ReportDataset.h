#pragma once

#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariant>

class QSqlQuery;
class QSqlQueryModel;
class QSqlRecord;

namespace ortaga::report {

// Rows a report reads by dataset name. Field names are matched without regard to case.
// Values: null, text, integers, double, Currency, QDate, QTime, QDateTime, bool, QByteArray (pictures).
class ReportDataset {
public:
    virtual ~ReportDataset() = default;
    virtual QStringList fieldNames() const = 0;
    virtual int rowCount() const = 0;
    // Null for a row or column out of range (an empty dataset is read at row 0).
    virtual QVariant value(int row, int column) const = 0;

    // Column of a field name, -1 when there is none.
    int fieldIndex(const QString& name) const;
};

// Rows held in memory: what a screen fills by hand.
class MemoryDataset : public ReportDataset {
public:
    MemoryDataset() = default;
    explicit MemoryDataset(QStringList fields);

    void setFields(QStringList fields);
    // One value per field, in field order; a row of another size throws ReportError.
    void addRow(QVariantList values);
    void clear() { m_rows.clear(); }

    QStringList fieldNames() const override { return m_fields; }
    int rowCount() const override { return int(m_rows.size()); }
    QVariant value(int row, int column) const override;

private:
    QStringList m_fields;
    QList<QVariantList> m_rows;
};

// The two SQL datasets below are built by ortaga_platform_report_sql (platform/report/sql), the part of
// the report layer that links Qt Sql.
//
// The rows of an executed query, taken when the dataset is built (a forward-only query is read from
// its current position on). Numeric columns read with QSql::HighPrecision arrive as text: they are
// turned into exact decimals (Currency) here.
class SqlQueryDataset : public ReportDataset {
public:
    explicit SqlQueryDataset(QSqlQuery& query);

    QStringList fieldNames() const override { return m_fields; }
    int rowCount() const override { return int(m_rows.size()); }
    QVariant value(int row, int column) const override;

private:
    QStringList m_fields;
    QList<QVariantList> m_rows;
};

// A live view of a query model: the screen's grid model printed as it stands when the report runs.
class SqlModelDataset : public ReportDataset {
public:
    explicit SqlModelDataset(QSqlQueryModel& model) : m_model(model) {}

    QStringList fieldNames() const override;
    int rowCount() const override; // fetches the rows the model has not read yet
    QVariant value(int row, int column) const override;

private:
    QSqlQueryModel& m_model;
};

// A value of a SQL column as the report wants it: numeric text (QSql::HighPrecision) of a numeric
// column becomes an exact decimal; text loses its trailing blanks (CHAR columns come padded).
QVariant reportValueFromSql(const QVariant& value, QMetaType columnType);

} // namespace ortaga::report
