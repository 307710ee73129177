#pragma once

#include "Currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

namespace ortaga {

// The program's number and date formats, in one place. They start from the computer's regional settings;
// the program forces the Brazilian ones at start (decimal ",", thousands ".", two currency decimals,
// dates "dd/mm/yyyy", times "hh:nn").
struct Formatos {
    QChar separadorDecimal;
    QChar separadorMilhar;
    int casasMoeda = 2;
    QString formatoData; // Qt notation ("dd/MM/yyyy")
    QString formatoHora; // Qt notation ("hh:mm")
};

const Formatos& formatos();
void forcarFormatosBrasileiros();

// Date, time and date-time as the program's settings print them; a date-time at exactly midnight
// prints the date only.
QString formatarData(const QDate& data);
QString formatarHora(const QTime& hora);
QString formatarDataHora(const QDateTime& momento);
// Money with the program's separators and `casas` decimals (default: the currency decimals).
QString formatarValor(Currency valor, int casas = -1);
// Parses a typed date in the program's date format ("16/12/2026"); invalid date when it does not parse.
QDate lerData(const QString& texto);

} // namespace ortaga
