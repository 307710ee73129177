#pragma once

// Exact fixed-point numbers held as a signed 64-bit integer scaled by 10^Places: Currency (four places, the
// money type, in Currency.h) and Decimal<Places> for quantities, unit prices and rates of other scales
// (Decimal<10> holds the ten-decimal unit prices of the NF-e, up to about 922 million). Every conversion
// that drops places names its rounding; a result outside the 64-bit range raises ForaDaFaixa, never wraps.

#include "Erro.h"
#include "FormatoNumero.h"

#include <QString>
#include <compare>
#include <cstdint>
#include <optional>

namespace ortaga {

enum class Rounding {
    HalfAwayFromZero, // 2.345 -> 2.35, -2.345 -> -2.35
    TowardZero,       // 2.349 -> 2.34, -2.349 -> -2.34
};

// A value outside the range of its type, or a double that is no number (NaN, infinity).
class ForaDaFaixa : public Erro {
public:
    using Erro::Erro;
};

namespace internal {

constexpr std::int64_t potencia10(int n) {
    std::int64_t r = 1;
    while (n-- > 0)
        r *= 10;
    return r;
}

// Raw arithmetic of the fixed-point types. Results are kept within +-(2^63 - 1); anything beyond raises
// ForaDaFaixa with `tipo` in the message.
std::int64_t somar(std::int64_t a, std::int64_t b);
std::int64_t subtrair(std::int64_t a, std::int64_t b);
std::int64_t vezesInteiro(std::int64_t raw, std::int64_t n);
// a (casasA places) x b (casasB places), in `casas` places.
std::int64_t multiplicar(std::int64_t a, int casasA, std::int64_t b, int casasB, int casas, Rounding r);
// a / b, both in `casas` places, in `casas` places; division by zero raises Erro.
std::int64_t dividir(std::int64_t a, std::int64_t b, int casas, Rounding r);
std::int64_t reescalar(std::int64_t raw, int de, int para, Rounding r);
std::int64_t deInteiro(std::int64_t unidades, int casas);
std::int64_t deDouble(double valor, int casas, Rounding r);
// Exact decimal text ("1234.5", "-0,25", "1.234,56", "1e-04"); nullopt for text that is no number or
// does not fit. The last separator, "." or ",", is the decimal one when both appear; a lone "," is decimal.
std::optional<std::int64_t> deTexto(const QString& texto, int casas, Rounding r);
// Whether the text has the form of a number (whatever its size).
bool temFormaDeNumero(const QString& texto);
// The same text with as many places as it carries (at most 18, fewer when the value needs the room).
std::optional<NumeroExato> numeroDeTexto(const QString& texto);
// `raw` at `decimais` places (0 to `casas`): rounded, or cut.
std::int64_t arredondar(std::int64_t raw, int casas, int decimais, Rounding r);

// Base of the fixed-point types: `Self` is the type itself, `Padrao` the decimals its texts show by default.
template <typename Self, int Places_, int Padrao> class PontoFixo {
public:
    static_assert(Places_ >= 0 && Places_ <= 18, "0 to 18 decimal places");
    static constexpr int Places = Places_;
    static constexpr std::int64_t Scale = potencia10(Places_);

    static constexpr Self fromRaw(std::int64_t raw) {
        Self s;
        s.m_raw = raw;
        return s;
    }
    static Self fromInt(std::int64_t units) { return fromRaw(deInteiro(units, Places)); }
    // The nearest value with `Places` decimals; NaN, infinity and values out of range raise ForaDaFaixa.
    static Self fromDouble(double value, Rounding r = Rounding::HalfAwayFromZero) {
        return fromRaw(deDouble(value, Places, r));
    }
    // Exact decimal text (see deTexto); more decimals than `Places` are rounded. nullopt for text that is
    // no number or is out of range.
    static std::optional<Self> parse(const QString& text, Rounding r = Rounding::HalfAwayFromZero) {
        const auto raw = deTexto(text, Places, r);
        return raw ? std::optional<Self>(fromRaw(*raw)) : std::nullopt;
    }

    constexpr std::int64_t raw() const { return m_raw; }
    // For display scales and charts only: a double is not exact.
    double toDouble() const { return static_cast<double>(m_raw) / static_cast<double>(Scale); }
    constexpr NumeroExato exato() const { return {m_raw, Places}; }

    // Plain text, "." as decimal point and `decimals` places (0 to Places), rounded half away from zero.
    QString toString(int decimals = Padrao) const { return formatarNumero(exato(), limitar(decimals)); }
    // Brazilian text: "1.234,56" (thousands "." and decimal ","), `decimals` places.
    QString toBrazilian(int decimals = Padrao) const {
        return formatarBrasileiro(exato(), limitar(decimals));
    }

    // The value at `decimals` places (0 to Places).
    Self rounded(int decimals = Padrao, Rounding r = Rounding::HalfAwayFromZero) const {
        return fromRaw(arredondar(m_raw, Places, decimals, r));
    }
    Self truncated(int decimals = Padrao) const { return rounded(decimals, Rounding::TowardZero); }

    // The value in another fixed-point type: exact when it has as many places or more, else rounded as named.
    template <typename To> To to(Rounding r) const {
        return To::fromRaw(reescalar(m_raw, Places, To::Places, r));
    }
    template <typename To>
    requires(To::Places >= Places_) To to()
    const { return To::fromRaw(reescalar(m_raw, Places, To::Places, Rounding::TowardZero)); }

    Self operator-() const { return fromRaw(subtrair(0, m_raw)); }
    Self operator+(Self o) const { return fromRaw(somar(m_raw, o.m_raw)); }
    Self operator-(Self o) const { return fromRaw(subtrair(m_raw, o.m_raw)); }
    Self& operator+=(Self o) { return self() = self() + o; }
    Self& operator-=(Self o) { return self() = self() - o; }
    // Products and quotients keep `Places` decimals, rounded half away from zero.
    Self operator*(Self o) const {
        return fromRaw(multiplicar(m_raw, Places, o.m_raw, Places, Places, Rounding::HalfAwayFromZero));
    }
    Self operator/(Self o) const {
        return fromRaw(dividir(m_raw, o.m_raw, Places, Rounding::HalfAwayFromZero));
    }
    Self operator*(std::int64_t n) const { return fromRaw(vezesInteiro(m_raw, n)); }

    constexpr bool isZero() const { return m_raw == 0; }
    friend constexpr bool operator==(const Self& a, const Self& b) { return a.m_raw == b.m_raw; }
    friend constexpr std::strong_ordering operator<=>(const Self& a, const Self& b) {
        return a.m_raw <=> b.m_raw;
    }

private:
    static int limitar(int decimals) { return decimals < 0 ? 0 : (decimals > Places ? Places : decimals); }
    Self& self() { return static_cast<Self&>(*this); }
    std::int64_t m_raw = 0;
};

} // namespace internal

// A fixed-point number with `Places` decimals (0 to 18); its texts show all of them by default.
template <int Places> class Decimal : public internal::PontoFixo<Decimal<Places>, Places, Places> {};

// a x b in the places of R, rounded as named: a quantity times a unit price gives an amount without the
// product ever leaving 128 bits. Any two fixed-point types.
template <typename R, typename A, typename B> R produto(A a, B b, Rounding r) {
    return R::fromRaw(internal::multiplicar(a.raw(), A::Places, b.raw(), B::Places, R::Places, r));
}

} // namespace ortaga
