#pragma once

// Helpers shared by the files of this folder.

#include <QDateTime>
#include <QString>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace ortaga::test {

inline const QDateTime kAgora(QDate(2026, 5, 11), QTime(9, 30));

} // namespace ortaga::test
