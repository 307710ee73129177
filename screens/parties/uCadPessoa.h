#pragma once

#include "Cadastros.h"
#include "CamposEndereco.h"
#include "uDefault.h"

#include <QList>

#include <functional>
#include <memory>
#include <utility>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

// "Cadastro de Pessoas": a person's data, additional data, contact history and photo. F5 saves after the
// checks of the register (the repeated name and, unless the company blocks it, the repeated CPF/CNPJ are
// questions); Esc asks before leaving; F2 looks the CEP or the CNPJ up. A contact needs the person saved:
// the first one runs the save's checks and saves the person before it is added.
class TfrmCadPessoa : public TfrmDefault {
    Q_OBJECT
public:
    explicit TfrmCadPessoa(ortaga::Contexto& contexto, QWidget* parent = nullptr);
    ~TfrmCadPessoa() override;

    // Opens the form modally on a new person (`valores` over the register's defaults) or on the person of
    // `codigo`, and returns whether the person was saved and its code.
    static TRetornoCadastro incluir(ortaga::Contexto& contexto, const QVariantMap& valores = {},
                                    QWidget* parent = nullptr);
    // A new person that `ajustar` fills beyond the register's defaults.
    static TRetornoCadastro incluirAjustada(ortaga::Contexto& contexto,
                                            const std::function<void(ortaga::pessoas::Pessoa&)>& ajustar,
                                            QWidget* parent = nullptr);
    static TRetornoCadastro alterar(ortaga::Contexto& contexto, const QVariant& codigo,
                                    QWidget* parent = nullptr);
    // The same on a window the caller made.
    TRetornoCadastro incluir(const QVariantMap& valores = {});
    TRetornoCadastro incluir(const ortaga::pessoas::Pessoa& pessoa);
    TRetornoCadastro alterar(const QVariant& codigo);

    // Picks the picture file of the photo (a file dialog; tests put their own in place); empty: none chosen.
    std::function<QString(QWidget* pai)> escolherFoto;

    QTabWidget* PageControl1;
    // Dados Básicos
    QLineEdit* edtCodigo;
    QComboBox* cbTipo;
    QLineEdit* edtCNPJ;
    QPushButton* btnCNPJ;
    QLineEdit* edtIE;
    QLineEdit* edtRazao;
    QLineEdit* edtFantasia;
    QLineEdit* edtCEP;
    QPushButton* btnCEP;
    QLineEdit* edtEndereco;
    QLineEdit* edtNumero;
    QLineEdit* edtComplemento;
    QLineEdit* edtBairro;
    ortaga::forms::SeletorCidade* cidade;
    QComboBox* cbUF;
    QLineEdit* edtEmail;
    QLineEdit* edtFone1;
    QLineEdit* edtFone2;
    QLineEdit* edtCelular1;
    QLineEdit* edtCelular2;
    QLineEdit* edtWhatsapp;
    QComboBox* cbRegime;
    QComboBox* cbContribuinte;
    QComboBox* cbRecebimento;
    QCheckBox* ckAtivo;
    QCheckBox* ckClientes;
    QCheckBox* ckFornecedores;
    QCheckBox* ckFuncionarios;
    QCheckBox* ckCredenciadoras;
    QCheckBox* ckParceiros;
    QCheckBox* ckCCF;
    QCheckBox* ckEstrangeiro;
    QCheckBox* ckMarketplace;
    // Adicionais
    QLineEdit* edtPai;
    QLineEdit* edtMae;
    QLabel* lblDtNasc;
    QLineEdit* edtDtNasc;
    QComboBox* cbECivil;
    QComboBox* cbSexo;
    QLineEdit* edtSalario;
    QLineEdit* edtDtAdmissao;
    QLineEdit* edtDtDemissao;
    QLineEdit* edtLimite;
    QPlainTextEdit* memoObs;
    QCheckBox* ckAtendente;
    QCheckBox* ckTecnico;
    // Contatos
    QTableWidget* gridContatos;
    QLineEdit* edtDataRetorno;
    QLineEdit* edtTitulo;
    QPlainTextEdit* memoMotivo;
    QPushButton* btnContatoNovo;
    QPushButton* btnContatoExcluir;
    QPushButton* btnContatoGravar;
    QPushButton* btnContatoCancelar;
    // Foto
    QLabel* imgFoto;
    QPushButton* btnLimparFoto;

    QPushButton* btnSalvar;
    QPushButton* btnSair;

    TRetornoCadastro FRetornoCadastro;
    // The person as it was last read or saved.
    const ortaga::pessoas::Pessoa& registro() const { return m_registro; }
    // A date or amount box whose text is none.
    struct Invalido {
        QWidget* campo = nullptr;
        QString mensagem;
    };
    // The person as typed. A date or amount that is no date or number keeps the value read, and the first
    // such box is told in `invalido`.
    ortaga::pessoas::Pessoa pessoaTela(Invalido* invalido = nullptr) const;
    // Changes typed since the person was last saved (a new person is always pending).
    bool pendente() const { return m_chave.isNull() || m_sujo; }

    void btnSalvarClick();
    void btnCEPClick();
    void btnCNPJClick();
    void btnContatoNovoClick();
    void btnContatoExcluirClick();
    void btnContatoGravarClick();
    void btnContatoCancelarClick();
    void carregarFoto(const QString& arquivo);
    void btnLimparFotoClick();

protected:
    void PosOnShow() override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    // The form's pages, built in the constructor, and the bindings and signals over them.
    QWidget* montarBasicos();
    QWidget* montarAdicionais();
    QWidget* montarContatos();
    QWidget* montarFoto();
    void ligarCampos();
    void ligarEventos(QWidget* basicos, QWidget* adicionais);
    TRetornoCadastro mostrar();
    void escrever(const ortaga::pessoas::Pessoa& pessoa);
    // What a lookup answered (columns of the register) over what is typed.
    void aplicar(const QVariantMap& valores);
    void aplicar(const ortaga::pessoas::Pessoa& pessoa);
    void regrasTipo();
    void mostrarFoto();
    // The save's checks and the save itself; false leaves the form as it is.
    bool gravarPessoa();
    void mostrar(const ortaga::pessoas::Verificacao& v);
    QWidget* editor(ortaga::pessoas::CampoPessoa campo) const;
    void focar(QWidget* campo);
    void carregarContatos();
    void mostrarContato(int linha);
    bool contatoPendente() const { return m_contatoEditando; }
    int codigoIbge(const QString& nome, const QString& uf);

    std::unique_ptr<ortaga::pessoas::CadastroPessoas> m_cadastro;
    // The boxes bound to the person's fields; the notes, the city and the photo are read by hand.
    using Pessoa = ortaga::pessoas::Pessoa;
    QList<std::pair<QLineEdit*, QString Pessoa::*>> m_textos;
    QList<std::pair<QComboBox*, QString Pessoa::*>> m_listas; // an unknown value reads back unchanged
    QList<std::pair<QCheckBox*, bool Pessoa::*>> m_marcas;
    QList<std::pair<QLineEdit*, QDate Pessoa::*>> m_datas;
    struct Valor {
        QLineEdit* edit;
        ortaga::Currency Pessoa::*campo;
        QString invalido;
    };
    QList<Valor> m_valores;
    Pessoa m_registro;
    QVariant m_chave; // null until the person is stored
    QString m_municipio;
    QByteArray m_foto;
    bool m_sujo = false;
    bool m_escrevendo = false;
    // Contacts of the person.
    QList<ortaga::pessoas::Contato> m_contatos;
    ortaga::pessoas::Contato m_contato;
    bool m_temContato = false; // a contact is shown (stored, or new)
    bool m_contatoNovo = false;
    bool m_contatoEditando = false;
};
