#pragma once

#include "Conexao.h"
#include "Currency.h"

#include <QDate>
#include <QString>

namespace ortaga::financeiro {

// One entry of money into the cash book (CAIXA), as a screen posts it.
struct EntradaCaixa {
    int empresa = 0;
    int receber = 0;       // FKRECEBER
    int plano = 0;         // FKPLANO
    int conta = 0;         // FKCONTA
    int usuario = 0;       // ID_USUARIO
    QString tipoMovimento; // the cash book's two-letter code
    QVariant fpg;          // payment method
    QString doc;
    QString historico;
    QVariant transferencia;
    QString cartao; // ECARTAO
    Currency valor;
};

// The money records a sale, a title or a bank slip leaves in the finance tables, read for the sale, payment,
// NF-e, quote and finance screens, with the look-ups of payment methods and chart accounts they need (the
// reversals are Financeiro's). Every change is one transaction, joined to the caller's when one is open.
class AuxiliaresFinanceiros {
public:
    explicit AuxiliaresFinanceiros(Conexao& conexao);

    // Inserts one cash-book entry (money in) with a new key; no commit of its own.
    void InsereCaixa(const EntradaCaixa& entrada);

    // Next bank-slip number: the greatest slip number of the receivables plus one, or the configured start
    // number for the first slip, or 1; reserved, so that two computers never draw the same number.
    int RetornoNumeroBoleto();
    // Makes a receivable a bank-slip title with the next number, unless it already has one.
    void UpdateTipoBoleto(int receber);

    // The sale's instalments as one line: " dd/mm/yyyy 0,00" per instalment (empty when there are none).
    QString GetParcelas(int venda);
    // Card fee of a payment method; 0 when it cannot be read.
    Currency BuscaTaxaCartao(int formaPagamento);
    bool BuscaPlanoConta(int codigo);
    // INTERVALO and CODIGO of the first payment method of the kind; 0 when there is none.
    int BuscaIntervalo(const QString& tipo);
    int buscafpg(const QString& tipo);
    // DESCRICAO of the first payment method of that kind; empty when there is none.
    QString descricaoFpg(const QString& tipo);

private:
    Conexao& m_conexao;
};

} // namespace ortaga::financeiro
