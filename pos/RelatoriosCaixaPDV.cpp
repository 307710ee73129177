/*
 * Builds the SQL of two cash reports, one over the registers' movements and one over the payment
 * lines of sales, and copies the rows into plain structs. Optional filters pass through one helper
 * that extends the SQL text and the parameter list together, so placeholders and bound values stay
 * in step. Filters have to be appended while the WHERE clause is still the end of the text;
 * ordering and grouping follow them.
 */
#include "RelatoriosCaixaPDV.h"

namespace ortaga::pos {

namespace {

// Appends "AND <coluna> = :<nome>" when the choice is not "all".
void condicao(QString& sql, Parametros& p, int valor, const char* coluna, const char* nome) {
    // Zero or less adds neither text nor parameter. Register 3 in the daily report adds " AND
    // CM.ID_CONTA_CAIXA = :CAIXA" and the pair ":CAIXA", 3. The column and the name go into the
    // SQL as they are, so callers pass literals.
    if (valor <= 0)
        return;
    sql += QStringLiteral(" AND %1 = :%2").arg(QLatin1String(coluna), QLatin1String(nome));
    p.emplace_back(QLatin1Char(':') + QLatin1String(nome), valor);
}

} // namespace

RelatoriosCaixaPDV::RelatoriosCaixaPDV(Conexao& conexao) : m_conexao(conexao) {}

QList<LinhaDiarioCaixa> RelatoriosCaixaPDV::diario(const financeiro::FiltroRelatorioCaixa& f) {
    QString sql = QStringLiteral("SELECT CM.FKVENDA AS NUMERO, CM.HISTORICO, USU.LOGIN, CO.DESCRICAO, "
                                 "CM.DATA, CM.HORA, CM.ENTRADA, CM.SAIDA, "
                                 "CM.TROCA, CM.SALDO FROM CONTAS_MOVIMENTO CM LEFT JOIN USUARIOS USU ON "
                                 "USU.CODIGO = CM.ID_USUARIO LEFT JOIN "
                                 "CONTAS CO ON CO.CODIGO = CM.ID_CONTA_CAIXA WHERE CM.DATA = :DATA");
    Parametros p{{QStringLiteral(":DATA"), f.data}};
    condicao(sql, p, f.conta, "CM.ID_CONTA_CAIXA", "CAIXA");
    condicao(sql, p, f.usuario, "CM.ID_USUARIO", "USUARIO");
    sql += QStringLiteral(" ORDER BY CM.DATA, CM.HORA, CM.FKVENDA");
    Consulta c(m_conexao, sql);
    c.bind(p).executar();
    QList<LinhaDiarioCaixa> r;
    while (c.proximo()) {
        LinhaDiarioCaixa l;
        // Null is tested before reading, so a movement without a sale keeps numero empty instead
        // of showing a number.
        if (!c.nulo(QStringLiteral("NUMERO")))
            l.numero = static_cast<int>(c.inteiro(QStringLiteral("NUMERO")));
        l.historico = c.texto(QStringLiteral("HISTORICO"));
        l.login = c.texto(QStringLiteral("LOGIN"));
        l.descricao = c.texto(QStringLiteral("DESCRICAO"));
        l.data = c.valor(QStringLiteral("DATA")).toDate();
        l.hora = c.valor(QStringLiteral("HORA")).toTime();
        l.entrada = c.moeda(QStringLiteral("ENTRADA"));
        l.saida = c.moeda(QStringLiteral("SAIDA"));
        l.troca = c.moeda(QStringLiteral("TROCA"));
        l.saldo = c.moeda(QStringLiteral("SALDO"));
        r << l;
    }
    return r;
}

QList<LinhaVendaPorForma> RelatoriosCaixaPDV::vendasPorForma(const financeiro::FiltroRelatorioCaixa& f) {
    QString filtro;
    Parametros p{{QStringLiteral(":DATA1"), f.inicio}, {QStringLiteral(":DATA2"), f.fim}};
    condicao(filtro, p, f.empresa, "VM.FKEMPRESA", "EMPRESA");
    // The conditions on VM stand in the WHERE clause, so a payment without its sale drops out
    // despite the LEFT JOIN. A missing method, user or register still leaves the line in, with
    // nulls.
    const QString base = QStringLiteral(
        " FROM VENDAS_FPG VF LEFT JOIN FORMA_PAGAMENTO FPG ON FPG.CODIGO = VF.ID_FORMA LEFT JOIN "
        "VENDAS_MASTER VM ON "
        "VM.CODIGO = VF.VENDAS_MASTER LEFT JOIN USUARIOS USU ON USU.CODIGO = VM.FK_USUARIO LEFT JOIN CONTAS "
        "CO ON "
        "CO.CODIGO = VM.FK_CAIXA WHERE VF.SITUACAO = 'F' AND VM.DATA_EMISSAO BETWEEN :DATA1 AND :DATA2 AND "
        "VF.TIPO <> 'T' AND VF.TOTAL > 0");
    // Both forms share the joins and filters, so their amounts agree. Two sales paid 10.00 and
    // 15.00 by one method give two rows when detailed, or a single row of 25.00. Grouping is by
    // description, so methods with equal descriptions share a total.
    const QString sql =
        f.detalhado
            ? QStringLiteral("SELECT FPG.DESCRICAO, VM.CODIGO, VM.DATA_EMISSAO, CO.DESCRICAO AS CAIXA, "
                             "USU.LOGIN, VF.TOTAL AS VALOR") +
                  base + filtro + QStringLiteral(" ORDER BY FPG.DESCRICAO, VM.CODIGO")
            : QStringLiteral("SELECT FPG.DESCRICAO, SUM(VF.TOTAL) AS VALOR") + base + filtro +
                  QStringLiteral(" GROUP BY 1 ORDER BY 1");
    Consulta c(m_conexao, sql);
    c.bind(p).executar();
    QList<LinhaVendaPorForma> r;
    while (c.proximo()) {
        LinhaVendaPorForma l;
        l.descricao = c.texto(QStringLiteral("DESCRICAO"));
        l.valor = c.moeda(QStringLiteral("VALOR"));
        // The summed query does not select these columns, so they are read in the detailed form
        // only.
        if (f.detalhado) {
            if (!c.nulo(QStringLiteral("CODIGO")))
                l.codigo = static_cast<int>(c.inteiro(QStringLiteral("CODIGO")));
            l.dataEmissao = c.valor(QStringLiteral("DATA_EMISSAO")).toDate();
            l.caixa = c.texto(QStringLiteral("CAIXA"));
            l.login = c.texto(QStringLiteral("LOGIN"));
        }
        r << l;
    }
    return r;
}

} // namespace ortaga::pos
