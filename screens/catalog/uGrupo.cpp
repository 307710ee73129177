/*
 * Configures three list-and-edit windows over different registers and supplies the printing they
 * share with other screens. Each constructor declares list columns, creates the edit fields and
 * binds them to column names; loading, editing and storing run in the base class. Printing copies
 * the listed rows into a memory dataset, joins the company's data and shows the report. Both
 * `imprimirCadastro` overloads lead to the same helper and differ only in how they obtain the
 * company. In each constructor the rights are loaded before `Botoes`, which depends on them.
 */
#include "uGrupo.h"

#include "Dados.h"
#include "GravaLog.h"
#include "Grupos.h"
#include "Mensagens.h"
#include "Programa.h"
#include "Relatorios.h"

#include <QCheckBox>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

using ortaga::Mensagens;

namespace {

// DESCRICAO sits at index 1, the column the base screen chooses when it opens, so reordering these
// changes the initial search.
QList<ColunaLista> colunasCodigoDescricao() {
    return {{QStringLiteral("CODIGO"), QStringLiteral("Código"), ColunaLista::Busca::Numero},
            {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), ColunaLista::Busca::Pesquisa}};
}

// A read-only box still accepts text set by the program, which is how a bound code can be
// displayed without being typed over.
QLineEdit* caixa(QWidget* pai, const char* nome, int tamanho, bool somenteLeitura = false) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setMaxLength(tamanho);
    e->setReadOnly(somenteLeitura);
    return e;
}

using DatasetEmpresa = std::function<std::shared_ptr<ortaga::report::ReportDataset>()>;

// Takes the company as a function instead of a ready dataset: it is fetched only when there are
// rows to print, and inside the `try`, so a failure there is reported like any other.
void imprimirLista(QPushButton* botao, const QString& modelo, bool interno, const QString& dataset,
                   const QStringList& campos, const QList<ortaga::Registro>& linhas,
                   const DatasetEmpresa& empresa, QWidget* pai) {
    if (linhas.isEmpty()) {
        Mensagens::informacao(QStringLiteral("Informações não encontradas!"));
        return;
    }
    // Keeps a second click from starting the same report while this one is prepared and shown.
    // Both ways out below enable the button again.
    botao->setEnabled(false);
    try {
        auto dados = std::make_shared<ortaga::report::MemoryDataset>(campos);
        for (const ortaga::Registro& l : linhas) {
            QVariantList valores;
            // Values follow the order of `campos`, the same list that named the dataset's columns,
            // so position n of a row belongs to column n.
            for (const QString& c : campos)
                valores << l.valor(c);
            dados->addRow(valores);
        }
        ortaga::report::Report r;
        // `modelo` has two readings: the name of a built-in layout when `interno` is set,
        // otherwise what the report loads directly, such as "RelGrupo.fr3".
        if (interno)
            ortaga::forms::carregarLayoutInterno(r, modelo);
        else
            r.load(modelo);
        // The layout finds its rows by this name, so the caller's `dataset` has to be the one used
        // inside the layout.
        r.setDataset(dataset, dados);
        r.setDataset(ortaga::forms::NomeDatasetEmpresa, empresa());
        ortaga::forms::mostrarRelatorio(r, pai);
    } catch (const std::exception& e) {
        // Enabled before the message box, which holds the method until the user closes it.
        botao->setEnabled(true);
        // `Erro` carries its text as a `QString`; other exceptions offer only `what()`, read as
        // UTF-8.
        const auto* erro = dynamic_cast<const ortaga::Erro*>(&e);
        Mensagens::erro(erro ? erro->mensagem() : QString::fromUtf8(e.what()));
        return;
    }
    botao->setEnabled(true);
}

} // namespace

void imprimirCadastro(QPushButton* botao, const QString& modelo, bool interno, const QString& dataset,
                      const QStringList& campos, const QList<ortaga::Registro>& linhas,
                      ortaga::Contexto& contexto, QWidget* pai) {
    // Capturing the context by reference is enough, since the helper calls the function before it
    // returns and does not keep it.
    imprimirLista(
        botao, modelo, interno, dataset, campos, linhas,
        [&contexto] { return ortaga::forms::datasetEmpresa(contexto); }, pai);
}

// For callers that have a connection and a company number but no context.
void imprimirCadastro(QPushButton* botao, const QString& modelo, bool interno, const QString& dataset,
                      const QStringList& campos, const QList<ortaga::Registro>& linhas,
                      ortaga::Conexao& conexao, int empresa, QWidget* pai) {
    imprimirLista(
        botao, modelo, interno, dataset, campos, linhas,
        [&conexao, empresa] { return ortaga::forms::datasetEmpresa(conexao, empresa); }, pai);
}

TfrmGrupo::TfrmGrupo(ortaga::Contexto& contexto, QWidget* parent)
    : TfrmListaEdicao(contexto, std::make_unique<ortaga::Grupos>(contexto.conexao(), contexto.sessao()),
                      parent) {
    setObjectName(QStringLiteral("frmGrupo"));
    setWindowTitle(QStringLiteral("Grupos"));
    lista->definirColunas(colunasCodigoDescricao());
    edtCodigo = caixa(pnlCampos, "edtCodigo", 10, true);
    edtNome = caixa(pnlCampos, "edtNome", 35);
    ckAtivo = new QCheckBox(QStringLiteral("Ativo"), pnlCampos);
    ckAtivo->setObjectName(QStringLiteral("ckAtivo"));
    auto* f = new QFormLayout(pnlCampos);
    f->addRow(QStringLiteral("Código"), edtCodigo);
    f->addRow(QStringLiteral("Nome"), edtNome);
    f->addRow(ckAtivo);
    campos.texto(edtCodigo, QStringLiteral("CODIGO"));
    campos.texto(edtNome, QStringLiteral("DESCRICAO"));
    campos.marca(ckAtivo, QStringLiteral("ATIVO"));
    // Skips the code, which is bound first but read-only.
    focoEdicao = edtNome;

    btnExportar = new QPushButton(QStringLiteral("F8 | Exportar"), lista);
    btnExportar->setObjectName(QStringLiteral("btnExportar"));
    btnExportar->setAutoDefault(false);
    btnExportar->hide();
    lista->pnlBotoes->insertWidget(4, btnExportar);
    connect(btnExportar, &QPushButton::clicked, this, [this] { btnExportarClick(); });

    Habilitacoes(QStringLiteral("MNGrupo"));
    Botoes();
}

// EMPRESA is not among the grid's columns, so the list's rows must carry more fields than the grid
// shows. The field names are the columns the layout can refer to.
void TfrmGrupo::btnImpClick() {
    imprimirCadastro(btnImp, QStringLiteral("RelGrupo.fr3"), false, QStringLiteral("frxDBGrupo"),
                     {QStringLiteral("EMPRESA"), QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"),
                      QStringLiteral("ATIVO")},
                     lista->registros(), contexto(), this);
}

// An empty list ends without a word, before the question is asked. The full set of rows held by
// the list goes to Grupos.json in the "Exportação" folder under the program's folder.
void TfrmGrupo::btnExportarClick() {
    if (lista->quantidade() == 0)
        return;
    if (!Mensagens::confirmacao(QStringLiteral("Deseja exportar o cadastro de grupos?")))
        return;
    try {
        const QString pasta = QDir(ortaga::pastaPrograma()).filePath(QStringLiteral("Exportação"));
        ortaga::Grupos::exportarJson(lista->registros(), QDir(pasta).filePath(QStringLiteral("Grupos.json")));
        Mensagens::informacao(QStringLiteral("Dados exportados com sucesso!"));
    } catch (const std::exception& e) {
        const auto* erro = dynamic_cast<const ortaga::Erro*>(&e);
        // The detailed cause goes to the log only; the user sees a general text. Keeping the two
        // apart means the log is where a failed export has to be looked up.
        GravaLog(QStringLiteral("Erro -88: ") + (erro ? erro->mensagem() : QString::fromUtf8(e.what())));
        Mensagens::erro(QStringLiteral(
            "Erro ao exportar cadastro de grupos!\r\nEntre em contato com o suporte técnico."));
    }
}

// Same fields and lengths as the groups window, bound to the brands register and governed by its
// own command for the rights.
TfrmMarca::TfrmMarca(ortaga::Contexto& contexto, QWidget* parent)
    : TfrmListaEdicao(contexto, std::make_unique<ortaga::Marcas>(contexto.conexao(), contexto.sessao()),
                      parent) {
    setObjectName(QStringLiteral("frmMarca"));
    setWindowTitle(QStringLiteral("Marcas"));
    lista->definirColunas(colunasCodigoDescricao());
    edtCodigo = caixa(pnlCampos, "edtCodigo", 10, true);
    edtNome = caixa(pnlCampos, "edtNome", 35);
    ckAtivo = new QCheckBox(QStringLiteral("Ativo"), pnlCampos);
    ckAtivo->setObjectName(QStringLiteral("ckAtivo"));
    auto* f = new QFormLayout(pnlCampos);
    f->addRow(QStringLiteral("Código"), edtCodigo);
    f->addRow(QStringLiteral("Nome"), edtNome);
    f->addRow(ckAtivo);
    campos.texto(edtCodigo, QStringLiteral("CODIGO"));
    campos.texto(edtNome, QStringLiteral("DESCRICAO"));
    campos.marca(ckAtivo, QStringLiteral("ATIVO"));
    focoEdicao = edtNome;
    Habilitacoes(QStringLiteral("MnMarca"));
    Botoes();
}

void TfrmMarca::btnImpClick() {
    // Uses a built-in layout, hence a bare name and `true`, and passes no EMPRESA column.
    imprimirCadastro(btnImp, QStringLiteral("frxMarca"), true, QStringLiteral("frxDBMarca"),
                     {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"), QStringLiteral("ATIVO")},
                     lista->registros(), contexto(), this);
}

TfrmBeneficio::TfrmBeneficio(ortaga::Contexto& contexto, QWidget* parent)
    : TfrmListaEdicao(contexto, std::make_unique<ortaga::Beneficios>(contexto.conexao(), contexto.sessao()),
                      parent) {
    setObjectName(QStringLiteral("frmBeneficio"));
    setWindowTitle(QStringLiteral("Benefícios Fiscais"));
    lista->definirColunas(
        {{QStringLiteral("CODIGO"), QStringLiteral("Código"), ColunaLista::Busca::Numero},
         {QStringLiteral("ABREVIATURA"), QStringLiteral("Cód. Benefício"), ColunaLista::Busca::Pesquisa},
         {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), ColunaLista::Busca::Pesquisa}});
    lista->lblRegistros->hide();
    // This window has no print action of its own, and the inherited one is empty, so the button is
    // taken away.
    semBotao(btnImp);
    // Has to be set before `Botoes` runs, or the delete button would be shown without regard to
    // the right.
    exclusaoExigeDireito = true;
    edtCodigo = caixa(pnlCampos, "edtCodigo", 10, true);
    edtAbreviatura = caixa(pnlCampos, "edtAbreviatura", 30);
    edtDescricao = caixa(pnlCampos, "edtDescricao", 100);
    auto* f = new QFormLayout(pnlCampos);
    f->addRow(QStringLiteral("Código"), edtCodigo);
    f->addRow(QStringLiteral("Cód. Benefício"), edtAbreviatura);
    f->addRow(QStringLiteral("Descrição"), edtDescricao);
    // Being a child of `pnlCampos`, the group is enabled and disabled together with the other edit
    // fields.
    auto* grupoCst = new QGroupBox(pnlCampos);
    auto* g = new QGridLayout(grupoCst);
    campos.texto(edtCodigo, QStringLiteral("CODIGO"));
    campos.texto(edtAbreviatura, QStringLiteral("ABREVIATURA"));
    campos.texto(edtDescricao, QStringLiteral("DESCRICAO"));
    // The boxes are generated from the register's own column list, so a column added there gets a
    // box and a binding without a change here.
    const QStringList cst = ortaga::Beneficios::colunasCst();
    for (int i = 0; i < cst.size(); ++i) {
        // `mid(3)` drops the first three characters of the column name: a column called "CST40"
        // would be captioned "CST 40". The object name keeps the column name whole.
        auto* c = new QCheckBox(QStringLiteral("CST ") + cst[i].mid(3), grupoCst);
        c->setObjectName(QStringLiteral("ck") + cst[i]);
        g->addWidget(c, i / 6, i % 6);
        campos.marca(c, cst[i]);
        // Kept in the order of `colunasCst()`, so index i means the same column in both lists.
        ckCst << c;
    }
    f->addRow(grupoCst);
    focoEdicao = edtAbreviatura;
    Habilitacoes(QStringLiteral("MNBeneficio"));
    Botoes();
}
