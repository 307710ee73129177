#pragma once

#include "Conexao.h"
#include "Currency.h"

#include <QList>
#include <QString>

// The card data of the TEF payments on a sale's payment lines (VENDAS_FPG): an approval marks the line paid
// by TEF with its NSU, operation and network; an undone transaction takes them off again.
namespace ortaga::pos {

struct AprovacaoTEF {
    int linha = 0;    // VENDAS_FPG.CODIGO
    QString nsu;      // cut to the columns' sizes when written
    QString indice;   // the operation ("03" credit, "04" debit ...)
    QString rede;     // the card network
    QString redeCnpj; // the acquirer's CNPJ
};

struct PagamentoTEF {
    QString rede;
    Currency valor;
};

class PagamentosTEF {
public:
    explicit PagamentosTEF(Conexao& conexao) : m_conexao(conexao) {}

    // The line approved just now.
    void gravarAprovacao(const AprovacaoTEF& a);
    // Transactions confirmed at the manager (of this run or an earlier one): each line not yet marked as paid
    // by TEF gets its approval. All in one transaction.
    void confirmadas(const QList<AprovacaoTEF>& aprovacoes);
    // Transactions undone at the manager: a line still holding that NSU goes back to be charged. All in one
    // transaction.
    void desfeitas(const QList<AprovacaoTEF>& transacoes);
    // The lines of sale `venda` paid by TEF, in line order.
    QList<PagamentoTEF> pagas(int venda);

private:
    Conexao& m_conexao;
};

} // namespace ortaga::pos
