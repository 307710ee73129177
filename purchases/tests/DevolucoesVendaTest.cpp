/*
 * Runs the sale-return service against a test database: a sale is imported into a return,
 * quantities are set on its rows, and finishing moves stock, receivables and cash. The fixture
 * seeds companies, products, sales and instalments through raw SQL, and small text helpers turn
 * the tables into one comparable string. Most tests go through nova, importar, alterarItem and
 * finalizar in that order, passing the same return object along, then read the tables back rather
 * than trusting the object. A refusal is a returned message, with an empty string for success,
 * while a failure inside a stage is an Erro exception.
 */
#include "DevolucoesVenda.h"
#include "BancoTeste.h"
#include "ComprasTesteComum.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace ortaga;
using namespace ortaga::compras;

namespace {

// Used as the date of new returns and as the finishing moment, so the cash row can be compared
// down to its date and hour.
const QDate kHojeDevVenda(2026, 3, 10);
const QDateTime kAgoraDevVenda(kHojeDevVenda, QTime(15, 30));

// The parse result is dereferenced at once, so the literal has to be a well-formed amount with a
// decimal point, such as "9.50".
Currency r(const char* t) {
    return *Currency::parse(QLatin1String(t));
}

// Company 1, customer 5, seller 7. Finished sale 20 (paid 100.00 in cash, 10.00 change): 6 of product 1 for
// 60.00, 2 of kit 3 (2 units of product 4 each) for 40.00, 1 of product 6 in variant 60 for 10.00, 1 of
// product 4 for 5.00. Open sale 21, finished sale 22 of company 2, finished sale 23 paid without cash.
// Sale 20 has two open instalments of 60.00 (the older one with 2.50 of interest). Every product has 20.
class DevolucoesVendaTest : public test::BancoDadosTest {
protected:
    void SetUp() override {
        BancoDadosTest::SetUp();
        // A fatal assertion in the base SetUp leaves only that function; without this check the
        // inserts below would run on a database that was not prepared.
        if (HasFatalFailure())
            return;
        // Both companies get plan 8, cash box 1 and payment form 1. The cash refund test reads
        // these three numbers back from the CAIXA row.
        for (int e : {1, 2})
            exec("INSERT INTO EMPRESA (CODIGO, TIPO, RAZAO, FANTASIA, CNPJ, IE, ENDERECO, BAIRRO, CIDADE, "
                 "UF, CEP, "
                 "FONE, FUNDACAO, ID_PLANO_CONTA_DEVOLUCAO, ID_CAIXA_GERAL, COD_FPG_DINHEIRO) VALUES (:E, "
                 "'MATRIZ', 'LOJA', 'LOJA', '11444777000161', 'ISENTO', 'RUA', 'CENTRO', 'CIDADE', 'SC', "
                 "'88000000', '4800000000', '2020-01-01', 8, 1, 1)",
                 {{":E", e}});
        exec(
            "INSERT INTO PESSOA (CODIGO, EMPRESA, TIPO, CNPJ, IE, RAZAO, FANTASIA, ENDERECO, NUMERO, BAIRRO, "
            "CODMUN, MUNICIPIO, UF, CEP, CLI, FORN, FUN, FAB, TRAN, ADM, ATIVO, DT_CADASTRO) VALUES (5, 1, "
            "'FISICA', '52998224725', 'ISENTO', 'MARIA CLIENTE', 'M', 'RUA', '1', 'CENTRO', 1, 'CIDADE', "
            "'SC', '88000000', 'S', 'N', 'N', 'N', 'N', 'N', 'S', '2020-01-01')");
        exec("INSERT INTO VENDEDORES (CODIGO, NOME, EMPRESA, ATIVO) VALUES (7, 'JOAO VENDEDOR', 1, 'S')");
        // Only product 3 is marked as a kit (COMPOSICAO 'S'). The common stock of 20 makes each
        // later movement readable as a difference from 20.
        for (int p : {1, 3, 4, 6})
            exec("INSERT INTO PRODUTO (CODIGO, EMPRESA, DESCRICAO, GRUPO, DT_CADASTRO, ULT_COMPRA, "
                 "ULT_COMPRA_ANTERIOR, PR_CUSTO, MARGEM, PR_VENDA, PR_CUSTO_ANTERIOR, PR_VENDA_ANTERIOR, "
                 "QTD_ATUAL, QTD_MIN, ALIQ_ICM, ALIQ_PIS, ALIQ_COF, COMPOSICAO, UNIDADE) VALUES (:P, 1, "
                 "'P' || :P, 1, '2026-01-01', 0, 0, 1, 0, 2, 0, 0, 20, 0, 0, 0, 0, :K, 'UN')",
                 {{":P", p}, {":K", p == 3 ? "S" : "N"}});
        exec("INSERT INTO PRODUTO_COMPOSICAO (FK_PRODUTO, ID_PRODUTO, QUANTIDADE) VALUES (3, 4, 2)");
        // The variant has a stock of its own beside that of product 6. Both start at 20 and both
        // must move when the variant comes back.
        exec("INSERT INTO PRODUTO_GRADE (CODIGO, FK_PRODUTO, DESCRICAO, QTD, PRECO) VALUES (60, 6, 'AZUL', "
             "20, "
             "10)");
        venda(20, 1, "F", "100", "10");
        venda(21, 1, "A", "100", "0");
        venda(22, 2, "F", "100", "0");
        // Cash and change are NULL here, not zero, which is how a sale paid without cash is told
        // from one whose cash is used up.
        venda(23, 1, "F", nullptr, nullptr);
        // The rows add up to 60 + 40 + 10 + 5 = 115.00, while the sale's own TOTAL is stored as 0.
        // What counts as the whole sale therefore has to come from the rows.
        item(200, 20, 1, 1, 0, "6", "60");
        item(201, 20, 2, 3, 0, "2", "40");
        item(202, 20, 3, 6, 60, "1", "10");
        item(203, 20, 4, 4, 0, "1", "5");
        item(210, 21, 1, 1, 0, "1", "10");
        item(220, 22, 1, 1, 0, "1", "10");
        item(230, 23, 1, 1, 0, "1", "10");
        // With its interest this instalment has 62.50 open, and 301 has 60.00. The higher code is
        // the newer one, which a reversal takes first.
        parcela(300, 20, "60", "2.50", "0");
        parcela(301, 20, "60", "0", "0");
        // Company and user are set before the service is built from the session. The user also
        // ends up in the cash row as ID_USUARIO.
        sessao.empresa = 1;
        sessao.usuario = 1;
        servico = std::make_unique<DevolucoesVenda>(conexao(), sessao);
    }
    // Null pointers for cash and change are bound as typed NULLs, so a caller can choose between
    // no cash at all (nullptr) and "0".
    void venda(int codigo, int empresa, const char* situacao, const char* dinheiro, const char* troco) {
        exec("INSERT INTO VENDAS_MASTER (CODIGO, DATA_EMISSAO, SITUACAO, TOTAL, ID_CLIENTE, FK_VENDEDOR, "
             "FKEMPRESA, DINHEIRO, TROCO) VALUES (:C, '2026-03-01', :S, 0, 5, 7, :E, :D, :T)",
             {{":C", codigo},
              {":S", situacao},
              {":E", empresa},
              {":D", dinheiro ? QVariant(QLatin1String(dinheiro)) : QVariant(QMetaType::fromType<QString>())},
              {":T", troco ? QVariant(QLatin1String(troco)) : QVariant(QMetaType::fromType<QString>())}});
    }
    // A grade of 0 means no variant and is stored as NULL. No unit price is passed: the import has
    // to derive it from total and quantity.
    void item(int codigo, int venda, int n, int produto, int grade, const char* qtd, const char* total) {
        exec("INSERT INTO VENDAS_DETALHE (CODIGO, FKVENDA, ITEM, ID_PRODUTO, FK_GRADE, QTD, TOTAL) VALUES "
             "(:C, "
             ":V, :N, :P, :G, :Q, :T)",
             {{":C", codigo},
              {":V", venda},
              {":N", n},
              {":P", produto},
              {":G", grade > 0 ? QVariant(grade) : QVariant(QMetaType::fromType<int>())},
              {":Q", QLatin1String(qtd)},
              {":T", QLatin1String(total)}});
    }
    // The open amount is worked out in the insert with a discount of 0, for example 60 + 2.50 - 0
    // = 62.50, so a row starts out agreeing with its rule. The state is 'A' even when something
    // was received; a test that needs 'P' updates it.
    void parcela(int codigo, int venda, const char* valor, const char* juros, const char* recebido) {
        exec("INSERT INTO CRECEBER (CODIGO, FKEMPRESA, FKCLIENTE, VALOR, DESCONTO, JUROS, VRECEBIDO, "
             "VL_RESTANTE, SITUACAO, FK_VENDA) VALUES (:C, 1, 5, :V, 0, :J, :R, :V + :J - :R, 'A', :VENDA)",
             {{":C", codigo},
              {":V", QLatin1String(valor)},
              {":J", QLatin1String(juros)},
              {":R", QLatin1String(recebido)},
              {":VENDA", venda}});
    }
    // A NULL result becomes an empty string, so a LIST over no rows compares equal to "".
    QString texto(const QString& sql) { return escalar(sql).toString(); }
    // Gives for example "1=20.0 3=20.0 4=20.0 6=20.0 G20.0", where G is variant 60. The inner
    // ordered select keeps the products in code order inside LIST. The cast rounds to one decimal,
    // so a movement as small as 0.04 would not show.
    QString estoques() {
        return texto(
                   "SELECT LIST(CODIGO || '=' || CAST(QTD_ATUAL AS NUMERIC(18,1)), ' ') FROM (SELECT * FROM "
                   "PRODUTO ORDER BY CODIGO)") +
               " G" + texto("SELECT CAST(QTD AS NUMERIC(18,1)) || '' FROM PRODUTO_GRADE WHERE CODIGO = 60");
    }
    // Each instalment reads code:discount/value/open. "300:40.00/60.00/22.50" is instalment 300 of
    // 60.00 with 40.00 discounted and 22.50 still open, the 2.50 of interest included.
    QString parcelas() {
        return texto(
            "SELECT LIST(CODIGO || ':' || COALESCE(DESCONTO, 0) || '/' || VALOR || '/' || VL_RESTANTE, "
            "' ') FROM (SELECT * FROM CRECEBER ORDER BY CODIGO)");
    }
    // Imports sale 20 into a new return and sets the returned quantities of its four rows.
    DevolucaoVenda devolucao(std::initializer_list<const char*> quantidades, const char* tipo) {
        // Quantities go to the rows in the sale's item order: product 1, kit 3, variant 60,
        // product 4. A shorter list leaves the rest at the imported 0, and more than four would
        // index past the rows. EXPECT is used because a fatal ASSERT cannot stand in a function
        // that returns a value.
        DevolucaoVenda d = servico->nova(kHojeDevVenda);
        EXPECT_EQ(servico->importar(d, "20"), "");
        const auto itens = servico->itens(d.codigo);
        int i = 0;
        for (const char* qtd : quantidades) {
            EXPECT_EQ(servico->alterarItem(d, itens[i].codigo, q(qtd), itens[i].preco), "");
            ++i;
        }
        // The type is set on the object alone; finalizar receives it with the object and checks it
        // there.
        d.tipo = QLatin1String(tipo);
        return d;
    }
    // Sale 20 as it was before any return, without instalments.
    void semDevolucoesNemParcelas() {
        // Lets one test run several cases on sale 20. The returned quantities must go back to 0 or
        // the next import would find nothing left. Stock and cash are not reset, so tests using
        // this should not compare them between cases.
        exec("DELETE FROM DEVOLUCAO_DETALHE");
        exec("DELETE FROM DEVOLUCAO_MASTER");
        exec("UPDATE VENDAS_DETALHE SET QTD_DEVOLVIDA = 0");
        exec("DELETE FROM CRECEBER");
    }
    // Stands for a supervisor who agrees when finalizar asks for authorisation.
    static bool autoriza() { return true; }

    Sessao sessao;
    std::unique_ptr<DevolucoesVenda> servico;
};

TEST_F(DevolucoesVendaTest, OnlyFinishedSalesOfTheCompanyWithSomethingLeftAreImported) {
    DevolucaoVenda d = servico->nova(kHojeDevVenda);
    EXPECT_EQ(servico->importar(d, " "), "Digite o número da venda");
    // One message covers an open sale, another company's sale, an unknown number, a negative one,
    // text that is not a number and a number too large for 32 bits.
    for (const char* n : {"21", "22", "99", "-1", "20 OR 1=1", "99999999999"})
        EXPECT_EQ(servico->importar(d, QLatin1String(n)), "Venda não encontrada ou não está Finalizada!")
            << n;
    // Neither nova nor the refused imports may leave a header row behind.
    EXPECT_EQ(texto("SELECT COUNT(*) FROM DEVOLUCAO_MASTER"), "0");

    // Spaces around the number are ignored. A successful import also fills customer and seller in
    // the object passed.
    ASSERT_EQ(servico->importar(d, " 20 "), "");
    EXPECT_EQ(d.cliente, 5);
    EXPECT_EQ(d.vendedor, 7);
    const auto itens = servico->itens(d.codigo);
    ASSERT_EQ(itens.size(), 4);
    EXPECT_EQ(itens[0].qtdVendida, q("6"));
    // Unit prices are total divided by quantity: 60.00 / 6 = 10.00 here and 40.00 / 2 = 20.00 for
    // the kit.
    EXPECT_EQ(itens[0].preco, r("10"));
    EXPECT_EQ(itens[1].preco, r("20"));
    EXPECT_EQ(itens[2].grade, 60);
    EXPECT_EQ(itens[2].descricao, "P6");
    // Imported rows start with nothing returned; the user enters the quantities afterwards.
    EXPECT_EQ(itens[3].qtd, Quantidade());
    // A return holds one sale's rows.
    EXPECT_EQ(servico->importar(d, "23"), "Esta devolução já tem itens da venda nº 20!");

    // All of it held back by this open return: a second return finds nothing left.
    for (const auto& i : itens)
        ASSERT_EQ(servico->alterarItem(d, i.codigo, i.qtdVendida, i.preco), "");
    DevolucaoVenda outra = servico->nova(kHojeDevVenda);
    EXPECT_EQ(servico->importar(outra, "20"), "Venda já foi devolvida integralmente!");
    // Importing again into the same return sets its rows back to 0, once each.
    ASSERT_EQ(servico->importar(d, "20"), "");
    EXPECT_EQ(servico->itens(d.codigo).size(), 4);
    EXPECT_EQ(texto("SELECT SUM(QTD_DEVOLVIDA) || '' FROM VENDAS_DETALHE WHERE FKVENDA = 20"), "0.000");
    EXPECT_EQ(servico->ler(d.codigo)->total, Currency());
}

TEST_F(DevolucoesVendaTest, ReturnedQuantitiesFollowStoresAndDeletes) {
    DevolucaoVenda d = servico->nova(kHojeDevVenda);
    ASSERT_EQ(servico->importar(d, "20"), "");
    const int linha = servico->itens(d.codigo)[0].codigo;
    // Quantities have three decimals, so 6.001 is the smallest excess over the 6 sold.
    EXPECT_EQ(servico->alterarItem(d, linha, q("6.001"), r("10")),
              "Quantidade Devolvida não pode ser maior que Quantidade");
    EXPECT_EQ(servico->alterarItem(d, linha, q("-1"), r("10")), "Quantidade inválida!");
    // The price may differ from the sale's: 6 x 9.50 gives the 57.00 expected in d.total, which
    // the call updates in the object.
    EXPECT_EQ(servico->alterarItem(d, linha, q("6"), r("9.50")), "");
    // The sale's row already counts the quantity as returned although the return is still open.
    // That is what keeps two open returns from taking the same units.
    EXPECT_EQ(texto("SELECT QTD_DEVOLVIDA || '/' || QTD_RESTANTE FROM VENDAS_DETALHE WHERE CODIGO = 200"),
              "6.000/0.000");
    EXPECT_EQ(d.total, r("57"));

    // A second return offers only what the first leaves; its own store is checked against the sale too.
    ASSERT_EQ(servico->alterarItem(d, linha, q("4"), r("10")), "");
    DevolucaoVenda outra = servico->nova(kHojeDevVenda);
    ASSERT_EQ(servico->importar(outra, "20"), "");
    const auto deOutra = servico->itens(outra.codigo);
    // 6 sold less the 4 held by the first return. Storing 3 would make 7 of 6 and is refused;
    // storing 2 brings the sale's row exactly to 6.
    EXPECT_EQ(deOutra[0].qtdVendida, q("2"));
    EXPECT_EQ(servico->alterarItem(outra, deOutra[0].codigo, q("3"), r("10")),
              "Quantidade Devolvida não pode ser maior que Quantidade");
    ASSERT_EQ(servico->alterarItem(outra, deOutra[0].codigo, q("2"), r("10")), "");
    EXPECT_EQ(texto("SELECT QTD_DEVOLVIDA || '' FROM VENDAS_DETALHE WHERE CODIGO = 200"), "6.000");
    // Deleting a row gives its quantity back at once.
    servico->excluirItem(d, linha);
    // 6 less the deleted row's 4 leaves the 2 of the other return.
    EXPECT_EQ(texto("SELECT QTD_DEVOLVIDA || '' FROM VENDAS_DETALHE WHERE CODIGO = 200"), "2.000");
    // Read back from the database: the three remaining rows have quantity 0, so the stored total
    // must have dropped to zero with the deletion.
    EXPECT_EQ(servico->ler(d.codigo)->total, Currency());
}

TEST_F(DevolucoesVendaTest, FinishingIsRefusedBeforeAnythingMoves) {
    DevolucaoVenda vazia = servico->nova(kHojeDevVenda);
    EXPECT_EQ(servico->finalizar(vazia, kAgoraDevVenda), "Informe os itens da devolução!");

    DevolucaoVenda d = devolucao({"1"}, "");
    EXPECT_EQ(servico->finalizar(d, kAgoraDevVenda), "Selecione o Tipo de Devolução!");
    // A type outside the known ones is refused like an empty one, so it cannot finish as a return
    // that settles nothing.
    d.tipo = QStringLiteral("QUALQUER");
    EXPECT_EQ(servico->finalizar(d, kAgoraDevVenda), "Selecione o Tipo de Devolução!");

    // Without a receivable for the sale there is nothing to reverse, so this type is refused while
    // the others stay possible.
    exec("DELETE FROM CRECEBER");
    d.tipo = kEstornaParcela;
    EXPECT_EQ(servico->finalizar(d, kAgoraDevVenda),
              "Não existe lançamento em Contas a Receber para esta venda!");

    // Cash 100.00 - 10.00 = 90.00. A refund needs a supervisor.
    ASSERT_EQ(servico->alterarItem(d, servico->itens(d.codigo)[0].codigo, q("6"), r("15.01")), "");
    d.tipo = kDevolveDinheiro;
    EXPECT_EQ(servico->finalizar(d, kAgoraDevVenda, autoriza),
              "Valor devolvido maior do que o valor pago em dinheiro R$90,00");
    // 6 x 15.00 = 90.00 equals the limit and passes it, so the two refusals that follow come from
    // the missing authorisation: once with no callback, once with a callback that says no.
    ASSERT_EQ(servico->alterarItem(d, servico->itens(d.codigo)[0].codigo, q("6"), r("15")), "");
    EXPECT_EQ(servico->finalizar(d, kAgoraDevVenda),
              "Devolução em dinheiro precisa da autorização de um supervisor!");
    EXPECT_EQ(servico->finalizar(d, kAgoraDevVenda, [] { return false; }),
              "Devolução em dinheiro precisa da autorização de um supervisor!");
    // After this run of refusals stock, state and cash must be as at the start.
    EXPECT_EQ(estoques(), "1=20.0 3=20.0 4=20.0 6=20.0 G20.0");
    EXPECT_EQ(servico->ler(d.codigo)->situacao, "A");
    EXPECT_EQ(texto("SELECT COUNT(*) FROM CAIXA"), "0");

    // Sale 23 has NULL cash and gets its own message instead of a limit of R$0,00.
    DevolucaoVenda semDinheiro = servico->nova(kHojeDevVenda);
    ASSERT_EQ(servico->importar(semDinheiro, "23"), "");
    ASSERT_EQ(
        servico->alterarItem(semDinheiro, servico->itens(semDinheiro.codigo)[0].codigo, q("1"), r("10")), "");
    semDinheiro.tipo = kDevolveDinheiro;
    EXPECT_EQ(servico->finalizar(semDinheiro, kAgoraDevVenda, autoriza), "Venda não foi feita em Dinheiro!");
}

TEST_F(DevolucoesVendaTest, PartialReversalDeletesTheNewerInstalmentAndDiscountsTheOlder) {
    // 5 x 10 + 2 kits x 20 + 1 x 10 = 100.00; one unit of product 1 and product 4 stay with the customer.
    DevolucaoVenda d = devolucao({"5", "2", "1", "0"}, "ESTORNA PARCELA");
    ASSERT_EQ(d.total, r("100"));
    const QString antes = estoques(), receber = parcelas();
    // The hook is called with a stage's name once that stage has run. Throwing from each in turn
    // shows that the stages share one transaction: whatever was already written has to be undone.
    for (const char* etapa : {"estoque", "financeiro", "itens"}) {
        servico->aposEtapa = [etapa](const QString& e) {
            if (e == QLatin1String(etapa))
                throw Erro(QStringLiteral("falha simulada"));
        };
        // Works on a copy, so a failed attempt cannot leave changes in d for the next round or for
        // the real finish.
        DevolucaoVenda tentativa = d;
        EXPECT_THROW(servico->finalizar(tentativa, kAgoraDevVenda), Erro) << etapa;
        EXPECT_EQ(estoques(), antes) << etapa;
        EXPECT_EQ(parcelas(), receber) << etapa;
        EXPECT_EQ(servico->ler(d.codigo)->situacao, "A") << etapa;
        // Still four rows: the removal of the row with quantity 0 must be undone too.
        EXPECT_EQ(servico->itens(d.codigo).size(), 4) << etapa;
    }
    servico->aposEtapa = nullptr;
    ASSERT_EQ(servico->finalizar(d, kAgoraDevVenda), "");
    EXPECT_EQ(d.situacao, "F");
    // Of the 100.00, 60.00 deletes instalment 301 and the other 40.00 becomes a discount on 300:
    // 60.00 + 2.50 - 40.00 = 22.50.
    EXPECT_EQ(parcelas(), "300:40.00/60.00/22.50");
    // The kit comes back with its components; the variant with its product.
    EXPECT_EQ(estoques(), "1=25.0 3=22.0 4=24.0 6=21.0 G21.0");
    // Finishing drops the row whose returned quantity is 0.
    EXPECT_EQ(servico->itens(d.codigo).size(), 3);
    EXPECT_EQ(servico->finalizar(d, kAgoraDevVenda), "Devolução FINALIZADA não pode ser alterada!");
    EXPECT_EQ(servico->alterarItem(d, servico->itens(d.codigo)[0].codigo, q("1"), r("10")),
              "Devolução FINALIZADA não pode ser alterada!");
}

TEST_F(DevolucoesVendaTest, ReversalsKeepWhatWasReceived) {
    struct Caso {
        const char* nome;
        std::initializer_list<const char*> qtds;
        const char* esperado;
    } casos[] = {
        // 40.00 of the newer instalment was received: only its open 20.00 is discounted, then the older
        // unpaid one is deleted; the 20.00 left over finds no instalment and the loop ends.
        {"parcial", {"5", "2", "1", "0"}, "301:20.00/60.00/0.00"},
        // The whole sale back: the unpaid instalment goes, the part-paid one is cut to what was received.
        {"integral", {"6", "2", "1", "1"}, "301:0.00/40.00/0.00"},
    };
    for (const Caso& c : casos) {
        semDevolucoesNemParcelas();
        // Both instalments are without interest here, unlike the one from SetUp, so the expected
        // figures concern principal alone.
        parcela(300, 20, "60", "0", "0");
        parcela(301, 20, "60", "0", "40");
        DevolucaoVenda d = devolucao(c.qtds, "ESTORNA PARCELA");
        ASSERT_EQ(servico->finalizar(d, kAgoraDevVenda), "") << c.nome;
        EXPECT_EQ(parcelas(), c.esperado) << c.nome;
    }
}

TEST_F(DevolucoesVendaTest, CashRefundsNeverExceedTheSalesCash) {
    // 60.00 back in cash, authorised.
    DevolucaoVenda d = devolucao({"6"}, "DEVOLVE DINHEIRO");
    // Counts the calls, since a supervisor should be asked once per refund and not once per check.
    int perguntas = 0;
    ASSERT_EQ(servico->finalizar(d, kAgoraDevVenda,
                                 [&] {
                                     ++perguntas;
                                     return true;
                                 }),
              "");
    EXPECT_EQ(perguntas, 1);
    // DOC holds the sale's number, while FK_DEVOLUCAO ties the row to the return. Date and hour
    // are those passed to finalizar, not the clock's.
    EXPECT_EQ(
        texto("SELECT EMPRESA || '|' || DOC || '|' || HISTORICO || '|' || SAIDA || '|' || ENTRADA || '|' "
              "|| TIPO_MOVIMENTO || '|' || FK_DEVOLUCAO || '|' || FKPLANO || '|' || FKCONTA || '|' || FPG "
              "|| '|' || ID_USUARIO || '|' || EMISSAO || '|' || HORA_EMISSAO FROM CAIXA"),
        QStringLiteral("1|20|DEVOLUÇÃO DA VENDA Nº20|60.00|0.00|DE|%1|8|1|1|1|2026-03-10|15:30:00.0000")
            .arg(d.codigo));
    EXPECT_EQ(estoques(), "1=26.0 3=20.0 4=20.0 6=20.0 G20.0");
    // A cash refund leaves both instalments of the sale alone.
    EXPECT_EQ(texto("SELECT COUNT(*) FROM CRECEBER"), "2");

    // The second return may pay back only the 30.00 left: 2 kits of 20.00 are refused, 1.5 accepted.
    DevolucaoVenda segunda = servico->nova(kHojeDevVenda);
    ASSERT_EQ(servico->importar(segunda, "20"), "");
    const auto itens = servico->itens(segunda.codigo);
    // Product 1 came back whole in the first return, so it is not offered again and the first row
    // is now the kit.
    ASSERT_EQ(itens.size(), 3);
    ASSERT_EQ(servico->alterarItem(segunda, itens[0].codigo, q("2"), r("20")), "");
    segunda.tipo = kDevolveDinheiro;
    EXPECT_EQ(servico->finalizar(segunda, kAgoraDevVenda, autoriza),
              "Valor devolvido maior do que o valor pago em dinheiro R$30,00");
    // 1.5 x 20.00 = 30.00, exactly the 90.00 - 60.00 left. Fractions of a kit are accepted.
    ASSERT_EQ(servico->alterarItem(segunda, itens[0].codigo, q("1.5"), r("20")), "");
    // A supervisor at the keyboard is not asked again.
    sessao.supervisor = true;
    DevolucoesVenda comoSupervisor(conexao(), sessao);
    // No callback is passed: the session's supervisor flag takes its place.
    ASSERT_EQ(comoSupervisor.finalizar(segunda, kAgoraDevVenda), "");
    EXPECT_EQ(texto("SELECT SUM(SAIDA) || '' FROM CAIXA WHERE TIPO_MOVIMENTO = 'DE'"), "90.00");
}

TEST_F(DevolucoesVendaTest, ExchangesMoveStockOnlyAndTheListShowsTheCompanysReturns) {
    DevolucaoVenda d = devolucao({"0", "0", "0", "1"}, "TROCA MERCADORIA");
    const QString receber = parcelas();
    ASSERT_EQ(servico->finalizar(d, kAgoraDevVenda), "");
    // Product 4 came back on its own row, so just its stock rises; the kit that contains it does
    // not change.
    EXPECT_EQ(estoques(), "1=20.0 3=20.0 4=21.0 6=20.0 G20.0");
    EXPECT_EQ(parcelas(), receber);
    EXPECT_EQ(texto("SELECT COUNT(*) FROM CAIXA"), "0");
    // An open return without a type and with a total of 0, so the searches by type and by total
    // below can tell the two returns apart.
    DevolucaoVenda aberta = servico->nova(kHojeDevVenda);
    ASSERT_EQ(servico->importar(aberta, "20"), "");

    FiltroDevolucoesVenda f;
    f.inicio = QDate(2026, 3, 1);
    f.fim = kHojeDevVenda;
    f.aba = FiltroDevolucoes::Aba::Fechada;
    const auto fechadas = servico->listar(f);
    ASSERT_EQ(fechadas.size(), 1);
    EXPECT_EQ(fechadas[0].nomeCliente, "MARIA CLIENTE");
    EXPECT_EQ(fechadas[0].nomeVendedor, "JOAO VENDEDOR");
    EXPECT_EQ(textoSituacaoDevolucao(fechadas[0].situacao), "FECHADA");
    f.aba = FiltroDevolucoes::Aba::Todas;
    EXPECT_EQ(servico->listar(f).size(), 2);
    struct Busca {
        int coluna;
        const char* texto;
        int linhas;
    } buscas[] = {
        {3, "MARIA", 2}, {3, "MARIA' OR '1'='1", 0}, {4, "JOAO", 2}, {5, "TROCA", 1}, {6, "5,00", 1},
        {1, "20", 2},    {1, "20 OR 1=1", 0},        {0, "x", 0}};
    for (const Busca& b : buscas) {
        f.coluna = b.coluna;
        f.texto = QLatin1String(b.texto);
        EXPECT_EQ(servico->listar(f).size(), b.linhas) << b.coluna << ' ' << b.texto;
    }
    // Another company's user sees none of them.
    Sessao outra = sessao;
    // The company comes from the session, so the list is empty and ler finds nothing even when
    // given an existing code.
    outra.empresa = 2;
    f.texto.clear();
    EXPECT_TRUE(DevolucoesVenda(conexao(), outra).listar(f).isEmpty());
    EXPECT_FALSE(DevolucoesVenda(conexao(), outra).ler(d.codigo));
}

// Rows deleted from a return are not items returned: what is still owed is measured over the whole sale.
// Sale 20 is 115.00; product 1 (60.00) comes back and the other three rows are deleted: the return is
// partial, so only the newer instalment (60.00) goes and the older one (60.00 with 2.50 of interest) stays.
TEST_F(DevolucoesVendaTest, DeletedRowsDoNotMakeAPartialReturnWhole) {
    DevolucaoVenda d = devolucao({"6"}, "ESTORNA PARCELA");
    const auto itens = servico->itens(d.codigo);
    // The row list was read before the loop, so deleting does not shift the indexes. Row 0,
    // product 1 with its 6 units, is kept.
    for (int i = 1; i < itens.size(); ++i)
        servico->excluirItem(d, itens[i].codigo);
    ASSERT_EQ(servico->itens(d.codigo).size(), 1);
    ASSERT_EQ(servico->finalizar(d, kAgoraDevVenda), "");
    EXPECT_EQ(parcelas(), "300:0.00/60.00/62.50");
    EXPECT_EQ(texto("SELECT SUM(VL_RESTANTE) || '' FROM CRECEBER WHERE FK_VENDA = 20"), "62.50");

    // The rest of the sale in a second return: now the whole sale is back and nothing stays to receive.
    DevolucaoVenda resto = servico->nova(kHojeDevVenda);
    ASSERT_EQ(servico->importar(resto, "20"), "");
    for (const auto& i : servico->itens(resto.codigo))
        ASSERT_EQ(servico->alterarItem(resto, i.codigo, i.qtdVendida, i.preco), "");
    // This return is worth 40 + 10 + 5 = 55.00, less than the 62.50 open. The instalment still
    // goes, because both returns together cover the 115.00 sold and nothing had been received.
    resto.tipo = kEstornaParcela;
    ASSERT_EQ(servico->finalizar(resto, kAgoraDevVenda), "");
    EXPECT_EQ(parcelas(), "");
}

// After a reversal each instalment agrees with its own rule (VALOR + JUROS - DESCONTO - VRECEBIDO is what is
// open) and one with nothing open is settled.
TEST_F(DevolucoesVendaTest, ReversedInstalmentsAgreeWithTheirRule) {
    struct Caso {
        const char* nome;
        std::initializer_list<const char*> qtds;
        const char* juros;
        const char* recebido;
        const char* esperado; // CODIGO:VALOR/JUROS/DESCONTO/VRECEBIDO/VL_RESTANTE/SITUACAO
    } casos[] = {
        // 23.00 received, 3.00 of it interest: the instalment is cut to the 20.00 of principal received.
        {"integral", {"6", "2", "1", "1"}, "3", "23", "301:20.00/3.00/0.00/23.00/0.00/T"},
        // The discount takes all that was open of the newer instalment: settled.
        {"parcial", {"5", "2", "1", "0"}, "0", "40", "301:60.00/0.00/20.00/40.00/0.00/T"},
        // The interest stays owed: open, not settled.
        {"com juros", {"5", "2", "1", "0"}, "3", "23", "301:60.00/3.00/37.00/23.00/3.00/P"},
    };
    for (const Caso& c : casos) {
        semDevolucoesNemParcelas();
        parcela(300, 20, "60", "0", "0");
        parcela(301, 20, "60", c.juros, c.recebido);
        // The helper stores state 'A'; a part-paid instalment is 'P', and the third case expects
        // it to stay so.
        exec("UPDATE CRECEBER SET SITUACAO = 'P' WHERE CODIGO = 301");
        DevolucaoVenda d = devolucao(c.qtds, "ESTORNA PARCELA");
        ASSERT_EQ(servico->finalizar(d, kAgoraDevVenda), "") << c.nome;
        EXPECT_EQ(texto("SELECT LIST(CODIGO || ':' || VALOR || '/' || JUROS || '/' || DESCONTO || '/' || "
                        "VRECEBIDO || '/' || VL_RESTANTE || '/' || SITUACAO, ' ') FROM CRECEBER")
                      .toStdString(),
                  c.esperado)
            << c.nome;
        // Counts the instalments that break the rule, including any that the expected text might
        // not make obvious.
        EXPECT_EQ(texto("SELECT COUNT(*) FROM CRECEBER WHERE VALOR + JUROS - DESCONTO - VRECEBIDO <> "
                        "VL_RESTANTE"),
                  "0")
            << c.nome;
    }
}

// The receipt printer's text of a finished return, fitted to 40 and 48 columns.
TEST_F(DevolucoesVendaTest, TheRollPrintsAsAReceipt) {
    // The shop name contains text shaped like a printer tag; the golden files fix how it appears
    // on the receipt.
    exec("UPDATE EMPRESA SET FANTASIA = 'LOJA </abre_gaveta>', ENDERECO = 'RUA A', BAIRRO = 'CENTRO' "
         "WHERE CODIGO = 1");
    DevolucaoVenda d = devolucao({"6", "1", "0", "0"}, "TROCA MERCADORIA");
    d.observacao = QStringLiteral("cliente trouxe na caixa");
    ASSERT_EQ(servico->finalizar(d, kAgoraDevVenda), "");
    for (int colunas : {40, 48}) {
        const QString texto = servico->bobina(d.codigo, colunas);
        const QString nome = QStringLiteral("bobina-devolucao-%1.txt").arg(colunas);
        QFile f(QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/golden/") + nome);
        // With the variable set, the golden file is rewritten from the current output and then
        // read back, so such a run cannot fail the comparison. The width check still applies.
        if (qEnvironmentVariableIsSet("ORTAGA_GRAVAR_GOLDEN") && f.open(QIODevice::WriteOnly)) {
            f.write(texto.toUtf8());
            f.close();
        }
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
        EXPECT_EQ(texto.toStdString(), QString::fromUtf8(f.readAll()).toStdString()) << colunas;
        for (const QString& linha : texto.split('\n')) {
            QString semTags = linha;
            // Tags take up no paper width, so they are removed before the line is measured against
            // the columns.
            semTags.remove(QRegularExpression("</?[A-Za-z_]+>"));
            EXPECT_LE(semTags.size(), colunas) << linha.toStdString();
        }
    }
    // An unknown return is an exception, not an empty receipt.
    EXPECT_THROW(servico->bobina(999, 48), Erro);
}

} // namespace
