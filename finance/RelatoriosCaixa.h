#pragma once

#include "Conexao.h"
#include "Currency.h"
#include "Lista.h"

#include <QDate>
#include <QList>

#include <optional>

namespace ortaga::financeiro {

// Filters of the cash and financial reports. A code of 0 means "all" and adds no condition; every value is
// bound. `inicio`/`fim` is the period in effect (the screens give the whole range when no period is asked).
struct FiltroRelatorioCaixa {
    int empresa = 0;
    int conta = 0;   // account, or register for the register movements
    int plano = 0;   // chart entry
    int usuario = 0; // register movements
    QDate inicio;
    QDate fim;
    QDate data; // the one day or date of the register movements and of the balance per account
    bool detalhado = false;
    bool origemReceber = false; // card report: receivables instead of the cash book
};

// A cash-book row of the cash movement, with the names of its chart entry and account.
struct LinhaMovimentoCaixa {
    int codigo = 0;
    QDate emissao;
    QString doc, historico, plano, conta;
    Currency entrada, saida;
};

// The cash movement: its rows, the balance before the period (same filters) and the totals.
struct MovimentoCaixa {
    QList<LinhaMovimentoCaixa> linhas;
    Currency saldoAnterior;
    Currency entradas;
    Currency saidas;
    Currency saldoFinal; // 0 when the period has no rows
};

// A line of the financial summary: an account's balance, then the receivables and the payables due by the
// day.
struct LinhaResumoFinanceiro {
    QString conta;
    Currency entrada, saida, saldo;
};

// Card money: a cash-book row or a receivable.
struct LinhaCartao {
    int codigo = 0;
    QDate dataCredito;
    QString historico;
    Currency entrada;
};

// The chart of accounts report: one line per chart entry (`codigo` the entry's, none for rows without one)
// or, detailed, per cash-book row (`codigo` the row's) with its document, date and history.
struct LinhaPlanoContas {
    std::optional<int> codigo;
    QString doc;
    QDate emissao;
    QString plano, contaCompleta, historico;
    Currency entrada, saida;
};

// Each report's rows, read with bound values only (the registers' day and the sales by payment method are
// read by the sales: pos::RelatoriosCaixaPDV).
class RelatoriosCaixa {
public:
    explicit RelatoriosCaixa(Conexao& conexao);

    MovimentoCaixa movimento(const FiltroRelatorioCaixa& f);
    QList<LinhaResumoFinanceiro> resumoFinanceiro(const FiltroRelatorioCaixa& f);
    // Card amounts: cash-book rows paid with a credit or debit card method, or card receivables.
    QList<LinhaCartao> cartao(const FiltroRelatorioCaixa& f);
    QList<LinhaPlanoContas> planoContas(const FiltroRelatorioCaixa& f);

    // Choice lists, each led by code 0.
    Lista empresas();
    Lista contas(); // accounts other than registers
    Lista caixas(); // registers
    Lista usuarios();
    Lista planos(const QString& primeiro);

private:
    Conexao& m_conexao;
};

} // namespace ortaga::financeiro
