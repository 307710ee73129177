/*
 * Runs a complete SOAP service call against a local test server, then checks on their own the
 * classes that write requests and read answers. The service defined here fills in the steps its
 * base class leaves open (address, action, data, reading of the answer), and Executar drives them.
 * A fixture gives each test its own server, temporary folder, configured component and log list,
 * so files and log lines can be inspected after a call. Failures arrive as exceptions, which a
 * helper turns into plain text for comparison. The message tests need neither server nor component
 * and work only on XML strings.
 */
#include "DFeMensagens.h"
#include "DFeWebService.h"
#include "RetornoAmostra.h"
#include "ServidorTeste.h"
#include "TestPrinters.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ortaga::fiscal;

namespace {

// The component that services are attached to; the namespace is the one thing it defines itself,
// the rest comes from TOrtaDFe.
class Componente : public TOrtaDFe {
public:
    QString GetNameSpaceURI() const override { return QStringLiteral("http://www.portalfiscal.inf.br/nfe"); }
};

// A status call as a document family's service would write it.
class StatusServico : public TDFeWebService {
public:
    // The two names become the endings of the saved files: "ped-sta" gives "<14
    // digits>-ped-sta.xml" and "<14 digits>-ped-sta-soap.xml". They are plain members, so a caller
    // can clear them before Executar and get no files.
    StatusServico(TOrtaDFe& owner, QString url) : TDFeWebService(owner), m_url(std::move(url)) {
        ArqEnv = QStringLiteral("ped-sta");
        ArqResp = QStringLiteral("sta");
    }
    const char* ClassName() const override { return "StatusServico"; }
    QString acao =
        QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4/nfeStatusServicoNF");

protected:
    void DefinirURL() override { URL = m_url; }
    // Runs during the call and not at construction, so a change to acao made after building the
    // object still takes effect. Servico shows up in the envelope as the namespace of nfeCabecMsg.
    void DefinirServicoEAction() override {
        Servico = QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4");
        SoapAction = acao;
    }
    void DefinirDadosMsg() override {
        // The empty third argument leaves the root name without a suffix, and the final true asks
        // for cUF; the MDFe case further down uses the opposite of both.
        TConsStatServ c(QStringLiteral("4.00"),
                        QStringLiteral("xmlns=\"http://www.portalfiscal.inf.br/nfe\""), QString(), true);
        c.cUF = FPConfiguracoes.WebServices().UFCodigo();
        DadosMsg = c.GerarXML();
    }
    QString GerarVersaoDadosSoap() override { return QStringLiteral("<versaoDados>4.00</versaoDados>"); }
    // Keeps the echoed element with its tags; the 6 is the length of "</eco>". In
    // "<x><eco>12</eco></x>" a is 3 and b is 10, so 13 characters are cut: "<eco>12</eco>".
    // Without both markers in the right order RetWS is empty and the call counts as not
    // successful.
    bool TratarResposta() override {
        const qsizetype a = RetornoWS.indexOf(QStringLiteral("<eco>"));
        const qsizetype b = RetornoWS.indexOf(QStringLiteral("</eco>"));
        RetWS = a >= 0 && b > a ? RetornoWS.mid(a, b + 6 - a) : QString();
        return !RetWS.isEmpty();
    }
    QString GerarMsgLog() override { return QStringLiteral("Status consultado"); }

private:
    QString m_url;
};

// gtest builds a fresh fixture for each test, so settings and hooks changed on dfe in one test do
// not reach the next.
class ChamadaWebService : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no call is tried without a
        // listening server.
        ASSERT_GT(servidor.porta(), 0);
        TConfiguracoes& c = dfe.Configuracoes();
        c.Geral().SetSSLLib(TSSLLib::libOpenSSL);
        // The file name is appended directly, so the folder text has to end with its separator.
        c.Certificados().SetArquivoPFX(pastaCertificados() + QStringLiteral("titular.pfx"));
        c.Certificados().SetSenha(kSenhaTeste);
        c.Certificados().SetArquivoCA(pastaCertificados() + QStringLiteral("ca.pem"));
        c.Arquivos().SetPathSalvar(tmp.path() + QStringLiteral("/Docs"));
        c.WebServices().Salvar = true;
        // The /silencio case waits until this limit is reached; raising it makes that test slower.
        c.WebServices().SetTimeOut(1000);
        // Collects the log lines in order, which lets tests look at the last one or search all of
        // them. The bool is left as it came.
        dfe.OnGerarLog = [this](const QString& l, bool&) { log << l; };
    }

    // Sorted by name. A folder that does not exist gives an empty list, which the no-files check
    // relies on after deleting it.
    QStringList arquivos() const {
        return QDir(tmp.path() + QStringLiteral("/Docs")).entryList(QDir::Files, QDir::Name);
    }

    QTemporaryDir tmp;
    ServidorTeste servidor;
    Componente dfe;
    QStringList log;
};

// Turns the outcome of a call into one comparable string. Handlers are tried in order, so the
// time-out one has to stand before the general one, or its prefix would be lost. When nothing is
// thrown a fixed marker comes back, which no expected error text equals; the bool result of the
// call is dropped.
QString mensagemServico(const std::function<void()>& f) {
    try {
        f();
    } catch (const EOrtaDFeExceptionTimeOut& e) {
        return QStringLiteral("TIMEOUT:") + e.mensagem();
    } catch (const EOrtaException& e) {
        return e.mensagem();
    }
    return QStringLiteral("<sem exceção>");
}

} // namespace

TEST_F(ChamadaWebService, StatusCallWritesRequestAndAnswerFiles) {
    StatusServico s(dfe, servidor.url("/eco"));
    ASSERT_TRUE(s.Executar());
    // Only the beginning is compared, up to the opening of the body. The cUF of 35 comes from the
    // component's settings, and versaoDados from GerarVersaoDadosSoap.
    EXPECT_TRUE(s.EnvelopeSoap.startsWith(
        QStringLiteral("<soap12:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                       "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                       "xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Header><nfeCabecMsg "
                       "xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4\"><cUF>35</"
                       "cUF><versaoDados>4.00</versaoDados>"
                       "</nfeCabecMsg></soap12:Header><soap12:Body>")));
    // The action comes back with its double quotes, as it was sent. With "*" as action, further
    // down, the element comes back empty.
    EXPECT_TRUE(s.RetWS.contains(QStringLiteral("<acao>\"") + s.acao + QStringLiteral("\"</acao>")));
    // The server received the envelope with the UTF-8 declaration in front.
    const qsizetype a = s.RetWS.indexOf(QStringLiteral("<corpo>")) + 7;
    // The server returns the body in Base64, so its markup cannot be confused with the tags of the
    // echo. The 7 added above skips "<corpo>".
    const QByteArray enviado =
        QByteArray::fromBase64(s.RetWS.mid(a, s.RetWS.indexOf(QStringLiteral("</corpo>")) - a).toLatin1());
    // EnvelopeSoap itself is kept without the XML declaration; that is put in front for sending
    // only.
    EXPECT_EQ(enviado, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + s.EnvelopeSoap.toUtf8());

    const QStringList files = arquivos();
    // Request and answer are each saved twice, once bare and once in their SOAP envelope.
    ASSERT_EQ(files.size(), 4) << files.join(QLatin1Char(' ')).toStdString();
    QStringList sufixos;
    for (const QString& f : files) {
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{14}-")).match(f).hasMatch()) << f.toStdString();
        // 14 digits and a hyphen make 15 characters: "20240510100000-sta.xml" leaves "sta.xml".
        sufixos << f.mid(15);
    }
    // The files were ordered by their leading digits, so the endings need a sort of their own. "-"
    // comes before "." in it, which puts "ped-sta-soap.xml" ahead of "ped-sta.xml".
    sufixos.sort();
    EXPECT_EQ(sufixos, (QStringList{QStringLiteral("ped-sta-soap.xml"), QStringLiteral("ped-sta.xml"),
                                    QStringLiteral("sta-soap.xml"), QStringLiteral("sta.xml")}));
    // The pattern allows one character between "ped-sta" and "xml", so the "-soap" file cannot
    // match.
    const QByteArray pedido =
        lerArquivo(tmp.path() + QStringLiteral("/Docs/") +
                   files[files.indexOf(QRegularExpression(QStringLiteral(".*-ped-sta.xml")))]);
    EXPECT_EQ(pedido, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + s.DadosMsg.toUtf8());
    EXPECT_TRUE(log.contains(QStringLiteral("Status consultado")));

    // No file names: no files, whatever the switches.
    QDir(tmp.path() + QStringLiteral("/Docs")).removeRecursively();
    // A new object, because the names are set in the constructor and cleared afterwards. The
    // folder was deleted first, so files of the earlier call cannot be counted here.
    StatusServico semArquivos(dfe, servidor.url("/eco"));
    semArquivos.ArqEnv.clear();
    semArquivos.ArqResp.clear();
    semArquivos.acao = QStringLiteral("*"); // sent without action
    // An empty HeaderElement leaves out the whole soap12:Header, cUF and versaoDados included.
    semArquivos.HeaderElement.clear();
    ASSERT_TRUE(semArquivos.Executar());
    EXPECT_TRUE(arquivos().isEmpty());
    EXPECT_TRUE(semArquivos.RetWS.contains(QStringLiteral("<acao></acao>")));
    EXPECT_FALSE(semArquivos.EnvelopeSoap.contains(QStringLiteral("Header")));
}

TEST_F(ChamadaWebService, FailuresReachTheCallerWithTheirTexts) {
    StatusServico erro(dfe, servidor.url("/erro500"));
    const QString m500 = mensagemServico([&] { erro.Executar(); });
    EXPECT_TRUE(m500.contains(QStringLiteral("Erro HTTP: 500"))) << m500.toStdString();
    EXPECT_TRUE(m500.endsWith(QStringLiteral("<erro>falha interna do servidor</erro>")));
    // The failure is logged before the exception reaches the caller, with the same text behind
    // "ERRO: ".
    EXPECT_EQ(log.last(), QStringLiteral("ERRO: ") + m500);

    StatusServico silencio(dfe, servidor.url("/silencio"));
    // A time-out has its own exception type, shown here by the prefix the helper adds.
    EXPECT_EQ(mensagemServico([&] { silencio.Executar(); }), QStringLiteral("TIMEOUT:Connection Time Out"));

    // A transmit-error hook may ask for another attempt.
    int tentativas = 0;
    dfe.OnTransmitError = [&](int http, int, const QString&, const QString&, const QString&, bool& retentar,
                              bool&) {
        EXPECT_EQ(http, 500);
        // The counter goes 1, 2, 3, so the hook asks for a retry twice and declines the third
        // time: three transmissions in all.
        retentar = ++tentativas < 3;
    };
    // The text is ignored, as only the number of attempts matters. The object that failed above is
    // used again, so Executar can be repeated after an error.
    mensagemServico([&] { erro.Executar(); });
    EXPECT_EQ(tentativas, 3);
    // The hook refers to a local variable, while dfe belongs to the fixture and outlives this
    // body.
    dfe.OnTransmitError = nullptr;

    // An outside transport replaces the facade.
    dfe.OnTransmit = [](const QString& dados, const QString&, const QString&, const QString&,
                        QString& resposta, int& http, int&) {
        // Answers with the number of characters it was given, wrapped in the tags TratarResposta
        // looks for, so the normal reading step still runs.
        resposta = QStringLiteral("<x><eco>") + QString::number(dados.size()) + QStringLiteral("</eco></x>");
        http = 200;
    };
    // This address is never contacted, since OnTransmit takes over the transmission.
    StatusServico fora(dfe, QStringLiteral("https://nao.usado/"));
    EXPECT_TRUE(fora.Executar());
    dfe.OnTransmit = nullptr;

    // The base class has none of the service's steps.
    TDFeWebService base(dfe);
    // The text ends in the name of the class that lacks the step. DefinirURL is the first one
    // found missing, so nothing is sent.
    EXPECT_EQ(mensagemServico([&] { base.Executar(); }),
              QStringLiteral("DefinirURL não implementado para: TDFeWebService"));
}

TEST_F(ChamadaWebService, ExpiredCertificateStopsTheCall) {
    TConfiguracoes& c = dfe.Configuracoes();
    c.Certificados().SetArquivoPFX(pastaCertificados() + QStringLiteral("expirado.pfx"));
    StatusServico s(dfe, servidor.url("/eco"));
    // The expected date is read from the loaded certificate itself and formatted as the message
    // does it, day first.
    const QString venc = dfe.SSL().GetCertDataVenc().toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(mensagemServico([&] { s.Executar(); }),
              QStringLiteral("Data de Validade do Certificado já expirou: ") + venc);
    // Accepts the day before 2021 as well, which an expiry in the first hours of that year can
    // become when expressed in another time zone.
    EXPECT_TRUE(venc.endsWith(QStringLiteral("2021")) || venc == QStringLiteral("31/12/2020"));
    // Without the check the call goes out (and this server refuses the expired client certificate).
    c.Certificados().VerificarValidade = false;
    // The same service object is run again: the component's settings are consulted at each call,
    // not copied when the service is built.
    EXPECT_TRUE(mensagemServico([&] { s.Executar(); }).startsWith(QStringLiteral("Erro Interno: ")));
    // A wrong password fails the call; no log line carries the password.
    c.Certificados().SetSenha("outra-senha-secreta");
    EXPECT_TRUE(
        mensagemServico([&] { s.Executar(); }).contains(QStringLiteral("Provavelmente a senha está errada")));
    // Guards the loop below, which would pass without checking anything if the log were empty.
    ASSERT_FALSE(log.isEmpty());
    for (const QString& l : std::as_const(log)) {
        EXPECT_FALSE(l.contains(QLatin1String(kSenhaTeste)));
        EXPECT_FALSE(l.contains(QStringLiteral("outra-senha-secreta")));
    }
}

TEST(Mensagens, RequestsAndAnswers) {
    const QString nsNFe = QStringLiteral("xmlns=\"http://www.portalfiscal.inf.br/nfe\"");
    // The third argument is the suffix of the root name, giving consStatServMDFe; false leaves cUF
    // out even though it has a value.
    TConsStatServ mdfe(QStringLiteral("3.00"),
                       QStringLiteral("xmlns=\"http://www.portalfiscal.inf.br/mdfe\""),
                       QStringLiteral("MDFe"), false);
    mdfe.tpAmb = TOrtaTipoAmbiente::taHomologacao;
    mdfe.cUF = 35;
    EXPECT_EQ(
        mdfe.GerarXML(),
        QStringLiteral("<consStatServMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\">"
                       "<tpAmb>2</tpAmb><xServ>STATUS</xServ></consStatServMDFe>"));
    // The position counts too: cUF goes between tpAmb and xServ.
    mdfe.GerarcUF = true;
    EXPECT_TRUE(mdfe.GerarXML().contains(QStringLiteral("<tpAmb>2</tpAmb><cUF>35</cUF><xServ>")));

    TConsCad cad;
    cad.UF = QStringLiteral("SP");
    cad.Versao = QStringLiteral("2.00");
    cad.IE = QStringLiteral("123");
    cad.CNPJ = QStringLiteral("11222333000181");
    // Both IE and CNPJ are filled in, but only IE is written, since it has precedence.
    EXPECT_EQ(cad.GerarXML(),
              QStringLiteral("<ConsCad xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.00\"><infCons>"
                             "<xServ>CONS-CAD</xServ><UF>SP</UF><IE>123</IE></infCons></ConsCad>"));
    cad.IE.clear();
    cad.CNPJ.clear();
    // With no identifier at all an empty CPF element is still written.
    EXPECT_TRUE(cad.GerarXML().contains(QStringLiteral("<CPF></CPF></infCons>")));

    TRetConsCad ret;
    ret.XmlRetorno = QStringLiteral(
        "<retConsCad xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
        "versao=\"2.00\"><infCons><verAplic>SP</verAplic>"
        "<cStat>111</cStat><xMotivo>Consulta cadastro com uma ocorrência</xMotivo><UF>SP</UF><CNPJ>123</CNPJ>"
        "<dhCons>2024-05-10T10:00:00-03:00</dhCons><cUF>35</cUF><infCad><IE>110042490114</"
        "IE><CNPJ>11222333000181</CNPJ>"
        "<CPF>52998224725</CPF><UF>SP</UF><cSit>1</cSit><xNome>MERCEARIA</xNome><dIniAtiv>2001-02-03</"
        "dIniAtiv>"
        "<ender><xLgr>RUA A</xLgr><nro>10</nro><cMun>3550308</cMun><xMun>SAO "
        "PAULO</xMun></ender></infCad></infCons>"
        "</retConsCad>");
    ASSERT_TRUE(ret.LerXML());
    // Short numbers are filled with zeros on the left to 14 digits: "123" gets eleven of them.
    EXPECT_EQ(ret.CNPJ, QStringLiteral("00000000000123"));
    EXPECT_EQ(ret.cStat, 111);
    ASSERT_EQ(ret.InfCad.size(), 1);
    EXPECT_EQ(ret.InfCad[0].CPF, QStringLiteral("52998224725"));
    EXPECT_EQ(ret.InfCad[0].cMun, 3550308);
    EXPECT_EQ(ret.InfCad[0].dIniAtiv, QDate(2001, 2, 3));
    TRetConsCad vazio;
    // An empty answer is reported by the return value, not by an exception.
    EXPECT_FALSE(vazio.LerXML());

    TRetConsStatServ st;
    st.XmlRetorno = QStringLiteral(
        "<retConsStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
        "<verAplic>SP_NFE_PL009_V4</verAplic><cStat>107</cStat><xMotivo>Serviço em "
        "Operação</xMotivo><cUF>35</cUF>"
        "<dhRecbto>2024-05-10T10:00:05-03:00</dhRecbto><tMed>1</tMed></retConsStatServ>");
    ASSERT_TRUE(st.LerXml());
    EXPECT_EQ(st.cStat, 107);
    EXPECT_EQ(st.tpAmb, TOrtaTipoAmbiente::taHomologacao);
    // The offset is in seconds: -03:00 is -3 x 3600 = -10800.
    EXPECT_EQ(st.dhRecbto, QDateTime(QDate(2024, 5, 10), QTime(10, 0, 5), Qt::OffsetFromUTC, -10800));
    st.XmlRetorno = QStringLiteral("<retConsStatServ><tpAmb>7</tpAmb></retConsStatServ>");
    // An environment code outside the known ones makes the whole reading fail instead of falling
    // back to a default.
    EXPECT_FALSE(st.LerXml());

    TretEnvDFe env;
    env.XmlRetorno = QStringLiteral("<retEnviNFe versao=\"4.00\"><tpAmb>2</tpAmb><cStat>103</cStat><infRec>"
                                    "<nRec>351000000000001</nRec><tMed>1</tMed></infRec></retEnviNFe>");
    ASSERT_TRUE(env.LerXml());
    EXPECT_EQ(env.infRec.nRec, QStringLiteral("351000000000001"));
    // The published NF-e answer carries dhRecbto at its root, the CT-e one inside infRec.
    for (const auto& [texto, nome] :
         {std::pair{
              "<retEnviNFe versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>SP</verAplic><cStat>103</cStat>"
              "<xMotivo>Lote recebido</xMotivo><cUF>35</cUF><dhRecbto>2024-05-10T10:00:05-03:00</dhRecbto>"
              "<infRec><nRec>351000000000001</nRec><tMed>1</tMed></infRec></retEnviNFe>",
              "NF-e"},
          std::pair{"<retEnviCte versao=\"3.00\"><tpAmb>2</tpAmb><cUF>35</cUF><verAplic>SP</verAplic>"
                    "<cStat>103</cStat><xMotivo>Lote recebido</xMotivo><infRec><nRec>351000000000001</nRec>"
                    "<dhRecbto>2024-05-10T10:00:05-03:00</dhRecbto><tMed>1</tMed></infRec></retEnviCte>",
                    "CT-e"}}) {
        TretEnvDFe lote;
        lote.XmlRetorno = QString::fromLatin1(texto);
        ASSERT_TRUE(lote.LerXml()) << nome;
        // Whichever place the date came from, it ends up in infRec, so callers need not know the
        // document family.
        EXPECT_EQ(lote.infRec.dhRecbto,
                  QDateTime(QDate(2024, 5, 10), QTime(10, 0, 5), Qt::OffsetFromUTC, -10800))
            << nome;
        EXPECT_EQ(lote.infRec.tMed, 1) << nome;
    }

    TConsReciDFe reci(QStringLiteral("4.00"), QStringLiteral("NFe"), nsNFe);
    reci.nRec = QStringLiteral("351000000000001");
    EXPECT_TRUE(reci.GerarXML());
    EXPECT_EQ(reci.Gerador.ArquivoFormatoXML,
              QStringLiteral(
                  "<consReciNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
                  "<nRec>351000000000001</nRec></consReciNFe>"));
    reci.nRec = QStringLiteral("35100000000001");
    // 14 digits instead of 15 make GerarXML return false, yet the text is still produced with the
    // number as given. Callers have to look at the result, not at whether there is text.
    EXPECT_FALSE(reci.GerarXML());
    EXPECT_TRUE(reci.Gerador.ArquivoFormatoXML.contains(QStringLiteral("<nRec>35100000000001</nRec>")));

    const QString prot =
        QStringLiteral("<protNFe versao=\"4.00\"><infProt Id=\"ID1\"><tpAmb>2</tpAmb><verAplic>SP</verAplic>"
                       "<chNFe>35240511222333000181550010000012341123456797</"
                       "chNFe><dhRecbto>2024-05-10T10:00:00-03:00</dhRecbto>"
                       "<nProt>135240000000001</nProt><digVal>abc=</digVal><cStat>100</"
                       "cStat><xMotivo>Autorizado</xMotivo></infProt></protNFe>");
    // Both answers carry the same protocol, but it is read only under 104; with 105 the list stays
    // empty.
    for (int cStat : {104, 105}) {
        TRetConsReciDFe r(QStringLiteral("NFe"));
        r.Leitor.Arquivo =
            QStringLiteral("<retConsReciNFe versao=\"4.00\"><tpAmb>2</tpAmb><nRec>351</nRec><cStat>%1</cStat>"
                           "<xMotivo>x</xMotivo><cUF>35</cUF>")
                .arg(cStat) +
            prot + QStringLiteral("</retConsReciNFe>");
        ASSERT_TRUE(r.LerXML());
        ASSERT_EQ(r.ProtDFe.size(), cStat == 104 ? 1 : 0);
        if (cStat == 104) {
            EXPECT_EQ(r.ProtDFe[0].chDFe, QStringLiteral("35240511222333000181550010000012341123456797"));
            EXPECT_EQ(r.ProtDFe[0].Id, QStringLiteral("ID1"));
            EXPECT_EQ(r.ProtDFe[0].cStat, 100);
            // The protocol is kept character for character as received, so it can be joined to the
            // document unchanged.
            EXPECT_EQ(r.ProtDFe[0].XMLprotDFe, prot);
        }
    }

    TProcDFe proc(QStringLiteral("4.00"), nsNFe, QStringLiteral("nfeProc"), QStringLiteral("NFe"));
    proc.XML_DFe = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFe "
                                  "xmlns=\"http://www.portalfiscal.inf.br/nfe\"><a/></NFe>");
    proc.XML_prot = prot;
    // The declaration in front of the NFe is dropped, because it may not stand inside another
    // element.
    EXPECT_EQ(proc.GerarXML(),
              QStringLiteral("<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
                             "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><a/></NFe>") +
                  prot + QStringLiteral("</nfeProc>"));
    proc.XML_DFe = QStringLiteral("<retConsSitNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"/>");
    // A query answer in place of the document gives an empty string. Only when document and
    // protocol are both empty, as below, does it throw.
    EXPECT_EQ(proc.GerarXML(), QString());
    proc.XML_prot.clear();
    EXPECT_EQ(proc.GerarXML(), QString());
    proc.XML_DFe.clear();
    EXPECT_THROW(proc.GerarXML(), EOrtaException);
}

// Thousands of protocols in one receipt answer are read in one pass (each item from where the last one
// ended).
TEST(Mensagens, ReceiptAnswerWithThousandsOfProtocols) {
    const int itens = 3000;
    TRetConsReciDFe r(QStringLiteral("NFe"));
    r.Leitor.Arquivo = retornoReciboAmostra(itens);
    ASSERT_TRUE(r.LerXML());
    EXPECT_EQ(r.cStat, 104);
    ASSERT_EQ(r.ProtDFe.size(), itens);
    // Samples the first two, the middle and the last item; sample numbers start at 1 and the list
    // at 0. For 3000 the protocol number is "1352400" followed by "00003000".
    for (int i : {1, 2, itens / 2, itens}) {
        const TProtDFeCollectionItem& p = r.ProtDFe[i - 1];
        EXPECT_EQ(p.Id, QStringLiteral("ID%1").arg(i));
        EXPECT_EQ(p.nProt, QStringLiteral("1352400%1").arg(i, 8, 10, QLatin1Char('0')));
        EXPECT_EQ(p.XMLprotDFe, protocoloAmostra(i));
    }
}
