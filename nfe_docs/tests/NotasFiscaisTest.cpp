/*
 * Runs the NF-e note service against a test database and checks what it returns as well as what it
 * leaves in the tables. The fixture stores one company, two customers and two products, and tests
 * usually go from a new header to a recipient, then items, instalments, cash entry and
 * authorisation. The header object in memory and its stored row are separate things, so a test may
 * change one alone and must read again to see the other. Refusals come in two forms, a thrown Erro
 * or a returned message, and the tests pin which form an operation uses. The last tests script the
 * authority's reply and change the session under a service that is already built.
 */
#include "NotasFiscais.h"
#include "AmostraNFe.h"
#include "BancoTeste.h"
#include "NFeDocsTesteComum.h"
#include "OrtaNFe.h"
#include "OrtaNFeNotasFiscais.h"
#include "ServicoNFe.h"

using namespace ortaga;
using namespace ortaga::nfe;

namespace {

// A company in SP with NF-e series 1, a customer of SP (CPF), one of MG (CNPJ) and products with barcodes.
class NotasFiscaisTest : public test::BancoDadosTest {
protected:
    void SetUp() override {
        BancoDadosTest::SetUp();
        // A fatal assertion leaves only the function it occurs in, so a failed base SetUp still
        // returns here. Without this check the inserts below would run without a usable database
        // and bury the first error.
        if (HasFatalFailure())
            return;
        // N_INICIAL_NFE is 1500 while USAR_NUMERO_INICIAL and PUXA_CFOP_PRODUTO are 'N'. Tests
        // switch these columns with UPDATE, and many expected values below, such as number 1500
        // and document 1500/001, rest on this row.
        exec("INSERT INTO EMPRESA (CODIGO, TIPO, RAZAO, FANTASIA, CNPJ, IE, ENDERECO, BAIRRO, CIDADE, UF, "
             "CEP, "
             "FONE, FUNDACAO, CRT, NFE_SERIE, N_INICIAL_NFE, USAR_NUMERO_INICIAL, PUXA_CFOP_PRODUTO) VALUES "
             "(1, "
             "'JURÍDICA', 'LOJA LTDA', 'LOJA', '11.222.333/0001-81', 'ISENTO', 'RUA A', 'CENTRO', 'SAO "
             "PAULO', "
             "'SP', '01001000', '1133334444', CURRENT_DATE, 3, 1, 1500, 'N', 'N')");
        pessoa(10, "CONSUMIDOR SP", "123.456.789-09", "SP");
        pessoa(11, "CLIENTE O'BRIEN MG", "22.333.444/0001-55", "MG");
        exec("INSERT INTO GRUPO (EMPRESA, CODIGO, DESCRICAO, ATIVO) VALUES (1, 1, 'GERAL', 'S')");
        produto(100, "REFRIGERANTE", "7891234567895", "10.00", "000", "000");
        produto(101, "SEM CODIGO", "", "5.00", "060", "000");
        sessao.empresa = 1;
        sessao.usuario = 1;
    }

    // Both customers get TIPO 'FÍSICA', ISENTO '2' and the same regime, the CNPJ one included. Any
    // difference a test sees between them therefore comes from the document, the state, the name
    // or the code. The name is bound once and fills both RAZAO and FANTASIA.
    void pessoa(int codigo, const char* razao, const char* documento, const char* uf) {
        exec(QStringLiteral(
                 "INSERT INTO PESSOA (CODIGO, EMPRESA, TIPO, CNPJ, IE, RAZAO, FANTASIA, ENDERECO, NUMERO, "
                 "BAIRRO, CODMUN, MUNICIPIO, UF, CEP, CLI, FORN, FUN, FAB, TRAN, ADM, ATIVO, DT_CADASTRO, "
                 "ISENTO, REGIME_TRIBUTARIO) VALUES (:C, 1, 'FÍSICA', :D, ' ', :R, :R, 'RUA', '1', "
                 "'CENTRO', 0, 'CIDADE', :UF, '80000000', 'S', 'N', 'N', 'N', 'N', 'N', 'S', "
                 "CURRENT_DATE, '2', 'NORMAL')"),
             {{":C", codigo},
              {":D", QString::fromUtf8(documento)},
              {":R", QString::fromUtf8(razao)},
              {":UF", QString::fromLatin1(uf)}});
    }

    // An empty barcode is stored as NULL, through a null QVariant of string type, not as empty
    // text. Every product has 18 % ICMS inside the state, ALIQ_ICMS_EXTERNO 4, CFOP 5405 and
    // CFOP_EXTERNO 6404. These differ on purpose from the 12 % and the 5102 expected elsewhere, so
    // a value taken from the wrong column shows.
    void produto(int codigo, const char* descricao, const char* barras, const char* preco, const char* cst,
                 const char* cstExterno) {
        exec(QStringLiteral(
                 "INSERT INTO PRODUTO (EMPRESA, CODIGO, DESCRICAO, CODBARRA, GRUPO, DT_CADASTRO, "
                 "ULT_COMPRA, ULT_COMPRA_ANTERIOR, PR_CUSTO, MARGEM, PR_VENDA, PR_CUSTO_ANTERIOR, "
                 "PR_VENDA_ANTERIOR, QTD_ATUAL, QTD_MIN, ALIQ_ICM, ALIQ_PIS, ALIQ_COF, CSTICMS, "
                 "CST_EXTERNO, ALIQ_ICMS_EXTERNO, CFOP, CFOP_EXTERNO, NCM) VALUES (1, :C, :D, :B, 1, "
                 "CURRENT_DATE, 0, 0, 1, 0, :P, 0, 0, 0, 0, 18, 0, 0, :CST, :CSTE, 4, 5405, 6404, "
                 "'22021000')"),
             {{":C", codigo},
              {":D", QString::fromLatin1(descricao)},
              {":B",
               *barras ? QVariant(QString::fromLatin1(barras)) : QVariant(QMetaType(QMetaType::QString))},
              {":P", QString::fromLatin1(preco)},
              {":CST", QString::fromLatin1(cst)},
              {":CSTE", QString::fromLatin1(cstExterno)}});
    }

    // A new NF-e for the customer, exit with CFOP 5102.
    NotaFiscal nova(NotasFiscais& s, int cliente = 10) {
        // The header is created, read back by its code, changed in memory and then stored with
        // gravar. The CFOP is set before the recipient is chosen because that choice can rewrite
        // it. Both dereferences need a row to exist, so the customer code must be one that SetUp
        // inserted.
        NotaFiscal n = *s.ler(s.criar(QDateTime(QDate(2026, 12, 10), QTime(10, 0))));
        n.cfop = 5102;
        s.escolherDestinatario(n, *s.destinatario(cliente));
        s.gravar(n);
        return n;
    }

    Sessao sessao;
};

// The first NF-e of an empty series takes the start number even with USAR_NUMERO_INICIAL 'N', and
// the next one adds 1: 1500, then 1501.
TEST_F(NotasFiscaisTest, NumeroInicialDaSerieEDepoisSeguinte) {
    NotasFiscais s(conexao(), sessao);
    const NotaFiscal a = *s.ler(s.criar(QDateTime::currentDateTime()));
    const NotaFiscal b = *s.ler(s.criar(QDateTime::currentDateTime()));
    EXPECT_EQ(a.numero, 1500);
    EXPECT_EQ(b.numero, 1501);
    EXPECT_EQ(a.situacao, "1");
    EXPECT_EQ(a.serie, "1");
    EXPECT_EQ(a.modelo, "55");
    EXPECT_EQ(a.tipoFrete, "5");
    EXPECT_EQ(a.movimento, "S");
    EXPECT_EQ(a.cnf.size(), 8);

    // The start number used once again in the same series and company is refused, nothing stored.
    exec("UPDATE EMPRESA SET USAR_NUMERO_INICIAL = 'S'");
    try {
        s.criar(QDateTime::currentDateTime());
        FAIL() << "duplicate number accepted";
    } catch (const Erro& e) {
        EXPECT_EQ(e.mensagem(), "Já existe uma NFe com esta numeração!");
    }
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM NFE_MASTER").toInt(), 2);

    // Another series takes it.
    exec("UPDATE EMPRESA SET NFE_SERIE = 2");
    // Numbers are counted per series, so 1500 is free again in series 2. A creation that succeeds
    // with the flag at 'S' puts it back to 'N', otherwise the next NF-e would ask for the same
    // start number again.
    EXPECT_EQ(s.ler(s.criar(QDateTime::currentDateTime()))->numero, 1500);
    EXPECT_EQ(escalar("SELECT USAR_NUMERO_INICIAL FROM EMPRESA").toString(), "N");
}

TEST_F(NotasFiscaisTest, NumeroInicialQueNaoENumeroDa1ESemSerieNada) {
    // No start number (the register stores 0): an NF-e number starts at 1.
    exec("UPDATE EMPRESA SET USAR_NUMERO_INICIAL = 'S', N_INICIAL_NFE = NULL");
    NotasFiscais s(conexao(), sessao);
    const int codigo = s.criar(QDateTime::currentDateTime());
    // Stops the test here if the note can't be read, since the next line dereferences the result.
    ASSERT_TRUE(s.ler(codigo)) << codigo;
    EXPECT_EQ(s.ler(codigo)->numero, 1);
    EXPECT_EQ(escalar("SELECT USAR_NUMERO_INICIAL FROM EMPRESA").toString(), "N");

    exec("UPDATE EMPRESA SET NFE_SERIE = NULL");
    // A company without a series gets an exception and no row: the count of 1 below is the note
    // created earlier in this test.
    EXPECT_THROW(s.criar(QDateTime::currentDateTime()), Erro);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM NFE_MASTER").toInt(), 1);
}

TEST_F(NotasFiscaisTest, DestinatarioCpfConsumidorFinalEMesmoEstado5102) {
    NotasFiscais s(conexao(), sessao);
    NotaFiscal n = *s.ler(s.criar(QDateTime::currentDateTime()));
    // Starts from an entry with an entry CFOP, so the checks prove that choosing a recipient
    // overwrites both fields: 'E' with 1102 becomes 'S' with 6102 for the customer of another
    // state.
    n.movimento = QStringLiteral("E");
    n.cfop = 1102;
    s.escolherDestinatario(n, *s.destinatario(11)); // MG, CNPJ
    EXPECT_EQ(n.movimento, "S");
    EXPECT_EQ(n.cfop, 6102);
    EXPECT_EQ(n.consumidorFinal, "N");
    EXPECT_EQ(n.nome, "CLIENTE O'BRIEN MG");

    // Choosing again on the same header must undo the first choice: 6102 goes back to 5102, and
    // the final consumer mark changes from N to S although the CPF is stored with dots and a dash.
    s.escolherDestinatario(n, *s.destinatario(10)); // SP, CPF with punctuation
    EXPECT_EQ(n.cfop, 5102);
    EXPECT_EQ(n.consumidorFinal, "S");
    EXPECT_EQ(n.idCliente, 10);
}

TEST_F(NotasFiscaisTest, PesquisaDeDestinatarioTomaOTextoLiteralmente) {
    NotasFiscais s(conexao(), sessao);
    const auto r = s.pesquisarDestinatarios(QStringLiteral("CLIENTE O'BRIEN"));
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r.first().codigo, 11);
    // Read as SQL, this text would match every customer. Taken as plain text it begins no name or
    // document, so the result must be empty.
    EXPECT_TRUE(s.pesquisarDestinatarios(QStringLiteral("' OR 1=1 --")).isEmpty());
    EXPECT_EQ(s.pesquisarDestinatarios(QStringLiteral("22.333")).size(), 1) << "by the start of the CNPJ";
    EXPECT_TRUE(s.pesquisarDestinatarios(QStringLiteral("BRIEN")).isEmpty()) << "at the start only";
    // The service was built before this update and still finds the middle of the name afterwards,
    // so the setting is read at search time and not kept from construction.
    exec("UPDATE EMPRESA SET PESQUISA_POR_PARTE = 'S'");
    EXPECT_EQ(s.pesquisarDestinatarios(QStringLiteral("BRIEN")).size(), 1);
}

TEST_F(NotasFiscaisTest, CodigoDeBarrasComQuantidade) {
    NotasFiscais s(conexao(), sessao);
    NotaFiscal n = nova(s);
    QString msg;
    struct {
        const char* texto;
        bool aceito;
    } casos[] = {{"3*7891234567895", true},
                 {"0*7891234567895", false},
                 {"10000*7891234567895", false},
                 {"2,5*7891234567895", true},
                 {"7891234567895", true}};
    // The text is a quantity, an asterisk and the barcode; without the first two the quantity is
    // 1, and a comma is the decimal sign. 0 and 10000 are refused through the return value and the
    // message, which is cleared each round so that an old refusal can't satisfy a later check.
    for (const auto& c : casos) {
        msg.clear();
        EXPECT_EQ(s.inserirPorCodigoBarras(n, QString::fromLatin1(c.texto), &msg), c.aceito) << c.texto;
        if (!c.aceito) {
            EXPECT_EQ(msg, "Item está com a quantidade inválida!") << c.texto;
        }
    }
    const auto itens = s.itens(n.codigo);
    ASSERT_EQ(itens.size(), 3u);
    EXPECT_EQ(itens[0].qtd, m("3"));
    EXPECT_EQ(itens[0].total, m("30.00"));
    EXPECT_EQ(itens[0].descricao, "REFRIGERANTE");
    EXPECT_EQ(itens[0].cfop, "5102");
    // 3 × 10.00 = 30.00, and 18 % of that is 5.40.
    EXPECT_EQ(itens[0].valorIcms, m("5.40"));
    EXPECT_EQ(itens[1].qtd, m("2.5"));
    EXPECT_EQ(itens[2].qtd, m("1"));
    // Refused lines use up no item number, so the three accepted ones are 1, 2 and 3. The extra
    // parentheses keep the macro from splitting its arguments at the commas inside the braces.
    EXPECT_EQ((std::vector<int>{itens[0].item, itens[1].item, itens[2].item}), (std::vector<int>{1, 2, 3}));
    // The header follows: 30 + 25 + 10.
    EXPECT_EQ(s.ler(n.codigo)->subtotal, m("65.00"));
    EXPECT_EQ(s.ler(n.codigo)->totalIcms, m("11.70"));

    try {
        // An unknown barcode throws, unlike a bad quantity, which returns false and fills the
        // message. A caller has to handle both.
        s.inserirPorCodigoBarras(n, QStringLiteral("999"), &msg);
        FAIL() << "unknown barcode accepted";
    } catch (const Erro& e) {
        EXPECT_EQ(e.mensagem(), "Erro:Produto não encontrado!\r\nEntre em contato com o suporte técnico");
    }
}

TEST_F(NotasFiscaisTest, ItemPrecisaDeCfopAtivoEDestinatario) {
    NotasFiscais s(conexao(), sessao);
    NotaFiscal n = *s.ler(s.criar(QDateTime::currentDateTime()));
    n.cfop = 5102;
    try {
        s.novoItem(n);
        FAIL();
    } catch (const Erro& e) {
        EXPECT_EQ(e.mensagem(), "Cliente não encontrado!");
    }
    // These changes stay in memory and are not stored, yet the refusal moves from the customer to
    // the CFOP: novoItem judges the header it is given, not the saved row.
    n.idCliente = 10;
    n.cfop = 9999;
    try {
        s.novoItem(n);
        FAIL();
    } catch (const Erro& e) {
        EXPECT_EQ(e.mensagem(), "CFOP não encontrado!");
    }
}

TEST_F(NotasFiscaisTest, PreenchimentoPorEstadoDoDestinatario) {
    NotasFiscais s(conexao(), sessao);
    NotaFiscal n = nova(s, 11); // MG
    ItemNFe i = s.novoItem(n);
    // The product code has to be set before preencherDoProduto, which looks the product up by it
    // and fills the rest of the item.
    i.idProduto = 100;
    s.preencherDoProduto(i, n);
    EXPECT_EQ(i.cst, "000");
    EXPECT_EQ(i.aliqIcms, m("12")) << "interstate rate of the table, not ALIQ_ICMS_EXTERNO";
    EXPECT_EQ(i.codBarra, "7891234567895");

    ItemNFe j = s.novoItem(n);
    j.idProduto = 101; // CST 060 inside, 000 outside; no barcode
    s.preencherDoProduto(j, n);
    // A product with a NULL barcode gets this fixed text instead of an empty field.
    EXPECT_EQ(j.codBarra, "SEM GTIN");

    exec("UPDATE PRODUTO SET CST_EXTERNO = '060' WHERE CODIGO = 100");
    ItemNFe k = s.novoItem(n);
    k.idProduto = 100;
    s.preencherDoProduto(k, n);
    EXPECT_EQ(k.aliqIcms, m("4")) << "CST 60 keeps ALIQ_ICMS_EXTERNO";
    EXPECT_EQ(k.cfop, "5102") << "the header's CFOP";

    exec("UPDATE EMPRESA SET PUXA_CFOP_PRODUTO = 'S'");
    // Filling the same item again replaces its CFOP. With the product's CFOP switched on, the
    // customer in MG gets CFOP_EXTERNO 6404 and not the inside code 5405.
    s.preencherDoProduto(k, n);
    EXPECT_EQ(k.cfop, "6404");
}

// With the product's CFOP taken, an item follows the product, then the company's default, then the nature.
TEST_F(NotasFiscaisTest, CfopDoProdutoDaEmpresaOuDaNatureza) {
    exec("UPDATE EMPRESA SET PUXA_CFOP_PRODUTO = 'S'");
    // The customer's state picks the column first, then the search goes down the levels within
    // that column. Take the fifth row: for MG the product has no outside CFOP, so its inside 5405
    // is passed over and the company's outside 6108 is used. With nothing set at either level, the
    // 5102 given by nova remains.
    const struct {
        int cliente;
        const char *produto, *produtoExterno, *empresa, *empresaExterno, *esperado;
    } casos[] = {
        {10, "5405", "6404", "5102", "6102", "5405"},     {10, nullptr, "6404", "5101", "6102", "5101"},
        {10, nullptr, nullptr, nullptr, nullptr, "5102"}, {11, "5405", "6404", "5102", "6102", "6404"},
        {11, "5405", nullptr, "5102", "6108", "6108"},    {11, "5405", nullptr, nullptr, nullptr, "5102"},
    };
    // A null pointer becomes an invalid QVariant, which stores NULL. This makes the level count as
    // not filled in.
    const auto texto = [](const char* v) { return v ? QVariant(QString::fromLatin1(v)) : QVariant(); };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.esperado);
        exec("UPDATE PRODUTO SET CFOP = :C, CFOP_EXTERNO = :E WHERE CODIGO = 100",
             {{":C", texto(c.produto)}, {":E", texto(c.produtoExterno)}});
        exec("UPDATE EMPRESA SET CFOP = :C, CFOP_EXTERNO = :E",
             {{":C", texto(c.empresa)}, {":E", texto(c.empresaExterno)}});
        NotasFiscais s(conexao(), sessao);
        NotaFiscal n = nova(s, c.cliente);
        ItemNFe i = s.novoItem(n);
        i.idProduto = 100;
        s.preencherDoProduto(i, n);
        EXPECT_EQ(i.cfop, c.esperado);
    }
}

TEST_F(NotasFiscaisTest, PrecoUnitarioDoTotal) {
    NotasFiscais s(conexao(), sessao);
    NotaFiscal n = nova(s);
    ItemNFe i = s.novoItem(n);
    i.idProduto = 100;
    s.preencherDoProduto(i, n);
    i.qtd = m("3");
    // The typed total rules and the price is derived from it: 10 / 3 gives 3.333. The total must
    // stay 10.00 and not be worked out again from the rounded price, which would give 9.999.
    i.total = m("10");
    s.gravarItem(n, i);
    const ItemNFe lido = s.itens(n.codigo).front();
    EXPECT_EQ(lido.preco, m("3.333"));
    EXPECT_EQ(lido.total, m("10.00"));

    // This item skips preencherDoProduto, so it has a product code but no description, and
    // gravarItem refuses it.
    ItemNFe semDescricao = s.novoItem(n);
    semDescricao.idProduto = 100;
    try {
        s.gravarItem(n, semDescricao);
        FAIL();
    } catch (const Erro& e) {
        EXPECT_EQ(e.mensagem(), "Informe a descrição do produto");
    }
}

TEST_F(NotasFiscaisTest, ExcluirSegundoDeTresRenumera) {
    NotasFiscais s(conexao(), sessao);
    NotaFiscal n = nova(s);
    QString msg;
    for (const char* q : {"1*", "2*", "3*"})
        s.inserirPorCodigoBarras(n, QLatin1String(q) + QStringLiteral("7891234567895"), &msg);
    auto itens = s.itens(n.codigo);
    // excluirItem takes the item's stored code, not its position. Removing quantity 2 leaves 10.00
    // + 30.00 = 40.00, and the item with quantity 3 moves from position 3 to 2.
    s.excluirItem(n, itens[1].codigo);
    itens = s.itens(n.codigo);
    ASSERT_EQ(itens.size(), 2u);
    EXPECT_EQ(itens[0].item, 1);
    EXPECT_EQ(itens[1].item, 2);
    EXPECT_EQ(itens[1].qtd, m("3"));
    EXPECT_EQ(s.ler(n.codigo)->subtotal, m("40.00"));

    // An NF-e that is not open keeps its items.
    exec("UPDATE NFE_MASTER SET SITUACAO = '2'");
    // The header in memory is changed along with the stored row, so both say the note is no longer
    // open. The deletion is then ignored without an exception.
    n.situacao = QStringLiteral("2");
    s.excluirItem(n, itens[0].codigo);
    EXPECT_EQ(s.itens(n.codigo).size(), 2u);
}

TEST_F(NotasFiscaisTest, SalvarConfereERateiaFrete) {
    NotasFiscais s(conexao(), sessao);
    NotaFiscal n = nova(s);
    n.nome.clear();
    // salvar reports a problem as text and an empty string means success. The test mends one fault
    // at a time, so each call gets as far as the next check.
    EXPECT_EQ(s.salvar(n), "Informe o nome!");
    n.nome = QStringLiteral("CONSUMIDOR SP");
    EXPECT_EQ(s.salvar(n), "Informe os itens da NFe!");
    QString msg;
    for (int k = 0; k < 3; ++k)
        s.inserirPorCodigoBarras(n, QStringLiteral("7891234567895"), &msg);
    n.indPag = 1;
    // The instalments are made while indPag is 1 and it is then set to 0, which leaves a cash note
    // with titles on credit. Deleting the titles further down clears that conflict for the later
    // checks.
    ASSERT_EQ(s.gerarParcelas(n, 2, QDate(2026, 12, 10)), "");
    n.indPag = 0;
    EXPECT_EQ(s.salvar(n), "Você informou a forma de pagamento à vista e gerou parcelas à prazo\r\n"
                           "É necessário corrigir os lançamentos!");
    exec("DELETE FROM CRECEBER");
    n.finalidade = QStringLiteral("3");
    EXPECT_EQ(s.salvar(n), "Informe a chave referenciada da NFe!");
    // The new reference already counts as a row but has no key, so a check that merely counted
    // references would let it pass.
    Referencia r = s.novaReferencia(n.codigo);
    EXPECT_EQ(s.salvar(n), "Informe a chave referenciada da NFe!") << "a blank first reference";
    r.referencia = QStringLiteral("35261211222333000181550010000015001000000010");
    s.gravarReferencia(r);
    n.finalidade = QStringLiteral("0");

    // 10 / 3 is 3.33 for each item, which makes 9.99. The last item takes the missing 0.01, so the
    // shares add up to the header's freight exactly.
    n.frete = m("10");
    EXPECT_EQ(s.salvar(n), "");
    const auto itens = s.itens(n.codigo);
    ASSERT_EQ(itens.size(), 3u);
    EXPECT_EQ(itens[0].frete, m("3.33"));
    EXPECT_EQ(itens[1].frete, m("3.33"));
    EXPECT_EQ(itens[2].frete, m("3.34"));
    // The freight enters the items' ICMS base: 13.33 × 18 % and 13.34 × 18 %.
    EXPECT_EQ(itens[0].valorIcms, m("2.40"));
    const NotaFiscal salvo = *s.ler(n.codigo);
    EXPECT_EQ(salvo.subtotal, m("30.00"));
    EXPECT_EQ(salvo.total, m("40.00"));
    EXPECT_EQ(salvo.baseIcms, m("40.00"));
}

TEST(ParcelasNFe, DiferencaNaPrimeira) {
    // 100 / 3 is cut to 33.33, three of them make 99.99, and the 0.01 left goes to the first
    // instalment. Freight does the opposite and puts its remainder on the last item.
    EXPECT_EQ(dividirParcelas(m("100"), 3), (QList<Currency>{m("33.34"), m("33.33"), m("33.33")}));
    EXPECT_EQ(dividirParcelas(m("100"), 2), (QList<Currency>{m("50"), m("50")}));
    // Less than a cent each gives 0 for all, and the first takes the whole amount. Zero
    // instalments give an empty list instead of a division by zero.
    EXPECT_EQ(dividirParcelas(m("0.01"), 3), (QList<Currency>{m("0.01"), m("0"), m("0")}));
    EXPECT_TRUE(dividirParcelas(m("100"), 0).isEmpty());
}

TEST_F(NotasFiscaisTest, ParcelasDaNota) {
    exec("INSERT INTO FORMA_PAGAMENTO (CODIGO, DESCRICAO, TIPO, INTERVALO) VALUES (4, 'CREDIARIO', 'F', 30)");
    NotasFiscais s(conexao(), sessao);
    NotaFiscal n = nova(s);
    EXPECT_EQ(s.gerarParcelas(n, 3, QDate(2026, 12, 10)), "Informe o valor total da NFe!");
    // Only the header in memory gets the 100; nothing is stored. gerarParcelas splits this value,
    // so it works from the object passed in.
    n.subtotal = n.total = m("100");
    EXPECT_EQ(s.gerarParcelas(n, 3, QDate(2026, 12, 10)),
              "Forma de pagamento selecionada não permite gerar parcelas!");
    n.indPag = 1;
    EXPECT_EQ(s.gerarParcelas(n, 0, QDate(2026, 12, 10)), "Digite o número de parcelas!");
    n.dinheiro = m("99");
    ASSERT_EQ(s.gerarParcelas(n, 3, QDate(2026, 12, 10)), "");
    const auto p = s.parcelas(n.codigo);
    ASSERT_EQ(p.size(), 3);
    EXPECT_EQ(p[0].doc, "1500/001");
    EXPECT_EQ(p[2].doc, "1500/003");
    EXPECT_EQ(p[0].valor, m("33.34"));
    EXPECT_EQ(p[1].valor, m("33.33"));
    // Due dates step by 30 days, not by calendar months: 10 December + 30 days is 9 January, and
    // 30 more is 8 February.
    EXPECT_EQ(p[0].vencimento, QDate(2027, 1, 9));
    EXPECT_EQ(p[1].vencimento, QDate(2027, 2, 8));
    EXPECT_EQ(n.dinheiro, Currency()) << "the instalments take the whole total";
    // What is still open of each title is its own value, not the NF-e's total.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM CRECEBER WHERE VL_RESTANTE <> VALOR").toInt(), 0);
    EXPECT_EQ(escalar("SELECT MAX(HISTORICO) FROM CRECEBER").toString(), "REF. NFe Nº1500");
    EXPECT_EQ(escalar("SELECT MAX(FPG_VENDA) FROM CRECEBER").toInt(), 4);

    // Generating again replaces them; a received one stops it and keeps them all.
    ASSERT_EQ(s.gerarParcelas(n, 2, QDate(2026, 12, 10)), "");
    EXPECT_EQ(s.parcelas(n.codigo).size(), 2);
    exec("UPDATE CRECEBER SET VRECEBIDO = 10 WHERE DOC = '1500/002'");
    // A received instalment raises an exception, while the other refusals in this test return a
    // message. The old titles must survive it, so the count is still 2 and not 0 or 4.
    EXPECT_THROW(s.gerarParcelas(n, 4, QDate(2026, 12, 10)), Erro);
    EXPECT_EQ(s.parcelas(n.codigo).size(), 2);

    // A typed value: what is open follows it.
    s.alterarParcela(s.parcelas(n.codigo)[0].codigo, QDate(2027, 3, 1), m("60"));
    EXPECT_EQ(paraMoeda(escalar("SELECT VL_RESTANTE FROM CRECEBER WHERE DOC = '1500/001'")), m("60"));

    // Cash already in the cash book, or the sale's own titles, refuse it.
    exec("INSERT INTO CAIXA (CODIGO, EMPRESA, EMISSAO, ENTRADA, SAIDA, FK_NFE) VALUES (1, 1, CURRENT_DATE, "
         "5, 0, "
         ":N)",
         {{":N", n.codigo}});
    // Title 1500/002 still has its received amount here, yet the cash book message comes back and
    // nothing is thrown. The cash book check therefore runs before the one for received titles.
    EXPECT_EQ(s.gerarParcelas(n, 2, QDate(2026, 12, 10)), "Já existe lançamento no caixa!");
    exec("DELETE FROM CAIXA");
    exec("INSERT INTO CRECEBER (CODIGO, VALOR, FK_VENDA) VALUES (99, 10, 77)");
    n.fkVenda = 77;
    EXPECT_EQ(s.gerarParcelas(n, 2, QDate(2026, 12, 10)),
              "Operação não permitida!\r\nConta gerada pela venda nº 77");
}

TEST_F(NotasFiscaisTest, LancamentoNoCaixaUmaVez) {
    exec("UPDATE EMPRESA SET ID_PLANO_VENDA = 5, ID_CAIXA_GERAL = 1, COD_FPG_DINHEIRO = 2");
    NotasFiscais s(conexao(), sessao);
    NotaFiscal n = nova(s);
    n.dinheiro = Currency();
    const QDateTime agora(QDate(2026, 12, 10), QTime(15, 0));
    EXPECT_TRUE(s.gerarCaixa(n, agora)) << "made also for a cash part of 0";
    n.dinheiro = m("40");
    // The second call returns false and leaves the first row alone: ENTRADA stays 0, as checked at
    // the end, although the note now has 40 in cash.
    EXPECT_FALSE(s.gerarCaixa(n, agora)) << "a second authorisation finds it";
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM CAIXA WHERE FK_NFE = :N", {{":N", n.codigo}}).toInt(), 1);
    // Joining the columns checks them in one comparison, and a NULL in any of them would make the
    // whole text NULL. The final 1, 5 and 2 are the general cash account, the sales plan and the
    // cash payment form set on the company above.
    EXPECT_EQ(
        escalar("SELECT TIPO_MOVIMENTO || '|' || HISTORICO || '|' || DOC || '|' || FKCONTA || '|' || FKPLANO "
                "|| '|' || FPG FROM CAIXA")
            .toString(),
        "CC|NFe Nº 1500 CONSUMIDOR SP|1500|1|5|2");
    EXPECT_EQ(paraMoeda(escalar("SELECT ENTRADA FROM CAIXA")), Currency());
}

// The authority's answer to the query, scripted.
class DmNFeRoteiro : public pos_fiscal::TdmNFe {
public:
    using TdmNFe::TdmNFe;
    pos_fiscal::RespostaSefaz consulta;
    // Counts the queries made, so a test can prove that a refusal came before the authority was
    // asked.
    int consultas = 0;

protected:
    pos_fiscal::RespostaSefaz consultarProtocolo() override {
        ++consultas;
        // An answer scripted without a key is about the loaded document.
        pos_fiscal::RespostaSefaz r = consulta;
        // The key is put into a copy, so the scripted answer stays without one and can serve for
        // another document. The count is checked first because element 0 exists only once a
        // document is loaded.
        if (r.chave.isEmpty() && OrtaNFe().NotasFiscais().Count() > 0)
            r.chave = OrtaNFe().NotasFiscais()[0].NumID();
        return r;
    }
};

TEST_F(NotasFiscaisTest, RecuperarMoveEstoqueSoNaPrimeiraAutorizacao) {
    exec("INSERT INTO VENDAS_PARAMETROS (EMPRESA, UF, AMBIENTE) VALUES (1, 'SP', 1)");
    exec("UPDATE EMPRESA SET EXIBE_ESTOQUE_FISCAL = 'S', BAIXAR_ESTOQUE_NFE = 'S'");
    exec("UPDATE PRODUTO SET QTD_ATUAL = 10, QTD_FISCAL = 10 WHERE CODIGO = 100");
    NotasFiscais s(conexao(), sessao);
    NotaFiscal n = nova(s);
    QString msg;
    ASSERT_TRUE(s.inserirPorCodigoBarras(n, QStringLiteral("3*7891234567895"), &msg));

    DmNFeRoteiro dm(conexao(), 1);
    // Without stored XML the recovery fails before any query, hence the count of 0 below.
    EXPECT_THROW(s.recuperar(dm, n.codigo), Erro) << "no XML stored";
    EXPECT_EQ(dm.consultas, 0);

    fiscal::nfe::TOrtaNFe componente;
    auto& amostra = componente.NotasFiscais().Add();
    fiscal::nfe::amostra::amostraCompleta(amostra.NFe(), 55, 1);
    exec("UPDATE NFE_MASTER SET XML = :X", {{":X", amostra.GerarXML()}});

    // A reply saying the note is unknown must change nothing: the status stays 1 and the stock
    // stays 10.
    dm.consulta = {true, 217, QStringLiteral("Rejeição: NF-e não consta na base de dados da SEFAZ"), {}, {},
                   0,    {}};
    EXPECT_THROW(s.recuperar(dm, n.codigo), Erro);
    EXPECT_EQ(s.ler(n.codigo)->situacao, "1");
    EXPECT_EQ(paraMoeda(escalar("SELECT QTD_ATUAL FROM PRODUTO WHERE CODIGO = 100")), m("10"));

    dm.consulta = {
        true, 100, QStringLiteral("Autorizado o uso da NF-e"), QStringLiteral("135260000000777"), {}, 0, {}};
    // The first authorisation sets the header and its items to status 2 and takes the 3 units from
    // both stocks: 10 - 3 = 7. With the company's two stock settings at 'S', both columns have to
    // move.
    EXPECT_TRUE(s.recuperar(dm, n.codigo));
    EXPECT_EQ(s.ler(n.codigo)->situacao, "2");
    EXPECT_EQ(paraMoeda(escalar("SELECT QTD_ATUAL FROM PRODUTO WHERE CODIGO = 100")), m("7"));
    EXPECT_EQ(paraMoeda(escalar("SELECT QTD_FISCAL FROM PRODUTO WHERE CODIGO = 100")), m("7"));
    EXPECT_EQ(escalar("SELECT MIN(SITUACAO) FROM NFE_DETALHE").toString(), "2");

    // Asked again, the authorised NF-e moves nothing more.
    EXPECT_TRUE(s.recuperar(dm, n.codigo));
    EXPECT_EQ(paraMoeda(escalar("SELECT QTD_ATUAL FROM PRODUTO WHERE CODIGO = 100")), m("7"));
    EXPECT_EQ(paraMoeda(escalar("SELECT QTD_FISCAL FROM PRODUTO WHERE CODIGO = 100")), m("7"));
}

// The family's service is kept for the context's life: what it hands out works for the session as it stands
// then (another company chosen later has no NF-e series), never for the one it was made with.
TEST_F(NotasFiscaisTest, ServicoDaFamiliaSegueASessaoDoMomento) {
    const ServicoNFe familia(conexao(), sessao);
    // No company 2 exists in the tables, so creation fails if the service follows the changed
    // session. Had it kept the company from its construction, a note would be stored and the count
    // below would be 1.
    sessao.empresa = 2;
    EXPECT_THROW(familia.notas().criar(QDateTime::currentDateTime()), Erro);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM NFE_MASTER").toInt(), 0);
    sessao.empresa = 1;
    const int codigo = familia.notas().criar(QDateTime::currentDateTime());
    EXPECT_EQ(familia.notas().ler(codigo)->fkEmpresa, 1);
    EXPECT_EQ(familia.modulo(QStringLiteral("CAIXA 2"))->Terminal(), QStringLiteral("CAIXA 2"));
}

} // namespace
