/*
 * Reads the lines of one service order from OS_DETALHE and passes that reading, as a callback, to
 * the stock service that does the movements.
 */
#include "EstoqueOS.h"

namespace ortaga::os {

EstoqueOS::EstoqueOS(Conexao& conexao, const Sessao& sessao)
    : m_conexao(conexao), m_estoque(conexao, sessao) {}

void EstoqueOS::EstoqueGradeOS(int aOS, const QString& Operacao) {
    m_estoque.MoverGrades(
        [&] {
            return catalogo::lerItensEstoque(
                m_conexao,
                QStringLiteral("SELECT FK_PRODUTO AS P, FK_GRADE AS G, QTD AS Q, 0 "
                               "AS PR FROM OS_DETALHE WHERE FK_OS_MASTER = :K AND "
                               "FK_GRADE > 0"),
                aOS);
        },
        Operacao);
}

void EstoqueOS::CancelaOS(int aOS) {
    m_estoque.EntradaComComponentes([&] {
        // G is a constant 0 here, so lines come back without their variant, whereas the grade
        // movement above reads just those with FK_GRADE > 0.
        return catalogo::lerItensEstoque(
            m_conexao,
            QStringLiteral("SELECT FK_PRODUTO AS P, 0 AS G, QTD AS Q, 0 AS PR FROM "
                           "OS_DETALHE WHERE FK_OS_MASTER = :K"),
            aOS);
    });
}

} // namespace ortaga::os
