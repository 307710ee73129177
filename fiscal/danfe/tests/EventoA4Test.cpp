// The A4 event printout: what each kind of event prints (pdftotext), the document box taken from the key,
// and which loaded document an event is printed with.
#include "AmostraNFe.h"
#include "DANFeEventoRL.h"
#include "DanfeTeste.h"
#include "OrtaDFeUtil.h"
#include "ReportPreview.h"
#include "TestSupport.h"

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace danfeteste;
namespace report = ortaga::report;
using ortaga::Currency;

namespace {

// Passing "-" as the output name sends the text to standard output, so no text file is left in the
// folder. The -layout option keeps columns where they stand on the page, so a value stays on the
// line of its neighbours. An empty result makes the positive checks fail and prints the empty text
// with them.
QString textoPdfEvento(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Returns one entry per symbol found on the page, in zbarimg's "TYPE:data" form, so comparing with
// a one-element list also proves that no second code was printed. The page image goes into pasta,
// which must exist already. One QProcess serves both tools in turn, so the first must have
// finished before the second starts.
QStringList codigosDeBarrasEvento(const QString& pdf, const QString& pasta) {
    QProcess p;
    // The -singlefile option renders one page and adds no page number to the name. pdftoppm
    // appends ".png" itself, so the argument ends in "/evento" and the next step reads
    // "/evento.png".
    p.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-singlefile"),
             QStringLiteral("-png"), pdf, pasta + QStringLiteral("/evento")});
    p.waitForFinished(60000);
    p.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), pasta + QStringLiteral("/evento.png")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Starts with a DANFE bound to an empty component and a printer that writes a PDF. Tests add
// documents with nova() and events with evento(), then either fill a form directly to see its
// prepared texts or call imprimir() to read what reached the page.
class EventoA4 : public ::testing::Test {
protected:
    void SetUp() override {
        // The printer created further down needs a running Qt application, so this call has to
        // stay ahead of it.
        ortaga::test::ensureApplication();
        ortaga::forcarFormatosBrasileiros();
        danfe.SetOrtaNFE(&nfe);
        danfe.MostraPreview = false;
        danfe.MostraStatus = false;
        impressora = std::make_unique<report::SystemPrinter>();
        impressora->printer().setOutputFormat(QPrinter::PdfFormat);
        impressora->printer().setOutputFileName(saida());
        // Only a plain pointer is handed over. The fixture keeps ownership, so impressora must not
        // be reset while danfe may still print.
        danfe.ImpressoraRelatorio = impressora.get();
    }
    QString saida() const { return pasta.path() + QStringLiteral("/evento.pdf"); }
    // Adds a document filled with the sample data and gives it its own number, recipient and
    // access key. The number and recipient tell two documents apart on paper, and the key is what
    // an event is matched by.
    TNFe& nova(int numero, const QString& destinatario) {
        TNFe& n = nfe.NotasFiscais().Add().NFe();
        amostra::amostraCompleta(n, 55, 1);
        n.Ide.nNF = numero;
        n.Dest.xNome = destinatario;
        // The ID is "NFe" followed by the key. The key is built from the issue date, issuer,
        // series and number, so it must be computed after the sample has filled them, and again if
        // one of them changes.
        n.infNFe.ID =
            QStringLiteral("NFe") + OrtaDFeUtil::GerarChaveAcesso(35, n.Ide.dEmi, n.Emit.CNPJCPF, n.Ide.serie,
                                                                  numero, 1, n.Ide.cNF, 55);
        return n;
    }
    // Fills what the event kinds have in common and leaves detEvento and RetInfEvento to the test.
    // An event that gets no RetInfEvento stands for one that was never answered. The test
    // environment set here is what puts the "SEM VALOR FISCAL" notice on the page.
    TInfEventoCollectionItem& evento(ortaga::fiscal::TOrtaTipoEvento tipo, const QString& chave) {
        TInfEventoCollectionItem& e = nfe.EventoNFe().Evento.Add();
        e.InfEvento.tpEvento = tipo;
        e.InfEvento.chNFe = chave;
        e.InfEvento.nSeqEvento = 1;
        e.InfEvento.tpAmb = ortaga::fiscal::TOrtaTipoAmbiente::taHomologacao;
        e.InfEvento.versaoEvento = QStringLiteral("1.00");
        e.InfEvento.dhEvento = QDateTime(QDate(2026, 12, 2), QTime(9, 30, 0));
        return e;
    }
    // Prints the batch; each event is its own job, so the file holds the last one.
    QString imprimir(const TNFe* n = nullptr) {
        // With a null document the component looks for the loaded one whose key the event carries;
        // a document passed in takes precedence.
        danfe.ImprimirEVENTO(n);
        return textoPdfEvento(saida());
    }

    // Members are destroyed in reverse order, so the folder declared first is still there while
    // the printer that writes into it goes away.
    QTemporaryDir pasta;
    TOrtaNFe nfe;
    TOrtaNFeDANFeRL danfe;
    std::unique_ptr<report::SystemPrinter> impressora; // needs the application first
};

TEST_F(EventoA4, CartaDeCorrecaoSemDocumentoMostraCondicoesCorrecaoEOsDadosDaChave) {
    // The expected box values are slices of this key: 35, then 2612 for 12/26, the issuer's 14
    // digits, 55 as model, 001 as series and 000001234 as number, printed as 000.001.234.
    const QString chave = QStringLiteral("35261211222333000181550010000012341123456784");
    TInfEventoCollectionItem& e = evento(ortaga::fiscal::TOrtaTipoEvento::teCCe, chave);
    e.InfEvento.detEvento.SetxCondUso(QStringLiteral(
        "A Carta de Correção é disciplinada pelo Ajuste SINIEF: I - as variáveis|II - a correção: "
        "I também"));
    e.InfEvento.detEvento.xCorrecao = QStringLiteral("Onde se lê caixa, leia-se pacote|Peso bruto 10 kg");
    e.RetInfEvento.cStat = 135;
    e.RetInfEvento.xMotivo = QStringLiteral("Evento registrado e vinculado a NF-e");
    e.RetInfEvento.nProt = QStringLiteral("135260000077777");
    e.RetInfEvento.dhRegEvento = QDateTime(QDate(2026, 12, 2), QTime(9, 31, 5));

    // The form is built by hand with no document, so its prepared texts can be compared exactly,
    // before page layout wraps or moves them. Dados() is filled by InicializarDados(), which has
    // to run first.
    TfrlDANFeEventoRLRetrato form(danfe, e, nullptr);
    form.InicializarDados();
    const TDadosEventoRetrato& d = form.Dados();
    EXPECT_EQ(d.Condicoes, QStringLiteral("A Carta de Correção é disciplinada pelo Ajuste SINIEF:\r\nI - as "
                                          "variáveis\r\nII - a correção: I também"));
    EXPECT_EQ(d.Correcao, QStringLiteral("Onde se lê caixa, leia-se pacote\r\nPeso bruto 10 kg"));
    EXPECT_EQ(d.Modelo, QStringLiteral("55"));
    EXPECT_EQ(d.Serie, QStringLiteral("001"));
    EXPECT_EQ(d.Numero, QStringLiteral("000.001.234"));
    EXPECT_EQ(d.MesAno, QStringLiteral("12/26"));
    EXPECT_FALSE(d.ExibeJustificativa);

    const QString t = imprimir();
    for (const char* esperado :
         {"CONDIÇÕES DE USO", "Ajuste SINIEF:", "CORREÇÃO", "Onde se lê caixa, leia-se pacote",
          "Peso bruto 10 kg", "135 - Evento registrado e vinculado a NF-e", "135260000077777",
          "02/12/2026 09:31:05", "HOMOLOGAÇÃO - SEM VALOR FISCAL", "000.001.234",
          "Não possui valor fiscal. Simples representação do evento indicado abaixo."})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.toStdString();
    // The item must begin a line of the PDF, which shows that the break put into the prepared text
    // also survives on the page.
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("\\n\\s*I - as variáveis"))));
    // The issuer box needs a loaded document. Here there is only the key, so the box is left out
    // instead of being printed empty.
    EXPECT_FALSE(t.contains(QStringLiteral("EMITENTE")));
    EXPECT_FALSE(t.contains(QStringLiteral("JUSTIFICATIVA")));
    // The bar code must read back as the full 44 digits of the key, and must be the only code on
    // the page.
    EXPECT_EQ(codigosDeBarrasEvento(saida(), pasta.path()), QStringList{QStringLiteral("CODE-128:") + chave});
}

TEST_F(EventoA4, CancelamentoComOuSemRespostaEODocumentoDaChave) {
    nova(1, QStringLiteral("Cliente Um"));
    TNFe& segunda = nova(2, QStringLiteral("Cliente Dois"));
    // The event's key has no prefix, so mid(3) drops the "NFe" with which the document's ID
    // starts.
    TInfEventoCollectionItem& e =
        evento(ortaga::fiscal::TOrtaTipoEvento::teCancelamento, segunda.infNFe.ID.mid(3));
    e.InfEvento.detEvento.xJust = QStringLiteral("Pedido cancelado pelo cliente antes da entrega");
    e.RetInfEvento.cStat = 135;
    e.RetInfEvento.xMotivo = QStringLiteral("Evento registrado e vinculado a NF-e");
    e.RetInfEvento.nProt = QStringLiteral("135260000088888");
    e.RetInfEvento.dhRegEvento = QDateTime(QDate(2026, 12, 2), QTime(10, 0, 0));

    // The loaded document of the event's key, though another comes first.
    QString t = imprimir();
    EXPECT_TRUE(t.contains(QStringLiteral("Cliente Dois"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Cliente Um")));
    EXPECT_TRUE(t.contains(QStringLiteral("EMITENTE")));
    EXPECT_TRUE(t.contains(QStringLiteral("JUSTIFICATIVA")));
    EXPECT_TRUE(t.contains(QStringLiteral("Pedido cancelado pelo cliente antes da entrega")));
    EXPECT_TRUE(t.contains(QStringLiteral("135 - Evento registrado e vinculado a NF-e")));
    EXPECT_TRUE(t.contains(QStringLiteral("02/12/2026 10:00:00")));
    // A cancellation has a justification and no correction, the reverse of the correction letter
    // above.
    EXPECT_FALSE(t.contains(QStringLiteral("CORREÇÃO")));

    // Never answered, and about a document not loaded.
    e.RetInfEvento = TRetInfEvento();
    // This key matches neither loaded document. The same event is printed again to the same PDF
    // path, so the text read next belongs to this second job.
    e.InfEvento.chNFe = QStringLiteral("35261299888777000166550010000099991000099991");
    t = imprimir();
    EXPECT_FALSE(t.contains(QStringLiteral("135 -")));
    EXPECT_FALSE(t.contains(QStringLiteral("02/12/2026 10:00:00")));
    EXPECT_FALSE(t.contains(QStringLiteral("EMITENTE"))) << t.toStdString();
    // The number is still known without a document: digits 26 to 34 of the key are 000009999.
    EXPECT_TRUE(t.contains(QStringLiteral("000.009.999")));

    // A document given wins over the key.
    t = imprimir(&nfe.NotasFiscais()[0].NFe());
    // The event still carries the unmatched key, so this recipient can only come from the document
    // passed in.
    EXPECT_TRUE(t.contains(QStringLiteral("Cliente Um")));
}

// Three kinds of event that fill the same boxes from different fields, each checked on its own
// form before the batch is printed.
TEST_F(EventoA4, TextosPorTipoDeEvento) {
    using ortaga::fiscal::TOrtaTipoEvento;
    const QString chave = QStringLiteral("35261211222333000181550010000012341123456784");
    TInfEventoCollectionItem& epec = evento(TOrtaTipoEvento::teEPECNFe, chave);
    epec.InfEvento.detEvento.dest.CNPJCPF = QStringLiteral("11444777000161");
    epec.InfEvento.detEvento.vNF = *Currency::parse(QStringLiteral("12345.6"));
    epec.InfEvento.detEvento.vICMS = *Currency::parse(QStringLiteral("18"));
    TfrlDANFeEventoRLRetrato f1(danfe, epec, nullptr);
    f1.InicializarDados();
    EXPECT_EQ(f1.Dados().Titulo, QStringLiteral("EVENTO PRÉVIO DE EMISSÃO EM CONTINGÊNCIA - EPEC"));
    // The four labels are padded to 16 characters so that the colons line up. Amounts get
    // Brazilian separators and two decimals, 12345.6 becoming 12.345,60, and the ST value that was
    // left unset prints as 0,00.
    EXPECT_EQ(f1.Dados().Condicoes,
              QStringLiteral("Destinatário    : 11444777000161\r\nValor da Nota   : "
                             "12.345,60\r\nValor do ICMS   : 18,00\r\nValor do ICMS ST: 0,00"));
    EXPECT_FALSE(f1.Dados().ExibeCorrecao);

    TInfEventoCollectionItem& insucesso = evento(TOrtaTipoEvento::teInsucessoEntregaNFe, chave);
    // Both texts are filled on purpose: for this kind the box must take xJustMotivo and ignore
    // xJust.
    insucesso.InfEvento.detEvento.xJust = QStringLiteral("não deve aparecer");
    insucesso.InfEvento.detEvento.xJustMotivo = QStringLiteral("Destinatário ausente");
    TfrlDANFeEventoRLRetrato f2(danfe, insucesso, nullptr);
    f2.InicializarDados();
    EXPECT_EQ(f2.Dados().Justificativa, QStringLiteral("Destinatário ausente"));
    EXPECT_FALSE(f2.Dados().ExibeCondicoes);

    TInfEventoCollectionItem& subst = evento(TOrtaTipoEvento::teCancSubst, chave);
    subst.InfEvento.detEvento.xJust = QStringLiteral("Substituída");
    // For a substitution the key of the replacing document follows the justification on a line of
    // its own.
    subst.InfEvento.detEvento.chNFeRef = QStringLiteral("35261211222333000181650010000000011000000011");
    TfrlDANFeEventoRLRetrato f3(danfe, subst, nullptr);
    f3.InicializarDados();
    EXPECT_EQ(f3.Dados().Justificativa,
              QStringLiteral("Substituída\r\n35261211222333000181650010000000011000000011"));

    // Every event of the batch is printed, each on its own job: the last is the substitution.
    const QString t = imprimir();
    EXPECT_TRUE(t.contains(QStringLiteral("35261211222333000181650010000000011000000011")))
        << t.toStdString();
}

// The first call has a component but an empty event list; the second object has no component at
// all. Both must raise an error rather than finish without printing.
TEST_F(EventoA4, SemEventosOuSemComponenteEhErro) {
    EXPECT_THROW(danfe.ImprimirEVENTO(nullptr), ortaga::Erro);
    TOrtaNFeDANFeRL solto;
    EXPECT_THROW(solto.ImprimirEVENTO(nullptr), ortaga::Erro);
}

} // namespace
