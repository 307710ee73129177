/*
 * Runs a sale's closing in a separate process that can die midway, then judges from the database
 * whether the closing was kept whole. fecharEmFilho starts the child and reports how it ended;
 * retratarVenda then reads the sale's rows and stock through the caller's own connection.
 * metadeDoFechamento compares that snapshot with one of a fully closed sale and with the expected
 * stock, so both must be at hand before it is called. The only link between the two processes is
 * the database, the arguments and the captured output.
 */
#include "FechamentoInterrompido.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

namespace ortaga::test {

// The child compares these names as exact text with the point it is passing. A name that matches
// no point lets it run to the end, which shows as morto false.
const QStringList PontosFechamento = {
    // posting the money (one transaction)
    "estorno", "rateio", "financeiro", "linhas", "lancado",
    // finishing (one transaction)
    "venda-fechada", "linhas-fechadas", "movimento", "fpg-zerada", "finalizada"};

// The child reads its arguments by position, so an empty point is sent as "-" and the last
// argument is filled even without junto.
ExecucaoFilho fecharEmFilho(const QString& banco, int venda, const QString& ponto, int caixa, int lote,
                            const QString& host, int porta, bool junto) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("fechamento_filho")),
            {banco, QString::number(venda), ponto.isEmpty() ? QStringLiteral("-") : ponto,
             QString::number(caixa), QString::number(lote), host, QString::number(porta),
             junto ? QStringLiteral("junto") : QStringLiteral("-")});
    ExecucaoFilho r;
    // False also when the program could not be started, not just after two minutes. morto stays
    // false here, so this kill is not taken for the planned one.
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        r.saida = QStringLiteral("o processo não terminou: ") + p.errorString();
        r.codigoSaida = -1;
        return r;
    }
    // A process ended by a signal reports CrashExit; the exit code means something only after a
    // normal exit.
    r.morto = p.exitStatus() == QProcess::CrashExit;
    r.codigoSaida = p.exitCode();
    r.saida = QString::fromUtf8(p.readAll());
    return r;
}

namespace {

int contar(Conexao& c, const QString& sql, int venda) {
    Consulta q(c, sql);
    q.bind(QStringLiteral(":V"), venda).executar();
    return q.proximo() ? q.valor(0).toInt() : 0;
}

} // namespace

RetratoVenda retratarVenda(Conexao& c, int venda) {
    RetratoVenda r;
    Consulta v(c, QStringLiteral("SELECT SITUACAO FROM VENDAS_MASTER WHERE CODIGO = :V"));
    v.bind(QStringLiteral(":V"), venda).executar();
    // "?" marks a sale that was not found, which metadeDoFechamento reports as an unexpected
    // situation.
    r.situacao = v.proximo() ? v.texto(QStringLiteral("SITUACAO")).trimmed() : QStringLiteral("?");
    r.movimentos =
        contar(c, QStringLiteral("SELECT COUNT(*) FROM CONTAS_MOVIMENTO WHERE FKVENDA = :V"), venda);
    r.receber = contar(c, QStringLiteral("SELECT COUNT(*) FROM CRECEBER WHERE FK_VENDA = :V"), venda);
    r.ficha = contar(c, QStringLiteral("SELECT COUNT(*) FROM PESSOA_CONTA WHERE FKVENDA = :V"), venda);
    r.dinheiro =
        contar(c,
               QStringLiteral("SELECT COUNT(*) FROM CAIXA WHERE FKVENDA = :V AND TIPO_MOVIMENTO = 'DP' "
                              "AND HISTORICO LIKE '% DINHEIRO'"),
               venda);
    // Needs dinheiro counted first: 3 rows in the cash book with 1 cash row leave 2 here.
    r.caixa = contar(c, QStringLiteral("SELECT COUNT(*) FROM CAIXA WHERE FKVENDA = :V"), venda) - r.dinheiro;
    r.linhas = contar(c, QStringLiteral("SELECT COUNT(*) FROM VENDAS_FPG WHERE VENDAS_MASTER = :V"), venda);
    r.linhasFechadas = contar(
        c, QStringLiteral("SELECT COUNT(*) FROM VENDAS_FPG WHERE VENDAS_MASTER = :V AND SITUACAO = 'F'"),
        venda);
    r.linhasZeradas = contar(
        c, QStringLiteral("SELECT COUNT(*) FROM VENDAS_FPG WHERE VENDAS_MASTER = :V AND VALOR = 0"), venda);
    // The quantity is read as text, so stock is compared character by character, without rounding.
    // IN yields a product once even when several items sell it.
    Consulta e(c,
               QStringLiteral("SELECT P.CODIGO, P.QTD_ATUAL || '' FROM PRODUTO P WHERE P.CODIGO IN (SELECT "
                              "ID_PRODUTO FROM VENDAS_DETALHE WHERE FKVENDA = :V) ORDER BY P.CODIGO"));
    e.bind(QStringLiteral(":V"), venda).executar();
    while (e.proximo())
        r.estoque.insert(e.valor(0).toInt(), e.valor(1).toString());
    return r;
}

QString RetratoVenda::texto() const {
    QStringList e;
    for (auto i = estoque.begin(); i != estoque.end(); ++i)
        e << QString::number(i.key()) + QLatin1Char(':') + i.value();
    // arg() fills the lowest marker left, so %10 takes the last value, dinheiro, although it is
    // printed third.
    return QStringLiteral(
               "situação %1, movimentos %2, dinheiro %10, receber %3, ficha %4, caixa %5, linhas %6 "
               "(%7 F, %8 zeradas), estoque %9")
        .arg(situacao)
        .arg(movimentos)
        .arg(receber)
        .arg(ficha)
        .arg(caixa)
        .arg(linhas)
        .arg(linhasFechadas)
        .arg(linhasZeradas)
        .arg(e.join(QLatin1Char(' ')))
        .arg(dinheiro);
}

QString metadeDoFechamento(const RetratoVenda& r, const RetratoVenda& fechada,
                           const QMap<int, QString>& estoque) {
    QStringList falhas;
    if (r.estoque != estoque)
        falhas << QStringLiteral("estoque diferente do que os itens moveram");
    const bool todos = r.receber == fechada.receber && r.ficha == fechada.ficha && r.caixa == fechada.caixa;
    const bool nenhum = r.receber == 0 && r.ficha == 0 && r.caixa == 0;
    if (r.situacao == QLatin1String("F")) {
        if (r.movimentos != 1)
            falhas << QStringLiteral("venda fechada sem um movimento do turno");
        if (r.dinheiro != fechada.dinheiro)
            falhas << QStringLiteral("venda fechada sem o seu dinheiro no livro caixa");
        if (!todos)
            falhas << QStringLiteral("venda fechada sem todos os lançamentos");
        if (r.linhasFechadas != r.linhas || r.linhasZeradas != 0)
            falhas << QStringLiteral("venda fechada com linhas em aberto ou zeradas");
    } else if (r.situacao == QLatin1String("X")) {
        if (r.movimentos != 0 || r.dinheiro != 0)
            falhas << QStringLiteral("venda aberta com movimento do turno");
        // An open sale may hold all its postings, since posting and finishing can be separate
        // transactions and the child may die between them.
        if (!todos && !nenhum)
            falhas << QStringLiteral("venda aberta com parte dos lançamentos");
    } else {
        falhas << QStringLiteral("situação inesperada");
    }
    return falhas.isEmpty()
               ? QString()
               : falhas.join(QStringLiteral("; ")) + QStringLiteral(" (") + r.texto() + QLatin1Char(')');
}

} // namespace ortaga::test
