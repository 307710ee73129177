// The CT-e web services against the local SEFAZ (HTTPS, client certificate demanded): the status service,
// the synchronous and the batch authorisation with its receipt polling, and hostile answers. Also the
// component's own answers: contingency key, QR-code address, services-table section.

#include "CTeAmostras.h"
#include "CTeTestSupport.h"
#include "OrtaCTeConhecimentos.h"
#include "OrtaCTeWebServices.h"
#include "ServidorHttps.h"

#include "OrtaUtil.h"

#include <QTemporaryDir>
#include <zlib.h>

using namespace ortaga::fiscal;
using namespace ortaga::fiscal::cte;

namespace {

QByteArray lerArquivo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The body of a request: the gzip+Base64 text inside cteDadosMsg inflated, or the XML as sent.
QString corpo(const QByteArray& envelope) {
    const qsizetype i = envelope.indexOf("<cteDadosMsg");
    const qsizetype a = envelope.indexOf('>', i) + 1;
    const qsizetype f = envelope.indexOf("</cteDadosMsg>", a);
    const QByteArray dentro = envelope.mid(a, f - a);
    if (dentro.startsWith('<'))
        return QString::fromUtf8(dentro);
    const QByteArray gz = QByteArray::fromBase64(dentro);
    z_stream z{};
    inflateInit2(&z, 16 + MAX_WBITS);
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
    QProcess p;
    p.start(QStringLiteral("xmlsec1"),
            {QStringLiteral("--verify"), QStringLiteral("--id-attr:Id"),
             QStringLiteral("http://www.portalfiscal.inf.br/cte:infCte"), QStringLiteral("--trusted-pem"),
             ortaga::test::pastaCertificados() + QStringLiteral("ca.pem"), arquivo});
    p.waitForFinished(20000);
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

class SefazCTe : public ::testing::Test {
protected:
    void SetUp() override {
        QDir(pedidos().path()).removeRecursively();
        QDir().mkpath(pedidos().path());
        TConfiguracoesCTe& c = cte.Configuracoes();
        c.Geral().SetSSLLib(TSSLLib::libOpenSSL);
        const QString certs = ortaga::test::pastaCertificados();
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
        cte.WebServices().Retorno->Aguardar = [this](unsigned ms) { esperas << ms; };
        cte.OnStatusChange = [this] { estados << cte.Status(); };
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
        f.write((QStringLiteral("[CTe_SP_H]\n") + secao + extra + QStringLiteral("[CTe_SVC-RS_H]\n") + secao)
                    .toUtf8());
        f.close();
        cte.Configuracoes().Arquivos().SetIniServicos(arquivo);
        cte.Configuracoes().WebServices().Params.clear();
        cte.LerParamsIni(false);
    }

    Conhecimento& rodo(int nCT = 1) {
        Conhecimento& item = cte.Conhecimentos().Add();
        ferramenta::AmostraRodo(item.CTe(), QStringLiteral("11222333000181"));
        item.CTe().ide.nCT = nCT;
        return item;
    }

    QByteArray pedido(const QString& nome) const {
        return lerArquivo(pedidos().path() + QLatin1Char('/') + nome);
    }
    int pedidosDe(const QString& nome) const {
        return QDir(pedidos().path()).entryList({nome + QStringLiteral(".*")}, QDir::Files).size();
    }
    template <class F> QString mensagem(F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            return ortaga::mensagemDe(e);
        }
        return QStringLiteral("(nenhum erro)");
    }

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

const QString kSinc = QStringLiteral("CTeRecepcaoSinc_4.00");
const QString kLote = QStringLiteral("CTeRecepcao_4.00");
const QString kRet = QStringLiteral("CTeRetRecepcao_4.00");
const QString kStatus = QStringLiteral("CTeStatusServico_4.00");

// Layout 4.00 sends no SOAP header; 3.00 sends cteCabecMsg with the state and the data version. The answer
// root spelled "retConsStatServCte" is read, and its average time sets the first receipt wait.
TEST_F(SefazCTe, StatusServiceHeaderByLayoutAndAnswer) {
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
    EXPECT_EQ(cte.Configuracoes().WebServices().AguardarConsultaRet, 3000u);
    EXPECT_EQ(estados,
              (QList<TStatusOrtaCTe>{TStatusOrtaCTe::stCTeStatusServico, TStatusOrtaCTe::stCTeIdle}));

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
    servicos({{kSinc, QStringLiteral("aut-100.xml")}, {kLote, QStringLiteral("lote-103.xml")}});
    Conhecimento& item = rodo();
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
    EXPECT_TRUE(esperas.isEmpty());

    EXPECT_EQ(cte.WebServices().Enviar->Protocolo, QStringLiteral("135260000000201"));
    EXPECT_EQ(item.CTe().procCTe.nProt, QStringLiteral("135260000000201"));
    EXPECT_TRUE(item.Confirmado());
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
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.resposta);
        cte.Conhecimentos().Clear();
        servicos({{kSinc, QString::fromLatin1(c.resposta)}});
        Conhecimento& item = rodo();
        const QString m = mensagem([&] { cte.Enviar(1, false); });
        EXPECT_TRUE(m.startsWith(QString::fromUtf8(c.mensagem))) << m.toStdString();
        EXPECT_FALSE(item.Confirmado());
        EXPECT_FALSE(item.XMLOriginal().contains(QLatin1String("cteProc")));
        EXPECT_EQ(cte.Status(), TStatusOrtaCTe::stCTeIdle);
    }

    cte.Conhecimentos().Clear();
    servicos({{kSinc, QStringLiteral("aut-digest.xml")}});
    Conhecimento& item = rodo();
    const QString m = mensagem([&] { cte.Enviar(1, false); });
    EXPECT_EQ(m,
              QStringLiteral("DigestValue do documento ") + item.NumID() + QStringLiteral(" não confere."));
    EXPECT_EQ(item.NumID().size(), 44);
    EXPECT_FALSE(item.XMLOriginal().contains(QLatin1String("cteProc")));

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
    EXPECT_EQ(esperas, (QList<unsigned>{0, 1000, 1000}));
    EXPECT_TRUE(pedido(QStringLiteral("ret-seq.xml")).contains("<nRec>351000000000099</nRec>"));
    EXPECT_EQ(cte.WebServices().Retorno->Protocolo, QStringLiteral("135260000000301"));
    EXPECT_TRUE(item.Confirmado());
    EXPECT_TRUE(QString::fromUtf8(lerArquivo(item.CalcularNomeArquivoCompleto()))
                    .contains(QLatin1String("<cteProc")));
    EXPECT_TRUE(estados.contains(TStatusOrtaCTe::stCTeRetRecepcao));
    EXPECT_EQ(estados.last(), TStatusOrtaCTe::stCTeIdle);
}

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
    EXPECT_EQ(mensagem([&] { cte.Enviar(1); }), QStringLiteral("ERRO: Nenhum CT-e adicionado ao Lote"));
    rodo(1);
    rodo(2);
    EXPECT_EQ(mensagem([&] { cte.Enviar(1, false, true); }),
              QStringLiteral(
                  "ERRO: Conjunto de CT-e transmitidos (máximo de 1 CT-e) excedido. Quantidade atual: 2"));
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
    EXPECT_EQ(k.left(35), QStringLiteral("35") + QStringLiteral("2") + QStringLiteral("11222333000181") +
                              QStringLiteral("00000000125037") + QStringLiteral("12") + QStringLiteral("07"));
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
        int d = -1;
        EXPECT_EQ(TOrtaCTe::GerarDigito_Contingencia(d, QString::fromLatin1(c.chave)), c.ok);
        EXPECT_EQ(d, c.digito);
    }
}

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
    const QString chave = QStringLiteral("35261211222333000181570010000000011000000010");
    cte.URLQRCode = QStringLiteral("https://qr.exemplo.invalid/cte?x=1");
    EXPECT_EQ(cte.GetURLQRCode(35, TOrtaTipoAmbiente::taHomologacao, TOrtaTipoEmissao::teNormal, chave),
              QStringLiteral("https://qr.exemplo.invalid/cte?x=1chCTe=") + chave +
                  QStringLiteral("&tpAmb=2"));
    cte.URLQRCode = QStringLiteral("https://qr.exemplo.invalid/cte");
    for (TOrtaTipoEmissao forma : {TOrtaTipoEmissao::teDPEC, TOrtaTipoEmissao::teFSDA}) {
        const QString url =
            cte.GetURLQRCode(35, TOrtaTipoAmbiente::taProducao, forma, QStringLiteral("CTe") + chave);
        const QString inicio = QStringLiteral("https://qr.exemplo.invalid/cte?chCTe=") + chave +
                               QStringLiteral("&tpAmb=1&sign=");
        ASSERT_TRUE(url.startsWith(inicio)) << url.toStdString();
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
    cte.SetStatus(TStatusOrtaCTe::stCTeIdle);
    EXPECT_EQ(chamadas, 0);
    cte.SetStatus(TStatusOrtaCTe::stCTeConsulta);
    cte.SetStatus(TStatusOrtaCTe::stCTeConsulta);
    EXPECT_EQ(chamadas, 1);
}

} // namespace
