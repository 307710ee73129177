#pragma once

#include "uListaEdicao.h"

class QCheckBox;
class QLineEdit;

// "Vendedores": the company's sellers, listed by code or name; new and edit on the register page (insert and
// edit rights), commissions below 100; sellers are never deleted. F4 prints the list.
class TfrmVendedor : public TfrmListaEdicao {
    Q_OBJECT
public:
    explicit TfrmVendedor(ortaga::Contexto& contexto, QWidget* parent = nullptr);

    QLineEdit* edtCodigo;
    QLineEdit* edtNome;
    QCheckBox* ckAtivo;
    QLineEdit* edtCMA;
    QLineEdit* edtCMP;

    void btnImpClick() override;
};
