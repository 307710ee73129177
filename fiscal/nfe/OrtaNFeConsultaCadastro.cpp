#include "OrtaNFeConsultaCadastro.h"

#include "OrtaNFeEnvEvento.h"
#include "OrtaNFeInterno.h"
#include "xml/dfeConversao.h"

namespace ortaga::fiscal::nfe {

namespace {}

TNFeConsultaCadastro::TNFeConsultaCadastro(TOrtaNFe& owner) : TNFeWebService(owner) {
    TNFeConsultaCadastro::Clear();
}

void TNFeConsultaCadastro::Clear() {
    TNFeWebService::Clear();
    FPStatus = TStatusOrtaNFe::stNFeCadastro;
    FPLayout = TLayOut::LayNfeCadastro;
    ArqEnv = QStringLiteral("ped-cad");
    ArqResp = QStringLiteral("cad");
    verAplic.clear();
    cStat = 0;
    xMotivo.clear();
    versao.clear();
    dhCons = QDateTime();
    cUF = FPConfiguracoesNFe.WebServices().UFCodigo();
    RetConsCad = TRetConsCad();
}

void TNFeConsultaCadastro::SetIE(const QString& valor) {
    if (!valor.isEmpty()) {
        m_cnpj.clear();
        m_cpf.clear();
    }
    m_ie = valor;
}

void TNFeConsultaCadastro::SetCNPJ(const QString& valor) {
    if (!valor.isEmpty()) {
        m_ie.clear();
        m_cpf.clear();
    }
    m_cnpj = valor;
}

void TNFeConsultaCadastro::SetCPF(const QString& valor) {
    if (!valor.isEmpty()) {
        m_ie.clear();
        m_cnpj.clear();
    }
    m_cpf = valor;
}

bool TNFeConsultaCadastro::mtComLayout4() const {
    return FPConfiguracoesNFe.Geral().VersaoDF() == TpcnVersaoDF::ve400 &&
           UF.toUpper() == QLatin1String("MT");
}

void TNFeConsultaCadastro::InicializarServico() {
    TNFeWebService::InicializarServico();
    m_oldBodyElement = BodyElement;
    // Mato Grosso's service names its body element differently.
    if (mtComLayout4())
        BodyElement = QStringLiteral("consultaCadastro");
}

void TNFeConsultaCadastro::FinalizarServico() {
    TNFeWebService::FinalizarServico();
    BodyElement = m_oldBodyElement;
}

void TNFeConsultaCadastro::DefinirURL() {
    if (UF.isEmpty())
        UF = FPConfiguracoesNFe.WebServices().UF();
    LerServico(FPLayout, FPOrtaNFe.GetNomeModeloDFe(), UF, FPConfiguracoesNFe.WebServices().Ambiente);
}

void TNFeConsultaCadastro::DefinirServicoEAction() {
    if (FPConfiguracoesNFe.Geral().VersaoDF() == TpcnVersaoDF::ve400) {
        if (Servico.isEmpty())
            Servico = GetUrlWsd() + QStringLiteral("CadConsultaCadastro4");
        if (SoapAction.isEmpty())
            SoapAction = Servico + QStringLiteral("/consultaCadastro");
        return;
    }
    Servico = GetUrlWsd() + QStringLiteral("CadConsultaCadastro2");
    SoapAction = Servico;
}

QString TNFeConsultaCadastro::GerarUFSoap() {
    return QStringLiteral("<cUF>") + QString::number(dfeConversao::UFtoCUF(UF)) + QStringLiteral("</cUF>");
}

void TNFeConsultaCadastro::DefinirDadosIntegrador() {
    TNFeWebService::DefinirDadosIntegrador();
    if (TOrtaIntegrador* integrador = FPOrtaNFe.Integrador) {
        integrador->SetParametro(QStringLiteral("versaoDados"),
                                 dfeConversaoNFe::VersaoDFToStr(FPConfiguracoesNFe.Geral().VersaoDF()));
        integrador->SetNomeMetodo(QStringLiteral("CadConsultaCadastro2Soap12"),
                                  FPConfiguracoesNFe.WebServices().Ambiente ==
                                      TOrtaTipoAmbiente::taHomologacao);
    }
}

void TNFeConsultaCadastro::DefinirDadosMsg() {
    TConsCad c;
    c.UF = UF;
    c.IE = m_ie;
    c.CNPJ = m_cnpj;
    c.CPF = m_cpf;
    c.Versao = VersaoServico;
    DadosMsg = c.GerarXML();
    if (mtComLayout4())
        DadosMsg = QStringLiteral("<nfeDadosMsg>") + DadosMsg + QStringLiteral("</nfeDadosMsg>");
}

bool TNFeConsultaCadastro::TratarResposta() {
    RetWS = SeparaDadosSoap(RetornoWS, {"consultaCadastroResult", "consultaCadastro2Result", "nfeResultMsg",
                                        "consultaCadastro4Result"});
    VerificarSemResposta();
    RetConsCad = TRetConsCad();
    RetConsCad.XmlRetorno = RetWS;
    RetConsCad.LerXML();
    versao = RetConsCad.versao;
    verAplic = RetConsCad.verAplic;
    cStat = RetConsCad.cStat;
    xMotivo = RetConsCad.xMotivo;
    dhCons = RetConsCad.dhCons;
    cUF = RetConsCad.cUF;
    Msg = xMotivo;
    return cStat == 111 || cStat == 112;
}

QString TNFeConsultaCadastro::GerarMsgLog() {
    return QStringLiteral("Versão Layout: ") + versao + kLinha + QStringLiteral("Versão Aplicativo: ") +
           verAplic + kLinha + QStringLiteral("Status Código: ") + QString::number(cStat) + kLinha +
           QStringLiteral("Status Descrição: ") + xMotivo + kLinha + QStringLiteral("UF: ") +
           dfeConversao::CUFtoUF(cUF) + kLinha + QStringLiteral("Consulta: ") +
           (dhCons.isValid() ? dhCons.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QString()) + kLinha;
}

} // namespace ortaga::fiscal::nfe
