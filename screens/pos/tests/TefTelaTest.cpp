#include "ServicosPDVTeste.h"
#include "TelasFixture.h"

#include "DMImpressao.h"
#include "Dados.h"
#include "FrmTEF.h"
#include "Programa.h"
#include "SimuladorTEF.h"
#include "uCaixaPDV.h"
#include "uPDV.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>

using namespace ortaga;
using namespace ortaga::tef::teste;

namespace ortaga::test {
namespace {

// The cashier's side of the card dialogue, answered without windows.
class TelaTEFRegistrada : public pos::TelaTEF {
public:
    void exibeMensagem(const QString& t, int) override { vistas << t; }
    bool confirma(const QString&) override { return true; }
    void paineis(const QString&, const QString&) override {}
    void bloqueia(bool) override {}
    void processaEventos(int) override {}
    QStringList vistas;
};

// The sale screen of a counter cashier whose terminal uses TEF through a file-exchange manager and prints
// on an ESC/POS receipt printer (a file standing for its port); a seller and a free register "CAIXA".
class TefTelaPDVTest : public TelasTest {
protected:
    void SetUp() override {
        TelasTest::SetUp();
        if (HasFatalFailure())
            return;
        exec("INSERT INTO PLANO (CODIGO, DESCRICAO, DC) VALUES (1, 'ABERTURA DE CAIXA', 'C')");
        exec("UPDATE EMPRESA SET CRT = 1, EXCLUI_PDV = 'N', ID_PLANO_ABERTURA = 1");
        exec("INSERT INTO VENDAS_PARAMETROS (EMPRESA, CLIENTE_PADRAO, VENDEDOR_PADRAO, TIPO_APLICATIVO, "
             "AMBIENTE, UF, CAMINHO_CERTIFICADO, IDTOKEN, TOKEN) VALUES (1, 1, 2, 'N', 0, 'SP', '/cert.pfx', "
             "'1', 'CSC')");
        exec("INSERT INTO VENDEDORES (CODIGO, NOME, EMPRESA, ATIVO) VALUES (2, 'BALCÃO', 1, 'S')");
        exec("INSERT INTO CONTAS (CODIGO, DESCRICAO, TIPO, ATIVO) VALUES (1, 'CAIXA', 'S', 'S')");
        QFile::remove(porta);
        QFile::remove(QDir(pastaPrograma()).filePath("tef.txt"));
        exec(
            "INSERT INTO VENDAS_TERMINAIS (NOME, IP, SERIE, NUMERACAO_INICIAL, PDV, EH_CAIXA, USA_TEF, "
            "TEF_GERENCIADOR, IMPRIME, TIPOIMPRESSORA, MODELO, PORTA) VALUES (:N, '10.0.0.9', '1', 100, 'S', "
            "'S', 'S', 1, 'S', '2', 'EPSON', :P)",
            {{":N", terminal()}, {":P", QStringLiteral("file:") + porta}});
        tef = std::make_unique<pos::TFrmTEF>(
            conexao(), tela, pos::OpcoesTEF{pasta.filePath("C"), pasta.filePath("pendentes"), {}, {}});
        sim.ligar(tef->OrtaTEFD1);
    }
    QString terminal() const { return dados->terminal(); }
    // The sale screen with the register opened through F2.
    std::unique_ptr<TFrmPDV> abrirComCaixa() {
        auto t = std::make_unique<TFrmPDV>(*contexto, servicosPDV(*contexto), nullptr, partida);
        t->show();
        QCoreApplication::processEvents();
        passos.push_back([](QDialog& d) {
            auto& f = como<TfrmAbreCaixa>(d);
            f.tela().edtValor->setText("50,00");
            f.tela().btnAbrir->click();
        });
        tecla(*t, Qt::Key_F2);
        return t;
    }
    QByteArray impresso() const {
        QFile f(porta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    const QString porta = QDir(pastaPrograma()).filePath("tef-adm.prn");
    QTemporaryDir pasta;
    SimuladorTEF sim{pasta.filePath("C"), ortaga::tef::gpTefDial};
    TelaTEFRegistrada tela;
    std::unique_ptr<pos::TFrmTEF> tef;
    ortaga::forms::Partida partida{.versaoLibera = true}; // what the main window's start-up decided
};

// Ctrl+T runs the manager's administrative menu; its two copies are printed in one job and kept in tef.txt,
// and the operation is confirmed. A manager that does not answer gives its error and prints nothing.
TEST_F(TefTelaPDVTest, CtrlTRodaOAdministrativoEImprimeOComprovante) {
    pos::TDMImpressao dm(conexao(), dados->sessao, terminal());
    contexto->definirImpressao(&dm);
    contexto->definirTef(tef.get());
    const auto restaura = qScopeGuard([this] {
        contexto->definirTef(nullptr);
        contexto->definirImpressao(nullptr);
    });
    auto t = abrirComCaixa();
    ASSERT_FALSE(t->btnTef()->isHidden());
    RespostaSimulada cancelamento = aprova("555");
    cancelamento.via1 = {"CANCELAMENTO", "VIA CLIENTE"};
    cancelamento.via2 = {"CANCELAMENTO", "VIA LOJA"};
    sim.roteiro = {cancelamento};
    QTest::keyClick(t.get(), Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(sim.headers(), QStringList({"ATV", "ADM", "CNF"}));
    EXPECT_TRUE(mensagens.textos().isEmpty()) << mensagens.textos().join(" | ").toStdString();
    const QByteArray bytes = impresso();
    EXPECT_GE(bytes.indexOf("VIA CLIENTE"), 0) << bytes.toStdString();
    EXPECT_GT(bytes.indexOf("VIA LOJA"), bytes.indexOf("VIA CLIENTE"));
    EXPECT_FALSE(bytes.contains("</corte>")) << "the tags become printer commands";
    QFile salvo(QDir(pastaPrograma()).filePath("tef.txt"));
    ASSERT_TRUE(salvo.open(QIODevice::ReadOnly));
    EXPECT_EQ(salvo.readAll(), "</zera>\nCANCELAMENTO\nVIA CLIENTE\nCANCELAMENTO\nVIA LOJA\n</pular_linhas>\n"
                               "</corte>");
    EXPECT_EQ(tef->StatusVenda, pos::stsFinalizada);

    QFile::remove(porta);
    sim.mudo = true;
    QTest::keyClick(t.get(), Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(mensagens.textos(), QStringList({QString::fromUtf8("Gerenciador Padrão não está ativo!")}));
    EXPECT_FALSE(QFile::exists(porta));
    EXPECT_EQ(tef->StatusVenda, pos::stsFinalizada);
    t->hide();
}

} // namespace
} // namespace ortaga::test
