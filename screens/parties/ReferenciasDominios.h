#pragma once

#include "ReferenciasPessoa.h"

namespace ortaga::forms {

// The checks of every domain that records people (sales, NF-e, quotes, service orders, titles, purchases),
// in the order the delete of a person asks them.
pessoas::ListaReferencias referenciasPessoaDosDominios();

} // namespace ortaga::forms
