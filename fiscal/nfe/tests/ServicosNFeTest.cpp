/*
 * Looks up service addresses in the table embedded in the component and compares them with literal
 * expectations, then shows that a table file in the working folder takes its place. A lookup names
 * a section by model, state or shared authoriser, and environment, and picks the entry by service
 * and version; redirected sections must lead to the same addresses as direct ones. The list of
 * states near the top drives the broad loops here and also picks which sections the structure test
 * follows. The last test changes the working folder of the whole process, so it has to put it back
 * before it ends.
 */
#include "NFeTeste.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QRegularExpression>
#include <algorithm>

using namespace ortaga::fiscal;
using namespace ortaga::fiscal::nfe;
using namespace nfeteste;

namespace {

// Lookups through the table embedded in the component: no services file anywhere.
class TabelaServicos : public ComponenteTeste {
protected:
    // Lets the tests pass plain literals; url("NFe", "XX", P, ...) searches the section NFe_XX_P,
    // as the error text checked further down shows. A missing section or service raises an
    // exception instead of returning an empty string.
    QString url(const char* modelo, const char* uf, TOrtaTipoAmbiente amb, const char* servico,
                double versao = 4.0) {
        return nfe.LerURLDeParams(QLatin1String(modelo), QLatin1String(uf), amb, QLatin1String(servico),
                                  versao);
    }
    // Gives the raw text of the resource, for checks on its structure that a lookup can't make. A
    // failed open comes back as an empty string, so the caller must rule that out before it trusts
    // any count.
    static QString embutida() {
        QFile f(QStringLiteral(":/servicos/OrtaNFeServicos.ini"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

// These two match the last part of a section name: P for _P and H for _H. The structure test
// converts the suffix back the same way.
constexpr auto P = TOrtaTipoAmbiente::taProducao;
constexpr auto H = TOrtaTipoAmbiente::taHomologacao;

// Shared by the rows of many states, so one edit here moves the expectation for all those rows at
// once. The production one is also what the SVC-RS contingency lookup must return.
const char* const kSvrsP = "https://nfe.svrs.rs.gov.br/ws/NfeAutorizacao/NFeAutorizacao4.asmx";
const char* const kSvrsH = "https://nfe-homologacao.svrs.rs.gov.br/ws/NfeAutorizacao/NFeAutorizacao4.asmx";
// Among the states only Maranhão expects this pair, and only for the NF-e; its NFC-e goes to the
// SVRS pair below.
const char* const kSvanP = "https://www.sefazvirtual.fazenda.gov.br/NFeAutorizacao4/NFeAutorizacao4.asmx";
const char* const kSvanH = "https://hom.sefazvirtual.fazenda.gov.br/NFeAutorizacao4/NFeAutorizacao4.asmx";
// Kept apart from the NF-e pair because a state may mix them: Bahia and Pernambuco have NF-e
// addresses of their own but expect these for the NFC-e.
const char* const kNfceSvrsP = "https://nfce.svrs.rs.gov.br/ws/NfeAutorizacao/NFeAutorizacao4.asmx";
const char* const kNfceSvrsH =
    "https://nfce-homologacao.svrs.rs.gov.br/ws/NfeAutorizacao/NFeAutorizacao4.asmx";

// Rows are filled by position, and the four addresses have the same type. Changing the order of
// the fields would still compile and would swap the expected addresses without a warning.
struct Autorizador {
    const char* uf;
    const char *nfeP, *nfeH, *nfceP, *nfceH;
};

// The authorisation address of every state, for both models and both environments.
const Autorizador kAutorizadores[] = {
    {"AC", kSvrsP, kSvrsH, kNfceSvrsP, kNfceSvrsH},
    {"AL", kSvrsP, kSvrsH, kNfceSvrsP, kNfceSvrsH},
    {"AM", "https://nfe.sefaz.am.gov.br/services2/services/NfeAutorizacao4",
     "https://homnfe.sefaz.am.gov.br/services2/services/NfeAutorizacao4",
     "https://nfce.sefaz.am.gov.br/nfce-services/services/NfeAutorizacao4",
     "https://homnfce.sefaz.am.gov.br/nfce-services/services/NfeAutorizacao4"},
    {"AP", kSvrsP, kSvrsH, kNfceSvrsP, kNfceSvrsH},
    {"BA", "https://nfe.sefaz.ba.gov.br/webservices/NFeAutorizacao4/NFeAutorizacao4.asmx",
     "https://hnfe.sefaz.ba.gov.br/webservices/NFeAutorizacao4/NFeAutorizacao4.asmx", kNfceSvrsP, kNfceSvrsH},
    {"CE", kSvrsP, kSvrsH, kNfceSvrsP, kNfceSvrsH},
    {"DF", kSvrsP, kSvrsH, kNfceSvrsP, kNfceSvrsH},
    {"ES", kSvrsP, kSvrsH, kNfceSvrsP, kNfceSvrsH},
    {"GO", "https://nfe.sefaz.go.gov.br/nfe/services/NFeAutorizacao4?wsdl",
     "https://homolog.sefaz.go.gov.br/nfe/services/NFeAutorizacao4?wsdl",
     "https://nfe.sefaz.go.gov.br/nfe/services/NFeAutorizacao4?wsdl",
     "https://homolog.sefaz.go.gov.br/nfe/services/NFeAutorizacao4?wsdl"},
    {"MA", kSvanP, kSvanH, kNfceSvrsP, kNfceSvrsH},
    {"MG", "https://nfe.fazenda.mg.gov.br/nfe2/services/NFeAutorizacao4",
     "https://hnfe.fazenda.mg.gov.br/nfe2/services/NFeAutorizacao4",
     "https://nfce.fazenda.mg.gov.br/nfce/services/NFeAutorizacao4",
     "https://hnfce.fazenda.mg.gov.br/nfce/services/NFeAutorizacao4"},
    {"MS", "https://nfe.sefaz.ms.gov.br/ws/NFeAutorizacao4",
     "https://hom.nfe.sefaz.ms.gov.br/ws/NFeAutorizacao4", "https://nfce.sefaz.ms.gov.br/ws/NFeAutorizacao4",
     "https://hom.nfce.sefaz.ms.gov.br/ws/NFeAutorizacao4"},
    {"MT", "https://nfe.sefaz.mt.gov.br/nfews/v2/services/NfeAutorizacao4?wsdl",
     "https://homologacao.sefaz.mt.gov.br/nfews/v2/services/NfeAutorizacao4?wsdl",
     "https://nfce.sefaz.mt.gov.br/nfcews/services/NfeAutorizacao4",
     "https://homologacao.sefaz.mt.gov.br/nfcews/services/NfeAutorizacao4"},
    {"PA", kSvrsP, kSvrsH, kNfceSvrsP, kNfceSvrsH},
    {"PB", kSvrsP, kSvrsH, kNfceSvrsP, kNfceSvrsH},
    {"PE", "https://nfe.sefaz.pe.gov.br/nfe-service/services/NFeAutorizacao4",
     "https://nfehomolog.sefaz.pe.gov.br/nfe-service/services/NFeAutorizacao4", kNfceSvrsP, kNfceSvrsH},
    {"PI", kSvrsP, kSvrsH, kNfceSvrsP, kNfceSvrsH},
    {"PR", "https://nfe.sefa.pr.gov.br/nfe/NFeAutorizacao4",
     "https://homologacao.nfe.sefa.pr.gov.br/nfe/NFeAutorizacao4",
     "https://nfce.sefa.pr.gov.br/nfce/NFeAutorizacao4",
     "https://homologacao.nfce.sefa.pr.gov.br/nfce/NFeAutorizacao4"},
    {"RJ", kSvrsP, kSvrsH, kNfceSvrsP, kNfceSvrsH},
    {"RN", kSvrsP, kSvrsH, kNfceSvrsP, kNfceSvrsH},
    {"RO", kSvrsP, kSvrsH, kNfceSvrsP, kNfceSvrsH},
    {"RR", kSvrsP, kSvrsH, kNfceSvrsP, kNfceSvrsH},
    {"RS", "https://nfe.sefazrs.rs.gov.br/ws/NfeAutorizacao/NFeAutorizacao4.asmx",
     "https://nfe-homologacao.sefazrs.rs.gov.br/ws/NfeAutorizacao/NFeAutorizacao4.asmx",
     "https://nfce.sefazrs.rs.gov.br/ws/NfeAutorizacao/NFeAutorizacao4.asmx",
     "https://nfce-homologacao.sefazrs.rs.gov.br/ws/NfeAutorizacao/NFeAutorizacao4.asmx"},
    {"SC", kSvrsP, kSvrsH, kNfceSvrsP, kNfceSvrsH},
    {"SE", kSvrsP, kSvrsH, kNfceSvrsP, kNfceSvrsH},
    {"SP", "https://nfe.fazenda.sp.gov.br/ws/nfeautorizacao4.asmx",
     "https://homologacao.nfe.fazenda.sp.gov.br/ws/nfeautorizacao4.asmx",
     "https://nfce.fazenda.sp.gov.br/ws/nfeautorizacao4.asmx",
     "https://homologacao.nfce.fazenda.sp.gov.br/ws/nfeautorizacao4.asmx"},
    {"TO", kSvrsP, kSvrsH, kNfceSvrsP, kNfceSvrsH},
};

} // namespace

// Each state takes 20 lookups: four compared in full, then four services for two models in two
// environments. For those 16 only the scheme is checked, which is enough to catch an empty entry,
// while a missing one raises.
TEST_F(TabelaServicos, EveryStateAuthorisesBothModelsInBothEnvironments) {
    // 26 states and the Federal District. A row lost from the list would otherwise shrink the
    // coverage of the loops that use it without any test failing.
    ASSERT_EQ(std::size(kAutorizadores), 27u);
    for (const Autorizador& a : kAutorizadores) {
        EXPECT_EQ(url("NFe", a.uf, P, "NfeAutorizacao"), QLatin1String(a.nfeP)) << a.uf;
        EXPECT_EQ(url("NFe", a.uf, H, "NfeAutorizacao"), QLatin1String(a.nfeH)) << a.uf;
        EXPECT_EQ(url("NFCe", a.uf, P, "NfeAutorizacao"), QLatin1String(a.nfceP)) << a.uf;
        EXPECT_EQ(url("NFCe", a.uf, H, "NfeAutorizacao"), QLatin1String(a.nfceH)) << a.uf;
        // The other services of the send (receipt, query, status) are found for every state as well.
        for (const char* servico :
             {"NfeRetAutorizacao", "NfeConsultaProtocolo", "NfeStatusServico", "RecepcaoEvento"})
            for (const char* modelo : {"NFe", "NFCe"})
                for (auto amb : {P, H})
                    EXPECT_TRUE(url(modelo, a.uf, amb, servico).startsWith(QLatin1String("https://")))
                        << modelo << ' ' << a.uf << ' ' << servico << ' ' << int(amb);
    }
}

// Covers lookups whose answer does not stand in the state's own section, and those that name a
// shared authoriser directly.
TEST_F(TabelaServicos, SharedAuthorisersAndRedirections) {
    // The uf field is just the middle part of the section name, so it takes SVC-AN or AN as
    // readily as a state: NFe with SVC-AN in production gives NFe_SVC-AN_P.
    const struct {
        const char *modelo, *uf;
        TOrtaTipoAmbiente amb;
        const char *servico, *esperado;
    } casos[] = {
        // Maranhão goes on in SVAN for the send, and keeps its own registry query.
        {"NFe", "MA", P, "NfeInutilizacao",
         "https://www.sefazvirtual.fazenda.gov.br/NFeInutilizacao4/NFeInutilizacao4.asmx"},
        {"NFe", "MA", H, "NfeConsultaCadastro",
         "https://sistemas1.sefaz.ma.gov.br/wscadastro/CadConsultaCadastro4?wsdl"},
        // A state served by SVRS has its registry query there too.
        {"NFe", "SC", H, "NfeConsultaCadastro",
         "https://cad-homologacao.svrs.rs.gov.br/ws/cadconsultacadastro/cadconsultacadastro4.asmx"},
        // Contingency and national services, asked for by the shared authoriser's name.
        {"NFe", "SVC-AN", P, "NfeAutorizacao",
         "https://www.svc.fazenda.gov.br/NFeAutorizacao4/NFeAutorizacao4.asmx"},
        {"NFe", "SVC-AN", H, "NfeAutorizacao",
         "https://hom.svc.fazenda.gov.br/NFeAutorizacao4/NFeAutorizacao4.asmx"},
        {"NFe", "SVC-RS", P, "NfeAutorizacao", kSvrsP},
        {"NFe", "SVC-RS", H, "NfeStatusServico",
         "https://nfe-homologacao.svrs.rs.gov.br/ws/NfeStatusServico/NfeStatusServico4.asmx"},
        {"NFe", "AN", P, "RecepcaoEvento",
         "https://www.nfe.fazenda.gov.br/NFeRecepcaoEvento4/NFeRecepcaoEvento4.asmx"},
        {"NFe", "AN", H, "NFeDistribuicaoDFe",
         "https://hom1.nfe.fazenda.gov.br/NFeDistribuicaoDFe/NFeDistribuicaoDFe.asmx"},
        {"NFCe", "AN", P, "NFeDistribuicaoDFe",
         "https://www1.nfe.fazenda.gov.br/NFeDistribuicaoDFe/NFeDistribuicaoDFe.asmx"},
        // The contingency event of the NFC-e of São Paulo.
        {"NFCe", "SP", H, "EventoEPEC",
         "https://homologacao.nfce.epec.fazenda.sp.gov.br/EPECws/RecepcaoEPEC.asmx"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(url(c.modelo, c.uf, c.amb, c.servico), QLatin1String(c.esperado))
            << c.modelo << ' ' << c.uf << ' ' << c.servico;

    // Contingency has no voiding: the lookup says so instead of sending it anywhere.
    EXPECT_EQ(
        mensagem([&] { url("NFe", "SVC-AN", P, "NfeInutilizacao"); }),
        QStringLiteral("URL para o serviço \"NfeInutilizacao\" não encontrada na sessão \"NFe_SVC-AN_P\" no "
                       "arquivo \"OrtaNFeServicos\""));
    // A missing section has a different message from a missing service in a section that exists,
    // as just above. Both texts are compared to the last character, so the comma after the section
    // name matters.
    EXPECT_EQ(mensagem([&] { url("NFe", "XX", P, "NfeAutorizacao"); }),
              QStringLiteral("Sessão \"NFe_XX_P\", não encontrada no arquivo \"OrtaNFeServicos\""));
}

// Reads address, namespace and SOAP action in one call, where the other tests ask for the address
// alone.
TEST_F(TabelaServicos, BahiaNamesItsNamespaceAndSoapActionSections) {
    // The version is an argument that the lookup could change, so it is set to 4.0 again before
    // the later calls; otherwise one result could influence the next search.
    double versao = 4.0;
    QString endereco, servico, acao;
    nfe.LerServicoDeParams(QStringLiteral("NFe"), QStringLiteral("BA"), P, QStringLiteral("NfeAutorizacao"),
                           versao, endereco, servico, acao);
    EXPECT_EQ(endereco,
              QStringLiteral("https://nfe.sefaz.ba.gov.br/webservices/NFeAutorizacao4/NFeAutorizacao4.asmx"));
    EXPECT_EQ(servico, QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/NFeAutorizacao4"));
    EXPECT_EQ(acao,
              QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/NFeAutorizacao4/nfeAutorizacaoLote"));
    // The lookup must hand back the version it was asked for here.
    EXPECT_DOUBLE_EQ(versao, 4.0);
    versao = 4.0;
    nfe.LerServicoDeParams(QStringLiteral("NFe"), QStringLiteral("BA"), H,
                           QStringLiteral("NfeConsultaCadastro"), versao, endereco, servico, acao);
    EXPECT_EQ(acao, QStringLiteral(
                        "http://www.portalfiscal.inf.br/nfe/wsdl/CadConsultaCadastro4/consultaCadastro"));

    // Other states name no such section: the services fill in their own namespace and action.
    versao = 4.0;
    // The three strings still hold Bahia's values when this call starts. Finding them empty
    // afterwards proves that the lookup clears its results, so one state's namespace can't stick
    // to another state's request.
    nfe.LerServicoDeParams(QStringLiteral("NFe"), QStringLiteral("SP"), P, QStringLiteral("NfeAutorizacao"),
                           versao, endereco, servico, acao);
    EXPECT_TRUE(servico.isEmpty());
    EXPECT_TRUE(acao.isEmpty());
}

// The two kinds of address come from different places: Acre authorises its NFC-e at SVRS, yet its
// QR-code page must be its own.
TEST_F(TabelaServicos, ReceiptAddressesStayWithTheStateWhileTheSendGoesOnInSvrs) {
    // Addresses are expected exactly as the table writes them. Some consultation addresses have no
    // scheme and some do, so code that normalised them would fail here.
    const struct {
        const char* uf;
        TOrtaTipoAmbiente amb;
        const char *qrcode, *consulta;
    } casos[] = {
        {"AC", H, "http://www.hml.sefaznet.ac.gov.br/nfce/qrcode",
         "www.hml.sefaznet.ac.gov.br/nfce/consulta"},
        {"BA", P, "http://nfe.sefaz.ba.gov.br/servicos/nfce/modulos/geral/NFCEC_consulta_chave_acesso.aspx",
         "www.sefaz.ba.gov.br/nfce/consulta"},
        {"PE", H, "http://nfcehomolog.sefaz.pe.gov.br/nfce/consulta", "nfce.sefaz.pe.gov.br/nfce/consulta"},
        {"RJ", P, "https://consultadfe.fazenda.rj.gov.br/consultaNFCe/QRCode",
         "www.fazenda.rj.gov.br/nfce/consulta"},
        {"PR", H, "http://www.fazenda.pr.gov.br/nfce/qrcode", "http://www.fazenda.pr.gov.br/nfce/consulta"},
        {"SP", P, "https://www.nfce.fazenda.sp.gov.br/qrcode", "https://www.nfce.fazenda.sp.gov.br/consulta"},
        {"SP", H, "https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode",
         "https://www.homologacao.nfce.fazenda.sp.gov.br/consulta"},
    };
    for (const auto& c : casos) {
        // The unversioned keys answer whatever QR-code version is asked for.
        for (double v : {0.0, 2.0, 3.0}) {
            // Asking for 0.0, 2.0 or 3.0 must give the same text, which makes 42 comparisons over
            // the seven rows and two addresses.
            EXPECT_EQ(url("NFCe", c.uf, c.amb, "URL-QRCode", v), QLatin1String(c.qrcode)) << c.uf << ' ' << v;
            EXPECT_EQ(url("NFCe", c.uf, c.amb, "URL-ConsultaNFCe", v), QLatin1String(c.consulta)) << c.uf;
        }
    }
    // Every state has both receipt addresses of its own in both environments, never borrowed from SVRS.
    for (const Autorizador& a : kAutorizadores)
        for (auto amb : {P, H})
            for (const char* chave : {"URL-QRCode", "URL-ConsultaNFCe"})
                EXPECT_FALSE(url("NFCe", a.uf, amb, chave).isEmpty()) << a.uf << ' ' << chave;
    // The SVRS section has no receipt address to lend. A state that is redirected there and lacks
    // its own key would therefore end in this kind of error, not in a wrong page.
    EXPECT_EQ(mensagem([&] { url("NFCe", "SVRS", P, "URL-QRCode"); }),
              QStringLiteral(
                  "URL para o serviço \"URL-QRCode\" não encontrada na sessão \"NFCe_SVRS_P\" no arquivo "
                  "\"OrtaNFeServicos\""));
}

// Works on the text of the table first and on lookups afterwards, so a slip in a section that no
// other test names is still found.
TEST_F(TabelaServicos, TheEmbeddedTableHasItsSectionsAndNoCycle) {
    const QString texto = embutida();
    ASSERT_FALSE(texto.isEmpty());
    QStringList secoes;
    // The multiline option lets ^ and $ match at each line instead of only at the ends of the
    // text. The trailing \s* accepts spaces or a carriage return after the bracket, and [NFe_SP_H]
    // yields NFe_SP_H.
    const QRegularExpression re(QStringLiteral("^\\[([^\\]]+)\\]\\s*$"), QRegularExpression::MultilineOption);
    for (auto it = re.globalMatch(texto); it.hasNext();)
        secoes << it.next().captured(1);
    // Adding or removing a section means changing this number. The count has to come before the
    // next check, which alters the list.
    EXPECT_EQ(secoes.size(), 127);
    // removeDuplicates returns how many entries it dropped, so zero means that no section name is
    // repeated.
    EXPECT_EQ(secoes.removeDuplicates(), 0);
    for (const char* nome : {"WSDL_V4", "SOAP_V4", "WSDL_V4_SP", "SOAP_V4_SP", "SOAP_V4_BA", "NFe_SVAN_P",
                             "NFe_SVRS_H", "NFe_SVC-AN_P", "NFe_SVC-RS_H", "NFe_AN_P", "NFCe_SVRS_P"})
        EXPECT_TRUE(secoes.contains(QLatin1String(nome))) << nome;
    // Every state's section of either model reaches a status service: no redirection ends nowhere or in a
    // loop.
    for (const QString& s : secoes) {
        // NFe_SP_H splits into NFe, SP and H. WSDL_V4_SP also has three parts, but V4 is no state,
        // so it is skipped; so is NFe_SVC-AN_P. value(1) gives an empty string for a name without
        // an underscore, where an index would be out of range.
        const QStringList partes = s.split(QLatin1Char('_'));
        const bool estado =
            std::any_of(std::begin(kAutorizadores), std::end(kAutorizadores),
                        [&](const Autorizador& a) { return partes.value(1) == QLatin1String(a.uf); });
        // The size test also protects the access to the third part below.
        if (partes.size() != 3 || !estado)
            continue;
        const auto amb = partes[2] == QLatin1String("P") ? P : H;
        // The address itself is not looked at: the check is that the lookup ends without raising,
        // for which mensagem returns its fixed text.
        EXPECT_EQ(mensagem([&] {
                      nfe.LerURLDeParams(partes[0], partes[1], amb, QStringLiteral("NfeStatusServico"), 4.0);
                  }),
                  QStringLiteral("<sem exceção>"))
            << s.toStdString();
    }
}

TEST_F(TabelaServicos, AServicesFileInTheProgramFolderWins) {
    // Without an application object the program folder is the working folder.
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    // The working folder belongs to the process, not to the test, so it is remembered here for the
    // tests that run later.
    const QString antes = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(pasta.path()));
    // One section with one entry is enough; the version is part of the key, written with two
    // decimals.
    gravar(pasta.path() + QStringLiteral("/OrtaNFeServicos.ini"),
           "[NFe_PR_H]\nNfeAutorizacao_4.00=https://127.0.0.1/autorizacao\n");
    {
        // A new component, created once the file is in place, can't be answering from a table read
        // earlier. The block ends its life before the folder changes back.
        TOrtaNFe outro;
        outro.Configuracoes().Arquivos().SetPathSchemas(ortaga::test::nfeSchemasDir());
        EXPECT_EQ(outro.LerURLDeParams(QStringLiteral("NFe"), QStringLiteral("PR"), H,
                                       QStringLiteral("NfeAutorizacao"), 4.0),
                  QStringLiteral("https://127.0.0.1/autorizacao"));
        // The file replaces the whole table: what it lacks is not taken from the embedded one.
        EXPECT_EQ(mensagem([&] {
                      outro.LerURLDeParams(QStringLiteral("NFe"), QStringLiteral("SP"), H,
                                           QStringLiteral("NfeAutorizacao"), 4.0);
                  }),
                  QStringLiteral("Sessão \"NFe_SP_H\", não encontrada no arquivo \"OrtaNFeServicos\""));
    }
    // Must come before the last lookup, which expects the embedded address for the same state and
    // service that the file had just overridden.
    QDir::setCurrent(antes);
    // Without it the embedded table answers again.
    EXPECT_EQ(url("NFe", "PR", H, "NfeAutorizacao"),
              QStringLiteral("https://homologacao.nfe.sefa.pr.gov.br/nfe/NFeAutorizacao4"));
}
