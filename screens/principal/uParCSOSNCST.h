#pragma once

#include "Contexto.h"

#include <QDate>
#include <QDialog>

#include <functional>

class QDateEdit;
class QPushButton;

// "Parâmetros - Inventário CSOSN/CST": asks for a period and prints the current company's entries and exits
// of that period by document kind, CST and CSOSN. F4 prints, Esc leaves.
class TfrmParCSOSNCST : public QDialog {
    Q_OBJECT
public:
    TfrmParCSOSNCST(ortaga::Contexto& contexto, int empresa, QWidget* parent = nullptr);

    QDateEdit* MaskInicio;
    QDateEdit* MaskFim;
    QPushButton* btnImp;
    QPushButton* bbSair;

    // The day the checks take as today (tests replace it).
    std::function<QDate()> hoje;

    // F4: checks the period and previews the report. False when a check stopped it.
    bool btnImpClick();
    // The text of the report's PARAMETRO variable.
    QString parametro() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    ortaga::Contexto& m_contexto;
    int m_empresa;
};
