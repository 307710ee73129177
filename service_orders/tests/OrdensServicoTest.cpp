/*
 * Drives os::OrdensServico through the life of a service order against a real database: lines
 * stored, changed and deleted, discounts, finishing, reopening and cancelling, and the listing.
 * The fixture prepares products of different kinds and one new order in memory, whose header row
 * appears when its first line is stored. Two stocks move at different moments: the product's own
 * (or its components') as a line is stored, and the variant's when the order is finished. The
 * tests mostly read the tables directly, so they check what was stored and not just what the
 * objects hold.
 */
#include "OrdensServico.h"
#include "CatalogoTeste.h"
#include "Erro.h"
#include "OSTesteComum.h"

#include <gtest/gtest.h>

namespace ortaga::test {
namespace {

using os::ItemOS;
using os::OrdemServico;
using os::OrdensServico;
using os::Quantidade;
using os::TipoItemOS;

// Company 1: part A (barcode 111, 10,00, stock 10), part B (20,00, stock 10), a service (50,00), a kit of
// 2 A with stock 5, and a part with a variant (stock 4, variant stock 3); customer 9.
class OrdensServicoTest : public CatalogoTest {
protected:
    void SetUp() override {
        CatalogoTest::SetUp();
        // A fatal failure in the base SetUp does not stop this function by itself; without the
        // check the inserts would run on a fixture that is not ready.
        if (HasFatalFailure())
            return;
        inserirEmpresa(1, "SP");
        inserirProduto(1, "DESCRICAO, PR_VENDA, QTD_ATUAL, CODBARRA, ATIVO", "'PECA A', 10, 10, '111', 'S'");
        inserirProduto(2, "DESCRICAO, PR_VENDA, QTD_ATUAL, ATIVO", "'PECA B', 20, 10, 'S'");
        inserirProduto(3, "DESCRICAO, PR_VENDA, SERVICO, CODBARRA, ATIVO",
                       "'TROCA DE TELA', 50, 'S', '333', 'S'");
        inserirProduto(4, "DESCRICAO, PR_VENDA, QTD_ATUAL, COMPOSICAO, ATIVO", "'KIT', 30, 5, 'S', 'S'");
        inserirProduto(5, "DESCRICAO, PR_VENDA, QTD_ATUAL, GRADE, ATIVO", "'CAMISA', 40, 4, 'S', 'S'");
        // FK_PRODUTO is the kit and ID_PRODUTO its component: one unit of product 4 takes 2 of
        // product 1.
        exec("INSERT INTO PRODUTO_COMPOSICAO (FK_PRODUTO, ID_PRODUTO, QUANTIDADE) VALUES (4, 1, 2)");
        // The variant keeps its own quantity, 3, apart from the product's 4, so a test can tell
        // which of the two moved.
        exec("INSERT INTO PRODUTO_GRADE (CODIGO, FK_PRODUTO, DESCRICAO, QTD, PRECO) VALUES (7, 5, 'M', 3, "
             "45)");
        exec(
            "INSERT INTO PESSOA (CODIGO, EMPRESA, TIPO, CNPJ, IE, RAZAO, FANTASIA, ENDERECO, NUMERO, BAIRRO, "
            "CODMUN, MUNICIPIO, UF, CEP, CLI, FORN, FUN, FAB, TRAN, ADM, ATIVO, DT_CADASTRO) VALUES (9, 1, "
            "'F', "
            "'12345678909', '', 'MARIA DA SILVA', 'MARIA', 'RUA', '1', 'CENTRO', 1, 'CAMPINAS', 'SP', "
            "'13000000', 'S', 'N', 'N', 'N', 'N', 'N', 'S', CURRENT_DATE)");
        sessao.empresa = 1;
        sessao.usuario = 1;
        // Built here and not as a plain member because the connection is only ready after the base
        // SetUp.
        servico = std::make_unique<OrdensServico>(conexao(), sessao);
        o = servico->novo(kAgora);
        o.FK_CLIENTE = 9;
    }
    // Reads the number through quantidadeDe and prints three places, so the expected texts do not
    // depend on the column's scale.
    QString estoque(int produto) {
        return catalogo::quantidadeDe(
                   escalar("SELECT QTD_ATUAL FROM PRODUTO WHERE CODIGO = :P", {{":P", produto}}))
            .toString(3);
    }
    QString estoqueGrade(int grade) {
        return catalogo::quantidadeDe(
                   escalar("SELECT QTD FROM PRODUTO_GRADE WHERE CODIGO = :G", {{":G", grade}}))
            .toString(3);
    }
    // Builds a line in memory with the product's description and price as the service reports
    // them. An unknown product gives an empty description and a zero price. Nothing is stored
    // until gravarItem, which also sets the line's CODIGO.
    ItemOS linha(int produto, const char* qtd, int grade = 0) {
        const std::optional<os::ProdutoOS> p = servico->produto(produto);
        ItemOS i;
        i.FK_PRODUTO = produto;
        i.DISCRIMINACAO = p ? p->descricao : QString();
        i.QTD = Quantidade::parse(QLatin1String(qtd)).value();
        i.PRECO = p ? p->preco : Currency();
        i.FK_GRADE = grade;
        return i;
    }
    // Declared before servico, so it is destroyed after it: the service keeps following this
    // object, and tests change the company through it.
    Sessao sessao;
    std::unique_ptr<OrdensServico> servico;
    OrdemServico o;
};

// The text "2*111" means quantity 2 of barcode 111; without the prefix the quantity is 1. Two
// parts at 10,00 and one service at 50,00 make 70,00.
TEST_F(OrdensServicoTest, BarcodeAddsAPartThatLeavesStockAndAServiceThatDoesNot) {
    servico->InsereItem(o, QStringLiteral("2*111"));
    EXPECT_EQ(estoque(1), "8.000");
    // A service entered by barcode never moves stock, and stays a service line.
    servico->InsereItem(o, QStringLiteral("333"));
    ASSERT_EQ(servico->itens(o.CODIGO, TipoItemOS::Servico).size(), 1);
    ASSERT_EQ(servico->itens(o.CODIGO, TipoItemOS::Peca).size(), 1);
    // The query has no WHERE because the test stores a single order. The name was never set here:
    // it comes from customer 9.
    EXPECT_EQ(
        texto("SELECT NOME || '|' || SUBTOTAL || '|' || SUBTOTAL_PECAS || '|' || SUBTOTAL_SERVICOS || '|' "
              "|| TOTAL_GERAL FROM OS_MASTER"),
        "MARIA DA SILVA|70.00|20.00|50.00|70.0000");
    // An unknown barcode is refused, and the count below confirms that it left no line behind.
    EXPECT_THROW(servico->InsereItem(o, QStringLiteral("999")), Erro);
    EXPECT_EQ(texto("SELECT COUNT(*) FROM OS_DETALHE"), "2");
}

// The sale's closing reads the products total of the order the sale was brought from (exact cents).
TEST_F(OrdensServicoTest, TheSaleReadsTheProductsTotalOfItsOrder) {
    servico->InsereItem(o, QStringLiteral("2*111"));
    servico->InsereItem(o, QStringLiteral("333"));
    o.VL_DESC_PECAS = *Currency::parse(QStringLiteral("0.35"));
    // The totals in memory must be recomputed after the discount changes and before the header is
    // stored, since the other object reads them from the database: 20,00 - 0,35 = 19,65, without
    // the service.
    servico->CalculaTotais(o);
    servico->gravarCabecalho(o);
    os::OrdensDaVenda ordens(conexao());
    const std::optional<Currency> produtos = ordens.totalProdutos(o.CODIGO);
    ASSERT_TRUE(produtos.has_value());
    EXPECT_EQ(produtos->toString(), "19.65");
    EXPECT_FALSE(ordens.totalProdutos(o.CODIGO + 1).has_value()) << "no such order";
}

// Saves the same line repeatedly. The first gravarItem gives it a CODIGO, so later calls update
// that row, and stock moves by the difference from the stored quantity: 3 to 5 takes 2 more, 5 to
// 2 returns 3.
TEST_F(OrdensServicoTest, PartLineChangesMoveTheDifferenceEitherWay) {
    ItemOS a = linha(1, "3");
    servico->gravarItem(o, a);
    EXPECT_EQ(estoque(1), "7.000");
    // Raised to 5: two more leave; lowered to 2: three come back.
    a.QTD = Quantidade::fromInt(5);
    servico->gravarItem(o, a);
    EXPECT_EQ(estoque(1), "5.000");
    a.QTD = Quantidade::fromInt(2);
    servico->gravarItem(o, a);
    EXPECT_EQ(estoque(1), "8.000");
    // Replacing A(2) by B(2): A comes back, B leaves.
    ItemOS b = a;
    // The copy keeps the CODIGO of the stored line, so this save replaces the product on the same
    // row instead of adding a second line.
    b.FK_PRODUTO = 2;
    b.DISCRIMINACAO = QStringLiteral("PECA B");
    servico->gravarItem(o, b);
    EXPECT_EQ(estoque(1), "10.000");
    EXPECT_EQ(estoque(2), "8.000");
    // Deleted: B comes back.
    servico->excluirItem(o, b.CODIGO);
    EXPECT_EQ(estoque(2), "10.000");
    EXPECT_EQ(texto("SELECT SUBTOTAL || '' FROM OS_MASTER"), "0.00");
}

// The kit's own stock of 5 is never touched. One kit takes 2 of product 1 (10 to 8), and
// cancelling the order, still open here, brings them back.
TEST_F(OrdensServicoTest, AKitMovesOnlyItsComponentsBothWays) {
    ItemOS k = linha(4, "1");
    servico->gravarItem(o, k);
    EXPECT_EQ(estoque(4), "5.000");
    EXPECT_EQ(estoque(1), "8.000");
    servico->cancelar(o.CODIGO);
    // The kit's own row never grows on a return.
    EXPECT_EQ(estoque(4), "5.000");
    EXPECT_EQ(estoque(1), "10.000");
}

TEST_F(OrdensServicoTest, DiscountsAreKeptWithinTheirSubtotals) {
    ItemOS b = linha(2, "10");
    servico->gravarItem(o, b); // parts 200,00
    // 30 % of 200,00 is 60,00, leaving 140,00. The percentage alone changes nothing:
    // descontosDePercentuais turns it into the value that the header stores.
    o.DESC_PERC_PECAS = Currency::fromInt(30);
    os::descontosDePercentuais(o);
    servico->gravarCabecalho(o);
    EXPECT_EQ(texto("SELECT VL_DESC_PECAS || '|' || TOTAL_PRODUTOS || '|' || TOTAL_GERAL FROM OS_MASTER"),
              "60.00|140.0000|140.0000");
    // Typing 30,00 of discount on 150,00 of parts gives 20 %.
    OrdemServico p;
    p.SUBTOTAL_PECAS = Currency::fromInt(150);
    p.VL_DESC_PECAS = Currency::fromInt(30);
    p.VL_DESC_SERVICOS = Currency::fromInt(5); // no services: 0 %
    os::percentuaisDeDescontos(p);
    EXPECT_EQ(p.DESC_PERC_PECAS.toString(2), "20.00");
    EXPECT_EQ(p.DESC_PERC_SERVICOS.toString(2), "0.00");
    // A discount above its side's subtotal is refused; nothing is stored.
    o.VL_DESC_SERVICOS = Currency::fromInt(1);
    EXPECT_THROW(servico->gravarCabecalho(o), Erro);
    // The refusal leaves the bad value in o, so it is cleared before o is passed on.
    o.VL_DESC_SERVICOS = Currency();
    // Removing the parts brings their discount down with them: the total is never negative.
    servico->excluirItem(o, b.CODIGO);
    EXPECT_EQ(texto("SELECT VL_DESC_PECAS || '|' || TOTAL_GERAL FROM OS_MASTER"), "0.00|0.0000");
}

// Storing the line takes the product's unit (4 to 3) and leaves the variant at 3; finishing takes
// the variant's (3 to 2) and reopening returns it. A second finish must therefore end at 2, not 1.
TEST_F(OrdensServicoTest, FinishReopenFinishNetsOneVariantExit) {
    ItemOS c = linha(5, "1", 7);
    servico->gravarItem(o, c);
    EXPECT_EQ(estoque(5), "3.000");
    servico->finalizar(o, kAgora);
    EXPECT_EQ(estoqueGrade(7), "2.000");
    EXPECT_EQ(texto("SELECT SITUACAO || '|' || DATA_TERMINO FROM OS_MASTER"), "F|2026-05-11");
    servico->reabrir(o.CODIGO);
    EXPECT_EQ(estoqueGrade(7), "3.000");
    // reabrir receives only the code, so o still describes the finished order and has to be loaded
    // again before it can be finished a second time.
    o = *servico->abrir(o.CODIGO);
    servico->finalizar(o, kAgora);
    EXPECT_EQ(estoqueGrade(7), "2.000");
    // Cancelling the finished order returns the part and its variant.
    servico->cancelar(o.CODIGO);
    EXPECT_EQ(estoque(5), "4.000");
    EXPECT_EQ(estoqueGrade(7), "3.000");
    // A second cancellation is refused; otherwise the stock would come back twice and reach 5.
    EXPECT_THROW(servico->cancelar(o.CODIGO), Erro);
    EXPECT_EQ(estoque(5), "4.000");
}

// While a sale that is not cancelled points to the order through FK_OS, its parts count as sold
// and must not return to stock. Once the sale is 'C', the same call succeeds and the unit comes
// back (9 to 10).
TEST_F(OrdensServicoTest, CancelRefusesAnOrderCarriedByALiveSale) {
    ItemOS a = linha(1, "1");
    servico->gravarItem(o, a);
    servico->finalizar(o, kAgora);
    exec(QStringLiteral(
             "INSERT INTO VENDAS_MASTER (CODIGO, DATA_EMISSAO, FK_OS, SITUACAO, FKEMPRESA) VALUES (50, "
             "CURRENT_DATE, :O, 'F', 1)"),
         {{":O", o.CODIGO}});
    EXPECT_THROW(servico->cancelar(o.CODIGO), Erro);
    EXPECT_EQ(texto("SELECT SITUACAO FROM OS_MASTER"), "F");
    EXPECT_EQ(estoque(1), "9.000");
    exec("UPDATE VENDAS_MASTER SET SITUACAO = 'C'");
    servico->cancelar(o.CODIGO);
    EXPECT_EQ(estoque(1), "10.000");
}

// Covers two kinds of refusal: by the service's own checks, before any write, and by the database,
// after the stock has moved. In both, the row and the stock must stay as they were.
TEST_F(OrdensServicoTest, ARefusedLineLeavesNeitherRowNorStock) {
    ItemOS a = linha(1, "2");
    servico->gravarItem(o, a);
    // Lines are checked before anything is written.
    ItemOS ruim = linha(2, "10000");
    EXPECT_THROW(servico->gravarItem(o, ruim), Erro);
    ItemOS semDescricao = linha(2, "1");
    semDescricao.DISCRIMINACAO.clear();
    EXPECT_THROW(servico->gravarItem(o, semDescricao), Erro);
    // The row refused by the database after the stock moved: the move is undone with it.
    exec("ALTER TABLE OS_DETALHE ADD CONSTRAINT CK_TESTE_QTD CHECK (QTD < 5)");
    // The stored quantity of 2 satisfies the new constraint, while 7 and 6 break it. The first
    // save is an insert and the second an update, so undoing is checked on both paths.
    ItemOS b = linha(2, "7");
    // Accepts any exception type, because this refusal comes from the database and need not be an
    // Erro.
    EXPECT_ANY_THROW(servico->gravarItem(o, b));
    a.QTD = Quantidade::fromInt(6);
    EXPECT_ANY_THROW(servico->gravarItem(o, a));
    EXPECT_EQ(texto("SELECT COUNT(*) || '|' || MAX(QTD) FROM OS_DETALHE"), "1|2.000");
    EXPECT_EQ(estoque(1), "8.000");
    EXPECT_EQ(estoque(2), "10.000");
}

// Starting, finishing and restarting apply to service lines only; a part gets an empty message.
// Restarting the next day puts the status back to 'A' but keeps the first start date and the
// finish time, 9:30 plus 3600 seconds = 10:30.
TEST_F(OrdensServicoTest, ServiceLinesStartFinishAndRestart) {
    ItemOS s = linha(3, "1");
    servico->gravarItem(o, s);
    ItemOS p = linha(1, "1");
    servico->gravarItem(o, p);
    EXPECT_EQ(servico->iniciarServico(o, p.CODIGO, kAgora), ""); // a part is never started
    EXPECT_EQ(servico->iniciarServico(o, s.CODIGO, kAgora), "Serviço Iniciado com Sucesso!");
    EXPECT_EQ(servico->finalizarServico(o, s.CODIGO, kAgora.addSecs(3600)),
              "Serviço Finalizado com Sucesso!");
    EXPECT_EQ(servico->iniciarServico(o, s.CODIGO, kAgora.addDays(1)), "Serviço Reiniciado com Sucesso!");
    EXPECT_EQ(
        texto(
            "SELECT SITUACAO || '|' || DATA_INICIO || '|' || HORA_TERMINO FROM OS_DETALHE WHERE CODIGO = :C",
            {{":C", s.CODIGO}}),
        "A|2026-05-11|10:30:00.0000");
    // Only storing the part line moved stock; the service steps left it alone.
    EXPECT_EQ(estoque(1), "9.000");
}

// Two orders are set up to differ in serial number, status and total: 1 x 10 = 10,00, still open,
// and 10 x 20 = 200,00, finished. Each filter below can then be checked by how many of them it
// returns.
TEST_F(OrdensServicoTest, ListFiltersByColumnStatusAndCompany) {
    ItemOS a = linha(1, "1");
    servico->gravarItem(o, a);
    OrdemServico outra = servico->novo(kAgora);
    outra.FK_CLIENTE = 9;
    outra.NUMERO_SERIE = QStringLiteral("SN-77");
    ItemOS b = linha(2, "10");
    servico->gravarItem(outra, b);
    servico->finalizar(outra, kAgora);
    os::FiltroOS f;
    f.empresa = 1;
    f.inicio = QDate(2026, 5, 1);
    f.fim = QDate(2026, 5, 31);
    f.decrescente = true;
    QList<os::LinhaOS> l = servico->listar(f);
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].codigo, outra.CODIGO); // newest first
    f.coluna = 1;
    f.texto = QStringLiteral("SN");
    EXPECT_EQ(servico->listar(f).size(), 1);
    // Neither total equals 150,50, yet one order is expected, so the value acts as a limit between
    // 10,00 and 200,00 and not as an exact match. The text uses a decimal comma.
    f.coluna = 6;
    f.texto = QStringLiteral("150,5");
    ASSERT_EQ(servico->listar(f).size(), 1);
    f.texto = QStringLiteral("'; DROP TABLE OS_MASTER; --");
    f.coluna = 4;
    // The typed text is searched for as plain data: it matches no order, and the listings that
    // follow still find the table in place.
    EXPECT_TRUE(servico->listar(f).isEmpty());
    // An empty text switches the column filter off, leaving the status to select the one finished
    // order.
    f.texto.clear();
    f.situacao = QStringLiteral("F");
    EXPECT_EQ(servico->listar(f).size(), 1);
    f.empresa = 2;
    EXPECT_TRUE(servico->listar(f).isEmpty());
}

// A context keeps one service for its life: it acts for the session's company of each call, and reads
// whether searches match anywhere in a text for that company.
TEST_F(OrdensServicoTest, FollowsTheSessionsCompany) {
    inserirEmpresa(2, "RJ");
    // The two companies get opposite settings, so the answer shows which company was read.
    exec("UPDATE EMPRESA SET PESQUISA_POR_PARTE = CASE CODIGO WHEN 2 THEN 'S' ELSE 'N' END");
    EXPECT_FALSE(servico->pesquisaPorParte());
    EXPECT_EQ(servico->novo(kAgora).FK_EMPRESA, 1);
    sessao.empresa = 2;
    EXPECT_TRUE(servico->pesquisaPorParte());
    EXPECT_EQ(servico->novo(kAgora).FK_EMPRESA, 2);
    // Switching back must restore the first answer, which a setting remembered from company 2
    // would spoil.
    sessao.empresa = 1;
    EXPECT_FALSE(servico->pesquisaPorParte());
}

} // namespace
} // namespace ortaga::test
