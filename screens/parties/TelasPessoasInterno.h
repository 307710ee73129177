/*
 * Holds the table of state abbreviations and a maker of buttons that do not answer Enter by
 * themselves in a dialog.
 */
#pragma once

// Helpers shared by the files of this folder.

#include <QPushButton>
#include <QString>

// Not sorted by abbreviation (AP stands before AM), so look entries up one by one.
inline const char* const kUFs[] = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO",
                                   "MA", "MT", "MS", "MG", "PA", "PB", "PR", "PE", "PI",
                                   "RJ", "RN", "RS", "RO", "RR", "SE", "SC", "SP", "TO"};

inline QPushButton* botao(const char* texto, const char* nome, QWidget* pai) {
    auto* b = new QPushButton(QString::fromUtf8(texto), pai);
    b->setObjectName(QLatin1String(nome));
    b->setAutoDefault(false);
    return b;
}
