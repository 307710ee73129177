#include "BackupRestauracao.h"
#include "BancoTeste.h"
#include "Erro.h"
#include "FirebirdEmbutido.h"
#include "ServidorFirebird.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStorageInfo>

#include <gtest/gtest.h>

#include <memory>

namespace ortaga::test {
namespace {

using namespace ortaga::admin;

TEST(NomeBackupTest, DataComAnoNaoRepeteEmOutroAno) {
    const QDateTime antes(QDate(2025, 12, 16), QTime(4, 10, 3));
    EXPECT_EQ(nomeBackup(antes), "16 12 2025 04 10 03.fbk");
    EXPECT_NE(nomeBackup(antes), nomeBackup(antes.addYears(1)));
}

TEST(NomeBackupTest, CaminhoNaPastaDoProgramaOuNaRaizDeOutroVolume) {
    const QTemporaryDir pasta;
    const QDateTime momento(QDate(2026, 12, 16), QTime(4, 10, 3));
    const QString raiz = QStorageInfo(pasta.path()).rootPath();
    const QString caminho = caminhoBackup(raiz, pasta.path(), momento);
    EXPECT_EQ(QDir::cleanPath(QDir(raiz).filePath(caminho)),
              pasta.path() + "/backup/16 12 2026 04 10 03.fbk");
    EXPECT_EQ(caminhoBackup("/outro-volume-que-nao-e-o-do-programa", pasta.path(), momento),
              "16 12 2026 04 10 03.fbk");
}

// gbak's whole message reaches the user; only its "Exiting" line goes. A restore refused because the
// database is in use says so first.
TEST(TextoErroServicoTest, MensagemInteiraDoServidor) {
    struct Caso {
        const char* mensagem;
        bool restauracao;
        const char* esperado;
    } casos[] = {
        {"gbak: ERROR:I/O error during \"write\" operation for file \"/dev/full\"\ngbak: ERROR:    Error "
         "while "
         "trying to write to file\ngbak: ERROR:    No space left on device\ngbak:Exiting before completion "
         "due "
         "to errors",
         false,
         "Erro informado: I/O error during \"write\" operation for file \"/dev/full\"\nError while trying to "
         "write to file\nNo space left on device"},
        {"gbak: ERROR:cannot open backup file /x.fbk", true,
         "Erro informado: cannot open backup file /x.fbk"},
        {"", false, "Erro informado: "},
        {"gbak: ERROR:unsuccessful metadata update\ngbak: ERROR:    object DATABASE is in use\ngbak:Exiting "
         "before completion due to errors",
         true,
         "Existem conexões ativas com o banco de dados.\r\nErro informado: unsuccessful metadata "
         "update\nobject "
         "DATABASE is in use\r\nFeche todas as janelas do sistema e tente novamente, caso o problema "
         "persista "
         "entre em contato com o suporte técnico."},
        {"gbak: ERROR:    object DATABASE is in use", false, "Erro informado: object DATABASE is in use"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(textoErroServico(QString::fromUtf8(c.mensagem), c.restauracao).toStdString(), c.esperado)
            << c.mensagem;
}

class BackupRestauracaoTest : public BancoDadosTest {
protected:
    void SetUp() override {
        BancoDadosTest::SetUp();
        for (int i = 1; i <= 3; ++i)
            exec(QStringLiteral("INSERT INTO PAISES (CODIGO, NOME) VALUES (%1, 'PAIS %1')").arg(9000 + i));
    }
    // The test's database on a private server of its own, with the terminal `caixa` connected to it.
    struct Loja {
        ServidorFirebird servidor;
        QString banco;
        Conexao caixa{QStringLiteral("caixa")};
    };
    std::unique_ptr<Loja> lojaNoServidor() {
        conexao().desconectar();
        auto loja = std::make_unique<Loja>();
        loja->banco = loja->servidor.copiarBanco(caminhoBanco(), "loja.fdb");
        loja->servidor.iniciar();
        loja->servidor.configurar(loja->caixa, loja->banco);
        loja->caixa.conectar();
        return loja;
    }
    QString paises(Conexao& c) {
        Consulta q(c, "SELECT LIST(CODIGO || '=' || NOME, ';') FROM (SELECT CODIGO, NOME FROM PAISES "
                      "WHERE CODIGO > 9000 ORDER BY CODIGO)");
        q.executar();
        return q.proximo() ? q.valor(0).toString() : QString();
    }
};

TEST_F(BackupRestauracaoTest, BackupRestauradoComGbakTemAsMesmasLinhas) {
    BackupRestauracao servico(conexao());
    EXPECT_EQ(servico.faltaConfiguracao(), "");
    const QString arquivo = pastaPrograma() + "/backup " + nomeBackup(QDateTime::currentDateTime());
    QStringList progresso;
    servico.backup(arquivo, [&](const QString& l) { progresso << l; });
    EXPECT_TRUE(QFileInfo(arquivo).isFile());
    EXPECT_GT(progresso.size(), 10) << "o backup verboso mostra seu andamento";
    EXPECT_TRUE(progresso.join('\n').contains("PAISES")) << progresso.join('\n').toStdString();

    const QString restaurado = pastaPrograma() + "/restaurado.fdb";
    QProcess gbak;
    gbak.setProcessChannelMode(QProcess::MergedChannels);
    gbak.start("gbak", {"-c", arquivo, restaurado});
    ASSERT_TRUE(gbak.waitForFinished(-1));
    ASSERT_EQ(gbak.exitCode(), 0) << gbak.readAll().toStdString();
    Conexao outra(QStringLiteral("restaurado"));
    outra.configurar(QString(), restaurado, conexao().db().userName(), conexao().db().password());
    outra.conectar();
    EXPECT_EQ(paises(outra), "9001=PAIS 9001;9002=PAIS 9002;9003=PAIS 9003");
    EXPECT_EQ(paises(outra), paises(conexao()));
    outra.desconectar();
}

// The restore puts back what the backup held and leaves the connection open on the restored database.
TEST_F(BackupRestauracaoTest, RestauracaoDevolveOBancoDoBackup) {
    BackupRestauracao servico(conexao());
    const QString arquivo = pastaPrograma() + "/antes.fbk";
    servico.backup(arquivo);
    exec("DELETE FROM PAISES WHERE CODIGO = 9002");
    exec("UPDATE PAISES SET NOME = 'MUDOU' WHERE CODIGO = 9001");
    servico.restaurar(arquivo);
    EXPECT_TRUE(conexao().db().isOpen());
    EXPECT_EQ(paises(conexao()), "9001=PAIS 9001;9002=PAIS 9002;9003=PAIS 9003");
}

// A backup that can't be written (a folder that doesn't exist, a file system that takes no new file) reports
// the server's error and leaves the database as it was.
TEST_F(BackupRestauracaoTest, BackupSemEspacoOuSemPastaFalhaEDeixaOBanco) {
    BackupRestauracao servico(conexao());
    const QString antes = paises(conexao());
    struct Caso {
        QString arquivo;
        const char* detalhe;
    } casos[] = {{pastaPrograma() + "/nao/existe/x.fbk", "x.fbk"}, {"/proc/ortaga.fbk", "ortaga.fbk"}};
    for (const Caso& c : casos) {
        try {
            servico.backup(c.arquivo);
            ADD_FAILURE() << "o backup em " << c.arquivo.toStdString() << " não pode dar certo";
        } catch (const Erro& e) {
            EXPECT_TRUE(e.mensagem().startsWith("Erro informado: ")) << e.mensagem().toStdString();
            EXPECT_TRUE(e.mensagem().contains(c.detalhe)) << e.mensagem().toStdString();
            EXPECT_FALSE(e.mensagem().contains("Exiting")) << e.mensagem().toStdString();
        }
    }
    EXPECT_FALSE(QFileInfo::exists(pastaPrograma() + "/nao"));
    EXPECT_TRUE(conexao().db().isOpen());
    EXPECT_EQ(paises(conexao()), antes);
}

// A volume gbak can't write (a full disk) makes it ask on its input for another file name: the backup gives
// up with gbak's message instead of waiting for an answer nobody types. A stand-in gbak asks as the real one
// does.
TEST_F(BackupRestauracaoTest, BackupQuePedeOutroVolumeNaoFicaEsperando) {
    const QString gbak = pastaPrograma() + "/gbak-cheio.sh";
    QFile f(gbak);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\necho 'gbak:writing data for table PAISES'\n"
            "printf 'Done with volume #0, \"x.fbk\"\\tPress return to reopen that file, or type a new\\n"
            "\\tname followed by return to open a different file.  Name: '\n"
            "read nome || { echo; echo 'gbak: ERROR:Backup incomplete'; exit 1; }\nexit 0\n");
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    try {
        BackupRestauracao(conexao(), gbak).backup(pastaPrograma() + "/x.fbk");
        ADD_FAILURE() << "o backup não pode dar certo";
    } catch (const Erro& e) {
        EXPECT_TRUE(e.mensagem().contains("Backup incomplete")) << e.mensagem().toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(pastaPrograma() + "/x.fbk"));
}

TEST_F(BackupRestauracaoTest, RestauracaoDeArquivoQueNaoEhBackupFalhaEReabre) {
    BackupRestauracao servico(conexao());
    const QString lixo = pastaPrograma() + "/lixo.fbk";
    QFile f(lixo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("isto não é um backup");
    f.close();
    EXPECT_THROW(servico.restaurar(lixo), Erro);
    EXPECT_TRUE(conexao().db().isOpen());
    EXPECT_EQ(paises(conexao()), "9001=PAIS 9001;9002=PAIS 9002;9003=PAIS 9003");
}

TEST_F(BackupRestauracaoTest, ConfiguracaoSemHostOuSemBanco) {
    Conexao semHost(QStringLiteral("semhost"));
    semHost.configurar(QStringLiteral("  "), caminhoBanco(), "SYSDBA", "x");
    EXPECT_EQ(BackupRestauracao(semHost).faltaConfiguracao(),
              "Host não informado no arquivo de configuração!\r\nEntre em contato com o suporte técnico");
    Conexao semBanco(QStringLiteral("sembanco"));
    semBanco.configurar(QStringLiteral("127.0.0.1"), QStringLiteral(" "), "SYSDBA", "x");
    EXPECT_EQ(BackupRestauracao(semBanco).faltaConfiguracao(),
              "Caminho do banco de dados não informado no arquivo de configuração!\r\nEntre em contato com o "
              "suporte técnico");
}

// On a shop's server a file that is no backup is refused with gbak's own reason; the database is never
// dropped for it, the connection comes back, and no copy is left beside it. A real backup then replaces it.
TEST_F(BackupRestauracaoTest, NoServidorArquivoQueNaoEhBackupNaoApagaOBanco) {
    const auto loja = lojaNoServidor();
    ServidorFirebird& servidor = loja->servidor;
    const QString banco = loja->banco;
    Conexao& caixa = loja->caixa;
    const QString lixo = pastaPrograma() + "/lixo.fbk";
    QFile f(lixo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("isto não é um backup");
    f.close();
    try {
        BackupRestauracao(caixa).restaurar(lixo);
        ADD_FAILURE() << "um arquivo que não é backup não pode ser restaurado";
    } catch (const Erro& e) {
        EXPECT_EQ(e.mensagem().toStdString(),
                  QStringLiteral("O arquivo %1 não é um backup do banco de dados.\r\nNada foi restaurado: o "
                                 "banco de dados continua como estava.")
                      .arg(lixo)
                      .toStdString());
    }
    EXPECT_TRUE(QFileInfo(banco).isFile());
    EXPECT_FALSE(QFileInfo::exists(banco + ".restaurando"));
    ASSERT_TRUE(caixa.db().isOpen());
    EXPECT_EQ(paises(caixa), "9001=PAIS 9001;9002=PAIS 9002;9003=PAIS 9003");

    const QString arquivo = servidor.pasta() + "/loja.fbk";
    BackupRestauracao(caixa).backup(arquivo);
    caixa.executar("DELETE FROM PAISES WHERE CODIGO = 9002");
    BackupRestauracao(caixa).restaurar(arquivo);
    ASSERT_TRUE(caixa.db().isOpen());
    EXPECT_EQ(paises(caixa), "9001=PAIS 9001;9002=PAIS 9002;9003=PAIS 9003");
    EXPECT_FALSE(QFileInfo::exists(banco + ".restaurando"));
    caixa.desconectar();
}

// A failed verbose backup is thousands of progress lines: the message keeps the last ones, with the reason;
// the whole output is in the day's log.
TEST(TextoErroServicoTest, SaidaLongaGuardaAsUltimasLinhas) {
    QStringList saida;
    for (int i = 0; i < 3000; ++i)
        saida << QStringLiteral("gbak:writing data for table T%1").arg(i);
    saida << "gbak: ERROR:I/O error during \"write\" operation for file \"/x.fbk\""
          << "gbak: ERROR:    No space left on device"
          << "gbak:Exiting before completion due to errors";
    const QString m = textoErroServico(saida.join('\n'), false);
    const QStringList linhas = m.split('\n');
    EXPECT_EQ(linhas.size(), LinhasErroServico + 1) << m.toStdString();
    EXPECT_EQ(linhas.first(), "Erro informado: writing data for table T2990");
    EXPECT_EQ(linhas[LinhasErroServico - 1], "No space left on device");
    EXPECT_EQ(linhas.last(), "(Últimas linhas do gbak; a saída completa está no arquivo de log.)");
}

// On a shop's server, a restore while another terminal is connected is refused with the server's whole
// message; the other terminal keeps its data.
TEST_F(BackupRestauracaoTest, RestauracaoComOutroTerminalConectadoEhRecusada) {
    const QString arquivo = pastaPrograma() + "/servidor.fbk";
    BackupRestauracao(conexao()).backup(arquivo);
    const auto loja = lojaNoServidor();
    const QString banco = loja->banco;
    Conexao& caixa = loja->caixa;
    Conexao outroTerminal(QStringLiteral("outro"));
    loja->servidor.configurar(outroTerminal, banco);
    outroTerminal.conectar();
    try {
        BackupRestauracao(caixa).restaurar(arquivo);
        FAIL() << "restaurar sobre um banco em uso não pode dar certo";
    } catch (const Erro& e) {
        const QString m = e.mensagem();
        EXPECT_TRUE(m.startsWith("Existem conexões ativas com o banco de dados.\r\nErro informado: "))
            << m.toStdString();
        EXPECT_GT(m.section("Erro informado: ", 1).section("\r\nFeche", 0, 0).trimmed().size(), 10)
            << m.toStdString();
        EXPECT_TRUE(m.endsWith("entre em contato com o suporte técnico.")) << m.toStdString();
        // The connected terminal is named (the computer and its program), in Portuguese only.
        EXPECT_TRUE(m.contains("aberto em 1 outro(s) terminal(is): computador ")) << m.toStdString();
        EXPECT_TRUE(m.contains(", programa " + QFileInfo(QCoreApplication::applicationFilePath()).fileName()))
            << m.toStdString();
        for (const char* ingles : {"drop", "in use", "database", "might"})
            EXPECT_FALSE(m.contains(QLatin1String(ingles))) << m.toStdString();
    }
    EXPECT_TRUE(caixa.db().isOpen());
    EXPECT_EQ(paises(outroTerminal), "9001=PAIS 9001;9002=PAIS 9002;9003=PAIS 9003");
    EXPECT_EQ(paises(caixa), paises(outroTerminal));
    EXPECT_FALSE(QFileInfo::exists(banco + ".restaurando"));
    EXPECT_FALSE(QFileInfo::exists(banco + ".anterior"));
    caixa.desconectar();
    outroTerminal.desconectar();
}

// What an interrupted copy leaves: the backup cut at 10 %, 60 %, 99 % and at one of gbak's 32 KB blocks.
// Through the server's service manager gbak ends such a restore with success and a database without its rows;
// locally it asks for the next volume. On both paths the file is refused in Portuguese, the live database
// keeps its rows, and no copy is left beside it.
TEST_F(BackupRestauracaoTest, BackupCortadoEhRecusadoEOBancoFicaComoEstava) {
    const QString arquivo = pastaPrograma() + "/inteiro.fbk";
    BackupRestauracao(conexao()).backup(arquivo);
    // The live database differs from the backup: a restore that went through would show.
    exec("DELETE FROM PAISES WHERE CODIGO = 9002");
    QFile inteiro(arquivo);
    ASSERT_TRUE(inteiro.open(QIODevice::ReadOnly));
    const QByteArray bytes = inteiro.readAll();
    inteiro.close();
    ASSERT_GT(bytes.size(), 3 * 32768);
    const qsizetype tamanho = bytes.size();
    const qsizetype cortes[] = {tamanho / 10, tamanho * 6 / 10, tamanho * 99 / 100,
                                (tamanho / 2 / 32768) * 32768};
    const auto linhas = [](Conexao& c) {
        Consulta q(c,
                   "SELECT (SELECT LIST(CODIGO, ';') FROM (SELECT CODIGO FROM PAISES WHERE CODIGO > 9000 "
                   "ORDER BY CODIGO)) || ' ' || (SELECT COUNT(*) FROM CFOP) || ' ' || (SELECT COUNT(*) FROM "
                   "CONFIG) FROM RDB$DATABASE");
        q.executar();
        return q.proximo() ? q.valor(0).toString() : QString();
    };
    const QString vivo = linhas(conexao());
    ASSERT_TRUE(vivo.startsWith("9001;9003 ")) << vivo.toStdString();
    const auto conferir = [&](Conexao& c, const QString& banco, const char* caminho) {
        for (const qsizetype corte : cortes) {
            const QString cortado = pastaPrograma() + QStringLiteral("/cortado-%1.fbk").arg(corte);
            QFile f(cortado);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes.left(corte));
            f.close();
            const std::string caso = std::string(caminho) + ", cortado em " + std::to_string(corte) + " de " +
                                     std::to_string(tamanho);
            try {
                BackupRestauracao(c).restaurar(cortado);
                ADD_FAILURE() << caso << ": um backup cortado não pode ser restaurado";
            } catch (const Erro& e) {
                EXPECT_EQ(
                    e.mensagem().toStdString(),
                    QStringLiteral("O backup %1 está incompleto (o arquivo foi cortado ou está "
                                   "danificado).\r\nNada foi restaurado: o banco de dados continua como "
                                   "estava.")
                        .arg(cortado)
                        .toStdString())
                    << caso;
            }
            ASSERT_TRUE(c.db().isOpen()) << caso;
            EXPECT_EQ(linhas(c).toStdString(), vivo.toStdString()) << caso;
            EXPECT_FALSE(QFileInfo::exists(banco + ".restaurando")) << caso;
            EXPECT_FALSE(QFileInfo::exists(banco + ".anterior")) << caso;
        }
    };
    conferir(conexao(), caminhoBanco(), "local");

    const auto loja = lojaNoServidor();
    const QString banco = loja->banco;
    Conexao& caixa = loja->caixa;
    conferir(caixa, banco, "no servidor");
    // The whole backup still goes through, and only its copy's files went.
    BackupRestauracao(caixa).restaurar(arquivo);
    EXPECT_TRUE(linhas(caixa).startsWith("9001;9002;9003 ")) << linhas(caixa).toStdString();
    EXPECT_FALSE(QFileInfo::exists(banco + ".restaurando"));
    EXPECT_FALSE(QFileInfo::exists(banco + ".anterior"));
    caixa.desconectar();
}

// A whole backup of another program's database is no backup of this one: refused, the database as it was.
TEST_F(BackupRestauracaoTest, BackupDeOutroBancoEhRecusado) {
    const QString outro = pastaPrograma() + "/outro.fdb";
    criarArquivoBanco(outro, conexao().db().userName(), conexao().db().password());
    {
        Conexao c(QStringLiteral("outro"));
        c.configurar(QString(), outro, conexao().db().userName(), conexao().db().password());
        c.conectar();
        c.executar("CREATE TABLE NOTAS (ID INTEGER)");
        c.executar("INSERT INTO NOTAS VALUES (1)");
        c.desconectar();
    }
    const QString arquivo = pastaPrograma() + "/outro.fbk";
    QProcess gbak;
    gbak.setProcessChannelMode(QProcess::MergedChannels);
    gbak.start("gbak", {"-b", outro, arquivo});
    ASSERT_TRUE(gbak.waitForFinished(-1));
    ASSERT_EQ(gbak.exitCode(), 0) << gbak.readAll().toStdString();
    try {
        BackupRestauracao(conexao()).restaurar(arquivo);
        ADD_FAILURE() << "o backup de outro banco não pode ser restaurado";
    } catch (const Erro& e) {
        EXPECT_EQ(e.mensagem().toStdString(),
                  QStringLiteral("O arquivo %1 não é um backup do banco de dados deste sistema.\r\nNada foi "
                                 "restaurado: o banco de dados continua como estava.")
                      .arg(arquivo)
                      .toStdString());
    }
    EXPECT_EQ(paises(conexao()), "9001=PAIS 9001;9002=PAIS 9002;9003=PAIS 9003");
    EXPECT_FALSE(QFileInfo::exists(caminhoBanco() + ".restaurando"));
}

// Another program on this computer with the local database open keeps it: the file isn't swapped under it.
TEST_F(BackupRestauracaoTest, LocalComOutraConexaoAbertaEhRecusada) {
    const QString arquivo = pastaPrograma() + "/local.fbk";
    BackupRestauracao(conexao()).backup(arquivo);
    Conexao outra(QStringLiteral("outra"));
    outra.configurar(QString(), caminhoBanco(), conexao().db().userName(), conexao().db().password());
    outra.conectar();
    exec("DELETE FROM PAISES WHERE CODIGO = 9002");
    try {
        BackupRestauracao(conexao()).restaurar(arquivo);
        ADD_FAILURE() << "restaurar sobre um banco aberto por outro programa não pode dar certo";
    } catch (const Erro& e) {
        EXPECT_TRUE(e.mensagem().startsWith("Existem conexões ativas com o banco de dados."))
            << e.mensagem().toStdString();
        EXPECT_TRUE(e.mensagem().contains("aberto em 1 outro(s) terminal(is): este computador."))
            << e.mensagem().toStdString();
        EXPECT_FALSE(e.mensagem().contains("in use")) << e.mensagem().toStdString();
    }
    outra.executar("INSERT INTO PAISES (CODIGO, NOME) VALUES (9004, 'PAIS 9004')");
    EXPECT_EQ(paises(conexao()), "9001=PAIS 9001;9003=PAIS 9003;9004=PAIS 9004");
    EXPECT_FALSE(QFileInfo::exists(caminhoBanco() + ".restaurando"));
    outra.desconectar();
}

// A stand-in gbak that prints `saida` and ends with `codigo`, writing no file.
QString gbakQueResponde(const QString& pasta, const char* saida, int codigo) {
    const QString gbak = pasta + "/gbak-servidor.sh";
    QFile f(gbak);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(QByteArray("#!/bin/sh\ncat <<'FIM'\n") + saida + "FIM\nexit " + QByteArray::number(codigo) +
            "\n");
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return gbak;
}

// On a server connection the server writes the backup on its own disk: it is taken as written when the
// server's verbose output reaches its closing line with the size, and the answer names the computer that
// holds it; this computer's disk is never looked at (the stand-in gbak answers as the server does and
// writes nothing here).
TEST_F(BackupRestauracaoTest, NoServidorOBackupEhConferidoPeloQueOServidorInforma) {
    const auto loja = lojaNoServidor();
    Conexao& caixa = loja->caixa;
    const QString arquivo = loja->servidor.pasta() + "/loja.fbk";
    EXPECT_EQ(BackupRestauracao(caixa).backup(arquivo).toStdString(),
              (arquivo + ", no computador servidor 127.0.0.1").toStdString());
    EXPECT_TRUE(QFileInfo(arquivo).isFile());

    struct Caso {
        const char* nome;
        const char* saida;
        int codigo;
        bool gravado;
    } casos[] = {
        {"fim com o tamanho",
         "gbak:writing data for table PAISES\ngbak:closing file, committing, and finishing. "
         "786432 bytes written\n",
         0, true},
        {"saída cortada antes do fim", "gbak:writing data for table PAISES\n", 0, false},
        {"nada gravado", "gbak:closing file, committing, and finishing. 0 bytes written\n", 0, false},
        {"erro do servidor", "gbak: ERROR:cannot open backup file x.fbk\n", 1, false},
    };
    const QString soNoServidor = pastaPrograma() + "/so-no-servidor.fbk";
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        BackupRestauracao servico(caixa, gbakQueResponde(pastaPrograma(), c.saida, c.codigo));
        try {
            EXPECT_EQ(servico.backup(soNoServidor).toStdString(),
                      (soNoServidor + ", no computador servidor 127.0.0.1").toStdString());
            EXPECT_TRUE(c.gravado) << "sem o fim da saída do servidor o backup não foi gravado";
        } catch (const Erro& e) {
            EXPECT_FALSE(c.gravado) << e.mensagem().toStdString();
            EXPECT_TRUE(e.mensagem().startsWith("Erro informado: ")) << e.mensagem().toStdString();
        }
        EXPECT_FALSE(QFileInfo::exists(soNoServidor));
    }
    caixa.desconectar();
}

} // namespace
} // namespace ortaga::test
