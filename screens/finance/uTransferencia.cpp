/*
 * Builds the transfer window in code and drives one transfer through the service it holds.
 * Choosing an origin refills the destination list from that service. The transfer button, also
 * reached by F2, asks for confirmation, gathers the four inputs into one request, has the service
 * check it and only then runs it. A refusal or a failure leaves the window open with what was
 * typed, while success, or a No at the question, closes it.
 */
#include "uTransferencia.h"

#include "GravaLog.h"
#include "Mensagens.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using ortaga::Mensagens;
using namespace ortaga::financeiro;

TfrmTransferencia::TfrmTransferencia(ortaga::Contexto& contexto, QWidget* parent)
    : TfrmDefault(contexto, parent), m_servico(contexto.conexao(), contexto.sessao()) {
    setObjectName(QStringLiteral("frmTransferencia"));
    setWindowTitle(QStringLiteral("Transferência entre contas"));
    resize(480, 240);

    cbOrigem = new QComboBox(this);
    cbOrigem->setObjectName(QStringLiteral("cbOrigem"));
    cbDestino = new QComboBox(this);
    cbDestino->setObjectName(QStringLiteral("cbDestino"));
    edtData = new QLineEdit(this);
    edtData->setObjectName(QStringLiteral("edtData"));
    edtData->setInputMask(QStringLiteral("99/99/9999"));
    edtData->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    edtValor = new QLineEdit(QStringLiteral("0,00"), this);
    edtValor->setObjectName(QStringLiteral("edtValor"));
    edtValor->setMaxLength(18);
    // Digits and the comma only.
    edtValor->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), edtValor));
    btnTransferir = new QPushButton(QStringLiteral("F2 | Transferir"), this);
    btnTransferir->setObjectName(QStringLiteral("btnTransferir"));
    btnSair = new QPushButton(QStringLiteral("Esc | Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    // In a dialog, Enter typed in a field presses an auto-default button. With this off, Enter in
    // the amount cannot start a transfer.
    for (QPushButton* b : {btnTransferir, btnSair})
        b->setAutoDefault(false);

    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Conta de Origem"), cbOrigem);
    f->addRow(QStringLiteral("Conta de Destino"), cbDestino);
    f->addRow(QStringLiteral("Data"), edtData);
    f->addRow(QStringLiteral("Valor"), edtValor);
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(btnTransferir);
    b->addWidget(btnSair);
    auto* v = new QVBoxLayout(this);
    v->addLayout(f);
    v->addStretch();
    v->addLayout(b);

    // No account is chosen at first.
    for (const ortaga::ItemLista& i : m_servico.contas())
        cbOrigem->addItem(i.texto, i.codigo);
    // QComboBox selects the first item added to an empty box, so the index has to be put back. The
    // signal is connected only after this, so the filling loads no destinations and cbDestino
    // stays empty until an origin is picked.
    cbOrigem->setCurrentIndex(-1);
    connect(cbOrigem, &QComboBox::currentIndexChanged, this, [this] { carregarDestinos(); });
    connect(btnTransferir, &QPushButton::clicked, this, [this] { btnTransferirClick(); });
    connect(btnSair, &QPushButton::clicked, this, [this] { fecharSemPerguntar(); });
    teclaBotao(Qt::Key_F2, btnTransferir);

    Habilitacoes(QStringLiteral("MnTransfConta"));
    // A supervisor sees the button even without the insert right. Hiding it also closes the
    // method, which checks the visibility itself.
    btnTransferir->setVisible(sessao().supervisor || direitos.incluir);
}

// Rebuilds the list on a change of origin and drops the destination chosen before, so one listed
// for another origin cannot stay selected. With no origin the data is an invalid QVariant, and
// toInt() passes 0 to the service.
void TfrmTransferencia::carregarDestinos() {
    cbDestino->clear();
    for (const ortaga::ItemLista& i : m_servico.destinos(cbOrigem->currentData().toInt()))
        cbDestino->addItem(i.texto, i.codigo);
    cbDestino->setCurrentIndex(-1);
}

void TfrmTransferencia::btnTransferirClick() {
    // Keeps the right in force when the method is called without a click, and ignores a call while
    // a transfer is running.
    if (!btnTransferir->isVisible() || !btnTransferir->isEnabled())
        return;
    if (!Mensagens::confirmacao(QStringLiteral("Deseja realmente fazer transferência?"))) {
        fecharSemPerguntar();
        return;
    }
    // An unchosen box gives account 0, and date and amount go as typed text, such as "0,00".
    // Nothing is parsed here, so verificar has to come before transferir.
    const PedidoTransferencia pedido{cbOrigem->currentData().toInt(), cbDestino->currentData().toInt(),
                                     edtData->text(), edtValor->text()};
    if (const auto recusa = m_servico.verificar(pedido)) {
        Mensagens::atencao(recusa->mensagem);
        using Campo = RecusaTransferencia::Campo;
        // A refusal that names none of the first three fields puts the focus on the amount.
        QWidget* foco = recusa->campo == Campo::Origem    ? static_cast<QWidget*>(cbOrigem)
                        : recusa->campo == Campo::Destino ? static_cast<QWidget*>(cbDestino)
                        : recusa->campo == Campo::Data    ? static_cast<QWidget*>(edtData)
                                                          : static_cast<QWidget*>(edtValor);
        foco->setFocus();
        return;
    }
    // Enabled again only when the transfer fails, so that the user can retry; success closes the
    // window.
    btnTransferir->setEnabled(false);
    try {
        m_servico.transferir(pedido, QTime::currentTime());
    } catch (const std::exception& e) {
        // An ortaga::Erro carries its message as a QString; the text of another exception is read
        // as UTF-8.
        const auto* erro = dynamic_cast<const ortaga::Erro*>(&e);
        GravaLog(QStringLiteral("Transferência: ") + (erro ? erro->mensagem() : QString::fromUtf8(e.what())));
        Mensagens::erro(QStringLiteral("Transferência não foi realizada! ") +
                        (erro ? erro->mensagem() : QString::fromUtf8(e.what())));
        btnTransferir->setEnabled(true);
        return;
    }
    Mensagens::informacao(QStringLiteral("Transferência realizada com sucesso!"));
    fecharSemPerguntar();
}
