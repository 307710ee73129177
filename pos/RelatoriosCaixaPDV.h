#pragma once

#include "RelatoriosCaixa.h"

#include <QTime>

namespace ortaga::pos {

// A movement of a register: the sale it came from (none for a supply or a withdrawal), its history, the user
// and the register, when, and its amounts.
struct LinhaDiarioCaixa {
    std::optional<int> numero;
    QString historico, login, descricao;
    QDate data;
    QTime hora;
    Currency entrada, saida, troca, saldo;
};

// What a payment method took: its total, or (detailed) one sale's amount with the sale, its date, register
// and user.
struct LinhaVendaPorForma {
    QString descricao;
    std::optional<int> codigo;
    QDate dataEmissao;
    QString caixa, login;
    Currency valor;
};

// The cash reports read from the sales: the registers' movements of a day and the sales by payment method.
// Filters as the other cash reports take them (a code of 0 is "all"); every value is bound.
class RelatoriosCaixaPDV {
public:
    explicit RelatoriosCaixaPDV(Conexao& conexao);

    // The movements of the registers on `f.data` (register `f.conta`, user `f.usuario`), by time and sale.
    QList<LinhaDiarioCaixa> diario(const financeiro::FiltroRelatorioCaixa& f);
    // What closed sales of the period took by payment method (change left out): one total per method, or
    // each sale's amount when `f.detalhado`.
    QList<LinhaVendaPorForma> vendasPorForma(const financeiro::FiltroRelatorioCaixa& f);

private:
    Conexao& m_conexao;
};

} // namespace ortaga::pos
