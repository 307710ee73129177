#pragma once

#include "DevolucoesCompra.h"
#include "uDefault.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class QTableWidget;

// "Devolução de Compra": the company's purchase returns by state and period, searched on the chosen column.
// F2 new, F3 alter (open returns only), F4 view, F5 refresh, F7 prints a finished return, F8 filters the
// period, F12 goes to the period.
class TfrmDevolucaoCompra : public TfrmDefault {
    Q_OBJECT
public:
    explicit TfrmDevolucaoCompra(ortaga::Contexto& contexto, QWidget* parent = nullptr);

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

    void atualizar();
    void btnFiltrarClick();
    void bbNovoClick();
    void bbAlterarClick();
    void bbViewClick();
    void btnImpClick();
    void ordenar(int coluna);
    const QList<ortaga::compras::DevolucaoCompra>& linhas() const { return m_linhas; }

private:
    const ortaga::compras::DevolucaoCompra* atual() const;
    void abrir(int codigo, bool visualizar);

    ortaga::compras::DevolucoesCompra m_servico;
    QList<ortaga::compras::DevolucaoCompra> m_linhas;
    int m_coluna = 0;
    bool m_decrescente = false;
};

// "Lançamento de Devolução de Compra": one return: the purchase typed and imported, the quantity returned of
// each item, F2 saves, F3 finishes (stock out), Esc leaves.
class TfrmCadDevolucaoCompra : public TfrmDefault {
    Q_OBJECT
public:
    TfrmCadDevolucaoCompra(ortaga::Contexto& contexto, const ortaga::compras::DevolucaoCompra& devolucao,
                           bool visualizar, QWidget* parent = nullptr);

    QLineEdit* edtCompra; // "Compra nº"
    QPushButton* btnImporta;
    QLineEdit* edtFornecedor;
    QLineEdit* edtData;
    QLineEdit* edtObservacao;
    QLabel* lblTotal;
    QLabel* lblItens;
    QTableWidget* grid; // Código, Descrição, Quantidade, Qtd.Devolvida, Preço, Total
    QPushButton* btnGravar;
    QPushButton* btnFinalizar;
    QPushButton* btnSair;

    void btnImportaClick();
    void btnGravarClick();
    void btnFinalizarClick();
    const ortaga::compras::DevolucaoCompra& devolucao() const { return m_dev; }

private:
    void mostrar();
    void lerCabecalho();
    void quantidadeAlterada(int linha);
    void excluirLinha();

    ortaga::compras::DevolucoesCompra m_servico;
    ortaga::compras::DevolucaoCompra m_dev;
    QList<ortaga::compras::ItemDevolucaoCompra> m_itens;
    bool m_visualizar;
    bool m_mostrando = false;
};
