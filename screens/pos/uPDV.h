#pragma once

#include "OrtaBAL.h"
#include "Partida.h"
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
    explicit TFrmPDV(ortaga::Contexto& contexto, QWidget* parent = nullptr,
                     const ortaga::forms::Partida& partida = ortaga::forms::Partida::nenhuma());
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
    bool PesquisaProduto = false;
    // Fast-cashier entry (CAIXA_RAPIDO): the quantity typed with the code ("3*code"), the price taken as
    // registered; off for a variable-price product while it is entered. Unset when the company says neither.
    std::optional<bool> ehCaixaRapido;
    QString vLocalIP, vServer;
    int CodProduto_Pesquisa = 0;
    QString vConta;

    // Item entry: the product search (its rows and the one under the cursor), the entry text taken apart, the
    // variant and serial chosen for the item being entered.
    QList<ortaga::pos::ProdutoVenda> qryPesqProd;
    int cursorPesqProd = -1;
    // The rows of the description search not yet read (read as the cashier scrolls to them).
    ortaga::catalogo::LinhasPesquisa<ortaga::pos::ProdutoVenda> m_pesqRestante;
    int vPosicao = 1;
    QString vPesquisa;
    int FGrade = 0;
    QString vSerie = QStringLiteral("0");
    ortaga::pos::EtapaVenda etapa =
        ortaga::pos::EtapaVenda::Itens; // Pagamento while the payment window is open
    int cursorItem = -1;                // in the sale's lines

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

    // Item entry.
    const ortaga::pos::ProdutoVenda* produtoAtual() const;
    ortaga::pos::RegrasItem regrasItem() const;
    void EdtProdutoPEnter();
    void EdtProdutoPChange(const QString& texto);
    void PesquisaCodBarra(const QString& pesquisa, const QString& entrada);
    void PesquisaDescricao(const QString& texto, int codigo);
    void PreencheBuscaPreco();
    void PrecoVariavel();
    void ItemDesconhecido();
    void AtualizaDescricao(const QString& texto);
    void InsereItem(const QString& produto, const QString& observacao, const QString& preco,
                    const QString& quantidade);
    bool edtQtdPExit();
    // Enter in the quantity holding a product code (codigoNaQuantidade): the code goes to the product entry.
    bool codigoLidoNaQuantidade();
    void edtPrecoPExit();
    void AtualziaPrecoGrade(ortaga::pos::Quantidade q);
    void ChamaGrade();
    bool ChamaSerial();
    // Back to the entry: the product field; at the start of the entry (after an item is stored or refused)
    // the delivery tab goes to the phone.
    enum class FocoEntrada { Produto, Inicio };
    void DescricaoSetFocus(FocoEntrada foco);
    // Drops the item being typed (product, quantity, price) and goes back to the product field.
    void cancelarEntrada() { resetEntrada(); }
    void DBGridSetFocus();
    void btnAvancadaClick();
    void btnBuscaPrecoClick();
    void DBGridPDblClick();
    void FechaVenda(const QString& texto);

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
    QString m_qtdAoFocar;        // the quantity's text kept when typing into it began
    bool m_digitandoQtd = false; // typing into the quantity has begun
    TLabelComando* comando(const QString& nome, const QString& texto, int tecla,
                           Qt::KeyboardModifiers mod = {});
    void acionar(TLabelComando* botao);
    void montarTela();
    void montarAbas();
    void montarEntradas();
    void montarComandos();
    void montarRodape();
    void ligarEntrada();
    // The counter page's search row taken (Enter, double click) or clicked.
    void tomarBusca(int linha);
    void clicarBusca(int linha);
    void statusCaixa(const QString& texto, const QColor& cor);
    void caixaLivre(); // "CAIXA LIVRE" in green
    void limparEntrada();
    void focoProduto();
    void suprimentoSangria(bool suprimento);
    void mostrarItens();
    void montarRestaurante();
    QLineEdit* campoProduto() const;
    QLineEdit* campoQtd() const;
    QLineEdit* campoPreco() const;
    bool filtroTecla(QObject* alvo, QKeyEvent* k);
    void resetEntrada();
    void mostrarBusca(bool mostrar);
    void moverCursor(int passo);
    // Reads the next rows of the description search into the list (and its grid when shown).
    void lerMaisBusca();
    static constexpr int LinhasBuscaPorVez = 100;
    void statusLivre();
    ortaga::pos::Quantidade qtdCampo() const;
    bool m_saindoPreco = false;
    // The entry text the product list was last looked up with: a text changed since is looked up again
    // before anything is stored from it.
    QString m_textoBuscado;
    // Leaving the product entry by Tab with a text not looked up yet: its look-up and price, or its refusal.
    void buscarAoSair();
    bool m_relendoEntrada = false; // InsereItem sent a changed text back through Enter
    bool m_avisou = false;         // the opening's notices were shown

    // The sale services of the program's context (the fiscal receipts' checks set).
    ortaga::pos::ServicoVenda& servicos();
    // The screen's mode changed: the session's and the F7 text.
    void mudarModo(ortaga::pos::ModoVenda modo);

    // The program's context (contexto() is the sale's, as the sale service knows it).
    ortaga::Contexto& m_contexto;
    ortaga::Sessao& m_sessao;
    ortaga::pos::SessaoVenda m_venda;
    bool m_mudandoPagina = false;
    bool m_fechar = false;
    const ortaga::forms::Partida& m_partida; // what the main window's start-up decided
};
