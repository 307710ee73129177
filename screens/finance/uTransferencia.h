#pragma once

#include "Transferencias.h"
#include "uDefault.h"

class QComboBox;
class QLineEdit;
class QPushButton;

// "Transferência entre contas": moves an amount from one account to another as a linked pair of cash-book
// rows. F2 transfers (after a confirmation), Esc leaves. Transferring needs the insert right on the screen.
class TfrmTransferencia : public TfrmDefault {
    Q_OBJECT
public:
    explicit TfrmTransferencia(ortaga::Contexto& contexto, QWidget* parent = nullptr);

    QComboBox* cbOrigem;
    QComboBox* cbDestino;
    QLineEdit* edtData;
    QLineEdit* edtValor;
    QPushButton* btnTransferir; // "F2 | Transferir"
    QPushButton* btnSair;       // "Esc | Sair"

    void btnTransferirClick();

private:
    void carregarDestinos();

    ortaga::financeiro::Transferencias m_servico;
};
