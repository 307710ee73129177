#include "RelatoriosPrincipal.h"

#include "Dados.h"
#include "Relatorios.h"

#include <QSqlQuery>
#include <QSqlRecord>

using ortaga::report::MemoryDataset;
using ortaga::report::Report;
using ortaga::report::ReportError;
using ortaga::report::SqlQueryDataset;

namespace ortaga::forms {

namespace {

// The main window's own queries (no user input reaches them).
const char* const SqlComposicaoM =
    "select  pro.codigo, pro.descricao,  pro.qtd_atual, pro.pr_venda  from produto pro where "
    "pro.composicao='S' order by descricao";
const char* const SqlComposicaoD =
    "select  pc.id_produto, pro.descricao, pc.quantidade, pc.preco  from produto_composicao pc left join "
    "produto pro on pro.codigo=pc.id_produto where pc.fk_produto=:codigo order by pro.descricao";
const char* const SqlValidade =
    "select PRO.DATA_VALIDADE, PRO.codigo, PRO.codbarra, PRO.descricao, PRO.referencia, PRO.unidade, "
    "PRO.QTD_ATUAL, PRO.PR_CUSTO, PRO.PR_VENDA, (PRO.QTD_ATUAL * PRO.PR_CUSTO) TOTAL_COMPRA, "
    "(PRO.QTD_ATUAL * PRO.PR_VENDA) TOTAL_VENDA, gr.descricao grupo_sl  from Produto PRO left join grupo "
    "gr on gr.codigo=pro.grupo where PRO.DATA_VALIDADE <= :DATA";

std::shared_ptr<SqlQueryDataset> abrir(Consulta& consulta) {
    consulta.executar();
    return std::make_shared<SqlQueryDataset>(consulta.query());
}

} // namespace

const std::vector<RelatorioPrincipal>& relatoriosPrincipal() {
    static const std::vector<RelatorioPrincipal> lista = {
        {"MNListaSPCCCF", "RelRestricoes", "qryClientesRestricoes",
         "select * from pessoa where cli='S' AND SPC='S' OR CCF='S' order by RAZAO", "frxDBRestricoes"},
        {"MNEstoqueNegativo", "RelEstoqueNegativoR", "qryEstoqueReal",
         "select * from produto where qtd_atual<0 order by descricao", "frxDBEstoqueNegativoR"},
        {"MNEstoqueMinimo", "RelEstoqueMinimo", "qryEstoqueMinimo",
         "select * from produto where qtd_atual<qtd_min order by descricao", "frxDBEstoqueMinimo"},
        {"MNRelatriodeEstoqueGrade", "RelEstoqueGrade", "qryEstoqueGrade",
         "select  pro.codigo, pro.descricao, pg.descricao as grade, pg.qtd, pg.preco  from produto pro left "
         "join produto_grade pg on pg.fk_produto= pro.codigo where pro.grade='S' order by descricao",
         "frxDBEstoqueGrade"},
        {"MNListaConfEstoque", "RelEstoqueConf", "qryConferencia",
         "select * from produto where ativo='S' order by descricao", "frxDBConferencia"},
    };
    return lista;
}

const RelatorioPrincipal* relatorioPrincipal(const QString& comando) {
    for (const RelatorioPrincipal& r : relatoriosPrincipal())
        if (comando == QLatin1String(r.comando))
            return &r;
    return nullptr;
}

void imprimirRelatorioPrincipal(const RelatorioPrincipal& relatorio, QWidget* parent) {
    // The template first: a missing file is an error, not an empty preview.
    Report rel;
    rel.load(QLatin1String(relatorio.modelo));
    Consulta consulta(Dados->Conexao, QLatin1String(relatorio.sql));
    rel.setDataset(QLatin1String(relatorio.conjunto), abrir(consulta));
    rel.setDataset(NomeDatasetEmpresa, datasetEmpresa());
    mostrarRelatorio(rel, parent);
}

void imprimirComposicao(QWidget* parent) {
    Report rel;
    carregarLayoutInterno(rel, QStringLiteral("frxComposicao"));
    Consulta mestre(Dados->Conexao, QLatin1String(SqlComposicaoM));
    const auto kits = abrir(mestre);

    // The detail query runs again for each kit, as the master row moves; its rows carry the kit's code
    // so that the layout links them to their master line.
    Consulta detalhe(Dados->Conexao, QLatin1String(SqlComposicaoD));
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
    rel.setDataset(NomeDatasetEmpresa, datasetEmpresa());
    mostrarRelatorio(rel, parent);
}

bool imprimirValidade(const QDate& limite, QWidget* parent) {
    Consulta consulta(Dados->Conexao, QLatin1String(SqlValidade));
    consulta.bind(QStringLiteral(":DATA"), limite);
    const auto produtos = abrir(consulta);
    if (produtos->rowCount() == 0)
        return false;
    Report rel;
    carregarLayoutInterno(rel, QStringLiteral("frxDBEstoqueValidade"));
    rel.setDataset(QStringLiteral("frxDBProduto"), produtos);
    rel.setDataset(NomeDatasetEmpresa, datasetEmpresa());
    mostrarRelatorio(rel, parent);
    return true;
}

} // namespace ortaga::forms
