#pragma once

#include "MovimentoVendas.h"
#include "uDefault.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;

// "Consultar Movimentação": the finished sales of a period, optionally with a payment in one method, on two
// tabs: the products sold with their gross profit, and the sales with their net profit after cost and card
// fees. A start date more than 31 days back needs a supervisor. Prints and writes nothing.
class TFrmConsultaMovimentacao : public TfrmDefault {
    Q_OBJECT
public:
    explicit TFrmConsultaMovimentacao(ortaga::Contexto& contexto, QWidget* parent = nullptr);

    QDateEdit* DtInicio;
    QDateEdit* DtFim;
    QComboBox* CbFormaPagto; // "TODAS", then the active methods
    QPushButton* btnBuscar;
    QPushButton* btnLimpar;
    QTabWidget* paginas;
    QTableWidget* DBGrid2; // items
    QTableWidget* DBGrid1; // sales
    QLabel* LbVendas;
    QLabel* LbLucro;
    QLabel* LbVendasL;
    QLabel* LbLucroL;

    // The search; `acao`: started by "Buscar [F6]" (an empty result is then told). False when refused.
    bool AcBuscaExecute(bool acao = true);
    void btnLimparClick();

    const ortaga::pos::Movimento& movimento() const { return m_movimento; }

private:
    ortaga::pos::MovimentoVendas m_servico;
    void mostrar();
    ortaga::pos::Movimento m_movimento;
};
