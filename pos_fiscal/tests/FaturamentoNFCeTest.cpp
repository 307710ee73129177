// Invoicing a user's batch of quotes and sales as one new NFC-e record.
#include "FaturamentoNFCe.h"
#include "DocumentosNFCe.h"
#include "ReciboTeste.h"

using namespace ortaga;
using namespace ortaga::pos_fiscal;

namespace ortaga::test {
namespace {

// Puts company 1 and user 3 in the session and stores one sale and one quote that can be invoiced.
// The tests add these to the user's batch and build a record from it, so the totals and item
// orders they expect depend on the rows inserted here.
class FaturamentoNFCeTest : public ReciboTest {
protected:
    void SetUp() override {
        ReciboTest::SetUp();
        // A fatal failure inside the base SetUp returns from that function alone, so without this
        // check the inserts below would run on a fixture that is not ready.
        if (HasFatalFailure())
            return;
        sessao.empresa = 1;
        sessao.usuario = 3;
        // This is the one IBPT row, and the update below gives its NCM to the products already
        // stored. A build therefore raises no notice unless a test changes an NCM.
        exec("INSERT INTO IBPT (CODIGO, NACIONALFEDERAL, IMPORTADOSFEDERAL, ESTADUAL, MUNICIPAL) VALUES "
             "('22021000', '10', '12', '18', '0')");
        exec("UPDATE PRODUTO SET NCM = '22021000'");
        // Sale 1: product 11 and the kit 10; quote 5: two of product 12.
        vendaCom(1, "60");
        linha(1, 1, 11, "1", "30", "30");
        linha(2, 1, 10, "1", "30", "30");
        // Two at 10 less a discount of 2 give 18, which with the 60 of sale 1 makes the 78.00
        // expected of a full batch.
        exec(
            "INSERT INTO ORCAMENTO (CODIGO, DATA, FKEMPRESA, SUBTOTAL, DESCONTO, TOTAL, SITUACAO) VALUES (5, "
            "CURRENT_DATE, 1, 20, 2, 18, 'F')");
        exec("INSERT INTO ORCAMENTO_ITEM (CODIGO, FK_ORCAMENTO, ITEM, FK_PRODUTO, QTD, PRECO, TOTAL, "
             "DESCONTO) "
             "VALUES (1, 5, 1, 12, 2, 10, 20, 2)");
        // Quote 6 exists but belongs to company 2, so a lookup by number alone would wrongly find
        // it.
        exec("INSERT INTO ORCAMENTO (CODIGO, DATA, FKEMPRESA, TOTAL) VALUES (6, CURRENT_DATE, 2, 50)");
    }
    // Returns the error's message, or an empty string on success. Each call makes its own
    // FaturamentoNFCe, so a row reaches the object a test holds through the database and not
    // through memory.
    QString adicionar(const char* numero, bool orcamento) {
        try {
            FaturamentoNFCe(conexao(), sessao, QStringLiteral("CAIXA01"))
                .adicionar(QString::fromLatin1(numero), orcamento);
            return QString();
        } catch (const Erro& e) {
            return e.mensagem();
        }
    }
};

TEST_F(FaturamentoNFCeTest, BatchKeepsOneRowPerDocumentOfTheCompany) {
    FaturamentoNFCe f(conexao(), sessao, QStringLiteral("CAIXA01"));
    f.abrirLote();
    EXPECT_EQ(adicionar("5", true), QString());
    // Adding the same document again is no error, but it must not add a row: the list below has
    // three rows after five successful calls.
    EXPECT_EQ(adicionar("5", true), QString());
    vendaCom(5, "10");
    EXPECT_EQ(adicionar("5", false), QString()) << "a sale of the quote's number is another document";
    EXPECT_EQ(adicionar("5", false), QString());
    EXPECT_EQ(adicionar("1", false), QString());
    EXPECT_EQ(adicionar("6", true), QString::fromUtf8("Orçamento não foi localizado!"))
        << "another company's";
    // A number that is not numeric gets the same message as one that does not exist, not a
    // conversion error.
    EXPECT_EQ(adicionar("abc", true), QString::fromUtf8("Orçamento não foi localizado!"));
    EXPECT_EQ(adicionar("99", false), QStringLiteral("Pedido não foi localizado!"));
    const QList<DocumentoLote> l = f.lote();
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[0].tipo, QStringLiteral("ORCAMENTO"));
    EXPECT_EQ(l[0].total.toString(2), QStringLiteral("18.00"));
    EXPECT_EQ(l[1].tipo, QStringLiteral("PEDIDO"));
    EXPECT_EQ(l[1].numero, 5);
    EXPECT_EQ(l[2].numero, 1);

    // Another user's batch is untouched by this one's F9.
    Sessao outro = sessao;
    // Company and terminal stay the same, so the user alone has to keep the two batches apart.
    outro.usuario = 4;
    FaturamentoNFCe(conexao(), outro, QStringLiteral("CAIXA01")).adicionar(QStringLiteral("5"), true);
    // Opening the batch empties it for user 3, while the row just added by user 4 must survive.
    f.abrirLote();
    EXPECT_TRUE(f.lote().isEmpty());
    EXPECT_EQ(FaturamentoNFCe(conexao(), outro, QStringLiteral("CAIXA01")).lote().size(), 1);
}

TEST_F(FaturamentoNFCeTest, BuiltRecordIsSavedWithItsItemsAndAKeySoTheListShowsIt) {
    FaturamentoNFCe f(conexao(), sessao, QStringLiteral("CAIXA01"));
    f.abrirLote();
    adicionar("5", true);
    adicionar("1", false);
    const ResultadoLote a = f.gerar();
    EXPECT_TRUE(a.avisos.isEmpty()) << a.avisos.join('|').toStdString();
    EXPECT_EQ(cabecalho(a.recibo, "SITUACAO"), "G");
    // Items are numbered on through the whole batch, in the order the documents were added: the
    // quote's item is 1 and the sale's two are 2 and 3.
    EXPECT_EQ(itens(a.recibo, "ITEM"), "1/2/3");
    EXPECT_EQ(itens(a.recibo, "ID_PRODUTO"), "12/11/10") << "the kit is one item";
    EXPECT_EQ(cabecalho(a.recibo, "TOTAL"), "78.00");
    const QString chave = cabecalho(a.recibo, "CHAVE");
    EXPECT_EQ(chave.size(), 44);
    // In the access key the state (2 digits), year and month (4) and CNPJ (14) fill positions 0 to
    // 19, so the model starts at 20; 65 is the NFC-e.
    EXPECT_EQ(chave.mid(20, 2), "65");

    // Built twice: consecutive numbers, the same items; the batch stays.
    const ResultadoLote b = f.gerar();
    EXPECT_EQ(cabecalho(b.recibo, "NUMERO").toInt(), cabecalho(a.recibo, "NUMERO").toInt() + 1);
    EXPECT_EQ(itens(b.recibo, "ID_PRODUTO"), "12/11/10");

    FiltroNFCe filtro;
    filtro.empresa = 1;
    // The environment comes from the company's settings, so the filter does not depend on the
    // value the fixture stores there.
    filtro.ambiente = texto("SELECT AMBIENTE FROM VENDAS_PARAMETROS WHERE EMPRESA = 1").toInt();
    filtro.inicio = filtro.fim = QDate::currentDate();
    filtro.situacao = QStringLiteral("G");
    EXPECT_EQ(DocumentosNFCe(conexao()).listar(filtro).size(), 2) << "both appear under \"Gravados\"";
}

// A cancelled source, or one invoiced already (a quote turned into a sale or NF-e, a sale with its own NFC-e
// or in a live NF-e), is not invoiced again; one cancelled after it was added is left out of the build.
TEST_F(FaturamentoNFCeTest, CancelledOrInvoicedSourcesAreRefused) {
    exec("INSERT INTO ORCAMENTO (CODIGO, DATA, FKEMPRESA, TOTAL, SITUACAO) VALUES (7, CURRENT_DATE, 1, 9, "
         "'C')");
    exec("INSERT INTO ORCAMENTO (CODIGO, DATA, FKEMPRESA, TOTAL, SITUACAO) VALUES (8, CURRENT_DATE, 1, 9, "
         "'I')");
    vendaCom(2, "10");
    exec("UPDATE VENDAS_MASTER SET SITUACAO = 'C' WHERE CODIGO = 2");
    vendaCom(3, "10");
    linha(10, 3, 11, "1", "10", "10");
    // Sale 3 gets a record of its own, which the update turns into number 500, the number the
    // refusal must quote.
    const int recibo = construir(3);
    exec("UPDATE NFCE_MASTER SET SITUACAO = 'T', CHAVE = '35260111222333000181650010000005001000005000', "
         "NUMERO = 500 WHERE CODIGO = :C",
         {{":C", recibo}});
    vendaCom(4, "10");
    FaturamentoNFCe f(conexao(), sessao, QStringLiteral("CAIXA01"));
    // The hook gives the number of the NF-e a sale is in, or 0 for none; here sale 4 is in number
    // 77.
    f.notaFiscalDaVenda = [](int venda) { return venda == 4 ? 77 : 0; };
    f.abrirLote();
    // Works on f itself, because the fixture's adicionar would make a new object without the hook
    // set above.
    const auto com = [&](const char* numero, bool orcamento) {
        try {
            f.adicionar(QString::fromLatin1(numero), orcamento);
            return QString();
        } catch (const Erro& e) {
            return e.mensagem();
        }
    };
    EXPECT_EQ(com("7", true), QString::fromUtf8("Orçamento 7 está cancelado e não pode ser faturado!"));
    EXPECT_EQ(com("8", true), QString::fromUtf8("Orçamento 8 já foi faturado!"));
    EXPECT_EQ(com("2", false), QString::fromUtf8("Pedido 2 está cancelado e não pode ser faturado!"));
    EXPECT_EQ(com("3", false), QString::fromUtf8("Pedido 3 já foi faturado na NFC-e nº 500!"));
    EXPECT_EQ(com("4", false), QString::fromUtf8("Pedido 4 já foi faturado na NF-e nº 77!"));
    EXPECT_TRUE(f.lote().isEmpty());

    EXPECT_EQ(com("5", true), QString());
    EXPECT_EQ(com("1", false), QString());
    // Sale 1 was accepted while still valid, so gerar has to look at the state again and report
    // the sale in avisos instead of failing the whole batch.
    exec("UPDATE VENDAS_MASTER SET SITUACAO = 'C' WHERE CODIGO = 1");
    const ResultadoLote r = f.gerar();
    EXPECT_EQ(itens(r.recibo, "ID_PRODUTO"), "12") << "only the quote";
    ASSERT_EQ(r.avisos.size(), 1);
    EXPECT_EQ(r.avisos[0], QString::fromUtf8("Pedido 1 está cancelado e não pode ser faturado!"));
    // Both sources are now cancelled. The count taken before the call shows that the failed build
    // leaves no record behind.
    exec("UPDATE ORCAMENTO SET SITUACAO = 'C' WHERE CODIGO = 5");
    const int antes = texto("SELECT COUNT(*) FROM NFCE_MASTER").toInt();
    EXPECT_THROW(f.gerar(), Erro) << "nothing left to invoice";
    EXPECT_EQ(texto("SELECT COUNT(*) FROM NFCE_MASTER").toInt(), antes) << "no empty record";
}

TEST_F(FaturamentoNFCeTest, AnItemWithoutIbptCutsItsSourceShortAndTheNextGoesOn) {
    // Product 11 is the first item of sale 1 and now has no IBPT row. Product 10, the second item,
    // still has a valid NCM but is left out too, as the source stops at the failing item.
    exec("UPDATE PRODUTO SET NCM = '99999999' WHERE CODIGO = 11");
    FaturamentoNFCe f(conexao(), sessao, QStringLiteral("CAIXA01"));
    f.abrirLote();
    // The sale goes in first, so that the quote's item proves the build went on after the failure.
    adicionar("1", false);
    adicionar("5", true);
    const ResultadoLote r = f.gerar();
    ASSERT_EQ(r.avisos.size(), 1);
    EXPECT_TRUE(r.avisos[0].startsWith(QStringLiteral("NCM do produto 11-"))) << r.avisos[0].toStdString();
    EXPECT_TRUE(r.avisos[0].contains(QString::fromUtf8("Não foi encontrado na tabela IBPT")));
    EXPECT_EQ(itens(r.recibo, "ID_PRODUTO"), "12")
        << "the sale is cut short at its first item, the quote goes on";
    f.abrirLote();
    EXPECT_THROW(f.gerar(), Erro) << "an empty batch";
}

} // namespace
} // namespace ortaga::test
