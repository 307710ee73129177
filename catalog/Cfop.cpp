/*
 * Maintains the CFOP codes and reads and writes the interstate ICMS rates. Cfops describes its
 * table to CadastroRegistros and shuts off insertion and deletion by throwing. TabelaIcms has a
 * column per destination, and a column name can't be a bound parameter, so coluna maps a state to
 * the text put into the SQL, while origins and rates are bound.
 */
#include "Cfop.h"
#include "CatalogoInterno.h"

namespace ortaga {

namespace {

QString colunaOuErro(const QString& uf) {
    // gravar and aliquota take their column name from here: only one of the listed states yields a
    // name, anything else throws before a statement is built.
    const QString c = TabelaIcms::coluna(uf);
    if (c.isEmpty())
        throw Erro(QStringLiteral("Estado inválido na tabela de ICMS: \"%1\"").arg(uf));
    return c;
}

} // namespace

Cfops::Cfops(Conexao& conexao, const Sessao& sessao)
    : CadastroRegistros(conexao, sessao,
                        {QStringLiteral("CFOP"),
                         Codigo,
                         {Descricao, QStringLiteral("TIPO"), QStringLiteral("OPERACAO"),
                          QStringLiteral("MOV_ES"), QStringLiteral("ATIVO")},
                         {Codigo, Descricao, QStringLiteral("ATIVO")},
                         {Codigo, Descricao},
                         QStringLiteral("SELECT * FROM CFOP WHERE CODIGO > 0 /*where*/ /*ordem*/"),
                         false}) {}

Registro Cfops::novoRegistro() {
    throw Erro(QStringLiteral("Os códigos CFOP não são incluídos nesta tela."));
}

void Cfops::excluir(const QVariant&) {
    throw Erro(QStringLiteral("Os códigos CFOP não são excluídos nesta tela."));
}

void Cfops::validarRegistro(Registro& linha, bool inserindo) {
    // Also refuses an insertion whose record did not come from novoRegistro.
    if (inserindo)
        throw Erro(QStringLiteral("Os códigos CFOP não são incluídos nesta tela."));
    if (textoCampo(linha, Descricao).isEmpty())
        throw ErroCampo(Descricao, QStringLiteral("Digite a descrição"));
}

TabelaIcms::TabelaIcms(Conexao& conexao) : m_conexao(conexao) {}

const QStringList& TabelaIcms::estados() {
    static const QStringList e =
        QStringLiteral("AC AL AM AP BA CE DF ES GO MA MG MS MT PA PB PE PI PR RJ RN RO RR RS SC SE SP TO")
            .split(QLatin1Char(' '));
    return e;
}

QString TabelaIcms::coluna(const QString& uf) {
    // Blanks and case don't matter: " sc " gives "SC".
    const QString u = uf.trimmed().toUpper();
    if (!estados().contains(u))
        return {};
    // PI and TO are words of the database language.
    if (u == QLatin1String("PI"))
        return QStringLiteral("P_I");
    if (u == QLatin1String("TO"))
        return QStringLiteral("T_O");
    return u;
}

std::vector<LinhaIcms> TabelaIcms::listar(const QString& prefixo) {
    QStringList colunas{QStringLiteral("ORIGEM")};
    for (const QString& uf : estados())
        colunas << coluna(uf);
    // ORDER BY 1 sorts by ORIGEM, the first column selected. An empty prefix matches each origin
    // that isn't NULL.
    Consulta c(m_conexao,
               QStringLiteral("SELECT %1 FROM TABELA_ICMS WHERE ORIGEM STARTING WITH :ORIGEM ORDER BY 1")
                   .arg(colunas.join(QLatin1String(", "))));
    c.bind(QStringLiteral(":ORIGEM"), prefixo.trimmed()).executar();
    std::vector<LinhaIcms> r;
    while (c.proximo()) {
        // Column 0 is the origin, so the rate of column i lands at aliquotas[i - 1]: AC, column 1,
        // is at index 0, as in estados(). A NULL rate still takes its place as nullopt; skipping
        // it would shift the later states.
        LinhaIcms linha{c.valor(0).toString(), {}};
        for (int i = 1; i < colunas.size(); ++i)
            linha.aliquotas.push_back(c.valor(i).isNull() ? std::nullopt
                                                          : Currency::parse(c.valor(i).toString()));
        r.push_back(std::move(linha));
    }
    return r;
}

void TabelaIcms::gravar(const QString& origem, const QString& destino, Currency aliquota) {
    const int n = m_conexao.executar(
        QStringLiteral("UPDATE TABELA_ICMS SET %1 = :V WHERE ORIGEM = :O").arg(colunaOuErro(destino)),
        {{QStringLiteral(":V"), aliquota.rounded(2).toString(2)},
         {QStringLiteral(":O"), origem.trimmed().toUpper()}});
    // An UPDATE that matches no row is no database error; the row count is what reveals an origin
    // without a row.
    if (n == 0)
        throw Erro(QStringLiteral("Estado de origem sem linha na tabela de ICMS: \"%1\"").arg(origem));
}

Currency TabelaIcms::aliquota(const QString& origem, const QString& destino) {
    Consulta c(m_conexao,
               QStringLiteral("SELECT %1 FROM TABELA_ICMS WHERE ORIGEM = :O").arg(colunaOuErro(destino)));
    c.bind(QStringLiteral(":O"), origem.trimmed().toUpper()).executar();
    // A missing origin row gives 0, but an unknown destination has already thrown in colunaOuErro.
    return c.proximo() ? paraMoeda(c.valor(0)) : Currency();
}

} // namespace ortaga
