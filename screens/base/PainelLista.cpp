/*
 * Builds a searchable, sortable grid over a register and keeps the grid in step with its cached
 * rows. Typing in the search box or choosing a column ends in localiza, which joins the box's
 * text, the column and the screen's extra conditions into one request; preencher then copies the
 * answer into the grid. Grid row r shows m_linhas[r], so the current record and its key are found
 * by row index, not read from the cells. Columns must be defined before one is chosen, because
 * that is when the header items are made.
 */
#include "PainelLista.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Alternating row colours and the selected row's colours, as the lists paint them.
class PinturaLinhas : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QColor impar = corBGR(15854823), par = corBGR(16447733);
    QColor fundoSelecao = corBGR(8421504), textoSelecao = Qt::white;
    bool selecaoNegrito = false;

    void paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override {
        QStyleOptionViewItem o = opcao;
        initStyleOption(&o, indice);
        const bool selecionada = o.state & QStyle::State_Selected;
        // Without the selected state the style draws no highlight of its own, so the brush and
        // text colour set below are what shows.
        o.state &= ~QStyle::State_Selected;
        // Record numbers start at 1: the first row is an odd one.
        o.backgroundBrush = selecionada ? fundoSelecao : (indice.row() % 2 == 0 ? impar : par);
        o.palette.setColor(QPalette::Text, selecionada ? textoSelecao : QColor(Qt::black));
        if (selecionada && selecaoNegrito)
            o.font.setBold(true);
        const QWidget* w = o.widget;
        QStyle* estilo = w ? w->style() : QApplication::style();
        estilo->drawControl(QStyle::CE_ItemViewItem, &o, p, w);
    }
    // With the selected row bold, any row may become it: values are measured bold.
    QSize sizeHint(const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override {
        QStyleOptionViewItem o = opcao;
        if (selecaoNegrito)
            o.font.setBold(true);
        return QStyledItemDelegate::sizeHint(o, indice);
    }
};

// localiza calls this only for a searchable column, so the default branch stands for Pesquisa.
ortaga::CondicaoLista::Tipo tipoDe(ColunaLista::Busca b) {
    switch (b) {
    case ColunaLista::Busca::Numero:
        return ortaga::CondicaoLista::Tipo::Numero;
    case ColunaLista::Busca::Inicio:
        return ortaga::CondicaoLista::Tipo::Inicio;
    default:
        return ortaga::CondicaoLista::Tipo::Pesquisa;
    }
}

} // namespace

void pintarGrade(QTableWidget* grade, QColor impar, QColor par, QColor fundoSelecao, QColor textoSelecao,
                 bool selecaoNegrito) {
    // setItemDelegate does not take ownership, so the grid is made the parent and frees the
    // delegate.
    auto* p = new PinturaLinhas(grade);
    p->impar = impar;
    p->par = par;
    p->fundoSelecao = fundoSelecao;
    p->textoSelecao = textoSelecao;
    p->selecaoNegrito = selecaoNegrito;
    grade->setItemDelegate(p);
}

// The lowest byte is red and the third one blue: 16447733 is 0xFAF8F5, which gives red 0xF5, green
// 0xF8 and blue 0xFA.
QColor corBGR(int valor) {
    return QColor(valor & 0xFF, (valor >> 8) & 0xFF, (valor >> 16) & 0xFF);
}

// The register is kept as a plain pointer and is not deleted here, so it must outlive the panel.
// Construction lists no rows; they come with the first localiza.
PainelLista::PainelLista(ortaga::Cadastro* cadastro, QWidget* pai) : QWidget(pai), m_cadastro(cadastro) {
    setObjectName(QStringLiteral("pnlLista"));
    grpLocalizar = new QGroupBox(tituloLocalizar, this);
    grpLocalizar->setObjectName(QStringLiteral("grpLocalizar"));
    edtLoc = new QLineEdit(grpLocalizar);
    edtLoc->setObjectName(QStringLiteral("edtLoc"));
    edtLoc->setMaxLength(35);
    edtLoc->setToolTip(QStringLiteral("Digite aqui sua pesquisa"));
    edtLoc->setPlaceholderText(QStringLiteral("Digite aqui sua pesquisa"));
    auto* gl = new QHBoxLayout(grpLocalizar);
    gl->addWidget(edtLoc);

    DBGrid1 = new QTableWidget(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->verticalHeader()->hide();
    pintarGrade(DBGrid1, corBGR(15854823), corBGR(16447733), corBGR(8421504), Qt::white, false);

    lblRegistros = new QLabel(QStringLiteral("0 registros"), this);
    lblRegistros->setObjectName(QStringLiteral("lblRegistros"));
    pnlBotoes = new QHBoxLayout;

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(grpLocalizar);
    v->addWidget(DBGrid1, 1);
    v->addWidget(lblRegistros);
    v->addLayout(pnlBotoes);

    edtLoc->installEventFilter(this);
    // The lambda drops the signal's text, which localiza would otherwise take as the key to go to.
    connect(edtLoc, &QLineEdit::textChanged, this, [this] { localiza(); });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        if (escolhaPorTitulo)
            escolherColuna(c);
        else
            edtLoc->setFocus();
    });
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this] { emit duploClique(); });
    // Moving between cells of one row leaves the record the same, so only a change of row is
    // reported.
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this](int linha, int, int anterior) {
        if (linha != anterior)
            emit dadosMudaram();
    });
}

// Sets the titles but lists nothing. escolherColuna rewrites the header items made here, one per
// column.
void PainelLista::definirColunas(const QList<ColunaLista>& colunas) {
    m_colunas = colunas;
    DBGrid1->setColumnCount(static_cast<int>(colunas.size()));
    for (int i = 0; i < colunas.size(); ++i) {
        auto* h = new QTableWidgetItem(colunas[i].titulo);
        h->setData(Qt::UserRole, colunas[i].campo); // grid name + field name for the translations
        DBGrid1->setHorizontalHeaderItem(i, h);
    }
}

void PainelLista::definirCores(QColor impar, QColor par, QColor fundoSelecao, QColor textoSelecao,
                               bool selecaoNegrito) {
    pintarGrade(DBGrid1, impar, par, fundoSelecao, textoSelecao, selecaoNegrito);
}

void PainelLista::escolherColuna(int coluna, bool focar) {
    if (coluna < 0 || coluna >= m_colunas.size())
        return;
    // This is worked out before idx changes, to tell whether the same column was chosen again.
    // vOrdem starts as "asc", not " ASC", so the first choice of column 0 gives " ASC", a second
    // gives " DESC", and moving to column 1 gives " ASC" again.
    vOrdem =
        coluna == idx && vOrdem == QLatin1String(" ASC") ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
    idx = coluna;
    for (int i = 0; i < m_colunas.size(); ++i) {
        QTableWidgetItem* h = DBGrid1->horizontalHeaderItem(i);
        QFont f = h->font();
        f.setBold(i == idx);
        h->setFont(f);
        // The text starts from the stored title, so ">>" does not pile up over repeated choices.
        h->setText(i == idx ? QStringLiteral(">>") + m_colunas[i].titulo : m_colunas[i].titulo);
    }
    grpLocalizar->setTitle(tituloLocalizar + QStringLiteral("<<") + m_colunas[idx].titulo +
                           QStringLiteral(">>"));
    if (m_colunas[idx].limpaPesquisa) {
        // Clearing would emit textChanged and run localiza here, ahead of the call that ends this
        // method.
        const QSignalBlocker bloqueio(edtLoc);
        edtLoc->clear();
    }
    if (focar)
        edtLoc->setFocus();
    localiza();
}

// With escolhaPorTitulo, column idx both filters and sorts; otherwise the first searchable column
// filters and the request carries no order. A blank box adds no condition. An invalid `chave`
// means staying on the current row.
void PainelLista::localiza(const QVariant& chave) {
    ortaga::PedidoLista pedido;
    if (!m_colunas.isEmpty()) {
        const QString busca = edtLoc->text().trimmed();
        int coluna = idx;
        if (!escolhaPorTitulo) {
            coluna = -1;
            for (int i = 0; i < m_colunas.size() && coluna < 0; ++i)
                if (m_colunas[i].busca != ColunaLista::Busca::Nenhuma)
                    coluna = i;
        }
        if (coluna >= 0 && coluna < m_colunas.size()) {
            const ColunaLista& c = m_colunas[coluna];
            if (!busca.isEmpty() && c.busca != ColunaLista::Busca::Nenhuma)
                pedido.condicoes << ortaga::CondicaoLista{c.campo, tipoDe(c.busca), busca};
            if (escolhaPorTitulo) {
                pedido.ordem = c.campo;
                pedido.decrescente =
                    vOrdem.trimmed().compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0;
            }
        }
    }
    if (condicoesExtras)
        pedido.condicoes << condicoesExtras();
    // The current key must be read before m_linhas is replaced, since linhaAtual looks the grid's
    // row up in that list.
    const QVariant manter = chave.isValid() ? chave : chaveAtual();
    m_linhas = m_cadastro->listarRegistros(pedido);
    preencher(manter);
}

void PainelLista::preencher(const QVariant& chave) {
    // Refilling moves the current cell, which would report changes over half-built rows. Only the
    // grid is blocked, so the panel's own signal at the end still goes out, once.
    const QSignalBlocker bloqueio(DBGrid1);
    DBGrid1->clearContents();
    DBGrid1->setRowCount(static_cast<int>(m_linhas.size()));
    for (int r = 0; r < m_linhas.size(); ++r) {
        const ortaga::Registro& linha = m_linhas[r];
        for (int c = 0; c < m_colunas.size(); ++c) {
            const QVariant v = linha.valor(m_colunas[c].campo);
            const QString t = m_colunas[c].formato ? m_colunas[c].formato(v, linha)
                                                   : (v.isNull() ? QString() : v.toString());
            DBGrid1->setItem(r, c, new QTableWidgetItem(t));
        }
    }
    // The first row is the fallback when no key is given or the key is no longer listed; -1 stands
    // for an empty list.
    int atual = m_linhas.isEmpty() ? -1 : 0;
    if (!chave.isNull() && !chave.toString().isEmpty()) {
        const QString nome = m_cadastro->colunaChave().toUpper();
        // Keys are compared as text, so the number 7 matches "7"; among repeated keys the first
        // row wins.
        for (int r = 0; r < m_linhas.size(); ++r)
            if (m_linhas[r].valor(nome).toString() == chave.toString()) {
                atual = r;
                break;
            }
    }
    if (atual >= 0)
        DBGrid1->setCurrentCell(atual, 0);
    atualizarContagem();
    emit dadosMudaram();
}

void PainelLista::atualizarContagem() {
    lblRegistros->setText(QStringLiteral("%1 registros ").arg(m_linhas.size()));
}

ortaga::Registro PainelLista::linhaAtual() const {
    const int r = DBGrid1->currentRow();
    return r >= 0 && r < m_linhas.size() ? m_linhas[r] : ortaga::Registro();
}

QVariant PainelLista::chaveAtual() const {
    return linhaAtual().valor(m_cadastro->colunaChave());
}

// Looks only among the rows already listed. When the key is not there, the current row stays as it
// was. The grid's signals are live here, unlike in preencher, so reaching another row emits
// dadosMudaram.
bool PainelLista::selecionar(const QVariant& chave) {
    const QString nome = m_cadastro->colunaChave().toUpper();
    for (int r = 0; r < m_linhas.size(); ++r)
        if (m_linhas[r].valor(nome).toString() == chave.toString()) {
            DBGrid1->setCurrentCell(r, 0);
            return true;
        }
    return false;
}

void PainelLista::moverLinha(int passo) {
    if (m_linhas.isEmpty())
        return;
    // With three rows, Down on row 2 stays on 2, and with no current row (-1) it goes to 0. An
    // empty list has to leave earlier, because clamp needs an upper bound that is not below the
    // lower one.
    const int r = std::clamp(DBGrid1->currentRow() + passo, 0, static_cast<int>(m_linhas.size()) - 1);
    DBGrid1->setCurrentCell(r, 0);
}

void PainelLista::limpar() {
    m_linhas.clear();
    preencher(QVariant());
}

bool PainelLista::eventFilter(QObject* alvo, QEvent* evento) {
    if (alvo == edtLoc && evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        // Both keys are consumed here, so the focus stays in the search box while the list moves.
        if (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) {
            moverLinha(k->key() == Qt::Key_Up ? -1 : 1);
            return true;
        }
        // A number column takes only digits (control keys pass).
        const bool numero = idx >= 0 && idx < m_colunas.size() && escolhaPorTitulo &&
                            m_colunas[idx].busca == ColunaLista::Busca::Numero;
        const QString t = k->text();
        if (numero && !t.isEmpty() && !(k->modifiers() & Qt::ControlModifier) && t.at(0).isPrint() &&
            !(t.at(0) >= u'0' && t.at(0) <= u'9'))
            return true;
    }
    return QWidget::eventFilter(alvo, evento);
}
