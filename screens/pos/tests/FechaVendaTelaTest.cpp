#include "TelasFixture.h"

#include "Cobranca.h"
#include "DMImpressao.h"
#include "Dados.h"
#include "FormasFechamentoTeste.h"
#include "FrmTEF.h"
#include "ReportPreview.h"
#include "ServicoNFCe.h"
#include "SimuladorTEF.h"
#include "TefVenda.h"
#include "TestSupport.h"
#include "uCRParcela.h"
#include "uFechaVenda.h"
#include "uSupervisor.h"
#include "uTerminais.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>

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
        for (const QString& sql : insercoesFormasDoFechamento())
            exec(sql);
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
        exec(
            "INSERT INTO PESSOA (CODIGO, EMPRESA, TIPO, CNPJ, IE, RAZAO, FANTASIA, ENDERECO, NUMERO, BAIRRO, "
            "CODMUN, MUNICIPIO, UF, CEP, CLI, FORN, FUN, FAB, TRAN, ADM, ATIVO, DT_CADASTRO) VALUES (1, 1, "
            "'F', "
            "'', '', 'CONSUMIDOR', '', 'R', '1', 'B', 1, 'M', 'SP', '1', 'S', 'N', 'N', 'N', 'N', 'N', 'S', "
            "CURRENT_DATE)");
        exec(
            "INSERT INTO PESSOA (CODIGO, EMPRESA, TIPO, CNPJ, IE, RAZAO, FANTASIA, ENDERECO, NUMERO, BAIRRO, "
            "CODMUN, MUNICIPIO, UF, CEP, CLI, FORN, FUN, FAB, TRAN, ADM, ATIVO, DT_CADASTRO) VALUES (9, 1, "
            "'F', "
            "'', '', 'MARIA', '', 'R', '1', 'B', 1, 'M', 'SP', '1', 'S', 'N', 'N', 'N', 'N', 'N', 'S', "
            "CURRENT_DATE)");
        exec("INSERT INTO VENDEDORES (CODIGO, NOME, EMPRESA, ATIVO) VALUES (2, 'JOANA', 1, 'S')");
        // a cash register that finishes the sale at once (FLAG "F")
        exec("INSERT INTO VENDAS_TERMINAIS (NOME, IP, EH_CAIXA, FLAG, IMPRIME) VALUES ('PDV1', '10.0.0.1', "
             "'S', "
             "'F', 'N')");
    }
    void cliente(int codigo) {
        exec("UPDATE VENDAS_MASTER SET ID_CLIENTE = :C WHERE CODIGO = 40", {{":C", codigo}});
    }
    // Sale 40 with a new total (no discount).
    void total(const char* valor) {
        exec("UPDATE VENDAS_MASTER SET SUBTOTAL = :T, DESCONTO = 0, PERCENTUAL = 0, TOTAL = :T2 WHERE CODIGO "
             "= 40",
             {{":T", QString::fromLatin1(valor)}, {":T2", QString::fromLatin1(valor)}});
    }
    // The amount typed on one line (by the grid's row), the others at 0.
    void pagar(TfrmFechaVenda& f, int linha, const char* valor) {
        for (int i = 0; i < f.tela().JVDBGrid1->rowCount(); ++i) {
            if (i == linha)
                continue;
            f.tela().JVDBGrid1->setCurrentCell(i, 2);
            f.tela().edtValor->setText(QStringLiteral("0"));
            f.GravarValorDigitado();
        }
        f.tela().JVDBGrid1->setCurrentCell(linha, 2);
        f.tela().edtValor->setText(QString::fromLatin1(valor));
        f.GravarValorDigitado();
    }
    std::unique_ptr<TfrmFechaVenda> abrir(int tag = 1) {
        auto f = std::make_unique<TfrmFechaVenda>(*contexto, servicos());
        f->modelo().definirNomeTerminal("PDV1");
        f->definirPausaProgresso(0);
        f->modelo().pedido().caixa = 7;
        f->modelo().pedido().lote = 12;
        f->modelo().pedido().cliente = "CONSUMIDOR";
        f->modelo().pedido().tabelaPreco = tag == 2;
        f->AbreVenda(40);
        f->show();
        QCoreApplication::processEvents();
        return f;
    }
    // The closing's services, shared by the windows of a test as the program's run shares them.
    ServicosFechamento servicos() {
        if (!fechamento) {
            fechamento = std::make_unique<pos::FechaVenda>(conexao(), contexto->sessao());
            cobranca = std::make_unique<financeiro::Cobranca>(conexao(), contexto->sessao());
            nfce = std::make_unique<pos_fiscal::ServicoNFCe>(conexao(), contexto->sessao());
        }
        return {*fechamento, *cobranca, *nfce};
    }
    std::unique_ptr<pos::FechaVenda> fechamento;
    std::unique_ptr<financeiro::Cobranca> cobranca;
    std::unique_ptr<pos_fiscal::ServicoNFCe> nfce;
    QString texto(const QString& sql) { return escalar(sql).toString(); }
    static QStringList grade(const TfrmFechaVenda& f) {
        QStringList r;
        for (int i = 0; i < f.tela().JVDBGrid1->rowCount(); ++i)
            r << f.tela().JVDBGrid1->item(i, 0)->text() + " " + f.tela().JVDBGrid1->item(i, 1)->text() + " " +
                     f.tela().JVDBGrid1->item(i, 2)->text();
        return r;
    }
};

TEST_F(FechaVendaTelaTest, AbreComUmaLinhaPorFormaEOTotalNoDinheiro) {
    auto f = abrir();
    EXPECT_EQ(f->windowTitle(), "Forma de Pagamento");
    EXPECT_EQ(grade(*f),
              QStringList({"A Dinheiro 48,00", "B CARTAO CREDITO 0,00", "C PIX 0,00", "D A PRAZO 0,00"}));
    EXPECT_EQ(f->tela().lblRestante->text(), "0,00");
    EXPECT_EQ(f->tela().lblTroco->text(), "0,00");

    // a letter chooses the line; the whole total moves with the arrows
    f->tela().JVDBGrid1->setFocus();
    f->tela().edtValor->setText("20,00");
    f->tela().JVDBGrid1->setCurrentCell(0, 2);
    f->GravarValorDigitado();
    EXPECT_EQ(f->tela().lblRestante->text(), "28,00");
    QTest::keyClick(f->tela().JVDBGrid1, Qt::Key_C);
    EXPECT_EQ(grade(*f).at(2), "C PIX 28,00");
    EXPECT_EQ(f->tela().lblRestante->text(), "0,00");

    // more cash than due gives change
    f->tela().JVDBGrid1->setCurrentCell(2, 2);
    f->tela().edtValor->setText("0");
    f->GravarValorDigitado();
    f->tela().JVDBGrid1->setCurrentCell(0, 2);
    f->tela().edtValor->setText("50,00");
    f->GravarValorDigitado();
    EXPECT_EQ(f->tela().lblTroco->text(), "2,00");
    f->modelo().definirFinalizada(true); // leave without the question
}

// The cashier's typing stays in the window until Concluir: the value field and the line letters write
// nothing, a window that goes away without Concluir (the program killed) leaves the sale as the sale screen
// stored it, and F10 stores the amounts as typed, in the closing.
TEST_F(FechaVendaTelaTest, DigitarNaoGravaEConcluirGravaOQueFoiDigitado) {
    const QString linhas =
        "SELECT LIST(ID_FORMA || COALESCE(SITUACAO, '-') || VALOR, ' ') FROM (SELECT * FROM "
        "VENDAS_FPG WHERE VENDAS_MASTER = 40 ORDER BY ID_FORMA)";
    const auto digitar = [&](TfrmFechaVenda& f) {
        f.activateWindow();
        pagar(f, 0, "20,00");
        f.tela().JVDBGrid1->setFocus();
        QTest::keyClick(f.tela().JVDBGrid1, Qt::Key_C);
        EXPECT_EQ(grade(f), QStringList({"A Dinheiro 20,00", "B CARTAO CREDITO 0,00", "C PIX 28,00",
                                         "D A PRAZO 0,00"}));
    };
    {
        auto f = abrir();
        digitar(*f);
        EXPECT_EQ(texto(linhas), "") << "nada gravado ao digitar";
        f->modelo().definirFinalizada(true);
    }
    EXPECT_EQ(texto(linhas), "");
    EXPECT_EQ(texto("SELECT SITUACAO || '|' || TOTAL || '|' || (SELECT COUNT(*) FROM VENDAS_DETALHE WHERE "
                    "FKVENDA = 40) FROM VENDAS_MASTER WHERE CODIGO = 40"),
              "X|48.00|2")
        << "a venda e seus itens ficam como estavam";

    auto f = abrir();
    digitar(*f);
    QTest::keyClick(f.get(), Qt::Key_F10);
    EXPECT_TRUE(f->modelo().finalizada()) << mensagens.textos().join(" | ").toStdString();
    EXPECT_EQ(texto(linhas), "1F20.00 3F28.00");
    EXPECT_EQ(texto("SELECT SITUACAO FROM VENDAS_MASTER WHERE CODIGO = 40"), "F");
}

// The windows share the context's closing service, which keeps no settings between closings: a change saved
// meanwhile counts at the next closing.
TEST_F(FechaVendaTelaTest, CadaFechamentoLeAsConfiguracoesDeNovo) {
    {
        auto f = abrir();
        EXPECT_EQ(grade(*f).first(), "A Dinheiro 48,00");
        f->modelo().definirFinalizada(true);
    }
    exec("UPDATE EMPRESA SET PAGAMENTO_DINHEIRO = 'N'");
    auto f = abrir();
    EXPECT_EQ(grade(*f).first(), "A Dinheiro 0,00");
    EXPECT_EQ(f->tela().lblRestante->text(), "48,00");
    f->modelo().definirFinalizada(true);
}

TEST_F(FechaVendaTelaTest, TabelaDePrecoDezPorCentoSomaCincoETiraODesconto) {
    auto f = abrir(2);
    EXPECT_TRUE(f->tela().pnTabela->isVisible());
    EXPECT_FALSE(f->tela().pnDesconto->isVisible());
    f->tela().cbTabela->setCurrentIndex(f->tela().cbTabela->findText("ATACADO"));
    f->TabelaEscolhida(f->tela().cbTabela->currentIndex());
    EXPECT_EQ(
        texto("SELECT ACRESCIMO || '|' || PERCENTUAL_ACRESCIMO || '|' || DESCONTO || '|' || TOTAL || '|' || "
              "FK_TABELA FROM VENDAS_MASTER WHERE CODIGO = 40"),
        "5.00|10.00|0.00|55.00|1");
    EXPECT_EQ(grade(*f).first(), "A Dinheiro 55,00");
    f->modelo().definirFinalizada(true);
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
    EXPECT_FALSE(f->modelo().finalizada());
    EXPECT_EQ(texto("SELECT COUNT(*) FROM VENDAS_FPG WHERE VENDAS_MASTER = 40"), "4") << "as linhas ficam";
}

TEST_F(FechaVendaTelaTest, ConcluirAPrazoPedeAsParcelasELancaTudo) {
    cliente(9); // the consumer does not buy on credit
    auto f = abrir();
    f->tela().JVDBGrid1->setCurrentCell(3, 2); // "A PRAZO" takes the whole total from "Dinheiro"
    EXPECT_EQ(grade(*f).at(3), "D A PRAZO 48,00");
    passos.push_back([](QDialog& d) {
        auto& p = como<TfrmCRParcela>(d);
        ASSERT_EQ(p.tela().grade->rowCount(), 3);
        EXPECT_EQ(p.tela().grade->item(0, 0)->text() + " " + p.tela().grade->item(0, 2)->text(),
                  "40/1 16,00");
        // the cashier changes one amount: refused until the sum matches again
        p.tela().grade->item(2, 2)->setText("10,00");
        p.tela().btnConcluir->click();
        EXPECT_TRUE(d.isVisible());
        p.tela().grade->item(1, 2)->setText("22,00");
        p.tela().btnConcluir->click();
    });
    f->btnConcluirClick();
    EXPECT_TRUE(mensagens.mostrou(
        "Atenção!Não é possivel avançar. Total das parcelas difere do valor total da venda!"));
    EXPECT_TRUE(f->modelo().finalizada());
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(
        texto("SELECT LIST(DOC || ':' || VALOR, ' ') FROM (SELECT DOC, VALOR FROM CRECEBER ORDER BY DOC)"),
        "40/1:16.00 40/2:22.00 40/3:10.00");
    EXPECT_EQ(texto("SELECT LIST(ID_FORMA || SITUACAO || TOTAL) FROM VENDAS_FPG WHERE VENDAS_MASTER = 40"),
              "4F48.00");
    EXPECT_EQ(texto("SELECT LIST(VDESCONTO, ' ') FROM (SELECT VDESCONTO FROM VENDAS_DETALHE ORDER BY ITEM)"),
              "1.00 1.00");
}

// "F5|Boleto" in the instalment window: the sale is posted with its three instalments, which then get three
// slips with consecutive numbers (the settings' first number onwards), shown in the preview, and the e-mail
// question with the customer's address proposed in the sale closing's box.
TEST_F(FechaVendaTelaTest, ParcelasComBoletoEmitemTresBoletosEPerguntamOEmail) {
    QTemporaryDir pasta;
    ASSERT_TRUE(QDir(pasta.path()).mkpath("Remessa") && QDir(pasta.path()).mkpath("Retorno"));
    exec("UPDATE PESSOA SET CNPJ = '52998224725', EMAIL1 = 'maria@exemplo.com.br' WHERE CODIGO = 9");
    exec("INSERT INTO CBR_CONFIG (ID_EMPRESA, DIRENVIA, DIRRECEBE, CNAB, TIPOCOBRANCA, CODBANCO, AGENCIA, "
         "AGENCIAD, CONTA, CONTADIG, CONVENIO, CARTEIRA, MODALIDADE, ESPECIEDOC, LOCALPAGTO, NUMERO_BOLETO) "
         "VALUES (1, :R, :T, 'CNAB 240', 'cobBancoDoBrasil', 1, 1234, '5', '98765', '4', '1234567', '17', "
         "'019', "
         "'DM', 'PAGAVEL EM QUALQUER BANCO', 500)",
         {{":R", pasta.filePath("Remessa")}, {":T", pasta.filePath("Retorno")}});
    cliente(9);
    auto f = abrir();
    f->tela().JVDBGrid1->setCurrentCell(3, 2);
    passos.push_back([](QDialog& d) {
        auto& p = como<TfrmCRParcela>(d);
        ASSERT_EQ(p.tela().grade->rowCount(), 3);
        EXPECT_EQ(p.tela().btnBoleto->text(), "F5|Boleto");
        QTest::keyClick(&d, Qt::Key_F5);
    });
    int paginas = 0;
    passos.push_back([&](QDialog& d) {
        paginas = como<report::ReportPreviewDialog>(d).report().pageCount();
        d.reject();
    });
    QString legenda, rotulo, proposto;
    passos.push_back([&](QDialog& d) {
        auto& caixa = como<QInputDialog>(d);
        legenda = caixa.windowTitle();
        rotulo = caixa.labelText();
        proposto = caixa.textValue();
        caixa.setTextValue(QString()); // a blank answer sends nothing
        caixa.accept();
    });
    mensagens.responderSim();
    f->btnConcluirClick();
    EXPECT_EQ(paginas, 3);
    EXPECT_TRUE(mensagens.mostrou("Deseja enviar boleto(s) para o e-mail do cliente?"));
    EXPECT_EQ(legenda, "Email do cliente");
    EXPECT_EQ(rotulo, "Email:");
    EXPECT_EQ(proposto, "maria@exemplo.com.br");
    EXPECT_EQ(texto("SELECT LIST(DOC || ':' || TIPO || NBOLETO, ' ') FROM (SELECT DOC, TIPO, NBOLETO FROM "
                    "CRECEBER WHERE FK_VENDA = 40 ORDER BY DOC)"),
              "40/1:B500 40/2:B501 40/3:B502");
    EXPECT_TRUE(f->modelo().finalizada());
}

TEST_F(FechaVendaTelaTest, ParcelasCanceladasNaoLancamNada) {
    cliente(9);
    auto f = abrir();
    f->tela().JVDBGrid1->setCurrentCell(3, 2);
    passos.push_back([](QDialog& d) { como<TfrmCRParcela>(d).tela().btnCancelar->click(); });
    f->btnConcluirClick();
    EXPECT_FALSE(f->modelo().finalizada());
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(texto("SELECT COUNT(*) FROM CRECEBER"), "0");
    EXPECT_EQ(texto("SELECT COUNT(*) FROM VENDAS_FPG WHERE SITUACAO = 'F'"), "0");
    f->modelo().definirFinalizada(true);
}

TEST_F(FechaVendaTelaTest, DinheiroAMaisDaTrocoEFinalizaNaHora) {
    total("42");
    auto f = abrir();
    pagar(*f, 0, "50,00");
    EXPECT_EQ(f->tela().lblTroco->text(), "8,00");
    f->btnConcluirClick();
    EXPECT_TRUE(f->modelo().finalizada()) << mensagens.textos().join(" | ").toStdString();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(
        texto("SELECT SITUACAO || TIPO || FLAG_NFCE || '|' || COALESCE(NECF, 0) || '|' || DINHEIRO || '|' || "
              "TROCO || '|' || LOTE FROM VENDAS_MASTER WHERE CODIGO = 40"),
        "FVN|0|50.00|8.00|12");
    EXPECT_EQ(texto("SELECT LIST(ID_FORMA || SITUACAO || TOTAL) FROM VENDAS_FPG WHERE VENDAS_MASTER = 40"),
              "1F42.00");
    EXPECT_EQ(texto("SELECT LIST(ID_CONTA_CAIXA || '|' || ENTRADA || '|' || LOTE || '|' || HISTORICO) FROM "
                    "CONTAS_MOVIMENTO"),
              "7|42.00|12|REF.VENDA Nº40");
}

// Enter on the amount concludes with it, saved once. On a register that finishes at once the closing's
// money and its finishing are one write: a finishing the database refuses leaves nothing of the closing, and
// Enter again closes the sale whole.
TEST_F(FechaVendaTelaTest, EnterNoValorConcluiEFinalizaNumaSoGravacao) {
    total("42");
    exec("CREATE EXCEPTION MOVIMENTO_RECUSADO 'Movimento recusado'");
    exec("CREATE TRIGGER MOVIMENTO_RECUSADO FOR CONTAS_MOVIMENTO BEFORE INSERT AS BEGIN EXCEPTION "
         "MOVIMENTO_RECUSADO; END");
    auto f = abrir();
    f->activateWindow();
    f->tela().JVDBGrid1->setCurrentCell(0, 2);
    f->tela().edtValor->setFocus();
    ASSERT_TRUE(f->tela().edtValor->hasFocus());
    f->tela().edtValor->setText(QStringLiteral("50,00"));
    QTest::keyClick(f->tela().edtValor, Qt::Key_Return);
    EXPECT_TRUE(mensagens.textos().join(" | ").contains("Movimento recusado"))
        << mensagens.textos().join(" | ").toStdString();
    EXPECT_FALSE(f->modelo().finalizada());
    EXPECT_EQ(f->tela().PageControl1->currentIndex(), 0);
    const QString venda = "SELECT SITUACAO || '|' || COALESCE(DINHEIRO, 0) || '|' || COALESCE(TROCO, 0) FROM "
                          "VENDAS_MASTER WHERE CODIGO = 40";
    const QString linhas =
        "SELECT LIST(ID_FORMA || COALESCE(SITUACAO, '-') || VALOR, ' ') FROM (SELECT * FROM "
        "VENDAS_FPG WHERE VENDAS_MASTER = 40 ORDER BY ID_FORMA)";
    EXPECT_EQ(texto(venda), "X|0.00|0.00") << "nada do fechamento fica";
    EXPECT_EQ(texto(linhas), "1-50.00 2-0.00 3-0.00 4-0.00") << "só o valor digitado";
    EXPECT_EQ(texto("SELECT COUNT(*) FROM CAIXA"), "0");

    exec("DROP TRIGGER MOVIMENTO_RECUSADO");
    mensagens.limpar();
    f->tela().edtValor->setFocus();
    QTest::keyClick(f->tela().edtValor, Qt::Key_Return);
    EXPECT_TRUE(f->modelo().finalizada()) << mensagens.textos().join(" | ").toStdString();
    EXPECT_EQ(texto(venda), "F|50.00|8.00");
    EXPECT_EQ(texto(linhas), "1F50.00");
    EXPECT_EQ(texto("SELECT COUNT(*) || '|' || SUM(ENTRADA) FROM CAIXA"), "1|42.00");
    EXPECT_EQ(texto("SELECT COUNT(*) FROM CONTAS_MOVIMENTO"), "1");
}

// The delivery payment as the courier's cashier types it: 50,00 in cash for a 33,00 bill, then Tab: the
// change shows at once, and F10 keeps the 50,00 and its change (the amount left by Tab is the line's).
TEST_F(FechaVendaTelaTest, DinheiroDeixadoPorTabMostraETrocoGuardaEle) {
    total("33");
    auto f = abrir();
    f->modelo().pedido().delivery = true;
    f->activateWindow();
    f->tela().JVDBGrid1->setFocus();
    QTest::keyClick(f->tela().JVDBGrid1, Qt::Key_A);
    QTest::keyClick(f->tela().JVDBGrid1, Qt::Key_Return);
    ASSERT_TRUE(f->tela().edtValor->hasFocus());
    QTest::keyClicks(f->tela().edtValor, QStringLiteral("50,00"));
    QTest::keyClick(f->tela().edtValor, Qt::Key_Tab);
    EXPECT_FALSE(f->tela().edtValor->hasFocus());
    EXPECT_EQ(f->tela().lblTroco->text(), "17,00");
    QTest::keyClick(f.get(), Qt::Key_F10);
    EXPECT_TRUE(f->modelo().finalizada()) << mensagens.textos().join(" | ").toStdString();
    EXPECT_EQ(texto("SELECT DINHEIRO || '|' || TROCO FROM VENDAS_MASTER WHERE CODIGO = 40"), "50.00|17.00");
    EXPECT_EQ(texto("SELECT LIST(ID_FORMA || VALOR) FROM VENDAS_FPG WHERE VENDAS_MASTER = 40"), "150.00");
}

// Two kinds by their letters, the other kind first: the letter takes the whole bill off the cash line and
// goes to its own amount, selected, so the digits typed replace it; the window finishes only when the kinds
// typed cover the bill, and the change is the cash above what the other kind leaves.
TEST_F(FechaVendaTelaTest, DuasFormasPelasLetrasSoDaoTrocoDoDinheiro) {
    auto f = abrir();
    f->activateWindow();
    f->tela().JVDBGrid1->setFocus();
    QTest::keyClick(f->tela().JVDBGrid1, Qt::Key_C);
    ASSERT_TRUE(f->tela().edtValor->hasFocus());
    EXPECT_EQ(f->tela().edtValor->selectedText(), "48,00");
    EXPECT_EQ(grade(*f),
              QStringList({"A Dinheiro 0,00", "B CARTAO CREDITO 0,00", "C PIX 48,00", "D A PRAZO 0,00"}));
    QTest::keyClicks(f->tela().edtValor, QStringLiteral("20,00"));
    QTest::keyClick(f->tela().edtValor, Qt::Key_Return);
    EXPECT_TRUE(mensagens.mostrou("Valor recebido é menor que o valor total da venda!"))
        << mensagens.textos().join(" | ").toStdString();
    EXPECT_FALSE(f->modelo().finalizada());
    EXPECT_EQ(f->tela().lblRestante->text(), "28,00");
    EXPECT_EQ(f->tela().lblTroco->text(), "0,00");

    QWidget* foco = QApplication::focusWidget();
    ASSERT_TRUE(foco);
    QTest::keyClick(foco, Qt::Key_A);
    ASSERT_TRUE(f->tela().edtValor->hasFocus());
    EXPECT_EQ(f->tela().edtValor->selectedText(), "28,00");
    QTest::keyClicks(f->tela().edtValor, QStringLiteral("50,00"));
    QTest::keyClick(f->tela().edtValor, Qt::Key_Return);
    EXPECT_TRUE(f->modelo().finalizada()) << mensagens.textos().join(" | ").toStdString();
    EXPECT_EQ(texto("SELECT DINHEIRO || '|' || TROCO FROM VENDAS_MASTER WHERE CODIGO = 40"), "50.00|22.00");
    EXPECT_EQ(
        texto("SELECT LIST(ID_FORMA || '=' || VALOR || '/' || TROCO, ' ') FROM (SELECT * FROM VENDAS_FPG "
              "WHERE VENDAS_MASTER = 40 ORDER BY ID_FORMA)"),
        "1=50.00/22.0000 3=20.00/0.0000");
}

// Cash typed short of the bill and Enter: refused, and the letter of the card, typed where the focus is,
// chooses the card's line with what is missing, ready to be typed over.
TEST_F(FechaVendaTelaTest, LetraDepoisDeDinheiroAMenosEscolheOCartao) {
    auto f = abrir();
    f->activateWindow();
    f->tela().JVDBGrid1->setFocus();
    QTest::keyClick(f->tela().JVDBGrid1, Qt::Key_Return);
    ASSERT_TRUE(f->tela().edtValor->hasFocus());
    QTest::keyClicks(f->tela().edtValor, QStringLiteral("30,00"));
    QTest::keyClick(f->tela().edtValor, Qt::Key_Return);
    EXPECT_FALSE(f->modelo().finalizada());
    QWidget* foco = QApplication::focusWidget();
    ASSERT_TRUE(foco);
    QTest::keyClick(foco, Qt::Key_B);
    EXPECT_EQ(f->tela().JVDBGrid1->currentRow(), 1);
    ASSERT_TRUE(f->tela().edtValor->hasFocus());
    EXPECT_EQ(f->tela().edtValor->selectedText(), "18,00");
    EXPECT_EQ(grade(*f),
              QStringList({"A Dinheiro 30,00", "B CARTAO CREDITO 18,00", "C PIX 0,00", "D A PRAZO 0,00"}));

    // in the amount a letter keeps what was typed on its line first
    QTest::keyClick(f->tela().edtValor, Qt::Key_A);
    EXPECT_EQ(f->tela().JVDBGrid1->currentRow(), 0);
    QTest::keyClicks(f->tela().edtValor, QStringLiteral("25"));
    QTest::keyClick(f->tela().edtValor, Qt::Key_B);
    EXPECT_EQ(f->tela().JVDBGrid1->currentRow(), 1);
    EXPECT_EQ(grade(*f),
              QStringList({"A Dinheiro 25,00", "B CARTAO CREDITO 23,00", "C PIX 0,00", "D A PRAZO 0,00"}));
    EXPECT_EQ(f->tela().lblTroco->text(), "0,00");
    f->modelo().definirFinalizada(true);
}

// A customer registered in a hurry (the delivery's quick form) has the blank document mask: the window shows
// no CPF for her and the sale keeps none; a customer with a CPF has it taken.
TEST_F(FechaVendaTelaTest, ClienteSemDocumentoNaoLevaCpfZerado) {
    for (const auto& [cnpj, cpf] :
         {std::pair{"000.000.000-00", ""}, std::pair{"123.456.789-09", "12345678909"}}) {
        exec("UPDATE PESSOA SET CNPJ = :C WHERE CODIGO = 9", {{":C", QString::fromLatin1(cnpj)}});
        exec("UPDATE VENDAS_MASTER SET CPF_NOTA = NULL WHERE CODIGO = 40");
        cliente(9);
        exec("UPDATE VENDAS_MASTER SET SITUACAO = 'X' WHERE CODIGO = 40");
        auto f = abrir();
        f->btnConcluirClick();
        ASSERT_TRUE(f->modelo().finalizada()) << mensagens.textos().join(" | ").toStdString();
        EXPECT_EQ(f->tela().edtCPF->text(), cpf) << cnpj;
        EXPECT_EQ(texto("SELECT COALESCE(CPF_NOTA, '') FROM VENDAS_MASTER WHERE CODIGO = 40"), cpf) << cnpj;
    }
}

TEST_F(FechaVendaTelaTest, CartaoAMaisERecusado) {
    total("42");
    auto f = abrir();
    pagar(*f, 1, "50,00");
    f->btnConcluirClick();
    EXPECT_TRUE(mensagens.mostrou("Valor do pagamento está incorreto!"));
    EXPECT_FALSE(f->modelo().finalizada());
    EXPECT_EQ(f->tela().lblTroco->text(), "0,00");
    EXPECT_EQ(texto("SELECT COUNT(*) FROM CONTAS_MOVIMENTO"), "0");
    EXPECT_EQ(texto("SELECT SITUACAO FROM VENDAS_MASTER WHERE CODIGO = 40"), "X");
    EXPECT_TRUE(f->tela().btnConcluir->isEnabled());
    f->modelo().definirFinalizada(true);
}

TEST_F(FechaVendaTelaTest, DezMilSemCpfRecusadoComCpfAceito) {
    total("10000");
    auto f = abrir();
    f->btnConcluirClick();
    EXPECT_TRUE(mensagens.mostrou("Informe o CPF/CNPJ do cliente! Valor igual ou superior a R$ 10.000,00"));
    EXPECT_FALSE(f->modelo().finalizada());
    EXPECT_EQ(texto("SELECT COUNT(*) FROM VENDAS_FPG WHERE SITUACAO = 'F'"), "0");
    f->tela().edtCPF->setText("52998224725");
    f->btnConcluirClick();
    EXPECT_TRUE(f->modelo().finalizada());
    EXPECT_EQ(texto("SELECT CPF_NOTA || SITUACAO FROM VENDAS_MASTER WHERE CODIGO = 40"), "52998224725F");
}

TEST_F(FechaVendaTelaTest, DescontoAcimaDoMaximoPedeOSupervisor) {
    // sale 40 has 4 % of discount
    struct Caso {
        const char* maximo;
        int dialogo; // 0 none, 1 refused, 2 authorised
        bool finaliza;
    };
    const Caso casos[] = {{"3", 1, false}, {"3", 2, true}, {"0", 0, true}};
    for (const Caso& c : casos) {
        exec("UPDATE EMPRESA SET DESCONTO_MAXIMO = :M", {{":M", QString::fromLatin1(c.maximo)}});
        exec("UPDATE VENDAS_MASTER SET SITUACAO = 'X' WHERE CODIGO = 40");
        mensagens.limpar();
        if (c.dialogo)
            passos.push_back([&c](QDialog& d) {
                como<TFrmSupervisor>(d).autorizador = c.dialogo == 2 ? 1 : 0;
                d.done(c.dialogo == 2 ? QDialog::Accepted : QDialog::Rejected);
            });
        auto f = abrir();
        f->btnConcluirClick();
        EXPECT_EQ(mensagens.mostrou(
                      "Desconto maior que o máximo permitido!\r\nVerifique a permissão do Supervisor"),
                  c.dialogo != 0)
            << c.maximo;
        EXPECT_EQ(f->modelo().finalizada(), c.finaliza) << c.maximo;
        f->modelo().definirFinalizada(true);
    }
}

TEST_F(FechaVendaTelaTest, PreVendaSoMostraPedidoEFinalizarENaoLancaNada) {
    exec("UPDATE VENDAS_TERMINAIS SET EH_CAIXA = 'N'");
    auto f = abrir();
    f->modelo().pedido().terminalCaixa = false;
    f->tela().JVDBGrid1->setCurrentCell(3, 2); // "A PRAZO": no instalments on a pre-sale
    f->btnConcluirClick();
    EXPECT_EQ(f->tela().PageControl1->currentIndex(), 1);
    EXPECT_EQ(f->windowTitle(), "Tipo de Impressão");
    EXPECT_FALSE(f->tela().btnOffline->isVisible());
    EXPECT_FALSE(f->tela().btnTransmitir->isVisible());
    EXPECT_TRUE(f->tela().btnPedido->isVisible());
    EXPECT_TRUE(f->tela().btnFinalizar->isVisible());
    EXPECT_EQ(texto("SELECT COUNT(*) FROM CRECEBER"), "0");
    EXPECT_EQ(texto("SELECT COUNT(*) FROM VENDAS_DETALHE WHERE VDESCONTO IS NOT NULL"), "0");
    EXPECT_EQ(texto("SELECT SITUACAO FROM VENDAS_MASTER WHERE CODIGO = 40"), "X");
    tecla(*f, Qt::Key_F6);
    EXPECT_TRUE(f->modelo().finalizada());
    EXPECT_EQ(texto("SELECT SITUACAO || FLAG_NFCE FROM VENDAS_MASTER WHERE CODIGO = 40"), "FN");
}

TEST_F(FechaVendaTelaTest, ConcluirEFinalizarDuasVezesLancamUmaVez) {
    exec("UPDATE VENDAS_TERMINAIS SET FLAG = NULL");
    cliente(9);
    auto f = abrir();
    f->tela().JVDBGrid1->setCurrentCell(3, 2);
    for (int i = 0; i < 2; ++i)
        passos.push_back([](QDialog& d) { como<TfrmCRParcela>(d).tela().btnConcluir->click(); });
    f->btnConcluirClick();
    f->btnConcluirClick();
    ASSERT_EQ(f->tela().PageControl1->currentIndex(), 1) << mensagens.textos().join(" | ").toStdString();
    EXPECT_FALSE(f->tela().btnTransmitir->isVisible()) << "sem a emissão fiscal instalada";
    // Without a fiscal command the cashier still finishes with the page's own keys.
    EXPECT_TRUE(f->tela().btnPedido->isVisible());
    EXPECT_TRUE(f->tela().btnFinalizar->isVisible());
    QAction* finalizar = f->tela().TabFinaliza->actions().at(1);
    EXPECT_EQ(finalizar->text(), "Finalizar Pedido");
    finalizar->trigger();
    finalizar->trigger();
    f->ActFinalizarExecute();
    EXPECT_TRUE(f->modelo().finalizada());
    EXPECT_EQ(texto("SELECT COUNT(*) FROM CONTAS_MOVIMENTO"), "1");
    EXPECT_EQ(texto("SELECT COUNT(*) || '|' || SUM(VALOR) FROM CRECEBER"), "3|48.00");
}

// A cashier terminal as the first run makes it (no automatic mode) finishes with F6 until the fiscal keys
// land; once the fiscal issuing is there, its keys replace F5 and F6 on the page.
TEST_F(FechaVendaTelaTest, CaixaSemEmissaoFiscalFinalizaComAsTeclasDaPagina) {
    // A company that issues no fiscal receipt: F3/F4 have nothing to issue.
    exec("UPDATE VENDAS_PARAMETROS SET TIPO_APLICATIVO = 'P'");
    exec("UPDATE VENDAS_TERMINAIS SET FLAG = NULL, EXIBE_F4 = 'S'");
    {
        auto f = abrir();
        pagar(*f, 0, "48,00");
        f->btnConcluirClick();
        ASSERT_EQ(f->tela().PageControl1->currentIndex(), 1) << mensagens.textos().join(" | ").toStdString();
        EXPECT_FALSE(f->tela().btnOffline->isVisible());
        EXPECT_FALSE(f->tela().btnTransmitir->isVisible());
        EXPECT_TRUE(f->tela().btnPedido->isVisible());
        ASSERT_TRUE(f->tela().btnFinalizar->isVisible());
        tecla(*f, Qt::Key_F6);
        EXPECT_TRUE(f->modelo().finalizada());
        EXPECT_EQ(texto("SELECT SITUACAO || FLAG_NFCE FROM VENDAS_MASTER WHERE CODIGO = 40"), "FN");
    }
    exec("UPDATE VENDAS_MASTER SET SITUACAO = 'X' WHERE CODIGO = 40");
    exec("DELETE FROM CONTAS_MOVIMENTO");
    auto f = abrir();
    f->definirTransmissao([] {});
    pagar(*f, 0, "48,00");
    f->btnConcluirClick();
    ASSERT_EQ(f->tela().PageControl1->currentIndex(), 1);
    EXPECT_TRUE(f->tela().btnTransmitir->isVisible());
    EXPECT_FALSE(f->tela().btnPedido->isVisible());
    EXPECT_FALSE(f->tela().btnFinalizar->isVisible());
}

// A SAT company: F4 takes the CF-e road (no contingency key); a device that cannot be started says so and
// the sale stays open.
TEST_F(FechaVendaTelaTest, CompanhiaSatTransmiteOCFeEDispositivoAusenteMantemAVendaAberta) {
    exec("UPDATE VENDAS_PARAMETROS SET TIPO_APLICATIVO = 'S'");
    exec("UPDATE VENDAS_TERMINAIS SET FLAG = NULL, EXIBE_F4 = 'S', EXIBE_F3 = 'S', TIPO_SAT_DLL = 'SAT', "
         "CAMINHO_SAT_DLL = '/nao/existe/libsat.so'");
    auto f = abrir();
    pagar(*f, 0, "48,00");
    f->btnConcluirClick();
    ASSERT_EQ(f->tela().PageControl1->currentIndex(), 1) << mensagens.textos().join(" | ").toStdString();
    EXPECT_FALSE(f->tela().btnOffline->isVisible());
    ASSERT_TRUE(f->tela().btnTransmitir->isVisible());
    tecla(*f, Qt::Key_F4);
    EXPECT_TRUE(mensagens.mostrou(
        QString::fromUtf8("Equipamento SAT não inicializado!\r\nEntre em contato com o suporte técnico")))
        << mensagens.textos().join(" | ").toStdString();
    EXPECT_FALSE(f->modelo().finalizada());
    EXPECT_EQ(texto("SELECT SITUACAO FROM VENDAS_MASTER WHERE CODIGO = 40"), "X");
}

// A TEF client that approves every card and records the calls.
class TefAprovador : public pos::ClienteTEF {
public:
    explicit TefAprovador(Conexao& c) : m_conexao(c) {}
    void ConfigurarTEF(const pos::TerminalTEF&) override {}
    void AtivarTEF(int) override {}
    void VerificarTestePayGo() override {}
    void StatusPagamento() override {}
    bool AdicionarPagamento(const QString&, Currency, Currency, Currency, int linha) override {
        m_conexao.executar(QStringLiteral("UPDATE VENDAS_FPG SET FEZ_TEF = 'S' WHERE CODIGO = :C"),
                           {{QStringLiteral(":C"), linha}});
        return true;
    }
    void FinalizarVenda() override { chamadas << "finalizar"; }
    void CancelarVenda() override { chamadas << "cancelar"; }
    QStringList linhasImpressao() const override { return {"COMPROVANTE TEF"}; }
    QString SolicitaCPF() override { return {}; }
    void Administrativo(const pos::TerminalTEF&) override {}
    QStringList chamadas;

private:
    Conexao& m_conexao;
};

TEST_F(FechaVendaTelaTest, CartaoPeloTefTransmiteUmaVezEDesfazNaFalha) {
    exec("UPDATE VENDAS_TERMINAIS SET USA_TEF = 'S', FLAG = NULL");
    exec("UPDATE EMPRESA SET TRANSMITIR_CARTAO_AUTO = 'S'");
    exec("UPDATE FORMA_PAGAMENTO SET USA_TEF = 'S' WHERE CODIGO = 2");
    {
        // no TEF client on this computer: a clear stop, nothing charged
        auto f = abrir();
        pagar(*f, 1, "48,00");
        f->btnConcluirClick();
        EXPECT_TRUE(mensagens.textos().join(" ").contains("Não há cliente TEF instalado neste computador"))
            << mensagens.textos().join(" | ").toStdString();
        EXPECT_EQ(f->tela().PageControl1->currentIndex(), 0);
        f->modelo().definirFinalizada(true);
    }
    for (const bool falha : {false, true}) {
        exec("UPDATE VENDAS_FPG SET FEZ_TEF = 'N'");
        mensagens.limpar();
        auto f = abrir();
        TefAprovador tef(conexao());
        f->definirTef(&tef);
        int transmissoes = 0;
        f->definirTransmissao([&] {
            ++transmissoes;
            if (falha)
                throw Erro("Rejeição 539: Duplicidade de NF-e");
        });
        pagar(*f, 1, "48,00");
        f->btnConcluirClick();
        EXPECT_EQ(transmissoes, 1) << falha;
        EXPECT_EQ(tef.chamadas.join(' '), falha ? "cancelar" : "finalizar") << falha;
        EXPECT_EQ(mensagens.mostrou("Rejeição 539: Duplicidade de NF-e"), falha);
        f->modelo().definirFinalizada(true);
    }
}

TEST_F(FechaVendaTelaTest, PedidoNaImpressoraDeCupomComSegundaViaEGaveta) {
    const QString porta = QDir(pastaPrograma()).filePath("impressora.prn");
    exec("UPDATE VENDAS_TERMINAIS SET FLAG = 'P', IMPRIME = 'S', TIPOIMPRESSORA = '2', MODELO = 'EPSON', "
         "PORTA = "
         ":P, NVIAS = 1, USAGAVETA = 'S'",
         {{":P", QStringLiteral("file:") + porta}});
    exec("UPDATE EMPRESA SET SEGUNDA_VIA_NFCE = 'S'");
    pos::TDMImpressao dm(conexao(), dados->sessao, "PDV1");
    total("42");
    auto f = abrir();
    f->definirImpressao(&dm);
    f->modelo().pedido().gavetaVisivel = true;
    pagar(*f, 0, "50,00");
    mensagens.responderSim(); // "Deseja imprimir o pedido?"
    mensagens.responderSim(); // the second copy
    f->btnConcluirClick();
    EXPECT_TRUE(mensagens.mostrou("Deseja imprimir o pedido?"));
    EXPECT_TRUE(mensagens.mostrou("Deseja imprimir 2a via do DANFe NFCe?"));
    EXPECT_TRUE(f->modelo().finalizada()) << mensagens.textos().join(" | ").toStdString();
    QFile arquivo(porta);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QByteArray bytes = arquivo.readAll();
    EXPECT_EQ(bytes.count("Troco......: 8,00"), 2) << "duas vias";
    EXPECT_TRUE(bytes.contains("\x1b\x70")) << "a gaveta abre com o dinheiro";
    EXPECT_EQ(texto("SELECT SITUACAO || FLAG_NFCE FROM VENDAS_MASTER WHERE CODIGO = 40"), "FN");
}

// The sale's deposit dialog closes only through its two buttons: Esc and the window's close do nothing, Enter
// goes to the account list, F4 without an account asks for one, F5 cancels without an account, F4 with one
// concludes.
TEST(ContaDeposito, SoOsDoisBotoesFecham) {
    ensureApplication();
    RoteiroMensagens mensagens;
    TFrmContaDeposito d({{7, QStringLiteral("BANCO DO BRASIL")}},
                        Currency::parse(QStringLiteral("12.50")).value());
    d.show();
    EXPECT_EQ(d.windowTitle(), "Conta do Depósito");
    EXPECT_EQ(d.tela().btnCancelar->text(), "F5|Cancelar");
    QTest::keyClick(&d, Qt::Key_Escape);
    d.close();
    EXPECT_TRUE(d.isVisible());
    QTest::keyClick(&d, Qt::Key_F4);
    EXPECT_EQ(mensagens.textos(), QStringList{"Informe a conta de destino!"});
    EXPECT_TRUE(d.isVisible());
    QTest::keyClick(&d, Qt::Key_F5);
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(d.podeFechar());
    EXPECT_FALSE(d.resultado().vChamaImpressao);

    TFrmContaDeposito e({{7, QStringLiteral("BANCO DO BRASIL")}});
    e.show();
    e.tela().cbConta->setCurrentIndex(1);
    QTest::keyClick(&e, Qt::Key_F4);
    EXPECT_FALSE(e.isVisible());
    EXPECT_TRUE(e.resultado().vChamaImpressao);
    EXPECT_EQ(e.resultado().conta, 7);
}

// The cashier's side of the card dialogue, answered without windows.
class TelaTEFMuda : public ortaga::pos::TelaTEF {
public:
    void exibeMensagem(const QString& t, int) override { vistas << t; }
    bool confirma(const QString&) override { return true; }
    void paineis(const QString&, const QString&) override {}
    void bloqueia(bool) override {}
    void processaEventos(int) override {}
    QStringList vistas;
};

// The card host of the sale closing in front of a file-exchange manager's fake (TefDial).
struct TefDialSimulado {
    explicit TefDialSimulado(Conexao& conexao)
        : host(conexao, tela, {pasta.filePath("C"), pasta.filePath("pendentes"), {}, {}}) {
        sim.ligar(host.OrtaTEFD1);
    }
    QTemporaryDir pasta;
    ortaga::tef::teste::SimuladorTEF sim{pasta.filePath("C"), ortaga::tef::gpTefDial};
    TelaTEFMuda tela;
    pos::TFrmTEF host;
};

// A card charged through the manager: the receipt is issued first, then the charge is confirmed and its slips
// go to the receipt printer in one job and to tef.txt.
TEST_F(FechaVendaTelaTest, CartaoPeloGerenciadorImprimeOsComprovantesDepoisDoCupom) {
    const QString porta = QDir(pastaPrograma()).filePath("tef.prn");
    QFile::remove(porta);
    QFile::remove(QDir(pastaPrograma()).filePath("tef.txt"));
    exec("UPDATE VENDAS_TERMINAIS SET USA_TEF = 'S', TEF_GERENCIADOR = 1, FLAG = NULL, IMPRIME = 'S', "
         "TIPOIMPRESSORA = '2', MODELO = 'EPSON', PORTA = :P",
         {{":P", QStringLiteral("file:") + porta}});
    exec("UPDATE EMPRESA SET TRANSMITIR_CARTAO_AUTO = 'S'");
    exec("UPDATE FORMA_PAGAMENTO SET USA_TEF = 'S' WHERE CODIGO = 2");
    pos::TDMImpressao dm(conexao(), dados->sessao, "PDV1");
    TefDialSimulado tef(conexao());
    auto& sim = tef.sim;
    auto& host = tef.host;
    contexto->definirTef(&host);
    auto f = abrir();
    contexto->definirTef(nullptr);
    ASSERT_EQ(f->tef(), &host);
    f->definirImpressao(&dm);
    QStringList ordem;
    f->definirTransmissao([&] { ordem << "cupom depois de " + sim.headers().join(' '); });
    pagar(*f, 1, "48,00");
    f->btnConcluirClick();
    EXPECT_EQ(ordem, QStringList({"cupom depois de ATV CRT"}));
    EXPECT_EQ(sim.headers().join(' '), "ATV CRT CNF");
    EXPECT_EQ(
        texto("SELECT NSU || '|' || INDICE || '|' || FEZ_TEF FROM VENDAS_FPG WHERE VENDAS_MASTER = 40 AND "
              "ID_FORMA = 2"),
        "000123|03|S");
    QFile arquivo(porta);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QByteArray bytes = arquivo.readAll();
    EXPECT_LT(bytes.indexOf("COMPROVANTE CLIENTE"), bytes.indexOf("COMPROVANTE LOJA"));
    EXPECT_GE(bytes.indexOf("COMPROVANTE CLIENTE"), 0) << bytes.toStdString();
    QFile salvo(QDir(pastaPrograma()).filePath("tef.txt"));
    ASSERT_TRUE(salvo.open(QIODevice::ReadOnly));
    EXPECT_TRUE(salvo.readAll().contains("COMPROVANTE LOJA"));
    f->modelo().definirFinalizada(true);
}

// TEF switched on in Sistema → Terminais, on its "TEF / POS" page: the managers this build can't reach are
// listed disabled and refused when a row still names one; a file-exchange manager chosen by keys is saved,
// and the next sale's card is charged through it.
TEST_F(FechaVendaTelaTest, TefLigadoNaTelaDeTerminaisCobraOCartaoPeloGerenciador) {
    exec("UPDATE VENDAS_TERMINAIS SET FLAG = NULL, SERIE = '1', NUMERACAO_INICIAL = 1, NVIAS = 1, "
         "EMPRESA_ATIVA = 1, TEF_GERENCIADOR = 11");
    exec("UPDATE EMPRESA SET TRANSMITIR_CARTAO_AUTO = 'S'");
    exec("UPDATE FORMA_PAGAMENTO SET USA_TEF = 'S' WHERE CODIGO = 2");
    int reinicios = 0;
    {
        TfrmTerminais tela(std::make_shared<admin::Terminais>(conexao(), 1), "PDV1", pastaPrograma(), nullptr,
                           nullptr);
        tela.reiniciarPrograma = [&] { ++reinicios; };
        tela.show();
        QCoreApplication::processEvents();
        int pagina = -1;
        for (int i = 0; i < tela.pgcTerminais->count(); ++i)
            if (tela.pgcTerminais->tabText(i) == "TEF / POS")
                pagina = i;
        ASSERT_GE(pagina, 0) << "a página de TEF é oferecida";
        QTest::mouseClick(tela.pgcTerminais->tabBar(), Qt::LeftButton, {},
                          tela.pgcTerminais->tabBar()->tabRect(pagina).center());
        ASSERT_EQ(tela.pgcTerminais->currentIndex(), pagina);
        auto* usaTef = qobject_cast<QCheckBox*>(tela.campo("USA_TEF"));
        auto* gerenciador = qobject_cast<QComboBox*>(tela.campo("TEF_GERENCIADOR"));
        ASSERT_TRUE(usaTef && gerenciador);
        ASSERT_TRUE(usaTef->isVisible());
        EXPECT_EQ(gerenciador->currentText(), "CliDTEF (não disponível neste sistema)");
        const auto* itens = qobject_cast<const QStandardItemModel*>(gerenciador->model());
        ASSERT_TRUE(itens);
        struct Caso {
            const char* nome;
            bool disponivel;
        };
        for (const Caso& c : {Caso{"TefDial", true}, Caso{"PayGo", true}, Caso{"VeSPague", true},
                              Caso{"CliSiTef (não disponível neste sistema)", false},
                              Caso{"PayGoWeb (não disponível neste sistema)", false}}) {
            const int i = gerenciador->findText(QString::fromUtf8(c.nome));
            ASSERT_GT(i, 0) << c.nome;
            EXPECT_EQ(itens->item(i)->isEnabled(), c.disponivel) << c.nome;
        }

        // Switched on with the library manager an older save left: refused, nothing written.
        QTest::mouseClick(usaTef, Qt::LeftButton, {}, QPoint(8, usaTef->height() / 2));
        ASSERT_TRUE(usaTef->isChecked());
        QTest::keyClick(&tela, Qt::Key_F10);
        EXPECT_EQ(mensagens.textos(),
                  QStringList{QString::fromUtf8("Escolha um gerenciador TEF disponível neste sistema!")});
        EXPECT_EQ(reinicios, 0);
        EXPECT_EQ(texto("SELECT COALESCE(USA_TEF, '-') FROM VENDAS_TERMINAIS WHERE NOME = 'PDV1'"), "-");

        // The file-exchange manager chosen by keys, a change limit typed, saved by F10.
        mensagens.limpar();
        gerenciador->setFocus();
        QTest::keyClicks(gerenciador, "TefDial");
        ASSERT_EQ(gerenciador->currentText(), "TefDial");
        auto* troco = qobject_cast<QLineEdit*>(tela.campo("TEF_TROCO_MAXIMO"));
        ASSERT_TRUE(troco);
        troco->clear();
        QTest::keyClicks(troco, "50,5");
        QTest::keyClick(&tela, Qt::Key_F10);
        EXPECT_EQ(reinicios, 1) << mensagens.textos().join('|').toStdString();
    }
    EXPECT_EQ(
        texto("SELECT USA_TEF || '|' || TEF_GERENCIADOR || '|' || CAST(TEF_TROCO_MAXIMO AS NUMERIC(9,2)) "
              "FROM VENDAS_TERMINAIS WHERE NOME = 'PDV1'"),
        "S|1|50.50");

    // The sale after the restart: its card goes through the chosen manager.
    TefDialSimulado tef(conexao());
    contexto->definirTef(&tef.host);
    auto f = abrir();
    contexto->definirTef(nullptr);
    f->definirTransmissao([] {});
    pagar(*f, 1, "48,00");
    f->btnConcluirClick();
    EXPECT_EQ(tef.sim.headers().join(' '), "ATV CRT CNF") << mensagens.textos().join(" | ").toStdString();
    EXPECT_EQ(texto("SELECT NSU || '|' || FEZ_TEF FROM VENDAS_FPG WHERE VENDAS_MASTER = 40 AND ID_FORMA = 2"),
              "000123|S");
    f->modelo().definirFinalizada(true);
}

// A sale paid half by credit and half by debit, both through the TEF manager (file exchange, on this
// computer's terminal), with the cashier's side of the dialogue answered without windows.
class FechaVendaTefTest : public FechaVendaTelaTest {
protected:
    void SetUp() override {
        FechaVendaTelaTest::SetUp();
        if (HasFatalFailure())
            return;
        exec("INSERT INTO FORMA_PAGAMENTO (CODIGO, DESCRICAO, TIPO, GERACR, ATIVO, USAVD, PARCELAS, "
             "INTERVALO) "
             "VALUES (6, 'CARTAO DEBITO', 'E', 'R', 'S', 'S', 1, 1)");
        exec("UPDATE FORMA_PAGAMENTO SET USA_TEF = 'S' WHERE CODIGO IN (2, 6)");
        exec("UPDATE VENDAS_TERMINAIS SET USA_TEF = 'S', TEF_GERENCIADOR = 1, TEF_MULTIPLO_CARTOES = 'S', "
             "FLAG = NULL");
        tef = std::make_unique<pos::TFrmTEF>(
            conexao(), tela, pos::OpcoesTEF{pasta.filePath("C"), pasta.filePath("pendentes"), {}, {}});
        sim.ligar(tef->OrtaTEFD1);
        contexto->definirTef(tef.get());
    }
    void TearDown() override {
        contexto->definirTef(nullptr);
        FechaVendaTelaTest::TearDown();
    }
    // Credit 30 and debit 18 typed on their lines (rows 1 and 4 of the grid), the others at 0.
    void pagarComDoisCartoes(TfrmFechaVenda& f) {
        pagar(f, 1, "30,00");
        f.tela().JVDBGrid1->setCurrentCell(4, 2);
        f.tela().edtValor->setText(QStringLiteral("18,00"));
        f.GravarValorDigitado();
    }
    // NSU|FEZ_TEF of the credit and the debit line.
    QString cartoes() {
        return texto("SELECT LIST(COALESCE(NSU, '') || '|' || FEZ_TEF, ' / ') FROM (SELECT NSU, FEZ_TEF FROM "
                     "VENDAS_FPG WHERE VENDAS_MASTER = 40 AND ID_FORMA IN (2, 6) ORDER BY ID_FORMA)");
    }
    QTemporaryDir pasta;
    ortaga::tef::teste::SimuladorTEF sim{pasta.filePath("C"), ortaga::tef::gpTefDial};
    TelaTEFMuda tela;
    std::unique_ptr<pos::TFrmTEF> tef;
};

// The debit refused after the credit was approved: the credit is pending and its line marked. Leaving the
// window (Sim) undoes it with the manager and gives the line back before the window closes; answering Não
// undoes it too and the window stays. Nothing is confirmed, nothing stays pending.
TEST_F(FechaVendaTefTest, SairComCobrancaPendenteDesfazACobranca) {
    for (const bool sair : {true, false}) {
        SCOPED_TRACE(sair ? "Sim" : "Não");
        exec("DELETE FROM CAIXA");
        mensagens.limpar();
        auto f = abrir();
        pagarComDoisCartoes(*f);
        sim.roteiro = {ortaga::tef::teste::aprova("111"), ortaga::tef::teste::recusa("CARTAO RECUSADO")};
        f->btnConcluirClick();
        ASSERT_EQ(f->tela().PageControl1->currentIndex(), 0) << mensagens.textos().join(" | ").toStdString();
        ASSERT_EQ(cartoes(), "111|S / |N");
        ASSERT_EQ(tef->OrtaTEFD1.RespostasPendentes().size(), 1);
        if (sair)
            mensagens.responderSim();
        else
            mensagens.responderNao();
        f->btnCancelarClick();
        EXPECT_TRUE(mensagens.mostrou("Tem certeza de que deseja sair da tela de pagamento?"));
        EXPECT_EQ(f->isVisible(), !sair);
        EXPECT_EQ(sim.headers().last(), "NCN");
        EXPECT_EQ(sim.recebidas.last().value("012-000"), "111");
        EXPECT_FALSE(sim.headers().contains("CNF"));
        EXPECT_TRUE(tef->OrtaTEFD1.RespostasPendentes().isEmpty());
        EXPECT_TRUE(QDir(pasta.filePath("pendentes")).entryList(QDir::Files).isEmpty());
        EXPECT_EQ(cartoes(), "|N / |N") << "both cards are to be charged again";
        EXPECT_EQ(tef->EstadoECF(), "L");
        f->modelo().definirFinalizada(true);
    }
}

// A manager that no longer answers cannot undo the charge: the window stays open with the error, so that the
// charge is neither left behind nor confirmed with another sale.
TEST_F(FechaVendaTefTest, SairSemGerenciadorMantemAJanela) {
    auto f = abrir();
    pagarComDoisCartoes(*f);
    sim.roteiro = {ortaga::tef::teste::aprova("111"), ortaga::tef::teste::recusa("")};
    f->btnConcluirClick();
    ASSERT_EQ(cartoes(), "111|S / |N");
    sim.mudo = true;
    mensagens.responderSim();
    f->btnCancelarClick();
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(mensagens.mostrou(
        QString::fromUtf8("O gerenciador TEF não respondeu: a transação NSU 111 continua pendente.")))
        << mensagens.textos().join(" | ").toStdString();
    EXPECT_EQ(cartoes(), "111|S / |N");
    sim.mudo = false;
    mensagens.responderSim();
    f->btnCancelarClick();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(cartoes(), "|N / |N");
    f->modelo().definirFinalizada(true);
}

// F6 on a terminal with TEF asks the customer for the CPF on the pin pad; its digits go to the sale. Outside
// text is only digits afterwards; an empty or oversized answer keeps what was there; a terminal without TEF
// only focuses the field.
TEST_F(FechaVendaTefTest, F6PedeOCpfNoPinPad) {
    auto f = abrir();
    const struct {
        const char* digitado;
        const char* gravado;
    } casos[] = {
        {"123.456.789-09", "12345678909"},
        {"", "12345678909"},
        {"</corte>98765432100", "98765432100"},
        {"123456789012345678901234567890", "98765432100"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        const int antes = sim.recebidas.size();
        sim.roteiro = {c.digitado[0] ? ortaga::tef::teste::digita(QString::fromUtf8(c.digitado))
                                     : ortaga::tef::teste::recusa("")};
        QTest::keyClick(f.get(), Qt::Key_F6);
        EXPECT_TRUE(f->tela().edtCPF->hasFocus());
        ASSERT_EQ(sim.headers().mid(antes), QStringList({"ATV", "CDP"}));
        EXPECT_EQ(sim.recebidas.last().value("500-000"), "F");
        EXPECT_EQ(texto("SELECT CPF_NOTA FROM VENDAS_MASTER WHERE CODIGO = 40"), c.gravado);
        EXPECT_EQ(f->tela().edtCPF->text(), c.gravado);
    }
    exec("UPDATE VENDAS_TERMINAIS SET USA_TEF = 'N'");
    const int antes = sim.recebidas.size();
    QTest::keyClick(f.get(), Qt::Key_F6);
    EXPECT_EQ(sim.recebidas.size(), antes);
    EXPECT_TRUE(f->tela().edtCPF->hasFocus());
    EXPECT_TRUE(mensagens.textos().isEmpty()) << mensagens.textos().join(" | ").toStdString();
    f->modelo().definirFinalizada(true);
}

// The sale screen's request sets the window up: a pre-sale terminal shows no payment grid and opens on
// the remarks; a price-table closing on a cashier shows the table and the delivery fee it was asked for.
TEST_F(FechaVendaTelaTest, OPedidoDePagamentoMontaAJanela) {
    struct Caso {
        bool caixa, tabela, taxa;
        int pagina;
    };
    for (const Caso c :
         {Caso{false, false, false, 1}, Caso{true, true, true, 0}, Caso{true, false, false, 0}}) {
        TfrmFechaVenda f(*contexto, servicos());
        f.definirPausaProgresso(0);
        Pagamento pedido;
        pedido.venda = 40;
        pedido.cliente = "CONSUMIDOR";
        pedido.terminalCaixa = c.caixa;
        pedido.tabelaPreco = c.tabela;
        pedido.taxaEntrega = c.taxa;
        pedido.caixa = 7;
        pedido.lote = 12;
        f.abrir(pedido);
        f.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(f.windowTitle(), "Forma de Pagamento");
        EXPECT_EQ(f.tela().JVDBGrid1->isVisible(), c.caixa);
        EXPECT_EQ(f.tela().PageControl2->currentIndex(), c.pagina);
        EXPECT_EQ(f.tela().pnTabela->isVisible(), c.tabela);
        if (c.caixa) {
            EXPECT_EQ(f.tela().pnTaxaEntrega->isVisibleTo(&f), c.taxa);
        }
        EXPECT_EQ(f.modelo().pedido().caixa, 7);
        EXPECT_EQ(f.modelo().pedido().lote, 12);
        EXPECT_EQ(f.tela().lblVenda->text(), "Venda Nº 40");
        f.modelo().definirFinalizada(true); // leaves without the question
    }
}

} // namespace
} // namespace ortaga::test
