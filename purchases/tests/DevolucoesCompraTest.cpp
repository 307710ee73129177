/*
 * Runs the purchase return service against a test database: a finished purchase is imported into a
 * return, quantities are set row by row, and finishing the return takes the goods out of stock.
 * SetUp stores the purchases and builds the service anew for each fixture test. The tests then go
 * through the service and check two sides, the messages it gives back and the rows it left in the
 * database. Refused input comes back as a message, with an empty one meaning success, while
 * finalizar throws Erro. The last test checks the date period rule, which needs no database.
 */
#include "DevolucoesCompra.h"
#include "BancoTeste.h"
#include "ComprasTesteComum.h"

#include <gtest/gtest.h>

using namespace ortaga;
using namespace ortaga::compras;

namespace {

// Fixed day, used both to open the returns and as the end of the listing period further down.
// Moved before 1 March 2026, it would leave that period ending before it starts.
const QDate kHojeDevCompra(2026, 3, 10);

// Company 1 with finished purchase 10 (5 of product 1 at 2.00, 3 of kit 3 at 10.00) from supplier 5, open
// purchase 11, and purchase 12 of company 2. Kit 3 is 2 units of product 4.
class DevolucoesCompraTest : public test::BancoDadosTest {
protected:
    void SetUp() override {
        BancoDadosTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the inserts would run on a database that was not prepared.
        if (HasFatalFailure())
            return;
        for (int e : {1, 2})
            exec("INSERT INTO EMPRESA (CODIGO, TIPO, RAZAO, FANTASIA, CNPJ, IE, ENDERECO, BAIRRO, CIDADE, "
                 "UF, CEP, "
                 "FONE, FUNDACAO) VALUES (:E, 'MATRIZ', 'LOJA', 'LOJA', '11444777000161', 'ISENTO', 'RUA', "
                 "'CENTRO', "
                 "'CIDADE', 'SC', '88000000', '4800000000', '2020-01-01')",
                 {{":E", e}});
        exec("INSERT INTO PESSOA (CODIGO, EMPRESA, TIPO, CNPJ, IE, RAZAO, FANTASIA, ENDERECO, NUMERO, "
             "BAIRRO, CODMUN, "
             "MUNICIPIO, UF, CEP, CLI, FORN, FUN, FAB, TRAN, ADM, ATIVO, DT_CADASTRO) VALUES (5, 1, "
             "'JURIDICA', "
             "'11222333000181', 'ISENTO', 'DISTRIBUIDORA', 'D', 'RUA', '1', 'CENTRO', 1, 'CIDADE', 'SC', "
             "'88000000', 'N', 'S', 'N', 'N', 'N', 'N', 'S', '2020-01-01')");
        // Each product starts with 20 in stock, the figure the later stock strings count down
        // from. Only product 3 is marked as composed.
        for (int p : {1, 3, 4})
            exec("INSERT INTO PRODUTO (CODIGO, EMPRESA, DESCRICAO, GRUPO, DT_CADASTRO, ULT_COMPRA, "
                 "ULT_COMPRA_ANTERIOR, PR_CUSTO, MARGEM, PR_VENDA, PR_CUSTO_ANTERIOR, PR_VENDA_ANTERIOR, "
                 "QTD_ATUAL, "
                 "QTD_MIN, ALIQ_ICM, ALIQ_PIS, ALIQ_COF, COMPOSICAO) VALUES (:P, 1, 'P' || :P, 1, "
                 "'2026-01-01', 0, 0, "
                 "1, 0, 2, 0, 0, 20, 0, 0, 0, 0, :K)",
                 {{":P", p}, {":K", p == 3 ? "S" : "N"}});
        exec("INSERT INTO PRODUTO_COMPOSICAO (FK_PRODUTO, ID_PRODUTO, QUANTIDADE) VALUES (3, 4, 2)");
        compra(10, 1, "F");
        compra(11, 1, "A");
        compra(12, 2, "F");
        item(100, 10, 1, "5", "2");
        item(101, 10, 3, "3", "10");
        item(110, 11, 1, "5", "2");
        item(120, 12, 1, "5", "2");
        sessao.empresa = 1;
        sessao.usuario = 1;
        // The session gets company 1 before the service is built from it. That is what makes
        // purchase 12, of company 2, one the service must not find.
        servico = std::make_unique<DevolucoesCompra>(conexao(), sessao);
    }
    void compra(int id, int empresa, const char* status) {
        exec(
            "INSERT INTO COMPRA (ID, EMPRESA, DTENTRADA, DTEMISSAO, FORNECEDOR, GERA_CP, GERA_ES, AJUSTA_PV, "
            "AJUSTA_PC, EHFISCAL, LEUXML, STATUS, SUBTOTAL, FRETE, SEGURO, DESPESAS, DESCONTO, BASE_ICM, "
            "TOTAL_ICM, "
            "BASE_ST, TOTAL_ST, BASE_IPI, TOTAL_IPI, BASE_PIS, TOTAL_PIS, BASE_COF, TOTAL_COF, TOTAL) VALUES "
            "(:ID, "
            ":E, '2026-03-01', '2026-03-01', 5, 'N', 'S', 'N', 'N', 'N', 'N', :S, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
            "0, 0, "
            "0, 0, 0, 0, 0)",
            {{":ID", id}, {":E", empresa}, {":S", status}});
    }
    // Quantity and price are put into the SQL text, so they must be plain numbers with a decimal
    // point; the ids are bound. EMPRESA is 1 even for item 120, so only the header of purchase 12
    // ties it to company 2.
    void item(int id, int compra, int produto, const char* qtd, const char* preco) {
        exec(QStringLiteral(
                 "INSERT INTO COMPRA_ITENS (ID, FK_COMPRA, EMPRESA, ITEM, FK_PRODUTO, DESCRICAO, CFOP, "
                 "CST_ICM, QTD, VL_UNITARIO, VL_ITEM, BASE_ICMS, ALIQ_ICMS, VL_ICMS, BASE_ST, VL_ST, "
                 "BASE_IPI, ALIQ_IPI, VL_IPI, BASE_PIS, ALIQ_PIS, VL_PIS, BASE_COF, ALIQ_COF, VL_COF, "
                 "FRETE1, SEGURO, DESPESA, DESCONTO, QTD_DEVOLVIDA) VALUES (:I, :C, 1, :I, :P, 'P' || :P, "
                 "'1102', '000', %1, %2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)")
                 .arg(QLatin1String(qtd), QLatin1String(preco)),
             {{":I", id}, {":C", compra}, {":P", produto}});
    }
    QString texto(const QString& sql) { return escalar(sql).toString(); }
    // Gives the stock as one string in product order, at first "1=20.0 3=20.0 4=20.0", so a single
    // comparison also catches a change in a product that should have stayed as it was.
    QString estoques() {
        return texto(
            "SELECT LIST(CODIGO || '=' || CAST(QTD_ATUAL AS NUMERIC(18,1)), ' ') FROM (SELECT * FROM "
            "PRODUTO ORDER BY CODIGO)");
    }

    Sessao sessao;
    std::unique_ptr<DevolucoesCompra> servico;
};

TEST_F(DevolucoesCompraTest, OnlyFinishedPurchasesOfTheCompanyWithSomethingLeftAreImported) {
    DevolucaoCompra d = servico->nova(kHojeDevCompra);
    // A number made only of blanks counts as not typed.
    EXPECT_EQ(servico->importar(d, " "), "Digite o número da compra!");
    // An open purchase, one of another company, an unknown number and text that is no number get
    // the same answer.
    for (const char* n : {"11", "12", "99", "10 OR 1=1"})
        EXPECT_EQ(servico->importar(d, QLatin1String(n)), "Compra não encontrada ou não está finalizada!")
            << n;
    // Neither nova nor a refused import leaves a header row behind.
    EXPECT_EQ(texto("SELECT COUNT(*) FROM DEVOLUCA_COMPRA_M"), "0");
    ASSERT_EQ(servico->importar(d, "10"), "");
    EXPECT_EQ(d.fornecedor, 5);
    const auto itens = servico->itens(d.codigo);
    ASSERT_EQ(itens.size(), 2);
    EXPECT_EQ(itens[0].qtdComprada, q("5"));
    EXPECT_EQ(itens[1].preco, Currency::fromInt(10));

    // Everything returned through this open return: a second return finds nothing left.
    EXPECT_EQ(servico->alterarQuantidade(d, itens[0].codigo, q("5")), "");
    EXPECT_EQ(servico->alterarQuantidade(d, itens[1].codigo, q("3")), "");
    DevolucaoCompra outra = servico->nova(kHojeDevCompra);
    EXPECT_EQ(servico->importar(outra, "10"), "Compra já foi devolvida integralmente!");
    // Importing again into the same return sets its rows back to 0, once each.
    ASSERT_EQ(servico->importar(d, "10"), "");
    EXPECT_EQ(servico->itens(d.codigo).size(), 2);
    // The 5 and 3 held before are released again on the purchase's own items.
    EXPECT_EQ(texto("SELECT SUM(QTD_DEVOLVIDA) || '' FROM COMPRA_ITENS WHERE FK_COMPRA = 10"), "0.000");
}

TEST_F(DevolucoesCompraTest, ReturnedQuantitiesFollowStoresAndDeletes) {
    DevolucaoCompra d = servico->nova(kHojeDevCompra);
    ASSERT_EQ(servico->importar(d, "10"), "");
    const int linha = servico->itens(d.codigo)[0].codigo;
    // One thousandth above the 5 bought is already too much; exactly 5 is accepted next.
    EXPECT_EQ(servico->alterarQuantidade(d, linha, q("5.001")),
              "Quantidade devolvida não pode ser miaor que a quantidade comprada");
    EXPECT_EQ(servico->alterarQuantidade(d, linha, q("5")), "");
    EXPECT_EQ(texto("SELECT QTD_DEVOLVIDA || '/' || QTD_RESTANTE FROM COMPRA_ITENS WHERE ID = 100"),
              "5.000/0.000000");
    EXPECT_EQ(d.total, Currency::fromInt(10));
    // The new quantity replaces the row's old one. If the 5 already held by this row counted
    // against it, 2 would be refused as 7 of 5.
    EXPECT_EQ(servico->alterarQuantidade(d, linha, q("2")), "");
    EXPECT_EQ(texto("SELECT QTD_DEVOLVIDA || '' FROM COMPRA_ITENS WHERE ID = 100"), "2.000");
    servico->excluirItem(d, linha);
    EXPECT_EQ(texto("SELECT QTD_DEVOLVIDA || '' FROM COMPRA_ITENS WHERE ID = 100"), "0.000");
    // Read back from the database, so the stored total must have followed the delete too.
    EXPECT_EQ(servico->ler(d.codigo)->total, Currency());
}

TEST_F(DevolucoesCompraTest, FinishingTakesGoodsOutAndDropsRowsOfZero) {
    DevolucaoCompra d = servico->nova(kHojeDevCompra);
    ASSERT_EQ(servico->importar(d, "10"), "");
    const auto itens = servico->itens(d.codigo);
    // The row of product 1 stays at 0, so it is the one that finishing drops.
    ASSERT_EQ(servico->alterarQuantidade(d, itens[1].codigo, q("2")), "");
    const QString antes = estoques();
    // The hook throws after each named step in turn. Whatever was done up to then must be undone:
    // stock, status and the row of 0 are as before.
    for (const char* etapa : {"situacao", "estoque", "itens"}) {
        servico->aposEtapa = [etapa](const QString& e) {
            if (e == QLatin1String(etapa))
                throw Erro(QStringLiteral("falha simulada"));
        };
        // finalizar changes the object it is given, so each attempt works on a copy and d stays
        // open for the real finish.
        DevolucaoCompra tentativa = d;
        EXPECT_THROW(servico->finalizar(tentativa), Erro) << etapa;
        EXPECT_EQ(estoques(), antes) << etapa;
        EXPECT_EQ(servico->ler(d.codigo)->situacao, "A") << etapa;
        EXPECT_EQ(servico->itens(d.codigo).size(), 2) << etapa;
    }
    // The hook of the last round would otherwise make this finish fail too.
    servico->aposEtapa = nullptr;
    servico->finalizar(d);
    EXPECT_EQ(d.situacao, "F");
    // The kit leaves through its component: 2 kits of 2 units of product 4.
    EXPECT_EQ(estoques(), "1=20.0 3=20.0 4=16.0");
    EXPECT_EQ(servico->itens(d.codigo).size(), 1);
    EXPECT_EQ(texto("SELECT COUNT(*) FROM CPAGAR") + texto("SELECT COUNT(*) FROM CAIXA"), "00");
    EXPECT_THROW(servico->finalizar(d), Erro);

    FiltroDevolucoes f;
    f.inicio = QDate(2026, 3, 1);
    f.fim = kHojeDevCompra;
    f.aba = FiltroDevolucoes::Aba::Fechada;
    EXPECT_EQ(servico->listar(f).size(), 1);
    f.aba = FiltroDevolucoes::Aba::Aberta;
    EXPECT_TRUE(servico->listar(f).isEmpty());
    f.aba = FiltroDevolucoes::Aba::Todas;
    f.coluna = 3;
    // The quote is searched for as ordinary text, so nothing matches.
    f.texto = QStringLiteral("DIST' OR '1'='1");
    EXPECT_TRUE(servico->listar(f).isEmpty());
    f.texto = QStringLiteral("DIST");
    EXPECT_EQ(servico->listar(f).size(), 1);
    // The least total is typed as the list shows money, with a decimal comma.
    f.coluna = 4;
    // The total is 2 kits at 10.00, so 20,00 still finds the return and 20,01 no longer does.
    f.texto = d.total.toBrazilian(2);
    EXPECT_EQ(servico->listar(f).size(), 1);
    f.texto = (d.total + Currency::parse("0.01").value()).toBrazilian(2);
    EXPECT_TRUE(servico->listar(f).isEmpty()) << f.texto.toStdString();
    // The dot separates thousands. Read as a decimal point it would mean 1, and the return of
    // 20.00 would be listed.
    f.texto = QStringLiteral("1.000,00");
    EXPECT_TRUE(servico->listar(f).isEmpty());
}

// Two open returns of the same purchase: each is checked against what the other holds now, not against the
// quantity offered when it was imported.
TEST_F(DevolucoesCompraTest, TwoOpenReturnsShareWhatWasBought) {
    DevolucaoCompra a = servico->nova(kHojeDevCompra), b = servico->nova(kHojeDevCompra);
    ASSERT_EQ(servico->importar(a, "10"), "");
    ASSERT_EQ(servico->importar(b, "10"), "");
    const int linhaA = servico->itens(a.codigo)[0].codigo, linhaB = servico->itens(b.codigo)[0].codigo;
    const QString maior = QStringLiteral("Quantidade devolvida não pode ser miaor que a quantidade comprada");
    EXPECT_EQ(servico->alterarQuantidade(a, linhaA, q("3")), "");
    // 3 here and 3 in the other return would make 6 of 5; 2 just fits. Likewise 4 is refused
    // below, since the other return holds 2.
    EXPECT_EQ(servico->alterarQuantidade(b, linhaB, q("3")), maior);
    EXPECT_EQ(servico->alterarQuantidade(b, linhaB, q("2")), "");
    EXPECT_EQ(servico->alterarQuantidade(a, linhaA, q("4")), maior);
    EXPECT_EQ(texto("SELECT QTD_DEVOLVIDA || '' FROM COMPRA_ITENS WHERE ID = 100"), "5.000");
}

// Returns that together hold more than was bought (two terminals editing them at once): the finishing counts
// the finished ones, so the second is refused and the goods leave once. The same return finished from two
// windows leaves once too.
TEST_F(DevolucoesCompraTest, FinishingNeverSendsBackMoreThanWasBought) {
    DevolucaoCompra a = servico->nova(kHojeDevCompra), b = servico->nova(kHojeDevCompra);
    ASSERT_EQ(servico->importar(a, "10"), "");
    ASSERT_EQ(servico->importar(b, "10"), "");
    // Writes past the check in alterarQuantidade: the rows of both returns for item 100 now hold
    // 5, together 10 of 5 bought.
    exec("UPDATE DEVOLUCAO_COMPRA_D SET QTD_DEVOLVIDA = 5, TOTAL = 10 WHERE FK_COMPRA_ITEM = 100");
    // Read while the return is still open, so this copy keeps saying so after the other one is
    // finished. The refusal must come from the stored status.
    const DevolucaoCompra outraJanela = *servico->ler(a.codigo);
    servico->finalizar(a);
    EXPECT_EQ(estoques(), "1=15.0 3=20.0 4=20.0");
    DevolucaoCompra repetida = outraJanela;
    try {
        servico->finalizar(repetida);
        ADD_FAILURE() << "finalizou duas vezes";
    } catch (const Erro& e) {
        EXPECT_EQ(e.mensagem(), "Devolução finalizada não pode ser alterada!");
    }
    // Read again because the update above went around the object.
    b = *servico->ler(b.codigo);
    try {
        servico->finalizar(b);
        ADD_FAILURE() << "devolveu mais do que foi comprado";
    } catch (const Erro& e) {
        EXPECT_EQ(e.mensagem(),
                  "Não é possível devolver 5,000 de P1: outras devoluções finalizadas da compra "
                  "já devolveram 5,000 de 5,000 comprados.");
    }
    // The refused finish took nothing out: product 1 is still at 20 less the 5 of the first
    // return.
    EXPECT_EQ(estoques(), "1=15.0 3=20.0 4=20.0");
    EXPECT_EQ(servico->ler(b.codigo)->situacao, "A");
}

// Today is passed in as the last argument, so the result does not depend on the clock. A period of
// one day that ends today is accepted.
TEST(PeriodoDevolucoesTest, ThePeriodIsChecked) {
    const QDate hoje(2026, 3, 10);
    EXPECT_EQ(recusaPeriodo(QDate(), hoje, hoje), "Intervalo de datas inválido!");
    EXPECT_EQ(recusaPeriodo(hoje, hoje.addDays(-1), hoje), "Data final não pode ser menor que a inicial!");
    EXPECT_EQ(recusaPeriodo(hoje, hoje.addDays(1), hoje), "Data final não pode ser maior que a data atual!");
    EXPECT_EQ(recusaPeriodo(hoje, hoje, hoje), "");
}

} // namespace
