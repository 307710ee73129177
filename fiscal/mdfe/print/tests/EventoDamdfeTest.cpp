// The DAMDFE's event printout (cancellation, closing, driver inclusion) of the component's event request,
// its one print job, its preview, and the PDF folder per issuer and date.

#include "MDFeJson.h"
#include "OrtaDFeUtil.h"
#include "OrtaMDFeDAMDFeRL.h"
#include "OrtaMDFeXmlWriter.h"
#include "OrtaUtil.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ortaga::fiscal;
using namespace ortaga::fiscal::mdfe;

// The binary's environment makes the application object (DamdfeTest).
namespace evento_damdfe {

// Returns standard output only. A program that does not start gives an empty string, which the
// callers treat like empty output.
QString executar(const QString& programa, const QStringList& args) {
    QProcess p;
    p.start(programa, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString texto(const QString& arquivo, int pagina) {
    return executar(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(pagina),
                     QStringLiteral("-l"), QString::number(pagina), arquivo, QStringLiteral("-")});
}

// Takes the number from pdfinfo's "Pages:" line: mid(6) drops the label and trimmed the padding,
// so "Pages:    3" gives 3. Without such a line the result is 0, which matches no count expected
// here.
int paginas(const QString& arquivo) {
    for (const QString& l : executar(QStringLiteral("pdfinfo"), {arquivo}).split(QLatin1Char('\n')))
        if (l.startsWith(QLatin1String("Pages:")))
            return l.mid(6).trimmed().toInt();
    return 0;
}

// Ties a printer to a component that holds one loaded manifest. The tests add events to the
// component and call the print methods without arguments, so the printer has to find its data
// through that link.
class EventoDamdfe : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pasta.isValid());
        // ORTAGA_GUARDAR_PDF keeps the folder with the jobs to look at.
        pasta.setAutoRemove(!qEnvironmentVariableIsSet("ORTAGA_GUARDAR_PDF"));
        damdfe.SetOrtaMDFe(&componente);
        damdfe.Sistema = QStringLiteral("Ortaga");
        damdfe.DataHoraImpressao = QDateTime(QDate(2024, 5, 12), QTime(8, 0));
        damdfe.PathPDF = pasta.path() + QStringLiteral("/pdf");
        QDir().mkpath(pasta.path() + QStringLiteral("/jobs"));
        const QString script = pasta.path() + QStringLiteral("/lp.sh");
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The loop leaves the last argument, the PDF, in f. The shell's process number in the
        // target name gives each run of the command its own file, so counting files counts print
        // jobs.
        f.write(QStringLiteral("#!/bin/sh\nfor a; do f=\"$a\"; done\ncp \"$f\" \"%1/jobs/job-$$.pdf\"\n")
                    .arg(pasta.path())
                    .toUtf8());
        // The script must be closed before it is run: its text may still be buffered, and Linux
        // refuses to execute a file open for writing.
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        damdfe.ComandoImpressao = script;

        // The manifest is filled in place inside the component's list, which is where the print
        // methods look for it.
        TMDFe& m = componente.Manifestos().Add().MDFe();
        QFile json(QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/../../tests/data/mdfe-rodo.json"));
        ASSERT_TRUE(json.open(QIODevice::ReadOnly));
        TMDFeXmlWriter w(m);
        ferramenta::LerMDFeJson(json.readAll(), m, w);
        w.GerarXml();
        // Read only after the XML has been generated, and then used to tie events to this
        // manifest.
        chave = OrtaUtil::OnlyNumber(m.infMDFe.Id);
    }
    // Adds an event that is already registered and returns it, so the caller fills in just the
    // details of its kind. The codigo text must agree with tipo, because it goes into the Id
    // without a check.
    TInfEventoCollectionItem& evento(TOrtaTipoEvento tipo, const QString& chaveMDFe, const QString& codigo) {
        TInfEventoCollectionItem& e = componente.EventoMDFe().Evento.New();
        e.InfEvento.TpEvento = tipo;
        e.InfEvento.Chave = chaveMDFe;
        e.InfEvento.tpAmbiente = TOrtaTipoAmbiente::taHomologacao;
        e.InfEvento.nSeqEvento = 1;
        e.InfEvento.DataEvento = QDateTime(QDate(2024, 5, 11), QTime(16, 45));
        // "ID", six digits of event code, the key and a two-digit sequence; the 01 has to stay in
        // step with nSeqEvento above.
        e.InfEvento.Id = QStringLiteral("ID") + codigo + chaveMDFe + QStringLiteral("01");
        e.RetInfEvento.cStat = 135;
        e.RetInfEvento.xMotivo = QStringLiteral("Evento registrado e vinculado a MDF-e");
        e.RetInfEvento.nProt = QStringLiteral("935240000012345");
        e.RetInfEvento.dhRegEvento = QDateTime(QDate(2024, 5, 11), QTime(16, 46));
        return e;
    }
    // A cancellation and a driver inclusion of the list's manifest, and the closing of another one.
    void tresEventos() {
        // Each of the three references is filled in before the next event is added, so nothing
        // relies on them staying good while the list grows.
        TDetEvento& c =
            evento(TOrtaTipoEvento::teCancelamento, chave, QStringLiteral("110111")).InfEvento.DetEvento;
        c.nProt = QStringLiteral("935240000000111");
        c.xJust = QStringLiteral("Carga devolvida ao remetente");
        TDetEvento& i =
            evento(TOrtaTipoEvento::teInclusaoCondutor, chave, QStringLiteral("110114")).InfEvento.DetEvento;
        i.xNome = QStringLiteral("José da Silva");
        i.CPF = QStringLiteral("11144477735");
        // This key differs from chave and belongs to no manifest in the list, which is the case
        // page 3 of the printout covers.
        TDetEvento& e =
            evento(TOrtaTipoEvento::teEncerramento,
                   QStringLiteral("35240511222333000181580010000099991000099990"), QStringLiteral("110112"))
                .InfEvento.DetEvento;
        e.nProt = QStringLiteral("935240000000222");
        e.dtEnc = QDate(2024, 5, 11);
        e.cUF = 33;
        e.cMun = 3304557;
    }
    QStringList trabalhos() const {
        QStringList r;
        for (const QString& n :
             QDir(pasta.path() + QStringLiteral("/jobs")).entryList({QStringLiteral("*.pdf")}))
            r << pasta.path() + QStringLiteral("/jobs/") + n;
        return r;
    }
    QString codigos(const QString& arquivo, int pagina) {
        const QString base = pasta.path() + QStringLiteral("/pagina");
        // With -singlefile the picture is named exactly base plus .png, without a page number, so
        // it can be opened by name.
        executar(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-f"), QString::number(pagina),
                  QStringLiteral("-l"), QString::number(pagina), QStringLiteral("-singlefile"),
                  QStringLiteral("-png"), arquivo, base});
        return executar(QStringLiteral("zbarimg"), {QStringLiteral("-q"), base + QStringLiteral(".png")});
    }

    QTemporaryDir pasta;
    TOrtaMDFe componente;
    // Members are destroyed in reverse order, so the printer goes before the component it is
    // linked to.
    TOrtaMDFeDAMDFeRL damdfe;
    QString chave;
};

TEST_F(EventoDamdfe, TheEventsPrintAsOneJobOfOnePageEach) {
    tresEventos();
    damdfe.ImprimirEVENTO();
    const QStringList jobs = trabalhos();
    // Three events must go out in a single run of the print command, one page each, in the order
    // they were added.
    ASSERT_EQ(jobs.size(), 1);
    ASSERT_EQ(paginas(jobs[0]), 3);

    const QString p1 = texto(jobs[0], 1);
    EXPECT_TRUE(p1.contains(QStringLiteral("CANCELAMENTO DO MDF-E")));
    // This is the protocol of the cancelled manifest, from DetEvento; the one ending in 12345
    // further down is that of the event itself.
    EXPECT_TRUE(p1.contains(QStringLiteral("Protocolo do MDF-e Cancelado: 935240000000111")));
    EXPECT_TRUE(p1.contains(QStringLiteral("Motivo do Cancelamento     : Carga devolvida ao remetente")));
    EXPECT_TRUE(p1.contains(QStringLiteral("MANIFESTO ELETRÔNICO DE DOCUMENTOS FISCAIS - MDF-e")));
    // The issuer and the number are not in the event: they come from the manifest in the list that
    // has the same key.
    EXPECT_TRUE(p1.contains(QStringLiteral("Mercearia São João Ltda")));
    EXPECT_TRUE(p1.contains(QStringLiteral("000.001.234")));
    EXPECT_TRUE(p1.contains(QStringLiteral("135 - Evento registrado e vinculado a MDF-e")));
    EXPECT_TRUE(p1.contains(QStringLiteral("935240000012345 11/05/2024 16:46:00")));
    EXPECT_TRUE(p1.contains(QStringLiteral("AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL")));
    EXPECT_TRUE(p1.contains(QStringLiteral("DATA E HORA DA IMPRESSÃO: 12/05/2024 08:00:00")));
    EXPECT_TRUE(codigos(jobs[0], 1).contains(QStringLiteral("CODE-128:") + chave));

    const QString p2 = texto(jobs[0], 2);
    EXPECT_TRUE(p2.contains(QStringLiteral("INCLUSÃO DE CONDUTOR NO MDF-E")));
    EXPECT_TRUE(p2.contains(QStringLiteral("Nome do Condutor: José da Silva")));
    // The eleven digits are stored bare and get their punctuation on printing: 11144477735 becomes
    // 111.444.777-35.
    EXPECT_TRUE(p2.contains(QStringLiteral("CPF do Condutor : 111.444.777-35")));
    EXPECT_TRUE(p2.contains(QStringLiteral("110114")));

    // The closing of a manifest that is not loaded: the event alone, no code.
    const QString p3 = texto(jobs[0], 3);
    EXPECT_TRUE(p3.contains(QStringLiteral("ENCERRAMENTO DO MDF-E")));
    EXPECT_TRUE(p3.contains(QStringLiteral("Data do Encerramento        : 11/05/2024")));
    EXPECT_TRUE(p3.contains(QStringLiteral("Município do Encerramento   : 3304557")));
    EXPECT_FALSE(p3.contains(QStringLiteral("MANIFESTO ELETRÔNICO DE DOCUMENTOS FISCAIS - MDF-e")));
    EXPECT_FALSE(codigos(jobs[0], 3).contains(QStringLiteral("CODE-128")));

    // No events, no job.
    componente.EventoMDFe().Evento.Clear();
    damdfe.ImprimirEVENTO();
    // The one file counted is the job from the start of the test.
    EXPECT_EQ(trabalhos().size(), 1);
}

TEST_F(EventoDamdfe, ThePreviewGetsThePagesInsteadOfThePrinter) {
    tresEventos();
    QList<impressao::PaginasPrevia> mostradas;
    // Once a preview function is set, it receives the pages and the print command is not run.
    damdfe.Previa = [&](const impressao::PaginasPrevia& p) { mostradas << p; };
    damdfe.ImprimirEVENTO();
    damdfe.ImprimirDAMDFe();
    ASSERT_EQ(mostradas.size(), 2);
    // One call holds all the pages of a job, so three events arrive as one preview of three pages.
    EXPECT_EQ(mostradas[0].paginas.size(), 3);
    EXPECT_EQ(mostradas[1].titulo, QStringLiteral("DAMDFE"));
    EXPECT_EQ(mostradas[1].paginas.size(), 1);
    EXPECT_TRUE(trabalhos().isEmpty());
    // The preview function is still set; this switch alone sends the next job to the printer.
    damdfe.MostraPreview = false;
    damdfe.ImprimirDAMDFe();
    EXPECT_EQ(trabalhos().size(), 1);
}

TEST_F(EventoDamdfe, PdfFilesGoIntoTheIssuerAndDateFoldersWhenAsked) {
    tresEventos();
    TArquivosConfMDFe& arq = componente.Configuracoes().Arquivos();
    arq.SepararPorCNPJ = true;
    arq.SetSepararPorMes(true);
    arq.EmissaoPathMDFe = true;

    // The folder settings above have no effect yet: without UsaSeparadorPathPDF the file goes
    // straight into PathPDF.
    damdfe.ImprimirDAMDFePDF();
    EXPECT_EQ(damdfe.ArquivoPDF,
              pasta.path() + QStringLiteral("/pdf/") + chave + QStringLiteral("-mdfe.pdf"));

    damdfe.UsaSeparadorPathPDF = true;
    damdfe.ImprimirDAMDFePDF();
    // The issuer's number comes first, then year and month of the manifest's emission, here May
    // 2024 as 202405.
    const QString pastaEmissao = pasta.path() + QStringLiteral("/pdf/11222333000181/202405/");
    EXPECT_EQ(damdfe.ArquivoPDF, pastaEmissao + chave + QStringLiteral("-mdfe.pdf"));
    EXPECT_TRUE(QFileInfo::exists(damdfe.ArquivoPDF));

    damdfe.ImprimirEVENTOPDF();
    // With several files, ArquivoPDF holds all their paths, separated by CR LF.
    const QStringList nomes = damdfe.ArquivoPDF.split(QStringLiteral("\r\n"));
    ASSERT_EQ(nomes.size(), 3);
    // The file name is the event's Id without its "ID" prefix, so code, key and sequence keep the
    // names apart.
    EXPECT_EQ(nomes[0],
              pastaEmissao + QStringLiteral("110111") + chave + QStringLiteral("01-procEventoMDFe.pdf"));
    // On paper the events share one job, but as PDF each gets a file of its own.
    for (const QString& n : nomes)
        EXPECT_EQ(paginas(n), 1) << n.toStdString();

    // Today's folder when the emission date is not asked for.
    arq.EmissaoPathMDFe = false;
    EXPECT_EQ(damdfe.PastaPDF(), pasta.path() + QStringLiteral("/pdf/11222333000181/") +
                                     QDate::currentDate().toString(QStringLiteral("yyyyMM")) +
                                     QLatin1Char('/'));
    // No manifest in the list: the folder as set.
    componente.Manifestos().Clear();
    // Both subfolders need a manifest to take their values from, so the issuer's folder drops out
    // along with the month.
    EXPECT_EQ(damdfe.PastaPDF(), pasta.path() + QStringLiteral("/pdf/"));
}

TEST_F(EventoDamdfe, ThePrinterBaseNamesWhatItCannotPrint) {
    TOrtaMDFeDAMDFeClass base;
    try {
        base.ImprimirEVENTO();
        // Reached only if the call returns quietly, which would hide that the base class prints no
        // events.
        ADD_FAILURE() << "sem exceção";
    } catch (const std::exception& e) {
        // The message is exactly the method's name, so changing that text breaks this check.
        EXPECT_STREQ(e.what(), "ImprimirEVENTO");
    }
}

} // namespace evento_damdfe
