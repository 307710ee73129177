/*
 * Checks that the CT-e component finds web service addresses in the table compiled into it. One
 * test compares chosen combinations of model, state, environment and service with literal
 * addresses. The other reads the same embedded ini resource, takes the state sections from its
 * headers and asks the component for three services of each. The first would show a wrong address,
 * the second a section from which a service cannot be reached. Both work on a component that the
 * fixture builds anew for each test.
 */
#include "CTeTestSupport.h"
#include "OrtaCTe.h"
#include "TestSupport.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace ortaga::fiscal;
using namespace ortaga::fiscal::cte;

namespace {

// Lookups through the table embedded in the CT-e component: no services file anywhere.
class TabelaServicosCTe : public testing::Test {
protected:
    void SetUp() override { cte.Configuracoes().Arquivos().SetPathSchemas(ortaga::test::cteSchemasDir()); }
    QString url(const char* modelo, const char* uf, TOrtaTipoAmbiente amb, const char* servico) {
        return cte.LerURLDeParams(QLatin1String(modelo), QLatin1String(uf), amb, QLatin1String(servico), 4.0);
    }
    // Turns the outcome of a call into text that EXPECT_EQ can compare: the message when
    // EOrtaException is thrown, an empty string when the call returns. Other exception types pass
    // through and fail the test.
    static QString falha(const std::function<void()>& f) {
        try {
            f();
        } catch (const EOrtaException& e) {
            return e.mensagem();
        }
        return QString();
    }
    TOrtaCTe cte;
};

constexpr auto P = TOrtaTipoAmbiente::taProducao;
constexpr auto H = TOrtaTipoAmbiente::taHomologacao;

} // namespace

TEST_F(TabelaServicosCTe, StatesOwnOrSharedAuthorisersForEveryModel) {
    // The cases mix states that answer for themselves (SP, PR, MG) with states served by another
    // authoriser: PE expects a São Paulo host, BA the shared one in the south. SVC-RS, SVC-SP and
    // AN stand in the state's place although they are not states.
    const struct {
        const char *modelo, *uf;
        TOrtaTipoAmbiente amb;
        const char *servico, *esperado;
    } casos[] = {
        {"CTe", "SP", P, "CTeRecepcaoSinc", "https://nfe.fazenda.sp.gov.br/CTeWS/WS/CTeRecepcaoSincV4.asmx"},
        {"CTe", "PR", H, "CTeRecepcaoSinc",
         "https://homologacao.cte.fazenda.pr.gov.br/cte4/CTeRecepcaoSincV4"},
        {"CTe", "MG", P, "CTeStatusServico", "https://cte.fazenda.mg.gov.br/cte/services/CTeStatusServicoV4"},
        {"CTe", "RS", H, "CTeRecepcaoSinc",
         "https://cte-homologacao.svrs.rs.gov.br/ws/CTeRecepcaoSincV4/CTeRecepcaoSincV4.asmx"},
        {"CTe", "BA", P, "RecepcaoEvento",
         "https://cte.svrs.rs.gov.br/ws/CTeRecepcaoEventoV4/CTeRecepcaoEventoV4.asmx"},
        {"CTe", "PE", H, "CTeConsultaProtocolo",
         "https://homologacao.nfe.fazenda.sp.gov.br/CTeWS/WS/CTeConsultaV4.asmx"},
        {"CTeOS", "SC", P, "CTeRecepcaoOS",
         "https://cte.svrs.rs.gov.br/ws/CTeRecepcaoOSV4/CTeRecepcaoOSV4.asmx"},
        {"CTeOS", "MT", H, "CTeRecepcaoOS",
         "https://homologacao.sefaz.mt.gov.br/ctews2/services/CTeRecepcaoOSV4"},
        {"GTVe", "MS", P, "CTeRecepcaoGTVe", "https://producao.cte.ms.gov.br/ws/CTeRecepcaoGTVeV4"},
        {"GTVe", "RJ", H, "CTeRecepcaoGTVe",
         "https://cte-homologacao.svrs.rs.gov.br/ws/CTeRecepcaoGTVeV4/CTeRecepcaoGTVeV4.asmx"},
        {"CTeSimp", "SP", H, "CTeRecepcaoSimp",
         "https://homologacao.nfe.fazenda.sp.gov.br/CTeWS/WS/CTeRecepcaoSincV4.asmx"},
        {"CTe", "SVC-RS", P, "CTeRecepcaoSinc",
         "https://cte.svrs.rs.gov.br/ws/CTeRecepcaoSincV4/CTeRecepcaoSincV4.asmx"},
        {"CTe", "SVC-SP", H, "CTeRecepcaoSinc",
         "https://homologacao.nfe.fazenda.sp.gov.br/CTeWS/WS/CTeRecepcaoSincV4.asmx"},
        {"CTe", "AN", P, "CTeDistribuicaoDFe",
         "https://www1.cte.fazenda.gov.br/CTeDistribuicaoDFe/CTeDistribuicaoDFe.asmx"},
        {"CTeOS", "AN", H, "CTeDistribuicaoDFe",
         "https://hom1.cte.fazenda.gov.br/CTeDistribuicaoDFe/CTeDistribuicaoDFe.asmx"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(url(c.modelo, c.uf, c.amb, c.servico), QLatin1String(c.esperado))
            << c.modelo << ' ' << c.uf << ' ' << c.servico;
}

TEST_F(TabelaServicosCTe, EverySectionOfAStateReachesItsServicesAndItsQrCode) {
    QFile f(QStringLiteral(":/servicos/OrtaCTeServicos.ini"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(f.readAll());
    // MultilineOption makes ^ and $ match at each line, so the headers are found inside the whole
    // text. The state part takes exactly two capitals, which leaves out sections such as SVC-RS.
    const QRegularExpression re(QStringLiteral("^\\[(CTe|CTeOS|GTVe|CTeSimp)_([A-Z]{2})_([PH])\\]\\s*$"),
                                QRegularExpression::MultilineOption);
    int secoes = 0;
    for (auto it = re.globalMatch(texto); it.hasNext();) {
        const auto m = it.next();
        // AN also has two letters and would match, but it is no state and would upset the count
        // below.
        if (m.captured(2) == QLatin1String("AN"))
            continue;
        ++secoes;
        const auto amb = m.captured(3) == QLatin1String("P") ? P : H;
        for (const char* servico : {"CTeStatusServico", "CTeConsultaProtocolo", "RecepcaoEvento"})
            EXPECT_EQ(falha([&] {
                          cte.LerURLDeParams(m.captured(1), m.captured(2), amb, QLatin1String(servico), 4.0);
                      }),
                      QString())
                << m.captured(0).toStdString() << ' ' << servico;
    }
    // Four models, 27 states and two environments make 216 sections. Without this count the loop
    // would also pass if the pattern matched nothing.
    EXPECT_EQ(secoes, 4 * 27 * 2);
    // The QR code is read from the state's own section, without redirection.
    EXPECT_TRUE(cte.GetURLQRCode(35, H, TOrtaTipoEmissao::teNormal, QStringLiteral("35"))
                    .startsWith(QLatin1String(
                        "https://homologacao.nfe.fazenda.sp.gov.br/CTeConsulta/qrCode?chCTe=")));
    // The state goes in as its numeric code: 35 is São Paulo, 43 Rio Grande do Sul.
    EXPECT_TRUE(cte.GetURLQRCode(43, P, TOrtaTipoEmissao::teNormal, QStringLiteral("43"))
                    .startsWith(QLatin1String("https://dfe-portal.svrs.rs.gov.br/cte/qrCode?chCTe=")));
}
