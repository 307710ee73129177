/*
 * Runs a window with two pages, a searchable list and an edit form, over `ListaServicos`. Title
 * clicks and typing change `m_busca`; `localiza` then fetches `m_linhas` and rebuilds the grid
 * from it, so grid row i is `m_linhas[i]`, which editing relies on. `m_novo` and `m_editando` are
 * set on entering the form and cleared by `mostrarLista`, the way back for both saving and
 * cancelling. Printing uses the same `m_linhas`, hence the rows found by the current search.
 */
#include "uLCP.h"

#include "Erro.h"
#include "Mensagens.h"
#include "Modal.h"
#include "uGrupo.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using ortaga::BuscaLCP;
using ortaga::Mensagens;

namespace {

// Indexed by grid column. The texts are kept without the ">>" mark, so each title click builds the
// headers afresh instead of adding to the mark.
const char* const titulos[] = {"Código", "Descrição"};

// Without a focus policy the button does not take the focus when clicked, so the cursor stays in
// the field being typed in.
QPushButton* botao(const char* texto, QLayout* layout) {
    auto* b = new QPushButton(QString::fromUtf8(texto));
    b->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(b);
    return b;
}

} // namespace

// The connection is kept by reference and must outlive the window; the session is copied into
// `m_sessao`.
TfrmLCP::TfrmLCP(ortaga::Conexao& conexao, const ortaga::Sessao& sessao, QWidget* parent)
    : QDialog(parent), m_conexao(conexao), m_servicos(conexao), m_sessao(sessao) {
    setObjectName(QStringLiteral("frmLCP"));
    setWindowTitle(QStringLiteral("Lista de Serviços"));
    resize(900, 600);
    paginas = new QStackedWidget;
    (new QVBoxLayout(this))->addWidget(paginas);

    tabLista = new QWidget;
    auto* lista = new QVBoxLayout(tabLista);
    DBGrid1 = new QTableWidget(0, 2);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setAlternatingRowColors(true);
    DBGrid1->setStyleSheet(
        QStringLiteral("QTableWidget { background: rgb(245, 248, 250); alternate-background-color: "
                       "rgb(231, 236, 241); selection-color: rgb(255, 255, 255); "
                       "selection-background-color: rgb(128, 128, 128); }"));
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setColumnWidth(0, 90);
    lista->addWidget(DBGrid1);
    auto* botoes = new QHBoxLayout;
    btnNovo = botao("F2 | Novo", botoes);
    btnAlterar = botao("F3 | Alterar", botoes);
    btnImp = botao("F4 | Imprimir", botoes);
    btnSair = botao("Esc | Sair", botoes);
    grpLocalizar = new QGroupBox;
    edtLoc = new QLineEdit;
    edtLoc->setMaxLength(35);
    (new QVBoxLayout(grpLocalizar))->addWidget(edtLoc);
    lista->addWidget(grpLocalizar);
    lista->addLayout(botoes);
    paginas->addWidget(tabLista);

    tabCadastro = new QWidget;
    auto* cadastro = new QVBoxLayout(tabCadastro);
    cadastro->addWidget(new QLabel(QStringLiteral("Código")));
    edtCodigo = new QLineEdit;
    edtCodigo->setMaxLength(4);
    // Lets in digits only, but also fewer than four: "12" passes here, so a check for a full code
    // has to come from `salvar`.
    edtCodigo->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), edtCodigo));
    cadastro->addWidget(edtCodigo);
    cadastro->addWidget(new QLabel(QStringLiteral("Nome")));
    edtNome = new QLineEdit;
    edtNome->setMaxLength(100);
    cadastro->addWidget(edtNome);
    ckAtivo = new QCheckBox(QStringLiteral("Ativo"));
    cadastro->addWidget(ckAtivo);
    cadastro->addStretch();
    auto* botoesCadastro = new QHBoxLayout;
    btnSalvar = botao("F5 | Salvar", botoesCadastro);
    btnCancelar = botao("Esc | Cancelar", botoesCadastro);
    cadastro->addLayout(botoesCadastro);
    paginas->addWidget(tabCadastro);

    connect(btnNovo, &QPushButton::clicked, this, &TfrmLCP::btnNovoClick);
    connect(btnAlterar, &QPushButton::clicked, this, &TfrmLCP::btnAlterarClick);
    connect(btnImp, &QPushButton::clicked, this, &TfrmLCP::btnImpClick);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmLCP::btnSalvarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmLCP::btnCancelarClick);
    // The signal's row and column are dropped, as the slot takes no arguments; `btnAlterarClick`
    // works from the grid's current row.
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, &TfrmLCP::btnAlterarClick);
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, &TfrmLCP::tituloClick);
    // `textEdited` fires for the user's typing and not for `setText`, so changing to capitals does
    // not call this again. `setText` moves the cursor to the end, hence the restored position:
    // typing "x" after the A of "ABC" gives "AXBC" with the cursor still at 2.
    connect(edtLoc, &QLineEdit::textEdited, this, [this](const QString& t) {
        const int pos = edtLoc->cursorPosition();
        edtLoc->setText(t.toUpper());
        edtLoc->setCursorPosition(pos);
        localiza();
    });
    connect(edtNome, &QLineEdit::textEdited, this, [this](const QString& t) {
        const int pos = edtNome->cursorPosition();
        edtNome->setText(t.toUpper());
        edtNome->setCursorPosition(pos);
    });
    edtLoc->installEventFilter(this);
    ortaga::forms::enterComoTab(this);
    m_busca.coluna = BuscaLCP::Coluna::Codigo;
    // Writes the titles and the search caption and runs the first search, so it has to follow the
    // creation of the grid, `grpLocalizar` and `edtLoc`.
    tituloClick(0);
}

// Replaces `m_linhas` and the grid together, which keeps their indexes equal. The first row is
// selected so that F3 and the arrow keys have a starting point; an empty result leaves no row.
void TfrmLCP::localiza() {
    m_busca.texto = edtLoc->text();
    m_linhas = m_servicos.localizar(m_busca);
    DBGrid1->setRowCount(int(m_linhas.size()));
    for (int i = 0; i < m_linhas.size(); ++i) {
        DBGrid1->setItem(i, 0, new QTableWidgetItem(m_linhas[i].codigo));
        DBGrid1->setItem(i, 1, new QTableWidgetItem(m_linhas[i].descricao));
    }
    if (!m_linhas.isEmpty())
        DBGrid1->selectRow(0);
}

// `coluna` must be 0 or 1, as it indexes `titulos`. A click on column 1 gives the headers "Código"
// and ">>Descrição" and the caption "F6 | Localizar <<Descrição>>".
void TfrmLCP::tituloClick(int coluna) {
    // The first call (at creation) starts on the code column, ascending.
    const auto clicada = coluna == 0 ? BuscaLCP::Coluna::Codigo : BuscaLCP::Coluna::Descricao;
    // The header items do not exist until the loop below creates them, so the first call skips
    // `clicarTitulo` and keeps the column set by the constructor.
    if (DBGrid1->horizontalHeaderItem(0))
        m_busca.clicarTitulo(clicada);
    // `clear` does not emit `textEdited`, so the search runs once, at the end of this method.
    edtLoc->clear();
    for (int i = 0; i < 2; ++i) {
        auto* item = new QTableWidgetItem((i == coluna ? QStringLiteral(">>") : QString()) +
                                          QString::fromUtf8(titulos[i]));
        QFont f = item->font();
        f.setBold(i == coluna);
        item->setFont(f);
        DBGrid1->setHorizontalHeaderItem(i, item);
    }
    grpLocalizar->setTitle(QStringLiteral("F6 | Localizar <<") + QString::fromUtf8(titulos[coluna]) +
                           QStringLiteral(">>"));
    edtLoc->setFocus();
    localiza();
}

void TfrmLCP::btnNovoClick() {
    m_novo = true;
    m_editando = true;
    edtCodigo->clear();
    // The code can be typed for a new service only; `btnAlterarClick` locks the field again.
    edtCodigo->setReadOnly(false);
    edtNome->clear();
    ckAtivo->setChecked(true);
    paginas->setCurrentWidget(tabCadastro);
    edtCodigo->setFocus();
}

void TfrmLCP::btnAlterarClick() {
    const int linha = DBGrid1->currentRow();
    // `currentRow` is -1 when the list is empty, and then there is nothing to edit.
    if (linha < 0 || linha >= m_linhas.size())
        return;
    const ortaga::ServicoLCP& s = m_linhas[linha];
    m_novo = false;
    m_editando = true;
    edtCodigo->setText(s.codigo);
    edtCodigo->setReadOnly(true);
    edtNome->setText(s.descricao);
    ckAtivo->setChecked(s.ativo);
    paginas->setCurrentWidget(tabCadastro);
    edtNome->setFocus();
}

void TfrmLCP::btnSalvarClick() {
    if (m_editando) {
        try {
            // `m_novo` tells `salvar` whether this is an addition or a change. If it throws, the
            // form stays open with what was typed and both flags unchanged, so saving can be tried
            // again.
            m_servicos.salvar({edtCodigo->text(), edtNome->text(), ckAtivo->isChecked()}, m_novo);
        } catch (const ortaga::Erro& e) {
            // The field to focus is chosen by the message text: one that contains "Código" goes to
            // the code, any other to the name. Rewording those messages can move the focus.
            Mensagens::informacao(e.mensagem());
            (e.mensagem().contains(QStringLiteral("Código")) ? edtCodigo : edtNome)->setFocus();
            return;
        }
    }
    const QString codigo = edtCodigo->text();
    // Returning to the list selects its first row, so the saved code is looked up afterwards. If
    // the search text still in `edtLoc` leaves that code out, the first row stays selected.
    mostrarLista();
    for (int i = 0; i < m_linhas.size(); ++i)
        if (m_linhas[i].codigo == codigo)
            DBGrid1->selectRow(i);
}

void TfrmLCP::btnCancelarClick() {
    mostrarLista();
}

void TfrmLCP::mostrarLista() {
    m_editando = false;
    m_novo = false;
    paginas->setCurrentWidget(tabLista);
    localiza();
    edtLoc->setFocus();
}

void TfrmLCP::btnImpClick() {
    QList<ortaga::Registro> linhas;
    // The map's keys must match the field names passed to `imprimirCadastro` below. The active
    // flag is printed as "S" or "N".
    for (const ortaga::ServicoLCP& s : m_linhas)
        linhas << ortaga::Registro::deMapa(
            {{QStringLiteral("CODIGO"), s.codigo},
             {QStringLiteral("DESCRICAO"), s.descricao},
             {QStringLiteral("ATIVO"), s.ativo ? QStringLiteral("S") : QStringLiteral("N")}});
    imprimirCadastro(btnImp, QStringLiteral("RelLCP.fr3"), false, QStringLiteral("frxDBLCP"),
                     {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"), QStringLiteral("ATIVO")}, linhas,
                     m_conexao, m_sessao.empresa, this);
}

void TfrmLCP::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Delete && (e->modifiers() & Qt::ControlModifier))
        return;
    // The same key depends on the page: Esc closes the window from the list, but in the form it
    // asks and goes back to the list.
    if (paginas->currentWidget() == tabLista) {
        switch (e->key()) {
        case Qt::Key_F2:
            return btnNovoClick();
        case Qt::Key_F3:
            return btnAlterarClick();
        case Qt::Key_F4:
            return btnImpClick();
        case Qt::Key_F6:
            edtLoc->setFocus();
            return;
        case Qt::Key_Escape:
            reject();
            return;
        default:
            break;
        }
    } else {
        if (e->key() == Qt::Key_F5)
            return btnSalvarClick();
        if (e->key() == Qt::Key_Escape) {
            if (Mensagens::confirmacao(
                    QStringLiteral("Tem Certeza de que deseja sair de Lista de Serviços?")))
                btnCancelarClick();
            // Returns even when the answer is no; otherwise `QDialog::keyPressEvent` would take
            // Esc as a request to close the whole window.
            return;
        }
    }
    QDialog::keyPressEvent(e);
}

// Lets the user move through the list without leaving the search field.
bool TfrmLCP::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == edtLoc && evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        if (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) {
            // At row 0, Up gives -1 and the selection stays. The key is consumed in that case too,
            // so the field does not act on it.
            const int linha = DBGrid1->currentRow() + (k->key() == Qt::Key_Up ? -1 : 1);
            if (linha >= 0 && linha < DBGrid1->rowCount())
                DBGrid1->selectRow(linha);
            return true;
        }
        // Only digits (and editing keys) while the code column is chosen.
        if (m_busca.coluna == BuscaLCP::Coluna::Codigo && !k->text().isEmpty() && k->text()[0].isPrint() &&
            !k->text()[0].isDigit())
            return true;
    }
    return QDialog::eventFilter(objeto, evento);
}
