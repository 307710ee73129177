#pragma once

#include "Currency.h"
#include "Produto.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>
#include <vector>

namespace ortaga::orcamentos {

using catalogo::Quantidade;

// The barcode box: "3*789..." adds 3 units, "2,5 * 789" 2.5, a barcode alone (or letters before the "*") 1.
struct EntradaCodigoBarras {
    QString vPesquisa;
    Quantidade vQtd;
};
EntradaCodigoBarras lerCodigoBarras(const QString& texto);

// The checks of a line's quantity and price, in the order the editor runs them; the message of the first
// failed one, nullopt when the value is accepted (zero is).
std::optional<QString> validarQuantidade(Quantidade qtd);
std::optional<QString> validarPreco(Currency preco);
// QTD x PRECO with 2 decimals, halves away from zero.
Currency totalLinha(Quantidade qtd, Currency preco);

// The unit price of a line: the variant's price when there is a variant (whatever it is), else the sale's
// promotion and wholesale rule on the product's row (`produto` holds the PRODUTO columns it names).
Currency precoItem(const QVariantMap& produto, std::optional<Currency> precoGrade, Quantidade qtd,
                   const QDate& hoje);

// The header discount is kept within 0 and the subtotal (so the total is never negative).
std::optional<QString> validarDesconto(Currency desconto, Currency subtotal);
// DESCONTO from PERCENTUAL and the reverse (2 decimals, halves away from zero); with a subtotal of 0 the
// percentage is kept.
Currency descontoDePercentual(Currency subtotal, Currency percentual);
Currency percentualDeDesconto(Currency subtotal, Currency desconto, Currency percentualAtual);

// Each line's share of the header discount, in the lines' order: proportional to its total, 2 decimals,
// the rounding remainder on the last line of greatest total. The shares always add up to `desconto`; with
// a subtotal of 0 the whole discount sits on that line.
std::vector<Currency> ratearDesconto(Currency desconto, const std::vector<Currency>& totais);

// "ABERTO", "FECHADO", "CANCELADO"; empty for any other code.
QString textoSituacao(const QString& situacao);

// The typed WhatsApp number without ( ) - . / , and blanks; it must then have 10 or 11 characters.
QString limparFone(const QString& fone);
bool foneWhatsappValido(const QString& fone);

// What the receipt of a quote prints.
struct EmpresaBobina {
    QString fantasia, endereco, numero, bairro, cidade, uf, fone;
};
struct ItemBobina {
    int produto = 0;
    QString descricao; // the product's description
    QString grade;     // the variant's description, empty without one
    Quantidade qtd;
    Currency preco, total;
};
struct OrcamentoBobina {
    int codigo = 0;
    QDate data;
    QString cliente, endereco, numero, bairro, telefone, vendedor, obs;
    Currency subtotal, desconto, total;
    QList<ItemBobina> itens;
};
// The receipt in the printer's tag language; every piece from the database prints as plain text.
QString textoBobina(const EmpresaBobina& empresa, const OrcamentoBobina& orcamento, const QDateTime& agora);

} // namespace ortaga::orcamentos
