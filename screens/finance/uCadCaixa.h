#pragma once

#include "uDefaultCadastro.h"

class QComboBox;
class QLineEdit;

// "Lançamento Financeiro": one hand-made income or expense row of the cash book. The chart entry decides
// which amount can be typed: a credit entry takes money in, a debit entry money out.
class TfrmCadCaixa : public TfrmDefaultCadastro {
    Q_OBJECT
public:
    explicit TfrmCadCaixa(ortaga::Contexto& contexto, QWidget* parent = nullptr);

    QLineEdit* edtEmissao;
    QLineEdit* edtDocumento;
    QLineEdit* edtHistorico;
    QComboBox* cbPlano;
    QComboBox* cbConta;
    QComboBox* cbForma;
    QLineEdit* edtEntrada;
    QLineEdit* edtSaida;

    // The amounts the chosen entry allows; `zerar`: the other amount becomes 0 (leaving the plan list).
    void aplicarPlano(bool zerar);

protected:
    void PosOnShow() override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;
};
