/*
 * Computes late interest, takes back money already posted and cleans up the remittances that go
 * with it, working on the finance tables through one shared connection. Reversing a settlement
 * deletes it with its cash-book rows, then rebuilds the title from the settlements that remain
 * instead of subtracting the removed one, so the delete must come before the recalculation.
 * Reversing a sale reads its titles first and stops if money was received on one of them.
 * Remittance files are dealt with last, once the rows are settled.
 */
#include "Financeiro.h"

#include "CodigosFinanceiros.h"
#include "GravaLog.h"
#include "Numerador.h"
#include "Programa.h"
#include "Schema.h"
#include "Titulos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ortaga::financeiro {

// The count is normalised before the cut, so 0, 5 or a negative count ends up as 2. For example
// 2.3456 gives 2.345 with `casas` 3 and 2.34 with `casas` 5.
Currency Truncar(int casas, Currency valor) {
    if (casas != 1 && casas != 3 && casas != 4)
        casas = 2;
    return valor.truncated(casas);
}

// Grace decides whether there is delay but is not subtracted from it. With a due date of 10 March
// and 5 grace days, 15 March still gives 0 and 16 March gives 6, not 1. An invalid date on either
// side also gives 0, so a title without a due date bears no interest.
int DiasAtraso(int carencia, const QDate& vencimento, const QDate& hoje) {
    if (!vencimento.isValid() || !hoje.isValid() || vencimento.addDays(carencia) >= hoje)
        return 0;
    return static_cast<int>(vencimento.daysTo(hoje));
}

// The result is linear in the days: 0.03 per day and 6 days late give 0.18 percent. Inside the
// grace period the factor is 0 and so is the rate.
Currency CalculaJuros(Currency jurosDia, int carencia, const QDate& vencimento, const QDate& hoje) {
    return jurosDia * DiasAtraso(carencia, vencimento, hoje);
}

int proximoCodigo(Conexao& conexao, const QString& tabela) {
    return static_cast<int>(proximaChave(conexao, tabela, QStringLiteral("CODIGO")));
}

Financeiro::Financeiro(Conexao& conexao) : m_conexao(conexao) {}

// The terms are read from EMPRESA at each call, so a change there counts from the next call on. An
// unknown company gives a zero rate instead of an error.
Currency Financeiro::jurosTitulo(int empresa, const QDate& vencimento, const QDate& hoje) {
    Consulta c(m_conexao, QStringLiteral("SELECT JUROS_DIA, CARENCIA_JUROS FROM EMPRESA WHERE CODIGO = :E"));
    c.bind(QStringLiteral(":E"), empresa).executar();
    if (!c.proximo())
        return {};
    return CalculaJuros(c.moeda(QStringLiteral("JUROS_DIA")),
                        static_cast<int>(c.inteiro(QStringLiteral("CARENCIA_JUROS"))), vencimento, hoje);
}

// `recebimento` is the code of a settlement, not of a title: CAIXA.FKRECEBER is matched with the
// former, while the column of the same name in CRRECEBIMENTO points to the title. Passing a title
// code could delete the cash-book rows of an unrelated settlement.
void Financeiro::LimpaCaixa(int recebimento) {
    m_conexao.executar(QStringLiteral("DELETE FROM CAIXA WHERE FKRECEBER = :CODIGO"),
                       {{QStringLiteral(":CODIGO"), recebimento}});
}

// The same split holds on the payable side: FKPAGAR is matched here with a payment code, but in
// CPPAGAMENTO with a title code.
void Financeiro::LimpaCaixaPagar(int pagamento) {
    m_conexao.executar(QStringLiteral("DELETE FROM CAIXA WHERE FKPAGAR = :CODIGO"),
                       {{QStringLiteral(":CODIGO"), pagamento}});
}

// There is no filter on company or state, so the customer's paid titles are unmarked along with
// the open ones.
void Financeiro::limpaFlagCR(int cliente) {
    m_conexao.executar(QStringLiteral("UPDATE CRECEBER SET FLAG = 'N' WHERE FKCLIENTE = :C"),
                       {{QStringLiteral(":C"), cliente}});
}

void Financeiro::limpaFlagCP(int fornecedor) {
    m_conexao.executar(QStringLiteral("UPDATE CPAGAR SET FLAG = 'N' WHERE FKFORNECE = :F"),
                       {{QStringLiteral(":F"), fornecedor}});
}

namespace {

struct Somas {
    Currency juros, desconto, recebido;
};

// The table and column names are pasted into the SQL, so they must be literals from the code; the
// title code is bound.
Somas somar(Conexao& conexao, const QString& tabela, const QString& chaveTitulo, int titulo) {
    Consulta c(conexao, QStringLiteral("SELECT SUM(JUROS) AS JUROS, SUM(DESCONTO) AS DESCONTO, "
                                       "SUM(VALOR_RECEBIDO) AS RECEBIDO FROM %1 WHERE %2 = :T")
                            .arg(tabela, chaveTitulo));
    c.bind(QStringLiteral(":T"), titulo).executar();
    Somas s;
    // An aggregate without GROUP BY yields one row even when no settlement is left, with NULL
    // sums. Reopening a title depends on those sums reading as zero.
    if (c.proximo()) {
        s.juros = c.moeda(QStringLiteral("JUROS"));
        s.desconto = c.moeda(QStringLiteral("DESCONTO"));
        s.recebido = c.moeda(QStringLiteral("RECEBIDO"));
    }
    return s;
}

// State after a reversal: open when nothing is left paid, partly paid while something is paid and something
// open; otherwise the state stays (remaining settlements may still cover the title).
std::optional<SituacaoTitulo> situacaoAposEstorno(Currency pago, Currency restante) {
    // For a title of 100, nothing paid gives open, and 40 paid with 60 left gives partly paid.
    // With 100 paid and 0 left there is no value, and the caller leaves the state alone.
    if (pago.isZero())
        return SituacaoTitulo::Aberto;
    if (restante > Currency() && pago > Currency())
        return SituacaoTitulo::Parcial;
    return std::nullopt;
}

// The recomputed sums of title `titulo`, with its state when the reversal changes it.
void gravarRecalculo(Conexao& conexao, Lado lado, int titulo, const QString& colunas,
                     const Parametros& valores, std::optional<SituacaoTitulo> situacao) {
    // A new state is handed to gravarSituacaoTitulo together with the sums; without one, a plain
    // UPDATE writes the sums. The markers in `colunas` must match `valores`, and :T must stay free
    // because the key is added under that name.
    if (situacao) {
        gravarSituacaoTitulo(conexao, lado, titulo, *situacao, {colunas, {}, valores});
        return;
    }
    Parametros p = valores;
    p.emplace_back(QStringLiteral(":T"), titulo);
    conexao.executar(
        QStringLiteral("UPDATE %1 SET %2 WHERE CODIGO = :T")
            .arg(lado == Lado::Receber ? QStringLiteral("CRECEBER") : QStringLiteral("CPAGAR"), colunas),
        p);
}

} // namespace

void Financeiro::recalcularReceber(int titulo) {
    Consulta t(m_conexao, QStringLiteral("SELECT VALOR FROM CRECEBER WHERE CODIGO = :T"));
    t.bind(QStringLiteral(":T"), titulo).executar();
    if (!t.proximo())
        return; // a settlement of a title that is gone: nothing to recompute
    const Currency valor = t.moeda(QStringLiteral("VALOR"));
    const Somas s = somar(m_conexao, QStringLiteral("CRRECEBIMENTO"), QStringLiteral("FKRECEBER"), titulo);
    // Interest is part of the money received but does not reduce the debt, while a discount
    // reduces it without money coming in. For a title of 100 with 55 received, 5 of it interest,
    // and a discount of 10, the rest is 100 - (55 - 5 + 10) = 40.
    const Currency restante = valor - (s.recebido - s.juros + s.desconto);
    gravarRecalculo(m_conexao, Lado::Receber, titulo,
                    QStringLiteral("DATA_RECEBIMENTO = NULL, DESCONTO = :D, JUROS = :J, VRECEBIDO = :R, "
                                   "VL_RESTANTE = :V"),
                    {{QStringLiteral(":D"), s.desconto.toString(4)},
                     {QStringLiteral(":J"), s.juros.toString(4)},
                     {QStringLiteral(":R"), s.recebido.toString(4)},
                     {QStringLiteral(":V"), restante.toString(4)}},
                    situacaoAposEstorno(s.recebido, restante));
}

void Financeiro::recalcularPagar(int titulo) {
    Consulta t(m_conexao, QStringLiteral("SELECT VALOR FROM CPAGAR WHERE CODIGO = :T"));
    t.bind(QStringLiteral(":T"), titulo).executar();
    if (!t.proximo())
        return;
    const Currency valor = t.moeda(QStringLiteral("VALOR"));
    const Somas s = somar(m_conexao, QStringLiteral("CPPAGAMENTO"), QStringLiteral("FKPAGAR"), titulo);
    // The same balance as for receivables with the bracket opened: 100 + 5 - 10 - 55 = 40. The two
    // formulas must stay equivalent.
    const Currency restante = valor + s.juros - s.desconto - s.recebido;
    gravarRecalculo(m_conexao, Lado::Pagar, titulo,
                    QStringLiteral("DESCONTO = :D, JUROS = :J, VLPAGO = :R, VL_RESTANTE = :V"),
                    {{QStringLiteral(":D"), s.desconto.toString(4)},
                     {QStringLiteral(":J"), s.juros.toString(4)},
                     {QStringLiteral(":R"), s.recebido.toString(4)},
                     {QStringLiteral(":V"), restante.toString(4)}},
                    situacaoAposEstorno(s.recebido, restante));
}

void Financeiro::estornarRecebimento(int recebimento, std::optional<int> sessaoCaixa) {
    Consulta r(m_conexao,
               QStringLiteral("SELECT FKRECEBER, ID_SUBCAIXA FROM CRRECEBIMENTO WHERE CODIGO = :C"));
    r.bind(QStringLiteral(":C"), recebimento).executar();
    if (!r.proximo())
        throw Erro(QStringLiteral("Não existem parcelas para serem estornadas"));
    // The title code is taken now because the settlement row that holds it is about to be deleted.
    const int titulo = static_cast<int>(r.inteiro(QStringLiteral("FKRECEBER")));
    // When a session is given, a settlement stored without one is refused too, as it does not
    // belong to that session. Without `sessaoCaixa` the test is skipped.
    if (sessaoCaixa &&
        (r.nulo(QStringLiteral("ID_SUBCAIXA")) || r.inteiro(QStringLiteral("ID_SUBCAIXA")) != *sessaoCaixa))
        throw Erro(QStringLiteral("Recebimento não foi feita por este caixa!"));

    Transacao t(m_conexao);
    m_conexao.executar(QStringLiteral("DELETE FROM CRRECEBIMENTO WHERE CODIGO = :C"),
                       {{QStringLiteral(":C"), recebimento}});
    LimpaCaixa(recebimento);
    // The sums come from the table, so before the delete this would count the reversed settlement
    // again and leave the title as it was.
    recalcularReceber(titulo);
    t.commit();
}

void Financeiro::estornarPagamento(int pagamento) {
    Consulta p(m_conexao, QStringLiteral("SELECT FKPAGAR FROM CPPAGAMENTO WHERE CODIGO = :C"));
    p.bind(QStringLiteral(":C"), pagamento).executar();
    // Unlike a receivable settlement, a missing payment ends quietly, so repeating the call for
    // the same code changes nothing.
    if (!p.proximo())
        return; // no current payment: nothing to reverse
    const int titulo = static_cast<int>(p.inteiro(QStringLiteral("FKPAGAR")));

    Transacao t(m_conexao);
    const Parametros chave{{QStringLiteral(":C"), pagamento}};
    m_conexao.executar(QStringLiteral("DELETE FROM CPPAGAMENTO WHERE CODIGO = :C"), chave);
    LimpaCaixaPagar(pagamento);
    recalcularPagar(titulo);
    t.commit();
}

// The row itself is not examined; whether it may go is decided before the call. A debit has no
// cash-book row, so for it the first delete matches nothing.
void Financeiro::excluirLancamentoFicha(int lancamento) {
    Transacao t(m_conexao);
    const Parametros chave{{QStringLiteral(":C"), lancamento}};
    m_conexao.executar(QStringLiteral("DELETE FROM CAIXA WHERE FK_FICHA_CLI = :C"), chave);
    m_conexao.executar(QStringLiteral("DELETE FROM PESSOA_CONTA WHERE CODIGO = :C"), chave);
    t.commit();
}

void Financeiro::cancelarRemessa(const QString& remessa) {
    // No id, no remittance: an empty id must not cancel the remittances stored without one.
    if (remessa.trimmed().isEmpty())
        return;
    // The record stays and is merely marked. No transaction is opened here because both callers
    // already hold one.
    m_conexao.executar(
        QStringLiteral("UPDATE CBR_REMESSA SET CANCELADA = 'S' WHERE ID_CBR_REMESSA_UUID = :ID"),
        {{QStringLiteral(":ID"), remessa}});
}

// The program's own folder always heads the list, and configured folders follow when not blank.
// Whether they exist is not checked here: the caller passes over those that do not resolve.
QStringList Financeiro::pastasRemessa() {
    QStringList pastas{QDir(pastaPrograma()).filePath(QStringLiteral("Boleto"))};
    Consulta c(m_conexao, QStringLiteral("SELECT DISTINCT DIRENVIA FROM CBR_CONFIG"));
    c.executar();
    while (c.proximo())
        if (!c.texto(QStringLiteral("DIRENVIA")).trimmed().isEmpty())
            pastas << c.texto(QStringLiteral("DIRENVIA")).trimmed();
    return pastas;
}

void Financeiro::apagarArquivoRemessa(const QString& arquivo) {
    if (arquivo.trimmed().isEmpty())
        return;
    // A relative path is the program folder's (the Boleto folder is written there), never the current
    // folder's.
    const QFileInfo info(QDir(pastaPrograma()).absoluteFilePath(arquivo.trimmed()));
    // A file that is already gone counts as done and is not logged.
    if (!info.exists())
        return;
    // The path comes from the database: it is followed to the real file and deleted only when that file is
    // a plain file inside one of the folders where remittances are written.
    const QString real = info.canonicalFilePath();
    bool dentro = false;
    for (const QString& p : pastasRemessa()) {
        const QString pasta = QFileInfo(p).canonicalFilePath();
        // The slash closes the folder name: with the folder /app/Boleto, /app/Boleto/a.rem matches
        // but /app/Boleto2/a.rem does not. A folder that does not exist resolves to an empty path,
        // which would shrink the prefix to a bare slash and match every absolute Unix path, hence
        // the first test.
        if (!pasta.isEmpty() && real.startsWith(pasta + QLatin1Char('/')))
            dentro = true;
    }
    if (!dentro || !QFileInfo(real).isFile()) {
        GravaLog(QStringLiteral("Arquivo de remessa fora da pasta de remessas não foi apagado: ") + arquivo);
        return;
    }
    // A failed delete is logged, not thrown, since the database work is finished by then and need
    // not be undone for a leftover file.
    if (!QFile::remove(real))
        GravaLog(QStringLiteral("Não foi possível apagar o arquivo de remessa: ") + real);
}

void Financeiro::DeletaRemessa(const QString& arquivo, const QString& remessa) {
    {
        // The inner block ends the transaction before the file is handled, so an error in the
        // update leaves the file in place. A blank `remessa` cancels nothing, yet `arquivo` is
        // still processed.
        Transacao t(m_conexao);
        cancelarRemessa(remessa);
        t.commit();
    }
    apagarArquivoRemessa(arquivo);
}

void Financeiro::EstornaFinanceiro(int venda) {
    const Parametros chave{{QStringLiteral(":V"), venda}};
    QStringList arquivos;
    {
        Transacao t(m_conexao);
        // Money received on a title is never thrown away: such a sale changes through its settlements'
        // reversal first (checked on every title before anything is written). The same read tells whether
        // the sale has cash-book and ledger rows at all: a sale posted for the first time deletes nothing.
        Consulta r(
            m_conexao,
            QStringLiteral("SELECT R.CODIGO, CASE WHEN COALESCE(R.VRECEBIDO, 0) > 0 THEN 1 ELSE 0 END "
                           "AS RECEBIDO, R.REMESSA_ARQUIVO, R.ID_CBR_REMESSA_UUID, CASE WHEN EXISTS "
                           "(SELECT 1 FROM CAIXA WHERE FKVENDA = :VC) THEN 1 ELSE 0 END AS CAIXA, CASE "
                           "WHEN EXISTS (SELECT 1 FROM PESSOA_CONTA WHERE FKVENDA = :VP) THEN 1 ELSE 0 "
                           "END AS FICHA FROM RDB$DATABASE LEFT JOIN CRECEBER R ON R.FK_VENDA = :V"));
        // RDB$DATABASE has exactly one row in Firebird, so the left join returns a row even for a
        // sale without titles; otherwise the two EXISTS flags would be lost with it. The sale code
        // is bound under three names, one for each place it is used.
        r.bind(chave).bind(QStringLiteral(":VC"), venda).bind(QStringLiteral(":VP"), venda).executar();
        QStringList remessas;
        bool titulos = false, caixa = false, ficha = false;
        while (r.proximo()) {
            caixa = r.inteiro(QStringLiteral("CAIXA")) != 0;
            ficha = r.inteiro(QStringLiteral("FICHA")) != 0;
            // A NULL CODIGO means the sale has no titles: the flags of this row count, its title
            // columns do not.
            if (r.nulo(QStringLiteral("CODIGO")))
                continue;
            titulos = true;
            if (r.inteiro(QStringLiteral("RECEBIDO")) != 0)
                throw Erro(ParcelasRecebidas);
            const QString arquivo = r.texto(QStringLiteral("REMESSA_ARQUIVO"));
            const QString remessa = r.texto(QStringLiteral("ID_CBR_REMESSA_UUID"));
            // Titles of one sale can share a remittance: three instalments in the same file leave
            // one entry, so the file is deleted once.
            if (!arquivo.trimmed().isEmpty() && !arquivos.contains(arquivo))
                arquivos << arquivo;
            if (!remessa.trimmed().isEmpty() && !remessas.contains(remessa))
                remessas << remessa;
        }
        for (const QString& remessa : remessas)
            cancelarRemessa(remessa);
        if (caixa)
            m_conexao.executar(QStringLiteral("DELETE FROM CAIXA WHERE FKVENDA = :V"), chave);
        if (titulos)
            m_conexao.executar(QStringLiteral("DELETE FROM CRECEBER WHERE FK_VENDA = :V"), chave);
        if (ficha)
            m_conexao.executar(QStringLiteral("DELETE FROM PESSOA_CONTA WHERE FKVENDA = :V"), chave);
        // Files cannot be rolled back: they go once the rows are gone for good, after the caller's commit
        // when this runs inside its transaction.
        for (const QString& arquivo : arquivos)
            m_conexao.aposConfirmar(
                [&conexao = m_conexao, arquivo] { Financeiro(conexao).apagarArquivoRemessa(arquivo); });
        // The file callbacks must be registered before this commit to be tied to it. They copy the
        // file name and build their own Financeiro from the connection, so they do not depend on
        // this object still existing; the connection itself must outlive them.
        t.commit();
    }
}

} // namespace ortaga::financeiro
