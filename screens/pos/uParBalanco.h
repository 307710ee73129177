#pragma once

#include "Report.h"
#include "uDefault.h"

#include <functional>
#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;

// "Relatório Balanço Financeiro": the balance of the accounts and the receivables and payables due in a
// period, of one company or all. F4 prints, Esc closes.
class TfrmParBalanco : public TfrmDefault {
    Q_OBJECT
public:
    explicit TfrmParBalanco(ortaga::Contexto& contexto, QWidget* parent = nullptr);

    QLineEdit* MaskInicio;
    QLineEdit* Maskfim;
    QComboBox* cbEmpresa;
    QPushButton* btnImp;
    QPushButton* bbSair;

    std::optional<ortaga::report::Report> montar();
    void btnImpClick();
    std::function<void(const ortaga::report::Report&)> mostrar;
};
