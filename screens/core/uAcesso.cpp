#include "uAcesso.h"

#include "Configuracoes.h"
#include "Dados.h"
#include "GravaLog.h"
#include "Modal.h"
#include "Permissoes.h"
#include "Programa.h"
#include "Rotinas.h"
#include "Senhas.h"
#include "uTrocaSenha.h"
#include "Mensagens.h"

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

using ortaga::Consulta;
using ortaga::Mensagens;

namespace {
const char* const NomeVersao = "Versão: ";
}

TfrmAcesso::TfrmAcesso(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAcesso"));
    setWindowTitle(QStringLiteral("Bem-vindo(a) ao PDV Pelquo Quibo"));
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
    FormCreate();
}

void TfrmAcesso::FormCreate() {
    StatusBar2->setText(QStringLiteral("Computador: ") + TDados::Getcomputer());
    StatusBar1->setText(QString::fromUtf8(NomeVersao) + TDados::GetBuildInfo());
    try {
        Consulta e(Dados->Conexao,
                   QStringLiteral("SELECT E.CODIGO, E.FANTASIA, E.MULTI_IDIOMA, E.EMAIL, E.UF "
                                  "FROM EMPRESA E ORDER BY E.CODIGO"));
        e.executar();
        while (e.proximo())
            CbEmpresa->addItem(e.texto(QStringLiteral("FANTASIA")), e.valor(QStringLiteral("CODIGO")));
        Consulta u(Dados->Conexao, QStringLiteral("SELECT CODIGO, LOGIN FROM USUARIOS WHERE ATIVO = 'S' "
                                                  "ORDER BY LOGIN"));
        u.executar();
        while (u.proximo())
            CbUsuario->addItem(u.texto(QStringLiteral("LOGIN")), u.valor(QStringLiteral("CODIGO")));
        CbEmpresa->setCurrentIndex(CbEmpresa->count() > 0 ? 0 : -1);
        Consulta uf(Dados->Conexao, QStringLiteral("SELECT UF FROM EMPRESA WHERE CODIGO = :C"));
        uf.bind(QStringLiteral(":C"), Dados->idEmpresa).executar();
        Label4->setVisible(uf.proximo() && uf.texto(QStringLiteral("UF")) == QLatin1String("SC"));
    } catch (const ortaga::Erro& e) {
        GravaLog(QStringLiteral("Erro -998: ") + e.mensagem() +
                 QStringLiteral("\r\nEntre em contato com o suporte técnico"));
    }
}

void TfrmAcesso::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    fechar = false;
    CbUsuario->setFocus();
    CbUsuario->setCurrentIndex(CbUsuario->findData(1));
    if (CbEmpresa->count() == 0) {
        Mensagens::atencao(
            QStringLiteral("Nenhuma empresa cadastrada!\r\nAcesse o Ortaga para realizar o cadastro."));
        fechar = true;
        ortaga::forms::encerrarPrograma();
        done(QDialog::Rejected);
        return;
    }
    Dados->vForm = this;
    ortaga::forms::GetComponentes();
}

void TfrmAcesso::closeEvent(QCloseEvent* e) {
    if (!fechar)
        e->ignore();
    else
        QDialog::closeEvent(e);
}

void TfrmAcesso::reject() {
    if (fechar)
        QDialog::reject();
}

void TfrmAcesso::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(e);
}

std::function<QDateTime()>& TfrmAcesso::relogio() {
    static std::function<QDateTime()> f = [] { return QDateTime::currentDateTime(); };
    return f;
}

qint64 TfrmAcesso::atrasoMs(int falhas, int baseMs) {
    if (falhas <= 0 || baseMs <= 0)
        return 0;
    const qint64 maximo = 5 * 60 * 1000;
    qint64 atraso = baseMs;
    for (int i = 1; i < falhas && atraso < maximo; ++i)
        atraso *= 2;
    return std::min(atraso, maximo);
}

void TfrmAcesso::BitBtn1Click() {
    using namespace ortaga::forms;
    const auto cfg = ortaga::Configuracoes::ler();
    Response_IP = pingInternet();
    const QString login = CbUsuario->currentText();
    Consulta u(Dados->Conexao,
               QStringLiteral("SELECT CODIGO, LOGIN, ATIVO, SUPERVISOR, FALHAS_LOGIN, ULTIMA_FALHA "
                              "FROM USUARIOS WHERE LOGIN = :USU"));
    u.bind(QStringLiteral(":USU"), login).executar();
    const bool achou = u.proximo();
    if (CbUsuario->currentIndex() < 0 || CbUsuario->currentData().toInt() <= 0 || !achou) {
        Mensagens::informacao(QStringLiteral("Informe o usuário!"));
        return;
    }
    const int codigo = static_cast<int>(u.inteiro(QStringLiteral("CODIGO")));
    const int falhas = static_cast<int>(u.inteiro(QStringLiteral("FALHAS_LOGIN")));
    const QDateTime ultima = u.valor(QStringLiteral("ULTIMA_FALHA")).toDateTime();
    const qint64 espera = atrasoMs(falhas, cfg.atrasoBaseMs);
    const QDateTime agora = relogio()();
    if (espera > 0 && ultima.isValid() && agora < ultima.addMSecs(espera)) {
        const qint64 segundos = (agora.msecsTo(ultima.addMSecs(espera)) + 999) / 1000;
        Mensagens::informacao(
            QStringLiteral(
                "Muitas tentativas com senha incorreta.\r\nAguarde %1 segundo(s) e tente novamente.")
                .arg(segundos));
        return;
    }

    const SenhaConferida conferida = conferirSenhaUsuario(codigo, edtSenha->text());
    if (conferida == SenhaConferida::Recusada) {
        Dados->Conexao.executar(
            QStringLiteral("UPDATE USUARIOS SET FALHAS_LOGIN = COALESCE(FALHAS_LOGIN, 0) + 1, "
                           "ULTIMA_FALHA = :AGORA WHERE CODIGO = :C"),
            // This computer's time, as the pause is measured against it (a server's clock may differ).
            {{QStringLiteral(":AGORA"), relogio()()}, {QStringLiteral(":C"), codigo}});
        Dados->Conexao.commit();
        GravaLog(QStringLiteral("Acesso recusado: senha incorreta para o usuário %1 (tentativa %2)")
                     .arg(login)
                     .arg(falhas + 1));
        QCoreApplication::processEvents();
        Mensagens::informacao(QStringLiteral("Senha incorreta!"));
        edtSenha->setFocus();
        edtSenha->clear();
        return;
    }
    if (u.texto(QStringLiteral("ATIVO")) != QLatin1String("S")) {
        // Switched off after this window listed the user (at another computer, say).
        Dados->Conexao.commit();
        GravaLog(QStringLiteral("Acesso recusado: usuário %1 inativo").arg(login));
        Mensagens::informacao(QStringLiteral("Usuário inativo!"));
        edtSenha->clear();
        return;
    }
    Dados->Conexao.executar(
        QStringLiteral("UPDATE USUARIOS SET FALHAS_LOGIN = 0, ULTIMA_FALHA = NULL WHERE CODIGO = :C"),
        {{QStringLiteral(":C"), codigo}});
    Dados->Conexao.commit();

    Dados->idUsuario = codigo;
    if (conferida == SenhaConferida::Temporaria) {
        // A recovery password only lets the user choose a new one.
        Mensagens::informacao(QStringLiteral(
            "Você entrou com uma senha temporária.\r\nCadastre uma nova senha para continuar."));
        TFrmTrocaSenha troca(this, edtSenha->text());
        if (executarModal(troca) != QDialog::Accepted) {
            Dados->idUsuario = 0;
            edtSenha->clear();
            return;
        }
    }
    Dados->vUsuario = u.texto(QStringLiteral("LOGIN"));
    fechar = true;
    Dados->idEmpresa = CbEmpresa->currentData().toInt();
    Dados->eSupervisor = u.texto(QStringLiteral("SUPERVISOR")) == QLatin1String("S");
    atualizaTerminal();
    accept();
}

void TfrmAcesso::atualizaTerminal() {
    // This computer's row: created with its defaults, or refreshed for a cash-register terminal.
    Dados->CriaTerminal(Response_IP);
}

void TfrmAcesso::SpeedButton1Click() {
    fechar = true;
    ortaga::forms::encerrarPrograma();
    done(QDialog::Rejected);
}

void TfrmAcesso::SpeedButton3Click() {
    if (Dados->abrirConfiguracaoBanco)
        Dados->abrirConfiguracaoBanco();
}

void TfrmAcesso::SpeedButton2Click() {
    using namespace ortaga::forms;
    try {
        if (!Mensagens::confirmacao(QStringLiteral("Deseja enviar uma recuperação de conta?")))
            return;
        Consulta u(Dados->Conexao, QStringLiteral("SELECT CODIGO, LOGIN FROM USUARIOS WHERE LOGIN = :USU"));
        u.bind(QStringLiteral(":USU"), CbUsuario->currentText()).executar();
        if (CbUsuario->currentIndex() < 0 || !u.proximo()) {
            Mensagens::informacao(QStringLiteral("Informe o usuário!"));
            return;
        }
        Consulta e(Dados->Conexao, QStringLiteral("SELECT EMAIL FROM EMPRESA WHERE CODIGO = :C"));
        e.bind(QStringLiteral(":C"), CbEmpresa->currentData()).executar();
        const QString email = e.proximo() ? e.texto(QStringLiteral("EMAIL")).trimmed().toLower() : QString();
        if (email.isEmpty()) {
            Mensagens::informacao(QStringLiteral("E-mail da empresa não cadastrado!"));
            return;
        }
        const QString temporaria = gerarSenhaTemporaria();
        const QString login = u.texto(QStringLiteral("LOGIN"));
        ortaga::MensagemEmail m;
        m.nomeRemetente = QStringLiteral("Não Responda");
        m.assunto = QStringLiteral("Não Responda - Recuperação de senha");
        m.para = email;
        m.html =
            QStringList{QStringLiteral("<html><body>"),
                        QStringLiteral("<p>RECUPERAÇÃO DE SENHA - QUIBO SISTEMAS"),
                        QStringLiteral("<p><hr></p><br>Usuário: ") + login.toHtmlEscaped(),
                        QStringLiteral("<p></p><br>Senha: ") + temporaria, QStringLiteral("</body></html>")}
                .join(QStringLiteral("\r\n"));
        ortaga::enviarEmail(ortaga::Configuracoes::ler().email, m);
        gravarSenhaTemporaria(static_cast<int>(u.inteiro(QStringLiteral("CODIGO"))), temporaria);
        Mensagens::informacao(QStringLiteral("E-mail de recuperação de conta enviado para ") + email);
    } catch (const ortaga::Erro& e) {
        GravaLog(QStringLiteral("Erro -14: ") + e.mensagem());
        Mensagens::erro(QStringLiteral(
            "Erro ao enviar o e-mail de recuperação de conta!\r\nEntre em contato com o suporte técnico."));
    }
}
