/*
 * Connects the stored documents with the tax authority, the printers and the mail. The company's
 * row is read into a plain structure and applied to one long-lived NF-e component, which then
 * sends events, queries, voids numbers and consults the registry. Every operation shares that
 * component and its list of loaded documents, so each one clears the list and loads its own XML.
 * Answers are copied into a small structure, checked against the document's key, and only then
 * written through the state-checked update. Printing first links one of four DANFE objects to the
 * component, using the settings of company and terminal.
 */
#include "DmNFe.h"

#include "Email.h"
#include "EmailEmpresa.h"

#include "DFeSSL.h"
#include "DocumentosNFCe.h"
#include "EstadoNFe.h"
#include "GravaLog.h"
#include "IntegradorMFe.h"
#include "Mensagens.h"
#include "OrtaNFeConsulta.h"
#include "OrtaNFeConsultaCadastro.h"
#include "OrtaNFeEnvEvento.h"
#include "OrtaNFeInutilizacao.h"
#include "OrtaNFeNotasFiscais.h"
#include "OrtaNFeWebServices.h"
#include "Programa.h"
#include "Segredos.h"
#include "TransicaoSituacao.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>

namespace ortaga::pos_fiscal {

using namespace fiscal;
using namespace fiscal::nfe;

namespace {

// Stands in when the company has no FORMATOALERTA of its own. The names between percent signs are
// placeholders and have to stay spelled as they are.
const QString FormatoAlertaPadrao = QStringLiteral("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.");

// A blank (null or empty) column is no value.
std::optional<int> inteiro(const Consulta& c, const char* coluna) {
    if (c.nulo(QLatin1String(coluna)))
        return std::nullopt;
    bool ok = false;
    // Read through text, so a numeric and a character column both work: " 12 " gives 12, while
    // "abc" gives no value and lets the caller's default apply.
    const int n = c.valor(QLatin1String(coluna)).toString().trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// The position in an enumeration of `n` values; anything outside gives the first.
template <typename E> E enumerado(int valor, int n) {
    // With n = 4, positions 0 to 3 are kept, while 4 and -1 both become 0. Without the check a
    // stray database value would be cast to an enumerator that does not exist.
    return E(valor >= 0 && valor < n ? valor : 0);
}

// The states served by the Rio Grande do Sul contingency service (by IBGE code), the others by the national
// one.
bool contingenciaRS(const QString& uf) {
    static const QStringList rs = {QStringLiteral("AM"), QStringLiteral("MA"), QStringLiteral("PE"),
                                   QStringLiteral("BA"), QStringLiteral("PR"), QStringLiteral("MS"),
                                   QStringLiteral("MT"), QStringLiteral("GO")};
    // The comparison is by state letters, trimmed and in upper case: " ba " is found, and a blank
    // state counts as not listed.
    return rs.contains(uf.trimmed().toUpper());
}

} // namespace

// Names match exactly, capitals included. An unknown one gives no value rather than a default, so
// impressoraBobina can leave the code page as it is.
std::optional<pos::TOrtaPosPaginaCodigo> StrToPaginaCodigo(const QString& nome) {
    using P = pos::TOrtaPosPaginaCodigo;
    static const QMap<QString, P> tabela{
        {QStringLiteral("pcNone"), P::pcNone}, {QStringLiteral("pc437"), P::pc437},
        {QStringLiteral("pc850"), P::pc850},   {QStringLiteral("pc852"), P::pc852},
        {QStringLiteral("pc860"), P::pc860},   {QStringLiteral("pcUTF8"), P::pcUTF8},
        {QStringLiteral("pc1252"), P::pc1252}};
    const auto it = tabela.constFind(nome);
    return it == tabela.cend() ? std::nullopt : std::optional<P>(*it);
}

// Matches the model name exactly. Several names share one command set ("ELGIN" and "EPSON", for
// example), and an unknown or blank model falls back to plain text, which sends no
// printer-specific commands.
pos::TOrtaPosPrinterModelo dialetoDoModelo(const QString& modelo) {
    using M = pos::TOrtaPosPrinterModelo;
    static const QMap<QString, M> tabela{{QStringLiteral("DARUMA"), M::ppEscDaruma},
                                         {QStringLiteral("BEMATECH"), M::ppEscBematech},
                                         {QStringLiteral("ELGIN"), M::ppEscPosEpson},
                                         {QStringLiteral("DIEBOLD"), M::ppEscDiebold},
                                         {QStringLiteral("EPSON"), M::ppEscPosEpson},
                                         {QStringLiteral("VOX"), M::ppEscVox},
                                         {QStringLiteral("POSSTAR"), M::ppEscPosStar},
                                         {QStringLiteral("JIANG"), M::ppEscZJiang},
                                         {QStringLiteral("GPRINTER"), M::ppEscGPrinter},
                                         {QStringLiteral("EPSONP2"), M::ppEscEpsonP2},
                                         {QStringLiteral("QUIBOPDV PRINTER"), M::ppEscGPrinter}};
    return tabela.value(modelo, M::ppTexto);
}

// A status without a text of its own gives no value; the status handler then repeats the last text
// it showed.
std::optional<QString> textoStatus(TStatusOrtaNFe status) {
    using S = TStatusOrtaNFe;
    static const QMap<S, QString> textos{
        {S::stNFeStatusServico, QStringLiteral("Verificando serviço...")},
        {S::stNFeRecepcao, QStringLiteral("Enviando dados da NFe...")},
        {S::stNFeRetRecepcao, QStringLiteral("Recebendo dados da NFe...")},
        {S::stNFeConsulta, QStringLiteral("Consultando NFe...")},
        {S::stNFeCancelamento, QStringLiteral("Enviando cancelamento da NFe...")},
        {S::stNFeInutilizacao, QStringLiteral("Enviando pedido de inutilização...")},
        {S::stNFeRecibo, QStringLiteral("Consultando Recibo de Lote...")},
        {S::stNFeCadastro, QStringLiteral("Consultando Cadastro...")},
        {S::stNFeEmail, QStringLiteral("Enviando E-mail...")},
        {S::stNFeCCe, QStringLiteral("Enviando Carta de Correção...")},
        {S::stNFeEvento, QStringLiteral("Enviando Evento...")}};
    const auto it = textos.constFind(status);
    return it == textos.cend() ? std::nullopt : std::optional<QString>(*it);
}

// Values under 1000 are taken as seconds and the rest as milliseconds: 30 becomes 30000, 1000
// stays 1000, and 999 becomes 999000. Zero stays 0.
int milissegundos(int valor) {
    return valor < 1000 ? valor * 1000 : valor;
}

// Reads the company's settings without touching the component. No row gives no value, which
// ConfiguraNFe turns into an error; blank columns inside a row are instead given defaults here or
// left without a value.
std::optional<ConfigNFe> lerConfigNFe(const Conexao& conexao, int empresa) {
    Consulta c(conexao, QStringLiteral("SELECT * FROM VENDAS_PARAMETROS WHERE EMPRESA = :E"));
    c.bind(QStringLiteral(":E"), empresa).executar();
    if (!c.proximo())
        return std::nullopt;
    ConfigNFe k;
    auto t = [&](const char* coluna) { return c.texto(QLatin1String(coluna)); };
    k.uf = t("UF").trimmed().toUpper();
    k.tipoAplicativo = t("TIPO_APLICATIVO").trimmed();
    k.formatoAlerta = t("FORMATOALERTA");
    k.idToken = t("IDTOKEN").trimmed();
    // The column is stored ciphered, so from here on the structure holds the readable token; the
    // same goes for the other columns read through decifrarSegredo.
    k.token = decifrarSegredo(t("TOKEN"));
    // The identifier and its code are taken only as a pair. With either column null, idCsrt stays
    // without a value and aplicarConfigNFe does not touch the technical contact's settings.
    if (!c.nulo(QStringLiteral("IDCSRT")) && !c.nulo(QStringLiteral("CSRT"))) {
        k.idCsrt = inteiro(c, "IDCSRT");
        k.csrt = decifrarSegredo(t("CSRT"));
    }
    k.ambiente = inteiro(c, "AMBIENTE").value_or(0);
    k.formaEmissao = inteiro(c, "FORMAEMISSAO").value_or(0);
    // A blank version means 3, the last of the four positions aplicarConfigNFe accepts, whereas
    // the neighbouring settings fall back to position 0.
    k.versaoNFe = inteiro(c, "VERSAONFE").value_or(3);
    k.versaoQRCode = inteiro(c, "VERSAOQRCODE").value_or(0);
    // In spite of its name this setting selects the SSL library in aplicarConfigNFe; the form of
    // emission comes from FORMAEMISSAO.
    k.tipoEmissao = inteiro(c, "TIPO_EMISSAO").value_or(0);
    k.cryptLib = inteiro(c, "CRYPTLIB").value_or(0);
    k.httpLib = inteiro(c, "HTTPLIB").value_or(0);
    k.xmlSign = inteiro(c, "XMLSIGN").value_or(0);
    k.sslTipo = inteiro(c, "SSL_TIPO").value_or(0);
    // Paths inside the program folder are kept relative to it: each terminal reads them against its own.
    const QString programa = pastaPrograma();
    auto local = [&](const char* coluna) { return caminhoNoPrograma(t(coluna), programa); };
    k.caminhoCertificado = local("CAMINHO_CERTIFICADO");
    k.numeroSerie = t("NUMEROSERIECERTFICADO").trimmed();
    k.senhaCertificado = decifrarSegredo(t("SENHACERTIFICADO"));
    k.visualizar = t("VISUALIZAR") == QLatin1String("S");
    k.salvarArquivo = t("SALVARARQUIVO") == QLatin1String("S");
    k.literal = t("LITERAL") == QLatin1String("S");
    // These four stay optional instead of getting a number here, so that aplicarConfigNFe can tell
    // a blank column from a stored 0.
    k.aguardar = inteiro(c, "AGUARDAR");
    k.tentativas = inteiro(c, "TENTATIVAS");
    k.intervalo = inteiro(c, "INTERVALO");
    k.timeout = inteiro(c, "TIMEOUT");
    k.proxyHost = t("PROXY_HOST");
    k.proxyPorta = t("PROXY_PORTA");
    k.proxyUsuario = t("PROXY_USUARIO");
    k.proxySenha = decifrarSegredo(t("PROXY_SENHA"));
    // There are two sets of folders: these five serve the NFC-e, and the ones ending in NFe serve
    // the NF-e. aplicarConfigNFe picks one by document type.
    k.pathSalvar = local("PATHSALVAR");
    k.pathSchemas = local("PATHSCHEMAS");
    k.pathNFe = local("PATHNFE");
    k.pathInu = local("PATHINUTI");
    k.pathEvento = local("PATHEVENTO");
    k.pathSalvarNFe = local("PATHSALVARNFE");
    k.pathSchemasNFe = local("PATHSCHEMAS_NFE");
    k.pathNFeNFe = local("PATHENVIADA_NFE");
    k.pathInuNFe = local("PATHINUTI_NFE");
    k.pathEventoNFe = local("PATHEVENTO_NFE");
    k.mfeInput = t("MFE_INPUT").trimmed();
    k.mfeOutput = t("MFE_OUTPUT").trimmed();
    return k;
}

// Overwrites the component's settings for one document type. The component is reused between
// types, so a setting written for just one of them, such as the model, has to be set again on
// every pass.
void aplicarConfigNFe(TOrtaNFe& nfe, const ConfigNFe& k, const QString& tipo, IIntegrador* integrador) {
    const bool ehNFe = tipo == QLatin1String("NFe");
    const bool ehNFCe = tipo == QLatin1String("NFCe");
    TConfiguracoesNFe& conf = nfe.Configuracoes();
    TGeralConfNFe& g = conf.Geral();
    g.CamposFatObrigatorios = false;
    g.ExibirErroSchema = true;
    g.AtualizarXMLCancelado = true;
    g.SetFormatoAlerta(k.formatoAlerta.trimmed().isEmpty() ? FormatoAlertaPadrao : k.formatoAlerta);
    if (ehNFe) {
        conf.WebServices().SetUF(k.uf);
        // 0 is normal emission and 1 the contingency service that serves the state; any other
        // number leaves the form of emission untouched.
        if (k.formaEmissao == 0)
            g.FormaEmissao = TOrtaTipoEmissao::teNormal;
        else if (k.formaEmissao == 1)
            g.FormaEmissao = contingenciaRS(k.uf) ? TOrtaTipoEmissao::teSVCRS : TOrtaTipoEmissao::teSVCAN;
    }
    // These two lines apply to every type; the NFC-e branch below then replaces the model, so it
    // has to come after them.
    g.SetVersaoDF(enumerado<TpcnVersaoDF>(k.versaoNFe, 4));
    g.SetModeloDF(TpcnModeloDF::moNFe);
    if (ehNFCe) {
        // The stored form of emission is ignored for an NFC-e, which also undoes a contingency
        // form left by an earlier NF-e configuration.
        g.FormaEmissao = TOrtaTipoEmissao::teNormal;
        g.SetModeloDF(TpcnModeloDF::moNFCe);
        g.VersaoQRCode = enumerado<TpcnVersaoQrCode>(k.versaoQRCode, 4);
        g.SetIdCSC(k.idToken);
        g.SetCSC(k.token);
    }
    if (k.idCsrt) {
        conf.RespTec().IdCSRT = *k.idCsrt;
        conf.RespTec().CSRT = k.csrt;
    }
    // A library this build lacks (the Windows ones the settings of other installations name) is read as
    // the nearest one it has.
    g.SetSSLLib(maisProximo(enumerado<TSSLLib>(k.tipoEmissao, 6)));
    // Each setting is limited twice: enumerado turns an unknown position into 0, then maisProximo
    // swaps a library that is not available for one that is.
    g.SetSSLCryptLib(maisProximo(enumerado<TSSLCryptLib>(k.cryptLib, 5)));
    g.SetSSLHttpLib(maisProximo(enumerado<TSSLHttpLib>(k.httpLib, 5)));
    g.SetSSLXmlSignLib(maisProximo(enumerado<TSSLXmlSignLib>(k.xmlSign, 5)));
    // Nothing older than TLS 1.2 (the authorities require it); 1.3 when asked.
    conf.WebServices().SetSSLType(k.sslTipo == int(TSSLType::LT_TLSv1_3) ? TSSLType::LT_TLSv1_3
                                                                         : TSSLType::LT_TLSv1_2);
    g.Salvar = true;

    TCertificadosConf& cert = conf.Certificados();
    cert.VerificarValidade = true;
    // Empty values are not handed over. When both a certificate file and a serial number are
    // stored, the file wins and the number is not used.
    if (!k.senhaCertificado.isEmpty())
        cert.SetSenha(k.senhaCertificado.toUtf8());
    if (!k.caminhoCertificado.isEmpty())
        cert.SetArquivoPFX(k.caminhoCertificado);
    else if (!k.numeroSerie.isEmpty())
        cert.SetNumeroSerie(k.numeroSerie);

    TWebServicesConf& ws = conf.WebServices();
    ws.SetUF(k.uf);
    // Only 0 selects production. A blank AMBIENTE has been read as 0, so it selects production
    // too; any other number selects the test environment.
    ws.Ambiente = k.ambiente == 0 ? TOrtaTipoAmbiente::taProducao : TOrtaTipoAmbiente::taHomologacao;
    ws.Visualizar = k.visualizar;
    ws.Salvar = k.salvarArquivo;
    ws.AjustaAguardaConsultaRet = true;
    // A blank column leaves the component's own value. The times pass through milissegundos, while
    // the number of attempts is a plain count.
    if (k.aguardar)
        ws.AguardarConsultaRet = unsigned(milissegundos(*k.aguardar));
    if (k.tentativas)
        ws.SetTentativas(*k.tentativas);
    if (k.intervalo)
        ws.SetIntervaloTentativas(unsigned(milissegundos(*k.intervalo)));
    // The five seconds are set first so that a blank TIMEOUT does not keep the limit of an earlier
    // configuration; a stored 60 then becomes 60000.
    ws.SetTimeOut(5000);
    if (k.timeout)
        ws.SetTimeOut(milissegundos(*k.timeout));
    ws.SetProxyHost(k.proxyHost);
    ws.SetProxyPort(k.proxyPorta);
    ws.SetProxyUser(k.proxyUsuario);
    ws.SetProxyPass(k.proxySenha);

    // The Integrador is attached only with application type "M" in the state "CE". Otherwise the
    // pointer is cleared, since the component may still hold one from an earlier call. The
    // component keeps a bare pointer, so the Integrador must live as long as it is in use.
    if (integrador && k.tipoAplicativo == QLatin1String("M") && k.uf == QLatin1String("CE")) {
        integrador->SetTimeout(30);
        nfe.Integrador = integrador->componente();
    } else {
        nfe.Integrador = nullptr;
    }

    TArquivosConfNFe& a = conf.Arquivos();
    a.Salvar = true;
    a.AdicionarLiteral = k.literal;
    a.EmissaoPathNFe = true;
    a.SalvarEvento = true;
    a.SetSepararPorMes(true);
    a.SepararPorCNPJ = true;
    a.SepararPorModelo = false;
    // Any type other than "NFe" takes the receipt folders.
    a.SetPathSalvar(ehNFe ? k.pathSalvarNFe : k.pathSalvar);
    a.SetPathSchemas(ehNFe ? k.pathSchemasNFe : k.pathSchemas);
    a.PathNFe = ehNFe ? k.pathNFeNFe : k.pathNFe;
    a.PathInu = ehNFe ? k.pathInuNFe : k.pathInu;
    a.PathEvento = ehNFe ? k.pathEventoNFe : k.pathEvento;
}

// Either answer is enough, but only for this document's key. If the event comes back with some
// other status and the query then reports 101 for the same key, the document counts as cancelled;
// this covers one that had been cancelled before. The same 101 for another key counts for nothing.
bool cancelamentoAceito(const RespostaSefaz& evento, const RespostaSefaz& consulta, const QString& chave) {
    if (evento.respondeu && evento.chave == chave && (evento.cStat == 135 || evento.cStat == 155))
        return true;
    return consulta.respondeu && consulta.chave == chave && (consulta.cStat == 101 || consulta.cStat == 151);
}

// Builds the component, the receipt printer and the four DANFE objects with starting values.
// Nothing is read from the database here: company settings come with ConfiguraNFe and terminal
// settings with the printer methods, and both overwrite much of what is set below.
TdmNFe::TdmNFe(Conexao& conexao, int empresa)
    : m_conexao(conexao), m_empresa(empresa), m_nfe(std::make_unique<TOrtaNFe>()) {
    TConfiguracoesNFe& c = m_nfe->Configuracoes();
    c.Geral().SetSSLLib(TSSLLib::libNone);
    c.Geral().ValidarDigest = false;
    c.Geral().AtualizarXMLCancelado = true;
    c.Geral().VersaoQRCode = TpcnVersaoQrCode::veqr000;
    c.Arquivos().SepararPorCNPJ = true;
    c.Arquivos().SetSepararPorMes(true);
    c.WebServices().SetUF(QStringLiteral("SP"));
    c.WebServices().AguardarConsultaRet = 0;
    c.WebServices().QuebradeLinha = QStringLiteral("|");
    c.RespTec().IdCSRT = 0;

    // The handler captures this object's address, so the object must stay where it was built.
    // AoMudarStatus is looked up at each change and may be assigned or cleared later.
    m_nfe->OnStatusChange = [this] {
        if (!AoMudarStatus)
            return;
        const TStatusOrtaNFe st = m_nfe->Status();
        // Idle is reported as an empty text with true, which tells the listener that the operation
        // has ended; all other states are reported with false.
        if (st == TStatusOrtaNFe::stIdle) {
            AoMudarStatus(QString(), true);
            return;
        }
        if (const auto texto = textoStatus(st))
            m_textoStatus = *texto;
        AoMudarStatus(m_textoStatus, false);
    };

    // Made before the DANFE objects, because the receipt DANFE below is given a bare pointer to
    // it.
    m_impressora = std::make_unique<pos::TOrtaPosPrinter>();
    pos::TOrtaPosPrinter& p = *m_impressora;
    p.setModelo(pos::TOrtaPosPrinterModelo::ppEscPosEpson);
    p.PaginaDeCodigo = pos::TOrtaPosPaginaCodigo::pc860;
    p.ColunasFonteNormal = 42;
    p.ConfigBarras.MostrarCodigo = false;
    p.ConfigBarras.LarguraLinha = 0;
    p.ConfigBarras.Altura = 0;
    p.ConfigBarras.Margem = 0;
    p.ConfigQRCode.setTipo(2);
    p.ConfigQRCode.setLarguraModulo(6);
    p.ConfigQRCode.setErrorLevel(0);
    p.ConfigLogo.IgnorarLogo = true;
    p.LinhasEntreCupons = 5;
    p.VerificarImpressora = true;

    using namespace fiscal::danfe;
    m_danfeA4NFe = std::make_unique<TOrtaNFeDANFeRL>();
    m_danfceA4 = std::make_unique<TOrtaNFeDANFCeFortesA4>();
    m_danfceRolo = std::make_unique<TOrtaNFeDANFCeFortes>();
    m_danfeBobina = std::make_unique<TOrtaNFeDANFeESCPOS>();
    // Common starting values for all four prints: two decimals for quantity and unit price.
    // VisualizarNFCe and ImprimirNFe later raise the quantity to three on the object they use.
    for (TOrtaDFeReport* d : std::initializer_list<TOrtaDFeReport*>{
             m_danfeA4NFe.get(), m_danfceA4.get(), m_danfceRolo.get(), m_danfeBobina.get()}) {
        d->CasasDecimais.Formato = TDetFormato::tdetInteger;
        d->CasasDecimais.SetqCom(2);
        d->CasasDecimais.SetvUnCom(2);
        d->CasasDecimais.MaskqCom = QStringLiteral(",0.00");
        d->CasasDecimais.MaskvUnCom = QStringLiteral(",0.00");
        d->CasasDecimais.SetAliquota(2);
        d->CasasDecimais.MaskAliquota = QStringLiteral(",0.00");
        d->ExpandeLogoMarcaConfig = TExpandeLogoMarcaConfig{};
    }
    TOrtaNFeDANFeRL& rl = *m_danfeA4NFe;
    rl.MostraStatus = false;
    rl.MargemInferior = rl.MargemSuperior = rl.MargemEsquerda = rl.MargemDireita = 5;

    TOrtaNFeDANFeESCPOS& b = *m_danfeBobina;
    // The DANFE does not own the printer. Replacing m_impressora would mean setting this pointer
    // again.
    b.PosPrinter = m_impressora.get();
    b.MostraSetup = true;
    b.SetTipoDANFE(TOrtaTipoImpressao::tiNFCe);
    b.ImprimeNomeFantasia = true;
    b.ImprimeDescAcrescItem = false;
    b.ImprimeQRCodeLateral = true;
    b.EspacoFinal = 5;
    b.ImprimeEmUmaLinha = true;
    b.FormularioContinuo = true;
    b.ExpandeLogoMarca = true;
    b.MargemInferior = 8;
    b.MargemSuperior = 8;
    b.MargemEsquerda = 6;
    b.MargemDireita = 5.1;

    TOrtaNFeDANFCeFortesA4& a4 = *m_danfceA4;
    a4.UsaSeparadorPathPDF = true;
    a4.AlterarEscalaPadrao = true;
    a4.SetTipoDANFE(TOrtaTipoImpressao::tiNFCe);
    a4.ImprimeTributos = TpcnTributos::trbNenhum;
    a4.ImprimeQRCodeLateral = true;
    a4.ImprimeLogoLateral = true;
    a4.ImprimeEmUmaLinha = true;
    a4.FormularioContinuo = true;
    a4.MargemInferior = a4.MargemSuperior = a4.MargemEsquerda = a4.MargemDireita = 0.7;

    TOrtaNFeDANFCeFortes& rolo = *m_danfceRolo;
    rolo.FonteLinhaItem = QFont(QStringLiteral("Lucida Console"));
    rolo.FonteLinhaItem.setPixelSize(9);
    rolo.MargemInferior = 8;
    rolo.MargemSuperior = 8;
    rolo.MargemEsquerda = 6;
    rolo.MargemDireita = 5.1;
}

// The receipt DANFE is left out because it prints through the receipt printer and not through a
// report printer. The pointer is only stored, so it must stay valid until it is replaced.
void TdmNFe::SetImpressoraRelatorio(report::ReportPrinter* impressora) {
    m_danfeA4NFe->ImpressoraRelatorio = impressora;
    m_danfceA4->ImpressoraRelatorio = impressora;
    m_danfceRolo->ImpressoraRelatorio = impressora;
}

// Read from the database at each use, so a changed folder or logo counts from the next print on.
// Without a row for the company all three values stay empty.
TdmNFe::ParametrosDanfe TdmNFe::parametrosDanfe() {
    ParametrosDanfe p;
    Consulta c(m_conexao, QStringLiteral("SELECT PATHPDF, PATHPDF_NFE, LOGOMARCA FROM VENDAS_PARAMETROS "
                                         "WHERE EMPRESA = :E"));
    c.bind(QStringLiteral(":E"), m_empresa).executar();
    if (c.proximo()) {
        p.pathPdf = caminhoNoPrograma(c.texto(QStringLiteral("PATHPDF")), pastaPrograma());
        p.pathPdfNFe = caminhoNoPrograma(c.texto(QStringLiteral("PATHPDF_NFE")), pastaPrograma());
        const QString logo = c.texto(QStringLiteral("LOGOMARCA")).trimmed();
        // Only an existing picture file; a missing one prints no logo rather than failing the DANFE.
        if (!logo.isEmpty() && QFileInfo(logo).isFile())
            p.logo = logo;
    }
    return p;
}

void TdmNFe::semRodape(fiscal::danfe::TOrtaDFeReport& danfe) {
    danfe.Sistema = QStringLiteral(" ");
    danfe.Site = QStringLiteral(" ");
}

// Links the A4 NF-e print to the component. Later steps ask the component for its DANFE, so one of
// these methods has to run before a document is printed. The parameter is not used.
void TdmNFe::ImpressoraA4NFe(const QString&) {
    const ParametrosDanfe p = parametrosDanfe();
    fiscal::danfe::TOrtaNFeDANFeRL& d = *m_danfeA4NFe;
    d.SetOrtaNFE(m_nfe.get());
    d.SetPathPDF(p.pathPdfNFe);
    semRodape(d);
    if (!p.logo.isEmpty())
        d.Logo = p.logo;
}

void TdmNFe::ImpressoraA4NFCe(const QString&) {
    const ParametrosDanfe p = parametrosDanfe();
    fiscal::danfe::TOrtaNFeDANFCeFortesA4& d = *m_danfceA4;
    d.SetOrtaNFE(m_nfe.get());
    // The receipt's PDF folder, unlike ImpressoraA4NFe, which uses the one kept for NF-e.
    d.SetPathPDF(p.pathPdf);
    semRodape(d);
    if (!p.logo.isEmpty())
        d.Logo = p.logo;
}

// One terminal's row as the DANFE needs it. `encontrado` tells a terminal that is not registered
// from one whose columns are all blank.
struct TerminalDanfe {
    bool encontrado = false;
    QString tipoImpressora;
    bool qrLateral = false;
    std::optional<int> largura;
    std::optional<double> direita, esquerda, inferior, superior;
    // The receipt printer's columns, by name (null when blank).
    QHash<QString, QVariant> impressora;
};

namespace {

TerminalDanfe lerTerminalDanfe(const Conexao& conexao, const QString& nome) {
    TerminalDanfe t;
    // With the receipt printer's columns: the terminal's row is read once for the DANFE and its printer.
    Consulta c(
        conexao,
        QStringLiteral("SELECT TIPOIMPRESSORA, QRCODE_LATERAL, LARGURA_BOBINA, MARGEM_DIREITA, "
                       "MARGEM_ESQUERDA, MARGEM_INFERIOR, MARGEM_SUPERIOR, MODELO, PORTA, VELOCIDADE, "
                       "PAGINA_CODIGO, ESPACO_ENTRE_LINHAS, LINHAS_ENTRE_CUPOM, COLUNAS, L1, L2, L3, L4, "
                       "GAVETA_SINAL_INVERTIDO FROM VENDAS_TERMINAIS WHERE NOME = :NOME"));
    c.bind(QStringLiteral(":NOME"), nome).executar();
    if (!c.proximo())
        return t;
    t.encontrado = true;
    // Kept unconverted, with null for a blank, so that impressoraBobina can choose a different
    // default for each column.
    for (const char* coluna :
         {"MODELO", "PORTA", "VELOCIDADE", "PAGINA_CODIGO", "ESPACO_ENTRE_LINHAS", "LINHAS_ENTRE_CUPOM",
          "COLUNAS", "L1", "L2", "L3", "L4", "GAVETA_SINAL_INVERTIDO"})
        t.impressora.insert(QLatin1String(coluna),
                            c.nulo(QLatin1String(coluna)) ? QVariant() : c.valor(QLatin1String(coluna)));
    t.tipoImpressora = c.texto(QStringLiteral("TIPOIMPRESSORA")).trimmed();
    t.qrLateral = c.texto(QStringLiteral("QRCODE_LATERAL")) == QLatin1String("S");
    // The number is parsed with a point as decimal sign: "5.1" gives 5.1, while "5,1" gives no
    // value and keeps the print's own margin.
    auto real = [&](const char* coluna) -> std::optional<double> {
        if (c.nulo(QLatin1String(coluna)))
            return std::nullopt;
        bool ok = false;
        const double v = c.valor(QLatin1String(coluna)).toString().toDouble(&ok);
        return ok ? std::optional<double>(v) : std::nullopt;
    };
    // A width of 0 or less is ignored, and a fraction is cut off: 79.5 becomes 79.
    if (const auto l = real("LARGURA_BOBINA"); l && *l > 0)
        t.largura = int(*l);
    t.direita = real("MARGEM_DIREITA");
    t.esquerda = real("MARGEM_ESQUERDA");
    t.inferior = real("MARGEM_INFERIOR");
    t.superior = real("MARGEM_SUPERIOR");
    return t;
}

// Roll width and margins of the terminal row; a blank column keeps the print's own value.
void aplicarRolo(fiscal::danfe::TOrtaNFeDANFCEClass& d, const TerminalDanfe& t) {
    if (t.largura)
        d.LarguraBobina = *t.largura;
    // The fallback is the value now on the object, so a blank margin keeps the constructor's or
    // the one set by an earlier call.
    d.MargemDireita = t.direita.value_or(d.MargemDireita);
    d.MargemEsquerda = t.esquerda.value_or(d.MargemEsquerda);
    d.MargemInferior = t.inferior.value_or(d.MargemInferior);
    d.MargemSuperior = t.superior.value_or(d.MargemSuperior);
}

} // namespace

// Empty both for a terminal without a row and for one whose type is blank.
QString TdmNFe::TipoImpressoraTerminal() {
    return lerTerminalDanfe(m_conexao, m_terminal).tipoImpressora;
}

// Type "1" selects the A4 print and everything else the receipt printer. A terminal that is not
// registered has an empty type, so it reaches impressoraBobina, which raises.
void TdmNFe::ImpressoraNFCeDoTerminal() {
    const TerminalDanfe t = lerTerminalDanfe(m_conexao, m_terminal);
    if (t.tipoImpressora == QLatin1String("1"))
        ImpressoraA4NFCe(QStringLiteral("NFCe"));
    else
        impressoraBobina(t);
}

// Prepares the roll print for a preview and links it to the component; nothing is drawn here, and
// loading the document is left to the caller. The settings are written in full because the
// constructor leaves this object with different ones, such as two decimals for quantities.
void TdmNFe::VisualizarNFCe() {
    const ParametrosDanfe p = parametrosDanfe();
    const TerminalDanfe t = lerTerminalDanfe(m_conexao, m_terminal);
    fiscal::danfe::TOrtaNFeDANFCeFortes& d = *m_danfceRolo;
    d.SetOrtaNFE(m_nfe.get());
    d.MostraPreview = true;
    d.MostraStatus = false;
    d.MostraSetup = false;
    d.CasasDecimais.SetqCom(3);
    d.CasasDecimais.SetvUnCom(2);
    d.ImprimeTributos = fiscal::danfe::TpcnTributos::trbNormal;
    d.ImprimeDescAcrescItem = true;
    d.ImprimeLogoLateral = t.qrLateral;
    d.ImprimeQRCodeLateral = t.qrLateral;
    d.ExpandeLogoMarca = false;
    d.EspacoFinal = 0;
    // Comes after the fixed settings, so the terminal's width and margins have the last word.
    aplicarRolo(d, t);
    semRodape(d);
    d.Usuario = QStringLiteral(" ");
    d.Email = QStringLiteral(" ");
    if (!p.logo.isEmpty())
        d.Logo = p.logo;
}

// Defined here, where the types behind the owning pointers are complete and can be destroyed.
TdmNFe::~TdmNFe() = default;

void TdmNFe::ImpressoraBobina(const QString&) {
    impressoraBobina(lerTerminalDanfe(m_conexao, m_terminal));
}

// Sets the receipt printer up from the terminal's row and links its DANFE to the component. The
// port is closed first, everything is set while it is closed, and it is opened at the end, so a
// failure to open surfaces here and not in the middle of a document.
void TdmNFe::impressoraBobina(const TerminalDanfe& td) {
    if (!td.encontrado)
        throw Erro(QStringLiteral("Terminal %1 não cadastrado.").arg(m_terminal));
    auto texto = [&](const char* coluna) { return td.impressora.value(QLatin1String(coluna)).toString(); };
    // A blank column and one that is not a whole number both give the default.
    auto numero = [&](const char* coluna, int padrao) {
        const QVariant v = td.impressora.value(QLatin1String(coluna));
        if (v.isNull())
            return padrao;
        bool ok = false;
        const int n = v.toString().trimmed().toInt(&ok);
        return ok ? n : padrao;
    };
    pos::TOrtaPosPrinter& p = *m_impressora;
    // Closes a connection left from an earlier print, since the model, port and speed are about to
    // change.
    p.Desativar();
    const ParametrosDanfe par = parametrosDanfe();
    fiscal::danfe::TOrtaNFeDANFeESCPOS& danfe = *m_danfeBobina;
    danfe.SetOrtaNFE(m_nfe.get());
    danfe.SetPathPDF(par.pathPdfNFe);
    p.setModelo(dialetoDoModelo(texto("MODELO")));
    // Device names in lower case ("COM1" is "com1"); a file path keeps its letters.
    const QString porta = texto("PORTA").trimmed();
    p.setPorta(porta.contains(QLatin1Char('/')) ? porta : porta.toLower());
    // The present speed is the default, so a blank VELOCIDADE changes nothing.
    p.Device().Baud = numero("VELOCIDADE", p.Device().Baud);
    // An unknown name keeps the code page in use.
    if (const auto pc = StrToPaginaCodigo(texto("PAGINA_CODIGO")))
        p.PaginaDeCodigo = *pc;
    // The value is stored in one byte, as are the four logo settings below, so the usable range is
    // 0 to 255.
    p.EspacoEntreLinhas = std::uint8_t(numero("ESPACO_ENTRE_LINHAS", 1));
    p.LinhasEntreCupons = numero("LINHAS_ENTRE_CUPOM", 1);
    p.ColunasFonteNormal = numero("COLUNAS", 48);
    p.ConfigLogo.KeyCode1 = std::uint8_t(numero("L1", 32));
    p.ConfigLogo.KeyCode2 = std::uint8_t(numero("L2", 32));
    p.ConfigLogo.FatorX = std::uint8_t(numero("L3", 1));
    p.ConfigLogo.FatorY = std::uint8_t(numero("L4", 1));
    aplicarRolo(danfe, td);
    danfe.ViaConsumidor = true;
    danfe.ImprimeQRCodeLateral = td.qrLateral;
    if (!par.logo.isEmpty())
        danfe.Logo = par.logo;
    if (texto("GAVETA_SINAL_INVERTIDO") == QLatin1String("S"))
        p.ConfigGaveta.SinalInvertido = true;
    p.Ativar();
    // The printer's stored logo goes once here; the DANFE then sends no logo command of its own.
    p.ImprimirLogo();
    p.ConfigLogo.IgnorarLogo = true;
}

// Spells out the component's row of flags by name: only RespostaLote::Imediata turns on the
// immediate answer, and any other value means that the result is fetched later.
bool enviarLote(fiscal::nfe::TOrtaNFe& nfe, const EnvioLote& envio) {
    return nfe.Enviar(envio.lote, envio.imprimir, envio.resposta == RespostaLote::Imediata, envio.compactado);
}

// Must run before an operation that talks to the authority, with the type of document at hand,
// because the component may still be set up for the other type. It reads the company's row anew
// each time, so changed settings take effect without a restart.
void TdmNFe::ConfiguraNFe(const QString& tipo) {
    const std::optional<ConfigNFe> k = lerConfigNFe(m_conexao, m_empresa);
    if (!k) {
        const QString msg = QStringLiteral("Configure os parâmetros para emissão da %1!").arg(tipo);
        GravaLog(QStringLiteral("Erro -66: ") + msg);
        throw Erro(msg);
    }
    // An Integrador supplied from outside comes first; one is made here only when there is none
    // and the company needs it.
    IIntegrador* integrador = m_integrador;
    if (!integrador && k->tipoAplicativo == QLatin1String("M") && k->uf == QLatin1String("CE")) {
        // An MF-e company's NF-e go through the Integrador of this computer.
        if (!m_integradorProprio) {
            // Made once and kept for later calls. The adapter works on the Integrador created just
            // before it, so the two are made in this order and live together in this object.
            m_integradorProprio = std::make_unique<fiscal::sat::TOrtaIntegrador>();
            m_adaptadorProprio = std::make_unique<IntegradorMFe>(*m_integradorProprio);
        }
        // The folders are set on every call, because they may have changed in the settings since
        // the Integrador was made.
        m_integradorProprio->SetPastaInput(k->mfeInput);
        m_integradorProprio->SetPastaOutput(k->mfeOutput);
        m_integradorProprio->ArqLOG = QDir(pastaPrograma()).filePath(QStringLiteral("LOG.TXT"));
        integrador = m_adaptadorProprio.get();
    }
    aplicarConfigNFe(*m_nfe, *k, tipo, integrador);
    // Runs after all settings are applied, so whatever the hook changes is what the operation
    // uses.
    if (aoConfigurar)
        aoConfigurar(*m_nfe);
}

// Writes the authority's result and the new state of either document. The column list and its
// parameters grow side by side, and each table then goes through its own state type. The table
// name is spliced into the SQL, so only the two fixed names below may reach it.
void TdmNFe::atualizar(const QString& tabela, const QString& chave, const QString& protocolo,
                       const QString& xml, const QString& xmlCancelamento, const QString& situacao,
                       const QString& flag, int codigo) {
    QString colunas = QStringLiteral("CHAVE=:CHAVE, PROTOCOLO=:PROTOCOLO,");
    Parametros p{{QStringLiteral(":CHAVE"), chave}, {QStringLiteral(":PROTOCOLO"), protocolo}};
    // A blank XML leaves the column out of the update, so the stored document is kept and not
    // overwritten with nothing; the cancellation XML is treated the same way.
    if (!xml.trimmed().isEmpty()) {
        colunas += QStringLiteral("XML=:XML,");
        p.emplace_back(QStringLiteral(":XML"), xml);
    }
    if (!xmlCancelamento.trimmed().isEmpty()) {
        colunas += QStringLiteral("XML_CANCELAMENTO=:XML_CANCELAMENTO,");
        p.emplace_back(QStringLiteral(":XML_CANCELAMENTO"), xmlCancelamento);
    }
    // Closes the list without a comma. Its :FLAG parameter is added further down, in each of the
    // two branches.
    colunas += QStringLiteral(" FLAG=:FLAG");
    if (tabela == QLatin1String("NFCE_MASTER")) {
        // The receipt's state through its type: a letter it does not know is refused.
        const std::optional<EstadoNFCe> novo = EstadoNFCe::daLetra(situacao);
        if (!novo)
            throw Erro(QStringLiteral("Situação de NFC-e desconhecida: %1").arg(situacao));
        p.emplace_back(QStringLiteral(":FLAG"), flag);
        mudarEstadoNFCe(m_conexao, codigo, *novo, {colunas, {}, p});
        return;
    }
    // The note's state through its type: the stored one read, the move checked, one guarded change (a note
    // already in that state only gets the other columns again).
    const std::optional<ortaga::nfe::EstadoNFe> novo = ortaga::nfe::EstadoNFe::daLetra(situacao);
    if (!novo)
        throw Erro(QStringLiteral("Situação de NF-e desconhecida: %1").arg(situacao));
    Consulta lida(m_conexao, QStringLiteral("SELECT SITUACAO FROM %1 WHERE CODIGO = :C").arg(tabela));
    lida.bind(QStringLiteral(":C"), codigo).executar();
    const std::optional<ortaga::nfe::EstadoNFe> atual =
        lida.proximo() ? ortaga::nfe::EstadoNFe::daLetra(lida.texto(QStringLiteral("SITUACAO")).trimmed())
                       : std::nullopt;
    // A row that is gone and a stored state the type does not know end alike: there is no state to
    // move from.
    if (!atual)
        throw TransicaoRecusada(TransicaoRecusada::Motivo::Concorrente,
                                QStringLiteral("A NF-e %1 não foi encontrada.").arg(codigo));
    // A note already in the target state skips this check, which makes it possible to repeat a
    // recovery and refresh the key, protocol and XML.
    if (*atual != *novo)
        exigirTransicao(*atual, *novo,
                        QStringLiteral("A NF-e %1 não pode passar da situação %2 à situação %3.")
                            .arg(codigo)
                            .arg(atual->letra(), novo->letra()));
    p.emplace_back(QStringLiteral(":FLAG"), flag);
    // The state read above is handed over as the expected one. If another terminal changed the
    // note between the reading and this update, the call is refused with the message below and
    // does not overwrite that change.
    executarTransicao(m_conexao, tabela, codigo, atual->letra(), novo->letra(), {colunas, {}, p},
                      QStringLiteral("A NF-e %1 não está mais na situação %2: outro terminal a alterou.")
                          .arg(codigo)
                          .arg(atual->letra()));
}

void TdmNFe::AtualizaNFe(const QString& chave, const QString& protocolo, const QString& xml,
                         const QString& xmlCancelamento, const QString& situacao, const QString& flag,
                         int codigo) {
    atualizar(QStringLiteral("NFE_MASTER"), chave, protocolo, xml, xmlCancelamento, situacao, flag, codigo);
}

void TdmNFe::AtualizaNFCe(const QString& chave, const QString& protocolo, const QString& xml,
                          const QString& xmlCancelamento, const QString& situacao, const QString& flag,
                          int codigo) {
    atualizar(QStringLiteral("NFCE_MASTER"), chave, protocolo, xml, xmlCancelamento, situacao, flag, codigo);
}

// Sends the events prepared in the component and never passes on a failure of the sending: the
// caller judges by `respondeu`, `cStat` and the key. Without an event in the answer `respondeu`
// stays false, and the service's own reason is still returned.
RespostaSefaz TdmNFe::enviarEventos() {
    RespostaSefaz r;
    try {
        m_nfe->EnviarEvento(1);
    } catch (const std::exception&) {
        // The answer read below (if any) says why.
    }
    TRetEventoNFe& ret = m_nfe->WebServices().EnvEvento->EventoRetorno();
    r.xMotivo = m_nfe->WebServices().EnvEvento->xMotivo;
    if (ret.retEvento.Count() > 0) {
        // Only the first event is read, which is enough because CancelaNFe and CartaCorrecao each
        // put a single event in the batch.
        const TRetInfEvento& info = ret.retEvento[0].RetInfEvento;
        r.respondeu = true;
        r.chave = info.chNFe.trimmed();
        r.cStat = info.cStat;
        r.xMotivo = info.xMotivo;
        r.nProt = info.nProt;
        r.xml = QString::fromUtf8(info.XML);
    }
    return r;
}

// Asks for the document's present status. A failed query gives an answer with `respondeu` false,
// so the callers' checks on status and key turn it down.
RespostaSefaz TdmNFe::consultarProtocolo() {
    RespostaSefaz r;
    try {
        // No key is passed: the document has to be loaded beforehand, as CancelaNFe and
        // RecuperaNFe do.
        m_nfe->Consultar(QString(), false);
        TNFeConsulta& c = *m_nfe->WebServices().Consulta;
        r.respondeu = true;
        // The query keeps nothing of an answer about another key (its status is then 0).
        r.chave = c.NFeChave();
        r.cStat = c.cStat;
        r.xMotivo = c.XMotivo;
        r.nProt = c.Protocolo;
        r.cMsg = c.protNFe.cMsg;
        r.xMsg = c.protNFe.xMsg;
    } catch (const std::exception&) {
    }
    return r;
}

RespostaSefaz TdmNFe::inutilizar(const QString& cnpj, const QString& justificativa, int ano, int modelo,
                                 int serie, int inicial, int final) {
    RespostaSefaz r;
    try {
        m_nfe->WebServices().Inutiliza(cnpj, justificativa, ano, modelo, serie, inicial, final);
    } catch (const std::exception&) {
    }
    // Read whether or not the call above raised, since the service object may hold the status that
    // explains the failure. A status of 0 counts as no answer.
    const auto* s = dynamic_cast<TNFeInutilizacao*>(m_nfe->WebServices().Inutilizacao.get());
    if (s) {
        r.respondeu = s->cStat != 0;
        r.cStat = s->cStat;
        r.xMotivo = s->xMotivo;
        r.nProt = s->Protocolo;
    }
    return r;
}

// Sends the cancellation event, queries the document and stores `situacao` only when one of the
// two answers proves the cancellation for this very key. A refusal raises before the database is
// touched. Calling it for a document cancelled earlier can succeed, since the query alone is proof
// enough.
bool TdmNFe::CancelaNFe(const QString& xml, const QString& justificativa, int codigo, const QString& tipo,
                        const QString& situacao) {
    // Declared outside the try block so that the handler at the end can still quote the
    // authority's reason.
    RespostaSefaz evento;
    try {
        ConfiguraNFe(tipo);
        if (justificativa.size() < 15)
            throw Erro(QStringLiteral("Justificativa de cancelamento deve ter mais de 15 caracteres!"));
        m_nfe->NotasFiscais().Clear();
        m_nfe->NotasFiscais().LoadFromString(xml);
        if (m_nfe->NotasFiscais().Count() == 0)
            throw Erro(QStringLiteral("XML da nota não pôde ser lido."));
        TEventoNFe& lote = m_nfe->EventoNFe();
        // The batch belongs to the shared component; without this an event from an earlier
        // operation would be sent again.
        lote.Evento.Clear();
        lote.idLote = 1;
        TInfEventoCollectionItem& ev = lote.Evento.New();
        ev.InfEvento.dhEvento = QDateTime::currentDateTime();
        ev.InfEvento.tpEvento = TOrtaTipoEvento::teCancelamento;
        ev.InfEvento.detEvento.xJust = justificativa;
        evento = enviarEventos();
        // Loaded again so that the query, the key and the XML to be stored come from the text
        // passed in, not from what the sending left in the component.
        m_nfe->NotasFiscais().Clear();
        m_nfe->NotasFiscais().LoadFromString(xml);
        // The query is made even after a successful event: it also covers an event whose answer
        // was lost after the authority had registered it.
        const RespostaSefaz consulta = consultarProtocolo();
        // Only a registered event or a document found cancelled is a cancellation; an authorised one stays.
        const QString chaveNota = m_nfe->NotasFiscais()[0].NumID();
        if (!cancelamentoAceito(evento, consulta, chaveNota)) {
            // An answer about another document cancels nothing here: say so, not its success text.
            if (evento.respondeu && !evento.chave.isEmpty() && evento.chave != chaveNota)
                evento.xMotivo =
                    QStringLiteral(
                        "A resposta da SEFAZ se refere a outra chave de acesso (%1): o cancelamento "
                        "não foi registrado para esta nota.")
                        .arg(evento.chave);
            GravaLog(QStringLiteral("Erro -64: ") + evento.xMotivo);
            throw Erro(evento.xMotivo.isEmpty() ? consulta.xMotivo : evento.xMotivo);
        }
        NotaFiscal& nota = m_nfe->NotasFiscais()[0];
        // The event's own data is preferred. When only the query proved the cancellation, the
        // protocol comes from there, and the document's XML fills the place of the missing event
        // XML.
        const QString protocolo = evento.nProt.isEmpty() ? consulta.nProt : evento.nProt;
        const QString cancelamento = evento.xml.isEmpty() ? nota.XMLOriginal() : evento.xml;
        const QString chave = nota.NumID();
        const QString assinado = nota.XMLOriginal();
        if (tipo == QLatin1String("NFe"))
            AtualizaNFe(chave, protocolo, assinado, cancelamento, situacao, QStringLiteral("N"), codigo);
        else
            AtualizaNFCe(chave, protocolo, assinado, cancelamento, situacao, QStringLiteral("N"), codigo);
        return true;
    } catch (const std::exception& e) {
        // Errors raised above pass through here as well, so the caller receives a single type with
        // one prefix, and the authority's reason is preferred to the local message.
        const QString msg = mensagemDe(e);
        GravaLog(QStringLiteral("Erro -65: ") + msg + QLatin1Char('\n') + evento.xMotivo);
        throw Erro(QStringLiteral("Erro:\n") + (evento.xMotivo.isEmpty() ? msg : evento.xMotivo));
    }
}

// Mails the XML and, when a DANFE is linked to the component, its PDF. A company without an e-mail
// address ends the method quietly: nothing is sent and nothing is raised.
void TdmNFe::EnviarEmal(const QString& para, const QString& numero, const QString& xml,
                        const QString& cliente) {
    Consulta e(m_conexao, QStringLiteral("SELECT EMAIL FROM EMPRESA WHERE CODIGO = :E"));
    e.bind(QStringLiteral(":E"), m_empresa).executar();
    const QString emailEmpresa = e.proximo() ? e.texto(QStringLiteral("EMAIL")).trimmed() : QString();
    if (emailEmpresa.isEmpty())
        return;
    const QString corpo =
        QStringLiteral("Segue em anexo o arquivo XML e DANFe referente à NFCe nº ") + numero;
    TNotasFiscais& notas = m_nfe->NotasFiscais();
    notas.Clear();
    notas.LoadFromString(xml);
    if (notas.Count() == 0)
        throw Erro(QStringLiteral("XML da nota não pôde ser lido."));
    NotaFiscal& nota = notas[0];

    TEmail conta;
    TEmail::GetEmail(conta, m_conexao, m_empresa);
    const ContaEmail smtp = conta.contaSmtp(m_caEmail);

    MensagemEmail m;
    m.nomeRemetente = cliente;
    // Without a recipient the message goes to the company's own address. Either address is put in
    // lower case.
    m.para = (para.trimmed().isEmpty() ? emailEmpresa : para.trimmed()).toLower();
    m.assunto = QStringLiteral("NFe-") + cliente;
    m.texto = corpo;
    // The same sentence serves as HTML, escaped because the document number is inserted into it as
    // given.
    m.html = corpo.toHtmlEscaped();
    m.anexos << AnexoEmail{nota.NumID() + QStringLiteral("-nfe.xml"), nota.XMLOriginal().toUtf8()};
    if (TOrtaDFeDANFeReport* danfe = m_nfe->DANFE()) {
        danfe->ImprimirDANFEPDF(&nota.NFe());
        QFile pdf(danfe->ArquivoPDF());
        // A PDF that cannot be opened is left out, and the message goes with the XML alone.
        if (pdf.open(QIODevice::ReadOnly))
            m.anexos << AnexoEmail{QFileInfo(pdf.fileName()).fileName(), pdf.readAll()};
    }
    m_nfe->SetStatus(TStatusOrtaNFe::stNFeEmail);
    try {
        enviarEmail(smtp, m);
    } catch (...) {
        // The status goes back to idle on failure too; otherwise the listener would never hear
        // that the sending has ended.
        m_nfe->SetStatus(TStatusOrtaNFe::stIdle);
        throw;
    }
    m_nfe->SetStatus(TStatusOrtaNFe::stIdle);
}

// Brings a stored document in line with the authority: it queries the protocol, stores it with the
// authorised state, then saves the XML and makes the PDF. Everything before the update raises on
// failure; the file and the PDF afterwards only show a message, because the authorisation is
// already recorded by then.
bool TdmNFe::RecuperaNFe(int codigo, const QString& xml, Currency federal, Currency estadual,
                         Currency municipal, const QString& tipo) {
    ConfiguraNFe(tipo);
    // The A4 DANFE of the document's own model: an NFC-e drawn on the NF-e layout is no valid DANFE.
    if (tipo == QLatin1String("NFCe"))
        ImpressoraA4NFCe(tipo);
    else
        ImpressoraA4NFe(tipo);
    TNotasFiscais& notas = m_nfe->NotasFiscais();
    notas.Clear();
    notas.LoadFromString(xml);
    if (notas.Count() == 0)
        throw Erro(QStringLiteral("XML da nota não pôde ser lido."));
    const RespostaSefaz r = consultarProtocolo();
    // Status 100 alone is not enough: the answer must also carry the loaded document's key, or
    // another document's protocol would be stored on this row.
    if (r.cStat != 100 || r.chave != notas[0].NumID()) {
        const QString status = QStringLiteral("Status: \n%1-%2").arg(r.cStat).arg(r.xMotivo);
        GravaLog(QStringLiteral("Erro -60: \n") + status);
        throw Erro(status);
    }
    NotaFiscal& nota = notas[0];
    bool resultado = false;
    if (tipo == QLatin1String("NFe")) {
        // "2" is the authorised state of an NF-e; the NFC-e branch uses the letter "T" for the
        // same thing. The blank cancellation XML leaves that column alone.
        AtualizaNFe(nota.NumID(), r.nProt, nota.XMLOriginal(), QString(), QStringLiteral("2"),
                    QStringLiteral("N"), codigo);
        resultado = true;
    } else if (tipo == QLatin1String("NFCe")) {
        AtualizaNFCe(nota.NumID(), r.nProt, nota.XMLOriginal(), QString(), QStringLiteral("T"),
                     QStringLiteral("N"), codigo);
        // Only an issuer in "MS" whose answer carries message code 200 gets the prize text. It is
        // cut to 200 characters as a whole, prefix included, so a long message loses its end.
        if (nota.NFe().Emit.EnderEmit.UF == QLatin1String("MS") && r.cMsg == 200)
            m_conexao.executar(
                QStringLiteral(" UPDATE NFCE_MASTER SET CMSG=:CMSG, XMSG=:XMSG WHERE CODIGO=:CODIGO"),
                {{QStringLiteral(":CMSG"), r.cMsg},
                 {QStringLiteral(":XMSG"),
                  (QStringLiteral("NOTA MS PREMIADA ;") + r.xMsg + QStringLiteral(";") + m_loteriaMS)
                      .left(200)},
                 {QStringLiteral(":CODIGO"), codigo}});
        resultado = true;
    }
    try {
        nota.GravarXML();
    } catch (const std::exception& e) {
        GravaLog(QStringLiteral("Erro -258: ") + mensagemDe(e));
        Mensagens::erro(QStringLiteral("Erro: ") + mensagemDe(e) +
                        QStringLiteral("\r\nEntre em contato com o "
                                       "suporte técnico"));
    }
    if (auto* danfe = dynamic_cast<fiscal::danfe::TOrtaDFeDANFeReport*>(m_nfe->DANFE())) {
        try {
            // The tax totals have to be on the DANFE before the PDF is drawn; they come from the
            // caller and are not worked out here.
            danfe->vTribFed = federal;
            danfe->vTribEst = estadual;
            danfe->vTribMun = municipal;
            danfe->SetPathPDF(parametrosDanfe().pathPdf);
            danfe->ImprimirDANFEPDF(&nota.NFe());
        } catch (const std::exception& e) {
            GravaLog(QStringLiteral("Erro -257: ") + mensagemDe(e));
            Mensagens::erro(QStringLiteral("Erro ao imprimir!\r\n") + mensagemDe(e) +
                            QStringLiteral("\r\nEntre em contato com o suporte técnico"));
        }
    }
    return resultado;
}

// Sends a correction letter for the document with this key. It needs no XML, since key, author and
// sequence are passed in, and it writes nothing to the document's row. It returns true or raises,
// never false.
bool TdmNFe::CartaCorrecao(const QString& chave, const QString& cnpj, int sequencia, const QString& correcao,
                           const QString& tipo) {
    // Outside the try block for the same reason as in CancelaNFe: the handler prefers the
    // authority's words to the local message.
    RespostaSefaz r;
    try {
        ConfiguraNFe(tipo);
        Consulta e(m_conexao, QStringLiteral("SELECT TIPO FROM EMPRESA WHERE CODIGO = :E"));
        e.bind(QStringLiteral(":E"), m_empresa).executar();
        const bool fisica =
            e.proximo() && e.texto(QStringLiteral("TIPO")).trimmed() == QStringLiteral("FÍSICA");
        QString autor;
        for (QChar ch : cnpj)
            if (ch.isDigit())
                autor += ch;
        // The author field is filled to the 14 digits of a CNPJ: a natural person's 11-digit CPF
        // gets three zeros in front.
        if (fisica)
            autor = QStringLiteral("000") + autor;
        TEventoNFe& lote = m_nfe->EventoNFe();
        lote.Evento.Clear();
        lote.idLote = 1;
        TInfEventoCollectionItem& ev = lote.Evento.New();
        ev.InfEvento.chNFe = chave;
        ev.InfEvento.CNPJ = autor;
        ev.InfEvento.dhEvento = QDateTime::currentDateTime();
        ev.InfEvento.tpEvento = TOrtaTipoEvento::teCCe;
        ev.InfEvento.nSeqEvento = sequencia;
        ev.InfEvento.detEvento.xCorrecao = correcao;
        // The letter held for the print carries the conditions of use the batch sends.
        ev.InfEvento.detEvento.SetxCondUso(QString());
        r = enviarEventos();
        // Registered (135) or registered without being linked to the document (136); anything else failed.
        if (!r.respondeu || (r.cStat != 135 && r.cStat != 136)) {
            GravaLog(QStringLiteral("Erro -63: ") + r.xMotivo);
            throw Erro(r.xMotivo.isEmpty() ? QStringLiteral("Carta de correção não registrada.") : r.xMotivo);
        }
        if (m_nfe->DANFE())
            m_nfe->ImprimirEvento();
        return true;
    } catch (const std::exception& e) {
        GravaLog(QStringLiteral("Erro -62: ") + mensagemDe(e) + QLatin1Char('\r') + r.xMotivo);
        throw Erro(QStringLiteral("Erro:\n") + (r.xMotivo.isEmpty() ? mensagemDe(e) : r.xMotivo));
    }
}

// Does the bare look-up and lets failures through; ConsultaIE is the one that configures the
// component and silences them.
CadastroIE TdmNFe::consultarCadastro(const QString& uf, const QString& documento) {
    CadastroIE r;
    TNFeConsultaCadastro& c = *m_nfe->WebServices().ConsultaCadastro;
    c.Clear();
    c.UF = uf;
    // The kind of document is told by length alone: 11 characters make a CPF and 14 a CNPJ.
    // Punctuation must be gone by now, because a CPF written with dots and dash is 14 characters
    // long and would be asked as a CNPJ.
    if (documento.size() < 12)
        c.SetCPF(documento);
    else
        c.SetCNPJ(documento);
    c.Executar();
    // The reason inside the registry's answer comes first; the service's own is used when that one
    // is empty.
    r.motivo = c.RetConsCad.xMotivo.isEmpty() ? c.xMotivo : c.RetConsCad.xMotivo;
    if (!c.RetConsCad.InfCad.isEmpty()) {
        // Only the first registration is used when the registry returns several.
        const TInfCadCollectionItem& i = c.RetConsCad.InfCad.first();
        r.encontrado = true;
        r.regime = i.xRegApur.trimmed().toUpper() == QLatin1String("NORMAL") ? QStringLiteral("NORMAL")
                                                                             : QStringLiteral("SIMPLES");
        for (QChar ch : i.IE)
            if (ch.isDigit())
                r.ie += ch;
    }
    return r;
}

// A blank document or state gives an empty answer without any request. A failure gives the same
// empty answer, so the caller sees `encontrado` false in both cases and cannot tell them apart.
CadastroIE TdmNFe::ConsultaIE(const QString& documento, const QString& uf) {
    if (documento.trimmed().isEmpty() || uf.trimmed().isEmpty())
        return {};
    try {
        // Configured as "NFe" whatever the company issues, since the look-up concerns no
        // particular document.
        ConfiguraNFe(QStringLiteral("NFe"));
        return consultarCadastro(uf.trimmed(), documento.trimmed());
    } catch (const std::exception&) {
        return {};
    }
}

// Returns true or raises, never false. The texts for year, model and series are turned into
// numbers on the way: series "001" goes out as 1, and one that is no number as 0.
bool TdmNFe::Inutilizar(const QString& justificativa, const QString& cnpj, const QString& ano,
                        const QString& modelo, const QString& serie, int inicial, int final,
                        const QString& tipo) {
    ConfiguraNFe(tipo);
    if (justificativa.trimmed().size() < 15)
        throw Erro(QStringLiteral("Justificativa de inutilização deve ter mais de 15 caracteres!"));
    const RespostaSefaz r =
        inutilizar(cnpj, justificativa, ano.toInt(), modelo.toInt(), serie.toInt(), inicial, final);
    // These three statuses count as voided. All others are logged and raised as status and reason
    // joined by a bar, so a request that got no status reads "0|" followed by whatever reason
    // there is.
    if (r.cStat == 256 || r.cStat == 563 || r.cStat == 102)
        return true;
    const QString msg = QStringLiteral("%1|%2").arg(r.cStat).arg(r.xMotivo);
    GravaLog(QStringLiteral("Erro -61: ") + msg);
    throw Erro(msg);
}

// Prints a stored document from its XML. The DANFE is chosen by type and terminal, then adjusted,
// then drawn. `situacao` only decides the cancelled mark and the extra PDF; the stored state is
// neither read nor changed.
void TdmNFe::ImprimirNFe(const QString& xml, const QString& situacao, const QString& tipo) {
    const QString semXml = QStringLiteral("Erro XML não encontrado");
    if (xml.trimmed().isEmpty()) {
        GravaLog(semXml);
        throw Erro(semXml);
    }
    TNotasFiscais& notas = m_nfe->NotasFiscais();
    notas.Clear();
    notas.LoadFromString(xml);
    if (notas.Count() == 0) {
        GravaLog(semXml);
        throw Erro(semXml);
    }
    const bool nfce = tipo == QLatin1String("NFCe");
    const TerminalDanfe terminal = lerTerminalDanfe(m_conexao, m_terminal);
    if (tipo == QLatin1String("NFe")) {
        ImpressoraA4NFe(tipo);
    } else if (nfce) {
        if (terminal.tipoImpressora == QLatin1String("1"))
            ImpressoraA4NFCe(tipo);
        else
            impressoraBobina(terminal);
        ConfiguraNFe(tipo);
    }
    // Asks the component which print was linked above. A type other than "NFe" or "NFCe" selects
    // none, so it either uses the one left by an earlier call or raises here.
    auto* danfe = dynamic_cast<fiscal::danfe::TOrtaDFeDANFeReport*>(m_nfe->DANFE());
    if (!danfe)
        throw Erro(QStringLiteral("Nenhuma impressora de DANFE escolhida."));
    NotaFiscal& nota = notas[0];
    TNFe& doc = nota.NFe();
    // The state of either document: an NF-e's code or an NFC-e's letter.
    const std::optional<ortaga::nfe::EstadoNFe> estadoNota = ortaga::nfe::EstadoNFe::daLetra(situacao);
    // The same text is tried as both kinds of state, and a type that does not know it gives no
    // value, which equals neither of the states compared below.
    const std::optional<EstadoNFCe> cupom = EstadoNFCe::daLetra(situacao);
    danfe->NFeCancelada = estadoNota == ortaga::nfe::EstadoNFe::Cancelada || cupom == EstadoNFCe::Cancelado;
    danfe->ImprimeTributos = fiscal::danfe::TpcnTributos::trbNormal;
    danfe->CasasDecimais.SetqCom(3);
    danfe->CasasDecimais.SetvUnCom(2);
    danfe->Email = danfe->Usuario = danfe->Sistema = danfe->Site = QStringLiteral(" ");
    const bool bobina = nfce && terminal.tipoImpressora == QLatin1String("2");
    if (bobina) {
        fiscal::danfe::TOrtaNFeDANFeESCPOS& b = *m_danfeBobina;
        const ParametrosDanfe par = parametrosDanfe();
        if (!par.logo.isEmpty())
            b.Logo = par.logo;
        b.ImprimeDescAcrescItem = true;
        b.ImprimeLogoLateral = terminal.qrLateral;
        b.ImprimeQRCodeLateral = terminal.qrLateral;
        // The change given to the customer is taken from the document's own payment data, not from
        // the sale.
        b.vTroco = doc.pag.vTroco;
    }
    if (doc.Emit.EnderEmit.UF == QLatin1String("MS") && doc.procNFe.cMsg == 200)
        doc.procNFe.xMsg =
            QStringLiteral("NOTA MS PREMIADA ;") + doc.procNFe.xMsg + QStringLiteral(";") + m_loteriaMS;
    try {
        // Issued off-line: the consumer's copy and the establishment's.
        if (doc.Ide.tpEmis == TOrtaTipoEmissao::teOffLine) {
            // On the receipt printer the first pass prints the consumer's copy and the second the
            // establishment's; on A4 the same page is printed twice. The flag then returns to
            // true, because the object is reused for the next receipt.
            for (int via = 0; via < 2; ++via) {
                if (bobina)
                    m_danfeBobina->ViaConsumidor = via == 0;
                danfe->ImprimirDANFE(&doc);
            }
            if (bobina)
                m_danfeBobina->ViaConsumidor = true;
        } else {
            danfe->ImprimirDANFE(&doc);
        }
        // The PDF is an extra for authorised documents on a terminal of type "1"; cancelled or
        // pending ones are only printed.
        if ((estadoNota == ortaga::nfe::EstadoNFe::Transmitida || cupom == EstadoNFCe::Transmitido) &&
            terminal.tipoImpressora == QLatin1String("1"))
            danfe->ImprimirDANFEPDF(&doc);
    } catch (const Erro&) {
        // An error of the program passes unchanged; other exceptions are turned into the same type
        // below, so callers have one type to catch.
        throw;
    } catch (const std::exception& e) {
        throw Erro(mensagemDe(e));
    }
}

} // namespace ortaga::pos_fiscal
