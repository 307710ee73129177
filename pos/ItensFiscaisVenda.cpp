/*
 * Reads the lines and the company of a sale for its fiscal receipt, and records on a line the
 * product that replaces its own there.
 */
#include "ItensFiscaisVenda.h"

namespace ortaga::pos {

QList<LinhaFiscalVenda> linhasFiscaisDaVenda(Conexao& conexao, int venda) {
    // COALESCE makes a line with a null CANCELADO count as valid; comparing the null directly
    // would drop it.
    Consulta c(conexao,
               QStringLiteral("SELECT CODIGO, ITEM, ID_PRODUTO, QTD, PRECO, TOTAL FROM VENDAS_DETALHE "
                              "WHERE FKVENDA = :V AND COALESCE(CANCELADO, 'N') <> 'S' ORDER BY ITEM"));
    c.bind(QStringLiteral(":V"), venda).executar();
    QList<LinhaFiscalVenda> r;
    while (c.proximo()) {
        LinhaFiscalVenda l;
        l.codigo = c.valor(QStringLiteral("CODIGO")).toInt();
        l.item = c.valor(QStringLiteral("ITEM")).toInt();
        l.produto = c.valor(QStringLiteral("ID_PRODUTO")).toInt();
        l.qtd = c.moeda(QStringLiteral("QTD"));
        l.preco = c.moeda(QStringLiteral("PRECO"));
        l.total = c.moeda(QStringLiteral("TOTAL"));
        r << l;
    }
    return r;
}

int empresaDaVenda(Conexao& conexao, int venda) {
    Consulta c(conexao, QStringLiteral("SELECT FKEMPRESA FROM VENDAS_MASTER WHERE CODIGO = :V"));
    c.bind(QStringLiteral(":V"), venda).executar();
    // A sale without a company also gives 0.
    return c.proximo() ? c.valor(0).toInt() : 0;
}

void definirSubstitutoFiscal(Conexao& conexao, int linha, int produto) {
    // ID_PRODUTO is left as it is, so the line still tells what was really sold.
    conexao.executar(QStringLiteral("UPDATE VENDAS_DETALHE SET ID_PRODUTO_SIMILAR = :P WHERE CODIGO = :C"),
                     {{QStringLiteral(":P"), produto}, {QStringLiteral(":C"), linha}});
}

} // namespace ortaga::pos
