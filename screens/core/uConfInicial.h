#pragma once

#include <QDialog>
#include <QString>

class QButtonGroup;
class QComboBox;
class QPushButton;

// First-run window "Primeiros passos": the choice is left in `Tag` (-1 closed without a choice,
// 0 register the company, 1 use an existing database in the network). Registering a company also asks what
// the sale cannot do without and has no sound default: the kind of fiscal receipt and the tax regime.
class TFrmConfInicial : public QDialog {
    Q_OBJECT
public:
    explicit TFrmConfInicial(QWidget* parent = nullptr);
    int Tag = -1;
    QButtonGroup* RgConfiguracao;
    QComboBox* cbTipoAplicativo; // VENDAS_PARAMETROS.TIPO_APLICATIVO: "N" NFC-e, "S" SAT, "M" MF-e
    QComboBox* cbRegime;         // EMPRESA.CRT 1 to 4
    QPushButton* btnConcluir;
    void btnConcluirClick();

    // The choices (empty and 0 while none is made).
    QString tipoAplicativo() const;
    int crt() const;
};
