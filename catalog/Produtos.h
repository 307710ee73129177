#pragma once

#include "Conexao.h"
#include "Produto.h"

#include <QDate>
#include <QSet>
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
    Produto novo(int empresa, const QDate& hoje);

    // Writes the product: INSERT while `novo`, else UPDATE of the columns it holds. A row that breaks a rule
    // of the record throws ortaga::Erro with the rule's message and writes nothing. The save settles the
    // values every save settles (Produto::prepararGravacao), writes the row digests when the product's
    // company is in the state of "SC", and removes the variants of a product whose GRADE is not "S". One
    // transaction, joined to the caller's when one is open. Updating a product that is gone throws Erro.
    void gravar(Produto& produto, bool novo, const QDate& hoje);

private:
    const QSet<QString>& colunasTabela();

    Conexao& m_conexao;
    QSet<QString> m_colunas;
};

} // namespace ortaga::catalogo
