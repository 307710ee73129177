/*
 * Checks the access key functions and the field, signature and XML helpers against fixed inputs
 * and hand-set results. Keys built from a small table are compared as whole strings, and rows of
 * the same table are then read back field by field, so a changed row affects both tests. Numeric
 * codes drawn at random are judged by rule and by spread, since no exact value can be expected.
 * Some validators are fed numbers that start with the current year, so those inputs follow the
 * system clock.
 */
#include "OrtaDFeUtil.h"
#include "OrtaException.h"

#include "TestPrinters.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace ortaga::fiscal;

using namespace OrtaDFeUtil;

namespace {

// The inputs of one key and the whole expected result. The 44 digits are state 2, year and month
// 4, issuer 14, model 2, series 3, number 9, emission type 1, code 8 and check digit 1, as in 35
// 2405 11222333000181 55 001 000001234 1 12345679 7.
struct KeyCase {
    int uf, year, month;
    const char* cnpj;
    int modelo, serie, numero, tpEmis, codigo;
    const char* key; // check digits worked out apart from the code under test
};

// The first row is the example key of the NF-e integration manual.
const KeyCase kKeys[] = {
    {35, 2008, 5, "99999090910270", 55, 1, 1, 5, 18005127, "35080599999090910270550010000000015180051273"},
    {35, 2024, 5, "11.222.333/0001-81", 55, 1, 1234, 1, 12345679,
     "35240511222333000181550010000012341123456797"},
    {41, 2026, 3, "529.982.247-25", 65, 910, 7, 1, 87654300, "41260300052998224725659100000000071876543005"},
    {53, 2012, 1, "11222333000181", 57, 1, 42, 1, 23456780, "53120111222333000181570010000000421234567800"},
};

} // namespace

TEST(ChaveAcesso, BuildsKnownKeys) {
    for (const auto& c : kKeys) {
        // The call takes the model last while the struct holds it before the series. All of these
        // are int, so a swapped pair would still compile. Day 10 and nine o'clock are arbitrary,
        // as the key keeps only year and month.
        const QString key =
            GerarChaveAcesso(c.uf, QDateTime(QDate(c.year, c.month, 10), QTime(9, 0)),
                             QString::fromLatin1(c.cnpj), c.serie, c.numero, c.tpEmis, c.codigo, c.modelo);
        EXPECT_EQ(key, QString::fromLatin1(c.key));
        // Starting from -1, which no digit can equal, proves that GerarDigito wrote its result.
        int dv = -1;
        EXPECT_TRUE(GerarDigito(dv, key.left(43)));
        EXPECT_EQ(dv, key.right(1).toInt());
    }
}

TEST(ChaveAcesso, ValidatesAndReadsBack) {
    // Rows are picked by index here and below, so new rows belong at the end of kKeys.
    const QString key = QString::fromLatin1(kKeys[1].key);
    struct Case {
        QString text;
        bool valid;
    };
    // Writing through the index detaches the copy, so key itself stays intact for the later
    // checks.
    QString wrongDigit = key;
    wrongDigit[43] = QLatin1Char('8');
    QString letterDigit = key;
    letterDigit[43] = QLatin1Char('A');
    // The NFe prefix is tolerated with or without a blank, but alone it is no key.
    const Case cases[] = {
        {key, true},
        {QStringLiteral("NFe") + key, true},
        {QStringLiteral("NFe ") + key, true},
        {wrongDigit, false},
        {letterDigit, false},
        {key.left(43), false},
        {QStringLiteral("NFe"), false},
        {QString::fromLatin1(kKeys[2].key), true}, // CPF issuer, series 910
        {QStringLiteral("1024051122233300018155001000001234112345679") + QLatin1Char('0'), false}, // state 10
    };
    for (const auto& c : cases)
        EXPECT_EQ(ValidarChave(c.text), c.valid) << c.text.toStdString();

    EXPECT_EQ(ExtrairUFChaveAcesso(key), 35);
    EXPECT_EQ(ExtrairModeloChaveAcesso(key), QStringLiteral("55"));
    EXPECT_EQ(ExtrairSerieChaveAcesso(key), 1);
    EXPECT_EQ(ExtrairTipoEmissaoChaveAcesso(key), 1);
    EXPECT_EQ(ExtrairCodigoChaveAcesso(key), 12345679);
    EXPECT_EQ(ExtrairDigitoChaveAcesso(key), 7);
    EXPECT_EQ(ExtrairCNPJCPFChaveAcesso(key), QStringLiteral("11222333000181"));
    // The 11-digit CPF sits in the key as 00052998224725 and comes back without its three padding
    // zeros.
    EXPECT_EQ(ExtrairCNPJCPFChaveAcesso(QString::fromLatin1(kKeys[2].key)), QStringLiteral("52998224725"));
    // Model 59 divides the same 44 digits differently: after the model come 9 digits of series
    // (900012345), 6 of number (000001) and 6 of code (123456). There is no emission type, so its
    // reader returns 0.
    const QString sat = QStringLiteral("35240511222333000181599000123450000011234565");
    EXPECT_EQ(ExtrairSerieChaveAcesso(sat), 900012345);
    EXPECT_EQ(ExtrairTipoEmissaoChaveAcesso(sat), 0);
    EXPECT_EQ(ExtrairCodigoChaveAcesso(sat), 123456);
    EXPECT_THROW(ExtrairCodigoChaveAcesso(QStringLiteral("35240511222333000181XX")), EOrtaException);

    // 44 digits in eleven groups of four need ten blanks, hence 54.
    EXPECT_EQ(FormatarChaveAcesso(key).size(), 54);
    EXPECT_TRUE(FormatarChaveAcesso(key).startsWith(QStringLiteral("3524 0511 2223")));
    EXPECT_EQ(FormatarNumeroDocumentoFiscal(QStringLiteral("1234")), QStringLiteral("000.001.234"));
}

TEST(ChaveAcesso, NumericCodes) {
    const QDateTime when(QDate(2024, 5, 10), QTime(9, 0));
    // A zero or -1 code is drawn at random and never a forbidden value nor the document number.
    QSet<QString> seen;
    // Odd passes send 0 and even ones -1. The document number 12345678 is also a code that the
    // rule table below rejects.
    for (int i = 0; i < 200; ++i) {
        const QString key =
            GerarChaveAcesso(35, when, QStringLiteral("11222333000181"), 1, 12345678, 1, i % 2 ? 0 : -1);
        const int code = key.mid(35, 8).toInt();
        EXPECT_TRUE(ValidarCodigoDFe(code, 12345678)) << code;
        EXPECT_TRUE(ValidarChave(key));
        seen.insert(key);
    }
    EXPECT_GT(seen.size(), 190); // not clock seeded: 200 quick draws differ
    // Only 0 and -1 ask for a random code; -5 yields eight zeros.
    EXPECT_EQ(GerarChaveAcesso(35, when, QStringLiteral("11222333000181"), 1, 1, 1, -5).mid(35, 8),
              QStringLiteral("00000000"));
    // A series of four digits keeps its first three; a site digit leaves seven for the code.
    const QString k =
        GerarChaveAcesso(35, when, QStringLiteral("11222333000181"), 1234, 1, 1, 12345678, 62, 3);
    EXPECT_EQ(k.mid(22, 3), QStringLiteral("123"));
    EXPECT_EQ(k.mid(35, 8), QStringLiteral("31234567"));
    EXPECT_EQ(ExtrairCodigoChaveAcesso(k), 1234567);

    struct Case {
        int code, number, digits;
        bool ok;
    };
    // The width matters: 1234567 is refused at 8 digits, where it reads 01234567, and at 7, while
    // 11111111 is accepted when the width is 6.
    const Case cases[] = {{12345678, 1, 8, false}, {1234567, 1, 8, false}, {0, 5, 8, false},
                          {42, 42, 8, false},      {1234567, 1, 7, false}, {123456, 1, 7, false},
                          {12345677, 1, 8, true},  {1111111, 1, 8, true},  {11111111, 1, 6, true}};
    for (const auto& c : cases)
        EXPECT_EQ(ValidarCodigoDFe(c.code, c.number, c.digits), c.ok) << c.code << "/" << c.digits;
}

TEST(FiscalUtil, FieldValidators) {
    EXPECT_TRUE(ValidarCodigoUF(91));
    EXPECT_TRUE(ValidarCodigoUF(90));
    EXPECT_FALSE(ValidarCodigoUF(10));
    EXPECT_TRUE(ValidarUF(QStringLiteral("EX")));
    EXPECT_FALSE(ValidarUF(QStringLiteral("sp")));
    struct MunCase {
        int code;
        bool ok;
    };
    // 4305871 is an exception: the usual check digit over 430587 would be 6, yet the code in use
    // ends in 1. Its neighbour 4305872 must still fail.
    for (const auto& c :
         {MunCase{9999999, true}, MunCase{3550308, true}, MunCase{3500000, false}, MunCase{3550307, false},
          MunCase{4305871, true}, MunCase{4305872, false}, MunCase{1058, false}})
        EXPECT_EQ(ValidarMunicipio(c.code), c.ok) << c.code;
    struct PaisCase {
        int code, result;
    };
    // The result has three states, so it is compared as a number: 1007 gives 0 and 1008 gives -1,
    // though they differ only in the last digit.
    for (const auto& c :
         {PaisCase{1058, 1}, PaisCase{9950, 1}, PaisCase{1007, 0}, PaisCase{1008, -1}, PaisCase{132, 1}})
        EXPECT_EQ(ValidarCodigoPais(c.code), c.result) << c.code;
    int items = 0;
    for (int i = 0; i < 5000; ++i)
        items += ValidarCListServ(i) ? 1 : 0;
    // The total catches a code added to or dropped from the list; the two checks after it pin gaps
    // in its numbering.
    EXPECT_EQ(items, 193);
    EXPECT_FALSE(ValidarCListServ(714));
    EXPECT_FALSE(ValidarCListServ(1707));
    EXPECT_TRUE(ValidarMod(2, 4.0));
    EXPECT_FALSE(ValidarMod(2, 3.10));
    EXPECT_TRUE(ValidarAAMM(QStringLiteral("2412")));
    EXPECT_FALSE(ValidarAAMM(QStringLiteral("2413")));
    // With weights 9 down to 2 the only nonzero digit adds 9, and 11 - 9 gives the final 2.
    EXPECT_TRUE(ValidarISUF(QStringLiteral("100000002")));
    EXPECT_FALSE(ValidarISUF(QStringLiteral("100000007")));
    EXPECT_TRUE(ValidaRE(QString()));
    // The year is taken at run time so that these numbers do not grow too old to pass.
    const QString yy = QString::number(QDate::currentDate().year() % 100).rightJustified(2, QLatin1Char('0'));
    EXPECT_TRUE(ValidaRE(yy + QStringLiteral("1234567001")));
    EXPECT_FALSE(ValidaRE(yy + QStringLiteral("1234567000")));
    EXPECT_TRUE(ValidaNVE(QStringLiteral("AB1234")));
    EXPECT_FALSE(ValidaNVE(QStringLiteral("A11234")));
    // Drawback act: year near today, ninth digit modulo 11 of the first eight.
    const QString act = yy + QStringLiteral("123456");
    // Weights 2 to 9 run from the right. For year 24 the digits 24123456 sum to 127, 127 % 11 is
    // 6, and the check digit is 5.
    int sum = 0, w = 2;
    for (int i = 7; i >= 0; --i) {
        sum += (act[i].unicode() - '0') * w;
        w = w == 9 ? 2 : w + 1;
    }
    const int dv = sum % 11 < 2 ? 0 : 11 - sum % 11;
    EXPECT_TRUE(ValidaDrawback(act + QString::number(dv)));
    EXPECT_FALSE(ValidaDrawback(act + QString::number((dv + 1) % 10)));
    // Only numeric text is trimmed and padded to three digits, and only when the flag is true.
    EXPECT_EQ(ExecutarAjusteTagNro(true, QStringLiteral(" 7 ")), QStringLiteral("007"));
    EXPECT_EQ(ExecutarAjusteTagNro(true, QStringLiteral("12")), QStringLiteral("012"));
    EXPECT_EQ(ExecutarAjusteTagNro(true, QStringLiteral("12A")), QStringLiteral("12A"));
    EXPECT_EQ(ExecutarAjusteTagNro(false, QStringLiteral("7")), QStringLiteral("7"));
}

TEST(FiscalUtil, SignatureTemplateAndXmlHelpers) {
    const QString t = SignatureElement(QString(), true);
    EXPECT_TRUE(t.contains(QStringLiteral("<Reference URI=\"\">")));
    EXPECT_TRUE(t.contains(QStringLiteral("<X509Data><X509Certificate></X509Certificate></X509Data>")));
    // The flag false leaves KeyInfo empty, and a nonempty URI gains a leading #.
    const QString t256 = SignatureElement(QStringLiteral("NFe1"), false, QString(), TSSLDgst::dgstSHA256,
                                          QString(), TSSLC14NMode::cmC14N_EXCLUSIVE);
    EXPECT_TRUE(t256.contains(QStringLiteral("<Reference URI=\"#NFe1\">")));
    EXPECT_TRUE(t256.contains(QStringLiteral("xmldsig-more#rsa-sha256")));
    EXPECT_TRUE(t256.contains(QStringLiteral("xmlenc#sha256")));
    EXPECT_TRUE(t256.contains(QStringLiteral("xml-exc-c14n#")));
    EXPECT_TRUE(t256.contains(QStringLiteral("<KeyInfo></KeyInfo>")));

    EXPECT_EQ(
        EncontrarURI(QStringLiteral("<NFe><infNFe versao=\"4.00\" Id=\"NFe123\">"), QStringLiteral("infNFe")),
        QStringLiteral("NFe123"));
    EXPECT_EQ(EncontrarURI(QStringLiteral("<a/>"), QStringLiteral("infNFe")), QString());
    // An absent element gives an empty string, but an Id without quotes throws.
    EXPECT_THROW(EncontrarURI(QStringLiteral("<infNFe Id=NFe1>")), EOrtaDFeException);
    EXPECT_TRUE(XmlEstaAssinado(QStringLiteral("<a><Signature xmlns=\"x\"/></a>")));

    const QString ns = QStringLiteral("http://www.portalfiscal.inf.br/nfe");
    // The ns2 prefix goes, the namespace passed in is added and the XML declaration is kept. An
    // element that already has xmlns keeps its own.
    EXPECT_EQ(
        ObterDFeXML(QStringLiteral("<?xml version=\"1.0\"?><env><ns2:NFe>x</ns2:NFe></env>"),
                    QStringLiteral("NFe"), ns),
        QStringLiteral("<?xml version=\"1.0\"?><NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">x</NFe>"));
    EXPECT_EQ(
        ObterDFeXML(QStringLiteral("<p><NFe xmlns=\"a\"><b/></NFe><c/></p>"), QStringLiteral("NFe"), ns),
        QStringLiteral("<NFe xmlns=\"a\"><b/></NFe>"));
    EXPECT_EQ(ObterDFeXML(QStringLiteral("<p/>"), QStringLiteral("NFe"), ns), QString());

    const QString hash = CalcularHashCSRT(QStringLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO"),
                                          QStringLiteral("41180678393592000146558900000006041028190697"));
    // 20 digest bytes make 28 Base64 characters with one = of padding.
    EXPECT_EQ(hash.size(), 28);
    EXPECT_TRUE(hash.endsWith(QLatin1Char('=')));
}
