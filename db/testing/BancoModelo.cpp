#include "BancoModelo.h"

#include "BancoIni.h"
#include "DriverFirebird.h"
#include "FirebirdEmbutido.h"
#include "Schema.h"
#include "TestSupport.h"
#include "Versao.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

#include <ibase.h>

#include <unistd.h>

namespace ortaga::test {

namespace {

QString g_modelo;

// Templates not used for this long are left by older schemas: removed when a new one is made.
constexpr int DiasTemplateAntigo = 3;

void apagarModelosAntigos(const QDir& pasta, const QString& prefixo) {
    const QDateTime limite = QDateTime::currentDateTime().addDays(-DiasTemplateAntigo);
    for (const QFileInfo& f : pasta.entryInfoList({prefixo + QStringLiteral("*.fdb")}, QDir::Files))
        if (f.lastModified() < limite && f.lastRead() < limite)
            QFile::remove(f.absoluteFilePath());
}

} // namespace

void prepararFirebirdTeste() {
    if (!raizFirebird().isEmpty())
        return;
    const QString pasta = QDir(QDir::tempPath()).filePath(QStringLiteral("ortaga-firebird-%1").arg(getuid()));
    QString erro;
    if (!prepararRaizFirebird(pasta, &erro))
        throw Erro(erro);
}

QString bancoModelo() {
    if (!g_modelo.isEmpty())
        return g_modelo;
    ensureApplication();
    prepararFirebirdTeste();
    // One template per schema text (each binary links its own set of schema files), kept between runs and
    // shared by the binaries of the same set; made aside and renamed, so that a binary never copies a
    // template another one is still making.
    const QByteArray resumo =
        QCryptographicHash::hash((versaoPrograma() + QLatin1Char('\n') + scriptEmbutido()).toUtf8(),
                                 QCryptographicHash::Sha1)
            .toHex()
            .left(16);
    const QDir pasta(QDir::tempPath());
    const QString prefixo = QStringLiteral("ortaga-modelo-%1-").arg(getuid());
    const QString caminho = pasta.filePath(prefixo + QString::fromLatin1(resumo) + QStringLiteral(".fdb"));
    if (!QFileInfo::exists(caminho)) {
        apagarModelosAntigos(pasta, prefixo);
        const QString meu =
            pasta.filePath(QStringLiteral("ortaga-criando-%1-%2.fdb").arg(getuid()).arg(getpid()));
        QFile::remove(meu);
        // Made with the engine's page writes left to the system: a template can be made again, and the
        // schema's hundreds of commits cost seconds each on a busy disk otherwise.
        criarBancoNovo(meu, QString::fromLatin1(BancoIni::UsuarioPadrao),
                       QString::fromLatin1(BancoIni::SenhaPadrao), false);
        QFile::setPermissions(meu, QFile::ReadOwner | QFile::WriteOwner);
        if (!QFile::rename(meu, caminho))
            QFile::remove(meu); // another binary put the same template in place first
        if (!QFileInfo::exists(caminho))
            throw Erro(QStringLiteral("Não foi possível colocar o banco modelo em %1").arg(caminho));
    }
    g_modelo = caminho;
    return caminho;
}

QString copiarBancoModelo(const QString& arquivo) {
    const QString origem = bancoModelo();
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    QFile::remove(arquivo);
    if (!QFile::copy(origem, arquivo))
        throw Erro(QStringLiteral("Não foi possível copiar o banco modelo para %1").arg(arquivo));
    QFile::setPermissions(arquivo, QFile::ReadOwner | QFile::WriteOwner);
    return arquivo;
}

QStringList estruturaBanco(const Conexao& conexao) {
    QStringList r;
    Consulta colunas(
        conexao,
        "SELECT TRIM(RF.RDB$RELATION_NAME) || '.' || TRIM(RF.RDB$FIELD_NAME) || ' ' || F.RDB$FIELD_TYPE "
        "|| '/' || COALESCE(F.RDB$FIELD_SUB_TYPE, 0) || '/' || COALESCE(F.RDB$FIELD_LENGTH, 0) || '/' || "
        "COALESCE(F.RDB$FIELD_SCALE, 0) || '/' || COALESCE(F.RDB$FIELD_PRECISION, 0) || '/' || "
        "COALESCE(RF.RDB$NULL_FLAG, 0) FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON "
        "F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = "
        "RF.RDB$RELATION_NAME WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0");
    colunas.executar();
    while (colunas.proximo())
        r << colunas.valor(0).toString();
    Consulta indices(conexao,
                     "SELECT 'INDEX ' || TRIM(I.RDB$INDEX_NAME) || ' ' || TRIM(I.RDB$RELATION_NAME) || "
                     "' ' || COALESCE(I.RDB$UNIQUE_FLAG, 0) || ' ' || COALESCE(I.RDB$INDEX_TYPE, 0) FROM "
                     "RDB$INDICES I WHERE COALESCE(I.RDB$SYSTEM_FLAG, 0) = 0");
    indices.executar();
    while (indices.proximo())
        r << indices.valor(0).toString();
    Consulta gatilhos(conexao, "SELECT 'TRIGGER ' || TRIM(RDB$TRIGGER_NAME) FROM RDB$TRIGGERS WHERE "
                               "COALESCE(RDB$SYSTEM_FLAG, 0) = 0");
    gatilhos.executar();
    while (gatilhos.proximo())
        r << gatilhos.valor(0).toString();
    r.sort();
    return r;
}

QString planoConsulta(const Conexao& conexao, const QString& sql) {
    QSqlQuery q(conexao.db());
    if (!q.prepare(sql))
        return QStringLiteral("erro: ") + q.lastError().text();
    std::optional<isc_stmt_handle> comando = internal::comandoDe(q);
    if (!comando)
        return QString();
    ISC_STATUS_ARRAY status;
    char item = isc_info_sql_get_plan;
    std::vector<char> resposta(32000);
    if (isc_dsql_sql_info(status, &*comando, 1, &item, static_cast<short>(resposta.size() - 1),
                          resposta.data()) ||
        resposta[0] != isc_info_sql_get_plan)
        return QString();
    const int n = static_cast<int>(isc_vax_integer(resposta.data() + 1, 2));
    return QString::fromUtf8(resposta.data() + 3, n).simplified();
}

} // namespace ortaga::test
