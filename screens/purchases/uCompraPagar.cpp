/*
 * Lets the clerk split a purchase total into an optional cash entry and a list of instalments,
 * then hands the agreed split back in resultado. Data goes from the fields to gerarParcelas, from
 * there into the grid, where dates and values can still be edited, and back out of the grid's text
 * when the clerk concludes. The grid is the sole holder of the instalments in between, so its
 * cells are parsed and checked again on the way out.
 */
#include "uCompraPagar.h"

#include "Mensagens.h"

#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

using ortaga::Currency;
using ortaga::Mensagens;
using ortaga::financeiro::ParcelaCompra;

namespace {

// Empty or unreadable text counts as zero, so a blank entry field means no cash down payment.
Currency numero(const QString& texto) {
    return Currency::parse(texto.trimmed()).value_or(Currency());
}

// Limits typing to digits, plus the comma for money fields. With no minus sign accepted, the entry
// and the counts cannot be typed as negatives.
void soDigitos(QLineEdit* e, bool virgula) {
    e->setValidator(new QRegularExpressionValidator(
        QRegularExpression(virgula ? QStringLiteral("[0-9,]*") : QStringLiteral("[0-9]*")), e));
}

} // namespace

TfrmCPParcela::TfrmCPParcela(ortaga::Contexto& contexto, int compra, Currency total, QWidget* parent)
    : TfrmDefault(contexto, parent), m_compra(compra), m_subtotal(total) {
    setObjectName(QStringLiteral("frmCPParcela"));
    setWindowTitle(QStringLiteral("Contas à Pagar - Parcelas"));
    resize(560, 460);

    const auto caixa = [this](const char* nome, const QString& texto) {
        auto* e = new QLineEdit(texto, this);
        e->setObjectName(QLatin1String(nome));
        return e;
    };
    edtSubTotal = caixa("edtSubTotal", total.toBrazilian(2));
    edtSubTotal->setReadOnly(true);
    edtEntrada = caixa("edtEntrada", QStringLiteral("0,00"));
    soDigitos(edtEntrada, true);
    edtTotal = caixa("edtTotal", total.toBrazilian(2));
    edtTotal->setReadOnly(true);
    edtParcelas = caixa("edtParcelas", QStringLiteral("1"));
    soDigitos(edtParcelas, false);
    edtIntervalo = caixa("edtIntervalo", QStringLiteral("1"));
    soDigitos(edtIntervalo, false);
    grid = new QTableWidget(0, 3, this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setHorizontalHeaderLabels(
        {QStringLiteral("Documento"), QStringLiteral("Vencimento"), QStringLiteral("Valor")});
    grid->horizontalHeader()->setStretchLastSection(true);
    lblTotalParcelas = new QLabel(this);
    lblTotalParcelas->setObjectName(QStringLiteral("lblTotalParcelas"));
    BtnGerar = new QPushButton(QStringLiteral("F2|Gerar"), this);
    BtnExcluir = new QPushButton(QStringLiteral("F3|Excluir"), this);
    btnVoltar = new QPushButton(QStringLiteral("F4|Cancelar"), this);
    btnAvancar = new QPushButton(QStringLiteral("F5|Concluir"), this);
    // In a dialog, an auto-default button is pressed by Enter typed in a field; turning that off
    // keeps Enter from generating or concluding by accident.
    for (QPushButton* b : {BtnGerar, BtnExcluir, btnVoltar, btnAvancar})
        b->setAutoDefault(false);

    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("SubTotal"), edtSubTotal);
    f->addRow(QStringLiteral("Entrada(Dinheiro)"), edtEntrada);
    f->addRow(QStringLiteral("Total"), edtTotal);
    f->addRow(QStringLiteral("Parcelas"), edtParcelas);
    f->addRow(QStringLiteral("Intervalo"), edtIntervalo);
    auto* b = new QHBoxLayout;
    for (QPushButton* x : {BtnGerar, BtnExcluir, btnVoltar, btnAvancar})
        b->addWidget(x);
    auto* rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(new QLabel(QStringLiteral("Total Parcelas:"), this));
    rodape->addWidget(lblTotalParcelas);
    auto* v = new QVBoxLayout(this);
    v->addLayout(f);
    v->addWidget(grid, 1);
    v->addLayout(rodape);
    v->addLayout(b);

    // Fires on Enter or when the field loses focus. A shortcut key need not cause either, which is
    // why the generate and conclude handlers recompute the total themselves.
    connect(edtEntrada, &QLineEdit::editingFinished, this, [this] { atualizarTotal(); });
    connect(grid, &QTableWidget::itemChanged, this, [this] { somar(); });
    connect(BtnGerar, &QPushButton::clicked, this, [this] { BtnGerarClick(); });
    connect(BtnExcluir, &QPushButton::clicked, this, [this] { BtnExcluirClick(); });
    connect(btnVoltar, &QPushButton::clicked, this, [this] {
        // Clearing resultado tells the caller that nothing was agreed. The qualified call runs
        // QDialog's own reject, not an override of it.
        resultado.reset();
        QDialog::reject();
    });
    connect(btnAvancar, &QPushButton::clicked, this, [this] { btnAvancarClick(); });
    teclaBotao(Qt::Key_F2, BtnGerar);
    teclaBotao(Qt::Key_F3, BtnExcluir);
    teclaBotao(Qt::Key_F4, btnVoltar);
    teclaBotao(Qt::Key_F5, btnAvancar);
    // Enter inside the grid moves to the next cell.
    teclaEm(Qt::Key_Return, grid, [this] {
        // From column 1 the cursor goes to column 2, and from column 2 to column 0 of the next
        // row; in the last cell of the last row it stays put.
        const int c = grid->currentColumn() + 1;
        if (c < grid->columnCount())
            grid->setCurrentCell(grid->currentRow(), c);
        else if (grid->currentRow() + 1 < grid->rowCount())
            grid->setCurrentCell(grid->currentRow() + 1, 0);
    });
    somar();
    edtParcelas->setFocus();
}

// Subtracts from the fixed m_subtotal, not from the displayed total, so repeated calls give the
// same answer: 100,00 with an entry of 40,00 stays at 60,00. The result may be negative here;
// btnAvancarClick refuses it.
void TfrmCPParcela::atualizarTotal() {
    edtTotal->setText((m_subtotal - numero(edtEntrada->text())).toBrazilian(2));
}

// Replaces the whole list; an empty one just clears the grid. Signals are blocked while rows are
// built so that itemChanged does not run somar for each cell, and the sum is taken once at the
// end.
void TfrmCPParcela::mostrar(const QList<ParcelaCompra>& parcelas) {
    const QSignalBlocker bloqueio(grid);
    grid->setRowCount(0);
    for (const ParcelaCompra& p : parcelas) {
        const int r = grid->rowCount();
        grid->insertRow(r);
        auto* doc = new QTableWidgetItem(p.doc);
        // The document number stays as generated; only the due date and the value can be edited.
        doc->setFlags(doc->flags() & ~Qt::ItemIsEditable);
        grid->setItem(r, 0, doc);
        grid->setItem(r, 1, new QTableWidgetItem(p.vencimento.toString(QStringLiteral("dd/MM/yyyy"))));
        grid->setItem(r, 2, new QTableWidgetItem(p.valor.toBrazilian(2)));
    }
    somar();
}

// Reads each row back, even a bad one, and reports through ok. An invalid date, or a value that is
// unreadable, zero or negative, sets ok to false, and the list must then not be used. Cells are
// read without a null check, which relies on mostrar filling all three columns of a row.
QList<ParcelaCompra> TfrmCPParcela::parcelasDaGrade(bool* ok) const {
    QList<ParcelaCompra> r;
    *ok = true;
    for (int i = 0; i < grid->rowCount(); ++i) {
        const QDate vencimento =
            QDate::fromString(grid->item(i, 1)->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
        const auto valor = Currency::parse(grid->item(i, 2)->text().trimmed());
        if (!vencimento.isValid() || !valor || *valor <= Currency())
            *ok = false;
        // Rounded per row, so the sum compared with the total is made of the same figures that go
        // into the result.
        r << ParcelaCompra{grid->item(i, 0)->text(), vencimento, valor.value_or(Currency()).rounded(2)};
    }
    return r;
}

void TfrmCPParcela::somar() {
    Currency soma;
    for (int i = 0; i < grid->rowCount(); ++i)
        if (grid->item(i, 2))
            soma += numero(grid->item(i, 2)->text());
    lblTotalParcelas->setText(soma.toBrazilian(2));
}

void TfrmCPParcela::BtnGerarClick() {
    BtnGerar->setEnabled(false);
    atualizarTotal();
    const Currency valor = numero(edtTotal->text());
    const int parcelas = edtParcelas->text().toInt();
    const int intervalo = edtIntervalo->text().toInt();
    // Empty text and a number too large for an int both convert to 0, so they end in these
    // messages too.
    if (parcelas == 0)
        Mensagens::simples(QStringLiteral("Digite o numero de parcelas "));
    else if (intervalo == 0)
        Mensagens::simples(QStringLiteral("Digite o intervalo entre parcelas "));
    else
        mostrar(ortaga::compras::gerarParcelas(m_compra, valor, parcelas, intervalo, QDate::currentDate()));
    BtnGerar->setEnabled(true);
}

// Clears every instalment, not just the selected row.
void TfrmCPParcela::BtnExcluirClick() {
    mostrar({});
}

void TfrmCPParcela::btnAvancarClick() {
    atualizarTotal();
    const Currency entrada = numero(edtEntrada->text());
    const Currency total = numero(edtTotal->text());
    if (total < Currency()) {
        // A down payment above the purchase would pay out more than was bought.
        Mensagens::simples(QStringLiteral("A entrada não pode ser maior que o total da compra!"));
        return;
    }
    ortaga::compras::Parcelamento p;
    p.entrada = entrada;
    // When the entry covers the whole purchase the total is zero, no instalments are needed, and
    // rows left in the grid are ignored.
    if (total > Currency()) {
        if (grid->rowCount() == 0) {
            Mensagens::simples(QStringLiteral("Gere as parcelas!"));
            return;
        }
        bool ok = false;
        p.parcelas = parcelasDaGrade(&ok);
        Currency soma;
        for (const ParcelaCompra& x : p.parcelas)
            soma += x.valor;
        // Also catches a list generated before the entry changed: three instalments of 20,00 fit a
        // total of 60,00, but if the entry then drops by 30,00 the total becomes 90,00 and the
        // list is refused.
        if (!ok || soma.rounded(2) != total.rounded(2)) {
            Mensagens::simples(QStringLiteral("Total das parcelas difere do Total das Compras!"));
            return;
        }
    }
    // Reached only after the checks pass; a refusal returns earlier and leaves the dialog open.
    resultado = p;
    accept();
}
