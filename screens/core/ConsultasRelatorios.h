#pragma once

#include "Conexao.h"
#include "ConjuntoDados.h"
#include "DadosRelatoriosProdutos.h"
#include "Empresas.h"
#include "Lista.h"
#include "RelatoriosCompras.h"
#include "RelatoriosNFe.h"
#include "RelatoriosVendas.h"

#include "ReportDataset.h"

#include <QDate>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace ortaga {

// A list the main window prints from a template file of the "Relatorio" folder over one query of its own.
struct RelatorioPrincipal {
    const char* comando;  // menu item
    const char* modelo;   // template name, without ".fr3"
    const char* consulta; // query of the main window
    // the list's rows, from the service of the domain that owns them
    std::shared_ptr<report::ReportDataset> (*abrir)(const Conexao&);
    const char* conjunto; // dataset name the template reads
};

const std::vector<RelatorioPrincipal>& relatoriosPrincipal();
// The list of that menu item, nullptr when the item prints none.
const RelatorioPrincipal* relatorioPrincipal(const QString& comando);

using compras::FiltroCompras;
using pos::FiltroVendas;

// The queries of the reports the core screens print, each asked of the service of the domain that owns its
// tables. Each comes back executed, to be read as report rows.
class ConsultasRelatorios {
public:
    explicit ConsultasRelatorios(Conexao& conexao);

    std::shared_ptr<report::ReportDataset> lista(const RelatorioPrincipal& relatorio);
    // Kits (PRODUTO.COMPOSICAO "S") by description, and their components.
    relatorio::Composicao composicao();
    // Products whose validity date is on or before `limite` (past dates included).
    std::shared_ptr<report::MemoryDataset> produtosAVencer(const QDate& limite);
    // The company as pages print it; the first company when `empresa` is 0.
    std::optional<EmpresaImpressa> empresa(int empresa);

    // Lookups of the report parameters (code, name) by name.
    Lista clientes();
    Lista vendedores();
    Lista fornecedores();

    // Sales and NF-e of the period, by date or by value ("VALOR", descending).
    std::vector<nfe::DocumentoRelatorio> vendas(const FiltroVendas& filtro, const QString& ordem);
    // Their items and payments, by document.
    std::vector<pos::ItemRelatorio> itensVendas(const FiltroVendas& filtro);
    std::vector<pos::ItemRelatorio> itensNfe(const FiltroVendas& filtro);
    std::vector<pos::PagamentoRelatorio> pagamentosVendas(const FiltroVendas& filtro);
    // NF-e code, cash total and receivables total.
    std::vector<nfe::PagamentoNFeRelatorio> pagamentosNfe(const FiltroVendas& filtro);

    // The detailed purchase history: purchases with the supplier's name, and their items.
    std::vector<compras::CompraRelatorio> compras(const FiltroCompras& filtro);
    std::vector<compras::ItemCompraRelatorio> itensCompras(const FiltroCompras& filtro);
    // The purchase summary through the shared purchase dataset (suppliers only), opened.
    void abrirCompras(ConjuntoDados& qryCompra, const FiltroCompras& filtro);

private:
    Conexao& m_conexao;
};

// A field of a report row built from a typed record, as the database would give it: an empty value is a
// null of its type.
namespace relatorio {
inline QVariant campo(const QString& v) {
    return v.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(v);
}
inline QVariant campo(const QDate& v) {
    return v.isNull() ? QVariant(QMetaType::fromType<QDate>()) : QVariant(v);
}
// Text as a query's row gives it to a report: trailing blanks dropped, a null stays a null text.
inline QVariant texto(const QString& v) {
    return report::reportValueFromSql(campo(v), QMetaType::fromType<QString>());
}
inline QVariant campo(int v) {
    return v;
}
inline QVariant campo(const std::optional<int>& v) {
    return v ? QVariant(*v) : QVariant(QMetaType::fromType<int>());
}
inline QVariant campo(const std::optional<Currency>& v) {
    return v ? QVariant::fromValue(*v) : QVariant(QMetaType::fromType<Currency>());
}
} // namespace relatorio

} // namespace ortaga
