/*
 * Exercises event sending and the protocol query against a local HTTPS server whose answers are
 * fixture files, then checks the fields filled in the component, the files written and the
 * requests received. A test picks its answers with respostas(), which writes an INI of service
 * URLs and makes the component read it; it then loads a note or builds an event and calls
 * EnviarEvento or Consultar. The server keeps the request it answers under the name of the answer
 * file, so pedido() shows what was really sent. The server and its request folder are shared by
 * the suite, and SetUp empties that folder before each test. EventRouting is the exception: it
 * asks the service for its URL and sends nothing.
 */
#include "NFeTeste.h"
#include "OrtaNFeConsulta.h"
#include "OrtaNFeEnvEvento.h"

#include <QDirIterator>

using namespace nfeteste;

namespace {

using enum TOrtaTipoEvento;

const QString kRespostas = QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/data/respostas");

// The event service and the protocol query against the local SEFAZ: the answers are the fixture files.
class SefazTeste : public ComponenteTeste {
protected:
    void SetUp() override {
        ComponenteTeste::SetUp();
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so a server that
        // isn't listening gives this one clear error instead of a row of connection failures.
        ASSERT_GT(servidor.porta(), 0);
        // The server received this path once, in SetUpTestSuite, so the folder has to come back
        // under the same name. Emptying it is what lets an empty pedido() mean that the current
        // test sent nothing.
        QDir(pedidos().path()).removeRecursively();
        QDir().mkpath(pedidos().path());
        TConfiguracoesNFe& c = nfe.Configuracoes();
        c.Certificados().SetArquivoPFX(pastaCertificados() + QStringLiteral("titular.pfx"));
        c.Certificados().SetSenha(kSenhaTeste);
        // The same ca.pem is handed to xmlsec1 as the trusted root in
        // AcceptedCancellationWritesItsProcessedEvent, so the holder's certificate must chain to
        // it.
        c.Certificados().SetArquivoCA(pastaCertificados() + QStringLiteral("ca.pem"));
        c.WebServices().SetUF(QStringLiteral("SP"));
        c.WebServices().SetTimeOut(5000);
        // A fixed offset keeps the written dates independent of the machine's time zone: 09:30:15
        // on 2026-12-02 goes out as 2026-12-02T09:30:15-03:00, the text that the delivery test
        // looks for.
        c.WebServices().TimeZoneConf.ModoDeteccao = TTimeZoneModoDeteccao::tzManual;
        c.WebServices().TimeZoneConf.TimeZoneStr = QStringLiteral("-03:00");
        c.Arquivos().SalvarEvento = true;
        // Below the test's own folder, where arquivosEvento() searches. AnswersReachTheirOwnEvents
        // deletes this subfolder by name between its cases, so the two paths must stay equal.
        c.Arquivos().PathEvento = pasta.path() + QStringLiteral("/Eventos");
        // Keeps the log lines, because an event that is left unsaved is reported there and not by
        // an exception; HostileQueryAnswers searches them.
        nfe.OnGerarLog = [this](const QString& l, bool&) { log << l; };
    }

    // The answers the local SEFAZ gives to the event service and to the query.
    void respostas(const char* evento, const char* consulta = "sit-100.xml") {
        const QString arquivo = pasta.path() + QStringLiteral("/OrtaNFeServicos.ini");
        // The event URL goes into both the SP and the AN section because the kind of event decides
        // which one is used, as EventRouting shows. With "eve-135.xml" both sections end in
        // /respostas/eve-135.xml. The two-argument arg() replaces both markers in one pass, so a
        // percent sign in the first URL can't be taken for a marker.
        gravar(arquivo, QStringLiteral("[NFe_SP_H]\nRecepcaoEvento_1.00=%1\nNfeConsultaProtocolo_4.00=%2\n"
                                       "[NFe_AN_H]\nRecepcaoEvento_1.00=%1\n")
                            .arg(servidor.url("/respostas/") + QLatin1String(evento),
                                 servidor.url("/respostas/") + QLatin1String(consulta))
                            .toUtf8());
        nfe.Configuracoes().Arquivos().SetIniServicos(arquivo);
        // The parameters of the previous INI are dropped before the new one is read, so that a
        // test can call respostas() again and get other answers.
        nfe.Configuracoes().WebServices().Params.clear();
        nfe.LerParamsIni(false);
    }

    TInfEvento&
    cancelamento(const QString& xJust = QStringLiteral("Pedido cancelado pelo cliente antes da entrega")) {
        // Sets neither key, sequence nor protocol: the callers load a note first, and the event is
        // completed from it when it is sent. The reference points into the component's own batch,
        // so it shows what sending fills in, and it must not be used after Evento.Clear().
        TInfEvento& ev = nfe.EventoNFe().Evento.New().InfEvento;
        ev.tpEvento = teCancelamento;
        ev.dhEvento = QDateTime(QDate(2026, 12, 2), QTime(9, 30, 15));
        ev.detEvento.xJust = xJust;
        return ev;
    }

    QStringList arquivosEvento() const {
        QStringList r;
        QDirIterator it(pasta.path(), {QStringLiteral("*-procEventoNFe.xml")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            r << QFileInfo(it.next()).fileName();
        // Directory iteration promises no order, and the callers compare with a fixed list. Since
        // just the file names are returned, the subfolders chosen below the test folder don't
        // matter.
        r.sort();
        return r;
    }
    QByteArray pedido(const char* nome) {
        // The name is that of the answer fixture, not of a request: pedido("eve-135.xml") is the
        // request that was answered with eve-135.xml. The tests read an empty result as no
        // request.
        return lerBytes(pedidos().path() + QLatin1Char('/') + QLatin1String(nome));
    }

    // One server for the whole suite; each test starts with no request kept.
    static QTemporaryDir& pedidos() {
        // Built on first use, which is in SetUpTestSuite, and destroyed at program exit. It
        // therefore outlives the server that writes into it.
        static QTemporaryDir d;
        return d;
    }
    static void SetUpTestSuite() {
        s_servidor = new ortaga::test::ServidorHttps(kRespostas, pedidos().path());
    }
    static void TearDownTestSuite() {
        delete s_servidor;
        // The null pointer marks that no server is left; if the suite runs again in the same
        // process, SetUpTestSuite creates a new one.
        s_servidor = nullptr;
    }
    static inline ortaga::test::ServidorHttps* s_servidor = nullptr;
    // Bound when each test object is constructed. GoogleTest runs SetUpTestSuite before that, so
    // the pointer is already set.
    ortaga::test::ServidorHttps& servidor = *s_servidor;
    QStringList log;
};

QString idEvento(const char* codigo, int nSeq) {
    // Code, key and sequence padded to two digits: "110111" and 1 give 110111, the 44 digits of
    // the key, then 01, 52 characters in total. The XML Id puts "ID" in front of this, while the
    // file name uses it bare, so callers add the prefix themselves where they need it.
    return QLatin1String(codigo) + QLatin1String(kChave1) +
           QStringLiteral("%1").arg(nSeq, 2, 10, QLatin1Char('0'));
}

// A service whose endpoint choice the test can call alone.
class RotaEvento : public TNFeEnvEvento {
public:
    using TNFeEnvEvento::DefinirURL;
    using TNFeEnvEvento::TNFeEnvEvento;
};

} // namespace

TEST_F(SefazTeste, EventRouting) {
    const QString arquivo = pasta.path() + QStringLiteral("/rotas.ini");
    // Each entry has a URL of its own, so the URL found tells exactly which section and which
    // service name were used. None of these addresses is contacted.
    gravar(arquivo,
           "[NFe_SP_H]\nRecepcaoEvento_1.00=https://sp/evento\n"
           "[NFe_AN_H]\nRecepcaoEvento_1.00=https://an/evento\n"
           "[NFe_SVRS_H]\nRecepcaoEvento_1.00=https://svrs/evento\n"
           "[NFe_SVC-RS_H]\nRecepcaoEvento_1.00=https://svc-rs/evento\n"
           "[NFCe_SP_H]\nRecepcaoEvento_1.00=https://sp/nfce/evento\nEventoEPEC_1.00=https://sp/nfce/epec\n"
           "[NFCe_AN_H]\nRecepcaoEvento_1.00=https://an/nfce/evento\n");
    nfe.Configuracoes().Arquivos().SetIniServicos(arquivo);
    nfe.Configuracoes().WebServices().Params.clear();
    nfe.LerParamsIni(false);
    QString chaveNFCe = QLatin1String(kChave1);
    // Characters 20 and 21 of an access key hold the document model, here turned into 65. The
    // check digit isn't recomputed, which is enough for choosing a route.
    chaveNFCe.replace(20, 2, QStringLiteral("65"));
    // The route depends on three things together. Cancellation goes to the state's section in
    // normal emission but to SVC-RS under that contingency form; the manifestation kinds go to AN;
    // teConcFinanceira goes to SVRS for an NF-e but to SP for an NFC-e. EPEC of an NFC-e has its
    // own service name, EventoEPEC_1.00, whereas for an NF-e it is the ordinary event service of
    // AN.
    const struct {
        TOrtaTipoEvento tipo;
        TpcnModeloDF modelo;
        TOrtaTipoEmissao forma;
        QString chave;
        const char* url;
    } casos[] = {
        {teCancelamento, TpcnModeloDF::moNFe, TOrtaTipoEmissao::teNormal, QLatin1String(kChave1),
         "https://sp/evento"},
        {teCCe, TpcnModeloDF::moNFe, TOrtaTipoEmissao::teNormal, QLatin1String(kChave1), "https://sp/evento"},
        {teManifDestCiencia, TpcnModeloDF::moNFe, TOrtaTipoEmissao::teNormal, QLatin1String(kChave1),
         "https://an/evento"},
        {teManifDestConfirmacao, TpcnModeloDF::moNFe, TOrtaTipoEmissao::teNormal, QLatin1String(kChave1),
         "https://an/evento"},
        {teCancelamento, TpcnModeloDF::moNFe, TOrtaTipoEmissao::teSVCRS, QLatin1String(kChave1),
         "https://svc-rs/evento"},
        {teInsucessoEntregaNFe, TpcnModeloDF::moNFe, TOrtaTipoEmissao::teNormal, QLatin1String(kChave1),
         "https://svrs/evento"},
        {teCancGenerico, TpcnModeloDF::moNFe, TOrtaTipoEmissao::teNormal, QLatin1String(kChave1),
         "https://svrs/evento"},
        {teConcFinanceira, TpcnModeloDF::moNFe, TOrtaTipoEmissao::teNormal, QLatin1String(kChave1),
         "https://svrs/evento"},
        {teConcFinanceira, TpcnModeloDF::moNFCe, TOrtaTipoEmissao::teNormal, chaveNFCe,
         "https://sp/nfce/evento"},
        {teEPECNFe, TpcnModeloDF::moNFCe, TOrtaTipoEmissao::teNormal, chaveNFCe, "https://sp/nfce/epec"},
        {teEPECNFe, TpcnModeloDF::moNFe, TOrtaTipoEmissao::teNormal, QLatin1String(kChave1),
         "https://an/evento"},
    };
    for (const auto& c : casos) {
        // Model and emission form are settings of the shared component and survive from one case
        // to the next, so both are set each time; the batch is new for each case.
        nfe.Configuracoes().Geral().SetModeloDF(c.modelo);
        nfe.Configuracoes().Geral().FormaEmissao = c.forma;
        TEventoNFe lote;
        TInfEvento& ev = lote.Evento.New().InfEvento;
        ev.tpEvento = c.tipo;
        ev.chNFe = c.chave;
        ev.tpAmb = TOrtaTipoAmbiente::taHomologacao;
        RotaEvento s(nfe, lote);
        // Called directly, which the using declaration in RotaEvento makes possible, so the choice
        // of endpoint is tested without building or sending a message.
        s.DefinirURL();
        EXPECT_EQ(s.URL, QLatin1String(c.url)) << int(c.tipo) << ' ' << int(c.modelo);
    }
}

TEST_F(SefazTeste, AcceptedCancellationWritesItsProcessedEvent) {
    respostas("eve-135.xml");
    // Loaded together with its protocol, so the event can take the protocol from the note.
    // CancellationWithoutProtocolAsksTheQueryFirst covers a note without one.
    notas().LoadFromString(nfeProc(nfe1(), protocolo()));
    cancelamento();
    ASSERT_TRUE(nfe.EnviarEvento(1));

    const TInfEventoCollectionItem& item = nfe.EventoNFe().Evento[0];
    EXPECT_EQ(item.InfEvento.Id, QStringLiteral("ID") + idEvento("110111", 1));
    EXPECT_EQ(item.RetInfEvento.cStat, 135);
    EXPECT_EQ(item.RetInfEvento.nProt, QStringLiteral("135260000000050"));
    EXPECT_EQ(arquivosEvento(), QStringList{idEvento("110111", 1) + QStringLiteral("-procEventoNFe.xml")});
    ASSERT_TRUE(
        item.RetInfEvento.NomeArquivo.endsWith(idEvento("110111", 1) + QStringLiteral("-procEventoNFe.xml")));
    EXPECT_TRUE(item.RetInfEvento.XML.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><procEventoNFe"));

    // The request: signed, without a SOAP header in layout 4.00.
    const QByteArray enviado = pedido("eve-135.xml");
    // idLote is the argument given to EnviarEvento, here 1.
    EXPECT_TRUE(enviado.contains(
        "<envEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><idLote>1</idLote>"));
    EXPECT_TRUE(enviado.contains("<SignatureValue>"));
    EXPECT_FALSE(enviado.contains("Header"));

    // The file: the processed event validates and its event signature verifies on its own.
    const QString arquivo = item.RetInfEvento.NomeArquivo;
    QString erro;
    // Validates the file as it was written to disk, and against the schema of the whole processed
    // event, so the envelope, the event and the answer are checked together.
    EXPECT_TRUE(nfe.SSL().Validar(
        QString::fromUtf8(lerBytes(arquivo)),
        ortaga::test::nfeSchemasDir() + QStringLiteral("/procEventoCancNFe_v1.00.xsd"), erro))
        << erro.toStdString();
    QProcess xmlsec;
    // An independent program checks the signature. The signature refers to infEvento by its Id,
    // and xmlsec1 takes that attribute for an identifier only when --id-attr names the element and
    // its namespace; without the option the reference isn't resolved.
    xmlsec.start(QStringLiteral("xmlsec1"),
                 {QStringLiteral("--verify"), QStringLiteral("--id-attr:Id"),
                  QStringLiteral("http://www.portalfiscal.inf.br/nfe:infEvento"),
                  QStringLiteral("--trusted-pem"), pastaCertificados() + QStringLiteral("ca.pem"), arquivo});
    // Also fails when xmlsec1 couldn't be started, since waitForFinished then returns false, so a
    // missing tool stops the test here rather than at the exit code.
    ASSERT_TRUE(xmlsec.waitForFinished(30000));
    EXPECT_EQ(xmlsec.exitCode(), 0) << xmlsec.readAllStandardError().toStdString();
}

TEST_F(SefazTeste, AnswersReachTheirOwnEvents) {
    struct Caso {
        const char* resposta;
        // One entry for each event to send. cStats and protocolos are read by the same position,
        // so the three lists need equal lengths.
        QList<int> seqs;
        QList<int> cStats;
        QStringList protocolos;
        int arquivos;
    };
    // A rejected event (573) gets its status but no protocol and no file. An answer about another
    // key belongs to none of the events sent, so the event stays at status 0.
    const Caso casos[] = {
        {"eve-573.xml", {1}, {573}, {QString()}, 0},
        {"eve-outra-chave.xml", {1}, {0}, {QString()}, 0},
        // Two letters of one note: each its own answer and its own file, whatever the order of the answers.
        {"eve-cce-2.xml",
         {1, 2},
         {135, 135},
         {QStringLiteral("135260000000061"), QStringLiteral("135260000000062")},
         2},
    };
    for (const Caso& c : casos) {
        respostas(c.resposta);
        // Files of the previous case would otherwise be counted in this one. For the same reason
        // the notes and the events are cleared before they are filled again.
        QDir(pasta.path() + QStringLiteral("/Eventos")).removeRecursively();
        notas().Clear();
        notas().LoadFromString(nfeProc(nfe1(), protocolo()));
        TInfEventoCollection& eventos = nfe.EventoNFe().Evento;
        eventos.Clear();
        for (int seq : c.seqs) {
            // The two-letter case needs two events of one note, told apart by their sequence; the
            // other cases send a single cancellation.
            if (QLatin1String(c.resposta) == QLatin1String("eve-cce-2.xml")) {
                TInfEvento& ev = eventos.New().InfEvento;
                ev.tpEvento = teCCe;
                ev.nSeqEvento = seq;
                ev.dhEvento = QDateTime(QDate(2026, 12, 2), QTime(9, 30, 15));
                ev.detEvento.xCorrecao = QStringLiteral("Correcao numero %1 do documento").arg(seq);
            } else {
                cancelamento();
            }
        }
        // mensagem() returns the text of the exception, or this fixed text when there was none.
        // The rejected and the unmatched event must pass here too: they show in the event's
        // status, not as an exception.
        ASSERT_EQ(mensagem([&] { EXPECT_TRUE(nfe.EnviarEvento(1)); }), QStringLiteral("<sem exceção>"))
            << c.resposta;
        for (int k = 0; k < eventos.Count(); ++k) {
            EXPECT_EQ(eventos[k].RetInfEvento.cStat, c.cStats[k]) << c.resposta << ' ' << k;
            EXPECT_EQ(eventos[k].RetInfEvento.nProt, c.protocolos[k]) << c.resposta << ' ' << k;
            // The processed event is built just for status 135 in these cases; with 573 or 0 the
            // XML has to stay empty.
            EXPECT_EQ(eventos[k].RetInfEvento.XML.isEmpty(), c.cStats[k] != 135) << c.resposta;
        }
        EXPECT_EQ(arquivosEvento().size(), c.arquivos) << c.resposta;
    }
    // The letter sent with the fixed conditions of use.
    EXPECT_TRUE(pedido("eve-cce-2.xml").contains("<xCondUso>A Carta de Correcao e disciplinada"));
}

TEST_F(SefazTeste, RefusedOrUnreadableBatchRaisesAndFillsNothing) {
    // Three failures at different levels: the SEFAZ rejects the batch as a whole, the answer can't
    // be read as XML because it has a document type declaration, and the server has no such file
    // and gives a 404.
    const struct {
        const char* resposta;
        const char* mensagem;
    } casos[] = {
        {"eve-215.xml", "Rejeicao: Falha no schema XML"},
        {"eve-doctype.xml", "Retorno do evento não pôde ser lido."},
        {"nao-existe.xml", "Erro HTTP: 404"},
    };
    for (const auto& c : casos) {
        respostas(c.resposta);
        notas().Clear();
        notas().LoadFromString(nfeProc(nfe1(), protocolo()));
        nfe.EventoNFe().Evento.Clear();
        cancelamento();
        const QString m = mensagem([&] { nfe.EnviarEvento(1); });
        EXPECT_TRUE(m.contains(QString::fromUtf8(c.mensagem))) << c.resposta << ": " << m.toStdString();
        EXPECT_EQ(nfe.EventoNFe().Evento[0].RetInfEvento.cStat, 0) << c.resposta;
        EXPECT_TRUE(arquivosEvento().isEmpty()) << c.resposta;
        // The component must return to idle after the exception as well, and the next round of the
        // loop uses the same component.
        EXPECT_EQ(nfe.Status(), TStatusOrtaNFe::stIdle);
    }
}

TEST_F(SefazTeste, SchemaFailureRaisesBeforeAnyRequest) {
    respostas("eve-135.xml");
    notas().LoadFromString(nfeProc(nfe1(), protocolo()));
    // Five characters, too few for the schema, while the rest of the event is valid.
    cancelamento(QStringLiteral("curta"));
    const QString m = mensagem([&] { nfe.EnviarEvento(1); });
    EXPECT_TRUE(m.startsWith(QStringLiteral("Falha na validação"))) << m.toStdString();
    // No kept request shows that validation comes before transmission.
    EXPECT_TRUE(pedido("eve-135.xml").isEmpty()) << "nothing was sent";

    // Without this the short cancellation would still be in the batch, and its schema error could
    // hide the one expected next.
    nfe.EventoNFe().Evento.Clear();
    TInfEvento& ev = nfe.EventoNFe().Evento.New().InfEvento;
    ev.tpEvento = teRegistroCTe; // a kind this service has no schema for
    ev.dhEvento = QDateTime(QDate(2026, 12, 2), QTime(9, 30, 15));
    EXPECT_EQ(mensagem([&] { nfe.EnviarEvento(1); }),
              QStringLiteral("Falha na validação da Mensagem do Evento: Schema do Evento não foi definido"));
    EXPECT_TRUE(pedido("eve-135.xml").isEmpty());
}

TEST_F(SefazTeste, CancellationWithoutProtocolAsksTheQueryFirst) {
    respostas("eve-135.xml", "sit-100.xml");
    // The bare note, without the nfeProc envelope, so there is no protocol to copy into the event.
    // The service first queries the SEFAZ, here answered by sit-100.xml, and takes the number from
    // that answer.
    notas().LoadFromString(nfe1());
    TInfEvento& ev = cancelamento();
    ASSERT_TRUE(nfe.EnviarEvento(1));
    // Read through the reference taken before sending: the protocol is filled into the same event
    // object, and the next check finds it in the message.
    EXPECT_EQ(ev.detEvento.nProt, QStringLiteral("135260000000001"));
    EXPECT_TRUE(pedido("eve-135.xml").contains("<nProt>135260000000001</nProt>"));
}

TEST_F(SefazTeste, AuthorisedAnswerRewritesTheLoadedNoteInBothFiles) {
    respostas("eve-135.xml", "sit-100.xml");
    const QString arquivo = pasta.path() + QStringLiteral("/recebida/nota.xml");
    gravar(arquivo, nfe1().toUtf8());
    // Loaded from a file and not from a string, so that the note knows where it came from and can
    // be written back there.
    ASSERT_TRUE(notas().LoadFromFile(arquivo));
    // With an empty key the query takes its keys from the loaded notes; the request checked below
    // contains kChave1.
    ASSERT_TRUE(nfe.Consultar(QString(), false));
    TNFeConsulta& c = *nfe.WebServices().Consulta;
    EXPECT_EQ(c.cStat, 100);
    EXPECT_EQ(c.Protocolo, QStringLiteral("135260000000001"));
    EXPECT_TRUE(pedido("sit-100.xml")
                    .contains("<consSitNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
                              "<tpAmb>2</tpAmb><xServ>CONSULTAR</xServ><chNFe>" +
                              QByteArray(kChave1) + "</chNFe></consSitNFe>"));

    NotaFiscal& nota = notas()[0];
    EXPECT_EQ(nota.NFe().procNFe.nProt, QStringLiteral("135260000000001"));
    EXPECT_EQ(nota.NFe().procNFe.cStat, 100);
    // The signed document exactly as it was, then the protocol.
    const QString proc = nota.XMLOriginal();
    EXPECT_TRUE(proc.contains(QLatin1String("<nfeProc"))) << proc.left(200).toStdString();
    EXPECT_TRUE(proc.contains(nfe1())) << "the signed text is kept byte for byte";
    EXPECT_TRUE(proc.contains(QLatin1String("<nProt>135260000000001</nProt>")));
    // The file the note was loaded from and the path the component computes for it. Both must hold
    // the envelope around the unchanged signed text.
    for (const QString& f : {arquivo, nota.CalcularNomeArquivoCompleto()}) {
        const QString gravado = QString::fromUtf8(lerBytes(f));
        EXPECT_TRUE(gravado.contains(QLatin1String("<nfeProc"))) << f.toStdString();
        EXPECT_TRUE(gravado.contains(nfe1())) << f.toStdString();
    }
}

TEST_F(SefazTeste, QueryAnswersSetProtocolAndEvents) {
    // A registered cancellation: the protocol is the event's, not the authorisation's.
    respostas("eve-135.xml", "sit-100-canc.xml");
    ASSERT_TRUE(nfe.Consultar(QLatin1String(kChave1), false));
    // The later queries of this test refill this same service object, so the reference is used
    // again further down.
    TNFeConsulta& c = *nfe.WebServices().Consulta;
    EXPECT_EQ(c.Protocolo, QStringLiteral("135260000000099"));
    // The last argument is the offset in seconds, -10800. QDateTime compares instants, so a value
    // of 12:31:00 UTC would be equal too.
    EXPECT_EQ(c.DhRecbto, QDateTime(QDate(2026, 12, 2), QTime(9, 31, 0), Qt::OffsetFromUTC, -3 * 3600));
    ASSERT_EQ(c.procEventoNFe.Count(), 1);
    EXPECT_EQ(c.procEventoNFe[0].RetEventoNFe.InfEvento.detEvento.xJust,
              QStringLiteral("Pedido cancelado pelo cliente antes da entrega"));

    // Two events, nothing loaded: two event files, and no combined file.
    respostas("eve-135.xml", "sit-2eventos.xml");
    ASSERT_TRUE(nfe.Consultar(QLatin1String(kChave1), true));
    EXPECT_EQ(arquivosEvento(), (QStringList{idEvento("110110", 1) + QStringLiteral("-procEventoNFe.xml"),
                                             idEvento("110110", 2) + QStringLiteral("-procEventoNFe.xml")}));
    QDirIterator it(pasta.path(), {QStringLiteral("*-NFeDFe.xml")}, QDir::Files,
                    QDirIterator::Subdirectories);
    EXPECT_FALSE(it.hasNext());

    // Not found at the SEFAZ: false, and the service holds the reason.
    respostas("eve-135.xml", "sit-217.xml");
    EXPECT_TRUE(nfe.Consultar(QLatin1String(kChave1), false));
    EXPECT_EQ(c.cStat, 217);
    EXPECT_EQ(c.XMotivo, QStringLiteral("Rejeicao: NF-e nao consta na base de dados da SEFAZ"));
}

TEST_F(SefazTeste, HostileQueryAnswers) {
    // A protocol whose digest is not the document's binds nothing to it.
    respostas("eve-135.xml", "sit-digest.xml");
    // Loaded without a protocol, so the two checks after the query can tell whether any part of
    // the answer was written into the note.
    notas().LoadFromString(nfe1());
    EXPECT_EQ(mensagem([&] { nfe.Consultar(QString(), false); }),
              QStringLiteral("DigestValue do documento %1 não confere.").arg(QLatin1String(kChave1)));
    EXPECT_TRUE(notas()[0].NFe().procNFe.nProt.isEmpty());
    EXPECT_FALSE(notas()[0].XMLOriginal().contains(QLatin1String("<nfeProc")));

    // An event whose identifier and author would lead the file elsewhere is not saved.
    respostas("eve-135.xml", "sit-hostil.xml");
    // The query still succeeds: an event that can't be filed is skipped and logged, and doesn't
    // make the whole call fail.
    ASSERT_TRUE(nfe.Consultar(QLatin1String(kChave1), true));
    EXPECT_TRUE(arquivosEvento().isEmpty());
    // This absolute path is outside the test folder, where arquivosEvento() can't see it, so it
    // gets its own check.
    EXPECT_FALSE(QFileInfo::exists(
        QStringLiteral("/tmp/ortaga-evento-invasor-0000000000000000000001-procEventoNFe.xml")));
    EXPECT_TRUE(
        log.join(QLatin1Char('\n')).contains(QStringLiteral("ERRO: Evento com identificação inválida")));
}

TEST_F(SefazTeste, DeliveryProofIsSignedValidatedSentAndFiled) {
    respostas("eve-entrega-135.xml");
    TInfEvento& ev = nfe.EventoNFe().Evento.New().InfEvento;
    ev.tpEvento = teComprEntregaNFe;
    // No note is loaded here, so unlike cancelamento() the event has to bring its own key and
    // sequence.
    ev.chNFe = QLatin1String(kChave1);
    ev.dhEvento = QDateTime(QDate(2026, 12, 2), QTime(9, 30, 15));
    ev.nSeqEvento = 1;
    TDetEvento& d = ev.detEvento;
    d.cOrgaoAutor = 35;
    d.verAplic = QStringLiteral("Ortaga 1.0");
    d.dhEntrega = ev.dhEvento;
    d.nDoc = QStringLiteral("12345678");
    d.xNome = QStringLiteral("Maria da Silva");
    d.hashComprovante = QStringLiteral("AAECAwQFBgcICQoLDA0ODxAREhM=");
    d.dhHashComprovante = ev.dhEvento;
    ASSERT_TRUE(nfe.EnviarEvento(1));

    const TInfEventoCollectionItem& item = nfe.EventoNFe().Evento[0];
    EXPECT_EQ(item.RetInfEvento.cStat, 135);
    EXPECT_EQ(item.RetInfEvento.nProt, QStringLiteral("135260000000077"));
    const QByteArray enviado = pedido("eve-entrega-135.xml");
    EXPECT_TRUE(enviado.contains("<tpEvento>110130</tpEvento>"));
    // tpAutor isn't set in this test, so the 1 in the message is the component's own value.
    EXPECT_TRUE(enviado.contains("<descEvento>Comprovante de Entrega da NF-e</descEvento><cOrgaoAutor>35</"
                                 "cOrgaoAutor><tpAutor>1</tpAutor>"));
    // The offset is the manual one from SetUp; dhEvento itself is given without a zone.
    EXPECT_TRUE(enviado.contains("<dhEntrega>2026-12-02T09:30:15-03:00</dhEntrega>"));
    EXPECT_TRUE(enviado.contains("<SignatureValue>"));
    EXPECT_EQ(arquivosEvento(), QStringList{idEvento("110130", 1) + QStringLiteral("-procEventoNFe.xml")});
    QString erro;
    EXPECT_TRUE(nfe.SSL().Validar(
        QString::fromUtf8(lerBytes(item.RetInfEvento.NomeArquivo)),
        ortaga::test::nfeSchemasDir() + QStringLiteral("/procEventoEntregaNFe_v1.00.xsd"), erro))
        << erro.toStdString();
}
