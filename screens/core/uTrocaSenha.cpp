/*
 * Collects the current password, the new one and its repetition, and passes them to the `Acesso`
 * service, which judges the change. The result it returns decides whether a message appears or the
 * dialog is accepted. F10 and the save button share one handler. Escape, the exit button and
 * closing the window all end in `btnSairClick`, because the header routes `reject()` there, so
 * leaving without a change is always confirmed first.
 */
#include "uTrocaSenha.h"

#include "Acesso.h"
#include "Configuracoes.h"
#include "Mensagens.h"
#include "Modal.h"
#include "Permissoes.h"
#include "Usuarios.h"
#include "uAcesso.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using ortaga::Mensagens;

TFrmTrocaSenha::TFrmTrocaSenha(ortaga::Contexto& contexto, QWidget* parent, const QString& senhaAtual)
    : QDialog(parent), m_contexto(contexto), m_sessao(contexto.sessao()) {
    setObjectName(QStringLiteral("FrmTrocaSenha"));
    setWindowTitle(QStringLiteral("Nova Senha"));
    auto* form = new QFormLayout;
    auto criar = [this](const char* nome) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        e->setEchoMode(QLineEdit::Password);
        return e;
    };
    Edit1 = criar("Edit1");
    Edit2 = criar("Edit2");
    Edit3 = criar("Edit3");
    form->addRow(QStringLiteral("Senha Atual"), Edit1);
    form->addRow(QStringLiteral("Nova Senha"), Edit2);
    form->addRow(QStringLiteral("Confirmar"), Edit3);
    btnGravar = new QPushButton(QStringLiteral("F10 | Alterar"), this);
    btnGravar->setObjectName(QStringLiteral("btnGravar"));
    btnSair = new QPushButton(QStringLiteral("Esc | Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    // In a QDialog an auto-default button is clicked by Enter. With this off on both buttons,
    // Enter in a field neither saves nor leaves.
    btnGravar->setAutoDefault(false);
    btnSair->setAutoDefault(false);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btnGravar);
    botoes->addWidget(btnSair);
    auto* v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addLayout(botoes);
    connect(btnGravar, &QPushButton::clicked, this, &TFrmTrocaSenha::btnGravarClick);
    connect(btnSair, &QPushButton::clicked, this, &TFrmTrocaSenha::btnSairClick);
    ortaga::forms::enterComoTab(this);
    // The test is for null, not empty: an empty but non-null string also counts as given and locks
    // the field. A disabled edit still returns its text, so `btnGravarClick` sends the prefilled
    // password as if it had been typed.
    if (!senhaAtual.isNull()) {
        m_obrigatoria = true;
        Edit1->setText(senhaAtual);
        Edit1->setEnabled(false);
    }
}

void TFrmTrocaSenha::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    ortaga::forms::GetComponentes(m_contexto, this);
}

void TFrmTrocaSenha::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F10) {
        btnGravarClick();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        btnSairClick();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TFrmTrocaSenha::btnGravarClick() {
    using Troca = ortaga::Acesso::Troca;
    const auto r = m_contexto.servico<ortaga::Acesso>().trocarSenha(
        m_sessao.usuario, Edit1->text(), Edit2->text(), Edit3->text(), QDateTime::currentDateTime());
    // Only `Trocada` closes the dialog. Every other result leaves it open with the typed texts in
    // place, so the user can correct one field and try again.
    switch (r.troca) {
    case Troca::Aguardar:
        TfrmAcesso::avisarEspera(r.segundosEspera);
        return;
    case Troca::SenhaAtualIncorreta:
        Mensagens::informacao(QStringLiteral("Senha atual incorreta!"));
        return;
    case Troca::SenhaCurta:
        Mensagens::informacao(ortaga::Usuarios::avisoSenhaCurta());
        Edit2->setFocus();
        return;
    case Troca::SenhasDiferentes:
        Mensagens::informacao(QStringLiteral("Senhas não são iguais!"));
        return;
    case Troca::Trocada:
        accept();
        return;
    }
}

void TFrmTrocaSenha::btnSairClick() {
    // The base class is called by name because this class's `reject()` leads back here; calling
    // that one would ask the question again without end.
    if (Mensagens::confirmacao(QStringLiteral("Tem certeza de que deseja sair da tela?")))
        QDialog::reject();
}
