/*
 * Surrounds each NF-e call with the component's own state: the SSL type and SOAP header are noted
 * before the call and put back after it, and the component status follows along. Endpoint, action
 * and version come from the services table, either for the configured service or for a given
 * model, state and environment. The holder at the end drives the derived services in sequence: it
 * sends a batch, then polls the receipt unless the answer was already final. Refusals there are
 * raised as exceptions, so callers need not test a return value.
 */
#include "OrtaNFeWebServices.h"

#include "OrtaDFeUtil.h"
#include "OrtaNFeConsulta.h"
#include "OrtaNFeConsultaCadastro.h"
#include "OrtaNFeDistribuicao.h"
#include "OrtaNFeInutilizacao.h"
#include "OrtaNFeNotasFiscais.h"
#include "OrtaNFeRecepcao.h"
#include "OrtaUtil.h"
#include "xml/dfeConversao.h"

namespace ortaga::fiscal::nfe {

// ---- TNFeWebService

TNFeWebService::TNFeWebService(TOrtaNFe& owner)
    : TDFeWebService(owner), FPOrtaNFe(owner), FPConfiguracoesNFe(owner.Configuracoes()) {
    // Qualified because a virtual call made in a constructor cannot reach an override in a derived
    // service; each derived class has to reset its own fields itself.
    TNFeWebService::Clear();
}

void TNFeWebService::Clear() {
    TDFeWebService::Clear();
    FPStatus = TStatusOrtaNFe::stIdle;
    if (TDFeSSL* ssl = FPOrtaNFe.SSLPtr())
        ssl->UseCertificateHTTP = true;
}

TpcnModeloDF TNFeWebService::ModeloDFe(const QString& Chave) {
    const QString modelo = OrtaDFeUtil::ExtrairModeloChaveAcesso(Chave.trimmed());
    if (modelo == QLatin1String("55"))
        return TpcnModeloDF::moNFe;
    if (modelo == QLatin1String("65"))
        return TpcnModeloDF::moNFCe;
    return FPConfiguracoesNFe.Geral().ModeloDF();
}

void TNFeWebService::InicializarServico() {
    TDFeWebService::InicializarServico();
    FOldSSLType = FPOrtaNFe.SSL().SSLType;
    // Must be noted before the clearing below; taken afterwards, FinalizarServico would put an
    // empty header back.
    FOldHeaderElement = HeaderElement;
    // Layout 4.00 messages carry no SOAP header.
    if (FPConfiguracoesNFe.Geral().VersaoDF() == TpcnVersaoDF::ve400)
        HeaderElement.clear();
    FPOrtaNFe.SetStatus(FPStatus);
}

QString TNFeWebService::SiglaUF(int cUF) {
    switch (FPConfiguracoesNFe.Geral().FormaEmissao) {
    case TOrtaTipoEmissao::teSVCAN:
        return QStringLiteral("SVC-AN");
    case TOrtaTipoEmissao::teSVCRS:
        return QStringLiteral("SVC-RS");
    default:
        return dfeConversao::CUFtoUF(cUF);
    }
}

void TNFeWebService::LerServico(TLayOut layout, const QString& modelo, const QString& uf,
                                TOrtaTipoAmbiente ambiente, double versao) {
    // The outputs are emptied first so that a failed lookup cannot leave the endpoint of an
    // earlier call in place.
    VersaoServico.clear();
    URL.clear();
    Servico.clear();
    SoapAction.clear();
    if (versao <= 0)
        versao = dfeConversaoNFe::VersaoDFToDbl(FPConfiguracoesNFe.Geral().VersaoDF());
    FPOrtaNFe.LerServicoDeParams(modelo, uf, ambiente, dfeConversaoNFe::LayOutToServico(layout), versao, URL,
                                 Servico, SoapAction);
    // Formed after the lookup because the table may settle on another version than the one asked
    // for; two places are kept, so 4 becomes "4.00".
    VersaoServico = ortaga::Decimal<2>::fromDouble(versao).toString();
}

void TNFeWebService::DefinirURL() {
    VersaoServico.clear();
    URL.clear();
    Servico.clear();
    SoapAction.clear();
    double versao = 0;
    FPOrtaNFe.LerServicoDeParams(FPLayout, versao, URL, Servico, SoapAction);
    VersaoServico = ortaga::Decimal<2>::fromDouble(versao).toString();
}

QString TNFeWebService::GerarVersaoDadosSoap() {
    // Reached with an empty version when no endpoint lookup filled it; the value found is kept, so
    // later calls reuse it.
    if (VersaoServico.isEmpty())
        VersaoServico = FPOrtaNFe.LerVersaoDeParams(FPLayout);
    return QStringLiteral("<versaoDados>") + VersaoServico + QStringLiteral("</versaoDados>");
}

void TNFeWebService::DefinirDadosIntegrador() {
    TDFeWebService::DefinirDadosIntegrador();
    if (TOrtaIntegrador* i = FPOrtaNFe.Integrador)
        i->SetNomeComponente(
            dfeConversaoNFe::ModeloDFToPrefixo(FPConfiguracoesNFe.Geral().ModeloDF()).toUpper());
}

void TNFeWebService::EnviarDados() {
    // An NF-e (model 55) always goes over HTTPS with the certificate; only NFC-e calls go through the
    // MF-e Integrador. The link is put back also when sending fails.
    TOrtaIntegrador* integrador = FPOrtaNFe.Integrador;
    if (!integrador || FPConfiguracoesNFe.Geral().ModeloDF() != TpcnModeloDF::moNFe) {
        TDFeWebService::EnviarDados();
        return;
    }
    FPOrtaNFe.Integrador = nullptr;
    // The destructor runs on a normal return and while an exception unwinds, so the integrador is
    // relinked on both paths.
    struct Religar {
        TOrtaNFe& nfe;
        TOrtaIntegrador* integrador;
        ~Religar() { nfe.Integrador = integrador; }
    } religar{FPOrtaNFe, integrador};
    TDFeWebService::EnviarDados();
}

void TNFeWebService::FinalizarServico() {
    // Relies on InicializarServico having run in the same call: without it the saved type and
    // header are the initial or an earlier call's values.
    FPOrtaNFe.SSL().SSLType = FOldSSLType;
    HeaderElement = FOldHeaderElement;
    FPOrtaNFe.SetStatus(TStatusOrtaNFe::stIdle);
}

// ---- TWebServices

TWebServices::TWebServices(TOrtaNFe& AOwner)
    : OrtaNFe(AOwner), Enviar(std::make_unique<TNFeRecepcao>(AOwner, AOwner.NotasFiscais())),
      Retorno(std::make_unique<TNFeRetRecepcao>(AOwner, AOwner.NotasFiscais())),
      Consulta(std::make_unique<TNFeConsulta>(AOwner, AOwner.NotasFiscais())),
      Inutilizacao(std::make_unique<TNFeInutilizacao>(AOwner)),
      EnvEvento(std::make_unique<TNFeEnvEvento>(AOwner, AOwner.EventoNFe())),
      ConsultaCadastro(std::make_unique<TNFeConsultaCadastro>(AOwner)),
      DistribuicaoDFe(std::make_unique<TDistribuicaoDFe>(AOwner)) {}

TWebServices::~TWebServices() = default;

bool TWebServices::Envia(const QString& ALote, bool ASincrono, bool AZipado) {
    Enviar->Clear();
    Retorno->Clear();
    // Inputs are set after both Clear calls, so a reset there cannot wipe them.
    Enviar->Lote = ALote;
    Enviar->Sincrono = ASincrono;
    Enviar->Zipado = AZipado;
    if (!Enviar->Executar())
        OrtaNFe.GerarException(Enviar->Msg);
    // The mode the service really used decides: an NFC-e asked for asynchronously is sent synchronously
    // and its answer is final.
    const QString recibo = Enviar->Recibo.trimmed();
    // Synchronous with status 104 ends here, even with a receipt; synchronous with 103 and a
    // receipt goes on to poll, as does every asynchronous send.
    if (Enviar->Sincrono && (recibo.isEmpty() || Enviar->cStat != 103))
        return true;
    Retorno->Recibo = recibo;
    if (!Retorno->Executar())
        OrtaNFe.GerarException(Retorno->Msg);
    return true;
}

bool TWebServices::Envia(qint64 ALote, bool ASincrono, bool AZipado) {
    return Envia(QString::number(ALote), ASincrono, AZipado);
}

void TWebServices::Inutiliza(const QString& ACNPJ, const QString& AJustificativa, int Ano, int Modelo,
                             int Serie, int NumeroInicial, int NumeroFinal) {
    // Punctuation is dropped before the check, so a formatted and a plain number are treated alike
    // and the service gets digits only.
    const QString cnpj = OrtaUtil::OnlyNumber(ACNPJ);
    if (!OrtaDFeUtil::ValidarCNPJouCPF(cnpj))
        throw EOrtaNFeException(QStringLiteral("CNPJ: ") + cnpj + QStringLiteral(", inválido."));
    Inutilizacao->CNPJ = cnpj;
    Inutilizacao->Modelo = Modelo;
    Inutilizacao->Serie = Serie;
    Inutilizacao->Ano = Ano;
    Inutilizacao->NumeroInicial = NumeroInicial;
    Inutilizacao->NumeroFinal = NumeroFinal;
    // The text may be refused here, before Executar, in which case no request goes out.
    Inutilizacao->SetJustificativa(AJustificativa);
    if (!Inutilizacao->Executar())
        OrtaNFe.GerarException(Inutilizacao->Msg);
}

} // namespace ortaga::fiscal::nfe
