/*
 * Runs the postal code lookup against a local https server that is started once for the suite. A
 * found address is turned into the person's columns, with the city code taken from the register
 * when the answer has none. The failure tests start from the server's good settings and change one
 * of them, then look at the message that comes back. The last test covers the settings file
 * itself: the key's encryption, the file's permissions and the round trip of a new key.
 */
#include "ConsultaCep.h"
#include "Pessoas.h"
#include "PessoasTeste.h"
#include "Segredos.h"
#include "ServidorConsultas.h"

#include <QFile>
#include <QTcpServer>

namespace ortaga::test {
namespace {

using namespace ortaga::pessoas;

const QString Chave = ServidorConsultas::Chave;

class ConsultaCepTest : public PessoasTeste {
protected:
    // The server is shared by the tests through a static pointer. If it could not start, the port
    // check in SetUp fails and the test body is skipped.
    static void SetUpTestSuite() { servidor = new ServidorConsultas; }
    static void TearDownTestSuite() { delete servidor; }
    void SetUp() override {
        PessoasTeste::SetUp();
        ASSERT_GT(servidor->porta, 0) << "servidor local de consultas";
    }
    ConfigCep config() const { return servidor->configCep(); }
    // Gives the message of the Erro thrown, or an empty text when the lookup succeeds. Another
    // type of exception is not caught and fails the test.
    QString erro(TOrtaCEP& cep, const QString& numero) {
        try {
            cep.BuscarPorCEP(numero);
        } catch (const Erro& e) {
            return e.mensagem();
        }
        return {};
    }
    // What the person form writes from the first address.
    QVariantMap enderecoPessoa(const QString& numero) {
        TOrtaCEP cep(config());
        const QList<EnderecoCep> r = cep.BuscarPorCEP(numero);
        // first() needs a list that is not empty, so no address becomes an empty map.
        if (r.isEmpty())
            return {};
        Pessoas pessoas(conexao());
        // The callback lends valoresDoCep the city register, to find a code by name and state.
        return valoresDoCep(r.first(), ColunasPessoa, [&pessoas](const QString& n, const QString& uf) {
            return pessoas.codigoIbge(n, uf);
        });
    }

    static inline ServidorConsultas* servidor = nullptr;
};

TEST_F(ConsultaCepTest, RespostaPreencheEnderecoECodigoDaCidade) {
    QVariantMap v = enderecoPessoa(QStringLiteral("80.010-000"));
    EXPECT_EQ(v.value("ENDERECO").toString(), QStringLiteral("RUA XV DE NOVEMBRO"));
    EXPECT_EQ(v.value("BAIRRO").toString(), QStringLiteral("CENTRO"));
    EXPECT_EQ(v.value("COMPLEMENTO").toString(), QStringLiteral("ATÉ 500"));
    EXPECT_EQ(v.value("MUNICIPIO").toString(), QStringLiteral("CURITIBA"));
    EXPECT_EQ(v.value("UF").toString(), QStringLiteral("PR"));
    EXPECT_EQ(v.value("CODMUN").toInt(), 4106902);

    // No IBGE code in the answer: by name and state in the city register.
    v = enderecoPessoa(QStringLiteral("01001000"));
    EXPECT_EQ(v.value("ENDERECO").toString(), QStringLiteral("PRAÇA DA SÉ"));
    EXPECT_EQ(v.value("MUNICIPIO").toString(), QStringLiteral("SÃO PAULO"));
    EXPECT_EQ(v.value("CODMUN").toInt(), 3550308);

    // A city missing from the register leaves 0.
    v = enderecoPessoa(QStringLiteral("69999999"));
    EXPECT_EQ(v.value("MUNICIPIO").toString(), QStringLiteral("CIDADE NOVA"));
    EXPECT_EQ(v.value("CODMUN").toInt(), 0);
    Pessoas pessoas(conexao());
    EXPECT_FALSE(pessoas.cidadeExiste(0));
    EXPECT_TRUE(pessoas.cidadeExiste(3550308));

    EXPECT_TRUE(enderecoPessoa(QStringLiteral("99999999")).isEmpty()) << "nenhum endereço";
}

TEST_F(ConsultaCepTest, FalhasNaoMostramAChave) {
    TOrtaCEP certo(config());
    // The last text begins with eight good digits, so a check of the start alone would accept it.
    for (const char* ruim : {"8001000", "800100000", "8001000A", "", "80010000&chave=x"})
        EXPECT_EQ(erro(certo, QString::fromUtf8(ruim)), QStringLiteral("CEP inválido!")) << ruim;

    ConfigCep c = config();
    c.chave = QStringLiteral("outra");
    TOrtaCEP recusado(c);
    EXPECT_EQ(erro(recusado, QStringLiteral("80010000")),
              QStringLiteral("Resposta inválida do serviço de CEP."));

    c = config();
    c.arquivoCA = pastaCertificados() + QStringLiteral("intruso.pem"); // not the server's authority
    TOrtaCEP desconhecido(c);
    // The exact wording is left open: there must be a message, and the key must not be in it.
    const QString semConfianca = erro(desconhecido, QStringLiteral("80010000"));
    EXPECT_FALSE(semConfianca.isEmpty());
    EXPECT_FALSE(semConfianca.contains(Chave));

    c = config();
    // Over plain http the key would travel in clear, so the address itself is refused.
    c.url.replace(QStringLiteral("https://"), QStringLiteral("http://"));
    TOrtaCEP claro(c);
    EXPECT_TRUE(erro(claro, QStringLiteral("80010000")).contains(QStringLiteral("https://")));

    // Port 0 lets the system choose a free port. Closing the listener leaves a port where nothing
    // answers, without relying on a fixed number.
    QTcpServer fechado;
    ASSERT_TRUE(fechado.listen(QHostAddress::LocalHost, 0));
    c = config();
    // The port is read before close(), because serverPort() gives 0 once the listener is closed.
    c.url = QStringLiteral("https://127.0.0.1:%1/web_cep.php").arg(fechado.serverPort());
    fechado.close();
    TOrtaCEP semServidor(c);
    const QString recusa = erro(semServidor, QStringLiteral("80010000"));
    EXPECT_FALSE(recusa.isEmpty());
    EXPECT_FALSE(recusa.contains(Chave)) << recusa.toStdString();
}

// The key is kept encrypted in a file only its owner reads; one typed in clear is encrypted when first read.
TEST_F(ConsultaCepTest, ChaveGuardadaCifradaEmArquivoSoDoDono) {
    const QString arquivo = ConfigCep::arquivo();
    // Qt reports the owner's rights under the User flags too when the owner is the one asking, so
    // the mask needs both pairs.
    const QFileDevice::Permissions soDono =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[CEP]\nUrl=https://exemplo.invalid/cep\nChave=" + Chave.toUtf8() + "\n");
    }
    // The file starts out readable by group and others, so the check after ler() proves that
    // reading also narrows the permissions.
    QFile::setPermissions(arquivo,
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::ReadGroup);
    const ConfigCep lida = ConfigCep::ler();
    EXPECT_EQ(lida.chave, Chave);
    EXPECT_EQ(lida.url, QStringLiteral("https://exemplo.invalid/cep"));
    EXPECT_EQ(QFile::permissions(arquivo) & ~soDono, QFileDevice::Permissions()) << "só o dono lê";
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray conteudo = f.readAll();
    EXPECT_FALSE(conteudo.contains(Chave.toUtf8())) << conteudo.toStdString();
    EXPECT_TRUE(conteudo.contains("ENC1:"));
    f.close();

    ConfigCep nova = config();
    nova.chave = QStringLiteral("nova-chave");
    // The file already exists here, so this covers rewriting it: the new key must come back and
    // the permissions must stay with the owner.
    nova.gravar();
    EXPECT_EQ(ConfigCep::ler().chave, QStringLiteral("nova-chave"));
    EXPECT_EQ(QFile::permissions(arquivo) & ~soDono, QFileDevice::Permissions());
}

} // namespace
} // namespace ortaga::test
