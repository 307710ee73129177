#pragma once

#include "Conexao.h"
#include "Currency.h"
#include "Lista.h"
#include "Sessao.h"

#include <QDate>
#include <QString>

#include <optional>

// Transfers between two accounts: a linked pair of cash-book rows, "TS" out of the origin and "TE" into the
// destination, both carrying the outgoing row's code as their link, written in one transaction.
namespace ortaga::financeiro {

// What the user asks: accounts by code (0: none chosen), the date and the amount as typed.
struct PedidoTransferencia {
    int origem = 0;
    int destino = 0;
    QString data;  // "dd/MM/yyyy"
    QString valor; // "1.234,56"
};

// A refused transfer, with the control that takes the focus.
struct RecusaTransferencia {
    enum class Campo { Origem, Destino, Data, Valor } campo;
    QString mensagem;
};

// The two rows written.
struct Transferencia {
    int saida = 0;
    int entrada = 0;
};

class Transferencias {
public:
    Transferencias(Conexao& conexao, const Sessao& sessao);

    // Accounts that take part in transfers (every kind but registers), by name; the destination list leaves
    // out the chosen origin.
    Lista contas();
    Lista destinos(int origem);

    // Balance of an account up to and including `data`: its cash-book rows of every company.
    Currency saldo(int conta, const QDate& data);

    // The checks, in the order the user meets them; nothing when the transfer may go ahead.
    std::optional<RecusaTransferencia> verificar(const PedidoTransferencia& pedido);
    // Checks and writes the pair; throws ortaga::Erro with the refusal, or the engine's error after a
    // rollback that leaves no row of it.
    Transferencia transferir(const PedidoTransferencia& pedido, const QTime& agora);

private:
    QString nomeConta(int conta);

    Conexao& m_conexao;
    const Sessao& m_sessao; // the caller's, read at each call
};

} // namespace ortaga::financeiro
