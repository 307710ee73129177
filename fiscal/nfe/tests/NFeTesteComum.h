#pragma once

// Helpers shared by the files of this folder.

#include "NFeTeste.h"
#include "OrtaNFeEventoClasses.h"
#include <QDateTime>
#include <QString>

inline const QString kAlertaMaximo =
    QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo ");

namespace nfeteste {

inline const QDateTime kMomento(QDate(2026, 12, 2), QTime(9, 30, 15));

inline TEventoNFe& loteManual(TEventoNFe& lote) {
    lote.idLote = 1;
    lote.TimeZoneConf.ModoDeteccao = TTimeZoneModoDeteccao::tzManual;
    lote.TimeZoneConf.TimeZoneStr = QStringLiteral("-03:00");
    return lote;
}

// Reads a text into a fresh model; the model keeps what was read when reading raises.
inline QString ler(const QString& xml, TNFe& nfe) {
    TNFeXmlReader r(&nfe);
    r.Arquivo = xml;
    return mensagem([&] { r.LerXml(); });
}

} // namespace nfeteste
