/*
 * Small factories that give the editors' controls the same settings. Each sets the object name and
 * hands the control to the given parent, which then owns and deletes it.
 */
#include "CamposDocumento.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace ortaga::cte::telas {

// Built once, on the first call, then shared by reference; the order here is the order a list
// filled from it shows.
const QStringList& ufs() {
    static const QStringList lista = {
        QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AM"), QStringLiteral("AP"),
        QStringLiteral("BA"), QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"),
        QStringLiteral("GO"), QStringLiteral("MA"), QStringLiteral("MG"), QStringLiteral("MS"),
        QStringLiteral("MT"), QStringLiteral("PA"), QStringLiteral("PB"), QStringLiteral("PE"),
        QStringLiteral("PI"), QStringLiteral("PR"), QStringLiteral("RJ"), QStringLiteral("RN"),
        QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("RS"), QStringLiteral("SC"),
        QStringLiteral("SE"), QStringLiteral("SP"), QStringLiteral("TO")};
    return lista;
}

QTableWidget* grade(const QStringList& titulos, const char* nome, QWidget* pai) {
    auto* g = new QTableWidget(0, int(titulos.size()), pai);
    g->setObjectName(QLatin1String(nome));
    g->setHorizontalHeaderLabels(titulos);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    g->setAlternatingRowColors(true);
    return g;
}

// Row `r` must already exist, and `grade` starts with none, so callers add the row first. The
// table owns the items and deletes the one a new item replaces, so a row can be refilled.
void linha(QTableWidget* g, int r, const QStringList& textos) {
    for (int c = 0; c < textos.size(); ++c)
        g->setItem(r, c, new QTableWidgetItem(textos[c]));
}

QComboBox* lista(const char* nome, QWidget* pai) {
    auto* c = new QComboBox(pai);
    c->setObjectName(QLatin1String(nome));
    return c;
}

QLineEdit* edicao(const char* nome, QWidget* pai, int tamanho) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    // Zero keeps Qt's own limit; passing it on would leave a field that accepts no text.
    if (tamanho > 0)
        e->setMaxLength(tamanho);
    return e;
}

QPushButton* botaoComando(const char* texto, const char* nome, QWidget* pai, int largura) {
    // Captions carry accents, as in "Destinatário", so they are decoded as UTF-8; object names are
    // plain ASCII and can go through Latin-1.
    auto* b = new QPushButton(QString::fromUtf8(texto), pai);
    b->setObjectName(QLatin1String(nome));
    b->setAutoDefault(false);
    b->setMinimumSize(largura, 44);
    return b;
}

} // namespace ortaga::cte::telas
