/*
 * Computes fiscal stock by adding up document items in the database: each source is a SELECT
 * giving entries in column E and exits in column S, joined by UNION ALL, and a balance is SUM(E) -
 * SUM(S). The inventory book sums the movements before a date and values the positive balances at
 * cost; the stock report sums documents of any date, per product or per document. Both report
 * functions go through the same query builder and row reader, which must be given the same
 * `detalhe`. The check of a production note stands apart and reads only the NF-e tables.
 */
#include "EstoqueFiscal.h"

namespace ortaga::taxfiles {

namespace {

// Movements before :D as (P, X, E, S): X is 1 for an NF-e item whose CFOP is of another state.
const char* const kMovimentosLivro =
    " SELECT I.FK_PRODUTO AS P, 0 AS X, CAST(COALESCE(I.E_MEDIO, 0) AS NUMERIC(18,6)) AS E,"
    "  CAST(0 AS NUMERIC(18,6)) AS S"
    "  FROM COMPRA_ITENS I JOIN COMPRA C ON C.ID = I.FK_COMPRA"
    "  WHERE C.DTENTRADA < :D AND C.STATUS = 'F' AND C.EHFISCAL = 'S' AND C.EMPRESA = :E"
    " UNION ALL"
    " SELECT D.ID_PRODUTO, 0, CAST(0 AS NUMERIC(18,6)), CAST(COALESCE(D.QTD, 0) AS NUMERIC(18,6))"
    "  FROM NFCE_DETALHE D JOIN NFCE_MASTER M ON M.CODIGO = D.FKVENDA"
    "  WHERE M.DATA_EMISSAO < :D AND M.SITUACAO = 'T' AND M.FKEMPRESA = :E"
    " UNION ALL"
    " SELECT D.ID_PRODUTO, CASE WHEN F.OPERACAO = 'E' THEN 1 ELSE 0 END,"
    "  CAST(CASE WHEN F.TIPO = 'E' THEN COALESCE(D.QTD, 0) ELSE 0 END AS NUMERIC(18,6)),"
    "  CAST(CASE WHEN F.TIPO = 'S' THEN COALESCE(D.QTD, 0) ELSE 0 END AS NUMERIC(18,6))"
    "  FROM NFE_DETALHE D JOIN NFE_MASTER M ON M.CODIGO = D.FKNFE"
    "  JOIN CFOP F ON CAST(F.CODIGO AS VARCHAR(10)) = D.CFOP"
    "  WHERE M.DATA_EMISSAO < :D AND M.SITUACAO = '2' AND M.FKEMPRESA = :E AND F.TIPO IN ('E', 'S')"
    "  AND F.MOV_ES = 'S'"
    " UNION ALL"
    " SELECT A.FKPRODUTO, 0, CAST(CASE WHEN A.E_S = 'E' THEN A.QTD_F ELSE 0 END AS NUMERIC(18,6)),"
    "  CAST(CASE WHEN A.E_S = 'S' THEN A.QTD_F ELSE 0 END AS NUMERIC(18,6))"
    "  FROM ACERTA_ESTOQUE A JOIN PRODUTO AP ON AP.CODIGO = A.FKPRODUTO"
    "  WHERE A.DATA < :D AND A.QTD_F > 0 AND A.E_S IN ('E', 'S') AND AP.EMPRESA = :E";

// Fiscal documents of the company as (T, P, N, K, DT, E, S).
const char* const kDocumentosFiscais =
    " SELECT CAST('COMPRA' AS VARCHAR(20)) AS T, I.FK_PRODUTO AS P, CAST(C.NR_NOTA AS VARCHAR(20)) AS N,"
    "  CAST(C.CHAVE AS VARCHAR(50)) AS K, C.DTENTRADA AS DT, CAST(COALESCE(I.E_MEDIO, 0) AS NUMERIC(18,6)) "
    "AS E,"
    "  CAST(0 AS NUMERIC(18,6)) AS S"
    "  FROM COMPRA_ITENS I JOIN COMPRA C ON C.ID = I.FK_COMPRA"
    "  WHERE C.STATUS = 'F' AND C.EHFISCAL = 'S' AND I.BLOQUEADO IS NULL AND C.EMPRESA = :E"
    " UNION ALL"
    " SELECT CASE WHEN A.E_S = 'E' THEN 'AJUSTE ENTRADA' ELSE 'AJUSTE SAIDA' END, A.FKPRODUTO,"
    "  CAST(A.CODIGO AS VARCHAR(20)), CAST('' AS VARCHAR(50)), A.DATA,"
    "  CAST(CASE WHEN A.E_S = 'E' THEN A.QTD_F ELSE 0 END AS NUMERIC(18,6)),"
    "  CAST(CASE WHEN A.E_S = 'S' THEN A.QTD_F ELSE 0 END AS NUMERIC(18,6))"
    "  FROM ACERTA_ESTOQUE A WHERE A.E_S IN ('E', 'S') AND A.QTD_F > 0"
    " UNION ALL"
    " SELECT 'NFCE/SAT', D.ID_PRODUTO, CAST(M.NUMERO AS VARCHAR(20)), M.CHAVE, M.DATA_EMISSAO,"
    "  CAST(0 AS NUMERIC(18,6)), CAST(COALESCE(D.QTD, 0) AS NUMERIC(18,6))"
    "  FROM NFCE_DETALHE D JOIN NFCE_MASTER M ON M.CODIGO = D.FKVENDA"
    "  WHERE D.BLOQUEADO IS NULL AND M.SITUACAO IN ('T', 'D', 'O') AND M.FKEMPRESA = :E"
    " UNION ALL"
    " SELECT CASE WHEN F.TIPO = 'E' THEN 'NFE ENTRADA' ELSE 'NFE SAIDA' END, D.ID_PRODUTO,"
    "  CAST(M.NUMERO AS VARCHAR(20)), M.CHAVE, M.DATA_EMISSAO,"
    "  CAST(CASE WHEN F.TIPO = 'E' THEN COALESCE(D.QTD, 0) ELSE 0 END AS NUMERIC(18,6)),"
    "  CAST(CASE WHEN F.TIPO = 'S' THEN COALESCE(D.QTD, 0) ELSE 0 END AS NUMERIC(18,6))"
    "  FROM NFE_DETALHE D JOIN NFE_MASTER M ON M.CODIGO = D.FKNFE"
    "  JOIN CFOP F ON CAST(F.CODIGO AS VARCHAR(10)) = D.CFOP"
    "  WHERE D.BLOQUEADO IS NULL AND M.SITUACAO IN ('2', '4', '7') AND M.FKEMPRESA = :E"
    "  AND F.TIPO IN ('E', 'S')";

// A company that is not found counts as outside the Simples Nacional, so its products are
// classified by CST.
bool simplesNacional(const Conexao& conexao, int empresa) {
    Consulta c(conexao, QStringLiteral("SELECT CRT FROM EMPRESA WHERE CODIGO = :E"));
    c.bind(QStringLiteral(":E"), empresa).executar();
    if (!c.proximo())
        return false;
    const qint64 crt = c.inteiro(QStringLiteral("CRT"));
    return crt == 1 || crt == 4;
}

} // namespace

std::vector<catalogo::LinhaInventario> livroInventario(const Conexao& conexao, int empresa,
                                                       const QDate& referencia) {
    // The regime belongs to the company, so one situation table serves the whole book. Either way
    // it is an inner join: a product whose code is empty or not in that table yields no line.
    const bool csosn = simplesNacional(conexao, empresa);
    // The CST is stored with the origin digit in front, and characters 2 and 3 are the tax
    // situation: "060" is looked up as "60". The choice between internal and external code is made
    // per movement, by X, not per product.
    const QString situacao =
        csosn
            ? QStringLiteral(
                  "JOIN CSOSN X ON X.CODIGO = CASE WHEN M.X = 1 THEN PR.CSOSN_EXTERNO ELSE PR.CSOSN END")
            : QStringLiteral("JOIN CST_ICMS X ON X.CODIGO = SUBSTRING(CASE WHEN M.X = 1 THEN PR.CST_EXTERNO "
                             "ELSE PR.CSTICMS END FROM 2 FOR 2)");
    // The situation is part of the grouping, so a product whose internal and external codes differ
    // can have one line under each. HAVING is applied to those groups: 10 in and 3 out under one
    // situation give a line of 7, while a group of 5 in and 5 out gives none.
    const QString sql =
        QStringLiteral("SELECT X.CODIGO AS TC, X.DESCRICAO AS TD, PR.CODIGO AS P, PR.DESCRICAO AS PD, "
                       "PR.PR_CUSTO AS PC, SUM(M.E) - SUM(M.S) AS SALDO FROM (") +
        QLatin1String(kMovimentosLivro) + QStringLiteral(") M JOIN PRODUTO PR ON PR.CODIGO = M.P ") +
        situacao +
        QStringLiteral(" WHERE PR.TIPO IS NOT NULL AND PR.TIPO NOT LIKE '07%' "
                       "GROUP BY X.CODIGO, X.DESCRICAO, PR.CODIGO, PR.DESCRICAO, PR.PR_CUSTO "
                       "HAVING SUM(M.E) - SUM(M.S) > 0 ORDER BY X.DESCRICAO, PR.DESCRICAO, PR.CODIGO");
    Consulta c(conexao, sql);
    c.bind(QStringLiteral(":D"), referencia).bind(QStringLiteral(":E"), empresa).executar();
    std::vector<catalogo::LinhaInventario> r;
    while (c.proximo()) {
        catalogo::LinhaInventario l;
        l.produto = static_cast<int>(c.inteiro(QStringLiteral("P")));
        l.descricao = c.texto(QStringLiteral("PD"));
        // The code becomes a number: "00" is stored as 0, and a text that is not a number would be
        // 0 as well.
        l.codigo = c.texto(QStringLiteral("TC")).toInt();
        l.tributacao = c.texto(QStringLiteral("TD"));
        l.custo = catalogo::quantidadeDe(c.valor(QStringLiteral("PC")));
        l.qtd = catalogo::quantidadeDe(c.valor(QStringLiteral("SALDO")));
        // Worked out from the converted quantity and cost with the book's own rule, so that this
        // total agrees with any other taken through totalDe.
        l.total = catalogo::LivroInventario::totalDe(l.qtd, l.custo);
        r.push_back(std::move(l));
    }
    return r;
}

namespace {

// Returns the statement already executed and standing before its first row, so callers begin with
// proximo(). `detalhe` adds the document's columns to the grouping, which turns one row per
// product into one per product and document.
Consulta documentosFiscais(const Conexao& conexao, int empresa, int produto, bool detalhe) {
    // The same list feeds SELECT and GROUP BY, since a plain column selected must also be grouped.
    // PR.EMPRESA in the join below matters too: the adjustments in kDocumentosFiscais carry no
    // company condition of their own, and it is this join that keeps those of other companies out.
    const QString colunas = detalhe ? QStringLiteral("M.P, PR.DESCRICAO, M.T, M.N, M.K, M.DT")
                                    : QStringLiteral("M.P, PR.DESCRICAO");
    QString sql =
        QStringLiteral("SELECT ") + colunas +
        QStringLiteral(", SUM(M.E) AS QTDE, SUM(M.S) AS QTDS, SUM(M.E) - SUM(M.S) AS SALDO FROM (") +
        QLatin1String(kDocumentosFiscais) +
        QStringLiteral(") M JOIN PRODUTO PR ON PR.CODIGO = M.P AND PR.EMPRESA = :E");
    if (produto > 0)
        sql += QStringLiteral(" WHERE M.P = :P");
    sql += QStringLiteral(" GROUP BY ") + colunas + QStringLiteral(" ORDER BY PR.DESCRICAO, M.P") +
           (detalhe ? QStringLiteral(", M.DT, M.T, M.N") : QString());
    Consulta c(conexao, sql);
    c.bind(QStringLiteral(":E"), empresa);
    // Bound under the same test that put :P in the text; the two conditions have to change
    // together.
    if (produto > 0)
        c.bind(QStringLiteral(":P"), produto);
    c.executar();
    return c;
}

// T, N, K and DT are selected only in the detail, hence the same flag here as in the query. In a
// summary line those fields keep their defaults.
LinhaEstoqueFiscal linhaFiscal(const Consulta& c, bool detalhe) {
    LinhaEstoqueFiscal l;
    l.produto = static_cast<int>(c.inteiro(QStringLiteral("P")));
    l.descricao = c.texto(QStringLiteral("DESCRICAO"));
    if (detalhe) {
        // The type comes from literals of different lengths, which the engine may pad with blanks.
        l.tipo = c.texto(QStringLiteral("T")).trimmed();
        l.numero = c.texto(QStringLiteral("N"));
        l.chave = c.texto(QStringLiteral("K"));
        l.data = c.valor(QStringLiteral("DT")).toDate();
    }
    l.entradas = catalogo::quantidadeDe(c.valor(QStringLiteral("QTDE")));
    l.saidas = catalogo::quantidadeDe(c.valor(QStringLiteral("QTDS")));
    l.saldo = catalogo::quantidadeDe(c.valor(QStringLiteral("SALDO")));
    return l;
}

} // namespace

std::vector<LinhaEstoqueFiscal> estoqueFiscalResumido(const Conexao& conexao, int empresa, int produto,
                                                      SaldoFiscalFiltro filtro) {
    Consulta c = documentosFiscais(conexao, empresa, produto, false);
    std::vector<LinhaEstoqueFiscal> r;
    while (c.proximo()) {
        LinhaEstoqueFiscal l = linhaFiscal(c, false);
        const bool fica = filtro == SaldoFiscalFiltro::Todos ||
                          (filtro == SaldoFiscalFiltro::Negativo && l.saldo < catalogo::Quantidade{}) ||
                          (filtro == SaldoFiscalFiltro::Zerado && l.saldo.isZero()) ||
                          (filtro == SaldoFiscalFiltro::Positivo && l.saldo > catalogo::Quantidade{});
        if (fica)
            r.push_back(std::move(l));
    }
    return r;
}

std::vector<LinhaEstoqueFiscal> estoqueFiscalDetalhado(const Conexao& conexao, int empresa, int produto) {
    // Several items of a product in the same document come out summed in one line. The balance is
    // that of the document, not a running one: a purchase of 10 shows 10 and a sale of 3 shows -3.
    Consulta c = documentosFiscais(conexao, empresa, produto, true);
    std::vector<LinhaEstoqueFiscal> r;
    while (c.proximo())
        r.push_back(linhaFiscal(c, true));
    return r;
}

QString verificaNotaProducao(const Conexao& conexao, int numeroNfe, int produto) {
    Consulta c(conexao,
               QStringLiteral("SELECT COUNT(*) AS NOTAS,"
                              " SUM(CASE WHEN EXISTS (SELECT 1 FROM NFE_DETALHE D WHERE D.FKNFE = M.CODIGO"
                              "  AND D.ID_PRODUTO = :P) THEN 1 ELSE 0 END) AS COM_PRODUTO,"
                              " SUM(CASE WHEN M.SITUACAO = '2' THEN 1 ELSE 0 END) AS AUTORIZADAS"
                              " FROM NFE_MASTER M WHERE M.NUMERO = :N"));
    c.bind(QStringLiteral(":P"), produto).bind(QStringLiteral(":N"), numeroNfe).executar();
    // An aggregate without GROUP BY returns one row even when no note matches, so the result of
    // proximo() needs no test. With no note the two sums are null, but the count is tested first
    // and returns before they are read.
    c.proximo();
    if (c.inteiro(QStringLiteral("NOTAS")) == 0)
        return QStringLiteral("Nota não foi localizada!");
    if (c.inteiro(QStringLiteral("COM_PRODUTO")) == 0)
        return QStringLiteral("Produto não foi localizado na nota!");
    if (c.inteiro(QStringLiteral("AUTORIZADAS")) == 0)
        return QStringLiteral("Nota não foi transmitida!");
    return {};
}

} // namespace ortaga::taxfiles
