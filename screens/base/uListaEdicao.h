#pragma once

#include "CamposTela.h"
#include "PainelLista.h"
#include "uDefault.h"

#include <QSet>

#include <memory>

class QTabWidget;

// Shows a message in the box of its kind (information, error, warning or the plain box).
void mostrarMensagem(ortaga::Mensagens::Tipo tipo, const QString& texto);

// The list-and-edit register screen: a list page (search frame "F6 | Localizar ", grid, row count and the
// buttons "F2 | Novo", "F3 | Alterar", "F7 | Excluir", "F4 | Imprimir") and an edit page (the row's fields
// and "F5 | Salvar", "Esc | Cancelar"), pages without visible tabs. The window sees the keys first: on the
// list page F2 new, F3 edit (also a double click), F4 print, F6 the search box, F7 delete; on the edit
// page F5 saves and Esc cancels; Ctrl+Delete does nothing anywhere. New and edit act only while their
// button is visible (the insert and edit rights). Data comes from the register it is given; the row that
// is current when the window closes is what a calling screen takes back (`registroAtual`).
class TfrmListaEdicao : public TfrmDefault {
    Q_OBJECT
public:
    // Throws Erro "DataSet não foi setado na tela de cadastro, favor corrigir." without a register.
    TfrmListaEdicao(ortaga::Contexto& contexto, std::unique_ptr<ortaga::Cadastro> cadastro,
                    QWidget* parent = nullptr);

    QTabWidget* PageControl1;
    QWidget* tabLista;
    QWidget* tabCadastro;
    PainelLista* lista;
    QWidget* pnlCampos; // the edit page's fields: enabled only while inserting or editing
    QPushButton* bbNovo;
    QPushButton* bbAlterar;
    QPushButton* BtnExcluir;
    QPushButton* btnImp;
    QPushButton* btnGravar;
    QPushButton* btnCancelar;
    CamposTela campos;

    enum class Estado { Navegando, Inserindo, Editando };
    Estado estado() const { return m_estado; }
    // The row on the edit page.
    const ortaga::Registro& registro() const { return m_registro; }
    // The current row of the list (what a quick register hands back).
    ortaga::Registro registroAtual() const { return lista->linhaAtual(); }

    // Esc and the close button (asks first when confirmacaoSaida is set).
    void reject() override;

    virtual void bbNovoClick();
    virtual void bbAlterarClick();
    virtual void BtnExcluirClick();
    virtual void btnImpClick() {}
    virtual void btnGravarClick();
    virtual void btnCancelarClick();

    // Shows each list button by the right it needs (F2 insert, F3 edit, F7 delete where asked).
    void Botoes();

protected:
    // A list button this screen does not have: always hidden, its key does nothing.
    void semBotao(QPushButton* botao);
    // "F7 | Excluir" needs the delete right.
    bool exclusaoExigeDireito = false;
    // Column chosen when the window shows.
    int colunaInicial = 1;
    // Field focused by new and edit (default: the first bound one).
    QWidget* focoEdicao = nullptr;
    QString confirmacaoExclusao = QStringLiteral("Deseja excluir o registro selecionado?");

    void PosOnShow() override;
    // Goes to the list page, the search box focused.
    void mostrarLista();
    void mostrarEdicao();
    // Shows a refused value and focuses its field; other failures in the error box.
    void mostrarFalha(const std::exception& e);

    std::unique_ptr<ortaga::Cadastro> m_cadastro;
    Estado m_estado = Estado::Navegando;
    ortaga::Registro m_registro;
    QVariant m_chaveOriginal;

private:
    void montar();
    QSet<QPushButton*> m_semUso;
};
