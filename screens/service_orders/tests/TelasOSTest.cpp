#include "TelasFixture.h"

#include "Report.h"
#include "uCadOS.h"
#include "uConsOS.h"
#include "uPrincipal.h"
#include "uTDI.h"

#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>

using namespace ortaga;
using ortaga::test::TelasTest;

namespace {

// Company 1 with a part (barcode 789, 10,00, stock 10) and a service (barcode 555, 80,00); a customer; every
// right on the service-order screen for a supervisor.
class TelasOSTest : public TelasTest {
protected:
    void SetUp() override {
        TelasTest::SetUp();
        if (HasFatalFailure())
            return;
        const char* produto =
            "INSERT INTO PRODUTO (CODIGO, EMPRESA, DESCRICAO, GRUPO, DT_CADASTRO, ULT_COMPRA, "
            "ULT_COMPRA_ANTERIOR, "
            "PR_CUSTO, MARGEM, PR_VENDA, PR_CUSTO_ANTERIOR, PR_VENDA_ANTERIOR, QTD_ATUAL, QTD_MIN, ALIQ_ICM, "
            "ALIQ_PIS, ALIQ_COF, CODBARRA, ATIVO, SERVICO) VALUES (:C, 1, :D, 1, '2026-01-01', 0, 0, 1, 0, "
            ":P, 0, 0, "
            ":Q, 0, 0, 0, 0, :B, 'S', :S)";
        exec(QLatin1String(produto),
             {{":C", 5}, {":D", "PARAFUSO"}, {":P", 10}, {":Q", 10}, {":B", "789"}, {":S", "N"}});
        exec(QLatin1String(produto),
             {{":C", 6}, {":D", "MAO DE OBRA"}, {":P", 80}, {":Q", 0}, {":B", "555"}, {":S", "S"}});
        exec(
            "INSERT INTO PESSOA (CODIGO, EMPRESA, TIPO, CNPJ, IE, RAZAO, FANTASIA, ENDERECO, NUMERO, BAIRRO, "
            "CODMUN, MUNICIPIO, UF, CEP, CLI, FORN, FUN, FAB, TRAN, ADM, ATIVO, DT_CADASTRO, CELULAR1) "
            "VALUES (9, "
            "1, 'F', '12345678909', 'ISENTO', 'MARIA DA SILVA', 'MARIA', 'RUA', '1', 'CENTRO', 1, "
            "'CAMPINAS', "
            "'SP', '13000000', 'S', 'N', 'N', 'N', 'N', 'N', 'S', CURRENT_DATE, '19988887777')");
        direitos(QStringLiteral("MNServicos"), "S", "S", "S");
        dados->eSupervisor = true;
    }
    QString estoque() {
        return escalar("SELECT CAST(QTD_ATUAL AS INTEGER) FROM PRODUTO WHERE CODIGO = 5").toString();
    }
    std::unique_ptr<TfrmConsOS> lista() {
        auto t = std::make_unique<TfrmConsOS>(*contexto);
        t->show();
        QCoreApplication::processEvents();
        return t;
    }
};

TEST_F(TelasOSTest, MenuCommandOpensTheOrderListAsATab) {
    TfrmPrincipal principal(*contexto);
    principal.carregarAoMostrar = false;
    principal.InsereTela();
    principal.executarComando(QStringLiteral("MNServicos"));
    EXPECT_FALSE(mensagens.mostrou(QStringLiteral("Esta função não está disponível nesta versão.")));
    ASSERT_TRUE(principal.FTDI);
    EXPECT_TRUE(qobject_cast<TfrmConsOS*>(principal.FTDI->Formulario(0)));
}

TEST_F(TelasOSTest, AnOrderIsWrittenByKeyboardAndFinished) {
    auto tela = lista();
    passos.push_back([this](QDialog& d) {
        auto& e = como<TfrmCadOS>(d);
        EXPECT_EQ(e.windowTitle(), "Lançamento OS");
        digitar(e.edtNome, "mar");
        tecla(e, Qt::Key_Return);
        EXPECT_EQ(e.edtNome->text(), "MARIA DA SILVA");
        EXPECT_EQ(e.edtDocumento->text(), "ISENTO");
        tecla(e, Qt::Key_F3);
        EXPECT_TRUE(mensagens.mostrou("Informe os Itens da OS!"));
        tecla(e, Qt::Key_F11);
        QTest::keyClicks(e.EdtProduto, "2*789");
        tecla(e, Qt::Key_Return);
        EXPECT_EQ(estoque(), "8");
        EXPECT_EQ(e.tabLinhas->currentIndex(), 1); // a part goes to "Peças"
        QTest::keyClicks(e.EdtProduto, "555");
        tecla(e, Qt::Key_Return);
        EXPECT_EQ(e.tabLinhas->currentIndex(), 0);
        EXPECT_EQ(e.lblSubtotal->text(), "100,00");
        // 30 % on the parts; the service starts and finishes from its keys.
        e.edtPercPecas->setFocus();
        e.edtPercPecas->setText("30");
        tecla(e, Qt::Key_Tab);
        EXPECT_EQ(e.edtDescPecas->text(), "6,00");
        EXPECT_EQ(e.lblTotalGeral->text(), "94,00");
        e.grdItens->setFocus();
        e.grdItens->setCurrentCell(0, TfrmCadOS::ColTotal);
        mensagens.responderSim();
        tecla(e, Qt::Key_F6);
        EXPECT_TRUE(mensagens.mostrou("Serviço Iniciado com Sucesso!"));
        mensagens.responderSim();
        tecla(e, Qt::Key_F7);
        EXPECT_TRUE(mensagens.mostrou("Serviço Finalizado com Sucesso!"));
        mensagens.responderSim(); // save
        tecla(e, Qt::Key_F2);
        EXPECT_TRUE(mensagens.mostrou("OS salva com sucesso!"));
        mensagens.responderSim(); // finish
        tecla(e, Qt::Key_F3);
        EXPECT_FALSE(e.isVisible());
    });
    tecla(*tela, Qt::Key_F2);
    EXPECT_EQ(escalar("SELECT NOME || '|' || SITUACAO || '|' || VL_DESC_PECAS || '|' || TOTAL_GERAL FROM "
                      "OS_MASTER")
                  .toString(),
              "MARIA DA SILVA|F|6.00|94.0000");
    EXPECT_EQ(escalar("SELECT SITUACAO FROM OS_DETALHE WHERE TIPO = 'S'").toString(), "F");
    ASSERT_EQ(tela->linhas().size(), 1);
    EXPECT_EQ(tela->lblTotal->text(), "94,00");

    // Cancelled, the part comes back; a second cancel and an alter are refused.
    mensagens.responderSim();
    tecla(*tela, Qt::Key_F4);
    EXPECT_TRUE(mensagens.mostrou("OS Cancelado Com Sucesso!"));
    EXPECT_EQ(estoque(), "10");
    tecla(*tela, Qt::Key_F4);
    EXPECT_TRUE(mensagens.mostrou("OS já está CANCELADO!"));
    tecla(*tela, Qt::Key_F3);
    EXPECT_TRUE(mensagens.mostrou("Não é possível alterar OS Cancelada!"));
}

TEST_F(TelasOSTest, ViewModeIsReadOnly) {
    exec("INSERT INTO OS_MASTER (CODIGO, FK_EMPRESA, DATA_EMISSAO, DATA_INICIO, HORA_INICIO, NOME, SITUACAO, "
         "TOTAL_GERAL) VALUES (1, 1, CURRENT_DATE, CURRENT_DATE, '08:00', 'JOSE', 'F', 10)");
    exec("INSERT INTO OS_DETALHE (CODIGO, FK_OS_MASTER, TIPO, FK_PRODUTO, DISCRIMINACAO, QTD, PRECO, TOTAL) "
         "VALUES (1, 1, 'S', 6, 'MAO DE OBRA', 1, 10, 10)");
    auto tela = lista();
    passos.push_back([this](QDialog& d) {
        auto& e = como<TfrmCadOS>(d);
        EXPECT_EQ(e.grdItens->editTriggers(), QAbstractItemView::NoEditTriggers);
        EXPECT_EQ(e.grdItens->rowCount(), 1);
        EXPECT_FALSE(e.btnFinalizar->isEnabled());
        EXPECT_FALSE(e.pnlServico->isEnabled());
        e.grdItens->setFocus();
        e.grdItens->setCurrentCell(0, 0);
        tecla(e, Qt::Key_Delete);
        tecla(e, Qt::Key_F3);
        EXPECT_TRUE(mensagens.textos().isEmpty()) << mensagens.textos().join('|').toStdString();
        tecla(e, Qt::Key_Escape);
    });
    tecla(*tela, Qt::Key_F6);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM OS_DETALHE").toInt(), 1);
}

TEST_F(TelasOSTest, ListOpensNewestFirstAndASecondClickSortsOldestFirst) {
    for (int c : {1, 2, 3})
        exec(QStringLiteral(
                 "INSERT INTO OS_MASTER (CODIGO, FK_EMPRESA, DATA_EMISSAO, DATA_INICIO, HORA_INICIO, "
                 "NOME, SITUACAO, TOTAL_GERAL) VALUES (:C, 1, CURRENT_DATE, CURRENT_DATE, '08:00', "
                 "'JOSE', 'A', 10)"),
             {{":C", c}});
    auto tela = lista();
    ASSERT_EQ(tela->linhas().size(), 3);
    EXPECT_EQ(tela->linhas()[0].codigo, 3);
    EXPECT_EQ(tela->DBGrid1->horizontalHeaderItem(0)->text(), ">>Numero");
    tela->tituloClicado(0);
    EXPECT_EQ(tela->linhas()[0].codigo, 1);
    tela->tabSituacao->setCurrentIndex(2); // "Finalizada"
    EXPECT_TRUE(tela->linhas().isEmpty());
}

TEST_F(TelasOSTest, TheEditorFitsA1366x768Screen) {
    TfrmCadOS e(*contexto, TfrmCadOS::Modo::Novo);
    e.show();
    QCoreApplication::processEvents();
    const QSize minimo = QLayout::closestAcceptableSize(&e, QSize(0, 0));
    EXPECT_LE(minimo.width(), 1366);
    EXPECT_LE(minimo.height(), 768 - 70);
    e.resize(QSize(1366, 768 - 70).boundedTo(e.size()));
    QCoreApplication::processEvents();
    for (QPushButton* b : e.findChildren<QPushButton*>()) {
        if (b->isVisibleTo(&e)) {
            EXPECT_TRUE(e.rect().contains(QRect(b->mapTo(&e, QPoint(0, 0)), b->size())))
                << b->objectName().toStdString();
        }
    }
    e.hide();
}

} // namespace
