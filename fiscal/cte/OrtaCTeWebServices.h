#pragma once

// The CT-e web services: TCTeWebService is what every CT-e service shares on top of the fiscal core's SOAP
// call (the component status during the call, the endpoint from the services table, the SOAP header that
// only layouts before 4.00 carry, the client certificate in the HTTPS exchange). TWebServices holds the
// services and runs the authorisation road: send, then poll the receipt of a batch.

#include "DFeMensagens.h"
#include "DFeWebService.h"
#include "DistDFeInt.h"
#include "OrtaCTe.h"
#include "OrtaCTeEventos.h"

#include <functional>
#include <memory>

namespace ortaga::fiscal::cte {

class TConhecimentos;
class Conhecimento;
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

class TCTeConsulta : public TCTeWebService {
public:
    TCTeConsulta(TOrtaCTe& owner, TConhecimentos& conhecimentos);
    ~TCTeConsulta() override;
    const char* ClassName() const override { return "TCTeConsulta"; }
    void Clear() override;

    const QString& CTeChave() const { return m_chave; }
    // Keeps the digits; a text that is no valid access key raises "Chave "..." inválida.".
    void SetCTeChave(const QString& valor);
    bool ExtrairEventos = false;

    QString Protocolo;
    QDateTime DhRecbto;
    QString XMotivo, versao, verAplic;
    TOrtaTipoAmbiente TpAmb{};
    int cStat = 0, cUF = 0;
    QString RetCTeDFe;
    std::unique_ptr<TProcCTe> protCTe;
    std::unique_ptr<TRetCancCTe> retCancCTe;
    std::unique_ptr<TRetEventoCTeCollection> procEventoCTe;

protected:
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString GerarUFSoap() override;
    QString GerarMsgLog() override;
    QString GerarMsgErro(const std::exception&) override;
    QString GerarPrefixoArquivo() override;

private:
    void AtualizarDocumento(Conhecimento& c, const TRetConsSitCTe& r);
    void SalvarEventos(const TRetConsSitCTe& r);
    TConhecimentos& m_conhecimentos;
    QString m_chave;
};

class TCTeInutilizacao : public TCTeWebService {
public:
    explicit TCTeInutilizacao(TOrtaCTe& owner);
    const char* ClassName() const override { return "TCTeInutilizacao"; }
    void Clear() override;

    QString ID, Protocolo, CNPJ;
    int Modelo = 57, Serie = 0, Ano = 0, NumeroInicial = 0, NumeroFinal = 0;
    const QString& Justificativa() const { return m_justificativa; }
    void SetJustificativa(const QString& valor);
    QString versao, verAplic, xMotivo;
    TOrtaTipoAmbiente TpAmb{};
    int cStat = 0, cUF = 0;
    QDateTime dhRecbto;
    QString NomeArquivo;
    QString XML_ProcInutCTe;

protected:
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString GerarMsgLog() override;
    QString GerarMsgErro(const std::exception&) override;
    QString GerarPrefixoArquivo() override;

private:
    QString m_justificativa;
};

class TCTeConsultaCadastro : public TCTeWebService {
public:
    explicit TCTeConsultaCadastro(TOrtaCTe& owner);
    const char* ClassName() const override { return "TCTeConsultaCadastro"; }
    void Clear() override;

    QString versao, verAplic, xMotivo, UF;
    int cStat = 0, cUF = 0;
    QDateTime dhCons;
    const QString& IE() const { return m_ie; }
    const QString& CNPJ() const { return m_cnpj; }
    const QString& CPF() const { return m_cpf; }
    // A non-empty value empties the other two.
    void SetIE(const QString& v);
    void SetCNPJ(const QString& v);
    void SetCPF(const QString& v);
    std::unique_ptr<TRetConsCad> RetConsCad;

protected:
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    void DefinirEnvelopeSoap() override;
    void DefinirDadosIntegrador() override;
    bool TratarResposta() override;
    QString GerarMsgLog() override;

private:
    QString m_ie, m_cnpj, m_cpf;
};

// Sends one event of the batch (Indice) per request: each request carries one signed event.
class TCTeEnvEvento : public TCTeWebService {
public:
    TCTeEnvEvento(TOrtaCTe& owner, TEventoCTe& evento);
    const char* ClassName() const override { return "TCTeEnvEvento"; }
    void Clear() override;

    qint64 idLote = 0;
    int Indice = 0;
    int cStat = 0;
    QString xMotivo;
    TOrtaTipoAmbiente TpAmb{};
    QString CNPJ, IE;
    std::unique_ptr<TRetEventoCTe> EventoRetorno;
    // The event folder of the first event's type for that author.
    QString GerarPathEvento(const QString& cnpj = QString(), const QString& ie = QString());

protected:
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    void DefinirEnvelopeSoap() override;
    bool TratarResposta() override;
    QString GerarMsgLog() override;
    QString GerarMsgErro(const std::exception&) override;
    QString GerarPrefixoArquivo() override;

private:
    TInfEventoCollectionItem& evento();
    TEventoCTe& m_evento;
};

class TDistribuicaoDFe : public TCTeWebService {
public:
    explicit TDistribuicaoDFe(TOrtaCTe& owner);
    ~TDistribuicaoDFe() override;
    const char* ClassName() const override { return "TDistribuicaoDFe"; }
    void Clear() override;

    int cUFAutor = 0;
    QString CNPJCPF, ultNSU, NSU, chCTe, NomeArq;
    QStringList listaArqs;
    std::unique_ptr<dfe::TRetDistDFeInt> retDistDFeInt;

protected:
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString GerarMsgLog() override;
    QString GerarMsgErro(const std::exception&) override;

private:
    QString GerarPathDistribuicao(const dfe::TdocZipCollectionItem& item);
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
    std::unique_ptr<TCTeConsulta> Consulta;
    std::unique_ptr<TCTeInutilizacao> Inutilizacao;
    std::unique_ptr<TCTeConsultaCadastro> ConsultaCadastro;
    std::unique_ptr<TCTeEnvEvento> EnvEvento;
    std::unique_ptr<TDistribuicaoDFe> DistribuicaoDFe;

    // Sends and, for a batch, polls its receipt; true, or the refusing service's message raised.
    bool Envia(const QString& ALote, bool ASincrono = false);
    bool Envia(qint64 ALote, bool ASincrono = false);
    bool EnviaOS(const QString& ALote);
    bool EnviaOS(qint64 ALote);
    // Voids a number range; raises for an invalid CNPJ and for a refused request.
    void Inutiliza(const QString& ACNPJ, const QString& AJustificativa, int Ano, int Modelo, int Serie,
                   int NumeroInicial, int NumeroFinal);
};

namespace internal {
// gzip of the text's UTF-8 bytes, then Base64.
QString CompactarGZipBase64(const QString& texto);
// A file name taken from an answer, only when it is a plain name (letters, digits, "-", "_", "."; no "..").
bool NomeArquivoSeguro(const QString& nome);
// Only letters and digits of a text that names a folder level (CNPJ, CPF, IE).
QString SoAlfanumericos(const QString& texto);
// A name that becomes a folder level: separators, ".." and control characters taken out.
QString NomePastaSeguro(const QString& texto);
} // namespace internal

} // namespace ortaga::fiscal::cte
