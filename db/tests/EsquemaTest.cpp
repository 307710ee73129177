/*
 * Checks how a stored version is judged out of date, how a script is decoded and split into
 * statements, and how Banco.ini is read and its password encrypted. The version and script tests
 * work on values alone, while the ini tests write a real file in a temporary folder. The key file
 * is set through a global function, so each ini test points it into its own folder and clears it
 * at the end.
 */
#include "BancoIni.h"
#include "Erro.h"
#include "Schema.h"
#include "Segredos.h"
#include "Versao.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ortaga;

TEST(VersaoBanco, VersionsCompareAsTuplesAndOldNumbersStillWork) {
    const Versao v42615 = *Versao::ler("4.26.15.0");
    const Versao v4271 = *Versao::ler("4.27.1.0");
    EXPECT_EQ(v42615.numeroAntigo(), 426150);
    EXPECT_EQ(v4271.numeroAntigo(), 42710);
    EXPECT_GT(v4271.numeroBanco(), v42615.numeroBanco());
    EXPECT_EQ(Versao::ler("1.0.0")->texto(), "1.0.0.0");
    EXPECT_FALSE(Versao::ler("4.x.1").has_value());
    struct Case {
        qint64 gravada;
        const char* programa;
        bool desatualizado;
    };
    // The stored number may have either form. Zero is out of date, and a database newer than the
    // program is not. The last case needs 9 < 10 compared as numbers, which text order would
    // reverse.
    const Case cases[] = {
        {0, "4.26.15.0", true},
        {426150, "4.26.15.0", false},
        {426140, "4.26.15.0", true},
        {426150, "4.27.1.0", true}, // the older rule read 42710 as older than 426150
        {v42615.numeroBanco(), "4.26.15.0", false},
        {v42615.numeroBanco(), "4.27.1.0", true},
        {v4271.numeroBanco(), "4.26.15.0", false},
        {Versao::ler("4.26.9.0")->numeroBanco(), "4.26.10.0", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bancoDesatualizado(c.gravada, *Versao::ler(c.programa)), c.desatualizado)
            << c.gravada << " " << c.programa;
}

TEST(ScriptSql, StatementsTriggerBodiesAndLeadingBlankLines) {
    // Inside a statement "#" stands for ";", so a trigger body isn't cut at its inner lines. The
    // replacement reaches quoted text too: '#' becomes ';'.
    const QString script = "CREATE TABLE A (X INTEGER);\r\n"
                           "\r\n"
                           "CREATE TRIGGER A_BI FOR A BEFORE INSERT AS\r\nBEGIN\r\n  NEW.X = 1#\r\nEND;\r\n"
                           "INSERT INTO A VALUES ('#');\r\n"
                           "UPDATE A SET X = 2;\n"
                           "  DELETE FROM A  ";
    const QList<ComandoScript> c = separarScript(script);
    // The last statement counts although no ";" ends it.
    ASSERT_EQ(c.size(), 5);
    EXPECT_EQ(c[0].sql, "CREATE TABLE A (X INTEGER)");
    // The original text keeps the leading blank line, the "#" and the final ";", all of which
    // differ in sql.
    EXPECT_EQ(c[1].textoOriginal,
              "\r\nCREATE TRIGGER A_BI FOR A BEFORE INSERT AS\r\nBEGIN\r\n  NEW.X = 1#\r\nEND;");
    EXPECT_EQ(c[1].sql, "CREATE TRIGGER A_BI FOR A BEFORE INSERT AS\r\nBEGIN\r\n  NEW.X = 1;\r\nEND");
    EXPECT_EQ(c[2].sql, "INSERT INTO A VALUES (';')");
    EXPECT_EQ(c[3].sql, "UPDATE A SET X = 2");
    EXPECT_EQ(c[4].sql, "DELETE FROM A");
    EXPECT_TRUE(separarScript(" \r\n\r\n ").isEmpty());
    EXPECT_EQ(decodificarScript(QByteArray("\xEF\xBB\xBF") + QString::fromUtf8("ação").toUtf8()),
              QString::fromUtf8("ação"));
    // These bytes aren't valid UTF-8, so they are read as one byte per character.
    EXPECT_EQ(decodificarScript(QByteArray("a\xE7\xE3o")), QString::fromUtf8("ação"));
}

TEST(BancoIniArquivo, HandWrittenValuesAreReadAsWritten) {
    QTemporaryDir pasta;
    definirArquivoChave(QDir(pasta.path()).filePath("ortaga.chave"));
    // Runs on every way out, including the early return of a failed ASSERT.
    const auto semChave = qScopeGuard([] { definirArquivoChave(QString()); });
    QFile f(QDir(pasta.path()).filePath("Banco.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Section and key names match in any case and outer spaces are dropped, while the IP under
    // [Outra] is ignored. Backslash, comma and semicolon must stay as typed; QSettings would treat
    // the first two as escape and list separator.
    f.write("; written by the installer\r\n[Outra]\r\nIP=nao.esta\r\n[bd]\r\nip = 192.168.0.5 \r\n"
            "PATH=C:\\Ortaga\\dados\\dados.fdb\r\nUser=LOJA\r\nPASS=abc,123;x\r\nPORT=3051\r\n");
    f.close();
    const BancoIni ini = BancoIni::ler(pasta.path());
    EXPECT_TRUE(ini.existe);
    EXPECT_EQ(ini.ip, "192.168.0.5");
    EXPECT_EQ(ini.path, "C:\\Ortaga\\dados\\dados.fdb");
    EXPECT_EQ(ini.usuario, "LOJA");
    EXPECT_EQ(ini.senha, "abc,123;x");
    EXPECT_EQ(ini.porta, 3051);
}

// The database password is a secret as the others: one typed in clear is taken once and stored encrypted
// with the installation's key, the other lines as they were; read again it is the same password. Another
// installation's key can't read it.
TEST(BancoIniArquivo, SenhaEmClaroEhCifradaNaPrimeiraLeitura) {
    QTemporaryDir pasta;
    definirArquivoChave(QDir(pasta.path()).filePath("ortaga.chave"));
    const QString arquivo = QDir(pasta.path()).filePath("Banco.ini");
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[BD]\r\nIP=192.168.0.5\r\nPath=C:\\Ortaga\\dados.fdb\r\nPASS=s3nh@,x\r\n");
    f.close();
    // This read also rewrites the file, which is why the text is loaded again afterwards.
    EXPECT_EQ(BancoIni::ler(pasta.path()).senha, "s3nh@,x");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(f.readAll());
    f.close();
    EXPECT_FALSE(texto.contains("s3nh@")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("PASS=ENC1:")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("IP=192.168.0.5")) << texto.toStdString();
    const BancoIni denovo = BancoIni::ler(pasta.path());
    EXPECT_EQ(denovo.senha, "s3nh@,x");
    EXPECT_EQ(denovo.path, "C:\\Ortaga\\dados.fdb");

    definirArquivoChave(QDir(pasta.path()).filePath("outra.chave"));
    // The file still holds the password encrypted with the first key, so reading must fail rather
    // than return a wrong one.
    EXPECT_THROW(BancoIni::ler(pasta.path()), Erro);
    definirArquivoChave(QString());
}
