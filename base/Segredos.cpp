/*
 * Encrypts and decrypts stored secrets with AES-256-GCM and derives further keys from the same key
 * file. Both directions read that file through lerChave, but only encryption and derivation may
 * create it. A stored value is recognised by its prefix: with it the value is split into nonce,
 * cipher text and tag, and without it the value is read in one of the old forms. The path set by
 * definirArquivoChave is shared by all of these, so it has to be set before the first secret is
 * handled.
 */
#include "Segredos.h"

#include <QHash>
#include <QMessageAuthenticationCode>
#include <QMutex>

#include "Crypt.h"
#include "Erro.h"
#include "Programa.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

namespace ortaga {

namespace {

// Sizes in bytes. Nonce and tag sizes fix where decifrarSegredo cuts a stored value, so changing
// either makes the values already stored unreadable.
constexpr int TamanhoChave = 32;
constexpr int TamanhoNonce = 12;
constexpr int TamanhoTag = 16;
const QLatin1String Prefixo("ENC1:");

QString& arquivoDefinido() {
    static QString a;
    return a;
}

// Adds the key file's path to the reason, so that the user knows which file to copy from another
// computer.
Erro erroChave(const QString& motivo) {
    return Erro(
        QStringLiteral("%1\r\nArquivo da chave de criptografia desta instalação: %2\r\n"
                       "Os computadores que usam o mesmo banco de dados precisam de uma cópia deste arquivo.")
            .arg(motivo, QDir::toNativeSeparators(arquivoChave())));
}

// Reads the key; creates it (owner-only) when `criar` and the file does not exist.
QByteArray lerChave(bool criar) {
    const QString arquivo = arquivoChave();
    const QByteArray nome = QFile::encodeName(arquivo);
    if (criar && !QFile::exists(arquivo)) {
        QDir().mkpath(QFileInfo(arquivo).absolutePath());
        QByteArray chave(TamanhoChave, Qt::Uninitialized);
        if (RAND_bytes(reinterpret_cast<unsigned char*>(chave.data()), TamanhoChave) != 1)
            throw erroChave(QStringLiteral("Não foi possível gerar a chave de criptografia."));
        // O_EXCL lets just one process create the file, and the mode is set at creation so it is
        // never open to others in between. A process that loses the race gets EEXIST and goes on
        // to read the winner's key.
        const int fd = ::open(nome.constData(), O_WRONLY | O_CREAT | O_EXCL, S_IRUSR | S_IWUSR);
        if (fd >= 0) {
            const bool ok = ::write(fd, chave.constData(), TamanhoChave) == TamanhoChave;
            ::fsync(fd);
            ::close(fd);
            // A partly written file is removed; left in place, it would be found by the next run
            // and reported as a damaged key.
            if (!ok) {
                ::unlink(nome.constData());
                throw erroChave(QStringLiteral("Não foi possível gravar a chave de criptografia."));
            }
        } else if (errno != EEXIST) {
            throw erroChave(QStringLiteral("Não foi possível criar a chave de criptografia."));
        }
    }
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw erroChave(QStringLiteral("A chave de criptografia desta instalação não foi encontrada."));
    // Asks for one byte more than a key has, so a file that is too long shows up as 33 bytes
    // instead of passing as a valid 32.
    const QByteArray chave = f.read(TamanhoChave + 1);
    if (chave.size() != TamanhoChave)
        throw erroChave(QStringLiteral("A chave de criptografia desta instalação está danificada."));
    // A copy brought from another computer may arrive readable by others: keep it to its owner.
    ::chmod(nome.constData(), S_IRUSR | S_IWUSR);
    return chave;
}

// Frees the context on every way out, including the throws.
struct CtxLivre {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using Ctx = std::unique_ptr<EVP_CIPHER_CTX, CtxLivre>;

const unsigned char* uc(const QByteArray& b) {
    return reinterpret_cast<const unsigned char*>(b.constData());
}
unsigned char* uc(QByteArray& b) {
    return reinterpret_cast<unsigned char*>(b.data());
}

} // namespace

QString arquivoChave() {
    if (!arquivoDefinido().isEmpty())
        return arquivoDefinido();
    return QDir(pastaPrograma()).filePath(QStringLiteral("ortaga.chave"));
}

void definirArquivoChave(const QString& arquivo) {
    arquivoDefinido() = arquivo;
}

// The index joins key file path and purpose, so after definirArquivoChave points elsewhere a new
// key is derived instead of reusing the old one. The lock is held while the file is read, so
// threads asking together derive a key only once. When lerChave throws, nothing is stored and the
// next call tries again.
QByteArray chaveDerivada(const QByteArray& finalidade) {
    // Read once per key file and purpose: digests are computed row after row.
    static QMutex trava;
    static QHash<QString, QByteArray> derivadas;
    const QString indice = arquivoChave() + QLatin1Char('\n') + QString::fromUtf8(finalidade);
    QMutexLocker l(&trava);
    const auto it = derivadas.constFind(indice);
    if (it != derivadas.cend())
        return *it;
    // The purpose is the HMAC message and the installation's key is its key, so different purposes
    // give unrelated keys.
    const QByteArray chave =
        QMessageAuthenticationCode::hash(finalidade, lerChave(true), QCryptographicHash::Sha256);
    derivadas.insert(indice, chave);
    return chave;
}

bool segredoCifrado(const QString& gravado) {
    return gravado.startsWith(Prefixo);
}

QString cifrarSegredo(const QString& claro) {
    // The empty text gets no prefix and needs no key file.
    if (claro.isEmpty())
        return QString();
    const QByteArray chave = lerChave(true);
    const QByteArray texto = claro.toUtf8();
    // A fresh nonce for every call: GCM loses its protection when a nonce repeats under one key.
    // It also makes the same text encrypt differently each time, so stored values cannot be
    // compared to see whether two secrets are equal.
    QByteArray nonce(TamanhoNonce, Qt::Uninitialized);
    if (RAND_bytes(uc(nonce), TamanhoNonce) != 1)
        throw Erro(QStringLiteral("Não foi possível criptografar o valor."));
    QByteArray cifrado(texto.size(), Qt::Uninitialized);
    QByteArray tag(TamanhoTag, Qt::Uninitialized);
    Ctx ctx(EVP_CIPHER_CTX_new());
    int n = 0;
    int fim = 0;
    // The order matters: choose the cipher, set the nonce length, and only then give key and
    // nonce. The tag exists only after the final step. The chain stops at the first call that
    // fails.
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, TamanhoNonce, nullptr) != 1 ||
        EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, uc(chave), uc(nonce)) != 1 ||
        EVP_EncryptUpdate(ctx.get(), uc(cifrado), &n, uc(texto), static_cast<int>(texto.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), uc(cifrado) + n, &fim) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, TamanhoTag, tag.data()) != 1)
        throw Erro(QStringLiteral("Não foi possível criptografar o valor."));
    cifrado.truncate(n + fim);
    // A five-byte text gives 12 + 5 + 16 = 33 bytes, which is 44 Base64 characters, or 49 with the
    // prefix.
    return Prefixo + QString::fromLatin1((nonce + cifrado + tag).toBase64());
}

QString decifrarSegredo(const QString& gravado, FormaAntiga antiga) {
    if (gravado.isEmpty())
        return QString();
    if (!segredoCifrado(gravado)) {
        // Text without the prefix is returned as it stands when the caller says old values were
        // kept in clear.
        if (antiga == FormaAntiga::Clara)
            return gravado;
        try {
            return Crypt(QStringLiteral("D"), gravado);
        } catch (const Erro&) {
            // Replaces the error of Crypt with one that tells the user what to do and does not
            // show the value.
            throw Erro(QStringLiteral(
                "Valor gravado em formato desconhecido: informe-o novamente nas configurações."));
        }
    }
    // Strict decoding gives an empty array on a stray character, which the length check below then
    // refuses.
    const QByteArray bruto = QByteArray::fromBase64(gravado.mid(Prefixo.size()).toLatin1(),
                                                    QByteArray::AbortOnBase64DecodingErrors);
    // Exactly 28 bytes is allowed: nonce and tag around an empty cipher text.
    if (bruto.size() < TamanhoNonce + TamanhoTag)
        throw Erro(QStringLiteral("Valor criptografado danificado: informe-o novamente nas configurações."));
    // Never creates a key here: a new random one could not open the value and would hide that the
    // right file is missing.
    const QByteArray chave = lerChave(false);
    const QByteArray nonce = bruto.left(TamanhoNonce);
    QByteArray tag = bruto.right(TamanhoTag);
    const QByteArray cifrado = bruto.mid(TamanhoNonce, bruto.size() - TamanhoNonce - TamanhoTag);
    QByteArray claro(cifrado.size(), Qt::Uninitialized);
    Ctx ctx(EVP_CIPHER_CTX_new());
    int n = 0;
    int fim = 0;
    // The tag must be set before the final step, which compares it. Until that step succeeds the
    // bytes in `claro` are unverified, so they are used only after the check of `ok`.
    const bool ok =
        ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, TamanhoNonce, nullptr) == 1 &&
        EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, uc(chave), uc(nonce)) == 1 &&
        EVP_DecryptUpdate(ctx.get(), uc(claro), &n, uc(cifrado), static_cast<int>(cifrado.size())) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, TamanhoTag, tag.data()) == 1 &&
        EVP_DecryptFinal_ex(ctx.get(), uc(claro) + n, &fim) == 1;
    if (!ok)
        throw erroChave(
            QStringLiteral("Não foi possível ler um valor criptografado das configurações: a chave "
                           "desta instalação não é a mesma usada para gravá-lo."));
    claro.truncate(n + fim);
    return QString::fromUtf8(claro);
}

} // namespace ortaga
