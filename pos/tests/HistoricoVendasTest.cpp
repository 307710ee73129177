/*
 * Seeds a small sales history and checks which rows the report queries itens() and pagamentos()
 * return for a filter. The fixture adds five sales with their lines and payments to the base
 * fixture's data. Each test then walks a table of filters, turns the returned rows into one text
 * joined with '|' and compares it whole, so content, order and number of rows are checked at once.
 */
#include "RelatoriosVendas.h"
#include "RelatoriosVendasTeste.h"

#include <gtest/gtest.h>

namespace ortaga::test {
namespace {

using pos::FiltroVendas;
using pos::RelatoriosVendas;

// An absent value prints as "null", so a missing amount can't pass for 0.00.
QString mostra(const std::optional<Currency>& v) {
    return v ? v->toString(2) : QStringLiteral("null");
}

QString mostra(const std::optional<int>& v) {
    return v ? QString::number(*v) : QStringLiteral("null");
}

// Sales 1 (customer 7, seller 2) and 2 (customer 8, seller 3) finished in March, 3 cancelled, 4 open, 5 in
// April; sale 1 has a line whose product is gone and a line without quantity or price.
class HistoricoVendasTest : public RelatoriosVendasTest {
protected:
    void SetUp() override {
        RelatoriosVendasTest::SetUp();
        // A fatal assertion in the base SetUp() just returns to here; without this check the
        // inserts would run on a fixture that is not ready.
        if (HasFatalFailure())
            return;
        exec("INSERT INTO FORMA_PAGAMENTO (CODIGO, DESCRICAO, TIPO, ATIVO, TAXA) VALUES (1, 'DINHEIRO', 'D', "
             "'S', 0)");
        exec("INSERT INTO FORMA_PAGAMENTO (CODIGO, DESCRICAO, TIPO, ATIVO, TAXA) VALUES (2, 'CARTAO', 'C', "
             "'S', 0)");
        vendaEm(1, "F", QDate(2026, 3, 10), 7, 2);
        vendaEm(2, "F", QDate(2026, 3, 20), 8, 3);
        vendaEm(3, "C", QDate(2026, 3, 11), 7, 2);
        vendaEm(4, "A", QDate(2026, 3, 12), 7, 2);
        vendaEm(5, "F", QDate(2026, 4, 1), 7, 2);
        linha(1, 1, 4, "2", "3.50", "7.00", "7.00");
        linha(2, 1, 1, "1.5", "2", "3", "3");
        linha(3, 1, 77, "1", "1", "1", "1"); // product 77 does not exist
        // Written with plain SQL because it names no quantity, price or total: those columns stay
        // null and must come back as nulls, not zeros.
        exec("INSERT INTO VENDAS_DETALHE (CODIGO, FKVENDA, ITEM, ID_PRODUTO, CANCELADO) VALUES (4, 1, 4, 5, "
             "'N')");
        linha(5, 2, 5, "1", "9.90", "9.90", "9.90");
        // The lines of sales 3, 4 and 5 carry 50, 60 and 70, amounts no other line has, so a row
        // let through by a wrong status or date test stands out in the joined text.
        linha(6, 3, 5, "1", "50", "50", "50");
        linha(7, 4, 5, "1", "60", "60", "60");
        linha(8, 5, 5, "1", "70", "70", "70");
        pagamento(1, 1, 1, "5.00");
        pagamento(2, 1, 2, "5.00");
        pagamento(3, 1, 1, "0"); // nothing paid with it: left out
        pagamento(4, 2, 2, "9.90");
        pagamento(5, 3, 1, "50");
        pagamento(6, 5, 1, "70");
    }
    void pagamento(int codigo, int venda, int forma, const char* valor) {
        exec("INSERT INTO VENDAS_FPG (CODIGO, VENDAS_MASTER, ID_FORMA, VALOR) VALUES (:C, :V, :F, :VL)",
             {{":C", codigo}, {":V", venda}, {":F", forma}, {":VL", QString::fromLatin1(valor)}});
    }
    // A customer or seller of 0 leaves that side open. Sale 5, on April 1, lies one day past
    // data2.
    static FiltroVendas marco(int cliente = 0, int vendedor = 0) {
        FiltroVendas f;
        f.cliente = cliente;
        f.vendedor = vendedor;
        f.data1 = QDate(2026, 3, 1);
        f.data2 = QDate(2026, 3, 31);
        return f;
    }
};

// Each item with its sale, by sale and item; a gone product keeps its code with no description, a line
// without values keeps its nulls.
TEST_F(HistoricoVendasTest, ItensDasVendasDoFiltro) {
    const struct {
        const char* nome;
        FiltroVendas filtro;
        const char* esperado;
    } casos[] = {
        {"todos", marco(),
         "1 1 4 PRODUTO 4 2.00 3.50 7.00|1 2 1 PRODUTO 1 1.50 2.00 3.00|1 3 77 [] 1.00 1.00 1.00|"
         "1 4 5 PRODUTO 5 null null null|2 5 5 PRODUTO 5 1.00 9.90 9.90"},
        {"cliente 8", marco(8), "2 5 5 PRODUTO 5 1.00 9.90 9.90"},
        {"vendedor 2", marco(0, 2),
         "1 1 4 PRODUTO 4 2.00 3.50 7.00|1 2 1 PRODUTO 1 1.50 2.00 3.00|1 3 77 [] 1.00 1.00 1.00|"
         "1 4 5 PRODUTO 5 null null null"},
        {"cliente de um, vendedor de outro", marco(7, 3), ""},
    };
    // Customer and seller must both match: in March customer 7 bought from seller 2 and seller 3
    // sold to customer 8, so the pair 7 and 3 finds no sale.
    for (const auto& c : casos) {
        QStringList linhas;
        for (const pos::ItemRelatorio& i : RelatoriosVendas(conexao()).itens(c.filtro))
            linhas << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                          .arg(QString::number(i.documento), mostra(i.item), mostra(i.produto),
                               i.descricao.isNull() ? QStringLiteral("[]") : i.descricao, mostra(i.qtd),
                               mostra(i.preco), mostra(i.total));
        EXPECT_EQ(linhas.join(u'|').toStdString(), c.esperado) << c.nome;
    }
}

// The payments with something paid, by sale and payment, with the method's name.
TEST_F(HistoricoVendasTest, PagamentosDasVendasDoFiltro) {
    // Payment 3 is worth 0 and payments 5 and 6 belong to the cancelled and the April sale, which
    // leaves payments 1, 2 and 4.
    const struct {
        const char* nome;
        FiltroVendas filtro;
        const char* esperado;
    } casos[] = {
        {"todos", marco(), "1 DINHEIRO 5.00|1 CARTAO 5.00|2 CARTAO 9.90"},
        {"cliente 7", marco(7), "1 DINHEIRO 5.00|1 CARTAO 5.00"},
        {"vendedor 3", marco(0, 3), "2 CARTAO 9.90"},
    };
    for (const auto& c : casos) {
        QStringList linhas;
        for (const pos::PagamentoRelatorio& p : RelatoriosVendas(conexao()).pagamentos(c.filtro))
            linhas << QStringLiteral("%1 %2 %3").arg(QString::number(p.venda), p.forma, mostra(p.valor));
        EXPECT_EQ(linhas.join(u'|').toStdString(), c.esperado) << c.nome;
    }
}

} // namespace
} // namespace ortaga::test
