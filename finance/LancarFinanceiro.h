#pragma once

#include "Conexao.h"
#include "Currency.h"

#include <QDate>
#include <QString>
#include <QTime>

// The money another family posts (a sale's cash-book rows, its receivables, the customer's ledger, a
// register's shift): finance's one way to write its tables. Each function runs inside the caller's
// transaction and commits nothing; the caller's own write and these rows stand or fall together.
namespace ortaga::financeiro {

// How the row's key is taken: reserved one by one (the default), or from this connection's block of keys
// (the sale's closing, which writes many rows in one go).
enum class ChaveLancamento { Reservada, EmBloco };

// One row of the cash book (CAIXA). Zero keys and empty texts are stored as NULL, except the sale (FKVENDA),
// which keeps its 0.
struct LancamentoCaixa {
    int empresa = 0;
    int usuario = 0;
    QDate emissao;  // the day it counts on
    QTime hora;     // HORA_EMISSAO; now when not set
    QDate cadastro; // DT_CADASTRO; today when not set
    QString doc;
    QString historico; // cut at 150
    Currency entrada, saida;
    QString tipoMovimento; // TIPO_MOVIMENTO ("CC", "DP", "VA" ...)
    int plano = 0;
    int conta = 0;
    QString cartao; // ECARTAO: "C" credit, "D" debit
    int fkCartao = 0;
    int forma = 0;       // FPG
    int venda = 0;       // FKVENDA
    int turno = 0;       // ID_SUBCAIXA: the register's shift
    bool resumo = false; // RESUMO_CAIXA "S": the closing of a shift, which the cash book never deletes
};
// Returns the row's key.
int lancarCaixa(Conexao& conexao, const LancamentoCaixa& l,
                ChaveLancamento chave = ChaveLancamento::Reservada);

// The rows finance's own postings write (the cash book, transfers, slips, NF-e receipts, purchases ...):
// the columns named, fixed texts of finance's code never taken from input, with their bound values; the
// key (CODIGO) is taken here, unless the columns hold one the caller took already (its DOC names it), and is
// returned. The postings above go through them too.
using ColunasLancamento = Parametros;
int lancarLinhaCaixa(Conexao& conexao, const ColunasLancamento& colunas,
                     ChaveLancamento chave = ChaveLancamento::Reservada);
// Writes `colunas` over cash-book row `codigo` (a row its posting wrote, changed by the user).
void alterarLinhaCaixa(Conexao& conexao, int codigo, const ColunasLancamento& colunas);
int lancarLinhaReceber(Conexao& conexao, const ColunasLancamento& colunas,
                       ChaveLancamento chave = ChaveLancamento::Reservada);
int lancarLinhaFichaCliente(Conexao& conexao, const ColunasLancamento& colunas,
                            ChaveLancamento chave = ChaveLancamento::Reservada);

// Deletes the cash-book rows of `venda` of one kind, history, account and method (a row posted again replaces
// the earlier one; 0 stands for an empty account or method); returns how many went. Another posting of the
// sale with the same kind and history (a deposit) stays.
int apagarCaixaVenda(Conexao& conexao, int venda, const QString& tipoMovimento, const QString& historico,
                     int conta, int forma);

// One open receivable (CRECEBER, SITUACAO "A") issued today.
struct TituloReceber {
    int empresa = 0;
    int cliente = 0; // FKCLIENTE; 0 stores none
    QString doc;     // cut at 15
    Currency valor;  // at 2 decimals; also what is left to receive
    QDate vencimento;
    QString historico; // cut at 50
    int forma = 0;     // FPG_VENDA
    int vendedor = 0;  // 0 stores none
    QString tipo;      // TIPO (the receivable's kind); empty stores NULL
    QString cartao;    // CARTAO; empty stores NULL
    int venda = 0;     // FK_VENDA
};
int lancarReceber(Conexao& conexao, const TituloReceber& t,
                  ChaveLancamento chave = ChaveLancamento::Reservada);

// One debit of the customer's ledger (PESSOA_CONTA), issued and due today, blocked until the sale is
// finished.
struct DebitoFichaCliente {
    int empresa = 0;
    int pessoa = 0;    // 0 stores none
    QString documento; // cut at 10
    QString historico; // cut at 50
    Currency valor;    // SAIDA
    int venda = 0;     // FKVENDA
};
int lancarFichaCliente(Conexao& conexao, const DebitoFichaCliente& d,
                       ChaveLancamento chave = ChaveLancamento::Reservada);

// A register's shift (CONTAS of TIPO "S"): opened for `usuario` with shift `lote` on terminal `terminal`
// (TERMINAL_ABERTURA) when it is active and not open; moved to another terminal, or closed, only when that
// same shift of that user is open. Each answers whether it changed the row; a lock conflict with another
// terminal is raised as the database raised it.
bool abrirTurnoCaixa(Conexao& conexao, int conta, int lote, int usuario, const QString& terminal = {});
bool assumirTurnoCaixa(Conexao& conexao, int conta, int lote, int usuario, const QString& terminal);
bool fecharTurnoCaixa(Conexao& conexao, int conta, int lote, int usuario);

} // namespace ortaga::financeiro
