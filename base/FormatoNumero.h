#pragma once

// The one number formatter of the program: plain text ("1234.50") for files and XML, Brazilian text
// ("1.234,50") for screens and printouts, and display masks (",0.00", "#,##0.000", "-,0.00"). Every number
// type hands it an exact value; rounding is half away from zero.

#include <QString>
#include <cstdint>

namespace ortaga {

// An exact value raw x 10^-casas (casas 0 to 18).
struct NumeroExato {
    std::int64_t raw = 0;
    int casas = 0;
};

// `decimais` places (0 to 18; more than the value holds add zeros), `decimal` as decimal separator and, when
// `milhar` is not null, thousands grouped by it. No minus sign on a value that rounds to zero.
QString formatarNumero(NumeroExato valor, int decimais, QChar decimal = QLatin1Char('.'),
                       QChar milhar = QChar());
inline QString formatarBrasileiro(NumeroExato valor, int decimais) {
    return formatarNumero(valor, decimais, QLatin1Char(','), QLatin1Char('.'));
}

// A display mask: "0" a digit always written, "#" a digit written when significant, "." the place of the
// decimal separator, "," anywhere in the integer part groups thousands; any other character is copied as it
// stands (so "-,0.00" and "+,0.00" print a sign before the number). The value is rounded to the mask's
// decimals; a negative value gets its minus sign in front of everything.
QString formatarMascara(NumeroExato valor, const QString& mascara, QChar decimal = QLatin1Char(','),
                        QChar milhar = QLatin1Char('.'));

} // namespace ortaga
