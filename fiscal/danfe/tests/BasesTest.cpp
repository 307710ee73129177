/*
 * Checks the settings, formatting and text rules that the DANFE base classes share, without
 * printing anything. Each test builds a small concrete class and, where needed, a document with
 * just the fields its rule reads, then compares the result with the exact text or value. Spaces,
 * line breaks and separators in the expected texts are therefore part of the rule.
 */
#include "DanfeTeste.h"
#include "OrtaNFeDANFEClass.h"

#include "DanfeTesteComum.h"
#include "OrtaDFeUtil.h"

#include <QCoreApplication>
#include <QDir>

using namespace danfeteste;
using ortaga::Currency;
using ortaga::NumeroExato;

namespace {

// The least that makes the base class usable: only the class name, which also appears in the
// message for unsupported operations.
struct DanfeNFe : TOrtaNFeDANFEClass {
    QString NomeClasse() const override { return QStringLiteral("DanfeNFe"); }
};

// Adds an item with only its total value; a test sets further fields through the returned
// reference, which belongs to the document.
TDetCollectionItem& item(TNFe& n, const char* vProd) {
    TDetCollectionItem& d = n.Det.Add();
    d.Prod.vProd = dinheiro(vProd);
    return d;
}

} // namespace

TEST(BasesImpressao, SettingsClampAndIgnoreInvalidValues) {
    DanfeNFe d;
    // Decimal places are held within 0 to 4: 7 and 9 come back as 4, and -1 as 0.
    d.CasasDecimais.SetqCom(7);
    EXPECT_EQ(d.CasasDecimais.qCom(), 4);
    d.CasasDecimais.SetvUnCom(-1);
    EXPECT_EQ(d.CasasDecimais.vUnCom(), 0);
    d.CasasDecimais.SetAliquota(9);
    EXPECT_EQ(d.CasasDecimais.Aliquota(), 4);
    // A negative number of copies becomes 1, whereas 0 is accepted as it is.
    d.SetNumCopias(-2);
    EXPECT_EQ(d.NumCopias(), 1);
    d.SetNumCopias(0);
    EXPECT_EQ(d.NumCopias(), 0);
}

TEST(BasesImpressao, PdfFolderAndDocumentName) {
    DanfeNFe d;
    const QString programa = QCoreApplication::applicationDirPath();
    // With no known program folder the default is the relative "pdf/", without a leading slash.
    EXPECT_EQ(d.PathPDF(),
              (programa.isEmpty() ? programa : programa + QLatin1Char('/')) + QStringLiteral("pdf/"));
    // One path sets both values: outer spaces are trimmed, the folder keeps its final slash and
    // the last part becomes the document name.
    d.SetPathPDF(QStringLiteral(" /tmp/Docs/danfe.pdf "));
    EXPECT_EQ(d.PathPDF(), QStringLiteral("/tmp/Docs/"));
    EXPECT_EQ(d.NomeDocumento(), QStringLiteral("danfe.pdf"));
    // The name setter splits a path as well, so it moves the folder too, and it adds the missing
    // ".pdf".
    d.SetNomeDocumento(QStringLiteral("/tmp/Outra/nota"));
    EXPECT_EQ(d.PathPDF(), QStringLiteral("/tmp/Outra/"));
    EXPECT_EQ(d.NomeDocumento(), QStringLiteral("nota.pdf"));
    d.SetPathPDF(QString());
    EXPECT_EQ(d.PathPDF(), QStringLiteral("/tmp/Outra/")); // an empty value keeps the folder
    // The suggested name is ignored because a document name has already been chosen.
    EXPECT_EQ(d.CalcularArquivoPDF(QStringLiteral("chave-nfe.pdf")), QStringLiteral("/tmp/Outra/nota.pdf"));
}

TEST(BasesImpressao, NumberFormattersFollowTheDecimalPlaces) {
    DanfeNFe d;
    // With false, a whole quantity loses its decimals; with true it is padded to qCom places. The
    // fractional 1234.5 below keeps its two places even with false.
    EXPECT_EQ(d.FormatarQuantidade(NumeroExato(3), false), QStringLiteral("3"));
    d.CasasDecimais.SetqCom(3);
    EXPECT_EQ(d.FormatarQuantidade(NumeroExato(3), true), QStringLiteral("3,000"));
    d.CasasDecimais.SetqCom(2);
    EXPECT_EQ(d.FormatarQuantidade(NumeroExato("1234.5"), false), QStringLiteral("1.234,50"));
    d.CasasDecimais.SetvUnCom(4);
    EXPECT_EQ(d.FormatarValorUnitario(NumeroExato("8.99")), QStringLiteral("8,9900"));
    // In mask mode the mask decides: three places are printed although vUnCom is still 4.
    d.CasasDecimais.Formato = TDetFormato::tdetMascara;
    d.CasasDecimais.MaskvUnCom = QStringLiteral(",0.000");
    EXPECT_EQ(d.FormatarValorUnitario(NumeroExato("8.99")), QStringLiteral("8,990"));
    // The closing tag is derived from the opening one given.
    EXPECT_EQ(TOrtaDFeReport::AplicarAtributoTexto(QStringLiteral("Total: 10"), QStringLiteral("10"),
                                                   QStringLiteral("<n>")),
              QStringLiteral("Total: <n>10</n>"));
}

TEST(BasesImpressao, UnsupportedPrintOperationNamesItselfAndTheClass) {
    DanfeNFe d;
    try {
        // The call must raise; reaching FAIL means it returned normally.
        d.ImprimirEVENTOPDF(nullptr);
        FAIL();
    } catch (const EOrtaNFeException& e) {
        EXPECT_EQ(ortaga::mensagemDe(e), QStringLiteral("ImprimirEVENTOPDF não implementado em: DanfeNFe"));
    }
}

TEST(RegrasDANFE, ItemTextRules) {
    DanfeNFe d;
    d.ImprimeCodigoEan = true;
    // "SEM GTIN" counts as no barcode, so the product's own code is printed, trimmed. A real GTIN
    // takes precedence over that code.
    EXPECT_EQ(d.ManterCodigo(QStringLiteral("SEM GTIN"), QStringLiteral(" 001 ")), QStringLiteral("001"));
    EXPECT_EQ(d.ManterCodigo(QStringLiteral(" 7891234567895"), QStringLiteral("001")),
              QStringLiteral("7891234567895"));
    // A second quantity of zero is left out; otherwise it goes on a line of its own.
    EXPECT_EQ(d.ManterQuantidades(NumeroExato(2), NumeroExato(0)), QStringLiteral("2,00"));
    EXPECT_EQ(d.ManterQuantidades(NumeroExato(2), NumeroExato(24)), QStringLiteral("2,00\r\n24,00"));
    // Under Simples Nacional the CSOSN is normally printed, as with 102 below, but a CST of 61
    // takes its place.
    EXPECT_EQ(d.ManterCst(TpcnCRT::crtSimplesNacional, TCSOSNIcms::csosn102, TCSTIcms::cst61),
              QStringLiteral("61"));
    EXPECT_EQ(d.ManterCst(TpcnCRT::crtSimplesNacional, TCSOSNIcms::csosn102, TCSTIcms::cst00),
              QStringLiteral("102"));
    EXPECT_EQ(d.TrataDocumento(QStringLiteral("11222333000181")),
              QStringLiteral(" CNPJ: 11.222.333/0001-81"));
    EXPECT_EQ(d.TrataDocumento(QStringLiteral("12345678909")), QStringLiteral(" CPF: 123.456.789-09"));
    // The label goes by the length as written; the number by its digits.
    EXPECT_EQ(d.TrataDocumento(QStringLiteral("123.456.789-09")), QStringLiteral(" CNPJ: 123.456.789-09"));
    EXPECT_EQ(d.ManterdvTotTrib(dinheiro("3.5")), QStringLiteral("0,00"));
}

TEST(RegrasDANFE, DiscountAndNetValue) {
    DanfeNFe d;
    TNFe n;
    TDetCollectionItem& i = item(n, "100");
    i.Prod.vDesc = dinheiro("5");
    i.Prod.vFrete = dinheiro("2");
    i.Prod.vOutro = dinheiro("1");
    i.Imposto.ICMS.vICMSDeson = dinheiro("3");
    // 100 - 5 = 95: freight and other costs do not enter this mode, and the ICMS relief of 3
    // counts only once the flag is on, giving 92.
    EXPECT_EQ(d.CalcularValorLiquidoItem(n, 0, TVLDesconto), dinheiro("95"));
    d.ExibeICMSDesoneradoComoDesconto = true;
    EXPECT_EQ(d.CalcularValorLiquidoItem(n, 0, TVLDesconto), dinheiro("92"));
    EXPECT_EQ(d.CalcularValorLiquidoItem(n, 0), dinheiro("95"));
    // With the flag on, the discount is 5 plus the relief of 3.
    EXPECT_EQ(d.CalcularValorDescontoItem(n, 0), dinheiro("8"));
    // Indexes outside the item list give zero or empty text instead of an error.
    EXPECT_EQ(d.CalcularValorLiquidoItem(n, 5), Currency());
    EXPECT_EQ(d.ManterXProd(n, -1), QString());
}

TEST(RegrasDANFE, FiscoTextEndsWithOneBreakWhenMoreTextFollows) {
    DanfeNFe d;
    TNFe n;
    n.InfAdic.infAdFisco = QStringLiteral("ABC\r\n");
    // With nothing after it, the text loses its trailing line break.
    EXPECT_EQ(d.ManterInfAdFisco(n), QStringLiteral("ABC"));
    n.InfAdic.infCpl = QStringLiteral("x");
    // Once complementary text follows, exactly one "|" separates the two; the next case shows that
    // an existing one is not doubled.
    EXPECT_EQ(d.ManterInfAdFisco(n), QStringLiteral("ABC|"));
    n.InfAdic.infAdFisco = QStringLiteral("ABC|");
    EXPECT_EQ(d.ManterInfAdFisco(n), QStringLiteral("ABC|"));
}

TEST(RegrasDANFE, AdditionalInformationJoinsReferencesAndBreaks) {
    DanfeNFe d;
    TNFe n;
    // Two NF-e keys and one CT-e key: references of one kind share a label, and a change of kind
    // starts a new one.
    const QString k1 = QStringLiteral("35261211222333000181550010000000011000000010");
    const QString k2 = QStringLiteral("35261211222333000181550010000000021000000020");
    const QString k3 = QStringLiteral("35261211222333000181570010000000031000000030");
    n.Ide.NFref.Add().refNFe = k1;
    n.Ide.NFref.Add().refNFe = k2;
    n.Ide.NFref.Add().refCTe = k3;
    n.InfAdic.infCpl = QStringLiteral("Linha 1|Linha 2");
    TobsContCollectionItem& o = n.InfAdic.obsCont.Add();
    o.xCampo = QStringLiteral("Pedido");
    o.xTexto = QStringLiteral("77");
    // The expected keys go through the shared formatter, so this test does not depend on how it
    // groups the digits.
    const QString f1 = OrtaDFeUtil::FormatarChaveAcesso(k1), f2 = OrtaDFeUtil::FormatarChaveAcesso(k2),
                  f3 = OrtaDFeUtil::FormatarChaveAcesso(k3);
    // The order is references, then the contributor's notes as "field: text", then the
    // complementary text, in which "|" has become a line break.
    EXPECT_EQ(d.ManterInformacoesDadosAdicionais(n),
              QStringLiteral("NFe Ref.:(") + f1 + QStringLiteral("), (") + f2 +
                  QStringLiteral("), CTe Ref.:(") + f3 +
                  QStringLiteral(")\r\nPedido: 77\r\n Linha 1\r\nLinha 2"));

    // Normal emission: no protocol line and no contingency notice; FSDA authorised: both.
    TNFe c;
    c.Ide.tpEmis = TOrtaTipoEmissao::teFSDA;
    c.procNFe.cStat = 100;
    c.procNFe.nProt = QStringLiteral("135260000000001");
    c.procNFe.dhRecbto = QDateTime(QDate(2026, 12, 1), QTime(10, 16, 2));
    EXPECT_EQ(d.ManterInformacoesDadosAdicionais(c),
              QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO: 135260000000001 01/12/2026 10:16:02\r\n"
                             "DANFE EM CONTINGÊNCIA, IMPRESSO EM DECORRÊNCIA DE PROBLEMAS TÉCNICOS\r\n"));
    // An empty document produces no text, not even a line break.
    EXPECT_EQ(d.ManterInformacoesDadosAdicionais(TNFe()), QString());
}

TEST(RegrasDANFE, DetailBlocksNeedTheirKeyField) {
    DanfeNFe d;
    // Details are then joined by " - " on one line, which the expected texts below rely on.
    d.QuebraLinhaEmDetalhamentos = false;
    TNFe n;
    n.infNFe.Versao = ortaga::Decimal<2>::fromInt(4);
    TDetCollectionItem& i = item(n, "10");
    i.Prod.xProd = QStringLiteral("PRODUTO");
    i.Prod.veicProd.xCor = QStringLiteral("AZUL"); // no chassis: no vehicle block
    i.Prod.comb.CIDE.qBCProd = dinheiro("1");      // no ANP code: no fuel block
    TMedCollectionItem& m = i.Prod.med.Add();
    m.cProdANVISA = QStringLiteral("1234567890123");
    m.vPMC = dinheiro("12.5");
    EXPECT_EQ(d.ManterXProd(n, 0),
              QStringLiteral("PRODUTO - Registro ANVISA 1234567890123 - PMC: R$12,50 - "));
    // Emptying the set removes the optional price but not the ANVISA registration, which depends
    // on the medicine entry alone.
    d.DetMedicamentos.reset();
    EXPECT_EQ(d.ManterXProd(n, 0), QStringLiteral("PRODUTO - Registro ANVISA 1234567890123 - "));
    i.Prod.med.Clear();
    i.Prod.veicProd.chassi = QStringLiteral("9BWZZZ377VT004251");
    // Once the chassis is present, the block also prints fields nobody filled, as a bare label or
    // as 0.
    EXPECT_EQ(d.ManterVeiculos(n, 0),
              QStringLiteral(" - CHASSI: 9BWZZZ377VT004251 - NOME DA COR: AZUL - "
                             "NÚMERO DE SÉRIE:  - COMBUSTÍVEL: NÃO DEFINIDO - NÚMERO DO MOTOR:  - "
                             "ANO DO MODELO: 0 - ANO DE FABRICAÇÃO: 0 - "));
    d.ImprimeDescPorPercentual = true;
    // In percentage mode a zero quantity gives 0 instead of a division by zero. With quantity 2
    // the discount is 5 / (10 * 2) = 25 percent.
    EXPECT_EQ(d.ManterVDesc(dinheiro("5"), dinheiro("10"), Currency()), Currency());
    EXPECT_EQ(d.ManterVDesc(dinheiro("5"), dinheiro("10"), dinheiro("2")), dinheiro("25"));
}

TEST(RegrasDANFE, NfcePaymentDescription) {
    // A local class is enough here, since only this test needs the NFC-e base.
    struct DanfeNFCe : TOrtaNFeDANFCEClass {
        QString NomeClasse() const override { return QStringLiteral("DanfeNFCe"); }
    } d;
    TpagCollectionItem p;
    p.tPag = TpcnFormaPagamento::fpCartaoCredito;
    p.tBand = TpcnBandeiraCartao::bcVisa;
    p.cAut = QStringLiteral("999");
    // The authorisation code is filled in but left out until DescricaoAutorizacao is on; the
    // trailing space is expected.
    EXPECT_EQ(d.ManterDescricaoPagamentos(p), QStringLiteral("Cartão de Crédito Visa "));
    d.DescricaoAutorizacao = true;
    EXPECT_EQ(d.ManterDescricaoPagamentos(p), QStringLiteral("Cartão de Crédito Visa - Aut: 999"));
    p.tBand = bcNenhuma;
    d.DescricaoAutorizacao = false;
    // Without a card brand its place stays empty, which leaves two spaces at the end.
    EXPECT_EQ(d.ManterDescricaoPagamentos(p), QStringLiteral("Cartão de Crédito  "));
}
