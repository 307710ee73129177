/*
 * Looks up a purchase by its trimmed access key; a blank key answers false without running a
 * query.
 */
#include "CompraPorChave.h"

namespace ortaga::compras {

bool existeCompraComChave(const Conexao& conexao, const QString& chave) {
    if (chave.trimmed().isEmpty())
        return false;
    Consulta c(conexao, QStringLiteral("SELECT FIRST 1 ID FROM COMPRA WHERE CHAVE = :chave"));
    c.bind(QStringLiteral(":chave"), chave.trimmed()).executar();
    return c.proximo();
}

} // namespace ortaga::compras
