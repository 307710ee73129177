#include "PreparedReport.h"
#include "Relatorios.h"
#include "Report.h"
#include "TelasFixture.h"
#include "uDevolucaoCompra.h"
#include "uPrincipal.h"

#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace ortaga;
using ortaga::test::TelasTest;

namespace {

// Finished purchase 10 of company 1: 5 units of product 1 at 2.00 from supplier 5.
class DevolucaoCompraTelaTest : public TelasTest {
protected:
    void SetUp() override {
        TelasTest::SetUp();
        if (HasFatalFailure())
            return;
        dados->eSupervisor = true;
        contexto->sessao().supervisor = true;
        contexto->sessao().empresa = 1;
        report::Report::setTemplateFolder(QStringLiteral(ORTAGA_BINARY_DIR "/bin/Relatorio"));
        exec("INSERT INTO PESSOA (CODIGO, EMPRESA, TIPO, CNPJ, IE, RAZAO, FANTASIA, ENDERECO, NUMERO, "
             "BAIRRO, CODMUN, "
             "MUNICIPIO, UF, CEP, CLI, FORN, FUN, FAB, TRAN, ADM, ATIVO, DT_CADASTRO) VALUES (5, 1, "
             "'JURIDICA', "
             "'11444777000161', 'ISENTO', 'DISTRIBUIDORA SUL', 'D', 'RUA', '1', 'CENTRO', 1, 'CIDADE', 'SC', "
             "'88000000', 'N', 'S', 'N', 'N', 'N', 'N', 'S', '2020-01-01')");
        exec(
            "INSERT INTO PRODUTO (CODIGO, EMPRESA, DESCRICAO, GRUPO, DT_CADASTRO, ULT_COMPRA, "
            "ULT_COMPRA_ANTERIOR, "
            "PR_CUSTO, MARGEM, PR_VENDA, PR_CUSTO_ANTERIOR, PR_VENDA_ANTERIOR, QTD_ATUAL, QTD_MIN, ALIQ_ICM, "
            "ALIQ_PIS, ALIQ_COF) VALUES (1, 1, 'CAFE', 1, '2026-01-01', 0, 0, 1, 0, 2, 0, 0, 20, 0, 0, 0, "
            "0)");
        exec(
            "INSERT INTO COMPRA (ID, EMPRESA, DTENTRADA, DTEMISSAO, FORNECEDOR, GERA_CP, GERA_ES, AJUSTA_PV, "
            "AJUSTA_PC, EHFISCAL, LEUXML, STATUS, SUBTOTAL, FRETE, SEGURO, DESPESAS, DESCONTO, BASE_ICM, "
            "TOTAL_ICM, "
            "BASE_ST, TOTAL_ST, BASE_IPI, TOTAL_IPI, BASE_PIS, TOTAL_PIS, BASE_COF, TOTAL_COF, TOTAL) VALUES "
            "(10, 1, "
            "CURRENT_DATE, CURRENT_DATE, 5, 'N', 'S', 'N', 'N', 'N', 'N', 'F', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
            "0, 0, 0, "
            "0, 0, 10)");
        exec("INSERT INTO COMPRA_ITENS (ID, FK_COMPRA, EMPRESA, ITEM, FK_PRODUTO, DESCRICAO, UNIDADE, CFOP, "
             "CST_ICM, "
             "QTD, VL_UNITARIO, VL_ITEM, BASE_ICMS, ALIQ_ICMS, VL_ICMS, BASE_ST, VL_ST, BASE_IPI, ALIQ_IPI, "
             "VL_IPI, "
             "BASE_PIS, ALIQ_PIS, VL_PIS, BASE_COF, ALIQ_COF, VL_COF, FRETE1, SEGURO, DESPESA, DESCONTO, "
             "QTD_DEVOLVIDA) VALUES (100, 10, 1, 1, 1, 'CAFE', 'UN', '1102', '000', 5, 2, 10, 0, 0, 0, 0, 0, "
             "0, 0, 0, "
             "0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)");
    }
    void TearDown() override {
        forms::definirTratadorRelatorio({});
        report::Report::setTemplateFolder(QString());
        TelasTest::TearDown();
    }
};

TEST_F(DevolucaoCompraTelaTest, AReturnIsImportedFinishedAndPrinted) {
    TfrmDevolucaoCompra lista(*contexto);
    lista.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(lista.lblRegistros->text(), "0 registros  ");
    passos.push_back([&](QDialog& d) {
        auto& tela = como<TfrmCadDevolucaoCompra>(d);
        EXPECT_EQ(tela.lblItens->text(), "0 itens  ");
        tela.btnFinalizarClick();
        EXPECT_TRUE(mensagens.mostrou("Informe os itens da devolução!"));
        tela.edtCompra->setText("10");
        tela.btnImportaClick();
        ASSERT_EQ(tela.grid->rowCount(), 1);
        EXPECT_EQ(tela.lblItens->text(), "1 itens  ");
        tela.grid->item(0, 3)->setText("6");
        EXPECT_TRUE(mensagens.mostrou("Quantidade devolvida não pode ser miaor que a quantidade comprada"));
        tela.grid->item(0, 3)->setText("2");
        EXPECT_EQ(tela.lblTotal->text(), "TOTAL  | 4,00");
        mensagens.responderSim();
        tecla(tela, Qt::Key_F3);
        EXPECT_FALSE(tela.isVisible());
    });
    tecla(lista, Qt::Key_F2);
    EXPECT_EQ(escalar("SELECT CAST(QTD_ATUAL AS NUMERIC(18,2)) || '' FROM PRODUTO").toString(), "18.00");
    ASSERT_EQ(lista.grid->rowCount(), 1);
    lista.abas->setCurrentIndex(2);
    EXPECT_EQ(lista.grid->rowCount(), 1);

    tecla(lista, Qt::Key_F3);
    EXPECT_TRUE(mensagens.mostrou("Devolução finalizada não pode ser alterada!"));

    QTemporaryDir pasta;
    const QString pdf = pasta.filePath("d.pdf");
    forms::definirTratadorRelatorio([&](const report::PreparedReport& r) { r.writePdf(pdf); });
    tecla(lista, Qt::Key_F7);
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    p.waitForFinished(20000);
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(texto.contains("DEVOLUÇÃO DE COMPRA")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("DISTRIBUIDORA SUL")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("CAFE")) << texto.toStdString();
}

TEST_F(DevolucaoCompraTelaTest, TheMenuOpensTheList) {
    TfrmPrincipal principal(*contexto);
    principal.carregarAoMostrar = false;
    principal.InsereTela();
    principal.executarComando(QStringLiteral("DevoluodeCompra1"));
    EXPECT_FALSE(mensagens.mostrou(QStringLiteral("Esta função não está disponível nesta versão.")));
    ASSERT_TRUE(principal.FTDI);
    EXPECT_TRUE(qobject_cast<TfrmDevolucaoCompra*>(principal.FTDI->Formulario(0)));
}

} // namespace
