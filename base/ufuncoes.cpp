/*
 * Lays out Brazilian document numbers, phones and amounts as text, and builds quoted SQL date
 * literals. Many formatters first reduce the input to digits with ApenasDigitos, then either
 * insert separators at positions chosen by length or pad the digits and run them through a star
 * mask in PreencherMascara. Nothing is remembered between calls, and only DataToSQL raises an
 * Erro; the others return some text or result for odd input.
 */
#include "ufuncoes.h"

#include "Erro.h"

#include <QHash>

#include <algorithm>

namespace ortaga {

// Each star takes the next character of valor and any other mask character is copied, even once
// valor is used up: "12" in "**.***" gives "12.". Characters beyond the last star are dropped, so
// callers pad or extend the mask as they need.
QString PreencherMascara(const QString& mascara, const QString& valor) {
    QString r;
    qsizetype i = 0;
    for (QChar m : mascara) {
        if (m == u'*') {
            if (i < valor.size())
                r += valor[i++];
        } else {
            r += m;
        }
    }
    return r;
}

QString ApenasDigitos(const QString& texto) {
    QString r;
    for (QChar c : texto)
        if (c >= u'0' && c <= u'9')
            r += c;
    return r;
}

namespace {

// Inserts `c` so that it stands at 1-based position `pos` (appended when the text is shorter).
void inserirEm(QString& s, int pos, QChar c) {
    // QString::insert past the end would fill the gap with blanks, so a short text gets the
    // separator appended instead.
    if (pos - 1 <= s.size())
        s.insert(pos - 1, c);
    else
        s += c;
}

} // namespace

QString FormatarCNAE(const QString& texto) {
    QString s = ApenasDigitos(texto);
    inserirEm(s, 5, u'-');
    // Position 7 counts the dash already inserted: "1234567" becomes "1234-567", then "1234-5/67".
    // Swapping the two steps would shift the slash.
    inserirEm(s, 7, u'/');
    return s;
}

QString PreencherDir(const QString& texto, QChar pad, int n) {
    // QString::left returns the whole text for a negative count, so such widths are answered here.
    if (n <= 0)
        return QString();
    return texto.left(n).leftJustified(n, pad);
}

QString RemoveChar(const QString& texto, QChar c) {
    // A null character means "keep only the digits" instead of naming one to remove.
    if (c.isNull())
        return ApenasDigitos(texto);
    QString r = texto;
    r.remove(c);
    return r;
}

QString FormatarCEST(const QString& texto) {
    // Padding to seven with blanks keeps the groups in place for short codes.
    return PreencherMascara(QStringLiteral("**.***.**"), PreencherDir(ApenasDigitos(texto), u' ', 7));
}

QString FormatarCNPJ(const QString& texto) {
    QString s = ApenasDigitos(texto);
    const auto n = s.size();
    if (n < 3 || n > 14)
        return s;
    // The thresholds use n, the digit count before any insertion, while the positions include
    // separators already placed. Fourteen digits get them at 2, 6, 10 and 15:
    // "12.345.678/0001-90".
    s.insert(2, u'.');
    if (n >= 6)
        s.insert(6, u'.');
    if (n >= 9)
        s.insert(10, u'/');
    if (n >= 12)
        s.insert(15, u'-');
    return s;
}

QString FormatarCEP(const QString& texto) {
    QString s = ApenasDigitos(texto);
    // Below six digits nothing would follow the dash, and above eight the number does not fit the
    // layout, so both stay bare.
    if (s.size() >= 6 && s.size() <= 8)
        s.insert(5, u'-');
    return s;
}

QString FormatarCPF(const QString& texto) {
    QString s = ApenasDigitos(texto);
    const auto n = s.size();
    if (n < 3 || n > 11)
        return s;
    // A separator goes in as soon as its group is full, so "123456" ends as "123.456.".
    s.insert(3, u'.');
    if (n >= 6)
        s.insert(7, u'.');
    if (n >= 9)
        s.insert(11, u'-');
    return s;
}

QString FormatarCNPJCPF(const QString& texto) {
    const QString d = ApenasDigitos(texto);
    QString mascara;
    switch (d.size()) {
    case 11:
        mascara = QStringLiteral("***.***.***-**");
        break;
    case 14:
        mascara = QStringLiteral("**.***.***/****-**");
        break;
    case 15:
        mascara = QStringLiteral("***.***.***/****-**");
        break;
    // Other lengths get no separators: they are padded or cut to fourteen characters, so thirteen
    // digits end in one blank.
    default:
        mascara = QStringLiteral("**************");
        break;
    }
    // The padding width counts the separators of the mask too; the surplus blanks find no star and
    // are dropped.
    return PreencherMascara(mascara, PreencherDir(d, u' ', static_cast<int>(mascara.size())));
}

QString FormatarInscEstadual(const QString& inscricao, const QString& uf) {
    static const QHash<QString, QString> mascaras{
        {"AC", "**.***.***/***-**"},  {"AL", "*********"},   {"AP", "*********"},      {"AM", "**.***.***-*"},
        {"BA", "******-**"},          {"CE", "********-*"},  {"DF", "***********-**"}, {"ES", "*********"},
        {"GO", "**.***.***-*"},       {"MA", "*********"},   {"MT", "**********-*"},   {"MS", "*********"},
        {"MG", "***.***.***/****"},   {"PA", "**-******-*"}, {"PB", "********-*"},     {"PR", "********-**"},
        {"PE", "**.*.***.*******-*"}, {"PI", "*********"},   {"RJ", "**.***.**-*"},    {"RN", "**.***.***-*"},
        {"RS", "***/*******"},        {"RO", "***.*****-*"}, {"RR", "********-*"},     {"SC", "***.***.***"},
        {"SP", "***.***.***.***"},    {"SE", "*********-*"}, {"TO", "***********"},
    };
    // A word ("ISENTO") is no number for the mask to lay out.
    if (std::any_of(inscricao.cbegin(), inscricao.cend(), [](QChar c) { return c.isLetter(); }))
        return inscricao.trimmed();
    // Four spare stars let extra digits through after the state's layout: for PR, "1234567890123"
    // gives "12345678-90123". No digit filter runs here, so separators already in the text would
    // use up stars.
    const QString mascara = mascaras.value(uf) + QStringLiteral("****");
    return PreencherMascara(mascara, inscricao).trimmed();
}

QString DataHoraToSQL(const QDateTime& momento) {
    return QLatin1Char('\'') + momento.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss")) + QLatin1Char('\'');
}

QString FormatarNCM(const QString& texto) {
    const QString d = ApenasDigitos(texto);
    // Seven digits get a mask ending at the fourth group, so the padding blank falls outside it
    // and no dot trails.
    const QString mascara = d.size() == 7 ? QStringLiteral("**.**.**.*") : QStringLiteral("**.**.**.*.*");
    return PreencherMascara(mascara, PreencherDir(d, u' ', 8));
}

QString DataToSQL(const QDate& data) {
    // 30 December 1899 is refused like an invalid date, so neither ends up in a SQL literal.
    if (!data.isValid() || data == QDate(1899, 12, 30))
        throw Erro(QStringLiteral("Erro, data não informada"));
    return QLatin1Char('\'') + data.toString(QStringLiteral("MM/dd/yyyy")) + QLatin1Char('\'');
}

QString FormatarFone(const QString& texto) {
    QString s = ApenasDigitos(texto);
    switch (s.size()) {
    case 7:
        s.insert(3, u'-');
        break;
    case 8:
        s.insert(4, u'-');
        break;
    case 10:
        // Inserted left to right, each position counting the earlier marks: "1234567890" becomes
        // "(1234567890", "(12)34567890" and "(12)3456-7890". Eleven digits need the dash one place
        // further on.
        s.insert(0, u'(');
        s.insert(3, u')');
        s.insert(8, u'-');
        break;
    case 11:
        s.insert(0, u'(');
        s.insert(3, u')');
        s.insert(9, u'-');
        break;
    default:
        // The dash takes sixth place or the end of a shorter text, so "123456" gives "12345-6" and
        // an empty text gives "-".
        inserirEm(s, 6, u'-');
        break;
    }
    return s;
}

QString FormatarTCCC(const QString& texto) {
    const auto n = texto.size();
    // Picks the smallest layout width that holds the text; anything over fifteen is left at its
    // own length.
    const int largura = n <= 8 ? 8 : n <= 11 ? 11 : n <= 14 ? 14 : 15;
    QString s = n < largura ? texto.leftJustified(largura, u' ') : texto;
    // The trimmed length decides, so "123" padded to eight still counts as three and gets no
    // separator.
    switch (s.trimmed().size()) {
    case 8:
        s.insert(5, u'-');
        break;
    case 11:
        s.insert(3, u'.');
        s.insert(7, u'.');
        s.insert(11, u'-');
        break;
    case 14:
        s.insert(2, u'.');
        s.insert(6, u'.');
        s.insert(10, u'/');
        s.insert(15, u'-');
        break;
    case 15:
        s.insert(3, u'.');
        s.insert(7, u'.');
        s.insert(11, u'/');
        s.insert(16, u'-');
        break;
    default:
        break;
    }
    return s;
}

// Length alone decides, so the text must be bare digits; lengths other than 11 and 14 give an
// empty result.
QString FormataCPFCNPJ(const QString& v) {
    if (v.size() == 14)
        return v.mid(0, 2) + u'.' + v.mid(2, 3) + u'.' + v.mid(5, 3) + u'/' + v.mid(8, 4) + u'-' +
               v.mid(12, 2);
    if (v.size() == 11)
        return v.mid(0, 3) + u'.' + v.mid(3, 3) + u'.' + v.mid(6, 3) + u'-' + v.mid(9, 2);
    return QString();
}

bool EhNumero(const QString& s) {
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

QString Spaces(int c) {
    return c > 0 ? QString(c, u' ') : QString();
}

QString Alinha(const QString& texto, int total, bool lado) {
    // Longer text is returned whole, never cut; lado true puts the blanks in front.
    if (texto.size() >= total)
        return texto;
    const QString brancos = Spaces(total - static_cast<int>(texto.size()));
    return lado ? brancos + texto : texto + brancos;
}

QString FormatarMascaraValor(const QString& texto) {
    QString d = ApenasDigitos(texto);
    if (d.size() > 11)
        d = d.left(11);
    // The last two digits are the cents: "5" is filled up to "00000000005" and laid out as
    // "000.000.000,05". Input over eleven digits has already lost its rightmost ones.
    d = d.rightJustified(11, u'0');
    // 000.000.000,00
    const QString cheio = d.mid(0, 3) + u'.' + d.mid(3, 3) + u'.' + d.mid(6, 3) + u',' + d.mid(9, 2);
    qsizetype i = 0;
    // Skips leading zeros and dots but stops at the comma, so the cents survive: "000.000.012,34"
    // becomes "12,34".
    while (i < cheio.size() && (cheio[i] == u'0' || cheio[i] == u'.') && cheio[i] != u',')
        ++i;
    QString r = cheio.mid(i);
    // With no whole part left the text starts at the comma, and one zero is put back: ",05"
    // becomes "0,05".
    if (r.startsWith(u','))
        r.prepend(u'0');
    return r;
}

} // namespace ortaga
