/*
 * Looks up one NF-e by number and company and copies the columns a manifest needs into a plain
 * struct, so the result holds no open query.
 */
#include "NotasManifesto.h"
#include "ItemNFe.h"

namespace ortaga::nfe {

std::optional<NotaParaManifesto> notaParaManifesto(const Conexao& conexao, int numero, int empresa) {
    // The series is not part of the condition, so several notes can match; the descending order
    // makes the first row the one with the highest CODIGO.
    Consulta c(conexao,
               QStringLiteral("SELECT CODIGO, CHAVE, NUMERO, ID_CLIENTE, ID_TRANSPORTADOR, TOTAL, PESOL, "
                              "SITUACAO FROM NFE_MASTER WHERE NUMERO = :N AND FKEMPRESA = :E "
                              "ORDER BY CODIGO DESC"));
    c.bind(QStringLiteral(":N"), numero).bind(QStringLiteral(":E"), empresa).executar();
    if (!c.proximo())
        return std::nullopt;
    NotaParaManifesto n;
    n.codigo = int(c.inteiro(QStringLiteral("CODIGO")));
    n.chave = c.texto(QStringLiteral("CHAVE")).trimmed();
    n.numero = int(c.inteiro(QStringLiteral("NUMERO")));
    n.cliente = int(c.inteiro(QStringLiteral("ID_CLIENTE")));
    n.transportador = int(c.inteiro(QStringLiteral("ID_TRANSPORTADOR")));
    n.total = c.moeda(QStringLiteral("TOTAL"));
    n.pesoLiquido = c.moeda(QStringLiteral("PESOL"));
    n.autorizada = EstadoNFe::daLetra(c.texto(QStringLiteral("SITUACAO"))) == EstadoNFe::Transmitida;
    return n;
}

} // namespace ortaga::nfe
