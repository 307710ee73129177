/*
 * Tests the lookup of municipality names and codes over a list that is downloaded once and then
 * kept in a file in the given folder. The download is replaced through the Baixar callback of the
 * shared TOrtaIBGE object, so no network is used. Each test works in its own temporary folder and
 * clears the callback at the end, because the object is reached again by later lookups.
 */
#include "OrtaException.h"
#include "OrtaIBGE.h"
#include "TestPrinters.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ortaga::fiscal;

TEST(Municipios, DownloadedOnceThenReadFromTheCache) {
    QTemporaryDir tmp;
    TOrtaIBGE& ibge = OrtaDFeUtil::GetOrtaIBGE(tmp.path());
    int downloads = 0;
    // Returns the same four cities for any address and counts the calls through a reference to a
    // local, so the callback must not outlive this test.
    ibge.Baixar = [&](const QString&) {
        ++downloads;
        return QByteArray(R"([{"id":3550308,"nome":"São Paulo"},{"id":3304557,"nome":"Rio de Janeiro"},)"
                          R"({"id":5300108,"nome":"Brasília"},{"id":3106200,"nome":"Belo Horizonte"}])");
    };
    QString uf;
    struct Case {
        int codigo;
        const char* nome;
        const char* uf;
    };
    // The state comes from the first two digits of the code: 35 gives SP and 53 gives DF. Unknown
    // codes must also empty uf, which still holds the answer of the row before.
    const Case cases[] = {
        {3550308, "São Paulo", "SP"}, {5300108, "Brasília", "DF"}, {3550309, "", ""}, {1050308, "", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(OrtaDFeUtil::ObterNomeMunicipio(c.codigo, uf, tmp.path()), QString::fromUtf8(c.nome))
            << c.codigo;
        EXPECT_EQ(uf, QLatin1String(c.uf));
    }
    // The search by name ignores case and accents, accepts part of a name, and stays within the
    // given state: São Paulo in RJ gives 0.
    EXPECT_EQ(
        OrtaDFeUtil::ObterCodigoMunicipio(QStringLiteral("sao paulo"), QStringLiteral("SP"), tmp.path()),
        3550308);
    EXPECT_EQ(OrtaDFeUtil::ObterCodigoMunicipio(QStringLiteral("BRASILIA"), QStringLiteral("DF"), tmp.path()),
              5300108);
    EXPECT_EQ(
        OrtaDFeUtil::ObterCodigoMunicipio(QStringLiteral("Horizonte"), QStringLiteral("MG"), tmp.path()),
        3106200);
    EXPECT_EQ(
        OrtaDFeUtil::ObterCodigoMunicipio(QStringLiteral("São Paulo"), QStringLiteral("RJ"), tmp.path()), 0);
    EXPECT_EQ(downloads, 1);
    EXPECT_TRUE(QFile::exists(tmp.path() + QStringLiteral("/OrtaIBGE.txt")));

    // Another folder without cache and a failing download: empty result, or the failure when asked for.
    QTemporaryDir outra;
    ibge.Baixar = [](const QString&) { return QByteArray("<html>fora do ar</html>"); };
    EXPECT_EQ(OrtaDFeUtil::ObterNomeMunicipio(3550308, uf, outra.path()), QString());
    // The last argument turns the silent empty result into an exception.
    EXPECT_THROW(OrtaDFeUtil::ObterNomeMunicipio(3550308, uf, outra.path(), true), EOrtaDFeException);
    ibge.Baixar = nullptr;
}

// The cache keeps one municipality a line, "code;name;UF": a ";" or a line end sent in a name cannot shift
// the fields, and entries without a seven-digit code are not kept.
TEST(Municipios, HostileNamesDoNotShiftTheCacheFields) {
    QTemporaryDir tmp;
    TOrtaIBGE& ibge = OrtaDFeUtil::GetOrtaIBGE(tmp.path());
    ibge.Baixar = [](const QString&) {
        return QByteArray(
            R"([{"id":3550308,"nome":"São Paulo;RJ"},{"id":4205407,"nome":"Floria\r\n9999999;X;SC"},)"
            R"({"id":35,"nome":"Curto"}])");
    };
    QString uf;
    EXPECT_EQ(OrtaDFeUtil::ObterNomeMunicipio(3550308, uf, tmp.path()), QStringLiteral("São Paulo,RJ"));
    EXPECT_EQ(uf, QStringLiteral("SP"));
    // The line break inside the name becomes one space and each ";" a comma. The state is still SC
    // because it follows from 42 in the code, not from the text.
    EXPECT_EQ(OrtaDFeUtil::ObterNomeMunicipio(4205407, uf, tmp.path()),
              QStringLiteral("Floria 9999999,X,SC"));
    EXPECT_EQ(uf, QStringLiteral("SC"));
    EXPECT_EQ(OrtaDFeUtil::ObterNomeMunicipio(9999999, uf, tmp.path()), QString());
    QFile cache(tmp.path() + QStringLiteral("/OrtaIBGE.txt"));
    ASSERT_TRUE(cache.open(QIODevice::ReadOnly));
    // Three entries came in and two lines are kept: code 35 is too short, and the line break in
    // the second name adds no line.
    EXPECT_EQ(cache.readAll().count('\n'), 2);
    ibge.Baixar = nullptr;
}
