// The NFC-e DANFE drawn on an 80 mm roll: what the sale and cancellation receipts say (pdftotext), that
// the QR code reads back as the document's QR address (zbarimg), and failures that must not pass silently.
#include "DanfeTeste.h"
#include "DanfeTesteComum.h"
#include "OrtaDFeUtil.h"
#include "OrtaNFeDANFCeFortes.h"
#include "TestSupport.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace danfeteste;
using ortaga::Currency;

namespace {

// Prints the same authorised NFC-e on the roll layout. texto() writes the PDF and returns its
// text; codigos() reads the codes of the PDF written last.
class NFCeRolo : public ::testing::Test {
protected:
    void SetUp() override {
        ortaga::test::ensureApplication();
        ortaga::forcarFormatosBrasileiros();
        nfe.NotasFiscais().LoadFromFile(dados("nfce-autorizada.xml"));
        danfe.SetOrtaNFE(&nfe);
        danfe.MostraPreview = false;
        danfe.MostraStatus = false;
        danfe.SetPathPDF(pasta.path() + QStringLiteral("/pdf/"));
    }
    TNFe& n() { return nfe.NotasFiscais()[0].NFe(); }
    // The receipt's text as one line: a narrow roll breaks texts where the width ends.
    QString texto() {
        // ArquivoPDF() is set by the print, so this line must come first. The text is taken from a
        // new print each time, which lets a test change a setting and simply call texto() again.
        danfe.ImprimirDANFEPDF(&n());
        return executar(QStringLiteral("pdftotext"),
                        {QStringLiteral("-layout"), danfe.ArquivoPDF(), QStringLiteral("-")})
            .simplified();
    }
    // Prints nothing itself: texto() must have run before, or there is no file to render. At most
    // one entry is returned per symbol, and the empty part after the final newline is dropped.
    QStringList codigos() {
        const QString png = pasta.path() + QStringLiteral("/rolo");
        executar(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-singlefile"),
                  QStringLiteral("-png"), danfe.ArquivoPDF(), png});
        return executar(QStringLiteral("zbarimg"), {QStringLiteral("-q"), png + QStringLiteral(".png")})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QTemporaryDir pasta;
    TOrtaNFe nfe;
    TOrtaNFeDANFCeFortes danfe;
};

TEST_F(NFCeRolo, CupomDeVendaComQrCodeLegivelNaLarguraDaBobina) {
    const QString t = texto();
    // The default file name is the key, without the "NFe" that starts the ID, plus "-nfe.pdf".
    EXPECT_EQ(danfe.ArquivoPDF(),
              pasta.path() + QStringLiteral("/pdf/") + n().infNFe.ID.mid(3) + QStringLiteral("-nfe.pdf"));
    for (const QString& esperado :
         {QStringLiteral("DOCUMENTO AUXILIAR DA NOTA FISCAL DE CONSUMIDOR ELETRÔNICA"),
          QStringLiteral("Consulte pela Chave de Acesso em"),
          OrtaDFeUtil::FormatarChaveAcesso(n().infNFe.ID.mid(3)),
          QStringLiteral("CONSUMIDOR CPF: 123.456.789-09"), QStringLiteral("José da Silva"),
          QStringLiteral("Protocolo de Autorização: 135260000012345"),
          QStringLiteral("EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO"), QStringLiteral("QTD. TOTAL DE ITENS"),
          QStringLiteral("FORMA DE PAGAMENTO"), QStringLiteral("Troco R$")})
        EXPECT_TRUE(t.contains(esperado)) << esperado.toStdString() << "\n" << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("NFC-e CANCELADA")));
    // The roll is 80 mm wide (302 report pixels), one page as long as the receipt.
    const QString info = executar(QStringLiteral("pdfinfo"), {danfe.ArquivoPDF()});
    // pdfinfo reports width and height in points. The width is the first capture, and the
    // assertion below stops the test before a missing capture could be read as 0.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(info);
    ASSERT_TRUE(m.hasMatch()) << info.toStdString();
    // 80 mm / 25.4 * 72 is about 226.8 points; the tolerance of 2 points absorbs the rounding to
    // whole report pixels.
    EXPECT_NEAR(m.captured(1).toDouble(), 80 / 25.4 * 72, 2);
    // Exactly one code, holding the address stored in the document.
    EXPECT_EQ(codigos(), QStringList{QStringLiteral("QR-Code:") + n().infNFeSupl.qrCode});
}

TEST_F(NFCeRolo, QrCodeAoLadoLevaConsumidorEIdentificacao) {
    // Moving the code to the side narrows the room for the consumer and protocol texts. They must
    // still be printed whole, and the code must still be readable at the same resolution.
    danfe.ImprimeQRCodeLateral = true;
    const QString t = texto();
    EXPECT_TRUE(t.contains(QStringLiteral("CONSUMIDOR CPF: 123.456.789-09"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Protocolo de Autorização: 135260000012345")));
    EXPECT_EQ(codigos(), QStringList{QStringLiteral("QR-Code:") + n().infNFeSupl.qrCode});
}

TEST_F(NFCeRolo, TrocoDoDocumentoOuDaConfiguracao) {
    // The document's own change of 10,00 wins over the 3,00 of the setting.
    danfe.vTroco = *Currency::parse(QStringLiteral("3"));
    EXPECT_TRUE(texto().contains(QStringLiteral("Troco R$ 10,00")));
    // With zero change in the document, the setting is used instead.
    n().pag.vTroco = Currency();
    EXPECT_TRUE(texto().contains(QStringLiteral("Troco R$ 3,00")));
    // With both at zero the line is left out rather than printed as 0,00.
    danfe.vTroco = Currency();
    EXPECT_FALSE(texto().contains(QStringLiteral("Troco R$")));
}

TEST_F(NFCeRolo, NaoEnviadaCanceladaECupomDeCancelamento) {
    // A status of 0 is what brings up the notice that the document was not sent.
    n().procNFe.cStat = 0;
    EXPECT_TRUE(texto().contains(QStringLiteral("NFC-E NÃO ENVIADA PARA SEFAZ")));
    // The status is set again first, so the cancelled text is checked on a document that has an
    // answer.
    n().procNFe.cStat = 100;
    danfe.NFeCancelada = true;
    EXPECT_TRUE(texto().contains(QStringLiteral("NFC-e CANCELADA")));

    // The second argument asks for the cancellation receipt. Preparar() only builds it, so the
    // report can be inspected and then written to a path chosen here, independent of its own name.
    const ortaga::report::PreparedReport c = danfe.Preparar(n(), true);
    EXPECT_EQ(c.name, n().infNFe.ID.mid(3) + QStringLiteral("-cancelado-nfe.xml"));
    const QString pdf = pasta.path() + QStringLiteral("/cancelado.pdf");
    c.writePdf(pdf);
    // The text is used as extracted, with its line breaks, so each phrase looked for below has to
    // fit on one line of the roll.
    const QString t =
        executar(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(t.contains(QStringLiteral("DOCUMENTO CANCELADO"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("NFC-e CANCELADA")));
    EXPECT_TRUE(t.contains(QStringLiteral("Consulta via leitor de QR Code")));
}

TEST_F(NFCeRolo, FalhasLevantamErro) {
    TOrtaNFeDANFCeFortes solto;
    try {
        solto.ImprimirDANFE(nullptr);
        FAIL() << "imprimiu sem componente";
    } catch (const ortaga::Erro& e) {
        // The whole message is compared, as the caller may show it as it is.
        EXPECT_EQ(e.mensagem(), QStringLiteral("Componente OrtaNFe não atribuído"));
    }
    // No QR data and no way to build it: nothing written, and the caller knows.
    n().infNFeSupl.qrCode.clear();
    // The component is the other source for the QR address, so it is detached as well. The
    // document stays valid because n() reads it from nfe, not from danfe.
    danfe.SetOrtaNFE(nullptr);
    EXPECT_THROW(danfe.ImprimirDANFEPDF(&n()), ortaga::Erro);
    // Nothing was printed earlier in this test, so a path here could only come from the failed
    // print. An empty one keeps callers from opening a file that was never written.
    EXPECT_TRUE(danfe.ArquivoPDF().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(pasta.path() + QStringLiteral("/pdf/") + n().infNFe.ID.mid(3) +
                                   QStringLiteral("-nfe.pdf")));
}

TEST_F(NFCeRolo, VariasNotasComOMesmoNomeNaoSeSobrescrevem) {
    // A second load appends a second copy, giving two documents for the single name set below.
    nfe.NotasFiscais().LoadFromFile(dados("nfce-autorizada.xml"));
    danfe.SetNomeDocumento(QStringLiteral("cupom"));
    danfe.ImprimirDANFEPDF(nullptr);
    const QString dir = pasta.path() + QStringLiteral("/pdf/");
    // Both paths come back in print order, joined by CR LF. The first keeps the plain name and the
    // second gets "-2".
    EXPECT_EQ(danfe.ArquivoPDF(),
              dir + QStringLiteral("cupom.pdf\r\n") + dir + QStringLiteral("cupom-2.pdf"));
    // The list alone would not prove a second write, so the file itself is looked for.
    EXPECT_TRUE(QFileInfo::exists(dir + QStringLiteral("cupom-2.pdf")));
    // Back to 0 after the run, ready for the next print.
    EXPECT_EQ(danfe.IndexImpressaoIndividual, 0);
}

} // namespace
