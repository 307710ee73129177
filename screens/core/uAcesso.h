#pragma once

#include "Contexto.h"

#include <QDateTime>
#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

// Login window: user, password and company; database settings; password recovery by e-mail. A successful
// login fills `sessao`.
class TfrmAcesso : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAcesso(ortaga::Contexto& contexto, QWidget* parent = nullptr);

    QComboBox* CbUsuario;
    QLineEdit* edtSenha;
    QComboBox* CbEmpresa;
    QPushButton* BitBtn1;      // "Acessar o Sistema"
    QPushButton* SpeedButton1; // "Sair do Sistema"
    QPushButton* SpeedButton2; // "Esqueci a senha"
    QPushButton* SpeedButton3; // database settings
    QLabel* Label4;
    QLabel* StatusBar1;
    QLabel* StatusBar2;

    bool fechar = false;
    int Response_IP = 0;

    void BitBtn1Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();

    // Pause after `falhas` consecutive wrong passwords (base doubled per further failure, at most 5 minutes).
    static qint64 atrasoMs(int falhas, int baseMs);
    // This computer's clock, used for the failed-login pause (tests replace it on the window).
    std::function<QDateTime()> relogio = [] { return QDateTime::currentDateTime(); };
    // Shows the notice of the pause after wrong passwords (login, supervisor, password change).
    static void avisarEspera(qint64 segundos);

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void reject() override;

private:
    void FormCreate();
    void atualizaTerminal();
    ortaga::Contexto& m_contexto;
    ortaga::Sessao& m_sessao;
};
