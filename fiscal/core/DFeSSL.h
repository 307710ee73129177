#pragma once

// The one object through which the fiscal core uses the taxpayer's certificate: loading it, digests and RSA
// signatures, XML signing and schema validation, and HTTPS sends with the certificate as client certificate.
// The work is done by three exchangeable back ends chosen by setting.

#include "DFeSSLTypes.h"
#include "OrtaException.h"

#include <QByteArray>
#include <QDateTime>
#include <QIODevice>
#include <QList>
#include <QMutex>
#include <QStringList>
#include <functional>
#include <memory>

struct evp_pkey_st; // OpenSSL's EVP_PKEY

namespace ortaga::fiscal {

class TDFeSSL;
class TOrtaXmlDocument;
class TOrtaXmlNode;

} // namespace ortaga::fiscal

namespace ortaga::http {
class ClienteHttp;
}

namespace ortaga::fiscal {

// A secret kept scrambled in memory with a key made at the time of each assignment.
class TSegredo {
public:
    // Answers false when the value equals the one held (nothing changes then).
    bool set(const QByteArray& clear);
    QByteArray get() const;
    bool isEmpty() const { return m_data.isEmpty(); }

private:
    static QByteArray stream(const QByteArray& key, qsizetype size);
    QByteArray m_data;
    QByteArray m_key;
};

class TDadosCertificado {
public:
    QString NumeroSerie;
    QString RazaoSocial;
    QString CNPJ;
    QString Certificadora;
    QDateTime DataVenc;
    TSSLTipoCertificado Tipo = TSSLTipoCertificado::tpcDesconhecido;
    QString DER64base;

    const QString& SubjectName() const { return m_subject; }
    const QString& IssuerName() const { return m_issuer; }
    // Also sets RazaoSocial and CNPJ (holder name and tax number as Brazilian certificates carry them).
    void SetSubjectName(const QString& value);
    // Also sets Certificadora.
    void SetIssuerName(const QString& value);
    void Clear() { *this = TDadosCertificado(); }
    bool IsEmpty() const { return m_subject.isEmpty() && NumeroSerie.isEmpty(); }

private:
    QString m_subject;
    QString m_issuer;
};

using TListaCertificados = QList<TDadosCertificado>;

// Cryptography back end. The base fails every certificate and digest operation.
class TDFeSSLCryptClass {
public:
    explicit TDFeSSLCryptClass(TDFeSSL& ssl) : FpDFeSSL(ssl) {}
    virtual ~TDFeSSLCryptClass() = default;
    virtual const char* ClassName() const { return "TDFeSSLCryptClass"; }

    virtual QByteArray GetCertPFXData();
    virtual void CarregarCertificadoDeArquivoPFX();
    virtual void CarregarCertificadoDeURLPFX();
    virtual void CarregarCertificadoDeDadosPFX();
    virtual void CarregarCertificadoDeNumeroSerie();
    virtual void LerInfoCertificadoCarregado() {}
    virtual void Clear();
    virtual QString Versao() const { return QString(); }
    // Raw digest of the data, or its RSA signature with the private key when `assina`.
    virtual QByteArray CalcHash(const QByteArray& data, TSSLDgst digest, bool assina);
    virtual bool ValidarHash(const QByteArray& data, TSSLDgst digest, const QByteArray& hash, bool assinado);
    virtual void DescarregarCertificado();
    virtual QString SelecionarCertificado();
    virtual void LerCertificadosStore();
    virtual bool CarregarCertificadoPublico(const QString& dadosX509Base64);
    // Private key and certificate in PEM, for the HTTPS back end (empty in the base).
    virtual QByteArray ChavePrivadaPEM() const { return QByteArray(); }
    virtual QByteArray CertificadoPEM() const { return QByteArray(); }
    // The loaded certificate's key when it stays on a token (A3), for the HTTPS back end; the pointer keeps
    // the token's session open while it lives. Null for other keys and in the base.
    virtual std::shared_ptr<evp_pkey_st> ChaveToken() const { return nullptr; }

    TDadosCertificado DadosCertificado;
    TListaCertificados ListaCertificados;
    bool CertificadoLido = false;

protected:
    [[noreturn]] void naoSuportado(const char* operacao) const;
    TDFeSSL& FpDFeSSL;
    QByteArray m_pfxBaixado; // PKCS#12 bytes of the address source (download or its local copy)
};

// XML signing and schema validation back end. The base fails.
class TDFeSSLXmlSignClass {
public:
    explicit TDFeSSLXmlSignClass(TDFeSSL& ssl) : FpDFeSSL(ssl) {}
    virtual ~TDFeSSLXmlSignClass() = default;
    virtual const char* ClassName() const { return "TDFeSSLXmlSignClass"; }

    virtual QString Assinar(const QString& conteudoXML, const QString& docElement, const QString& infElement,
                            const QString& signatureNode, const QString& selectionNamespaces,
                            const QString& idSignature, const QString& idAttr,
                            const QString& idSignatureValue);
    virtual bool Validar(const QString& conteudoXML, const QString& arqSchema, QString& msgErro);
    // The same over a document built in memory whose text is `conteudoXML`: the tree is signed in place (the
    // base signs the text and reads the tree again from it) and the signed text comes back as Assinar gives
    // it.
    virtual QString AssinarDocumento(TOrtaXmlDocument& documento, const QString& conteudoXML,
                                     const QString& docElement, const QString& infElement,
                                     const QString& signatureNode, const QString& selectionNamespaces,
                                     const QString& idSignature, const QString& idAttr,
                                     const QString& idSignatureValue);
    // Validar over a document built in memory (the base validates its text).
    virtual bool ValidarDocumento(TOrtaXmlDocument& documento, const QString& arqSchema, QString& msgErro);
    virtual bool VerificarAssinatura(const QString& conteudoXML, QString& msgErro, const QString& infElement,
                                     const QString& signatureNode, const QString& selectionNamespaces,
                                     const QString& idSignature, const QString& idAttr);
    // The signature of the element `assinado` where it lies in its document (the namespaces in scope there
    // are part of what was signed); `certificado` receives the DER of the certificate that signed it.
    virtual bool VerificarAssinaturaElemento(const TOrtaXmlNode& assinado, QString& msgErro,
                                             const QString& idAttr, QByteArray* certificado);

    // Inserts the signature template before the end tag of docElement (text form).
    QString AdicionarSignatureElement(const QString& conteudoXML, bool addX509Data, const QString& docElement,
                                      const QString& idSignature, const QString& idAttr,
                                      const QString& idSignatureValue);
    QString AjustarXMLAssinado(const QString& conteudoXML, const QString& x509DER = QString());
    TSSLDgst GetSignDigestAlgorithm(const QString& xmlAssinado);
    // The same rule over the Algorithm of one SignatureMethod element.
    static TSSLDgst DigestDeSignatureMethod(const QString& algoritmo);

protected:
    TDFeSSL& FpDFeSSL;
};

// HTTPS back end. The base sends nothing.
class TDFeSSLHttpClass {
public:
    explicit TDFeSSLHttpClass(TDFeSSL& ssl) : FpDFeSSL(ssl) {}
    virtual ~TDFeSSLHttpClass() = default;
    virtual const char* ClassName() const { return "TDFeSSLHttpClass"; }
    // A new object of the same back-end class (used by the send thread).
    virtual std::unique_ptr<TDFeSSLHttpClass> Clone() const {
        return std::make_unique<TDFeSSLHttpClass>(FpDFeSSL);
    }

    QByteArray DataReq;
    QByteArray DataResp;
    QStringList HeaderReq;
    QStringList HeaderResp;
    QString URL;
    QString Method;
    QString MimeType;
    QString SoapAction;
    int HTTPResultCode = 0;
    int InternalErrorCode = 0;

    virtual void ConfigConnection();
    virtual QString GetLastErrorDesc() const { return QString(); }
    virtual void Execute() { ConfigConnection(); }
    virtual void Abortar() {}
    // One request; raises with the status, the internal code and the answer read when it fails.
    QString Enviar(const QString& conteudoXML, const QString& aURL, const QString& aSoapAction,
                   const QString& aMimeType, const QString& authorizationHeader, bool validateReturnCode);

protected:
    TDFeSSL& FpDFeSSL;
};

// The back ends this build has: OpenSSL for the certificate, libcurl over OpenSSL for HTTP and libxml2 for
// the signature (and "none" of each). A stored choice of one it lacks (the Windows stores and transports,
// xmlsec) is read as the nearest one here; the preset of the crypto library likewise (libCustom stays).
bool disponivel(TSSLLib lib);
bool disponivel(TSSLCryptLib lib);
bool disponivel(TSSLHttpLib lib);
bool disponivel(TSSLXmlSignLib lib);
TSSLLib maisProximo(TSSLLib lib);
TSSLCryptLib maisProximo(TSSLCryptLib lib);
TSSLHttpLib maisProximo(TSSLHttpLib lib);
TSSLXmlSignLib maisProximo(TSSLXmlSignLib lib);

class TDFeSSL {
public:
    TDFeSSL();
    ~TDFeSSL();
    TDFeSSL(const TDFeSSL&) = delete;
    TDFeSSL& operator=(const TDFeSSL&) = delete;

    // Back ends.
    TSSLCryptLib SSLCryptLib() const { return m_cryptLib; }
    void SetSSLCryptLib(TSSLCryptLib value);
    TSSLHttpLib SSLHttpLib() const { return m_httpLib; }
    void SetSSLHttpLib(TSSLHttpLib value);
    TSSLXmlSignLib SSLXmlSignLib() const { return m_xmlSignLib; }
    void SetSSLXmlSignLib(TSSLXmlSignLib value);
    TDFeSSLCryptClass& SSLCryptClass() { return *m_crypt; }
    TDFeSSLHttpClass& SSLHttpClass() { return *m_http; }
    TDFeSSLXmlSignClass& SSLXmlSignClass() { return *m_xmlSign; }

    TSSLType SSLType = TSSLType::LT_TLSv1_2;
    TSSLDgst SSLDgst = TSSLDgst::dgstSHA1;
    TSSLC14NMode SSLC14NMode = TSSLC14NMode::cmC14N_1_0;
    TSSLStoreLocation StoreLocation = TSSLStoreLocation::slCurrentUser;
    QString StoreName = QStringLiteral("My");
    QString ProxyHost, ProxyPort, ProxyUser, ProxyPass;
    int TimeOut = 5000;
    bool TimeOutPorThread = false;
    QString NameSpaceURI;
    bool UseCertificateHTTP = true;
    // Trust store of the servers: a PEM/DER file or a folder of them (the ICP-Brasil authorities by default).
    QString ArquivoCA;
    // The certificate store on this platform, where a certificate chosen by serial number is looked for:
    // the PKCS#11 module of the token or smart card reader (A3). Empty: no store, and a serial number says
    // so.
    QString ModuloPKCS11;
    // Asks the PIN of the token named, when the store needs it to use the key; false when the user gives it
    // up. The PIN is used for the login only and never kept.
    std::function<bool(const QString& token, QByteArray& pin)> PedirPIN;
    // Called before signing; a changed text replaces the signing.
    std::function<void(QString& conteudoXML, const QString& docElement, const QString& infElement,
                       const QString& signatureNode, const QString& selectionNamespaces,
                       const QString& idSignature)>
        AntesDeAssinar;

    // Certificate sources (setting one clears the competing ones and unloads the certificate).
    const QString& ArquivoPFX() const { return m_arquivoPFX; }
    void SetArquivoPFX(const QString& value);
    const QByteArray& DadosPFX() const { return m_dadosPFX; }
    void SetDadosPFX(const QByteArray& value);
    const QString& URLPFX() const { return m_urlPFX; }
    void SetURLPFX(const QString& value);
    const QString& NumeroSerie() const { return m_numeroSerie; }
    void SetNumeroSerie(const QString& value);
    // A certificate serial number as kept: no spaces, upper case.
    static QString NormalizarNumeroSerie(const QString& value);
    QByteArray Senha() const { return m_senha.get(); }
    void SetSenha(const QByteArray& value);

    void CarregarCertificado();
    void CarregarCertificadoSeNecessario();
    void DescarregarCertificado();
    QString SelecionarCertificado();
    void LerCertificadosStore();
    bool CarregarCertificadoPublico(const QString& dadosX509Base64);

    QString GetCertNumeroSerie();
    QString GetCertSubjectName();
    QString GetCertRazaoSocial();
    QString GetCertCNPJ();
    QString GetCertIssuerName();
    QString GetCertCertificadora();
    QDateTime GetCertDataVenc();
    TSSLTipoCertificado GetCertTipo();
    bool GetCertificadoLido() const { return m_crypt->CertificadoLido; }
    const TDadosCertificado& GetDadosCertificado() const { return m_crypt->DadosCertificado; }
    const TListaCertificados& GetListaCertificados() const { return m_crypt->ListaCertificados; }
    void ValidarCNPJCertificado(const QString& cnpjDocumento);

    // Digests: upper-case hexadecimal, Base64 or raw bytes.
    QByteArray CalcHash(const QByteArray& data, TSSLDgst digest, bool assina = false,
                        TSSLHashOutput modoSaida = TSSLHashOutput::outHexa);
    QByteArray CalcHash(QIODevice* stream, TSSLDgst digest, bool assina = false,
                        TSSLHashOutput modoSaida = TSSLHashOutput::outHexa);
    QByteArray CalcHash(const QStringList& lines, TSSLDgst digest, bool assina = false,
                        TSSLHashOutput modoSaida = TSSLHashOutput::outHexa);
    QByteArray CalcHashArquivo(const QString& arquivo, TSSLDgst digest, bool assina = false,
                               TSSLHashOutput modoSaida = TSSLHashOutput::outHexa);
    bool ValidarHash(const QByteArray& data, TSSLDgst digest, const QByteArray& hash, bool assinado = false);
    bool ValidarHash(QIODevice* stream, TSSLDgst digest, const QByteArray& hash, bool assinado = false);
    bool ValidarHash(const QStringList& lines, TSSLDgst digest, const QByteArray& hash,
                     bool assinado = false);
    QByteArray CalcHMAC(const QByteArray& data, const QByteArray& key, TSSLDgst digest);

    // Signing and schema validation.
    QString Assinar(const QString& conteudoXML, const QString& docElement, const QString& infElement,
                    const QString& signatureNode = QString(), const QString& selectionNamespaces = QString(),
                    const QString& idSignature = QString(), const QString& idAttr = QString(),
                    const QString& idSignatureValue = QString());
    bool Validar(const QString& conteudoXML, const QString& arqSchema, QString& msgErro);
    // Signing and validation of a document built in memory, whose text (TOrtaXmlDocument::xml) the caller
    // passes along: the tree ends signed and the signed text is the one Assinar returns for that text. A
    // before-signing hook sees the text as always; the tree is then read again from what it made.
    QString Assinar(TOrtaXmlDocument& documento, const QString& conteudoXML, const QString& docElement,
                    const QString& infElement, const QString& signatureNode = QString(),
                    const QString& selectionNamespaces = QString(), const QString& idSignature = QString(),
                    const QString& idAttr = QString(), const QString& idSignatureValue = QString());
    bool Validar(TOrtaXmlDocument& documento, const QString& arqSchema, QString& msgErro);
    bool VerificarAssinatura(const QString& conteudoXML, QString& msgErro,
                             const QString& infElement = QString(), const QString& signatureNode = QString(),
                             const QString& selectionNamespaces = QString(),
                             const QString& idSignature = QString(), const QString& idAttr = QString());
    // The signature of the signed element `assinado` (infNFe, infCte ...) verified in its own document, as an
    // independent verifier does: a document that inherits its namespace from an envelope keeps it. False with
    // the reason in `msgErro`; `certificado` receives the DER of the certificate that made the signature.
    bool VerificarAssinatura(const TOrtaXmlNode& assinado, QString& msgErro,
                             QByteArray* certificado = nullptr, const QString& idAttr = QString());

    // HTTPS.
    QString Enviar(QString& conteudoXML, const QString& aURL, const QString& aSoapAction,
                   const QString& aMimeType = QString(), const QString& authorizationHeader = QString(),
                   bool validateReturnCode = true);
    QByteArray HTTPGet(const QString& aURL);
    int GetHTTPResultCode() const { return m_http->HTTPResultCode; }
    int GetInternalErrorCode() const { return m_http->InternalErrorCode; }

private:
    TSSLCryptLib m_cryptLib = TSSLCryptLib::cryNone;
    TSSLHttpLib m_httpLib = TSSLHttpLib::httpNone;
    TSSLXmlSignLib m_xmlSignLib = TSSLXmlSignLib::xsNone;
    std::unique_ptr<TDFeSSLCryptClass> m_crypt;
    std::unique_ptr<TDFeSSLHttpClass> m_http;
    std::unique_ptr<TDFeSSLXmlSignClass> m_xmlSign;
    QString m_arquivoPFX;
    QByteArray m_dadosPFX;
    QString m_urlPFX;
    QString m_numeroSerie;
    TSegredo m_senha;
    std::shared_ptr<QMutex> m_sendLock = std::make_shared<QMutex>();

    void carregarSeVazio();
};

// What every new TDFeSSL starts with as ModuloPKCS11 and PedirPIN: the program sets them once from the
// computer's settings and its PIN window.
void definirRepositorioPKCS11(const QString& modulo,
                              std::function<bool(const QString& token, QByteArray& pin)> pedirPIN);

// The module alone, chosen again on the settings screen: the PIN window stays.
void definirModuloPKCS11(const QString& modulo);
// The module every new TDFeSSL starts with.
QString moduloPKCS11Padrao();

// Back ends of this platform (OpenSSL, libxml2, libcurl), made by the facade from its settings.
std::unique_ptr<TDFeSSLCryptClass> CriarDFeOpenSSL(TDFeSSL& ssl);
std::unique_ptr<TDFeSSLXmlSignClass> CriarDFeXmlSignLibXml2(TDFeSSL& ssl);
// The longest answer a fiscal web service is let send (the largest, a distribution batch of 50 compressed
// documents, stays far below); a longer one ends the request instead of filling the memory.
inline constexpr qint64 kRespostaMaximaDFe = 32LL * 1024 * 1024;
// The HTTPS back end sends through `cliente` (the program's libcurl client when null; a fake in tests).
std::unique_ptr<TDFeSSLHttpClass> CriarDFeHttp(TDFeSSL& ssl,
                                               std::shared_ptr<ortaga::http::ClienteHttp> cliente = {});

} // namespace ortaga::fiscal
