/*
 * Exercises the writer of delimited text records at three levels: the text of a single field, the
 * line assembled field by field, and the bytes that reach the disk. A table of cases feeds one
 * parameterized test, which sets the process locale before it creates the writer, because the
 * expected separators follow that locale. The short paths of TLinhaTXT are compared with LFill and
 * formatarNumero rather than with literals. The file tests share a fixture holding a temporary
 * directory and a writer that already has its delimiter and file name. The others check exact
 * decimals, dates, line counts per code and error reporting.
 */
#include "OrtaTXTClass.h"
#include "QtPrint.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <map>

using ortaga::Currency;

using namespace ortaga::fiscal::sped;

namespace {

using ortaga::NumeroExato;
// Goes through decimal text, so a value such as 1.005 keeps exactly its digits; a double would
// already sit slightly off the half that the rounding cases depend on.
NumeroExato D(const char* texto) {
    return NumeroExato(texto);
}
// Text with NUL characters inside.
QString comNulos(const char16_t* texto, int n) {
    // The explicit length is what lets the text go past a NUL; without it the string would end at
    // the first one. n counts UTF-16 units without the terminator and must match the literal.
    return QString(reinterpret_cast<const QChar*>(texto), n);
}

// Formatter cases: the writer is set up with "|" as delimiter and "#0.00" as default mask.
struct CasoFormato {
    // Becomes part of the test's name, so it must be unique and made only of ASCII letters, digits
    // and underscores.
    const char* nome;
    QLocale::Language idioma; // number settings in force (Portuguese: decimal comma; English: point)
    // Gets the writer already configured by the test and returns the field with its leading
    // delimiter.
    std::function<QString(TOrtaTXTClass&)> chamada;
    const char* esperado;
};

// These hold only the language. The tests add the country when they build the QLocale, and
// whatever is not BR runs as English, United States.
const auto BR = QLocale::Portuguese;
const auto EN = QLocale::English;

// In the number cases the first argument after the value is the size (0 leaves the length free)
// and the second the decimals. The mask "#" writes the digits without a separator: 3.5 with two
// decimals is 350, and size 6 pads it to 000350. Text and integers longer than their size keep the
// leftmost characters.
const CasoFormato kCasos[] = {
    // Text
    {"texto_preenche", BR, [](TOrtaTXTClass& t) { return t.LFill("5", 2); }, "|05"},
    {"texto_corta", BR, [](TOrtaTXTClass& t) { return t.LFill("12345", 2); }, "|12"},
    {"texto_vazio_preenchido", BR, [](TOrtaTXTClass& t) { return t.LFill("", 2); }, "|00"},
    {"texto_vazio_nulo", BR, [](TOrtaTXTClass& t) { return t.LFill("", 2, true); }, "|"},
    {"texto_apara", BR, [](TOrtaTXTClass& t) { return t.LFill("  abc  "); }, "|abc"},
    {"texto_delimitador_no_valor", BR, [](TOrtaTXTClass& t) { return t.LFill("A|B"); }, "|AB"},
    {"texto_quebra_de_linha_no_valor", BR, [](TOrtaTXTClass& t) { return t.LFill("Rua A\r\nFundos"); },
     "|Rua A  Fundos"},
    // Control characters never reach the file: they become blanks, like line breaks.
    {"texto_controles_viram_espaco", BR,
     [](TOrtaTXTClass& t) {
         // The literal is split because a hexadecimal escape takes in every hexadecimal digit
         // after it: "\x1bD" would be read as one character. The pieces join into 11 units, five
         // of them control characters, U+0085 included.
         return t.LFill(comNulos(u"A\tB\0C\x1b"
                                 "D\x7f"
                                 "E\x85"
                                 "F",
                                 11));
     },
     "|A B C D E F"},
    {"texto_controles_nas_pontas_aparados", BR,
     [](TOrtaTXTClass& t) { return t.LFill(comNulos(u"\0\tabc\x1b\x7f", 7)); }, "|abc"},
    {"texto_controle_com_tamanho", BR,
     [](TOrtaTXTClass& t) {
         // Split so that the escape does not swallow the digit 2. The control character still
         // counts as one position: "1 2" has three, so size 5 adds two zeros in front.
         return t.LFill(comNulos(u"1\x02"
                                 "2",
                                 3),
                        5);
     },
     "|001 2"},
    {"texto_pad_outro_caracter", BR, [](TOrtaTXTClass& t) { return t.LFill("7", 3, false, u' '); }, "|  7"},
    {"rfill_completa", BR, [](TOrtaTXTClass& t) { return t.RFill("AB", 4); }, "|AB  "},
    {"rfill_interrogacao", BR, [](TOrtaTXTClass& t) { return t.RFill("A B", 4, u'?'); }, "|A?B?"},
    {"rfill_delimitador_no_valor", BR, [](TOrtaTXTClass& t) { return t.RFill("A|B", 3); }, "|AB "},
    // Integers
    {"inteiro", BR, [](TOrtaTXTClass& t) { return t.LFill(qint64(42)); }, "|42"},
    {"inteiro_tamanho", BR, [](TOrtaTXTClass& t) { return t.LFill(qint64(7), 3); }, "|007"},
    {"inteiro_negativo_tamanho", BR, [](TOrtaTXTClass& t) { return t.LFill(qint64(-5), 3); }, "|0-5"},
    {"inteiro_corta", BR, [](TOrtaTXTClass& t) { return t.LFill(qint64(12345), 3); }, "|123"},
    {"inteiro_zero_nulo", BR, [](TOrtaTXTClass& t) { return t.LFill(qint64(0), 0, true); }, "|"},
    // money: mask path with the process separator
    {"money_virgula", BR, [](TOrtaTXTClass& t) { return t.LFill(D("1234.5"), 0, 2); }, "|1234,50"},
    {"money_ponto", EN, [](TOrtaTXTClass& t) { return t.LFill(D("1234.5"), 0, 2); }, "|1234.50"},
    {"money_zero", BR, [](TOrtaTXTClass& t) { return t.LFill(D("0.0"), 0, 2); }, "|0,00"},
    {"money_zero_nulo", BR, [](TOrtaTXTClass& t) { return t.LFill(D("0.0"), 0, 2, true); }, "|"},
    {"money_negativo", BR, [](TOrtaTXTClass& t) { return t.LFill(D("-0.5"), 0, 2); }, "|-0,50"},
    {"money_meio_centavo_sobe", BR, [](TOrtaTXTClass& t) { return t.LFill(D("1.005"), 0, 2); }, "|1,01"},
    {"money_currency", BR,
     [](TOrtaTXTClass& t) { return t.LFill(NumeroExato(Currency::fromRaw(12345678)), 0, 2); }, "|1234,57"},
    {"money_negativo_arredonda_a_zero", BR, [](TOrtaTXTClass& t) { return t.LFill(D("-0.004"), 0, 2); },
     "|0,00"},
    {"mask_milhar_virgula", BR,
     [](TOrtaTXTClass& t) { return t.LFill(D("1234567.891"), 0, 2, false, u'0', "#,##0.00"); },
     "|1.234.567,89"},
    {"mask_milhar_ponto", EN,
     [](TOrtaTXTClass& t) { return t.LFill(D("1234567.891"), 0, 2, false, u'0', "#,##0.00"); },
     "|1,234,567.89"},
    {"mask_opcionais", BR, [](TOrtaTXTClass& t) { return t.LFill(D("2.5"), 0, 2, false, u'0', "0.0##"); },
     "|2,5"},
    // Quantities keep every decimal their mask declares (no cut at four places).
    {"mask_cinco_decimais", BR,
     [](TOrtaTXTClass& t) { return t.LFill(D("1.234567"), 0, 5, false, u'0', "#0.00000"); }, "|1,23457"},
    {"mask_seis_decimais", EN,
     [](TOrtaTXTClass& t) { return t.LFill(D("0.000125"), 0, 6, false, u'0', "0.000000"); }, "|0.000125"},
    // digits d
    {"digitos", BR, [](TOrtaTXTClass& t) { return t.LFill(D("12.34"), 0, 2, false, u'0', "#"); }, "|1234"},
    {"digitos_meio", BR, [](TOrtaTXTClass& t) { return t.LFill(D("0.5"), 0, 2, false, u'0', "#"); }, "|050"},
    {"digitos_meio_nulo", BR, [](TOrtaTXTClass& t) { return t.LFill(D("0.5"), 0, 2, true, u'0', "#"); },
     "|50"},
    {"digitos_arredonda_zero_nulo", BR,
     [](TOrtaTXTClass& t) { return t.LFill(D("0.004"), 0, 2, true, u'0', "#"); }, "|"},
    {"digitos_tamanho", EN, [](TOrtaTXTClass& t) { return t.LFill(D("3.5"), 6, 2, false, u'0', "#"); },
     "|000350"},
    {"digitos_sem_decimais", BR, [](TOrtaTXTClass& t) { return t.LFill(D("2.5"), 0, 0, false, u'0', "#"); },
     "|3"},
    // dec d: always a comma
    {"dec_virgula", BR, [](TOrtaTXTClass& t) { return t.DFill(D("2.0"), 3); }, "|2,000"},
    {"dec_ignora_ponto_do_processo", EN, [](TOrtaTXTClass& t) { return t.DFill(D("2.0"), 3); }, "|2,000"},
    {"dec_meio", EN, [](TOrtaTXTClass& t) { return t.DFill(D("1.5"), 3); }, "|1,500"},
    {"dec_arredonda", BR, [](TOrtaTXTClass& t) { return t.DFill(D("0.1234565"), 6); }, "|0,123457"},
    {"dec_zero_casas", BR, [](TOrtaTXTClass& t) { return t.DFill(D("2.5"), 0); }, "|3"},
    {"dec_zero_nulo", BR, [](TOrtaTXTClass& t) { return t.DFill(D("0.0"), 2, true); }, "|"},
    {"dec_currency", EN, [](TOrtaTXTClass& t) { return t.DFill(NumeroExato(Currency::fromRaw(-15000)), 3); },
     "|-1,500"},
    // optional numbers
    {"vdec_nulo", BR, [](TOrtaTXTClass& t) { return t.VDFill(QVariant(), 6); }, "|"},
    {"vdec_valor", EN, [](TOrtaTXTClass& t) { return t.VDFill(QVariant::fromValue(D("1.25")), 3); },
     "|1,250"},
    {"vnum_nulo", BR, [](TOrtaTXTClass& t) { return t.VLFill(QVariant()); }, "|"},
    {"vnum_valor", BR, [](TOrtaTXTClass& t) { return t.VLFill(QVariant(18)); }, "|18,00"},
    {"vnum_currency", EN,
     [](TOrtaTXTClass& t) { return t.VLFill(QVariant::fromValue(Currency::fromRaw(175000))); }, "|17.50"},
    // number fields of a line: the size and the decimals count only without a mask
    {"linha_num_com_mascara", EN,
     [](TOrtaTXTClass& t) {
         // The mask "#0.00" set by the test decides the format, so the 4 and 8 given to Num leave
         // no trace in 12.50. The absent value still writes its delimiter, which keeps the later
         // fields in their positions.
         TLinhaTXT l = t.Linha("X");
         l.Num(D("12.5"), 4, 8).VNum(std::nullopt, 2).VNum(D("1.5"), 3, 5);
         return l.Texto();
     },
     "|X|12.50||1.50"},
    {"linha_num_sem_mascara", EN,
     [](TOrtaTXTClass& t) {
         // With "#" the other arguments take effect: 12.5 with 4 decimals is 125000, padded to
         // size 8 as 00125000; 1.5 with 3 decimals is 1500, padded to size 5 as 01500.
         t.SetCurMascara("#");
         TLinhaTXT l = t.Linha("X");
         l.Num(D("12.5"), 4, 8).VNum(std::nullopt, 2).VNum(D("1.5"), 3, 5);
         return l.Texto();
     },
     "|X|00125000||01500"},
    // pinned separators outlast a new reading of the process settings
    {"separadores_fixos", EN,
     [](TOrtaTXTClass& t) {
         // The order matters: Reset comes after the pinning, under an English locale. If it
         // restored the process separators, the result would be |1,234,567.50.
         t.FixaSeparadores(u',', u'.');
         t.Reset();
         return t.LFill(D("1234567.5"), 0, 2, false, u'0', "#,##0.00");
     },
     "|1.234.567,50"},
    // dates
    {"data", BR, [](TOrtaTXTClass& t) { return t.LFill(QDate(2024, 3, 1)); }, "|01032024"},
    {"data_vazia", BR, [](TOrtaTXTClass& t) { return t.LFill(QDate()); }, "|"},
    {"data_mascara", BR, [](TOrtaTXTClass& t) { return t.LFill(QDate(2024, 3, 1), "dd/mm/yy"); },
     "|01/03/24"},
};

class FormatadorTest : public ::testing::TestWithParam<CasoFormato> {
protected:
    // The default locale belongs to the whole process, so it goes back to C after each case;
    // otherwise the next tests would inherit the separators of the last one.
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

TEST_P(FormatadorTest, EscreveOCampo) {
    const CasoFormato& c = GetParam();
    // Must come before the writer is created, so that the writer starts under the number settings
    // of the case.
    QLocale::setDefault(c.idioma == BR ? QLocale(QLocale::Portuguese, QLocale::Brazil)
                                       : QLocale(QLocale::English, QLocale::UnitedStates));
    TOrtaTXTClass t;
    t.SetDelimitador("|");
    t.SetCurMascara("#0.00");
    t.SetTrimString(true);
    EXPECT_EQ(c.chamada(t), QString::fromUtf8(c.esperado));
}

// Names each instance after its case, so a failure shows as money_zero instead of an index and can
// be selected by a filter.
INSTANTIATE_TEST_SUITE_P(Campos, FormatadorTest, ::testing::ValuesIn(kCasos),
                         [](const auto& caso) { return std::string(caso.param.nome); });

// The fields of a line take short paths for the usual values; each must write what the general
// formatter writes, for every mask, number setting and edge value.
TEST(CamposDaLinha, EscrevemComoOsFormatadoresGerais) {
    // Raw amounts are in ten-thousandths: 49 is 0.0049 and rounds to 0.00, while 50 is 0.0050 and
    // rounds to 0.01. The negatives check the sign, which disappears when the result is zero.
    // INT64_MIN has no positive counterpart in 64 bits, so it cannot simply be negated.
    const std::int64_t dinheiros[] = {0,
                                      1,
                                      49,
                                      50,
                                      -50,
                                      -49,
                                      99,
                                      12345,
                                      -12345,
                                      1234550,
                                      -1234550,
                                      99995000,
                                      100000000,
                                      9999999999949,
                                      123456789012345678,
                                      INT64_MAX,
                                      INT64_MIN,
                                      -1};
    // Mixes blanks at either end, the delimiter, control characters and letters outside ASCII,
    // both alone and in the middle of longer strings. In "1\0002" the octal escape stops after
    // three digits, so it is a 1, a NUL and a 2.
    const QString textos[] = {"",
                              "A",
                              "5102",
                              " 0",
                              "0 ",
                              "a b",
                              "A|B",
                              "São",
                              "\t",
                              "~",
                              "}",
                              "Ação € ő",
                              QString(64, u'x'),
                              QString(65, u'y'),
                              comNulos(u"1\0002", 3),
                              "0123456789|ABCDEF",
                              "ABC\x7f"
                              "DEFGHIJ",
                              "ABCDEFGHIJ\u00e9KLMNOPQ",
                              "        espaços",
                              "ABCDEFGHIJKLMNOP "};
    const qint64 inteiros[] = {0, 1, 9, 10, -1, 123, INT64_MIN};
    const char* mascaras[] = {"#0.00", "0.00", "##0.00", "#,##0.00", "#0.000", "#", ""};
    for (const auto idioma : {BR, EN}) {
        QLocale::setDefault(idioma == BR ? QLocale(QLocale::Portuguese, QLocale::Brazil)
                                         : QLocale(QLocale::English, QLocale::UnitedStates));
        for (const char* mascara : mascaras) {
            for (const bool apara : {true, false}) {
                // A new writer for each combination, created after the locale is set, so no mask,
                // trimming or separator carries over from the previous one.
                TOrtaTXTClass t;
                t.SetDelimitador("|");
                t.SetCurMascara(mascara);
                t.SetTrimString(apara);
                // Builds a line with one field after the code X. The text is taken before Add, so
                // it has no closing delimiter and can be compared directly with "|X" plus the
                // formatter's result.
                const auto linha = [&t](const std::function<void(TLinhaTXT&)>& campo) {
                    TLinhaTXT l = t.Linha("X");
                    campo(l);
                    const QString texto = l.Texto();
                    t.Add(l);
                    return texto;
                };
                // Tells which combination failed, since one assertion serves them all; the
                // trimming flag appears as 1 or 0.
                const QString onde = QStringLiteral("máscara %1, apara %2").arg(mascara).arg(apara);
                for (const std::int64_t raw : dinheiros)
                    for (const bool nulo : {false, true}) {
                        const Currency v = Currency::fromRaw(raw);
                        // Money must equal LFill with free size and two decimals. LFill brings its
                        // own delimiter, which is why the expected prefix is "|X" and not "|X|".
                        EXPECT_EQ(linha([&](TLinhaTXT& l) { l.Money(v, nulo); }),
                                  "|X" + t.LFill(NumeroExato(v), 0, 2, nulo))
                            << onde.toStdString() << " " << raw << " " << nulo;
                        // Amounts with fewer places than Currency's, also where scaling them overflows.
                        for (const int casas : {0, 1, 2, 3, 5}) {
                            // The same raw number takes another value at each scale: 12345 is
                            // 12345 with 0 places, 123.45 with 2 and 0.12345 with 5. INT64_MAX
                            // with 0 places no longer fits 64 bits once brought to four places.
                            const NumeroExato e(raw, casas);
                            EXPECT_EQ(linha([&](TLinhaTXT& l) { l.Money(e, nulo); }),
                                      "|X" + t.LFill(e, 0, 2, nulo))
                                << onde.toStdString() << " " << raw << " casas " << casas << " " << nulo;
                        }
                    }
                // Fixed decimals: no rounding needed, rounding, places beyond the value's.
                for (const std::int64_t raw : dinheiros)
                    for (const int casas : {0, 1, 2, 3, 4, 5, 18})
                        for (const int decimais : {0, 2, 3, 5, 18, 36}) {
                            // For example, 12345 with 4 places is 1.2345: two decimals give 1,23
                            // and five give 1,23450. The expected text always has a comma,
                            // whatever the locale, and formatarNumero returns no delimiter, so the
                            // prefix here is "|X|".
                            const NumeroExato e(raw, casas);
                            EXPECT_EQ(linha([&](TLinhaTXT& l) { l.Dec(e, decimais); }),
                                      "|X|" + formatarNumero(e, decimais, QLatin1Char(',')))
                                << raw << " casas " << casas << " decimais " << decimais;
                            // An optional that holds a value must write the same as the plain
                            // field.
                            EXPECT_EQ(linha([&](TLinhaTXT& l) { l.VDec(e, decimais); }),
                                      "|X|" + formatarNumero(e, decimais, QLatin1Char(',')));
                        }
                // Size 0 leaves the length free, 1 and 4 cut the longer strings, and 70 exceeds
                // the longest one, 65 characters, so it forces padding. The zero passed to Txt is
                // the pad that LFill uses by default.
                for (const QString& s : textos)
                    for (const int tam : {0, 1, 4, 70})
                        for (const bool nulo : {false, true})
                            EXPECT_EQ(linha([&](TLinhaTXT& l) { l.Txt(s, tam, nulo, '0'); }),
                                      "|X" + t.LFill(s, tam, nulo))
                                << onde.toStdString() << " " << s.toStdString() << " " << tam << " " << nulo;
                // Size 2 covers both sides: 9 becomes 09 and 123 is cut to 12.
                for (const qint64 n : inteiros)
                    for (const int tam : {0, 2})
                        for (const bool nulo : {false, true})
                            EXPECT_EQ(linha([&](TLinhaTXT& l) { l.Int(n, tam, nulo); }),
                                      "|X" + t.LFill(n, tam, nulo))
                                << onde.toStdString() << " " << n << " " << tam << " " << nulo;
                // Checked against literals, because a comparison with LFill alone would not show
                // that the blanks at both ends follow the trimming flag.
                EXPECT_EQ(linha([](TLinhaTXT& l) { l.Txt(" C170 "); }), apara ? "|X|C170" : "|X| C170 ");
            }
        }
    }
    // The checks above are EXPECT, which let the test continue, so the locale is restored even
    // after a mismatch.
    QLocale::setDefault(QLocale::c());
}

TEST(FormatadorErro, NumeroOpcionalEmPontoFlutuanteLevanta) {
    TOrtaTXTClass t;
    t.SetDelimitador("|");
    // Double and float are refused even when the value is exact, as 1.5 and 2.0 are. Integers,
    // Currency and NumeroExato are the kinds accepted in the cases above.
    EXPECT_THROW(t.VLFill(QVariant(1.5)), EOrtaTXTClassErro);
    EXPECT_THROW(t.VDFill(QVariant(2.0f), 2), EOrtaTXTClassErro);
}

// Exact decimals: text in, the same digits out, rounding half away from zero at any scale.
TEST(DecimalExato, LeTextoEArredonda) {
    // The number of places is part of the value's text: 2.50 keeps its final zero, while leading
    // zeros are dropped. Comma and point are both read, and the point is written back.
    EXPECT_EQ(D("2.50").toString(), QStringLiteral("2.50"));
    EXPECT_EQ(D("-0,000125").toString(), QStringLiteral("-0.000125"));
    EXPECT_EQ(D("007").toString(), QStringLiteral("7"));
    // Equality compares the value and not the scale, so 25 with one place equals 2500 with three.
    EXPECT_EQ(D("2.5"), D("2.500"));
    EXPECT_EQ(NumeroExato(Currency::fromRaw(25000)), D("2.5"));
    // The last string has 19 digits and is refused although its value would fit 64 bits. parse
    // reports failure through its result, whereas the constructor below raises.
    for (const char* ruim : {"", "-", "1.2.3", "1e5", "12a", "1234567890123456789"})
        EXPECT_FALSE(NumeroExato::parse(QString::fromLatin1(ruim))) << ruim;
    EXPECT_THROW(NumeroExato("x"), ortaga::Erro);
    TOrtaTXTClass t;
    t.SetDelimitador("|");
    // Half a unit of the sixth decimal, the exact tie: it moves away from zero, on both sides.
    // Just below it, -0.0000004 becomes zero and loses its sign.
    EXPECT_EQ(t.DFill(D("0.0000005"), 6), QStringLiteral("|0,000001"));
    EXPECT_EQ(t.DFill(D("-0.0000005"), 6), QStringLiteral("|-0,000001"));
    EXPECT_EQ(t.DFill(D("-0.0000004"), 6), QStringLiteral("|0,000000"));
    // The lowest raw Currency is -922337203685477.5808, so its fraction rounds to 58. In the next
    // check six decimals added to INT64_MAX give a number of 25 digits, which cannot be formed in
    // 64 bits.
    EXPECT_EQ(t.DFill(NumeroExato(Currency::fromRaw(INT64_MIN)), 2), QStringLiteral("|-922337203685477,58"));
    EXPECT_EQ(t.DFill(NumeroExato::fromRaw(INT64_MAX, 0), 6), QStringLiteral("|9223372036854775807,000000"));
}

TEST(FormatadorErro, NumeroOpcionalNaoNumericoLevanta) {
    TOrtaTXTClass t;
    t.SetDelimitador("|");
    // Caught by hand because the message is compared too. FAIL covers the path where nothing is
    // raised.
    try {
        t.VLFill(QVariant(QStringLiteral("abc")));
        FAIL() << "esperava exceção";
    } catch (const EOrtaTXTClassErro& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Parâmetro \"Value\" não possui um valor numérico."));
    }
}

// Opened without text mode, so CRLF pairs arrive as they are on disk. A file that cannot be opened
// gives the same empty array as an empty file, hence the tests of absence ask QFile::exists.
QByteArray lerArquivo(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class GravacaoTest : public ::testing::Test {
protected:
    void SetUp() override {
        // ASSERT stops here if the directory could not be created, before a path is built from it.
        ASSERT_TRUE(dir.isValid());
        t.SetDelimitador("|");
        t.SetNomeArquivo(dir.filePath("saida.txt"));
    }
    // Declared before the writer so that it is destroyed after it: the directory and its contents
    // are removed last.
    QTemporaryDir dir;
    TOrtaTXTClass t;
};

TEST_F(GravacaoTest, DescarregaACadaLinhasBufferEmWindows1252ComCRLF) {
    t.SetLinhasBuffer(1000);
    // One line short of the limit, so everything must still be in memory and the file must not
    // exist.
    for (int i = 0; i < 999; ++i)
        t.Add(t.LFill("0190") + t.LFill(QString::number(i)));
    EXPECT_FALSE(QFile::exists(t.NomeArquivo()));
    // The thousandth line triggers the flush. Add still returns its zero-based position, 999,
    // although the buffer is already empty when it returns.
    EXPECT_EQ(t.Add(t.LFill("0150") + t.LFill(QStringLiteral("Ação € ő"))), 999);
    EXPECT_TRUE(t.Conteudo().isEmpty());
    const QByteArray bytes = lerArquivo(t.NomeArquivo());
    EXPECT_EQ(bytes.count("\r\n"), 1000);
    EXPECT_FALSE(bytes.contains("\n\n"));
    EXPECT_TRUE(bytes.startsWith("|0190|0|\r\n"));
    // In Windows-1252 the letters ç and ã and the euro sign are the bytes E7, E3 and 80. The
    // letter ő has no code there and goes out as a plain o.
    EXPECT_TRUE(bytes.endsWith(QByteArray("|0150|A\xE7\xE3o \x80 o|\r\n")));
}

TEST_F(GravacaoTest, SemLinhasBufferManteveLinhasEAcrescentaDeNovo) {
    // Zero turns off the automatic flush, and WriteBuffer then keeps its lines. Each call appends
    // them again, which is why the same line appears twice in the file.
    t.SetLinhasBuffer(0);
    t.Add("|A");
    t.WriteBuffer();
    t.WriteBuffer();
    EXPECT_EQ(lerArquivo(t.NomeArquivo()), QByteArray("|A|\r\n|A|\r\n"));
    EXPECT_EQ(t.Conteudo().size(), 1);
    // Reset removes the file as well as the lines, so call it only when the output may be
    // discarded.
    t.Reset();
    EXPECT_FALSE(QFile::exists(t.NomeArquivo()));
    EXPECT_TRUE(t.Conteudo().isEmpty());
    t.Reset(); // no file: only empties
}

TEST_F(GravacaoTest, LinhaVaziaNaoEntraEBufferNegativoViraZero) {
    t.SetTrimString(true);
    // Trimming leaves nothing of the blanks, so no line is stored and -1 is returned in place of a
    // position.
    EXPECT_EQ(t.Add("   "), -1);
    EXPECT_TRUE(t.Conteudo().isEmpty());
    t.SetLinhasBuffer(-5);
    EXPECT_EQ(t.LinhasBuffer(), 0);
}

TEST_F(GravacaoTest, FalhasDeGravacaoLevantamEGuardamAsLinhas) {
    t.Add("|A");
    TOrtaTXTClass semNome;
    semNome.Add("x");
    EXPECT_THROW(semNome.WriteBuffer(), EOrtaTXTClassErro);
    EXPECT_THROW(semNome.LoadFromFile(), EOrtaTXTClassErro);
    // The folder does not exist, so the file cannot be created. The line must remain in memory
    // after the exception, available for another attempt.
    t.SetNomeArquivo(dir.filePath("nao/existe/saida.txt"));
    EXPECT_THROW(t.WriteBuffer(), EOrtaTXTClassErro);
    EXPECT_EQ(t.Conteudo(), QStringList{"|A|"});
}

TEST_F(GravacaoTest, LeDeVoltaOArquivo) {
    t.Add(t.LFill("0005") + t.LFill(QStringLiteral("São João")));
    t.WriteBuffer();
    // Conteudo gives access to the writer's own list. Emptying it ensures that what is compared
    // below came from the file, decoded and without its line ending.
    t.Conteudo().clear();
    t.LoadFromFile();
    EXPECT_EQ(t.Conteudo(), QStringList{QStringLiteral("|0005|São João|")});
}

TEST_F(GravacaoTest, SaidaCompartilhadaGuardaAOrdemDasDescargasEmBlocosGrandes) {
    TArquivoTXT saida(t.NomeArquivo());
    TOrtaTXTClass outro;
    outro.SetDelimitador("|");
    outro.SetNomeArquivo(t.NomeArquivo());
    // With a limit of 1 each Add flushes at once, so the order of the calls, alternating between
    // the two writers, is the order in the shared file.
    for (TOrtaTXTClass* w : {&t, &outro}) {
        w->SetSaida(&saida);
        w->SetLinhasBuffer(1);
    }
    // A line longer than a block, between short ones from both writers.
    const QString longa(static_cast<int>(TArquivoTXT::kBloco + TArquivoTXT::kBloco / 2), u'x');
    t.Add("|1");
    outro.Add("|2");
    t.Add("|" + longa);
    outro.Add("|3");
    EXPECT_TRUE(t.Conteudo().isEmpty());
    // The three short lines take 5 bytes each and the long one its length plus 4, which makes the
    // length plus 19 in total. A size below the length plus 16 therefore shows that part is still
    // in memory until Fecha.
    EXPECT_LT(lerArquivo(t.NomeArquivo()).size(), 16 + longa.size()); // the tail still waits
    saida.Fecha();
    const QByteArray esperado = "|1|\r\n|2|\r\n|" + longa.toLatin1() + "|\r\n|3|\r\n";
    EXPECT_EQ(lerArquivo(t.NomeArquivo()), esperado);
    EXPECT_THROW(t.Add("|4"), EOrtaTXTClassErro); // the file is finished
    EXPECT_EQ(lerArquivo(t.NomeArquivo()), esperado);
}

TEST_F(GravacaoTest, SaidaCompartilhadaSemEspacoLevanta) {
    // This device exists on Linux: it opens normally and answers each write with a lack of space.
    // Elsewhere the test is skipped.
    if (!QFile::exists("/dev/full")) {
        GTEST_SKIP() << "sem /dev/full";
    }
    TArquivoTXT cheio("/dev/full");
    t.SetSaida(&cheio);
    t.Add("|A");
    // Does not raise: the few bytes wait in the block and reach the device only in Fecha, which is
    // where the error appears. A path that cannot be opened fails earlier, in the constructor.
    t.WriteBuffer();
    EXPECT_THROW(cheio.Fecha(), EOrtaTXTClassErro);
    EXPECT_THROW(TArquivoTXT(dir.filePath("nao/existe.txt")), EOrtaTXTClassErro);
}

// Many blocks go through the writing thread: the file holds every byte in the order given, pieces of odd
// sizes straddling the blocks; a file dropped without Fecha is left behind without raising.
TEST_F(GravacaoTest, SaidaCompartilhadaDeMuitosBlocosGuardaCadaByteNaOrdem) {
    const QString nome = dir.filePath("grande.txt");
    QByteArray esperado;
    {
        TArquivoTXT saida(nome);
        for (int i = 0; esperado.size() < qsizetype(5 * TArquivoTXT::kBloco + 12345); ++i) {
            // Pieces from a few bytes to past a block, each with its own number.
            QByteArray peca = QByteArray::number(i) + ':';
            // Mostly 0 to 3000 letters: for i = 1, 7919 % 3001 gives 1917 times the letter b. One
            // turn in fifty uses a modulus larger than the block. The number in front makes a lost
            // or swapped piece visible.
            peca += QByteArray((i * 7919) % (i % 50 == 49 ? int(TArquivoTXT::kBloco) + 77 : 3001),
                               static_cast<char>('a' + i % 26));
            peca += "\r\n";
            // The piece is destroyed at the end of each turn, so this also relies on Acrescenta
            // having finished with that memory when it returns.
            saida.Acrescenta(peca.constData(), static_cast<size_t>(peca.size()));
            esperado += peca;
        }
        saida.Fecha();
        EXPECT_THROW(saida.Acrescenta("x", 1), EOrtaTXTClassErro);
    }
    EXPECT_EQ(lerArquivo(nome), esperado);

    // Destroyed at the end of the test without Fecha, with three blocks handed over, and still
    // before the fixture removes the directory.
    TArquivoTXT largado(dir.filePath("largado.txt"));
    const QByteArray bloco(static_cast<qsizetype>(3 * TArquivoTXT::kBloco), 'z');
    largado.Acrescenta(bloco.constData(), static_cast<size_t>(bloco.size()));
}

// A write that fails in the writing thread (a full device) raises at the next full block or at Fecha,
// with the system's reason, never as success.
TEST_F(GravacaoTest, SaidaCompartilhadaSemEspacoEmMuitosBlocosLevanta) {
    if (!QFile::exists("/dev/full")) {
        GTEST_SKIP() << "sem /dev/full";
    }
    TArquivoTXT cheio("/dev/full");
    const QByteArray bloco(static_cast<qsizetype>(TArquivoTXT::kBloco), 'y');
    QString mensagem;
    // The failure happens in another thread, so the call that reports it is not fixed. The calls
    // to Acrescenta and Fecha share one try, and if none raises the message stays empty and the
    // check below fails.
    try {
        for (int i = 0; i < 16; ++i)
            cheio.Acrescenta(bloco.constData(), static_cast<size_t>(bloco.size()));
        cheio.Fecha();
    } catch (const EOrtaTXTClassErro& e) {
        mensagem = e.mensagem();
    }
    // Only the beginning is compared, because the reason given by the system follows it.
    EXPECT_TRUE(mensagem.startsWith(QStringLiteral("Não foi possível gravar o arquivo \"/dev/full\"")))
        << qPrintable(mensagem);
}

// Each day of two centuries and the edges of the four-digit years, against QDate's own calendar.
TEST(CamposDaLinha, DataEscreveDiaMesEAnoDeCadaDia) {
    TOrtaTXTClass t;
    t.SetDelimitador("|");
    const auto campo = [&t](const QDate& d) {
        TLinhaTXT l = t.Linha("X");
        l.Data(d);
        const QString texto = l.Texto();
        t.Add(l);
        return texto;
    };
    // ASSERT stops at the first wrong day; an error in the calendar arithmetic could otherwise
    // print tens of thousands of failures.
    for (QDate d(1899, 1, 1); d.year() < 2101; d = d.addDays(1))
        ASSERT_EQ(campo(d), "|X|" + d.toString(QStringLiteral("ddMMyyyy"))) << qPrintable(d.toString());
    // Written out as literals: years below 1000 get zeros up to four digits, year 10000 takes
    // five, year -1 appears as 0001 without a sign, and an empty date leaves an empty field. Year
    // 100 is not a leap year; 400 and 2400 are.
    const struct {
        QDate data;
        const char* campo;
    } bordas[] = {{QDate(1, 1, 1), "|X|01010001"},      {QDate(4, 2, 29), "|X|29020004"},
                  {QDate(100, 2, 28), "|X|28020100"},   {QDate(100, 3, 1), "|X|01030100"},
                  {QDate(400, 2, 29), "|X|29020400"},   {QDate(1582, 10, 4), "|X|04101582"},
                  {QDate(1582, 10, 15), "|X|15101582"}, {QDate(9999, 12, 31), "|X|31129999"},
                  {QDate(10000, 1, 1), "|X|010110000"}, {QDate(-1, 12, 31), "|X|31120001"},
                  {QDate(2400, 2, 29), "|X|29022400"},  {QDate(), "|X|"}};
    for (const auto& b : bordas)
        EXPECT_EQ(campo(b.data), QLatin1String(b.campo)) << b.campo;
}

// Lines counted per register code: many codes (the table grows while a code repeats) and runs of one code
// between others, as blocks write their parents and children.
TEST(Contagem, CadaCodigoContaSuasLinhasNaOrdemEmQueApareceu) {
    TOrtaTXTClass t;
    t.SetDelimitador("|");
    std::map<QString, int> esperado;
    QStringList ordem;
    for (int i = 0; i < 150; ++i) {
        const QString pai = QStringLiteral("P%1").arg(i);
        const QString filho = QStringLiteral("F%1").arg(i % 7);
        // Each turn writes a new parent once and one of seven children 1 to 4 times. F3 gets four
        // lines at i = 3 and three more at i = 10, so its count must be found again after other
        // codes have come in between.
        for (const auto& [codigo, vezes] : {std::pair{pai, 1}, std::pair{filho, 1 + i % 4}}) {
            // The map sorts its keys, so the order of first appearance is kept in a separate list,
            // filled before the code is counted.
            if (!esperado.count(codigo))
                ordem << codigo;
            for (int k = 0; k < vezes; ++k) {
                TLinhaTXT l = t.Linha(codigo.toLatin1().constData());
                l.Int(k);
                t.Add(l);
                ++esperado[codigo];
            }
        }
    }
    // A line added as plain text counts too, under the code between its first two delimiters.
    t.Add(QStringLiteral("|F3|texto"));
    ++esperado[QStringLiteral("F3")];
    int total = 0;
    for (const auto& [codigo, linhas] : esperado) {
        EXPECT_EQ(t.LinhasDoRegistro(codigo.toLatin1().constData()), linhas) << qPrintable(codigo);
        total += linhas;
    }
    // 150 lines of parents, 373 of children and the one of plain text: 524.
    EXPECT_EQ(t.LinhasGravadas(), total);
    EXPECT_EQ(t.RegistrosGravados(), ordem);
    // Clears the order as well as the numbers: F3, among the first codes before, is afterwards the
    // only one listed.
    t.ZeraContagem();
    EXPECT_EQ(t.LinhasDoRegistro("F3"), 0);
    TLinhaTXT l = t.Linha("F3");
    t.Add(l);
    EXPECT_EQ(t.LinhasDoRegistro("F3"), 1);
    EXPECT_EQ(t.RegistrosGravados(), QStringList{"F3"});
}

TEST(Checagem, FalhaVaiAoOnErrorComOsValores) {
    TOrtaTXTClass t;
    QStringList recebidas;
    t.Check(false, "sem handler"); // no handler: nothing happens
    t.SetOnError([&](const QString& m) { recebidas << m; });
    t.Check(true, "não chega");
    // The values replace the %s marks from left to right. The list compared below has a single
    // message, which also proves that the two earlier calls delivered nothing.
    t.Check(false, "(0-0150) %s-%s, o CNPJ \"%s\" digitado é inválido!", {"7", "Ana", "123"});
    EXPECT_EQ(recebidas, QStringList{QStringLiteral("(0-0150) 7-Ana, o CNPJ \"123\" digitado é inválido!")});
}

} // namespace
