#pragma once

#include "Contexto.h"
#include "Rotinas.h"
#include "uConfInicial.h"

#include <QDialog>

#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;

// Company register, first-run form: the identity and address of a new EMPRESA row keyed by `codigo` (the
// CNPJ lookup fills them); the rest of the row, the company's fiscal settings and tax rows take their
// defaults.
class TfrmEmpresa : public QDialog {
    Q_OBJECT
public:
    TfrmEmpresa(ortaga::Contexto& contexto, int codigo, QWidget* parent = nullptr);

    QLineEdit* edtCNPJ;
    QPushButton* btnConsultaCNPJ;
    QLineEdit* edtRazao;
    QLineEdit* edtFantasia;
    QLineEdit* edtIE;
    QLineEdit* edtEndereco;
    QLineEdit* edtNumero;
    QLineEdit* edtBairro;
    QLineEdit* edtCidade;
    QComboBox* cbUF;
    QLineEdit* edtCEP;
    QLineEdit* edtFone;
    QLineEdit* edtEmail;
    QPushButton* btnGravar;
    QPushButton* btnSair;

    TDMRotinas rotinas;

    void btnConsultaCNPJClick();
    void btnGravarClick();

    // True when `cnpj` (punctuation allowed) has 14 digits with valid check digits.
    static bool cnpjValido(const QString& cnpj);

    // What the first-run window asked: stored with the new company (EMPRESA.CRT and CAIXA_RAPIDO,
    // VENDAS_PARAMETROS.TIPO_APLICATIVO, this terminal's NFC-e series); an empty or 0 value keeps the
    // default.
    void dadosFiscais(const EscolhasIniciais& escolhas);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    ortaga::Contexto& m_contexto;
    int m_codigo;
    std::optional<EscolhasIniciais> m_escolhas;
};
