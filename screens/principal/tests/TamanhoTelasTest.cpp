#include "CabeNaTela.h"
#include "FormsFixture.h"

#include "Dados.h"
#include "MenuPrincipal.h"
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
        contexto->definirPartida({.versaoLibera = true});
        // Every window shown is measured, then closed.
        modais->definir([this](QDialog& d) {
            medir(d);
            if (auto* abre = qobject_cast<TfrmAbreCaixa*>(&d); abre && abrirCaixa) {
                abre->edtValor->setText(QStringLiteral("50,00"));
                abre->btnAbrir->click();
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
    QStringList medidas;
    QStringList foraDaTela;
    bool abrirCaixa = false; // the register window opens the register instead of closing
};

// Every screen the main menu opens (modal windows and tabs) fits a 1366 x 768 screen, with its command
// buttons inside it.
TEST_F(TamanhoTelasTest, TelasDoMenuCabemEm1366x768) {
    TfrmPrincipal janela(*contexto);
    janela.carregarAoMostrar = false;
    janela.InsereTela();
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

// The sale screen with its register open (the longest command labels) fits, its labels whole.
TEST_F(TamanhoTelasTest, VendaComCaixaAbertoCabeEm1366x768) {
    abrirCaixa = true;
    auto pdv = std::make_unique<TFrmPDV>(*contexto);
    pdv->show();
    QCoreApplication::processEvents();
    QTest::keyClick(pdv.get(), Qt::Key_F2);
    QCoreApplication::processEvents();
    ASSERT_EQ(escalar("SELECT SITUACAO FROM CONTAS").toString(), QStringLiteral("A"))
        << mensagens.textos().join(QStringLiteral(" | ")).toStdString();
    ASSERT_TRUE(pdv->btnCaixa->text().contains(QStringLiteral("Fechar Caixa")));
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
    mostrar(std::make_unique<TfrmFechaVenda>(*contexto));
    mostrar(std::make_unique<TfrmConsVendas>(*contexto));
    mostrar(std::make_unique<TFrmConsVendedor>(*contexto));
    mostrar(std::make_unique<TFrmRemoveProduto>(*contexto, [](const QString&) { return false; }));
    mostrar(std::make_unique<TfrmResumoCaixa>(*contexto));
    mostrar(std::make_unique<TfrmParResumoCaixa>(*contexto));
    mostrar(std::make_unique<TfrmSerial>(*contexto));
    mostrar(std::make_unique<TFrmBuscaPreco>(*contexto, QString()));
    mostrar(std::make_unique<TfrmCRParcela>());
    mostrar(std::make_unique<TFrmSupervisor>(*contexto));
    EXPECT_TRUE(foraDaTela.isEmpty()) << foraDaTela.join(QStringLiteral("\n")).toStdString();
}

} // namespace
