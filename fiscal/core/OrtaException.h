#pragma once

#include "Erro.h"

namespace ortaga::fiscal {

// Base of the fiscal component exceptions.
class EOrtaException : public ortaga::Erro {
public:
    using ortaga::Erro::Erro;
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

} // namespace ortaga::fiscal
