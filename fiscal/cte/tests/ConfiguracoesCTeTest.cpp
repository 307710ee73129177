/*
 * Exercises the CT-e settings through their whole life: initial model and version, saving to and
 * loading from an INI file, building of storage folders, and copying with Assign. Some tests use a
 * free-standing TConfiguracoesCTe, others one owned by a small component, because the folder rule
 * asks the owner for a model name when the caller gives none that can be described. Everything
 * written to disk goes under a temporary folder belonging to the fixture. The INI tests write the
 * file first and then load it into another settings object, so the values checked come from the
 * file.
 */
#include "CTeTestSupport.h"
#include "OrtaCTeConfiguracoes.h"
#include "OrtaDFe.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ortaga::fiscal;

using namespace ortaga::fiscal::cte;

namespace {

// The CT-e component as the settings see it: the owner whose model prefix names the folders.
class Componente : public TOrtaDFe {
public:
    // The downcast holds because CreateConfiguracoes below builds a TConfiguracoesCTe.
    TConfiguracoesCTe& Conf() { return static_cast<TConfiguracoesCTe&>(Configuracoes()); }
    QString GetNomeModeloDFe() const override {
        // Conf() is not const while this override has to be, hence the const_cast; the call only
        // reads the model. With moCTeOS the result is "CTeOS".
        return dfeConversaoCTe::ModeloCTeToPrefixo(const_cast<Componente*>(this)->Conf().Geral().ModeloDF());
    }

protected:
    // Passing this makes the component the owner of the settings, which is how the folder rule
    // reaches GetNomeModeloDFe.
    std::unique_ptr<TConfiguracoes> CreateConfiguracoes() override {
        return std::make_unique<TConfiguracoesCTe>(this);
    }
};

// GoogleTest builds a new fixture for each test, so every test gets its own empty folder, removed
// when the fixture is destroyed.
class ConfiguracoesCTeTest : public testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running without a usable folder.
    void SetUp() override { ASSERT_TRUE(pasta.isValid()); }
    // Only a path: the "xml" folder is not created here but by the folder rule when it is asked
    // for a path.
    QString base() const { return pasta.path() + QStringLiteral("/xml"); }
    QTemporaryDir pasta;
};

TEST_F(ConfiguracoesCTeTest, ModelAndVersion) {
    TConfiguracoesCTe conf;
    EXPECT_EQ(conf.SessaoIni, QStringLiteral("CTe"));
    EXPECT_EQ(conf.WebServices().ResourceName, QStringLiteral("OrtaCTeServicos"));
    EXPECT_EQ(conf.Geral().ModeloDF(), TModeloCTe::moCTe);
    EXPECT_EQ(conf.Geral().ModeloDFCodigo(), 57);
    EXPECT_EQ(conf.Geral().VersaoDF(), TVersaoCTe::ve400);
    // The numeric code must follow each change of model. moCTeSimp comes straight after moGTVe, so
    // its 57 has to replace 64 and cannot be left over from the start.
    const std::pair<TModeloCTe, int> casos[] = {{TModeloCTe::moCTeOS, 67},
                                                {TModeloCTe::moGTVe, 64},
                                                {TModeloCTe::moCTeSimp, 57},
                                                {TModeloCTe::moCTe, 57}};
    for (const auto& [modelo, codigo] : casos) {
        conf.Geral().SetModeloDF(modelo);
        EXPECT_EQ(conf.Geral().ModeloDFCodigo(), codigo);
    }

    Componente componente;
    EXPECT_EQ(componente.Conf().WebServices().ResourceName, QStringLiteral("OrtaCTeServicos"));
    // Comparing addresses shows that the typed accessors and the base ones reach the same objects;
    // with two separate branches, a setting made through one would be invisible through the other.
    EXPECT_EQ(&componente.Conf().Geral(), &componente.Configuracoes().Geral());
    EXPECT_EQ(&componente.Conf().Arquivos(), &componente.Configuracoes().Arquivos());
}

TEST_F(ConfiguracoesCTeTest, IniRoundTripKeepsEveryKeyAndMissingKeysKeepTheValue) {
    const QString ini = pasta.path() + QStringLiteral("/cte.ini");
    {
        TConfiguracoesCTe conf;
        conf.Geral().SetModeloDF(TModeloCTe::moCTeOS);
        conf.Geral().SetVersaoDF(TVersaoCTe::ve300);
        TArquivosConfCTe& a = conf.Arquivos();
        a.EmissaoPathCTe = true;
        a.SalvarEvento = true;
        a.SalvarApenasCTeProcessados = true;
        a.NormatizarMunicipios = true;
        // The semicolon, spaces, equals sign and accent are characters an INI reader could take
        // for a comment, a separator or another encoding; the value must come back whole.
        a.PathCTe = QStringLiteral("/dados/CTe; com espaço=e igual");
        a.PathInu = QStringLiteral("/dados/Inu");
        a.PathEvento = QStringLiteral("/dados/Evento");
        a.PathArquivoMunicipios = QStringLiteral("/dados/Municípios");
        conf.GravarIni(ini);
    }
    TConfiguracoesCTe lida;
    lida.LerIni(ini);
    EXPECT_EQ(lida.Geral().ModeloDF(), TModeloCTe::moCTeOS);
    // The code 67 has to follow from the loaded model, so loading must update it as well.
    EXPECT_EQ(lida.Geral().ModeloDFCodigo(), 67);
    EXPECT_EQ(lida.Geral().VersaoDF(), TVersaoCTe::ve300);
    const TArquivosConfCTe& a = lida.Arquivos();
    EXPECT_TRUE(a.EmissaoPathCTe);
    EXPECT_TRUE(a.SalvarEvento);
    EXPECT_TRUE(a.SalvarApenasCTeProcessados);
    EXPECT_TRUE(a.NormatizarMunicipios);
    EXPECT_EQ(a.PathCTe, QStringLiteral("/dados/CTe; com espaço=e igual"));
    EXPECT_EQ(a.PathInu, QStringLiteral("/dados/Inu"));
    EXPECT_EQ(a.PathEvento, QStringLiteral("/dados/Evento"));
    EXPECT_EQ(a.PathArquivoMunicipios, QStringLiteral("/dados/Municípios"));

    // A file without the keys (or with a model outside the list) leaves the values as they are.
    const QString vazio = pasta.path() + QStringLiteral("/vazio.ini");
    ctetest::gravar(vazio, QStringLiteral("[CTe]\nModeloDF=9\n"));
    // Loads into the object already filled above, so any value reset by a missing key would show.
    lida.LerIni(vazio);
    EXPECT_EQ(lida.Geral().ModeloDF(), TModeloCTe::moCTeOS);
    EXPECT_EQ(lida.Geral().VersaoDF(), TVersaoCTe::ve300);
    EXPECT_EQ(lida.Arquivos().PathInu, QStringLiteral("/dados/Inu"));
    EXPECT_TRUE(lida.Arquivos().SalvarEvento);
}

// A settings file written by earlier versions in Qt's own format (quoted values, "\\" and "\\x" escapes)
// reads as those versions read it, and is rewritten once in the program's INI format.
TEST_F(ConfiguracoesCTeTest, FileOfEarlierVersionsIsReadAndConvertedOnce) {
    const QString ini = pasta.path() + QStringLiteral("/antigo.ini");
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The bytes cover two ways of storing accents: PathCTe holds the text escape \xe7 for ç inside
    // quotes, while PathInu holds the raw Latin-1 byte 0xED for í. Each backslash of the path is
    // doubled in the file. The numbers are list positions, not codes: ModeloDF=2 is moCTeOS and
    // VersaoDF=1 is ve300.
    f.write("[CTe]\r\nModeloDF=2\r\nVersaoDF=1\r\nSalvarEvento=true\r\nEmissaoPathCTe=false\r\n"
            "PathCTe=\"C:\\\\dados\\\\CTe; com espa\\xe7o=e igual\"\r\nPathInu=Bras\xedlia\r\n");
    // Closing flushes the text before LerIni opens the file, and lets f be reopened for reading at
    // the end.
    f.close();
    // The first pass reads the old format and the second the converted file; both must give the
    // same values.
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        TConfiguracoesCTe lida;
        lida.LerIni(ini);
        EXPECT_EQ(lida.Geral().ModeloDF(), TModeloCTe::moCTeOS);
        EXPECT_EQ(lida.Geral().VersaoDF(), TVersaoCTe::ve300);
        EXPECT_TRUE(lida.Arquivos().SalvarEvento);
        EXPECT_FALSE(lida.Arquivos().EmissaoPathCTe);
        EXPECT_EQ(lida.Arquivos().PathCTe, QStringLiteral("C:\\dados\\CTe; com espaço=e igual"));
        EXPECT_EQ(lida.Arquivos().PathInu, QStringLiteral("Brasília"));
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("; Ortaga: arquivo INI"));
}

TEST_F(ConfiguracoesCTeTest, FolderRuleForMarch2025) {
    TConfiguracoesCTe conf;
    TArquivosConfCTe& a = conf.Arquivos();
    a.PathCTe = base();
    a.SepararPorCNPJ = true;
    a.SetSepararPorMes(true);
    a.AdicionarLiteral = true;
    const QDateTime marco(QDate(2025, 3, 10), QTime(14, 5));
    // The punctuation of the CNPJ is dropped, so "11.222.333/0001-81" becomes the folder
    // 11222333000181, followed by year and month 202503 and the literal for model 57.
    const QString pasta57 = a.GetPathCTe(marco, QStringLiteral("11.222.333/0001-81"), QString(), 57);
    EXPECT_EQ(pasta57, base() + QStringLiteral("/11222333000181/202503/CTe"));
    // Asking for the path also creates the folder.
    EXPECT_TRUE(QDir(pasta57).exists());
    EXPECT_EQ(a.GetPathCTe(marco, QStringLiteral("11222333000181"), QString(), 64),
              base() + QStringLiteral("/11222333000181/202503/GTVe"));
    // A model with no description: no literal.
    EXPECT_EQ(a.GetPathCTe(marco, QStringLiteral("11222333000181"), QString(), 58),
              base() + QStringLiteral("/11222333000181/202503"));
    // Model 0 without an owner: "CTe".
    EXPECT_EQ(a.GetPathCTe(marco, QStringLiteral("11222333000181")),
              base() + QStringLiteral("/11222333000181/202503/CTe"));

    a.PathEvento = base();
    // Events get two levels after the month: "Evento" and then the name of the event type.
    EXPECT_EQ(
        a.GetPathEvento(TOrtaTipoEvento::teCancelamento, QStringLiteral("11222333000181"), QString(), marco),
        base() + QStringLiteral("/11222333000181/202503/Evento/Cancelamento"));
    a.PathInu = base();
    EXPECT_EQ(a.GetPathInu(marco, QStringLiteral("11222333000181")),
              base() + QStringLiteral("/11222333000181/202503/Inu"));
}

TEST_F(ConfiguracoesCTeTest, ModelPartFromTheOwner) {
    Componente componente;
    TConfiguracoesCTe& conf = componente.Conf();
    conf.Geral().SetModeloDF(TModeloCTe::moCTeOS);
    TArquivosConfCTe& a = conf.Arquivos();
    a.PathCTe = base();
    // Separation by CNPJ and by month is left alone here, so the model part comes directly under
    // the base folder.
    a.SepararPorModelo = true;
    a.AdicionarLiteral = true;
    const QDateTime marco(QDate(2025, 3, 10), QTime(14, 5));
    // Model 0: the owner's prefix as model part and literal (the literal is not repeated).
    EXPECT_EQ(a.GetPathCTe(marco), base() + QStringLiteral("/CTeOS"));
    // Model 64: its own description.
    EXPECT_EQ(a.GetPathCTe(marco, {}, {}, 64), base() + QStringLiteral("/GTVe"));
    // Model 58 has none: the model part is the owner's, and no literal.
    EXPECT_EQ(a.GetPathCTe(marco, {}, {}, 58), base() + QStringLiteral("/CTeOS"));
}

TEST_F(ConfiguracoesCTeTest, AssignCopiesEveryBranch) {
    TConfiguracoesCTe origem;
    origem.Geral().SetModeloDF(TModeloCTe::moGTVe);
    origem.Geral().IdentarXML = true;
    origem.WebServices().SetUF(QStringLiteral("MG"));
    origem.WebServices().Ambiente = TOrtaTipoAmbiente::taProducao;
    // Lower case and a space on purpose: the setter normalises the serial number, and the copy
    // must hold "AB12".
    origem.Certificados().SetNumeroSerie(QStringLiteral("ab 12"));
    origem.Arquivos().PathCTe = QStringLiteral("/cte");
    origem.Arquivos().SepararPorCNPJ = true;
    origem.Arquivos().SalvarEvento = true;
    origem.RespTec().IdCSRT = 7;

    // A new object, so the values below can only have come through Assign; one is checked from
    // each branch: general, web services, certificates, files and technical contact.
    TConfiguracoesCTe copia;
    copia.Assign(origem);
    EXPECT_EQ(copia.Geral().ModeloDF(), TModeloCTe::moGTVe);
    EXPECT_EQ(copia.Geral().ModeloDFCodigo(), 64);
    EXPECT_TRUE(copia.Geral().IdentarXML);
    EXPECT_EQ(copia.WebServices().UF(), QStringLiteral("MG"));
    EXPECT_EQ(copia.WebServices().Ambiente, TOrtaTipoAmbiente::taProducao);
    EXPECT_EQ(copia.Certificados().NumeroSerie(), QStringLiteral("AB12"));
    EXPECT_EQ(copia.Arquivos().PathCTe, QStringLiteral("/cte"));
    EXPECT_TRUE(copia.Arquivos().SepararPorCNPJ);
    EXPECT_TRUE(copia.Arquivos().SalvarEvento);
    EXPECT_EQ(copia.RespTec().IdCSRT, 7);
}

} // namespace
