#pragma once

#include "Conexao.h"
#include "Currency.h"
#include "Lista.h"

#include <optional>
#include <vector>

namespace ortaga::pessoas {

// A customer with a credit restriction, as the list prints it; an empty optional is a null column.
struct ClienteRestrito {
    int codigo = 0;
    QString cnpj, razao, municipio, uf, fone1, celular1;
    std::optional<Currency> limite;
    QString ccf, spc; // "S" when listed there
};

// The people lists the reports print and offer as parameters.
class RelatoriosPessoas {
public:
    explicit RelatoriosPessoas(const Conexao& conexao);

    // Customers with a credit restriction (SPC or CCF), by name.
    std::vector<ClienteRestrito> restricoes();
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
