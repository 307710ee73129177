#include "CertFixture.h"
#include "ClienteHttp.h"
#include "DFeSSL.h"
#include "NFeAmostra.h"
#include "ServidorTeste.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <openssl/x509.h>

using namespace ortaga::fiscal;

namespace {

// The module Debian's softhsm2 installs: a software token standing for an A3 token or smart card.
const QString kModulo = QStringLiteral("/usr/lib/softhsm/libsofthsm2.so");
const QByteArray kPin = "4321";

QString rodar(const QString& programa, const QStringList& args) {
    QProcess p;
    p.start(programa, args);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return programa + QStringLiteral(": ") + QString::fromLocal8Bit(p.readAllStandardError()) +
               QString::fromLocal8Bit(p.readAllStandardOutput()) + p.errorString();
    return QString();
}

// A token in a temporary folder holding the key and certificate of the test holder (titular.pfx).
class CertificadoA3 : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QFileInfo::exists(kModulo)) << "softhsm2 não instalado (scripts/setup.sh)";
        const QString pasta = tmp.path();
        QDir(pasta).mkdir(QStringLiteral("tokens"));
        QFile conf(pasta + QStringLiteral("/softhsm2.conf"));
        ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
        conf.write("directories.tokendir = " + QFile::encodeName(pasta) +
                   "/tokens\nobjectstore.backend = file\nlog.level = ERROR\n");
        conf.close();
        qputenv("SOFTHSM2_CONF", QFile::encodeName(conf.fileName()));

        OSSL_PROVIDER_try_load(nullptr, "legacy", 1);
        OSSL_PROVIDER_try_load(nullptr, "default", 1);
        const QByteArray pfx = lerArquivo(pastaCertificados() + QStringLiteral("titular.pfx"));
        BIO* bio = BIO_new_mem_buf(pfx.constData(), int(pfx.size()));
        PKCS12* p12 = d2i_PKCS12_bio(bio, nullptr);
        BIO_free(bio);
        EVP_PKEY* chave = nullptr;
        X509* cert = nullptr;
        ASSERT_TRUE(p12 && PKCS12_parse(p12, kSenhaTeste, &chave, &cert, nullptr) == 1);
        PKCS12_free(p12);
        const QByteArray arqChave = QFile::encodeName(pasta + QStringLiteral("/chave.pem"));
        const QByteArray arqCert = QFile::encodeName(pasta + QStringLiteral("/cert.der"));
        BIO* out = BIO_new_file(arqChave.constData(), "w");
        PEM_write_bio_PKCS8PrivateKey(out, chave, nullptr, nullptr, 0, nullptr, nullptr);
        BIO_free(out);
        out = BIO_new_file(arqCert.constData(), "w");
        i2d_X509_bio(out, cert);
        BIO_free(out);
        BIGNUM* bn = ASN1_INTEGER_to_BN(X509_get0_serialNumber(cert), nullptr);
        char* hex = BN_bn2hex(bn);
        serie = QString::fromLatin1(hex);
        OPENSSL_free(hex);
        BN_free(bn);
        EVP_PKEY_free(chave);
        X509_free(cert);

        const QString pin = QString::fromLatin1(kPin);
        ASSERT_EQ(rodar(QStringLiteral("softhsm2-util"), {"--init-token", "--free", "--label", "ORTAGA A3",
                                                          "--so-pin", "12345678", "--pin", pin}),
                  QString());
        ASSERT_EQ(rodar(QStringLiteral("softhsm2-util"),
                        {"--import", QString::fromLocal8Bit(arqChave), "--token", "ORTAGA A3", "--label",
                         "titular", "--id", "01", "--pin", pin}),
                  QString());
        ASSERT_EQ(rodar(QStringLiteral("pkcs11-tool"),
                        {"--module", kModulo, "--token-label", "ORTAGA A3", "--login", "--pin", pin,
                         "--write-object", QString::fromLocal8Bit(arqCert), "--type", "cert", "--id", "01",
                         "--label", "titular"}),
                  QString());

        ssl.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
        ssl.SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
        ssl.ModuloPKCS11 = kModulo;
        ssl.PedirPIN = [this](const QString& token, QByteArray& pinPedido) {
            tokensPedidos << token;
            pinPedido = pinDigitado;
            return !pinDigitado.isEmpty();
        };
    }
    void TearDown() override { qunsetenv("SOFTHSM2_CONF"); }

    bool xmlsecVerifica(const QString& xml) {
        const QString arquivo = tmp.path() + QStringLiteral("/nfe-assinada.xml");
        QFile f(arquivo);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(xml.toUtf8());
        f.close();
        return rodar(QStringLiteral("xmlsec1"),
                     {"--verify", "--id-attr:Id", "http://www.portalfiscal.inf.br/nfe:infNFe",
                      "--trusted-pem", pastaCertificados() + QStringLiteral("ca.pem"), arquivo})
            .isEmpty();
    }

    QTemporaryDir tmp;
    TDFeSSL ssl;
    QString serie;
    QByteArray pinDigitado = kPin;
    QStringList tokensPedidos;
};

} // namespace

// The certificate chosen by serial number (typed with spaces and in lower case, as copied from a viewer) is
// found on the token; the PIN is asked once, by the token's name; the NF-e signed with the token's key
// verifies with xmlsec1 and carries the token's certificate.
TEST_F(CertificadoA3, NFeAssinadaPeloTokenConfereNoXmlsec) {
    QString digitado = serie.toLower();
    digitado.insert(2, QLatin1Char(' '));
    ssl.SetNumeroSerie(QStringLiteral("00") + digitado);
    const QString assinada = ssl.Assinar(nfeAmostra(3), QStringLiteral("NFe"), QStringLiteral("infNFe"));
    EXPECT_TRUE(xmlsecVerifica(assinada)) << assinada.left(400).toStdString();
    EXPECT_FALSE(xmlsecVerifica(QString(assinada).replace("<tpAmb>2</tpAmb>", "<tpAmb>1</tpAmb>")))
        << "alterada depois de assinada";
    EXPECT_EQ(tokensPedidos, QStringList{"ORTAGA A3"});
    EXPECT_EQ(ssl.GetCertTipo(), TSSLTipoCertificado::tpcA3);
    EXPECT_EQ(ssl.GetCertNumeroSerie(), serie.toUpper());
    EXPECT_TRUE(assinada.contains(ssl.GetDadosCertificado().DER64base));
    EXPECT_TRUE(ssl.SSLCryptClass().ChavePrivadaPEM().isEmpty()) << "a chave não sai do token";

    // A second document signs in the same session: no second PIN.
    const QString outra = ssl.Assinar(nfeAmostra(1, 65), QStringLiteral("NFe"), QStringLiteral("infNFe"));
    EXPECT_TRUE(xmlsecVerifica(outra));
    EXPECT_EQ(tokensPedidos.size(), 1);
}

// The store's list (what the settings screen offers to choose from): the token's certificate by its serial
// number and holder, read without a PIN; without a module set, the list says why it can't be read.
TEST_F(CertificadoA3, ListaDoRepositorioSemPIN) {
    ssl.LerCertificadosStore();
    ASSERT_EQ(ssl.GetListaCertificados().size(), 1);
    const TDadosCertificado& d = ssl.GetListaCertificados().first();
    EXPECT_EQ(d.NumeroSerie, serie.toUpper());
    EXPECT_EQ(d.Tipo, TSSLTipoCertificado::tpcA3);
    EXPECT_FALSE(d.RazaoSocial.isEmpty());
    EXPECT_TRUE(d.DataVenc.isValid());
    EXPECT_TRUE(tokensPedidos.isEmpty());

    TDFeSSL semModulo;
    semModulo.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
    try {
        semModulo.LerCertificadosStore();
        ADD_FAILURE() << "leu sem módulo";
    } catch (const EOrtaDFeException& e) {
        EXPECT_TRUE(e.mensagem().contains("não está configurado")) << e.mensagem().toStdString();
    }
}

// What stops the A3 path, each with its reason and no signature: no store set, a module path that is not a
// file, a serial number not on the token, the PIN not given, a wrong PIN.
TEST_F(CertificadoA3, FalhasDoRepositorioDizemOMotivo) {
    struct Caso {
        const char* nome;
        QString modulo;
        QString serie; // empty: the token's certificate
        QByteArray pin;
        const char* motivo;
    };
    const Caso casos[] = {
        {"repositório não configurado", QString(), QString(), kPin, "repositório de certificados não está"},
        {"módulo inexistente", tmp.path() + "/nada.so", QString(), kPin, "Módulo PKCS#11 não encontrado"},
        {"módulo relativo", QStringLiteral("libsofthsm2.so"), QString(), kPin, "caminho completo"},
        {"série fora do token", kModulo, QStringLiteral("0123456789ABCDEF"), kPin, "não encontrado no token"},
        {"PIN não informado", kModulo, QString(), QByteArray(),
         "PIN do token \"ORTAGA A3\" não foi informado"},
        {"PIN errado", kModulo, QString(), "9999", "PIN do token \"ORTAGA A3\" incorreto"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TDFeSSL outro;
        outro.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
        outro.SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
        outro.ModuloPKCS11 = c.modulo;
        outro.PedirPIN = [&c](const QString&, QByteArray& pin) {
            pin = c.pin;
            return !c.pin.isEmpty();
        };
        outro.SetNumeroSerie(c.serie.isEmpty() ? serie : c.serie);
        try {
            outro.Assinar(nfeAmostra(1), QStringLiteral("NFe"), QStringLiteral("infNFe"));
            ADD_FAILURE() << "assinou";
        } catch (const EOrtaDFeException& e) {
            EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(c.motivo))) << e.mensagem().toStdString();
        }
        EXPECT_FALSE(outro.GetCertificadoLido());
    }
    // The right PIN still works afterwards (one wrong try does not lock the token).
    ssl.SetNumeroSerie(serie);
    EXPECT_TRUE(xmlsecVerifica(ssl.Assinar(nfeAmostra(1), QStringLiteral("NFe"), QStringLiteral("infNFe"))));
}

// Every new component takes the store and the PIN window the program set.
TEST_F(CertificadoA3, RepositorioDoProgramaValeParaCadaComponente) {
    int pedidos = 0;
    definirRepositorioPKCS11(QStringLiteral("  ") + kModulo, [&](const QString&, QByteArray& pin) {
        ++pedidos;
        pin = kPin;
        return true;
    });
    TDFeSSL novo;
    definirRepositorioPKCS11(QString(), {});
    EXPECT_EQ(novo.ModuloPKCS11, kModulo);
    novo.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
    novo.SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
    novo.SetNumeroSerie(serie);
    EXPECT_TRUE(xmlsecVerifica(novo.Assinar(nfeAmostra(2), QStringLiteral("NFe"), QStringLiteral("infNFe"))));
    EXPECT_EQ(pedidos, 1);
    EXPECT_TRUE(TDFeSSL().ModuloPKCS11.isEmpty());
}

namespace {
const QString kTitular = QStringLiteral("<cliente>MERCEARIA TESTE LTDA:11222333000181</cliente>");
} // namespace

// A send with the certificate of the token authenticates with the token's key: the server that demands a
// client certificate sees the token's, on the caller's thread and on the send thread, with one PIN. A wrong
// PIN stops before anything is sent; the certificate from a .pfx is sent as before.
TEST_F(CertificadoA3, EnvioAutenticaComAChaveDoToken) {
    QTemporaryDir pastas;
    QDir(pastas.path()).mkpath(QStringLiteral("respostas"));
    QDir(pastas.path()).mkpath(QStringLiteral("pedidos"));
    QFile resposta(pastas.path() + QStringLiteral("/respostas/envio"));
    ASSERT_TRUE(resposta.open(QIODevice::WriteOnly));
    resposta.write("<ok/>");
    resposta.close();
    ServidorTeste servidor(pastas.path() + QStringLiteral("/respostas"),
                           pastas.path() + QStringLiteral("/pedidos"));
    ASSERT_GT(servidor.porta(), 0);
    auto preparar = [&](TDFeSSL& s) {
        s.SetSSLHttpLib(TSSLHttpLib::httpOpenSSL);
        s.ArquivoCA = pastaCertificados() + QStringLiteral("ca.pem");
        s.TimeOut = 5000;
    };
    auto enviar = [&](TDFeSSL& s, const char* caminho) {
        QString xml = QStringLiteral("<a>ç</a>");
        try {
            return s.Enviar(xml, servidor.url(caminho), QStringLiteral("http://ws/acao"));
        } catch (const EOrtaDFeException& e) {
            return QStringLiteral("ERRO:") + e.mensagem();
        }
    };

    // A wrong PIN: refused with its reason, no connection made.
    TDFeSSL errado;
    errado.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
    preparar(errado);
    errado.ModuloPKCS11 = kModulo;
    errado.PedirPIN = [](const QString&, QByteArray& pin) {
        pin = "9999";
        return true;
    };
    errado.SetNumeroSerie(serie);
    const QString recusado = enviar(errado, "/respostas/envio");
    EXPECT_TRUE(
        recusado.startsWith(QStringLiteral("ERRO:PIN do token \"ORTAGA A3\" incorreto ou bloqueado.")))
        << recusado.toStdString();
    EXPECT_TRUE(QDir(pastas.path() + QStringLiteral("/pedidos")).isEmpty(QDir::Files)) << "nada foi enviado";

    preparar(ssl);
    ssl.SetNumeroSerie(serie);
    EXPECT_EQ(enviar(ssl, "/respostas/envio"), QStringLiteral("<ok/>"));
    EXPECT_EQ(lerArquivo(pastas.path() + QStringLiteral("/pedidos/envio")),
              QStringLiteral("<a>ç</a>").toUtf8());
    const QString eco = enviar(ssl, "/eco");
    EXPECT_TRUE(eco.contains(kTitular)) << eco.toStdString();
    ssl.TimeOutPorThread = true;
    EXPECT_TRUE(enviar(ssl, "/eco").contains(kTitular));
    EXPECT_EQ(tokensPedidos, QStringList{"ORTAGA A3"});
    EXPECT_EQ(ssl.GetCertTipo(), TSSLTipoCertificado::tpcA3);

    // Without the token's key the same server refuses the connection.
    ssl.TimeOutPorThread = false;
    ssl.UseCertificateHTTP = false;
    const QString semChave = enviar(ssl, "/eco");
    EXPECT_TRUE(semChave.startsWith(QStringLiteral("ERRO:Erro Interno: "))) << semChave.toStdString();

    TDFeSSL pfx;
    pfx.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
    preparar(pfx);
    pfx.SetArquivoPFX(pastaCertificados() + QStringLiteral("titular.pfx"));
    pfx.SetSenha(kSenhaTeste);
    EXPECT_TRUE(enviar(pfx, "/eco").contains(kTitular));
    EXPECT_TRUE(pfx.SSLCryptClass().ChaveToken() == nullptr);
}

// A kept connection holds the token's session: it still authenticates after the certificate was unloaded
// and its component destroyed, and lets the session go when it is closed. (Its last request fails on
// purpose, which closes the kept handle, so no session outlives the test.)
TEST_F(CertificadoA3, ConexaoMantidaSeguraASessaoDoToken) {
    ServidorTeste servidor;
    ASSERT_GT(servidor.porta(), 0);
    ortaga::http::Opcoes o;
    o.autoridades = pastaCertificados() + QStringLiteral("ca.pem");
    o.manterConexao = true;
    std::weak_ptr<evp_pkey_st> vigia;
    {
        TDFeSSL local;
        local.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
        local.ModuloPKCS11 = kModulo;
        local.PedirPIN = ssl.PedirPIN;
        local.SetNumeroSerie(serie);
        local.CarregarCertificado();
        o.certificado.certificadoPem = local.SSLCryptClass().CertificadoPEM();
        o.certificado.chaveToken = local.SSLCryptClass().ChaveToken();
        ASSERT_TRUE(o.certificado.chaveToken);
        EXPECT_TRUE(local.SSLCryptClass().ChavePrivadaPEM().isEmpty());
        vigia = o.certificado.chaveToken;
    }
    ortaga::http::Pedido p;
    p.metodo = "POST";
    p.url = servidor.url("/eco");
    p.corpo = "<a/>";
    const auto cliente = ortaga::http::clientePadrao();
    EXPECT_TRUE(QString::fromUtf8(cliente->enviar(p, o).corpo).contains(kTitular));
    o.certificado.chaveToken.reset(); // only the kept handle holds it now
    EXPECT_FALSE(vigia.expired());
    o.certificado.chaveToken = vigia.lock();
    EXPECT_TRUE(QString::fromUtf8(cliente->enviar(p, o).corpo).contains(kTitular)) << "conexão mantida";
    o.certificado.chaveToken.reset();
    EXPECT_FALSE(vigia.expired()) << "a conexão mantida segura a sessão";

    // A cancelled request on the kept handle closes it, and with it the last hold on the session.
    o.certificado.chaveToken = vigia.lock();
    const std::atomic<bool> cancelar{true};
    p.cancelar = &cancelar;
    EXPECT_THROW(cliente->enviar(p, o), ortaga::http::Erro);
    o.certificado.chaveToken.reset();
    EXPECT_TRUE(vigia.expired());
}

// A loaded token certificate keeps working while the store is listed (the settings screen) and while
// another component loads the same certificate and lets it go: the module is loaded once for all of them.
TEST_F(CertificadoA3, OutrosUsosDoModuloNaoDerrubamOCertificadoCarregado) {
    ssl.SetNumeroSerie(serie);
    EXPECT_TRUE(xmlsecVerifica(ssl.Assinar(nfeAmostra(1), QStringLiteral("NFe"), QStringLiteral("infNFe"))));
    {
        TDFeSSL lista;
        lista.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
        lista.ModuloPKCS11 = kModulo;
        lista.LerCertificadosStore();
        EXPECT_EQ(lista.GetListaCertificados().size(), 1);
    }
    {
        TDFeSSL outro;
        outro.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
        outro.SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
        outro.ModuloPKCS11 = kModulo;
        outro.PedirPIN = ssl.PedirPIN;
        outro.SetNumeroSerie(serie);
        EXPECT_TRUE(
            xmlsecVerifica(outro.Assinar(nfeAmostra(2), QStringLiteral("NFe"), QStringLiteral("infNFe"))));
    }
    EXPECT_TRUE(xmlsecVerifica(ssl.Assinar(nfeAmostra(3), QStringLiteral("NFe"), QStringLiteral("infNFe"))));
    EXPECT_EQ(tokensPedidos, QStringList{"ORTAGA A3"}) << "o token já estava aberto";
}
