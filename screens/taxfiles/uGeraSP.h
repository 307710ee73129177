#pragma once

#include "uGeraSped.h"

// "Sped Contribuições": the EFD Contribuições file of a month.
class TFrmSpedSP : public TFrmSpedBase {
    Q_OBJECT
public:
    explicit TFrmSpedSP(ortaga::Contexto& contexto, QWidget* parent = nullptr);
    QLineEdit* Edit1; // receipt of the file being replaced
    // F2: returns the file written, empty when nothing was written.
    QString btnExecuteClick();

protected:
    void btnExecuteClicked() override { btnExecuteClick(); }
};
