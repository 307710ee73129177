#pragma once

#include "Contexto.h"
#include "Permissoes.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;

// Users register: list page and data page, opened as `aUsuario` "Principal" (menu) or "Novo" (first user).
// The rules of saving and deleting are the Usuarios service's; `sessao` says who is editing.
class TFrmUsuarios : public QDialog {
    Q_OBJECT
public:
    explicit TFrmUsuarios(ortaga::Contexto& contexto, QWidget* parent = nullptr,
                          const ortaga::forms::Abertura& abertura = {});

    // How the window was opened: "Principal" (the menu) or "Novo" (registering the first user).
    QString aUsuario;

    // First-user layout: app password and default seller hidden, window 44 pixels shorter.
    void layoutPrimeiroUsuario();

    QStackedWidget* PageControl1;
    QTableWidget* DBGrid1;
    QPushButton* btnNovo;
    QPushButton* btnAlterar;
    QPushButton* btnExcluir;
    QLabel* lblCriar;
    QLineEdit* DBEdit1;  // LOGIN
    QLineEdit* edtSenha; // SENHA
    QLineEdit* edtConfirma;
    QLabel* Label4;
    QLineEdit* DBEdit2; // SENHA_APP
    QLabel* Label5;
    QComboBox* DBLookupComboBox1; // FK_VENDEDOR
    QCheckBox* DBCheckBox1;       // Ativo
    QCheckBox* DBCheckBox2;       // Supervisor
    QPushButton* btnGravar;
    QPushButton* btnCancelar;

    QString operacao;
    ortaga::forms::Direitos direitos;

    void btnNovoClick();
    void btnAlterarClick();
    void btnExcluirClick();
    void btnGravarClick();
    void btnCancelarClick();
    // Selects the list row of a user (tests and the grid).
    bool selecionar(int codigo);

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void reject() override;

private:
    void Botoes();
    void carregaLista();
    int codigoSelecionado() const;
    // After a new user is saved: a user whose rights start empty is pointed at the rights editor.
    void avisarSemPermissoes(const QString& login);
    ortaga::Contexto& m_contexto;
    const ortaga::Sessao& m_sessao;
    int m_codigo = 0;
};
