#pragma once

#include "Conexao.h"
#include "Currency.h"

#include <QDate>
#include <QList>
#include <QString>

namespace ortaga::financeiro {

// One line of the financial balance: an account's balance, or an open receivable or payable.
struct LinhaBalanco {
    QString conta; // "CAIXA E BANCOS", "CONTAS À RECEBER", "CONTAS À PAGAR"
    QDate data;
    QString nome;
    Currency entrada, saida;
};

// The financial balance of a period: the balance of every account that is not a sale register up to the
// end date (a balance above zero as ENTRADA, otherwise its absolute value as SAIDA), and the receivables and
// payables not settled that fall due in the period. `empresa` 0: every company. Ordered by CONTA, then DATA.
QList<LinhaBalanco> balancoFinanceiro(const Conexao& conexao, const QDate& inicio, const QDate& fim,
                                      int empresa, const QDate& hoje);

} // namespace ortaga::financeiro
