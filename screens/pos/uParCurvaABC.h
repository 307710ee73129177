#pragma once

#include "CurvaABC.h"
#include "Report.h"
#include "uDefault.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// "Curva ABC": the products sold in a period (or ever), by value, with their cumulative share and class,
// printed from RelCurvaABC.fr3. F4 prints, Esc closes.
class TfrmParCurvaABC : public TfrmDefault {
    Q_OBJECT
public:
    explicit TfrmParCurvaABC(ortaga::Contexto& contexto, QWidget* parent = nullptr);

    QComboBox* cbEmpresa;
    QCheckBox* chkPeriodo;
    QLineEdit* MaskInicio;
    QLineEdit* MaskFim;
    QPushButton* btnImp;
    QPushButton* bbSair;

    // The filters read from the boxes; nullopt (message shown) when a date is not valid.
    std::optional<ortaga::pos::FiltroCurvaABC> filtro();
    // The report with its data and PARAMETRO; nullopt (message shown) when nothing was sold.
    std::optional<ortaga::report::Report> relatorio();
    void btnImpClick();

private:
    ortaga::pos::CurvaABC m_curva;
};
