/*
 * Checks the certificate layer, the settings tree and the document component with GoogleTest,
 * mostly through tables of cases run in a loop. Expected failures go through one helper that turns
 * a raised EOrtaException into its text, so success and failure are compared as strings. Component
 * tests use a small concrete subclass whose settings forward to its own SSL object, which the
 * settings test reads back. Certificates come from the fixture folder, while schema files and
 * saved documents go to temporary folders. Much of the state under test depends on order: a new
 * certificate source replaces the previous one, and folder levels stay as first requested.
 */
#include "CertFixture.h"
#include "OrtaDFe.h"
#include "TestPrinters.h"

#include <QBuffer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ortaga::fiscal;

namespace {

// Returns the message of the EOrtaException that f raises, or a fixed marker text when f returns
// normally. An exception of another type is not caught here and fails the test that called it.
QString mensagem(const std::function<void()>& f) {
    try {
        f();
    } catch (const EOrtaException& e) {
        return e.mensagem();
    }
    return QStringLiteral("<sem exceção>");
}

// Supplies the two overrides the component asks of a document model. The model name is a plain
// member so that a test can switch it, as the folder test does with NFCe.
class TesteDFe : public TOrtaDFe {
public:
    QString modelo = QStringLiteral("NFe");
    QString GetNomeModeloDFe() const override { return modelo; }
    // Only the status service has a schema name. For other services the empty result means no
    // schema file can settle the version, so the lookup has to rely on the services table.
    QString NomeServicoToNomeSchema(const QString& s) const override {
        return s == QLatin1String("NfeStatusServico") ? QStringLiteral("consStatServ") : QString();
    }
};

} // namespace

TEST(Certificado, LoadsPkcs12Files) {
    struct Case {
        const char* file;
        const char* senha;
        const char* cnpj;
        const char* razao;
        int anoVenc;      // 0: in the future
        const char* erro; // beginning of the failure message, or empty
    };
    // The expired certificate is expected to load like a valid one: expiry is reported through the
    // date, not refused. The two failing rows give only the start of the message, so the text
    // after it is not pinned.
    const Case cases[] = {
        {"titular.pfx", kSenhaTeste, "11222333000181", "MERCEARIA TESTE LTDA", 0, ""},
        {"expirado.pfx", kSenhaTeste, "11222333000181", "MERCEARIA TESTE LTDA", 2021, ""},
        {"ext.pfx", kSenhaTeste, "11222333000181", "LOJA EXTENSAO", 0, ""},
        {"titular.pfx", "errada", "", "", 0,
         "Erro ao ler informações do Certificado.\r\nProvavelmente a senha está errada\r\n"},
        {"nao-existe.pfx", kSenhaTeste, "", "", 0, "Arquivo: "},
    };
    for (const auto& c : cases) {
        // A new object per case keeps a certificate, password or source from one row out of the
        // next.
        TDFeSSL ssl;
        ssl.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
        ssl.SetArquivoPFX(pastaCertificados() + QLatin1String(c.file));
        ssl.SetSenha(QByteArray(c.senha));
        if (*c.erro) {
            const QString m = mensagem([&] { ssl.CarregarCertificado(); });
            EXPECT_TRUE(m.startsWith(QString::fromUtf8(c.erro))) << c.file << ": " << m.toStdString();
            // A failed load must not leave the object reporting a certificate as read.
            EXPECT_FALSE(ssl.GetCertificadoLido());
            continue;
        }
        // ASSERT ends the test here, since the getters below mean nothing without a loaded
        // certificate.
        ASSERT_NO_THROW(ssl.CarregarCertificado()) << c.file;
        EXPECT_EQ(ssl.GetCertCNPJ(), QLatin1String(c.cnpj)) << c.file;
        EXPECT_EQ(ssl.GetCertRazaoSocial(), QLatin1String(c.razao)) << c.file;
        EXPECT_EQ(ssl.GetCertCertificadora(), QStringLiteral("AC TESTE ORTAGA"));
        EXPECT_EQ(ssl.GetCertTipo(), TSSLTipoCertificado::tpcA1);
        EXPECT_FALSE(ssl.GetCertNumeroSerie().isEmpty());
        // Comparing the serial with its own upper-case form pins the letter case without pinning
        // the number, and matches the form SetNumeroSerie stores.
        EXPECT_EQ(ssl.GetCertNumeroSerie(), ssl.GetCertNumeroSerie().toUpper());
        if (c.anoVenc) {
            // The date is taken in UTC because local time can move it by a day: midnight UTC on 1
            // January 2021 is still 31 December 2020 in São Paulo.
            EXPECT_EQ(ssl.GetCertDataVenc().toUTC().date(), QDate(c.anoVenc, 1, 1));
        } else {
            EXPECT_GT(ssl.GetCertDataVenc(), QDateTime::currentDateTime());
        }
        // The PKCS#12 file went into DadosPFX and the file setting was cleared.
        EXPECT_TRUE(ssl.ArquivoPFX().isEmpty());
    }
    // With a library chosen but no source set, the message lists the four settings that could
    // supply a certificate.
    TDFeSSL semFonte;
    semFonte.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
    EXPECT_EQ(mensagem([&] { semFonte.CarregarCertificado(); }),
              QStringLiteral("DadosPFX, ArquivoPFX, URLPFX ou NumeroSerie não especificados !"));
    // The reverse case: a source is set but no crypto library is chosen, so the base class answers
    // that loading is not implemented. The content "x" is never parsed.
    TDFeSSL base;
    base.SetDadosPFX("x");
    EXPECT_EQ(mensagem([&] { base.CarregarCertificado(); }),
              QStringLiteral("\"CarregarCertificadoDeDadosPFX\" não implementado em: TDFeSSLCryptClass"));
}

// No explicit load happens here, so ValidarCNPJCertificado has to obtain the certificate itself
// before it can compare holders.
TEST(Certificado, HolderCheckAgainstTheDocumentCnpj) {
    TDFeSSL ssl;
    ssl.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
    ssl.SetDadosPFX(lerArquivo(pastaCertificados() + QStringLiteral("titular.pfx")));
    ssl.SetSenha(kSenhaTeste);
    struct Case {
        const char* cnpj;
        const char* erro;
    };
    // The holder is 11222333000181. Branch 0002-62 passes because the first eight digits,
    // 11222333, agree, while 11444777 is another company. 11222333000299 shares those eight digits
    // but has wrong check digits, so it is refused as invalid rather than as different.
    // Punctuation is ignored.
    const Case cases[] = {
        {"11.222.333/0001-81", ""},
        {"11222333000262", ""}, // another branch of the same company
        {"11444777000161", "O CNPJ do Documento é diferente do CNPJ do Certificado Digital"},
        {"11222333000299", "Erro CNPJ Documento: CNPJ inválido."},
        {"529.982.247-25", ""}, // a CPF is not checked
    };
    for (const auto& c : cases)
        EXPECT_EQ(mensagem([&] { ssl.ValidarCNPJCertificado(QString::fromLatin1(c.cnpj)); }),
                  *c.erro ? QString::fromUtf8(c.erro) : QStringLiteral("<sem exceção>"))
            << c.cnpj;
}

TEST(Certificado, DigestsSignaturesAndHmac) {
    TDFeSSL ssl;
    ssl.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
    ssl.SetArquivoPFX(pastaCertificados() + QStringLiteral("titular.pfx"));
    ssl.SetSenha(kSenhaTeste);
    // The default output is upper-case hexadecimal text; outBinary below gives the raw bytes, 32
    // for SHA-256.
    EXPECT_EQ(ssl.CalcHash(QByteArray("abc"), TSSLDgst::dgstSHA1),
              QByteArray("A9993E364706816ABA3E25717850C26C9CD0D89D"));
    EXPECT_EQ(ssl.CalcHash(QByteArray("abc"), TSSLDgst::dgstSHA256, false, TSSLHashOutput::outBinary).size(),
              32);
    // A signature asks for the private key: the certificate is loaded on demand.
    const QByteArray sig =
        ssl.CalcHash(QByteArray("abc"), TSSLDgst::dgstSHA256, true, TSSLHashOutput::outBinary);
    // An RSA signature is as long as the key's modulus, so 256 bytes corresponds to a 2048-bit
    // key.
    EXPECT_EQ(sig.size(), 256);
    EXPECT_TRUE(ssl.ValidarHash(QByteArray("abc"), TSSLDgst::dgstSHA256, sig, true));
    EXPECT_FALSE(ssl.ValidarHash(QByteArray("abd"), TSSLDgst::dgstSHA256, sig, true));
    // Without the last argument the value is checked as a plain digest, not as a signature. It is
    // passed as 20 raw bytes, hence the conversion from hexadecimal.
    EXPECT_TRUE(ssl.ValidarHash(QByteArray("abc"), TSSLDgst::dgstSHA1,
                                QByteArray::fromHex("A9993E364706816ABA3E25717850C26C9CD0D89D")));
    // An open stream with no data and a null stream are told apart by their messages. An empty
    // expected hash is likewise an error, not a mere mismatch returning false.
    QBuffer vazio;
    vazio.open(QIODevice::ReadOnly);
    EXPECT_EQ(mensagem([&] { ssl.CalcHash(&vazio, TSSLDgst::dgstSHA1); }), QStringLiteral("Stream vazio"));
    EXPECT_EQ(mensagem([&] { ssl.CalcHash(static_cast<QIODevice*>(nullptr), TSSLDgst::dgstSHA1); }),
              QStringLiteral("Stream inválido"));
    EXPECT_EQ(mensagem([&] { ssl.ValidarHash(QByteArray("abc"), TSSLDgst::dgstSHA1, QByteArray()); }),
              QStringLiteral("Hash vazio"));
    EXPECT_EQ(
        ssl.CalcHMAC("The quick brown fox jumps over the lazy dog", "key", TSSLDgst::dgstSHA256).toHex(),
        QByteArray("f7bc83f430538424b13298e6aa6fb143ef4d59a14946175997479dbc2d1a3cd8"));
    // The 100-byte key is longer than SHA-1's 64-byte block, so HMAC must first hash it down to 20
    // bytes. The short key above does not reach that path.
    EXPECT_EQ(ssl.CalcHMAC("data", QByteArray(100, 'k'), TSSLDgst::dgstSHA1).toHex(),
              QByteArray("e3dc391a03c12663fd33148b959da47d0c5b8c66"));
}

// Follows one object through a change of source: file, then serial number, then file again. The
// steps build on each other, so their order matters.
TEST(Certificado, SourcesClearEachOtherAndUnload) {
    TDFeSSL ssl;
    ssl.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
    ssl.SetArquivoPFX(pastaCertificados() + QStringLiteral("titular.pfx"));
    ssl.SetSenha(kSenhaTeste);
    ssl.CarregarCertificado();
    ssl.SetSenha(kSenhaTeste); // same password: stays loaded
    EXPECT_TRUE(ssl.GetCertificadoLido());
    // Spaces are removed inside the number as well as around it, and letters become upper case.
    // Choosing a serial also drops the file and the data loaded from it, and unloads the
    // certificate.
    ssl.SetNumeroSerie(QStringLiteral(" 0a 1b  2c "));
    EXPECT_EQ(ssl.NumeroSerie(), QStringLiteral("0A1B2C"));
    EXPECT_TRUE(ssl.ArquivoPFX().isEmpty());
    EXPECT_TRUE(ssl.DadosPFX().isEmpty());
    EXPECT_FALSE(ssl.GetCertificadoLido());
    // No PKCS#11 module set: the store is off and the message says where to set it.
    EXPECT_EQ(
        mensagem([&] { ssl.CarregarCertificado(); }),
        QStringLiteral("Certificado A3 (número de série 0A1B2C): o repositório de certificados não está "
                       "configurado.\r\nInforme o módulo PKCS#11 do token ou da leitora de cartão "
                       "(ModuloPKCS11 na seção [Certificado] do Configuracoes.ini)."));
    ssl.SetArquivoPFX(QStringLiteral("x.pfx"));
    EXPECT_TRUE(ssl.NumeroSerie().isEmpty());
    // Only the first 22 characters are compared, which end at the "f" after the quoted library
    // name. The refused choice must leave the setting at xsNone, as the next check shows.
    EXPECT_EQ(mensagem([&] { ssl.SetSSLXmlSignLib(TSSLXmlSignLib::xsXmlSec); }).left(22),
              QStringLiteral("Suporte a \"xsXmlSec\" f"));
    EXPECT_EQ(ssl.SSLXmlSignLib(), TSSLXmlSignLib::xsNone);
}

TEST(Configuracoes, SettersNormaliseAndForward) {
    TesteDFe dfe;
    TConfiguracoes& c = dfe.Configuracoes();
    auto& ws = c.WebServices();
    ws.SetUF(QStringLiteral("rj"));
    // XX is no state, and the setting ends at SP with code 35 instead of staying at the RJ
    // requested just before.
    ws.SetUF(QStringLiteral("XX"));
    EXPECT_EQ(ws.UF(), QStringLiteral("SP"));
    EXPECT_EQ(ws.UFCodigo(), 35);
    ws.SetUF(QStringLiteral("DF"));
    EXPECT_EQ(ws.UFCodigo(), 53);
    // Out-of-range numbers are replaced, not rejected: -3 attempts reads back as 5, and an
    // interval of 500 as 1000.
    ws.SetTentativas(-3);
    EXPECT_EQ(ws.Tentativas(), 5);
    ws.SetIntervaloTentativas(500);
    EXPECT_EQ(ws.IntervaloTentativas(), 1000u);
    // Connection settings are made on the tree but used by the SSL object, so the values are read
    // back from there.
    ws.SetTimeOut(1500);
    ws.SetProxyPass(QStringLiteral("segredo"));
    EXPECT_EQ(dfe.SSL().TimeOut, 1500);
    EXPECT_EQ(dfe.SSL().ProxyPass, QStringLiteral("segredo"));

    auto& g = c.Geral();
    // A format without any marker is replaced by the default text, whereas one holding just %MSG%
    // is accepted as it stands.
    g.SetFormatoAlerta(QStringLiteral("sem marcadores"));
    EXPECT_EQ(g.FormatoAlerta(), QStringLiteral("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%."));
    g.SetFormatoAlerta(QStringLiteral("%MSG%"));
    EXPECT_EQ(g.FormatoAlerta(), QStringLiteral("%MSG%"));
    // SetSSLLib works as a preset that fills in the crypto, HTTP and signing libraries together.
    // Changing one of them afterwards breaks the match with the preset, so SSLLib then reads
    // libCustom.
    g.SetSSLLib(TSSLLib::libOpenSSL);
    EXPECT_EQ(g.SSLCryptLib(), TSSLCryptLib::cryOpenSSL);
    EXPECT_EQ(g.SSLHttpLib(), TSSLHttpLib::httpOpenSSL);
    EXPECT_EQ(g.SSLXmlSignLib(), TSSLXmlSignLib::xsLibXml2);
    EXPECT_EQ(dfe.SSL().SSLCryptLib(), TSSLCryptLib::cryOpenSSL);
    g.SetSSLHttpLib(TSSLHttpLib::httpWinHttp);
    EXPECT_EQ(g.SSLLib(), TSSLLib::libCustom);

    auto& cert = c.Certificados();
    cert.SetNumeroSerie(QStringLiteral("  ab cd  "));
    EXPECT_EQ(cert.NumeroSerie(), QStringLiteral("ABCD"));
    EXPECT_EQ(dfe.SSL().NumeroSerie(), QStringLiteral("ABCD"));
    cert.SetSenha("1234");
    EXPECT_EQ(cert.Senha(), QByteArray("1234"));
    EXPECT_EQ(dfe.SSL().Senha(), QByteArray("1234"));

    auto& a = c.Arquivos();
    // Day folders sit inside month folders, so the two flags are tied: turning days on turns
    // months on, and turning months off turns days off.
    a.SetSepararPorDia(true);
    EXPECT_TRUE(a.SepararPorMes());
    a.SetSepararPorMes(false);
    EXPECT_FALSE(a.SepararPorDia());
    EXPECT_TRUE(a.PathSalvar().endsWith(QStringLiteral("Docs/")));
    EXPECT_TRUE(a.PathSchemas().endsWith(QStringLiteral("Schemas/")));
    // A stand-alone tree computes no default folders.
    TConfiguracoes solta;
    EXPECT_TRUE(solta.Arquivos().PathSalvar().isEmpty());
}

// Covers how GetPath builds a folder from the separation flags, and that it creates the folder:
// nothing here makes "loja" beforehand, yet the result must exist.
TEST(Configuracoes, DocumentFolderRule) {
    QTemporaryDir tmp;
    const QString base = tmp.path() + QStringLiteral("/loja/NFe/");
    struct Case {
        bool cnpj, ie, modelo, ano, mes, dia, literal;
        const char* literalText;
        const char* modeloDescr;
        const char* expected; // relative to base
    };
    // Levels come in the order CNPJ, IE, model, date, literal, with CNPJ and IE reduced to digits.
    // For 15 March 2026, month without year gives the single level 202603, while year, month and
    // day give 2026/03/15. An empty modeloDescr falls back to the component's own model name, here
    // NFCe.
    const Case cases[] = {
        {true, false, false, false, true, false, false, "", "", "12345678000195/202603"},
        {true, false, false, true, true, true, false, "", "", "12345678000195/2026/03/15"},
        {false, true, true, false, false, false, true, "Evento", "", "110042490114/NFCe/Evento"},
        {false, false, true, false, false, false, false, "", "", "NFCe"},
        {false, false, false, false, false, false, true, "NFe", "",
         ""}, // the folder already ends with the literal
        {false, false, false, true, false, false, false, "", "", "2026"},
    };
    for (const auto& c : cases) {
        // A new component per case is needed because the levels are fixed by the first GetPath
        // call on an object.
        TesteDFe dfe;
        dfe.modelo = QStringLiteral("NFCe");
        auto& a = dfe.Configuracoes().Arquivos();
        a.SepararPorCNPJ = c.cnpj;
        a.SepararPorIE = c.ie;
        a.SepararPorModelo = c.modelo;
        a.SepararPorAno = c.ano;
        // The month goes before the day because the setters affect each other; setting the month
        // to false last would clear the day flag.
        a.SetSepararPorMes(c.mes);
        a.SetSepararPorDia(c.dia);
        a.AdicionarLiteral = c.literal;
        // The row with literal "NFe" starts from a folder already ending in that name, without a
        // trailing slash, and expects it back unchanged instead of ".../NFe/NFe".
        const QString start = c.literal && QLatin1String(c.literalText) == QLatin1String("NFe")
                                  ? tmp.path() + QStringLiteral("/loja/NFe")
                                  : base;
        const QString path =
            a.GetPath(start, QLatin1String(c.literalText), QStringLiteral("12.345.678/0001-95"),
                      QStringLiteral("110.042.490.114"), QDateTime(QDate(2026, 3, 15), QTime(10, 0)),
                      QLatin1String(c.modeloDescr));
        const QString expected = *c.expected ? base + QLatin1String(c.expected) : start;
        EXPECT_EQ(path, expected);
        EXPECT_TRUE(QDir(path).exists());
    }
    // The order of levels is fixed by the first request.
    TesteDFe dfe;
    auto& a = dfe.Configuracoes().Arquivos();
    a.SepararPorCNPJ = true;
    const QString first = a.GetPath(base, QString(), QStringLiteral("12345678000195"));
    // Switching the flag off after the first request has no effect on this object: the CNPJ level
    // is still there.
    a.SepararPorCNPJ = false;
    EXPECT_EQ(a.GetPath(base, QString(), QStringLiteral("12345678000195")), first);
    EXPECT_TRUE(first.endsWith(QStringLiteral("/12345678000195")));
}

namespace {

// Services table in INI form, split into lines by the tests. Sections are named by model, state
// and environment, and keys by service with an optional version suffix. "Usar" sends the lookup to
// another section, while "WSDL" and "SoapAction" name sections that hold those values. XX and YY
// point at each other and ZZ points at a section that is absent, to provoke the two redirection
// errors.
const char* kServicos = R"(
; test table
[NFe_SP_H]
NfeStatusServico_4.00=https://sp/status4
nfeautorizacao_4.00=https://sp/aut4
NfeConsultaCadastro=https://sp/cad
WSDL=WSDL_V4
SoapAction=SOAP_V4
[NFe_RJ_H]
Usar=NFe_SVRS_H
NfeConsultaCadastro=https://rj/cad
[NFe_SVRS_H]
NfeStatusServico_4.00=https://svrs/status4
NfeStatusServico_3.10=https://svrs/status3
NfeInutilizacao_3.10=https://svrs/inut3
[NFe_AC_H]
Usar=NFe_RJ_H
[NFe_XX_H]
Usar=NFe_YY_H
[NFe_YY_H]
Usar=NFe_XX_H
[NFe_ZZ_H]
Usar=NFe_NAOEXISTE_H
[WSDL_V4]
NfeStatusServico_4.00=http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4
[SOAP_V4]
NfeStatusServico_4.00=http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4/nfeStatusServicoNF
)";

} // namespace

TEST(Componente, ServicesTableLookup) {
    QTemporaryDir tmp;
    // The temporary QFile closes at the end of the statement and leaves an empty file, enough
    // because the lookup goes by the name. It settles the status service at 4.00.
    QFile(tmp.path() + QStringLiteral("/consStatServ_v4.00.xsd")).open(QIODevice::WriteOnly);
    struct Case {
        const char* uf;
        const char* servico;
        double versao;
        const char* url;
        double versaoFinal;
        const char* erro;
    };
    // For AC, the lookup goes from NFe_AC_H to NFe_RJ_H to NFe_SVRS_H. NfeInutilizacao is asked
    // for at 4.00 but listed there only at 3.10, so that URL is returned and the version becomes
    // 3.10. For XX, the path XX, YY, XX is reported under the section met twice.
    const Case cases[] = {
        {"SP", "NfeStatusServico", 4.00, "https://sp/status4", 4.00, ""},
        {"SP", "NFeAutorizacao", 4.00, "https://sp/aut4", 4.00, ""},     // key case ignored
        {"SP", "NfeConsultaCadastro", 4.00, "https://sp/cad", 4.00, ""}, // bare key keeps the version
        {"RJ", "NfeConsultaCadastro", 4.00, "https://rj/cad", 4.00, ""}, // own key beats Usar
        {"RJ", "NfeStatusServico", 4.00, "https://svrs/status4", 4.00, ""},
        {"AC", "NfeInutilizacao", 4.00, "https://svrs/inut3", 3.10, ""}, // two steps, lower version kept
        {"XX", "NfeStatusServico", 4.00, "", 0,
         "Redirecionamento circular detectado: Sessão \"NFe_XX_H\" no arquivo \"OrtaServicos\""},
        {"ZZ", "NfeStatusServico", 4.00, "", 0,
         "Sessão \"NFe_NAOEXISTE_H\", não encontrada no arquivo \"OrtaServicos\""},
        {"SP", "NfeDownloadNF", 4.00, "", 0,
         "URL para o serviço \"NfeDownloadNF\" não encontrada na sessão \"NFe_SP_H\" no arquivo "
         "\"OrtaServicos\""},
        {"", "NfeStatusServico", 4.00, "", 0, "UF não pode ser vazia"},
    };
    for (const auto& c : cases) {
        TesteDFe dfe;
        dfe.Configuracoes().WebServices().Params = QString::fromLatin1(kServicos).split(QLatin1Char('\n'));
        dfe.Configuracoes().Arquivos().SetPathSchemas(tmp.path());
        // The version is passed in as the one wanted and comes back as the one found, so the
        // constant case needs a local copy.
        double versao = c.versao;
        QString url, servico, action;
        const QString m = mensagem([&] {
            dfe.LerServicoDeParams(QStringLiteral("NFe"), QLatin1String(c.uf),
                                   TOrtaTipoAmbiente::taHomologacao, QLatin1String(c.servico), versao, url,
                                   servico, action);
        });
        if (*c.erro) {
            EXPECT_EQ(m, QString::fromUtf8(c.erro));
            continue;
        }
        EXPECT_EQ(m, QStringLiteral("<sem exceção>")) << c.uf << " " << c.servico;
        EXPECT_EQ(url, QLatin1String(c.url)) << c.uf << " " << c.servico;
        EXPECT_DOUBLE_EQ(versao, c.versaoFinal) << c.uf << " " << c.servico;
        // Only the SP section names WSDL and SoapAction sections, so the namespace and the action
        // are checked for that row alone.
        if (QLatin1String(c.uf) == QLatin1String("SP") &&
            QLatin1String(c.servico) == QLatin1String("NfeStatusServico")) {
            EXPECT_EQ(servico, QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4"));
            EXPECT_TRUE(action.endsWith(QStringLiteral("/nfeStatusServicoNF")));
        }
    }
}

TEST(Componente, SchemaFilesAndVersions) {
    QTemporaryDir tmp;
    TesteDFe dfe;
    dfe.Configuracoes().Arquivos().SetPathSchemas(tmp.path());
    double v = 4.0;
    QString arq;
    // The folder exists but is still empty at this point, so this must run before the schema files
    // are created below.
    EXPECT_TRUE(mensagem([&] {
                    dfe.AchaArquivoSchema(QStringLiteral("nfe"), v, arq);
                }).startsWith(QStringLiteral("Nenhum arquivo de Schema encontrado na pasta: \r\n")));
    // A folder that does not exist is named with that said (the old default pointed at one).
    TesteDFe semPasta;
    semPasta.Configuracoes().Arquivos().SetPathSchemas(tmp.path() + QStringLiteral("/Schemas/NFe"));
    const QString semPastaMsg = mensagem([&] { semPasta.AchaArquivoSchema(QStringLiteral("nfe"), v, arq); });
    EXPECT_TRUE(semPastaMsg.contains(tmp.path() + QStringLiteral("/Schemas/NFe")))
        << semPastaMsg.toStdString();
    EXPECT_TRUE(semPastaMsg.endsWith(QStringLiteral("(a pasta não existe)"))) << semPastaMsg.toStdString();
    for (const char* n : {"nfe_v3.10.xsd", "nfe_v4.00.xsd", "consStatServ_v3.10.xsd"})
        QFile(tmp.path() + QLatin1Char('/') + QLatin1String(n)).open(QIODevice::WriteOnly);
    // A fresh component does the remaining lookups, so they do not depend on what the first one
    // saw while the folder was empty.
    TesteDFe outro;
    outro.Configuracoes().Arquivos().SetPathSchemas(tmp.path());
    struct Case {
        double pedida, achada;
        const char* arquivo;
    };
    // The highest version not above the requested one is chosen: 4.10 gives 4.00. A request for
    // 3.00 lies below the oldest file, 3.10, so nothing is found; the version is then set to 0 and
    // the file name emptied, without an exception.
    for (const auto& c : {Case{4.00, 4.00, "nfe_v4.00.xsd"}, Case{4.10, 4.00, "nfe_v4.00.xsd"},
                          Case{3.00, 0, ""}, Case{3.10, 3.10, "nfe_v3.10.xsd"}}) {
        double versao = c.pedida;
        outro.AchaArquivoSchema(QStringLiteral("nfe"), versao, arq);
        EXPECT_DOUBLE_EQ(versao, c.achada);
        EXPECT_EQ(arq, *c.arquivo ? outro.Configuracoes().Arquivos().PathSchemas() + QLatin1String(c.arquivo)
                                  : QString());
    }
    // The name is matched without regard to letter case, also when an older version stands in.
    double antiga = 4.10;
    outro.AchaArquivoSchema(QStringLiteral("Nfe"), antiga, arq);
    EXPECT_EQ(arq, outro.Configuracoes().Arquivos().PathSchemas() + QStringLiteral("nfe_v4.00.xsd"));
    // The schema present settles the version of a service.
    outro.Configuracoes().WebServices().Params = QString::fromLatin1(kServicos).split(QLatin1Char('\n'));
    // The table lists the status service at 4.00 for RJ through NFe_SVRS_H, but the only
    // consStatServ schema in the folder is 3.10, so the version drops to 3.10.
    double versao = 4.0;
    QString url;
    outro.LerServicoDeParams(QStringLiteral("NFe"), QStringLiteral("RJ"), TOrtaTipoAmbiente::taHomologacao,
                             QStringLiteral("NfeStatusServico"), versao, url);
    EXPECT_DOUBLE_EQ(versao, 3.10);
}

TEST(Componente, SavingFilesAndRaisingErrors) {
    QTemporaryDir tmp;
    TesteDFe dfe;
    dfe.Configuracoes().Arquivos().SetPathSalvar(tmp.path() + QStringLiteral("/Docs"));
    QStringList log;
    dfe.OnGerarLog = [&](const QString& l, bool&) { log << l; };
    // Gravar strips the "<->" marks and puts an XML declaration in front when the text has none.
    // Without a folder argument the file goes under PathSalvar.
    EXPECT_TRUE(dfe.Gravar(QStringLiteral("a.xml"), QStringLiteral("<a>x<-><->y</a>")));
    EXPECT_EQ(lerArquivo(tmp.path() + QStringLiteral("/Docs/a.xml")),
              QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>xy</a>"));
    // Text that already has a declaration is kept byte for byte, lower-case "utf-8" included, and
    // ç is written in UTF-8.
    const QByteArray utf = "<?xml version=\"1.0\" encoding=\"utf-8\"?><b>ç</b>";
    EXPECT_TRUE(
        dfe.Gravar(QStringLiteral("b.xml"), QString::fromUtf8(utf), tmp.path() + QStringLiteral("/outra")));
    EXPECT_EQ(lerArquivo(tmp.path() + QStringLiteral("/outra/b.xml")), utf);
    EXPECT_EQ(mensagem([&] { dfe.Gravar(QString(), QStringLiteral("<a/>")); }),
              QStringLiteral("Nome de arquivo não informado"));
    // The failure is logged with the "ERRO: " prefix as well as raised.
    EXPECT_EQ(log.last(), QStringLiteral("ERRO: Nome de arquivo não informado"));
    const std::runtime_error causa("falha de disco");
    // With an empty message the text of the cause stands alone; otherwise the two are joined by a
    // line break.
    EXPECT_EQ(mensagem([&] { dfe.GerarException(QString(), &causa); }), QStringLiteral("falha de disco"));
    EXPECT_EQ(mensagem([&] { dfe.GerarException(QStringLiteral("Erro ao salvar."), &causa); }),
              QStringLiteral("Erro ao salvar.\r\nfalha de disco"));
    // A log handler that marks the failure handled suppresses the raise.
    dfe.OnGerarLog = [](const QString&, bool& tratado) { tratado = true; };
    // With the raise suppressed, the false result is what tells the caller that nothing was saved.
    EXPECT_FALSE(dfe.Gravar(QString(), QStringLiteral("<a/>")));
    EXPECT_EQ(mensagem([&] { dfe.EnviarEmail(QStringLiteral("a@b.c"), QStringLiteral("x"), {}); }),
              QStringLiteral("<sem exceção>"));
}

TEST(Componente, SavingReportsAFullDisk) {
    // /dev/full takes the open and the buffered write and refuses only when the bytes reach it.
    if (!QFileInfo::exists(QStringLiteral("/dev/full"))) {
        GTEST_SKIP() << "sem /dev/full";
    }
    TesteDFe dfe;
    // The absolute path is used as given, outside PathSalvar. Since the write itself seems to
    // succeed, the failure shows only if Gravar also checks that the bytes were flushed.
    const QString m = mensagem([&] { dfe.Gravar(QStringLiteral("/dev/full"), QStringLiteral("<a>x</a>")); });
    EXPECT_TRUE(m.startsWith(QStringLiteral("Erro ao salvar."))) << m.toStdString();
}
