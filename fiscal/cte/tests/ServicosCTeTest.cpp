// The CT-e web services against the local SEFAZ (HTTPS, client certificate demanded): the status service,
// the synchronous and the batch authorisation with its receipt polling, and hostile answers. Also the
// component's own answers: contingency key, QR-code address, services-table section.

#include "CTeAmostras.h"
#include "CTeTestSupport.h"
#include "OrtaCTeConhecimentos.h"
#include "OrtaCTeWebServices.h"
#include "ServidorHttps.h"

#include "OrtaUtil.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <zlib.h>

using namespace ortaga::fiscal;
using namespace ortaga::fiscal::cte;

namespace {

// A file that cannot be opened gives an empty array and no error, so a request that was never
// recorded shows up as a failed content check in the test that looks for it.
QByteArray lerArquivo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The body of a request: the gzip+Base64 text inside cteDadosMsg inflated, or the XML as sent.
QString corpo(const QByteArray& envelope) {
    // The search goes from the start tag's name to the next ">", which skips the namespace
    // attribute, and one character further to the content. For <cteDadosMsg xmlns="...">H4s the
    // content therefore begins at the H.
    const qsizetype i = envelope.indexOf("<cteDadosMsg");
    const qsizetype a = envelope.indexOf('>', i) + 1;
    const qsizetype f = envelope.indexOf("</cteDadosMsg>", a);
    const QByteArray dentro = envelope.mid(a, f - a);
    if (dentro.startsWith('<'))
        return QString::fromUtf8(dentro);
    const QByteArray gz = QByteArray::fromBase64(dentro);
    // The zeroed structure leaves the allocator pointers null, which makes zlib use its own.
    // MAX_WBITS is 15, and adding 16 makes inflate expect a gzip header and trailer in place of
    // the zlib ones.
    z_stream z{};
    inflateInit2(&z, 16 + MAX_WBITS);
    // One call with Z_FINISH has to take the whole text, so the buffer of 1 << 20 (1,048,576)
    // bytes is the upper limit for an inflated request. A longer text would not end in
    // Z_STREAM_END and fails the check below; a shorter one is cut to total_out.
    QByteArray saida(1 << 20, Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(gz.constData()));
    z.avail_in = uInt(gz.size());
    z.next_out = reinterpret_cast<Bytef*>(saida.data());
    z.avail_out = uInt(saida.size());
    const int r = inflate(&z, Z_FINISH);
    inflateEnd(&z);
    EXPECT_EQ(r, Z_STREAM_END);
    saida.resize(qsizetype(z.total_out));
    return QString::fromUtf8(saida);
}

// Independent signature check with the test authority's certificates.
bool xmlsecVerifica(const QString& arquivo) {
    // The signature refers to the signed element by the value of its Id. Without a DTD the tool
    // does not know that Id is an identifier, so --id-attr names the attribute and its element,
    // infCte in the CT-e namespace; otherwise the reference would not resolve. The certificate
    // chain is checked against the test authority in ca.pem. The wait ends after 20 seconds.
    QProcess p;
    p.start(QStringLiteral("xmlsec1"),
            {QStringLiteral("--verify"), QStringLiteral("--id-attr:Id"),
             QStringLiteral("http://www.portalfiscal.inf.br/cte:infCte"), QStringLiteral("--trusted-pem"),
             ortaga::test::pastaCertificados() + QStringLiteral("ca.pem"), arquivo});
    p.waitForFinished(20000);
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Runs the component against a local HTTPS server that answers with files and stores each request
// under the name of the file it answered with. The server and its request folder are shared by all
// tests of the run, while the component, its output folder and the recorded waits and states are
// new for each test. A test first calls servicos to choose the answers, then adds documents with
// rodo, calls the component and inspects the stored requests.
class SefazCTe : public ::testing::Test {
protected:
    void SetUp() override {
        // The server keeps the folder path it received when it was created, so the folder is
        // emptied and made again at the same path. Without this, pedidosDe would count requests
        // left by earlier tests.
        QDir(pedidos().path()).removeRecursively();
        QDir().mkpath(pedidos().path());
        TConfiguracoesCTe& c = cte.Configuracoes();
        c.Geral().SetSSLLib(TSSLLib::libOpenSSL);
        const QString certs = ortaga::test::pastaCertificados();
        // The server demands a client certificate, so the holder's PFX and password are needed
        // even for a plain status query. The authority file is the one that issued the test
        // certificates, which the system's own store does not know.
        c.Certificados().SetArquivoPFX(certs + QStringLiteral("titular.pfx"));
        c.Certificados().SetSenha(ortaga::test::kSenhaCertificados);
        c.Certificados().SetArquivoCA(certs + QStringLiteral("ca.pem"));
        c.Arquivos().SetPathSchemas(ortaga::test::cteSchemasDir());
        c.Arquivos().Salvar = true;
        c.Arquivos().PathCTe = pasta.path();
        c.Arquivos().SetPathSalvar(pasta.path() + QStringLiteral("/salvos"));
        c.Arquivos().SepararPorCNPJ = false;
        c.Arquivos().SetSepararPorMes(false);
        c.WebServices().TimeZoneConf.ModoDeteccao = TTimeZoneModoDeteccao::tzTabelaUF;
        c.WebServices().SetUF(QStringLiteral("SP"));
        c.WebServices().Ambiente = TOrtaTipoAmbiente::taHomologacao;
        c.WebServices().SetTimeOut(5000);
        // The receipt service asks for its pauses through this function. Recording the
        // milliseconds instead of sleeping keeps polling tests fast and lets them compare the
        // exact sequence of waits.
        cte.WebServices().Retorno->Aguardar = [this](unsigned ms) { esperas << ms; };
        // Stores the state at the moment of each change, so a test can check the order of the
        // states and not just the last one.
        cte.OnStatusChange = [this] { estados << cte.Status(); };
        // Created by the first test that runs and kept for the later ones, so the port and
        // certificates are set up once.
        if (!s_servidor)
            s_servidor = new ortaga::test::ServidorHttps(
                QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/data/respostas"), pedidos().path());
    }

    // The services of São Paulo's CT-e answered by the named files.
    void servicos(const QMap<QString, QString>& respostas, const QString& extra = QString()) {
        QString secao;
        for (auto it = respostas.cbegin(); it != respostas.cend(); ++it)
            secao += QStringLiteral("%1=%2\n").arg(it.key(), s_servidor->url("/respostas/") + it.value());
        const QString arquivo = pasta.path() + QStringLiteral("/OrtaCTeServicos.ini");
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The same addresses are written for São Paulo and for the SVC-RS contingency, so both
        // sections lead to the same answers. The text in extra stands directly after the São Paulo
        // lines: plain key lines in it belong to that section, unless it opens one of its own.
        f.write((QStringLiteral("[CTe_SP_H]\n") + secao + extra + QStringLiteral("[CTe_SVC-RS_H]\n") + secao)
                    .toUtf8());
        f.close();
        cte.Configuracoes().Arquivos().SetIniServicos(arquivo);
        // Tests call this again to change the answers. The table read earlier is emptied before
        // the new file is loaded, so that no address from the previous call remains in use.
        cte.Configuracoes().WebServices().Params.clear();
        cte.LerParamsIni(false);
    }

    // Adds a sample road CT-e to the component's list and returns a reference to the item in that
    // list. The reference must not be used after Conhecimentos().Clear(). The number tells several
    // documents of one test apart.
    Conhecimento& rodo(int nCT = 1) {
        Conhecimento& item = cte.Conhecimentos().Add();
        ferramenta::AmostraRodo(item.CTe(), QStringLiteral("11222333000181"));
        item.CTe().ide.nCT = nCT;
        return item;
    }

    // Returns the request stored under the bare name of an answer file. When the same answer is
    // served repeatedly this is the latest request, which is how the status test can read it again
    // after changing the layout.
    QByteArray pedido(const QString& nome) const {
        return lerArquivo(pedidos().path() + QLatin1Char('/') + nome);
    }
    // Counts the numbered copies the server keeps, such as eve-135.xml.1 and eve-135.xml.2. The
    // pattern asks for a dot after the full name, so the unnumbered copy is not counted: two
    // requests give 2 and not 3.
    int pedidosDe(const QString& nome) const {
        return QDir(pedidos().path()).entryList({nome + QStringLiteral(".*")}, QDir::Files).size();
    }
    // Runs f and returns the text of the exception it throws. The fixed text for "no error" keeps
    // a call that succeeded apart from one that failed with an empty message. Exceptions not
    // derived from std::exception pass through and fail the test.
    template <class F> QString mensagem(F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            return ortaga::mensagemDe(e);
        }
        return QStringLiteral("(nenhum erro)");
    }

    // A function-local static is created on first use and lives until the program ends, which
    // gives the shared server one folder path for the whole run.
    static QTemporaryDir& pedidos() {
        static QTemporaryDir d;
        return d;
    }
    static inline ortaga::test::ServidorHttps* s_servidor = nullptr;

    QTemporaryDir pasta;
    TOrtaCTe cte;
    QList<unsigned> esperas;
    QList<TStatusOrtaCTe> estados;
};

// These are keys of the services table: the service name, an underscore and the layout version
// with two decimals. Mapping a key to an answer file decides what the server returns for that
// service.
const QString kSinc = QStringLiteral("CTeRecepcaoSinc_4.00");
const QString kLote = QStringLiteral("CTeRecepcao_4.00");
const QString kRet = QStringLiteral("CTeRetRecepcao_4.00");
const QString kStatus = QStringLiteral("CTeStatusServico_4.00");

// Layout 4.00 sends no SOAP header; 3.00 sends cteCabecMsg with the state and the data version. The answer
// root spelled "retConsStatServCte" is read, and its average time sets the first receipt wait.
TEST_F(SefazCTe, StatusServiceHeaderByLayoutAndAnswer) {
    // Both layouts get the same answer file, so the differences between the two requests come from
    // the layout alone.
    servicos({{kStatus, QStringLiteral("sta-107.xml")},
              {QStringLiteral("CTeStatusServico_3.00"), QStringLiteral("sta-107.xml")}});
    cte.Configuracoes().WebServices().AjustaAguardaConsultaRet = true;
    TCTeStatusServico& s = *cte.WebServices().StatusServico;
    ASSERT_TRUE(s.Executar());
    QByteArray env = pedido(QStringLiteral("sta-107.xml"));
    EXPECT_FALSE(env.contains("Header")) << env.toStdString();
    EXPECT_TRUE(
        env.contains("<soap12:Body><cteDadosMsg xmlns=\"http://www.portalfiscal.inf.br/cte/wsdl/"
                     "CTeStatusServicoV4\"><consStatServCTe xmlns=\"http://www.portalfiscal.inf.br/cte\" "
                     "versao=\"4.00\"><tpAmb>2</tpAmb><cUF>35</cUF><xServ>STATUS</xServ>"))
        << env.toStdString();
    EXPECT_EQ(s.cStat, 107);
    EXPECT_EQ(s.TMed, 3);
    EXPECT_EQ(s.Msg, QStringLiteral("Serviço em Operação\r\nSem observações & avisos"));
    // The answer's average time is in seconds and the setting in milliseconds: TMed 3 becomes
    // 3000. This happens because AjustaAguardaConsultaRet was switched on above.
    EXPECT_EQ(cte.Configuracoes().WebServices().AguardarConsultaRet, 3000u);
    EXPECT_EQ(estados,
              (QList<TStatusOrtaCTe>{TStatusOrtaCTe::stCTeStatusServico, TStatusOrtaCTe::stCTeIdle}));

    // The same service object is run again, so the header and the names must follow the
    // configuration at the time of Executar and not the one it was created under. The root element
    // also changes its spelling, from consStatServCTe in 4.00 to consStatServCte in 3.00.
    cte.Configuracoes().Geral().SetVersaoDF(TVersaoCTe::ve300);
    ASSERT_TRUE(s.Executar());
    env = pedido(QStringLiteral("sta-107.xml"));
    EXPECT_TRUE(env.contains("<soap12:Header><cteCabecMsg xmlns=\"http://www.portalfiscal.inf.br/cte/wsdl/"
                             "CteStatusServico\"><cUF>35</cUF><versaoDados>3.00</versaoDados></cteCabecMsg>"))
        << env.toStdString();
    EXPECT_TRUE(env.contains("<consStatServCte xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"3.00\">"
                             "<tpAmb>2</tpAmb><xServ>"))
        << env.toStdString();
}

// Layout 4.00 always goes synchronously, compressed, one request, and the authorised document becomes its
// cteProc in its file.
TEST_F(SefazCTe, SynchronousAuthorisationWritesTheProcessedFile) {
    // The batch service has an address too. If the component chose it, the request would be stored
    // and counted, and the zero expected below would fail for the right reason.
    servicos({{kSinc, QStringLiteral("aut-100.xml")}, {kLote, QStringLiteral("lote-103.xml")}});
    Conhecimento& item = rodo();
    // The last argument asks for the batch form. Layout 4.00 overrides it, which the missing
    // lote-103.xml request confirms.
    ASSERT_TRUE(cte.Enviar(QStringLiteral("12"), false, false));
    EXPECT_EQ(pedidosDe(QStringLiteral("lote-103.xml")), 0);
    const QByteArray env = pedido(QStringLiteral("aut-100.xml"));
    EXPECT_FALSE(env.contains("Header"));
    EXPECT_TRUE(
        env.contains("<cteDadosMsg xmlns=\"http://www.portalfiscal.inf.br/cte/wsdl/CTeRecepcaoSincV4\">"));
    const QString enviado = corpo(env);
    EXPECT_TRUE(enviado.startsWith(QStringLiteral("<CTe xmlns=\"http://www.portalfiscal.inf.br/cte\">")))
        << enviado.left(80).toStdString();
    EXPECT_TRUE(enviado.endsWith(QStringLiteral("</CTe>")));
    // A synchronous answer already contains the protocol, so there is no receipt to wait for and
    // no pause may have been requested.
    EXPECT_TRUE(esperas.isEmpty());

    EXPECT_EQ(cte.WebServices().Enviar->Protocolo, QStringLiteral("135260000000201"));
    EXPECT_EQ(item.CTe().procCTe.nProt, QStringLiteral("135260000000201"));
    EXPECT_TRUE(item.Confirmado());
    // The file is read back from the path the item itself calculates, so the test also covers
    // where the processed document is stored. Schema and signature are then checked on that saved
    // file and not on the text in memory.
    const QString arquivo = QString::fromUtf8(lerArquivo(item.CalcularNomeArquivoCompleto()));
    EXPECT_TRUE(arquivo.contains(QStringLiteral("<cteProc"))) << arquivo.left(200).toStdString();
    EXPECT_EQ(ctetest::errosSchema(arquivo, QStringLiteral("PL_CTe_400/procCTe_v4.00.xsd")), QString());
    EXPECT_TRUE(xmlsecVerifica(item.CalcularNomeArquivoCompleto()));
    EXPECT_EQ(estados.last(), TStatusOrtaCTe::stCTeIdle);
}

// Rejections, digest and environment mismatches, and hostile answers: the document keeps its signed XML and
// the caller gets a clear message.
TEST_F(SefazCTe, SynchronousFailures) {
    const struct {
        const char* resposta;
        const char* mensagem;
    } casos[] = {
        {"aut-213.xml", "Rejeição: CNPJ & certificado diferem"},
        // The escaped result is decoded once: "&amp;" inside it is the text "&".
        {"aut-213-texto.xml", "Rejeição: CNPJ & certificado diferem"},
        {"aut-doctype.xml", "Erro ao obter resposta do webservice."},
        {"aut-cortada.xml", "Erro ao obter resposta do webservice."},
        // An authorisation of another key authorises nothing here.
        {"aut-100-outra.xml",
         "A resposta do SEFAZ é de outra chave (35261299888777000166570010000009991000009994)"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.resposta);
        // The list would otherwise still hold the document of the previous case, and a synchronous
        // send accepts one. The reference from that round ends here, so rodo() supplies a new one.
        cte.Conhecimentos().Clear();
        servicos({{kSinc, QString::fromLatin1(c.resposta)}});
        Conhecimento& item = rodo();
        const QString m = mensagem([&] { cte.Enviar(1, false); });
        // A prefix is compared because the component may add details after the expected text.
        EXPECT_TRUE(m.startsWith(QString::fromUtf8(c.mensagem))) << m.toStdString();
        // After each failure the item must look as if no answer had come: not confirmed, no
        // protocol number and no cteProc around its XML. The component must also be idle again,
        // although the call ended with an exception.
        EXPECT_FALSE(item.Confirmado());
        EXPECT_TRUE(item.CTe().procCTe.nProt.isEmpty());
        EXPECT_FALSE(item.XMLOriginal().contains(QLatin1String("cteProc")));
        EXPECT_EQ(cte.Status(), TStatusOrtaCTe::stCTeIdle);
    }

    cte.Conhecimentos().Clear();
    servicos({{kSinc, QStringLiteral("aut-digest.xml")}});
    Conhecimento& item = rodo();
    const QString m = mensagem([&] { cte.Enviar(1, false); });
    EXPECT_EQ(m,
              QStringLiteral("DigestValue do documento ") + item.NumID() + QStringLiteral(" não confere."));
    // The message above is built from NumID() on both sides and would also match if the key were
    // empty. The length of 44 shows that a real access key was compared.
    EXPECT_EQ(item.NumID().size(), 44);
    EXPECT_FALSE(item.XMLOriginal().contains(QLatin1String("cteProc")));

    // Produces a document signed for production while the component is set to the test
    // environment. Both the document and the configuration are switched for Assinar, and then the
    // configuration alone is switched back. WebServices().Envia is called directly because the
    // document is already signed.
    cte.Conhecimentos().Clear();
    Conhecimento& producao = rodo();
    producao.CTe().ide.tpAmb = TOrtaTipoAmbiente::taProducao;
    cte.Configuracoes().WebServices().Ambiente = TOrtaTipoAmbiente::taProducao;
    producao.Assinar();
    cte.Configuracoes().WebServices().Ambiente = TOrtaTipoAmbiente::taHomologacao;
    EXPECT_EQ(mensagem([&] { cte.WebServices().Envia(1, true); }),
              QStringLiteral("Ambiente do XML (tpAmb) é diferente do configurado no Componente "
                             "(Configuracoes.WebServices.Ambiente)"));
}

// Layout 3.00 in batch form: 103, then the receipt answers 105, 105, 104 — three queries, the interval at
// least one second whatever the setting says.
TEST_F(SefazCTe, BatchReceiptIsPolledUntilProcessed) {
    cte.Configuracoes().Geral().SetVersaoDF(TVersaoCTe::ve300);
    TWebServicesConf& ws = cte.Configuracoes().WebServices();
    // No pause is wanted before the first query, which appears as the 0 in the list of waits. The
    // interval of 5 between attempts lies under the lower limit and must come out as 1000 ms.
    ws.AguardarConsultaRet = 0;
    ws.SetTentativas(5);
    ws.SetIntervaloTentativas(5);
    servicos({{kLote, QStringLiteral("lote-103.xml")}, {kRet, QStringLiteral("ret-seq.xml")}});
    Conhecimento& item = rodo();
    ASSERT_TRUE(cte.Enviar(QStringLiteral("77"), false, false));
    const QString enviado = corpo(pedido(QStringLiteral("lote-103.xml")));
    EXPECT_TRUE(enviado.startsWith(QStringLiteral("<enviCTe xmlns=\"http://www.portalfiscal.inf.br/cte\" "
                                                  "versao=\"4.00\"><idLote>77</idLote><CTe xmlns=")))
        << enviado.left(120).toStdString();
    EXPECT_TRUE(pedido(QStringLiteral("lote-103.xml")).contains("<soap12:Header><cteCabecMsg"));
    EXPECT_EQ(pedidosDe(QStringLiteral("ret-seq.xml")), 3);
    // One entry for each of the three queries: the initial wait of 0, then 1000 before the second
    // and 1000 before the third. No wait follows the answer 104, since that ends the polling.
    EXPECT_EQ(esperas, (QList<unsigned>{0, 1000, 1000}));
    EXPECT_TRUE(pedido(QStringLiteral("ret-seq.xml")).contains("<nRec>351000000000099</nRec>"));
    EXPECT_EQ(cte.WebServices().Retorno->Protocolo, QStringLiteral("135260000000301"));
    EXPECT_TRUE(item.Confirmado());
    EXPECT_TRUE(QString::fromUtf8(lerArquivo(item.CalcularNomeArquivoCompleto()))
                    .contains(QLatin1String("<cteProc")));
    EXPECT_TRUE(estados.contains(TStatusOrtaCTe::stCTeRetRecepcao));
    EXPECT_EQ(estados.last(), TStatusOrtaCTe::stCTeIdle);
}

// The receipt answers 105 each time, so the limit has to end the polling. One configured attempt
// gives two queries: the limit counts repeats after the first. The caller receives the service's
// own text as an error and the document stays unconfirmed.
TEST_F(SefazCTe, BatchStillInProcessAfterTheAttemptsFails) {
    cte.Configuracoes().Geral().SetVersaoDF(TVersaoCTe::ve300);
    cte.Configuracoes().WebServices().SetTentativas(1);
    servicos({{kLote, QStringLiteral("lote-103.xml")}, {kRet, QStringLiteral("ret-105.xml")}});
    Conhecimento& item = rodo();
    EXPECT_EQ(mensagem([&] { cte.Enviar(1, false, false); }), QStringLiteral("Lote em processamento"));
    EXPECT_EQ(pedidosDe(QStringLiteral("ret-105.xml")), 2);
    EXPECT_FALSE(item.Confirmado());
}

// The counts are refused before anything is signed or sent.
TEST_F(SefazCTe, DocumentCountLimits) {
    servicos({{kSinc, QStringLiteral("aut-100.xml")}});
    // An empty list is refused with its own message, before the limits on too many documents come
    // into play.
    EXPECT_EQ(mensagem([&] { cte.Enviar(1); }), QStringLiteral("ERRO: Nenhum CT-e adicionado ao Lote"));
    rodo(1);
    rodo(2);
    // The same two documents exceed the limit of 1 for the synchronous form but would fit the
    // batch form, whose limit is 50. The last argument selects the form.
    EXPECT_EQ(mensagem([&] { cte.Enviar(1, false, true); }),
              QStringLiteral(
                  "ERRO: Conjunto de CT-e transmitidos (máximo de 1 CT-e) excedido. Quantidade atual: 2"));
    // Two documents are already in the list, so 3 to 51 adds 49 and reaches 51, one more than the
    // batch form takes.
    for (int i = 3; i <= 51; ++i)
        rodo(i);
    EXPECT_EQ(mensagem([&] { cte.Enviar(1, false, false); }),
              QStringLiteral(
                  "ERRO: Conjunto de CT-e transmitidos (máximo de 50 CT-e) excedido. Quantidade atual: 51"));
    EXPECT_EQ(pedidosDe(QStringLiteral("aut-100.xml")), 0);
    EXPECT_TRUE(cte.Conhecimentos()[0].NumID().isEmpty()) << "nothing was signed";
}

// ---- the component's own answers

TEST(ComponenteCTe, ContingencyKey) {
    TOrtaCTe cte;
    TCTe d;
    d.ide.modelo = 57;
    // Makes the addressee the taker of the service, so the key must take its CNPJ and state from
    // dest. The CNPJ is given with punctuation and has to appear as 14 digits.
    d.ide.toma03.Toma = TpcteTomador::tmDestinatario;
    d.dest.CNPJCPF = QStringLiteral("11.222.333/0001-81");
    d.dest.enderDest.cMun = 3550308;
    d.dest.enderDest.UF = QStringLiteral("SP");
    d.ide.tpEmis = TOrtaTipoEmissao::teDPEC;
    d.vPrest.vTPrest = *ortaga::Currency::parse(QStringLiteral("1250.37"));
    d.imp.ICMS.ICMS00.vICMS = *ortaga::Currency::parse(QStringLiteral("150.04"));
    d.ide.dhEmi = QDateTime(QDate(2026, 12, 7), QTime(10, 0));
    QString k = cte.GerarChaveContingencia(d);
    ASSERT_EQ(k.size(), 36);
    // The key has 36 digits: state (2), emission form (1), CNPJ (14), value (14), two indicator
    // digits, day of issue (2) and check digit (1). The value is written in cents and padded with
    // zeros, so 1250.37 becomes 00000000125037. The day is 07, from 7 December.
    EXPECT_EQ(k.left(35), QStringLiteral("35") + QStringLiteral("2") + QStringLiteral("11222333000181") +
                              QStringLiteral("00000000125037") + QStringLiteral("12") + QStringLiteral("07"));
    // The last digit is calculated again from the first 35. Starting from -1, which is no digit,
    // shows that the function really wrote a result.
    int dv = -1;
    EXPECT_TRUE(TOrtaCTe::GerarDigito_Contingencia(dv, k.left(35)));
    EXPECT_EQ(k.right(1), QString::number(dv));

    // A taker abroad: "99" and fourteen zeros; a zero value is fourteen zeros.
    d.dest.enderDest.UF = QStringLiteral("EX");
    d.vPrest.vTPrest = ortaga::Currency();
    d.ide.tpEmis = TOrtaTipoEmissao::teFSDA;
    k = cte.GerarChaveContingencia(d);
    EXPECT_EQ(k.left(35), QStringLiteral("99") + QStringLiteral("5") + QString(14, QLatin1Char('0')) +
                              QString(14, QLatin1Char('0')) + QStringLiteral("12") + QStringLiteral("07"));
}

// The digits are weighted from the right with 2 to 9, starting over after 9. The check digit is 11
// minus the remainder of the sum divided by 11, or 0 when that remainder is 0 or 1. The leftmost
// of 35 digits has weight 2 + 34 mod 8 = 4, so a 1 there gives 11 - 4 = 7.
TEST(ComponenteCTe, ContingencyCheckDigit) {
    const struct {
        const char* chave;
        bool ok;
        int digito;
    } casos[] = {
        {"00000000000000000000000000000000000", true, 0}, // sum 0
        {"00000000000000000000000000000000001", true, 9}, // sum 2: 11 - 2
        {"00000000000000000000000000000000006", true, 0}, // sum 12: remainder 1
        {"10000000000000000000000000000000000", true, 7}, // sum 4: 11 - 4
        {"0000000000000000000000000000000000", false, 0}, // 34 digits
        {"0000000000000000000000000000000000A", false, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.chave);
        // The start value -1 shows that the digit is also written for a refused key: a wrong
        // length or a letter returns false and sets it to 0.
        int d = -1;
        EXPECT_EQ(TOrtaCTe::GerarDigito_Contingencia(d, QString::fromLatin1(c.chave)), c.ok);
        EXPECT_EQ(d, c.digito);
    }
}

// The three SVC forms name their section whatever the state is, and the normal and contingency
// forms use the state itself. For teDPEC the state decides which virtual authority serves it: SP
// and MT go to SVC-RS, MG and RS to SVC-SP. RS is thus not sent to the authority run in its own
// state.
TEST(ComponenteCTe, SectionStateByEmissionForm) {
    TOrtaCTe cte;
    TConfiguracoesCTe& c = cte.Configuracoes();
    c.WebServices().SetUF(QStringLiteral("SP"));
    const struct {
        TOrtaTipoEmissao forma;
        const char* uf;
        const char* esperado;
    } casos[] = {
        {TOrtaTipoEmissao::teNormal, "SP", "SP"},       {TOrtaTipoEmissao::teSVCAN, "SP", "SVC-AN"},
        {TOrtaTipoEmissao::teSVCRS, "SP", "SVC-RS"},    {TOrtaTipoEmissao::teSVCSP, "MG", "SVC-SP"},
        {TOrtaTipoEmissao::teDPEC, "SP", "SVC-RS"},     {TOrtaTipoEmissao::teDPEC, "MG", "SVC-SP"},
        {TOrtaTipoEmissao::teDPEC, "MT", "SVC-RS"},     {TOrtaTipoEmissao::teDPEC, "RS", "SVC-SP"},
        {TOrtaTipoEmissao::teContingencia, "RJ", "RJ"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.uf);
        c.Geral().FormaEmissao = k.forma;
        c.WebServices().SetUF(QString::fromLatin1(k.uf));
        EXPECT_EQ(cte.GetUFFormaEmissao(), QString::fromLatin1(k.esperado));
    }
}

// "&sign=" only for EPEC and FS-DA: the key digits signed with the certificate (RSA-SHA1), checked here with
// the certificate's public key.
TEST(ComponenteCTe, QRCodeAddress) {
    TOrtaCTe cte;
    TConfiguracoesCTe& c = cte.Configuracoes();
    c.Geral().SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
    c.Certificados().SetArquivoPFX(ortaga::test::pastaCertificados() + QStringLiteral("titular.pfx"));
    c.Certificados().SetSenha(ortaga::test::kSenhaCertificados);
    // A services file naming no QR-code address: the component's own address is used.
    QTemporaryDir pasta;
    QFile ini(pasta.path() + QStringLiteral("/OrtaCTeServicos.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[CTe_SP_H]\nCTeStatusServico_4.00=https://127.0.0.1/status\n");
    ini.close();
    c.Arquivos().SetIniServicos(ini.fileName());
    const QString chave = QStringLiteral("35261211222333000181570010000000011000000010");
    cte.URLQRCode = QStringLiteral("https://qr.exemplo.invalid/cte?x=1");
    EXPECT_EQ(cte.GetURLQRCode(35, TOrtaTipoAmbiente::taHomologacao, TOrtaTipoEmissao::teNormal, chave),
              QStringLiteral("https://qr.exemplo.invalid/cte?x=1chCTe=") + chave +
                  QStringLiteral("&tpAmb=2"));
    // This address has no query part yet, so the component has to add the "?" before chCTe.
    cte.URLQRCode = QStringLiteral("https://qr.exemplo.invalid/cte");
    for (TOrtaTipoEmissao forma : {TOrtaTipoEmissao::teDPEC, TOrtaTipoEmissao::teFSDA}) {
        // The key is passed with the "CTe" prefix of the Id attribute. It must be removed both in
        // the address and in the signed text, because the signature is checked below against the
        // bare 44 digits.
        const QString url =
            cte.GetURLQRCode(35, TOrtaTipoAmbiente::taProducao, forma, QStringLiteral("CTe") + chave);
        const QString inicio = QStringLiteral("https://qr.exemplo.invalid/cte?chCTe=") + chave +
                               QStringLiteral("&tpAmb=1&sign=");
        ASSERT_TRUE(url.startsWith(inicio)) << url.toStdString();
        // The rest of the address after "&sign=" is the Base64 signature. It is decoded and
        // verified, not compared with a stored value, so the test does not depend on one
        // particular key pair.
        const QByteArray assinatura = QByteArray::fromBase64(url.mid(inicio.size()).toLatin1());
        EXPECT_TRUE(cte.SSL().ValidarHash(chave.toLatin1(), TSSLDgst::dgstSHA1, assinatura, true));
    }
    EXPECT_FALSE(cte.GetURLQRCode(35, TOrtaTipoAmbiente::taProducao, TOrtaTipoEmissao::teSVCRS, chave)
                     .contains(QLatin1String("sign=")));
}

TEST(ComponenteCTe, StatusChangeOnlyOnChanges) {
    TOrtaCTe cte;
    int chamadas = 0;
    cte.OnStatusChange = [&] { ++chamadas; };
    // A new component is already idle, so setting the same state again is no change and must not
    // call the handler.
    cte.SetStatus(TStatusOrtaCTe::stCTeIdle);
    EXPECT_EQ(chamadas, 0);
    cte.SetStatus(TStatusOrtaCTe::stCTeConsulta);
    // The repeated state must stay silent as well, which leaves one call for the two settings.
    cte.SetStatus(TStatusOrtaCTe::stCTeConsulta);
    EXPECT_EQ(chamadas, 1);
}

} // namespace

namespace {

const QString kConsulta = QStringLiteral("CTeConsultaProtocolo_4.00");
// Events have two addresses, the state's own service and the national one. Giving them different
// answer files lets a test see from the stored requests which of them was used.
const QString kEvento = QStringLiteral("RecepcaoEvento_4.00");
const QString kEventoAN = QStringLiteral("RecepcaoEventoAN_4.00");

// Every file written under a folder, as paths relative to it.
QStringList arquivosEm(const QString& pasta) {
    QStringList r;
    QDirIterator it(pasta, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        r << QDir(pasta).relativeFilePath(it.next());
    return r;
}

// Adds the two starting points that event and query tests need: a document that has been
// authorised through a real exchange, and a cancellation event in the component's list.
class ServicosCTe : public SefazCTe {
protected:
    // An authorised road CT-e in the list (its digest is what the fake's answers carry).
    Conhecimento& autorizado(const QMap<QString, QString>& outros) {
        // Works on a copy so that the caller's map stays as it is. The synchronous service is set
        // last and replaces an entry the caller may have given, because the authorisation below
        // needs aut-100.xml.
        QMap<QString, QString> s = outros;
        s.insert(kSinc, QStringLiteral("aut-100.xml"));
        servicos(s);
        Conhecimento& item = rodo();
        EXPECT_TRUE(cte.Enviar(1, false));
        return item;
    }
    // Appends a cancellation and returns a reference to it inside the component's list, so the
    // caller can complete it. The protocol number is left unset; tests that need a particular one
    // write it themselves. The "&" in the justification exercises the escaping.
    TInfEvento& cancelamento(const QString& chave) {
        TInfEvento& ev = cte.EventoCTe().Evento.Add().InfEvento;
        ev.tpEvento = TOrtaTipoEvento::teCancelamento;
        ev.chCTe = chave;
        ev.dhEvento = QDateTime::currentDateTime();
        ev.detEvento.xJust = QStringLiteral("Frete cancelado & refeito pelo cliente");
        return ev;
    }
};

// A cancelled CT-e: the query reports the cancellation's protocol, the document keeps its authorisation
// XML with the cancellation's protocol number, and "<key>-CTeDFe.xml" joins it with the events.
TEST_F(ServicosCTe, QueryOfACancelledDocument) {
    Conhecimento& item = autorizado({{kConsulta, QStringLiteral("sit-101.xml")}});
    // Saving events is switched on and pointed into the temporary folder, so the files extracted
    // from the answer can be found below and vanish with the test.
    cte.Configuracoes().Arquivos().SalvarEvento = true;
    cte.Configuracoes().Arquivos().PathEvento = pasta.path() + QStringLiteral("/eventos");
    TCTeConsulta& c = *cte.WebServices().Consulta;
    c.SetCTeChave(item.NumID());
    c.ExtrairEventos = true;
    ASSERT_TRUE(c.Executar());
    EXPECT_TRUE(
        pedido(QStringLiteral("sit-101.xml")).contains("<chCTe>" + item.NumID().toLatin1() + "</chCTe>"));
    EXPECT_EQ(c.cStat, 101);
    EXPECT_EQ(c.Protocolo, QStringLiteral("135260000000999"));
    // The service object reports 101 for the query while the document keeps 100, the status of its
    // authorisation. Its protocol number, however, is now the one of the cancellation.
    EXPECT_EQ(item.CTe().procCTe.cStat, 100);
    EXPECT_EQ(item.CTe().procCTe.nProt, QStringLiteral("135260000000999"));
    EXPECT_TRUE(item.XMLOriginal().contains(QLatin1String("<cteProc")));
    EXPECT_EQ(ctetest::errosSchema(item.XMLOriginal(), QStringLiteral("PL_CTe_400/procCTe_v4.00.xsd")),
              QString());

    const QStringList arquivos = arquivosEm(pasta.path());
    const QString dfe = item.NumID() + QStringLiteral("-CTeDFe.xml");
    // The subfolder depends on the saving settings, so the file is looked up by the end of its
    // path. Finding nothing is fatal, because achado is dereferenced next.
    const auto achado =
        std::find_if(arquivos.cbegin(), arquivos.cend(), [&](const QString& a) { return a.endsWith(dfe); });
    ASSERT_NE(achado, arquivos.cend()) << arquivos.join(QLatin1Char(' ')).toStdString();
    const QString junto = QString::fromUtf8(lerArquivo(pasta.path() + QLatin1Char('/') + *achado));
    TOrtaXmlDocument doc;
    ASSERT_NO_THROW(doc.loadFromXml(junto));
    EXPECT_EQ(doc.root().name(), QStringLiteral("CTeDFe"));
    // The event file is named by its Id; the justification keeps its escaped "&" and the prefixed signature.
    const QString nomeEvento =
        QStringLiteral("110111") + item.NumID() + QStringLiteral("001-procEventoCTe.xml");
    const auto ev = std::find_if(arquivos.cbegin(), arquivos.cend(),
                                 [&](const QString& a) { return a.endsWith(nomeEvento); });
    ASSERT_NE(ev, arquivos.cend()) << arquivos.join(QLatin1Char(' ')).toStdString();
    const QString evento = QString::fromUtf8(lerArquivo(pasta.path() + QLatin1Char('/') + *ev));
    EXPECT_TRUE(evento.contains(QLatin1String("cancelado &amp; refeito"))) << evento.toStdString();
    EXPECT_TRUE(evento.contains(QLatin1String("<ds:SignatureValue>"))) << evento.toStdString();
    EXPECT_NO_THROW(doc.loadFromXml(evento));
}

// Names that come from the answer never leave the folders: an event Id with "../" gives a name of digits
// (or the moment), a key that is no access key is refused.
TEST_F(ServicosCTe, QueryNamesFromTheAnswerStayInside) {
    Conhecimento& item = autorizado({{kConsulta, QStringLiteral("sit-101-hostil.xml")}});
    cte.Configuracoes().Arquivos().SalvarEvento = true;
    cte.Configuracoes().Arquivos().PathEvento = pasta.path() + QStringLiteral("/eventos");
    TCTeConsulta& c = *cte.WebServices().Consulta;
    c.SetCTeChave(item.NumID());
    c.ExtrairEventos = true;
    ASSERT_TRUE(c.Executar());
    for (const QString& a : arquivosEm(pasta.path()))
        EXPECT_FALSE(a.startsWith(QLatin1String(".."))) << a.toStdString();
    // This is where a file would land if the "../" in the event's Id were joined to the folder as
    // it stands.
    EXPECT_FALSE(QFile::exists(pasta.path() + QStringLiteral("/../fora-procEventoCTe.xml")));
    EXPECT_EQ(mensagem([&] { c.SetCTeChave(QStringLiteral("../../etc/passwd")); }),
              QStringLiteral("Chave \"../../etc/passwd\" inválida."));
    EXPECT_TRUE(
        internal::NomeArquivoSeguro(QStringLiteral("35261211222333000181570010000000011000000010-cte.xml")));
    // An accepted name is a single plain file name. Refused are a parent reference, both kinds of
    // slash, a leading dot and an empty name. The backslash is refused on every platform, although
    // it separates folders on Windows alone.
    for (const char* nome : {"../x-cte.xml", "..", "a/b.xml", "a\\b.xml", ".oculto", ""})
        EXPECT_FALSE(internal::NomeArquivoSeguro(QString::fromLatin1(nome))) << nome;
}

// Cancellation through the component: the query gives the protocol, the event is signed and sent to the
// state's service, and the processed event is written and readable.
TEST_F(ServicosCTe, CancellationWritesTheProcessedEvent) {
    Conhecimento& item = autorizado({{kConsulta, QStringLiteral("sit-100.xml")},
                                     {kEvento, QStringLiteral("eve-135.xml")},
                                     {kEventoAN, QStringLiteral("eve-an-135.xml")}});
    cte.Configuracoes().Arquivos().SalvarEvento = true;
    cte.Configuracoes().Arquivos().PathEvento = pasta.path() + QStringLiteral("/eventos");
    ASSERT_TRUE(cte.Cancelamento(QStringLiteral("Frete cancelado & refeito pelo cliente"), 5));
    // For São Paulo the cancellation goes to the state's service, once. The national service has
    // an address as well, so a wrong choice would be stored and counted.
    EXPECT_EQ(pedidosDe(QStringLiteral("eve-135.xml")), 1);
    EXPECT_EQ(pedidosDe(QStringLiteral("eve-an-135.xml")), 0);
    const QByteArray env = pedido(QStringLiteral("eve-135.xml"));
    EXPECT_TRUE(env.contains("<soap12:Body><cteDadosMsg xmlns=\"http://www.portalfiscal.inf.br/cte/wsdl/"
                             "CTeRecepcaoEventoV4\"><eventoCTe"))
        << env.toStdString();
    // The caller gave no protocol number. This is the one of the authorisation, which the
    // cancellation needs to name the document it revokes.
    EXPECT_TRUE(env.contains("<nProt>135260000000201</nProt>"));
    const TRetInfEvento& r = cte.EventoCTe().Evento[0].RetInfEvento;
    EXPECT_EQ(r.cStat, 135);
    EXPECT_EQ(r.nProt, QStringLiteral("135260000000999"));
    ASSERT_TRUE(QFile::exists(r.NomeArquivo)) << r.NomeArquivo.toStdString();
    EXPECT_TRUE(r.NomeArquivo.startsWith(pasta.path()));
    const QString proc = QString::fromUtf8(lerArquivo(r.NomeArquivo));
    EXPECT_EQ(ctetest::errosSchema(proc, QStringLiteral("PL_CTe_400/procEventoCTe_v4.00.xsd")), QString());
    EXPECT_TRUE(proc.contains(QLatin1String("cancelado &amp; refeito")));
    // Reads the saved file back through the component's own reader: InfEvento must come from the
    // event that was sent, and retEvento[0] from the answer joined to it.
    TRetEventoCTe lido;
    lido.XmlRetorno = proc;
    ASSERT_TRUE(lido.LerXml());
    EXPECT_EQ(lido.InfEvento.chCTe, item.NumID());
    EXPECT_EQ(lido.retEvento[0].RetInfEvento.nProt, QStringLiteral("135260000000999"));
}

// Each event travels in its own request, signed, and takes its own answer; the batch limit is checked first.
TEST_F(ServicosCTe, OneRequestPerEvent) {
    Conhecimento& item = autorizado({{kEvento, QStringLiteral("eve-135.xml")}});
    cancelamento(item.NumID());
    TInfEvento& cce = cte.EventoCTe().Evento.Add().InfEvento;
    cce.tpEvento = TOrtaTipoEvento::teCCe;
    cce.chCTe = item.NumID();
    // A sequence number of 0 is raised to 1 when the event is sent, as checked below.
    cce.nSeqEvento = 0;
    cce.dhEvento = QDateTime::currentDateTime();
    cce.detEvento.SetxCondUso(QString());
    TInfCorrecaoCollectionItem& corr = cce.detEvento.infCorrecao.Add();
    corr.grupoAlterado = QStringLiteral("ide");
    corr.campoAlterado = QStringLiteral("natOp");
    corr.valorAlterado = QStringLiteral("PRESTACAO DE SERVICO");
    ASSERT_TRUE(cte.EnviarEvento(9));
    EXPECT_EQ(pedidosDe(QStringLiteral("eve-135.xml")), 2);
    // The numbered copies keep the order of sending. One eventoCTe and one SignatureValue in each
    // show that the events were neither grouped nor sent unsigned.
    for (const char* n : {"eve-135.xml.1", "eve-135.xml.2"}) {
        const QByteArray env = pedido(QString::fromLatin1(n));
        EXPECT_EQ(env.count("<eventoCTe"), 1) << n;
        EXPECT_EQ(env.count("<SignatureValue>"), 1) << n;
    }
    EXPECT_TRUE(pedido(QStringLiteral("eve-135.xml.2")).contains("<evCCeCTe>"));
    EXPECT_EQ(cte.EventoCTe().Evento[1].InfEvento.nSeqEvento, 1);
    EXPECT_EQ(cte.EventoCTe().Evento[0].RetInfEvento.cStat, 135);
    EXPECT_EQ(cte.EventoCTe().Evento[1].RetInfEvento.cStat, 135);

    // Two events are already in the list, so 19 more make 21, one over the limit of 20. The
    // request count stays at 2, which shows that the whole set is refused and that the first 20
    // are not sent.
    for (int i = 0; i < 19; ++i)
        cancelamento(item.NumID());
    EXPECT_EQ(mensagem([&] { cte.EnviarEvento(1); }),
              QStringLiteral(
                  "ERRO: Conjunto de Eventos transmitidos (máximo de 20) excedido. Quantidade atual: 21"));
    EXPECT_EQ(pedidosDe(QStringLiteral("eve-135.xml")), 2);
}

// A refused cancellation keeps the service's own message; a transport failure is not replaced by an empty
// text.
TEST_F(ServicosCTe, RefusedEventAndStateRouting) {
    Conhecimento& item =
        autorizado({{kEvento, QStringLiteral("eve-220.xml")}, {kEventoAN, QStringLiteral("eve-an-135.xml")}});
    cancelamento(item.NumID()).detEvento.nProt = QStringLiteral("135260000000201");
    EXPECT_EQ(mensagem([&] { cte.EnviarEvento(1); }),
              QStringLiteral("Rejeição: CT-e já está cancelado & arquivado"));

    // EPEC goes to the national service; state 51 writes the envelope with the "soap" prefix.
    cte.EventoCTe().Evento.Clear();
    TInfEvento& epec = cte.EventoCTe().Evento.Add().InfEvento;
    epec.tpEvento = TOrtaTipoEvento::teEPEC;
    epec.chCTe = item.NumID();
    epec.dhEvento = QDateTime::currentDateTime();
    epec.tpAmb = TOrtaTipoAmbiente::taHomologacao;
    TCTeEnvEvento& s = *cte.WebServices().EnvEvento;
    // Indice selects the event that the service sends. Running the service directly bypasses
    // EnviarEvento, so the index and the environment are set by hand here.
    s.Indice = 0;
    // mensagem is used to absorb a possible error. What matters is the address chosen, which is
    // known whatever the answer leads to.
    mensagem([&] { s.Executar(); });
    EXPECT_TRUE(s.URL.endsWith(QLatin1String("eve-an-135.xml"))) << s.URL.toStdString();

    cte.EventoCTe().Evento.Clear();
    cancelamento(item.NumID()).detEvento.nProt = QStringLiteral("135260000000201");
    cte.EventoCTe().Evento[0].InfEvento.tpAmb = TOrtaTipoAmbiente::taHomologacao;
    // Rewrites the services file from the start, so the Mato Grosso section has to be appended
    // afterwards and the table cleared and read once more.
    servicos({{kEvento, QStringLiteral("eve-135.xml")}}, QString());
    QFile ini(pasta.path() + QStringLiteral("/OrtaCTeServicos.ini"));
    ASSERT_TRUE(ini.open(QIODevice::Append));
    ini.write(QStringLiteral("[CTe_MT_H]\n%1=%2\n")
                  .arg(kEvento, s_servidor->url("/respostas/eve-135.xml"))
                  .toUtf8());
    ini.close();
    cte.Configuracoes().WebServices().Params.clear();
    cte.LerParamsIni(false);
    cte.Configuracoes().WebServices().SetUF(QStringLiteral("MT"));
    s.Indice = 0;
    mensagem([&] { s.Executar(); });
    EXPECT_TRUE(pedido(QStringLiteral("eve-135.xml")).contains("<soap:Envelope "))
        << pedido(QStringLiteral("eve-135.xml")).left(300).toStdString();
}

// Voiding exists up to layout 3.00: the signed request and the answer become procInutCTe.
TEST_F(ServicosCTe, NumberVoiding) {
    // The 4.00 key has an address too, so the refusal under that layout comes from the version
    // check and not from a service that cannot be found.
    servicos({{QStringLiteral("CTeInutilizacao_3.00"), QStringLiteral("inu-102.xml")},
              {QStringLiteral("CTeInutilizacao_4.00"), QStringLiteral("inu-102.xml")}});
    const QString just = QStringLiteral("Numeracao pulada por falha");
    EXPECT_EQ(mensagem([&] { cte.Inutilizar(QStringLiteral("11.222.333/0001-81"), just, 26, 1, 10, 12); }),
              QStringLiteral("A partir da versão 4.00 o serviço de Inutilizadação foi descontinuado."));
    // The last check digit is changed from 1 to 2. The layout is still 4.00 here, yet the message
    // is about the CNPJ, so the arguments are checked before the version. The message shows the
    // number without punctuation.
    EXPECT_EQ(mensagem([&] { cte.Inutilizar(QStringLiteral("11.222.333/0001-82"), just, 26, 1, 10, 12); }),
              QStringLiteral("CNPJ: 11222333000182, inválido."));
    // The text reaches 15 characters by trailing blanks alone, which do not count towards the
    // minimum.
    EXPECT_EQ(mensagem([&] {
                  cte.Inutilizar(QStringLiteral("11222333000181"), QStringLiteral("abc            "), 26, 1,
                                 10, 12);
              }),
              QStringLiteral(
                  "A Justificativa para Inutilização de numeração do Conhecimento Eletronico deve ter no "
                  "minimo 15 caracteres"));
    EXPECT_EQ(pedidosDe(QStringLiteral("inu-102.xml")), 0);

    cte.Configuracoes().Geral().SetVersaoDF(TVersaoCTe::ve300);
    cte.Configuracoes().Arquivos().PathInu = pasta.path() + QStringLiteral("/inu");
    ASSERT_TRUE(cte.Inutilizar(QStringLiteral("11.222.333/0001-81"), just, 26, 1, 10, 12));
    TCTeInutilizacao& s = *cte.WebServices().Inutilizacao;
    EXPECT_EQ(s.Protocolo, QStringLiteral("135260000000555"));
    ASSERT_TRUE(QFile::exists(s.NomeArquivo)) << s.NomeArquivo.toStdString();
    EXPECT_TRUE(s.NomeArquivo.endsWith(QStringLiteral("-procInutCTe.xml")));
    const QString proc = QString::fromUtf8(lerArquivo(s.NomeArquivo));
    TOrtaXmlDocument doc;
    ASSERT_NO_THROW(doc.loadFromXml(proc));
    EXPECT_EQ(doc.root().name(), QStringLiteral("ProcInutCTe"));
    // The file must hold both halves: the signature of the request that was sent and the
    // authority's answer.
    EXPECT_FALSE(doc.root().findDescendant(QStringLiteral("SignatureValue")).isNull());
    EXPECT_FALSE(doc.root().findDescendant(QStringLiteral("retInutCTe")).isNull());
    EXPECT_TRUE(pedido(QStringLiteral("inu-102.xml")).contains("<CNPJ>11222333000181</CNPJ>"));
}

// Distribution: a processed CT-e saved under its key inside the download folder, whatever the other
// company's name and numbers say; an event whose Id is no plain identifier is not saved.
TEST_F(ServicosCTe, DistributionSavesInsideTheDownloadFolders) {
    // Starts from a file without any service. Distribution is a national service, so its address
    // is appended under the section [CTe_AN_H] and the table is read again.
    servicos({}, QString());
    QFile ini(pasta.path() + QStringLiteral("/OrtaCTeServicos.ini"));
    ASSERT_TRUE(ini.open(QIODevice::Append));
    ini.write(QStringLiteral("[CTe_AN_H]\nCTeDistribuicaoDFe_1.00=%1\n")
                  .arg(s_servidor->url("/respostas/dist-138.xml"))
                  .toUtf8());
    ini.close();
    cte.Configuracoes().WebServices().Params.clear();
    cte.LerParamsIni(false);
    cte.Configuracoes().Arquivos().DownloadDFe.PathDownload = pasta.path() + QStringLiteral("/down");
    cte.Configuracoes().Arquivos().DownloadDFe.SepararPorNome = true;
    // The last sequence number is given as "0" and has to be sent padded to 15 digits, as the
    // check below expects.
    ASSERT_TRUE(cte.DistribuicaoDFePorUltNSU(35, QStringLiteral("11222333000181"), QStringLiteral("0")));
    EXPECT_TRUE(pedido(QStringLiteral("dist-138.xml")).contains("<ultNSU>000000000000000</ultNSU>"))
        << pedido(QStringLiteral("dist-138.xml")).toStdString();
    TDistribuicaoDFe& d = *cte.WebServices().DistribuicaoDFe;
    const QString chave = QStringLiteral("35261211222333000181570010000000011000000010");
    // The event whose Id carries "../" is refused and saved nowhere; the CT-e goes in as "<key>-cte.xml".
    EXPECT_EQ(d.listaArqs, (QStringList{chave + QStringLiteral("-cte.xml")}));
    // The refused event keeps its place in the answer's list but loses its XML, so the entries
    // after it do not shift.
    EXPECT_TRUE(d.retDistDFeInt->docZip[1].XML.isEmpty());
    const QStringList arquivos = arquivosEm(pasta.path());
    for (const QString& a : arquivos)
        EXPECT_FALSE(a.contains(QLatin1String(".."))) << a.toStdString();
    for (const QString& nome : d.listaArqs) {
        // The folders between "down/" and the file name are left open, because SepararPorNome adds
        // one derived from the company's name. The start and the end of the path are enough to
        // show that the file stayed inside the download folder.
        const bool achou = std::any_of(arquivos.cbegin(), arquivos.cend(), [&](const QString& a) {
            return a.startsWith(QLatin1String("down/")) && a.endsWith(nome);
        });
        EXPECT_TRUE(achou) << nome.toStdString() << " em " << arquivos.join(QLatin1Char(' ')).toStdString();
    }
    EXPECT_EQ(mensagem([&] { cte.DistribuicaoDFePorChaveCTe(35, QStringLiteral("11222333000181"), chave); }),
              QStringLiteral("Aguardando a SEFAZ implementar esse recurso já existente para a NF-e."));
}

} // namespace

namespace {

// The cancellation reports the failure that happened: the authority's refusal, or the transport error when
// no answer came (never an empty text).
TEST_F(ServicosCTe, CancellationKeepsTheOriginalError) {
    autorizado({{kConsulta, QStringLiteral("sit-100.xml")}, {kEvento, QStringLiteral("eve-220.xml")}});
    EXPECT_EQ(mensagem([&] { cte.Cancelamento(QStringLiteral("Frete cancelado pelo cliente"), 1); }),
              QStringLiteral("Rejeição: CT-e já está cancelado & arquivado"));
    // No answer file has this name, so the event gets no usable answer while the query before it
    // still works. This separates a failure in the exchange from a refusal by the authority.
    servicos({{kConsulta, QStringLiteral("sit-100.xml")}, {kEvento, QStringLiteral("nao-existe.xml")}});
    const QString m = mensagem([&] { cte.Cancelamento(QStringLiteral("Frete cancelado pelo cliente"), 1); });
    EXPECT_FALSE(m.trimmed().isEmpty());
    // An empty message and a call that raised nothing are different faults. The check above covers
    // the first and this one the second, since mensagem returns this text when no exception came.
    EXPECT_NE(m, QStringLiteral("(nenhum erro)"));
}

} // namespace

namespace {

// The registry query for Mato Grosso wraps the request once more in nfeDadosMsg; setting one identifier
// clears the others.
TEST_F(ServicosCTe, RegistryQuery) {
    servicos({});
    QFile ini(pasta.path() + QStringLiteral("/OrtaCTeServicos.ini"));
    ASSERT_TRUE(ini.open(QIODevice::Append));
    ini.write(QStringLiteral("[CTe_MT_H]\nCTeConsultaCadastro_3.00=%1\n")
                  .arg(s_servidor->url("/respostas/cad-111.xml"))
                  .toUtf8());
    ini.close();
    cte.Configuracoes().WebServices().Params.clear();
    cte.LerParamsIni(false);
    cte.Configuracoes().Geral().SetVersaoDF(TVersaoCTe::ve300);
    TCTeConsultaCadastro& c = *cte.WebServices().ConsultaCadastro;
    c.SetIE(QStringLiteral("131234567"));
    // An empty identifier clears nothing, so the IE set before must survive. The next call passes
    // a real CNPJ, and that one does clear it.
    c.SetCNPJ(QString());
    EXPECT_EQ(c.IE(), QStringLiteral("131234567"));
    c.SetCNPJ(QStringLiteral("11222333000181"));
    EXPECT_TRUE(c.IE().isEmpty());
    // The query goes to the state named here, whose section was appended above, while the
    // component itself is still configured for SP.
    c.UF = QStringLiteral("MT");
    ASSERT_TRUE(c.Executar());
    const QByteArray env = pedido(QStringLiteral("cad-111.xml"));
    EXPECT_TRUE(
        env.contains("<nfeDadosMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/CadConsultaCadastro4\">"
                     "<nfeDadosMsg><ConsCad"))
        << env.toStdString();
    // Layout 3.00 is set, yet this service sends no SOAP header, unlike the status service under
    // the same layout.
    EXPECT_FALSE(env.contains("Header"));
    EXPECT_EQ(c.cStat, 111);
    ASSERT_EQ(c.RetConsCad->InfCad.size(), 1);
    EXPECT_EQ(c.RetConsCad->InfCad[0].xNome, QStringLiteral("TRANSPORTES & CIA LTDA"));
}

} // namespace

namespace {

TEST(ComponenteCTe, SchemaOfATextAndOfAService) {
    TOrtaCTe cte;
    // The fragments are left unclosed on purpose: the schema is recognised from marks in the text,
    // without parsing a complete document. For events the code in tpEvento decides; blanks around
    // it are ignored, and an unknown code such as 999999 gives schErro although the root element
    // is right.
    const struct {
        const char* xml;
        TSchemaCTe esperado;
    } casos[] = {
        {"<CTe><infCte Id=\"x\">", TSchemaCTe::schCTe},
        {"<inutCTe><infInut Id=\"x\">", TSchemaCTe::schInutCTe},
        {"<eventoCTe><infEvento><tpEvento> 110111 </tpEvento>", TSchemaCTe::schEventoCTe},
        {"<eventoCTe><infEvento><tpEvento>110180</tpEvento>", TSchemaCTe::schEventoCTe},
        {"<eventoCTe><infEvento><tpEvento>999999</tpEvento>", TSchemaCTe::schErro},
        {"<outro/>", TSchemaCTe::schErro},
    };
    for (const auto& c : casos)
        EXPECT_EQ(cte.IdentificaSchema(QString::fromLatin1(c.xml)), c.esperado) << c.xml;
    // The model is switched before the CT-e OS text is identified, and the model's name follows
    // the same setting.
    cte.Configuracoes().Geral().SetModeloDF(TModeloCTe::moCTeOS);
    EXPECT_EQ(cte.IdentificaSchema(QStringLiteral("<CTeOS><infCte>")), TSchemaCTe::schCTeOS);
    EXPECT_EQ(cte.GetNomeModeloDFe(), QStringLiteral("CTeOS"));
    EXPECT_EQ(cte.NomeServicoToNomeSchema(QStringLiteral("CTeStatusServico")),
              QStringLiteral("consStatServCTe"));
    // A service name that is not known gives an empty schema name and no exception.
    EXPECT_EQ(cte.NomeServicoToNomeSchema(QStringLiteral("Outro")), QString());
}

} // namespace
