/*
 * Supplies what the report screens share: the company dataset for the headers, the loading of
 * built-in layouts, and the display of a finished report. The datasetEmpresa overloads that read a
 * company end in the one that takes a company already read.
 */
#include "Relatorios.h"

#include "ConsultasRelatorios.h"
#include "Modal.h"
#include "ReportPreview.h"

#include <QFile>

namespace ortaga::forms {

namespace {
// Created on first use and returned by reference, so definirTratadorRelatorio can replace it; an
// empty function means no handler.
TratadorRelatorio& tratador() {
    static TratadorRelatorio t;
    return t;
}
} // namespace

std::shared_ptr<ortaga::report::ReportDataset> datasetEmpresa(const std::optional<EmpresaImpressa>& empresa) {
    auto d = std::make_shared<ortaga::report::MemoryDataset>(QStringList{
        QStringLiteral("CODIGO"), QStringLiteral("RAZAO"), QStringLiteral("FANTASIA"), QStringLiteral("CNPJ"),
        QStringLiteral("IE"), QStringLiteral("IM"), QStringLiteral("ENDERECO"), QStringLiteral("NUMERO"),
        QStringLiteral("COMPLEMENTO"), QStringLiteral("BAIRRO"), QStringLiteral("CIDADE"),
        QStringLiteral("UF"), QStringLiteral("CEP"), QStringLiteral("FONE"), QStringLiteral("FAX"),
        QStringLiteral("EMAIL"), QStringLiteral("SITE"), QStringLiteral("LOGOMARCA"),
        QStringLiteral("OBS_CARNE")});
    // With no company the dataset still has its columns, only no row, so a layout can still find
    // the field names.
    if (!empresa)
        return d;
    const EmpresaImpressa& e = *empresa;
    using relatorio::texto;
    // Values match the column list above by position, from CODIGO to OBS_CARNE: a column added
    // there needs its value at the same place here. A null logo goes in as a null of byte-array
    // type, so the field keeps its type.
    d->addRow({e.codigo, texto(e.razao), texto(e.fantasia), texto(e.cnpj), texto(e.ie), texto(e.im),
               texto(e.endereco), texto(e.numero), texto(e.complemento), texto(e.bairro), texto(e.cidade),
               texto(e.uf), texto(e.cep), texto(e.fone), texto(e.fax), texto(e.email), texto(e.site),
               e.logomarca.isNull() ? QVariant(QMetaType::fromType<QByteArray>()) : QVariant(e.logomarca),
               texto(e.obsCarne)});
    return d;
}

std::shared_ptr<ortaga::report::ReportDataset> datasetEmpresa(Conexao& conexao, int empresa) {
    return datasetEmpresa(ConsultasRelatorios(conexao).empresa(empresa));
}

std::shared_ptr<ortaga::report::ReportDataset> datasetEmpresa(Contexto& contexto) {
    return datasetEmpresa(contexto.servico<Empresas>().impressa(contexto.sessao().empresa));
}

void carregarLayoutInterno(ortaga::report::Report& relatorio, const QString& nome) {
    QFile f(QStringLiteral(":/relatorios/") + nome + QStringLiteral(".fr3"));
    if (!f.open(QIODevice::ReadOnly))
        throw ortaga::report::ReportError(QStringLiteral("Relatório não encontrado: %1").arg(nome));
    relatorio.loadFromData(f.readAll(), nome);
}

void mostrarRelatorio(const ortaga::report::Report& relatorio, QWidget* parent) {
    // With a handler set the report is prepared here and parent is not used; no window opens.
    if (tratador()) {
        tratador()(relatorio.prepare());
        return;
    }
    ortaga::report::previewReport(relatorio, parent);
}

void definirTratadorRelatorio(TratadorRelatorio t) {
    tratador() = std::move(t);
}

} // namespace ortaga::forms
