#pragma once

#include "ImportacaoNFe.h"
#include "uDefault.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;

// "Importar": fills the open NF-e of the entry screen from finished sales (F2), quotes (F3), a purchase
// return (F4) or a sales return (F5). F9 lists the chosen kind by period and name, F10 imports the marked
// sales or quotes, or the current return; Esc closes.
class TfrmImportarNFe : public TfrmDefault {
    Q_OBJECT
public:
    TfrmImportarNFe(ortaga::Contexto& contexto, ortaga::nfe::NotaFiscal& nota, QWidget* parent = nullptr);

    // Opened by the entry screen's import command: refuses an NF-e without recipient or nature, shows the
    // window, and afterwards reads the NF-e again into `nota`. True when the NF-e may have changed.
    static bool abrir(ortaga::Contexto& contexto, ortaga::nfe::NotaFiscal& nota, QWidget* parent);

    QStackedWidget* pgPrincipal; // "Menu", "Importar"
    QPushButton* btnPedido;
    QPushButton* btnOrcamento;
    QPushButton* btnDevcompra;
    QPushButton* btnDevVenda;
    QLineEdit* edtNumero;
    QLineEdit* maskInicio;
    QLineEdit* maskFim;
    QLineEdit* edtPessoa;
    QPushButton* btnFiltrar;
    QStackedWidget* pgFontes; // "Orçamento", "Venda", "Devolução Compra", "Devolução Venda"
    QTableWidget* gridOrcamento;
    QTableWidget* gridVenda;
    QTableWidget* gridDevCompra;
    QTableWidget* gridDevVenda;
    QCheckBox* chkorcamento;
    QCheckBox* ChkVenda;
    QPushButton* BtnImportar;

    void mostrar(ortaga::nfe::OrigemImportacao origem);
    ortaga::nfe::OrigemImportacao origem() const { return m_origem; }
    void Filtra();
    void importar();
    // Flips the mark of a row of the sales or quotes grid.
    void alternarSelecao(QTableWidget* grid, int linha);
    QTableWidget* gridAtual() const;

private:
    void marcarTodos(QTableWidget* grid, bool marcado);
    QList<int> marcados(QTableWidget* grid) const;
    bool perguntarExclusao(const QString& pergunta);
    void ImportarPedido();
    void ImportarOrcamento();
    void ImportarDevolucao(bool venda);

    ortaga::nfe::ImportacaoNFe m_servico;
    ortaga::nfe::NotaFiscal& m_nota;
    ortaga::nfe::OrigemImportacao m_origem = ortaga::nfe::OrigemImportacao::Venda;
    QList<ortaga::nfe::DocumentoImportavel> m_linhas[4];
};
