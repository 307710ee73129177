#pragma once

#include "Conexao.h"

#include <QMap>
#include <QString>
#include <QStringList>

// A sale's closing run by a child process that kills itself (SIGKILL) at a chosen point, and the check of
// what the database kept. The child takes the database as a file path (embedded, Classic mode through the
// FIREBIRD root of the test) or as a path on a server, so the same scenario runs on both.
namespace ortaga::test {

// The points between the closing's steps, in the order they are reached.
extern const QStringList PontosFechamento;

struct ExecucaoFilho {
    bool morto = false; // ended by SIGKILL
    int codigoSaida = 0;
    QString saida; // what it wrote (its error when it failed)
};

// Runs the child program `fechamento_filho` (next to the test binary): it closes sale `venda` of company 1 as
// user 3 (postings, then finishing without a fiscal receipt in register `caixa`, shift `lote`) on `banco` and
// kills itself at `ponto` (empty: runs to the end). `host` empty: embedded. `junto`: posting and finishing
// in the one call of a register that finishes at once (FechaVenda::concluir).
ExecucaoFilho fecharEmFilho(const QString& banco, int venda, const QString& ponto, int caixa, int lote,
                            const QString& host = {}, int porta = 0, bool junto = false);

// What the database holds of one sale.
struct RetratoVenda {
    QString situacao;
    int movimentos = 0; // CONTAS_MOVIMENTO rows
    int dinheiro = 0;   // the finished sale's cash row of the cash book ("DP" ... " DINHEIRO")
    int receber = 0;    // CRECEBER rows
    int ficha = 0;      // PESSOA_CONTA rows
    int caixa = 0;      // other CAIXA rows
    int linhas = 0, linhasFechadas = 0, linhasZeradas = 0;
    QMap<int, QString> estoque; // QTD_ATUAL of the sale's products
    QString texto() const;
};
RetratoVenda retratarVenda(Conexao& conexao, int venda);

// Empty when `r` is whole: closed (SITUACAO "F", one movement, the cash row and the postings of `fechada`,
// every line "F", none at zero) or still open (no movement, no cash row, the postings of `fechada` all there
// or none); and the stock
// is `estoque`. Otherwise what is half done.
QString metadeDoFechamento(const RetratoVenda& r, const RetratoVenda& fechada,
                           const QMap<int, QString>& estoque);

} // namespace ortaga::test
