/*
 * Lets gtest print QString and TLinhasTXT values in quotes, with the breaks between lines shown as
 * visible \r\n text.
 */
#pragma once

#include <QString>

#include <ostream>

// Readable QString values in test failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

#include "OrtaTXTClass.h"

using namespace ortaga::fiscal::sped;

inline void PrintTo(const TLinhasTXT& l, std::ostream* os) {
    *os << '"' << l.toStringList().join(QStringLiteral("\\r\\n")).toStdString() << '"';
}
