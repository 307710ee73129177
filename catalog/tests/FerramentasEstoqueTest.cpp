/*
 * Runs three pieces of stock code against a test database or plain values: production of
 * manufactured goods, the inventory book, and the price sent to a scale. The production tests make
 * an entry, read stocks and log rows back as one line of text, then delete the entry or break it
 * half-way and compare again. The book tests keep two companies' books on one connection, so a
 * write that strays shows up in the other. The price test needs no database and walks a table of
 * promotion periods.
 */
#include "FerramentasEstoque.h"
#include "CargaBalanca.h"
#include "CatalogoTeste.h"
#include "CatalogoTesteComum.h"
#include "Erro.h"
#include "LivroInventario.h"

#include <stdexcept>

using namespace ortaga;
using namespace ortaga::catalogo;

namespace {

// Product 1 is made of 2 x A (2) and 0.5 x B (3); product 4 is made of nothing.
class ProducaoTest : public test::CatalogoTest {
protected:
    // The session's company is set before Producao is built on it. Product 5 is manufactured but
    // belongs to company 2, so it must stay out of the offered products.
    void SetUp() override {
        CatalogoTest::SetUp();
        inserirEmpresa(1, "SP");
        sessao.empresa = 1;
        inserirProduto(1, "QTD_ATUAL, FABRICADO, DESCRICAO", "0, 'S', 'BOLO'");
        inserirProduto(2, "QTD_ATUAL", "100");
        inserirProduto(3, "QTD_ATUAL", "100");
        inserirProduto(4, "QTD_ATUAL, FABRICADO, DESCRICAO", "1, 'S', 'PAO'");
        inserirProduto(5, "QTD_ATUAL, FABRICADO, EMPRESA", "0, 'S', 2"); // another company's
        exec("INSERT INTO PRODUTO_COMPOSICAO (FK_PRODUTO, ID_PRODUTO, QUANTIDADE) VALUES (1, 2, 2)");
        exec("INSERT INTO PRODUTO_COMPOSICAO (FK_PRODUTO, ID_PRODUTO, QUANTIDADE) VALUES (1, 3, 0.5)");
        producao = std::make_unique<Producao>(conexao(), sessao);
    }
    std::string estoques() {
        // LIST joins rows in the order it receives them, hence the sorted inner SELECT. The cast
        // fixes three decimals, so a stock of 0 reads "1=0.000" however the column stores it.
        return texto("SELECT LIST(CODIGO || '=' || CAST(QTD_ATUAL AS NUMERIC(18,3)), ' ') FROM "
                     "(SELECT * FROM PRODUTO WHERE CODIGO < 5 ORDER BY CODIGO)")
            .toStdString();
    }
    std::string log(int entrada) {
        // One item per log row, in the order written: product, the E_S letter, QTD_A, QTD_F and
        // the transaction text, as in "2S8.000/0/PRODUTO FABRICADO". An entry without rows gives
        // an empty text.
        return texto("SELECT LIST(FKPRODUTO || E_S || CAST(QTD_A AS NUMERIC(18,3)) || '/' || CAST(QTD_F AS "
                     "INTEGER) || '/' || "
                     "TRANSACAO, ' ') FROM (SELECT * FROM ACERTA_ESTOQUE WHERE FK_FABRICA = :F ORDER BY "
                     "CODIGO)",
                     {{":F", entrada}})
            .toStdString();
    }
    // The description is "BOLO" for product 4 too, which no check here looks at. With nfe left at
    // 0 the entry names no NF-e.
    EntradaProducao entrada(int produto, const char* qtd, int nfe = 0) {
        EntradaProducao e;
        e.produto = produto;
        e.descricao = QStringLiteral("BOLO");
        e.quantidade = q(qtd);
        e.numeroNfe = nfe;
        return e;
    }
    Sessao sessao;
    // Declared after the session, so it is destroyed before it.
    std::unique_ptr<Producao> producao;
    const QDate hoje{2026, 12, 18};
};

// Producing 4 moves +4 / -8 / -2 with three log rows of the entry; deleting it undoes every movement and
// removes the rows.
TEST_F(ProducaoTest, ProduzirEExcluirDesfaz) {
    const EntradaProducao e = producao->incluir(entrada(1, "4"), hoje, {});
    EXPECT_GT(e.codigo, 0);
    EXPECT_EQ(estoques(), "1=4.000 2=92.000 3=98.000 4=1.000");
    EXPECT_EQ(log(e.codigo),
              "1E4.000/0/PRODUTO FABRICADO 2S8.000/0/PRODUTO FABRICADO 3S2.000/0/PRODUTO FABRICADO");
    const auto lista = producao->lista(hoje, hoje);
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista[0].quantidade, q("4"));
    EXPECT_EQ(lista[0].data, hoje);

    producao->excluir(e.codigo);
    EXPECT_EQ(estoques(), "1=0.000 2=100.000 3=100.000 4=1.000");
    EXPECT_EQ(log(e.codigo), "");
    EXPECT_TRUE(producao->lista(hoje, hoje).empty());
}

// 2.5 units move the product by 2.5 (not 2) and the inputs by 5 and 1.25; a composition changed after the
// entry does not change what its delete gives back.
TEST_F(ProducaoTest, QuantidadeExataEExclusaoPeloRegistro) {
    const EntradaProducao e = producao->incluir(entrada(1, "2.5"), hoje, {});
    EXPECT_EQ(estoques(), "1=2.500 2=95.000 3=98.750 4=1.000");
    // Recomputing from the changed composition would give product 2 back 2.5 x 7 = 17.5, ending at
    // 112.5, and leave product 3 at 98.75. The expected 100 and 100 come only from what the entry
    // itself moved.
    exec("UPDATE PRODUTO_COMPOSICAO SET QUANTIDADE = 7 WHERE ID_PRODUTO = 2");
    exec("DELETE FROM PRODUTO_COMPOSICAO WHERE ID_PRODUTO = 3");
    producao->excluir(e.codigo);
    EXPECT_EQ(estoques(), "1=0.000 2=100.000 3=100.000 4=1.000");
}

// The checks, in order, refuse before anything moves; the NF-e check's text is the refusal.
TEST_F(ProducaoTest, ValidacoesNaoMovemNada) {
    // Each row breaks a single check and is valid for the others, so the message tells which check
    // refused it.
    struct Caso {
        int produto;
        const char* qtd;
        int nfe;
        const char* mensagem;
    } casos[] = {
        {0, "4", 0, "Informe o Produto!"},
        {1, "0.4", 0, "Informe a quantidade do produto!"},
        {1, "0.5", 0, "Informe a quantidade do produto!"}, // rounds to 0 (halves to even)
        {1, "-3", 0, "Informe a quantidade do produto!"},
        {1, "4", 12, "Nota não foi transmitida!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        try {
            // An empty text from this callback means the NF-e is accepted; anything else becomes
            // the message of the Erro.
            producao->incluir(entrada(c.produto, c.qtd, c.nfe), hoje, [](int numero, int produto) {
                return numero == 12 && produto == 1 ? QStringLiteral("Nota não foi transmitida!") : QString();
            });
            // Reached only when incluir returns, so a missing refusal fails the case and does not
            // pass unnoticed.
            ADD_FAILURE() << "aceitou";
        } catch (const Erro& e) {
            EXPECT_EQ(e.mensagem(), QString::fromUtf8(c.mensagem));
        }
    }
    EXPECT_EQ(estoques(), "1=0.000 2=100.000 3=100.000 4=1.000");
    EXPECT_EQ(texto("SELECT COUNT(*) FROM PRODUTO_FABRICADOS"), "0");
    EXPECT_EQ(texto("SELECT COUNT(*) FROM ACERTA_ESTOQUE"), "0");
    // 0.6 rounds to 1 and is made exactly.
    producao->incluir(entrada(4, "0.6"), hoje, {});
    // Rounding serves the check alone: the movement uses 0.6 itself, so 1 + 0.6 = 1.6 and not 2.
    EXPECT_EQ(estoques(), "1=0.000 2=100.000 3=100.000 4=1.600");
}

// A failure after some movements leaves the entry, its log and every stock as they were.
TEST_F(ProducaoTest, FalhaNoMeioNaoGravaNada) {
    int movimentos = 0;
    // Throwing at the second call stops the entry part-way, as product 1 needs three movements:
    // itself and two inputs.
    producao->aposMover = [&] {
        if (++movimentos == 2)
            throw std::runtime_error("queda");
    };
    EXPECT_THROW(producao->incluir(entrada(1, "4"), hoje, {}), std::runtime_error);
    EXPECT_EQ(estoques(), "1=0.000 2=100.000 3=100.000 4=1.000");
    EXPECT_EQ(texto("SELECT COUNT(*) FROM PRODUTO_FABRICADOS"), "0");
    EXPECT_EQ(texto("SELECT COUNT(*) FROM ACERTA_ESTOQUE"), "0");

    producao->aposMover = {};
    const EntradaProducao e = producao->incluir(entrada(1, "4"), hoje, {});
    // The lambda counts through this shared variable, which the first failure left at 2. Without
    // the reset, the very first call of the delete would reach 3 and throw too early.
    movimentos = 0;
    producao->aposMover = [&] {
        if (++movimentos == 3)
            throw std::runtime_error("queda");
    };
    EXPECT_THROW(producao->excluir(e.codigo), std::runtime_error);
    // The failed delete must leave the state after production, 4 / 92 / 98, not the one before it.
    EXPECT_EQ(estoques(), "1=4.000 2=92.000 3=98.000 4=1.000");
    EXPECT_EQ(texto("SELECT COUNT(*) FROM ACERTA_ESTOQUE WHERE FK_FABRICA = :F", {{":F", e.codigo}}), "3");
}

// A product without composition only gains stock, with one log row; the offered products are the
// company's manufactured ones, searched by code or by the start of the description (anywhere by part).
TEST_F(ProducaoTest, SemComposicaoEProdutosOferecidos) {
    const EntradaProducao e = producao->incluir(entrada(4, "3"), hoje, {});
    EXPECT_EQ(estoques(), "1=0.000 2=100.000 3=100.000 4=4.000");
    EXPECT_EQ(log(e.codigo), "4E3.000/0/PRODUTO FABRICADO");

    const auto codigos = [](const std::vector<ProdutoEscolha>& l) {
        QStringList r;
        for (const auto& p : l)
            r << QString::number(p.codigo);
        return r.join(QLatin1Char(','));
    };
    // Products 2 and 3 are not marked FABRICADO, and 5 is another company's.
    EXPECT_EQ(codigos(producao->fabricaveis()), "1,4");
    EXPECT_EQ(codigos(producao->fabricaveis(QStringLiteral("4"))), "4");
    // Lower case finds "BOLO", so this search ignores case.
    EXPECT_EQ(codigos(producao->fabricaveis(QStringLiteral("bo"))), "1");
    // "PAO" holds "AO" but does not start with it; only the second argument, true, lets the text
    // match anywhere.
    EXPECT_EQ(codigos(producao->fabricaveis(QStringLiteral("AO"))), "");
    EXPECT_EQ(codigos(producao->fabricaveis(QStringLiteral("AO"), true)), "4");
    EXPECT_EQ(codigos(producao->fabricaveis(QStringLiteral("'%"))), "") << "texto com aspas é só texto";
}

class LivroInventarioTest : public test::CatalogoTest {
protected:
    // The total is left unset, because the book works it out. All lines share one tax situation,
    // so totais() returns one group.
    static LinhaInventario linha(int produto, const char* descricao, int codigo, const char* custo,
                                 const char* qtd) {
        LinhaInventario l;
        l.produto = produto;
        l.descricao = QString::fromUtf8(descricao);
        l.codigo = codigo;
        l.tributacao = QStringLiteral("TRIBUTADA");
        l.custo = q(custo);
        l.qtd = q(qtd);
        return l;
    }
    static QString resumo(const std::vector<LinhaInventario>& l) {
        QStringList r;
        for (const auto& x : l)
            r << QStringLiteral("%1:%2x%3=%4")
                     .arg(x.descricao, x.qtd.toString(2), x.custo.toString(2), x.total.toString(2));
        return r.join(QLatin1Char(' '));
    }
};

// Each company keeps its own book: generating one company's replaces only its rows; a corrected quantity
// recomputes the total (3 x 2.50 = 7.50); totals per tax situation.
TEST_F(LivroInventarioTest, LivroPorEmpresa) {
    LivroInventario a(conexao(), 1), b(conexao(), 2);
    // Holds flat pairs of done and total: 1 of 2, then 2 of 2.
    QList<int> progresso;
    a.substituir({linha(1, "CAFE", 0, "2.5", "6"), linha(2, "ACUCAR", 0, "1.333", "3")},
                 [&](int feitos, int total) { progresso << feitos << total; });
    EXPECT_EQ(progresso, (QList<int>{1, 2, 2, 2}));
    b.substituir({linha(1, "OUTRA", 102, "1", "1")});
    // The lines come by description, not in the order given. The total uses the unrounded cost: 3
    // x 1.333 = 3.999 shows as 4.00, where 3 x 1.33 would show 3.99.
    EXPECT_EQ(resumo(a.lista()), "ACUCAR:3.00x1.33=4.00 CAFE:6.00x2.50=15.00");
    // "ACUCAR" also contains "CA", so this proves the search matches from the start only.
    EXPECT_EQ(resumo(a.lista(QStringLiteral("ca"))), "CAFE:6.00x2.50=15.00");
    EXPECT_EQ(resumo(a.lista(QStringLiteral("%"))), "") << "curinga digitado é texto";

    const int linhaCafe = a.lista(QStringLiteral("CAFE")).front().linha;
    EXPECT_EQ(a.alterarQuantidade(linhaCafe, q("3")).total.toString(2), "7.50");
    // A line number of another company is answered with an empty line, whose number is 0, and
    // changes nothing.
    EXPECT_EQ(b.alterarQuantidade(linhaCafe, q("9")).linha, 0) << "linha de outra empresa";
    EXPECT_EQ(resumo(a.lista(QStringLiteral("CAFE"))), "CAFE:3.00x2.50=7.50");
    const auto totais = a.totais();
    ASSERT_EQ(totais.size(), 1u);
    // The corrected 7.50 plus 4.00 of the sugar.
    EXPECT_EQ(totais[0].total.toString(2), "11.50");

    a.substituir({linha(3, "FEIJAO", 0, "1", "2")});
    EXPECT_EQ(resumo(a.lista()), "FEIJAO:2.00x1.00=2.00") << "nova geração descarta a correção";
    EXPECT_EQ(resumo(b.lista()), "OUTRA:1.00x1.00=1.00");
    b.excluir(a.lista().front().linha);
    EXPECT_EQ(a.lista().size(), 1u) << "outra empresa não exclui";
    a.excluir(a.lista().front().linha);
    EXPECT_TRUE(a.lista().empty());
}

// A failure in the middle of a generation keeps the previous book.
TEST_F(LivroInventarioTest, FalhaMantemLivroAnterior) {
    LivroInventario a(conexao(), 1);
    a.substituir({linha(1, "CAFE", 0, "2", "1")});
    EXPECT_THROW(a.substituir({linha(2, "X", 0, "1", "1"), linha(3, "Y", 0, "1", "1")},
                              [](int feitos, int) {
                                  // Fails when the last of the two new lines is reported, so the
                                  // old book must survive even a generation that was almost
                                  // complete.
                                  if (feitos == 2)
                                      throw std::runtime_error("queda");
                              }),
                 std::runtime_error);
    EXPECT_EQ(resumo(a.lista()), "CAFE:1.00x2.00=2.00");
}

// The scale's price of a day: the promotional one only while the promotion runs, an empty end meaning none.
TEST(PrecoBalanca, PromocaoDoDia) {
    const QDate hoje(2026, 12, 18);
    // Both ends count as promotion days (today to today gives 7.50). A missing start means already
    // begun, while a missing end gives the normal price.
    struct Caso {
        QDate inicio, fim;
        const char* preco;
    } casos[] = {
        {hoje.addDays(-1), hoje.addDays(1), "7.50"},
        {hoje.addDays(1), hoje.addDays(5), "9.90"},
        {hoje.addDays(-5), hoje.addDays(-1), "9.90"},
        {hoje, hoje, "7.50"},
        {QDate(), hoje, "7.50"},
        {hoje.addDays(-1), QDate(), "9.90"},
    };
    for (const Caso& c : casos) {
        ProdutoBalanca p;
        p.prVenda = *Currency::parse(QStringLiteral("9.9"));
        p.precoPromocao = *Currency::parse(QStringLiteral("7.5"));
        p.inicioPromocao = c.inicio;
        p.fimPromocao = c.fim;
        EXPECT_EQ(precoBalanca(p, hoje).toString(2), QLatin1String(c.preco))
            << c.inicio.toString(Qt::ISODate).toStdString() << ".."
            << c.fim.toString(Qt::ISODate).toStdString();
    }
}

} // namespace
