#pragma once

#include "Conexao.h"
#include "Currency.h"
#include "Lista.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

// The sales reports of the back office: product rankings, the sales side of the sellers' commissions and the
// product sales histories. Every chosen value is bound; a code of 0 means "all" and adds no condition.
// Lines removed from a sale (CANCELADO "S") never count.
namespace ortaga::pos {

enum class TipoRanking { MaisVendidos = 1, MenosVendidos, MaisLucrativos, MenosLucrativos };

struct FiltroRanking {
    TipoRanking tipo = TipoRanking::MaisVendidos;
    int quantidade = 1; // how many products the report lists
    std::optional<QDate> inicio, fim;
    bool porValor = false; // most/least sold: by value instead of quantity
};

struct LinhaRanking {
    int produto = 0;
    QString descricao;
    Currency qtd, total;
    Currency custo, vendas, lucro; // profit rankings: current cost price x qty, value sold, the difference
};

struct FiltroComissao {
    int empresa = 0;
    int vendedor = 0;
    QDate inicio, fim;
};

// One commission line: a sale item ("VENDA") or an NF-e item ("NFE").
struct LinhaComissao {
    QString tipo;
    QVariant vendedor; // null for a document without seller
    QString nome;
    int numero = 0;
    QDate data;
    int produto = 0;
    QString descricao;
    Currency qtd, preco;
    Currency base;       // item value less its discount
    Currency percentual; // the seller's CMA, 0 without one
    Currency valor;      // base x CMA / 100, in cents
};

struct ResumoComissao {
    QVariant vendedor;
    QString nome;
    Currency comissao;
};

// base x percentage / 100, rounded to cents (half away from zero).
Currency valorComissao(Currency base, Currency percentual);
// Detailed order: kind, seller's name, number, date.
void ordenarComissao(QList<LinhaComissao>& linhas);
// One row per seller (lines without seller form one row of their own), by name.
QList<ResumoComissao> resumirComissao(const QList<LinhaComissao>& linhas);

enum class TipoHistorico { Geral, Clientes, Vendedores };

struct FiltroHistorico {
    int produto = 0;
    int cliente = 0;
    int vendedor = 0;
    int grupo = 0;
    std::optional<QDate> inicio, fim;
};

struct LinhaHistorico {
    QDate data;
    int numero = 0;
    QVariant idPessoa;
    QString razao;
    QString nome; // seller
    int produto = 0;
    QString referencia, descricao, grupo;
    Currency qtd, total;
};

class RelatoriosGerenciais {
public:
    explicit RelatoriosGerenciais(const Conexao& conexao) : m_conexao(conexao) {}

    // Items of sales neither cancelled nor awaiting approval, per product, in the ranking's order, the first
    // `quantidade` products. Throws Erro for a quantity below 1.
    QList<LinhaRanking> ranking(const FiltroRanking& f);

    // Commission lines of the finished sales of the period (the NF-e lines come from the NF-e reports).
    QList<LinhaComissao> comissaoVendas(const FiltroComissao& f);

    // Items of the sales that are not cancelled. Summary: summed per the kind's grouping; detailed: one row
    // per item. Sales without customer or seller stay in when no customer or seller is chosen.
    QList<LinhaHistorico> historico(TipoHistorico tipo, bool detalhado, const FiltroHistorico& f);

    // Choice lists of the history screens.
    Lista produtos();    // code and description, by description
    Lista referencias(); // code and reference, by reference
    Lista grupos();      // code and description, by description

private:
    const Conexao& m_conexao;
};

} // namespace ortaga::pos
