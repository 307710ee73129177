#pragma once

// What the files of "Emissão NFe" share: the grid columns and the small helpers of its widgets.

#include "Currency.h"
#include "ItemNFe.h"

#include <QComboBox>
#include <QLineEdit>
#include <QList>
#include <QString>
#include <QTableWidgetItem>

namespace ortaga::telanfe {

// Columns of the item grid.
enum ColunaItem {
    cItem,
    cCodigo,
    cBarras,
    cDescricao,
    cCfop,
    cCst,
    cCsosn,
    cQtd,
    cPreco,
    cUnd,
    cTotal,
    cPedido
};
// Columns of the tax grid that can be typed; the others are computed when the item is saved.
enum ColunaImposto {
    iCodigo,
    iInfo = 1,
    iCstIpi = 7,
    iEnqIpi = 8,
    iAliqIpi = 9,
    iCst = 11,
    iAliqIcms = 13,
    iAliqPis = 15,
    iAliqCof = 17
};

inline QString brl(ortaga::Currency v, int casas = 2) {
    return v.toBrazilian(casas);
}

inline ortaga::Currency numero(const QString& texto) {
    const auto v = ortaga::Currency::parse(texto.trimmed());
    return v ? *v : ortaga::Currency();
}

inline void preencherCombo(QComboBox* c, const QList<ortaga::nfe::OpcaoCodigo>& opcoes) {
    for (const ortaga::nfe::OpcaoCodigo& o : opcoes)
        c->addItem(o.texto, o.codigo);
}

inline void escolherCodigo(QComboBox* c, const QString& codigo) {
    c->setCurrentIndex(c->findData(codigo));
}

inline QLineEdit* caixa(QWidget* pai, const char* nome, int maximo = 0) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    if (maximo > 0)
        e->setMaxLength(maximo);
    return e;
}

inline QTableWidgetItem* celula(const QString& texto, bool editavel) {
    auto* i = new QTableWidgetItem(texto);
    if (!editavel)
        i->setFlags(i->flags() & ~Qt::ItemIsEditable);
    return i;
}

} // namespace ortaga::telanfe
