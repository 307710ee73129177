#include "BancoTeste.h"

#include "Programa.h"
#include "TestSupport.h"
#include "db/FirebirdEmbutido.h"
#include "db/Schema.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#include <unistd.h>

namespace ortaga::test {

namespace {

struct Modelo {
    QString caminho;
    ~Modelo()
    {
        if (!caminho.isEmpty())
            QFile::remove(caminho);
    }
};

Modelo& modelo()
{
    static Modelo m;
    return m;
}

} // namespace

void prepararFirebirdTeste()
{
    if (!raizFirebird().isEmpty())
        return;
    const QString pasta = QDir(QDir::tempPath()).filePath(QStringLiteral("ortaga-firebird-%1").arg(getuid()));
    QString erro;
    if (!prepararRaizFirebird(pasta, &erro))
        throw Erro(erro);
}

QString bancoModelo()
{
    if (!modelo().caminho.isEmpty())
        return modelo().caminho;
    ensureApplication();
    prepararFirebirdTeste();
    const QString caminho =
        QDir(QDir::tempPath()).filePath(QStringLiteral("ortaga-modelo-%1-%2.fdb").arg(getuid()).arg(getpid()));
    QFile::remove(caminho);
    criarBancoNovo(caminho, QString::fromLatin1(BancoIni::UsuarioPadrao), QString::fromLatin1(BancoIni::SenhaPadrao));
    modelo().caminho = caminho;
    return caminho;
}

QString copiarBancoModelo(const QString& arquivo)
{
    const QString origem = bancoModelo();
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    QFile::remove(arquivo);
    if (!QFile::copy(origem, arquivo))
        throw Erro(QStringLiteral("Não foi possível copiar o banco modelo para %1").arg(arquivo));
    QFile::setPermissions(arquivo, QFile::ReadOwner | QFile::WriteOwner);
    return arquivo;
}

QStringList estruturaBanco(const Conexao& conexao)
{
    QStringList r;
    Consulta colunas(conexao,
                     "SELECT TRIM(RF.RDB$RELATION_NAME) || '.' || TRIM(RF.RDB$FIELD_NAME) || ' ' || F.RDB$FIELD_TYPE "
                     "|| '/' || COALESCE(F.RDB$FIELD_SUB_TYPE, 0) || '/' || COALESCE(F.RDB$FIELD_LENGTH, 0) || '/' || "
                     "COALESCE(F.RDB$FIELD_SCALE, 0) || '/' || COALESCE(F.RDB$FIELD_PRECISION, 0) || '/' || "
                     "COALESCE(RF.RDB$NULL_FLAG, 0) FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON "
                     "F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = "
                     "RF.RDB$RELATION_NAME WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0");
    colunas.executar();
    while (colunas.proximo())
        r << colunas.valor(0).toString();
    Consulta indices(conexao, "SELECT 'INDEX ' || TRIM(I.RDB$INDEX_NAME) || ' ' || TRIM(I.RDB$RELATION_NAME) || "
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

void BancoDadosTest::SetUp()
{
    ASSERT_TRUE(m_pasta.isValid());
    try {
        m_banco = copiarBancoModelo(QDir(m_pasta.path()).filePath(QStringLiteral("dados/dados.fdb")));
    } catch (const Erro& e) {
        FAIL() << e.mensagem().toStdString();
    }
    definirPastaPrograma(m_pasta.path());
    {
        QSettings ini(QDir(m_pasta.path()).filePath(QStringLiteral("Banco.ini")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("BD/IP"), QString());
        ini.setValue(QStringLiteral("BD/Path"), QStringLiteral("dados/dados.fdb"));
    }
    dados = std::make_unique<TDados>();
    ASSERT_TRUE(dados->DataModuleCreate()) << mensagens.textos().join(QLatin1Char('\n')).toStdString();
    mensagens.limpar();
}

void BancoDadosTest::TearDown()
{
    dados.reset();
    definirPastaPrograma(QString());
}

void BancoDadosTest::exec(const QString& sql, const Parametros& parametros)
{
    try {
        conexao().executar(sql, parametros);
    } catch (const Erro& e) {
        ADD_FAILURE() << sql.toStdString() << "\n" << e.mensagem().toStdString();
    }
}

QVariant BancoDadosTest::escalar(const QString& sql, const Parametros& parametros)
{
    try {
        Consulta c(conexao(), sql);
        c.bind(parametros).executar();
        return c.proximo() ? c.valor(0) : QVariant();
    } catch (const Erro& e) {
        ADD_FAILURE() << sql.toStdString() << "\n" << e.mensagem().toStdString();
    }
    return {};
}

} // namespace ortaga::test
