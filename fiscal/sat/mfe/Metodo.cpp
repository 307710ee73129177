/*
 * Writes the XML of an Integrador request as a series of group and field calls on one shared
 * TGerador. The order of the calls is the structure: GerarMetodo leaves its groups open,
 * GerarParametro runs once per parameter while they are open, and FinalizarMetodo closes them.
 * Nothing here checks that order, so a skipped or repeated call leaves the groups unbalanced.
 */
#include "Metodo.h"

namespace ortaga::fiscal::sat {

namespace {

// An attribute value between double quotes; the names come from code, but a quote must not end it early.
QString atributo(const QString& nome, const QString& valor) {
    QString v = valor;
    // The ampersand goes first: replaced last, it would escape the entities that the other two
    // replacements produce.
    v.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    v.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    v.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    return QLatin1Char(' ') + nome + QStringLiteral("=\"") + v + QLatin1Char('"');
}

} // namespace

void TMetodo::GerarMetodo(int Valor, const QString& Componente, const QString& Metodo) {
    TGerador& g = FGerador;
    g.wGrupo(QStringLiteral("Integrador"));
    g.wGrupo(QStringLiteral("Identificador"));
    g.wCampo(TOrtaTipoCampo::tcStr, QString(), QStringLiteral("Valor"), 1, 99, 1, QString::number(Valor),
             QStringLiteral("Valor do Identificador"));
    g.wGrupo(QStringLiteral("/Identificador"));
    g.wGrupo(QStringLiteral("Componente") + atributo(QStringLiteral("Nome"), Componente));
    g.wGrupo(QStringLiteral("Metodo") + atributo(QStringLiteral("Nome"), Metodo));
    // AdicionarParametros must keep its value until FinalizarMetodo, which tests it again to
    // decide whether there is a Parametros group to close.
    if (AdicionarParametros)
        g.wGrupo(QStringLiteral("Parametros"));
}

void TMetodo::FinalizarMetodo() {
    TGerador& g = FGerador;
    if (AdicionarParametros)
        g.wGrupo(QStringLiteral("/Parametros"));
    g.wGrupo(QStringLiteral("/Metodo"));
    g.wGrupo(QStringLiteral("/Componente"));
    g.wGrupo(QStringLiteral("/Integrador"));
}

void TParametro::GerarParametro(const QString& Nome, const QVariant& Valor, bool ParseTextoXML,
                                TOrtaTipoCampo Tipo) {
    TGerador& g = FGerador;
    g.wGrupo(QStringLiteral("Parametro"));
    g.wCampo(TOrtaTipoCampo::tcStr, QString(), QStringLiteral("Nome"), 1, 99, 1, Nome,
             QStringLiteral("Nome do Parâmetro"));
    g.wCampo(Tipo, QString(), QStringLiteral("Valor"), 1, 99, 1, Valor, QStringLiteral("Valor do Parâmetro"),
             ParseTextoXML);
    g.wGrupo(QStringLiteral("/Parametro"));
}

} // namespace ortaga::fiscal::sat
