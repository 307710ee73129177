#pragma once

#include "Contexto.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

// Password change of the logged-in user ("Nova Senha"). With `senhaAtual` given (after a login with a
// recovery password) the current password is filled in and the change is required to finish the login.
class TFrmTrocaSenha : public QDialog {
    Q_OBJECT
public:
    explicit TFrmTrocaSenha(ortaga::Contexto& contexto, QWidget* parent = nullptr,
                            const QString& senhaAtual = QString());

    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QPushButton* btnGravar;
    QPushButton* btnSair;

    void btnGravarClick();
    void btnSairClick();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void reject() override { btnSairClick(); }

private:
    ortaga::Contexto& m_contexto;
    const ortaga::Sessao& m_sessao;
    bool m_obrigatoria = false;
};
