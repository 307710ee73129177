#pragma once

#include "Currency.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace ortaga::fiscal::sped {

// Exact decimal number for the quantities, unit values and rates of the tax files: a 64-bit integer and a
// count of decimal places (value = unscaled x 10^-scale, scale 0 to 18). Built from integers, from Currency
// (four places) or from decimal text; never from binary floating point.
class Decimal {
public:
    static constexpr int MaxScale = 18;

    constexpr Decimal() = default;
    constexpr Decimal(int value) : m_unscaled(value) {}
    constexpr Decimal(long value) : m_unscaled(value) {}
    constexpr Decimal(long long value) : m_unscaled(value) {}
    Decimal(const Currency& value) : m_unscaled(value.raw()), m_scale(4) {}
    // Binary floating point is not exact: build from text, Currency or integers instead.
    Decimal(double) = delete;
    Decimal(float) = delete;
    // Decimal text ("2.5", "-0,000125"); raises ortaga::Erro when it is not one.
    explicit Decimal(const char* text);

    // unscaled x 10^-scale; a scale outside 0..18 raises ortaga::Erro.
    static Decimal fromUnscaled(std::int64_t unscaled, int scale);
    // "1234.5", "-0,25", "+3": digits with one optional "." or "," and an optional sign. More than 18
    // significant digits, or none, give nullopt.
    static std::optional<Decimal> parse(QStringView text);

    constexpr std::int64_t unscaled() const { return m_unscaled; }
    constexpr int scale() const { return m_scale; }
    constexpr bool isZero() const { return m_unscaled == 0; }
    // Plain text with "." and the decimals the value holds ("2.50" keeps its places).
    QString toString() const;

    // Same number, whatever the scale: 2.5 equals 2.50.
    friend bool operator==(const Decimal& a, const Decimal& b);

private:
    std::int64_t m_unscaled = 0;
    int m_scale = 0;
};

} // namespace ortaga::fiscal::sped

namespace ortaga::fiscal::sped::internal {

// Magnitude of a number rounded to `decimals` places, halves away from zero, as an integer
// (|value| x 10^decimals); `negative` only when that magnitude is not zero.
struct Arredondado {
    unsigned __int128 magnitude = 0;
    bool negative = false;
};
Arredondado arredonda(std::int64_t unscaled, int scale, int decimals);

// Integer and fraction parts of a magnitude with `decimais` places.
void separa(unsigned __int128 magnitude, int decimais, unsigned __int128& inteiro, unsigned __int128& fracao);

// Decimal digits of `v` written at `out` (at least `minDigits`, zeros in front); returns the end.
char* escreveDigitos(char* out, unsigned __int128 v, int minDigits = 1);

// A numeric mask compiled once: "0" digit always written, "#" digit written when significant, "." place
// of the decimal separator, "," thousands grouping; other characters before the first and after the last
// placeholder are copied as they stand.
struct Mascara {
    QByteArray prefixo;
    QByteArray sufixo;
    int decimais = 0;     // places rounded to
    int obrigatorias = 0; // places always written
    int minInteiros = 0;
    bool milhar = false;

    static Mascara compila(QStringView mask);
    // Largest text the mask writes for any 64-bit value of the given scale.
    int tamanhoMaximo() const { return prefixo.size() + sufixo.size() + 2 * 40 + decimais + 4; }
    // Writes the value at `out`; returns the end.
    char* escreve(char* out, std::int64_t unscaled, int scale, char sepDecimal, char sepMilhar) const;
};

} // namespace ortaga::fiscal::sped::internal
