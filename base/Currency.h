#pragma once

#include <QString>
#include <compare>
#include <cstdint>
#include <optional>

// Fixed-point number held as a signed 64-bit integer scaled by 10,000 (four decimal places):
// the money, quantity and percentage type of the document models and register records.
class Currency {
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromRaw(std::int64_t raw) { Currency c; c.m_raw = raw; return c; }
    static constexpr Currency fromInt(std::int64_t units) { return fromRaw(units * Scale); }
    // Nearest value with four decimals, halves away from zero.
    static Currency fromDouble(double value);
    // Exact decimal text: "1234.5", "-0,25", "1.234,56" (the last separator, "." or ",", is the decimal
    // one when the other also appears; a lone "," is decimal). More than four decimals round half away from zero.
    static std::optional<Currency> parse(const QString& text);

    constexpr std::int64_t raw() const { return m_raw; }
    double toDouble() const { return static_cast<double>(m_raw) / Scale; }
    // Plain text with "." as decimal point and exactly `decimals` places (0 to 4), rounded half away from zero.
    QString toString(int decimals = 2) const;
    // Brazilian text: "1.234,56" (thousands "." and decimal ","), `decimals` places.
    QString toBrazilian(int decimals = 2) const;

    // Rounded to `decimals` places (0 to 4), halves away from zero.
    Currency rounded(int decimals = 2) const;
    // Cut toward zero at `decimals` places (0 to 4).
    Currency truncated(int decimals = 2) const;

    constexpr Currency operator-() const { return fromRaw(-m_raw); }
    constexpr Currency operator+(Currency o) const { return fromRaw(m_raw + o.m_raw); }
    constexpr Currency operator-(Currency o) const { return fromRaw(m_raw - o.m_raw); }
    Currency& operator+=(Currency o) { m_raw += o.m_raw; return *this; }
    Currency& operator-=(Currency o) { m_raw -= o.m_raw; return *this; }
    // Products and quotients keep four decimals, rounded half away from zero.
    Currency operator*(Currency o) const;
    Currency operator/(Currency o) const; // division by zero throws std::domain_error
    Currency operator*(std::int64_t n) const { return fromRaw(m_raw * n); }

    constexpr bool isZero() const { return m_raw == 0; }
    constexpr auto operator<=>(const Currency&) const = default;

private:
    std::int64_t m_raw = 0;
};
