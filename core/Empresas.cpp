#include "Empresas.h"

#include "FiltroSql.h"
#include "Numerador.h"

namespace ortaga {

Empresas::Empresas(Conexao& conexao) : m_conexao(conexao) {}

bool Empresas::alguma() {
    Consulta c(m_conexao, QStringLiteral("SELECT FIRST 1 CODIGO FROM EMPRESA"));
    c.executar();
    return c.proximo();
}

Consulta Empresas::linha(int empresa) {
    Consulta c(m_conexao);
    if (empresa > 0) {
        c.preparar(QStringLiteral("SELECT * FROM EMPRESA WHERE CODIGO = :CODIGO"));
        c.bind(QStringLiteral("CODIGO"), empresa);
    } else {
        c.preparar(QStringLiteral("SELECT FIRST 1 * FROM EMPRESA ORDER BY CODIGO"));
    }
    c.executar();
    return c;
}

Lista Empresas::lista() {
    Lista r;
    Consulta c(m_conexao, QStringLiteral("SELECT CODIGO, FANTASIA FROM EMPRESA ORDER BY CODIGO"));
    c.executar();
    while (c.proximo())
        r.append({c.valor(QStringLiteral("CODIGO")), c.texto(QStringLiteral("FANTASIA"))});
    return r;
}

QString Empresas::campo(int empresa, const QString& coluna) {
    exigirIdentificador(coluna);
    try {
        Consulta c(m_conexao, QStringLiteral("SELECT %1 FROM EMPRESA WHERE CODIGO = :C").arg(coluna));
        c.bind(QStringLiteral(":C"), empresa).executar();
        return c.proximo() ? c.texto(coluna) : QString();
    } catch (const ErroBanco&) {
        return {}; // a column of a newer schema than this database's
    }
}

QString Empresas::tipoAplicativo(int empresa) {
    try {
        Consulta c(m_conexao,
                   QStringLiteral("SELECT TIPO_APLICATIVO FROM VENDAS_PARAMETROS WHERE EMPRESA = :E"));
        c.bind(QStringLiteral(":E"), empresa).executar();
        return c.proximo() ? c.texto(QStringLiteral("TIPO_APLICATIVO")) : QString();
    } catch (const ErroBanco&) {
        return {};
    }
}

int Empresas::novoCodigo() {
    return static_cast<int>(proximaChave(m_conexao, QStringLiteral("EMPRESA"), QStringLiteral("CODIGO")));
}

void Empresas::criar(int codigo, const admin::Valores& informados, const QString& pastaPrograma,
                     const admin::Valores& parametros, const std::function<void()>& tambem) {
    Transacao t(m_conexao);
    admin::inserirEmpresa(m_conexao, codigo, informados);
    admin::criarConfigGlobal(m_conexao);
    admin::criarParametrosEmpresa(m_conexao, codigo, pastaPrograma, parametros);
    admin::preencherCodigosIbge(m_conexao, codigo, pastaPrograma);
    admin::criarImpostosPadrao(m_conexao, codigo);
    if (tambem)
        tambem();
    t.commit();
}

} // namespace ortaga
