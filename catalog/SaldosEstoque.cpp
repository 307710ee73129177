/*
 * Rewrites one stock column of the whole product table from balances computed beforehand: the
 * codes are read first, then one reused UPDATE runs for each of them inside a single transaction.
 */
#include "SaldosEstoque.h"

#include <vector>

namespace ortaga::catalogo {

int gravaSaldos(Conexao& conexao, TipoSaldo tipo, const QHash<int, Quantidade>& aSaldos,
                const ProgressoSaldos& progresso) {
    Transacao t(conexao);
    std::vector<int> produtos;
    {
        Consulta c(conexao, QStringLiteral("SELECT CODIGO FROM PRODUTO ORDER BY CODIGO"));
        c.executar();
        while (c.proximo())
            produtos.push_back(static_cast<int>(c.inteiro(QStringLiteral("CODIGO"))));
    }
    Consulta u(conexao, tipo == TipoSaldo::Real
                            ? QStringLiteral("UPDATE PRODUTO SET QTD_ATUAL = :Q WHERE CODIGO = :C")
                            : QStringLiteral("UPDATE PRODUTO SET QTD_FISCAL = :Q WHERE CODIGO = :C"));
    const int total = static_cast<int>(produtos.size());
    int feitos = 0;
    for (int codigo : produtos) {
        // The loop follows the table, so a code in aSaldos that has no product row is ignored.
        u.bind(QStringLiteral(":Q"), aSaldos.value(codigo).toString());
        u.bind(QStringLiteral(":C"), codigo);
        u.executar();
        ++feitos;
        // Runs before the commit, so the counts reported are not yet final.
        if (progresso)
            progresso(feitos, total);
    }
    t.commit();
    return feitos;
}

} // namespace ortaga::catalogo
