#pragma once

// Helpers shared by the files of this folder.

#include "Currency.h"
#include <QString>
#include <QTime>

inline ortaga::Currency m(const char* t) {
    return *ortaga::Currency::parse(QString::fromLatin1(t));
}

inline const QTime kAgora(9, 30);

inline ortaga::compras::Quantidade q(const char* t) {
    return *ortaga::compras::Quantidade::parse(QString::fromLatin1(t));
}
