#pragma once

#include "Titulos.h"
#include "uDefault.h"

#include <memory>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// Money typed with the decimal comma ("1.234,56" or "1234,56"); nullopt for anything else.
std::optional<ortaga::Currency> lerValorDigitado(const QString& texto);
// Edit boxes of money and percentages: digits, the comma and the point only.
void campoValor(QLineEdit* e);

// "Cadastro de Contas à Receber" / "Cadastro de Contas à Pagar": one title, new (with monthly instalments)
// or edited.
class TfrmCadTitulo : public TfrmDefault {
    Q_OBJECT
public:
    TfrmCadTitulo(ortaga::Contexto& contexto, ortaga::financeiro::Titulos& servico,
                  std::optional<ortaga::financeiro::Titulo> titulo, QWidget* parent = nullptr);

    QLineEdit* edtCodigo;
    QLineEdit* edtEmissao;
    QComboBox* cbTipo; // receivables only
    QLineEdit* edtDocumento;
    QComboBox* cbPessoa;
    QLineEdit* edtVencimento;
    QLineEdit* edtHistorico;
    QLineEdit* edtValor;
    QSpinBox* edtParcelas;
    QLabel* lblEmpresa;
    QPushButton* btnSalvar;
    QPushButton* btnCancelar;

    int codigoGravado = 0;
    void btnSalvarClick();

private:
    ortaga::financeiro::Titulos& m_servico;
    ortaga::financeiro::Titulo m_titulo;
};

// "Baixar - Contas à Receber" / the payable payment: one settlement of the title.
class TfrmBaixaTitulo : public TfrmDefault {
    Q_OBJECT
public:
    TfrmBaixaTitulo(ortaga::Contexto& contexto, ortaga::financeiro::Titulos& servico,
                    const ortaga::financeiro::Titulo& titulo, std::optional<int> sessaoCaixa,
                    QWidget* parent = nullptr);

    QLineEdit* edtData;
    QLineEdit* edtValorParcela;
    QLineEdit* edtPercJuros;
    QLineEdit* edtJuros;
    QLabel* lblDias;
    QLineEdit* edtPercDesconto;
    QLineEdit* edtDesconto;
    QLabel* lblSaldoComJuros;
    QLabel* lblSaldo;
    QLineEdit* edtValorRecebido;
    QComboBox* cbPlano;
    QComboBox* cbConta;
    QComboBox* cbForma;   // receivables only
    QLineEdit* edtCheque; // receivables only
    QPushButton* btnSalvar;
    QPushButton* btnCancelar;

    const ortaga::financeiro::Baixa& baixa() const { return m_baixa; }
    int baixaGravada = 0;
    bool imprimirComprovante = false;
    void btnSalvarClick();

private:
    void lerCampos();
    void mostrar();

    ortaga::financeiro::Titulos& m_servico;
    ortaga::financeiro::Titulo m_titulo;
    ortaga::financeiro::Baixa m_baixa;
    std::optional<int> m_sessaoCaixa;
};

// "Baixar - Contas à Receber em Lote" / the payable batch: the marked titles of one customer or supplier.
class TfrmBaixaLote : public TfrmDefault {
    Q_OBJECT
public:
    TfrmBaixaLote(ortaga::Contexto& contexto, ortaga::financeiro::Titulos& servico,
                  ortaga::financeiro::Lote lote, std::optional<int> sessaoCaixa, QWidget* parent = nullptr);

    QLineEdit* edtNumero;
    QLineEdit* edtData;
    QLineEdit* edtSaldo;
    QLineEdit* edtJurosPerc;
    QLineEdit* edtJurosValor;
    QLineEdit* edtTotalComJuros;
    QLineEdit* edtDescontoPerc;
    QLineEdit* edtDescontoValor;
    QLineEdit* edtTotalFinal;
    QLineEdit* edtRecebido;
    QComboBox* cbPlano;
    QComboBox* cbConta;
    QComboBox* cbForma;
    QPushButton* btnSalvar;
    QPushButton* btnCancelar;

    int loteGravado = 0;
    bool imprimirComprovante = false;
    const ortaga::financeiro::Lote& lote() const { return m_lote; }
    void btnSalvarClick();

private:
    void mostrar();

    ortaga::financeiro::Titulos& m_servico;
    ortaga::financeiro::Lote m_lote;
    std::optional<int> m_sessaoCaixa;
};
