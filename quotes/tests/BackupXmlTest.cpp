/*
 * Runs BackupXml against a temporary folder tree and checks which XML files end up in the day's
 * zip, where that zip is written and what happens when there is nothing to pack or the target
 * cannot be created. Each test writes its files with escrever, builds the input with entrada,
 * adjusts it where needed and reads the result back with nomesNoZip. The fixed date ties the month
 * folders and the zip's name together.
 */
#include "BackupXml.h"
#include "Erro.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zip.h>

namespace ortaga::orcamentos {
namespace {

// Names come back sorted, so the expectations don't depend on the order of packing. A zip that
// won't open is recorded as a failure and gives an empty list, because a fatal assertion cannot be
// used in a function that returns a value.
QStringList nomesNoZip(const QString& arquivo) {
    int erro = 0;
    zip_t* z = zip_open(QFile::encodeName(arquivo).constData(), ZIP_RDONLY, &erro);
    if (!z) {
        ADD_FAILURE() << "não abriu " << arquivo.toStdString() << " erro " << erro;
        return {};
    }
    QStringList r;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i)
        r << QString::fromUtf8(zip_get_name(z, zip_uint64_t(i), 0));
    zip_close(z);
    r.sort();
    return r;
}

class BackupXmlTest : public ::testing::Test {
protected:
    // Creates the parent folders too. The assertion leaves only this helper, so a failed open
    // marks the test as failed but lets its body go on.
    void escrever(const QString& caminho, const QByteArray& conteudo = "<x/>") {
        const QString c = dir.filePath(caminho);
        QDir().mkpath(QFileInfo(c).path());
        QFile f(c);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }
    // The CNPJ goes in with punctuation while the folders expected by the tests have digits only,
    // so a callback handed the raw text would point to the wrong folder.
    EntradaBackupXml entrada(const char* tipo) {
        return {QString::fromLatin1(tipo), QStringLiteral("11.222.333/0001-81"), dir.path(), hoje,
                [this](const QDate& d, const QString& cnpj) {
                    return dir.filePath(QStringLiteral("Docs/%1/%2/NFCe").arg(cnpj, d.toString("yyyyMM")));
                }};
    }
    QTemporaryDir dir;
    // Gives month folder 202605 and zip name 20260511; files placed under 202604 must stay out.
    const QDate hoje{2026, 5, 11};
};

TEST_F(BackupXmlTest, NfceZipaSoOsXmlDaPastaDoMes) {
    const QString mes = QStringLiteral("Docs/11222333000181/202605/NFCe/");
    escrever(mes + "111-nfe.xml");
    escrever(mes + "222-NFE.XML");
    escrever(mes + "333-procNFe.Xml");
    // These three must be left out: another extension, a name that ends in "xml" without the dot,
    // and a file inside a subfolder that is itself named like an XML.
    escrever(mes + "notas.txt");
    escrever(mes + "semponto_xml");
    escrever(mes + "sub.xml/444-nfe.xml");
    escrever("Docs/11222333000181/202604/NFCe/abril-nfe.xml");
    const QString zip = BackupXml(entrada("N"));
    EXPECT_EQ(zip, dir.filePath("backup/xml/11222333000181/202605/20260511.zip"));
    EXPECT_EQ(nomesNoZip(zip), QStringList({"111-nfe.xml", "222-NFE.XML", "333-procNFe.Xml"}));

    // A second closing the same day replaces the day's zip with the later content.
    escrever(mes + "555-nfe.xml");
    BackupXml(entrada("N"));
    // The three documents from before plus the new one; a leftover ".tmp" would mean the write was
    // not completed by a rename or cleanup.
    EXPECT_EQ(nomesNoZip(zip).size(), 4);
    EXPECT_FALSE(QFile::exists(zip + ".tmp"));
}

// The month's cancellation events of the NFC-e go into the day's zip beside the documents; a folder shared
// with the documents is packed once.
TEST_F(BackupXmlTest, NfceLevaOsEventosDeCancelamentoDoMes) {
    const QString mes = QStringLiteral("Docs/11222333000181/202605/NFCe/");
    const QString eventos = QStringLiteral("Eventos/11222333000181/202605/Cancelamento/");
    escrever(mes + "111-nfe.xml");
    escrever(eventos + "110111111-procEventoNFe.xml");
    escrever(eventos + "leia.txt");
    escrever("Eventos/11222333000181/202604/Cancelamento/110999-procEventoNFe.xml");
    EntradaBackupXml e = entrada("N");
    e.pastaCancelamentosNfce = [this](const QDate& d, const QString& cnpj) {
        return dir.filePath(QStringLiteral("Eventos/%1/%2/Cancelamento").arg(cnpj, d.toString("yyyyMM")));
    };
    const QString zip = BackupXml(e);
    EXPECT_EQ(nomesNoZip(zip), QStringList({"110111111-procEventoNFe.xml", "111-nfe.xml"}));

    // With both callbacks on one folder, a second pass over it would show up as a duplicate name
    // in the list.
    e.pastaCancelamentosNfce = e.pastaNfce;
    EXPECT_EQ(nomesNoZip(BackupXml(e)), QStringList({"111-nfe.xml"}));
    // A SAT company's zip reads no NFC-e event folder.
    e.tipoAplicativo = QStringLiteral("S");
    // Throwing makes any read of the event folder visible as a failed test.
    e.pastaCancelamentosNfce = [](const QDate&, const QString&) -> QString {
        throw Erro(QStringLiteral("lida"));
    };
    EXPECT_NO_THROW(BackupXml(e));
}

TEST_F(BackupXmlTest, MesSemPastaDaZipVazio) {
    // The month's folder was never created, yet a zip that can be opened is still expected.
    const QString zip = BackupXml(entrada("N"));
    ASSERT_TRUE(QFile::exists(zip));
    EXPECT_TRUE(nomesNoZip(zip).isEmpty());
}

TEST_F(BackupXmlTest, SatVaiParaPastaCFeENaoLeNfce) {
    escrever("CFe/Venda/11222333000181/2026/05/AD3526-cfe.xml");
    escrever("Docs/11222333000181/202605/NFCe/111-nfe.xml");
    EntradaBackupXml e = entrada("S");
    e.pastaNfce = [](const QDate&, const QString&) -> QString { throw Erro(QStringLiteral("lida")); };
    const QString zip = BackupXml(e);
    EXPECT_EQ(zip, dir.filePath("backup/xml/CFe/11222333000181/202605/20260511.zip"));
    EXPECT_EQ(nomesNoZip(zip), QStringList({"AD3526-cfe.xml"}));
    // "M" leads to the same zip as "S", while an unknown type gives an empty path.
    EXPECT_EQ(BackupXml(entrada("M")), zip);
    EXPECT_TRUE(BackupXml(entrada("X")).isEmpty());
    EXPECT_FALSE(QDir(dir.filePath("backup/xml/11222333000181")).exists());
}

// The CF-e are packed wherever they were filed: the configured sale folder, under the company's CNPJ, a
// test issuer's CNPJ or none; the count tells an empty zip from a full one.
TEST_F(BackupXmlTest, SatJuntaOsCFeDeTodosOsCnpjDaPastaConfigurada) {
    escrever("Fiscal/CFe/11222333000181/2026/05/AD1-cfe.xml");
    escrever("Fiscal/CFe/99999999000191/2026/05/AD2-cfe.xml");
    escrever("Fiscal/CFe/2026/05/AD3-cfe.xml");
    escrever("Fiscal/CFe/99999999000191/2026/04/AD4-abril.xml");
    EntradaBackupXml e = entrada("S");
    e.pastaCfe = dir.filePath("Fiscal/CFe");
    // Starts at a value no count can have, so a call that leaves it untouched fails the check.
    int arquivos = -1;
    const QString zip = BackupXml(e, &arquivos);
    EXPECT_EQ(zip, dir.filePath("backup/xml/CFe/11222333000181/202605/20260511.zip"));
    EXPECT_EQ(nomesNoZip(zip), QStringList({"AD1-cfe.xml", "AD2-cfe.xml", "AD3-cfe.xml"}));
    EXPECT_EQ(arquivos, 3);

    EntradaBackupXml vazia = entrada("S");
    vazia.pastaCfe = dir.filePath("Outra");
    BackupXml(vazia, &arquivos);
    // The folder doesn't exist; the count must be reset to 0 and not keep the 3 of the call
    // before.
    EXPECT_EQ(arquivos, 0);
}

TEST_F(BackupXmlTest, FalhaAoGravarSobeComoErro) {
    // A plain file sits where the CNPJ folder is needed, so the path below it cannot be created.
    escrever("backup/xml/11222333000181", "um arquivo onde deveria haver pasta");
    EXPECT_THROW(BackupXml(entrada("N")), Erro);
}

} // namespace
} // namespace ortaga::orcamentos
