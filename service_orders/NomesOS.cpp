/*
 * Gives preencherCopias two pairs of statements, where CHAVE carries the row's key and FONTE the
 * value to write.
 */
#include "NomesOS.h"

#include "AtualizacaoCampos.h"

namespace ortaga::os {

void preencherNomesCopiados(Conexao& conexao) {
    // The second key is a product, so its UPDATE repeats IS NULL to leave alone other lines of
    // that product that already have a text.
    static const CopiaCampo copias[] = {
        {"SELECT O.CODIGO AS CHAVE, P.RAZAO AS FONTE FROM OS_MASTER O LEFT JOIN PESSOA P ON P.CODIGO = "
         "O.FK_CLIENTE WHERE O.NOME IS NULL",
         "UPDATE OS_MASTER SET NOME = :FONTE WHERE CODIGO = :CHAVE"},
        {"SELECT I.FK_PRODUTO AS CHAVE, P.DESCRICAO AS FONTE FROM OS_DETALHE I LEFT JOIN PRODUTO P ON "
         "P.CODIGO = I.FK_PRODUTO WHERE I.DISCRIMINACAO IS NULL",
         "UPDATE OS_DETALHE SET DISCRIMINACAO = :FONTE WHERE FK_PRODUTO = :CHAVE AND DISCRIMINACAO IS NULL"},
    };
    preencherCopias(conexao, copias);
}

} // namespace ortaga::os
