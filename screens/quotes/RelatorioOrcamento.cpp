/*
 * Turns a stored quote into a filled report and, when asked, into a PDF. The overloads differ in
 * where the quote and company data come from, a connection with a company number or the session's
 * context. Both then meet in relatorioDe(), which copies header and lines into memory datasets and
 * binds them to the layout with the company's. The PDF functions build that report first and pass
 * it to exportar().
 */
#include "RelatorioOrcamento.h"

#include "Orcamentos.h"
#include "Relatorios.h"
#include "ReportDataset.h"

#include <QFile>

namespace ortaga::forms {

using namespace ortaga::orcamentos;

namespace {

// Gives the report an empty field instead of a 0 for a line without a grade.
QVariant nuloSeZero(int v) {
    return v == 0 ? QVariant() : QVariant(v);
}

ortaga::report::Report relatorioDe(const OrcamentoRelatorio& r,
                                   std::shared_ptr<ortaga::report::ReportDataset> empresa) {
    const Orcamento& o = r.cabecalho;
    auto cabecalho = std::make_shared<ortaga::report::MemoryDataset>(QStringList{
        "CODIGO",          "DATA",     "CLIENTE",  "CNPJ",          "ENDERECO",         "NUMERO",
        "BAIRRO",          "CIDADE",   "UF",       "CEP",           "TELEFONE",         "CELULAR",
        "FORMA_PAGAMENTO", "VALIDADE", "OBS",      "SUBTOTAL",      "PERCENTUAL",       "DESCONTO",
        "TOTAL",           "SITUACAO", "VENDEDOR", "TRANSPORTADOR", "VIRTUAL_SITUACAO", "TTOTAL"});
    // Values are matched to the column names above by position, so a column added or moved there
    // needs the same change here. Money goes in as text with two decimals, and TTOTAL repeats
    // TOTAL.
    cabecalho->addRow({o.CODIGO,
                       o.DATA,
                       o.CLIENTE,
                       o.CNPJ,
                       o.ENDERECO,
                       o.NUMERO,
                       o.BAIRRO,
                       o.CIDADE,
                       o.UF,
                       o.CEP,
                       o.TELEFONE,
                       o.CELULAR,
                       o.FORMA_PAGAMENTO,
                       o.VALIDADE,
                       o.OBS,
                       o.SUBTOTAL.toString(2),
                       o.PERCENTUAL.toString(2),
                       o.DESCONTO.toString(2),
                       o.TOTAL.toString(2),
                       o.SITUACAO,
                       r.vendedor,
                       r.transportador,
                       textoSituacao(o.SITUACAO),
                       o.TOTAL.toString(2)});
    auto itens = std::make_shared<ortaga::report::MemoryDataset>(QStringList{
        "CODIGO", "FK_ORCAMENTO", "FK_PRODUTO", "QTD", "PRECO", "TOTAL", "ITEM", "VIRTUAL_PRODUTO",
        "VIRTUAL_PRECO", "VIRTUAL_UNIDADE", "VIRTUAL_LOCAL", "VIRTUAL_REFERENCIA", "FK_GRADE", "GRADE"});
    for (const ItemRelatorio& l : r.itens) {
        // Three decimals are written and the trailing zeros cut: "3.000" becomes "3." and then
        // "3", while "2.500" becomes "2.5" and prints as "2,5". The decimal point stops the loop,
        // so "10.000" keeps the zero of its 10.
        QString qtd = l.item.QTD.toString(3);
        while (qtd.endsWith(QLatin1Char('0')))
            qtd.chop(1);
        if (qtd.endsWith(QLatin1Char('.')))
            qtd.chop(1);
        itens->addRow({l.item.CODIGO, l.item.FK_ORCAMENTO, l.item.FK_PRODUTO,
                       qtd.replace(QLatin1Char('.'), QLatin1Char(',')), l.item.PRECO.toString(2),
                       l.item.TOTAL.toString(2), l.item.ITEM, l.produto, l.item.PRECO.toString(2), l.unidade,
                       l.local, l.referencia, nuloSeZero(l.item.FK_GRADE), l.grade});
    }
    ortaga::report::Report relatorio;
    relatorio.load(QStringLiteral("RelOrcamento.fr3"));
    relatorio.setDataset(QStringLiteral("frxDBOrcamento"), cabecalho);
    relatorio.setDataset(QStringLiteral("frxDBItensO"), itens);
    relatorio.setDataset(NomeDatasetEmpresa, std::move(empresa));
    return relatorio;
}

QString exportar(const ortaga::report::Report& relatorio, const QString& arquivo) {
    // The old PDF goes first, so once it is removed a failed export cannot leave it behind to be
    // taken for the new one. A missing file is no error.
    QFile::remove(arquivo);
    relatorio.exportPdf(arquivo);
    return arquivo;
}

} // namespace

ortaga::report::Report relatorioOrcamento(Conexao& conexao, int empresa, int codigo) {
    const OrcamentoRelatorio r = Orcamentos(conexao, empresa).relatorio(codigo);
    return relatorioDe(r, datasetEmpresa(conexao, empresa));
}

ortaga::report::Report relatorioOrcamento(Contexto& contexto, int codigo) {
    const OrcamentoRelatorio r = contexto.servico<Orcamentos>().relatorio(codigo);
    return relatorioDe(r, datasetEmpresa(contexto));
}

QString exportarPdfOrcamento(Conexao& conexao, int empresa, int codigo, const QString& arquivo) {
    // The report is built before exportar() starts, so a quote that cannot be read throws while an
    // existing PDF at `arquivo` is still untouched.
    return exportar(relatorioOrcamento(conexao, empresa, codigo), arquivo);
}

QString exportarPdfOrcamento(Contexto& contexto, int codigo, const QString& arquivo) {
    return exportar(relatorioOrcamento(contexto, codigo), arquivo);
}

} // namespace ortaga::forms
