#pragma once

#include "Conexao.h"
#include "Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

// PAF-NFC-e records of the companies in "SC": the row digests of a fiscal receipt and its items (J1, J2)
// and the daily payment accumulators (PAGAMENTO_ACUM). The digest is the shared row digest
// (catalog/DigestoRegistro.h); the writer and the register check build the same field texts from the same
// columns: CPF_NOTA without punctuation, the item's own DESCRICAO_PROD and its TOTAL.
namespace ortaga::pos_fiscal {

// Partial totaliser of an item: its ST, and for "T" the ICMS rate with the fewest decimals and no
// separator (18 gives "T18", 12.5 gives "T125").
QString totalizadorParcial(const QString& st, const QVariant& aliquota);

// Field texts of the digests, in order (without the prefix). `mestre` and `item` are the rows as read.
struct MestreJ1 {
    QDate emissao;
    QVariant subtotal, desconto, acrescimo, total;
    QString situacao, nomeCliente, cpfNota, serie, chave;
    int numero = 0;
    QVariant tipoEmissao; // TIPO_EMISSAO; null: 9 for an off-line receipt ("O"), 1 otherwise
};
struct ItemJ2 {
    int item = 0, produto = 0;
    QString descricao, unidade, st;
    QVariant qtd, preco, desconto, acrescimo, total, aliquota;
    int nDecimal = 0, precoNDecimal = 0;
};
QStringList camposJ1(const MestreJ1& m);
QStringList camposJ2(const MestreJ1& m, const ItemJ2& i);
QStringList camposPagamentoAcum(const QDate& dia, const QString& meio, int tipoDoc, const QVariant& valor);

// Reads a receipt's header and items.
MestreJ1 lerMestreJ1(const Conexao& conexao, int recibo);
QList<ItemJ2> lerItensJ2(const Conexao& conexao, int recibo);

// Writes the digests of receipt `recibo` and of each of its items, in one transaction. Raises "Erro: "
// + the cause + the support line (logged "Erro -291: ").
void GerarRegistroJ1(Conexao& conexao, int recibo);

// Adds the payments of the sale of receipt `recibo` to the accumulators of its issue day (document type 1),
// or subtracts them (`estorno`, for a cancelled receipt; a day without a row is left alone). Each
// accumulator is changed in the database (VALOR_ACUM + value under the row's lock) and its digest written
// from the value it ends with, so two terminals adding at once lose nothing. One transaction. Raises
// "Erro: " + the cause + the support line (logged "Erro -290: ").
void GerarPagamentoAcum(Conexao& conexao, int recibo, int tipoDoc = 1);
void EstornarPagamentoAcum(Conexao& conexao, int recibo, int tipoDoc = 1);

// One payment added to (or taken from) the accumulator of its means of payment.
struct PagamentoAcumulado {
    QString meio; // FORMA_PAGAMENTO.DESCRICAO
    Currency valor;
};
// The same for any document: `pagamentos` of `empresa` on `dia` under document type `tipoDoc` (2: NF-e).
void AcumularPagamentos(Conexao& conexao, int empresa, const QDate& dia,
                        const QList<PagamentoAcumulado>& pagamentos, int tipoDoc, bool estorno);

// True when the stored digest (PAGAMENTO_ACUM: trimmed) is the one the row's fields give.
bool digestoConfere(const QStringList& campos, const QString& gravado, bool aparar = false);

} // namespace ortaga::pos_fiscal
