/*
 * Checks two sales reports against hand-computed sums: commission per NF-e and totals of
 * single-phase products over NF-e and NFC-e. The fixture inserts the products and sellers, and the
 * helpers nfe and nfce write one master row with one item each. Every test mixes rows that count
 * with rows that break a single condition, so a lost filter shows up as an extra line or a wrong
 * total. Results are joined into one string, which checks order as well as values.
 */
#include "RelatoriosVendasFiscais.h"
#include "BancoTeste.h"

#include <QStringList>

using namespace ortaga;

namespace {

// Products 100 (single-phase, NCM 22021000) and 200 (not), sellers 7 (CMA 5) and 8 (no CMA), company 1.
class RelatoriosVendasFiscaisTest : public test::BancoDadosTest {
protected:
    void SetUp() override {
        BancoDadosTest::SetUp();
        if (HasFatalFailure())
            return;
        exec("INSERT INTO GRUPO (EMPRESA, CODIGO, DESCRICAO, ATIVO) VALUES (1, 1, 'GERAL', 'S')");
        produto(100, "REFRIGERANTE", "S");
        produto(200, "PAO", "N");
        // CMA works as a percentage: 5 on a base of 100.00 gives 5.00.
        exec("INSERT INTO VENDEDORES (CODIGO, NOME, EMPRESA, ATIVO, CMA) VALUES (7, 'ANA', 1, 'S', 5)");
        exec("INSERT INTO VENDEDORES (CODIGO, NOME, EMPRESA, ATIVO, CMA) VALUES (8, 'BRUNO', 1, 'S', NULL)");
    }
    // Both products get the same NCM, so just TRIBUTACAO_MONOFASICA tells them apart. A report
    // that selected by NCM would wrongly bring in product 200.
    void produto(int codigo, const char* descricao, const char* monofasico) {
        exec(
            "INSERT INTO PRODUTO (EMPRESA, CODIGO, DESCRICAO, GRUPO, DT_CADASTRO, ULT_COMPRA, "
            "ULT_COMPRA_ANTERIOR, "
            "PR_CUSTO, MARGEM, PR_VENDA, PR_CUSTO_ANTERIOR, PR_VENDA_ANTERIOR, QTD_ATUAL, QTD_MIN, ALIQ_ICM, "
            "ALIQ_PIS, ALIQ_COF, NCM, TRIBUTACAO_MONOFASICA) VALUES (1, :C, :D, 1, CURRENT_DATE, 0, 0, 1, 0, "
            "10, 0, "
            "0, 0, 0, 0, 0, 0, '22021000', :M)",
            {{":C", codigo}, {":D", QLatin1String(descricao)}, {":M", QLatin1String(monofasico)}});
    }
    // An NF-e with one item; `extras`: SITUACAO, MOVIMENTO, FINALIDADE, GERA_ES, FKEMPRESA, vendedor.
    void nfe(int codigo, const char* situacao, const char* movimento, const char* finalidade,
             const char* geraEs, int empresa, const QVariant& vendedor, int produto, const char* total,
             const char* desconto, const QDate& data = QDate(2026, 5, 10)) {
        // The number is the code plus 1000, so note 1 appears as 1001 in the expected texts. The
        // key is 3526 followed by the code padded with zeros to 40 digits, which gives the 44
        // digits of an access key and leaves the code readable at its end.
        exec("INSERT INTO NFE_MASTER (CODIGO, NUMERO, SERIE, MODELO, FKEMPRESA, ID_EMITENTE, SITUACAO, "
             "MOVIMENTO, "
             "FINALIDADE, GERA_ES, FK_VENDEDOR, DATA_EMISSAO, CHAVE) VALUES (:C, :N, '1', '55', :E, :E2, :S, "
             ":M, "
             ":F, :G, :V, :D, :K)",
             {{":C", codigo},
              {":N", codigo + 1000},
              {":E", empresa},
              {":E2", empresa},
              {":S", QLatin1String(situacao)},
              {":M", QLatin1String(movimento)},
              {":F", QLatin1String(finalidade)},
              {":G", QLatin1String(geraEs)},
              {":V", vendedor},
              {":D", data},
              {":K", QStringLiteral("3526%1").arg(codigo, 40, 10, QLatin1Char('0'))}});
        // The quantity is 1, so the same amount serves as price and total. A null `desconto` is
        // stored as SQL NULL, not as zero, to cover items without a discount.
        exec("INSERT INTO NFE_DETALHE (CODIGO, FKNFE, ID_PRODUTO, ITEM, QTD, PRECO, TOTAL, DESCONTO) VALUES "
             "(:C, "
             ":C2, :P, 1, 1, :T, :T2, :DE)",
             {{":C", codigo},
              {":C2", codigo},
              {":P", produto},
              {":T", QLatin1String(total)},
              {":T2", QLatin1String(total)},
              {":DE", desconto ? QVariant(QLatin1String(desconto)) : QVariant()}});
    }
    // Numbers start from 2000 here, which keeps an NFC-e distinguishable from an NF-e with the
    // same code.
    void nfce(int codigo, const char* situacao, int empresa, int produto, const char* valor,
              const QDate& data = QDate(2026, 5, 11)) {
        exec("INSERT INTO NFCE_MASTER (CODIGO, NUMERO, SERIE, MODELO, FKEMPRESA, SITUACAO, DATA_EMISSAO, "
             "CHAVE) "
             "VALUES (:C, :N, '1', '65', :E, :S, :D, :K)",
             {{":C", codigo},
              {":N", codigo + 2000},
              {":E", empresa},
              {":S", QLatin1String(situacao)},
              {":D", data},
              {":K", QStringLiteral("3526%1").arg(codigo, 40, 10, QLatin1Char('0'))}});
        exec("INSERT INTO NFCE_DETALHE (CODIGO, FKVENDA, ITEM, ID_PRODUTO, QTD, PRECO, VALOR_ITEM) VALUES "
             "(:C, :C2, "
             "1, :P, 1, :V, :V2)",
             {{":C", codigo},
              {":C2", codigo},
              {":P", produto},
              {":V", QLatin1String(valor)},
              {":V2", QLatin1String(valor)}});
    }
};

// NF-e commission: transmitted notes that move stock, item total less its discount (a missing one is none),
// the seller's CMA (none: 0), issuer and seller filters.
TEST_F(RelatoriosVendasFiscaisTest, ComissaoDasNotas) {
    nfe(1, "2", "S", "1", "S", 1, 7, 200, "100.00", nullptr);
    // The base is 50.00 - 10.00 = 40.00, and 5 percent of it is 2.00.
    nfe(2, "2", "S", "1", "S", 1, 7, 200, "50.00", "10.00");
    nfe(3, "2", "S", "1", "N", 1, 7, 200, "500.00", nullptr); // moves no stock
    nfe(4, "3", "S", "1", "S", 1, 7, 200, "500.00", nullptr); // cancelled
    // Seller 8 has a NULL CMA: the line stays in the report with its base and a commission of
    // 0.00.
    nfe(5, "2", "S", "1", "S", 1, 8, 200, "80.00", nullptr);
    nfe(6, "2", "S", "1", "S", 2, 7, 200, "20.00", nullptr);
    // A note without a seller is still listed, with an empty name. A join that required a seller
    // would drop it.
    nfe(7, "2", "S", "1", "S", 1, QVariant(), 200, "30.00", nullptr);
    // Company and seller are left at their defaults, which filter nothing: the first result
    // includes company 2 and both sellers.
    pos::FiltroComissao f;
    f.inicio = QDate(2026, 5, 1);
    f.fim = QDate(2026, 5, 31);
    // The filter is captured by reference, so the changes made to it further down apply to the
    // second call.
    const auto texto = [&] {
        QList<pos::LinhaComissao> l = ortaga::nfe::comissaoNFe(conexao(), f);
        // Sorted by name before comparing, so the note without a seller comes first and its empty
        // name leaves two spaces in the text.
        pos::ordenarComissao(l);
        QStringList r;
        for (const pos::LinhaComissao& x : l)
            r << QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(x.tipo, x.nome)
                     .arg(x.numero)
                     .arg(x.base.toString(2), x.valor.toString(2));
        return r.join('|').toStdString();
    };
    EXPECT_EQ(texto(),
              "NFE  1007 30.00 0.00|NFE ANA 1001 100.00 5.00|NFE ANA 1002 40.00 2.00|NFE ANA 1006 20.00 "
              "1.00|NFE BRUNO 1005 80.00 0.00");
    f.empresa = 1;
    // The two filters together remove 1006 (company 2), 1005 (seller 8) and 1007 (no seller).
    f.vendedor = 7;
    EXPECT_EQ(texto(), "NFE ANA 1001 100.00 5.00|NFE ANA 1002 40.00 2.00");
}

// Single-phase products: valid NFC-e ("T", "O") and outgoing NF-e of sale ("2", "4", "7"; finality 0 or 1)
// of the company; a denied NFC-e, a cancelled one, a return and an incoming NF-e do not count.
TEST_F(RelatoriosVendasFiscaisTest, ProdutosMonofasicos) {
    // Rows that must not count are worth 700.00, so a single one slipping in is obvious in the
    // total.
    nfce(1, "T", 1, 100, "10.00");
    nfce(2, "O", 1, 100, "5.00");
    nfce(3, "D", 1, 100, "700.00");
    nfce(4, "C", 1, 100, "700.00");
    nfce(5, "T", 2, 100, "700.00"); // another company
    nfce(6, "T", 1, 200, "700.00"); // not single-phase
    nfe(11, "2", "S", "1", "S", 1, 7, 100, "20.00", nullptr);
    // Covers situation "7" together with finality 0, the second accepted value of each condition.
    nfe(12, "7", "S", "0", "S", 1, 7, 100, "1.50", nullptr);
    nfe(13, "2", "S", "3", "S", 1, 7, 100, "700.00", nullptr); // return
    nfe(14, "2", "E", "1", "S", 1, 7, 100, "700.00", nullptr); // incoming
    nfe(15, "6", "S", "1", "S", 1, 7, 100, "700.00", nullptr); // denied
    nfe(16, "4", "S", "1", "S", 1, 7, 100, "3.00", nullptr, QDate(2026, 7, 1));
    ortaga::nfe::FiltroMonofasico f;
    f.empresa = 1;
    // A range this wide stands for no date limit, and it brings in note 16, dated July.
    f.inicio = QDate(1900, 1, 1);
    f.fim = QDate(9999, 12, 31);
    auto l = ortaga::nfe::produtosMonofasicos(conexao(), f);
    // Without `detalhado` the sales of a product are merged into one line: 10.00 + 5.00 + 20.00 +
    // 1.50 + 3.00 = 39.50.
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].produto, 100);
    EXPECT_EQ(l[0].ncm, QStringLiteral("22021000"));
    EXPECT_EQ(l[0].total.toString(2), QStringLiteral("39.50"));

    // Now there is one line per document. May leaves out note 16, so four remain, adding up to
    // 36.50.
    f.detalhado = true;
    f.inicio = QDate(2026, 5, 1);
    f.fim = QDate(2026, 5, 31);
    QStringList r;
    for (const ortaga::nfe::LinhaMonofasico& x : ortaga::nfe::produtosMonofasicos(conexao(), f))
        r << QStringLiteral("%1 %2 %3 %4")
                 .arg(x.tipo)
                 .arg(x.numero)
                 .arg(x.chave.right(2), x.total.toString(2));
    // The last two digits of the key are the document's code, which ties each line to the row
    // inserted above. The NF-e come before the NFC-e.
    EXPECT_EQ(r.join('|').toStdString(),
              "NF-e 1011 11 20.00|NF-e 1012 12 1.50|NFC-e 2001 01 10.00|NFC-e 2002 02 5.00");
    // Product 200 has a valid NFC-e in May, number 6. An empty result shows that asking for a
    // product does not switch off the single-phase condition.
    f.produto = 200;
    EXPECT_TRUE(ortaga::nfe::produtosMonofasicos(conexao(), f).isEmpty());
}

} // namespace
