#include "ConfigGlobal.h"

namespace ortaga {

ConfigGlobal::ConfigGlobal(Conexao& conexao) : m_conexao(conexao) {}

QString ConfigGlobal::texto(const char* coluna) {
    try {
        Consulta c(m_conexao, QStringLiteral("SELECT FIRST 1 %1 FROM CONFIG").arg(QLatin1String(coluna)));
        c.executar();
        return c.proximo() ? c.texto(QLatin1String(coluna)) : QString();
    } catch (const Erro&) {
        return {};
    }
}

QString ConfigGlobal::linkTreinamento() {
    return texto("LINK_TREINAMENTO");
}

QString ConfigGlobal::telaAbertura() {
    return texto("TELA_ABERTURA");
}

bool ConfigGlobal::personalizacaoBloqueada() {
    return texto("BLOQUEAR_PERSONALIZACAO") == QLatin1String("S");
}

void ConfigGlobal::gravarTelaAbertura(const QString& arquivo) {
    m_conexao.executar(QStringLiteral("UPDATE CONFIG SET TELA_ABERTURA = :T"),
                       {{QStringLiteral(":T"), arquivo}});
    m_conexao.commit();
}

} // namespace ortaga
