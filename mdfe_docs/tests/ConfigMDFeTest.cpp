/*
 * Checks the way from the stored MDF-e settings to the component that sends manifests and to its
 * printer. The plain tests fill ConfigMDFe and EmpresaMDFe by hand, pass them to aplicarConfigMDFe
 * and read the result back from the component or the printer object, so they need no database. The
 * ConfigMDFeBanco tests add the other half and read the same structures from the test database.
 * Reading keeps values as stored; trimming, defaults and folder creation belong to the applying,
 * and the tests hold these two steps apart.
 */
#include "ConfigMDFe.h"
#include "MDFeBanco.h"
#include "OrtaMDFeDAMDFeRL.h"

using namespace mdfeteste;
using namespace ortaga::fiscal;
using namespace ortaga::fiscal::mdfe;

namespace {

TEST(ConfigMDFe, SettingsMapOntoTheComponent) {
    QTemporaryDir pasta;
    // The optionals keep an unset column apart from 0: layout 0 selects ve100, an unset one ve300.
    // In these rows only environment 1 gives taHomologacao; 2, 0 and unset give taProducao.
    // Visualizar is true for a capital "S" alone.
    const struct {
        std::optional<int> versao;
        std::optional<int> ambiente;
        const char* visualizar;
        TVersaoMDFe versaoEsperada;
        TOrtaTipoAmbiente ambienteEsperado;
        bool visualizarEsperado;
    } casos[] = {
        {0, 1, "S", TVersaoMDFe::ve100, TOrtaTipoAmbiente::taHomologacao, true},
        {2, 2, "N", TVersaoMDFe::ve300, TOrtaTipoAmbiente::taProducao, false}, // unknown: the current one
        {1, 0, "s", TVersaoMDFe::ve300, TOrtaTipoAmbiente::taProducao, false},
        {0, 1, "S", TVersaoMDFe::ve100, TOrtaTipoAmbiente::taHomologacao, true},
        {std::nullopt, std::nullopt, "", TVersaoMDFe::ve300, TOrtaTipoAmbiente::taProducao, false},
    };
    // One component serves all the rows, so a setting left over from the row before would show.
    // The last row follows one that set ve100 and must still end at ve300, which proves that an
    // unset layout is written and not skipped.
    TOrtaMDFe mdfe;
    mdfe.Configuracoes().Geral().SetVersaoDF(TVersaoMDFe::ve100);
    for (const auto& c : casos) {
        ConfigMDFe k;
        k.versao = c.versao;
        k.ambiente = c.ambiente;
        k.visualizar = QLatin1String(c.visualizar);
        // Blanks on both sides of the folders, and the state in lower case: the checks below
        // expect the paths trimmed and "PR".
        k.pathMDFe = QStringLiteral("  ") + pasta.path() + QStringLiteral("/MDFe  ");
        k.pathEvento = QStringLiteral(" ") + pasta.path() + QStringLiteral("/Eventos ");
        k.pathSalvar = pasta.path() + QStringLiteral("/Logs ");
        k.uf = QStringLiteral("pr");
        aplicarConfigMDFe(mdfe, k, EmpresaMDFe{});
        TConfiguracoesMDFe& conf = mdfe.Configuracoes();
        EXPECT_EQ(conf.Geral().VersaoDF(), c.versaoEsperada);
        EXPECT_EQ(conf.WebServices().Ambiente, c.ambienteEsperado);
        EXPECT_EQ(conf.WebServices().Visualizar, c.visualizarEsperado) << c.visualizar;
        EXPECT_EQ(conf.Geral().FormaEmissao, TOrtaTipoEmissao::teNormal);
        EXPECT_EQ(conf.Arquivos().PathMDFe, pasta.path() + QStringLiteral("/MDFe"));
        EXPECT_EQ(conf.Arquivos().PathEvento, pasta.path() + QStringLiteral("/Eventos"));
        EXPECT_EQ(conf.WebServices().UF(), QStringLiteral("PR"));
        EXPECT_TRUE(conf.Arquivos().SepararPorCNPJ);
        EXPECT_TRUE(conf.Arquivos().SepararPorMes());
        EXPECT_TRUE(conf.Arquivos().EmissaoPathMDFe);
        EXPECT_FALSE(conf.WebServices().Salvar);
    }
    // Without a certificate the folder of today waits for the operation that tells the fault.

    // The closing screen's component keeps its event files out of company folders.
    TOrtaMDFe encerramento;
    // The loop above leaves the last argument out and gets SepararPorCNPJ true; Encerramento must
    // turn it off.
    aplicarConfigMDFe(encerramento, ConfigMDFe{}, EmpresaMDFe{}, UsoComponente::Encerramento);
    EXPECT_FALSE(encerramento.Configuracoes().Arquivos().SepararPorCNPJ);
    // Nothing older than TLS 1.2, whatever is stored.
    ConfigMDFe antigo;
    // The stored protocol is a floor check: LT_SSLv3 goes in and LT_TLSv1_2 must come out.
    antigo.sslTipo = int(TSSLType::LT_SSLv3);
    aplicarConfigMDFe(encerramento, antigo, EmpresaMDFe{}, UsoComponente::Encerramento);
    EXPECT_EQ(encerramento.Configuracoes().WebServices().SSLType(), TSSLType::LT_TLSv1_2);
}

// An edit to the services table reaches the component at its next configuration, without a restart.
TEST(ConfigMDFe, ServicesTableIsReadAgainAtEachConfiguration) {
    QTemporaryDir pasta;
    const QString ini = pasta.filePath(QStringLiteral("OrtaMDFeServicos.ini"));
    TOrtaMDFe mdfe;
    mdfe.Configuracoes().Arquivos().SetIniServicos(ini);
    for (const char* url : {"https://127.0.0.1:1/primeiro", "https://127.0.0.1:1/segundo"}) {
        // Truncate drops the first address before the second is written, so the second round can
        // pass only on the new content. The file is closed before the component is configured,
        // which puts the text on disk in time.
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray("[MDFe_SVRS_H]\nMDFeRecepcaoSinc_3.00=") + url + "\n");
        f.close();
        aplicarConfigMDFe(mdfe, ConfigMDFe{}, EmpresaMDFe{});
        EXPECT_TRUE(
            mdfe.Configuracoes().WebServices().Params.join(QLatin1Char('\n')).contains(QLatin1String(url)))
            << url;
    }
}

TEST(ConfigMDFe, PrinterTakesTheCompanysTexts) {
    TOrtaMDFe mdfe;
    TOrtaMDFeDAMDFeRL damdfe;
    ConfigMDFe k;
    k.pathPDF = QStringLiteral("/tmp/pdf");
    EmpresaMDFe e;
    e.razao = QStringLiteral("LOJA");
    e.fone = QStringLiteral("1133334444");
    e.site = QStringLiteral("loja.example");
    e.logomarca = QStringLiteral("/tmp/logo.png");
    aplicarConfigMDFe(mdfe, k, e, UsoComponente::Emissao, &damdfe);
    EXPECT_EQ(damdfe.PathPDF, QStringLiteral("/tmp/pdf"));
    // Sistema is put together from two fields: razao "LOJA" and fone "1133334444", joined by " |
    // ".
    EXPECT_EQ(damdfe.Sistema, QStringLiteral("LOJA | 1133334444"));
    EXPECT_EQ(damdfe.Site, QStringLiteral("loja.example"));
    EXPECT_EQ(damdfe.Logo, QStringLiteral("/tmp/logo.png"));
}

TEST(ConfigMDFe, WaitTexts) {
    using S = TStatusOrtaMDFe;
    EXPECT_EQ(textoStatusMDFe(S::stMDFeRecepcao), QStringLiteral("Enviando dados do MDFe..."));
    EXPECT_EQ(textoStatusMDFe(S::stMDFeEvento), QStringLiteral("Enviando Evento de MDFe..."));
    // These states have no wait text; the function answers with an empty optional, which a caller
    // must test before using the text.
    for (S s : {S::stMDFeIdle, S::stMDFeEmail, S::stMDFeDistDFeInt, S::stMDFeEnvioWebService})
        EXPECT_FALSE(textoStatusMDFe(s).has_value());
}

class ConfigMDFeBanco : public MDFeBancoTest {};

TEST_F(ConfigMDFeBanco, SettingsRowIsReadWithThePasswordInClear) {
    const ConfigMDFe k = lerConfigMDFe(conexao(), 1);
    EXPECT_EQ(k.senhaCertificado, QLatin1String(test::kSenhaCertificados));
    EXPECT_EQ(k.serie, 1);
    EXPECT_EQ(k.ambiente, 1);
    // Two blanks go after one path and before the other, to show that lerConfigMDFe returns them
    // untouched and that aplicarConfigMDFe is what trims them.
    exec("UPDATE VENDAS_PARAMETROS SET MDFE_PATH_SALVAR = MDFE_PATH_SALVAR || '  ', MDFE_PATH_MDFE = '  ' || "
         "MDFE_PATH_MDFE");
    const ConfigMDFe brancos = lerConfigMDFe(conexao(), 1);
    EXPECT_TRUE(brancos.pathSalvar.endsWith(QStringLiteral("Logs  "))) << "read as stored";
    EXPECT_TRUE(brancos.pathMDFe.startsWith(QStringLiteral("  ")));
    // With the certificate, today's folder of the company is made.
    TOrtaMDFe mdfe;
    aplicarConfigMDFe(mdfe, brancos, lerEmpresaMDFe(conexao(), 1));
    EXPECT_EQ(mdfe.Configuracoes().Arquivos().PathMDFe, pasta("MDFe"));
    EXPECT_FALSE(QDir(pasta("MDFe")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
    const EmpresaMDFe e = lerEmpresaMDFe(conexao(), 1);
    // The state code is the first two digits of the IBGE city code: 3550308 gives 35.
    EXPECT_EQ(e.idUf, 35);
    EXPECT_EQ(e.idCidade, 3550308);
    // A null layout column is no choice, and so the current layout (the driver reads it as 0, the old one).
    exec("UPDATE VENDAS_PARAMETROS SET MDFE_VERSAO = NULL, MDFE_SERIE = NULL");
    const ConfigMDFe nulo = lerConfigMDFe(conexao(), 1);
    EXPECT_EQ(nulo.versao, std::nullopt);
    EXPECT_EQ(nulo.serie, std::nullopt);
    TOrtaMDFe novo;
    // Starting from ve100 makes the check below mean something: ve300 can only come from applying
    // the unset layout.
    novo.Configuracoes().Geral().SetVersaoDF(TVersaoMDFe::ve100);
    aplicarConfigMDFe(novo, nulo, e);
    EXPECT_EQ(novo.Configuracoes().Geral().VersaoDF(), TVersaoMDFe::ve300);
    // Asking for company 2 must throw Erro. The try block is used instead of EXPECT_THROW because
    // the message itself is compared; ADD_FAILURE catches the case where nothing is thrown.
    try {
        lerConfigMDFe(conexao(), 2);
        ADD_FAILURE();
    } catch (const Erro& erro) {
        EXPECT_EQ(erro.mensagem(), QStringLiteral("Configure os parâmetros para emissão do MDFe!"));
    }
}

} // namespace
