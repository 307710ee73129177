#pragma once

#include "Conexao.h"
#include "Currency.h"
#include "Lista.h"
#include "Sessao.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

#include <optional>

// The customer ledger (PESSOA_CONTA): debits bought on the customer's account and payments, each payment
// with its one cash-book row ("RE", linked by FK_FICHA_CLI). Rows made by sales are changed and deleted only
// through the sale.
namespace ortaga::financeiro {

enum class ColunaFicha { Codigo, Emissao, Cliente, Historico, Entrada, Saida };
enum class PaginaFicha { EmAberto, Todos, Pagos };

// What the list shows: the company's rows of the period, searched on one column; the search also filters
// the balance before the period, the sort never filters.
struct FiltroFicha {
    int empresa = 0;
    QDate inicio; // invalid: no bound
    QDate fim;
    ColunaFicha coluna = ColunaFicha::Cliente;
    QString busca;
    bool pesquisaPorParte = false;
    PaginaFicha pagina = PaginaFicha::EmAberto;
};

struct LinhaFicha {
    int codigo = 0;
    int pessoa = 0;
    QString cliente; // the customer's RAZAO
    QDate emissao;
    QString historico;
    QString documento;
    Currency entrada;
    Currency saida;
    int plano = 0;
    int conta = 0;
    int forma = 0;
    int venda = 0;
    bool bloqueado = false;
    // A debit when only SAIDA is above zero; anything else opens as a payment.
    bool debito() const { return saida > Currency() && entrada <= Currency(); }
};

struct ListaFicha {
    QList<LinhaFicha> linhas;
    Currency entradas;
    Currency saidas;
    Currency saldoAnterior;
    Currency saldoMes() const { return entradas - saidas; }
    Currency saldo() const { return saldoAnterior + saldoMes(); }
};

// A debit or a payment as its form fills it; 0 codes are "not chosen".
struct LancamentoFicha {
    int codigo = 0; // 0: a new row
    int pessoa = 0;
    QDate emissao;
    QString historico;
    QString documento;
    Currency entrada;
    Currency saida;
    int plano = 0;
    int conta = 0;
    int forma = 0;
};

struct RecusaFicha {
    enum class Campo { Cliente, Plano, Conta, Forma, Historico, Valor } campo;
    QString mensagem;
};

class FichaCliente {
public:
    FichaCliente(Conexao& conexao, const Sessao& sessao);

    ListaFicha listar(const FiltroFicha& filtro);
    std::optional<LinhaFicha> ler(int codigo);
    bool pesquisaPorParte();

    // A new row: today, no customer (the user must choose one), the company's default chart entry.
    LancamentoFicha novo(const QDate& hoje);
    LancamentoFicha lancamento(const LinhaFicha& linha) const;

    Lista clientes(); // customers by name
    Lista planos();   // credit entries of the chart, by name
    Lista contas();   // accounts other than registers, by name
    Lista formas();   // payment methods other than store credit and "NOTINHA", by name

    // Why the row cannot be changed or deleted here; empty when it can (the supervisor's authorisation is
    // the screen's part).
    QString recusaAlteracao(int codigo);
    QString recusaExclusao(int codigo);

    // Saves a debit, or a payment together with its cash-book row, in one transaction. Returns the refusal,
    // or nothing when saved (a new row gets its code in `l.codigo`).
    std::optional<RecusaFicha> gravarDebito(LancamentoFicha& l);
    std::optional<RecusaFicha> gravarPagamento(LancamentoFicha& l, const QDate& hoje, const QTime& agora);
    // Deletes the row and the cash-book row of its payment in one transaction; throws Erro with the refusal.
    void excluir(int codigo);

private:
    QString nomePessoa(int pessoa);
    void gravarLinha(LancamentoFicha& l);

    Conexao& m_conexao;
    const Sessao& m_sessao; // the caller's, read at each call
};

} // namespace ortaga::financeiro
