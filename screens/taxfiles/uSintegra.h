#pragma once

#include "Contexto.h"
#include "ServicoArquivosFiscais.h"

#include <QDate>
#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// "Sintegra": the Sintegra file of a period for the current company, written into the Sintegra folder beside
// the program. F2 generates, Esc leaves.
class TfrmSintegra : public QDialog {
    Q_OBJECT
public:
    TfrmSintegra(ortaga::Contexto& contexto, int empresa, QWidget* parent = nullptr);

    QLineEdit* Edit2;     // CNPJ
    QLineEdit* Edit3;     // IE
    QComboBox* ComboBox2; // nature of the operations (fixed)
    QComboBox* ComboBox3; // purpose of the file
    QComboBox* ComboBox1; // structure (fixed)
    QLineEdit* MaskEdit1;
    QLineEdit* MaskEdit2;
    QLineEdit* MaskEdit3;
    QCheckBox* CheckBox1;
    QPushButton* btnGerar;
    QPushButton* btnSair;

    // The day the checks take as today and the folder of the files (tests replace them).
    std::function<QDate()> hoje;
    QString pasta;

    // F2: checks the period and writes the file; returns its path, empty when a check or the run failed.
    QString btnGerarClick();
    // Esc: asks and closes on Yes.
    void btnSairClick();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    const ortaga::taxfiles::ServicoArquivosFiscais& m_arquivos;
    int m_empresa;
};
