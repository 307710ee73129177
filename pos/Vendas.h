#pragma once

#include "Conexao.h"
#include "Currency.h"
#include "DMEstoque.h"
#include "Sessao.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

// The sale record: one VENDAS_MASTER row per sale, order, table tab or delivery order. A sale screen always
// works on one open row ("X") of its user, company and terminal mode; this service finds, inserts, reopens,
// totals and ends that row. Screens hold no SQL: they call these operations and show the row they return.
namespace ortaga::pos {

// Terminal modes (VENDAS_MASTER.TELA) and sale states (SITUACAO).
inline const QString TelaPDV = QStringLiteral("PDV");
inline const QString TelaRestaurante = QStringLiteral("RESTAURANTE");
inline const QString TelaDelivery = QStringLiteral("DELIVERY");

// What a screen knows when it works on its row: who, where, on which register.
struct ContextoVenda {
    int usuario = 0;
    int empresa = 0;
    QString tela = TelaPDV;
    bool terminalCaixa = true; // a pre-sale terminal (EH_CAIXA not "S") types orders ("P")
    int caixa = 0;             // open register (CONTAS.CODIGO), 0 when none
    int lote = 0;              // its opening batch
    int mesa = 0;              // restaurant table selected, 0 when none
};

// Totals of a sale row from its subtotal and the amounts on it. TOTAL = SUBTOTAL - DESCONTO + ACRESCIMO +
// FRETE; the two percentages relate DESCONTO and ACRESCIMO to SUBTOTAL and are rounded half away from zero
// to the 2 places of their columns (0 for a zero subtotal).
struct TotaisVenda {
    Currency subtotal, desconto, acrescimo, frete;
    Currency total, percentual, percentualAcrescimo;
};
TotaisVenda calcularTotais(Currency subtotal, Currency desconto, Currency acrescimo, Currency frete);

// What a sale's totals are computed from: the amounts on its row, whether it came from a service order or
// quote, and the sum of its lines not cancelled.
struct BaseTotais {
    Currency desconto, acrescimo, frete;
    bool importada = false; // FK_OS or FKORCAMENTO set
    Currency somaLinhas;
};

// A sale row taken for a new line: what its totals come from, the new line in the sum of the lines, and
// whether the row already holds the totals (no discount, no surcharge, lines summing to more than 0).
struct VendaTravada {
    BaseTotais base;
    bool totaisGravados = false;
};

// The sale row a sale screen works on; codigo 0 when there is none.
struct VendaAberta {
    int codigo = 0;
    int vendedor = 0; // FK_VENDEDOR
    Currency total;
    Currency frete;
};

// A line of a sale as the sale screen lists it.
struct LinhaVenda {
    int codigo = 0; // the line's key
    int item = 0;   // its number within the sale
    int produto = 0;
    QString descricao;
    QString quantidade; // as stored, 3 places
    QString unidade;
    Currency preco;
    Currency desconto;
    Currency valor;
};

// A seller of the sale screen's pick list.
struct VendedorLista {
    int codigo = 0;
    QString nome;
};

// A fiscal receipt issued for a sale: its number and its state (SITUACAO, trimmed).
struct ReciboVenda {
    QString numero;
    QString situacao;
};

// The fiscal receipts of sales, kept by the fiscal side of the point of sale. The program hands its
// implementation to the sale services; without one a sale has no receipts.
class RecibosVenda {
public:
    virtual ~RecibosVenda() = default;
    // Receipts of sale `venda`, in key order.
    virtual QList<ReciboVenda> recibos(int venda) = 0;
};

// Why a cancel was refused; the text is the message shown to the user.
enum class RecusaCancelamento { Nenhuma, NFCeAutorizada, NFCePendente, ParcelaRecebida, VendaInexistente };

// Stock of a removed or cancelled kit line (VENDAS_DETALHE `linha` of kit `produto`, `qtd` kits) comes back
// as VENDAS_COMPOSICAO recorded it at the sale; a line without recorded components through the kit's
// present composition. Anything but a kit has no components and moves nothing.
void devolverComponentes(Conexao& conexao, catalogo::TDMEstoque& estoque, int linha, int produto,
                         catalogo::Quantidade qtd);

// A finished ("F") or cancelled ("C") sale is read-only at the sale screen: its items, payments and money
// change only through its cancel. Raises ortaga::Erro `VendaEncerrada` for such a sale.
inline const QString VendaEncerrada = QStringLiteral("Esta venda já foi finalizada ou cancelada e não pode "
                                                     "ser alterada!\r\nPara desfazê-la, cancele a venda.");
bool vendaEncerrada(Conexao& conexao, int codigo);
void exigirVendaNaoEncerrada(Conexao& conexao, int codigo);

// The documents a sale was brought from (VENDAS_MASTER.FKORCAMENTO, FK_OS), kept by their own domains: a
// cancelled sale gives them back. The program registers their implementation once for its run (none:
// nothing is given back).
class OrigensVenda {
public:
    virtual ~OrigensVenda() = default;
    // Sale `venda`, brought from quote `orcamento` and service order `os` (0: none), has just been cancelled,
    // inside the cancel's transaction on `conexao`.
    virtual void vendaCancelada(Conexao& conexao, int venda, int orcamento, int os) = 0;
};
void definirOrigensVenda(OrigensVenda* origens);

class Vendas {
public:
    // `recibos`: the sales' fiscal receipts, asked by the checks below (none when null).
    explicit Vendas(Conexao& conexao, RecibosVenda* recibos = nullptr);

    // Whether user `usuario` recorded any sale (a user with sales is never deleted).
    static bool usuarioTemVendas(Conexao& conexao, int usuario);

    // Code of the context's open row (greatest CODIGO of the user, company and mode, and table when one
    // is selected on the restaurant tab); 0 when there is none.
    int BuscaNumeroVenda(const ContextoVenda& c);
    // Inserts a new open row for the context and returns its code. `cliente` replaces the default customer
    // (delivery: the customer found by phone).
    int inserevenda(const ContextoVenda& c, int cliente = 0);
    // Makes sure the context has an open row: the existing one gets now as its dates and the context's
    // register and batch; otherwise a new one is inserted. Returns its code.
    int VendaExiste(const ContextoVenda& c);
    // The row with this code and mode; codigo 0 when the pair matches no row.
    VendaAberta AbreVenda(int codigo, const QString& tela);

    // Name of a seller ("" when none).
    QString nomeVendedor(int vendedor);
    // The sale's lines in item order.
    QList<LinhaVenda> itens(int codigo);

    // Recomputes SUBTOTAL from the lines, then TOTAL and the percentages. With no lines (or lines summing to
    // 0) the amounts go to 0; DESCONTO and PERCENTUAL stay on a sale brought from a quote or service order.
    TotaisVenda CalculaTotalVenda(int codigo);
    // Before a line worth `novaLinha` is added to sale `codigo` in the caller's transaction: takes the row
    // while it is open ("X") and, in the same statement, stores the totals with that line when they need no
    // percentage; nullopt when the sale is not open (or gone). When VendaTravada::totaisGravados is false,
    // gravarTotais(codigo, base, 0) stores the rest as CalculaTotalVenda would after the insert.
    std::optional<VendaTravada> travarParaLinha(int codigo, Currency novaLinha);
    // Stores SUBTOTAL (the lines' sum plus `novaLinha`), TOTAL and the percentages as CalculaTotalVenda does.
    TotaisVenda gravarTotais(int codigo, const BaseTotais& base, Currency novaLinha);

    // After a line was removed with Del: a plain sale loses its discount (one brought from a quote or service
    // order keeps it) and the totals are recomputed.
    void zerarDescontoAposExclusao(int codigo);

    // Before the payment form opens on sale `codigo`: when the sale's NOME is empty it takes the customer's
    // name; a delivery order (DELIVERY mode, not fetched at the counter) gets the delivery fee when the
    // company charges one; the totals are recomputed. Returns the sale's NOME.
    QString prepararFechamento(int codigo, const QString& tela, const QString& taxaEntrega);
    QString prepararFechamento(int codigo, const QString& tela, Currency taxaEntrega);
    // Payment rows of the sale reset for the payment form: rows without an approved card transaction
    // (FEZ_TEF "N") are deleted on a cashier, or get VALOR 0 on a pre-sale terminal; approved ones stay.
    void limparPagamentos(int codigo, bool terminalCaixa);
    // Seller of the sale (F3).
    void AtualizaVendedor(int codigo, int vendedor);
    // Sellers whose name starts with the text, by name.
    QList<VendedorLista> vendedores(const QString& nome);

    // After the payment of sale `codigo`: when it is still open it gets now as its dates, the register and
    // batch, and on a cashier SITUACAO "F". Only that sale: other open rows of the user stay open. Then the
    // context gets its next open row, whose code is returned (0 on the restaurant tab, where the table
    // decides).
    int FinalizaVenda(int codigo, const ContextoVenda& c);
    // Code of a sale that is not cancelled and carries service order `os` (FK_OS); 0 when none.
    int vendaDaOS(int os);
    // The same for quote `orcamento` (FKORCAMENTO).
    int vendaDoOrcamento(int orcamento);
    // Delivery: the open order of customer `cliente` becomes the screen's row when it was made in the
    // context's mode (else 0: the screen shows no row); a customer without an open order gets a new one.
    int ReabrirPedido(int cliente, const ContextoVenda& c);
    // Refuses a kit without components before it is sold: "Adicione itens na composição do produto para
    // venda!" (ortaga::Erro).
    void ValidaComboFiscal(int produto);
    // Records sale `codigo` as a pre-sale ("G"), to be paid later at a cashier.
    void FecharPrevenda(int codigo, const ContextoVenda& c);

    // "Existe uma NFCe nº N emitida para esta venda!" when the sale has a fiscal receipt that still stands
    // on an NFC-e installation (purpose "CANCELA VENDA": not cancelled; "EXCLUIR ITEM": neither cancelled
    // nor off-line); empty otherwise.
    QString GerouNFCe(int codigo, const QString& proposito, const QString& tipoAplicativo);
    // SITUACAO of each fiscal receipt of the sale (trimmed), in key order; empty without any.
    QStringList situacoesNFCe(int codigo);

    // Whether cancelling this sale needs a supervisor: always for a finished sale, else when the company
    // says so (EMPRESA.EXCLUI_PDV "S").
    bool cancelamentoExigeSupervisor(int codigo, const QString& excluiPdv);
    // What stops the sale from being cancelled: a fiscal receipt still authorised (it must be cancelled
    // first) or a title with money already received.
    RecusaCancelamento podeCancelar(int codigo);
    static QString mensagem(RecusaCancelamento r);
    // Cancels the sale in one transaction: its money records go (cash book, titles, ledger, register
    // movements), SITUACAO becomes "C", the stock of its lines comes back (kits through their recorded
    // components only, service-order lines not at all) and the totals are recomputed. Refuses (ortaga::Erro
    // with the message of podeCancelar, or "Esta venda já foi cancelada!") before touching anything.
    void CancelaVenda(int codigo, const Sessao& sessao);

    // True when a title of the sale already has money received (CRECEBER.VRECEBIDO above 0).
    bool temRecebimento(int codigo);
    // Takes back the sale's money in one transaction: its register movements (CONTAS_MOVIMENTO), then its
    // cash book, titles and ledger rows through the finance service, whose remittance files go last.
    void estornarFinanceiro(int codigo);
    // True when a sale's payment (VENDAS_FPG) used the payment method.
    bool formaUsada(int forma);

private:
    QList<ReciboVenda> recibos(int codigo);

    Conexao& m_conexao;
    RecibosVenda* m_recibos = nullptr;
};

} // namespace ortaga::pos
