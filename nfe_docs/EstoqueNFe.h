#pragma once

#include "Conexao.h"
#include "DMEstoque.h"
#include "Sessao.h"

#include <QString>

namespace ortaga::nfe {

// The stock of an NF-e's items (NFE_DETALHE), read here, moved by the catalog's stock service.
class EstoqueNFe {
public:
    EstoqueNFe(Conexao& conexao, const Sessao& sessao);

    // Fiscal stock of every item, when aFiscal is "S".
    void AtualizaEstoqueFiscal(int aNFe, const QString& aMovimento, const QString& aFiscal);
    // Real stock of the items marked GERA_ES "S", only for an NF-e not made from a sale (Fk_venda < 1: a
    // sale's items moved when they were sold).
    void AtualizaEstoqueReal(int aNFe, const QString& aMovimento, int Fk_venda);

private:
    Conexao& m_conexao;
    catalogo::TDMEstoque m_estoque;
};

} // namespace ortaga::nfe
