#pragma once

#include "Contexto.h"
#include "FrmTEF.h"

#include <QDateTime>
#include <QDialog>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QTimer;

// A message of the TEF manager: OK closes it; with a countdown (fTempoEspera of 1 ms or more) it closes
// itself when the time is up, the button showing the whole seconds left. A click on the text or a key on
// the button stops the countdown.
class TFormExibeMensagem : public QDialog {
    Q_OBJECT
public:
    explicit TFormExibeMensagem(QWidget* parent = nullptr, std::function<QDateTime()> relogio = {});

    QLabel* lMensagem;
    QPushButton* btOk;
    QTimer* tEspera;
    int fTempoEspera = 0;
    QDateTime fFinalEspera;

    QString Mensagem() const;
    void setMensagem(const QString& texto);
    // One tick of the countdown (the timer calls it every second).
    void tEsperaTimer();

protected:
    void showEvent(QShowEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void pararContagem();
    std::function<QDateTime()> m_relogio;
};

namespace ortaga::pos {

// The window side of the card dialogue: message boxes, the operator and customer panels (a small window on
// top while either has text) and the screen kept painting while the manager works.
class TelaTEFJanela : public TelaTEF {
public:
    TelaTEFJanela();
    ~TelaTEFJanela() override;
    void exibeMensagem(const QString& texto, int esperaMs) override;
    bool confirma(const QString& texto) override;
    void paineis(const QString& operador, const QString& cliente) override;
    void bloqueia(bool bloqueado) override;
    void processaEventos(int ms = 0) override;

    QWidget* pMensagem;
    QLabel* pMensagemOperador;
    QLabel* pMensagemCliente;
};

// "Ctrl+T  Administrativo TEF" of the sale screen: the manager's administrative menu (configured from the
// terminal row), then its slips printed on the receipt printer in one job and kept as tef.txt. Failures are
// shown, never raised.
void AdministrativoTEF(ortaga::Contexto& contexto, const ortaga::pos::TerminalTEF& terminal);

} // namespace ortaga::pos
