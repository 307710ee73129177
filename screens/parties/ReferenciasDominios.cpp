/*
 * Builds the list of checks that decide whether a person may be deleted, one object for each
 * domain. Each call makes new objects, held by shared pointers. The braces fix the order in which
 * they are asked, so a new domain's check belongs here at its chosen place.
 */
#include "ReferenciasDominios.h"

#include "ReferenciasPessoaCompras.h"
#include "ReferenciasPessoaFinanceiro.h"
#include "ReferenciasPessoaNFe.h"
#include "ReferenciasPessoaOS.h"
#include "ReferenciasPessoaOrcamentos.h"
#include "ReferenciasPessoaVendas.h"

namespace ortaga::forms {

pessoas::ListaReferencias referenciasPessoaDosDominios() {
    return {std::make_shared<pos::ReferenciasPessoaVendas>(),
            std::make_shared<nfe::ReferenciasPessoaNFe>(),
            std::make_shared<orcamentos::ReferenciasPessoaOrcamentos>(),
            std::make_shared<os::ReferenciasPessoaOS>(),
            std::make_shared<financeiro::ReferenciasPessoaFinanceiro>(),
            std::make_shared<compras::ReferenciasPessoaCompras>()};
}

} // namespace ortaga::forms
