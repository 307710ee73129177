/*
 * Builds a small dialog with one text field for a serial number; after acceptance the typed text
 * stays in the public edtSerial, where the code that opened the dialog can read it.
 */
#include "uSerial.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmSerial::TfrmSerial(ortaga::Contexto& contexto, QWidget* parent) : TfrmDefault(contexto, parent) {
    setObjectName(QStringLiteral("frmSerial"));
    setWindowTitle(QStringLiteral("Serial"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Informe o Serial do Produto"), this));
    edtSerial = new QLineEdit(this);
    edtSerial->setObjectName(QStringLiteral("edtSerial"));
    // The serial is compared exactly as registered: no upper-casing of what is typed.
    manterCaixa(edtSerial);
    l->addWidget(edtSerial);
    btnConfirmar = new QPushButton(QStringLiteral("Confirmar"), this);
    btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
    l->addWidget(btnConfirmar);
    connect(btnConfirmar, &QPushButton::clicked, this, &QDialog::accept);
    // Return and the keypad's Enter are separate keys in Qt, so both are bound. Neither they nor
    // the button check the text, so an accepted dialog may carry an empty serial.
    teclaEm(Qt::Key_Return, edtSerial, [this] { accept(); });
    teclaEm(Qt::Key_Enter, edtSerial, [this] { accept(); });
    edtSerial->setFocus();
}
