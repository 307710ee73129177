#pragma once

// UTC offsets of the dates written into the fiscal documents, by the time-zone setting of the component.

#include "Configuracoes.h"

#include <QDateTime>
#include <QString>

namespace ortaga::fiscal {

// Offset "±hh:mm" of the state `uf` at the local moment `dataHora`:
// tzSistema — this computer's offset at that moment;
// tzTabelaUF — the state's legal offset, with the historical Brazilian summer time where it applied
//              (an empty state stands for DF);
// tzManual — conf.TimeZoneStr as given.
QString GetUTC(const QString& uf, const QDateTime& dataHora, const TTimeZoneConf& conf);

// "yyyy-mm-ddThh:nn:ss" followed by the value's own offset when it carries one (read from a document),
// else by the offset of the state with IBGE code `cUF`; empty for a null date.
QString DateTimeWithTimeZone(const QDateTime& dataHora, int cUF, const TTimeZoneConf& conf);

} // namespace ortaga::fiscal
