#pragma once

#include "Mesas.h"
#include "Vendas.h"
#include "uDefault.h"

class QLineEdit;
class QPushButton;

// "Transferir Mesa / Comanda": moves what one table ordered to another. F5 transfers, Esc closes, Enter
// goes to the next field. Accepted once the transfer is done.
class TfrmTransfComanda : public TfrmDefault {
    Q_OBJECT
public:
    TfrmTransfComanda(ortaga::Contexto& contexto, const ortaga::pos::ContextoVenda& venda,
                      QWidget* parent = nullptr);

    QLineEdit* edtOrigem;
    QLineEdit* edtDestino;
    QPushButton* btnTransferir;
    QPushButton* btnCancelar;

    void Transferir();

private:
    ortaga::pos::Mesas m_mesas;
    ortaga::pos::ContextoVenda m_venda;
};
