#include "InstanciaUnica.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ortaga {

namespace {

// Letters a-z and digits kept, every run of anything else one "-" (a plain loop: this runs at every start,
// before any window, and a regular expression would load its engine for it).
QString nomeSeguro(const QString& nome) {
    QString s;
    bool traco = false;
    for (const QChar c : nome.toLower()) {
        const bool mantido = (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
        if (mantido || !traco)
            s += mantido ? c : QChar(u'-');
        traco = !mantido;
    }
    return s + QLatin1Char('-') + QString::number(getuid());
}

} // namespace

QString InstanciaUnica::nomeDaInstalacao(const QString& pastaPrograma) {
    // The folder as the file system knows it (links and "..", resolved); its digest keeps the socket name
    // short.
    const QString canonica = QFileInfo(pastaPrograma).canonicalFilePath();
    const QString pasta = canonica.isEmpty() ? QDir::cleanPath(QDir(pastaPrograma).absolutePath()) : canonica;
    const QByteArray resumo =
        QCryptographicHash::hash(pasta.toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
    return QString::fromLatin1(NomePadrao) + QLatin1Char(' ') + QString::fromLatin1(resumo);
}

InstanciaUnica::InstanciaUnica(const QString& nome, QObject* parent)
    : QObject(parent), m_nome(nomeSeguro(nome)),
      m_arquivoTrava(QDir(QDir::tempPath()).filePath(m_nome + QStringLiteral(".lock"))) {
    connect(&m_servidor, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* s = m_servidor.nextPendingConnection()) {
            connect(s, &QLocalSocket::readyRead, this, [this, s] {
                if (s->readAll().contains("ativar"))
                    emit ativar();
                s->disconnectFromServer();
            });
            connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        }
    });
}

InstanciaUnica::~InstanciaUnica() {
    liberar();
}

void InstanciaUnica::liberar() {
    m_servidor.close();
    if (m_trava >= 0) {
        ::unlink(QFile::encodeName(m_arquivoTrava).constData()); // still ours: removed before it is let go
        ::close(m_trava);
        m_trava = -1;
    }
}

bool InstanciaUnica::adquirir() {
    if (m_trava >= 0)
        return true;
    // The lock is the state, not the file's contents: nothing is written, nothing to sync, nothing stale.
    // The file goes when the lock is let go (an older version reads a file left behind as a running
    // instance): a lock taken on a file removed meanwhile is taken again on the new one.
    const QByteArray arquivo = QFile::encodeName(m_arquivoTrava);
    int fd = -1;
    for (int tentativa = 0; tentativa < 10 && fd < 0; ++tentativa) {
        fd = ::open(arquivo.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0)
            return false;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            return false;
        }
        struct stat aberto {};
        struct stat atual {};
        if (::fstat(fd, &aberto) != 0 || ::stat(arquivo.constData(), &atual) != 0 ||
            aberto.st_ino != atual.st_ino || aberto.st_dev != atual.st_dev) {
            ::close(fd);
            fd = -1;
        }
    }
    if (fd < 0)
        return false;
    m_trava = fd;
    QLocalServer::removeServer(m_nome); // left behind by a process that died
    m_servidor.listen(m_nome);
    return true;
}

bool InstanciaUnica::chamarAtiva(int esperaMs) {
    QLocalSocket s;
    s.connectToServer(m_nome);
    if (!s.waitForConnected(esperaMs))
        return false;
    s.write("ativar\n");
    s.flush();
    const bool ok = s.waitForBytesWritten(esperaMs);
    s.waitForDisconnected(esperaMs);
    return ok;
}

} // namespace ortaga
