#pragma once

#include "RelatoriosTitulos.h"
#include "Report.h"
#include "uDefault.h"

class QComboBox;
class QLineEdit;
class QPushButton;

// Parameters of the receivables or payables report: company, customer or supplier, situation and a period on
// one of three dates; F4 prints ("RelReceber.fr3" / "RelPagar.fr3"), Esc closes.
class TfrmParTitulos : public TfrmDefault {
    Q_OBJECT
public:
    TfrmParTitulos(ortaga::Contexto& contexto, ortaga::financeiro::Lado lado, QWidget* parent = nullptr);

    QComboBox* cbPessoa;
    QComboBox* cbEmpresa;
    QComboBox* cbSituacao;
    QComboBox* cbTipoPeriodo;
    QLineEdit* edtInicio;
    QLineEdit* edtFim;
    QPushButton* btnImprimir;
    QPushButton* btnSair;

    ortaga::financeiro::FiltroRelatorioTitulos filtro() const;
    // The report filled from the filters (tests write it as PDF).
    ortaga::report::Report montar();
    void btnImprimirClick();
    // Shows the report; tests replace it.
    std::function<void(const ortaga::report::Report&)> mostrar;

private:
    ortaga::financeiro::Lado m_lado;
    ortaga::financeiro::RelatoriosTitulos m_servico;
};

class TfrmParReceber : public TfrmParTitulos {
    Q_OBJECT
public:
    explicit TfrmParReceber(ortaga::Contexto& contexto, QWidget* parent = nullptr);
};

class TfrmParPagar : public TfrmParTitulos {
    Q_OBJECT
public:
    explicit TfrmParPagar(ortaga::Contexto& contexto, QWidget* parent = nullptr);
};
