/*
 * Computes stock balances as the sum of entries minus the sum of exits over the document tables,
 * and writes them back on request. The balance type selects one of two SQL texts, which differ in
 * the tables, states and quantity columns they count. For the real balance the returns are added
 * on top of the query's result, because they come from another module and not from the SQL. The
 * recalculation puts reading and writing inside one transaction.
 */
#include "SaldosDocumentos.h"

#include "EstoqueDevolucoes.h"

namespace ortaga::taxfiles {

namespace {

// Every branch yields (P, E, S); quantities as NUMERIC(18,6) so the sum keeps every digit.
const char* const kReal =
    "SELECT P, SUM(E) - SUM(S) AS SALDO FROM ("
    " SELECT I.FK_PRODUTO AS P, CAST(COALESCE(I.QTD, 0) AS NUMERIC(18,6)) AS E,"
    "  CAST(CASE WHEN C.STATUS = 'C' THEN COALESCE(I.QTD, 0) ELSE 0 END AS NUMERIC(18,6)) AS S"
    "  FROM COMPRA_ITENS I JOIN COMPRA C ON C.ID = I.FK_COMPRA WHERE C.STATUS IN ('F', 'C')"
    " UNION ALL"
    " SELECT D.ID_PRODUTO, CAST(CASE WHEN M.SITUACAO = 'C' THEN COALESCE(D.QTD, 0) ELSE 0 END AS "
    "NUMERIC(18,6)),"
    "  CAST(COALESCE(D.QTD, 0) AS NUMERIC(18,6))"
    "  FROM VENDAS_DETALHE D JOIN VENDAS_MASTER M ON M.CODIGO = D.FKVENDA"
    "  LEFT JOIN PRODUTO K ON K.CODIGO = D.ID_PRODUTO"
    "  WHERE COALESCE(D.OS, 'N') <> 'S' AND COALESCE(K.COMPOSICAO, 'N') <> 'S'"
    " UNION ALL"
    " SELECT D.FK_PRODUTO, CAST(CASE WHEN M.SITUACAO = 'C' THEN COALESCE(D.QTD, 0) ELSE 0 END AS "
    "NUMERIC(18,6)),"
    "  CAST(COALESCE(D.QTD, 0) AS NUMERIC(18,6))"
    "  FROM OS_DETALHE D JOIN OS_MASTER M ON M.CODIGO = D.FK_OS_MASTER WHERE M.SITUACAO IN ('F', 'C')"
    " UNION ALL"
    " SELECT V.ID_PRODUTO, CAST(CASE WHEN M.SITUACAO = 'C' THEN COALESCE(V.QTD, 0) ELSE 0 END AS "
    "NUMERIC(18,6)),"
    "  CAST(COALESCE(V.QTD, 0) AS NUMERIC(18,6))"
    "  FROM VENDAS_COMPOSICAO V JOIN VENDAS_DETALHE D ON D.CODIGO = V.FK_VENDA_DETALHE"
    "  JOIN VENDAS_MASTER M ON M.CODIGO = D.FKVENDA"
    " UNION ALL"
    " SELECT D.ID_PRODUTO, CAST(CASE WHEN M.MOVIMENTO = 'E' THEN COALESCE(D.QTD, 0) ELSE 0 END AS "
    "NUMERIC(18,6)),"
    "  CAST(CASE WHEN M.MOVIMENTO = 'S' THEN COALESCE(D.QTD, 0) ELSE 0 END AS NUMERIC(18,6))"
    "  FROM NFE_DETALHE D JOIN NFE_MASTER M ON M.CODIGO = D.FKNFE"
    "  WHERE D.GERA_ES = 'S' AND M.MOVIMENTO IN ('E', 'S') AND M.SITUACAO NOT IN ('3', '5', '6')"
    "  AND COALESCE(M.FKVENDA, 0) < 1"
    " UNION ALL"
    " SELECT A.FKPRODUTO, CAST(CASE WHEN A.E_S = 'E' THEN COALESCE(A.QTD_A, 0) ELSE 0 END AS NUMERIC(18,6)),"
    "  CAST(CASE WHEN A.E_S = 'S' THEN COALESCE(A.QTD_A, 0) ELSE 0 END AS NUMERIC(18,6))"
    "  FROM ACERTA_ESTOQUE A WHERE A.E_S IN ('E', 'S')"
    ") WHERE P IS NOT NULL GROUP BY P";

// The direction of an NF-e item comes from its CFOP here, not from the NF-e's MOVIMENTO as in the
// real balance. The test QTD_F > 0 also drops null quantities, so that branch needs no COALESCE. A
// purchase of 10, an NFC-e of 3 and an outgoing adjustment of 2 give 10 - 5 = 5.
const char* const kFiscal =
    "SELECT P, SUM(E) - SUM(S) AS SALDO FROM ("
    " SELECT I.FK_PRODUTO AS P, CAST(COALESCE(I.QTD, 0) AS NUMERIC(18,6)) AS E, CAST(0 AS NUMERIC(18,6)) AS S"
    "  FROM COMPRA_ITENS I JOIN COMPRA C ON C.ID = I.FK_COMPRA"
    "  WHERE I.BLOQUEADO IS NULL AND C.STATUS = 'F' AND C.EHFISCAL = 'S'"
    " UNION ALL"
    " SELECT A.FKPRODUTO, CAST(CASE WHEN A.E_S = 'E' THEN A.QTD_F ELSE 0 END AS NUMERIC(18,6)),"
    "  CAST(CASE WHEN A.E_S = 'S' THEN A.QTD_F ELSE 0 END AS NUMERIC(18,6))"
    "  FROM ACERTA_ESTOQUE A WHERE A.E_S IN ('E', 'S') AND A.QTD_F > 0"
    " UNION ALL"
    " SELECT D.ID_PRODUTO, CAST(0 AS NUMERIC(18,6)), CAST(COALESCE(D.QTD, 0) AS NUMERIC(18,6))"
    "  FROM NFCE_DETALHE D JOIN NFCE_MASTER M ON M.CODIGO = D.FKVENDA"
    "  WHERE D.BLOQUEADO IS NULL AND M.SITUACAO IN ('T', 'D', 'O')"
    " UNION ALL"
    " SELECT D.ID_PRODUTO, CAST(CASE WHEN F.TIPO = 'E' THEN COALESCE(D.QTD, 0) ELSE 0 END AS NUMERIC(18,6)),"
    "  CAST(CASE WHEN F.TIPO = 'S' THEN COALESCE(D.QTD, 0) ELSE 0 END AS NUMERIC(18,6))"
    "  FROM NFE_DETALHE D JOIN NFE_MASTER M ON M.CODIGO = D.FKNFE"
    "  JOIN CFOP F ON CAST(F.CODIGO AS VARCHAR(10)) = D.CFOP"
    "  WHERE D.BLOQUEADO IS NULL AND M.SITUACAO IN ('2', '4', '7') AND F.TIPO IN ('E', 'S')"
    ") WHERE P IS NOT NULL GROUP BY P";

} // namespace

QHash<int, catalogo::Quantidade> saldosDocumentos(const Conexao& conexao, catalogo::TipoSaldo tipo) {
    // QLatin1String is enough because both statements are plain ASCII; an accented literal added
    // to either would need UTF-8 decoding.
    Consulta c(conexao, QLatin1String(tipo == catalogo::TipoSaldo::Real ? kReal : kFiscal));
    c.executar();
    QHash<int, catalogo::Quantidade> saldos;
    // GROUP BY P gives one row for each product, so insert never overwrites an earlier balance.
    while (c.proximo())
        saldos.insert(static_cast<int>(c.inteiro(QStringLiteral("P"))),
                      catalogo::quantidadeDe(c.valor(QStringLiteral("SALDO"))));
    // Returns are the purchases folder's rows: sales returns come in, purchase returns go out.
    if (tipo == catalogo::TipoSaldo::Real)
        for (const compras::MovimentoDevolucao& m : compras::movimentosDevolucoes(conexao))
            saldos[m.produto] += m.entrada - m.saida;
    // A product without counted rows is absent from the map, not present with zero, whereas one
    // whose documents cancel out is present with zero.
    return saldos;
}

int recalculaSaldos(Conexao& conexao, catalogo::TipoSaldo tipo, const catalogo::ProgressoSaldos& progresso) {
    // The transaction opens before the balances are read, so reading and writing both happen
    // inside it. If either step throws, the commit is not reached. The count is kept in a variable
    // because the commit has to come before the return.
    Transacao t(conexao);
    const int n = catalogo::gravaSaldos(conexao, tipo, saldosDocumentos(conexao, tipo), progresso);
    t.commit();
    return n;
}

} // namespace ortaga::taxfiles
