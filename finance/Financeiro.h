#pragma once

#include "Conexao.h"
#include "Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

// Money rules of the finance tables and the services that keep them: late days and interest, truncation,
// keys, the selection flags of the title lists, and the reversals. A reversal is one transaction: it removes
// the rows it undoes together with the cash-book rows they produced, or nothing at all.
namespace ortaga::financeiro {

// Value cut toward zero to 1, 3 or 4 decimals, or to 2 for any other count.
Currency Truncar(int casas, Currency valor);

// Days of delay of a title: 0 while the due date plus the grace days has not passed `hoje`; after that the
// whole days from the due date itself.
int DiasAtraso(int carencia, const QDate& vencimento, const QDate& hoje);

// Late-interest rate in percent (simple interest, no fine): `jurosDia` per day of delay. A rate, not an
// amount; not rounded.
Currency CalculaJuros(Currency jurosDia, int carencia, const QDate& vencimento, const QDate& hoje);

// Next key of a finance table (greatest CODIGO plus one, reserved between terminals).
int proximoCodigo(Conexao& conexao, const QString& tabela);

// Why a sale's money cannot be reversed.
inline const QString ParcelasRecebidas = QStringLiteral(
    "Esta venda possui parcelas já recebidas!\r\nEstorne os recebimentos antes de cancelar a venda.");

class Financeiro {
public:
    explicit Financeiro(Conexao& conexao);

    // Late-interest rate of a title of `empresa` due on `vencimento` (the company's JUROS_DIA and
    // CARENCIA_JUROS; 0 when the company has none).
    Currency jurosTitulo(int empresa, const QDate& vencimento, const QDate& hoje);

    // Deletes the cash-book rows of a receivable settlement, or of a payable payment; no transaction of their
    // own, so that a reversal takes the money in the same transaction as the row it undoes.
    void LimpaCaixa(int recebimento);
    void LimpaCaixaPagar(int pagamento);
    // Clears the batch selection of every title of a customer (receivables) or a supplier (payables).
    void limpaFlagCR(int cliente);
    void limpaFlagCP(int fornecedor);

    // Reverses one receivable settlement: the settlement row and its cash-book rows go, and the title's
    // totals are taken again from the settlements that remain. With `sessaoCaixa` (point of sale) only a
    // settlement of that register session may be reversed. Throws ortaga::Erro ("Não existem parcelas para
    // serem estornadas", "Recebimento não foi feita por este caixa!") before touching anything.
    void estornarRecebimento(int recebimento, std::optional<int> sessaoCaixa = std::nullopt);
    // Reverses one payable payment the same way (the title keeps its DATA_PAGAMENTO).
    void estornarPagamento(int pagamento);
    // Deletes a customer-ledger row with the cash-book rows its payment produced.
    void excluirLancamentoFicha(int lancamento);

    // Reverses the money of a sale: its cash-book rows, receivable titles and ledger rows go in one
    // transaction (the caller's, when it runs one: the sale's register movements go with them through
    // pos::Vendas::estornarFinanceiro), and the remittances of its titles are cancelled; the remittance files
    // are deleted only after the commit, the caller's when it runs inside one (see DeletaRemessa).
    // A sale with money received on a title is refused (ortaga::Erro `ParcelasRecebidas`), nothing touched.
    void EstornaFinanceiro(int venda);
    // Cancels a remittance and deletes its file. Only a file inside a remittance folder (the program's
    // "Boleto" folder or the companies' remittance folders) is deleted; a path outside them is left alone.
    void DeletaRemessa(const QString& arquivo, const QString& remessa);

private:
    void cancelarRemessa(const QString& remessa);
    void apagarArquivoRemessa(const QString& arquivo);
    QStringList pastasRemessa();
    void recalcularReceber(int titulo);
    void recalcularPagar(int titulo);

    Conexao& m_conexao;
};

} // namespace ortaga::financeiro
