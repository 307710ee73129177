/*
 * Checks the helpers that lay out fixed-width text and format numbers and dates the Brazilian way.
 * The table-driven tests run each row through one helper and add the input to a failure message,
 * so a new rule is one more row. Table texts are decoded from UTF-8 first, so widths count
 * characters, not bytes.
 */
#include "TextoImpressao.h"
#include "DanfeTeste.h"

using namespace danfeteste;
using ortaga::NumeroExato;

// The width decides what happens to the space in "abc def ghi": at 7 it falls on the break and is
// dropped, at 8 it still fits and stays on the first line. A word longer than the width is cut,
// and 0 means no limit.
TEST(TextoImpressao, QuebraLinhasBreaksAfterSpacesAndKeepsBreaks) {
    struct Caso {
        const char* texto;
        int n;
        const char* esperado;
    } casos[] = {
        {"abc def ghi", 7, "abc def\r\nghi"},
        {"abc def ghi", 8, "abc def \r\nghi"},
        {"abcdefghij", 4, "abcd\r\nefgh\r\nij"},
        {"abc   def", 4, "abc \r\ndef"},
        {"linha 1\r\nlinha 2", 20, "linha 1\r\nlinha 2"},
        {"sem limite", 0, "sem limite"},
        {"", 5, ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(QuebraLinhas(QString::fromUtf8(c.texto), c.n), QString::fromUtf8(c.esperado)) << c.texto;
}

// "#|Código|Qtde" has 11 characters besides the separators, so a width of 16 leaves 5 spaces,
// spread as 2 and 3. Text that is too long loses its end.
TEST(TextoImpressao, PadSpaceJustifiesToExactlyTheWidth) {
    struct Caso {
        const char* texto;
        int n;
        const char* esperado;
    } casos[] = {
        {"Troco R$|5,00", 20, "Troco R$        5,00"},
        {"a|b|c", 8, "a  b   c"}, // the spare space goes to the last separator
        {"  a|b  ", 5, "a   b"},  // trimmed before spreading
        {"sem separador", 15, "sem separador  "},
        {"cortado|no fim", 7, "cortado"},
        {"#|Código|Qtde", 16, "#  Código   Qtde"},
    };
    for (const Caso& c : casos) {
        const QString r = PadSpace(QString::fromUtf8(c.texto), c.n);
        EXPECT_EQ(r, QString::fromUtf8(c.esperado)) << c.texto;
        EXPECT_EQ(r.size(), c.n) << c.texto;
    }
}

TEST(TextoImpressao, PaddingHelpers) {
    EXPECT_EQ(PadCenter(QStringLiteral(" Pendente "), 16, QLatin1Char('=')),
              QStringLiteral("=== Pendente ==="));
    EXPECT_EQ(PadCenter(QStringLiteral("longo demais"), 5), QStringLiteral("longo"));
    EXPECT_EQ(PadLeft(QStringLiteral("-1,80"), 8), QStringLiteral("   -1,80"));
    EXPECT_EQ(PadRight(QStringLiteral("UN"), 4), QStringLiteral("UN  "));
    EXPECT_EQ(IntToStrZero(7, 3), QStringLiteral("007"));
    EXPECT_EQ(IntToStrZero(12345, 3), QStringLiteral("12345"));
}

// Halves round away from zero, 0.005 to 0,01 and -12.345 to -12,35, and a sign leading the mask is
// printed before the number.
TEST(TextoImpressao, BrazilianNumberAndDateTexts) {
    ortaga::forcarFormatosBrasileiros();
    struct Caso {
        const char* valor;
        const char* mascara;
        const char* esperado;
    } casos[] = {
        {"1234.5", ",0.00", "1.234,50"},
        {"0.005", ",0.00", "0,01"},
        {"1.8", "-,0.00", "-1,80"},
        {"2.5", "+,0.00", "+2,50"},
        {"1234567.891", ",0.000", "1.234.567,891"},
        {"3", "0", "3"},
        {"-12.345", ",0.00", "-12,35"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(FormatFloatBr(NumeroExato(c.valor), QString::fromLatin1(c.mascara)),
                  QString::fromUtf8(c.esperado))
            << c.valor << " " << c.mascara;
    EXPECT_EQ(MascaraCasas(0), QStringLiteral("0"));
    EXPECT_EQ(MascaraCasas(3), QStringLiteral(",0.000"));
    EXPECT_EQ(DateTimeToStr(QDateTime(QDate(2026, 12, 1), QTime(9, 5, 7))),
              QStringLiteral("01/12/2026 09:05:07"));
    // At midnight the time is left out, and an invalid date gives an empty text.
    EXPECT_EQ(DateTimeToStr(QDateTime(QDate(2026, 12, 1), QTime(0, 0))), QStringLiteral("01/12/2026"));
    EXPECT_EQ(DateTimeToStr(QDateTime()), QString());
}
