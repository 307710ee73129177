/*
 * Runs the database upgrade, AtualizaDataBase, against real Firebird files and checks what it
 * leaves behind: the version stored in CONFIG, the schema, the code tables, updateDatabase.log and
 * the messages shown. A test first sets an old version or writes scriptUBD.txt into the program
 * folder, then calls the upgrade and reads the results through the helpers of the fixture. Without
 * a script file the embedded script is the source of the statements, and then the stored version
 * decides whether anything runs. A second fixture builds on the first and seeds a table with
 * floating columns, to check that they become exact numbers without losing values, keys, indexes
 * or column order. The last test of the first fixture skips the upgrade and calls the name
 * back-fill directly.
 */
#include "BancoTeste.h"

#include "AtualizacaoCampos.h"

#include "FirebirdEmbutido.h"
#include "GravaLog.h"
#include "Schema.h"
#include "TestSupport.h"
#include "Versao.h"

#include <QDir>
#include <QFile>

using namespace ortaga;
using ortaga::test::BancoDadosTest;

class AtualizacaoTest : public BancoDadosTest {
protected:
    // The program version has to be in place before the base fixture runs, since it is what the
    // upgrade compares with the version stored in CONFIG.
    void SetUp() override {
        definirVersaoPrograma("4.26.15.0");
        BancoDadosTest::SetUp();
    }
    // Undone in reverse order: the base fixture is torn down while the version is still set, and
    // only then is the version cleared, so that it does not reach the tests that follow.
    void TearDown() override {
        BancoDadosTest::TearDown();
        definirVersaoPrograma(QString());
    }
    QString arquivo(const QString& nome) const { return QDir(pastaPrograma()).filePath(nome); }
    // A file that cannot be opened reads as an empty string. Checks that expect some text
    // therefore fail when the log is absent, but a check that counts zero occurrences passes, so
    // pair it with one that needs content.
    QString ler(const QString& nome) const {
        QFile f(arquivo(nome));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // The ASSERT inside a helper leaves only the helper: the test is marked as failed, yet its
    // body goes on. The file is flushed and closed when f goes out of scope, so the upgrade called
    // next reads the whole script.
    void escreverScript(const QByteArray& texto) {
        QFile f(arquivo("scriptUBD.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto);
    }
    // A null result becomes 0 here, which is different from all the versions the tests store.
    qint64 versaoGravada() { return escalar("SELECT VERSAO FROM CONFIG").toLongLong(); }
    // Computed from the same text that SetUp gives the program; the two must be changed together,
    // or every check of the stored version fails.
    const qint64 atual = Versao::ler("4.26.15.0")->numeroBanco();
};

TEST_F(AtualizacaoTest, OlderDatabaseIsUpgradedOnceAndTheLogListsEveryStatement) {
    exec("UPDATE CONFIG SET VERSAO = 426140");
    dados->AtualizaDataBase();
    EXPECT_EQ(versaoGravada(), atual);
    EXPECT_TRUE(mensagens.mostradas().isEmpty()) << mensagens.textos().join('\n').toStdString();
    const QString log = ler("updateDatabase.log");
    // The script is split by the same function the program offers, so the expected number of log
    // entries follows the schema and needs no change when a statement is added.
    const QList<ComandoScript> script = separarScript(scriptEmbutido());
    const auto comandos = std::count_if(script.begin(), script.end(),
                                        [](const ComandoScript& c) { return !comandoVazio(c.sql); });
    // One outcome per statement: the two successful endings together must equal the number of
    // non-empty statements. The leading " - " matters, because " - não atualizado" does not
    // contain " - atualizado" and so failures are not counted as successes.
    EXPECT_EQ(log.count(QString::fromUtf8(" - já existe\r\n")) + log.count(" - atualizado\r\n"), comandos);
    EXPECT_EQ(log.count(QString::fromUtf8("não atualizado")), 0) << log.toStdString();
    // The fixture's database already has the schema, so some statements must meet objects that are
    // there and be logged as existing instead of failing.
    EXPECT_GT(log.count(QString::fromUtf8(" - já existe\r\n")), 2);
    EXPECT_TRUE(log.contains(QString::fromUtf8("CREATE TABLE USUARIOS (")));

    // With the log removed, its mere presence tells whether the next call did any work.
    QFile::remove(arquivo("updateDatabase.log"));
    dados->AtualizaDataBase();
    EXPECT_FALSE(QFile::exists(arquivo("updateDatabase.log"))) << "a second start must do nothing";
    exec("UPDATE CONFIG SET VERSAO = 426150");
    dados->AtualizaDataBase();
    EXPECT_FALSE(QFile::exists(arquivo("updateDatabase.log"))) << "same version by the older rule";
}

namespace {

// The rows of the code tables the schema fills (those this binary's schema has), one text per row.
QStringList linhasTabelasCodigo(const Conexao& conexao) {
    QStringList r;
    for (const char* tabela :
         {"PAISES", "CST_ICMS", "CST_IPI", "CSOSN", "CTS_PIS_COFINS", "MOTIVO_DESONERACAO", "TABELA_ICMS",
          "CFOP", "UNIDADE", "BANDEIRA", "FORMA_PAGAMENTO"}) {
        // A table missing from this schema is left out of the list, so the same function serves
        // schemas with fewer tables.
        if (!tabelaExiste(conexao, QLatin1String(tabela)))
            continue;
        Consulta c(conexao, QStringLiteral("SELECT * FROM %1").arg(QLatin1String(tabela)));
        c.executar();
        // A row becomes the table name followed by COLUMN=value parts, such as
        // PAISES|CODIGO=1058|NOME=BRASIL|FK_EMPRESA=1. A difference in a value, a column name or
        // the column order therefore shows in the comparison.
        while (c.proximo()) {
            QStringList valores{QLatin1String(tabela)};
            for (const QString& coluna : c.colunas())
                valores << coluna + QLatin1Char('=') + c.valor(coluna).toString();
            r << valores.join(QLatin1Char('|'));
        }
    }
    // SELECT without ORDER BY promises no order; sorting makes lists from two databases
    // comparable.
    r.sort();
    return r;
}

} // namespace

// The fixture's database is the reference. Old databases are imitated by running only the first
// statements of the script, then the upgrade must bring each of them to the same structure and the
// same code rows.
TEST_F(AtualizacaoTest, UpgradedOldDatabaseEndsWithTheSchemaOfANewOne) {
    const QStringList nova = ortaga::test::estruturaBanco(conexao());
    ASSERT_FALSE(nova.isEmpty());
    const QStringList codigos = linhasTabelasCodigo(conexao());
    EXPECT_TRUE(codigos.contains(QStringLiteral("PAISES|CODIGO=1058|NOME=BRASIL|FK_EMPRESA=1")))
        << "the company's default country is there from the start";
    QList<ComandoScript> todos;
    for (const auto& c : separarScript(scriptEmbutido()))
        if (!comandoVazio(c.sql))
            todos << c;
    // Stays at -1 when the script has no such statement, which the ASSERT below turns into a
    // failure before the index is used.
    qsizetype indiceConfig = -1;
    for (qsizetype i = 0; i < todos.size(); ++i)
        if (todos[i].sql.contains("CREATE TABLE CONFIG ("))
            indiceConfig = i;
    ASSERT_GE(indiceConfig, 0);

    // The cuts are the extremes and the middle. With 200 statements they would be 0, 1, 100 and
    // 199: nothing made yet, one object, half the schema, and only the last statement missing.
    for (qsizetype antigos : {qsizetype(0), qsizetype(1), todos.size() / 2, todos.size() - 1}) {
        const QString caminho = QDir(pastaPrograma()).filePath(QStringLiteral("antigo%1.fdb").arg(antigos));
        criarArquivoBanco(caminho, "SYSDBA", "x");
        // Declared inside the loop, so a pass destroys its module before the next one opens its
        // own file.
        TDados antigo("Antigo");
        antigo.Conexao.configurar(QString(), caminho, "SYSDBA", "x");
        antigo.Conexao.conectar();
        // CONFIG is made even when it lies after the cut, because the version row goes into it and
        // the upgrade reads it. With a cut of 0 it is the only statement run; the upgrade must
        // later accept it as already there.
        for (qsizetype i = 0; i < todos.size(); ++i)
            if (i < antigos || i == indiceConfig)
                antigo.Conexao.executar(todos[i].sql);
        antigo.Conexao.executar("INSERT INTO CONFIG (VERSAO) VALUES (426140)");
        antigo.AtualizaDataBase();
        EXPECT_TRUE(mensagens.mostradas().isEmpty()) << antigos << ler("updateDatabase.log").toStdString();
        // The cut is printed with a failure, since the same checks run for all four databases.
        EXPECT_EQ(ortaga::test::estruturaBanco(antigo.Conexao), nova) << antigos;
        EXPECT_EQ(linhasTabelasCodigo(antigo.Conexao), codigos) << antigos;
        Consulta v(antigo.Conexao, "SELECT VERSAO FROM CONFIG");
        v.executar();
        ASSERT_TRUE(v.proximo());
        EXPECT_EQ(v.valor(0).toLongLong(), atual);
    }
}

// Companies saved before the codes were filled get them once at the upgrade: the state code by the state,
// the city code by the city table or, when the table lacks it, the installed municipality list.
TEST_F(AtualizacaoTest, UpgradeFillsTheCompaniesStateAndCityCodes) {
    // The state and city codes, %4 and %5, stand without quotes so that the text NULL becomes an
    // SQL null. The first arg call fills %1, and the call with four strings then fills %2 to %5 in
    // one pass.
    const char* insercao =
        "INSERT INTO EMPRESA (CODIGO, TIPO, RAZAO, FANTASIA, CNPJ, IE, ENDERECO, BAIRRO, "
        "CIDADE, UF, CEP, FONE, FUNDACAO, ID_UF, ID_CIDADE) VALUES (%1, 'JURIDICA', 'L', 'L', "
        "'11222333000181', 'ISENTO', 'RUA', 'CENTRO', '%2', '%3', '01001000', '11', "
        "CURRENT_DATE, %4, %5)";
    // Both codes are null and the city is in the CIDADE table below, so 4106902 comes from there.
    exec(QString::fromLatin1(insercao).arg(1).arg("CURITIBA", "PR", "NULL", "NULL"));
    // The state code 41 contradicts SP and must become 35. The city code 0 counts as not filled,
    // and CIDADE has no Campinas, so 3509502 can only come from the municipality list.
    exec(QString::fromLatin1(insercao).arg(2).arg("Campinas", "SP", "41", "0"));
    // Codes that are already right must come through unchanged.
    exec(QString::fromLatin1(insercao).arg(3).arg("RECIFE", "PE", "26", "2611606"));
    exec("INSERT INTO CIDADE (CODIGO, DESCRICAO, CODUF, UF) VALUES (4106902, 'CURITIBA', 41, 'PR')");
    // The list has to be in the program folder before the upgrade runs, as the second company
    // depends on it.
    ASSERT_TRUE(QFile::copy(test::municipiosIbge(), arquivo("OrtaIBGE.txt")));
    exec("UPDATE CONFIG SET VERSAO = 426140");
    dados->AtualizaDataBase();
    EXPECT_TRUE(mensagens.mostradas().isEmpty()) << mensagens.textos().join('\n').toStdString();
    // In SQL, joining text with a null gives null, so a company with either code missing yields an
    // empty string here and not half a pair.
    const auto codigos = [this](int empresa) {
        return escalar(QStringLiteral("SELECT ID_UF || '/' || ID_CIDADE FROM EMPRESA WHERE CODIGO = %1")
                           .arg(empresa))
            .toString()
            .toStdString();
    };
    EXPECT_EQ(codigos(1), "41/4106902");
    EXPECT_EQ(codigos(2), "35/3509502") << "a wrong state code follows the state";
    EXPECT_EQ(codigos(3), "26/2611606");
    QFile::remove(arquivo("OrtaIBGE.txt"));
}

TEST_F(AtualizacaoTest, ScriptFileWithTriggerBodyRunsOnceWhateverTheVersion) {
    // A version this high would leave the embedded script with nothing to do; the script file has
    // to run all the same, and the program's own version is stored afterwards.
    exec("UPDATE CONFIG SET VERSAO = 199999999");
    // The # stands where the trigger body needs a semicolon, because a real one there would end
    // the statement too early for the script splitter. The blank line checks that empty lines
    // between statements do no harm.
    escreverScript("CREATE TABLE T1 (X INTEGER);\r\n"
                   "\r\n"
                   "CREATE TRIGGER T1_BI FOR T1 BEFORE INSERT AS\r\nBEGIN\r\n  NEW.X = 5#\r\nEND;\r\n"
                   "INSERT INTO T1 (X) VALUES (1);\r\n");
    dados->AtualizaDataBase();
    // Removing the file after a successful run is what keeps the script from running again at the
    // next start.
    EXPECT_FALSE(QFile::exists(arquivo("scriptUBD.txt")));
    // The insert gives 1 and the trigger replaces it with 5, which proves that the body was
    // compiled with its # turned into a valid terminator.
    EXPECT_EQ(escalar("SELECT X FROM T1").toInt(), 5);
    EXPECT_EQ(versaoGravada(), atual);
    // The log repeats the statements as written, # included, and the blank line stays with the
    // statement that follows it.
    EXPECT_EQ(ler("updateDatabase.log"),
              QString::fromUtf8(
                  "CREATE TABLE T1 (X INTEGER);\r\n - atualizado\r\n"
                  "\r\nCREATE TRIGGER T1_BI FOR T1 BEFORE INSERT AS\r\nBEGIN\r\n  NEW.X = 5#\r\nEND;\r\n"
                  " - atualizado\r\n"
                  "INSERT INTO T1 (X) VALUES (1);\r\n - atualizado\r\n"));
    EXPECT_TRUE(mensagens.mostradas().isEmpty());
}

// A failure does not stop the script: the statements after it still run and are kept. The version
// is what records the failure, as it stays old and the next start will try again.
TEST_F(AtualizacaoTest, FailedStatementIsReportedAndTheVersionStays) {
    exec("UPDATE CONFIG SET VERSAO = 426140");
    escreverScript("CREATE TABLE T2 (X INTEGER);\r\nINSERT INTO NAO_EXISTE VALUES (1);\r\nINSERT INTO T2 "
                   "VALUES (2);\r\n");
    dados->AtualizaDataBase();
    EXPECT_EQ(versaoGravada(), 426140);
    // The table made before the failing statement and the row inserted after it are both there.
    EXPECT_EQ(escalar("SELECT X FROM T2").toInt(), 2);
    const QString log = ler("updateDatabase.log");
    EXPECT_TRUE(
        log.contains(QString::fromUtf8("INSERT INTO NAO_EXISTE VALUES (1);\r\n - não atualizado\r\n")));
    EXPECT_TRUE(log.contains(QString::fromUtf8("INSERT INTO T2 VALUES (2);\r\n - atualizado\r\n")));
    // One message for the whole run, not one per failed statement; the ASSERT also guards the
    // index used below.
    ASSERT_EQ(mensagens.mostradas().size(), 1);
    EXPECT_EQ(mensagens.mostradas()[0].tipo, Mensagens::Tipo::Atencao);
    EXPECT_EQ(mensagens.mostradas()[0].texto,
              QString::fromUtf8(
                  "Não foi possível atualizar o banco de dados com a última versão!\rEntre em contato "
                  "com o suporte técnico"));
    const QString diario = ler("log/" + nomeArquivoLogDiario(QDate::currentDate()));
    EXPECT_TRUE(diario.contains(" - Erro -21: "));
    // The SQL quoted in the daily log starts at the first statement of the script, not at the one
    // that failed; updateDatabase.log is the place that shows which one it was.
    EXPECT_TRUE(diario.contains(" - Erro SQL: CREATE TABLE T2"));
}

TEST_F(AtualizacaoTest, CopiedNamesAreBackFilledFromTheirSources) {
    exec("CREATE TABLE PESSOA (CODIGO INTEGER, RAZAO VARCHAR(60))");
    exec("CREATE TABLE PRODUTO (CODIGO INTEGER, DESCRICAO VARCHAR(60))");
    exec("CREATE TABLE COMPRA (ID INTEGER, FORNECEDOR INTEGER, NOME VARCHAR(60))");
    exec("CREATE TABLE COMPRA_ITENS (ID INTEGER, FK_PRODUTO INTEGER, DESCRICAO VARCHAR(60))");
    exec("INSERT INTO PESSOA VALUES (1, 'FORNECEDOR UM')");
    exec("INSERT INTO PRODUTO VALUES (10, 'ARROZ')");
    exec("INSERT INTO COMPRA VALUES (1, 1, NULL)");
    // Supplier 99 has no row in PESSOA, so the left join gives a null source and the name must
    // stay null.
    exec("INSERT INTO COMPRA VALUES (2, 99, NULL)");
    // A name already filled is kept, because the WHERE of the query picks only null ones.
    exec("INSERT INTO COMPRA VALUES (3, 1, 'MANTIDO')");
    exec("INSERT INTO COMPRA_ITENS VALUES (1, 10, NULL)");
    exec("INSERT INTO COMPRA_ITENS VALUES (2, 10, NULL)");
    // Each entry pairs a query with an update. The query must name its columns CHAVE and FONTE,
    // since the update takes its parameters by those names.
    const CopiaCampo copias[] = {
        {"SELECT C.ID AS CHAVE, P.RAZAO AS FONTE FROM COMPRA C LEFT JOIN PESSOA P ON P.CODIGO = C.FORNECEDOR "
         "WHERE C.NOME IS NULL",
         "UPDATE COMPRA SET NOME = :FONTE WHERE ID = :CHAVE"},
        {"SELECT I.FK_PRODUTO AS CHAVE, P.DESCRICAO AS FONTE FROM COMPRA_ITENS I LEFT JOIN PRODUTO P ON "
         "P.CODIGO = I.FK_PRODUTO WHERE I.DESCRICAO IS NULL",
         "UPDATE COMPRA_ITENS SET DESCRICAO = :FONTE WHERE FK_PRODUTO = :CHAVE"},
    };
    preencherCopias(conexao(), copias);
    EXPECT_EQ(escalar("SELECT NOME FROM COMPRA WHERE ID = 1").toString(), "FORNECEDOR UM");
    EXPECT_TRUE(escalar("SELECT NOME FROM COMPRA WHERE ID = 2").isNull());
    EXPECT_EQ(escalar("SELECT NOME FROM COMPRA WHERE ID = 3").toString(), "MANTIDO");
    // Both item rows share product 10, which is the key here. The query returns that key twice and
    // an update for it touches both rows, so repeating it must be harmless.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM COMPRA_ITENS WHERE DESCRICAO = 'ARROZ'").toInt(), 2);
    // OS_MASTER does not exist in this database: the error has to reach the caller as well as the
    // daily log.
    const CopiaCampo semTabela[] = {
        {"SELECT O.CODIGO AS CHAVE, P.RAZAO AS FONTE FROM OS_MASTER O LEFT JOIN PESSOA P ON P.CODIGO = "
         "O.FK_CLIENTE WHERE O.NOME IS NULL",
         "UPDATE OS_MASTER SET NOME = :FONTE WHERE CODIGO = :CHAVE"}};
    try {
        preencherCopias(conexao(), semTabela);
        ADD_FAILURE();
    } catch (const Erro&) {
        EXPECT_TRUE(ler("log/" + nomeArquivoLogDiario(QDate::currentDate())).contains(" - Erro -30: "));
    }
}

// Floating columns made exact: the engine refuses the type change, the upgrade rebuilds the column.
class ColunaExataTest : public AtualizacaoTest {
protected:
    // TAXA is part of the primary key, and TROCO has a default and sits in a descending index, so
    // the rebuild has something of each kind to carry over. The values 0.1 and 33.3333 have no
    // exact binary form. Row 3 has a null TROCO, and row 4 leaves it out and gets 2.5.
    void SetUp() override {
        AtualizacaoTest::SetUp();
        exec("CREATE TABLE ANTIGA (CODIGO INTEGER NOT NULL, TAXA DOUBLE PRECISION NOT NULL, "
             "TROCO FLOAT DEFAULT 2.5, NOME VARCHAR(10), CONSTRAINT PK_ANTIGA PRIMARY KEY (CODIGO, TAXA))");
        exec("CREATE DESCENDING INDEX IX_ANTIGA_TROCO ON ANTIGA (TROCO, NOME)");
        exec("INSERT INTO ANTIGA VALUES (1, 12.5, 0.1, 'A')");
        exec("INSERT INTO ANTIGA VALUES (2, 0.1, 33.3333, 'B')");
        exec("INSERT INTO ANTIGA VALUES (3, 33.3333, NULL, 'C')");
        exec("INSERT INTO ANTIGA (CODIGO, TAXA, NOME) VALUES (4, -7.25, 'D')");
    }
    // Puts the version back and writes the script anew, so it can be called repeatedly in one
    // test. One statement names a domain and leaves out COLUMN, the other names a plain type with
    // COLUMN, which covers both ways of writing it.
    void converter() {
        exec("UPDATE CONFIG SET VERSAO = 426140");
        escreverScript("ALTER TABLE ANTIGA ALTER TAXA TYPE DM_ALIQUOTA;\r\n"
                       "ALTER TABLE ANTIGA ALTER COLUMN TROCO TYPE NUMERIC(18,2);\r\n");
        dados->AtualizaDataBase();
    }
    // Columns in table order: name, type and "!" for NOT NULL, the default after "=".
    QString colunas() {
        // A column reads as type code/scale, taken from Firebird's system tables. TAXA goes from
        // 27/0! as DOUBLE PRECISION to 16/-4! with four decimals. The null flag is null for a
        // nullable column, hence the COALESCE.
        Consulta c(conexao(),
                   "SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, F.RDB$FIELD_SCALE, "
                   "COALESCE(RF.RDB$NULL_FLAG, 0), RF.RDB$DEFAULT_SOURCE FROM RDB$RELATION_FIELDS RF "
                   "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                   "WHERE RF.RDB$RELATION_NAME = 'ANTIGA' ORDER BY RF.RDB$FIELD_POSITION");
        c.executar();
        QStringList r;
        while (c.proximo()) {
            QString s = c.valor(0).toString() + ' ' + c.valor(1).toString() + '/' + c.valor(2).toString();
            if (c.valor(3).toInt() == 1)
                s += '!';
            if (!c.valor(4).toString().isEmpty())
                s += '=' + c.valor(4).toString().trimmed();
            r << s;
        }
        return r.join(", ");
    }
    // The engine does the conversion to text, so the stored scale shows: 12.5 in a column with
    // four decimals reads 12.5000. Casting in the program could hide a column that is still
    // floating.
    QString valores() {
        Consulta c(conexao(),
                   "SELECT CODIGO, CAST(TAXA AS VARCHAR(30)), CAST(TROCO AS VARCHAR(30)) FROM ANTIGA "
                   "ORDER BY CODIGO");
        c.executar();
        QStringList r;
        while (c.proximo())
            r << c.valor(0).toString() + ':' + c.valor(1).toString() + ':' +
                     (c.valor(2).isNull() ? QStringLiteral("null") : c.valor(2).toString());
        return r.join(' ');
    }
    // The two digits are the unique flag and the index type, where 1 means descending.
    // "IX_ANTIGA_TROCO 01 TROCO,NOME" is thus a descending index that allows duplicates, and
    // "PK_ANTIGA 10" is a unique ascending one.
    QString indices() {
        Consulta c(conexao(),
                   "SELECT TRIM(I.RDB$INDEX_NAME), COALESCE(I.RDB$UNIQUE_FLAG, 0), "
                   "COALESCE(I.RDB$INDEX_TYPE, 0), (SELECT LIST(TRIM(S.RDB$FIELD_NAME)) FROM "
                   "RDB$INDEX_SEGMENTS S WHERE S.RDB$INDEX_NAME = I.RDB$INDEX_NAME) FROM RDB$INDICES I "
                   "WHERE I.RDB$RELATION_NAME = 'ANTIGA' ORDER BY 1");
        c.executar();
        QStringList r;
        while (c.proximo())
            r << QStringLiteral("%1 %2%3 %4")
                     .arg(c.valor(0).toString(), c.valor(1).toString(), c.valor(2).toString(),
                          c.valor(3).toString());
        return r.join(", ");
    }
    // Reads the constraint itself, because an index with the right name and columns could exist
    // without being the primary key. The result is empty if the constraint is gone.
    QString chave() {
        return escalar(
                   "SELECT TRIM(RDB$CONSTRAINT_TYPE) || ' ' || TRIM(RDB$INDEX_NAME) FROM "
                   "RDB$RELATION_CONSTRAINTS WHERE RDB$RELATION_NAME = 'ANTIGA' AND RDB$CONSTRAINT_NAME = "
                   "'PK_ANTIGA'")
            .toString();
    }
};

TEST_F(ColunaExataTest, FloatingColumnsBecomeExactInPlaceWithTheirValuesKeysAndIndexes) {
    converter();
    EXPECT_EQ(versaoGravada(), atual) << ler("updateDatabase.log").toStdString();
    EXPECT_TRUE(mensagens.mostradas().isEmpty());
    // Same position, NOT NULL and default; the exact type of the statement (a domain or a type).
    EXPECT_EQ(colunas(), "CODIGO 8/0!, TAXA 16/-4!, TROCO 16/-2=DEFAULT 2.5, NOME 37/0");
    // The type code alone would be the same for a plain NUMERIC; the field source tells that the
    // column really belongs to the domain.
    EXPECT_EQ(escalar("SELECT TRIM(RDB$FIELD_SOURCE) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = "
                      "'ANTIGA' AND RDB$FIELD_NAME = 'TAXA'")
                  .toString(),
              "DM_ALIQUOTA");
    // The single-precision 33.3333 and 0.1 come back as the numbers that were typed.
    EXPECT_EQ(valores(), "1:12.5000:0.10 2:0.1000:33.33 3:33.3333:null 4:-7.2500:2.50");
    EXPECT_EQ(indices(), "IX_ANTIGA_TROCO 01 TROCO,NOME, PK_ANTIGA 10 CODIGO,TAXA");
    EXPECT_EQ(chave(), "PRIMARY KEY PK_ANTIGA");
    // The rebuilt column must also work for new rows: the fifth decimal of 1.23456 is rounded away
    // by its scale, giving 1.2346.
    exec("INSERT INTO ANTIGA (CODIGO, TAXA) VALUES (5, 1.23456)");
    EXPECT_EQ(escalar("SELECT CAST(TAXA AS VARCHAR(30)) FROM ANTIGA WHERE CODIGO = 5").toString(), "1.2346");

    // A second run finds the columns exact and changes nothing.
    const QString antes = colunas() + '|' + valores() + '|' + indices();
    converter();
    EXPECT_EQ(versaoGravada(), atual);
    EXPECT_EQ(colunas() + '|' + valores() + '|' + indices(), antes);
    // A statement that finds its column already exact counts as done, so it does not hold back the
    // version.
    EXPECT_TRUE(ler("updateDatabase.log")
                    .contains("ALTER TABLE ANTIGA ALTER TAXA TYPE DM_ALIQUOTA;\r\n - atualizado"));
}

TEST_F(ColunaExataTest, RebuildBrokenMidwayLeavesTheOldColumnAndTheNextRunFinishes) {
    // A value too large for the exact type stops the copy: nothing of the switch is kept.
    exec("INSERT INTO ANTIGA (CODIGO, TAXA) VALUES (9, 1e20)");
    converter();
    EXPECT_EQ(versaoGravada(), 426140);
    EXPECT_TRUE(
        ler("updateDatabase.log").contains(QString::fromUtf8("TYPE DM_ALIQUOTA;\r\n - não atualizado")));
    // The new column T$TAXA stays at the end of the table, while TAXA is still floating and in its
    // place. TROCO is already exact, since its statement ran after the failed one.
    EXPECT_TRUE(
        colunas().startsWith("CODIGO 8/0!, TAXA 27/0!, TROCO 16/-2=DEFAULT 2.5, NOME 37/0, T$TAXA 16/-4!"))
        << colunas().toStdString();
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM ANTIGA WHERE TAXA = 12.5").toInt(), 1);
    EXPECT_EQ(chave(), "PRIMARY KEY PK_ANTIGA");
    mensagens.limpar();

    // Fixed by hand, the next start finishes with the column made before.
    exec("DELETE FROM ANTIGA WHERE CODIGO = 9");
    // This run meets a mixed table: TROCO needs nothing and TAXA has its T$TAXA waiting. The
    // checks below show that the helper column is gone and the order restored.
    converter();
    EXPECT_EQ(versaoGravada(), atual) << ler("updateDatabase.log").toStdString();
    EXPECT_EQ(colunas(), "CODIGO 8/0!, TAXA 16/-4!, TROCO 16/-2=DEFAULT 2.5, NOME 37/0");
    EXPECT_EQ(valores(), "1:12.5000:0.10 2:0.1000:33.33 3:33.3333:null 4:-7.2500:2.50");
    EXPECT_EQ(indices(), "IX_ANTIGA_TROCO 01 TROCO,NOME, PK_ANTIGA 10 CODIGO,TAXA");
}

// A view depends on the column, so it cannot be replaced. The upgrade must give up on it with
// nothing left behind, not even the helper column, and the view must still answer.
TEST_F(ColunaExataTest, ColumnUsedByAViewIsLeftAsItIsAndTheErrorNamesTheView) {
    exec("CREATE VIEW V_ANTIGA (CODIGO, TAXA) AS SELECT CODIGO, TAXA FROM ANTIGA");
    converter();
    EXPECT_EQ(versaoGravada(), 426140);
    EXPECT_TRUE(colunas().contains("TAXA 27/0!,")) << colunas().toStdString();
    EXPECT_FALSE(colunas().contains("T$TAXA"));
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM V_ANTIGA").toInt(), 4);
    const QString diario = ler("log/" + nomeArquivoLogDiario(QDate::currentDate()));
    EXPECT_TRUE(diario.contains(QString::fromUtf8("Não foi possível converter a coluna ANTIGA.TAXA em número "
                                                  "exato: ela é usada por V_ANTIGA.")))
        << diario.toStdString();
}
