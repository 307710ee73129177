#pragma once

#include "Conexao.h"
#include "ConjuntoDados.h"
#include "Currency.h"
#include "Produto.h"
#include "Sessao.h"

#include <QString>

#include <functional>

namespace ortaga::catalogo {

// The stock service: the one way product stock moves. There is no movement table; each movement is a
// relative UPDATE (column = column ± q), so movements of several computers add up: real stock
// (PRODUTO.QTD_ATUAL, kind "R"), fiscal stock (PRODUTO.QTD_FISCAL, kind "F") and the stock of each grid
// variant (PRODUTO_GRADE.QTD). Movement codes: "E" entry (adds), "S" exit (subtracts); any other code or
// kind moves nothing. A service (SERVICO "S") never moves; a kit (COMPOSICAO "S") never leaves by itself,
// its components do (a null COMPOSICAO counts as "N").
//
// Every operation is one transaction: it joins the caller's transaction when one is open (and is then
// committed or rolled back with it), else it commits its own, running again when another computer moved the
// same rows meanwhile. A failure anywhere leaves every product, variant and row of the operation as it was.
class TDMEstoque {
public:
    TDMEstoque(Conexao& conexao, const Sessao& sessao);

    // Moves one product by aQuantidade - aQuantidade_Anterior. A negative difference raises "Saldo do
    // estoque não pode ser negativo!" and moves nothing (a caller that lowers a quantity moves the other
    // way); an unknown product moves nothing and raises nothing.
    void AtualizaEstoque(int aProduto, Quantidade aQuantidade, Quantidade aQuantidade_Anterior,
                         const QString& aMovimento, const QString& aTipo);
    // For a kit: AtualizaEstoque of each component with both quantities times its QUANTIDADE (one level
    // deep). Anything else moves nothing.
    void AtualizaComposicao(int aProduto, Quantidade aQuantidade, Quantidade aQuantidade_Anterior,
                            const QString& aMovimento, const QString& aTipo);
    // Variant aGrade ± aQuantidade; a positive aPreco also becomes the variant's price. aProduto does not
    // choose the row.
    void AtualizaGrade(int aProduto, int aGrade, Quantidade aQuantidade, const QString& aMovimento,
                       Currency aPreco);

    // Purchases (COMPRA_ITENS with QTD > 0): real entries, and fiscal ones too when aFiscal is "S" and the
    // company shows fiscal stock (EMPRESA.EXIBE_ESTOQUE_FISCAL); Remove… is the same with exits.
    void AddEstoqueCompra(int aCompra, const QString& aFiscal);
    void RemoveEstoqueCompra(int aCompra, const QString& aFiscal);
    // The purchase's variant rows (COMPRA_GRADE with QTD > 0); entries also set the variant's price.
    void AddEstoqueGradeCompra(int aCompra);
    void RemoveEstoqueGradeCompra(int aCompra);
    // Drops the purchase's (return's) variant rows of quantity 0.
    void ApagaCompra_Grade(int aCompra);
    void ApagaDevolucao_Grade(int aDevolucao);
    // Purchase return: real exits of the returned items and of their kit components; variant exits.
    void EstoqueDevCompra(int aCompra);
    void EstoqueGradeDevCompra(int aDevolucao);
    // Service order: variant movements of its items with a variant; cancelling puts every item back (a kit
    // through its components only).
    void EstoqueGradeOS(int aOS, const QString& Operacao);
    void CancelaOS(int aOS);
    // Fiscal stock of every item of a fiscal receipt ("NFCE": NFCE_DETALHE) or NF-e ("NFE": NFE_DETALHE),
    // when aFiscal is "S".
    void AtualizaEstoqueFiscal(const QString& aTabela, int aCodigo, const QString& aMovimento,
                               const QString& aFiscal);
    // Real stock of the document's items marked GERA_ES "S", only for a document not made from a sale
    // (Fk_venda < 1: a sale's items moved when they were sold).
    void AtualizaEstoqueReal(const QString& aTabela, int aCodigo, const QString& aMovimento, int Fk_venda);
    // Logs one production entry in ACERTA_ESTOQUE (today); moves no stock.
    void InsereProdutoFabricado(int aProduto, const QString& aSituacao, Quantidade aQtd_A, Quantidade aQtd_F,
                                const QString& aTransacao, int aFabrica);

    // Stock expiry report: products whose DATA_VALIDADE is on or before :DATA, with the stock's cost and sale
    // totals and the group's name (GRUPO_SL).
    ConjuntoDados qryRelEstoqueValidade;

    // Runs after each product or variant moved; tests make it raise to fail an operation halfway.
    std::function<void()> aposMover;

private:
    struct Linha {
        int produto = 0;
        int grade = 0;
        Quantidade quantidade;
        Currency preco;
    };
    void mover(int produto, Quantidade quantidade, Quantidade anterior, const QString& movimento,
               const QString& tipo);
    void moverComposicao(int produto, Quantidade quantidade, Quantidade anterior, const QString& movimento,
                         const QString& tipo);
    void moverGrade(int grade, Quantidade quantidade, const QString& movimento, Currency preco);
    QList<Linha> linhas(const QString& sql, int chave);
    QList<Linha> itensDocumento(const QString& tabela, int codigo, bool soGeraEstoque);
    bool exibeEstoqueFiscal();

    Conexao& m_conexao;
    const Sessao& m_sessao;
};

} // namespace ortaga::catalogo
