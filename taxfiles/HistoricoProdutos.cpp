/*
 * Builds a product movement history by gathering rows from several document tables in one UNION
 * query and then adding the returns that another module supplies. Both sources end up in one
 * vector of the same line type, where a cancelled document carries its quantity as entry and as
 * exit. Descriptions are looked up afterwards in one extra query and filled in by product code.
 * The sort comes last, because the query has no ORDER BY and the returns are simply appended
 * behind its rows.
 */
#include "HistoricoProdutos.h"

#include "EstoqueDevolucoes.h"

#include <QHash>

#include <algorithm>

namespace ortaga::taxfiles {

namespace {

// Every branch yields (T, P, D, N, E, S): kind, product, date, number, entry and exit.
const char* const kHistorico =
    "SELECT T, P, D, N, E, S FROM ("
    " SELECT CAST(CASE WHEN C.STATUS = 'C' THEN 'CANCELAMENTO DE COMPRA' ELSE 'COMPRA' END AS VARCHAR(40)) "
    "AS T,"
    "  I.FK_PRODUTO AS P, C.DTENTRADA AS D, I.FK_COMPRA AS N, CAST(COALESCE(I.QTD, 0) AS NUMERIC(18,6)) AS E,"
    "  CAST(CASE WHEN C.STATUS = 'C' THEN COALESCE(I.QTD, 0) ELSE 0 END AS NUMERIC(18,6)) AS S"
    "  FROM COMPRA_ITENS I JOIN COMPRA C ON C.ID = I.FK_COMPRA WHERE C.STATUS IN ('F', 'C')"
    " UNION ALL"
    " SELECT CASE WHEN M.SITUACAO = 'C' THEN 'CANCELAMENTO DE VENDA' ELSE 'VENDA' END, D.ID_PRODUTO,"
    "  M.DATA_EMISSAO, D.FKVENDA,"
    "  CAST(CASE WHEN M.SITUACAO = 'C' THEN COALESCE(D.QTD, 0) ELSE 0 END AS NUMERIC(18,6)),"
    "  CAST(COALESCE(D.QTD, 0) AS NUMERIC(18,6))"
    "  FROM VENDAS_DETALHE D JOIN VENDAS_MASTER M ON M.CODIGO = D.FKVENDA"
    "  LEFT JOIN PRODUTO K ON K.CODIGO = D.ID_PRODUTO"
    "  WHERE COALESCE(D.OS, 'N') <> 'S' AND COALESCE(K.COMPOSICAO, 'N') <> 'S'"
    " UNION ALL"
    " SELECT CASE WHEN M.SITUACAO = 'C' THEN 'CANCELAMENTO VENDA COMPOSIÇÃO' ELSE 'VENDA COMPOSIÇÃO' END,"
    "  V.ID_PRODUTO, M.DATA_EMISSAO, M.CODIGO,"
    "  CAST(CASE WHEN M.SITUACAO = 'C' THEN COALESCE(V.QTD, 0) ELSE 0 END AS NUMERIC(18,6)),"
    "  CAST(COALESCE(V.QTD, 0) AS NUMERIC(18,6))"
    "  FROM VENDAS_COMPOSICAO V JOIN VENDAS_DETALHE D ON D.CODIGO = V.FK_VENDA_DETALHE"
    "  JOIN VENDAS_MASTER M ON M.CODIGO = D.FKVENDA"
    " UNION ALL"
    " SELECT CASE WHEN M.SITUACAO = 'C' THEN 'CANCELAMENTO OS' ELSE 'OS' END, D.FK_PRODUTO, M.DATA_INICIO,"
    "  M.CODIGO, CAST(CASE WHEN M.SITUACAO = 'C' THEN COALESCE(D.QTD, 0) ELSE 0 END AS NUMERIC(18,6)),"
    "  CAST(COALESCE(D.QTD, 0) AS NUMERIC(18,6))"
    "  FROM OS_DETALHE D JOIN OS_MASTER M ON M.CODIGO = D.FK_OS_MASTER WHERE M.SITUACAO IN ('F', 'C')"
    " UNION ALL"
    " SELECT CASE WHEN M.MOVIMENTO = 'E' THEN 'NFE - ENTRADA' ELSE 'NFE - SAÍDA' END, D.ID_PRODUTO,"
    "  M.DATA_EMISSAO, M.NUMERO,"
    "  CAST(CASE WHEN M.MOVIMENTO = 'E' THEN COALESCE(D.QTD, 0) ELSE 0 END AS NUMERIC(18,6)),"
    "  CAST(CASE WHEN M.MOVIMENTO = 'S' THEN COALESCE(D.QTD, 0) ELSE 0 END AS NUMERIC(18,6))"
    "  FROM NFE_DETALHE D JOIN NFE_MASTER M ON M.CODIGO = D.FKNFE"
    "  WHERE D.GERA_ES = 'S' AND M.MOVIMENTO IN ('E', 'S')"
    " UNION ALL"
    " SELECT CASE WHEN A.E_S = 'E' THEN 'ACERTO ESTOQUE - ENTRADA' ELSE 'ACERTO ESTOQUE - SAÍDA' END,"
    "  A.FKPRODUTO, A.DATA, A.CODIGO,"
    "  CAST(CASE WHEN A.E_S = 'E' THEN COALESCE(A.QTD_A, 0) ELSE 0 END AS NUMERIC(18,6)),"
    "  CAST(CASE WHEN A.E_S = 'S' THEN COALESCE(A.QTD_A, 0) ELSE 0 END AS NUMERIC(18,6))"
    "  FROM ACERTA_ESTOQUE A WHERE A.E_S IN ('E', 'S')"
    ") WHERE P BETWEEN :P1 AND :P2 AND D BETWEEN :D1 AND :D2";

} // namespace

// Both ranges include their ends, as SQL BETWEEN does, and a lower bound above the upper one gets
// no rows from the query. A finished purchase of 5 comes out as entry 5 and exit 0, a cancelled
// one as entry 5 and exit 5, so entries minus exits still adds up.
std::vector<LinhaHistorico> historicoProdutos(const Conexao& conexao, int produtoDe, int produtoAte,
                                              const QDate& inicio, const QDate& fim) {
    std::vector<LinhaHistorico> r;
    // The statement holds accented literals such as 'NFE - SAÍDA', so it is decoded as UTF-8; a
    // Latin-1 conversion would garble the kind names shown to the user.
    Consulta c(conexao, QString::fromUtf8(kHistorico));
    c.bind(QStringLiteral(":P1"), produtoDe)
        .bind(QStringLiteral(":P2"), produtoAte)
        .bind(QStringLiteral(":D1"), inicio)
        .bind(QStringLiteral(":D2"), fim)
        .executar();
    while (c.proximo()) {
        LinhaHistorico l;
        l.tipo = c.texto(QStringLiteral("T")).trimmed(); // CASE pads its literals
        l.codigo = static_cast<int>(c.inteiro(QStringLiteral("P")));
        l.data = c.valor(QStringLiteral("D")).toDate();
        l.numero = static_cast<int>(c.inteiro(QStringLiteral("N")));
        l.entrada = catalogo::quantidadeDe(c.valor(QStringLiteral("E")));
        l.saida = catalogo::quantidadeDe(c.valor(QStringLiteral("S")));
        r.push_back(std::move(l));
    }
    // The initialiser follows the field order of LinhaHistorico, with {} standing for the
    // description. Returns must be appended before the two steps below, or they would stay without
    // description and out of order.
    for (const compras::MovimentoDevolucao& m :
         compras::movimentosDevolucoes(conexao, produtoDe, produtoAte, inicio, fim))
        r.push_back({m.tipo, m.produto, {}, m.data, m.numero, m.entrada, m.saida});

    QHash<int, QString> descricoes;
    Consulta p(conexao,
               QStringLiteral("SELECT CODIGO, DESCRICAO FROM PRODUTO WHERE CODIGO BETWEEN :P1 AND :P2"));
    p.bind(QStringLiteral(":P1"), produtoDe).bind(QStringLiteral(":P2"), produtoAte).executar();
    while (p.proximo())
        descricoes.insert(static_cast<int>(p.inteiro(QStringLiteral("CODIGO"))),
                          p.texto(QStringLiteral("DESCRICAO")));
    // A code without a PRODUTO row ends with an empty description, since QHash::value returns a
    // default QString for a missing key.
    for (LinhaHistorico& l : r)
        l.descricao = descricoes.value(l.codigo);

    // Kinds compare as plain text, so on one day "CANCELAMENTO DE VENDA" comes before "COMPRA" and
    // "COMPRA" before "VENDA". Stability keeps lines equal in all three keys in the order they
    // were appended.
    std::stable_sort(r.begin(), r.end(), [](const LinhaHistorico& a, const LinhaHistorico& b) {
        if (a.codigo != b.codigo)
            return a.codigo < b.codigo;
        if (a.data != b.data)
            return a.data < b.data;
        return a.tipo < b.tipo;
    });
    return r;
}

} // namespace ortaga::taxfiles
