#pragma once

#include "Conexao.h"
#include "Currency.h"
#include "Produto.h"

#include <QString>

#include <functional>
#include <vector>

namespace ortaga::catalogo {

// One line of the fiscal inventory book (INVENTARIO).
struct LinhaInventario {
    int linha = 0; // CODIGO_LINHA; 0 before it is stored
    int produto = 0;
    QString descricao;
    int codigo = 0; // the tax situation as a number (CSOSN 102, CST "00" as 0)
    QString tributacao;
    Quantidade custo, qtd;
    Currency total; // qtd x custo, to the cent
};

struct TotalInventario {
    int codigo = 0;
    QString tributacao;
    Currency total;
};

// The inventory book of one company: each company keeps its own last generation, which a new generation of
// that company replaces whole (in one transaction) and which the other companies never see.
class LivroInventario {
public:
    LivroInventario(Conexao& conexao, int empresa);

    // Replaces the company's book with `linhas`; `progresso` (done, total) after each line. A failure keeps
    // the previous book.
    void substituir(const std::vector<LinhaInventario>& linhas,
                    const std::function<void(int, int)>& progresso = {});
    // Lines whose description starts with `filtro`, by description.
    std::vector<LinhaInventario> lista(const QString& filtro = {});
    // A corrected quantity; the total follows. Returns the line as stored.
    LinhaInventario alterarQuantidade(int linha, Quantidade qtd);
    void excluir(int linha);
    // Sums of TOTAL per tax situation, by code.
    std::vector<TotalInventario> totais();

    static Currency totalDe(Quantidade qtd, Quantidade custo);

private:
    Conexao& m_conexao;
    int m_empresa;
};

} // namespace ortaga::catalogo
