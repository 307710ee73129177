#pragma once

#include <QString>

#include <optional>

// Code values stored in the finance tables, each table written once as data with its lookups.
namespace ortaga::financeiro {

// CAIXA.TIPO_MOVIMENTO: what made a cash-book row.
enum class Movimento {
    ReceitaManual,        // "RD"
    DespesaManual,        // "DD"
    TransferenciaSaida,   // "TS"
    TransferenciaEntrada, // "TE"
    DepositoVenda,        // "DP"
    Recebimento,          // "RE"
    Pagamento,            // "PA"
    TaxaCartaoCredito,    // "TC"
    TaxaCartaoDebito,     // "TD"
    CartaoCredito,        // "CC"
    CartaoDebito,         // "CD"
    EntradaCompra,        // "CO"
    DevolucaoVenda,       // "DE"
    MovimentoCaixa,       // "VA"
};
QString codigo(Movimento movimento);
QString descricao(Movimento movimento);
std::optional<Movimento> movimentoPorCodigo(const QString& codigo);

// FORMA_PAGAMENTO.TIPO, with the labels of the payment-method register.
enum class TipoForma {
    Dinheiro,      // "D"
    Cheque,        // "Q"
    CreditoLoja,   // "F"
    Deposito,      // "X"
    CartaoCredito, // "C"
    CartaoDebito,  // "E"
    Boleto,        // "B"
    Notinha,       // "N"
    Outros,        // "T"
    Pix,           // "P"
};
QString codigo(TipoForma tipo);
QString descricao(TipoForma tipo);
std::optional<TipoForma> tipoFormaPorCodigo(const QString& codigo);

// Label of a payment-method kind in the cash book's summary by kind: that summary names some kinds the
// register does not have ("R", "O", "V") and shows "P" as a gift voucher. Empty for any other kind.
QString rotuloResumoCaixa(const QString& tipo);

// FORMA_PAGAMENTO.GERACR: where a sale paid by the method posts.
enum class DestinoVenda { Caixa, ContasReceber, FichaCliente, Troca, Deposito, Nenhum };
QString codigo(DestinoVenda destino);
QString descricao(DestinoVenda destino);
std::optional<DestinoVenda> destinoVendaPorCodigo(const QString& codigo);

// CONTAS.TIPO. Registers ("S") never take hand-made rows.
enum class TipoConta { Banco, Caixa, SubCaixa, Cofre };
QString codigo(TipoConta tipo);
QString descricao(TipoConta tipo);
std::optional<TipoConta> tipoContaPorCodigo(const QString& codigo);

// CRECEBER.SITUACAO and CPAGAR.SITUACAO.
enum class SituacaoTitulo { Aberto, Parcial, Quitado };
QString codigo(SituacaoTitulo situacao);
std::optional<SituacaoTitulo> situacaoPorCodigo(const QString& codigo);

// PLANO.DC: a credit entry takes money in, a debit entry money out.
enum class NaturezaPlano { Credito, Debito };
QString codigo(NaturezaPlano natureza);
QString descricao(NaturezaPlano natureza);
std::optional<NaturezaPlano> naturezaPorCodigo(const QString& codigo);

} // namespace ortaga::financeiro
