/*
 * Prints the main window's reports by joining a layout, the rows of a query and the session's
 * company, then showing the preview. Each function fills a local Report, with the queries coming
 * from the ConsultasRelatorios service held by the context. Layouts come from a template named by
 * the list or from those stored in the program, and the dataset names set here must match the ones
 * the layout uses.
 */
#include "RelatoriosPrincipal.h"

#include "Relatorios.h"

using ortaga::report::Report;
using ortaga::report::ReportError;

namespace ortaga::forms {

namespace {

ConsultasRelatorios& consultas(Contexto& contexto) {
    return contexto.servico<ConsultasRelatorios>();
}

std::shared_ptr<report::ReportDataset> empresaDaSessao(Contexto& contexto) {
    return datasetEmpresa(consultas(contexto).empresa(contexto.sessao().empresa));
}

} // namespace

void imprimirRelatorioPrincipal(Contexto& contexto, const RelatorioPrincipal& relatorio, QWidget* parent) {
    // The template first: a missing file is an error, not an empty preview.
    Report rel;
    rel.load(QLatin1String(relatorio.modelo));
    rel.setDataset(QLatin1String(relatorio.conjunto), consultas(contexto).lista(relatorio));
    rel.setDataset(NomeDatasetEmpresa, empresaDaSessao(contexto));
    mostrarRelatorio(rel, parent);
}

void imprimirComposicao(Contexto& contexto, QWidget* parent) {
    Report rel;
    carregarLayoutInterno(rel, QStringLiteral("frxComposicao"));
    // One call returns both datasets, the kits and their components, which the layout receives
    // under separate names.
    const relatorio::Composicao composicao = consultas(contexto).composicao();
    rel.setDataset(QStringLiteral("frxDBComposicao_M"), composicao.kits);
    rel.setDataset(QStringLiteral("frxDBComposicao_D"), composicao.componentes);
    rel.setDataset(NomeDatasetEmpresa, empresaDaSessao(contexto));
    mostrarRelatorio(rel, parent);
}

bool imprimirValidade(Contexto& contexto, const QDate& limite, QWidget* parent) {
    // Queried before the layout is loaded, so an empty result returns false without building a
    // report or opening a preview.
    const auto produtos = consultas(contexto).produtosAVencer(limite);
    if (produtos->rowCount() == 0)
        return false;
    Report rel;
    carregarLayoutInterno(rel, QStringLiteral("frxDBEstoqueValidade"));
    rel.setDataset(QStringLiteral("frxDBProduto"), produtos);
    rel.setDataset(NomeDatasetEmpresa, empresaDaSessao(contexto));
    mostrarRelatorio(rel, parent);
    return true;
}

} // namespace ortaga::forms
