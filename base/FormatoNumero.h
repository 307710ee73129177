#pragma once

// The one number formatter of the program: plain text ("1234.50") for files and XML, Brazilian text
// ("1.234,50") for screens and printouts, and display masks (",0.00", "#,##0.000", "-,0.00"). Every number
// type hands it an exact value; rounding is half away from zero. Writers of large files use the byte forms
// (internal::escreverNumero, MascaraNumero::escrever), which write into a buffer without allocating.

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <concepts>
#include <cstdint>
#include <optional>

namespace ortaga {

// An exact value raw x 10^-casas (casas 0 to 18): the number whose places are chosen at run time (the
// quantities, unit values and rates of the tax files), and the form every fixed-point type hands to the
// formatter. Built from integers, from any fixed-point type (Currency, Decimal<N>) or from decimal text;
// never from binary floating point.
struct NumeroExato {
    static constexpr int MaxCasas = 18;

    std::int64_t raw = 0;
    int casas = 0;

    constexpr NumeroExato() = default;
    constexpr NumeroExato(std::int64_t r, int c) : raw(r), casas(c) {}
    constexpr NumeroExato(int valor) : raw(valor) {}
    constexpr NumeroExato(long valor) : raw(valor) {}
    constexpr NumeroExato(long long valor) : raw(valor) {}
    template <typename T>
    requires requires(const T& t) {
        { t.exato() } -> std::same_as<NumeroExato>;
    }
    constexpr NumeroExato(const T& valor) : NumeroExato(valor.exato()) {}
    // Binary floating point is not exact: build from text, a fixed-point type or integers instead.
    NumeroExato(double) = delete;
    NumeroExato(float) = delete;
    // Decimal text ("2.5", "-0,000125"); raises ortaga::Erro when it is not one (see parse).
    explicit NumeroExato(const char* texto);

    // raw x 10^-casas; casas outside 0..18 raises ortaga::Erro.
    static NumeroExato fromRaw(std::int64_t raw, int casas);
    // "1234.5", "-0,25", "+3": digits with one optional "." or "," and an optional sign, as many places as
    // written. More than 18 significant digits, or none, give nullopt.
    static std::optional<NumeroExato> parse(QStringView texto);

    constexpr bool isZero() const { return raw == 0; }
    // Plain text with "." and the places the value holds ("2.50" keeps its places).
    QString toString() const;

    // Same number, whatever the places: 2.5 equals 2.50.
    friend bool operator==(const NumeroExato& a, const NumeroExato& b);
};

// `decimais` places (0 to 36; more than the value holds add zeros), `decimal` as decimal separator and, when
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

// A display mask read once (see formatarMascara), for writers that format many values with it.
class MascaraNumero {
public:
    MascaraNumero() = default;
    explicit MascaraNumero(QStringView mascara);

    int decimais() const { return m_decimais; }
    // Bytes `escrever` may write at most.
    int tamanhoMaximo() const { return int(m_prefixo.size() + m_sufixo.size()) + 96; }
    // The value as the mask writes it, at `out` (the mask's text in Latin-1); returns the end.
    char* escrever(char* out, NumeroExato valor, char decimal, char milhar) const;

private:
    friend QString formatarMascara(NumeroExato, const QString&, QChar, QChar);
    QString m_prefixoTexto, m_sufixoTexto;
    QByteArray m_prefixo, m_sufixo;
    int m_decimais = 0;     // places rounded to
    int m_obrigatorias = 0; // places always written
    int m_minimo = 0;       // integer digits always written
    bool m_agrupar = false;
    bool m_simples = true; // no literal text and every place always written: the plain writer serves
};

namespace internal {

// Decimal digits of `v` at `out`, at least `minimo` of them (zeros in front); returns the end.
char* escreverDigitos(char* out, std::uint64_t v, int minimo = 1);
// `valor` at `decimais` places (0 to 36): a minus sign unless it rounds to zero, the integer digits (at
// least `minimo`, grouped by `milhar` when it is not 0), then `decimal` and the places; `decimal` 0 writes
// the places with no separator ("digits with implied decimals"). At most 96 bytes; returns the end.
char* escreverNumero(char* out, NumeroExato valor, int decimais, char decimal, char milhar = 0,
                     int minimo = 1);

} // namespace internal

} // namespace ortaga
