/*
 * Runs TransporteCTe against the database that CteTeste provides: rows go in through plain SQL and
 * are read back through the class. The first half covers trucks, trailers and the lookup of a CT-e
 * by number, the second stores a recipient and finds it again by code, by CNPJ and in the full
 * list.
 */
#include "TransporteCTe.h"
#include "CteTeste.h"

namespace ortaga::test {
namespace {

using namespace ortaga::cte_docs;

TEST_F(CteTeste, ManifestosLeemOsCadastrosDoCTe) {
    exec("INSERT INTO VEICULOS_CAVALO (PLACA, DESCRICAO, RNTC, TARA, PESO, TIPO, CARROCERIA, UF) "
         "VALUES ('ZZZ9999', 'VOLVO', '87654321', 7000.6, 20000, 3, 2, 'PR')");
    // Inserted second but expected first below, so the list must not come back in insertion order.
    exec("INSERT INTO VEICULOS_CAVALO (PLACA, DESCRICAO, RNTC, TARA, PESO, TIPO, CARROCERIA, UF) "
         "VALUES ('ABC1D23', 'SCANIA', '12345678', 8500, 25000, 1, 1, 'PR')");
    exec("INSERT INTO VEICULOS_REBOQUE (CODIGO, PLACA_CAVALO, PLACA, CARROCERIA) VALUES (1, 'ABC1D23', "
         "'RBQ0001', 5)");
    exec("INSERT INTO CTE_MASTER (CODIGO, FKEMPRESA, NUMERO, SERIE, MODELO, SITUACAO, CHAVE) "
         "VALUES (1, 1, 15, 1, 57, 'A', NULL)");
    exec("INSERT INTO CTE_MASTER (CODIGO, FKEMPRESA, NUMERO, SERIE, MODELO, SITUACAO, CHAVE, VALOR_CARGA, "
         "UFINI) "
         "VALUES (2, 1, 15, 2, 57, 'T', 'K15', 1000.50, 'PR')");
    exec("INSERT INTO CTE_MASTER (CODIGO, FKEMPRESA, NUMERO, SERIE, MODELO, SITUACAO) VALUES (3, 1, 16, 1, "
         "67, '2')");
    TransporteCTe t(conexao());
    const auto cavalos = t.cavalos();
    ASSERT_EQ(cavalos.size(), 2);
    EXPECT_EQ(cavalos[0].placa, QStringLiteral("ABC1D23"));
    // 7000.6 is rounded to the nearest whole number; cutting it off would give 7000.
    EXPECT_EQ(cavalos[1].tara, 7001);
    EXPECT_EQ(cavalos[1].tipo, 3);
    ASSERT_EQ(t.reboques("ABC1D23").size(), 1);
    EXPECT_EQ(t.reboques("ABC1D23")[0].carroceria, 5);
    // Number 15 exists twice for company 1, and only the series 2 row has a key. The second
    // argument is the company, not the series: 1 finds K15 and 2 finds nothing.
    const auto cte = t.cte(15, 1);
    ASSERT_TRUE(cte);
    EXPECT_EQ(cte->chave, QStringLiteral("K15"));
    EXPECT_TRUE(cte->autorizado);
    EXPECT_FALSE(t.cte(16, 1)); // a CT-e OS is no road CT-e
    EXPECT_FALSE(t.cte(15, 2));

    mdfe::Destinatario d;
    d.nome = QStringLiteral("MERCADO NORTE");
    d.cnpj = QStringLiteral("11.222.333/0001-81");
    d.cidade = QStringLiteral("CURITIBA");
    d.idCidade = 4106902;
    d.uf = QStringLiteral("PR");
    const int codigo = t.inserirDestinatario(d, 3, 1);
    ASSERT_TRUE(t.destinatario(codigo));
    EXPECT_EQ(t.destinatarioPorCnpj(QStringLiteral("11.222.333/0001-81"))->codigo, codigo);
    EXPECT_EQ(escalar("SELECT PESSOA || '/' || FK_EMPRESA FROM CTE_DESTINATARIO").toString(),
              QStringLiteral("JURÍDICA/1"));
    EXPECT_EQ(t.destinatarios().size(), 1);
}

} // namespace
} // namespace ortaga::test
