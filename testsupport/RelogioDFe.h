#pragma once

// Round trips of a fiscal document's clock: a table of UTC offsets a document may be issued with and of
// days whose midnight São Paulo's summer time skipped, and the helpers that put them into a fixture and
// list what a text holds.

#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace ortaga::test::relogio {

struct Caso {
    const char* nome;
    const char* fuso;    // as issued
    const char* escrito; // as written back: the layouts have no "Z", UTC is "+00:00"
    const char* dia;     // every date alone of the document
};

inline constexpr Caso kCasos[] = {
    {"Noronha", "-02:00", "-02:00", "2018-11-04"},  {"Brasilia", "-03:00", "-03:00", "2008-10-19"},
    {"Amazonas", "-04:00", "-04:00", "2012-10-21"}, {"Acre", "-05:00", "-05:00", "2016-10-16"},
    {"Utc", "Z", "+00:00", "2010-10-17"},
};

// Every date and date-time element of a text, in order, as "tag=value".
inline QStringList datas(const QString& xml) {
    static const QRegularExpression re(
        QStringLiteral("<(dh[A-Za-z]+|d[A-Z][A-Za-z]*|dtEnc)>(\\d{4}-\\d{2}-\\d{2}[^<]*)</"));
    QStringList r;
    for (auto it = re.globalMatch(xml); it.hasNext();) {
        const auto m = it.next();
        r << m.captured(1) + QLatin1Char('=') + m.captured(2);
    }
    return r;
}

// The text with every date-time's "-03:00" replaced by the case's offset and every date alone by its day.
inline QString comRelogio(QString xml, const Caso& c) {
    static const QRegularExpression offset(QStringLiteral("(T\\d{2}:\\d{2}:\\d{2})-03:00<"));
    static const QRegularExpression data(QStringLiteral("<(d[A-Z][A-Za-z]*|dtEnc)>\\d{4}-\\d{2}-\\d{2}</"));
    xml.replace(offset, QStringLiteral("\\1%1<").arg(QLatin1String(c.fuso)));
    xml.replace(data, QStringLiteral("<\\1>%1</").arg(QLatin1String(c.dia)));
    return xml;
}

// What `datas` of the text written back must give for `lidas`, read from a text of the case.
inline QStringList escritas(QStringList lidas, const Caso& c) {
    lidas.replaceInStrings(QRegularExpression(QStringLiteral("Z$")), QLatin1String(c.escrito));
    return lidas;
}

} // namespace ortaga::test::relogio
