#pragma once

#include "Conexao.h"
#include "Currency.h"
#include "DMEstoque.h"
#include "Produto.h"
#include "Sessao.h"

#include <QDate>
#include <QString>

#include <functional>
#include <vector>

// The stock tools besides the recompute: the product choosers of the stock screens, production of
// manufactured products and the fiscal inventory book's rows.
namespace ortaga::catalogo {

// A product as the choosers of the stock screens offer it.
struct ProdutoEscolha {
    int codigo = 0;
    QString descricao, referencia;
    Quantidade qtdAtual;
    Currency prVenda;
};

// The products of `empresa`, by description.
std::vector<ProdutoEscolha> produtosDaEmpresa(const Conexao& conexao, int empresa);

// One production entry (PRODUTO_FABRICADOS).
struct EntradaProducao {
    int codigo = 0;
    QDate data;
    int produto = 0;
    QString descricao;
    Quantidade quantidade;
    int numeroNfe = 0; // 0: none
};

// Checks the NF-e number of an entry for the product; returns the refusal's text, empty when it holds.
using VerificaNotaProducao = std::function<QString(int numeroNfe, int produto)>;

// Production of manufactured products. Saving an entry adds the exact quantity made to the product's real
// stock, takes its inputs out in proportion to the composition and logs each movement in ACERTA_ESTOQUE
// ("PRODUTO FABRICADO", FK_FABRICA = the entry), all in one transaction; deleting the entry undoes the
// movements its log rows recorded (not the composition of today) and removes them, also in one transaction.
class Producao {
public:
    Producao(Conexao& conexao, const Sessao& sessao);

    // Entries dated from `inicio` to `fim`, by date.
    std::vector<EntradaProducao> lista(const QDate& inicio, const QDate& fim);
    // Manufactured products (FABRICADO "S") of the session's company, by description; `letras` filters by
    // code when it is a number, else by the start of the description (anywhere when `porParte`).
    std::vector<ProdutoEscolha> fabricaveis(const QString& letras = {}, bool porParte = false);

    // Checks and saves a new entry dated `hoje`; returns it with its key. Throws ortaga::Erro with
    // "Informe o Produto!", "Informe a quantidade do produto!" or the NF-e check's text, moving nothing.
    EntradaProducao incluir(EntradaProducao entrada, const QDate& hoje,
                            const VerificaNotaProducao& verificaNota);
    // Deletes the entry and undoes its stock movements.
    void excluir(int codigo);

    // Runs after each stock movement (tests make it raise to fail a save halfway).
    std::function<void()> aposMover;

private:
    Conexao& m_conexao;
    const Sessao& m_sessao;
};

} // namespace ortaga::catalogo
