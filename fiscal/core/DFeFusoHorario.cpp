/*
 * Finds the offset text that goes after a date-time lacking one of its own. GetUTC picks the
 * source by the setting: the fixed text, the state table or this computer's zone.
 * DateTimeWithTimeZone goes through DataHoraDFe::FormatarNaUF, which calls back into GetUTC only
 * for values without an offset.
 */
#include "DFeFusoHorario.h"

#include "DFeDataHora.h"

#include "OrtaUtil.h"
#include "xml/dfeConversao.h"

#include <QTimeZone>

namespace ortaga::fiscal {

namespace {

// The sign is taken before the absolute value; zero counts as positive and gives "+00:00".
QString formatarOffset(int segundos) {
    const QChar sinal = segundos < 0 ? QLatin1Char('-') : QLatin1Char('+');
    const int minutos = std::abs(segundos) / 60;
    return sinal + QStringLiteral("%1:%2")
                       .arg(minutos / 60, 2, 10, QLatin1Char('0'))
                       .arg(minutos % 60, 2, 10, QLatin1Char('0'));
}

struct FusoUF {
    const char* uf;
    int horas;         // legal offset
    bool horarioVerao; // followed the Brazilian summer time, one hour ahead
};

// States outside this table keep -03:00 all year.
constexpr FusoUF kFusos[] = {
    {"AC", -5, false}, {"AM", -4, false}, {"RR", -4, false}, {"RO", -4, false}, {"MT", -4, true},
    {"MS", -4, true},  {"GO", -3, true},  {"MG", -3, true},  {"ES", -3, true},  {"RJ", -3, true},
    {"SP", -3, true},  {"PR", -3, true},  {"SC", -3, true},  {"RS", -3, true},  {"DF", -3, true},
};

// Whether the Brazilian summer time was in force: the periods the system's zone database keeps for
// São Paulo (none since 2019).
bool emHorarioVerao(const QDateTime& dataHora) {
    // Without this zone in the database the answer is false, and the table's legal offsets apply
    // unchanged.
    static const QTimeZone saoPaulo(QByteArrayLiteral("America/Sao_Paulo"));
    if (!saoPaulo.isValid())
        return false;
    // Date and time are reread as São Paulo wall-clock time; the value's own zone plays no part.
    return saoPaulo.isDaylightTime(QDateTime(dataHora.date(), dataHora.time(), saoPaulo));
}

QString offsetDaTabela(const QString& ufInformada, const QDateTime& dataHora) {
    QString uf = ufInformada.trimmed().toUpper();
    // DF follows summer time, so these inputs can give "-02:00", unlike an unknown state, which
    // ends at the fixed "-03:00".
    if (uf.isEmpty() || uf == QLatin1String("90") || uf == QLatin1String("91"))
        uf = QStringLiteral("DF");
    for (const FusoUF& f : kFusos) {
        if (uf == QLatin1String(f.uf)) {
            // For SP in January 2018 summer time was in force: -3 + 1 = -2, written "-02:00". AM
            // skips the check and stays at -4.
            const int horas = f.horarioVerao && emHorarioVerao(dataHora) ? f.horas + 1 : f.horas;
            return formatarOffset(horas * 3600);
        }
    }
    return QStringLiteral("-03:00");
}

} // namespace

QString GetUTC(const QString& uf, const QDateTime& dataHora, const TTimeZoneConf& conf) {
    switch (conf.ModoDeteccao) {
    case TTimeZoneModoDeteccao::tzManual:
        // The text is appended to the seconds as it stands, so it must already have the form
        // "-03:00".
        return conf.TimeZoneStr.trimmed();
    case TTimeZoneModoDeteccao::tzTabelaUF:
        return offsetDaTabela(uf, dataHora);
    case TTimeZoneModoDeteccao::tzSistema:
        break;
    }
    const QDateTime local(dataHora.date(), dataHora.time(), Qt::LocalTime);
    // An invalid moment has no offset of its own, so the present one is used.
    return formatarOffset(local.isValid() ? local.offsetFromUtc()
                                          : QDateTime::currentDateTime().offsetFromUtc());
}

QString DateTimeWithTimeZone(const QDateTime& dataHora, int cUF, const TTimeZoneConf& conf) {
    return DataHoraDFe::FormatarNaUF(dataHora, dfeConversao::CUFtoUF(cUF), conf);
}

} // namespace ortaga::fiscal
