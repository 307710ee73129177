#pragma once

#include "Erro.h"

namespace ortaga::report {

// What went wrong with a report, in words for the user (Portuguese).
class ReportError : public ortaga::Erro {
public:
    using ortaga::Erro::Erro;
};

} // namespace ortaga::report
