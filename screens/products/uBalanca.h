#pragma once

#include "uDefault.h"

#include <QDate>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

// "Exporta Balança": writes the load file of the chosen scale model with the current company's active
// fiscal products that have a scale code, at their price of today (the promotional one while it runs).
// F5 generates; Esc asks before closing.
class TfrmBalanca : public TfrmDefault {
    Q_OBJECT
public:
    explicit TfrmBalanca(ortaga::Contexto& contexto, QWidget* parent = nullptr,
                         const ortaga::forms::Abertura& abertura = {});

    QComboBox* cbModelo;
    QComboBox* cbTipo; // "Quantidade", "Preço Total" (the export does not read it)
    QLineEdit* edtDiretorio;
    QPushButton* btnDiretorio;
    QLabel* lblMensagem;
    QProgressBar* ProgressBar1;
    QPushButton* btnGravar;
    QPushButton* btnSair;

    // The day promotions are checked against (tests replace it).
    std::function<QDate()> hoje;
    // The folder dialog (tests replace it); an empty answer keeps the folder box.
    std::function<QString(QWidget*)> escolherPasta;

    // F5: false when nothing was written (no product, or an error shown).
    bool btnGravarClick();
};
