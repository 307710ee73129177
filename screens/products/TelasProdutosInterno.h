/*
 * Builds named buttons and line edits for the product screens and holds their date format.
 */
#pragma once

// Helpers shared by the files of this folder.

#include <QLineEdit>
#include <QPushButton>
#include <QString>

inline QPushButton* botao(QWidget* pai, const char* nome, const QString& texto) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    // Otherwise Enter in a dialog field could press this button.
    b->setAutoDefault(false);
    return b;
}

inline const QString FormatoData = QStringLiteral("dd/MM/yyyy");

inline QLineEdit* caixa(QWidget* pai, const char* nome, int tamanho = 0) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    // Zero keeps Qt's own length limit.
    if (tamanho > 0)
        e->setMaxLength(tamanho);
    return e;
}
