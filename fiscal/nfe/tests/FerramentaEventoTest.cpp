/*
 * Runs the tool at ORTAGA_NFE_TOOL as a child process and checks its event cancel command from
 * outside, through the exit code and the two output streams. The password travels on standard
 * input, never in the argument list. The XML of a successful run is checked twice: xmlsec1
 * verifies the signature, and the component validates the text against the cancellation schema.
 */
#include "NFeTeste.h"

using namespace nfeteste;

namespace {

struct Execucao {
    int codigo = -1;
    QString out;
    QString err;
};

// Closing the write channel signals end of input once the buffered bytes are sent, so a child that
// reads to the end does not wait for more.
Execucao rodarComEntrada(const QStringList& args, const QByteArray& entrada) {
    QProcess p;
    p.start(QStringLiteral(ORTAGA_NFE_TOOL), args);
    p.waitForStarted();
    p.write(entrada);
    p.closeWriteChannel();
    p.waitForFinished(30000);
    // A crashed child gives -1, which cannot match the 0, 1 or 2 the tests expect.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

QStringList argumentosCancelamento() {
    return {
        QStringLiteral("event"),           QStringLiteral("cancel"),
        QStringLiteral("--chave"),         QLatin1String(kChave1),
        QStringLiteral("--protocolo"),     QStringLiteral("135260000000001"),
        QStringLiteral("--justificativa"), QStringLiteral("Pedido cancelado pelo cliente antes da entrega"),
        QStringLiteral("--certificado"),   pastaCertificados() + QStringLiteral("titular.pfx"),
        QStringLiteral("--data"),          QStringLiteral("2026-12-02T09:30:15")};
}

} // namespace

TEST(FerramentaEvento, CancelPrintsASignedRequestThatVerifies) {
    const Execucao s = rodarComEntrada(argumentosCancelamento(), QByteArray(kSenhaTeste) + '\n');
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    EXPECT_FALSE(s.out.contains(QLatin1String(kSenhaTeste))) << "the password is never printed";
    EXPECT_FALSE(s.err.contains(QLatin1String(kSenhaTeste)));
    QTemporaryDir tmp;
    const QString arquivo = tmp.path() + QStringLiteral("/envEvento.xml");
    gravar(arquivo, s.out.trimmed().toUtf8());

    QProcess xmlsec;
    // Without a DTD, xmlsec1 must be told that Id on infEvento is an identifier, or the
    // signature's reference to it would not resolve.
    xmlsec.start(QStringLiteral("xmlsec1"),
                 {QStringLiteral("--verify"), QStringLiteral("--id-attr:Id"),
                  QStringLiteral("http://www.portalfiscal.inf.br/nfe:infEvento"),
                  QStringLiteral("--trusted-pem"), pastaCertificados() + QStringLiteral("ca.pem"), arquivo});
    ASSERT_TRUE(xmlsec.waitForFinished(30000));
    EXPECT_EQ(xmlsec.exitCode(), 0) << xmlsec.readAllStandardError().toStdString();

    TOrtaNFe nfe;
    nfe.Configuracoes().Geral().SetSSLLib(TSSLLib::libOpenSSL);
    QString erro;
    const QString schema = ortaga::test::nfeSchemasDir() + QStringLiteral("/envEventoCancNFe_v1.00.xsd");
    EXPECT_TRUE(nfe.SSL().Validar(s.out.trimmed(), schema, erro)) << erro.toStdString();
}

TEST(FerramentaEvento, WrongPasswordOrMissingArgumentsFail) {
    const Execucao errada = rodarComEntrada(argumentosCancelamento(), "nao-e-a-senha\n");
    EXPECT_EQ(errada.codigo, 1);
    EXPECT_TRUE(errada.out.isEmpty());
    EXPECT_FALSE(errada.err.contains(QLatin1String("nao-e-a-senha")));

    // The password is valid here, so the three absent options alone cause the exit with 2; a wrong
    // password gives 1.
    const Execucao incompleta = rodarComEntrada({QStringLiteral("event"), QStringLiteral("cancel"),
                                                 QStringLiteral("--chave"), QLatin1String(kChave1)},
                                                QByteArray(kSenhaTeste) + '\n');
    EXPECT_EQ(incompleta.codigo, 2);
    EXPECT_TRUE(incompleta.err.contains(
        QStringLiteral("informe --chave, --protocolo, --justificativa e --certificado")));
}
