/*
 * Builds and runs the SELECT statements behind the main window's reports, the sales report and the
 * purchase history, and hands the results back as Consulta objects. Fixed reports come from a
 * table looked up by menu command, while sales and purchases are assembled from a filter struct.
 * The same condition builders serve the header queries and their item and payment queries, so the
 * details belong to the documents selected. An optional condition and its bound value hang on the
 * same test of the filter, so both must change together.
 */
#include "ConsultasRelatorios.h"

namespace ortaga {

namespace {

// The main window's own queries (no user input reaches them).
const char* const SqlComposicaoM =
    "select  pro.codigo, pro.descricao,  pro.qtd_atual, pro.pr_venda  from produto pro where "
    "pro.composicao='S' order by descricao";
// Takes one kit at a time through :codigo. The left join keeps a component whose product row is
// not found, with a null description.
const char* const SqlComposicaoD =
    "select  pc.id_produto, pro.descricao, pc.quantidade, pc.preco  from produto_composicao pc left join "
    "produto pro on pro.codigo=pc.id_produto where pc.fk_produto=:codigo order by pro.descricao";
// The limit is inclusive and has no lower bound, so products that expired long ago are listed too.
// A product with a null DATA_VALIDADE never satisfies the comparison and stays out.
const char* const SqlValidade =
    "select PRO.DATA_VALIDADE, PRO.codigo, PRO.codbarra, PRO.descricao, PRO.referencia, PRO.unidade, "
    "PRO.QTD_ATUAL, PRO.PR_CUSTO, PRO.PR_VENDA, (PRO.QTD_ATUAL * PRO.PR_CUSTO) TOTAL_COMPRA, "
    "(PRO.QTD_ATUAL * PRO.PR_VENDA) TOTAL_VENDA, gr.descricao grupo_sl  from Produto PRO left join grupo "
    "gr on gr.codigo=pro.grupo where PRO.DATA_VALIDADE <= :DATA";

// %1 and %2 receive the conditions of the two halves and %3 the order clause. UNION ALL pairs
// columns by position and takes the names from the first half, so a column added to one half must
// be added at the same place in the other. For an NFE the acrescimo is a sum of five charges, and
// each needs its coalesce because one null would make the sum null: despesas 10, frete null and
// seguro 5, with the others null, give 15.
const char* const SqlVendas =
    "select tipo, codigo, emissao, numero, cliente, vendedor, subtotal, desconto, acrescimo, total from ("
    " select 'PDV' as tipo, vm.codigo as codigo, vm.data_emissao as emissao, vm.codigo as numero,"
    " vm.subtotal as subtotal, vm.desconto as desconto, vm.acrescimo as acrescimo, vm.total as total,"
    " cli.razao as cliente, ven.nome as vendedor"
    " from vendas_master vm"
    " left join pessoa cli on cli.codigo = vm.id_cliente"
    " left join vendedores ven on ven.codigo = vm.fk_vendedor"
    " where %1"
    " union all"
    " select 'NFE' as tipo, nm.codigo, nm.data_emissao, nm.numero, nm.subtotal, nm.desconto,"
    " (coalesce(nm.despesas, 0) + coalesce(nm.frete, 0) + coalesce(nm.outros, 0) + coalesce(nm.total_ipi, 0)"
    " + coalesce(nm.seguro, 0)), nm.total, cli.razao, ven.nome"
    " from nfe_master nm"
    " left join pessoa cli on cli.codigo = nm.id_cliente"
    " left join vendedores ven on ven.codigo = nm.fk_vendedor"
    " where %2"
    ")%3";

// The order clauses: only these texts ever reach the SQL.
QString ordemVendas(const QString& ordem) {
    // Any text other than "VALOR" falls back to issue date. NUMERO settles ties, so documents of
    // equal value or of the same day keep a steady order.
    return ordem == QLatin1String("VALOR") ? QStringLiteral(" order by TOTAL DESC, NUMERO")
                                           : QStringLiteral(" order by EMISSAO, NUMERO");
}

// One row per sort choice, tying the text of the choice to the SQL it stands for.
struct OrdemCompra {
    // Compared as UTF-8, since "EMISSÃO" carries an accent that a Latin-1 reading would garble.
    const char* ordem;
    const char* clausula;
    // The column the period filter applies to. Sorting by value has no date of its own and uses
    // the entry date.
    const char* colunaData;
};
// The reference points into a static table, so it stays valid after the call.
const OrdemCompra& ordemCompra(const QString& ordem) {
    static const OrdemCompra ordens[] = {
        {"EMISSÃO", " order by CO.DTEMISSAO", "CO.DTEMISSAO"},
        {"ENTRADA", " order by CO.DTENTRADA", "CO.DTENTRADA"},
        {"VALOR", " order by CO.TOTAL", "CO.DTENTRADA"},
    };
    for (const OrdemCompra& o : ordens)
        if (ordem == QString::fromUtf8(o.ordem))
            return o;
    // An unknown or empty choice is treated as "EMISSÃO", so callers always get a usable clause
    // and date column.
    return ordens[0];
}

// The text relies on the alias vm for vendas_master, so each statement that embeds it must use
// that alias. Both dates are inclusive. A row with a null situacao fails the <> tests and is left
// out.
QString condicaoVendas(const FiltroVendas& f) {
    QString s = QStringLiteral("(vm.situacao <> 'C') and (vm.situacao <> 'A') "
                               "and vm.data_emissao >= :DATA1 and vm.data_emissao <= :DATA2");
    // Zero means no restriction. The placeholder is then absent from the text, and executada skips
    // its bind by the same test.
    if (f.cliente != 0)
        s += QStringLiteral(" AND vm.id_cliente = :CLIENTE");
    if (f.vendedor != 0)
        s += QStringLiteral(" AND vm.fk_vendedor = :VENDEDOR");
    return s;
}

// The counterpart of condicaoVendas for nfe_master, which must carry the alias nm. Notes with
// fkvenda filled are excluded, so a note tied to a sale does not add a second line beside that
// sale in the union.
QString condicaoNfe(const FiltroVendas& f) {
    QString s = QStringLiteral("nm.situacao = '2' and (nm.fkvenda IS NULL) and (nm.gera_es = 'S') "
                               "and nm.data_emissao >= :DATA1 and nm.data_emissao <= :DATA2");
    if (f.cliente != 0)
        s += QStringLiteral(" AND nm.id_cliente = :CLIENTE");
    if (f.vendedor != 0)
        s += QStringLiteral(" AND nm.fk_vendedor = :VENDEDOR");
    return s;
}

// Binds what condicaoVendas and condicaoNfe wrote. In SqlVendas each name appears once per half,
// yet it is bound once here, by name; both builders must therefore keep the same placeholder names
// and the same tests for zero.
Consulta executada(const Conexao& conexao, const QString& sql, const FiltroVendas& f) {
    Consulta c(conexao, sql);
    c.bind(QStringLiteral(":DATA1"), f.data1).bind(QStringLiteral(":DATA2"), f.data2);
    if (f.cliente != 0)
        c.bind(QStringLiteral(":CLIENTE"), f.cliente);
    if (f.vendedor != 0)
        c.bind(QStringLiteral(":VENDEDOR"), f.vendedor);
    c.executar();
    return c;
}

// Conditions of the purchase history: the period on the order's date column and the supplier.
struct CondicaoCompras {
    QString periodo;
    QString fornecedor;
    // Holds exactly the values whose placeholders occur in periodo and fornecedor; whoever uses
    // the texts must bind this list.
    Parametros parametros;
};
// Both fragments start with " AND", so they can only follow an existing where condition, and
// either one may be empty.
CondicaoCompras condicaoCompras(const FiltroCompras& f) {
    CondicaoCompras r;
    if (f.periodo) {
        // One arg call fills both occurrences of %1. With "ENTRADA" the result is " AND
        // CO.DTENTRADA >= :DATA1 AND CO.DTENTRADA <= :DATA2".
        r.periodo = QStringLiteral(" AND %1 >= :DATA1 AND %1 <= :DATA2")
                        .arg(QLatin1String(ordemCompra(f.ordem).colunaData));
        r.parametros.emplace_back(QStringLiteral(":DATA1"), f.inicio);
        r.parametros.emplace_back(QStringLiteral(":DATA2"), f.fim);
    }
    if (f.fornecedor != 0) {
        r.fornecedor = QStringLiteral(" AND CO.FORNECEDOR = :FORNECEDOR");
        r.parametros.emplace_back(QStringLiteral(":FORNECEDOR"), f.fornecedor);
    }
    return r;
}

// Returns text only, so the caller still has to bind condicaoCompras(f).parametros. The fixed
// STATUS test comes first and gives the optional fragments a where to attach to.
QString ondeCompras(const FiltroCompras& f) {
    const CondicaoCompras c = condicaoCompras(f);
    return QStringLiteral(" where CO.STATUS = 'F'") + c.periodo + c.fornecedor;
}

} // namespace

// The list is built on the first call and never changes afterwards, which is what lets
// relatorioPrincipal return pointers into it.
const std::vector<RelatorioPrincipal>& relatoriosPrincipal() {
    static const std::vector<RelatorioPrincipal> lista = {
        {"MNListaSPCCCF", "RelRestricoes", "qryClientesRestricoes",
         "select * from pessoa where cli='S' AND SPC='S' OR CCF='S' order by RAZAO", "frxDBRestricoes"},
        {"MNEstoqueNegativo", "RelEstoqueNegativoR", "qryEstoqueReal",
         "select * from produto where qtd_atual<0 order by descricao", "frxDBEstoqueNegativoR"},
        {"MNEstoqueMinimo", "RelEstoqueMinimo", "qryEstoqueMinimo",
         "select * from produto where qtd_atual<qtd_min order by descricao", "frxDBEstoqueMinimo"},
        {"MNRelatriodeEstoqueGrade", "RelEstoqueGrade", "qryEstoqueGrade",
         "select  pro.codigo, pro.descricao, pg.descricao as grade, pg.qtd, pg.preco  from produto pro left "
         "join produto_grade pg on pg.fk_produto= pro.codigo where pro.grade='S' order by descricao",
         "frxDBEstoqueGrade"},
        {"MNListaConfEstoque", "RelEstoqueConf", "qryConferencia",
         "select * from produto where ativo='S' order by descricao", "frxDBConferencia"},
    };
    return lista;
}

// The comparison is exact, including case. A command that is not in the table gives nullptr, which
// the caller must test before passing the report to lista.
const RelatorioPrincipal* relatorioPrincipal(const QString& comando) {
    for (const RelatorioPrincipal& r : relatoriosPrincipal())
        if (comando == QLatin1String(r.comando))
            return &r;
    return nullptr;
}

ConsultasRelatorios::ConsultasRelatorios(Conexao& conexao) : m_conexao(conexao) {}

Consulta ConsultasRelatorios::lista(const RelatorioPrincipal& relatorio) {
    Consulta c(m_conexao, QLatin1String(relatorio.sql));
    c.executar();
    return c;
}

Consulta ConsultasRelatorios::kits() {
    Consulta c(m_conexao, QLatin1String(SqlComposicaoM));
    c.executar();
    return c;
}

// Comes back prepared but not executed: the caller binds :codigo and runs it for each kit, reusing
// the statement.
Consulta ConsultasRelatorios::componentes() {
    return Consulta(m_conexao, QLatin1String(SqlComposicaoD));
}

Consulta ConsultasRelatorios::produtosAVencer(const QDate& limite) {
    Consulta c(m_conexao, QLatin1String(SqlValidade));
    c.bind(QStringLiteral(":DATA"), limite).executar();
    return c;
}

// Zero or a negative code selects the company with the lowest CODIGO. With no matching row the
// query still returns normally, and the caller finds out on the first proximo.
Consulta ConsultasRelatorios::empresa(int empresa) {
    Consulta c(m_conexao);
    if (empresa > 0) {
        c.preparar(QStringLiteral("SELECT * FROM EMPRESA WHERE CODIGO = :CODIGO"));
        c.bind(QStringLiteral("CODIGO"), empresa);
    } else {
        c.preparar(QStringLiteral("SELECT FIRST 1 * FROM EMPRESA ORDER BY CODIGO"));
    }
    c.executar();
    return c;
}

namespace {

// Reads by position: column 0 must be the key and column 1 the text shown, whatever their names
// are. The rows keep the order given by the SQL.
Lista lookup(const Conexao& conexao, const char* sql) {
    Lista r;
    Consulta q(conexao, QLatin1String(sql));
    q.executar();
    while (q.proximo())
        r.append({q.valor(0), q.valor(1).toString()});
    return r;
}

} // namespace

Lista ConsultasRelatorios::clientes() {
    return lookup(m_conexao, "select codigo, razao from pessoa where cli = 'S' or parc = 'S' order by razao");
}

Lista ConsultasRelatorios::vendedores() {
    return lookup(m_conexao, "select codigo, nome from vendedores order by nome");
}

Lista ConsultasRelatorios::fornecedores() {
    return lookup(m_conexao, "select codigo, razao from pessoa where forn = 'S' order by razao");
}

// The three texts are passed in a single arg call, which replaces all markers in one pass; chained
// calls would rescan text already inserted. The order clause lands after the closing parenthesis
// and so sorts both halves together.
Consulta ConsultasRelatorios::vendas(const FiltroVendas& f, const QString& ordem) {
    return executada(
        m_conexao, QString::fromLatin1(SqlVendas).arg(condicaoVendas(f), condicaoNfe(f), ordemVendas(ordem)),
        f);
}

// The subselect repeats the condition used by vendas, so the items are those of the sales listed
// there. Sorting by fkvenda first keeps the items of one sale together for the caller to match
// with its header.
Consulta ConsultasRelatorios::itensVendas(const FiltroVendas& f) {
    return executada(m_conexao,
                     QStringLiteral("select vd.fkvenda, vd.item, vd.id_produto, pro.descricao, vd.qtd, "
                                    "vd.preco, vd.total from vendas_detalhe vd "
                                    "left join produto pro on pro.codigo = vd.id_produto "
                                    "where vd.fkvenda in (select vm.codigo from vendas_master vm where ") +
                         condicaoVendas(f) + QStringLiteral(") order by vd.fkvenda, vd.item"),
                     f);
}

// The description comes from the note's own item row, not from the product table as in
// itensVendas.
Consulta ConsultasRelatorios::itensNfe(const FiltroVendas& f) {
    return executada(m_conexao,
                     QStringLiteral("select nd.fknfe, nd.item, nd.id_produto, nd.descricao, nd.qtd, "
                                    "nd.preco, nd.total from nfe_detalhe nd "
                                    "where nd.fknfe in (select nm.codigo from nfe_master nm where ") +
                         condicaoNfe(f) + QStringLiteral(") order by nd.fknfe, nd.item"),
                     f);
}

// Payment rows with zero, negative or null valor are dropped by the first condition.
Consulta ConsultasRelatorios::pagamentosVendas(const FiltroVendas& f) {
    return executada(m_conexao,
                     QStringLiteral("select fpg.vendas_master, fp.descricao, fpg.valor from vendas_fpg fpg "
                                    "left join forma_pagamento fp on fp.codigo = fpg.id_forma "
                                    "where fpg.valor > 0 and fpg.vendas_master in "
                                    "(select vm.codigo from vendas_master vm where ") +
                         condicaoVendas(f) + QStringLiteral(") order by fpg.vendas_master, fpg.codigo"),
                     f);
}

// Each total is its own subselect, because joining both tables would multiply rows: 2 cash rows
// and 3 receivable rows would join into 6 and inflate both sums. A note with no rows in one of the
// tables gets null there, not zero.
Consulta ConsultasRelatorios::pagamentosNfe(const FiltroVendas& f) {
    return executada(m_conexao,
                     QStringLiteral("select nm.codigo, "
                                    "(select sum(cx.entrada) from caixa cx where cx.fk_nfe = nm.codigo), "
                                    "(select sum(cr.valor) from creceber cr where cr.fk_nfe = nm.codigo) "
                                    "from nfe_master nm where ") +
                         condicaoNfe(f) + QStringLiteral(" order by nm.codigo"),
                     f);
}

// f.ordem works twice here: it picks the order clause and, through condicaoCompras, the date
// column that the period is tested against.
Consulta ConsultasRelatorios::compras(const FiltroCompras& f) {
    Consulta c(m_conexao, QStringLiteral("select co.*, pes.razao from compra co "
                                         "left join pessoa pes on pes.codigo = co.fornecedor") +
                              ondeCompras(f) + QString::fromUtf8(ordemCompra(f.ordem).clausula));
    c.bind(condicaoCompras(f).parametros).executar();
    return c;
}

// Uses the same where text as compras, so the items follow the same purchases, but they are sorted
// by purchase key and item whatever f.ordem says.
Consulta ConsultasRelatorios::itensCompras(const FiltroCompras& f) {
    Consulta c(m_conexao,
               QStringLiteral("select ci.fk_compra, ci.item, ci.fk_produto, pro.descricao, ci.qtd, "
                              "ci.vl_unitario, ci.vl_item from compra_itens ci "
                              "left join produto pro on pro.codigo = ci.fk_produto "
                              "where ci.fk_compra in (select co.id from compra co "
                              "left join pessoa pes on pes.codigo = co.fornecedor") +
                   ondeCompras(f) + QStringLiteral(") order by ci.fk_compra, ci.item"));
    c.bind(condicaoCompras(f).parametros).executar();
    return c;
}

// Loads the purchase history into a dataset owned by the caller. Unlike compras, it demands
// pes.forn = 'S', which also drops purchases whose supplier has no person row, since the left join
// leaves a null there.
void ConsultasRelatorios::abrirCompras(ConjuntoDados& qryCompra, const FiltroCompras& f) {
    const CondicaoCompras c = condicaoCompras(f);
    // Closing and clearing earlier conditions come first, so that nothing from a previous search
    // narrows the new one. Parameters are set after the SQL that names them and before the dataset
    // opens.
    qryCompra.fechar();
    qryCompra.filtro().limparCondicoes();
    qryCompra.definirSql(QStringLiteral("select co.*, pes.razao from compra co "
                                        "left join pessoa pes on pes.codigo = co.fornecedor "
                                        "where pes.forn = 'S'") +
                         c.periodo + QStringLiteral(" AND CO.STATUS = 'F' ") + c.fornecedor +
                         QString::fromUtf8(ordemCompra(f.ordem).clausula));
    for (const auto& [nome, valor] : c.parametros)
        qryCompra.parametro(nome, valor);
    qryCompra.abrir();
}

} // namespace ortaga
