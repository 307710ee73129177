#pragma once

#include "Conexao.h"
#include "Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// Restaurant and delivery tickets: the item ticket, the order ticket of a table (bar and kitchen on one
// printer), the bar and kitchen tickets (each on its own printer) and the delivery ticket. The composers
// take typed records and return the ticket in the printer tag language; every value typed by someone
// (names, descriptions, observations, addresses) goes through OrtaEscaparTags after it is fitted to its
// column, so it prints as typed and never acts as a tag. The service reads the records; the Imprime*
// functions compose, keep the text file and print.
namespace ortaga::pos {

class TDMImpressao;

struct ItemComanda {
    int codigo = 0; // VENDAS_DETALHE.CODIGO
    int produto = 0;
    QString descricao;
    QString quantidade; // as printed: decimal comma, no trailing zeros
    Currency preco, valor;
    QString observacao;
    bool bar = false;       // PRODUTO.TIPO_ALIMENTO "B"
    bool cancelado = false; // CANCELADO "S"
};

struct ClienteComanda {
    QString razao, endereco, numero, complemento, bairro, celular1;
};

struct Comanda {
    QString empresa; // EMPRESA.FANTASIA
    QString uf;      // EMPRESA.UF
    int pedido = 0;  // VENDAS_MASTER.CODIGO
    QString mesa;    // FK_MESA as a plain integer, empty without a table
    Currency total;
    QDate emissao;
    QString observacoes; // the order's OBSERVACOES
    ClienteComanda cliente;
    QList<ItemComanda> itens; // in item order
};

// Printers of the tickets: this terminal's bar and kitchen ports and its width.
struct ImpressorasComanda {
    QString bar, cozinha;
    int colunas = 48;
    // The order ticket (both on one printer) instead of bar and kitchen tickets.
    bool mesmaImpressora() const { return bar.trimmed() == cozinha.trimmed(); }
};

// Fitting: right-padded (text then blanks), left-padded (blanks then text), both cut to n; centred in n
// with `*` (trunc((n - len) / 2) before, the rest after, cut to n).
QString direita(const QString& texto, int n);
QString esquerda(const QString& texto, int n);
QString centralizadoAsteriscos(const QString& texto, int n);
// "0.00" with a decimal comma ("1234,50"), and ",0.00" with thousands points ("1.234,50").
QString valorComanda(Currency v);
QString totalComanda(Currency v);

// `momento`: the date and time as the program prints them. A cancelled item's ticket says so. Each line fits
// the printer's `colunas`: the description is cut to 36 characters, or to what the other columns leave.
QString textoItem(const Comanda& c, const ItemComanda& item, int colunas, const QString& momento);
QString textoPedidoMesa(const Comanda& c, int colunas, const QString& momento);
// Empty when the order has no bar (kitchen) item.
QString textoBar(const Comanda& c, int colunas, const QString& momento);
// With prices (except in SC) and the total of its own lines.
QString textoCozinha(const Comanda& c, int colunas, const QString& momento);
// `hora`: the current time as the program prints it.
QString textoDelivery(const Comanda& c, int colunas, const QString& hora);

class Comandas {
public:
    explicit Comandas(Conexao& conexao);
    // The order with its company, table, customer and items (cancelled lines included, marked).
    Comanda carregar(int venda, int empresa);
    ImpressorasComanda impressoras(const QString& terminal);

private:
    Conexao& m_conexao;
};

inline const QString ErroImpressao = QStringLiteral("Erro ao imprimir!");

// The item ticket of line `linha` (VENDAS_DETALHE.CODIGO) on the default printer; "Erro ao imprimir!" is
// shown, not raised, when the printer is not active. Returns whether it printed.
bool ImprimeItem(TDMImpressao& impressao, Conexao& conexao, int empresa, int venda, int linha);
// The restaurant tickets of a table's sale: the order ticket when bar and kitchen share a printer, else the
// bar ticket and the kitchen ticket (each only with its items). Raises Erro "Erro ao imprimir!" when a
// printer is not active; that stops the tickets not yet printed.
void ImprimeRestaurante(TDMImpressao& impressao, Conexao& conexao, int empresa, int venda);
// The delivery ticket on the default printer; "Erro ao imprimir!" shown, not raised.
bool ImprimeDelivery(TDMImpressao& impressao, Conexao& conexao, int empresa, int venda);

} // namespace ortaga::pos
