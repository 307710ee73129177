#pragma once

namespace ortaga {
class Conexao;
}

namespace ortaga::financeiro {

// The first run's money rows, each set written only into an empty table (the payment methods: a table
// holding nothing but the schema's "PIX CHAVE"): the chart of accounts whose codes the company defaults name
// (sales, opening, supply, withdrawal, transfers, card fees ...), the general cash account (1) and one sale
// register "CAIXA 01" of company `empresa`, and the payment methods cash, credit and debit card, store credit
// and QR-code PIX. Joins the caller's transaction (one of its own otherwise). Returns the rows written.
int criarDadosIniciais(Conexao& conexao, int empresa);

} // namespace ortaga::financeiro
