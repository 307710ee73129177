#pragma once

#include "RelatoriosGerenciais.h"
#include "Report.h"
#include "uDefault.h"

#include <functional>
#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;

// "Relatório Comissão de Vendedores": the sellers' commission on the finished sales and the transmitted
// NF-e of a period, summary or detailed. F4 prints, Esc closes.
class TfrmParComissao : public TfrmDefault {
    Q_OBJECT
public:
    explicit TfrmParComissao(ortaga::Contexto& contexto, QWidget* parent = nullptr);

    QLineEdit* MaskInicio;
    QLineEdit* MaskFim;
    QComboBox* cbEmpresa;
    QComboBox* cbVendedor;
    QComboBox* cbSituacao; // "Resumido", "Detalhado"
    QPushButton* btnImp;
    QPushButton* bbSair;

    // nullopt when a filter is refused or nothing matches (message shown).
    std::optional<ortaga::report::Report> montar();
    void btnImpClick();
    std::function<void(const ortaga::report::Report&)> mostrar;

private:
    ortaga::pos::RelatoriosGerenciais m_relatorios;
};
