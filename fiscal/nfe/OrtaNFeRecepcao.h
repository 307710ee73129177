#pragma once

// Authorisation of NF-e/NFC-e batches (enviNFe) and the polling of a batch receipt (consReciNFe). A
// synchronous answer carries the protocol of the single document; an asynchronous one a receipt number,
// polled until the batch is processed. Each protocol goes to the loaded document with its key, which then
// becomes its `nfeProc` and is saved.

#include "DFeMensagens.h"
#include "OrtaNFeConsulta.h"
#include "OrtaNFeWebServices.h"

#include <functional>
#include <memory>

namespace ortaga::fiscal::nfe {

class TNotasFiscais;

class TNFeRecepcao : public TNFeEnvioLote {
public:
    TNFeRecepcao(TOrtaNFe& owner, TNotasFiscais& notas);
    ~TNFeRecepcao() override;
    const char* ClassName() const override { return "TNFeRecepcao"; }

    QString versao;
    TOrtaTipoAmbiente TpAmb{};
    QString verAplic;
    int cUF = 0;
    QString xMotivo;
    QDateTime dhRecbto;
    int TMed = 0;
    QString Protocolo;
    TpcnVersaoDF VersaoDF = TpcnVersaoDF::ve400;
    std::unique_ptr<TRetConsSitNFe> NFeRetornoSincrono;
    std::unique_ptr<TretEnvDFe> NFeRetorno;

    void Clear() override;

protected:
    void InicializarServico() override;
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    void DefinirDadosIntegrador() override;
    bool TratarResposta() override;
    QString GerarMsgLog() override;
    QString GerarPrefixoArquivo() override;

private:
    bool lerSincrono();
    TNotasFiscais& m_notas;
    TLayOut m_layout = TLayOut::LayNfeRecepcao;
    bool m_respostaSincrona = false;
};

class TNFeRetRecepcao : public TNFeRetornoLote {
public:
    TNFeRetRecepcao(TOrtaNFe& owner, TNotasFiscais& notas);
    ~TNFeRetRecepcao() override;
    const char* ClassName() const override { return "TNFeRetRecepcao"; }

    QString Protocolo;
    QString ChaveNFe;
    QString versao;
    TOrtaTipoAmbiente TpAmb{};
    QString verAplic;
    int cStat = 0;
    int cUF = 0;
    QString xMotivo;
    int cMsg = 0;
    QString xMsg;
    TpcnVersaoDF VersaoDF = TpcnVersaoDF::ve400;
    std::unique_ptr<TRetConsReciDFe> NFeRetorno;

    // The wait between polls; sleeps by default, tests count the calls instead.
    std::function<void(unsigned milissegundos)> Aguardar;

    void Clear() override;
    // Polls until the batch is processed or the attempts run out. True only when every document of the
    // batch came back authorised.
    bool Executar() override;

protected:
    void InicializarServico() override;
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    void DefinirDadosIntegrador() override;
    bool TratarResposta() override;
    void FinalizarServico() override;
    QString GerarMsgLog() override;
    QString GerarPrefixoArquivo() override;
    bool TratarRespostaFinal();

private:
    TNotasFiscais& m_notas;
    TLayOut m_layout = TLayOut::LayNfeRetRecepcao;
};

namespace internal {
// gzip of the UTF-8 text, then Base64: the body of a zipped batch.
QString CompactarGZipBase64(const QString& texto);
} // namespace internal

} // namespace ortaga::fiscal::nfe
