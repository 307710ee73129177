#include "uSupervisor.h"

#include "Dados.h"
#include "GravaLog.h"
#include "Modal.h"
#include "Permissoes.h"
#include "Senhas.h"
#include "Mensagens.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using ortaga::Consulta;
using ortaga::Mensagens;

TFrmSupervisor::TFrmSupervisor(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmSupervisor"));
    setWindowTitle(QStringLiteral("Supervisor"));
    resize(264, 223);
    cbEmpresa = new QComboBox(this);
    cbEmpresa->setObjectName(QStringLiteral("cbEmpresa"));
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setEchoMode(QLineEdit::Password);
    Edit2->setMaxLength(15);
    connect(Edit2, &QLineEdit::textEdited, Edit2, [this](const QString& t) {
        const int pos = Edit2->cursorPosition();
        Edit2->setText(t.toUpper());
        Edit2->setCursorPosition(pos);
    });
    BitBtn1 = new QPushButton(QStringLiteral("Liberar"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("Fechar"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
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

    // FormCreate: only active supervisors are listed.
    Consulta s(
        Dados->Conexao,
        QStringLiteral(
            "SELECT CODIGO, LOGIN FROM USUARIOS WHERE SUPERVISOR = 'S' AND ATIVO = 'S' ORDER BY LOGIN"));
    s.executar();
    while (s.proximo())
        cbEmpresa->addItem(s.texto(QStringLiteral("LOGIN")), s.valor(QStringLiteral("CODIGO")));
    cbEmpresa->setCurrentIndex(-1);
    Consulta uf(Dados->Conexao, QStringLiteral("SELECT UF FROM EMPRESA WHERE CODIGO = :C"));
    uf.bind(QStringLiteral(":C"), Dados->idEmpresa).executar();
    lblMenuFiscal->setVisible(uf.proximo() && uf.texto(QStringLiteral("UF")) == QLatin1String("SC"));
}

void TFrmSupervisor::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    Dados->vForm = this;
    ortaga::forms::GetComponentes();
    cbEmpresa->setFocus();
}

void TFrmSupervisor::BitBtn1Click() {
    if (cbEmpresa->currentIndex() < 0 || cbEmpresa->currentData().isNull()) {
        Mensagens::informacao(QStringLiteral("Selecione usuário!"));
        return;
    }
    const int codigo = cbEmpresa->currentData().toInt();
    // Re-read the row: the supervisor must still be active and a supervisor.
    Consulta s(Dados->Conexao,
               QStringLiteral("SELECT COUNT(*) FROM USUARIOS WHERE CODIGO = :C AND SUPERVISOR = 'S' "
                              "AND ATIVO = 'S'"));
    s.bind(QStringLiteral(":C"), codigo).executar();
    const bool valido = s.proximo() && s.valor(0).toInt() > 0;
    if (valido && ortaga::forms::conferirSenhaUsuario(codigo, Edit2->text()) ==
                      ortaga::forms::SenhaConferida::Principal) {
        Dados->Conexao.commit();
        autorizador = codigo;
        Dados->vAutorizar = true;
        accept();
        return;
    }
    Dados->Conexao.commit();
    GravaLog(QStringLiteral("Autorização de supervisor recusada: senha inválida para %1 (usuário logado %2)")
                 .arg(cbEmpresa->currentText(), Dados->vUsuario));
    Mensagens::informacao(QStringLiteral("Senha inválida!"));
    Edit2->clear();
}

bool AutorizaSupervisor(const QString& tela, const QString& operacao, const QString& descricao) {
    Dados->vAutorizar = true;
    if (Dados->eSupervisor)
        return true;
    TFrmSupervisor dialogo;
    Dados->vAutorizar = false;
    ortaga::forms::executarModal(dialogo);
    if (!Dados->vAutorizar)
        return false;
    Consulta sup(Dados->Conexao, QStringLiteral("SELECT LOGIN FROM USUARIOS WHERE CODIGO = :C"));
    sup.bind(QStringLiteral(":C"), dialogo.autorizador).executar();
    const QString login = sup.proximo() ? sup.texto(QStringLiteral("LOGIN")) : QString();
    ortaga::Transacao t(Dados->Conexao);
    const qint64 mestre = Dados->Numerador(QStringLiteral("LOG_MASTER"), QStringLiteral("CODIGO"));
    const QDateTime agora = QDateTime::currentDateTime();
    Dados->Conexao.executar(
        QStringLiteral(
            "INSERT INTO LOG_MASTER (CODIGO, DATA, HORA, FK_USUARIO, TELA, OPERACAO, FK_EMPRESA, DESCRICAO, "
            "REGISTRO) VALUES (:C, :D, :H, :U, :T, :O, :E, :DESC, :R)"),
        {{QStringLiteral(":C"), mestre},
         {QStringLiteral(":D"), agora.date()},
         {QStringLiteral(":H"), agora.time()},
         {QStringLiteral(":U"), Dados->idUsuario},
         {QStringLiteral(":T"), tela.left(30)},
         {QStringLiteral(":O"), operacao.left(30)},
         {QStringLiteral(":E"), Dados->idEmpresa},
         {QStringLiteral(":DESC"), descricao.left(100)},
         {QStringLiteral(":R"), QString::number(dialogo.autorizador)}});
    Dados->Conexao.executar(
        QStringLiteral("INSERT INTO LOG_DETALHE (CODIGO, LOG_MASTER, HISTORICO) VALUES (:C, :M, :H)"),
        {{QStringLiteral(":C"), Dados->Numerador(QStringLiteral("LOG_DETALHE"), QStringLiteral("CODIGO"))},
         {QStringLiteral(":M"), mestre},
         {QStringLiteral(":H"), QStringLiteral("Autorizado pelo supervisor %1 para o usuário %2 em %3: %4")
                                    .arg(login, Dados->vUsuario,
                                         agora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")), descricao)}});
    t.commit();
    return true;
}
