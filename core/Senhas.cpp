#include "Senhas.h"

#include "Erro.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <QByteArray>
#include <QStringList>

namespace ortaga {

namespace {

int g_iteracoes = 120000;
constexpr int TamanhoSal = 16;
constexpr int TamanhoHash = 32;
const QLatin1String Prefixo("pbkdf2-sha256");

QByteArray derivar(const QString& senha, const QByteArray& sal, int iteracoes) {
    const QByteArray texto = senha.toUtf8();
    QByteArray saida(TamanhoHash, '\0');
    if (PKCS5_PBKDF2_HMAC(texto.constData(), static_cast<int>(texto.size()),
                          reinterpret_cast<const unsigned char*>(sal.constData()),
                          static_cast<int>(sal.size()), iteracoes, EVP_sha256(), TamanhoHash,
                          reinterpret_cast<unsigned char*>(saida.data())) != 1)
        return {};
    return saida;
}

QByteArray aleatorio(int n) {
    QByteArray b(n, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(b.data()), n) != 1)
        throw Erro(QStringLiteral("Não foi possível gerar números aleatórios para a senha."));
    return b;
}

} // namespace

int iteracoesHash() {
    return g_iteracoes;
}
void definirIteracoesHash(int iteracoes) {
    g_iteracoes = std::max(1, iteracoes);
}

QString gerarHashSenha(const QString& senha) {
    const QByteArray sal = aleatorio(TamanhoSal);
    const QByteArray hash = derivar(senha, sal, g_iteracoes);
    return QStringList{Prefixo, QString::number(g_iteracoes), QString::fromLatin1(sal.toBase64()),
                       QString::fromLatin1(hash.toBase64())}
        .join(QLatin1Char('$'));
}

bool conferirHashSenha(const QString& senha, const QString& hash) {
    const QStringList partes = hash.split(QLatin1Char('$'));
    if (partes.size() != 4 || partes[0] != Prefixo)
        return false;
    bool ok = false;
    const int iteracoes = partes[1].toInt(&ok);
    if (!ok || iteracoes < 1 || iteracoes > 10000000)
        return false;
    const QByteArray sal = QByteArray::fromBase64(partes[2].toLatin1());
    const QByteArray esperado = QByteArray::fromBase64(partes[3].toLatin1());
    if (sal.isEmpty() || esperado.size() != TamanhoHash)
        return false;
    const QByteArray obtido = derivar(senha, sal, iteracoes);
    return obtido.size() == TamanhoHash &&
           CRYPTO_memcmp(obtido.constData(), esperado.constData(), TamanhoHash) == 0;
}

QString gerarSenhaTemporaria(int tamanho) {
    static const char alfabeto[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789"; // 32 symbols: no bias from % 32
    const QByteArray b = aleatorio(tamanho);
    QString s;
    for (char c : b)
        s += QLatin1Char(alfabeto[static_cast<unsigned char>(c) % 32]);
    return s;
}

} // namespace ortaga
