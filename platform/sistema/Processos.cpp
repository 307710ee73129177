#include "Dados.h"

#include "Configuracoes.h"
#include "GravaLog.h"
#include "ui/Mensagens.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTimer>

#include <csignal>
#include <pthread.h>

using ortaga::Consulta;

namespace {

// Children start with the termination signals the program blocks for itself unblocked again.
void prepararFilho(QProcess& p)
{
    p.setChildProcessModifier([] {
        sigset_t s;
        sigemptyset(&s);
        sigaddset(&s, SIGTERM);
        sigaddset(&s, SIGINT);
        pthread_sigmask(SIG_UNBLOCK, &s, nullptr);
    });
}

QString nomeExecutavel(const QString& pid)
{
    const QString exe = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
    if (!exe.isEmpty())
        return QFileInfo(exe).fileName();
    QFile cmd(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (cmd.open(QIODevice::ReadOnly)) {
        const QByteArray primeiro = cmd.readAll().split('\0').value(0);
        if (!primeiro.isEmpty())
            return QFileInfo(QString::fromLocal8Bit(primeiro)).fileName();
    }
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    if (comm.open(QIODevice::ReadOnly))
        return QString::fromLocal8Bit(comm.readAll()).trimmed();
    return QString();
}

} // namespace

void TDados::GetOpenProcess(QStringList& List)
{
    List.clear();
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& pid : pids) {
        bool ok = false;
        pid.toInt(&ok);
        if (!ok)
            continue;
        const QString nome = nomeExecutavel(pid);
        if (!nome.isEmpty())
            List << nome;
    }
}

bool VerificaExeWin(const QString& sFileName)
{
    auto semExe = [](QString n) {
        if (n.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
            n.chop(4);
        return n;
    };
    const QString procurado = semExe(QFileInfo(sFileName).fileName());
    QStringList lista;
    TDados::GetOpenProcess(lista);
    for (const QString& n : lista)
        if (semExe(n).compare(procurado, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool TDados::RunAsAdmin(const QString& filename, bool Visible, const QString& Parameters)
{
    Q_UNUSED(Visible);
    QProcess p;
    prepararFilho(p);
    p.setProgram(filename);
    p.setArguments(QProcess::splitCommand(Parameters));
    return p.startDetached();
}

void TDados::ExecuteAndWaitEx(const QString& CommandLine)
{
    QStringList partes = QProcess::splitCommand(CommandLine);
    if (partes.isEmpty())
        throw ortaga::Erro(QStringLiteral("Comando vazio"));
    QProcess p;
    prepararFilho(p);
    p.start(partes.takeFirst(), partes);
    if (!p.waitForStarted(10000))
        throw ortaga::Erro(p.errorString());
    while (!p.waitForFinished(50))
        QCoreApplication::processEvents();
}

int TDados::WinExecAndWait32(const QString& Filename, int Visibility)
{
    Q_UNUSED(Visibility);
    QStringList partes = QProcess::splitCommand(Filename.left(512));
    if (partes.isEmpty())
        return -1;
    QProcess p;
    prepararFilho(p);
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(partes.takeFirst(), partes);
    if (!p.waitForStarted(10000))
        return -1;
    while (!p.waitForFinished(50))
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

QString ObterVersaoSO()
{
    return QSysInfo::prettyProductName() + QLatin1String("   ") + QSysInfo::productVersion() + QLatin1String("   ") +
           QSysInfo::kernelVersion();
}

void TDados::AtualizarSistemaFTP()
{
    if (atualizadorSistema)
        atualizadorSistema(GetBuildInfo());
}

QList<TDados::CidadeIBGE> TDados::buscarCidadesIBGE(const QString& uf)
{
    const QString modelo = ortaga::Configuracoes::ler().urlIbge;
    if (!uf.contains(QRegularExpression(QStringLiteral("^[A-Za-z]{2}$"))))
        throw ortaga::Erro(QStringLiteral("UF inválida: %1").arg(uf));
    QNetworkAccessManager rede;
    QNetworkRequest pedido(QUrl(modelo.arg(uf.toUpper())));
    pedido.setTransferTimeout(30000);
    QNetworkReply* resposta = rede.get(pedido);
    QEventLoop espera;
    QObject::connect(resposta, &QNetworkReply::finished, &espera, &QEventLoop::quit);
    espera.exec();
    resposta->deleteLater();
    if (resposta->error() != QNetworkReply::NoError)
        throw ortaga::Erro(QStringLiteral("Erro ao consultar as cidades de %1: %2").arg(uf, resposta->errorString()));
    const QJsonDocument doc = QJsonDocument::fromJson(resposta->readAll());
    if (!doc.isArray())
        throw ortaga::Erro(QStringLiteral("Resposta inválida da consulta de cidades de %1").arg(uf));
    QList<CidadeIBGE> cidades;
    for (const QJsonValue& v : doc.array()) {
        const QJsonObject o = v.toObject();
        CidadeIBGE c;
        c.codigo = o.value(QStringLiteral("id")).toInt();
        c.nome = o.value(QStringLiteral("nome")).toString();
        c.codUF = c.codigo / 100000; // the municipality code starts with the state's
        c.uf = uf.toUpper();
        if (c.codigo > 0 && !c.nome.isEmpty())
            cidades << c;
    }
    return cidades;
}

void TDados::OrtaIBGE1BuscaEfetuada(const QString& uf, const QList<CidadeIBGE>& cidades)
{
    for (const CidadeIBGE& c : cidades) {
        try {
            Consulta busca(Conexao, QStringLiteral("SELECT 1 FROM CIDADE WHERE CODIGO = :CODIGO"));
            busca.bind(QStringLiteral(":CODIGO"), c.codigo).executar();
            if (busca.proximo())
                continue;
            Conexao.executar(QStringLiteral("INSERT INTO CIDADE (CODIGO, DESCRICAO, CODUF, UF) VALUES (:C, :D, :CU, :U)"),
                             {{QStringLiteral(":C"), c.codigo},
                              {QStringLiteral(":D"), c.nome.left(35)},
                              {QStringLiteral(":CU"), c.codUF},
                              {QStringLiteral(":U"), c.uf}});
            Conexao.commit();
        } catch (const ortaga::Erro& e) {
            GravaLog(QStringLiteral("Erro -139:  Erro ao consultar UF ") + uf + QStringLiteral("  ") + e.mensagem());
            ortaga::Mensagens::erro(QStringLiteral("Erro ao consultar UF ") + uf);
            return;
        }
    }
}

void TDados::AtualizaCidades()
{
    QStringList ufs;
    {
        Consulta c(Conexao, QStringLiteral("SELECT UF FROM CIDADE GROUP BY UF"));
        c.executar();
        while (c.proximo())
            ufs << c.texto(QStringLiteral("UF"));
    }
    for (const QString& uf : ufs) {
        if (uf == QLatin1String("DF") || uf.isEmpty())
            continue;
        OrtaIBGE1BuscaEfetuada(uf, buscarCidadesIBGE(uf));
    }
}
