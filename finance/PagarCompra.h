#pragma once

#include "Conexao.h"
#include "Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

namespace ortaga::financeiro {

// One payable of a purchase as the instalment window shows it.
struct ParcelaCompra {
    QString doc; // "57/1"
    QDate vencimento;
    Currency valor;
};

// The cash down payment of a purchase (a "CO" row of the cash book).
struct EntradaCompra {
    Currency valor;
    QDate emissao;
    QTime hora;
    QString fornecedor; // the supplier's name, the row's history
};

// The money of a purchase: its payables (CPAGAR by FK_COMPRA) and its down payment (CAIXA by FKCOMPRA).
// No transaction of its own: the purchase's finalisation writes them with its stock in one.
class PagarCompra {
public:
    explicit PagarCompra(Conexao& conexao) : m_conexao(conexao) {}

    // The purchase has at least one payable.
    bool temTitulos(int compra);
    // A payable of the purchase has an amount paid (VLPAGO above zero).
    bool temPagamento(int compra);
    QList<ParcelaCompra> titulos(int compra);
    void excluirTitulos(int compra);
    void excluirCaixa(int compra);
    // Writes the payables of the purchase ("REF.COMPRA Nº<id>", open, the remainder the value).
    void gravarTitulos(int compra, int empresa, int fornecedor, const QDate& hoje,
                       const QList<ParcelaCompra>& parcelas);
    // Writes the down payment into the company's general cash account under its purchase plan.
    void gravarEntrada(int compra, int empresa, const EntradaCompra& entrada);

private:
    Conexao& m_conexao;
};

} // namespace ortaga::financeiro
