// The item being typed at the sale screen without its window: the description search read a screen at a
// time, the line built from the typed texts, the fast cashier following a variable-price product, and the
// stored line becoming the current one.
#include "EntradaItem.h"
#include "PosTesteComum.h"
#include "VendasTeste.h"

using namespace ortaga;
using namespace ortaga::pos;

namespace ortaga::test {
namespace {

// The short form drops trailing zeros, uses a decimal comma and groups thousands with a point:
// 1234.5678 becomes 1.234,5678 with the limit of four decimals.
TEST(EntradaItemTextoTest, FormaCurtaEDescricaoDaLinha) {
    const std::pair<const char*, const char*> curtos[] = {
        {"3", "3"}, {"3.000", "3"}, {"1.250", "1,25"}, {"0.5", "0,5"}, {"1234.5678", "1.234,5678"}};
    for (const auto& [valor, esperado] : curtos)
        EXPECT_EQ(textoCurto(*Decimal<6>::parse(QLatin1String(valor)), 4), QLatin1String(esperado)) << valor;

    LinhaVenda l;
    l.item = 2;
    l.descricao = QStringLiteral(" CERVEJA  ");
    l.quantidade = QStringLiteral("1.500");
    // The blanks around the stored description are trimmed, and 1.500 is shortened to 1,5.
    EXPECT_EQ(descricaoLinhaVenda(l), "Item 2 - CERVEJA, quantidade 1,5");
    l.quantidade = QStringLiteral("x"); // not a number: shown as stored
    EXPECT_EQ(descricaoLinhaVenda(l), "Item 2 - CERVEJA, quantidade x");
}

// Builds the chain the sale screen relies on: the services, the sale session made from them, and
// the item entry made from both.
class EntradaItemTest : public VendasTest {
protected:
    void SetUp() override {
        VendasTest::SetUp();
        if (HasFatalFailure())
            return;
        servicos.emplace(conexao(), sessao);
        sessaoVenda.emplace(*servicos, sessao);
        sessaoVenda->configuracao.terminal.caixa = true;
        sessaoVenda->caixaAbertoEm(7, 12);
        entrada.emplace(*sessaoVenda, *servicos);
    }

    // Optional because they can be built only once the base SetUp has prepared the database.
    // Members are destroyed in reverse order, so entrada goes before the session and services it
    // was built from; keep this order.
    std::optional<ServicoVenda> servicos;
    std::optional<SessaoVenda> sessaoVenda;
    std::optional<EntradaItem> entrada;
};

TEST_F(EntradaItemTest, BuscaPorDescricaoLeUmaTelaPorVezAteOFim) {
    // Codes run from 100 to 349 and the names are padded to three digits, so alphabetical and
    // numeric order agree and position n is product 100 + n.
    for (int i = 0; i < 250; ++i)
        inserirProduto(100 + i, "DESCRICAO, QTD_ATUAL",
                       QStringLiteral("'ARROZ %1', 5").arg(i, 3, 10, QChar('0')));
    entrada->pesquisarDescricao("ARROZ", 0, "2*ARROZ", q("1"));
    ASSERT_EQ(entrada->produtos().size(), EntradaItem::LinhasPorVez);
    EXPECT_EQ(entrada->cursor(), 0);
    ASSERT_TRUE(entrada->produtoAtual());
    EXPECT_EQ(entrada->produtoAtual()->descricao, "ARROZ 000");
    // The search remembers the whole typed text, quantity included, and ignores blanks around it.
    // This is how an unchanged entry avoids a second lookup.
    EXPECT_TRUE(entrada->buscado(" 2*ARROZ "));
    EXPECT_FALSE(entrada->buscado("2*ARRO")) << "a changed text is looked up again";

    // Returns the position of the first row added: 100, then 200 for the last, partial page of 50.
    // When nothing more can be read it returns -1.
    EXPECT_EQ(entrada->lerMais(), 100);
    EXPECT_EQ(entrada->lerMais(), 200);
    ASSERT_EQ(entrada->produtos().size(), 250);
    EXPECT_EQ(entrada->lerMais(), -1) << "nothing left";
    EXPECT_EQ(entrada->produtos().last().descricao, "ARROZ 249");

    EXPECT_TRUE(entrada->tomar(249));
    EXPECT_EQ(entrada->produtoAtual()->codigo, 349);
    // Valid positions are 0 to 249. A refused one returns false and leaves the cursor on the last
    // good row.
    EXPECT_FALSE(entrada->tomar(250));
    EXPECT_FALSE(entrada->tomar(-1));
    EXPECT_EQ(entrada->cursor(), 249);

    // Forgetting drops the rows, the current product, the remembered text and the paging, so a
    // later lerMais cannot continue the old search.
    entrada->esquecerBusca();
    EXPECT_TRUE(entrada->produtos().isEmpty());
    EXPECT_FALSE(entrada->produtoAtual());
    EXPECT_FALSE(entrada->buscado("2*ARROZ"));
    EXPECT_EQ(entrada->lerMais(), -1);
    EXPECT_FALSE(entrada->preenchimento("2*ARROZ", q("1"))) << "nothing to fill without a product";
}

TEST_F(EntradaItemTest, LinhaDigitadaLevaSoAGradeDoProdutoComGradePrecoEQuantidadeLidos) {
    inserirProduto(7, "GRADE", "'S'");
    venda(50);
    sessaoVenda->abrirVenda(50);
    struct Caso {
        int produto;
        int grade; // as the variant window left it
        const char* preco;
        const char* qtd;
        int gradeGravada;
        const char* precoLido;
        const char* qtdLida;
    };
    // Texts are read leniently: an unreadable price becomes 0 and an unreadable or empty quantity
    // 1. A price is kept to four decimals with a half rounded up, so 2,34565 gives 2.3457. A
    // variant survives only for product 7, which has them, and -1 becomes 0; product 1 drops the
    // 9.
    const Caso casos[] = {
        {7, 9, "2,34565", "1,5", 9, "2.3457", "1.5"},
        {7, -1, "2", "2", 0, "2.00", "2"},
        {1, 9, "abc", "", 0, "0.00", "1"},
        {1, 0, "1.234,56", "3", 0, "1234.56", "3"},
        {7, 3, "'; DROP TABLE PRODUTO; --", "x", 3, "0.00", "1"},
    };
    for (const Caso& c : casos) {
        const QString codigo = QString::number(c.produto);
        entrada->pesquisarCodBarra(codigo, codigo);
        ASSERT_TRUE(entrada->produtoAtual()) << c.produto;
        entrada->definirGrade(c.grade);
        // Set on the entry and not passed to novoItem, so the check below shows that the item
        // takes its stage from there, just as it takes sale 50 from the open session.
        entrada->etapa = EtapaVenda::Pagamento;
        const NovoItem item =
            entrada->novoItem(codigo, "sem gelo", QLatin1String(c.preco), QLatin1String(c.qtd), 4);
        EXPECT_EQ(item.venda, 50);
        EXPECT_EQ(item.mesa, 4);
        EXPECT_EQ(item.entrada, codigo);
        EXPECT_EQ(item.observacao, "sem gelo");
        EXPECT_EQ(item.grade, c.gradeGravada) << c.produto << " " << c.grade;
        EXPECT_EQ(item.serial, 0);
        EXPECT_EQ(item.preco, m(c.precoLido)) << c.preco;
        EXPECT_EQ(item.quantidade, q(c.qtdLida)) << c.qtd;
        EXPECT_EQ(item.etapa, EtapaVenda::Pagamento);
    }
    entrada->limparEscolhas();
    EXPECT_EQ(entrada->grade(), 0);
}

// The fast cashier has three states: on, off, and nothing decided. Only a company setting of true
// leads to a decision: variable-price product 8 switches it off and product 9 leaves it on. With
// false or no setting it stays undecided.
TEST_F(EntradaItemTest, CaixaRapidoDesligaParaPrecoVariavelENaoTomaADescricao) {
    inserirProduto(8, "PRECO_VARIAVEL, DESCRICAO", "'S', 'PAO'");
    inserirProduto(9, "DESCRICAO", "'LEITE'");
    struct Caso {
        std::optional<bool> empresa;
        int produto;
        std::optional<bool> rapido; // after the product is found
        bool precoFixo;
    };
    const Caso casos[] = {
        {true, 8, false, true},
        {true, 9, true, true},
        {false, 8, std::nullopt, true}, // off at the company: the product changes nothing
        {std::nullopt, 9, std::nullopt, true},
    };
    for (const Caso& c : casos) {
        sessaoVenda->configuracao.empresa.caixaRapido = c.empresa;
        // Clears what the previous case decided, so that each case starts from the company's
        // setting alone.
        entrada->definirCaixaRapido(std::nullopt);
        const QString codigo = QString::number(c.produto);
        entrada->pesquisarCodBarra(codigo, codigo);
        ASSERT_TRUE(entrada->produtoAtual());
        entrada->seguirPrecoVariavel();
        EXPECT_EQ(entrada->caixaRapido(), c.rapido) << c.produto;
        EXPECT_EQ(entrada->precoFixo(codigo), c.precoFixo) << c.produto;
        // The description is taken into the entry only when the fast cashier is not in force:
        // product 8 has switched it off, so its text is taken, while product 9 under it is not.
        EXPECT_EQ(entrada->descricaoTomada(codigo).has_value(), !entrada->rapido()) << c.produto;
    }
    // A typed text is the product's when found; an empty entry takes nothing.
    sessaoVenda->configuracao.empresa.caixaRapido = std::nullopt;
    entrada->definirCaixaRapido(std::nullopt);
    // Product 9 is still the one found by the last case, and with the fast cashier undecided its
    // description is taken.
    EXPECT_EQ(entrada->descricaoTomada("9"), "LEITE");
    EXPECT_FALSE(entrada->descricaoTomada("  "));
    EXPECT_FALSE(entrada->precoFixo("  "));
}

TEST_F(EntradaItemTest, LinhaGravadaPassaASerAAtual) {
    venda(50);
    sessaoVenda->abrirVenda(50);
    int primeira = 0;
    for (const char* codigo : {"1", "4"}) {
        entrada->pesquisarCodBarra(QLatin1String(codigo), QLatin1String(codigo));
        // inserir returns the code of the stored line, above zero on success. That code, not a
        // position, is what apontarLinha expects later.
        const int linha = entrada->inserir(entrada->novoItem(QLatin1String(codigo), {}, "2,00", "1", 0));
        ASSERT_GT(linha, 0) << codigo;
        if (!primeira)
            primeira = linha;
        // The insert goes to the database; reloading brings the line into the session's list,
        // where apontarLinha needs to find it.
        sessaoVenda->recarregar();
    }
    ASSERT_EQ(sessaoVenda->itens().size(), 2);
    // Turns the stored code into a position in the list: the first line inserted is at 0, even
    // though another was added after it.
    entrada->apontarLinha(primeira);
    EXPECT_EQ(entrada->linhaAtual, 0);
    entrada->apontarLinha(-5); // no such line: unchanged
    EXPECT_EQ(entrada->linhaAtual, 0);
    // Without a product nothing is stored.
    entrada->esquecerBusca();
    // The typed code alone is not enough: with the search forgotten, inserir returns 0, and the
    // reload confirms that the sale still has two lines.
    EXPECT_EQ(entrada->inserir(entrada->novoItem("1", {}, "2,00", "1", 0)), 0);
    sessaoVenda->recarregar();
    EXPECT_EQ(sessaoVenda->itens().size(), 2);
}

} // namespace
} // namespace ortaga::test
