/*
 * Gives the core screens their report data, either as datasets keyed by column name or as typed
 * records. A table ties five menu commands to a template, a query name, a dataset name and a
 * function that loads the rows; a screen finds its entry with relatorioPrincipal() and hands it to
 * lista(), which calls that function. The other methods mostly build a short-lived domain service
 * on the shared connection and return its result. Product lists come from the functions of the
 * relatorio namespace instead, and abrirCompras() fills a dataset that belongs to the caller.
 */
#include "ConsultasRelatorios.h"

#include "DadosRelatoriosProdutos.h"
#include "Empresas.h"
#include "RelatoriosNFe.h"
#include "RelatoriosPessoas.h"

namespace ortaga {

using compras::RelatoriosCompras;
using nfe::RelatoriosNFe;
using pessoas::RelatoriosPessoas;
using pos::RelatoriosVendas;

namespace {

// The customers with a restriction, with the columns the list prints, in the table's order.
std::shared_ptr<report::ReportDataset> restricoes(const Conexao& conexao) {
    using relatorio::campo;
    // addRow() below passes plain values without names, so these ten columns and the ten values
    // must keep the same order.
    auto d = std::make_shared<report::MemoryDataset>(QStringList{
        QStringLiteral("CODIGO"), QStringLiteral("CNPJ"), QStringLiteral("RAZAO"),
        QStringLiteral("MUNICIPIO"), QStringLiteral("UF"), QStringLiteral("FONE1"),
        QStringLiteral("CELULAR1"), QStringLiteral("LIMITE"), QStringLiteral("CCF"), QStringLiteral("SPC")});
    // campo() turns a null text or an empty optional into a null that still carries its type,
    // while an empty but non-null text stays an empty text.
    for (const pessoas::ClienteRestrito& c : RelatoriosPessoas(conexao).restricoes())
        d->addRow({campo(c.codigo), campo(c.cnpj), campo(c.razao), campo(c.municipio), campo(c.uf),
                   campo(c.fone1), campo(c.celular1), campo(c.limite), campo(c.ccf), campo(c.spc)});
    return d;
}

} // namespace

// The table is built on the first call and never changes afterwards, so pointers to its entries
// stay valid for the rest of the program.
const std::vector<RelatorioPrincipal>& relatoriosPrincipal() {
    static const std::vector<RelatorioPrincipal> lista = {
        {"MNListaSPCCCF", "RelRestricoes", "qryClientesRestricoes", restricoes, "frxDBRestricoes"},
        {"MNEstoqueNegativo", "RelEstoqueNegativoR", "qryEstoqueReal", relatorio::estoqueNegativo,
         "frxDBEstoqueNegativoR"},
        {"MNEstoqueMinimo", "RelEstoqueMinimo", "qryEstoqueMinimo", relatorio::estoqueMinimo,
         "frxDBEstoqueMinimo"},
        {"MNRelatriodeEstoqueGrade", "RelEstoqueGrade", "qryEstoqueGrade", relatorio::estoqueGrade,
         "frxDBEstoqueGrade"},
        {"MNListaConfEstoque", "RelEstoqueConf", "qryConferencia", relatorio::conferencia,
         "frxDBConferencia"},
    };
    return lista;
}

// Compares the whole command, case included, and returns the first match: "MNEstoqueMinimo" gives
// the entry whose abrir is relatorio::estoqueMinimo. Callers must test for nullptr before passing
// the result to lista().
const RelatorioPrincipal* relatorioPrincipal(const QString& comando) {
    for (const RelatorioPrincipal& r : relatoriosPrincipal())
        if (comando == QLatin1String(r.comando))
            return &r;
    return nullptr;
}

// Only a reference is kept, so the connection must outlive this object.
ConsultasRelatorios::ConsultasRelatorios(Conexao& conexao) : m_conexao(conexao) {}

std::shared_ptr<report::ReportDataset> ConsultasRelatorios::lista(const RelatorioPrincipal& relatorio) {
    return relatorio.abrir(m_conexao);
}

relatorio::Composicao ConsultasRelatorios::composicao() {
    // The qualification is needed: a plain composicao would find this member, which takes no
    // arguments, and not the namespace function.
    return relatorio::composicao(m_conexao);
}

std::shared_ptr<report::MemoryDataset> ConsultasRelatorios::produtosAVencer(const QDate& limite) {
    return relatorio::produtosAVencer(m_conexao, limite);
}

std::optional<EmpresaImpressa> ConsultasRelatorios::empresa(int empresa) {
    return Empresas(m_conexao).impressa(empresa);
}

Lista ConsultasRelatorios::clientes() {
    return RelatoriosPessoas(m_conexao).clientes();
}

Lista ConsultasRelatorios::vendedores() {
    return RelatoriosPessoas(m_conexao).vendedores();
}

Lista ConsultasRelatorios::fornecedores() {
    return RelatoriosPessoas(m_conexao).fornecedores();
}

std::vector<nfe::DocumentoRelatorio> ConsultasRelatorios::vendas(const FiltroVendas& f,
                                                                 const QString& ordem) {
    // Sales and NF-e come back in one list here, whereas their items and payments are fetched by
    // separate methods from two services.
    return RelatoriosNFe(m_conexao).vendasENotas(f, ordem);
}

std::vector<pos::ItemRelatorio> ConsultasRelatorios::itensVendas(const FiltroVendas& f) {
    return RelatoriosVendas(m_conexao).itens(f);
}

std::vector<pos::ItemRelatorio> ConsultasRelatorios::itensNfe(const FiltroVendas& f) {
    return RelatoriosNFe(m_conexao).itens(f);
}

std::vector<pos::PagamentoRelatorio> ConsultasRelatorios::pagamentosVendas(const FiltroVendas& f) {
    return RelatoriosVendas(m_conexao).pagamentos(f);
}

std::vector<nfe::PagamentoNFeRelatorio> ConsultasRelatorios::pagamentosNfe(const FiltroVendas& f) {
    return RelatoriosNFe(m_conexao).pagamentos(f);
}

std::vector<compras::CompraRelatorio> ConsultasRelatorios::compras(const FiltroCompras& f) {
    return RelatoriosCompras(m_conexao).compras(f);
}

std::vector<compras::ItemCompraRelatorio> ConsultasRelatorios::itensCompras(const FiltroCompras& f) {
    return RelatoriosCompras(m_conexao).itens(f);
}

void ConsultasRelatorios::abrirCompras(ConjuntoDados& qryCompra, const FiltroCompras& f) {
    // Called on the class, without a service object, so m_conexao plays no part and the result
    // stays in the caller's dataset.
    RelatoriosCompras::abrir(qryCompra, f);
}

} // namespace ortaga
