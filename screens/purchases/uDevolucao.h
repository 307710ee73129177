#pragma once

#include "DevolucoesVenda.h"
#include "uEdicaoDevolucao.h"
#include "uListaDevolucoes.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Devolução de Venda": the company's sales returns; F7 prints a finished one on A4 or on the receipt
// printer's roll.
class TfrmDevolucao : public TfrmListaDevolucoes {
    Q_OBJECT
public:
    explicit TfrmDevolucao(ortaga::Contexto& contexto, QWidget* parent = nullptr);

    QWidget* pnlImpressao; // "Impressão | Devolução": Visualizar (A4), Bobina (receipt printer), Sair
    QPushButton* btnVisualizar;
    QPushButton* btnBobina;

    void btnImpClick() override;
    // Prints the current finished return on A4 (a report) or on the receipt printer.
    void imprimir(bool bobina);
    const QList<ortaga::compras::DevolucaoVenda>& linhas() const { return m_linhas; }

private:
    QList<Linha> buscar(const ortaga::compras::FiltroDevolucoes& filtro) override;
    void abrir(int codigo, bool visualizar) override;

    ortaga::compras::DevolucoesVenda& m_servico;
    QList<ortaga::compras::DevolucaoVenda> m_linhas;
};

// "Devolução de Venda": one return: the sale typed and imported, the quantity and value returned of each
// item, the kind, F2 saves, F3 finishes (stock back and the money side; a cash refund asks a supervisor), F12
// leaves.
using EdicaoDevolucaoVenda =
    EdicaoDevolucaoDe<ortaga::compras::DevolucoesVenda, ortaga::compras::DevolucaoVenda,
                      ortaga::compras::ItemDevolucaoVenda>;
class TfrmCadDevolucao : public EdicaoDevolucaoVenda {
    Q_OBJECT
public:
    TfrmCadDevolucao(ortaga::Contexto& contexto, const ortaga::compras::DevolucaoVenda& devolucao,
                     bool visualizar, QWidget* parent = nullptr);

    QLineEdit* edtVenda; // "Venda nº"
    QLineEdit* edtCliente;
    QLineEdit* edtVendedor;
    QComboBox* cbTipo; // "Tipo de Devolução"
    QLabel* lblSituacao;
    // grid: Item, Código, Produto, Preço, Qtd.Vendida, Qtd.Devolvida, Preço, Total Devolvido

    void btnFinalizarClick() override;

private:
    void mostrarCabecalho() override;
    void lerCabecalho() override;
    QStringList textos(const ortaga::compras::ItemDevolucaoVenda& i) const override;
    void aposImportar() override { lerCabecalho(); }
    QString alterarLinha(int linha) override;
};
