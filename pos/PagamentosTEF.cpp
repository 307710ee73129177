/*
 * Keeps the card data of payment lines in step with what happened to their TEF transactions:
 * gravarAprovacao writes one line unconditionally, while the two list methods guard their updates
 * by the line's present state, so repeating them changes nothing more.
 */
#include "PagamentosTEF.h"

#include "PosInterno.h"

namespace ortaga::pos {

namespace {

// Shared by both approval updates; the cuts must match the lengths used when comparing later.
Parametros valores(const AprovacaoTEF& a) {
    return {{QStringLiteral(":NSU"), a.nsu.left(50)},
            {QStringLiteral(":INDICE"), a.indice.left(10)},
            {QStringLiteral(":REDE"), a.rede.left(50)},
            {QStringLiteral(":REDECNPJ"), a.redeCnpj.left(20)},
            {QStringLiteral(":ID"), a.linha}};
}

const QString AtualizaLinha =
    QStringLiteral("UPDATE VENDAS_FPG SET NSU = :NSU, INDICE = :INDICE, REDE = :REDE, "
                   "REDECNPJ = :REDECNPJ, FEZ_TEF = 'S' WHERE CODIGO = :ID");

} // namespace

void PagamentosTEF::gravarAprovacao(const AprovacaoTEF& a) {
    m_conexao.executar(AtualizaLinha, valores(a));
}

void PagamentosTEF::confirmadas(const QList<AprovacaoTEF>& aprovacoes) {
    TransacaoPropria t(m_conexao);
    // Entries without a payment line (0) are skipped. The extra condition leaves lines already
    // marked untouched, and a null mark counts as unmarked.
    for (const AprovacaoTEF& a : aprovacoes)
        if (a.linha > 0)
            m_conexao.executar(AtualizaLinha + QStringLiteral(" AND COALESCE(FEZ_TEF, 'N') <> 'S'"),
                               valores(a));
    t.commit();
}

void PagamentosTEF::desfeitas(const QList<AprovacaoTEF>& transacoes) {
    TransacaoPropria t(m_conexao);
    // The NSU must still match, so a line charged again under another NSU keeps its new approval.
    // It is cut to 50 here as it was when written, otherwise a longer one would not be found.
    for (const AprovacaoTEF& a : transacoes)
        if (a.linha > 0)
            m_conexao.executar(
                QStringLiteral("UPDATE VENDAS_FPG SET NSU = NULL, INDICE = NULL, REDE = NULL, "
                               "REDECNPJ = NULL, FEZ_TEF = 'N' WHERE CODIGO = :ID AND NSU = :NSU"),
                {{QStringLiteral(":ID"), a.linha}, {QStringLiteral(":NSU"), a.nsu.left(50)}});
    t.commit();
}

QList<PagamentoTEF> PagamentosTEF::pagas(int venda) {
    Consulta c(m_conexao,
               QStringLiteral("SELECT REDE, VALOR FROM VENDAS_FPG WHERE VENDAS_MASTER = :V AND FEZ_TEF = "
                              "'S' ORDER BY CODIGO"));
    c.bind(QStringLiteral(":V"), venda).executar();
    QList<PagamentoTEF> r;
    while (c.proximo())
        r.append({c.texto(QStringLiteral("REDE")), paraMoeda(c.valor(QStringLiteral("VALOR")))});
    return r;
}

} // namespace ortaga::pos
