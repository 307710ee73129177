// The A4 NF-e DANFE: what the PDF says (pdftotext, pdfinfo), that its bar code reads back (zbarimg), the
// page rules of long documents, the files of several documents, and failures that must not pass silently.
#include "AmostraNFe.h"
#include "DANFeRLRetrato.h"
#include "DanfeTeste.h"
#include "DanfeTesteComum.h"
#include "OrtaDFeUtil.h"
#include "OrtaNFeDANFeRL.h"
#include "ReportError.h"
#include "ReportPreview.h"
#include "TestSupport.h"

#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace danfeteste;
namespace report = ortaga::report;
using ortaga::Currency;

namespace {

// Output of a command-line tool; fails the test when it cannot run.
QString executarConferindo(const QString& programa, const QStringList& args) {
    QProcess p;
    p.start(programa, args);
    // A tool that is absent, crashes or runs for over a minute ends here. A non-zero exit code
    // does not, so callers must judge the output itself.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit) {
        // ADD_FAILURE lets the function go on to return a value; the ASSERT macros work only in
        // functions returning void.
        ADD_FAILURE() << programa.toStdString() << " não terminou";
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Page 0 stands for the whole document; otherwise the same number is given as first and last page.
QString textoPdf(const QString& pdf, int pagina = 0) {
    QStringList args{QStringLiteral("-layout")};
    if (pagina > 0)
        args << QStringLiteral("-f") << QString::number(pagina) << QStringLiteral("-l")
             << QString::number(pagina);
    // The final dash makes pdftotext write to standard output. With -layout, texts printed side by
    // side stay on one line, which the tests rely on when they look for a whole phrase.
    return executarConferindo(QStringLiteral("pdftotext"), args << pdf << QStringLiteral("-"));
}

QString infoPdf(const QString& pdf, const QString& campo) {
    const QString saida = executarConferindo(QStringLiteral("pdfinfo"), {pdf});
    // The multiline option lets ^ and $ match at each line of the listing. The field name goes
    // into the pattern unescaped, so it must not hold special characters; a field that is not
    // found gives an empty string.
    const QRegularExpression re(QStringLiteral("^%1:\\s*(.*)$").arg(campo),
                                QRegularExpression::MultilineOption);
    return re.match(saida).captured(1).trimmed();
}

int paginasPdf(const QString& pdf) {
    // A missing or unreadable page count becomes 0, which fails the comparisons made with it.
    return infoPdf(pdf, QStringLiteral("Pages")).toInt();
}

// The bar codes of a page, rendered at 300 dpi.
QStringList codigosDeBarras(const QString& pdf, const QString& pasta, int pagina = 1) {
    // With -singlefile the image is named exactly pagina.png, without a page number, so each call
    // overwrites the image of the one before.
    const QString base = pasta + QStringLiteral("/pagina");
    executarConferindo(QStringLiteral("pdftoppm"),
                       {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-f"),
                        QString::number(pagina), QStringLiteral("-l"), QString::number(pagina),
                        QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf, base});
    // zbarimg prints one line per symbol, its type before the content, as in CODE-128: followed by
    // the key. A page without a readable code gives an empty list.
    return executarConferindo(QStringLiteral("zbarimg"),
                              {QStringLiteral("-q"), base + QStringLiteral(".png")})
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Spaces and line breaks do not matter in texts taken back from a PDF.
QString semEspacos(QString t) {
    return t.remove(QRegularExpression(QStringLiteral("\\s")));
}

// A sample NF-e with its key, authorised unless told otherwise.
void preencher(TNFe& n, int itens, int numero = 1234) {
    amostra::amostraCompleta(n, 55, itens);
    // The sample has to be filled in first, because the key below is computed from its date, CNPJ,
    // series and code.
    n.Ide.nNF = numero;
    // The key is fixed here. A test that later changes one of these fields keeps the old key, and
    // with it the old file name and bar code.
    n.infNFe.ID =
        QStringLiteral("NFe") +
        OrtaDFeUtil::GerarChaveAcesso(35, n.Ide.dEmi, n.Emit.CNPJCPF, n.Ide.serie, numero, 1, n.Ide.cNF, 55);
    // A complete protocol, so that by default a document counts as authorised; tests overwrite
    // these fields to reach the other situations.
    n.procNFe.cStat = 100;
    n.procNFe.xMotivo = QStringLiteral("Autorizado o uso da NF-e");
    n.procNFe.nProt = QStringLiteral("135260000012345");
    n.procNFe.dhRecbto = QDateTime(QDate(2026, 12, 1), QTime(10, 16, 2));
}

// Ties a DANFE component to its own document collection and temporary folder. Tests add documents
// with nova, adjust settings on danfe, then either write a PDF and read it back with the tools or
// inspect the prepared data without drawing. Settings stay on danfe between calls within a test,
// but not between tests.
class DanfeA4 : public ::testing::Test {
protected:
    void SetUp() override {
        ortaga::test::ensureApplication();
        // The expected texts, such as 12,50 and 01/12/2026, must not depend on the regional
        // settings of the machine.
        ortaga::forcarFormatosBrasileiros();
        ASSERT_TRUE(pasta.isValid());
        // A missing tool stops the test here and names the packages, instead of surfacing later as
        // texts that do not match.
        for (const char* ferramenta : {"pdftotext", "pdfinfo", "pdftoppm", "zbarimg"})
            ASSERT_FALSE(QStandardPaths::findExecutable(QString::fromLatin1(ferramenta)).isEmpty())
                << ferramenta << " não instalado (poppler-utils, zbar-tools)";
        danfe.SetOrtaNFE(&nfe);
        // Without this, printing would go to the preview instead of the printer.
        danfe.MostraPreview = false;
        danfe.MostraStatus = false;
        // This folder does not exist yet; writing the first PDF has to create it.
        danfe.SetPathPDF(pasta.path() + QStringLiteral("/pdf/"));
    }
    // Tests keep the returned reference while adding further documents, so the collection must not
    // move its elements when it grows.
    TNFe& nova(int itens, int numero = 1234) {
        TNFe& n = nfe.NotasFiscais().Add().NFe();
        preencher(n, itens, numero);
        return n;
    }
    // Drops the three letters "NFe" that come before the key in the ID.
    QString chave(const TNFe& n) const { return n.infNFe.ID.mid(3); }
    // Writes the PDF of one document and returns its path.
    QString pdf(const TNFe& n) {
        danfe.ImprimirDANFEPDF(&n);
        return danfe.ArquivoPDF();
    }
    // Prepares the data of the portrait form without drawing it. InicializarDados has to run
    // before Dados, and the result is returned by value because the form ends with this function.
    // It uses the settings danfe has at that moment, so call it again after changing one.
    TDadosDANFeRetrato dados(const TNFe& n) {
        TfrlDANFeRLRetrato form(danfe, n);
        form.InicializarDados();
        return form.Dados();
    }

    // Members are destroyed in reverse order: danfe goes before the nfe it points to, and the
    // folder with the files goes last.
    QTemporaryDir pasta;
    TOrtaNFe nfe;
    TOrtaNFeDANFeRL danfe;
};

TEST_F(DanfeA4, NotaAutorizadaTemChaveEmGruposCodigoDeBarrasLegivelETituloDoDocumento) {
    TNFe& n = nova(2);
    const QString arquivo = pdf(n);
    // Without a chosen name, the file is called after the key.
    EXPECT_EQ(arquivo, pasta.path() + QStringLiteral("/pdf/") + chave(n) + QStringLiteral("-nfe.pdf"));
    ASSERT_TRUE(QFileInfo::exists(arquivo));

    const QString texto = textoPdf(arquivo);
    EXPECT_TRUE(texto.contains(OrtaDFeUtil::FormatarChaveAcesso(chave(n)))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("135260000012345 01/12/2026 10:16:02")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Consulta de autenticidade no portal nacional da NF-e")));
    EXPECT_FALSE(texto.contains(QStringLiteral("NÃO ENVIADA")));
    EXPECT_FALSE(texto.contains(QStringLiteral("CANCELADA")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Nº 000.001.234")));
    // The sample belongs to the test environment, so the warning is printed even though the
    // document is authorised.
    EXPECT_TRUE(texto.contains(QStringLiteral("AMBIENTE DE HOMOLOGAÇÃO - NF-E SEM VALOR FISCAL")));

    // The title and keywords are metadata of the PDF, not page text, so they are read with
    // pdfinfo.
    EXPECT_EQ(infoPdf(arquivo, QStringLiteral("Title")),
              QStringLiteral("DANFE - Nota fiscal nº 000.001.234"));
    EXPECT_EQ(
        infoPdf(arquivo, QStringLiteral("Keywords")),
        QStringLiteral("Número:000.001.234; Data de emissão: 01/12/2026; Destinatário: Padaria Cliente Ltda; "
                       "CNPJ: 11.444.777/0001-61; Valor total: 12,50"));
    // Comparing the whole list also rules out a second code on the page.
    EXPECT_EQ(codigosDeBarras(arquivo, pasta.path()), QStringList{QStringLiteral("CODE-128:") + chave(n)});
}

TEST_F(DanfeA4, SituacaoDoProtocoloDecideAvisosECampoDoProtocolo) {
    // The first two fields are the input and the others are what the prepared data must contain:
    // text in the key box, band over the items, whether the protocol is shown, and the large
    // warning.
    struct Caso {
        int cStat;
        bool cancelada;
        const char* status;
        const char* faixa;
        bool protocolo;
        const char* aviso;
    };
    // Statuses 100 and 150 count as authorised, 101 and 135 as cancelled, 110 and 302 as denied.
    // Status 0 means not sent, which replaces the test environment warning with a stronger one.
    // Status 539 falls in none of these groups, so the document's own reason is shown, without
    // band or protocol. In the last row the component's cancelled flag overrides an authorised
    // status.
    const Caso casos[] = {
        {100, false, "", "", true, "AMBIENTE DE HOMOLOGAÇÃO - NF-E SEM VALOR FISCAL"},
        {150, false, "", "", true, "AMBIENTE DE HOMOLOGAÇÃO - NF-E SEM VALOR FISCAL"},
        {0, false, "NF-E NÃO ENVIADA PARA SEFAZ", "", false,
         "NF-e NÃO PROTOCOLADA NA SEFAZ - SEM VALOR FISCAL"},
        {101, false, "NF-e CANCELADA", "NF-e CANCELADA", true,
         "AMBIENTE DE HOMOLOGAÇÃO - NF-E SEM VALOR FISCAL"},
        {135, false, "NF-e CANCELADA", "NF-e CANCELADA", true,
         "AMBIENTE DE HOMOLOGAÇÃO - NF-E SEM VALOR FISCAL"},
        {110, false, "NF-e DENEGADA", "NF-e DENEGADA", true,
         "AMBIENTE DE HOMOLOGAÇÃO - NF-E SEM VALOR FISCAL"},
        {302, false, "NF-e DENEGADA", "NF-e DENEGADA", true,
         "AMBIENTE DE HOMOLOGAÇÃO - NF-E SEM VALOR FISCAL"},
        {539, false, "Duplicidade de NF-e", "", false, "AMBIENTE DE HOMOLOGAÇÃO - NF-E SEM VALOR FISCAL"},
        {100, true, "NF-e CANCELADA", "NF-e CANCELADA", true,
         "AMBIENTE DE HOMOLOGAÇÃO - NF-E SEM VALOR FISCAL"},
    };
    TNFe& n = nova(1);
    for (const Caso& c : casos) {
        n.procNFe.cStat = c.cStat;
        // Only the rejected case gets a reason, because its text is what the key box must show;
        // the others must produce their text from the status alone.
        n.procNFe.xMotivo = c.cStat == 539 ? QStringLiteral("Duplicidade de NF-e") : QString();
        // The flag lives on the component, so it is set in every round and cannot leak into the
        // next.
        danfe.NFeCancelada = c.cancelada;
        const TDadosDANFeRetrato d = dados(n);
        SCOPED_TRACE(c.cStat);
        EXPECT_EQ(d.TextoStatus, QString::fromUtf8(c.status));
        EXPECT_EQ(d.FaixaCancelada, QString::fromUtf8(c.faixa));
        EXPECT_EQ(d.ExibeProtocolo, c.protocolo);
        EXPECT_EQ(d.AvisoGrande, QString::fromUtf8(c.aviso));
        // The lines about the portal depend only on a status having been received, so even a
        // rejected document has them.
        EXPECT_EQ(d.ExibeLinhasPortal, c.cStat > 0);
    }
}

TEST_F(DanfeA4, NotaNaoEnviadaENotaCanceladaDizemIssoNoPdf) {
    TNFe& n = nova(1);
    // No status and no protocol number: the document was never sent.
    n.procNFe.cStat = 0;
    n.procNFe.nProt.clear();
    QString texto = textoPdf(pdf(n));
    EXPECT_TRUE(texto.contains(QStringLiteral("NF-E NÃO ENVIADA PARA SEFAZ"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("NF-e NÃO PROTOCOLADA NA SEFAZ - SEM VALOR FISCAL")));
    EXPECT_FALSE(texto.contains(QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO")));

    // Same document and same key, so this PDF replaces the one written above.
    n.procNFe.cStat = 101;
    n.procNFe.nProt = QStringLiteral("135260000099999");
    texto = textoPdf(pdf(n));
    // In the key box and in the band over the items.
    EXPECT_EQ(texto.count(QStringLiteral("NF-e CANCELADA")), 2) << texto.toStdString();
    // The band over the items must not cover the bar code: a cancelled document can still be
    // looked up by its key.
    EXPECT_EQ(codigosDeBarras(danfe.ArquivoPDF(), pasta.path()),
              QStringList{QStringLiteral("CODE-128:") + chave(n)});
}

TEST_F(DanfeA4, DuplicatasAlemDeSessentaEPagamentosAlemDeDezesseisNaoSomemEmSilencio) {
    TNFe& n = nova(1);
    // One more than the frame can list. The last has a value of its own, so the total of 7,25
    // proves which one was left out.
    for (int i = 1; i <= 61; ++i) {
        TDupCollectionItem& d = n.Cobr.Dup.Add();
        d.nDup = QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
        d.dVenc = QDate(2027, 1, 1).addMonths(i - 1);
        d.vDup = i == 61 ? dinheiro("7.25") : dinheiro("1");
    }
    // The payment frame has to be switched on for the payments to be laid out.
    danfe.ExibeCampoDePagamento = ortaga::fiscal::danfe::TpcnInformacoesDePagamento::eipQuadro;
    // Adds four payments to the one already in the sample, which gives the 5 expected below.
    for (int i = 1; i < 5; ++i)
        n.pag.Add().vPag = dinheiro("1");

    TDadosDANFeRetrato d = dados(n);
    EXPECT_EQ(d.Duplicatas, 60);
    EXPECT_EQ(d.DuplicatasOmitidas, 1);
    // Sixty entries in 15 rows are four per row. The first two rows account for 27 and each of the
    // other 13 adds 14, so the height is 209.
    EXPECT_EQ(d.AlturaQuadroDuplicatas, 27 + 13 * 14); // 15 rows
    EXPECT_EQ(d.Pagamentos, 5);
    EXPECT_EQ(d.AlturaQuadroPagamentos, 40);

    const QString texto = textoPdf(pdf(n));
    // 060 is the last entry listed; 061 appears only in the summary line.
    EXPECT_TRUE(texto.contains(QStringLiteral("060"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("+ 1 duplicata não listada neste quadro (total R$ 7,25)")));

    // Twelve more make 17, one above the limit of 16. The one left out is the last, worth 2,00.
    for (int i = 5; i < 17; ++i)
        n.pag.Add().vPag = dinheiro("2");
    d = dados(n);
    EXPECT_EQ(d.Pagamentos, 16);
    EXPECT_EQ(d.PagamentosOmitidos, 1);
    EXPECT_TRUE(
        textoPdf(pdf(n)).contains(QStringLiteral("+ 1 pagamento não listado neste quadro (total R$ 2,00)")));
}

TEST_F(DanfeA4, InformacaoComplementarLongaContinuaNaPaginaDois) {
    TNFe& n = nova(2);
    // Numbered pieces and an end marker show on which page the text starts and finishes. The whole
    // is close to 5900 characters, far more than the box on page 1 holds.
    QString longo;
    for (int i = 1; i <= 120; ++i)
        longo += QStringLiteral("observacao%1 da entrega combinada com o cliente; ").arg(i);
    n.InfAdic.infCpl = longo + QStringLiteral("FIMDOTEXTO");

    const QString arquivo = pdf(n);
    // The checks below read page 2, so there is no point in going on without it.
    ASSERT_EQ(paginasPdf(arquivo), 2);
    const QString p1 = textoPdf(arquivo, 1), p2 = textoPdf(arquivo, 2);
    EXPECT_FALSE(p1.contains(QStringLiteral("CONTINUAÇÃO DAS INFORMAÇÕES COMPLEMENTARES")));
    EXPECT_TRUE(p2.contains(QStringLiteral("CONTINUAÇÃO DAS INFORMAÇÕES COMPLEMENTARES")))
        << p2.toStdString();
    EXPECT_TRUE(p2.contains(QStringLiteral("FIMDOTEXTO"))) << p2.toStdString();
    // The space after the number keeps observacao10 and later ones from matching.
    EXPECT_TRUE(p1.contains(QStringLiteral("observacao1 ")));
    // Page 2 repeats the emitter band with its counter, without the stub and the footers.
    EXPECT_TRUE(p1.contains(QStringLiteral("fl. 1/2")));
    EXPECT_TRUE(p2.contains(QStringLiteral("fl. 2/2")));
    EXPECT_FALSE(p2.contains(QStringLiteral("RECEBEMOS DE")));
    EXPECT_FALSE(p2.contains(QStringLiteral("DADOS ADICIONAIS")));

    // The cut is at a word boundary and nothing is lost.
    const TDadosDANFeRetrato d = dados(n);
    EXPECT_FALSE(d.Continuacao.isEmpty());
    // White space is ignored because the cut may drop the space between the two parts; any other
    // lost or repeated character fails.
    EXPECT_EQ(semEspacos(d.InformacoesComplementares + d.Continuacao),
              semEspacos(longo + QStringLiteral("FIMDOTEXTO")));
    // Looks for the last word of page 1, followed by a space, in the original text. A cut inside
    // "entrega" would leave "entreg ", which does not occur there.
    EXPECT_TRUE(d.InformacoesComplementares.endsWith(QLatin1Char(';')) ||
                d.InformacoesComplementares.endsWith(QStringLiteral("cliente")) ||
                longo.contains(d.InformacoesComplementares.section(QLatin1Char(' '), -1) + QLatin1Char(' ')));

    // A rest that fits page 1 goes there only when allowed.
    n.InfAdic.infCpl = longo.left(1500);
    // About 30 pieces still overflow the box, and by default the rest goes to a second page even
    // though page 1 has room for it.
    EXPECT_EQ(paginasPdf(pdf(n)), 2);
    danfe.ImprimeContinuacaoDadosAdicionaisPrimeiraPagina = true;
    const QString arquivo1 = pdf(n);
    EXPECT_EQ(paginasPdf(arquivo1), 1);
    // The heading is still printed, now on page 1: the setting moves the continuation and does not
    // merge it into the box.
    EXPECT_TRUE(textoPdf(arquivo1).contains(QStringLiteral("CONTINUAÇÃO DAS INFORMAÇÕES COMPLEMENTARES")));
}

TEST_F(DanfeA4, NotaDe990ItensImprimeCadaItemUmaVezComCabecalhoDeContinuacao) {
    TNFe& n = nova(990);
    const QString arquivo = pdf(n);
    const int paginas = paginasPdf(arquivo);
    ASSERT_GT(paginas, 10);
    // The whole text is extracted once; running the tool for each of the 990 items would be very
    // slow.
    const QString todo = textoPdf(arquivo);
    for (int i = 1; i <= 990; ++i) {
        const QString codigo = QStringLiteral("P%1").arg(i, 4, 10, QLatin1Char('0'));
        // Exactly one match means that a page break neither lost nor repeated the item. The word
        // boundaries accept only the complete code, and the assertion stops at the first error
        // instead of reporting hundreds.
        ASSERT_EQ(todo.count(QRegularExpression(QStringLiteral("\\b%1\\b").arg(codigo))), 1)
            << codigo.toStdString();
    }
    const QString p2 = textoPdf(arquivo, 2);
    EXPECT_TRUE(p2.contains(QStringLiteral("CONTINUAÇÃO DOS DADOS DO PRODUTO / SERVIÇOS")));
    EXPECT_TRUE(p2.contains(QStringLiteral("fl. 2/%1").arg(paginas)));
    EXPECT_TRUE(textoPdf(arquivo, paginas).contains(QStringLiteral("fl. %1/%1").arg(paginas)));
    // The header repeated on later pages carries a readable bar code too.
    EXPECT_EQ(codigosDeBarras(arquivo, pasta.path(), 2), QStringList{QStringLiteral("CODE-128:") + chave(n)});
}

TEST_F(DanfeA4, TresDocumentosDaoTresArquivosMesmoComNomeEscolhido) {
    TNFe& a = nova(1, 1);
    TNFe& b = nova(1, 2);
    TNFe& c = nova(1, 3);
    danfe.IndexImpressaoIndividual = 0;
    // A null document means all those in the collection, each written to its own file.
    danfe.ImprimirDANFEPDF(nullptr);
    const QString dir = pasta.path() + QStringLiteral("/pdf/");
    // The paths come in document order, separated by a carriage return and line feed, with none
    // after the last.
    EXPECT_EQ(danfe.ArquivoPDF(), dir + chave(a) + QStringLiteral("-nfe.pdf\r\n") + dir + chave(b) +
                                      QStringLiteral("-nfe.pdf\r\n") + dir + chave(c) +
                                      QStringLiteral("-nfe.pdf"));
    // The index advances while the documents are written and must be back at 0, or the next run
    // would start in the wrong place.
    EXPECT_EQ(danfe.IndexImpressaoIndividual, 0);
    for (const QString& f : danfe.ArquivoPDF().split(QStringLiteral("\r\n")))
        EXPECT_TRUE(QFileInfo::exists(f)) << f.toStdString();

    // One chosen name for three documents: each keeps its own file.
    danfe.SetNomeDocumento(QStringLiteral("nota"));
    danfe.ImprimirDANFEPDF(nullptr);
    const QStringList arquivos = danfe.ArquivoPDF().split(QStringLiteral("\r\n"));
    // The first file keeps the chosen name and the next ones get -2 and -3, so that no document
    // overwrites another.
    ASSERT_EQ(arquivos, (QStringList{dir + QStringLiteral("nota.pdf"), dir + QStringLiteral("nota-2.pdf"),
                                     dir + QStringLiteral("nota-3.pdf")}));
    // Three existing files could still hold the same document three times; the titles 000.000.001
    // to 000.000.003 tie each file to its own.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(infoPdf(arquivos[i], QStringLiteral("Title")),
                  QStringLiteral("DANFE - Nota fiscal nº 000.000.00%1").arg(i + 1));
}

TEST_F(DanfeA4, PdfQueNaoPodeSerGravadoLevantaErroENaoDeixaArquivoAnterior) {
    TNFe& n = nova(1);
    // A first successful PDF leaves a path in ArquivoPDF. Without it, the check that the failure
    // empties the path would prove nothing.
    ASSERT_FALSE(pdf(n).isEmpty());
    // A folder that cannot be created: its parent is a file.
    QFile bloqueio(pasta.path() + QStringLiteral("/arquivo"));
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    danfe.SetPathPDF(bloqueio.fileName() + QStringLiteral("/sub/"));
    try {
        danfe.ImprimirDANFEPDF(&n);
        FAIL() << "gravou sem pasta";
    } catch (const ortaga::Erro& e) {
        EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("Erro ao gerar PDF. Diretório: ")))
            << e.mensagem().toStdString();
    }
    // A path kept here would lead the caller to send or open the PDF of the earlier run.
    EXPECT_TRUE(danfe.ArquivoPDF().isEmpty());

    // Several documents: the failure reaches the caller and the position is reset.
    nova(1, 2);
    danfe.IndexImpressaoIndividual = 0;
    EXPECT_THROW(danfe.ImprimirDANFEPDF(nullptr), ortaga::Erro);
    EXPECT_EQ(danfe.IndexImpressaoIndividual, 0);
    EXPECT_TRUE(danfe.ArquivoPDF().isEmpty());

    // A document without its key has no file name.
    danfe.SetPathPDF(pasta.path() + QStringLiteral("/pdf2/"));
    // The folder can be created again, so only the missing key can make this call fail.
    n.infNFe.ID.clear();
    EXPECT_THROW(danfe.ImprimirDANFEPDF(&n), ortaga::Erro);
}

TEST_F(DanfeA4, ColunaDeDescontoDecideLargurasETitulos) {
    TNFe& n = nova(1);
    // With the settings untouched the discount column is present, and the quantity title is
    // shortened to make room.
    const QString com = textoPdf(pdf(n));
    EXPECT_TRUE(com.contains(QStringLiteral("QUANT."))) << com.toStdString();
    danfe.ImprimeDescAcrescItem = ortaga::fiscal::danfe::TpcnImprimeDescAcrescItem::idaiNunca;
    // Checked in the prepared data as well, so a failure shows whether the decision or the drawing
    // went wrong.
    EXPECT_FALSE(dados(n).ColunaDesconto);
    const QString sem = textoPdf(pdf(n));
    // Without the column, the space it took goes to the others and their titles are written in
    // full.
    EXPECT_TRUE(sem.contains(QStringLiteral("QUANTIDADE"))) << sem.toStdString();
    EXPECT_TRUE(sem.contains(QStringLiteral("VALOR UNITÁRIO")));
}

TEST_F(DanfeA4, EnderecoDoDestinatarioSemNumeroZeroETextosHostisNaoQuebramOLayout) {
    TNFe& n = nova(1);
    // A number of "0" stands for no number, so the street must appear without ", 0".
    n.Dest.EnderDest.nro = QStringLiteral("0");
    n.Dest.EnderDest.fone = QStringLiteral("1933334444");
    // A description far longer than a line, with markup-like and control characters.
    n.Det[0].Prod.xProd = QStringLiteral("<b>&amp;\"Produto\"</b> ") + QString(3000, QLatin1Char('X'));
    // Reaching this point also shows that 3000 characters without a space, where no word break is
    // possible, do not stop the layout.
    const QString texto = textoPdf(pdf(n));
    EXPECT_TRUE(texto.contains(QStringLiteral("Avenida Brasil"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Avenida Brasil, 0")));
    EXPECT_TRUE(texto.contains(QStringLiteral("(19)3333-4444")));
    // The description must be printed as typed: tags are not interpreted and &amp; does not become
    // a plain ampersand.
    EXPECT_TRUE(texto.contains(QStringLiteral("<b>&amp;\"Produto\"</b>")));
}

TEST_F(DanfeA4, ImpressaoEncadeiaOsDocumentosNumerandoCadaUm) {
    nova(1, 1);
    nova(1, 2);
    // Printing is directed to a PDF file, so the test needs no real printer and the output can be
    // read back.
    report::SystemPrinter impressora;
    const QString saida = pasta.path() + QStringLiteral("/impresso.pdf");
    impressora.printer().setOutputFormat(QPrinter::PdfFormat);
    impressora.printer().setOutputFileName(saida);
    danfe.ImpressoraRelatorio = &impressora;
    danfe.SetNumCopias(1);
    danfe.ImprimirDANFE(nullptr);
    // Both documents go into one print job, yet each counts its own pages: the second sheet says
    // 1/1 and not 2/2.
    ASSERT_EQ(paginasPdf(saida), 2);
    EXPECT_TRUE(textoPdf(saida, 1).contains(QStringLiteral("fl. 1/1")));
    EXPECT_TRUE(textoPdf(saida, 2).contains(QStringLiteral("fl. 1/1")));
    EXPECT_TRUE(textoPdf(saida, 2).contains(QStringLiteral("Nº 000.000.002")));
}

// The printer the program installs, standing in for the system's: what it was asked to show or print.
class ImpressoraAnotada : public report::ReportPrinter {
public:
    // Turned off by the test to act as a program running without windows.
    bool janelas = true;
    QStringList previas; // title and page count of each preview
    // Counts pages, not print jobs.
    int impressos = 0;

    QString printerName() const override { return QStringLiteral("ANOTADA"); }
    void setPrinterName(const QString&) override {}
    bool supportsDuplex() const override { return false; }
    bool duplex() const override { return false; }
    void setDuplex(bool) override {}
    int copies() const override { return 1; }
    void setCopies(int) override {}
    bool print(const report::PreparedReport& r, const report::ReportForm&) override {
        impressos += r.pageCount();
        // Returning true reports the job as done, so the caller takes it as printed and not as
        // cancelled.
        return true;
    }
    bool canPreview() const override { return janelas; }
    void preview(const report::PreparedReport& r, const QString& titulo) override {
        previas << QStringLiteral("%1 %2").arg(titulo).arg(r.pageCount());
    }
};

// The DANFE opens no window of its own: the preview and the printing go to the program's printer; without
// windows the preview is refused, and without an installed printer printing is refused, never lost.
TEST_F(DanfeA4, PreviaEImpressaoPelaImpressoraDoPrograma) {
    nova(1, 1);
    nova(1, 2);
    ImpressoraAnotada anotada;
    report::ReportPrinter::setShared(&anotada);
    // Removes the printer however the test ends, including by an exception. The guard is declared
    // after anotada, so it runs first and the shared pointer never refers to a destroyed object.
    const auto semImpressora = qScopeGuard([] { report::ReportPrinter::setShared(nullptr); });
    danfe.MostraPreview = true;
    danfe.ImprimirDANFE(nullptr);
    // One preview with two pages: the documents are joined in a single report, and previewing
    // prints nothing.
    EXPECT_EQ(anotada.previas, QStringList{QStringLiteral("DANFe 2")});
    EXPECT_EQ(anotada.impressos, 0);

    anotada.janelas = false;
    try {
        danfe.ImprimirDANFE(nullptr);
        ADD_FAILURE() << "preview without windows";
    } catch (const report::ReportError& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Visualização do DANFE indisponível sem janelas."));
    }
    danfe.MostraPreview = false;
    danfe.ImprimirDANFE(nullptr);
    // One page for each document. The list of previews stays at one, so neither the refused
    // preview nor the printing added another.
    EXPECT_EQ(anotada.impressos, 2);
    EXPECT_EQ(anotada.previas.size(), 1);

    // With no printer installed, the default one answers. Preview is off by now, so the refusal
    // comes from printing itself.
    report::ReportPrinter::setShared(nullptr);
    try {
        danfe.ImprimirDANFE(nullptr);
        ADD_FAILURE() << "printed without a printer";
    } catch (const report::ReportError& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Impressão de relatórios indisponível sem janelas."));
    }
    // shared() still returns an object after the reset, so callers can ask it what it supports
    // without a null check.
    EXPECT_FALSE(report::ReportPrinter::shared().canPreview());
}

TEST_F(DanfeA4, RetratoNaoTemColunaGtinEOutrosLayoutsSaoRecusados) {
    // In portrait the request is dropped without an error.
    danfe.SetExibeEAN(true);
    EXPECT_FALSE(danfe.ExibeEAN());
    danfe.SetTipoDANFE(TOrtaTipoImpressao::tiPaisagem);
    danfe.SetExibeEAN(true);
    EXPECT_TRUE(danfe.ExibeEAN());
    // Going back to portrait switches off the column that landscape had accepted, so the order of
    // the two settings does not matter.
    danfe.SetTipoDANFE(TOrtaTipoImpressao::tiRetrato);
    EXPECT_FALSE(danfe.ExibeEAN());
    danfe.SetTipoDANFE(TOrtaTipoImpressao::tiSimplificado);
    // A layout this class does not draw must end in an error, not in a portrait page.
    EXPECT_THROW(danfe.ImprimirDANFEPDF(&nova(1)), ortaga::Erro);
}

TEST(DanfeA4Formatos, CepETelefone) {
    // An integer loses its leading zeros, so they are put back: 1001000 becomes 01001-000. Values
    // of up to five digits are taken as the first part alone: 123 becomes 00123-000 and not
    // 00000-123. Zero means no CEP and gives an empty text.
    const std::pair<int, const char*> ceps[] = {{13010000, "13010-000"}, {1001000, "01001-000"},
                                                {101000, "00101-000"},   {12345, "12345-000"},
                                                {123, "00123-000"},      {0, ""}};
    for (const auto& [cep, esperado] : ceps)
        EXPECT_EQ(FormatarCEPDanfe(cep), QString::fromLatin1(esperado)) << cep;
    // The number of digits decides the format: up to 9 have no area code, 10 and 11 have one, 12
    // and 13 have the country code too. Seven digits get a leading zero, and a number made only of
    // zeros counts as missing. The 0800 number has 11 digits but stays as typed; by length alone
    // it would become (08)00123-4567.
    const std::pair<const char*, const char*> fones[] = {{"33334444", "3333-4444"},
                                                         {"3334444", "0333-4444"},
                                                         {"933334444", "93333-4444"},
                                                         {"(11) 3333-4444", "(11)3333-4444"},
                                                         {"11933334444", "(11)93333-4444"},
                                                         {"551133334444", "+55(11)3333-4444"},
                                                         {"5511933334444", "+55(11)93333-4444"},
                                                         {"", ""},
                                                         {"0000", ""},
                                                         {"0800 123 4567", "0800 123 4567"}};
    for (const auto& [fone, esperado] : fones)
        EXPECT_EQ(FormatarFoneDanfe(QString::fromLatin1(fone)), QString::fromLatin1(esperado)) << fone;
}

TEST(DanfeA4Ferramenta, DanfePdfDeUmXml) {
    QTemporaryDir pasta;
    // The folder "sub" does not exist, so the tool has to create it before writing.
    const QString saida = pasta.filePath(QStringLiteral("sub/danfe.pdf"));
    QProcess p;
    // Runs the built command-line program, so reading its arguments, loading the XML and its exit
    // code are tested along with the PDF.
    p.start(QStringLiteral(ORTAGA_NFE_TOOL),
            {QStringLiteral("danfe"), QStringLiteral("--pdf"),
             QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/../../nfe/tests/data/nfeProc-autorizada.xml"), saida});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_EQ(infoPdf(saida, QStringLiteral("Title")), QStringLiteral("DANFE - Nota fiscal nº 000.001.234"));

    // An NFC-e has no A4 NF-e DANFE; a missing output is wrong use.
    const QList<QStringList> errados = {
        {QStringLiteral("danfe"), QStringLiteral("--pdf"), dados("nfce-autorizada.xml"),
         pasta.filePath("x.pdf")},
        {QStringLiteral("danfe"), QStringLiteral("--pdf"), dados("nfce-autorizada.xml")}};
    // Both are refused with exit code 2, not with a general failure. The same process object can
    // be started again because the previous run has finished.
    for (const QStringList& args : errados) {
        p.start(QStringLiteral(ORTAGA_NFE_TOOL), args);
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 2) << args.join(' ').toStdString();
    }
    // The refusal comes before anything is written, so no empty or partial file is left at the
    // output path.
    EXPECT_FALSE(QFileInfo::exists(pasta.filePath("x.pdf")));
}

} // namespace
