/*
 * Lists the sales orders of a period, shows the items of the selected one, and cancels, prints or
 * e-mails it. localiza is the centre: it builds a filter from the period, tabs, search text and
 * sort state, loads m_linhas and repaints the grid. Grid row r always stands for m_linhas[r], and
 * atual relies on this to find the order that the actions work on. The actions copy the order's
 * code or use it at once, since a new search replaces the list. Signals are blocked while the grid
 * is rewritten, and the items are then refreshed once.
 */
#include "uPedidoVenda.h"

#include "ConfiguracaoPDV.h"
#include "DMImpressao.h"
#include "Erro.h"
#include "Mensagens.h"
#include "Modal.h"
#include "PainelLista.h"
#include "PedidoA4.h"
#include "Programa.h"
#include "Recibos.h"
#include "SessaoVenda.h"
#include "TelasPdvInterno.h"
#include "TelasPedido.h"
#include "uEmail.h"
#include "uSupervisor.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using ortaga::Currency;
using ortaga::Mensagens;
using namespace ortaga::pos;
using namespace ortaga::forms;

namespace {

// The key under which this screen's rights are looked up, both for the window and for the
// supervisor's authorization.
const QString kTela = QStringLiteral("MNVendas");
const char* const kTitulos[] = {"Número", "Data", "Clientes", "Vendedor", "Total", "Situação", "Tipo"};
// Differs from the table above only at column 2, "Cliente" instead of "Clientes"; these names are
// used once a title has been clicked.
const char* const kTitulosClique[] = {"Número", "Data", "Cliente", "Vendedor", "Total", "Situação", "Tipo"};
// Shares of the window's width for the first six columns: at 1000 pixels the number gets 70 and
// the customer 300. The seventh column has no share here.
const double kLarguras[] = {0.07, 0.07, 0.30, 0.15, 0.08, 0.08};

// Red for C, blue for G, green for F, and black for any other code. C is the state
// btnCancelarClick writes into a row.
QColor corSituacao(const QString& s) {
    if (s == QLatin1String("C"))
        return QColor(0xFF, 0, 0);
    if (s == QLatin1String("G"))
        return QColor(0, 0, 0xFF);
    if (s == QLatin1String("F"))
        return QColor(0, 0x80, 0);
    return Qt::black;
}

} // namespace

// Only builds and connects the widgets and sets the initial period and rights; PosOnShow starts
// the first search by way of tituloClicado.
TfrmPedidoVenda::TfrmPedidoVenda(ortaga::Contexto& contexto, const ortaga::forms::ServicosPDV& servicos,
                                 QWidget* parent)
    : TfrmDefault(contexto, parent), m_servicos(servicos.venda),
      m_servico(servicos.venda.pedidos(contexto.recibosVenda())) {
    setObjectName(QStringLiteral("frmPedidoVenda"));
    setWindowTitle(QStringLiteral("Pedido de Vendas"));
    resize(1000, 600);

    // std::tie assigns by position, so the members must stay in the order in which filtroPeriodo
    // returns its widgets.
    std::tie(m_grpFiltro, m_edtInicio, m_edtFim, m_btnFiltrar, m_lblLocalizar, m_edtLoc) =
        filtroPeriodo(this);
    m_lblLocalizar->setText(QStringLiteral("Localizar"));
    m_edtLoc->setPlaceholderText(QStringLiteral("Digite aqui sua pesquisa"));
    m_tabSituacao = abasSituacao({"Todos", "Aberto", "Gravado", "Fechado", "Cancelado"}, this);

    m_pgcPaginas = new QTabWidget(this);
    m_pgcPaginas->setObjectName(QStringLiteral("pgcPaginas"));
    m_pgcPaginas->setTabPosition(QTabWidget::East);
    auto* paginaVendas = new QWidget;
    m_DBGrid1 = gradeLista(7, "DBGrid1", paginaVendas);
    for (int c = 0; c < 7; ++c)
        m_DBGrid1->setHorizontalHeaderItem(c, new QTableWidgetItem(QString::fromUtf8(kTitulos[c])));
    pintarGrade(m_DBGrid1, QColor(0xE7, 0xEB, 0xF1), Qt::white, QColor(0xC0, 0xC0, 0xC0), Qt::black, true);
    m_tabFiscal = new QTabBar(paginaVendas);
    m_tabFiscal->setObjectName(QStringLiteral("tabFiscal"));
    for (const char* t : {"Pedidos", "Cupom", "Todos"})
        m_tabFiscal->addTab(QLatin1String(t));
    m_tabFiscal->setFocusPolicy(Qt::NoFocus);
    auto* vv = new QVBoxLayout(paginaVendas);
    vv->addWidget(m_DBGrid1, 1);
    vv->addWidget(m_tabFiscal);
    auto* paginaItens = new QWidget;
    m_DBGridItens = gradeLista(8, "DBGridItens", paginaItens);
    m_DBGridItens->setHorizontalHeaderLabels({QStringLiteral("Item"), QStringLiteral("Código"),
                                              QStringLiteral("Produto"), QStringLiteral("Qtd"),
                                              QStringLiteral("Preço"), QStringLiteral("Valor Item"),
                                              QStringLiteral("Desconto"), QStringLiteral("Total")});
    m_DBGridItens->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    (new QVBoxLayout(paginaItens))->addWidget(m_DBGridItens);
    m_pgcPaginas->addTab(paginaVendas, QStringLiteral("Vendas"));
    m_pgcPaginas->addTab(paginaItens, QStringLiteral("Itens"));

    const LinhaTotal ht = linhaTotal(this, QStringLiteral("0,00"));
    m_lblTotal = ht.total;

    m_btnCancelar = botao("F4\nCancelar", "btnCancelar", this);
    m_btnAtualizar = botao("F5\nAtualizar", "btnAtualizar", this);
    m_btnImprimir = botao("F6\nImprimir", "btnImprimir", this);
    m_btnEmail = botao("F9\nEmail", "btnEmail", this);
    auto* hb = new QHBoxLayout;
    for (QPushButton* b : {m_btnCancelar, m_btnAtualizar, m_btnImprimir, m_btnEmail})
        hb->addWidget(b);
    hb->addStretch();

    std::tie(m_pnlImprimir, m_btnVisualizar, m_btnBobina, m_btnSairImp) =
        painelImpressao(QStringLiteral("Impressão | Pedido de Venda"), this);
    m_chkEndereco = new QCheckBox(QStringLiteral("Imprime Endereço do Cliente"), m_pnlImprimir);
    m_chkEndereco->setObjectName(QStringLiteral("chkEndereco"));
    m_pnlImprimir->layout()->addWidget(m_chkEndereco);
    m_pnlImprimir->resize(380, 110);

    auto* v = new QVBoxLayout(this);
    v->addWidget(m_grpFiltro);
    v->addWidget(m_tabSituacao);
    v->addWidget(m_pgcPaginas, 1);
    v->addLayout(ht.layout);
    v->addLayout(hb);

    connect(m_btnFiltrar, &QPushButton::clicked, this, [this] {
        localiza();
        m_edtLoc->setFocus();
    });
    ligarLista(
        this, m_edtLoc, m_tabSituacao, m_DBGrid1, [this] { localiza(); },
        [this](int c) { tituloClicado(c); });
    connect(m_tabFiscal, &QTabBar::currentChanged, this, [this] { localiza(); });
    // The items grid's titles act as the sales grid's column of the same position.
    connect(m_DBGridItens->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        // The items grid has eight columns and the sales grid seven, so the last title does
        // nothing. A click on "Qtd", at position 3, sorts the sales by "Vendedor".
        if (c < 7)
            tituloClicado(c);
    });
    // Whenever the current cell moves, by mouse, keys or selecionar, the items follow. localiza
    // blocks this signal and calls mostrarItens itself.
    connect(m_DBGrid1, &QTableWidget::currentCellChanged, this, [this] { mostrarItens(); });
    connect(m_btnCancelar, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
    connect(m_btnAtualizar, &QPushButton::clicked, this, [this] { btnAtualizarClick(); });
    connect(m_btnImprimir, &QPushButton::clicked, this, [this] { mostrarImpressao(); });
    connect(m_btnEmail, &QPushButton::clicked, this, [this] { btnEmailClick(); });
    connect(m_btnVisualizar, &QPushButton::clicked, this, [this] { btnVisualizarClick(); });
    connect(m_btnBobina, &QPushButton::clicked, this, [this] { ImprimePedido(); });
    connect(m_btnSairImp, &QPushButton::clicked, this, [this] {
        m_pnlImprimir->hide();
        m_edtLoc->setFocus();
    });
    teclaBotao(Qt::Key_F4, m_btnCancelar);
    teclaBotao(Qt::Key_F5, m_btnAtualizar);
    teclaBotao(Qt::Key_F6, m_btnImprimir);
    teclaBotao(Qt::Key_F9, m_btnEmail);
    tecla(Qt::Key_F12, [this] { m_edtInicio->setFocus(); });
    teclaEm(Qt::Key_Return, m_edtInicio, [this] { m_edtFim->setFocus(); });
    teclaEm(Qt::Key_Enter, m_edtInicio, [this] { m_edtFim->setFocus(); });
    teclaEm(Qt::Key_Return, m_edtFim, [this] { m_btnFiltrar->click(); });
    teclaEm(Qt::Key_Enter, m_edtFim, [this] { m_btnFiltrar->click(); });
    moverComSetas(*this, m_edtLoc, m_DBGrid1);

    // The week so far, from Monday.
    const QDate hoje = QDate::currentDate();
    // dayOfWeek is 1 on Monday and 7 on Sunday: a Wednesday goes back 1 - 3 = -2 days, a Monday
    // none, a Sunday six.
    m_edtInicio->setText(hoje.addDays(1 - hoje.dayOfWeek()).toString(kData));
    m_edtFim->setText(hoje.toString(kData));

    Habilitacoes(kTela);
    // The hidden button also closes the F4 route, because btnCancelarClick returns when the button
    // is not visible.
    m_btnCancelar->setVisible(direitos.editar);
}

void TfrmPedidoVenda::PosOnShow() {
    // Creates the folder that btnEmailClick writes its PDF to; mkpath also succeeds when the
    // folder is already there.
    QDir().mkpath(QDir(ortaga::pastaPrograma()).filePath(QStringLiteral("Temp")));
    // The program clicks "Número" once: newest first.
    tituloClicado(0);
    m_edtLoc->setFocus();
}

void TfrmPedidoVenda::resizeEvent(QResizeEvent* e) {
    TfrmDefault::resizeEvent(e);
    // The widths are worked out again from the window's new width, so the columns keep their
    // proportions.
    for (int i = 0; i < 6; ++i)
        m_DBGrid1->setColumnWidth(i, static_cast<int>(std::lround(width() * kLarguras[i])));
    // An open print panel is placed again for the new size. This also moves the focus back to its
    // first button.
    if (m_pnlImprimir->isVisible())
        mostrarImpressao();
}

void TfrmPedidoVenda::tituloClicado(int coluna) {
    {
        // Clearing the box would emit textChanged while the old column and order are still set.
        // With the signal blocked, the search runs once, at the end of this method.
        const QSignalBlocker b(m_edtLoc);
        m_edtLoc->clear();
    }
    // Needs the previous column to compare with the clicked one, so it must run before idx is
    // overwritten on the next line.
    vOrdem = proximaOrdem(coluna, idx, vOrdem);
    idx = std::clamp(coluna, 0, 6);
    // The last two titles keep their names when the column is chosen.
    marcarColuna(
        m_DBGrid1, idx, [](int c) { return QString::fromUtf8(c < 5 ? kTitulosClique[c] : kTitulos[c]); },
        m_lblLocalizar);
    localiza();
}

// Returns a pointer into m_linhas, or nullptr when no row is current. It is good only until the
// list changes, so callers that search again or open dialogs copy the code first.
const LinhaPedidoVenda* TfrmPedidoVenda::atual() const {
    const int r = m_DBGrid1->currentRow();
    return r >= 0 && r < m_linhas.size() ? &m_linhas[r] : nullptr;
}

void TfrmPedidoVenda::selecionar(int codigo) {
    // A code that is no longer in the list leaves the selection where it is; after a refresh that
    // is the first row.
    if (const int r = posicaoDoCodigo(m_linhas, codigo); r >= 0)
        m_DBGrid1->setCurrentCell(r, 0);
}

// Writes one row from m_linhas, with the texts in the order of the grid's titles and the colour of
// the situation. localiza uses it for the whole list and btnCancelarClick for a single row.
void TfrmPedidoVenda::pintarLinha(int r) {
    const LinhaPedidoVenda& l = m_linhas[r];
    const QStringList textos = {QString::number(l.codigo),
                                l.emissao.toString(kData),
                                l.cliente,
                                l.vendedor,
                                l.total.toBrazilian(2),
                                textoSituacaoVenda(l.situacao),
                                textoTipoVenda(l.tipo)};
    preencherLinha(m_DBGrid1, r, textos, {0, 4}, corSituacao(l.situacao));
}

void TfrmPedidoVenda::localiza() {
    FiltroPedidosVenda f;
    f.empresa = sessao().empresa;
    // An invalid period ends the search before m_linhas is touched, so rows, total and items still
    // belong together.
    if (!lerPeriodo(m_edtInicio, m_edtFim, f.inicio, f.fim))
        return; // the list keeps its rows
    f.coluna = idx;
    // The text must match with its leading space; anything else in vOrdem means ascending.
    f.decrescente = vOrdem == QLatin1String(" DESC");
    // The search text goes out in capitals, however it was typed.
    f.texto = m_edtLoc->text().toUpper();
    f.estado = m_tabSituacao->currentIndex();
    f.fiscal = m_tabFiscal->currentIndex();
    try {
        m_linhas = m_servico.listar(f);
    } catch (const std::exception& e) {
        // After a failed query the list is emptied, so the code below shows no rows and a total of
        // zero instead of the results of an earlier filter.
        m_linhas.clear();
        Mensagens::erro(QStringLiteral("Ocorreu o erro abaixo ao executar o processo escolhido."), e);
    }
    {
        // Resizing the grid and setting the current cell would each emit currentCellChanged and
        // read items in the middle of the repaint. The block ends before mostrarItens is called
        // below.
        const QSignalBlocker b(m_DBGrid1);
        m_DBGrid1->setRowCount(static_cast<int>(m_linhas.size()));
        Currency total;
        for (int r = 0; r < m_linhas.size(); ++r) {
            pintarLinha(r);
            // Adds each listed row whatever its situation, so cancelled orders count when the tab
            // shows them.
            total += m_linhas[r].total;
        }
        m_lblTotal->setText(total.toBrazilian(2));
        if (!m_linhas.isEmpty())
            m_DBGrid1->setCurrentCell(0, 0);
    }
    mostrarItens();
}

void TfrmPedidoVenda::mostrarItens() {
    const LinhaPedidoVenda* l = atual();
    // Stays empty when no order is selected or the reading fails, and the grid is then cleared
    // instead of keeping the items of another order.
    QList<ItemPedidoVenda> itens;
    try {
        if (l)
            itens = m_servico.itens(l->codigo);
    } catch (const std::exception& e) {
        Mensagens::erro(QStringLiteral("Ocorreu o erro abaixo ao executar o processo escolhido."), e);
    }
    m_DBGridItens->setRowCount(static_cast<int>(itens.size()));
    for (int r = 0; r < itens.size(); ++r) {
        const ItemPedidoVenda& i = itens[r];
        // The quantity is already text and is shown as it comes; the money values are formatted
        // here with two decimals.
        const QStringList textos = {QString::number(i.item),
                                    QString::number(i.produto),
                                    i.descricao,
                                    i.qtd,
                                    i.preco.toBrazilian(2),
                                    i.valorItem.toBrazilian(2),
                                    i.desconto.toBrazilian(2),
                                    i.total.toBrazilian(2)};
        // The grid takes ownership of each new item and deletes the one it replaces.
        for (int c = 0; c < 8; ++c)
            m_DBGridItens->setItem(r, c, new QTableWidgetItem(textos[c]));
    }
}

void TfrmPedidoVenda::btnAtualizarClick() {
    if (!m_btnAtualizar->isEnabled())
        return;
    DesligaBotao d(m_btnAtualizar);
    const LinhaPedidoVenda* l = atual();
    // Copied before localiza, which replaces the list that l points into. selecionar then looks
    // for the same order in the new rows, wherever it now stands.
    const int codigo = l ? l->codigo : 0;
    localiza();
    selecionar(codigo);
}

// Takes the checks in a fixed order: a refusal by the service, the supervisor's authorization, the
// user's confirmation, and only then the cancellation. Any of the first three can end it with the
// order unchanged.
void TfrmPedidoVenda::btnCancelarClick() {
    if (!m_btnCancelar->isVisible() || !m_btnCancelar->isEnabled())
        return;
    const LinhaPedidoVenda* l = atual();
    if (!l)
        return;
    // Dialogs open from here on, so the code is kept by value and l is not used again.
    const int codigo = l->codigo;
    DesligaBotao d(m_btnCancelar);
    try {
        if (const std::optional<QString> recusa = m_servico.recusaCancelamento(codigo)) {
            Mensagens::informacao(*recusa);
            return;
        }
        // The && makes the supervisor's window appear only for orders that require it.
        if (m_servico.cancelamentoExigeSupervisor(codigo) &&
            !AutorizaSupervisor(contexto(), kTela, QStringLiteral("CANCELAR"),
                                QStringLiteral("Cancelar Pedido de Venda nº ") + QString::number(codigo)))
            return;
        if (!Mensagens::confirmacao(QStringLiteral("Tem certeza que CANCELAR PEDIDO?")))
            return;
        m_servico.cancelar(codigo);
    } catch (const std::exception& e) {
        Mensagens::erro(ortaga::mensagemDe(e));
        return;
    }
    // The row shows the new state at once; the list is not read again.
    const int r = m_DBGrid1->currentRow();
    // The row is looked up anew and its code compared, so that only the cancelled order is marked.
    // The row stays in the list even if the chosen tab would no longer include it, until the next
    // search.
    if (r >= 0 && r < m_linhas.size() && m_linhas[r].codigo == codigo) {
        m_linhas[r].situacao = QStringLiteral("C");
        const QSignalBlocker b(m_DBGrid1);
        pintarLinha(r);
    }
    Mensagens::informacao(QStringLiteral("Pedido de Venda Cancelado Com Sucesso!"));
}

void TfrmPedidoVenda::mostrarImpressao() {
    if (!atual())
        return;
    // Centred across, and at 70% of the centred height. In a window of 1000 by 600, a panel of 380
    // by 110 goes to x = 500 - 190 = 310 and y = 245 * 0.7, cut to 171.
    m_pnlImprimir->move(width() / 2 - m_pnlImprimir->width() / 2,
                        static_cast<int>((height() / 2 - m_pnlImprimir->height() / 2) * 0.7));
    m_pnlImprimir->show();
    m_pnlImprimir->raise();
    m_btnVisualizar->setFocus();
}

void TfrmPedidoVenda::btnVisualizarClick() {
    const LinhaPedidoVenda* l = atual();
    if (!l)
        return;
    DesligaBotao d(m_btnImprimir);
    try {
        // The address option is read from the panel at this moment, as textoBobina also does; the
        // e-mailed PDF ignores it.
        ImprimeA4(contexto(), m_servicos, l->codigo, m_chkEndereco->isChecked(), this);
    } catch (const std::exception& e) {
        Mensagens::erro(QStringLiteral("Ocorreu o erro abaixo ao executar o processo escolhido."), e);
    }
}

// Builds the receipt text for one sale without printing it. The terminal's settings, the company
// and the order are read again on each call, so a changed setting applies to the next receipt.
QString TfrmPedidoVenda::textoBobina(int venda) {
    ortaga::Conexao& conexao = contexto().conexao();
    const TerminalPDV terminal = carregarTerminal(conexao, contexto().terminal());
    OpcoesPedido o;
    // A terminal with no width set, or a negative one, gets 48 columns.
    o.colunas = terminal.colunas > 0 ? terminal.colunas : 48;
    o.terminalCaixa = terminal.caixa;
    o.enderecoCliente = m_chkEndereco->isChecked();
    o.gaveta = false;
    o.copiaEscritorio = true;
    o.observacaoVenda = observacaoVenda(conexao, sessao().empresa);
    o.emitido = QDateTime::currentDateTime();
    // Taken from emitido and not from a second look at the clock, so date and time belong to the
    // same instant, even around midnight.
    o.hora = o.emitido.time();
    return textoPedido(lerEmpresaRecibo(conexao, sessao().empresa), lerPedido(conexao, venda), o);
}

void TfrmPedidoVenda::ImprimePedido() {
    const LinhaPedidoVenda* l = atual();
    if (!l)
        return;
    DesligaBotao d(m_btnBobina);
    try {
        // The text is made before the printer is checked, so a problem in reading the order is
        // reported first.
        const QString texto = textoBobina(l->codigo);
        // Thrown so that a terminal without a printer ends in the catch below, with its message
        // shown like that of other failures. A printer that merely reports false is handled apart.
        if (!contexto().temImpressao())
            throw ortaga::Erro(QStringLiteral("Impressora não configurada neste terminal!"));
        if (!imprimirRecibo(contexto().impressao(), texto, QStringLiteral("caixa.txt"), true))
            Mensagens::erro(QStringLiteral("Erro ao imprimir!"));
    } catch (const std::exception& e) {
        Mensagens::erro(ortaga::mensagemDe(e));
    }
}

void TfrmPedidoVenda::btnEmailClick() {
    const LinhaPedidoVenda* l = atual();
    if (!l || !m_btnEmail->isEnabled())
        return;
    DesligaBotao d(m_btnEmail);
    const int codigo = l->codigo;
    try {
        const QString pasta = QDir(ortaga::pastaPrograma()).filePath(QStringLiteral("Temp"));
        QDir().mkpath(pasta);
        const QString pdf = QDir(pasta).filePath(QStringLiteral("PDV.PDF"));
        // The file name is the same for every order, so the PDF of the previous one is removed
        // before the new one is written.
        QFile::remove(pdf);
        // Always the order without the customer's address, whatever the print panel says.
        relatorioPedidoA4(contexto(), m_servicos, codigo, false).exportPdf(pdf);
        const ConfiguracaoPDV cfg = m_servicos.configuracao(contexto().terminal());
        TFrmEmail email(contexto(), this);
        email.vNome = cfg.empresa.fantasia;
        email.vTipo = QStringLiteral("PDV");
        email.vTituloAnexo = QStringLiteral("PDV N.") + QString::number(codigo);
        email.vNumero = codigo;
        email.eNotaFiscal = false;
        email.AnexaArquivo = true;
        // The address box starts with the company's own e-mail, in small letters.
        email.edtEmail->setText(cfg.empresa.email.toLower());
        email.EdtAssunto->setText(QStringLiteral("PEDIDO DE VENDA N.") + QString::number(codigo));
        // Built from the subject box, so the subject has to be set first: order 25 gives "SEGUE EM
        // ANEXO PEDIDO DE VENDA N.25".
        email.edtMensagem->setText(QStringLiteral("SEGUE EM ANEXO ") + email.EdtAssunto->text());
        // Leaves the new PDF as the only entry in the attachment list.
        email.LstAnexo->clear();
        email.LstAnexo->addItem(pdf);
        ortaga::forms::executarModal(email);
    } catch (const std::exception& e) {
        Mensagens::erro(QStringLiteral("Ocorreu o erro abaixo ao executar o processo escolhido."), e);
    }
}
