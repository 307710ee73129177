#pragma once

#include "Mesas.h"
#include "uDefault.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

// "Mesas Abertas": the company's occupied tables, searched by number; F2 prints the list on the receipt
// printer (the terminal's bar printer when it has one), F6 goes to the search box, Esc closes.
class TfrmMesasAbertas : public TfrmDefault {
    Q_OBJECT
public:
    explicit TfrmMesasAbertas(ortaga::Contexto& contexto, QWidget* parent = nullptr);

    QGroupBox* grpLoc;
    QLineEdit* edtLoc;
    QTableWidget* DBGrid1;
    QPushButton* btnImprimir;
    QPushButton* btnSair;

    void localiza();
    void btnImprimirClick();
    const QList<ortaga::pos::MesaAberta>& linhas() const { return m_linhas; }

protected:
    void PosOnShow() override;

private:
    QList<ortaga::pos::MesaAberta> m_linhas;
};
