#include "CabeNaTela.h"
#include "FormsFixture.h"

#include "Cobranca.h"
#include "Dados.h"
#include "MenuPrincipal.h"
#include "ServicoNFCe.h"
#include "ServicosPrograma.h"
#include "uBuscaPreco.h"
#include "uCRParcela.h"
#include "uCadProduto.h"
#include "uCaixaPDV.h"
#include "uConsVendas.h"
#include "uConsVendedor.h"
#include "uFechaVenda.h"
#include "uPDV.h"
#include "uParResumoCaixa.h"
#include "uPrincipal.h"
#include "uRemoveProduto.h"
#include "uResumoCaixa.h"
#include "uSerial.h"
#include "uSupervisor.h"
#include "uTDI.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <memory>

using namespace ortaga;
using ortaga::test::FormsTest;
using ortaga::test::naoCabe;
using ortaga::test::naoCabeComoMostrada;

namespace {

// A company selling with the settings the sale needs, a free register "CAIXA", this computer as a counter
// cashier; user 1, a supervisor, logged in with every right.
class TamanhoTelasTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        if (HasFatalFailure())
            return;
        criaEmpresa();
        criaUsuario(1, QStringLiteral("ADMIN"), QStringLiteral("CHEFE"), true);
        dados->idEmpresa = 1;
        dados->idUsuario = 1;
        dados->eSupervisor = true;
        dados->vUsuario = QStringLiteral("ADMIN");
        dados->sessao.usuario = 1;
        dados->sessao.empresa = 1;
        dados->sessao.login = QStringLiteral("ADMIN");
        dados->sessao.supervisor = true;
        exec("INSERT INTO PLANO (CODIGO, DESCRICAO, DC) VALUES (1, 'ABERTURA DE CAIXA', 'C')");
        exec("UPDATE EMPRESA SET CRT = 1, EXCLUI_PDV = 'N', ID_PLANO_ABERTURA = 1");
        exec("INSERT INTO VENDAS_PARAMETROS (EMPRESA, CLIENTE_PADRAO, VENDEDOR_PADRAO, TIPO_APLICATIVO, "
             "AMBIENTE, UF, CAMINHO_CERTIFICADO, IDTOKEN, TOKEN) VALUES (1, 1, 2, 'N', 0, 'SP', '/cert.pfx', "
             "'1', 'CSC')");
        exec("INSERT INTO VENDEDORES (CODIGO, NOME, EMPRESA, ATIVO) VALUES (2, 'BALCÃO', 1, 'S')");
        exec("INSERT INTO CONTAS (CODIGO, DESCRICAO, TIPO, ATIVO) VALUES (1, 'CAIXA', 'S', 'S')");
        exec(
            QStringLiteral("INSERT INTO VENDAS_TERMINAIS (NOME, IP, SERIE, NUMERACAO_INICIAL, PDV, EH_CAIXA) "
                           "VALUES (:N, '10.0.0.9', '1', 100, 'S', 'S')"),
            {{QStringLiteral(":N"), dados->terminal()}});
        // Every window shown is measured, then closed.
        modais->definir([this](QDialog& d) {
            medir(d);
            if (auto* abre = qobject_cast<TfrmAbreCaixa*>(&d); abre && abrirCaixa) {
                abre->tela().edtValor->setText(QStringLiteral("50,00"));
                abre->tela().btnAbrir->click();
                return d.result();
            }
            return static_cast<int>(QDialog::Rejected);
        });
    }
    void medir(QWidget& w) {
        const QString nome =
            w.objectName().isEmpty() ? QString::fromLatin1(w.metaObject()->className()) : w.objectName();
        medidas << nome;
        const QStringList falhas = naoCabe(w);
        if (!falhas.isEmpty())
            foraDaTela << nome + QStringLiteral(": ") + falhas.join(QStringLiteral(", "));
    }
    // A window shown as the program shows it, measured and closed.
    template <class T> void mostrar(std::unique_ptr<T> tela) {
        tela->show();
        QCoreApplication::processEvents();
        medir(*tela);
        tela->hide();
    }
    // User 1 may open every screen the menu lists (the screens are there once the main window listed them).
    void darTodosOsDireitos() {
        exec("DELETE FROM PEMISSOES WHERE FKUSUARIO = 1");
        exec(
            "INSERT INTO PEMISSOES (FKUSUARIO, FKTELA, VISUALIZAR, INCLUIR, EDITAR, EXCLUIR, VISIVEL) SELECT "
            "1, CODIGO, 'S', 'S', 'S', 'S', 'S' FROM TELAS");
    }
    QStringList medidas;
    QStringList foraDaTela;
    ortaga::forms::Partida partida{.versaoLibera = true}; // what the main window's start-up decided
    bool abrirCaixa = false; // the register window opens the register instead of closing
};

// Every screen the main menu opens (modal windows and tabs) fits a 1366 x 768 screen, with its command
// buttons inside it.
TEST_F(TamanhoTelasTest, TelasDoMenuCabemEm1366x768) {
    TfrmPrincipal janela(*contexto);
    janela.decidirPartida([this](ortaga::forms::Partida& p) { p = partida; });
    janela.carregarAoMostrar = false;
    janela.InsereTela();
    darTodosOsDireitos();
    janela.show();
    janela.abrirEndereco = [](const QUrl&) {};
    // Commands that are no screen: leaving, closing tabs, downloads, updates, links, notices and reports
    // (previews of the report layer).
    const QStringList semTela{"MnSair",
                              "MnFecharJanelas",
                              "MnCidades",
                              "MnAtualiza",
                              "MNTeinamentos",
                              "btnFornecedores",
                              "MnAjustaCampos",
                              "MNAjustaMenu",
                              "MnSobrePelquoQuibo",
                              "MNRelatriodeEstoqueComposio",
                              "MnRelValidade"};
    QStringList nomes = TfrmPrincipal::comandos().keys();
    nomes.sort();
    for (const QString& nome : std::as_const(nomes)) {
        if (semTela.contains(nome))
            continue;
        janela.executarComando(nome);
        QCoreApplication::processEvents();
        if (janela.FTDI) {
            QTabWidget* abas = janela.FTDI->GetPageControl();
            for (int i = 0; i < abas->count(); ++i) {
                abas->setCurrentIndex(i);
                QWidget* tela = abas->widget(i);
                const QString aba = nome + QStringLiteral(" (aba ") +
                                    (tela ? tela->objectName() : QString()) + QLatin1Char(')');
                const QStringList falhas = naoCabe(janela);
                medidas << aba;
                if (!falhas.isEmpty())
                    foraDaTela << aba + QStringLiteral(": ") + falhas.join(QStringLiteral(", "));
            }
            janela.FTDI->Fechar(true);
            QCoreApplication::processEvents();
        }
    }
    // The product form opens from the product list (F2, F3).
    TFrmCadProduto::incluir(*contexto);
    EXPECT_TRUE(foraDaTela.isEmpty()) << foraDaTela.join(QStringLiteral("\n")).toStdString();
    // (The sale screen needs a register row: it is measured by the next tests.)
    for (const char* tela : {"FrmCadProduto", "FrmAjustaPreco", "frmAcerta", "FrmParametros"})
        EXPECT_TRUE(medidas.join(QLatin1Char(' ')).contains(QLatin1String(tela), Qt::CaseInsensitive))
            << tela << " was not opened: " << medidas.join(QStringLiteral(", ")).toStdString();
}

// The lists of money and products with long values in them: the cash book, the receivables, the payables
// and the product list show every column whole (title and widest value), as far as the screen's width
// allows.
TEST_F(TamanhoTelasTest, ListasComValoresLongosMostramAsColunasInteiras) {
    exec("INSERT INTO PESSOA (CODIGO, EMPRESA, TIPO, CNPJ, IE, RAZAO, FANTASIA, ENDERECO, NUMERO, BAIRRO, "
         "CODMUN, MUNICIPIO, UF, CEP, CLI, FORN, FUN, FAB, TRAN, ADM, ATIVO, DT_CADASTRO) VALUES (5, 1, "
         "'JURÍDICA', '11222333000181', 'ISENTO', 'DISTRIBUIDORA DE ALIMENTOS SANTA LUZIA LTDA', 'SANTA "
         "LUZIA', 'RUA A', '1', 'CENTRO', 3550308, 'SAO PAULO', 'SP', '01001000', 'S', 'S', 'N', 'N', 'N', "
         "'N', 'S', '2020-01-01')");
    for (const char* tabela : {"CRECEBER", "CPAGAR"})
        exec(
            QStringLiteral(
                "INSERT INTO %1 (CODIGO, FKEMPRESA, %2, DATA, DOC, HISTORICO, DTVENCIMENTO, VALOR, DESCONTO, "
                "JUROS, %3, VL_RESTANTE, SITUACAO, FLAG) VALUES (123456, 1, 5, CURRENT_DATE, "
                "'NF 000123456/01', 'MERCADORIA DO MES', CURRENT_DATE, 123456.78, 1234.56, 1234.56, "
                "12345.67, 111111.11, 'A', 'N')")
                .arg(QLatin1String(tabela),
                     QLatin1String(qstrcmp(tabela, "CRECEBER") == 0 ? "FKCLIENTE" : "FKFORNECE"),
                     QLatin1String(qstrcmp(tabela, "CRECEBER") == 0 ? "VRECEBIDO" : "VLPAGO")));
    exec("INSERT INTO CAIXA (CODIGO, EMPRESA, EMISSAO, ENTRADA, SAIDA, FKCONTA, FPG, HISTORICO) VALUES "
         "(987654, 1, CURRENT_DATE, 123456.78, 98765.43, 1, 1, 'RECEBIMENTO DE CONTAS DO CLIENTE SANTA "
         "LUZIA')");
    exec("INSERT INTO PRODUTO (CODIGO, EMPRESA, DESCRICAO, REFERENCIA, CODBARRA, GRUPO, DT_CADASTRO, "
         "ULT_COMPRA, ULT_COMPRA_ANTERIOR, PR_CUSTO, MARGEM, PR_VENDA, PR_CUSTO_ANTERIOR, PR_VENDA_ANTERIOR, "
         "QTD_ATUAL, QTD_MIN, ALIQ_ICM, ALIQ_PIS, ALIQ_COF, ATIVO, UNIDADE) VALUES (123456, 1, 'ARROZ "
         "PARBOILIZADO TIPO 1 PACOTE 5 KG', 'REF-12345678', '7891234567895', 1, CURRENT_DATE, 0, 0, 1, 0, "
         "12345.67, 0, 0, 123456.789, 0, 0, 0, 0, 'S', 'PCT')");
    TfrmPrincipal janela(*contexto);
    janela.decidirPartida([this](ortaga::forms::Partida& p) { p = partida; });
    janela.carregarAoMostrar = false;
    janela.InsereTela();
    darTodosOsDireitos();
    janela.show();
    for (const char* comando : {"MnCaixa", "MnCR", "MNCP", "MNProdutos"}) {
        janela.executarComando(QLatin1String(comando));
        QCoreApplication::processEvents();
        ASSERT_TRUE(janela.FTDI) << comando << mensagens.textos().join(QLatin1Char('|')).toStdString();
        const QStringList falhas = naoCabe(janela);
        EXPECT_TRUE(falhas.isEmpty()) << comando << ": " << falhas.join(QStringLiteral(", ")).toStdString();
        janela.FTDI->Fechar(true);
        QCoreApplication::processEvents();
    }
}

// The sale screen with its register open (the longest command labels) fits, its labels whole.
TEST_F(TamanhoTelasTest, VendaComCaixaAbertoCabeEm1366x768) {
    abrirCaixa = true;
    auto pdv = std::make_unique<TFrmPDV>(*contexto, forms::servicosPDV(*contexto), nullptr, partida);
    pdv->show();
    QCoreApplication::processEvents();
    QTest::keyClick(pdv.get(), Qt::Key_F2);
    QCoreApplication::processEvents();
    ASSERT_EQ(escalar("SELECT SITUACAO FROM CONTAS").toString(), QStringLiteral("A"))
        << mensagens.textos().join(QStringLiteral(" | ")).toStdString();
    ASSERT_TRUE(pdv->btnCaixa()->text().contains(QStringLiteral("Fechar Caixa")));
    // As shown, not only its minimum: the status bar stays on the screen under the title bar.
    for (const QString& f : naoCabeComoMostrada(*pdv))
        foraDaTela << QStringLiteral("FrmPDV como mostrada: ") + f;
    medir(*pdv);
    EXPECT_TRUE(foraDaTela.isEmpty()) << foraDaTela.join(QStringLiteral("\n")).toStdString();
}

// The sale screen's dialogs fit too.
TEST_F(TamanhoTelasTest, DialogosDaVendaCabemEm1366x768) {
    mostrar(std::make_unique<TfrmAbreCaixa>(*contexto));
    for (const char* tipo : {"1", "2"})
        mostrar(std::make_unique<TFrmSuprimento_Sangria>(*contexto, pos::CaixaAberto{}, QLatin1String(tipo)));
    mostrar(std::make_unique<TfrmFechaVenda>(
        *contexto,
        ServicosFechamento{contexto->servico<pos::FechaVenda>(), contexto->servico<financeiro::Cobranca>(),
                           contexto->servico<pos_fiscal::ServicoNFCe>()}));
    pos::ResumosCaixa resumos(contexto->conexao());
    mostrar(std::make_unique<TfrmConsVendas>(*contexto, resumos));
    mostrar(std::make_unique<TFrmConsVendedor>(*contexto));
    mostrar(std::make_unique<TFrmRemoveProduto>(*contexto, [](const QString&) { return false; }));
    mostrar(std::make_unique<TfrmResumoCaixa>(*contexto));
    mostrar(std::make_unique<TfrmParResumoCaixa>(*contexto));
    mostrar(std::make_unique<TfrmSerial>(*contexto));
    mostrar(std::make_unique<TFrmBuscaPreco>(*contexto, contexto->servico<catalogo::PesquisaProdutos>(),
                                             QString()));
    mostrar(std::make_unique<TfrmCRParcela>());
    mostrar(std::make_unique<TFrmSupervisor>(*contexto));
    EXPECT_TRUE(foraDaTela.isEmpty()) << foraDaTela.join(QStringLiteral("\n")).toStdString();
}

} // namespace
