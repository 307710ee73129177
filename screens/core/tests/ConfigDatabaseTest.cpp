/*
 * Drives the database configuration window on a Banco.ini in a folder made for the test, then
 * checks what the window shows, what it writes and what BancoIni::ler makes of the result. The
 * usual path is an ini absent or written by hand, a window built on that folder, text placed in
 * its boxes, the save button or F5, and a second look at the file through QSettings, raw bytes or
 * BancoIni::ler. RoteiroMensagens collects the messages shown along the way. The connection test
 * goes one step further and configures a Conexao from the saved file. Key file settings outlive a
 * test, so those that set one also reset it.
 */
#include "BancoTeste.h"
#include "Segredos.h"
#include "TestSupport.h"
#include "uConfigDatabase.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace ortaga::test {
namespace {

// Expected after a successful save and required to be absent after a failed one. It has accented
// letters, so comparisons go through QString::fromUtf8.
const char* const MsgReinicie = "Reinicie o sistema para que as alterações entrem em vigor";

QString iniDe(const QString& pasta) {
    return QDir(pasta).filePath(QStringLiteral("Banco.ini"));
}

// Opened without the Text flag, so the bytes land exactly as given, "\r\n" included. The file is
// closed when f goes out of scope, before a window reads it. A failed ASSERT leaves this helper
// only; the calling test goes on.
void escreverIni(const QString& pasta, const QByteArray& conteudo) {
    QFile f(iniDe(pasta));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
}

struct CasoGravar {
    // Becomes the suffix of the generated test name, so it must be unique among the cases and made
    // of letters, digits or underscores.
    const char* nome;
    bool servidor;           // server chosen instead of a file on this computer
    const char* server;      // text typed in the server box
    const char* path;        // text typed in the path box ("" gives the default file)
    const char* ip;          // IP written
    const char* pathGravado; // Path written ("*" = default file of the program folder)
};

class GravarBancoIni : public ::testing::TestWithParam<CasoGravar> {};

// One save per case, checked in three places: the keys in the file, the boxes after the save, and
// the values BancoIni::ler returns. For "ServidorVazio", both boxes are empty and the file must
// get IP "localhost" and the default path.
TEST_P(GravarBancoIni, GravaIpEPathComoEstaoNasCaixas) {
    ensureApplication();
    const CasoGravar& c = GetParam();
    QTemporaryDir pasta;
    RoteiroMensagens mensagens;
    TFrmConfigDatabase janela(nullptr, pasta.path());
    (c.servidor ? janela.rbServidor : janela.rbArquivo)->setChecked(true);
    janela.EdtServer->setText(QString::fromLatin1(c.server));
    janela.EdtPath->setText(QString::fromLatin1(c.path));
    janela.show();
    janela.btnGravar->click();

    // The default depends on the temporary folder, unknown when the cases are built; that is why
    // they carry "*" and the path is worked out here.
    const QString padrao = QDir(pasta.path()).filePath(QStringLiteral("dados/dados.fdb"));
    const QString pathEsperado = QString::fromLatin1(c.pathGravado) == QLatin1String("*")
                                     ? padrao
                                     : QString::fromLatin1(c.pathGravado);
    QSettings ini(iniDe(pasta.path()), QSettings::IniFormat);
    // File mode writes an empty IP, and value() gives an empty string for a missing key too. Only
    // contains() tells the two apart.
    ASSERT_TRUE(ini.contains(QStringLiteral("BD/IP")));
    EXPECT_EQ(ini.value(QStringLiteral("BD/IP")).toString().toStdString(), c.ip);
    EXPECT_EQ(ini.value(QStringLiteral("BD/Path")).toString(), pathEsperado);
    EXPECT_EQ(janela.EdtPath->text(), pathEsperado); // the box shows what was written
    // Skipped in file mode, where the typed server is not what gets written: "srv" stays out of
    // the file and IP is empty.
    if (c.servidor) {
        EXPECT_EQ(janela.EdtServer->text().toStdString(), c.ip);
    }
    // Comparing the whole list also fails on a second message or an extra warning.
    EXPECT_EQ(mensagens.textos(), QStringList{QString::fromUtf8(MsgReinicie)});
    EXPECT_EQ(janela.result(), QDialog::Accepted);
    EXPECT_FALSE(janela.isVisible());

    // Read back as the program reads it at its next start.
    const BancoIni lido = BancoIni::ler(pasta.path());
    // An empty IP is what marks the embedded mode, so the choice of radio button has to survive
    // the trip through the file.
    EXPECT_EQ(lido.embutido(), !c.servidor);
    EXPECT_EQ(lido.path, pathEsperado);
}

// Blanks alone count as empty: "   " becomes "localhost" or the default path. Blanks around real
// text are kept, so " servidor1 " is written and read back with both spaces.
INSTANTIATE_TEST_SUITE_P(Casos, GravarBancoIni,
                         ::testing::Values(CasoGravar{"ArquivoVazio", false, "localhost", "", "", "*"},
                                           CasoGravar{"ArquivoComServidorDigitadoIgnorado", false, "srv",
                                                      "/dados/loja.fdb", "", "/dados/loja.fdb"},
                                           CasoGravar{"ArquivoSoEspacos", false, "", "   ", "", "*"},
                                           CasoGravar{"ServidorVazio", true, "", "", "localhost", "*"},
                                           CasoGravar{"ServidorSoEspacos", true, "   ", "/srv/loja.fdb",
                                                      "localhost", "/srv/loja.fdb"},
                                           CasoGravar{"ServidorComEspacosMantidos", true, " servidor1 ",
                                                      " /srv/x.fdb", " servidor1 ", " /srv/x.fdb"},
                                           CasoGravar{"ServidorPorEndereco", true, "192.168.0.10",
                                                      "/srv/dados.fdb", "192.168.0.10", "/srv/dados.fdb"}),
                         [](const auto& caso) { return std::string(caso.param.nome); });

// The first window finds no file and must fall back to file mode with the defaults; the second
// finds a non-empty IP, which selects server mode and enables the server box.
TEST(ConfigDatabase, AbreComOQueEstaNoArquivoOuComOsPadroes) {
    ensureApplication();
    QTemporaryDir pasta;
    {
        TFrmConfigDatabase janela(nullptr, pasta.path());
        EXPECT_TRUE(janela.rbArquivo->isChecked());
        EXPECT_FALSE(janela.EdtServer->isEnabled());
        EXPECT_EQ(janela.EdtServer->text(), QStringLiteral("localhost"));
        EXPECT_EQ(janela.EdtPath->text(), QDir(pasta.path()).filePath(QStringLiteral("dados/dados.fdb")));
        EXPECT_EQ(janela.windowTitle(), QString::fromUtf8("Configurações Banco de Dados"));
    }
    escreverIni(pasta.path(), "[BD]\nIP=10.0.0.5\nPath=/srv/loja.fdb\n");
    TFrmConfigDatabase janela(nullptr, pasta.path());
    EXPECT_TRUE(janela.rbServidor->isChecked());
    EXPECT_TRUE(janela.EdtServer->isEnabled());
    EXPECT_EQ(janela.EdtServer->text(), QStringLiteral("10.0.0.5"));
    EXPECT_EQ(janela.EdtPath->text(), QStringLiteral("/srv/loja.fdb"));
}

TEST(ConfigDatabase, SalvarMantemAsOutrasChavesENuncaMostraASenha) {
    ensureApplication();
    QTemporaryDir pasta;
    // The key file path is a setting that lasts beyond this test. The guard below clears it even
    // when an ASSERT returns early, and, being declared after pasta, runs before the folder is
    // removed.
    definirArquivoChave(QDir(pasta.path()).filePath("ortaga.chave"));
    const auto semChave = qScopeGuard([] { definirArquivoChave(QString()); });
    escreverIni(pasta.path(), "[BD]\nIP=\nPath=dados/dados.fdb\nUSER=LOJA\nPASS=SenhaDoBanco99\nPORT=3051\n"
                              "[OUTRA]\nChave=valor\n");
    RoteiroMensagens mensagens;
    TFrmConfigDatabase janela(nullptr, pasta.path());
    // Looks through all the line edits of the window instead of named ones, so a box added later
    // is covered as well.
    for (const QLineEdit* e : janela.findChildren<QLineEdit*>())
        EXPECT_FALSE(e->text().contains(QLatin1String("SenhaDoBanco99")));
    janela.rbServidor->setChecked(true);
    janela.EdtServer->setText(QStringLiteral("servidor"));
    janela.btnGravar->click();

    QSettings ini(iniDe(pasta.path()), QSettings::IniFormat);
    EXPECT_EQ(ini.value(QStringLiteral("BD/IP")).toString(), QStringLiteral("servidor"));
    // The path box was not touched, so the relative path must stay relative and not turn into a
    // full one.
    EXPECT_EQ(ini.value(QStringLiteral("BD/Path")).toString(), QStringLiteral("dados/dados.fdb"));
    EXPECT_EQ(ini.value(QStringLiteral("BD/USER")).toString(), QStringLiteral("LOJA"));
    // Stored encrypted with the installation's key since the window read it; the same password.
    EXPECT_TRUE(ini.value(QStringLiteral("BD/PASS")).toString().startsWith(QStringLiteral("ENC1:")));
    // The key file must still be set here, since reading the password back means decrypting it.
    EXPECT_EQ(BancoIni::ler(pasta.path()).senha, QStringLiteral("SenhaDoBanco99"));
    EXPECT_EQ(ini.value(QStringLiteral("BD/PORT")).toString(), QStringLiteral("3051"));
    EXPECT_EQ(ini.value(QStringLiteral("OUTRA/Chave")).toString(), QStringLiteral("valor"));
    for (const auto& m : mensagens.mostradas())
        EXPECT_FALSE(m.texto.contains(QLatin1String("SenhaDoBanco99")));
}

// Two ways to leave the settings unsaved: cancelling, which must not even create the file with the
// defaults on show, and a write that fails, which must keep the window open with one error.
TEST(ConfigDatabase, SairNaoTocaNoArquivoEFalhaDeGravacaoMantemAJanela) {
    ensureApplication();
    QTemporaryDir pasta;
    RoteiroMensagens mensagens;
    {
        TFrmConfigDatabase janela(nullptr, pasta.path());
        janela.show();
        janela.btnCancelar->click();
        EXPECT_EQ(janela.result(), QDialog::Rejected);
        EXPECT_FALSE(QFile::exists(iniDe(pasta.path())));
        EXPECT_TRUE(mensagens.mostradas().isEmpty());
    }
    // A folder where Banco.ini cannot be written (here a folder stands in its place).
    ASSERT_TRUE(QDir(pasta.path()).mkdir(QStringLiteral("Banco.ini")));
    TFrmConfigDatabase janela(nullptr, pasta.path());
    janela.show();
    janela.btnGravar->click();
    EXPECT_TRUE(janela.isVisible());
    EXPECT_FALSE(janela.gravado());
    // ASSERT rather than EXPECT, because the next line indexes the first message.
    ASSERT_EQ(mensagens.mostradas().size(), 1);
    EXPECT_EQ(mensagens.mostradas()[0].tipo, Mensagens::Tipo::Erro);
    EXPECT_FALSE(mensagens.mostrou(QString::fromUtf8(MsgReinicie)));
}

// The next connection opens what the window wrote.
class ConfigDatabaseConexao : public BancoDadosTest {};

TEST_F(ConfigDatabaseConexao, ProximaConexaoUsaOArquivoOuOServidorGravados) {
    QTemporaryDir outra;
    const QString novoBanco = copiarBancoModelo(outra.filePath(QStringLiteral("loja/dados.fdb")));
    // Marks the database in use with one row. The copied one has none, so a count of 0 further
    // down proves which file was opened.
    exec(QStringLiteral("INSERT INTO IDIOMAS (CODIGO, DESCRICAO) VALUES (1, 'ATUAL')"));
    {
        TFrmConfigDatabase janela(nullptr, pastaPrograma());
        janela.rbArquivo->setChecked(true);
        janela.EdtPath->setText(novoBanco);
        janela.btnGravar->click();
        // Stops here if nothing was saved; the connection below would otherwise be configured from
        // the old settings.
        ASSERT_TRUE(janela.gravado());
    }
    Conexao nova(QStringLiteral("ConfigDatabaseConexao"));
    nova.configurar(BancoIni::ler(pastaPrograma()), pastaPrograma());
    EXPECT_TRUE(nova.servidor().isEmpty());
    EXPECT_EQ(nova.banco(), novoBanco);
    ASSERT_NO_THROW(nova.conectar());
    Consulta c(nova, QStringLiteral("SELECT COUNT(*) FROM IDIOMAS"));
    c.executar();
    ASSERT_TRUE(c.proximo());
    EXPECT_EQ(c.valor(0).toInt(), 0); // the new file, not the one in use
    nova.desconectar();

    {
        TFrmConfigDatabase janela(nullptr, pastaPrograma());
        janela.rbServidor->setChecked(true);
        janela.EdtServer->setText(QStringLiteral("servidor-loja"));
        janela.EdtPath->setText(QStringLiteral("/srv/firebird/loja.fdb"));
        janela.btnGravar->click();
    }
    // Configured but not connected, so no server of this name has to exist.
    Conexao rede(QStringLiteral("ConfigDatabaseRede"));
    rede.configurar(BancoIni::ler(pastaPrograma()), pastaPrograma());
    EXPECT_EQ(rede.servidor(), QStringLiteral("servidor-loja"));
    EXPECT_EQ(rede.banco(), QStringLiteral("/srv/firebird/loja.fdb"));
}

// Compares the file byte by byte, since QSettings would hide what matters here: the comment line,
// the "\r\n" endings, and the single backslashes and comma, which it treats as escapes and a list
// separator.
TEST(ConfigDatabase, SalvarNaoAlteraAsLinhasEscritasAMao) {
    ensureApplication();
    QTemporaryDir pasta;
    definirArquivoChave(QDir(pasta.path()).filePath("ortaga.chave"));
    const auto semChave = qScopeGuard([] { definirArquivoChave(QString()); });
    // Used for both the input and the expected text, so the two cannot drift apart.
    const QByteArray outras = "USER=LOJA\r\nPASS=abc,123\r\nPORT=3051\r\n";
    escreverIni(pasta.path(), "; instalador\r\n[BD]\r\nIP=srv\r\nPath=C:\\Ortaga\\dados\\dados.fdb\r\n" +
                                  outras + "[OUTRA]\r\nChave=a\\b\r\n");
    RoteiroMensagens mensagens;
    TFrmConfigDatabase janela(nullptr, pasta.path());
    EXPECT_EQ(janela.EdtPath->text(), QStringLiteral("C:\\Ortaga\\dados\\dados.fdb"));
    // IP=srv already opened the window in server mode, so no radio button needs to be set.
    janela.EdtServer->setText(QStringLiteral("servidor2"));
    janela.btnGravar->click();
    QFile f(iniDe(pasta.path()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Every line as written, but the password, which the window's reading stored encrypted.
    QByteArray texto = f.readAll();
    const qsizetype senha = texto.indexOf("PASS=ENC1:");
    // indexOf gives -1 when the text is missing, and the replacement below needs a real position.
    ASSERT_GE(senha, 0) << texto.toStdString();
    // The encrypted text cannot be predicted, so it is swapped for the plain one. The length runs
    // from "PASS=" up to its line end, leaving the "\r\n" in place.
    texto.replace(senha, texto.indexOf("\r\n", senha) - senha, "PASS=abc,123");
    EXPECT_EQ(texto.toStdString(),
              ("; instalador\r\n[BD]\r\nIP=servidor2\r\nPath=C:\\Ortaga\\dados\\dados.fdb\r\n" + outras +
               "[OUTRA]\r\nChave=a\\b\r\n")
                  .toStdString());
    const BancoIni lido = BancoIni::ler(pasta.path());
    EXPECT_EQ(lido.ip, QStringLiteral("servidor2"));
    // The comma must not split the password into a list.
    EXPECT_EQ(lido.senha, QStringLiteral("abc,123"));
}

// The server box takes the engine's "host/port" form (read back as host and port); F5 saves as its button
// says; "Pasta do banco de dados" given a folder (ending in a separator, or one of this computer) gets the
// default file inside it.
TEST(ConfigDatabase, PortaNoEnderecoF5SalvaEPastaRecebeOArquivo) {
    ensureApplication();
    QTemporaryDir pasta;
    RoteiroMensagens mensagens;
    {
        TFrmConfigDatabase janela(nullptr, pasta.path());
        janela.show();
        janela.rbServidor->setChecked(true);
        janela.EdtServer->setText(QStringLiteral("127.0.0.1/3071"));
        janela.EdtPath->setText(QStringLiteral("/srv/ortaga/dados/"));
        QTest::keyClick(&janela, Qt::Key_F5);
        EXPECT_EQ(janela.result(), QDialog::Accepted);
    }
    QSettings gravado(iniDe(pasta.path()), QSettings::IniFormat);
    EXPECT_EQ(gravado.value(QStringLiteral("BD/IP")).toString(), QStringLiteral("127.0.0.1/3071"));
    // The closing slash alone marks this as a folder, and "dados.fdb" goes straight into it,
    // whereas an empty box gives "dados/dados.fdb" under the program folder.
    EXPECT_EQ(gravado.value(QStringLiteral("BD/Path")).toString(),
              QStringLiteral("/srv/ortaga/dados/dados.fdb"));
    const BancoIni lido = BancoIni::ler(pasta.path());
    EXPECT_EQ(lido.ip, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(lido.porta, 3071);
    {
        TFrmConfigDatabase janela(nullptr, pasta.path());
        EXPECT_EQ(janela.EdtServer->text(), QStringLiteral("127.0.0.1/3071")) << "a porta continua à vista";
        janela.show();
        janela.rbArquivo->setChecked(true);
        // This path has no closing separator; it is taken as a folder because it exists on this
        // computer.
        janela.EdtPath->setText(pasta.path());
        QTest::keyClick(&janela, Qt::Key_F5);
    }
    EXPECT_EQ(BancoIni::ler(pasta.path()).path, QDir(pasta.path()).filePath(QStringLiteral("dados.fdb")));
    EXPECT_TRUE(BancoIni::ler(pasta.path()).embutido());
}

// A port in the address wins over PORT: "srv/3054" with PORT=3053 gives 3054. Spaces around host
// and port are dropped. When the part after the slash is no valid port, as in "srv/99999" (above
// 65535) or "srv/", the text stays whole as the host and the port is 0.
TEST(ConfigDatabase, EnderecoComPortaDoMotorEPortaAParte) {
    struct Caso {
        const char* conteudo;
        const char* ip;
        int porta;
    } casos[] = {
        {"[BD]\nIP=srv/3051\n", "srv", 3051},       {"[BD]\nIP= 10.0.0.5 / 3052 \n", "10.0.0.5", 3052},
        {"[BD]\nIP=srv\nPORT=3053\n", "srv", 3053}, {"[BD]\nIP=srv/3054\nPORT=3053\n", "srv", 3054},
        {"[BD]\nIP=srv/99999\n", "srv/99999", 0},   {"[BD]\nIP=srv/\n", "srv/", 0},
    };
    for (const Caso& c : casos) {
        // A new folder for each case, so no case sees the file of the one before.
        QTemporaryDir pasta;
        escreverIni(pasta.path(), c.conteudo);
        const BancoIni lido = BancoIni::ler(pasta.path());
        EXPECT_EQ(lido.ip.toStdString(), c.ip) << c.conteudo;
        EXPECT_EQ(lido.porta, c.porta) << c.conteudo;
    }
}

} // namespace
} // namespace ortaga::test
