/*
 * Undoes the money side of a sale when goods come back, working on the sale's receivables and on
 * the cash book. A whole return deletes or settles the receivables, while a partial one spreads
 * the returned value over the open instalments and hands back what did not fit. Refunds are
 * written as cash-book rows tagged with the return's code, and the same tag lets them be summed
 * later. Several statements run in sequence on the shared connection, so the caller must hold a
 * transaction around them.
 */
#include "EstornoVenda.h"

#include "Financeiro.h"
#include "LancarFinanceiro.h"
#include "Titulos.h"

#include <algorithm>

namespace ortaga::financeiro {

bool EstornoVenda::temReceber(int venda) {
    Consulta c(m_conexao, QStringLiteral("SELECT FIRST 1 CODIGO FROM CRECEBER WHERE FK_VENDA = :V"));
    c.bind(QStringLiteral(":V"), venda).executar();
    return c.proximo();
}

// The delete comes first and treats a null VRECEBIDO as nothing received, so what remains for the
// second step has had some payment.
void EstornoVenda::estornarTudo(int venda) {
    m_conexao.executar(
        QStringLiteral("DELETE FROM CRECEBER WHERE FK_VENDA = :V AND COALESCE(VRECEBIDO, 0) = 0"),
        {{QStringLiteral(":V"), venda}});
    // Cut to the principal received (what came in less its interest, plus the discount given): by the
    // title's own rule VALOR + JUROS - DESCONTO - VRECEBIDO then leaves nothing open, and it is settled.
    QList<int> cortados;
    {
        // The codes are collected in full and the query is closed by the end of this block, before
        // the loop below updates the same table.
        Consulta c(m_conexao,
                   QStringLiteral("SELECT CODIGO FROM CRECEBER WHERE FK_VENDA = :V AND VRECEBIDO > 0 "
                                  "AND VL_RESTANTE > 0 ORDER BY CODIGO"));
        c.bind(QStringLiteral(":V"), venda).executar();
        while (c.proximo())
            cortados << c.valor(0).toInt();
    }
    // With JUROS 5, DESCONTO 2 and VRECEBIDO 45, VALOR becomes 45 - 5 + 2 = 42, and 42 + 5 - 2 -
    // 45 gives 0 open.
    for (int titulo : cortados)
        gravarSituacaoTitulo(m_conexao, Lado::Receber, titulo, SituacaoTitulo::Quitado,
                             {QStringLiteral("VL_RESTANTE = 0, VALOR = VRECEBIDO - COALESCE(JUROS, 0) + "
                                             "COALESCE(DESCONTO, 0)"),
                              {},
                              {}});
}

// For two unpaid instalments of 100 and a return of 150, the newer one is deleted, the older one
// gets a discount of 50 and keeps 50 open, and the result is 0.
Currency EstornoVenda::estornarParte(int venda, Currency valor) {
    struct Parcela {
        int codigo;
        Currency valor, desconto, juros, recebido;
    };
    // Read completely before anything is changed, since the loop deletes and updates the rows this
    // query selects.
    QList<Parcela> abertas;
    {
        Consulta c(m_conexao,
                   QStringLiteral("SELECT CODIGO, VALOR, COALESCE(DESCONTO, 0) AS DESCONTO, "
                                  "COALESCE(JUROS, 0) AS JUROS, COALESCE(VRECEBIDO, 0) AS RECEBIDO "
                                  "FROM CRECEBER WHERE FK_VENDA = :V AND VL_RESTANTE > 0 "
                                  "ORDER BY CODIGO DESC"));
        c.bind(QStringLiteral(":V"), venda).executar();
        while (c.proximo())
            abertas << Parcela{static_cast<int>(c.inteiro(QStringLiteral("CODIGO"))),
                               c.moeda(QStringLiteral("VALOR")), c.moeda(QStringLiteral("DESCONTO")),
                               c.moeda(QStringLiteral("JUROS")), c.moeda(QStringLiteral("RECEBIDO"))};
    }
    Currency resto = valor.rounded(2);
    // Each open instalment is visited once, so the loop ends when none is left.
    for (const Parcela& p : abertas) {
        if (resto <= Currency())
            break;
        // Deleting needs an instalment with no receipt and no discount whose full value fits in
        // the rest; interest plays no part in the test.
        if (p.recebido == Currency() && p.desconto == Currency() && p.valor <= resto) {
            m_conexao.executar(QStringLiteral("DELETE FROM CRECEBER WHERE CODIGO = :C"),
                               {{QStringLiteral(":C"), p.codigo}});
            resto -= p.valor;
            continue;
        }
        // What is still owed of the value; a received amount is never given back as a discount.
        const Currency aberto = p.valor - p.desconto - p.recebido;
        // An instalment can be open for its interest alone: value 100, interest 5 and 100 received
        // leave 5 open but 0 of the value, so it takes nothing.
        if (aberto <= Currency())
            continue;
        const Currency abate = std::min(resto, aberto);
        const Currency desconto = p.desconto + abate;
        // Interest stays owed. Value 100, interest 5, 40 received and a rest of 80 give a discount
        // of 60 and 5 still open, so the title is not settled and 20 passes on.
        const Currency restante = (p.valor + p.juros - desconto - p.recebido).rounded(2);
        // Nothing left open is settled, as a settlement leaves it.
        const Parametros valores{{QStringLiteral(":D"), desconto.toString(2)},
                                 {QStringLiteral(":R"), restante.toString(2)}};
        // One cent or less counts as nothing open.
        if (restante <= *Currency::parse(QStringLiteral("0.01")))
            gravarSituacaoTitulo(m_conexao, Lado::Receber, p.codigo, SituacaoTitulo::Quitado,
                                 {QStringLiteral("DESCONTO = :D, VL_RESTANTE = :R"), {}, valores});
        else
            m_conexao.executar(
                QStringLiteral("UPDATE CRECEBER SET DESCONTO = :D, VL_RESTANTE = :R WHERE CODIGO = :C"),
                {valores[0], valores[1], {QStringLiteral(":C"), p.codigo}});
        resto -= abate;
    }
    return std::max(resto, Currency());
}

// A return without refunds adds 0 and an empty list gives 0. A code listed twice is added twice.
Currency EstornoVenda::reembolsado(const QList<int>& devolucoes) {
    Currency soma;
    for (int d : devolucoes) {
        Consulta c(m_conexao,
                   QStringLiteral("SELECT COALESCE(SUM(SAIDA), 0) FROM CAIXA WHERE FK_DEVOLUCAO = :D "
                                  "AND TIPO_MOVIMENTO = 'DE'"));
        c.bind(QStringLiteral(":D"), d).executar();
        if (c.proximo())
            soma += paraMoeda(c.valor(0));
    }
    return soma;
}

void EstornoVenda::lancarReembolso(const ReembolsoDevolucao& r) {
    Consulta e(m_conexao, QStringLiteral("SELECT ID_PLANO_CONTA_DEVOLUCAO, ID_CAIXA_GERAL, COD_FPG_DINHEIRO "
                                         "FROM EMPRESA WHERE CODIGO = :E"));
    e.bind(QStringLiteral(":E"), r.empresa).executar();
    // These stay null, and go into the row as null, if no company row is found.
    QVariant plano, conta, forma;
    if (e.proximo()) {
        plano = e.valor(QStringLiteral("ID_PLANO_CONTA_DEVOLUCAO"));
        conta = e.valor(QStringLiteral("ID_CAIXA_GERAL"));
        forma = e.valor(QStringLiteral("COD_FPG_DINHEIRO"));
    }
    const QString venda = QString::number(r.venda);
    // FK_DEVOLUCAO and the "DE" movement are what reembolsado searches by, so both must keep
    // matching its query.
    lancarLinhaCaixa(m_conexao,
                     {{QStringLiteral("EMISSAO"), r.emissao},
                      {QStringLiteral("HORA_EMISSAO"), r.hora},
                      {QStringLiteral("EMPRESA"), r.empresa},
                      {QStringLiteral("DOC"), venda},
                      {QStringLiteral("HISTORICO"), QStringLiteral("DEVOLUÇÃO DA VENDA Nº") + venda},
                      {QStringLiteral("ENTRADA"), 0},
                      {QStringLiteral("SAIDA"), r.valor.rounded(2).toString(4)},
                      {QStringLiteral("ID_USUARIO"), r.usuario},
                      {QStringLiteral("FKPLANO"), plano},
                      {QStringLiteral("FKCONTA"), conta},
                      {QStringLiteral("FPG"), forma},
                      {QStringLiteral("FK_DEVOLUCAO"), r.devolucao},
                      {QStringLiteral("TRANSFERENCIA"), 0},
                      {QStringLiteral("TIPO_MOVIMENTO"), QStringLiteral("DE")}});
}

} // namespace ortaga::financeiro
