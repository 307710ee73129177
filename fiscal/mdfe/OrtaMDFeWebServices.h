#pragma once

// The MDF-e web services on the fiscal core's SOAP call: the shared frame (status, endpoint and version
// from the services table, the SOAP header), the synchronous reception of one signed MDF-e, the situation
// query, the event sending and the query of MDF-e not yet closed, with their request and answer messages.
// On authorisation the protocol is attached to the manifest, the processed document (`mdfeProc`) rebuilt
// and saved. Answers are read with the XML parser, which refuses a document type declaration.

#include "DFeMensagens.h"
#include "DFeWebService.h"
#include "OrtaMDFe.h"

namespace ortaga::fiscal::mdfe {

// The content of the first element of that name (letter case ignored, any namespace prefix), with its
// tags when asked; empty when absent.
QString ExtrairElementoMDFe(const QString& texto, const QString& nome, bool comTags = false);

class TMDFeWebService : public TDFeWebService {
public:
    explicit TMDFeWebService(TOrtaMDFe& owner);
    const char* ClassName() const override { return "TMDFeWebService"; }
    void Clear() override;

    TStatusOrtaMDFe Status = TStatusOrtaMDFe::stMDFeIdle;
    TLayOutMDFe Layout = TLayOutMDFe::LayMDFeStatusServico;

protected:
    void InicializarServico() override;
    void DefinirURL() override;
    void FinalizarServico() override;
    QString GerarVersaoDadosSoap() override;
    // Endpoint and version of `Layout` for the state, environment and layout version given.
    void lerServico(const QString& uf, TOrtaTipoAmbiente ambiente, TVersaoMDFe versao);
    // "http://www.portalfiscal.inf.br/mdfe/wsdl/" + element, and the action with "/" + operation.
    void definirServico(const char* elemento, const char* operacao);
    // The answer text handed to a reader: escaped XML inside the result element is unescaped.
    static QString textoResposta(const QString& conteudo);

    TOrtaMDFe& FPOrtaMDFe;
    TConfiguracoesMDFe& ConfiguracoesMDFe;
};

class TConsSitMDFe {
public:
    TOrtaTipoAmbiente tpAmb = TOrtaTipoAmbiente::taHomologacao;
    QString chMDFe;
    QString Versao;
    QString GerarXML() const;
};

class TRetEventoMDFeCollectionItem {
public:
    TRetEventoMDFe RetEventoMDFe;
};
class TRetEventoMDFeCollection : public TOrtaObjectList<TRetEventoMDFeCollectionItem> {};

class TRetConsSitMDFe {
public:
    explicit TRetConsSitMDFe(const QString& versao = QStringLiteral("3.00"));
    QString versao;
    TOrtaTipoAmbiente tpAmb = TOrtaTipoAmbiente::taHomologacao;
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    int cUF = 0;
    QString chMDFe;
    TProcDFe protMDFe;
    QString XMLprotMDFe;
    TProcInfraSA procInfraSA;
    TRetEventoMDFeCollection procEventoMDFe;
    QString XmlRetorno;
    // False for an empty text, no root or a failure (a status that is not a number included).
    bool LerXml();
};

class TMDFeRecepcao : public TMDFeWebService {
public:
    TMDFeRecepcao(TOrtaMDFe& owner, TManifestos& manifestos);
    const char* ClassName() const override { return "TMDFeRecepcao"; }
    void Clear() override;

    QString Lote;
    QString Recibo;
    bool Sincrono = true;
    TVersaoMDFe VersaoDF = TVersaoMDFe::ve300;
    QString MsgUnZip;
    QString versao;
    TOrtaTipoAmbiente TpAmb = TOrtaTipoAmbiente::taHomologacao;
    QString verAplic;
    int cStat = 0;
    int cUF = 0;
    QString xMotivo;
    QDateTime dhRecbto;
    QString Protocolo;
    std::unique_ptr<TRetConsSitMDFe> MDFeRetornoSincrono;

protected:
    void InicializarServico() override;
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString GerarMsgLog() override;
    QString GerarPrefixoArquivo() override;

private:
    TManifestos& m_manifestos;
};

class TMDFeRetRecepcao : public TMDFeWebService {
public:
    explicit TMDFeRetRecepcao(TOrtaMDFe& owner) : TMDFeWebService(owner) { TMDFeRetRecepcao::Clear(); }
    const char* ClassName() const override { return "TMDFeRetRecepcao"; }
    void Clear() override;
    TOrtaTipoAmbiente TpAmb = TOrtaTipoAmbiente::taHomologacao;
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    int cUF = 0;
    QString Recibo;
    QString Protocolo;
};

class TMDFeConsulta : public TMDFeWebService {
public:
    TMDFeConsulta(TOrtaMDFe& owner, TManifestos& manifestos);
    const char* ClassName() const override { return "TMDFeConsulta"; }
    void Clear() override;

    const QString& MDFeChave() const { return m_chave; }
    // Keeps the digits; raises "Chave "<valor>" inválida." for a key that does not check out.
    void SetMDFeChave(const QString& valor);
    bool ExtrairEventos = false;

    QString Protocolo;
    QDateTime DhRecbto;
    QString XMotivo;
    QString versao;
    TOrtaTipoAmbiente TpAmb = TOrtaTipoAmbiente::taHomologacao;
    QString verAplic;
    int cStat = 0;
    int cUF = 0;
    QString RetMDFeDFe;
    std::unique_ptr<TProcDFe> protMDFe;
    TRetEventoMDFeCollection procEventoMDFe;
    TProcInfraSA procInfraSA;

protected:
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString GerarMsgLog() override;
    QString GerarUFSoap() override;
    QString GerarPrefixoArquivo() override;

private:
    TManifestos& m_manifestos;
    QString m_chave;
};

class TMDFeEnvEvento : public TMDFeWebService {
public:
    TMDFeEnvEvento(TOrtaMDFe& owner, TEventoMDFe& evento);
    const char* ClassName() const override { return "TMDFeEnvEvento"; }
    void Clear() override;

    qint64 idLote = 0;
    int cStat = 0;
    QString xMotivo;
    TOrtaTipoAmbiente TpAmb = TOrtaTipoAmbiente::taHomologacao;
    QString CNPJ;
    std::unique_ptr<TRetEventoMDFe> EventoRetorno;

protected:
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString GerarMsgLog() override;
    QString GerarPrefixoArquivo() override;

private:
    TEventoMDFe& m_evento;
};

class TConsMDFeNaoEnc {
public:
    TOrtaTipoAmbiente tpAmb = TOrtaTipoAmbiente::taHomologacao;
    QString CNPJCPF;
    QString Versao;
    QString GerarXML() const;
};

class TRetInfMDFeCollectionItem {
public:
    QString chMDFe;
    QString nProt;
};
class TRetInfMDFeCollection : public TOrtaObjectList<TRetInfMDFeCollectionItem> {};

class TRetConsMDFeNaoEnc {
public:
    QString versao;
    TOrtaTipoAmbiente tpAmb = TOrtaTipoAmbiente::taHomologacao;
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    int cUF = 0;
    TRetInfMDFeCollection InfMDFe;
    QString XmlRetorno;
    bool LerXml();
};

class TMDFeConsultaMDFeNaoEnc : public TMDFeWebService {
public:
    explicit TMDFeConsultaMDFeNaoEnc(TOrtaMDFe& owner);
    const char* ClassName() const override { return "TMDFeConsultaMDFeNaoEnc"; }
    void Clear() override;

    QString CNPJCPF;
    QString versao;
    TOrtaTipoAmbiente tpAmb = TOrtaTipoAmbiente::taHomologacao;
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    int cUF = 0;
    TRetInfMDFeCollection InfMDFe;
    std::unique_ptr<TRetConsMDFeNaoEnc> RetConsMDFeNaoEnc;

protected:
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString GerarMsgLog() override;
    QString GerarMsgErro(const std::exception& e) override;
};

class TWebServices {
public:
    explicit TWebServices(TOrtaMDFe& owner);
    ~TWebServices();
    TWebServices(const TWebServices&) = delete;
    TWebServices& operator=(const TWebServices&) = delete;

    TOrtaMDFe& OrtaMDFe;
    std::unique_ptr<TMDFeRecepcao> Enviar;
    std::unique_ptr<TMDFeRetRecepcao> Retorno;
    std::unique_ptr<TMDFeConsulta> Consulta;
    std::unique_ptr<TMDFeEnvEvento> EnvEvento;
    std::unique_ptr<TMDFeConsultaMDFeNaoEnc> ConsMDFeNaoEnc;

    // Sends the one manifest of the list; a refusal raises its reason after Retorno took the outcome.
    bool Envia(const QString& ALote, bool ASincrono);
    // The MDF-e of the issuer not yet closed; raises the authority's reason unless 111 or 112.
    bool ConsultaMDFeNaoEnc(const QString& cnpjcpf);
};

} // namespace ortaga::fiscal::mdfe
