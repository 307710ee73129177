/*
 * Checks what a receipt does around its layout: choosing the app message, linking to the SAT
 * component, falling back on that component's documents, and formatting folders, serials and
 * dates. The Extrato helper supplies the sample sale and cancellation with a receipt wired to a
 * captured printer. The link and folder tests build a bare receipt instead, since they print
 * nothing.
 */
#include "ExtratoTeste.h"

using namespace extratoteste;

TEST(ExtratoBase, AppMessageFollowsTheStateOnlyWhenEmpty) {
    struct Caso {
        int cUF;
        QString inicial;
        QString esperado;
    } casos[] = {
        {35,
         {},
         QStringLiteral("Consulte o QR Code pelo aplicativo  \"De olho na nota\", disponível na AppStore "
                        "(Apple) e PlayStore (Android)")},
        {33,
         {},
         QStringLiteral("Consulte o QR Code pelo aplicativo  \"Sua Nota Tem Valor\", disponível na "
                        "AppStore (Apple) e PlayStore (Android)")},
        {35, QStringLiteral("Minha mensagem"), QStringLiteral("Minha mensagem")},
    };
    for (const Caso& c : casos) {
        Extrato e;
        e.cfe.ide.cUF = c.cUF;
        // The message is filled in while the receipt is laid out and stays in the field
        // afterwards, so it is read back after venda(). The last case uses state 35 again to show
        // that a text already set wins over the state's.
        e.extrato.MsgAppQRCode = c.inicial;
        e.venda();
        EXPECT_EQ(e.extrato.MsgAppQRCode, c.esperado) << c.cUF;
    }
}

TEST(ExtratoBase, LinkWithTheSatComponentGoesBothWays) {
    TOrtaSAT a;
    TOrtaSAT b;
    TOrtaSATExtratoESCPOS extrato;
    extrato.SetOrtaSAT(&a);
    EXPECT_EQ(a.Extrato(), &extrato);
    extrato.SetOrtaSAT(&b);
    EXPECT_EQ(a.Extrato(), nullptr) << "the first component loses its receipt";
    EXPECT_EQ(b.Extrato(), &extrato);
    EXPECT_EQ(extrato.OrtaSAT(), &b);
    {
        TOrtaSAT c;
        c.SetExtrato(&extrato);
        EXPECT_EQ(b.Extrato(), nullptr);
        EXPECT_EQ(extrato.OrtaSAT(), &c);
    }
    EXPECT_EQ(extrato.OrtaSAT(), nullptr) << "a removed component clears the link";
}

TEST(ExtratoBase, PrintsTheComponentsDocumentsWhenNoneIsGiven) {
    Extrato e;
    TOrtaSAT sat;
    sat.CFe().SetXMLString(lerBytes(dados("cfe-sat-008.xml")));
    sat.CFeCanc().SetXMLString(lerBytes(dados("canc-sat-008.xml")));
    e.extrato.SetOrtaSAT(&sat);
    sat.ImprimirExtratoCancelamento();
    // Pointer equality: the receipt works on the component's own documents, not on copies or on
    // those of the helper.
    EXPECT_EQ(e.extrato.CFe(), &sat.CFe());
    EXPECT_EQ(e.extrato.CFeCanc(), &sat.CFeCanc());
    EXPECT_EQ(e.extrato.LayOut(), TOrtaSATExtratoLayOut::lCancelamento);
    EXPECT_TRUE(e.enviado.contains("DADOS DO CUPOM FISCAL ELETR"));
}

TEST(ExtratoBase, PdfFolderGetsTheSatSeparator) {
    TOrtaSATExtratoESCPOS extrato;
    EXPECT_EQ(extrato.GetSeparadorPathPDF(QStringLiteral("/tmp/pdf")), QStringLiteral("/tmp/pdf/SAT"));
    // A trailing slash must not be doubled.
    EXPECT_EQ(extrato.GetSeparadorPathPDF(QStringLiteral("/tmp/pdf/")), QStringLiteral("/tmp/pdf/SAT"));
}

TEST(ExtratoBase, FormattedSerialAndDate) {
    // The serial is padded to nine digits, then grouped by threes.
    EXPECT_EQ(SerieSATFormatada(123456), QStringLiteral("000.123.456"));
    EXPECT_EQ(DataHoraExtrato(QDate(2024, 5, 10), QTime(9, 3, 7)), QStringLiteral("10/05/2024 - 09:03:07"));
}
