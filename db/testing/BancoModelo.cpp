#include "BancoModelo.h"

#include "BancoIni.h"
#include "FirebirdEmbutido.h"
#include "Schema.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace ortaga::test {

namespace {

struct Modelo {
    QString caminho;
    ~Modelo() {
        if (!caminho.isEmpty())
            QFile::remove(caminho);
    }
};

Modelo& modelo() {
    static Modelo m;
    return m;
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
    if (!modelo().caminho.isEmpty())
        return modelo().caminho;
    ensureApplication();
    prepararFirebirdTeste();
    const QString caminho =
        QDir(QDir::tempPath())
            .filePath(QStringLiteral("ortaga-modelo-%1-%2.fdb").arg(getuid()).arg(getpid()));
    QFile::remove(caminho);
    criarBancoNovo(caminho, QString::fromLatin1(BancoIni::UsuarioPadrao),
                   QString::fromLatin1(BancoIni::SenhaPadrao));
    modelo().caminho = caminho;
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

} // namespace ortaga::test
