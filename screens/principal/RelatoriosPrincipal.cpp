#include "RelatoriosPrincipal.h"

#include "Relatorios.h"

using ortaga::report::MemoryDataset;
using ortaga::report::Report;
using ortaga::report::ReportError;
using ortaga::report::SqlQueryDataset;

namespace ortaga::forms {

namespace {

std::shared_ptr<SqlQueryDataset> linhasDe(Consulta& consulta) {
    return std::make_shared<SqlQueryDataset>(consulta.query());
}

} // namespace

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
    ConsultasRelatorios consultas(conexao);
    Consulta mestre = consultas.kits();
    const auto kits = linhasDe(mestre);

    // The detail query runs again for each kit, as the master row moves; its rows carry the kit's code
    // so that the layout links them to their master line.
    Consulta detalhe = consultas.componentes();
    auto componentes = std::make_shared<MemoryDataset>();
    const int colCodigo = kits->fieldIndex(QStringLiteral("CODIGO"));
    const auto lerKit = [&](const QVariant& codigo) {
        detalhe.bind(QStringLiteral(":codigo"), codigo);
        SqlQueryDataset linhas(detalhe.executar().query());
        if (componentes->fieldNames().isEmpty())
            componentes->setFields(QStringList{QStringLiteral("FK_PRODUTO")} + linhas.fieldNames());
        for (int r = 0; r < linhas.rowCount(); ++r) {
            QVariantList valores{codigo};
            for (int c = 0; c < linhas.fieldNames().size(); ++c)
                valores << linhas.value(r, c);
            componentes->addRow(std::move(valores));
        }
    };
    for (int r = 0; r < kits->rowCount(); ++r)
        lerKit(kits->value(r, colCodigo));
    if (kits->rowCount() == 0)
        lerKit(QVariant(QMetaType::fromType<int>()));

    rel.setDataset(QStringLiteral("frxDBComposicao_M"), kits);
    rel.setDataset(QStringLiteral("frxDBComposicao_D"), componentes);
    rel.setDataset(NomeDatasetEmpresa, datasetEmpresa(conexao, empresa));
    mostrarRelatorio(rel, parent);
}

bool imprimirValidade(Conexao& conexao, const QDate& limite, int empresa, QWidget* parent) {
    Consulta consulta = ConsultasRelatorios(conexao).produtosAVencer(limite);
    const auto produtos = linhasDe(consulta);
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
