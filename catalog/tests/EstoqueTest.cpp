#include "CatalogoTeste.h"
#include "CatalogoTesteComum.h"
#include "DMEstoque.h"

using namespace ortaga;
using namespace ortaga::catalogo;

namespace {

class EstoqueTest : public test::CatalogoTest {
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
        inserirProduto(6, "QTD_ATUAL, COMPOSICAO", "2, NULL");
        inserirProduto(7, "QTD_ATUAL, QTD_FISCAL", "2, NULL");
        exec("INSERT INTO PRODUTO_COMPOSICAO (FK_PRODUTO, ID_PRODUTO, QUANTIDADE) VALUES (3, 4, 2)");
        exec("INSERT INTO PRODUTO_COMPOSICAO (FK_PRODUTO, ID_PRODUTO, QUANTIDADE) VALUES (3, 5, 0.5)");
        estoqueServico = std::make_unique<TDMEstoque>(conexao(), sessao);
    }
    QString estoque(int produto) {
        return texto("SELECT QTD_ATUAL || '/' || COALESCE(QTD_FISCAL, 'nulo') FROM PRODUTO WHERE CODIGO = :P",
                     {{":P", produto}});
    }
    QString real(int produto) { return estoque(produto).section(QLatin1Char('/'), 0, 0); }
    // Every stock of the fixture, to show that a failed movement left all of it as it was.
    QString tudo() {
        return texto("SELECT LIST(CODIGO || '=' || QTD_ATUAL || '/' || COALESCE(QTD_FISCAL, '-'), ' ') FROM "
                     "(SELECT * FROM PRODUTO ORDER BY CODIGO)") +
               " | " +
               texto("SELECT LIST(CODIGO || '=' || QTD || '/' || PRECO, ' ') FROM "
                     "(SELECT * FROM PRODUTO_GRADE ORDER BY CODIGO)");
    }
    Sessao sessao;
    std::unique_ptr<TDMEstoque> estoqueServico;
};

TEST_F(EstoqueTest, AtualizaEstoqueMoveUmProdutoPelaDiferenca) {
    struct Caso {
        const char* nome;
        int produto;
        const char* quantidade;
        const char* anterior;
        const char* movimento;
        const char* tipo;
        const char* esperado; // QTD_ATUAL/QTD_FISCAL afterwards
        bool recusa;
    };
    const Caso casos[] = {
        {"saída de 5 com 2 em estoque", 1, "5", "0", "S", "R", "-3.000000/2.0000", false},
        {"serviço não se move", 2, "5", "0", "S", "R", "2.000000/nulo", false},
        {"kit não sai sozinho", 3, "5", "0", "S", "R", "0.000000/nulo", false},
        {"kit entra", 3, "5", "0", "E", "R", "5.000000/nulo", false},
        {"COMPOSICAO nula conta como N", 6, "5", "0", "S", "R", "-3.000000/nulo", false},
        {"alteração de 3 para 5 soma 2", 1, "5", "3", "E", "R", "4.000000/2.0000", false},
        {"diferença negativa é recusada", 1, "3", "5", "E", "R", "2.000000/2.0000", true},
        {"fiscal", 1, "0.5", "0", "S", "F", "2.000000/1.5000", false},
        {"seis casas", 1, "0.000001", "0", "E", "R", "2.000001/2.0000", false},
        {"fiscal nulo conta como zero", 7, "5", "0", "E", "F", "2.000000/5.0000", false},
        {"movimento desconhecido", 1, "5", "0", "X", "R", "2.000000/2.0000", false},
        {"tipo desconhecido", 1, "5", "0", "E", "Z", "2.000000/2.0000", false},
        {"minúsculas não são códigos", 1, "5", "0", "s", "r", "2.000000/2.0000", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        exec("UPDATE PRODUTO SET QTD_ATUAL = 2, QTD_FISCAL = CASE WHEN CODIGO = 1 THEN 2 END WHERE CODIGO <> "
             "3");
        exec("UPDATE PRODUTO SET QTD_ATUAL = 0 WHERE CODIGO = 3");
        try {
            estoqueServico->AtualizaEstoque(c.produto, q(c.quantidade), q(c.anterior), c.movimento, c.tipo);
            EXPECT_FALSE(c.recusa);
        } catch (const Erro& e) {
            EXPECT_TRUE(c.recusa) << e.mensagem().toStdString();
            EXPECT_EQ(e.mensagem(), QStringLiteral("Saldo do estoque não pode ser negativo!"));
        }
        EXPECT_EQ(estoque(c.produto).toStdString(), c.esperado);
    }
    // A product that does not exist moves nothing and raises nothing, even with a negative difference.
    EXPECT_NO_THROW(estoqueServico->AtualizaEstoque(99, q("3"), q("5"), "E", "R"));
}

TEST_F(EstoqueTest, KitVendidoLevaOsComponentesEFicaComoEstava) {
    // A sale of 4 kits: the kit's own call moves nothing, the components 2 x 4 and 0.5 x 4.
    estoqueServico->AtualizaEstoque(3, q("4"), {}, "S", "R");
    estoqueServico->AtualizaComposicao(3, q("4"), {}, "S", "R");
    EXPECT_EQ(real(3), "0.000000");
    EXPECT_EQ(real(4), "2.000000");
    EXPECT_EQ(real(5), "8.000000");
    // Quantity edited from 4 to 5 kits: one more kit's components.
    estoqueServico->AtualizaComposicao(3, q("5"), q("4"), "S", "R");
    EXPECT_EQ(real(4), "0.000000");
    EXPECT_EQ(real(5), "7.500000");
    // A product that is not a kit has no components to move.
    estoqueServico->AtualizaComposicao(1, q("4"), {}, "S", "R");
    EXPECT_EQ(real(1), "2.000000");
}

TEST_F(EstoqueTest, GradeSomaOuTiraEOPrecoSoQuandoPositivo) {
    exec("INSERT INTO PRODUTO_GRADE (CODIGO, FK_PRODUTO, DESCRICAO, QTD, PRECO) VALUES (1, 1, 'P', 3, 10)");
    exec(
        "INSERT INTO PRODUTO_GRADE (CODIGO, FK_PRODUTO, DESCRICAO, QTD, PRECO) VALUES (2, 1, 'M', NULL, 10)");
    auto grade = [this](int g) {
        return texto("SELECT COALESCE(QTD, 'nulo') || '/' || PRECO FROM PRODUTO_GRADE WHERE CODIGO = :G",
                     {{":G", g}});
    };
    estoqueServico->AtualizaGrade(1, 1, q("1"), "E", *Currency::parse("12.5"));
    EXPECT_EQ(grade(1), "4.000/12.50");
    estoqueServico->AtualizaGrade(1, 1, q("2"), "S", {});
    EXPECT_EQ(grade(1), "2.000/12.50");
    estoqueServico->AtualizaGrade(1, 1, q("9"), "X", Currency::fromInt(11));
    EXPECT_EQ(grade(1), "2.000/11.00") << "the price is set whatever the movement";
    estoqueServico->AtualizaGrade(1, 2, q("1"), "E", {});
    EXPECT_EQ(grade(2), "1.000/10.00") << "a variant without stock counts from 0";
    EXPECT_NO_THROW(estoqueServico->AtualizaGrade(1, 99, q("1"), "E", Currency::fromInt(5)));
}

// The movements of a document's items, as the domains above hand them in: the items are read inside the
// movement's transaction, and each kind of movement treats them as its document needs.
TEST_F(EstoqueTest, ItensDeDocumentoMovemConformeOTipoDeMovimento) {
    int leituras = 0;
    auto itens = [&leituras](QList<ItemEstoque> l) {
        return [&leituras, l] {
            ++leituras;
            return l;
        };
    };
    // A purchase: fiscal stock too when asked and the company shows it; a service stays.
    estoqueServico->MoverItensCompra(itens({{1, 0, q("3"), {}}, {2, 0, q("1"), {}}}), "E", "S");
    EXPECT_EQ(estoque(1), "5.000000/5.0000");
    EXPECT_EQ(real(2), "2.000000");
    estoqueServico->MoverItensCompra(itens({{1, 0, q("3"), {}}}), "S", "N");
    EXPECT_EQ(estoque(1), "2.000000/5.0000");
    exec("UPDATE EMPRESA SET EXIBE_ESTOQUE_FISCAL = 'N'");
    estoqueServico->MoverItensCompra(itens({{1, 0, q("3"), {}}}), "E", "S");
    EXPECT_EQ(estoque(1), "5.000000/5.0000") << "a company that hides fiscal stock moves real stock only";

    // Plain items move one stock.
    estoqueServico->MoverItens(itens({{1, 0, q("0.5"), {}}, {4, 0, q("1"), {}}}), "S", "F");
    EXPECT_EQ(estoque(1) + " " + estoque(4), "5.000000/4.5000 10.000000/-1.0000");
    estoqueServico->MoverItens(itens({{1, 0, q("1"), {}}}), "X", "R");
    EXPECT_EQ(real(1), "5.000000");

    // Variants: entries with their prices (0 keeps the price).
    exec("INSERT INTO PRODUTO_GRADE (CODIGO, FK_PRODUTO, DESCRICAO, QTD, PRECO) VALUES (1, 1, 'P', 0, 10)");
    estoqueServico->MoverGrades(itens({{1, 1, q("2"), *Currency::parse("7.5")}}), "E");
    EXPECT_EQ(texto("SELECT QTD || '/' || PRECO FROM PRODUTO_GRADE"), "2.000/7.50");
    estoqueServico->MoverGrades(itens({{1, 1, q("2"), {}}}), "S");
    EXPECT_EQ(texto("SELECT QTD || '/' || PRECO FROM PRODUTO_GRADE"), "0.000/7.50");

    // A return of 2 kits of 2 x A and 0.5 x B takes the components; the kit row stays.
    estoqueServico->SaidaComComponentes(itens({{3, 0, q("2"), {}}}));
    EXPECT_EQ(real(3) + " " + real(4) + " " + real(5), "0.000000 6.000000 9.000000");
    // Items coming back: a kit through its components only.
    estoqueServico->EntradaComComponentes(itens({{3, 0, q("2"), {}}, {1, 0, q("1"), {}}}));
    EXPECT_EQ(real(1) + " " + real(3) + " " + real(4) + " " + real(5),
              "6.000000 0.000000 10.000000 10.000000");
    EXPECT_EQ(leituras, 9) << "each movement reads its items once";
}

// A movement of several rows stops at a failure after its first row: nothing of it stays, and inside a
// caller's transaction nothing of the caller's work stays either.
TEST_F(EstoqueTest, FalhaNoMeioDoMovimentoDeixaTudoComoEstava) {
    const ItensDocumento compra = [] { return QList<ItemEstoque>{{1, 0, q("3"), {}}, {4, 0, q("1"), {}}}; };
    exec("INSERT INTO PRODUTO_GRADE (CODIGO, FK_PRODUTO, DESCRICAO, QTD, PRECO) VALUES (1, 1, 'P', 3, 10)");
    const ItensDocumento grades = [] {
        return QList<ItemEstoque>{{1, 1, q("2"), *Currency::parse("7.5")},
                                  {1, 1, q("1"), Currency::fromInt(8)}};
    };
    const QString antes = tudo();

    int movidos = 0;
    estoqueServico->aposMover = [&movidos] {
        if (++movidos == 1)
            throw Erro(QStringLiteral("falha de teste"));
    };
    struct Caso {
        const char* nome;
        std::function<void()> operacao;
    };
    const Caso casos[] = {
        {"compra de dois itens", [&] { estoqueServico->MoverItensCompra(compra, "E", "S"); }},
        {"kit de dois componentes", [this] { estoqueServico->AtualizaComposicao(3, q("4"), {}, "S", "R"); }},
        {"grade da compra", [&] { estoqueServico->MoverGrades(grades, "E"); }},
        {"dentro da transação de quem chama",
         [this] {
             Transacao venda(conexao());
             conexao().executar("UPDATE PRODUTO SET DESCRICAO = 'ALTERADO' WHERE CODIGO = 5");
             estoqueServico->AtualizaEstoque(1, q("1"), {}, "S", "R");
             venda.commit();
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        movidos = 0;
        EXPECT_THROW(c.operacao(), Erro);
        EXPECT_EQ(movidos, 1);
        EXPECT_EQ(tudo(), antes);
        EXPECT_FALSE(conexao().emTransacao());
    }
    EXPECT_EQ(texto("SELECT DESCRICAO FROM PRODUTO WHERE CODIGO = 5"), "PRODUTO 5");

    // Without a failure the same purchase moves both items and both variant rows.
    estoqueServico->aposMover = nullptr;
    estoqueServico->MoverItensCompra(compra, "E", "S");
    estoqueServico->MoverGrades(grades, "E");
    EXPECT_EQ(estoque(1) + " " + real(4), "5.000000/5.0000 11.000000");
    EXPECT_EQ(texto("SELECT QTD || '/' || PRECO FROM PRODUTO_GRADE"), "6.000/8.00");
}

// The stock service commits only what it owns: inside the caller's transaction its movement waits for the
// caller's commit (another computer does not see it before) and goes with the caller's rollback.
TEST_F(EstoqueTest, EntraNaTransacaoDeQuemChama) {
    TDados outro(QStringLiteral("Conexao2"));
    outro.Conexao.configurar(QString(), caminhoBanco(), "SYSDBA", "x");
    outro.Conexao.conectar();
    auto vistoDeOutro = [&outro] {
        Consulta c(outro.Conexao, "SELECT QTD_ATUAL FROM PRODUTO WHERE CODIGO = 1");
        c.executar();
        c.proximo();
        return c.moeda("QTD_ATUAL").toString(0);
    };
    {
        Transacao venda(conexao());
        estoqueServico->AtualizaEstoque(1, q("1"), {}, "S", "R");
        EXPECT_TRUE(conexao().emTransacao());
        EXPECT_EQ(real(1), "1.000000");
        EXPECT_EQ(vistoDeOutro(), "2");
    } // the caller gives up
    EXPECT_EQ(real(1), "2.000000");
    {
        Transacao venda(conexao());
        estoqueServico->AtualizaEstoque(1, q("1"), {}, "S", "R");
        estoqueServico->AtualizaComposicao(3, q("1"), {}, "S", "R");
        venda.commit();
    }
    EXPECT_EQ(vistoDeOutro(), "1");
    EXPECT_EQ(real(4), "8.000000");
    // Alone, a movement commits at once.
    estoqueServico->AtualizaEstoque(1, q("1"), {}, "S", "R");
    EXPECT_EQ(vistoDeOutro(), "0");
}

TEST_F(EstoqueTest, ProducaoRegistraAcertoSemMoverEstoqueEValidadeDoRelatorio) {
    estoqueServico->InsereProdutoFabricado(4, "S", q("2.5"), q("0"), "PRODUTO FABRICADO", 9);
    estoqueServico->InsereProdutoFabricado(5, "S", q("1"), q("0"), "PRODUTO FABRICADO", 9);
    EXPECT_EQ(
        texto(
            "SELECT LIST(CODIGO || ':' || FKPRODUTO || E_S || QTD_A || '/' || QTD_F || TRANSACAO || "
            "FK_FABRICA || (DATA - CURRENT_DATE), ' ') FROM (SELECT * FROM ACERTA_ESTOQUE ORDER BY CODIGO)"),
        "1:4S2.500/0.000PRODUTO FABRICADO90 2:5S1.000/0.000PRODUTO FABRICADO90");
    EXPECT_EQ(real(4), "10.000000");

    exec("UPDATE PRODUTO SET DATA_VALIDADE = '2026-01-10', PR_CUSTO = 1.5, PR_VENDA = 3 WHERE CODIGO = 4");
    exec("UPDATE PRODUTO SET DATA_VALIDADE = '2026-01-11' WHERE CODIGO = 5");
    estoqueServico->qryRelEstoqueValidade.parametro("DATA", QDate(2026, 1, 10));
    estoqueServico->qryRelEstoqueValidade.abrir();
    ASSERT_EQ(estoqueServico->qryRelEstoqueValidade.quantidade(), 1);
    EXPECT_EQ(quantidadeDe(estoqueServico->qryRelEstoqueValidade.campo("TOTAL_COMPRA")), q("15"));
    EXPECT_EQ(quantidadeDe(estoqueServico->qryRelEstoqueValidade.campo("TOTAL_VENDA")), q("30"));
    EXPECT_EQ(estoqueServico->qryRelEstoqueValidade.texto("GRUPO_SL"), "");
}

} // namespace
