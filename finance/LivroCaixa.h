#pragma once

#include "CodigosFinanceiros.h"
#include "Conexao.h"
#include "Currency.h"
#include "Lista.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <optional>

// The cash book (CAIXA): the movements of a period with their search and sort, the balances, the summary by
// payment-method kind, and the hand-made income and expense rows with the rules that guard the automatic
// ones.
namespace ortaga::financeiro {

// Grid columns of the cash book, in order.
enum class ColunaCaixa { Codigo, Emissao, Documento, Historico, Plano, Conta, Entrada, Saida };
inline constexpr int QuantidadeColunasCaixa = 8;
QString tituloColuna(ColunaCaixa coluna); // "Código", "Emissão" ...

// What the list shows. The search text applies to the sort column; it filters the balances as it filters the
// rows, while the sort itself never filters anything.
struct FiltroCaixa {
    int empresa = 0;
    QDate inicio;
    QDate fim;
    int conta = 0; // 0: every account of the company
    ColunaCaixa coluna = ColunaCaixa::Codigo;
    bool decrescente = false;
    QString busca;
    bool pesquisaPorParte = false; // EMPRESA.PESQUISA_POR_PARTE "S": texts match anywhere
};

// Rows of the list: CAIXA's columns plus VIRTUAL_PLANO, VIRTUAL_CONTA and VIRTUAL_CONTA2 (plan, account and
// second account names); ENTRADA, SAIDA and SALDO as Currency.
struct Lancamentos {
    QStringList colunas;
    QList<QVariantList> linhas;

    int quantidade() const { return static_cast<int>(linhas.size()); }
    QVariant valor(int linha, const QString& coluna) const;
};

struct TotaisCaixa {
    Currency saldoAnterior; // every row before the start date
    Currency entradas;      // rows of the period
    Currency saidas;
    Currency saldo() const { return saldoAnterior + entradas - saidas; }
};

// One line of the summary by payment-method kind; `tipo` is null for rows without a method.
struct ResumoForma {
    QVariant tipo;
    QString rotulo;
    Currency entrada;
    Currency saida;
};

// Period typed in the list: both dates as "dd/mm/yyyy".
struct Periodo {
    QDate inicio;
    QDate fim;
};
struct ErroPeriodo {
    QString mensagem;
    bool focoNoFim = true; // else on the start date
};
// The period, or the refusal: a date that cannot be read, a start after the end, an end after `hoje`.
std::optional<ErroPeriodo> lerPeriodo(const QString& inicio, const QString& fim, const QDate& hoje,
                                      Periodo& periodo);

// The "PARAMETRO" text of the printed list.
QString parametroRelatorio(const QDate& inicio, const QDate& fim, const QString& busca, ColunaCaixa coluna);

// A hand-made row as the entry editor fills it.
struct LancamentoManual {
    int codigo = 0; // 0: a new row
    int empresa = 0;
    QDate emissao;
    QString documento;
    QString historico;
    int plano = 0;
    int conta = 0;
    int forma = 0;
    Currency entrada;
    Currency saida;
};

// Which amount the user may type: a credit entry takes money in only, a debit entry money out only.
struct CamposValor {
    bool entrada = true;
    bool saida = true;
};
CamposValor camposValor(std::optional<NaturezaPlano> natureza);

// Refusal of an editor save, with the field that takes the focus.
struct RecusaLancamento {
    enum class Campo { Plano, Conta, Forma, Entrada, Saida, Emissao } campo;
    QString mensagem;
};

// Refusal of a change or a deletion: `erro` when it is raised as an error (else a plain message).
struct Recusa {
    QString mensagem;
    bool erro = false;
    explicit operator bool() const { return !mensagem.isEmpty(); }
};

class LivroCaixa {
public:
    explicit LivroCaixa(Conexao& conexao);

    Lancamentos lancamentos(const FiltroCaixa& filtro);
    TotaisCaixa totais(const FiltroCaixa& filtro);
    // Kinds of the period's rows of the company (account and search do not apply), by kind.
    QList<ResumoForma> resumoPorForma(const FiltroCaixa& filtro);

    // Company settings the list follows.
    struct Preferencias {
        bool pesquisaPorParte = false;
        bool ocultarSaldoAnterior = false;
    };
    Preferencias preferencias(int empresa);

    // Accounts that take hand-made rows (every kind but registers), by name; the filter's list starts with
    // 0 "<todas as contas>".
    Lista contas();
    Lista contasFiltro();
    Lista planos(); // every chart entry, by name
    Lista formas(); // payment methods other than store credit ("F") and "NOTINHA" ("N"), by name
    QString nomeConta(int conta);
    std::optional<NaturezaPlano> naturezaPlano(int plano);

    // One row by code with the names of the list; empty when it is gone.
    std::optional<QVariantMap> ler(int codigo);

    // Why the row cannot be changed or deleted here; empty when it can (the supervisor's authorisation is
    // the screen's part).
    Recusa recusaAlteracao(int codigo);
    Recusa recusaExclusao(int codigo);
    // Deletes the row; both rows of a transfer go together. Refused rows are never deleted.
    void excluir(int codigo);

    // Saves a hand-made row: "RD" with money in, else "DD"; the amount the entry's plan does not take is 0.
    // Returns the refusal, or nothing when saved (a new row gets its code in `lancamento.codigo`).
    std::optional<RecusaLancamento> gravar(LancamentoManual& lancamento, const QDate& hoje);

private:
    Conexao& m_conexao;
};

// The mirror row of a posted row that moves money between two accounts (FKCONTA to FK_CONTA1): the same
// amounts the other way round on the second account. Both rows carry the posted row's code as their transfer
// link, so the pair is deleted together. Returns the mirror's code.
int espelharTransferencia(Conexao& conexao, const QVariantMap& postada, const QDate& hoje);

} // namespace ortaga::financeiro
