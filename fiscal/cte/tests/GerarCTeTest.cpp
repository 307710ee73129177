// ortaga-cte-tool gerar: signed samples and JSON input, checked by xmlsec1 and the published schemas.

#include "CTeTestSupport.h"

#include <QTemporaryDir>

namespace {

struct SaidaGerar {
    int codigo = -1;
    QString err;
};

SaidaGerar gerar(const QStringList& args, const QByteArray& entrada = {}) {
    QProcess p;
    p.start(QStringLiteral(ORTAGA_BINARY_DIR "/bin/ortaga-cte-tool"),
            QStringList{QStringLiteral("gerar")} + args);
    p.write(entrada);
    p.closeWriteChannel();
    p.waitForFinished(30000);
    SaidaGerar s;
    s.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    s.err = QString::fromUtf8(p.readAllStandardError());
    return s;
}

QString ler(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

const QString kPfx = ctetest::pastaCertificado() + QStringLiteral("titular.pfx");

TEST(GerarCTe, SignedSamplesAndJsonInputVerifyAndValidate) {
    QTemporaryDir dir;
    const struct {
        QStringList args;
        const char* schema;
    } casos[] = {
        {{QStringLiteral("--amostra"), QStringLiteral("rodo")}, "PL_CTe_400/cte_v4.00.xsd"},
        {{QStringLiteral("--amostra"), QStringLiteral("os")}, "PL_CTe_400/cteOS_v4.00.xsd"},
        {{QStringLiteral("--entrada"), QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/data/entrada-rodo.json")},
         "PL_CTe_400/cte_v4.00.xsd"},
    };
    int n = 0;
    for (const auto& c : casos) {
        const QString saida = dir.filePath(QStringLiteral("cte%1.xml").arg(++n));
        const SaidaGerar s = gerar(QStringList{QStringLiteral("--pfx"), kPfx, QStringLiteral("--senha"),
                                               QString::fromLatin1(ctetest::kSenha)} +
                                   c.args + QStringList{saida});
        ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
        EXPECT_TRUE(s.err.isEmpty()) << s.err.toStdString();
        const QString xml = ler(saida);
        EXPECT_TRUE(ctetest::xmlsecVerifica(saida)) << c.schema;
        EXPECT_EQ(ctetest::errosSchema(xml, QString::fromLatin1(c.schema)).toStdString(), "");
    }
    EXPECT_TRUE(
        ler(dir.filePath(QStringLiteral("cte3.xml"))).contains(QLatin1String("<xMunFim>CAMPINAS</xMunFim>")));
}

TEST(GerarCTe, PasswordFromStandardInput) {
    QTemporaryDir dir;
    const QString saida = dir.filePath(QStringLiteral("os.xml"));
    const SaidaGerar s = gerar({QStringLiteral("--pfx"), kPfx, QStringLiteral("--senha"), QStringLiteral("-"),
                                QStringLiteral("--amostra"), QStringLiteral("os"), saida},
                               QByteArray(ctetest::kSenha) + "\n");
    EXPECT_EQ(s.codigo, 0) << s.err.toStdString();
    EXPECT_TRUE(ctetest::xmlsecVerifica(saida));
}

TEST(GerarCTe, RefusesBadArgumentsInputAndCertificate) {
    QTemporaryDir dir;
    const QString saida = dir.filePath(QStringLiteral("x.xml"));
    const QString json = dir.filePath(QStringLiteral("x.json"));
    {
        QFile f(json);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(R"({"ide": {"cUF": 35, "tpAmb": "7"}})");
    }
    const QString senha = QString::fromLatin1(ctetest::kSenha);
    const struct {
        QStringList args;
        int codigo;
        const char* mensagem;
    } casos[] = {
        {{QStringLiteral("--pfx"), kPfx, QStringLiteral("--senha"), senha, saida}, 2, "Uso: ortaga-cte-tool"},
        {{QStringLiteral("--pfx"), kPfx, QStringLiteral("--senha"), senha, QStringLiteral("--amostra"),
          QStringLiteral("aereo"), saida},
         2,
         "Uso: ortaga-cte-tool"},
        {{QStringLiteral("--pfx"), kPfx, QStringLiteral("--senha"), senha, QStringLiteral("--entrada"), json,
          saida},
         2,
         "ide.tpAmb"},
        {{QStringLiteral("--pfx"), kPfx, QStringLiteral("--senha"), QStringLiteral("errada"),
          QStringLiteral("--amostra"), QStringLiteral("rodo"), saida},
         1,
         "Certificado:"},
    };
    for (const auto& c : casos) {
        const SaidaGerar s = gerar(c.args);
        EXPECT_EQ(s.codigo, c.codigo) << c.mensagem << " " << s.err.toStdString();
        EXPECT_TRUE(s.err.contains(QString::fromUtf8(c.mensagem))) << s.err.toStdString();
        EXPECT_FALSE(s.err.contains(senha)); // the password is never echoed
    }
    EXPECT_FALSE(QFile::exists(saida));
}

} // namespace

namespace {

TEST(GerarCTe, SignedEventsVerifyAndValidate) {
    QTemporaryDir dir;
    const QString chave = QStringLiteral("35250311222333000181570010000001231123456787");
    const struct {
        QStringList args;
        const char* tipo;
    } casos[] = {
        {{QStringLiteral("--cancelar"), QStringLiteral("135250000000001"),
          QStringLiteral("ERRO NO VALOR DA PRESTACAO")},
         "110111"},
        {{QStringLiteral("--corrigir"), QStringLiteral("compl"), QStringLiteral("xObs"),
          QStringLiteral("NOVA OBSERVACAO")},
         "110110"},
    };
    int n = 0;
    for (const auto& c : casos) {
        const QString saida = dir.filePath(QStringLiteral("ev%1.xml").arg(++n));
        QProcess p;
        p.start(QStringLiteral(ORTAGA_BINARY_DIR "/bin/ortaga-cte-tool"),
                QStringList{QStringLiteral("evento"), QStringLiteral("--pfx"), kPfx,
                            QStringLiteral("--senha"), QString::fromLatin1(ctetest::kSenha),
                            QStringLiteral("--chave"), chave} +
                    c.args + QStringList{saida});
        ASSERT_TRUE(p.waitForFinished(30000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        const QString xml = ler(saida);
        EXPECT_TRUE(xml.contains(QStringLiteral("<tpEvento>%1</tpEvento>").arg(QLatin1String(c.tipo))));
        EXPECT_EQ(ctetest::errosSchema(xml, QStringLiteral("PL_CTe_400/eventoCTe_v4.00.xsd")).toStdString(),
                  "");
        QProcess x;
        x.start(QStringLiteral("xmlsec1"),
                {QStringLiteral("--verify"), QStringLiteral("--id-attr:Id"),
                 QLatin1String(ctetest::kNs) + QStringLiteral(":infEvento"), QStringLiteral("--trusted-pem"),
                 ctetest::pastaCertificado() + QStringLiteral("titular.pem"), saida});
        ASSERT_TRUE(x.waitForFinished(20000));
        EXPECT_EQ(x.exitCode(), 0) << c.tipo;
    }
}

} // namespace
