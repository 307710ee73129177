#pragma once

// Base of every fiscal-document component: owns the settings tree and the certificate/signing/HTTPS facade,
// looks services up in its services table, finds schema files, saves XML files and is the one point through
// which the fiscal layer logs and raises its errors.

#include "Configuracoes.h"
#include "DFeSSL.h"

#include <QMap>
#include <functional>
#include <memory>

namespace ortaga::fiscal {

// Link to an e-mail component (the mail transport lives outside the fiscal core).
class TOrtaMail {
public:
    virtual ~TOrtaMail() = default;
    virtual void Clear() = 0;
    virtual void AddAddress(const QString& email) = 0;
    virtual void AddCC(const QString& email) = 0;
    virtual void AddBCC(const QString& email) = 0;
    virtual void AddReplyTo(const QString& email) = 0;
    virtual void SetSubject(const QString& subject) = 0;
    virtual void SetBody(const QString& html, const QString& altText) = 0;
    virtual void ClearAttachments() = 0;
    virtual void AddAttachment(const QByteArray& data, const QString& name) = 0;
    virtual void AddAttachmentFile(const QString& path) = 0;
    virtual void Send() = 0;
};

// Link to the MF-e Integrador: what the web-service call uses of it.
class TOrtaIntegrador {
public:
    virtual ~TOrtaIntegrador() = default;
    virtual void LimparRequisicao() = 0;
    virtual void SetParametro(const QString& nome, const QString& valor) = 0;
    virtual QString Enviar(int numeroSessao) = 0;
    virtual int GerarNumeroSessao() = 0;
    // Which component ("NFE", "NFCE", ...) and which method the next request calls; the method gets the
    // homologation prefix when asked.
    virtual void SetNomeComponente(const QString& nome) = 0;
    virtual void SetNomeMetodo(const QString& nome, bool homologacao) = 0;
};

// Sections, keys and values of an INI text; names compared without regard to letter case.
class TOrtaIniMem {
public:
    void Carregar(const QStringList& linhas);
    bool SectionExists(const QString& section) const;
    QString ReadString(const QString& section, const QString& key, const QString& def = QString()) const;
    QStringList Keys(const QString& section) const;

private:
    struct Secao {
        QString nome;
        QList<QPair<QString, QString>> valores;
    };
    const Secao* find(const QString& section) const;
    QList<Secao> m_secoes;
};

class TOrtaDFe : public TDonoConfiguracoes {
public:
    TOrtaDFe();
    virtual ~TOrtaDFe();
    TOrtaDFe(const TOrtaDFe&) = delete;
    TOrtaDFe& operator=(const TOrtaDFe&) = delete;

    TConfiguracoes& Configuracoes();
    TDFeSSL& SSL() { return *m_ssl; }
    TDFeSSL* SSLPtr() { return m_ssl.get(); }

    TOrtaMail* MAIL = nullptr;
    TOrtaIntegrador* Integrador = nullptr;
    std::function<void()> OnStatusChange;
    std::function<void(const QString& linha, bool& tratado)> OnGerarLog;
    std::function<void(const QString& dados, const QString& url, const QString& soapAction,
                       const QString& mimeType, QString& resposta, int& httpResultCode,
                       int& internalErrorCode)>
        OnTransmit;
    std::function<void(int httpError, int internalError, const QString& url, const QString& dadosEnviados,
                       const QString& soapAction, bool& retentar, bool& tratado)>
        OnTransmitError;
    std::function<void(const QByteArray& xml, int httpResultCode)> OnTransmitted;

    virtual void LerParamsIni(bool apenasSeNaoLido = true);
    virtual QString NomeServicoToNomeSchema(const QString& nomeServico) const;
    virtual QString ExtrairVersaoNomeArquivoSchema(const QString& arqSchema) const;
    virtual QString VersaoSchemaDoubleToString(double versao) const;
    virtual double VersaoSchemaStringToDouble(const QString& versao) const;
    virtual void AchaArquivoSchema(const QString& nomeSchema, double& versao, QString& arqSchema);
    virtual QString GetNomeModeloDFe() const { return QString(); }
    virtual QString GetNameSpaceURI() const { return QString(); }
    virtual void EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList& sMensagem,
                             const QStringList& sCC = {}, const QStringList& anexos = {},
                             const QByteArray& streamNFe = {}, const QString& nomeArq = QString(),
                             const QStringList& sReplyTo = {}, const QStringList& sBCC = {});
    virtual double LerVersaoDeParams(const QString& modeloDFe, const QString& uf, TOrtaTipoAmbiente ambiente,
                                     const QString& nomeServico, double versaoBase);
    virtual QString LerURLDeParams(const QString& modeloDFe, const QString& uf, TOrtaTipoAmbiente ambiente,
                                   const QString& nomeServico, double versaoBase);

    // Service lookup in the services table, following "Usar" redirections.
    void LerServicoDeParams(const QString& modeloDFe, const QString& uf, TOrtaTipoAmbiente ambiente,
                            const QString& nomeServico, double& versao, QString& url, QString& servico,
                            QString& soapAction);
    void LerServicoDeParams(const QString& modeloDFe, const QString& uf, TOrtaTipoAmbiente ambiente,
                            const QString& nomeServico, double& versao, QString& url);
    QString LerServicoChaveDeParams(const QString& nomeSessao, const QString& nomeServico, double& versao);

    // Saves XML text (UTF-8, with declaration); false when a failure was handled by the log hook.
    bool Gravar(const QString& nomeArquivo, const QString& conteudoXML, const QString& aPath = QString(),
                bool conteudoEhUTF8 = true);
    void FazerLog(const QString& msg, bool& tratado);
    // Logs "ERRO: " + message and raises EOrtaDFeException unless the log hook handled it.
    void GerarException(const QString& msg, const std::exception* e = nullptr);

protected:
    virtual std::unique_ptr<TConfiguracoes> CreateConfiguracoes();

private:
    void configurar();
    std::unique_ptr<TDFeSSL> m_ssl;
    std::unique_ptr<TConfiguracoes> m_configuracoes;
    QStringList m_schemas;
    QString m_pastaSchemas;
    TOrtaIniMem m_servicos;
    bool m_servicosLidos = false;
    QString m_separadorVersao = QStringLiteral("_v");
};

// Current date and time in the time zone the component's web-service settings name.
QDateTime DataHoraTimeZoneModoDeteccao(TOrtaDFe& componente);

} // namespace ortaga::fiscal
