#include "SaldosDocumentos.h"
#include "CatalogoTeste.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <tuple>

namespace ortaga::test {
namespace {

using catalogo::TipoSaldo;
using taxfiles::recalculaSaldos;

class SaldosDocumentosTest : public CatalogoTest {
protected:
    void SetUp() override {
        CatalogoTest::SetUp();
        for (int p : {1, 2, 3, 4})
            inserirProduto(p, "QTD_ATUAL, QTD_FISCAL", "99, 99");
        inserirProduto(9, "COMPOSICAO, QTD_ATUAL", "'S', 0"); // a kit
        exec("UPDATE OR INSERT INTO CFOP (CODIGO, DESCRICAO, TIPO) VALUES (1202, 'DEVOLUCAO', 'E') MATCHING "
             "(CODIGO)");
        exec("UPDATE OR INSERT INTO CFOP (CODIGO, DESCRICAO, TIPO) VALUES (5102, 'VENDA', 'S') MATCHING "
             "(CODIGO)");
    }
    void compra(int id, int produto, const char* qtd, const char* status, const char* fiscal,
                bool bloqueado = false) {
        exec(
            "INSERT INTO COMPRA (ID, EMPRESA, FORNECEDOR, DTEMISSAO, DTENTRADA, STATUS, TOTAL, GERA_CP, "
            "GERA_ES, AJUSTA_PV, AJUSTA_PC, EHFISCAL, LEUXML, SUBTOTAL, FRETE, SEGURO, DESPESAS, DESCONTO, "
            "BASE_ICM, TOTAL_ICM, BASE_ST, TOTAL_ST, BASE_IPI, TOTAL_IPI, BASE_PIS, TOTAL_PIS, BASE_COF, "
            "TOTAL_COF) VALUES (:I, 1, 1, '2026-11-01', '2026-11-01', :S, 0, 'N', 'S', 'N', 'N', :F, 'N', 0, "
            "0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)",
            {{":I", id}, {":S", QLatin1String(status)}, {":F", QLatin1String(fiscal)}});
        exec(
            "INSERT INTO COMPRA_ITENS (ID, FK_COMPRA, EMPRESA, ITEM, FK_PRODUTO, QTD, VL_UNITARIO, VL_ITEM, "
            "CFOP, CST_ICM, CSOSN, BASE_ICMS, ALIQ_ICMS, VL_ICMS, BASE_ST, VL_ST, BASE_IPI, ALIQ_IPI, "
            "VL_IPI, "
            "BASE_PIS, ALIQ_PIS, VL_PIS, BASE_COF, ALIQ_COF, VL_COF, FRETE1, SEGURO, DESPESA, DESCONTO, "
            "BLOQUEADO) VALUES (:I, :C, 1, 1, :P, :Q, 1, 1, '1102', '060', '500', 0, 0, 0, 0, 0, 0, 0, 0, 0, "
            "0, 0, 0, 0, 0, 0, 0, 0, 0, :B)",
            {{":I", id},
             {":C", id},
             {":P", produto},
             {":Q", QLatin1String(qtd)},
             {":B", bloqueado ? QVariant(QStringLiteral("S")) : QVariant()}});
    }
    // A sale of one line; its line's code is the sale's.
    void venda(int codigo, int produto, const char* qtd, const char* situacao) {
        exec("INSERT INTO VENDAS_MASTER (CODIGO, FKEMPRESA, SITUACAO) VALUES (:C, 1, :S)",
             {{":C", codigo}, {":S", QLatin1String(situacao)}});
        exec("INSERT INTO VENDAS_DETALHE (CODIGO, FKVENDA, ID_PRODUTO, QTD) VALUES (:C, :C2, :P, :Q)",
             {{":C", codigo}, {":C2", codigo}, {":P", produto}, {":Q", QLatin1String(qtd)}});
    }
    void componente(int codigo, int linha, int produto, const char* qtd) {
        exec("INSERT INTO VENDAS_COMPOSICAO (CODIGO, FK_VENDA_DETALHE, ID_PRODUTO, QTD) VALUES (:C, :L, :P, "
             ":Q)",
             {{":C", codigo}, {":L", linha}, {":P", produto}, {":Q", QLatin1String(qtd)}});
    }
    void acerto(int codigo, int produto, const char* es, const char* real, const char* fiscal) {
        exec("INSERT INTO ACERTA_ESTOQUE (CODIGO, FKPRODUTO, DATA, E_S, QTD_A, QTD_F) VALUES (:C, :P, "
             "'2026-11-02', :E, :A, :F)",
             {{":C", codigo},
              {":P", produto},
              {":E", QLatin1String(es)},
              {":A", QLatin1String(real)},
              {":F", QLatin1String(fiscal)}});
    }
    void nfe(int codigo, int produto, const char* qtd, const char* situacao, const char* movimento,
             const char* cfop, int venda = 0) {
        exec("INSERT INTO NFE_MASTER (CODIGO, NUMERO, SITUACAO, FKEMPRESA, MOVIMENTO, FKVENDA) VALUES (:C, "
             ":N, "
             ":S, 1, :M, :V)",
             {{":C", codigo},
              {":N", codigo},
              {":S", QLatin1String(situacao)},
              {":M", QLatin1String(movimento)},
              {":V", venda}});
        exec("INSERT INTO NFE_DETALHE (CODIGO, FKNFE, ID_PRODUTO, QTD, CFOP, GERA_ES) VALUES (:C, :C2, :P, "
             ":Q, "
             ":F, 'S')",
             {{":C", codigo},
              {":C2", codigo},
              {":P", produto},
              {":Q", QLatin1String(qtd)},
              {":F", QLatin1String(cfop)}});
    }
    void nfce(int codigo, int produto, const char* qtd, const char* situacao, bool bloqueado = false) {
        exec("INSERT INTO NFCE_MASTER (CODIGO, NUMERO, SITUACAO, FKEMPRESA) VALUES (:C, :N, :S, 1)",
             {{":C", codigo}, {":N", codigo}, {":S", QLatin1String(situacao)}});
        exec(
            "INSERT INTO NFCE_DETALHE (CODIGO, FKVENDA, ID_PRODUTO, QTD, BLOQUEADO) VALUES (:C, :C2, :P, :Q, "
            ":B)",
            {{":C", codigo},
             {":C2", codigo},
             {":P", produto},
             {":Q", QLatin1String(qtd)},
             {":B", bloqueado ? QVariant(QStringLiteral("S")) : QVariant()}});
    }
    QString valorNulo(const QString& sql, int produto) {
        const QVariant v = escalar(sql, {{":C", produto}});
        return v.isNull() ? QString() : catalogo::quantidadeDe(v).toString(3);
    }
    QString saldos(const char* coluna) {
        QStringList r;
        for (int p : {1, 2, 3, 4, 9})
            r << QStringLiteral("%1=%2").arg(p).arg(valorNulo(
                QStringLiteral("SELECT %1 FROM PRODUTO WHERE CODIGO = :C").arg(QLatin1String(coluna)), p));
        return r.join(QLatin1Char(' '));
    }
};

// Product 1: bought 10, sold 3, adjusted out 2 gives 5, with cancelled documents netting zero and NF-e
// counted by their status. Product 2: components of a sold kit leave, the kit's own line does not.
// Product 3: an NF-e issued from a sale is not counted again. Product 4: a part used in a finished service
// order of 2 leaves, a cancelled order nets zero.
TEST_F(SaldosDocumentosTest, SaldoRealDosDocumentos) {
    compra(1, 1, "10", "F", "N");
    compra(2, 1, "7", "C", "S"); // cancelled: in and out
    compra(3, 1, "5", "A", "S"); // not finished
    venda(1, 1, "3", "F");
    venda(2, 1, "4", "C"); // cancelled
    acerto(1, 1, "S", "2", "0");
    acerto(2, 1, "E", "0", "8"); // fiscal only
    nfe(1, 1, "1.5", "2", "E", "1202");
    nfe(2, 1, "1.5", "2", "S", "5102");
    nfe(3, 1, "40", "3", "S", "5102"); // cancelled NF-e
    venda(3, 9, "2", "F");
    componente(1, 3, 2, "4");
    venda(4, 9, "1", "C");
    componente(2, 4, 2, "2"); // kit of a cancelled sale
    venda(5, 3, "1", "F");
    exec("INSERT INTO OS_MASTER (CODIGO, SITUACAO) VALUES (1, 'F')");
    exec("INSERT INTO OS_MASTER (CODIGO, SITUACAO) VALUES (2, 'C')");
    exec("INSERT INTO OS_DETALHE (CODIGO, FK_OS_MASTER, FK_PRODUTO, QTD) VALUES (1, 1, 4, 2)");
    exec("INSERT INTO OS_DETALHE (CODIGO, FK_OS_MASTER, FK_PRODUTO, QTD) VALUES (2, 2, 4, 6)"); // cancelled
    nfe(4, 3, "1", "2", "S", "5102", 5); // NF-e of sale 5
    EXPECT_EQ(recalculaSaldos(conexao(), TipoSaldo::Real), 5);
    EXPECT_EQ(saldos("QTD_ATUAL"), "1=5.000 2=-4.000 3=-1.000 4=-2.000 9=0.000");
    EXPECT_EQ(saldos("QTD_FISCAL"), "1=99.000 2=99.000 3=99.000 4=99.000 9=") << "o saldo fiscal fica";
}

// Fiscal: a fiscal purchase of 10 and an NFC-e of 4 give 6; an NF-e item counts by its CFOP's type, not by
// the NF-e's direction; cancelled receipts, non-fiscal purchases and blocked items are out.
TEST_F(SaldosDocumentosTest, SaldoFiscalDosDocumentos) {
    compra(1, 1, "10", "F", "S");
    compra(2, 1, "50", "F", "N");       // not fiscal
    compra(3, 1, "30", "F", "S", true); // blocked
    nfce(1, 1, "4", "T");
    nfce(2, 1, "9", "C");
    nfce(3, 1, "7", "T", true);       // imported from its XML file: blocked
    nfe(1, 2, "3", "2", "S", "1202"); // entry CFOP on an exit NF-e
    nfe(2, 2, "1", "7", "E", "5102");
    nfe(3, 2, "5", "3", "E", "1202"); // cancelled
    acerto(1, 3, "E", "5", "2.25");
    acerto(2, 3, "S", "1", "0");
    EXPECT_EQ(recalculaSaldos(conexao(), TipoSaldo::Fiscal), 5);
    EXPECT_EQ(saldos("QTD_FISCAL"), "1=6.000 2=2.000 3=2.250 4=0.000 9=0.000");
    EXPECT_EQ(saldos("QTD_ATUAL"), "1=99.000 2=99.000 3=99.000 4=99.000 9=0.000");
}

// Returns: a sales return comes in and a purchase return goes out; a cancelled one of either kind nets to
// zero (not one way only), and a line whose return header is missing counts nothing.
TEST_F(SaldosDocumentosTest, DevolucoesNoSaldoReal) {
    compra(1, 1, "10", "F", "N");
    for (const auto& [codigo, situacao, qtd] :
         {std::tuple{1, "F", "2"}, std::tuple{2, "C", "5"}, std::tuple{3, (const char*)nullptr, "1.5"}}) {
        exec("INSERT INTO DEVOLUCAO_MASTER (CODIGO, DATA, SITUACAO) VALUES (:C, '2026-11-03', :S)",
             {{":C", codigo}, {":S", situacao ? QVariant(QLatin1String(situacao)) : QVariant()}});
        exec("INSERT INTO DEVOLUCAO_DETALHE (CODIGO, FK_DEVOLUCAO, FK_PRODUTO, QTD) VALUES (:C, :C2, 1, :Q)",
             {{":C", codigo}, {":C2", codigo}, {":Q", QLatin1String(qtd)}});
    }
    exec("INSERT INTO DEVOLUCAO_DETALHE (CODIGO, FK_DEVOLUCAO, FK_PRODUTO, QTD) VALUES (4, 99, 1, 50)");
    for (const auto& [codigo, situacao, qtd] : {std::tuple{1, "F", "3"}, std::tuple{2, "C", "4"}}) {
        exec("INSERT INTO DEVOLUCA_COMPRA_M (CODIGO, DATA, SITUACAO) VALUES (:C, '2026-11-04', :S)",
             {{":C", codigo}, {":S", QLatin1String(situacao)}});
        exec("INSERT INTO DEVOLUCAO_COMPRA_D (CODIGO, FK_DEVOLUCAO_COMPRA_M, ID_PRODUTO, QTD_DEVOLVIDA) "
             "VALUES "
             "(:C, :C2, 2, :Q)",
             {{":C", codigo}, {":C2", codigo}, {":Q", QLatin1String(qtd)}});
    }
    recalculaSaldos(conexao(), TipoSaldo::Real);
    // 10 + 2 + 1.5 (a return without a situation is not cancelled); 0 - 3.
    EXPECT_EQ(saldos("QTD_ATUAL"), "1=13.500 2=-3.000 3=0.000 4=0.000 9=0.000");
    recalculaSaldos(conexao(), TipoSaldo::Fiscal);
    EXPECT_EQ(saldos("QTD_FISCAL"), "1=0.000 2=0.000 3=0.000 4=0.000 9=0.000")
        << "devoluções não são fiscais";
}

// A failure halfway leaves every product as it was, and the progress walks every product.
TEST_F(SaldosDocumentosTest, FalhaNoMeioNaoGravaNada) {
    compra(1, 1, "10", "F", "N");
    compra(2, 2, "10", "F", "N");
    QList<int> passos;
    EXPECT_THROW(recalculaSaldos(conexao(), TipoSaldo::Real,
                                 [&](int feitos, int total) {
                                     passos << feitos << total;
                                     if (feitos == 2)
                                         throw std::runtime_error("interrompido");
                                 }),
                 std::runtime_error);
    EXPECT_EQ(passos, (QList<int>{1, 5, 2, 5}));
    EXPECT_EQ(saldos("QTD_ATUAL"), "1=99.000 2=99.000 3=99.000 4=99.000 9=0.000");
    passos.clear();
    recalculaSaldos(conexao(), TipoSaldo::Real, [&](int feitos, int) { passos << feitos; });
    EXPECT_EQ(passos, (QList<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(saldos("QTD_ATUAL"), "1=10.000 2=10.000 3=0.000 4=0.000 9=0.000");
}

} // namespace
} // namespace ortaga::test
