/*
 * Checks the record formatters by comparing their output with literal text, so a field that shifts
 * by one position shows up as a mismatch. Short records are compared whole, while longer ones are
 * cut by position with a helper and checked field by field. The later tests cover the closing
 * type-90 lines, the conversion of records to bytes, and the values that must raise ErroSintegra
 * with an exact message. Amounts and quantities come from literals through two small parsing
 * helpers, and one pair of dates, the first and last day of March 2024, serves as the period.
 */
#include "uGeraSintegra.h"

#include <gtest/gtest.h>

#include <functional>

namespace ortaga::sintegra {
namespace {

// The parse result is dereferenced without a check, so pass only literals that are valid amounts;
// the same holds for the quantity helper below.
Currency v(const char* texto) {
    return *Currency::parse(QLatin1String(texto));
}
Quantidade q(const char* texto) {
    return *Quantidade::parse(QLatin1String(texto));
}
const QDate Ini(2024, 3, 1), Fim(2024, 3, 31);

// Field of a record by its 1-based position and width.
QString campo(const QString& linha, int de, int tamanho) {
    // Layout positions count from 1 and mid() from 0, hence the minus one: campo(r11, 37, 5) reads
    // indexes 36 to 40.
    return linha.mid(de - 1, tamanho);
}

TEST(Sintegra, RegistrosCabecalhoTemCamposNoLugar) {
    // The fax has twelve digits once its punctuation is gone, and the record keeps the first ten,
    // so the trailing "99" disappears instead of raising an error. The state registration loses
    // its dots and its outer blanks before being padded to 14.
    const QString r10 = geraReg10(QStringLiteral("12.345.678/0001-95"), QStringLiteral(" 123.456.789 "),
                                  QStringLiteral("Loja d'Água \"Boa\""), QStringLiteral("SC"),
                                  QStringLiteral("Blumenau"), QStringLiteral("(47) 3333-4444-99"),
                                  QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("1"), Ini, Fim);
    EXPECT_EQ(r10, QStringLiteral("10") + "12345678000195" + "123456789     " +
                       QStringLiteral("Loja d'Água \"Boa\"").leftJustified(35) +
                       QString("Blumenau").leftJustified(30) + "SC" + "4733334444" + "20240301" + "20240331" +
                       "331");

    const QString r11 =
        geraReg11(QStringLiteral("Rua das Palmeiras, com um nome bem comprido"), QStringLiteral("S/N"),
                  QStringLiteral("Sala 2"), QStringLiteral("Centro"), QStringLiteral("89.010-000"),
                  QStringLiteral("Maria"), QStringLiteral("(47) 3333-4444"));
    EXPECT_EQ(r11.size(), TamanhoRegistro);
    // Exactly 34 characters fit, so the street is cut after "bem" without an error.
    EXPECT_EQ(campo(r11, 3, 34), QStringLiteral("Rua das Palmeiras, com um nome bem"));
    // Letters survive the removal of punctuation: "S/N" becomes "SN", then gets zeros on the left
    // like any number.
    EXPECT_EQ(campo(r11, 37, 5), QStringLiteral("000SN"));
    EXPECT_EQ(campo(r11, 79, 8), QStringLiteral("89010000"));
    EXPECT_EQ(campo(r11, 115, 12), QStringLiteral("004733334444"));
}

// Amounts are written as hundredths without a separator: 1234.5 gives 123450 in 13 digits and the
// rate 18 gives 1800 in 4. The amount 0.005 is half a hundredth and must round away from zero to
// 1. The document number 1234567 keeps its last six digits.
TEST(Sintegra, Registro50ValoresEmCentesimos) {
    const QString r =
        gerarReg50(QStringLiteral("12345678000195"), QStringLiteral("ISENTO"), QDate(2024, 3, 5),
                   QStringLiteral("SC"), QStringLiteral("55"), QStringLiteral("1"), QStringLiteral("1234567"),
                   QStringLiteral("5.102"), QStringLiteral("P"), v("1234.5"), v("1000"), v("180"), v("0"),
                   v("0.005"), v("18"), QStringLiteral("N"));
    EXPECT_EQ(r, QStringLiteral("50") + "12345678000195" + "ISENTO        " + "20240305" + "SC" + "55" +
                     "1  " + "234567" + "5102" + "P" + "0000000123450" + "0000000100000" + "0000000018000" +
                     "0000000000000" + "0000000000001" + "1800" + "N");
}

// Each row varies the tax code, the item number or both. A three-character CSOSN replaces the CST,
// whereas "1020" has four and leaves "00" in place, padded to "00 ". Items 990 and 995 sit on
// either side of the limit above which the product code is left blank.
TEST(Sintegra, Registro54CstItemEProduto) {
    struct Caso {
        const char *cst, *csosn, *item, *esperadoCst, *esperadoItem;
        bool comProduto;
    } casos[] = {
        {"00", "102", "5", "102", "005", true},  {"060", "", "5", "060", "005", true},
        {"00", "1020", "5", "00 ", "005", true}, {"00", "", "995", "00 ", "995", false},
        {"00", "", "990", "00 ", "990", true},
    };
    for (const auto& c : casos) {
        const QString r = gerarReg54(
            QStringLiteral("12345678000195"), QStringLiteral("55"), QStringLiteral("1"), QStringLiteral("42"),
            QStringLiteral("1102"), QLatin1String(c.cst), QLatin1String(c.csosn), QLatin1String(c.item),
            QStringLiteral("789"), q("2.5"), v("10"), v("0"), v("10"), v("0"), v("0"), v("17"));
        // A fatal assertion, because the position checks below mean nothing if the record has the
        // wrong length.
        ASSERT_EQ(r.size(), TamanhoRegistro) << c.item;
        EXPECT_EQ(campo(r, 32, 3), QLatin1String(c.esperadoCst)) << c.cst << "/" << c.csosn;
        EXPECT_EQ(campo(r, 35, 3), QLatin1String(c.esperadoItem));
        EXPECT_EQ(campo(r, 38, 14), c.comProduto ? QStringLiteral("789           ") : QString(14, ' '))
            << c.item;
        // Quantities carry three implied decimals, so 2.5 is written as 2500.
        EXPECT_EQ(campo(r, 52, 11), QStringLiteral("00000002500"));
    }
}

TEST(Sintegra, RegistrosDeConsumidorInventarioEProduto) {
    // The ICMS amount takes 12 digits here while the other amounts take 13. The first document
    // number is cut to its last six digits and the last one, "12", is padded to six.
    const QString r61 = gerarReg61(QDate(2024, 3, 2), QStringLiteral("65"), QStringLiteral("D"),
                                   QStringLiteral("1"), QStringLiteral("1234567"), QStringLiteral("12"),
                                   v("50"), v("50"), v("9"), v("0"), v("0"), v("18"));
    EXPECT_EQ(r61, QStringLiteral("61") + QString(28, ' ') + "20240302" + "65" + "D  " + "1 " + "234567" +
                       "000012" + "0000000005000" + "0000000005000" + "000000000900" + "0000000000000" +
                       "0000000000000" + "1800" + " ");
    // A month without its leading zero is completed, "32024" becoming "032024", and the two
    // amounts are 16 digits wide.
    const QString r61r =
        gerarReg61R(QStringLiteral("32024"), QStringLiteral("42"), q("1.5"), v("7.25"), v("0"), v("0"));
    EXPECT_EQ(r61r, QStringLiteral("61R") + "032024" + QString("42").leftJustified(14) + "0000000001500" +
                        "0000000000000725" + "0000000000000000" + "0000" + QString(54, ' '));
    // With no owner given, the CNPJ field is filled with zeros but the state registration with
    // blanks, since one is formatted as a number and the other as text.
    const QString r74 = gerarReg74(QDate(2023, 12, 31), 42, q("3"), v("30"), QStringLiteral("1"),
                                   QStringLiteral("0"), QString(), QStringLiteral("SC"));
    EXPECT_EQ(r74, QStringLiteral("74") + "20231231" + QString("42").leftJustified(14) + "0000000003000" +
                       "0000000003000" + "1" + "00000000000000" + QString(14, ' ') + "SC" + QString(45, ' '));
    // Blanks and line ends around a text are trimmed before padding; the "|" inside the
    // description is kept, as this format separates fields by position and not by a delimiter.
    const QString r75 = gerarReg75(Ini, Fim, QStringLiteral(" 42 "), QStringLiteral("22021000"),
                                   QStringLiteral("Água | mineral\r\n"), QStringLiteral("UN"), v("0"), v("0"),
                                   v("0"), v("0"));
    EXPECT_EQ(r75.size(), TamanhoRegistro);
    EXPECT_EQ(campo(r75, 19, 14), QString("42").leftJustified(14));
    EXPECT_EQ(campo(r75, 41, 53), QString("Água | mineral").leftJustified(53));
}

// The grand total is the sum of the counters plus 2 plus the number of type-90 lines. With counts
// 3, 10 and 4 that is 17 + 2 + 2 = 21; with no counts it is 0 + 2 + 1 = 3.
TEST(Sintegra, Registro90Totais) {
    const QString cabeca = QStringLiteral("90") + "12345678000195" + "123456789     ";
    // The last position repeats how many type-90 lines there are, so the body is padded to 125 and
    // the digit goes in position 126.
    const auto linha = [&](const QString& corpo, char n) { return (cabeca + corpo).leftJustified(125) + n; };
    // The counters are initialised by position, in the order in which Contagens declares them: 50,
    // 51, 53, 54, 61, 61R, 74, 75. Reordering those fields would silently change these cases.
    struct Caso {
        Contagens c;
        QStringList esperado;
    } casos[] = {
        {{}, {linha("9900000003", '1')}},
        {{3, 0, 0, 10, 0, 0, 0, 4},
         {linha("5000000003540000001075"
                "00000004",
                '2'),
          linha("9900000021", '2')}},
        // 61R alone still makes the consumer total.
        {{0, 0, 0, 0, 0, 5, 0, 0}, {linha("6100000005", '2'), linha("9900000009", '2')}},
        {{0, 0, 0, 0, 2, 5, 0, 0}, {linha("6100000007", '2'), linha("9900000011", '2')}},
    };
    for (const auto& c : casos) {
        const QStringList r =
            gerarReg90(QStringLiteral("12.345.678/0001-95"), QStringLiteral("123.456.789"), c.c);
        EXPECT_EQ(r, c.esperado);
        for (const auto& l : r)
            EXPECT_EQ(l.size(), TamanhoRegistro);
    }
}

// A line break inside a text would split the record; the file carries one byte per character.
TEST(Sintegra, TextoComQuebraEArquivoEmUmBytePorCaractere) {
    // The emoji lies outside the basic plane, so QString holds it as two code units. It takes two
    // positions in the record and later becomes two "?".
    const QString r75 = gerarReg75(Ini, Fim, QStringLiteral("42"), QStringLiteral("22021000"),
                                   QStringLiteral("Água\r\nmineral \u20AC \U0001F600"), QStringLiteral("UN"),
                                   v("0"), v("0"), v("0"), v("0"));
    ASSERT_EQ(r75.size(), TamanhoRegistro);
    EXPECT_FALSE(r75.contains(QLatin1Char('\n')) || r75.contains(QLatin1Char('\r')));
    const QByteArray bytes = arquivoSintegra({r75, r75});
    // Two records of 126 bytes, each followed by CR and LF, give 256 bytes; the last record has
    // its line end too.
    EXPECT_EQ(bytes.size(), 2 * (TamanhoRegistro + 2));
    // Index 40 is position 41, where the description starts. CR and LF turned into two blanks, "Á"
    // is the single byte C1 and the euro sign is 80.
    EXPECT_EQ(bytes.mid(40, 18), QByteArray("\xC1gua  mineral \x80 ??"));
    EXPECT_TRUE(bytes.endsWith("\r\n"));
}

// What the layout cannot hold is refused with the record and field named, never written out of place.
TEST(Sintegra, ValoresQueNaoCabemSaoRecusados) {
    // Each case holds a single bad value, so the expected message does not depend on the order in
    // which the fields are formatted.
    const QString cnpj = QStringLiteral("12345678000195");
    // The second case shows the width limit: 100000000000 becomes 10000000000000 in hundredths, 14
    // digits for a field of 13.
    const std::pair<std::function<QString()>, const char*> casos[] = {
        {[&] {
             return gerarReg50(cnpj, {}, QDate(2024, 3, 1), "SC", "55", "1", "1", "5102", "T", v("-10"),
                               v("0"), v("0"), v("0"), v("0"), v("0"), "N");
         },
         "Registro 50: o campo valor total não aceita valor negativo."},
        {[&] {
             return gerarReg50(cnpj, {}, QDate(2024, 3, 1), "SC", "55", "1", "1", "5102", "T",
                               v("100000000000"), v("0"), v("0"), v("0"), v("0"), v("0"), "N");
         },
         "Registro 50: o campo valor total (\"10000000000000\") excede 13 posições."},
        {[&] {
             return gerarReg50(QStringLiteral("12.345.678/0001-955"), {}, QDate(2024, 3, 1), "SC", "55", "1",
                               "1", "5102", "T", v("1"), v("0"), v("0"), v("0"), v("0"), v("0"), "N");
         },
         "Registro 50: o campo CNPJ (\"123456780001955\") excede 14 posições."},
        {[&] {
             return gerarReg50(cnpj, {}, QDate(), "SC", "55", "1", "1", "5102", "T", v("1"), v("0"), v("0"),
                               v("0"), v("0"), v("0"), "N");
         },
         "Registro 50: data inválida no campo data."},
        {[&] {
             return gerarReg54(cnpj, "55", "1", "1", "5102", "00", "", "1a", "1", q("1"), v("1"), v("0"),
                               v("0"), v("0"), v("0"), v("0"));
         },
         "Registro 54: número do item inválido (\"1a\")."},
        {[&] {
             return gerarReg54(cnpj, "55", "1", "1", "5102", "00", "", "1", "1", q("-1"), v("1"), v("0"),
                               v("0"), v("0"), v("0"), v("0"));
         },
         "Registro 54: o campo quantidade não aceita valor negativo."},
        {[&] { return geraReg11("Rua", "123456", "", "", "89010000", "", "4733334444"); },
         "Registro 11: o campo número (\"123456\") excede 5 posições."},
        {[&] { return gerarReg74(QDate(2023, 12, 31), 1, q("1"), v("1"), "12", "0", "", "SC"); },
         "Registro 74: código de posse inválido (\"12\")."},
    };
    for (const auto& [gera, mensagem] : casos) {
        try {
            const QString linha = gera();
            // Reached when the formatter accepts the value; the failure is recorded with the
            // record it produced and the loop goes on to the next case.
            ADD_FAILURE() << "aceito: " << linha.toStdString();
        } catch (const ErroSintegra& e) {
            EXPECT_EQ(e.mensagem(), QString::fromUtf8(mensagem));
        }
    }
}

} // namespace
} // namespace ortaga::sintegra
