#pragma once

#include "uDefault.h"

class QCheckBox;
class QDateEdit;
class QPushButton;

// "Parâmentros CFOP": prints the current company's authorised sales (NFC-e/CF-e and NF-e) totalled by CFOP,
// CST and CSOSN, over a period or every date. F4 prints, Esc leaves.
class TfrmParCSOSN_CFOP : public TfrmDefault {
    Q_OBJECT
public:
    explicit TfrmParCSOSN_CFOP(ortaga::Contexto& contexto, QWidget* parent = nullptr,
                               const ortaga::forms::Abertura& abertura = {});

    QDateEdit* edtDataInicial;
    QDateEdit* edtDataFinal;
    QCheckBox* chkPeriodo; // "Informar Periodo"
    QPushButton* btnImp;
    QPushButton* btnSair;

    bool btnImpClick();
    // The report's PARAMETRO: the period, or "TODOS".
    QString parametro() const;
};
