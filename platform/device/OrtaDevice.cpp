/*
 * The code turns a port text into a device type and path, then opens, writes, reads and closes
 * that device. setPorta parses the text and Ativar opens it; EnviaString and LeString activate the
 * device themselves when needed. Serial, parallel, USB, file and TCP ports share the descriptor
 * m_fd, while a raw printer queue has none and runs the spooler command for each write. A hook
 * that is set replaces the built-in work of its step. Failures surface as EOrtaDeviceException
 * with the port or path in the text.
 */
#include "OrtaDevice.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/lp.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

namespace ortaga::device {

#ifndef LPIOC_GET_DEVICE_ID
// The buffer length is encoded in the request number itself, so the macro takes it as an argument.
#define LPIOC_GET_DEVICE_ID(len) _IOC(_IOC_READ, 'P', 1, len)
#endif

namespace {

// The text comes from the current errno, so call this before close or any other call that may
// overwrite it.
QString sysErro() {
    switch (errno) {
    case ENOENT:
        return QStringLiteral("arquivo ou dispositivo não encontrado");
    case EACCES:
    case EPERM:
        return QStringLiteral("permissão negada");
    case EBUSY:
        return QStringLiteral("dispositivo ocupado");
    case ECONNREFUSED:
        return QStringLiteral("conexão recusada");
    case ETIMEDOUT:
        return QStringLiteral("tempo de conexão esgotado");
    case EHOSTUNREACH:
    case ENETUNREACH:
        return QStringLiteral("destino inalcançável");
    case ENODEV:
    case ENXIO:
        return QStringLiteral("dispositivo não conectado");
    case EPIPE:
    case ECONNRESET:
        return QStringLiteral("conexão encerrada pelo outro lado");
    case EIO:
        return QStringLiteral("erro de entrada e saída");
    default:
        return QString::fromLocal8Bit(std::strerror(errno));
    }
}

// Zero marks an unsupported speed. It is also the value of B0, which means hang up, so abrirSerial
// must reject it before using it.
speed_t velocidade(int baud) {
    switch (baud) {
    case 1200:
        return B1200;
    case 2400:
        return B2400;
    case 4800:
        return B4800;
    case 9600:
        return B9600;
    case 19200:
        return B19200;
    case 38400:
        return B38400;
    case 57600:
        return B57600;
    case 115200:
        return B115200;
    case 230400:
        return B230400;
    default:
        return 0;
    }
}

} // namespace

// The names are indexed by the enum value, so their order must match the declaration of
// TOrtaDeviceType.
QString OrtaDeviceTypeName(TOrtaDeviceType t) {
    static const char* nomes[] = {"dtNenhum",     "dtFile", "dtSerial", "dtParallel", "dtTCP",
                                  "dtRawPrinter", "dtHook", "dtUSB",    "dtBlueTooth"};
    return QString::fromLatin1(nomes[static_cast<int>(t)]);
}

TOrtaDevice::TOrtaDevice() = default;

// Closing may run HookDesativar, and an exception that left a destructor would end the program.
TOrtaDevice::~TOrtaDevice() {
    try {
        Desativar();
    } catch (...) {
    }
}

// Setting the same text again keeps an open connection. A different text closes the old port
// first, while its state is still valid, and the new one is opened only by Ativar. Prefixes are
// matched on the lower-case copy, but paths are cut from `p`, because Linux file names are
// case-sensitive. A text that matches no form is taken as a file path.
void TOrtaDevice::setPorta(const QString& porta) {
    if (porta == m_porta)
        return;
    Desativar();
    m_porta = porta;
    m_caminho.clear();
    m_host.clear();
    m_portaTcp = 9100;
    const QString p = porta.trimmed();
    const QString low = p.toLower();
    // An address without a port does not match here; it needs the "tcp:" prefix, or it ends up in
    // the file case.
    static const QRegularExpression ipPorta(QStringLiteral("^(\\d{1,3}(\\.\\d{1,3}){3}):(\\d{1,5})$"));
    static const QRegularExpression com(QStringLiteral("^com(\\d{1,2})$"));
    static const QRegularExpression lpt(QStringLiteral("^lpt(\\d)$"));
    // The last colon separates the port, so "tcp:printer:9101" gives host "printer" and port 9101.
    // Without a valid port from 1 to 65535 the whole text becomes the host and 9100 stays. For
    // TCP, m_caminho serves error messages only.
    auto hostPorta = [this](const QString& resto) {
        const int i = resto.lastIndexOf(QLatin1Char(':'));
        bool ok = false;
        const int n = i > 0 ? resto.mid(i + 1).toInt(&ok) : 0;
        if (ok && n > 0 && n < 65536) {
            m_host = resto.left(i);
            m_portaTcp = n;
        } else {
            m_host = resto;
        }
        m_caminho = m_host + QLatin1Char(':') + QString::number(m_portaTcp);
    };
    if (p.isEmpty()) {
        m_tipo = TOrtaDeviceType::dtNenhum;
    } else if (low.startsWith(QLatin1String("tcp:"))) {
        m_tipo = TOrtaDeviceType::dtTCP;
        hostPorta(p.mid(4));
    } else if (auto m = ipPorta.match(p); m.hasMatch()) {
        m_tipo = TOrtaDeviceType::dtTCP;
        hostPorta(p);
    } else if (low.startsWith(QLatin1String("raw:"))) {
        m_tipo = TOrtaDeviceType::dtRawPrinter;
        m_caminho = p.mid(4).trimmed();
    } else if (low.startsWith(QLatin1String("/dev/usb/lp"))) {
        m_tipo = TOrtaDeviceType::dtUSB;
        m_caminho = p;
    } else if (low.startsWith(QLatin1String("/dev/lp"))) {
        m_tipo = TOrtaDeviceType::dtParallel;
        m_caminho = p;
    } else if (auto m2 = lpt.match(low); m2.hasMatch()) {
        m_tipo = TOrtaDeviceType::dtParallel;
        // LPT names count from 1 and Linux devices from 0, so "lpt1" becomes /dev/lp0.
        m_caminho = QStringLiteral("/dev/lp%1").arg(m2.captured(1).toInt() - 1);
    } else if (low.startsWith(QLatin1String("/dev/tty")) || low.startsWith(QLatin1String("/dev/pts/")) ||
               low.startsWith(QLatin1String("/dev/rfcomm"))) {
        m_tipo = TOrtaDeviceType::dtSerial;
        m_caminho = p;
    } else if (auto m3 = com.match(low); m3.hasMatch()) {
        m_tipo = TOrtaDeviceType::dtSerial;
        // The same shift applies to serial ports: "com3" becomes /dev/ttyS2.
        m_caminho = QStringLiteral("/dev/ttyS%1").arg(m3.captured(1).toInt() - 1);
    } else if (low == QLatin1String("usb") || low.startsWith(QLatin1String("usb:"))) {
        // The class has no built-in access for this type; Ativar refuses it unless HookAtivar is
        // set.
        m_tipo = TOrtaDeviceType::dtHook;
        m_caminho = p;
    } else if (low.startsWith(QLatin1String("bth:"))) {
        m_tipo = TOrtaDeviceType::dtBlueTooth;
        m_caminho = p.mid(4);
    } else if (low.startsWith(QLatin1String("file:"))) {
        m_tipo = TOrtaDeviceType::dtFile;
        m_caminho = p.mid(5);
    } else {
        m_tipo = TOrtaDeviceType::dtFile;
        m_caminho = p;
    }
}

// Gives, for example, "9600,8,N,1,HARD".
QString TOrtaDevice::DeviceToString() const {
    QString s = QStringLiteral("%1,%2,%3,%4").arg(Baud).arg(DataBits).arg(QLatin1Char(Parity)).arg(StopBits);
    if (HardFlow)
        s += QLatin1String(",HARD");
    if (SoftFlow)
        s += QLatin1String(",SOFT");
    return s;
}

// Deactivate a device opened through HookAtivar before calling this: m_ativo stays set here, and
// HookDesativar would no longer be there to close it.
void TOrtaDevice::LimparHooks() {
    HookAtivar = nullptr;
    HookDesativar = nullptr;
    HookEnviaString = nullptr;
    HookLeString = nullptr;
}

// O_CLOEXEC keeps the descriptor out of child processes, such as the spooler command. The 0644
// mode matters only when the flags include O_CREAT.
void TOrtaDevice::abrirArquivo(int flags, bool leitura) {
    m_fd = ::open(m_caminho.toLocal8Bit().constData(), flags | O_CLOEXEC, 0644);
    if (m_fd < 0)
        throw EOrtaDeviceException(
            QStringLiteral("Não foi possível abrir a porta %1: %2").arg(m_porta, sysErro()));
    m_podeLer = leitura;
}

void TOrtaDevice::abrirSerial() {
    // O_NOCTTY stops the port from becoming the program's controlling terminal, and O_NONBLOCK
    // lets open return without waiting for a carrier signal.
    abrirArquivo(O_RDWR | O_NOCTTY | O_NONBLOCK, true);
    termios tio{};
    if (::tcgetattr(m_fd, &tio) != 0) {
        // The message is taken before close, which may change errno. The descriptor must be closed
        // here because m_ativo is not set yet and Desativar would skip it.
        const QString e = sysErro();
        ::close(m_fd);
        m_fd = -1;
        throw EOrtaDeviceException(QStringLiteral("A porta %1 não é uma porta serial: %2").arg(m_porta, e));
    }
    ::cfmakeraw(&tio);
    const speed_t v = velocidade(Baud);
    if (v == 0) {
        ::close(m_fd);
        m_fd = -1;
        throw EOrtaDeviceException(
            QStringLiteral("Velocidade inválida para a porta %1: %2").arg(m_porta).arg(Baud));
    }
    ::cfsetispeed(&tio, v);
    ::cfsetospeed(&tio, v);
    // The old bits are cleared first; the data size is a field of several bits, so setting a new
    // size over an old one would mix them.
    tio.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
    // CLOCAL ignores the modem control lines and CREAD enables the receiver.
    tio.c_cflag |= CLOCAL | CREAD;
    // A value other than 5, 6 or 7 means 8 data bits; likewise, a parity letter other than E or O
    // means none.
    tio.c_cflag |= DataBits == 7 ? CS7 : (DataBits == 6 ? CS6 : (DataBits == 5 ? CS5 : CS8));
    if (Parity == 'E' || Parity == 'e')
        tio.c_cflag |= PARENB;
    else if (Parity == 'O' || Parity == 'o')
        tio.c_cflag |= PARENB | PARODD;
    if (StopBits == 2)
        tio.c_cflag |= CSTOPB;
    if (HardFlow)
        tio.c_cflag |= CRTSCTS;
    if (SoftFlow)
        tio.c_iflag |= IXON | IXOFF;
    // With both at zero a read never waits; the waiting is done by poll in lerByte.
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    ::tcsetattr(m_fd, TCSANOW, &tio);
}

// Tries each address the name resolves to, IPv4 or IPv6, until one connects. If none does, the
// error shown is the one from the last connection attempt.
void TOrtaDevice::abrirTCP() {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* res = nullptr;
    const int rc =
        ::getaddrinfo(m_host.toUtf8().constData(), QByteArray::number(m_portaTcp).constData(), &hints, &res);
    if (rc != 0 || !res)
        throw EOrtaDeviceException(QStringLiteral("Endereço não encontrado: %1").arg(m_host));
    QString erro;
    // The wait is at least 1.5 seconds and applies to each address, so a name with several
    // addresses can take a multiple of it.
    const int espera = qMax(TimeOut, 1500);
    for (addrinfo* a = res; a; a = a->ai_next) {
        const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
        if (fd < 0)
            continue;
        int r = ::connect(fd, a->ai_addr, a->ai_addrlen);
        // A non-blocking connect normally reports EINPROGRESS, and the socket becomes writable
        // when the attempt ends, whether it succeeded or not.
        if (r != 0 && errno == EINPROGRESS) {
            pollfd pf{fd, POLLOUT, 0};
            r = ::poll(&pf, 1, espera);
            if (r == 1) {
                int soerr = 0;
                socklen_t len = sizeof soerr;
                ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &soerr, &len);
                // The outcome is in SO_ERROR, not in errno, so it is copied there for sysErro to
                // translate.
                errno = soerr;
                r = soerr == 0 ? 0 : -1;
            } else {
                errno = ETIMEDOUT;
                r = -1;
            }
        }
        if (r == 0) {
            // Sends small writes at once instead of holding them back to join later data.
            const int um = 1;
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &um, sizeof um);
            // The socket stays non-blocking, which is why escreverFd must handle EAGAIN.
            m_fd = fd;
            m_podeLer = true;
            break;
        }
        erro = sysErro();
        ::close(fd);
    }
    ::freeaddrinfo(res);
    if (m_fd < 0)
        throw EOrtaDeviceException(QStringLiteral("Falha ao conectar em %1: %2").arg(m_caminho, erro));
}

// m_ativo is set only after the opening succeeds, so a failed call leaves the device inactive and
// it can be tried again.
void TOrtaDevice::Ativar() {
    if (m_ativo)
        return;
    // The hook comes before the type check, so it can serve a port of any type, even an undefined
    // one.
    if (HookAtivar) {
        HookAtivar(m_porta);
        m_ativo = true;
        return;
    }
    switch (m_tipo) {
    case TOrtaDeviceType::dtNenhum:
        throw EOrtaDeviceException(QStringLiteral("Porta não definida"));
    case TOrtaDeviceType::dtFile:
        if (m_caminho.isEmpty())
            throw EOrtaDeviceException(QStringLiteral("Porta não definida"));
        // Output is added to the end of an existing file, and a missing file is created.
        abrirArquivo(O_WRONLY | O_CREAT | O_APPEND, false);
        break;
    case TOrtaDeviceType::dtSerial:
        abrirSerial();
        break;
    case TOrtaDeviceType::dtParallel:
        abrirArquivo(O_WRONLY | O_NOCTTY, false);
        break;
    case TOrtaDeviceType::dtUSB:
        // The printer class driver answers reads (status) when opened for reading and writing.
        m_fd = ::open(m_caminho.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        // If read-write access is refused, the port is opened for writing only and LeString will
        // reject it. An error shown to the user comes from this second attempt.
        if (m_fd >= 0)
            m_podeLer = true;
        else
            abrirArquivo(O_WRONLY | O_NOCTTY, false);
        break;
    case TOrtaDeviceType::dtTCP:
        abrirTCP();
        break;
    case TOrtaDeviceType::dtRawPrinter: {
        // The first character cannot be "-", so the command cannot take a queue name for an
        // option. An empty name is accepted and leaves the choice of printer to the command's
        // default.
        static const QRegularExpression fila(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9_.@-]*$"));
        if (!m_caminho.isEmpty() && !fila.match(m_caminho).hasMatch())
            throw EOrtaDeviceException(
                QStringLiteral("Nome de fila de impressão inválido: %1").arg(m_caminho));
        m_fila.clear();
        m_podeLer = false;
        break;
    }
    case TOrtaDeviceType::dtHook:
        throw EOrtaDeviceException(
            QStringLiteral("Nenhuma biblioteca de modo USB carregada para a porta %1").arg(m_porta));
    case TOrtaDeviceType::dtBlueTooth:
        throw EOrtaDeviceException(
            QStringLiteral("Porta Bluetooth não disponível neste sistema: %1").arg(m_porta));
    }
    m_ativo = true;
}

void TOrtaDevice::enviarFila() {
    QByteArray job;
    // The queue is emptied before sending, so a job that fails is not sent again by a later call.
    job.swap(m_fila);
    if (job.isEmpty())
        return;
    QStringList args;
    if (!m_caminho.isEmpty())
        args << QStringLiteral("-d") << m_caminho;
    // The raw option asks the spooler to pass the bytes on unfiltered, which keeps printer
    // commands intact.
    args << QStringLiteral("-o") << QStringLiteral("raw");
    QProcess p;
    p.start(ComandoLP, args);
    if (!p.waitForStarted(5000))
        throw EOrtaDeviceException(
            QStringLiteral("Não foi possível executar %1: %2").arg(ComandoLP, p.errorString()));
    p.write(job);
    // The command reads the job from standard input and needs the end of input to know that it is
    // complete.
    p.closeWriteChannel();
    // A timeout of 30 seconds, a crash and a non-zero exit code all count as failure; the kill
    // below ends a command that is still running.
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        const QString err = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
        p.kill();
        throw EOrtaDeviceException(
            QStringLiteral("Falha ao enviar para a fila de impressão %1: %2").arg(m_caminho, err));
    }
}

void TOrtaDevice::Desativar() {
    if (!m_ativo)
        return;
    // Cleared before the hook runs, so a hook that throws still leaves the device inactive and is
    // not called again by the destructor.
    m_ativo = false;
    if (HookDesativar) {
        HookDesativar();
        return;
    }
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    m_podeLer = false;
}

void TOrtaDevice::escreverFd(const QByteArray& dados) {
    qsizetype feito = 0;
    // With an interval set, the data goes one byte per write with a pause in milliseconds between
    // bytes, for slow devices; otherwise it is offered whole.
    const int passo = IntervaloAposBytes > 0 ? 1 : int(dados.size());
    while (feito < dados.size()) {
        const size_t parte = size_t(qMin<qsizetype>(passo, dados.size() - feito));
        // MSG_NOSIGNAL: a printer that dropped the connection gives an error, not SIGPIPE
        const qsizetype n = m_tipo == TOrtaDeviceType::dtTCP
                                ? ::send(m_fd, dados.constData() + feito, parte, MSG_NOSIGNAL)
                                : ::write(m_fd, dados.constData() + feito, parte);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // The device's buffer is full: wait at least a second for room, then retry the same
            // part. The wait starts afresh each time, so it does not limit the whole transfer.
            if (errno == EAGAIN) {
                pollfd pf{m_fd, POLLOUT, 0};
                if (::poll(&pf, 1, qMax(TimeOut, 1000)) <= 0)
                    throw EOrtaDeviceException(
                        QStringLiteral("Tempo esgotado ao escrever na porta %1").arg(m_porta));
                continue;
            }
            throw EOrtaDeviceException(
                QStringLiteral("Erro ao escrever na porta %1: %2").arg(m_porta, sysErro()));
        }
        // A write may accept only part of the data; the next round continues from there.
        feito += n;
        if (IntervaloAposBytes > 0 && feito < dados.size())
            QThread::msleep(IntervaloAposBytes);
    }
}

void TOrtaDevice::EnviaString(const QByteArray& dados) {
    if (dados.isEmpty())
        return;
    // The hook gets the data directly, without Ativar being called first.
    if (HookEnviaString) {
        HookEnviaString(dados);
        return;
    }
    if (!m_ativo)
        Ativar();
    if (m_tipo == TOrtaDeviceType::dtRawPrinter) {
        // One spooler job per write: nothing waits in memory for the port to close.
        m_fila = dados;
        enviarFila();
        return;
    }
    escreverFd(dados);
}

// Returns the byte as 0 to 255, -1 when nothing arrived in time, or -2 when the other side closed
// or the read failed.
int TOrtaDevice::lerByte(int timeOutMs) {
    pollfd pf{m_fd, POLLIN, 0};
    for (;;) {
        const int r = ::poll(&pf, 1, qMax(timeOutMs, 0));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return -1;
        // Unsigned, so that the byte 0xFF returns 255 and is not mistaken for -1.
        unsigned char c = 0;
        const qsizetype n = ::read(m_fd, &c, 1);
        if (n == 1)
            return c;
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR))
            return -2;
        // After a hang-up poll returns immediately each time, so looping again without data would
        // spin.
        if (pf.revents & (POLLHUP | POLLERR))
            return -1;
    }
}

// There are three modes. A terminator reads up to that byte, drops it and ignores numBytes; a
// positive numBytes reads exactly that many; with neither, it returns whatever arrived before the
// time ran out. For "OK" followed by CR, terminator 13 and numBytes 2 both return "OK", but the
// second leaves the CR unread.
QByteArray TOrtaDevice::LeString(int timeOutMs, int numBytes, int terminador) {
    if (HookLeString)
        return HookLeString(terminador >= 0 ? 0 : numBytes, timeOutMs);
    if (!m_ativo)
        Ativar();
    if (!m_podeLer || m_fd < 0)
        throw EOrtaDeviceException(QStringLiteral("A porta %1 não permite leitura").arg(m_porta));
    QByteArray out;
    QElapsedTimer t;
    t.start();
    for (;;) {
        // The limit covers the whole answer, not each byte: with 500 ms given and 200 already
        // spent, the next byte has 300.
        const int resta = int(timeOutMs - t.elapsed());
        const int c = resta > 0 ? lerByte(resta) : -1;
        // Only the mode without terminator or count treats a closed port as a normal end; the
        // others throw, and the bytes read so far are lost.
        if (c == -2 && !(terminador < 0 && numBytes <= 0))
            throw EOrtaDeviceException(QStringLiteral("A porta %1 foi fechada pelo outro lado").arg(m_porta));
        if (c < 0) {
            if (terminador < 0 && numBytes <= 0)
                return out;
            throw EOrtaDeviceException(
                QStringLiteral("Tempo de espera esgotado na leitura da porta %1").arg(m_porta));
        }
        if (terminador >= 0 && c == terminador)
            return out;
        out.append(char(c));
        if (terminador < 0 && numBytes > 0 && out.size() >= numBytes)
            return out;
    }
}

// Discards input left over from earlier exchanges, so the next LeString does not take it for an
// answer. For serial ports the kernel's input queue is flushed first.
void TOrtaDevice::Limpar() {
    if (HookLeString || m_fd < 0 || !m_podeLer)
        return;
    if (m_tipo == TOrtaDeviceType::dtSerial)
        ::tcflush(m_fd, TCIFLUSH);
    while (lerByte(0) >= 0) {
    }
}

// Opens its own descriptor, so it works without Ativar. A port that is not USB or cannot be opened
// returns the untouched defaults.
TOrtaDevice::DeteccaoUSB TOrtaDevice::DetectarTipoEProtocoloDispositivoUSB() {
    DeteccaoUSB d;
    if (m_tipo != TOrtaDeviceType::dtUSB)
        return d;
    const int fd = ::open(m_caminho.toLocal8Bit().constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return d;
    char buf[1024] = {};
    if (::ioctl(fd, LPIOC_GET_DEVICE_ID(sizeof buf), buf) == 0) {
        // Two length bytes (big endian, counting themselves) then "KEY:value;" pairs.
        const int len =
            qBound(0, ((unsigned char)buf[0] << 8 | (unsigned char)buf[1]) - 2, int(sizeof buf) - 2);
        d.idDispositivo = QString::fromLatin1(buf + 2, len);
        const QString up = d.idDispositivo.toUpper();
        // The key must start the text or follow a semicolon, so "MFG:X;CLS:PRINTER;" yields
        // "PRINTER". A device that gives no class counts as a printer.
        static const QRegularExpression cls(QStringLiteral("(?:^|;)\\s*(?:CLS|CLASS):\\s*([^;]*)"));
        const auto m = cls.match(up);
        if (m.hasMatch())
            d.hardware = m.captured(1).trimmed() == QLatin1String("PRINTER")
                             ? TOrtaDeviceHardware::dhPosPrinter
                             : TOrtaDeviceHardware::dhOutro;
        else
            d.hardware = TOrtaDeviceHardware::dhPosPrinter;
    } else {
        d.hardware = TOrtaDeviceHardware::dhPosPrinter; // the usblp driver serves only printers
    }
    ::close(fd);
    return d;
}

} // namespace ortaga::device
