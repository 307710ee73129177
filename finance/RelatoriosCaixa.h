#pragma once

#include "Conexao.h"
#include "Currency.h"
#include "Lista.h"

#include <QDate>
#include <QList>
#include <QVariantMap>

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

// The cash movement: its rows, the balance before the period (same filters) and the totals.
struct MovimentoCaixa {
    QList<QVariantMap> linhas;
    Currency saldoAnterior;
    Currency entradas;
    Currency saidas;
    Currency saldoFinal; // 0 when the period has no rows
};

// Each report's rows, read with bound values only (the registers' day and the sales by payment method are
// read by the sales: pos::RelatoriosCaixaPDV).
class RelatoriosCaixa {
public:
    explicit RelatoriosCaixa(Conexao& conexao);

    MovimentoCaixa movimento(const FiltroRelatorioCaixa& f);
    QList<QVariantMap> resumoFinanceiro(const FiltroRelatorioCaixa& f);
    // Card amounts: cash-book rows paid with a credit or debit card method, or card receivables.
    QList<QVariantMap> cartao(const FiltroRelatorioCaixa& f);
    QList<QVariantMap> planoContas(const FiltroRelatorioCaixa& f);

    // Choice lists, each led by code 0.
    Lista empresas();
    Lista contas(); // accounts other than registers
    Lista caixas(); // registers
    Lista usuarios();
    Lista planos(const QString& primeiro);

private:
    QList<QVariantMap> ler(const QString& sql, const Parametros& p, const QStringList& dinheiro);
    Conexao& m_conexao;
};

} // namespace ortaga::financeiro
