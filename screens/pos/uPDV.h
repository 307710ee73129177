#pragma once

#include "EntradaItem.h"
#include "OrtaBAL.h"
#include "SessaoVenda.h"
#include "uDefault.h"
#include "uPDVComando.h"

#include <QHash>
#include <QLabel>
#include <QPoint>
#include <QVariantMap>

#include <functional>

class QLineEdit;
class QListWidget;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QTableWidget;
class QTimer;
class TEntradaPDV;
class TPaginaBalcao;
class TPaginaDelivery;
class TPaginaMesas;

// The point-of-sale screen in its three modes (counter, restaurant tables, delivery): which tabs this
// computer offers, the command labels and their keys, the status bar, the open register and the screen's
// sale row. Commands of other families are set in `comandos` by name of their label; a label without a
// command tells the cashier the function is not available.
class TFrmPDV : public TfrmDefault {
    Q_OBJECT
public:
    explicit TFrmPDV(ortaga::Contexto& contexto, QWidget* parent = nullptr);
    ~TFrmPDV() override;

    // Place of the n-th shown label (from 0): four columns of six rows.
    static QPoint posicaoBotao(int n);

    QTabWidget* PgCtlPDV;
    QWidget* TabPDV;
    QWidget* tabRestaurante;
    QWidget* tabDelivery;
    // The pages by mode: the counter's (its widgets below are the page's), the tables' and the delivery's.
    TPaginaBalcao* paginaBalcao = nullptr;
    QWidget* PanelPDV;
    QWidget* pnRestaurante;
    QWidget* pnDelivery;
    QLineEdit* EdtProdutoP;
    QLineEdit* edtQtdP;
    QLineEdit* EdtPrecoP;
    QLineEdit* edtTotalItemP;
    QLabel* lblTotalGeralP;
    QTableWidget* DBGridP;
    QTableWidget* DBGridBuscaP; // the product search, over the item grid while a description is typed
    QLineEdit* edtProdutoR;
    QLineEdit* EdtQtdR;
    QLineEdit* edtPrecoR;
    QLineEdit* edtProdutoD;
    QLineEdit* edtQtdD;
    QLineEdit* edtPrecoD;
    QLineEdit* edtFone;

    TLabelComando* btnCaixa;
    TLabelComando* btnVendedor;
    TLabelComando* btnAvancada;
    TLabelComando* btnImportar;
    TLabelComando* btnCancVenda;
    TLabelComando* btnFinaliza;
    TLabelComando* btnResumo;
    TLabelComando* btnSangria;
    TLabelComando* BtnSuprimento;
    TLabelComando* btnRemoveProduto;
    TLabelComando* btnDelItem;
    TLabelComando* btnGaveta;
    TLabelComando* btnReceber;
    TLabelComando* btnBuscaPreco;
    TLabelComando* btnClientes;
    TLabelComando* btnReimprimir;
    TLabelComando* btnDesconto;
    TLabelComando* btnTef;
    TLabelComando* btnImprimirPedidos;
    TLabelComando* btnImprimeItem;
    TLabelComando* btnTransferirMesa;
    TLabelComando* btnAtualizaMesa;
    TLabelComando* btnAbrirMesa;
    TLabelComando* btnConsultarVendas;
    TLabelComando* btnRelatoriosGerenciais; // tables tab: the table's conference, in every state
    QList<TLabelComando*> botoes;           // in layout order
    TLabelComando* lblStatusCaixa;
    QLabel* lblMensagens;
    QList<TLabelComando*> lblMenuFiscal; // one per tab
    QStatusBar* StatusBar1;
    QList<QLabel*> paineis; // the seven panels of the status bar
    QTimer* Timer1;

    // Commands of the labels by name; those of this screen are set at creation.
    QHash<QString, std::function<void()>> comandos;

    // Screen state.
    QString vLocalIP, vServer;
    QString vConta;

    // The sale session the screen shows: its mode (the terminal row's at opening, then the tab's), the
    // register, this terminal's settings, the sale row and its lines.
    ortaga::pos::SessaoVenda& sessaoVenda() { return m_venda; }
    const ortaga::pos::SessaoVenda& sessaoVenda() const { return m_venda; }
    ortaga::pos::ContextoVenda contexto() const;
    int codigoVenda() const { return m_venda.codigoVenda(); }

    void FormShow();
    void habilitacampos(bool Value);
    void AlinhaBotoes();
    void tamanho();
    void ConfiguraTipodecaixa();
    bool PesquisaTipoTerminal();
    void MostraCaixa();
    void HabilitaPreVenda();
    void VendaExiste();
    void AbreVenda(int codigo);
    void PgCtlPDVChange(int indice);

    // Register commands.
    void btnCaixaClick();
    void AbreCaixa();
    void FecharCaixa();
    void caixaFechadoEmOutroTerminal();
    void backupXmlDoMes();
    void BtnSuprimentoClick();
    void btnSangriaClick();
    void btnResumoClick();
    // The shift's summary (Tag 1); true when the closing was finished there.
    // The summary window; with `encerrar` it is the register's closing, which it finishes through it.
    bool mostrarResumo(bool VwResumo,
                       std::function<bool(const ortaga::pos::FechamentoTurno&)> encerrar = nullptr);
    // The database's backup and the month's receipt zip that follow a closing.
    void backupsDoFechamento();
    // At the start: the backups of a closing stopped after its transaction (the program killed) are made.
    void concluirFechamentoPendente();
    void btnConsultarVendasClick();
    void btnRelatoriosGerenciaisClick();
    // F5: an earlier order, a quote or a service order brought into the screen's sale.
    void btnImportarClick();
    // Sale commands.
    void btnCancVendaClick();
    void btnFinalizaClick();
    void btnDelItemClick();
    void btnRemoveProdutoClick();
    void btnVendedorClick();
    void AtualizaVendedor(int idVendedor);
    void actClienteExecute();

    // Item entry: its model (the search, the variant and serial chosen, the stage, the current line) and its
    // fields' behaviour.
    ortaga::pos::EntradaItem& entradaItem() { return m_item; }
    bool edtQtdPExit();
    // Drops the item being typed (product, quantity, price) and goes back to the product field.
    void cancelarEntrada();
    void DBGridSetFocus();
    void DBGridPDblClick();

    // Restaurant tab (its page: the tiles, the selected table and its items). The selected table (0 when
    // none) and its row.
    TPaginaMesas* paginaMesas = nullptr;
    int mesaAtual() const;
    const ortaga::pos::Mesa* mesaSelecionada() const;
    // The "Mesa"/"Número:" box of Ctrl+N; nothing when cancelled. Tests replace it.
    std::function<std::optional<QString>(QWidget*)> pedirNumeroMesa;
    // Delivery tab (its pages and queues) and the restaurant and delivery tickets: Ctrl+E, Ctrl+S.
    TPaginaDelivery* paginaDelivery = nullptr;
    void btnImprimeItemClick();
    void btnImprimirPedidosClick();

    // The scale (EMPRESA.LER_PESO "S"): set up from the terminal row; a weighed product takes its weight.
    ortaga::serial::TOrtaBAL OrtaBAL1;
    bool lerPesoLigado() const;
    void ConfiguraBalanca();
    void BuscaPeso();
    void OrtaBAL1LePeso(ortaga::serial::Peso peso);

protected:
    void PosOnShow() override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    TLabelComando* comando(const QString& nome, const QString& texto, int tecla,
                           Qt::KeyboardModifiers mod = {});
    void acionar(TLabelComando* botao);
    void montarTela();
    void montarAbas();
    void montarEntradas();
    void montarComandos();
    void montarRodape();
    void ligarEntrada();
    void statusCaixa(const QString& texto, const QColor& cor);
    void caixaLivre(); // "CAIXA LIVRE" in green
    void suprimentoSangria(bool suprimento);
    void mostrarItens();
    void montarRestaurante();
    void montarEntrada();
    void statusLivre();
    bool m_avisou = false; // the opening's notices were shown

    // The sale services of the program's context (the fiscal receipts' checks set).
    ortaga::pos::ServicoVenda& servicos();
    // The screen's mode changed: the session's and the F7 text.
    void mudarModo(ortaga::pos::ModoVenda modo);

    // The program's context (contexto() is the sale's, as the sale service knows it).
    ortaga::Contexto& m_contexto;
    ortaga::Sessao& m_sessao;
    ortaga::pos::SessaoVenda m_venda;
    ortaga::pos::EntradaItem m_item;
    TEntradaPDV* m_entrada = nullptr;
    bool m_mudandoPagina = false;
    bool m_fechar = false;
};
