/*
 * Builds and runs a window that lists returns, leaving the query, the editor and the printing to a
 * derived class through buscar(), abrir() and btnImpClick(). Tabs, period, search box and sort
 * column meet in atualizar(), which turns them into one filter, keeps the result in m_linhas and
 * redraws the grid from it. Grid row r stands for m_linhas[r], and the button handlers rely on
 * that to find the return to open. The constructor lists nothing, because buscar() belongs to the
 * derived class, so ordenar(0) has to follow once that class is built.
 */
#include "uListaDevolucoes.h"

#include "Mensagens.h"
#include "Relatorios.h"
#include "TelasComprasInterno.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <Report.h>

using ortaga::Currency;
using ortaga::Mensagens;
using ortaga::compras::FiltroDevolucoes;

QPushButton* botaoDevolucao(QWidget* pai, const char* nome, const QString& texto) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    b->setAutoDefault(false);
    return b;
}

TfrmListaDevolucoes::TfrmListaDevolucoes(ortaga::Contexto& contexto, const Lado& lado, QWidget* parent)
    : TfrmDefault(contexto, parent), m_lado(lado) {
    setObjectName(QLatin1String(lado.nome));
    setWindowTitle(lado.titulo);
    const int colunas = static_cast<int>(lado.colunas.size());
    abas = new QTabBar(this);
    for (const char* a : {"Todas", "Aberta", "Fechada"})
        abas->addTab(QLatin1String(a));
    const QDate hoje = QDate::currentDate();
    // The period starts as the current month up to today: opened on 11 May, it runs from 1 May to
    // 11 May.
    edtInicio = new QLineEdit(QDate(hoje.year(), hoje.month(), 1).toString(kData), this);
    edtInicio->setInputMask(QStringLiteral("99/99/9999"));
    edtFim = new QLineEdit(hoje.toString(kData), this);
    edtFim->setInputMask(QStringLiteral("99/99/9999"));
    btnFiltrar = botaoDevolucao(this, "btnFiltrar", QStringLiteral("Filtrar Período"));
    lblLocalizar = new QLabel(this);
    edtLocalizar = new QLineEdit(this);
    edtLocalizar->setObjectName(QStringLiteral("edtLocalizar"));
    edtLocalizar->setMaxLength(35);
    edtLocalizar->setPlaceholderText(QStringLiteral("Digite aqui sua pesquisa"));
    // textEdited is emitted for typing but not for setText(), so putting the capitals back does
    // not call this handler again. The textChanged connection below still fires and searches with
    // the new text.
    if (lado.maiusculas)
        connect(edtLocalizar, &QLineEdit::textEdited, this, [this](const QString& t) {
            if (t != t.toUpper())
                edtLocalizar->setText(t.toUpper());
        });
    grid = new QTableWidget(0, colunas, this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    if (!lado.larguras.isEmpty()) {
        grid->setAlternatingRowColors(true);
        // Widths are shares of the screen, with 1366 pixels assumed when the window has no screen:
        // a share of 0.10 then gives qRound(136.6) = 137. The loop stops at the shorter of the two
        // lists, so columns without a share keep their default width.
        const int largura = screen() ? screen()->geometry().width() : 1366;
        for (int c = 0; c < colunas && c < lado.larguras.size(); ++c)
            grid->setColumnWidth(c, qRound(largura * lado.larguras[c]));
    }
    // The default of -1 means that no column stretches.
    if (lado.colunaElastica >= 0)
        grid->horizontalHeader()->setSectionResizeMode(lado.colunaElastica, QHeaderView::Stretch);
    lblTotal = new QLabel(this);
    lblRegistros = new QLabel(this);
    lblRegistros->setObjectName(QStringLiteral("lblRegistros"));
    bbNovo = botaoDevolucao(this, "bbNovo", QStringLiteral("F2 | Novo"));
    bbAlterar = botaoDevolucao(this, "bbAlterar", QStringLiteral("F3 | Alterar"));
    bbView = botaoDevolucao(this, "bbView", QStringLiteral("F4 | Visualizar"));
    btnAtualizar = botaoDevolucao(this, "btnAtualizar", QStringLiteral("F5 | Atualizar"));
    btnImp = botaoDevolucao(this, "btnImp", QStringLiteral("F7 | Imprimir"));

    auto* filtro = new QHBoxLayout;
    filtro->addWidget(new QLabel(QStringLiteral("F12 Filtro  Período de"), this));
    filtro->addWidget(edtInicio);
    filtro->addWidget(new QLabel(QStringLiteral("até"), this));
    filtro->addWidget(edtFim);
    filtro->addWidget(btnFiltrar);
    filtro->addWidget(lblLocalizar);
    filtro->addWidget(edtLocalizar, 1);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(lblTotal);
    rodape->addStretch();
    rodape->addWidget(lblRegistros);
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {bbNovo, bbAlterar, bbView, btnAtualizar, btnImp})
        botoes->addWidget(b);
    botoes->addStretch();
    m_layout = new QVBoxLayout(this);
    m_layout->addLayout(botoes);
    m_layout->addLayout(filtro);
    m_layout->addWidget(abas);
    m_layout->addWidget(grid, 1);
    m_layout->addLayout(rodape);

    // Signals are connected after the tabs and dates are filled in. Adding the first tab already
    // emits currentChanged, and with the connection in place that would reach the pure virtual
    // buscar() during construction.
    connect(abas, &QTabBar::currentChanged, this, [this] { atualizar(); });
    connect(edtLocalizar, &QLineEdit::textChanged, this, [this] { atualizar(); });
    connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { ordenar(c); });
    // A double click takes the same path as F3, so the right and the return's state are checked
    // there too.
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this] { bbAlterarClick(); });
    connect(btnFiltrar, &QPushButton::clicked, this, [this] { btnFiltrarClick(); });
    connect(bbNovo, &QPushButton::clicked, this, [this] { bbNovoClick(); });
    connect(bbAlterar, &QPushButton::clicked, this, [this] { bbAlterarClick(); });
    connect(bbView, &QPushButton::clicked, this, [this] { bbViewClick(); });
    connect(btnAtualizar, &QPushButton::clicked, this, [this] { atualizar(); });
    connect(btnImp, &QPushButton::clicked, this, [this] { btnImpClick(); });
    teclaBotao(Qt::Key_F2, bbNovo);
    teclaBotao(Qt::Key_F3, bbAlterar);
    teclaBotao(Qt::Key_F4, bbView);
    teclaBotao(Qt::Key_F5, btnAtualizar);
    teclaBotao(Qt::Key_F7, btnImp);
    teclaBotao(Qt::Key_F8, btnFiltrar);
    tecla(Qt::Key_F12, [this] { edtInicio->setFocus(); });
    // The arrows move the selected row while the focus stays in the search box. The bounds hold
    // the selection at the first and last rows; on an empty grid the computed row does not exist
    // and selectRow() ignores it.
    teclaEm(Qt::Key_Down, edtLocalizar,
            [this] { grid->selectRow(std::min(grid->currentRow() + 1, grid->rowCount() - 1)); });
    teclaEm(Qt::Key_Up, edtLocalizar, [this] { grid->selectRow(std::max(grid->currentRow() - 1, 0)); });

    Habilitacoes(lado.direito);
    // Visibility doubles as the permission: bbNovoClick() and bbAlterarClick() test it again,
    // since a double click reaches the latter without the button.
    bbNovo->setVisible(sessao().supervisor || direitos.incluir);
    bbAlterar->setVisible(sessao().supervisor || direitos.editar);
}

// Makes `coluna` both the sort column and the search column, then lists again. Another column
// starts in ascending order. The label is still empty on the first call, which keeps the opening
// ordenar(0) ascending although m_coluna is already 0; the next click on column 0 turns it to
// descending.
void TfrmListaDevolucoes::ordenar(int coluna) {
    // A second click on the sorted column turns the order around.
    m_decrescente = coluna == m_coluna && !m_decrescente && !lblLocalizar->text().isEmpty();
    m_coluna = coluna;
    const QStringList& titulos = m_lado.colunas;
    for (int c = 0; c < titulos.size(); ++c) {
        // The header item is replaced for each column, so the mark and bold type of the previous
        // sort column disappear.
        auto* t = new QTableWidgetItem(c == coluna ? QStringLiteral(">>") + titulos[c] : titulos[c]);
        QFont f = t->font();
        f.setBold(c == coluna);
        t->setFont(f);
        grid->setHorizontalHeaderItem(c, t);
    }
    lblLocalizar->setText(QStringLiteral("Localizar <<") + titulos.value(coluna) + QStringLiteral(">>"));
    // Clearing the box would emit textChanged and run the search an extra time. With its signals
    // blocked, the single call at the end lists with the empty text.
    const QSignalBlocker b(edtLocalizar);
    edtLocalizar->clear();
    if (m_lado.focoAoOrdenar)
        edtLocalizar->setFocus();
    atualizar();
}

void TfrmListaDevolucoes::atualizar() {
    FiltroDevolucoes f;
    // The tab index is cast straight to the enum, so the order of the tabs in the constructor has
    // to match the order of FiltroDevolucoes::Aba.
    f.aba = static_cast<FiltroDevolucoes::Aba>(abas->currentIndex());
    f.inicio = QDate::fromString(edtInicio->text(), kData);
    f.fim = QDate::fromString(edtFim->text(), kData);
    f.coluna = m_coluna;
    f.decrescente = m_decrescente;
    f.texto = edtLocalizar->text();
    // Both the rows and the grid are replaced in this call; changing one without the other would
    // make linhaAtual() point to the wrong return.
    m_linhas = buscar(f);
    grid->setRowCount(static_cast<int>(m_linhas.size()));
    Currency total;
    for (int r = 0; r < m_linhas.size(); ++r) {
        const QStringList& t = m_linhas[r].textos;
        // setItem() deletes the item it replaces, so rows kept from the last listing need no
        // clearing as long as each row brings the same number of texts.
        for (int c = 0; c < t.size(); ++c)
            grid->setItem(r, c, new QTableWidgetItem(t[c]));
        // The total covers the listed rows, so it follows the tab, the period and the search.
        total += m_linhas[r].total;
    }
    if (!m_linhas.isEmpty())
        grid->selectRow(0);
    lblTotal->setText(m_lado.rotuloTotal + total.toBrazilian(2));
    lblRegistros->setText(QStringLiteral("%1 registros  ").arg(m_linhas.size()));
}

void TfrmListaDevolucoes::btnFiltrarClick() {
    const QDate inicio = QDate::fromString(edtInicio->text(), kData);
    const QDate fim = QDate::fromString(edtFim->text(), kData);
    // An empty text means that the period is accepted. With periodoAteHoje the rules come from
    // recusaPeriodo(), which also receives today's date; otherwise both dates just have to be
    // valid.
    const QString recusa =
        m_lado.periodoAteHoje
            ? ortaga::compras::recusaPeriodo(inicio, fim, QDate::currentDate())
            : (inicio.isValid() && fim.isValid() ? QString()
                                                 : QStringLiteral("Intervalo de datas inválido!"));
    if (!recusa.isEmpty()) {
        // The refusal is recognised by its exact text, so this literal has to stay equal to the
        // one above and to any recusaPeriodo() returns for invalid dates. It is shown as an error
        // and leads back to the start date, while other refusals are information about the end
        // date.
        if (recusa == QLatin1String("Intervalo de datas inválido!")) {
            Mensagens::erro(recusa);
            edtInicio->setFocus();
        } else {
            Mensagens::informacao(recusa);
            edtFim->setFocus();
        }
        return;
    }
    atualizar();
    edtLocalizar->setFocus();
}

// The upper bound keeps the index valid for m_linhas, which the callers read without a further
// check.
int TfrmListaDevolucoes::linhaAtual() const {
    const int r = grid->currentRow();
    return r >= 0 && r < m_linhas.size() ? r : -1;
}

void TfrmListaDevolucoes::imprimirDevolucao(const QString& layout,
                                            std::shared_ptr<ortaga::report::MemoryDataset> cabecalho,
                                            std::shared_ptr<ortaga::report::MemoryDataset> itens) {
    // Loading the layout and showing the report may throw; the error becomes a message here
    // instead of leaving through the click that asked for the print.
    try {
        ortaga::report::Report relatorio;
        relatorio.load(layout);
        // The layout finds its data by these dataset names, so renaming one here means renaming it
        // in the layout as well.
        relatorio.setDataset(QStringLiteral("frxDBPV"), std::move(cabecalho));
        relatorio.setDataset(QStringLiteral("frxDBItens"), std::move(itens));
        relatorio.setDataset(ortaga::forms::NomeDatasetEmpresa, ortaga::forms::datasetEmpresa(contexto()));
        ortaga::forms::mostrarRelatorio(relatorio, this);
    } catch (const std::exception& e) {
        Mensagens::erro(QStringLiteral("Não foi possível imprimir a devolução."), e);
    }
}

void TfrmListaDevolucoes::bbNovoClick() {
    if (bbNovo->isVisible())
        abrir(0, false);
}

void TfrmListaDevolucoes::bbAlterarClick() {
    const int r = linhaAtual();
    if (!bbAlterar->isVisible() || r < 0)
        return;
    // State "F" is refused with the side's own message before the editor opens; F4 still shows
    // such a return.
    if (m_linhas[r].situacao == QLatin1String("F")) {
        Mensagens::informacao(m_lado.finalizada);
        return;
    }
    abrir(m_linhas[r].codigo, false);
}

// Viewing asks for no right and accepts a return in whatever state, needing just a current row.
void TfrmListaDevolucoes::bbViewClick() {
    if (const int r = linhaAtual(); r >= 0)
        abrir(m_linhas[r].codigo, true);
}
