#include "AtualizacaoLegada.h"
#include "BancoTeste.h"

#include <gtest/gtest.h>

namespace ortaga::test {
namespace {

using namespace ortaga::admin;

TEST(ColunasDoCreate, ColunasSemRestricoes) {
    QString tabela;
    const auto colunas = colunasDoCreate("-- comentário, com vírgula\nCREATE TABLE T_X (\n  A INTEGER NOT "
                                         "NULL,\n  B DECIMAL(15,2) DEFAULT 0,\n"
                                         "  C COMPUTED BY (COALESCE(A, 0) + B),\n  D VARCHAR(3) DEFAULT "
                                         "'a,b',\n  CONSTRAINT PK_T_X PRIMARY KEY (A)\n)",
                                         &tabela);
    EXPECT_EQ(tabela, "T_X");
    QStringList nomes, definicoes;
    for (const auto& c : colunas) {
        nomes << c.nome;
        definicoes << c.definicao;
    }
    EXPECT_EQ(nomes, (QStringList{"A", "B", "C", "D"}));
    EXPECT_EQ(definicoes[3], "D VARCHAR(3) DEFAULT 'a,b'");
    EXPECT_TRUE(colunasDoCreate("CREATE INDEX I ON T (A)").isEmpty());
}

// A database of an older release (a column and code rows missing, an old stock trigger and delivery table,
// a country the database refuses) is brought to the layout: the column is back with its default on
// the old rows, the code tables and first rows are there, the old objects are gone, and what could not be
// done is reported; the run is recorded only when whole.
TEST_F(BancoDadosTest, AtualizacaoLegadaCompletaEInformaFalhas) {
    exec("INSERT INTO TABELA_PRECO (CODIGO, DESCRICAO, ACRESCIMO) VALUES (1, 'A PRAZO', 5)");
    exec("ALTER TABLE TABELA_PRECO DROP ATIVO");
    exec("DELETE FROM PAISES");
    exec("DELETE FROM CST_IPI");
    exec("CREATE TABLE DELIVERY_PIZZA (CODIGO INTEGER)");
    exec("CREATE TABLE MESA (CODIGO INTEGER)");
    exec("ALTER TABLE PAISES ADD CONSTRAINT CK_TESTE_LEGADO CHECK (CODIGO <> 1058)"); // refuses one country
    exec("CREATE TRIGGER ADD_ESTOQUE_COMPRA FOR TABELA_PRECO AFTER INSERT AS BEGIN END");
    const QDateTime programa(QDate(2026, 12, 17), QTime(10, 0));

    const ResultadoLegado r = atualizarBancoLegado(conexao(), programa);
    EXPECT_TRUE(r.executado);
    EXPECT_EQ(escalar("SELECT ATIVO FROM TABELA_PRECO WHERE CODIGO = 1").toString(), "S");
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM PAISES").toInt(), 6);
    EXPECT_EQ(escalar("SELECT NOME FROM PAISES WHERE CODIGO = 5053").toString(), "MOÇAMBIQUE");
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM CST_IPI").toInt(), 14);
    EXPECT_EQ(
        escalar("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'DELIVERY_PIZZA'").toInt(), 0);
    EXPECT_EQ(
        escalar("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'ADD_ESTOQUE_COMPRA'").toInt(),
        0);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM PLANO WHERE DESCRICAO = 'BOLETO BANCÁRIO'").toInt(), 1);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'MESA'").toInt(), 0);
    ASSERT_EQ(r.falhas.size(), 1) << r.falhas.join('\n').toStdString();
    EXPECT_TRUE(r.falhas[0].startsWith("INSERT INTO PAISES")) << r.falhas[0].toStdString();
    EXPECT_TRUE(r.falhas[0].contains("CK_TESTE_LEGADO")) << r.falhas[0].toStdString();
    EXPECT_TRUE(escalar("SELECT DATA_ATUALIZACAO FROM CONFIG").isNull()) << "com falha, roda de novo";

    exec("ALTER TABLE PAISES DROP CONSTRAINT CK_TESTE_LEGADO");
    const QStringList falhas = atualizarBancoLegado(conexao(), programa).falhas;
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join('\n').toStdString();
    EXPECT_EQ(escalar("SELECT DATA_ATUALIZACAO FROM CONFIG").toDateTime(), programa);
    EXPECT_FALSE(atualizarBancoLegado(conexao(), programa).executado) << "já feita para este programa";
}

} // namespace
} // namespace ortaga::test
