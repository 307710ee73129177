/*
 * Runs the register shifts of Caixas against a test Firebird database, from opening and posting to
 * closing and taking over, and then the backup that goes with a closing. CaixasTest seeds
 * accounts, plans and payment forms, and the two fixtures derived from it change that state before
 * their tests. Calls are judged both by the result they return and by the rows they leave, which
 * are read back with SQL as one text joined by "|". Rival terminals are played by threads with
 * their own connections, by shift values kept from an earlier moment, and by a child process that
 * gets killed.
 */
#include "Caixas.h"
#include "BackupBanco.h"
#include "PosTesteComum.h"
#include "VendasTeste.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <atomic>
#include <thread>

using namespace ortaga;
using namespace ortaga::pos;

namespace ortaga::test {
namespace {

// Two sale registers and a bank account; register 1 free, register 2 held by user 4.
class CaixasTest : public VendasTest {
protected:
    void SetUp() override {
        VendasTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so without this check
        // the inserts would run on a database that was never prepared.
        if (HasFatalFailure())
            return;
        exec("INSERT INTO CONTAS (CODIGO, DESCRICAO, TIPO, ATIVO, SITUACAO) VALUES (1, 'CAIXA', 'S', 'S', "
             "'F')");
        // Register 2 starts in the middle of shift 30. Together with the movement of the same
        // shift below, this makes 30 the highest number in use, so the next opening gets 31.
        exec("INSERT INTO CONTAS (CODIGO, DESCRICAO, TIPO, ATIVO, SITUACAO, ID_USUARIO, LOTE) VALUES (2, "
             "'SUBCAIXA', 'S', 'S', 'A', 4, 30)");
        exec("INSERT INTO CONTAS (CODIGO, DESCRICAO, TIPO, ATIVO) VALUES (3, 'BANCO', 'B', 'S')");
        exec("INSERT INTO CONTAS_MOVIMENTO (CODIGO, ID_CONTA_CAIXA, LOTE, ENTRADA, SAIDA) VALUES (1, 2, 30, "
             "50, 0)");
        exec("INSERT INTO PLANO (CODIGO, DESCRICAO, DC) VALUES (5, 'ABERTURA', 'C')");
        exec("INSERT INTO PLANO (CODIGO, DESCRICAO, DC) VALUES (6, 'RETIRADAS', 'D')");
        // These two settings reach the cash book: plan 5 and account 3 are the "5|3" in the
        // opening row expected further down.
        exec("UPDATE EMPRESA SET ID_PLANO_ABERTURA = 5, ID_CAIXA_GERAL = 3 WHERE CODIGO = 1");
        exec("INSERT INTO FORMA_PAGAMENTO (CODIGO, DESCRICAO, TIPO) VALUES (1, 'CARTAO', 'C')");
        exec("INSERT INTO FORMA_PAGAMENTO (CODIGO, DESCRICAO, TIPO) VALUES (2, 'DINHEIRO', 'D')");
    }
    int contar(const char* tabela) {
        // The table name is put into the text because SQL can't bind one as a parameter. The count
        // covers the whole table, seeded rows included, so tests compare it with an earlier count
        // or empty the table first.
        return escalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela))).toInt();
    }
    LancamentoCaixa lancamento(bool suprimento, const char* valor, const char* historico = "X",
                               int plano = 6) {
        // Fields not set here, such as sangriaCaixaGeral, keep their defaults. Plan 6 exists in
        // the seed, so a default posting is never refused for its plan.
        LancamentoCaixa l;
        l.suprimento = suprimento;
        l.valor = m(valor);
        l.historico = QString::fromUtf8(historico);
        l.plano = plano;
        return l;
    }
};

TEST_F(CaixasTest, AbrirLancarEFecharUmCaixa) {
    Caixas caixas(conexao());
    EXPECT_FALSE(caixas.SituacaoCaixa(3));
    // Only register 1 qualifies: register 2 is open and account 3 has type B, not S.
    ASSERT_EQ(caixas.caixasLivres().size(), 1);
    EXPECT_EQ(caixas.caixasLivres().first().descricao, "CAIXA");

    const ResultadoAbertura r = caixas.abrirCaixa(1, 3, 1, m("100"));
    ASSERT_EQ(r.situacao, ResultadoAbertura::Situacao::Aberto);
    const CaixaAberto aberto = r.caixa;
    EXPECT_EQ(aberto.codigo, 1);
    EXPECT_EQ(aberto.lote, 31) << "lote novo, depois do maior";
    EXPECT_EQ(aberto.dataAbertura, QDate::currentDate());
    EXPECT_TRUE(caixas.caixasLivres().isEmpty());
    // The same register chosen on a second terminal meanwhile is refused.
    EXPECT_EQ(caixas.abrirCaixa(1, 4, 1, {}).situacao, ResultadoAbertura::Situacao::Ocupado);
    EXPECT_EQ(caixas.abrirCaixa(3, 3, 1, {}).situacao, ResultadoAbertura::Situacao::Ocupado)
        << "conta que não é caixa";

    // lancarMovimento gives back a refusal, so an empty result means the posting was made. The
    // drawer goes from 100 to 120 and then to 50.
    EXPECT_FALSE(caixas.lancarMovimento(aberto, 3, 1, lancamento(true, "20", "TROCO")));
    EXPECT_FALSE(caixas.lancarMovimento(aberto, 3, 1, lancamento(false, "70", "DEPÓSITO")));
    struct Recusa {
        bool suprimento;
        const char* valor;
    };
    // With 50.00 in the drawer, 50.01 is the smallest withdrawal that must be refused. A supply
    // needs a value above zero.
    for (const Recusa& recusa : {Recusa{false, "50.01"}, Recusa{true, "0"}, Recusa{true, "-5"}})
        EXPECT_TRUE(caixas.lancarMovimento(aberto, 3, 1, lancamento(recusa.suprimento, recusa.valor)))
            << recusa.valor;
    const ResumoCaixa resumo = caixas.resumo(1, aberto.lote);
    // Opening, supply and withdrawal make three movements, which also proves that the three
    // refusals wrote nothing.
    ASSERT_EQ(resumo.movimentos.size(), 3);
    EXPECT_EQ(resumo.movimentos.first().historico, "ABERTURA DE CAIXA");
    EXPECT_EQ(resumo.entradas.toString() + " " + resumo.saidas.toString() + " " + resumo.saldo().toString(),
              "120.00 70.00 50.00");

    // Closing with an open sale: its money records and movements go, the row stays open.
    venda(70);
    item(1, 70, 1, "1", "10");
    exec("INSERT INTO CAIXA (CODIGO, EMPRESA, FKVENDA, ENTRADA, SAIDA) VALUES (100, 1, 70, 10, 0)");
    exec("INSERT INTO CONTAS_MOVIMENTO (CODIGO, ID_CONTA_CAIXA, LOTE, FKVENDA, ENTRADA) VALUES (90, 1, 31, "
         "70, 10)");
    // The last argument is the code of the sale still open on the screen, whose money is to be
    // given back; 0 stands for no sale in the other tests.
    EXPECT_EQ(caixas.fecharCaixa(aberto, 3, 70).situacao, ResultadoFechamento::Situacao::Fechado);
    EXPECT_FALSE(caixas.SituacaoCaixa(3));
    // COALESCE is needed because the closing clears the user, and in SQL one NULL makes the whole
    // joined text NULL.
    EXPECT_EQ(
        texto(
            "SELECT SITUACAO || '|' || COALESCE(ID_USUARIO, 0) || '|' || LOTE FROM CONTAS WHERE CODIGO = 1"),
        "F|0|0");
    // Counts are never negative, so a sum of 0 proves that both tables are free of the sale's
    // rows.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM CAIXA WHERE FKVENDA = 70").toInt() +
                  escalar("SELECT COUNT(*) FROM CONTAS_MOVIMENTO WHERE "
                          "FKVENDA = 70")
                      .toInt(),
              0);
    EXPECT_EQ(campo(70, "SITUACAO"), "X");
}

TEST_F(CaixasTest, FecharNaoApagaDinheiroJaRecebido) {
    Caixas caixas(conexao());
    venda(71);
    // The instalment of 10 has its full 10 received. That is what keeps the sale's financial rows
    // from being removed by the closing.
    exec("INSERT INTO CRECEBER (CODIGO, FKEMPRESA, VALOR, VRECEBIDO, FK_VENDA) VALUES (1, 1, 10, 10, 71)");
    exec("INSERT INTO CONTAS_MOVIMENTO (CODIGO, ID_CONTA_CAIXA, LOTE, FKVENDA, ENTRADA) VALUES (91, 2, 30, "
         "71, 10)");
    // The shift is built by hand to match the seeded row: register 2, shift 30, held by user 4.
    // The opening date is left empty.
    const ResultadoFechamento r = caixas.fecharCaixa({2, "SUBCAIXA", {}, 30}, 4, 71);
    EXPECT_EQ(r.situacao, ResultadoFechamento::Situacao::FinanceiroMantido);
    EXPECT_EQ(r.mensagem(), "A venda em aberto possui parcelas já recebidas!\r\nSeus lançamentos financeiros "
                            "foram mantidos.");
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM CRECEBER").toInt(), 1);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM CONTAS_MOVIMENTO WHERE FKVENDA = 71").toInt(), 1);
    // FinanceiroMantido is still a closing: the register is free afterwards although the sale's
    // rows remain. A caller must not take it for a refusal.
    EXPECT_EQ(texto("SELECT SITUACAO FROM CONTAS WHERE CODIGO = 2"), "F");
}

// A closing closes only the shift its screen opened. User 4 holds register 2 (shift 30) on terminal A and
// sees it open on terminal B too; A closes and opens it again (a new shift); B's old screen then closes
// nothing, and closing a closed shift again changes nothing either.
TEST_F(CaixasTest, FecharSoOTurnoQueATelaAbriu) {
    Caixas caixas(conexao());
    // This value is kept unchanged through the whole test and plays the old screen. It goes on
    // naming shift 30 after the register has moved on to another one.
    const CaixaAberto turno30{2, "SUBCAIXA", {}, 30};
    EXPECT_EQ(caixas.abrirCaixa(2, 4, 1, {}).situacao, ResultadoAbertura::Situacao::JaAbertoDoUsuario)
        << "terminal B";
    EXPECT_TRUE(caixas.turnoAberto(turno30, 4));
    EXPECT_FALSE(caixas.turnoAberto(turno30, 3)) << "de outro usuário";
    EXPECT_EQ(caixas.fecharCaixa(turno30, 3, 0).situacao, ResultadoFechamento::Situacao::JaFechado)
        << "outro usuário não fecha o turno";
    EXPECT_EQ(caixas.fecharCaixa(turno30, 4, 0).situacao, ResultadoFechamento::Situacao::Fechado)
        << "terminal A";
    const ResultadoAbertura novo = caixas.abrirCaixa(2, 4, 1, {});
    ASSERT_EQ(novo.situacao, ResultadoAbertura::Situacao::Aberto);
    // If the number were used again, the old screen's value would also match the new shift and the
    // checks below would prove nothing, so the test stops here.
    ASSERT_NE(novo.caixa.lote, 30);

    venda(72);
    exec("INSERT INTO CAIXA (CODIGO, EMPRESA, FKVENDA, ENTRADA, SAIDA) VALUES (101, 1, 72, 10, 0)");
    // The old screen brings a sale with money posted. The shift has to be found closed before
    // anything is given back, otherwise the cash-book row of sale 72 would be lost under a shift
    // that is still running.
    const ResultadoFechamento velho = caixas.fecharCaixa(turno30, 4, 72);
    EXPECT_EQ(velho.situacao, ResultadoFechamento::Situacao::JaFechado) << "terminal B, tela antiga";
    EXPECT_EQ(velho.mensagem(), "Este caixa já foi fechado em outro terminal!\r\nNada foi alterado.");
    EXPECT_FALSE(caixas.turnoAberto(turno30, 4));
    EXPECT_EQ(texto("SELECT SITUACAO || '|' || ID_USUARIO || '|' || LOTE FROM CONTAS WHERE CODIGO = 2"),
              QStringLiteral("A|4|%1").arg(novo.caixa.lote))
        << "o turno novo de A continua aberto";
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM CAIXA WHERE FKVENDA = 72").toInt(), 1) << "nada estornado";
    EXPECT_EQ(caixas.fecharCaixa(novo.caixa, 4, 0).situacao, ResultadoFechamento::Situacao::Fechado);
    EXPECT_EQ(caixas.fecharCaixa(novo.caixa, 4, 0).situacao, ResultadoFechamento::Situacao::JaFechado)
        << "fechar de novo não é sucesso";
}

// The register's closing run by a child process killed inside its transaction and right after it: the shift
// is left open with no closing row, or closed whole (free register, counted cash, closing posting); the
// pending file names the shift until the backups that follow are done.
TEST_F(CaixasTest, FechamentoDoCaixaInterrompidoNuncaFicaPelaMetade) {
    Caixas caixas(conexao());
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    // Runs the closing in a separate program found beside the test executable, since a kill inside
    // this process would end the tests too. A killed child gives "morto"; one that ends by itself
    // gives its exit code and output, so "saiu 3 " with a blank at the end means code 3 and
    // nothing printed.
    const auto filho = [&](const char* ponto, int lote) {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QDir(QCoreApplication::applicationDirPath()).filePath("fechamento_filho"),
                {caminhoBanco(), "caixa", ponto, "1", QString::number(lote), pasta.path(), "3", "100"});
        EXPECT_TRUE(p.waitForFinished(120000));
        return p.exitStatus() == QProcess::CrashExit
                   ? QStringLiteral("morto")
                   : QStringLiteral("saiu %1 %2").arg(p.exitCode()).arg(QString::fromUtf8(p.readAll()));
    };
    const auto estado = [&](int lote) {
        // Connecting again makes the reads start after the child has ended, so they show what it
        // really committed.
        conexao().desconectar();
        conexao().conectar();
        const QString conta =
            escalar("SELECT SITUACAO || '|' || COALESCE(LOTE, 0) FROM CONTAS WHERE CODIGO = 1").toString();
        const int postagens =
            escalar("SELECT COUNT(*) FROM CAIXA WHERE RESUMO_CAIXA = 'S' AND ID_SUBCAIXA = :L",
                    {{":L", lote}})
                .toInt();
        const std::optional<FechamentoPendente> p = fechamentoPendente(pasta.path());
        // For shift 31 the text after the first kill is "A|31 fechamento 0 pendente 1/31/3":
        // account state and shift, number of closing rows, then register, shift and user from the
        // pending file. A "-" means that no closing is pending.
        return QStringLiteral("%1 fechamento %2 pendente %3")
            .arg(conta)
            .arg(postagens)
            .arg(p ? QStringLiteral("%1/%2/%3").arg(p->caixa).arg(p->lote).arg(p->usuario) : "-");
    };
    const ResultadoAbertura a = caixas.abrirCaixa(1, 3, 1, m("100"));
    ASSERT_EQ(a.situacao, ResultadoAbertura::Situacao::Aberto);
    const int lote = a.caixa.lote;
    // The child dies with its transaction uncommitted, so the database takes back its rows. The
    // pending file is outside the database and survives, which is why it already names the shift.
    EXPECT_EQ(filho("resumo-gravado", lote), "morto");
    EXPECT_EQ(estado(lote), QStringLiteral("A|%1 fechamento 0 pendente 1/%1/3").arg(lote))
        << "morto na transação: o turno fica aberto, sem linha do fechamento";
    EXPECT_TRUE(caixas.turnoAberto(a.caixa, 3));

    // The same shift is closed again over the pending file left by the first child. This time the
    // death comes after the commit, so the closing must be complete.
    EXPECT_EQ(filho("turno-encerrado", lote), "morto");
    EXPECT_EQ(estado(lote), QStringLiteral("F|0 fechamento 1 pendente 1/%1/3").arg(lote))
        << "morto depois da transação: fechado por inteiro, as cópias ainda por fazer";
    EXPECT_EQ(filho("-", lote), "saiu 3 ") << "o turno já fechado não é fechado de novo";

    const ResultadoAbertura b = caixas.abrirCaixa(1, 3, 1, m("10"));
    ASSERT_EQ(b.situacao, ResultadoAbertura::Situacao::Aberto);
    // The file still names the first shift. It is removed so that the "-" expected at the end can
    // only come from the run of the second one.
    limparFechamentoPendente(pasta.path());
    EXPECT_EQ(filho("-", b.caixa.lote), "saiu 0 ");
    EXPECT_EQ(estado(b.caixa.lote), "F|0 fechamento 1 pendente -");
}

TEST(LerValorTest, ValorDigitadoComMilhares) {
    struct Caso {
        const char* digitado;
        const char* valor; // empty: not a number
    };
    // Dots separate thousands and the comma starts the decimals, so "1.234,56" is 1234.56. An
    // empty field counts as zero and is not an error, while a stray letter gives no value at all.
    for (const Caso& c : {Caso{"1.234,56", "1234.56"}, Caso{"1.234.567,89", "1234567.89"}, Caso{"", "0.00"},
                          Caso{"0,00", "0.00"}, Caso{" 12,5 ", "12.50"}, Caso{"12,3a", ""}}) {
        const std::optional<Currency> v = lerValor(QString::fromLatin1(c.digitado));
        // A missing value becomes a null QString, which compares equal to the empty text in the
        // table.
        EXPECT_EQ(v ? v->toString(2) : QString(), QString::fromLatin1(c.valor)) << c.digitado;
    }
}

// A database whose first shift is about to open: no movement yet.
class PrimeiroTurnoTest : public CaixasTest {
protected:
    void SetUp() override {
        CaixasTest::SetUp();
        exec("DELETE FROM CONTAS_MOVIMENTO");
        // With no movement left and each account's shift at 0, the next opening must get number 1.
        // Register 2 becomes free as well, which the test without an opening plan relies on.
        exec("UPDATE CONTAS SET SITUACAO = 'F', LOTE = 0, ID_USUARIO = NULL");
    }
    QString linhaCaixa() {
        // There is no WHERE, so this suits a cash book with a single row. A NULL in one of the
        // thirteen columns would make the whole text NULL, so a match also shows that each of them
        // was filled. The last column is the distance from today in days, which avoids a fixed
        // date.
        return texto(
            "SELECT DOC || '|' || HISTORICO || '|' || ENTRADA || '|' || SAIDA || '|' || FKPLANO || "
            "'|' || FKCONTA || '|' || TIPO_MOVIMENTO || '|' || FKVENDA || '|' || TRANSFERENCIA || '|' "
            "|| FPG || '|' || ID_USUARIO || '|' || EMPRESA || '|' || (EMISSAO - CURRENT_DATE) FROM "
            "CAIXA");
    }
};

TEST_F(PrimeiroTurnoTest, PrimeiroTurnoLote1ComValorEAberturaNoLivroCaixa) {
    const ResultadoAbertura r = Caixas(conexao()).abrirCaixa(1, 3, 1, *lerValor("1.234,56"));
    ASSERT_EQ(r.situacao, ResultadoAbertura::Situacao::Aberto);
    EXPECT_EQ(r.caixa.lote, 1);
    EXPECT_EQ(texto("SELECT SITUACAO || '|' || LOTE || '|' || ID_USUARIO || '|' || (DATA_ABERTURA - "
                    "CURRENT_DATE) FROM CONTAS WHERE CODIGO = 1"),
              "A|1|3|0");
    // The stored history ends in a blank, although the list given by resumo shows it without one.
    EXPECT_EQ(texto("SELECT HISTORICO || '|' || ENTRADA || '|' || SAIDA || '|' || FKVENDA || '|' || LOTE || "
                    "'|' || ID_USUARIO || '|' || ID_CONTA_CAIXA FROM CONTAS_MOVIMENTO"),
              "ABERTURA DE CAIXA |1234.56|0.00|0|1|3|1");
    // After the two amounts come plan 5, general account 3, type VA, no sale, no transfer, payment
    // form 2 (cash), user 3, company 1 and 0 days from today.
    EXPECT_EQ(linhaCaixa(), "ABRE|ABERTURA DE CAIXA -CAIXA|1234.56|0.00|5|3|VA|0|0|2|3|1|0");
}

TEST_F(PrimeiroTurnoTest, AberturaSemValorNaoLancaNoLivroCaixa) {
    ASSERT_EQ(Caixas(conexao()).abrirCaixa(1, 3, 1, *lerValor("")).situacao,
              ResultadoAbertura::Situacao::Aberto);
    // An opening without a value still records its movement, of 0.00, and so still takes up a
    // shift number; only the cash book gets no row.
    EXPECT_EQ(texto("SELECT ENTRADA || '' FROM CONTAS_MOVIMENTO"), "0.00");
    EXPECT_EQ(contar("CAIXA"), 0);
}

TEST_F(PrimeiroTurnoTest, AberturaRecusadaNaoGravaNada) {
    Caixas caixas(conexao());
    ASSERT_EQ(caixas.abrirCaixa(1, 3, 1, m("10")).situacao, ResultadoAbertura::Situacao::Aberto);
    // Counted after the one good opening, so an equal count at the end shows that none of the
    // refused ones wrote a row.
    const int movimentos = contar("CONTAS_MOVIMENTO"), livro = contar("CAIXA");

    const ResultadoAbertura doMesmo = caixas.abrirCaixa(1, 3, 1, m("10"));
    EXPECT_EQ(doMesmo.situacao, ResultadoAbertura::Situacao::JaAbertoDoUsuario);
    EXPECT_EQ(doMesmo.mensagem(), "Caixa já aberto para o usuário em outro terminal!");
    const ResultadoAbertura deOutro = caixas.abrirCaixa(1, 4, 1, m("10"));
    EXPECT_EQ(deOutro.situacao, ResultadoAbertura::Situacao::Ocupado);
    EXPECT_EQ(deOutro.mensagem(), "Caixa já aberto para outro usuário com a conta CAIXA ou SUBCAIXA");
    EXPECT_EQ(texto("SELECT ID_USUARIO || '|' || LOTE FROM CONTAS WHERE CODIGO = 1"), "3|1") << "o dono fica";

    // Without the company's opening plan nothing is opened at all.
    exec("UPDATE EMPRESA SET ID_PLANO_ABERTURA = NULL");
    // A missing plan raises Erro, whereas a register already in use is reported in the returned
    // result. Register 2 is free in this fixture, so the plan is the only thing that can stop the
    // opening.
    try {
        caixas.abrirCaixa(2, 3, 1, m("10"));
        ADD_FAILURE() << "abriu sem plano de abertura";
    } catch (const Erro& e) {
        EXPECT_EQ(e.mensagem(), "Plano de contas não foi encontrado!");
    }
    EXPECT_EQ(texto("SELECT COALESCE(SITUACAO, 'F') FROM CONTAS WHERE CODIGO = 2"), "F");
    EXPECT_EQ(contar("CONTAS_MOVIMENTO"), movimentos);
    EXPECT_EQ(contar("CAIXA"), livro);
}

// Two terminals: each thread has its own connection to the one database file.
struct Terminal {
    // The connection name has to differ between terminals, because Qt would replace a connection
    // that has the same name. A Qt database connection also belongs to the thread that created it,
    // so a Terminal is built inside the thread that uses it.
    explicit Terminal(const QString& nome, const QString& banco) : conexao(nome) {
        conexao.configurar(QString(), banco, QStringLiteral("SYSDBA"), QStringLiteral("x"));
        conexao.conectar();
    }
    ~Terminal() { conexao.desconectar(); }
    Conexao conexao;
};

// An opening refused inside a caller's transaction leaves that transaction going: the caller's commit keeps
// what it wrote (the refusal used to undo it, and the commit then failed).
TEST_F(PrimeiroTurnoTest, AberturaRecusadaNaTransacaoDoChamadorNaoADesfaz) {
    Caixas caixas(conexao());
    ASSERT_EQ(caixas.abrirCaixa(1, 3, 1, m("10")).situacao, ResultadoAbertura::Situacao::Aberto);
    struct Caso {
        const char* nome;
        int conta, usuario;
        ResultadoAbertura::Situacao esperada;
    };
    // Register 1 already belongs to user 3 at this point. An account that does not exist gets the
    // same answer as a register held by someone else.
    const Caso casos[] = {{"conta inexistente", 999, 3, ResultadoAbertura::Situacao::Ocupado},
                          {"aberto pelo mesmo usuário", 1, 3, ResultadoAbertura::Situacao::JaAbertoDoUsuario},
                          {"aberto por outro usuário", 1, 4, ResultadoAbertura::Situacao::Ocupado}};
    for (const Caso& c : casos) {
        // The name is reset outside the transaction on each turn, so finding the case's own name
        // afterwards proves that this turn's commit kept it.
        exec("UPDATE EMPRESA SET FANTASIA = '-' WHERE CODIGO = 1");
        Transacao t(conexao());
        exec("UPDATE EMPRESA SET FANTASIA = :F WHERE CODIGO = 1", {{":F", QString::fromUtf8(c.nome)}});
        EXPECT_EQ(caixas.abrirCaixa(c.conta, c.usuario, 1, m("5")).situacao, c.esperada) << c.nome;
        // The refusal must neither commit nor roll back here, since the transaction belongs to the
        // caller.
        EXPECT_TRUE(conexao().emTransacao()) << c.nome;
        EXPECT_NO_THROW(t.commit()) << c.nome;
        EXPECT_EQ(texto("SELECT FANTASIA FROM EMPRESA WHERE CODIGO = 1"), QString::fromUtf8(c.nome))
            << c.nome;
    }
}

TEST_F(PrimeiroTurnoTest, AberturaQueEsperaOutroTerminalERecusada) {
    // Terminal A is halfway through opening register 1 (its row taken, not yet committed).
    Terminal a(QStringLiteral("TerminalA"), caminhoBanco());
    Transacao emCurso(a.conexao);
    // The result of 1 confirms that the row was changed. From here to the commit, terminal A holds
    // it and no other transaction can update it.
    ASSERT_EQ(
        a.conexao.executar("UPDATE CONTAS SET SITUACAO = 'A', ID_USUARIO = 4, LOTE = 90 WHERE CODIGO = 1"),
        1);
    std::optional<ResultadoAbertura> deB;
    QString erroB;
    std::thread b([&] {
        try {
            Terminal t(QStringLiteral("TerminalB"), caminhoBanco());
            deB = Caixas(t.conexao).abrirCaixa(1, 3, 1, m("5"));
        } catch (const Erro& e) {
            // An exception that left the thread's function would end the whole program, so the
            // message is kept and shown by the main thread.
            erroB = e.mensagem();
        }
    });
    // B must be refused whether it reaches the row before this commit or after it; in both cases
    // it ends up facing A's opening.
    emCurso.commit();
    // deB and erroB are written by the thread without a lock and may be read only after the join.
    b.join();
    ASSERT_TRUE(deB) << erroB.toStdString();
    EXPECT_EQ(deB->situacao, ResultadoAbertura::Situacao::Ocupado);
    EXPECT_EQ(texto("SELECT ID_USUARIO || '|' || LOTE FROM CONTAS WHERE CODIGO = 1"), "4|90");
    EXPECT_EQ(contar("CONTAS_MOVIMENTO"), 0) << "B não deixou movimento";
}

TEST_F(PrimeiroTurnoTest, DoisTerminaisNaoAbremOMesmoCaixaNemRepetemLote) {
    constexpr int Caixas_ = 12;
    for (int c = 10; c < 10 + Caixas_; ++c)
        exec("INSERT INTO CONTAS (CODIGO, DESCRICAO, TIPO, ATIVO) VALUES (:C, 'PDV', 'S', 'S')", {{":C", c}});
    // One counter per terminal. How the registers are split depends on timing, for instance 7 and
    // 5, so only the sum is checked.
    std::atomic<int> abertos[2] = {0, 0};
    auto terminal = [&](int n) {
        try {
            Terminal t(QStringLiteral("Terminal%1").arg(n), caminhoBanco());
            Caixas caixas(t.conexao);
            // Both walk the same registers; the second terminal's user is another one.
            for (int c = 10; c < 10 + Caixas_; ++c)
                if (caixas.abrirCaixa(c, 3 + n, 1, m("1")).situacao == ResultadoAbertura::Situacao::Aberto)
                    ++abertos[n];
        } catch (const Erro& e) {
            ADD_FAILURE() << e.mensagem().toStdString();
        }
    };
    std::thread t0(terminal, 0), t1(terminal, 1);
    t0.join();
    t1.join();
    EXPECT_EQ(abertos[0] + abertos[1], Caixas_) << "cada caixa aberto uma vez";
    EXPECT_EQ(contar("CONTAS_MOVIMENTO"), Caixas_);
    // As many different numbers as movements means that no two shifts share one, even when both
    // terminals ask for a number at the same moment.
    EXPECT_EQ(escalar("SELECT COUNT(DISTINCT LOTE) FROM CONTAS_MOVIMENTO").toInt(), Caixas_);
    // The join counts a register only when its account and its movement agree on both shift and
    // user. A result of 12 rules out one terminal's movement under the other's opening.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM CONTAS C JOIN CONTAS_MOVIMENTO M ON M.ID_CONTA_CAIXA = C.CODIGO "
                      "AND M.LOTE = C.LOTE AND M.ID_USUARIO = C.ID_USUARIO")
                  .toInt(),
              Caixas_)
        << "o movimento de cada caixa é o do seu dono";

    // Closed and opened again, a register gets a number no shift had.
    Caixas caixas(conexao());
    // Which terminal won register 10 is not known beforehand, so its owner and shift are read
    // before closing it.
    const int dono = escalar("SELECT ID_USUARIO FROM CONTAS WHERE CODIGO = 10").toInt();
    const int lote = escalar("SELECT LOTE FROM CONTAS WHERE CODIGO = 10").toInt();
    EXPECT_EQ(caixas.fecharCaixa({10, "PDV", {}, lote}, dono, 0).situacao,
              ResultadoFechamento::Situacao::Fechado);
    const int maior = escalar("SELECT MAX(LOTE) FROM CONTAS_MOVIMENTO").toInt();
    // Closing puts the account's own shift back to 0, so a new number taken from that row alone
    // would repeat an old one. It has to be above the highest number among the movements.
    EXPECT_GT(caixas.abrirCaixa(10, 3, 1, {}).caixa.lote, maior);
}

// Shift 31 of register 1 (user 3): opening 100, supply 20, withdrawal 5; a sale paid 50 in cash with 10 of
// change and 30 by card; receivables received in the shift, 15 in cash and 25 by card.
class SaldoTurnoTest : public CaixasTest {
protected:
    void SetUp() override {
        CaixasTest::SetUp();
        aberto = Caixas(conexao()).abrirCaixa(1, 3, 1, m("100")).caixa;
        // The postings and receipts below are written with shift 31 as a fixed number, so any
        // other value must stop the set-up here.
        ASSERT_EQ(aberto.lote, 31);
        Caixas caixas(conexao());
        ASSERT_FALSE(caixas.lancarMovimento(aberto, 3, 1, lancamento(true, "20")));
        ASSERT_FALSE(caixas.lancarMovimento(aberto, 3, 1, lancamento(false, "5")));
        venda(70, "F");
        // The sale's movement of 70 is the money kept from both payments: 50 - 10 in cash plus 30
        // by card. The cash balance can't use it as it stands and has to look at the payment rows.
        exec("INSERT INTO CONTAS_MOVIMENTO (CODIGO, ID_CONTA_CAIXA, LOTE, FKVENDA, ENTRADA, SAIDA) VALUES "
             "(90, "
             "1, 31, 70, 70, 0)");
        exec("INSERT INTO VENDAS_FPG (CODIGO, VENDAS_MASTER, ID_FORMA, VALOR, TROCO) VALUES (1, 70, 2, 50, "
             "10)");
        exec("INSERT INTO VENDAS_FPG (CODIGO, VENDAS_MASTER, ID_FORMA, VALOR, TROCO) VALUES (2, 70, 1, 30, "
             "0)");
        // Receipts are tied to the shift by ID_SUBCAIXA and to cash or card by the payment form,
        // so the 15 counts as cash and the 25 does not.
        exec("INSERT INTO CRRECEBIMENTO (CODIGO, VALOR_RECEBIDO, FK_FORMA_PGTO, FKUSUARIO, ID_SUBCAIXA) "
             "VALUES "
             "(1, 15, 2, 3, 31)");
        exec("INSERT INTO CRRECEBIMENTO (CODIGO, VALOR_RECEBIDO, FK_FORMA_PGTO, FKUSUARIO, ID_SUBCAIXA) "
             "VALUES "
             "(2, 25, 1, 3, 31)");
        // Another shift's cash does not count.
        exec("INSERT INTO CRRECEBIMENTO (CODIGO, VALOR_RECEBIDO, FK_FORMA_PGTO, FKUSUARIO, ID_SUBCAIXA) "
             "VALUES "
             "(3, 1000, 2, 3, 30)");
    }
    CaixaAberto aberto;
};

TEST_F(SaldoTurnoTest, RetiradaSoAteODinheiroDoTurno) {
    Caixas caixas(conexao());
    // 100 + 20 - 5 + (50 - 10) + 15: the change handed back and card money are not in the drawer.
    EXPECT_EQ(caixas.saldoDinheiro(aberto, 3).toString(2), "170.00");
    // One cent above the balance is refused and the exact 170.00 is accepted, which pins the limit
    // from both sides and leaves 0.00 in the drawer.
    const std::optional<RecusaLancamento> acima =
        caixas.lancarMovimento(aberto, 3, 1, lancamento(false, "170.01"));
    ASSERT_TRUE(acima);
    EXPECT_EQ(acima->mensagem, "Saldo do caixa insuficiente!\r\nSaldo: 170,00");
    // The refusal also names the field it concerns, so that a screen can point to it.
    EXPECT_EQ(acima->campo, RecusaLancamento::Campo::Valor);
    EXPECT_FALSE(caixas.lancarMovimento(aberto, 3, 1, lancamento(false, "170")));
    EXPECT_EQ(caixas.saldoDinheiro(aberto, 3).toString(2), "0.00");
}

TEST_F(SaldoTurnoTest, RecusasDoLancamentoEmOrdem) {
    Caixas caixas(conexao());
    const int antes = contar("CONTAS_MOVIMENTO");
    struct Caso {
        LancamentoCaixa l;
        const char* mensagem;
    };
    // Each case breaks a single rule and is valid otherwise, so the message shows which check
    // answered. A history made only of blanks counts as empty.
    const Caso casos[] = {
        {lancamento(true, "10", "   "), "Informe o histórico!"},
        {lancamento(true, "10", "X", 0), "Selecione tipo de conta!"},
        {lancamento(true, "0"), "Informe o valor!"},
        {lancamento(false, "0"), "Informe o valor!"},
    };
    for (const Caso& c : casos) {
        const auto r = caixas.lancarMovimento(aberto, 3, 1, c.l);
        EXPECT_EQ(r ? r->mensagem : QString(), QString::fromUtf8(c.mensagem));
    }
    // A plan that is gone stops the posting before anything is written.
    EXPECT_THROW(caixas.lancarMovimento(aberto, 3, 1, lancamento(true, "10", "X", 77)), Erro);
    EXPECT_EQ(contar("CONTAS_MOVIMENTO"), antes);
}

TEST_F(SaldoTurnoTest, LivroCaixaPeloDestino) {
    struct Caso {
        bool suprimento;
        bool caixaGeral;
        const char* doc;
        const char* valores; // ENTRADA|SAIDA of the cash-book row
    };
    // A supply is money in and a plain withdrawal is money out. A withdrawal sent to the general
    // cash is written as money in, because the row describes account 3, which receives it.
    for (const Caso& c : {Caso{true, false, "SUP.", "12.00|0.00"}, Caso{false, true, "RET.", "12.00|0.00"},
                          Caso{false, false, "RET.", "0.00|12.00"}}) {
        LancamentoCaixa l = lancamento(c.suprimento, "12", "sangria turno");
        l.sangriaCaixaGeral = c.caixaGeral;
        int codigo = 0;
        // The last argument brings back the movement's code. The cash-book row is found by it:
        // code 45 of a supply has the document "SUP.45".
        ASSERT_FALSE(Caixas(conexao()).lancarMovimento(aberto, 3, 1, l, &codigo));
        const QString doc = QString::fromLatin1(c.doc) + QString::number(codigo);
        EXPECT_EQ(texto("SELECT HISTORICO FROM CONTAS_MOVIMENTO WHERE CODIGO = :C", {{":C", codigo}}),
                  "SANGRIA TURNO");
        // The history was typed in small letters and is stored in capitals in both tables.
        EXPECT_EQ(texto("SELECT ENTRADA || '|' || SAIDA || '|' || HISTORICO || '|' || FKPLANO || '|' || "
                        "FKCONTA || '|' || FPG || '|' || TIPO_MOVIMENTO FROM CAIXA WHERE DOC = :D",
                        {{":D", doc}}),
                  QString::fromLatin1(c.valores) + "|SANGRIA TURNO|6|3|2|VA")
            << c.doc;
    }
}

// The year is in the name, as the backup screen has it: the closing of a later year never takes an earlier
// one's name.
TEST(ArquivoBackupTest, NomeDoMomentoComOAno) {
    // The parts run day, month, year, hour, minute and second, each padded to two digits except
    // the year, so second 9 becomes "09".
    EXPECT_EQ(arquivoBackup("/p", QDateTime(QDate(2026, 12, 16), QTime(14, 5, 9))),
              "/p/backup/16 12 2026 14 05 09.fbk");
    EXPECT_NE(arquivoBackup("/p", QDateTime(QDate(2027, 12, 16), QTime(14, 5, 9))),
              arquivoBackup("/p", QDateTime(QDate(2026, 12, 16), QTime(14, 5, 9))));
}

TEST_F(CaixasTest, BackupRestauraComGbakESoODonoLe) {
    // This sale is the mark looked for in the restored copy, so the backup is proved by its
    // content and not just by the file being there.
    venda(80);
    const QDateTime momento(QDate(2026, 12, 16), QTime(14, 5, 9));
    const QString arquivo = backupBanco(conexao(), pastaPrograma(), momento);
    EXPECT_EQ(arquivo, QDir(pastaPrograma()).filePath("backup/16 12 2026 14 05 09.fbk"));
    // The mask keeps only the group and other bits, and an empty set means that neither can read
    // or write the file.
    EXPECT_EQ(QFileInfo(arquivo).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther |
                                                  QFileDevice::WriteGroup | QFileDevice::WriteOther),
              QFileDevice::Permissions());
    EXPECT_EQ(QFileInfo(QFileInfo(arquivo).absolutePath()).permissions() & QFileDevice::ReadOther,
              QFileDevice::Permissions());

    const QString restaurado = QDir(pastaPrograma()).filePath("restaurado.fdb");
    QProcess gbak;
    gbak.setProcessChannelMode(QProcess::MergedChannels);
    // With -c, gbak creates a new database from the backup, so the target is a file name not used
    // before and the test's own database is left alone.
    gbak.start("gbak", {"-c", arquivo, restaurado});
    ASSERT_TRUE(gbak.waitForFinished(-1));
    ASSERT_EQ(gbak.exitCode(), 0) << gbak.readAll().toStdString();
    Conexao outra(QStringLiteral("restaurado"));
    outra.configurar(QString(), restaurado, conexao().db().userName(), conexao().db().password());
    outra.conectar();
    Consulta c(outra, "SELECT COUNT(*) FROM VENDAS_MASTER WHERE CODIGO = 80");
    c.executar();
    ASSERT_TRUE(c.proximo());
    EXPECT_EQ(c.valor(0).toInt(), 1);
    outra.desconectar();
}

TEST_F(CaixasTest, BackupQueFalhaNaoDeixaArquivo) {
    const QDateTime momento(QDate(2026, 12, 16), QTime(14, 5, 10));
    try {
        // The program path does not exist, so the backup fails before gbak writes anything. The
        // error must still carry a message for the user.
        backupBanco(conexao(), pastaPrograma(), momento, "/nao/existe/gbak");
        FAIL() << "sem gbak o backup falha";
    } catch (const Erro& e) {
        EXPECT_FALSE(e.mensagem().isEmpty());
    }
    EXPECT_FALSE(QFileInfo::exists(arquivoBackup(pastaPrograma(), momento)));
}

// On a server connection the server writes the closing's backup on its own disk: its verbose output reaching
// the closing line with the size is the proof, and the answer says which computer holds the file. A
// stand-in gbak answers as the server does and writes nothing on this computer.
TEST_F(CaixasTest, BackupNoServidorEhConferidoPeloQueOServidorInforma) {
    // This connection is configured but never opened; backupBanco needs only its settings to see
    // that the database is on another computer.
    Conexao rede(QStringLiteral("rede"));
    rede.configurar(QStringLiteral("192.168.0.10"), QStringLiteral("/srv/ortaga/dados.fdb"), "SYSDBA", "x",
                    3050);
    const QDateTime momento(QDate(2026, 12, 16), QTime(14, 5, 11));
    const QString arquivo = arquivoBackup(pastaPrograma(), momento);
    struct Caso {
        const char* nome;
        const char* saida;
        bool gravado;
    } casos[] = {
        {"fim com o tamanho", "gbak:closing file, committing, and finishing. 786432 bytes written\n", true},
        {"saída sem o fim", "gbak:writing data for table VENDAS_MASTER\n", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString gbak = pastaPrograma() + "/gbak-servidor.sh";
        QFile f(gbak);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The quoted 'FIM' stops the shell from expanding the text. Each output ends in a line
        // break, which puts the closing FIM on a line of its own.
        f.write(QByteArray("#!/bin/sh\ncat <<'FIM'\n") + c.saida + "FIM\n");
        // Closed before it is run: the text has to be flushed, and Linux refuses to execute a file
        // that is still open for writing.
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        try {
            EXPECT_EQ(backupBanco(rede, pastaPrograma(), momento, gbak).toStdString(),
                      (arquivo + ", no computador servidor 192.168.0.10").toStdString());
            // Reaching this line in the case without the closing line is a failure, and the catch
            // below does the reverse check, so each case can pass in one way only.
            EXPECT_TRUE(c.gravado);
        } catch (const Erro& e) {
            EXPECT_FALSE(c.gravado) << e.mensagem().toStdString();
        }
        EXPECT_FALSE(QFileInfo::exists(arquivo)) << "nada é gravado neste computador";
    }
}

// One user on two terminals: the shift opened on CAIXA-1 is not CAIXA-2's (it sees it only as open
// elsewhere, and opening it again names CAIXA-1); CAIXA-2 has it only once it is taken over.
// A shift whose terminal was not recorded (opened before the column) is every terminal's.
TEST_F(PrimeiroTurnoTest, TurnoAbertoEmOutroTerminalSoPassaQuandoAssumido) {
    Caixas caixas(conexao());
    ASSERT_EQ(caixas.abrirCaixa(1, 3, 1, m("10"), "CAIXA-1").situacao, ResultadoAbertura::Situacao::Aberto);
    ASSERT_TRUE(caixas.SituacaoCaixa(3, "CAIXA-1"));
    EXPECT_FALSE(caixas.SituacaoCaixa(3, "CAIXA-2"));
    // A shift on the terminal that asks is not open elsewhere; for any one terminal a shift shows
    // up in SituacaoCaixa or here, never in both.
    EXPECT_FALSE(caixas.caixaEmOutroTerminal(3, "CAIXA-1"));
    const std::optional<CaixaEmOutroTerminal> outro = caixas.caixaEmOutroTerminal(3, "CAIXA-2");
    ASSERT_TRUE(outro);
    EXPECT_EQ(outro->caixa.codigo, 1);
    EXPECT_EQ(outro->terminal, "CAIXA-1");

    const ResultadoAbertura deNovo = caixas.abrirCaixa(1, 3, 1, m("10"), "CAIXA-2");
    EXPECT_EQ(deNovo.situacao, ResultadoAbertura::Situacao::JaAbertoDoUsuario);
    EXPECT_EQ(deNovo.mensagem(), "O caixa CAIXA já está aberto para o usuário no terminal CAIXA-1!");

    // Taking over moves the shift to CAIXA-2, so CAIXA-1 stops seeing it at once. Register, user
    // and shift number stay as they were.
    EXPECT_TRUE(caixas.assumirCaixa(outro->caixa, 3, "CAIXA-2"));
    EXPECT_TRUE(caixas.SituacaoCaixa(3, "CAIXA-2"));
    EXPECT_FALSE(caixas.SituacaoCaixa(3, "CAIXA-1"));
    EXPECT_EQ(caixas.fecharCaixa(*caixas.SituacaoCaixa(3, "CAIXA-2"), 3, 0).situacao,
              ResultadoFechamento::Situacao::Fechado);
    EXPECT_EQ(texto("SELECT COALESCE(TERMINAL_ABERTURA, '-') FROM CONTAS WHERE CODIGO = 1"), "-");
    // The value in outro still describes the shift as it was before the closing, so the state in
    // the database must decide and not the one the caller holds.
    EXPECT_FALSE(caixas.assumirCaixa(outro->caixa, 3, "CAIXA-1")) << "um turno fechado não é assumido";

    // TERMINAL_ABERTURA stays NULL in this row, so even the name CAIXA-9, not used before, finds
    // the shift as its own.
    exec("UPDATE CONTAS SET SITUACAO = 'A', ID_USUARIO = 3, LOTE = 7 WHERE CODIGO = 2");
    EXPECT_TRUE(caixas.SituacaoCaixa(3, "CAIXA-9"));
    EXPECT_FALSE(caixas.caixaEmOutroTerminal(3, "CAIXA-9"));
}

} // namespace
} // namespace ortaga::test
