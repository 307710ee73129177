/*
 * Lists the receipts recorded for a sale as pairs of number and trimmed status, in CODIGO order; a
 * sale without receipts gives an empty list.
 */
#include "RecibosNFCe.h"

namespace ortaga::pos_fiscal {

QList<pos::ReciboVenda> RecibosNFCe::recibos(int venda) {
    Consulta c(
        m_conexao,
        QStringLiteral("SELECT NUMERO, SITUACAO FROM NFCE_MASTER WHERE FK_VENDA = :V ORDER BY CODIGO"));
    c.bind(QStringLiteral(":V"), venda).executar();
    QList<pos::ReciboVenda> r;
    while (c.proximo())
        r.append({c.texto(QStringLiteral("NUMERO")), c.texto(QStringLiteral("SITUACAO")).trimmed()});
    return r;
}

} // namespace ortaga::pos_fiscal
