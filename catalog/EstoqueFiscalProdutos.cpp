/*
 * Reads fiscal stock from PRODUTO and changes nothing: one query is run again for each given code,
 * the other lists a company's candidates. Both build their results through lerLinha, so each
 * SELECT must supply CODIGO, DESCRICAO and QTD_FISCAL.
 */
#include "EstoqueFiscalProdutos.h"

#include <QStringList>

namespace ortaga::catalogo {

namespace {

EstoqueFiscalProduto lerLinha(const Consulta& c) {
    EstoqueFiscalProduto p;
    p.codigo = c.valor(QStringLiteral("CODIGO")).toInt();
    p.descricao = c.texto(QStringLiteral("DESCRICAO"));
    p.qtdFiscal = c.moeda(QStringLiteral("QTD_FISCAL"));
    return p;
}

} // namespace

// Results follow the order of `produtos`; a repeated code comes back twice and an unknown one is
// skipped.
QList<EstoqueFiscalProduto> estoqueFiscalDe(Conexao& conexao, const QList<int>& produtos) {
    QList<EstoqueFiscalProduto> r;
    Consulta c(conexao, QStringLiteral("SELECT CODIGO, DESCRICAO, COALESCE(QTD_FISCAL, 0) AS QTD_FISCAL FROM "
                                       "PRODUTO WHERE CODIGO = :P"));
    for (int p : produtos) {
        c.bind(QStringLiteral(":P"), p).executar();
        if (c.proximo())
            r << lerLinha(c);
    }
    return r;
}

QList<EstoqueFiscalProduto> substitutosFiscais(Conexao& conexao, int empresa) {
    // A null QTD_FISCAL fails the > 1 test and drops out, as does exactly 1.
    Consulta c(conexao,
               QStringLiteral("SELECT CODIGO, DESCRICAO, QTD_FISCAL FROM PRODUTO WHERE EMPRESA = :E AND "
                              "ATIVO = 'S' AND COALESCE(COMPOSICAO, 'N') <> 'S' AND COALESCE(SERVICO, "
                              "'N') <> 'S' AND QTD_FISCAL > 1 ORDER BY QTD_FISCAL DESC, CODIGO"));
    c.bind(QStringLiteral(":E"), empresa).executar();
    QList<EstoqueFiscalProduto> r;
    while (c.proximo())
        r << lerLinha(c);
    return r;
}

} // namespace ortaga::catalogo
