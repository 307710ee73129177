#include "RelatoriosPrincipal.h"

#include "Relatorios.h"

using ortaga::report::Report;
using ortaga::report::ReportError;

namespace ortaga::forms {

void imprimirRelatorioPrincipal(Conexao& conexao, const RelatorioPrincipal& relatorio, int empresa,
                                QWidget* parent) {
    // The template first: a missing file is an error, not an empty preview.
    Report rel;
    rel.load(QLatin1String(relatorio.modelo));
    rel.setDataset(QLatin1String(relatorio.conjunto), ConsultasRelatorios(conexao).lista(relatorio));
    rel.setDataset(NomeDatasetEmpresa, datasetEmpresa(conexao, empresa));
    mostrarRelatorio(rel, parent);
}

void imprimirComposicao(Conexao& conexao, int empresa, QWidget* parent) {
    Report rel;
    carregarLayoutInterno(rel, QStringLiteral("frxComposicao"));
    const relatorio::Composicao composicao = ConsultasRelatorios(conexao).composicao();
    rel.setDataset(QStringLiteral("frxDBComposicao_M"), composicao.kits);
    rel.setDataset(QStringLiteral("frxDBComposicao_D"), composicao.componentes);
    rel.setDataset(NomeDatasetEmpresa, datasetEmpresa(conexao, empresa));
    mostrarRelatorio(rel, parent);
}

bool imprimirValidade(Conexao& conexao, const QDate& limite, int empresa, QWidget* parent) {
    const auto produtos = ConsultasRelatorios(conexao).produtosAVencer(limite);
    if (produtos->rowCount() == 0)
        return false;
    Report rel;
    carregarLayoutInterno(rel, QStringLiteral("frxDBEstoqueValidade"));
    rel.setDataset(QStringLiteral("frxDBProduto"), produtos);
    rel.setDataset(NomeDatasetEmpresa, datasetEmpresa(conexao, empresa));
    mostrarRelatorio(rel, parent);
    return true;
}

} // namespace ortaga::forms
