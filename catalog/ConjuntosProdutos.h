#pragma once

#include "Conexao.h"
#include "ConjuntoDados.h"
#include "Currency.h"

#include <QString>
#include <QVariant>

#include <memory>

namespace ortaga::catalogo {

// The shared datasets over the product tables that the product screens, searches and lists open, filter and
// read (none is opened here), with their events: keys of new groups and benefit codes before their first
// post and a commit after each post, the calculated tax situation of a product, and the lookup lists
// reloaded whenever the products open.
class ConjuntosProdutos {
public:
    explicit ConjuntosProdutos(Conexao& conexao);
    ConjuntosProdutos(const ConjuntosProdutos&) = delete;
    ConjuntosProdutos& operator=(const ConjuntosProdutos&) = delete;

    using Conjunto = std::unique_ptr<ConjuntoDados>;
    Conjunto qryProdutos;    // PRODUTO of one company (:ID) with the group's name (GRUPO_SL), "/*where*/"; ST
    Conjunto qryGrupo;       // GRUPO, "/*where*/"
    Conjunto qryUnidade;     // UNIDADE
    Conjunto qryFornecedor;  // suppliers: CODIGO, RAZAO, UF, CNPJ
    Conjunto qryMarca;       // MARCA
    Conjunto qryPrincipio;   // PRINCIPIO_ATIVO
    Conjunto qryCSOSN;       // CSOSN
    Conjunto qryCSTE;        // CTS_PIS_COFINS
    Conjunto qryDesoneracao; // MOTIVO_DESONERACAO
    Conjunto qryBeneficio;   // BENEFICIO_FISCAL, "/*where*/"
    Conjunto qryProd;        // PRODUTO of one company (:ID) with stock totals and group and supplier names
    Conjunto qryPesqProd;    // the same over every company
    Conjunto qryPesqProduto; // PRODUTO: code, barcode, description, price
    Conjunto qryAjustaPreco; // one PRODUTO by code (:COD)
    Conjunto qryAcerta;      // ACERTA_ESTOQUE, insert-only

    // ST of a product: its tax situation, followed by the ICMS rate "0,00" when the rate is above zero
    // (T with 18 gives "T18,00").
    static QString situacaoTributaria(const QVariant& situacao, const QVariant& aliquotaIcms);
};

} // namespace ortaga::catalogo
