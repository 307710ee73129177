#pragma once

#include "EmissaoCTe.h"
#include "Partida.h"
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

namespace ortaga::cte_docs {
class TdmCTe;
}

// "Emissao de CTe": one road CT-e. Header (CFOP, carrier, delivery date, plate with its trailers, recipient,
// taker, sender, kind, route), carried documents, texts for the authority and the taxpayer, insurance, the
// referenced key and the totals and taxes. F2 saves and checks, F3 transmits (only after a save whose checks
// passed), F4 prints an authorised one, F5 imports an NF-e, F6 to F9 open the recipient, carrier, vehicle and
// sender registers, F12 leaves at once and "Sair" asks first.
class TfrmCadCTe : public TfrmDefault {
    Q_OBJECT
public:
    // `novo`: the row was just made for this window; leaving it never saved drops it.
    TfrmCadCTe(ortaga::Contexto& contexto, ortaga::cte_docs::TdmCTe& dm, int codigo, bool novo = false,
               QWidget* parent = nullptr,
               const ortaga::forms::Partida& partida = ortaga::forms::Partida::nenhuma());
    ~TfrmCadCTe() override;

    QLabel* lblNumero;
    QLabel* lblEmitente;
    QComboBox* cbCFOP;
    QLabel* lblCFOP;
    QComboBox* cbTransportador;
    QLabel* lblData;
    QLineEdit* edtDataEntrega;
    QComboBox* cbPlaca;
    QTableWidget* gridReboques;
    QComboBox* cbDestinatario;
    QComboBox* cbTomador; // REMETENTE, DESTINATÁRIO
    QCheckBox* chkDocumento;
    QComboBox* cbRemetente;
    QComboBox* cbTipo; // NORMAL, COMPLEMENTAR
    QComboBox* cbUFIni;
    QComboBox* cbOrigem;
    QComboBox* cbUFFim;
    QComboBox* cbDestino;
    QTabWidget* paginas;
    QTableWidget* gridItens;
    QLineEdit* edtDocNumero;
    QLineEdit* edtDocDescricao;
    QLineEdit* edtDocChave;
    QLineEdit* edtDocPreco;
    QLineEdit* edtDocQtd;
    QPushButton* btnIncluirDocumento;
    QPlainTextEdit* memFisco;
    QPlainTextEdit* memContribuinte;
    QComboBox* cbResponsavel;
    QLineEdit* edtSegNome;
    QLineEdit* edtSegValor;
    QLineEdit* edtSegApolice;
    QLineEdit* edtSegAverbacao;
    QPushButton* btnIncluirSeguro;
    QTableWidget* gridSeguros;
    QLineEdit* edtChaveReferenciada;
    QLineEdit* edtQtd;
    QComboBox* cbUnidade; // M3, KG, TON, UNIDADE, LITROS: "0".."4"
    QLineEdit* edtValorCarga;
    QLineEdit* edtValorServico;
    QLineEdit* edtRecebido;
    QLineEdit* edtCST;
    QLineEdit* edtBase;
    QLineEdit* edtAliquota;
    QLineEdit* edtValorIcms;
    QLineEdit* edtOutros;
    QPushButton* btnGravar;
    QPushButton* btnTransmitir;
    QPushButton* btnImprimir;
    QPushButton* btnImportar;
    QPushButton* btnDestinatario;
    QPushButton* btnTransportador;
    QPushButton* btnVeiculos;
    QPushButton* btnRemetente;
    QPushButton* btnSair;

    const ortaga::cte_docs::CabecalhoCTe& cte() const { return m_c; }

    void btnGravarClick();
    void btnTransmitirClick();
    void btnImprimirClick();
    void btnImportarClick();
    void btnDestinatarioClick();
    void btnTransportadorClick();
    void btnVeiculosClick();
    void btnRemetenteClick();
    void btnSairClick();
    void incluirDocumento();
    void excluirDocumento();
    // Double click: the row into the document boxes, "Incluir" altering it.
    void editarDocumento(int linha);
    void incluirSeguro();
    void excluirSeguro();

protected:
    void done(int r) override;

private:
    QGridLayout* montarCabecalho();
    QWidget* montarPaginas();
    QWidget* montarPaginaItens();
    void ligarComandos(QWidget* pItens);
    void carregarListas();
    void recarregarListas();
    void mostrar();
    // The controls into the record; false (with the message shown) for a value that is no number or date.
    bool lerControles();
    bool gravarCabecalho();
    void carregarDetalhes();
    void carregarReboques();
    void estado();
    void editado();

    ortaga::cte_docs::TdmCTe& m_dm;
    ortaga::cte_docs::EmissaoCTe& m_servico;
    ortaga::cte_docs::CabecalhoCTe m_c;
    QList<ortaga::cte_docs::LinhaDocumentoCTe> m_documentos;
    QList<ortaga::cte_docs::LinhaSeguroCTe> m_seguros;
    int m_documentoEditado = 0; // the row the document boxes alter; 0: they add one
    bool m_novo = false;
    bool m_gravado = false;
    bool m_carregando = false;
    const ortaga::forms::Partida& m_partida; // what the main window's start-up decided
};
