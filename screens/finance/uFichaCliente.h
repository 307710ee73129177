#pragma once

#include "FichaCliente.h"
#include "uDefault.h"

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

// "Ficha de Clientes": the customers' running accounts of a period, on three pages (open debits, all rows,
// payments), searched on the chosen column; the totals, the balance before the period and the balance on
// the page of all rows. New debits (F2), payments (F6), changes (F3) and deletions (Del) of the hand-made
// rows, each under the user's rights; changes and deletions also need a supervisor.
class TfrmFichaCliente : public TfrmDefault {
    Q_OBJECT
public:
    explicit TfrmFichaCliente(ortaga::Contexto& contexto, QWidget* parent = nullptr);

    QGroupBox* grpFiltro; // "F12 Filtro"
    QLineEdit* edtInicio;
    QLineEdit* edtFim;
    QPushButton* btnFiltrar; // "Filtrar Período"
    QLabel* lblLocalizar;
    QLineEdit* edtLoc;
    QTabWidget* pgcFicha;
    QTableWidget* grdAberto;
    QTableWidget* grdTodos;
    QTableWidget* grdPagos;
    QLabel* lblEntrada;
    QLabel* lblSaida;
    QLabel* lblSaldoAnterior;
    QLabel* lblSaldo;
    QPushButton* btnNovo;      // F2
    QPushButton* btnAlterar;   // F3
    QPushButton* btnImprimir;  // F4
    QPushButton* btnAtualizar; // F5
    QPushButton* btnReceber;   // F6
    QPushButton* btnExcluir;   // Del

    ortaga::financeiro::ColunaFicha idx = ortaga::financeiro::ColunaFicha::Cliente;
    const ortaga::financeiro::ListaFicha& ficha() const { return m_lista; }
    // The row current on the page shown (none when the page is empty).
    const ortaga::financeiro::LinhaFicha* atual() const;

    void localiza();
    void escolherColuna(ortaga::financeiro::ColunaFicha coluna);
    void btnNovoClick();
    void btnAlterarClick();
    void btnImprimirClick();
    void btnAtualizarClick();
    void btnReceberClick();
    void btnExcluirClick();

protected:
    void PosOnShow() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QTableWidget* gradeAtual() const;
    void preencher(QTableWidget* grade, int codigo);
    void titulos();
    ortaga::financeiro::FiltroFicha filtro() const;
    ortaga::financeiro::ListaFicha m_lista;
    ortaga::financeiro::FichaCliente m_servico; // the window's own, handed to the entry windows it opens
};

// "Cadastro de Ficha de Clientes" (a debit) and "Receber Ficha de Clientes" (a payment, posted to the cash
// book): F5 saves and closes; Esc asks before leaving, "Esc | Cancelar" leaves at once.
class TfrmCadFichaCliente : public TfrmDefault {
    Q_OBJECT
public:
    TfrmCadFichaCliente(ortaga::Contexto& contexto, ortaga::financeiro::FichaCliente& servico,
                        ortaga::financeiro::LancamentoFicha lancamento, QWidget* parent = nullptr);

    QLineEdit* edtCodigo;
    QLineEdit* edtEmissao;
    QComboBox* cbCliente;
    QComboBox* cbPlano;      // payments only
    QComboBox* cbConta;      // payments only
    QComboBox* cbForma;      // payments only
    QLineEdit* edtValor;     // SAIDA of a debit, ENTRADA of a payment
    QLineEdit* edtDocumento; // payments only
    QLineEdit* edtHistorico;
    QPushButton* btnGravar;   // "F5 | Gravar"
    QPushButton* btnCancelar; // "Esc | Cancelar"

    const ortaga::financeiro::LancamentoFicha& lancamento() const { return m_lancamento; }
    void btnGravarClick();

protected:
    TfrmCadFichaCliente(ortaga::Contexto& contexto, ortaga::financeiro::FichaCliente& servico,
                        ortaga::financeiro::LancamentoFicha lancamento, bool pagamento, QWidget* parent);

private:
    ortaga::financeiro::FichaCliente& m_servico;
    ortaga::financeiro::LancamentoFicha m_lancamento;
    bool m_pagamento;
};

class TfrmCadFichaClieR : public TfrmCadFichaCliente {
    Q_OBJECT
public:
    TfrmCadFichaClieR(ortaga::Contexto& contexto, ortaga::financeiro::FichaCliente& servico,
                      ortaga::financeiro::LancamentoFicha lancamento, QWidget* parent = nullptr)
        : TfrmCadFichaCliente(contexto, servico, std::move(lancamento), true, parent) {}
};
