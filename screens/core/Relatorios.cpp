#include "Relatorios.h"

#include "ConsultasRelatorios.h"
#include "Modal.h"

#include <QFile>

namespace ortaga::forms {

namespace {
TratadorRelatorio& tratador() {
    static TratadorRelatorio t;
    return t;
}
} // namespace

std::shared_ptr<ortaga::report::ReportDataset> datasetEmpresa(Conexao& conexao, int empresa) {
    Consulta c = ConsultasRelatorios(conexao).empresa(empresa);
    return std::make_shared<ortaga::report::SqlQueryDataset>(c.query());
}

void carregarLayoutInterno(ortaga::report::Report& relatorio, const QString& nome) {
    QFile f(QStringLiteral(":/relatorios/") + nome + QStringLiteral(".fr3"));
    if (!f.open(QIODevice::ReadOnly))
        throw ortaga::report::ReportError(QStringLiteral("Relatório não encontrado: %1").arg(nome));
    relatorio.loadFromData(f.readAll(), nome);
}

void mostrarRelatorio(const ortaga::report::Report& relatorio, QWidget* parent) {
    if (tratador()) {
        tratador()(relatorio.prepare());
        return;
    }
    relatorio.preview(parent);
}

void definirTratadorRelatorio(TratadorRelatorio t) {
    tratador() = std::move(t);
}

} // namespace ortaga::forms
