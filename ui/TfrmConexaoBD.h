#pragma once

#include <QDialog>

class QLabel;

// Notice shown while the program waits for the database server; F4 (also with Alt) cannot close it.
class TfrmConexaoBD : public QDialog {
    Q_OBJECT
public:
    explicit TfrmConexaoBD(QWidget* parent = nullptr);
    QLabel* Label1 = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

public:
    bool fechamentoPermitido = false;
};
