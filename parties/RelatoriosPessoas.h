#pragma once

#include "Conexao.h"
#include "Lista.h"

namespace ortaga::pessoas {

// The people lists the reports print and offer as parameters.
class RelatoriosPessoas {
public:
    explicit RelatoriosPessoas(const Conexao& conexao);

    // Customers with a credit restriction (SPC or CCF), by name: executed.
    Consulta restricoes();
    // Lookups of the report parameters (code, name) by name.
    Lista clientes();
    Lista vendedores();
    // The company's sellers by code (code, name): the seller a user is tied to.
    Lista vendedoresDaEmpresa(int empresa);
    Lista fornecedores();
    // Customers and suppliers, each as RAZAO and FANTASIA joined by " | ", by name.
    Lista clientesOuFornecedores();
    // Card acquirers (ADM "S") shown as name + " | " + tax number, by that text.
    Lista credenciadoras();

private:
    const Conexao& m_conexao;
};

} // namespace ortaga::pessoas
