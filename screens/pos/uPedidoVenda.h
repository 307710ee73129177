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

    // Its widgets.
    QGroupBox* grpFiltro() const { return m_grpFiltro; }
    QLineEdit* edtInicio() const { return m_edtInicio; }
    QLineEdit* edtFim() const { return m_edtFim; }
    QPushButton* btnFiltrar() const { return m_btnFiltrar; }
    QLabel* lblLocalizar() const { return m_lblLocalizar; }
    QLineEdit* edtLoc() const { return m_edtLoc; }
    QTabBar* tabSituacao() const { return m_tabSituacao; }
    QTabWidget* pgcPaginas() const { return m_pgcPaginas; }
    QTableWidget* DBGrid1() const { return m_DBGrid1; }
    QTabBar* tabFiscal() const { return m_tabFiscal; }
    QTableWidget* DBGridItens() const { return m_DBGridItens; }
    QLabel* lblTotal() const { return m_lblTotal; }
    QPushButton* btnCancelar() const { return m_btnCancelar; }
    QPushButton* btnAtualizar() const { return m_btnAtualizar; }
    QPushButton* btnImprimir() const { return m_btnImprimir; }
    QPushButton* btnEmail() const { return m_btnEmail; }
    QWidget* pnlImprimir() const { return m_pnlImprimir; }
    QPushButton* btnVisualizar() const { return m_btnVisualizar; }
    QPushButton* btnBobina() const { return m_btnBobina; }
    QPushButton* btnSairImp() const { return m_btnSairImp; }
    QCheckBox* chkEndereco() const { return m_chkEndereco; }

protected:
    void PosOnShow() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QGroupBox* m_grpFiltro = nullptr;
    QLineEdit* m_edtInicio = nullptr;
    QLineEdit* m_edtFim = nullptr;
    QPushButton* m_btnFiltrar = nullptr;
    QLabel* m_lblLocalizar = nullptr;
    QLineEdit* m_edtLoc = nullptr;
    QTabBar* m_tabSituacao = nullptr;
    QTabWidget* m_pgcPaginas = nullptr;
    QTableWidget* m_DBGrid1 = nullptr;
    QTabBar* m_tabFiscal = nullptr;
    QTableWidget* m_DBGridItens = nullptr;
    QLabel* m_lblTotal = nullptr;
    QPushButton* m_btnCancelar = nullptr;
    QPushButton* m_btnAtualizar = nullptr;
    QPushButton* m_btnImprimir = nullptr;
    QPushButton* m_btnEmail = nullptr;
    QWidget* m_pnlImprimir = nullptr;
    QPushButton* m_btnVisualizar = nullptr;
    QPushButton* m_btnBobina = nullptr;
    QPushButton* m_btnSairImp = nullptr;
    QCheckBox* m_chkEndereco = nullptr;
    void mostrarItens();
    void pintarLinha(int linha);
    int idx = 0; // the sorted column
    QString vOrdem = QStringLiteral(" ASC");
    ortaga::pos::ServicoVenda& m_servicos;
    ortaga::pos::PedidosVenda m_servico;
    QList<ortaga::pos::LinhaPedidoVenda> m_linhas;
};
