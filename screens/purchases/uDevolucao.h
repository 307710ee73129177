#pragma once

#include "DevolucoesVenda.h"
#include "uDefault.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class QTableWidget;

// "Devolução de Venda": the company's sales returns by state and period, searched on the chosen column.
// F2 new, F3 alter (open returns only), F4 view, F5 refresh, F7 prints a finished return, F8 filters the
// period, F12 goes to the period.
class TfrmDevolucao : public TfrmDefault {
    Q_OBJECT
public:
    explicit TfrmDevolucao(ortaga::Contexto& contexto, QWidget* parent = nullptr);

    QTabBar* abas; // "Todas", "Aberta", "Fechada"
    QLineEdit* edtInicio;
    QLineEdit* edtFim;
    QPushButton* btnFiltrar;
    QLabel* lblLocalizar;
    QLineEdit* edtLocalizar;
    QTableWidget* grid;
    QLabel* lblTotal;
    QLabel* lblRegistros;
    QPushButton* bbNovo;
    QPushButton* bbAlterar;
    QPushButton* bbView;
    QPushButton* btnAtualizar;
    QPushButton* btnImp;
    QWidget* pnlImpressao; // "Impressão | Devolução": Visualizar (A4), Bobina (80 mm), Sair
    QPushButton* btnVisualizar;
    QPushButton* btnBobina;

    void atualizar();
    void btnFiltrarClick();
    void bbNovoClick();
    void bbAlterarClick();
    void bbViewClick();
    void btnImpClick();
    // Prints the current finished return on A4 or on the 80 mm roll.
    void imprimir(bool bobina);
    void ordenar(int coluna);
    const QList<ortaga::compras::DevolucaoVenda>& linhas() const { return m_linhas; }

private:
    const ortaga::compras::DevolucaoVenda* atual() const;
    void abrir(int codigo, bool visualizar);

    ortaga::compras::DevolucoesVenda m_servico;
    QList<ortaga::compras::DevolucaoVenda> m_linhas;
    int m_coluna = 0;
    bool m_decrescente = false;
};

// "Devolução de Venda": one return: the sale typed and imported, the quantity and value returned of each
// item, the kind, F2 saves, F3 finishes (stock back and the money side; a cash refund asks a supervisor), F12
// leaves.
class TfrmCadDevolucao : public TfrmDefault {
    Q_OBJECT
public:
    TfrmCadDevolucao(ortaga::Contexto& contexto, const ortaga::compras::DevolucaoVenda& devolucao,
                     bool visualizar, QWidget* parent = nullptr);

    QLineEdit* edtVenda; // "Venda nº"
    QPushButton* btnImporta;
    QLineEdit* edtCliente;
    QLineEdit* edtVendedor;
    QComboBox* cbTipo; // "Tipo de Devolução"
    QLabel* lblSituacao;
    QLineEdit* edtData;
    QLineEdit* edtObservacao;
    QLabel* lblTotal;
    QLabel* lblItens;
    QTableWidget* grid; // Item, Código, Produto, Preço, Qtd.Vendida, Qtd.Devolvida, Preço, Total Devolvido
    QPushButton* btnGravar;
    QPushButton* btnFinalizar;
    QPushButton* btnSair;

    void btnImportaClick();
    void btnGravarClick();
    void btnFinalizarClick();
    const ortaga::compras::DevolucaoVenda& devolucao() const { return m_dev; }

private:
    void mostrar();
    void lerCabecalho();
    void linhaAlterada(int linha);
    void excluirLinha();

    ortaga::compras::DevolucoesVenda m_servico;
    ortaga::compras::DevolucaoVenda m_dev;
    QList<ortaga::compras::ItemDevolucaoVenda> m_itens;
    bool m_visualizar;
    bool m_mostrando = false;
};
