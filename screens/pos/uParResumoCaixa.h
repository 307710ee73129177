#pragma once

#include "ResumoCaixa.h"
#include "uDefault.h"

class QComboBox;
class QDateEdit;
class QPushButton;

// Picks a past shift of a user on a day ("Parâmetros - Resumo  Caixa") and shows its stored summary.
class TfrmParResumoCaixa : public TfrmDefault {
    Q_OBJECT
public:
    explicit TfrmParResumoCaixa(ortaga::Contexto& contexto, QWidget* parent = nullptr);

    QDateEdit* edtData;
    QComboBox* cbUsuario;     // LOGIN, keyed by CODIGO
    QComboBox* cbCaixa;       // the shift's period "hh:mm - hh:mm", keyed by LOTE
    QPushButton* btnImprimir; // "F4 | Imprimir"
    QPushButton* btnSair;     // "Esc | Sair"

    // Reads the shifts of the chosen user on the date.
    void lerCaixas();
    void btnImprimirClick();

protected:
    void PosOnShow() override;

private:
    ortaga::pos::ResumosCaixa m_resumos;
};
