#include "TelasFixture.h"

#include "Dados.h"
#include "uCRParcela.h"
#include "uFechaVenda.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace ortaga;

namespace ortaga::test {
namespace {

// Sale 40 of 50,00 (two items) open on a cashier, company 1 paying in cash by default, four payment
// methods offered at the point of sale (one more switched off) and a price table of 10 %.
class FechaVendaTelaTest : public TelasTest {
protected:
    void SetUp() override {
        TelasTest::SetUp();
        if (HasFatalFailure())
            return;
        exec("UPDATE EMPRESA SET PAGAMENTO_DINHEIRO = 'S', LANCAR_CARTAO_CR = 'S', ID_CAIXA_GERAL = 1, "
             "ID_PLANO_VENDA = 2");
        exec("INSERT INTO VENDAS_PARAMETROS (EMPRESA, CLIENTE_PADRAO, VENDEDOR_PADRAO, TIPO_APLICATIVO, "
             "AMBIENTE) VALUES (1, 1, 2, 'N', 0)");
        exec("DELETE FROM FORMA_PAGAMENTO");
        const char* formas[] = {
            "(4, 'A PRAZO', 'F', 'R', 'S', 'S', 3, 30)", "(1, 'Dinheiro', 'D', 'X', 'S', 'S', 0, 0)",
            "(2, 'CARTAO CREDITO', 'C', 'R', 'S', 'S', 1, 30)", "(3, 'PIX', 'P', 'X', 'S', 'S', 0, 0)",
            "(5, 'CHEQUE', 'Q', 'R', 'N', 'S', 1, 30)"};
        for (const char* f : formas)
            exec(QStringLiteral("INSERT INTO FORMA_PAGAMENTO (CODIGO, DESCRICAO, TIPO, GERACR, ATIVO, USAVD, "
                                "PARCELAS, INTERVALO) VALUES ") +
                 QLatin1String(f));
        exec("INSERT INTO TABELA_PRECO (CODIGO, DESCRICAO, ACRESCIMO, ATIVO, FKEMPRESA) VALUES (1, "
             "'ATACADO', 10, "
             "'S', 1)");
        exec("INSERT INTO VENDAS_MASTER (CODIGO, SITUACAO, FK_USUARIO, FKEMPRESA, TELA, SUBTOTAL, DESCONTO, "
             "PERCENTUAL, ACRESCIMO, FRETE, TOTAL, ID_CLIENTE, FK_VENDEDOR, NOME) VALUES (40, 'X', 1, 1, "
             "'PDV', "
             "50, 2, 4, 0, 0, 48, 1, 2, 'CONSUMIDOR')");
        for (int i : {1, 2})
            exec("INSERT INTO VENDAS_DETALHE (CODIGO, FKVENDA, ITEM, ID_PRODUTO, QTD, PRECO, VALOR_ITEM) "
                 "VALUES "
                 "(:C, 40, :C2, 1, 1, 25, 25)",
                 {{":C", i}, {":C2", i}});
    }
    std::unique_ptr<TfrmFechaVenda> abrir(int tag = 1) {
        auto f = std::make_unique<TfrmFechaVenda>(dados->sessao);
        f->vPessoa = "CONSUMIDOR";
        f->Tag = tag;
        f->AbreVenda(40);
        f->show();
        QCoreApplication::processEvents();
        return f;
    }
    QString texto(const QString& sql) { return escalar(sql).toString(); }
    static QStringList grade(const TfrmFechaVenda& f) {
        QStringList r;
        for (int i = 0; i < f.JVDBGrid1->rowCount(); ++i)
            r << f.JVDBGrid1->item(i, 0)->text() + " " + f.JVDBGrid1->item(i, 1)->text() + " " +
                     f.JVDBGrid1->item(i, 2)->text();
        return r;
    }
};

TEST_F(FechaVendaTelaTest, AbreComUmaLinhaPorFormaEOTotalNoDinheiro) {
    auto f = abrir();
    EXPECT_EQ(f->windowTitle(), "Forma de Pagamento");
    EXPECT_EQ(grade(*f),
              QStringList({"A Dinheiro 48,00", "B CARTAO CREDITO 0,00", "C PIX 0,00", "D A PRAZO 0,00"}));
    EXPECT_EQ(f->lblRestante->text(), "0,00");
    EXPECT_EQ(f->lblTroco->text(), "0,00");

    // a letter chooses the line; the whole total moves with the arrows
    f->JVDBGrid1->setFocus();
    f->edtValor->setText("20,00");
    f->JVDBGrid1->setCurrentCell(0, 2);
    f->GravarValorDigitado();
    EXPECT_EQ(f->lblRestante->text(), "28,00");
    QTest::keyClick(f->JVDBGrid1, Qt::Key_C);
    EXPECT_EQ(grade(*f).at(2), "C PIX 28,00");
    EXPECT_EQ(f->lblRestante->text(), "0,00");

    // more cash than due gives change
    f->JVDBGrid1->setCurrentCell(2, 2);
    f->edtValor->setText("0");
    f->GravarValorDigitado();
    f->JVDBGrid1->setCurrentCell(0, 2);
    f->edtValor->setText("50,00");
    f->GravarValorDigitado();
    EXPECT_EQ(f->lblTroco->text(), "2,00");
    f->vFinalizou = true; // leave without the question
}

TEST_F(FechaVendaTelaTest, TabelaDePrecoDezPorCentoSomaCincoETiraODesconto) {
    auto f = abrir(2);
    EXPECT_TRUE(f->pnTabela->isVisible());
    EXPECT_FALSE(f->pnDesconto->isVisible());
    f->cbTabela->setCurrentIndex(f->cbTabela->findText("ATACADO"));
    f->TabelaEscolhida(f->cbTabela->currentIndex());
    EXPECT_EQ(
        texto("SELECT ACRESCIMO || '|' || PERCENTUAL_ACRESCIMO || '|' || DESCONTO || '|' || TOTAL || '|' || "
              "FK_TABELA FROM VENDAS_MASTER WHERE CODIGO = 40"),
        "5.00|10.00|0.00|55.00|1");
    EXPECT_EQ(grade(*f).first(), "A Dinheiro 55,00");
    f->vFinalizou = true;
}

TEST_F(FechaVendaTelaTest, SairSoDesfazNoSim) {
    auto f = abrir();
    // money posted by an earlier attempt
    exec("INSERT INTO CAIXA (CODIGO, EMPRESA, FKVENDA, ENTRADA) VALUES (1, 1, 40, 10)");
    mensagens.responderNao();
    f->btnCancelarClick();
    EXPECT_TRUE(mensagens.mostrou("Tem certeza de que deseja sair da tela de pagamento?"));
    EXPECT_TRUE(f->isVisible()) << "Não: a janela fica";
    EXPECT_EQ(texto("SELECT COUNT(*) FROM CAIXA"), "1") << "Não: nada é desfeito";
    mensagens.responderSim();
    f->btnCancelarClick();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(texto("SELECT COUNT(*) FROM CAIXA"), "0");
    EXPECT_FALSE(f->vFinalizou);
    EXPECT_EQ(texto("SELECT COUNT(*) FROM VENDAS_FPG WHERE VENDAS_MASTER = 40"), "4") << "as linhas ficam";
}

TEST_F(FechaVendaTelaTest, ConcluirAPrazoPedeAsParcelasELancaTudo) {
    auto f = abrir();
    f->JVDBGrid1->setCurrentCell(3, 2); // "A PRAZO" takes the whole total from "Dinheiro"
    EXPECT_EQ(grade(*f).at(3), "D A PRAZO 48,00");
    passos.push_back([](QDialog& d) {
        auto& p = como<TfrmCRParcela>(d);
        ASSERT_EQ(p.grade->rowCount(), 3);
        EXPECT_EQ(p.grade->item(0, 0)->text() + " " + p.grade->item(0, 2)->text(), "40/1 16,00");
        // the cashier changes one amount: refused until the sum matches again
        p.grade->item(2, 2)->setText("10,00");
        p.btnConcluir->click();
        EXPECT_TRUE(d.isVisible());
        p.grade->item(1, 2)->setText("22,00");
        p.btnConcluir->click();
    });
    f->btnConcluirClick();
    EXPECT_TRUE(mensagens.mostrou(
        "Atenção!Não é possivel avançar. Total das parcelas difere do valor total da venda!"));
    EXPECT_TRUE(f->vFinalizou);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(
        texto("SELECT LIST(DOC || ':' || VALOR, ' ') FROM (SELECT DOC, VALOR FROM CRECEBER ORDER BY DOC)"),
        "40/1:16.00 40/2:22.00 40/3:10.00");
    EXPECT_EQ(texto("SELECT LIST(ID_FORMA || SITUACAO || TOTAL) FROM VENDAS_FPG WHERE VENDAS_MASTER = 40"),
              "4F48.00");
    EXPECT_EQ(texto("SELECT LIST(VDESCONTO, ' ') FROM (SELECT VDESCONTO FROM VENDAS_DETALHE ORDER BY ITEM)"),
              "1.00 1.00");
}

TEST_F(FechaVendaTelaTest, ParcelasCanceladasNaoLancamNada) {
    auto f = abrir();
    f->JVDBGrid1->setCurrentCell(3, 2);
    passos.push_back([](QDialog& d) { como<TfrmCRParcela>(d).btnCancelar->click(); });
    f->btnConcluirClick();
    EXPECT_FALSE(f->vFinalizou);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(texto("SELECT COUNT(*) FROM CRECEBER"), "0");
    EXPECT_EQ(texto("SELECT COUNT(*) FROM VENDAS_FPG WHERE SITUACAO = 'F'"), "0");
    f->vFinalizou = true;
}

} // namespace
} // namespace ortaga::test
