// Cryptography back end over OpenSSL: PKCS#12 certificates, digests and RSA signatures.

#include "CadeiaICPBrasil.h"
#include "DFeSSL.h"

#include "OrtaDFeUtil.h"
#include "OrtaUtil.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <libp11.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

#include <map>
#include <memory>
#include <mutex>

namespace ortaga::fiscal {

namespace {

// Empties this thread's OpenSSL error queue into the text, oldest entry first, so a second call
// returns an empty string. Entries left by earlier work would show up in the message too, which is
// why the queue is cleared at several points below.
QString opensslErrors() {
    QStringList lines;
    while (unsigned long e = ERR_get_error()) {
        char buf[256];
        ERR_error_string_n(e, buf, sizeof buf);
        lines << QString::fromLatin1(buf);
    }
    return lines.join(QStringLiteral("\r\n"));
}

// Names looked up with EVP_get_digestbyname give null where the library lacks the algorithm, so
// callers must test the result. dgstSHA and dgstSHA1 both mean SHA-1.
const EVP_MD* digestOf(TSSLDgst d) {
    switch (d) {
    case TSSLDgst::dgstMD2:
        return EVP_get_digestbyname("MD2");
    case TSSLDgst::dgstMD4:
        return EVP_get_digestbyname("MD4");
    case TSSLDgst::dgstMD5:
        return EVP_md5();
    case TSSLDgst::dgstRMD160:
        return EVP_get_digestbyname("RIPEMD160");
    case TSSLDgst::dgstSHA:
        return EVP_get_digestbyname("SHA1");
    case TSSLDgst::dgstSHA1:
        return EVP_sha1();
    case TSSLDgst::dgstSHA256:
        return EVP_sha256();
    case TSSLDgst::dgstSHA512:
        return EVP_sha512();
    }
    return nullptr;
}

// The enum value is the index, so the table must keep the order in which TSSLDgst is declared.
const char* digestName(TSSLDgst d) {
    static const char* names[] = {"MD2", "MD4", "MD5", "RMD160", "SHA", "SHA1", "SHA256", "SHA512"};
    return names[int(d)];
}

QString nameText(const X509_NAME* name) {
    // Most specific first ("CN=..., OU=..., O=..., C=BR"), values in UTF-8.
    QStringList parts;
    for (int i = X509_NAME_entry_count(name) - 1; i >= 0; --i) {
        const X509_NAME_ENTRY* e = X509_NAME_get_entry(name, i);
        const int nid = OBJ_obj2nid(X509_NAME_ENTRY_get_object(e));
        const char* sn = OBJ_nid2sn(nid);
        unsigned char* utf8 = nullptr;
        // The call allocates utf8. On failure it returns a negative length and utf8 stays null,
        // which OPENSSL_free accepts; the part is then kept with an empty value.
        const int len = ASN1_STRING_to_UTF8(&utf8, X509_NAME_ENTRY_get_data(e));
        const QString value = len >= 0 ? QString::fromUtf8(reinterpret_cast<char*>(utf8), len) : QString();
        OPENSSL_free(utf8);
        parts << QString::fromLatin1(sn ? sn : "?") + QLatin1Char('=') + value;
    }
    return parts.join(QStringLiteral(", "));
}

QDateTime asn1Time(const ASN1_TIME* t) {
    struct tm tmv {};
    // A null time has to be stopped here, since ASN1_TIME_to_tm would read it as the current time.
    // tm counts years from 1900 and months from 0, so 125 and 2 become 2025 and March.
    if (!t || ASN1_TIME_to_tm(t, &tmv) != 1)
        return QDateTime();
    const QDateTime utc(QDate(tmv.tm_year + 1900, tmv.tm_mon + 1, tmv.tm_mday),
                        QTime(tmv.tm_hour, tmv.tm_min, tmv.tm_sec), Qt::UTC);
    return utc.toLocalTime();
}

// Tax number from the ICP-Brasil alternative-name fields (CNPJ 2.16.76.1.3.3; CPF inside 2.16.76.1.3.1).
QString icpBrasilTaxNumber(X509* cert) {
    auto* names = static_cast<GENERAL_NAMES*>(X509_get_ext_d2i(cert, NID_subject_alt_name, nullptr, nullptr));
    if (!names)
        return QString();
    QString cnpj, cpf;
    for (int i = 0; i < sk_GENERAL_NAME_num(names); ++i) {
        const GENERAL_NAME* gn = sk_GENERAL_NAME_value(names, i);
        if (gn->type != GEN_OTHERNAME)
            continue;
        char oid[64];
        // The final 1 asks for the dotted number even when OpenSSL knows a name for the
        // identifier, so the text comparisons below hold.
        OBJ_obj2txt(oid, sizeof oid, gn->d.otherName->type_id, 1);
        const ASN1_TYPE* v = gn->d.otherName->value;
        if (!v || (v->type != V_ASN1_OCTET_STRING && v->type != V_ASN1_UTF8STRING &&
                   v->type != V_ASN1_PRINTABLESTRING && v->type != V_ASN1_IA5STRING))
            continue;
        const ASN1_STRING* s = v->value.asn1_string;
        const QString text = QString::fromLatin1(reinterpret_cast<const char*>(ASN1_STRING_get0_data(s)),
                                                 ASN1_STRING_length(s));
        // The CPF field starts with a birth date of 8 digits, followed by the 11 of the CPF:
        // positions 8 to 18, hence the minimum of 19 characters.
        if (qstrcmp(oid, "2.16.76.1.3.3") == 0)
            cnpj = OrtaUtil::OnlyAlphaNum(text).left(14);
        else if (qstrcmp(oid, "2.16.76.1.3.1") == 0 && text.size() >= 19)
            cpf = text.mid(8, 11);
    }
    GENERAL_NAMES_free(names);
    // A valid CNPJ wins over a CPF. A number that fails its check is not returned, so the result
    // is a valid number or empty.
    if (OrtaDFeUtil::ValidarCNPJ(cnpj))
        return cnpj;
    return OrtaDFeUtil::ValidarCPF(cpf) ? cpf : QString();
}

// Keeps one certificate at a time, loaded from a PFX, from a token or as a bare public
// certificate. m_cert and m_key hold it, and m_pkcs11 is set only for a token, where it owns the
// key; the other methods choose by these three. Each load begins with liberar(), so a failed load
// leaves nothing loaded. CalcHash, when signing, and ValidarHash, when checking a signature, ask
// FpDFeSSL to load a certificate if they lack one.
class TDFeOpenSSL : public TDFeSSLCryptClass {
public:
    explicit TDFeOpenSSL(TDFeSSL& ssl) : TDFeSSLCryptClass(ssl) {
        // Older PKCS#12 files (RC2, 3DES) need the legacy algorithms.
        static const bool providers = [] {
            // The static runs this once for the process, at the first instance. A provider that
            // cannot be loaded is not reported here; the last argument keeps OpenSSL's fallback
            // providers available.
            OSSL_PROVIDER_try_load(nullptr, "legacy", 1);
            OSSL_PROVIDER_try_load(nullptr, "default", 1);
            return true;
        }();
        (void)providers;
    }
    ~TDFeOpenSSL() override { liberar(); }
    const char* ClassName() const override { return "TDFeOpenSSL"; }

    QString Versao() const override { return QString::fromLatin1(OpenSSL_version(OPENSSL_VERSION)); }

    void CarregarCertificadoDeDadosPFX() override {
        liberar();
        const QByteArray dados = GetCertPFXData();
        const QByteArray senha = FpDFeSSL.Senha();
        // Old entries would otherwise appear in the message of the exception below.
        ERR_clear_error();
        // The BIO reads dados in place without copying it, so dados must live until BIO_free.
        BIO* bio = BIO_new_mem_buf(dados.constData(), int(dados.size()));
        PKCS12* p12 = d2i_PKCS12_bio(bio, nullptr);
        BIO_free(bio);
        EVP_PKEY* pkey = nullptr;
        X509* cert = nullptr;
        STACK_OF(X509)* ca = nullptr;
        // PKCS12_parse can succeed without giving a certificate, so cert is tested too. A missing
        // key is no error here: m_key stays null and the type becomes tpcDesconhecido.
        const bool ok = p12 && PKCS12_parse(p12, senha.constData(), &pkey, &cert, &ca) == 1 && cert;
        if (p12)
            PKCS12_free(p12);
        if (ca)
            sk_X509_pop_free(ca, X509_free);
        if (!ok) {
            EVP_PKEY_free(pkey);
            X509_free(cert);
            throw EOrtaDFeException(
                QStringLiteral(
                    "Erro ao ler informações do Certificado.\r\nProvavelmente a senha está errada\r\n") +
                opensslErrors());
        }
        m_key = pkey;
        m_cert = cert;
    }

    // The store of this platform is a PKCS#11 module (token, smart card): the certificate whose serial number
    // matches is looked for on every token present, and its key is used where it lies, after the PIN.
    void CarregarCertificadoDeNumeroSerie() override {
        liberar();
        const QString modulo = FpDFeSSL.ModuloPKCS11.trimmed();
        // Both sides are compared without leading zeros, as serieDe gives them: "00A1" and "A1"
        // are the same number.
        const QString serie = semZerosAEsquerda(FpDFeSSL.NumeroSerie());
        if (modulo.isEmpty())
            throw EOrtaDFeException(
                QStringLiteral(
                    "Certificado A3 (número de série %1): o repositório de certificados não está "
                    "configurado.\r\n"
                    "Informe o módulo PKCS#11 do token ou da leitora de cartão (ModuloPKCS11 na seção "
                    "[Certificado] do Configuracoes.ini).")
                    .arg(FpDFeSSL.NumeroSerie()));
        // The module's lists are shared by every user of the module: looked at under the lock, which is let
        // go only while the PIN is asked (the PIN window may wait on the window thread).
        std::unique_lock trava(travaModulos());
        // abrirModulo takes the same mutex again, which works because it is recursive.
        auto sessao = abrirModulo(modulo);
        PKCS11_SLOT* slot = nullptr;
        PKCS11_CERT* certificado = nullptr;
        // Sets slot and certificado to entries of the module's own lists, which are borrowed and
        // not freed here. The first match ends both loops, the outer one through its !certificado
        // test; no match throws.
        const auto procurar = [&] {
            slot = nullptr;
            certificado = nullptr;
            for (unsigned int i = 0; i < sessao->quantos && !certificado; ++i) {
                PKCS11_SLOT* s = sessao->leitoras + i;
                if (!s->token || !s->token->initialized)
                    continue;
                PKCS11_CERT* certs = nullptr;
                unsigned int n = 0;
                if (PKCS11_enumerate_certs(s->token, &certs, &n) != 0)
                    continue;
                for (unsigned int j = 0; j < n; ++j)
                    if (certs[j].x509 && serieDe(certs[j].x509) == serie) {
                        slot = s;
                        certificado = certs + j;
                        break;
                    }
            }
            ERR_clear_error();
            if (!certificado)
                throw EOrtaDFeException(
                    QStringLiteral(
                        "Certificado de número de série %1 não encontrado no token (módulo %2).\r\n"
                        "Verifique se o token ou o cartão está conectado.")
                        .arg(FpDFeSSL.NumeroSerie(), modulo));
        };
        procurar();
        // Copied now, because slot is looked up again after the lock has been released.
        const QString token = QString::fromUtf8(slot->token->label).trimmed();
        int logado = 0;
        // A failed query of the login state counts as not logged in. A token already logged in
        // skips the PIN.
        if (slot->token->loginRequired && (PKCS11_is_logged_in(slot, 0, &logado) != 0 || !logado)) {
            QByteArray pin;
            trava.unlock();
            // No callback, a refusal and an empty PIN are treated alike, as no PIN given.
            const bool informado = FpDFeSSL.PedirPIN && FpDFeSSL.PedirPIN(token, pin) && !pin.isEmpty();
            trava.lock();
            if (!informado) {
                OPENSSL_cleanse(pin.data(), size_t(pin.size()));
                throw EOrtaDFeException(
                    QStringLiteral("O PIN do token \"%1\" não foi informado: o certificado A3 não pode ser "
                                   "usado.")
                        .arg(token));
            }
            // The lists may have changed meanwhile: the certificate is looked for again.
            try {
                procurar();
            } catch (...) {
                OPENSSL_cleanse(pin.data(), size_t(pin.size()));
                throw;
            }
            const int r = PKCS11_login(slot, 0, pin.constData());
            // Wiped before the result is tested, so the throw below cannot skip it.
            OPENSSL_cleanse(pin.data(), size_t(pin.size()));
            if (r != 0)
                throw EOrtaDFeException(QStringLiteral("PIN do token \"%1\" incorreto ou bloqueado.\r\n%2")
                                            .arg(token, opensslErrors()));
        }
        // The key is sought after the login because a token's private objects are normally not
        // visible before it.
        PKCS11_KEY* chave = PKCS11_find_key(certificado);
        EVP_PKEY* pkey = chave ? PKCS11_get_private_key(chave) : nullptr;
        if (!pkey)
            throw EOrtaDFeException(
                QStringLiteral("A chave privada do certificado %1 não foi encontrada no token \"%2\".\r\n%3")
                    .arg(FpDFeSSL.NumeroSerie(), token, opensslErrors()));
        // The listed certificate belongs to the module's lists, while m_cert is freed by
        // liberar(); hence a copy of its own.
        m_cert = X509_dup(certificado->x509);
        m_key = pkey;
        // From here ChaveNoToken owns the key and the session; m_key is only a second pointer to
        // the same key.
        m_pkcs11 = std::make_shared<ChaveNoToken>(std::move(sessao), pkey);
    }

    // Every certificate on the tokens of the store, read without the PIN.
    void LerCertificadosStore() override {
        ListaCertificados.clear();
        const QString modulo = FpDFeSSL.ModuloPKCS11.trimmed();
        if (modulo.isEmpty())
            throw EOrtaDFeException(QStringLiteral(
                "O repositório de certificados A3 não está configurado.\r\nInforme o módulo "
                "PKCS#11 do token ou da leitora de cartão (ModuloPKCS11 na seção [Certificado] "
                "do Configuracoes.ini)."));
        std::lock_guard trava(travaModulos());
        const auto sessao = abrirModulo(modulo);
        for (unsigned int i = 0; i < sessao->quantos; ++i) {
            PKCS11_SLOT* s = sessao->leitoras + i;
            PKCS11_CERT* certs = nullptr;
            unsigned int n = 0;
            // A token that cannot be read is skipped, so it does not hide the certificates of the
            // others.
            if (!s->token || !s->token->initialized || PKCS11_enumerate_certs(s->token, &certs, &n) != 0)
                continue;
            for (unsigned int j = 0; j < n; ++j)
                if (certs[j].x509) {
                    TDadosCertificado d;
                    preencher(d, certs[j].x509);
                    d.Tipo = TSSLTipoCertificado::tpcA3;
                    ListaCertificados << d;
                }
        }
        ERR_clear_error();
    }

    void LerInfoCertificadoCarregado() override {
        if (!m_cert)
            return;
        preencher(DadosCertificado, m_cert);
        // Without a key, as after CarregarCertificadoPublico, the type is unknown; a key with
        // m_pkcs11 is on a token (A3), and one without it came from a PFX (A1).
        DadosCertificado.Tipo = !m_key     ? TSSLTipoCertificado::tpcDesconhecido
                                : m_pkcs11 ? TSSLTipoCertificado::tpcA3
                                           : TSSLTipoCertificado::tpcA1;
    }

    // Static and fed by the caller, so that it serves both the loaded certificate and those merely
    // listed. Tipo is left to the caller, since the certificate alone does not show where its key
    // lies.
    static void preencher(TDadosCertificado& d, X509* cert) {
        const ASN1_INTEGER* serial = X509_get0_serialNumber(cert);
        BIGNUM* bn = ASN1_INTEGER_to_BN(serial, nullptr);
        // BN_bn2hex writes whole bytes, so 0xA1B becomes "0A1B"; serials therefore have to lose
        // their leading zeros before they are compared.
        char* hex = BN_bn2hex(bn);
        d.NumeroSerie = QString::fromLatin1(hex).toUpper();
        OPENSSL_free(hex);
        BN_free(bn);
        d.SetSubjectName(nameText(X509_get_subject_name(cert)));
        if (d.CNPJ.isEmpty())
            d.CNPJ = icpBrasilTaxNumber(cert);
        d.SetIssuerName(nameText(X509_get_issuer_name(cert)));
        d.DataVenc = asn1Time(X509_get0_notAfter(cert));
        unsigned char* der = nullptr;
        const int len = i2d_X509(cert, &der);
        d.DER64base = QString::fromLatin1(QByteArray(reinterpret_cast<char*>(der), len).toBase64());
        OPENSSL_free(der);
    }

    // data is the plain content in both modes: with assina false the result is its digest, with
    // assina true a signature made over that digest with the certificate's key. Failures throw and
    // no partial value is returned.
    QByteArray CalcHash(const QByteArray& data, TSSLDgst digest, bool assina) override {
        const EVP_MD* md = digestOf(digest);
        if (!md)
            throw EOrtaDFeException(QStringLiteral("Erro ao carregar Digest: %1\r\n%2")
                                        .arg(QLatin1String(digestName(digest)), opensslErrors()));
        if (!assina) {
            unsigned char out[EVP_MAX_MD_SIZE];
            unsigned int len = 0;
            if (EVP_Digest(data.constData(), size_t(data.size()), out, &len, md, nullptr) != 1)
                throw EOrtaDFeException(QStringLiteral("Erro ao calcular Hash\r\n") + opensslErrors());
            return QByteArray(reinterpret_cast<char*>(out), int(len));
        }
        // The certificate is loaded on first use. The second test catches one that came without a
        // private key.
        if (!m_key)
            FpDFeSSL.CarregarCertificado();
        if (!m_key)
            throw EOrtaDFeException(QStringLiteral("Chave privada do certificado não carregada"));
        EVP_MD_CTX* ctx = EVP_MD_CTX_new();
        size_t len = 0;
        QByteArray sig;
        // EVP_DigestSign is called twice: with no buffer it gives the largest possible size, then
        // it writes the signature and sets len to the real one. A 2048-bit RSA key gives 256 bytes
        // both times; the second resize matters where the real size is smaller.
        bool ok = EVP_DigestSignInit(ctx, nullptr, md, nullptr, m_key) == 1 &&
                  EVP_DigestSign(ctx, nullptr, &len, reinterpret_cast<const unsigned char*>(data.constData()),
                                 size_t(data.size())) == 1;
        if (ok) {
            sig.resize(qsizetype(len));
            ok = EVP_DigestSign(ctx, reinterpret_cast<unsigned char*>(sig.data()), &len,
                                reinterpret_cast<const unsigned char*>(data.constData()),
                                size_t(data.size())) == 1;
            sig.resize(qsizetype(len));
        }
        EVP_MD_CTX_free(ctx);
        if (!ok)
            throw EOrtaDFeException(QStringLiteral("Erro ao assinar\r\n") + opensslErrors());
        return sig;
    }

    bool ValidarHash(const QByteArray& data, TSSLDgst digest, const QByteArray& hash,
                     bool assinado) override {
        if (!assinado)
            return CalcHash(data, digest, false) == hash;
        if (!m_cert)
            FpDFeSSL.CarregarCertificado();
        const EVP_MD* md = digestOf(digest);
        // Borrowed from m_cert, so it is not freed. The public key is enough here, which lets a
        // certificate loaded without its private key verify signatures.
        EVP_PKEY* pub = m_cert ? X509_get0_pubkey(m_cert) : nullptr;
        if (!md || !pub)
            return false;
        EVP_MD_CTX* ctx = EVP_MD_CTX_new();
        const bool ok =
            EVP_DigestVerifyInit(ctx, nullptr, md, nullptr, pub) == 1 &&
            EVP_DigestVerify(ctx, reinterpret_cast<const unsigned char*>(hash.constData()),
                             size_t(hash.size()), reinterpret_cast<const unsigned char*>(data.constData()),
                             size_t(data.size())) == 1;
        EVP_MD_CTX_free(ctx);
        // A signature that does not match leaves entries in the queue, which are dropped here: the
        // answer is just false.
        ERR_clear_error();
        return ok;
    }

    bool CarregarCertificadoPublico(const QString& dadosX509Base64) override {
        liberar();
        const QByteArray der = QByteArray::fromBase64(dadosX509Base64.trimmed().toLatin1());
        // d2i_X509 moves the pointer it is given, hence a separate one and not der's own.
        const unsigned char* p = reinterpret_cast<const unsigned char*>(der.constData());
        m_cert = d2i_X509(nullptr, &p, long(der.size()));
        if (!m_cert)
            return false;
        LerInfoCertificadoCarregado();
        CertificadoLido = true;
        return true;
    }

    void DescarregarCertificado() override {
        liberar();
        TDFeSSLCryptClass::DescarregarCertificado();
    }

    QByteArray ChavePrivadaPEM() const override {
        if (!m_key || m_pkcs11) // a token's key never leaves it
            return QByteArray();
        BIO* bio = BIO_new(BIO_s_mem());
        // No cipher is given, so the PEM text holds the private key unencrypted.
        PEM_write_bio_PrivateKey(bio, m_key, nullptr, nullptr, 0, nullptr, nullptr);
        return drain(bio);
    }

    std::shared_ptr<evp_pkey_st> ChaveToken() const override {
        // The result points to the key but shares the count of the whole ChaveNoToken, so its
        // holder keeps the module session alive too. A key from a PFX gives null here.
        return m_pkcs11 ? std::shared_ptr<evp_pkey_st>(m_pkcs11, m_pkcs11->chave) : nullptr;
    }

    QByteArray CertificadoPEM() const override {
        if (!m_cert)
            return QByteArray();
        BIO* bio = BIO_new(BIO_s_mem());
        PEM_write_bio_X509(bio, m_cert);
        return drain(bio);
    }

private:
    // Takes over the BIO. The data belong to it, so they are copied before BIO_free.
    static QByteArray drain(BIO* bio) {
        char* p = nullptr;
        const long n = BIO_get_mem_data(bio, &p);
        QByteArray r(p, int(n));
        BIO_free(bio);
        return r;
    }

    // One load of a module for the whole process: a second load would share the module's state, and its
    // unload would finalise the module under the first (its sessions and keys would stop working).
    // Its slots are read once: releasing them closes every session of the slot.
    struct ModuloPKCS11 {
        PKCS11_CTX* ctx = nullptr;
        // Kept apart from ctx because a context can exist whose load failed; unloading is only for
        // one that succeeded.
        bool carregado = false;
        PKCS11_SLOT* leitoras = nullptr;
        unsigned int quantos = 0;
        ~ModuloPKCS11() {
            // Locked here because the last holder may let go outside the lock. The slots are
            // released first, then the module is unloaded, and the context that both calls need
            // goes last.
            std::lock_guard l(travaModulos());
            if (leitoras)
                PKCS11_release_all_slots(ctx, leitoras, quantos);
            if (carregado)
                PKCS11_CTX_unload(ctx);
            if (ctx)
                PKCS11_CTX_free(ctx);
        }
    };

    static std::recursive_mutex& travaModulos() {
        // Recursive because the loading methods hold it while abrirModulo, and possibly a module's
        // destructor, take it again.
        static std::recursive_mutex t;
        return t;
    }

    // The module and its slots stay loaded while a token's key is in use. The list is the module's as it was
    // read: look at it under travaModulos().
    struct SessaoPKCS11 {
        std::shared_ptr<ModuloPKCS11> modulo;
        PKCS11_SLOT* leitoras = nullptr;
        unsigned int quantos = 0;
    };

    // A token's key with the module session it needs: the key goes first. Shared with the HTTPS connections
    // that use the key, so the session outlives them even when the certificate is unloaded meanwhile.
    struct ChaveNoToken {
        ChaveNoToken(std::unique_ptr<SessaoPKCS11> s, EVP_PKEY* k) : sessao(std::move(s)), chave(k) {}
        ~ChaveNoToken() {
            EVP_PKEY_free(chave);
            sessao.reset();
        }
        std::unique_ptr<SessaoPKCS11> sessao;
        EVP_PKEY* chave;
    };

    // The store's module loaded (or the load already in use), with its slots read. Throws with the reason.
    static std::unique_ptr<SessaoPKCS11> abrirModulo(const QString& modulo) {
        // A bare file name would leave the choice of the file to the loader's search path.
        if (!QFileInfo(modulo).isAbsolute() || !QFileInfo(modulo).isFile())
            throw EOrtaDFeException(
                QStringLiteral("Módulo PKCS#11 não encontrado: %1\r\nInforme o caminho completo do arquivo.")
                    .arg(modulo));
        std::lock_guard l(travaModulos());
        // Weak pointers, so the map itself does not keep a module loaded: once the last holder is
        // gone, lock() gives null and the module is loaded afresh.
        static std::map<QString, std::weak_ptr<ModuloPKCS11>> carregados;
        auto sessao = std::make_unique<SessaoPKCS11>();
        sessao->modulo = carregados[modulo].lock();
        if (!sessao->modulo) {
            auto m = std::make_shared<ModuloPKCS11>();
            m->ctx = PKCS11_CTX_new();
            if (!m->ctx || PKCS11_CTX_load(m->ctx, QFile::encodeName(modulo).constData()) != 0)
                throw EOrtaDFeException(QStringLiteral("Não foi possível carregar o módulo PKCS#11 %1\r\n%2")
                                            .arg(modulo, opensslErrors()));
            m->carregado = true;
            carregados[modulo] = m;
            sessao->modulo = std::move(m);
        }
        // Read once per load: a token plugged in later is seen when nothing holds the module any more.
        ModuloPKCS11& m = *sessao->modulo;
        // leitoras stays null until a reading has filled it, so the slots of a load already in use
        // are not read again.
        if (!m.leitoras && PKCS11_enumerate_slots(m.ctx, &m.leitoras, &m.quantos) != 0)
            throw EOrtaDFeException(
                QStringLiteral("Não foi possível ler as leitoras do módulo PKCS#11 %1").arg(modulo));
        sessao->leitoras = m.leitoras;
        sessao->quantos = m.quantos;
        return sessao;
    }

    static QString semZerosAEsquerda(const QString& hex) {
        QString r = TDFeSSL::NormalizarNumeroSerie(hex);
        // The last digit stays: "000" gives "0" and "00A1" gives "A1".
        while (r.size() > 1 && r.startsWith(QLatin1Char('0')))
            r.remove(0, 1);
        return r;
    }

    static QString serieDe(X509* cert) {
        BIGNUM* bn = ASN1_INTEGER_to_BN(X509_get0_serialNumber(cert), nullptr);
        char* hex = bn ? BN_bn2hex(bn) : nullptr;
        const QString r = hex ? semZerosAEsquerda(QString::fromLatin1(hex)) : QString();
        OPENSSL_free(hex);
        BN_free(bn);
        return r;
    }

    void liberar() {
        // m_pkcs11 has to be tested before it is reset: freeing a token's key here too would
        // release it twice. Nulling the pointers lets the method be called again with nothing
        // loaded.
        if (!m_pkcs11)
            EVP_PKEY_free(m_key); // a token's key goes with the last holder of m_pkcs11
        X509_free(m_cert);
        m_key = nullptr;
        m_cert = nullptr;
        m_pkcs11.reset();
    }

    EVP_PKEY* m_key = nullptr;
    X509* m_cert = nullptr;
    std::shared_ptr<ChaveNoToken> m_pkcs11;
};

} // namespace

std::unique_ptr<TDFeSSLCryptClass> CriarDFeOpenSSL(TDFeSSL& ssl) {
    return std::make_unique<TDFeOpenSSL>(ssl);
}

namespace {

// The authorities of one folder: the ICP-Brasil roots trusted, the other authorities only helping to build a
// chain up to one of them.
struct Autoridades {
    X509_STORE* raizes = X509_STORE_new();
    STACK_OF(X509) * intermediarias = sk_X509_new_null();
    int quantasRaizes = 0;
    ~Autoridades() {
        // The store holds its own references to the roots, whereas the stack owns its
        // certificates, so these are freed one by one along with it.
        X509_STORE_free(raizes);
        sk_X509_pop_free(intermediarias, X509_free);
    }
};

QString campoDoNome(const X509_NAME* nome, int nid) {
    // Starting from -1 includes the first entry. When the field occurs more than once the first is
    // taken; a missing one gives an empty text.
    const int i = X509_NAME_get_index_by_NID(nome, nid, -1);
    if (i < 0)
        return QString();
    unsigned char* utf8 = nullptr;
    const int n = ASN1_STRING_to_UTF8(&utf8, X509_NAME_ENTRY_get_data(X509_NAME_get_entry(nome, i)));
    const QString r = n >= 0 ? QString::fromUtf8(reinterpret_cast<char*>(utf8), n) : QString();
    OPENSSL_free(utf8);
    return r;
}

// Every certificate of a PEM file (several may follow one another), or the one of a DER file.
QList<X509*> certificadosDoArquivo(const QByteArray& dados) {
    QList<X509*> r;
    BIO* bio = BIO_new_mem_buf(dados.constData(), int(dados.size()));
    // Ends at the first block that cannot be read, which includes the end of the file. The errors
    // this leaves are cleared below.
    while (X509* c = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr))
        r << c;
    BIO_free(bio);
    // DER is tried only when no PEM certificate was found. The caller owns the returned pointers.
    if (r.isEmpty()) {
        const unsigned char* p = reinterpret_cast<const unsigned char*>(dados.constData());
        if (X509* c = d2i_X509(nullptr, &p, long(dados.size())))
            r << c;
    }
    ERR_clear_error();
    return r;
}

std::shared_ptr<const Autoridades> autoridadesDe(const QString& pasta) {
    static QMutex trava;
    static QHash<QString, std::shared_ptr<const Autoridades>> lidas;
    // The folder as it is now (names, sizes, times): a bundle installed again is read again.
    const QFileInfoList arquivos = QDir(pasta).entryInfoList(QDir::Files, QDir::Name);
    // The key of the cache, such as "pasta|ac.crt:1500:1700000000000". A changed size or time
    // gives a new key and so a new reading.
    QString marca = pasta;
    for (const QFileInfo& i : arquivos)
        marca += QLatin1Char('|') + i.fileName() + QLatin1Char(':') + QString::number(i.size()) +
                 QLatin1Char(':') + QString::number(i.lastModified().toMSecsSinceEpoch());
    // Held during the reading as well, so two threads do not load the same folder twice.
    QMutexLocker l(&trava);
    if (const auto a = lidas.value(marca))
        return a;
    auto a = std::make_shared<Autoridades>();
    for (const QFileInfo& i : arquivos) {
        QFile f(i.filePath());
        if (f.size() > 1024 * 1024 || !f.open(QIODevice::ReadOnly))
            continue;
        for (X509* c : certificadosDoArquivo(f.readAll())) {
            const bool raiz = X509_check_issued(c, c) == X509_V_OK;
            // The store takes a reference of its own, so c is freed after a successful add. A root
            // refused by the name test or by the store falls to the last branch; a certificate
            // that is no root is handed to the stack, which then owns it.
            if (raiz &&
                campoDoNome(X509_get_subject_name(c), NID_organizationName) == QLatin1String("ICP-Brasil") &&
                X509_STORE_add_cert(a->raizes, c) == 1) {
                ++a->quantasRaizes;
                X509_free(c);
            } else if (!raiz) {
                sk_X509_push(a->intermediarias, c);
            } else {
                X509_free(c); // a root of another organisation is no anchor here
            }
        }
    }
    ERR_clear_error();
    lidas.insert(marca, a);
    return a;
}

} // namespace

// Checks the certificate, not the document's signature. Motivo is filled when the check fails;
// Titular and CNPJ are set before the chain is verified, so filled fields do not mean that the
// check passed.
TCertificadoAssinante VerificarCertificadoICPBrasil(const QByteArray& der, const QString& pastaAutoridades,
                                                    const QDateTime& momento) {
    TCertificadoAssinante r;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(der.constData());
    std::unique_ptr<X509, void (*)(X509*)> cert(d2i_X509(nullptr, &p, long(der.size())), X509_free);
    ERR_clear_error();
    if (!cert) {
        r.Motivo = QStringLiteral("O certificado da assinatura não pôde ser lido.");
        return r;
    }
    r.Titular = campoDoNome(X509_get_subject_name(cert.get()), NID_commonName);
    r.CNPJ = icpBrasilTaxNumber(cert.get());
    // Without a number in the extension, it is taken from the common name, after the last colon:
    // "EMPRESA:12345678000195" gives 12345678000195. It is used only if valid as a CNPJ or a CPF,
    // so r.CNPJ can hold either.
    if (r.CNPJ.isEmpty()) {
        const qsizetype doisPontos = r.Titular.lastIndexOf(QLatin1Char(':'));
        const QString doc = doisPontos < 0 ? QString() : OrtaUtil::OnlyNumber(r.Titular.mid(doisPontos + 1));
        if (OrtaDFeUtil::ValidarCNPJ(doc) || OrtaDFeUtil::ValidarCPF(doc))
            r.CNPJ = doc;
    }
    const std::shared_ptr<const Autoridades> a = autoridadesDe(pastaAutoridades);
    // Told apart from a failed chain, because here the authorities are missing and the certificate
    // has not been judged.
    if (a->quantasRaizes == 0) {
        r.Motivo = QStringLiteral("As autoridades certificadoras da ICP-Brasil não estão instaladas (%1).")
                       .arg(QDir::toNativeSeparators(pastaAutoridades));
        return r;
    }
    std::unique_ptr<X509_STORE_CTX, void (*)(X509_STORE_CTX*)> ctx(X509_STORE_CTX_new(), X509_STORE_CTX_free);
    // The intermediates are passed as untrusted: they can link the chain, but a root from raizes
    // must end it.
    if (!ctx || X509_STORE_CTX_init(ctx.get(), a->raizes, cert.get(), a->intermediarias) != 1) {
        ERR_clear_error();
        r.Motivo = QStringLiteral("Não foi possível verificar o certificado da assinatura.");
        return r;
    }
    // The chain as it stood when the document was signed: a supplier's certificate expires within a year.
    const QDateTime quando = momento.isValid() ? momento : QDateTime::currentDateTimeUtc();
    // The time applies to the whole chain. With an invalid momento the present time is used, and a
    // certificate expired by now then fails.
    X509_STORE_CTX_set_time(ctx.get(), 0, time_t(quando.toSecsSinceEpoch()));
    const bool ok = X509_verify_cert(ctx.get()) == 1;
    const int erro = X509_STORE_CTX_get_error(ctx.get());
    ERR_clear_error();
    if (ok) {
        r.Confiavel = true;
        return r;
    }
    static const struct {
        int codigo;
        const char* texto;
    } kMotivos[] = {
        {X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT, "é autoassinado, não pertence à ICP-Brasil"},
        {X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN, "não pertence à ICP-Brasil (autoridade raiz desconhecida)"},
        {X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY,
         "não pertence à ICP-Brasil (autoridade emissora desconhecida)"},
        {X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT,
         "não pertence à ICP-Brasil (autoridade emissora desconhecida)"},
        {X509_V_ERR_CERT_SIGNATURE_FAILURE, "não foi emitido pela autoridade que nomeia"},
        {X509_V_ERR_CERT_HAS_EXPIRED, "estava vencido na data de emissão do documento"},
        {X509_V_ERR_CERT_NOT_YET_VALID, "ainda não era válido na data de emissão do documento"},
    };
    // Used for codes missing from the table; a match replaces it.
    QString motivo = QStringLiteral("não tem uma cadeia de certificação válida (código %1)").arg(erro);
    for (const auto& m : kMotivos)
        if (m.codigo == erro)
            motivo = QString::fromUtf8(m.texto);
    // Both values go in by one arg call, so a % sequence in the holder's name is not taken for a
    // marker.
    r.Motivo = QStringLiteral("O certificado que assinou o documento (%1) %2.").arg(r.Titular, motivo);
    return r;
}

} // namespace ortaga::fiscal
