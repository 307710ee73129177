#include "RelatoriosProdutos.h"

namespace ortaga::catalogo {

namespace {

Consulta executada(const Conexao& conexao, const char* sql) {
    Consulta c(conexao, QLatin1String(sql));
    c.executar();
    return c;
}

} // namespace

RelatoriosProdutos::RelatoriosProdutos(const Conexao& conexao) : m_conexao(conexao) {}

Consulta RelatoriosProdutos::estoqueNegativo() {
    return executada(m_conexao, "select * from produto where qtd_atual<0 order by descricao");
}

Consulta RelatoriosProdutos::estoqueMinimo() {
    return executada(m_conexao, "select * from produto where qtd_atual<qtd_min order by descricao");
}

Consulta RelatoriosProdutos::estoqueGrade() {
    return executada(
        m_conexao,
        "select  pro.codigo, pro.descricao, pg.descricao as grade, pg.qtd, pg.preco  from produto pro "
        "left join produto_grade pg on pg.fk_produto= pro.codigo where pro.grade='S' order by descricao");
}

Consulta RelatoriosProdutos::conferencia() {
    return executada(m_conexao, "select * from produto where ativo='S' order by descricao");
}

Consulta RelatoriosProdutos::kits() {
    return executada(m_conexao,
                     "select  pro.codigo, pro.descricao,  pro.qtd_atual, pro.pr_venda  from produto pro "
                     "where pro.composicao='S' order by descricao");
}

Consulta RelatoriosProdutos::componentes() {
    return Consulta(
        m_conexao,
        QStringLiteral("select  pc.id_produto, pro.descricao, pc.quantidade, pc.preco  from "
                       "produto_composicao pc left join produto pro on pro.codigo=pc.id_produto where "
                       "pc.fk_produto=:codigo order by pro.descricao"));
}

Consulta RelatoriosProdutos::produtosAVencer(const QDate& limite) {
    Consulta c(m_conexao,
               QStringLiteral(
                   "select PRO.DATA_VALIDADE, PRO.codigo, PRO.codbarra, PRO.descricao, PRO.referencia, "
                   "PRO.unidade, PRO.QTD_ATUAL, PRO.PR_CUSTO, PRO.PR_VENDA, (PRO.QTD_ATUAL * PRO.PR_CUSTO) "
                   "TOTAL_COMPRA, (PRO.QTD_ATUAL * PRO.PR_VENDA) TOTAL_VENDA, gr.descricao grupo_sl  from "
                   "Produto PRO left join grupo gr on gr.codigo=pro.grupo where PRO.DATA_VALIDADE <= "
                   ":DATA"));
    c.bind(QStringLiteral(":DATA"), limite).executar();
    return c;
}

} // namespace ortaga::catalogo
