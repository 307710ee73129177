#pragma once

#include "Caixas.h"
#include "Comandas.h"
#include "ConfiguracaoPDV.h"
#include "Delivery.h"
#include "EstadosVenda.h"
#include "ItensVenda.h"
#include "Mesas.h"
#include "PagamentosTEF.h"
#include "PedidosVenda.h"
#include "Vendas.h"

#include <QList>
#include <QString>

#include <optional>

// The sale screen without its widgets: the mode it sells in, the register it sells on, the sale row it works
// on and its lines, and the checks of the cashier's commands. The pages of the screen show what it holds and
// hand it the cashier's commands; the storage is the sale services'.
namespace ortaga::pos {

struct PedidoA4;

// How the screen sells: at the counter, at the restaurant's tables, or delivery orders.
enum class ModoVenda { Balcao, Mesas, Delivery };

// The stored text of a mode (VENDAS_MASTER.TELA, the terminal row): "PDV", "RESTAURANTE", "DELIVERY".
QString textoModo(ModoVenda modo);
// A mode from its stored text; any other text is the counter.
ModoVenda modoDoTexto(const QString& texto);
// The text of F7 in a mode.
QString textoFinaliza(ModoVenda modo);

// The sale services of the sale screen's family, made once per program context: the sale rows, the
// registers, the tables, the delivery orders and the tickets.
class ServicoVenda {
public:
    ServicoVenda(Conexao& conexao, const Sessao& sessao);

    // The fiscal receipts the sale checks ask (set by the screen from what the program handed in).
    void definirRecibos(RecibosVenda* recibos);
    Vendas& vendas() { return *m_vendas; }
    Caixas& caixas() { return m_caixas; }
    Mesas& mesas() { return m_mesas; }
    Delivery& delivery() { return m_delivery; }
    Comandas& comandas() { return m_comandas; }
    // The card data of the TEF payments on the payment lines (the TEF client writes through it).
    PagamentosTEF& pagamentosTef() { return m_pagamentosTef; }
    // The item service with the settings of the screen's terminal.
    ItensVenda itens(const RegrasItem& regras) { return ItensVenda(m_conexao, m_sessao, regras); }
    // The orders of sale; `recibos` are asked before a cancel or a re-opening (none when null).
    PedidosVenda pedidos(RecibosVenda* recibos = nullptr) {
        return PedidosVenda(m_conexao, m_sessao, recibos);
    }
    Conexao& conexao() { return m_conexao; }

    // The settings of the session's company (as it stands now) and of terminal `terminal`.
    ConfiguracaoPDV configuracao(const QString& terminal);
    TerminalPDV terminal(const QString& nome);
    // Sale `codigo` is finished or cancelled; the second raises then.
    bool vendaEncerrada(int codigo);
    void exigirVendaNaoEncerrada(int codigo);
    // Ticket of line `linha` of sale `venda` for the session's company (ImprimeItem).
    bool imprimirItem(TDMImpressao& impressao, int venda, int linha);
    // Where terminal `terminal` sends the bar's tickets (CAMINHO_BAR).
    QString portaBar(const QString& terminal);
    // The database backup of a register closing, under `pastaPrograma`; the file's name.
    QString backupBanco(const QString& pastaPrograma, const QDateTime& momento);
    // The A4 order's data of sale `venda` (lerPedidoA4).
    PedidoA4 pedidoA4(int venda);

private:
    Conexao& m_conexao;
    const Sessao& m_sessao;
    RecibosVenda* m_recibos = nullptr;
    std::optional<Vendas> m_vendas;
    Caixas m_caixas;
    Mesas m_mesas;
    Delivery m_delivery;
    Comandas m_comandas;
    PagamentosTEF m_pagamentosTef;
};

// Which commands of the bottom panel a mode shows, the register open or not.
struct ComandosModo {
    bool importar = false;    // F5, an open register's counter sale only
    bool removerItem = false; // F11, likewise
    bool buscaAvancada = false;
    bool imprimirItem = false; // Ctrl+E and Ctrl+S: the tables' and delivery tickets
    bool imprimirPedido = false;
    bool mesas = false; // Ctrl+B, Ctrl+M, Ctrl+N
};

class SessaoVenda {
public:
    SessaoVenda(ServicoVenda& servicos, const Sessao& sessao);

    ModoVenda modo() const { return m_modo; }
    void definirModo(ModoVenda modo) { m_modo = modo; }
    // The text of F7 in the mode.
    QString textoFinaliza() const { return pos::textoFinaliza(m_modo); }
    // The tab the screen opens on among those this terminal's row offers: the counter wins, then delivery,
    // then the tables; none when it offers none.
    std::optional<ModoVenda> abaInicial() const;
    // The question before F6 cancels the mode's sale, table or order.
    QString perguntaCancelamento() const;
    ComandosModo comandos(bool habilitado) const;

    // This terminal's settings; a pre-sale terminal (not a cashier) sells with no register.
    ConfiguracaoPDV configuracao;
    bool terminalCaixa() const { return configuracao.terminalCaixa(); }
    // What the company's settings decide at the screen.
    RegrasItem regrasItem() const;
    bool supervisorParaExcluir() const;         // EXCLUI_PDV "S": removing and cancelling ask a supervisor
    bool empresaSC() const;                     // UF "SC": the fiscal menu, the signed lines
    bool precoBloqueado(bool supervisor) const; // BLOQUEAR_PRECO "S" for all but a supervisor
    bool lerPeso() const;                       // LER_PESO "S": the scale weighs
    bool tabelaPreco() const;                   // TABELA_PRECO "S": the payment form offers the price tables
    // CAIXA_RAPIDO "S" on, "N" off, anything else unset.
    std::optional<bool> caixaRapido() const;
    bool nfce() const;         // an NFC-e installation (TIPO_APLICATIVO "N")
    int clientePadrao() const; // VENDAS_PARAMETROS.CLIENTE_PADRAO, 0 when unset

    // The register of the session's user.
    bool caixaAberto() const { return m_caixaAberto; }
    int caixa() const { return m_caixa; }
    int lote() const { return m_lote; }
    void caixaAbertoEm(int caixa, int lote);
    void semCaixa();
    // Reads the user's open register of this terminal as it stands now (none when closed, or open on another
    // terminal).
    std::optional<CaixaAberto> lerCaixa();
    // Items are typed on an open register, or on a pre-sale terminal.
    bool podeDigitarItens() const { return !terminalCaixa() || caixaAberto(); }

    // What the sale services know of the screen: who, where, on which register; the table on the tables.
    ContextoVenda contexto(int mesa = 0) const;

    // The screen's sale row (codigo 0: none) and its lines in item order.
    const VendaAberta& venda() const { return m_venda; }
    int codigoVenda() const { return m_venda.codigo; }
    const QList<LinhaVenda>& itens() const { return m_itens; }
    // Reads sale `codigo` of the mode (0 or a sale of another mode: none) with its lines.
    void abrirVenda(int codigo);
    // The mode's open row read into the session: the counter's and delivery's is made when there is none;
    // the tables' is the open sale of table `mesa` (none without a table).
    void abrirVendaDoContexto(int mesa = 0);
    // Reads the session's sale again (after a change to its row or lines).
    void recarregar() { abrirVenda(m_venda.codigo); }

    // Stores an item typed into the session's sale; refused (RecusaItem) with no open register on a cashier.
    int inserirItem(const RegrasItem& regras, const ProdutoVenda& produto, NovoItem item);
    // F7 needs the company's default customer.
    bool clientePadraoDefinido() const;
    // Before F7 opens the payment of the session's sale: raises ortaga::Erro on the tables for a table not
    // occupied (`mesa` the selected one, null when none), and for a finished or cancelled sale.
    void exigirFechamento(const Mesa* mesa) const;
    // Before the payment form opens: the sale takes its customer's name and, a delivery order, the company's
    // delivery fee; the totals are recomputed and the sale read again. Returns the sale's name.
    QString prepararFechamento();
    // After the payment window the paid sale `codigo` is finished (on a pre-sale terminal it is kept as a
    // pre-sale first); the next open sale row of the mode, 0 when none (a table's sale has none).
    int concluirPago(int codigo, const ContextoVenda& contexto);

    // F6 on the session's sale: what stops its cancel (VendaInexistente without a sale row), whether a
    // supervisor must allow it (EXCLUI_PDV "S", or a finished sale), and the cancel by the session's user.
    RecusaCancelamento recusaCancelamento() const;
    bool cancelamentoPedeSupervisor() const;
    void cancelar();

private:
    ServicoVenda& m_servicos;
    const Sessao& m_sessao;
    ModoVenda m_modo = ModoVenda::Balcao;
    int m_caixa = 0;
    int m_lote = 0;
    bool m_caixaAberto = false;
    VendaAberta m_venda;
    QList<LinhaVenda> m_itens;
};

} // namespace ortaga::pos
