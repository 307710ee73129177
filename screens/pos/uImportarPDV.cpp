/*
 * Brings an order, a quote or a service order into the point of sale. TfrmImportarPDV asks for the
 * kind of document and opens TfrmImportar on the matching page, which lists the documents of a
 * period and imports the selected one. The list in m_lista and the rows of the visible grid always
 * correspond by index. The number of the resulting sale travels back through vendaImportada, from
 * the inner dialog to the outer one and on to the caller.
 */
#include "uImportarPDV.h"

#include "Erro.h"
#include "ImportacaoVenda.h"
#include "Mensagens.h"
#include "Modal.h"
#include "SessaoVenda.h"
#include "TelasPdvInterno.h"
#include "uSupervisor.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using ortaga::Mensagens;
using namespace ortaga::pos;

namespace {

QPushButton* botao(const QString& texto, const char* nome, QWidget* pai) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    // Keeps QDialog from choosing the button as the one that Enter presses.
    b->setAutoDefault(false);
    return b;
}

} // namespace

TfrmImportarPDV::TfrmImportarPDV(ortaga::Contexto& contexto, const ortaga::forms::ServicosPDV& servicos,
                                 const ContextoVenda& venda, int codigoVenda, QWidget* parent)
    : QDialog(parent), m_contexto(contexto), m_servicos(servicos), m_venda(venda),
      m_codigoVenda(codigoVenda) {
    setObjectName(QStringLiteral("frmImportarPDV"));
    setWindowTitle(QStringLiteral("Importar"));
    m_Button1 = botao(QStringLiteral("F2 Pedido"), "Button1", this);
    m_Button2 = botao(QStringLiteral("F3 Orçamento"), "Button2", this);
    m_Button3 = botao(QStringLiteral("F4 Ordem de Serviço"), "Button3", this);
    // The three show, so that a cashier sees the keys of the quote and of the service order too.
    auto* v = new QVBoxLayout(this);
    for (QPushButton* b : {m_Button1, m_Button2, m_Button3})
        v->addWidget(b);
    connect(m_Button1, &QPushButton::clicked, this, [this] { importar(TfrmImportar::Pedido); });
    connect(m_Button2, &QPushButton::clicked, this, [this] { importar(TfrmImportar::Orcamento); });
    connect(m_Button3, &QPushButton::clicked, this, [this] { importar(TfrmImportar::OS); });
}

// Runs the import dialog and takes over its result. This dialog then closes with accept even if
// nothing was imported, so a caller has to look at vendaImportada and not at the dialog's result.
void TfrmImportarPDV::importar(int pagina) {
    TfrmImportar f(m_contexto, m_servicos, m_venda, m_codigoVenda, static_cast<TfrmImportar::Pagina>(pagina),
                   this);
    ortaga::forms::executarModal(f);
    m_vendaImportada = f.vendaImportada();
    accept();
}

// The function keys do the same as the three buttons. Other keys go on to QDialog, which is what
// lets Esc close the window.
void TfrmImportarPDV::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_F2:
        return importar(TfrmImportar::Pedido);
    case Qt::Key_F3:
        return importar(TfrmImportar::Orcamento);
    case Qt::Key_F4:
        return importar(TfrmImportar::OS);
    default:
        QDialog::keyPressEvent(e);
    }
}

TfrmImportar::TfrmImportar(ortaga::Contexto& contexto, const ortaga::forms::ServicosPDV& servicos,
                           const ContextoVenda& venda, int codigoVenda, Pagina pagina, QWidget* parent)
    : QDialog(parent), m_contexto(contexto), m_servicos(servicos), m_venda(venda), m_codigoVenda(codigoVenda),
      m_pagina(pagina) {
    setObjectName(QStringLiteral("frmImportar"));
    setWindowTitle(QStringLiteral("Importar"));
    resize(520, 420);
    auto* grp = new QGroupBox(QStringLiteral("Filtrar"), this);
    m_maskInicio = new QLineEdit(grp);
    m_maskInicio->setObjectName(QStringLiteral("maskInicio"));
    m_maskFim = new QLineEdit(grp);
    m_maskFim->setObjectName(QStringLiteral("maskFim"));
    // Each 9 demands a digit. The mask checks the shape alone, so 31/02/2024 can still be typed
    // and is caught when the search reads it.
    for (QLineEdit* e : {m_maskInicio, m_maskFim})
        e->setInputMask(QStringLiteral("99/99/9999"));
    m_btnFiltrar = botao(QStringLiteral("F9 |  Pesquisar"), "btnFiltrar", grp);
    auto* hf = new QHBoxLayout(grp);
    hf->addWidget(new QLabel(QStringLiteral("Período"), grp));
    hf->addWidget(m_maskInicio);
    hf->addWidget(m_maskFim);
    hf->addWidget(m_btnFiltrar);

    m_PageControl1 = new QStackedWidget(this);
    // Builds one page and hands its grid and button back through the reference parameters. The
    // pages differ in texts and names only, so a change here affects all three.
    const auto pagina_ = [this](const char* nota, const char* botaoTexto, const char* nomeBotao,
                                const char* nomeGrade, QTableWidget*& grade, QPushButton*& b) {
        auto* w = new QWidget;
        grade = new QTableWidget(0, 3, w);
        grade->setObjectName(QLatin1String(nomeGrade));
        grade->setHorizontalHeaderLabels(
            {QStringLiteral("Número"), QStringLiteral("Data"), QStringLiteral("Total")});
        grade->verticalHeader()->hide();
        grade->setSelectionBehavior(QAbstractItemView::SelectRows);
        grade->setSelectionMode(QAbstractItemView::SingleSelection);
        grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grade->horizontalHeader()->setStretchLastSection(true);
        b = botao(QString::fromUtf8(botaoTexto), nomeBotao, w);
        auto* v = new QVBoxLayout(w);
        v->addWidget(new QLabel(QString::fromUtf8(nota), w));
        v->addWidget(grade, 1);
        v->addWidget(b);
        m_PageControl1->addWidget(w);
    };
    // The stack numbers its pages in the order they are added, and m_pagina is used as that
    // number. The three calls must therefore follow the order of the Pagina values.
    pagina_("Pedidos cancelados não são exibidos na pesquisa.", "F2 | Importar Pedido", "btnPedido",
            "grdPedido", m_grdPedido, m_btnPedido);
    pagina_("Só são exibidos orçamentos fechados", "F3 | Importar Orçamento", "btnOrcamento", "grdOrcamento",
            m_grdOrcamento, m_btnOrcamento);
    pagina_("Só são exibidas OS fechadas", "F4 | Importar OS", "btnOS", "grdOS", m_grdOS, m_btnOS);
    m_PageControl1->setCurrentIndex(m_pagina);

    auto* v = new QVBoxLayout(this);
    v->addWidget(grp);
    v->addWidget(m_PageControl1, 1);

    connect(m_btnFiltrar, &QPushButton::clicked, this, [this] { btnFiltrarClick(); });
    connect(m_btnPedido, &QPushButton::clicked, this, [this] { btnPedidoClick(); });
    connect(m_btnOrcamento, &QPushButton::clicked, this, [this] { btnOrcamentoClick(); });
    connect(m_btnOS, &QPushButton::clicked, this, [this] { btnOSClick(); });
    connect(m_grdPedido, &QTableWidget::cellDoubleClicked, this, [this] { btnPedidoClick(); });
    connect(m_grdOrcamento, &QTableWidget::cellDoubleClicked, this, [this] { btnOrcamentoClick(); });
    connect(m_grdOS, &QTableWidget::cellDoubleClicked, this, [this] { btnOSClick(); });

    // The first search covers today alone; the user widens the period when needed.
    const QString hoje = QDate::currentDate().toString(kData);
    m_maskInicio->setText(hoje);
    m_maskFim->setText(hoje);
}

void TfrmImportar::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The search runs on the first show, not in the constructor, so its messages appear over a
    // visible window. A later show keeps the list and the dates as they were.
    if (!m_lido) {
        m_lido = true;
        btnFiltrarClick();
        // With the focus on the grid, the arrow keys work at once, and on the order page Enter
        // imports straight away.
        gradeAtual()->setFocus();
    }
}

QTableWidget* TfrmImportar::gradeAtual() const {
    return m_pagina == Pedido ? m_grdPedido : m_pagina == Orcamento ? m_grdOrcamento : m_grdOS;
}

// The pointer leads into m_lista and dies when the list is cleared or refilled, so the import
// methods copy the number before doing anything else. It is null when no row is current.
const DocumentoImportavel* TfrmImportar::selecionado() const {
    const int r = gradeAtual()->currentRow();
    return r >= 0 && r < m_lista.size() ? &m_lista[r] : nullptr;
}

void TfrmImportar::btnFiltrarClick() {
    // List and grid are emptied together before anything can fail, so no row of an earlier search
    // can be imported after an error.
    m_lista.clear();
    QTableWidget* g = gradeAtual();
    g->setRowCount(0);
    const QDate inicio = QDate::fromString(m_maskInicio->text(), kData);
    const QDate fim = QDate::fromString(m_maskFim->text(), kData);
    if (!inicio.isValid() || !fim.isValid()) {
        // Names one field: the start date if that is invalid, otherwise the end date. With both
        // invalid, the start is reported first.
        Mensagens::erro(QStringLiteral("'%1' não é uma data válida")
                            .arg(inicio.isValid() ? m_maskFim->text() : m_maskInicio->text()));
        return; // the list stays empty: every import then does nothing
    }
    try {
        // The order search also receives the context and number of the current sale; the other two
        // go by the period alone.
        if (m_pagina == Pedido)
            m_lista = m_servicos.venda.pedidos().pedidosImportaveis(m_venda, inicio, fim, m_codigoVenda);
        else if (m_pagina == Orcamento)
            m_lista = m_servicos.importacao.orcamentos(inicio, fim);
        else
            m_lista = m_servicos.importacao.ordens(inicio, fim);
    } catch (const std::exception& e) {
        // The assignment did not take place, so m_lista is still empty and the code below simply
        // shows an empty grid.
        Mensagens::erro(QStringLiteral("Ocorreu o erro abaixo ao executar o processo escolhido."), e);
    }
    g->setRowCount(static_cast<int>(m_lista.size()));
    for (int r = 0; r < m_lista.size(); ++r) {
        const DocumentoImportavel& d = m_lista[r];
        // Same order as the three column headings.
        const QStringList textos = {QString::number(d.codigo), d.data.toString(kData),
                                    d.total.toBrazilian(2)};
        for (int c = 0; c < 3; ++c)
            g->setItem(r, c, new QTableWidgetItem(textos[c]));
    }
    // Selects the first document, so that a function key can import it without a prior click.
    if (!m_lista.isEmpty())
        g->setCurrentCell(0, 0);
}

// The question is asked only if the sale already has items. For an empty sale the result is false
// without a message, the same as when the user declines.
bool TfrmImportar::apagarItensPerguntando(const QString& pergunta) {
    return !m_servicos.venda.vendas().itens(m_codigoVenda).isEmpty() && Mensagens::confirmacao(pergunta);
}

void TfrmImportar::btnPedidoClick() {
    // F2 reaches this method from the other pages too; there d stays null and nothing happens.
    const DocumentoImportavel* d = m_pagina == Pedido ? selecionado() : nullptr;
    if (!d)
        return;
    // Copied because the error path below repeats the search, which empties the list that d points
    // into.
    const int codigo = d->codigo;
    try {
        PedidosVenda pedidos = m_servicos.venda.pedidos(m_contexto.recibosVenda());
        // The refusal comes first, so that no supervisor is called for an order that cannot be
        // reopened anyway. The optional holds the reason to show.
        if (const std::optional<QString> recusa = pedidos.recusaReabertura(codigo, m_venda)) {
            Mensagens::erro(*recusa);
            return;
        }
        // Re-opening a finished sale undoes its money records: a supervisor allows it.
        const bool autorizado =
            !pedidos.reaberturaExigeSupervisor(codigo) ||
            AutorizaSupervisor(m_contexto, QStringLiteral("MnPDV"), QStringLiteral("REABRIR"),
                               QStringLiteral("Reabrir a venda nº ") + QString::number(codigo));
        // Without the authorization the order stays untouched and the dialog stays open on the
        // same list. The supervisor is asked only when the order requires it.
        if (!autorizado)
            return;
        pedidos.reabrirPedido(codigo, m_venda, true);
    } catch (const std::exception& e) {
        Mensagens::erro(ortaga::mensagemDe(e));
        // The list is read again after a failure, so that the user goes on with the current state
        // of the orders.
        btnFiltrarClick();
        return;
    }
    // An order is reopened as a sale of its own, so its own number is returned. Quotes and service
    // orders are brought into the current sale and return m_codigoVenda instead.
    m_vendaImportada = codigo;
    // Lets pending repaints happen before the message box holds up this method.
    QCoreApplication::processEvents();
    Mensagens::informacao(QStringLiteral("Importação realizada com sucesso!"));
    accept();
}

void TfrmImportar::btnOrcamentoClick() {
    const DocumentoImportavel* d = m_pagina == Orcamento ? selecionado() : nullptr;
    if (!d)
        return;
    const int codigo = d->codigo;
    try {
        // Declining does not cancel the import: the answer merely tells the service whether to
        // remove the sale's present items. The call is inside the try because it reads the items
        // through the sale service.
        const bool apagar = apagarItensPerguntando(QStringLiteral("Deseja Excluir os Itens do PDV?"));
        m_servicos.importacao.importarOrcamento(codigo, m_codigoVenda, m_venda, apagar);
    } catch (const std::exception& e) {
        // The dialog stays open with vendaImportada unchanged, so another document can be tried.
        Mensagens::erro(ortaga::mensagemDe(e));
        return;
    }
    m_vendaImportada = m_codigoVenda;
    QCoreApplication::processEvents();
    Mensagens::informacao(QStringLiteral("Importação realizada com sucesso!"));
    accept();
}

void TfrmImportar::btnOSClick() {
    const DocumentoImportavel* d = m_pagina == OS ? selecionado() : nullptr;
    if (!d)
        return;
    const int codigo = d->codigo;
    try {
        // A result other than zero is the sale that already took this service order. If that is
        // 152, the message names order 152 and nothing is changed.
        if (const int outra = m_servicos.venda.vendas().vendaDaOS(codigo)) {
            Mensagens::erro(QStringLiteral("OS já foi importada para o Pedido nº") + QString::number(outra));
            return;
        }
        // Asked after the check above, so the user is not questioned about deleting items for an
        // import that will be refused.
        const bool apagar = apagarItensPerguntando(QStringLiteral("Deseja Excluir os Itens?"));
        m_servicos.importacao.importarOS(codigo, m_codigoVenda, m_venda, apagar);
    } catch (const std::exception& e) {
        Mensagens::erro(ortaga::mensagemDe(e));
        return;
    }
    m_vendaImportada = m_codigoVenda;
    QCoreApplication::processEvents();
    Mensagens::informacao(QStringLiteral("Importação realizada com sucesso!"));
    accept();
}

void TfrmImportar::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_F2:
        // The three import keys work on every page, but each method checks the page itself and
        // ignores a key that belongs to another one.
        return btnPedidoClick();
    case Qt::Key_F3:
        return btnOrcamentoClick();
    case Qt::Key_F4:
        return btnOSClick();
    case Qt::Key_F9:
        return btnFiltrarClick();
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter imports directly from the order grid alone. On the quote and service order pages
        // the import needs its function key, its button or a double click.
        if (m_pagina == Pedido && gradeAtual()->hasFocus())
            return btnPedidoClick();
        // Elsewhere Enter acts like Tab, for instance from the start date to the end date, and is
        // not passed on to QDialog.
        focusNextChild();
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}
