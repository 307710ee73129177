#include "ListaProdutos.h"
#include "CatalogoTeste.h"
#include "PlanilhaProdutos.h"
#include "Produtos.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ortaga;
using namespace ortaga::catalogo;

namespace {

// Accented literals go through this so they are read as UTF-8 whatever overload the receiving call
// would pick for a plain char pointer.
QString u(const char* s) {
    return QString::fromUtf8(s);
}

// Seeds the rows the products refer to. A test that empties one of these tables changes what the
// import accepts, as the IBPT test does on purpose.
class ListaProdutosTest : public test::CatalogoTest {
protected:
    void SetUp() override {
        CatalogoTest::SetUp();
        inserirEmpresa(1, "SP", "CRT, LUCRO_PADRAO, ALIQ_ICMS", "3, 30, 18");
        exec("INSERT INTO GRUPO (EMPRESA, CODIGO, DESCRICAO, ATIVO) VALUES (1, 1, 'BEBIDAS', 'S')");
        exec("INSERT INTO GRUPO (EMPRESA, CODIGO, DESCRICAO, ATIVO) VALUES (1, 2, 'LIMPEZA', 'S')");
        // UPDATE OR INSERT with MATCHING works whether or not the code is already in the table,
        // where a plain INSERT of an existing key would fail.
        exec("UPDATE OR INSERT INTO CFOP (CODIGO, DESCRICAO, ATIVO) VALUES (5102, 'VENDA', 'S') MATCHING "
             "(CODIGO)");
        exec("UPDATE OR INSERT INTO CSOSN (CODIGO, DESCRICAO) VALUES ('000', 'TRIBUTADA') MATCHING (CODIGO)");
        exec("UPDATE OR INSERT INTO CSOSN (CODIGO, DESCRICAO) VALUES ('060', 'ST') MATCHING (CODIGO)");
        exec("UPDATE OR INSERT INTO CTS_PIS_COFINS (CODIGO, DESCRICAO) VALUES ('01', 'TRIBUTAVEL') MATCHING "
             "(CODIGO)");
        exec("UPDATE OR INSERT INTO IBPT (CODIGO, DESCRICAO) VALUES ('22021000', 'AGUAS') MATCHING (CODIGO)");
        // Ties CEST 0300700 to NCM 22021000. The round-trip product with CSTICMS 060 carries this
        // pair, and a 060 line with a blank CEST is refused further down.
        exec("INSERT INTO CEST (CEST, NCM) VALUES ('0300700', '22021000')");
        // ListaProdutos and ImportacaoProdutos take their company from this session, so rows of
        // company 2 stand for another shop's data.
        sessao.usuario = 1;
        sessao.empresa = 1;
    }
    // Returns the codes in the order listed, so comparing the joined text checks the sort as well
    // as the filter. A new ListaProdutos is built on each call.
    QStringList codigos(const FiltroLista& f) {
        QStringList r;
        for (const LinhaProduto& l : ListaProdutos(conexao(), sessao).listar(f))
            r << QString::number(l.codigo);
        return r;
    }
    // Each product differs in one way a filter must notice: 1 and 3 share the barcode start
    // 789100, 3 is inactive, 4 belongs to company 2, and 5 points at group 99, which has no row.
    void produtosDeBusca() {
        inserirProduto(1, "DESCRICAO, REFERENCIA, CODBARRA, GRUPO, PR_VENDA, QTD_ATUAL",
                       "'AGUA MINERAL', 'A1', '7891000000001', 1, 3, 5");
        inserirProduto(2, "DESCRICAO, REFERENCIA, CODBARRA, GRUPO, PR_VENDA, QTD_ATUAL, ATIVO",
                       "'SABAO EM PO', 'S50%', '7892000000002', 2, 12.5, 1, 'S'");
        inserirProduto(3, "DESCRICAO, REFERENCIA, CODBARRA, GRUPO, PR_VENDA, ATIVO",
                       "'REFRIGERANTE DE AGUA', 'R9', '7891000000003', 1, 8, 'N'");
        // The name begins with AGUA on purpose: if the company filter were lost, code 4 would show
        // up in the AGUA searches.
        inserirProduto(4, "DESCRICAO, GRUPO, EMPRESA", "'AGUA DE OUTRA LOJA', 1, 2");
        inserirProduto(5, "DESCRICAO, GRUPO", "'PRODUTO SEM GRUPO', 99");
    }
    Sessao sessao;
};

// Runs the filter table first, then descending order and paging over the same five products.
TEST_F(ListaProdutosTest, BuscaFiltraPelaColunaSituacaoEGrupo) {
    produtosDeBusca();
    struct Caso {
        ColunaLista coluna;
        const char* texto;
        SituacaoLista situacao;
        int grupo;
        bool porParte;
        const char* esperado;
    };
    // Text columns match from the start unless porParte is set: AGUA finds product 1, and with
    // porParte also REFRIGERANTE DE AGUA. Price and stock are lower bounds: 8 lists product 3 at 8
    // and product 2 at 12.5, and stock 2 keeps product 1 with 5 but drops product 2 with 1. Code
    // is an exact match, and 2X, not being a number, finds nothing.
    const Caso casos[] = {
        {ColunaLista::Descricao, "", SituacaoLista::Ativos, 0, false, "1 5 2"},
        {ColunaLista::Descricao, "AGUA", SituacaoLista::Todos, 0, false, "1"},
        {ColunaLista::Descricao, "AGUA", SituacaoLista::Todos, 0, true, "1 3"},
        {ColunaLista::Descricao, "789100", SituacaoLista::Todos, 0, true, "1 3"}, // barcode from its start
        {ColunaLista::Descricao, "891", SituacaoLista::Todos, 0, true, ""},
        {ColunaLista::Referencia, "S50%", SituacaoLista::Todos, 0, false, "2"}, // "%" typed is itself
        {ColunaLista::Descricao, "'; DROP TABLE PRODUTO --", SituacaoLista::Todos, 0, true, ""},
        {ColunaLista::Descricao, "", SituacaoLista::Inativos, 0, false, "3"},
        {ColunaLista::Descricao, "", SituacaoLista::Todos, 1, false, "1 3"},
        {ColunaLista::Grupo, "", SituacaoLista::Ativos, 0, false, "1 2"}, // no group row: hidden
        {ColunaLista::Codigo, "2", SituacaoLista::Todos, 0, false, "2"},
        {ColunaLista::Codigo, "2X", SituacaoLista::Todos, 0, false, ""},
        {ColunaLista::Preco, "8", SituacaoLista::Todos, 0, false, "3 2"},
        {ColunaLista::Preco, "12,5", SituacaoLista::Todos, 0, false, "2"},
        {ColunaLista::Estoque, "2", SituacaoLista::Todos, 0, false, "1"},
    };
    for (const Caso& c : casos) {
        // Searching by part is a setting of the company row and not a field of the filter, so it
        // has to be written before the list is queried.
        exec("UPDATE EMPRESA SET PESQUISA_POR_PARTE = :P", {{":P", c.porParte ? "S" : "N"}});
        FiltroLista f;
        f.coluna = c.coluna;
        f.texto = QString::fromUtf8(c.texto);
        f.situacao = c.situacao;
        f.grupo = c.grupo;
        EXPECT_EQ(codigos(f).join(' '), QString::fromUtf8(c.esperado))
            << c.texto << " coluna " << static_cast<int>(c.coluna);
    }
    // Counts across both companies. Five rows show that the DROP TABLE text was treated as search
    // text and nothing was removed.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM PRODUTO").toInt(), 5);
    // The column is left at its default, which sorts by description: SABAO, REFRIGERANTE, PRODUTO,
    // AGUA gives 2 3 5 1.
    FiltroLista desc;
    desc.situacao = SituacaoLista::Todos;
    desc.decrescente = true;
    EXPECT_EQ(codigos(desc).join(' '), "2 3 5 1");
    // A grid reads its rows page by page.
    ListaProdutos lista(conexao(), sessao);
    // Four and not five, because contar applies the same company filter as listar.
    EXPECT_EQ(lista.contar(desc), 4);
    QStringList pagina;
    // Skips 1 row and takes 2, so the order 2 3 5 1 yields 3 5.
    for (const LinhaProduto& l : lista.listar(desc, 1, 2))
        pagina << QString::number(l.codigo);
    EXPECT_EQ(pagina.join(' '), "3 5");
}

// Product 1 is sold and is also a component, product 2 has a grade, and product 3 is the kit.
// Together they show which reason is reported first and that a product without ties can go.
TEST_F(ListaProdutosTest, ExclusaoRecusaProdutoReferenciadoNaOrdemDasVerificacoes) {
    criarSeFaltar("VENDAS_DETALHE", "CREATE TABLE VENDAS_DETALHE (CODIGO INTEGER NOT NULL PRIMARY KEY, "
                                    "ID_PRODUTO INTEGER)");
    inserirProduto(1);
    inserirProduto(2);
    inserirProduto(3);
    exec("INSERT INTO VENDAS_DETALHE (CODIGO, ID_PRODUTO) VALUES (1, 1)");
    // FK_PRODUTO is the kit and ID_PRODUTO its component, so product 3 contains product 1.
    exec("INSERT INTO PRODUTO_COMPOSICAO (FK_PRODUTO, ID_PRODUTO, QUANTIDADE) VALUES (3, 1, 1)");
    exec("INSERT INTO PRODUTO_GRADE (CODIGO, FK_PRODUTO, DESCRICAO) VALUES (1, 2, 'P')");
    // The sales' check, as the domain above hands it in.
    struct Vendas : ReferenciasProduto {
        // Gives the reason when a sale points at the product and nullopt when none does. One row
        // is enough to decide, hence FIRST 1.
        std::optional<QString> vinculo(Conexao& c, int codigo) override {
            Consulta q(c, "SELECT FIRST 1 1 FROM VENDAS_DETALHE WHERE ID_PRODUTO = :C");
            q.bind(":C", codigo).executar();
            return q.proximo()
                       ? std::optional(u("Produto não pode ser excluído. Produto vinculado à uma venda!"))
                       : std::nullopt;
        }
    };
    ListaProdutos lista(conexao(), sessao, {std::make_shared<Vendas>()});
    // Sold and also in a kit: the sale comes first.
    EXPECT_EQ(lista.impedimentoExclusao(1),
              u("Produto não pode ser excluído. Produto vinculado à uma venda!"));
    // Product 2 has no sale, so the check handed in returns nullopt and the grade check gets to
    // answer.
    EXPECT_EQ(lista.impedimentoExclusao(2),
              u("Produto não pode ser excluído. Produto vinculado à uma grade!"));
    // excluir must repeat the checks by itself and throw the same text that impedimentoExclusao
    // returns, since a caller may not have asked first.
    try {
        lista.excluir(1);
        FAIL() << "sold product deleted";
    } catch (const Erro& e) {
        EXPECT_EQ(e.mensagem(), u("Produto não pode ser excluído. Produto vinculado à uma venda!"));
    }
    // Removes the component line of kit 3, leaving that product with no composition, grade or
    // sale. Deleting it then takes the table from 3 products to 2.
    exec("DELETE FROM PRODUTO_COMPOSICAO");
    lista.excluir(3);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM PRODUTO").toInt(), 2);
}

// A copy gets its own code, reference and digests and starts without stock, while its components
// are carried over.
TEST_F(ListaProdutosTest, DuplicarGeraDigestosProprioSemEstoqueECopiaComponentes) {
    exec("UPDATE EMPRESA SET UF = 'SC'");
    // The fiscal quantity of 7 and initial stock of 4 are non-zero so that the zeros found in the
    // copy can only come from a reset.
    inserirProduto(1, "DESCRICAO, CODBARRA, QTD_ATUAL, QTD_FISCAL, ESTOQUE_INICIAL, COMPOSICAO, NCM, CFOP",
                   "'KIT FESTA', '7891000000001', 0, 7, 4, 'S', '22021000', '5102'");
    inserirProduto(2);
    exec("INSERT INTO PRODUTO_COMPOSICAO (FK_PRODUTO, ID_PRODUTO, QUANTIDADE, PRECO, TOTAL) "
         "VALUES (1, 2, 3, 2, 6)");
    // A recognisable stale digest is stored in the source, so a digest that was merely copied
    // would be caught.
    exec("UPDATE PRODUTO SET HASH = 'velho', HASH_EST = 'velho'");
    ListaProdutos lista(conexao(), sessao);
    // Codes 1 and 2 are taken, so the copy becomes 3. The checks below rely on that number for its
    // reference and its component rows.
    const int novo = lista.duplicar(1, QDate(2026, 12, 17));
    EXPECT_EQ(novo, 3);
    const std::optional<Produto> copia = Produtos(conexao()).ler(novo);
    ASSERT_TRUE(copia);
    EXPECT_EQ(copia->descricao(), "KIT FESTA NOVO");
    EXPECT_EQ(copia->texto("REFERENCIA"), "3");
    EXPECT_TRUE(copia->valor("CODBARRA").isNull() || copia->texto("CODBARRA") == SemGtin);
    EXPECT_TRUE(copia->estoqueFiscal().isZero());
    EXPECT_TRUE(quantidadeDe(copia->valor("ESTOQUE_INICIAL")).isZero());
    // The stored digest is compared with one computed from the row as read back. It must therefore
    // be calculated after the name, reference and stock of the copy have their final values.
    EXPECT_EQ(copia->texto("HASH"), copia->hash());
    EXPECT_EQ(copia->texto("HASH_EST"), copia->hashEst());
    EXPECT_NE(copia->texto("HASH"), "velho");
    // Component 2 with quantity 3, now under kit 3. The text reads 3.000 because the column keeps
    // three decimals.
    EXPECT_EQ(texto("SELECT ID_PRODUTO || '/' || QUANTIDADE FROM PRODUTO_COMPOSICAO WHERE FK_PRODUTO = 3"),
              "2/3.000");

    // The suffix of the copy, a space and NOVO, adds 5 characters, so 96 becomes 101 and the copy
    // is refused instead of being cut short.
    exec("UPDATE PRODUTO SET DESCRICAO = :D WHERE CODIGO = 2", {{":D", QString(96, 'X')}});
    EXPECT_THROW(lista.duplicar(2, QDate(2026, 12, 17)), Erro);
    // Still the two originals and the first copy: a refused copy must leave no row behind.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM PRODUTO").toInt(), 3);
}

// Needs no database. These are the text rules that the export and the import both stand on.
TEST(PlanilhaProdutos, DivideCamposENumerosComoUmaPlanilha) {
    struct Caso {
        const char* linha;
        QStringList campos;
    };
    // Blanks before a field are dropped but blanks after it stay, and a final semicolon adds an
    // empty last field. Inside quotes a semicolon is text and a doubled quote is one quote. A
    // closing quote ends its field, so the cd after it becomes a field of its own. An empty line
    // has no fields at all, not one empty field.
    const Caso casos[] = {
        {"a;b;c", {"a", "b", "c"}},
        {"a;  \tb ;", {"a", "b ", ""}},
        {"\"x;y\";\"di\"\"z\"", {"x;y", "di\"z"}},
        {"\"ab\"cd;e", {"ab", "cd", "e"}},
        {"", {}},
        {"so", {"so"}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(planilha::dividir(QString::fromUtf8(c.linha)), c.campos) << c.linha;

    struct Numero {
        const char* texto;
        const char* valor;
    };
    // When both separators occur, the last one is the decimal mark, so 1.234,56 and 1,234.56 are
    // the same number. Text that is no number gives 0, which means a caller that must refuse such
    // text has to test it separately, as the import does for abc.
    const Numero numeros[] = {
        {"1.234,56", "1234.56"}, {"1,234.56", "1234.56"}, {" 7,125 ", "7.125"}, {"abc", "0"}, {"", "0"},
        {"-2,5", "-2.5"}};
    for (const Numero& n : numeros)
        EXPECT_EQ(planilha::numero(QString::fromUtf8(n.texto)),
                  *Quantidade::parse(QString::fromUtf8(n.valor)))
            << n.texto;
    // The 6 does not pad: 3.125 keeps its three decimals, while 3 is filled up to the minimum of
    // two.
    EXPECT_EQ(planilha::escreverNumero(*Quantidade::parse("3.125"), 6), "3,125");
    EXPECT_EQ(planilha::escreverNumero(*Quantidade::parse("3"), 6), "3,00");
    // A formula is written as text, and read back as the same text.
    EXPECT_EQ(planilha::escreverTexto("=HYPERLINK(\"x\")"), "\"'=HYPERLINK(\"\"x\"\")\"");
    // Order matters when reading back: dividir first takes off the quotes, then lerTexto removes
    // the apostrophe that kept the formula as text.
    EXPECT_EQ(planilha::lerTexto(planilha::dividir(planilha::escreverTexto("=1+1"))[0]), "=1+1");
    // Windows-1252 both ways, CR LF.
    const QByteArray bytes = planilha::codificar({u("AÇÚCAR €"), "x"});
    // The literal is split after DA because a hex escape takes in all hex digits that follow, and
    // the C and A of CAR would be swallowed. The euro sign is byte 80 in Windows-1252, and the
    // last line ends in CR LF too.
    EXPECT_EQ(bytes, QByteArray("A\xC7\xDA"
                                "CAR \x80\r\nx\r\n"));
    // The final CR LF closes the second line and does not start an empty third one.
    EXPECT_EQ(planilha::decodificar(bytes), QStringList({u("AÇÚCAR €"), "x"}));
    // A UTF-8 byte order mark switches decoding from Windows-1252 to UTF-8 and is not part of the
    // text.
    EXPECT_EQ(planilha::decodificar("\xEF\xBB\xBF" + u("É").toUtf8()), QStringList({u("É")}));
}

// Adds the importer to the fixture and keeps its messages, which double as the failure output of
// most checks.
class ImportacaoTest : public ListaProdutosTest {
protected:
    // Imports lines already in memory. Tests that need the file reader build ImportacaoProdutos
    // themselves and pass what planilha::abrir returns.
    catalogo::ResultadoImportacao importar(const QStringList& linhas) {
        ImportacaoProdutos imp(conexao(), sessao);
        // The callback has to be in place before importar runs, or the messages would not reach
        // the log. It holds this, and the importer is gone before the fixture is.
        imp.registrar = [this](const QString& l) { log << l; };
        return imp.importar(linhas, QDate(2026, 12, 17));
    }
    static QString cabecalho() { return planilha::cabecalho().join(';'); }
    QStringList log;
};

// The three products cover what a sheet can spoil: a semicolon, quotes and a formula in the text,
// accents, stock with three decimals, and an 8-digit barcode, the shortest length accepted.
TEST_F(ImportacaoTest, ExportacaoImportadaDeVoltaFicaIgual) {
    inserirProduto(
        1,
        "DESCRICAO, CODBARRA, REFERENCIA, PR_CUSTO, PR_VENDA, QTD_ATUAL, NCM, CFOP, CSTICMS, CSTS, "
        "SITUACAO_TRIBUTARIA, TIPO",
        "'AGUA; COM GAS', '7891000000001', 'A1', 1.5, 3.25, 10.125, '22021000', '5102', '000', '01', "
        "'T', '00-MERCADORIA PARA REVENDA'");
    inserirProduto(
        2,
        "DESCRICAO, CODBARRA, REFERENCIA, PR_CUSTO, PR_VENDA, QTD_ATUAL, NCM, CFOP, CSTICMS, CSTS, "
        "SITUACAO_TRIBUTARIA, CEST, GRUPO, TIPO, TIPO_ALIMENTO",
        "'=CMD|\" /C CALC\"!A0', 'SEM GTIN', 'B\"2', 2, 5, 0, '22021000', '5102', '060', '01', 'F', "
        "'0300700', 2, '04-PRODUTO ACABADO', 'B'");
    inserirProduto(
        3,
        "DESCRICAO, CODBARRA, REFERENCIA, PR_CUSTO, PR_VENDA, QTD_ATUAL, NCM, CFOP, CSTICMS, CSTS, "
        "SITUACAO_TRIBUTARIA, TIPO",
        "'SABÃO ÁCIDO', '78910000', 'C3', 0.5, 1, 3, '22021000', '5102', '000', '01', 'I', "
        "'99-OUTROS'");
    // Listing by code fixes the order, so the product with code n is at index n of linhas, after
    // the heading at index 0.
    FiltroLista f;
    f.coluna = ColunaLista::Codigo;
    const QList<LinhaProduto> antes = ListaProdutos(conexao(), sessao).listar(f);
    ASSERT_EQ(antes.size(), 3);
    QStringList linhas{cabecalho()};
    for (const LinhaProduto& l : antes)
        linhas << planilha::linha(l, 3);
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("produtos.csv");
    planilha::gravarArquivo(arquivo, linhas);

    // Into an empty database: every line becomes a new product equal to its source.
    exec("DELETE FROM PRODUTO");
    const catalogo::ResultadoImportacao r = importar(planilha::lerArquivo(arquivo));
    EXPECT_EQ(r.fim, catalogo::ResultadoImportacao::Fim::Concluida) << log.join('\n').toStdString();
    EXPECT_EQ(r.rejeitadas, 0) << log.join('\n').toStdString();
    EXPECT_EQ(r.gravadas, 3);
    f.coluna = ColunaLista::Referencia;
    QList<LinhaProduto> depois = ListaProdutos(conexao(), sessao).listar(f);
    ASSERT_EQ(depois.size(), 3);
    // The products receive new codes on import, so the references A1, B"2 and C3 restore the
    // original order and pair each row with its source line.
    std::sort(depois.begin(), depois.end(), [](auto& a, auto& b) { return a.referencia < b.referencia; });
    for (int i = 0; i < 3; ++i) {
        // Both sides are written and split the same way, so the comparison covers the sheet's
        // columns other than the key.
        QStringList campos = planilha::dividir(planilha::linha(depois[i], 3));
        QStringList origem = planilha::dividir(linhas[i + 1]);
        campos.removeFirst(); // the key is new
        origem.removeFirst();
        EXPECT_EQ(campos, origem);
    }
    EXPECT_EQ(depois[1].descricao, "=CMD|\" /C CALC\"!A0"); // a formula stays text (upper-cased as names are)
    EXPECT_EQ(depois[0].estoque, *Quantidade::parse("10.125"));
    EXPECT_TRUE(linhas[2].endsWith(";Bar")) << linhas[2].toStdString();
    EXPECT_EQ(depois[1].tipoAlimento, "B") << "the bar item stays the bar's";
    // Product 1 was inserted without naming TIPO_ALIMENTO and is exported as Cozinha.
    EXPECT_TRUE(linhas[1].endsWith(";Cozinha"));
    // Stock from the sheet ends up in the quantity listed above, 10.125 for the first product, and
    // leaves the initial stock alone.
    EXPECT_EQ(escalar("SELECT SUM(ESTOQUE_INICIAL) FROM PRODUTO").toInt(), 0);
}

// Sends one sheet with a different mistake on nearly every line, to check that each refusal names
// its own line and does not stop the lines after it.
TEST_F(ImportacaoTest, CadaRecusaNaLinhaDoArquivo) {
    inserirEmpresa(2, "SP");
    inserirProduto(1, "DESCRICAO, CODBARRA, CSTICMS", "'EXISTENTE', '7891000000001', '000'");
    inserirProduto(2, "DESCRICAO, EMPRESA", "'DE OUTRA LOJA', 2");
    // Builds a line of 17 columns: five here and twelve from resto. Key 9 belongs to no product,
    // so an existing one is found by its name. Passing the three texts to one arg call keeps a
    // percent sign in one of them from being taken as a marker.
    const auto l = [&](const char* nome, const char* barras, const char* resto) {
        return QStringLiteral("9;%1;%2;GERAL;R1;%3").arg(u(nome), u(barras), u(resto));
    };
    // The number beside a line is its position in the sheet. Type 1 fails for its length and type
    // 11 for its value, CST 060 is refused for want of a CEST, and 1 cx is refused instead of
    // being read as 1. The empty string ends the import, so the line after it is never considered.
    const QStringList linhas = {
        cabecalho(),
        l("NOVO A", "", "1,00;2,00;1;00;Não;Não;22021000;;5102;000;01;TRIBUTADO"),          // 2 ok
        l("NOVO B", "123456789", "1,00;2,00;1;00;Não;Não;22021000;;5102;000;01;TRIBUTADO"), // 3
        l("NOVO C", "7891000000001", "1;2;1;00;Não;Não;22021000;;5102;000;01;TRIBUTADO"),   // 4
        l("NOVO D", "", "1;0;1;00;Não;Não;22021000;;5102;000;01;TRIBUTADO"),                // 5
        l("NOVO E", "", "1;2;-1;00;Não;Não;22021000;;5102;000;01;TRIBUTADO"),               // 6
        l("NOVO F", "", "1;2;1;1;Não;Não;22021000;;5102;000;01;TRIBUTADO"),                 // 7
        l("NOVO G", "", "1;2;1;11;Não;Não;22021000;;5102;000;01;TRIBUTADO"),                // 8
        l("NOVO H", "", "1;2;1;00;Não;Não;2202100;;5102;000;01;TRIBUTADO"),                 // 9
        l("NOVO I", "", "1;2;1;00;Não;Não;22021000;;9999;000;01;TRIBUTADO"),                // 10
        l("NOVO J", "", "1;2;1;00;Não;Não;22021000;;5102;000;01;OUTRO"),                    // 11
        l("NOVO K", "", "1;2;1;00;Não;Não;22021000;;5102;060;01;TRIBUTADO"),                // 12
        l("NOVO L", "", "1;2;1;00;Não;Não;22021000;;5102;000;77;TRIBUTADO"),                // 13
        l("EXISTENTE", "", "0;2;1;00;Não;Não;22021000;;5102;000;01;TRIBUTADO"),             // 14
        "9;;;;",                                                                            // 15
        "9;SO;TRES",                                                                        // 16
        l("KIT NOVO", "", "1;2;0;00;Não;Sim;22021000;;5102;000;01;TRIBUTADO"),              // 17
        l("DE OUTRA LOJA", "", "1,00;2,00;1;00;Não;Não;22021000;;5102;000;01;TRIBUTADO"),   // 18 ok: new
        l("NOVO M", "", "1;2;abc;00;Não;Não;22021000;;5102;000;01;TRIBUTADO"),              // 19
        l("EXISTENTE", "", "1;2;1 cx;00;Não;Não;22021000;;5102;000;01;TRIBUTADO"),          // 20
        "",
        l("DEPOIS DO BRANCO", "", "1;2;1;00;Não;Não;22021000;;5102;000;01;TRIBUTADO"),
    };
    const catalogo::ResultadoImportacao r = importar(linhas);
    const QString todo = log.join('\n');
    const QStringList esperados = {
        u("Erro: Linha 3: Código de barras inválido. Verifique tamanho do campo (min=8/máx=14)"),
        u("Erro: Linha 4: Código de barras já cadastrado"),
        u("Erro: Linha 5: Preço inválido"),
        u("Erro: Linha 6: Estoque inválido"),
        u("Erro: Linha 7: Tipo inválido. Verifique tamanho do campo (máx=2)"),
        u("Erro: Linha 8: Tipo inválido"),
        u("Erro: Linha 9: NCM inválido. Verifique tamanho do campo (máx=8)"),
        u("Erro: Linha 10: CFOP não existe"),
        u("Erro: Linha 11: Situação tributária inválida"),
        u("Erro: Linha 12: CEST inválido. Verifique tamanho do campo (máx=7)"),
        u("Erro: Linha 13: PIS/COFINS inválido"),
        u("Erro: Linha 14: Custo inválido"),
        u("Linha 15: registro inválido, registro em branco!"),
        u("Erro: Linha 16: registro inválido, quantidade de colunas \"3\" diferente do esperado \"18\"!"),
        u("Erro: Linha 17: Produto com composição deve ser cadastrado no cadastro de produtos, com seus "
          "componentes"),
        u("Erro: Linha 19: Estoque inválido: \"abc\" não é um número"),
        u("Erro: Linha 20: Estoque inválido: \"1 cx\" não é um número"),
    };
    for (const QString& e : esperados)
        EXPECT_TRUE(log.contains(e)) << e.toStdString() << "\n" << todo.toStdString();
    EXPECT_EQ(r.rejeitadas, esperados.size()) << todo.toStdString();
    EXPECT_EQ(r.gravadas, 2);
    EXPECT_FALSE(todo.contains("DEPOIS DO BRANCO"));
    // The other company's product is untouched; the group is the company's own, made once.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM PRODUTO WHERE DESCRICAO = 'DE OUTRA LOJA'").toInt(), 2);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM GRUPO WHERE DESCRICAO = 'GERAL' AND EMPRESA = 1").toInt(), 1);
    EXPECT_EQ(escalar("SELECT PR_CUSTO FROM PRODUTO WHERE CODIGO = 1").toInt(), 1);
    // The line with stock abc must not become a product with stock 0, the value planilha::numero
    // gives for such text.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM PRODUTO WHERE DESCRICAO = 'NOVO M'").toInt(), 0);
}

// An NCM is judged as the product form judges it: while the IBPT table is empty any code of 8 characters is
// kept, with one notice for the run; once the table is loaded, a code it lacks is refused.
TEST_F(ImportacaoTest, NcmSemTabelaIbptMantidoComUmAviso) {
    inserirProduto(1, "DESCRICAO, NCM, CSTICMS", "'EXISTENTE', '00000000', '000'");
    // The leading semicolon leaves the barcode empty. Chained arg calls fill the lowest marker
    // first: the reference number, then the NCM.
    const QString resto = u(";GERAL;R%1;1,00;2,00;1;00;Não;Não;%2;;5102;000;01;TRIBUTADO");
    const QStringList linhas = {cabecalho(), "1;EXISTENTE;" + resto.arg(1).arg("00000000"),
                                "2;NOVO;" + resto.arg(2).arg("00000000"),
                                "3;OUTRO;" + resto.arg(3).arg("1234567")};
    const QString aviso = u("A tabela IBPT não está carregada: os NCM da planilha foram mantidos sem "
                            "conferência.\r\nCarregue a tabela IBPT (Lei Federal 12.741/12) em Fiscal → "
                            "IBPT/NCM.");
    // Removes the row the fixture inserted, since the lenient rule depends on the table having no
    // rows at all.
    exec("DELETE FROM IBPT");
    catalogo::ResultadoImportacao r = importar(linhas);
    // The two codes of 8 characters are kept. The third has 7 and is refused even now, because the
    // length check does not need the table.
    EXPECT_EQ(r.gravadas, 2) << log.join('\n').toStdString();
    EXPECT_EQ(r.rejeitadas, 1);
    EXPECT_EQ(log.count(aviso), 1) << log.join('\n').toStdString();
    EXPECT_EQ(r.avisos, QStringList{aviso});
    EXPECT_TRUE(log.contains(u("Erro: Linha 4: NCM inválido. Verifique tamanho do campo (máx=8)")));
    EXPECT_EQ(texto("SELECT NCM FROM PRODUTO WHERE DESCRICAO = 'NOVO'"), "00000000");

    // One row is enough for the table to count as loaded, and from then on an NCM is looked up.
    exec("INSERT INTO IBPT (CODIGO, DESCRICAO) VALUES ('22021000', 'AGUA')");
    log.clear();
    // Takes the heading and the two lines with 00000000. Both are refused, even the one for
    // product 1, which already has that NCM stored.
    r = importar(linhas.mid(0, 3));
    EXPECT_EQ(r.gravadas, 0);
    EXPECT_TRUE(r.avisos.isEmpty());
    EXPECT_TRUE(log.contains(u("Erro: Linha 2: NCM não existe. Verifique se a tabela IBPT (Lei Federal "
                               "12.741/12) está atualizada")))
        << log.join('\n').toStdString();
}

// "Bar/Cozinha" is the sheet's last column: "Bar" or "Cozinha" (any case) sets the product's, a blank or a
// sheet written before the column (17 columns) leaves it as it is, anything else refuses the line.
TEST_F(ImportacaoTest, BarOuCozinhaNaUltimaColuna) {
    inserirProduto(1, "DESCRICAO, TIPO_ALIMENTO, CSTICMS", "'CERVEJA', 'B', '000'");
    const QString resto = u("1,00;2,00;1;00;Não;Não;22021000;;5102;000;01;TRIBUTADO");
    // COALESCE turns a null into the word nulo, so a value that was never set can be told from an
    // empty text.
    const auto tipo = [&](const char* nome) {
        return texto("SELECT COALESCE(TIPO_ALIMENTO, 'nulo') FROM PRODUTO WHERE DESCRICAO = :D",
                     {{":D", QString::fromLatin1(nome)}});
    };
    // Rebuilds the older heading of 17 columns by leaving out the last one, and checks that such a
    // sheet is still accepted whole.
    const QStringList antigo = planilha::cabecalho().mid(0, planilha::ColunasSemBarCozinha);
    ASSERT_EQ(importar({antigo.join(';'), "9;CERVEJA;;GERAL;R1;" + resto}).gravadas, 1)
        << log.join('\n').toStdString();
    EXPECT_EQ(tipo("CERVEJA"), "B") << "a sheet without the column keeps the bar item";
    log.clear();
    const catalogo::ResultadoImportacao r = importar(
        {cabecalho(), "9;CERVEJA;;GERAL;R1;" + resto + ";cozinha", "9;SUCO;;GERAL;R2;" + resto + ";Bar",
         "9;PUDIM;;GERAL;R3;" + resto, "9;CAFE;;GERAL;R4;" + resto + ";Copa"});
    EXPECT_EQ(r.gravadas, 3) << log.join('\n').toStdString();
    EXPECT_TRUE(log.contains(u("Erro: Linha 5: Bar/Cozinha inválido: use Bar ou Cozinha")))
        << log.join('\n').toStdString();
    EXPECT_EQ(tipo("CERVEJA"), "C");
    EXPECT_EQ(tipo("SUCO"), "B");
    EXPECT_EQ(tipo("PUDIM"), "nulo") << "a line without the last column sets nothing";
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM PRODUTO WHERE DESCRICAO = 'CAFE'").toInt(), 0);
}

// The sheet's type "09" makes a service (no stock moves for it); an update keeps the switch the product form
// set unless the line takes the product out of the services type.
TEST_F(ImportacaoTest, TipoServicosFazServicoEAtualizacaoGuardaOInterruptor) {
    // The stored type is the full text, while the sheet gives just its two-digit code. INSTALACAO
    // is a service with a goods type, a state the import alone would not produce.
    inserirProduto(1, "DESCRICAO, SERVICO, TIPO, CSTICMS",
                   "'INSTALACAO', 'S', '00-MERCADORIA PARA REVENDA', '000'");
    inserirProduto(2, "DESCRICAO, SERVICO, TIPO, CSTICMS", "'REVISAO', 'S', '09-SERVIÇOS', '000'");
    inserirProduto(3, "DESCRICAO, SERVICO, TIPO, CSTICMS",
                   "'LIMPEZA', 'N', '00-MERCADORIA PARA REVENDA', '000'");
    const struct {
        const char* nome;
        const char* tipo;
        const char* servico;
    } casos[] = {
        {"MAO DE OBRA", "09", "S"}, // new, services type
        {"PARAFUSO", "00", "N"},    // new, goods
        {"INSTALACAO", "00", "S"},  // set in the form, kept
        {"REVISAO", "00", "N"},     // leaves the services type
        {"LIMPEZA", "09", "S"},     // enters it
    };
    QStringList linhas{cabecalho()};
    int r = 0;
    // Gives each product its own reference, R1 to R5, and key 9, so the three existing products
    // are found by name.
    for (const auto& c : casos)
        linhas << QStringLiteral("9;%1;;GERAL;R%2;1,00;2,00;0;%3;Não;Não;22021000;;5102;000;01;TRIBUTADO")
                      .arg(QLatin1String(c.nome))
                      .arg(++r)
                      .arg(QLatin1String(c.tipo));
    // Stops here if a line was refused, because the loop below reads a stored row for each case.
    ASSERT_EQ(importar(linhas).gravadas, std::size(casos)) << log.join('\n').toStdString();
    for (const auto& c : casos)
        EXPECT_EQ(texto("SELECT SERVICO FROM PRODUTO WHERE DESCRICAO = :D", {{":D", QLatin1String(c.nome)}}),
                  QLatin1String(c.servico))
            << c.nome;
}

TEST_F(ImportacaoTest, CabecalhoInvalidoParaAntesDasLinhas) {
    QString trocado = cabecalho();
    // Dropping the accent keeps the number of columns right, so the heading passes the first check
    // and fails on the column's name. That is why the third case has a different message.
    trocado.replace(u("Pesável"), "Pesavel");
    const struct {
        QStringList linhas;
        const char* mensagem;
    } casos[] = {
        {{}, "Erro: Cabeçalho da planilha inválido!"},
        {{"Código;Nome"}, "Erro: Cabeçalho da planilha inválido!"},
        {{trocado, "1;X;;G;R;1;2;1;00;Não;Não;;;;;;"}, "Erro: Coluna da planilha fiscal inválida!"},
    };
    for (const auto& c : casos) {
        log.clear();
        const catalogo::ResultadoImportacao r = importar(c.linhas);
        EXPECT_EQ(r.fim, catalogo::ResultadoImportacao::Fim::CabecalhoInvalido);
        // value(0) gives an empty string when nothing was logged, so the check fails plainly where
        // indexing an empty list would abort the run.
        EXPECT_EQ(log.value(0), u(c.mensagem));
    }
    // The third case carries a product line under its bad heading, and it must not have been
    // stored.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM PRODUTO").toInt(), 0);
    // A valid heading with no lines after it is a complete import of nothing, not an error.
    const catalogo::ResultadoImportacao vazio = importar({cabecalho()});
    EXPECT_EQ(vazio.fim, catalogo::ResultadoImportacao::Fim::Concluida);
    EXPECT_EQ(vazio.rejeitadas, 0);
    EXPECT_THROW(planilha::lerArquivo("/nao/existe.csv"), Erro);
    try {
        planilha::abrir("/nao/existe.csv");
    } catch (const Erro& e) {
        EXPECT_EQ(e.mensagem(), u("Arquivo \"/nao/existe.csv\" não encontrado!"));
    }
}

// Amounts beyond what the columns hold are refused by the column's name, never stored as 0.
TEST_F(ImportacaoTest, ValoresGrandesDemaisRecusadosPeloNome) {
    inserirProduto(1, "DESCRICAO, PR_CUSTO, PR_VENDA, QTD_ATUAL", "'EXISTENTE', 1.5, 3, 4");
    const QString resto = u("00;Não;Não;22021000;;5102;000;01;TRIBUTADO");
    const QString enorme = "99999999999999999999,99";
    const QStringList linhas = {
        cabecalho(),
        "9;NOVO A;;GERAL;R1;" + enorme + ";2,00;1;" + resto,     // 2
        "9;NOVO B;;GERAL;R2;1,00;" + enorme + ";1;" + resto,     // 3
        "9;NOVO C;;GERAL;R3;1,00;2,00;1000000000000;" + resto,   // 4: beyond the stock column
        "9;EXISTENTE;;GERAL;R4;-" + enorme + ";2,00;1;" + resto, // 5
        "9;NOVO D;;GERAL;R5;999.999.999.999,99;2,00;1;" + resto, // 6: the largest taken
    };
    const catalogo::ResultadoImportacao r = importar(linhas);
    const QString todo = log.join('\n');
    for (const char* e : {"Erro: Linha 2: Valor de Custo grande demais: o máximo é 999.999.999.999,99",
                          "Erro: Linha 3: Valor de Venda grande demais: o máximo é 999.999.999.999,99",
                          "Erro: Linha 4: Estoque grande demais: o máximo é 999.999.999.999,99",
                          "Erro: Linha 5: Valor de Custo grande demais: o máximo é 999.999.999.999,99"})
        EXPECT_TRUE(log.contains(u(e))) << e << "\n" << todo.toStdString();
    EXPECT_EQ(r.rejeitadas, 4) << todo.toStdString();
    EXPECT_EQ(r.gravadas, 1);
    // EXISTENTE and NOVO D: none of the four refused lines added a product.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM PRODUTO").toInt(), 2);
    EXPECT_EQ(texto("SELECT PR_CUSTO FROM PRODUTO WHERE DESCRICAO = 'EXISTENTE'"), "1.5");
    // The maximum itself is accepted and stored to the last cent.
    EXPECT_EQ(texto("SELECT PR_CUSTO FROM PRODUTO WHERE DESCRICAO = 'NOVO D'"), "999999999999.99");
}

// The sheet can't carry components: "Sim" on an existing product makes no kit of it, and keeps a kit a kit.
TEST_F(ImportacaoTest, AtualizacaoNaoFazKitSemComponentes) {
    inserirProduto(1, "DESCRICAO, QTD_ATUAL, COMPOSICAO", "'REFRI', 0, 'N'");
    inserirProduto(2, "DESCRICAO, QTD_ATUAL, COMPOSICAO", "'KIT FESTA', 0, 'S'");
    inserirProduto(3, "DESCRICAO", "'COMPONENTE'");
    exec("INSERT INTO PRODUTO_COMPOSICAO (FK_PRODUTO, ID_PRODUTO, QUANTIDADE) VALUES (2, 3, 2)");
    // Both lines have 17 columns with the tax fields left blank, which the existing kit may have.
    // The two differ in whether the product is already a kit.
    const catalogo::ResultadoImportacao r =
        importar({cabecalho(), u("1;REFRI;;BEBIDAS;R1;1,00;2,00;0;00;Não;Sim;;;;;;"),
                  u("2;KIT FESTA;;BEBIDAS;R2;1,00;9,00;0;00;Não;Sim;;;;;;")});
    EXPECT_TRUE(log.contains(u("Erro: Linha 2: Produto com composição deve ser cadastrado no cadastro de "
                               "produtos, com seus componentes")))
        << log.join('\n').toStdString();
    EXPECT_EQ(r.rejeitadas, 1);
    EXPECT_EQ(r.gravadas, 1);
    EXPECT_EQ(texto("SELECT COMPOSICAO FROM PRODUTO WHERE CODIGO = 1"), "N");
    // The kit line is a real update: its price goes to 9.00 while COMPOSICAO stays S.
    EXPECT_EQ(texto("SELECT COMPOSICAO || '/' || PR_VENDA FROM PRODUTO WHERE CODIGO = 2"), "S/9.00");
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM PRODUTO_COMPOSICAO").toInt(), 1);
}

// A name with a line break and names that begin with an apostrophe come back as they were exported; a quote
// that never closes does not swallow the lines after it.
TEST_F(ImportacaoTest, QuebraDeLinhaEApostrofoVoltamComoForam) {
    // The second name is the hard one: an apostrophe before an equals sign is just what
    // escreverTexto writes for a formula, so the two must stay distinct on the way back.
    const QStringList nomes = {u("CAFÉ\nTORRADO 500G"), u("'=JÁ"), u("'APOSTROFO"), u("''DOIS")};
    // Names are bound as parameters because they contain apostrophes and a line break. The
    // references R0 to R3 follow the order of nomes, for the ordered read at the end.
    for (int i = 0; i < nomes.size(); ++i)
        exec(
            "INSERT INTO PRODUTO (EMPRESA, CODIGO, DESCRICAO, REFERENCIA, GRUPO, DT_CADASTRO, ULT_COMPRA, "
            "ULT_COMPRA_ANTERIOR, PR_CUSTO, MARGEM, PR_VENDA, PR_CUSTO_ANTERIOR, PR_VENDA_ANTERIOR, "
            "QTD_ATUAL, "
            "QTD_MIN, ALIQ_ICM, ALIQ_PIS, ALIQ_COF, NCM, CFOP, CSTICMS, CSTS, SITUACAO_TRIBUTARIA, TIPO) "
            "VALUES (1, :C, :D, :R, 1, '2026-01-01', 0, 0, 1, 0, 2, 0, 0, 1, 0, 0, 0, 0, '22021000', '5102', "
            "'000', '01', 'T', '00-MERCADORIA PARA REVENDA')",
            {{":C", i + 1}, {":D", nomes[i]}, {":R", QStringLiteral("R%1").arg(i)}});
    FiltroLista f;
    f.coluna = ColunaLista::Codigo;
    QStringList linhas{cabecalho()};
    for (const LinhaProduto& l : ListaProdutos(conexao(), sessao).listar(f))
        linhas << planilha::linha(l, 3);
    // Quoted text may run over a line break, as the first name does, so the reader must notice
    // that this quote never closes and go on with the next line.
    linhas << u("9;\"SEM FIM;;GERAL;R8;1;2;1;00;Não;Não;22021000;;5102;000;01;TRIBUTADO")
           << u("9;DEPOIS DA ASPA;;GERAL;R9;1;2;1;00;Não;Não;22021000;;5102;000;01;TRIBUTADO");
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("produtos.csv");
    planilha::gravarArquivo(arquivo, linhas);

    exec("DELETE FROM PRODUTO");
    // The file is read through planilha::abrir and passed on as a reader, not as a list of lines.
    const auto lido = planilha::abrir(arquivo);
    ImportacaoProdutos imp(conexao(), sessao);
    imp.registrar = [this](const QString& l) { log << l; };
    const catalogo::ResultadoImportacao r = imp.importar(*lido, QDate(2026, 12, 17));
    // Four exported names and the line after the open quote are saved. The line with the open
    // quote is the one refused.
    EXPECT_EQ(r.gravadas, 5) << log.join('\n').toStdString();
    EXPECT_EQ(r.rejeitadas, 1) << log.join('\n').toStdString();
    QStringList guardados;
    // R0 to R3 come first and R9 last, so the result lines up with nomes plus the final line.
    Consulta c(conexao(), "SELECT DESCRICAO FROM PRODUTO ORDER BY REFERENCIA");
    c.executar();
    while (c.proximo())
        guardados << c.texto("DESCRICAO");
    EXPECT_EQ(guardados, (nomes + QStringList{u("DEPOIS DA ASPA")}));
}

// Bytes with no character, control characters and a line of 20 MB are refused with their line number and a
// short entry; the lines after them are read; a file over the limit is refused before any line.
TEST_F(ImportacaoTest, ArquivoHostilRecusaLinhasComONumero) {
    // codificar ends the line with CR LF, and chopped(2) takes those two bytes off so that a name
    // and a number can be put in first.
    const QByteArray resto =
        planilha::codificar({u(";;GERAL;R%1;1;2;1;00;Não;Não;22021000;;5102;000;01;TRIBUTADO")}).chopped(2);
    // Works on bytes, because a name with byte 81 could not pass through the Windows-1252 encoder.
    // The number n gives the reference and equals the line's place in the file.
    const auto linha = [&](const QByteArray& nome, int n) {
        return "9;" + nome + QByteArray(resto).replace("%1", QByteArray::number(n)) + "\r\n";
    };
    const QByteArray conteudo = planilha::codificar({cabecalho()}) + linha("SEM \x81 NOME", 2) +
                                linha("COM \x01 CONTROLE", 3) + linha(QByteArray(20 * 1024 * 1024, 'N'), 4) +
                                linha("BOM", 5);
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("hostil.csv");
    {
        // The block closes the file when it ends, so everything written is on disk before
        // planilha::abrir reads it.
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }
    // Opening succeeds in spite of the bad lines. They are refused one at a time during the
    // import.
    const auto lido = planilha::abrir(arquivo);
    ImportacaoProdutos imp(conexao(), sessao);
    imp.registrar = [this](const QString& l) { log << l; };
    const catalogo::ResultadoImportacao r = imp.importar(*lido, QDate(2026, 12, 17));
    const QString todo = log.join('\n');
    for (const char* e : {"Erro: Linha 2: O byte 0x81 não é um caractere do Windows-1252",
                          "Erro: Linha 3: Caractere de controle 0x01",
                          "Erro: Linha 4: Linha com mais de 10.000 caracteres, o limite por linha"})
        EXPECT_TRUE(log.contains(u(e))) << e << "\n" << todo.toStdString();
    EXPECT_EQ(r.rejeitadas, 3);
    EXPECT_EQ(r.gravadas, 1);
    // Keeps the 20 MB line out of the log: an entry may say what is wrong but must not repeat the
    // line.
    EXPECT_LT(todo.size(), 2000);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM PRODUTO").toInt(), 1);
    EXPECT_EQ(texto("SELECT DESCRICAO FROM PRODUTO"), "BOM");

    const QString grande = dir.filePath("grande.csv");
    {
        QFile f(grande);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Resizing gives the file its length without writing 65 MB. The content does not matter,
        // since the size alone decides.
        ASSERT_TRUE(f.resize(65 * 1024 * 1024));
    }
    try {
        planilha::abrir(grande);
        FAIL() << "planilha acima do limite aberta";
    } catch (const Erro& e) {
        // The message gives the file's name without its folder, and planilha::abrir throws it
        // before an importer is even created.
        EXPECT_EQ(e.mensagem(), u("O arquivo \"grande.csv\" tem 65 MB; o limite para importar é 64 MB."));
    }
}

} // namespace
