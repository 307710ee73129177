/*
 * Runs two product search windows on the same grid helpers and the same paging. Each Pesquisar
 * opens a new reading through PesquisaProdutos and fills the grid with the first 100 rows; lerMais
 * appends the next portion when the scroll bar or the current row reaches the end. TfrmPesquisa
 * filters by six boxes at once and returns a description, while TfrmPesquisaProduto searches one
 * column and returns code, group and price after settling an existing supplier link. PosOnShow
 * reads the company settings before the first search, since every search passes them on.
 */
#include "uPesquisa.h"

#include "Empresas.h"
#include "Mensagens.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

using ortaga::Mensagens;
using namespace ortaga::catalogo;

namespace {

// Creates an empty, read-only grid in which a click selects a whole row. The number of columns
// comes from the titles, so each function that turns a product into cells must give its texts in
// the order of those titles.
QTableWidget* novaGrade(QWidget* pai, const QStringList& titulos) {
    auto* g = new QTableWidget(0, static_cast<int>(titulos.size()), pai);
    g->setObjectName(QStringLiteral("grid"));
    g->setHorizontalHeaderLabels(titulos);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->horizontalHeader()->setStretchLastSection(true);
    g->verticalHeader()->hide();
    return g;
}

// Rows read per step: a few screens of the list at once, the next ones as the user scrolls to them.
constexpr int LinhasPorVez = 100;

// Appends rows to the grid, one text per column of each row; with `inicio` the grid is emptied first and
// its first row chosen.
template <class Linha>
void preencher(QTableWidget* g, const QList<Linha>& linhas,
               const std::function<QStringList(const Linha&)>& celulas, bool inicio = true) {
    // Painting is held back until all cells are in, otherwise the grid could repaint for each of
    // them.
    g->setUpdatesEnabled(false);
    if (inicio) {
        g->clearContents();
        g->setRowCount(0);
    }
    // New rows go after those already there: with 100 rows shown and 37 more read, primeira is
    // 100, the grid grows to 137 and the new rows take the places 100 to 136.
    const int primeira = g->rowCount();
    g->setRowCount(primeira + static_cast<int>(linhas.size()));
    for (int r = 0; r < linhas.size(); ++r) {
        const QStringList textos = celulas(linhas[r]);
        for (int c = 0; c < textos.size(); ++c)
            g->setItem(primeira + r, c, new QTableWidgetItem(textos[c]));
    }
    // This fires currentCellChanged. In a list of one row that row is also the last, so more rows
    // are asked for at once; by now the cells are filled, and a nested call simply appends after
    // them.
    if (inicio && !linhas.isEmpty())
        g->setCurrentCell(0, 0);
    g->setUpdatesEnabled(true);
}

// Calls `mais` when the grid reaches its last row or the bottom of its scroll bar.
void aoChegarAoFim(QTableWidget* g, QObject* dono, const std::function<void()>& mais) {
    // The test for v above 0 leaves out the jump back to the top when the grid is emptied. The
    // maximum may then be 0 too, and the top would pass for the bottom.
    QObject::connect(g->verticalScrollBar(), &QScrollBar::valueChanged, dono, [g, mais](int v) {
        if (v > 0 && v >= g->verticalScrollBar()->maximum())
            mais();
    });
    // Needed beside the scroll bar, because a list that fits in the window never scrolls. The test
    // for a row of 0 or more ignores the signal sent when the grid loses its current row.
    QObject::connect(g, &QTableWidget::currentCellChanged, dono, [g, mais](int linha) {
        if (linha >= 0 && linha >= g->rowCount() - 1)
            mais();
    });
}

// Column 1 must stay the description, since Selecionar takes its result from there, already
// trimmed.
QStringList celulasPesquisado(const ProdutoPesquisado& p) {
    return QStringList{QString::number(p.codigo), p.descricao.trimmed(), p.marca.trimmed(),
                       p.precoVenda.toBrazilian(2), p.estoque.toBrazilian(3)};
}

QStringList celulasVinculado(const ProdutoVinculado& p) {
    return QStringList{QString::number(p.codigo), p.codigoBarras.trimmed(), p.descricao.trimmed()};
}

// Only an exact "S" switches the setting on; an empty field or other text counts as no.
bool pesquisaPorParte(ortaga::Contexto& contexto) {
    return ortaga::Empresas(contexto.conexao())
               .campo(contexto.sessao().empresa, QStringLiteral("PESQUISA_POR_PARTE")) == QLatin1String("S");
}

} // namespace

TfrmPesquisa::TfrmPesquisa(ortaga::Contexto& contexto, QWidget* parent)
    : TfrmDefault(contexto, parent), m_pesquisa(std::make_unique<PesquisaProdutos>(contexto.conexao())) {
    setObjectName(QStringLiteral("frmPesquisa"));
    setWindowTitle(QStringLiteral("Pesquisa Detalhada"));
    resize(900, 560);
    const auto caixa = [this](const char* nome) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        return e;
    };
    edtCodigo = caixa("edtCodigo");
    // The star lets the box be empty again, which a pattern asking for at least one digit would
    // not accept.
    edtCodigo->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtCodigo));
    edtDescricao = caixa("edtDescricao");
    edtReferencia = caixa("edtReferencia");
    edtAplicacao = caixa("edtAplicacao");
    edtMarca = caixa("edtMarca");
    edtCodBarra = caixa("edtCodBarra");
    btnPesquisar = new QPushButton(QStringLiteral("F8"), this);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    btnPesquisar->setAutoDefault(false);
    lblDica = new QLabel(QStringLiteral("    Dê um duplo clique para selecionar produto"), this);
    grid = novaGrade(this, {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Marca"),
                            QStringLiteral("Preço"), QStringLiteral("Estoque")});

    auto* filtros = new QGridLayout;
    // The position in this table decides both the grid column and the function key, while the key
    // in the label is plain text. Entry 4, "F6 | Marca", gets Qt::Key_F2 + 4, which is F6; moving
    // an entry means rewriting its label.
    const std::pair<const char*, QLineEdit*> caixas[] = {
        {"F2 | Código", edtCodigo},         {"F3 | Descrição", edtDescricao},
        {"F4 | Referência", edtReferencia}, {"F5 | Aplicação", edtAplicacao},
        {"F6 | Marca", edtMarca},           {"F7 | Código de Barras", edtCodBarra}};
    int i = 0;
    for (const auto& [rotulo, e] : caixas) {
        filtros->addWidget(new QLabel(QString::fromUtf8(rotulo), this), 0, i);
        filtros->addWidget(e, 1, i);
        connect(e, &QLineEdit::textChanged, this, [this] { Pesquisar(); });
        // A plain copy for the lambda, because C++17 does not allow a structured binding to be
        // captured.
        QLineEdit* alvo = e;
        tecla(Qt::Key_F2 + i, [alvo] { alvo->setFocus(); });
        ++i;
    }
    // i is 6 after the loop, so the button stands right of the last box.
    filtros->addWidget(btnPesquisar, 1, i);
    auto* v = new QVBoxLayout(this);
    v->addLayout(filtros);
    v->addWidget(lblDica);
    v->addWidget(grid, 1);

    connect(btnPesquisar, &QPushButton::clicked, this, [this] {
        Pesquisar();
        grid->setFocus();
    });
    teclaBotao(Qt::Key_F8, btnPesquisar);
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this] { Selecionar(); });
    // Return is the main key and Enter the one on the numeric pad. Both are tied to the grid, so
    // that pressing them in a filter box does not choose a product.
    teclaEm(Qt::Key_Return, grid, [this] { Selecionar(); });
    teclaEm(Qt::Key_Enter, grid, [this] { Selecionar(); });
    aoChegarAoFim(grid, this, [this] { lerMais(); });
}

TfrmPesquisa::~TfrmPesquisa() = default;

// The settings are read at each showing and not in the constructor, and they must be in place
// before Pesquisar hands them to the query.
void TfrmPesquisa::PosOnShow() {
    m_porParte = pesquisaPorParte(contexto());
    // Note the reversed sense: "N" in this field turns m_soComEstoque on, while "S", an empty
    // field or other text leaves it off.
    m_soComEstoque = contexto().servico<ortaga::Empresas>().campo(
                         sessao().empresa, QStringLiteral("CHECA_ESTOQUE_FISCAL")) == QLatin1String("N");
    Pesquisar();
    edtDescricao->setFocus();
}

void TfrmPesquisa::Pesquisar() {
    // The fields are filled by position and all six are texts, so two of them swapped would still
    // compile and search the wrong columns.
    const FiltroPesquisaDetalhada f{edtCodigo->text(),    edtDescricao->text(), edtReferencia->text(),
                                    edtAplicacao->text(), edtMarca->text(),     edtCodBarra->text()};
    try {
        // Lets go of the previous reading first. In the assignment below, the right side runs
        // before the old value is replaced, so without this line both readings would exist at the
        // same time.
        m_linhas = {};
        m_linhas = m_pesquisa->abrirDetalhada(f, m_porParte, m_soComEstoque);
        preencher<ProdutoPesquisado>(grid, m_linhas.proximas(LinhasPorVez), celulasPesquisado);
    } catch (const ortaga::Erro& e) {
        m_linhas = {};
        Mensagens::erro(e.mensagem());
    }
}

// The scroll bar and the current row can both report the same movement, so this may be called more
// often than there are portions; the check for the end makes the extra calls harmless. The last
// argument, false, appends and leaves the current row alone.
void TfrmPesquisa::lerMais() {
    if (m_linhas.fim())
        return;
    try {
        preencher<ProdutoPesquisado>(grid, m_linhas.proximas(LinhasPorVez), celulasPesquisado, false);
    } catch (const ortaga::Erro& e) {
        m_linhas = {};
        Mensagens::erro(e.mensagem());
    }
}

// With no row chosen currentRow is -1 and the window stays open. Otherwise vDescricao is set
// before accept, so the caller can read it as soon as the window closes.
void TfrmPesquisa::Selecionar() {
    const int r = grid->currentRow();
    if (r < 0 || !grid->item(r, 1))
        return;
    vDescricao = grid->item(r, 1)->text();
    accept();
}

TfrmPesquisaProduto::TfrmPesquisaProduto(ortaga::Contexto& contexto, QWidget* parent)
    : TfrmDefault(contexto, parent), m_pesquisa(std::make_unique<PesquisaProdutos>(contexto.conexao())) {
    setObjectName(QStringLiteral("frmPesquisaProduto"));
    setWindowTitle(QStringLiteral("Pesquisar"));
    resize(760, 500);
    grpLocalizar = new QGroupBox(QStringLiteral("F6 | Localizar "), this);
    edtLoc = new QLineEdit(grpLocalizar);
    edtLoc->setObjectName(QStringLiteral("edtLoc"));
    edtLoc->setMaxLength(35);
    edtLoc->setToolTip(QStringLiteral("Digite aqui sua pesquisa"));
    auto* hl = new QHBoxLayout(grpLocalizar);
    hl->addWidget(edtLoc);
    grid = novaGrade(this,
                     {QStringLiteral("Código"), QStringLiteral("Cód. Barras"), QStringLiteral("Descrição")});
    btnVincular = new QPushButton(QStringLiteral("F2 | Vincular"), this);
    btnVincular->setObjectName(QStringLiteral("btnVincular"));
    btnVincular->setAutoDefault(false);
    btnSair = new QPushButton(QStringLiteral("Esc | Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    btnSair->setAutoDefault(false);
    auto* barra = new QHBoxLayout;
    barra->addStretch();
    barra->addWidget(btnVincular);
    barra->addWidget(btnSair);
    auto* v = new QVBoxLayout(this);
    v->addWidget(grpLocalizar);
    v->addWidget(grid, 1);
    v->addLayout(barra);

    connect(edtLoc, &QLineEdit::textChanged, this, [this] { Pesquisar(); });
    connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { escolherColuna(c); });
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this] { btnVincularClick(); });
    connect(btnVincular, &QPushButton::clicked, this, [this] { btnVincularClick(); });
    connect(btnSair, &QPushButton::clicked, this, [this] { btnSairClick(); });
    // Unlike in TfrmPesquisa, Return and Enter work for the whole window, so a product can be
    // linked straight from the search box.
    tecla(Qt::Key_F2, [this] { btnVincularClick(); });
    tecla(Qt::Key_Return, [this] { btnVincularClick(); });
    tecla(Qt::Key_Enter, [this] { btnVincularClick(); });
    tecla(Qt::Key_F6, [this] { edtLoc->setFocus(); });
    tecla(Qt::Key_Escape, [this] { btnSairClick(); });
    // Up and Down in the search box walk the list.
    const auto mover = [this](int passo) {
        // Without a current row the value is -1, so Down goes to row 0. On row 99 of 100, Down
        // gives 100, lerMais is asked for more, and the move happens only if row 100 now exists.
        // Up on row 0 gives -1 and does nothing.
        const int r = grid->currentRow() + passo;
        if (r >= grid->rowCount())
            lerMais();
        if (r >= 0 && r < grid->rowCount())
            grid->setCurrentCell(r, grid->currentColumn() < 0 ? 0 : grid->currentColumn());
    };
    teclaEm(Qt::Key_Up, edtLoc, [mover] { mover(-1); });
    teclaEm(Qt::Key_Down, edtLoc, [mover] { mover(1); });
    aoChegarAoFim(grid, this, [this] { lerMais(); });
}

TfrmPesquisaProduto::~TfrmPesquisaProduto() = default;

void TfrmPesquisaProduto::PosOnShow() {
    m_porParte = pesquisaPorParte(contexto());
    // Each showing starts on the description, whatever column was used before.
    idx = 2;
    const QString texto = edtLoc->text();
    escolherColuna(idx);
    if (edtLoc->text() != texto) // showing keeps the text the caller preset
        edtLoc->setText(texto);
    edtLoc->setFocus();
}

void TfrmPesquisaProduto::escolherColuna(int coluna) {
    static const QStringList titulos = {QStringLiteral("Código"), QStringLiteral("Cód. Barras"),
                                        QStringLiteral("Descrição")};
    if (coluna < 0 || coluna >= titulos.size())
        return;
    idx = coluna;
    // All titles are rewritten from the plain list, so the mark leaves the old column and never
    // piles up. Choosing column 1 gives ">>Cód. Barras" and restores the other two.
    for (int i = 0; i < titulos.size(); ++i)
        grid->horizontalHeaderItem(i)->setText(i == idx ? QStringLiteral(">>") + titulos[i] : titulos[i]);
    grpLocalizar->setTitle(QStringLiteral("F6 | Localizar <<%1>>").arg(titulos[idx]));
    // Code and barcode take digits only.
    edtLoc->setValidator(
        idx == 2 ? nullptr
                 : new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtLoc));
    // Clearing the box would start a search through textChanged. With the signal blocked until the
    // method ends, the call at the bottom is the only search.
    const QSignalBlocker bloqueio(edtLoc);
    if (idx == 0)
        edtLoc->clear();
    edtLoc->setFocus();
    Pesquisar();
}

// Keeps one rule that btnVincularClick depends on: row r of the grid is m_linhas[r]. The reading,
// the list and the grid are therefore renewed together, and on an error all three are emptied.
void TfrmPesquisaProduto::Pesquisar() {
    try {
        m_aberta = {};
        m_linhas.clear();
        // idx is cast directly, so the numbers 0, 1 and 2 of the grid columns must match the
        // values of ColunaVinculo.
        m_aberta = m_pesquisa->abrirVinculo(static_cast<ColunaVinculo>(idx), edtLoc->text(), m_porParte);
        m_linhas = m_aberta.proximas(LinhasPorVez);
        preencher<ProdutoVinculado>(grid, m_linhas, celulasVinculado);
    } catch (const ortaga::Erro& e) {
        m_aberta = {};
        m_linhas.clear();
        grid->setRowCount(0);
        Mensagens::erro(e.mensagem());
    }
}

void TfrmPesquisaProduto::lerMais() {
    if (m_aberta.fim())
        return;
    try {
        // The portion is kept apart because the grid must receive only the new rows, while
        // m_linhas needs them joined to the old ones.
        const QList<ProdutoVinculado> mais = m_aberta.proximas(LinhasPorVez);
        m_linhas += mais;
        preencher<ProdutoVinculado>(grid, mais, celulasVinculado, false);
    } catch (const ortaga::Erro& e) {
        // Only the reading is dropped. The rows read earlier stay in both m_linhas and the grid
        // and can still be linked.
        m_aberta = {};
        Mensagens::erro(e.mensagem());
    }
}

void TfrmPesquisaProduto::btnVincularClick() {
    const int r = grid->currentRow();
    if (r < 0 || r >= m_linhas.size())
        return; // nothing listed: nothing to hand back, the window stays
    const ProdutoVinculado& p = m_linhas.at(r);
    const int codigo = p.codigo;
    try {
        // The links are the purchases': the program hands them in.
        auto* vinculos = contexto().servicoDefinido<VinculosFornecedor>();
        // Throwing here leads to the catch below, so a program that defined no such service shows
        // a message and keeps the window open.
        if (!vinculos)
            throw ortaga::Erro(
                QString::fromUtf8("Os vínculos de produtos dos fornecedores não estão disponíveis."));
        // A No leaves the old link, the results and the window untouched. A Yes removes the old
        // link only; the new one is not written here, the caller merely receives the code.
        if (vinculos->vinculadoEmOutroCodigo(contexto().conexao(), FFornecedor, FProduto, codigo)) {
            if (!Mensagens::confirmacao(
                    QStringLiteral("Produto já está vinculado! Deseja vincular novamente?")))
                return;
            vinculos->removerVinculoAnterior(contexto().conexao(), FFornecedor, FProduto, codigo);
        }
    } catch (const ortaga::Erro& e) {
        Mensagens::erro(e.mensagem());
        return;
    }
    // The results are set only after the checks have passed, so an error or a refusal never leaves
    // a half-filled answer.
    vCodProduto = codigo;
    vCodGrupo = p.grupo;
    vPrecoProduto = p.precoVenda;
    accept();
}

void TfrmPesquisaProduto::btnSairClick() {
    // Group and price keep their values, so the code is what tells the caller that nothing was
    // chosen.
    vCodProduto = 0;
    fecharSemPerguntar();
}
