#pragma once

#include "Currency.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

// Field rules of the shared datasets: calculated and display fields, row rules and the cash-book mirror.
namespace ortaga::regras {

// Product tax situation with its ICMS rate: "T" and 18 give "T18,00"; a rate of 0 or less gives the code
// alone.
QString calcularST(const QString& situacaoTributaria, Currency aliquota);
// "A" ABERTO, "F" FECHADO, anything else empty.
QString situacaoConta(const QString& situacao);
// "A" ABERTO, "F" FECHADO, "C" CANCELADO.
QString situacaoOrcamento(const QString& situacao);
// "L" LIVRE, "O" OCUPADA.
QString situacaoMesa(const QString& situacao);
// "MESA 007".
QString nomeMesa(int codigo);
// Sum shown as "#,##0.00" ("0,00" when null).
QString textoTotal(const QVariant& soma);
// CNPJ of exactly 14 characters through 99.999.999/9999-99; anything else shows empty.
QString cnpjExibicao(const QVariant& cnpj);
// Payment method before post: null INTERVALO 0, null PARCELAS 1, DIAS = INTERVALO.
void antesPostarFormaPagamento(QVariantMap& linha);
// Label field column printed for a caption; other captions keep `campoAtual`.
QString campoEtiqueta(const QString& descricao, const QVariant& campoAtual);
// SAT activation code: the refusal text, empty when accepted.
QString validarCodigoAtivacao(const QVariant& codigo);
// New person of the company (PESSOA defaults).
void novaPessoa(QVariantMap& linha, qint64 codigo, int empresa, const QString& uf, const QVariant& codMun,
                const QString& cidade, const QDate& hoje);
// Person before post: an empty REFERENCIA takes the row's CODIGO.
void antesPostarPessoa(QVariantMap& linha);
// New terminal row (qryTerminal).
void novoTerminal(QVariantMap& linha, int empresa);

// The mirrored CAIXA row of a transfer (TRANSFERENCIA = 1); nullopt for any other posted row.
std::optional<QVariantMap> espelhoTransferencia(const QVariantMap& postado, qint64 codigo, const QDate& hoje,
                                                const QVariant& planoTransferenciaD,
                                                const QVariant& planoTransferenciaC);

} // namespace ortaga::regras
