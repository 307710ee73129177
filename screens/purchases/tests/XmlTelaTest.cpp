#include "LeXmlNE.h"
#include "NotaTeste.h"
#include "TelasFixture.h"
#include "uCadCompra.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace ortaga;
using ortaga::test::TelasTest;

namespace {

// Company 1 (CNPJ 11.222.333/0001-81 of the fixture) receives a document of another supplier; product 1
// has the barcode of the document's item.
class XmlTelaTest : public TelasTest {
protected:
    void SetUp() override {
        TelasTest::SetUp();
        if (HasFatalFailure())
            return;
        exec(
            "INSERT INTO PRODUTO (CODIGO, EMPRESA, DESCRICAO, GRUPO, DT_CADASTRO, ULT_COMPRA, "
            "ULT_COMPRA_ANTERIOR, "
            "PR_CUSTO, MARGEM, PR_VENDA, PR_CUSTO_ANTERIOR, PR_VENDA_ANTERIOR, QTD_ATUAL, QTD_MIN, ALIQ_ICM, "
            "ALIQ_PIS, ALIQ_COF, UNIDADE, CODBARRA) VALUES (1, 1, 'CAFE 500G', 1, '2026-01-01', 0, 0, 4, 50, "
            "8, 0, "
            "0, 0, 0, 0, 0, 0, 'CX', '7890000000017')");
        contexto->sessao().empresa = 1;
        contexto->sessao().usuario = 1;
        test::instalarAutoridadeTeste(pastaPrograma());
        test::NotaAmostra nota;
        nota.dest = QStringLiteral("11222333000181");
        arquivo = pasta.filePath(QStringLiteral("nota.xml"));
        QFile f(arquivo);
        f.open(QIODevice::WriteOnly);
        f.write(nota.xml());
        f.close();
        TFrmXml::escolherArquivo() = [this](QWidget*, const QString&) { return arquivo; };
    }
    void TearDown() override {
        TFrmXml::escolherArquivo() = {};
        TelasTest::TearDown();
    }
    QTemporaryDir pasta;
    QString arquivo;
};

TEST_F(XmlTelaTest, ASupplierDocumentBecomesAnOpenPurchase) {
    TFrmXml tela(*contexto);
    tela.show();
    QCoreApplication::processEvents();
    mensagens.responderSim();
    tecla(tela, Qt::Key_F2);
    EXPECT_TRUE(mensagens.mostrou("Deseja importar o arquivo XML?"));
    ASSERT_EQ(tela.grid->rowCount(), 1) << mensagens.textos().join(" | ").toStdString();
    EXPECT_EQ(tela.lblStatus->text(), "1 itens  ");
    EXPECT_EQ(tela.edtNota->text(), "1234");

    tecla(tela, Qt::Key_F5);
    EXPECT_TRUE(mensagens.mostrou("Existem itens de produtos da NFe que não foram vinculados!"));

    // The item's barcode is the product's: "Cadastrar" offers to link it.
    tela.grid->selectRow(0);
    mensagens.responderSim();
    tela.btnCadastrar->click();
    EXPECT_TRUE(mensagens.mostrou(
        "O produto CAFE 500G\r\nEstá cadastrado com o código de barras \r\nDeseja vincular ao produto?"));
    EXPECT_EQ(tela.grid->item(0, 1)->text(), "1");

    passos.push_back([](QDialog& d) {
        auto& compra = como<TfrmCadCompra>(d);
        EXPECT_EQ(compra.lblSituacao->text(), "ALTERANDO");
        EXPECT_EQ(compra.gridItens->rowCount(), 1);
        d.reject();
    });
    tecla(tela, Qt::Key_F5);
    EXPECT_FALSE(tela.isVisible());
    EXPECT_EQ(escalar("SELECT STATUS || LEUXML || NR_NOTA FROM COMPRA").toString(), "AS1234");
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM CPAGAR").toInt(), 2);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM XML_DETAIL").toInt(), 0);
}

} // namespace
