#pragma once

#include "Conexao.h"
#include "ConjuntoDados.h"
#include "Currency.h"
#include "Produto.h"
#include "Sessao.h"

#include <QString>

#include <functional>

namespace ortaga::catalogo {

// One line of a document of a domain above the catalog, as the stock moves it: the product, its grid variant
// (0: none), the quantity and, for a variant's entry, the variant's new price (0: kept).
struct ItemEstoque {
    int produto = 0;
    int grade = 0;
    Quantidade quantidade;
    Currency preco;
};
// The items of one document, read by the domain that owns its tables.
using ItensDocumento = std::function<QList<ItemEstoque>()>;
// The rows of `sql` (columns P product, G variant, Q quantity, PR price; parameter :K = `chave`), read whole.
QList<ItemEstoque> lerItensEstoque(Conexao& conexao, const QString& sql, int chave);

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

    // The items of a document of a domain above (a purchase, its return, an NF-e, an NFC-e, a service
    // order), read by that domain when the movement runs; each movement below is one transaction and reads
    // its items inside it (again when it runs again).
    //
    // Each item's product moves by its quantity, stock aTipo ("R"/"F").
    void MoverItens(const ItensDocumento& itens, const QString& aMovimento, const QString& aTipo);
    // A purchase's items: real stock, and fiscal stock too (first) when aFiscal is "S" and the company shows
    // fiscal stock (EMPRESA.EXIBE_ESTOQUE_FISCAL).
    void MoverItensCompra(const ItensDocumento& itens, const QString& aMovimento, const QString& aFiscal);
    // Each item's variant moves by its quantity; a positive price also becomes the variant's.
    void MoverGrades(const ItensDocumento& itens, const QString& aMovimento);
    // Real exits of each item and of its kit components (a purchase return).
    void SaidaComComponentes(const ItensDocumento& itens);
    // Real entries of each item, a kit through its components only (a cancelled service order).
    void EntradaComComponentes(const ItensDocumento& itens);
    // Logs one production entry in ACERTA_ESTOQUE (today); moves no stock.
    void InsereProdutoFabricado(int aProduto, const QString& aSituacao, Quantidade aQtd_A, Quantidade aQtd_F,
                                const QString& aTransacao, int aFabrica);

    // Stock expiry report: products whose DATA_VALIDADE is on or before :DATA, with the stock's cost and sale
    // totals and the group's name (GRUPO_SL).
    ConjuntoDados qryRelEstoqueValidade;

    // Runs after each product or variant moved; tests make it raise to fail an operation halfway.
    std::function<void()> aposMover;

private:
    using Linha = ItemEstoque;
    void mover(int produto, Quantidade quantidade, Quantidade anterior, const QString& movimento,
               const QString& tipo);
    void moverComposicao(int produto, Quantidade quantidade, Quantidade anterior, const QString& movimento,
                         const QString& tipo);
    void moverGrade(int grade, Quantidade quantidade, const QString& movimento, Currency preco);
    QList<Linha> linhas(const QString& sql, int chave);
    bool exibeEstoqueFiscal();

    Conexao& m_conexao;
    const Sessao& m_sessao;
};

} // namespace ortaga::catalogo
