#pragma once

#include "Conexao.h"
#include "Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

#include <optional>

// The cash registers of the sale screen: CONTAS rows of type "S" opened for one user under a new shift number
// (LOTE), the movements of that shift (CONTAS_MOVIMENTO) with their cash-book rows, and the closing. Each
// operation is one transaction.
namespace ortaga::pos {

struct FechamentoTurno;

struct CaixaAberto {
    int codigo = 0;
    QString descricao;
    QDate dataAbertura;
    int lote = 0;
};

// The user's shift as another terminal opened it.
struct CaixaEmOutroTerminal {
    CaixaAberto caixa;
    QString terminal; // VENDAS_TERMINAIS.NOME of the terminal that opened it
};

struct ContaCaixa {
    int codigo = 0;
    QString descricao;
};

struct MovimentoCaixa {
    QDate data;
    QTime hora;
    QString historico;
    Currency entrada, saida;
};

struct ResumoCaixa {
    QList<MovimentoCaixa> movimentos;
    Currency entradas, saidas;
    Currency saldo() const { return entradas - saidas; }
};

// What an opening asked for came to: the register opened, or why nothing was written.
struct ResultadoAbertura {
    enum class Situacao {
        Aberto,
        JaAbertoDoUsuario, // the user holds this register open (on another terminal)
        Ocupado,           // another user took it meanwhile, or it is no free register
    } situacao = Situacao::Ocupado;
    CaixaAberto caixa;
    QString terminal; // JaAbertoDoUsuario: the terminal holding the user's shift (empty: not recorded)
    QString mensagem() const;
};

// What a closing came to, and the message the cashier reads (empty when closed as asked).
struct ResultadoFechamento {
    enum class Situacao {
        Fechado,
        FinanceiroMantido, // closed; the open sale's money was kept, some of it already received
        JaFechado,         // the shift was no longer open: nothing written
    } situacao = Situacao::Fechado;
    QString mensagem() const;
};

// A supply (money in) or a withdrawal (money out) typed by the cashier.
struct LancamentoCaixa {
    bool suprimento = true;
    QString historico;
    int plano = 0;                  // PLANO.CODIGO; 0 while none is chosen
    bool sangriaCaixaGeral = false; // withdrawal sent to the general cash (else money taken out)
    Currency valor;
};

// A movement the checks refused: the message as the cashier sees it; nothing was written.
struct RecusaLancamento {
    enum class Campo { Historico, Plano, Valor } campo;
    QString mensagem;
};

// A register row of the cash book (TIPO_MOVIMENTO "VA") on the company's general cash account, paid in cash.
struct LivroCaixaVA {
    int empresa = 0;
    int usuario = 0;
    int plano = 0;
    QString doc;
    QString historico;
    Currency entrada, saida;
    int lote = 0;        // the shift (ID_SUBCAIXA); 0 leaves it empty
    bool resumo = false; // RESUMO_CAIXA "S": the closing of a shift, which the cash book never deletes
};
// Inserts the row inside the caller's transaction.
void lancarLivroCaixa(Conexao& conexao, const LivroCaixaVA& l);

// Amount typed in the Brazilian form ("1.234,56"; "12.5" also reads; empty is zero); nullopt when it is not
// a number.
std::optional<Currency> lerValor(const QString& texto);

// A register closing whose backups are not made yet: the file "backup/fechamento-pendente" of the program
// folder names its shift from just before the closing's transaction until the backups are done, so the next
// start can make them when the program was stopped in between.
struct FechamentoPendente {
    int caixa = 0; // CONTAS.CODIGO
    int lote = 0;
    int usuario = 0;
};
void marcarFechamentoPendente(const QString& pastaPrograma, const FechamentoPendente& f);
std::optional<FechamentoPendente> fechamentoPendente(const QString& pastaPrograma);
void limparFechamentoPendente(const QString& pastaPrograma);

class Caixas {
public:
    explicit Caixas(Conexao& conexao);

    // The register the user holds open, if any. With `terminal`, only a shift opened on that terminal (or
    // one whose terminal was not recorded): a shift of the user on another terminal is not this one's.
    std::optional<CaixaAberto> SituacaoCaixa(int usuario, const QString& terminal = {});
    // The user's shift open on a terminal other than `terminal`, if any.
    std::optional<CaixaEmOutroTerminal> caixaEmOutroTerminal(int usuario, const QString& terminal);
    // Makes the user's open shift `caixa` the shift of `terminal`; false when it is no longer open for the
    // user.
    bool assumirCaixa(const CaixaAberto& caixa, int usuario, const QString& terminal);
    // Active sale registers that are free (never opened or closed), by description.
    QList<ContaCaixa> caixasLivres();
    // Why no register is free, as the cashier reads it: there is no active register account at all, or
    // every one is open for another user.
    QString motivoSemCaixaLivre();

    // Opens a free register for the user under a new shift number, in one transaction: the register row,
    // the opening movement "ABERTURA DE CAIXA " of `valorInicial` and, when it is above zero, its cash-book
    // row, recording `terminal` as the one that opened it. Only a register still free is taken, so two
    // terminals choosing the same one cannot both open it.
    // Throws ortaga::Erro "Plano de contas não foi encontrado!" when the company has no opening plan, or on
    // a negative amount.
    ResultadoAbertura abrirCaixa(int conta, int usuario, int empresa, Currency valorInicial,
                                 const QString& terminal = {});

    // Cash the shift holds: opening, supplies and cash received (sales' cash less their change, cash
    // receipts of receivables taken in the shift), less earlier withdrawals.
    Currency saldoDinheiro(const CaixaAberto& caixa, int usuario);

    // Checks and posts a supply or withdrawal of the open register with its cash-book row, in one
    // transaction. Returns the refusal, or nothing when posted (`codigo` gets the movement's code).
    std::optional<RecusaLancamento> lancarMovimento(const CaixaAberto& caixa, int usuario, int empresa,
                                                    const LancamentoCaixa& lancamento, int* codigo = nullptr);

    ResumoCaixa resumo(int conta, int lote);
    // Whether `caixa` (register and shift) is still open for `usuario`.
    bool turnoAberto(const CaixaAberto& caixa, int usuario);
    // Closes the shift `caixa` of `usuario`, in one transaction: the register becomes free and the screen's
    // open sale (`vendaAberta`, 0 for none) loses its money records and register movements unless money was
    // already received on it. Only that very shift is closed: when it is no longer open for the user (closed
    // by another terminal, even one that opened the register again since) nothing changes.
    ResultadoFechamento fecharCaixa(const CaixaAberto& caixa, int usuario, int vendaAberta);
    // The register's closing as one write: the cash counted and the closing's cash-book posting
    // (ResumosCaixa::Finaliza) and the register made free (fecharCaixa), in one transaction, so a crash
    // leaves the shift either open as it was or closed whole. Nothing is written when the shift is no longer
    // open for the user (JaFechado).
    ResultadoFechamento encerrarTurno(const CaixaAberto& caixa, int usuario, int vendaAberta,
                                      const FechamentoTurno& fechamento);

private:
    int proximoLote();
    Conexao& m_conexao;
};

} // namespace ortaga::pos
