/*
 * Answers whether a person's code is still in use as the customer of a sale or, failing that, of
 * an old order. The first reference found ends the search.
 */
#include "ReferenciasPessoaVendas.h"

namespace ortaga::pos {

std::optional<QString> ReferenciasPessoaVendas::vinculo(Conexao& conexao, int codigo, bool cliente) {
    Consulta venda(conexao, QStringLiteral("SELECT FIRST 1 1 FROM VENDAS_MASTER WHERE ID_CLIENTE = :C"));
    venda.bind(QStringLiteral(":C"), codigo).executar();
    if (venda.proximo())
        return cliente ? QStringLiteral("Cliente vinculado à uma venda")
                       : pessoas::pessoaVinculada(QStringLiteral("uma venda"));
    // The orders table is left only in databases of the old program.
    Consulta legado(conexao, QStringLiteral("SELECT FIRST 1 1 FROM RDB$RELATION_FIELDS WHERE "
                                            "RDB$RELATION_NAME = 'PEDIDO_MASTER' AND RDB$FIELD_NAME = "
                                            "'FKCLIENTE'"));
    legado.executar();
    // The column is looked up first because Firebird refuses to prepare a SELECT on a table that
    // does not exist; without this return, the check would fail in databases that have no such
    // table.
    if (!legado.proximo())
        return std::nullopt;
    static constexpr pessoas::ReferenciaColuna Pedidos[] = {
        {"SELECT FIRST 1 1 FROM PEDIDO_MASTER WHERE FKCLIENTE = :C", "um pedido"}};
    return pessoas::primeiroVinculo(conexao, codigo, Pedidos);
}

} // namespace ortaga::pos
