#pragma once

#include "uDefault.h"

class QLineEdit;
class QPushButton;

// "Serial": the serial number of the product being sold, typed or scanned; "Confirmar" or Esc closes.
class TfrmSerial : public TfrmDefault {
    Q_OBJECT
public:
    explicit TfrmSerial(ortaga::Contexto& contexto, QWidget* parent = nullptr);

    QLineEdit* edtSerial;
    QPushButton* btnConfirmar;
};
