#pragma once

// Sample documents of the support tool and the tests: a road CT-e and a road CT-e OS, layout 4.00,
// homologation, filled as the issuing screens fill them.

#include "OrtaCTeClasses.h"

namespace ortaga::fiscal::cte::ferramenta {

// `cnpjEmitente` is the issuer (the certificate's holder when the sample is signed).
void AmostraRodo(TCTe& cte, const QString& cnpjEmitente);
void AmostraOS(TCTe& cte, const QString& cnpjEmitente);

} // namespace ortaga::fiscal::cte::ferramenta
