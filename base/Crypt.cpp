/*
 * Scrambles and unscrambles text with a process-wide key that definirChaveCrypt replaces and Crypt
 * reads at each call. Each output byte feeds the next one, and the starting byte travels in front
 * of the text, so unscrambling takes it from there and not from the key.
 */
#include "Crypt.h"

#include "Erro.h"

namespace ortaga {

namespace {

ChaveCrypt& chave() {
    static ChaveCrypt c{QStringLiteral("K7QX2M9PLA4RZT8VNB3HWC6JYD5FGS1E0U8TQ3MZ7KXP2R9L"), 0xA7};
    return c;
}

QString hex2(int b) {
    return QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
}

int lerHex(const QString& s, qsizetype i) {
    bool ok = false;
    const int v = s.mid(i, 2).toInt(&ok, 16);
    // toInt accepts a sign, so without these tests +5 would pass as a byte.
    if (!ok || s.mid(i, 2).size() != 2 || s[i] == u'+' || s[i] == u'-')
        throw Erro(QStringLiteral("'%1' não é um valor hexadecimal válido").arg(s.mid(i, 2)));
    return v;
}

} // namespace

const ChaveCrypt& chaveCrypt() {
    return chave();
}

bool definirChaveCrypt(const ChaveCrypt& c) {
    if (c.alfabeto.size() != 48 || c.byteInicial < 0 || c.byteInicial > 255)
        return false;
    for (QChar ch : c.alfabeto)
        if (ch.unicode() < 1 || ch.unicode() > 255)
            return false;
    chave() = c;
    return true;
}

QString Crypt(const QString& Action, const QString& Src) {
    if (Src.isEmpty())
        return QString();
    const QString& k = chave().alfabeto;
    const int L = static_cast<int>(k.size());
    int p = 0;
    if (Action == QLatin1String("C")) {
        int s = chave().byteInicial;
        QString out = hex2(s);
        for (QChar ch : Src) {
            // A code above 255 doesn't fit in two digits, so it is written as a question mark.
            const int c = ch.unicode() <= 255 ? ch.unicode() : '?';
            p = p < L ? p + 1 : 1;
            const int b = ((s + c) % 255) ^ k[p - 1].unicode();
            out += hex2(b);
            s = b;
        }
        return out;
    }
    if (Action == QLatin1String("D")) {
        if (Src.size() % 2 != 0)
            throw Erro(QStringLiteral("Texto criptografado inválido"));
        int s = lerHex(Src, 0);
        QString out;
        for (qsizetype i = 2; i < Src.size(); i += 2) {
            const int b = lerHex(Src, i);
            p = p < L ? p + 1 : 1;
            const int c = b ^ k[p - 1].unicode();
            // Undoes the sum modulo 255: with s = 200 and code 97 the scrambling side gets 297 %
            // 255 = 42, and here 42 - 200 + 255 = 97.
            const int clara = s < c ? c - s : c - s + 255;
            out += QChar(clara);
            s = b;
        }
        return out;
    }
    return QString();
}

} // namespace ortaga
