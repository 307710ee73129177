/*
 * Moves the fiscal stock of one receipt's items by giving the stock service a reader for them; any
 * flag other than exactly "S" leaves the stock untouched.
 */
#include "EstoqueNFCe.h"

namespace ortaga::pos_fiscal {

EstoqueNFCe::EstoqueNFCe(Conexao& conexao, const Sessao& sessao)
    : m_conexao(conexao), m_estoque(conexao, sessao) {}

void EstoqueNFCe::AtualizaEstoqueFiscal(int aRecibo, const QString& aMovimento, const QString& aFiscal) {
    if (aFiscal != QLatin1String("S"))
        return;
    m_estoque.MoverItens(
        [&] {
            // The aliases name the columns for lerItensEstoque; :K receives the receipt's code.
            return catalogo::lerItensEstoque(
                m_conexao,
                QStringLiteral(
                    "SELECT ID_PRODUTO AS P, 0 AS G, QTD AS Q, 0 AS PR FROM NFCE_DETALHE WHERE FKVENDA = :K"),
                aRecibo);
        },
        aMovimento, QStringLiteral("F"));
}

} // namespace ortaga::pos_fiscal
