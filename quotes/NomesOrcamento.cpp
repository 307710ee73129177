/*
 * Describes two copies, customer names into quotes and product descriptions into their items, as
 * query pairs that preencherCopias runs.
 */
#include "NomesOrcamento.h"

#include "AtualizacaoCampos.h"

namespace ortaga::orcamentos {

void preencherNomesCopiados(Conexao& conexao) {
    // The second UPDATE repeats the null test because its key is the product, shared with items
    // already described.
    static const CopiaCampo copias[] = {
        {"SELECT O.CODIGO AS CHAVE, P.RAZAO AS FONTE FROM ORCAMENTO O LEFT JOIN PESSOA P ON P.CODIGO = "
         "O.FK_CLIENTE WHERE O.CLIENTE IS NULL",
         "UPDATE ORCAMENTO SET CLIENTE = :FONTE WHERE CODIGO = :CHAVE"},
        {"SELECT I.FK_PRODUTO AS CHAVE, P.DESCRICAO AS FONTE FROM ORCAMENTO_ITEM I LEFT JOIN PRODUTO P ON "
         "P.CODIGO = I.FK_PRODUTO WHERE I.DESCRICAO IS NULL",
         "UPDATE ORCAMENTO_ITEM SET DESCRICAO = :FONTE WHERE FK_PRODUTO = :CHAVE AND DESCRICAO IS NULL"},
    };
    preencherCopias(conexao, copias);
}

} // namespace ortaga::orcamentos
