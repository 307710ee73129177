#pragma once

#include "Conexao.h"
#include "DMEstoque.h"
#include "Sessao.h"

#include <QString>

namespace ortaga::compras {

// The stock of purchases and purchase returns: their items and variant rows, read here, moved by the
// catalog's stock service (each call one transaction, joining the caller's when one is open).
class EstoqueCompras {
public:
    EstoqueCompras(Conexao& conexao, const Sessao& sessao);

    // The purchase's items with QTD > 0: real entries, and fiscal ones too when aFiscal is "S" and the
    // company shows fiscal stock; Remove… is the same with exits.
    void AddEstoqueCompra(int aCompra, const QString& aFiscal);
    void RemoveEstoqueCompra(int aCompra, const QString& aFiscal);
    // The purchase's variant rows with QTD > 0; entries also set the variant's price.
    void AddEstoqueGradeCompra(int aCompra);
    void RemoveEstoqueGradeCompra(int aCompra);
    // Drops the purchase's (return's) variant rows of quantity 0.
    void ApagaCompra_Grade(int aCompra);
    void ApagaDevolucao_Grade(int aDevolucao);
    // Purchase return: real exits of the returned items and of their kit components; variant exits.
    void EstoqueDevCompra(int aDevolucao);
    void EstoqueGradeDevCompra(int aDevolucao);

    // The stock service the movements go through (tests make it fail halfway).
    catalogo::TDMEstoque& estoque() { return m_estoque; }

private:
    catalogo::ItensDocumento itens(const char* sql, int chave);

    Conexao& m_conexao;
    catalogo::TDMEstoque m_estoque;
};

} // namespace ortaga::compras
