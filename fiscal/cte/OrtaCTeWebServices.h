#pragma once

// The CT-e web services: TCTeWebService is what every CT-e service shares on top of the fiscal core's SOAP
// call (the component status during the call, the endpoint from the services table, the SOAP header that
// only layouts before 4.00 carry, the client certificate in the HTTPS exchange). TWebServices holds the
// services and runs the authorisation road: send, then poll the receipt of a batch.

#include "DFeMensagens.h"
#include "DFeWebService.h"
#include "OrtaCTe.h"

#include <functional>
#include <memory>

namespace ortaga::fiscal::cte {

class TConhecimentos;
class TRetConsSitCTe;

class TCTeWebService : public TDFeWebService {
public:
    explicit TCTeWebService(TOrtaCTe& owner);
    const char* ClassName() const override { return "TCTeWebService"; }
    void Clear() override;

protected:
    void InicializarServico() override;
    void DefinirURL() override;
    void FinalizarServico() override;
    QString GerarVersaoDadosSoap() override;
    // Layout 4.00 messages carry no SOAP header; the older ones carry "cteCabecMsg".
    void CabecalhoPorVersao();
    // The first of the elements found in the answer, through the XML parser: the text of an escaped
    // result, else the elements inside re-serialised. Empty for an answer that is not XML.
    QString SepararResposta(std::initializer_list<const char*> elementos) const;

    TOrtaCTe& FPOrtaCTe;
    TConfiguracoesCTe& FPConfiguracoesCTe;
    TStatusOrtaCTe FPStatus = TStatusOrtaCTe::stCTeIdle;
    TLayOutCTe FPLayout = TLayOutCTe::LayCTeStatusServico;
};

class TCTeStatusServico : public TCTeWebService {
public:
    explicit TCTeStatusServico(TOrtaCTe& owner);
    const char* ClassName() const override { return "TCTeStatusServico"; }
    void Clear() override;

    QString versao;
    TOrtaTipoAmbiente tpAmb{};
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    int cUF = 0;
    QDateTime dhRecbto;
    int TMed = 0;
    QDateTime dhRetorno;
    QString xObs;

protected:
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString GerarMsgLog() override;
    QString GerarMsgErro(const std::exception&) override;
};

// The update a protocol makes to the document it names (shared by the send and the receipt services).
struct TProtocoloCTe {
    QString chDFe, verAplic, nProt, digVal, xMotivo, XML;
    TOrtaTipoAmbiente tpAmb{};
    QDateTime dhRecbto;
    int cStat = 0;
};

class TCTeRecepcao : public TCTeWebService {
public:
    TCTeRecepcao(TOrtaCTe& owner, TConhecimentos& conhecimentos);
    ~TCTeRecepcao() override;
    const char* ClassName() const override { return "TCTeRecepcao"; }
    void Clear() override;

    QString Lote;
    QString Recibo;
    QString versao, verAplic, xMotivo;
    TOrtaTipoAmbiente TpAmb{};
    int cStat = 0;
    int cUF = 0;
    QDateTime dhRecbto;
    int TMed = 0;
    QString Protocolo;
    TVersaoCTe VersaoDF = TVersaoCTe::ve400;
    bool Sincrono = false;
    QString MsgUnZip;
    std::unique_ptr<TretEnvDFe> CTeRetorno;
    std::unique_ptr<TRetConsSitCTe> CTeRetornoSincrono;

protected:
    void InicializarServico() override;
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString GerarMsgLog() override;
    QString GerarMsgErro(const std::exception&) override;
    QString GerarPrefixoArquivo() override;

private:
    TConhecimentos& m_conhecimentos;
};

class TCTeRetRecepcao : public TCTeWebService {
public:
    TCTeRetRecepcao(TOrtaCTe& owner, TConhecimentos& conhecimentos);
    const char* ClassName() const override { return "TCTeRetRecepcao"; }
    void Clear() override;
    // Polls the receipt while the batch is in process; true when a document of the list is confirmed.
    bool Executar();

    QString Recibo, Protocolo, ChaveCTe;
    QString versao, verAplic, xMotivo, xMsg;
    TOrtaTipoAmbiente TpAmb{};
    int cStat = 0, cUF = 0, cMsg = 0;
    TVersaoCTe VersaoDF = TVersaoCTe::ve400;
    std::unique_ptr<TRetConsReciDFe> CTeRetorno;
    // Waits between polls (milliseconds); tests put a clock of their own here.
    std::function<void(unsigned)> Aguardar;

protected:
    void InicializarServico() override;
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    void FinalizarServico() override {}
    QString GerarMsgLog() override;
    QString GerarMsgErro(const std::exception&) override;
    QString GerarPrefixoArquivo() override;

private:
    bool TratarRespostaFinal();
    TConhecimentos& m_conhecimentos;
};

// A stand-alone receipt query: reads the answer, changes no document, polls nothing.
class TCTeRecibo : public TCTeWebService {
public:
    TCTeRecibo(TOrtaCTe& owner, TConhecimentos& conhecimentos);
    const char* ClassName() const override { return "TCTeRecibo"; }
    void Clear() override;

    QString Recibo;
    QString versao, verAplic, xMotivo, xMsg;
    TOrtaTipoAmbiente TpAmb{};
    int cStat = 0, cUF = 0, cMsg = 0;
    TVersaoCTe VersaoDF = TVersaoCTe::ve400;
    std::unique_ptr<TRetConsReciDFe> CTeRetorno;

protected:
    void InicializarServico() override;
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString GerarMsgLog() override;
    QString GerarMsgErro(const std::exception&) override;

private:
    TConhecimentos& m_conhecimentos;
};

class TWebServices {
public:
    explicit TWebServices(TOrtaCTe& AOwner);
    ~TWebServices();
    TWebServices(const TWebServices&) = delete;
    TWebServices& operator=(const TWebServices&) = delete;

    TOrtaCTe& OrtaCTe;
    std::unique_ptr<TCTeStatusServico> StatusServico;
    std::unique_ptr<TCTeRecepcao> Enviar;
    std::unique_ptr<TCTeRetRecepcao> Retorno;
    std::unique_ptr<TCTeRecibo> Recibo;

    // Sends and, for a batch, polls its receipt; true, or the refusing service's message raised.
    bool Envia(const QString& ALote, bool ASincrono = false);
    bool Envia(qint64 ALote, bool ASincrono = false);
    bool EnviaOS(const QString& ALote);
    bool EnviaOS(qint64 ALote);
};

namespace internal {
// gzip of the text's UTF-8 bytes, then Base64.
QString CompactarGZipBase64(const QString& texto);
} // namespace internal

} // namespace ortaga::fiscal::cte
