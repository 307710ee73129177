/*
 * Builds the widgets of the payment window and keeps pointers to them for the code that fills and
 * connects them. montar creates the two pages first, then lets one method fill each, since both
 * use their page as a parent. Qt's parent tree owns the widgets, so the struct deletes nothing and
 * its pointers are valid only while the window lives. No signal is connected and no sale data is
 * read here.
 */
#include "uFechaVendaTela.h"

#include "LargurasColunas.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

// The payment window's widgets: the payment page and the finishing page.

namespace {

// Puts a caption and a field side by side in a new panel. The layout makes the field a child of
// that panel, whatever parent it had, and the stretch of 1 gives it the spare width. Hiding the
// panel therefore hides both.
QWidget* painelFechamento(QWidget* pai, const QString& rotulo, QWidget* campo) {
    auto* p = new QWidget(pai);
    auto* l = new QHBoxLayout(p);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(new QLabel(rotulo, p));
    l->addWidget(campo, 1);
    return p;
}

QPushButton* botaoFechamento(QWidget* pai, const QString& texto) {
    auto* b = new QPushButton(texto, pai);
    // Push buttons in a QDialog are auto-default, so Enter in a field could press one of them.
    // Turning this off keeps Enter from concluding or cancelling by accident.
    b->setAutoDefault(false);
    return b;
}

} // namespace

// Call it before any other use of the struct, as all pointers are null until then. The window must
// not have a layout yet, because one is installed on it here.
void TelaFechaVenda::montar(QDialog* janela) {
    PageControl1 = new QStackedWidget(janela);
    TabPrecoNormal = new QWidget;
    TabFinaliza = new QWidget;
    // The order of these calls fixes the page numbers: payment is 0, finishing is 1. Adding a page
    // also gives it its parent.
    PageControl1->addWidget(TabPrecoNormal);
    PageControl1->addWidget(TabFinaliza);

    montarPaginaPagamento();
    montarPaginaFinaliza();
    auto* l = new QVBoxLayout(janela);
    l->addWidget(PageControl1);
}

// Creates the fields first and lays them out at the end. Fields start as children of pngeral and
// move to the panel or tab whose layout takes them.
void TelaFechaVenda::montarPaginaPagamento() {
    pngeral = new QWidget(TabPrecoNormal);
    cbCliente = new QComboBox(pngeral);
    cbCliente->setEditable(true);
    // The user can type to search, but the typed text is never added to the list as a new entry.
    cbCliente->setInsertPolicy(QComboBox::NoInsert);
    pnCliente = painelFechamento(pngeral, QStringLiteral("F2 | Selecione Pessoa"), cbCliente);
    cbTabela = new QComboBox(pngeral);
    pnTabela = painelFechamento(pngeral, QStringLiteral("F3 | Tabela de Preço"), cbTabela);
    lblSubtotal = new QLabel(pngeral);
    pnSubtotal = painelFechamento(pngeral, QStringLiteral("Subtotal"), lblSubtotal);
    edtPercentual = new QLineEdit(pngeral);
    edtDesconto = new QLineEdit(pngeral);
    pnDesconto = new QWidget(pngeral);
    {
        auto* l = new QHBoxLayout(pnDesconto);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(new QLabel(QStringLiteral("F4 | Desconto %"), pnDesconto));
        l->addWidget(edtPercentual);
        l->addWidget(new QLabel(QStringLiteral("R$"), pnDesconto));
        l->addWidget(edtDesconto);
    }
    edtPercAcrescimo = new QLineEdit(pngeral);
    edtAcrescimo = new QLineEdit(pngeral);
    pnAcrescimo = new QWidget(pngeral);
    {
        auto* l = new QHBoxLayout(pnAcrescimo);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(new QLabel(QStringLiteral("F5 | Acréscimo %"), pnAcrescimo));
        l->addWidget(edtPercAcrescimo);
        l->addWidget(new QLabel(QStringLiteral("R$"), pnAcrescimo));
        l->addWidget(edtAcrescimo);
    }
    // Five characters hold a percentage such as 12,50; the limit counts the separator too. The
    // amounts in R$ have no such limit.
    for (QLineEdit* e : {edtPercentual, edtPercAcrescimo})
        e->setMaxLength(5);
    edtFrete = new QLineEdit(pngeral);
    // The user can't type in the fee field, but code can still set its text.
    edtFrete->setReadOnly(true);
    pnTaxaEntrega = painelFechamento(pngeral, QStringLiteral("F7 | Taxa de Entrega"), edtFrete);
    lblTotal = new QLabel(pngeral);
    // The object name lets a style sheet or findChild address the total on its own.
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    edtDivisor = new QLineEdit(QStringLiteral("1"), pngeral);
    edtDivisor->setMaxLength(2);
    // The validator matches the whole text: 1 to 99 pass, but so do 0 and an empty field. Code
    // that divides by this value has to deal with both.
    edtDivisor->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), edtDivisor));
    lblRateio = new QLabel(pngeral);
    pnRateio = new QWidget(pngeral);
    {
        auto* l = new QHBoxLayout(pnRateio);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(new QLabel(QStringLiteral("Dividir a conta por "), pnRateio));
        l->addWidget(edtDivisor);
        l->addWidget(lblRateio, 1);
    }
    // Starts with no rows; whole rows are selected, one at a time, and cells can't be edited in
    // place. Amounts are typed in edtValor below the grid.
    JVDBGrid1 = new QTableWidget(0, 3, pngeral);
    JVDBGrid1->setHorizontalHeaderLabels(
        {QStringLiteral("Tecla"), QStringLiteral("Forma"), QStringLiteral("Valor")});
    JVDBGrid1->horizontalHeader()->setStretchLastSection(true);
    JVDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    JVDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    JVDBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    ortaga::forms::manterColunasLegiveis(JVDBGrid1); // the kinds' names whole
    edtValor = new QLineEdit(pngeral);
    lblRestante = new QLabel(pngeral);
    lblTroco = new QLabel(pngeral);
    lblCPF = new QLabel(QStringLiteral("F6 | CPF"), pngeral);
    edtCPF = new QLineEdit(pngeral);
    edtCPF->setMaxLength(14);
    // Digits only, so the dots and dash of a formatted CPF are refused and its 11 digits are typed
    // plain. The empty text matches as well, which leaves the field optional here.
    edtCPF->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtCPF));
    // This widget and Totais are made without a parent; addTab below hands them to the tab widget,
    // which then owns them.
    memoObs = new QPlainTextEdit;
    Totais = new QWidget;
    PageControl2 = new QTabWidget(pngeral);
    PageControl2->addTab(Totais, QStringLiteral("Totais"));
    PageControl2->addTab(memoObs, QStringLiteral("Informações Adicionais"));
    btnConcluir = botaoFechamento(TabPrecoNormal, QStringLiteral("F10\nConcluir"));
    btnCancelar = botaoFechamento(TabPrecoNormal, QStringLiteral("ESC\nCancelar"));

    auto* totais = new QFormLayout(Totais);
    // The grid takes a whole row of the form without a caption. It and the fields after it become
    // children of Totais, so they show only on that tab.
    totais->addRow(JVDBGrid1);
    totais->addRow(QStringLiteral("Valor"), edtValor);
    totais->addRow(QStringLiteral("Valor Restante"), lblRestante);
    totais->addRow(QStringLiteral("Troco"), lblTroco);
    auto* geral = new QVBoxLayout(pngeral);
    // The list order is the order on screen, from top to bottom. Hiding one of these panels closes
    // its gap, since the layout skips hidden widgets.
    for (QWidget* w : {pnCliente, pnTabela, pnSubtotal, pnDesconto, pnAcrescimo, pnTaxaEntrega})
        geral->addWidget(w);
    auto* total = new QHBoxLayout;
    total->addWidget(new QLabel(QStringLiteral("Total a Pagar"), pngeral));
    total->addWidget(lblTotal, 1);
    geral->addLayout(total);
    geral->addWidget(pnRateio);
    // The tabs take the spare height, so the grid grows with the window while the other rows keep
    // their size.
    geral->addWidget(PageControl2, 1);
    auto* cpf = new QHBoxLayout;
    cpf->addWidget(lblCPF);
    cpf->addWidget(edtCPF, 1);
    geral->addLayout(cpf);
    auto* pagina = new QVBoxLayout(TabPrecoNormal);
    // The two buttons sit outside pngeral, so disabling or hiding that panel does not affect them.
    pagina->addWidget(pngeral, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btnConcluir);
    botoes->addWidget(btnCancelar);
    pagina->addLayout(botoes);
}

// Needs TabFinaliza from montar. All four command buttons are created whatever the company's kind;
// which of them are shown is decided outside this struct.
void TelaFechaVenda::montarPaginaFinaliza() {
    lblVenda = new QLabel(TabFinaliza);
    lblTrocoFinal = new QLabel(TabFinaliza);
    chkEntrega = new QCheckBox(QStringLiteral("Imprimir endereço do cliente"), TabFinaliza);
    btnOffline = botaoFechamento(TabFinaliza, QStringLiteral(" F3 - Contingência"));
    btnTransmitir = botaoFechamento(TabFinaliza, QStringLiteral("F4 - Transmitir"));
    btnPedido = botaoFechamento(TabFinaliza, QStringLiteral("F5 - Pedido       "));
    btnFinalizar = botaoFechamento(TabFinaliza, QStringLiteral("F6 - Finalizar"));
    ProgressBar1 = new QProgressBar(TabFinaliza);
    auto* fim = new QVBoxLayout(TabFinaliza);
    fim->addWidget(lblVenda);
    fim->addWidget(lblTrocoFinal);
    fim->addWidget(chkEntrega);
    for (QPushButton* b : {btnOffline, btnTransmitir, btnPedido, btnFinalizar})
        fim->addWidget(b);
    fim->addWidget(ProgressBar1);
    // The orders of a cash register, whose finishing page shows only the fiscal commands.
    TabFinaliza->setContextMenuPolicy(Qt::ActionsContextMenu);
    // With the policy above, Qt builds the right-click menu from the page's own actions, in this
    // order. No member keeps the two actions: code that connects them can find them through
    // TabFinaliza->actions(), printing at 0 and finishing at 1, so changing the order matters to
    // anyone using the positions.
    TabFinaliza->addAction(new QAction(QStringLiteral("Imprimir Pedido"), TabFinaliza));
    TabFinaliza->addAction(new QAction(QStringLiteral("Finalizar Pedido"), TabFinaliza));
}
