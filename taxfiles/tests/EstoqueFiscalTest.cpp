#include "EstoqueFiscal.h"
#include "CatalogoTeste.h"
#include "HistoricoProdutos.h"
#include "VendasCfop.h"

#include <gtest/gtest.h>

namespace ortaga::test {
namespace {

using namespace ortaga::taxfiles;

// Company 1 (CRT 3, by CST) and company 2 (CRT 1, by CSOSN); documents of each dated around 10/11/2026.
class EstoqueFiscalTest : public CatalogoTest {
protected:
    void SetUp() override {
        CatalogoTest::SetUp();
        inserirEmpresa(1, "SP", "CRT", "3");
        inserirEmpresa(2, "SP", "CRT", "1");
        inserirProduto(1, "DESCRICAO, PR_CUSTO, CSTICMS, CST_EXTERNO, TIPO",
                       "'CAFE', 2.5, '000', '010', '00-MERCADORIA PARA REVENDA'");
        inserirProduto(2, "DESCRICAO, PR_CUSTO, CSTICMS, TIPO", "'ACUCAR', 1, '020', '00-MERCADORIA'");
        inserirProduto(3, "DESCRICAO, PR_CUSTO, CSTICMS, TIPO", "'SACOLA', 1, '000', '07-USO E CONSUMO'");
        inserirProduto(4, "DESCRICAO, PR_CUSTO, CSTICMS, TIPO", "'SEM CST', 1, '', '00-MERCADORIA'");
        inserirProduto(5, "DESCRICAO, PR_CUSTO, CSOSN, EMPRESA, TIPO", "'PAO', 3, '102', 2, '00-MERCADORIA'");
    }
    void compra(int id, int empresa, int produto, const char* qtd, const char* data, const char* status = "F",
                const char* fiscal = "S") {
        exec("INSERT INTO COMPRA (ID, EMPRESA, FORNECEDOR, NR_NOTA, CHAVE, DTEMISSAO, DTENTRADA, STATUS, "
             "TOTAL, "
             "GERA_CP, GERA_ES, AJUSTA_PV, AJUSTA_PC, EHFISCAL, LEUXML, SUBTOTAL, FRETE, SEGURO, DESPESAS, "
             "DESCONTO, BASE_ICM, TOTAL_ICM, BASE_ST, TOTAL_ST, BASE_IPI, TOTAL_IPI, BASE_PIS, TOTAL_PIS, "
             "BASE_COF, TOTAL_COF) VALUES (:I, :E, 1, '77', 'K77', :D, :D2, :S, 0, 'N', 'S', 'N', 'N', :F, "
             "'N', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)",
             {{":I", id},
              {":E", empresa},
              {":D", QLatin1String(data)},
              {":D2", QLatin1String(data)},
              {":S", QLatin1String(status)},
              {":F", QLatin1String(fiscal)}});
        exec("INSERT INTO COMPRA_ITENS (ID, FK_COMPRA, EMPRESA, ITEM, FK_PRODUTO, QTD, E_MEDIO, VL_UNITARIO, "
             "VL_ITEM, CFOP, CST_ICM, CSOSN, BASE_ICMS, ALIQ_ICMS, VL_ICMS, BASE_ST, VL_ST, BASE_IPI, "
             "ALIQ_IPI, "
             "VL_IPI, BASE_PIS, ALIQ_PIS, VL_PIS, BASE_COF, ALIQ_COF, VL_COF, FRETE1, SEGURO, DESPESA, "
             "DESCONTO) VALUES (:I, :C, 1, 1, :P, :Q, :Q2, 1, 1, '1102', '000', '500', 0, 0, 0, 0, 0, 0, 0, "
             "0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)",
             {{":I", id},
              {":C", id},
              {":P", produto},
              {":Q", QLatin1String(qtd)},
              {":Q2", QLatin1String(qtd)}});
    }
    void nfce(int codigo, int empresa, int produto, const char* qtd, const char* data, const char* situacao) {
        exec("INSERT INTO NFCE_MASTER (CODIGO, NUMERO, CHAVE, DATA_EMISSAO, SITUACAO, FKEMPRESA) VALUES (:C, "
             ":N, 'KN', :D, :S, :E)",
             {{":C", codigo},
              {":N", codigo},
              {":D", QLatin1String(data)},
              {":S", QLatin1String(situacao)},
              {":E", empresa}});
        exec("INSERT INTO NFCE_DETALHE (CODIGO, FKVENDA, ID_PRODUTO, QTD) VALUES (:C, :C2, :P, :Q)",
             {{":C", codigo}, {":C2", codigo}, {":P", produto}, {":Q", QLatin1String(qtd)}});
    }
    void nfe(int codigo, int empresa, int produto, const char* qtd, const char* data, const char* situacao,
             const char* movimento, const char* cfop) {
        exec("INSERT INTO NFE_MASTER (CODIGO, NUMERO, CHAVE, DATA_EMISSAO, SITUACAO, FKEMPRESA, MOVIMENTO) "
             "VALUES (:C, :N, 'KE', :D, :S, :E, :M)",
             {{":C", codigo},
              {":N", codigo + 100},
              {":D", QLatin1String(data)},
              {":S", QLatin1String(situacao)},
              {":E", empresa},
              {":M", QLatin1String(movimento)}});
        exec("INSERT INTO NFE_DETALHE (CODIGO, FKNFE, ID_PRODUTO, QTD, CFOP, GERA_ES) VALUES (:C, :C2, :P, "
             ":Q, "
             ":F, 'S')",
             {{":C", codigo},
              {":C2", codigo},
              {":P", produto},
              {":Q", QLatin1String(qtd)},
              {":F", QLatin1String(cfop)}});
    }
    void acerto(int codigo, int produto, const char* es, const char* real, const char* fiscal,
                const char* data) {
        exec(
            "INSERT INTO ACERTA_ESTOQUE (CODIGO, FKPRODUTO, DATA, E_S, QTD_A, QTD_F) VALUES (:C, :P, :D, :E, "
            ":A, :F)",
            {{":C", codigo},
             {":P", produto},
             {":D", QLatin1String(data)},
             {":E", QLatin1String(es)},
             {":A", QLatin1String(real)},
             {":F", QLatin1String(fiscal)}});
    }
    static QString livro(const std::vector<catalogo::LinhaInventario>& l) {
        QStringList r;
        for (const auto& x : l)
            r << QStringLiteral("%1/%2/%3=%4")
                     .arg(x.codigo)
                     .arg(x.produto)
                     .arg(x.qtd.toString(2), x.total.toString(2));
        return r.join(QLatin1Char(' '));
    }
};

// Bought fiscally 10 before the date and sold 4 on NFC-e before it gives 6; documents on or after the date,
// not fiscal, not finished, in another status or of another company count nothing. An NF-e item whose
// CFOP is of another state goes under the external CST; use-and-consumption products, products without a
// situation and balances of 0 or less stay out.
TEST_F(EstoqueFiscalTest, LivroDeInventarioNaDataPorCst) {
    const char* antes = "2026-11-05";
    compra(1, 1, 1, "10", antes);
    compra(2, 1, 1, "50", "2026-11-10");    // on the date
    compra(3, 1, 1, "50", antes, "A");      // not finished
    compra(4, 1, 1, "50", antes, "F", "N"); // not fiscal
    compra(5, 2, 1, "50", antes);           // another company's purchase
    nfce(1, 1, 1, "4", antes, "T");
    nfce(2, 1, 1, "4", antes, "C");
    nfce(3, 1, 1, "4", "2026-11-10", "T");
    nfe(1, 1, 1, "3", antes, "2", "E", "1202"); // entry, same state
    nfe(2, 1, 1, "1", antes, "2", "S", "6102"); // exit to another state: external CST
    nfe(4, 1, 1, "3", antes, "2", "E", "2102"); // entry from another state: external CST
    nfe(3, 1, 1, "9", antes, "3", "E", "1202"); // cancelled
    compra(6, 1, 2, "1", antes);
    nfce(4, 1, 2, "1", antes, "T"); // balance 0
    compra(7, 1, 3, "5", antes);    // use and consumption
    compra(8, 1, 4, "5", antes);    // no CST
    acerto(1, 1, "E", "0", "2", antes);
    acerto(2, 1, "S", "5", "0", antes); // real only
    const auto l = livroInventario(conexao(), 1, QDate(2026, 11, 10));
    // By the situation's description: "TRIBUTADA E COM COBRANÇA ..." (10) before "TRIBUTADA INTEGRALMENTE".
    EXPECT_EQ(livro(l).toStdString(), "10/1/2.00=5.00 0/1/11.00=27.50");
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[1].tributacao, QStringLiteral("TRIBUTADA INTEGRALMENTE"));
    EXPECT_EQ(l[1].descricao, QStringLiteral("CAFE"));
}

// A Simples Nacional company groups by the product's CSOSN, with its own documents only.
TEST_F(EstoqueFiscalTest, LivroDeInventarioPorCsosn) {
    compra(1, 2, 5, "4", "2026-11-01");
    compra(2, 1, 5, "9", "2026-11-01"); // company 1's purchase
    EXPECT_EQ(livro(livroInventario(conexao(), 2, QDate(2026, 11, 10))).toStdString(), "102/5/4.00=12.00");
}

// The fiscal stock report: a fiscal purchase of 10 and an NFC-e of 4 give 10 in, 4 out and 6; an NF-e with
// an entry CFOP adds to the entries in the summary and in its detail line "NFE ENTRADA"; cancelled NF-e and
// NFC-e count nothing; the balance filter keeps the matching products only.
TEST_F(EstoqueFiscalTest, EstoqueFiscalResumoEDetalhe) {
    compra(1, 1, 1, "10", "2026-11-01");
    nfce(1, 1, 1, "4", "2026-11-02", "T");
    nfce(2, 1, 1, "4", "2026-11-02", "C");
    nfe(1, 1, 2, "3", "2026-11-03", "2", "S", "1202"); // entry CFOP on an exit NF-e
    nfe(2, 1, 2, "8", "2026-11-03", "3", "S", "5102"); // cancelled
    nfce(3, 1, 4, "2", "2026-11-02", "O");
    acerto(1, 4, "E", "0", "2", "2026-11-04");
    const auto resumo = [&](SaldoFiscalFiltro f, int produto = 0) {
        QStringList r;
        for (const auto& l : estoqueFiscalResumido(conexao(), 1, produto, f))
            r << QStringLiteral("%1:%2-%3=%4")
                     .arg(l.descricao, l.entradas.toString(0), l.saidas.toString(0), l.saldo.toString(0));
        return r.join(QLatin1Char(' ')).toStdString();
    };
    EXPECT_EQ(resumo(SaldoFiscalFiltro::Todos), "ACUCAR:3-0=3 CAFE:10-4=6 SEM CST:2-2=0");
    EXPECT_EQ(resumo(SaldoFiscalFiltro::Negativo), "");
    EXPECT_EQ(resumo(SaldoFiscalFiltro::Zerado), "SEM CST:2-2=0");
    EXPECT_EQ(resumo(SaldoFiscalFiltro::Positivo), "ACUCAR:3-0=3 CAFE:10-4=6");
    EXPECT_EQ(resumo(SaldoFiscalFiltro::Todos, 1), "CAFE:10-4=6");

    QStringList detalhe;
    for (const auto& l : estoqueFiscalDetalhado(conexao(), 1, 0))
        detalhe << QStringLiteral("%1 %2 %3 %4 %5 %6/%7")
                       .arg(l.descricao, l.tipo, l.numero, l.chave, l.data.toString(Qt::ISODate),
                            l.entradas.toString(0), l.saidas.toString(0));
    EXPECT_EQ(detalhe.join(QLatin1Char('|')).toStdString(),
              "ACUCAR NFE ENTRADA 101 KE 2026-11-03 3/0|CAFE COMPRA 77 K77 2026-11-01 10/0|"
              "CAFE NFCE/SAT 1 KN 2026-11-02 0/4|SEM CST NFCE/SAT 3 KN 2026-11-02 0/2|"
              "SEM CST AJUSTE ENTRADA 1  2026-11-04 2/0");
}

// The production's NF-e check, in its order.
TEST_F(EstoqueFiscalTest, NotaDaProducao) {
    nfe(1, 1, 1, "1", "2026-11-01", "1", "S", "5102"); // number 101, not authorised
    nfe(2, 1, 2, "1", "2026-11-01", "2", "S", "5102"); // number 102, authorised
    EXPECT_EQ(verificaNotaProducao(conexao(), 999, 1), QStringLiteral("Nota não foi localizada!"));
    EXPECT_EQ(verificaNotaProducao(conexao(), 101, 2), QStringLiteral("Produto não foi localizado na nota!"));
    EXPECT_EQ(verificaNotaProducao(conexao(), 101, 1), QStringLiteral("Nota não foi transmitida!"));
    EXPECT_EQ(verificaNotaProducao(conexao(), 102, 2), QString());
}

// The history lists every kind with its label, number and date, a cancelled document both ways, in the
// product and date ranges, ordered by product, date and kind.
TEST_F(EstoqueFiscalTest, HistoricoDeProdutos) {
    compra(1, 1, 1, "10", "2026-11-01");
    compra(2, 1, 1, "7", "2026-11-02", "C");
    exec("INSERT INTO VENDAS_MASTER (CODIGO, FKEMPRESA, SITUACAO, DATA_EMISSAO) VALUES (5, 1, 'F', "
         "'2026-11-03')");
    exec("INSERT INTO VENDAS_DETALHE (CODIGO, FKVENDA, ID_PRODUTO, QTD) VALUES (1, 5, 1, 3)");
    acerto(1, 1, "S", "2", "0", "2026-11-04");
    exec("INSERT INTO DEVOLUCAO_MASTER (CODIGO, DATA, SITUACAO) VALUES (8, '2026-11-05', 'C')");
    exec("INSERT INTO DEVOLUCAO_DETALHE (CODIGO, FK_DEVOLUCAO, FK_PRODUTO, QTD) VALUES (1, 8, 1, 1)");
    nfe(1, 1, 1, "1", "2026-11-06", "3", "S", "5102"); // whatever the status
    compra(3, 1, 2, "1", "2026-11-01");
    acerto(2, 1, "E", "9", "0", "2026-12-01"); // after the period

    QStringList linhas;
    for (const auto& l : historicoProdutos(conexao(), 0, 1000000, QDate(2026, 11, 1), QDate(2026, 11, 30)))
        linhas << QStringLiteral("%1 %2 %3 %4 %5 %6/%7")
                      .arg(l.codigo)
                      .arg(l.descricao, l.data.toString(QStringLiteral("dd")), l.tipo)
                      .arg(l.numero)
                      .arg(l.entrada.toString(0), l.saida.toString(0));
    EXPECT_EQ(linhas.join(QLatin1Char('|')).toStdString(),
              "1 CAFE 01 COMPRA 1 10/0|1 CAFE 02 CANCELAMENTO DE COMPRA 2 7/7|1 CAFE 03 VENDA 5 0/3|"
              "1 CAFE 04 ACERTO ESTOQUE - SAÍDA 1 0/2|1 CAFE 05 CANCELAMENTO DEVOLUÇÃO DE VENDA 8 1/1|"
              "1 CAFE 06 NFE - SAÍDA 101 0/1|2 ACUCAR 01 COMPRA 3 1/0");
    EXPECT_EQ(historicoProdutos(conexao(), 2, 2, QDate(1000, 1, 1), QDate(9999, 12, 31)).size(), 1u);
    EXPECT_EQ(historicoProdutos(conexao(), 1, 1, QDate(1000, 1, 1), QDate(9999, 12, 31)).size(), 7u);
}

// Sales by CFOP, CST and CSOSN: a CFOP of both receipts and NF-e is one line with the two sums; receipts
// not in "T", NF-e not in "2", another company's and documents outside the period add nothing; items
// without a code form one line of an empty code.
TEST_F(EstoqueFiscalTest, VendasPorCfopSomaNfceENfe) {
    const auto receita = [&](int codigo, int empresa, const char* situacao, const char* data,
                             const char* cfop, const char* cst, const QVariant& csosn, const char* valor) {
        exec("INSERT INTO NFCE_MASTER (CODIGO, NUMERO, DATA_EMISSAO, SITUACAO, FKEMPRESA) VALUES (:C, :N, "
             ":D, :S, "
             ":E)",
             {{":C", codigo},
              {":N", codigo},
              {":D", QLatin1String(data)},
              {":S", QLatin1String(situacao)},
              {":E", empresa}});
        exec(
            "INSERT INTO NFCE_DETALHE (CODIGO, FKVENDA, ID_PRODUTO, CFOP, CST, CSOSN, VALOR_ITEM, VDESCONTO, "
            "OUTROS) VALUES (:C, :V, 1, :F, :T, :O, :VL, 1, 0)",
            {{":C", codigo},
             {":V", codigo},
             {":F", QLatin1String(cfop)},
             {":T", QLatin1String(cst)},
             {":O", csosn},
             {":VL", QLatin1String(valor)}});
    };
    const auto nota = [&](int codigo, const char* situacao, const char* cfop, const char* valor) {
        exec("INSERT INTO NFE_MASTER (CODIGO, NUMERO, DATA_EMISSAO, SITUACAO, FKEMPRESA) VALUES (:C, :N, "
             "'2026-11-05', :S, 1)",
             {{":C", codigo}, {":N", codigo}, {":S", QLatin1String(situacao)}});
        exec("INSERT INTO NFE_DETALHE (CODIGO, FKNFE, ID_PRODUTO, CFOP, CST, CSOSN, TOTAL) VALUES (:C, :N, "
             "1, :F, "
             "'00', '102', :V)",
             {{":C", codigo}, {":N", codigo}, {":F", QLatin1String(cfop)}, {":V", QLatin1String(valor)}});
    };
    receita(1, 1, "T", "2026-11-02", "5102", "00", QVariant(), "11.50"); // 10.50 after the discount
    receita(2, 1, "C", "2026-11-02", "5102", "00", QVariant(), "99");
    receita(3, 2, "T", "2026-11-02", "5102", "00", QVariant(), "99");
    receita(4, 1, "T", "2026-10-31", "5102", "00", QVariant(), "99");
    receita(5, 1, "T", "2026-11-03", "5405", "60", QStringLiteral("500"), "3");
    nota(1, "2", "5102", "100.25");
    nota(2, "3", "5102", "99");
    QStringList linhas;
    for (const auto& l : vendasPorCfop(conexao(), 1, QDate(2026, 11, 1), QDate(2026, 11, 30)))
        linhas << QStringLiteral("%1 [%2] %3").arg(l.tipo, l.codigo, l.total.toString(2));
    EXPECT_EQ(linhas.join(QLatin1Char('|')).toStdString(),
              "CFOP [5102] 110.75|CFOP [5405] 2.00|CSOSN [] 10.50|CSOSN [102] 100.25|CSOSN [500] 2.00|"
              "CST [00] 110.75|CST [60] 2.00");
    EXPECT_EQ(vendasPorCfop(conexao(), 1, QDate(1900, 1, 1), QDate(9999, 12, 31)).front().total.toString(2),
              "208.75")
        << "sem período conta todos os documentos autorizados";
}

} // namespace
} // namespace ortaga::test
