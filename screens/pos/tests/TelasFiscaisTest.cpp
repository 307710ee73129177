#include "TelasFixture.h"

#include "Dados.h"
#include "Modal.h"
#include "ServicoNFCe.h"
#include "uEstoque_FI_Insuficiente.h"
#include "uMsgNFCePendente.h"
#include "uReimprimir.h"

#include <QDateEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace ortaga;

namespace ortaga::test {
namespace {

class TelasFiscaisTest : public TelasTest {
protected:
    void SetUp() override {
        TelasTest::SetUp();
        if (HasFatalFailure())
            return;
        dados->sessao.empresa = 1;
        criaEmpresa(2);
    }
    QString texto(const char* sql) { return escalar(QString::fromUtf8(sql)).toString(); }
    // A receipt row of company `empresa` issued `dias` days ago.
    void nfce(int codigo, int numero, const char* serie, const char* situacao, int dias = 0,
              int empresa = 1) {
        exec("INSERT INTO NFCE_MASTER (CODIGO, NUMERO, SERIE, SITUACAO, FKEMPRESA, DATA_EMISSAO, TOTAL, XML) "
             "VALUES (:C, :N, :S, :X, :E, DATEADD(:D DAY TO CURRENT_DATE), 12.5, '<nfeProc/>')",
             {{":C", codigo},
              {":N", numero},
              {":S", QString::fromLatin1(serie)},
              {":X", QString::fromLatin1(situacao)},
              {":E", empresa},
              {":D", -dias}});
    }
};

// Today's transmitted and off-line receipts of the company, highest number first; F3 prints the row chosen
// (by its own code, whatever its series).
TEST_F(TelasFiscaisTest, ReprintListsTodaysIssuedReceiptsAndPrintsTheChosenRow) {
    nfce(1, 10, "1", "T");
    nfce(2, 12, "1", "O");
    nfce(3, 11, "1", "C");
    nfce(4, 13, "1", "T", 1);
    nfce(5, 10, "2", "T");
    nfce(6, 14, "1", "T", 0, 2);
    pos_fiscal::ServicoNFCe nfce(conexao(), contexto->sessao());
    TfrmReimprimir tela(*contexto, nfce);
    QList<int> impressos;
    tela.imprimir = [&](int codigo) { impressos << codigo; };
    ASSERT_EQ(tela.grid->rowCount(), 3);
    EXPECT_EQ(tela.grid->item(0, 0)->text(), "12");
    EXPECT_EQ(tela.grid->item(1, 0)->text(), "10");
    EXPECT_EQ(tela.grid->item(2, 0)->text(), "10");
    EXPECT_EQ(tela.grid->item(0, 3)->text(), "12,50");
    tela.grid->selectRow(2);
    tecla(tela, Qt::Key_F3);
    tela.grid->selectRow(1);
    tecla(tela, Qt::Key_F3);
    EXPECT_EQ(impressos, (QList<int>{5, 1}));

    tela.maskInicio->setDate(QDate::currentDate().addDays(-1));
    tecla(tela, Qt::Key_F2);
    EXPECT_EQ(tela.grid->rowCount(), 4);

    // An empty list prints nothing.
    tela.maskInicio->setDate(QDate::currentDate().addDays(-30));
    tela.maskFim->setDate(QDate::currentDate().addDays(-29));
    tecla(tela, Qt::Key_F2);
    impressos.clear();
    tecla(tela, Qt::Key_F3);
    EXPECT_TRUE(impressos.isEmpty());
}

TEST_F(TelasFiscaisTest, ReprintOfAMissingDocumentIsAnErrorAndTheWindowStays) {
    nfce(1, 10, "1", "T");
    exec("UPDATE NFCE_MASTER SET XML = NULL");
    pos_fiscal::ServicoNFCe nfce(conexao(), contexto->sessao());
    TfrmReimprimir tela(*contexto, nfce);
    tecla(tela, Qt::Key_F3);
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("NFCe não encontrada!")))
        << mensagens.textos().join("|").toStdString();
}

// F5 gives each short item a product of the company with enough fiscal stock; with none, nothing changes.
TEST_F(TelasFiscaisTest, ShortFiscalStockItemsAreSubstitutedAllOrNone) {
    exec("INSERT INTO VENDAS_MASTER (CODIGO, SITUACAO, FKEMPRESA, TOTAL) VALUES (7, 'X', 1, 30)");
    for (const char* p : {"1, 1, 'ARROZ', 0", "2, 1, 'FEIJAO', 3", "3, 1, 'MILHO', 5", "4, 2, 'SOJA', 100"})
        exec(QStringLiteral(
                 "INSERT INTO PRODUTO (CODIGO, EMPRESA, DESCRICAO, QTD_FISCAL, GRUPO, DT_CADASTRO, "
                 "ULT_COMPRA, ULT_COMPRA_ANTERIOR, PR_CUSTO, MARGEM, PR_VENDA, PR_CUSTO_ANTERIOR, "
                 "PR_VENDA_ANTERIOR, QTD_ATUAL, QTD_MIN, ALIQ_ICM, ALIQ_PIS, ALIQ_COF) VALUES (%1, 1, "
                 "'2026-01-01', 0, 0, 1, 0, 2, 0, 0, 0, 0, 0, 0, 0)")
                 .arg(QLatin1String(p)));
    exec("INSERT INTO VENDAS_DETALHE (CODIGO, FKVENDA, ITEM, ID_PRODUTO, QTD, PRECO, VALOR_ITEM) VALUES "
         "(1, 7, 1, 1, 2, 5, 10)");
    exec("INSERT INTO VENDAS_DETALHE (CODIGO, FKVENDA, ITEM, ID_PRODUTO, QTD, PRECO, VALOR_ITEM) VALUES "
         "(2, 7, 2, 2, 4, 5, 20)");
    {
        TfrmEstoque_FI_Insuficiente tela(conexao(), 7);
        ASSERT_EQ(tela.grid->rowCount(), 2);
        EXPECT_EQ(tela.grid->item(0, 2)->text(), "ARROZ");
        exec("UPDATE PRODUTO SET QTD_FISCAL = 1 WHERE CODIGO = 3");
        tecla(tela, Qt::Key_F5);
        EXPECT_FALSE(tela.vMudouEstoque);
        EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Não existem produtos com Estoque Fiscal!")));
        EXPECT_EQ(texto("SELECT COUNT(*) FROM VENDAS_DETALHE WHERE ID_PRODUTO_SIMILAR IS NOT NULL"), "0");
    }
    // MILHO (9) covers ARROZ (2) and then FEIJAO (4) with what is left; SOJA belongs to another company.
    exec("UPDATE PRODUTO SET QTD_FISCAL = 9 WHERE CODIGO = 3");
    TfrmEstoque_FI_Insuficiente tela(conexao(), 7);
    tecla(tela, Qt::Key_F5);
    EXPECT_TRUE(tela.vMudouEstoque);
    EXPECT_EQ(
        texto("SELECT LIST(ID_PRODUTO_SIMILAR, '/') FROM (SELECT ID_PRODUTO_SIMILAR FROM VENDAS_DETALHE "
              "ORDER BY ITEM)"),
        "3/3");
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Produtos alterados com sucesso!")));
}

TEST_F(TelasFiscaisTest, PendingNoticeClosesOnEnter) {
    TfrmMsgNFCePendente aviso(
        QStringLiteral("\r\nExistem NFCe pendentes em \r\ncontingência à mais de 3 dias"));
    EXPECT_EQ(aviso.windowTitle(), "NFCe Contingência");
    EXPECT_TRUE(aviso.Memo->toPlainText().contains(QStringLiteral("contingência à mais de 3 dias")));
    tecla(aviso, Qt::Key_Return);
    EXPECT_EQ(aviso.result(), QDialog::Accepted);
}

} // namespace
} // namespace ortaga::test
