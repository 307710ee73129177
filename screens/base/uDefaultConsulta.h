#pragma once

#include "PainelLista.h"
#include "uDefaultCadastro.h"

#include <functional>
#include <memory>

// A search list over a register: the grid, the search box "Àrea de Pesquisa" and the buttons
// "F2 | Novo", "F3 | Alterar", "F4 | Cancelar" (deletes) and "F5 | Atualizar", which open the register
// window made by FFormCadastro. The list is the register's rows under GetCondicoes(): FParamSelecao, and
// the search box on the first searchable column; every change of the search box lists again.
class TfrmDefaultConsulta : public TfrmDefault {
    Q_OBJECT
public:
    // Throws Erro "DataSet não foi assinalado, favor conferir!" without a register.
    TfrmDefaultConsulta(ortaga::Contexto& contexto, std::unique_ptr<ortaga::Cadastro> cadastro,
                        QWidget* parent = nullptr);

    ortaga::Cadastro* dtsDefault; // the list's register, owned by the window
    PainelLista* lista;
    QTableWidget* DBGrid;
    QGroupBox* BoxPesquisa;
    QLineEdit* edtTextoPesquisa;
    QPushButton* btnNovo;
    QPushButton* btnAlterar;
    QPushButton* btnDeletar;
    QPushButton* btnAtualizar;

    QString FTabelaCpChave;
    // Makes the register window the buttons open.
    std::function<std::unique_ptr<TfrmDefaultCadastro>()> FFormCadastro;
    // Lists when shown.
    bool FAbrirQuery = true;

    // Lists again, keeping the current row (or going to `chave`, when given); a failure shows "Ocorreu o
    // erro abaixo ao executar o processo escolhido.\r\n" and its text.
    virtual void AbrirConsulta(const QVariant& chave = QVariant());
    // For the concrete screen, after the controls are placed.
    virtual void AjustarControles() {}

    // The register window's insert, edit and delete; a screen whose commands differ replaces them.
    virtual void btnNovoClick();
    virtual void btnAlterarClick();
    virtual void btnDeletarClick();
    void btnAtualizarClick();

    // Shows `tela` inside `container` without its border, in place of the window put there before.
    static void Manutencao(QWidget* container, std::unique_ptr<TfrmDefaultConsulta> tela);

protected:
    void PosOnShow() override;
    // On every change of the list or its current row: "F3 | Alterar" and "F4 | Cancelar" only with rows.
    virtual void AtualizarBotoes();

private:
    std::unique_ptr<TfrmDefaultCadastro> janelaCadastro();
    std::unique_ptr<ortaga::Cadastro> m_cadastro;
};
