// The sale screen's restaurant tab: the tiles of the tables, occupying, selecting, renaming and freeing a
// table, and the items of the selected table's sale.
#include "uPDVMesas.h"

#include "uDefault.h"
#include "uPDVComando.h"

#include "Erro.h"
#include "GravaLog.h"
#include "Mensagens.h"
#include "Modal.h"
#include "uTransfComanda.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace ortaga;
using namespace ortaga::pos;

namespace {

// Tile pictures: a free table green, an occupied one red.
QIcon figuraMesa(bool livre) {
    QPixmap p(48, 48);
    // A new QPixmap has undefined contents, so it is cleared before drawing.
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(livre ? QColor(0, 160, 60) : QColor(200, 30, 30));
    g.setPen(Qt::NoPen);
    // The table top spans x 4 to 44 and y 14 to 30; the two legs start at y 30, right below it,
    // and end at 44.
    g.drawRoundedRect(QRectF(4, 14, 40, 16), 4, 4);
    g.drawRect(QRectF(8, 30, 5, 14));
    g.drawRect(QRectF(35, 30, 5, 14));
    return QIcon(p);
}

} // namespace

// The order matters: the three montar steps create the widgets, dispor places them and ligar
// connects them. montarEntrada also takes the entry panel out of the tab's layout, and montarItens
// gives it its new place.
TPaginaMesas::TPaginaMesas(TelaMesasPDV tela, Contexto& contexto, QWidget* aba)
    : QObject(aba), m_tela(std::move(tela)), m_contexto(contexto), m_aba(aba) {
    montarEntrada();
    montarNome();
    montarItens();
    dispor();
    ligar();
}

Mesas& TPaginaMesas::mesas() const {
    return m_tela.servicos->mesas();
}

void TPaginaMesas::montarEntrada() {
    QWidget* pnRestaurante = m_tela.painelEntrada;
    // The tab must already have a QVBoxLayout, since the cast result is used without a test here
    // and in dispor.
    qobject_cast<QVBoxLayout*>(m_aba->layout())->removeWidget(pnRestaurante);
    // The entry fields under their names, as on the other tabs.
    delete pnRestaurante->layout();
    // A widget can hold only one layout, so the old one has to be gone before this one is created.
    // Deleting a layout does not delete the widgets it arranged, so the fields can be placed
    // again.
    auto* entrada = new QGridLayout(pnRestaurante);
    entrada->setContentsMargins(0, 0, 0, 0);
    int coluna = 0;
    for (const auto& [titulo, campo] : {std::pair{QStringLiteral("Produto"), m_tela.produto},
                                        std::pair{QStringLiteral("Quantidade"), m_tela.qtd},
                                        std::pair{QStringLiteral("Preço"), m_tela.preco}}) {
        auto* rotulo = new QLabel(titulo, pnRestaurante);
        rotulo->setBuddy(campo);
        entrada->addWidget(rotulo, 0, coluna);
        entrada->addWidget(campo, 1, coluna);
        // Stretches of 3, 1 and 1 give the product field three fifths of the width to share.
        entrada->setColumnStretch(coluna, coluna == 0 ? 3 : 1);
        ++coluna;
    }

    m_DBCtrlGrid1 = new QListWidget(m_aba);
    m_DBCtrlGrid1->setObjectName(QStringLiteral("DBCtrlGrid1"));
    m_DBCtrlGrid1->setViewMode(QListView::IconMode);
    m_DBCtrlGrid1->setMovement(QListView::Static);
    m_DBCtrlGrid1->setResizeMode(QListView::Adjust);
    // The cell leaves room for the 48 pixel picture and the number under it. The fixed width below
    // counts on its 78 pixels (4 * 78 = 312), so change both together.
    m_DBCtrlGrid1->setGridSize(QSize(78, 84));
    m_DBCtrlGrid1->setIconSize(QSize(48, 48));
    m_DBCtrlGrid1->setWrapping(true);
    m_DBCtrlGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Four tiles across.
    m_DBCtrlGrid1->setFixedWidth(4 * 78 + 2 * m_DBCtrlGrid1->frameWidth() + 24);
}

void TPaginaMesas::montarNome() {
    m_DBText3 = new QLabel(m_aba);
    m_DBText3->setObjectName(QStringLiteral("DBText3"));
    QFont grande = m_DBText3->font();
    // Integer arithmetic from left to right: 9 points become 27 / 2 = 13.
    grande.setPointSize(grande.pointSize() * 3 / 2);
    grande.setBold(true);
    m_DBText3->setFont(grande);
    m_DBText4 = new QLabel(m_aba);
    m_DBText4->setObjectName(QStringLiteral("DBText4"));
    m_DBText4->setFont(grande);
    m_Label11 = new TLabelComando(QStringLiteral("Alt+F1  Alterar nome"), m_aba);
    m_Label11->setObjectName(QStringLiteral("Label11"));
    m_Label11->setCursor(Qt::PointingHandCursor);
    connect(m_Label11, &TLabelComando::clicado, this, [this] { AlterarNomeMesa(); });

    m_Panel26 = new QWidget(m_aba);
    m_Panel26->setObjectName(QStringLiteral("Panel26"));
    m_DBEdit1 = new QLineEdit(m_Panel26);
    m_DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    m_DBEdit1->setMaxLength(30);
    m_btnGravar = new QPushButton(QStringLiteral("Gravar"), m_Panel26);
    m_btnGravar->setObjectName(QStringLiteral("btnGravar"));
    m_btnGravar->setToolTip(QStringLiteral("Gravar"));
    m_btnCancelar = new QPushButton(QStringLiteral("Cancelar"), m_Panel26);
    m_btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    m_btnCancelar->setToolTip(QStringLiteral("Cancelar"));
    for (QPushButton* b : {m_btnGravar, m_btnCancelar})
        b->setAutoDefault(false);
    auto* barra = new QHBoxLayout(m_Panel26);
    barra->setContentsMargins(0, 0, 0, 0);
    barra->addWidget(m_DBEdit1, 1);
    barra->addWidget(m_btnGravar);
    barra->addWidget(m_btnCancelar);
    // The name editor takes the place of the name labels only while mostrarNomeMesa(true) is in
    // force.
    m_Panel26->hide();
    connect(m_btnGravar, &QPushButton::clicked, this, [this] { btnGravarNomeClick(); });
    connect(m_btnCancelar, &QPushButton::clicked, this, [this] { btnCancelarNomeClick(); });
    // Qt reports the main key as Key_Return and the keypad's as Key_Enter, so both are bound.
    m_tela.janela->teclaEm(Qt::Key_Return, m_DBEdit1, [this] { btnGravarNomeClick(); });
    m_tela.janela->teclaEm(Qt::Key_Enter, m_DBEdit1, [this] { btnGravarNomeClick(); });
    m_tela.janela->teclaEm(Qt::Key_Escape, m_DBEdit1, [this] { btnCancelarNomeClick(); });
}

void TPaginaMesas::montarItens() {
    m_PanelRestaurante = new QWidget(m_aba);
    m_PanelRestaurante->setObjectName(QStringLiteral("PanelRestaurante"));
    m_DBGridR = new QTableWidget(0, 5, m_PanelRestaurante);
    m_DBGridR->setObjectName(QStringLiteral("DBGridR"));
    m_DBGridR->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Descrição"),
                                          QStringLiteral("Qtd."), QStringLiteral("Preço"),
                                          QStringLiteral("Total")});
    m_DBGridR->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_DBGridR->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_DBGridR->verticalHeader()->hide();
    m_DBGridR->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_lblGeral = new QLabel(QStringLiteral("0,00"), m_PanelRestaurante);
    m_lblGeral->setObjectName(QStringLiteral("lblGeral"));
    m_lblGeral->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont total = m_lblGeral->font();
    total.setPointSize(total.pointSize() * 2);
    total.setBold(true);
    m_lblGeral->setFont(total);
    auto* itens = new QVBoxLayout(m_PanelRestaurante);
    itens->setContentsMargins(0, 0, 0, 0);
    // Adding the entry panel here makes it a child of m_PanelRestaurante, so disabling that panel
    // also blocks typing an item.
    itens->addWidget(m_tela.painelEntrada);
    itens->addWidget(m_DBGridR, 1);
    itens->addWidget(m_lblGeral);
    // Disabled until Restaurante_Status_Mesa finds an occupied table selected.
    m_PanelRestaurante->setEnabled(false);
}

void TPaginaMesas::dispor() {
    auto* nome = new QHBoxLayout;
    nome->addWidget(m_DBText3, 1);
    nome->addWidget(m_DBText4);
    nome->addWidget(m_Label11);
    auto* direita = new QVBoxLayout;
    direita->addLayout(nome);
    direita->addWidget(m_Panel26);
    direita->addWidget(m_PanelRestaurante, 1);
    auto* linha = new QHBoxLayout;
    linha->addWidget(m_DBCtrlGrid1);
    linha->addLayout(direita, 1);
    qobject_cast<QVBoxLayout*>(m_aba->layout())->addLayout(linha, 1);
}

void TPaginaMesas::ligar() {
    // currentRowChanged stays silent when the tile clicked is already the current one, so this
    // connection is what opens its sale again. A click on another tile raises both signals, so
    // ImgOcupadoClick has to bear being run twice in a row.
    connect(m_DBCtrlGrid1, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* i) { ImgOcupadoClick(m_DBCtrlGrid1->row(i)); });
    connect(m_DBCtrlGrid1, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* i) { imgLivreDblClick(m_DBCtrlGrid1->row(i)); });
    // By keyboard: the arrows select, Enter occupies.
    connect(m_DBCtrlGrid1, &QListWidget::currentRowChanged, this, [this](int r) { ImgOcupadoClick(r); });
    m_tela.janela->teclaEm(Qt::Key_Return, m_DBCtrlGrid1,
                           [this] { imgLivreDblClick(m_DBCtrlGrid1->currentRow()); });
    m_tela.janela->teclaEm(Qt::Key_Enter, m_DBCtrlGrid1,
                           [this] { imgLivreDblClick(m_DBCtrlGrid1->currentRow()); });

    m_tela.janela->tecla(Qt::Key_F1, Qt::AltModifier, [this] { AlterarNomeMesa(); });
}

void TPaginaMesas::btnTransferirMesaClick() {
    TfrmTransfComanda transferencia(m_contexto, m_tela.contexto(), m_tela.janela);
    if (forms::executarModal(transferencia) != QDialog::Accepted)
        return;
    // The screen shows the selected table as it is now, on its last item.
    Retaurante_abre_mesa();
    // The reload above blocks the list's signals and so opens no sale; this call does it for the
    // row that stayed selected.
    ImgOcupadoClick(m_DBCtrlGrid1->currentRow());
    if (!m_tela.venda->itens().isEmpty())
        m_DBGridR->selectRow(static_cast<int>(m_tela.venda->itens().size()) - 1);
}

// Returns 0 when no table is selected; callers test for a code above 0.
int TPaginaMesas::mesaAtual() const {
    const Mesa* m = mesaSelecionada();
    return m ? m->codigo : 0;
}

// The tile rows and qryMesas run in the same order, so the current row indexes both. The pointer
// leads into qryMesas and must not be used after Retaurante_abre_mesa, which replaces the list.
const Mesa* TPaginaMesas::mesaSelecionada() const {
    const int r = m_DBCtrlGrid1 ? m_DBCtrlGrid1->currentRow() : -1;
    return r >= 0 && r < qryMesas.size() ? &qryMesas[r] : nullptr;
}

// Reads the tables again and rebuilds the tiles without opening a sale; callers that need one open
// it afterwards. The selection is kept by table code, as its row may move when the list changes.
void TPaginaMesas::Retaurante_abre_mesa() {
    const int manter = mesaAtual();
    try {
        qryMesas = mesas().listar();
    } catch (const Erro& e) {
        // After a failed reading both the list and the tiles end up empty, so no row points to a
        // table that is not there.
        qryMesas.clear();
        Mensagens::erro(e.mensagem());
    }
    // Without the block, clear and setCurrentRow would raise currentRowChanged, and
    // ImgOcupadoClick would open sales in the middle of the rebuild.
    const QSignalBlocker bloqueio(m_DBCtrlGrid1);
    m_DBCtrlGrid1->clear();
    // The first table is selected when the former one is gone, and -1 selects nothing in an empty
    // list. With codes 1, 3, 5 and 3 to keep, atual ends as 1.
    int atual = qryMesas.isEmpty() ? -1 : 0;
    for (int i = 0; i < qryMesas.size(); ++i) {
        const Mesa& m = qryMesas[i];
        // The code is padded to three digits, so table 7 reads 007.
        auto* item = new QListWidgetItem(figuraMesa(!m.ocupada()),
                                         QStringLiteral("%1").arg(m.codigo, 3, 10, QLatin1Char('0')));
        item->setToolTip(m.descricao + QStringLiteral(" - ") + m.VIRTUAL_SITUACAO());
        item->setData(Qt::UserRole, m.codigo);
        m_DBCtrlGrid1->addItem(item);
        if (m.codigo == manter)
            atual = i;
    }
    m_DBCtrlGrid1->setCurrentRow(atual);
    Restaurante_Status_Mesa();
}

// Works from qryMesas as last read. A table taken at another terminal therefore shows as occupied
// only after Retaurante_abre_mesa. Callers test the panel afterwards to decide whether the product
// field gets the focus.
void TPaginaMesas::Restaurante_Status_Mesa() {
    const Mesa* m = mesaSelecionada();
    m_PanelRestaurante->setEnabled(m && m->ocupada());
    m_DBText3->setText(m ? m->descricao : QString());
    m_DBText4->setText(m ? m->VIRTUAL_SITUACAO() : QString());
}

void TPaginaMesas::ImgOcupadoClick(int linha) {
    // currentRow gives -1 for an empty list, and callers pass it on unchecked.
    if (linha < 0 || linha >= qryMesas.size())
        return;
    if (m_DBCtrlGrid1->currentRow() != linha) {
        // Blocked so that selecting the row does not call this method again through
        // currentRowChanged.
        const QSignalBlocker bloqueio(m_DBCtrlGrid1);
        m_DBCtrlGrid1->setCurrentRow(linha);
    }
    try {
        m_tela.abrirVenda(mesas().vendaAberta(qryMesas[linha].codigo));
    } catch (const Erro& e) {
        Mensagens::erro(e.mensagem());
    }
    Restaurante_Status_Mesa();
    if (m_PanelRestaurante->isEnabled())
        m_tela.produto->setFocus();
}

// Occupies the table through the service, reads the tiles again and opens the sale that ocupar
// returned.
void TPaginaMesas::imgLivreDblClick(int linha) {
    if (!m_tela.abaAtiva() || linha < 0 || linha >= qryMesas.size())
        return;
    // The table is selected first, so that the reload below keeps it as the current one.
    ImgOcupadoClick(linha);
    // A copy, because the reload replaces qryMesas and the error path still needs the code.
    const Mesa mesa = qryMesas[linha];
    try {
        // Seen free here: when another terminal occupied it meanwhile, this one is told and changes nothing.
        const int venda = mesas().ocupar(mesa.codigo, m_tela.contexto(), !mesa.ocupada());
        Retaurante_abre_mesa();
        m_tela.abrirVenda(venda);
    } catch (const Erro& e) {
        Mensagens::erro(e.mensagem());
        // When occupying fails, the tiles are read again and the sale the table has now is opened,
        // so the screen follows the stored state.
        Retaurante_abre_mesa();
        m_tela.abrirVenda(mesas().vendaAberta(mesa.codigo));
    }
    Restaurante_Status_Mesa();
    if (m_PanelRestaurante->isEnabled())
        m_tela.produto->setFocus();
}

void TPaginaMesas::btnAbrirMesaClick() {
    if (!m_tela.abaAtiva())
        return;
    const std::optional<QString> resposta = m_tela.pedirNumero();
    // An empty optional means that no number was given, which is not an error.
    if (!resposta)
        return;
    try {
        const int venda = mesas().abrirPorNumero(*resposta, m_tela.contexto());
        // The number is needed only to find the tile: " 07 " gives 7.
        const int numero = resposta->trimmed().toInt();
        Retaurante_abre_mesa();
        // Signals are live here, so a change of row also runs ImgOcupadoClick. The abrirVenda
        // after the loop comes last and settles which sale is shown. A number without a tile
        // leaves the selection as it was.
        for (int i = 0; i < qryMesas.size(); ++i)
            if (qryMesas[i].codigo == numero)
                m_DBCtrlGrid1->setCurrentRow(i);
        m_tela.abrirVenda(venda);
        Restaurante_Status_Mesa();
        if (m_PanelRestaurante->isEnabled())
            m_tela.produto->setFocus();
    } catch (const Erro& e) {
        Mensagens::erro(e.mensagem());
    }
}

void TPaginaMesas::btnAtualizaMesaClick() {
    if (!m_tela.abaAtiva())
        return;
    Retaurante_abre_mesa();
    // The reload only redraws the tiles; this opens the selected table's sale as it is now.
    ImgOcupadoClick(m_DBCtrlGrid1->currentRow());
}

void TPaginaMesas::mostrarNomeMesa(bool editando) {
    // The list type is spelled out because the labels have different pointer types, from which
    // none could be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{m_DBText3, m_DBText4, m_Label11})
        w->setVisible(!editando);
    m_Panel26->setVisible(editando);
}

void TPaginaMesas::AlterarNomeMesa() {
    // Alt+F1 is bound to the whole window, so the mode is tested here to keep it from acting on
    // the other tabs.
    if (m_tela.venda->modo() != ModoVenda::Mesas || !m_DBCtrlGrid1->isEnabled() || !mesaSelecionada())
        return;
    mostrarNomeMesa(true);
    m_DBEdit1->setText(mesaSelecionada()->descricao);
    m_DBEdit1->setFocus();
    m_DBEdit1->selectAll();
}

void TPaginaMesas::btnGravarNomeClick() {
    const Mesa* m = mesaSelecionada();
    // An unchanged name skips the storage and just closes the editor. A blank one keeps the editor
    // open.
    if (m && m_DBEdit1->text() != m->descricao) {
        if (m_DBEdit1->text().trimmed().isEmpty()) {
            Mensagens::atencao(QStringLiteral("Digite o nome da mesa!"));
            m_DBEdit1->setFocus();
            return;
        }
        try {
            mesas().renomear(m->codigo, m_DBEdit1->text());
        } catch (const Erro& e) {
            Mensagens::erro(e.mensagem());
        }
        // The tiles are read again after an error too, so they show the stored name. From here on
        // m no longer points to a valid table.
        Retaurante_abre_mesa();
    }
    mostrarNomeMesa(false);
    m_tela.focoProduto();
}

void TPaginaMesas::btnCancelarNomeClick() {
    const Mesa* m = mesaSelecionada();
    // The question is asked only when the text differs from the stored name; answering no returns
    // to the field with the text kept.
    if (m && m_DBEdit1->text() != m->descricao &&
        !Mensagens::confirmacao(QStringLiteral("Deseja cancelar a alteração?"))) {
        m_DBEdit1->setFocus();
        return;
    }
    mostrarNomeMesa(false);
    m_tela.focoProduto();
}

// An error in freeing the table is logged and goes no further, so the tiles are still read again
// and the screen still leaves the closed sale.
void TPaginaMesas::mesaFechada(int venda) {
    const int mesa = mesaAtual();
    if (mesa > 0) {
        try {
            mesas().liberarAoFechar(mesa, venda);
        } catch (const Erro& e) {
            // The sale is closed: the table is freed by hand (Ctrl+M shows it as it is).
            GravaLog(QStringLiteral("Erro -210: ") + e.mensagem());
        }
    }
    Retaurante_abre_mesa();
    m_tela.abrirVenda(0);
}

void TPaginaMesas::mesaCancelada(int venda) {
    // Unlike in mesaFechada, an error here passes to the caller, and the tiles are then not read
    // again.
    if (const int mesa = mesaAtual(); mesa > 0)
        mesas().liberarAoCancelar(mesa, venda);
    Retaurante_abre_mesa();
}

void TPaginaMesas::mostrarItens() {
    // Setting the row count first drops surplus rows and makes room for new ones; setItem then
    // replaces the cells of the rows that remain.
    m_DBGridR->setRowCount(static_cast<int>(m_tela.venda->itens().size()));
    for (int i = 0; i < m_tela.venda->itens().size(); ++i) {
        const LinhaVenda& l = m_tela.venda->itens()[i];
        // The order must match the five column headings set in montarItens. Quantities show three
        // decimals, money two.
        const QString celulas[] = {QString::number(l.produto), l.descricao,
                                   paraMoeda(l.quantidade).toBrazilian(3), l.preco.toBrazilian(2),
                                   l.valor.toBrazilian(2)};
        for (int c = 0; c < 5; ++c)
            m_DBGridR->setItem(i, c, new QTableWidgetItem(celulas[c]));
    }
    // A negative cursor means no current item, and the grid's selection is left alone.
    if (const int cursor = m_tela.cursorItem(); cursor >= 0)
        m_DBGridR->selectRow(cursor);
    // The total is the sale's own, not a sum of the rows shown.
    m_lblGeral->setText(m_tela.venda->venda().total.toBrazilian(2));
}
