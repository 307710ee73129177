// A CT-e read and written again keeps its own date-times (the offset it was issued with, whatever this
// computer's zone) and its dates (also a day whose midnight São Paulo's summer time skipped). The cases also
// run under the machine zones America/Sao_Paulo, America/Manaus and UTC.

#include "CTeTestSupport.h"
#include "OrtaCTeXmlReader.h"
#include "OrtaCTeXmlWriter.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace ortaga::fiscal;
using namespace ortaga::fiscal::cte;

namespace {

// Every date and date-time element of a text, in order, as "tag=value".
QStringList datas(const QString& xml) {
    static const QRegularExpression re(
        QStringLiteral("<(dh[A-Za-z]+|d[A-Z][A-Za-z]*)>(\\d{4}-\\d{2}-\\d{2}[^<]*)</"));
    QStringList r;
    for (auto it = re.globalMatch(xml); it.hasNext();) {
        const auto m = it.next();
        r << m.captured(1) + QLatin1Char('=') + m.captured(2);
    }
    return r;
}

struct CasoRelogio {
    const char* nome;
    const char* fuso;
    const char* escrito; // the layout has no "Z": UTC is written "+00:00"
    const char* dia;
};

const CasoRelogio kCasos[] = {
    {"Noronha", "-02:00", "-02:00", "2018-11-04"},  {"Brasilia", "-03:00", "-03:00", "2010-10-17"},
    {"Amazonas", "-04:00", "-04:00", "2011-10-16"}, {"Acre", "-05:00", "-05:00", "2013-10-20"},
    {"Utc", "Z", "+00:00", "2015-10-18"},
};

class RelogioCTe : public testing::TestWithParam<CasoRelogio> {};

TEST_P(RelogioCTe, ReadAndWrittenBackKeepsDateTimesAndDates) {
    const CasoRelogio& c = GetParam();
    static const QRegularExpression offset(QStringLiteral("(T\\d{2}:\\d{2}:\\d{2})-03:00<"));
    static const QRegularExpression data(QStringLiteral("<(d[A-Z][A-Za-z]*)>\\d{4}-\\d{2}-\\d{2}</"));
    for (const char* nome : {"cte-rodo.xml", "cteos.xml"}) {
        SCOPED_TRACE(nome);
        QString original = ctetest::dado(QLatin1String(nome));
        original.replace(offset, QStringLiteral("\\1%1<").arg(QLatin1String(c.fuso)));
        original.replace(data, QStringLiteral("<\\1>%1</").arg(QLatin1String(c.dia)));
        QStringList esperadas = datas(original);
        ASSERT_GE(esperadas.size(), 2);
        esperadas.replaceInStrings(QRegularExpression(QStringLiteral("Z$")), QLatin1String(c.escrito));

        TCTe cte;
        TCTeXmlReader leitor(&cte);
        leitor.Arquivo = original;
        ASSERT_TRUE(leitor.LerXml());
        TCTeXmlWriter w(cte);
        w.Opcoes().TimeZoneConf.ModoDeteccao = TTimeZoneModoDeteccao::tzTabelaUF;
        w.GerarXml();
        EXPECT_EQ(datas(w.Document().xml()), esperadas) << w.ListaDeAlertas.join(u'\n').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Fusos, RelogioCTe, testing::ValuesIn(kCasos),
                         [](const auto& caso) { return std::string(caso.param.nome); });

} // namespace
