/*
 * Checks the totals by document type, CST and CSOSN against documents written straight into the
 * test database. The fixture seeds one product and two CFOPs, and its helpers insert a header with
 * a single item for that product. The test then calls inventarioCstCsosn, flattens the rows with
 * linhas and compares the whole string, so a missing, extra or reordered row fails as surely as a
 * wrong sum.
 */
#include "InventarioCst.h"
#include "CatalogoTeste.h"

#include <gtest/gtest.h>

namespace ortaga::test {
namespace {

using taxfiles::inventarioCstCsosn;

class InventarioCstTest : public CatalogoTest {
protected:
    void SetUp() override {
        CatalogoTest::SetUp();
        inserirProduto(1, "CSOSN", "'102'");
        // MATCHING turns the insert into an update when the code is already there, so the types
        // hold either way: E for 1202, S for 5102.
        exec("UPDATE OR INSERT INTO CFOP (CODIGO, DESCRICAO, TIPO) VALUES (1202, 'DEVOLUCAO', 'E') MATCHING "
             "(CODIGO)");
        exec("UPDATE OR INSERT INTO CFOP (CODIGO, DESCRICAO, TIPO) VALUES (5102, 'VENDA', 'S') MATCHING "
             "(CODIGO)");
    }
    // codigo keys both the header and its item, so it must be new for each receipt within a test.
    // CSOSN is stored empty, hence the bare "00/" in the result.
    void nfce(int codigo, int empresa, const QDate& dia, const char* situacao, const char* cst,
              const char* total) {
        exec(
            "INSERT INTO NFCE_MASTER (CODIGO, NUMERO, DATA_EMISSAO, SITUACAO, FKEMPRESA) VALUES (:C, :C2, "
            ":D, :S, :E)",
            {{":C", codigo}, {":C2", codigo}, {":D", dia}, {":S", QLatin1String(situacao)}, {":E", empresa}});
        exec("INSERT INTO NFCE_DETALHE (CODIGO, FKVENDA, ID_PRODUTO, CST, CSOSN, VALOR_ITEM) VALUES (:C, "
             ":C2, 1, :T, "
             "'', :V)",
             {{":C", codigo}, {":C2", codigo}, {":T", QLatin1String(cst)}, {":V", QLatin1String(total)}});
    }
    // Status and CST are fixed, so two notes of one company differ in day, CFOP and value but
    // share a result row.
    void nfe(int codigo, int empresa, const QDate& dia, const char* cfop, const char* total) {
        exec("INSERT INTO NFE_MASTER (CODIGO, NUMERO, DATA_EMISSAO, SITUACAO, FKEMPRESA) VALUES (:C, :C2, "
             ":D, '2', :E)",
             {{":C", codigo}, {":C2", codigo}, {":D", dia}, {":E", empresa}});
        exec("INSERT INTO NFE_DETALHE (CODIGO, FKNFE, ID_PRODUTO, CFOP, CST, CSOSN, TOTAL) VALUES (:C, :C2, "
             "1, :F, "
             "'000', '', :V)",
             {{":C", codigo}, {":C2", codigo}, {":F", QLatin1String(cfop)}, {":V", QLatin1String(total)}});
    }
    // valor is also the item's quantity, at a unit price of 1. The item carries CSOSN 500, unlike
    // the product, which lets the test tell which of the two is reported.
    void compra(int id, int empresa, const QDate& dia, const char* status, const char* valor) {
        exec("INSERT INTO COMPRA (ID, EMPRESA, FORNECEDOR, DTEMISSAO, DTENTRADA, STATUS, TOTAL, GERA_CP, "
             "GERA_ES, "
             "AJUSTA_PV, AJUSTA_PC, EHFISCAL, LEUXML, SUBTOTAL, FRETE, SEGURO, DESPESAS, DESCONTO, BASE_ICM, "
             "TOTAL_ICM, BASE_ST, TOTAL_ST, BASE_IPI, TOTAL_IPI, BASE_PIS, TOTAL_PIS, BASE_COF, TOTAL_COF) "
             "VALUES "
             "(:I, :E, 1, :D, :D2, :S, :V, 'N', 'S', 'N', 'N', 'S', 'N', :V2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
             "0, 0, 0, "
             "0)",
             {{":I", id},
              {":E", empresa},
              {":D", dia},
              {":D2", dia},
              {":S", QLatin1String(status)},
              {":V", QLatin1String(valor)},
              {":V2", QLatin1String(valor)}});
        exec("INSERT INTO COMPRA_ITENS (ID, FK_COMPRA, EMPRESA, ITEM, FK_PRODUTO, QTD, VL_UNITARIO, VL_ITEM, "
             "CFOP, "
             "CST_ICM, CSOSN, BASE_ICMS, ALIQ_ICMS, VL_ICMS, BASE_ST, VL_ST, BASE_IPI, ALIQ_IPI, VL_IPI, "
             "BASE_PIS, "
             "ALIQ_PIS, VL_PIS, BASE_COF, ALIQ_COF, VL_COF, FRETE1, SEGURO, DESPESA, DESCONTO) VALUES (:I, "
             ":C, :E, 1, "
             "1, 1, :V, :V2, '1102', '060', '500', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)",
             {{":I", id},
              {":C", id},
              {":E", empresa},
              {":V", QLatin1String(valor)},
              {":V2", QLatin1String(valor)}});
    }
};

// Keeps the order of the rows, so an expected string fixes the sorting too.
QString linhas(const std::vector<taxfiles::LinhaInventarioCst>& ls) {
    QStringList r;
    for (const auto& l : ls)
        r << QStringLiteral("%1 %2/%3 E=%4 S=%5")
                 .arg(l.tipo, l.cst, l.csosn, l.entrada.toString(), l.saida.toString());
    return r.join(QLatin1Char('|'));
}

// The period's documents of one company only: authorised NFC-e as exits, NF-e by the direction of the CFOP,
// finished purchases as entries under the product's current CSOSN; other companies, other days, pending
// purchases and unauthorised receipts are out.
TEST_F(InventarioCstTest, SomasDoPeriodoDeUmaEmpresa) {
    const QDate dia(2026, 11, 10);
    nfce(1, 1, dia, "T", "00", "10.50");
    nfce(2, 1, dia, "T", "00", "4.50");
    nfce(3, 1, dia, "C", "00", "99.00");          // not authorised
    nfce(4, 2, dia, "T", "00", "77.00");          // other company
    nfce(5, 1, dia.addDays(-30), "T", "00", "5"); // other month
    nfe(1, 1, dia, "1202", "30.00");
    nfe(2, 1, dia, "5102", "20.00");
    nfe(3, 2, dia, "5102", "88.00");
    compra(1, 1, dia, "F", "40.00");
    compra(2, 1, dia, "A", "55.00"); // not finished
    compra(3, 2, dia, "F", "66.00");
    // The item still holds 500; the expected 060/900 takes the CST from the item and the CSOSN
    // from the product as it stands now.
    exec("UPDATE PRODUTO SET CSOSN = '900' WHERE CODIGO = 1"); // changed after the purchase
    // 10.50 + 4.50 gives the 15.00 of NFC-e; the two NF-e meet in one row, 30.00 in and 20.00 out.
    EXPECT_EQ(linhas(inventarioCstCsosn(conexao(), 1, QDate(2026, 11, 1), QDate(2026, 11, 30))),
              "COMPRA 060/900 E=40.00 S=0.00|NFCE 00/ E=0.00 S=15.00|NFE 000/ E=30.00 S=20.00");
    // Two separators mean three rows: a range that starts and ends on the same day includes that
    // day.
    EXPECT_EQ(linhas(inventarioCstCsosn(conexao(), 1, dia, dia)).count('|'), 2) << "um dia só vale";
    // A period without documents gives no rows, not rows of zeros.
    EXPECT_TRUE(inventarioCstCsosn(conexao(), 1, QDate(2025, 1, 1), QDate(2025, 1, 31)).empty());
}

} // namespace
} // namespace ortaga::test
