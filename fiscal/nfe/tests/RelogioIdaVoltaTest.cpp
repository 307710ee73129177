// A document read and written again keeps its own date-times (the offset it was issued with, whatever this
// computer's zone) and its dates (also a day whose midnight São Paulo's summer time skipped). The cases also
// run under the machine zones America/Sao_Paulo, America/Manaus and UTC (ctest entries set TZ).

#include "DFeDataHora.h"
#include "EscritaTeste.h"
#include "NFeTeste.h"
#include "OrtaNFeEnvEvento.h"
#include "OrtaNFeEventoClasses.h"
#include "OrtaNFeXmlReader.h"
#include "RelogioDFe.h"

using namespace escritateste;

namespace {

using namespace ortaga::test::relogio;

class RelogioIdaVolta : public testing::TestWithParam<Caso> {};

TEST_P(RelogioIdaVolta, ReadAndWrittenBackKeepsDateTimesAndDates) {
    const Caso& c = GetParam();
    const QString original = comRelogio(nfeteste::dados("nfe-completa.xml"), c);
    const QStringList lidas = datas(original);
    ASSERT_EQ(lidas.size(), 8) << lidas.join(QLatin1Char(' ')).toStdString();

    TNFe lido;
    TNFeXmlReader r(&lido);
    r.Arquivo = original;
    ASSERT_TRUE(r.LerXml());
    EXPECT_EQ(lido.Cobr.Dup[0].dVenc, QDate::fromString(QLatin1String(c.dia), Qt::ISODate));

    // The writer's zone setting is for documents made here; one read keeps its own.
    TTimeZoneConf porUF;
    porUF.ModoDeteccao = TTimeZoneModoDeteccao::tzTabelaUF;
    for (const TTimeZoneConf& conf : {TTimeZoneConf{}, porUF}) {
        TNFeXmlWriter w{lido};
        w.Opcoes().TimeZoneConf = conf;
        EXPECT_EQ(datas(gerar(w)), escritas(lidas, c)) << alertas(w).toStdString();
        EXPECT_FALSE(alertas(w).contains(QLatin1String("dVenc"))) << alertas(w).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Fusos, RelogioIdaVolta, testing::ValuesIn(kCasos),
                         [](const auto& caso) { return std::string(caso.param.nome); });

// A country code read keeps its digits when written back (a leading zero too) while the model still holds
// that code; a code changed afterwards is written as the new code.
TEST(IdaVoltaCodigos, CountryCodeKeepsItsDigits) {
    const QString base = nfeteste::dados("nfe-completa.xml");
    const QString entrega =
        QStringLiteral("<cPais>1058</cPais><xPais>BRASIL</xPais><fone>21999998888</fone>");
    ASSERT_TRUE(base.contains(entrega));
    for (const char* codigo : {"0230", "1058", "249", "0132"}) {
        SCOPED_TRACE(codigo);
        QString original = base;
        original.replace(entrega,
                         QStringLiteral("<cPais>%1</cPais><xPais>PAIS</xPais><fone>21999998888</fone>")
                             .arg(QLatin1String(codigo)));
        TNFe lido;
        TNFeXmlReader r(&lido);
        r.Arquivo = original;
        ASSERT_TRUE(r.LerXml());
        TNFeXmlWriter w{lido};
        EXPECT_EQ(conteudo(gerar(w).section(QStringLiteral("<entrega>"), 1), "cPais"), QLatin1String(codigo));
        lido.Entrega.cPais = 1600;
        EXPECT_EQ(conteudo(gerar(w).section(QStringLiteral("<entrega>"), 1), "cPais"),
                  QStringLiteral("1600"));
    }
}

// An event read back (the request as sent, the authority's answer) keeps the offsets it carries: a request
// written again gives the same dhEvento, the answer's dhRegEvento is the instant the authority wrote.
TEST_P(RelogioIdaVolta, EventAndAnswerKeepTheirOffsets) {
    const Caso& c = GetParam();
    const QString fuso = QLatin1String(c.fuso);
    QString pedido = nfeteste::dados("envEvento-cancelamento.xml");
    pedido.replace(QStringLiteral("2026-12-02T09:30:15-03:00"), QStringLiteral("2026-12-02T09:30:15") + fuso);
    TRetEventoNFe lido;
    lido.XmlRetorno = pedido;
    ASSERT_TRUE(lido.LerXml());
    ASSERT_TRUE(lido.InfEvento.dhEvento.isValid());

    TEventoNFe lote;
    lote.idLote = 1;
    lote.TimeZoneConf.ModoDeteccao = TTimeZoneModoDeteccao::tzTabelaUF;
    lote.Evento.New().InfEvento = lido.InfEvento;
    ASSERT_TRUE(lote.GerarXml());
    EXPECT_TRUE(lote.XmlEnvio.contains(
        QStringLiteral("<dhEvento>2026-12-02T09:30:15%1</dhEvento>").arg(QLatin1String(c.escrito))))
        << lote.XmlEnvio.toStdString();

    QString resposta = nfeteste::dados("respostas/eve-135.xml");
    resposta.replace(QStringLiteral("2026-12-02T09:31:00-03:00"),
                     QStringLiteral("2026-12-02T09:31:00") + fuso);
    TRetEventoNFe ret;
    ret.XmlRetorno = SeparaDadosSoap(resposta, {"nfeResultMsg"});
    ASSERT_TRUE(ret.LerXml());
    ASSERT_EQ(ret.retEvento.Count(), 1);
    const QDateTime registro = ret.retEvento[0].RetInfEvento.dhRegEvento;
    EXPECT_EQ(DataHoraDFe::Formatar(registro),
              QStringLiteral("2026-12-02T09:31:00") + QLatin1String(c.escrito));
}

} // namespace
