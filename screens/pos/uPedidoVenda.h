#pragma once

#include "PedidosVenda.h"
#include "ServicosPDV.h"
#include "uDefault.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class QTabWidget;
class QTableWidget;

// "Pedido de Vendas": the company's sales and orders of a period, by state and by fiscal receipt, searched
// and sorted on the chosen column, with the items of the current one. Cancel (F4), refresh (F5), print again
// on A4 or on the receipt printer (F6) and e-mail the A4 order as PDF (F9).
class TfrmPedidoVenda : public TfrmDefault {
    Q_OBJECT
public:
    TfrmPedidoVenda(ortaga::Contexto& contexto, const ortaga::forms::ServicosPDV& servicos,
                    QWidget* parent = nullptr);

    QGroupBox* grpFiltro;
    QLineEdit* edtInicio;
    QLineEdit* edtFim;
    QPushButton* btnFiltrar;
    QLabel* lblLocalizar;
    QLineEdit* edtLoc;
    QTabBar* tabSituacao;
    QTabWidget* pgcPaginas;
    QTableWidget* DBGrid1;
    QTabBar* tabFiscal;
    QTableWidget* DBGridItens;
    QLabel* lblTotal;
    QPushButton* btnCancelar;
    QPushButton* btnAtualizar;
    QPushButton* btnImprimir;
    QPushButton* btnEmail;
    QWidget* pnlImprimir;
    QPushButton* btnVisualizar;
    QPushButton* btnBobina;
    QPushButton* btnSairImp;
    QCheckBox* chkEndereco;

    int idx = 0;
    QString vOrdem = QStringLiteral(" ASC");
    const QList<ortaga::pos::LinhaPedidoVenda>& linhas() const { return m_linhas; }
    const ortaga::pos::LinhaPedidoVenda* atual() const;
    void selecionar(int codigo);

    void localiza();
    void tituloClicado(int coluna);
    void btnCancelarClick();
    void btnAtualizarClick();
    void mostrarImpressao();
    void btnVisualizarClick();
    void ImprimePedido();
    void btnEmailClick();
    // The receipt text of the current sale as "Bobina" prints it (also saved to caixa.txt).
    QString textoBobina(int venda);

protected:
    void PosOnShow() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void mostrarItens();
    void pintarLinha(int linha);
    ortaga::pos::ServicoVenda& m_servicos;
    ortaga::pos::PedidosVenda m_servico;
    QList<ortaga::pos::LinhaPedidoVenda> m_linhas;
};
