#include "PedidoA4.h"

#include "Recibos.h"
#include "Relatorios.h"

using namespace ortaga;
using ortaga::report::MemoryDataset;

namespace {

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

} // namespace

report::Report relatorioPedidoA4(Conexao& conexao, int empresa, int venda, bool enderecoCliente) {
    const pos::PedidoA4 p = pos::lerPedidoA4(conexao, venda);
    report::Report r;
    r.load(enderecoCliente ? QStringLiteral("RelPedidoVendaEntrega.fr3")
                           : QStringLiteral("RelPedidoVenda.fr3"));
    r.setDataset(QStringLiteral("frxDBPV"), dataset(p.venda));
    const QStringList itens =
        p.itens.isEmpty() ? QStringList{QStringLiteral("ITEM")} : p.itens.first().keys();
    r.setDataset(QStringLiteral("frxDBItens"), dataset(p.itens, itens));
    r.setDataset(forms::NomeDatasetEmpresa, forms::datasetEmpresa(conexao, empresa));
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

void ImprimeA4(Conexao& conexao, int empresa, int venda, bool enderecoCliente, QWidget* parent) {
    forms::mostrarRelatorio(relatorioPedidoA4(conexao, empresa, venda, enderecoCliente), parent);
}
