#pragma once

#include "uGeraSped.h"

// "Sped Fiscal": the EFD ICMS/IPI file of a month, with the opening inventory on request.
class TFrmSpedSf : public TFrmSpedBase {
    Q_OBJECT
public:
    explicit TFrmSpedSf(ortaga::Contexto& contexto, QWidget* parent = nullptr);
    QCheckBox* ckInventario;
    QString btnExecuteClick();

protected:
    void btnExecuteClicked() override { btnExecuteClick(); }
};
