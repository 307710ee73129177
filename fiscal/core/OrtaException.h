#pragma once

#include <QString>
#include <stdexcept>

// Base of the fiscal component exceptions: one message text, kept as QString for the screens.
class EOrtaException : public std::runtime_error {
public:
    explicit EOrtaException(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// Every failure of the fiscal document core.
class EOrtaDFeException : public EOrtaException {
public:
    using EOrtaException::EOrtaException;
};

// A transport that gave no answer in time.
class EOrtaDFeExceptionTimeOut : public EOrtaDFeException {
public:
    using EOrtaDFeException::EOrtaDFeException;
};

// A certificate whose private key cannot be used.
class EOrtaDFeExceptionNoPrivateKey : public EOrtaDFeException {
public:
    using EOrtaDFeException::EOrtaDFeException;
};
