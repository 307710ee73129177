// The built program started as a user starts it, in a new program folder of its own.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// A program folder holding the program (linked, so that the folder is its own) and the data folders of bin/.
QString montarPasta(const QTemporaryDir& raiz) {
    const QString programa = QStringLiteral(ORTAGA_PROGRAMA);
    const QString destino = raiz.filePath(QFileInfo(programa).fileName());
    if (::link(QFile::encodeName(programa).constData(), QFile::encodeName(destino).constData()) != 0)
        QFile::copy(programa, destino);
    const QDir bin(QFileInfo(programa).absolutePath());
    for (const QFileInfo& f : bin.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        static const QStringList doPrograma = {QStringLiteral("firebird"), QStringLiteral("dados"),
                                               QStringLiteral("log"), QStringLiteral("backup")};
        if (!doPrograma.contains(f.fileName()))
            QFile::link(f.absoluteFilePath(), raiz.filePath(f.fileName()));
    }
    return destino;
}

struct Partida {
    bool terminou = false;
    int saida = -1;
    QByteArray linha;
    QByteArray erros;
    QByteArray bibliotecas; // what the loader says it loaded
};

// Starts the program until its window of class `classe` is painted (it then ends by itself).
Partida iniciar(const QString& exe, const char* classe) {
    QProcess p;
    p.setWorkingDirectory(QFileInfo(exe).absolutePath());
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.remove(QStringLiteral("FIREBIRD"));
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    ambiente.insert(QStringLiteral("ORTAGA_AVISO_JANELA"), QString::fromLatin1(classe));
    const QString registro = QFileInfo(exe).absoluteDir().filePath(QStringLiteral("ld"));
    ambiente.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
    ambiente.insert(QStringLiteral("LD_DEBUG_OUTPUT"), registro);
    p.setProcessEnvironment(ambiente);
    p.start(exe, {});
    const qint64 pid = p.waitForStarted() ? p.processId() : 0;
    Partida r;
    r.terminou = p.waitForFinished(180000);
    if (!r.terminou)
        p.kill();
    p.waitForFinished();
    r.saida = p.exitCode();
    r.linha = p.readAllStandardOutput();
    r.erros = p.readAllStandardError();
    QFile ld(registro + QLatin1Char('.') + QString::number(pid));
    if (ld.open(QIODevice::ReadOnly))
        r.bibliotecas = ld.readAll();
    return r;
}

TEST(InicioPrograma, NewFolderStartsAtTheFirstRunWindow) {
    QTemporaryDir raiz;
    ASSERT_TRUE(raiz.isValid());
    const Partida r = iniciar(montarPasta(raiz), "TFrmConfInicial");
    ASSERT_TRUE(r.terminou) << r.erros.constData();
    EXPECT_EQ(r.saida, 0) << r.erros.constData();
    EXPECT_TRUE(r.linha.startsWith("janela TFrmConfInicial ")) << r.linha.constData() << r.erros.constData();
    EXPECT_TRUE(QFile::exists(raiz.filePath(QStringLiteral("Banco.ini"))));
#ifdef ORTAGA_BIBLIOTECAS_TARDIAS
    // Loaded at their first call (app/ortaga/CarregaBibliotecas.S): a function of theirs the program calls
    // and that file doesn't define brings the library back to every start.
    ASSERT_FALSE(r.bibliotecas.isEmpty());
    for (const char* tardia : {"libxml2.so.2", "libzip.so.4", "libzint.so.2.11", "libqrencode.so.4",
                               "libp11.so.3", "libssl.so.3", "libQt6Network.so.6", "libQt6PrintSupport.so.6"})
        EXPECT_FALSE(r.bibliotecas.contains(QByteArray("file=") + tardia))
            << tardia << " carregada na partida";
#endif
}

} // namespace
