#pragma once

#include "Currency.h"
#include "Produto.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace ortaga::catalogo {

// One grid variant (PRODUTO_GRADE); `codigo` 0 until it is stored.
struct LinhaGrade {
    int codigo = 0;
    QString descricao;
    Quantidade qtd;
    Currency preco;
    bool alterada = false; // typed since it was read: only such rows are written
};

// One serial number (PRODUTO_SERIAL); the exit document and the date it left are read-only here.
struct LinhaSerial {
    int codigo = 0;
    QString numeroSerie;
    QString docSaida;
    QDate dataBaixa;
    bool alterada = false;
};

// One component of a kit or input of a manufactured product (PRODUTO_COMPOSICAO), with what the grid shows
// of the component.
struct LinhaComposicao {
    int idProduto = 0;
    Quantidade quantidade;
    Currency preco; // unit cost
    Currency total; // quantidade x preco, 2 decimals
    QString referencia, descricao, unidade;
    bool fracionado = false;
};

// A product offered as a component: active, no kit, not manufactured, without variants.
struct Componente {
    int codigo = 0;
    QString referencia, descricao, unidade;
    Currency custo; // PR_CUSTO2
    bool fracionado = false;
};

// The variants, serial numbers and composition of a product as the form edits them. Nothing reaches the
// database while they are typed: the product's save writes them with the product, in its transaction.
// Rows the user removed are kept by key, so that rows written meanwhile by others stay.
struct SatelitesProduto {
    QList<LinhaGrade> grade;
    QList<int> gradeRemovida;
    QList<LinhaSerial> seriais;
    QList<int> seriaisRemovidos;
    QList<LinhaComposicao> composicao;
    QList<int> composicaoRemovida; // ID_PRODUTO of components taken out

    // TQTD: the variants' quantities added up.
    Quantidade totalGrade() const;
    // TVENDA: the components' totals added up.
    Currency totalComposicao() const;
    // Index of the component row of `idProduto`, ignoring row `exceto`; -1 when none.
    int indiceComponente(int idProduto, int exceto = -1) const;
    void removerGrade(int indice);
    void removerSerial(int indice);
    void removerComponente(int indice);
};

// A component row's total: quantity times unit cost, 2 decimals, halves away from zero.
Currency totalItem(Quantidade quantidade, Currency preco);

// A kit's (or manufactured product's) cost and price from its components: PR_CUSTO = PR_CUSTO2 = the total
// when above zero (else 0) and PR_VENDA at the product's margin. Throws Erro on a margin of 100 or more.
void aplicarCustoComposicao(Produto& p, Currency totalComponentes);

// The checks of a component row before it is kept ("Salvar" of the composition editor), in order; the
// first failure names the field it sends the user to ("ID_PRODUTO", "QUANTIDADE", "PRECO").
struct FalhaComponente {
    enum class Tipo { Erro, Atencao };
    Tipo tipo = Tipo::Erro;
    QString mensagem;
    QString campo;
};
std::optional<FalhaComponente> verificarComponente(const LinhaComposicao& linha);

// Message of the variant quantity check: with negative stock blocked, a product with variants whose stock
// differs from the sum of its variants (none counts as 0). Empty when they agree or nothing is checked.
QString verificarGrade(bool bloqueiaNegativo, const Produto& p, Quantidade totalGrade);

} // namespace ortaga::catalogo
