/*
 * Pins the offset text GetUTC gives under three detection modes, and the timestamp
 * DateTimeWithTimeZone builds with such an offset. The state table runs as a parameterized suite,
 * one test for each row of state, moment and expected offset. The manual and system modes share
 * one test that changes conf between calls.
 */
#include "DFeFusoHorario.h"

#include <gtest/gtest.h>

using namespace ortaga::fiscal;

namespace {

struct CasoFuso {
    const char* uf;
    QDateTime quando;
    const char* offset;
};

// Noon on dates inside the last Brazilian summer time, in the December after it was abolished, and
// in winter.
const QDateTime kVerao2018(QDate(2018, 12, 10), QTime(12, 0));
const QDateTime kDezembro2019(QDate(2019, 12, 10), QTime(12, 0));
const QDateTime kJulho2018(QDate(2018, 7, 10), QTime(12, 0));

class FusoPorUF : public testing::TestWithParam<CasoFuso> {};

TEST_P(FusoPorUF, StateTableWithTheOldSummerTime) {
    const CasoFuso& c = GetParam();
    TTimeZoneConf conf;
    conf.ModoDeteccao = TTimeZoneModoDeteccao::tzTabelaUF;
    EXPECT_EQ(GetUTC(QString::fromLatin1(c.uf), c.quando, conf), QLatin1String(c.offset))
        << c.uf << " " << c.quando.toString(Qt::ISODate).toStdString();
}

// SP moves from -03:00 to -02:00 in the 2018 summer and no longer in 2019, while BA and AM stay
// put. An empty state follows the -02:00 of SP, but an unknown one gets -03:00.
INSTANTIATE_TEST_SUITE_P(
    Estados, FusoPorUF,
    testing::Values(CasoFuso{"SP", kVerao2018, "-02:00"}, CasoFuso{"SP", kDezembro2019, "-03:00"},
                    CasoFuso{"SP", kJulho2018, "-03:00"}, CasoFuso{"MT", kVerao2018, "-03:00"},
                    CasoFuso{"MS", kJulho2018, "-04:00"}, CasoFuso{"AM", kVerao2018, "-04:00"},
                    CasoFuso{"AC", kDezembro2019, "-05:00"}, CasoFuso{"BA", kVerao2018, "-03:00"},
                    CasoFuso{"", kVerao2018, "-02:00"}, CasoFuso{"XX", kVerao2018, "-03:00"}));

TEST(Fuso, ManualAndSystem) {
    TTimeZoneConf conf;
    conf.ModoDeteccao = TTimeZoneModoDeteccao::tzManual;
    conf.TimeZoneStr = QStringLiteral("-04:00");
    EXPECT_EQ(GetUTC(QStringLiteral("SP"), kDezembro2019, conf), QStringLiteral("-04:00"));

    conf.ModoDeteccao = TTimeZoneModoDeteccao::tzSistema;
    // The expected text comes from the zone of the machine running the test. An offset of -12600
    // seconds gives "-", 12600 / 3600 = 3 and 12600 % 3600 / 60 = 30, so "-03:30".
    const int segundos = QDateTime(kJulho2018.date(), kJulho2018.time(), Qt::LocalTime).offsetFromUtc();
    const QString esperado = QStringLiteral("%1%2:%3")
                                 .arg(segundos < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                                 .arg(std::abs(segundos) / 3600, 2, 10, QLatin1Char('0'))
                                 .arg(std::abs(segundos) % 3600 / 60, 2, 10, QLatin1Char('0'));
    EXPECT_EQ(GetUTC(QStringLiteral("AM"), kJulho2018, conf), esperado);
}

TEST(Fuso, DateWithTheOffsetOfTheIssuersState) {
    TTimeZoneConf conf;
    conf.ModoDeteccao = TTimeZoneModoDeteccao::tzTabelaUF;
    EXPECT_EQ(DateTimeWithTimeZone(QDateTime(QDate(2024, 5, 10), QTime(14, 30, 5)), 13, conf),
              QStringLiteral("2024-05-10T14:30:05-04:00"));
    EXPECT_EQ(DateTimeWithTimeZone(kVerao2018, 91, conf), QStringLiteral("2018-12-10T12:00:00-02:00"));
    // A null date and midnight of 30 December 1899 both count as no date and give an empty text.
    EXPECT_TRUE(DateTimeWithTimeZone(QDateTime(), 35, conf).isEmpty());
    EXPECT_TRUE(DateTimeWithTimeZone(QDateTime(QDate(1899, 12, 30), QTime(0, 0)), 35, conf).isEmpty());
}

} // namespace
