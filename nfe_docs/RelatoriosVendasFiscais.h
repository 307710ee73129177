#pragma once

#include "Conexao.h"
#include "Currency.h"
#include "RelatoriosGerenciais.h"

#include <QDate>
#include <QList>
#include <QString>

// Sales reports read from the issued fiscal documents. Every chosen value is bound.
namespace ortaga::nfe {

// Commission lines ("NFE") of the NF-e transmitted in the period that move stock: base = item total less its
// discount, the issuer and seller filters of `f`.
QList<pos::LinhaComissao> comissaoNFe(const Conexao& conexao, const pos::FiltroComissao& f);

struct FiltroMonofasico {
    int empresa = 0; // the current company
    QDate inicio, fim;
    int produto = 0; // detailed only; 0: every product
    bool detalhado = false;
};

struct LinhaMonofasico {
    QString tipo; // "NFC-e" or "NF-e"
    int produto = 0;
    QString descricao, ncm;
    int numero = 0;
    QDate data;
    QString chave;
    Currency total;
};

// Items of products under single-phase PIS/COFINS in the company's valid receipts: NFC-e transmitted or
// issued off-line, and outgoing NF-e (normal or complementary) transmitted, duplicate or in contingency.
// Summary: one row per product, both documents summed, by code and description; detailed: one row per item,
// by kind, product code and description.
QList<LinhaMonofasico> produtosMonofasicos(const Conexao& conexao, const FiltroMonofasico& f);

} // namespace ortaga::nfe
