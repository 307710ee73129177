/*
 * Hands preencherCopias two query pairs: a SELECT giving CHAVE and FONTE where the copied name is
 * null, and the UPDATE writing FONTE back. The second goes by product, so its repeated null test
 * spares descriptions already filled.
 */
#include "NomesNFe.h"

#include "AtualizacaoCampos.h"

namespace ortaga::nfe {

void preencherNomesCopiados(Conexao& conexao) {
    static const CopiaCampo copias[] = {
        {"SELECT N.CODIGO AS CHAVE, P.RAZAO AS FONTE FROM NFE_MASTER N LEFT JOIN PESSOA P ON P.CODIGO = "
         "N.ID_CLIENTE WHERE N.NOME IS NULL",
         "UPDATE NFE_MASTER SET NOME = :FONTE WHERE CODIGO = :CHAVE"},
        {"SELECT I.ID_PRODUTO AS CHAVE, P.DESCRICAO AS FONTE FROM NFE_DETALHE I LEFT JOIN PRODUTO P ON "
         "P.CODIGO = I.ID_PRODUTO WHERE I.DESCRICAO IS NULL",
         "UPDATE NFE_DETALHE SET DESCRICAO = :FONTE WHERE ID_PRODUTO = :CHAVE AND DESCRICAO IS NULL"},
    };
    preencherCopias(conexao, copias);
}

} // namespace ortaga::nfe
