#include "Segredos.h"

#include "Crypt.h"
#include "Erro.h"
#include "Programa.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ortaga;

namespace {

// A program folder of its own, so the key file is created there.
class SegredosTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pasta.isValid());
        definirPastaPrograma(pasta.path());
    }
    void TearDown() override {
        definirArquivoChave(QString());
        definirPastaPrograma(QString());
    }
    QTemporaryDir pasta;
};

TEST_F(SegredosTest, CifradoComChaveDaInstalacaoGuardadaSoParaODono) {
    const QString textos[] = {QStringLiteral("s3nh@ do e-mail"), QString::fromUtf8("çãé!#;'\"ÿ€"),
                              QStringLiteral("0123456789ABCDEF").repeated(20), QStringLiteral("x")};
    for (const QString& claro : textos) {
        const QString gravado = cifrarSegredo(claro);
        EXPECT_TRUE(gravado.startsWith(QLatin1String("ENC1:"))) << gravado.toStdString();
        EXPECT_TRUE(segredoCifrado(gravado));
        if (claro.size() > 4) { // a short text may turn up in any Base64 by chance
            EXPECT_FALSE(gravado.contains(claro));
        }
        EXPECT_EQ(decifrarSegredo(gravado), claro);
        EXPECT_EQ(decifrarSegredo(gravado, FormaAntiga::Embaralhada), claro);
    }
    // The same secret twice gives different stored texts (fresh nonce).
    EXPECT_NE(cifrarSegredo(QStringLiteral("x")), cifrarSegredo(QStringLiteral("x")));
    EXPECT_EQ(cifrarSegredo(QString()), QString());
    EXPECT_EQ(decifrarSegredo(QString()), QString());

    // The key lives in the program folder, readable by its owner only.
    const QFileInfo chave(QDir(pastaPrograma()).filePath(QStringLiteral("ortaga.chave")));
    EXPECT_EQ(arquivoChave(), chave.filePath());
    ASSERT_TRUE(chave.exists());
    EXPECT_EQ(chave.permissions() &
                  (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());
    EXPECT_EQ(chave.size(), 32);
}

TEST_F(SegredosTest, ValoresAntigosLidosNaSuaFormaEChaveAusenteOuDiferenteRecusada) {
    EXPECT_EQ(decifrarSegredo(QStringLiteral("CSCEMCLARO")), QStringLiteral("CSCEMCLARO"));
    EXPECT_EQ(decifrarSegredo(Crypt(QStringLiteral("C"), QStringLiteral("antiga")), FormaAntiga::Embaralhada),
              QStringLiteral("antiga"));
    EXPECT_THROW(decifrarSegredo(QStringLiteral("não é hexadecimal"), FormaAntiga::Embaralhada), Erro);
    EXPECT_THROW(decifrarSegredo(QStringLiteral("ENC1:%%%")), Erro);
    EXPECT_THROW(
        decifrarSegredo(QStringLiteral("ENC1:") + QString::fromLatin1(QByteArray(20, 'a').toBase64())), Erro);

    const QString segredo = QStringLiteral("SegredoMuitoSecreto42");
    const QString gravado = cifrarSegredo(segredo);
    // Another computer with a different key (a copy readable by others), then one without the key file.
    QTemporaryDir outra;
    const QString outraChave = outra.filePath(QStringLiteral("outra.chave"));
    definirArquivoChave(outraChave);
    cifrarSegredo(QStringLiteral("cria a outra chave"));
    QFile(outraChave).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    for (const QString& arquivo : {outraChave, outra.filePath(QStringLiteral("ausente.chave"))}) {
        definirArquivoChave(arquivo);
        try {
            decifrarSegredo(gravado);
            ADD_FAILURE() << "leu com a chave errada: " << arquivo.toStdString();
        } catch (const Erro& e) {
            EXPECT_TRUE(e.mensagem().contains(arquivo)) << e.mensagem().toStdString();
            EXPECT_FALSE(e.mensagem().contains(segredo));
        }
    }
    EXPECT_FALSE(QFile::exists(outra.filePath(QStringLiteral("ausente.chave"))))
        << "reading never creates a key";
    // A copied key readable by others is closed to its owner when used.
    EXPECT_EQ(QFile(outraChave).permissions() & QFile::ReadOther, QFile::Permissions());

    definirArquivoChave(QString());
    EXPECT_EQ(decifrarSegredo(gravado), segredo);
}

TEST_F(SegredosTest, ChaveDerivadaPorFinalidadeIgualEntreComputadoresComAMesmaChave) {
    const QByteArray a = chaveDerivada("digesto");
    EXPECT_EQ(a.size(), 32);
    EXPECT_TRUE(QFileInfo::exists(arquivoChave())) << "the key file is created when missing";
    EXPECT_EQ(chaveDerivada("digesto"), a);
    EXPECT_NE(chaveDerivada("outra finalidade"), a);

    // Another computer with a copy of the key file derives the same key; another installation does not.
    QTemporaryDir copia, outra;
    const QString arquivo = copia.filePath(QStringLiteral("ortaga.chave"));
    ASSERT_TRUE(QFile::copy(arquivoChave(), arquivo));
    definirArquivoChave(arquivo);
    EXPECT_EQ(chaveDerivada("digesto"), a);
    definirArquivoChave(outra.filePath(QStringLiteral("ortaga.chave")));
    EXPECT_NE(chaveDerivada("digesto"), a);
}

} // namespace
