/*
 * Exercises the CF-e document object as a whole: resetting it, writing its XML again after an
 * edit, saving it, turning a key into a file name and checking collection bounds. Several tests
 * start from the sample cfe-sat-008.xml loaded with SetXMLString. They rest on the split between
 * the model's fields and the XML text the document holds: GerarXML writes a new text from the
 * fields, while SaveToFile stores the text already held.
 */
#include "CFeComum.h"
#include "Exemplos.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ortaga::fiscal;

using namespace ortaga::fiscal::sat;
using namespace ortaga::fiscal::sat::teste;

namespace {

TEST(CFeModelo, ClearVoltaAosPadroesEGuardaAsOpcoesDeEscrita) {
    TCFe cfe;
    cfe.SetXMLString(arquivo("cfe-sat-008.xml"));
    cfe.Entrega.UF = QStringLiteral("SP");
    cfe.InfAdic.obsFisco.New();
    cfe.RetirarAcentos = false;
    cfe.IdentarXML = true;
    cfe.AjustarTagNro = false;
    // This value and the next differ from the defaults expected below, so a Clear that skipped
    // Emit would show.
    cfe.Emit.cRegTrib = TRegTrib::RTRegimeNormal;
    cfe.Emit.indRatISSQN = TindRatISSQN::irNao;
    cfe.Clear();

    TCFe novo;
    novo.RetirarAcentos = false;
    novo.IdentarXML = true;
    novo.AjustarTagNro = false;
    // novo has the same three writing options, so a difference between the texts can come only
    // from a field that Clear left filled.
    EXPECT_EQ(cfe.GerarXML(false), novo.GerarXML(false));
    EXPECT_EQ(cfe.ide.tpAmb, TOrtaTipoAmbiente::taHomologacao);
    EXPECT_EQ(cfe.Emit.cRegTrib, TRegTrib::RTSimplesNacional);
    EXPECT_EQ(cfe.Emit.cRegTribISSQN, TRegTribISSQN::RTISSNenhum);
    EXPECT_EQ(cfe.Emit.indRatISSQN, TindRatISSQN::irSim);
    // Counts are not negative, so a zero sum proves that all four lists are empty.
    EXPECT_EQ(cfe.Det.Count() + cfe.Pagto.Count() + cfe.obsFisco.Count() + cfe.InfAdic.obsFisco.Count(), 0);
    EXPECT_TRUE(cfe.signature.X509Certificate.isEmpty() && cfe.Entrega.UF.isEmpty() &&
                cfe.NomeArquivo.isEmpty());
    EXPECT_FALSE(cfe.RetirarAcentos);
    EXPECT_TRUE(cfe.IdentarXML);
    EXPECT_FALSE(cfe.AjustarTagNro);

    // New sets these defaults itself. They are not what reading gives for absent elements:
    // indIncFisc starts as iiNao here, but reads as iiSim when the XML lacks it.
    const TDetCollectionItem& item = cfe.Det.New();
    EXPECT_EQ(item.Prod.indRegra, TindRegra::irArredondamento);
    EXPECT_EQ(item.Imposto.ICMS.CST, TCSTIcms::cst00);
    EXPECT_EQ(item.Imposto.ICMS.CSOSN, TCSOSNIcms::csosnVazio);
    EXPECT_EQ(item.Imposto.ISSQN.indIncFisc, TindIncentivo::iiNao);
    EXPECT_EQ(item.Imposto.PIS.CST, TCSTPis::pis01);
}

TEST(CFeModelo, GerarXMLEscreveDeNovoACadaChamada) {
    TCFe cfe;
    vendaEmDinheiro(cfe);
    cfe.SetXMLString(arquivo("cfe-sat-008.xml"));
    const QByteArray primeira = cfe.GerarXML(true);
    EXPECT_EQ(cfe.GerarXML(true), primeira);
    // The number is padded on writing: 7 becomes 007.
    cfe.ide.numeroCaixa = 7;
    const QByteArray segunda = cfe.GerarXML(true);
    EXPECT_TRUE(segunda.contains("<numeroCaixa>007</numeroCaixa>"));
    EXPECT_EQ(cfe.AsXMLString(), segunda);
}

TEST(CFeModelo, GravaOTextoDoDocumento) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString nome = pasta.filePath(QStringLiteral("35240507345182000181590001234560001236543237.xml"));
    QFile antigo(nome);
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    // Saving has to replace the old content: x bytes left past the end of a shorter text would
    // break the comparison below.
    antigo.write(QByteArray(5000, 'x'));
    antigo.close();

    TCFe cfe;
    cfe.SetXMLString(arquivo("cfe-sat-008.xml"));
    EXPECT_TRUE(cfe.SaveToFile(nome));
    EXPECT_EQ(cfe.NomeArquivo, nome);
    QFile gravado(nome);
    ASSERT_TRUE(gravado.open(QIODevice::ReadOnly));
    // The bytes match the loaded sample, so saving does not rewrite the XML from the fields.
    EXPECT_EQ(gravado.readAll(), arquivo("cfe-sat-008.xml"));

    const QString semPasta = pasta.filePath(QStringLiteral("nao-existe/cfe.xml"));
    try {
        cfe.SaveToFile(semPasta);
        FAIL() << "gravou numa pasta que não existe";
    } catch (const EOrtaDFeException& e) {
        EXPECT_TRUE(
            e.mensagem().startsWith(QStringLiteral("Não foi possível gravar o arquivo \"") + semPasta))
            << e.mensagem().toStdString();
    }
    // A failed save leaves the name of the last successful one.
    EXPECT_EQ(cfe.NomeArquivo, nome);
}

TEST(CFeModelo, ChaveSoViraNomeDeArquivoComQuarentaEQuatroDigitos) {
    const QString chave = QStringLiteral("35240507345182000181590001234560001236543237");
    EXPECT_EQ(ChaveParaNomeArquivo(chave), chave);
    EXPECT_EQ(ChaveParaNomeArquivo(QStringLiteral("CFe") + chave), chave);
    // Three of these have the right length of 44 and fail on their characters alone: "../../" plus
    // 38 digits, 40 digits plus "/...", and 43 digits plus a line break. The prefix must be
    // exactly "CFe", and Unicode digits outside 0 to 9 do not count.
    const QString recusadas[] = {
        QString(),
        chave.left(43),
        chave + QLatin1Char('1'),
        QStringLiteral("../../") + chave.left(38),
        chave.left(40) + QStringLiteral("/..."),
        chave.left(43) + QStringLiteral("\n"),
        QStringLiteral("cfe") + chave,
        chave.left(43) + QChar(0x0663), // a digit of another script
    };
    for (const QString& r : recusadas)
        EXPECT_THROW(ChaveParaNomeArquivo(r), EOrtaDFeException) << r.toStdString();
}

TEST(CFeModelo, ItemForaDaListaELevantaErro) {
    TCFe cfe;
    cfe.Det.New();
    EXPECT_NO_THROW(cfe.Det.Items(0));
    // With one item, index 1 equals Count and is already out of range.
    EXPECT_THROW(cfe.Det.Items(1), EOrtaDFeException);
    EXPECT_THROW(cfe.Pagto.Items(-1), EOrtaDFeException);
}

} // namespace
