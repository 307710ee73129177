/*
 * Drives the small registers through the main window's commands and checks the rows they leave in
 * the database. A test queues a step in passos and then runs the command; the step works on the
 * modal dialog with keys and clicks while the command is still running. Answers to questions are
 * prepared before the key that raises them. Checks after the command see what the dialog left
 * behind.
 */
#include "TelasFixture.h"

#include "Permissoes.h"
#include "uCFOP.h"
#include "uGrupo.h"
#include "uPrincipal.h"
#include "uUnidade.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

using namespace ortaga;
using ortaga::test::TelasTest;

namespace {

// The main window with one user, who holds every right on the registers.
class RegistrosTelaTest : public TelasTest {
protected:
    void SetUp() override {
        TelasTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so without this check
        // the window would be built on a fixture that is not ready.
        if (HasFatalFailure())
            return;
        janela = std::make_unique<TfrmPrincipal>(*contexto);
        janela->carregarAoMostrar = false;
        // The rights are stored before a test runs its command, one entry for each register opened
        // below.
        for (const char* tela :
             {"MNGrupo", "MnMarca", "MNBeneficio", "MNUnidades", "MNCFOP1", "MNTabelaICMS"})
            direitos(QLatin1String(tela), "S", "S", "S");
    }
    // Reads a single value as an integer; one that does not convert gives 0.
    int conta(const QString& sql) { return escalar(sql).toInt(); }
    std::unique_ptr<TfrmPrincipal> janela;
};

// One register of the table-driven test below. The table and column names are pasted into the SQL
// text, because names cannot be bound as parameters.
struct CasoRegistro {
    const char* comando;
    const char* tabela;
    const char* coluna; // the column of the field focused by new and edit
};

// One step serves three registers through their common TfrmListaEdicao: F2 starts a row, F5 saves,
// F3 edits, F7 deletes and Escape leaves. The counts are taken between the keys and compared once
// the command has returned.
TEST_F(RegistrosTelaTest, CadaRegistroAbrePeloMenuEGravaAlteraEExcluiUmaLinha) {
    const CasoRegistro casos[] = {{"MNGrupo", "GRUPO", "DESCRICAO"},
                                  {"MnMarca", "MARCA", "DESCRICAO"},
                                  {"MNBeneficio", "BENEFICIO_FISCAL", "ABREVIATURA"}};
    for (const CasoRegistro& c : casos) {
        // Adds the command to the failure messages, which would otherwise not tell which register
        // failed.
        SCOPED_TRACE(c.comando);
        const QString tabela = QLatin1String(c.tabela);
        const QString contar =
            QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :V").arg(tabela, QLatin1String(c.coluna));
        // excluido starts at -1 because 0 is the value expected at the end; a step that did not
        // run to the deletion would otherwise pass.
        int antes = 0, depois = 0, alterado = 0, excluido = -1;
        passos.push_back([&](QDialog& d) {
            auto& t = dynamic_cast<TfrmListaEdicao&>(d);
            tecla(t, Qt::Key_F2);
            // The text goes to whichever field has the focus, which keeps the step free of form
            // names and also proves that F2 focuses the column counted in the query.
            digitar(t.focusWidget(), QStringLiteral("NOVO"));
            tecla(t, Qt::Key_F5);
            depois = escalar(contar, {{":V", "NOVO"}}).toInt();
            tecla(t, Qt::Key_F3);
            auto* campo = qobject_cast<QLineEdit*>(t.focusWidget());
            // This assert leaves the step only, not the test; the comparisons after the command
            // still run and fail on the starting values.
            ASSERT_NE(campo, nullptr);
            campo->clear();
            digitar(campo, QStringLiteral("MUDADO"));
            tecla(t, Qt::Key_F5);
            alterado = escalar(contar, {{":V", "MUDADO"}}).toInt();
            // Deleting needs a confirmation, so the Yes has to be ready before F7.
            mensagens.responderSim();
            tecla(t, Qt::Key_F7);
            excluido = escalar(contar, {{":V", "MUDADO"}}).toInt();
            tecla(t, Qt::Key_Escape);
        });
        // The step is already queued but has not run yet, so this is the count before the dialog
        // opens.
        antes = escalar(contar, {{":V", "NOVO"}}).toInt();
        janela->executarComando(QLatin1String(c.comando));
        EXPECT_EQ(antes, 0);
        EXPECT_EQ(depois, 1);
        EXPECT_EQ(alterado, 1);
        EXPECT_EQ(excluido, 0);
        EXPECT_FALSE(mensagens.mostrou(QStringLiteral("Esta função não está disponível nesta versão.")));
    }
}

// Group 7 is used by product 1, so F7 must be refused and the row kept. The group also stays the
// current record of the form.
TEST_F(RegistrosTelaTest, GrupoDeProdutoRecusadoPelaTela) {
    exec("INSERT INTO GRUPO (EMPRESA, CODIGO, DESCRICAO, ATIVO) VALUES (1, 7, 'BEBIDAS', 'S')");
    exec("INSERT INTO PRODUTO (EMPRESA, CODIGO, DESCRICAO, GRUPO, DT_CADASTRO, ULT_COMPRA, "
         "ULT_COMPRA_ANTERIOR, "
         "PR_CUSTO, MARGEM, PR_VENDA, PR_CUSTO_ANTERIOR, PR_VENDA_ANTERIOR, QTD_ATUAL, QTD_MIN, ALIQ_ICM, "
         "ALIQ_PIS, "
         "ALIQ_COF) VALUES (1, 1, 'AGUA', 7, CURRENT_DATE, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)");
    passos.push_back([&](QDialog& d) {
        auto& t = dynamic_cast<TfrmGrupo&>(d);
        mensagens.responderSim();
        tecla(t, Qt::Key_F7);
        EXPECT_EQ(t.registroAtual().value("CODIGO").toInt(), 7); // what a quick register hands back
        t.reject();
    });
    janela->executarComando(QStringLiteral("MNGrupo"));
    EXPECT_TRUE(
        mensagens.mostrou(QStringLiteral("O grupo não pode ser excluído. Grupo vinculado à um produto!")));
    // The count has no filter: the group inserted above is the only one, and it is still there.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM GRUPO"), 1);
}

// Takes a unit through its whole life with a conversion inside it: UN is refused for deletion, CX
// is created, gets a conversion to UN that is duplicated, altered and deleted, and is then renamed
// and deleted itself.
TEST_F(RegistrosTelaTest, UnidadeComConversaoCaixaParaUnidade) {
    passos.push_back([&](QDialog& d) {
        auto& t = dynamic_cast<TfrmUnidade&>(d);
        // "UN" is refused before any question.
        ASSERT_TRUE(t.lista->selecionar(QStringLiteral("UN")));
        tecla(t, Qt::Key_F7);
        EXPECT_TRUE(
            mensagens.mostrou(QStringLiteral("A unidade não pode ser excluída. Unidade padrão do Sistema!")));
        EXPECT_FALSE(mensagens.mostrou(QStringLiteral("Deseja excluir o registro selecionado?")));

        tecla(t, Qt::Key_F2);
        ASSERT_EQ(t.focusWidget(), t.edtCodigo);
        // Typed as cx but looked up as CX below, so the form has to raise the case before storing.
        digitar(t.edtCodigo, QStringLiteral("cx"));
        t.edtNome->setText(QStringLiteral("CAIXA"));
        tecla(t, Qt::Key_F5);
        ASSERT_EQ(conta("SELECT COUNT(*) FROM UNIDADE WHERE CODIGO = 'CX'"), 1);
        ASSERT_TRUE(t.lista->selecionar(QStringLiteral("CX")));

        t.PageControl1->setCurrentWidget(t.tabConversao);
        // Both rounds enter the same conversion. The first is stored; the second must meet the
        // duplicate message and add no row.
        for (int i = 0; i < 2; ++i) {
            t.btnNovaConversao->click();
            t.cbUnidade->setCurrentIndex(t.cbUnidade->findData(QStringLiteral("UN")));
            t.cbTipo->setCurrentIndex(t.cbTipo->findData(QStringLiteral("M")));
            t.edtFator->setText(QStringLiteral("12"));
            tecla(t, Qt::Key_F5);
        }
        EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Já existe uma conversão cadastrada com este código!")));
        // Escape drops the refused second entry and goes back to the conversion list instead of
        // closing the dialog.
        tecla(t, Qt::Key_Escape);
        EXPECT_EQ(t.PageControl1->currentWidget(), t.tabConversao);
        EXPECT_EQ(t.listaConversao->quantidade(), 1);
        EXPECT_EQ(
            conta("SELECT COUNT(*) FROM CONVERSAO_UNIDADE WHERE COD_UN_ORIG = 'CX' AND COD_UN_DEST = 'UN' "
                  "AND TIPO = 'M' AND FATOR = 12"),
            1);

        t.btnAlterarConversao->click();
        // The factor goes from 12 to 6 in the same row; with one conversion listed there is no
        // other that could be altered.
        t.edtFator->setText(QStringLiteral("6"));
        tecla(t, Qt::Key_F5);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM CONVERSAO_UNIDADE WHERE FATOR = 6"), 1);
        t.btnExcluirConversao->click();
        EXPECT_EQ(conta("SELECT COUNT(*) FROM CONVERSAO_UNIDADE"), 0);

        // Back on the list tab F3 edits the unit itself, while F5 above saved a conversion.
        t.PageControl1->setCurrentWidget(t.tabLista);
        tecla(t, Qt::Key_F3);
        t.edtNome->setText(QStringLiteral("CAIXA FECHADA"));
        tecla(t, Qt::Key_F5);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM UNIDADE WHERE DESCRICAO = 'CAIXA FECHADA'"), 1);
        mensagens.responderSim();
        tecla(t, Qt::Key_F7);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM UNIDADE WHERE CODIGO = 'CX'"), 0);
        t.reject();
    });
    janela->executarComando(QStringLiteral("MNUnidades"));
}

// Edits an existing CFOP, which the screen neither creates nor deletes, and then one rate in the
// ICMS grid. The two dialogs open one after the other, each with its own step.
TEST_F(RegistrosTelaTest, CfopEditadoEAliquotaGravadaPelasTelas) {
    passos.push_back([&](QDialog& d) {
        auto& t = dynamic_cast<TfrmCFOP&>(d);
        EXPECT_FALSE(t.bbNovo->isVisible());
        EXPECT_FALSE(t.BtnExcluir->isVisible());
        digitar(t.lista->edtLoc, QStringLiteral("5102"));
        // The search must narrow the list to code 5102 alone, so that F3 edits that row.
        ASSERT_EQ(t.lista->quantidade(), 1);
        tecla(t, Qt::Key_F3);
        t.edtNome->setText(QStringLiteral("VENDA NO BALCAO"));
        t.ckAtivo->setChecked(false);
        // No is prepared before Escape; the form then stays on the edit tab with the changes, and
        // the F5 after it can still save them.
        mensagens.responderNao();
        tecla(t, Qt::Key_Escape); // asks; No keeps the edit
        EXPECT_EQ(t.PageControl1->currentWidget(), t.tabCadastro);
        tecla(t, Qt::Key_F5);
        t.reject();
    });
    janela->executarComando(QStringLiteral("MNCFOP1"));
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Tem certeza de que deseja sair?")));
    // Description and flag are read as one text: VENDA NO BALCAO followed by N, since the box was
    // unchecked.
    EXPECT_EQ(escalar("SELECT DESCRICAO || ATIVO FROM CFOP WHERE CODIGO = 5102").toString(),
              QStringLiteral("VENDA NO BALCAON"));

    passos.push_back([&](QDialog& d) {
        auto& t = dynamic_cast<TFrmICMS&>(d);
        digitar(t.edtLoc, QStringLiteral("S"));
        ASSERT_EQ(t.DBGrid1->rowCount(), 3);
        // Typing S leaves three rows, and SP is the last of them, at index 2.
        EXPECT_EQ(t.DBGrid1->item(2, 0)->text(), QStringLiteral("SP"));
        t.DBGrid1->item(2, 17)->setText(QStringLiteral("4,5")); // column PI
        t.reject();
    });
    janela->executarComando(QStringLiteral("MNTabelaICMS"));
    // No save key is pressed, so editing the cell and leaving must be enough to store it. The
    // comma in 4,5 is the decimal mark, and both sides are compared as Currency, not as text.
    EXPECT_EQ(paraMoeda(escalar("SELECT P_I FROM TABELA_ICMS WHERE ORIGEM = 'SP'")), *Currency::parse("4.5"));
}

} // namespace
