// A CT-e read and written again keeps its own date-times (the offset it was issued with, whatever this
// computer's zone) and its dates (also a day whose midnight São Paulo's summer time skipped). The cases also
// run under the machine zones America/Sao_Paulo, America/Manaus and UTC.

#include "CTeTestSupport.h"
#include "OrtaCTeXmlReader.h"
#include "OrtaCTeXmlWriter.h"
#include "RelogioDFe.h"

#include <gtest/gtest.h>

using namespace ortaga::fiscal;
using namespace ortaga::fiscal::cte;

namespace {

using ortaga::test::relogio::Caso;

class RelogioCTe : public testing::TestWithParam<Caso> {};

TEST_P(RelogioCTe, ReadAndWrittenBackKeepsDateTimesAndDates) {
    using namespace ortaga::test::relogio;
    const Caso& c = GetParam();
    for (const char* nome : {"cte-rodo.xml", "cteos.xml"}) {
        SCOPED_TRACE(nome);
        const QString original = comRelogio(ctetest::dado(QLatin1String(nome)), c);
        const QStringList lidas = datas(original);
        ASSERT_GE(lidas.size(), 2);

        TCTe cte;
        TCTeXmlReader leitor(&cte);
        leitor.Arquivo = original;
        ASSERT_TRUE(leitor.LerXml());
        TCTeXmlWriter w(cte);
        w.Opcoes().TimeZoneConf.ModoDeteccao = TTimeZoneModoDeteccao::tzTabelaUF;
        w.GerarXml();
        EXPECT_EQ(datas(w.Document().xml()), escritas(lidas, c))
            << w.ListaDeAlertas.join(u'\n').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Fusos, RelogioCTe, testing::ValuesIn(ortaga::test::relogio::kCasos),
                         [](const auto& caso) { return std::string(caso.param.nome); });

} // namespace
