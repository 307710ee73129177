/*
 * Lets the user gather a list of product codes and hands it to the caller when the dialog is
 * accepted. The company's products are loaded when the window is shown, and each typed code is
 * looked up among them before it joins `m_lista` with its description. That list is the shared
 * state: every change to it is followed by atualizar, which redraws the grid, the buttons and the
 * counter in the list's order. After acceptance, codigos gives the plain codes and listaCodigos
 * turns such codes into one bracketed text.
 */
#include "uEstoqueParcial.h"

#include "GravaLog.h"
#include "Mensagens.h"
#include "PainelLista.h"
#include "ServicoCatalogo.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStringList>
#include <QTableWidget>
#include <QVBoxLayout>

using ortaga::Mensagens;

TfrmEstoqueParcial::TfrmEstoqueParcial(ortaga::Contexto& contexto, QWidget* parent)
    : TfrmDefault(contexto, parent) {
    setObjectName(QStringLiteral("frmEstoqueParcial"));
    setWindowTitle(QStringLiteral("ESTOQUE PARCIAL"));
    Habilitacoes();
    confirmacaoSaida = QStringLiteral("Tem certeza de que deseja sair da tela?");

    auto* raiz = new QVBoxLayout(this);
    auto* grupo = new QGroupBox(QStringLiteral("F6 | Localizar "), this);
    edtCodigo = new QLineEdit(grupo);
    edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
    edtCodigo->setMaxLength(35);
    edtCodigo->setPlaceholderText(QStringLiteral("Digite aqui sua pesquisa"));
    edtCodigo->setToolTip(QStringLiteral("Digite aqui sua pesquisa"));
    // Only digits can be typed, so signs, letters and decimals never reach the lookup. The
    // validator belongs to the field and goes with it.
    edtCodigo->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,35}")), edtCodigo));
    btnAdicionar = new QPushButton(QStringLiteral("Adicionar"), grupo);
    btnAdicionar->setObjectName(QStringLiteral("btnAdicionar"));
    btnExcluir = new QPushButton(QStringLiteral("Excluir"), grupo);
    btnExcluir->setObjectName(QStringLiteral("btnExcluir"));
    btnLimpar = new QPushButton(QStringLiteral("Limpar"), grupo);
    btnLimpar->setObjectName(QStringLiteral("btnLimpar"));
    btnLimpar->setToolTip(QStringLiteral("Limpar lista de pesquisa"));
    auto* hg = new QHBoxLayout(grupo);
    hg->addWidget(edtCodigo, 1);
    for (QPushButton* b : {btnAdicionar, btnExcluir, btnLimpar}) {
        // Keeps Enter from clicking one of these buttons, as it is used in the code field to move
        // to the grid.
        b->setAutoDefault(false);
        hg->addWidget(b);
    }
    raiz->addWidget(grupo);
    grdEstoque = new QTableWidget(0, 2, this);
    grdEstoque->setObjectName(QStringLiteral("grdEstoque"));
    grdEstoque->setHorizontalHeaderLabels({QStringLiteral(">>Código"), QStringLiteral("Descrição")});
    grdEstoque->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdEstoque->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdEstoque->setSelectionMode(QAbstractItemView::SingleSelection);
    grdEstoque->verticalHeader()->hide();
    grdEstoque->horizontalHeader()->setStretchLastSection(true);
    pintarGrade(grdEstoque, corBGR(15854823), corBGR(16447733), corBGR(8421504), corBGR(16777215), false);
    raiz->addWidget(grdEstoque, 1);
    lblRegistros = new QLabel(this);
    lblRegistros->setObjectName(QStringLiteral("lblRegistros"));
    raiz->addWidget(lblRegistros, 0, Qt::AlignRight);
    auto* botoes = new QHBoxLayout;
    btnSalvar = new QPushButton(QStringLiteral("F2 | Salvar"), this);
    btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
    btnSair = new QPushButton(QStringLiteral("Esc | Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    for (QPushButton* b : {btnSalvar, btnSair}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    raiz->addLayout(botoes);

    connect(btnAdicionar, &QPushButton::clicked, this, &TfrmEstoqueParcial::btnAdicionarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmEstoqueParcial::btnExcluirClick);
    connect(btnLimpar, &QPushButton::clicked, this, &TfrmEstoqueParcial::btnLimparClick);
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmEstoqueParcial::btnSalvarClick);
    connect(btnSair, &QPushButton::clicked, this, &TfrmEstoqueParcial::fecharSemPerguntar);
    teclaBotao(Qt::Key_F2, btnSalvar);
    tecla(Qt::Key_F6, [this] { edtCodigo->setFocus(); });
    // Enter moves the focus to the grid. Up and Down change the selected row while the focus stays
    // in the code field, and they stop at the first and last row instead of wrapping round.
    teclaEm(Qt::Key_Return, edtCodigo, [this] { grdEstoque->setFocus(); });
    teclaEm(Qt::Key_Up, edtCodigo, [this] {
        if (grdEstoque->currentRow() > 0)
            grdEstoque->setCurrentCell(grdEstoque->currentRow() - 1, 0);
    });
    teclaEm(Qt::Key_Down, edtCodigo, [this] {
        if (grdEstoque->currentRow() + 1 < grdEstoque->rowCount())
            grdEstoque->setCurrentCell(grdEstoque->currentRow() + 1, 0);
    });
    // Sets the state for an empty list: Excluir and Limpar disabled, no counter.
    atualizar();
}

void TfrmEstoqueParcial::PosOnShow() {
    m_produtos = contexto().servico<ortaga::catalogo::ServicoCatalogo>().produtosDaEmpresa();
    if (m_produtos.empty())
        Mensagens::informacao(QStringLiteral("Não existem produtos cadastrados!"));
    edtCodigo->setFocus();
}

// Adds the typed code if it belongs to a loaded product and is not in the list yet. Each outcome
// that gets past the loading step clears the field and returns the focus to it, ready for the next
// code.
void TfrmEstoqueParcial::btnAdicionarClick() {
    const QString texto = edtCodigo->text().trimmed();
    if (texto.isEmpty()) {
        Mensagens::informacao(QStringLiteral("Informe o código do produto para pesquisar!"));
        edtCodigo->setFocus();
        return;
    }
    try {
        // Tries the load again when the one made on showing brought no products.
        if (m_produtos.empty())
            m_produtos = contexto().servico<ortaga::catalogo::ServicoCatalogo>().produtosDaEmpresa();
    } catch (const std::exception& e) {
        // On a failed load the typed code stays in the field, so it can be tried again.
        GravaLog(QStringLiteral("Erro -206: ") + QString::fromUtf8(e.what()));
        Mensagens::erro(QStringLiteral("Erro ao pesquisar o produto.\n") + QString::fromUtf8(e.what()) +
                        QStringLiteral("\nEntre em contato com o suporte técnico."));
        return;
    }
    if (!m_produtos.empty()) {
        bool ok = false;
        const int codigo = texto.toInt(&ok);
        // Leading zeros vanish in the conversion: "007" and "7" are both product 7, and the second
        // one counts as repeated. Zero, or a number too large for an int, is not looked up at all.
        if (ok && codigo != 0) {
            bool repetido = false;
            for (const auto& [c, d] : m_lista)
                repetido = repetido || c == codigo;
            if (repetido) {
                Mensagens::informacao(QStringLiteral("Código já foi informado!"));
            } else {
                bool achou = false;
                for (const auto& p : m_produtos)
                    if (p.codigo == codigo) {
                        m_lista.append({codigo, p.descricao.trimmed()});
                        achou = true;
                        break;
                    }
                if (!achou)
                    Mensagens::informacao(QStringLiteral("O produto não foi encontrado!"));
            }
        }
    }
    edtCodigo->clear();
    edtCodigo->setFocus();
    atualizar();
}

void TfrmEstoqueParcial::btnExcluirClick() {
    const int r = grdEstoque->currentRow();
    if (m_lista.isEmpty() || r < 0)
        return;
    if (!Mensagens::confirmacao(QStringLiteral("Deseja excluir o produto da lista do estoque parcial?")))
        return;
    // The grid row can serve as list index because atualizar fills the grid in list order. Sorting
    // the grid by itself would break this.
    m_lista.removeAt(r);
    atualizar();
}

void TfrmEstoqueParcial::btnLimparClick() {
    if (m_lista.isEmpty())
        return;
    if (!Mensagens::confirmacao(QStringLiteral("Deseja limpar a lista do estoque parcial?")))
        return;
    // The question is asked before anything is touched, so refusing it leaves both the list and
    // the typed code in place.
    m_lista.clear();
    edtCodigo->clear();
    atualizar();
}

// An empty list keeps the dialog open, so a caller that gets Accepted from here has at least one
// code.
void TfrmEstoqueParcial::btnSalvarClick() {
    if (m_lista.isEmpty()) {
        Mensagens::informacao(QStringLiteral("Informe um produto para o estoque parcial!"));
        return;
    }
    done(QDialog::Accepted);
}

// The codes come in the order they were added and without repeats, since btnAdicionarClick turns
// those away.
QList<int> TfrmEstoqueParcial::codigos() const {
    QList<int> r;
    for (const auto& [c, d] : m_lista)
        r << c;
    return r;
}

// Works on its argument alone: 3, 15 and 8 become "(3,15,8)", and an empty list becomes "()".
QString TfrmEstoqueParcial::listaCodigos(const QList<int>& codigos) {
    QStringList t;
    for (int c : codigos)
        t << QString::number(c);
    return QLatin1Char('(') + t.join(QLatin1Char(',')) + QLatin1Char(')');
}

// Rebuilds the whole grid from `m_lista`; the table deletes the items that are replaced or cut
// off.
void TfrmEstoqueParcial::atualizar() {
    grdEstoque->setRowCount(static_cast<int>(m_lista.size()));
    int r = 0;
    for (const auto& [c, d] : m_lista) {
        grdEstoque->setItem(r, 0, new QTableWidgetItem(QString::number(c)));
        grdEstoque->setItem(r, 1, new QTableWidgetItem(d));
        ++r;
    }
    // The selection returns to the first row after every change, so Excluir then refers to that
    // row until another is chosen.
    if (r > 0)
        grdEstoque->setCurrentCell(0, 0);
    btnExcluir->setEnabled(!m_lista.isEmpty());
    btnLimpar->setEnabled(!m_lista.isEmpty());
    // The counter is blank for an empty list rather than showing zero.
    lblRegistros->setText(m_lista.isEmpty() ? QString()
                                            : QStringLiteral("%1 registros ").arg(m_lista.size()));
}
