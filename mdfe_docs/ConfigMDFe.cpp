#include "ConfigMDFe.h"

#include "Erro.h"
#include "OrtaMDFeDAMDFeRL.h"
#include "Programa.h"
#include "Segredos.h"

#include <QMap>
#include <QSqlRecord>

namespace ortaga::mdfe {

using namespace fiscal;
using namespace fiscal::mdfe;

namespace {

// A null number column is no value (the driver reads it as 0).
std::optional<int> inteiro(const Consulta& c, const char* coluna) {
    if (c.nulo(QLatin1String(coluna)))
        return std::nullopt;
    const QString t = c.texto(QLatin1String(coluna)).trimmed();
    bool ok = false;
    const int v = t.toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

template <typename E> E enumerado(int valor, int n) {
    return E(valor >= 0 && valor < n ? valor : 0);
}

} // namespace

ConfigMDFe lerConfigMDFe(const Conexao& conexao, int empresa) {
    Consulta c(conexao, QStringLiteral("SELECT * FROM VENDAS_PARAMETROS WHERE EMPRESA = :E"));
    c.bind(QStringLiteral(":E"), empresa).executar();
    if (!c.proximo())
        throw Erro(QStringLiteral("Configure os parâmetros para emissão do MDFe!"));
    ConfigMDFe k;
    auto t = [&](const char* coluna) { return c.texto(QLatin1String(coluna)); };
    k.tipoEmissao = inteiro(c, "TIPO_EMISSAO").value_or(0);
    k.cryptLib = inteiro(c, "CRYPTLIB").value_or(0);
    k.httpLib = inteiro(c, "HTTPLIB").value_or(0);
    k.xmlSign = inteiro(c, "XMLSIGN").value_or(0);
    k.sslTipo = inteiro(c, "SSL_TIPO").value_or(0);
    k.caminhoCertificado = caminhoNoPrograma(t("CAMINHO_CERTIFICADO"), pastaPrograma());
    k.numeroSerie = t("NUMEROSERIECERTFICADO");
    k.senhaCertificado = decifrarSegredo(t("SENHACERTIFICADO"));
    k.pathMDFe = t("MDFE_PATH_MDFE");
    k.pathEvento = t("MDFE_PATH_EVENTO");
    k.pathSchema = t("MDFE_PATH_SCHEMA");
    // Read without the driver's trimming: this folder is taken as stored.
    Consulta& cc = c;
    const QVariant salvar = cc.query().value(cc.query().record().indexOf(QStringLiteral("MDFE_PATH_SALVAR")));
    k.pathSalvar = salvar.isNull() ? QString() : salvar.toString();
    k.pathPDF = t("MDFE_PATH_PDF");
    k.versao = inteiro(c, "MDFE_VERSAO");
    k.ambiente = inteiro(c, "AMBIENTE");
    k.uf = t("UF");
    k.visualizar = t("VISUALIZAR");
    k.serie = inteiro(c, "MDFE_SERIE");
    return k;
}

EmpresaMDFe lerEmpresaMDFe(const Conexao& conexao, int empresa) {
    Consulta c(conexao, QStringLiteral("SELECT * FROM EMPRESA WHERE CODIGO = :E"));
    c.bind(QStringLiteral(":E"), empresa).executar();
    if (!c.proximo())
        throw Erro(QStringLiteral("Empresa não encontrada!"));
    EmpresaMDFe e;
    auto t = [&](const char* coluna) { return c.texto(QLatin1String(coluna)); };
    e.codigo = empresa;
    e.razao = t("RAZAO");
    e.fantasia = t("FANTASIA");
    e.cnpj = t("CNPJ");
    e.ie = t("IE");
    e.endereco = t("ENDERECO");
    e.numero = t("NUMERO");
    e.complemento = t("COMPLEMENTO");
    e.bairro = t("BAIRRO");
    e.cidade = t("CIDADE");
    e.uf = t("UF");
    e.cep = t("CEP");
    e.fone = t("FONE");
    e.site = t("SITE");
    e.logomarca = t("LOGOMARCA");
    e.idCidade = inteiro(c, "ID_CIDADE").value_or(0);
    e.idUf = inteiro(c, "ID_UF").value_or(0);
    e.pesquisaPorParte = t("PESQUISA_POR_PARTE") == QLatin1String("S");
    return e;
}

void aplicarConfigMDFe(TOrtaMDFe& mdfe, const ConfigMDFe& k, const EmpresaMDFe& empresa, UsoComponente uso,
                       TOrtaMDFeDAMDFeRL* damdfe) {
    TConfiguracoesMDFe& conf = mdfe.Configuracoes();
    TGeralConfMDFe& g = conf.Geral();
    auto bibliotecas = [&] {
        g.SetSSLLib(enumerado<TSSLLib>(k.tipoEmissao, 6));
        g.SetSSLCryptLib(enumerado<TSSLCryptLib>(k.cryptLib, 5));
        g.SetSSLHttpLib(enumerado<TSSLHttpLib>(k.httpLib, 5));
        g.SetSSLXmlSignLib(enumerado<TSSLXmlSignLib>(k.xmlSign, 5));
        // Nothing older than TLS 1.2 (the authorities require it); 1.3 when asked.
        conf.WebServices().SetSSLType(k.sslTipo == int(TSSLType::LT_TLSv1_3) ? TSSLType::LT_TLSv1_3
                                                                             : TSSLType::LT_TLSv1_2);
    };
    if (uso == UsoComponente::Emissao)
        bibliotecas();

    TCertificadosConf& cert = conf.Certificados();
    cert.VerificarValidade = true;
    cert.SetArquivoPFX(k.caminhoCertificado.trimmed());
    cert.SetNumeroSerie(k.numeroSerie.trimmed());
    cert.SetSenha(k.senhaCertificado.toUtf8());

    TArquivosConfMDFe& a = conf.Arquivos();
    a.AdicionarLiteral = false;
    a.EmissaoPathMDFe = true;
    a.SetSepararPorMes(true);
    a.SepararPorCNPJ = uso == UsoComponente::Emissao;
    a.PathMDFe = k.pathMDFe.trimmed();
    a.PathEvento = k.pathEvento.trimmed();
    a.Salvar = true;
    a.SetPathSchemas(k.pathSchema.trimmed());
    // Today's folder, made when missing. Without a usable certificate the folder waits: the certificate's
    // fault is told by the operation that needs it.
    try {
        a.GetPathMDFe();
    } catch (const std::exception&) {
    }

    g.FormaEmissao = TOrtaTipoEmissao::teNormal;
    g.Salvar = true;
    if (TDFeSSL* ssl = mdfe.SSLPtr())
        ssl->DescarregarCertificado();
    // 0 asks for the old layout; 1, an empty or an unknown value is the current one.
    g.SetVersaoDF(k.versao == 0 ? TVersaoMDFe::ve100 : TVersaoMDFe::ve300);
    a.SetPathSalvar(k.pathSalvar);
    if (uso == UsoComponente::Encerramento)
        bibliotecas();

    TWebServicesConf& ws = conf.WebServices();
    // The services table (OrtaMDFeServicos.ini) is read again at each configuration, so that an edit to it
    // applies to the next operation without a restart.
    ws.Params.clear();
    mdfe.LerParamsIni(false);
    ws.AguardarConsultaRet = 60;
    ws.AjustaAguardaConsultaRet = false;
    ws.Ambiente = k.ambiente == 1 ? TOrtaTipoAmbiente::taHomologacao : TOrtaTipoAmbiente::taProducao;
    ws.SetIntervaloTentativas(5);
    ws.SetTentativas(1000);
    if (!k.uf.trimmed().isEmpty())
        ws.SetUF(k.uf.trimmed().toUpper());
    ws.Visualizar = k.visualizar == QLatin1String("S");
    ws.Salvar = false;
    ws.SetProxyHost(QString());
    ws.SetProxyPort(QString());
    ws.SetProxyUser(QString());
    ws.SetProxyPass(QString());

    if (damdfe) {
        damdfe->PathPDF = k.pathPDF;
        damdfe->ExpandeLogoMarca = false;
        damdfe->Logo = empresa.logomarca;
        damdfe->MostraPreview = true;
        damdfe->Sistema = empresa.razao + QStringLiteral(" | ") + empresa.fone;
        damdfe->Site = empresa.site;
    }
}

std::optional<QString> textoStatusMDFe(TStatusOrtaMDFe status) {
    using S = TStatusOrtaMDFe;
    static const QMap<S, QString> textos{
        {S::stMDFeStatusServico, QStringLiteral("Verificando Status do servico...")},
        {S::stMDFeRecepcao, QStringLiteral("Enviando dados do MDFe...")},
        {S::stMDFeRetRecepcao, QStringLiteral("Recebendo dados do MDFe...")},
        {S::stMDFeConsulta, QStringLiteral("Consultando MDFe...")},
        {S::stMDFeRecibo, QStringLiteral("Consultando Recibo de Lote...")},
        {S::stMDFeEvento, QStringLiteral("Enviando Evento de MDFe...")}};
    const auto it = textos.constFind(status);
    return it == textos.cend() ? std::nullopt : std::optional<QString>(*it);
}

} // namespace ortaga::mdfe
