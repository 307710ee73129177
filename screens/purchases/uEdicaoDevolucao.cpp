/*
 * Runs the part of a return's editor that does not depend on the side: it builds the widgets from
 * a Modelo, wires buttons and keys, and redraws the window after each import, edit or deletion.
 * Changes go to the side through virtual methods, and mostrar() then reads the items again, so the
 * grid shows what the service returns. The derived constructor must place its header fields and
 * then call concluir(), because the virtual methods cannot be used while this base is being
 * constructed.
 */
#include "uEdicaoDevolucao.h"

#include "Mensagens.h"
#include "uListaDevolucoes.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QVBoxLayout>

using ortaga::Mensagens;

TfrmEdicaoDevolucao::TfrmEdicaoDevolucao(ortaga::Contexto& contexto, const Modelo& modelo, bool visualizar,
                                         QWidget* parent)
    : TfrmDefault(contexto, parent), m_visualizar(visualizar), m_modelo(modelo) {
    setObjectName(QLatin1String(modelo.nome));
    setWindowTitle(modelo.titulo);
    confirmacaoSaida = modelo.confirmacaoSaida;
    m_numero = new QLineEdit(this);
    m_numero->setObjectName(QLatin1String(modelo.nomeNumero));
    btnImporta = botaoDevolucao(this, "btnImporta", modelo.textoImporta);
    edtData = new QLineEdit(this);
    // The mask admits digits only but does not check the calendar: 31/02/2024 fits it, yet
    // lerDataObservacao() finds no valid date and keeps the one already in m_dev.
    edtData->setInputMask(QStringLiteral("99/99/9999"));
    edtObservacao = new QLineEdit(this);
    edtObservacao->setObjectName(QStringLiteral("edtObservacao"));
    edtObservacao->setMaxLength(modelo.tamanhoObservacao);
    lblTotal = new QLabel(this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    lblItens = new QLabel(this);
    lblItens->setObjectName(QStringLiteral("lblItens"));
    grid = new QTableWidget(0, static_cast<int>(modelo.colunas.size()), this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setHorizontalHeaderLabels(modelo.colunas);
    grid->horizontalHeader()->setSectionResizeMode(modelo.colunaElastica, QHeaderView::Stretch);
    btnGravar = botaoDevolucao(this, "btnGravar", modelo.textoGravar);
    btnFinalizar = botaoDevolucao(this, "btnFinalizar", QStringLiteral("F3 - Finalizar"));
    btnSair = botaoDevolucao(this, "btnSair", modelo.textoSair);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(lblTotal);
    rodape->addStretch();
    rodape->addWidget(lblItens);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btnGravar);
    botoes->addWidget(btnFinalizar);
    botoes->addStretch();
    botoes->addWidget(btnSair);
    m_layout = new QVBoxLayout(this);
    m_layout->addWidget(grid, 1);
    m_layout->addLayout(rodape);
    m_layout->addLayout(botoes);

    connect(btnImporta, &QPushButton::clicked, this, [this] { btnImportaClick(); });
    connect(btnGravar, &QPushButton::clicked, this, [this] { btnGravarClick(); });
    connect(btnFinalizar, &QPushButton::clicked, this, [this] { btnFinalizarClick(); });
    connect(btnSair, &QPushButton::clicked, this, [this] { reject(); });
    // The signal reports a cell in any column, so only those listed as editable count as an edit
    // by the user.
    connect(grid, &QTableWidget::cellChanged, this, [this](int l, int c) {
        if (m_modelo.editaveis.contains(c))
            linhaAlterada(l);
    });
    teclaBotao(Qt::Key_F2, btnGravar);
    teclaBotao(Qt::Key_F3, btnFinalizar);
    tecla(
        Qt::Key_Delete, Qt::ControlModifier, [this] { excluirLinha(); }, nullptr);
    // Enter moves one column to the right and wraps within the same row: with six columns, 5 + 1
    // is past the end, so it goes to column 0.
    teclaEm(Qt::Key_Return, grid, [this] {
        const int c = grid->currentColumn() + 1;
        grid->setCurrentCell(grid->currentRow(), c < grid->columnCount() ? c : 0);
    });
}

TfrmEdicaoDevolucao::~TfrmEdicaoDevolucao() {
    // The grid outlives the window's own part: its signals while going must not reach the handlers.
    QObject::disconnect(grid, nullptr, this, nullptr);
}

// The grid itself stays enabled in a view so it can still be scrolled; mostrar() makes its cells
// read-only and excluirLinha() refuses to delete.
void TfrmEdicaoDevolucao::concluir(std::initializer_list<QWidget*> campos) {
    if (m_visualizar) {
        for (QWidget* w : {static_cast<QWidget*>(btnGravar), static_cast<QWidget*>(btnFinalizar),
                           static_cast<QWidget*>(btnImporta), static_cast<QWidget*>(m_numero),
                           static_cast<QWidget*>(edtData), static_cast<QWidget*>(edtObservacao)})
            w->setEnabled(false);
        for (QWidget* w : campos)
            w->setEnabled(false);
    }
    mostrar();
    m_numero->setFocus();
}

void TfrmEdicaoDevolucao::mostrar() {
    m_mostrando = true;
    // Filling the cells would otherwise emit cellChanged and treat each value as typed. The flag
    // backs this up in linhaAlterada(), which returns while it is set.
    const QSignalBlocker b(grid);
    mostrarCabecalho();
    lblTotal->setText(QStringLiteral("TOTAL  | ") + total().toBrazilian(2));
    const QList<QStringList> linhas = carregarItens();
    grid->setRowCount(static_cast<int>(linhas.size()));
    for (int r = 0; r < linhas.size(); ++r)
        for (int c = 0; c < linhas[r].size(); ++c) {
            auto* item = new QTableWidgetItem(linhas[r][c]);
            if (!m_modelo.editaveis.contains(c) || m_visualizar)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            grid->setItem(r, c, item);
        }
    lblItens->setText(QStringLiteral("%1 itens  ").arg(linhas.size()));
    m_mostrando = false;
}

bool TfrmEdicaoDevolucao::semItens() const {
    return grid->rowCount() == 0;
}

void TfrmEdicaoDevolucao::btnImportaClick() {
    btnImporta->setEnabled(false);
    const auto fim = qScopeGuard([this] { btnImporta->setEnabled(!m_visualizar); });
    // The typed header goes into m_dev before the import. Afterwards importar() replaces m_dev
    // with the return read from the service, and aposImportar() lets a side take its typed header
    // back before mostrar() overwrites the fields.
    lerCabecalho();
    const QString recusa = importar(m_numero->text());
    if (!recusa.isEmpty()) {
        Mensagens::informacao(recusa);
        return;
    }
    mostrar();
    grid->setFocus();
    // Puts the user on the first item's column chosen by the side, which for purchases is 3,
    // Qtd.Devolvida.
    grid->setCurrentCell(0, m_modelo.colunaImportada);
}

// Redraws after a refusal too, so rejected text does not stay in the cell: typing "abc" as a
// returned quantity shows the error and then brings the stored quantity back.
void TfrmEdicaoDevolucao::linhaAlterada(int r) {
    if (m_mostrando || r < 0 || r >= grid->rowCount())
        return;
    if (const QString recusa = alterarLinha(r); !recusa.isEmpty())
        Mensagens::erro(recusa);
    mostrar();
}

void TfrmEdicaoDevolucao::excluirLinha() {
    const int r = grid->currentRow();
    // With no current cell the row is -1, which must not reach excluirItem(), where it would index
    // m_itens.
    if (m_visualizar || r < 0 || r >= grid->rowCount())
        return;
    excluirItem(r);
    mostrar();
}

void TfrmEdicaoDevolucao::btnGravarClick() {
    if (semItens()) {
        Mensagens::informacao(QStringLiteral("Informe os itens da devolução!"));
        return;
    }
    lerCabecalho();
    gravar();
    Mensagens::informacao(QStringLiteral("Devolução salva com sucesso!"));
}
