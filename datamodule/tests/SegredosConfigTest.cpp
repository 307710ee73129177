/*
 * Checks that passwords and tokens kept in VENDAS_PARAMETROS and CONFIG are stored under an ENC1:
 * prefix and come back in clear, that values stored in older ways still read, and that errors,
 * logs and output leave the secret out. The tests write through gravarSegredo, look at the raw
 * column through bruto and read back through lerSegredo. The key file path set by
 * definirArquivoChave lives outside the fixture, so a test that changes it affects what runs after
 * it until TearDown resets it.
 */
#include "BancoTeste.h"
#include "ConfigPadrao.h"
#include "Crypt.h"
#include "GravaLog.h"
#include "Segredos.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace ortaga::test {
namespace {

using namespace ortaga::admin;

class SegredosTest : public BancoDadosTest {
protected:
    // The base class opens the database first, as exec needs it. Both rows must exist before a
    // test stores a secret, because gravarSegredo fails for a company that has no row.
    void SetUp() override {
        BancoDadosTest::SetUp();
        exec(QStringLiteral("INSERT INTO VENDAS_PARAMETROS (EMPRESA) VALUES (1)"));
        exec(QStringLiteral("INSERT INTO CONFIG (VERSAO) VALUES (500)"));
    }
    void TearDown() override {
        // A test may leave the key path pointing into its own temporary folder, which is deleted
        // when the test ends; the next test must not inherit it.
        definirArquivoChave(QString());
        BancoDadosTest::TearDown();
    }
    // Reads the column as stored, with no decryption, so a test can tell what really reached the
    // table.
    QString bruto(const QString& sql) { return escalar(sql).toString(); }
};

TEST_F(SegredosTest, SenhasGravadasCifradasComChaveDaInstalacaoELidasEmClaro) {
    // The values differ in kind on purpose: the one for PROXY_SENHA has accents, a quote and a
    // semicolon, so a wrong text encoding or a value pasted into the SQL would show in the round
    // trip.
    const struct {
        const char* tabela;
        const char* coluna;
        QString claro;
    } casos[] = {
        {"VENDAS_PARAMETROS", "EMAILSENHA", QStringLiteral("s3nh@ do e-mail")},
        {"VENDAS_PARAMETROS", "SENHACERTIFICADO", QStringLiteral("pfx-1234")},
        {"VENDAS_PARAMETROS", "TOKEN", QStringLiteral("0123456789ABCDEF0123456789ABCDEF01234567")},
        {"VENDAS_PARAMETROS", "CSRT", QStringLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO")},
        {"VENDAS_PARAMETROS", "PROXY_SENHA", QString::fromUtf8("çãé!#;'\"")},
        {"VENDAS_PARAMETROS", "CODIGO_ATIVACAO", QStringLiteral("12345678")},
        {"CONFIG", "SENHA_APP", QStringLiteral("app-pass")},
        {"CONFIG", "FTP_SENHA", QStringLiteral("ftp-pass")},
    };
    for (const auto& c : casos) {
        const QString tabela = QString::fromLatin1(c.tabela);
        const QString coluna = QString::fromLatin1(c.coluna);
        SCOPED_TRACE(c.coluna);
        gravarSegredo(conexao(), tabela, coluna, 1, c.claro);
        // No WHERE is needed, since SetUp put a single row in each of the two tables.
        const QString gravado = bruto(QStringLiteral("SELECT %1 FROM %2").arg(coluna, tabela));
        EXPECT_TRUE(gravado.startsWith(QLatin1String("ENC1:"))) << gravado.toStdString();
        // The prefix alone proves little: a value stored as ENC1: followed by the clear text would
        // pass the check above and fail here.
        EXPECT_FALSE(gravado.contains(c.claro));
        EXPECT_EQ(lerSegredo(conexao(), tabela, coluna, 1), c.claro);
    }
    // The key was created in the program folder (its form and rights: base_tests).
    EXPECT_TRUE(QFile::exists(QDir(pastaPrograma()).filePath(QStringLiteral("ortaga.chave"))));
}

TEST_F(SegredosTest, ValoresDeVersoesAnterioresSaoLidosNaFormaAntiga) {
    // Written by plain SQL to get round the encryption of gravarSegredo. The two columns have
    // different old forms: lerSegredo must undo Crypt for EMAILSENHA and hand TOKEN back as it
    // stands.
    exec(QStringLiteral("UPDATE VENDAS_PARAMETROS SET EMAILSENHA = :S, TOKEN = :T"),
         {{QStringLiteral(":S"), Crypt(QStringLiteral("C"), QStringLiteral("antiga"))},
          {QStringLiteral(":T"), QStringLiteral("CSCEMCLARO")}});
    EXPECT_EQ(lerSegredo(conexao(), QStringLiteral("VENDAS_PARAMETROS"), QStringLiteral("EMAILSENHA"), 1),
              QStringLiteral("antiga"));
    EXPECT_EQ(lerSegredo(conexao(), QStringLiteral("VENDAS_PARAMETROS"), QStringLiteral("TOKEN"), 1),
              QStringLiteral("CSCEMCLARO"));
    // Only secret columns go through here.
    EXPECT_THROW(gravarSegredo(conexao(), QStringLiteral("VENDAS_PARAMETROS"), QStringLiteral("UF"), 1, "SC"),
                 Erro);
    // A column name cannot be bound as a parameter, so one that carries extra SQL has to end in an
    // Erro.
    EXPECT_THROW(lerSegredo(conexao(), QStringLiteral("VENDAS_PARAMETROS"), QStringLiteral("UF; DROP"), 1),
                 Erro);
    // A company without a row cannot receive a secret silently.
    EXPECT_THROW(
        gravarSegredo(conexao(), QStringLiteral("VENDAS_PARAMETROS"), QStringLiteral("TOKEN"), 9, "x"), Erro);
}

TEST_F(SegredosTest, ChaveAusenteOuDiferenteDaUmErroClaroSemOSegredoENadaVazaParaLogOuSaida) {
    const QString segredo = QStringLiteral("SegredoMuitoSecreto42");
    // Capture starts before the secret is first used, so that anything printed while storing it is
    // caught too.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();

    QStringList erros;
    gravarSegredo(conexao(), QStringLiteral("VENDAS_PARAMETROS"), QStringLiteral("SENHACERTIFICADO"), 1,
                  segredo);
    const QString gravado = bruto(QStringLiteral("SELECT SENHACERTIFICADO FROM VENDAS_PARAMETROS"));

    // Another computer with a different key, then one without the key file.
    QTemporaryDir outra;
    for (const QString& arquivo :
         {outra.filePath(QStringLiteral("outra.chave")), outra.filePath(QStringLiteral("ausente.chave"))}) {
        // Only the first path gets a key; the second is never created, which gives the missing
        // file case.
        if (arquivo.endsWith(QLatin1String("outra.chave"))) {
            definirArquivoChave(arquivo);
            // The encrypted result is dropped: the call is made because encrypting creates the key
            // file when there is none at the path.
            cifrarSegredo(QStringLiteral("cria a outra chave"));
            // Opens the key to other users, so the decryption below has something to close; the
            // permission check after the loop relies on it.
            QFile(arquivo).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
        }
        definirArquivoChave(arquivo);
        try {
            decifrarSegredo(gravado);
            ADD_FAILURE() << "leu com a chave errada";
        } catch (const Erro& e) {
            erros << e.mensagem();
            // The message has to name the key file in use, or the user could not tell which file
            // to put back.
            EXPECT_TRUE(e.mensagem().contains(arquivo)) << e.mensagem().toStdString();
        }
    }
    // A copied key readable by others is closed to its owner when used.
    EXPECT_EQ(QFile(outra.filePath(QStringLiteral("outra.chave"))).permissions() & QFile::ReadOther,
              QFile::Permissions());
    // Back to the installation's own key before the next secret is encrypted.
    definirArquivoChave(QString());

    // A secret too long for its column fails in the database.
    try {
        // The secret has 21 characters, so ten copies make 210 before encryption. The error comes
        // from the database, whose text could quote the value, and the last loop checks that it
        // does not.
        gravarSegredo(conexao(), QStringLiteral("VENDAS_PARAMETROS"), QStringLiteral("EMAILSENHA"), 1,
                      segredo.repeated(10));
        ADD_FAILURE() << "gravou um valor maior que a coluna";
    } catch (const Erro& e) {
        erros << e.mensagem();
    }
    // Damaged stored text.
    try {
        // There is no failure call here: if nothing were thrown, the count of four below would
        // come out as three.
        decifrarSegredo(QStringLiteral("ENC1:%%%"));
    } catch (const Erro& e) {
        erros << e.mensagem();
    }
    // The program logs every error it catches.
    for (const QString& e : erros)
        GravaLog(QStringLiteral("Erro -99: ") + e);
    // Two from the key files, one from the long value and one from the damaged text.
    EXPECT_EQ(erros.size(), 4);

    const std::string saida = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    EXPECT_EQ(saida.find(segredo.toStdString()), std::string::npos);
    QString logs;
    // Subfolders are walked as well, because the daily log lies in a folder below the program's.
    for (QDirIterator it(pastaPrograma(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString arquivo = it.next();
        // endsWith minds the case, hence both spellings.
        if (arquivo.endsWith(QLatin1String(".txt")) || arquivo.endsWith(QLatin1String(".Txt"))) {
            QFile f(arquivo);
            f.open(QIODevice::ReadOnly);
            logs += QString::fromUtf8(f.readAll());
        }
    }
    // Without this, a log that was never written would let the next check pass on empty text.
    EXPECT_FALSE(logs.isEmpty());
    EXPECT_FALSE(logs.contains(segredo));
    for (const QString& e : erros)
        EXPECT_FALSE(e.contains(segredo));
}

} // namespace
} // namespace ortaga::test
