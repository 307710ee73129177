/*
 * Checks the XML envelope that TMetodo and TParametro write through a shared TGerador. TMetodo
 * opens the groups, TParametro adds a parameter inside them and FinalizarMetodo closes them, so
 * calls must come in that order. The text and the alerts about doubtful values are both read from
 * the generator afterwards.
 */
#include "Metodo.h"

#include <gtest/gtest.h>

using namespace ortaga::fiscal;
using namespace ortaga::fiscal::sat;

namespace {

// Builds an envelope with one parameter and hands back its text; the alerts are copied out because
// the generator ends with this call.
QString envelope(const QString& nome, const QString& valor, bool parse, QStringList* alertas = nullptr,
                 bool comParametros = true) {
    TGerador g;
    TMetodo m(g);
    // Has to be set before the groups are opened, since it decides whether a Parametros group is
    // written.
    m.AdicionarParametros = comParametros;
    TParametro p(g);
    m.GerarMetodo(123456, QStringLiteral("NFCE"), QStringLiteral("NfeConsulta2Soap12"));
    p.GerarParametro(nome, valor, parse);
    m.FinalizarMetodo();
    if (alertas)
        *alertas = g.ListaDeAlertas;
    return g.ArquivoFormatoXML;
}

} // namespace

TEST(EnvelopeIntegrador, GroupsOpenAndCloseInReverseOrderWithoutIndentation) {
    QStringList alertas;
    EXPECT_EQ(envelope(QStringLiteral("cUF"), QStringLiteral("23"), true, &alertas),
              QStringLiteral("<Integrador><Identificador><Valor>123456</Valor></Identificador>"
                             "<Componente Nome=\"NFCE\"><Metodo Nome=\"NfeConsulta2Soap12\"><Parametros>"
                             "<Parametro><Nome>cUF</Nome><Valor>23</Valor></Parametro>"
                             "</Parametros></Metodo></Componente></Integrador>"));
    EXPECT_TRUE(alertas.isEmpty()) << alertas.join(QLatin1Char('\n')).toStdString();

    // Without the Parametros group its closing tag must vanish too, or the document would not be
    // well formed.
    EXPECT_EQ(envelope(QStringLiteral("cUF"), QStringLiteral("23"), true, nullptr, false),
              QStringLiteral("<Integrador><Identificador><Valor>123456</Valor></Identificador>"
                             "<Componente Nome=\"NFCE\"><Metodo Nome=\"NfeConsulta2Soap12\">"
                             "<Parametro><Nome>cUF</Nome><Valor>23</Valor></Parametro>"
                             "</Metodo></Componente></Integrador>"));
}

TEST(EnvelopeIntegrador, ParameterValuesAndTheirAlerts) {
    // Long enough to raise the length alert, yet the value must be written uncut: the alert warns
    // and does not shorten.
    const QString longo(200, QLatin1Char('x'));
    const struct {
        const char* caso;
        QString valor;
        // True filters and escapes the value: accents are dropped, blank runs shrink to one and
        // "<" becomes "&lt;". False writes it as it is, which a CDATA section needs.
        bool parse;
        QString escrito;
        const char* alerta; // part of the one alert expected; null: none
    } casos[] = {
        {"less-than escaped", QStringLiteral("a<b & c"), true,
         QStringLiteral("<Valor>a&lt;b &amp; c</Valor>"), nullptr},
        {"accents and blank runs filtered", QStringLiteral("  Ação   fiscal "), true,
         QStringLiteral("<Valor>Acao fiscal</Valor>"), nullptr},
        {"CDATA unchanged", QStringLiteral("<![CDATA[<a x=\"1\">é</a>]]>"), false,
         QStringLiteral("<Valor><![CDATA[<a x=\"1\">é</a>]]></Valor>"), nullptr},
        {"200 characters whole", longo, true, QStringLiteral("<Valor>") + longo + QStringLiteral("</Valor>"),
         "Tamanho maior que o máximo permitido"},
        {"empty in the short form", QString(), true, QStringLiteral("<Valor/>"), "Nenhum valor informado"},
    };
    for (const auto& c : casos) {
        QStringList alertas;
        const QString xml = envelope(QStringLiteral("p"), c.valor, c.parse, &alertas);
        EXPECT_TRUE(xml.contains(QStringLiteral("<Parametro><Nome>p</Nome>") + c.escrito +
                                 QStringLiteral("</Parametro>")))
            << c.caso << ": " << xml.toStdString();
        if (c.alerta) {
            ASSERT_EQ(alertas.size(), 1) << c.caso;
            // The expected text is a narrow literal with accents, so it is decoded as UTF-8 before
            // the search.
            EXPECT_TRUE(alertas[0].contains(QString::fromUtf8(c.alerta)))
                << c.caso << ": " << alertas[0].toStdString();
            EXPECT_TRUE(alertas[0].contains(QStringLiteral("Valor do Parâmetro"))) << c.caso;
        } else {
            EXPECT_TRUE(alertas.isEmpty()) << c.caso << ": " << alertas.join(QLatin1Char('\n')).toStdString();
        }
    }
}

TEST(EnvelopeIntegrador, NamesCannotBreakTheAttributeQuotes) {
    TGerador g;
    TMetodo m(g);
    // A raw quote in NF"CE would end the attribute after NF, so it has to come out as &quot;.
    m.GerarMetodo(1, QStringLiteral("NF\"CE"), QStringLiteral("a<b&c"));
    m.FinalizarMetodo();
    EXPECT_TRUE(g.ArquivoFormatoXML.contains(
        QStringLiteral("<Componente Nome=\"NF&quot;CE\"><Metodo Nome=\"a&lt;b&amp;c\"><Parametros>")))
        << g.ArquivoFormatoXML.toStdString();
}
