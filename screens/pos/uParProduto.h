#pragma once

#include "RelatoriosGerenciais.h"
#include "Report.h"
#include "uDefault.h"

#include <functional>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The product rankings: the best or worst selling products (by quantity or value) and the most or least
// profitable ones, the first "Quantidade" of them, in a period or ever. F4 prints, Esc closes.
class TfrmParProduto : public TfrmDefault {
    Q_OBJECT
public:
    // `tipo` 1 to 4: most sold, least sold, most profitable, least profitable.
    TfrmParProduto(ortaga::Contexto& contexto, int tipo, QWidget* parent = nullptr);

    QLineEdit* edtNumero;
    QCheckBox* chkPeriodo;
    QLineEdit* MaskInicio;
    QLineEdit* MaskFim;
    QGroupBox* RadioGroup1;
    QRadioButton* rbQuantidade;
    QRadioButton* rbValor;
    QPushButton* btnImp;
    QPushButton* bbSair;

    // The report with its data and variables; nullopt when a filter is refused (message shown).
    std::optional<ortaga::report::Report> montar();
    void btnImpClick();
    std::function<void(const ortaga::report::Report&)> mostrar;

private:
    ortaga::pos::RelatoriosGerenciais m_relatorios;
    ortaga::pos::TipoRanking m_tipo;
};
