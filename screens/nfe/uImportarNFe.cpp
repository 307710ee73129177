/*
 * Modal window that copies items from sales, budgets, purchase returns or sales returns into one
 * NF-e. It opens through abrir, which asks the service for a refusal first, runs the window and
 * then reads the NF-e back into the caller's object. Inside, a menu page picks the source through
 * mostrar, Filtra fills that source's grid and list, and importar hands over to the routine for
 * the source. Grids, pages and lists share one numbering, given by indice, and row r of a grid
 * stands for entry r of its list. Sales and budgets are taken by tick marks, several at once,
 * while returns are taken one at a time from the current row.
 */
#include "uImportarNFe.h"

#include "GravaLog.h"
#include "Mensagens.h"
#include "Modal.h"
#include "NotasFiscais.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace ortaga::nfe;
using ortaga::Erro;
using ortaga::Mensagens;

namespace {

const QString kData = QStringLiteral("dd/MM/yyyy");

// In a dialog Qt makes push buttons auto-default, so Enter in a field could press one of them.
// Turning that off leaves Enter free for enterComoTab.
QPushButton* botao(QWidget* pai, const char* nome, const QString& texto) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    b->setAutoDefault(false);
    return b;
}

// With selecao an untitled tick column comes first, which gives five columns instead of four and
// moves the others one to the right.
QTableWidget* grade(QWidget* pai, const char* nome, bool selecao) {
    QStringList titulos;
    if (selecao)
        titulos << QString();
    titulos << QStringLiteral("Código") << QStringLiteral("Data") << QStringLiteral("Cliente")
            << QStringLiteral("Total");
    auto* g = new QTableWidget(0, static_cast<int>(titulos.size()), pai);
    g->setObjectName(QLatin1String(nome));
    g->setHorizontalHeaderLabels(titulos);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->setVisible(false);
    // The stretched column is Cliente in both layouts: index 3 after the tick column, index 2
    // without it. The section must already exist, so this comes after the columns are created.
    g->horizontalHeader()->setSectionResizeMode(selecao ? 3 : 2, QHeaderView::Stretch);
    if (selecao)
        g->setColumnWidth(0, 28);
    return g;
}

// This numbering has to agree with the order of the aba calls in the constructor, the array in
// gridAtual, and the literal indexes 0 and 1 in marcados and 2 and 3 in ImportarDevolucao.
// Changing one alone would pair a grid with another source's list.
int indice(OrigemImportacao o) {
    switch (o) {
    case OrigemImportacao::Orcamento:
        return 0;
    case OrigemImportacao::Venda:
        return 1;
    case OrigemImportacao::DevolucaoCompra:
        return 2;
    case OrigemImportacao::DevolucaoVenda:
        return 3;
    }
    // A value outside the four cases falls back to the sales page, so the result is a valid index
    // for the grids and lists.
    return 1;
}

} // namespace

TfrmImportarNFe::TfrmImportarNFe(ortaga::Contexto& contexto, NotaFiscal& nota, QWidget* parent)
    : TfrmDefault(contexto, parent), m_servico(contexto.servico<ortaga::nfe::ServicoNFe>().importacao()),
      m_nota(nota) {
    setObjectName(QStringLiteral("frmImportarNFe"));
    setWindowTitle(QStringLiteral("Importar"));
    resize(900, 560);

    pgPrincipal = new QStackedWidget(this);
    auto* menu = new QWidget(pgPrincipal);
    menu->setObjectName(QStringLiteral("tsMenu"));
    btnPedido = botao(menu, "btnPedido", QStringLiteral("F2 | Pedido"));
    btnOrcamento = botao(menu, "btnOrcamento", QStringLiteral("F3 | Orçamento"));
    btnDevcompra = botao(menu, "btnDevcompra", QStringLiteral("F4 | Devolução Compra"));
    btnDevVenda = botao(menu, "btnDevVenda", QStringLiteral("F5 | Devolução Venda"));
    auto* gm = new QGridLayout(menu);
    int p = 0;
    // Two buttons to a row: the third has p = 2 and lands in row 1, column 0.
    for (QPushButton* b : {btnPedido, btnOrcamento, btnDevcompra, btnDevVenda}) {
        b->setMinimumHeight(80);
        gm->addWidget(b, p / 2, p % 2);
        ++p;
    }

    auto* pagina = new QWidget(pgPrincipal);
    pagina->setObjectName(QStringLiteral("tsImportar"));
    auto* filtro = new QGroupBox(QStringLiteral("Filtrar"), pagina);
    edtNumero = new QLineEdit(filtro);
    edtNumero->setObjectName(QStringLiteral("edtNumero"));
    // At most nine digits, so the largest entry, 999999999, still fits the int that Filtra
    // converts it to. An empty field is accepted.
    edtNumero->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), edtNumero));
    const QDate hoje = QDate::currentDate();
    maskInicio = new QLineEdit(filtro);
    maskInicio->setObjectName(QStringLiteral("maskInicio"));
    // The mask only forces digits into place; a date such as 31/02/2024 can still be typed, which
    // is why Filtra parses the text again.
    maskInicio->setInputMask(QStringLiteral("99/99/9999;_"));
    maskInicio->setText(hoje.toString(kData));
    maskFim = new QLineEdit(filtro);
    maskFim->setObjectName(QStringLiteral("maskFim"));
    maskFim->setInputMask(QStringLiteral("99/99/9999;_"));
    maskFim->setText(hoje.toString(kData));
    edtPessoa = new QLineEdit(filtro);
    edtPessoa->setObjectName(QStringLiteral("edtPessoa"));
    edtPessoa->setMaxLength(100);
    btnFiltrar = botao(filtro, "btnFiltrar", QStringLiteral("Pesquisar"));
    auto* gf = new QGridLayout(filtro);
    gf->addWidget(new QLabel(QStringLiteral("Número"), filtro), 0, 0);
    gf->addWidget(new QLabel(QStringLiteral("Período"), filtro), 0, 1, 1, 2);
    gf->addWidget(new QLabel(QStringLiteral("Selecione o Cliente"), filtro), 0, 3);
    gf->addWidget(edtNumero, 1, 0);
    gf->addWidget(maskInicio, 1, 1);
    gf->addWidget(maskFim, 1, 2);
    gf->addWidget(edtPessoa, 1, 3);
    gf->addWidget(btnFiltrar, 1, 4);
    gf->setColumnStretch(3, 1);

    pgFontes = new QStackedWidget(pagina);
    const auto aba = [this](QTableWidget*& g, const char* nome, QCheckBox** chk, const char* nomeChk) {
        auto* w = new QWidget(pgFontes);
        auto* v = new QVBoxLayout(w);
        v->setContentsMargins(0, 0, 0, 0);
        if (chk) {
            *chk = new QCheckBox(QStringLiteral("Marcar todos"), w);
            (*chk)->setObjectName(QLatin1String(nomeChk));
            v->addWidget(*chk);
        }
        g = grade(w, nome, chk != nullptr);
        v->addWidget(g, 1);
        pgFontes->addWidget(w);
    };
    // The order of these four calls sets the page indexes 0 to 3 that indice returns.
    aba(gridOrcamento, "gridOrcamento", &chkorcamento, "chkorcamento");
    aba(gridVenda, "gridVenda", &ChkVenda, "ChkVenda");
    aba(gridDevCompra, "gridDevCompra", nullptr, nullptr);
    aba(gridDevVenda, "gridDevVenda", nullptr, nullptr);
    BtnImportar = botao(pagina, "BtnImportar", QStringLiteral("F10 | Importar"));
    auto* vp = new QVBoxLayout(pagina);
    vp->addWidget(filtro);
    vp->addWidget(pgFontes, 1);
    auto* rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(BtnImportar);
    vp->addLayout(rodape);

    pgPrincipal->addWidget(menu);
    pgPrincipal->addWidget(pagina);
    auto* v = new QVBoxLayout(this);
    v->addWidget(pgPrincipal);
    pgPrincipal->setCurrentIndex(0);

    connect(btnPedido, &QPushButton::clicked, this, [this] { mostrar(OrigemImportacao::Venda); });
    connect(btnOrcamento, &QPushButton::clicked, this, [this] { mostrar(OrigemImportacao::Orcamento); });
    connect(btnDevcompra, &QPushButton::clicked, this,
            [this] { mostrar(OrigemImportacao::DevolucaoCompra); });
    connect(btnDevVenda, &QPushButton::clicked, this, [this] { mostrar(OrigemImportacao::DevolucaoVenda); });
    connect(btnFiltrar, &QPushButton::clicked, this, [this] { Filtra(); });
    connect(BtnImportar, &QPushButton::clicked, this, [this] { importar(); });
    // Only the grids with a tick column toggle on double click; the return grids rely on the
    // current row.
    for (QTableWidget* g : {gridOrcamento, gridVenda})
        connect(g, &QTableWidget::cellDoubleClicked, this,
                [this, g](int linha) { alternarSelecao(g, linha); });
    connect(chkorcamento, &QCheckBox::toggled, this, [this](bool m) { marcarTodos(gridOrcamento, m); });
    connect(ChkVenda, &QCheckBox::toggled, this, [this](bool m) { marcarTodos(gridVenda, m); });
    teclaBotao(Qt::Key_F2, btnPedido);
    teclaBotao(Qt::Key_F3, btnOrcamento);
    teclaBotao(Qt::Key_F4, btnDevcompra);
    teclaBotao(Qt::Key_F5, btnDevVenda);
    teclaBotao(Qt::Key_F9, btnFiltrar);
    teclaBotao(Qt::Key_F10, BtnImportar);
    ortaga::forms::enterComoTab(this);
}

// False means the NF-e was refused and no window opened. True only tells that the window ran, even
// if the user closed it without importing.
bool TfrmImportarNFe::abrir(ortaga::Contexto& contexto, NotaFiscal& nota, QWidget* parent) {
    const ortaga::nfe::ServicoNFe& familia = contexto.servico<ortaga::nfe::ServicoNFe>();
    ImportacaoNFe servico = familia.importacao();
    if (const QString recusa = servico.recusaNota(nota); !recusa.isEmpty()) {
        Mensagens::informacao(recusa);
        return false;
    }
    {
        TfrmImportarNFe tela(contexto, nota, parent);
        ortaga::forms::executarModal(tela);
    }
    // Read again after the window is gone, however it was closed, because the items may have
    // changed in the meantime. If the NF-e can't be read, the caller's object is left as it
    // stands.
    if (const auto lida = familia.notas().ler(nota.codigo))
        nota = *lida;
    return true;
}

// Switches the page without searching: the grid shows what its last search left, or nothing, until
// Filtra runs. The filter fields are shared by the four sources and keep their contents.
void TfrmImportarNFe::mostrar(OrigemImportacao origem) {
    m_origem = origem;
    pgPrincipal->setCurrentIndex(1);
    pgFontes->setCurrentIndex(indice(origem));
    edtPessoa->setFocus();
}

QTableWidget* TfrmImportarNFe::gridAtual() const {
    QTableWidget* const grades[] = {gridOrcamento, gridVenda, gridDevCompra, gridDevVenda};
    return grades[indice(m_origem)];
}

void TfrmImportarNFe::Filtra() {
    // The search key also exists while the menu page is showing, where no source has been chosen
    // yet.
    if (pgPrincipal->currentIndex() != 1)
        return;
    QTableWidget* g = gridAtual();
    // A reference into m_linhas, so the assignment below updates the list that the import routines
    // read later. List and grid are emptied together first; an invalid date or a failed query then
    // leaves both empty instead of showing rows with no matching entry.
    QList<DocumentoImportavel>& linhas = m_linhas[indice(m_origem)];
    linhas.clear();
    g->setRowCount(0);
    FiltroImportacao f;
    for (QLineEdit* e : {maskInicio, maskFim}) {
        const QDate d = QDate::fromString(e->text(), kData);
        if (!d.isValid()) {
            Mensagens::erro(QStringLiteral("'%1' não é uma data válida").arg(e->text()));
            e->setFocus();
            return;
        }
        (e == maskInicio ? f.inicio : f.fim) = d;
    }
    f.nome = edtPessoa->text();
    try {
        linhas = m_servico.listar(m_origem, f);
    } catch (const std::exception& e) {
        GravaLog(QStringLiteral("Erro -290: ") + QString::fromUtf8(e.what()));
        Mensagens::erro(QString::fromUtf8(e.what()));
        return;
    }
    const bool selecao = g == gridOrcamento || g == gridVenda;
    // Offset of the data columns: with ticks Código is column 1 and Total column 4, without them 0
    // and 3.
    const int base = selecao ? 1 : 0;
    g->setRowCount(static_cast<int>(linhas.size()));
    for (int r = 0; r < linhas.size(); ++r) {
        const DocumentoImportavel& d = linhas[r];
        if (selecao) {
            auto* marca = new QTableWidgetItem;
            // Without ItemIsUserCheckable a click on the box itself changes nothing. The mark
            // changes only through alternarSelecao and marcarTodos, so a double click on the box
            // is not counted twice.
            marca->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            marca->setCheckState(Qt::Unchecked);
            g->setItem(r, 0, marca);
        }
        g->setItem(r, base, new QTableWidgetItem(QString::number(d.codigo)));
        g->setItem(r, base + 1, new QTableWidgetItem(d.data.toString(kData)));
        g->setItem(r, base + 2, new QTableWidgetItem(d.cliente));
        auto* total = new QTableWidgetItem(d.total.toBrazilian(2));
        total->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->setItem(r, base + 3, total);
    }
    // The number positions the list; it does not filter it.
    const int numero = edtNumero->text().toInt();
    // Starts at the first row and moves to the row whose code equals the number: with codes 55, 57
    // and 60, typing 57 selects row 1. An unmatched number keeps row 0, and an empty list selects
    // nothing. For returns, this selection is already the document that would be imported.
    int linha = linhas.isEmpty() ? -1 : 0;
    for (int r = 0; r < linhas.size(); ++r)
        if (linhas[r].codigo == numero)
            linha = r;
    if (linha >= 0)
        g->selectRow(linha);
    // New rows start unticked, so the boxes go back to unchecked as well. Unblocked, the change
    // would run marcarTodos, also on the other grid, which was not reloaded and would lose its
    // marks.
    const QSignalBlocker b1(chkorcamento), b2(ChkVenda);
    chkorcamento->setChecked(false);
    ChkVenda->setChecked(false);
}

void TfrmImportarNFe::alternarSelecao(QTableWidget* grid, int linha) {
    if (linha < 0 || linha >= grid->rowCount() || !grid->item(linha, 0))
        return;
    QTableWidgetItem* i = grid->item(linha, 0);
    i->setCheckState(i->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

void TfrmImportarNFe::marcarTodos(QTableWidget* grid, bool marcado) {
    // Painting is held back so that a long list is redrawn once and not after each row.
    grid->setUpdatesEnabled(false);
    for (int r = 0; r < grid->rowCount(); ++r)
        if (QTableWidgetItem* i = grid->item(r, 0))
            i->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
    grid->setUpdatesEnabled(true);
}

// Returns the codes of the ticked rows in grid order, looked up by row number in the stored list.
// This holds only while the grid is not sorted or otherwise rearranged after Filtra. Only the
// sales and budget grids may be passed.
QList<int> TfrmImportarNFe::marcados(QTableWidget* grid) const {
    const QList<DocumentoImportavel>& linhas = m_linhas[grid == gridOrcamento ? 0 : 1];
    QList<int> r;
    for (int l = 0; l < grid->rowCount() && l < linhas.size(); ++l)
        if (grid->item(l, 0) && grid->item(l, 0)->checkState() == Qt::Checked)
            r << linhas[l].codigo;
    return r;
}

// Asks only when the NF-e already has items. Answering no does not stop the import: the callers
// ignore the result and the new items join the old ones.
bool TfrmImportarNFe::perguntarExclusao(const QString& pergunta) {
    if (!m_servico.temItens(m_nota.codigo) || !Mensagens::confirmacao(pergunta))
        return false;
    m_servico.excluirItens(m_nota);
    return true;
}

void TfrmImportarNFe::importar() {
    if (pgPrincipal->currentIndex() != 1 || !BtnImportar->isEnabled())
        return;
    // The button doubles as a busy flag: the import shows messages and processes events, and the
    // check above turns away a second start while it is off.
    BtnImportar->setEnabled(false);
    // The import routines report refusals by throwing. Ending up here skips their accept, so the
    // window stays open with its marks and the user can correct the choice and try again.
    try {
        switch (m_origem) {
        case OrigemImportacao::Venda:
            ImportarPedido();
            break;
        case OrigemImportacao::Orcamento:
            ImportarOrcamento();
            break;
        case OrigemImportacao::DevolucaoCompra:
            ImportarDevolucao(false);
            break;
        case OrigemImportacao::DevolucaoVenda:
            ImportarDevolucao(true);
            break;
        }
    } catch (const Erro& e) {
        GravaLog(QStringLiteral("Erro -291: ") + e.mensagem());
        Mensagens::erro(e.mensagem());
    } catch (const std::exception& e) {
        GravaLog(QStringLiteral("Erro -291: ") + QString::fromUtf8(e.what()));
        Mensagens::erro(QString::fromUtf8(e.what()));
    }
    BtnImportar->setEnabled(true);
}

void TfrmImportarNFe::ImportarPedido() {
    const QList<int> vendas = marcados(gridVenda);
    // Refused before the old items are offered for deletion: a refusal leaves the NF-e as it was.
    if (const QString recusa = m_servico.recusaVendas(vendas); !recusa.isEmpty())
        throw Erro(recusa);
    perguntarExclusao(QStringLiteral("Deseja Excluir os Itens?"));
    if (!vendas.isEmpty())
        m_servico.importarVendas(m_nota, vendas);
    // Lets pending repaints through before the message, while user input stays queued so that no
    // click or key starts another command here.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    Mensagens::informacao(QStringLiteral("Importação realizada com sucesso!"));
    accept();
}

void TfrmImportarNFe::ImportarOrcamento() {
    perguntarExclusao(QStringLiteral("Deseja Excluir os Itens?"));
    const QList<int> orcamentos = marcados(gridOrcamento);
    if (!orcamentos.isEmpty())
        m_servico.importarOrcamentos(m_nota, orcamentos);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    Mensagens::informacao(QStringLiteral("Importação realizada com sucesso!"));
    accept();
}

void TfrmImportarNFe::ImportarDevolucao(bool venda) {
    QTableWidget* g = venda ? gridDevVenda : gridDevCompra;
    const QList<DocumentoImportavel>& linhas = m_linhas[venda ? 3 : 2];
    // The row is -1 when the grid has no current row, as after a search that found nothing, and
    // this is refused before the deletion question is asked.
    const int r = g->currentRow();
    if (r < 0 || r >= linhas.size())
        throw Erro(venda ? QStringLiteral("Devolução de Venda não está Fechada ou não existe!")
                         : QStringLiteral("Devolução de Compra não está Fechada ou não existe!"));
    perguntarExclusao(venda ? QStringLiteral("Deseja Excluir  os Itens?")
                            : QStringLiteral("Deseja Excluir os Itens?"));
    if (venda)
        m_servico.importarDevolucaoVenda(m_nota, linhas[r].codigo);
    else
        m_servico.importarDevolucaoCompra(m_nota, linhas[r].codigo);
    Mensagens::informacao(QStringLiteral("Importação realizada com sucesso!"));
    accept();
}
