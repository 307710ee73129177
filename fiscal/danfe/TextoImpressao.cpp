/*
 * Wraps, pads and justifies text by character count, and formats numbers and dates in Brazilian
 * style. QuebraLinhas splits the text at its own breaks and lets quebrarParagrafo wrap each
 * paragraph, while the padding functions cut what is too long and fill what is too short. The only
 * state is the per-thread cache of parsed masks in FormatFloatBr.
 */
#include "TextoImpressao.h"

#include "Formatos.h"

#include <QHash>
#include <QStringList>
#include <QVarLengthArray>

namespace ortaga::fiscal::danfe {

namespace {

void quebrarParagrafo(QString p, int n, QStringList& linhas) {
    bool continuacao = false;
    for (;;) {
        // Only continuation lines lose leading spaces; an indent at the start of the paragraph
        // stays.
        if (continuacao) {
            int i = 0;
            while (i < p.size() && p.at(i) == QLatin1Char(' '))
                ++i;
            p.remove(0, i);
        }
        if (p.size() <= n) {
            linhas << p;
            return;
        }
        // The last space that lets the line end within n columns (the space itself may fall on n + 1).
        const int espaco = p.lastIndexOf(QLatin1Char(' '), n);
        if (espaco > 0) {
            // The space stays on the line if it fits: with n = 4, "AB CDE" gives "AB " and "CDE",
            // while "ABCD EF" gives "ABCD" and "EF".
            linhas << p.left(qMin(espaco + 1, n));
            p.remove(0, espaco + 1);
        } else {
            linhas << p.left(n);
            p.remove(0, n);
        }
        continuacao = true;
    }
}

} // namespace

QString QuebraLinhas(const QString& texto, int n) {
    if (n <= 0)
        return texto;
    QString t = texto;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList linhas;
    for (const QString& p : t.split(QLatin1Char('\n')))
        quebrarParagrafo(p, n, linhas);
    return linhas.join(QLatin1String("\r\n"));
}

QString PadSpace(const QString& texto, int n, QChar sep) {
    if (n <= 0)
        return QString();
    QString t = texto.left(n);
    const int k = int(t.count(sep));
    if (k == 0)
        return PadRight(t, n);
    t = t.trimmed();
    // The separators are replaced, so their k columns are free again. "A|B|C" in 10 columns has 10
    // + 2 - 5 = 7 spaces to share: 3 for each gap and 1 left over.
    const int espacos = n + k - int(t.size());
    const int s = espacos / k;
    const int resto = espacos - s * k;
    QString r;
    r.reserve(n);
    int visto = 0;
    for (QChar c : t) {
        if (c != sep) {
            r += c;
            continue;
        }
        ++visto;
        // The last `resto` gaps take one extra space each, so the example becomes gaps of 3 and 4.
        r += QString(s + (visto > k - resto ? 1 : 0), QLatin1Char(' '));
    }
    return r;
}

QString PadRight(const QString& texto, int n, QChar c) {
    if (n <= 0)
        return QString();
    return texto.size() >= n ? texto.left(n) : texto + QString(n - texto.size(), c);
}

QString PadLeft(const QString& texto, int n, QChar c) {
    if (n <= 0)
        return QString();
    return texto.size() >= n ? texto.left(n) : QString(n - texto.size(), c) + texto;
}

QString PadCenter(const QString& texto, int n, QChar c) {
    if (n <= 0)
        return QString();
    if (texto.size() >= n)
        return texto.left(n);
    // An odd remainder goes to the right: "abc" in 8 columns gets 2 before and 3 after.
    const int antes = int((n - texto.size()) / 2);
    return PadRight(QString(antes, c) + texto, n, c);
}

QString FormatFloatBr(NumeroExato valor, const QString& mascara) {
    // A receipt formats hundreds of values with a handful of masks: each mask is read once per thread.
    thread_local QHash<QString, MascaraNumero> mascaras;
    auto it = mascaras.constFind(mascara);
    if (it == mascaras.constEnd())
        it = mascaras.insert(mascara, MascaraNumero(mascara));
    QVarLengthArray<char, 128> buf(it->tamanhoMaximo());
    char* fim = it->escrever(buf.data(), valor, ',', '.');
    return QString::fromLatin1(buf.data(), fim - buf.data());
}

QString IntToStrZero(qint64 n, int largura) {
    const QString s = QString::number(n < 0 ? -n : n);
    // The sign is outside the width, so -5 in width 3 is "-005". The width grows to the digit
    // count because PadLeft would otherwise cut a longer number.
    return (n < 0 ? QStringLiteral("-") : QString()) +
           PadLeft(s, qMax(largura, int(s.size())), QLatin1Char('0'));
}

QString DateTimeToStr(const QDateTime& momento) {
    if (!momento.isValid())
        return QString();
    const QString d = formatarData(momento.date());
    const QTime t = momento.time();
    // Milliseconds are not looked at, so half a second past midnight still prints the date alone.
    if (t.hour() == 0 && t.minute() == 0 && t.second() == 0)
        return d;
    return d + QLatin1Char(' ') + t.toString(QStringLiteral("hh:mm:ss"));
}

QString MascaraCasas(int casas) {
    return casas <= 0 ? QStringLiteral("0") : QStringLiteral(",0.") + QString(casas, QLatin1Char('0'));
}

} // namespace ortaga::fiscal::danfe
