#include "ManutencaoBanco.h"
#include "BancoTeste.h"

#include <gtest/gtest.h>

namespace ortaga::test {
namespace {

using namespace ortaga::admin;

TEST(SepararScriptSql, TerminadoresAspasComentariosESetTerm) {
    const struct {
        const char* caso;
        const char* script;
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
    int contar(const char* tabela) {
        return escalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabela)).toInt();
    }
};

// A script runs statement by statement (a new column can be used by the next one) and stops at the first
// failure, naming it; what ran before stays.
TEST_F(ManutencaoBancoTest, ScriptParaNaPrimeiraFalha) {
    auto r = executarScript(conexao(),
                            "ALTER TABLE PAISES ADD TESTE_SCRIPT VARCHAR(5);\n"
                            "INSERT INTO PAISES (CODIGO, NOME, TESTE_SCRIPT) VALUES (9101, 'UM', 'x;');\n"
                            "INSERT INTO TABELA_QUE_NAO_EXISTE VALUES (1);\n"
                            "INSERT INTO PAISES (CODIGO, NOME) VALUES (9102, 'DOIS');");
    EXPECT_EQ(r.executados, 2);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.comando, "INSERT INTO TABELA_QUE_NAO_EXISTE VALUES (1)");
    EXPECT_TRUE(r.erro.contains("TABELA_QUE_NAO_EXISTE")) << r.erro.toStdString();
    EXPECT_EQ(escalar("SELECT TESTE_SCRIPT FROM PAISES WHERE CODIGO = 9101").toString(), "x;");
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM PAISES WHERE CODIGO = 9102").toInt(), 0);
    EXPECT_TRUE(executarScript(conexao(), "  ").ok());
}

// The whole reset empties the movement and register tables and keeps the final consumer; a failure on the way
// leaves every table as it was.
TEST_F(ManutencaoBancoTest, ZerarTudoEhAtomicoEGuardaOConsumidor) {
    for (int codigo : {1, 2, 3})
        exec(QStringLiteral("INSERT INTO PESSOA (CODIGO, EMPRESA, TIPO, CNPJ, IE, RAZAO, FANTASIA, ENDERECO, "
                            "NUMERO, BAIRRO, "
                            "CODMUN, MUNICIPIO, UF, CEP, CLI, FORN, FUN, FAB, TRAN, ADM, ATIVO, DT_CADASTRO) "
                            "VALUES (%1, 1, "
                            "'FÍSICA', ' ', ' ', 'P%1', 'P%1', 'RUA', '1', 'CENTRO', 0, 'CIDADE', 'PR', "
                            "'80000000', 'S', 'N', "
                            "'N', 'N', 'N', 'N', 'S', CURRENT_DATE)")
                 .arg(codigo));
    exec("INSERT INTO MARCA (CODIGO, DESCRICAO, ATIVO) VALUES (7, 'MARCA', 'S')");
    // A trigger stands for a failure half-way: the brands come after the people's dependants in the order.
    exec("CREATE EXCEPTION E_TESTE_ZERAR 'recusado'");
    exec("CREATE TRIGGER T_TESTE_ZERAR FOR MARCA BEFORE DELETE AS BEGIN EXCEPTION E_TESTE_ZERAR; END");
    std::vector<int> passos;
    EXPECT_THROW(zerarBanco(conexao(), ModoZerar::Tudo, [&](int p) { passos.push_back(p); }), Erro);
    EXPECT_EQ(contar("PESSOA"), 3);
    EXPECT_EQ(contar("MARCA"), 1);
    exec("DROP TRIGGER T_TESTE_ZERAR");

    passos.clear();
    zerarBanco(conexao(), ModoZerar::Tudo, [&](int p) { passos.push_back(p); });
    EXPECT_EQ(escalar("SELECT LIST(CODIGO) FROM PESSOA").toString(), "1");
    EXPECT_EQ(contar("MARCA"), 0);
    ASSERT_FALSE(passos.empty());
    EXPECT_TRUE(std::is_sorted(passos.begin(), passos.end()));
    EXPECT_EQ(passos.back(), 100);
}

} // namespace
} // namespace ortaga::test
