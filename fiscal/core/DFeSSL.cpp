/*
 * Loads a digital certificate, hashes data, signs and checks XML, and sends HTTP requests, handing
 * the actual work to three replaceable back ends. TDFeSSL holds the configured certificate sources
 * and the password, and owns one crypt, one HTTP and one XML signing object. The base classes of
 * those objects live here too and mostly throw for operations they cannot do, so that a pointer is
 * there to call even before a library is chosen. Changing a source or the password unloads the
 * certificate, and the next call that needs one loads it again. Direct sends, worker-thread sends
 * and downloads take turns on the same m_sendLock.
 */
#include "DFeSSL.h"

#include "Guarda.h"
#include "OrtaDFeUtil.h"
#include "OrtaUtil.h"
#include "xml/OrtaXmlBase.h"
#include "xml/OrtaXmlDom.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>
#include <QTime>
#include <atomic>
#include <thread>

namespace ortaga::fiscal {

// ---- TSegredo

QByteArray TSegredo::stream(const QByteArray& key, qsizetype size) {
    // Each round hashes the previous block together with the key and appends 32 bytes, so the same
    // key and size give the same pad again. A size of 40 takes two rounds, 64 bytes, cut to 40; a
    // size of 0 runs no round and returns an empty array.
    QByteArray out;
    QByteArray block = key;
    while (out.size() < size) {
        block = QCryptographicHash::hash(block + key, QCryptographicHash::Sha256);
        out += block;
    }
    out.truncate(size);
    return out;
}

// Stores the value XORed with a pad derived from m_key, and returns true only when the value
// differs from the one held. SetSenha relies on that result to decide whether the certificate must
// be unloaded.
bool TSegredo::set(const QByteArray& clear) {
    if (get() == clear)
        return false;
    // A new key is made on each change, so m_key and m_data must be replaced together; a new key
    // with the old data would decode to different bytes.
    const QTime now = QTime::currentTime();
    m_key = now.toString(QStringLiteral("HHmmsszzz")).toLatin1() +
            QByteArray::number(QRandomGenerator::global()->generate64());
    const QByteArray pad = stream(m_key, clear.size());
    m_data.resize(clear.size());
    for (qsizetype i = 0; i < clear.size(); ++i)
        m_data[i] = char(clear[i] ^ pad[i]);
    return true;
}

// XOR with the same pad undoes itself, so decoding repeats the step made in set. An object with no
// data yields an empty array.
QByteArray TSegredo::get() const {
    const QByteArray pad = stream(m_key, m_data.size());
    QByteArray clear(m_data.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < m_data.size(); ++i)
        clear[i] = char(m_data[i] ^ pad[i]);
    return clear;
}

// ---- TDadosCertificado

void TDadosCertificado::SetSubjectName(const QString& value) {
    // The same subject again keeps the fields already parsed; a new one clears them first, so a
    // name without CN= leaves both RazaoSocial and CNPJ empty.
    if (value == m_subject)
        return;
    m_subject = value;
    RazaoSocial.clear();
    CNPJ.clear();
    const qsizetype cn = value.indexOf(QLatin1String("CN="));
    if (cn < 0)
        return;
    const QString rest = value.mid(cn + 3);
    // The common name usually carries name and document number joined by a colon. With "CN=EMPRESA
    // LTDA:12345678000195, OU=X" the cut at the colon gives "EMPRESA LTDA"; without a colon the
    // name ends at the comma, and without either it takes the whole rest.
    qsizetype end = rest.indexOf(QLatin1Char(':'));
    if (end < 0)
        end = rest.indexOf(QLatin1Char(','));
    RazaoSocial = end < 0 ? rest : rest.left(end);
    const qsizetype colon = rest.indexOf(QLatin1Char(':'));
    if (colon >= 0) {
        // Takes the 14 characters after the colon, the length of a CNPJ, and keeps them only when
        // one of the two validators accepts them. Otherwise CNPJ stays empty, which callers such
        // as ValidarCNPJCertificado treat as nothing to compare.
        const QString doc = OrtaUtil::OnlyAlphaNum(rest.mid(colon + 1, 14));
        if (OrtaDFeUtil::ValidarCNPJ(doc) || OrtaDFeUtil::ValidarCPF(doc))
            CNPJ = doc;
    }
}

void TDadosCertificado::SetIssuerName(const QString& value) {
    if (value == m_issuer)
        return;
    m_issuer = value;
    Certificadora.clear();
    const qsizetype cn = value.indexOf(QLatin1String("CN="));
    if (cn < 0)
        return;
    const QString rest = value.mid(cn + 3);
    // The authority name stops before "RFB" when that text is found, and at the first comma
    // otherwise. "CN=AC EXEMPLO RFB G5, O=X" gives "AC EXEMPLO" once the trailing space is
    // trimmed.
    qsizetype end = rest.indexOf(QLatin1String("RFB"));
    if (end < 0)
        end = rest.indexOf(QLatin1Char(','));
    Certificadora = (end < 0 ? rest : rest.left(end)).trimmed();
}

// ---- TDFeSSLCryptClass (base)

void TDFeSSLCryptClass::naoSuportado(const char* operacao) const {
    // This function never returns normally, which is why the callers below that have a result type
    // need no return statement after it. ClassName() puts the name of the active back end in the
    // message.
    throw EOrtaDFeException(QStringLiteral("\"%1\" não suportado em: %2")
                                .arg(QLatin1String(operacao), QLatin1String(ClassName())));
}

// Bytes obtained through the URL route win over the configured DadosPFX. That route keeps its
// bytes in m_pfxBaixado, so the loader reads either source through this one call.
QByteArray TDFeSSLCryptClass::GetCertPFXData() {
    return m_pfxBaixado.isEmpty() ? FpDFeSSL.DadosPFX() : m_pfxBaixado;
}

// Reads the file and turns its content into the configured source. SetDadosPFX clears ArquivoPFX
// when it takes non-empty new bytes, so later reloads work from memory and do not read the file
// again.
void TDFeSSLCryptClass::CarregarCertificadoDeArquivoPFX() {
    const QString arquivo = FpDFeSSL.ArquivoPFX();
    QFile f(arquivo);
    if (!QFileInfo::exists(arquivo) || !f.open(QIODevice::ReadOnly))
        throw EOrtaDFeException(QStringLiteral("Arquivo: %1 não encontrado").arg(arquivo));
    FpDFeSSL.SetDadosPFX(f.readAll());
    CarregarCertificadoDeDadosPFX();
}

// Uses ArquivoPFX as a local copy of the certificate behind the URL. The copy is tried first; the
// download happens when it is missing, unreadable, rejected or close to expiry, and a good
// download is written back to the same path.
void TDFeSSLCryptClass::CarregarCertificadoDeURLPFX() {
    // The downloaded or local-copy bytes are loaded without touching the configured sources.
    const QString url = FpDFeSSL.URLPFX();
    const QString arquivo = FpDFeSSL.ArquivoPFX();
    QString cnpjLocal;
    bool localCarregado = false;
    if (!arquivo.isEmpty() && QFileInfo::exists(arquivo)) {
        QFile f(arquivo);
        if (f.open(QIODevice::ReadOnly)) {
            m_pfxBaixado = f.readAll();
            try {
                CarregarCertificadoDeDadosPFX();
                LerInfoCertificadoCarregado();
                localCarregado = true;
                cnpjLocal = DadosCertificado.CNPJ;
                const qint64 dias = QDate::currentDate().daysTo(DadosCertificado.DataVenc.date());
                // With 16 days left the local copy is used; with 15 or fewer the code goes on to
                // the download. A file modified today is also accepted, because a successful
                // download rewrites it, and this avoids fetching it again on every load of the
                // same day.
                if (dias > 15 || QFileInfo(arquivo).lastModified().date() == QDate::currentDate())
                    return;
            } catch (const EOrtaDFeException&) {
                // A copy that cannot be loaded is not fatal: the download goes ahead, and there is
                // then no local CNPJ to compare it with.
                localCarregado = false;
            }
        }
    }
    // The certificate is what is being fetched, so the request must not ask for one. The previous
    // setting is kept in useCert and put back when the block ends, also when HTTPGet throws.
    const bool useCert = FpDFeSSL.UseCertificateHTTP;
    FpDFeSSL.UseCertificateHTTP = false;
    QByteArray body;
    {
        ortaga::AoSair volta([&] { FpDFeSSL.UseCertificateHTTP = useCert; });
        body = FpDFeSSL.HTTPGet(url);
    }
    const int status = FpDFeSSL.GetHTTPResultCode();
    if (status < 200 || status > 202)
        throw EOrtaDFeException(
            QStringLiteral("Http erro %1, baixando Certificado de %2").arg(status).arg(url));
    if (body.isEmpty())
        throw EOrtaDFeException(QStringLiteral("Certificado obtido de %1 é inválido").arg(url));
    try {
        // Unloading has to come before the assignment, because it calls Clear(), which empties
        // m_pfxBaixado. In the other order the loader would lose the downloaded bytes.
        DescarregarCertificado();
        m_pfxBaixado = body;
        CarregarCertificadoDeDadosPFX();
        LerInfoCertificadoCarregado();
    } catch (const std::exception&) {
        throw EOrtaDFeException(QStringLiteral("Certificado obtido de %1 é inválido").arg(url));
    }
    // When a local copy was loaded, the download must belong to the same CNPJ. The check runs
    // before the file is written, so a mismatch leaves the local copy as it was.
    if (localCarregado && cnpjLocal != DadosCertificado.CNPJ)
        throw EOrtaDFeException(
            QStringLiteral("CNPJ do Certificado obtido de %1 é diferente do CNPJ atual").arg(url));
    if (!arquivo.isEmpty()) {
        QFile f(arquivo);
        // Updating the local copy is optional: if the file cannot be opened for writing, the
        // certificate just loaded is still used.
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(body);
    }
}

// The file and URL routes both end in this method, so a back end that overrides it gains both of
// them without further work.
void TDFeSSLCryptClass::CarregarCertificadoDeDadosPFX() {
    throw EOrtaDFeException(QStringLiteral("\"CarregarCertificadoDeDadosPFX\" não implementado em: %1")
                                .arg(QLatin1String(ClassName())));
}

void TDFeSSLCryptClass::CarregarCertificadoDeNumeroSerie() {
    naoSuportado("CarregarCertificadoDeNumeroSerie");
}

// Drops the downloaded bytes, the parsed certificate data and the list of certificates. The
// sources configured in TDFeSSL are not touched, so a reload remains possible.
void TDFeSSLCryptClass::Clear() {
    m_pfxBaixado.clear();
    DadosCertificado.Clear();
    ListaCertificados.clear();
}

QByteArray TDFeSSLCryptClass::CalcHash(const QByteArray&, TSSLDgst, bool) {
    naoSuportado("CalcHash");
}

bool TDFeSSLCryptClass::ValidarHash(const QByteArray&, TSSLDgst, const QByteArray&, bool) {
    naoSuportado("ValidarHash");
}

// Resetting CertificadoLido is what makes CarregarCertificadoSeNecessario load again.
void TDFeSSLCryptClass::DescarregarCertificado() {
    Clear();
    CertificadoLido = false;
}

QString TDFeSSLCryptClass::SelecionarCertificado() {
    naoSuportado("SelecionarCertificado");
}
void TDFeSSLCryptClass::LerCertificadosStore() {
    naoSuportado("LerCertificadosStore");
}
bool TDFeSSLCryptClass::CarregarCertificadoPublico(const QString&) {
    naoSuportado("CarregarCertificadoPublico");
}

// ---- TDFeSSLXmlSignClass (base)

QString TDFeSSLXmlSignClass::Assinar(const QString&, const QString&, const QString&, const QString&,
                                     const QString&, const QString&, const QString&, const QString&) {
    throw EOrtaDFeException(QLatin1String(ClassName()) + QStringLiteral(".Assinar, não implementado"));
}

bool TDFeSSLXmlSignClass::Validar(const QString&, const QString&, QString&) {
    throw EOrtaDFeException(QStringLiteral("\"Validar\" não suportado em: ") + QLatin1String(ClassName()));
}

// Default for back ends that sign only text: signs the string, then parses the result into
// documento, so that the tree and the returned text match.
QString TDFeSSLXmlSignClass::AssinarDocumento(TOrtaXmlDocument& documento, const QString& conteudoXML,
                                              const QString& docElement, const QString& infElement,
                                              const QString& signatureNode,
                                              const QString& selectionNamespaces, const QString& idSignature,
                                              const QString& idAttr, const QString& idSignatureValue) {
    const QString assinado = Assinar(conteudoXML, docElement, infElement, signatureNode, selectionNamespaces,
                                     idSignature, idAttr, idSignatureValue);
    documento.loadFromXml(assinado);
    return assinado;
}

bool TDFeSSLXmlSignClass::ValidarDocumento(TOrtaXmlDocument& documento, const QString& arqSchema,
                                           QString& msgErro) {
    return Validar(documento.xml(), arqSchema, msgErro);
}

bool TDFeSSLXmlSignClass::VerificarAssinatura(const QString&, QString&, const QString&, const QString&,
                                              const QString&, const QString&, const QString&) {
    throw EOrtaDFeException(QStringLiteral("\"ValidarAssinatura\" não suportado em: ") +
                            QLatin1String(ClassName()));
}

bool TDFeSSLXmlSignClass::VerificarAssinaturaElemento(const TOrtaXmlNode&, QString&, const QString&,
                                                      QByteArray*) {
    throw EOrtaDFeException(QStringLiteral("\"ValidarAssinatura\" não suportado em: ") +
                            QLatin1String(ClassName()));
}

// Inserts an unsigned Signature template just before the last closing tag of docElement, making it
// the last child of that element. The reference URI comes from the element's own id attribute. A
// self-closed docElement has no such closing tag and raises the exception.
QString TDFeSSLXmlSignClass::AdicionarSignatureElement(const QString& xml, bool addX509Data,
                                                       const QString& docElement, const QString& idSignature,
                                                       const QString& idAttr,
                                                       const QString& idSignatureValue) {
    const QString uri = OrtaDFeUtil::EncontrarURI(xml, docElement, idAttr);
    const QString endTag = QStringLiteral("</") + docElement + QLatin1Char('>');
    const qsizetype at = xml.lastIndexOf(endTag);
    if (at < 0)
        throw EOrtaDFeException(QStringLiteral("Não encontrei final do elemento: ") + endTag);
    QString r = xml;
    r.insert(at, OrtaDFeUtil::SignatureElement(uri, addX509Data, idSignature, FpDFeSSL.SSLDgst,
                                               idSignatureValue, FpDFeSSL.SSLC14NMode));
    return r;
}

// Tidies signed XML: removes a declaration that is not UTF-8, all line breaks, and surplus or
// unwanted certificates in the last signature. When x509DER is given it becomes the certificate of
// that signature.
QString TDFeSSLXmlSignClass::AjustarXMLAssinado(const QString& xmlIn, const QString& x509DER) {
    QString xml = xmlIn;
    const QString head = xml.left(50).toLower();
    const qsizetype enc = head.indexOf(QLatin1String("encoding"));
    // Only the first 50 characters are searched. In a declaration with version 1.0 and encoding
    // "UTF-8", "encoding" starts at index 20 and "utf-8" at 30, so it is kept; one that names no
    // encoding is removed.
    if (xml.startsWith(QLatin1String("<?xml")) &&
        !(enc >= 0 && head.indexOf(QLatin1String("utf-8"), enc) > enc)) {
        const qsizetype e = xml.indexOf(QLatin1String("?>"));
        if (e >= 0)
            xml.remove(0, e + 2);
    }
    // Line breaks must go before the patterns below run, since a dot in QRegularExpression does
    // not match a newline by default and a certificate split over lines would not be found.
    xml.remove(QLatin1Char('\n'));
    xml.remove(QLatin1Char('\r'));
    // The search is for the last signature, so in a batch of signed documents the earlier
    // signatures are not changed by the steps below. Without a SignatureValue the text is returned
    // with only the declaration and line breaks handled.
    const qsizetype sv = xml.lastIndexOf(QLatin1String("<SignatureValue>"));
    if (sv < 0)
        return xml;
    QString tail = xml.mid(sv);
    if (!x509DER.isEmpty()) {
        const QString cert =
            QStringLiteral("<X509Certificate>") + x509DER + QStringLiteral("</X509Certificate>");
        static const QRegularExpression x509(QStringLiteral("<X509Data>.*</X509Data>"));
        static const QRegularExpression keyInfo(QStringLiteral("<KeyInfo>.*</KeyInfo>"));
        // An existing X509Data block has its whole content replaced by the given certificate; if
        // there is none, the block is created by replacing the content of KeyInfo.
        if (tail.contains(QLatin1String("<X509Data>")))
            tail.replace(x509, QStringLiteral("<X509Data>") + cert + QStringLiteral("</X509Data>"));
        else
            tail.replace(keyInfo, QStringLiteral("<KeyInfo><X509Data>") + cert +
                                      QStringLiteral("</X509Data></KeyInfo>"));
    } else {
        const QString open = QStringLiteral("<X509Certificate>");
        const QString close = QStringLiteral("</X509Certificate>");
        // Deletes certificates from the front until one remains, so a chain of three loses the
        // first two and keeps the last. A missing closing tag ends the loop, which could not
        // progress otherwise.
        while (tail.count(open) > 1) {
            const qsizetype a = tail.indexOf(open);
            const qsizetype b = tail.indexOf(close, a);
            if (b < 0)
                break;
            tail.remove(a, b + close.size() - a);
        }
    }
    const qsizetype ki = tail.indexOf(QLatin1String("</KeyInfo>"));
    if (ki >= 0) {
        // Removes spaces from SignatureValue up to the end of KeyInfo, where the Base64 values
        // are; the text after KeyInfo keeps its spaces.
        QString part = tail.left(ki);
        part.remove(QLatin1Char(' '));
        tail = part + tail.mid(ki);
    }
    return xml.left(sv) + tail;
}

// Reads the algorithm from the first SignatureMethod, with or without a namespace prefix. When
// there is no match an empty string is passed on, which makes DigestDeSignatureMethod throw.
TSSLDgst TDFeSSLXmlSignClass::GetSignDigestAlgorithm(const QString& xml) {
    static const QRegularExpression re(
        QStringLiteral("<(?:\\w+:)?SignatureMethod[^>]*Algorithm\\s*=\\s*\"([^\"]*)\""));
    const auto m = re.match(xml);
    return DigestDeSignatureMethod(m.hasMatch() ? m.captured(1) : QString());
}

TSSLDgst TDFeSSLXmlSignClass::DigestDeSignatureMethod(const QString& algoritmo) {
    QString name;
    // The namespace is checked before the part after '#' is used, so an equal name under a foreign
    // namespace is refused. An identifier ending in "#rsa-sha256" gives "rsa-sha256" and selects
    // dgstSHA256.
    if (algoritmo.startsWith(QLatin1String(OrtaXmlBase::kNsXmlDSig)) ||
        algoritmo.startsWith(QLatin1String("http://www.w3.org/2001/04/xmldsig-more#")))
        name = algoritmo.section(QLatin1Char('#'), 1).toLower();
    if (name.isEmpty())
        throw EOrtaDFeException(QStringLiteral("Não foi possivel recuperar o \"Digest Algorithm\" do XML"));
    if (name == QLatin1String("rsa-sha1"))
        return TSSLDgst::dgstSHA1;
    if (name == QLatin1String("rsa-sha256"))
        return TSSLDgst::dgstSHA256;
    if (name == QLatin1String("rsa-sha512"))
        return TSSLDgst::dgstSHA512;
    throw EOrtaDFeException(QStringLiteral("Digest Algorithm, \"%1\" não suportado").arg(name));
}

// ---- TDFeSSLHttpClass (base)

void TDFeSSLHttpClass::ConfigConnection() {
    // Clears what the previous request left behind, so that an old body or status cannot be taken
    // for the answer to a new one.
    DataResp.clear();
    HeaderResp.clear();
    HTTPResultCode = 0;
    InternalErrorCode = 0;
}

// Fills in the request fields, runs Execute and returns the body as text. An empty body text
// selects GET, any other POST. Failures leave as EOrtaDFeException with both error codes, the URL
// and whatever body was received.
QString TDFeSSLHttpClass::Enviar(const QString& conteudoXML, const QString& aURL, const QString& aSoapAction,
                                 const QString& aMimeType, const QString& authorizationHeader,
                                 bool validateReturnCode) {
    URL = aURL;
    SoapAction = aSoapAction;
    MimeType = aMimeType;
    DataReq = conteudoXML.toUtf8();
    Method = DataReq.isEmpty() ? QStringLiteral("GET") : QStringLiteral("POST");
    HeaderReq.clear();
    if (!authorizationHeader.isEmpty())
        HeaderReq << QStringLiteral("Authorization: ") + authorizationHeader;
    QString resposta;
    // The lambda captures by reference, so the codes and resposta are read when it is called. That
    // is why resposta is filled from DataResp before each throw.
    auto falha = [&]() {
        return EOrtaDFeException(QStringLiteral("Erro Interno: %1\r\nErro HTTP: %2\r\nURL: %3")
                                     .arg(InternalErrorCode)
                                     .arg(HTTPResultCode)
                                     .arg(URL) +
                                 QStringLiteral("\r\n") + GetLastErrorDesc() + QStringLiteral("\r\n") +
                                 resposta);
    };
    try {
        Execute();
    } catch (const std::exception&) {
        resposta = QString::fromUtf8(DataResp);
        throw falha();
    }
    resposta = QString::fromUtf8(DataResp);
    // Accepted codes are 200 to 202. With validateReturnCode off, a 500 is returned to the caller
    // with its body, but a code of 0, meaning no HTTP status was recorded, fails in either case.
    if ((validateReturnCode && (HTTPResultCode < 200 || HTTPResultCode > 202)) || HTTPResultCode == 0)
        throw falha();
    return resposta;
}

// ---- back ends of this build

bool disponivel(TSSLLib lib) {
    return lib == TSSLLib::libNone || lib == TSSLLib::libOpenSSL || lib == TSSLLib::libCustom;
}
bool disponivel(TSSLCryptLib lib) {
    return lib == TSSLCryptLib::cryNone || lib == TSSLCryptLib::cryOpenSSL;
}
bool disponivel(TSSLHttpLib lib) {
    return lib == TSSLHttpLib::httpNone || lib == TSSLHttpLib::httpOpenSSL;
}
bool disponivel(TSSLXmlSignLib lib) {
    return lib == TSSLXmlSignLib::xsNone || lib == TSSLXmlSignLib::xsLibXml2;
}
// The maisProximo overloads keep a library that disponivel accepts and replace any other with the
// OpenSSL or LibXml2 choice, so a setting made for another platform can still be mapped to a
// usable value.
TSSLLib maisProximo(TSSLLib lib) {
    return disponivel(lib) ? lib : TSSLLib::libOpenSSL;
}
TSSLCryptLib maisProximo(TSSLCryptLib lib) {
    return disponivel(lib) ? lib : TSSLCryptLib::cryOpenSSL;
}
TSSLHttpLib maisProximo(TSSLHttpLib lib) {
    return disponivel(lib) ? lib : TSSLHttpLib::httpOpenSSL;
}
TSSLXmlSignLib maisProximo(TSSLXmlSignLib lib) {
    return disponivel(lib) ? lib : TSSLXmlSignLib::xsLibXml2;
}

// ---- TDFeSSL

namespace {

// Process-wide defaults for the PKCS#11 module and the PIN callback, guarded by trava because
// objects may be created in different threads.
struct RepositorioPKCS11 {
    QMutex trava;
    QString modulo;
    std::function<bool(const QString&, QByteArray&)> pedirPIN;
};
RepositorioPKCS11& repositorioPadrao() {
    // A function-local static is built on first use, and the language makes that construction
    // thread-safe.
    static RepositorioPKCS11 r;
    return r;
}

} // namespace

// Replaces both defaults under one lock, so a TDFeSSL created at the same time sees either the old
// pair or the new one. Objects that already exist keep the values they copied.
void definirRepositorioPKCS11(const QString& modulo,
                              std::function<bool(const QString&, QByteArray&)> pedirPIN) {
    RepositorioPKCS11& r = repositorioPadrao();
    QMutexLocker l(&r.trava);
    r.modulo = modulo.trimmed();
    r.pedirPIN = std::move(pedirPIN);
}

// Changes only the module; the PIN callback set earlier stays in force.
void definirModuloPKCS11(const QString& modulo) {
    RepositorioPKCS11& r = repositorioPadrao();
    QMutexLocker l(&r.trava);
    r.modulo = modulo.trimmed();
}

QString moduloPKCS11Padrao() {
    RepositorioPKCS11& r = repositorioPadrao();
    QMutexLocker l(&r.trava);
    return r.modulo;
}

// Starts with the three base back ends, so the pointers are valid from the beginning, and takes
// its own copy of the PKCS#11 defaults as they are at this moment.
TDFeSSL::TDFeSSL()
    : m_crypt(std::make_unique<TDFeSSLCryptClass>(*this)), m_http(std::make_unique<TDFeSSLHttpClass>(*this)),
      m_xmlSign(std::make_unique<TDFeSSLXmlSignClass>(*this)) {
    RepositorioPKCS11& r = repositorioPadrao();
    QMutexLocker l(&r.trava);
    ModuloPKCS11 = r.modulo;
    PedirPIN = r.pedirPIN;
}

// Unloads the certificate while the other members still exist, since the back ends hold a
// reference to this object.
TDFeSSL::~TDFeSSL() {
    if (m_crypt)
        m_crypt->DescarregarCertificado();
}

// Swaps the crypt back end, and with it goes any certificate the old one had loaded. The
// configured sources and password belong to TDFeSSL and survive, so the new back end can load from
// them. The new value is recorded last, so if the factory throws, the old back end and its setting
// stay.
void TDFeSSL::SetSSLCryptLib(TSSLCryptLib value) {
    if (value == m_cryptLib)
        return;
    switch (value) {
    case TSSLCryptLib::cryOpenSSL:
        m_crypt = CriarDFeOpenSSL(*this);
        break;
    default:
        m_crypt = std::make_unique<TDFeSSLCryptClass>(*this);
        break; // Windows stores: not on this platform
    }
    m_cryptLib = value;
}

void TDFeSSL::SetSSLHttpLib(TSSLHttpLib value) {
    if (value == m_httpLib)
        return;
    switch (value) {
    case TSSLHttpLib::httpOpenSSL:
        m_http = CriarDFeHttp(*this);
        break;
    default:
        m_http = std::make_unique<TDFeSSLHttpClass>(*this);
        break;
    }
    m_httpLib = value;
}

void TDFeSSL::SetSSLXmlSignLib(TSSLXmlSignLib value) {
    if (value == m_xmlSignLib)
        return;
    switch (value) {
    case TSSLXmlSignLib::xsXmlSec:
        // Throws before m_xmlSign or m_xmlSignLib is touched, so the signer in use stays active.
        throw EOrtaDFeException(
            QStringLiteral("Suporte a \"xsXmlSec\" foi desativado por compilação {$DEFINE "
                           "DFE_SEM_OPENSSL} ou {$DEFINE DFE_SEM_XMLSEC}"));
    case TSSLXmlSignLib::xsLibXml2:
        m_xmlSign = CriarDFeXmlSignLibXml2(*this);
        break;
    default:
        m_xmlSign = std::make_unique<TDFeSSLXmlSignClass>(*this);
        break;
    }
    m_xmlSignLib = value;
}

// The source setters share a pattern: an unchanged value does nothing, an empty one only clears
// its own field, and a new one drops the competing sources and unloads the certificate. This
// setter leaves URLPFX alone, because file and URL may be set together, the file then being the
// local copy.
void TDFeSSL::SetArquivoPFX(const QString& value) {
    if (value == m_arquivoPFX)
        return;
    m_arquivoPFX = value;
    if (value.isEmpty())
        return;
    m_numeroSerie.clear();
    m_dadosPFX.clear();
    DescarregarCertificado();
}

void TDFeSSL::SetDadosPFX(const QByteArray& value) {
    if (value == m_dadosPFX)
        return;
    m_dadosPFX = value;
    if (value.isEmpty())
        return;
    // Bytes given directly replace every other source. The URL must be cleared as well, since
    // CarregarCertificado would otherwise prefer it.
    m_arquivoPFX.clear();
    m_urlPFX.clear();
    m_numeroSerie.clear();
    DescarregarCertificado();
}

void TDFeSSL::SetURLPFX(const QString& value) {
    if (value == m_urlPFX)
        return;
    m_urlPFX = value;
    if (value.isEmpty())
        return;
    // ArquivoPFX is kept on purpose here: CarregarCertificadoDeURLPFX uses it as the path of the
    // local copy.
    m_numeroSerie.clear();
    m_dadosPFX.clear();
    DescarregarCertificado();
}

// Gives equal serial numbers one spelling, so that "12 ab 3f" and "12AB3F" compare as the same
// value and do not cause a reload.
QString TDFeSSL::NormalizarNumeroSerie(const QString& value) {
    QString v = value;
    v.remove(QLatin1Char(' '));
    return v.toUpper().trimmed();
}

void TDFeSSL::SetNumeroSerie(const QString& value) {
    const QString v = NormalizarNumeroSerie(value);
    if (v == m_numeroSerie)
        return;
    m_numeroSerie = v;
    if (v.isEmpty())
        return;
    m_arquivoPFX.clear();
    m_dadosPFX.clear();
    m_urlPFX.clear();
    DescarregarCertificado();
}

// The loaded certificate was opened with the old password, so a real change unloads it; setting
// the same password again keeps it.
void TDFeSSL::SetSenha(const QByteArray& value) {
    if (m_senha.set(value))
        DescarregarCertificado();
}

// Loads from the first source that is set, in the order URL, bytes, file, serial number. The URL
// comes before the file because the file may be no more than its local copy.
void TDFeSSL::CarregarCertificado() {
    DescarregarCertificado();
    if (!m_urlPFX.isEmpty())
        m_crypt->CarregarCertificadoDeURLPFX();
    else if (!m_dadosPFX.isEmpty())
        m_crypt->CarregarCertificadoDeDadosPFX();
    else if (!m_arquivoPFX.isEmpty())
        m_crypt->CarregarCertificadoDeArquivoPFX();
    else if (!m_numeroSerie.isEmpty())
        m_crypt->CarregarCertificadoDeNumeroSerie();
    else
        throw EOrtaDFeException(
            QStringLiteral("DadosPFX, ArquivoPFX, URLPFX ou NumeroSerie não especificados !"));
    m_crypt->LerInfoCertificadoCarregado();
    // Set only after both loading and reading succeeded, so that after an exception the next
    // CarregarCertificadoSeNecessario tries again.
    m_crypt->CertificadoLido = true;
}

void TDFeSSL::CarregarCertificadoSeNecessario() {
    if (!m_crypt->CertificadoLido)
        CarregarCertificado();
}

void TDFeSSL::DescarregarCertificado() {
    if (m_crypt)
        m_crypt->DescarregarCertificado();
}

QString TDFeSSL::SelecionarCertificado() {
    const QString serie = m_crypt->SelecionarCertificado();
    if (!serie.isEmpty()) {
        // SetNumeroSerie drops the other sources, which is what lets CarregarCertificado reach the
        // serial number branch. An empty serial means no selection and leaves the current
        // certificate as it is.
        SetNumeroSerie(serie);
        CarregarCertificado();
    }
    return serie;
}

void TDFeSSL::LerCertificadosStore() {
    m_crypt->LerCertificadosStore();
}

// Unloads first in every case, so blank input returns false and also leaves no certificate loaded.
bool TDFeSSL::CarregarCertificadoPublico(const QString& dadosX509Base64) {
    DescarregarCertificado();
    if (dadosX509Base64.trimmed().isEmpty())
        return false;
    return m_crypt->CarregarCertificadoPublico(dadosX509Base64);
}

// Looks at the certificate data, not at CertificadoLido, so data already present is served as it
// is. Every GetCert getter passes through here, which means a simple read may load a file, start a
// download or throw.
void TDFeSSL::carregarSeVazio() {
    if (m_crypt->DadosCertificado.IsEmpty())
        CarregarCertificado();
}

QString TDFeSSL::GetCertNumeroSerie() {
    carregarSeVazio();
    return m_crypt->DadosCertificado.NumeroSerie;
}
QString TDFeSSL::GetCertSubjectName() {
    carregarSeVazio();
    return m_crypt->DadosCertificado.SubjectName();
}
QString TDFeSSL::GetCertRazaoSocial() {
    carregarSeVazio();
    return m_crypt->DadosCertificado.RazaoSocial;
}
QString TDFeSSL::GetCertCNPJ() {
    carregarSeVazio();
    return m_crypt->DadosCertificado.CNPJ;
}
QString TDFeSSL::GetCertIssuerName() {
    carregarSeVazio();
    return m_crypt->DadosCertificado.IssuerName();
}
QString TDFeSSL::GetCertCertificadora() {
    carregarSeVazio();
    return m_crypt->DadosCertificado.Certificadora;
}
QDateTime TDFeSSL::GetCertDataVenc() {
    carregarSeVazio();
    return m_crypt->DadosCertificado.DataVenc;
}
TSSLTipoCertificado TDFeSSL::GetCertTipo() {
    carregarSeVazio();
    return m_crypt->DadosCertificado.Tipo;
}

// Checks that document and certificate belong to the same company. It applies only when both have
// 14 characters: an 11-digit CPF on either side ends the check without an error.
void TDFeSSL::ValidarCNPJCertificado(const QString& cnpjDocumento) {
    const QString doc = OrtaUtil::OnlyAlphaNum(cnpjDocumento).toUpper();
    if (doc.size() != 14)
        return;
    const QString cert = OrtaUtil::OnlyAlphaNum(GetCertCNPJ()).toUpper();
    if (cert.size() != 14)
        return;
    const QString erro = OrtaUtil::ValidarCNPJ(doc);
    if (!erro.isEmpty())
        throw EOrtaDFeException(QStringLiteral("Erro CNPJ Documento: ") + erro);
    // The first eight characters identify the company and the rest the branch and check digits, so
    // a certificate of the head office serves its branches: 12345678000195 matches any CNPJ that
    // starts with 12345678.
    if (doc.left(8) != cert.left(8))
        throw EOrtaDFeException(
            QStringLiteral("O CNPJ do Documento é diferente do CNPJ do Certificado Digital"));
}

namespace {

QByteArray saida(const QByteArray& raw, TSSLHashOutput modo) {
    switch (modo) {
    case TSSLHashOutput::outHexa:
        return raw.toHex().toUpper();
    case TSSLHashOutput::outBase64:
        return raw.toBase64().trimmed();
    case TSSLHashOutput::outBinary:
        return raw;
    }
    return raw;
}

// Reads from the start whatever the current position, except for sequential devices such as
// sockets, which cannot seek and give only what is still unread. A null stream or empty content
// throws.
QByteArray lerStream(QIODevice* stream) {
    if (!stream)
        throw EOrtaDFeException(QStringLiteral("Stream inválido"));
    if (!stream->isSequential())
        stream->seek(0);
    const QByteArray data = stream->readAll();
    if (data.isEmpty())
        throw EOrtaDFeException(QStringLiteral("Stream vazio"));
    return data;
}

} // namespace

// The other CalcHash overloads turn their input into bytes and end here, so the check for empty
// data and the output format are handled in one place.
QByteArray TDFeSSL::CalcHash(const QByteArray& data, TSSLDgst digest, bool assina, TSSLHashOutput modoSaida) {
    if (data.isEmpty())
        throw EOrtaDFeException(QStringLiteral("Stream vazio"));
    return saida(m_crypt->CalcHash(data, digest, assina), modoSaida);
}

QByteArray TDFeSSL::CalcHash(QIODevice* stream, TSSLDgst digest, bool assina, TSSLHashOutput modoSaida) {
    return CalcHash(lerStream(stream), digest, assina, modoSaida);
}

QByteArray TDFeSSL::CalcHash(const QStringList& lines, TSSLDgst digest, bool assina,
                             TSSLHashOutput modoSaida) {
    // Every line ends in CR LF, the last one included: "a" and "b" are hashed as six bytes. An
    // empty list still gives two bytes and so does not raise the empty-data error. ValidarHash for
    // lines builds the same bytes.
    return CalcHash((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8(), digest, assina,
                    modoSaida);
}

QByteArray TDFeSSL::CalcHashArquivo(const QString& arquivo, TSSLDgst digest, bool assina,
                                    TSSLHashOutput modoSaida) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw EOrtaDFeException(QStringLiteral("Arquivo: %1 não encontrado").arg(arquivo));
    return CalcHash(&f, digest, assina, modoSaida);
}

// An empty hash is rejected with an exception, so that a missing value is not reported as a mere
// mismatch.
bool TDFeSSL::ValidarHash(const QByteArray& data, TSSLDgst digest, const QByteArray& hash, bool assinado) {
    if (data.isEmpty())
        throw EOrtaDFeException(QStringLiteral("Stream vazio"));
    if (hash.isEmpty())
        throw EOrtaDFeException(QStringLiteral("Hash vazio"));
    return m_crypt->ValidarHash(data, digest, hash, assinado);
}

bool TDFeSSL::ValidarHash(QIODevice* stream, TSSLDgst digest, const QByteArray& hash, bool assinado) {
    return ValidarHash(lerStream(stream), digest, hash, assinado);
}

bool TDFeSSL::ValidarHash(const QStringList& lines, TSSLDgst digest, const QByteArray& hash, bool assinado) {
    return ValidarHash((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8(), digest, hash,
                       assinado);
}

QByteArray TDFeSSL::CalcHMAC(const QByteArray& data, const QByteArray& keyIn, TSSLDgst digest) {
    QByteArray key = keyIn;
    if (key.size() > 64)
        key = m_crypt->CalcHash(key, digest, false);
    key = key.leftJustified(64, '\0');
    QByteArray ipad(64, Qt::Uninitialized), opad(64, Qt::Uninitialized);
    for (int i = 0; i < 64; ++i) {
        ipad[i] = char(key[i] ^ 0x36);
        opad[i] = char(key[i] ^ 0x5C);
    }
    // The inner hash covers ipad followed by the data, and the outer one covers opad followed by
    // the raw inner digest. Both go straight to the back end without signing, so empty data is
    // accepted here, unlike in CalcHash.
    return m_crypt->CalcHash(opad + m_crypt->CalcHash(ipad + data, digest, false), digest, false);
}

namespace {

// The UTF-8 declaration the input starts with (empty when none).
QString declaracaoUtf8(const QString& conteudoXML) {
    // Looks for the encoding in the first 50 characters, without regard to case, but returns the
    // declaration as it was written, through the closing "?>". Another encoding, or none, gives an
    // empty string.
    const QString head = conteudoXML.left(50).toLower();
    const qsizetype enc = head.indexOf(QLatin1String("encoding"));
    if (enc >= 0 && head.indexOf(QLatin1String("utf-8"), enc) > enc) {
        const qsizetype e = conteudoXML.indexOf(QLatin1String("?>"));
        if (conteudoXML.startsWith(QLatin1String("<?")) && e >= 0)
            return conteudoXML.left(e + 2);
    }
    return QString();
}

// Keeps a UTF-8 declaration of the input.
void manterDeclaracao(QString& result, const QString& declaracao) {
    // Puts the original declaration back in front, or in place of a different one, so the caller
    // gets the text with the same header it passed in. An empty declaration leaves the result
    // alone.
    if (declaracao.isEmpty())
        return;
    if (!result.startsWith(QLatin1String("<?"))) {
        result.prepend(declaracao);
    } else {
        const qsizetype e = result.indexOf(QLatin1String("?>"));
        if (result.left(e + 2) != declaracao)
            result = declaracao + result.mid(e + 2);
    }
}

} // namespace

QString TDFeSSL::Assinar(const QString& conteudoXML, const QString& docElement, const QString& infElement,
                         const QString& signatureNode, const QString& selectionNamespaces,
                         const QString& idSignature, const QString& idAttr, const QString& idSignatureValue) {
    // Taken from the original input, so it is restored even when the callback or the signer
    // returns text without it.
    const QString declaracao = declaracaoUtf8(conteudoXML);
    QString result;
    bool trocado = false;
    if (AntesDeAssinar) {
        QString copia = conteudoXML;
        AntesDeAssinar(copia, docElement, infElement, signatureNode, selectionNamespaces, idSignature);
        // A callback that changes its copy is taken to have done the signing, and the back end is
        // then skipped. An unchanged copy means it declined, and normal signing follows.
        if (copia != conteudoXML) {
            result = copia;
            trocado = true;
        }
    }
    if (!trocado)
        result = m_xmlSign->Assinar(conteudoXML, docElement, infElement, signatureNode, selectionNamespaces,
                                    idSignature, idAttr, idSignatureValue);
    manterDeclaracao(result, declaracao);
    return result;
}

QString TDFeSSL::Assinar(TOrtaXmlDocument& documento, const QString& conteudoXML, const QString& docElement,
                         const QString& infElement, const QString& signatureNode,
                         const QString& selectionNamespaces, const QString& idSignature,
                         const QString& idAttr, const QString& idSignatureValue) {
    // The callback works on text, so with one installed the string overload does the signing and
    // the result is parsed afterwards. Without it the back end fills documento itself.
    if (AntesDeAssinar) {
        const QString assinado = Assinar(conteudoXML, docElement, infElement, signatureNode,
                                         selectionNamespaces, idSignature, idAttr, idSignatureValue);
        documento.loadFromXml(assinado);
        return assinado;
    }
    QString result =
        m_xmlSign->AssinarDocumento(documento, conteudoXML, docElement, infElement, signatureNode,
                                    selectionNamespaces, idSignature, idAttr, idSignatureValue);
    manterDeclaracao(result, declaracaoUtf8(conteudoXML));
    return result;
}

bool TDFeSSL::Validar(const QString& conteudoXML, const QString& arqSchema, QString& msgErro) {
    // Schema problems are raised as exceptions here, before the back end runs, so msgErro and a
    // false result are left for what validation itself reports.
    if (arqSchema.trimmed().isEmpty())
        throw EOrtaDFeException(QStringLiteral("Arquivo de Schema não especificado"));
    if (!QFileInfo::exists(arqSchema))
        throw EOrtaDFeException(QStringLiteral("Arquivo \r\n") + arqSchema +
                                QStringLiteral("\r\nNão encontrado"));
    return m_xmlSign->Validar(conteudoXML, arqSchema, msgErro);
}

bool TDFeSSL::Validar(TOrtaXmlDocument& documento, const QString& arqSchema, QString& msgErro) {
    if (arqSchema.trimmed().isEmpty())
        throw EOrtaDFeException(QStringLiteral("Arquivo de Schema não especificado"));
    if (!QFileInfo::exists(arqSchema))
        throw EOrtaDFeException(QStringLiteral("Arquivo \r\n") + arqSchema +
                                QStringLiteral("\r\nNão encontrado"));
    return m_xmlSign->ValidarDocumento(documento, arqSchema, msgErro);
}

bool TDFeSSL::VerificarAssinatura(const QString& conteudoXML, QString& msgErro, const QString& infElement,
                                  const QString& signatureNode, const QString& selectionNamespaces,
                                  const QString& idSignature, const QString& idAttr) {
    return m_xmlSign->VerificarAssinatura(conteudoXML, msgErro, infElement, signatureNode,
                                          selectionNamespaces, idSignature, idAttr);
}

bool TDFeSSL::VerificarAssinatura(const TOrtaXmlNode& assinado, QString& msgErro, QByteArray* certificado,
                                  const QString& idAttr) {
    return m_xmlSign->VerificarAssinaturaElemento(assinado, msgErro, idAttr, certificado);
}

namespace {

// State of one send in a worker thread; shared with the thread so that an abandoned send ends on its own.
struct TDFeSendThread {
    // Shares ownership of the send mutex, so it stays alive for a worker that outlasts the TDFeSSL
    // object that started it.
    std::shared_ptr<QMutex> lock;
    std::unique_ptr<TDFeSSLHttpClass> http;
    QString xml, url, soapAction, mimeType;
    QMutex dataLock;
    QString resposta, erro;
    std::atomic<bool> httpDone{false};
    std::atomic<bool> terminated{false};

    // True once there is an answer or an error, or the thread has finished. The strings are read
    // under dataLock because the worker writes them from its own thread.
    bool done() {
        QMutexLocker l(&dataLock);
        return terminated || !resposta.isEmpty() || !erro.isEmpty();
    }

    static void run(const std::shared_ptr<TDFeSendThread>& self) {
        try {
            // Holds the send lock for the whole request, so requests of the same TDFeSSL run one
            // at a time even when each has its own thread.
            QMutexLocker lock(self->lock.get());
            const QString r =
                self->http->Enviar(self->xml, self->url, self->soapAction, self->mimeType, QString(), true);
            self->httpDone = true;
            QMutexLocker l(&self->dataLock);
            self->resposta = r;
        } catch (const std::exception& e) {
            // An exception leaving a std::thread function would end the process, so its text is
            // stored for the waiting caller, who throws it again as EOrtaDFeException.
            self->httpDone = true;
            QMutexLocker l(&self->dataLock);
            self->erro = QString::fromUtf8(e.what());
        }
        self->terminated = true;
    }
};

} // namespace

QString TDFeSSL::Enviar(QString& conteudoXML, const QString& aURL, const QString& aSoapAction,
                        const QString& aMimeType, const QString& authorizationHeader,
                        bool validateReturnCode) {
    // Must run before m_sendLock is taken: loading from a URL goes through HTTPGet, which locks
    // the same mutex, and a QMutex locked twice by one thread deadlocks.
    if (UseCertificateHTTP)
        CarregarCertificadoSeNecessario();
    const QString mime =
        aMimeType.isEmpty() ? QStringLiteral("application/soap+xml; charset=utf-8") : aMimeType;
    if (!TimeOutPorThread) {
        QMutexLocker lock(m_sendLock.get());
        return m_http->Enviar(conteudoXML, aURL, aSoapAction, mime, authorizationHeader, validateReturnCode);
    }
    if (conteudoXML.isEmpty() || aURL.isEmpty())
        throw EOrtaDFeException(QStringLiteral("TDFeSendThread, parâmetros inválidos"));
    // The clock starts before the worker does, so time spent waiting for the send lock counts
    // against the limit too.
    QElapsedTimer clock;
    clock.start();
    // Integer division rounds down to whole seconds: a TimeOut of 2500 waits about 2000 ms.
    const qint64 limite = qint64(TimeOut / 1000) * 1000;
    auto state = std::make_shared<TDFeSendThread>();
    state->lock = m_sendLock;
    // The worker gets its own HTTP object, so its request and response fields are not shared with
    // m_http.
    state->http = m_http->Clone();
    state->xml = conteudoXML;
    state->url = aURL;
    state->soapAction = aSoapAction;
    state->mimeType = mime;
    std::thread worker(&TDFeSendThread::run, state);
    // Polls every 50 ms, so an answer may be noticed up to about that much late.
    while (!state->done() && clock.elapsed() <= limite)
        QThread::msleep(50);
    QString resposta, erro;
    {
        QMutexLocker l(&state->dataLock);
        resposta = state->resposta;
        erro = state->erro;
    }
    if (state->done()) {
        worker.join();
    } else {
        // Abortar is called only while the request is still under way. The thread must be joined
        // or detached before worker is destroyed, because destroying a joinable std::thread
        // terminates the process.
        if (!state->httpDone)
            state->http->Abortar();
        worker.detach(); // it keeps its own state and ends when its request returns
    }
    if (!erro.isEmpty())
        throw EOrtaDFeException(QStringLiteral("Erro na thread de envio: ") + erro);
    if (resposta.isEmpty())
        throw EOrtaDFeException(QStringLiteral("Timeout - Não foi possível obter a resposta do servidor"));
    return resposta;
}

// Plain download on the shared HTTP object, under the send lock. It does not check the status, so
// callers must look at GetHTTPResultCode() themselves, as the URL loader does.
QByteArray TDFeSSL::HTTPGet(const QString& aURL) {
    QMutexLocker lock(m_sendLock.get());
    m_http->URL = aURL;
    m_http->Method = QStringLiteral("GET");
    // These fields may still hold values from an earlier Enviar, such as a body or an
    // Authorization header, which must not go out with this GET.
    m_http->DataReq.clear();
    m_http->HeaderReq.clear();
    m_http->SoapAction.clear();
    m_http->MimeType.clear();
    m_http->Execute();
    return m_http->DataResp;
}

} // namespace ortaga::fiscal
