#pragma once

#include "Cadastros.h"
#include "CamposEndereco.h"
#include "uDefault.h"

#include <QList>

#include <memory>
#include <utility>

class QPushButton;

// "Cadastro de Cliente": the customer of a delivery order, found by the phone typed on the sale screen or a
// new one with that phone; name, nickname, address with the CEP lookup, city, state and mobile phone.
class TfrmCadPessoaRapido : public TfrmDefault {
    Q_OBJECT
public:
    explicit TfrmCadPessoaRapido(ortaga::Contexto& contexto, QWidget* parent = nullptr);
    ~TfrmCadPessoaRapido() override;

    // Opens the customer of `codigo` (a code that matches no person: a new customer whose mobile phone holds
    // the digits of `celular`), shows the form modally and returns whether it was saved and its code.
    TRetornoCadastro abrir(const QVariant& codigo, const QString& celular);
    static TRetornoCadastro abrir(ortaga::Contexto& contexto, const QVariant& codigo, const QString& celular,
                                  QWidget* parent = nullptr);

    QLineEdit* edtCodigo;
    QLineEdit* edtRazao;
    QLineEdit* edtFantasia;
    QLineEdit* edtCEP;
    QLineEdit* edtEndereco;
    QLineEdit* edtNumero;
    QLineEdit* edtBairro;
    QLineEdit* edtComplemento;
    ortaga::forms::SeletorCidade* cidade;
    QComboBox* cbUF;
    QPushButton* btnCEP;
    QLineEdit* edtCelular;
    QPushButton* btnSalvar;
    QPushButton* btnSair;

    TRetornoCadastro FRetornoCadastro;
    // The customer as typed.
    ortaga::pessoas::Pessoa pessoaTela() const;

    void btnSalvarClick();
    void btnCEPClick();

protected:
    void PosOnShow() override;

private:
    using Pessoa = ortaga::pessoas::Pessoa;
    void escrever(const Pessoa& pessoa);
    QWidget* editor(ortaga::pessoas::CampoPessoa campo) const;

    std::unique_ptr<ortaga::pessoas::CadastroPessoaRapida> m_cadastro;
    ortaga::pessoas::Pessoas m_pessoas;
    QList<std::pair<QLineEdit*, QString Pessoa::*>> m_textos;
    Pessoa m_registro;
    QVariant m_chave;
    QString m_municipio;
    bool m_sujo = false;
};
