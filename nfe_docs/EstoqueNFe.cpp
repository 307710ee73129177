/*
 * Moves the items of an NF-e in the fiscal or the real stock, each under its own condition, by
 * handing MoverItens a reader of the items and the letter of the stock.
 */
#include "EstoqueNFe.h"

namespace ortaga::nfe {

EstoqueNFe::EstoqueNFe(Conexao& conexao, const Sessao& sessao)
    : m_conexao(conexao), m_estoque(conexao, sessao) {}

void EstoqueNFe::AtualizaEstoqueFiscal(int aNFe, const QString& aMovimento, const QString& aFiscal) {
    // Any setting other than "S", an empty one included, leaves the fiscal stock alone.
    if (aFiscal != QLatin1String("S"))
        return;
    m_estoque.MoverItens(
        [&] {
            return catalogo::lerItensEstoque(
                m_conexao,
                QStringLiteral(
                    "SELECT ID_PRODUTO AS P, 0 AS G, QTD AS Q, 0 AS PR FROM NFE_DETALHE WHERE FKNFE = :K"),
                aNFe);
        },
        aMovimento, QStringLiteral("F"));
}

void EstoqueNFe::AtualizaEstoqueReal(int aNFe, const QString& aMovimento, int Fk_venda) {
    // With Fk_venda 12 nothing moves here; with 0 the items marked GERA_ES = 'S' do.
    if (Fk_venda >= 1)
        return;
    m_estoque.MoverItens(
        [&] {
            return catalogo::lerItensEstoque(
                m_conexao,
                QStringLiteral("SELECT ID_PRODUTO AS P, 0 AS G, QTD AS Q, 0 AS PR "
                               "FROM NFE_DETALHE WHERE FKNFE = :K AND GERA_ES = 'S'"),
                aNFe);
        },
        aMovimento, QStringLiteral("R"));
}

} // namespace ortaga::nfe
