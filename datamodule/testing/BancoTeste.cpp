/*
 * Gives each database test its own folder, database copy and connected data module, and takes them
 * down in reverse order. The SQL helpers turn an engine error into a test failure and let the test
 * go on.
 */
#include "BancoTeste.h"

#include "Programa.h"

#include <QDir>
#include <QSettings>

namespace ortaga::test {

void BancoDadosTest::SetUp() {
    ASSERT_TRUE(m_pasta.isValid());
    try {
        m_banco = copiarBancoModelo(QDir(m_pasta.path()).filePath(QStringLiteral("dados/dados.fdb")));
    } catch (const Erro& e) {
        FAIL() << e.mensagem().toStdString();
    }
    definirPastaPrograma(m_pasta.path());
    {
        // The block ends the QSettings object, which writes the file out before DataModuleCreate
        // needs it.
        QSettings ini(QDir(m_pasta.path()).filePath(QStringLiteral("Banco.ini")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("BD/IP"), QString());
        ini.setValue(QStringLiteral("BD/Path"), QStringLiteral("dados/dados.fdb"));
    }
    dados = std::make_unique<TDados>();
    ASSERT_TRUE(dados->DataModuleCreate()) << mensagens.textos().join(QLatin1Char('\n')).toStdString();
    contexto = std::make_unique<Contexto>(*dados);
    // Drops start-up messages so that a test sees only its own.
    mensagens.limpar();
}

void BancoDadosTest::TearDown() {
    // The context was built on *dados, so it goes first.
    contexto.reset();
    dados.reset();
    definirPastaPrograma(QString());
}

void BancoDadosTest::exec(const QString& sql, const Parametros& parametros) {
    try {
        conexao().executar(sql, parametros);
    } catch (const Erro& e) {
        ADD_FAILURE() << sql.toStdString() << "\n" << e.mensagem().toStdString();
    }
}

QVariant BancoDadosTest::escalar(const QString& sql, const Parametros& parametros) {
    try {
        Consulta c(conexao(), sql);
        c.bind(parametros).executar();
        // No row and a null value both return a null variant.
        return c.proximo() ? c.valor(0) : QVariant();
    } catch (const Erro& e) {
        ADD_FAILURE() << sql.toStdString() << "\n" << e.mensagem().toStdString();
    }
    return {};
}

} // namespace ortaga::test
