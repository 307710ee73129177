#pragma once

#include "Partida.h"
#include "Report.h"
#include "Uniformes.h"
#include "uDefault.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class QTableWidget;

// "Ordem de Serviços" of a uniform shop: the company's clothing orders of a period by state, searched and
// sorted on the chosen column. New (F2), alter (F3), cancel (F4), refresh (F5), view (F6), print (F7).
class TfrmConsOS_Roupa : public TfrmDefault {
    Q_OBJECT
public:
    explicit TfrmConsOS_Roupa(ortaga::Contexto& contexto, QWidget* parent = nullptr,
                              const ortaga::forms::Partida& partida = ortaga::forms::Partida::nenhuma());

    QTabBar* tabSituacao;
    QLabel* lblEmpresa;
    QTableWidget* DBGrid1;
    QLabel* lblTotal;
    QPushButton* btnNovo;
    QPushButton* btnAlterar;
    QPushButton* btnCancelar;
    QPushButton* btnAtualizar;
    QPushButton* btnDetalhe;
    QPushButton* btnImprimir;
    QGroupBox* grpPeriodo;
    QLineEdit* edtInicio;
    QLineEdit* edtFim;
    QPushButton* btnFiltrar;
    QLineEdit* edtLoc;

    int idx = 0;
    QString vOrdem = QStringLiteral(" ASC");
    const QList<ortaga::os::LinhaUniforme>& linhas() const { return m_linhas; }
    const ortaga::os::LinhaUniforme* atual() const;
    void selecionar(int codigo);

    void localiza();
    void tituloClicado(int coluna);
    void NovaOS();
    void btnAlterarClick();
    void btnCancelarClick();
    void btnAtualizarClick();
    void btnDetalheClick();
    void btnImprimirClick();
    // The A4 report of an order with its lines and first two images (RelOS_Roupas.fr3).
    static ortaga::report::Report relatorio(ortaga::Contexto& contexto, int codigo);

protected:
    void PosOnShow() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    ortaga::os::Uniformes& m_servico;
    QList<ortaga::os::LinhaUniforme> m_linhas;
    const ortaga::forms::Partida& m_partida; // what the main window's start-up decided
};
