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
    // The server waited for ("host, porta 3050"), named in the notice; empty: not named.
    QString servidor;
    // Shows the notice and paints it before the caller blocks on the connection: the window is mapped and
    // drawn first (a window shown just before a blocking call stays unpainted, black, until the call ends).
    void mostrarAntesDeBloquear();
};
