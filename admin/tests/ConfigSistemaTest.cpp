/*
 * Checks the system settings from pure rules on an in-memory ConfigSistema up to a save and read
 * through the test database. The tests without a database start from config(), change a few fields
 * by role and pass the result to the check, type choice or library functions. Those checks stop at
 * the first failing rule, so each case has to satisfy the rules before its own. The database tests
 * go through ConfiguracoesSistema, whose reads blank the secrets and whose saves treat a blank
 * secret as unchanged. That round trip needs a key file, which the fixture sets before each test
 * and clears afterwards.
 */
#include "ConfigSistema.h"
#include "BancoTeste.h"
#include "CadastroEmpresas.h"
#include "Segredos.h"
#include "ServidorHttps.h"

#include <gtest/gtest.h>

namespace ortaga::test {
namespace {

using namespace ortaga::admin;
using N = VerificacaoConfig::Nivel;
using R = PapelConfig;

// Base settings for the tests that need no database. Both lists get one slot per camposConfig()
// entry, so an index into that table is also valid in valores and gravado; fields not set here
// start empty, among them the certificate path, serial number and password.
ConfigSistema config(const QString& tipo, const QString& uf) {
    ConfigSistema c;
    c.valores.resize(camposConfig().size());
    c.gravado.resize(camposConfig().size());
    c[R::TipoAplicativo] = tipo;
    c[R::Uf] = uf;
    c[R::Ambiente] = QStringLiteral("0");
    c[R::FormaEmissao] = QStringLiteral("0");
    return c;
}

TEST(UfsSefaz, TodosOsVinteESeteEstados) {
    EXPECT_EQ(ufsSefaz().size(), 27);
    EXPECT_TRUE(ufsSefaz().contains(QStringLiteral("MT")));
    EXPECT_TRUE(ufsSefaz().contains(QStringLiteral("RS")));
    // removeDuplicates changes the list it is called on and returns how many entries it took out,
    // hence the copy; 0 means the 27 states are distinct.
    QStringList copia = ufsSefaz();
    EXPECT_EQ(copia.removeDuplicates(), 0);
}

// The save checks in order, each case with the company's state and CNPJ, the certificate the file would give,
// and the first message.
TEST(VerificarConfig, OrdemDasVerificacoes) {
    // Carries the CNPJ given to verificarConfig below and expires after the date given there, so a
    // case using it is decided by something other than the certificate's contents.
    const CertificadoLido daEmpresa{QStringLiteral("11222333000181"), QDate(2030, 1, 1)};
    const struct {
        const char* caso;
        // Runs after the loop has filled in the certificate path and password, which is why a case
        // can clear either of them.
        std::function<void(ConfigSistema&)> ajustar;
        const char* ufEmpresa;
        CertificadoLido certificado;
        N nivel;
        const char* mensagem;
    } casos[] = {
        {"sem tipo", [](ConfigSistema& c) { c[R::TipoAplicativo].clear(); }, "PR", daEmpresa, N::Atencao,
         "Tipo de aplicativo não configurado!"},
        {"MF-e", [](ConfigSistema& c) { c[R::TipoAplicativo] = QStringLiteral("M"); }, "CE", daEmpresa,
         N::Atencao, "Tipo de aplicativo não habilitado!"},
        {"sem certificado", [](ConfigSistema& c) { c[R::CaminhoCertificado].clear(); }, "PR", daEmpresa,
         N::Informacao, "Certificado não foi configurado!"},
        {"UF diferente", [](ConfigSistema&) {}, "SC", daEmpresa, N::Informacao,
         "UF da SEFAZ difere da UF da Empresa!"},
        {"justificativa de 14",
         [](ConfigSistema& c) {
             // Fourteen characters is one short of the accepted length: the next test saves with
             // 15 under the same form of emission.
             c[R::FormaEmissao] = QStringLiteral("1");
             c[R::Justificativa] = QStringLiteral("12345678901234");
         },
         "PR", daEmpresa, N::Atencao, "Justificativa deve ter mais de 15 caracteres!"},
        {"sem senha", [](ConfigSistema& c) { c[R::SenhaCertificado].clear(); }, "PR", daEmpresa,
         N::Informacao, "Digite a senha do certificado digital!"},
        {"CNPJ de outra empresa",
         [](ConfigSistema&) {},
         "PR",
         {QStringLiteral("99888777000166"), QDate(2030, 1, 1)},
         N::Atencao,
         "CNPJ do certificado diferente do CNPJ da Empresa!"},
        {"expirado",
         [](ConfigSistema&) {},
         "PR",
         {QStringLiteral("11222333000181"), QDate(2026, 6, 30)},
         N::Atencao,
         "Certificado expirou a data de validade em 30/06/2026!"},
        {"SAT fora de SP",
         [](ConfigSistema& c) {
             // Settings and company both say RJ here, so the states agree and the refusal can come
             // only from the type not being allowed in that state.
             c[R::TipoAplicativo] = QStringLiteral("S");
             c[R::Uf] = QStringLiteral("RJ");
         },
         "RJ", daEmpresa, N::Atencao, "Tipo de aplicativo não permitido para a UF!"},
        {"SAT e empresa do RJ",
         [](ConfigSistema& c) {
             // The reverse of the case above: the settings hold SP, which the type allows, and it
             // is the company's state that disagrees. The level drops from Atencao to Informacao.
             c[R::TipoAplicativo] = QStringLiteral("S");
             c[R::Uf] = QStringLiteral("SP");
         },
         "RJ", daEmpresa, N::Informacao, "UF da Empresa difere da UF da SEFAZ/SP!"},
        {"homologação", [](ConfigSistema& c) { c[R::Ambiente] = QStringLiteral("1"); }, "PR", daEmpresa,
         N::Confirmar,
         "O ambiente selecionado é HOMOLOGAÇÃO usado somente para testes!\r\nOs documentos eletrônicos não "
         "tem "
         "validade jurídica e não podem acobertar venda de mercadorias\r\nConfirma a configuração deste "
         "ambiente?"},
    };
    // Each case gets a fresh configuration, so what one ajustar changes can't reach the next.
    for (const auto& c : casos) {
        ConfigSistema cfg = config(QStringLiteral("N"), QStringLiteral("PR"));
        cfg[R::CaminhoCertificado] = QStringLiteral("/certificados/loja.pfx");
        cfg[R::SenhaCertificado] = QStringLiteral("senha");
        c.ajustar(cfg);
        // Ignores the path and password and hands back the case's certificate, so the .pfx named
        // above needn't exist.
        const auto carregar = [&c](const QString&, const QString&) { return c.certificado; };
        // The date is fixed to keep the results independent of the day the tests run: on
        // 17/12/2026 a certificate ending 30/06/2026 has expired and one ending 01/01/2030 has
        // not.
        const VerificacaoConfig v =
            verificarConfig(cfg, QLatin1String(c.ufEmpresa), QStringLiteral("11222333000181"), QString(),
                            QDate(2026, 12, 17), carregar);
        EXPECT_EQ(v.nivel, c.nivel) << c.caso;
        EXPECT_EQ(v.mensagem, QString::fromUtf8(c.mensagem)) << c.caso;
    }
}

// The loader shared by these cases counts its calls and checks the password it receives, so the
// test sees both whether a certificate was read and which password was used.
TEST(VerificarConfig, CasosQueGravam) {
    int carregados = 0;
    const auto carregar = [&carregados](const QString&, const QString& senha) {
        ++carregados;
        EXPECT_EQ(senha, QStringLiteral("gravada")) << "senha gravada usada quando nada foi digitado";
        return CertificadoLido{QStringLiteral("11222333000181"), QDate(2030, 1, 1)};
    };
    const QDate hoje(2026, 12, 17);
    const QString cnpj = QStringLiteral("11222333000181");
    // A3 only: no certificate loaded.
    ConfigSistema a3 = config(QStringLiteral("N"), QStringLiteral("PR"));
    a3[R::NumeroSerie] = QStringLiteral("3A2B");
    EXPECT_EQ(verificarConfig(a3, QStringLiteral("PR"), cnpj, QString(), hoje, carregar).nivel, N::Gravar);
    // Only the serial number was filled in, with no path; the counter still at zero shows that the
    // loader was never called, not merely that its answer was ignored.
    EXPECT_EQ(carregados, 0);
    // A1 with the stored password; justifications of 15 and empty pass.
    for (const char* j : {"123456789012345", ""}) {
        // SenhaCertificado stays empty, so the stored password passed as the fourth argument is
        // the one that must reach the loader.
        ConfigSistema a1 = config(QStringLiteral("N"), QStringLiteral("PR"));
        a1[R::CaminhoCertificado] = QStringLiteral("/c/loja.pfx");
        a1[R::FormaEmissao] = QStringLiteral("1");
        // An empty justification passes although 14 characters are refused: leaving it out is not
        // treated as a text that is too short.
        a1[R::Justificativa] = QString::fromUtf8(j);
        EXPECT_EQ(
            verificarConfig(a1, QStringLiteral("PR"), cnpj, QStringLiteral("gravada"), hoje, carregar).nivel,
            N::Gravar)
            << j;
    }
    // SAT in São Paulo, homologation saved without the question.
    ConfigSistema sat = config(QStringLiteral("S"), QStringLiteral("SP"));
    // The same value makes type N stop at Confirmar in the table above. No certificate path or
    // serial number is set either, and type S saves without them.
    sat[R::Ambiente] = QStringLiteral("1");
    EXPECT_EQ(verificarConfig(sat, QStringLiteral("SP"), cnpj, QString(), hoje, carregar).nivel, N::Gravar);
}

// The A1 file of the test authority gives its holder's CNPJ and expiry; a wrong password fails.
TEST(VerificarConfig, CertificadoA1Real) {
    // File names are appended directly to this path, so it has to end with a separator.
    const QString pasta = pastaCertificados();
    const CertificadoLido c =
        lerCertificadoA1(pasta + QStringLiteral("titular.pfx"), QLatin1String(kSenhaCertificados));
    EXPECT_EQ(c.cnpj, QStringLiteral("11222333000181"));
    // Compared with the real date, so the test certificate must still be valid on the day the
    // tests run.
    EXPECT_GT(c.validade, QDate::currentDate());
    EXPECT_THROW(lerCertificadoA1(pasta + QStringLiteral("titular.pfx"), QStringLiteral("errada")),
                 std::exception);
    const CertificadoLido expirado =
        lerCertificadoA1(pasta + QStringLiteral("expirado.pfx"), QLatin1String(kSenhaCertificados));
    ConfigSistema cfg = config(QStringLiteral("N"), QStringLiteral("PR"));
    cfg[R::CaminhoCertificado] = pasta + QStringLiteral("expirado.pfx");
    cfg[R::SenhaCertificado] = QLatin1String(kSenhaCertificados);
    // No loader is passed this time, so the check reads the .pfx from the configured path itself.
    // The expected date comes from the same file, which lets the certificate be replaced by
    // another expired one without touching the text.
    EXPECT_EQ(verificarConfig(cfg, QStringLiteral("PR"), QStringLiteral("11222333000181"), QString(),
                              QDate::currentDate())
                  .mensagem,
              QStringLiteral("Certificado expirou a data de validade em %1!")
                  .arg(expirado.validade.toString(QStringLiteral("dd/MM/yyyy"))));
}

// One configuration goes through four choices in a row, S, M, S and N, so each step starts from
// what the previous one left. The order matters: the third step's expected code is the one the
// second step wrote.
TEST(EscolherTipo, SatMfeENfce) {
    ConfigSistema c = config(QStringLiteral("N"), QStringLiteral("PR"));
    c[R::Ambiente] = QStringLiteral("1");
    auto e = escolherTipoAplicativo(c, QStringLiteral("S"), QStringLiteral("1"));
    EXPECT_EQ(c[R::Uf], QStringLiteral("SP"));
    // The environment was set to 1 before the call and the choice puts it back to 0, even though
    // the third argument is 1.
    EXPECT_EQ(c[R::Ambiente], QStringLiteral("0"));
    EXPECT_EQ(c[R::CodigoVinculacao], QStringLiteral("SGR-SAT SISTEMA DE GESTAO E RETAGUARDA DO SAT"));
    EXPECT_TRUE(e.travado);
    EXPECT_TRUE(e.paginas.sat);
    EXPECT_FALSE(e.paginas.nfce);
    EXPECT_EQ(e.paginas.legendaSat, QStringLiteral("SAT"));
    e = escolherTipoAplicativo(c, QStringLiteral("M"), QStringLiteral("1"));
    EXPECT_EQ(c[R::Uf], QStringLiteral("CE"));
    EXPECT_EQ(c[R::CodigoVinculacao], QStringLiteral("CODIGO DE VINCULACAO AC DO MFE-CFE"));
    EXPECT_EQ(e.paginas.legendaSat, QStringLiteral("MFE"));
    EXPECT_TRUE(e.paginas.mfe);
    e = escolherTipoAplicativo(c, QStringLiteral("S"), QStringLiteral("0"));
    EXPECT_EQ(e.paginas.legendaSat, QStringLiteral("SAT")) << "de MFE de volta a SAT";
    // With 0 as the third argument the linking code isn't rewritten: the text from the M step
    // stays although the type is S again. The two calls with 1 each replaced it.
    EXPECT_EQ(c[R::CodigoVinculacao], QStringLiteral("CODIGO DE VINCULACAO AC DO MFE-CFE"))
        << "produção: mantida";
    e = escolherTipoAplicativo(c, QStringLiteral("N"), QStringLiteral("0"));
    EXPECT_FALSE(e.travado);
    EXPECT_TRUE(e.paginas.certificado && e.paginas.nfce && e.paginas.ufERetorno);
    EXPECT_FALSE(e.paginas.sat);

    c[R::TipoCriptografia] = QStringLiteral("1"); // libOpenSSL
    // Choosing the cryptography type fills in the three library fields. The values 1, 3 and 4 are
    // the ones the next test lists for cryOpenSSL, httpOpenSSL and xsLibXml2.
    aplicarPresetCriptografia(c);
    EXPECT_EQ(c[R::CryptLib], QStringLiteral("1"));
    EXPECT_EQ(c[R::HttpLib], QStringLiteral("3"));
    EXPECT_EQ(c[R::XmlSign], QStringLiteral("4"));
}

// The settings offer only the libraries this build has; a stored one it lacks shows as the nearest one.
TEST(BibliotecasConfig, SoAsQueExistemAqui) {
    // Lists a field's choices as label=stored value. The stored value is not the position in the
    // list: httpOpenSSL is the second choice but is stored as 3.
    const auto opcoes = [](PapelConfig p) {
        const CampoConfig& c = camposConfig()[indiceConfig(p)];
        QStringList r;
        for (qsizetype i = 0; i < c.opcoes.size(); ++i)
            r << c.opcoes[i] + QLatin1Char('=') + c.valores.value(i);
        return r.join(QLatin1Char(' ')).toStdString();
    };
    EXPECT_EQ(opcoes(R::TipoCriptografia), "libNone=0 libOpenSSL=1 libCustom=5");
    EXPECT_EQ(opcoes(R::CryptLib), "cryNone=0 cryOpenSSL=1");
    EXPECT_EQ(opcoes(R::HttpLib), "httpNone=0 httpOpenSSL=3");
    EXPECT_EQ(opcoes(R::XmlSign), "xsNone=0 xsLibXml2=4");
    ConfigSistema c = config(QStringLiteral("N"), QStringLiteral("PR"));
    c[R::TipoCriptografia] = QStringLiteral("4");
    c[R::CryptLib] = QStringLiteral("3");
    c[R::HttpLib] = QStringLiteral("2");
    c[R::XmlSign] = QStringLiteral("1");
    lerBibliotecasDisponiveis(c);
    // The four fields are joined in the order type, crypt, HTTP, XML: 4, 3, 2, 1, none of which is
    // offered, become 1, 1, 3, 4.
    EXPECT_EQ(c[R::TipoCriptografia] + c[R::CryptLib] + c[R::HttpLib] + c[R::XmlSign],
              QStringLiteral("1134"));
    c[R::CryptLib] = QStringLiteral("0");
    c[R::HttpLib] = QString();
    lerBibliotecasDisponiveis(c);
    EXPECT_EQ(c[R::CryptLib], QStringLiteral("0")) << "none stays none";
    EXPECT_EQ(c[R::HttpLib], QString()) << "nothing stored stays so";
}

// Gives each test a database with company 1 and a key file in the program folder, so that secrets
// can be encrypted and read back.
class ConfiguracoesSistemaTest : public BancoDadosTest {
protected:
    void SetUp() override {
        BancoDadosTest::SetUp();
        definirArquivoChave(pastaPrograma() + QStringLiteral("/ortaga.chave"));
        exec(QStringLiteral(
            "INSERT INTO EMPRESA (CODIGO, TIPO, RAZAO, FANTASIA, CNPJ, IE, ENDERECO, BAIRRO, CIDADE, UF, "
            "CEP, FONE, FUNDACAO) VALUES (1, 'JURÍDICA', 'LOJA', 'LOJA', '11222333000181', 'ISENTO', "
            "'RUA', 'CENTRO', 'CURITIBA', 'PR', '80010000', '41', CURRENT_DATE)"));
    }
    // Undoes SetUp in reverse: the key path is cleared while the base fixture is still up, so a
    // later test doesn't inherit a path into this test's folder.
    void TearDown() override {
        definirArquivoChave(QString());
        BancoDadosTest::TearDown();
    }
};

// Secrets are stored encrypted and never come back to the screen; an empty one keeps the stored value; the
// missing rows are created in the same save.
TEST_F(ConfiguracoesSistemaTest, SegredosCifradosNuncaDevolvidosELinhasCriadas) {
    ConfiguracoesSistema s(conexao(), 1, 1);
    ConfigSistema c = s.ler(pastaPrograma());
    EXPECT_EQ(c[R::Uf], QStringLiteral("PR")) << "padrão de uma linha nova";
    c[R::SenhaCertificado] = QStringLiteral("pfx-1234");
    c[R::TipoAplicativo] = QStringLiteral("N");
    // Finds the field by its column name; the index serves valores too, as both follow the order
    // of camposConfig().
    const size_t email = [] {
        for (size_t i = 0; i < camposConfig().size(); ++i)
            if (QLatin1String(camposConfig()[i].coluna) == QLatin1String("EMAILSENHA"))
                return i;
        return size_t(0);
    }();
    c.valores[email] = QStringLiteral("s3nh@");
    bool tambem = false;
    s.gravar(c, pastaPrograma(), [&] { tambem = true; });
    EXPECT_TRUE(tambem);
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM CONFIG")).toInt(), 1);
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM SPED_CONFIG WHERE FK_EMPRESA = 1")).toInt(), 1);
    // Reads the column directly, past ConfiguracoesSistema, to see what is really stored;
    // senhaCertificado() below then has to give the typed text back.
    const QString bruto =
        escalar(QStringLiteral("SELECT SENHACERTIFICADO FROM VENDAS_PARAMETROS")).toString();
    EXPECT_TRUE(segredoCifrado(bruto)) << bruto.toStdString();
    EXPECT_FALSE(bruto.contains(QStringLiteral("pfx-1234")));
    EXPECT_EQ(s.senhaCertificado(), QStringLiteral("pfx-1234"));

    ConfigSistema lida = s.ler(pastaPrograma());
    EXPECT_TRUE(lida[R::SenhaCertificado].isEmpty());
    // With the value blanked, this flag is how a caller can tell a stored password from one that
    // was never set.
    EXPECT_TRUE(lida.segredoGravado(R::SenhaCertificado));
    EXPECT_TRUE(lida.valores[email].isEmpty());
    EXPECT_EQ(lida[R::TipoAplicativo], QStringLiteral("N"));
    lida[R::Uf] = QStringLiteral("RS");
    // Saves the settings just as they were read, secrets blank, with only the state changed. If a
    // blank were written as a value, this ordinary edit would erase the certificate password.
    s.gravar(lida, pastaPrograma());
    EXPECT_EQ(s.senhaCertificado(), QStringLiteral("pfx-1234")) << "nada digitado: mantida";
    EXPECT_EQ(s.ler(pastaPrograma())[R::Uf], QStringLiteral("RS"));
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM SPED_CONFIG")).toInt(), 1) << "uma por empresa";

    // A SAT activation code shorter than eight characters is refused and nothing is written.
    ConfigSistema curto = s.ler(pastaPrograma());
    // Nine characters with the spaces but seven without them; the refusal shows that surrounding
    // spaces don't count towards the eight.
    for (size_t i = 0; i < camposConfig().size(); ++i)
        if (QLatin1String(camposConfig()[i].coluna) == QLatin1String("CODIGO_ATIVACAO"))
            curto.valores[i] = QStringLiteral(" 1234567 ");
    // Changes an ordinary field in the same save, so that finding RS afterwards proves the refusal
    // stopped the whole save and not just the activation code.
    curto[R::Uf] = QStringLiteral("SC");
    EXPECT_THROW(s.gravar(curto, pastaPrograma()), Erro);
    EXPECT_EQ(s.ler(pastaPrograma())[R::Uf], QStringLiteral("RS"));
}

} // namespace
} // namespace ortaga::test
