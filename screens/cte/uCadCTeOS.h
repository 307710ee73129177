#pragma once

#include "CTeOS.h"
#include "uDefault.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

// "Cadastro de CTe OS": the data of one open CT-e OS row (number, taker, carrier, CFOP, route, service,
// values and the road data). F5 checks and saves, Esc leaves without saving. Building and sending belong to
// the list.
class TfrmCadCTeOS : public TfrmDefault {
    Q_OBJECT
public:
    TfrmCadCTeOS(ortaga::Contexto& contexto, int codigo, QWidget* parent = nullptr);

    QLineEdit* edtNumero;
    QComboBox* cbTomador;
    QComboBox* cbTransportador;
    QComboBox* cbCFOP;
    QComboBox* cbOrigem;
    QComboBox* cbUFIni;
    QComboBox* cbDestino;
    QComboBox* cbUFFim;
    QTabWidget* paginas;
    QLineEdit* edtDescricao;
    QLineEdit* edtQtd;
    QComboBox* cbTipoServico;
    QLineEdit* edtTotal;
    QLineEdit* edtRecebido;
    QLineEdit* edtPis;
    QLineEdit* edtCofins;
    QLineEdit* edtInss;
    QLineEdit* edtIr;
    QLineEdit* edtCsll;
    QLineEdit* edtTributos;
    QComboBox* cbRespSeg;
    QLineEdit* edtApolice;
    QLineEdit* edtSeguradora;
    QLineEdit* edtTAF;
    QLineEdit* edtRegistroEstadual;
    QPushButton* btnGravar;
    QPushButton* btnCancelar;

    const ortaga::cte_docs::CTeOS& cte() const { return m_os; }
    // Whether a save ran (complete or not) while the window was open.
    bool gravou() const { return m_gravou; }

    void btnGravarClick();
    void btnCancelarClick();

private:
    void mostrar();
    bool lerControles();

    ortaga::cte_docs::CTesOS& m_servico;
    ortaga::cte_docs::CTeOS m_os;
    bool m_gravou = false;
};
