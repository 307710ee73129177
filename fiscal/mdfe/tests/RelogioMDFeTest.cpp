// A manifest or a closing event read and written again keeps its own date-times (the offset it was issued
// with, whatever this computer's zone) and its dates (also a day whose midnight São Paulo's summer time
// skipped). The cases also run under the machine zones America/Sao_Paulo, America/Manaus and UTC.

#include "MDFeTestes.h"
#include "OrtaMDFeEvento.h"
#include "OrtaMDFeXmlReader.h"

#include <QRegularExpression>

using namespace mdfeteste;

namespace {

// Every date and date-time element of a text, in order, as "tag=value".
QStringList datas(const QString& xml) {
    static const QRegularExpression re(
        QStringLiteral("<(dh[A-Za-z]+|d[A-Z][A-Za-z]*|dtEnc)>(\\d{4}-\\d{2}-\\d{2}[^<]*)</"));
    QStringList r;
    for (auto it = re.globalMatch(xml); it.hasNext();) {
        const auto m = it.next();
        r << m.captured(1) + QLatin1Char('=') + m.captured(2);
    }
    return r;
}

// The text with every offset "-03:00" replaced by `fuso` and every date alone by `dia`.
QString comRelogio(QString xml, const char* fuso, const char* dia) {
    static const QRegularExpression offset(QStringLiteral("(T\\d{2}:\\d{2}:\\d{2})-03:00<"));
    static const QRegularExpression data(QStringLiteral("<(d[A-Z][A-Za-z]*|dtEnc)>\\d{4}-\\d{2}-\\d{2}</"));
    xml.replace(offset, QStringLiteral("\\1%1<").arg(QLatin1String(fuso)));
    xml.replace(data, QStringLiteral("<\\1>%1</").arg(QLatin1String(dia)));
    return xml;
}

QStringList escritas(QStringList lidas, const char* escrito) {
    lidas.replaceInStrings(QRegularExpression(QStringLiteral("Z$")), QLatin1String(escrito));
    return lidas;
}

struct CasoRelogio {
    const char* nome;
    const char* fuso;
    const char* escrito; // the layout has no "Z": UTC is written "+00:00"
    const char* dia;
};

const CasoRelogio kCasos[] = {
    {"Noronha", "-02:00", "-02:00", "2018-11-04"},  {"Brasilia", "-03:00", "-03:00", "2009-10-18"},
    {"Amazonas", "-04:00", "-04:00", "2014-10-19"}, {"Acre", "-05:00", "-05:00", "2017-10-15"},
    {"Utc", "Z", "+00:00", "2018-11-04"},
};

class RelogioMDFe : public testing::TestWithParam<CasoRelogio> {};

TEST_P(RelogioMDFe, ManifestReadAndWrittenBackKeepsDateTimesAndDates) {
    const CasoRelogio& c = GetParam();
    for (const char* nome : {"mdfe-rodo", "mdfe-aereo", "mdfe-aquav", "mdfe-ferrov"}) {
        SCOPED_TRACE(nome);
        const QString original = comRelogio(
            QString::fromUtf8(lerArquivo(arquivoDados(QLatin1String(nome) + QStringLiteral(".xml")))), c.fuso,
            c.dia);
        const QStringList lidas = datas(original);
        ASSERT_GE(lidas.size(), 2);
        TMDFe m, opcoes;
        TMDFeXmlWriter w(m);
        carregar((std::string(nome) + ".json").c_str(), opcoes, w); // the writer's options only
        w.Opcoes().TimeZoneConf = TTimeZoneConf{};
        TMDFeXmlReader r(&m);
        r.Arquivo = original;
        ASSERT_TRUE(r.LerXml());
        EXPECT_EQ(datas(gerar(w)), escritas(lidas, c.escrito)) << w.ListaDeAlertas.join(u'\n').toStdString();
    }
}

TEST_P(RelogioMDFe, ClosingEventReadAndWrittenBackKeepsItsDateTimeAndDate) {
    const CasoRelogio& c = GetParam();
    const QString original =
        comRelogio(QString::fromUtf8(lerArquivo(arquivoDados(QStringLiteral("evento-encerramento.xml")))),
                   c.fuso, c.dia);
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
    EXPECT_EQ(datas(ev.XmlEnvio), escritas(lidas, c.escrito)) << ev.XmlEnvio.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Fusos, RelogioMDFe, testing::ValuesIn(kCasos),
                         [](const auto& caso) { return std::string(caso.param.nome); });

} // namespace
