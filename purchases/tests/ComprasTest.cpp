/*
 * Exercises purchase entry and finishing against a real Firebird database, from typing items to
 * the stock, payables and cash rows that finishing leaves. A fixture seeds one company, one
 * supplier and two products, and the tests drive a purchase service through create, save, item and
 * finish calls, then compare stored rows with figures worked out by hand. The later tests check
 * that stale copies and failed steps leave nothing half written. The last ones put the same
 * scenario on a private server and rerun this program's child tests as two competing terminals, so
 * parent and child must agree on codes that start at 1 and on the number of purchases.
 */
#include "Compras.h"
#include "BancoTeste.h"
#include "ComprasTesteComum.h"
#include "DevolucoesCompra.h"
#include "DevolucoesVenda.h"
#include "OrtaDFeUtil.h"
#include "ServidorFirebird.h"

#include <gtest/gtest.h>

using namespace ortaga;
using namespace ortaga::compras;

namespace {

// Fixed date, so that due dates and the other dates the tests expect do not depend on the day they
// run.
const QDate kHoje(2026, 3, 1);

// Company 1 in SC with fiscal stock shown, its general cash 10 and purchase plan 20; supplier 5 (PR), product
// 1 (cost 20, price 30, barcode 789) and product 2 with three variants P, M, G.
class ComprasTest : public test::BancoDadosTest {
protected:
    void SetUp() override {
        BancoDadosTest::SetUp();
        // A fatal assertion inside the base SetUp only returns from that function, so its failure
        // has to be tested here before any insert uses the database.
        if (HasFatalFailure())
            return;
        // Two settings in this row are switched by single tests: EXIBE_ESTOQUE_FISCAL starts as
        // 'S' and NT_COMPRA_IMP_CUSTO as 'N'. The cash 10 and plan 20 reappear in the expected
        // cash row of a down payment.
        exec("INSERT INTO EMPRESA (CODIGO, TIPO, RAZAO, FANTASIA, CNPJ, IE, ENDERECO, BAIRRO, CIDADE, UF, "
             "CEP, "
             "FONE, FUNDACAO, EXIBE_ESTOQUE_FISCAL, NT_COMPRA_IMP_CUSTO, LUCRO_PADRAO, ID_CAIXA_GERAL, "
             "ID_PLANO_COMPRA) VALUES (1, 'MATRIZ', 'LOJA LTDA', 'LOJA', '11.222.333/0001-81', 'ISENTO', "
             "'RUA A', 'CENTRO', 'FLORIANOPOLIS', 'SC', '88000000', '4833330000', '2020-01-01', 'S', 'N', 0, "
             "10, 20)");
        exec(
            "INSERT INTO PESSOA (CODIGO, EMPRESA, TIPO, CNPJ, IE, RAZAO, FANTASIA, ENDERECO, NUMERO, BAIRRO, "
            "CODMUN, MUNICIPIO, UF, CEP, CLI, FORN, FUN, FAB, TRAN, ADM, ATIVO, DT_CADASTRO) VALUES (5, 1, "
            "'JURIDICA', '11444777000161', 'ISENTO', 'DISTRIBUIDORA SUL', 'SUL', 'RUA B', '1', 'CENTRO', "
            "4106902, 'CURITIBA', 'PR', '80000000', 'N', 'S', 'N', 'N', 'N', 'N', 'S', '2020-01-01')");
        produto(1, "CAFE", "789", "N");
        produto(2, "CAMISA", "790", "S");
        // The variants get codes 1 to 3 in the order P, M, G, each with no stock and a price of
        // 50. Tests index the variant list by that order, so grade[1] is M.
        for (int g = 1; g <= 3; ++g)
            exec("INSERT INTO PRODUTO_GRADE (CODIGO, FK_PRODUTO, DESCRICAO, QTD, PRECO) VALUES (:C, 2, :D, "
                 "0, 50)",
                 {{":C", g}, {":D", QStringList{"P", "M", "G"}[g - 1]}});
        exec("UPDATE OR INSERT INTO CFOP (CODIGO, DESCRICAO, ATIVO) VALUES (1102, 'COMPRA', 'S') MATCHING "
             "(CODIGO)");
        exec("UPDATE OR INSERT INTO CFOP (CODIGO, DESCRICAO, ATIVO) VALUES (2102, 'COMPRA FORA', 'S') "
             "MATCHING (CODIGO)");
        // This code exists but is inactive, which lets the item checks tell an inactive CFOP apart
        // from one that is simply absent; both must be refused.
        exec("UPDATE OR INSERT INTO CFOP (CODIGO, DESCRICAO, ATIVO) VALUES (1403, 'INATIVO', 'N') MATCHING "
             "(CODIGO)");
        sessao.empresa = 1;
        sessao.usuario = 1;
        sessao.login = QStringLiteral("ADMIN");
        // Built after the seed rows are in and the session is filled, so the service starts with
        // company 1 and user 1.
        servico = std::make_unique<Compras>(conexao(), sessao);
    }
    // Each product starts with real and fiscal stock of 5, cost 20 and sale price 30. The rates
    // 1.65 and 7.6 give the PIS and COFINS amounts expected later, and every stock figure in the
    // tests counts up from that 5.
    void produto(int codigo, const char* nome, const char* barras, const char* grade) {
        exec("INSERT INTO PRODUTO (CODIGO, EMPRESA, DESCRICAO, GRUPO, DT_CADASTRO, ULT_COMPRA, "
             "ULT_COMPRA_ANTERIOR, "
             "PR_CUSTO, MARGEM, PR_VENDA, PR_CUSTO_ANTERIOR, PR_VENDA_ANTERIOR, QTD_ATUAL, QTD_FISCAL, "
             "QTD_MIN, "
             "ALIQ_ICM, ALIQ_PIS, ALIQ_COF, CODBARRA, GRADE, PERC_CUSTO) VALUES (:C, 1, :N, 1, '2026-01-01', "
             "0, 0, "
             "20, 10, 30, 0, 0, 5, 5, 0, 0, 1.65, 7.6, :B, :G, 0)",
             {{":C", codigo}, {":N", nome}, {":B", barras}, {":G", grade}});
    }
    QString texto(const QString& sql, const Parametros& p = {}) { return escalar(sql, p).toString(); }
    // Gives real and fiscal stock as one string with two decimals each, "5.00/5.00" at the start,
    // so a single comparison shows which of the two moved.
    QString estoque(int produto) {
        return texto(
            "SELECT CAST(QTD_ATUAL AS NUMERIC(18,2)) || '/' || CAST(QTD_FISCAL AS NUMERIC(18,2)) FROM "
            "PRODUTO WHERE CODIGO = :P",
            {{":P", produto}});
    }
    // Everything a finalisation may change.
    QString tudo() {
        // Flattens the tables into one string, so equality before and after means nothing compared
        // here changed. The ordered subqueries keep the product and variant lists in code order.
        // PR_CUSTO2 needs the COALESCE because concatenating a null makes the whole entry null,
        // and LIST skips nulls, so the product would vanish from the snapshot. Payables, cash and
        // purchase variant rows enter as counts only.
        return texto(
                   "SELECT LIST(CODIGO || '=' || QTD_ATUAL || '/' || QTD_FISCAL || '/' || PR_CUSTO || '/' || "
                   "COALESCE(PR_CUSTO2, '-') || '/' || PR_VENDA || '/' || MARGEM, ' ') FROM (SELECT * FROM "
                   "PRODUTO ORDER BY CODIGO)") +
               "|" +
               texto("SELECT LIST(CODIGO || '=' || QTD || '/' || PRECO, ' ') FROM (SELECT * FROM "
                     "PRODUTO_GRADE ORDER BY CODIGO)") +
               "|" + texto("SELECT COUNT(*) FROM CPAGAR") + "|" + texto("SELECT COUNT(*) FROM CAIXA") + "|" +
               texto("SELECT LIST(ID || STATUS) FROM COMPRA") + "|" +
               texto("SELECT COUNT(*) FROM COMPRA_GRADE");
    }
    // A typed purchase of supplier 5 with one item of product 1.
    Compra compraCom(const char* qtd, const char* unitario, const QString& nota = QStringLiteral("1234")) {
        // The returned purchase is already stored and still open. salvarItem takes it by reference
        // and refreshes its totals, so callers can use c.total without reading it again; "5" at
        // "20" comes back with a total of 100.
        Compra c = servico->nova(kHoje);
        c.fornecedor = 5;
        c.nome = QStringLiteral("DISTRIBUIDORA SUL");
        c.nrNota = nota;
        c.serie = QStringLiteral("1");
        servico->gravar(c);
        ItemCompra i = servico->novoItem(c);
        servico->aplicarProduto(c, i, *servico->produto(1));
        i.qtd = *Quantidade::parse(QLatin1String(qtd));
        // The price typed here replaces the one aplicarProduto took from the product, so the
        // item's values must be recalculated before it is saved.
        i.vlUnitario = *PrecoUnitario::parse(QLatin1String(unitario));
        recalcularValores(i);
        servico->salvarItem(c, i, {});
        return c;
    }

    // Runs `filtro` as terminals 1 and 2 on a copy of this test's database on a private server; `conferir`
    // then reads the server's database.
    void emDoisTerminais(const char* filtro, const std::function<void(Conexao&)>& conferir) {
        // The connection is closed before the database file is copied and is not reopened here.
        // Afterwards a test must query through the connection handed to conferir, which sees what
        // the terminals wrote; the fixture's own database stays as it was before the copy.
        conexao().desconectar();
        test::ServidorFirebird servidor;
        const QString banco = servidor.copiarBanco(caminhoBanco(), QStringLiteral("compras.fdb"));
        servidor.iniciar();
        // An empty answer means both terminals ran without a failure; otherwise the text itself
        // shows up in the assertion message.
        EXPECT_EQ(servidor.rodarTerminais(banco, QLatin1String(filtro), {1, 2}).toStdString(), "");
        Conexao c(QStringLiteral("ComprasLan"));
        servidor.configurar(c, banco);
        c.conectar();
        conferir(c);
    }

    // Declared before the service so that it is destroyed after it: members are destroyed in
    // reverse order, and the service was built from this session.
    Sessao sessao;
    std::unique_ptr<Compras> servico;
};

TEST_F(ComprasTest, ANewPurchaseIsOpenDatedTodayWithPayablesAndStock) {
    Compra c = servico->nova(kHoje);
    EXPECT_EQ(c.status, "A");
    EXPECT_EQ(textoSituacao(c.status), "ALTERANDO");
    EXPECT_EQ(c.dtEntrada, kHoje);
    EXPECT_EQ(c.dtEmissao, kHoje);
    EXPECT_TRUE(c.geraCp);
    EXPECT_TRUE(c.geraEs);
    EXPECT_FALSE(c.ajustaPv);
    EXPECT_FALSE(c.ehFiscal);
    EXPECT_EQ(c.total, Currency());
    c.fornecedor = 5;
    servico->gravar(c);
    // The id is given by the first save, and it is 1 because each test starts with no purchases.
    // Other tests rely on this numbering.
    EXPECT_EQ(c.id, 1);
    const auto lida = servico->ler(1);
    ASSERT_TRUE(lida);
    EXPECT_EQ(lida->status, "A");
    // The state was never set on the purchase that was saved; reading it back takes it from
    // supplier 5.
    EXPECT_EQ(lida->ufFornecedor, "PR");
    // Flags in column order: payables S, stock S, sale price N, cost price S, fiscal N, read from
    // XML N. Cost adjustment is therefore on by default while sale price adjustment is off.
    EXPECT_EQ(texto("SELECT GERA_CP || GERA_ES || AJUSTA_PV || AJUSTA_PC || EHFISCAL || LEUXML FROM COMPRA"),
              "SSNSNN");
}

TEST_F(ComprasTest, ItemChecksRefuseProductCfopAndCst) {
    Compra c = servico->nova(kHoje);
    c.fornecedor = 5;
    ItemCompra i = servico->novoItem(c);
    // Reads the item by reference, so each call judges its current state. The test mends one fault
    // before adding the next, because only one refusal comes back at a time.
    const auto recusa = [&] {
        const auto r = servico->recusaItem(i);
        return r ? r->mensagem() : QString();
    };
    EXPECT_EQ(recusa(), "Selecione um produto!");
    servico->aplicarProduto(c, i, *servico->produto(1));
    EXPECT_EQ(recusa(), "");
    // Empty, the placeholder dots, an inactive code and an unknown code all get the same message.
    for (const char* cfop : {"", "...", "1403", "9999"}) {
        i.cfop = QLatin1String(cfop);
        EXPECT_EQ(recusa(), "CFOP não encontrado ou inválido") << cfop;
    }
    i.cfop = QStringLiteral("2102");
    i.cstIcm = QStringLiteral("045");
    EXPECT_EQ(recusa(), "CST ICMS inválido!");
    i.cstIcm = QStringLiteral("060");
    // The margin must stay below 100, so 150 is refused and the product's own 10 is put back
    // before the next check.
    i.prMargem = m("150");
    EXPECT_EQ(recusa(), "Margem de lucro deve ser inferior a 100!");
    i.prMargem = m("10");
    i.vfcp = m("-1");
    EXPECT_EQ(recusa(), "Valor inválido!");
    i.vfcp = Currency();
    // The negative amount has been reset, so the two-digit CST is the only fault left. The
    // purchase was never saved before this call, and the count of zero below shows that a refused
    // item does not leave a new header behind.
    EXPECT_THROW(
        {
            i.cstIcm = QStringLiteral("41");
            servico->salvarItem(c, i, {});
        },
        ErroCampo);
    EXPECT_EQ(texto("SELECT COUNT(*) FROM COMPRA"), "0");
}

TEST_F(ComprasTest, SavingTypedItemsComputesTaxesAndHeaderTotals) {
    Compra c = compraCom("2", "100");
    const QList<ItemCompra> itens = servico->itens(c.id);
    ASSERT_EQ(itens.size(), 1);
    EXPECT_EQ(itens[0].item, 1);
    EXPECT_EQ(itens[0].vlItem, m("200"));
    // 200 at 1.65% is 3.30 and at 7.6% is 15.20, the rates coming from the product.
    EXPECT_EQ(itens[0].vlPis, m("3.30"));
    EXPECT_EQ(itens[0].vlCof, m("15.20"));
    // The item keeps the product's cost and sale price as they were when it was typed, 20 and 30,
    // beside the new price of 100.
    EXPECT_EQ(itens[0].prAnterior, m("20"));
    EXPECT_EQ(itens[0].prVendaAnterior, m("30"));
    EXPECT_EQ(itens[0].geraEs, "S");
    EXPECT_EQ(c.subtotal, m("200"));
    EXPECT_EQ(c.totalPis, m("3.30"));
    EXPECT_EQ(c.total, m("200"));
    c.frete = m("5");
    // Changing the freight does not change the total by itself: totalCompra has to be called
    // before saving. Here 200 plus 5 gives 205.
    c.total = totalCompra(c);
    servico->gravar(c);
    EXPECT_EQ(servico->ler(c.id)->total, m("205"));
    // A second item gets the next number and the totals follow.
    ItemCompra outro = servico->novoItem(c);
    servico->aplicarProduto(c, outro, *servico->produto(1));
    // Saved as aplicarProduto left it, with one unit at the product's cost of 20, so the subtotal
    // goes from 200 to 220.
    servico->salvarItem(c, outro, {});
    EXPECT_EQ(servico->itens(c.id).last().item, 2);
    EXPECT_EQ(servico->ler(c.id)->subtotal, m("220"));
    EXPECT_EQ(estoque(1), "5.00/5.00"); // entering items moves no stock
}

TEST_F(ComprasTest, DeletingAnItemTakesItsVariantRowsAndMovesNoStock) {
    Compra c = servico->nova(kHoje);
    c.fornecedor = 5;
    c.nrNota = QStringLiteral("9");
    ItemCompra i = servico->novoItem(c);
    servico->aplicarProduto(c, i, *servico->produto(2));
    i.qtd = *Quantidade::parse("10");
    recalcularValores(i);
    // One row per variant of the product, not yet stored and with quantity zero, for the user to
    // fill in.
    QList<GradeCompra> grade = servico->gradeNova(i);
    ASSERT_EQ(grade.size(), 3);
    EXPECT_EQ(grade[1].descricao, "M");
    grade[0].qtd = *Quantidade::parse("3");
    grade[1].qtd = *Quantidade::parse("4");
    grade[2].qtd = *Quantidade::parse("2");
    // 3 + 4 + 2 makes 9 while the item has 10, so the save is refused. Raising the last row to 3
    // makes the sum match.
    EXPECT_THROW(servico->salvarItem(c, i, grade), ErroCampo);
    grade[2].qtd = *Quantidade::parse("3");
    servico->salvarItem(c, i, grade);
    EXPECT_EQ(servico->grade(i.id).size(), 3);
    // Saving again rebuilds the rows from what the dialog gave.
    servico->salvarItem(c, i, servico->gradeNova(i));
    // Three rows summing to zero are accepted although the item has quantity 10: rows left
    // entirely blank pass where a partial sum of 9 did not. Three rows rather than six shows that
    // the earlier ones were replaced.
    EXPECT_EQ(texto("SELECT COUNT(*) || '/' || SUM(QTD) FROM COMPRA_GRADE"), "3/0.000");

    servico->excluirItem(c, i.id);
    EXPECT_EQ(texto("SELECT COUNT(*) FROM COMPRA_GRADE"), "0");
    EXPECT_EQ(texto("SELECT COUNT(*) FROM COMPRA_ITENS"), "0");
    EXPECT_EQ(servico->ler(c.id)->subtotal, Currency());
    EXPECT_EQ(texto("SELECT LIST(QTD) FROM PRODUTO_GRADE"), "0.000,0.000,0.000");
    // A product without variants gives an empty list. The item is static because the lambda
    // returns its address, which must still be valid when gradeNova reads it after the lambda has
    // ended.
    EXPECT_TRUE(servico
                    ->gradeNova(*[&] {
                        static ItemCompra semGrade;
                        semGrade.produto = 1;
                        return &semGrade;
                    }())
                    .isEmpty());
}

TEST_F(ComprasTest, QuickEntryReadsQuantityAndBarcode) {
    Compra c = servico->nova(kHoje);
    c.fornecedor = 5;
    c.ufFornecedor = QStringLiteral("PR");
    const struct {
        const char* texto;
        const char* qtd;
    } casos[] = {
        {"3*789", "3.000000"}, {"789", "1.000000"}, {"A*789", "1.000000"}, {"2,5 * 789 ", "2.500000"}};
    for (const auto& caso : casos) {
        const ItemCompra i = servico->inserirPorCodigo(c, QLatin1String(caso.texto));
        EXPECT_EQ(i.qtd.toString(), caso.qtd) << caso.texto;
        // The supplier's state PR differs from the company's SC, which selects the interstate code
        // 2102. Once the state is changed to SC the same barcode gets 1102.
        EXPECT_EQ(i.cfop, "2102");
        EXPECT_EQ(i.prVenda, m("30"));
        EXPECT_EQ(i.vlUnitario.toString(2), "20.00");
    }
    c.ufFornecedor = QStringLiteral("SC");
    EXPECT_EQ(servico->inserirPorCodigo(c, QStringLiteral("789")).cfop, "1102");
    try {
        // The quotes are taken as part of the barcode, so the condition in the text does not match
        // every product and the search finds none.
        servico->inserirPorCodigo(c, QStringLiteral("5*000' OR '1'='1"));
        FAIL();
    } catch (const Erro& e) {
        EXPECT_EQ(e.mensagem(), "Produto não encontrado!");
    }
    // Four items from the table and one from the SC entry; the text that was not found added none.
    EXPECT_EQ(servico->itens(c.id).size(), 5);
}

TEST_F(ComprasTest, FinishingRefusesIncompleteAndDuplicatePurchases) {
    Compra c = servico->nova(kHoje);
    // Refusals come in a fixed order, supplier, then note number, then items, so the purchase is
    // completed step by step to reach each message.
    EXPECT_EQ(servico->recusaFinalizacao(c), "Informe o fornecedor!");
    c.fornecedor = 5;
    EXPECT_EQ(servico->recusaFinalizacao(c), "Informe o número da nota!");
    c.nrNota = QStringLiteral(" 1234 ");
    servico->gravar(c);
    EXPECT_EQ(servico->recusaFinalizacao(c), "Informe os itens da compra!");

    Compra primeira = compraCom("1", "10");
    primeira.geraCp = false;
    // No instalments are needed because payables were switched off for this purchase. Finishing it
    // is also what makes its series and number count as taken.
    servico->finalizar(primeira, std::nullopt, kHoje, kAgora);
    EXPECT_EQ(servico->recusaFinalizacao(primeira), "Compra já está fechada!");
    EXPECT_THROW(servico->finalizar(primeira, std::nullopt, kHoje, kAgora), Erro);

    // An open purchase with the same number does not block; a finished one does.
    Compra segunda = compraCom("1", "10");
    // Same supplier, series 1 and number 1234 as the finished purchase. The change to series 2 is
    // made in memory only and clears the refusal, so the check uses the purchase it is given for
    // these fields, not the stored row.
    EXPECT_EQ(servico->recusaFinalizacao(segunda),
              "Já existe uma nota cadastrada com esta série e número para o fornecedor!");
    segunda.serie = QStringLiteral("2");
    EXPECT_EQ(servico->recusaFinalizacao(segunda), "");
}

TEST_F(ComprasTest, FinishingMovesStockAndWritesInstalmentsAndTheDownPayment) {
    Compra c = compraCom("5", "20");
    EXPECT_EQ(c.total, m("100"));
    EXPECT_TRUE(servico->pedeParcelas(c));
    // A purchase that asks for instalments cannot be finished without them; this attempt is
    // refused and the purchase stays open for the real one below.
    EXPECT_THROW(servico->finalizar(c, std::nullopt, kHoje, kAgora), Erro);
    Parcelamento p;
    p.entrada = m("10");
    // The down payment is taken off first: 100 less 10 leaves 90, split into three of 30. Due
    // dates fall 30, 60 and 90 days after 1 March, which gives 31 March, 30 April and 30 May.
    p.parcelas = gerarParcelas(c.id, c.total - p.entrada, 3, 30, kHoje);
    servico->finalizar(c, p, kHoje, kAgora);
    EXPECT_EQ(c.status, "F");
    EXPECT_FALSE(c.ehFiscal);
    EXPECT_EQ(texto("SELECT STATUS || EHFISCAL FROM COMPRA"), "FN");
    EXPECT_EQ(estoque(1), "10.00/5.00"); // no key: real stock only
    EXPECT_EQ(texto("SELECT LIST(DOC || ':' || VALOR || ':' || DTVENCIMENTO || ':' || HISTORICO, ' ') FROM "
                    "(SELECT * FROM CPAGAR ORDER BY DOC)"),
              "1/1:30.00:2026-03-31:REF.COMPRA Nº1 1/2:30.00:2026-04-30:REF.COMPRA Nº1 "
              "1/3:30.00:2026-05-30:REF.COMPRA Nº1");
    // The down payment becomes a cash outflow of 10 in the company's cash 10 and plan 20, not a
    // payable.
    EXPECT_EQ(
        texto("SELECT DOC || ':' || TIPO_MOVIMENTO || ':' || SAIDA || ':' || FKCONTA || ':' || FKPLANO || "
              "':' || HISTORICO FROM CAIXA"),
        "CO.1:CO:10.00:10:20:DISTRIBUIDORA SUL");
}

TEST_F(ComprasTest, FiscalStockMovesOnlyWithAKeyAndTheSetting) {
    const QString chave = fiscal::OrtaDFeUtil::GerarChaveAcesso(
        41, QDateTime(kHoje, QTime(8, 0)), QStringLiteral("11444777000161"), 1, 1234, 1, 87654321);
    Compra c = compraCom("2", "10");
    c.chave = chave;
    c.geraCp = false;
    servico->gravar(c);
    servico->finalizar(c, std::nullopt, kHoje, kAgora);
    EXPECT_TRUE(c.ehFiscal);
    // With an access key and the setting on, both stocks rise from 5 to 7.
    EXPECT_EQ(estoque(1), "7.00/7.00");

    // Changed after the service was built, and the next finish must already obey it: real stock
    // goes from 7 to 10 while fiscal stock stays at 7, even though this purchase has a key too.
    exec("UPDATE EMPRESA SET EXIBE_ESTOQUE_FISCAL = 'N'");
    // Another note number is needed here, since the finished purchase above already holds 1234 in
    // series 1 for this supplier.
    Compra d = compraCom("3", "10", QStringLiteral("77"));
    d.chave = chave;
    d.geraCp = false;
    servico->gravar(d);
    servico->finalizar(d, std::nullopt, kHoje, kAgora);
    EXPECT_EQ(estoque(1), "10.00/7.00");
}

TEST_F(ComprasTest, FinishingAdjustsCostsAndPricesOfTheProducts) {
    exec("UPDATE EMPRESA SET NT_COMPRA_IMP_CUSTO = 'S'");
    Compra c = compraCom("10", "20");
    ItemCompra i = servico->itens(c.id)[0];
    i.desconto = m("5");
    i.vlSt = m("8");
    i.vlIpi = m("6");
    i.frete = m("3");
    i.despesa = m("2");
    i.seguro = m("1");
    i.prVenda = m("30");
    c.leuXml = true; // keeps the values as given
    servico->salvarItem(c, i, {});
    c.ajustaPv = true;
    c.geraCp = false;
    servico->gravar(c);
    servico->finalizar(c, std::nullopt, kHoje, kAgora);
    // Cost is (200 - 5) / 10 = 19.50. Adding 8 + 6 + 3 + 2 + 1 gives 215 / 10 = 21.50 for
    // PR_CUSTO2. PERC_CUSTO is what the second exceeds the first by, 10.26%, and the margin is
    // measured on the second cost: 30 / 21.50 - 1 is 39.5349%.
    EXPECT_EQ(
        texto(
            "SELECT CAST(PR_CUSTO AS NUMERIC(18,2)) || '/' || CAST(PR_CUSTO2 AS NUMERIC(18,2)) || '/' || "
            "CAST(PERC_CUSTO AS NUMERIC(18,2)) || '/' || CAST(MARGEM AS NUMERIC(18,4)) || '/' || PR_VENDA || "
            "'/' || ULT_COMPRA FROM PRODUTO WHERE CODIGO = 1"),
        "19.50/21.50/10.26/39.5349/30.00/1");
}

TEST_F(ComprasTest, VariantRowsEnterStockAndZeroRowsGo) {
    Compra c = servico->nova(kHoje);
    c.fornecedor = 5;
    c.nrNota = QStringLiteral("10");
    c.geraCp = false;
    ItemCompra i = servico->novoItem(c);
    servico->aplicarProduto(c, i, *servico->produto(2));
    i.qtd = *Quantidade::parse("7");
    recalcularValores(i);
    QList<GradeCompra> grade = servico->gradeNova(i);
    grade[0].qtd = *Quantidade::parse("3");
    grade[0].preco = m("12.90");
    grade[2].qtd = *Quantidade::parse("4");
    servico->salvarItem(c, i, grade);
    servico->finalizar(c, std::nullopt, kHoje, kAgora);
    // Each variant grows by its own row, 3 for P and 4 for G. P also takes the price of 12.90
    // typed in its row, and M, with nothing bought, keeps both stock and price.
    EXPECT_EQ(
        texto("SELECT LIST(DESCRICAO || '=' || QTD || '/' || PRECO, ' ') FROM (SELECT * FROM PRODUTO_GRADE "
              "ORDER BY CODIGO)"),
        "P=3.000/12.90 M=0.000/50.00 G=4.000/50.00");
    // M's zero row is removed from the purchase on finishing. The product's own stock still rises
    // by the full 7, from 5 to 12, and the fiscal one stays because there is no key.
    EXPECT_EQ(texto("SELECT LIST(DESCRICAO) FROM COMPRA_GRADE"), "P,G");
    EXPECT_EQ(estoque(2), "12.00/5.00");
}

TEST_F(ComprasTest, AFailureWhileFinishingLeavesEverythingAsItWas) {
    exec("UPDATE EMPRESA SET NT_COMPRA_IMP_CUSTO = 'S'");
    Compra c = servico->nova(kHoje);
    c.fornecedor = 5;
    c.nrNota = QStringLiteral("10");
    c.ajustaPv = true;
    ItemCompra i = servico->novoItem(c);
    servico->aplicarProduto(c, i, *servico->produto(2));
    i.qtd = *Quantidade::parse("2");
    i.vlUnitario = PrecoUnitario::fromInt(15);
    i.prMargem = m("50");
    recalcularValores(i);
    QList<GradeCompra> grade = servico->gradeNova(i);
    grade[0].qtd = *Quantidade::parse("2");
    servico->salvarItem(c, i, grade);
    // Money rows of an earlier attempt, which the finalisation replaces.
    exec("INSERT INTO CPAGAR (CODIGO, FKEMPRESA, FKFORNECE, VALOR, DOC, SITUACAO, FK_COMPRA) VALUES (90, 1, "
         "5, 1, "
         "'X', 'A', :C)",
         {{":C", c.id}});
    // Taken with the old payable already in place, so a failed attempt that removed it without
    // restoring it would show up as a changed count.
    const QString antes = tudo();
    for (const char* etapa : {"financeiro", "precos", "custos", "parcelas", "estoque", "grade"}) {
        // The hook runs with the name of the step just done, and throwing from it simulates a
        // failure at that point. A name that no step reports would let the finish succeed, and
        // EXPECT_THROW would then fail, so this list must follow the service's step names.
        servico->aposEtapa = [etapa](const QString& e) {
            if (e == QLatin1String(etapa))
                throw Erro(QStringLiteral("falha simulada"));
        };
        // Each attempt works on a copy, leaving c untouched for the final run. The copy's status
        // must still be "A" after the failure: the object in memory may not claim a finish that
        // was rolled back.
        Compra tentativa = c;
        Parcelamento p{Currency(), gerarParcelas(c.id, c.total, 2, 30, kHoje)};
        EXPECT_THROW(servico->finalizar(tentativa, p, kHoje, kAgora), Erro) << etapa;
        EXPECT_EQ(tudo(), antes) << etapa;
        EXPECT_EQ(tentativa.status, "A");
    }
    // Without the hook the same purchase finishes normally, which shows the failed attempts left
    // nothing in the way. The old payable 90 is gone and only the two new instalments remain.
    servico->aposEtapa = nullptr;
    servico->finalizar(c, Parcelamento{Currency(), gerarParcelas(c.id, c.total, 2, 30, kHoje)}, kHoje,
                       kAgora);
    EXPECT_NE(tudo(), antes);
    EXPECT_EQ(texto("SELECT COUNT(*) FROM CPAGAR WHERE CODIGO = 90"), "0");
    EXPECT_EQ(texto("SELECT COUNT(*) FROM CPAGAR"), "2");
}

TEST_F(ComprasTest, ASalePriceOfZeroStopsTheFinalisationWithNothingWritten) {
    Compra c = compraCom("1", "10");
    ItemCompra i = servico->itens(c.id)[0];
    i.prVenda = Currency();
    // Marks the values as given, so saving keeps the zero sale price instead of working out
    // another. The zero matters because ajustaPv asks finishing to write sale prices to the
    // products.
    c.leuXml = true;
    servico->salvarItem(c, i, {});
    c.ajustaPv = true;
    c.geraCp = false;
    const QString antes = tudo();
    try {
        servico->finalizar(c, std::nullopt, kHoje, kAgora);
        FAIL();
    } catch (const Erro& e) {
        EXPECT_EQ(e.mensagem(), "Preço de venda inválido para CAFE");
    }
    EXPECT_EQ(tudo(), antes);
}

} // namespace

namespace {

// Two windows (or terminals) hold the same open purchase: the first finishes it, the second is refused and
// its stock and payables are not written again.
TEST_F(ComprasTest, APurchaseHeldTwiceIsFinishedOnce) {
    Compra c = compraCom("5", "20");
    Compra primeira = *servico->ler(c.id);
    Compra segunda = *servico->ler(c.id);
    const Parcelamento p{Currency(), gerarParcelas(c.id, c.total, 2, 30, kHoje)};
    servico->finalizar(primeira, p, kHoje, kAgora);
    EXPECT_EQ(estoque(1), "10.00/5.00");
    const QString depois = tudo();
    // This copy still says "A" in memory, so the refusal has to come from the status stored in the
    // database.
    EXPECT_EQ(servico->recusaFinalizacao(segunda), "Compra já está fechada!");
    try {
        servico->finalizar(segunda, p, kHoje, kAgora);
        ADD_FAILURE() << "finalizou de novo";
    } catch (const Erro& e) {
        EXPECT_EQ(e.mensagem(), "Compra já está fechada!");
    }
    EXPECT_EQ(tudo(), depois);
    EXPECT_EQ(segunda.status, "A");
    // Nor can the second window write its header, items or deletions over the finished purchase.
    Compra lida = segunda;
    segunda.frete = m("7");
    // The second argument is the purchase as this window read it, against which its changes are
    // found. Even with that copy the write is refused, because the stored purchase is closed; the
    // same holds for saving, deleting and quick entry of items.
    EXPECT_THROW(servico->gravar(segunda, &lida), Erro);
    ItemCompra i = servico->itens(c.id)[0];
    i.qtd = *Quantidade::parse("50");
    EXPECT_THROW(servico->salvarItem(segunda, i, {}, &lida), Erro);
    EXPECT_THROW(servico->excluirItem(segunda, i.id, &lida), Erro);
    EXPECT_THROW(servico->inserirPorCodigo(segunda, "789", &lida), Erro);
    EXPECT_EQ(tudo(), depois);
    EXPECT_EQ(texto("SELECT STATUS || FRETE || '/' || COUNT(*) FROM COMPRA C JOIN COMPRA_ITENS I ON "
                    "I.FK_COMPRA = C.ID GROUP BY STATUS, FRETE"),
              "F0.000000/1");
    // A cancelled purchase is not finished either.
    Compra outra = compraCom("1", "10", QStringLiteral("555"));
    outra.geraCp = false;
    // The status is changed directly in the table, so outra still looks open in memory when
    // finishing is tried.
    exec("UPDATE COMPRA SET STATUS = 'C' WHERE ID = :ID", {{":ID", outra.id}});
    EXPECT_THROW(servico->finalizar(outra, std::nullopt, kHoje, kAgora), Erro);
    EXPECT_EQ(estoque(1), "10.00/5.00");
}

// A header is written as its window changed it: what another window changed meanwhile stays, and the
// status is never written back.
TEST_F(ComprasTest, AHeaderSaveWritesOnlyWhatThatWindowChanged) {
    Compra c = compraCom("5", "20");
    // Each window keeps its working copy and an untouched copy of what it read; gravar writes the
    // fields in which the two differ.
    Compra a = *servico->ler(c.id), lidaA = a;
    Compra b = *servico->ler(c.id), lidaB = b;
    a.serie = QStringLiteral("7");
    servico->gravar(a, &lidaA);
    b.frete = m("12.5");
    b.total = totalCompra(b);
    // This window still holds the old series, yet the 7 saved by the other must survive. Its own
    // changes go in: freight 12.50 and total 112.50.
    servico->gravar(b, &lidaB);
    EXPECT_EQ(texto("SELECT SERIE || '/' || FRETE || '/' || TOTAL || '/' || STATUS FROM COMPRA"),
              "7/12.500000/112.500000/A");
    // Nothing changed: nothing written (and nothing refused).
    lidaB = b;
    exec("UPDATE COMPRA SET SERIE = '9'");
    // Both copies are equal, so nothing is written and the series 9 set behind this window's back
    // stays.
    servico->gravar(b, &lidaB);
    EXPECT_EQ(texto("SELECT SERIE FROM COMPRA"), "9");
    // An item saved from a window carries its header changes and the totals, not the other fields.
    ItemCompra i = servico->itens(c.id)[0];
    i.qtd = *Quantidade::parse("6");
    recalcularValores(i);
    b.nrNota = QStringLiteral("4321");
    // The item's 6 units at 20 make 120, and the 12.50 of freight brings the total to 132.50. The
    // note number goes along as a header change, while the series held in memory, older than the
    // stored 9, is not written.
    servico->salvarItem(b, i, {}, &lidaB);
    EXPECT_EQ(texto("SELECT SERIE || '/' || NR_NOTA || '/' || SUBTOTAL || '/' || TOTAL FROM COMPRA"),
              "9/4321/120.000000/132.500000");
}

} // namespace

// Two terminals on one Firebird server finishing the same open purchases at once, and finishing purchase
// returns and sales returns that compete for the same goods: every purchase enters stock and payables once,
// no purchase sends back more than was bought, and no return moves its goods or money twice.
namespace {

// Used by the parents to create the rows and by the children to walk through them, so both sides
// cover the same codes 1 to 12.
constexpr int Quantos = 12;

// This process as terminal 1 or 2 of the tests below, its session and its connection to the server's
// database; nothing when it runs with the rest of the suite.
struct Terminal {
    Sessao sessao;
    // The services are built on this connection, so the Terminal must outlive them.
    std::unique_ptr<Conexao> conexao;
    int numero = 0;
};
std::optional<Terminal> terminalLan() {
    const std::optional<test::TerminalLan> lan = test::TerminalLan::desteProcesso();
    // Not started as a terminal, which is the ordinary case in a full run; the calling test then
    // skips itself.
    if (!lan)
        return std::nullopt;
    test::bancoModelo();
    Terminal t;
    t.numero = lan->numero;
    t.sessao.empresa = 1;
    t.sessao.usuario = lan->numero;
    t.sessao.login = QStringLiteral("ADMIN");
    t.conexao = std::make_unique<Conexao>(QStringLiteral("Terminal%1").arg(lan->numero));
    lan->conectar(*t.conexao);
    return t;
}

// Works on any given connection, unlike the fixture's own helper, so it can read the server's
// copy. No row gives an empty string, the same as a null.
QString textoEm(Conexao& c, const QString& sql) {
    Consulta q(c, sql);
    q.executar();
    return q.proximo() ? q.valor(0).toString() : QString();
}

const QString EstoqueCafe = QStringLiteral("SELECT CAST(QTD_ATUAL AS NUMERIC(18,2)) || '' FROM PRODUTO WHERE "
                                           "CODIGO = 1");

} // namespace

// Terminal of the test below: finishes every purchase, in the same order as the other terminal.
TEST(TerminalComprasLan, FilhoFinalizaAsMesmasCompras) {
    std::optional<Terminal> t = terminalLan();
    if (!t) {
        // The skip returns from the test, so the code below can use t without another check.
        GTEST_SKIP() << "processo filho de TwoTerminalsFinishingTheSamePurchasesEnterEachOnce";
    }
    Compras servico(*t->conexao, t->sessao);
    for (int id = 1; id <= Quantos; ++id) {
        // Both terminals may read the purchase while it is still open, so the decision on who
        // finishes it falls to finalizar.
        Compra compra = *servico.ler(id);
        const Parcelamento p{Currency(), gerarParcelas(id, compra.total, 2, 30, kHoje)};
        try {
            servico.finalizar(compra, p, kHoje, kAgora);
        } catch (const ErroBanco& e) {
            // The database error has its own handler, placed first, so that a lock conflict
            // reaching this point counts as a failure. The loser of the race must instead get the
            // ordinary message that the purchase is already closed.
            ADD_FAILURE() << "compra " << id << ": " << e.mensagem().toStdString();
        } catch (const Erro& e) {
            EXPECT_EQ(e.mensagem().toStdString(), "Compra já está fechada!") << "compra " << id;
        }
    }
}

TEST_F(ComprasTest, TwoTerminalsFinishingTheSamePurchasesEnterEachOnce) {
    // The child looks purchases up by the ids 1 to 12, hence the check that they were given in
    // that order. Separate note numbers keep the duplicate check from refusing them.
    for (int i = 1; i <= Quantos; ++i)
        ASSERT_EQ(compraCom("5", "20", QString::number(1000 + i)).id, i);
    emDoisTerminais("TerminalComprasLan.*", [](Conexao& c) {
        // 5 at the start plus 12 purchases of 5 gives 65. Payables must be 24 rows adding up to
        // 1200, two instalments for each total of 100; any purchase entered twice would raise
        // these figures.
        EXPECT_EQ(textoEm(c, EstoqueCafe), QString::number(5 + 5 * Quantos) + ".00");
        EXPECT_EQ(textoEm(c, "SELECT COUNT(*) || '/' || SUM(VALOR) FROM CPAGAR"),
                  QStringLiteral("%1/%2.00").arg(2 * Quantos).arg(100 * Quantos));
        EXPECT_EQ(textoEm(c, "SELECT COUNT(*) FROM COMPRA WHERE STATUS = 'F'"), QString::number(Quantos));
    });
}

// Terminal of the test below: terminal 1 finishes the returns A (odd codes), terminal 2 the returns B (even
// codes) of the same purchases, and both finish every sales return.
TEST(TerminalDevolucoesLan, FilhoFinalizaDevolucoes) {
    std::optional<Terminal> t = terminalLan();
    if (!t) {
        GTEST_SKIP() << "processo filho de TwoTerminalsFinishingCompetingReturnsNeverReturnTwice";
    }
    DevolucoesCompra compras(*t->conexao, t->sessao);
    DevolucoesVenda vendas(*t->conexao, t->sessao);
    for (int i = 0; i < Quantos; ++i) {
        // Terminal 1 takes 1, 3, 5 up to 23 and terminal 2 takes 2, 4, 6 up to 24. In each round
        // the two returns belong to the same purchase, so they compete for the same 10 units.
        const int codigo = 2 * i + t->numero;
        DevolucaoCompra d = *compras.ler(codigo);
        try {
            compras.finalizar(d);
        } catch (const ErroBanco& e) {
            ADD_FAILURE() << "devolução de compra " << codigo << ": " << e.mensagem().toStdString();
        } catch (const Erro& e) {
            // The terminal whose return comes second finds nothing left to send back, and this
            // refusal is the only one accepted.
            EXPECT_TRUE(e.mensagem().startsWith("Não é possível devolver")) << e.mensagem().toStdString();
        }
        DevolucaoVenda v = *vendas.ler(i + 1);
        // Unlike the purchase returns, a refusal comes back as text, and empty means finished.
        // Both terminals try the same return, so one of them may find it already finished.
        const QString r = vendas.finalizar(v, QDateTime(kHoje, kAgora));
        EXPECT_TRUE(r.isEmpty() || r == "Devolução FINALIZADA não pode ser alterada!") << r.toStdString();
    }
}

TEST_F(ComprasTest, TwoTerminalsFinishingCompetingReturnsNeverReturnTwice) {
    // Purchases of 10 whose returns A and B each hold all 10, as two terminals editing them at once leave
    // them.
    DevolucoesCompra devolucoes(conexao(), sessao);
    for (int i = 1; i <= Quantos; ++i) {
        Compra c = compraCom("10", "20", QString::number(2000 + i));
        servico->finalizar(c, Parcelamento{Currency(), {{QStringLiteral("1"), kHoje, m("200")}}}, kHoje,
                           kAgora);
        for (int lado = 0; lado < 2; ++lado) {
            DevolucaoCompra d = devolucoes.nova(kHoje);
            ASSERT_EQ(devolucoes.importar(d, QString::number(c.id)), "");
            // Written straight to the table so that both returns hold the full 10, whatever the
            // import proposed. The conflict is then left for finishing to resolve.
            exec(
                "UPDATE DEVOLUCAO_COMPRA_D SET QTD_DEVOLVIDA = 10, TOTAL = 200 WHERE FK_DEVOLUCAO_COMPRA_M = "
                ":D",
                {{":D", d.codigo}});
        }
    }
    // A finished sale of 3 units of product 1 per sales return, each return taking them back.
    DevolucoesVenda vendas(conexao(), sessao);
    for (int i = 1; i <= Quantos; ++i) {
        exec(
            "INSERT INTO VENDAS_MASTER (CODIGO, DATA_EMISSAO, SITUACAO, TOTAL, ID_CLIENTE, FKEMPRESA) VALUES "
            "(:C, '2026-03-01', 'F', 90, 5, 1)",
            {{":C", 100 + i}});
        exec("INSERT INTO VENDAS_DETALHE (CODIGO, FKVENDA, ITEM, ID_PRODUTO, QTD, TOTAL) VALUES (:C, :V, 1, "
             "1, "
             "3, 90)",
             {{":C", 1000 + i}, {":V", 100 + i}});
        DevolucaoVenda d = vendas.nova(kHoje);
        ASSERT_EQ(vendas.importar(d, QString::number(100 + i)), "");
        // The child reads sales returns by the codes 1 to 12, so they must be numbered in this
        // order.
        ASSERT_EQ(d.codigo, i);
        ASSERT_EQ(vendas.alterarItem(d, vendas.itens(d.codigo)[0].codigo, *Quantidade::parse("3"), m("30")),
                  "");
        d.tipo = kTrocaMercadoria;
        vendas.gravar(d);
    }
    // Checks the starting point before the race: 5 plus 12 purchases of 10 is 125. The returns
    // prepared so far are open and have moved nothing.
    ASSERT_EQ(texto(EstoqueCafe), QString::number(5 + 10 * Quantos) + ".00");
    emDoisTerminais("TerminalDevolucoesLan.*", [](Conexao& c) {
        // Each purchase sends its 10 back once; each sales return brings its 3 in once.
        EXPECT_EQ(textoEm(c, EstoqueCafe), QString::number(5 + 3 * Quantos) + ".00");
        EXPECT_EQ(textoEm(c, "SELECT COUNT(*) FROM DEVOLUCA_COMPRA_M WHERE SITUACAO = 'F'"),
                  QString::number(Quantos));
        EXPECT_EQ(textoEm(c, "SELECT COUNT(*) FROM DEVOLUCAO_MASTER WHERE SITUACAO = 'F'"),
                  QString::number(Quantos));
        // Adds up the finished returns for each purchase item and takes the largest sum. If both
        // returns of one purchase had gone through, it would be 20 instead of 10.
        EXPECT_EQ(textoEm(c, "SELECT MAX(QTD) || '' FROM (SELECT SUM(D.QTD_DEVOLVIDA) AS QTD FROM "
                             "DEVOLUCAO_COMPRA_D D JOIN DEVOLUCA_COMPRA_M M ON M.CODIGO = "
                             "D.FK_DEVOLUCAO_COMPRA_M WHERE M.SITUACAO = 'F' GROUP BY D.FK_COMPRA_ITEM)"),
                  "10.000");
    });
}
