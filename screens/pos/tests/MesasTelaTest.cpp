// The tables register driven by keyboard: generating tables, renaming one, and the delete button that needs
// the delete right and refuses a table a sale carried.
#include "TelasFixture.h"

#include "uMesas.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

using namespace ortaga;
using ortaga::test::TelasTest;

namespace {

class MesasTelaTest : public TelasTest {
protected:
    void SetUp() override {
        TelasTest::SetUp();
        if (HasFatalFailure())
            return;
        exec("INSERT INTO MESAS (CODIGO, DESCRICAO, SITUACAO, TOTAL, FK_EMPRESA) VALUES (10, 'MESA 10', 'L', "
             "0, 1)");
        m_pergunta = TfrmMesas::pedirQuantidade();
    }
    void TearDown() override {
        TfrmMesas::pedirQuantidade() = m_pergunta;
        TelasTest::TearDown();
    }
    std::function<std::optional<QString>(QWidget*)> m_pergunta;
};

TEST_F(MesasTelaTest, GeraRenomeiaEExcluiPeloBotao) {
    direitos(QStringLiteral("MnMesas"), "S", "S", "N");
    QStringList respostas{QStringLiteral("tres"), QStringLiteral("3")};
    int perguntas = 0;
    TfrmMesas::pedirQuantidade() = [&](QWidget*) -> std::optional<QString> {
        ++perguntas;
        return respostas.isEmpty() ? std::nullopt : std::optional<QString>(respostas.takeFirst());
    };
    {
        TfrmMesas tela(*contexto);
        tela.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(tela.lista->DBGrid1->rowCount(), 1);
        EXPECT_FALSE(tela.BtnExcluir->isVisibleTo(&tela)) << "excluir pede o direito de excluir";
        EXPECT_EQ(tela.bbNovo->text(), "F2 | Gerar");

        mensagens.responderSim();
        tecla(tela, Qt::Key_F2);
        EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Tem certeza que deseja criar mesas?")));
        EXPECT_EQ(perguntas, 2) << "uma resposta que não é número pergunta de novo";
        ASSERT_EQ(tela.lista->DBGrid1->rowCount(), 4);
        EXPECT_EQ(
            escalar("SELECT LIST(DESCRICAO, '|') FROM (SELECT DESCRICAO FROM MESAS WHERE SITUACAO = 'L' "
                    "AND FK_EMPRESA = 1 ORDER BY CODIGO)")
                .toString(),
            "MESA 10|MESA 11|MESA 12|MESA 13");

        // Letters don't enter the search on the code column.
        digitar(tela.lista->edtLoc, "1a2");
        EXPECT_EQ(tela.lista->edtLoc->text(), "12");
        ASSERT_EQ(tela.lista->DBGrid1->rowCount(), 1);
        tecla(tela, Qt::Key_F3);
        ASSERT_EQ(tela.PageControl1->currentWidget(), tela.tabCadastro);
        tela.edtDescricao->clear();
        tecla(tela, Qt::Key_F5);
        EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Digite o nome da mesa!")));
        EXPECT_EQ(tela.PageControl1->currentWidget(), tela.tabCadastro);
        digitar(tela.edtDescricao, "varanda");
        tecla(tela, Qt::Key_F5);
        EXPECT_EQ(tela.PageControl1->currentWidget(), tela.tabLista);
        EXPECT_EQ(escalar("SELECT DESCRICAO FROM MESAS WHERE CODIGO = 12").toString(), "VARANDA");
    }

    direitos(QStringLiteral("MnMesas"), "S", "S", "S");
    exec("INSERT INTO VENDAS_MASTER (CODIGO, SITUACAO, FK_MESA) VALUES (1, 'F', 11)");
    TfrmMesas tela(*contexto);
    tela.show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(tela.BtnExcluir->isVisibleTo(&tela));
    // F7 is not bound: only the button deletes.
    tela.lista->DBGrid1->setCurrentCell(0, 0);
    tecla(tela, Qt::Key_F7);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM MESAS").toInt(), 4);
    tela.lista->DBGrid1->setCurrentCell(1, 0); // table 11, once sold at
    mensagens.responderSim();
    tela.BtnExcluir->click();
    EXPECT_TRUE(
        mensagens.mostrou(QStringLiteral("A mesa não pode ser excluída. Mesa está vinculada à uma venda!")));
    tela.lista->DBGrid1->setCurrentCell(3, 0); // table 13
    mensagens.responderSim();
    tela.BtnExcluir->click();
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Deseja excluir a mesa?")));
    EXPECT_EQ(escalar("SELECT LIST(CODIGO, ',') FROM (SELECT CODIGO FROM MESAS ORDER BY CODIGO)").toString(),
              "10,11,12");
    // Esc on the list closes the register.
    tecla(tela, Qt::Key_Escape);
    EXPECT_FALSE(tela.isVisible());
}

} // namespace
