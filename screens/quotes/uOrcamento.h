#pragma once

#include "Orcamentos.h"
#include "Partida.h"
#include "uDefault.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class QTableWidget;

// "Orçamentos": the company's quotes of a period, searched on the chosen column and status tab. New (F2),
// alter (F3), cancel (F4), refresh (F5), print (F6: A4 or receipt), view (F7), e-mail (F9) and WhatsApp
// (F10) of the selected quote.
class TfrmOrcamento : public TfrmDefault {
    Q_OBJECT
public:
    explicit TfrmOrcamento(ortaga::Contexto& contexto, QWidget* parent = nullptr,
                           const ortaga::forms::Partida& partida = ortaga::forms::Partida::nenhuma());

    QGroupBox* grpFiltro; // "F12 Filtro"
    QLineEdit* edtInicio;
    QLineEdit* edtFim;
    QPushButton* btnFiltrar;
    QLabel* lblLocalizar;
    QLineEdit* edtLoc;
    QTabBar* tabSituacao;
    QTableWidget* DBGrid1;
    QLabel* lblTotal;
    QPushButton* bbNovo;
    QPushButton* bbAlterar;
    QPushButton* btnCancelar;
    QPushButton* btnAtualizar;
    QPushButton* btnImp;
    QPushButton* bbView;
    QPushButton* btnEmail;
    QPushButton* btnWhats;
    QWidget* pnlImprimir; // "Impressão | Orçamento"
    QPushButton* btnVisualizar;
    QPushButton* btnBobina;
    QPushButton* btnSairImp;

    int idx = 0;
    const QList<ortaga::orcamentos::LinhaOrcamento>& linhas() const { return m_linhas; }
    const ortaga::orcamentos::LinhaOrcamento* atual() const;
    void selecionar(int codigo);

    // The first day (Monday) of the week of `hoje`.
    static QDate inicioSemana(const QDate& hoje);

    void localiza();
    void escolherColuna(int coluna);
    void bbNovoClick();
    void bbAlterarClick();
    void btnCancelarClick();
    void btnAtualizarClick();
    void btnImpClick();
    void bbViewClick();
    void btnEmailClick();
    void btnWhatsClick();
    void btnVisualizarClick();
    void imprimepedido();

protected:
    void PosOnShow() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void titulos();
    void posicionarPainel();
    QString pastaTemp() const;
    ortaga::orcamentos::Orcamentos& m_servico;
    QList<ortaga::orcamentos::LinhaOrcamento> m_linhas;
    const ortaga::forms::Partida& m_partida; // what the main window's start-up decided
};
