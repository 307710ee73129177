#pragma once

// Settings tree of a fiscal-document component: general, web services, certificate, files and folders,
// technical responsible. Setters of certificate, proxy, time-out, TLS and back ends keep the component's
// facade in step.

#include "DFeSSL.h"
#include "xml/OrtaDFeConversao.h"

#include <QStringList>
#include <functional>
#include <memory>

namespace ortaga::fiscal {

class TConfiguracoes;

// What the settings tree takes from the fiscal-document component that owns it (TOrtaDFe fills both when it
// is made): the facade it forwards values to and the model name of the document folders.
class TDonoConfiguracoes {
protected:
    ~TDonoConfiguracoes() = default;
    TDFeSSL* m_facadeDoDono = nullptr;
    std::function<QString()> m_modeloDoDono;
    friend class TConfiguracoes;
};

enum class TTimeZoneModoDeteccao : std::uint8_t { tzSistema, tzTabelaUF, tzManual };

struct TTimeZoneConf {
    TTimeZoneModoDeteccao ModoDeteccao = TTimeZoneModoDeteccao::tzSistema;
    QString TimeZoneStr; // "-03:00" in manual mode
};

enum class TTagOrdenacaoPath : std::uint8_t { opNenhum, opCNPJ, opModelo, opData, opLiteral, opIE };

class TGeralConf {
public:
    explicit TGeralConf(TConfiguracoes& owner) : m_owner(owner) {}
    virtual ~TGeralConf() = default;

    TSSLLib SSLLib() const { return m_sslLib; }
    void SetSSLLib(TSSLLib value);
    TSSLCryptLib SSLCryptLib() const { return m_cryptLib; }
    void SetSSLCryptLib(TSSLCryptLib value);
    TSSLHttpLib SSLHttpLib() const { return m_httpLib; }
    void SetSSLHttpLib(TSSLHttpLib value);
    TSSLXmlSignLib SSLXmlSignLib() const { return m_xmlSignLib; }
    void SetSSLXmlSignLib(TSSLXmlSignLib value);

    TOrtaTipoEmissao FormaEmissao = TOrtaTipoEmissao::teNormal;
    int FormaEmissaoCodigo() const { return int(FormaEmissao) + 1; }
    bool Salvar = true;
    bool ExibirErroSchema = true;
    // The stored pattern when it holds a placeholder, else the default one.
    QString FormatoAlerta() const;
    void SetFormatoAlerta(const QString& value) { m_formatoAlerta = value; }
    bool RetirarAcentos = true;
    bool RetirarEspacos = true;
    bool IdentarXML = false;
    bool ValidarDigest = true;

private:
    void recalcularSSLLib();
    TConfiguracoes& m_owner;
    TSSLLib m_sslLib = TSSLLib::libNone;
    TSSLCryptLib m_cryptLib = TSSLCryptLib::cryNone;
    TSSLHttpLib m_httpLib = TSSLHttpLib::httpNone;
    TSSLXmlSignLib m_xmlSignLib = TSSLXmlSignLib::xsNone;
    bool m_aplicandoPreset = false;
    QString m_formatoAlerta;
};

class TWebServicesConf {
public:
    explicit TWebServicesConf(TConfiguracoes& owner) : m_owner(owner) {}
    virtual ~TWebServicesConf() = default;

    const QString& UF() const { return m_uf; }
    // Accepted only for one of the 27 state abbreviations (upper case); anything else is ignored.
    void SetUF(const QString& value);
    int UFCodigo() const { return m_ufCodigo; }
    TOrtaTipoAmbiente Ambiente = TOrtaTipoAmbiente::taHomologacao;
    int AmbienteCodigo() const { return Ambiente == TOrtaTipoAmbiente::taProducao ? 1 : 2; }
    bool Visualizar = false;
    const QString& ProxyHost() const { return m_proxyHost; }
    const QString& ProxyPort() const { return m_proxyPort; }
    const QString& ProxyUser() const { return m_proxyUser; }
    QString ProxyPass() const { return QString::fromUtf8(m_proxyPass.get()); }
    void SetProxyHost(const QString& value);
    void SetProxyPort(const QString& value);
    void SetProxyUser(const QString& value);
    void SetProxyPass(const QString& value);
    unsigned AguardarConsultaRet = 0;
    int Tentativas() const { return m_tentativas; }
    void SetTentativas(int value) { m_tentativas = value <= 0 ? 5 : value; }
    unsigned IntervaloTentativas() const { return m_intervalo; }
    void SetIntervaloTentativas(unsigned value) { m_intervalo = value < 1000 ? 1000 : value; }
    bool AjustaAguardaConsultaRet = false;
    bool Salvar = false;
    QStringList Params;
    int TimeOut() const { return m_timeOut; }
    void SetTimeOut(int value);
    bool TimeOutPorThread() const { return m_timeOutPorThread; }
    void SetTimeOutPorThread(bool value);
    QString QuebradeLinha = QStringLiteral("|");
    TTimeZoneConf TimeZoneConf;
    TSSLType SSLType() const { return m_sslType; }
    void SetSSLType(TSSLType value);
    QString ResourceName = QStringLiteral("OrtaServicos");

    // Fills Params with the services table: the override file when present, else the embedded table.
    void LerParams();
    virtual QString LerParamsIniServicos();
    virtual QString LerParamsInterno();

private:
    TConfiguracoes& m_owner;
    QString m_uf = QStringLiteral("SP");
    int m_ufCodigo = 35;
    QString m_proxyHost, m_proxyPort, m_proxyUser;
    TSegredo m_proxyPass;
    int m_tentativas = 5;
    unsigned m_intervalo = 1000;
    int m_timeOut = 5000;
    bool m_timeOutPorThread = false;
    TSSLType m_sslType = TSSLType::LT_TLSv1_2;
};

class TCertificadosConf {
public:
    explicit TCertificadosConf(TConfiguracoes& owner) : m_owner(owner) {}
    virtual ~TCertificadosConf() = default;

    const QString& URLPFX() const { return m_urlPFX; }
    void SetURLPFX(const QString& value);
    const QString& ArquivoPFX() const { return m_arquivoPFX; }
    void SetArquivoPFX(const QString& value);
    const QByteArray& DadosPFX() const { return m_dadosPFX; }
    void SetDadosPFX(const QByteArray& value);
    const QString& NumeroSerie() const { return m_numeroSerie; }
    void SetNumeroSerie(const QString& value);
    // Kept scrambled; never logged.
    QByteArray Senha() const { return m_senha.get(); }
    void SetSenha(const QByteArray& value);
    bool VerificarValidade = true;
    // Trust store of the tax authorities' HTTPS servers: a CA file or a folder of them.
    QString ArquivoCA() const;
    void SetArquivoCA(const QString& value);

private:
    TConfiguracoes& m_owner;
    QString m_urlPFX, m_arquivoPFX, m_numeroSerie, m_arquivoCA;
    QByteArray m_dadosPFX;
    TSegredo m_senha;
};

struct TDownloadConf {
    QString PathDownload;
    bool SepararPorNome = false;
};

class TArquivosConf {
public:
    explicit TArquivosConf(TConfiguracoes& owner) : m_owner(owner) {}
    virtual ~TArquivosConf() = default;

    QString PathSalvar();
    void SetPathSalvar(const QString& value) { m_pathSalvar = value; }
    QString PathSchemas();
    void SetPathSchemas(const QString& value) { m_pathSchemas = value; }
    QString IniServicos();
    void SetIniServicos(const QString& value) { m_iniServicos = value; }
    bool Salvar = true;
    bool AdicionarLiteral = false;
    bool SepararPorCNPJ = false;
    bool SepararPorIE = false;
    bool SepararPorModelo = false;
    bool SepararPorAno = false;
    bool SepararPorMes() const { return m_porMes; }
    void SetSepararPorMes(bool value);
    bool SepararPorDia() const { return m_porDia; }
    void SetSepararPorDia(bool value);
    QList<TTagOrdenacaoPath> OrdenacaoPath;
    TDownloadConf DownloadDFe;

    // The document folder rule; creates the folder.
    virtual QString GetPath(const QString& aPath, const QString& aLiteral, const QString& cnpj = QString(),
                            const QString& ie = QString(), const QDateTime& data = QDateTime(),
                            const QString& modeloDescr = QString());
    QString GetPathDownload(const QString& xNome = QString(), const QString& cnpj = QString(),
                            const QString& ie = QString(), const QDateTime& data = QDateTime());
    QString GetPathDownloadEvento(TOrtaTipoEvento tipoEvento, const QString& xNome = QString(),
                                  const QString& cnpj = QString(), const QString& ie = QString(),
                                  const QDateTime& data = QDateTime());

private:
    QString startDownload(const QString& xNome);
    TConfiguracoes& m_owner;
    QString m_pathSalvar, m_pathSchemas, m_iniServicos;
    bool m_porMes = false;
    bool m_porDia = false;
};

class TRespTecConf {
public:
    virtual ~TRespTecConf() = default;
    int IdCSRT = 0;
    QString CSRT;
};

class TConfiguracoes {
public:
    // A tree with an owner forwards to the owner's facade and computes default folders; without, it does
    // neither.
    explicit TConfiguracoes(TDonoConfiguracoes* owner = nullptr);
    virtual ~TConfiguracoes();
    TConfiguracoes(const TConfiguracoes&) = delete;
    TConfiguracoes& operator=(const TConfiguracoes&) = delete;

    // Creates the sections through the factories below (called once by the owner, or by the constructor).
    void CriarSecoes();

    TGeralConf& Geral() { return *m_geral; }
    TWebServicesConf& WebServices() { return *m_webServices; }
    TCertificadosConf& Certificados() { return *m_certificados; }
    TArquivosConf& Arquivos() { return *m_arquivos; }
    TRespTecConf& RespTec() { return *m_respTec; }
    TDonoConfiguracoes* Owner() const { return m_owner; }
    // The owner's facade, or none for a stand-alone tree.
    TDFeSSL* SSL() const { return m_owner ? m_owner->m_facadeDoDono : nullptr; }
    // The owner's model name ("NFe", "NFCe", ...), empty for a stand-alone tree.
    QString NomeModeloDono() const;
    // Folder of the running program, with a trailing delimiter.
    static QString PathAplicacao();

protected:
    virtual std::unique_ptr<TGeralConf> CreateGeralConf() { return std::make_unique<TGeralConf>(*this); }
    virtual std::unique_ptr<TWebServicesConf> CreateWebServicesConf() {
        return std::make_unique<TWebServicesConf>(*this);
    }
    virtual std::unique_ptr<TCertificadosConf> CreateCertificadosConf() {
        return std::make_unique<TCertificadosConf>(*this);
    }
    virtual std::unique_ptr<TArquivosConf> CreateArquivosConf() {
        return std::make_unique<TArquivosConf>(*this);
    }
    virtual std::unique_ptr<TRespTecConf> CreateRespTecConf() { return std::make_unique<TRespTecConf>(); }

private:
    TDonoConfiguracoes* m_owner;
    std::unique_ptr<TGeralConf> m_geral;
    std::unique_ptr<TWebServicesConf> m_webServices;
    std::unique_ptr<TCertificadosConf> m_certificados;
    std::unique_ptr<TArquivosConf> m_arquivos;
    std::unique_ptr<TRespTecConf> m_respTec;
};

} // namespace ortaga::fiscal
