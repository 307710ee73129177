#pragma once

#include "Conexao.h"
#include "Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTime>
#include <QVariantMap>

// The summary of a register shift: the lines computed from its movements, receipts and sale payments, kept
// in RESUMO_CAIXA with the cash counted at the closing, and the closing's cash-book posting. Also the sales
// list of the sale screen and the shifts a user worked on a day. Each operation owns its SQL and transaction.
namespace ortaga::pos {

// One line of a shift's summary (a RESUMO_CAIXA row, or a line computed for it).
struct TResumo {
    int Codigo = 0;
    int Lote = 0;
    int Usuario = 0;
    int Fpg = 0;
    int Caixa = 0;
    int FkEmpresa = 0;
    QDateTime Data;
    QString Flag; // "A" computed, "B" the counted cash
    QString Historico;
    QString Tipo; // payment type letter; "D" cash
    Currency Entrada, Saida;
};

// A finished or cancelled sale of the sales list.
struct VendaConsulta {
    int codigo = 0;
    QString cliente; // the customer's FANTASIA
    QDateTime momento;
    Currency acrescimo;
    Currency desconto;
    Currency total;
    QString tela;
    QString situacao; // "F" or "C"
};

// A line of a sale in the sales list.
struct ItemConsulta {
    int item = 0;
    int produto = 0;
    QString descricao; // the product's
    Currency preco;
    QString quantidade; // as stored, 3 places
    Currency valorItem;
    Currency desconto;
    Currency total;
};

// Totals the printed summaries show: cash lines (TIPO "D", counted cash included) and the others. The cash
// balance is money out less money in, so after a closing it is counted less expected cash.
struct TRelatorio {
    Currency EntradaD, SaidaD, TotalD;
    Currency EntradaT, SaidaT, TotalT;
};

// Totals of all stored rows of a shift.
struct TotaisResumo {
    Currency entrada, saida;
    Currency saldo() const { return entrada - saida; }
};

// Whose shift it was and on which register, as its stored rows (or its movements) tell.
struct TurnoResumo {
    QString login;
    int caixa = 0;
    QString descricaoCaixa;
};

// A shift a user worked on one day, with the time of its first and last movement that day.
struct TurnoDia {
    int lote = 0;
    QString descricao;
    QTime inicio, fim;
    QString periodo() const; // "hh:mm - hh:mm"
};

// Texts of the summary.
inline const QString TextoAbertura = QStringLiteral("ABERTURA DE CAIXA");
inline const QString TextoFechamento = QStringLiteral("FECHAMENTO DE CAIXA");

// The checks of the counted cash against the expected cash: the message refusing it, or empty. Only
// finishing the closing requires cash to be counted when some is expected.
QString conferirDinheiro(Currency esperado, Currency contado, bool finalizando);

// A closing being finished: the shift, its register and user, the company, and the cash counted.
struct FechamentoTurno {
    int lote = 0;
    int usuario = 0;
    int caixa = 0; // CONTAS.CODIGO
    int empresa = 0;
    Currency contado;
};

class ResumosCaixa {
public:
    explicit ResumosCaixa(Conexao& conexao);

    // The lines computed from the shift's movements, settlements and sale payments: opening, supplies,
    // withdrawals by their text, receipts by customer and type, sale payments (less change) by method and
    // type. Only lines with money in or out above zero.
    QList<TResumo> consultar(int usuario, int lote);

    // Stores the computed lines again (dropping every stored row of the shift, the counted cash included),
    // in one transaction. A failure is logged ("Erro -34: ") and raised again.
    void ExecutaSql(int usuario, int lote, int caixa, int empresa);

    // Stored rows of the shift, by flag and text.
    QList<TResumo> linhas(int usuario, int lote);
    TotaisResumo totais(int usuario, int lote);
    // Expected cash: the computed cash lines. A failure is logged ("Erro -35: ") and raised again.
    Currency Dinheiro(int usuario, int lote);
    TRelatorio relatorio(int usuario, int lote);
    TurnoResumo turno(int usuario, int lote);

    // Replaces the shift's counted-cash row with one of `contado` rounded to cents, in one transaction.
    void FechaCaixa(const FechamentoTurno& f);
    // Records the counted cash and, when it is above zero and the shift has no closing posting yet, posts the
    // closing in the cash book, in one transaction. True when it posted.
    bool Finaliza(const FechamentoTurno& f);

    // Finished and cancelled sales of the period (total above zero), the latest of a day first.
    QList<VendaConsulta> vendas(const QDate& inicio, const QDate& fim);
    // Items of a sale in item order.
    QList<ItemConsulta> itensVenda(int venda);

    // The company's EXIBE_RESUMO_CAIXA is "S": the cashier sees the figures when closing (the first company
    // when `empresa` is 0).
    bool exibeResumo(int empresa);

    // Users (CODIGO, LOGIN) and the shifts of one of them on a day.
    QList<QPair<int, QString>> usuarios();
    QList<TurnoDia> turnosDoDia(const QDate& data, int usuario);

private:
    void LimpaFechamento(int usuario, int lote);
    void InsereResumo(const TResumo& r);
    Conexao& m_conexao;
};

} // namespace ortaga::pos
