#pragma once

#include "ListaServicos.h"
#include "Sessao.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;

namespace ortaga {
class Conexao;
}

// "Lista de Serviços": browses and searches the federal service list, changes a code's description and
// active flag, adds a code typed with its 4 digits, and prints the list as shown.
class TfrmLCP : public QDialog {
    Q_OBJECT
public:
    TfrmLCP(ortaga::Conexao& conexao, const ortaga::Sessao& sessao, QWidget* parent = nullptr);

    QStackedWidget* paginas; // "Lista", "Cadastro"
    QWidget* tabLista;
    QWidget* tabCadastro;
    QTableWidget* DBGrid1;
    QPushButton* btnNovo;
    QPushButton* btnAlterar;
    QPushButton* btnImp;
    QPushButton* btnSair;
    QGroupBox* grpLocalizar;
    QLineEdit* edtLoc;
    QLineEdit* edtCodigo;
    QLineEdit* edtNome;
    QCheckBox* ckAtivo;
    QPushButton* btnSalvar;
    QPushButton* btnCancelar;

    void localiza();
    void tituloClick(int coluna);
    void btnNovoClick();
    void btnAlterarClick();
    void btnSalvarClick();
    void btnCancelarClick();
    void btnImpClick();
    const ortaga::BuscaLCP& busca() const { return m_busca; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void mostrarLista();
    ortaga::Conexao& m_conexao;
    ortaga::ListaServicos m_servicos;
    ortaga::Sessao m_sessao;
    ortaga::BuscaLCP m_busca;
    QList<ortaga::ServicoLCP> m_linhas;
    bool m_novo = false;
    bool m_editando = false;
};
