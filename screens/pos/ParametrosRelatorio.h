#pragma once

#include "Currency.h"
#include "Lista.h"
#include "ReportDataset.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>

#include <memory>
#include <optional>

class QComboBox;
class QLineEdit;
class QWidget;

// Pieces shared by the sales report parameter screens.
namespace ortaga::telas {

inline const QString kFormatoData = QStringLiteral("dd/MM/yyyy");

// A date box "dd/mm/aaaa" named `nome`, showing `d`.
QLineEdit* campoData(QWidget* pai, const char* nome, const QDate& d);
// The box's date; nullopt (an error message shown, the focus on the box) when it holds no valid date.
std::optional<QDate> lerData(QLineEdit* campo);
// Leaving `inicio` moves `fim` to the last day of the month of `inicio`.
void fimDoMes(QLineEdit* inicio, QLineEdit* fim);

QComboBox* lista(QWidget* pai, const char* nome);
// The list led by a row of code 0 that stands for every row, on that row.
void encher(QComboBox* c, const QString& todos, const Lista& linhas);
// The chosen code; 0 when none.
int codigo(const QComboBox* c);

// Money and quantities as exact text for the templates.
inline QVariant valor(Currency v) {
    return v.toString(4);
}

// A dataset of rows with the given fields.
std::shared_ptr<report::MemoryDataset> dataset(const QStringList& campos, const QList<QVariantList>& linhas);

} // namespace ortaga::telas
