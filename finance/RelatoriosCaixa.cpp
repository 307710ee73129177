/*
 * Runs the cash and financial report queries and turns their rows into plain structs. Each report
 * builds its SQL from fixed text, and the filter choices add conditions through `condicao`, which
 * keeps the text and the bound values in step. The finished text and its parameters go to a
 * `Consulta`, whose rows are read by column name. The choice lists share one helper, `lista`, and
 * start with a code 0 row, the value that `condicao` takes as "no condition". The reports keep
 * nothing between calls except the connection.
 */
#include "RelatoriosCaixa.h"

namespace ortaga::financeiro {

namespace {

// Appends "AND <coluna> = :<nome>" when the choice is not "all".
void condicao(QString& sql, Parametros& p, int valor, const char* coluna, const char* nome) {
    // Zero and negative codes leave both the text and the parameters untouched, so a placeholder
    // and its value are added together or not at all.
    if (valor <= 0)
        return;
    // With valor 7, "LC.FKCONTA" and "CONTA" this adds " AND LC.FKCONTA = :CONTA" and binds :CONTA
    // to 7. The column goes in as text, so it has to be a literal from the code, and the query
    // must already have a WHERE with a condition in it.
    sql += QStringLiteral(" AND %1 = :%2").arg(QLatin1String(coluna), QLatin1String(nome));
    p.emplace_back(QLatin1Char(':') + QLatin1String(nome), valor);
}

// Columns are read by position: the first is the code and the second the text shown, so every
// query passed here must select them in that order. An empty table still gives the leading row.
Lista lista(Conexao& conexao, const QString& primeiro, const QString& sql) {
    Lista l{{0, primeiro}};
    Consulta c(conexao, sql);
    c.executar();
    while (c.proximo())
        l << ItemLista{c.valor(0), c.valor(1).toString()};
    return l;
}

} // namespace

RelatoriosCaixa::RelatoriosCaixa(Conexao& conexao) : m_conexao(conexao) {}

// Two queries share one set of account, plan and company conditions: the first lists the period
// and adds up its totals, the second sums everything before it. A condition added to only one of
// them would make the balances disagree with the rows.
MovimentoCaixa RelatoriosCaixa::movimento(const FiltroRelatorioCaixa& f) {
    QString filtro;
    Parametros p;
    condicao(filtro, p, f.conta, "LC.FKCONTA", "CONTA");
    condicao(filtro, p, f.plano, "LC.FKPLANO", "PLANO");
    condicao(filtro, p, f.empresa, "LC.EMPRESA", "EMPRESA");
    MovimentoCaixa m;
    // The shared parameters are copied because the two queries name their dates differently:
    // :DATA1 and :DATA2 here, :DATA for the earlier balance.
    Parametros pl = p;
    pl.emplace_back(QStringLiteral(":DATA1"), f.inicio);
    pl.emplace_back(QStringLiteral(":DATA2"), f.fim);
    // The LEFT JOINs keep rows without a plan or an account. COALESCE on the account type is
    // needed for the same reason: NULL <> 'S' is not true in SQL, so those rows would drop out.
    // BETWEEN takes in both end days.
    Consulta c(
        m_conexao,
        QStringLiteral("SELECT LC.CODIGO, LC.EMISSAO, LC.DOC, LC.HISTORICO, LC.ENTRADA, LC.SAIDA, "
                       "TP.DESCRICAO AS VIRTUAL_PLANO, CT.DESCRICAO AS VIRTUAL_CONTA FROM CAIXA LC LEFT "
                       "JOIN PLANO TP ON TP.CODIGO = LC.FKPLANO LEFT JOIN CONTAS CT ON CT.CODIGO = "
                       "LC.FKCONTA WHERE LC.EMISSAO BETWEEN :DATA1 AND :DATA2 AND COALESCE(CT.TIPO, '') "
                       "<> 'S'") +
            filtro + QStringLiteral(" ORDER BY LC.EMISSAO, LC.CODIGO"));
    c.bind(pl).executar();
    while (c.proximo()) {
        LinhaMovimentoCaixa l;
        l.codigo = static_cast<int>(c.inteiro(QStringLiteral("CODIGO")));
        l.emissao = c.valor(QStringLiteral("EMISSAO")).toDate();
        l.doc = c.texto(QStringLiteral("DOC"));
        l.historico = c.texto(QStringLiteral("HISTORICO"));
        l.plano = c.texto(QStringLiteral("VIRTUAL_PLANO"));
        l.conta = c.texto(QStringLiteral("VIRTUAL_CONTA"));
        l.entrada = c.moeda(QStringLiteral("ENTRADA"));
        l.saida = c.moeda(QStringLiteral("SAIDA"));
        m.entradas = m.entradas + l.entrada;
        m.saidas = m.saidas + l.saida;
        m.linhas << l;
    }
    // The balance before the period takes the list's own filters, registers left out alike.
    Parametros ps = p;
    ps.emplace_back(QStringLiteral(":DATA"), f.inicio);
    // The strict < leaves the first day to the list, so no row counts twice. The inner COALESCEs
    // keep a row whose ENTRADA or SAIDA is NULL, and the outer one gives 0 when nothing comes
    // before the period.
    Consulta s(m_conexao,
               QStringLiteral("SELECT COALESCE(SUM(COALESCE(LC.ENTRADA, 0) - COALESCE(LC.SAIDA, 0)), 0) "
                              "AS SALDO FROM CAIXA LC LEFT JOIN CONTAS CT ON CT.CODIGO = LC.FKCONTA WHERE "
                              "LC.EMISSAO < :DATA AND COALESCE(CT.TIPO, '') <> 'S'") +
                   filtro);
    s.bind(ps).executar();
    if (s.proximo())
        m.saldoAnterior = s.moeda(QStringLiteral("SALDO"));
    // An earlier balance of 100 with 50 in and 30 out ends at 120. With no rows the final balance
    // stays at its default, while `saldoAnterior` is still filled.
    if (!m.linhas.isEmpty())
        m.saldoFinal = m.saldoAnterior + m.entradas - m.saidas;
    return m;
}

QList<LinhaResumoFinanceiro> RelatoriosCaixa::resumoFinanceiro(const FiltroRelatorioCaixa& f) {
    // "All companies" is every company, whatever its code.
    QString cx, cr, cp;
    Parametros p{{QStringLiteral(":DATA"), f.data}};
    // The cash book and the two title tables name their company column differently, hence three
    // fragments around one shared :EMPRESA value.
    if (f.empresa > 0) {
        cx = QStringLiteral(" AND CX.EMPRESA = :EMPRESA");
        cr = QStringLiteral(" AND CR.FKEMPRESA = :EMPRESA");
        cp = QStringLiteral(" AND CP.FKEMPRESA = :EMPRESA");
        p.emplace_back(QStringLiteral(":EMPRESA"), f.empresa);
    }
    // Accounts come through an inner join, so one without cash rows up to the day has no line, and
    // accounts with the same description merge into one. The two title sums have no GROUP BY and
    // so give a line even when nothing is due. Payables carry a negative SALDO: 300 due shows as
    // -300, so the column adds up to a net position.
    const QString sql =
        QStringLiteral(
            "SELECT CO.DESCRICAO AS CONTA, COALESCE(SUM(CX.ENTRADA), 0) AS ENTRADA, "
            "COALESCE(SUM(CX.SAIDA), 0) AS SAIDA, COALESCE(SUM(CX.ENTRADA), 0) - COALESCE(SUM(CX.SAIDA), 0) "
            "AS SALDO FROM CONTAS CO JOIN CAIXA CX ON CX.FKCONTA = CO.CODIGO AND CX.EMISSAO <= :DATA") +
        cx +
        QStringLiteral(" WHERE CO.TIPO IN ('X', 'B', 'C') GROUP BY CO.DESCRICAO "
                       "UNION ALL SELECT 'CONTAS A RECEBER', COALESCE(SUM(CR.VL_RESTANTE), 0), 0, "
                       "COALESCE(SUM(CR.VL_RESTANTE), 0) FROM CRECEBER CR WHERE CR.DTVENCIMENTO <= :DATA") +
        cr +
        QStringLiteral(" UNION ALL SELECT 'CONTAS A PAGAR', 0, COALESCE(SUM(CP.VL_RESTANTE), 0), "
                       "0 - COALESCE(SUM(CP.VL_RESTANTE), 0) FROM CPAGAR CP WHERE CP.DTVENCIMENTO <= :DATA") +
        cp;
    Consulta c(m_conexao, sql);
    c.bind(p).executar();
    QList<LinhaResumoFinanceiro> r;
    while (c.proximo())
        r << LinhaResumoFinanceiro{c.texto(QStringLiteral("CONTA")), c.moeda(QStringLiteral("ENTRADA")),
                                   c.moeda(QStringLiteral("SAIDA")), c.moeda(QStringLiteral("SALDO"))};
    return r;
}

// Both sources name their columns alike (DATA_CREDITO, ENTRADA), which lets one loop read either.
// For receivables the period tests the issue date, while the date shown is the due date.
QList<LinhaCartao> RelatoriosCaixa::cartao(const FiltroRelatorioCaixa& f) {
    Parametros p{{QStringLiteral(":DATA1"), f.inicio}, {QStringLiteral(":DATA2"), f.fim}};
    QString sql;
    if (f.origemReceber) {
        sql = QStringLiteral(
            "SELECT CR.CODIGO, CR.DTVENCIMENTO AS DATA_CREDITO, CR.HISTORICO, CR.VALOR AS ENTRADA "
            "FROM CRECEBER CR WHERE CR.DATA BETWEEN :DATA1 AND :DATA2 AND CR.TIPO = 'R' AND "
            "CR.VALOR > 0");
        // The company condition must go in before the ORDER BY is appended; the other branch
        // follows the same order.
        condicao(sql, p, f.empresa, "CR.FKEMPRESA", "EMPRESA");
        sql += QStringLiteral(" ORDER BY CR.DATA, CR.CODIGO");
    } else {
        // Card money only: rows paid with a credit or debit card method (the card mark alone is on every
        // income row).
        sql = QStringLiteral(
            "SELECT CX.CODIGO, CX.EMISSAO AS DATA_CREDITO, CX.HISTORICO, CX.ENTRADA FROM CAIXA CX "
            "JOIN FORMA_PAGAMENTO FP ON FP.CODIGO = CX.FPG WHERE CX.EMISSAO BETWEEN :DATA1 AND "
            ":DATA2 AND FP.TIPO IN ('C', 'E') AND CX.ENTRADA > 0");
        condicao(sql, p, f.empresa, "CX.EMPRESA", "EMPRESA");
        sql += QStringLiteral(" ORDER BY CX.EMISSAO, CX.CODIGO");
    }
    Consulta c(m_conexao, sql);
    c.bind(p).executar();
    QList<LinhaCartao> r;
    while (c.proximo())
        r << LinhaCartao{static_cast<int>(c.inteiro(QStringLiteral("CODIGO"))),
                         c.valor(QStringLiteral("DATA_CREDITO")).toDate(),
                         c.texto(QStringLiteral("HISTORICO")), c.moeda(QStringLiteral("ENTRADA"))};
    return r;
}

QList<LinhaPlanoContas> RelatoriosCaixa::planoContas(const FiltroRelatorioCaixa& f) {
    QString filtro;
    Parametros p{{QStringLiteral(":DATA1"), f.inicio}, {QStringLiteral(":DATA2"), f.fim}};
    condicao(filtro, p, f.empresa, "CX.EMPRESA", "EMPRESA");
    condicao(filtro, p, f.plano, "CX.FKPLANO", "PLANO");
    // CODIGO is the cash row's code in the detailed text and the plan's code in the grouped one.
    // GROUP BY 1, 2, 3 and ORDER BY 2 refer to positions in the select list, so reordering its
    // columns changes the grouping.
    const QString sql =
        f.detalhado
            ? QStringLiteral(
                  "SELECT CX.CODIGO, CX.DOC, CX.EMISSAO, P.DESCRICAO AS PLANO, P.CONTA_COMPLETA, "
                  "CX.HISTORICO, CX.ENTRADA, CX.SAIDA FROM CAIXA CX LEFT JOIN PLANO P ON P.CODIGO = "
                  "CX.FKPLANO WHERE CX.EMISSAO BETWEEN :DATA1 AND :DATA2") +
                  filtro + QStringLiteral(" ORDER BY P.DESCRICAO, CX.EMISSAO, CX.CODIGO")
            : QStringLiteral("SELECT P.CODIGO, P.DESCRICAO AS PLANO, P.CONTA_COMPLETA, SUM(CX.ENTRADA) AS "
                             "ENTRADA, SUM(CX.SAIDA) AS SAIDA FROM CAIXA CX LEFT JOIN PLANO P ON P.CODIGO = "
                             "CX.FKPLANO WHERE CX.EMISSAO BETWEEN :DATA1 AND :DATA2") +
                  filtro + QStringLiteral(" GROUP BY 1, 2, 3 ORDER BY 2");
    Consulta c(m_conexao, sql);
    c.bind(p).executar();
    QList<LinhaPlanoContas> r;
    while (c.proximo()) {
        LinhaPlanoContas l;
        // Grouped cash rows without a plan have a NULL code, which stays an empty optional instead
        // of turning into a code 0.
        if (!c.nulo(QStringLiteral("CODIGO")))
            l.codigo = static_cast<int>(c.inteiro(QStringLiteral("CODIGO")));
        l.plano = c.texto(QStringLiteral("PLANO"));
        l.contaCompleta = c.texto(QStringLiteral("CONTA_COMPLETA"));
        l.entrada = c.moeda(QStringLiteral("ENTRADA"));
        l.saida = c.moeda(QStringLiteral("SAIDA"));
        // These three columns exist in the detailed query alone; the grouped one has no such names
        // to read.
        if (f.detalhado) {
            l.doc = c.texto(QStringLiteral("DOC"));
            l.emissao = c.valor(QStringLiteral("EMISSAO")).toDate();
            l.historico = c.texto(QStringLiteral("HISTORICO"));
        }
        r << l;
    }
    return r;
}

Lista RelatoriosCaixa::empresas() {
    return lista(m_conexao, QStringLiteral("<todas as empresas>"),
                 QStringLiteral("SELECT CODIGO, FANTASIA FROM EMPRESA ORDER BY FANTASIA"));
}

// COALESCE keeps accounts with no type in this list. Together with `caixas`, which takes type 'S',
// it covers CONTAS without overlap.
Lista RelatoriosCaixa::contas() {
    return lista(
        m_conexao, QStringLiteral("<todas as contas>"),
        QStringLiteral("SELECT CODIGO, DESCRICAO FROM CONTAS WHERE COALESCE(TIPO, '') <> 'S' ORDER BY "
                       "DESCRICAO"));
}

Lista RelatoriosCaixa::caixas() {
    return lista(m_conexao, QStringLiteral("<todos os contas>"),
                 QStringLiteral("SELECT CODIGO, DESCRICAO FROM CONTAS WHERE TIPO = 'S' ORDER BY DESCRICAO"));
}

Lista RelatoriosCaixa::usuarios() {
    return lista(m_conexao, QStringLiteral("<Todos os usuários>"),
                 QStringLiteral("SELECT CODIGO, LOGIN FROM USUARIOS ORDER BY LOGIN"));
}

Lista RelatoriosCaixa::planos(const QString& primeiro) {
    return lista(m_conexao, primeiro,
                 QStringLiteral("SELECT CODIGO, DESCRICAO FROM PLANO ORDER BY DESCRICAO"));
}

} // namespace ortaga::financeiro
