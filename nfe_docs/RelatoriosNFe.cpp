/*
 * Supplies the NF-e side of the sales history reports: the combined list of sales and notes, the
 * notes' items and their payments. The three queries select notes through condicaoNfe, so the same
 * filter gives the same set of notes in each of them.
 */
#include "RelatoriosNFe.h"

#include "RelatoriosVendasConsulta.h"

namespace ortaga::nfe {

namespace {

using pos::FiltroVendas;
namespace consulta_vendas = pos::consulta_vendas;

// UNION matches columns by position, so both halves must keep the same order; the outer select
// then moves customer and seller ahead of the amounts. A note has no surcharge column here, so its
// extra costs are summed: expenses 10, freight 5 and the rest null give 15. Without coalesce a
// single null would make the sum null.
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

// Keeps a null column apart from a real 0, which toInt() alone would merge.
std::optional<int> inteiro(const QVariant& v) {
    return v.isNull() ? std::nullopt : std::optional<int>(v.toInt());
}

std::optional<Currency> moeda(const QVariant& v) {
    return v.isNull() ? std::nullopt : std::optional<Currency>(paraMoeda(v));
}

// The order clauses: only these texts ever reach the SQL.
QString ordemVendas(const QString& ordem) {
    // Any text other than "VALOR" falls back to date order; NUMERO settles ties.
    return ordem == QLatin1String("VALOR") ? QStringLiteral(" order by TOTAL DESC, NUMERO")
                                           : QStringLiteral(" order by EMISSAO, NUMERO");
}

// Expects nfe_master under the alias nm. Excluding notes with an fkvenda keeps a sale and the note
// issued for it from both counting in the combined list. Customer or seller 0 means no
// restriction, and its parameter is then absent from the SQL.
QString condicaoNfe(const FiltroVendas& f) {
    QString s = QStringLiteral("nm.situacao = '2' and (nm.fkvenda IS NULL) and (nm.gera_es = 'S') "
                               "and nm.data_emissao >= :DATA1 and nm.data_emissao <= :DATA2");
    if (f.cliente != 0)
        s += QStringLiteral(" AND nm.id_cliente = :CLIENTE");
    if (f.vendedor != 0)
        s += QStringLiteral(" AND nm.fk_vendedor = :VENDEDOR");
    return s;
}

} // namespace

// Keeps a reference, so the connection must outlive this object.
RelatoriosNFe::RelatoriosNFe(const Conexao& conexao) : m_conexao(conexao) {}

std::vector<DocumentoRelatorio> RelatoriosNFe::vendasENotas(const FiltroVendas& f, const QString& ordem) {
    Consulta c = consulta_vendas::executada(
        m_conexao,
        QString::fromLatin1(SqlVendas).arg(consulta_vendas::condicao(f), condicaoNfe(f), ordemVendas(ordem)),
        f);
    std::vector<DocumentoRelatorio> documentos;
    // The positions follow the outer select of SqlVendas; a column added there shifts the ones
    // after it here.
    while (c.proximo())
        documentos.push_back({c.valor(0).toString(), c.valor(1).toInt(), c.valor(2).toDate(),
                              inteiro(c.valor(3)), c.valor(4).toString(), c.valor(5).toString(),
                              moeda(c.valor(6)), moeda(c.valor(7)), moeda(c.valor(8)), moeda(c.valor(9))});
    return documentos;
}

std::vector<pos::ItemRelatorio> RelatoriosNFe::itens(const FiltroVendas& f) {
    // lerItens reads the row without being told the columns, so the order of this select must
    // match what it expects.
    Consulta c = consulta_vendas::executada(
        m_conexao,
        QStringLiteral("select nd.fknfe, nd.item, nd.id_produto, nd.descricao, nd.qtd, "
                       "nd.preco, nd.total from nfe_detalhe nd "
                       "where nd.fknfe in (select nm.codigo from nfe_master nm where ") +
            condicaoNfe(f) + QStringLiteral(") order by nd.fknfe, nd.item"),
        f);
    return consulta_vendas::lerItens(c);
}

std::vector<PagamentoNFeRelatorio> RelatoriosNFe::pagamentos(const FiltroVendas& f) {
    // Two subselects rather than joins: with 2 cash entries and 3 receivables, joins would yield 6
    // rows and count each cash entry three times. A note without entries gives a null sum and so
    // an empty optional.
    Consulta c = consulta_vendas::executada(
        m_conexao,
        QStringLiteral("select nm.codigo, "
                       "(select sum(cx.entrada) from caixa cx where cx.fk_nfe = nm.codigo), "
                       "(select sum(cr.valor) from creceber cr where cr.fk_nfe = nm.codigo) "
                       "from nfe_master nm where ") +
            condicaoNfe(f) + QStringLiteral(" order by nm.codigo"),
        f);
    std::vector<PagamentoNFeRelatorio> pagamentos;
    while (c.proximo())
        pagamentos.push_back({c.valor(0).toInt(), moeda(c.valor(1)), moeda(c.valor(2))});
    return pagamentos;
}

} // namespace ortaga::nfe
