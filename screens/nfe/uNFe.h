#pragma once

#include "DmNFe.h"
#include "EmissaoNFe.h"
#include "NotasFiscais.h"
#include "Partida.h"
#include "ServicoNFe.h"
#include "uDefault.h"

#include <functional>
#include <memory>

#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QWidget;

// "Emissão NFe": one NF-e (model 55) written by hand: recipient, nature of the operation, dates, payment,
// items with their taxes, charges, volumes, carrier, additional information, referenced keys. Only an open
// NF-e ("1") is edited; every change is stored at once through the NF-e service, saving (F2) checks the NF-e,
// spreads the charges over the items and sums the totals.
class TfrmCadNFe : public TfrmDefault {
    Q_OBJECT
public:
    TfrmCadNFe(ortaga::Contexto& contexto, int codigo, QWidget* parent = nullptr,
               const ortaga::forms::Partida& partida = ortaga::forms::Partida::nenhuma());

    // The recipient's name as it stood when the window opened (the list sets it; empty for a new NF-e).
    QString vPessoa;

    // Header.
    QLineEdit* edtNumero;
    QLineEdit* edtNome;
    QListWidget* lstPessoas;
    QLineEdit* edtUF;
    QLineEdit* edtCNPJ;
    QComboBox* cbNatureza;
    QLineEdit* edtCFOP;
    QDateEdit* edtEmissao;
    QDateEdit* edtSaida;
    QLineEdit* edtPedido;
    QCheckBox* chkConsumidorFinal;
    QComboBox* cbFinalidade;
    QComboBox* cbMovimento;
    QComboBox* cbIndPag;
    QComboBox* cbTpPag;
    QWidget* pnlCabecalho;

    QTabWidget* pgDados;
    QTableWidget* gridItens;
    QLineEdit* edtCodigoBarras;
    QTableWidget* gridImpostos;
    QLineEdit* edtDinheiro;
    QTableWidget* gridParcelas;
    QLineEdit* edtParcelas;
    QPushButton* btnGerar;
    QLabel* lblTotalParcelas;
    QLineEdit* edtEspecie;
    QLineEdit* edtMarca;
    QLineEdit* edtQVol;
    QLineEdit* edtPesoL;
    QLineEdit* edtPesoB;
    QLineEdit* edtNumeracao;
    QPlainTextEdit* memFisco;
    QPlainTextEdit* memContribuinte;
    QComboBox* cbFrete;
    QComboBox* cbTransportadora;
    QLineEdit* edtPlaca;
    QLineEdit* edtUFPlaca;
    QLineEdit* edtRNTC;
    QTableWidget* gridReferencias;
    QLineEdit* edtMotivoContingencia;
    QComboBox* cbIntegracao;
    QLineEdit* edtCNPJCartao;
    QComboBox* cbBandeira;
    QLineEdit* edtAutorizacao;

    // Totals.
    QWidget* pnlTotais;
    QLabel* lblTotais;
    QLineEdit* edtFrete;
    QLineEdit* edtSeguro;
    QLineEdit* edtOutros;
    QLineEdit* edtPercDesconto;
    QLineEdit* edtDesconto;
    QLineEdit* edtTotal;

    QPushButton* btnSair;
    QPushButton* btnSalvar;
    QPushButton* btnVisualizar;
    QPushButton* btnTransmitir;
    QPushButton* btnImprimir;
    QPushButton* btnImportar;
    QPushButton* btnBoleto;
    QPushButton* btnProdutos;
    QPushButton* btnPessoas;
    QPushButton* btnTransportadora;

    void btnSalvarClick();
    void btnPessoasClick();
    void btnProdutosClick();
    void btnTransportadoraClick();
    // Enter in the barcode box.
    void codigoBarrasEnter();
    // Takes the current row of the recipient list ("Pessoa não foi encontrada!" when it is empty).
    void GetCliente();
    // Delete in the item grid: asks, then deletes the current item.
    void excluirItem();
    // A new empty item row; stored once its product is chosen.
    void novoItem();
    // "Gerar": the instalments, after the checks and a confirmation.
    void btnGerarClick();
    // "F4 | Transmitir": the NF-e signed and sent (or signed only in contingency), the answer stored; the
    // window closes on a cancelled, denied, duplicate or voided answer.
    void btnTransmitirClick();
    // "F3 | Visualizar": the DANFE of the NF-e as it would be sent.
    void btnPreviewClick();
    // "F5 | Imprimir": the A4 DANFE of an authorised or contingency NF-e.
    void btnImprimirClick();
    // "F7 | Boleto": the bank slips of the NF-e's instalments, then the e-mail question.
    void btnBoletoClick();

    // The NF-e data module the commands use (tests put one set up for the local authority).
    using FabricaDmNFe = std::function<std::unique_ptr<ortaga::pos_fiscal::TdmNFe>(ortaga::Contexto&)>;
    FabricaDmNFe fabricaDmNFe;
    // Sets the component up before a send (empty: the company's settings).
    std::function<void(ortaga::fiscal::nfe::TOrtaNFe&)> configurarComponente;
    // Where a laid-out DANFE goes: the preview (tests catch it).
    std::function<void(ortaga::fiscal::nfe::TOrtaNFe&, QWidget*)> exibirDanfe;

    const ortaga::nfe::NotaFiscal& nota() const { return m_nota; }
    const std::vector<ortaga::nfe::ItemNFe>& itens() const { return m_itens; }

    void reject() override;

private:
    // The NF-e family's service of the window's context.
    ortaga::nfe::ServicoNFe& familia() { return contexto().servico<ortaga::nfe::ServicoNFe>(); }
    // The widgets, in steps.
    void montar();
    void montarCabecalho();
    void montarAbasItens();
    void montarAbaPagamento();
    void montarAbasEntrega();
    void montarAbasComplementos();
    void montarTotais();
    void montarComandos();
    void ligarCabecalho();
    void ligarItens();
    void carregar();
    void mostrarCabecalho();
    void mostrarItens();
    void mostrarTotais();
    void mostrarReferencias();
    void mostrarParcelas();
    void parcelaEditada(int linha);
    void aplicarEstado();
    // The header as typed into m_nota, and stored.
    void lerCabecalho();
    void postarCabecalho();
    void cabecalhoEditado();
    void pesquisarPessoas(const QString& texto);
    void escolherPessoa(int linha);
    void naturezaEscolhida();
    void cfopDigitado();
    void itemEditado(int linha, int coluna);
    void gravarItem(ortaga::nfe::ItemNFe& item);
    void descontoPercentualSaiu();
    void descontoValorSaiu();
    void encargoSaiu();
    void referenciaEditada(int linha);
    void prepararModulo(ortaga::pos_fiscal::TdmNFe& dm, int erroConfig, int erroImpressora);
    // The module of one command, its wait message shown while it waits for the authority.
    std::unique_ptr<ortaga::pos_fiscal::TdmNFe> modulo();
    ortaga::nfe::InstalacaoNFe instalacao() const;
    // Runs `acao`; a failure shows its message in the error box and is logged.
    bool tentar(const char* onde, const std::function<void()>& acao);

    ortaga::nfe::NotasFiscais m_servico;
    ortaga::nfe::EmpresaNFe m_empresa;
    ortaga::nfe::NotaFiscal m_nota;
    std::vector<ortaga::nfe::ItemNFe> m_itens;
    QList<ortaga::nfe::Referencia> m_referencias;
    QList<ortaga::financeiro::ParcelaNFe> m_parcelas;
    QList<ortaga::pessoas::Destinatario> m_pessoas;
    QList<ortaga::pessoas::Transportadora> m_transportadoras;
    bool m_salvo = false;                    // saved since the last change: sending may follow
    bool m_carregando = false;               // widgets being filled: their signals are no edits
    const ortaga::forms::Partida& m_partida; // what the main window's start-up decided
};
