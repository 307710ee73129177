#pragma once

#include "Cobranca.h"
#include "Report.h"
#include "uDefault.h"
#include "uDefaultConsulta.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// "Configurações da Cobrança": the company's bank, beneficiary, layout, folders and slip texts. F5 saves and
// closes, F11 leaves without saving. Saving needs the right to edit the screen.
class TfrmCBRconfig : public TfrmDefault {
    Q_OBJECT
public:
    explicit TfrmCBRconfig(ortaga::Contexto& contexto, QWidget* parent = nullptr);

    QLineEdit* edtRemessa;
    QLineEdit* edtRetorno;
    QLineEdit* edtBackup;
    QComboBox* cbLayout;
    QLineEdit* edtNumeroInicial;
    QComboBox* cbTipo;
    QLineEdit* edtBanco;
    QLineEdit* edtAgencia;
    QLineEdit* edtAgenciaDigito;
    QLineEdit* edtConta;
    QLineEdit* edtContaDigito;
    QLineEdit* edtCedente;
    QLineEdit* edtConvenio;
    QLineEdit* edtEspecie;
    QLineEdit* edtMoeda;
    QLineEdit* edtAceite;
    QLineEdit* edtCarteira;
    QLineEdit* edtModalidade;
    QLineEdit* edtLocal;
    QLineEdit* edtInstrucao1;
    QLabel* lblAviso; // what the chosen type does here: "… ainda não emite boletos" or the bank's fields
    QPushButton* btnGravar;
    QPushButton* btnCancelar;

    // Chooses the folder of a folder field; tests replace it.
    std::function<QString(const QString& inicio)> escolherPasta;

    void btnGravarClick();

private:
    ortaga::boleto::AvisoConfiguracao aviso() const;
    void mostrarAviso();

    ortaga::financeiro::Cobranca m_cobranca; // holds only the connection and the session
    ortaga::financeiro::ConfigCobranca m_config;
};

class ListaRemessas;

// "Remessa Manutenção": the company's CNAB remittances: new, edit, cancel (F4), generate the file, mark as
// processed by the bank, print. The search box lists again and adds no condition.
class TfrmREMESSAmanutencao : public TfrmDefaultConsulta {
    Q_OBJECT
public:
    explicit TfrmREMESSAmanutencao(ortaga::Contexto& contexto, QWidget* parent = nullptr);

    QPushButton* btnRemessa;
    QPushButton* btnProcessada;
    QPushButton* btnImprimir;

    void btnNovoClick() override;
    void btnAlterarClick() override;
    // Cancels the current remittance.
    void btnDeletarClick() override;
    void btnRemessaClick();
    void btnProcessadaClick();
    void btnImprimirClick();
    // The list as last read.
    const QList<ortaga::financeiro::RemessaCobranca>& remessas() const;

    // Opens the register; tests replace it to act inside it. Returns whether the user saved.
    std::function<bool(class TfrmREMESSAcadastro&)> abrirCadastro;
    // Shows the report; tests replace it.
    std::function<void(qint64)> imprimir;

protected:
    void AtualizarBotoes() override;

private:
    const ortaga::financeiro::RemessaCobranca* atual() const;
    void gerar();

    ortaga::financeiro::Cobranca m_cobranca; // holds only the connection and the session
    ListaRemessas* m_lista;                  // the list's register, owned by the base
};

// "REMESSA": the receivable titles gathered into one remittance.
class TfrmREMESSAcadastro : public TfrmDefault {
    Q_OBJECT
public:
    // A new remittance when `remessa` is empty (the settings' bank data; refused without settings).
    TfrmREMESSAcadastro(ortaga::Contexto& contexto, const ortaga::financeiro::RemessaCobranca& remessa,
                        QWidget* parent = nullptr);

    QTableWidget* grade;
    QPushButton* btnIncluir;
    QPushButton* btnExcluir;
    QPushButton* btnLimpar;
    QPushButton* btnGravar;
    QPushButton* btnCancelar;

    void btnIncluirClick();
    void btnExcluirClick();
    void btnLimparClick();
    void btnGravarClick();
    void btnCancelarClick();
    void reject() override;

    bool FGravouRemessa = false;
    const ortaga::financeiro::RemessaCobranca& remessa() const { return m_remessa; }
    int titulos() const;

private:
    void lerTitulos();
    void fechar();

    ortaga::financeiro::Cobranca m_cobranca; // holds only the connection and the session
    ortaga::financeiro::RemessaCobranca m_remessa;
    bool m_nova = false;
    bool m_fechando = false;
};

// The printed list of the titles of one remittance ("RelRemessa.fr3").
class TfrmREMESSArelatorio {
public:
    // The report filled for the remittance (tests write it as PDF).
    static ortaga::report::Report montar(ortaga::Contexto& contexto, qint64 remessa);
    // Modal preview with printing and PDF export.
    static void ShowRelatorio(ortaga::Contexto& contexto, qint64 remessa, QWidget* parent = nullptr);
};
