#pragma once

#include <QString>
#include <stdexcept>

namespace ortaga::report {

// What went wrong with a report, in words for the user (Portuguese).
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

} // namespace ortaga::report
