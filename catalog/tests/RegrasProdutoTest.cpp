/*
 * Covers the product rules in three layers: pure functions on a Produto (prices, barcodes, scale
 * codes, tax codes), the checks that CadastroProduto makes before and around a save, and the
 * product searches of PesquisaProdutos. The first layer needs no database; the other two have a
 * fixture each, which stores a small known set of rows before a test begins. The search tests rest
 * on a table of three-character runs kept beside the products, so they compare its results with
 * plain reads of the product table, also after changes, rollbacks and upgrades. Expected lists are
 * in description order unless a test sorts them itself.
 */
#include "RegrasProduto.h"

#include "AtualizacaoBanco.h"
#include "Cadastro.h"
#include "CadastroProduto.h"
#include "CatalogoTeste.h"
#include "CatalogoTesteComum.h"
#include "PesquisaProdutos.h"
#include "Versao.h"

using namespace ortaga;
using namespace ortaga::catalogo;

namespace {

// The arguments run in the order of the calculation: purchase price, extra costs in percent, cost
// price, margin in percent, sale price. They are texts, so a case states its decimals exactly and
// not through a double.
Produto precos(const char* compra, const char* custos, const char* custo, const char* margem,
               const char* venda) {
    Produto p;
    p.definir("PR_CUSTO", QString::fromLatin1(compra));
    p.definir("PERC_CUSTO", QString::fromLatin1(custos));
    p.definir("PR_CUSTO2", QString::fromLatin1(custo));
    p.definir("MARGEM", QString::fromLatin1(margem));
    p.definir("PR_VENDA", QString::fromLatin1(venda));
    return p;
}

} // namespace

// Each case: the record as it stands, the field the user leaves, and the cost price, extra costs, margin and
// sale price that follow.
TEST(RegrasPreco, CustoMargemEVendaAoSairDeCadaCampo) {
    // regra is the rule that runs when the user leaves the field, and the last four members are
    // what the record must hold afterwards, including the fields the rule has to leave alone.
    struct Caso {
        const char* nome;
        Produto p;
        void (*regra)(Produto&);
        const char *custo, *custos, *margem, *venda;
    };
    // Cost is purchase plus costs: 10 + 10% = 11. The margin is a share of the sale price, not of
    // the cost, so the sale is 11 / (1 - 0.30) = 15.71, and a sale of 20 on a cost of 11 gives (20
    // - 11) / 20 = 45%. Backwards, a cost of 12 on a purchase of 10 means 20% of costs. A stored
    // margin of 100 would divide by zero, and there the sale equals the cost.
    const Caso casos[] = {
        {"custos de 10% e margem de 30%", precos("10", "10", "0", "30", "0"), aoSairCustos, "11", "10", "30",
         "15.71"},
        {"preço de compra só refaz o custo", precos("10", "10", "0", "30", "99"), aoSairPrecoCompra, "11",
         "10", "30", "99"},
        {"preço de compra zero não mexe", precos("0", "10", "5", "30", "99"), aoSairPrecoCompra, "5", "10",
         "30", "99"},
        {"custo digitado dá os custos e a venda", precos("10", "0", "12", "40", "0"), aoSairPrecoCusto, "12",
         "20", "40", "20"},
        {"custo abaixo da compra: custos zero", precos("10", "5", "8", "20", "0"), aoSairPrecoCusto, "8", "0",
         "20", "10"},
        {"margem refaz a venda", precos("0", "0", "11", "45", "1"), aoSairMargem, "11", "0", "45", "20"},
        {"margem zero não mexe", precos("0", "0", "11", "0", "7"), aoSairMargem, "11", "0", "0", "7"},
        {"venda de 20 sobre custo 11: margem 45", precos("0", "0", "11", "10", "20"), aoSairPrecoVenda, "11",
         "0", "45", "20"},
        {"venda abaixo do custo deixa a margem", precos("0", "0", "11", "30", "10"), aoSairPrecoVenda, "11",
         "0", "30", "10"},
        {"venda sem custo: margem zero", precos("0", "0", "0", "30", "10"), aoSairPrecoVenda, "0", "0", "0",
         "10"},
        {"venda negativa vira zero", precos("0", "0", "11", "30", "-5"), aoSairPrecoVenda, "11", "0", "30",
         "0"},
        {"margem 100 gravada: venda = custo", precos("10", "0", "0", "100", "0"), aoSairCustos, "10", "0",
         "100", "10"},
        {"compra negativa: custo zero", precos("-10", "0", "0", "30", "0"), aoSairCustos, "0", "0", "30",
         "0"},
        {"valor enorme sem estouro", precos("999999999999.99", "10", "0", "50", "0"), aoSairCustos,
         "1099999999999.99", "10", "50", "2199999999999.98"},
    };
    for (const Caso& c : casos) {
        // The rule changes the record in place and the table is const, so each case works on a
        // copy.
        Produto p = c.p;
        c.regra(p);
        EXPECT_EQ(p.numero("PR_CUSTO2"), m(c.custo)) << c.nome;
        EXPECT_EQ(p.numero("PERC_CUSTO"), m(c.custos)) << c.nome;
        EXPECT_EQ(p.numero("MARGEM"), m(c.margem)) << c.nome;
        EXPECT_EQ(p.numero("PR_VENDA"), m(c.venda)) << c.nome;
    }
}

// The margin must be at least 0 and below 100. The record holds a cost of 11 and a sale of 9, so a
// sale price recalculated before the refusal would show.
TEST(RegrasPreco, MargemForaDosLimitesERecusadaNoCampo) {
    for (const char* margem : {"-0.01", "100", "250"}) {
        Produto p = precos("0", "0", "11", margem, "9");
        try {
            aoSairMargem(p);
            ADD_FAILURE() << margem;
        } catch (const ErroCampo& e) {
            EXPECT_EQ(e.campo(), "MARGEM");
            // The same field has two messages, chosen by the side on which the limit was passed.
            EXPECT_EQ(e.mensagem(),
                      QString::fromUtf8(m(margem) < Currency() ? "Margem de lucro não deve ser negativa!"
                                                               : "Margem de lucro deve ser inferior à 100!"));
            EXPECT_EQ(p.numero("PR_VENDA"), m("9")) << "the record stays as it was";
        }
    }
    // The largest margin with two decimals still works: 11 / (1 - 0.9999) = 11 / 0.0001 = 110000.
    Produto p = precos("0", "0", "11", "99.99", "0");
    aoSairMargem(p);
    EXPECT_EQ(p.numero("PR_VENDA"), m("110000"));
}

TEST(RegrasCodigoBarras, InternoComDigitoEan13) {
    // The internal barcode is 777, the product code padded to nine digits and the EAN-13 check
    // digit. For 123 the digits 777000000123, weighted 1 and 3 in turn, add up to 49, and 1 more
    // reaches the next multiple of ten, hence the final 1. Nine digits set the limit: 999999999
    // fits, 1000000000 does not.
    EXPECT_EQ(codigoBarrasInterno(123), "7770000001231");
    EXPECT_EQ(codigoBarrasInterno(1), "7770000000012");
    EXPECT_EQ(codigoBarrasInterno(999999999), "7779999999994");
    EXPECT_THROW(codigoBarrasInterno(1000000000), Erro) << "a code that does not fit is refused, not cut";

    // A barcode the product already has is kept. "SEM GTIN" and blanks both count as having none,
    // and then the internal one is made from the product code.
    EXPECT_EQ(gerarCodigoBarras("7891234567895", 123), "7891234567895");
    EXPECT_EQ(gerarCodigoBarras("SEM GTIN", 123), "7770000001231");
    EXPECT_EQ(gerarCodigoBarras("  ", 123), "7770000001231");
    // Leaving the field blank stores the marker for no barcode; any other text stays as typed,
    // even one too short to be checked.
    EXPECT_EQ(codigoBarrasDigitado(" "), SemGtin);
    EXPECT_EQ(codigoBarrasDigitado("123"), "123");
    // The length decides whether a barcode can be checked: 8, 11, 12, 13 and 14 digits pass, while
    // 7, 10 and 15 do not.
    for (const char* t : {"12345678", "12345678901", "123456789012", "1234567890123", "12345678901234"})
        EXPECT_TRUE(codigoBarrasVerificavel(QString::fromLatin1(t))) << t;
    for (const char* t : {"1234567890", "1234567", "123456789012345", "SEM GTIN", ""})
        EXPECT_FALSE(codigoBarrasVerificavel(QString::fromLatin1(t))) << t;
}

TEST(RegrasBalanca, CodigoDaReferenciaComESemZeros) {
    // Without a mask the reference follows a 2 and is filled with zeros on the right up to six
    // digits, or cut there: 15 gives 2 150000 and 12345678 gives 2 123456. With a mask of zeros it
    // is right-aligned to the length of the mask: 15 in 00000 gives 2 00015. A mask that is not
    // made of zeros counts as six digits, 2 000015.
    const struct {
        const char* referencia;
        const char* zeros;
        qint64 codigo;
    } casos[] = {{"15", "", 2150000},     {"12345678", "", 2123456}, {"ABC", "", 0},
                 {"15", "00000", 200015}, {"15", "XX", 2000015},     {"0", "0000", 20000}};
    for (const auto& c : casos)
        EXPECT_EQ(prefixoBalanca(QString::fromLatin1(c.referencia), QString::fromLatin1(c.zeros)), c.codigo)
            << c.referencia << " / " << c.zeros;
    // With a mask, a reference that is not a number is an error, whereas without one "ABC" above
    // gives the code 0.
    EXPECT_THROW(prefixoBalanca("1A", "00000"), Erro);
    EXPECT_THROW(prefixoBalanca("99999999999999999999999", "00000"), Erro) << "a huge reference is no number";

    // regraBalanca returns the message to show, empty when there is nothing to complain about, and
    // writes the scale code into the product itself. The case is a product in KG that is not
    // fractioned.
    Produto p;
    p.definir("UNIDADE", "KG");
    p.definir("FRACIONADO", "N");
    EXPECT_EQ(regraBalanca(p, ""), QString::fromUtf8("Informe a referência!"));
    p.definir("REFERENCIA", "15");
    EXPECT_EQ(regraBalanca(p, ""), "");
    EXPECT_EQ(p.texto("PREFIXO_BALANCA"), "2150000");
    p.definir("REFERENCIA", "16");
    regraBalanca(p, "");
    EXPECT_EQ(p.texto("PREFIXO_BALANCA"), "2150000") << "a scale code already set stays";
    // Sold by the unit, the product gets no scale code although it has a reference. The code is
    // emptied first, because one already set would have stayed anyway.
    Produto un = p;
    un.definir("UNIDADE", "UN");
    un.definir("PREFIXO_BALANCA", QVariant());
    regraBalanca(un, "");
    EXPECT_TRUE(un.valor("PREFIXO_BALANCA").isNull());
}

TEST(RegrasFiscais, CstIcmsECest) {
    // Three digits: the first is the origin of the goods, accepted up to 7 in these cases and
    // refused at 8, and the last two are the tax situation, where 15 is refused. A code of two or
    // four characters, or one with a letter, fails too.
    for (const char* cst : {"000", "010", "741", "590", "760"})
        EXPECT_TRUE(cstIcmsValido(QString::fromLatin1(cst))) << cst;
    for (const char* cst : {"00", "800", "015", "0000", "A00", ""})
        EXPECT_FALSE(cstIcmsValido(QString::fromLatin1(cst))) << cst;
    // Either sign is enough to require a CEST: a CST that ends in 60, or the situation F even
    // while the CST is still 000.
    Produto p;
    p.definir("CSTICMS", "060");
    EXPECT_TRUE(exigeCest(p));
    p.definir("CSTICMS", "000");
    EXPECT_FALSE(exigeCest(p));
    p.definir("SITUACAO_TRIBUTARIA", "F");
    EXPECT_TRUE(exigeCest(p));
}

namespace ortaga::test {
namespace {

class CadastroProdutoTest : public CatalogoTest {
public:
    // Public because the lambdas in the case table call it through a CadastroProdutoTest
    // reference, and a test class derived from the fixture cannot reach protected members that
    // way.
    void executarSql(const char* sql) { exec(QString::fromUtf8(sql)); }

protected:
    void SetUp() override {
        CatalogoTest::SetUp();
        // The values match the column list by position, so the regime (CRT) is 1, the entry and
        // exit CST are 50 and 01, and the default margin is 30.
        inserirEmpresa(1, "SP", "CRT, CST_ENTRADA, CST_SAIDA, CFOP, LUCRO_PADRAO",
                       "1, '50', '01', '5102', 30");
        exec("INSERT INTO GRUPO (EMPRESA, CODIGO, DESCRICAO, ATIVO) VALUES (1, 1, 'GERAL', 'S')");
        // UPDATE OR INSERT works whether or not the code is already in the table. 5102 is made
        // active and 6102 inactive, and the case of the inactive CFOP depends on that.
        exec("UPDATE OR INSERT INTO CFOP (CODIGO, DESCRICAO, ATIVO) VALUES (5102, 'VENDA', 'S') MATCHING "
             "(CODIGO)");
        exec("UPDATE OR INSERT INTO CFOP (CODIGO, DESCRICAO, ATIVO) VALUES (6102, 'VENDA FORA', 'N') "
             "MATCHING (CODIGO)");
        exec("INSERT INTO VENDAS_PARAMETROS (EMPRESA, TIPO_APLICATIVO) VALUES (1, 'N')");
        sessao.empresa = 1;
        sessao.usuario = 1;
        cadastro = std::make_unique<CadastroProduto>(conexao(), sessao);
    }
    // A product that passes every check of a Simples Nacional company in SP.
    Produto valido() {
        // Each call takes a new product from novo, with a key of its own, and fills in what the
        // checks ask for. A case can then spoil one thing and know that the message comes from it.
        Produto p = cadastro->novo(hoje);
        p.definir("DESCRICAO", "CAFÉ 500G");
        p.definir("PR_VENDA", "15.71");
        p.definir("GRUPO", 1);
        p.definir("NCM", "09012100");
        p.definir("ORIGEM", 0);
        p.definir("SITUACAO_TRIBUTARIA", "T");
        p.definir("CSOSN", "102");
        return p;
    }
    // Answers each question of the check with responde and records the questions, starting from an
    // empty list, so perguntas tells what the last check asked. The product is not const because a
    // check may change it: an invalid GTIN is cleared. The default QSize is invalid, which stands
    // for no picture.
    VerificacaoProduto verificar(Produto& p, bool responde = true, QSize foto = {}) {
        perguntas.clear();
        return cadastro->verificar(p, foto, [&](const QString& q) {
            perguntas << q;
            return responde;
        });
    }
    Sessao sessao;
    QDate hoje{2026, 3, 2};
    std::unique_ptr<CadastroProduto> cadastro;
    QStringList perguntas;
};

// The first failed check decides, in the form's order; each case changes one thing of a valid product.
TEST_F(CadastroProdutoTest, VerificacoesNaOrdemDoFormulario) {
    using T = VerificacaoProduto::Tipo;
    struct Caso {
        const char* nome;
        // Receives the fixture as well as the product, because some cases change the company or
        // the sales parameters in the database and not the product.
        std::function<void(CadastroProdutoTest&, Produto&)> mudar;
        T tipo;
        const char* mensagem;
        const char* campo;
    };
    // The inner lambda copies the pointer: the parameter of the outer one is gone by the time the
    // case runs, whereas the literal it points to lives on.
    const auto sql = [](const char* s) {
        return [s](CadastroProdutoTest& t, Produto&) { t.executarSql(s); };
    };
    const auto col = [](const char* c, QVariant v) {
        return [c, v](CadastroProdutoTest&, Produto& p) { p.definir(QString::fromLatin1(c), v); };
    };
    // Neighbouring cases differ by one step. A kit without components gets a minimum stock of 0
    // because the check for minimum stock comes first, as the next case shows, and the kit in KG
    // stops earlier still, at its unit. In SC each of the two indicators is filled in while the
    // other is asked for. Gas shares must add up to 100: 60 + 30 + 0 = 90 is refused, 60 + 40 + 0
    // passes.
    const Caso casos[] = {
        {"válido", [](auto&, auto&) {}, T::Ok, "", ""},
        {"margem 100", col("MARGEM", 100.0), T::Erro, "Margem de lucro deve ser inferior a 100!", "MARGEM"},
        {"margem 99,99 passa", col("MARGEM", 99.99), T::Ok, "", ""},
        {"margem negativa", col("MARGEM", -1.0), T::Erro, "Margem de lucro não deve ser negativa!", "MARGEM"},
        {"promoção invertida",
         [](auto&, Produto& p) {
             p.definir("INICIO_PROMOCAO", QDate(2026, 3, 5));
             p.definir("FIM_PROMOCAO", QDate(2026, 3, 4));
         },
         T::Erro, "Data de início da promoção não pode ser maior que a data do fim!", "INICIO_PROMOCAO"},
        {"promoção de um dia passa",
         [](auto&, Produto& p) {
             p.definir("INICIO_PROMOCAO", QDate(2026, 3, 5));
             p.definir("FIM_PROMOCAO", QDate(2026, 3, 5));
         },
         T::Ok, "", ""},
        {"sem preço", col("PR_VENDA", "0"), T::Simples, "Digite o preço venda!", "PR_VENDA"},
        {"sem grupo", col("GRUPO", QVariant()), T::Simples, "Selecione o Grupo!", "GRUPO"},
        {"estoque enorme", col("QTD_ATUAL", "1000000"), T::Informacao,
         "Campo Estoque Atual com valor inválido!", "QTD_ATUAL"},
        {"atacado sem quantidade", col("PRECO_ATACADO", "9"), T::Informacao, "Digite a qtd. atacado!",
         "QTD_ATACADO"},
        {"regime não informado", sql("UPDATE EMPRESA SET CRT = 0"), T::Atencao,
         "Informe o Regime Tributário da Empresa!", ""},
        {"ST sem CEST", col("SITUACAO_TRIBUTARIA", "F"), T::Informacao, "Informe o CEST!", "CEST"},
        {"sem origem", col("ORIGEM", QVariant()), T::Informacao, "Informe a Origem Mercadoria!", "ORIGEM"},
        {"CFOP inativo", col("CFOP", "6102"), T::Atencao, "CFOP Dentro do Estado não encontrado!", "CFOP"},
        {"CFOP fora curto", col("CFOP_EXTERNO", 610), T::Atencao, "CFOP Fora do Estado inválido!",
         "CFOP_EXTERNO"},
        {"Simples sem CSOSN", col("CSOSN", QVariant()), T::Informacao, "Informe o CSOSN Dentro do Estado!",
         "CSOSN"},
        {"regime 2 confere o CST",
         [](CadastroProdutoTest& t, Produto& p) {
             t.executarSql("UPDATE EMPRESA SET CRT = 2");
             p.definir("CSTICMS", "099");
         },
         T::Atencao, "CST ICMS inválido!", "CSTICMS"},
        {"regime 3 não confere o CST",
         [](CadastroProdutoTest& t, Produto& p) {
             t.executarSql("UPDATE EMPRESA SET CRT = 3");
             p.definir("CSTICMS", "099");
         },
         T::Ok, "", ""},
        {"SC exige o IAT",
         [](CadastroProdutoTest& t, Produto& p) {
             t.executarSql("UPDATE EMPRESA SET UF = 'SC'");
             p.definir("IPPT", "T");
         },
         T::Informacao, "Selecione o IAT (Indicador de Arredondamento ou Truncamento)!", "IAT"},
        {"SC exige o IPPT",
         [](CadastroProdutoTest& t, Produto& p) {
             t.executarSql("UPDATE EMPRESA SET UF = 'SC'");
             p.definir("IAT", "A");
         },
         T::Informacao, "Selecione o IPPT (Indicador de Produção Própria ou de Terceiro)!", "IPPT"},
        {"fracionado em UN", col("FRACIONADO", "S"), T::Atencao,
         "Produto fracionado não pode ser vendido unitário!", "UNIDADE"},
        {"kit sem componentes",
         [](auto&, Produto& p) {
             p.definir("COMPOSICAO", "S");
             p.definir("QTD_MIN", 0);
             p.definir("NCM", QVariant()); // a kit is not checked for fiscal data
         },
         T::Atencao, "Adicione itens para a composição do produto!", ""},
        {"kit com estoque mínimo", [](auto&, Produto& p) { p.definir("COMPOSICAO", "S"); }, T::Atencao,
         "Produto com composição não controla quantidade de estoque mínimo!", "QTD_MIN"},
        {"kit em KG",
         [](auto&, Produto& p) {
             p.definir("COMPOSICAO", "S");
             p.definir("UNIDADE", "KG");
         },
         T::Informacao, "Unidade inválida para produto Combo/Kit!", "UNIDADE"},
        {"gás sem ANP", col("COMBUSTIVEL", "S"), T::Atencao, "Informe o Código ANP!", "ANP"},
        {"gás 60/30/0 não soma 100",
         [](auto&, Produto& p) {
             for (auto [c, v] : {std::pair{"COMBUSTIVEL", "S"},
                                 {"ANP", "210203001"},
                                 {"GLP", "60"},
                                 {"GNN", "30"},
                                 {"GNI", "0"},
                                 {"PESO_LIQ", "1"},
                                 {"ADREMICMSRET", "0"}})
                 p.definir(QString::fromLatin1(c), QString::fromLatin1(v));
         },
         T::Atencao, "A soma dos campos GLP, GNn e GNi devem ser iguais à 100 (%))", "GLP"},
        {"gás 60/40/0 passa",
         [](auto&, Produto& p) {
             for (auto [c, v] : {std::pair{"COMBUSTIVEL", "S"},
                                 {"ANP", "210203001"},
                                 {"GLP", "60"},
                                 {"GNN", "40"},
                                 {"GNI", "0"},
                                 {"PESO_LIQ", "1"},
                                 {"ADREMICMSRET", "0"}})
                 p.definir(QString::fromLatin1(c), QString::fromLatin1(v));
         },
         T::Ok, "", ""},
        {"gás de quem emite SAT só pede a ANP",
         [](CadastroProdutoTest& t, Produto& p) {
             t.executarSql("UPDATE VENDAS_PARAMETROS SET TIPO_APLICATIVO = 'S'");
             p.definir("COMBUSTIVEL", "S");
             p.definir("ANP", "210203001");
         },
         T::Ok, "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Puts back what a previous case may have changed by SQL. Without this, the case that sets
        // regime 3 or state SC would alter the outcome of those after it.
        exec("UPDATE EMPRESA SET CRT = 1, UF = 'SP'");
        exec("UPDATE VENDAS_PARAMETROS SET TIPO_APLICATIVO = 'N'");
        Produto p = valido();
        c.mudar(*this, p);
        const VerificacaoProduto v = verificar(p);
        // Kind, message and field are compared together, since a wrong order of checks may show in
        // only one of them.
        EXPECT_EQ(v.tipo, c.tipo);
        EXPECT_EQ(v.mensagem, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(v.campo, QString::fromLatin1(c.campo));
    }
    // One side over the limit is enough: 601 is too wide although the height is only 10.
    Produto grande = valido();
    EXPECT_EQ(verificar(grande, true, QSize(601, 10)).mensagem,
              QString::fromUtf8("Tamanho da imagem deve ser no máximo 600 x 600px!"));
}

TEST_F(CadastroProdutoTest, CodigoDeBarrasReferenciaEDescricaoRepetidos) {
    // The values are SQL text, so each apostrophe is doubled here, while the messages below show
    // it once.
    inserirProduto(50, "CODBARRA, REFERENCIA, DESCRICAO", "'7891234567895', 'D''AGUA', 'CAFÉ D''OURO'");

    Produto p = valido();
    // The check finds the other product by its barcode and names it by code and description, so
    // the user can look it up.
    p.definir("CODBARRA", "7891234567895");
    VerificacaoProduto v = verificar(p);
    EXPECT_EQ(v.tipo, VerificacaoProduto::Tipo::Simples) << "13 digits are checked without INFORMAR_GTIN";
    EXPECT_EQ(
        v.mensagem,
        QString::fromUtf8("Já existe um produto cadastrado com este código de barras!\r\n50-CAFÉ D'OURO"));

    p.definir("CODBARRA", "7891234567");
    EXPECT_TRUE(verificar(p).ok()) << "10 digits are not checked";

    exec("UPDATE EMPRESA SET INFORMAR_GTIN = 'S'");
    // The same digits as the barcode above but ending in 0. The first twelve, weighted 1 and 3 in
    // turn, add up to 135, so the check digit has to be 5. The flag set just before makes the
    // check look at that digit.
    p.definir("CODBARRA", "7891234567890");
    v = verificar(p);
    EXPECT_EQ(v.tipo, VerificacaoProduto::Tipo::Erro);
    EXPECT_TRUE(v.mensagem.endsWith(QString::fromUtf8("\r\nEntre em contato com o suporte técnico!")));
    EXPECT_EQ(p.texto("CODBARRA"), "") << "an invalid GTIN is cleared";

    // The cleared barcode no longer stops the check, so it now reaches the reference.
    p.definir("REFERENCIA", "D'AGUA");
    v = verificar(p);
    EXPECT_EQ(v.mensagem,
              QString::fromUtf8("Já existe um produto cadastrado com esta referência!\r\n50-CAFÉ D'OURO"));

    // The reference is emptied so that the check gets as far as the description. A repeated
    // description is only a question: no gives Desistiu, yes lets the product pass.
    p.definir("REFERENCIA", QVariant());
    p.definir("DESCRICAO", "CAFÉ D'OURO");
    EXPECT_EQ(verificar(p, false).tipo, VerificacaoProduto::Tipo::Desistiu);
    EXPECT_EQ(perguntas, QStringList{QString::fromUtf8(
                             "Já existe um produto cadastrado com esta descrição!\r\nDeseja continuar?")});
    EXPECT_TRUE(verificar(p, true).ok());
}

TEST_F(CadastroProdutoTest, ImpostosPadraoNcmECest) {
    exec("INSERT INTO PRODUTO_IMPOSTOS_PADRAO (CODIGO, EMPRESA, SIGLA, CFOP_DENTRO, CFOP_FORA, CST_DENTRO, "
         "CST_FORA, "
         "CSOSN_DENTRO, CSOSN_FORA, ALIQ_ICMS_P_DENTRO, ALIQ_ICMS_P_FORA, CSTIPI) "
         "VALUES (1, 1, 'T', '5102', '6102', '000', '00', '102', '102', 18, 12, '99')");
    // The row of company 2 also has code 1, so neither the code nor the letter is enough to choose
    // the defaults; the company has to match too.
    exec("INSERT INTO PRODUTO_IMPOSTOS_PADRAO (CODIGO, EMPRESA, SIGLA, CFOP_DENTRO) VALUES (1, 2, 'F', "
         "'5405')");
    EXPECT_FALSE(cadastro->impostosPadrao("F")) << "another company's defaults are not this one's";
    const auto t = cadastro->impostosPadrao("T");
    ASSERT_TRUE(t);
    Produto p = valido();
    // The last two arguments go to CSTE and CSTS. The null one leaves CSTS empty, while the IPI
    // code comes from the defaults row.
    aplicarImpostosPadrao(p, *t, "50", QVariant());
    EXPECT_EQ(p.texto("CFOP"), "5102");
    EXPECT_EQ(p.valor("CFOP_EXTERNO").toInt(), 6102);
    EXPECT_EQ(p.numero("ALIQ_ICM"), Currency::fromInt(18));
    EXPECT_EQ(p.numero("ALIQ_ICMS_EXTERNO"), Currency::fromInt(12));
    EXPECT_EQ(p.texto("CSTE") + "|" + p.texto("CSTIPI"), "50|99");
    EXPECT_TRUE(p.valor("CSTS").isNull());

    exec("INSERT INTO IBPT (CODIGO, DESCRICAO) VALUES ('12345678', 'COISA')");
    exec("INSERT INTO IBPT (CODIGO, DESCRICAO) VALUES ('1234', 'SERVIÇO')");
    EXPECT_TRUE(cadastro->ncmExiste("12345678"));
    // The row 1234 is in the table and is still not accepted.
    EXPECT_FALSE(cadastro->ncmExiste("1234")) << "only codes of 8 characters are NCM";
    EXPECT_FALSE(cadastro->ncmExiste("1234' OR '1'='1"));
    // 1234 and 12399 share the digits 123 with the NCM asked for; 1299 does not, which leaves two
    // of the three rows.
    exec("INSERT INTO CEST (CEST, NCM, DESCRICAO) VALUES ('0100100', '1234', 'A')");
    exec("INSERT INTO CEST (CEST, NCM, DESCRICAO) VALUES ('0100200', '12399', 'B')");
    exec("INSERT INTO CEST (CEST, NCM, DESCRICAO) VALUES ('0100300', '1299', 'C')");
    EXPECT_EQ(cadastro->cests("1234").size(), 2) << "the NCM's first three digits choose";
    EXPECT_EQ(cadastro->cests("1%").size(), 0) << "a typed wildcard is a character";
}

TEST_F(CadastroProdutoTest, ChaveTomadaUmaVezENovoDesistidoLevaAsVariantes) {
    // The product's key is handed out before the product is stored, so variants can be entered
    // under it while the form is still open. The save must keep that key, or the variant row would
    // point at nothing.
    Produto p = valido();
    const int codigo = p.codigo();
    exec("INSERT INTO PRODUTO_GRADE (CODIGO, FK_PRODUTO, DESCRICAO, QTD) VALUES (1, :P, 'P', 0)",
         {{":P", codigo}});
    p.definir("GRADE", "S");
    cadastro->gravar(p, true, hoje);
    const auto lido = cadastro->ler(codigo);
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->valor("ID_USUARIO").toInt(), 1);
    EXPECT_EQ(lido->valor("DT_ALTERADO").toDate(), hoje);
    EXPECT_EQ(escalar("SELECT FK_PRODUTO FROM PRODUTO_GRADE").toInt(), codigo);
    // Called here for a product that has been saved, where it must delete nothing.
    cadastro->descartarNovo(codigo);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM PRODUTO_GRADE").toInt(), 1)
        << "a stored product keeps its variants";

    // This one is never saved. Its key is higher than the first one, so it was not handed out
    // twice, and its variant goes when the new product is given up.
    const int abandonado = cadastro->novo(hoje).codigo();
    EXPECT_GT(abandonado, codigo);
    exec("INSERT INTO PRODUTO_GRADE (CODIGO, FK_PRODUTO, DESCRICAO, QTD) VALUES (2, :P, 'P', 0)",
         {{":P", abandonado}});
    cadastro->descartarNovo(abandonado);
    EXPECT_EQ(
        escalar("SELECT COUNT(*) FROM PRODUTO_GRADE WHERE FK_PRODUTO = :P", {{":P", abandonado}}).toInt(), 0);
}

// Five products in two brands. The codes 12, 120, 1234 and 112 overlap so that a match on part of
// a code shows, the stocks are above, at and below zero, and product 7 is inactive. The expected
// lists in the tests below rest on these rows.
class PesquisaProdutosTest : public CatalogoTest {
protected:
    void SetUp() override {
        CatalogoTest::SetUp();
        exec("INSERT INTO MARCA (CODIGO, DESCRICAO, ATIVO) VALUES (1, 'NESTLÉ', 'S')");
        exec("INSERT INTO MARCA (CODIGO, DESCRICAO, ATIVO) VALUES (2, 'GAROTO', 'S')");
        const struct {
            int codigo;
            const char* descricao;
            const char* ativo;
            const char* qtd;
            int marca;
        } linhas[] = {{12, "CHOCOLATE AO LEITE", "S", "5", 1},
                      {120, "BOMBOM CHOCOLATE", "S", "0", 2},
                      {1234, "CHOCOLATE 50% CACAU", "S", "-1", 2},
                      {112, "CAFÉ D'OURO", "S", "3", 1},
                      {7, "CHOCOLATE VELHO", "N", "9", 1}};
        // The barcode is 789 followed by the code and the reference is R followed by the code, so
        // product 12 has 78912 and R12. Apostrophes are doubled because the values are placed into
        // the statement as text.
        for (const auto& l : linhas)
            inserirProduto(l.codigo, "DESCRICAO, ATIVO, QTD_ATUAL, FK_MARCA, CODBARRA, REFERENCIA",
                           QStringLiteral("'%1', '%2', %3, %4, '789%5', 'R%5'")
                               .arg(QString::fromUtf8(l.descricao).replace("'", "''"), l.ativo, l.qtd)
                               .arg(l.marca)
                               .arg(l.codigo));
        pesquisa = std::make_unique<PesquisaProdutos>(conexao());
    }
    // A template because the two searches return different row types; the order of the rows is
    // kept, since most expectations are about order.
    template <class Linha> QList<int> codigos(const QList<Linha>& l) {
        QList<int> r;
        for (const Linha& m : l)
            r << m.codigo;
        return r;
    }
    std::unique_ptr<PesquisaProdutos> pesquisa;
};

// The two flags are search by part and only with stock. 1234 comes before 12 because "CHOCOLATE
// 50%" sorts before "CHOCOLATE AO", a digit before a letter. Only 12 has stock among the active
// chocolates, as 0 and -1 do not count. R12 and 78912 also begin the reference and barcode of 120
// and 1234, yet 12 alone is expected, so these filters together do not work as beginnings.
TEST_F(PesquisaProdutosTest, DetalhadaPorParteEstoqueEFiltrosJuntos) {
    const struct {
        const char* nome;
        FiltroPesquisaDetalhada filtro;
        bool porParte;
        bool soComEstoque;
        QList<int> esperado;
    } casos[] = {
        {"do início", {.descricao = "CHOCOLATE"}, false, false, {1234, 12}},
        {"em qualquer parte", {.descricao = "CHOCOLATE"}, true, false, {120, 1234, 12}},
        {"só com estoque", {.descricao = "CHOCOLATE"}, true, true, {12}},
        {"dois filtros juntos", {.descricao = "CHOCOLATE", .marca = "GAR"}, true, false, {120, 1234}},
        {"código", {.codigo = "112"}, false, false, {112}},
        {"código que não é número", {.codigo = "1 OR 1=1"}, false, false, {}},
        {"código enorme", {.codigo = "99999999999999999999"}, false, false, {}},
        {"aspas", {.descricao = "CAFÉ D'"}, false, false, {112}},
        {"injeção", {.descricao = "X' OR '1'='1"}, true, false, {}},
        {"% digitado é o caractere", {.descricao = "50%"}, true, false, {1234}},
        {"% sozinho não lista tudo", {.descricao = "%"}, false, false, {}},
        {"referência e código de barras", {.referencia = "R12", .codigoBarras = "78912"}, false, false, {12}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(codigos(pesquisa->detalhada(c.filtro, c.porParte, c.soComEstoque)), c.esperado) << c.nome;
    // value(0) gives an empty row when the list is empty, so a failed search shows as wrong values
    // and does not crash.
    const auto linha = pesquisa->detalhada({.codigo = "12"}, false, false).value(0);
    EXPECT_EQ(linha.marca, QString::fromUtf8("NESTLÉ"));
    EXPECT_EQ(linha.precoVenda, Currency::fromInt(2));
    EXPECT_EQ(linha.estoque, Quantidade::fromInt(5));
}

TEST_F(PesquisaProdutosTest, VinculoPorColunaEVinculoAnteriorRemovido) {
    // Here the code is matched as text from its beginning, unlike in the detailed search: 12 finds
    // 12, 120 and 1234 but not 112.
    EXPECT_EQ(codigos(pesquisa->vinculo(ColunaVinculo::Codigo, "12", false)), (QList<int>{12, 120, 1234}));
    EXPECT_EQ(codigos(pesquisa->vinculo(ColunaVinculo::Codigo, "12' OR '1'='1", false)), QList<int>{});
    EXPECT_EQ(codigos(pesquisa->vinculo(ColunaVinculo::CodigoBarras, "78911", false)), QList<int>{112});
    EXPECT_EQ(codigos(pesquisa->vinculo(ColunaVinculo::Descricao, "CHOCOLATE V", false)), QList<int>{7})
        << "inactive products are listed too";
    // An empty text places no limit and lists the five products, the inactive one included.
    EXPECT_EQ(pesquisa->vinculo(ColunaVinculo::Descricao, "", false).size(), 5);
    // The removal of the earlier link is the purchases' (their tests).
}

// A list read a few rows at a time, as a screen scrolls it, ends with the rows of the whole list in its
// order, also where rows tie on the description.
TEST_F(PesquisaProdutosTest, ListaLidaAosPoucosTerminaIgualAListaInteira) {
    // Adds 250 products with only 37 different descriptions, so each description is shared by six
    // or seven of them and the order among equals matters at the borders between batches.
    exec("EXECUTE BLOCK AS DECLARE I INTEGER = 2000; BEGIN WHILE (I < 2250) DO BEGIN "
         "INSERT INTO PRODUTO (EMPRESA, CODIGO, DESCRICAO, ATIVO, QTD_ATUAL, FK_MARCA, CODBARRA, GRUPO, "
         "DT_CADASTRO, ULT_COMPRA, ULT_COMPRA_ANTERIOR, PR_CUSTO, MARGEM, PR_VENDA, PR_CUSTO_ANTERIOR, "
         "PR_VENDA_ANTERIOR, QTD_MIN, ALIQ_ICM, ALIQ_PIS, ALIQ_COF) VALUES (1, :I, 'CHOCOLATE ' || "
         "MOD(:I, 37), 'S', MOD(:I, 3), MOD(:I, 2) + 1, '7' || :I, 1, CURRENT_DATE, 0, 0, 1, 30, 2, 0, 0, 1, "
         "18, 0, 0); I = I + 1; END END");
    // Reads to the end in batches of seven and then asks once more, which must give nothing. 252
    // rows are exactly 36 batches and 253 leave a single row over, so the end is met both on and
    // off a batch border.
    const auto emPartes = [](auto linhas) {
        QList<int> r;
        while (!linhas.fim())
            for (const auto& l : linhas.proximas(7))
                r << l.codigo;
        EXPECT_TRUE(linhas.proximas(7).isEmpty());
        return r;
    };
    // 250 new products plus 12 and 1234 make 252, and the search by part adds 120. With stock, the
    // 83 codes divisible by three drop out, as does 1234: 250 - 83 + 1 = 168. Product 120 has no
    // stock, so by part the number stays the same.
    const struct {
        bool porParte;
        bool soComEstoque;
        qsizetype linhas;
    } casos[] = {{false, false, 252}, {false, true, 168}, {true, false, 253}, {true, true, 168}};
    for (const auto& c : casos) {
        const FiltroPesquisaDetalhada f{.descricao = "CHOCOLATE"};
        const QList<int> inteira = codigos(pesquisa->detalhada(f, c.porParte, c.soComEstoque));
        EXPECT_EQ(inteira.size(), c.linhas) << c.porParte << c.soComEstoque;
        EXPECT_EQ(emPartes(pesquisa->abrirDetalhada(f, c.porParte, c.soComEstoque)), inteira)
            << c.porParte << c.soComEstoque;
    }
    // With an empty text the whole table is read, once for each column that can set the order.
    for (const ColunaVinculo c :
         {ColunaVinculo::Codigo, ColunaVinculo::CodigoBarras, ColunaVinculo::Descricao})
        EXPECT_EQ(emPartes(pesquisa->abrirVinculo(c, "", false)), codigos(pesquisa->vinculo(c, "", false)));
    // Typed text stays a value in the open list too.
    EXPECT_TRUE(pesquisa->abrirDetalhada({.descricao = "X' OR '1'='1"}, true, false).proximas(10).isEmpty());
}

// By part: the text anywhere in the description, ignoring case, whatever its length (one or two characters
// are read along the description index, longer ones through the runs of three characters); typed "%", "_"
// and quotes are characters like any other.
TEST_F(PesquisaProdutosTest, PorParteAchaOTextoEmQualquerPosicao) {
    // "E VEL" occurs only in the inactive product 7, which separates the two searches. "50_" would
    // match "50%" if the underscore were a wildcard. "ATE LEITE" finds nothing because its words
    // are not next to each other in any description.
    const struct {
        const char* texto;
        QList<int> detalhada; // active products, by description
        QList<int> vinculo;   // active or not
    } casos[] = {
        {"OCOLA", {120, 1234, 12}, {120, 1234, 12, 7}},
        {"ocola", {120, 1234, 12}, {120, 1234, 12, 7}},
        {"CO", {120, 1234, 12}, {120, 1234, 12, 7}},
        {"o l", {12}, {12}},
        {"E VEL", {}, {7}},
        {"café", {112}, {112}},
        {"É", {112}, {112}},
        {"É D'O", {112}, {112}},
        {"'", {112}, {112}},
        {"%", {1234}, {1234}},
        {"0% C", {1234}, {1234}},
        {"50_", {}, {}},
        {"_", {}, {}},
        {"LATE AO LEITE", {12}, {12}},
        {"LATE AO LEITEX", {}, {}},
        {"ATE LEITE", {}, {}},
        {"X' OR '1'='1", {}, {}},
    };
    for (const auto& c : casos) {
        const QString texto = QString::fromUtf8(c.texto);
        EXPECT_EQ(codigos(pesquisa->detalhada({.descricao = texto}, true, false)), c.detalhada) << c.texto;
        EXPECT_EQ(codigos(pesquisa->vinculo(ColunaVinculo::Descricao, texto, true)), c.vinculo) << c.texto;
    }
}

// A text longer than any description finds nothing, from the start or anywhere, instead of an error.
TEST_F(PesquisaProdutosTest, TextoMuitoLongoNaoAchaNada) {
    for (const int tamanho : {101, 9000})
        for (const bool porParte : {false, true}) {
            // The text begins like real products, so one that was cut to the length of the column,
            // or to its first word, could find rows where none are expected.
            const QString texto = QStringLiteral("CHOCOLATE ") + QString(tamanho, QLatin1Char('A'));
            EXPECT_TRUE(pesquisa->detalhada({.descricao = texto}, porParte, false).isEmpty())
                << tamanho << porParte;
            EXPECT_TRUE(pesquisa->vinculo(ColunaVinculo::Descricao, texto, porParte).isEmpty())
                << tamanho << porParte;
        }
}

// Many descriptions: what the search by part finds is what reading every product finds, in description
// order, for texts common and rare, also when runs of the text repeat (the typed text is trimmed).
TEST_F(PesquisaProdutosTest, PorParteAchaOQueALeituraDeTodosAcha) {
    // Adds 400 products whose description is one of six words, a number from 0 to 22 and one or
    // two letters. "aaaa" holds the same run twice and some words are in lower case; every fifth
    // code is inactive.
    exec("EXECUTE BLOCK AS DECLARE I INTEGER = 3000; BEGIN WHILE (I < 3400) DO BEGIN "
         "INSERT INTO PRODUTO (EMPRESA, CODIGO, DESCRICAO, ATIVO, QTD_ATUAL, GRUPO, DT_CADASTRO, ULT_COMPRA, "
         "ULT_COMPRA_ANTERIOR, PR_CUSTO, MARGEM, PR_VENDA, PR_CUSTO_ANTERIOR, PR_VENDA_ANTERIOR, QTD_MIN, "
         "ALIQ_ICM, ALIQ_PIS, ALIQ_COF) VALUES (1, :I, TRIM(SUBSTRING('ARROZ    FEIJÃO   AÇÚCAR   aaaa     "
         "Leite    banana   ' FROM MOD(:I, 6) * 9 + 1 FOR 9)) || ' ' || MOD(:I * 7, 23) || ' ' || "
         "SUBSTRING('xyzw' FROM MOD(:I, 4) + 1 FOR 2), IIF(MOD(:I, 5) = 0, 'N', 'S'), 1, 1, CURRENT_DATE, "
         "0, 0, 1, 30, 2, 0, 0, 1, 18, 0, 0); I = I + 1; END END");
    // The yardstick: it compares the text with each description through POSITION and does not
    // touch the table of runs. It trims the text because the search does; " 1" would otherwise
    // find fewer rows here.
    const auto todos = [&](const QString& texto) {
        Consulta c(conexao(), "SELECT CODIGO FROM PRODUTO WHERE ATIVO = 'S' AND POSITION(UPPER(CAST(:T AS "
                              "VARCHAR(100))) IN UPPER(DESCRICAO)) > 0 ORDER BY DESCRICAO, CODIGO");
        c.bind(":T", texto.trimmed()).executar();
        QList<int> r;
        while (c.proximo())
            r << c.valor(0).toInt();
        return r;
    };
    for (const char* t : {"A", "AA", "AAA", "aaaa", "AAAA 1", "ÇÚC", "açúcar 1", "EITE", "leite 2", "ANA",
                          "NANA 1", " 1", "2 Y", "Z", "ZW", "YZ", "0 XY", "R 22 ZW", "ROZ 1"}) {
        const QString texto = QString::fromUtf8(t);
        QList<int> achados;
        QStringList descricoes;
        // Order and content are checked apart: the descriptions must arrive already sorted, and
        // the codes are then sorted on both sides and compared as a whole.
        for (const auto& l : pesquisa->detalhada({.descricao = texto}, true, false)) {
            achados << l.codigo;
            descricoes << l.descricao;
        }
        QStringList ordenadas = descricoes;
        std::sort(ordenadas.begin(), ordenadas.end());
        EXPECT_EQ(descricoes, ordenadas) << t;
        QList<int> esperados = todos(texto);
        std::sort(achados.begin(), achados.end());
        std::sort(esperados.begin(), esperados.end());
        EXPECT_EQ(achados, esperados) << t;
        // Guards the comparison above, which two empty lists would pass without showing anything.
        EXPECT_FALSE(esperados.isEmpty()) << t;
    }
}

// One or two characters that start a great many runs are read along the description index, checking each
// row: the rows are still those of reading every product, in description order, whole or a screen at a time.
TEST_F(PesquisaProdutosTest, PorParteDeLetraComumLeAoLongoDaDescricao) {
    // Adds 3600 products, of which 400 begin with BALA and 3200 with AAAA. The number after the
    // word is the code itself, so no two descriptions are alike and the order is fully determined.
    exec("EXECUTE BLOCK AS DECLARE I INTEGER = 5000; BEGIN WHILE (I < 8600) DO BEGIN "
         "INSERT INTO PRODUTO (EMPRESA, CODIGO, DESCRICAO, ATIVO, QTD_ATUAL, GRUPO, DT_CADASTRO, ULT_COMPRA, "
         "ULT_COMPRA_ANTERIOR, PR_CUSTO, MARGEM, PR_VENDA, PR_CUSTO_ANTERIOR, PR_VENDA_ANTERIOR, QTD_MIN, "
         "ALIQ_ICM, ALIQ_PIS, ALIQ_COF) VALUES (1, :I, IIF(MOD(:I, 9) = 0, 'BALA ', 'AAAA ') || :I, "
         "IIF(MOD(:I, 11) = 0, 'N', 'S'), MOD(:I, 3), 1, CURRENT_DATE, 0, 0, 1, 30, 2, 0, 0, 1, 18, 0, 0); "
         "I = I + 1; END END");
    // "AAAA 5000" has three different runs that begin with A and "BALA 5004" has two, which gives
    // 3200 x 3 + 400 x 2 = 10400 rows. Fewer or shorter descriptions would miss the limit, and the
    // test would no longer cover the case it is for.
    ASSERT_GE(escalar("SELECT COUNT(*) FROM PRODUTO_TRIGRAMA WHERE TRIGRAMA STARTING WITH 'A'").toInt(),
              10000)
        << "the case needs a letter common enough for the description index";
    // The same plain reading of the table as in the test before, with the stock condition added.
    // Here the rows are compared in order, not as sorted codes.
    const auto todos = [&](const QString& texto, bool soComEstoque) {
        Consulta c(conexao(),
                   QStringLiteral("SELECT CODIGO FROM PRODUTO WHERE ATIVO = 'S' %1 AND "
                                  "POSITION(UPPER(CAST(:T AS VARCHAR(100))) IN UPPER(DESCRICAO)) > 0 "
                                  "ORDER BY DESCRICAO, CODIGO")
                       .arg(soComEstoque ? "AND QTD_ATUAL > 0" : ""));
        c.bind(":T", texto).executar();
        QList<int> r;
        while (c.proximo())
            r << c.valor(0).toInt();
        return r;
    };
    // Upper and lower case must give the same rows, and "A " becomes "A" once trimmed, on both
    // sides of the comparison.
    for (const char* t : {"A", "a", "AA", "A "})
        for (const bool soComEstoque : {false, true}) {
            const FiltroPesquisaDetalhada f{.descricao = QString::fromLatin1(t)};
            EXPECT_EQ(codigos(pesquisa->detalhada(f, true, soComEstoque)),
                      todos(f.descricao.trimmed(), soComEstoque))
                << t << soComEstoque;
            // Read again a hundred at a time, because continuing an open list is a different path
            // from reading it whole.
            auto aberta = pesquisa->abrirDetalhada(f, true, soComEstoque);
            QList<int> emPartes;
            while (!aberta.fim())
                for (const auto& l : aberta.proximas(100))
                    emPartes << l.codigo;
            EXPECT_EQ(emPartes, todos(f.descricao.trimmed(), soComEstoque)) << t << soComEstoque;
        }
}

// The runs follow every change of a product in its own transaction: a new, renamed, re-keyed or deleted
// product is found as it now is by the next search, also on another connection, and a change rolled back
// leaves them as they were.
TEST_F(PesquisaProdutosTest, PorParteVeAsMudancasConfirmadas) {
    // A second connection to the same database file. It sees only committed changes, so what it
    // finds proves that the runs were committed together with the product.
    TDados outro(QStringLiteral("OutroTerminal"));
    outro.Conexao.configurar(QString(), caminhoBanco(), "SYSDBA", "x");
    outro.Conexao.conectar();
    PesquisaProdutos doOutro(outro.Conexao);
    const auto achados = [&](const char* texto) {
        return codigos(doOutro.detalhada({.descricao = QString::fromUtf8(texto)}, true, false));
    };
    // "OCOLATE A" occurs in product 12 alone, as the other chocolates have something else after
    // the word.
    EXPECT_EQ(achados("OCOLATE A"), QList<int>{12});
    exec("UPDATE PRODUTO SET DESCRICAO = 'TRUFA AO LEITE' WHERE CODIGO = 12");
    EXPECT_EQ(achados("OCOLATE A"), QList<int>{});
    EXPECT_EQ(achados("RUFA"), QList<int>{12});
    // Only the key changes: the runs have to move from 12 to 13, or the search would return a code
    // that no longer exists.
    exec("UPDATE PRODUTO SET CODIGO = 13 WHERE CODIGO = 12");
    EXPECT_EQ(achados("RUFA"), QList<int>{13});
    // A change that touches neither code nor description has to leave the product findable as
    // before.
    exec("UPDATE PRODUTO SET PR_VENDA = 3 WHERE CODIGO = 13");
    EXPECT_EQ(achados("RUFA"), QList<int>{13});
    exec("DELETE FROM PRODUTO WHERE CODIGO = 13");
    EXPECT_EQ(achados("RUFA"), QList<int>{});
    inserirProduto(40, "DESCRICAO", "'PAÇOCA DE AMENDOIM'");
    EXPECT_EQ(achados("ÇOCA"), QList<int>{40});
    EXPECT_EQ(achados("amendoim"), QList<int>{40});
    {
        // Nothing commits t, so leaving the block rolls the new description back together with its
        // runs. Inside the block the fixture's own connection sees the change.
        Transacao t(conexao());
        exec("UPDATE PRODUTO SET DESCRICAO = 'PÉ DE MOLEQUE' WHERE CODIGO = 40");
        EXPECT_EQ(codigos(pesquisa->detalhada({.descricao = "MOLEQUE"}, true, false)), QList<int>{40})
            << "the transaction sees its own change";
        EXPECT_EQ(achados("MOLEQUE"), QList<int>{}) << "others see it only once committed";
    }
    EXPECT_EQ(achados("MOLEQUE"), QList<int>{});
    EXPECT_EQ(achados("AMENDOIM"), QList<int>{40});
    // Looks at the table itself, since runs left behind by the old key or the deleted product
    // might not show in a search.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM PRODUTO_TRIGRAMA WHERE CODIGO IN (12, 13)").toInt(), 0);
}

// A database from before the runs: the upgrade writes those of the products it holds, once.
TEST_F(PesquisaProdutosTest, AtualizacaoEscreveOsTrigramasDosProdutosQueJaExistiam) {
    // The trigger goes first and the tables last, because Firebird refuses to drop an object that
    // another one still depends on.
    for (const char* s : {"DROP TRIGGER PRODUTO_PESQUISA_PARTE", "DROP PROCEDURE PRODUTO_TRIGRAMAS",
                          "DROP TABLE PRODUTO_TRIGRAMA", "DROP TABLE PRODUTO_TRIGRAMA_CARGA"})
        exec(s);
    // Stored while there is no trigger, so the product has no runs until the upgrade writes them.
    inserirProduto(50, "DESCRICAO", "'GOIABADA CASCÃO'");
    // The program's version is set above the one stored in CONFIG, which is what makes
    // atualizarBanco see work to do.
    definirVersaoPrograma("4.26.15.0");
    exec("UPDATE CONFIG SET VERSAO = 426140");
    const bool atualizado = atualizarBanco(conexao());
    // Put back before the assertion, which would leave the test and let the version carry over
    // into other tests.
    definirVersaoPrograma(QString());
    ASSERT_TRUE(atualizado);
    // A single row records that the load has been done, and the second upgrade below relies on it.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM PRODUTO_TRIGRAMA_CARGA").toInt(), 1);
    EXPECT_EQ(codigos(pesquisa->detalhada({.descricao = "OCOLATE"}, true, false)),
              (QList<int>{120, 1234, 12}));
    EXPECT_EQ(codigos(pesquisa->detalhada({.descricao = "cascão"}, true, false)), QList<int>{50});
    const int runs = escalar("SELECT COUNT(*) FROM PRODUTO_TRIGRAMA").toInt();
    // The stored version is set back so that the upgrade runs a second time. The number of runs
    // must not grow, as it would if the products were loaded again.
    exec("UPDATE CONFIG SET VERSAO = 426140");
    definirVersaoPrograma("4.26.15.0");
    ASSERT_TRUE(atualizarBanco(conexao()));
    definirVersaoPrograma(QString());
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM PRODUTO_TRIGRAMA").toInt(), runs) << "written once";
}

// Each run keeps its product's description beside it, in step with every change: renamed, re-keyed, deleted,
// or changed inside a transaction rolled back; the order of a search follows the new description.
TEST_F(PesquisaProdutosTest, DescricaoDosTrigramasAcompanhaOProduto) {
    // Counts runs that do not match their product. The LEFT JOIN also finds runs whose product is
    // gone, and IS DISTINCT FROM counts a NULL description as different, where a plain <> would
    // pass over it.
    const auto foraDePasso = [&] {
        return escalar("SELECT COUNT(*) FROM PRODUTO_TRIGRAMA T LEFT JOIN PRODUTO P ON P.CODIGO = T.CODIGO "
                       "WHERE P.CODIGO IS NULL OR T.DESCRICAO IS DISTINCT FROM P.DESCRICAO")
            .toInt();
    };
    // Goes through the open list and asks for one screen, as this path takes its order from the
    // description kept with the runs.
    const auto achados = [&](const char* texto) {
        return codigos(
            pesquisa->abrirDetalhada({.descricao = QString::fromUtf8(texto)}, true, false).proximas(10));
    };
    EXPECT_EQ(foraDePasso(), 0);
    EXPECT_EQ(achados("OCOLA"), (QList<int>{120, 1234, 12}));
    exec("UPDATE PRODUTO SET DESCRICAO = 'ZABAIONE DE CHOCOLATE' WHERE CODIGO = 120");
    EXPECT_EQ(achados("OCOLA"), (QList<int>{1234, 12, 120})) << "moved to the end by its new description";
    // In upper case the runs are the same as before, so only the description beside them changes,
    // and it must still be written.
    exec("UPDATE PRODUTO SET DESCRICAO = 'chocolate ao leite' WHERE CODIGO = 12");
    EXPECT_EQ(foraDePasso(), 0) << "a change of case alone";
    exec("UPDATE PRODUTO SET CODIGO = 13 WHERE CODIGO = 12");
    {
        Transacao t(conexao());
        exec("UPDATE PRODUTO SET DESCRICAO = 'AAA CHOCOLATE' WHERE CODIGO = 1234");
        // 1234 moves to the front with its new name. 13 comes after "ZABAIONE" because its
        // description is now in lower case, which sorts after the capitals.
        EXPECT_EQ(achados("OCOLA"), (QList<int>{1234, 120, 13})) << "the transaction reads its own order";
    }
    EXPECT_EQ(foraDePasso(), 0) << "rolled back with the product";
    exec("DELETE FROM PRODUTO WHERE CODIGO = 120");
    EXPECT_EQ(foraDePasso(), 0);
    // The rollback gave 1234 its old description again, and in this order it still comes before
    // the lower-case name of 13.
    EXPECT_EQ(achados("OCOLA"), (QList<int>{1234, 13}));
}

// A database whose runs were written before they kept the description: the upgrade fills it, and the search
// then gives the products' order.
TEST_F(PesquisaProdutosTest, AtualizacaoPreencheADescricaoDosTrigramas) {
    // Leaves the runs in place and empties only their descriptions, which is the state the upgrade
    // has to mend.
    exec("UPDATE PRODUTO_TRIGRAMA SET DESCRICAO = NULL");
    definirVersaoPrograma("4.26.15.0");
    exec("UPDATE CONFIG SET VERSAO = 426140");
    const bool atualizado = atualizarBanco(conexao());
    // Reset ahead of the assertion here too, so that a failed upgrade does not leave the version
    // set.
    definirVersaoPrograma(QString());
    ASSERT_TRUE(atualizado);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM PRODUTO_TRIGRAMA T JOIN PRODUTO P ON P.CODIGO = T.CODIGO "
                      "WHERE T.DESCRICAO IS DISTINCT FROM P.DESCRICAO")
                  .toInt(),
              0);
    // Correct descriptions in the table are not the goal in themselves; the first screen has to
    // come out in their order.
    EXPECT_EQ(codigos(pesquisa->abrirDetalhada({.descricao = "OCOLATE"}, true, false).proximas(10)),
              (QList<int>{120, 1234, 12}));
}

// The first screen of a search by part reads about a screen of the rarest run's products in description
// order, not every product holding it: counted by the engine's indexed reads of this connection.
TEST_F(PesquisaProdutosTest, PrimeiraTelaPorParteLeUmaTelaDoTrigrama) {
    // Adds 3000 products numbered downwards, from 10000 for the first code to 7001 for the last.
    // Description order therefore differs from code order, and reading by code would not give the
    // right screen.
    exec("EXECUTE BLOCK AS DECLARE I INTEGER = 10000; BEGIN WHILE (I < 13000) DO BEGIN "
         "INSERT INTO PRODUTO (EMPRESA, CODIGO, DESCRICAO, ATIVO, QTD_ATUAL, GRUPO, DT_CADASTRO, ULT_COMPRA, "
         "ULT_COMPRA_ANTERIOR, PR_CUSTO, MARGEM, PR_VENDA, PR_CUSTO_ANTERIOR, PR_VENDA_ANTERIOR, QTD_MIN, "
         "ALIQ_ICM, ALIQ_PIS, ALIQ_COF) VALUES (1, :I, 'QUEIJO ' || (20000 - :I), 'S', 1, 1, CURRENT_DATE, "
         "0, 0, 1, 30, 2, 0, 0, 1, 18, 0, 0); I = I + 1; END END");
    // Firebird's monitoring tables keep one snapshot for the length of a transaction, so each
    // reading opens its own; within a shared one, both readings would show the same number.
    const auto leituras = [&] {
        Transacao t(conexao());
        return escalar("SELECT R.MON$RECORD_IDX_READS FROM MON$ATTACHMENTS A JOIN MON$RECORD_STATS R ON "
                       "R.MON$STAT_ID = A.MON$STAT_ID WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION")
            .toLongLong();
    };
    for (const char* texto : {"QUEIJO", "UEIJO 7"}) {
        const FiltroPesquisaDetalhada f{.descricao = texto};
        // Read in full before the counter is taken, so that this work stays out of the
        // measurement, and used as the expected order for the first ten rows.
        const QList<int> inteira = codigos(pesquisa->detalhada(f, true, false)); // the runs counted
        const qint64 antes = leituras();
        const QList<int> tela = codigos(pesquisa->abrirDetalhada(f, true, false).proximas(10));
        const qint64 lidas = leituras() - antes;
        EXPECT_EQ(tela, inteira.mid(0, 10)) << texto;
        // All 3000 products hold the first text and 999 of them, 7001 to 7999, hold the second.
        // Reading each match would pass the limit of 400 in both cases. The figure includes the
        // few reads of the counter query itself.
        EXPECT_LT(lidas, 400) << texto << " read by index for one screen";
    }
}

// Hostile text through the first screen of both searches by part: quotes, "%" and "_" are characters, and
// a 5,000-character text finds nothing instead of an error.
TEST_F(PesquisaProdutosTest, PrimeiraTelaPorParteComTextoHostil) {
    // The last text would match each description beginning with CHOCOLATE if its percent signs
    // worked as wildcards.
    const struct {
        QString texto;
        QList<int> detalhada;
        QList<int> vinculo;
    } casos[] = {
        {"'", {112}, {112}},
        {"D'", {112}, {112}},
        {"%", {1234}, {1234}},
        {"0%", {1234}, {1234}},
        {"_", {}, {}},
        {"50_", {}, {}},
        {"X' OR '1'='1", {}, {}},
        {QString(5000, QLatin1Char('A')), {}, {}},
        {QStringLiteral("CHOCOLATE ") + QString(5000, QLatin1Char('%')), {}, {}},
    };
    for (const auto& c : casos) {
        // The failure message shows only the first twenty characters, since two of the texts are
        // thousands long.
        EXPECT_EQ(codigos(pesquisa->abrirDetalhada({.descricao = c.texto}, true, false).proximas(10)),
                  c.detalhada)
            << c.texto.left(20).toStdString();
        EXPECT_EQ(codigos(pesquisa->abrirVinculo(ColunaVinculo::Descricao, c.texto, true).proximas(10)),
                  c.vinculo)
            << c.texto.left(20).toStdString();
    }
}

TEST_F(PesquisaProdutosTest, GradesDoProdutoPorDescricao) {
    // M has the lower code and G comes first by description, so the expected order cannot be
    // confused with the order of the codes. The third variant belongs to product 120 and must stay
    // out.
    exec("INSERT INTO PRODUTO_GRADE (CODIGO, FK_PRODUTO, DESCRICAO, QTD, PRECO) VALUES (1, 12, 'M', 2, 7.5)");
    exec(
        "INSERT INTO PRODUTO_GRADE (CODIGO, FK_PRODUTO, DESCRICAO, QTD, PRECO) VALUES (2, 12, 'G', 0.25, 8)");
    exec("INSERT INTO PRODUTO_GRADE (CODIGO, FK_PRODUTO, DESCRICAO, QTD, PRECO) VALUES (3, 120, 'A', 1, 1)");
    const QList<LinhaGrade> g = pesquisa->grades(12);
    ASSERT_EQ(g.size(), 2);
    EXPECT_EQ(g[0].codigo, 2);
    EXPECT_EQ(g[0].descricao, "G");
    // A quantity of 0.25 is kept with its decimals, and the missing third one is only filled in
    // for display.
    EXPECT_EQ(g[0].qtd.toString(3), "0.250");
    EXPECT_EQ(g[0].preco.toString(), "8.00");
    EXPECT_EQ(g[1].codigo, 1);
    EXPECT_EQ(g[1].preco.toString(), "7.50");
    // A product without variants gives an empty list, not an error.
    EXPECT_TRUE(pesquisa->grades(7).isEmpty());
}

// The price look-up: the first product of the company by code whose barcode, description or reference starts
// with the text, typed text taken literally.
TEST_F(PesquisaProdutosTest, ConsultaDePrecoPeloInicioDoTexto) {
    // Makes each price carry its product's code, so a price taken from the wrong row would show:
    // 112 costs 112.45.
    exec("UPDATE PRODUTO SET PR_VENDA = CODIGO + 0.45");
    // Has a lower code than the other chocolates, so it would win the look-up for company 1 if the
    // company were not part of the condition.
    inserirProduto(3, "EMPRESA, DESCRICAO, CODBARRA", "2, 'CHOCOLATE DA FILIAL', '7893'");
    const struct {
        const char* texto;
        int codigo; // 0: none found
    } casos[] = {
        {"CHOCOLATE", 7}, // inactive products too; another company's never
        {"78912", 12},    // barcode
        {"R11", 112},     // reference
        {"CAFÉ D'", 112}, // a quote is text
        {"CHOCOLATE 50%", 1234},
        {"CHOCOLATE%", 0}, // "%" is no wildcard
        {"' OR '1'='1", 0},
        {"CACAU", 0}, // only from the start
        {"7893", 0},
    };
    // Where several products fit, the lowest code wins: "CHOCOLATE" fits 7, 12 and 1234 and gives
    // 7, and "78912" begins three barcodes and gives 12.
    for (const auto& c : casos) {
        const std::optional<PrecoConsultado> p = pesquisa->consultaPreco(1, QString::fromUtf8(c.texto));
        EXPECT_EQ(p ? p->codigo : 0, c.codigo) << c.texto;
    }
    const std::optional<PrecoConsultado> p = pesquisa->consultaPreco(1, "CAFÉ");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->descricao, QString::fromUtf8("CAFÉ D'OURO"));
    EXPECT_EQ(p->codigoBarras, "789112");
    EXPECT_EQ(p->precoVenda.toBrazilian(2), "112,45");
    // The barcode that company 1 could not find does exist for company 2, so the empty answer
    // above came from the company and not from the text.
    ASSERT_TRUE(pesquisa->consultaPreco(2, "7893"));
    EXPECT_EQ(pesquisa->consultaPreco(2, "7893")->codigo, 3);
}

} // namespace
} // namespace ortaga::test
