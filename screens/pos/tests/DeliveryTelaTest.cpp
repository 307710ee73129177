// The sale screen's delivery tab driven as the clerk does: the customer by phone, the order sent to
// production, the queues, the item ticket of a queued order and the minimum order at payment.
#include "ServicosPDVTeste.h"
#include "TelasFixture.h"

#include "DMImpressao.h"
#include "Dados.h"
#include "Vendas.h"
#include "uCaixaPDV.h"
#include "uPDV.h"
#include "uPDVDelivery.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

using namespace ortaga;

namespace ortaga::test {
namespace {

// A company with a minimum order of 30,00 and a delivery fee, customer 5 (mobile 11987654321), product 1
// at 2,00 kept by the kitchen, this computer as a delivery cashier without a receipt printer.
class DeliveryTelaTest : public TelasTest {
protected:
    void SetUp() override {
        TelasTest::SetUp();
        if (HasFatalFailure())
            return;
        exec("INSERT INTO PLANO (CODIGO, DESCRICAO, DC) VALUES (1, 'ABERTURA DE CAIXA', 'C')");
        exec("UPDATE EMPRESA SET CRT = 1, EXCLUI_PDV = 'N', ID_PLANO_ABERTURA = 1, PEDIDO_MINIMO = 30, "
             "TAXA_ENTREGA = 5");
        exec("INSERT INTO VENDAS_PARAMETROS (EMPRESA, CLIENTE_PADRAO, VENDEDOR_PADRAO, TIPO_APLICATIVO, "
             "AMBIENTE, UF, CAMINHO_CERTIFICADO, IDTOKEN, TOKEN) VALUES (1, 1, 2, 'N', 0, 'SP', '/cert.pfx', "
             "'1', 'CSC')");
        exec("INSERT INTO VENDEDORES (CODIGO, NOME, EMPRESA, ATIVO) VALUES (2, 'BALCÃO', 1, 'S')");
        exec("INSERT INTO CONTAS (CODIGO, DESCRICAO, TIPO, ATIVO) VALUES (1, 'CAIXA', 'S', 'S')");
        exec("INSERT INTO PRODUTO (CODIGO, EMPRESA, DESCRICAO, GRUPO, DT_CADASTRO, ULT_COMPRA, "
             "ULT_COMPRA_ANTERIOR, PR_CUSTO, MARGEM, PR_VENDA, PR_CUSTO_ANTERIOR, PR_VENDA_ANTERIOR, "
             "QTD_ATUAL, "
             "QTD_MIN, ALIQ_ICM, ALIQ_PIS, ALIQ_COF, COMPOSICAO) VALUES (1, 1, 'PIZZA', 1, CURRENT_DATE, 0, "
             "0, "
             "1, 0, 2, 0, 0, 10, 0, 0, 0, 0, 'N')");
        for (const auto& [codigo, nome, celular] :
             {std::tuple{1, "CONSUMIDOR FINAL", ""}, std::tuple{5, "MARIA", "11987654321"}})
            exec("INSERT INTO PESSOA (CODIGO, EMPRESA, TIPO, CNPJ, IE, RAZAO, FANTASIA, ENDERECO, NUMERO, "
                 "BAIRRO, CODMUN, MUNICIPIO, UF, CEP, CLI, FORN, FUN, FAB, TRAN, ADM, ATIVO, DT_CADASTRO, "
                 "CELULAR1) VALUES (:C, 1, 'F', '000.000.000-00', '', :R, :R2, 'RUA A', '7', 'CENTRO', 1, "
                 "'CAMPINAS', 'SP', '13000000', 'S', 'N', 'N', 'N', 'N', 'N', 'S', CURRENT_DATE, :F)",
                 {{":C", codigo},
                  {":R", QString::fromUtf8(nome)},
                  {":R2", QString::fromUtf8(nome)},
                  {":F", QString::fromUtf8(celular)}});
        const QString nome = dados->terminal();
        exec("DELETE FROM VENDAS_TERMINAIS");
        exec("INSERT INTO VENDAS_TERMINAIS (NOME, IP, SERIE, NUMERACAO_INICIAL, DELIVERY, EH_CAIXA) VALUES "
             "(:N, "
             "'10.0.0.9', '1', 100, 'S', 'S')",
             {{":N", nome}});
    }
    // A line of product 1 worth `valor` on the order, its totals computed.
    void item(int venda, const char* valor) {
        const int codigo = escalar("SELECT COALESCE(MAX(CODIGO), 0) + 1 FROM VENDAS_DETALHE").toInt();
        exec("INSERT INTO VENDAS_DETALHE (CODIGO, FKVENDA, ITEM, ID_PRODUTO, QTD, PRECO, VALOR_ITEM, OS) "
             "VALUES "
             "(:C, :V, :C2, 1, 1, :P, :P2, 'N')",
             {{":C", codigo},
              {":V", venda},
              {":C2", codigo},
              {":P", QString::fromLatin1(valor)},
              {":P2", QString::fromLatin1(valor)}});
        pos::Vendas(conexao()).CalculaTotalVenda(venda);
    }
    // The screen shown and its register opened with F2.
    void abrirCaixa(TFrmPDV& t) {
        t.show();
        QCoreApplication::processEvents();
        passos.push_back([](QDialog& j) {
            auto& f = como<TfrmAbreCaixa>(j);
            f.tela().edtValor->setText("50,00");
            f.tela().btnAbrir->click();
        });
        tecla(t, Qt::Key_F2);
    }
    QString situacao(int venda) {
        return escalar("SELECT SITUACAO FROM VENDAS_MASTER WHERE CODIGO = :C", {{":C", venda}}).toString();
    }
    ortaga::forms::Partida partida{.versaoLibera = true}; // what the main window's start-up decided
};

TEST_F(DeliveryTelaTest, PedidoPorTelefoneVaiParaProducaoEntregaERecusaOMinimo) {
    pos::TDMImpressao impressao(conexao(), dados->sessao, QStringLiteral("SEM-IMPRESSORA"));
    contexto->definirImpressao(&impressao);
    TFrmPDV t(*contexto, servicosPDV(*contexto), nullptr, partida);
    t.show();
    QCoreApplication::processEvents();
    TPaginaDelivery& d = *t.paginaDelivery();
    ASSERT_EQ(t.PgCtlPDV()->currentWidget(), t.tabDelivery());
    passos.push_back([](QDialog& j) {
        auto& f = como<TfrmAbreCaixa>(j);
        f.tela().edtValor->setText("50,00");
        f.tela().btnAbrir->click();
    });
    tecla(t, Qt::Key_F2);
    ASSERT_TRUE(t.pnDelivery()->isEnabled());
    EXPECT_EQ(t.btnFinaliza()->text(), QStringLiteral("F7 Preparar Pedido"));

    // The phone finds the customer, whose order the screen's row becomes.
    digitar(t.edtFone(), QStringLiteral("987654321"));
    EXPECT_TRUE(d.DBGridClie()->isVisibleTo(&t));
    ASSERT_EQ(d.DBGridClie()->rowCount(), 1);
    d.edtFoneExit();
    const int pedido = t.codigoVenda();
    EXPECT_EQ(escalar("SELECT ID_CLIENTE FROM VENDAS_MASTER WHERE CODIGO = :C", {{":C", pedido}}).toInt(), 5);
    EXPECT_EQ(d.edtCliente()->text(), QStringLiteral(" MARIA | 11987654321"));
    EXPECT_EQ(d.pnEndereco()->text(), QStringLiteral(" RUA A, 7 | CENTRO"));

    // F7 on the order page: without items it stays; with one it goes to production.
    tecla(t, Qt::Key_F7);
    EXPECT_TRUE(mensagens.mostrou(pos::PedidoSemItens));
    EXPECT_EQ(situacao(pedido), QStringLiteral("X"));
    item(pedido, "25");
    t.AbreVenda(pedido);
    EXPECT_EQ(d.lblTotalD()->text(), QStringLiteral("25,00"));
    tecla(t, Qt::Key_F7);
    EXPECT_EQ(situacao(pedido), QStringLiteral("P"));
    EXPECT_NE(t.codigoVenda(), pedido);
    EXPECT_TRUE(t.edtFone()->text().isEmpty());
    ASSERT_EQ(d.fila(TPaginaDelivery::Producao).pedidos->rowCount(), 1);

    // Ctrl+E on the production queue prints the queued order's item (no printer here) and brings back the
    // order being typed, still open.
    const int digitando = t.codigoVenda();
    item(digitando, "3");
    t.AbreVenda(digitando);
    d.PgCtlDelivery()->setCurrentIndex(TPaginaDelivery::Producao);
    EXPECT_EQ(t.btnFinaliza()->text(), QStringLiteral("F7 Enviar p/ entrega"));
    mensagens.limpar();
    tecla(t, Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Erro ao imprimir!")));
    EXPECT_EQ(situacao(digitando), QStringLiteral("X"));
    EXPECT_EQ(situacao(pedido), QStringLiteral("P"));
    EXPECT_EQ(t.codigoVenda(), digitando);

    // Out for delivery, then the payment is refused under the minimum order.
    tecla(t, Qt::Key_F7);
    EXPECT_EQ(situacao(pedido), QStringLiteral("E"));
    d.PgCtlDelivery()->setCurrentIndex(TPaginaDelivery::Entrega);
    ASSERT_EQ(d.fila(TPaginaDelivery::Entrega).pedidos->rowCount(), 1);
    EXPECT_TRUE(
        d.fila(TPaginaDelivery::Entrega).local->text().startsWith("Local da Entrega: RUA A, 7 - CENTRO"));
    mensagens.limpar();
    tecla(t, Qt::Key_F7);
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Pedido mínimo de entrega 30,00")));
    EXPECT_EQ(situacao(pedido), QStringLiteral("E"));
    EXPECT_EQ(t.codigoVenda(), digitando);

    // The closed orders: a start after the end is refused.
    d.PgCtlDelivery()->setCurrentIndex(TPaginaDelivery::Encerrados);
    d.dtDe()->setDate(QDate(2026, 12, 10));
    d.dtAte()->setDate(QDate(2026, 12, 9));
    d.btnPesquisar()->click();
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Período de data inválido!")));
    contexto->definirImpressao(nullptr);
}

// The order page by keys: Enter on the product reaches the item's observation, then the quantity and the
// price, whose text is taken whole so that what is typed replaces it; the queues' titles read in Portuguese;
// Esc undoes the item being typed instead of asking to leave the screen.
TEST_F(DeliveryTelaTest, EnterPassaPelaObservacaoOPrecoDigitadoSubstituiEEscDesfazOItem) {
    exec("UPDATE EMPRESA SET CAIXA_RAPIDO = 'N'");
    exec("UPDATE PRODUTO SET CODBARRA = '7891000000011' WHERE CODIGO = 1");
    TFrmPDV t(*contexto, servicosPDV(*contexto), nullptr, partida);
    abrirCaixa(t);
    TPaginaDelivery& d = *t.paginaDelivery();
    EXPECT_EQ(d.PgCtlDelivery()->tabText(TPaginaDelivery::Producao), QStringLiteral("Pedidos em Produção"));
    EXPECT_EQ(d.PgCtlDelivery()->tabText(TPaginaDelivery::Aprovacao),
              QStringLiteral("Pedidos Aguardando Aprovação"));

    digitar(t.edtFone(), QStringLiteral("11987654321"));
    QTest::keyClick(t.edtFone(), Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(t.focusWidget(), t.edtProdutoD());
    const int pedido = t.codigoVenda();
    ASSERT_GT(pedido, 0);

    // Esc on a half-typed item drops it; the screen stays.
    QTest::keyClicks(t.edtProdutoD(), QStringLiteral("789"));
    tecla(t, Qt::Key_Escape);
    EXPECT_TRUE(t.isVisible());
    EXPECT_FALSE(mensagens.mostrou(QStringLiteral("Tem certeza de que deseja sair?")));
    EXPECT_TRUE(t.edtProdutoD()->text().isEmpty());
    EXPECT_EQ(t.focusWidget(), t.edtProdutoD());

    QTest::keyClicks(t.edtProdutoD(), QStringLiteral("7891000000011"));
    tecla(t, Qt::Key_Return);
    ASSERT_EQ(t.focusWidget(), d.edtObsD()) << "Enter on the product reaches the observation";
    QTest::keyClicks(d.edtObsD(), QStringLiteral("sem cebola"));
    tecla(t, Qt::Key_Return);
    ASSERT_EQ(t.focusWidget(), t.edtQtdD());
    QTest::keyClicks(t.edtQtdD(), QStringLiteral("3"));
    tecla(t, Qt::Key_Return);
    ASSERT_EQ(t.focusWidget(), t.edtPrecoD());
    EXPECT_EQ(t.edtPrecoD()->selectedText(), t.edtPrecoD()->text()) << "the price is taken whole";
    QTest::keyClicks(t.edtPrecoD(), QStringLiteral("1,50"));
    EXPECT_EQ(t.edtPrecoD()->text(), QStringLiteral("1,50"));
    tecla(t, Qt::Key_Return);
    EXPECT_EQ(escalar("SELECT LIST(QTD || ':' || PRECO || ':' || OBSERVACAO) FROM VENDAS_DETALHE WHERE "
                      "FKVENDA = :V",
                      {{":V", pedido}})
                  .toString(),
              QStringLiteral("3.000:1.50:SEM CEBOLA"));

    // With nothing at hand Esc asks to leave, as on the other tabs.
    tecla(t, Qt::Key_Escape);
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Tem certeza de que deseja sair?")));
    EXPECT_TRUE(t.isVisible()) << "answered No";
}

// Fast-cashier mode (Enter stores the item at once): Ctrl+O, named beside the field, reaches the item's
// observation; its Enter goes back to the product, which is stored with it.
TEST_F(DeliveryTelaTest, CaixaRapidoCtrlOLevaAObservacaoDoItem) {
    exec("UPDATE EMPRESA SET CAIXA_RAPIDO = 'S'");
    exec("UPDATE PRODUTO SET CODBARRA = '7891000000011' WHERE CODIGO = 1");
    TFrmPDV t(*contexto, servicosPDV(*contexto), nullptr, partida);
    abrirCaixa(t);
    TPaginaDelivery& d = *t.paginaDelivery();
    digitar(t.edtFone(), QStringLiteral("11987654321"));
    QTest::keyClick(t.edtFone(), Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(t.focusWidget(), t.edtProdutoD());
    const int pedido = t.codigoVenda();
    bool nomeada = false;
    for (const QLabel* l : d.edtObsD()->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        nomeada |= l->text() == QStringLiteral("Observação (Ctrl+O)");
    EXPECT_TRUE(nomeada) << "the key is said beside the field";

    tecla(t, Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(t.focusWidget(), d.edtObsD());
    QTest::keyClicks(d.edtObsD(), QStringLiteral("sem cebola"));
    tecla(t, Qt::Key_Return);
    ASSERT_EQ(t.focusWidget(), t.edtProdutoD());
    QTest::keyClicks(t.edtProdutoD(), QStringLiteral("7891000000011"));
    tecla(t, Qt::Key_Return);
    EXPECT_EQ(escalar("SELECT LIST(QTD || ':' || OBSERVACAO) FROM VENDAS_DETALHE WHERE FKVENDA = :V",
                      {{":V", pedido}})
                  .toString(),
              QStringLiteral("1.000:SEM CEBOLA"))
        << mensagens.textos().join('|').toStdString();
    EXPECT_TRUE(d.edtObsD()->text().isEmpty()) << "the next item starts without it";
}

} // namespace
} // namespace ortaga::test
