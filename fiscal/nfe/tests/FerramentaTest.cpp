#include "NFeTeste.h"

using namespace ortaga::fiscal;
using namespace ortaga::fiscal::nfe;

using namespace nfeteste;

namespace {

struct Saida {
    int codigo = -1;
    QString out, err;
};

Saida rodar(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(ORTAGA_NFE_TOOL), args);
    p.waitForFinished(30000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

} // namespace

TEST(FerramentaNFe, LoadShowsEveryDocumentOfTheFiles) {
    QTemporaryDir tmp;
    const QString duas = tmp.path() + QStringLiteral("/duas.xml");
    gravar(duas, "\xEF\xBB\xBF" + (nfeProc(nfe1(), protocolo()) + nfe2()).toUtf8());
    const Saida s = rodar({QStringLiteral("load"), duas});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    EXPECT_EQ(s.out.count(QStringLiteral("Chave:")), 2);
    EXPECT_TRUE(s.out.contains(OrtaDFeUtil::FormatarChaveAcesso(QLatin1String(kChave1))));
    EXPECT_TRUE(s.out.contains(QStringLiteral("Número: 1235")));
    EXPECT_TRUE(s.out.contains(QStringLiteral(
        "Protocolo:  135260000000001 de 01/12/2026 10:16:02 (100 - Autorizado o uso da NF-e)")));
    EXPECT_TRUE(s.out.contains(QStringLiteral("Protocolo:  -")));
}

TEST(FerramentaNFe, SaveWritesTheStandardFilesUnderTheFolderRule) {
    QTemporaryDir tmp;
    const QString entrada = tmp.path() + QStringLiteral("/entrada.xml");
    gravar(entrada, (nfeProc(nfe1(), protocolo()) + nfe2()).toUtf8());
    const QString destino = tmp.path() + QStringLiteral("/NFe");
    const Saida s = rodar(
        {QStringLiteral("save"), QStringLiteral("--pasta"), destino, QStringLiteral("--literal"), entrada});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    const QString arq1 = destino + QStringLiteral("/12345678000195/202612/NFe/") + QLatin1String(kChave1) +
                         QStringLiteral("-nfe.xml");
    const QString arq2 =
        destino + QStringLiteral("/12345678000195/202612/NFe/") + chave2() + QStringLiteral("-nfe.xml");
    EXPECT_EQ(s.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts), (QStringList{arq1, arq2}));
    EXPECT_EQ(lerBytes(arq1), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") +
                                  nfeProc(nfe1(), protocolo()).toUtf8());
    EXPECT_TRUE(QFileInfo::exists(arq2));
}

TEST(FerramentaNFe, BadInputExitsWithTwo) {
    QTemporaryDir tmp;
    const QString doctype = tmp.path() + QStringLiteral("/doctype.xml");
    gravar(doctype, "<!DOCTYPE NFe [<!ENTITY x \"y\">]>" + nfe1().toUtf8());
    const QString vazio = tmp.path() + QStringLiteral("/vazio.xml");
    gravar(vazio, "<nada/>");
    const struct {
        QStringList args;
        const char* erro;
    } casos[] = {
        {{}, "Uso:"},
        {{QStringLiteral("enviar")}, "comando desconhecido enviar"},
        {{QStringLiteral("load")}, "informe ao menos um arquivo"},
        {{QStringLiteral("load"), doctype}, "DOCTYPE"},
        {{QStringLiteral("load"), vazio}, "nenhuma NF-e encontrada"},
        {{QStringLiteral("load"), tmp.path() + QStringLiteral("/falta.xml")},
         "Não foi possível abrir o arquivo"},
        {{QStringLiteral("save"), vazio}, "informe --pasta"},
        {{QStringLiteral("save"), QStringLiteral("--pasta")}, "falta o valor de --pasta"},
        {{QStringLiteral("save"), QStringLiteral("--pasta"), tmp.path(), QStringLiteral("--x"), vazio},
         "opção desconhecida --x"},
    };
    for (const auto& c : casos) {
        const Saida s = rodar(c.args);
        EXPECT_EQ(s.codigo, 2) << c.erro;
        EXPECT_TRUE(s.err.contains(QString::fromUtf8(c.erro))) << s.err.toStdString();
    }
    const Saida ajuda = rodar({QStringLiteral("--ajuda")});
    EXPECT_EQ(ajuda.codigo, 0);
    EXPECT_TRUE(ajuda.out.contains(QStringLiteral("ortaga-nfe-tool save --pasta")));
}

// The sign verb writes a complete signed sample that the published schema accepts; a wrong password is a
// clear error and no file.
TEST(FerramentaNFe, SignWritesASignedSample) {
    QTemporaryDir tmp;
    const QString saida = tmp.path() + QStringLiteral("/nfe50.xml");
    const Saida s = rodar({QStringLiteral("sign"), QStringLiteral("--pfx"), pastaCertificados() + QStringLiteral("titular.pfx"),
                           QStringLiteral("--senha"), QLatin1String(kSenhaTeste), QStringLiteral("--amostra"),
                           QStringLiteral("nfe50"), saida});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    const QString xml = QString::fromUtf8(lerBytes(saida));
    EXPECT_EQ(xml.count(QStringLiteral("<det nItem=")), 50);
    EXPECT_TRUE(xml.contains(QStringLiteral("<SignatureValue>")));
    TOrtaNFe nfe;
    nfe.Configuracoes().Geral().SetSSLLib(TSSLLib::libOpenSSL);
    nfe.Configuracoes().Arquivos().SetPathSchemas(ortaga::test::nfeSchemasDir());
    ASSERT_TRUE(nfe.NotasFiscais().LoadFromString(xml));
    EXPECT_NO_THROW(nfe.NotasFiscais()[0].Validar());

    const QString errada = tmp.path() + QStringLiteral("/errada.xml");
    const Saida e = rodar({QStringLiteral("sign"), QStringLiteral("--pfx"), pastaCertificados() + QStringLiteral("titular.pfx"),
                           QStringLiteral("--senha"), QStringLiteral("errada"), QStringLiteral("--amostra"),
                           QStringLiteral("nfce"), errada});
    EXPECT_EQ(e.codigo, 1);
    EXPECT_TRUE(e.err.startsWith(QStringLiteral("Erro: ")));
    EXPECT_FALSE(QFile::exists(errada));
}
