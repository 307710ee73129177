#include "Apoio.h"

#include <QRegularExpression>

#include <thread>
#include <vector>

using namespace brelvando;
using namespace brelvando::teste;

namespace {

class LogEnvioTest : public PastaProgramaTest {};

// The bytes reach the file before its time is set: written later (QFile buffers until close), they would
// stamp it with the current time, and files made within one clock tick would tie and sort by name.
void criarComData(const QString& caminho, const QDateTime& quando) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x\r\n");
    ASSERT_TRUE(f.flush());
    ASSERT_TRUE(f.setFileTime(quando, QFileDevice::FileModificationTime));
    f.close();
    ASSERT_EQ(QFileInfo(caminho).lastModified(), quando) << caminho.toStdString();
}

} // namespace

// 35 logs at start: the 6 oldest go (whatever their names say), hidden and other files are not counted,
// and the new file becomes the 30th.
TEST_F(LogEnvioTest, RetencaoDeixaTrintaArquivos) {
    const QString log = caminho(QStringLiteral("LOG"));
    QDir().mkpath(log);
    const QDateTime base(QDate(2026, 11, 1), QTime(8, 0));
    QStringList antigos;
    for (int i = 0; i < 35; ++i) {
        const QDateTime quando = base.addDays(i);
        // Day-first names: listing by name would not list them oldest first.
        const QString nome = quando.toString(QStringLiteral("ddMMyyyyhhmmss")) + QStringLiteral(".txt");
        criarComData(QDir(log).filePath(nome), quando);
        if (i < 6)
            antigos << nome;
    }
    criarComData(QDir(log).filePath(QStringLiteral(".oculto.txt")), base.addYears(-1));
    criarComData(QDir(log).filePath(QStringLiteral("16122026.log")), base.addYears(-1));

    TLog t(log, QDateTime(QDate(2026, 12, 16), QTime(14, 30, 5)));
    QStringList restantes = QDir(log).entryList({QStringLiteral("*.txt")}, QDir::Files);
    EXPECT_EQ(restantes.size(), 29);
    for (const QString& a : antigos)
        EXPECT_FALSE(restantes.contains(a)) << a.toStdString();
    EXPECT_TRUE(QFile::exists(QDir(log).filePath(QStringLiteral(".oculto.txt"))));
    EXPECT_TRUE(QFile::exists(QDir(log).filePath(QStringLiteral("16122026.log"))));

    t.INFO(QStringLiteral("TForm1.FormCreate"), QStringLiteral("INICIANDO"));
    EXPECT_EQ(t.Filename(), QStringLiteral("16122026143005.txt"));
    EXPECT_EQ(QDir(log).entryList({QStringLiteral("*.txt")}, QDir::Files).size(), 30);
}

// Two starts in one second share the file; writers on several threads never mix their lines.
TEST_F(LogEnvioTest, LinhasInteirasNoMesmoArquivoDoMesmoSegundo) {
    const QString log = caminho(QStringLiteral("LOG"));
    const QDateTime momento(QDate(2026, 12, 16), QTime(14, 30, 5));
    TLog a(log, momento);
    TLog b(log, momento);
    ASSERT_EQ(a.Filename(), b.Filename());

    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) {
                if (t % 2)
                    a.ERRO(QStringLiteral("UploadXML"),
                           QStringLiteral("linha %1 da thread %2 ação").arg(i).arg(t));
                else
                    b.INFO(QStringLiteral("TProcessa.ProcessaPasta"),
                           QStringLiteral("linha %1 da thread %2").arg(i).arg(t));
            }
        });
    for (auto& t : threads)
        t.join();

    QFile f(a.caminho());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> linhas = f.readAll().split('\n');
    static const QRegularExpression formato(QStringLiteral(
        R"(^\d\d/\d\d/\d{4} \d\d:\d\d:\d\d-(INFO|ERRO)-Class: (UploadXML|TProcessa\.ProcessaPasta)-mensagem: linha \d+ da thread \d( ação)?\r$)"));
    int contadas = 0;
    for (const QByteArray& l : linhas) {
        if (l.isEmpty())
            continue;
        ++contadas;
        EXPECT_TRUE(formato.match(QString::fromUtf8(l)).hasMatch()) << l.toStdString();
    }
    EXPECT_EQ(contadas, 800);
}
