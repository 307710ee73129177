// The CT-e component's event and voiding prints through its DACTE printer: one print job (or one preview)
// for the whole event request, the PDF files in the issuer and date folders, the mail of an event.

#include "CTeAmostras.h"
#include "OrtaCTeConhecimentos.h"
#include "OrtaCTeDACTeRL.h"
#include "OrtaCTeWebServices.h"
#include "OrtaUtil.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ortaga::fiscal;
using namespace ortaga::fiscal::cte;

// The binary's environment makes the application object (DacteTest).
namespace impressao_componente {

// Runs the tool to its end, waiting up to 60 seconds, and gives back its standard output alone.
// The exit code is not looked at: a tool that cannot start yields an empty string, which makes
// paginas return 0 and a check for an expected text fail.
QString executar(const QString& programa, const QStringList& args) {
    QProcess p;
    p.start(programa, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Pages count from 1; giving the same number as first and last page limits the text to that page.
// The layout option keeps a label and its value on one line, which checks such as "Motivo do
// Cancelamento    : ..." depend on, and the final dash sends the text to standard output.
QString texto(const QString& arquivo, int pagina) {
    return executar(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(pagina),
                     QStringLiteral("-l"), QString::number(pagina), arquivo, QStringLiteral("-")});
}

// Takes the number after the six characters of "Pages:", so a line "Pages:   3" gives 3. No such
// line, as with an unreadable file, gives 0.
int paginas(const QString& arquivo) {
    for (const QString& l : executar(QStringLiteral("pdfinfo"), {arquivo}).split(QLatin1Char('\n')))
        if (l.startsWith(QLatin1String("Pages:")))
            return l.mid(6).trimmed().toInt();
    return 0;
}

// A mail link that keeps what it was given.
struct Correio : TOrtaMail {
    // Entries stay in the order of the calls, which the mail test relies on when it indexes
    // arquivos.
    QStringList arquivos, nomes, para;
    QByteArray xml;
    void Clear() override {}
    void AddAddress(const QString& e) override { para << e; }
    void AddCC(const QString&) override {}
    void AddBCC(const QString&) override {}
    void AddReplyTo(const QString&) override {}
    void SetSubject(const QString&) override {}
    void SetBody(const QString&, const QString&) override {}
    void ClearAttachments() override {}
    // Names pile up but xml holds just the latest content, so the test first asserts that there is
    // a single name.
    void AddAttachment(const QByteArray& dados, const QString& nome) override {
        nomes << nome;
        xml = dados;
    }
    // Records the path without opening the file, so a path that does not exist is accepted here.
    void AddAttachmentFile(const QString& caminho) override { arquivos << caminho; }
    void Send() override {}
};

// GoogleTest builds a new fixture for each test, so every test starts with an empty jobs folder
// and an event list of its own.
class ImpressaoComponente : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pasta.isValid());
        // ORTAGA_GUARDAR_PDF keeps the folder with the jobs to look at.
        pasta.setAutoRemove(!qEnvironmentVariableIsSet("ORTAGA_GUARDAR_PDF"));
        // This link is what lets the component's print calls reach the printer; the last test
        // undoes it with nullptr and gets the "não associado" error.
        impressora.SetOrtaCTE(&componente);
        impressora.Sistema = QStringLiteral("Ortaga");
        impressora.PastaPDF = pasta.path() + QStringLiteral("/pdf");
        // The print command keeps each job it is given.
        QDir().mkpath(pasta.path() + QStringLiteral("/jobs"));
        const QString script = pasta.path() + QStringLiteral("/lp.sh");
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The loop leaves the last argument in f, so the script expects the PDF path to come last
        // on the command line. The shell's process id in the name keeps jobs apart, so two print
        // commands show up as two files instead of one overwriting the other.
        f.write(QStringLiteral("#!/bin/sh\nfor a; do f=\"$a\"; done\ncp \"$f\" \"%1/jobs/job-$$.pdf\"\n")
                    .arg(pasta.path())
                    .toUtf8());
        // Closing writes out the buffered script and drops the write handle; Linux refuses to
        // execute a file that is still open for writing.
        f.close();
        // A newly created file has no execute permission, and the print command is the script
        // itself.
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        impressora.ComandoImpressao = script;

        Conhecimento& item = componente.Conhecimentos().Add();
        // The CNPJ given here comes back as the issuer folder name in the PDF folder test.
        ferramenta::AmostraRodo(item.CTe(), QStringLiteral("11222333000181"));
        item.CTe().ide.nCT = 321;
        // A fixed code, so the key and its bar code are the same at every run (a drawn one changed the
        // pictures zbarimg reads, and a few of those keys' codes it could not read off the 144 dpi preview).
        item.CTe().ide.cCT = 55555555;
        // Has to follow the number and code set above and precede the reading of Id below, so that
        // chave is the key of this very document.
        item.GerarXML();
        // Set once the XML is generated; the folder test expects its year and month as 202403.
        item.CTe().ide.dhEmi = QDateTime(QDate(2024, 3, 15), QTime(10, 0));
        // Drops the letters in front of the key, leaving the bare digits used in chCTe and printed
        // by zbarimg after "CODE-128:".
        chave = OrtaUtil::OnlyNumber(item.CTe().infCTe.Id);
    }
    // Appends an already answered event to the component's request and returns a reference to it,
    // so the caller can fill in the details of its type.
    TInfEventoCollectionItem& evento(TOrtaTipoEvento tipo, const QString& chaveCTe, int seq) {
        TInfEventoCollectionItem& e = componente.EventoCTe().Evento.New();
        e.InfEvento.tpEvento = tipo;
        e.InfEvento.chCTe = chaveCTe;
        e.InfEvento.tpAmb = TOrtaTipoAmbiente::taProducao;
        e.InfEvento.nSeqEvento = seq;
        // Builds "ID", the type code, the key and the sequence padded to two digits: a first
        // correction letter gives ID110110, the key, then 01. Any type other than teCCe gets
        // 110111.
        e.InfEvento.Id =
            QStringLiteral("ID%1%2%3")
                .arg(tipo == TOrtaTipoEvento::teCCe ? QStringLiteral("110110") : QStringLiteral("110111"))
                .arg(chaveCTe)
                .arg(seq, 2, 10, QLatin1Char('0'));
        e.RetInfEvento.cStat = 135;
        e.RetInfEvento.xMotivo = QStringLiteral("Evento registrado e vinculado a CT-e");
        e.RetInfEvento.nProt = QStringLiteral("13525000009999%1").arg(seq);
        return e;
    }
    // Three events: two correction letters of the list's CT-e and a cancellation of another CT-e.
    void tresEventos() {
        // The sequence also goes into the field name and the value, so "valor corrigido 1" and
        // "valor corrigido 2" tell the two pages apart.
        for (int seq = 1; seq <= 2; ++seq) {
            TInfCorrecaoCollectionItem& c =
                evento(TOrtaTipoEvento::teCCe, chave, seq).InfEvento.detEvento.infCorrecao.New();
            c.nroItemAlterado = 1;
            c.grupoAlterado = QStringLiteral("ide");
            c.campoAlterado = QStringLiteral("xObs%1").arg(seq);
            c.valorAlterado = QStringLiteral("valor corrigido %1").arg(seq);
        }
        TInfEventoCollectionItem& canc =
            evento(TOrtaTipoEvento::teCancelamento,
                   QStringLiteral("35240511222333000181570010000009991000009999"), 1);
        canc.InfEvento.detEvento.nProt = QStringLiteral("135240000055555");
        canc.InfEvento.detEvento.xJust = QStringLiteral("Serviço não prestado ao tomador");
    }
    // Lists the jobs printed so far in the running test, sorted by name. Names carry process ids,
    // so the order says nothing about which came first; the tests index the list only after
    // asserting a size of 1.
    QStringList trabalhos() const {
        QStringList r;
        for (const QString& n :
             QDir(pasta.path() + QStringLiteral("/jobs")).entryList({QStringLiteral("*.pdf")}))
            r << pasta.path() + QStringLiteral("/jobs/") + n;
        return r;
    }
    // Renders one page at 300 dpi and returns the codes zbarimg finds in it, one per line with the
    // type in front. The singlefile option keeps the page number out of the picture's name, so it
    // is exactly pagina.png.
    QString codigos(const QString& arquivo, int pagina) {
        const QString base = pasta.path() + QStringLiteral("/pagina");
        executar(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-f"), QString::number(pagina),
                  QStringLiteral("-l"), QString::number(pagina), QStringLiteral("-singlefile"),
                  QStringLiteral("-png"), arquivo, base});
        return executar(QStringLiteral("zbarimg"), {QStringLiteral("-q"), base + QStringLiteral(".png")});
    }

    QTemporaryDir pasta;
    TOrtaCTe componente;
    // Declared after componente and therefore destroyed before it, so the component it is linked
    // to still exists at that point.
    TOrtaCTeDACTeRL impressora;
    QString chave;
};

TEST_F(ImpressaoComponente, TheEventRequestPrintsAsOneJobOfOnePagePerEvent) {
    tresEventos();
    componente.ImprimirEvento();
    const QStringList jobs = trabalhos();
    // Fatal on purpose, since jobs[0] is read right after.
    ASSERT_EQ(jobs.size(), 1);
    ASSERT_EQ(paginas(jobs[0]), 3);
    const QString p1 = texto(jobs[0], 1), p2 = texto(jobs[0], 2), p3 = texto(jobs[0], 3);
    EXPECT_TRUE(p1.contains(QStringLiteral("CARTA DE CORREÇÃO ELETRÔNICA")));
    EXPECT_TRUE(p1.contains(QStringLiteral("valor corrigido 1")));
    EXPECT_TRUE(p1.contains(QStringLiteral("CONHECIMENTO DE TRANSPORTE ELETRÔNICO - CT-e")));
    EXPECT_TRUE(codigos(jobs[0], 1).contains(QStringLiteral("CODE-128:") + chave));
    EXPECT_TRUE(p2.contains(QStringLiteral("valor corrigido 2")));
    // Each letter prints its own corrections and nothing from its neighbour in the request.
    EXPECT_FALSE(p2.contains(QStringLiteral("valor corrigido 1")));
    // The cancellation of a CT-e that is not loaded prints without the document bands and without a code.
    EXPECT_TRUE(p3.contains(QStringLiteral("Motivo do Cancelamento    : Serviço não prestado ao tomador")));
    EXPECT_FALSE(p3.contains(QStringLiteral("CONHECIMENTO DE TRANSPORTE ELETRÔNICO - CT-e")));
    EXPECT_FALSE(codigos(jobs[0], 3).contains(QStringLiteral("CODE-128")));

    // An empty request prints nothing.
    componente.EventoCTe().Evento.Clear();
    componente.ImprimirEvento();
    // Still the one job from the first print.
    EXPECT_EQ(trabalhos().size(), 1);
}

TEST_F(ImpressaoComponente, WithAPreviewThePagesGoToItAndNothingIsPrinted) {
    tresEventos();
    QList<impressao::PaginasPrevia> mostradas;
    // Captures the local list by reference, so the callback may run only while this test body is
    // active.
    impressora.Previa = [&](const impressao::PaginasPrevia& p) { mostradas << p; };
    componente.ImprimirEvento();
    // One call carries all three pages, just as one print job would.
    ASSERT_EQ(mostradas.size(), 1);
    EXPECT_EQ(mostradas[0].paginas.size(), 3);
    // A4 in millimetres; toSize rounds, so small fractions in the page size do not matter.
    EXPECT_EQ(mostradas[0].tamanhoMm.toSize(), QSize(210, 297));
    EXPECT_FALSE(mostradas[0].paginas[0].isNull());
    EXPECT_TRUE(trabalhos().isEmpty());
    // The pictures are sharp enough for the key's bar code to be read off the first page.
    const QString png = pasta.path() + QStringLiteral("/previa.png");
    ASSERT_TRUE(mostradas[0].paginas[0].save(png));
    EXPECT_TRUE(executar(QStringLiteral("zbarimg"), {QStringLiteral("-q"), png})
                    .contains(QStringLiteral("CODE-128:") + chave));

    // The DACTE of the list and the voiding go to the preview too; switched off, they print.
    impressora.ImprimirDACTe(nullptr);
    componente.ImprimirInutilizacao();
    // One call each for the events, the DACTE and the voiding: 1 + 1 + 1 = 3.
    EXPECT_EQ(mostradas.size(), 3);
    EXPECT_TRUE(trabalhos().isEmpty());
    // Previa stays assigned; the flag alone sends the next request to the print command, so the
    // preview count stays at 3 and a first job appears.
    impressora.MostraPreview = false;
    componente.ImprimirEvento();
    EXPECT_EQ(mostradas.size(), 3);
    EXPECT_EQ(trabalhos().size(), 1);
}

TEST_F(ImpressaoComponente, EventPdfsGoIntoTheIssuerAndDateFolders) {
    tresEventos();
    // Switches the folder splitting on; the options on arq then choose its parts, first the CNPJ
    // and then the month.
    impressora.UsaSeparadorPathPDF = true;
    TArquivosConfCTe& arq = componente.Configuracoes().Arquivos();
    arq.SepararPorCNPJ = true;
    arq.SetSepararPorMes(true);
    arq.EmissaoPathCTe = true;
    componente.ImprimirEventoPDF();
    // The printer reports the files of one request in a single string, joined by CR LF in event
    // order.
    const QStringList nomes = impressora.ArquivoPDF.split(QStringLiteral("\r\n"));
    ASSERT_EQ(nomes.size(), 3);
    const QString pastaEsperada = pasta.path() + QStringLiteral("/pdf/11222333000181/202403/");
    for (const QString& n : nomes) {
        // Holds for the cancellation too, although its key carries 2405 and its CT-e is not in the
        // list, so the month is not taken from the event's key.
        EXPECT_TRUE(n.startsWith(pastaEsperada)) << n.toStdString();
        EXPECT_TRUE(QFileInfo::exists(n)) << n.toStdString();
        EXPECT_EQ(paginas(n), 1);
    }
    // The event's Id without its leading "ID", hence the two-digit sequence.
    EXPECT_TRUE(nomes[0].endsWith(QStringLiteral("110110") + chave + QStringLiteral("01-procEventoCTe.pdf")));

    // Without the separator the files go into the PDF folder itself; the date is today's when the
    // emission date is not asked for.
    arq.EmissaoPathCTe = false;
    componente.ImprimirEventoPDF();
    EXPECT_TRUE(impressora.ArquivoPDF.startsWith(pasta.path() + QStringLiteral("/pdf/11222333000181/") +
                                                 QDate::currentDate().toString(QStringLiteral("yyyyMM")) +
                                                 QLatin1Char('/')));
    // The options on arq stay on, yet with this off they no longer add folders.
    impressora.UsaSeparadorPathPDF = false;
    componente.ImprimirEventoPDF();
    EXPECT_EQ(QFileInfo(impressora.ArquivoPDF.split(QStringLiteral("\r\n")).first()).path(),
              pasta.path() + QStringLiteral("/pdf"));
}

TEST_F(ImpressaoComponente, TheVoidingPrintsTheComponentsRequestAndItsAnswer) {
    TinutCTe& inut = componente.InutCTe();
    inut.tpAmb = TOrtaTipoAmbiente::taProducao;
    // The digits repeat the fields below: 35, 24, the CNPJ, 57, 001, 000000040 and 000000045. The
    // PDF takes its name from them, without the "ID".
    inut.ID = QStringLiteral("ID35241122233300018157001000000040000000045");
    inut.ano = 24, inut.modelo = 57, inut.serie = 1, inut.nCTIni = 40, inut.nCTFin = 45, inut.cUF = 35;
    inut.xJust = QStringLiteral("Quebra de sequência da numeração");
    // Before any answer the request's own values print.
    componente.ImprimirInutilizacaoPDF();
    EXPECT_TRUE(impressora.ArquivoPDF.endsWith(
        QStringLiteral("/35241122233300018157001000000040000000045-procInutCTe.pdf")));
    EXPECT_TRUE(texto(impressora.ArquivoPDF, 1).contains(QStringLiteral("40 a 45")));

    // Filling the service object by hand stands for an answer from the tax authority, so no
    // request is sent.
    TCTeInutilizacao& w = *componente.WebServices().Inutilizacao;
    w.cStat = 102;
    w.xMotivo = QStringLiteral("Inutilização de número homologado");
    w.Protocolo = QStringLiteral("135240000077777");
    w.dhRecbto = QDateTime(QDate(2024, 3, 16), QTime(9, 30));
    w.TpAmb = TOrtaTipoAmbiente::taProducao;
    w.cUF = 35, w.Ano = 24, w.Modelo = 57, w.Serie = 1, w.NumeroInicial = 40, w.NumeroFinal = 45;
    w.SetJustificativa(QStringLiteral("Quebra de sequência da numeração"));
    componente.ImprimirInutilizacao();
    const QStringList jobs = trabalhos();
    ASSERT_EQ(jobs.size(), 1);
    const QString t = texto(jobs[0], 1);
    EXPECT_TRUE(t.contains(QStringLiteral("INUTILIZAÇÃO DE NUMERAÇÃO DO CT-E")));
    EXPECT_TRUE(t.contains(QStringLiteral("102 - Inutilização de número homologado")));
    // The protocol and the receipt time share one line, the time shown as day/month/year and
    // hour:minute.
    EXPECT_TRUE(t.contains(QStringLiteral("135240000077777 16/03/2024 09:30")));
    EXPECT_TRUE(t.contains(QStringLiteral("40 a 45")));
    EXPECT_TRUE(t.contains(QStringLiteral("PRODUÇÃO")));
}

TEST_F(ImpressaoComponente, TheEventMailCarriesTheRequestAndTheEventPdfs) {
    tresEventos();
    Correio correio;
    componente.MAIL = &correio;
    // outro.txt is never created; Correio just notes its path, which is why the existence check
    // below starts at index 1.
    componente.EnviarEmailEvento(
        QStringLiteral("cliente@exemplo.com.br"), QStringLiteral("Carta de correção"),
        {QStringLiteral("Segue a carta de correção.")}, {}, {pasta.path() + "/outro.txt"});
    EXPECT_EQ(correio.para, QStringList{QStringLiteral("cliente@exemplo.com.br")});
    ASSERT_EQ(correio.nomes.size(), 1);
    // The request's Id as written (sequence in three digits).
    EXPECT_EQ(correio.nomes[0], QStringLiteral("110110") + chave + QStringLiteral("001-procEventoCTe.xml"));
    EXPECT_TRUE(correio.xml.contains("<eventoCTe"));
    // The attachment given, then one PDF per event, each a file of its own.
    ASSERT_EQ(correio.arquivos.size(), 4);
    EXPECT_EQ(correio.arquivos[0], pasta.path() + "/outro.txt");
    for (int i = 1; i < 4; ++i)
        EXPECT_TRUE(QFileInfo::exists(correio.arquivos[i])) << correio.arquivos[i].toStdString();
    // The component must be back to idle once the sending is over.
    EXPECT_EQ(componente.Status(), TStatusOrtaCTe::stCTeIdle);
}

TEST_F(ImpressaoComponente, WithoutAPrinterTheComponentSaysSo) {
    impressora.SetOrtaCTE(nullptr);
    // The unary plus turns each lambda into a plain function pointer, giving the list elements the
    // one type that the braces need.
    for (const auto& f :
         {+[](TOrtaCTe& c) { c.ImprimirEvento(); }, +[](TOrtaCTe& c) { c.ImprimirEventoPDF(); },
          +[](TOrtaCTe& c) { c.ImprimirInutilizacao(); },
          +[](TOrtaCTe& c) { c.ImprimirInutilizacaoPDF(); }}) {
        try {
            f(componente);
            // Reached only when the call returns normally; it records the failure and lets the
            // loop go on to the remaining operations.
            ADD_FAILURE() << "sem exceção";
        } catch (const EOrtaCTeException& e) {
            EXPECT_EQ(ortaga::mensagemDe(e), QStringLiteral("Componente DACTE não associado."));
        }
    }
    // A printer that does not print events says which operation it lacks.
    struct SoDACTE : TOrtaCTeDACTeBase {
        // No event or voiding method is overridden in this struct, so ImprimirInutilizacao ends in
        // the base's own version, whose message names the operation.
        TOrtaTipoImpressao TipoDACTE() const override { return TOrtaTipoImpressao::tiRetrato; }
        QString PathPDF() const override { return QString(); }
        void ImprimirDACTe(const TCTe*) override {}
        void ImprimirDACTePDF(const TCTe*) override {}
        void ImprimirDACTePDF(QByteArray&, const TCTe*) override {}
    } so;
    componente.DACTE = &so;
    try {
        componente.ImprimirInutilizacao();
        ADD_FAILURE() << "sem exceção";
    } catch (const std::exception& e) {
        EXPECT_EQ(ortaga::mensagemDe(e), QStringLiteral("ImprimirINUTILIZACAO"));
    }
    // The component belongs to the fixture and outlives this local printer, so the pointer is
    // cleared before the printer goes out of scope.
    componente.DACTE = nullptr;
}

} // namespace impressao_componente
