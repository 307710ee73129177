/*
 * Renders a road manifest loaded from a JSON fixture to PDF and checks the finished file from
 * outside, with pdftotext for the words and pdftoppm plus zbarimg for the printed codes. The
 * fixture class gives its tests a fresh manifest, printer object and temporary folder, and the
 * tests change those before rendering. Other tests call the layout helpers directly, write to a
 * path or a stream, run the command-line tool as a separate process, or put a shell script in
 * place of the print command. The external programs must be on the search path, since they are
 * started by bare name.
 */
#include "MDFeJson.h"
#include "OrtaDFeUtil.h"
#include "OrtaMDFeDAMDFeRL.h"
#include "OrtaMDFeXmlWriter.h"
#include "OrtaUtil.h"
#include "TestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ortaga::fiscal;
using namespace ortaga::fiscal::mdfe;

namespace {

// Fonts need the application object (offscreen under ctest).
class Aplicacao : public testing::Environment {
    void SetUp() override { ortaga::test::ensureApplication(); }
};
// The initializer runs before main, so the environment is registered by the time the tests start.
// GoogleTest takes ownership of the object, which is why nothing here deletes it, and its SetUp
// serves the whole test binary.
const testing::Environment* const kAplicacao = testing::AddGlobalTestEnvironment(new Aplicacao);

QByteArray ler(const QString& caminho) {
    QFile f(caminho);
    // An unreadable file gives the same empty array as an empty one, so a caller that looks for
    // "%PDF" at the start fails its check instead of crashing.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The road manifest of the MDF-e fixtures, with its key computed and its QR code text.
void carregarRodo(TMDFe& m) {
    TMDFeXmlWriter w(m);
    ferramenta::LerMDFeJson(ler(QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/../../tests/data/mdfe-rodo.json")), m,
                            w);
    // Has to run before the QR text is put together, because that text takes the key digits from
    // infMDFe.Id.
    w.GerarXml();
    // The tpAmb=2 at the end is fixed text, so a test that later changes m.Ide.tpAmb leaves the QR
    // text as it is.
    m.infMDFeSupl.qrCodMDFe = QStringLiteral("https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode?chMDFe=") +
                              OrtaUtil::OnlyNumber(m.infMDFe.Id) + QStringLiteral("&tpAmb=2");
}

// GoogleTest builds a new object of this class for each test, so changes to m or damdfe in one
// test do not reach the next.
class DamdfeTeste : public testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on without
        // a folder to write to.
        ASSERT_TRUE(pasta.isValid());
        carregarRodo(m);
        damdfe.Sistema = QStringLiteral("Ortaga");
        damdfe.Usuario = QStringLiteral("caixa1");
        // A fixed time keeps the printed line comparable; the first test expects exactly
        // "10/05/2024 15:00:00 - caixa1".
        damdfe.DataHoraImpressao = QDateTime(QDate(2024, 5, 10), QTime(15, 0));
    }
    QString chave() const { return OrtaUtil::OnlyNumber(m.infMDFe.Id); }

    // Writes to the same file name on each call, so a returned path shows the latest rendering.
    // Read what you need from it before calling this again.
    QString pdf(const QList<const TMDFe*>& docs) {
        const QString arquivo = pasta.path() + QStringLiteral("/damdfe.pdf");
        QFile f(arquivo);
        // The ASSERT macros return without a value, so a method with a result has to use EXPECT
        // here.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(damdfe.GerarPDF(docs));
        // Closing flushes the buffered bytes; the external readers open the file by path and could
        // otherwise see it cut short.
        f.close();
        // ORTAGA_GUARDAR_PDF=<folder> keeps a copy to look at.
        const QString guardar = qEnvironmentVariable("ORTAGA_GUARDAR_PDF");
        if (!guardar.isEmpty()) {
            // QFile::copy does not overwrite an existing target, so the copy of an earlier run has
            // to go first.
            QFile::remove(guardar + QStringLiteral("/damdfe.pdf"));
            QFile::copy(arquivo, guardar + QStringLiteral("/damdfe.pdf"));
        }
        return arquivo;
    }
    // The text of one page (0: all).
    static QString texto(const QString& arquivo, int pagina = 0) {
        // Keeps words in their printed columns, so phrases that stand on one printed line can be
        // matched as one string.
        QStringList args{QStringLiteral("-layout")};
        // First and last page get the same number, so 2 becomes "-f 2 -l 2" and yields that page
        // alone; 0 adds no range and reads the whole file.
        if (pagina > 0)
            args << QStringLiteral("-f") << QString::number(pagina) << QStringLiteral("-l")
                 << QString::number(pagina);
        // The dash as output name makes pdftotext write to standard output, which is read back
        // below.
        args << arquivo << QStringLiteral("-");
        QProcess p;
        p.start(QStringLiteral("pdftotext"), args);
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // Turns page 1 into a 300 dpi picture and decodes what is drawn on it, so the bars and the QR
    // squares are tested and not just the text beside them.
    QString codigos(const QString& arquivo) {
        const QString base = pasta.path() + QStringLiteral("/pagina");
        QProcess r;
        r.start(QStringLiteral("pdftoppm"),
                {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-f"), QStringLiteral("1"),
                 QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-png"), arquivo, base});
        r.waitForFinished(60000);
        // pdftoppm adds the page number to the base name, padded according to the page count, so
        // the file is found by pattern instead of by a fixed name.
        const QStringList imagens = QDir(pasta.path()).entryList({QStringLiteral("pagina*.png")});
        if (imagens.isEmpty())
            return QString();
        QProcess z;
        z.start(QStringLiteral("zbarimg"),
                {QStringLiteral("-q"), pasta.path() + QLatin1Char('/') + imagens.first()});
        z.waitForFinished(60000);
        return QString::fromUtf8(z.readAllStandardOutput());
    }

    QTemporaryDir pasta;
    TMDFe m;
    TOrtaMDFeDAMDFeRL damdfe;
};

TEST_F(DamdfeTeste, UnsentManifestShowsKeyCodesAndNotice) {
    const QString arquivo = pdf({&m});
    const QString t = texto(arquivo);
    EXPECT_TRUE(t.contains(QStringLiteral("DAMDFE")));
    EXPECT_TRUE(t.contains(OrtaDFeUtil::FormatarChaveAcesso(chave()))) << t.toStdString();
    // The test fills in no protocol, so this notice is expected and the homologation one below is
    // not.
    EXPECT_TRUE(t.contains(QStringLiteral("MDF-E NÃO ENVIADO PARA SEFAZ")));
    EXPECT_FALSE(t.contains(QStringLiteral("AMBIENTE DE HOMOLOGAÇÃO")));
    EXPECT_TRUE(t.contains(QStringLiteral("MODAL RODOVIÁRIO DE CARGA")));
    EXPECT_TRUE(t.contains(QStringLiteral("DATA / HORA DA IMPRESSÃO: 10/05/2024 15:00:00 - caixa1")));
    const QString lidos = codigos(arquivo);
    // zbarimg puts the kind of symbol before the decoded text, so the prefix also proves which of
    // the two codes carries the data.
    EXPECT_TRUE(lidos.contains(QStringLiteral("QR-Code:") + m.infMDFeSupl.qrCodMDFe)) << lidos.toStdString();
    EXPECT_TRUE(lidos.contains(QStringLiteral("CODE-128:") + chave())) << lidos.toStdString();
}

TEST_F(DamdfeTeste, StatusNoticesFollowTheProtocol) {
    // One rendering per row: each text in presentes must be found on the page and each one in
    // ausentes must be missing.
    struct Caso {
        int cStat;
        TOrtaTipoAmbiente ambiente;
        bool encerrado;
        QStringList presentes, ausentes;
    };
    // Rows one and two differ in encerrado alone: with status 100 the closed notice appears only
    // when it is set, and it then stands together with the homologation notice instead of
    // replacing it.
    const Caso casos[] = {
        {100,
         TOrtaTipoAmbiente::taHomologacao,
         false,
         {QStringLiteral("AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL")},
         {QStringLiteral("ENCERRADO"), QStringLiteral("NÃO ENVIADO")}},
        {100,
         TOrtaTipoAmbiente::taHomologacao,
         true,
         {QStringLiteral("AMBIENTE DE HOMOLOGAÇÃO"), QStringLiteral("MDF-e ENCERRADO")},
         {}},
        {101,
         TOrtaTipoAmbiente::taProducao,
         false,
         {QStringLiteral("MDF-e CANCELADO")},
         {QStringLiteral("HOMOLOGAÇÃO")}},
        {110, TOrtaTipoAmbiente::taProducao, false, {QStringLiteral("MDF-e DENEGADO")}, {}},
    };
    for (const Caso& c : casos) {
        // The manifest and the printer are reused from row to row, so each field that differs
        // between rows is set again here; a value left over from the row before would change the
        // notices.
        m.procMDFe.cStat = c.cStat;
        m.procMDFe.nProt = QStringLiteral("935240000012345");
        m.procMDFe.xMotivo = QStringLiteral("Motivo");
        m.Ide.tpAmb = c.ambiente;
        // Closing is told to the printer, not to the manifest: status 100 stays the same whether
        // or not the manifest is closed.
        damdfe.MDFeEncerrado = c.encerrado;
        const QString t = texto(pdf({&m}));
        for (const QString& s : c.presentes)
            EXPECT_TRUE(t.contains(s)) << c.cStat << " " << s.toStdString();
        for (const QString& s : c.ausentes)
            EXPECT_FALSE(t.contains(s)) << c.cStat << " " << s.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("935240000012345")));
    }
}

TEST_F(DamdfeTeste, SecondPageRepeatsTheIssuerBandAndNotTheFooter) {
    // A reference into the loaded manifest, which needs at least one unloading municipality in the
    // JSON.
    TinfMunDescargaCollectionItem& mun = m.infDoc.infMunDescarga[0];
    // Enough documents to spill onto a second page. The counter is padded to four digits, so 7
    // gives 0007 and the keys all differ.
    for (int i = 0; i < 120; ++i)
        mun.infNFe.New().chNFe =
            QStringLiteral("352405112223330001815500100000%1").arg(i, 4, 10, QLatin1Char('0')) +
            QStringLiteral("10000000");
    const QString arquivo = pdf({&m});
    const QString p1 = texto(arquivo, 1), p2 = texto(arquivo, 2);
    // The absence checks below would also hold on empty text, so the page must first be shown to
    // have some.
    ASSERT_FALSE(p2.isEmpty());
    EXPECT_TRUE(p2.contains(QStringLiteral("DAMDFE")));
    EXPECT_TRUE(p2.contains(QStringLiteral("Relação dos Documentos Fiscais Eletrônicos")));
    EXPECT_TRUE(p2.contains(QStringLiteral("2/2")));
    EXPECT_FALSE(p2.contains(QStringLiteral("Observação")));
    EXPECT_FALSE(p2.contains(QStringLiteral("Controle do Fisco")));
    EXPECT_FALSE(p2.contains(QStringLiteral("Condutor")));
    // The same words that must be missing on page 2 are looked for here, which shows that they are
    // printed at all.
    EXPECT_TRUE(p1.contains(QStringLiteral("Observação")));
    EXPECT_TRUE(p1.contains(QStringLiteral("1/2")));
    EXPECT_TRUE(p1.contains(QStringLiteral("Condutor")));

    // Two documents at once: each counts its own pages.
    TMDFe outro;
    carregarRodo(outro);
    // The first manifest fills pages 1 and 2, so page 3 of the joint file is the first page of the
    // second one and must say 1/1, not 3/3.
    const QString ambos = texto(pdf({&m, &outro}), 3);
    EXPECT_TRUE(ambos.contains(QStringLiteral("1/1")));
}

TEST(DamdfeRegras, DocumentLinesPlatesAndBarcode) {
    TMDFe m;
    m.Emit.CNPJCPF = QStringLiteral("11222333000181");
    TinfMunDescargaCollectionItem& mun = m.infDoc.infMunDescarga.New();
    mun.xMunDescarga = QStringLiteral("Rio de Janeiro");
    for (int i = 0; i < 3; ++i)
        mun.infNFe.New().chNFe = QString(44, QLatin1Char('1' + char(i)));
    const QStringList l = damdfe::LinhasDocumentos(m, 0, true);
    // Three documents give a heading, a row with two of them, a row with the third, and a closing
    // blank line. The size is asserted because the checks below index up to 3.
    ASSERT_EQ(l.size(), 4);
    EXPECT_EQ(l[0], QStringLiteral("Município de Descarregamento: Rio de Janeiro "));
    EXPECT_TRUE(l[1].startsWith(QStringLiteral("NF-e          1111 1111")));
    EXPECT_TRUE(l[1].contains(QStringLiteral("         NF-e          2222")));
    EXPECT_TRUE(l[2].startsWith(QStringLiteral("NF-e          3333")));
    // An odd last document still gets the gap that separates the two columns, so the row ends in
    // spaces.
    EXPECT_TRUE(l[2].endsWith(QStringLiteral("         ")));
    EXPECT_EQ(l[3], QStringLiteral(" "));

    // Lower case is raised, and the hyphen goes in only for three letters followed by four digits;
    // the plate below has a letter in fifth place and stays whole.
    EXPECT_EQ(damdfe::FormatarPlaca(QStringLiteral("abc1234")), QStringLiteral("ABC-1234"));
    EXPECT_EQ(damdfe::FormatarPlaca(QStringLiteral("ABC1D23")), QStringLiteral("ABC1D23"));
    // Every symbol is 11 modules, the stop 13; odd or non-digit text has no code.
    const QList<int> b = damdfe::Code128C(QStringLiteral("1234"));
    int soma = 0;
    for (int w : b)
        soma += w;
    // The start symbol, the pairs 12 and 34 and the check symbol make four: 44 modules plus 13 for
    // the stop give 57.
    EXPECT_EQ(soma, 4 * 11 + 13);
    EXPECT_TRUE(damdfe::Code128C(QStringLiteral("123")).isEmpty());
    EXPECT_TRUE(damdfe::Code128C(QStringLiteral("12a4")).isEmpty());

    TOrtaMDFeDAMDFeRL d;
    EXPECT_THROW(d.GerarPDF({}), EOrtaException);
    // The cast gives the null pointer the device type, so the stream variant is the one called.
    EXPECT_THROW(d.ImprimirDAMDFePDF(static_cast<QIODevice*>(nullptr), &m), EOrtaMDFeException);
}

TEST(DamdfeRegras, PdfFileAndStreamAndPrinterLink) {
    QTemporaryDir pasta;
    TMDFe m;
    carregarRodo(m);
    TOrtaMDFeDAMDFeRL d;
    // Neither sub nor pdf exists yet, so writing the file includes creating the whole path.
    d.PathPDF = pasta.path() + QStringLiteral("/sub/pdf");
    d.ImprimirDAMDFePDF(&m);
    EXPECT_EQ(d.ArquivoPDF, d.PathPDF + QLatin1Char('/') + OrtaUtil::OnlyNumber(m.infMDFe.Id) +
                                QStringLiteral("-mdfe.pdf"));
    EXPECT_TRUE(ler(d.ArquivoPDF).startsWith("%PDF"));
    QBuffer b;
    b.open(QIODevice::ReadWrite);
    // Leaves old text in the buffer and the position at its end: a PDF that was merely appended
    // would leave the buffer starting with "lixo".
    b.write("lixo antigo que não deve sobrar");
    d.ImprimirDAMDFePDF(&b, &m);
    EXPECT_TRUE(b.buffer().startsWith("%PDF"));

    TOrtaMDFe componente;
    d.SetOrtaMDFe(&componente);
    // The link is set from the printer's side and must show on the component's side too.
    EXPECT_EQ(componente.DAMDFE(), &d);
    TOrtaMDFeDAMDFeRL segundo;
    componente.SetDAMDFE(&segundo);
    // Replacing the printer has to clear the old one's pointer back, so that at most one of the
    // two is tied to the component.
    EXPECT_EQ(d.OrtaMDFe(), nullptr);
    EXPECT_EQ(segundo.OrtaMDFe(), &componente);
}

} // namespace

namespace {

int rodarFerramenta(const QStringList& args, QString* erro = nullptr) {
    QProcess p;
    p.start(QStringLiteral(ORTAGA_DAMDFE_TOOL), args);
    p.waitForFinished(60000);
    if (erro)
        *erro = QString::fromUtf8(p.readAllStandardError());
    // An exit code means something only after a normal end; a crash becomes -1, which is none of
    // the tool's own codes 0, 1 and 2.
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

TEST(DamdfeFerramenta, WritesThePdfOfAnXmlFileAndRefusesHostileInput) {
    QTemporaryDir pasta;
    TMDFe m;
    TMDFeXmlWriter w(m);
    ferramenta::LerMDFeJson(ler(QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/../../tests/data/mdfe-rodo.json")), m,
                            w);
    w.GerarXml();
    const QString xml = pasta.path() + QStringLiteral("/mdfe.xml");
    const QString pdf = pasta.path() + QStringLiteral("/mdfe.pdf");
    {
        // The inner block closes the file, so its bytes are on disk before the other process reads
        // it.
        QFile f(xml);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(w.Document().xmlBytes());
    }
    ASSERT_EQ(rodarFerramenta({xml, pdf}), 0);
    QProcess t;
    t.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    t.waitForFinished(30000);
    const QString texto = QString::fromUtf8(t.readAllStandardOutput());
    EXPECT_TRUE(texto.contains(QStringLiteral("DAMDFE")));
    EXPECT_TRUE(texto.contains(OrtaDFeUtil::FormatarChaveAcesso(OrtaUtil::OnlyNumber(m.infMDFe.Id))));

    const QString hostil = pasta.path() + QStringLiteral("/hostil.xml");
    {
        QFile f(hostil);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The DOCTYPE declares an entity that refers to a local file. The tool must refuse the
        // input, write no PDF and show none of that file's content in its message.
        f.write("<?xml version=\"1.0\"?><!DOCTYPE MDFe [<!ENTITY x SYSTEM "
                "\"file:///etc/passwd\">]><MDFe>&x;</MDFe>");
    }
    QString erro;
    EXPECT_EQ(rodarFerramenta({hostil, pasta.path() + QStringLiteral("/h.pdf")}, &erro), 2);
    EXPECT_FALSE(QFile::exists(pasta.path() + QStringLiteral("/h.pdf")));
    EXPECT_FALSE(erro.contains(QStringLiteral("root:")));
    EXPECT_EQ(rodarFerramenta({xml}), 2);
    // A missing output folder is an output failure and gives 1, while bad arguments and bad input
    // give 2.
    EXPECT_EQ(rodarFerramenta({xml, pasta.path() + QStringLiteral("/nao/existe/x.pdf")}), 1);
}

} // namespace

namespace {

// The print command gets the queue, the copies and the PDF as separate arguments: a queue name with shell
// characters is only a name.
TEST(DamdfeImpressao, SendsThePdfToTheQueueWithoutAShell) {
    QTemporaryDir pasta;
    const QString script = pasta.path() + QStringLiteral("/lp-falso");
    {
        // The block also matters for running the script: Linux refuses to execute a file that is
        // still open for writing.
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Writes each argument on its own line to a file beside the script and copies the last
        // argument, the PDF, so both can be examined after the print call.
        f.write("#!/bin/sh\n"
                "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$(dirname \"$0\")/args\"; last=\"$a\"; done\n"
                "cp \"$last\" \"$(dirname \"$0\")/impresso.pdf\"\n");
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    TMDFe m;
    carregarRodo(m);
    TOrtaMDFeDAMDFeRL d;
    d.ComandoImpressao = script;
    // If a shell read this name, the semicolon would end the command and touch would create the
    // file that is checked for at the end.
    d.Impressora = QStringLiteral("fila; touch ") + pasta.path() + QStringLiteral("/invadido");
    d.NumCopias = 2;
    d.ImprimirDAMDFe(&m);
    const QStringList args =
        QString::fromUtf8(ler(pasta.path() + QStringLiteral("/args"))).split(QLatin1Char('\n'));
    // Two options with their values and the PDF path make five lines, and splitting after the last
    // line break adds an empty sixth piece.
    ASSERT_GE(args.size(), 6);
    EXPECT_EQ(args[0], QStringLiteral("-d"));
    EXPECT_EQ(args[1], d.Impressora);
    EXPECT_EQ(args[2], QStringLiteral("-n"));
    EXPECT_EQ(args[3], QStringLiteral("2"));
    EXPECT_TRUE(ler(pasta.path() + QStringLiteral("/impresso.pdf")).startsWith("%PDF"));
    EXPECT_FALSE(QFile::exists(pasta.path() + QStringLiteral("/invadido")));

    d.ComandoImpressao = pasta.path() + QStringLiteral("/nao-existe");
    // A print command that cannot be started has to reach the caller as an exception, not pass as
    // a finished job.
    EXPECT_THROW(d.ImprimirDAMDFe(&m), EOrtaException);
}

} // namespace
