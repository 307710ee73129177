#pragma once

#include "DmMDFe.h"
#include "uDefault.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

// "Emissao de MDFe": one manifest, new or open. Header (carrier, driver, plate, route, kinds), its documents,
// texts, insurers and endorsements, route states, totals and predominant product; F2 saves and checks, F3
// transmits (only after a save whose checks passed), F4 prints an authorised one, F5 imports a document,
// F6 to F8 open the recipient, carrier and vehicle registers, F12 leaves.
class TfrmCadMDFe : public TfrmDefault {
    Q_OBJECT
public:
    // `codigo` 0: a new manifest.
    TfrmCadMDFe(ortaga::Contexto& contexto, ortaga::mdfe::TDmMDFe& dm, int codigo, QWidget* parent = nullptr);

    QLabel* lblNumero;
    QComboBox* cbTransportador;
    QComboBox* cbMotorista;
    QComboBox* cbPlaca;
    QComboBox* cbOrigem;
    QComboBox* cbDestino;
    QComboBox* cbUFInicio;
    QComboBox* cbUFFim;
    QComboBox* cbTipo;     // NENHUM, TAC, CTC, ETC
    QComboBox* cbTipoMdfe; // NFE, CTE
    QCheckBox* chkCargaPropria;
    QLabel* lblEmpresa;
    QLineEdit* edtContratante; // CNPJ/CPF of who contracted the transport ("CTE")
    QTabWidget* paginas;
    QTableWidget* gridItens;
    QPlainTextEdit* memFisco;
    QPlainTextEdit* memContribuinte;
    QComboBox* cbResponsavel;
    QLineEdit* edtSegCnpj;
    QLineEdit* edtSegNome;
    QLineEdit* edtSegApolice;
    QPushButton* btnIncluirSeguradora;
    QTableWidget* gridSeguradoras;
    QLabel* lblSeguradora;
    QLineEdit* edtAverbacao;
    QPushButton* btnIncluirAverbacao;
    QTableWidget* gridAverbacoes;
    QComboBox* cbPercurso;
    QPushButton* btnIncluirPercurso;
    QTableWidget* gridPercurso;
    QLineEdit* edtQtdCarga;
    QComboBox* cbUnidade;
    QLineEdit* edtValorCarga;
    QLineEdit* edtQtdDocumentos;
    QComboBox* cbTipoCarga;
    QLineEdit* edtProduto;
    QLineEdit* edtCodBarra;
    QLineEdit* edtNCM;
    QPushButton* btnGravar;
    QPushButton* btnTransmitir;
    QPushButton* btnImprimir;
    QPushButton* btnImportar;
    QPushButton* btnDestinatario;
    QPushButton* btnTransportador;
    QPushButton* btnVeiculos;
    QPushButton* btnSair;

    const ortaga::mdfe::Manifesto& manifesto() const { return m_m; }

    void btnGravarClick();
    void btnTransmitirClick();
    void btnImprimirClick();
    void btnImportarClick();
    void btnDestinatarioClick();
    void btnTransportadorClick();
    void recarregarListas();
    void btnVeiculosClick();
    void btnSairClick();

private:
    QGridLayout* montarCabecalho();
    void montarPaginas();
    void montarPaginasSeguro();
    void montarPaginasCarga();
    void ligarComandos();
    void carregarListas();
    void carregarMotoristas();
    void mostrar();          // the record into the controls
    void lerControles();     // the controls into the record
    void carregarDetalhes(); // documents, route, insurers
    void carregarAverbacoes();
    void aplicarSituacao();
    void editado();
    bool gravarCabecalho();
    int seguradoraAtual() const;

    ortaga::mdfe::TDmMDFe& m_dm;
    ortaga::mdfe::Manifestos& m_servico;
    ortaga::mdfe::Manifesto m_m;
    QList<ortaga::mdfe::DocumentoManifesto> m_documentos;
    QList<ortaga::mdfe::PercursoManifesto> m_percurso;
    QList<ortaga::mdfe::Seguradora> m_seguradoras;
    QList<ortaga::mdfe::Averbacao> m_averbacoes;
    bool m_carregando = false;
};
