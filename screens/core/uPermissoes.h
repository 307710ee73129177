#pragma once

#include "Contexto.h"

#include <QDialog>

class QCheckBox;
class QTabBar;
class QTableWidget;

// Screen permissions editor: per user and screen the rights Ver, Incluir, Editar and Excluir. Every change
// is written at once. Only a supervisor changes rights, and never their own.
class TfrmPermissoes : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPermissoes(ortaga::Contexto& contexto, QWidget* parent = nullptr);

    QTableWidget* DBGridEh1; // users
    QTabBar* TabControl1;
    QTableWidget* DBGridEh2; // rights of the selected user
    QCheckBox* chkVer;
    QCheckBox* chkIncluir;
    QCheckBox* chkEditar;
    QCheckBox* chkExcluir;

    // Columns of the rights grid: 0 "Tela", 1 Ver, 2 Incluir, 3 Editar, 4 Excluir.
    void DBGridEh2CellClick(int linha, int coluna);
    // Sets a right column (1 to 4) on every row shown.
    void marcarColuna(int coluna, bool marcado);
    void selecionarUsuario(int linha);
    void TabControl1Change(int indice);
    int usuarioSelecionado() const { return m_usuario; }
    // The user shown when the window opens (USUARIOS.CODIGO; 0: the first of the list).
    int usuarioInicial = 0;

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool podeAlterar(const char* mensagemProprio);
    void carregaDireitos();
    ortaga::Contexto& m_contexto;
    const ortaga::Sessao& m_sessao;
    int m_usuario = 0;
    int m_pai = -1; // tab filter (-1: "Todos")
};
