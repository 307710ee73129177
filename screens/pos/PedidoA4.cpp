/*
 * Turns a stored sale into a filled report and shows it in the preview. The two relatorioPedidoA4
 * overloads differ in where they read the sale and the company from: the connection, or the sale
 * services and the context. Both hand the result to montar, which picks the template and binds the
 * datasets and variables, and each ImprimeA4 passes the finished report on to the preview.
 */
#include "PedidoA4.h"

#include "Recibos.h"
#include "Relatorios.h"
#include "SessaoVenda.h"

using namespace ortaga;
using ortaga::report::MemoryDataset;

namespace {

// MemoryDataset takes values by position, so each map is laid out in the order of `campos`. A key
// the row lacks yields a null value, which keeps the later columns in place.
std::shared_ptr<MemoryDataset> dataset(const QList<QVariantMap>& linhas, const QStringList& campos) {
    auto d = std::make_shared<MemoryDataset>(campos);
    for (const QVariantMap& l : linhas) {
        QVariantList valores;
        for (const QString& c : campos)
            valores << l.value(c);
        d->addRow(valores);
    }
    return d;
}

std::shared_ptr<MemoryDataset> dataset(const QVariantMap& linha) {
    return dataset({linha}, linha.keys());
}

report::Report montar(const pos::PedidoA4& p, std::shared_ptr<report::ReportDataset> empresa,
                      bool enderecoCliente) {
    report::Report r;
    r.load(enderecoCliente ? QStringLiteral("RelPedidoVendaEntrega.fr3")
                           : QStringLiteral("RelPedidoVenda.fr3"));
    r.setDataset(QStringLiteral("frxDBPV"), dataset(p.venda));
    // The field names come from the first item. A sale without items still gets one field, ITEM,
    // with no rows under it.
    const QStringList itens =
        p.itens.isEmpty() ? QStringList{QStringLiteral("ITEM")} : p.itens.first().keys();
    r.setDataset(QStringLiteral("frxDBItens"), dataset(p.itens, itens));
    r.setDataset(forms::NomeDatasetEmpresa, std::move(empresa));
    // The fields are fixed rather than taken from the map, so a sale without a customer has the
    // same columns and zero rows, not one blank row.
    static const QStringList CamposCliente{"CODIGO",    "CNPJ",        "IE",     "RAZAO",    "FANTASIA",
                                           "ENDERECO",  "NUMERO",      "BAIRRO", "CEP",      "UF",
                                           "MUNICIPIO", "COMPLEMENTO", "FONE1",  "CELULAR1", "REFERENCIA"};
    r.setDataset(
        QStringLiteral("frxDBCliente"),
        dataset(p.cliente.isEmpty() ? QList<QVariantMap>{} : QList<QVariantMap>{p.cliente}, CamposCliente));
    r.setVariable(QStringLiteral("FPG"), p.fpg);
    r.setVariable(QStringLiteral("FFPG"), p.ffpg);
    return r;
}

} // namespace

report::Report relatorioPedidoA4(Conexao& conexao, int empresa, int venda, bool enderecoCliente) {
    const pos::PedidoA4 p = pos::lerPedidoA4(conexao, venda);
    return montar(p, forms::datasetEmpresa(conexao, empresa), enderecoCliente);
}

report::Report relatorioPedidoA4(Contexto& contexto, pos::ServicoVenda& servicos, int venda,
                                 bool enderecoCliente) {
    const pos::PedidoA4 p = servicos.pedidoA4(venda);
    return montar(p, forms::datasetEmpresa(contexto), enderecoCliente);
}

void ImprimeA4(Conexao& conexao, int empresa, int venda, bool enderecoCliente, QWidget* parent) {
    forms::mostrarRelatorio(relatorioPedidoA4(conexao, empresa, venda, enderecoCliente), parent);
}

void ImprimeA4(Contexto& contexto, pos::ServicoVenda& servicos, int venda, bool enderecoCliente,
               QWidget* parent) {
    forms::mostrarRelatorio(relatorioPedidoA4(contexto, servicos, venda, enderecoCliente), parent);
}
