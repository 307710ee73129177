/*
 * Declares one window class that serves six cash and financial reports, told apart by a Tipo value
 * handed over at construction. The six subclasses below add only a constructor that fixes the
 * Tipo, so callers need just a context and an optional parent. They all share the same widget
 * pointers, filter reader, report builder and display callback.
 */
#pragma once

#include "RelatoriosCaixa.h"
#include "RelatoriosCaixaPDV.h"
#include "Report.h"
#include "uDefault.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// The parameter windows of the cash and financial reports: each shows the filters its report takes, F4
// prints through its template, Esc closes.
class TfrmParFinanceiroBase : public TfrmDefault {
    Q_OBJECT
public:
    // A new report needs a value here and a subclass that passes it on. Class and value names can
    // differ: TfrmParFPG passes FormaPagamento and TfrmParFinanceiroCartao passes Cartao.
    enum class Tipo { Caixa, Diario, FormaPagamento, Financeiro, Cartao, PlanoConta };
    TfrmParFinanceiroBase(ortaga::Contexto& contexto, Tipo tipo, QWidget* parent = nullptr);

    QComboBox* cbEmpresa;
    QComboBox* cbConta; // account, or register of the register movements
    QComboBox* cbPlano;
    QComboBox* cbUsuario;
    QComboBox* cbTipo; // "RESUMIDO"/"DETALHADO" or "CAIXA"/"CONTAS À RECEBER"
    QCheckBox* chkPeriodo;
    QLineEdit* edtInicio;
    QLineEdit* edtFim;
    QLineEdit* edtData;
    QPushButton* btnImprimir;
    QPushButton* btnSair;

    ortaga::financeiro::FiltroRelatorioCaixa filtro() const;
    // The report filled from the filters (tests write it as PDF).
    ortaga::report::Report montar();
    void btnImprimirClick();
    // Can be replaced from outside to send the report elsewhere. It must hold a target when
    // called, since an empty std::function throws std::bad_function_call.
    std::function<void(const ortaga::report::Report&)> mostrar;

private:
    QString parametro(const ortaga::financeiro::FiltroRelatorioCaixa& f) const;
    // Private and without a setter, so a subclass can choose its report only through the base
    // constructor.
    Tipo m_tipo;
    ortaga::financeiro::RelatoriosCaixa m_servico;
    ortaga::pos::RelatoriosCaixaPDV m_vendas;
};

class TfrmParCaixa : public TfrmParFinanceiroBase {
    Q_OBJECT
public:
    explicit TfrmParCaixa(ortaga::Contexto& c, QWidget* p = nullptr)
        : TfrmParFinanceiroBase(c, Tipo::Caixa, p) {}
};
class TfrmParDiario : public TfrmParFinanceiroBase {
    Q_OBJECT
public:
    explicit TfrmParDiario(ortaga::Contexto& c, QWidget* p = nullptr)
        : TfrmParFinanceiroBase(c, Tipo::Diario, p) {}
};
class TfrmParFPG : public TfrmParFinanceiroBase {
    Q_OBJECT
public:
    explicit TfrmParFPG(ortaga::Contexto& c, QWidget* p = nullptr)
        : TfrmParFinanceiroBase(c, Tipo::FormaPagamento, p) {}
};
class TfrmParFinanceiro : public TfrmParFinanceiroBase {
    Q_OBJECT
public:
    explicit TfrmParFinanceiro(ortaga::Contexto& c, QWidget* p = nullptr)
        : TfrmParFinanceiroBase(c, Tipo::Financeiro, p) {}
};
class TfrmParFinanceiroCartao : public TfrmParFinanceiroBase {
    Q_OBJECT
public:
    explicit TfrmParFinanceiroCartao(ortaga::Contexto& c, QWidget* p = nullptr)
        : TfrmParFinanceiroBase(c, Tipo::Cartao, p) {}
};
class TfrmParPlanoConta : public TfrmParFinanceiroBase {
    Q_OBJECT
public:
    explicit TfrmParPlanoConta(ortaga::Contexto& c, QWidget* p = nullptr)
        : TfrmParFinanceiroBase(c, Tipo::PlanoConta, p) {}
};
