#include "LeXmlNE.h"
#include "NotaTeste.h"
#include "TelasFixture.h"
#include "uCadCompra.h"

#include <QFile>
#include <QFileDialog>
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
        escolherArquivo = [this](QFileDialog&) { return arquivo; };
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

// F2 reads the file the user picks in the open dialog; the supplier notes window hands its stored file in
// directly, and no dialog opens.
TEST_F(XmlTelaTest, OArquivoVemDoDialogoOuDeQuemAbreAJanela) {
    QStringList titulos;
    escolherArquivo = [&](QFileDialog& d) {
        titulos << d.windowTitle();
        return arquivo;
    };
    {
        TFrmXml tela(*contexto);
        tela.show();
        mensagens.responderSim();
        tecla(tela, Qt::Key_F2);
        EXPECT_EQ(titulos, QStringList{"Importar XML"});
        EXPECT_EQ(tela.edtNota->text(), "1234");
    }
    escolherArquivo = nullptr; // a file dialog now is a window no step expects
    TFrmXml tela(*contexto);
    tela.show();
    mensagens.responderSim();
    tela.importarArquivo(arquivo);
    EXPECT_EQ(titulos.size(), 1);
    EXPECT_TRUE(mensagens.mostrou("Deseja importar o arquivo XML?"));
    ASSERT_EQ(tela.grid->rowCount(), 1) << mensagens.textos().join(" | ").toStdString();
    EXPECT_EQ(tela.edtNota->text(), "1234");
    mensagens.responderSim();
    tela.importarArquivo(QStringLiteral("  "));
    EXPECT_TRUE(mensagens.mostrou("Arquivo inválido!"));
}

// A file holding two NF-e: each becomes a purchase of its own, the second staged once the first is saved.
TEST_F(XmlTelaTest, AFileOfTwoDocumentsBecomesTwoPurchases) {
    test::NotaAmostra primeira, segunda;
    primeira.dest = segunda.dest = QStringLiteral("11222333000181");
    segunda.nNF = 1235;
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("<lote>" + primeira.xml() + segunda.xml() + "</lote>");
    }
    TFrmXml tela(*contexto);
    tela.show();
    QCoreApplication::processEvents();
    mensagens.responderSim();
    tecla(tela, Qt::Key_F2);
    EXPECT_TRUE(mensagens.mostrou("O arquivo contém 2 NFe: cada uma será uma compra, importadas uma após a "
                                  "outra."));
    EXPECT_EQ(tela.edtNota->text(), "1234");
    EXPECT_TRUE(tela.windowTitle().endsWith("(NFe 1 de 2)")) << tela.windowTitle().toStdString();
    tela.grid->selectRow(0);
    mensagens.responderSim();
    tela.btnCadastrar->click();
    int abertas = 0;
    const auto fechar = [&](QDialog& d) {
        ++abertas;
        EXPECT_EQ(como<TfrmCadCompra>(d).gridItens->rowCount(), 1);
        d.reject();
    };
    passos.push_back(fechar);
    tecla(tela, Qt::Key_F5);
    // The second one, its item already tied by the first.
    ASSERT_TRUE(tela.isVisible());
    EXPECT_EQ(tela.edtNota->text(), "1235");
    EXPECT_TRUE(tela.windowTitle().endsWith("(NFe 2 de 2)"));
    EXPECT_EQ(tela.grid->item(0, 1)->text(), "1");
    passos.push_back(fechar);
    tecla(tela, Qt::Key_F5);
    EXPECT_FALSE(tela.isVisible());
    EXPECT_EQ(abertas, 2);
    EXPECT_EQ(escalar("SELECT LIST(NR_NOTA, ' ') FROM (SELECT NR_NOTA FROM COMPRA ORDER BY ID)").toString(),
              "1234 1235");
    // Each purchase keeps its own document.
    for (const char* nota : {"1234", "1235"}) {
        const QString xml = escalar("SELECT XML FROM COMPRA WHERE NR_NOTA = :N", {{":N", nota}}).toString();
        EXPECT_EQ(xml.count("<infNFe"), 1) << nota;
        EXPECT_TRUE(xml.contains(QStringLiteral("<nNF>%1</nNF>").arg(nota))) << nota;
    }
}

} // namespace
