#pragma once

#include "ConjuntoDados.h"

#include <memory>

// The shared datasets over the sale and payment tables: the sales list with its total, the lines of one sale
// and the register's takings by payment method. Screens fill the "/*where*/" and "/*ordem*/" markers through
// the dataset's filter (values always bound), set the parameters and open them.
class TDadosVendas {
public:
    explicit TDadosVendas(ortaga::Conexao& conexao);
    TDadosVendas(const TDadosVendas&) = delete;
    TDadosVendas& operator=(const TDadosVendas&) = delete;

    using Conjunto = std::unique_ptr<ortaga::ConjuntoDados>;
    Conjunto qryPV;          // VENDAS_MASTER with VIRTUAL_CLIENTE, VIRTUAL_VENDEDOR, VIRTUAL_CAIXA; TTOTAL
    Conjunto qryPV_Itens;    // VENDAS_DETALHE of one sale (:CODIGO) with the product's description and unit
    Conjunto qryResumoCaixa; // today's payments of one register (:CAIXA), user (:USUARIO) and company (:ID)
                             // summed by payment method
};
