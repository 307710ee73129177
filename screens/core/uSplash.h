#pragma once

#include "Contexto.h"
#include <QDialog>

class QLabel;
class QTimer;

// Splash picture of the sale screen: CONFIG.TELA_ABERTURA, closes itself after 3 seconds.
class TfrmSplash : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSplash(ortaga::Contexto& contexto, QWidget* parent = nullptr);
    QLabel* Image1;
    QLabel* Label1;
    QTimer* Timer1;
    void CarregaImagem();
    void Image1DblClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    ortaga::Contexto& m_contexto;
};
