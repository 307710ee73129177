// The report helpers shared by the fiscal prints.
#include "DFeReportFortes.h"
#include "DanfeTeste.h"
#include "ReportError.h"
#include "ReportPreview.h"
#include "TestSupport.h"
#include "TextoImpressao.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

using namespace danfeteste;
namespace report = ortaga::report;

namespace {

// A plain report configuration the tests can create and change locally; it adds nothing to
// TOrtaDFeReport.
struct Config : TOrtaDFeReport {};

// Base of the helper tests. Each test gets a fresh instance, so the controls, filters and printers
// it changes are its own locals.
class Auxiliares : public ::testing::Test {
protected:
    // The application object has to exist before a test body runs, because applicationDirPath()
    // and font measuring depend on it.
    void SetUp() override { ortaga::test::ensureApplication(); }
};

TEST_F(Auxiliares, FiltroPdfCompletaONomeCriaAPastaOuRecusa) {
    Config c;
    c.MostraStatus = false;
    report::PdfFilter filtro;
    // A known earlier name makes it visible below that a refused call leaves the filter untouched.
    filtro.fileName = QStringLiteral("anterior.pdf");
    // Three spaces must be refused just like an empty name, so the check has to look at the
    // trimmed text.
    for (const char* vazio : {"", "   "}) {
        try {
            TDFeReportFortes::AjustarFiltroPDF(filtro, c, QString::fromLatin1(vazio));
            FAIL() << "aceitou nome vazio";
        } catch (const report::ReportError& e) {
            EXPECT_EQ(e.mensagem(), QStringLiteral("Erro ao gerar PDF. Arquivo não informado"));
        }
    }
    EXPECT_EQ(filtro.fileName, QStringLiteral("anterior.pdf"));

    // A bare name is trimmed and placed in the program's folder: " nota.pdf " becomes that folder
    // plus "/nota.pdf". The same call copies MostraStatus into showProgress.
    TDFeReportFortes::AjustarFiltroPDF(filtro, c, QStringLiteral(" nota.pdf "));
    EXPECT_EQ(filtro.fileName, QCoreApplication::applicationDirPath() + QStringLiteral("/nota.pdf"));
    EXPECT_FALSE(filtro.showProgress);

    QTemporaryDir pasta;
    // None of a, b and c exists yet, so the helper has to create the whole chain and not just the
    // last level.
    const QString funda = pasta.path() + QStringLiteral("/a/b/c/");
    TDFeReportFortes::AjustarFiltroPDF(filtro, c, funda + QStringLiteral("nota.pdf"));
    EXPECT_TRUE(QDir(funda).exists());
    EXPECT_EQ(filtro.fileName, funda + QStringLiteral("nota.pdf"));

    // An ordinary file where a folder is needed makes creation fail whatever rights the user has,
    // which a read-only folder would not guarantee.
    QFile arquivo(pasta.path() + QStringLiteral("/arquivo"));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    try {
        TDFeReportFortes::AjustarFiltroPDF(filtro, c, arquivo.fileName() + QStringLiteral("/x/nota.pdf"));
        FAIL() << "criou pasta dentro de um arquivo";
    } catch (const report::ReportError& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Erro ao gerar PDF. Diretório: ") + arquivo.fileName() +
                                    QStringLiteral("/x/ não pode ser criado"));
    }
    // The name of the last successful call survives, so the filter may change only once the folder
    // is known to exist.
    EXPECT_EQ(filtro.fileName, funda + QStringLiteral("nota.pdf"));
}

TEST_F(Auxiliares, LogoDeArquivoDosBytesDoTextoOuNenhum) {
    // Unequal sides would reveal a swapped width and height.
    QImage img(20, 10, QImage::Format_RGB32);
    img.fill(Qt::red);
    QTemporaryDir pasta;
    const QString arquivo = pasta.path() + QStringLiteral("/logo.png");
    ASSERT_TRUE(img.save(arquivo));
    // The same picture as BMP bytes, for the case where the configuration holds the image itself
    // and not a path.
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "BMP");

    report::ImageControl controle;
    EXPECT_TRUE(TDFeReportFortes::CarregarLogo(controle, arquivo));
    EXPECT_EQ(controle.picture.size(), QSize(20, 10));
    // Latin-1 maps a byte to the character of the same value, so the helper can turn the text back
    // into image bytes.
    EXPECT_TRUE(TDFeReportFortes::CarregarLogo(controle, QString::fromLatin1(bytes)));
    EXPECT_EQ(controle.picture.size(), QSize(20, 10));
    // The control still holds the picture loaded above, so the first bad input proves that a
    // failed load clears it instead of leaving an old logo to print.
    for (const QString& ruim : {QString(), QStringLiteral("  "), QStringLiteral("não é uma imagem"),
                                pasta.path() + QStringLiteral("/inexistente.png")}) {
        EXPECT_FALSE(TDFeReportFortes::CarregarLogo(controle, ruim)) << ruim.toStdString();
        EXPECT_TRUE(controle.picture.isNull());
    }
}

TEST_F(Auxiliares, PosicaoDoLogoSoComAlgumValorEntaoTodos) {
    report::ImageControl img;
    img.top = 5;
    img.left = 6;
    img.height = 7;
    img.width = 8;
    TExpandeLogoMarcaConfig cfg;
    cfg.Dimensionar = true;
    cfg.Esticar = false;
    // No position or size is set in cfg, so the scaling flags are copied but the control keeps its
    // place.
    TDFeReportFortes::AjustarLogo(img, cfg);
    EXPECT_TRUE(img.scaled);
    EXPECT_FALSE(img.stretched);
    EXPECT_EQ(QRect(img.left, img.top, img.width, img.height), QRect(6, 5, 8, 7));
    // One non-zero value is enough for all four to be taken, zeros included: left 6, top 5, width
    // 8, height 7 become 0, 0, 100, 0.
    cfg.Largura = 100;
    TDFeReportFortes::AjustarLogo(img, cfg);
    EXPECT_EQ(QRect(img.left, img.top, img.width, img.height), QRect(0, 0, 100, 0));
}

TEST_F(Auxiliares, FonteDiminuiAteCaberOuAteOMinimo) {
    report::MemoControl memo;
    memo.font = QFont(QStringLiteral("Arial"));
    memo.font.setPointSize(12);
    memo.lines = {QStringLiteral("curto")};
    memo.clientWidth = 500;
    TDFeReportFortes::DiminuirFonteSeNecessario(memo, 6);
    EXPECT_EQ(memo.font.pointSize(), 12);

    memo.lines = {QStringLiteral("3526 1212 3456 7800 0195 5500 1000 0012 3410 0001 2340")};
    memo.clientWidth = 300;
    TDFeReportFortes::DiminuirFonteSeNecessario(memo, 4);
    // The size reached depends on the fonts installed, so the test checks a property instead of a
    // number: the text fits at this size and no longer fits one point larger.
    const int tamanho = memo.font.pointSize();
    EXPECT_LT(tamanho, 12);
    EXPECT_LE(report::textWidth(memo.lines.first(), memo.font), 300);
    QFont maior = memo.font;
    maior.setPointSize(tamanho + 1);
    EXPECT_GT(report::textWidth(memo.lines.first(), maior), 300);

    // The helper changes the memo's own font and only shrinks it, so 12 is restored before each
    // case.
    memo.font.setPointSize(12);
    memo.clientWidth = 5;
    TDFeReportFortes::DiminuirFonteSeNecessario(memo, 0); // the minimum is at least 1
    EXPECT_EQ(memo.font.pointSize(), 1);
    memo.font.setPointSize(12);
    // The width is still 5, so the text does not fit at 9 either: the minimum wins over fitting.
    TDFeReportFortes::DiminuirFonteSeNecessario(memo, 9);
    EXPECT_EQ(memo.font.pointSize(), 9);
}

TEST_F(Auxiliares, TextoEspacejadoAteALarguraDoDesenho) {
    QFont f(QStringLiteral("Courier New"));
    f.setPointSize(10);
    // The bar marks where the filling spaces go, pushing the two parts to opposite ends.
    const QString r = TDFeReportFortes::EspacejarTextoGrafico(QStringLiteral("TOTAL|R$ 10,00"), 300, f);
    EXPECT_TRUE(r.startsWith(QStringLiteral("TOTAL ")));
    EXPECT_TRUE(r.endsWith(QStringLiteral("R$ 10,00")));
    EXPECT_LT(report::textWidth(r, f), 300);
    // Padding to one more character reaches the width, which shows that the result is the longest
    // one staying below 300.
    EXPECT_GE(report::textWidth(PadSpace(QStringLiteral("TOTAL|R$ 10,00"), int(r.size()) + 1), f), 300);
}

TEST_F(Auxiliares, AjusteDoRelatorioEDaImpressora) {
    Config c;
    report::ReportForm form;
    report::SystemPrinter impressora;
    // A count other than 1 shows whether the helper touched the printer.
    impressora.setCopies(3);
    const QString atual = impressora.printerName();

    c.MostraStatus = false;
    c.MostraSetup = true;
    c.MostraPreview = true;
    c.SetNumCopias(0);
    c.Impressora = QStringLiteral("IMPRESSORA QUE NAO EXISTE");
    TDFeReportFortes::AjustarReport(form, c, impressora);
    EXPECT_FALSE(form.showProgress);
    EXPECT_FALSE(form.showPrintDialog); // never together with the preview
    EXPECT_EQ(impressora.copies(), 3);  // no copies asked: printer left alone

    c.MostraPreview = false;
    c.SetNumCopias(2);
    TDFeReportFortes::AjustarReport(form, c, impressora);
    EXPECT_TRUE(form.showPrintDialog);
    EXPECT_EQ(impressora.copies(), 2);
    EXPECT_EQ(impressora.printerName(), atual); // unknown name: the current printer stays
    EXPECT_FALSE(impressora.duplex());

    // Four different values, so that two swapped margins cannot go unnoticed.
    c.MargemSuperior = 1;
    c.MargemInferior = 2;
    c.MargemEsquerda = 3;
    c.MargemDireita = 4;
    TDFeReportFortes::AjustarMargem(form, c);
    EXPECT_EQ(QList<double>({form.marginTop, form.marginBottom, form.marginLeft, form.marginRight}),
              QList<double>({1, 2, 3, 4}));
}

} // namespace
