#pragma once

#include "Conexao.h"
#include "Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

// The sales movement query: the finished sales of a period (optionally only those with a payment in one
// method), their items with the gross profit and the sales with the net profit after cost and card fees.
namespace ortaga::pos {

struct FiltroMovimento {
    QDate inicio, fim;
    QString forma; // payment method's description; empty: every method
};

struct ItemMovimento {
    int venda = 0;
    QDate data;
    QTime hora;
    QString descricao;
    Currency qtd, preco, valorItem;
    Currency custo;     // stored cost, or the product's second cost price when that is 0
    Currency desconto;  // the sale's discount spread evenly over its lines
    Currency acrescimo; // the same for the surcharge
    Currency lucroBruto;
};

struct VendaMovimento {
    int codigo = 0;
    QDate data;
    QTime hora;
    Currency desconto, acrescimo, total;
    Currency totalProdutos;
    Currency totalCusto;   // per line: stored cost, or the product's cost price when that is 0
    Currency taxa;         // a fee percentage of the sale's payments (the last fee-bearing one)
    Currency descontoTaxa; // card fees over every payment of the sale
    Currency lucroLiquido; // total - cost - fees
};

struct Movimento {
    QList<ItemMovimento> itens;
    QList<VendaMovimento> vendas;
    Currency totalItens, totalLucroBruto; // sums of the item values and of their gross profit
    Currency totalVendas, totalLucroLiquido;
};

// A start date further back than this many days needs a supervisor.
constexpr int kDiasSemSupervisor = 31;
bool pedeSupervisor(const QDate& inicio, const QDate& hoje);

// The check of the dates before a search: the message to show, empty when they are fine.
QString conferirDatas(const QDate& inicio, const QDate& fim, const QDate& hoje);

// One line's share of its sale's discount or surcharge: spread evenly over the lines, 4 places.
Currency parteDaLinha(Currency valor, int linhas);

class MovimentoVendas {
public:
    explicit MovimentoVendas(const Conexao& conexao) : m_conexao(conexao) {}

    // Both lists by date, the latest hour first within a day, with their totals.
    Movimento consultar(const FiltroMovimento& f);
    // Descriptions of the active payment methods, alphabetically.
    QStringList formasPagamento();

private:
    const Conexao& m_conexao;
};

} // namespace ortaga::pos
