#pragma once

#include <QDialog>
#include <QPointer>

#include <functional>

class QLabel;

// The one wait message of the program: borderless, on top, the other windows disabled while it shows.
class TfrmMENSAGEMespera : public QWidget {
    Q_OBJECT
public:
    explicit TfrmMENSAGEMespera(QWidget* owner);
    QLabel* lblMensagem;
    QList<QPointer<QWidget>> WindowsList;
};

// Shows or updates the wait message, then blocks for `segundos` (0: no pause).
void AbrirEspera(QWidget* owner, const QString& texto, int segundos);
// Closes the wait message and enables the windows again; nothing when none is open.
void FecharEspera();
// The status callback of a fiscal module in the window `dono`: each step's text in the wait message, closed
// when the module is idle again; the window repaints meanwhile.
std::function<void(const QString& texto, bool ocioso)> esperaDaJanela(QWidget* dono);
// The open wait message (tests).
TfrmMENSAGEMespera* janelaEspera();

// Status window "Aguarde...": callers set lblstatus, show it and change the text while they work.
class TfrmStatus : public QDialog {
    Q_OBJECT
public:
    explicit TfrmStatus(QWidget* parent = nullptr);
    QLabel* lblstatus;
};
