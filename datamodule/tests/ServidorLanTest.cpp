// Several terminals on one Firebird server: the program's start in server mode, a server that stops and comes
// back, and two processes numbering keys on one database at once. The server is a private one, started by the
// test on a loopback port.
#include "BancoTeste.h"
#include "GravaLog.h"
#include "Leitura.h"
#include "Numerador.h"
#include "Programa.h"
#include "ServidorFirebird.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>

using namespace ortaga;
using ortaga::test::ServidorFirebird;

namespace {

constexpr int OperacoesPorTerminal = 300;

void escreverBancoIni(const QString& pasta, const ServidorFirebird& servidor, const QString& banco) {
    QSettings ini(QDir(pasta).filePath("Banco.ini"), QSettings::IniFormat);
    ini.setValue("BD/IP", servidor.host());
    ini.setValue("BD/Path", banco);
    ini.setValue("BD/PORT", QString::number(servidor.porta()));
}

class ServidorLanTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        servidor = new ServidorFirebird;
        servidor->iniciar();
    }
    static void TearDownTestSuite() {
        delete servidor;
        servidor = nullptr;
    }
    void SetUp() override {
        if (!servidor->rodando())
            servidor->iniciar();
        definirPastaPrograma(pasta.path());
    }
    void TearDown() override { definirPastaPrograma(QString()); }

    static ServidorFirebird* servidor;
    QTemporaryDir pasta;
    ortaga::test::RoteiroMensagens mensagens;
};

ServidorFirebird* ServidorLanTest::servidor = nullptr;

} // namespace

TEST_F(ServidorLanTest, BancoIniWithAddressAndPortOpensTheServersDatabase) {
    const QString banco = servidor->criarBanco("inicio.fdb");
    escreverBancoIni(pasta.path(), *servidor, banco);
    TDados d;
    ASSERT_TRUE(d.DataModuleCreate()) << mensagens.textos().join('\n').toStdString();
    EXPECT_TRUE(mensagens.mostradas().isEmpty()) << mensagens.textos().join('\n').toStdString();
    EXPECT_FALSE(d.banco.embutido());
    EXPECT_EQ(d.Conexao.servidor(), servidor->host());
    // The attachment is the server's, not an embedded open of the same file.
    Consulta c(d.Conexao, "SELECT MON$REMOTE_PROTOCOL FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = "
                          "CURRENT_CONNECTION");
    c.executar();
    ASSERT_TRUE(c.proximo());
    EXPECT_EQ(c.valor(0).toString().trimmed(), "TCPv4");
    Consulta u(d.Conexao, "SELECT COUNT(*) FROM USUARIOS");
    EXPECT_NO_THROW(u.executar());
}

// The server named in the engine's own "host/port" form (as the database window takes it) is reached on
// that port at once: no look for it on 3050 first, no notice.
TEST_F(ServidorLanTest, AddressWithThePortInTheEnginesFormConnectsOnThatPort) {
    const QString banco = servidor->criarBanco("host_porta.fdb");
    {
        QSettings ini(QDir(pasta.path()).filePath("Banco.ini"), QSettings::IniFormat);
        ini.setValue("BD/IP", QStringLiteral("%1/%2").arg(servidor->host()).arg(servidor->porta()));
        ini.setValue("BD/Path", banco);
    }
    TDados d;
    d.verificacoesServidor = 1;
    d.intervaloVerificacaoMs = 50;
    ASSERT_TRUE(d.DataModuleCreate()) << mensagens.textos().join('\n').toStdString();
    EXPECT_TRUE(mensagens.mostradas().isEmpty()) << mensagens.textos().join('\n').toStdString();
    EXPECT_EQ(d.Conexao.servidor(), servidor->host());
    EXPECT_EQ(d.banco.porta, servidor->porta());
}

TEST_F(ServidorLanTest, StoppedServerTakesTheFailurePathAndTheProgramReconnectsWhenItIsBack) {
    const QString banco = servidor->criarBanco("queda.fdb");
    escreverBancoIni(pasta.path(), *servidor, banco);
    TDados d;
    ASSERT_TRUE(d.DataModuleCreate()) << mensagens.textos().join('\n').toStdString();

    servidor->parar();
    {
        // A second terminal starting meanwhile: the notice, the connection failure, the network settings.
        mensagens.limpar();
        mensagens.responder(Mensagens::Resposta::Sim);
        TDados outro("Conexao2");
        outro.verificacoesServidor = 2;
        outro.intervaloVerificacaoMs = 50;
        int configuracoes = 0;
        outro.abrirConfiguracaoBanco = [&] { ++configuracoes; };
        EXPECT_FALSE(outro.DataModuleCreate());
        EXPECT_EQ(configuracoes, 1);
        const QStringList textos = mensagens.textos();
        ASSERT_EQ(textos.size(), 3) << textos.join('|').toStdString();
        EXPECT_TRUE(textos[0].startsWith(QString::fromUtf8("Não foi possível encontrar o Firebird")));
        EXPECT_TRUE(
            textos[1].startsWith(QString::fromUtf8("Não foi possível conectar com a base de dados!")));
        EXPECT_EQ(textos[2],
                  QString::fromUtf8(
                      "Deseja alterar as configurações do sistema para acessar um Servidor em rede?"));
    }
    // Lost while the server was down: a statement outside a transaction fails, and works again once the
    // server is back, on a new attachment and with nothing else to do.
    EXPECT_THROW(Consulta(d.Conexao, "SELECT COUNT(*) FROM USUARIOS").executar(), ErroBanco);
    servidor->iniciar();
    Consulta depois(d.Conexao, "SELECT COUNT(*) FROM USUARIOS");
    ASSERT_NO_THROW(depois.executar());
    EXPECT_TRUE(depois.proximo());
    EXPECT_NO_THROW(d.Conexao.executar("UPDATE USUARIOS SET LOGIN = LOGIN WHERE 1 = 0"));

    // Down again, with two statements failing meanwhile: once it is back, a transaction starts and commits.
    servidor->parar();
    for (int i = 0; i < 2; ++i)
        EXPECT_THROW(d.Conexao.executar("UPDATE USUARIOS SET LOGIN = LOGIN WHERE 1 = 0"), ErroBanco);
    servidor->iniciar();
    Transacao t(d.Conexao);
    EXPECT_NO_THROW(d.Conexao.executar("UPDATE USUARIOS SET LOGIN = LOGIN WHERE 1 = 0"));
    EXPECT_NO_THROW(t.commit());
}

// A scan's transaction cut by the server going down: one Portuguese message, written to the log, and the
// next action (a read outside a transaction, as the sale screen's look-ups, then a new transaction) goes on
// once the server is back, without leaving the screen.
TEST_F(ServidorLanTest, ServerLostInsideATransactionIsReopenedByTheNextAction) {
    const QString banco = servidor->criarBanco("queda_transacao.fdb");
    escreverBancoIni(pasta.path(), *servidor, banco);
    TDados d;
    ASSERT_TRUE(d.DataModuleCreate()) << mensagens.textos().join('\n').toStdString();
    const QString log = QDir(pasta.path()).filePath("log/" + nomeArquivoLogDiario(QDate::currentDate()));
    QFile::remove(log);

    QString mensagem;
    {
        Transacao t(d.Conexao);
        d.Conexao.executar("UPDATE USUARIOS SET LOGIN = LOGIN WHERE 1 = 0");
        servidor->parar();
        try {
            Consulta c(d.Conexao, "SELECT COUNT(*) FROM USUARIOS");
            c.executar();
        } catch (const ErroBanco& e) {
            mensagem = e.mensagem();
        }
    }
    EXPECT_TRUE(mensagem.startsWith(QString::fromUtf8("Sem conexão com o servidor")))
        << mensagem.toStdString();
    EXPECT_TRUE(mensagem.contains("tentando de novo")) << mensagem.toStdString();
    EXPECT_FALSE(mensagem.contains("Error reading data", Qt::CaseInsensitive)) << mensagem.toStdString();
    QFile arquivo(log);
    EXPECT_TRUE(arquivo.open(QIODevice::ReadOnly)) << log.toStdString();
    EXPECT_TRUE(
        QString::fromUtf8(arquivo.readAll()).contains(QString::fromUtf8("Sem conexão com o servidor")));

    // A scan's look-up while the server is still down: the same message, and the connection stays lost.
    try {
        Leitura l(d.Conexao, "SELECT COUNT(*) FROM USUARIOS");
        l.executar();
        ADD_FAILURE() << "leitura com o servidor parado";
    } catch (const ErroBanco& e) {
        EXPECT_TRUE(e.mensagem().startsWith(QString::fromUtf8("Sem conexão com o servidor")))
            << e.mensagem().toStdString();
    }

    servidor->iniciar();
    struct Caso {
        const char* nome;
        std::function<void()> acao;
    };
    const Caso casos[] = {
        {"leitura fora de transação",
         [&] {
             Leitura l(d.Conexao, "SELECT COUNT(*) FROM USUARIOS");
             l.executar();
             EXPECT_TRUE(l.proximo());
         }},
        {"nova transação",
         [&] {
             Transacao t(d.Conexao);
             d.Conexao.executar("UPDATE USUARIOS SET LOGIN = LOGIN WHERE 1 = 0");
             t.commit();
         }},
    };
    for (const Caso& caso : casos)
        EXPECT_NO_THROW(caso.acao()) << caso.nome;
}

// One terminal of the test below: numbers and stores its rows on the server's database given by the
// environment. Run with the rest of the suite it has nothing to do.
TEST(TerminalLan, FilhoNumeraEGrava) {
    const std::optional<ortaga::test::TerminalLan> lan = ortaga::test::TerminalLan::desteProcesso();
    if (!lan) {
        GTEST_SKIP() << "processo filho de TwoTerminalsNumberKeysOnTheServerWithoutCollisions";
    }
    ortaga::test::bancoModelo();
    const int terminal = lan->numero;
    Conexao c(QStringLiteral("Terminal%1").arg(terminal));
    lan->conectar(c);
    for (int i = 0; i < OperacoesPorTerminal; ++i) {
        const qint64 chave = proximaChave(c, "LAN_TESTE", "CODIGO");
        const qint64 item = proximaChave(c, "LAN_TESTE", "ITEM", "S", "TERMINAL", QString::number(terminal));
        c.executar("INSERT INTO LAN_TESTE (CODIGO, TERMINAL, ITEM) VALUES (:C, :T, :I)",
                   {{":C", chave}, {":T", terminal}, {":I", item}});
        // Keys from blocks reserved per connection, as the sale lines take them.
        Transacao t(c);
        c.executar("INSERT INTO LAN_LINHA (CODIGO, TERMINAL) VALUES (:C, :T)",
                   {{":C", proximaChaveEmBloco(c, "LAN_LINHA", "CODIGO")}, {":T", terminal}});
        t.commit();
    }
}

TEST_F(ServidorLanTest, TwoTerminalsNumberKeysOnTheServerWithoutCollisions) {
    const QString banco = servidor->criarBanco("terminais.fdb");
    Conexao c("LanTeste");
    servidor->configurar(c, banco);
    c.conectar();
    c.executar("CREATE TABLE LAN_TESTE (CODIGO INTEGER NOT NULL PRIMARY KEY, TERMINAL INTEGER NOT NULL, "
               "ITEM INTEGER NOT NULL, UNIQUE (TERMINAL, ITEM))");
    c.executar("CREATE TABLE LAN_LINHA (CODIGO INTEGER NOT NULL PRIMARY KEY, TERMINAL INTEGER NOT NULL)");

    EXPECT_EQ(servidor->rodarTerminais(banco, "TerminalLan.*", {1, 2}).toStdString(), "");
    Consulta r(c, "SELECT COUNT(*), COUNT(DISTINCT CODIGO), MAX(CODIGO) FROM LAN_TESTE");
    r.executar();
    ASSERT_TRUE(r.proximo());
    EXPECT_EQ(r.valor(0).toInt(), 2 * OperacoesPorTerminal);
    EXPECT_EQ(r.valor(1).toInt(), 2 * OperacoesPorTerminal);
    EXPECT_EQ(r.valor(2).toInt(), 2 * OperacoesPorTerminal) << "keys are dense: none lost between terminals";
    Consulta linhas(c, "SELECT COUNT(*), COUNT(DISTINCT CODIGO) FROM LAN_LINHA");
    linhas.executar();
    ASSERT_TRUE(linhas.proximo());
    EXPECT_EQ(linhas.valor(0).toInt(), 2 * OperacoesPorTerminal);
    EXPECT_EQ(linhas.valor(1).toInt(), 2 * OperacoesPorTerminal);
    for (int t = 1; t <= 2; ++t) {
        Consulta i(c, "SELECT COUNT(*), MAX(ITEM) FROM LAN_TESTE WHERE TERMINAL = :T");
        i.bind(":T", t).executar();
        ASSERT_TRUE(i.proximo());
        EXPECT_EQ(i.valor(0).toInt(), OperacoesPorTerminal);
        EXPECT_EQ(i.valor(1).toInt(), OperacoesPorTerminal);
    }
}
