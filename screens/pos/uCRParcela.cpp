/*
 * Runs two modal dialogs that complete a payment: one splits an amount into instalments in an
 * editable grid, the other picks the account of a deposit. In the first, generating fills the
 * grid, and concluding reads it back, checks it against the amount and stores the rows. The second
 * refuses to close until one of its buttons allows it. Both leave their answer in a result struct,
 * where vChamaImpressao tells a conclusion from a cancel.
 */
#include "uCRParcela.h"

#include "Formatos.h"
#include "Mensagens.h"
#include "uCaixaPDV.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace ortaga;
using namespace ortaga::pos;

// The delegated constructor runs first and creates the widgets, so the fields exist when the
// proposal is written into them. setText does not consult the validators, so the proposal appears
// as given; the grid stays empty until the first show.
TfrmCRParcela::TfrmCRParcela(const PedidoParcelas& pedido, QWidget* parent) : TfrmCRParcela(parent) {
    m_pedido = pedido;
    edtParcelas->setText(QString::number(pedido.parcelas));
    edtIntervalo->setText(QString::number(pedido.intervalo));
}

TfrmCRParcela::TfrmCRParcela(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmCRParcela"));
    setWindowTitle(QStringLiteral("Contas Receber | Parcelas"));
    setModal(true);
    edtParcelas = new QLineEdit(this);
    edtIntervalo = new QLineEdit(this);
    // Limits typing to whole numbers from 0 to 999; whether they make a usable plan is decided
    // later by recusaGerarParcelas.
    for (QLineEdit* e : {edtParcelas, edtIntervalo})
        e->setValidator(new QIntValidator(0, 999, e));
    lblTotal = new QLabel(this);
    lblTotalParcelas = new QLabel(this);
    grade = new QTableWidget(0, 3, this);
    grade->setHorizontalHeaderLabels(
        {QStringLiteral("Documento"), QStringLiteral("Vencimento"), QStringLiteral("Valor")});
    grade->horizontalHeader()->setStretchLastSection(true);
    btnGerar = new QPushButton(QStringLiteral("F2|Gerar"), this);
    btnExcluir = new QPushButton(QStringLiteral("F3|Excluir"), this);
    btnCancelar = new QPushButton(QStringLiteral("F4|Cancelar"), this);
    btnBoleto = new QPushButton(QStringLiteral("F5|Boleto"), this);
    btnBoleto->setObjectName(QStringLiteral("btnBoleto"));
    btnConcluir = new QPushButton(QStringLiteral("F7|Concluir"), this);
    // An auto-default button would take Return as a click. With this off, Return is left to
    // keyPressEvent, which steps to the next field.
    for (QPushButton* b : {btnGerar, btnExcluir, btnCancelar, btnBoleto, btnConcluir})
        b->setAutoDefault(false);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Total "), lblTotal);
    form->addRow(QStringLiteral("Parcelas"), edtParcelas);
    form->addRow(QStringLiteral("Intervalo"), edtIntervalo);
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {btnGerar, btnExcluir, btnCancelar, btnBoleto, btnConcluir})
        botoes->addWidget(b);
    auto* rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(new QLabel(QStringLiteral("Total Parcelas:"), this));
    rodape->addWidget(lblTotalParcelas);
    auto* l = new QVBoxLayout(this);
    l->addLayout(form);
    l->addWidget(grade);
    l->addLayout(rodape);
    l->addLayout(botoes);

    connect(btnGerar, &QPushButton::clicked, this, &TfrmCRParcela::btnGerarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmCRParcela::btnExcluirClick);
    connect(btnCancelar, &QPushButton::clicked, this, [this] {
        m_resultado.vChamaImpressao = false;
        reject();
    });
    connect(btnBoleto, &QPushButton::clicked, this, &TfrmCRParcela::btnBoletoClick);
    connect(btnConcluir, &QPushButton::clicked, this, &TfrmCRParcela::btnConcluirClick);
    connect(grade, &QTableWidget::itemChanged, this, [this] { somar(); });
}

void TfrmCRParcela::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Only the first show builds the proposal; on a later one the method returns here, so rows
    // already edited are kept.
    if (std::exchange(m_mostrado, true))
        return;
    lblTotal->setText(m_pedido.valor.toBrazilian(2));
    // The proposal replaces whatever the grid had.
    btnGerarClick();
}

// The keys go through click(), so a disabled button ignores its key, as btnGerar does while it is
// generating. Escape takes the cancel button's path instead of QDialog's own handling.
void TfrmCRParcela::keyPressEvent(QKeyEvent* e) {
    const std::pair<int, QPushButton*> teclas[] = {{Qt::Key_F2, btnGerar},
                                                   {Qt::Key_F3, btnExcluir},
                                                   {Qt::Key_F4, btnCancelar},
                                                   {Qt::Key_F5, btnBoleto},
                                                   {Qt::Key_F7, btnConcluir}};
    for (const auto& [tecla, botao] : teclas)
        if (e->key() == tecla) {
            botao->click();
            return;
        }
    if (e->key() == Qt::Key_Escape) {
        btnCancelar->click();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Replaces the whole grid; an empty list just clears it. Signals are blocked because each setItem
// would otherwise trigger a sum over a half-built row, so the total is computed once at the end.
void TfrmCRParcela::mostrar(const QList<Parcela>& lista) {
    QSignalBlocker b(grade);
    grade->setRowCount(0);
    for (const Parcela& p : lista) {
        const int r = grade->rowCount();
        grade->insertRow(r);
        grade->setItem(r, 0, new QTableWidgetItem(p.documento));
        grade->setItem(r, 1, new QTableWidgetItem(formatarData(p.vencimento)));
        grade->setItem(r, 2, new QTableWidgetItem(p.valor.toBrazilian(2)));
    }
    somar();
}

// A missing or unreadable amount counts as zero, so the running total does not interrupt editing;
// lerGrade is where such a value is refused. Rows "50,00", "abc" and "25,00" give "75,00".
void TfrmCRParcela::somar() {
    Currency soma;
    for (int r = 0; r < grade->rowCount(); ++r)
        soma += lerValor(grade->item(r, 2) ? grade->item(r, 2)->text() : QString()).value_or(Currency());
    lblTotalParcelas->setText(soma.toBrazilian(2));
}

// An empty field reads as 0 through toInt, and the refusal check sees it before any instalment is
// made. On a refusal the grid keeps its rows, and the button is enabled again before the message
// opens.
void TfrmCRParcela::btnGerarClick() {
    btnGerar->setEnabled(false);
    const int n = edtParcelas->text().toInt();
    const int intervalo = edtIntervalo->text().toInt();
    const QString recusa = recusaGerarParcelas(n, intervalo, m_pedido.valor);
    if (recusa.isEmpty())
        mostrar(gerarParcelas(m_pedido.venda, m_pedido.valor, n, intervalo, QDate::currentDate()));
    btnGerar->setEnabled(true);
    if (!recusa.isEmpty())
        Mensagens::atencao(recusa);
}

void TfrmCRParcela::btnExcluirClick() {
    if (Mensagens::confirmacao(QStringLiteral("Tem certeza de que deseja excluir parcelas?")))
        mostrar({});
}

// Stops at the first bad row and reports it counting from 1, so row index 2 is named as instalment
// 3. The list may by then hold the earlier rows, so callers must use it only when the result is
// true.
bool TfrmCRParcela::lerGrade(QList<Parcela>& lidas) {
    lidas.clear();
    for (int r = 0; r < grade->rowCount(); ++r) {
        // A cell that was never filled has no item; it reads as empty text instead of
        // dereferencing null.
        const auto texto = [&](int c) {
            return grade->item(r, c) ? grade->item(r, c)->text().trimmed() : QString();
        };
        const QDate vencimento = lerData(texto(1));
        const std::optional<Currency> valor = lerValor(texto(2));
        if (!vencimento.isValid()) {
            Mensagens::atencao(QStringLiteral("Vencimento inválido na parcela ") + QString::number(r + 1) +
                               QStringLiteral("!"));
            return false;
        }
        if (!valor || *valor < Currency()) {
            Mensagens::atencao(QStringLiteral("Valor inválido na parcela ") + QString::number(r + 1) +
                               QStringLiteral("!"));
            return false;
        }
        // The document is cut to 15 characters and the amount rounded to two decimals here, so
        // conferir compares the same amounts that go into the result.
        lidas.append({texto(0).left(15), vencimento, valor->rounded(2)});
    }
    return true;
}

bool TfrmCRParcela::conferir(QList<Parcela>& lidas) {
    if (!lerGrade(lidas))
        return false;
    if (!parcelasConferem(lidas, m_pedido.valor)) {
        Mensagens::atencao(MensagemParcelasDiferem);
        return false;
    }
    return true;
}

// The rows reach the result only after conferir passes; a refused attempt leaves the result as it
// was and the window open.
void TfrmCRParcela::btnConcluirClick() {
    QList<Parcela> lidas;
    if (!conferir(lidas))
        return;
    m_resultado.parcelas = lidas;
    m_resultado.emitirBoletos = false;
    m_resultado.vChamaImpressao = true;
    accept();
}

// The instalments become titles only when the closing posts the sale's money: the slips follow then.
void TfrmCRParcela::btnBoletoClick() {
    QList<Parcela> lidas;
    if (!conferir(lidas))
        return;
    // Slips need at least one instalment, so an empty grid that got through conferir is stopped
    // here. btnConcluirClick has no such stop.
    if (lidas.isEmpty()) {
        Mensagens::informacao(QStringLiteral("Não existem contas a serem baixadas"));
        return;
    }
    m_resultado.parcelas = lidas;
    m_resultado.emitirBoletos = true;
    m_resultado.vChamaImpressao = true;
    accept();
}

TFrmContaDeposito::TFrmContaDeposito(const QList<std::pair<int, QString>>& contas, Currency valor,
                                     int proposta, QWidget* parent)
    : QDialog(parent), m_valor(valor) {
    setObjectName(QStringLiteral("FrmContaDeposito"));
    setWindowTitle(QStringLiteral("Conta do Depósito"));
    setModal(true);
    cbConta = new QComboBox(this);
    // The blank entry carries code 0, which btnConcluirClick refuses. It sits at index 0, so a
    // proposal that is not listed (findData gives -1, raised to 0) leaves the choice blank.
    cbConta->addItem(QString(), 0);
    for (const auto& [codigo, descricao] : contas)
        cbConta->addItem(descricao, codigo);
    cbConta->setCurrentIndex(std::max(0, cbConta->findData(proposta)));
    lblValor = new QLabel(this);
    btnConcluir = new QPushButton(QStringLiteral("F4|Concluir"), this);
    btnCancelar = new QPushButton(QStringLiteral("F5|Cancelar"), this);
    for (QPushButton* b : {btnConcluir, btnCancelar})
        b->setAutoDefault(false);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Valor:"), lblValor);
    form->addRow(QStringLiteral("Conta de destino:"), cbConta);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnConcluir);
    botoes->addWidget(btnCancelar);
    auto* l = new QVBoxLayout(this);
    l->addLayout(form);
    l->addLayout(botoes);
    connect(btnConcluir, &QPushButton::clicked, this, &TFrmContaDeposito::btnConcluirClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TFrmContaDeposito::btnCancelarClick);
}

void TFrmContaDeposito::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    lblValor->setText(m_valor.toBrazilian(2));
}

// Return only moves the focus to the account list. Escape reaches QDialog, which calls reject(),
// and that does nothing until PodeFechar is set.
void TFrmContaDeposito::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_F4:
        btnConcluir->click();
        return;
    case Qt::Key_F5:
        btnCancelar->click();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        cbConta->setFocus();
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}

// The flag must be raised before leaving, since reject and closeEvent both hold the window while
// it is false.
void TFrmContaDeposito::btnCancelarClick() {
    PodeFechar = true;
    m_resultado.vChamaImpressao = false;
    QDialog::reject();
}

void TFrmContaDeposito::reject() {
    if (PodeFechar)
        QDialog::reject();
}

void TFrmContaDeposito::closeEvent(QCloseEvent* e) {
    if (!PodeFechar) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

// With the blank entry chosen, currentData gives 0: the message is shown and the two flags stay as
// they were. A code above zero sets both and accepts.
void TFrmContaDeposito::btnConcluirClick() {
    m_resultado.conta = cbConta->currentData().toInt();
    if (m_resultado.conta <= 0) {
        Mensagens::atencao(QStringLiteral("Informe a conta de destino!"));
        return;
    }
    PodeFechar = true;
    m_resultado.vChamaImpressao = true;
    accept();
}
