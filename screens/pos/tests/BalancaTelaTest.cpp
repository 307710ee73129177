// The scale on the sale screen: a weighed product takes the weight of a scale played on a pseudo-terminal.
#include "ServicosPDVTeste.h"
#include "TelasFixture.h"

#include "Dados.h"
#include "uCaixaPDV.h"
#include "uPDV.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <thread>

using namespace ortaga;

namespace ortaga::test {
namespace {

// Counter cashier of a company reading weights; product 1 "QUEIJO" (barcode 7891000000012) is weighed;
// the terminal's scale is a pseudo-terminal whose master side the test answers from.
class BalancaTelaTest : public TelasTest {
protected:
    void SetUp() override {
        TelasTest::SetUp();
        // An ASSERT that fails in the base SetUp returns from that function only, so its failure
        // is looked up here before the fixture is used.
        if (HasFatalFailure())
            return;
        // O_NOCTTY keeps the pseudo-terminal from becoming the process's controlling terminal.
        // grantpt and unlockpt must both succeed before the other side can be opened by the name
        // ptsname gives.
        mestre = ::posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(mestre, 0);
        ASSERT_EQ(::grantpt(mestre), 0);
        ASSERT_EQ(::unlockpt(mestre), 0);
        // Raw mode lets the bytes through unchanged. The default line mode would hold the scale's
        // answer until a line end, which it never sends, and would echo what is written.
        termios tio{};
        ::tcgetattr(mestre, &tio);
        ::cfmakeraw(&tio);
        ::tcsetattr(mestre, TCSANOW, &tio);
        exec("INSERT INTO PLANO (CODIGO, DESCRICAO, DC) VALUES (1, 'ABERTURA DE CAIXA', 'C')");
        exec("UPDATE EMPRESA SET CRT = 1, EXCLUI_PDV = 'N', ID_PLANO_ABERTURA = 1, CAIXA_RAPIDO = 'N', "
             "LER_PESO = 'S'");
        exec("INSERT INTO VENDAS_PARAMETROS (EMPRESA, CLIENTE_PADRAO, VENDEDOR_PADRAO, TIPO_APLICATIVO, "
             "AMBIENTE, UF, CAMINHO_CERTIFICADO, IDTOKEN, TOKEN) VALUES (1, 1, 2, 'N', 0, 'SP', '/cert.pfx', "
             "'1', 'CSC')");
        exec("INSERT INTO VENDEDORES (CODIGO, NOME, EMPRESA, ATIVO) VALUES (2, 'BALCÃO', 1, 'S')");
        exec("INSERT INTO CONTAS (CODIGO, DESCRICAO, TIPO, ATIVO) VALUES (1, 'CAIXA', 'S', 'S')");
        exec(
            "INSERT INTO PRODUTO (CODIGO, EMPRESA, DESCRICAO, GRUPO, DT_CADASTRO, ULT_COMPRA, "
            "ULT_COMPRA_ANTERIOR, PR_CUSTO, MARGEM, PR_VENDA, PR_CUSTO_ANTERIOR, PR_VENDA_ANTERIOR, "
            "QTD_ATUAL, "
            "QTD_MIN, ALIQ_ICM, ALIQ_PIS, ALIQ_COF, COMPOSICAO, CODBARRA, UNIDADE, PRODUTO_PESADO) VALUES "
            "(1, "
            "1, 'QUEIJO', 1, CURRENT_DATE, 0, 0, 1, 0, 40, 0, 0, 10, 0, 0, 0, 0, 'N', '7891000000012', 'KG', "
            "'S')");
        const QString nome = dados->terminal();
        exec("DELETE FROM VENDAS_TERMINAIS");
        // The row carries this computer's own terminal name, and its scale port is the slave side
        // of the pseudo-terminal, so what the screen sends to the scale arrives at `mestre`.
        exec(
            "INSERT INTO VENDAS_TERMINAIS (NOME, IP, SERIE, NUMERACAO_INICIAL, PDV, EH_CAIXA, BALANCA_PORTA, "
            "BALANCA_MARCA, BALANCA_VELOCIDADE) VALUES (:N, '10.0.0.9', '1', 100, 'S', 'S', :P, '2', '9600')",
            {{":N", nome}, {":P", QString::fromLocal8Bit(::ptsname(mestre))}});
    }
    void TearDown() override {
        // `mestre` is still -1 when SetUp stopped before opening it.
        if (mestre >= 0)
            ::close(mestre);
        TelasTest::TearDown();
    }
    // The scale: waits for ENQ and answers.
    std::thread balanca(QByteArray resposta) {
        // The key press in produto runs on the test's own thread, so the answer has to come from
        // another one. `resposta` is captured by copy because the thread outlives this call. The
        // caller must join the thread: destroying a running std::thread ends the program.
        return std::thread([this, resposta] {
            char c = 0;
            // Bytes before the ENQ are dropped. The read blocks until one comes, so a screen that
            // never asks would leave the test waiting at its join.
            while (::read(mestre, &c, 1) == 1 && c != 0x05) {
            }
            [[maybe_unused]] auto n = ::write(mestre, resposta.constData(), size_t(resposta.size()));
        });
    }
    void produto(TFrmPDV& t) {
        t.EdtProdutoP()->setFocus();
        t.EdtProdutoP()->setText(QStringLiteral("7891000000012"));
        QTest::keyClick(t.EdtProdutoP(), Qt::Key_Return);
    }
    int mestre = -1;
    ortaga::forms::Partida partida{.versaoLibera = true}; // what the main window's start-up decided
};

TEST_F(BalancaTelaTest, ProdutoPesadoTomaOPesoEInstavelAvisaSemMudarAQuantidade) {
    TFrmPDV t(*contexto, servicosPDV(*contexto), nullptr, partida);
    t.show();
    QCoreApplication::processEvents();
    // The step is queued before F2, whose key press opens the register dialog that the step fills
    // in and confirms.
    passos.push_back([](QDialog& j) {
        auto& f = como<TfrmAbreCaixa>(j);
        f.tela().edtValor->setText("50,00");
        f.tela().btnAbrir->click();
    });
    tecla(t, Qt::Key_F2);
    ASSERT_TRUE(t.OrtaBAL1().Ativo()) << mensagens.textos().join("|").toStdString();
    EXPECT_EQ(t.OrtaBAL1().Device().DataBits, 8);

    // The five digits count thousandths: 01250 is 1,250 kg, shown with four decimals as 1,2500.
    // The literal is split because a hex escape swallows every hex digit after it, and "\x0201250"
    // would be read as a single escape.
    std::thread pesa = balanca(QByteArray("\x02"
                                          "01250"
                                          "\x03"));
    produto(t);
    pesa.join();
    EXPECT_EQ(t.edtQtdP()->text(), QStringLiteral("1,2500"));
    QStringList rotulos;
    for (QLabel* l : t.PanelPDV()->findChildren<QLabel*>())
        rotulos << l->text();
    EXPECT_TRUE(rotulos.contains("Qtd/Kg"));
    EXPECT_TRUE(rotulos.contains("Preço/Kg"));

    // Typing 3 removes the earlier weight from the box, so the last check of this part can tell
    // whether 1,2500 came back.
    t.edtQtdP()->setText(QStringLiteral("3"));
    mensagens.limpar();
    // Letters in place of the five digits are the scale's unstable reading.
    std::thread instavel = balanca(QByteArray("\x02"
                                              "IIIII"
                                              "\x03"));
    produto(t);
    instavel.join();
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Peso instável! \r\nTente nova leitura")))
        << mensagens.textos().join("|").toStdString();
    EXPECT_NE(t.edtQtdP()->text(), QStringLiteral("1,2500"));

    // Reading switched off: the typed quantity stays and the scale is not asked.
    exec("UPDATE EMPRESA SET LER_PESO = 'N'");
    // The open screen works from the settings held in its session, so the flag is changed there as
    // well as in the table. No scale thread is started this time, and the product must go in
    // without a message.
    t.sessaoVenda().configuracao.empresa.lerPeso = false;
    mensagens.limpar();
    produto(t);
    EXPECT_TRUE(mensagens.mostradas().isEmpty()) << mensagens.textos().join("|").toStdString();
}

} // namespace
} // namespace ortaga::test
