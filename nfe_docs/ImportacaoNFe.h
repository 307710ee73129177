#pragma once

#include "Conexao.h"
#include "Currency.h"
#include "DevolucoesCompra.h"
#include "ItemNFe.h"
#include "Sessao.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

// Filling an open NF-e from documents that already exist: finished sales and quotes, a finished sales
// return or purchase return. The items go through the NF-e service as if they were typed (product fill, item
// rules, taxes, totals); each source document is one transaction, so a failure keeps what was imported before
// it and nothing of the failing one.
namespace ortaga::nfe {

enum class OrigemImportacao { Venda, Orcamento, DevolucaoCompra, DevolucaoVenda };

struct DocumentoImportavel {
    int codigo = 0;
    QDate data;
    QString cliente;
    Currency total;
};

struct FiltroImportacao {
    QDate inicio, fim;
    QString nome; // the customer's (supplier's) name as typed
};

// A purchase return's item takes the purchase's ICMS, ST and IPI in the returned share, under the
// issuer's regime (`crt`): its CST situation for a normal company, CSOSN 900 for a Simples one when the
// purchase charged ICMS.
void impostosDaCompra(ItemNFe& i, const compras::ImpostosItemCompra& compra, compras::Quantidade devolvida,
                      int crt);

class ImportacaoNFe {
public:
    ImportacaoNFe(Conexao& conexao, const Sessao& sessao);

    // Finished documents of the company in the period whose name starts with (or, when the company searches
    // by part, holds) the typed name, newest first.
    QList<DocumentoImportavel> listar(OrigemImportacao origem, const FiltroImportacao& filtro);

    // Why the NF-e cannot take imported items: not open, no recipient ("Informe o Cliente/Fornecedor!"), no
    // nature of the operation when the CFOP does not come from the products; empty when it can.
    QString recusaNota(const NotaFiscal& nota);
    bool temItens(int nfe);
    // Deletes the items one by one through the item rules.
    void excluirItens(NotaFiscal& nota);

    // The sales: each one's items appended, the seller, discount and sale of the last one on the header
    // (IMPORTOU "S"), every sale kept as a source of the NF-e and its receivables tied to it; then DINHEIRO
    // becomes TOTAL less the receivables tied to the NF-e when those are above zero. A sale already in a
    // live NF-e (this one included) refuses the whole import before anything changes.
    void importarVendas(NotaFiscal& nota, const QList<int>& vendas);
    // The quotes: the seller and customer of each on the header, its items appended, the quote "I".
    void importarOrcamentos(NotaFiscal& nota, const QList<int>& orcamentos);
    // A return NF-e (FINALIDADE "3", seller 1, no discount): entry ("E") from a sales return with the
    // returned quantities, exit ("S") from a purchase return with QTD_DEVOLVIDA. Throws "Devolução de Venda
    // não está Fechada ou não existe!" / "Devolução de Compra ..." for a return that is not a finished one of
    // the company.
    void importarDevolucaoVenda(NotaFiscal& nota, int devolucao);
    void importarDevolucaoCompra(NotaFiscal& nota, int devolucao);

    // Why the sales cannot be imported (not a finished sale of the company, already in a live NF-e), or
    // empty.
    QString recusaVendas(const QList<int>& vendas);
    // The sales the NF-e was filled from.
    QList<int> vendas(int nfe);
    // The live NF-e (open, authorised, duplicate or contingency) holding the sale: its NUMERO, or 0.
    int notaComVenda(int venda);

    // Runs after each item is stored (tests make it raise).
    std::function<void(const ItemNFe&)> aposItem;

private:
    struct Linha {
        int produto = 0;
        Currency qtd, preco;
        // Taxes the item takes from its source document, after the product's.
        std::function<void(ItemNFe&)> impostos = {};
    };
    void adicionarItens(NotaFiscal& nota, const QList<Linha>& linhas);
    void gravarCabecalhoExtra(const NotaFiscal& nota, const QVariant& vendedor, const QVariant& venda);
    void importarDevolucao(NotaFiscal& nota, const QString& movimento, const QList<Linha>& linhas);
    bool pesquisaPorParte();

    Conexao& m_conexao;
    Sessao m_sessao;
};

} // namespace ortaga::nfe
