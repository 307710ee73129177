// Date-times and dates read from a document and written back. These cases also run under the machine
// zones America/Sao_Paulo, America/Manaus and UTC (separate ctest entries set TZ for the process).

#include "DFeDataHora.h"
#include "DFeFusoHorario.h"
#include "xml/OrtaXmlReader.h"
#include "xml/OrtaXmlWriter.h"

#include <gtest/gtest.h>

using namespace ortaga::fiscal;

namespace {

QVariant conteudo(const QString& tag, const QString& texto, TOrtaTipoCampo tipo) {
    TOrtaXmlDocument doc;
    doc.loadFromXml(QStringLiteral("<a><%1>%2</%1></a>").arg(tag, texto));
    return OrtaXmlBase::ObterConteudoTag(doc.root().childByName(tag), tipo);
}

struct CasoFuso {
    const char* lido;
    const char* escrito; // the layout has no "Z": UTC is written "+00:00"
    const char* utc;     // the same instant in UTC
};

const CasoFuso kFusos[] = {
    {"2018-02-10T15:00:00-02:00", "2018-02-10T15:00:00-02:00", "2018-02-10T17:00:00Z"},
    {"2024-05-10T15:00:00-03:00", "2024-05-10T15:00:00-03:00", "2024-05-10T18:00:00Z"},
    {"2024-05-10T15:00:00-04:00", "2024-05-10T15:00:00-04:00", "2024-05-10T19:00:00Z"},
    {"2024-05-10T23:30:00-05:00", "2024-05-10T23:30:00-05:00", "2024-05-11T04:30:00Z"},
    {"2024-05-10T15:00:00Z", "2024-05-10T15:00:00+00:00", "2024-05-10T15:00:00Z"},
    // a clock time this computer's zone skipped (São Paulo, 2018-11-04)
    {"2018-11-04T00:30:00-02:00", "2018-11-04T00:30:00-02:00", "2018-11-04T02:30:00Z"},
};

class DataHoraLida : public testing::TestWithParam<CasoFuso> {};

TEST_P(DataHoraLida, KeepsItsOffsetThroughReadingAndWriting) {
    const CasoFuso& c = GetParam();
    const QDateTime instante = QDateTime::fromString(QLatin1String(c.utc), Qt::ISODate);
    // Every way the offset reaches a writer: the tree reader, the text reader, the date-time routine.
    TLeitor leitor;
    leitor.Grupo = QStringLiteral("<dhRecbto>%1</dhRecbto>").arg(QLatin1String(c.lido));
    const QDateTime lidos[] = {
        conteudo(QStringLiteral("dhEmi"), QLatin1String(c.lido), TOrtaTipoCampo::tcDatHor).toDateTime(),
        leitor.rCampo(TOrtaTipoCampo::tcDatHor, QStringLiteral("dhRecbto")).toDateTime(),
        DataHoraDFe::Ler(QLatin1String(c.lido))};
    TTimeZoneConf porUF;
    porUF.ModoDeteccao = TTimeZoneModoDeteccao::tzTabelaUF;
    TTimeZoneConf manual;
    manual.ModoDeteccao = TTimeZoneModoDeteccao::tzManual;
    manual.TimeZoneStr = QStringLiteral("-03:00");
    for (const QDateTime& lido : lidos) {
        ASSERT_TRUE(lido.isValid()) << c.lido;
        EXPECT_EQ(lido.toUTC(), instante) << c.lido;
        EXPECT_EQ(lido.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")), QLatin1String(c.lido).left(19));
        for (const TTimeZoneConf& conf : {TTimeZoneConf{}, porUF, manual})
            EXPECT_EQ(DateTimeWithTimeZone(lido, 35, conf), QLatin1String(c.escrito)) << c.lido;
        EXPECT_EQ(DataHoraDFe::Formatar(lido), QLatin1String(c.escrito));
    }
}

INSTANTIATE_TEST_SUITE_P(Fusos, DataHoraLida, testing::ValuesIn(kFusos));

TEST(DataHoraDFe, ValueBuiltHereGetsTheConfiguredOffset) {
    TTimeZoneConf manual;
    manual.ModoDeteccao = TTimeZoneModoDeteccao::tzManual;
    manual.TimeZoneStr = QStringLiteral("-04:00");
    const QDateTime aqui(QDate(2024, 5, 10), QTime(15, 0));
    EXPECT_EQ(DateTimeWithTimeZone(aqui, 13, manual), QStringLiteral("2024-05-10T15:00:00-04:00"));
    TTimeZoneConf porUF;
    porUF.ModoDeteccao = TTimeZoneModoDeteccao::tzTabelaUF;
    EXPECT_EQ(DateTimeWithTimeZone(aqui, 12, porUF), QStringLiteral("2024-05-10T15:00:00-05:00"));
    EXPECT_EQ(DateTimeWithTimeZone(QDateTime(), 35, porUF), QString());
    // A text without a zone stays this computer's clock time.
    EXPECT_EQ(DataHoraDFe::Ler(QStringLiteral("2024-05-10T15:00:00")).timeSpec(), Qt::LocalTime);
    EXPECT_THROW(DataHoraDFe::Ler(QStringLiteral("2024-05-10T15:00:00-15:00")), EOrtaException);
    EXPECT_THROW(DataHoraDFe::Ler(QStringLiteral("10 de maio")), EOrtaException);
}

// The days São Paulo's summer time began, 2008 to 2018: local midnight did not exist on them.
const QDate kInicioVerao[] = {QDate(2008, 10, 19), QDate(2009, 10, 18), QDate(2010, 10, 17),
                              QDate(2011, 10, 16), QDate(2012, 10, 21), QDate(2013, 10, 20),
                              QDate(2014, 10, 19), QDate(2015, 10, 18), QDate(2016, 10, 16),
                              QDate(2017, 10, 15), QDate(2018, 11, 4)};

TEST(DataDFe, SummerTimeStartDaysSurviveReadingAndWriting) {
    struct Forma {
        TOrtaTipoCampo tipo;
        const char* formato;
    };
    const Forma formas[] = {{TOrtaTipoCampo::tcDat, "yyyy-MM-dd"},
                            {TOrtaTipoCampo::tcDatCFe, "yyyyMMdd"},
                            {TOrtaTipoCampo::tcDatVcto, "dd/MM/yyyy"},
                            {TOrtaTipoCampo::tcDatBol, "ddMMyyyy"}};
    for (const QDate& dia : kInicioVerao) {
        for (const Forma& f : formas) {
            const QString texto = dia.toString(QLatin1String(f.formato));
            const QVariant lido = conteudo(QStringLiteral("dVenc"), texto, f.tipo);
            EXPECT_EQ(lido.typeId(), QMetaType::QDate) << texto.toStdString();
            EXPECT_EQ(lido.toDate(), dia) << texto.toStdString();
            EXPECT_EQ(FormatarCampo(f.tipo, 0, 10, 1, lido, QLatin1Char('.'), false, false).texto, texto);
        }
        TLeitor leitor;
        leitor.Grupo = QStringLiteral("<dVenc>%1</dVenc>").arg(dia.toString(Qt::ISODate));
        EXPECT_EQ(leitor.rCampo(TOrtaTipoCampo::tcDat, QStringLiteral("dVenc")).toDate(), dia);
        EXPECT_EQ(DataHoraDFe::LerData(dia.toString(Qt::ISODate)), dia);
        // a date given as text, or as a date-time of a machine that had that midnight, writes the same
        EXPECT_EQ(FormatarCampo(TOrtaTipoCampo::tcDat, 0, 10, 1, dia.toString(Qt::ISODate), QLatin1Char('.'),
                                false, false)
                      .texto,
                  dia.toString(Qt::ISODate));
    }
    EXPECT_TRUE(conteudo(QStringLiteral("dVenc"), QString(), TOrtaTipoCampo::tcDat).toDate().isNull());
    EXPECT_THROW(conteudo(QStringLiteral("dVenc"), QStringLiteral("2018-02-30"), TOrtaTipoCampo::tcDat),
                 EOrtaException);
}

} // namespace
