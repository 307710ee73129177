#pragma once

#include "Cadastro.h"
#include "Conexao.h"
#include "FornecedoresCompra.h"
#include "PagarCompra.h"
#include "ProdutosCompra.h"
#include "RegrasCompra.h"
#include "Sessao.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

#include <functional>
#include <optional>

namespace ortaga::compras {

// How a purchase is paid, as the instalment window settled it.
struct Parcelamento {
    Currency entrada; // cash down payment
    QList<financeiro::ParcelaCompra> parcelas;
};

// What the company's settings make of a purchase.
struct EmpresaCompra {
    QString uf;
    Currency lucroPadrao;
    bool pesquisaPorParte = false;
    bool exibeEstoqueFiscal = false;
    bool custoComImpostos = false; // NT_COMPRA_IMP_CUSTO
};

// Refusal of a write to a purchase that was finished or cancelled meanwhile.
inline const QString CompraNaoAberta =
    QStringLiteral("Esta compra já foi finalizada ou cancelada em outra janela ou terminal. As alterações "
                   "não foram gravadas.");

// The purchase service: the header, its items and their variants, and the finalisation that moves stock,
// costs, prices and payables. Each user action that writes is one transaction.
class XmlCompras;

class Compras {
public:
    Compras(Conexao& conexao, const Sessao& sessao);

    // The reader of a supplier's NF-e into the session user's staging rows: one per reading window (it
    // keeps the window's certificate question).
    XmlCompras leituraXml() const;

    EmpresaCompra empresa();
    // A new purchase of the session's company, not yet stored.
    Compra nova(const QDate& hoje);
    std::optional<Compra> ler(int id);
    // Inserts a new purchase (taking its number), or writes the header of an open one: the columns that
    // differ from `lida` (what the caller read or last wrote), every column without it. The status is never
    // one of them (finalizar and the list's commands change it). Throws Erro (CompraNaoAberta) when the
    // purchase was finished or cancelled meanwhile, in another window or terminal: nothing is written.
    void gravar(Compra& compra, const Compra* lida = nullptr);

    QList<ItemCompra> itens(int compra);
    // A new item of the purchase with its defaults.
    ItemCompra novoItem(const Compra& compra);
    // The product chosen for an item: its description, and on a typed purchase its cost, CSTs, rates and
    // margin.
    void aplicarProduto(const Compra& compra, ItemCompra& item, const catalogo::ProdutoCompra& produto);
    // Why an item may not be saved (product, CFOP, CST), or nullopt. The message's field is the column.
    std::optional<ErroCampo> recusaItem(const ItemCompra& item);
    // The variant rows to ask for when `item` is saved: one per variant of its product, at 0; empty for a
    // product without variants.
    QList<GradeCompra> gradeNova(const ItemCompra& item);
    QList<GradeCompra> grade(int item);
    // Stores the item (its taxes computed on a typed purchase), replaces its variant rows with `grade` and
    // stores the header totals (and what differs from `lida`, see gravar), in one transaction. Throws
    // ErroCampo for a refused item, Erro when the purchase is no longer open.
    void salvarItem(Compra& compra, ItemCompra& item, const QList<GradeCompra>& grade,
                    const Compra* lida = nullptr);
    // Stores an item read from a supplier's document as it is (no checks, no taxes computed), with the
    // supplier's quantity before the unit conversion. Joins the caller's transaction.
    void gravarItemLido(Compra& compra, ItemCompra& item, Quantidade eMedio);
    // Deletes the item with its variant rows; moves no stock. Throws Erro when the purchase is no longer
    // open.
    void excluirItem(Compra& compra, int item, const Compra* lida = nullptr);
    // The quick entry of "[quantity*]barcode": one item at the product's cost and sale price. Throws Erro
    // "Produto não encontrado!".
    ItemCompra inserirPorCodigo(Compra& compra, const QString& texto, const Compra* lida = nullptr);

    // Suppliers for the search list.
    QList<pessoas::FornecedorCompra> fornecedores(const QString& texto);
    QList<catalogo::ProdutoCompra> produtos();
    std::optional<catalogo::ProdutoCompra> produto(int codigo);

    // Finalisation. The first check that fails (supplier, number, items, status, a finished purchase with
    // the same series, number and supplier), or empty.
    QString recusaFinalizacao(const Compra& compra);
    // The purchase keeps the payables read from the supplier's document.
    bool mantemTitulosLidos(const Compra& compra);
    // The instalment window is needed.
    bool pedeParcelas(const Compra& compra);
    // Finishes the purchase in one transaction: the purchase becomes "F" (only when it is still "A" in the
    // database: a second window or terminal finishing it too is refused with "Compra já está fechada!"),
    // the old money rows go, sale prices and costs are written to the products, the payables and down
    // payment of `parcelamento` are written and its items (and variants) enter stock. Any failure leaves
    // everything as it was. Header fields are not written here: the caller stores them first (gravar).
    void finalizar(Compra& compra, const std::optional<Parcelamento>& parcelamento, const QDate& hoje,
                   const QTime& agora);

    // The ST value and rate of each item read from the stored supplier document, item by item (a document
    // that cannot be read is logged and changes nothing).
    void AtualizaST(const Compra& compra);

    // Runs after each step of the finalisation (tests make it raise).
    std::function<void(const QString& etapa)> aposEtapa;

private:
    void gravarItem(Compra& compra, ItemCompra& item);
    void salvarItemNaTransacao(Compra& compra, ItemCompra& item, const QList<GradeCompra>& grade,
                               const Compra* lida);
    void totalizar(Compra& compra, const Compra* lida);
    // Takes the header row for the running transaction; throws Erro when the purchase is no longer open.
    void exigirAberta(int compra);
    // Why a purchase that is no longer open was not written.
    QString naoAberta(int compra);
    void etapa(const QString& nome);
    QString nomeFornecedor(int fornecedor);

    Conexao& m_conexao;
    const Sessao& m_sessao; // the context's, followed as it changes
};

} // namespace ortaga::compras
