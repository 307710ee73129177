#pragma once

#include "Conexao.h"
#include "LivroInventario.h"
#include "Produto.h"

#include <QDate>
#include <QString>

#include <vector>

namespace ortaga::taxfiles {

// The inventory book's lines of `empresa` at `referencia`: every product's fiscal balance from the fiscal
// documents dated before that day (finished fiscal purchases, NFC-e in "T", NF-e in "2" whose CFOP moves
// stock, fiscal adjustments of the company's products), grouped by the product's ICMS tax situation (CSOSN
// for the Simples Nacional regimes CRT 1 and 4, else the two-digit CST; an NF-e item whose CFOP is of another
// state takes the product's external code). Only positive balances, by the situation's description; products
// of use and consumption (TIPO "07...") or without a situation stay out.
std::vector<catalogo::LinhaInventario> livroInventario(const Conexao& conexao, int empresa,
                                                       const QDate& referencia);

// One line of the fiscal stock report: a product (summary) or one document of a product (detail).
struct LinhaEstoqueFiscal {
    int produto = 0;
    QString descricao;
    QString
        tipo; // detail: "COMPRA", "AJUSTE ENTRADA", "AJUSTE SAIDA", "NFCE/SAT", "NFE ENTRADA", "NFE SAIDA"
    QString numero, chave;
    QDate data;
    catalogo::Quantidade entradas, saidas, saldo;
};

enum class SaldoFiscalFiltro { Todos, Negativo, Zerado, Positivo };

// The fiscal stock of the products of `empresa` (all when `produto` is 0): per product by description, or
// per document by description and date (no balance filter there).
std::vector<LinhaEstoqueFiscal> estoqueFiscalResumido(const Conexao& conexao, int empresa, int produto,
                                                      SaldoFiscalFiltro filtro);
std::vector<LinhaEstoqueFiscal> estoqueFiscalDetalhado(const Conexao& conexao, int empresa, int produto);

// The check of a production entry's NF-e number: "Nota não foi localizada!", "Produto não foi localizado
// na nota!" or "Nota não foi transmitida!"; empty when an authorised NF-e of that number holds the product.
QString verificaNotaProducao(const Conexao& conexao, int numeroNfe, int produto);

} // namespace ortaga::taxfiles
