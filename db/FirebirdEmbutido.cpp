/*
 * Gives the Firebird client library a root folder of the program's own, and creates, drops or
 * reconfigures databases through the C API. prepararRaizFirebird() has to come before the first
 * Firebird call of the process, because the library reads its root and configuration when it
 * starts; encerrarFirebird() comes last. The database functions work on a short-lived attachment
 * of their own and keep no handle between calls. They throw Erro with the engine's message, while
 * the preparation of the root reports failure by its return value.
 */
#include "FirebirdEmbutido.h"

#include "Erro.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <ibase.h>

#include <algorithm>
#include <cstdio>

#include <unistd.h>

namespace ortaga {

namespace {

// Empty until prepararRaizFirebird() has completed every step.
QString g_raiz;

const char* const PastaMotor = "/usr/lib/x86_64-linux-gnu/firebird/3.0";

// Compares only where the link points, not whether the target exists, so a dangling link with the
// right target also counts as right.
bool linkCerto(const QString& alvo, const QString& link) {
    const QFileInfo info(link);
    if (info.isSymLink())
        return info.symLinkTarget() == alvo;
    return info.exists(); // a real file or folder placed by the installation stays
}

bool garantirLink(const QString& alvo, const QString& link) {
    if (linkCerto(alvo, link))
        return true;
    // Made aside and renamed over the old one: programs starting at the same moment on a new folder each put
    // a whole link in place, and none finds the name taken or missing halfway.
    const QString aparte = link + QStringLiteral(".%1").arg(getpid());
    // The process id keeps simultaneous programs apart. A leftover from an ended process with the
    // same id has to go first, since QFile::link() does not replace an existing name.
    QFile::remove(aparte);
    if (!QFile::link(alvo, aparte))
        return false;
    // POSIX rename() replaces an existing link in one step, whereas QFile::rename() refuses when
    // the new name exists.
    if (::rename(QFile::encodeName(aparte).constData(), QFile::encodeName(link).constData()) == 0)
        return true;
    QFile::remove(aparte);
    // The rename fails, for example, when a real folder now has that name; linkCerto() accepts
    // that case.
    return linkCerto(alvo, link);
}

QString textoStatus(const ISC_STATUS* status) {
    QString texto;
    char buffer[1024];
    const ISC_STATUS* p = status;
    // Each call writes one message and moves `p` to the next, until it returns 0.
    while (fb_interpret(buffer, sizeof buffer, &p)) {
        if (!texto.isEmpty())
            texto += QLatin1Char('\n');
        texto += QString::fromLocal8Bit(buffer);
    }
    return texto;
}

// For statements that take no parameters, such as CREATE DATABASE: O'Brien becomes 'O''Brien'.
QString literalSql(const QString& s) {
    QString t = s;
    t.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

} // namespace

bool prepararRaizFirebird(const QString& pasta, QString* erro) {
    auto falha = [&](const QString& m) {
        if (erro)
            *erro = m;
        return false;
    };
    QDir dir(pasta);
    if (!dir.mkpath(QStringLiteral(".")))
        return falha(QStringLiteral("Não foi possível criar a pasta %1").arg(pasta));
    const QString conf = dir.filePath(QStringLiteral("firebird.conf"));
    const QByteArray conteudo =
        QByteArray(
            "# Raiz do Firebird do programa: modo Classic para abrir o mesmo arquivo em vários processos.\n"
            "ServerMode = Classic\n"
            "# Um servidor em rede que aceita a conexão e não responde falha em segundos, não em minutos.\n"
            "ConnectionTimeout = ") +
        QByteArray::number(TempoLimiteConexao) +
        "\n"
        "# Cache de páginas de cada conexão (páginas de 8 KB).\n"
        "DefaultDbCachePages = " +
        QByteArray::number(PaginasCache) +
        "\n"
        "# Sem rastreamento: o programa não abre sessões de rastreamento, e o módulo não é carregado.\n"
        "TracePlugin =\n";
    QFile f(conf);
    // A file with exactly these bytes is not rewritten. Different content is replaced, so changes
    // made by hand do not last.
    if (!f.exists() || (f.open(QIODevice::ReadOnly) && f.readAll() != conteudo)) {
        f.close();
        // Written aside and renamed: a process starting its engine meanwhile reads the old or the new file,
        // never a half-written one.
        QSaveFile novo(conf);
        if (!novo.open(QIODevice::WriteOnly) || novo.write(conteudo) != conteudo.size() || !novo.commit())
            return falha(QStringLiteral("Não foi possível gravar %1").arg(conf));
    }
    f.close();
    const QString motor = QString::fromLatin1(PastaMotor);
    // With FIREBIRD pointing to this folder, the engine looks here for its plugins, its character
    // sets and the texts of its messages, so the folder needs links to the installed ones.
    for (const char* nome : {"plugins", "intl", "firebird.msg"}) {
        const QString n = QString::fromLatin1(nome);
        if (!garantirLink(motor + QLatin1Char('/') + n, dir.filePath(n)))
            return falha(QStringLiteral("Não foi possível preparar %1").arg(dir.filePath(n)));
    }
    // Set only once the folder is complete. Changing the environment is not thread-safe, so this
    // belongs at startup, before other threads run.
    qputenv("FIREBIRD", QFile::encodeName(dir.absolutePath()));
    g_raiz = dir.absolutePath();
    return true;
}

QString raizFirebird() {
    return g_raiz;
}

// The engine cannot be used again in this process afterwards, so connections should be closed
// before this call.
void encerrarFirebird() {
    fb_shutdown(0, fb_shutrsn_app_stopped);
}

namespace {

QString alvoBanco(const QString& caminho, const QString& servidor, int porta) {
    if (servidor.isEmpty())
        return caminho;
    // Server "srv", port 3050 and path "/d/a.fdb" give "srv/3050:/d/a.fdb"; with port 0 the result
    // is "srv:/d/a.fdb" and the default port applies.
    return servidor + (porta > 0 ? QStringLiteral("/%1").arg(porta) : QString()) + QLatin1Char(':') + caminho;
}

// The attach parameters of the user and password, and `extra` others already coded.
QByteArray dpbUsuario(const QString& usuario, const QString& senha, const QByteArray& extra = {}) {
    // The block is a version byte followed by items of code, length and value. The length takes
    // one byte, so a value is cut at 255 bytes and the length written always agrees with the bytes
    // that follow. `extra` must use the same layout.
    QByteArray dpb(1, char(isc_dpb_version1));
    const auto parametro = [&dpb](char codigo, const QByteArray& valor) {
        dpb += codigo;
        dpb += char(std::min<qsizetype>(valor.size(), 255));
        dpb += valor.left(255);
    };
    parametro(char(isc_dpb_user_name), usuario.toUtf8());
    parametro(char(isc_dpb_password), senha.toUtf8());
    return dpb + extra;
}

} // namespace

void criarArquivoBanco(const QString& caminho, const QString& usuario, const QString& senha,
                       const QString& servidor, int porta) {
    const QString alvo = alvoBanco(caminho, servidor, porta);
    // Only a local path has its folder created here; with a server, the path belongs to the other
    // machine.
    if (servidor.isEmpty())
        QDir().mkpath(QFileInfo(caminho).absolutePath());
    const QByteArray sql = ("CREATE DATABASE " + literalSql(alvo) + " USER " + literalSql(usuario) +
                            " PASSWORD " + literalSql(senha) + " PAGE_SIZE 8192 DEFAULT CHARACTER SET UTF8")
                               .toUtf8();
    ISC_STATUS_ARRAY status{};
    // Both handles start at zero because there is no attachment yet: CREATE DATABASE itself fills
    // `db`.
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    if (isc_dsql_execute_immediate(status, &db, &tr, 0, sql.constData(), SQL_DIALECT_V6, nullptr))
        throw Erro(QStringLiteral("Não foi possível criar o banco de dados %1: %2")
                       .arg(caminho, textoStatus(status)));
    ISC_STATUS_ARRAY st2{};
    // Creating the database leaves it attached, and without this the file would remain open. The
    // separate status array is not examined: the database already exists by then.
    isc_detach_database(st2, &db);
}

void apagarArquivoBanco(const QString& caminho, const QString& usuario, const QString& senha,
                        const QString& servidor, int porta) {
    const QByteArray alvo = alvoBanco(caminho, servidor, porta).toUtf8();
    const QByteArray dpb = dpbUsuario(usuario, senha);
    ISC_STATUS_ARRAY status{};
    isc_db_handle db = 0;
    // Dropping needs an attachment. A failed attach leaves `db` at zero, while a refused drop
    // leaves it attached, which is how the cleanup below tells the two apart.
    if (isc_attach_database(status, 0, alvo.constData(), &db, short(dpb.size()), dpb.constData()) ||
        isc_drop_database(status, &db)) {
        const QString motivo = textoStatus(status);
        if (db) {
            ISC_STATUS_ARRAY st2{};
            isc_detach_database(st2, &db);
        }
        throw Erro(QStringLiteral("Não foi possível apagar o banco de dados %1: %2").arg(caminho, motivo));
    }
}

void definirEscritaForcada(const QString& caminho, const QString& usuario, const QString& senha,
                           bool forcada) {
    const QByteArray arquivo = QFile::encodeName(caminho);
    // The extra item is a code, the length 1 and a value of 1 or 0. Attaching with it is what
    // makes the change: the engine stores the setting in the database itself, so it lasts after
    // the detach and applies to later connections.
    const QByteArray dpb = dpbUsuario(
        usuario, senha, QByteArray(1, char(isc_dpb_force_write)) + char(1) + char(forcada ? 1 : 0));
    ISC_STATUS_ARRAY status{};
    isc_db_handle db = 0;
    if (isc_attach_database(status, 0, arquivo.constData(), &db, short(dpb.size()), dpb.constData()))
        throw Erro(QStringLiteral("Não foi possível mudar a escrita do banco de dados %1: %2")
                       .arg(caminho, textoStatus(status)));
    ISC_STATUS_ARRAY st2{};
    isc_detach_database(st2, &db);
}

} // namespace ortaga
