/*
 * Runs the stock recompute for the one TipoSaldo given at construction and shows its progress.
 * recalculaSaldos works on the GUI thread, so the window is refreshed through the progress
 * callback alone. A std::exception from the run ends as a message and a false return.
 */
#include "uAcertaSaldo.h"

#include "Mensagens.h"
#include "SaldosDocumentos.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

using ortaga::Mensagens;
using ortaga::catalogo::TipoSaldo;

TfrmAcertaSaldo::TfrmAcertaSaldo(ortaga::Conexao& conexao, TipoSaldo tipo, QWidget* parent)
    : QDialog(parent), m_conexao(conexao), m_tipo(tipo) {
    setObjectName(QStringLiteral("frmAcertaSaldo"));
    setWindowTitle(tipo == TipoSaldo::Real ? QStringLiteral("Estoque - Ajusta Saldo")
                                           : QStringLiteral("Estoque - Ajusta Saldo Fiscal"));
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(new QLabel(
        tipo == TipoSaldo::Real
            ? QStringLiteral(
                  "Recalcula o estoque de todos os produtos a partir de compras, vendas, NF-e e acertos.")
            : QStringLiteral(
                  "Recalcula o estoque fiscal de todos os produtos a partir de compras fiscais, NFC-e, "
                  "NF-e e acertos fiscais.")));
    ProgressBar1 = new QProgressBar;
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // QProgressBar shows a busy animation for a range of 0 to 0, so the idle bar gets 0 to 1.
    ProgressBar1->setRange(0, 1);
    ProgressBar1->setValue(0);
    raiz->addWidget(ProgressBar1);
    btnExecutar = new QPushButton(QStringLiteral("Executar"));
    btnExecutar->setObjectName(QStringLiteral("btnExecutar"));
    raiz->addWidget(btnExecutar);
    connect(btnExecutar, &QPushButton::clicked, this, &TfrmAcertaSaldo::btnExecutarClick);
}

bool TfrmAcertaSaldo::btnExecutarClick() {
    // The callback processes events, so an enabled button could start a second run inside this
    // one.
    btnExecutar->setEnabled(false);
    try {
        const int feitos = ortaga::taxfiles::recalculaSaldos(m_conexao, m_tipo, [this](int feito, int total) {
            // The total is first known here. Counting one by one to 600, events are processed at
            // 256, 512 and 600.
            if (feito == 1)
                ProgressBar1->setRange(1, total);
            ProgressBar1->setValue(feito);
            // Keep the window alive without paying an event loop per product.
            if (feito % 256 == 0 || feito == total)
                QCoreApplication::processEvents();
        });
        btnExecutar->setEnabled(true);
        // A count of 0 shows no message but still returns true.
        if (feitos > 0)
            Mensagens::informacao(QStringLiteral("Atualização concluída com sucesso!"));
        return true;
    } catch (const std::exception& e) {
        btnExecutar->setEnabled(true);
        // The minimum is 0 until a first callback has set the range and 1 afterwards, so it is
        // read from the bar.
        ProgressBar1->setValue(ProgressBar1->minimum());
        Mensagens::erro(QStringLiteral("Não foi possível atualizar o estoque; nenhum produto foi alterado."),
                        e);
        return false;
    }
}

void TfrmAcertaSaldo::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}
