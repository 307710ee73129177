/*
 * Runs the stock services of purchases, NF-e, receipts and service orders against a test database
 * and reads the stock columns back as text. Each test inserts document rows by SQL, calls a
 * service with the document's number and compares PRODUTO or PRODUTO_GRADE with the expected
 * quantities. The steps of a test share one database state, so expected values build on the
 * movements before them. The last test makes a movement fail halfway to show that it is undone as
 * a whole.
 */
#include "CatalogoTeste.h"
#include "CatalogoTesteComum.h"
#include "EstoqueCompras.h"
#include "EstoqueNFCe.h"
#include "EstoqueNFe.h"
#include "EstoqueOS.h"

#include <functional>
#include <memory>

using namespace ortaga;
using namespace ortaga::catalogo;

namespace {

// The stock of the documents of the domains above the catalog: each domain reads its own items and the
// catalog's stock service moves them.
class EstoqueDocumentosTest : public test::CatalogoTest {
protected:
    void SetUp() override {
        CatalogoTest::SetUp();
        inserirEmpresa(1, "SC", "EXIBE_ESTOQUE_FISCAL", "'S'");
        sessao.empresa = 1;
        inserirProduto(1, "QTD_ATUAL, QTD_FISCAL", "2, 2");
        inserirProduto(2, "QTD_ATUAL, SERVICO", "2, 'S'");
        inserirProduto(3, "COMPOSICAO", "'S'"); // kit of 2 x A and 0.5 x B
        inserirProduto(4, "QTD_ATUAL", "10");   // A
        inserirProduto(5, "QTD_ATUAL", "10");   // B
        exec("INSERT INTO PRODUTO_COMPOSICAO (FK_PRODUTO, ID_PRODUTO, QUANTIDADE) VALUES (3, 4, 2)");
        exec("INSERT INTO PRODUTO_COMPOSICAO (FK_PRODUTO, ID_PRODUTO, QUANTIDADE) VALUES (3, 5, 0.5)");
        // The company is set in sessao before the services are built on it; they work on the same
        // connection the fixture uses.
        estoqueCompras = std::make_unique<compras::EstoqueCompras>(conexao(), sessao);
        estoqueNFe = std::make_unique<nfe::EstoqueNFe>(conexao(), sessao);
        estoqueNFCe = std::make_unique<pos_fiscal::EstoqueNFCe>(conexao(), sessao);
        estoqueOS = std::make_unique<os::EstoqueOS>(conexao(), sessao);
    }
    // Gives real and fiscal stock as one text, such as "5.000000/5.0000", with the decimals of
    // each column. In SQL a NULL operand makes the whole concatenation NULL, so a missing fiscal
    // stock is replaced by 'nulo'.
    QString estoque(int produto) {
        return texto("SELECT QTD_ATUAL || '/' || COALESCE(QTD_FISCAL, 'nulo') FROM PRODUTO WHERE CODIGO = :P",
                     {{":P", produto}});
    }
    QString real(int produto) { return estoque(produto).section(QLatin1Char('/'), 0, 0); }
    // Every stock of the fixture, to show that a failed movement left all of it as it was.
    QString tudo() {
        // LIST gives no order of its own, so the inner ordered selects keep two snapshots of the
        // same stock equal as text.
        return texto("SELECT LIST(CODIGO || '=' || QTD_ATUAL || '/' || COALESCE(QTD_FISCAL, '-'), ' ') FROM "
                     "(SELECT * FROM PRODUTO ORDER BY CODIGO)") +
               " | " +
               texto("SELECT LIST(CODIGO || '=' || QTD || '/' || PRECO, ' ') FROM "
                     "(SELECT * FROM PRODUTO_GRADE ORDER BY CODIGO)");
    }
    // Adds one purchase line with zero taxes. The id also serves as the item number, and qtd is
    // placed into the SQL text itself, so it must be a plain numeric literal such as "3" or "0".
    void itemCompra(int id, int compra, int produto, const char* qtd) {
        exec(QStringLiteral(
                 "INSERT INTO COMPRA_ITENS (ID, FK_COMPRA, EMPRESA, ITEM, FK_PRODUTO, CFOP, CST_ICM, QTD, "
                 "VL_UNITARIO, VL_ITEM, BASE_ICMS, ALIQ_ICMS, VL_ICMS, BASE_ST, VL_ST, BASE_IPI, ALIQ_IPI, "
                 "VL_IPI, BASE_PIS, ALIQ_PIS, VL_PIS, BASE_COF, ALIQ_COF, VL_COF, FRETE1, SEGURO, DESPESA, "
                 "DESCONTO) VALUES (:I, :C, 1, :I, :P, '1102', '000', %1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
                 "0, 0, 0, 0, 0, 0, 0, 0, 0)")
                 .arg(QString::fromLatin1(qtd)),
             {{":I", id}, {":C", compra}, {":P", produto}});
    }
    // Has to run before the first insert into receipts, purchase returns or service orders.
    void criarTabelasDeDocumentos() {
        criarSeFaltar("NFCE_DETALHE",
                      "CREATE TABLE NFCE_DETALHE (CODIGO INTEGER NOT NULL PRIMARY KEY, FKVENDA "
                      "INTEGER, ID_PRODUTO INTEGER, QTD NUMERIC(18,3), GERA_ES VARCHAR(1))");
        criarSeFaltar(
            "DEVOLUCAO_COMPRA_D",
            "CREATE TABLE DEVOLUCAO_COMPRA_D (CODIGO INTEGER NOT NULL PRIMARY KEY, FK_DEVOLUCAO_COMPRA_M "
            "INTEGER, ID_PRODUTO INTEGER, QTD_DEVOLVIDA NUMERIC(18,3))");
        criarSeFaltar(
            "DEVOLUCAO_COMPRA_GRADE",
            "CREATE TABLE DEVOLUCAO_COMPRA_GRADE (CODIGO INTEGER NOT NULL PRIMARY KEY, FK_DEVOLUCAO INTEGER, "
            "FK_PRODUTO INTEGER, FK_GRADE INTEGER, QTD_DEVOLVIDA NUMERIC(18,3))");
        criarSeFaltar("OS_DETALHE",
                      "CREATE TABLE OS_DETALHE (CODIGO INTEGER NOT NULL PRIMARY KEY, FK_OS_MASTER "
                      "INTEGER, FK_PRODUTO INTEGER, FK_GRADE INTEGER, QTD NUMERIC(18,3))");
    }

    // Declared before the services, so it is destroyed after them.
    Sessao sessao;
    std::unique_ptr<compras::EstoqueCompras> estoqueCompras;
    std::unique_ptr<nfe::EstoqueNFe> estoqueNFe;
    std::unique_ptr<pos_fiscal::EstoqueNFCe> estoqueNFCe;
    std::unique_ptr<os::EstoqueOS> estoqueOS;
};

TEST_F(EstoqueDocumentosTest, CompraEntraRealEFiscalConformeAEmpresa) {
    itemCompra(1, 50, 1, "3");
    itemCompra(2, 50, 4, "0"); // skipped
    itemCompra(3, 50, 2, "1"); // a service stays
    // Product 1 goes from 2 to 2 + 3 = 5 in both stocks: the "S" asks for the fiscal stock as
    // well.
    estoqueCompras->AddEstoqueCompra(50, "S");
    EXPECT_EQ(estoque(1), "5.000000/5.0000");
    EXPECT_EQ(real(4), "10.000000");
    EXPECT_EQ(real(2), "2.000000");

    // With "N" the real stock alone goes back, 5 - 3 = 2, and the fiscal one stays at 5.
    estoqueCompras->RemoveEstoqueCompra(50, "N");
    EXPECT_EQ(estoque(1), "2.000000/5.0000");

    // The service was built before this change and must still follow it, so the setting can't be
    // fixed at construction.
    exec("UPDATE EMPRESA SET EXIBE_ESTOQUE_FISCAL = 'N'");
    estoqueCompras->AddEstoqueCompra(50, "S");
    EXPECT_EQ(estoque(1), "5.000000/5.0000") << "a company that hides fiscal stock moves real stock only";

    // Variant rows: entries with their prices; rows of quantity 0 are skipped and then dropped.
    exec("INSERT INTO PRODUTO_GRADE (CODIGO, FK_PRODUTO, DESCRICAO, QTD, PRECO) VALUES (1, 1, 'P', 0, 10)");
    exec("INSERT INTO COMPRA_GRADE (CODIGO, FK_COMPRA, FK_PRODUTO, FK_GRADE, QTD, PRECO) VALUES (1, 50, 1, "
         "1, 2, 7.5)");
    exec("INSERT INTO COMPRA_GRADE (CODIGO, FK_COMPRA, FK_PRODUTO, FK_GRADE, QTD, PRECO) VALUES (2, 50, 1, "
         "1, 0, 99)");
    // Row 1 brings 2 units and its price of 7.5; were row 2 not skipped, its price of 99 could
    // replace it.
    estoqueCompras->AddEstoqueGradeCompra(50);
    EXPECT_EQ(texto("SELECT QTD || '/' || PRECO FROM PRODUTO_GRADE"), "2.000/7.50");
    estoqueCompras->ApagaCompra_Grade(50);
    EXPECT_EQ(texto("SELECT LIST(CODIGO) FROM COMPRA_GRADE"), "1");
    // Taking the entry back undoes the quantity only; the price keeps the purchase's 7.50 and
    // doesn't return to 10.
    estoqueCompras->RemoveEstoqueGradeCompra(50);
    EXPECT_EQ(texto("SELECT QTD || '/' || PRECO FROM PRODUTO_GRADE"), "0.000/7.50");
}

TEST_F(EstoqueDocumentosTest, DocumentosFiscaisDevolucoesEOrdensDeServico) {
    criarTabelasDeDocumentos();
    exec("INSERT INTO NFE_DETALHE (CODIGO, FKNFE, ID_PRODUTO, QTD, GERA_ES) VALUES (1, 20, 1, 1, 'S')");
    exec("INSERT INTO NFE_DETALHE (CODIGO, FKNFE, ID_PRODUTO, QTD, GERA_ES) VALUES (2, 20, 4, 1, NULL)");
    exec("INSERT INTO NFCE_DETALHE (CODIGO, FKVENDA, ID_PRODUTO, QTD) VALUES (1, 30, 1, 0.5)");

    // The last argument is the sale the note was made from, with 0 for none.
    estoqueNFe->AtualizaEstoqueReal(20, "S", 12);
    EXPECT_EQ(real(1) + " " + real(4), "2.000000 10.000000") << "made from a sale: its items already left";
    estoqueNFe->AtualizaEstoqueReal(20, "S", 0);
    EXPECT_EQ(real(1) + " " + real(4), "1.000000 10.000000") << "only items marked GERA_ES";
    estoqueNFe->AtualizaEstoqueFiscal(20, "S", "N");
    EXPECT_EQ(estoque(1), "1.000000/2.0000");
    // The receipt's item has no GERA_ES mark and still moves: 2 - 0.5 = 1.5. The "E" below brings
    // the 0.5 back.
    estoqueNFCe->AtualizaEstoqueFiscal(30, "S", "S");
    EXPECT_EQ(estoque(1), "1.000000/1.5000");
    estoqueNFCe->AtualizaEstoqueFiscal(30, "E", "S"); // cancelled
    EXPECT_EQ(estoque(1), "1.000000/2.0000");
    estoqueNFCe->AtualizaEstoqueFiscal(31, "S", "S");
    EXPECT_EQ(estoque(1), "1.000000/2.0000") << "a receipt without items";

    // A purchase return of 2 kits of 3 x A takes 6 of A; the kit row stays.
    exec("UPDATE PRODUTO_COMPOSICAO SET QUANTIDADE = 3 WHERE ID_PRODUTO = 4");
    exec("DELETE FROM PRODUTO_COMPOSICAO WHERE ID_PRODUTO = 5");
    exec("INSERT INTO DEVOLUCAO_COMPRA_D (CODIGO, FK_DEVOLUCAO_COMPRA_M, ID_PRODUTO, QTD_DEVOLVIDA) VALUES "
         "(1, 40, 3, 2)");
    exec("INSERT INTO DEVOLUCAO_COMPRA_D (CODIGO, FK_DEVOLUCAO_COMPRA_M, ID_PRODUTO, QTD_DEVOLVIDA) VALUES "
         "(2, 40, 5, 0)");
    estoqueCompras->EstoqueDevCompra(40);
    EXPECT_EQ(real(3) + " " + real(4) + " " + real(5), "0.000000 4.000000 10.000000");

    exec("INSERT INTO PRODUTO_GRADE (CODIGO, FK_PRODUTO, DESCRICAO, QTD, PRECO) VALUES (1, 1, 'P', 5, 10)");
    exec("INSERT INTO DEVOLUCAO_COMPRA_GRADE (CODIGO, FK_DEVOLUCAO, FK_PRODUTO, FK_GRADE, QTD_DEVOLVIDA) "
         "VALUES (1, 40, 1, 1, 2)");
    exec("INSERT INTO DEVOLUCAO_COMPRA_GRADE (CODIGO, FK_DEVOLUCAO, FK_PRODUTO, FK_GRADE, QTD_DEVOLVIDA) "
         "VALUES (2, 40, 1, 1, 0)");
    // Row 1 lowers the variant from 5 to 3; the deletion that follows drops just the row of
    // quantity 0.
    estoqueCompras->EstoqueGradeDevCompra(40);
    estoqueCompras->ApagaDevolucao_Grade(40);
    EXPECT_EQ(texto("SELECT QTD || '' FROM PRODUTO_GRADE"), "3.000");
    EXPECT_EQ(texto("SELECT LIST(CODIGO) FROM DEVOLUCAO_COMPRA_GRADE"), "1");

    // A service order: its variant leaves when finished; cancelling puts its items (and kit parts) back, the
    // kit's own row staying as it was (it never left).
    exec("INSERT INTO OS_DETALHE (CODIGO, FK_OS_MASTER, FK_PRODUTO, FK_GRADE, QTD) VALUES (1, 60, 1, 1, 1)");
    exec("INSERT INTO OS_DETALHE (CODIGO, FK_OS_MASTER, FK_PRODUTO, FK_GRADE, QTD) VALUES (2, 60, 3, 0, 1)");
    // The variant goes from 3 to 2. The kit's line has variant 0 and touches no variant row.
    estoqueOS->EstoqueGradeOS(60, "S");
    EXPECT_EQ(texto("SELECT QTD || '' FROM PRODUTO_GRADE"), "2.000");
    // Product 1 returns from 1 to 2 and A from 4 to 7, as one kit now holds 3 x A.
    estoqueOS->CancelaOS(60);
    EXPECT_EQ(real(1) + " " + real(3) + " " + real(4), "2.000000 0.000000 7.000000");
}

// A purchase's movement stops at a failure after its first row: nothing of it stays.
TEST_F(EstoqueDocumentosTest, FalhaNoMeioDaCompraDeixaTudoComoEstava) {
    itemCompra(1, 50, 1, "3");
    itemCompra(2, 50, 4, "1");
    exec("INSERT INTO PRODUTO_GRADE (CODIGO, FK_PRODUTO, DESCRICAO, QTD, PRECO) VALUES (1, 1, 'P', 3, 10)");
    exec("INSERT INTO COMPRA_GRADE (CODIGO, FK_COMPRA, FK_PRODUTO, FK_GRADE, QTD, PRECO) VALUES (1, 50, 1, "
         "1, 2, 7.5)");
    exec("INSERT INTO COMPRA_GRADE (CODIGO, FK_COMPRA, FK_PRODUTO, FK_GRADE, QTD, PRECO) VALUES (2, 50, 1, "
         "1, 1, 8)");
    const QString antes = tudo();

    int movidos = 0;
    // Throwing after the first movement leaves the document half moved. The hook holds movidos by
    // reference, so it must not be called once this test's body has ended.
    estoqueCompras->estoque().aposMover = [&movidos] {
        if (++movidos == 1)
            throw Erro(QStringLiteral("falha de teste"));
    };
    struct Caso {
        const char* nome;
        std::function<void()> operacao;
    };
    const Caso casos[] = {
        {"compra de dois itens", [this] { estoqueCompras->AddEstoqueCompra(50, "S"); }},
        {"grade da compra", [this] { estoqueCompras->AddEstoqueGradeCompra(50); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Without the reset the hook would count 2 in the second case and not throw.
        movidos = 0;
        EXPECT_THROW(c.operacao(), Erro);
        // One movement shows that the failure came after a row had moved, so an unchanged snapshot
        // means an undo and not an early refusal.
        EXPECT_EQ(movidos, 1);
        EXPECT_EQ(tudo(), antes);
        // A transaction left open would carry over into the next case on the same connection.
        EXPECT_FALSE(conexao().emTransacao());
    }

    // Without a failure the same purchase moves both items and both variant rows.
    estoqueCompras->estoque().aposMover = nullptr;
    estoqueCompras->AddEstoqueCompra(50, "S");
    estoqueCompras->AddEstoqueGradeCompra(50);
    // Product 4 gains 1. The variant gains 2 + 1, so 3 becomes 6, and its price ends as that of
    // the second row, 8.
    EXPECT_EQ(estoque(1) + " " + real(4), "5.000000/5.0000 11.000000");
    EXPECT_EQ(texto("SELECT QTD || '/' || PRECO FROM PRODUTO_GRADE"), "6.000/8.00");
}

} // namespace
