#include "BackupRestauracao.h"

#include "BackupBanco.h"
#include "Erro.h"
#include "FirebirdEmbutido.h"
#include "GravaLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>
#include <QStorageInfo>

#include <algorithm>
#include <optional>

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

BackupRestauracao::BackupRestauracao(Conexao& conexao, QString gbak)
    : m_conexao(conexao), m_gbak(std::move(gbak)) {}

QString BackupRestauracao::banco() const {
    return m_conexao.banco();
}

QString BackupRestauracao::servidor() const {
    return m_conexao.servidor().trimmed();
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

QString BackupRestauracao::backup(const QString& arquivo, const std::function<void(const QString&)>& linha) {
    // On a server connection the file is on the server's disk: a file of that name here is not it.
    const bool noServidor = !m_conexao.servidor().isEmpty();
    const bool existia = !noServidor && QFileInfo::exists(arquivo);
    QStringList argumentos{QStringLiteral("-b"), QStringLiteral("-v")};
    argumentos << pos::servicoGbak(m_conexao) << m_conexao.banco() << arquivo;
    QStringList saida;
    try {
        pos::rodarGbak(
            m_conexao, argumentos,
            [&](const QString& l) {
                saida << l;
                if (linha)
                    linha(l);
            },
            m_gbak);
    } catch (const Erro& e) {
        // Only a partial file of ours goes; never a device or a file that was there before.
        if (!noServidor && !existia && QFileInfo(arquivo).isFile())
            QFile::remove(arquivo);
        // The whole output goes to the log; the message keeps its last lines.
        GravaLog(
            QStringLiteral("Backup de %1 em %2 falhou; saída do gbak:\r\n").arg(m_conexao.banco(), arquivo) +
            e.mensagem());
        throw Erro(textoErroServico(e.mensagem(), false));
    }
    // The server's service may report success on a volume that took nothing (a device, a full disk). The
    // server's own word is its verbose output reaching the closing line with the size written; a file on this
    // computer must also be a file of that size.
    const std::optional<qint64> bytes = pos::bytesGravados(saida);
    const auto incompleto = [&] {
        GravaLog(QStringLiteral("Backup de %1 em %2 sem o fim da saída do gbak:\r\n")
                     .arg(m_conexao.banco(), arquivo) +
                 saida.join(QStringLiteral("\r\n")));
        return Erro(textoErroServico(QStringLiteral("o arquivo %1 não foi gravado por inteiro")
                                         .arg(pos::ondeEstaBackup(m_conexao, arquivo)),
                                     false));
    };
    if (noServidor) {
        if (bytes.value_or(0) <= 0)
            throw incompleto();
    } else {
        const QFileInfo gravado(arquivo);
        if (!gravado.isFile() || (bytes && gravado.size() != *bytes))
            throw incompleto();
    }
    return pos::ondeEstaBackup(m_conexao, arquivo);
}

namespace {

// What a verbose restore's output says it did. gbak's exit code proves nothing: through the service manager
// a backup cut short ends with 0 and a database missing its data; only a run that reached its closing line
// read the whole file.
struct SaidaRestauracao {
    bool concluida = false;
    QStringList tabelas;           // every table it made
    QHash<QString, qint64> linhas; // rows it put in each table that had any
};

SaidaRestauracao lerSaidaRestauracao(const QStringList& saida) {
    static const QRegularExpression tabela(QStringLiteral("^gbak:\\s*restoring table (.+)$"));
    static const QRegularExpression dados(QStringLiteral("^gbak:\\s*restoring data for table (.+)$"));
    static const QRegularExpression registros(QStringLiteral("^gbak:\\s*(\\d+) records restored$"));
    SaidaRestauracao r;
    QString atual;
    for (const QString& l : saida) {
        if (l.startsWith(QLatin1String("gbak:")) &&
            l.contains(QLatin1String("finishing, closing, and going home")))
            r.concluida = true;
        else if (const auto m = tabela.match(l); m.hasMatch())
            r.tabelas << m.captured(1).trimmed();
        else if (const auto d = dados.match(l); d.hasMatch())
            atual = d.captured(1).trimmed();
        else if (const auto n = registros.match(l); n.hasMatch() && !atual.isEmpty())
            r.linhas[atual] = n.captured(1).toLongLong(); // the last count of a table is its total
    }
    return r;
}

QString identificador(const QString& nome) {
    return QLatin1Char('"') + QString(nome).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

QString semAlteracao() {
    return QStringLiteral("\r\nNada foi restaurado: o banco de dados continua como estava.");
}

QString textoCortado(const QString& arquivo) {
    return QStringLiteral("O backup %1 está incompleto (o arquivo foi cortado ou está danificado).")
               .arg(QDir::toNativeSeparators(arquivo)) +
           semAlteracao();
}

// The user's text for a restore gbak refused; gbak's own words go to the log only when they say what the
// file is (no backup, cut short).
QString textoRecusa(const QString& arquivo, const QString& saidaGbak) {
    GravaLog(QStringLiteral("Restauração de %1 recusada; saída do gbak:\r\n").arg(arquivo) + saidaGbak);
    if (saidaGbak.contains(QLatin1String("expected backup description record")) ||
        saidaGbak.contains(QLatin1String("not a valid backup")))
        return QStringLiteral("O arquivo %1 não é um backup do banco de dados.")
                   .arg(QDir::toNativeSeparators(arquivo)) +
               semAlteracao();
    if (saidaGbak.contains(QLatin1String("Backup incomplete")) ||
        saidaGbak.contains(QLatin1String("unexpected end of file")))
        return textoCortado(arquivo);
    return textoErroServico(saidaGbak, true);
}

} // namespace

namespace {

// The other attachments of `c`'s database, as the user knows them: the computer (host name and address)
// and the program of each.
QStringList outrasConexoes(Conexao& c) {
    Consulta q(c, QStringLiteral("SELECT MON$REMOTE_HOST, MON$REMOTE_ADDRESS, MON$REMOTE_PROCESS FROM "
                                 "MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND "
                                 "COALESCE(MON$SYSTEM_FLAG, 0) = 0 ORDER BY MON$ATTACHMENT_ID"));
    q.executar();
    QStringList r;
    while (q.proximo()) {
        const QString host = q.texto(QStringLiteral("MON$REMOTE_HOST")).trimmed();
        const QString endereco = q.texto(QStringLiteral("MON$REMOTE_ADDRESS")).trimmed();
        const QString programa = QFileInfo(q.texto(QStringLiteral("MON$REMOTE_PROCESS"))
                                               .trimmed()
                                               .replace(QLatin1Char('\\'), QLatin1Char('/')))
                                     .fileName();
        QString t = host.isEmpty() && endereco.isEmpty() ? QStringLiteral("este computador")
                    : host.isEmpty()                     ? QStringLiteral("computador %1").arg(endereco)
                    : endereco.isEmpty() || endereco == host
                        ? QStringLiteral("computador %1").arg(host)
                        : QStringLiteral("computador %1 (%2)").arg(host, endereco);
        if (!programa.isEmpty())
            t += QStringLiteral(", programa ") + programa;
        r << t;
    }
    return r;
}

// The refusal of a restore while other terminals use the database, naming them; the engine's own words, when
// there are any, go to the log.
Erro recusaEmUso(const QStringList& conexoes, const QString& textoMotor = {}) {
    if (!textoMotor.isEmpty())
        GravaLog(
            QStringLiteral("Restauração recusada: o banco de dados está em uso; mensagem do servidor:\r\n") +
            textoMotor);
    const QString quem = conexoes.isEmpty()
                             ? QStringLiteral("o banco de dados está aberto em outro terminal.")
                             : QStringLiteral("o banco de dados está aberto em %1 outro(s) terminal(is): %2.")
                                   .arg(conexoes.size())
                                   .arg(conexoes.join(QStringLiteral("; ")));
    return Erro(QStringLiteral("Existem conexões ativas com o banco de dados.\r\nErro informado: ") + quem +
                QStringLiteral("\r\nFeche todas as janelas do sistema e tente novamente, caso o problema "
                               "persista entre em contato com o suporte técnico."));
}

// The other attachments of database `banco` (through `servidor`, the connection's host, when set).
QStringList conexoesDoBanco(const Conexao& modelo, const QString& banco) {
    const QSqlDatabase db = modelo.db();
    Conexao c(QStringLiteral("restauracao-uso"));
    c.configurar(modelo.servidor(), banco, db.userName(), db.password(), db.port());
    c.conectar();
    QStringList r;
    try {
        r = outrasConexoes(c);
    } catch (const Erro&) {
        c.desconectar();
        throw;
    }
    c.desconectar();
    return r;
}

} // namespace

QStringList BackupRestauracao::restaurarCopia(const QStringList& argumentos, const QString& arquivo) {
    QStringList saida;
    try {
        pos::rodarGbak(
            m_conexao, argumentos, [&](const QString& l) { saida << l; }, m_gbak);
    } catch (const Erro& e) {
        throw Erro(textoRecusa(arquivo, e.mensagem()));
    }
    return saida;
}

void BackupRestauracao::conferirCopia(const QString& copia, const QStringList& saida,
                                      const QString& arquivo) const {
    const SaidaRestauracao r = lerSaidaRestauracao(saida);
    const auto cortado = [&](const QString& motivo) {
        GravaLog(QStringLiteral("Restauração de %1 recusada: %2; saída do gbak:\r\n").arg(arquivo, motivo) +
                 saida.join(QStringLiteral("\r\n")));
        return Erro(textoCortado(arquivo));
    };
    if (!r.concluida)
        throw cortado(QStringLiteral("o gbak não chegou ao fim do arquivo"));
    const QSqlDatabase db = m_conexao.db();
    Conexao c(QStringLiteral("restauracao-conferencia"));
    c.configurar(m_conexao.servidor(), copia, db.userName(), db.password(), db.port());
    try {
        c.conectar();
    } catch (const Erro& e) {
        throw cortado(QStringLiteral("a cópia restaurada não abre (%1)").arg(e.mensagem()));
    }
    try {
        Consulta estado(c, QStringLiteral("SELECT MON$SHUTDOWN_MODE FROM MON$DATABASE"));
        estado.executar();
        if (!estado.proximo() || estado.inteiro(QStringLiteral("MON$SHUTDOWN_MODE")) != 0)
            throw cortado(QStringLiteral("a cópia restaurada ficou fora de uso (shutdown)"));
        QSet<QString> existentes;
        Consulta tabelas(c, QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                                           "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
        tabelas.executar();
        while (tabelas.proximo())
            existentes.insert(tabelas.valor(0).toString());
        for (const QString& t : r.tabelas)
            if (!existentes.contains(t))
                throw cortado(QStringLiteral("falta a tabela %1").arg(t));
        for (auto it = r.linhas.cbegin(); it != r.linhas.cend(); ++it) {
            if (!existentes.contains(it.key()))
                throw cortado(QStringLiteral("falta a tabela %1").arg(it.key()));
            Consulta n(c, QStringLiteral("SELECT COUNT(*) FROM ") + identificador(it.key()));
            n.executar();
            if (!n.proximo() || n.valor(0).toLongLong() != it.value())
                throw cortado(QStringLiteral("a tabela %1 não tem as %2 linhas do backup")
                                  .arg(it.key())
                                  .arg(it.value()));
        }
        // A database of this program always has its settings row.
        bool configuracao = false;
        if (existentes.contains(QStringLiteral("CONFIG"))) {
            Consulta config(c, QStringLiteral("SELECT COUNT(*) FROM CONFIG"));
            config.executar();
            configuracao = config.proximo() && config.valor(0).toLongLong() > 0;
        }
        if (!configuracao) {
            GravaLog(QStringLiteral("Restauração de %1 recusada: o banco do backup não tem a tabela CONFIG "
                                    "preenchida")
                         .arg(arquivo));
            throw Erro(QStringLiteral("O arquivo %1 não é um backup do banco de dados deste sistema.")
                           .arg(QDir::toNativeSeparators(arquivo)) +
                       semAlteracao());
        }
    } catch (const Erro&) {
        c.desconectar();
        throw;
    }
    c.desconectar();
}

void BackupRestauracao::restaurar(const QString& arquivo) {
    const QString banco = m_conexao.banco();
    // gbak's replace drops the database before it reads the backup: a bad file would leave the shop without
    // data. The backup is first restored into a new file beside the database and checked; only then is the
    // database replaced, and its copy ("<banco>.anterior") is kept until the new one opens.
    const QString novo = banco + QStringLiteral(".restaurando");
    m_conexao.desconectar();
    QString falha;
    std::optional<Troca> troca;
    try {
        troca = m_conexao.servidor().isEmpty() ? restaurarLocal(arquivo, banco, novo)
                                               : restaurarNoServidor(arquivo, banco, novo);
    } catch (const Erro& e) {
        falha = e.mensagem();
    }
    try {
        m_conexao.conectar();
    } catch (const Erro& e) {
        if (!troca) {
            // The restore's own message stays first: the reopening failed because of it.
            if (falha.isEmpty())
                throw;
            throw Erro(falha + QStringLiteral("\r\nO banco de dados não pôde ser reaberto: ") + e.mensagem());
        }
        GravaLog(QStringLiteral("Restauração de %1: o banco restaurado não abriu (%2); o anterior volta")
                     .arg(arquivo, e.mensagem()));
        QString volta;
        try {
            troca->desfazer();
            m_conexao.conectar();
        } catch (const Erro& e2) {
            volta =
                QStringLiteral("\r\nO banco de dados anterior não pôde ser reposto (%1); sua cópia está em "
                               "%2.")
                    .arg(e2.mensagem(), troca->anterior);
        }
        throw Erro(QStringLiteral("O banco de dados restaurado não pôde ser aberto: ") + e.mensagem() +
                   (volta.isEmpty() ? QStringLiteral("\r\nO banco de dados anterior foi reposto.") : volta));
    }
    if (troca)
        troca->descartar();
    if (!falha.isEmpty())
        throw Erro(falha);
}

BackupRestauracao::Troca BackupRestauracao::restaurarLocal(const QString& arquivo, const QString& banco,
                                                           const QString& novo) {
    QFile::remove(novo);
    try {
        conferirCopia(novo,
                      restaurarCopia({QStringLiteral("-c"), QStringLiteral("-v"), arquivo, novo}, arquivo),
                      arquivo);
        // Another program on this computer with the database open would go on writing into the old file.
        if (const QStringList outras = conexoesDoBanco(m_conexao, banco); !outras.isEmpty())
            throw recusaEmUso(outras);
        const QString anterior = banco + QStringLiteral(".anterior");
        QFile::remove(anterior);
        if (!QFile::rename(banco, anterior))
            throw Erro(textoErroServico(QStringLiteral("database %1 is in use").arg(banco), true));
        if (!QFile::rename(novo, banco)) {
            QFile::rename(anterior, banco);
            throw Erro(textoErroServico(QStringLiteral("cannot replace %1").arg(banco), true));
        }
        return Troca{anterior, [anterior] { QFile::remove(anterior); },
                     [banco, anterior] {
                         QFile::remove(banco);
                         if (!QFile::rename(anterior, banco))
                             throw Erro(QStringLiteral("não foi possível renomear %1").arg(anterior));
                     }};
    } catch (const Erro&) {
        QFile::remove(novo);
        throw;
    }
}

void BackupRestauracao::copiarNoServidor(const QString& origem, const QString& destino) {
    // The server's files are reached only through it: a backup of `origem` streamed into a restore of
    // `destino`, both on the server's service manager.
    const QSqlDatabase db = m_conexao.db();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!db.userName().isEmpty())
        env.insert(QStringLiteral("ISC_USER"), db.userName());
    if (!db.password().isEmpty())
        env.insert(QStringLiteral("ISC_PASSWORD"), db.password());
    const QStringList servico = pos::servicoGbak(m_conexao);
    QProcess leitura, gravacao;
    leitura.setProcessEnvironment(env);
    gravacao.setProcessEnvironment(env);
    leitura.setStandardOutputProcess(&gravacao);
    gravacao.setProcessChannelMode(QProcess::MergedChannels);
    gravacao.start(m_gbak, QStringList{QStringLiteral("-rep"), QStringLiteral("-v")}
                               << servico << QStringLiteral("stdin") << destino);
    leitura.start(m_gbak, QStringList{QStringLiteral("-b")} << servico << origem << QStringLiteral("stdout"));
    // The restore's output is read while it runs (it ends once the backup's stream does); the backup writes
    // only its errors.
    gravacao.waitForFinished(-1);
    leitura.waitForFinished(-1);
    const QString erros = QString::fromLocal8Bit(leitura.readAllStandardError());
    const QStringList saida = QString::fromLocal8Bit(gravacao.readAll()).split(QLatin1Char('\n'));
    QStringList linhas;
    for (const QString& l : saida)
        if (!l.trimmed().isEmpty())
            linhas << l.trimmed();
    const bool falhou = leitura.exitStatus() != QProcess::NormalExit || leitura.exitCode() != 0 ||
                        gravacao.exitStatus() != QProcess::NormalExit || gravacao.exitCode() != 0;
    if (falhou) {
        QString motivo = erros.trimmed() + QLatin1Char('\n') + linhas.join(QLatin1Char('\n'));
        if (!db.password().isEmpty())
            motivo.replace(db.password(), QStringLiteral("***"));
        throw Erro(motivo.trimmed().isEmpty() ? leitura.errorString() : motivo.trimmed());
    }
    conferirCopia(destino, linhas, origem);
}

BackupRestauracao::Troca BackupRestauracao::restaurarNoServidor(const QString& arquivo, const QString& banco,
                                                                const QString& novo) {
    const QSqlDatabase db = m_conexao.db();
    const auto apagar = [this, db](const QString& caminho) {
        try {
            apagarArquivoBanco(caminho, db.userName(), db.password(), m_conexao.servidor(), db.port());
        } catch (const Erro& e) {
            GravaLog(QStringLiteral("Restauração: ") + e.mensagem());
        }
    };
    const QStringList servico = pos::servicoGbak(m_conexao);
    // Another terminal connected: refused before anything is done, naming the terminals.
    if (const QStringList outras = conexoesDoBanco(m_conexao, banco); !outras.isEmpty())
        throw recusaEmUso(outras);
    // The proof: the backup restored whole into a copy of its own. A file left there by an earlier attempt
    // is only ever that copy: replacing it drops nothing of the shop's.
    try {
        conferirCopia(novo,
                      restaurarCopia(QStringList{QStringLiteral("-rep"), QStringLiteral("-v")}
                                         << servico << arquivo << novo,
                                     arquivo),
                      arquivo);
    } catch (const Erro&) {
        apagar(novo);
        throw;
    }
    apagar(novo);

    const QString anterior = banco + QStringLiteral(".anterior");
    try {
        copiarNoServidor(banco, anterior);
    } catch (const Erro& e) {
        apagar(anterior);
        GravaLog(QStringLiteral("Restauração: cópia de %1 falhou: %2").arg(banco, e.mensagem()));
        throw Erro(QStringLiteral("Não foi possível guardar uma cópia do banco de dados atual antes de "
                                  "restaurar.") +
                   semAlteracao() + QLatin1String("\r\n") + textoErroServico(e.mensagem(), false));
    }
    const auto reporAnterior = [this, banco, anterior] { copiarNoServidor(anterior, banco); };
    // Refused while another terminal is connected, before anything is dropped.
    QStringList saida;
    bool restaurou = false;
    try {
        pos::rodarGbak(
            m_conexao,
            QStringList{QStringLiteral("-rep"), QStringLiteral("-v")} << servico << arquivo << banco,
            [&](const QString& l) { saida << l; }, m_gbak);
        restaurou = true;
        conferirCopia(banco, saida, arquivo);
    } catch (const Erro& e) {
        // A terminal that connected meanwhile makes the server refuse the drop: named, the engine's words in
        // the log.
        QString texto = restaurou ? e.mensagem() : textoErroServico(e.mensagem(), true);
        if (!restaurou && texto.startsWith(QLatin1String("Existem conexões ativas"))) {
            QStringList outras;
            try {
                outras = conexoesDoBanco(m_conexao, banco);
            } catch (const Erro&) {
            }
            texto = recusaEmUso(outras, e.mensagem()).mensagem();
        }
        // Refused before the drop: the database is there, online, as it was.
        bool intacto = false;
        try {
            Conexao c(QStringLiteral("restauracao-intacto"));
            c.configurar(m_conexao.servidor(), banco, db.userName(), db.password(), db.port());
            c.conectar();
            Consulta estado(c, QStringLiteral("SELECT MON$SHUTDOWN_MODE FROM MON$DATABASE"));
            estado.executar();
            intacto = estado.proximo() && estado.inteiro(QStringLiteral("MON$SHUTDOWN_MODE")) == 0 &&
                      !saida.join(QLatin1Char('\n')).contains(QLatin1String("restoring"));
            c.desconectar();
        } catch (const Erro&) {
        }
        if (!intacto) {
            try {
                reporAnterior();
            } catch (const Erro& e2) {
                GravaLog(QStringLiteral("Restauração: o banco anterior não pôde ser reposto: ") +
                         e2.mensagem());
                throw Erro(texto + QStringLiteral(
                                       "\r\nO banco de dados anterior não pôde ser reposto; sua cópia está "
                                       "no servidor em %1.")
                                       .arg(anterior));
            }
        }
        apagar(anterior);
        throw Erro(texto);
    }
    return Troca{anterior, [apagar, anterior] { apagar(anterior); }, [reporAnterior] { reporAnterior(); }};
}

} // namespace ortaga::admin
