#pragma once

#include <QDialog>

class QButtonGroup;
class QPushButton;

// First-run window "Primeiros passos": the choice is left in `Tag` (-1 closed without a choice,
// 0 register the company, 1 use an existing database in the network).
class TFrmConfInicial : public QDialog {
    Q_OBJECT
public:
    explicit TFrmConfInicial(QWidget* parent = nullptr);
    int Tag = -1;
    QButtonGroup* RgConfiguracao;
    QPushButton* btnConcluir;
    void btnConcluirClick();
};
