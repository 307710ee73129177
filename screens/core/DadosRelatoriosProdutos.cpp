/*
 * Turns the typed records of the catalog's report service into in-memory datasets whose columns
 * bear the names the templates use. Each public function asks RelatoriosProdutos for its records
 * and copies them row by row; which products qualify, and in what order, is left to that service.
 * The small converters at the top give numbers one decimal type and keep missing values as typed
 * nulls. Three of the stock lists share one layout, while the grid, kit and validity lists define
 * their own.
 */
#include "DadosRelatoriosProdutos.h"

#include "RelatoriosProdutos.h"

namespace ortaga::relatorio {

using catalogo::Quantidade;
using catalogo::RelatoriosProdutos;

namespace {

// A number as a report row holds one read from the database: an exact decimal of four places, rounded.
QVariant numero(Currency v) {
    return QVariant::fromValue(v);
}
QVariant numero(const Quantidade& v) {
    return QVariant::fromValue(v.to<Currency>(Rounding::HalfAwayFromZero));
}
// A present value goes to one of the two overloads above. An empty one becomes a Currency null
// whatever T is, so a column holds a single type and a missing number stays distinct from zero.
template <class T> QVariant numero(const std::optional<T>& v) {
    return v ? numero(*v) : QVariant(QMetaType::fromType<Currency>());
}
// Only a null string becomes a null; an empty one stays an empty text, and blanks are kept as they
// are.
QVariant texto(const QString& v) {
    return v.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(v);
}

// Shared by the negative stock, minimum stock and checking lists, so a column added or moved here
// changes all three. Names and values are matched by position. With no records the dataset still
// has its eight columns and no rows.
std::shared_ptr<report::ReportDataset> produtos(const std::vector<catalogo::ProdutoEstoque>& linhas) {
    auto d = std::make_shared<report::MemoryDataset>(
        QStringList{QStringLiteral("CODIGO"), QStringLiteral("CODBARRA"), QStringLiteral("DESCRICAO"),
                    QStringLiteral("UNIDADE"), QStringLiteral("QTD_ATUAL"), QStringLiteral("QTD_MIN"),
                    QStringLiteral("PR_CUSTO"), QStringLiteral("PR_VENDA")});
    for (const catalogo::ProdutoEstoque& p : linhas)
        d->addRow({p.codigo, texto(p.codBarra), texto(p.descricao), texto(p.unidade), numero(p.atual),
                   numero(p.minimo), numero(p.custo), numero(p.venda)});
    return d;
}

} // namespace

std::shared_ptr<report::ReportDataset> estoqueNegativo(const Conexao& conexao) {
    return produtos(RelatoriosProdutos(conexao).estoqueNegativo());
}

std::shared_ptr<report::ReportDataset> estoqueMinimo(const Conexao& conexao) {
    return produtos(RelatoriosProdutos(conexao).estoqueMinimo());
}

std::shared_ptr<report::ReportDataset> conferencia(const Conexao& conexao) {
    return produtos(RelatoriosProdutos(conexao).conferencia());
}

std::shared_ptr<report::ReportDataset> estoqueGrade(const Conexao& conexao) {
    auto d = std::make_shared<report::MemoryDataset>(
        QStringList{QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"), QStringLiteral("GRADE"),
                    QStringLiteral("QTD"), QStringLiteral("PRECO")});
    for (const catalogo::GradeEstoque& g : RelatoriosProdutos(conexao).estoqueGrade())
        d->addRow({g.codigo, texto(g.descricao), texto(g.grade), numero(g.quantidade), numero(g.preco)});
    return d;
}

Composicao composicao(const Conexao& conexao) {
    RelatoriosProdutos relatorios(conexao);
    // The initialisers follow the order of the members, kits first and then componentes. Both
    // datasets exist even when there are no kits.
    Composicao r{std::make_shared<report::MemoryDataset>(
                     QStringList{QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"),
                                 QStringLiteral("QTD_ATUAL"), QStringLiteral("PR_VENDA")}),
                 std::make_shared<report::MemoryDataset>(QStringList{
                     QStringLiteral("FK_PRODUTO"), QStringLiteral("ID_PRODUTO"), QStringLiteral("DESCRICAO"),
                     QStringLiteral("QUANTIDADE"), QStringLiteral("PRECO")})};
    // Components are asked for once per kit, so 30 kits mean 31 calls to the service. A kit 10
    // with two components adds one row to kits and two rows with FK_PRODUTO 10 to componentes; a
    // kit without components appears in kits alone.
    for (const catalogo::KitProduto& k : relatorios.kits()) {
        r.kits->addRow({k.codigo, texto(k.descricao), numero(k.atual), numero(k.venda)});
        // Each component carries its kit's code, so that the layout links it to its kit's line.
        for (const catalogo::ComponenteKit& c : relatorios.componentes(k.codigo))
            r.componentes->addRow({k.codigo,
                                   c.produto ? QVariant(*c.produto) : QVariant(QMetaType::fromType<int>()),
                                   texto(c.descricao), numero(c.quantidade), numero(c.preco)});
    }
    return r;
}

std::shared_ptr<report::MemoryDataset> produtosAVencer(const Conexao& conexao, const QDate& limite) {
    auto d = std::make_shared<report::MemoryDataset>(QStringList{
        QStringLiteral("DATA_VALIDADE"), QStringLiteral("CODIGO"), QStringLiteral("CODBARRA"),
        QStringLiteral("DESCRICAO"), QStringLiteral("REFERENCIA"), QStringLiteral("UNIDADE"),
        QStringLiteral("QTD_ATUAL"), QStringLiteral("PR_CUSTO"), QStringLiteral("PR_VENDA"),
        QStringLiteral("TOTAL_COMPRA"), QStringLiteral("TOTAL_VENDA"), QStringLiteral("GRUPO_SL")});
    // The totals are copied from the record, not worked out here from quantity and price. A
    // missing validity date is passed on as a date null.
    for (const catalogo::ProdutoValidade& p : RelatoriosProdutos(conexao).produtosAVencer(limite))
        d->addRow({p.validade.isNull() ? QVariant(QMetaType::fromType<QDate>()) : QVariant(p.validade),
                   p.codigo, texto(p.codBarra), texto(p.descricao), texto(p.referencia), texto(p.unidade),
                   numero(p.atual), numero(p.custo), numero(p.venda), numero(p.totalCompra),
                   numero(p.totalVenda), texto(p.grupo)});
    return d;
}

} // namespace ortaga::relatorio
