#pragma once

// Helpers shared by the files of this folder.

#include <QString>
#include <QTableWidgetItem>

inline QTableWidgetItem* celula(const QString& texto,
                                Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* i = new QTableWidgetItem(texto);
    i->setFlags(i->flags() & ~Qt::ItemIsEditable);
    i->setTextAlignment(alinhamento);
    return i;
}
