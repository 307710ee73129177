#pragma once

#include "Conexao.h"
#include "Currency.h"
#include "DMEstoque.h"
#include "Sessao.h"
#include "Vendas.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// The back office's view of the sales: the list of a company's sales and orders with their items, the
// cancel with every effect undone, and what the sale screen's import writes into its open sale (an earlier
// order re-opened, lines brought from a quote or a service order, the header they carry). Each call that
// writes is one transaction; callers that join several (the import of a quote) open their own around them.
namespace ortaga::pos {

// "ABERTO", "FECHADO", "CANCELADO", "GRAVADO", "EM ABERTO" for A, F, C, G, X; empty otherwise.
QString textoSituacaoVenda(const QString& situacao);
// "PEDIDO" for P, "VENDA" for V; empty otherwise.
QString textoTipoVenda(const QString& tipo);

// A row of the list.
struct LinhaPedidoVenda {
    int codigo = 0;
    QDate emissao;
    QString cliente, vendedor;
    Currency total;
    QString situacao, tipo;
};

// Columns of the list: 0 number, 1 date, 2 customer, 3 seller, 4 total, 5 state, 6 type.
// State tab: 0 all, 1 "A", 2 "G", 3 "F", 4 "C". Fiscal tab: 0 without a fiscal receipt, 1 with one, 2 all.
struct FiltroPedidosVenda {
    int empresa = 0;
    QDate inicio, fim;
    int coluna = 0;
    bool decrescente = false;
    QString texto;
    int estado = 0;
    int fiscal = 0;
};

// A line of a sale as the list's items page shows it.
struct ItemPedidoVenda {
    int item = 0;
    int produto = 0;
    QString descricao;
    QString qtd; // 3 places
    Currency preco, valorItem, desconto, total;
};

// A line brought into the sale from another document.
struct ItemImportado {
    int produto = 0;
    catalogo::Quantidade qtd;
    Currency preco;
    int grade = 0; // 0: none
};

// Header of the sale as a quote or a service order leaves it. `os` > 0 links the service order.
struct CabecalhoImportado {
    int cliente = 0;
    int vendedor = 0;
    std::optional<QString> nome, observacoes;
    int os = 0;
    int orcamento = 0; // FKORCAMENTO: the quote the sale was brought from
};

// A document of the import lists.
struct DocumentoImportavel {
    int codigo = 0;
    QDate data;
    Currency total;
};

class PedidosVenda {
public:
    // `recibos`: the sales' fiscal receipts, asked before a cancel or a re-opening (none when null).
    PedidosVenda(Conexao& conexao, const Sessao& sessao, RecibosVenda* recibos = nullptr);

    // Values are bound; a number or total that is no number finds nothing.
    QList<LinhaPedidoVenda> listar(const FiltroPedidosVenda& f);
    QList<ItemPedidoVenda> itens(int venda);

    // Why this sale cannot be cancelled from the list, as the message to show; nullopt when it can.
    // Checks, in order: already cancelled, money received on a title, a fiscal receipt issued and not
    // cancelled, a return of any quantity.
    std::optional<QString> recusaCancelamento(int venda);
    // A finished sale needs a supervisor.
    bool cancelamentoExigeSupervisor(int venda);
    // Cancels in one transaction: the checks again (on the row locked by the change of state), then the
    // state, the money, the serial numbers and the stock (kits through their components; service-order
    // lines never left stock here). Raises Erro with the refusal's message.
    void cancelar(int venda);

    // Import lists of the sale screen: the company's orders of the screen's mode (cancelled ones and
    // the screen's own sale left out, total above 0), by date then number, newest first.
    QList<DocumentoImportavel> pedidosImportaveis(const ContextoVenda& c, const QDate& inicio,
                                                  const QDate& fim, int vendaAtual);

    // Re-opens order `pedido` as the context's open sale ("X", its user, register and batch, no fiscal
    // receipt flag) after taking back its money records. Refused: another company's or mode's order, a
    // cancelled one, one with an issued fiscal receipt, money received or a return, and a finished one
    // unless `autorizado` (a supervisor allowed it).
    void reabrirPedido(int pedido, const ContextoVenda& c, bool autorizado);
    // The refusals of reabrirPedido but the supervisor's, as the message to show; nullopt when none.
    std::optional<QString> recusaReabertura(int pedido, const ContextoVenda& c);
    // Whether re-opening the order needs a supervisor (it is finished).
    bool reaberturaExigeSupervisor(int pedido);

    // Every line of the open sale removed with its stock, variant, kit components and serial back. Joins
    // the caller's transaction.
    void apagarItens(int venda);
    // Lines appended after the sale's greatest ITEM. `daOS`: lines of a service order (OS "S"), whose
    // stock left with the order; others leave stock now (kits through their components). With
    // `limitarEstoque` a product that is no service comes with at most its stock and is left out without
    // any. Joins the caller's transaction.
    void adicionarItens(int venda, const QList<ItemImportado>& itens, bool daOS, bool limitarEstoque);
    // The header written from the document; joins the caller's transaction.
    void gravarCabecalho(int venda, const CabecalhoImportado& c);
    // The document's discount on the recomputed subtotal (kept within 0 and the subtotal), then TOTAL and
    // PERCENTUAL. Joins the caller's transaction.
    TotaisVenda aplicarDesconto(int venda, Currency desconto);
    // The open sale must still be open and the context's.
    void exigirVendaDoContexto(int venda, const ContextoVenda& c);

private:
    Conexao& m_conexao;
    Sessao m_sessao;
    RecibosVenda* m_recibos = nullptr;
};

} // namespace ortaga::pos
