#pragma once

#include "Conexao.h"

#include <QString>

namespace ortaga::bench {

// Products 1..quantos of company 1 in group 1, in one statement: the registers the admin benchmarks read.
inline void inserirProdutos(Conexao& conexao, int quantos) {
    conexao.executar(
        QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                       "INSERT INTO PRODUTO (EMPRESA, CODIGO, DESCRICAO, CODBARRA, GRUPO, DT_CADASTRO, "
                       "ULT_COMPRA, ULT_COMPRA_ANTERIOR, PR_CUSTO, MARGEM, PR_VENDA, PR_CUSTO_ANTERIOR, "
                       "PR_VENDA_ANTERIOR, QTD_ATUAL, QTD_MIN, ALIQ_ICM, ALIQ_PIS, ALIQ_COF, ATIVO, UNIDADE) "
                       "VALUES (1, :I, 'PRODUTO ' || :I, 789000000000 + :I, 1, CURRENT_DATE, 0, 0, 1.5, 30, "
                       "2.25, 0, 0, MOD(:I, 7), 1, 18, 0, 0, 'S', 'UN'); I = I + 1; END END")
            .arg(quantos));
}

} // namespace ortaga::bench
