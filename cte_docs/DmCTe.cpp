/*
 * Reads a company's CT-e settings from the database, copies them into one CT-e component and its
 * DACTE printer, and turns the component's status changes into texts for a window. TdmCTe owns
 * both objects: its constructor gives them starting values and links them, and ConfiguraCTe then
 * passes a freshly read ConfigCTe from lerConfigCTe to aplicarConfigCTe. Until that call the
 * component still runs on the starting values, so it has to come before a service operation.
 * Status changes take the opposite way, from the component through avisoStatus to the
 * aoMudarStatus callback.
 */
#include "DmCTe.h"

#include "OrtaCTe.h"
#include "OrtaCTeDACTeRL.h"
#include "Programa.h"
#include "Segredos.h"

namespace ortaga::cte_docs {

using namespace fiscal;
using namespace fiscal::cte;

namespace {

// Gives nullopt both for NULL and for text that is not wholly a number, so callers treat the two
// alike: " 3 " gives 3, while "" and "3a" give nullopt.
std::optional<int> inteiro(const Consulta& c, const char* coluna) {
    if (c.nulo(QLatin1String(coluna)))
        return std::nullopt;
    bool ok = false;
    const int n = c.texto(QLatin1String(coluna)).trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// The position in an enumeration of `n` values; anything outside gives the first.
template <typename E> E enumerado(int valor, int n) {
    // The check comes before the cast because the number is whatever the settings table holds.
    // With n = 6, 5 is kept, while 6 and -1 both become 0.
    return E(valor >= 0 && valor < n ? valor : 0);
}

const QString FormatoAlerta = QStringLiteral("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.");

} // namespace

// The three queries stand alone: a missing row skips only its own fields. A company without a
// VENDAS_PARAMETROS row keeps the defaults of ConfigCTe there and still gets its CNPJ and the
// CONFIG texts.
ConfigCTe lerConfigCTe(const Conexao& conexao, int empresa) {
    ConfigCTe k;
    Consulta c(conexao, QStringLiteral("SELECT * FROM VENDAS_PARAMETROS WHERE EMPRESA = :E"));
    c.bind(QStringLiteral(":E"), empresa).executar();
    if (c.proximo()) {
        auto t = [&](const char* coluna) { return c.texto(QLatin1String(coluna)); };
        // A blank choice keeps OpenSSL and libxml2, the back ends the component starts with.
        k.tipoEmissao = inteiro(c, "TIPO_EMISSAO").value_or(int(TSSLLib::libOpenSSL));
        k.cryptLib = inteiro(c, "CRYPTLIB").value_or(int(TSSLCryptLib::cryOpenSSL));
        k.httpLib = inteiro(c, "HTTPLIB").value_or(int(TSSLHttpLib::httpOpenSSL));
        k.xmlSign = inteiro(c, "XMLSIGN").value_or(int(TSSLXmlSignLib::xsLibXml2));
        k.sslTipo = inteiro(c, "SSL_TIPO").value_or(0);
        k.numeroSerie = t("NUMEROSERIECERTFICADO").trimmed();
        k.senhaCertificado = decifrarSegredo(t("SENHACERTIFICADO"));
        k.caminhoCertificado = caminhoNoPrograma(t("CAMINHO_CERTIFICADO"), pastaPrograma());
        k.pathEvento = t("PATH_EVENTO_CTE").trimmed();
        k.pathSalvar = t("PATH_SALVAR_CTE").trimmed();
        k.pathCTe = t("PATH_ENVIADAS_CTE").trimmed();
        k.pathSchemas = t("PATH_SCHEMA_CTE");
        k.pathInu = t("PATH_INU_CTE");
        k.pathPDF = t("PATH_PDF_CTE");
        // Kept optional, unlike the numbers above, so that a blank version stays distinct from 0,
        // which selects layout 2.00.
        k.versao = inteiro(c, "VERSAO_CTE");
        k.uf = t("UF").trimmed();
        // The comparison is exact: a lower case "s" or a blank counts as no.
        k.visualizar = t("VISUALIZAR") == QLatin1String("S");
        k.logo = t("LOGOMARCA");
        k.ambiente = inteiro(c, "AMBIENTE").value_or(0);
    }
    Consulta e(conexao, QStringLiteral("SELECT CNPJ FROM EMPRESA WHERE CODIGO = :E"));
    e.bind(QStringLiteral(":E"), empresa).executar();
    if (e.proximo())
        k.cnpj = e.texto(QStringLiteral("CNPJ")).trimmed();
    Consulta g(conexao, QStringLiteral("SELECT FIRST 1 EMPRESA, FONE1, FONE2, SITE FROM CONFIG"));
    g.executar();
    if (g.proximo()) {
        // The separators are added even when a phone is blank: "Casa", "11" and "" give "Casa | 11
        // ".
        k.sistema = g.texto(QStringLiteral("EMPRESA")) + QStringLiteral(" | ") +
                    g.texto(QStringLiteral("FONE1")) + QLatin1Char(' ') + g.texto(QStringLiteral("FONE2"));
        k.site = g.texto(QStringLiteral("SITE"));
    }
    return k;
}

// The configuration objects are taken by reference, so each assignment acts on the component
// itself. `dacte` may be null, and then only the component is configured.
void aplicarConfigCTe(TOrtaCTe& cte, TOrtaCTeDACTeRL* dacte, const ConfigCTe& k) {
    TConfiguracoesCTe& conf = cte.Configuracoes();
    TGeralConfCTe& g = conf.Geral();
    g.SetSSLLib(enumerado<TSSLLib>(k.tipoEmissao, 6));
    g.SetSSLCryptLib(enumerado<TSSLCryptLib>(k.cryptLib, 4));
    g.SetSSLHttpLib(enumerado<TSSLHttpLib>(k.httpLib, 5));
    g.SetSSLXmlSignLib(enumerado<TSSLXmlSignLib>(k.xmlSign, 5));
    // Nothing older than TLS 1.2 reaches the authority; 1.3 when the setting asks for it.
    conf.WebServices().SetSSLType(k.sslTipo == int(TSSLType::LT_TLSv1_3) ? TSSLType::LT_TLSv1_3
                                                                         : TSSLType::LT_TLSv1_2);

    TCertificadosConf& cert = conf.Certificados();
    if (!k.senhaCertificado.isEmpty())
        cert.SetSenha(k.senhaCertificado.toUtf8());
    // A certificate file wins over a serial number: when both are filled in, only the file is
    // handed over.
    if (!k.caminhoCertificado.isEmpty())
        cert.SetArquivoPFX(k.caminhoCertificado);
    else if (!k.numeroSerie.isEmpty())
        cert.SetNumeroSerie(k.numeroSerie);

    TArquivosConfCTe& a = conf.Arquivos();
    a.AdicionarLiteral = true;
    a.EmissaoPathCTe = true;
    a.SetSepararPorMes(true);
    a.SepararPorCNPJ = true;
    a.PathEvento = k.pathEvento;
    a.PathCTe = k.pathCTe;
    a.SetPathSchemas(k.pathSchemas);
    a.PathInu = k.pathInu;
    a.SetPathSalvar(k.pathSalvar);
    // Today's CT-e folder is where the requests and answers are kept; named by the company's CNPJ (the
    // certificate must be the issuer's), so that a missing certificate shows only when a service needs it.
    const QString pastaDoDia = a.GetPathCTe(QDateTime(), k.cnpj);
    // An empty optional equals neither 0 nor 1, so a blank VERSAO_CTE ends in the last branch,
    // with 4.00.
    if (k.versao == 0)
        g.SetVersaoDF(TVersaoCTe::ve200);
    else if (k.versao == 1)
        g.SetVersaoDF(TVersaoCTe::ve300);
    else
        g.SetVersaoDF(TVersaoCTe::ve400);
    // Replaces the PATH_SALVAR_CTE folder set above, so this has to stay after that call.
    a.SetPathSalvar(pastaDoDia);

    TWebServicesConf& ws = conf.WebServices();
    ws.AguardarConsultaRet = 15;
    ws.AjustaAguardaConsultaRet = true;
    ws.SetIntervaloTentativas(5);
    ws.SetTentativas(15);
    if (!k.uf.isEmpty())
        ws.SetUF(k.uf);
    ws.Visualizar = k.visualizar;
    ws.Salvar = false;
    // A blank AMBIENTE was read as 0 and therefore means production.
    ws.Ambiente = k.ambiente == 1 ? TOrtaTipoAmbiente::taHomologacao : TOrtaTipoAmbiente::taProducao;

    if (dacte) {
        dacte->PastaPDF = k.pathPDF;
        dacte->ExpandeLogoMarca = false;
        dacte->Logo = k.logo;
        dacte->TipoImpressao = TOrtaTipoImpressao::tiRetrato;
        dacte->Sistema = k.sistema;
        dacte->Site = k.site;
    }
}

AvisoStatus avisoStatus(TStatusOrtaCTe status) {
    using S = TStatusOrtaCTe;
    // The texts are decoded as UTF-8 because some carry accents, as in "Inutilização".
    const auto mostrar = [](const char* texto) {
        return AvisoStatus{AvisoStatus::Acao::Mostrar, QString::fromUtf8(texto)};
    };
    switch (status) {
    case S::stCTeIdle:
        return {AvisoStatus::Acao::Esconder, {}};
    case S::stCTeStatusServico:
        return mostrar("Verificando Status do servico...");
    case S::stCTeRecepcao:
        return mostrar("Enviando dados do CTe...");
    case S::stCTeRetRecepcao:
        return mostrar("Recebendo dados do CTe...");
    case S::stCTeConsulta:
        return mostrar("Consultando CTe...");
    case S::stCTeCancelamento:
        return mostrar("Enviando cancelamento de CTe...");
    case S::stCTeInutilizacao:
        return mostrar("Enviando pedido de Inutilização...");
    case S::stCTeRecibo:
        return mostrar("Consultando Recibo de Lote...");
    case S::stCTeCadastro:
        return mostrar("Consultando Cadastro...");
    case S::stCTeEmail:
        return mostrar("Enviando Email...");
    default:
        // The default AvisoStatus carries Manter, so a status not listed here leaves the window as
        // it is.
        return {};
    }
}

// These values hold until ConfiguraCTe replaces some of them: the state "SP" gives way to a
// filled-in UF, and tiSemGeracao to tiRetrato. Others, such as Salvar of Geral and the printer's
// margins, are not touched again by aplicarConfigCTe.
TdmCTe::TdmCTe(Conexao& conexao, int empresa)
    : m_conexao(conexao), m_empresa(empresa), m_cte(std::make_unique<TOrtaCTe>()),
      m_dacte(std::make_unique<TOrtaCTeDACTeRL>()) {
    TConfiguracoesCTe& c = m_cte->Configuracoes();
    c.Geral().SetSSLLib(TSSLLib::libOpenSSL);
    c.Geral().SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
    c.Geral().SetSSLHttpLib(TSSLHttpLib::httpOpenSSL);
    c.Geral().SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
    c.Geral().Salvar = false;
    c.Geral().SetFormatoAlerta(FormatoAlerta);
    c.Arquivos().Salvar = false;
    c.Arquivos().SalvarApenasCTeProcessados = true;
    c.WebServices().SetUF(QStringLiteral("SP"));
    c.WebServices().AguardarConsultaRet = 0;
    c.WebServices().QuebradeLinha = QStringLiteral("|");
    c.Certificados().VerificarValidade = false;
    c.RespTec().IdCSRT = 0;
    m_dacte->MargemInferior = m_dacte->MargemSuperior = m_dacte->MargemEsquerda = m_dacte->MargemDireita = 5;
    m_dacte->UsaSeparadorPathPDF = true;
    m_dacte->ImprimirHoraSaida = false;
    m_dacte->TipoImpressao = TOrtaTipoImpressao::tiSemGeracao;
    m_dacte->SetOrtaCTE(m_cte.get());
    // The lambda keeps `this`, which stays valid because the class cannot be copied and owns the
    // component. aoMudarStatus is looked up at each change, so it may be set or swapped after
    // construction; the test matters because calling an empty std::function throws.
    m_cte->OnStatusChange = [this] {
        const AvisoStatus aviso = avisoStatus(m_cte->Status());
        if (aviso.acao != AvisoStatus::Acao::Manter && aoMudarStatus)
            aoMudarStatus(aviso);
    };
}

// Keeps a pointer to the session, not a copy, so the session must outlive this object.
TdmCTe::TdmCTe(Conexao& conexao, const Sessao& sessao) : TdmCTe(conexao, sessao.empresa) {
    m_sessao = &sessao;
}

TdmCTe::~TdmCTe() {
    // Unlinks the printer while both objects still exist; the members are destroyed afterwards,
    // the printer before the component.
    m_dacte->SetOrtaCTE(nullptr);
}

void TdmCTe::definirPrevia(fiscal::impressao::MostrarPrevia previa) {
    m_dacte->Previa = std::move(previa);
}

// Prints with the settings already in place: neither this nor imprimirInutilizacao calls
// ConfiguraCTe.
void TdmCTe::imprimirEvento() {
    m_cte->ImprimirEvento();
}

void TdmCTe::imprimirInutilizacao() {
    m_cte->ImprimirInutilizacao();
}

void TdmCTe::ConfiguraCTe() {
    // The settings are read in full before the component is touched, so a database error leaves
    // the previous configuration intact. With a session, its current company is used and m_empresa
    // is ignored.
    aplicarConfigCTe(*m_cte, m_dacte.get(),
                     lerConfigCTe(m_conexao, m_sessao ? m_sessao->empresa : m_empresa));
}

} // namespace ortaga::cte_docs
