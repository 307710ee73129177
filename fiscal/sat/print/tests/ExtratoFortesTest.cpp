// The CF-e receipt drawn on an 80 mm roll: what it says (pdftotext), its width (pdfinfo), that its QR code
// reads back (zbarimg), and that only a real key names a file.
#include "ExtratoTeste.h"
#include "OrtaSATExtratoFortes.h"
#include "SATClass.h"
#include "TestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace extratoteste;

namespace {

// Returns only what the program writes to its standard output; the exit code and the error output
// are dropped. A program that is missing or runs past 60 seconds gives an empty or partial text,
// so a check that something is absent needs a check beside it that something is present.
QString executar(const QString& programa, const QStringList& args) {
    QProcess p;
    p.start(programa, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Gives each test its own folder, freshly read documents and a receipt set to write PDF without a
// window. The written file is then judged by outside programs: pdftotext, pdfinfo, pdftoppm and
// zbarimg must be installed.
class ExtratoRolo : public ::testing::Test {
protected:
    void SetUp() override {
        // Drawing text with Qt needs an application object, so it comes before any receipt is laid
        // out.
        test::ensureApplication();
        // The texts expected below have a decimal comma, as in 66,73, whatever the locale of the
        // machine.
        forcarFormatosBrasileiros();
        cfe.SetXMLString(lerBytes(dados("cfe-sat-008.xml")));
        canc.SetXMLString(lerBytes(dados("canc-sat-008.xml")));
        extrato.MostraPreview = false;
        extrato.MostraStatus = false;
        extrato.Filtro = TOrtaSATExtratoFiltro::fiPDF;
        // The "pdf" folder does not exist yet, so writing the receipt has to create it.
        extrato.SetPathPDF(pasta.path() + QStringLiteral("/pdf/"));
    }
    // Reads the file written last. simplified() turns line breaks and the runs of blanks between
    // columns into one blank, which is why a label and its amount can be sought as "TOTAL R$
    // 66,73".
    QString texto() {
        return executar(QStringLiteral("pdftotext"),
                        {QStringLiteral("-layout"), extrato.ArquivoPDF(), QStringLiteral("-")})
            .simplified();
    }
    // Draws the PDF at 300 dots per inch and reads the codes from the picture. -singlefile keeps
    // page numbers out of the name, so the picture is exactly "rolo.png"; zbarimg gives one line
    // per code, its kind before the colon.
    QStringList codigos(const QString& pdf) {
        const QString png = pasta.path() + QStringLiteral("/rolo");
        executar(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-singlefile"),
                  QStringLiteral("-png"), pdf, png});
        return executar(QStringLiteral("zbarimg"), {QStringLiteral("-q"), png + QStringLiteral(".png")})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // Declared first and so destroyed last: the folder outlives the receipt that writes into it.
    QTemporaryDir pasta;
    TCFe cfe;
    TCFeCanc canc;
    TOrtaSATExtratoFortes extrato;
};

} // namespace

TEST_F(ExtratoRolo, SaleReceiptIsAnEightyMillimetreRollWithItsQrCode) {
    // In production the receipt shows the document's own number, 000123, and no test banner.
    cfe.ide.tpAmb = TOrtaTipoAmbiente::taProducao;
    extrato.ImprimirExtrato(&cfe);
    ASSERT_TRUE(QFileInfo::exists(extrato.ArquivoPDF()));
    EXPECT_TRUE(extrato.ArquivoPDF().endsWith(
        QStringLiteral("/pdf/CFe-3524_0507_3451_8200_0181_5900_0123_4560_0012_3654_3237.pdf")));
    const QString t = texto();
    EXPECT_TRUE(t.contains(QStringLiteral("EXTRATO N° 000123 do CUPOM FISCAL ELETRÔNICO - SAT")))
        << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("AGUA MINERAL")));
    EXPECT_TRUE(t.contains(QStringLiteral("TOTAL R$ 66,73")));
    EXPECT_TRUE(t.contains(QStringLiteral("Troco R$ 3,27")));
    EXPECT_FALSE(t.contains(QStringLiteral("T E S T E")));
    const QString info = executar(QStringLiteral("pdfinfo"), {extrato.ArquivoPDF()});
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(info);
    ASSERT_TRUE(m.hasMatch()) << info.toStdString();
    // PDF sizes are in points, 72 per inch: 80 mm is about 226.8, and the default 302 pixels at 96
    // per inch make 226.5, within the tolerance of 1. The height is not compared, as it follows
    // the length of the receipt.
    EXPECT_NEAR(m.captured(1).toDouble(), 80 / 25.4 * 72, 1);
    const QStringList lidos = codigos(extrato.ArquivoPDF());
    // Inside the code the total has a decimal point and the CPF digits only, unlike the printed
    // text.
    EXPECT_TRUE(lidos.contains(QStringLiteral(
        "QR-Code:35240507345182000181590001234560001236543237|20240510143000|66.73|52998224725|"
        "QRCODE+ASSINATURA/DE+TESTE==")))
        << lidos.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ExtratoRolo, TestEnvironmentSummaryAndCancellation) {
    extrato.ImprimirExtratoResumido(&cfe);
    QString t = texto();
    EXPECT_TRUE(t.contains(QStringLiteral("EXTRATO N° 000000")));
    // The banner is spaced out, and the blanks that pdftotext finds between its letters may vary,
    // so they are removed. remove() changes its string, hence the copy of t.
    EXPECT_TRUE(QString(t).remove(QLatin1Char(' ')).contains(QStringLiteral("=TESTE="))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("AGUA MINERAL"))) << "no items in the summary";
    EXPECT_TRUE(t.contains(QStringLiteral("TOTAL R$ 66,73")));

    cfe.ide.tpAmb = TOrtaTipoAmbiente::taProducao;
    extrato.ImprimirExtratoCancelamento(&cfe, &canc);
    EXPECT_TRUE(extrato.ArquivoPDF().contains(QStringLiteral("/CFeCan-3524_")));
    t = texto();
    // The drawn cancellation shows its own number without padding, 124, while the sale's has six
    // digits.
    EXPECT_TRUE(t.contains(QStringLiteral("EXTRATO N° 124 do CUPOM FISCAL ELETRÔNICO - SAT")))
        << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("CANCELAMENTO")));
    EXPECT_TRUE(t.contains(QStringLiteral("DADOS DO CUPOM FISCAL ELETRÔNICO DE CANCELAMENTO")));
}

TEST_F(ExtratoRolo, StreamAlwaysGetsPdfAndTheFilterStays) {
    // With a filter that names no file format the stream must still receive a PDF, and the
    // caller's setting must be unchanged afterwards.
    extrato.Filtro = TOrtaSATExtratoFiltro::fiNenhum;
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    extrato.ImprimirExtrato(&b, &cfe);
    EXPECT_TRUE(b.data().startsWith("%PDF"));
    EXPECT_EQ(extrato.Filtro, TOrtaSATExtratoFiltro::fiNenhum);
}

TEST_F(ExtratoRolo, OnlyARealKeyNamesAFile) {
    // Three keys that must not become a file name: a path leading out of the folder, 43 digits,
    // and 44 digits followed by a slash.
    for (const QString& id :
         {QStringLiteral("../../../tmp/x"), QStringLiteral("3524050734518200018159000123456000123654323"),
          QStringLiteral("35240507345182000181590001234560001236543237/")}) {
        cfe.infCFe.ID = id;
        EXPECT_THROW(extrato.ImprimirExtrato(&cfe), EOrtaSATErro) << id.toStdString();
    }
    // The refusal comes before anything is written. The list is empty as well when the folder was
    // never created.
    EXPECT_TRUE(QDir(pasta.path() + QStringLiteral("/pdf")).entryList(QDir::Files).isEmpty());
}

TEST_F(ExtratoRolo, HtmlFilterWritesTheReceiptAsAPageOfItsOwn) {
    cfe.ide.tpAmb = TOrtaTipoAmbiente::taProducao;
    extrato.Filtro = TOrtaSATExtratoFiltro::fiHTML;
    extrato.ImprimirExtrato(&cfe);
    // ArquivoPDF() names the file written last, here an HTML page: the same title with another
    // extension.
    EXPECT_TRUE(extrato.ArquivoPDF().endsWith(
        QStringLiteral("/pdf/CFe-3524_0507_3451_8200_0181_5900_0123_4560_0012_3654_3237.html")))
        << extrato.ArquivoPDF().toStdString();
    QFile f(extrato.ArquivoPDF());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(html.startsWith(QStringLiteral("<!DOCTYPE html>")));
    EXPECT_TRUE(html.contains(QStringLiteral("EXTRATO N° 000123 do CUPOM FISCAL ELETRÔNICO - SAT")));
    EXPECT_TRUE(html.contains(QStringLiteral("AGUA MINERAL")));
    EXPECT_TRUE(html.contains(QStringLiteral("66,73")));
    EXPECT_TRUE(html.contains(QStringLiteral("width:80.00mm"))) << "the roll's width";
    // The code is drawn as black boxes and not as an image, so a large count of them shows that it
    // is there.
    EXPECT_GT(html.count(QStringLiteral("background:#000000")), 200) << "the QR code's modules are drawn";
    EXPECT_FALSE(QFileInfo::exists(
        QString(extrato.ArquivoPDF()).replace(QStringLiteral(".html"), QStringLiteral(".pdf"))));

    // A name of the caller's keeps its folder and takes the filter's extension; the cancellation too.
    extrato.SetNomeDocumento(pasta.path() + QStringLiteral("/outra/cancelado.pdf"));
    extrato.ImprimirExtratoCancelamento(&cfe, &canc);
    EXPECT_EQ(extrato.ArquivoPDF(), pasta.path() + QStringLiteral("/outra/cancelado.html"));
    QFile c(extrato.ArquivoPDF());
    ASSERT_TRUE(c.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(c.readAll())
                    .contains(QStringLiteral("DADOS DO CUPOM FISCAL ELETRÔNICO DE CANCELAMENTO")));
}

TEST_F(ExtratoRolo, HtmlEscapesWhatTheDocumentSays) {
    // The trade name carries markup characters that have to show on the page as text: "<", ">" and
    // "&" are escaped, the quotes may stay.
    cfe.Emit.xFant = QStringLiteral("<script>alert('x')</script> & Cia");
    extrato.Filtro = TOrtaSATExtratoFiltro::fiHTML;
    extrato.ImprimirExtrato(&cfe);
    QFile f(extrato.ArquivoPDF());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(f.readAll());
    EXPECT_FALSE(html.contains(QStringLiteral("<script>")));
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;script&gt;alert('x')&lt;/script&gt; &amp; Cia")));
}
