#pragma once

#include "Contexto.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Supervisor authorisation: a supervisor chooses their login and types their password.
class TFrmSupervisor : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSupervisor(ortaga::Contexto& contexto, QWidget* parent = nullptr);
    TFrmSupervisor(ortaga::Contexto& contexto, const ortaga::Sessao& sessao, QWidget* parent = nullptr);

    QComboBox* cbEmpresa; // the supervisors' logins
    QLineEdit* Edit2;
    QPushButton* BitBtn1; // "Liberar"
    QPushButton* BitBtn2; // "Fechar"
    QLabel* lblMenuFiscal;

    // Code of the supervisor who authorised (0 while none); the dialog is then accepted.
    int autorizador = 0;

    void BitBtn1Click();

protected:
    void showEvent(QShowEvent* e) override;
    // Enter in "Senha" releases as "Liberar" does (elsewhere it moves on as Tab).
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    ortaga::Contexto& m_contexto;
    const ortaga::Sessao& m_sessao;
};

// The guard of every operation reserved to supervisors: true at once when the session's user is a supervisor,
// otherwise after a supervisor's password in TFrmSupervisor (its accepted result is the answer). An
// authorisation given in the dialog is recorded in the action history: who authorised, for whom, what and
// when.
bool AutorizaSupervisor(ortaga::Contexto& contexto, const QString& tela, const QString& operacao,
                        const QString& descricao);
