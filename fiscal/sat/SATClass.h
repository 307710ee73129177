#pragma once

// The layer between the SAT component and a maker's client library: the drivers that load the library by
// path and call its functions, the parsed device answer, the operational status and the component's error.

#include "Erro.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>

namespace ortaga::fiscal::sat {

class TOrtaSAT;

class EOrtaSATErro : public Erro {
public:
    using Erro::Erro;
};

// The parsed pipe-separated answer of the device.
class TOrtaSATResposta {
public:
    int numeroSessao = 0;
    int codigoDeRetorno = 0;
    int codigoDeErro = 0;
    QString mensagemRetorno;
    int codigoSEFAZ = 0;
    QString mensagemSEFAZ;
    QStringList RetornoLst;

    void Clear();
    const QString& RetornoStr() const { return m_retornoStr; }
    // Clears and parses a new answer.
    void SetRetornoStr(const QString& resposta);

private:
    QString m_retornoStr;
};

enum class TOrtaSATStatusLan { lanCONECTADO, lanNAO_CONECTADO };
enum class TOrtaSATNivelBateria { batALTO, batMEDIO, batBAIXO };
enum class TOrtaSATEstadoOperacao {
    opDESBLOQUEADO,
    opBLOQUEIO_SEFAZ,
    opBLOQUEIO_CONTRIBUINTE,
    opBLOQUEIO_AUTONOMO,
    opBLOQUEIO_DESATIVACAO
};

// The device's operational status, filled from a status answer (code 10000).
class TOrtaSATStatus {
public:
    QString NSERIE;
    QString LAN_MAC;
    TOrtaSATStatusLan STATUS_LAN = TOrtaSATStatusLan::lanCONECTADO;
    TOrtaSATNivelBateria NIVEL_BATERIA = TOrtaSATNivelBateria::batALTO;
    QString MT_TOTAL;
    QString MT_USADA;
    QDateTime DH_ATUAL;
    QString VER_SB;
    QString VER_LAYOUT;
    QString ULTIMO_CFe;
    QString LISTA_INICIAL;
    QString LISTA_FINAL;
    QDateTime DH_CFe;
    QDateTime DH_ULTIMA;
    QDateTime CERT_EMISSAO;
    QDateTime CERT_VENCIMENTO;
    TOrtaSATEstadoOperacao ESTADO_OPERACAO = TOrtaSATEstadoOperacao::opDESBLOQUEADO;

    void Clear();
    // Fills the fields from the answer's fields (the LAN fields 6, 7, 9-12 belong to the network settings).
    void Preencher(const QStringList& campos);

    static QString StatusLanToStr(TOrtaSATStatusLan v);
    static TOrtaSATStatusLan StrToStatusLan(const QString& s);
    static TOrtaSATNivelBateria StrToNivelBateria(const QString& s);
    static QString EstadoOperacaoToStr(TOrtaSATEstadoOperacao v);
    static TOrtaSATEstadoOperacao StrToEstadoOperacao(const QString& s);
};

// "YYYYMMDDhhnnss"; an invalid text gives a null date-time.
QDateTime dataHoraSat(const QString& texto);

// How a library path must look before it is loaded: native code from a path kept in the shared database
// runs only from an allowed folder that other users cannot write, optionally pinned by its SHA-256.
struct TPoliticaBibliotecaSAT {
    QStringList PastasPermitidas;
    QByteArray Sha256; // hex digest; empty = not pinned

    static TPoliticaBibliotecaSAT Padrao();
};

// Refuses a library path that breaks the policy, with a Portuguese message. A bare file name is refused:
// no library search path is consulted. Returns the file that was checked (links resolved): the one to load,
// so that a link changed after the check loads nothing else.
QString verificarBibliotecaSAT(const QString& caminho, const TPoliticaBibliotecaSAT& politica);

// The driver base: the driver of "no device". The library drivers derive from it.
class TOrtaSATClass {
public:
    // The owner must be a TOrtaSAT.
    explicit TOrtaSATClass(TOrtaSAT* owner);
    virtual ~TOrtaSATClass();
    TOrtaSATClass(const TOrtaSATClass&) = delete;
    TOrtaSATClass& operator=(const TOrtaSATClass&) = delete;

    virtual QString GetModeloStr() { return {}; }
    virtual void LoadDLLFunctions() {}
    virtual void UnLoadDLLFunctions();
    void Inicializar() { LoadDLLFunctions(); }
    void DesInicializar() { UnLoadDLLFunctions(); }

    virtual QByteArray AssociarAssinatura(const QByteArray&, const QByteArray&) { return {}; }
    virtual QByteArray AtivarSAT(int, const QByteArray&, int) { return {}; }
    virtual QByteArray AtualizarSoftwareSAT() { return {}; }
    virtual QByteArray BloquearSAT() { return {}; }
    virtual QByteArray CancelarUltimaVenda(const QByteArray&, const QByteArray&) { return {}; }
    virtual QByteArray ComunicarCertificadoICPBRASIL(const QByteArray&) { return {}; }
    virtual QByteArray ConfigurarInterfaceDeRede(const QByteArray&) { return {}; }
    virtual QByteArray ConsultarNumeroSessao(int) { return {}; }
    virtual QByteArray ConsultarSAT() { return {}; }
    virtual QByteArray ConsultarStatusOperacional() { return {}; }
    virtual QByteArray DesbloquearSAT() { return {}; }
    virtual QByteArray EnviarDadosVenda(const QByteArray&) { return {}; }
    virtual QByteArray ExtrairLogs() { return {}; }
    virtual QByteArray TesteFimAFim(const QByteArray&) { return {}; }
    virtual QByteArray TrocarCodigoDeAtivacao(const QByteArray&, int, const QByteArray&) { return {}; }
    virtual QByteArray ConsultarUltimaSessaoFiscal() { return {}; }

protected:
    // Binds one exported function; throws when the library or the name is missing.
    void FunctionDetectLibSAT(const char* nome, void** referencia);
    void liberarBiblioteca();

    TOrtaSAT* fpOwner;
    void* m_biblioteca = nullptr;
};

enum class TConvencaoChamada { Cdecl, Stdcall };

// A library driver: sixteen function references bound by exact name, called in the given convention.
template <TConvencaoChamada Conv> class TOrtaSATDinamico : public TOrtaSATClass {
public:
    explicit TOrtaSATDinamico(TOrtaSAT* owner) : TOrtaSATClass(owner) {}
    ~TOrtaSATDinamico() override;

    QString GetModeloStr() override;
    void LoadDLLFunctions() override;
    void UnLoadDLLFunctions() override;

    QByteArray AssociarAssinatura(const QByteArray& cnpj, const QByteArray& assinatura) override;
    QByteArray AtivarSAT(int subComando, const QByteArray& cnpj, int cUF) override;
    QByteArray AtualizarSoftwareSAT() override;
    QByteArray BloquearSAT() override;
    QByteArray CancelarUltimaVenda(const QByteArray& chave, const QByteArray& dados) override;
    QByteArray ComunicarCertificadoICPBRASIL(const QByteArray& certificado) override;
    QByteArray ConfigurarInterfaceDeRede(const QByteArray& dados) override;
    QByteArray ConsultarNumeroSessao(int cNumeroDeSessao) override;
    QByteArray ConsultarSAT() override;
    QByteArray ConsultarStatusOperacional() override;
    QByteArray DesbloquearSAT() override;
    QByteArray EnviarDadosVenda(const QByteArray& dados) override;
    QByteArray ExtrairLogs() override;
    QByteArray TesteFimAFim(const QByteArray& dados) override;
    QByteArray TrocarCodigoDeAtivacao(const QByteArray& codigo, int opcao, const QByteArray& novo) override;
    QByteArray ConsultarUltimaSessaoFiscal() override;

    // Whether a function is bound (tests and diagnostics).
    bool Vinculada(int indice) const { return m_fn[indice] != nullptr; }
    static constexpr int NumeroFuncoes = 16;

private:
    void* m_fn[NumeroFuncoes] = {};
    QByteArray codigo() const;
};

using TOrtaSATDinamico_cdecl = TOrtaSATDinamico<TConvencaoChamada::Cdecl>;
using TOrtaSATDinamico_stdcall = TOrtaSATDinamico<TConvencaoChamada::Stdcall>;

extern template class TOrtaSATDinamico<TConvencaoChamada::Cdecl>;
extern template class TOrtaSATDinamico<TConvencaoChamada::Stdcall>;

} // namespace ortaga::fiscal::sat
