/*
 * Fills the null name copies of purchases and their items by handing two read and update pairs to
 * preencherCopias.
 */
#include "NomesCompra.h"

#include "AtualizacaoCampos.h"

namespace ortaga::compras {

void preencherNomesCopiados(Conexao& conexao) {
    // A product comes up once per null item; :FONTE fills them all at once, and a null source
    // leaves the copy null.
    static const CopiaCampo copias[] = {
        {"SELECT C.ID AS CHAVE, P.RAZAO AS FONTE FROM COMPRA C LEFT JOIN PESSOA P ON P.CODIGO = C.FORNECEDOR "
         "WHERE C.NOME IS NULL",
         "UPDATE COMPRA SET NOME = :FONTE WHERE ID = :CHAVE"},
        {"SELECT I.FK_PRODUTO AS CHAVE, P.DESCRICAO AS FONTE FROM COMPRA_ITENS I LEFT JOIN PRODUTO P ON "
         "P.CODIGO = I.FK_PRODUTO WHERE I.DESCRICAO IS NULL",
         "UPDATE COMPRA_ITENS SET DESCRICAO = :FONTE WHERE FK_PRODUTO = :CHAVE AND DESCRICAO IS NULL"},
    };
    preencherCopias(conexao, copias);
}

} // namespace ortaga::compras
