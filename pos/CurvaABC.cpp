#include "CurvaABC.h"

#include "Produto.h"

namespace ortaga::pos {

namespace {

// Two places, an exact half to the even digit.
Currency arredondarPar(Currency v) {
    const std::int64_t passo = Currency::Scale / 100;
    std::int64_t q = v.raw() / passo;
    const std::int64_t resto = v.raw() % passo;
    if (resto * 2 > passo || (resto * 2 == passo && q % 2 != 0))
        ++q;
    else if (resto * 2 < -passo || (resto * 2 == -passo && q % 2 != 0))
        --q;
    return Currency::fromRaw(q * passo);
}

} // namespace

void classificarCurvaABC(QList<LinhaCurvaABC>& linhas) {
    Currency total;
    for (const LinhaCurvaABC& l : linhas)
        total += l.total;
    const Currency oitenta = Currency::fromInt(80);
    const Currency noventaCinco = Currency::fromInt(95);
    Currency acumulado;
    Currency anterior; // share of the products before this one
    for (LinhaCurvaABC& l : linhas) {
        acumulado += l.total;
        if (total <= Currency()) {
            l.percentual = Currency();
            l.curva = QStringLiteral("A");
            continue;
        }
        l.percentual = arredondarPar(acumulado * Currency::fromInt(100) / total);
        l.curva = anterior < oitenta        ? QStringLiteral("A")
                  : anterior < noventaCinco ? QStringLiteral("B")
                                            : QStringLiteral("C");
        anterior = l.percentual;
    }
}

QList<LinhaCurvaABC> CurvaABC::calcular(const FiltroCurvaABC& f) {
    // "+ 0" keeps the sale's key index out of the join: a year of lines then meets its sales in one hashed
    // pass instead of one index look-up per line (a third of the time on a million lines). The lines are
    // summed before the product is joined: the grouping then sorts short records and the product is read
    // once per product, not once per line.
    QString sql = QStringLiteral("SELECT VD.ID_PRODUTO, SUM(VD.QTD) AS QTD, SUM(VD.TOTAL) AS TOTAL FROM "
                                 "VENDAS_DETALHE VD JOIN VENDAS_MASTER VM ON VM.CODIGO + 0 = VD.FKVENDA + 0 "
                                 "WHERE COALESCE(VM.SITUACAO, '') NOT IN ('A', 'C') AND "
                                 "COALESCE(VD.CANCELADO, 'N') = 'N'");
    Parametros p;
    if (f.empresa > 0) {
        sql += QStringLiteral(" AND VM.FKEMPRESA = :EMP");
        p.emplace_back(QStringLiteral(":EMP"), f.empresa);
    }
    if (f.inicio) {
        sql += QStringLiteral(" AND VM.DATA_EMISSAO >= :INI");
        p.emplace_back(QStringLiteral(":INI"), *f.inicio);
    }
    if (f.fim) {
        sql += QStringLiteral(" AND VM.DATA_EMISSAO <= :FIM");
        p.emplace_back(QStringLiteral(":FIM"), *f.fim);
    }
    // Equal values in product order, so that a print is the same every time.
    sql = QStringLiteral("SELECT A.ID_PRODUTO, P.DESCRICAO, A.QTD, A.TOTAL FROM (") + sql +
          QStringLiteral(" GROUP BY VD.ID_PRODUTO) A LEFT JOIN PRODUTO P ON P.CODIGO = A.ID_PRODUTO ORDER BY "
                         "A.TOTAL DESC, A.ID_PRODUTO");
    Consulta c(m_conexao, sql);
    c.bind(p).executar();
    QList<LinhaCurvaABC> r;
    while (c.proximo()) {
        LinhaCurvaABC l;
        l.produto = static_cast<int>(c.valor(0).toLongLong());
        l.descricao = c.valor(1).toString().trimmed();
        l.qtd = paraMoeda(c.valor(2)).rounded(2);
        l.total = paraMoeda(c.valor(3)).rounded(2);
        r << l;
    }
    classificarCurvaABC(r);
    return r;
}

} // namespace ortaga::pos
