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

// The opening window's widgets.
struct TelaAbreCaixa {
    QComboBox* cbConta = nullptr; // the free registers; preselected when there is only one
    QLineEdit* edtValor = nullptr;
    QPushButton* btnAbrir = nullptr;
    QPushButton* btnCancelar = nullptr;
};

class TfrmAbreCaixa : public TfrmDefault, private TelaAbreCaixa {
    Q_OBJECT
public:
    explicit TfrmAbreCaixa(ortaga::Contexto& contexto, QWidget* parent = nullptr);

    // The widgets, for the tests that drive them.
    const TelaAbreCaixa& tela() const { return *this; }
    // The register opened (codigo 0 while none).
    const ortaga::pos::CaixaAberto& aberto() const { return m_aberto; }

    // Date of the opening shown in the caption.
    void setData(const QDateTime& dataCaixa);
    void btnAbrirClick();

protected:
    // The amount takes the first keys when the register is already chosen (one free), else the list.
    void PosOnShow() override;

private:
    ortaga::Conexao& m_conexao;
    ortaga::pos::CaixaAberto m_aberto;
};

// The supply and withdrawal window's widgets.
struct TelaSuprimentoSangria {
    QLineEdit* edtValor = nullptr;
    QLineEdit* edtHistorico = nullptr;
    QComboBox* cbPlano = nullptr;   // "Tipo de Contas"
    QComboBox* cbDestino = nullptr; // "Destino do Lançamento", withdrawals only
    QPushButton* btnGravar = nullptr;
    QPushButton* btnCancelar = nullptr;
};

class TFrmSuprimento_Sangria : public TfrmDefault, private TelaSuprimentoSangria {
    Q_OBJECT
public:
    // vTipo "2" supply, "1" withdrawal.
    TFrmSuprimento_Sangria(ortaga::Contexto& contexto, const ortaga::pos::CaixaAberto& caixa,
                           const QString& vTipo, QWidget* parent = nullptr);

    // The widgets, for the tests that drive them.
    const TelaSuprimentoSangria& tela() const { return *this; }

    void btnGravarClick();

private:
    ortaga::Conexao& m_conexao;
    ortaga::pos::CaixaAberto m_caixa;
    bool m_suprimento;
};
