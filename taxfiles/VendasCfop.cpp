/*
 * Sums the sales items of a company and period in one SQL statement and turns its rows into a
 * vector. Six subqueries, one for each pairing of code kind (CFOP, CSOSN, CST) with document
 * family (NFC-e, NF-e), feed an outer query that merges equal kind and code. Each item therefore
 * counts once under each kind, so totals compare only within one kind: adding up all rows gives
 * three times the sales.
 */
#include "VendasCfop.h"

namespace ortaga::taxfiles {

namespace {

// Each branch sums one kind of code of one document family; the outer query adds the families.
const char* const kVendas =
    "/*cfop*/ SELECT TIPO, CFOP, SUM(TOTAL) AS TOTAL FROM ("
    " SELECT CAST('CFOP' AS VARCHAR(5)) AS TIPO, CAST(COALESCE(TRIM(D.CFOP), '') AS VARCHAR(10)) AS CFOP,"
    "  CAST(SUM(D.TOTAL) AS NUMERIC(18,4)) AS TOTAL"
    "  FROM NFCE_DETALHE D LEFT JOIN NFCE_MASTER M ON M.CODIGO = D.FKVENDA"
    "  WHERE M.SITUACAO IN ('T') AND M.DATA_EMISSAO BETWEEN :DATA1 AND :DATA2 AND M.FKEMPRESA = :EMP"
    "  GROUP BY 1, 2"
    " UNION ALL"
    " SELECT 'CSOSN', COALESCE(TRIM(D.CSOSN), ''), SUM(D.TOTAL)"
    "  FROM NFCE_DETALHE D LEFT JOIN NFCE_MASTER M ON M.CODIGO = D.FKVENDA"
    "  WHERE M.SITUACAO IN ('T') AND M.DATA_EMISSAO BETWEEN :DATA1 AND :DATA2 AND M.FKEMPRESA = :EMP"
    "  GROUP BY 1, 2"
    " UNION ALL"
    " SELECT 'CST', COALESCE(TRIM(D.CST), ''), SUM(D.TOTAL)"
    "  FROM NFCE_DETALHE D LEFT JOIN NFCE_MASTER M ON M.CODIGO = D.FKVENDA"
    "  WHERE M.SITUACAO IN ('T') AND M.DATA_EMISSAO BETWEEN :DATA1 AND :DATA2 AND M.FKEMPRESA = :EMP"
    "  GROUP BY 1, 2"
    " UNION ALL"
    " SELECT 'CFOP', COALESCE(TRIM(D.CFOP), ''), SUM(D.VL_OPERACAO)"
    "  FROM NFE_DETALHE D LEFT JOIN NFE_MASTER M ON M.CODIGO = D.FKNFE"
    "  WHERE M.SITUACAO IN ('2') AND M.DATA_EMISSAO BETWEEN :DATA1 AND :DATA2 AND M.FKEMPRESA = :EMP"
    "  GROUP BY 1, 2"
    " UNION ALL"
    " SELECT 'CSOSN', COALESCE(TRIM(D.CSOSN), ''), SUM(D.VL_OPERACAO)"
    "  FROM NFE_DETALHE D LEFT JOIN NFE_MASTER M ON M.CODIGO = D.FKNFE"
    "  WHERE M.SITUACAO IN ('2') AND M.DATA_EMISSAO BETWEEN :DATA1 AND :DATA2 AND M.FKEMPRESA = :EMP"
    "  GROUP BY 1, 2"
    " UNION ALL"
    " SELECT 'CST', COALESCE(TRIM(D.CST), ''), SUM(D.VL_OPERACAO)"
    "  FROM NFE_DETALHE D LEFT JOIN NFE_MASTER M ON M.CODIGO = D.FKNFE"
    "  WHERE M.SITUACAO IN ('2') AND M.DATA_EMISSAO BETWEEN :DATA1 AND :DATA2 AND M.FKEMPRESA = :EMP"
    "  GROUP BY 1, 2"
    ") GROUP BY 1, 2 ORDER BY 1, 2";

} // namespace

// The database does the adding: 100.00 of NFC-e and 50.00 of NF-e under CFOP 5102 come back as one
// row of 150.00. Null and blank codes both become '' and share a row. Both dates are inclusive,
// and a start after the end matches nothing and gives an empty vector.
std::vector<LinhaVendasCfop> vendasPorCfop(const Conexao& conexao, int empresa, const QDate& inicio,
                                           const QDate& fim) {
    Consulta c(conexao, QLatin1String(kVendas));
    // The three names recur in all six branches, so a new branch must reuse them or get its own
    // bind here.
    c.bind(QStringLiteral(":DATA1"), inicio)
        .bind(QStringLiteral(":DATA2"), fim)
        .bind(QStringLiteral(":EMP"), empresa)
        .executar();
    std::vector<LinhaVendasCfop> r;
    // The CFOP column holds the code of whichever kind TIPO names. The braces fill the struct by
    // position, so swapping its two strings there would swap them here without a compile error.
    while (c.proximo())
        r.push_back({c.texto(QStringLiteral("TIPO")).trimmed(), c.texto(QStringLiteral("CFOP")).trimmed(),
                     c.moeda(QStringLiteral("TOTAL"))});
    return r;
}

} // namespace ortaga::taxfiles
