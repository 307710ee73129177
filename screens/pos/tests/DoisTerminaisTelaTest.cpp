// Two registers of one shop on a private Firebird server, each a process of its own with its own program
// folder in its own temporary root, as two computers of the shop's network are: the certificate stored by
// terminal 1 serves terminal 2, the cashier's register open on terminal 1 is not taken over silently, the
// server stopped in the middle of terminal 2's sale costs one clear message and the next scan goes on, and
// the closing's backup on terminal 2 is reported written on the server.
#include "TelaPDVFixture.h"

#include "ConfigPadrao.h"
#include "LancamentoPDV.h"
#include "Programa.h"
#include "Segredos.h"
#include "ServidorFirebird.h"
#include "ServidorHttps.h"

#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace ortaga::test {
namespace {

const char* const VarSinais = "ORTAGA_LAN_SINAIS";
const char* const VarChave = "ORTAGA_LAN_CHAVE"; // the installation's key file, copied to each terminal

// A named pipe between the test and a terminal: opening it waits for the other side, a line read waits for
// the line written. No sleeping and no polling.
void sinalizar(const QString& fifo) {
    QFile f(fifo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << fifo.toStdString();
    f.write("1\n");
}
void esperar(const QString& fifo) {
    QFile f(fifo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << fifo.toStdString();
    f.readLine();
}

// The shop of TelaPDVTest with a second register account and a terminal row for each computer.
class DoisTerminaisTelaTest : public TelaPDVTest {
protected:
    void SetUp() override {
        TelaPDVTest::SetUp();
        if (HasFatalFailure())
            return;
        exec("INSERT INTO CONTAS (CODIGO, DESCRICAO, TIPO, ATIVO) VALUES (2, 'CAIXA 2', 'S', 'S')");
        // A scan adds the item at once.
        exec("UPDATE EMPRESA SET CAIXA_RAPIDO = 'S'");
        exec("UPDATE PRODUTO SET CODBARRA = '7891000000012' WHERE CODIGO = 1");
        exec("DELETE FROM VENDAS_TERMINAIS");
        for (int n : {1, 2})
            exec("INSERT INTO VENDAS_TERMINAIS (NOME, IP, SERIE, NUMERACAO_INICIAL, PDV, EH_CAIXA) VALUES "
                 "(:N, "
                 "'10.0.0.9', :S, 100, 'S', 'S')",
                 {{":N", QStringLiteral("CAIXA-%1").arg(n)}, {":S", QString::number(n)}});
        admin::gravarSegredo(conexao(), "VENDAS_PARAMETROS", "SENHACERTIFICADO", 1,
                             QString::fromLatin1(kSenhaCertificados));
    }

    // This process as terminal CAIXA-<n> of the server's database: a program folder of its own holding the
    // certificate file, its Banco.ini naming the server, its data module and the context its windows get.
    struct Terminal {
        QTemporaryDir pasta;
        std::unique_ptr<TDados> dados;
        std::unique_ptr<Contexto> contexto;
    };
    std::unique_ptr<Terminal> terminalDaRede(const TerminalLan& lan) {
        auto t = std::make_unique<Terminal>();
        definirPastaPrograma(t->pasta.path());
        QDir(t->pasta.path()).mkpath("certs");
        EXPECT_TRUE(QFile::copy(pastaCertificados() + "titular.pfx", t->pasta.filePath("certs/titular.pfx")));
        // Every computer of the shop holds a copy of the installation's key.
        EXPECT_TRUE(QFile::copy(qEnvironmentVariable(VarChave), t->pasta.filePath("ortaga.chave")));
        definirArquivoChave(t->pasta.filePath("ortaga.chave"));
        {
            QSettings ini(t->pasta.filePath("Banco.ini"), QSettings::IniFormat);
            ini.setValue("BD/IP", QStringLiteral("127.0.0.1/%1").arg(lan.porta));
            ini.setValue("BD/Path", lan.banco);
        }
        t->dados = std::make_unique<TDados>(QStringLiteral("Terminal%1").arg(lan.numero));
        EXPECT_TRUE(t->dados->DataModuleCreate()) << mensagens.textos().join('|').toStdString();
        t->dados->usarTerminal(QStringLiteral("CAIXA-%1").arg(lan.numero));
        t->dados->idEmpresa = 1;
        t->dados->idUsuario = 1;
        t->dados->vUsuario = QStringLiteral("ADMIN");
        t->contexto = std::make_unique<Contexto>(*t->dados);
        return t;
    }
    static void escanear(TFrmPDV& t, const QString& codigo) {
        t.EdtProdutoP()->setFocus();
        t.EdtProdutoP()->setText(codigo);
        QTest::keyClick(t.EdtProdutoP(), Qt::Key_Return);
    }
};

// Terminal 1: stores the company's certificate as the settings window does (inside its program folder) and
// opens register CAIXA for the cashier.
TEST_F(DoisTerminaisTelaTest, TerminalRede1GuardaOCertificadoEAbreOCaixa) {
    const std::optional<TerminalLan> lan = TerminalLan::desteProcesso();
    if (!lan || lan->numero != 1)
        GTEST_SKIP() << "processo filho de DoisTerminaisNoServidor";
    const auto t = terminalDaRede(*lan);
    ASSERT_FALSE(HasFailure());
    Conexao& c = t->dados->Conexao;
    c.executar("UPDATE VENDAS_PARAMETROS SET CAMINHO_CERTIFICADO = :C WHERE EMPRESA = 1",
               {{":C", caminhoGuardado(t->pasta.filePath("certs/titular.pfx"), t->pasta.path())}});
    EXPECT_EQ(pos::Caixas(c).abrirCaixa(1, 1, 1, *pos::lerValor("50,00"), QStringLiteral("CAIXA-1")).situacao,
              pos::ResultadoAbertura::Situacao::Aberto);
    t->contexto.reset();
    t->dados.reset();
}

// Terminal 2, the same cashier: the certificate loads from its own folder; the register of terminal 1 is
// asked about (Não) and the cashier opens CAIXA 2; the server stops after the first scan and comes back (the
// test drives it through the pipes); then the closing, whose backup the server writes.
TEST_F(DoisTerminaisTelaTest, TerminalRede2VendeComOServidorQueCaiEVolta) {
    const std::optional<TerminalLan> lan = TerminalLan::desteProcesso();
    if (!lan || lan->numero != 2)
        GTEST_SKIP() << "processo filho de DoisTerminaisNoServidor";
    const QDir sinais(qEnvironmentVariable(VarSinais));
    const auto t = terminalDaRede(*lan);
    ASSERT_FALSE(HasFailure());
    // Whatever fails first, the test's two rounds through the pipes are answered, so it never waits in vain.
    int rodadas = 0;
    const auto rodada = [&] {
        ++rodadas;
        sinalizar(sinais.filePath("terminal"));
        esperar(sinais.filePath("teste"));
    };
    const auto fim = qScopeGuard([&] {
        while (rodadas < 2)
            rodada();
    });
    {
        const pos::ConfiguracaoPDV c = pos::carregarConfiguracao(t->dados->Conexao, 1, "CAIXA-2");
        ASSERT_TRUE(pos::usaCertificado(c));
        EXPECT_NO_THROW(pos::carregarCertificado(t->dados->Conexao, c, 1)) << "o certificado deste terminal";
    }

    mensagens.responderNao();
    auto tela = std::make_unique<TFrmPDV>(*t->contexto, servicosPDV(*t->contexto), nullptr, partida);
    tela->show();
    QCoreApplication::processEvents();
    ASSERT_GE(mensagens.textos().size(), 1);
    EXPECT_TRUE(
        mensagens.textos().first().startsWith("O caixa CAIXA deste usuário foi aberto no terminal CAIXA-1"))
        << mensagens.textos().join('|').toStdString();
    EXPECT_EQ(tela->lblStatusCaixa()->text(), "CAIXA FECHADO");
    passos.push_back([](QDialog& d) {
        auto& f = como<TfrmAbreCaixa>(d);
        ASSERT_EQ(f.tela().cbConta->currentText(), "CAIXA 2");
        f.tela().edtValor->setText("20,00");
        f.tela().btnAbrir->click();
    });
    tecla(*tela, Qt::Key_F2);
    ASSERT_EQ(tela->lblStatusCaixa()->text(), "CAIXA LIVRE");

    escanear(*tela, "7891000000012");
    ASSERT_EQ(tela->DBGridP()->rowCount(), 1);
    // The server goes down: one clear message at the scan, nothing added.
    rodada();
    mensagens.limpar();
    escanear(*tela, "7891000000012");
    EXPECT_EQ(
        mensagens.textos(),
        QStringList{"Sem conexão com o servidor do banco de dados: a operação não foi concluída. O sistema "
                    "está tentando de novo; repita a operação."});
    // Back: the next scan goes on, on the same screen.
    rodada();
    mensagens.limpar();
    escanear(*tela, "7891000000012");
    EXPECT_TRUE(mensagens.textos().isEmpty()) << mensagens.textos().join('|').toStdString();
    EXPECT_EQ(tela->DBGridP()->rowCount(), 2);

    // The closing: its backup is written by the server and reported so, naming the server.
    fecharCaixaComF2(*tela, "20,00");
    bool backup = false;
    for (const QString& m : mensagens.textos())
        backup = backup || (m.startsWith("Backup dos dados realizado com sucesso!\r\nCopie o arquivo " +
                                         t->pasta.filePath("backup/")) &&
                            m.contains(".fbk, no computador servidor 127.0.0.1"));
    EXPECT_TRUE(backup) << mensagens.textos().join('|').toStdString();
    tela.reset();
    t->contexto.reset();
    t->dados.reset();
}

TEST_F(DoisTerminaisTelaTest, DoisTerminaisNoServidor) {
    conexao().desconectar();
    ServidorFirebird servidor;
    const QString banco = servidor.copiarBanco(caminhoBanco(), "loja.fdb");
    servidor.iniciar();

    qputenv(VarChave, QFile::encodeName(arquivoChave()));
    ASSERT_EQ(servidor.rodarTerminais(banco, "DoisTerminaisTelaTest.TerminalRede1*", {1}).toStdString(), "");

    QTemporaryDir sinais;
    for (const char* nome : {"terminal", "teste"})
        ASSERT_EQ(::mkfifo(QFile::encodeName(sinais.filePath(nome)).constData(), 0600), 0);
    qputenv(VarSinais, QFile::encodeName(sinais.path()));
    const QString falhas = servidor.rodarTerminais(banco, "DoisTerminaisTelaTest.TerminalRede2*", {2}, [&] {
        esperar(sinais.filePath("terminal")); // first scan done
        servidor.parar();
        sinalizar(sinais.filePath("teste"));
        esperar(sinais.filePath("terminal")); // the scan while down answered
        servidor.iniciar();
        sinalizar(sinais.filePath("teste"));
    });
    qunsetenv(VarSinais);
    qunsetenv(VarChave);
    EXPECT_EQ(falhas.toStdString(), "");

    Conexao c(QStringLiteral("conferencia"));
    servidor.configurar(c, banco);
    c.conectar();
    Consulta q(
        c, "SELECT LIST(CODIGO || ':' || COALESCE(SITUACAO, '-') || ':' || COALESCE(TERMINAL_ABERTURA, '-'), "
           "' ') FROM (SELECT * FROM CONTAS WHERE TIPO = 'S' ORDER BY CODIGO)");
    q.executar();
    ASSERT_TRUE(q.proximo());
    EXPECT_EQ(q.valor(0).toString(), "1:A:CAIXA-1 2:F:-") << "o caixa do terminal 1 segue dele";
    c.desconectar();
}

} // namespace
} // namespace ortaga::test
