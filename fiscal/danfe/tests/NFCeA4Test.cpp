// The NFC-e DANFE on A4: its texts (pdftotext), its QR code (zbarimg), the tax lines, the file names of
// cancelled documents and of several documents, and the failures that must reach the caller.
#include "DanfeTeste.h"
#include "DanfeTesteComum.h"
#include "OrtaDFeUtil.h"
#include "OrtaNFeDANFCeFortesA4.h"
#include "TestSupport.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

using namespace danfeteste;
using ortaga::Currency;

namespace {

// Works on the authorised NFC-e of the test data, loaded afresh for each test, so changes made
// through n() do not leak into the next one. PDFs go below a temporary folder.
class NFCeA4 : public ::testing::Test {
protected:
    void SetUp() override {
        ortaga::test::ensureApplication();
        ortaga::forcarFormatosBrasileiros();
        nfe.NotasFiscais().LoadFromFile(dados("nfce-autorizada.xml"));
        danfe.SetOrtaNFE(&nfe);
        danfe.MostraPreview = false;
        danfe.MostraStatus = false;
        // The temporary folder itself has no "pdf" subfolder, so the component has to create it
        // when it writes.
        danfe.SetPathPDF(pasta.path() + QStringLiteral("/pdf/"));
    }
    TNFe& n() { return nfe.NotasFiscais()[0].NFe(); }
    // The document's ID is "NFe" plus the key; the file names and the printed key use the part
    // after that prefix.
    QString chave() { return n().infNFe.ID.mid(3); }
    // The page's text with its spacing collapsed.
    QString texto() {
        // Printing is what sets ArquivoPDF(), so it has to come before the path is passed to
        // pdftotext. Each call prints again and so reflects the settings made since the last one.
        danfe.ImprimirDANFEPDF(&n());
        return executar(QStringLiteral("pdftotext"),
                        {QStringLiteral("-layout"), danfe.ArquivoPDF(), QStringLiteral("-")})
            .simplified();
    }

    QTemporaryDir pasta;
    TOrtaNFe nfe;
    TOrtaNFeDANFCeFortesA4 danfe;
};

TEST_F(NFCeA4, PaginaComCanhotoItensPagamentosEQrCodeLegivel) {
    // This call also writes the file that the path, page count and QR checks below depend on.
    const QString t = texto();
    EXPECT_EQ(danfe.ArquivoPDF(),
              pasta.path() + QStringLiteral("/pdf/") + chave() + QStringLiteral("-nfe.pdf"));
    // The total of 83,39 is the 85,19 of the items less the 1,80 discount. Line breaks count as
    // single spaces here, so a phrase is found even where the page wraps it.
    for (const QString& esperado :
         {QStringLiteral("RECEBEMOS DE Mercearia Ortaga Ltda OS PRODUTOS"),
          QStringLiteral("DANFE NFC-e - Documento Auxiliar da Nota Fiscal de Consumidor Eletrônica"),
          QStringLiteral("Não permite aproveitamento de crédito de ICMS"), QStringLiteral("ARROZ TIPO 1 5KG"),
          QStringLiteral("VALOR TOTAL : R$ 83,39"), QStringLiteral("Troco : R$ 10,00"),
          QStringLiteral("EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"),
          OrtaDFeUtil::FormatarChaveAcesso(chave()),
          QStringLiteral("CNPJ/CPF/ID Estrangeiro -123.456.789-09 José da Silva"),
          QStringLiteral("Protocolo de Autorização: 135260000012345")})
        EXPECT_TRUE(t.contains(esperado)) << esperado.toStdString() << "\n" << t.toStdString();
    // The space after the 1 matters: without it "Pages: 10" would match too.
    EXPECT_TRUE(executar(QStringLiteral("pdfinfo"), {danfe.ArquivoPDF()})
                    .simplified()
                    .contains(QStringLiteral("Pages: 1 ")));
    const QString png = pasta.path() + QStringLiteral("/a4");
    executar(QStringLiteral("pdftoppm"),
             {QStringLiteral("-r"), QStringLiteral("200"), QStringLiteral("-singlefile"),
              QStringLiteral("-png"), danfe.ArquivoPDF(), png});
    // zbarimg puts "QR-Code:" before the data. Comparing its whole output, rather than searching
    // in it, also proves that the page carries no other code.
    EXPECT_EQ(
        executar(QStringLiteral("zbarimg"), {QStringLiteral("-q"), png + QStringLiteral(".png")}).trimmed(),
        QStringLiteral("QR-Code:") + n().infNFeSupl.qrCode);
}

TEST_F(NFCeA4, ConsumidorSemNomeNaoTemCanhotoECanceladaGanhaNomeProprio) {
    // Name and tax number are both cleared, because the page must then show an unidentified
    // consumer and drop the receipt stub that a named one gets.
    n().Dest.xNome.clear();
    n().Dest.CNPJCPF.clear();
    danfe.NFeCancelada = true;
    const QString t = texto();
    EXPECT_FALSE(t.contains(QStringLiteral("RECEBEMOS DE")));
    EXPECT_TRUE(t.contains(QStringLiteral("CONSUMIDOR NÃO IDENTIFICADO")));
    EXPECT_TRUE(t.contains(QStringLiteral("NF-e CANCELADA")));
    // The suffix keeps a cancelled print from overwriting the PDF of the sale, which has the same
    // key.
    EXPECT_EQ(danfe.ArquivoPDF(),
              pasta.path() + QStringLiteral("/pdf/") + chave() + QStringLiteral("-cancelado-nfe.pdf"));
}

TEST_F(NFCeA4, TributosSeparadosEFonte) {
    danfe.ImprimeTributos = TpcnTributos::trbSeparadamente;
    danfe.vTribFed = dinheiro("5");
    danfe.vTribEst = dinheiro("7.5");
    danfe.FonteTributos = QStringLiteral("IBPT");
    danfe.ChaveTributos = QStringLiteral("A1B2");
    // Only federal and state amounts are set, and a state amount without a municipal one selects
    // the label for products.
    EXPECT_EQ(danfe.RotuloTributosSeparados(), QStringLiteral("pelos produtos :"));
    QString t = texto();
    EXPECT_TRUE(t.contains(QStringLiteral("Você pagou aproximadamente :")));
    EXPECT_TRUE(t.contains(QStringLiteral("pelos produtos : R$ 70,89")))
        << t.toStdString(); // 85,19 - 1,80 - 12,50
    // The amount is the sum of the separate values, 5,00 + 7,50 = 12,50, followed by the source
    // and its key. There is no space before "Fonte" in the extracted text, so the expected string
    // has none either.
    EXPECT_TRUE(
        t.contains(QStringLiteral("Informação dos Tributos Totais (Lei Federal 12.741/2012 ) R$ 12,50Fonte : "
                                  "IBPT A1B2")));

    // The state amount stands for products and the municipal one for services: both, or neither,
    // give the combined label. The sentence names just the amounts that are not zero and is empty
    // when all are. Strings are compared to the letter, double spaces included.
    const struct {
        const char *fed, *est, *mun, *rotulo, *frase;
    } casos[] = {
        {"1", "2", "3", "pelos produtos/serviços :",
         "Tributos aproxidamente R$: 1,00 Federal,  2,00 Estadual e  3,00 municipal"},
        {"1", "0", "3", "pelos serviços :", "Tributos aproxidamente R$: 1,00 Federal e  3,00 municipal"},
        {"1", "2", "0", "pelos produtos :", "Tributos aproxidamente R$: 1,00 Federal e  2,00 Estadual"},
        {"0", "0", "0", "pelos produtos/serviços :", ""},
    };
    // All three amounts are set in every round, so no row inherits a value from the one before.
    for (const auto& c : casos) {
        danfe.vTribFed = dinheiro(c.fed);
        danfe.vTribEst = dinheiro(c.est);
        danfe.vTribMun = dinheiro(c.mun);
        EXPECT_EQ(danfe.RotuloTributosSeparados(), QString::fromUtf8(c.rotulo)) << c.fed << c.est << c.mun;
        EXPECT_EQ(danfe.FraseTributos(), QString::fromUtf8(c.frase)) << c.fed << c.est << c.mun;
    }
    // Without tax lines the source line still gives the document's total.
    danfe.ImprimeTributos = TpcnTributos::trbNenhum;
    t = texto();
    EXPECT_FALSE(t.contains(QStringLiteral("Você pagou")));
    // The last row of the table left the three amounts at zero, so 12,34 can only come from the
    // document.
    EXPECT_TRUE(
        t.contains(QStringLiteral("Informação dos Tributos Totais (Lei Federal 12.741/2012 ) R$ 12,34")));
}

TEST_F(NFCeA4, NomesDeArquivoEFalhas) {
    // Loading adds to the collection. With the copy from SetUp there are now two documents that
    // share one fixed name.
    nfe.NotasFiscais().LoadFromFile(dados("nfce-autorizada.xml"));
    danfe.SetNomeDocumento(QStringLiteral("cupom"));
    // A null document prints the whole collection. The second file gets "-2", and ArquivoPDF()
    // then lists both paths separated by CR LF.
    danfe.ImprimirDANFEPDF(nullptr);
    const QString dir = pasta.path() + QStringLiteral("/pdf/");
    EXPECT_EQ(danfe.ArquivoPDF(),
              dir + QStringLiteral("cupom.pdf\r\n") + dir + QStringLiteral("cupom-2.pdf"));
    // The index must be back at 0 after a run over several documents, or the next print would
    // start from a leftover position.
    EXPECT_EQ(danfe.IndexImpressaoIndividual, 0);

    TOrtaNFeDANFCeFortesA4 solto;
    try {
        // Even with a valid document in hand, an object without its component must raise the
        // error. FAIL() is reached only if it did not, and ends the test there.
        solto.ImprimirDANFEPDF(&n());
        FAIL() << "gravou sem componente";
    } catch (const ortaga::Erro& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Componente OrtaNFe não atribuído")); // no hidden soft hyphen
    }
    EXPECT_THROW(solto.ImprimirDANFE(nullptr), ortaga::Erro);
}

} // namespace
