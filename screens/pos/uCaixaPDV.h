#pragma once

#include "Caixas.h"
#include "uDefault.h"

#include <QDateTime>
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// The cash-register windows of the sale screen: opening a register and a supply or withdrawal. Each calls the
// register service.

// Before the sale screen of terminal `terminal` uses the user's register: a shift the user holds open on
// another terminal is asked about (Não by default). Sim makes it this terminal's; Não leaves it where it
// is and says what to do, and the screen then has no register.
void caixaDeOutroTerminal(ortaga::pos::Caixas& caixas, int usuario, const QString& terminal);

class TfrmAbreCaixa : public TfrmDefault {
    Q_OBJECT
public:
    explicit TfrmAbreCaixa(ortaga::Contexto& contexto, QWidget* parent = nullptr);

    QComboBox* cbConta; // the free registers; preselected when there is only one
    QLineEdit* edtValor;
    QPushButton* btnAbrir;
    QPushButton* btnCancelar;

    // The register opened (codigo 0 while none).
    ortaga::pos::CaixaAberto aberto;

    // Date of the opening shown in the caption.
    void setData(const QDateTime& dataCaixa);
    void btnAbrirClick();

protected:
    // The amount takes the first keys when the register is already chosen (one free), else the list.
    void PosOnShow() override;

private:
    ortaga::Conexao& m_conexao;
};

class TFrmSuprimento_Sangria : public TfrmDefault {
    Q_OBJECT
public:
    // vTipo "2" supply, "1" withdrawal.
    TFrmSuprimento_Sangria(ortaga::Contexto& contexto, const ortaga::pos::CaixaAberto& caixa,
                           const QString& vTipo, QWidget* parent = nullptr);

    QLineEdit* edtValor;
    QLineEdit* edtHistorico;
    QComboBox* cbPlano;   // "Tipo de Contas"
    QComboBox* cbDestino; // "Destino do Lançamento", withdrawals only
    QPushButton* btnGravar;
    QPushButton* btnCancelar;

    void btnGravarClick();

private:
    ortaga::Conexao& m_conexao;
    ortaga::pos::CaixaAberto m_caixa;
    bool m_suprimento;
};
