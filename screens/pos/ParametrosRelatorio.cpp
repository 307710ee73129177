/*
 * Builds the date boxes and code lists of a parameter screen, reads them back and packs the
 * resulting rows for a report. campoData and lista create the widgets, encher loads a list, and
 * lerData and codigo turn what the user left in them into values. Dates are written and parsed
 * with the one format kFormatoData, so a box's text survives the round trip.
 */
#include "ParametrosRelatorio.h"

#include "Mensagens.h"

#include <QComboBox>
#include <QLineEdit>

namespace ortaga::telas {

QLineEdit* campoData(QWidget* pai, const char* nome, const QDate& d) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setInputMask(QStringLiteral("99/99/9999"));
    e->setText(d.toString(kFormatoData));
    e->setMaximumWidth(110);
    return e;
}

std::optional<QDate> lerData(QLineEdit* campo) {
    const QDate d = QDate::fromString(campo->text(), kFormatoData);
    if (d.isValid())
        return d;
    Mensagens::erro(QStringLiteral("'%1' não é uma data válida").arg(campo->text()));
    campo->setFocus();
    return std::nullopt;
}

void fimDoMes(QLineEdit* inicio, QLineEdit* fim) {
    // `fim` is the connection's context, so Qt drops the connection when it dies and the lambda
    // never reaches a deleted box. Leaving 10/02/2024 puts 29/02/2024 in `fim`; an invalid start
    // leaves it alone.
    QObject::connect(inicio, &QLineEdit::editingFinished, fim, [inicio, fim] {
        const QDate d = QDate::fromString(inicio->text(), kFormatoData);
        if (d.isValid())
            fim->setText(QDate(d.year(), d.month(), d.daysInMonth()).toString(kFormatoData));
    });
}

QComboBox* lista(QWidget* pai, const char* nome) {
    auto* c = new QComboBox(pai);
    c->setObjectName(QLatin1String(nome));
    c->setMinimumWidth(260);
    c->setMaxVisibleItems(20);
    return c;
}

void encher(QComboBox* c, const QString& todos, const Lista& linhas) {
    c->clear();
    c->addItem(todos, 0);
    for (const ItemLista& i : linhas)
        c->addItem(i.texto, i.codigo);
    c->setCurrentIndex(0);
}

int codigo(const QComboBox* c) {
    return c->currentIndex() < 0 ? 0 : c->currentData().toInt();
}

std::shared_ptr<report::MemoryDataset> dataset(const QStringList& campos, const QList<QVariantList>& linhas) {
    auto ds = std::make_shared<report::MemoryDataset>(campos);
    for (const QVariantList& l : linhas)
        ds->addRow(l);
    return ds;
}

} // namespace ortaga::telas
