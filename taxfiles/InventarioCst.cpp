/*
 * Totals the items of consumer notes, NF-e and purchases by document kind, CST and CSOSN in a
 * single UNION query, with one column for entries and one for exits. The database does the
 * filtering, summing and ordering; the code binds the parameters and copies the rows.
 */
#include "InventarioCst.h"

namespace ortaga::taxfiles {

std::vector<LinhaInventarioCst> inventarioCstCsosn(const Conexao& conexao, int empresa, const QDate& inicio,
                                                   const QDate& fim) {
    // The inner join to CFOP drops NF-e items whose code is not in that table, while the left join
    // to PRODUTO keeps purchase items whose product is gone. Two NFC-e items of 10.00 and 5.50
    // with the same codes give one line with entry 0 and exit 15.50.
    Consulta c(conexao,
               QStringLiteral(
                   "SELECT TIPO, CST, CSOSN, SUM(ENTRADA) AS ENTRADA, SUM(SAIDA) AS SAIDA FROM ("
                   " SELECT CAST('NFCE' AS VARCHAR(6)) AS TIPO, D.CST, D.CSOSN,"
                   "  CAST(0 AS NUMERIC(18,3)) AS ENTRADA, CAST(D.TOTAL AS NUMERIC(18,3)) AS SAIDA"
                   "  FROM NFCE_DETALHE D JOIN NFCE_MASTER M ON M.CODIGO = D.FKVENDA"
                   "  WHERE M.DATA_EMISSAO BETWEEN :I1 AND :F1 AND M.SITUACAO = 'T' AND M.FKEMPRESA = :E1"
                   " UNION ALL"
                   " SELECT CAST('NFE' AS VARCHAR(6)), D.CST, D.CSOSN,"
                   "  CAST(CASE WHEN C.TIPO = 'E' THEN D.TOTAL ELSE 0 END AS NUMERIC(18,3)),"
                   "  CAST(CASE WHEN C.TIPO = 'S' THEN D.TOTAL ELSE 0 END AS NUMERIC(18,3))"
                   "  FROM NFE_DETALHE D JOIN NFE_MASTER M ON M.CODIGO = D.FKNFE"
                   "  JOIN CFOP C ON CAST(C.CODIGO AS VARCHAR(10)) = D.CFOP"
                   "  WHERE M.DATA_EMISSAO BETWEEN :I2 AND :F2 AND M.SITUACAO = '2' AND C.TIPO IN ('E', 'S')"
                   "  AND M.FKEMPRESA = :E2"
                   " UNION ALL"
                   " SELECT CAST('COMPRA' AS VARCHAR(6)), I.CST_ICM, P.CSOSN,"
                   "  CAST(I.TOTAL AS NUMERIC(18,3)), CAST(0 AS NUMERIC(18,3))"
                   "  FROM COMPRA_ITENS I JOIN COMPRA C ON C.ID = I.FK_COMPRA"
                   "  LEFT JOIN PRODUTO P ON P.CODIGO = I.FK_PRODUTO"
                   "  WHERE C.DTENTRADA BETWEEN :I3 AND :F3 AND C.STATUS = 'F' AND C.EMPRESA = :E3"
                   ") GROUP BY TIPO, CST, CSOSN ORDER BY TIPO, CST, CSOSN"));
    // Each part of the UNION has its own numbered placeholders, so a part added to the SQL needs
    // its names added to these three lists as well.
    for (const char* n : {":I1", ":I2", ":I3"})
        c.bind(QLatin1String(n), inicio);
    for (const char* n : {":F1", ":F2", ":F3"})
        c.bind(QLatin1String(n), fim);
    for (const char* n : {":E1", ":E2", ":E3"})
        c.bind(QLatin1String(n), empresa);
    c.executar();
    std::vector<LinhaInventarioCst> linhas;
    while (c.proximo())
        linhas.push_back({c.texto(QStringLiteral("TIPO")).trimmed(), c.texto(QStringLiteral("CST")).trimmed(),
                          c.texto(QStringLiteral("CSOSN")).trimmed(), c.moeda(QStringLiteral("ENTRADA")),
                          c.moeda(QStringLiteral("SAIDA"))});
    return linhas;
}

} // namespace ortaga::taxfiles
