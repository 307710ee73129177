#pragma once

#include "DevolucoesCompra.h"
#include "uEdicaoDevolucao.h"
#include "uListaDevolucoes.h"

class QLineEdit;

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

    ortaga::compras::DevolucoesCompra& m_servico;
    QList<ortaga::compras::DevolucaoCompra> m_linhas;
};

// "Lançamento de Devolução de Compra": one return: the purchase typed and imported, the quantity returned of
// each item, F2 saves, F3 finishes (stock out), Esc leaves.
using EdicaoDevolucaoCompra =
    EdicaoDevolucaoDe<ortaga::compras::DevolucoesCompra, ortaga::compras::DevolucaoCompra,
                      ortaga::compras::ItemDevolucaoCompra>;
class TfrmCadDevolucaoCompra : public EdicaoDevolucaoCompra {
    Q_OBJECT
public:
    TfrmCadDevolucaoCompra(ortaga::Contexto& contexto, const ortaga::compras::DevolucaoCompra& devolucao,
                           bool visualizar, QWidget* parent = nullptr);

    QLineEdit* edtCompra; // "Compra nº"
    QLineEdit* edtFornecedor;
    // grid: Código, Descrição, Quantidade, Qtd.Devolvida, Preço, Total

    void btnFinalizarClick() override;

private:
    void mostrarCabecalho() override;
    void lerCabecalho() override { lerDataObservacao(); }
    QStringList textos(const ortaga::compras::ItemDevolucaoCompra& i) const override;
    QString alterarLinha(int linha) override;
};
