#include "CurvaABC.h"

#include "Produto.h"
#include "ResumoVendas.h"

#include <algorithm>

namespace ortaga::pos {

namespace {

// Pending changes a ranking moves into the sums before it reads them.
constexpr int PendentesPorLeitura = 5000;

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

// A run of rows of one level of the sums: DATA from `de` to `ate`.
struct Faixa {
    char nivel; // 'A' years, 'M' months, 'D' days
    QDate de, ate;
};

// [inicio, fim] as whole years, then whole months, then days, at most five runs.
QList<Faixa> faixasDoPeriodo(QDate inicio, const QDate& fim) {
    QList<Faixa> r;
    while (inicio <= fim) {
        const QDate fimMes(inicio.year(), inicio.month(), inicio.daysInMonth());
        // The last whole year and the last whole month before or at the end.
        const int ultimoAno = fim.month() == 12 && fim.day() == 31 ? fim.year() : fim.year() - 1;
        const QDate ultimoMes = fim.day() == fim.daysInMonth()
                                    ? QDate(fim.year(), fim.month(), 1)
                                    : QDate(fim.year(), fim.month(), 1).addMonths(-1);
        if (inicio.dayOfYear() == 1 && ultimoAno >= inicio.year()) {
            r.append({'A', inicio, QDate(ultimoAno, 1, 1)});
            inicio = QDate(ultimoAno + 1, 1, 1);
        } else if (inicio.day() == 1 && ultimoMes >= inicio) {
            const QDate ate = std::min(ultimoMes, QDate(inicio.year(), 12, 1));
            r.append({'M', inicio, ate});
            inicio = ate.addMonths(1);
        } else {
            const QDate ate = std::min(fimMes, fim);
            r.append({'D', inicio, ate});
            inicio = ate.addDays(1);
        }
    }
    return r;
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
    // Pending changes first, a bounded amount: the sums then hold nearly everything. What stays pending
    // is read below all the same.
    ResumoVendas(m_conexao).juntarPendentes(PendentesPorLeitura);
    // The period in whole years, whole months and single days, each read from its own rows of the sums.
    const QList<Faixa> faixas =
        faixasDoPeriodo(f.inicio.value_or(QDate(1, 1, 1)), f.fim.value_or(QDate(9999, 12, 31)));
    Parametros p;
    QStringList partes;
    const QString empresa = f.empresa > 0 ? QStringLiteral(" AND FKEMPRESA = :EMP%1") : QString();
    const auto comEmpresa = [&](QString sql) {
        if (f.empresa > 0) {
            const QString nome = QStringLiteral(":EMP%1").arg(partes.size());
            sql += empresa.arg(partes.size());
            p.emplace_back(nome, f.empresa);
        }
        partes << sql;
    };
    for (const Faixa& x : faixas) {
        const QString n = QString::number(partes.size());
        p.emplace_back(QStringLiteral(":DE") + n, x.de);
        p.emplace_back(QStringLiteral(":ATE") + n, x.ate);
        comEmpresa(
            QStringLiteral("SELECT ID_PRODUTO, QTD, TOTAL, LINHAS FROM VENDAS_RESUMO WHERE NIVEL = '%1' "
                           "AND DATA BETWEEN :DE%2 AND :ATE%2")
                .arg(QLatin1Char(x.nivel))
                .arg(n));
    }
    QString pendentes =
        QStringLiteral("SELECT ID_PRODUTO, QTD, TOTAL, LINHAS FROM VENDAS_RESUMO_NOVO WHERE 1 = 1");
    if (f.inicio) {
        pendentes += QStringLiteral(" AND DATA >= :INI");
        p.emplace_back(QStringLiteral(":INI"), *f.inicio);
    }
    if (f.fim) {
        pendentes += QStringLiteral(" AND DATA <= :FIM");
        p.emplace_back(QStringLiteral(":FIM"), *f.fim);
    }
    comEmpresa(pendentes);
    // Sales without a date count only when the period is open at both ends, as a line's would.
    if (!f.inicio && !f.fim)
        comEmpresa(
            QStringLiteral("SELECT ID_PRODUTO, QTD, TOTAL, LINHAS FROM VENDAS_RESUMO WHERE NIVEL = 'S'"));
    // One statement on the snapshot of its transaction: a merge another terminal commits meanwhile is read
    // either whole or not at all. Equal values in product order, so that a print is the same every time.
    const QString sql =
        QStringLiteral(
            "SELECT A.ID_PRODUTO, P.DESCRICAO, A.QTD, A.TOTAL FROM (SELECT R.ID_PRODUTO, SUM(R.QTD) AS "
            "QTD, SUM(R.TOTAL) AS TOTAL FROM (") +
        partes.join(QStringLiteral(" UNION ALL ")) +
        QStringLiteral(
            ") R GROUP BY R.ID_PRODUTO HAVING SUM(R.LINHAS) > 0) A LEFT JOIN PRODUTO P ON P.CODIGO = "
            "A.ID_PRODUTO ORDER BY A.TOTAL DESC, A.ID_PRODUTO");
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
