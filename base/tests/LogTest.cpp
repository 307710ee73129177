/*
 * Fixes the names and line layouts of the two logs, then the conversion of paths between their
 * stored and their usable form. The log test points the program folder at a temporary directory,
 * writes through GravaLog and TLog, reads the files back and repeats the writes in a folder closed
 * to writing. That folder is a setting that outlives the test body, so it is cleared at the end.
 */
#include "Erro.h"
#include "Formatos.h"
#include "GravaLog.h"
#include "Programa.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(GravaLog, DailyFileNameAndLineFormat) {
    ortaga::forcarFormatosBrasileiros();
    EXPECT_EQ(ortaga::nomeArquivoLogDiario(QDate(2026, 12, 16)), "log16122026.txt");
    EXPECT_EQ(ortaga::linhaLogDiario(QDateTime(QDate(2026, 12, 16), QTime(14, 5, 33)), "Erro -18: falhou"),
              "16/12/2026 14:05 - Erro -18: falhou");
    // Midnight is written as a date alone, while 14:05:33 above keeps hours and minutes and loses
    // the seconds.
    EXPECT_EQ(ortaga::linhaLogDiario(QDateTime(QDate(2026, 12, 16), QTime(0, 0)), "x"), "16/12/2026 - x");
    EXPECT_EQ(TLog::nomeArquivo(QDate(2026, 12, 16)), "16 _ 12 _ 2026_LOG.Txt");

    QTemporaryDir pasta;
    ortaga::definirPastaPrograma(pasta.path());
    GravaLog("primeira");
    GravaLog(QString::fromUtf8("segunda ação"));
    QFile f(QDir(pasta.path()).filePath("log/" + ortaga::nomeArquivoLogDiario(QDate::currentDate())));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(f.readAll());
    const QStringList linhas = texto.split("\r\n");
    // Two lines, each ended by CRLF, split into three parts with the last one empty. Overwriting
    // instead of appending, or a missing final break, would give fewer.
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_TRUE(linhas[0].endsWith(" - primeira"));
    EXPECT_TRUE(linhas[1].endsWith(QString::fromUtf8(" - segunda ação")));
    EXPECT_TRUE(linhas[2].isEmpty());
    EXPECT_TRUE(ortaga::lerData(linhas[0].left(10)).isValid()) << linhas[0].toStdString();

    TLog::Logar("evento");
    // TLog uses "Log" where GravaLog uses "log"; on a case-sensitive file system these are two
    // different folders.
    QFile f2(QDir(pasta.path()).filePath("Log/" + TLog::nomeArquivo(QDate::currentDate())));
    ASSERT_TRUE(f2.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(f2.readAll())
                    .contains(QRegularExpression("^#>_ \\d\\d:\\d\\d:\\d\\d\\|evento\r\n$")));

    // A read-only program folder: GravaLog says nothing, TLog raises.
    QTemporaryDir fechada;
    QFile::setPermissions(fechada.path(), QFile::ReadOwner | QFile::ExeOwner);
    ortaga::definirPastaPrograma(fechada.path());
    // Creating a folder probes whether the permissions really bind. A user such as root can write
    // regardless, and then neither expectation would hold, so both are skipped.
    if (!QDir(fechada.path()).mkdir("teste-permissao")) {
        EXPECT_NO_THROW(GravaLog("nada"));
        EXPECT_THROW(TLog::Logar("nada"), ortaga::Erro);
    }
    // Write access returns before QTemporaryDir deletes the folder and its contents.
    QFile::setPermissions(fechada.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ortaga::definirPastaPrograma(QString());
}

// Paths kept in the database for every terminal: inside the program folder relative to it, anything else
// as typed; read back against the reading terminal's folder.
TEST(CaminhoGuardado, InsideTheProgramFolderRelativeOtherwiseAsTyped) {
    struct Caso {
        const char* caminho;
        const char* guardado;
    };
    // "/opt/ortaga2" shares the leading characters of the program folder without lying in it, so a
    // plain prefix test would fail. A path that climbs out through ".." and the program folder
    // itself also stay as typed.
    const Caso casos[] = {
        {"/opt/ortaga/certs/titular.pfx", "certs/titular.pfx"},
        {"/opt/ortaga/NFCe/enviadas/", "NFCe/enviadas"},
        {"/opt/ortaga/../outra/x.pfx", "/opt/ortaga/../outra/x.pfx"},
        {"/opt/ortaga2/certs/x.pfx", "/opt/ortaga2/certs/x.pfx"},
        {"/mnt/servidor/pdf", "/mnt/servidor/pdf"},
        {"/opt/ortaga", "/opt/ortaga"},
        {"NFCe/xml", "NFCe/xml"},
        {"", ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ortaga::caminhoGuardado(QString::fromUtf8(c.caminho), QStringLiteral("/opt/ortaga")),
                  QString::fromUtf8(c.guardado))
            << c.caminho;
    EXPECT_EQ(
        ortaga::caminhoNoPrograma(QStringLiteral("certs/titular.pfx"), QStringLiteral("/home/caixa2/ortaga")),
        QStringLiteral("/home/caixa2/ortaga/certs/titular.pfx"));
    EXPECT_EQ(
        ortaga::caminhoNoPrograma(QStringLiteral("/mnt/servidor/pdf"), QStringLiteral("/home/caixa2/ortaga")),
        QStringLiteral("/mnt/servidor/pdf"));
    // An empty path stays empty instead of turning into the program folder.
    EXPECT_EQ(ortaga::caminhoNoPrograma(QString(), QStringLiteral("/home/caixa2/ortaga")), QString());
}
