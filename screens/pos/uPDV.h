#pragma once

#include "EntradaItem.h"
#include "OrtaBAL.h"
#include "Partida.h"
#include "ServicosPDV.h"
#include "SessaoVenda.h"
#include "uDefault.h"
#include "uPDVBalcao.h"
#include "uPDVPainel.h"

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
class TCaixaPDVComandos;
class TEntradaPDV;
class TPaginaDelivery;
class TPaginaMesas;

// The point-of-sale screen in its three modes (counter, restaurant tables, delivery): which tabs this
// computer offers, the command labels and their keys, the status bar, the open register and the screen's
// sale row. Commands of other families are set in `comandos` by name of their label; a label without a
// command tells the cashier the function is not available.
class TFrmPDV : public TfrmDefault {
    Q_OBJECT
public:
    TFrmPDV(ortaga::Contexto& contexto, const ortaga::forms::ServicosPDV& servicos, QWidget* parent = nullptr,
            const ortaga::forms::Partida& partida = ortaga::forms::Partida::nenhuma());
    ~TFrmPDV() override;

    // Place of the n-th shown label (from 0): four columns of six rows.
    static QPoint posicaoBotao(int n) { return TPainelPDV::posicaoBotao(n); }

    // The command labels (by name), the register's state, the messages, the fiscal menu labels, the status
    // bar and its panels; a command of another family is set by its label's name.
    TLabelComando* btnCaixa() const { return m_painel->botao(QStringLiteral("btnCaixa")); }
    TLabelComando* btnVendedor() const { return m_painel->botao(QStringLiteral("btnVendedor")); }
    TLabelComando* btnAvancada() const { return m_painel->botao(QStringLiteral("btnAvancada")); }
    TLabelComando* btnImportar() const { return m_painel->botao(QStringLiteral("btnImportar")); }
    TLabelComando* btnCancVenda() const { return m_painel->botao(QStringLiteral("btnCancVenda")); }
    TLabelComando* btnFinaliza() const { return m_painel->botao(QStringLiteral("btnFinaliza")); }
    TLabelComando* btnResumo() const { return m_painel->botao(QStringLiteral("btnResumo")); }
    TLabelComando* btnSangria() const { return m_painel->botao(QStringLiteral("btnSangria")); }
    TLabelComando* BtnSuprimento() const { return m_painel->botao(QStringLiteral("BtnSuprimento")); }
    TLabelComando* btnRemoveProduto() const { return m_painel->botao(QStringLiteral("btnRemoveProduto")); }
    TLabelComando* btnDelItem() const { return m_painel->botao(QStringLiteral("btnDelItem")); }
    TLabelComando* btnGaveta() const { return m_painel->botao(QStringLiteral("btnGaveta")); }
    TLabelComando* btnReceber() const { return m_painel->botao(QStringLiteral("btnReceber")); }
    TLabelComando* btnBuscaPreco() const { return m_painel->botao(QStringLiteral("btnBuscaPreco")); }
    TLabelComando* btnClientes() const { return m_painel->botao(QStringLiteral("btnClientes")); }
    TLabelComando* btnReimprimir() const { return m_painel->botao(QStringLiteral("btnReimprimir")); }
    TLabelComando* btnDesconto() const { return m_painel->botao(QStringLiteral("btnDesconto")); }
    TLabelComando* btnTef() const { return m_painel->botao(QStringLiteral("btnTef")); }
    TLabelComando* btnImprimirPedidos() const {
        return m_painel->botao(QStringLiteral("btnImprimirPedidos"));
    }
    TLabelComando* btnImprimeItem() const { return m_painel->botao(QStringLiteral("btnImprimeItem")); }
    TLabelComando* btnTransferirMesa() const { return m_painel->botao(QStringLiteral("btnTransferirMesa")); }
    TLabelComando* btnAtualizaMesa() const { return m_painel->botao(QStringLiteral("btnAtualizaMesa")); }
    TLabelComando* btnAbrirMesa() const { return m_painel->botao(QStringLiteral("btnAbrirMesa")); }
    TLabelComando* btnConsultarVendas() const {
        return m_painel->botao(QStringLiteral("btnConsultarVendas"));
    }
    TLabelComando* btnRelatoriosGerenciais() const {
        return m_painel->botao(QStringLiteral("btnRelatoriosGerenciais"));
    }
    const QList<TLabelComando*>& botoes() const { return m_painel->botoes(); }
    TLabelComando* lblStatusCaixa() const { return m_painel->estado(); }
    QLabel* lblMensagens() const { return m_painel->mensagens(); }
    const QList<TLabelComando*>& lblMenuFiscal() const { return m_painel->menuFiscal(); }
    QStatusBar* StatusBar1() const { return m_painel->barra(); }
    const QList<QLabel*>& paineis() const { return m_painel->paineis(); }
    void definirComando(const QString& nome, std::function<void()> acao) {
        m_painel->definirComando(nome, std::move(acao));
    }

    // The sale session the screen shows: its mode (the terminal row's at opening, then the tab's), the
    // register, this terminal's settings, the sale row and its lines.
    ortaga::pos::SessaoVenda& sessaoVenda() { return m_venda; }
    const ortaga::pos::SessaoVenda& sessaoVenda() const { return m_venda; }
    ortaga::pos::ContextoVenda contexto() const;
    int codigoVenda() const { return m_venda.codigoVenda(); }

    void FormShow();
    void habilitacampos(bool Value);
    void tamanho();
    void ConfiguraTipodecaixa();
    bool PesquisaTipoTerminal();
    void VendaExiste();
    void AbreVenda(int codigo);
    void PgCtlPDVChange(int indice);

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
    int mesaAtual() const;
    const ortaga::pos::Mesa* mesaSelecionada() const;
    // The "Mesa"/"Número:" box of Ctrl+N; nothing when cancelled. Tests replace it.
    void definirPedidoNumeroMesa(std::function<std::optional<QString>(QWidget*)> pedir) {
        m_pedirNumeroMesa = std::move(pedir);
    }
    // Delivery tab (its pages and queues) and the restaurant and delivery tickets: Ctrl+E, Ctrl+S.
    void btnImprimeItemClick();
    void btnImprimirPedidosClick();

    // The scale (EMPRESA.LER_PESO "S"): set up from the terminal row; a weighed product takes its weight.
    ortaga::serial::TOrtaBAL& OrtaBAL1() { return m_balanca; }
    bool lerPesoLigado() const;
    void ConfiguraBalanca();
    void BuscaPeso();
    void OrtaBAL1LePeso(ortaga::serial::Peso peso);

    // Its widgets.
    QTabWidget* PgCtlPDV() const { return m_PgCtlPDV; }
    QWidget* TabPDV() const { return m_TabPDV; }
    QWidget* tabRestaurante() const { return m_tabRestaurante; }
    QWidget* tabDelivery() const { return m_tabDelivery; }
    TPaginaBalcao* paginaBalcao() const { return m_paginaBalcao; }
    QWidget* PanelPDV() const { return m_paginaBalcao->PanelPDV(); }
    QWidget* pnRestaurante() const { return m_pnRestaurante; }
    QWidget* pnDelivery() const { return m_pnDelivery; }
    QLineEdit* EdtProdutoP() const { return m_paginaBalcao->EdtProdutoP(); }
    QLineEdit* edtQtdP() const { return m_paginaBalcao->edtQtdP(); }
    QLineEdit* EdtPrecoP() const { return m_paginaBalcao->EdtPrecoP(); }
    QLineEdit* edtTotalItemP() const { return m_paginaBalcao->edtTotalItemP(); }
    QLabel* lblTotalGeralP() const { return m_paginaBalcao->lblTotalGeralP(); }
    QTableWidget* DBGridP() const { return m_paginaBalcao->DBGridP(); }
    // The product search, over the item grid while a description is typed.
    QTableWidget* DBGridBuscaP() const { return m_paginaBalcao->DBGridBuscaP(); }
    QLineEdit* edtProdutoR() const { return m_edtProdutoR; }
    QLineEdit* EdtQtdR() const { return m_EdtQtdR; }
    QLineEdit* edtPrecoR() const { return m_edtPrecoR; }
    QLineEdit* edtProdutoD() const { return m_edtProdutoD; }
    QLineEdit* edtQtdD() const { return m_edtQtdD; }
    QLineEdit* edtPrecoD() const { return m_edtPrecoD; }
    QLineEdit* edtFone() const { return m_edtFone; }
    TPaginaMesas* paginaMesas() const { return m_paginaMesas; }
    TPaginaDelivery* paginaDelivery() const { return m_paginaDelivery; }

protected:
    void PosOnShow() override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    QTabWidget* m_PgCtlPDV = nullptr;
    QWidget* m_TabPDV = nullptr;
    QWidget* m_tabRestaurante = nullptr;
    QWidget* m_tabDelivery = nullptr;
    TPaginaBalcao* m_paginaBalcao = nullptr;
    QWidget* m_pnRestaurante = nullptr;
    QWidget* m_pnDelivery = nullptr;
    QLineEdit* m_edtProdutoR = nullptr;
    QLineEdit* m_EdtQtdR = nullptr;
    QLineEdit* m_edtPrecoR = nullptr;
    QLineEdit* m_edtProdutoD = nullptr;
    QLineEdit* m_edtQtdD = nullptr;
    QLineEdit* m_edtPrecoD = nullptr;
    QLineEdit* m_edtFone = nullptr;
    TPaginaMesas* m_paginaMesas = nullptr;
    TPaginaDelivery* m_paginaDelivery = nullptr;
    std::function<std::optional<QString>(QWidget*)> m_pedirNumeroMesa;
    ortaga::serial::TOrtaBAL m_balanca;

    void montarTela();
    void montarAbas();
    void montarEntradas();
    void caixaLivre(); // "CAIXA LIVRE" in green
    void mostrarItens();
    void montarRestaurante();
    void montarEntrada();
    void montarCaixa();
    // F2 while its label is shown and enabled.
    void comandoCaixa();
    void statusLivre();
    bool m_avisou = false; // the opening's notices were shown

    // The sale services handed in (the fiscal receipts' checks set).
    ortaga::pos::ServicoVenda& servicos();
    // The screen's mode changed: the session's and the F7 text.
    void mudarModo(ortaga::pos::ModoVenda modo);
    // The tab of a mode.
    QWidget* abaDoModo(ortaga::pos::ModoVenda modo) const;
    // The last NFC-e of this terminal's series in the status bar.
    void mostrarUltimaNFCe();

    // The program's context (contexto() is the sale's, as the sale service knows it).
    ortaga::Contexto& m_contexto;
    ortaga::Sessao& m_sessao;
    ortaga::forms::ServicosPDV m_servicos;
    ortaga::pos::SessaoVenda m_venda;
    ortaga::pos::EntradaItem m_item;
    TEntradaPDV* m_entrada = nullptr;
    TPainelPDV* m_painel = nullptr;
    TCaixaPDVComandos* m_caixa = nullptr;
    bool m_mudandoPagina = false;
    bool m_fechar = false;
    const ortaga::forms::Partida& m_partida; // what the main window's start-up decided
};
