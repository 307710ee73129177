/*
 * Exercises the database layer on real Firebird files, from exact money, transactions, column
 * names and filters to the start of the data module. Tests on a working database use the shared
 * fixture and its open connection. Those about failing starts use a fixture with an empty
 * temporary program folder: they write Banco.ini or leave it out, call DataModuleCreate and
 * compare its result with the scripted messages, the daily log and the files on disk. One test
 * starts this same binary again as a child process and kills it, to check that a broken first run
 * can be repeated.
 */
#include "BancoTeste.h"

#include "ColunasConsulta.h"

#include "FiltroSql.h"
#include "FirebirdEmbutido.h"
#include "GravaLog.h"
#include "Programa.h"
#include "Schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>

using namespace ortaga;
using ortaga::test::BancoDadosTest;

namespace {

// A day without a log file gives an empty string, the same as an empty log.
QString lerLogDoDia(const QString& pasta) {
    QFile f(QDir(pasta).filePath("log/" + nomeArquivoLogDiario(QDate::currentDate())));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The port key is written only when a port is given, so a test can also describe a file without
// one. QSettings saves when it is destroyed, so the file is complete once this returns.
void escreverBancoIni(const QString& pasta, const QString& ip, const QString& path,
                      const QString& porta = {}) {
    QSettings ini(QDir(pasta).filePath("Banco.ini"), QSettings::IniFormat);
    ini.setValue("BD/IP", ip);
    ini.setValue("BD/Path", path);
    if (!porta.isEmpty())
        ini.setValue("BD/PORT", porta);
}

} // namespace

TEST_F(BancoDadosTest, MoneyIsExactBothWaysAndTransactionsRollBackUnlessCommitted) {
    exec("CREATE TABLE VALORES (ID INTEGER NOT NULL PRIMARY KEY, V2 NUMERIC(15,2), V4 NUMERIC(18,4), V9 "
         "NUMERIC(9,2))");
    // Amounts with cents that binary fractions cannot hold, both signs, and one with ten digits
    // before the point.
    const char* valores[] = {"0.29", "-0.29", "1234567.89", "0.01", "-99999.99", "0.1", "9999999999.99"};
    int id = 0;
    for (const char* v : valores) {
        const Currency c = *Currency::parse(v);
        Consulta ins(conexao(), "INSERT INTO VALORES (ID, V2, V4, V9) VALUES (:ID, :V2, :V4, :V9)");
        // V9 holds only nine digits; a larger amount is replaced by zero there so that the engine
        // does not refuse the whole row.
        ins.bind(":ID", ++id)
            .bind(":V2", c)
            .bind(":V4", c)
            .bind(":V9", std::abs(c.raw()) < 1000000000 ? c : Currency());
        ins.executar();
        Consulta sel(conexao(), "SELECT V2, V4, V9 FROM VALORES WHERE ID = :ID");
        sel.bind(":ID", id).executar();
        ASSERT_TRUE(sel.proximo());
        EXPECT_EQ(sel.moeda("V2"), c) << v;
        EXPECT_EQ(sel.moeda("V4"), c) << v;
        EXPECT_TRUE(sel.valor("V2").typeId() != QMetaType::Double) << "NUMERIC must not come as double";
    }
    // 0.29 and -0.29 cancel out, 1234567.89 + 0.01 - 99999.99 + 0.1 makes 1134568.01, and the last
    // amount brings it to 10001134568.00. A single lost cent would show.
    EXPECT_EQ(paraMoeda(escalar("SELECT SUM(V2) FROM VALORES")), *Currency::parse("10001134568.00"));

    {
        // The statements inside this block join the transaction because they use the same
        // connection. The ids start at 100 to stay apart from the rows above.
        Transacao t(conexao());
        exec("INSERT INTO VALORES (ID) VALUES (100)");
        exec("INSERT INTO VALORES (ID) VALUES (101)");
    } // no commit: both rows go
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM VALORES WHERE ID >= 100").toInt(), 0);
    {
        Transacao t(conexao());
        exec("INSERT INTO VALORES (ID) VALUES (100)");
        t.commit();
    }
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM VALORES WHERE ID >= 100").toInt(), 1);
    EXPECT_FALSE(conexao().emTransacao());
}

// Columns are found by the names the statement itself gives them, as Qt's record would name them: aliases,
// quoted lower case, a name twice, many NUMERIC columns.
// A definition the engine refuses only when it commits (a table a view still uses) is an error, not a
// silent success: the table stays and the caller hears why.
TEST_F(BancoDadosTest, DefinitionRefusedAtCommitIsAnError) {
    exec("CREATE TABLE T_COMMIT (CODIGO INTEGER)");
    exec("CREATE VIEW V_COMMIT AS SELECT CODIGO FROM T_COMMIT");
    try {
        // Run outside a transaction, the statement is committed by the call itself, so the refusal
        // has to come out of this same call.
        conexao().executar("DROP TABLE T_COMMIT");
        ADD_FAILURE() << "DROP TABLE de tabela usada por uma view deu certo";
    } catch (const ErroBanco& e) {
        EXPECT_TRUE(e.mensagem().contains("T_COMMIT")) << e.mensagem().toStdString();
    }
    // The system table confirms that the refused DROP left the table in place.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'T_COMMIT'").toInt(), 1);
}

TEST_F(BancoDadosTest, ColumnNamesComeFromTheStatement) {
    exec("CREATE TABLE NOMES (ID INTEGER NOT NULL PRIMARY KEY, V2 NUMERIC(15,2), V4 NUMERIC(18,4), T "
         "VARCHAR(10))");
    exec("INSERT INTO NOMES (ID, V2, V4, T) VALUES (1, 2.5, 0.1234, 'x')");
    // The four statements cover a plain star, a quoted lower-case alias with an accent, two
    // columns with one alias, an expression without a name, a join that repeats V2, and
    // aggregates.
    const char* consultas[] = {
        "SELECT * FROM NOMES",
        "SELECT ID AS \"minúscula\", V2 AS V, V4 AS V, T || 'y' FROM NOMES",
        "SELECT N.*, M.V2 FROM NOMES N JOIN NOMES M ON M.ID = N.ID",
        "SELECT COUNT(*), SUM(V2) FROM NOMES",
    };
    for (const char* sql : consultas) {
        QSqlQuery q(conexao().db());
        ASSERT_TRUE(q.exec(QString::fromUtf8(sql))) << sql;
        // An empty optional means the names could not be read from the statement, so it is checked
        // before the list is used.
        const std::optional<QStringList> nomes = internal::colunasFirebird(q);
        ASSERT_TRUE(nomes) << sql;
        QStringList doRegistro;
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i)
            doRegistro << r.fieldName(i);
        EXPECT_EQ(nomes->join('|').toStdString(), doRegistro.join('|').toStdString()) << sql;
    }
    // A query that was never executed has no result to describe: the answer is no list, not an
    // empty one.
    QSqlQuery inativa(conexao().db());
    EXPECT_FALSE(internal::colunasFirebird(inativa));
}

// Reads by name, as the driver's own look-up answers them: any case, the first of two columns with one name,
// nothing for a missing one; the same after the statement runs again with other values.
TEST_F(BancoDadosTest, ColumnsByNameInAnyCaseTheFirstOfTwoAndNoneWhenMissing) {
    exec("CREATE TABLE PARES (ID INTEGER NOT NULL PRIMARY KEY, V NUMERIC(15,2), NOME CHAR(5))");
    exec("INSERT INTO PARES (ID, V, NOME) VALUES (1, 1.50, 'um')");
    exec("INSERT INTO PARES (ID, V, NOME) VALUES (2, NULL, 'dois')");
    // With the ids 1 and 2, the condition 3 - A.ID pairs each row with the other, so the two ID
    // columns hold different values and picking the wrong one is noticed.
    Consulta c(conexao(), "SELECT A.ID, A.V, B.ID, A.NOME AS \"apelido\" FROM PARES A JOIN PARES B ON B.ID = "
                          "3 - A.ID WHERE A.ID = :ID");
    // In the second case V is null: as money it reads 0.00, and only nulo tells it apart from a
    // real zero. NOME is CHAR(5), padded by the engine, yet the expected text has no trailing
    // blanks.
    const struct {
        int id;
        const char* v;
        bool vNulo;
        int outro;
        const char* nome;
    } casos[] = {{1, "1.50", false, 2, "um"}, {2, "0.00", true, 1, "dois"}};
    for (const auto& caso : casos) {
        // The same object runs again with another value, so whatever it remembers about its
        // columns must still fit the second result.
        c.bind(":ID", caso.id).executar();
        ASSERT_TRUE(c.proximo());
        EXPECT_EQ(c.inteiro("ID"), caso.id) << "the first ID, not the joined row's";
        EXPECT_EQ(c.valor(2).toInt(), caso.outro);
        EXPECT_EQ(c.moeda("v").toString(2), caso.v);
        EXPECT_EQ(c.nulo("V"), caso.vNulo);
        EXPECT_EQ(c.texto("APELIDO"), caso.nome);
        // A wrong column name raises no error: it reads as null. A misspelt name in the program
        // therefore shows up as missing data.
        EXPECT_TRUE(c.nulo("NAO_EXISTE"));
        EXPECT_FALSE(c.valor("NAO_EXISTE").isValid());
    }
}

TEST_F(BancoDadosTest, FilterValuesCannotChangeTheStatement) {
    exec("CREATE TABLE PESSOA (CODIGO INTEGER NOT NULL PRIMARY KEY, RAZAO VARCHAR(60))");
    const char* nomes[] = {"D'AVILA MATERIAIS", "100% ALGODAO", "MERCADO 10_A", "CASA DO PAO", "PADARIA"};
    int id = 0;
    for (const char* n : nomes)
        exec("INSERT INTO PESSOA (CODIGO, RAZAO) VALUES (:C, :R)",
             {{":C", ++id}, {":R", QString::fromUtf8(n)}});

    // The two marks show where the conditions and the ordering go.
    const QString sql = "SELECT CODIGO FROM PESSOA /*where*/ /*ordem*/";
    struct Case {
        const char* texto;
        FiltroSql::Busca busca;
        std::vector<int> codigos;
    };
    // The wildcards of LIKE must count as plain characters. An unescaped "10_" would also match
    // the "100" of "100% ALGODAO", and "%" at the start would match every name; the expected rows
    // are only 3 and none. The lower-case texts check that case is ignored.
    const Case cases[] = {
        {"d'avila", FiltroSql::Busca::Inicio, {1}},      {"' OR '1'='1", FiltroSql::Busca::QualquerParte, {}},
        {"%", FiltroSql::Busca::QualquerParte, {2}},     {"%", FiltroSql::Busca::Inicio, {}},
        {"10_", FiltroSql::Busca::QualquerParte, {3}},   {"pa", FiltroSql::Busca::Inicio, {5}},
        {"pa", FiltroSql::Busca::QualquerParte, {4, 5}},
    };
    for (const auto& c : cases) {
        FiltroSql f({"CODIGO", "RAZAO"});
        f.texto("RAZAO", QString::fromUtf8(c.texto), c.busca).ordenar("CODIGO");
        // The typed text must not occur in the SQL at all, only a parameter. This covers the bare
        // "%" too, so the statement may not carry a wildcard of its own.
        EXPECT_FALSE(f.aplicar(sql).contains(QString::fromUtf8(c.texto))) << "value pasted into SQL";
        Consulta q(conexao());
        f.preparar(q, sql);
        q.executar();
        std::vector<int> achados;
        while (q.proximo())
            achados.push_back(q.valor(0).toInt());
        EXPECT_EQ(achados, c.codigos) << c.texto;
    }

    FiltroSql ordem({"CODIGO", "RAZAO"});
    // A column name cannot be a parameter, so it is compared with the list given to the
    // constructor. CNPJ is a well-formed name and is still refused because it is not in that list.
    EXPECT_THROW(ordem.ordenar("RAZAO; DELETE FROM PESSOA"), Erro);
    EXPECT_THROW(ordem.ordenar("CNPJ"), Erro);
    EXPECT_THROW(ordem.igual("RAZAO = RAZAO OR 1", 1), Erro);
    // The first call orders by RAZAO ascending and the second turns it round. The statement has no
    // WHERE, which also shows that the refused calls above left nothing in the filter.
    ordem.alternarOrdem("RAZAO");
    ordem.alternarOrdem("RAZAO");
    EXPECT_EQ(ordem.aplicar(sql).simplified(), "SELECT CODIGO FROM PESSOA ORDER BY RAZAO DESC");
    // A statement with its own WHERE gets the conditions joined with AND; subqueries do not count.
    FiltroSql f2;
    // Built without a column list, this filter accepts CODIGO; its first value is bound as :F1.
    f2.igual("CODIGO", 3);
    EXPECT_EQ(f2.aplicar("SELECT * FROM PESSOA WHERE CODIGO > 0 /*where*/").simplified(),
              "SELECT * FROM PESSOA WHERE CODIGO > 0 AND CODIGO = :F1");
    EXPECT_EQ(
        f2.aplicar("SELECT (SELECT 1 FROM RDB$DATABASE WHERE 1=1) X FROM PESSOA /*where*/").simplified(),
        "SELECT (SELECT 1 FROM RDB$DATABASE WHERE 1=1) X FROM PESSOA WHERE CODIGO = :F1");
}

// ECAIXA tells the two kinds of password apart: null or N means still clear, C means already
// scrambled. Connecting converts the clear ones and sets the mark.
TEST_F(BancoDadosTest, ClearPasswordsAreScrambledOnceAtConnect) {
    exec("INSERT INTO USUARIOS (CODIGO, LOGIN, SENHA, ECAIXA) VALUES (1, 'ANA', '123', NULL)");
    exec("INSERT INTO USUARIOS (CODIGO, LOGIN, SENHA, ECAIXA) VALUES (2, 'BIA', 'ABC', 'N')");
    const QString jaFeita = Crypt("C", "XYZ");
    exec("INSERT INTO USUARIOS (CODIGO, LOGIN, SENHA, ECAIXA) VALUES (3, 'CAIO', :S, 'C')",
         {{":S", jaFeita}});
    // The second pass is the important one: without the mark, connecting again would scramble the
    // scrambled text and nobody could log in.
    for (int vez = 0; vez < 2; ++vez) {
        conexao().desconectar();
        conexao().conectar();
        EXPECT_EQ(escalar("SELECT SENHA FROM USUARIOS WHERE CODIGO = 1").toString(), Crypt("C", "123"));
        EXPECT_EQ(escalar("SELECT SENHA FROM USUARIOS WHERE CODIGO = 2").toString(), Crypt("C", "ABC"));
        EXPECT_EQ(escalar("SELECT SENHA FROM USUARIOS WHERE CODIGO = 3").toString(), jaFeita);
        EXPECT_EQ(escalar("SELECT COUNT(*) FROM USUARIOS WHERE ECAIXA = 'C'").toInt(), 3);
    }
}

TEST_F(BancoDadosTest, WebAppSettingsExistOnlyAsACompleteSet) {
    // Remembers whether the test made the table itself, because only then may it drop it at the
    // end.
    const bool criada = !tabelaExiste(conexao(), "CONFIG");
    if (criada)
        exec("CREATE TABLE CONFIG (VERSAO INTEGER NOT NULL, SERVIDOR_APP VARCHAR(100), DATABASE_APP "
             "VARCHAR(100), "
             "USUARIO_APP VARCHAR(100), SENHA_APP VARCHAR(100))");
    exec("DELETE FROM CONFIG");
    // Three settings are filled and one is null: an incomplete set is emptied as a whole, not
    // completed.
    exec("INSERT INTO CONFIG (VERSAO, SERVIDOR_APP, DATABASE_APP, USUARIO_APP, SENHA_APP) "
         "VALUES (1, 'srv', 'db', 'u', NULL)");
    dados->PassarServerPadrao();
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM CONFIG WHERE SERVIDOR_APP = '' AND DATABASE_APP = '' AND "
                      "USUARIO_APP = '' AND SENHA_APP = ''")
                  .toInt(),
              1);
    // A complete set is left alone. The joined text below would be null if any of the four had
    // become null.
    exec("UPDATE CONFIG SET SERVIDOR_APP = 's', DATABASE_APP = 'd', USUARIO_APP = 'u', SENHA_APP = 'p'");
    dados->PassarServerPadrao();
    EXPECT_EQ(
        escalar("SELECT SERVIDOR_APP || DATABASE_APP || USUARIO_APP || SENHA_APP FROM CONFIG").toString(),
        "sdup");
    if (criada) {
        // Without the CONFIG table the call must simply do nothing.
        exec("DROP TABLE CONFIG");
        EXPECT_NO_THROW(dados->PassarServerPadrao());
    }
}

// The empty set is stored once: later starts find it and store nothing again; a set only partly empty (a
// null among them) is still made whole.
TEST_F(BancoDadosTest, WebAppSettingsAreNotStoredAgainAtEveryStart) {
    if (!tabelaExiste(conexao(), "CONFIG"))
        exec("CREATE TABLE CONFIG (VERSAO INTEGER NOT NULL, SERVIDOR_APP VARCHAR(100), DATABASE_APP "
             "VARCHAR(100), USUARIO_APP VARCHAR(100), SENHA_APP VARCHAR(100))");
    // The trigger advances the sequence at each update of CONFIG, so a write is noticed even when
    // it stores the values that were already there.
    exec("CREATE SEQUENCE GRAVACOES_CONFIG");
    exec("CREATE TRIGGER CONFIG_GRAVADA FOR CONFIG AFTER UPDATE AS DECLARE N BIGINT; BEGIN "
         "N = NEXT VALUE FOR GRAVACOES_CONFIG; END");
    QString vazio = Crypt("C", QString());
    // A null QString would be bound as an SQL null, which is one of the cases to be told apart
    // from the empty set.
    if (vazio.isNull())
        vazio = "";
    struct Caso {
        const char* nome;
        QVariant servidor, outros;
        bool grava;
    } casos[] = {
        {"already the empty set", QString(""), vazio, false},
        {"server null", QVariant(), vazio, true},
        {"others null", QString(""), QVariant(), true},
        {"a stale value", QString(""), QString("x"), true},
    };
    for (const Caso& c : casos) {
        // Every case starts from a single fresh row. The trigger fires on updates only, so
        // preparing the row does not count as a write.
        exec("DELETE FROM CONFIG");
        exec("INSERT INTO CONFIG (VERSAO, SERVIDOR_APP, DATABASE_APP, USUARIO_APP, SENHA_APP) "
             "VALUES (1, :S, :O, :O, :O)",
             {{":S", c.servidor}, {":O", c.outros}});
        // GEN_ID with a step of 0 reads the sequence without advancing it.
        const qint64 antes = escalar("SELECT GEN_ID(GRAVACOES_CONFIG, 0) FROM RDB$DATABASE").toLongLong();
        dados->PassarServerPadrao();
        const qint64 depois = escalar("SELECT GEN_ID(GRAVACOES_CONFIG, 0) FROM RDB$DATABASE").toLongLong();
        EXPECT_EQ(depois != antes, c.grava) << c.nome;
        // IS NOT DISTINCT FROM also gives a definite answer for nulls, where = would give none.
        // Whether or not something was written, the row must end as the empty set.
        EXPECT_EQ(
            escalar("SELECT COUNT(*) FROM CONFIG WHERE SERVIDOR_APP = '' AND DATABASE_APP IS NOT DISTINCT "
                    "FROM :V AND USUARIO_APP IS NOT DISTINCT FROM :V AND SENHA_APP IS NOT DISTINCT FROM :V",
                    {{":V", vazio}})
                .toInt(),
            1)
            << c.nome;
    }
}

// The fixture's connection stays open while isql reads the same file, so the engine must not hold
// it exclusively. Both rows and table are committed by then, or the other process would not see
// them.
TEST_F(BancoDadosTest, AnotherProcessOpensTheSameFileMeanwhile) {
    exec("CREATE TABLE MARCA (CODIGO INTEGER NOT NULL PRIMARY KEY)");
    exec("INSERT INTO MARCA (CODIGO) VALUES (7)");
    QProcess isql;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child needs the same Firebird root as this process to find its engine and settings.
    env.insert("FIREBIRD", raizFirebird());
    isql.setProcessEnvironment(env);
    isql.start("isql-fb", {"-q", "-u", "SYSDBA", caminhoBanco()});
    ASSERT_TRUE(isql.waitForStarted());
    isql.write("SELECT 'MAX=' || MAX(CODIGO) FROM MARCA;\nQUIT;\n");
    // Closing the input lets isql end even if it does not get as far as QUIT; otherwise the wait
    // would run to its limit.
    isql.closeWriteChannel();
    ASSERT_TRUE(isql.waitForFinished(20000));
    // Error output is joined in so that a failed check prints the reason.
    const QString saida = QString::fromUtf8(isql.readAllStandardOutput() + isql.readAllStandardError());
    EXPECT_TRUE(saida.contains("MAX=7")) << saida.toStdString();
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM MARCA").toInt(), 1);
}

// Start of the data module against locations that do not work.
class ConexaoFalhaTest : public ::testing::Test {
protected:
    // The program folder starts empty: no Banco.ini and no database, so a test puts there exactly
    // what its case needs.
    void SetUp() override {
        ortaga::test::bancoModelo(); // Firebird root prepared
        definirPastaPrograma(pasta.path());
    }
    // Runs before the temporary folder is deleted, so the program folder is not left pointing at a
    // path that is gone.
    void TearDown() override { definirPastaPrograma(QString()); }
    QTemporaryDir pasta;
    ortaga::test::RoteiroMensagens mensagens;
};

TEST_F(ConexaoFalhaTest, FailedConnectionLogsErro18AndOffersTheSettings) {
    const QString semConexao = QString::fromUtf8(
        "Não foi possível conectar com a base de dados!\r\nEntre em contato com o suporte técnico.");
    const QString pergunta =
        QString::fromUtf8("Deseja alterar as configurações do sistema para acessar um Servidor em rede?");
    // A file that exists but is no database: the failure comes from opening it, not from a missing
    // path. It is closed before the attempt so that its content is on disk.
    QFile lixo(QDir(pasta.path()).filePath("lixo.fdb"));
    ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
    lixo.write(QByteArray(4096, 'x'));
    lixo.close();
    escreverBancoIni(pasta.path(), "", lixo.fileName());

    // Both answers to the question are tried. The settings form opens only on Sim, but the start
    // fails in either case, because the connection was not made.
    for (bool sim : {false, true}) {
        mensagens.limpar();
        mensagens.responder(sim ? Mensagens::Resposta::Sim : Mensagens::Resposta::Nao);
        int formulario = 0;
        TDados d;
        d.abrirConfiguracaoBanco = [&] { ++formulario; };
        EXPECT_FALSE(d.DataModuleCreate());
        EXPECT_EQ(formulario, sim ? 1 : 0);
        ASSERT_EQ(mensagens.mostradas().size(), 2);
        EXPECT_EQ(mensagens.mostradas()[0].tipo, Mensagens::Tipo::Erro);
        EXPECT_EQ(mensagens.mostradas()[0].titulo, "Erro");
        EXPECT_EQ(mensagens.mostradas()[0].texto, semConexao);
        EXPECT_EQ(mensagens.mostradas()[1].tipo, Mensagens::Tipo::Confirmacao);
        EXPECT_EQ(mensagens.mostradas()[1].titulo, QString::fromUtf8("Confirmação"));
        EXPECT_EQ(mensagens.mostradas()[1].texto, pergunta);
    }
    const QStringList linhas = lerLogDoDia(pasta.path()).split("\r\n", Qt::SkipEmptyParts);
    // Two starts, two lines: each failure is logged once.
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_TRUE(linhas[0].contains(" - Erro -18: ")) << linhas[0].toStdString();
}

TEST_F(ConexaoFalhaTest, ServerThatDoesNotAnswerAndMissingBancoIni) {
    // A port that was free a moment ago: nothing answers there.
    QTcpServer livre;
    // The system picks a free port, and closing the listener frees it again, so a connection there
    // is refused.
    ASSERT_TRUE(livre.listen(QHostAddress::LocalHost));
    const QString porta = QString::number(livre.serverPort());
    livre.close();
    escreverBancoIni(pasta.path(), "127.0.0.1", "/tmp/nada.fdb", porta);
    {
        TDados d;
        // Few checks at short intervals keep the test quick; the module waits between checks for
        // the server to appear.
        d.verificacoesServidor = 2;
        d.intervaloVerificacaoMs = 50;
        int avisos = 0;
        // Counts only the calls that show the notice, not those that hide it: with two checks it
        // must still appear once.
        d.avisoConexao = [&](bool visivel) { avisos += visivel ? 1 : 0; };
        EXPECT_FALSE(d.DataModuleCreate());
        EXPECT_EQ(avisos, 1);
        ASSERT_GE(mensagens.textos().size(), 2);
        // A network server is named with its port, not taken for a missing local installation.
        EXPECT_EQ(
            mensagens.textos()[0],
            QString::fromUtf8("Não foi possível encontrar o Firebird no servidor 127.0.0.1, porta %1.\r\n"
                              "Verifique se o servidor está ligado e acessível pela rede, ou entre em "
                              "contato com o suporte técnico")
                .arg(porta));
        EXPECT_EQ(d.banco.porta, porta.toInt());
    }
    QFile::remove(QDir(pasta.path()).filePath("Banco.ini"));
    mensagens.limpar();
    // Here criarBancoIni is not set, so a missing file is reported and not created.
    TDados d;
    EXPECT_FALSE(d.DataModuleCreate());
    ASSERT_GE(mensagens.textos().size(), 1);
    EXPECT_EQ(mensagens.textos()[0],
              QString::fromUtf8("Não foi possível encontrar o arquivo Banco.ini em seu "
                                "computador!\r\nEntre em contato com o suporte técnico"));
}

TEST_F(ConexaoFalhaTest, ServerThatTakesTheConnectionAndNeverAnswersFailsWithTheConnectionMessage) {
    // The kernel completes the handshake of a listening socket that nobody reads: the attach then waits for
    // an answer that never comes, until the client's connect time-out (three minutes without it).
    QTcpServer mudo;
    // The listener must live until the end of the test, as it is what keeps the port answering.
    // The check for a server passes, so the failure appears only when the database is attached,
    // with a different message from the one for a server that is not found.
    ASSERT_TRUE(mudo.listen(QHostAddress::LocalHost));
    escreverBancoIni(pasta.path(), "127.0.0.1", "/tmp/nada.fdb", QString::number(mudo.serverPort()));
    mensagens.responder(Mensagens::Resposta::Nao);
    TDados d;
    d.verificacoesServidor = 1;
    EXPECT_FALSE(d.DataModuleCreate());
    ASSERT_GE(mensagens.textos().size(), 1);
    EXPECT_TRUE(
        mensagens.textos()[0].startsWith(QString::fromUtf8("Não foi possível conectar com a base de dados!")))
        << mensagens.textos().join('|').toStdString();
    // The message names the server, its port and the database it tried.
    EXPECT_TRUE(mensagens.textos()[0].contains(
        QStringLiteral("Servidor 127.0.0.1, porta %1, banco /tmp/nada.fdb").arg(mudo.serverPort())))
        << mensagens.textos()[0].toStdString();
}

TEST_F(ConexaoFalhaTest, FirstRunWritesBancoIniAndCreatesTheEmbeddedDatabase) {
    // The second call returns false because the file is already there, so settings that a user has
    // changed are not replaced by the defaults.
    EXPECT_TRUE(BancoIni::criarPadrao(pasta.path()));
    EXPECT_FALSE(BancoIni::criarPadrao(pasta.path()));
    const BancoIni ini = BancoIni::ler(pasta.path());
    EXPECT_TRUE(ini.existe);
    EXPECT_TRUE(ini.embutido());
    EXPECT_EQ(ini.usuario, "SYSDBA");
    // The path in the file is relative and is resolved against the program folder, which lets the
    // folder be moved.
    EXPECT_EQ(ini.caminhoBanco(pasta.path()), QDir(pasta.path()).filePath("dados/dados.fdb"));
    TDados d;
    ASSERT_TRUE(d.DataModuleCreate()) << mensagens.textos().join('\n').toStdString();
    EXPECT_TRUE(QFile::exists(QDir(pasta.path()).filePath("dados/dados.fdb")));
    EXPECT_TRUE(mensagens.mostradas().isEmpty());
    // The terminal row is keyed by the same (column-sized) name every screen looks it up with.
    EXPECT_EQ(d.terminal(), TDados::Getcomputer());
    // A query on USUARIOS proves that the new file has its tables and is not just an empty
    // database.
    Consulta c(d.Conexao, "SELECT COUNT(*) FROM USUARIOS");
    EXPECT_NO_THROW(c.executar());
}

// A program folder where Banco.ini cannot be written says so, instead of "could not find" it, and the start
// ends; a writable one gets the first run's file and database.
TEST_F(ConexaoFalhaTest, ProgramFolderWhereBancoIniCannotBeCreatedSaysSo) {
    QFile arquivo(QDir(pasta.path()).filePath("arquivo"));
    // A plain file in the way makes the folder impossible to create for any user, whereas removed
    // write permission would not stop an administrator.
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly)); // a file where the program's folder would be
    arquivo.close();
    const QString semGravacao = QDir(pasta.path()).filePath("arquivo/bin");
    definirPastaPrograma(semGravacao);
    {
        TDados d;
        d.criarBancoIni = true;
        EXPECT_FALSE(d.DataModuleCreate());
        // Exactly one message: the start ends there, without the question about the server
        // settings.
        ASSERT_EQ(mensagens.textos().size(), 1) << mensagens.textos().join('|').toStdString();
        EXPECT_EQ(mensagens.textos()[0],
                  QString::fromUtf8(
                      "Não foi possível criar o arquivo Banco.ini na pasta do programa:\r\n%1\r\n"
                      "Verifique se a pasta permite gravação ou entre em contato com o suporte técnico.")
                      .arg(semGravacao));
    }
    mensagens.limpar();
    definirPastaPrograma(pasta.path());
    TDados d;
    d.criarBancoIni = true;
    ASSERT_TRUE(d.DataModuleCreate()) << mensagens.textos().join('\n').toStdString();
    EXPECT_TRUE(BancoIni::ler(pasta.path()).existe);
    EXPECT_TRUE(QFile::exists(QDir(pasta.path()).filePath("dados/dados.fdb")));
}

// The first start of the program in the folder it is given, as a child process of the test below, which
// kills it while the database is being made. Run with the rest of the suite it has nothing to do.
TEST(InicioInterrompido, FilhoFazAPrimeiraExecucao) {
    // The variable carries the folder and is also the sign that this process is the child; without
    // it the test skips itself.
    const QString pasta = qEnvironmentVariable("ORTAGA_TESTE_PRIMEIRA_EXECUCAO");
    if (pasta.isEmpty()) {
        GTEST_SKIP() << "processo filho de FirstRunKilledWhileTheDatabaseIsMade...";
    }
    definirPastaPrograma(pasta);
    ortaga::test::RoteiroMensagens mensagens;
    TDados d;
    d.criarBancoIni = true;
    d.DataModuleCreate();
}

// A first run killed while its database is being made leaves nothing half-made where the program looks for
// the database: the next start makes it again, whole, and goes on to the first-run screens.
TEST_F(ConexaoFalhaTest, FirstRunKilledWhileTheDatabaseIsMadeIsMadeWholeAtTheNextStart) {
    const QString banco = QDir(pasta.path()).filePath("dados/dados.fdb");
    // The name the database has while it is being made. It takes its final name only when
    // complete, and that is what the checks below rely on.
    const QString emCriacao = caminhoBancoEmCriacao(banco);
    QProcess filho;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ORTAGA_TESTE_PRIMEIRA_EXECUCAO", pasta.path());
    // The child keeps the engine's shared lock files in a folder of its own: killed while it holds one of
    // them, it would otherwise leave every other process using the engine on this machine waiting forever.
    QTemporaryDir travas;
    ASSERT_TRUE(travas.isValid());
    env.insert("FIREBIRD_LOCK", travas.path());
    filho.setProcessEnvironment(env);
    filho.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Starts this same test program, limited by the filter to the child's test.
    filho.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=InicioInterrompido.*"});
    ASSERT_TRUE(filho.waitForStarted());
    // Killed as soon as the database file is there, whatever its name: its tables are still being made.
    const QDir dadosDir(QDir(pasta.path()).filePath("dados"));
    // A folder that does not exist yet lists as empty, so the loop can begin before the child has
    // made it.
    auto criando = [&] { return !dadosDir.entryList(QDir::Files).isEmpty(); };
    QElapsedTimer relogio;
    relogio.start();
    // Ends when a file appears, when the child stops by itself, or after a minute, so a child that
    // hangs cannot block the suite.
    while (!criando() && filho.state() == QProcess::Running && relogio.elapsed() < 60000)
        QThread::msleep(1);
    // Checked before the kill, because afterwards a child that was interrupted could not be told
    // from one that had finished.
    const bool interrompido = filho.state() == QProcess::Running && criando();
    filho.kill(); // SIGKILL, as a power cut or the task manager
    // The next start uses the same files, so the child must be really gone before it begins.
    filho.waitForFinished(10000);
    ASSERT_TRUE(interrompido) << "the child ended before its database was being made";
    EXPECT_TRUE(QFile::exists(QDir(pasta.path()).filePath("Banco.ini")));
    EXPECT_FALSE(QFile::exists(banco)) << "a half-made database is never where the program looks";

    TDados d;
    d.criarBancoIni = true;
    ASSERT_TRUE(d.DataModuleCreate()) << mensagens.textos().join('\n').toStdString();
    EXPECT_TRUE(mensagens.mostradas().isEmpty()) << mensagens.textos().join('\n').toStdString();
    // The remains of the killed run must be cleared away by the second start.
    EXPECT_FALSE(QFile::exists(emCriacao));
    // A copy of the model database gives the complete structure to compare with, so a table
    // missing after the second start is noticed.
    Conexao modelo("modelo-primeira-execucao");
    modelo.configurar(QString(), ortaga::test::copiarBancoModelo(QDir(pasta.path()).filePath("modelo.fdb")),
                      "SYSDBA", "masterkey");
    modelo.conectar();
    EXPECT_EQ(ortaga::test::estruturaBanco(d.Conexao), ortaga::test::estruturaBanco(modelo));
    modelo.desconectar();
    Consulta empresas(d.Conexao, "SELECT COUNT(*) FROM EMPRESA");
    empresas.executar();
    ASSERT_TRUE(empresas.proximo());
    EXPECT_EQ(empresas.valor(0).toInt(), 0) << "no company yet: the first-run screen comes next";
}

TEST_F(ConexaoFalhaTest, MissingDatabaseOutsideTheFirstRunPlaceIsNotCreated) {
    // Only dados/dados.fdb in the program folder is made on demand. Any other path that is missing
    // is an error, since creating an empty database there would hide a wrong setting or an
    // unavailable disk.
    escreverBancoIni(pasta.path(), "", "outra/pasta/dados.fdb", "");
    TDados d;
    EXPECT_FALSE(d.DataModuleCreate());
    EXPECT_FALSE(QFile::exists(QDir(pasta.path()).filePath("outra/pasta/dados.fdb")));
    ASSERT_GE(mensagens.textos().size(), 1);
    EXPECT_EQ(mensagens.textos()[0],
              QString::fromUtf8("Não foi possível conectar com a base de dados!\r\nEntre em "
                                "contato com o suporte técnico."));
}

TEST_F(BancoDadosTest, LostConnectionIsOpenedAgainOutsideATransaction) {
    // Another attachment ends this one, as a restarted server or a network drop does.
    Conexao outra("outra-conexao-teste");
    outra.configurar(QString(), caminhoBanco(), "SYSDBA", "masterkey");
    outra.conectar();
    // The attachment number identifies the connection to end, and later shows whether a new one
    // took its place.
    const QVariant minha = escalar("SELECT CURRENT_CONNECTION FROM RDB$DATABASE");
    outra.executar("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = :A", {{":A", minha}});
    outra.commit();
    outra.desconectar();
    // The statement must succeed as if nothing had happened: outside a transaction no earlier work
    // is lost, so opening the connection again and repeating it is correct.
    try {
        Consulta c(conexao(), "SELECT 1 FROM RDB$DATABASE");
        c.executar();
        EXPECT_TRUE(c.proximo());
    } catch (const ErroBanco& e) {
        ADD_FAILURE() << e.codigo().toStdString() << " " << e.mensagem().toStdString();
    }
    const QVariant nova = escalar("SELECT CURRENT_CONNECTION FROM RDB$DATABASE");
    // A different number proves that the first attachment really ended and that the query ran on a
    // new one.
    EXPECT_NE(nova, minha);

    // Inside a transaction the earlier statements are gone with the attachment: the failure is reported,
    // never run again on a new attachment as if the transaction had been whole.
    exec("CREATE TABLE MARCA (CODIGO INTEGER NOT NULL PRIMARY KEY)");
    {
        Transacao t(conexao());
        conexao().executar("INSERT INTO MARCA (CODIGO) VALUES (:C)", {{":C", 1}});
        outra.conectar();
        outra.executar("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = :A", {{":A", nova}});
        outra.commit();
        outra.desconectar();
        // Row 1 was lost with the attachment. Running this insert on a new one would store row 2
        // alone, half of the transaction, so it has to fail.
        EXPECT_THROW(conexao().executar("INSERT INTO MARCA (CODIGO) VALUES (:C)", {{":C", 2}}), ErroBanco);
    }
    // Neither row is there, and the connection works again once the transaction is over.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM MARCA").toInt(), 0);
}
