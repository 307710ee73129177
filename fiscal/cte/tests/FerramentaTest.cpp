#include "CTeTestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ortaga::fiscal;

namespace {

struct Saida {
    int codigo = -1;
    QString out, err;
};

Saida executar(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(ORTAGA_BINARY_DIR "/bin/ortaga-cte-ler"), args);
    p.waitForFinished(20000);
    Saida s;
    s.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    s.out = QString::fromUtf8(p.readAllStandardOutput());
    s.err = QString::fromUtf8(p.readAllStandardError());
    return s;
}

TEST(FerramentaCTe, PrintsADocumentAndRefusesBadInput) {
    const Saida ok = executar({QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/data/ctesimp.xml")});
    EXPECT_EQ(ok.codigo, 0) << ok.err.toStdString();
    EXPECT_TRUE(
        ok.out.contains(QStringLiteral("Chave:            35250311222333000181570020000003211456789015")));
    EXPECT_TRUE(ok.out.contains(QStringLiteral("Emissão:          2025-03-13T16:45:00-03:00")));
    EXPECT_TRUE(ok.out.contains(QStringLiteral("Valor total:      R$ 750,00")));
    EXPECT_TRUE(ok.out.contains(QStringLiteral("Autorização:      não verificada - Documento sem protocolo")))
        << ok.out.toStdString();

    const Saida ajuda = executar({QStringLiteral("--ajuda")});
    EXPECT_EQ(ajuda.codigo, 0);
    EXPECT_TRUE(ajuda.out.startsWith(QStringLiteral("Uso: ortaga-cte-ler <arquivo.xml>")));

    QTemporaryDir pasta;
    const QString nfe = pasta.path() + QStringLiteral("/nfe.xml");
    ctetest::gravar(nfe, QStringLiteral("<nfeProc><NFe/></nfeProc>"));
    const QString quebrado = pasta.path() + QStringLiteral("/quebrado.xml");
    ctetest::gravar(quebrado, QStringLiteral("<CTe><infCte>"));
    struct Caso {
        QStringList args;
        const char* erro;
    };
    const Caso casos[] = {
        {{}, "Uso: ortaga-cte-ler"},
        {{nfe, nfe}, "Uso: ortaga-cte-ler"},
        {{pasta.path() + QStringLiteral("/nada.xml")}, "Não foi possível abrir"},
        {{nfe}, "Erro ao ler o CT-e: Arquivo Xml incorreto."},
        {{quebrado}, "Erro ao ler o CT-e:"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.erro);
        const Saida s = executar(c.args);
        EXPECT_EQ(s.codigo, 2);
        EXPECT_TRUE(s.out.isEmpty());
        EXPECT_TRUE(s.err.startsWith(QString::fromUtf8(c.erro))) << s.err.toStdString();
    }
}

} // namespace
