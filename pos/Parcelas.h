#pragma once

#include "Currency.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// Splitting one payment of a sale into instalments: receivable titles of a credit sale and the card rows of
// the cash book. Plain functions; the closing service writes the rows.
namespace ortaga::pos {

// One receivable instalment as the cashier accepts it.
struct Parcela {
    QString documento; // DOC: the sale, "/" and the instalment's number
    QDate vencimento;
    Currency valor;
};

// n instalments of valor / n (halves away from zero), due hoje + intervalo x i; the first takes the cents
// the division leaves over, so that they add up to `valor`.
QList<Parcela> gerarParcelas(int venda, Currency valor, int n, int intervalo, const QDate& hoje);

// Why the instalments cannot be generated (the count or the interval is 0); empty when they can.
QString recusaGerarParcelas(int n, int intervalo);
// The same, and `valor` in n instalments below 0,01 each.
QString recusaGerarParcelas(int n, int intervalo, Currency valor);
inline const QString MensagemParcelaMinima =
    QStringLiteral("Atenção! O valor de cada parcela não pode ser menor que R$ 0,01!\r\nDiminua o número de "
                   "parcelas.");
// True when an instalment is below 0,01 (none can be posted).
bool temParcelaAbaixoDoMinimo(const QList<Parcela>& parcelas);

// Whether the instalments may be accepted: none at all, or adding up to `total` to the cent.
bool parcelasConferem(const QList<Parcela>& parcelas, Currency total);
inline const QString MensagemParcelasDiferem =
    QStringLiteral("Atenção!Não é possivel avançar. Total das parcelas difere do valor total da venda!");

// The receivable's kind and card letters for a payment kind ("Q" cheque, "F" store credit, "C" credit card,
// "E" debit card); nullopt for any other.
struct TipoReceber {
    QString tipo;   // CRECEBER.TIPO
    QString cartao; // CRECEBER.CARTAO
};
std::optional<TipoReceber> tipoReceber(const QString& opcao);

// Card payment in the cash book: per instalment the amount and the acquirer's fee. The fee is taxa % of
// valor in cents; each series is valor / n and fee / n in cents (halves away from zero) with the last row
// taking the difference, so that each adds up exactly. n of 0 counts as 1; below 0 gives no row.
struct ParcelaCartao {
    Currency valor;
    Currency taxa;
};
QList<ParcelaCartao> dividirCartao(Currency valor, Currency taxaPercentual, int n);

} // namespace ortaga::pos
