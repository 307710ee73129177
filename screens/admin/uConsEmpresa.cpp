/*
 * Runs the company search again on each edit of the text and each choice of column, and fills the
 * grid with the answer. F2, F3, the buttons and a double click lead to btnNovoClick or
 * btnAlterarClick, which hand a company to abrirCadastro; the search is repeated once that modal
 * register closes. m_coluna is the shared state: it picks the marked header, the validator and the
 * column searched. The constructor has to build the widgets before its last call, escolherColuna,
 * because that already runs the first search.
 */
#include "uConsEmpresa.h"

#include "GravaLog.h"
#include "LargurasColunas.h"
#include "Mensagens.h"
#include "Modal.h"
#include "uCadEmpresa.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

using ortaga::Mensagens;
using namespace ortaga::admin;

namespace {

// Indexed by m_coluna, which pesquisar also casts to ColunaEmpresa: these titles, Larguras, the
// row values and that enum must keep one column order.
const char* const Titulos[] = {"Código", "Nome Fantasia", "Razão Social",
                               "Cidade", "CPF/CNPJ",      "Inscrição Estadual"};
const int Larguras[] = {6, 27, 27, 18, 11, 11}; // % of the width

} // namespace

// The session is kept by reference, so it must outlive this window; its company is read anew at
// each search.
TfrmConsEmpresa::TfrmConsEmpresa(const ortaga::Sessao& sessao, std::shared_ptr<CadastroEmpresas> servico,
                                 const ortaga::Direitos& direitos, QWidget* parent)
    : QWidget(parent), m_sessao(sessao), m_servico(std::move(servico)) {
    setObjectName(QStringLiteral("frmConsEmpresa"));
    setWindowTitle(QStringLiteral("Empresa"));
    grpLocalizar = new QGroupBox(this);
    edtLocalizar = new QLineEdit(grpLocalizar);
    edtLocalizar->setObjectName(QStringLiteral("edtLocalizar"));
    edtLocalizar->setMaxLength(35);
    edtLocalizar->setPlaceholderText(QStringLiteral("Digite aqui sua pesquisa"));
    edtLocalizar->installEventFilter(this);
    (new QHBoxLayout(grpLocalizar))->addWidget(edtLocalizar);
    grid = new QTableWidget(0, 6, this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setAlternatingRowColors(true);
    grid->setStyleSheet(
        QStringLiteral("QTableWidget { alternate-background-color: #f0f6ff; background: #fbfbf0; } "
                       "QTableWidget::item:selected { background: #808080; color: #f0f0f0; }"));
    grid->verticalHeader()->hide();
    lblRegistros = new QLabel(this);
    btnNovo = new QPushButton(QStringLiteral("F2 | Novo"), this);
    btnAlterar = new QPushButton(QStringLiteral("F3 | Alterar"), this);
    // Hiding the button is also what withholds the right: the F2 and F3 handlers do nothing while
    // their button is not visible.
    btnNovo->setVisible(direitos.incluir);
    btnAlterar->setVisible(direitos.editar);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(lblRegistros);
    botoes->addStretch();
    botoes->addWidget(btnNovo);
    botoes->addWidget(btnAlterar);
    auto* v = new QVBoxLayout(this);
    v->addWidget(grpLocalizar);
    v->addWidget(grid, 1);
    v->addLayout(botoes);

    connect(btnNovo, &QPushButton::clicked, this, &TfrmConsEmpresa::btnNovoClick);
    connect(btnAlterar, &QPushButton::clicked, this, &TfrmConsEmpresa::btnAlterarClick);
    // textEdited fires for the user's edits but not for setText, so the change to upper case does
    // not start a second search.
    connect(edtLocalizar, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t != t.toUpper())
            edtLocalizar->setText(t.toUpper());
        pesquisar();
    });
    connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this, &TfrmConsEmpresa::escolherColuna);
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this] {
        if (btnAlterar->isVisible())
            btnAlterarClick();
    });
    escolherColuna(m_coluna);
}

void TfrmConsEmpresa::escolherColuna(int coluna) {
    m_coluna = coluna;
    QStringList titulos;
    for (int i = 0; i < 6; ++i)
        titulos << (i == coluna ? QStringLiteral(">>") : QString()) + QString::fromUtf8(Titulos[i]);
    // This creates the header items that the loop below dereferences, so it has to come first.
    grid->setHorizontalHeaderLabels(titulos);
    for (int i = 0; i < 6; ++i) {
        QFont f = grid->horizontalHeaderItem(i)->font();
        f.setBold(i == coluna);
        grid->horizontalHeaderItem(i)->setFont(f);
    }
    grpLocalizar->setTitle(QStringLiteral("F5 | Localizar <<%1>>").arg(QString::fromUtf8(Titulos[coluna])));
    // The code column takes only digits.
    edtLocalizar->setValidator(coluna == 0 ? new QRegularExpressionValidator(
                                                 QRegularExpression(QStringLiteral("[0-9]*")), edtLocalizar)
                                           : nullptr);
    pesquisar();
    edtLocalizar->setFocus();
}

void TfrmConsEmpresa::pesquisar() {
    std::vector<LinhaEmpresa> linhas;
    try {
        // Whether text matches inside a name is asked for the session's company at each search,
        // within the same try as the search itself.
        linhas = m_servico->pesquisar(static_cast<ColunaEmpresa>(m_coluna), edtLocalizar->text(),
                                      m_servico->pesquisaPorParte(m_sessao.empresa));
    } catch (const ortaga::Erro& e) {
        GravaLog(QStringLiteral("Erro -194: ") + e.mensagem());
        Mensagens::erro(QStringLiteral("Não foi possível pesquisar as empresas!\r\n") + e.mensagem());
    }
    // After a failed search linhas is still empty, so the old rows are cleared instead of staying
    // under a text they do not match.
    grid->setRowCount(static_cast<int>(linhas.size()));
    for (int r = 0; r < static_cast<int>(linhas.size()); ++r) {
        const LinhaEmpresa& l = linhas[r];
        const QString valores[] = {QString::number(l.codigo), l.fantasia, l.razao, l.cidade,
                                   cnpjFormatado(l.cnpj),     l.ie};
        for (int c = 0; c < 6; ++c)
            grid->setItem(r, c, new QTableWidgetItem(valores[c]));
    }
    // The first match becomes current, so F3 can open it straight from the search box.
    if (!linhas.empty())
        grid->setCurrentCell(0, 0);
    lblRegistros->setText(linhas.empty() ? QString() : QStringLiteral("%1 registros ").arg(linhas.size()));
    btnNovo->setEnabled(linhas.empty());
    // For a width of 1024 the base is 1000, giving columns of 60, 270, 270, 180, 110 and 110;
    // below 624 the base stays at 600.
    const int largura = std::max(width() - 24, 600);
    for (int c = 0; c < 6; ++c)
        grid->setColumnWidth(c, largura * Larguras[c] / 100);
    ortaga::forms::manterColunasLegiveis(grid);
}

// The code is read back from the text of column 0, which must stay a plain number. 0 means that no
// row is selected.
int TfrmConsEmpresa::codigoSelecionado() const {
    const int r = grid->currentRow();
    return r >= 0 && grid->item(r, 0) ? grid->item(r, 0)->text().toInt() : 0;
}

// Blocks until the register closes. aoGravar runs only after an accepted dialog and only if it was
// set, while the list is reloaded after a cancel too.
void TfrmConsEmpresa::abrirCadastro(Empresa empresa) {
    TfrmCadEmpresa cadastro(*m_servico, std::move(empresa), this);
    if (ortaga::forms::executarModal(cadastro) == QDialog::Accepted && aoGravar)
        aoGravar();
    pesquisar();
}

void TfrmConsEmpresa::btnNovoClick() {
    // The F2 key calls this directly, past the button, so its state has to be tested here.
    if (!btnNovo->isVisible() || !btnNovo->isEnabled())
        return;
    try {
        abrirCadastro(m_servico->nova());
    } catch (const ortaga::Erro& e) {
        Mensagens::erro(QStringLiteral("Não foi possível abrir o cadastro!\r\n") + e.mensagem());
    }
}

void TfrmConsEmpresa::btnAlterarClick() {
    if (!btnAlterar->isVisible() || !btnAlterar->isEnabled())
        return;
    const int codigo = codigoSelecionado();
    if (codigo <= 0)
        return;
    try {
        // A company that can no longer be read gives an empty result, and no register opens.
        if (auto e = m_servico->ler(codigo))
            abrirCadastro(*e);
    } catch (const ortaga::Erro& e) {
        Mensagens::erro(QStringLiteral("Não foi possível abrir o cadastro!\r\n") + e.mensagem());
    }
}

// Lets the arrows move the grid's current row while the focus stays in the search box. Returning
// true keeps the key from the line edit.
bool TfrmConsEmpresa::eventFilter(QObject* alvo, QEvent* evento) {
    if (alvo == edtLocalizar && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Up || tecla == Qt::Key_Down) {
            const int r =
                std::clamp(grid->currentRow() + (tecla == Qt::Key_Up ? -1 : 1), 0, grid->rowCount() - 1);
            if (grid->rowCount() > 0)
                grid->setCurrentCell(r, 0);
            return true;
        }
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            // Enter works like Tab here.
            focusNextChild();
            return true;
        }
    }
    return QWidget::eventFilter(alvo, evento);
}

void TfrmConsEmpresa::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_F2:
        return btnNovoClick();
    case Qt::Key_F3:
        return btnAlterarClick();
    case Qt::Key_F5:
        edtLocalizar->setFocus();
        return;
    default:
        QWidget::keyPressEvent(e);
    }
}
