/*
 * Drives the text formatters with one table of routine, input and expected output, including
 * partial and overlong input, then checks the small helpers, the SQL date literals and the digit
 * filter. The expected strings record exact behaviour, trailing blanks and separators included, so
 * a change of mask or threshold shows up as a failing row.
 */
#include "Erro.h"
#include "ufuncoes.h"

#include <gtest/gtest.h>

#include <functional>

using namespace ortaga;

// The std::function column lets plain functions and lambdas that fix extra arguments share one
// table; rotina only labels a failure.
struct CasoMascara {
    const char* rotina;
    std::function<QString(const QString&)> f;
    const char* entrada;
    const char* esperado;
};

TEST(Mascaras, FillTheBrazilianLayouts) {
    // Binds the state so that the two-argument formatter fits the one-argument column. Only the
    // pointer is captured, which is enough because the callers pass string literals.
    auto ie = [](const char* uf) { return [uf](const QString& s) { return FormatarInscEstadual(s, uf); }; };
    // Several rows pin edge cases. CPF "123" becomes "123." because the first dot goes in as soon
    // as three digits exist, and CNPJ "123456789012345" stays bare because it exceeds fourteen. A
    // CEST of "01" keeps its separators around blanks. The unknown state "XX" has no mask of its
    // own, so only the four spare places remain and "123456789" gives "1234".
    const CasoMascara casos[] = {
        {"CNPJ", FormatarCNPJ, "1234567", "12.345.67"},
        {"CNPJ", FormatarCNPJ, "12345678000190", "12.345.678/0001-90"},
        {"CNPJ", FormatarCNPJ, "12.345.678/0001-9", "12.345.678/0001-9"},
        {"CNPJ", FormatarCNPJ, "12", "12"},
        {"CNPJ", FormatarCNPJ, "123456789012345", "123456789012345"},
        {"CPF", FormatarCPF, "123", "123."},
        {"CPF", FormatarCPF, "1234567", "123.456.7"},
        {"CPF", FormatarCPF, "12345678901", "123.456.789-01"},
        {"CEP", FormatarCEP, "89010-0", "89010-0"},
        {"CEP", FormatarCEP, "89010000", "89010-000"},
        {"CEP", FormatarCEP, "8901", "8901"},
        {"CNAE", FormatarCNAE, "1234567", "1234-5/67"},
        {"CEST", FormatarCEST, "0100100", "01.001.00"},
        {"CEST", FormatarCEST, "01", "01.   .  "},
        {"CNPJCPF", FormatarCNPJCPF, "123.456.789-01", "123.456.789-01"},
        {"CNPJCPF", FormatarCNPJCPF, "12345678000190", "12.345.678/0001-90"},
        {"CNPJCPF", FormatarCNPJCPF, "123456789012345", "123.456.789/0123-45"},
        {"CNPJCPF", FormatarCNPJCPF, "1234567890123", "1234567890123 "},
        {"IE MT", ie("MT"), "12345678901", "1234567890-1"},
        {"IE SP", ie("SP"), "110042490114", "110.042.490.114"},
        {"IE PR", ie("PR"), "1234567890123", "12345678-90123"},
        {"IE XX", ie("XX"), "123456789", "1234"},
        {"IE ISENTO", ie("SP"), "ISENTO", "ISENTO"},
        {"IE ISENTO com brancos", ie("SC"), " ISENTO ", "ISENTO"},
        {"NCM", FormatarNCM, "12345678", "12.34.56.7.8"},
        {"NCM", FormatarNCM, "1234567", "12.34.56.7"},
        {"Fone", FormatarFone, "", "-"},
        {"Fone", FormatarFone, "1234567", "123-4567"},
        {"Fone", FormatarFone, "12345678", "1234-5678"},
        {"Fone", FormatarFone, "1234567890", "(12)3456-7890"},
        {"Fone", FormatarFone, "(12) 34567-8901", "(12)34567-8901"},
        {"Fone", FormatarFone, "123456", "12345-6"},
        {"TCCC", FormatarTCCC, "89010000", "89010-000"},
        {"TCCC", FormatarTCCC, "12345678901", "123.456.789-01"},
        {"TCCC", FormatarTCCC, "12345678000190", "12.345.678/0001-90"},
        {"TCCC", FormatarTCCC, "123456789012345", "123.456.789/0123-45"},
        {"TCCC", FormatarTCCC, "123", "123     "},
        {"Valor", FormatarMascaraValor, "1.234,567", "12.345,67"},
        {"Valor", FormatarMascaraValor, "R$ 12", "0,12"},
        {"Valor", FormatarMascaraValor, "1234", "12,34"},
        {"Valor", FormatarMascaraValor, "5", "0,05"},
        {"Valor", FormatarMascaraValor, "", "0,00"},
        {"Valor", FormatarMascaraValor, "123456789012", "123.456.789,01"},
        {"CPFCNPJ", FormataCPFCNPJ, "12345678000190", "12.345.678/0001-90"},
        {"CPFCNPJ", FormataCPFCNPJ, "12345678901", "123.456.789-01"},
        {"CPFCNPJ", FormataCPFCNPJ, "  ", ""},
        {"Remove", [](const QString& s) { return RemoveChar(s, u'.'); }, "1.2.3", "123"},
        {"Remove", [](const QString& s) { return RemoveChar(s); }, "a1-2 3", "123"},
        {"PreencherDir", [](const QString& s) { return PreencherDir(s, u'0', 5); }, "1234567", "12345"},
        {"PreencherDir", [](const QString& s) { return PreencherDir(s, u'0', 5); }, "12", "12000"},
        {"Alinha", [](const QString& s) { return Alinha(s, 5, true); }, "AB", "   AB"},
        {"Alinha", [](const QString& s) { return Alinha(s, 5, false); }, "AB", "AB   "},
        {"Alinha", [](const QString& s) { return Alinha(s, 1, true); }, "AB", "AB"},
    };
    // Both texts are decoded from UTF-8, and the routine and input are printed on failure, since
    // rows share routine names.
    for (const auto& c : casos)
        EXPECT_EQ(c.f(QString::fromUtf8(c.entrada)), QString::fromUtf8(c.esperado))
            << c.rotina << " " << c.entrada;
}

TEST(Mascaras, ValuesAndSqlLiterals) {
    // An empty text passes because no character in it fails the test; a minus sign is not a digit,
    // so "-1" is refused.
    EXPECT_TRUE(EhNumero(""));
    EXPECT_TRUE(EhNumero("0123"));
    EXPECT_FALSE(EhNumero("12a"));
    EXPECT_FALSE(EhNumero("-1"));
    EXPECT_EQ(Spaces(3), "   ");
    // A negative count gives an empty text rather than an error.
    EXPECT_EQ(Spaces(-2), "");
    // The two alternatives may differ in type, so the result is converted back before it is
    // compared.
    EXPECT_EQ(iff(true, 1, "b").toInt(), 1);
    // The literal carries its own quotes and puts the month first: 16 December 2026 becomes
    // '12/16/2026'.
    EXPECT_EQ(DataToSQL(QDate(2026, 12, 16)), "'12/16/2026'");
    EXPECT_EQ(DataHoraToSQL(QDateTime(QDate(2026, 12, 16), QTime(14, 5, 9))), "'12/16/2026 14:05:09'");
    // A try block is used because the message is compared too; ADD_FAILURE reports the case where
    // the call returns normally.
    try {
        DataToSQL(QDate());
        ADD_FAILURE();
    } catch (const Erro& e) {
        EXPECT_EQ(e.mensagem(), QString::fromUtf8("Erro, data não informada"));
    }
}

// The one digits-only helper (document numbers, phones, CEPs of every screen and of the fiscal code): only
// the ASCII digits count, so that digits of other scripts, which QChar::isDigit() accepts, never pass for a
// CNPJ or a phone.
TEST(Mascaras, OnlyAsciiDigitsAreKept) {
    // The non-ASCII rows are spelled as UTF-8 bytes. Where a plain digit follows, the literal is
    // split, because a hex escape takes in every hex digit after it: "\x92" directly followed by 3
    // would be read as one longer escape.
    const struct {
        const char* entrada;
        const char* saida;
    } casos[] = {
        {"11.222.333/0001-81", "11222333000181"},
        {"(48) 99999-0000", "48999990000"},
        {"", ""},
        {"abc", ""},
        {"\xd9\xa1\xd9\xa1\xd9\xa2\xd9\xa2", ""}, // Arabic-Indic digits
        {"\xef\xbc\x91\xef\xbc\x92"
         "3",
         "3"}, // full-width digits
        {"\xc2\xb2\xc2\xb3"
         "4",
         "4"}, // superscripts
    };
    for (const auto& c : casos)
        EXPECT_EQ(ApenasDigitos(QString::fromUtf8(c.entrada)), QString::fromUtf8(c.saida)) << c.entrada;
}
