/*
 * Exercises the steps around a web service call: choosing the address, building the envelope,
 * sending, reading the answer and deciding whether to poll. Some tests run a small status service
 * against a local HTTPS server, which stores the requests in a folder that the tests read back.
 * Others put scripted send and receipt services into the component, so that the flow of a batch
 * can be followed without a network. Tests that look up an address must load a services table
 * through the fixture first. The last test needs no component and checks how the result is taken
 * out of a SOAP answer.
 */
#include "NFeTeste.h"
#include "OrtaNFeEnvEvento.h"
#include "OrtaNFeWebServices.h"

using namespace nfeteste;

namespace {

// The status call as the smallest NF-e service: it shows what the NF-e base does around any call.
class StatusTeste : public TNFeWebService {
public:
    // The base constructor can't reach an override of this class, so the values below are set from
    // here. The qualified call states that no further override is meant.
    explicit StatusTeste(TOrtaNFe& owner) : TNFeWebService(owner) { StatusTeste::Clear(); }
    const char* ClassName() const override { return "StatusTeste"; }
    // The base runs first, so that whatever it resets can't wipe the values set after it.
    void Clear() override {
        TNFeWebService::Clear();
        FPStatus = TStatusOrtaNFe::stNFeStatusServico;
        FPLayout = TLayOut::LayNfeStatusServico;
        ArqEnv = QStringLiteral("ped-sta");
        ArqResp = QStringLiteral("sta");
    }
    using TNFeWebService::DefinirURL;
    // One entry for each send, so a test sees both the status at that moment and how many sends
    // there were.
    QList<TStatusOrtaNFe> statusDuranteEnvio;

protected:
    // Fills only what is still empty, so a namespace or action named by the services table wins.
    // The namespace comes first because the action is built from it: if only the namespace was
    // given, the action follows that one.
    void DefinirServicoEAction() override {
        if (Servico.isEmpty())
            Servico = QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4");
        if (SoapAction.isEmpty())
            SoapAction = Servico + QStringLiteral("/nfeStatusServicoNF");
    }
    // Needs VersaoServico to be set already, as it becomes the versao attribute. Environment and
    // state code are fixed in the text and do not follow the configuration.
    void DefinirDadosMsg() override {
        DadosMsg = QStringLiteral("<consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"") +
                   VersaoServico +
                   QStringLiteral("\"><tpAmb>2</tpAmb><cUF>35</cUF><xServ>STATUS</xServ></consStatServ>");
    }
    // Notes the status before handing over to the real send, so the entry is there even if the
    // send raises.
    void EnviarDados() override {
        statusDuranteEnvio << FPOrtaNFe.Status();
        TNFeWebService::EnviarDados();
    }
    // Success is a plain search in the whole answer, envelope included: cStat 107 gives true, any
    // other code false. RetWS is filled before the check for a missing answer.
    bool TratarResposta() override {
        RetWS = RetornoWS;
        VerificarSemResposta();
        return RetWS.contains(QLatin1String("<cStat>107</cStat>"));
    }
};

class ServicosNFe : public ComponenteTeste {
protected:
    // Prepares a component for the local server: a client certificate with its password, and the
    // CA file against which the server's chain is verified. SP has to agree with the sections that
    // tabelaDoServidor writes.
    void SetUp() override {
        ComponenteTeste::SetUp();
        ASSERT_TRUE(pedidos.isValid());
        TConfiguracoesNFe& c = nfe.Configuracoes();
        c.Certificados().SetArquivoPFX(pastaCertificados() + QStringLiteral("titular.pfx"));
        c.Certificados().SetSenha(kSenhaTeste);
        c.Certificados().SetArquivoCA(pastaCertificados() + QStringLiteral("ca.pem"));
        c.WebServices().SetUF(QStringLiteral("SP"));
        c.WebServices().SetTimeOut(5000);
    }

    // A services table whose entries point at `url`.
    void tabela(const QString& texto) {
        // The order matters: the file is written, the configuration is pointed at it, the entries
        // of an earlier table are dropped, and only then is it read. Without the clearing, a
        // second table in the same test could be mixed with the first.
        const QString arquivo = pasta.path() + QStringLiteral("/OrtaNFeServicos.ini");
        gravar(arquivo, texto.toUtf8());
        nfe.Configuracoes().Arquivos().SetIniServicos(arquivo);
        nfe.Configuracoes().WebServices().Params.clear();
        nfe.LerParamsIni(false);
    }
    // One arg call replaces every %1, so the three entries lead to the same answer. The 3.10 entry
    // serves the old layout in the SOAP header test, and the NFC-e section serves the Integrador
    // test.
    void tabelaDoServidor(const ortaga::test::ServidorHttps& s) {
        tabela(QStringLiteral("[NFe_SP_H]\nNfeStatusServico_4.00=%1\nNfeStatusServico_3.10=%1\n"
                              "[NFCe_SP_H]\nNfeStatusServico_4.00=%1\n")
                   .arg(s.url("/respostas/status.xml")));
    }
    // The stored request has the name of the answer file that was asked for. Two calls to the same
    // address therefore share one name, and a test must read or delete the first before it judges
    // the second. An empty result means that nothing was stored.
    QByteArray pedido(const char* nome) {
        return lerBytes(pedidos.path() + QLatin1Char('/') + QLatin1String(nome));
    }

    // Separate from the folder that holds the services table, and deleted together with the
    // fixture.
    QTemporaryDir pedidos;
};

// An Integrador that answers with the status answer and counts its calls.
class IntegradorTeste : public TOrtaIntegrador {
public:
    // Clears the parameters only; the call count and the names stay, so a test can still read them
    // after the call.
    void LimparRequisicao() override { parametros.clear(); }
    void SetParametro(const QString& nome, const QString& valor) override { parametros[nome] = valor; }
    // The answer is a line split by pipes with the XML as its seventh field. Base64 has no pipe in
    // its alphabet, so the content can't upset the split.
    QString Enviar(int) override {
        ++chamadas;
        return QStringLiteral("1|2|3|4|5|6|") +
               QString::fromLatin1(
                   lerBytes(QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/data/respostas/status.xml")).toBase64());
    }
    int GerarNumeroSessao() override { return 1; }
    void SetNomeComponente(const QString& nome) override { componente = nome; }
    void SetNomeMetodo(const QString& nome, bool) override { metodo = nome; }
    QMap<QString, QString> parametros;
    QString componente, metodo;
    int chamadas = 0;
};

} // namespace

TEST_F(ServicosNFe, EndpointByStateContingencyAndVersion) {
    // Each section exists for one rule: Usar redirects Acre to SVRS, Minas Gerais has only an
    // entry for an older version, and the production section of São Paulo differs from its test
    // one.
    tabela(QStringLiteral("[NFe_SP_H]\nNfeStatusServico_4.00=https://sp/status4\n"
                          "[NFe_AC_H]\nUsar=NFe_SVRS_H\n"
                          "[NFe_SVRS_H]\nNfeStatusServico_4.00=https://svrs/status4\n"
                          "[NFe_MG_H]\nNfeStatusServico_3.10=https://mg/status3\n"
                          "[NFe_SVC-AN_H]\nNfeStatusServico_4.00=https://svc-an/status4\n"
                          "[NFe_SVC-RS_H]\nNfeStatusServico_4.00=https://svc-rs/status4\n"
                          "[NFCe_SP_H]\nNfeStatusServico_4.00=https://sp/nfce/status4\n"
                          "[NFe_SP_P]\nNfeStatusServico_4.00=https://sp/producao/status4\n"));
    // With contingency the form of emission replaces the state: SP with teSVCAN must read
    // NFe_SVC-AN_H and not NFe_SP_H. For MG, version 4.00 finds only a 3.10 entry and takes that
    // address, while the service version stays 4.00.
    const struct {
        const char* uf;
        TOrtaTipoEmissao forma;
        TpcnModeloDF modelo;
        TOrtaTipoAmbiente ambiente;
        const char* url;
        const char* versao;
    } casos[] = {
        {"SP", TOrtaTipoEmissao::teNormal, TpcnModeloDF::moNFe, TOrtaTipoAmbiente::taHomologacao,
         "https://sp/status4", "4.00"},
        {"SP", TOrtaTipoEmissao::teNormal, TpcnModeloDF::moNFe, TOrtaTipoAmbiente::taProducao,
         "https://sp/producao/status4", "4.00"},
        {"AC", TOrtaTipoEmissao::teNormal, TpcnModeloDF::moNFe, TOrtaTipoAmbiente::taHomologacao,
         "https://svrs/status4", "4.00"},
        // The address of the nearest version below; the version is that of the schema files installed.
        {"MG", TOrtaTipoEmissao::teNormal, TpcnModeloDF::moNFe, TOrtaTipoAmbiente::taHomologacao,
         "https://mg/status3", "4.00"},
        {"SP", TOrtaTipoEmissao::teSVCAN, TpcnModeloDF::moNFe, TOrtaTipoAmbiente::taHomologacao,
         "https://svc-an/status4", "4.00"},
        {"MG", TOrtaTipoEmissao::teSVCRS, TpcnModeloDF::moNFe, TOrtaTipoAmbiente::taHomologacao,
         "https://svc-rs/status4", "4.00"},
        {"SP", TOrtaTipoEmissao::teNormal, TpcnModeloDF::moNFCe, TOrtaTipoAmbiente::taHomologacao,
         "https://sp/nfce/status4", "4.00"},
    };
    for (const auto& c : casos) {
        // The component is shared by the rows, so all four settings are written each time and none
        // is inherited from the row before.
        TConfiguracoesNFe& conf = nfe.Configuracoes();
        conf.WebServices().SetUF(QLatin1String(c.uf));
        conf.Geral().FormaEmissao = c.forma;
        conf.Geral().SetModeloDF(c.modelo);
        conf.WebServices().Ambiente = c.ambiente;
        // A new service for each row, so an address left from the previous one can't pass for a
        // result. Only the address is worked out; nothing is sent.
        StatusTeste s(nfe);
        s.DefinirURL();
        EXPECT_EQ(s.URL, QLatin1String(c.url)) << c.uf;
        EXPECT_EQ(s.VersaoServico, QLatin1String(c.versao)) << c.uf;
    }
}

TEST_F(ServicosNFe, ModelOfAKey) {
    StatusTeste s(nfe);
    const QString chave55 = QLatin1String(kChave1);
    QString chave65 = chave55;
    // In an access key the state takes 2 digits, year and month 4 and the tax number 14, so the
    // model stands at index 20. The rest of the key, its last digit included, stays as it was.
    chave65.replace(20, 2, QStringLiteral("65"));
    QString chave57 = chave55;
    chave57.replace(20, 2, QStringLiteral("57"));
    // The configured model is the opposite of what the key says, so moNFe for the model 55 key can
    // only come from the key. An empty key and model 57 fall back to the configuration. Further
    // down the roles are reversed.
    nfe.Configuracoes().Geral().SetModeloDF(TpcnModeloDF::moNFCe);
    EXPECT_EQ(s.ModeloDFe(QString()), TpcnModeloDF::moNFCe);
    EXPECT_EQ(s.ModeloDFe(chave57), TpcnModeloDF::moNFCe);
    EXPECT_EQ(s.ModeloDFe(QStringLiteral("  ") + chave55 + QStringLiteral(" ")), TpcnModeloDF::moNFe);
    nfe.Configuracoes().Geral().SetModeloDF(TpcnModeloDF::moNFe);
    EXPECT_EQ(s.ModeloDFe(chave65), TpcnModeloDF::moNFCe);
    EXPECT_EQ(s.ModeloDFe(chave57), TpcnModeloDF::moNFe);
}

TEST_F(ServicosNFe, SoapHeaderOnlyBeforeLayoutFour) {
    ortaga::test::ServidorHttps servidor(QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/data/respostas"),
                                         pedidos.path());
    ASSERT_GT(servidor.porta(), 0);
    tabelaDoServidor(servidor);
    QList<TStatusOrtaNFe> vistos;
    nfe.OnStatusChange = [&] { vistos << nfe.Status(); };

    StatusTeste s(nfe);
    ASSERT_TRUE(s.Executar());
    // Read before the second call, which stores its request under the same name.
    QByteArray enviado = pedido("status.xml");
    EXPECT_TRUE(enviado.contains("<consStatServ")) << enviado.toStdString();
    EXPECT_FALSE(enviado.contains("Header")) << enviado.toStdString();
    EXPECT_EQ(s.statusDuranteEnvio, QList<TStatusOrtaNFe>{TStatusOrtaNFe::stNFeStatusServico});
    EXPECT_EQ(vistos, (QList<TStatusOrtaNFe>{TStatusOrtaNFe::stNFeStatusServico, TStatusOrtaNFe::stIdle}));
    // The header was missing from the envelope just sent, yet the field must keep its name, or a
    // later call in the old layout would have none to write.
    EXPECT_EQ(s.HeaderElement, QStringLiteral("nfeCabecMsg")) << "restored after the call";

    // Selects the 3.10 entry of the table. The header then carries the state code 35 for SP and
    // this version, inside the namespace that DefinirServicoEAction filled in.
    nfe.Configuracoes().Geral().SetVersaoDF(TpcnVersaoDF::ve310);
    StatusTeste antigo(nfe);
    ASSERT_TRUE(antigo.Executar());
    enviado = pedido("status.xml");
    EXPECT_TRUE(
        enviado.contains("<soap12:Header><nfeCabecMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/"
                         "NFeStatusServico4\"><cUF>35</cUF><versaoDados>3.10</versaoDados></nfeCabecMsg>"
                         "</soap12:Header>"))
        << enviado.toStdString();
}

// Either certificate must make the call raise. Returning false would not do: mensagem would then
// give its no-exception text, which lacks the expected words.
TEST_F(ServicosNFe, ServerChainAndHostNameAreChecked) {
    for (const char* certificado : {"intruso", "outronome"}) {
        ortaga::test::ServidorHttps servidor{QLatin1String(certificado)};
        ASSERT_GT(servidor.porta(), 0);
        tabela(QStringLiteral("[NFe_SP_H]\nNfeStatusServico_4.00=%1\n").arg(servidor.url("/eco")));
        QList<TStatusOrtaNFe> vistos;
        nfe.OnStatusChange = [&] { vistos << nfe.Status(); };
        StatusTeste s(nfe);
        const QString m = mensagem([&] { s.Executar(); });
        EXPECT_TRUE(m.contains(QLatin1String("Erro Interno"))) << certificado << ": " << m.toStdString();
        // No part of an answer may be kept when the connection was refused.
        EXPECT_TRUE(s.RetornoWS.isEmpty()) << certificado;
        EXPECT_EQ(nfe.Status(), TStatusOrtaNFe::stIdle) << "idle again after a failed call";
    }
}

TEST_F(ServicosNFe, OnlyNfceCallsGoThroughTheIntegrador) {
    ortaga::test::ServidorHttps servidor(QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/data/respostas"),
                                         pedidos.path());
    ASSERT_GT(servidor.porta(), 0);
    tabelaDoServidor(servidor);
    IntegradorTeste integrador;
    // The component holds a bare pointer to this local object and does not own it.
    nfe.Integrador = &integrador;

    StatusTeste nfe55(nfe);
    ASSERT_TRUE(nfe55.Executar());
    EXPECT_EQ(integrador.chamadas, 0);
    EXPECT_FALSE(pedido("status.xml").isEmpty()) << "sent over HTTPS";
    EXPECT_EQ(nfe.Integrador, &integrador) << "the link is back";

    // The NF-e call left its request here; unless it is removed, the last check would find that
    // file and blame the NFC-e call.
    QFile::remove(pedidos.path() + QStringLiteral("/status.xml"));
    nfe.Configuracoes().Geral().SetModeloDF(TpcnModeloDF::moNFCe);
    StatusTeste nfce(nfe);
    ASSERT_TRUE(nfce.Executar());
    EXPECT_EQ(integrador.chamadas, 1);
    EXPECT_EQ(integrador.componente, QStringLiteral("NFCE"));
    EXPECT_EQ(integrador.parametros.value(QStringLiteral("versaoDados")), QStringLiteral("4.00"));
    EXPECT_TRUE(pedido("status.xml").isEmpty()) << "nothing went over HTTPS";
    // The fixture's component outlives the local integrador, so the link is cut before that object
    // is gone.
    nfe.Integrador = nullptr;
}

namespace {

// The authorisation pair as the holder sees it: the answer is scripted.
class EnvioFalso : public TNFeEnvioLote {
public:
    explicit EnvioFalso(TOrtaNFe& owner) : TNFeEnvioLote(owner) {}
    // Makes the send switch Sincrono on, after the caller has already chosen a mode.
    bool forcarSincrono = false; // what the authorisation service does for an NFC-e
    bool aceito = true;
    int cStatResposta = 104;
    QString reciboResposta;

protected:
    // The address is not empty but is never contacted, because EnviarDados below does not send.
    void DefinirURL() override { URL = QStringLiteral("https://127.0.0.1:1/naoenviado"); }
    void DefinirServicoEAction() override { Servico = SoapAction = QStringLiteral("autorizacao"); }
    void DefinirDadosMsg() override { DadosMsg = QStringLiteral("<enviNFe/>"); }
    void SalvarEnvio() override {}
    void SalvarResposta() override {}
    // Changes the mode in the middle of the call, so Envia has to judge by the mode after the send
    // and not by the argument it received.
    void EnviarDados() override {
        if (forcarSincrono)
            Sincrono = true;
    }
    // Copies the receipt with any spaces it was scripted with, leaving the trimming to the code
    // under test. Msg is filled for an accepted batch too, where it must not surface.
    bool TratarResposta() override {
        cStat = cStatResposta;
        Recibo = reciboResposta;
        Msg = QStringLiteral("Rejeicao: Lote recusado");
        return aceito;
    }
};

class RetornoFalso : public TNFeRetornoLote {
public:
    explicit RetornoFalso(TOrtaNFe& owner) : TNFeRetornoLote(owner) {}
    // One receipt for each poll, in order; an empty list proves that no poll took place.
    QStringList recibos;

protected:
    void DefinirURL() override { URL = QStringLiteral("https://127.0.0.1:1/naoenviado"); }
    void DefinirServicoEAction() override { Servico = SoapAction = QStringLiteral("retorno"); }
    void DefinirDadosMsg() override { DadosMsg = QStringLiteral("<consReciNFe/>"); }
    void SalvarEnvio() override {}
    void SalvarResposta() override {}
    void EnviarDados() override {}
    bool TratarResposta() override {
        recibos << Recibo;
        return true;
    }
};

} // namespace

TEST_F(ServicosNFe, BatchIsPolledOnlyWhenTheAnswerWasNotFinal) {
    // In the first row an asynchronous request turns synchronous during the send and ends with
    // 104, so nothing is polled. In the third a synchronous request gets 103 and a receipt with
    // spaces around it, so one poll follows, with the receipt trimmed.
    const struct {
        const char* caso;
        bool sincrono;
        bool forcarSincrono;
        int cStat;
        const char* recibo;
        QStringList consultados;
    } casos[] = {
        {"NFC-e pedida assíncrona, respondida em modo síncrono", false, true, 104, "", {}},
        {"síncrono com protocolo", true, false, 104, "", {}},
        {"síncrono aceito para processamento", true, false, 103, " 351000000000001 ", {"351000000000001"}},
        {"assíncrono", false, false, 103, "351000000000002", {"351000000000002"}},
    };
    for (const auto& c : casos) {
        TWebServices& ws = nfe.WebServices();
        auto envio = std::make_unique<EnvioFalso>(nfe);
        auto retorno = std::make_unique<RetornoFalso>(nfe);
        envio->forcarSincrono = c.forcarSincrono;
        envio->cStatResposta = c.cStat;
        envio->reciboResposta = QLatin1String(c.recibo);
        // Taken before the move empties the unique_ptr. It stays usable for as long as ws.Retorno
        // holds this object, which the next row replaces.
        RetornoFalso* r = retorno.get();
        ws.Enviar = std::move(envio);
        ws.Retorno = std::move(retorno);
        // mensagem reports only exceptions, so the return value has to be checked inside the
        // lambda.
        EXPECT_EQ(mensagem([&] { EXPECT_TRUE(ws.Envia(QStringLiteral("1"), c.sincrono, false)); }),
                  QStringLiteral("<sem exceção>"))
            << c.caso;
        EXPECT_EQ(r->recibos, c.consultados) << c.caso;
    }
}

TEST_F(ServicosNFe, RefusedBatchRaisesTheServiceMessage) {
    TWebServices& ws = nfe.WebServices();
    auto envio = std::make_unique<EnvioFalso>(nfe);
    envio->aceito = false;
    ws.Enviar = std::move(envio);
    // Replaced as well, so that even a mistaken poll would stay off the network.
    ws.Retorno = std::make_unique<RetornoFalso>(nfe);
    // The text must be exactly what the service put in Msg, with nothing added around it.
    EXPECT_EQ(mensagem([&] { ws.Envia(QStringLiteral("1"), true, false); }),
              QStringLiteral("Rejeicao: Lote recusado"));
    EXPECT_EQ(nfe.Status(), TStatusOrtaNFe::stIdle);
}

TEST_F(ServicosNFe, VoidingRefusesAnInvalidTaxNumberBeforeAnyCall) {
    // The check digits for 12345678/0001 work out as 95, so 00 is refused. The message shows the
    // number without its punctuation. No server runs in this test, so the refusal can't depend on
    // an answer.
    EXPECT_EQ(mensagem([&] {
                  nfe.WebServices().Inutiliza(QStringLiteral("12.345.678/0001-00"),
                                              QStringLiteral("Justificativa"), 26, 55, 1, 10, 12);
              }),
              QStringLiteral("CNPJ: 12345678000100, inválido."));
}

// The result element of a SOAP answer, taken through the XML parser: prefixed or not, its namespaces kept,
// text results unescaped; anything that is not XML gives nothing (then "no answer"), however big.
TEST(SeparaDadosSoapNFe, ResultElementThroughTheParser) {
    // Serves both as content and as expectation in the first two rows: the element must come out
    // character for character, whatever envelope surrounds it.
    const QString ret = QStringLiteral(
        "<retConsStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
        "<cStat>107</cStat></retConsStatServ>");
    struct Caso {
        const char* nome;
        QString resposta;
        QString esperado;
    };
    // When a prefix is declared on the envelope, its declaration has to move to the extracted
    // element, or the piece could not be parsed by itself. The DOCTYPE row gives nothing although
    // the element is present, and the last row is 350,000 characters of tags that never close.
    const Caso casos[] = {
        {"soap 1.2",
         QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
                        "xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><nfeResultMsg "
                        "xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4\">") +
             ret + QStringLiteral("</nfeResultMsg></soap:Body></soap:Envelope>"),
         ret},
        {"atributos em linhas e prefixo",
         QStringLiteral("<env:Envelope\n xmlns:env=\"http://www.w3.org/2003/05/soap-envelope\"\n "
                        "xmlns:w=\"urn:w\"><env:Body><w:nfeResultMsg\n>") +
             ret + QStringLiteral("</w:nfeResultMsg></env:Body></env:Envelope>"),
         ret},
        {"namespace declarado no envelope",
         QStringLiteral(
             "<s:Envelope xmlns:s=\"urn:s\" xmlns:n=\"http://www.portalfiscal.inf.br/nfe\"><s:Body>"
             "<nfeResultMsg><n:retConsStatServ versao=\"4.00\"><n:cStat>107</n:cStat>"
             "</n:retConsStatServ></nfeResultMsg></s:Body></s:Envelope>"),
         QStringLiteral("<n:retConsStatServ xmlns:n=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
                        "<n:cStat>107</n:cStat></n:retConsStatServ>")},
        {"resultado em texto",
         QStringLiteral("<Envelope><Body><consultaCadastro2Result>&lt;retConsCad versao=\"2.00\"&gt;"
                        "&lt;/retConsCad&gt;</consultaCadastro2Result></Body></Envelope>"),
         QStringLiteral("<retConsCad versao=\"2.00\"></retConsCad>")},
        {"sem o elemento", QStringLiteral("<Envelope><Body><outro>1</outro></Body></Envelope>"), QString()},
        {"não é XML", QStringLiteral("<html><body>502 Bad Gateway"), QString()},
        {"DOCTYPE",
         QStringLiteral("<!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><nfeResultMsg>&e;"
                        "</nfeResultMsg>"),
         QString()},
        {"tags sem fim", QStringLiteral("<nfeResultMsg>").repeated(25000), QString()},
    };
    // The names are alternatives: no row contains the first one, so the search must go on to the
    // second, or to the third for the result sent as text.
    for (const Caso& c : casos)
        EXPECT_EQ(SeparaDadosSoap(c.resposta,
                                  {"nfeStatusServicoNF2Result", "nfeResultMsg", "consultaCadastro2Result"}),
                  c.esperado)
            << c.nome;
}
