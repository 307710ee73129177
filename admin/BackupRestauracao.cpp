#include "BackupRestauracao.h"

#include "BackupBanco.h"
#include "Erro.h"
#include "FirebirdEmbutido.h"
#include "GravaLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QSysInfo>

#include <algorithm>

namespace ortaga::admin {

QString nomeBackup(const QDateTime& momento) {
    return pos::nomeBackup(momento);
}

QStringList destinosBackup() {
    QStringList raizes;
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
        if (v.isValid() && v.isReady() && !v.isReadOnly() && !raizes.contains(v.rootPath()))
            raizes << v.rootPath();
    std::sort(raizes.begin(), raizes.end());
    return raizes;
}

QString caminhoBackup(const QString& raiz, const QString& pastaPrograma, const QDateTime& momento) {
    const QString nome = nomeBackup(momento);
    const QString programa = QDir::cleanPath(QFileInfo(pastaPrograma).absoluteFilePath());
    if (QStorageInfo(programa).rootPath() == QDir::cleanPath(raiz))
        return QDir(raiz).relativeFilePath(programa + QStringLiteral("/backup/") + nome);
    return nome;
}

QString textoErroServico(const QString& mensagem, bool restauracao) {
    // gbak's lines start with "gbak:"; its last one only says that it gave up. A verbose run's failure is
    // thousands of progress lines: the reason is in the last ones.
    QStringList linhas;
    for (QString l : mensagem.split(QLatin1Char('\n'))) {
        l = l.trimmed();
        if (l.startsWith(QLatin1String("gbak:")))
            l = l.mid(5).trimmed();
        if (l.startsWith(QLatin1String("ERROR:")))
            l = l.mid(6).trimmed();
        if (l.isEmpty() || l.startsWith(QLatin1String("Exiting before completion")))
            continue;
        linhas << l;
    }
    const bool cortado = linhas.size() > LinhasErroServico;
    if (cortado)
        linhas = linhas.mid(linhas.size() - LinhasErroServico);
    QString texto = QStringLiteral("Erro informado: ") + linhas.join(QLatin1Char('\n'));
    if (cortado)
        texto += QStringLiteral("\n(Últimas linhas do gbak; a saída completa está no arquivo de log.)");
    const bool emUso = texto.contains(QLatin1String("in use")) || texto.contains(QLatin1String("drop")) ||
                       texto.contains(QLatin1String("active users"));
    if (restauracao && emUso)
        texto = QStringLiteral("Existem conexões ativas com o banco de dados.\r\n") + texto +
                QStringLiteral("\r\nFeche todas as janelas do sistema e tente novamente, caso o problema "
                               "persista entre em contato com o suporte técnico.");
    return texto;
}

namespace {

// The database's server runs on this computer (embedded, loopback or this host's name): its paths are ours.
bool servidorLocal(const QString& servidor) {
    const QString s = servidor.trimmed().toLower();
    return s.isEmpty() || s == QLatin1String("localhost") || s.startsWith(QLatin1String("127.")) ||
           s == QLatin1String("::1") || s == QSysInfo::machineHostName().toLower();
}

} // namespace

BackupRestauracao::BackupRestauracao(Conexao& conexao, QString gbak)
    : m_conexao(conexao), m_gbak(std::move(gbak)) {}

QString BackupRestauracao::banco() const {
    return m_conexao.banco();
}

QString BackupRestauracao::faltaConfiguracao() const {
    // A connection without a host is the local database opened by the embedded engine; a host of blanks is
    // a configuration fault.
    if (!m_conexao.servidor().isEmpty() && m_conexao.servidor().trimmed().isEmpty())
        return QStringLiteral("Host não informado no arquivo de configuração!\r\nEntre em contato com o "
                              "suporte técnico");
    if (m_conexao.banco().trimmed().isEmpty())
        return QStringLiteral("Caminho do banco de dados não informado no arquivo de configuração!\r\nEntre "
                              "em contato com o suporte técnico");
    return {};
}

void BackupRestauracao::backup(const QString& arquivo, const std::function<void(const QString&)>& linha) {
    const QFileInfo destino(arquivo);
    const bool existia = destino.exists();
    QStringList argumentos{QStringLiteral("-b"), QStringLiteral("-v")};
    argumentos << pos::servicoGbak(m_conexao) << m_conexao.banco() << arquivo;
    QString ultima;
    try {
        pos::rodarGbak(
            m_conexao, argumentos,
            [&](const QString& l) {
                ultima = l;
                if (linha)
                    linha(l);
            },
            m_gbak);
    } catch (const Erro& e) {
        // Only a partial file of ours goes; never a device or a file that was there before.
        if (!existia && QFileInfo(arquivo).isFile())
            QFile::remove(arquivo);
        // The whole output goes to the log; the message keeps its last lines.
        GravaLog(
            QStringLiteral("Backup de %1 em %2 falhou; saída do gbak:\r\n").arg(m_conexao.banco(), arquivo) +
            e.mensagem());
        throw Erro(textoErroServico(e.mensagem(), false));
    }
    // The server's service may report success on a volume that took nothing (a device, a full disk): when the
    // file is on this computer it must be a file of the size gbak says it wrote.
    if (servidorLocal(m_conexao.servidor())) {
        const QFileInfo gravado(arquivo);
        static const QRegularExpression bytes(QStringLiteral("(\\d+) bytes written"));
        const auto m = bytes.match(ultima);
        if (!gravado.isFile() || (m.hasMatch() && gravado.size() != m.captured(1).toLongLong()))
            throw Erro(textoErroServico(
                QStringLiteral("o arquivo %1 não foi gravado por inteiro").arg(arquivo), false));
    }
}

void BackupRestauracao::restaurar(const QString& arquivo) {
    const QString banco = m_conexao.banco();
    // gbak's replace drops the database before it reads the backup: a bad file would leave the shop without
    // data. The backup is first restored into a new file beside the database; only a whole restore takes its
    // place.
    const QString novo = banco + QStringLiteral(".restaurando");
    m_conexao.desconectar();
    QString falha;
    bool novoInteiro = false;
    try {
        if (m_conexao.servidor().isEmpty())
            restaurarLocal(arquivo, banco, novo);
        else
            restaurarNoServidor(arquivo, banco, novo, novoInteiro);
    } catch (const Erro& e) {
        falha = textoErroServico(e.mensagem(), true);
    }
    try {
        m_conexao.conectar();
    } catch (const Erro& e) {
        // The restore's own message stays first: the reopening failed because of it.
        if (falha.isEmpty())
            throw;
        falha += QStringLiteral("\r\nO banco de dados não pôde ser reaberto: ") + e.mensagem();
        if (novoInteiro)
            falha += QStringLiteral("\r\nO backup restaurado por inteiro está no servidor em %1.").arg(novo);
    }
    if (!falha.isEmpty())
        throw Erro(falha);
}

void BackupRestauracao::restaurarLocal(const QString& arquivo, const QString& banco, const QString& novo) {
    QFile::remove(novo);
    try {
        pos::rodarGbak(m_conexao, {QStringLiteral("-c"), arquivo, novo}, {}, m_gbak);
        const QString anterior = banco + QStringLiteral(".anterior");
        QFile::remove(anterior);
        if (!QFile::rename(banco, anterior))
            throw Erro(QStringLiteral("database %1 is in use").arg(banco));
        if (!QFile::rename(novo, banco)) {
            QFile::rename(anterior, banco);
            throw Erro(QStringLiteral("cannot replace %1").arg(banco));
        }
        QFile::remove(anterior);
    } catch (const Erro&) {
        QFile::remove(novo);
        throw;
    }
}

void BackupRestauracao::restaurarNoServidor(const QString& arquivo, const QString& banco, const QString& novo,
                                            bool& novoInteiro) {
    // The server's files are on its disks: the new file is made and dropped through the server, and the
    // database is replaced only from a backup that has just been restored whole.
    const QSqlDatabase db = m_conexao.db();
    const auto apagarNovo = [&] {
        try {
            apagarArquivoBanco(novo, db.userName(), db.password(), m_conexao.servidor(), db.port());
        } catch (const Erro& e) {
            GravaLog(QStringLiteral("Restauração: ") + e.mensagem());
        }
    };
    const QStringList servico = pos::servicoGbak(m_conexao);
    try {
        // A file left by an earlier attempt is only ever this copy: replacing it drops nothing of the shop's.
        pos::rodarGbak(m_conexao, QStringList{QStringLiteral("-rep")} << servico << arquivo << novo, {},
                       m_gbak);
    } catch (const Erro&) {
        apagarNovo();
        throw;
    }
    novoInteiro = true;
    // Refused while another terminal is connected, before anything is dropped.
    pos::rodarGbak(m_conexao, QStringList{QStringLiteral("-rep")} << servico << arquivo << banco, {}, m_gbak);
    apagarNovo();
    novoInteiro = false;
}

} // namespace ortaga::admin
