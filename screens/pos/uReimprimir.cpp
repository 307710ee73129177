/*
 * Lists the fiscal receipts of a date range and prints the selected one again, as NFC-e or as
 * CF-e. The constructor builds the window, chooses the printing path for the document type and
 * runs a first search for today. Each search refills qryVenda and the grid together, so a grid row
 * number is also the index into the list, and printing relies on that to find the receipt's
 * codigo. The buttons and the F2 and F3 keys lead to the same two methods, and abrirReimpressao
 * chooses the document type from the application type.
 */
#include "uReimprimir.h"

#include "Contexto.h"
#include "DmNFe.h"
#include "DmSat.h"
#include "DocumentosCFe.h"
#include "Erro.h"
#include "Mensagens.h"
#include "Modal.h"
#include "ServicoNFCe.h"
#include "uSat.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace ortaga;

TfrmReimprimir::TfrmReimprimir(Contexto& contexto, pos_fiscal::ServicoNFCe& nfce, QWidget* parent,
                               Documento documento)
    : QDialog(parent), m_contexto(contexto), m_nfce(nfce) {
    // The document type only changes the captions and the printing function; both kinds are listed
    // by the same m_nfce query.
    const bool cfe = documento == Documento::CFe;
    const QString nome = cfe ? QStringLiteral("CFe") : QStringLiteral("NFCe");
    setObjectName(QStringLiteral("frmReimprimir"));
    setWindowTitle(QStringLiteral("Reimprimir ") + nome);
    auto* l = new QVBoxLayout(this);
    auto* titulo = new QLabel(
        cfe ? QStringLiteral("CFe Transmitidos") : QStringLiteral("NFCe Transmitidos ou Contingência"), this);
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);
    l->addWidget(titulo);
    auto* filtro = new QGroupBox(QStringLiteral("Filtrar"), this);
    auto* lf = new QHBoxLayout(filtro);
    lf->addWidget(new QLabel(QStringLiteral("Período"), filtro));
    maskInicio = new QDateEdit(QDate::currentDate(), filtro);
    maskFim = new QDateEdit(QDate::currentDate(), filtro);
    for (QDateEdit* d : {maskInicio, maskFim}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
        lf->addWidget(d);
    }
    btnFiltrar = new QPushButton(QStringLiteral("F2 |  Pesquisar ") + nome, filtro);
    lf->addWidget(btnFiltrar);
    l->addWidget(filtro);
    grid = new QTableWidget(this);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setColumnCount(4);
    grid->setHorizontalHeaderLabels({QStringLiteral("Número"), QStringLiteral("Emissão"),
                                     QStringLiteral("Cliente"), QStringLiteral("Total")});
    grid->horizontalHeaderItem(3)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    l->addWidget(grid);
    btnPedido = new QPushButton(QStringLiteral("F3 | Imprimir ") + nome, this);
    l->addWidget(btnPedido);
    connect(btnFiltrar, &QPushButton::clicked, this, [this] { btnFiltrarClick(); });
    connect(btnPedido, &QPushButton::clicked, this, [this] { btnPedidoClick(); });
    // The SAT module is created for each print and lives only for that call. `op` works on it and
    // is declared after it, so it is destroyed first. Its notices and errors reach the operator
    // through the two callbacks, which must be set before Imprimir runs.
    if (cfe)
        imprimir = [this](int codigo) {
            std::unique_ptr<pos_fiscal::TDMSat> dm = criarModuloSat(m_contexto);
            pos_fiscal::OperacoesCFe op = m_nfce.operacoesCFe(*dm);
            op.avisar = [](const QString& m) { Mensagens::atencao(m); };
            op.erro = [](const QString& m) { Mensagens::erro(m); };
            op.Imprimir(codigo, false);
        };
    else
        imprimir = [this](int codigo) { m_nfce.reimprimir(codigo, m_contexto.terminal()); };
    resize(760, 480);
    // Runs last because the search reads both date fields and fills the grid created above.
    btnFiltrarClick();
}

// Replaces the previous result whole. The grid is never sorted on its own, which keeps row r equal
// to qryVenda[r].
void TfrmReimprimir::btnFiltrarClick() {
    qryVenda = m_nfce.reimpressoes(maskInicio->date(), maskFim->date());
    grid->setRowCount(int(qryVenda.size()));
    for (int r = 0; r < qryVenda.size(); ++r) {
        const auto& n = qryVenda[r];
        grid->setItem(r, 0, new QTableWidgetItem(QString::number(n.numero)));
        grid->setItem(r, 1, new QTableWidgetItem(n.emissao.toString(QStringLiteral("dd/MM/yyyy"))));
        grid->setItem(r, 2, new QTableWidgetItem(n.cliente));
        auto* total = new QTableWidgetItem(n.total.toBrazilian(2));
        total->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->setItem(r, 3, total);
    }
    if (!qryVenda.isEmpty())
        grid->selectRow(0);
    grid->setFocus();
}

void TfrmReimprimir::btnPedidoClick() {
    if (qryVenda.isEmpty())
        return;
    // With no current row the grid gives -1, which would be outside the list, so the first receipt
    // is taken instead.
    const int linha = grid->currentRow() < 0 ? 0 : grid->currentRow();
    const pos_fiscal::NFCeReimpressao& n = qryVenda[linha];
    // A receipt still without a number is refused before any printing starts.
    if (n.numero == 0) {
        Mensagens::erro(QStringLiteral("Informe o número da NFCe"));
        return;
    }
    // Printing can throw; the error is shown here so that it does not escape into Qt's event
    // handling, and the window stays open for another try.
    try {
        imprimir(n.codigo);
    } catch (const std::exception& e) {
        Mensagens::erro(mensagemDe(e));
    }
}

void TfrmReimprimir::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_F2:
        btnFiltrarClick();
        return;
    case Qt::Key_F3:
        btnPedidoClick();
        return;
    // Enter moves to the next field. Left to QDialog, it could press the default button instead.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        focusNextChild();
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}

void abrirReimpressao(Contexto& contexto, pos_fiscal::ServicoNFCe& nfce, const QString& tipoAplicativo,
                      QWidget* pai) {
    // "S" and "M" select the CF-e; every other type, an empty one included, gets the NFC-e.
    const bool cfe = tipoAplicativo == QLatin1String("S") || tipoAplicativo == QLatin1String("M");
    TfrmReimprimir tela(contexto, nfce, pai,
                        cfe ? TfrmReimprimir::Documento::CFe : TfrmReimprimir::Documento::NFCe);
    forms::executarModal(tela);
}
