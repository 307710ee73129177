/*
 * Turns the lines of a purchase or purchase return into stock movements. Each movement method
 * pairs a query with a direction, "E" for entries and "S" for exits, and hands both to the stock
 * service. The queries share one shape, P, G, Q and PR selected by the key :K, so that one reader
 * serves them all. The zero-row deletions go straight to the database.
 */
#include "EstoqueCompras.h"

namespace ortaga::compras {

namespace {

// Entry and removal share this text, so a reversal reads the same rows as the entry did. G and PR
// are constant zeros that keep the common column shape.
const char* const ItensCompra = "SELECT FK_PRODUTO AS P, 0 AS G, QTD AS Q, 0 AS PR FROM COMPRA_ITENS "
                                "WHERE FK_COMPRA = :K AND QTD > 0 ORDER BY ID";

} // namespace

EstoqueCompras::EstoqueCompras(Conexao& conexao, const Sessao& sessao)
    : m_conexao(conexao), m_estoque(conexao, sessao) {}

// Returns a callable, so the rows are read when it is called and not here. It keeps `this` and the
// bare `sql` pointer: pass string literals and don't let it outlive this object.
catalogo::ItensDocumento EstoqueCompras::itens(const char* sql, int chave) {
    return [this, sql, chave] { return catalogo::lerItensEstoque(m_conexao, QString::fromUtf8(sql), chave); };
}

void EstoqueCompras::AddEstoqueCompra(int aCompra, const QString& aFiscal) {
    m_estoque.MoverItensCompra(itens(ItensCompra, aCompra), QStringLiteral("E"), aFiscal);
}

void EstoqueCompras::RemoveEstoqueCompra(int aCompra, const QString& aFiscal) {
    m_estoque.MoverItensCompra(itens(ItensCompra, aCompra), QStringLiteral("S"), aFiscal);
}

void EstoqueCompras::AddEstoqueGradeCompra(int aCompra) {
    m_estoque.MoverGrades(itens("SELECT FK_PRODUTO AS P, FK_GRADE AS G, QTD AS Q, PRECO AS PR FROM "
                                "COMPRA_GRADE WHERE FK_COMPRA = :K AND QTD > 0 ORDER BY CODIGO",
                                aCompra),
                          QStringLiteral("E"));
}

void EstoqueCompras::RemoveEstoqueGradeCompra(int aCompra) {
    m_estoque.MoverGrades(itens("SELECT FK_PRODUTO AS P, FK_GRADE AS G, QTD AS Q, 0 AS PR FROM "
                                "COMPRA_GRADE WHERE FK_COMPRA = :K AND QTD > 0 ORDER BY CODIGO",
                                aCompra),
                          QStringLiteral("S"));
}

// The movement queries skip quantity 0, so deleting these rows leaves a later reversal unchanged.
// A NULL quantity doesn't match and stays.
void EstoqueCompras::ApagaCompra_Grade(int aCompra) {
    m_conexao.executar(QStringLiteral("DELETE FROM COMPRA_GRADE WHERE FK_COMPRA = :K AND QTD = 0"),
                       {{QStringLiteral(":K"), aCompra}});
}

void EstoqueCompras::ApagaDevolucao_Grade(int aDevolucao) {
    m_conexao.executar(
        QStringLiteral("DELETE FROM DEVOLUCAO_COMPRA_GRADE WHERE FK_DEVOLUCAO = :K AND QTD_DEVOLVIDA = 0"),
        {{QStringLiteral(":K"), aDevolucao}});
}

void EstoqueCompras::EstoqueDevCompra(int aDevolucao) {
    m_estoque.SaidaComComponentes(
        itens("SELECT ID_PRODUTO AS P, 0 AS G, QTD_DEVOLVIDA AS Q, 0 AS PR FROM DEVOLUCAO_COMPRA_D "
              "WHERE FK_DEVOLUCAO_COMPRA_M = :K AND QTD_DEVOLVIDA > 0",
              aDevolucao));
}

void EstoqueCompras::EstoqueGradeDevCompra(int aDevolucao) {
    m_estoque.MoverGrades(itens("SELECT FK_PRODUTO AS P, FK_GRADE AS G, QTD_DEVOLVIDA AS Q, 0 AS PR "
                                "FROM DEVOLUCAO_COMPRA_GRADE WHERE FK_DEVOLUCAO = :K AND QTD_DEVOLVIDA > 0",
                                aDevolucao),
                          QStringLiteral("S"));
}

} // namespace ortaga::compras
