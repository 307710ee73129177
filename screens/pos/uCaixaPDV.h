#pragma once

#include "Caixas.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// The cash-register windows of the sale screen: opening a register, a supply or withdrawal, and the summary
// of the opening (viewed, or confirmed to close the register). Each calls the register service.

// Amount typed in the Brazilian form ("1.234,56"; "12.5" also reads); nullopt when it is not a number.
std::optional<ortaga::Currency> lerValor(const QString& texto);

class TfrmAbreCaixa : public QDialog {
    Q_OBJECT
public:
    TfrmAbreCaixa(ortaga::Conexao& conexao, int usuario, QWidget* parent = nullptr);

    QComboBox* cbConta;
    QLineEdit* edtValor;
    QPushButton* btnAbrir;
    QPushButton* btnCancelar;

    // The register opened (codigo 0 while none).
    ortaga::pos::CaixaAberto aberto;

    void btnAbrirClick();

private:
    ortaga::Conexao& m_conexao;
    int m_usuario;
};

class TFrmSuprimento_Sangria : public QDialog {
    Q_OBJECT
public:
    // vTipo "2" supply, "1" withdrawal.
    TFrmSuprimento_Sangria(ortaga::Conexao& conexao, const ortaga::pos::CaixaAberto& caixa, int usuario,
                           const QString& vTipo, QWidget* parent = nullptr);

    QLineEdit* edtValor;
    QLineEdit* edtHistorico;
    QPushButton* btnGravar;
    QPushButton* btnCancelar;

    void btnGravarClick();

private:
    ortaga::Conexao& m_conexao;
    ortaga::pos::CaixaAberto m_caixa;
    int m_usuario;
    bool m_suprimento;
};

class TfrmResumoCaixa : public QDialog {
    Q_OBJECT
public:
    // VwResumo true: view only; false: the user may confirm the closing.
    TfrmResumoCaixa(ortaga::Conexao& conexao, const ortaga::pos::CaixaAberto& caixa, bool VwResumo,
                    QWidget* parent = nullptr);

    QTableWidget* grade;
    QLabel* lblEntradas;
    QLabel* lblSaidas;
    QLabel* lblSaldo;
    QPushButton* btnFechar; // "Fechar Caixa", only for a closing
    QPushButton* btnSair;

    bool podeFecharCaixa = false;
};
