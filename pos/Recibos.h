#pragma once

#include "Conexao.h"
#include "Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// Non-fiscal receipts in the receipt printer's tag language: the supply and withdrawal voucher, the order
// receipt of a sale finished without a fiscal receipt and its item tickets. Builders take plain values and
// return the whole text; every value from the database or the keyboard is escaped, so a name such as
// "</abre_gaveta>" prints as written and drives nothing.
namespace ortaga::pos {

class TDMImpressao;

// The company block at the top of the receipts.
struct EmpresaRecibo {
    QString fantasia, endereco, numero, bairro, cidade, uf, fone;
};
EmpresaRecibo lerEmpresaRecibo(Conexao& conexao, int empresa);

// `texto` centred in `largura` characters filled with `preenchimento` (cut when longer).
QString centralizar(const QString& texto, int largura, QChar preenchimento);

// Supply or withdrawal voucher.
struct Comprovante {
    bool suprimento = true;
    QDate data;
    QDateTime momento; // time of printing
    QString usuario;   // login
    QString caixa;     // register description
    QString historico;
    Currency entrada, saida;
};
QString textoComprovante(const EmpresaRecibo& empresa, int colunas, const Comprovante& c);

// An order as its receipt prints it.
struct ItemPedido {
    int item = 0;
    int codigo = 0; // VENDAS_DETALHE.CODIGO (the ticket number)
    int produto = 0;
    QString descricao;
    Currency qtd;
    Currency preco, valor;
    bool imprimeTicket = false;
};
struct PagamentoPedido {
    QString descricao;
    Currency valor;
};
struct ParcelaPedido {
    QDate vencimento;
    Currency valor;
};
struct ClientePedido {
    int codigo = 0;
    QString razao, cnpj, endereco, numero, complemento, bairro, municipio, uf, cep, fone1, celular1;
};
struct Pedido {
    int codigo = 0;
    QDate emissao;
    QString vendedor;
    ClientePedido cliente;
    QList<ItemPedido> itens;
    QList<PagamentoPedido> pagamentos; // the lines paid (VALOR above zero)
    QList<ParcelaPedido> parcelas;
    Currency subtotal, desconto, total, dinheiro, troco;
    QString observacoes;
};
// Reads the sale with its customer, seller, items (cancelled lines left out), paid lines and instalments.
Pedido lerPedido(Conexao& conexao, int venda);

struct OpcoesPedido {
    int colunas = 48;
    bool terminalCaixa = true;    // a cash-register terminal prints the money lines
    bool enderecoCliente = false; // "Imprimir endereço do cliente"
    bool gaveta = false;          // the sale screen shows its drawer button
    QTime hora;                   // printed as the current time
    // The copy printed again from the back-office sales list: the company's sale observation (when
    // filled) replaces the declaration and signature lines, the moment of printing closes the text and
    // the drawer never opens.
    bool copiaEscritorio = false;
    QString observacaoVenda; // EMPRESA.OBSERVACAO_VENDA
    QDateTime emitido;
};
// EMPRESA.OBSERVACAO_VENDA of the company ("" when none).
QString observacaoVenda(Conexao& conexao, int empresa);
QString textoPedido(const EmpresaRecibo& empresa, const Pedido& pedido, const OpcoesPedido& opcoes);
// One ticket per whole unit of each item whose product asks for tickets.
QStringList textosTickets(const QString& fantasia, const Pedido& pedido, int colunas, const QString& vendedor,
                          const QTime& hora);

// The A4 order's data: the sale row with the customer's RAZAO, VENDEDOR and CONTA (register), its items
// with the product's description and unit, the customer, and the report variables FPG (" TOTAL:" and the
// total) and FFPG (each paid line, then " Parc:" and the instalments when there are any).
struct PedidoA4 {
    QVariantMap venda;
    QList<QVariantMap> itens;
    QVariantMap cliente;
    QString fpg, ffpg;
};
PedidoA4 lerPedidoA4(Conexao& conexao, int venda);

// The printing of these receipts: the text is saved to `arquivo` in the program folder first (so it is
// kept when printing fails), the printer set up from the terminal, the logo printed when asked, the text
// printed. False when the terminal's printer is not active (nothing printed); printer failures are raised.
bool imprimirRecibo(TDMImpressao& impressao, const QString& texto, const QString& arquivo, bool logo);

// The supply or withdrawal voucher, kept as Suprimento.txt and printed with the company logo when the
// terminal has a receipt printer. Failures are raised (the caller ignores them: the movement stays).
void ImprimeComprovante(TDMImpressao& impressao, Conexao& conexao, int empresa, const Comprovante& c);

// The order receipt and the item tickets of a finished sale, with the messages and log lines of their
// failures; none of them undoes the sale.
void ImprimePedido(TDMImpressao& impressao, Conexao& conexao, int empresa, int venda, OpcoesPedido opcoes);
void ImprimeTicket(TDMImpressao& impressao, Conexao& conexao, int empresa, int venda);

} // namespace ortaga::pos
