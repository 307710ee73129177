#include "TelasFixture.h"

#include "NotasFiscais.h"
#include "uImportarNFe.h"
#include "uNFe.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>

using namespace ortaga;
using ortaga::test::TelasTest;

namespace {

// Company 1 (SP) with NF-e series 1, customer 9 (SP), product 100; finished sale 1 of today (2 x 300.00, with
// 300.00 of receivables) and a finished sales return 30 of one unit.
class ImportarNFeTelaTest : public TelasTest {
protected:
    void SetUp() override {
        TelasTest::SetUp();
        if (HasFatalFailure())
            return;
        contexto->sessao().empresa = 1;
        contexto->sessao().usuario = 1;
        exec("UPDATE EMPRESA SET CRT = 3, NFE_SERIE = 1, N_INICIAL_NFE = 1500, USAR_NUMERO_INICIAL = 'N', "
             "PUXA_CFOP_PRODUTO = 'N', PESQUISA_POR_PARTE = 'N' WHERE CODIGO = 1");
        exec(
            "INSERT INTO PESSOA (CODIGO, EMPRESA, TIPO, CNPJ, IE, RAZAO, FANTASIA, ENDERECO, NUMERO, BAIRRO, "
            "CODMUN, MUNICIPIO, UF, CEP, CLI, FORN, FUN, FAB, TRAN, ADM, ATIVO, DT_CADASTRO, ISENTO) VALUES "
            "(9, "
            "1, 'FÍSICA', '123.456.789-09', ' ', 'MARIA DA SILVA', 'MARIA', 'RUA', '1', 'CENTRO', 1, "
            "'CAMPINAS', 'SP', '13000000', 'S', 'N', 'N', 'N', 'N', 'N', 'S', CURRENT_DATE, '2')");
        exec("INSERT INTO GRUPO (EMPRESA, CODIGO, DESCRICAO, ATIVO) VALUES (1, 1, 'GERAL', 'S')");
        exec("INSERT INTO PRODUTO (EMPRESA, CODIGO, DESCRICAO, CODBARRA, GRUPO, DT_CADASTRO, ULT_COMPRA, "
             "ULT_COMPRA_ANTERIOR, PR_CUSTO, MARGEM, PR_VENDA, PR_CUSTO_ANTERIOR, PR_VENDA_ANTERIOR, "
             "QTD_ATUAL, "
             "QTD_MIN, ALIQ_ICM, ALIQ_PIS, ALIQ_COF, CSTICMS, UNIDADE) VALUES (1, 100, 'REFRIGERANTE', "
             "'7891234567895', 1, CURRENT_DATE, 0, 0, 1, 0, 10, 0, 0, 0, 0, 18, 0, 0, '000', 'UN')");
        exec("INSERT INTO VENDAS_MASTER (CODIGO, DATA_EMISSAO, FK_VENDEDOR, FKEMPRESA, SITUACAO, DESCONTO, "
             "TOTAL, "
             "NOME) VALUES (1, CURRENT_DATE, 7, 1, 'F', 0, 600, 'MARIA DA SILVA')");
        exec("INSERT INTO VENDAS_DETALHE (CODIGO, FKVENDA, ITEM, ID_PRODUTO, QTD, PRECO) VALUES (1, 1, 1, "
             "100, "
             "2, 300)");
        exec("INSERT INTO CRECEBER (CODIGO, FKEMPRESA, FK_VENDA, VALOR, VL_RESTANTE, SITUACAO) VALUES (500, "
             "1, "
             "1, 300, 300, 'A')");
        exec("INSERT INTO DEVOLUCAO_MASTER (CODIGO, FK_VENDA, FK_CLIENTE, FK_VENDEDOR, FKEMPRESA, DATA, "
             "TOTAL, "
             "SITUACAO) VALUES (30, 1, 9, 7, 1, CURRENT_DATE, 300, 'F')");
        exec(
            "INSERT INTO DEVOLUCAO_DETALHE (CODIGO, FK_DEVOLUCAO, ITEM, FK_PRODUTO, QTD_VENDIDA, QTD, PRECO, "
            "TOTAL) VALUES (31, 30, 1, 100, 2, 1, 300, 300)");
        direitos(QStringLiteral("MnNFe"), "S", "S", "S");
    }
    // An open NF-e for customer 9 with CFOP 5102.
    int nota() {
        nfe::NotasFiscais s(conexao(), contexto->sessao());
        nfe::NotaFiscal n = *s.ler(s.criar(QDateTime::currentDateTime()));
        n.cfop = 5102;
        s.escolherDestinatario(n, *s.destinatario(9));
        s.gravar(n);
        return n.codigo;
    }
    QString itens(int nfe) {
        return escalar(
                   "SELECT LIST(ITEM || ':' || ID_PRODUTO || ':' || CAST(QTD AS NUMERIC(18,2)), ' ') FROM "
                   "(SELECT * FROM NFE_DETALHE WHERE FKNFE = :N ORDER BY ITEM)",
                   {{":N", nfe}})
            .toString();
    }
};

TEST_F(ImportarNFeTelaTest, F6OfTheEntryImportsTheMarkedSaleAndShowsItsItems) {
    const int codigo = nota();
    TfrmCadNFe tela(*contexto, codigo);
    tela.show();
    QCoreApplication::processEvents();
    passos.push_back([&](QDialog& d) {
        auto& imp = como<TfrmImportarNFe>(d);
        EXPECT_EQ(imp.windowTitle(), "Importar");
        EXPECT_EQ(imp.pgPrincipal->currentIndex(), 0);
        tecla(imp, Qt::Key_F2);
        EXPECT_EQ(imp.pgPrincipal->currentIndex(), 1);
        EXPECT_EQ(imp.gridAtual(), imp.gridVenda);
        tecla(imp, Qt::Key_F9);
        ASSERT_EQ(imp.gridVenda->rowCount(), 1);
        // Nothing marked: the double click marks, a second one clears, the header box marks all.
        imp.alternarSelecao(imp.gridVenda, 0);
        imp.alternarSelecao(imp.gridVenda, 0);
        EXPECT_EQ(imp.gridVenda->item(0, 0)->checkState(), Qt::Unchecked);
        imp.ChkVenda->setChecked(true);
        EXPECT_EQ(imp.gridVenda->item(0, 0)->checkState(), Qt::Checked);
        tecla(imp, Qt::Key_F10);
        EXPECT_TRUE(mensagens.mostrou("Importação realizada com sucesso!"));
        EXPECT_FALSE(imp.isVisible());
    });
    tecla(tela, Qt::Key_F6);
    EXPECT_EQ(itens(codigo), "1:100:2.00");
    EXPECT_EQ(tela.gridItens->rowCount(), 1);
    EXPECT_EQ(tela.nota().fkVenda, 1);
    EXPECT_EQ(tela.nota().dinheiro.toString(2), "300.00");
}

TEST_F(ImportarNFeTelaTest, ASaleAlreadyInAnotherNFeIsRefusedAndTheWindowStaysOpen) {
    const int primeira = nota();
    nfe::NotaFiscal n = *nfe::NotasFiscais(conexao(), contexto->sessao()).ler(primeira);
    nfe::ImportacaoNFe(conexao(), contexto->sessao()).importarVendas(n, {1});
    const int segunda = nota();
    TfrmCadNFe tela(*contexto, segunda);
    passos.push_back([&](QDialog& d) {
        auto& imp = como<TfrmImportarNFe>(d);
        imp.btnPedido->click();
        imp.Filtra();
        imp.ChkVenda->setChecked(true);
        imp.importar();
        EXPECT_TRUE(
            mensagens.mostrou(QStringLiteral("Venda 1 já foi importada na NF-e nº %1!").arg(n.numero)));
        EXPECT_TRUE(imp.BtnImportar->isEnabled());
        EXPECT_NE(imp.result(), QDialog::Accepted);
        d.reject();
    });
    tela.btnImportar->click();
    EXPECT_EQ(itens(segunda), "");
}

TEST_F(ImportarNFeTelaTest, ASalesReturnKeepsTheItemsWhenAskedAndNumbersAfterThem) {
    const int codigo = nota();
    nfe::NotaFiscal n = *nfe::NotasFiscais(conexao(), contexto->sessao()).ler(codigo);
    nfe::ImportacaoNFe(conexao(), contexto->sessao()).importarVendas(n, {1});
    TfrmCadNFe tela(*contexto, codigo);
    passos.push_back([&](QDialog& d) {
        auto& imp = como<TfrmImportarNFe>(d);
        tecla(imp, Qt::Key_F5);
        // An unreadable date keeps the list closed.
        imp.maskInicio->setText("31/02/2026");
        imp.Filtra();
        EXPECT_TRUE(mensagens.mostrou("'31/02/2026' não é uma data válida"));
        EXPECT_EQ(imp.gridDevVenda->rowCount(), 0);
        imp.maskInicio->setText(QDate::currentDate().toString("dd/MM/yyyy"));
        imp.edtNumero->setText("30");
        imp.Filtra();
        ASSERT_EQ(imp.gridDevVenda->rowCount(), 1);
        EXPECT_EQ(imp.gridDevVenda->currentRow(), 0);
        mensagens.responderNao();
        imp.importar();
        EXPECT_TRUE(mensagens.mostrou("Deseja Excluir  os Itens?"));
        EXPECT_TRUE(mensagens.mostrou("Importação realizada com sucesso!"));
    });
    tela.btnImportar->click();
    EXPECT_EQ(itens(codigo), "1:100:2.00 2:100:1.00");
    EXPECT_EQ(tela.nota().finalidade, "3");
    EXPECT_EQ(tela.nota().movimento, "E");
}

// F4 of the import window brings a purchase return into the NF-e with what the purchase charged, in the
// share returned: 1 of 2 units bought with ICMS 18 % and IPI 10 %.
TEST_F(ImportarNFeTelaTest, APurchaseReturnComesWithThePurchasesTaxes) {
    exec("UPDATE PESSOA SET FORN = 'S' WHERE CODIGO = 9");
    exec(
        "INSERT INTO COMPRA_ITENS (ID, FK_COMPRA, EMPRESA, ITEM, FK_PRODUTO, CFOP, CST_ICM, QTD, "
        "VL_UNITARIO, "
        "VL_ITEM, BASE_ICMS, ALIQ_ICMS, VL_ICMS, BASE_ST, ALIQ_ST, VL_ST, BASE_IPI, ALIQ_IPI, VL_IPI, "
        "BASE_PIS, ALIQ_PIS, VL_PIS, BASE_COF, ALIQ_COF, VL_COF, CST_IPI, FRETE1, SEGURO, DESPESA, "
        "DESCONTO) VALUES (700, 70, 1, 1, 100, '5102', '000', 2, 50, 100, 100, 18, 18, 0, 0, 0, 100, 10, 10, "
        "0, 0, 0, 0, 0, 0, '50', 0, 0, 0, 0)");
    exec("INSERT INTO DEVOLUCA_COMPRA_M (CODIGO, DATA, FK_FORNECEDOR, TOTAL, NUMERO_COMPRA, FK_EMPRESA, "
         "SITUACAO) VALUES (40, CURRENT_DATE, 9, 50, 70, 1, 'F')");
    exec("INSERT INTO DEVOLUCAO_COMPRA_D (CODIGO, FK_DEVOLUCAO_COMPRA_M, ID_PRODUTO, FK_COMPRA_ITEM, "
         "QTD_COMPRADA, QTD_DEVOLVIDA, PRECO, TOTAL) VALUES (41, 40, 100, 700, 2, 1, 50, 50)");
    const int codigo = nota();
    TfrmCadNFe tela(*contexto, codigo);
    tela.show();
    QCoreApplication::processEvents();
    passos.push_back([&](QDialog& d) {
        auto& imp = como<TfrmImportarNFe>(d);
        tecla(imp, Qt::Key_F4);
        EXPECT_EQ(imp.gridAtual(), imp.gridDevCompra);
        tecla(imp, Qt::Key_F9);
        ASSERT_EQ(imp.gridDevCompra->rowCount(), 1);
        tecla(imp, Qt::Key_F10);
        EXPECT_TRUE(mensagens.mostrou("Importação realizada com sucesso!"));
    });
    tecla(tela, Qt::Key_F6);
    EXPECT_EQ(itens(codigo), "1:100:1.00");
    EXPECT_EQ(escalar("SELECT CST || '|' || BASE_ICMS || '|' || VALOR_ICMS || '|' || CST_IPI || '|' || "
                      "VALOR_IPI FROM NFE_DETALHE WHERE FKNFE = :N",
                      {{":N", codigo}})
                  .toString(),
              "000|50.00|9.00|50|5.00");
    EXPECT_EQ(tela.nota().finalidade, "3");
    EXPECT_EQ(tela.nota().movimento, "S");
    EXPECT_EQ(tela.nota().totalIcms.toString(2), "9.00");
    EXPECT_EQ(tela.nota().total.toString(2), "55.00");
}

TEST_F(ImportarNFeTelaTest, AnNFeWithoutRecipientOpensNoImport) {
    const int codigo = nfe::NotasFiscais(conexao(), contexto->sessao()).criar(QDateTime::currentDateTime());
    TfrmCadNFe tela(*contexto, codigo);
    tela.btnImportar->click();
    EXPECT_TRUE(mensagens.mostrou("Informe o Cliente/Fornecedor!"));
}

} // namespace
