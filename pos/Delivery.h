#pragma once

#include "Conexao.h"
#include "Currency.h"
#include "EstadosVenda.h"
#include "Vendas.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

// Delivery orders taken by phone: the customer found by phone digits, the order's options, the queues it
// moves through ("A" awaiting approval, "P" in production, "E" out for delivery, "F" closed) and the checks
// before it is paid. Every delivery order of the database is listed, whatever the company or terminal;
// an order whose customer, seller or user row is gone is still listed.
namespace ortaga::pos {

// Flags of the order's text columns ("True"/"False").
inline const QString Verdadeiro = QStringLiteral("True");
inline const QString Falso = QStringLiteral("False");

// A customer whose phone columns hold the typed digits.
struct ClienteFone {
    int codigo = 0;
    QString fantasia, endereco, numero, bairro, municipio, uf, cep, complemento;
    QString celular1, celular2, fone1, fone2;
};

// The customer of an order as the order page shows it.
struct ClienteDelivery {
    int codigo = 0;
    bool padrao = true; // the default customer (or none)
    QString nome, celular1, endereco, numero, bairro, complemento;
    // " NOME | CELULAR" or " CLIENTE NÃO LOCALIZADO" for the default customer.
    QString rotulo() const;
    // " ENDERECO, NUMERO | BAIRRO[ | COMPLEMENTO]"; empty for the default customer.
    QString enderecoCompleto() const;
};

// The options of page "Pedido" kept on the order row.
struct OpcoesDelivery {
    bool retirarBalcao = false;
    bool encomenda = false;
    bool necessitaAprovacao = false;
    QString observacoes;
};

// A row of a queue.
struct PedidoDelivery {
    int codigo = 0;
    QDate dataEmissao, dataSaida;
    QString nomeCliente, nomeVendedor, operador;
    Currency total;
    bool encomenda = false;
    bool retirarBalcao = false;
    QDate dataPrevisao;
    QTime horaPrevisao;
    QString observacoes;
    QString endereco, numero, bairro, municipio, uf;
    int entregador = 0;
    QString nomeEntregador;

    // "ENCOMENDA" or "DELIVERY".
    QString tipoPedido() const;
    // "Local da Entrega: ..." under the queue grid; the counter pick-up unless `sempreEndereco`.
    QString localEntrega(bool sempreEndereco) const;
};

// A line of a queued order.
struct ItemDelivery {
    int item = 0;
    QString descricao;
    QString quantidade;
    Currency preco, valor;
    QString observacao;
};

enum class FilaDelivery { Aprovacao, Producao, Entrega, Encerrados };

// A deliverer of the pick list.
struct EntregadorLista {
    int codigo = 0;
    QString nome;
};

// Messages of the delivery tab.
inline const QString FoneInvalido = QStringLiteral("Número de telefone inválido!");
inline const QString InformeCliente = QStringLiteral("Informe o cliente!");
inline const QString PeriodoInvalido = QStringLiteral("Período de data inválido!");
inline const QString PedidoSemItens = QStringLiteral("Adicione itens ao pedido antes de enviá-lo!");

// "Pedido mínimo de entrega 30,00".
QString mensagemPedidoMinimo(Currency minimo);
// A quantity as the tickets and queues print it: decimal comma, no trailing zeros ("2", "1,25").
QString textoQuantidade(Currency quantidade);
// Throws Erro FoneInvalido unless the digits are exactly 11.
void VerificaFone(const QString& digitos);

class Delivery {
public:
    explicit Delivery(Conexao& conexao);

    // Customers with the digits anywhere in one of their four phone columns, by name. Blank digits find none.
    QList<ClienteFone> PesquisaCliente(const QString& digitos);
    // The order's customer as the page shows it.
    ClienteDelivery cliente(int pedido, int clientePadrao);

    // The order page's row for a customer found by phone: the customer's open delivery order when there is
    // one; else the page's open row `atual` takes the customer (the default customer, code 1, never
    // replaces another); else a new order is inserted. Returns the order's code.
    int pedidoDoCliente(int cliente, int atual, const ContextoVenda& c);

    OpcoesDelivery opcoes(int pedido);
    void gravarOpcoes(int pedido, const OpcoesDelivery& o);

    // F7 on page "Pedido": the open order goes to approval ("A", a scheduled order needing it) or to
    // production ("P"); a scheduled order keeps the expected date and time. Refuses (Erro PedidoSemItens)
    // an order without items. Returns the new state.
    QString enviarPedido(int pedido, const QDate& previsao, const QTime& horaPrevisao);
    // Approval: "A" to "P" with today as DATA_APROVACAO. False when the order was no longer waiting for it
    // (another terminal moved it first): nothing changed, the queues read again show where it is.
    bool aprovar(int pedido, const QDate& hoje);
    // Out for delivery: "P" to "E"; false, as aprovar, when it was no longer in production.
    bool enviarParaEntrega(int pedido);
    // Before payment: refuses the default customer (InformeCliente) and an order under the company's
    // minimum (mensagemPedidoMinimo), both as Erro.
    void verificarPagamento(int pedido, int empresa);
    // After payment: the moment the order was closed.
    void registrarEntrega(int pedido, const QDateTime& agora);

    QList<PedidoDelivery> fila(FilaDelivery fila, const QDate& inicio = {}, const QDate& fim = {});
    QList<ItemDelivery> itens(int pedido);

    QList<EntregadorLista> entregadores();
    void atribuirEntregador(int pedido, int entregador);

private:
    bool mudarFila(int pedido, SituacaoVenda de, SituacaoVenda para, const MudancaSituacao& mudanca);

    Conexao& m_conexao;
};

} // namespace ortaga::pos
