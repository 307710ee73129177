// A manifest or a closing event read and written again keeps its own date-times (the offset it was issued
// with, whatever this computer's zone) and its dates (also a day whose midnight São Paulo's summer time
// skipped). The cases also run under the machine zones America/Sao_Paulo, America/Manaus and UTC.

#include "MDFeTestes.h"
#include "OrtaMDFeEvento.h"
#include "OrtaMDFeXmlReader.h"
#include "RelogioDFe.h"

using namespace mdfeteste;

namespace {

using namespace ortaga::test::relogio;

class RelogioMDFe : public testing::TestWithParam<Caso> {};

TEST_P(RelogioMDFe, ManifestReadAndWrittenBackKeepsDateTimesAndDates) {
    const Caso& c = GetParam();
    for (const char* nome : {"mdfe-rodo", "mdfe-aereo", "mdfe-aquav", "mdfe-ferrov"}) {
        SCOPED_TRACE(nome);
        const QString original = comRelogio(
            QString::fromUtf8(lerArquivo(arquivoDados(QLatin1String(nome) + QStringLiteral(".xml")))), c);
        const QStringList lidas = datas(original);
        ASSERT_GE(lidas.size(), 2);
        TMDFe m, opcoes;
        TMDFeXmlWriter w(m);
        carregar((std::string(nome) + ".json").c_str(), opcoes, w); // the writer's options only
        w.Opcoes().TimeZoneConf = TTimeZoneConf{};
        TMDFeXmlReader r(&m);
        r.Arquivo = original;
        ASSERT_TRUE(r.LerXml());
        EXPECT_EQ(datas(gerar(w)), escritas(lidas, c)) << w.ListaDeAlertas.join(u'\n').toStdString();
    }
}

TEST_P(RelogioMDFe, ClosingEventReadAndWrittenBackKeepsItsDateTimeAndDate) {
    const Caso& c = GetParam();
    const QString original =
        comRelogio(QString::fromUtf8(lerArquivo(arquivoDados(QStringLiteral("evento-encerramento.xml")))), c);
    TRetEventoMDFe lido;
    lido.XmlRetorno = original;
    ASSERT_TRUE(lido.LerXml());
    EXPECT_EQ(lido.InfEvento.DetEvento.dtEnc, QDate::fromString(QLatin1String(c.dia), Qt::ISODate));

    TEventoMDFe ev;
    ev.Versao = QStringLiteral("3.00");
    ev.TimeZoneConf.ModoDeteccao = TTimeZoneModoDeteccao::tzTabelaUF;
    ev.Evento.New().InfEvento = lido.InfEvento;
    ev.GerarXml();
    const QStringList lidas = datas(original);
    ASSERT_EQ(lidas.size(), 2);
    EXPECT_EQ(datas(ev.XmlEnvio), escritas(lidas, c)) << ev.XmlEnvio.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Fusos, RelogioMDFe, testing::ValuesIn(kCasos),
                         [](const auto& caso) { return std::string(caso.param.nome); });

} // namespace
