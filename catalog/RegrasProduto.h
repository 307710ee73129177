#pragma once

#include "Currency.h"
#include "Produto.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace ortaga::catalogo {

// Rules of single fields of the product form, run on the record as the user leaves a field. Prices are
// rounded to 2 decimals, halves away from zero; a price or cost set below zero becomes zero.

// Leaving the purchase price (and the wholesale, stock and weight fields): with a purchase price above zero
// the cost price follows it; the sale price stays.
void aoSairPrecoCompra(Produto& p);
// Leaving the extra costs: cost price, then the sale price from the margin.
void aoSairCustos(Produto& p);
// Leaving the cost price: the extra costs it implies (never negative), then the sale price.
void aoSairPrecoCusto(Produto& p);
// Leaving the margin: throws ErroCampo on MARGEM below 0 or of 100 or more; else the sale price follows,
// unless margin or cost price is zero.
void aoSairMargem(Produto& p);
// Leaving the sale price: the margin it leaves over the cost price, kept only when above zero; zero margin
// without a cost price.
void aoSairPrecoVenda(Produto& p);

// Sale price of the cost price at the product's margin; the cost price itself at a margin of exactly 100.
Currency precoDaMargem(Currency custo, Currency margem);
// Margin in percent of the sale price that `venda` leaves over `custo` (venda above zero).
Currency margemDoPreco(Currency venda, Currency custo);

// The internal barcode of a product: "777", the code padded to 9 digits, the EAN-13 check digit. Throws Erro
// for a code that does not fit in 9 digits.
QString codigoBarrasInterno(int codigo);
// What the barcode button leaves in the field: the internal code when the text is empty or "SEM GTIN",
// otherwise the text as it is.
QString gerarCodigoBarras(const QString& texto, int codigo);
// Barcode on leaving its field: "SEM GTIN" when blank.
QString codigoBarrasDigitado(const QString& texto);
// The barcode lengths the save checks (8, 11, 12, 13 or 14 characters, other than "SEM GTIN").
bool codigoBarrasVerificavel(const QString& texto);

// Scale code of a product sold by weight, on leaving the unit box: applies only to unit "KG", not
// fractional, with no scale code yet. Returns the message to show ("Informe a referência!") or empty; sets
// PREFIXO_BALANCA. Throws Erro when the shop's scale zeros are set and the reference is no whole number.
QString regraBalanca(Produto& p, const QString& zeroBalanca);
// The scale code of a reference: "2" and the reference cut or padded with "0" to 7 characters (0 when no
// number) without zeros set; with them, "2" and the zeros as a number (2000000 when none) plus the reference.
qint64 prefixoBalanca(const QString& referencia, const QString& zeroBalanca);

// ICMS CST of three characters: origin 0-7 and a situation of the national table.
bool cstIcmsValido(const QString& cst);
// The CEST is required for situations 10, 30, 60 and 70 (characters 2 and 3 of CSTICMS) and for "F".
bool exigeCest(const Produto& p);

// The tax defaults of a situation (a PRODUTO_IMPOSTOS_PADRAO row) copied into the product, with the
// company's PIS/COFINS entry and exit codes.
void aplicarImpostosPadrao(Produto& p, const QVariantMap& padrao, const QVariant& cstEntrada,
                           const QVariant& cstSaida);

} // namespace ortaga::catalogo
