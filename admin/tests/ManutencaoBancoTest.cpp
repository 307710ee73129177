/*
 * Checks how a SQL script is split into statements, how it runs, and how the database is reset.
 * The splitting test works on text alone, while the others use the fixture's database connection.
 * Scripts and resets are judged both by what they report and by what the tables hold afterwards,
 * since a failure has to leave the database at a known point. Tests that create columns, rows or a
 * trigger remove them before the next step that would collide with them.
 */
#include "ManutencaoBanco.h"
#include "BancoTeste.h"

#include <gtest/gtest.h>

namespace ortaga::test {
namespace {

using namespace ortaga::admin;

// A semicolon inside a quoted text or a comment does not end a statement, and a doubled quote does
// not end the text. A last statement without a terminator still counts. SET TERM changes the
// terminator and is not returned as a statement, so the trigger's body keeps its inner semicolons
// and comes out as one statement.
TEST(SepararScriptSql, TerminadoresAspasComentariosESetTerm) {
    const struct {
        const char* caso;
        const char* script;
        // The statements expected, in order, without their terminators and without the comments
        // around them.
        QStringList comandos;
    } casos[] = {
        {"vazio", "  \n -- nada\n", {}},
        {"dois comandos", "UPDATE A SET B = 1;\nDELETE FROM C;", {"UPDATE A SET B = 1", "DELETE FROM C"}},
        {"ponto e vírgula em texto",
         "UPDATE A SET B = 'x;y' WHERE C = 'it''s;';",
         {"UPDATE A SET B = 'x;y' WHERE C = 'it''s;'"}},
        {"comentários",
         "/* a; b */ SELECT 1 FROM RDB$DATABASE; -- c;\nSELECT 2 FROM RDB$DATABASE",
         {"SELECT 1 FROM RDB$DATABASE", "SELECT 2 FROM RDB$DATABASE"}},
        {"SET TERM",
         "SET TERM ^ ;\nCREATE TRIGGER T FOR A AS BEGIN X = 1; END^\nSET TERM ; ^\nCOMMIT;",
         {"CREATE TRIGGER T FOR A AS BEGIN X = 1; END", "COMMIT"}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(separarScriptSql(QString::fromUtf8(c.script)), c.comandos) << c.caso;
}

class ManutencaoBancoTest : public BancoDadosTest {
protected:
    // The table's name is pasted into the SQL because a name cannot be bound as a parameter, so
    // callers pass fixed names.
    int contar(const char* tabela) {
        return escalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabela)).toInt();
    }
};

// A script runs in one transaction: the first failure names the statement and undoes everything since the
// script's last COMMIT (the whole script without one). A column added by the script serves the statements
// after a COMMIT; used before one, the failure says so.
TEST_F(ManutencaoBancoTest, ScriptDesfeitoNaPrimeiraFalha) {
    struct Caso {
        const char* script;
        // Statements that ran before the failure, and those a commit made permanent. COMMIT itself
        // is not counted: in the third script ALTER and INSERT ran, giving 2, but just ALTER came
        // before the COMMIT, giving 1. A script that reaches its end is committed there, hence 3
        // and 3 in the last.
        int executados, confirmados;
        // The statement that failed, without its terminator; empty when the script succeeds.
        const char* comando;
        // A part of the expected message. Empty means the script must succeed.
        const char* erro;
        int colunas;        // TESTE_SCRIPT columns afterwards
        const char* paises; // codes 9100+ afterwards
    } casos[] = {
        {"INSERT INTO PAISES (CODIGO, NOME) VALUES (9101, 'UM');\n"
         "UPDATE PAISES SET NOME = 'MUDOU' WHERE CODIGO = 9101;\n"
         "INSERT INTO TABELA_QUE_NAO_EXISTE VALUES (1);\n"
         "INSERT INTO PAISES (CODIGO, NOME) VALUES (9102, 'DOIS');",
         2, 0, "INSERT INTO TABELA_QUE_NAO_EXISTE VALUES (1)", "TABELA_QUE_NAO_EXISTE", 0, ""},
        {"ALTER TABLE PAISES ADD TESTE_SCRIPT VARCHAR(5);\n"
         "INSERT INTO PAISES (CODIGO, NOME, TESTE_SCRIPT) VALUES (9101, 'UM', 'x;');",
         1, 0, "INSERT INTO PAISES (CODIGO, NOME, TESTE_SCRIPT) VALUES (9101, 'UM', 'x;')",
         "só podem ser usados depois de um COMMIT", 0, ""},
        {"ALTER TABLE PAISES ADD TESTE_SCRIPT VARCHAR(5);\nCOMMIT WORK;\n"
         "INSERT INTO PAISES (CODIGO, NOME, TESTE_SCRIPT) VALUES (9101, 'UM', 'x;');\n"
         "INSERT INTO TABELA_QUE_NAO_EXISTE VALUES (1);",
         2, 1, "INSERT INTO TABELA_QUE_NAO_EXISTE VALUES (1)", "TABELA_QUE_NAO_EXISTE", 1, ""},
        {"ALTER TABLE PAISES ADD TESTE_SCRIPT VARCHAR(5);\ncommit;\n"
         "INSERT INTO PAISES (CODIGO, NOME, TESTE_SCRIPT) VALUES (9101, 'UM', 'x;');\n"
         "INSERT INTO PAISES (CODIGO, NOME) VALUES (9102, 'DOIS')",
         3, 3, "", "", 1, "9101,9102"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.script);
        const ResultadoScript r = executarScript(conexao(), QString::fromUtf8(c.script));
        EXPECT_EQ(r.executados, c.executados);
        EXPECT_EQ(r.confirmados, c.confirmados);
        EXPECT_EQ(r.comando.toStdString(), c.comando);
        EXPECT_EQ(r.ok(), *c.erro == 0);
        EXPECT_TRUE(r.erro.contains(QString::fromUtf8(c.erro))) << r.erro.toStdString();
        // The system table shows whether the column exists. Firebird runs ALTER TABLE inside the
        // transaction, so a rollback takes the new column away too.
        EXPECT_EQ(escalar("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'PAISES' AND "
                          "RDB$FIELD_NAME = 'TESTE_SCRIPT'")
                      .toInt(),
                  c.colunas);
        EXPECT_EQ(escalar("SELECT LIST(CODIGO, ',') FROM (SELECT CODIGO FROM PAISES WHERE CODIGO > 9100 "
                          "ORDER BY CODIGO)")
                      .toString()
                      .toStdString(),
                  c.paises);
        // The cases share one table. The third script leaves its column committed, and the fourth
        // would fail on adding it again if it stayed.
        if (c.colunas)
            exec("ALTER TABLE PAISES DROP TESTE_SCRIPT");
        exec("DELETE FROM PAISES WHERE CODIGO > 9100");
    }
    // A script with no statement counts as a success.
    EXPECT_TRUE(executarScript(conexao(), "  ").ok());
}

// The whole reset empties the movement and register tables and keeps the final consumer; a failure on the way
// leaves every table as it was.
TEST_F(ManutencaoBancoTest, ZerarTudoEhAtomicoEGuardaOConsumidor) {
    // Three people, of whom code 1 is the final consumer that the reset must keep.
    for (int codigo : {1, 2, 3})
        exec(QStringLiteral("INSERT INTO PESSOA (CODIGO, EMPRESA, TIPO, CNPJ, IE, RAZAO, FANTASIA, ENDERECO, "
                            "NUMERO, BAIRRO, "
                            "CODMUN, MUNICIPIO, UF, CEP, CLI, FORN, FUN, FAB, TRAN, ADM, ATIVO, DT_CADASTRO) "
                            "VALUES (%1, 1, "
                            "'FÍSICA', ' ', ' ', 'P%1', 'P%1', 'RUA', '1', 'CENTRO', 0, 'CIDADE', 'PR', "
                            "'80000000', 'S', 'N', "
                            "'N', 'N', 'N', 'N', 'S', CURRENT_DATE)")
                 .arg(codigo));
    // The trigger below fires for each row deleted, so the table needs a row for the failure to
    // happen.
    exec("INSERT INTO MARCA (CODIGO, DESCRICAO, ATIVO) VALUES (7, 'MARCA', 'S')");
    // A trigger stands for a failure half-way: the brands come after the people's dependants in the order.
    exec("CREATE EXCEPTION E_TESTE_ZERAR 'recusado'");
    exec("CREATE TRIGGER T_TESTE_ZERAR FOR MARCA BEFORE DELETE AS BEGIN EXCEPTION E_TESTE_ZERAR; END");
    std::vector<int> passos;
    EXPECT_THROW(zerarBanco(conexao(), ModoZerar::Tudo, [&](int p) { passos.push_back(p); }), Erro);
    // The people are all there again, whatever the reset had deleted before it reached the brands.
    EXPECT_EQ(contar("PESSOA"), 3);
    EXPECT_EQ(contar("MARCA"), 1);
    // While the trigger exists any reset would fail at the brands, so it goes before the second
    // attempt.
    exec("DROP TRIGGER T_TESTE_ZERAR");

    // Drops the steps of the failed attempt, so that the order and the final 100 are checked on
    // the complete run alone.
    passos.clear();
    zerarBanco(conexao(), ModoZerar::Tudo, [&](int p) { passos.push_back(p); });
    EXPECT_EQ(escalar("SELECT LIST(CODIGO) FROM PESSOA").toString(), "1");
    EXPECT_EQ(contar("MARCA"), 0);
    // Reading the last element of an empty vector is undefined, so the test stops here if no step
    // was reported.
    ASSERT_FALSE(passos.empty());
    EXPECT_TRUE(std::is_sorted(passos.begin(), passos.end()));
    EXPECT_EQ(passos.back(), 100);
}

} // namespace
} // namespace ortaga::test
