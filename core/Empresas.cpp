/*
 * Reads company data for the core screens and writes everything a new company needs on the first
 * run. The readers each run one query and report a missing row as an empty result instead of an
 * error. For a new company, novoCodigo supplies the key that is then passed to criar, which does
 * all its inserts inside one transaction.
 */
#include "Empresas.h"

#include "FiltroSql.h"
#include "Numerador.h"

namespace ortaga {

Empresas::Empresas(Conexao& conexao) : m_conexao(conexao) {}

// Fetches at most one row, since only its existence matters.
bool Empresas::alguma() {
    Consulta c(m_conexao, QStringLiteral("SELECT FIRST 1 CODIGO FROM EMPRESA"));
    c.executar();
    return c.proximo();
}

// A positive code must match exactly and gives nullopt otherwise. Zero or less takes the lowest
// CODIGO, so nullopt then means the table is empty.
std::optional<EmpresaImpressa> Empresas::impressa(int empresa) {
    const QString colunas = QStringLiteral("CODIGO, RAZAO, FANTASIA, CNPJ, IE, IM, ENDERECO, NUMERO, "
                                           "COMPLEMENTO, BAIRRO, CIDADE, UF, CEP, FONE, "
                                           "FAX, EMAIL, SITE, LOGOMARCA, OBS_CARNE");
    Consulta c(m_conexao);
    if (empresa > 0) {
        c.preparar(QStringLiteral("SELECT %1 FROM EMPRESA WHERE CODIGO = :CODIGO").arg(colunas));
        c.bind(QStringLiteral("CODIGO"), empresa);
    } else {
        c.preparar(QStringLiteral("SELECT FIRST 1 %1 FROM EMPRESA ORDER BY CODIGO").arg(colunas));
    }
    c.executar();
    if (!c.proximo())
        return std::nullopt;
    // Fields are read by column name, so a new field needs its column added to colunas as well.
    const auto t = [&](const char* coluna) { return c.texto(QLatin1String(coluna)); };
    EmpresaImpressa e;
    e.codigo = int(c.inteiro(QStringLiteral("CODIGO")));
    e.razao = t("RAZAO");
    e.fantasia = t("FANTASIA");
    e.cnpj = t("CNPJ");
    e.ie = t("IE");
    e.im = t("IM");
    e.endereco = t("ENDERECO");
    e.numero = t("NUMERO");
    e.complemento = t("COMPLEMENTO");
    e.bairro = t("BAIRRO");
    e.cidade = t("CIDADE");
    e.uf = t("UF");
    e.cep = t("CEP");
    e.fone = t("FONE");
    e.fax = t("FAX");
    e.email = t("EMAIL");
    e.site = t("SITE");
    // The logo is binary, so it is taken as raw bytes instead of passing through texto.
    e.logomarca = c.valor(QStringLiteral("LOGOMARCA")).toByteArray();
    e.obsCarne = t("OBS_CARNE");
    return e;
}

Lista Empresas::lista() {
    Lista r;
    Consulta c(m_conexao, QStringLiteral("SELECT CODIGO, FANTASIA FROM EMPRESA ORDER BY CODIGO"));
    c.executar();
    while (c.proximo())
        r.append({c.valor(QStringLiteral("CODIGO")), c.texto(QStringLiteral("FANTASIA"))});
    return r;
}

// A column name cannot be a bound parameter, so it is pasted into the statement;
// exigirIdentificador must therefore run first. It sits outside the try, so a refused name reaches
// the caller and does not turn into an empty text.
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

// Any database error also gives an empty text, so an empty result does not prove that the setting
// is blank.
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

// The commit is the last step, so an exception from any insert or from tambem leaves before it and
// the company is not left half created.
void Empresas::criar(int codigo, const admin::Valores& informados, const QString& pastaPrograma,
                     const admin::Valores& parametros, const std::function<void()>& tambem) {
    Transacao t(m_conexao);
    admin::inserirEmpresa(m_conexao, codigo, informados);
    admin::criarConfigGlobal(m_conexao);
    admin::criarParametrosEmpresa(m_conexao, codigo, pastaPrograma, parametros);
    admin::preencherCodigosIbge(m_conexao, codigo, pastaPrograma);
    admin::criarImpostosPadrao(m_conexao, codigo);
    // An empty std::function throws when called, and the default argument is empty, hence the
    // test.
    if (tambem)
        tambem();
    t.commit();
}

} // namespace ortaga
