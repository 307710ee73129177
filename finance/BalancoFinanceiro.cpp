/*
 * Builds the balance in one list from three reads: account balances out of the cash book, then
 * open receivables, then open payables. The accounts have a query of their own, while both kinds
 * of title share the lambda titulos, which fills either the money-in or the money-out side. A
 * final sort groups the lines, so the order of the reads does not decide the order of the groups.
 */
#include "BalancoFinanceiro.h"

#include <algorithm>

namespace ortaga::financeiro {

QList<LinhaBalanco> balancoFinanceiro(const Conexao& conexao, const QDate& inicio, const QDate& fim,
                                      int empresa, const QDate& hoje) {
    QList<LinhaBalanco> r;
    {
        Parametros p{{QStringLiteral(":FIM"), fim}};
        // The date and company tests belong to the join, not to WHERE: there they would drop
        // accounts without matching entries, which now stay with a balance of 0.
        QString sql = QStringLiteral("SELECT C.DESCRICAO, COALESCE(SUM(COALESCE(X.ENTRADA, 0) - "
                                     "COALESCE(X.SAIDA, 0)), 0) FROM CONTAS C "
                                     "LEFT JOIN CAIXA X ON X.FKCONTA = C.CODIGO AND X.EMISSAO <= :FIM");
        if (empresa > 0) {
            sql += QStringLiteral(" AND X.EMPRESA = :EMP");
            p.emplace_back(QStringLiteral(":EMP"), empresa);
        }
        sql += QStringLiteral(
            " WHERE COALESCE(C.TIPO, '') <> 'S' GROUP BY C.CODIGO, C.DESCRICAO ORDER BY C.DESCRICAO");
        Consulta c(conexao, sql);
        c.bind(p).executar();
        while (c.proximo()) {
            LinhaBalanco l{QStringLiteral("CAIXA E BANCOS"), hoje, c.valor(0).toString().trimmed(), {}, {}};
            const Currency saldo = paraMoeda(c.valor(1));
            // A balance of 200 goes to entrada. One of -150 goes to saida as 150, and a zero
            // balance leaves both sides at zero.
            if (saldo > Currency())
                l.entrada = saldo;
            else
                l.saida = Currency() - saldo; // what the account owes, as a positive amount
            r << l;
        }
    }
    // The table and column names are put into the SQL text, so they must be fixed names from this
    // code; the values go in as parameters. Both ends of the period count.
    const auto titulos = [&](const char* tabela, const char* pessoa, const char* conta, bool receber) {
        Parametros p{{QStringLiteral(":INI"), inicio}, {QStringLiteral(":FIM"), fim}};
        QString sql =
            QStringLiteral("SELECT T.DTVENCIMENTO, T.HISTORICO || '-' || P.FANTASIA, "
                           "COALESCE(T.VL_RESTANTE, 0) FROM %1 T LEFT JOIN PESSOA P ON P.CODIGO = T.%2 "
                           "WHERE COALESCE(T.SITUACAO, '') <> 'T' AND T.DTVENCIMENTO BETWEEN :INI AND :FIM")
                .arg(QLatin1String(tabela), QLatin1String(pessoa));
        if (empresa > 0) {
            sql += QStringLiteral(" AND T.FKEMPRESA = :EMP");
            p.emplace_back(QStringLiteral(":EMP"), empresa);
        }
        sql += QStringLiteral(" ORDER BY T.DTVENCIMENTO, T.CODIGO");
        Consulta c(conexao, sql);
        c.bind(p).executar();
        while (c.proximo()) {
            LinhaBalanco l{
                QString::fromUtf8(conta), c.valor(0).toDate(), c.valor(1).toString().trimmed(), {}, {}};
            (receber ? l.entrada : l.saida) = paraMoeda(c.valor(2));
            r << l;
        }
    };
    titulos("CRECEBER", "FKCLIENTE", "CONTAS À RECEBER", true);
    titulos("CPAGAR", "FKFORNECE", "CONTAS À PAGAR", false);
    // Payables come out before receivables, since the groups sort by their text. The sort must be
    // stable: lines equal in group and date keep their query order, accounts by DESCRICAO and
    // titles by CODIGO.
    std::stable_sort(r.begin(), r.end(), [](const LinhaBalanco& a, const LinhaBalanco& b) {
        return a.conta != b.conta ? a.conta < b.conta : a.data < b.data;
    });
    return r;
}

} // namespace ortaga::financeiro
