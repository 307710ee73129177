#pragma once

#include "Conexao.h"
#include "Currency.h"
#include "Financeiro.h"

#include <QDate>
#include <QString>

namespace ortaga::financeiro {

// Late interest in percent of a title: the days late (with the company's CARENCIA_JUROS) times the company's
// daily rate JUROS_DIA; simple interest, no rounding.
Currency CalculaJuros(int carenciaJuros, Currency jurosDia, const QDate& vencimento, const QDate& hoje);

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

// The money records a sale, a title or a bank slip leaves in the finance tables, read and undone for the
// sale, payment, NF-e, quote and finance screens; the look-ups of payment methods and chart accounts they
// need. Every change is one transaction, joined to the caller's when one is open.
class AuxiliaresFinanceiros {
public:
    // `pastaPrograma`: the program folder; bank-slip remittance files live in its "Boleto" folder.
    AuxiliaresFinanceiros(Conexao& conexao, QString pastaPrograma);

    // Removes what a sale posted to finance: its cash-book rows, receivables, customer-ledger rows and
    // cash-register movements, and cancels the bank-slip remittance of its first receivable (whose file is
    // deleted once the rows are gone, see DeletaRemessa). Settlement rows are not touched.
    void EstornaFinanceiro(int venda);
    // Marks the remittance `idRemessa` cancelled and then deletes its file. Only a file inside the program's
    // "Boleto" folder is deleted (the path comes from the database): any other path is logged and left.
    void DeletaRemessa(const QString& caminho, const QString& idRemessa);
    // The cash-book rows of a receivable settlement.
    void LimpaCaixa(int codigoRecebimento);
    // Clears the batch-settlement marks of one customer's receivables / one supplier's payables.
    void limpaFlagCR(int cliente);
    void limpaFlagCP(int fornecedor);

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

private:
    // Marks a remittance cancelled (nothing for an empty id).
    void cancelarRemessa(const QString& idRemessa);
    void apagarArquivoRemessa(const QString& caminho);

    Conexao& m_conexao;
    QString m_pastaPrograma;
};

} // namespace ortaga::financeiro
