/*
 * Builds one ordered list of stock movements from two differently named pairs of return tables.
 * Both queries give their columns the same aliases, so a single loop runs the sales query and then
 * the purchase query and reads either result. The direction and the label depend on which query is
 * running and on the cancelled flag. Sorting comes last, because the database is not asked for an
 * order.
 */
#include "EstoqueDevolucoes.h"

#include <algorithm>

namespace ortaga::compras {

namespace {

// (P, C, D, N, Q): product, cancelled flag, date, return number and quantity of each line.
const char* const kVendas = "SELECT D.FK_PRODUTO AS P, M.SITUACAO AS C, M.DATA AS D, D.FK_DEVOLUCAO AS N,"
                            " CAST(COALESCE(D.QTD, 0) AS NUMERIC(18,6)) AS Q"
                            " FROM DEVOLUCAO_DETALHE D JOIN DEVOLUCAO_MASTER M ON M.CODIGO = D.FK_DEVOLUCAO"
                            " WHERE D.FK_PRODUTO BETWEEN :P1 AND :P2 AND M.DATA BETWEEN :D1 AND :D2";
// Must end with the same date condition, character for character, as the sales query, since it is
// removed by text replacement. A NULL quantity counts as 0.
const char* const kCompras =
    "SELECT D.ID_PRODUTO AS P, M.SITUACAO AS C, M.DATA AS D, D.FK_DEVOLUCAO_COMPRA_M AS N,"
    " CAST(COALESCE(D.QTD_DEVOLVIDA, 0) AS NUMERIC(18,6)) AS Q"
    " FROM DEVOLUCAO_COMPRA_D D JOIN DEVOLUCA_COMPRA_M M ON M.CODIGO = D.FK_DEVOLUCAO_COMPRA_M"
    " WHERE D.ID_PRODUTO BETWEEN :P1 AND :P2 AND M.DATA BETWEEN :D1 AND :D2";

} // namespace

std::vector<MovimentoDevolucao> movimentosDevolucoes(const Conexao& conexao, int produtoDe, int produtoAte,
                                                     const QDate& inicio, const QDate& fim) {
    // An undated return stays in when the period is open at both ends.
    const bool semPeriodo = !inicio.isValid() && !fim.isValid();
    std::vector<MovimentoDevolucao> r;
    for (const bool venda : {true, false}) {
        QString sql = QLatin1String(venda ? kVendas : kCompras);
        // A NULL date fails BETWEEN, so the condition has to go for undated returns to appear. Its
        // placeholders go with it, which is why the dates are bound only when a period is given.
        if (semPeriodo)
            sql.replace(QStringLiteral(" AND M.DATA BETWEEN :D1 AND :D2"), QString());
        Consulta c(conexao, sql);
        c.bind(QStringLiteral(":P1"), produtoDe).bind(QStringLiteral(":P2"), produtoAte);
        // A single open end becomes an extreme date: a start of 2024-03-01 with no end searches
        // from 2024-03-01 to 9999-12-31.
        if (!semPeriodo)
            c.bind(QStringLiteral(":D1"), inicio.isValid() ? inicio : QDate(1000, 1, 1))
                .bind(QStringLiteral(":D2"), fim.isValid() ? fim : QDate(9999, 12, 31));
        c.executar();
        while (c.proximo()) {
            MovimentoDevolucao m;
            m.produto = static_cast<int>(c.inteiro(QStringLiteral("P")));
            m.data = c.valor(QStringLiteral("D")).toDate();
            m.numero = static_cast<int>(c.inteiro(QStringLiteral("N")));
            const catalogo::Quantidade q = catalogo::quantidadeDe(c.valor(QStringLiteral("Q")));
            const bool cancelada = c.texto(QStringLiteral("C")) == QLatin1String("C");
            if (venda) {
                m.tipo = cancelada ? QStringLiteral("CANCELAMENTO DEVOLUÇÃO DE VENDA")
                                   : QStringLiteral("DEVOLUÇÃO DE VENDA");
                m.entrada = q;
                // A cancelled sales return of 3 has entrada 3 and saida 3, net 0; an uncancelled
                // one has entrada 3 alone.
                if (cancelada)
                    m.saida = q;
            } else {
                m.tipo = cancelada ? QStringLiteral("CANCELAMENTO DEVOLUÇÃO DE COMPRA")
                                   : QStringLiteral("DEVOLUÇÃO DE COMPRA");
                m.saida = q;
                if (cancelada)
                    m.entrada = q;
            }
            r.push_back(std::move(m));
        }
    }
    // The sort is stable, so on equal product, date and number sales lines stay ahead of purchase
    // lines. An undated line comes first within its product, as a null QDate is less than a valid
    // one.
    std::stable_sort(r.begin(), r.end(), [](const MovimentoDevolucao& a, const MovimentoDevolucao& b) {
        if (a.produto != b.produto)
            return a.produto < b.produto;
        if (a.data != b.data)
            return a.data < b.data;
        return a.numero < b.numero;
    });
    return r;
}

} // namespace ortaga::compras
