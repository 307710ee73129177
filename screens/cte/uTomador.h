#pragma once

#include "CamposEndereco.h"
#include "uListaEdicao.h"

class QComboBox;

namespace ortaga::cte_docs {
class CadastroComEndereco;
}

// The address part shared by the CT-e registers: street, number, district, CEP with its look-up, city
// (code and list), state, CPF/CNPJ with the company look-up, IE and person type. F2 in the CEP or the
// CPF/CNPJ box runs its look-up.
class TfrmCadastroEnderecoCTe : public TfrmListaEdicao {
    Q_OBJECT
public:
    QLineEdit* edtEndereco;
    QLineEdit* edtNumero;
    QLineEdit* edtBairro;
    QLineEdit* edtCEP;
    ortaga::forms::SeletorCidade* cidade;
    QComboBox* cbUF;
    QLineEdit* edtCNPJ;
    QLineEdit* edtIE;
    QComboBox* cbPessoa;
    QPushButton* btnCEP;  // "Pesquisar CEP"
    QPushButton* btnCNPJ; // "Pesquisar Pessoa Jurídica"

    void btnCEPClick();
    void btnCNPJClick();
    void btnCancelarClick() override;
    void btnImpClick() override;

protected:
    TfrmCadastroEnderecoCTe(ortaga::Contexto& contexto,
                            std::unique_ptr<ortaga::cte_docs::CadastroComEndereco> c, QWidget* parent);
    // Builds the address controls into `f`, bound to the register's columns of city code, city name and
    // person type.
    void montarEndereco(class QFormLayout* f, const QString& colunaCodigoCidade, const QString& colunaCidade,
                        const QString& colunaPessoa);
    void PosOnShow() override;
    void bbNovoClick() override;
    void bbAlterarClick() override;

    // Asked before Esc leaves an edit.
    QString perguntaSaida;
    // Template, dataset and fields of the printed list.
    QString modelo, datasetModelo;
    QStringList camposModelo;

private:
    void aplicar(const ortaga::Registro& valores);
    // The city list shows the cities of the chosen state; the code typed stays.
    void filtrarCidades();
    QList<ortaga::CidadeIBGE> m_cidades;
    ortaga::cte_docs::CadastroComEndereco* m_endereco;
    QString m_colunaCodigoCidade, m_colunaCidade, m_colunaPessoa;
};

// "Tomador de Serviço": the takers of CT-e OS (list by code or name; no delete).
class TfrmTomador : public TfrmCadastroEnderecoCTe {
    Q_OBJECT
public:
    explicit TfrmTomador(ortaga::Contexto& contexto, QWidget* parent = nullptr);

    QLineEdit* edtCodigo;
    QLineEdit* edtRazao;
    QLineEdit* edtFantasia;
};
