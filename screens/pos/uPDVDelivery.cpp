/*
 * Builds the delivery tab and takes its orders from typing through approval, production and travel
 * to payment. The sale screen's own entry fields are moved into the order page, and m_tela's
 * callbacks open, finish and cancel sales on the screen. The queue pages keep the rows last read
 * in m_filas; atualizarFila() reads them again and rolarFila() shows the details of the current
 * one. btnFinalizaClick() moves an order one stage on, according to the page in front. While
 * m_mostrando is set, gravarOpcoes() writes nothing, so filling the page is not taken for the
 * clerk's input.
 */
#include "uPDVDelivery.h"

#include "Comandas.h"
#include "DMImpressao.h"
#include "Erro.h"
#include "Mensagens.h"
#include "uCadPessoaRapido.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

using namespace ortaga;
using namespace ortaga::pos;

namespace {

// An empty read-only grid whose selection is one whole row, so the current row can stand for one
// record. `pai` owns it.
QTableWidget* grade(QWidget* pai, const QString& nome, const QStringList& colunas) {
    auto* g = new QTableWidget(0, static_cast<int>(colunas.size()), pai);
    g->setObjectName(nome);
    g->setHorizontalHeaderLabels(colunas);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    return g;
}

// Makes the grid as long as `linhas`. The table owns its items and deletes the one replaced by
// setItem. Texts beyond the last column are dropped, and a row with fewer texts than columns
// leaves its remaining cells as they were, so callers pass full rows.
void preencher(QTableWidget* g, const QList<QStringList>& linhas) {
    g->setRowCount(static_cast<int>(linhas.size()));
    for (int i = 0; i < linhas.size(); ++i)
        for (int c = 0; c < linhas[i].size() && c < g->columnCount(); ++c)
            g->setItem(i, c, new QTableWidgetItem(linhas[i][c]));
}

// An invalid date gives an empty cell.
QString data(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// Runs an action when a control loses the focus.
class AoSair : public QObject {
public:
    // Owned by `dono`, not by the watched control, so one owner can hold the filters of several
    // fields.
    AoSair(QObject* dono, std::function<void()> acao) : QObject(dono), m_acao(std::move(acao)) {}
    bool eventFilter(QObject* alvo, QEvent* e) override {
        // A message box or a list popping up is no leaving of the field.
        if (e->type() == QEvent::FocusOut) {
            const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
            if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason)
                m_acao();
        }
        // The event goes on to the control in any case; the action is an addition to its normal
        // handling.
        return QObject::eventFilter(alvo, e);
    }

private:
    std::function<void()> m_acao;
};

} // namespace

// m_tela has to be in place before montar(), which moves the screen's fields it points to and
// binds its keys.
TPaginaDelivery::TPaginaDelivery(TelaDeliveryPDV tela, Contexto& contexto, QWidget* aba,
                                 QWidget* painelPedido)
    : QObject(aba), m_tela(std::move(tela)), m_contexto(contexto) {
    montar(aba, painelPedido);
}

Delivery& TPaginaDelivery::delivery() const {
    return m_tela.servicos->delivery();
}

int TPaginaDelivery::clientePadrao() const {
    return m_tela.venda->clientePadrao();
}

TPaginaDelivery::Fila TPaginaDelivery::montarFila(QWidget* pagina, const QStringList& colunas, bool itens) {
    Fila f;
    auto* l = new QVBoxLayout(pagina);
    f.pedidos = grade(pagina, pagina->objectName() + QStringLiteral("Grid"), colunas);
    l->addWidget(f.pedidos, 2);
    if (itens) {
        auto* baixo = new QHBoxLayout;
        f.itens = grade(pagina, pagina->objectName() + QStringLiteral("Itens"),
                        {QStringLiteral("N.º Item"), QStringLiteral("Descrição do Produto"),
                         QStringLiteral("Quantidade"), QStringLiteral("Valor un."),
                         QStringLiteral("Valor Total"), QStringLiteral("Observação")});
        f.observacoes = new QPlainTextEdit(pagina);
        f.observacoes->setReadOnly(true);
        f.observacoes->setMaximumWidth(300);
        baixo->addWidget(f.itens, 1);
        baixo->addWidget(f.observacoes);
        l->addLayout(baixo, 1);
        auto* rodape = new QHBoxLayout;
        f.local = new QLabel(pagina);
        f.local->setObjectName(pagina->objectName() + QStringLiteral("Local"));
        rodape->addWidget(f.local, 1);
        rodape->addWidget(new QLabel(QStringLiteral("Entregador:"), pagina));
        f.entregador = new QComboBox(pagina);
        f.entregador->setObjectName(pagina->objectName() + QStringLiteral("Entregador"));
        f.entregador->setMinimumWidth(200);
        rodape->addWidget(f.entregador);
        l->addLayout(rodape);
    }
    return f;
}

// Builds in a fixed order: fields, their layout, the queues, then the connections. The page-change
// handler is connected last, so the tabs added here do not set it off while the pages are
// incomplete.
void TPaginaDelivery::montar(QWidget* aba, QWidget* painelPedido) {
    m_PgCtlDelivery = new QTabWidget(aba);
    m_PgCtlDelivery->setObjectName(QStringLiteral("PgCtlDelivery"));
    if (QLayout* l = aba->layout()) {
        // The panel leaves the tab's layout and the page control takes its place; the panel comes
        // back inside the order page.
        l->removeWidget(painelPedido);
        l->addWidget(m_PgCtlDelivery);
    }

    // Order page: the sale screen's entry fields laid out again with what this page adds.
    auto* pedido = new QWidget;
    pedido->setObjectName(QStringLiteral("tabPedido"));
    painelPedido->setParent(pedido);
    (new QVBoxLayout(pedido))->addWidget(painelPedido);
    // A widget holds one layout at a time, so the old one must go before disporPedido() can
    // install its grid. Deleting a layout leaves the widgets it arranged alive.
    delete painelPedido->layout();
    montarCamposPedido(painelPedido);
    disporPedido(painelPedido);
    m_PgCtlDelivery->addTab(pedido, QStringLiteral("Pedido"));
    montarFilas();
    ligarPedido(pedido);
}

void TPaginaDelivery::montarCamposPedido(QWidget* painelPedido) {
    QLineEdit* fone = m_tela.fone;
    // Digits only, at most 11: the brackets and the space of the placeholder cannot be typed. A
    // validator limits typing, not text set by code.
    fone->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,11}")), fone));
    fone->setPlaceholderText(QStringLiteral("(DD) número"));
    m_grpFone = new QGroupBox(QStringLiteral("Alt+F1 | Celular"), painelPedido);
    (new QVBoxLayout(m_grpFone))->addWidget(fone);
    m_edtCliente = new QLabel(painelPedido);
    m_edtCliente->setObjectName(QStringLiteral("edtCliente"));
    QFont negrito = m_edtCliente->font();
    negrito.setBold(true);
    m_edtCliente->setFont(negrito);
    m_pnEndereco = new QLabel(painelPedido);
    m_pnEndereco->setObjectName(QStringLiteral("pnEndereco"));
    m_DBGridClie = grade(painelPedido, QStringLiteral("DBGridClie"),
                         {QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Endereço"),
                          QStringLiteral("Numero"), QStringLiteral("Celular")});
    // Hidden explicitly, which is the state Esc() tests; the list appears once a phone is typed.
    m_DBGridClie->hide();
    m_edtObsD = new QLineEdit(painelPedido);
    m_edtObsD->setObjectName(QStringLiteral("edtObsD"));
    m_edtObsD->setMaxLength(200);
    m_DBGridD = grade(painelPedido, QStringLiteral("DBGridD"),
                      {QStringLiteral("Item"), QStringLiteral("Código"), QStringLiteral("Descrição"),
                       QStringLiteral("Qtd"), QStringLiteral("Preço"), QStringLiteral("Total")});
    m_DbChkRetirar = new QCheckBox(QStringLiteral("Retirar no balcão"), painelPedido);
    m_DbChkRetirar->setObjectName(QStringLiteral("DbChkRetirar"));
    m_DbChkEncomenda = new QCheckBox(QStringLiteral("Encomenda"), painelPedido);
    m_DbChkEncomenda->setObjectName(QStringLiteral("DbChkEncomenda"));
    m_DbChkAprovacao = new QCheckBox(QStringLiteral("Necessita aprovação"), painelPedido);
    m_DbChkAprovacao->setObjectName(QStringLiteral("DbChkAprovacao"));
    m_lblPrevisao = new QLabel(QStringLiteral("Previsão de entrega"), painelPedido);
    m_DtPrevisao = new QDateEdit(QDate::currentDate(), painelPedido);
    m_DtPrevisao->setObjectName(QStringLiteral("DtPrevisao"));
    m_DtPrevisao->setCalendarPopup(true);
    m_DtHoraPrevisao = new QTimeEdit(QTime::currentTime(), painelPedido);
    m_DtHoraPrevisao->setObjectName(QStringLiteral("DtHoraPrevisao"));
    m_MemoObs = new QPlainTextEdit(painelPedido);
    m_MemoObs->setObjectName(QStringLiteral("MemoObs"));
    m_MemoObs->setMaximumHeight(60);
    // Tab moves on instead of entering a tab character, and leaving the field is what saves the
    // text.
    m_MemoObs->setTabChangesFocus(true);
    m_lblTotalD = new QLabel(QStringLiteral("0,00"), painelPedido);
    m_lblTotalD->setObjectName(QStringLiteral("lblTotalD"));
    QFont grande = m_lblTotalD->font();
    grande.setPointSize(grande.pointSize() * 2);
    grande.setBold(true);
    m_lblTotalD->setFont(grande);
    m_lblTotalD->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void TPaginaDelivery::disporPedido(QWidget* painelPedido) {
    auto* g = new QGridLayout(painelPedido);
    // Puts a field under its title in a small container. Adding the field to the container's
    // layout also moves it there from its former parent, which is how the screen's product,
    // quantity and price fields get here.
    const auto rotulado = [painelPedido](const QString& titulo, QWidget* w) {
        auto* c = new QWidget(painelPedido);
        auto* v = new QVBoxLayout(c);
        v->setContentsMargins(0, 0, 0, 0);
        v->addWidget(new QLabel(titulo, c));
        v->addWidget(w);
        return c;
    };
    g->addWidget(m_grpFone, 0, 0);
    auto* cliente = new QVBoxLayout;
    cliente->addWidget(m_edtCliente);
    cliente->addWidget(m_pnEndereco);
    g->addLayout(cliente, 0, 1, 1, 3);
    // While hidden, the list takes no height, and the rows below move up.
    g->addWidget(m_DBGridClie, 1, 0, 1, 4);
    g->addWidget(rotulado(QStringLiteral("Produto"), m_tela.produto), 2, 0, 1, 2);
    g->addWidget(rotulado(QStringLiteral("Observação (Ctrl+O)"), m_edtObsD), 2, 2, 1, 2);
    g->addWidget(rotulado(QStringLiteral("Quantidade"), m_tela.qtd), 3, 0);
    g->addWidget(rotulado(QStringLiteral("Preço"), m_tela.preco), 3, 1);
    g->addWidget(rotulado(QStringLiteral("Total do Pedido"), m_lblTotalD), 3, 2, 1, 2);
    g->addWidget(m_DBGridD, 4, 0, 1, 4);
    auto* opcoes = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{m_DbChkRetirar, m_DbChkEncomenda, m_DbChkAprovacao,
                                                      m_lblPrevisao, m_DtPrevisao, m_DtHoraPrevisao})
        opcoes->addWidget(w);
    opcoes->addStretch();
    g->addLayout(opcoes, 5, 0, 1, 4);
    g->addWidget(rotulado(QStringLiteral("Observações do pedido"), m_MemoObs), 6, 0, 1, 4);
    // Extra height goes to the order's items.
    g->setRowStretch(4, 1);
    // On this page the price is shown but cannot be typed.
    m_tela.preco->setReadOnly(true);
}

// The order of `paginas` is the order of the tabs: entry i becomes tab i + 1 and m_filas[i + 1],
// because tab 0 is the order page. Entry 0, tabProducao, is thus tab 1. A page inserted or moved
// here has to agree with the page constants used elsewhere.
void TPaginaDelivery::montarFilas() {
    const QStringList base{QStringLiteral("N.º Pedido"),       QStringLiteral("Data Emissão"),
                           QStringLiteral("Data Saída"),       QStringLiteral("Nome do Cliente"),
                           QStringLiteral("Nome do Vendedor"), QStringLiteral("Operador"),
                           QStringLiteral("Valor Total")};
    // The two columns added here are filled by atualizarFila() in the same order; the approval
    // page's two extra ones likewise.
    QStringList producao = base;
    producao[0] = QStringLiteral("Nº Pedido");
    producao << QStringLiteral("Tipo do Pedido") << QStringLiteral("Previsão Entrega");
    const struct {
        const char* nome;
        const char* titulo;
        QStringList colunas;
        bool itens;
    } paginas[] = {
        {"tabProducao", "Pedidos em Produção", producao, true},
        {"tabEntrega", "Pedidos em Viagem", base, true},
        {"tabEncerrados", "Pedidos Encerrados", base, false},
        {"tabAprovacao", "Pedidos Aguardando Aprovação",
         base + QStringList{QStringLiteral("Data Previsão"), QStringLiteral("Hora Previsão")}, true},
    };
    for (int i = 0; i < 4; ++i) {
        auto* w = new QWidget;
        w->setObjectName(QLatin1String(paginas[i].nome));
        // The closed orders have a period to search by and no item details. montarFila() installs
        // a layout on the widget it gets, so the grid goes into an inner widget, leaving the
        // page's own layout free for the search bar above it.
        if (i == 2) {
            auto* topo = new QHBoxLayout;
            m_dtDe = new QDateEdit(QDate::currentDate(), w);
            m_dtDe->setObjectName(QStringLiteral("dtDe"));
            m_dtDe->setCalendarPopup(true);
            m_dtAte = new QDateEdit(QDate::currentDate(), w);
            m_dtAte->setObjectName(QStringLiteral("dtAte"));
            m_dtAte->setCalendarPopup(true);
            m_btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), w);
            m_btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
            // Otherwise Enter in a field of the dialog could press this button.
            m_btnPesquisar->setAutoDefault(false);
            topo->addWidget(new QLabel(QStringLiteral("De"), w));
            topo->addWidget(m_dtDe);
            topo->addWidget(new QLabel(QStringLiteral("até"), w));
            topo->addWidget(m_dtAte);
            topo->addWidget(m_btnPesquisar);
            topo->addStretch();
            auto* corpo = new QWidget(w);
            corpo->setObjectName(QLatin1String(paginas[i].nome));
            m_filas[i + 1] = montarFila(corpo, paginas[i].colunas, false);
            auto* v = new QVBoxLayout(w);
            v->addLayout(topo);
            v->addWidget(corpo, 1);
            connect(m_btnPesquisar, &QPushButton::clicked, this, &TPaginaDelivery::PesquisarEncerrados);
        } else {
            m_filas[i + 1] = montarFila(w, paginas[i].colunas, paginas[i].itens);
        }
        m_PgCtlDelivery->addTab(w, QString::fromUtf8(paginas[i].titulo));
        const int pagina = i + 1;
        // Moving through the queue shows each order's details; atualizarFila() blocks this signal
        // while it refills the grid.
        connect(m_filas[pagina].pedidos, &QTableWidget::currentCellChanged, this,
                [this, pagina] { rolarFila(pagina); });
        // `activated` comes from the clerk's choice and not from changes made by code, so
        // refilling the list in rolarFila() never assigns a deliverer.
        if (QComboBox* e = m_filas[pagina].entregador)
            connect(e, &QComboBox::activated, this, [this, pagina, e] {
                const int codigoPedido = pedidoSelecionado(pagina);
                if (codigoPedido > 0)
                    delivery().atribuirEntregador(codigoPedido, e->currentData().toInt());
                // Read again even when no order was selected, which puts the list back to what is
                // stored.
                atualizarFila(pagina);
            });
    }
}

void TPaginaDelivery::ligarPedido(QWidget* pedido) {
    QLineEdit* fone = m_tela.fone;
    // Phone: every change searches; Enter goes to the product; leaving binds the customer's order.
    connect(fone, &QLineEdit::textChanged, this, [this](const QString& t) {
        // Also runs when code clears the field; the empty text then hides the list.
        PesquisaCliente();
        m_DBGridClie->setVisible(!t.isEmpty());
    });
    fone->installEventFilter(new AoSair(this, [this] { edtFoneExit(); }));
    for (int k : {Qt::Key_Return, Qt::Key_Enter}) {
        // Enter just moves the focus. Losing it is what sets off edtFoneExit(), so Enter, Tab and
        // a mouse click all bind the customer in the same way.
        m_tela.janela->teclaEm(k, fone, [this] { m_tela.produto->setFocus(); });
        m_tela.janela->teclaEm(k, m_edtObsD, [this] {
            // Fast-cashier mode takes the quantity with the code: the observation goes back to the product,
            // which then stores the item with it.
            QLineEdit* proximo = m_tela.qtd->isReadOnly() ? m_tela.produto : m_tela.qtd;
            proximo->setFocus();
            proximo->selectAll();
        });
    }
    // The item's observation by key, also in fast-cashier mode where Enter skips it.
    m_tela.janela->tecla(
        Qt::Key_O, Qt::ControlModifier,
        [this] {
            if (m_edtObsD->isEnabled() && m_edtObsD->isVisible())
                m_edtObsD->setFocus();
        },
        pedido);
    // Esc while an order is typed undoes the step at hand (the customer list, the item being entered); only
    // with nothing at hand does it ask to leave the sale screen.
    m_tela.janela->tecla(
        Qt::Key_Escape, Qt::NoModifier, [this] { Esc(); }, pedido);
    // Works from the queue pages too; the visibility test keeps it quiet while another tab of the
    // screen is in front.
    m_tela.janela->tecla(Qt::Key_F1, Qt::AltModifier, [this] {
        if (m_PgCtlDelivery->isVisible()) {
            m_PgCtlDelivery->setCurrentIndex(Pedido);
            m_tela.fone->setFocus();
        }
    });
    // Typing a product means the customer is settled, so the list gives way.
    connect(m_tela.produto, &QLineEdit::textChanged, this, [this] { m_DBGridClie->hide(); });
    // `clicked` is not emitted by setChecked(), so mostrarPedido() can set the boxes without these
    // slots running.
    connect(m_DbChkEncomenda, &QCheckBox::clicked, this, &TPaginaDelivery::DbChkEncomendaClick);
    for (QCheckBox* c : {m_DbChkRetirar, m_DbChkAprovacao})
        connect(c, &QCheckBox::clicked, this, &TPaginaDelivery::gravarOpcoes);
    connect(m_MemoObs, &QPlainTextEdit::textChanged, this, [this] {
        // At 581 characters the text is cut to 580. Setting it emits textChanged once more, but
        // that pass finds 580 and stops. The cursor is moved because setPlainText() leaves it at
        // the start.
        if (m_MemoObs->toPlainText().size() > 580) {
            m_MemoObs->setPlainText(m_MemoObs->toPlainText().left(580));
            m_MemoObs->moveCursor(QTextCursor::End);
        }
    });
    m_MemoObs->installEventFilter(new AoSair(this, [this] { gravarOpcoes(); }));
    connect(m_PgCtlDelivery, &QTabWidget::currentChanged, this, &TPaginaDelivery::PgCtlDeliveryChange);

    // The queues every 5 seconds, while the tab is shown.
    m_Timer2 = new QTimer(this);
    m_Timer2->setInterval(5000);
    connect(m_Timer2, &QTimer::timeout, this, [this] {
        if (m_PgCtlDelivery->isVisible())
            AtualizaFilas();
    });
    m_Timer2->start();
    // Brings the forecast fields in line with the box, which starts unchecked: they are hidden.
    DbChkEncomendaClick();
}

// One step per key press, in this order: the customer list, the item being entered, the screen
// itself.
void TPaginaDelivery::Esc() {
    if (!m_DBGridClie->isHidden()) {
        m_DBGridClie->hide();
        m_tela.fone->setFocus();
        return;
    }
    QWidget* foco = m_tela.janela->focusWidget();
    const bool noItem =
        foco == m_tela.produto || foco == m_edtObsD || foco == m_tela.qtd || foco == m_tela.preco;
    // A product or an observation counts as an item in progress; a quantity alone does not, and
    // Esc then goes on to leave.
    if (noItem && (!m_tela.produto->text().trimmed().isEmpty() || !m_edtObsD->text().isEmpty())) {
        // The screen cancels its own entry fields; the observation belongs to this page and is
        // cleared here.
        m_tela.cancelarEntrada();
        m_edtObsD->clear();
        m_tela.produto->setFocus();
        return;
    }
    m_tela.janela->reject();
}

int TPaginaDelivery::paginaAtual() const {
    return m_PgCtlDelivery->currentIndex();
}

// Takes the code from the rows last read, not from the grid's text. With no current row the first
// order counts as selected; an empty queue gives 0, which callers treat as no order.
int TPaginaDelivery::pedidoSelecionado(int pagina) const {
    const Fila& f = m_filas[pagina];
    if (f.linhas.isEmpty())
        return 0;
    const int linha = f.pedidos->currentRow();
    return f.linhas.value(linha < 0 ? 0 : linha).codigo;
}

void TPaginaDelivery::PesquisaCliente() {
    const QList<ClienteFone> achados = delivery().PesquisaCliente(m_tela.fone->text());
    QList<QStringList> linhas;
    for (const ClienteFone& c : achados)
        linhas << QStringList{QString::number(c.codigo), c.fantasia, c.endereco, c.numero, c.celular1};
    preencher(m_DBGridClie, linhas);
    if (!linhas.isEmpty())
        m_DBGridClie->selectRow(0);
}

// Turns the typed phone into an order: a known customer's order is opened and the focus goes to
// the product; an unknown number leads to the quick registration, after which the search is
// repeated.
void TPaginaDelivery::edtFoneExit() {
    // Opening orders and windows from here moves the focus again, which would call this method
    // while it is still running.
    if (m_mostrando || m_saindoFone)
        return;
    m_saindoFone = true;
    // Resets the flag on each way out, the early returns and exceptions included.
    const auto fim = qScopeGuard([this] { m_saindoFone = false; });
    // Saved first, because the options on the page belong to the current sale and opening another
    // one replaces them.
    gravarOpcoes();
    m_DBGridClie->hide();
    const QString digitos = m_tela.fone->text().trimmed();
    if (digitos.isEmpty())
        return;
    try {
        const QList<ClienteFone> achados = delivery().PesquisaCliente(digitos);
        if (!achados.isEmpty()) {
            // The first customer found is the one bound, the same row that PesquisaCliente()
            // selects.
            const int pedido = delivery().pedidoDoCliente(achados.first().codigo, m_tela.venda->codigoVenda(),
                                                          m_tela.contexto());
            m_tela.abrirVenda(pedido);
            // Queued, as the focus is still changing while this runs; set directly, it could be
            // overridden by the change under way.
            QTimer::singleShot(0, m_tela.produto, [this] { m_tela.produto->setFocus(); });
            return;
        }
        m_edtCliente->clear();
        m_pnEndereco->clear();
        // An Erro raised here goes to the catch below, so the registration window is not opened
        // for that number.
        VerificaFone(digitos);
        // Keeps gravarOpcoes() from writing while the registration window is open.
        m_mostrando = true;
        TfrmCadPessoaRapido::abrir(m_contexto, QVariant(), digitos, m_tela.janela);
        m_mostrando = false;
        PesquisaCliente();
        // The customer just registered is the order's at once, shown with her address.
        if (const QList<ClienteFone> novos = delivery().PesquisaCliente(digitos); !novos.isEmpty()) {
            m_DBGridClie->hide();
            m_tela.abrirVenda(delivery().pedidoDoCliente(novos.first().codigo, m_tela.venda->codigoVenda(),
                                                         m_tela.contexto()));
        }
    } catch (const Erro& e) {
        // The window may have failed with the flag still set; left so, no option would be saved
        // any more.
        m_mostrando = false;
        Mensagens::erro(e.mensagem());
    }
    // Reached after the registration window or an error; a customer found at once has already
    // returned above.
    QTimer::singleShot(0, m_tela.fone, [this] { m_tela.fone->setFocus(); });
}

// Fills the page from the session's current sale. m_mostrando stays set until the end, so that
// nothing filled in here is written back to the order.
void TPaginaDelivery::mostrarPedido() {
    // The queues are read with the first order shown; after that the timer, the page changes and
    // the F7 steps refresh them.
    if (!m_filasAbertas) {
        m_filasAbertas = true;
        AtualizaFilas();
    }
    m_mostrando = true;
    const int codigo = m_tela.venda->codigoVenda();
    const ClienteDelivery c = delivery().cliente(codigo, clientePadrao());
    // The default customer has no address to show, and is named just when there is a sale.
    if (c.padrao) {
        m_edtCliente->setText(codigo > 0 ? c.rotulo() : QString());
        m_pnEndereco->clear();
    } else {
        m_edtCliente->setText(c.rotulo());
        m_pnEndereco->setText(c.enderecoCompleto());
    }
    // Without a sale the default options are used, which clears what the previous order left on
    // the page.
    const OpcoesDelivery o = codigo > 0 ? delivery().opcoes(codigo) : OpcoesDelivery();
    m_DbChkRetirar->setChecked(o.retirarBalcao);
    m_DbChkEncomenda->setChecked(o.encomenda);
    m_DbChkAprovacao->setChecked(o.necessitaAprovacao);
    // Setting the text would move the cursor to the start, so equal text is left alone.
    if (m_MemoObs->toPlainText() != o.observacoes)
        m_MemoObs->setPlainText(o.observacoes);
    // setChecked() does not emit `clicked`, so the forecast fields are shown or hidden by this
    // call; its save is held back by m_mostrando.
    DbChkEncomendaClick();
    QList<QStringList> linhas;
    for (const LinhaVenda& l : m_tela.venda->itens())
        linhas << QStringList{QString::number(l.item),
                              QString::number(l.produto),
                              l.descricao,
                              textoQuantidade(*Currency::parse(l.quantidade)),
                              l.preco.toBrazilian(2),
                              l.valor.toBrazilian(2)};
    preencher(m_DBGridD, linhas);
    // A negative cursor means that the sale has no current line.
    if (m_tela.cursorItem() >= 0)
        m_DBGridD->selectRow(m_tela.cursorItem());
    m_lblTotalD->setText(m_tela.venda->venda().total.toBrazilian(2));
    m_mostrando = false;
}

// Writes the boxes and the notes of the current sale. Does nothing while the page is being filled
// or when there is no sale. An Erro is shown here and goes no further, so callers carry on after a
// failed save.
void TPaginaDelivery::gravarOpcoes() {
    const int codigo = m_tela.venda->codigoVenda();
    if (m_mostrando || codigo <= 0)
        return;
    try {
        // Checked before the write: a sale closed in the meantime raises an Erro and its options
        // stay untouched.
        m_tela.servicos->exigirVendaNaoEncerrada(codigo);
        delivery().gravarOpcoes(codigo, {m_DbChkRetirar->isChecked(), m_DbChkEncomenda->isChecked(),
                                         m_DbChkAprovacao->isChecked(), m_MemoObs->toPlainText()});
    } catch (const Erro& e) {
        Mensagens::erro(e.mensagem());
    }
}

// Approval and forecast apply to orders made for later, so they are visible with that box alone.
// Also called directly by ligarPedido() and mostrarPedido(), as well as by a click.
void TPaginaDelivery::DbChkEncomendaClick() {
    const bool encomenda = m_DbChkEncomenda->isChecked();
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_DbChkAprovacao, m_lblPrevisao, m_DtPrevisao, m_DtHoraPrevisao})
        w->setVisible(encomenda);
    gravarOpcoes();
}

// The closed orders are left out: they are read when the clerk searches a period.
void TPaginaDelivery::AtualizaFilas() {
    for (int p : {Producao, Entrega, Aprovacao})
        atualizarFila(p);
}

// Reads one queue again and keeps the clerk on the same order, found by its code and not by its
// row.
void TPaginaDelivery::atualizarFila(int pagina) {
    Fila& f = m_filas[pagina];
    // Not under the clerk's hand: a deliverer being chosen keeps its list.
    if (f.entregador && f.entregador->view()->isVisible())
        return;
    // Has to be taken before f.linhas is replaced. With order 57 on row 2 and an earlier one gone,
    // the loop below finds 57 on row 1 and selects that; if 57 itself is gone, row 0 is selected.
    const int antes = pedidoSelecionado(pagina);
    const FilaDelivery qual = pagina == Producao    ? FilaDelivery::Producao
                              : pagina == Entrega   ? FilaDelivery::Entrega
                              : pagina == Aprovacao ? FilaDelivery::Aprovacao
                                                    : FilaDelivery::Encerrados;
    try {
        // When the read fails the assignment does not happen, and the rows and grid shown before
        // stay.
        f.linhas = delivery().fila(qual, m_dtDe->date(), m_dtAte->date());
    } catch (const Erro& e) {
        Mensagens::erro(e.mensagem());
        return;
    }
    QList<QStringList> linhas;
    int selecionar = 0;
    for (int i = 0; i < f.linhas.size(); ++i) {
        const PedidoDelivery& p = f.linhas[i];
        QStringList l{QString::number(p.codigo),
                      data(p.dataEmissao),
                      data(p.dataSaida),
                      p.nomeCliente,
                      p.nomeVendedor,
                      p.operador,
                      p.total.toBrazilian(2)};
        // The extra cells follow the column order given in montarFilas().
        if (pagina == Producao)
            l << p.tipoPedido() << data(p.dataPrevisao);
        else if (pagina == Aprovacao)
            l << data(p.dataPrevisao)
              << (p.horaPrevisao.isValid() ? p.horaPrevisao.toString("hh:mm") : QString());
        linhas << l;
        if (p.codigo == antes)
            selecionar = i;
    }
    // Filling and selecting would each call rolarFila(), which queries the database; blocked, it
    // runs once, at the end.
    const QSignalBlocker b(f.pedidos);
    preencher(f.pedidos, linhas);
    if (!linhas.isEmpty())
        f.pedidos->selectRow(selecionar);
    rolarFila(pagina);
}

// Shows what belongs to the queue's current order: items, notes, deliverer and, for the page in
// front, the delivery place and the F7 text. With an empty queue these details are emptied.
void TPaginaDelivery::rolarFila(int pagina) {
    Fila& f = m_filas[pagina];
    const int linha = f.linhas.isEmpty() ? -1 : std::max(0, f.pedidos->currentRow());
    // Points into f.linhas, so the list must not be read again before this method ends.
    const PedidoDelivery* p = linha >= 0 && linha < f.linhas.size() ? &f.linhas[linha] : nullptr;
    if (f.itens) {
        QList<QStringList> itens;
        if (p)
            for (const ItemDelivery& i : delivery().itens(p->codigo))
                itens << QStringList{
                    QString::number(i.item), i.descricao, i.quantidade, i.preco.toBrazilian(2),
                    i.valor.toBrazilian(2),  i.observacao};
        preencher(f.itens, itens);
        f.observacoes->setPlainText(p ? p->observacoes : QString());
    }
    if (f.entregador) {
        const QSignalBlocker b(f.entregador);
        f.entregador->clear();
        // The first entry, code 0, stands for no deliverer. findData() gives -1 for a code that is
        // not in the list, and max() turns that into this entry.
        f.entregador->addItem(QString(), 0);
        for (const EntregadorLista& e : delivery().entregadores())
            f.entregador->addItem(e.nome, e.codigo);
        f.entregador->setCurrentIndex(p ? std::max(0, f.entregador->findData(p->entregador)) : 0);
    }
    // The timer refreshes three queues in turn; without this test the ones behind would overwrite
    // the F7 text of the page in front.
    if (!p || m_PgCtlDelivery->currentIndex() != pagina)
        return;
    if (pagina == Producao) {
        // The choice of text mirrors btnFinalizaClick(): an order to be picked up at the counter
        // goes to payment, the others go on the road.
        f.local->setText(p->localEntrega(false));
        m_tela.textoFinaliza(p->retirarBalcao ? QStringLiteral("F7 Concluir Venda")
                                              : QStringLiteral("F7 Enviar p/ entrega"));
    } else if (pagina == Entrega) {
        f.local->setText(p->localEntrega(true));
        m_tela.textoFinaliza(QStringLiteral("F7 Concluir Venda"));
    }
}

void TPaginaDelivery::PgCtlDeliveryChange(int pagina) {
    // Both queues start again at their first order on each page change. This comes before the
    // refresh below, which would otherwise keep the earlier selection.
    for (int p : {Producao, Entrega})
        if (!m_filas[p].linhas.isEmpty())
            m_filas[p].pedidos->selectRow(0);
    // Production and travel set their own text in rolarFila(), as it depends on the page's current
    // order.
    if (pagina == Pedido || pagina == Aprovacao)
        m_tela.textoFinaliza(QStringLiteral("F7 Preparar Pedido"));
    if (pagina != Pedido && pagina != Encerrados)
        atualizarFila(pagina);
    // Last, because the F7 text, and with it the width of its label, may have changed above.
    m_tela.alinharBotoes();
}

void TPaginaDelivery::PesquisarEncerrados() {
    // Equal dates are accepted as a period of one day.
    if (m_dtDe->date() > m_dtAte->date()) {
        Mensagens::informacao(PeriodoInvalido);
        m_dtDe->setFocus();
        return;
    }
    atualizarFila(Encerrados);
}

// The F7 command, by page: a typed order is sent on, one awaiting approval is approved, one in
// production goes out for delivery or, if picked up at the counter, to payment, and one in travel
// goes to payment. Closed orders have no next step. An Erro at any step is shown and skips the
// rest, the refresh of the queues included.
void TPaginaDelivery::btnFinalizaClick() {
    Conexao& conexao = m_contexto.conexao();
    const int pagina = paginaAtual();
    try {
        if (pagina == Pedido) {
            // Kept in a variable because opening the next sale changes the session's code.
            const int codigo = m_tela.venda->codigoVenda();
            // The order goes on with the options now on the page, even if a field with unsaved
            // text still has the focus.
            gravarOpcoes();
            delivery().enviarPedido(codigo, m_DtPrevisao->date(), m_DtHoraPrevisao->time());
            // The end of a sale: the user's next open row (a new one) takes the page.
            m_tela.abrirVenda(m_tela.servicos->vendas().FinalizaVenda(codigo, m_tela.contexto()));
            AtualizaFilas();
            m_tela.fone->clear();
            m_edtCliente->clear();
            m_pnEndereco->clear();
            m_tela.fone->setFocus();
            return;
        }
        const int codigo = pedidoSelecionado(pagina);
        // An empty queue gives code 0.
        if (codigo == 0 || pagina == Encerrados)
            return;
        if (pagina == Aprovacao) {
            delivery().aprovar(codigo, QDate::currentDate());
        } else if (pagina == Producao &&
                   !m_filas[Producao]
                        .linhas.value(std::max(0, m_filas[Producao].pedidos->currentRow()))
                        .retirarBalcao) {
            delivery().enviarParaEntrega(codigo);
        } else {
            // Payment of the selected order; the order being typed comes back afterwards.
            const int anterior = m_tela.venda->codigoVenda();
            try {
                // Runs before the order is opened, so a refusal leaves the order being typed where
                // it was.
                delivery().verificarPagamento(codigo, m_contexto.sessao().empresa);
            } catch (const Erro& e) {
                // A missing customer also sends the focus to the phone; the Erro is thrown on so
                // that the outer catch shows it.
                if (e.mensagem() == InformeCliente)
                    m_tela.fone->setFocus();
                throw;
            }
            m_tela.abrirVenda(codigo);
            m_tela.concluirVenda();
            // concluirVenda() returns no result, so the sale itself is asked whether it was
            // closed. If it was not, no delivery is recorded.
            if (vendaEncerrada(conexao, codigo)) {
                delivery().registrarEntrega(codigo, QDateTime::currentDateTime());
                m_lblTotalD->setText(QStringLiteral("0,00"));
            }
            // Goes back when the session still holds the paid order or none. With 90 being typed
            // and 57 selected, a session at 57 or 0 returns to 90; if finishing has already opened
            // another sale, that one stays.
            if (m_tela.venda->codigoVenda() == codigo || m_tela.venda->codigoVenda() == 0)
                m_tela.abrirVenda(anterior);
        }
        AtualizaFilas();
    } catch (const Erro& e) {
        Mensagens::erro(e.mensagem());
    }
}
