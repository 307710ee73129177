#pragma once

// Helpers shared by the files of this folder.

#include <QString>
#include <libxml/xmlstring.h>

namespace ortaga::fiscal {

inline bool declaraUtf8(const QString& xml) {
    const QString head = xml.left(50).toLower();
    const qsizetype enc = head.indexOf(QLatin1String("encoding"));
    return enc >= 0 && head.indexOf(QLatin1String("utf-8"), enc) > enc;
}

inline QString fromX(const xmlChar* s) {
    return s ? QString::fromUtf8(reinterpret_cast<const char*>(s)) : QString();
}

} // namespace ortaga::fiscal
