/*
 * Covers both directions of the XML layer: TGerador writes groups and fields while collecting
 * alerts, and TLeitor cuts groups out of a text and converts their fields. The reader keeps state,
 * since rExtrai selects the group that later rCampo and rAtributo calls look into, so the order of
 * calls in its tests matters. The last test checks the signature template written through the same
 * generator, and the access key helpers.
 */
#include "Currency.h"
#include "OrtaDFeUtil.h"
#include "TestPrinters.h"
#include "xml/OrtaXmlReader.h"
#include "xml/OrtaXmlWriter.h"

#include <QTime>
#include <gtest/gtest.h>

using ortaga::Currency;

using namespace ortaga::fiscal;

TEST(Gerador, FieldsGroupsAndAlerts) {
    struct Case {
        TOrtaTipoCampo tipo;
        int min, max, occ;
        QVariant valor;
        bool parse, resumido;
        const char* quebra;
        const char* xml;
        const char* alerta;
    };
    // An empty value with occ 0 writes nothing, but with occ 1 it writes an empty tag and raises
    // an alert. Alerts do not stop the writing: the too short "A" still appears in the XML. The
    // value false is not treated as empty, so it is written even with occ 0. 2.25 is exact in
    // binary, so 2.3 shows that a half is rounded up.
    const Case cases[] = {
        {TOrtaTipoCampo::tcStr, 1, 60, 0, QString(), true, true, "", "", ""},
        {TOrtaTipoCampo::tcStr, 1, 60, 1, QString(), true, true, "", "<f/>", "Nenhum valor informado"},
        {TOrtaTipoCampo::tcStr, 1, 60, 1, QString(), true, false, "", "<f></f>", "Nenhum valor informado"},
        {TOrtaTipoCampo::tcStr, 2, 60, 1, QStringLiteral("A"), true, true, "", "<f>A</f>",
         "Tamanho menor que o mínimo permitido [A]"},
        {TOrtaTipoCampo::tcStr, 1, 60, 1, QStringLiteral("P&B <x>"), true, true, "",
         "<f>P&amp;B &lt;x&gt;</f>", ""},
        {TOrtaTipoCampo::tcStr, 1, 60, 1, QStringLiteral("P&B"), false, true, "", "<f>P&B</f>", ""},
        {TOrtaTipoCampo::tcStr, 1, 60, 1, QStringLiteral("a\r\nb"), true, true, "", "<f>ab</f>", ""},
        {TOrtaTipoCampo::tcStr, 1, 60, 1, QStringLiteral("a\r\nb"), true, true, ";", "<f>a;b</f>", ""},
        {TOrtaTipoCampo::tcDatHorCFe, 14, 14, 1, QDateTime(QDate(2024, 5, 1), QTime(10, 15, 30)), true, true,
         "", "<f>20240501101530</f>", ""},
        {TOrtaTipoCampo::tcDe1, 1, 9, 1, 2.25, true, true, "", "<f>2.3</f>", ""},
        {TOrtaTipoCampo::tcBoolStr, 4, 5, 0, false, true, true, "", "<f>false</f>", ""},
    };
    for (const auto& c : cases) {
        // A new generator for each row, because the text and the alerts accumulate in the object.
        TGerador g;
        g.Opcoes.TagVaziaNoFormatoResumido = c.resumido;
        g.Opcoes.QuebraLinha = QLatin1String(c.quebra);
        // With the message as the whole format, the alert can be compared without the field's name
        // or position.
        g.Opcoes.FormatoAlerta = QStringLiteral("%MSG%");
        g.wCampo(c.tipo, QStringLiteral("X1"), QStringLiteral("f"), c.min, c.max, c.occ, c.valor, QString(),
                 c.parse);
        EXPECT_EQ(g.ArquivoFormatoXML, QLatin1String(c.xml)) << c.valor.toString().toStdString();
        EXPECT_EQ(g.ListaDeAlertas.join(QLatin1Char('|')), QString::fromUtf8(c.alerta));
    }

    TGerador g;
    g.Opcoes.FormatoAlerta = QStringLiteral("%TAGNIVEL%|%MSG%");
    g.wGrupo(QStringLiteral("CFe"));
    // Attributes are passed with the group name and stay in TagNivel, yet the group is closed by
    // its bare name, "/det".
    g.wGrupo(QStringLiteral("det nItem=\"1\""));
    g.wGrupo(QStringLiteral("prod"));
    EXPECT_EQ(g.TagNivel, QStringLiteral("<CFe><det nItem=\"1\"><prod>"));
    g.wGrupo(QStringLiteral("/prod"));
    g.wGrupo(QStringLiteral("/det"));
    EXPECT_EQ(g.TagNivel, QStringLiteral("<CFe>"));
    // The alert names the level open at this moment, <CFe>, because det and prod are already
    // closed. The empty field itself shows up as <x/> in the final text.
    g.wCampo(TOrtaTipoCampo::tcStr, QStringLiteral("X"), QStringLiteral("x"), 1, 2, 1, QString());
    EXPECT_EQ(g.ListaDeAlertas.last(), QStringLiteral("<CFe>|Nenhum valor informado"));
    g.wGrupo(QStringLiteral("/CFe"));
    EXPECT_EQ(g.ArquivoFormatoXML, QStringLiteral("<CFe><det nItem=\"1\"><prod></prod></det><x/></CFe>"));
}

TEST(Leitor, GroupsFieldsAndAttributes) {
    TLeitor l;
    l.Arquivo =
        QStringLiteral("<CFe><infCFe versao='0.08' Id=\"CFe1\"><emit><cnpj>11222333000181</cnpj></emit>"
                       "<det nItem=\"1\"><vItem>1.00</vItem></det><det nItem=\"2\"><vItem>2,50</vItem></det>"
                       "<det nItem=\"3\"><vItem>3.25</vItem><dh>2024-05-01T10:15:30-03:00</dh><n>-5</n>"
                       "<x>a &amp; b</x></det></infCFe></CFe>");
    // Asserted, not just expected, because the attribute and field reads below depend on the group
    // selected here.
    ASSERT_FALSE(l.rExtrai(1, QStringLiteral("infCFe")).isEmpty());
    EXPECT_EQ(l.rAtributo(QStringLiteral("versao")), QStringLiteral("0.08"));
    EXPECT_EQ(l.rAtributo(QStringLiteral("Id")), QStringLiteral("CFe1"));
    // The text has cnpj in lower case, so this also shows that field names match without regard to
    // case.
    EXPECT_EQ(l.rCampo(TOrtaTipoCampo::tcStr, QStringLiteral("CNPJ")).toString(),
              QStringLiteral("11222333000181"));
    // The last argument picks the third det inside the level 1 group; from here on rCampo reads
    // from that item.
    ASSERT_FALSE(l.rExtrai(2, QStringLiteral("det"), QString(), 3).isEmpty());
    EXPECT_DOUBLE_EQ(l.rCampo(TOrtaTipoCampo::tcDe2, QStringLiteral("vItem")).toDouble(), 3.25);
    // the clock time as written, with the offset it was written with
    EXPECT_EQ(l.rCampo(TOrtaTipoCampo::tcDatHor, QStringLiteral("dh")).toDateTime(),
              QDateTime(QDate(2024, 5, 1), QTime(10, 15, 30), Qt::OffsetFromUTC, -10800));
    // QDateTime equality compares instants, so a value converted to another zone would pass the
    // check above; comparing the clock time rules that out.
    EXPECT_EQ(l.rCampo(TOrtaTipoCampo::tcDatHor, QStringLiteral("dh")).toDateTime().time(),
              QTime(10, 15, 30));
    EXPECT_EQ(l.rCampo(TOrtaTipoCampo::tcInt, QStringLiteral("n")).toLongLong(), 5);
    EXPECT_EQ(l.rCampo(TOrtaTipoCampo::tcStr, QStringLiteral("x")).toString(), QStringLiteral("a & b"));
    // tcEsp hands back the raw text with its entities, where tcStr decodes them.
    EXPECT_EQ(l.rCampo(TOrtaTipoCampo::tcEsp, QStringLiteral("x")).toString(), QStringLiteral("a &amp; b"));
    EXPECT_THROW(l.rCampo(TOrtaTipoCampo::tcBool, QStringLiteral("x")), EOrtaException);
    // Item 2 writes its value as 2,50, so the reads below show that a decimal comma is accepted,
    // both as a double and as a Currency.
    l.rExtrai(2, QStringLiteral("det"), QString(), 2);
    EXPECT_DOUBLE_EQ(l.rCampo(TOrtaTipoCampo::tcDe2, QStringLiteral("vItem")).toDouble(), 2.5);
    EXPECT_EQ(l.rCampo(TOrtaTipoCampo::tcDe2, QStringLiteral("vItem")).value<Currency>(),
              Currency::parse("2.5"));
    EXPECT_TRUE(l.rExtrai(2, QStringLiteral("det"), QString(), 4).isEmpty());
    // PosLast counts from 1, hence the + 1 on Qt's zero-based index.
    EXPECT_EQ(TLeitor::PosLast(QStringLiteral("det"), l.Arquivo),
              int(l.Arquivo.lastIndexOf(QStringLiteral("det")) + 1));
}

// Items read in turn go on from the previous one; any other order, or a new text, gives what a fresh reader
// gives.
TEST(Leitor, ItemsInAnyOrderAndAfterTheTextChanges) {
    // The element with the x: prefix ends in </x:det>, which does not count as a </det>. The text
    // therefore has three closings for four elements, and the third item is the one holding 4.
    const QString texto = QStringLiteral(
        "<lote><det nItem=\"1\"><v>1</v></det><outro/><det><v>2</v></det>  <x:det a=\"3\"><v>3</v></x:det>"
        "<det><v>4</v></det></lote>");
    // Reads one item with a reader that has no earlier position to go on from, which makes its
    // answer the reference for the shared readers below.
    auto sozinho = [&](int item) {
        TLeitor l;
        l.Arquivo = texto;
        return l.rExtrai(1, QStringLiteral("det"), QString(), item);
    };
    const QStringList esperado = {sozinho(1), sozinho(2), sozinho(3), sozinho(4), sozinho(5)};
    EXPECT_EQ(esperado[0], QStringLiteral("<det nItem=\"1\"><v>1</v></det>"));
    EXPECT_EQ(esperado[1], QStringLiteral("<det><v>2</v></det>"));
    EXPECT_EQ(esperado[2],
              QStringLiteral("<det><v>4</v></det>")); // counted by </det>, found from the third on
    EXPECT_EQ(esperado[4], QString());

    // Forward, jumping back and forth, and asking for the same item twice. Item 5 is past the end
    // and must not disturb the item read after it, as in 3, 1, 2, 5, 4.
    for (const QList<int>& ordem :
         {QList<int>{1, 2, 3, 4, 5}, QList<int>{3, 1, 2, 5, 4}, QList<int>{2, 4, 1, 3, 3}}) {
        TLeitor l;
        l.Arquivo = texto;
        for (int item : ordem) {
            // Items count from 1 and the list from 0.
            EXPECT_EQ(l.rExtrai(1, QStringLiteral("det"), QString(), item), esperado[item - 1]) << item;
            // A group read below in between leaves the item count of the level above alone.
            l.rExtrai(2, QStringLiteral("v"));
        }
    }

    TLeitor l;
    l.Arquivo = texto;
    // This first read leaves a position in the reader, so the changed text below is met by a
    // reader already under way.
    ASSERT_EQ(l.rExtrai(1, QStringLiteral("det"), QString(), 1), esperado[0]);
    // Same length, other content: the next item comes from the new text.
    l.Arquivo = QString(texto).replace(QStringLiteral("<v>2</v>"), QStringLiteral("<v>9</v>"));
    EXPECT_EQ(l.rExtrai(1, QStringLiteral("det"), QString(), 2), QStringLiteral("<det><v>9</v></det>"));
}

TEST(Gerador, SignatureTemplateAndKeyChecks) {
    dfeSignature::TSignature s;
    s.URI = QStringLiteral("#CFe1");
    // An unsigned template is a success: digest, signature value and certificate may be empty, and
    // they are written as open and close tags for the values to go in.
    EXPECT_TRUE(s.GerarXML());
    const QString& xml = s.Gerador.ArquivoFormatoXML;
    EXPECT_TRUE(xml.startsWith(QStringLiteral(
        "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
        "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>")));
    EXPECT_TRUE(xml.contains(QStringLiteral(
        "<DigestValue></DigestValue></Reference></SignedInfo><SignatureValue></SignatureValue>")));
    EXPECT_TRUE(
        xml.endsWith(QStringLiteral("<X509Certificate></X509Certificate></X509Data></KeyInfo></Signature>")));
    // GerarXML reports an unacceptable field through its result, here a signature value of 1000
    // characters.
    s.SignatureValue = QString(1000, QLatin1Char('A'));
    EXPECT_FALSE(s.GerarXML());

    // Dots are ignored. The weighted sum of the first 43 digits is 510, which leaves 4 modulo 11,
    // so the check digit is 11 - 4 = 7; the same key ending in 8 fails below.
    EXPECT_TRUE(
        dfeAuxiliar::ValidarChave(QStringLiteral("3524.0511.2223.3300.0181.5500.1000.0012.3411.2345.6797")));
    EXPECT_FALSE(dfeAuxiliar::ValidarChave(QStringLiteral("35240511222333000181550010000012341123456798")));
    // The issuer's number is the 14 digits after the state and the year and month: 35, 2405,
    // 11222333000181.
    EXPECT_EQ(dfeAuxiliar::ExtrairCNPJCPFChaveAcesso(
                  QStringLiteral("35240511222333000181599000123450000011234565")),
              QStringLiteral("11222333000181"));
}
