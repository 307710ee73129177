/*
 * Collects the numbers of a source and a destination table and hands both, with the sale context
 * kept since construction, to m_mesas.transferir(). The dialog does no checking of its own beyond
 * limiting the fields to digits. A failure arrives as an exception and leaves the dialog open for
 * another try, while success closes it as accepted.
 */
#include "uTransfComanda.h"

#include "Erro.h"
#include "Mensagens.h"
#include "Mesas.h"
#include "SessaoVenda.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using ortaga::Mensagens;

TfrmTransfComanda::TfrmTransfComanda(ortaga::Contexto& contexto, const ortaga::pos::ContextoVenda& venda,
                                     QWidget* parent)
    : TfrmDefault(contexto, parent), m_mesas(contexto.conexao(), contexto.sessao()), m_venda(venda) {
    setObjectName(QStringLiteral("frmTransfComanda"));
    setWindowTitle(QStringLiteral("Transferir Mesa / Comanda"));
    // The pattern accepts an empty text, so a blank field still reaches transferir(). Nine digits
    // is at most 999999999, which fits a 32-bit int.
    const auto numero = [this](const char* nome) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        e->setMaxLength(9);
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
        return e;
    };
    edtOrigem = numero("edtOrigem");
    edtDestino = numero("edtDestino");
    btnTransferir = new QPushButton(QStringLiteral("F5 | Transferir"), this);
    btnTransferir->setObjectName(QStringLiteral("btnTransferir"));
    btnCancelar = new QPushButton(QStringLiteral("Esc | Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    // A QPushButton inside a QDialog is auto-default, so Enter in a field could click one. That is
    // turned off because Enter moves the focus here.
    for (QPushButton* b : {btnTransferir, btnCancelar})
        b->setAutoDefault(false);
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Mesa / Comanda Origem"), edtOrigem);
    f->addRow(QStringLiteral("Mesa / Comanda Destino"), edtDestino);
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(btnTransferir);
    b->addWidget(btnCancelar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(f);
    v->addLayout(b);

    connect(btnTransferir, &QPushButton::clicked, this, [this] { Transferir(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { reject(); });
    teclaBotao(Qt::Key_F5, btnTransferir);
    // Enter in the destination stops at the button instead of transferring, which leaves the
    // cashier a moment to check both numbers.
    for (int k : {Qt::Key_Return, Qt::Key_Enter}) {
        teclaEm(k, edtOrigem, [this] { edtDestino->setFocus(); });
        teclaEm(k, edtDestino, [this] { btnTransferir->setFocus(); });
    }
    // The table the cashier is on is the one to move; only the destination is left to type.
    if (m_venda.mesa > 0) {
        edtOrigem->setText(QString::number(m_venda.mesa));
        edtDestino->setFocus();
    }
}

// The return in the handler keeps both typed numbers on screen after an error. On success accept()
// comes last, after the message, so the accepted result is set only once the transfer went
// through.
void TfrmTransfComanda::Transferir() {
    try {
        m_mesas.transferir(edtOrigem->text(), edtDestino->text(), m_venda);
    } catch (const std::exception& e) {
        Mensagens::erro(ortaga::mensagemDe(e));
        return;
    }
    hide();
    Mensagens::informacao(QStringLiteral("Transferência da mesa/comanda realizada com sucesso!"));
    accept();
}
