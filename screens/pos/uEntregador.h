#pragma once

#include "uListaEdicao.h"

class QLineEdit;

// "Entregador": the deliverers, listed by code or name (by name at opening); new and edit on the register
// page (insert and edit rights), never deleted. F4 prints the list as shown. Esc on the list page closes
// the window, as in the tables register.
class TfrmEntregador : public TfrmListaEdicao {
    Q_OBJECT
public:
    explicit TfrmEntregador(ortaga::Contexto& contexto, QWidget* parent = nullptr);

    QLineEdit* edtCodigo;
    QLineEdit* edtNome;

    void btnImpClick() override;
};
