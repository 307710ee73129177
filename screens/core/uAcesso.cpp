/*
 * Login dialog: it lists companies and active users, has ortaga::Acesso check the password and, on
 * success, fills the session and registers this computer's terminal before accepting. The flag
 * fechar guards the way out: closing and rejecting are ignored until a login succeeds, the user
 * chooses to leave, or no company is found. The constructor builds the widgets and then loads the
 * lists, while each showing resets the flag and picks the initial user. A temporary password takes
 * a detour through the password change dialog before the login can finish.
 */
#include "uAcesso.h"
#include "TerminalPrograma.h"

#include "Acesso.h"
#include "Configuracoes.h"
#include "Dados.h"
#include "Empresas.h"
#include "GravaLog.h"
#include "Mensagens.h"
#include "Modal.h"
#include "Permissoes.h"
#include "Rotinas.h"
#include "Usuarios.h"
#include "uTrocaSenha.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHostInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using ortaga::Mensagens;

namespace {
// Holds an accented letter in a plain char string, so it has to be converted with fromUtf8 where
// it is used.
const char* const NomeVersao = "Versão: ";
}

TfrmAcesso::TfrmAcesso(ortaga::Contexto& contexto, QWidget* parent)
    : QDialog(parent), m_contexto(contexto), m_sessao(contexto.sessao()) {
    setObjectName(QStringLiteral("frmAcesso"));
    setWindowTitle(QStringLiteral("Bem-vindo(a) ao PDV Pelquo Quibo"));
    // CustomizeWindowHint with only the title hint leaves out the close button, in line with
    // closeEvent, which refuses to close before fechar is set.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(383, 578);
    CbUsuario = new QComboBox(this);
    CbUsuario->setObjectName(QStringLiteral("CbUsuario"));
    edtSenha = new QLineEdit(this);
    edtSenha->setObjectName(QStringLiteral("edtSenha"));
    edtSenha->setEchoMode(QLineEdit::Password);
    CbEmpresa = new QComboBox(this);
    CbEmpresa->setObjectName(QStringLiteral("CbEmpresa"));
    BitBtn1 = new QPushButton(QStringLiteral("Acessar o Sistema"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    SpeedButton1 = new QPushButton(QStringLiteral("Sair do Sistema"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton2 = new QPushButton(QStringLiteral("Esqueci a senha"), this);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton3 = new QPushButton(QStringLiteral("Configurar banco de dados"), this);
    SpeedButton3->setObjectName(QStringLiteral("SpeedButton3"));
    // QDialog makes its push buttons auto-default, so Enter in a field would click one of them.
    // Turning that off leaves Enter to keyPressEvent.
    for (QPushButton* b : {BitBtn1, SpeedButton1, SpeedButton2, SpeedButton3})
        b->setAutoDefault(false);
    Label4 = new QLabel(QStringLiteral("MENU FISCAL INACESSÍVEL NESTA TELA"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->hide();
    StatusBar1 = new QLabel(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar2 = new QLabel(this);
    StatusBar2->setObjectName(QStringLiteral("StatusBar2"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Usuário"), CbUsuario);
    form->addRow(QStringLiteral("Senha"), edtSenha);
    form->addRow(QStringLiteral("Empresa"), CbEmpresa);
    auto* v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addWidget(BitBtn1);
    v->addWidget(SpeedButton2);
    v->addWidget(SpeedButton3);
    v->addWidget(SpeedButton1);
    v->addWidget(Label4);
    v->addStretch();
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(StatusBar1);
    rodape->addWidget(StatusBar2);
    v->addLayout(rodape);

    connect(BitBtn1, &QPushButton::clicked, this, &TfrmAcesso::BitBtn1Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &TfrmAcesso::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TfrmAcesso::SpeedButton2Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &TfrmAcesso::SpeedButton3Click);
    // Comes last because it fills widgets that must already exist.
    FormCreate();
}

// An ortaga::Erro while loading is logged and not passed on, so the dialog is still built with
// whatever was loaded so far. If the companies failed to load, the combo stays empty and showEvent
// ends the program.
void TfrmAcesso::FormCreate() {
    StatusBar2->setText(QStringLiteral("Computador: ") + TDados::Getcomputer());
    StatusBar1->setText(QString::fromUtf8(NomeVersao) + TDados::GetBuildInfo());
    try {
        ortaga::Empresas& empresas = m_contexto.servico<ortaga::Empresas>();
        // The code travels as item data behind the visible text. The login, the recovery and the
        // initial user selection read it back through currentData or findData.
        for (const ortaga::ItemLista& e : empresas.lista())
            CbEmpresa->addItem(e.texto, e.codigo);
        for (const ortaga::ItemLista& u : m_contexto.servico<ortaga::Usuarios>().ativos())
            CbUsuario->addItem(u.texto, u.codigo);
        CbEmpresa->setCurrentIndex(CbEmpresa->count() > 0 ? 0 : -1);
        // Tests the company held in the session while the dialog is being built; a later choice in
        // CbEmpresa does not update the label. If loading fails earlier, the label stays hidden as
        // the constructor left it.
        Label4->setVisible(empresas.campo(m_sessao.empresa, QStringLiteral("UF")) == QLatin1String("SC"));
    } catch (const ortaga::Erro& e) {
        GravaLog(QStringLiteral("Erro -998: ") + e.mensagem() +
                 QStringLiteral("\r\nEntre em contato com o suporte técnico"));
    }
}

// Runs on each showing, so a dialog shown again after a login starts locked once more.
void TfrmAcesso::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    fechar = false;
    // Preselects the user whose code is 1. findData returns -1 when there is none, which clears
    // the selection and sends the focus to the user list.
    CbUsuario->setCurrentIndex(CbUsuario->findData(1));
    // With the user already chosen, what is typed at once is the password.
    if (CbUsuario->currentIndex() >= 0)
        edtSenha->setFocus();
    else
        CbUsuario->setFocus();
    if (CbEmpresa->count() == 0) {
        Mensagens::atencao(
            QStringLiteral("Nenhuma empresa cadastrada!\r\nAcesse o Ortaga para realizar o cadastro."));
        // Set before done() so that closeEvent does not refuse a close on the way out. Nobody can
        // log in without a company, so the whole program is asked to end.
        fechar = true;
        ortaga::forms::encerrarPrograma(m_contexto);
        done(QDialog::Rejected);
        return;
    }
    ortaga::forms::GetComponentes(m_contexto, this);
}

void TfrmAcesso::closeEvent(QCloseEvent* e) {
    if (!fechar)
        e->ignore();
    else
        QDialog::closeEvent(e);
}

// QDialog calls reject() for Esc and also from its own closeEvent, so the flag has to be checked
// here as well or Esc would skip the login.
void TfrmAcesso::reject() {
    if (fechar)
        QDialog::reject();
}

// Enter walks through the fields: on the user list it moves to the next widget, on the password or
// the company it starts the login.
void TfrmAcesso::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // From the password (or the company after it) Enter logs in; elsewhere it moves on.
        if (focusWidget() == edtSenha || focusWidget() == CbEmpresa)
            BitBtn1Click();
        else
            focusNextChild();
        // Enter stops here and does not reach QDialog's default-button handling; other keys, Esc
        // included, do.
        return;
    }
    QDialog::keyPressEvent(e);
}

void TfrmAcesso::avisarEspera(qint64 segundos) {
    Mensagens::informacao(
        QStringLiteral("Muitas tentativas com senha incorreta.\r\nAguarde %1 segundo(s) e tente novamente.")
            .arg(segundos));
}

// Only forwards, so the delay rule stays in ortaga::Acesso alone.
qint64 TfrmAcesso::atrasoMs(int falhas, int baseMs) {
    return ortaga::Acesso::atrasoMs(falhas, baseMs);
}

// Each refusal shows its message and returns with the dialog open. Only Liberado and
// SenhaTemporaria leave the switch and go on to fill the session.
void TfrmAcesso::BitBtn1Click() {
    using namespace ortaga::forms;
    using Situacao = ortaga::Acesso::Situacao;
    // Kept in a member because atualizaTerminal() needs it at the end; it is refreshed on every
    // attempt, refused ones included.
    Response_IP = pingInternet(ortaga::forms::estadoPrograma(m_contexto).sinalEncerramento());
    const QString login = CbUsuario->currentText();
    const QDateTime agora = relogio();
    // entrar() is called only for a selected user with a positive code. With no selection, or a
    // code such as 0, a default Resultado goes into the switch and no password is checked.
    const ortaga::Acesso::Resultado r =
        CbUsuario->currentIndex() < 0 || CbUsuario->currentData().toInt() <= 0
            ? ortaga::Acesso::Resultado()
            : m_contexto.servico<ortaga::Acesso>().entrar(login, edtSenha->text(), agora);
    switch (r.situacao) {
    case Situacao::UsuarioDesconhecido:
        Mensagens::informacao(QStringLiteral("Informe o usuário!"));
        return;
    case Situacao::Aguardar:
        avisarEspera(r.segundosEspera);
        return;
    case Situacao::SenhaIncorreta:
        QCoreApplication::processEvents();
        Mensagens::informacao(QStringLiteral("Senha incorreta!"));
        edtSenha->setFocus();
        edtSenha->clear();
        return;
    case Situacao::Inativo:
        Mensagens::informacao(QStringLiteral("Usuário inativo!"));
        edtSenha->clear();
        return;
    case Situacao::Liberado:
    case Situacao::SenhaTemporaria:
        break;
    }

    // The user is already in the session while the password change dialog runs. If that dialog is
    // not accepted, the value goes back to 0, so an abandoned change leaves no user logged in.
    m_sessao.usuario = r.sessao.usuario;
    if (r.situacao == Situacao::SenhaTemporaria) {
        // A recovery password only lets the user choose a new one.
        Mensagens::informacao(QStringLiteral(
            "Você entrou com uma senha temporária.\r\nCadastre uma nova senha para continuar."));
        // Receives the temporary password just typed, so edtSenha must not be cleared before this.
        TFrmTrocaSenha troca(m_contexto, this, edtSenha->text());
        if (executarModal(troca) != QDialog::Accepted) {
            m_sessao.usuario = 0;
            edtSenha->clear();
            return;
        }
    }
    m_sessao.login = r.sessao.login;
    // Must precede accept(), since closeEvent ignores a close while the flag is false.
    fechar = true;
    // The company comes from the item data, not the visible text; the other session values come
    // from the result of entrar().
    m_sessao.empresa = CbEmpresa->currentData().toInt();
    m_sessao.supervisor = r.sessao.supervisor;
    // Runs once the session is complete and before accept(), so the terminal row is handled before
    // the caller sees the login as done.
    atualizaTerminal();
    accept();
}

void TfrmAcesso::atualizaTerminal() {
    // This computer's row: created with its defaults, or refreshed for a cash-register terminal.
    m_contexto.servico<ortaga::TerminalPrograma>().criarTerminal(Response_IP);
}

// Leaves without a login: the flag unlocks closing, the program is told to end, and the caller
// receives Rejected.
void TfrmAcesso::SpeedButton1Click() {
    fechar = true;
    ortaga::forms::encerrarPrograma(m_contexto);
    done(QDialog::Rejected);
}

void TfrmAcesso::SpeedButton3Click() {
    m_contexto.servico<ortaga::TerminalPrograma>().abrirConfiguracaoBanco();
}

// Asks for confirmation, then requests the recovery for the selected user and company. Without a
// selected user the service is not called and the answer is the same as for an unknown one.
void TfrmAcesso::SpeedButton2Click() {
    using Recuperacao = ortaga::Acesso::Recuperacao;
    try {
        if (!Mensagens::confirmacao(QStringLiteral("Deseja enviar uma recuperação de conta?")))
            return;
        // Read at each request, so the e-mail settings are those in force at the time of the
        // click.
        const auto cfg = ortaga::Configuracoes::ler();
        // Filled in by recuperarSenha through the pointer, so that the success message can tell
        // the user which address to check.
        QString email;
        const Recuperacao r = CbUsuario->currentIndex() < 0
                                  ? Recuperacao::UsuarioDesconhecido
                                  : m_contexto.servico<ortaga::Acesso>().recuperarSenha(
                                        CbUsuario->currentText(), CbEmpresa->currentData().toInt(), cfg.email,
                                        relogio(), &email);
        switch (r) {
        case Recuperacao::UsuarioDesconhecido:
            Mensagens::informacao(QStringLiteral("Informe o usuário!"));
            return;
        case Recuperacao::EmpresaSemEmail:
            Mensagens::informacao(QStringLiteral("E-mail da empresa não cadastrado!"));
            return;
        case Recuperacao::Enviada:
            Mensagens::informacao(QStringLiteral("E-mail de recuperação de conta enviado para ") + email);
            return;
        }
    } catch (const ortaga::Erro& e) {
        // The detailed error goes only to the log; the user gets a general message and the dialog
        // stays open.
        GravaLog(QStringLiteral("Erro -14: ") + e.mensagem());
        Mensagens::erro(QStringLiteral(
            "Erro ao enviar o e-mail de recuperação de conta!\r\nEntre em contato com o suporte técnico."));
    }
}
