#pragma once

#include "uListaEdicao.h"

#include <functional>

class QCheckBox;
class QComboBox;

namespace ortaga::financeiro {
class CadastroContas;
class CadastroFormasPagamento;
} // namespace ortaga::financeiro

// Prints the rows of a register list with the template `modelo` (dataset `dataset`, holding at least the
// template's fields `camposModelo`) and the company.
void imprimirListaFinanceira(TfrmDefault& tela, const QString& modelo, const QString& dataset,
                             const QList<ColunaLista>& colunas, const QList<ortaga::Registro>& linhas,
                             const QStringList& camposModelo);

// "Contas": banks, cash, registers and safes. The general cash (1) and an open register are refused at F3;
// nothing is deleted here. F5 (or F4) prints the list.
class TfrmContas : public TfrmListaEdicao {
    Q_OBJECT
public:
    explicit TfrmContas(ortaga::Contexto& contexto, QWidget* parent = nullptr);

    QLineEdit* edtCodigo;
    QLineEdit* edtDescricao;
    QComboBox* cbTipo;

    void bbAlterarClick() override;
    void btnImpClick() override;

private:
    ortaga::financeiro::CadastroContas* m_contas;
};

// "Plano de Contas": credit and debit entries of the chart. F4 prints; nothing is deleted here.
class TfrmPlano : public TfrmListaEdicao {
    Q_OBJECT
public:
    explicit TfrmPlano(ortaga::Contexto& contexto, QWidget* parent = nullptr);

    QLineEdit* edtCodigo;
    QLineEdit* edtContaCompleta;
    QLineEdit* edtDescricao;
    QComboBox* cbDC;

    void btnImpClick() override;
};

// "Formas de Pagamento": the methods the sale closing and the settlements offer. "F5 | Excluir" (mouse
// only) deletes a method no sale used; F4 prints.
class TfrmFPG : public TfrmListaEdicao {
    Q_OBJECT
public:
    // `usadaEmVendas`: whether a sale's payment used a method (the sales' service).
    TfrmFPG(ortaga::Contexto& contexto, std::function<bool(int)> usadaEmVendas, QWidget* parent = nullptr);
    explicit TfrmFPG(ortaga::Contexto& contexto, QWidget* parent = nullptr);

    QLineEdit* edtCodigo;
    QLineEdit* edtDescricao;
    QComboBox* cbTipo;
    QComboBox* cbMovimento;
    QLineEdit* edtTaxa;
    QLineEdit* edtDias;
    QLineEdit* edtParcelas;
    QLineEdit* edtIntervalo;
    QComboBox* cbConta;
    QComboBox* cbCredenciadora;
    QComboBox* cbBandeira;
    QCheckBox* ckUsaVenda;
    QCheckBox* ckUsaReceber;
    QCheckBox* ckAtivo;
    QCheckBox* ckTef;
    QCheckBox* ckPos;

    void bbNovoClick() override;
    void bbAlterarClick() override;
    void btnImpClick() override;

private:
    void carregarListas();
    ortaga::financeiro::CadastroFormasPagamento* m_formas;
};
