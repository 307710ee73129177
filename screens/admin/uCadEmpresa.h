#pragma once

#include "CadastroEmpresas.h"
#include "Rotinas.h"

#include <QDialog>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

// Company register ("Dados da Empresa"): identity and address with the CEP and CNPJ look-ups, the logo, the
// parameters, the default tax codes and the four tax situations, and the texts printed on documents. Checks
// the record before the service saves it.
class TfrmCadEmpresa : public QDialog {
    Q_OBJECT
public:
    TfrmCadEmpresa(ortaga::admin::CadastroEmpresas& servico, ortaga::admin::Empresa empresa,
                   QWidget* parent = nullptr);

    QTabWidget* pgcEmpresa;
    QLineEdit* edtCodigo;
    QComboBox* cbTipo;
    QLabel* lblCnpj;
    QLineEdit* edtCNPJ;
    QPushButton* btnPesquisarCNPJ;
    QLabel* lblIE;
    QLineEdit* edtIE;
    QLabel* lblCRT;
    QComboBox* cbCRT;
    QLabel* lblRazao;
    QLineEdit* edtRazao;
    QLineEdit* edtFantasia;
    QLabel* lblResponsavel;
    QLineEdit* edtResponsavel;
    QLineEdit* edtEndereco;
    QLineEdit* edtNumero;
    QLineEdit* edtComplemento;
    QLineEdit* edtBairro;
    QLineEdit* edtCEP;
    QPushButton* btnPesquisarCEP;
    QComboBox* cbCidade;
    QLineEdit* edtCodCidade;
    QLineEdit* edtUF;
    QComboBox* cbPais;
    QLineEdit* edtCodPais;
    QLineEdit* edtFone;
    QLineEdit* edtEmail;
    QLineEdit* edtSite;
    QLabel* imgLogo;
    QPushButton* btnCarregarLogo;
    QPushButton* btnLimparLogo;
    QTabWidget* pgcParametros;
    QTabWidget* pgcImpostos;
    QTableWidget* gridTributacao;
    QLineEdit* edtCfopDentro;
    QLineEdit* edtCstDentro;
    QLineEdit* edtCsosnDentro;
    QLineEdit* edtAliqDentro;
    QLineEdit* edtCfopFora;
    QLineEdit* edtCstFora;
    QLineEdit* edtCsosnFora;
    QLineEdit* edtAliqFora;
    QLineEdit* edtCstIpi;
    QPlainTextEdit* memObsFisco;
    QPlainTextEdit* memObsCarne;
    QPlainTextEdit* memObsNfce;
    QPlainTextEdit* memMensagemCobranca;
    QPlainTextEdit* memObservacaoVenda;
    QPushButton* btnSalvar;
    QPushButton* btnSair;
    std::vector<QWidget*> parametros; // in parametrosEmpresa() order

    TDMRotinas rotinas;
    // Postal code look-up (the installation's service unless replaced).
    std::function<std::optional<ortaga::admin::EnderecoCep>(const QString&)> consultaCep;
    // Picture file chooser (tests replace it).
    std::function<QString()> escolherLogo;

    // First run: parameters and text pages hidden.
    void primeiraVez();
    void btnSalvarClick();
    void btnSairClick();
    void btnPesquisarCNPJClick();
    void btnPesquisarCEPClick();
    void carregarLogo();
    void limparLogo();
    void abrirTributacao();
    const ortaga::admin::Empresa& empresa() const { return m_empresa; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    // The steps of building the window, in the order its fields are made (their tab order).
    QWidget* montarBasicos();
    void montarParametros();
    void montarTributacao();
    void montarTextos();
    void ligarSinais();
    void mostrar(const ortaga::admin::Empresa& e);
    void recolher(ortaga::admin::Empresa& e) const;
    void regraTipo(bool doProprioCampo);
    void mostrarLogo();
    void selecionarCidade(int codigo);
    void mostrarImposto(int linha);
    void guardarImposto();
    bool verificarCodigo(QLineEdit* edit, ortaga::admin::CodigoImposto tipo);
    QWidget* campo(ortaga::admin::CampoEmpresa c) const;

    ortaga::admin::CadastroEmpresas& m_servico;
    ortaga::admin::Empresa m_empresa;
    std::vector<ortaga::admin::ImpostoSituacao> m_impostos;
    int m_impostoAtual = -1;
    std::optional<int> m_impostoEditado;
};
