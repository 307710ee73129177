/*
 * Builds length-limited line edits and fills or positions combo boxes by the code kept as each
 * entry's data.
 */
#pragma once

// Helpers shared by the files of this folder.

#include "Lista.h"
#include <QComboBox>
#include <QLineEdit>
#include <QString>
#include <QVariant>

inline QLineEdit* campo(QWidget* pai, const char* nome, int tamanho) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setMaxLength(tamanho);
    return e;
}

inline const QString kData = QStringLiteral("dd/MM/yyyy");

inline void escolher(QComboBox* c, const QVariant& dado) {
    // findData gives -1 for an absent value; qMax makes it 0, so the first entry is chosen.
    c->setCurrentIndex(qMax(0, c->findData(dado)));
}

inline void preencher(QComboBox* c, const ortaga::Lista& itens, bool comVazio = true) {
    c->clear();
    if (comVazio)
        c->addItem(QString(), 0);
    for (const ortaga::ItemLista& i : itens)
        c->addItem(i.texto, i.codigo);
}
