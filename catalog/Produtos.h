#pragma once

#include "Conexao.h"
#include "Produto.h"

#include <QDate>
#include <QHash>
#include <QString>

#include <optional>

namespace ortaga::catalogo {

// Products (PRODUTO) read and written as records: what a new product takes from its company, its key taken
// once, and the save with the record's rules, the row digests and the variants of a product without them.
class Produtos {
public:
    explicit Produtos(Conexao& conexao) : m_conexao(conexao) {}

    std::optional<Produto> ler(int codigo);
    // The first product with this barcode.
    std::optional<Produto> porCodigoBarras(const QString& codigoBarras);

    // What a new product of `empresa` takes from the company row (empty values when there is none).
    EmpresaProduto empresa(int empresa);
    // A new product of `empresa` with its defaults and its key, reserved now: rows of its variants, serial
    // numbers and composition may use the key before the product is saved, and no other computer gets it.
    // Nor does another new product of this connection while this one is not saved or given up.
    Produto novo(int empresa, const QDate& hoje);
    // The same with the company already read, the key taken from this connection's block of keys (an import
    // storing one new product after another reserves once every few dozen products). A key not saved is
    // handed out again by the next call; liberar() as for novo().
    Produto novoEmBloco(const EmpresaProduto& empresa, const QDate& hoje);
    // A new product given up before its save: its key may be handed out again.
    void liberar(int codigo);

    // Writes the product: INSERT while `novo`, else an UPDATE of the current row with what was edited: the
    // columns whose value differs from `lido` (the record as read when editing began; without it, every
    // column the record holds). The stock columns (QTD_ATUAL, QTD_FISCAL) are never updated here: stock
    // moves through the stock service. So what other computers stored meanwhile in columns not edited (stock,
    // costs of a purchase) stays. A row that breaks a rule of the record throws ortaga::Erro with the rule's
    // message and writes nothing. The save settles the values every save settles
    // (Produto::prepararGravacao), writes the row digests (of the row as stored) when the product's company
    // is in the state of "SC", and removes the variants of a product whose GRADE is not "S"; `produto` ends
    // as the row stored. One transaction, joined to the caller's when one is open. Updating a product that
    // is gone throws Erro.
    void gravar(Produto& produto, bool novo, const QDate& hoje, const Produto* lido = nullptr);

private:
    // `codigo`, or the next free key when another new product of this connection holds it; kept as held.
    qint64 tomarChave(qint64 codigo);
    // The table's columns, each with whether it holds a number.
    const QHash<QString, bool>& colunasTabela();

    Conexao& m_conexao;
    QHash<QString, bool> m_colunas;
};

} // namespace ortaga::catalogo
