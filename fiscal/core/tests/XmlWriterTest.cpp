/*
 * Checks the XML writer, reader, signature and document classes against exact strings and values,
 * so a changed character in the output or an extra alert fails a test. Writer tests push one value
 * through AddNode, or its tax number variants, and compare both the serialised root and
 * ListaDeAlertas. Alerts pile up in that list from call to call, so tests that compare it start
 * from a fresh writer or clear it first. Reader tests load a literal into Arquivo, call LerXml and
 * then ask for typed content by child name. A bad value does not stop the writer, which records an
 * alert, whereas the reader throws for some contents.
 */
#include "xml/OrtaXmlReader.h"
#include "xml/OrtaXmlWriter.h"

#include "Currency.h"
#include "TestPrinters.h"

#include <QLocale>
#include <QTime>
#include <gtest/gtest.h>
#include <limits>

using ortaga::Currency;

using namespace ortaga::fiscal;

namespace {

// Smallest concrete writer: it supplies default options and a GerarXml that produces nothing,
// because the tests call the inherited field methods directly.
class SampleWriter : public TOrtaXmlWriter {
public:
    std::unique_ptr<TOrtaXmlWriterOptions> CreateOptions() override {
        return std::make_unique<TOrtaXmlWriterOptions>();
    }
    bool GerarXml() override { return true; }

    // Writes one field under a root element and answers the serialised root.
    QString write(TOrtaTipoCampo tipo, int min, int max, int occ, const QVariant& v,
                  const QString& atributo = {}) {
        // Emptying the document lets one writer be used for several write() calls; alerts and
        // options are left alone and carry over to the next call.
        Document().clear();
        // CreateElement also sets the group named in later alerts, so it has to run before AddNode
        // for the expected "TAG:<r>" prefix to appear.
        TOrtaXmlNode root = CreateElement(QStringLiteral("r"));
        Document().setRoot(root);
        root.appendChild(AddNode(tipo, QStringLiteral("X01"), QStringLiteral("f"), min, max, occ, v,
                                 QStringLiteral("Campo"), true, atributo));
        return Document().xml();
    }
};

class SampleReader : public TOrtaXmlReader {
public:
    bool LerXml() override {
        Document().loadFromXml(Arquivo);
        return true;
    }
};

// One row of the field table. Rows are filled by position, so the member order is part of the
// table's format. occ is 1 for a mandatory field, 0 for one left out when empty or zero, and -1
// for one that is not written even with a value.
struct FieldCase {
    const char* name;
    TOrtaTipoCampo tipo;
    int min, max, occ;
    QVariant value;
    const char* xml;
    const char* alert; // empty: no alert
};

class FieldWriting : public ::testing::TestWithParam<FieldCase> {};

// Defined above the table on purpose: rows copy it during static initialisation, which runs top to
// bottom within a source file.
const QDateTime kWhen(QDate(2024, 5, 1), QTime(10, 15, 30));

// Currency raw values carry four decimals, so 10050 is 1.005 and prints as 1.01, ties going away
// from zero; -12345000000 at ten places is -1.2345 and prints as -1.23. Text "1.234,567" reads as
// 1234.567 and gives 1234.57. Unusable numbers differ: "abc" becomes 0.00 silently, while NaN or
// digits beyond 64 bits are written as they came, with an alert. Filtered text loses accents and
// outer or doubled spaces, and its line break turns into a semicolon. 1899-12-30 at midnight
// counts as an empty date. An alert does not keep the field out of the XML.
const FieldCase kFieldCases[] = {
    {"de2_total", TOrtaTipoCampo::tcDe2, 1, 15, 1, 1234.5, "<r><f>1234.50</f></r>", ""},
    {"de2_currency_exact", TOrtaTipoCampo::tcDe2, 1, 15, 1, QVariant::fromValue(Currency::fromRaw(10050)),
     "<r><f>1.01</f></r>", ""},
    {"de2_half_away", TOrtaTipoCampo::tcDe2, 1, 15, 1, -2.345, "<r><f>-2.35</f></r>", ""},
    {"de2_text_with_comma", TOrtaTipoCampo::tcDe2, 1, 15, 1, QStringLiteral("1.234,567"),
     "<r><f>1234.57</f></r>", ""},
    {"de10_ten_places", TOrtaTipoCampo::tcDe10, 1, 21, 1, 0.5, "<r><f>0.5000000000</f></r>", ""},
    {"de2_optional_zero", TOrtaTipoCampo::tcDe2, 1, 15, 0, 0.0, "<r></r>", ""},
    {"de2_mandatory_zero", TOrtaTipoCampo::tcDe2, 1, 15, 1, 0.0, "<r><f>0.00</f></r>", ""},
    {"de2_not_a_number", TOrtaTipoCampo::tcDe2, 1, 15, 1, QStringLiteral("abc"), "<r><f>0.00</f></r>", ""},
    {"de10_unit_price_exact", TOrtaTipoCampo::tcDe10, 1, 21, 1,
     QVariant::fromValue(ortaga::Decimal<10>::fromRaw(12345678901)), "<r><f>1.2345678901</f></r>", ""},
    {"de2_from_ten_places", TOrtaTipoCampo::tcDe2, 1, 15, 1,
     QVariant::fromValue(ortaga::Decimal<10>::fromRaw(-12345000000)), "<r><f>-1.23</f></r>", ""},
    {"de4_rate_optional_zero", TOrtaTipoCampo::tcDe4, 1, 15, 0, QVariant::fromValue(ortaga::Decimal<4>()),
     "<r></r>", ""},
    {"de2_text_beyond_64_bits", TOrtaTipoCampo::tcDe2, 1, 30, 1, QStringLiteral("123456789012345678901234.5"),
     "<r><f>123456789012345678901234.5</f></r>", "TAG:<r> ID:X01/f(Campo) - Conteúdo inválido."},
    {"de2_nan", TOrtaTipoCampo::tcDe2, 1, 15, 1, std::numeric_limits<double>::quiet_NaN(),
     "<r><f>nan</f></r>", "TAG:<r> ID:X01/f(Campo) - Conteúdo inválido."},
    {"de2_too_long", TOrtaTipoCampo::tcDe2, 1, 5, 1, 12345.0, "<r><f>12345.00</f></r>",
     "TAG:<r> ID:X01/f(Campo) - Tamanho maior que o máximo permitido [12345]."},
    {"str_optional_empty", TOrtaTipoCampo::tcStr, 1, 60, 0, QString(), "<r></r>", ""},
    {"str_mandatory_empty", TOrtaTipoCampo::tcStr, 1, 60, 1, QString(), "<r><f></f></r>",
     "TAG:<r> ID:X01/f(Campo) - Nenhum valor informado."},
    {"str_too_long", TOrtaTipoCampo::tcStr, 1, 3, 1, QStringLiteral("ABCD"), "<r><f>ABCD</f></r>",
     "TAG:<r> ID:X01/f(Campo) - Tamanho maior que o máximo permitido [ABCD]."},
    {"str_one_char_short", TOrtaTipoCampo::tcStr, 3, 9, 1, QStringLiteral("A"), "<r><f>A</f></r>", ""},
    {"str_two_chars_short", TOrtaTipoCampo::tcStr, 3, 9, 1, QStringLiteral("AB"), "<r><f>AB</f></r>",
     "TAG:<r> ID:X01/f(Campo) - Tamanho menor que o mínimo permitido [AB]."},
    {"str_filtered", TOrtaTipoCampo::tcStr, 1, 60, 1, QStringLiteral("  Pão  & Açúcar\r\nLtda  "),
     "<r><f>Pao &amp; Acucar;Ltda</f></r>", ""},
    {"str_cdata", TOrtaTipoCampo::tcStr, 1, 99, 1, QStringLiteral("<![CDATA[a<b]]>"),
     "<r><f><![CDATA[a<b]]></f></r>", ""},
    {"str_attribute", TOrtaTipoCampo::tcStr, 1, 9, 1, QStringLiteral("x"), "<r><f nItem=\"1\">x</f></r>", ""},
    {"int_padded", TOrtaTipoCampo::tcInt, 3, 3, 1, 7, "<r><f>007</f></r>", ""},
    {"int_text_optional", TOrtaTipoCampo::tcInt, 3, 3, 0, QStringLiteral("abc"), "<r></r>", ""},
    {"int64", TOrtaTipoCampo::tcInt64, 1, 14, 1, Q_INT64_C(12345678901234), "<r><f>12345678901234</f></r>",
     ""},
    {"esp_optional_empty", TOrtaTipoCampo::tcEsp, 0, 14, 0, QString(), "<r></r>",
     "TAG:<r> ID:X01/f(Campo) - Conteúdo inválido."},
    {"esp_digits", TOrtaTipoCampo::tcEsp, 0, 14, 1, QStringLiteral("0123"), "<r><f>0123</f></r>", ""},
    {"numstr_padded", TOrtaTipoCampo::tcNumStr, 2, 2, 1, QStringLiteral("5"), "<r><f>05</f></r>", ""},
    {"dat", TOrtaTipoCampo::tcDat, 10, 10, 1, kWhen, "<r><f>2024-05-01</f></r>", ""},
    {"dathor_no_zone", TOrtaTipoCampo::tcDatHor, 19, 19, 1, kWhen, "<r><f>2024-05-01T10:15:30</f></r>", ""},
    {"dat_zero_optional", TOrtaTipoCampo::tcDat, 10, 10, 0, QDateTime(QDate(1899, 12, 30), QTime(0, 0)),
     "<r></r>", ""},
    {"datcfe", TOrtaTipoCampo::tcDatCFe, 8, 8, 1, kWhen, "<r><f>20240501</f></r>", ""},
    {"horcfe", TOrtaTipoCampo::tcHorCFe, 6, 6, 1, kWhen, "<r><f>101530</f></r>", ""},
    {"hor", TOrtaTipoCampo::tcHor, 8, 8, 1, QTime(7, 5, 0), "<r><f>07:05:00</f></r>", ""},
    {"datvcto", TOrtaTipoCampo::tcDatVcto, 10, 10, 1, QDate(2024, 5, 1), "<r><f>01/05/2024</f></r>", ""},
    {"bool", TOrtaTipoCampo::tcBool, 4, 5, 1, true, "<r><f>true</f></r>", ""},
    {"never", TOrtaTipoCampo::tcStr, 1, 9, -1, QStringLiteral("x"), "<r></r>", ""},
};

TEST_P(FieldWriting, WritesAndAlerts) {
    const FieldCase& c = GetParam();
    SampleWriter w;
    // The attribute is tied to the row by its name, so renaming "str_attribute" in the table would
    // write the field without it. The loose "nItem = 1" is expected to come out as nItem="1".
    const QString atributo = QString::fromLatin1(c.name) == QLatin1String("str_attribute")
                                 ? QStringLiteral("nItem = 1")
                                 : QString();
    // Expected strings are decoded as UTF-8 because the alert texts hold accented letters.
    EXPECT_EQ(w.write(c.tipo, c.min, c.max, c.occ, c.value, atributo), QString::fromUtf8(c.xml));
    const QString alert = QString::fromUtf8(c.alert);
    if (alert.isEmpty()) {
        EXPECT_TRUE(w.ListaDeAlertas.isEmpty()) << w.ListaDeAlertas.join(QLatin1Char('\n')).toStdString();
    } else {
        // Comparing the entire list, not just searching it, also catches a second alert raised for
        // the same field.
        EXPECT_EQ(w.ListaDeAlertas, QStringList{alert});
    }
}

// The row name becomes the test's suffix, as in Writer/FieldWriting.WritesAndAlerts/de2_total.
// GoogleTest needs these names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Writer, FieldWriting, ::testing::ValuesIn(kFieldCases),
                         [](const auto& caso) { return std::string(caso.param.name); });

} // namespace

TEST(XmlWriter, DecimalsIgnoreTheProcessLocale) {
    // A default-constructed QLocale is a copy of the current default, kept here to be put back at
    // the end.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // The Qt default and the C numeric locale are separate settings, and both use a decimal comma
    // for Brazil; number formatting that consulted either one would print 1234,50.
    std::setlocale(LC_NUMERIC, "pt_BR.UTF-8");
    SampleWriter w;
    EXPECT_EQ(w.write(TOrtaTipoCampo::tcDe2, 1, 15, 1, 1234.5), QStringLiteral("<r><f>1234.50</f></r>"));
    // A comma in text input is taken as the decimal mark, so 0,12345 is rounded to four places as
    // 0.1235.
    EXPECT_EQ(w.write(TOrtaTipoCampo::tcDe4, 1, 15, 1, QStringLiteral("0,12345")),
              QStringLiteral("<r><f>0.1235</f></r>"));
    // Options stay on the writer between write() calls, so the comma set here is still in force
    // for the zero written below.
    w.Opcoes().DecimalChar = QLatin1Char(',');
    EXPECT_EQ(w.write(TOrtaTipoCampo::tcDe2, 1, 15, 1, 1234.5), QStringLiteral("<r><f>1234,50</f></r>"));
    // With this option a whole value drops its decimals: a mandatory zero prints as 0, where the
    // field table expects 0.00.
    w.Opcoes().SuprimirDecimais = true;
    EXPECT_EQ(w.write(TOrtaTipoCampo::tcDe2, 1, 15, 1, 0.0), QStringLiteral("<r><f>0</f></r>"));
    // Both settings are process-wide and would leak into later tests. EXPECT checks continue after
    // a failure, so this point is still reached; an ASSERT failing above would return early and
    // skip it.
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(saved);
}

TEST(XmlWriter, ProductCodeAlertLine) {
    SampleWriter w;
    // No element has been created yet, so the alert's TAG part stays empty. The returned node is
    // dropped, since only the alert matters here.
    w.AddNode(TOrtaTipoCampo::tcStr, QStringLiteral("I02"), QStringLiteral("cProd"), 1, 60, 1, QString(),
              QStringLiteral("Código do produto ou serviço"));
    EXPECT_EQ(w.ListaDeAlertas,
              QStringList{QStringLiteral(
                  "TAG: ID:I02/cProd(Código do produto ou serviço) - Nenhum valor informado.")});
    // Inside a group the alert names it; the fields written there leave it as it is.
    w.ListaDeAlertas.clear();
    w.CreateElementUtf8("prod");
    // This field raises no alert; it stands between the group and the failing field to show that
    // writing a field does not replace "prod" as the group name.
    w.AddNode(TOrtaTipoCampo::tcStr, QStringLiteral("I03"), QStringLiteral("cEAN"), 0, 14, 1,
              QStringLiteral("SEM GTIN"));
    w.AddNode(TOrtaTipoCampo::tcStr, QStringLiteral("I02"), QStringLiteral("cProd"), 1, 60, 1, QString(),
              QStringLiteral("Código do produto ou serviço"));
    // Creating another element moves the group name on, so the next alert reports "imposto"
    // although nothing was appended to a tree.
    w.CreateElement(QStringLiteral("imposto"));
    w.AddNodeUtf8(TOrtaTipoCampo::tcStr, "M02", "xTrib", 1, 15, 1, QString(), "Tributo");
    EXPECT_EQ(
        w.ListaDeAlertas,
        QStringList({QStringLiteral(
                         "TAG:<prod> ID:I02/cProd(Código do produto ou serviço) - Nenhum valor informado."),
                     QStringLiteral("TAG:<imposto> ID:M02/xTrib(Tributo) - Nenhum valor informado.")}));
}

// Covers choosing the CPF or CNPJ tag by digit count, padding, trimming and check digit alerts.
TEST(XmlWriter, TaxNumbers) {
    struct Case {
        const char* input;
        bool obrigatorio, zeros;
        int cPais; // 0: AddNodeCNPJCPF
        const char* xml;
        int alerts;
    };
    // Punctuation is stripped first; 11 digits give a CPF and 14 a CNPJ. An empty value with zeros
    // set becomes fourteen zeros plus one alert, while 12 digits without it stay unpadded and
    // raise two. Fifteen digits are cut to the first fourteen, which then pass. 12345678901 and
    // 11222333000182 are written but alerted because their check digits do not match. With cPais
    // 2496 an empty number gives an empty tag and no alert.
    const Case cases[] = {
        {"529.982.247-25", true, true, 0, "<r><CPF>52998224725</CPF></r>", 0},
        {"11.222.333/0001-81", true, true, 0, "<r><CNPJ>11222333000181</CNPJ></r>", 0},
        {"", true, true, 0, "<r><CNPJ>00000000000000</CNPJ></r>", 1},
        {"112223330001", true, false, 0, "<r><CNPJ>112223330001</CNPJ></r>", 2},
        {"112223330001811", true, true, 0, "<r><CNPJ>11222333000181</CNPJ></r>", 0},
        {"12345678901", true, true, 0, "<r><CPF>12345678901</CPF></r>", 1},
        {"", true, true, 2496, "<r><CNPJ></CNPJ></r>", 0},
        {"11222333000181", true, true, 1058, "<r><CNPJ>11222333000181</CNPJ></r>", 0},
        {"11222333000182", true, true, 1058, "<r><CNPJ>11222333000182</CNPJ></r>", 1},
    };
    for (const auto& c : cases) {
        // A new writer per row keeps the alert count from including earlier rows.
        SampleWriter w;
        TOrtaXmlNode root = w.CreateElement(QStringLiteral("r"));
        w.Document().setRoot(root);
        const QString in = QString::fromLatin1(c.input);
        root.appendChild(c.cPais == 0 ? w.AddNodeCNPJCPF(QStringLiteral("C02"), QStringLiteral("C02a"), in,
                                                         c.obrigatorio, c.zeros)
                                      : w.AddNodeCNPJ(QStringLiteral("C02"), in, c.cPais, c.obrigatorio));
        EXPECT_EQ(w.Document().xml(), QString::fromLatin1(c.xml)) << c.input;
        // Only the number of alerts is compared, so on failure the input and the joined texts are
        // printed to show which ones were raised.
        EXPECT_EQ(w.ListaDeAlertas.size(), c.alerts)
            << c.input << ": " << w.ListaDeAlertas.join('|').toStdString();
    }
}

// Produces the signature both as text and as nodes, checks that they agree, then reads the text
// back into a fresh TSignature.
TEST(XmlWriter, SignatureTemplateAndReadBack) {
    TSignature s;
    s.URI = QStringLiteral("#NFe1");
    s.DigestValue = QStringLiteral("ZGln");
    s.SignatureValue = QStringLiteral("c2ln");
    s.X509Certificate = QStringLiteral("Y2VydA==");
    const QString text = s.GerarXML();
    EXPECT_TRUE(text.startsWith(QStringLiteral(
        "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
        "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\" />")));
    EXPECT_TRUE(text.contains(
        QStringLiteral("<DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"/>")));

    SampleWriter w;
    TOrtaXmlNode sig = w.GerarSignature(s);
    w.Document().setRoot(sig);
    // Both templates carry the same tree.
    TOrtaXmlDocument a, b;
    // The text form mixes " />" and "/>" for empty elements, so the raw strings cannot be compared
    // directly. Loading and serialising both sides again removes such differences in spelling and
    // leaves the tree.
    a.loadFromXml(w.Document().xml());
    b.loadFromXml(text);
    EXPECT_EQ(a.xml(), b.xml());

    SampleReader r;
    // The sibling placed before the signature means it has to be found by name and not by being
    // the first child.
    r.Arquivo = QStringLiteral("<NFe><x/>") + text + QStringLiteral("</NFe>");
    r.LerXml();
    TSignature back;
    OrtaXmlBase::LerSignature(r.Document().root().childByName(QStringLiteral("Signature")), back);
    EXPECT_EQ(back.URI, s.URI);
    EXPECT_EQ(back.DigestValue, s.DigestValue);
    EXPECT_EQ(back.SignatureValue, s.SignatureValue);
    EXPECT_EQ(back.X509Certificate, s.X509Certificate);
}

// Fixes how lenient each typed read is: which malformed contents still give a value, which give an
// empty one and which throw.
TEST(XmlReader, TypedContent) {
    SampleReader r;
    r.Arquivo = QStringLiteral(
        "<r><a>12,345.67</a><b>-5</b><c>2024-05-01T10:15:00-03:00</c><d> TRUE </d><e>1</e><f>01/05/2024</f>"
        "<g>0000-00-00</g><h>10:20:x</h><i>xx</i><j><CNPJ> </CNPJ><CPF>123</CPF></j></r>");
    r.LerXml();
    const TOrtaXmlNode root = r.Document().root();
    auto node = [&](const char* n) { return root.childByName(QLatin1String(n)); };
    // With a point present, the comma counts as a thousands separator, giving 12345.67.
    EXPECT_DOUBLE_EQ(r.ObterConteudo(node("a"), TOrtaTipoCampo::tcDe2).toDouble(), 12345.67);
    // The integer read drops the minus sign, so -5 comes back as 5.
    EXPECT_EQ(r.ObterConteudo(node("b"), TOrtaTipoCampo::tcInt).toInt(), 5);
    // -10800 seconds is the -03:00 of the text. QDateTime equality compares instants, so the same
    // moment held under another offset would also match.
    EXPECT_EQ(r.ObterConteudo(node("c"), TOrtaTipoCampo::tcDatHor).toDateTime(),
              QDateTime(QDate(2024, 5, 1), QTime(10, 15, 0), Qt::OffsetFromUTC, -10800));
    EXPECT_TRUE(r.ObterConteudo(node("d"), TOrtaTipoCampo::tcBool).toBool());
    // "1" is not accepted as true, while " TRUE " is, despite its spaces and capitals.
    EXPECT_FALSE(r.ObterConteudo(node("e"), TOrtaTipoCampo::tcBool).toBool());
    EXPECT_EQ(r.ObterConteudo(node("f"), TOrtaTipoCampo::tcDatVcto).toDateTime().date(), QDate(2024, 5, 1));
    // An all-zero date yields an invalid QDateTime without throwing, unlike the "xx" checked
    // below; callers have to test isValid().
    EXPECT_FALSE(r.ObterConteudo(node("g"), TOrtaTipoCampo::tcDat).toDateTime().isValid());
    // Unreadable seconds fall back to zero, keeping the hour and minute.
    EXPECT_EQ(r.ObterConteudo(node("h"), TOrtaTipoCampo::tcHor).toTime(), QTime(10, 20, 0));
    EXPECT_THROW(r.ObterConteudo(node("i"), TOrtaTipoCampo::tcDat), EOrtaException);
    // A child that does not exist is read as zero, not as an error, so absent optional amounts
    // need no check by the caller.
    EXPECT_EQ(r.ObterConteudo(node("missing"), TOrtaTipoCampo::tcDe2).toDouble(), 0.0);
    EXPECT_EQ(r.ObterConteudo(node("a"), TOrtaTipoCampo::tcDe2).value<Currency>(),
              Currency::parse("12345.67"));
    // The blank CNPJ is passed over in favour of the CPF, and the short "123" is returned without
    // a length check.
    EXPECT_EQ(r.ObterCNPJCPF(node("j")), QStringLiteral("123"));
}

TEST(XmlReader, DecimalsAreExactAndOutOfRangeIsRefused) {
    SampleReader r;
    r.Arquivo =
        QStringLiteral("<r><vUnCom>0.1234567891</vUnCom><vProd>1000000000000.05</vProd>"
                       "<vNF>99999999999999999999.00</vNF><vUnTrib>922337204</vUnTrib><x>abc</x></r>");
    r.LerXml();
    const TOrtaXmlNode root = r.Document().root();
    auto node = [&](const char* n) { return root.childByName(QLatin1String(n)); };
    // Ten places scale 0.1234567891 to the integer 1234567891, so comparing raw() proves that no
    // digit was lost.
    EXPECT_EQ(r.ObterConteudo(node("vUnCom"), TOrtaTipoCampo::tcDe10).value<ortaga::Decimal<10>>().raw(),
              1234567891);
    // At four decimals this amount is the integer 10000000000000500, beyond 2^53, where a double
    // no longer holds every integer.
    EXPECT_EQ(r.ObterConteudo(node("vProd"), TOrtaTipoCampo::tcDe2).value<Currency>().toString(),
              QStringLiteral("1000000000000.05"));
    EXPECT_EQ(r.ObterConteudo(node("x"), TOrtaTipoCampo::tcDe2).value<Currency>(), Currency());
    // Both values overflow a 64-bit scaled integer. For vUnTrib the limit at ten places is about
    // 922337203.685, so 922337204 is just past it; vNF is far beyond the four-place limit.
    for (const auto& [tag, tipo] :
         {std::pair{"vNF", TOrtaTipoCampo::tcDe2}, std::pair{"vUnTrib", TOrtaTipoCampo::tcDe10}}) {
        // A try block is used in place of EXPECT_THROW because the message has to name the
        // offending tag; only its beginning is compared.
        try {
            r.ObterConteudo(node(tag), tipo);
            ADD_FAILURE() << tag << " read although out of range";
        } catch (const EOrtaException& e) {
            EXPECT_TRUE(e.mensagem().startsWith(
                QStringLiteral("Tag <%1> com valor fora da faixa aceita").arg(QLatin1String(tag))))
                << e.mensagem().toStdString();
        }
    }
}

TEST(XmlDocument, ReplacingTheRootThenClearing) {
    // The replaced root and the elements under it are freed once, by the replacement only.
    TOrtaXmlDocument doc;
    TOrtaXmlNode first = doc.createElement(QStringLiteral("a"));
    doc.setRoot(first);
    first.appendChild(doc.createElement(QStringLiteral("filho")));
    TOrtaXmlNode second = doc.createElement(QStringLiteral("b"));
    // From here on, first refers to freed memory and must not be used.
    doc.setRoot(second);
    // This element is never attached, so it must not show up in xml(), and the following clear()
    // has to cope with it.
    [[maybe_unused]] TOrtaXmlNode solto = doc.createElement(QStringLiteral("solto"));
    EXPECT_EQ(doc.xml(), QStringLiteral("<b></b>"));
    doc.clear();
    EXPECT_EQ(doc.xml(), QString());
    // A cleared document can be filled again without building a new object.
    doc.setRoot(doc.createElement(QStringLiteral("c")));
    EXPECT_EQ(doc.xml(), QStringLiteral("<c></c>"));
}
