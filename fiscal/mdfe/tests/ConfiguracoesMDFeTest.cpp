/*
 * Checks the MDF-e settings tree: its defaults, its need for an owner component and the folders it
 * derives for documents and events. The fixture builds the tree on a minimal component and points
 * the save folder into a temporary directory, so the folders that the calls create disappear with
 * the test.
 */
#include "OrtaMDFeConfiguracoes.h"

#include "OrtaDFe.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ortaga::fiscal;

using namespace ortaga::fiscal::mdfe;

namespace {

// The component the settings belong to, as far as the folder rule asks of it.
class DonoMDFe : public TOrtaDFe {
public:
    QString GetNomeModeloDFe() const override { return QStringLiteral("MDFe"); }
};

class ConfiguracoesMDFe : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        conf.Arquivos().SetPathSalvar(tmp.filePath(QStringLiteral("salvar")));
    }
    // Gives the expected path without creating it, so a folder that exists later was made by the
    // settings.
    QString base(const QString& nome) const { return tmp.filePath(nome); }

    QTemporaryDir tmp;
    // Must stay above conf, which receives its address. Members are built in order of declaration
    // and destroyed in reverse, so the owner outlives the tree.
    DonoMDFe dono;
    TConfiguracoesMDFe conf{&dono};
    const QDateTime maio{QDate(2024, 5, 10), QTime(14, 30)};
};

TEST_F(ConfiguracoesMDFe, NewTreeDefaults) {
    EXPECT_EQ(conf.Geral().VersaoDF(), TVersaoMDFe::ve300);
    const TArquivosConfMDFe& a = conf.Arquivos();
    EXPECT_FALSE(a.EmissaoPathMDFe || a.SalvarEvento || a.SalvarApenasMDFeProcessados ||
                 a.NormatizarMunicipios);
    EXPECT_TRUE(a.PathMDFe.isEmpty() && a.PathEvento.isEmpty() && a.PathArquivoMunicipios.isEmpty());
    EXPECT_EQ(conf.WebServices().ResourceName, QStringLiteral("OrtaMDFeServicos"));
    conf.Geral().SetVersaoDF(TVersaoMDFe::ve100);
    EXPECT_EQ(conf.Geral().VersaoDF(), TVersaoMDFe::ve100);
}

TEST_F(ConfiguracoesMDFe, ATreeNeedsItsComponent) {
    EXPECT_THROW(TConfiguracoesMDFe(nullptr), EOrtaDFeException);
}

// <base>/<cnpj>/<yyyymm>, created.
TEST_F(ConfiguracoesMDFe, MDFeFolderByCnpjAndMonth) {
    TArquivosConfMDFe& a = conf.Arquivos();
    a.PathMDFe = base(QStringLiteral("mdfe"));
    a.SepararPorCNPJ = true;
    a.SetSepararPorMes(true);
    // The mask of the CNPJ is removed for the folder name, and 10 May 2024 becomes 202405.
    const QString pasta = a.GetPathMDFe(maio, QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(QDir::cleanPath(pasta), base(QStringLiteral("mdfe/11222333000181/202405")));
    EXPECT_TRUE(QDir(pasta).exists());
}

TEST_F(ConfiguracoesMDFe, MDFeFolderFallsBackToTheSaveFolder) {
    // PathMDFe is empty by default, so the save folder set in SetUp is used, without subfolders
    // because no separation is switched on.
    const QString pasta = conf.Arquivos().GetPathMDFe();
    EXPECT_EQ(QDir::cleanPath(pasta), base(QStringLiteral("salvar")));
    EXPECT_TRUE(QDir(pasta).exists());
}

TEST_F(ConfiguracoesMDFe, EventFolderAddsTheLiteralAndTheEventKind) {
    TArquivosConfMDFe& a = conf.Arquivos();
    a.PathEvento = base(QStringLiteral("eventos"));
    a.SepararPorCNPJ = true;
    // With the literal still off, the event kind leaves no trace in the path. It appears once
    // AdicionarLiteral is on.
    EXPECT_EQ(
        QDir::cleanPath(a.GetPathEvento(TOrtaTipoEvento::teEncerramento, QStringLiteral("11222333000181"))),
        base(QStringLiteral("eventos/11222333000181")));

    a.AdicionarLiteral = true;
    a.OrdenacaoPath.clear(); // the core keeps the order it derived on first use
    const QString pasta = a.GetPathEvento(TOrtaTipoEvento::teEncerramento, QStringLiteral("11222333000181"));
    EXPECT_EQ(QDir::cleanPath(pasta), base(QStringLiteral("eventos/11222333000181/Evento/Encerramento")));
    EXPECT_TRUE(QDir(pasta).exists());
}

} // namespace
