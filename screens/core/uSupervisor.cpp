/*
 * Asks for a supervisor's password and reports who gave it. AutorizaSupervisor() lets a
 * supervisor's session through at once; for other sessions it runs the dialog modally, reads
 * `autorizador` afterwards and records the authorisation. The password itself is checked by the
 * Acesso service, which can also demand a wait between attempts.
 */
#include "uSupervisor.h"

#include "Acesso.h"
#include "Configuracoes.h"
#include "Empresas.h"
#include "GravaLog.h"
#include "Historico.h"
#include "Mensagens.h"
#include "Modal.h"
#include "Permissoes.h"
#include "Usuarios.h"
#include "uAcesso.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using ortaga::Mensagens;

TFrmSupervisor::TFrmSupervisor(ortaga::Contexto& contexto, QWidget* parent)
    : TFrmSupervisor(contexto, contexto.sessao(), parent) {}

// `sessao` is kept by reference and must outlive the dialog. It supplies the login passed on with
// an attempt and the company whose state decides the fiscal label.
TFrmSupervisor::TFrmSupervisor(ortaga::Contexto& contexto, const ortaga::Sessao& sessao, QWidget* parent)
    : QDialog(parent), m_contexto(contexto), m_sessao(sessao) {
    setObjectName(QStringLiteral("FrmSupervisor"));
    setWindowTitle(QStringLiteral("Supervisor"));
    resize(264, 223);
    cbEmpresa = new QComboBox(this);
    cbEmpresa->setObjectName(QStringLiteral("cbEmpresa"));
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setEchoMode(QLineEdit::Password);
    BitBtn1 = new QPushButton(QStringLiteral("Liberar"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("Fechar"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    // In a QDialog an auto-default button is pressed by Enter from other fields; switched off,
    // Enter is left to the event filters installed below.
    BitBtn1->setAutoDefault(false);
    BitBtn2->setAutoDefault(false);
    lblMenuFiscal = new QLabel(QStringLiteral("MENU FISCAL INACESSÍVEL NESTA TELA"), this);
    lblMenuFiscal->setObjectName(QStringLiteral("lblMenuFiscal"));
    lblMenuFiscal->setAlignment(Qt::AlignCenter);
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Usuário"), cbEmpresa);
    f->addRow(QStringLiteral("Senha"), Edit2);
    auto* b = new QHBoxLayout;
    b->addWidget(BitBtn1);
    b->addWidget(BitBtn2);
    auto* v = new QVBoxLayout(this);
    v->addLayout(f);
    v->addLayout(b);
    v->addWidget(lblMenuFiscal);
    connect(BitBtn1, &QPushButton::clicked, this, &TFrmSupervisor::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    ortaga::forms::enterComoTab(this);
    Edit2->installEventFilter(this); // after enterComoTab's: asked first

    // FormCreate: only active supervisors are listed.
    for (const ortaga::ItemLista& u : m_contexto.servico<ortaga::Usuarios>().supervisoresAtivos())
        cbEmpresa->addItem(u.texto, u.codigo);
    // addItem() selects the first entry of an empty combo box. Clearing that makes the user pick a
    // login, and BitBtn1Click() refuses index -1.
    cbEmpresa->setCurrentIndex(-1);
    // The notice appears only when the UF of the session's company is "SC".
    lblMenuFiscal->setVisible(m_contexto.servico<ortaga::Empresas>().campo(
                                  m_sessao.empresa, QStringLiteral("UF")) == QLatin1String("SC"));
}

void TFrmSupervisor::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    ortaga::forms::GetComponentes(m_contexto, this);
    cbEmpresa->setFocus();
}

bool TFrmSupervisor::eventFilter(QObject* alvo, QEvent* evento) {
    if (alvo == Edit2 && evento->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(evento);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier) {
            BitBtn1Click();
            // Consumes the key, so the Enter-as-Tab filter doesn't also move the focus after the
            // attempt.
            return true;
        }
    }
    return QDialog::eventFilter(alvo, evento);
}

// One attempt: the dialog closes only on Liberado. Any other result shows a message and leaves it
// open with the same login selected.
void TFrmSupervisor::BitBtn1Click() {
    if (cbEmpresa->currentIndex() < 0 || cbEmpresa->currentData().isNull()) {
        Mensagens::informacao(QStringLiteral("Selecione usuário!"));
        return;
    }
    using Situacao = ortaga::Acesso::Situacao;
    const int codigo = cbEmpresa->currentData().toInt();
    const auto r = m_contexto.servico<ortaga::Acesso>().autorizarSupervisor(
        codigo, Edit2->text(), QDateTime::currentDateTime(), m_sessao.login);
    if (r.situacao == Situacao::Liberado) {
        // Set before accept(), because autorizar() judges the outcome by this code and not by the
        // dialog's result.
        autorizador = codigo;
        accept();
        return;
    }
    if (r.situacao == Situacao::Aguardar)
        TfrmAcesso::avisarEspera(r.segundosEspera);
    else
        Mensagens::informacao(QStringLiteral("Senha inválida!"));
    // Reached after a wrong password and after a demanded wait alike; the next attempt starts from
    // an empty field.
    Edit2->clear();
}

namespace {

bool autorizar(ortaga::Contexto& contexto, const ortaga::Sessao& sessao, const QString& tela,
               const QString& operacao, const QString& descricao) {
    // A supervisor's own session needs no dialog, and nothing is written to the history for it.
    if (sessao.supervisor)
        return true;
    TFrmSupervisor dialogo(contexto, sessao);
    ortaga::forms::executarModal(dialogo);
    // "Fechar" or closing the window leaves the code at 0, which counts as refused.
    if (dialogo.autorizador <= 0)
        return false;
    // Recorded before true is returned, so the entry precedes the operation the caller goes on to
    // run. It names the supervisor from the dialog and the session that asked.
    contexto.servico<ortaga::Historico>().registrarAutorizacao(dialogo.autorizador, sessao, tela, operacao,
                                                               descricao, QDateTime::currentDateTime());
    return true;
}

} // namespace

bool AutorizaSupervisor(ortaga::Contexto& contexto, const QString& tela, const QString& operacao,
                        const QString& descricao) {
    return autorizar(contexto, contexto.sessao(), tela, operacao, descricao);
}
