/*
 * Runs a disposable Firebird server from a folder of its own and lets the test binary start itself
 * again as several client processes. The first call that needs the folder builds it: the template
 * first, then the engine's files, a port, two configuration files and a security database made by
 * isql-fb. iniciar() launches the server on that root and polls the port; parar() ends the process
 * but keeps root and port for another start. rodarTerminais() hands database, port and number to
 * its children through environment variables, which TerminalLan::desteProcesso() reads back.
 */
#include "ServidorFirebird.h"

#include "BancoIni.h"
#include "BancoModelo.h"
#include "Erro.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace ortaga::test {

namespace {

const char* const PastaMotor = "/usr/lib/x86_64-linux-gnu/firebird/3.0";
const char* const Servidor = "/usr/sbin/firebird";

// Binding to port 0 lets the kernel pick an unused port, which getsockname() then reads back. The
// socket has to be closed before the server can bind the same number. A result of 0 means failure,
// which prepararRaiz() turns into an Erro.
int portaLivre() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0)
        return 0;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    socklen_t n = sizeof a;
    int porta = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n) == 0)
        porta = ntohs(a.sin_port);
    ::close(s);
    return porta;
}

// Makes one connection attempt and drops it at once; iniciar() repeats it until the server
// listens.
bool atende(int porta) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0)
        return false;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(porta));
    const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(s);
    return ok;
}

// A short write counts as a failure, just like a file that can't be opened.
void gravar(const QString& caminho, const QByteArray& conteudo) {
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(conteudo) != conteudo.size())
        throw Erro(QStringLiteral("Não foi possível gravar %1").arg(caminho));
}

// Doubles inner quotes, so O'X becomes 'O''X'. isql reads plain script text, where values can't be
// bound as parameters.
QString literal(const QString& s) {
    QString t = s;
    t.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

} // namespace

ServidorFirebird::ServidorFirebird() = default;

ServidorFirebird::~ServidorFirebird() {
    // The server has to be down before its files go. The check for an empty path matters: QDir
    // takes an empty path as the current folder, which would be deleted instead.
    parar();
    // The server's root (engine files and its databases) is this object's own: it goes with it.
    if (!m_pasta.isEmpty())
        QDir(m_pasta).removeRecursively();
}

qint64 ServidorFirebird::pid() const {
    return m_processo ? m_processo->processId() : 0;
}

bool ServidorFirebird::rodando() const {
    return m_processo && m_processo->state() == QProcess::Running;
}

void ServidorFirebird::prepararRaiz() {
    bancoModelo(); // the template and this process's own (embedded) root come first
    // User id, process id and this object's address in hexadecimal keep apart the folders of
    // servers that exist at the same time.
    m_pasta = QDir(QDir::tempPath())
                  .filePath(QStringLiteral("ortaga-servidor-%1-%2-%3")
                                .arg(getuid())
                                .arg(getpid())
                                .arg(reinterpret_cast<quintptr>(this), 0, 16));
    // Process ids and addresses come round again, and neither QFile::link nor QFile::copy replaces
    // an existing target.
    QDir(m_pasta).removeRecursively();
    QDir dir(m_pasta);
    if (!dir.mkpath(QStringLiteral("bancos")))
        throw Erro(QStringLiteral("Não foi possível criar a pasta %1").arg(m_pasta));
    const QString motor = QString::fromLatin1(PastaMotor);
    // Links, not copies: removeRecursively() later deletes the link itself and doesn't descend
    // into the installed engine's folder.
    for (const char* nome : {"plugins", "intl"})
        if (!QFile::link(motor + QLatin1Char('/') + QLatin1String(nome), dir.filePath(QLatin1String(nome))))
            throw Erro(QStringLiteral("Não foi possível ligar %1 em %2").arg(QLatin1String(nome), m_pasta));
    for (const char* nome : {"firebird.msg", "plugins.conf"})
        QFile::copy(motor + QLatin1Char('/') + QLatin1String(nome), dir.filePath(QLatin1String(nome)));

    // Chosen once per root, because firebird.conf fixes it: a restart after parar() listens on the
    // same port.
    m_porta = portaLivre();
    if (m_porta == 0)
        throw Erro(QStringLiteral("Nenhuma porta livre para o servidor de teste"));
    const QString seguranca = dir.filePath(QStringLiteral("security3.fdb"));
    gravar(dir.filePath(QStringLiteral("firebird.conf")),
           QStringLiteral("ServerMode = Super\nRemoteServicePort = %1\nRemoteBindAddress = 127.0.0.1\n"
                          "SecurityDatabase = %2\n")
               .arg(m_porta)
               .arg(seguranca)
               .toUtf8());
    gravar(dir.filePath(QStringLiteral("databases.conf")),
           QStringLiteral("security.db = %1\n").arg(seguranca).toUtf8());

    // The security database and the program's user, made without a server through this root.
    QProcess isql;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Only the child's environment changes, so isql works under this root's configuration while
    // the test process keeps its own.
    env.insert(QStringLiteral("FIREBIRD"), m_pasta);
    isql.setProcessEnvironment(env);
    isql.setProcessChannelMode(QProcess::MergedChannels);
    isql.start(QStringLiteral("isql-fb"),
               {QStringLiteral("-q"), QStringLiteral("-user"), QString::fromLatin1(BancoIni::UsuarioPadrao)});
    if (!isql.waitForStarted())
        throw Erro(QStringLiteral("isql-fb não pôde ser iniciado"));
    // The commit is needed: isql's quit rolls back whatever is still uncommitted, the new user
    // included.
    isql.write(QStringLiteral("create database %1;\ncreate user %2 password %3;\ncommit;\nquit;\n")
                   .arg(literal(seguranca), QString::fromLatin1(BancoIni::UsuarioPadrao),
                        literal(QString::fromLatin1(BancoIni::SenhaPadrao)))
                   .toUtf8());
    isql.closeWriteChannel();
    // The exit code alone isn't taken as proof, so the database file must exist too. The merged
    // channels put isql's errors into the message.
    if (!isql.waitForFinished(30000) || isql.exitCode() != 0 || !QFile::exists(seguranca))
        throw Erro(QStringLiteral("Não foi possível criar o banco de segurança do servidor de teste: %1")
                       .arg(QString::fromUtf8(isql.readAll())));
}

void ServidorFirebird::iniciar() {
    if (rodando())
        return;
    // criarBanco() or copiarBanco() may have prepared the root already, since databases can be
    // placed there before the server runs.
    if (m_pasta.isEmpty())
        prepararRaiz();
    m_processo = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FIREBIRD"), m_pasta);
    // Its lock files stay in its own folder: a server killed with its test leaves no shared lock held.
    env.insert(QStringLiteral("FIREBIRD_LOCK"), m_pasta);
    m_processo->setProcessEnvironment(env);
    m_processo->setProcessChannelMode(QProcess::MergedChannels);
    // Ends with the test process even when that one is killed.
    m_processo->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    m_processo->start(QString::fromLatin1(Servidor), {});
    if (!m_processo->waitForStarted())
        throw Erro(QStringLiteral("O servidor Firebird de teste não pôde ser iniciado"));
    QElapsedTimer relogio;
    relogio.start();
    // waitForStarted() only tells that the program was launched; the port opens later. The loop
    // tries every 20 ms and gives up as soon as the process ends, or after 20 seconds.
    while (!atende(m_porta)) {
        if (m_processo->state() != QProcess::Running || relogio.elapsed() > 20000) {
            // Taken before parar(), which destroys the QProcess and its buffered output.
            const QString saida = QString::fromUtf8(m_processo->readAll());
            parar();
            throw Erro(QStringLiteral("O servidor Firebird de teste não atendeu na porta %1: %2")
                           .arg(m_porta)
                           .arg(saida));
        }
        QThread::msleep(20);
    }
}

void ServidorFirebird::parar() {
    if (!m_processo)
        return;
    // Waits up to 10 seconds for an orderly end and 5 more after the kill. A process that already
    // ended by itself is only released.
    if (m_processo->state() != QProcess::NotRunning) {
        ::kill(static_cast<pid_t>(m_processo->processId()), SIGTERM);
        if (!m_processo->waitForFinished(10000)) {
            m_processo->kill();
            m_processo->waitForFinished(5000);
        }
    }
    m_processo.reset();
}

QString ServidorFirebird::criarBanco(const QString& nome) {
    if (m_pasta.isEmpty())
        prepararRaiz();
    return copiarBancoModelo(QDir(m_pasta).filePath(QStringLiteral("bancos/") + nome));
}

// m_porta is 0 until the root is prepared, so iniciar(), criarBanco() or copiarBanco() has to come
// first.
void ServidorFirebird::configurar(Conexao& conexao, const QString& banco) const {
    conexao.configurar(host(), banco, QString::fromLatin1(BancoIni::UsuarioPadrao),
                       QString::fromLatin1(BancoIni::SenhaPadrao), m_porta);
}

QString ServidorFirebird::copiarBanco(const QString& origem, const QString& nome) {
    if (m_pasta.isEmpty())
        prepararRaiz();
    const QString banco = QDir(m_pasta).filePath(QStringLiteral("bancos/") + nome);
    // QFile::copy refuses an existing target, so an earlier copy under this name goes first.
    QFile::remove(banco);
    if (!QFile::copy(origem, banco))
        throw Erro(QStringLiteral("Não foi possível copiar %1 para %2").arg(origem, banco));
    // QFile::copy carries the source's permissions over; a read-only original would otherwise give
    // a database that can't be written.
    QFile::setPermissions(banco, QFile::ReadOwner | QFile::WriteOwner);
    return banco;
}

namespace {
// Both ends of the hand-over use these names, and a non-empty VarBanco is what marks a process as
// a terminal.
const char* const VarBanco = "ORTAGA_LAN_BANCO";
const char* const VarPorta = "ORTAGA_LAN_PORTA";
const char* const VarTerminal = "ORTAGA_LAN_TERMINAL";
} // namespace

QString ServidorFirebird::rodarTerminais(const QString& banco, const QString& filtro,
                                         const QList<int>& terminais,
                                         const std::function<void()>& enquanto) const {
    // QProcess can be neither copied nor moved, so the vector holds pointers that it can move as
    // it grows.
    std::vector<std::unique_ptr<QProcess>> processos;
    for (int numero : terminais) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(VarBanco), banco);
        env.insert(QString::fromLatin1(VarPorta), QString::number(m_porta));
        env.insert(QString::fromLatin1(VarTerminal), QString::number(numero));
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::ForwardedChannels);
        p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filtro});
        processos.push_back(std::move(p));
    }
    // By now every child has been started, but none is known to have connected yet.
    if (enquanto)
        enquanto();
    QStringList falhas;
    // Each terminal gets up to 300 seconds from the moment its turn comes. A failure doesn't end
    // the loop, so the result can read "terminal 1 terminou com 1; terminal 3 não terminou".
    for (size_t i = 0; i < processos.size(); ++i) {
        QProcess& p = *processos[i];
        const int numero = terminais[static_cast<qsizetype>(i)];
        if (!p.waitForFinished(300000)) {
            p.kill();
            p.waitForFinished();
            falhas << QStringLiteral("terminal %1 não terminou").arg(numero);
        } else if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            falhas << QStringLiteral("terminal %1 terminou com %2").arg(numero).arg(p.exitCode());
        }
    }
    return falhas.join(QStringLiteral("; "));
}

std::optional<TerminalLan> TerminalLan::desteProcesso() {
    const QString banco = qEnvironmentVariable(VarBanco);
    if (banco.isEmpty())
        return std::nullopt;
    return TerminalLan{banco, qEnvironmentVariableIntValue(VarPorta),
                       qEnvironmentVariableIntValue(VarTerminal)};
}

void TerminalLan::conectar(Conexao& conexao) const {
    conexao.configurar(QStringLiteral("127.0.0.1"), banco, QString::fromLatin1(BancoIni::UsuarioPadrao),
                       QString::fromLatin1(BancoIni::SenhaPadrao), porta);
    conexao.conectar();
}

} // namespace ortaga::test
