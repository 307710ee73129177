/*
 * Checks the product record and its storage: the two digests, the validation rules, the price
 * arithmetic, and how new and edited products are saved. The first tests work on a record in
 * memory, while the later ones go through Produtos and a test database. There a product is first
 * created, which reserves its key, then filled in and saved with a flag that says whether it is
 * new. Saving applies the same rules as the in-memory check, settles default values and, for a
 * company in SC, stores the digests calculated from the row.
 */
#include "Produto.h"
#include "CatalogoTeste.h"
#include "DigestoRegistro.h"
#include "Produtos.h"

#include "Segredos.h"

#include <QDateTime>
#include <QMessageAuthenticationCode>
#include <QRegularExpression>

using namespace ortaga;
using namespace ortaga::catalogo;

namespace {

// The digest as the PAF register writer rebuilds it: HMAC-SHA-256 of the prefix and the field texts under the
// installation's digest key, in hex.
QString sha256(const QString& campos) {
    // The expected value is built here independently of Produto, so a change in field order,
    // formatting or prefix on the product's side shows up as a mismatch.
    return QString::fromLatin1(
        QMessageAuthenticationCode::hash((QString::fromLatin1(PrefixoDigesto) + campos).toUtf8(),
                                         chaveDerivada(QByteArrayLiteral("digesto de registro")),
                                         QCryptographicHash::Sha256)
            .toHex());
}

// Reference record for the digest cases. DT_ESTOQUE is left unset, which is why the expected
// HASH_EST texts end in 30/12/1899 unless a case sets the date.
Produto base() {
    Produto p;
    p.definir("CODIGO", 10);
    p.definir("CEST", "0300700");
    p.definir("NCM", "22021000");
    p.definir("DESCRICAO", "REFRIGERANTE 2L");
    p.definir("UNIDADE", "UN");
    p.definir("IAT", "A");
    p.definir("IPPT", "T");
    p.definir("SITUACAO_TRIBUTARIA", "T");
    p.definir("ALIQ_ICM", 18.0);
    // Amounts are given as text and the rate as a double, so the formatting is tested from both
    // kinds of value.
    p.definir("PR_VENDA", "1234.50");
    p.definir("QTD_ATUAL", "-2.000000");
    return p;
}

} // namespace

// HASH: CODIGO, CEST, NCM, DESCRICAO and UNIDADE trimmed, IAT, IPPT, SITUACAO_TRIBUTARIA, ALIQ_ICM and
// PR_VENDA as "#0.00". HASH_EST: CODIGO, CEST, NCM, DESCRICAO, UNIDADE, QTD_ATUAL "#0.00", DT_ESTOQUE's day.
TEST(DigestoProduto, IgualAoCalculadoPelaListaDeCampos) {
    // The fields are joined without separators, so their order and exact width decide the digest:
    // 10, 0300700 and 22021000 become 10030070022021000.
    struct Caso {
        const char* nome;
        std::function<void(Produto&)> mudar;
        const char* camposHash;
        const char* camposHashEst;
    };
    const Caso casos[] = {
        {"valores comuns", [](Produto&) {}, "10030070022021000REFRIGERANTE 2LUNATT18,001234,50",
         "10030070022021000REFRIGERANTE 2LUN-2,0030/12/1899"},
        {"brancos em volta da descrição e da unidade",
         [](Produto& p) {
             // The expected texts equal those of the first case, so surrounding blanks must not
             // change either digest.
             p.definir("DESCRICAO", "  REFRIGERANTE 2L ");
             p.definir("UNIDADE", "UN ");
         },
         "10030070022021000REFRIGERANTE 2LUNATT18,001234,50",
         "10030070022021000REFRIGERANTE 2LUN-2,0030/12/1899"},
        {"nulos: textos vazios, zero e a data zero",
         [](Produto& p) {
             // Null text adds nothing, so 10 is followed directly by the NCM, while null numbers
             // still add 0,00: the rate and price together end the text with 0,000,00.
             for (const char* c :
                  {"CEST", "IAT", "IPPT", "SITUACAO_TRIBUTARIA", "ALIQ_ICM", "PR_VENDA", "QTD_ATUAL"})
                 p.definir(c, QVariant());
         },
         "1022021000REFRIGERANTE 2LUN0,000,00", "1022021000REFRIGERANTE 2LUN0,0030/12/1899"},
        {"arredonda uma vez, da casa guardada, metades para longe do zero",
         [](Produto& p) {
             // As a double 7.005 lies slightly below the half, yet the result must be 7,01, so the
             // value has to be taken at its stored decimal places before rounding.
             p.definir("ALIQ_ICM", 7.005);
             p.definir("PR_VENDA", "0.005");
             // Rounding happens in one step: 2.004999 gives 2,00. Going through three places first
             // would give 2.005 and then 2,01.
             p.definir("QTD_ATUAL", "2.004999");
             // Just the day enters the digest; the time of 14:30 is dropped.
             p.definir("DT_ESTOQUE", QDateTime(QDate(2026, 3, 5), QTime(14, 30)));
         },
         "10030070022021000REFRIGERANTE 2LUNATT7,010,01", "10030070022021000REFRIGERANTE 2LUN2,0005/03/2026"},
        {"negativos e milhares sem separador",
         [](Produto& p) {
             p.definir("PR_VENDA", "1234567.895");
             // Halves move away from zero on the negative side as well: -0.005 becomes -0,01.
             p.definir("QTD_ATUAL", "-0.005000");
         },
         "10030070022021000REFRIGERANTE 2LUNATT18,001234567,90",
         "10030070022021000REFRIGERANTE 2LUN-0,0130/12/1899"},
    };
    const QRegularExpression hex(QStringLiteral("^[0-9a-f]{64}$"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Produto p = base();
        c.mudar(p);
        EXPECT_EQ(p.hash(), sha256(QString::fromUtf8(c.camposHash)));
        EXPECT_EQ(p.hashEst(), sha256(QString::fromUtf8(c.camposHashEst)));
        // The digest must be lowercase hex of fixed length, 64 characters for 32 bytes, since
        // texts are compared exactly.
        EXPECT_TRUE(hex.match(p.hash()).hasMatch()) << p.hash().toStdString();
    }
    // The prefix is part of each digest, so a change in its length would make stored digests stop
    // matching; this pins it.
    EXPECT_EQ(QString::fromLatin1(PrefixoDigesto).size(), 9);
}

TEST(RegrasProduto, PrimeiraRegraQueoRegistroQuebra) {
    // Starts from the defaults of criar and adds what the rules still require. Each case changes a
    // fresh copy, so the message can be traced to that change.
    auto valido = [] {
        Produto p = Produto::criar(7, {}, QDate(2026, 1, 10));
        p.definir("DESCRICAO", "CAFÉ 500G");
        p.definir("PR_VENDA", "12.90");
        p.definir("GRUPO", 1);
        p.definir("CFOP", "5102");
        return p;
    };
    struct Caso {
        const char* nome;
        std::function<void(Produto&)> mudar;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"válido", [](Produto&) {}, ""},
        {"margem 100", [](Produto& p) { p.definir("MARGEM", 100.0); },
         "Margem de lucro deve ser inferior a 100!"},
        {"margem 99,99", [](Produto& p) { p.definir("MARGEM", 99.99); }, ""},
        {"margem negativa", [](Produto& p) { p.definir("MARGEM", -0.01); },
         "Margem de lucro não deve ser negativa!"},
        {"promoção ao contrário",
         [](Produto& p) {
             // The start date is after the end date; the next case shows that equal dates are
             // accepted as a one-day promotion.
             p.definir("INICIO_PROMOCAO", QDate(2026, 2, 2));
             p.definir("FIM_PROMOCAO", QDate(2026, 2, 1));
         },
         "Data de início da promoção não pode ser maior que a data do fim!"},
        {"promoção de um dia",
         [](Produto& p) {
             p.definir("INICIO_PROMOCAO", QDate(2026, 2, 2));
             p.definir("FIM_PROMOCAO", QDate(2026, 2, 2));
             p.definir("PRECO_PROMO_VAREJO", "9.90");
         },
         ""},
        {"preço promocional sem datas", [](Produto& p) { p.definir("PRECO_PROMO_VAREJO", "9.90"); },
         "Digite a data início e data fim de promoção!"},
        {"descrição em branco", [](Produto& p) { p.definir("DESCRICAO", "   "); }, "Digite a descrição!"},
        {"preço zero", [](Produto& p) { p.definir("PR_VENDA", "0.00"); }, "Digite o preço venda!"},
        {"sem grupo", [](Produto& p) { p.definir("GRUPO", QVariant()); }, "Selecione o Grupo!"},
        {"atacado sem quantidade", [](Produto& p) { p.definir("PRECO_ATACADO", "10.00"); },
         "Digite a qtd. atacado!"},
        {"tipo fora da lista", [](Produto& p) { p.definir("TIPO", "01-MATÉRIA PRIMA"); },
         "Tipo do item inválido!"},
        {"NCM de 7", [](Produto& p) { p.definir("NCM", "2202100"); }, "NCM inválido!"},
        {"CFOP de 3", [](Produto& p) { p.definir("CFOP", "510"); }, "CFOP inválido!"},
        {"CEST de 6", [](Produto& p) { p.definir("CEST", "030070"); }, "CEST inválido!"},
        {"fracionado em UN", [](Produto& p) { p.definir("FRACIONADO", "S"); },
         "Produto fracionado não pode ser vendido unitário!"},
        {"fracionado e pesável",
         [](Produto& p) {
             p.definir("FRACIONADO", "S");
             // The unit has to change as well, because with the default unit the rule against
             // fractional sale by UN would be reported first.
             p.definir("UNIDADE", "KG");
             p.definir("PRODUTO_PESADO", "S");
         },
         "Produto fracionado não pode ser pesável!"},
        {"kit sem NCM nem CFOP, sem estoque",
         [](Produto& p) {
             p.definir("COMPOSICAO", "S");
             // A kit may lack both NCM and CFOP, which an ordinary product may not get wrong as
             // the cases above show.
             p.definir("NCM", "");
             p.definir("CFOP", QVariant());
             // The default minimum stock is not zero, and a kit may not have one, so a valid kit
             // has to clear it.
             p.definir("QTD_MIN", 0);
         },
         ""},
        {"kit em CX",
         [](Produto& p) {
             p.definir("COMPOSICAO", "S");
             // QTD_MIN is left at its default, which also breaks a kit rule; getting the unit
             // message shows that the unit is checked first.
             p.definir("UNIDADE", "CX");
         },
         "Unidade inválida para produto Combo/Kit!"},
        {"kit com estoque mínimo", [](Produto& p) { p.definir("COMPOSICAO", "S"); },
         "Produto com composição não controla quantidade de estoque mínimo!"},
        {"kit com estoque",
         [](Produto& p) {
             p.definir("COMPOSICAO", "S");
             // Cleared so that the minimum stock rule does not answer before the rule on stock in
             // hand.
             p.definir("QTD_MIN", 0);
             p.definir("QTD_ATUAL", "1.000000");
         },
         "Produto com composição não controla quantidade em estoque!"},
        {"kit fabricado",
         [](Produto& p) {
             p.definir("COMPOSICAO", "S");
             // The minimum stock is again left in place, so this rule also has to come before that
             // one.
             p.definir("FABRICADO", "S");
         },
         "Produto Combo/Kit não pode ser fabricado!"},
    };
    for (const Caso& c : casos) {
        Produto p = valido();
        c.mudar(p);
        // violacao returns the first broken rule in its fixed order, and empty text when there is
        // none.
        EXPECT_EQ(p.violacao().toStdString(), c.mensagem) << c.nome;
    }
}

TEST(RegrasProduto, PrecoDeCustoEPrecoPelaMargem) {
    struct Caso {
        const char* compra;
        const char* custos;
        const char* margem;
        const char* custo;
        const char* venda;
    };
    const Caso casos[] = {
        {"10.00", "10", "30", "11.00", "15.71"},
        {"10.00", "0", "0", "10.00", "10.00"},
        // 3.33 x 1.015 = 3.37995 and 3.38 / 0.7 = 4.828571...: each rounded once, from the exact value
        {"3.33", "1.5", "30", "3.38", "4.83"},
        {"0.07", "50", "0", "0.11", "0.11"}, // 0.105: half away from zero
        {"100.00", "0", "99.99", "100.00", "1000000.00"},
        {"10.00", "0", "100", "10.00", "0.00"}, // no price leaves the whole of itself as profit
    };
    for (const Caso& c : casos) {
        // The two steps are chained: the cost is rounded to cents first and the price is worked
        // out from that rounded cost. For 10.00 with 10 % and a margin of 30, that is 11.00 and
        // then 11.00 / 0.70 = 15.71.
        const Currency custo =
            Produto::custoComPercentual(*Currency::parse(c.compra), *Currency::parse(c.custos));
        EXPECT_EQ(custo.toString(2), c.custo) << c.compra << " + " << c.custos << "%";
        // A margin of 100 gives a price of 0.00 here, not an empty result, so callers have to
        // treat zero as no price.
        EXPECT_EQ(Produto::precoPelaMargem(custo, *Currency::parse(c.margem)).toString(2), c.venda)
            << c.custo << " at " << c.margem << "%";
    }
}

class ProdutosTest : public test::CatalogoTest {
protected:
    void SetUp() override {
        CatalogoTest::SetUp();
        // Company 1 is in SC and has its own defaults, while company 2 is in PR without them; the
        // tests use the pair to show what depends on the state.
        inserirEmpresa(1, "SC", "LUCRO_PADRAO, CFOP, CSOSN, CST_ICMS, ALIQ_ICMS, CST_SAIDA",
                       "35, '5102', '102', '041', 17, '07'");
        inserirEmpresa(2, "PR");
        exec("INSERT INTO GRUPO (EMPRESA, CODIGO, DESCRICAO, ATIVO) VALUES (1, 1, 'GERAL', 'S')");
        produtos = std::make_unique<Produtos>(conexao());
    }
    // Returns an unsaved product that passes the rules. It goes through Produtos, so each call
    // also reserves a key, even if the product is not saved afterwards.
    Produto novo(int empresa) {
        Produto p = produtos->novo(empresa, hoje);
        p.definir("DESCRICAO", "CAFÉ 500G");
        p.definir("PR_VENDA", Currency::fromInt(13));
        p.definir("GRUPO", 1);
        p.definir("CFOP", "5102");
        return p;
    }
    // A fixed date keeps the date checks independent of the day the tests run.
    QDate hoje{2026, 1, 10};
    // Created in SetUp, after the base class has run, because it is built on the connection.
    std::unique_ptr<Produtos> produtos;
};

TEST_F(ProdutosTest, NovoLevaOsPadroesDaEmpresaEAChaveUmaVezSo) {
    Produto p = produtos->novo(1, hoje);
    EXPECT_EQ(p.codigo(), 1);
    EXPECT_EQ(p.texto("TIPO"), TipoPadrao);
    EXPECT_EQ(p.numero("MARGEM"), Currency::fromInt(35));
    EXPECT_EQ(p.texto("CSOSN"), "102");
    EXPECT_EQ(p.numero("ALIQ_ICM"), Currency::fromInt(17));
    EXPECT_EQ(p.numero("QTD_MIN"), Currency::fromInt(1));
    EXPECT_EQ(p.texto("IAT") + p.texto("IPPT"), "AT");
    EXPECT_EQ(p.valor("DT_CADASTRO").toDate(), hoje);
    // This call reserves key 2 although its result is discarded, which the expected 3 below counts
    // on.
    EXPECT_EQ(produtos->novo(2, hoje).texto("IAT"), "") << "IAT and IPPT only in SC";

    // The key is reserved at creation: another computer creating a product meanwhile gets the next one,
    // and the save keeps the key the satellites already carry.
    TDados outro(QStringLiteral("Conexao2"));
    // A second connection to the same database file stands in for another computer.
    outro.Conexao.configurar(QString(), caminhoBanco(), "SYSDBA", "x");
    outro.Conexao.conectar();
    Produtos deOutro(outro.Conexao);
    EXPECT_EQ(deOutro.novo(1, hoje).codigo(), 3) << "above the two keys this computer holds (1 and 2)";
    Produto meu = novo(1);
    // The variant is stored before its product exists, which works because the reserved key is
    // already known.
    exec("INSERT INTO PRODUTO_GRADE (CODIGO, FK_PRODUTO, DESCRICAO, QTD) VALUES (1, :P, 'P', 0)",
         {{":P", meu.codigo()}});
    // Without this flag the save would delete the variant just inserted, as the edit in a later
    // test shows.
    meu.definir("GRADE", "S");
    produtos->gravar(meu, true, hoje);
    EXPECT_EQ(escalar("SELECT FK_PRODUTO FROM PRODUTO_GRADE").toInt(), meu.codigo());
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM PRODUTO WHERE CODIGO = :C", {{":C", meu.codigo()}}).toInt(), 1);
}

// Two new products open at once on one connection get two keys, and both save; a product given up gives
// its key back to the next new one.
TEST_F(ProdutosTest, DoisNovosNaMesmaConexaoTemChavesDiferentes) {
    Produto a = novo(1);
    Produto b = novo(1);
    EXPECT_NE(a.codigo(), b.codigo());
    // Saved in the reverse order of creation, so neither key can depend on which product is stored
    // first.
    produtos->gravar(b, true, hoje);
    EXPECT_NO_THROW(produtos->gravar(a, true, hoje));
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM PRODUTO").toInt(), 2);

    const Produto c = novo(1);
    EXPECT_EQ(c.codigo(), 3);
    // Giving the key back matters when a new product is abandoned; otherwise the next one would
    // skip 3.
    produtos->liberar(c.codigo());
    EXPECT_EQ(novo(1).codigo(), 3);
    Produtos outroFormulario(conexao());
    // The product created just above is unsaved but still holds 3. A different Produtos object
    // must respect that, so reservations cannot be private to one object.
    EXPECT_EQ(outroFormulario.novo(1, hoje).codigo(), 4) << "another form on the same connection";
}

TEST_F(ProdutosTest, GravarAssentaOsValoresEOsDigestosSoEmSC) {
    Produto sc = novo(1);
    // The negative cost and the zero decimal places are deliberately out of range: saving turns
    // them into 0 and 2.
    sc.definir("PR_CUSTO", "-1.00");
    sc.definir("QTD_ATUAL", "4.500000");
    sc.definir("PRECO_NDECIMAL", 0);
    produtos->gravar(sc, true, hoje);
    Produto pr = novo(2);
    produtos->gravar(pr, true, hoje);

    // Read back from the table, so the checks cover what was stored and not what the object in
    // memory held.
    const Produto lido = *produtos->ler(sc.codigo());
    // No bar code or reference was filled in; the save supplies SemGtin and the product's own key.
    EXPECT_EQ(lido.texto("CODBARRA"), SemGtin);
    EXPECT_EQ(lido.texto("REFERENCIA"), QString::number(sc.codigo()));
    EXPECT_EQ(lido.numero("PR_CUSTO"), Currency());
    EXPECT_EQ(lido.valor("PRECO_NDECIMAL").toInt(), 2);
    // The first save copies the current stock into the initial stock.
    EXPECT_EQ(lido.numero("ESTOQUE_INICIAL"), *Currency::parse("4.5"));
    EXPECT_EQ(lido.texto("HASH"), lido.hash()) << "the stored digest is the one rebuilt from the stored row";
    EXPECT_EQ(lido.texto("HASH_EST"), lido.hashEst());
    EXPECT_TRUE(produtos->ler(pr.codigo())->valor("HASH").isNull())
        << "outside SC the digests stay untouched";

    // An edit: a changed price moves DATA_PRECO, the stock at the first save stays; no variants without
    // GRADE.
    exec("INSERT INTO PRODUTO_GRADE (CODIGO, FK_PRODUTO, DESCRICAO, QTD) VALUES (9, :P, 'P', 1)",
         {{":P", sc.codigo()}});
    // A copy, so that lido keeps the state before the edit for the comparison of digests below.
    Produto edicao = lido;
    edicao.definir("PR_VENDA", "14.00");
    edicao.definir("QTD_ATUAL", "9.000000");
    edicao.definir("GRUPO_SL", "GERAL"); // a joined column is not written
    produtos->gravar(edicao, false, QDate(2026, 2, 1));
    const Produto depois = *produtos->ler(sc.codigo());
    EXPECT_EQ(depois.valor("DATA_PRECO").toDate(), QDate(2026, 2, 1));
    // The stock is now 9, but the initial stock belongs to the first save and must not follow it.
    EXPECT_EQ(depois.numero("ESTOQUE_INICIAL"), *Currency::parse("4.5"));
    EXPECT_EQ(depois.texto("HASH_EST"), depois.hashEst());
    EXPECT_NE(depois.texto("HASH"), lido.texto("HASH"));
    // The product does not have GRADE set, so its leftover variant is removed by the save.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM PRODUTO_GRADE").toInt(), 0);

    // Saved again with the same price, the price date stays.
    Produto mesmoPreco = depois;
    // Saved a month later with the price still at 14.00, so a date of 1 March would mean the save
    // ignores whether the price changed.
    produtos->gravar(mesmoPreco, false, QDate(2026, 3, 1));
    EXPECT_EQ(produtos->ler(sc.codigo())->valor("DATA_PRECO").toDate(), QDate(2026, 2, 1));
}

TEST_F(ProdutosTest, RegraQuebradaOuProdutoSumidoNaoGravaNada) {
    Produto p = novo(1);
    p.definir("MARGEM", 100.0);
    try {
        produtos->gravar(p, true, hoje);
        FAIL() << "a margin of 100 was saved";
    } catch (const Erro& e) {
        // The text is the same one violacao gives, so a refused save tells the user which rule was
        // broken.
        EXPECT_EQ(e.mensagem(), QStringLiteral("Margem de lucro deve ser inferior a 100!"));
    }
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM PRODUTO").toInt(), 0);

    Produto q = novo(1);
    produtos->gravar(q, true, hoje);
    // Simulates a product deleted elsewhere while its form is open.
    exec("DELETE FROM PRODUTO");
    // Saved as an edit, so a missing row must raise; the count below confirms that it is not
    // inserted again.
    EXPECT_THROW(produtos->gravar(q, false, hoje), Erro);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM PRODUTO").toInt(), 0);
}
