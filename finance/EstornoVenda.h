#pragma once

#include "Conexao.h"
#include "Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

namespace ortaga::financeiro {

// A cash refund of a sales return (a "DE" row of the cash book).
struct ReembolsoDevolucao {
    int devolucao = 0;
    int venda = 0;
    int empresa = 0;
    int usuario = 0;
    Currency valor;
    QDate emissao;
    QTime hora;
};

// The money side of a sales return: the sale's receivables (CRECEBER by FK_VENDA) and the cash refunds.
// No transaction of its own: the return's finishing writes them with its stock in one.
class EstornoVenda {
public:
    explicit EstornoVenda(Conexao& conexao) : m_conexao(conexao) {}

    // The sale has at least one receivable, whatever its state.
    bool temReceber(int venda);
    // Whole return: the sale's unpaid receivables are deleted and the part-paid ones cut to the principal
    // received, settled ("T").
    void estornarTudo(int venda);
    // Partial return of `valor`, newest open instalment first: an unpaid instalment not above the rest is
    // deleted; otherwise the rest (at most what is still open of its value) becomes its discount, and one
    // left with nothing open is settled ("T"). Amounts already received stay. Returns what no open
    // instalment could take.
    Currency estornarParte(int venda, Currency valor);
    // Sum of the cash refunds already written for the returns `devolucoes`.
    Currency reembolsado(const QList<int>& devolucoes);
    // Writes the refund into the company's general cash account, refund plan and cash method.
    void lancarReembolso(const ReembolsoDevolucao& r);

private:
    Conexao& m_conexao;
};

} // namespace ortaga::financeiro
