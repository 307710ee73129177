/*
 * Checks the settings tree of a TOrtaNFe component by changing values on a fresh instance and
 * reading them back. The tests cover the starting values, how the security code and its identifier
 * are normalized when set, and how the folder getters build a path from base folder, issuer, month
 * and model. Settings accumulate within a test, so statement order matters: the later folder
 * checks rely on switches set earlier in the same body.
 */
#include "NFeTeste.h"

using namespace ortaga::fiscal;
using namespace ortaga::fiscal::nfe;

using namespace nfeteste;

TEST(ConfiguracoesNFe, NewTreeDefaults) {
    TOrtaNFe nfe;
    TConfiguracoesNFe& c = nfe.Configuracoes();
    EXPECT_EQ(c.Geral().ModeloDF(), TpcnModeloDF::moNFe);
    EXPECT_EQ(c.Geral().ModeloDFCodigo(), 55);
    EXPECT_EQ(c.Geral().VersaoDF(), TpcnVersaoDF::ve400);
    EXPECT_EQ(c.Geral().VersaoQRCode, TpcnVersaoQrCode::veqr200);
    EXPECT_TRUE(c.Geral().CamposFatObrigatorios);
    EXPECT_FALSE(c.Geral().AtualizarXMLCancelado);
    EXPECT_TRUE(c.Geral().IdCSC().isEmpty());
    EXPECT_TRUE(c.Geral().CSC().isEmpty());
    // The protocol's digest is checked against the document unless a caller turns it off.
    EXPECT_TRUE(c.Geral().ValidarDigest);
    EXPECT_FALSE(c.Arquivos().EmissaoPathNFe);
    EXPECT_FALSE(c.Arquivos().SalvarEvento);
    EXPECT_FALSE(c.Arquivos().SalvarApenasNFeProcessadas);
    EXPECT_FALSE(c.Arquivos().NormatizarMunicipios);
    EXPECT_EQ(c.WebServices().ResourceName, QStringLiteral("OrtaNFeServicos"));

    // The numeric code and the model name both follow ModeloDF: moNFCe gives 65 and NFCe where the
    // new tree gave 55.
    c.Geral().SetModeloDF(TpcnModeloDF::moNFCe);
    EXPECT_EQ(c.Geral().ModeloDFCodigo(), 65);
    EXPECT_EQ(nfe.GetNomeModeloDFe(), QStringLiteral("NFCe"));
}

TEST(ConfiguracoesNFe, SecurityCodeIdentifierAndCode) {
    TOrtaNFe nfe;
    TGeralConfNFe& g = nfe.Configuracoes().Geral();
    g.SetIdCSC(QString());
    EXPECT_TRUE(g.IdCSC().isEmpty()) << "an empty text on a new tree changes nothing";
    // The rows run in order on one tree. With an identifier already stored, an empty text now
    // becomes six zeros, unlike the call above. Short numbers are padded on the left ("2" gives
    // "000002") and long ones keep their first six digits.
    const struct {
        const char* valor;
        const char* guardado;
    } casos[] = {
        {"2", "000002"}, {"", "000000"}, {"abc", "000000"}, {"123456", "123456"}, {"1234567", "123456"}};
    for (const auto& c : casos) {
        g.SetIdCSC(QString::fromLatin1(c.valor));
        EXPECT_EQ(g.IdCSC(), QLatin1String(c.guardado)) << c.valor;
    }
    g.SetCSC(QStringLiteral("  A1B2-C3D4  "));
    EXPECT_EQ(g.CSC(), QStringLiteral("A1B2-C3D4"));
}

TEST(ConfiguracoesNFe, DocumentVoidingAndEventFolders) {
    QTemporaryDir tmp;
    TOrtaNFe nfe;
    TArquivosConfNFe& a = nfe.Configuracoes().Arquivos();
    const QString base = tmp.path() + QStringLiteral("/NFe");
    a.PathNFe = base;
    // A fixed date keeps the expected month folder constant at 202612.
    const QDateTime dezembro(QDate(2026, 12, 1), QTime(10, 0));

    // No separation: the folder itself, created.
    const QString simples = a.GetPathNFe(dezembro, QStringLiteral("12.345.678/0001-95"), QString(), 65);
    EXPECT_EQ(QDir::cleanPath(simples), base);
    EXPECT_TRUE(QFileInfo(simples).isDir());

    a.SepararPorCNPJ = true;
    a.SetSepararPorMes(true);
    a.AdicionarLiteral = true;
    // With the three switches on, the path gains the issuer's digits, year and month, and a folder
    // for the model. Model 0 still resolves to NFe here, and 57 gets no model folder.
    const struct {
        int modelo;
        const char* fim;
    } casos[] = {{55, "/12345678000195/202612/NFe"},
                 {65, "/12345678000195/202612/NFCe"},
                 {0, "/12345678000195/202612/NFe"},
                 {57, "/12345678000195/202612"}};
    for (const auto& c : casos)
        EXPECT_EQ(QDir::cleanPath(
                      a.GetPathNFe(dezembro, QStringLiteral("12.345.678/0001-95"), QString(), c.modelo)),
                  base + QLatin1String(c.fim))
            << c.modelo;
    nfe.Configuracoes().Geral().SetModeloDF(TpcnModeloDF::moNFCe);
    EXPECT_TRUE(QDir::cleanPath(a.GetPathNFe(dezembro, QStringLiteral("12345678000195")))
                    .endsWith(QLatin1String("/NFCe")))
        << "model 0 is the component's";

    a.PathEvento = tmp.path() + QStringLiteral("/Evento");
    // The second Evento is the literal folder, added below the month even though the base already
    // ends in that name; the event type then adds Cancelamento.
    const QString evento = a.GetPathEvento(TOrtaTipoEvento::teCancelamento, QStringLiteral("12345678000195"),
                                           QString(), dezembro);
    EXPECT_EQ(QDir::cleanPath(evento),
              tmp.path() + QStringLiteral("/Evento/12345678000195/202612/Evento/Cancelamento"));
    EXPECT_TRUE(QFileInfo(evento).isDir());

    a.PathInu = tmp.path() + QStringLiteral("/Inu");
    // GetPathInu takes no date, so the expected month has to come from the clock.
    const QString hoje = QDate::currentDate().toString(QStringLiteral("yyyyMM"));
    EXPECT_EQ(
        QDir::cleanPath(a.GetPathInu(QStringLiteral("12345678000195"), QString(), QStringLiteral("NFe"))),
        tmp.path() + QStringLiteral("/Inu/12345678000195/") + hoje + QStringLiteral("/Inu"));
}
