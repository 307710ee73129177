#pragma once

// The NF-e/NFC-e web services: TNFeWebService is what every NF-e service shares on top of the fiscal core's
// SOAP call (the component status during the call, the endpoint from the services table, the SOAP header
// that only layouts before 4.00 carry, the MF-e Integrador parameters, and NF-e of model 55 always over
// HTTPS). TWebServices is the component's holder of the services and runs the two multi-step sequences:
// send a batch and poll its receipt, and void a number range.

#include "DFeWebService.h"
#include "OrtaNFe.h"

#include <memory>

namespace ortaga::fiscal::nfe {

class TNFeEnvEvento;
class TNFeConsulta;
class TNFeConsultaCadastro;
class TDistribuicaoDFe;

class TNFeWebService : public TDFeWebService {
public:
    explicit TNFeWebService(TOrtaNFe& owner);
    const char* ClassName() const override { return "TNFeWebService"; }

    void Clear() override;
    // The model coded in the key (digits 21-22); the configured model for an empty key or another code.
    TpcnModeloDF ModeloDFe(const QString& Chave);

protected:
    void InicializarServico() override;
    void DefinirURL() override;
    void DefinirDadosIntegrador() override;
    void EnviarDados() override;
    void FinalizarServico() override;
    QString GerarVersaoDadosSoap() override;

    // The services table entry of `layout` for (model prefix, state part, environment), starting from
    // `versao` (the configured layout version when 0); fills URL, Servico, SoapAction and VersaoServico
    // ("4.00").
    void LerServico(TLayOut layout, const QString& modelo, const QString& uf, TOrtaTipoAmbiente ambiente,
                    double versao = 0);
    // "SVC-AN" or "SVC-RS" in those contingencies, else the state of `cUF`.
    QString SiglaUF(int cUF);

    TOrtaNFe& FPOrtaNFe;
    TConfiguracoesNFe& FPConfiguracoesNFe;
    TSSLType FOldSSLType = TSSLType::LT_TLSv1_2;
    QString FOldHeaderElement;
    TStatusOrtaNFe FPStatus = TStatusOrtaNFe::stIdle;
    TLayOut FPLayout = TLayOut::LayNfeStatusServico;
};

// What the holder drives of the authorisation pair and of the voiding service; the services derive from
// these and the component hands them to the holder.
class TNFeEnvioLote : public TNFeWebService {
public:
    using TNFeWebService::TNFeWebService;
    QString Lote;
    bool Sincrono = false; // after a run: the mode really used (an NFC-e always goes synchronously)
    bool Zipado = false;
    QString Recibo; // receipt number of an accepted batch
    int cStat = 0;
};

class TNFeRetornoLote : public TNFeWebService {
public:
    using TNFeWebService::TNFeWebService;
    QString Recibo;
    // A polling service makes several calls in one run.
    virtual bool Executar() { return TDFeWebService::Executar(); }
};

class TNFeInutilizacaoBase : public TNFeWebService {
public:
    using TNFeWebService::TNFeWebService;
    QString CNPJ;
    int Modelo = 55;
    int Serie = 0;
    int Ano = 0;
    int NumeroInicial = 0;
    int NumeroFinal = 0;
    // May refuse the text (too short or too long).
    virtual void SetJustificativa(const QString& valor) = 0;
};

class TWebServices {
public:
    explicit TWebServices(TOrtaNFe& AOwner);
    ~TWebServices();
    TWebServices(const TWebServices&) = delete;
    TWebServices& operator=(const TWebServices&) = delete;

    TOrtaNFe& OrtaNFe;
    std::unique_ptr<TNFeEnvioLote> Enviar;
    std::unique_ptr<TNFeRetornoLote> Retorno;
    std::unique_ptr<TNFeConsulta> Consulta;
    std::unique_ptr<TNFeInutilizacaoBase> Inutilizacao;
    std::unique_ptr<TNFeEnvEvento> EnvEvento;
    std::unique_ptr<TNFeConsultaCadastro> ConsultaCadastro;
    std::unique_ptr<TDistribuicaoDFe> DistribuicaoDFe;

    // Sends the batch and, when the answer was not final, polls its receipt. True when it returns; a
    // service that refuses raises its message.
    bool Envia(const QString& ALote, bool ASincrono, bool AZipado);
    bool Envia(qint64 ALote, bool ASincrono, bool AZipado);
    // Voids the number range; raises for an invalid CNPJ/CPF and for a refused request.
    void Inutiliza(const QString& ACNPJ, const QString& AJustificativa, int Ano, int Modelo, int Serie,
                   int NumeroInicial, int NumeroFinal);
};

} // namespace ortaga::fiscal::nfe
