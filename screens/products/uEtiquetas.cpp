/*
 * Keeps a company's label queue and prints it through a label template, on two stacked pages: the
 * queue and the product list. Marks and quantities go to the queue service, and both grids are
 * filled from what that service returns, so the screen holds only copies of the last load. One
 * column position and one direction are shared by the two grids, and each grid maps that position
 * to its own search column. Choosing a column sets this state first, then redoes titles,
 * validators and list, which all read it. Printing takes two steps: choosing the template in a
 * panel, then confirming.
 */
#include "uEtiquetas.h"

#include "Erro.h"
#include "Etiquetas.h"
#include "Mensagens.h"
#include "PainelLista.h"
#include "TelasProdutosInterno.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using ortaga::Mensagens;
using namespace ortaga::catalogo;

namespace {

// The order of these titles is also the column order used by carregarFila and by the table in
// colunaFila. Moving a title means changing all three, and the same holds for TitulosProdutos with
// carregarProdutos and colunaProdutos.
const QStringList TitulosFila{QStringLiteral("Código"), QStringLiteral("Cód. Barras"),
                              QStringLiteral("Descrição"), QStringLiteral("Grupo"), QStringLiteral("Qtd")};
const QStringList TitulosProdutos{QStringLiteral("__"), QStringLiteral("Código"),
                                  QStringLiteral("Cód. Barras"), QStringLiteral("Descrição"),
                                  QStringLiteral("Grupo")};

QTableWidget* gradeEtiquetas(QWidget* pai, const char* nome, const QStringList& titulos) {
    auto* g = new QTableWidget(0, static_cast<int>(titulos.size()), pai);
    g->setObjectName(QLatin1String(nome));
    g->setHorizontalHeaderLabels(titulos);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    pintarGrade(g, corBGR(15854823), corBGR(16777215), corBGR(12632256), QColor(Qt::black), true);
    return g;
}

// The flags leave out editing and also user checking, so a click on a mark cell doesn't toggle it
// by itself. The check box changes only through code, which keeps it in step with the mark sent to
// the service.
QTableWidgetItem* celulaEtiqueta(const QString& texto) {
    auto* i = new QTableWidgetItem(texto);
    i->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return i;
}

} // namespace

// Builds both pages and connects them before the first load, because the loads read the search
// boxes and fill the grids created here.
TfrmEtiquetas::TfrmEtiquetas(ortaga::Contexto& contexto, QWidget* parent)
    : TfrmDefault(contexto, parent),
      m_filaServico(std::make_unique<FilaEtiquetas>(contexto.conexao(), contexto.sessao().empresa)),
      m_etiquetas(std::make_unique<ortaga::admin::Etiquetas>(contexto.conexao())) {
    setObjectName(QStringLiteral("frmEtiquetas"));
    setWindowTitle(QStringLiteral("Impressão de Etiquetas"));
    resize(900, 560);
    auto* raiz = new QVBoxLayout(this);
    paginas = new QStackedWidget(this);
    raiz->addWidget(paginas, 1);

    // The queue.
    tsFila = new QWidget(paginas);
    grpLocalizarFila = new QGroupBox(QStringLiteral("F5 | Localizar "), tsFila);
    edtLocalizarFila = new QLineEdit(grpLocalizarFila);
    edtLocalizarFila->setObjectName(QStringLiteral("edtLocalizarFila"));
    (new QHBoxLayout(grpLocalizarFila))->addWidget(edtLocalizarFila);
    grdFila = gradeEtiquetas(tsFila, "grdFila", TitulosFila);
    btnPesquisar = botao(tsFila, "btnPesquisar", QStringLiteral("F2 | Pesquisar"));
    btnLimpar = botao(tsFila, "btnLimpar", QStringLiteral("F3 | Limpar"));
    btnImprimir = botao(tsFila, "btnImprimir", QStringLiteral("F4 | Imprimir"));
    auto* vf = new QVBoxLayout(tsFila);
    vf->addWidget(grpLocalizarFila);
    vf->addWidget(grdFila, 1);
    auto* hf = new QHBoxLayout;
    for (QPushButton* b : {btnPesquisar, btnLimpar, btnImprimir})
        hf->addWidget(b);
    hf->addStretch(1);
    vf->addLayout(hf);
    pnlImpressao = new QWidget(tsFila);
    pnlImpressao->setObjectName(QStringLiteral("pnlImpressao"));
    cbEtiqueta = new QComboBox(pnlImpressao);
    cbEtiqueta->setObjectName(QStringLiteral("cbEtiqueta"));
    btnConfirmar = botao(pnlImpressao, "btnConfirmar", QStringLiteral("Confirmar"));
    btnCancelarImpressao = botao(pnlImpressao, "btnCancelarImpressao", QStringLiteral("Cancelar"));
    auto* hi = new QHBoxLayout(pnlImpressao);
    hi->addWidget(new QLabel(QStringLiteral("Selecionar Etiqueta"), pnlImpressao));
    hi->addWidget(cbEtiqueta, 1);
    hi->addWidget(btnConfirmar);
    hi->addWidget(btnCancelarImpressao);
    vf->addWidget(pnlImpressao);
    pnlImpressao->hide();
    paginas->addWidget(tsFila);

    // The products.
    tsProdutos = new QWidget(paginas);
    grpLocalizarProdutos = new QGroupBox(QStringLiteral("F7 | Localizar "), tsProdutos);
    edtLocalizarProdutos = new QLineEdit(grpLocalizarProdutos);
    edtLocalizarProdutos->setObjectName(QStringLiteral("edtLocalizarProdutos"));
    (new QHBoxLayout(grpLocalizarProdutos))->addWidget(edtLocalizarProdutos);
    auto* grpQtd = new QGroupBox(QStringLiteral("F8 | Qtd"), tsProdutos);
    edtQtd = new QLineEdit(QStringLiteral("1"), grpQtd);
    edtQtd->setObjectName(QStringLiteral("edtQtd"));
    edtQtd->setMaxLength(3);
    (new QHBoxLayout(grpQtd))->addWidget(edtQtd);
    for (QLineEdit* e : {edtLocalizarFila, edtLocalizarProdutos}) {
        e->setMaxLength(35);
        e->setPlaceholderText(QStringLiteral("Digite aqui sua pesquisa"));
        e->setToolTip(QStringLiteral("Digite aqui sua pesquisa"));
    }
    grdProdutos = gradeEtiquetas(tsProdutos, "grdProdutos", TitulosProdutos);
    chkTodos = new QCheckBox(tsProdutos);
    chkTodos->setObjectName(QStringLiteral("chkTodos"));
    btnAdicionar = botao(tsProdutos, "btnAdicionar", QStringLiteral("F6 | Adicionar"));
    btnCancelar = botao(tsProdutos, "btnCancelar", QStringLiteral("Esc | Cancelar"));
    auto* vp = new QVBoxLayout(tsProdutos);
    auto* topo = new QHBoxLayout;
    topo->addWidget(grpLocalizarProdutos, 1);
    topo->addWidget(grpQtd);
    vp->addLayout(topo);
    vp->addWidget(chkTodos);
    vp->addWidget(grdProdutos, 1);
    auto* hp = new QHBoxLayout;
    hp->addWidget(btnAdicionar);
    hp->addWidget(btnCancelar);
    hp->addStretch(1);
    vp->addLayout(hp);
    paginas->addWidget(tsProdutos);
    paginas->setCurrentWidget(tsFila);

    connect(btnPesquisar, &QPushButton::clicked, this, &TfrmEtiquetas::btnPesquisarClick);
    connect(btnLimpar, &QPushButton::clicked, this, &TfrmEtiquetas::btnLimparClick);
    connect(btnImprimir, &QPushButton::clicked, this, &TfrmEtiquetas::btnImprimirClick);
    connect(btnConfirmar, &QPushButton::clicked, this, &TfrmEtiquetas::btnConfirmarClick);
    // Cancelling only hides the panel; the template chosen in the box stays and is offered again
    // by the next btnImprimirClick.
    connect(btnCancelarImpressao, &QPushButton::clicked, pnlImpressao, &QWidget::hide);
    connect(btnAdicionar, &QPushButton::clicked, this, &TfrmEtiquetas::btnAdicionarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmEtiquetas::voltarFila);
    // Uses clicked, which is sent for the user's action and not when code calls setChecked, so a
    // change made by code can't mark the whole list.
    connect(chkTodos, &QCheckBox::clicked, this, &TfrmEtiquetas::marcarTodos);
    connect(grdProdutos, &QTableWidget::cellClicked, this, [this](int linha, int) { alternarMarca(linha); });
    connect(edtLocalizarFila, &QLineEdit::textChanged, this, &TfrmEtiquetas::carregarFila);
    connect(edtLocalizarProdutos, &QLineEdit::textChanged, this, &TfrmEtiquetas::carregarProdutos);
    connect(edtQtd, &QLineEdit::textChanged, this, &TfrmEtiquetas::carregarProdutos);
    connect(grdFila->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { escolherColuna(grdFila, c); });
    connect(grdProdutos->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { escolherColuna(grdProdutos, c); });
    teclaBotao(Qt::Key_F2, btnPesquisar, tsFila);
    teclaBotao(Qt::Key_F3, btnLimpar, tsFila);
    teclaBotao(Qt::Key_F4, btnImprimir, tsFila);
    tecla(
        Qt::Key_F5, [this] { edtLocalizarFila->setFocus(); }, tsFila);
    teclaBotao(Qt::Key_F6, btnAdicionar, tsProdutos);
    tecla(
        Qt::Key_F7, [this] { edtLocalizarProdutos->setFocus(); }, tsProdutos);
    tecla(
        Qt::Key_F8, [this] { edtQtd->setFocus(); }, tsProdutos);
    tecla(
        Qt::Key_Escape, [this] { voltarFila(); }, tsProdutos);
    // The arrows move the current product while the cursor stays in the text box. With no current
    // row, currentRow() is -1, so Down goes to row 0 if there is one, and Up does nothing.
    for (QLineEdit* e : {edtLocalizarProdutos, edtQtd}) {
        teclaEm(Qt::Key_Up, e, [this] {
            if (grdProdutos->currentRow() > 0)
                grdProdutos->setCurrentCell(grdProdutos->currentRow() - 1, 1);
        });
        teclaEm(Qt::Key_Down, e, [this] {
            if (grdProdutos->currentRow() + 1 < grdProdutos->rowCount())
                grdProdutos->setCurrentCell(grdProdutos->currentRow() + 1, 1);
        });
    }
    // The queue starts as the sorted grid with m_idx at 2, its "Descrição" column. Setting
    // m_gradeOrdem here lets a first click on that title turn the order instead of counting as a
    // new column.
    m_gradeOrdem = grdFila;
    ajustarTitulos(grdFila, grpLocalizarFila, QStringLiteral("F5 | Localizar"));
    ajustarDigitos();
    carregarFila();
    carregarProdutos();
}

// Defined here, where Etiquetas is a complete type; the header only declares it forward, and
// unique_ptr needs the full type to delete it.
TfrmEtiquetas::~TfrmEtiquetas() = default;

void TfrmEtiquetas::PosOnShow() {
    grdFila->setFocus();
}

// Turns the shared position into the queue's search column: 2 gives Descricao. Position 4 is
// "Qtd", which has no search column and gives Nenhuma. The clamp keeps the index inside the five
// entries.
ColunaEtiqueta TfrmEtiquetas::colunaFila() const {
    static const ColunaEtiqueta c[] = {ColunaEtiqueta::Codigo, ColunaEtiqueta::CodBarra,
                                       ColunaEtiqueta::Descricao, ColunaEtiqueta::Grupo,
                                       ColunaEtiqueta::Nenhuma};
    return c[std::clamp(m_idx, 0, 4)];
}

// Same positions, shifted by one because column 0 holds the mark: here 2 gives CodBarra and 3
// gives Descricao, while 0 gives Nenhuma.
ColunaEtiqueta TfrmEtiquetas::colunaProdutos() const {
    static const ColunaEtiqueta c[] = {ColunaEtiqueta::Nenhuma, ColunaEtiqueta::Codigo,
                                       ColunaEtiqueta::CodBarra, ColunaEtiqueta::Descricao,
                                       ColunaEtiqueta::Grupo};
    return c[std::clamp(m_idx, 0, 4)];
}

// Rebuilds the header items so that just the column at m_idx is bold and prefixed. With m_idx 2 on
// the queue, the title becomes ">>Descrição" and the box reads "F5 | Localizar <<Descrição>>". The
// grid owns the new items and deletes the ones they replace.
void TfrmEtiquetas::ajustarTitulos(QTableWidget* g, QGroupBox* grupo, const QString& teclaRotulo) {
    const QStringList& titulos = g == grdFila ? TitulosFila : TitulosProdutos;
    for (int c = 0; c < g->columnCount(); ++c) {
        auto* item = new QTableWidgetItem(c == m_idx ? QStringLiteral(">>") + titulos[c] : titulos[c]);
        QFont f = item->font();
        f.setBold(c == m_idx);
        item->setFont(f);
        g->setHorizontalHeaderItem(c, item);
    }
    grupo->setTitle(teclaRotulo + QStringLiteral(" <<") + titulos[std::clamp(m_idx, 0, 4)] +
                    QStringLiteral(">>"));
}

void TfrmEtiquetas::ajustarDigitos() {
    // Positions 0 and 1 are numeric: the search and quantity boxes take digits only then.
    const bool digitos = m_idx == 0 || m_idx == 1;
    for (QLineEdit* e : {edtLocalizarFila, edtLocalizarProdutos, edtQtd}) {
        if (digitos && e != edtQtd)
            e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), e));
        else if (e != edtQtd)
            e->setValidator(nullptr);
    }
}

// The order turns only when the same column of the same grid is chosen again; another column or
// the other grid starts ascending. For example, clicking queue column 1 twice gives ascending,
// then descending.
void TfrmEtiquetas::escolherColuna(QTableWidget* g, int coluna) {
    if (coluna == m_idx && g == m_gradeOrdem)
        m_descendente = !m_descendente;
    else
        m_descendente = false;
    // Must be set before the calls below: the validators, the titles and the query all read m_idx.
    m_idx = coluna;
    m_gradeOrdem = g;
    ajustarDigitos();
    if (g == grdFila) {
        ajustarTitulos(grdFila, grpLocalizarFila, QStringLiteral("F5 | Localizar"));
        // Clearing the box would send textChanged and load the list; with the signal blocked, it
        // loads once, in the call below.
        const QSignalBlocker b(edtLocalizarFila);
        edtLocalizarFila->clear();
        edtLocalizarFila->setFocus();
        carregarFila();
    } else {
        ajustarTitulos(grdProdutos, grpLocalizarProdutos, QStringLiteral("F7 | Localizar"));
        const QSignalBlocker b(edtLocalizarProdutos);
        edtLocalizarProdutos->clear();
        edtLocalizarProdutos->setFocus();
        carregarProdutos();
    }
}

void TfrmEtiquetas::carregarFila() {
    m_fila = m_filaServico->fila(colunaFila(), edtLocalizarFila->text(), m_descendente);
    grdFila->setRowCount(static_cast<int>(m_fila.size()));
    int r = 0;
    for (const ItemFilaEtiqueta& i : m_fila) {
        grdFila->setItem(r, 0, celulaEtiqueta(QString::number(i.produto)));
        grdFila->setItem(r, 1, celulaEtiqueta(i.codbarra));
        grdFila->setItem(r, 2, celulaEtiqueta(i.descricao));
        grdFila->setItem(r, 3, celulaEtiqueta(i.grupo));
        grdFila->setItem(r, 4, celulaEtiqueta(QString::number(i.qtd)));
        ++r;
    }
}

// Row r of the grid shows m_produtos[r], and alternarMarca relies on that match. The mark comes
// from the service with each load, not from the check boxes that were on the screen.
void TfrmEtiquetas::carregarProdutos() {
    m_produtos = m_filaServico->produtos(colunaProdutos(), edtLocalizarProdutos->text(), m_descendente);
    grdProdutos->setRowCount(static_cast<int>(m_produtos.size()));
    int r = 0;
    for (const ProdutoEtiqueta& p : m_produtos) {
        auto* marca = celulaEtiqueta(QString());
        marca->setCheckState(p.marcado ? Qt::Checked : Qt::Unchecked);
        grdProdutos->setItem(r, 0, marca);
        grdProdutos->setItem(r, 1, celulaEtiqueta(QString::number(p.codigo)));
        grdProdutos->setItem(r, 2, celulaEtiqueta(p.codbarra));
        grdProdutos->setItem(r, 3, celulaEtiqueta(p.descricao));
        grdProdutos->setItem(r, 4, celulaEtiqueta(p.grupo));
        ++r;
    }
}

// The choice of column 3, "Descrição", also clears the search, moves the focus to it and loads the
// list, so no separate load is needed.
void TfrmEtiquetas::btnPesquisarClick() {
    paginas->setCurrentWidget(tsProdutos);
    escolherColuna(grdProdutos, 3);
}

void TfrmEtiquetas::voltarFila() {
    paginas->setCurrentWidget(tsFila);
    grdFila->setFocus();
}

// Changes the copy, the service and the check box together, without reloading, so the current row
// and the scroll position stay. A row outside the loaded list is ignored.
void TfrmEtiquetas::alternarMarca(int linha) {
    if (linha < 0 || linha >= static_cast<int>(m_produtos.size()))
        return;
    ProdutoEtiqueta& p = m_produtos[static_cast<std::size_t>(linha)];
    p.marcado = !p.marcado;
    m_filaServico->marcar(p.codigo, p.marcado);
    grdProdutos->item(linha, 0)->setCheckState(p.marcado ? Qt::Checked : Qt::Unchecked);
}

// Works on the products now listed, so a search narrows what is marked or unmarked. The reload
// then shows the marks as the service holds them and puts the current row back at the top.
void TfrmEtiquetas::marcarTodos(bool marcado) {
    QList<int> codigos;
    for (const ProdutoEtiqueta& p : m_produtos)
        codigos << p.codigo;
    m_filaServico->marcarTodos(codigos, marcado);
    carregarProdutos();
    if (grdProdutos->rowCount() > 0)
        grdProdutos->setCurrentCell(0, 1);
}

void TfrmEtiquetas::btnAdicionarClick() {
    bool ok = false;
    const double q = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(edtQtd->text().trimmed(), &ok);
    // Written as !(q > 0) so that a NaN is refused too, along with zero, negative numbers and text
    // that isn't a number.
    if (!ok || !(q > 0)) {
        Mensagens::informacao(QStringLiteral("Quantidade inválida!"));
        return;
    }
    bool inteiro = false;
    // Only whole numbers are used as they stand. "12" queues 12, while "1,5" passes the check
    // above as a Brazilian decimal but fails toInt, so it queues 1.
    int n = edtQtd->text().trimmed().toInt(&inteiro);
    if (!inteiro || n < 1)
        n = 1;
    try {
        // Only the quantity is passed: which products are meant is known from the marks sent
        // earlier by alternarMarca and marcarTodos.
        m_filaServico->adicionar(n);
    } catch (const std::exception& e) {
        Mensagens::erro(QStringLiteral("Não foi possível adicionar as etiquetas; a lista não mudou."), e);
    }
    // Reached after a failure as well, so the box returns to 1 and both lists show what the
    // service really holds.
    edtQtd->setText(QStringLiteral("1"));
    paginas->setCurrentWidget(tsFila);
    carregarFila();
    carregarProdutos();
}

void TfrmEtiquetas::btnLimparClick() {
    if (!Mensagens::confirmacao(QStringLiteral("Tem certeza que deseja limpar a lista de impressão?")))
        return;
    m_filaServico->limpar();
    carregarFila();
}

void TfrmEtiquetas::btnImprimirClick() {
    const auto modelos = m_etiquetas->lista();
    if (modelos.empty()) {
        Mensagens::informacao(QStringLiteral("Configure a etiqueta!"));
        return;
    }
    // Read before clear(), which drops the item data. The earlier choice is then found again by
    // its code, even if the templates changed places; if it is gone, the first one is selected.
    const int atual =
        cbEtiqueta->currentData().isValid() ? cbEtiqueta->currentData().toInt() : modelos.front().codigo;
    cbEtiqueta->clear();
    for (const auto& m : modelos)
        cbEtiqueta->addItem(m.descricao, m.codigo);
    const int i = cbEtiqueta->findData(atual);
    cbEtiqueta->setCurrentIndex(i >= 0 ? i : 0);
    // The index fits modelos because the box was just filled in that order and the list isn't
    // empty.
    const auto& escolhido = modelos[static_cast<std::size_t>(cbEtiqueta->currentIndex())];
    // Accepts 1, 2 or 3 columns; with 0 or 4 the message is shown and the panel isn't opened by
    // this call.
    if (escolhido.colunas < 1 || escolhido.colunas > 3) {
        Mensagens::informacao(QStringLiteral("Informe o número de colunas!"));
        return;
    }
    pnlImpressao->show();
    cbEtiqueta->setFocus();
}

bool TfrmEtiquetas::btnConfirmarClick() {
    btnConfirmar->setEnabled(false);
    // The destructor enables the button again on each way out, early returns included, so a
    // refused or failed print can be tried again. Until then a second click can't start another
    // print.
    struct Volta {
        QPushButton* b;
        ~Volta() { b->setEnabled(true); }
    } volta{btnConfirmar};
    // Read again by code, since the template may have been changed or removed after the box was
    // filled.
    const auto modelo = m_etiquetas->ler(cbEtiqueta->currentData().toInt());
    if (!modelo) {
        Mensagens::informacao(QStringLiteral("Configure a etiqueta!"));
        return false;
    }
    ModeloImpressaoEtiqueta m;
    m.largura = modelo->largura;
    m.barraAltura = modelo->barraAltura;
    m.barraLargura = modelo->barraLargura;
    m.barraFina = modelo->barraFina;
    m.colunas = modelo->colunas;
    m.porta = modelo->porta;
    m.modelo = modelo->modelo;
    m.altura = modelo->altura;
    m.esquerda = modelo->esquerda;
    m.topo = modelo->topo;
    m.dpi = modelo->dpi;
    m.backfeed = modelo->backfeed;
    try {
        // Asks the service for the queue instead of using m_fila, which is narrowed by the search
        // text and sorted for the grid.
        imprimirEtiquetas(impressora, m, m_filaServico->campos(modelo->codigo), m_filaServico->fila());
    } catch (const ortaga::Erro& e) {
        // Deactivates the printer object before the message is shown, so it isn't left active
        // while the user reads it.
        impressora.Desativar();
        Mensagens::informacao(e.mensagem());
        return false;
    } catch (const std::exception& e) {
        impressora.Desativar();
        Mensagens::erro(QStringLiteral("Não foi possível imprimir as etiquetas."), e);
        return false;
    }
    return true;
}
