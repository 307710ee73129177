#pragma once

#include "DevolucoesCompra.h"
#include "uDefault.h"
#include "uListaDevolucoes.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// "Devolução de Compra": the company's purchase returns; F7 prints a finished one.
class TfrmDevolucaoCompra : public TfrmListaDevolucoes {
    Q_OBJECT
public:
    explicit TfrmDevolucaoCompra(ortaga::Contexto& contexto, QWidget* parent = nullptr);

    void btnImpClick() override;
    const QList<ortaga::compras::DevolucaoCompra>& linhas() const { return m_linhas; }

private:
    QList<Linha> buscar(const ortaga::compras::FiltroDevolucoes& filtro) override;
    void abrir(int codigo, bool visualizar) override;

    ortaga::compras::DevolucoesCompra m_servico;
    QList<ortaga::compras::DevolucaoCompra> m_linhas;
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
