#include "NomesCompra.h"
#include "BancoTeste.h"
#include "ConjuntoCompras.h"

#include <gtest/gtest.h>

using namespace ortaga;
using namespace ortaga::compras;

namespace {

// Supplier 5 and products 1 and 3; purchase 10 from supplier 5, purchase 11 from a supplier that is no
// longer registered, purchase 12 of company 2; items of products 1 and 3 and of an unregistered product 7.
class NomesCompraTest : public test::BancoDadosTest {
protected:
    void SetUp() override {
        BancoDadosTest::SetUp();
        if (HasFatalFailure())
            return;
        exec("INSERT INTO PESSOA (CODIGO, EMPRESA, TIPO, CNPJ, IE, RAZAO, FANTASIA, ENDERECO, NUMERO, "
             "BAIRRO, CODMUN, MUNICIPIO, UF, CEP, CLI, FORN, FUN, FAB, TRAN, ADM, ATIVO, DT_CADASTRO) VALUES "
             "(5, 1, 'JURIDICA', '11222333000181', 'ISENTO', 'DISTRIBUIDORA', 'D', 'RUA', '1', 'CENTRO', 1, "
             "'CIDADE', 'SC', '88000000', 'N', 'S', 'N', 'N', 'N', 'N', 'S', '2020-01-01')");
        for (int p : {1, 3})
            exec("INSERT INTO PRODUTO (CODIGO, EMPRESA, DESCRICAO, GRUPO, DT_CADASTRO, ULT_COMPRA, "
                 "ULT_COMPRA_ANTERIOR, PR_CUSTO, MARGEM, PR_VENDA, PR_CUSTO_ANTERIOR, PR_VENDA_ANTERIOR, "
                 "QTD_ATUAL, QTD_MIN, ALIQ_ICM, ALIQ_PIS, ALIQ_COF, COMPOSICAO) VALUES (:P, 1, 'P' || :P, 1, "
                 "'2026-01-01', 0, 0, 1, 0, 2, 0, 0, 20, 0, 0, 0, 0, 'N')",
                 {{":P", p}});
        compra(10, 1, 5, "1000");
        compra(11, 1, 99, "20.5");
        compra(12, 2, 5, "7");
        item(100, 10, 1);
        item(101, 10, 3);
        item(110, 11, 1);
        item(111, 11, 7);
    }
    void compra(int id, int empresa, int fornecedor, const char* total) {
        exec(
            QStringLiteral(
                "INSERT INTO COMPRA (ID, EMPRESA, DTENTRADA, DTEMISSAO, FORNECEDOR, GERA_CP, GERA_ES, "
                "AJUSTA_PV, AJUSTA_PC, EHFISCAL, LEUXML, STATUS, SUBTOTAL, FRETE, SEGURO, DESPESAS, "
                "DESCONTO, "
                "BASE_ICM, TOTAL_ICM, BASE_ST, TOTAL_ST, BASE_IPI, TOTAL_IPI, BASE_PIS, TOTAL_PIS, BASE_COF, "
                "TOTAL_COF, TOTAL) VALUES (:ID, :E, '2026-03-01', '2026-03-01', :F, 'N', 'S', 'N', 'N', 'N', "
                "'N', 'F', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, %1)")
                .arg(QLatin1String(total)),
            {{":ID", id}, {":E", empresa}, {":F", fornecedor}});
    }
    void item(int id, int compra, int produto) {
        exec(
            "INSERT INTO COMPRA_ITENS (ID, FK_COMPRA, EMPRESA, ITEM, FK_PRODUTO, CFOP, CST_ICM, QTD, "
            "VL_UNITARIO, VL_ITEM, BASE_ICMS, ALIQ_ICMS, VL_ICMS, BASE_ST, VL_ST, BASE_IPI, ALIQ_IPI, "
            "VL_IPI, "
            "BASE_PIS, ALIQ_PIS, VL_PIS, BASE_COF, ALIQ_COF, VL_COF, FRETE1, SEGURO, DESPESA, DESCONTO, "
            "QTD_DEVOLVIDA) VALUES (:I, :C, 1, :I, :P, '1102', '000', 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
            "0, 0, 0, 0, 0, 0, 0, 0, 0)",
            {{":I", id}, {":C", compra}, {":P", produto}});
    }
    QString lista(const char* sql) { return escalar(QString::fromUtf8(sql)).toString(); }
};

// The names copied into the purchases come from the registers where they are still null; a supplier or
// product that is gone leaves the copy null, a name already copied stays (on the document and on each item),
// and a second run changes nothing.
TEST_F(NomesCompraTest, NomesNulosVemDosCadastros) {
    exec("UPDATE COMPRA SET NOME = NULL");
    exec("UPDATE COMPRA SET NOME = 'MANTIDO' WHERE ID = 12");
    exec("UPDATE COMPRA_ITENS SET DESCRICAO = NULL");
    // An item with a text of its own (the supplier's, from its XML) keeps it, though another item of the
    // same product is filled.
    exec("UPDATE COMPRA_ITENS SET DESCRICAO = 'DO FORNECEDOR' WHERE ID = 110");
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        preencherNomesCopiados(conexao());
        EXPECT_EQ(
            lista("SELECT LIST(ID || '=' || COALESCE(NOME, '-'), ' ') FROM (SELECT ID, NOME FROM COMPRA "
                  "ORDER BY ID)"),
            "10=DISTRIBUIDORA 11=- 12=MANTIDO");
        EXPECT_EQ(lista("SELECT LIST(ID || '=' || COALESCE(DESCRICAO, '-'), ' ') FROM (SELECT ID, DESCRICAO "
                        "FROM COMPRA_ITENS ORDER BY ID)"),
                  "100=P1 101=P3 110=DO FORNECEDOR 111=-");
    }
}

// The purchase report's list: one company's purchases with the supplier's name and CNPJ (none for a
// supplier that is gone), and the sum of their totals, "0,00" for an empty list.
TEST_F(NomesCompraTest, ListaDoRelatorioSomaOsTotaisDaEmpresa) {
    ConjuntoCompras compras(conexao());
    ConjuntoDados& q = compras.conjunto();
    q.parametro(QStringLiteral("ID"), 1);
    q.abrir();
    ASSERT_EQ(q.quantidade(), 2);
    QStringList linhas;
    for (bool ha = q.primeiro(); ha; ha = q.proximo()) {
        linhas << q.texto(QStringLiteral("ID")) + QLatin1Char(':') +
                      (q.campo(QStringLiteral("RAZAO")).isNull() ? QStringLiteral("-")
                                                                 : q.texto(QStringLiteral("RAZAO"))) +
                      QLatin1Char(':') + q.texto(QStringLiteral("CNPJ")) + QLatin1Char(':') +
                      q.textoExibicao(QStringLiteral("TTOTAL"));
    }
    linhas.sort();
    EXPECT_EQ(linhas.join(QLatin1Char(' ')),
              QStringLiteral("10:DISTRIBUIDORA:11222333000181:1.020,50 11:-::1.020,50"));
    q.parametro(QStringLiteral("ID"), 3);
    q.abrir();
    EXPECT_EQ(q.quantidade(), 0);
    EXPECT_EQ(q.textoExibicao(QStringLiteral("TTOTAL")), QStringLiteral("0,00"));
}

} // namespace
