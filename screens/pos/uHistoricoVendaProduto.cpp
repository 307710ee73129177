/*
 * Turns the choices on a filter screen into a printable report of product sales. Both screens
 * follow one path: the constructor fills the lists, btnImpClick calls montar, which reads the
 * filters, runs the query and loads a template with its datasets, and the result goes to mostrar.
 * An unreadable date in a requested period makes montar return nothing, and then nothing is shown.
 * TrioProduto serves both screens and keeps their three product lists in step.
 */
#include "uHistoricoVendaProduto.h"

#include "Mensagens.h"
#include "ParametrosRelatorio.h"
#include "Relatorios.h"
#include "RelatoriosPessoas.h"
#include "RelatoriosVendasFiscais.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace ortaga;
using ortaga::pos::TipoHistorico;

// The lists belong to pai, but their signal handlers capture this object. It must therefore stay
// at one address for as long as the lists can change; the screens hold it by unique_ptr.
TrioProduto::TrioProduto(QWidget* pai, const Lista& produtos, const Lista& referencias,
                         const QString& todasReferencias) {
    cbProduto = telas::lista(pai, "cbProduto");
    cbRef = telas::lista(pai, "cbRef");
    cbCodigo = telas::lista(pai, "cbCodigo");
    cbCodigo->setMinimumWidth(100);
    telas::encher(cbProduto, QStringLiteral("  <todos os produtos>"), produtos);
    telas::encher(cbRef, todasReferencias, referencias);
    Lista codigos;
    // The code list is derived from the products, with the number itself as the visible text. Both
    // lists therefore hold the same codes.
    for (const ItemLista& p : produtos)
        codigos.append({p.codigo, QString::number(p.codigo.toInt())});
    std::stable_sort(codigos.begin(), codigos.end(), [](const ItemLista& a, const ItemLista& b) {
        // Compared as numbers, so 9 comes before 10; compared as text, "10" would come first.
        return a.codigo.toInt() < b.codigo.toInt();
    });
    // The first entry reads 0 here, where the other two lists carry a text for all products.
    telas::encher(cbCodigo, QStringLiteral("0"), codigos);
    // Any of the three moves the other two to its product.
    for (QComboBox* c : {cbProduto, cbRef, cbCodigo})
        QObject::connect(c, &QComboBox::currentIndexChanged, c, [this, c] {
            // Changes made by escolher itself are ignored; a change from elsewhere is passed on to
            // the other lists.
            if (!m_ajustando)
                escolher(telas::codigo(c));
        });
}

int TrioProduto::produto() const {
    // The product list is the one to ask, since the reference list may lack a product and then
    // rests on its first entry.
    return telas::codigo(cbProduto);
}

// setCurrentIndex emits currentIndexChanged again, so the flag must be up during the loop. Without
// it, a list that lacks the code would fall back to its first entry, call escolher with that
// entry's code and undo the choice in the others.
void TrioProduto::escolher(int codigo) {
    m_ajustando = true;
    for (QComboBox* c : {cbProduto, cbRef, cbCodigo}) {
        // findData gives -1 for an unknown code. If product 12 has no reference, cbRef goes to
        // index 0 while the other two lists stay on 12.
        const int i = c->findData(codigo);
        c->setCurrentIndex(i < 0 ? 0 : i);
    }
    m_ajustando = false;
}

namespace {

QPushButton* botao(QWidget* pai, const char* nome, const QString& texto) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    // Otherwise Enter in a field of a dialog could press the button and start a report unasked.
    b->setAutoDefault(false);
    return b;
}

// The layout is returned without a parent; the form layout it is added to takes it over. The label
// needs pai because a layout does not own widgets.
QHBoxLayout* linhaPeriodo(QWidget* pai, QCheckBox* chk, QLineEdit* ini, QLineEdit* fim) {
    auto* h = new QHBoxLayout;
    h->addWidget(chk);
    h->addWidget(ini);
    h->addWidget(new QLabel(QStringLiteral("Até"), pai));
    h->addWidget(fim);
    h->addStretch();
    return h;
}

QString periodoTexto(const QLineEdit* ini, const QLineEdit* fim) {
    // Uses the text of the fields as it stands. Both montar methods have already read the two
    // dates successfully when this is called.
    return ini->text() + QStringLiteral(" ATÉ ") + fim->text();
}

} // namespace

TfrmHistoricoVendaProdutoBase::TfrmHistoricoVendaProdutoBase(ortaga::Contexto& contexto, TipoHistorico tipo,
                                                             QWidget* parent)
    : TfrmDefault(contexto, parent), m_relatorios(contexto.conexao()), m_tipo(tipo) {
    // Both tables are indexed by the number of the enum value, so their order must follow
    // TipoHistorico: general, customers, sellers. The table of templates in montar depends on the
    // same order.
    static const char* const nomes[] = {"frmHistoricoVendaProduto", "frmHistoricoVendaProduto_Cliente",
                                        "frmHistoricoVendaProduto_VDD"};
    static const char* const titulos[] = {"Histórico de Vendas de Produtos - Geral",
                                          "Histórico de Vendas de Produtos - Clientes",
                                          "Histórico de Vendas de Produtos - Vendedores"};
    setObjectName(QLatin1String(nomes[int(tipo)]));
    // The titles contain accented letters and need UTF-8 decoding; the object names are plain
    // ASCII.
    setWindowTitle(QString::fromUtf8(titulos[int(tipo)]));
    pos::RelatoriosGerenciais& servico = m_relatorios;
    const bool geral = tipo == TipoHistorico::Geral;
    m_trio = std::make_unique<TrioProduto>(this, servico.produtos(), servico.referencias(),
                                           geral ? QStringLiteral(" Todos") : QStringLiteral("  <Todos>"));
    // The public fields point to the very widgets of the trio, so a change made through them also
    // moves the other two lists.
    cbProduto = m_trio->cbProduto;
    cbRef = m_trio->cbRef;
    cbCodigo = m_trio->cbCodigo;
    // Needed just long enough to fill the customer and seller lists, unlike m_relatorios, which
    // montar queries later.
    pessoas::RelatoriosPessoas pessoas(contexto.conexao());
    cbCliente = telas::lista(this, "cbCliente");
    telas::encher(cbCliente, QStringLiteral("  <Todos os Clientes>"), pessoas.clientes());
    cbVendedor = telas::lista(this, "cbVendedor");
    telas::encher(cbVendedor,
                  geral ? QStringLiteral("  <Todos os Vendedores>")
                        : QStringLiteral("   <Todos os Vendedores>"),
                  pessoas.vendedores());
    cbGrupo = telas::lista(this, "cbGrupo");
    telas::encher(cbGrupo, QStringLiteral("  <Todos os Grupos>"), servico.grupos());
    cbTipo = telas::lista(this, "cbTipo");
    cbTipo->addItems({QStringLiteral("Resumido"), QStringLiteral("Detalhado")});
    chkPeriodo = new QCheckBox(QStringLiteral("Informar Periodo"), this);
    chkPeriodo->setObjectName(QStringLiteral("chkPeriodo"));
    const QDate hoje = QDate::currentDate();
    // Proposes the current month up to today: on 17 March, the 1st to the 17th. The dates have no
    // effect until chkPeriodo is checked.
    MaskInicio = telas::campoData(this, "MaskInicio", QDate(hoje.year(), hoje.month(), 1));
    MaskFim = telas::campoData(this, "MaskFim", hoje);
    btnImp = botao(this, "btnImp", QStringLiteral("F4 | Imprimir"));
    bbSair = botao(this, "bbSair", QStringLiteral("Esc | Sair"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Selecione Produto"), cbProduto);
    auto* ref = new QHBoxLayout;
    ref->addWidget(cbRef);
    ref->addWidget(new QLabel(QStringLiteral("Código"), this));
    ref->addWidget(cbCodigo);
    form->addRow(QStringLiteral("Referência"), ref);
    form->addRow(QStringLiteral("Cliente"), cbCliente);
    // The customer screen has no seller filter. The list is still created, so the public pointer
    // stays valid, and it is hidden because a child widget outside the layout would otherwise lie
    // over the form.
    if (tipo != TipoHistorico::Clientes)
        form->addRow(QStringLiteral("Vendedor"), cbVendedor);
    else
        cbVendedor->hide();
    form->addRow(QStringLiteral("Grupo"), cbGrupo);
    form->addRow(QStringLiteral("Tipo"), cbTipo);
    form->addRow(linhaPeriodo(this, chkPeriodo, MaskInicio, MaskFim));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnImp);
    botoes->addWidget(bbSair);
    auto* l = new QVBoxLayout(this);
    l->addLayout(form);
    l->addStretch();
    l->addLayout(botoes);
    // Output goes through a public function object, so a caller can put its own in place and
    // receive the finished report without the preview.
    mostrar = [this](const report::Report& r) { forms::mostrarRelatorio(r, this); };
    connect(btnImp, &QPushButton::clicked, this, [this] { btnImpClick(); });
    connect(bbSair, &QPushButton::clicked, this, [this] { fecharSemPerguntar(); });
    teclaBotao(Qt::Key_F4, btnImp);
}

TfrmHistoricoVendaProdutoBase::~TfrmHistoricoVendaProdutoBase() = default;

QString TfrmHistoricoVendaProdutoBase::parametro() const {
    QString p;
    if (telas::codigo(cbCliente) > 0)
        p += QStringLiteral("CLIENTE:") + cbCliente->currentText();
    // The seller is named on the general report alone. The query does not depend on this text;
    // montar builds its filter separately.
    if (m_tipo == TipoHistorico::Geral && telas::codigo(cbVendedor) > 0)
        p += QStringLiteral(" VENDEDOR:") + cbVendedor->currentText();
    if (m_tipo != TipoHistorico::Vendedores && telas::codigo(cbGrupo) > 0)
        p += QStringLiteral(" GRUPO:") + cbGrupo->currentText();
    if (chkPeriodo->isChecked())
        p += QStringLiteral(" PERÍODO DE:") + periodoTexto(MaskInicio, MaskFim);
    return p.isEmpty() ? QStringLiteral("<Todos>") : p;
}

// Reads the filters, queries the rows and binds them to the matching template. An empty result
// means that a period was asked for and one of its dates could not be read; the query has not run
// in that case.
std::optional<report::Report> TfrmHistoricoVendaProdutoBase::montar() {
    pos::FiltroHistorico f;
    // While the box is unchecked both dates stay unset in the filter, whatever the fields contain.
    if (chkPeriodo->isChecked()) {
        f.inicio = telas::lerData(MaskInicio);
        if (!f.inicio)
            return std::nullopt;
        f.fim = telas::lerData(MaskFim);
        if (!f.fim)
            return std::nullopt;
    }
    f.produto = m_trio->produto();
    f.cliente = telas::codigo(cbCliente);
    // The customer screen passes 0, meaning no seller, because its seller list is hidden.
    f.vendedor = m_tipo == TipoHistorico::Clientes ? 0 : telas::codigo(cbVendedor);
    f.grupo = telas::codigo(cbGrupo);
    // Follows the order in which the constructor added the entries: 0 is "Resumido", 1 is
    // "Detalhado".
    const bool detalhado = cbTipo->currentIndex() != 0;
    const QList<pos::LinhaHistorico> linhas = m_relatorios.historico(m_tipo, detalhado, f);

    // Fields of each kind's dataset, and its template.
    struct Forma {
        // Column names in dataset order; each must be a key of the map built for the rows below.
        QStringList campos;
        const char* modelo;
    };
    // First index is the kind of history, second is 0 for summary and 1 for detailed. The customer
    // screen with "Detalhado" gives formas[1][1], that is RelHistoricoVendaProdutoCliente.fr3 with
    // ten columns.
    static const Forma formas[3][2] = {
        {{{"CODIGO", "REFERENCIA", "DESCRICAO", "QTD", "TOTAL"}, "RelProdutoVendaR.fr3"},
         {{"DATA", "NUMERO", "CODIGO", "REFERENCIA", "DESCRICAO", "QTD", "TOTAL"},
          "RelHistoricoVendaProduto.fr3"}},
        {{{"IDPESSOA", "RAZAO", "CODIGO", "DESCRICAO", "GRUPO", "QTD", "TOTAL"},
          "RelHistoricoVendaProdutoClienteR.fr3"},
         {{"IDPESSOA", "RAZAO", "DATA", "NUMERO", "CODIGO", "REFERENCIA", "DESCRICAO", "GRUPO", "QTD",
           "TOTAL"},
          "RelHistoricoVendaProdutoCliente.fr3"}},
        {{{"NOME", "IDPESSOA", "RAZAO", "CODIGO", "DESCRICAO", "GRUPO", "QTD", "TOTAL"},
          "RelHistoricoVendaProdutoVddR.fr3"},
         {{"IDPESSOA", "RAZAO", "NOME", "DATA", "NUMERO", "CODIGO", "REFERENCIA", "DESCRICAO", "GRUPO", "QTD",
           "TOTAL"},
          "RelHistoricoVendaProdutoVdd.fr3"}},
    };
    const Forma& forma = formas[int(m_tipo)][detalhado ? 1 : 0];
    QList<QVariantList> dados;
    for (const pos::LinhaHistorico& x : linhas) {
        // The map holds all the fields a row can supply, so one loop serves the six layouts and
        // the column list alone decides what is kept and in which order.
        const QHash<QString, QVariant> v{{QStringLiteral("DATA"), x.data},
                                         {QStringLiteral("NUMERO"), x.numero},
                                         {QStringLiteral("IDPESSOA"), x.idPessoa},
                                         {QStringLiteral("RAZAO"), x.razao},
                                         {QStringLiteral("NOME"), x.nome},
                                         {QStringLiteral("CODIGO"), x.produto},
                                         {QStringLiteral("REFERENCIA"), x.referencia},
                                         {QStringLiteral("DESCRICAO"), x.descricao},
                                         {QStringLiteral("GRUPO"), x.grupo},
                                         {QStringLiteral("QTD"), telas::valor(x.qtd)},
                                         {QStringLiteral("TOTAL"), telas::valor(x.total)}};
        QVariantList linha;
        // A name missing from the map would give an empty value without an error, so a new column
        // has to be added in both places.
        for (const QString& c : forma.campos)
            linha << v.value(c);
        dados << linha;
    }
    report::Report r;
    r.load(QLatin1String(forma.modelo));
    // Summary and detailed rows are registered under different dataset names, to go with their
    // separate templates.
    r.setDataset(detalhado ? QStringLiteral("frxDBHistorico") : QStringLiteral("frxDBHistoricoR"),
                 telas::dataset(forma.campos, dados));
    r.setDataset(forms::NomeDatasetEmpresa, forms::datasetEmpresa(contexto()));
    r.setVariable(QStringLiteral("PARAMETRO"), parametro());
    return r;
}

// The button's enabled state doubles as a busy flag: a second call made while a report is being
// built or shown returns at once.
void TfrmHistoricoVendaProdutoBase::btnImpClick() {
    if (!btnImp->isEnabled())
        return;
    btnImp->setEnabled(false);
    try {
        // Without a report there is nothing to show, and the screen stays open for the dates to be
        // corrected.
        if (std::optional<report::Report> r = montar())
            mostrar(*r);
    } catch (const std::exception& e) {
        Mensagens::erro(QStringLiteral("Ocorreu o erro abaixo ao executar o processo escolhido."), e);
    }
    // Placed after the try block so that success, an unreadable date and a reported error all give
    // the button back.
    btnImp->setEnabled(true);
}

// Same layout and print path as the sales histories, but narrowed to product, type and period. It
// also has its own query, so it does not share their base class.
TfrmParProdutoMono::TfrmParProdutoMono(ortaga::Contexto& contexto, QWidget* parent)
    : TfrmDefault(contexto, parent), m_relatorios(contexto.conexao()) {
    setObjectName(QStringLiteral("frmParProdutoMono"));
    setWindowTitle(QStringLiteral("Parâmentros Produto Monofásico"));
    m_trio = std::make_unique<TrioProduto>(this, m_relatorios.produtos(), m_relatorios.referencias(),
                                           QStringLiteral(" Todos"));
    // Again the trio's own widgets, not copies.
    cbProduto = m_trio->cbProduto;
    cbRef = m_trio->cbRef;
    cbCodigo = m_trio->cbCodigo;
    cbTipo = telas::lista(this, "cbTipo");
    cbTipo->addItems({QStringLiteral("Resumido"), QStringLiteral("Detalhado")});
    chkPeriodo = new QCheckBox(QStringLiteral("Informar Periodo"), this);
    chkPeriodo->setObjectName(QStringLiteral("chkPeriodo"));
    const QDate hoje = QDate::currentDate();
    MaskInicio = telas::campoData(this, "MaskInicio", QDate(hoje.year(), hoje.month(), 1));
    MaskFim = telas::campoData(this, "MaskFim", hoje);
    telas::fimDoMes(MaskInicio, MaskFim);
    btnImp = botao(this, "btnImp", QStringLiteral("F4 | Imprimir"));
    bbSair = botao(this, "bbSair", QStringLiteral("Esc | Sair"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Selecione Produto"), cbProduto);
    auto* ref = new QHBoxLayout;
    ref->addWidget(cbRef);
    ref->addWidget(new QLabel(QStringLiteral("Código"), this));
    ref->addWidget(cbCodigo);
    form->addRow(QStringLiteral("Referência"), ref);
    form->addRow(QStringLiteral("Tipo"), cbTipo);
    form->addRow(linhaPeriodo(this, chkPeriodo, MaskInicio, MaskFim));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnImp);
    botoes->addWidget(bbSair);
    auto* l = new QVBoxLayout(this);
    l->addLayout(form);
    l->addStretch();
    l->addLayout(botoes);
    // Replaceable by the caller, as on the history screens.
    mostrar = [this](const report::Report& r) { forms::mostrarRelatorio(r, this); };
    connect(btnImp, &QPushButton::clicked, this, [this] { btnImpClick(); });
    connect(bbSair, &QPushButton::clicked, this, [this] { fecharSemPerguntar(); });
    teclaBotao(Qt::Key_F4, btnImp);
}

TfrmParProdutoMono::~TfrmParProdutoMono() = default;

// Builds the report from the session's company, the period and the product. Summary and detail use
// the same query function with a different flag, but differ in columns, template and dataset name.
std::optional<report::Report> TfrmParProdutoMono::montar() {
    nfe::FiltroMonofasico f;
    f.empresa = sessao().empresa;
    // The filter gets bounds even without a period; this range is wide enough to leave practically
    // no date out.
    f.inicio = QDate(1900, 1, 1);
    f.fim = QDate(9999, 12, 31);
    if (chkPeriodo->isChecked()) {
        // Both dates are read before either goes into the filter, so a bad end date cannot leave
        // it half changed.
        const std::optional<QDate> inicio = telas::lerData(MaskInicio);
        if (!inicio)
            return std::nullopt;
        const std::optional<QDate> fim = telas::lerData(MaskFim);
        if (!fim)
            return std::nullopt;
        f.inicio = *inicio;
        f.fim = *fim;
    }
    f.detalhado = cbTipo->currentIndex() != 0;
    f.produto = m_trio->produto();
    QList<QVariantList> dados;
    report::Report r;
    if (f.detalhado) {
        // Values are matched to columns by position: the seven here must stay in the order of the
        // seven names given to the dataset below.
        for (const nfe::LinhaMonofasico& x : nfe::produtosMonofasicos(contexto().conexao(), f))
            dados.append({x.tipo, x.produto, x.descricao, x.numero, x.data, x.chave, telas::valor(x.total)});
        r.load(QStringLiteral("RelProdutoMonoD.fr3"));
        r.setDataset(QStringLiteral("frxDBVendasD"),
                     telas::dataset(
                         {"TIPO", "CODIGO", "DESCRICAO", "NUMERO", "DATA_EMISSAO", "CHAVE", "TOTAL"}, dados));
    } else {
        // The summary has four columns, with the NCM in place of the document's number, date and
        // key. Here too the order must match the names below.
        for (const nfe::LinhaMonofasico& x : nfe::produtosMonofasicos(contexto().conexao(), f))
            dados.append({x.produto, x.descricao, x.ncm, telas::valor(x.total)});
        r.load(QStringLiteral("RelProdutoMonoR.fr3"));
        r.setDataset(QStringLiteral("frxDBVendasR"),
                     telas::dataset({"CODIGO", "DESCRICAO", "NCM", "TOTAL"}, dados));
    }
    r.setDataset(forms::NomeDatasetEmpresa, forms::datasetEmpresa(contexto()));
    r.setVariable(QStringLiteral("PARAMETRO"),
                  chkPeriodo->isChecked() ? QStringLiteral("PERÍODO DE ") + periodoTexto(MaskInicio, MaskFim)
                                          : QStringLiteral("TODOS"));
    return r;
}

void TfrmParProdutoMono::btnImpClick() {
    // Ignores a repeated call while the previous report is still being built or shown.
    if (!btnImp->isEnabled())
        return;
    btnImp->setEnabled(false);
    try {
        if (std::optional<report::Report> r = montar())
            mostrar(*r);
    } catch (const std::exception& e) {
        Mensagens::erro(QStringLiteral("Ocorreu o erro abaixo ao executar o processo escolhido."), e);
    }
    // Reached after an error too, since the catch above does not leave the method.
    btnImp->setEnabled(true);
}
