/*
 * Opens, feeds, totals and closes the cash shifts of the sale screen, each shift identified by
 * register (CONTAS.CODIGO) and shift number (LOTE). An opening takes a number from proximoLote,
 * claims the register and writes the first movement; lancarMovimento then adds supplies and
 * withdrawals, checking the latter against saldoDinheiro. Both post to the cash book through
 * lancarLivroCaixa inside their own transaction, so movement and posting stand or fall together.
 * encerrarTurno wraps the counted cash and fecharCaixa in one transaction. The methods share just
 * the connection and read the shift's state from the database, since other terminals may change
 * it. The pending-closing functions work on a small file instead, which outlives a stopped
 * program.
 */
#include "Caixas.h"

#include "AuxiliaresFinanceiros.h"
#include "Erro.h"
#include "FechaVenda.h"
#include "Financeiro.h"
#include "FormatoNumero.h"
#include "LancarFinanceiro.h"
#include "Numerador.h"
#include "ResumoCaixa.h"
#include "Vendas.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace ortaga::pos {

// A comma decides how dots are read: "1.234,56" loses its dot and becomes "1234.56", while "12.5"
// has no comma and keeps its dot as the decimal point. Blank text returns zero before parsing, so
// it is not mistaken for an invalid number.
std::optional<Currency> lerValor(const QString& texto) {
    QString t = texto.trimmed();
    if (t.contains(QLatin1Char(','))) {
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    if (t.isEmpty())
        return Currency();
    return Currency::parse(t);
}

Caixas::Caixas(Conexao& conexao) : m_conexao(conexao) {}

namespace {

// The user's open shifts with the terminal that opened each (empty when not recorded).
QList<CaixaEmOutroTerminal> caixasDoUsuario(Conexao& conexao, int usuario) {
    Consulta c(conexao,
               QStringLiteral("SELECT CODIGO, DESCRICAO, DATA_ABERTURA, LOTE, TERMINAL_ABERTURA FROM "
                              "CONTAS WHERE ID_USUARIO = :ID AND SITUACAO = 'A' ORDER BY CODIGO"));
    c.bind(QStringLiteral(":ID"), usuario).executar();
    QList<CaixaEmOutroTerminal> r;
    while (c.proximo())
        r << CaixaEmOutroTerminal{CaixaAberto{static_cast<int>(c.inteiro(QStringLiteral("CODIGO"))),
                                              c.texto(QStringLiteral("DESCRICAO")),
                                              c.valor(QStringLiteral("DATA_ABERTURA")).toDate(),
                                              static_cast<int>(c.inteiro(QStringLiteral("LOTE")))},
                                  c.texto(QStringLiteral("TERMINAL_ABERTURA")).trimmed()};
    return r;
}

// An empty name on either side counts as a match, so a shift with no recorded terminal belongs to
// whichever terminal asks. The given name is cut to 35 characters before the comparison, which
// ignores case; the stored name was trimmed when read.
bool doTerminal(const CaixaEmOutroTerminal& c, const QString& terminal) {
    return terminal.isEmpty() || c.terminal.isEmpty() ||
           c.terminal.compare(terminal.left(35).trimmed(), Qt::CaseInsensitive) == 0;
}

} // namespace

// Takes the first match in CODIGO order when the user holds several registers. With the default
// empty `terminal`, doTerminal accepts each shift, so the lowest register code wins.
std::optional<CaixaAberto> Caixas::SituacaoCaixa(int usuario, const QString& terminal) {
    for (const CaixaEmOutroTerminal& c : caixasDoUsuario(m_conexao, usuario))
        if (doTerminal(c, terminal))
            return c.caixa;
    return std::nullopt;
}

// The complement of SituacaoCaixa over the same list. An empty `terminal` gives nullopt, because
// no shift then counts as being elsewhere.
std::optional<CaixaEmOutroTerminal> Caixas::caixaEmOutroTerminal(int usuario, const QString& terminal) {
    for (const CaixaEmOutroTerminal& c : caixasDoUsuario(m_conexao, usuario))
        if (!doTerminal(c, terminal))
            return c;
    return std::nullopt;
}

// Commits even when nothing changed: a false result is an answer, not a failure, and an
// uncommitted scope would undo a surrounding transaction.
bool Caixas::assumirCaixa(const CaixaAberto& caixa, int usuario, const QString& terminal) {
    Transacao t(m_conexao);
    const bool mudou = financeiro::assumirTurnoCaixa(m_conexao, caixa.codigo, caixa.lote, usuario, terminal);
    t.commit();
    return mudou;
}

// A register whose SITUACAO is still NULL counts as free, just like a closed one ('F').
QList<ContaCaixa> Caixas::caixasLivres() {
    QList<ContaCaixa> r;
    Consulta c(m_conexao,
               QStringLiteral("SELECT CODIGO, DESCRICAO FROM CONTAS WHERE TIPO = 'S' AND (SITUACAO IS "
                              "NULL OR SITUACAO = 'F') AND ATIVO = 'S' ORDER BY DESCRICAO"));
    c.executar();
    while (c.proximo())
        r << ContaCaixa{static_cast<int>(c.inteiro(QStringLiteral("CODIGO"))),
                        c.texto(QStringLiteral("DESCRICAO"))};
    return r;
}

// Meant to be called after caixasLivres came back empty: it does not look for a free register
// itself, it just tells "none registered" from "all taken" by counting the active ones.
QString Caixas::motivoSemCaixaLivre() {
    Consulta c(m_conexao, QStringLiteral("SELECT COUNT(*) FROM CONTAS WHERE TIPO = 'S' AND ATIVO = 'S'"));
    c.executar();
    if (!c.proximo() || c.valor(0).toInt() == 0)
        return QStringLiteral("Nenhum caixa cadastrado!\r\nCadastre uma conta do tipo SUBCAIXA (caixa de "
                              "venda) ativa para abrir o caixa.");
    return QStringLiteral("Caixa já aberto para outro usuário com a conta CAIXA ou SUBCAIXA");
}

// The terminal is named when the database recorded it; otherwise the text speaks of another
// terminal in general. Ocupado leaves the switch and gets the last message.
QString ResultadoAbertura::mensagem() const {
    switch (situacao) {
    case Situacao::Aberto:
        return {};
    case Situacao::JaAbertoDoUsuario:
        if (!terminal.isEmpty())
            return QStringLiteral("O caixa %1 já está aberto para o usuário no terminal %2!")
                .arg(caixa.descricao, terminal);
        return QStringLiteral("Caixa já aberto para o usuário em outro terminal!");
    case Situacao::Ocupado:
        break;
    }
    return QStringLiteral("Caixa já aberto para outro usuário com a conta CAIXA ou SUBCAIXA");
}

// Runs inside abrirCaixa's transaction, but a Firebird sequence is not rolled back: an opening
// that fails afterwards leaves a gap in the numbers, which does no harm.
int Caixas::proximoLote() {
    // The sequence hands each terminal its own number. Shifts written before it existed (or by a restored
    // copy) are never numbered again: when the sequence lags behind them it is moved past the greatest.
    auto gerar = [this](qint64 passo) {
        Consulta g(
            m_conexao,
            QStringLiteral("SELECT GEN_ID(GEN_CONTAS_MOVIMENTO_LOTE, %1) FROM RDB$DATABASE").arg(passo));
        g.executar();
        g.proximo();
        return g.valor(0).toLongLong();
    };
    qint64 lote = gerar(1);
    Consulta maior(m_conexao, QStringLiteral("SELECT MAX(LOTE) FROM CONTAS_MOVIMENTO UNION ALL "
                                             "SELECT MAX(LOTE) FROM CONTAS"));
    maior.executar();
    // MAX over an empty table is NULL and reads as 0, so a new database keeps the number it was
    // first given.
    qint64 usado = 0;
    while (maior.proximo())
        usado = std::max(usado, maior.valor(0).toLongLong());
    // The step lands just past the greatest used number: with `lote` 5 and `usado` 9 it is 9 - 5 +
    // 1 = 5, and the sequence moves from 5 to 10. If another terminal drew a number in between,
    // the result is higher still, not a repeat.
    if (lote <= usado)
        lote = gerar(usado - lote + 1);
    return static_cast<int>(lote);
}

ResultadoAbertura Caixas::abrirCaixa(int conta, int usuario, int empresa, Currency valorInicial,
                                     const QString& terminal) {
    if (valorInicial < Currency())
        throw Erro(QStringLiteral("O valor de abertura não pode ser negativo!"));
    // `situacao` starts as Ocupado, so the early returns that do not set it report the register as
    // taken.
    ResultadoAbertura r;
    Transacao t(m_conexao);

    Consulta e(m_conexao, QStringLiteral("SELECT ID_PLANO_ABERTURA FROM EMPRESA WHERE CODIGO = :E"));
    e.bind(QStringLiteral(":E"), empresa).executar();
    // Checked even for an opening of zero, which posts nothing to the cash book. Throwing here
    // leaves the scope without a commit, before anything was written.
    if (!e.proximo() || e.nulo(QStringLiteral("ID_PLANO_ABERTURA")))
        throw Erro(QStringLiteral("Plano de contas não foi encontrado!"));
    const int plano = static_cast<int>(e.inteiro(QStringLiteral("ID_PLANO_ABERTURA")));

    Consulta atual(m_conexao,
                   QStringLiteral("SELECT DESCRICAO, SITUACAO, ID_USUARIO FROM CONTAS WHERE CODIGO = :C"));
    atual.bind(QStringLiteral(":C"), conta).executar();
    // The paths that write nothing end the scope confirmed: left open, it would undo a caller's transaction.
    if (!atual.proximo()) {
        t.commit();
        return r;
    }
    // This look at the row serves the message to the user. It does not reserve the register, which
    // may still be taken before abrirTurnoCaixa runs.
    if (atual.texto(QStringLiteral("SITUACAO")) == QLatin1String("A") &&
        atual.inteiro(QStringLiteral("ID_USUARIO")) == usuario) {
        r.situacao = ResultadoAbertura::Situacao::JaAbertoDoUsuario;
        // The row says who holds the register but its terminal is not in that query, so the user's
        // shifts are searched for this account.
        for (const CaixaEmOutroTerminal& c : caixasDoUsuario(m_conexao, usuario))
            if (c.caixa.codigo == conta) {
                r.caixa = c.caixa;
                r.terminal = c.terminal;
            }
        t.commit();
        return r;
    }
    const QString descricao = atual.texto(QStringLiteral("DESCRICAO"));

    const int lote = proximoLote();
    int tomadas = 0;
    try {
        // The claim itself, and what decides between two terminals. False means the register was
        // no longer free; a conflict error is treated the same way, leaving `tomadas` at 0, while
        // other database errors go on to the caller.
        tomadas = financeiro::abrirTurnoCaixa(m_conexao, conta, lote, usuario, terminal) ? 1 : 0;
    } catch (const ErroBanco& erro) {
        // Another terminal opened it in a transaction that committed while this one waited.
        if (!erro.conflito())
            throw;
    }
    if (tomadas != 1) {
        t.commit();
        return r;
    }

    const QDateTime agora = QDateTime::currentDateTime();
    const int codigo = static_cast<int>(
        proximaChave(m_conexao, QStringLiteral("CONTAS_MOVIMENTO"), QStringLiteral("CODIGO")));
    // Written even for a zero amount, so each opened shift has an opening movement. FKVENDA 0
    // marks it as not belonging to a sale, which is how saldoDinheiro comes to count it.
    m_conexao.executar(
        QStringLiteral("INSERT INTO CONTAS_MOVIMENTO (CODIGO, ID_CONTA_CAIXA, DATA, HORA, FKVENDA, LOTE, "
                       "ID_USUARIO, HISTORICO, ENTRADA, SAIDA) VALUES (:C, :CONTA, :D, :H, 0, :LOTE, :U, "
                       "'ABERTURA DE CAIXA ', :V, 0)"),
        {{QStringLiteral(":C"), codigo},
         {QStringLiteral(":CONTA"), conta},
         {QStringLiteral(":D"), agora.date()},
         {QStringLiteral(":H"), agora.time()},
         {QStringLiteral(":LOTE"), lote},
         {QStringLiteral(":U"), usuario},
         {QStringLiteral(":V"), valorInicial.toString(2)}});
    // `lote` and `resumo` are left at their defaults, so the posting carries no shift and is not
    // marked as a closing.
    if (valorInicial > Currency())
        lancarLivroCaixa(m_conexao,
                         {empresa, usuario, plano, QStringLiteral("ABRE"),
                          QStringLiteral("ABERTURA DE CAIXA -") + descricao, valorInicial, Currency()});

    // The opening date is read back from the row, so the returned shift carries what the database
    // holds, not this computer's clock.
    Consulta aberto(m_conexao, QStringLiteral("SELECT DATA_ABERTURA FROM CONTAS WHERE CODIGO = :C"));
    aberto.bind(QStringLiteral(":C"), conta).executar();
    aberto.proximo();
    r.caixa = CaixaAberto{conta, descricao, aberto.valor(0).toDate(), lote};
    t.commit();
    // Set after the commit: if the commit throws, no result saying Aberto reaches the caller.
    r.situacao = ResultadoAbertura::Situacao::Aberto;
    return r;
}

// Opens no transaction of its own, so the caller must hold one for the posting to be undone along
// with its movement.
void lancarLivroCaixa(Conexao& conexao, const LivroCaixaVA& l) {
    Consulta e(conexao, QStringLiteral("SELECT ID_CAIXA_GERAL FROM EMPRESA WHERE CODIGO = :E"));
    e.bind(QStringLiteral(":E"), l.empresa).executar();
    // A company not found or without a general cash account gives an empty value, which becomes
    // account 0 below.
    const QVariant caixaGeral = e.proximo() ? e.valor(0) : QVariant();
    const QDateTime agora = QDateTime::currentDateTime();
    financeiro::LancamentoCaixa c;
    c.empresa = l.empresa;
    c.usuario = l.usuario;
    c.emissao = agora.date();
    c.hora = agora.time();
    c.cadastro = agora.date();
    c.doc = l.doc;
    c.historico = l.historico;
    // Both sides are rounded to cents here, so callers may pass amounts with more decimals.
    c.entrada = l.entrada.rounded(2);
    c.saida = l.saida.rounded(2);
    c.tipoMovimento = QStringLiteral("VA");
    c.plano = l.plano;
    c.conta = caixaGeral.toInt();
    // "D" is the payment type that saldoDinheiro also selects as cash.
    c.forma = financeiro::AuxiliaresFinanceiros(conexao).buscafpg(QStringLiteral("D"));
    c.turno = l.lote;
    c.resumo = l.resumo;
    financeiro::lancarCaixa(conexao, c);
}

// Adds three partial sums, one row each. With an opening of 100 and a withdrawal of 30 the first
// gives 70; cash receipts of 20 give 20; a sale paid with 50 and 8 of change gives 42; the balance
// is 132. UNION ALL matters: a plain UNION would merge two equal sums and lose one. Movements with
// a sale code are left out of the first sum because their cash is counted from VENDAS_FPG in the
// third.
Currency Caixas::saldoDinheiro(const CaixaAberto& caixa, int usuario) {
    // Only cash counts: a sale's cash payment less the change handed back, and receivables received in cash.
    Consulta c(
        m_conexao,
        QStringLiteral(
            "SELECT COALESCE(SUM(ENTRADA), 0) - COALESCE(SUM(SAIDA), 0) FROM CONTAS_MOVIMENTO WHERE "
            "ID_CONTA_CAIXA = :C AND LOTE = :L AND COALESCE(FKVENDA, 0) = 0 "
            "UNION ALL "
            "SELECT COALESCE(SUM(R.VALOR_RECEBIDO), 0) FROM CRRECEBIMENTO R JOIN FORMA_PAGAMENTO F ON "
            "F.CODIGO = R.FK_FORMA_PGTO WHERE R.FKUSUARIO = :U AND R.ID_SUBCAIXA = :L2 AND F.TIPO = "
            "'D' "
            "UNION ALL "
            "SELECT COALESCE(SUM(P.VALOR - COALESCE(P.TROCO, 0)), 0) FROM VENDAS_FPG P JOIN "
            "FORMA_PAGAMENTO F ON F.CODIGO = P.ID_FORMA WHERE P.VALOR > 0 AND F.TIPO = 'D' AND "
            "P.VENDAS_MASTER IN (SELECT M.FKVENDA FROM CONTAS_MOVIMENTO M WHERE M.ID_CONTA_CAIXA = :C2 "
            "AND M.LOTE = :L3 AND M.FKVENDA > 0)"));
    // The shift and the register are bound again under separate names for each part of the union.
    // Receipts are matched by user and shift, the other two sums by register and shift.
    c.bind(QStringLiteral(":C"), caixa.codigo)
        .bind(QStringLiteral(":L"), caixa.lote)
        .bind(QStringLiteral(":U"), usuario)
        .bind(QStringLiteral(":L2"), caixa.lote)
        .bind(QStringLiteral(":C2"), caixa.codigo)
        .bind(QStringLiteral(":L3"), caixa.lote)
        .executar();
    Currency saldo;
    while (c.proximo())
        saldo += paraMoeda(c.valor(0));
    return saldo;
}

// Input is checked in the order of the refusals below, before a transaction is opened, so a
// refused field costs no database work. An unknown plan is an exception and not a refusal, because
// it is not something the cashier mistyped in a field.
std::optional<RecusaLancamento> Caixas::lancarMovimento(const CaixaAberto& caixa, int usuario, int empresa,
                                                        const LancamentoCaixa& l, int* codigoGerado) {
    using Campo = RecusaLancamento::Campo;
    // Trimmed first, so a text of blanks is refused as empty.
    const QString historico = l.historico.trimmed().toUpper();
    if (historico.isEmpty())
        return RecusaLancamento{Campo::Historico, QStringLiteral("Informe o histórico!")};
    if (l.plano <= 0)
        return RecusaLancamento{Campo::Plano, QStringLiteral("Selecione tipo de conta!")};
    if (l.valor <= Currency())
        return RecusaLancamento{Campo::Valor, QStringLiteral("Informe o valor!")};

    Transacao t(m_conexao);
    // The balance is read in the same transaction that writes the withdrawal. Taking exactly the
    // whole balance is allowed; supplies skip the check because they can't overdraw the drawer.
    if (!l.suprimento) {
        const Currency saldo = saldoDinheiro(caixa, usuario);
        if (l.valor > saldo) {
            t.commit();
            return RecusaLancamento{Campo::Valor,
                                    QStringLiteral("Saldo do caixa insuficiente!\r\nSaldo: ") +
                                        formatarMascara(saldo.exato(), QStringLiteral("#,##0.00"))};
        }
    }
    Consulta p(m_conexao, QStringLiteral("SELECT 1 FROM PLANO WHERE CODIGO = :P"));
    p.bind(QStringLiteral(":P"), l.plano).executar();
    if (!p.proximo())
        throw Erro(QStringLiteral("Plano de contas não foi encontrado!"));

    const QDateTime agora = QDateTime::currentDateTime();
    const int codigo = static_cast<int>(
        proximaChave(m_conexao, QStringLiteral("CONTAS_MOVIMENTO"), QStringLiteral("CODIGO")));
    // The amount goes to one column and zero to the other: a supply to ENTRADA, a withdrawal to
    // SAIDA. The history is cut to 100 characters here, while the cash book receives the full
    // text.
    m_conexao.executar(
        QStringLiteral("INSERT INTO CONTAS_MOVIMENTO (CODIGO, ID_CONTA_CAIXA, DATA, HORA, FKVENDA, LOTE, "
                       "ID_USUARIO, HISTORICO, ENTRADA, SAIDA) VALUES (:C, :CONTA, :D, :H, 0, :LOTE, :U, "
                       ":HIST, :E, :S)"),
        {{QStringLiteral(":C"), codigo},
         {QStringLiteral(":CONTA"), caixa.codigo},
         {QStringLiteral(":D"), agora.date()},
         {QStringLiteral(":H"), agora.time()},
         {QStringLiteral(":LOTE"), caixa.lote},
         {QStringLiteral(":U"), usuario},
         {QStringLiteral(":HIST"), historico.left(100)},
         {QStringLiteral(":E"), (l.suprimento ? l.valor : Currency()).toString(2)},
         {QStringLiteral(":S"), (l.suprimento ? Currency() : l.valor).toString(2)}});
    // A withdrawal to the general cash is money in there; money taken out leaves the books.
    const bool entra = l.suprimento || l.sangriaCaixaGeral;
    // The two books can disagree in direction on purpose: a withdrawal of 200 sent to the general
    // cash is SAIDA 200 in the shift but an entry of 200 in the cash book. The document joins
    // prefix and movement code, such as "SUP.57" or "RET.58", which ties the posting to its
    // movement.
    lancarLivroCaixa(m_conexao, {empresa, usuario, l.plano,
                                 (l.suprimento ? QStringLiteral("SUP.") : QStringLiteral("RET.")) +
                                     QString::number(codigo),
                                 historico, entra ? l.valor : Currency(), entra ? Currency() : l.valor});
    t.commit();
    // Filled after the commit, so on a refusal or an exception the caller's variable stays as it
    // was.
    if (codigoGerado)
        *codigoGerado = codigo;
    return std::nullopt;
}

// Unlike saldoDinheiro, this takes in the movements of sales too and does not look at payment
// types, so its balance is not the cash in the drawer. An unknown register or shift gives an empty
// list and zero totals.
ResumoCaixa Caixas::resumo(int conta, int lote) {
    ResumoCaixa r;
    // The shift's rows sorted, not found by walking the whole key index of every shift's movements.
    Consulta c(m_conexao,
               QStringLiteral("SELECT DATA, HORA, HISTORICO, ENTRADA, SAIDA FROM CONTAS_MOVIMENTO WHERE "
                              "ID_CONTA_CAIXA = :C AND LOTE = :L ORDER BY CODIGO + 0"));
    c.bind(QStringLiteral(":C"), conta).bind(QStringLiteral(":L"), lote).executar();
    while (c.proximo()) {
        MovimentoCaixa m{c.valor(QStringLiteral("DATA")).toDate(), c.valor(QStringLiteral("HORA")).toTime(),
                         c.texto(QStringLiteral("HISTORICO")), c.moeda(QStringLiteral("ENTRADA")),
                         c.moeda(QStringLiteral("SAIDA"))};
        r.entradas += m.entrada;
        r.saidas += m.saida;
        r.movimentos << m;
    }
    return r;
}

// FinanceiroMantido carries a message although the shift did close, so a text here does not by
// itself mean the closing failed.
QString ResultadoFechamento::mensagem() const {
    switch (situacao) {
    case Situacao::Fechado:
        return {};
    case Situacao::FinanceiroMantido:
        return QStringLiteral("A venda em aberto possui parcelas já recebidas!\r\nSeus lançamentos "
                              "financeiros foram mantidos.");
    case Situacao::JaFechado:
        break;
    }
    return QStringLiteral("Este caixa já foi fechado em outro terminal!\r\nNada foi alterado.");
}

// Register, shift number and user must all match: a register closed and opened again has a new
// LOTE, so the old shift is reported as no longer open. It takes no lock, so the answer can be
// outdated by the time a closing runs; fecharCaixa tests again for itself.
bool Caixas::turnoAberto(const CaixaAberto& caixa, int usuario) {
    Consulta c(m_conexao, QStringLiteral("SELECT COUNT(*) FROM CONTAS WHERE CODIGO = :C AND SITUACAO = 'A' "
                                         "AND LOTE = :L AND ID_USUARIO = :U"));
    c.bind(QStringLiteral(":C"), caixa.codigo)
        .bind(QStringLiteral(":L"), caixa.lote)
        .bind(QStringLiteral(":U"), usuario)
        .executar();
    return c.proximo() && c.valor(0).toInt() == 1;
}

ResultadoFechamento Caixas::fecharCaixa(const CaixaAberto& caixa, int usuario, int vendaAberta) {
    ResultadoFechamento r;
    // A terminal closing the same shift at the same moment makes this one wait and run again: it then finds
    // the shift closed.
    emTransacao(m_conexao, [&] {
        // Reset at the start of each run, because emTransacao may repeat the block and an earlier
        // attempt could have left another result.
        r.situacao = ResultadoFechamento::Situacao::Fechado;
        // Only the shift this screen opened, still open for its user: a later shift of the same register
        // (opened after this one was closed elsewhere) is never closed behind its terminal's back.
        const int fechadas =
            financeiro::fecharTurnoCaixa(m_conexao, caixa.codigo, caixa.lote, usuario) ? 1 : 0;
        if (fechadas != 1) {
            r.situacao = ResultadoFechamento::Situacao::JaFechado;
            return;
        }
        // With no open sale the closing ends here, with the register already freed.
        if (vendaAberta <= 0)
            return;
        // Money already received is never thrown away by a closing.
        if (Vendas(m_conexao).temRecebimento(vendaAberta)) {
            r.situacao = ResultadoFechamento::Situacao::FinanceiroMantido;
            return;
        }
        Vendas(m_conexao).estornarFinanceiro(vendaAberta);
        // Removes the sale's movements by sale code, whatever their shift. The `vendaAberta <= 0`
        // test above is essential: with code 0 this would delete openings, supplies and
        // withdrawals, which are stored with FKVENDA 0.
        m_conexao.executar(QStringLiteral("DELETE FROM CONTAS_MOVIMENTO WHERE FKVENDA = :COD"),
                           {{QStringLiteral(":COD"), vendaAberta}});
    });
    return r;
}

namespace {
// The one place that builds the path, so marking, reading and clearing work on the same file.
QString arquivoPendente(const QString& pasta) {
    return QDir(pasta).filePath(QStringLiteral("backup/fechamento-pendente"));
}
} // namespace

// Should run before the closing's transaction: a failure to write throws, and the caller can then
// stop with the shift untouched.
void marcarFechamentoPendente(const QString& pastaPrograma, const FechamentoPendente& f) {
    const QString arquivo = arquivoPendente(pastaPrograma);
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    // QSaveFile writes to a temporary file and renames it on commit, so a failed write leaves an
    // earlier marker intact.
    QSaveFile s(arquivo);
    // One line of three numbers: register 3, shift 41 and user 7 give "3;41;7".
    if (!s.open(QIODevice::WriteOnly) ||
        s.write(QStringLiteral("%1;%2;%3\n").arg(f.caixa).arg(f.lote).arg(f.usuario).toLatin1()) < 0 ||
        !s.commit())
        throw Erro(QStringLiteral("Não foi possível gravar o arquivo ") + arquivo + QStringLiteral(": ") +
                   s.errorString());
}

// Three outcomes: nullopt when the file can't be opened, the shift when it reads whole, and all
// zeros when its content is damaged. Callers must tell the last from the first, as it still means
// a closing was pending.
std::optional<FechamentoPendente> fechamentoPendente(const QString& pastaPrograma) {
    QFile f(arquivoPendente(pastaPrograma));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    // 64 bytes are enough: three int values of at most 11 characters, two separators and the line
    // end make 36.
    const QStringList partes = QString::fromLatin1(f.read(64)).trimmed().split(QLatin1Char(';'));
    bool ok[3] = {false, false, false};
    FechamentoPendente r;
    if (partes.size() == 3) {
        r.caixa = partes[0].toInt(&ok[0]);
        r.lote = partes[1].toInt(&ok[1]);
        r.usuario = partes[2].toInt(&ok[2]);
    }
    // A file cut short still says a closing was under way; its shift is then unknown (0).
    if (!(ok[0] && ok[1] && ok[2]))
        return FechamentoPendente{};
    return r;
}

// Removing a file that does not exist does nothing, so this can be called without checking first.
// Its result is ignored: a marker that could not be removed is found again at the next start.
void limparFechamentoPendente(const QString& pastaPrograma) {
    QFile::remove(arquivoPendente(pastaPrograma));
}

ResultadoFechamento Caixas::encerrarTurno(const CaixaAberto& caixa, int usuario, int vendaAberta,
                                          const FechamentoTurno& fechamento) {
    // Private signal for undoing the transaction. fecharCaixa reports a closed shift by returning,
    // which alone would let emTransacao commit what Finaliza wrote.
    struct TurnoJaFechado {};
    ResultadoFechamento r;
    try {
        emTransacao(m_conexao, [&] {
            // Written before the register is freed; whether the shift was still open is learned
            // from fecharCaixa afterwards, and the rollback covers the case where it was not.
            ResumosCaixa(m_conexao).Finaliza(fechamento);
            if (pontoDeTeste)
                pontoDeTeste("resumo-gravado");
            r = fecharCaixa(caixa, usuario, vendaAberta);
            // Closed meanwhile elsewhere: the counted cash and the posting go back with the transaction.
            if (r.situacao == ResultadoFechamento::Situacao::JaFechado)
                throw TurnoJaFechado{};
        });
    } catch (const TurnoJaFechado&) {
        r.situacao = ResultadoFechamento::Situacao::JaFechado;
    }
    // Reached after the transaction has ended, also when the shift turned out to be closed
    // already.
    if (pontoDeTeste)
        pontoDeTeste("turno-encerrado");
    return r;
}

} // namespace ortaga::pos
