#pragma once

#include "Cadastros.h"
#include "CamposEndereco.h"
#include "uDefault.h"

#include <QList>

#include <memory>
#include <utility>

class QPushButton;
class QTableWidget;

// "Cadastro de Transportadora / Motorista": a carrier and its drivers. F5 saves after the register's checks;
// Esc asks before leaving; F2 looks the CEP or the CNPJ up. Drivers are edited in place in their grid; adding
// one saves the carrier first, after the same checks.
class TfrmCadTransp : public TfrmDefault {
    Q_OBJECT
public:
    explicit TfrmCadTransp(ortaga::Contexto& contexto, QWidget* parent = nullptr);
    ~TfrmCadTransp() override;

    // A new carrier (the company's state and city) or the carrier of `codigo`, shown modally.
    static TRetornoCadastro incluir(ortaga::Contexto& contexto, QWidget* parent = nullptr);
    static TRetornoCadastro alterar(ortaga::Contexto& contexto, const QVariant& codigo,
                                    QWidget* parent = nullptr);
    TRetornoCadastro incluir();
    TRetornoCadastro alterar(const QVariant& codigo);

    QLineEdit* edtCodigo;
    QLineEdit* edtNome;
    QLineEdit* edtEndereco;
    QLineEdit* edtNumero;
    QLineEdit* edtBairro;
    QLineEdit* edtCEP;
    QPushButton* btnCEP;
    ortaga::forms::SeletorCidade* cidade;
    QComboBox* cbUF;
    QLineEdit* edtCNPJ;
    QPushButton* btnCNPJ;
    QLineEdit* edtIE;
    QComboBox* cbPessoa;
    QLineEdit* edtApelido;
    QTableWidget* gridMotoristas;
    QPushButton* btnMotoristaNovo;
    QPushButton* btnMotoristaExcluir;
    QPushButton* btnGravar;
    QPushButton* btnCancelar;

    TRetornoCadastro FRetornoCadastro;
    // The carrier as typed.
    ortaga::pessoas::TransportadoraCadastro transportadoraTela() const;
    bool pendente() const { return m_chave.isNull() || m_sujo; }

    void btnGravarClick();
    void btnCEPClick();
    void btnCNPJClick();
    void btnMotoristaNovoClick();
    void btnMotoristaExcluirClick();

protected:
    void PosOnShow() override;

private:
    using TransportadoraCadastro = ortaga::pessoas::TransportadoraCadastro;
    TRetornoCadastro mostrar();
    void escrever(const TransportadoraCadastro& transportadora);
    // What a lookup answered (columns of the register) over what is typed.
    void aplicar(const QVariantMap& valores);
    void aplicar(const TransportadoraCadastro& transportadora);
    QWidget* editor(ortaga::pessoas::CampoTransportadora campo) const;
    void mascaraDocumento();
    bool gravarTransportadora();
    void carregarMotoristas();
    void gravarMotorista(int linha);

    std::unique_ptr<ortaga::pessoas::CadastroTransportadoras> m_cadastro;
    QList<std::pair<QLineEdit*, QString TransportadoraCadastro::*>> m_textos;
    TransportadoraCadastro m_registro;
    QVariant m_chave;
    QString m_cidade;
    bool m_sujo = false;
    bool m_escrevendo = false;
    QList<ortaga::pessoas::Motorista> m_motoristas;
    QList<bool> m_gravados; // each driver row is stored
};
