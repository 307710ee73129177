#include "ConsultasRelatorios.h"

#include "Empresas.h"
#include "RelatoriosNFe.h"
#include "RelatoriosPessoas.h"
#include "RelatoriosProdutos.h"

namespace ortaga {

using catalogo::RelatoriosProdutos;
using compras::RelatoriosCompras;
using nfe::RelatoriosNFe;
using pessoas::RelatoriosPessoas;
using pos::RelatoriosVendas;

const std::vector<RelatorioPrincipal>& relatoriosPrincipal() {
    static const std::vector<RelatorioPrincipal> lista = {
        {"MNListaSPCCCF", "RelRestricoes", "qryClientesRestricoes",
         [](const Conexao& c) { return RelatoriosPessoas(c).restricoes(); }, "frxDBRestricoes"},
        {"MNEstoqueNegativo", "RelEstoqueNegativoR", "qryEstoqueReal",
         [](const Conexao& c) { return RelatoriosProdutos(c).estoqueNegativo(); }, "frxDBEstoqueNegativoR"},
        {"MNEstoqueMinimo", "RelEstoqueMinimo", "qryEstoqueMinimo",
         [](const Conexao& c) { return RelatoriosProdutos(c).estoqueMinimo(); }, "frxDBEstoqueMinimo"},
        {"MNRelatriodeEstoqueGrade", "RelEstoqueGrade", "qryEstoqueGrade",
         [](const Conexao& c) { return RelatoriosProdutos(c).estoqueGrade(); }, "frxDBEstoqueGrade"},
        {"MNListaConfEstoque", "RelEstoqueConf", "qryConferencia",
         [](const Conexao& c) { return RelatoriosProdutos(c).conferencia(); }, "frxDBConferencia"},
    };
    return lista;
}

const RelatorioPrincipal* relatorioPrincipal(const QString& comando) {
    for (const RelatorioPrincipal& r : relatoriosPrincipal())
        if (comando == QLatin1String(r.comando))
            return &r;
    return nullptr;
}

ConsultasRelatorios::ConsultasRelatorios(Conexao& conexao) : m_conexao(conexao) {}

Consulta ConsultasRelatorios::lista(const RelatorioPrincipal& relatorio) {
    return relatorio.abrir(m_conexao);
}

Consulta ConsultasRelatorios::kits() {
    return RelatoriosProdutos(m_conexao).kits();
}

Consulta ConsultasRelatorios::componentes() {
    return RelatoriosProdutos(m_conexao).componentes();
}

Consulta ConsultasRelatorios::produtosAVencer(const QDate& limite) {
    return RelatoriosProdutos(m_conexao).produtosAVencer(limite);
}

Consulta ConsultasRelatorios::empresa(int empresa) {
    return Empresas(m_conexao).linha(empresa);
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

Consulta ConsultasRelatorios::vendas(const FiltroVendas& f, const QString& ordem) {
    return RelatoriosNFe(m_conexao).vendasENotas(f, ordem);
}

Consulta ConsultasRelatorios::itensVendas(const FiltroVendas& f) {
    return RelatoriosVendas(m_conexao).itens(f);
}

Consulta ConsultasRelatorios::itensNfe(const FiltroVendas& f) {
    return RelatoriosNFe(m_conexao).itens(f);
}

Consulta ConsultasRelatorios::pagamentosVendas(const FiltroVendas& f) {
    return RelatoriosVendas(m_conexao).pagamentos(f);
}

Consulta ConsultasRelatorios::pagamentosNfe(const FiltroVendas& f) {
    return RelatoriosNFe(m_conexao).pagamentos(f);
}

Consulta ConsultasRelatorios::compras(const FiltroCompras& f) {
    return RelatoriosCompras(m_conexao).compras(f);
}

Consulta ConsultasRelatorios::itensCompras(const FiltroCompras& f) {
    return RelatoriosCompras(m_conexao).itens(f);
}

void ConsultasRelatorios::abrirCompras(ConjuntoDados& qryCompra, const FiltroCompras& f) {
    RelatoriosCompras::abrir(qryCompra, f);
}

} // namespace ortaga
