#include "InstanciaUnica.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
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

// The socket's file, where the earlier versions' local server put it (the temporary folder), so that a
// start of either asks the other.
bool enderecoDoSocket(const QString& nome, sockaddr_un& endereco) {
    const QByteArray caminho = QFile::encodeName(QDir::cleanPath(QDir::tempPath()) + QLatin1Char('/') + nome);
    endereco = {};
    endereco.sun_family = AF_UNIX;
    if (caminho.size() >= qsizetype(sizeof endereco.sun_path))
        return false;
    std::memcpy(endereco.sun_path, caminho.constData(), size_t(caminho.size()));
    return true;
}

// A second start's connection: read once, as it wrote its whole request at once, then closed.
class Chamada : public QSocketNotifier {
public:
    Chamada(int fd, QObject* pai) : QSocketNotifier(fd, QSocketNotifier::Read, pai) {}
    ~Chamada() override { ::close(int(socket())); }
};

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
      m_arquivoTrava(QDir(QDir::tempPath()).filePath(m_nome + QStringLiteral(".lock"))) {}

void InstanciaUnica::aceitar() {
    for (;;) {
        const int fd = ::accept4(m_servidor, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0)
            return;
        auto* chamada = new Chamada(fd, this);
        connect(chamada, &QSocketNotifier::activated, this, [this, chamada, fd] {
            chamada->setEnabled(false);
            char pedido[64];
            const ssize_t n = ::read(fd, pedido, sizeof pedido);
            if (n > 0 && QByteArray::fromRawData(pedido, int(n)).contains("ativar"))
                emit ativar();
            chamada->deleteLater(); // closes the connection: the caller's wait ends
        });
    }
}

InstanciaUnica::~InstanciaUnica() {
    liberar();
}

void InstanciaUnica::liberar() {
    if (m_servidor >= 0) {
        delete m_aviso;
        m_aviso = nullptr;
        ::close(m_servidor);
        m_servidor = -1;
        sockaddr_un endereco;
        if (enderecoDoSocket(m_nome, endereco))
            ::unlink(endereco.sun_path);
    }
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
    // The call to the front is a convenience: without its socket the instance still holds.
    sockaddr_un endereco;
    if (!enderecoDoSocket(m_nome, endereco))
        return true;
    ::unlink(endereco.sun_path); // left behind by a process that died
    const int servidor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (servidor < 0)
        return true;
    if (::bind(servidor, reinterpret_cast<const sockaddr*>(&endereco), sizeof endereco) != 0 ||
        ::listen(servidor, 8) != 0) {
        ::close(servidor);
        return true;
    }
    m_servidor = servidor;
    m_aviso = new QSocketNotifier(servidor, QSocketNotifier::Read, this);
    connect(m_aviso, &QSocketNotifier::activated, this, &InstanciaUnica::aceitar);
    return true;
}

bool InstanciaUnica::chamarAtiva(int esperaMs) {
    sockaddr_un endereco;
    if (!enderecoDoSocket(m_nome, endereco))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const timeval espera{esperaMs / 1000, (esperaMs % 1000) * 1000};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &espera, sizeof espera);
    static const char pedido[] = "ativar\n";
    bool ok = ::connect(fd, reinterpret_cast<const sockaddr*>(&endereco), sizeof endereco) == 0 &&
              ::send(fd, pedido, sizeof pedido - 1, MSG_NOSIGNAL) == ssize_t(sizeof pedido - 1);
    if (ok) {
        // Until the running instance has read it and closed the connection.
        pollfd p{fd, POLLIN, 0};
        char resto[16];
        while (::poll(&p, 1, esperaMs) > 0 && ::read(fd, resto, sizeof resto) > 0) {
        }
    }
    ::close(fd);
    return ok;
}

} // namespace ortaga
