/*
 * Checks the fiscal module from its settings to its printed output, without a real authority. The
 * first tests apply a settings structure straight to the component; the later ones store a
 * settings row, let TdmNFe read it and look at what the component received. Cancelling, voiding,
 * recovery, correction letters and registry queries run the module's own code over a subclass that
 * returns scripted answers, and the database row tells whether an answer was accepted. Mail goes
 * to a local SMTP server, while printing goes to PDF and plain files that are read back. Fixtures
 * set the key file before a secret is encrypted and clear it afterwards.
 */
#include "DmNFe.h"
#include "AmostraNFe.h"
#include "CaixaSmtp.h"
#include "CatalogoTeste.h"
#include "ConfigPadrao.h"
#include "EmissaoTeste.h"
#include "OrtaDFeUtil.h"
#include "OrtaIntegrador.h"
#include "OrtaNFeNotasFiscais.h"
#include "Programa.h"
#include "ReportPreview.h"
#include "Segredos.h"
#include "TestSupport.h"

#include "ServidorHttps.h"
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

using namespace ortaga;
using namespace ortaga::pos_fiscal;
using namespace ortaga::fiscal;
using namespace ortaga::fiscal::nfe;

namespace ortaga::test {
namespace {

// The contingency service depends on the state, PR going to SVCRS and SP to SVCAN, and applies to
// the NF-e alone: the NFC-e stays on normal emission with the same setting.
TEST(ConfigNFe, EmissionFormAndWaits) {
    struct Caso {
        const char* tipo;
        const char* uf;
        int forma;
        TOrtaTipoEmissao esperada;
    };
    for (const Caso& k :
         {Caso{"NFe", "PR", 1, TOrtaTipoEmissao::teSVCRS}, Caso{"NFe", "SP", 1, TOrtaTipoEmissao::teSVCAN},
          Caso{"NFe", "SP", 0, TOrtaTipoEmissao::teNormal},
          Caso{"NFCe", "PR", 1, TOrtaTipoEmissao::teNormal}}) {
        // A new component for each case, so that no emission form is left over from the one
        // before.
        TOrtaNFe nfe;
        ConfigNFe c;
        c.uf = QString::fromLatin1(k.uf);
        c.formaEmissao = k.forma;
        aplicarConfigNFe(nfe, c, QString::fromLatin1(k.tipo));
        EXPECT_EQ(nfe.Configuracoes().Geral().FormaEmissao, k.esperada) << k.tipo << " " << k.uf;
        // The type is a const char*, so it is wrapped before comparing; == on the bare pointers
        // would compare addresses, not text.
        EXPECT_EQ(nfe.Configuracoes().Geral().ModeloDF(),
                  QLatin1String(k.tipo) == QLatin1String("NFe") ? TpcnModeloDF::moNFe : TpcnModeloDF::moNFCe);
    }
    TOrtaNFe nfe;
    ConfigNFe c;
    // Small figures are taken as seconds and large ones as milliseconds: 5 becomes 5000, while
    // 1500 stays 1500.
    c.aguardar = 5;
    c.intervalo = 1500;
    aplicarConfigNFe(nfe, c, QStringLiteral("NFCe"));
    EXPECT_EQ(nfe.Configuracoes().WebServices().AguardarConsultaRet, 5000u);
    EXPECT_EQ(nfe.Configuracoes().WebServices().IntervaloTentativas(), 1500u);
    EXPECT_EQ(nfe.Configuracoes().WebServices().TimeOut(), 5000) << "an empty time-out keeps 5 s";
    // The time-out follows the same reading: 30 gives 30000 here, and the settings test further
    // down has 1500 stay 1500.
    c.timeout = 30;
    aplicarConfigNFe(nfe, c, QStringLiteral("NFCe"));
    EXPECT_EQ(nfe.Configuracoes().WebServices().TimeOut(), 30000);
}

// TLS 1.2 is the floor: each of the listed choices, including "all", ends up there.
TEST(ConfigNFe, OldTlsAndUncheckedCertificatesAreNeverUsed) {
    for (TSSLType pedido : {TSSLType::LT_all, TSSLType::LT_SSLv2, TSSLType::LT_SSLv3, TSSLType::LT_TLSv1,
                            TSSLType::LT_TLSv1_1, TSSLType::LT_SSHv2}) {
        TOrtaNFe nfe;
        // Switched off first, so the check below proves that applying the settings turns it on,
        // rather than relying on a default.
        nfe.Configuracoes().Certificados().VerificarValidade = false;
        ConfigNFe c;
        c.sslTipo = int(pedido);
        aplicarConfigNFe(nfe, c, QStringLiteral("NFe"));
        EXPECT_EQ(nfe.Configuracoes().WebServices().SSLType(), TSSLType::LT_TLSv1_2) << int(pedido);
        EXPECT_TRUE(nfe.Configuracoes().Certificados().VerificarValidade);
    }
    TOrtaNFe nfe;
    ConfigNFe c;
    // A choice above the floor is kept, which shows that the rule raises old values and does not
    // simply force 1.2.
    c.sslTipo = int(TSSLType::LT_TLSv1_3);
    aplicarConfigNFe(nfe, c, QStringLiteral("NFe"));
    EXPECT_EQ(nfe.Configuracoes().WebServices().SSLType(), TSSLType::LT_TLSv1_3);
}

// The Windows libraries other installations store (the old defaults CRYPTLIB 3, HTTPLIB 2, TIPO_EMISSAO 4)
// are read as the nearest ones this build has: the certificate and the transport work with them.
TEST(ConfigNFe, LibrariesThisBuildLacksAreReadAsTheNearestOneItHas) {
    // The first four columns are numbers as stored in the settings, the last three the libraries
    // expected after reading them. For example, 3 for cryptography and 2 for HTTP both become
    // OpenSSL.
    const struct {
        int tipoEmissao, crypt, http, sign;
        TSSLCryptLib cryptLido;
        TSSLHttpLib httpLido;
        TSSLXmlSignLib signLido;
    } casos[] = {
        {4, 3, 2, 4, TSSLCryptLib::cryOpenSSL, TSSLHttpLib::httpOpenSSL, TSSLXmlSignLib::xsLibXml2},
        {2, 2, 1, 3, TSSLCryptLib::cryOpenSSL, TSSLHttpLib::httpOpenSSL, TSSLXmlSignLib::xsLibXml2},
        {3, 4, 4, 1, TSSLCryptLib::cryOpenSSL, TSSLHttpLib::httpOpenSSL, TSSLXmlSignLib::xsLibXml2},
        {1, 1, 3, 4, TSSLCryptLib::cryOpenSSL, TSSLHttpLib::httpOpenSSL, TSSLXmlSignLib::xsLibXml2},
        {0, 0, 0, 0, TSSLCryptLib::cryNone, TSSLHttpLib::httpNone, TSSLXmlSignLib::xsNone},
    };
    // The last row is the exception: zeros stay "none", so an explicit choice of no library is not
    // replaced by a working one.
    for (const auto& k : casos) {
        TOrtaNFe nfe;
        ConfigNFe c;
        c.tipoEmissao = k.tipoEmissao;
        c.cryptLib = k.crypt;
        c.httpLib = k.http;
        c.xmlSign = k.sign;
        aplicarConfigNFe(nfe, c, QStringLiteral("NFCe"));
        const auto& g = nfe.Configuracoes().Geral();
        EXPECT_EQ(g.SSLCryptLib(), k.cryptLido) << k.crypt;
        EXPECT_EQ(g.SSLHttpLib(), k.httpLido) << k.http;
        EXPECT_EQ(g.SSLXmlSignLib(), k.signLido) << k.sign;
    }
    // The old defaults load the certificate where they raised "não implementado".
    TOrtaNFe nfe;
    ConfigNFe c;
    // The same values as the first row, this time with a real certificate file and its password.
    c.tipoEmissao = 4;
    c.cryptLib = 3;
    c.httpLib = 2;
    c.xmlSign = 4;
    c.caminhoCertificado = ortaga::test::pastaCertificados() + QStringLiteral("titular.pfx");
    c.senhaCertificado = QString::fromLatin1(ortaga::test::kSenhaCertificados);
    aplicarConfigNFe(nfe, c, QStringLiteral("NFCe"));
    // Loading the certificate shows that the substituted library works, where the loop above only
    // shows which one was chosen.
    EXPECT_NO_THROW(nfe.SSL().CarregarCertificado());
}

// A fresh installation has no services file: the component set from the settings finds the authority's
// addresses in its own table, for the NFC-e and the NF-e.
TEST(ConfigNFe, AFreshInstallationFindsTheAuthoritiesAddresses) {
    TOrtaNFe nfe;
    ConfigNFe c;
    c.uf = QStringLiteral("PR");
    // The value 1 selects the test environment here, as the homologation addresses expected below
    // show.
    c.ambiente = 1;
    c.pathSchemas = c.pathSchemasNFe = nfeSchemasDir();
    aplicarConfigNFe(nfe, c, QStringLiteral("NFCe"));
    // Passed as zero and expected back as 4.0, so the version comes from the table together with
    // the address.
    double versao = 0;
    QString url, servico, acao;
    nfe.LerServicoDeParams(TLayOut::LayNfeAutorizacao, versao, url, servico, acao);
    EXPECT_EQ(url, QStringLiteral("https://homologacao.nfce.sefa.pr.gov.br/nfce/NFeAutorizacao4"));
    EXPECT_DOUBLE_EQ(versao, 4.0);
    // 41 is the numeric state code of Paraná, the same state that the settings name as "PR".
    EXPECT_EQ(nfe.GetURLConsultaNFCe(41, TOrtaTipoAmbiente::taHomologacao, 4.0),
              QStringLiteral("http://www.fazenda.pr.gov.br/nfce/consulta"));

    TOrtaNFe nfe55;
    aplicarConfigNFe(nfe55, c, QStringLiteral("NFe"));
    // Reset so that the 4.0 left by the NFC-e lookup does not take part in this one.
    versao = 0;
    nfe55.LerServicoDeParams(TLayOut::LayNfeAutorizacao, versao, url, servico, acao);
    EXPECT_EQ(url, QStringLiteral("https://homologacao.nfe.sefa.pr.gov.br/nfe/NFeAutorizacao4"));
}

// A fake authority: the answers the cancellation and the voiding get, and how often they were asked.
class DmNFeFalso : public TdmNFe {
public:
    using TdmNFe::TdmNFe;
    // Plain members that a test assigns before a call, and may replace between calls on the same
    // object.
    RespostaSefaz evento, consulta, inutilizacao;
    CadastroIE cadastro;
    // The counters prove that a call was stopped early: a refusal for a short text or an empty
    // document must leave them at zero.
    int eventos = 0, cadastros = 0;
    QString autor, documento; // of the last event and the last registry query

protected:
    RespostaSefaz enviarEventos() override {
        ++eventos;
        // The author is read from the event as it stands when sent, after the module has
        // normalised it. At least one event must be in the list by then.
        autor = OrtaNFe().EventoNFe().Evento[0].InfEvento.CNPJ;
        return daNota(evento);
    }
    // An answer scripted without a key is about the loaded document.
    RespostaSefaz daNota(RespostaSefaz r) {
        // A key set by the test is left alone, and with no note loaded the answer goes back
        // without one.
        if (r.chave.isEmpty() && OrtaNFe().NotasFiscais().Count() > 0)
            r.chave = OrtaNFe().NotasFiscais()[0].NumID();
        return r;
    }
    // Keeps the document number that reached the query, so a test can compare it with the one it
    // passed in.
    CadastroIE consultarCadastro(const QString&, const QString& doc) override {
        ++cadastros;
        documento = doc;
        return cadastro;
    }
    // Protocol queries are not counted, so the event counter speaks for events alone.
    RespostaSefaz consultarProtocolo() override { return daNota(consulta); }
    RespostaSefaz inutilizar(const QString&, const QString&, int, int, int, int, int) override {
        return inutilizacao;
    }
};

// Provides company 1 in SP and NFC-e row 7, authorised and with FLAG "S". There is no settings row
// yet; tests that need one call parametros().
class DmNFeTest : public CatalogoTest {
protected:
    void SetUp() override {
        CatalogoTest::SetUp();
        if (HasFatalFailure())
            return;
        // Must come before parametros(), which encrypts the password and the token with this key
        // file.
        definirArquivoChave(pastaPrograma() + QStringLiteral("/ortaga.chave"));
        inserirEmpresa(1, "SP");
        exec("INSERT INTO NFCE_MASTER (CODIGO, NUMERO, SERIE, SITUACAO, FKEMPRESA, PROTOCOLO, FLAG) VALUES "
             "(7, "
             "10, '1', 'T', 1, '135260000000001', 'S')");
    }
    void TearDown() override {
        // The key file is a setting of the process and not of the fixture, so it is cleared before
        // the next test.
        definirArquivoChave(QString());
        CatalogoTest::TearDown();
    }
    // Kept out of SetUp because one test needs the row to be absent. The time-out and wait columns
    // stay empty, which lets tests check their defaults.
    void parametros() {
        exec("INSERT INTO VENDAS_PARAMETROS (EMPRESA, UF, AMBIENTE, SENHACERTIFICADO, TOKEN) VALUES (1, "
             "'SP', 1, "
             ":S, :T)",
             {{":S", cifrarSegredo(QStringLiteral("senha do pfx"))},
              {":T", cifrarSegredo(QStringLiteral("CSC-SECRETO"))}});
    }
    static QString xmlNFCe(const QString& uf = QStringLiteral("SP")) {
        TOrtaNFe nfe;
        nfe.Configuracoes().Geral().SetModeloDF(TpcnModeloDF::moNFCe);
        NotaFiscal& n = nfe.NotasFiscais().Add();
        amostra::amostraCompleta(n.NFe(), 65, 1);
        // The state is changed between filling the sample and generating the XML, so the text
        // carries it. The recovery test uses this for an issuer in MS.
        n.NFe().Emit.EnderEmit.UF = uf;
        return n.GerarXML();
    }
    // Joins status and flag into one short text: "TS" is the untouched row, "CN" a cancelled one.
    QString situacao() { return texto("SELECT SITUACAO || FLAG FROM NFCE_MASTER WHERE CODIGO = 7"); }
};

// FAIL returns from the test and does not throw, so the handler sees only an Erro raised by the
// module.
TEST_F(DmNFeTest, WithoutSettingsRowConfigurationIsRefused) {
    TdmNFe dm(conexao(), 1);
    try {
        dm.ConfiguraNFe(QStringLiteral("NFCe"));
        FAIL() << "sem parâmetros";
    } catch (const Erro& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Configure os parâmetros para emissão da NFCe!"));
    }
}

// The company's row made by terminal 1, read on terminal 2 whose program folder is elsewhere: the folders and
// the certificate inside terminal 1's program folder are this terminal's own; a path the user chose outside
// it is kept as typed.
TEST_F(DmNFeTest, FoldersAndCertificateInsideTheProgramFolderAreEachTerminalsOwn) {
    // Remembered because the program folder is a setting of the process and is changed further
    // down.
    const QString terminal1 = pastaPrograma();
    ASSERT_TRUE(admin::criarParametrosEmpresa(conexao(), 1, terminal1));
    exec("UPDATE VENDAS_PARAMETROS SET CAMINHO_CERTIFICADO = :C, PATHPDF_NFE = '/srv/notas/pdf' WHERE "
         "EMPRESA = 1",
         {{":C", caminhoGuardado(terminal1 + "/certs/titular.pfx", terminal1)}});
    // What is stored must not contain the folder of the terminal that wrote it, or a second
    // terminal would look for the files in the wrong place.
    EXPECT_FALSE(texto("SELECT CAMINHO_CERTIFICADO || PATHNFE || PATHSCHEMAS FROM VENDAS_PARAMETROS")
                     .contains(terminal1));

    QTemporaryDir terminal2;
    definirPastaPrograma(terminal2.path());
    const std::optional<ConfigNFe> k = lerConfigNFe(conexao(), 1);
    // Restored right after the read and before the first assertion, so that a failure there cannot
    // leave later tests on the temporary folder.
    definirPastaPrograma(terminal1);
    ASSERT_TRUE(k);
    // The slash is part of the prefix, so a sibling folder whose name merely starts the same way
    // does not pass.
    const QString t2 = terminal2.path() + QLatin1Char('/');
    // The label names the setting in a failure message, since the seven paths are checked in one
    // loop.
    const std::pair<const char*, QString> casos[] = {{"certificado", k->caminhoCertificado},
                                                     {"enviadas", k->pathNFe},
                                                     {"xml", k->pathSalvar},
                                                     {"schemas", k->pathSchemas},
                                                     {"schemas NF-e", k->pathSchemasNFe},
                                                     {"enviadas NF-e", k->pathNFeNFe},
                                                     {"eventos", k->pathEvento}};
    for (const auto& [nome, caminho] : casos)
        EXPECT_TRUE(caminho.startsWith(t2)) << nome << ": " << caminho.toStdString();
    // The certificate was saved from terminal 1's certs folder and is now found under the same
    // relative name in terminal 2's folder.
    EXPECT_EQ(k->caminhoCertificado, t2 + "certs/titular.pfx");
    EXPECT_EQ(k->pathNFe, t2 + "NFCe/enviadas");

    // The counterpart: an absolute path outside the program folder comes back exactly as typed,
    // whichever terminal reads it.
    EXPECT_EQ(caminhoNoPrograma(texto("SELECT PATHPDF_NFE FROM VENDAS_PARAMETROS"), terminal2.path()),
              "/srv/notas/pdf");
}

TEST_F(DmNFeTest, SecretsAreDecryptedForTheComponentOnly) {
    parametros();
    // The plain password contains this word, so its absence from the column shows that the stored
    // form differs from the text.
    EXPECT_FALSE(texto("SELECT SENHACERTIFICADO FROM VENDAS_PARAMETROS").contains("senha"));
    TdmNFe dm(conexao(), 1);
    dm.ConfiguraNFe(QStringLiteral("NFCe"));
    EXPECT_EQ(dm.OrtaNFe().Configuracoes().Certificados().Senha(), QByteArray("senha do pfx"));
    EXPECT_EQ(dm.OrtaNFe().Configuracoes().Geral().CSC(), QStringLiteral("CSC-SECRETO"));
    EXPECT_EQ(dm.OrtaNFe().Configuracoes().WebServices().Ambiente, TOrtaTipoAmbiente::taHomologacao);
    EXPECT_EQ(dm.OrtaNFe().Configuracoes().WebServices().TimeOut(), 5000) << "TIMEOUT empty";

    // The same module object is configured a second time and must read the row again: 5 becomes
    // 5000 ms, and 1500 is kept as it is.
    exec("UPDATE VENDAS_PARAMETROS SET AGUARDAR = 5, TIMEOUT = 1500");
    dm.ConfiguraNFe(QStringLiteral("NFCe"));
    EXPECT_EQ(dm.OrtaNFe().Configuracoes().WebServices().AguardarConsultaRet, 5000u);
    EXPECT_EQ(dm.OrtaNFe().Configuracoes().WebServices().TimeOut(), 1500);
}

// An MF-e company of Ceará sends its NF-e through the Integrador of this computer even when no SAT module
// handed its client over: the module's own client, with the MF-e folders of the settings and 30 s.
TEST_F(DmNFeTest, MFeCompanyOfCearaGoesThroughItsOwnIntegradorClient) {
    parametros();
    const QTemporaryDir pasta;
    const QString entrada = pasta.filePath(QStringLiteral("Input"));
    const QString saida = pasta.filePath(QStringLiteral("Output"));
    exec("UPDATE VENDAS_PARAMETROS SET TIPO_APLICATIVO = 'M', UF = 'CE', MFE_INPUT = :I, MFE_OUTPUT = :O",
         {{":I", entrada}, {":O", saida}});
    TdmNFe dm(conexao(), 1);
    dm.ConfiguraNFe(QStringLiteral("NFCe"));
    // The component holds the client through a more general pointer, so the cast also checks its
    // type. The assertion must be fatal, because the next lines dereference the result.
    auto* integrador = dynamic_cast<fiscal::sat::TOrtaIntegrador*>(dm.OrtaNFe().Integrador);
    ASSERT_NE(integrador, nullptr);
    // The settings hold the folders without a final slash; the client holds them with one.
    EXPECT_EQ(integrador->PastaInput(), entrada + QLatin1Char('/'));
    EXPECT_EQ(integrador->PastaOutput(), saida + QLatin1Char('/'));
    EXPECT_EQ(integrador->Timeout(), 30);

    // Both conditions are needed, the state CE and the application type "M", and each case breaks
    // one of them. The module object is reused, so this also shows that the client set earlier is
    // taken away again.
    for (const char* caso : {"UPDATE VENDAS_PARAMETROS SET UF = 'SP'",
                             "UPDATE VENDAS_PARAMETROS SET UF = 'CE', TIPO_APLICATIVO = 'N'"}) {
        exec(caso);
        dm.ConfiguraNFe(QStringLiteral("NFCe"));
        EXPECT_EQ(dm.OrtaNFe().Integrador, nullptr) << caso;
    }
}

TEST_F(DmNFeTest, CancellationCountsOnlyWhenTheAuthorityCancelled) {
    parametros();
    const QString xml = xmlNFCe();
    struct Caso {
        const char* nome;
        bool eventoRespondeu;
        int eventoCStat;
        bool consultaRespondeu;
        int consultaCStat;
        bool aceito;
    };
    // Event statuses 135 and 155 both count as registered. Without an answer to the event, a query
    // that returns 101 still proves the cancellation; a refused event with the query at 100, or
    // silence from both, does not.
    for (const Caso& k : {Caso{"evento registrado", true, 135, true, 101, true},
                          Caso{"evento fora do prazo registrado", true, 155, true, 100, true},
                          Caso{"já cancelada", false, 0, true, 101, true},
                          Caso{"evento recusado", true, 501, true, 100, false},
                          Caso{"sem resposta", false, 0, false, 0, false}}) {
        // The row is put back for each case, since an accepted one leaves it cancelled with a
        // stored cancellation XML.
        exec("UPDATE NFCE_MASTER SET SITUACAO = 'T', FLAG = 'S', XML_CANCELAMENTO = NULL WHERE CODIGO = 7");
        DmNFeFalso dm(conexao(), 1);
        // The reason text reads like a refusal even in the accepted cases, so only the status code
        // can decide the outcome.
        dm.evento = {k.eventoRespondeu,
                     k.eventoCStat,
                     QStringLiteral("Rejeição: prazo"),
                     "135260000000099",
                     QStringLiteral("<retEvento/>"),
                     0,
                     {}};
        dm.consulta = {k.consultaRespondeu, k.consultaCStat, QStringLiteral("Autorizado"), {}, {}, 0, {}};
        if (k.aceito) {
            EXPECT_TRUE(dm.CancelaNFe(xml, QStringLiteral("Venda cancelada a pedido"), 7,
                                      QStringLiteral("NFCe"), QStringLiteral("C")))
                << k.nome;
            // "C" is the status passed as the last argument, and the flag changes from "S" to "N".
            EXPECT_EQ(situacao(), "CN") << k.nome;
            EXPECT_FALSE(texto("SELECT XML_CANCELAMENTO FROM NFCE_MASTER WHERE CODIGO = 7").isEmpty())
                << k.nome;
        } else {
            EXPECT_THROW(dm.CancelaNFe(xml, QStringLiteral("Venda cancelada a pedido"), 7,
                                       QStringLiteral("NFCe"), QStringLiteral("C")),
                         Erro)
                << k.nome;
            // An unchanged "TS" shows that the row was not touched before the exception was
            // raised.
            EXPECT_EQ(situacao(), "TS") << k.nome << ": nada gravado";
        }
    }
}

TEST_F(DmNFeTest, JustificationsOfFifteenCharacters) {
    parametros();
    const QString xml = xmlNFCe();
    DmNFeFalso dm(conexao(), 1);
    dm.evento = {true, 135, {}, {}, {}, 0, {}};
    // The text has exactly 14 characters, one short of the limit, and the next call passes with
    // exactly 15.
    EXPECT_THROW(
        dm.CancelaNFe(xml, QStringLiteral("14 caracteres."), 7, QStringLiteral("NFCe"), QStringLiteral("C")),
        Erro);
    // The authority would have answered 135, so the zero shows that the length is checked before
    // sending.
    EXPECT_EQ(dm.eventos, 0);
    EXPECT_TRUE(dm.CancelaNFe(xml, QStringLiteral("15 caracteres.."), 7, QStringLiteral("NFCe"),
                              QStringLiteral("C")));

    // Voiding trims its justification first; a range already voided counts as done.
    dm.inutilizacao = {true, 256, QStringLiteral("Rejeição: já inutilizada"), {}, {}, 0, {}};
    // 18 characters with its spaces and 14 without, so only a check made after trimming refuses
    // it.
    EXPECT_THROW(dm.Inutilizar(QStringLiteral("  14 caracteres.  "), "11222333000181", "26", "65", "1", 5, 9,
                               QStringLiteral("NFCe")),
                 Erro);
    // Status 256 is worded as a rejection, but the range is already in the wanted state, so the
    // call returns true.
    EXPECT_TRUE(dm.Inutilizar(QStringLiteral("15 caracteres.."), "11222333000181", "26", "65", "1", 5, 9,
                              QStringLiteral("NFCe")));
    dm.inutilizacao = {true, 241, QStringLiteral("Rejeição: um número já usado"), {}, {}, 0, {}};
    try {
        dm.Inutilizar(QStringLiteral("15 caracteres.."), "11222333000181", "26", "65", "1", 5, 9,
                      QStringLiteral("NFCe"));
        FAIL();
    } catch (const Erro& e) {
        // The message is the status code, a bar and the authority's reason, in that order.
        EXPECT_EQ(e.mensagem(), QStringLiteral("241|Rejeição: um número já usado"));
    }
}

// Runs a refused answer first and an accepted one next on the same row, so the second part also
// shows that the refusal left it usable.
TEST_F(DmNFeTest, RecoveryStoresOnlyAnAuthorisedDocument) {
    parametros();
    exec("UPDATE VENDAS_PARAMETROS SET PATHSALVAR = :P, PATHNFE = :P2",
         {{":P", pastaPrograma()}, {":P2", pastaPrograma()}});
    // Starts from "O" so that a change to "T" is visible; the fixture's own row is already
    // authorised.
    exec("UPDATE NFCE_MASTER SET SITUACAO = 'O' WHERE CODIGO = 7");
    DmNFeFalso dm(conexao(), 1);
    dm.SetEnderecoLoteriaMS(QStringLiteral("https://loteria.ms.gov.br"));
    dm.consulta = {true, 204, QStringLiteral("Rejeição: Duplicidade"), {}, {}, 0, {}};
    try {
        dm.RecuperaNFe(7, xmlNFCe(), {}, {}, {}, QStringLiteral("NFCe"));
        FAIL();
    } catch (const Erro& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Status: \n204-Rejeição: Duplicidade"));
    }
    // Both status and flag are as before, so a refused query writes nothing.
    EXPECT_EQ(situacao(), "OS");

    dm.consulta = {true, 100, QStringLiteral("Autorizado"), "135260000000777",
                   {},   200, QStringLiteral("Cupom 5")};
    // The issuer's state is MS this time, which is what brings the lottery heading and address
    // into the stored message.
    EXPECT_TRUE(dm.RecuperaNFe(7, xmlNFCe(QStringLiteral("MS")), {}, {}, {}, QStringLiteral("NFCe")));
    EXPECT_EQ(situacao(), "TN");
    // The protocol and the message code 200 are stored as received. The message text is built from
    // three parts joined by semicolons: the heading, the authority's text and the address set
    // above.
    EXPECT_EQ(texto("SELECT PROTOCOLO || ' ' || CMSG || ' ' || XMSG FROM NFCE_MASTER WHERE CODIGO = 7"),
              QStringLiteral("135260000000777 200 NOTA MS PREMIADA ;Cupom 5;https://loteria.ms.gov.br"));
}

TEST_F(DmNFeTest, CorrectionLetterAndRegistryQuery) {
    parametros();
    // A company registered as a natural person has a CPF of 11 digits where the event's author
    // field is read as 14.
    exec("UPDATE EMPRESA SET TIPO = 'FÍSICA'");
    DmNFeFalso dm(conexao(), 1);
    dm.evento = {true, 135, QStringLiteral("Evento registrado"), {}, {}, 0, {}};
    EXPECT_TRUE(dm.CartaCorrecao(QStringLiteral("35261211222333000181650010000012341123456780"),
                                 QStringLiteral("529.982.247-25"), 1, QStringLiteral("Correção do endereço"),
                                 QStringLiteral("NFCe")));
    // The punctuation is removed and three zeros are put in front: 529.982.247-25 becomes
    // 00052998224725.
    EXPECT_EQ(dm.autor, QStringLiteral("00052998224725"));
    dm.evento = {true, 573, QStringLiteral("Rejeição: Duplicidade de evento"), {}, {}, 0, {}};
    EXPECT_THROW(dm.CartaCorrecao(QStringLiteral("35261211222333000181650010000012341123456780"),
                                  QStringLiteral("52998224725"), 1, QStringLiteral("Correção do endereço"),
                                  QStringLiteral("NFCe")),
                 Erro)
        << "a refused letter is no success";

    dm.cadastro = {true, QStringLiteral("NORMAL"), QStringLiteral("110042490114"),
                   QStringLiteral("Consulta ok")};
    // An empty document number gives "not found" at once, and the query counter stays at zero even
    // though a positive answer is scripted.
    EXPECT_FALSE(dm.ConsultaIE(QString(), QStringLiteral("SP")).encontrado);
    EXPECT_EQ(dm.cadastros, 0);
    const CadastroIE r = dm.ConsultaIE(QStringLiteral("11222333000181"), QStringLiteral("SP"));
    EXPECT_TRUE(r.encontrado);
    EXPECT_EQ(r.regime, QStringLiteral("NORMAL"));
    EXPECT_EQ(dm.documento, QStringLiteral("11222333000181"));
}

TEST(ImpressoraNFCe, CodePagesAndDialects) {
    EXPECT_EQ(StrToPaginaCodigo(QStringLiteral("pc860")), pos::TOrtaPosPaginaCodigo::pc860);
    EXPECT_EQ(StrToPaginaCodigo(QStringLiteral("pcUTF8")), pos::TOrtaPosPaginaCodigo::pcUTF8);
    // Code page names are matched with their exact case, and an unknown name gives an empty result
    // instead of a default.
    EXPECT_FALSE(StrToPaginaCodigo(QStringLiteral("PC860")));
    EXPECT_EQ(dialetoDoModelo(QStringLiteral("ELGIN")), pos::TOrtaPosPrinterModelo::ppEscPosEpson);
    EXPECT_EQ(dialetoDoModelo(QStringLiteral("QUIBOPDV PRINTER")), pos::TOrtaPosPrinterModelo::ppEscGPrinter);
    // Model names are case-sensitive too, but here a name that does not match falls back to plain
    // text, just as "TEXTO" does.
    EXPECT_EQ(dialetoDoModelo(QStringLiteral("epson")), pos::TOrtaPosPrinterModelo::ppTexto);
    EXPECT_EQ(dialetoDoModelo(QStringLiteral("TEXTO")), pos::TOrtaPosPrinterModelo::ppTexto);
}

TEST_F(DmNFeTest, ReceiptPrinterFromTheTerminalRow) {
    const QString porta = pastaPrograma() + QStringLiteral("/Impressora.prn");
    // The port is a file in the program folder, so the bytes sent to the printer can be read back.
    // The column count is left NULL to check its default of 48.
    exec("INSERT INTO VENDAS_TERMINAIS (NOME, IP, MODELO, PORTA, PAGINA_CODIGO, COLUNAS, L1, L2, "
         "GAVETA_SINAL_INVERTIDO) VALUES ('CAIXA01', '127.0.0.1', 'EPSON', :P, 'pc850', NULL, '48', '49', "
         "'S')",
         {{":P", porta}});
    TdmNFe dm(conexao(), 1);
    // The terminal must be set first, because ImpressoraBobina looks up the printer row by this
    // name.
    dm.SetTerminal(QStringLiteral("CAIXA01"));
    dm.ImpressoraBobina();
    pos::TOrtaPosPrinter& p = dm.OrtaPosPrinter();
    EXPECT_TRUE(p.Ativo());
    EXPECT_EQ(p.Modelo(), pos::TOrtaPosPrinterModelo::ppEscPosEpson);
    EXPECT_EQ(p.Porta(), porta) << "a file path keeps its letters";
    EXPECT_EQ(p.PaginaDeCodigo, pos::TOrtaPosPaginaCodigo::pc850);
    EXPECT_EQ(p.ColunasFonteNormal, 48) << "empty";
    EXPECT_EQ(p.ConfigLogo.KeyCode1, 48);
    EXPECT_TRUE(p.ConfigLogo.IgnorarLogo);
    EXPECT_TRUE(p.ConfigGaveta.SinalInvertido);
    // The port is closed before the file is opened for reading, so that the output is complete.
    p.Desativar();
    QFile f(porta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(f.readAll().isEmpty()) << "the stored logo is printed";

    TdmNFe outro(conexao(), 1);
    // The name contains quotes and a condition that is always true. CAIXA01 exists, so the query
    // would find a row if this text became part of the SQL; the error shows that it is compared as
    // a plain name.
    outro.SetTerminal(QStringLiteral("CAIXA02' OR '1'='1"));
    EXPECT_THROW(outro.ImpressoraBobina(), Erro);
}

TEST_F(DmNFeTest, WaitTextFollowsTheComponentsSteps) {
    TdmNFe dm(conexao(), 1);
    QStringList ouvido;
    // The idle flag is recorded as "-", so the end of the wait can be told from a text in the
    // joined result.
    dm.AoMudarStatus = [&](const QString& texto, bool ocioso) {
        ouvido << (ocioso ? QStringLiteral("-") : texto);
    };
    // The middle step has no text of its own, so the text of the first is reported a second time.
    for (TStatusOrtaNFe st :
         {TStatusOrtaNFe::stNFeRecepcao, TStatusOrtaNFe::stConsNFeDest, TStatusOrtaNFe::stIdle})
        dm.OrtaNFe().SetStatus(st);
    EXPECT_EQ(ouvido.join(QLatin1Char('|')),
              QStringLiteral("Enviando dados da NFe...|Enviando dados da NFe...|-"))
        << "a step without a text of its own keeps the text shown";
}

TEST_F(DmNFeTest, MailGoesOverTlsAndNeverWithoutACompanyAddress) {
    parametros();
    const QString xml = xmlNFCe();
    TdmNFe dm(conexao(), 1);
    // The company has no address yet. The call must return quietly, because a missing address is
    // treated as "no mail wanted" and not as an error.
    EXPECT_NO_THROW(dm.EnviarEmal(QStringLiteral("cliente@exemplo.com.br"), "12", xml, "JOAO"))
        << "sem e-mail da empresa nada é enviado";

    exec("UPDATE EMPRESA SET EMAIL = 'loja@exemplo.com.br'");
    CaixaSmtp caixa(CaixaSmtp::Tls::StartTls, pastaCertificados() + QStringLiteral("servidor.pem"),
                    pastaCertificados() + QStringLiteral("servidor.key"));
    // Fatal, since the port written to the settings below comes from this server; it needs
    // python3-aiosmtpd.
    ASSERT_TRUE(caixa.pronta) << "python3-aiosmtpd";
    exec("UPDATE VENDAS_PARAMETROS SET EMAILHOST = '127.0.0.1', EMAILPORTA = :P, EMAILUSER = "
         "'Loja@Exemplo.com.br', "
         "EMAILTLS = 'S'",
         {{":P", QString::number(caixa.porta)}});
    // The local server uses a certificate from the test folder, so the matching CA file is given
    // for the connection to be accepted.
    dm.SetArquivoCAEmail(pastaCertificados() + QStringLiteral("ca.pem"));
    dm.EnviarEmal(QStringLiteral("Cliente@Exemplo.com.br"), "12", xml, "JOAO");
    // Waits for the attachment's file name, which shows that the message arrived with the XML and
    // not just its header.
    const QString recebido = caixa.aguardar(QStringLiteral("-nfe.xml"));
    // The recipient was given in mixed case and appears in lower case in the header.
    EXPECT_TRUE(recebido.contains("To: <cliente@exemplo.com.br>")) << recebido.toStdString();
    EXPECT_TRUE(recebido.contains("TkZlLUpPQU8=")) << recebido.toStdString();

    // A password with neither flag set still goes only over TLS: a server without it is refused.
    CaixaSmtp semTls(CaixaSmtp::Tls::Nenhum);
    ASSERT_TRUE(semTls.pronta);
    exec("UPDATE VENDAS_PARAMETROS SET EMAILPORTA = :P, EMAILTLS = 'N', EMAILSSL = 'N', EMAILSENHA = :S",
         {{":P", QString::number(semTls.porta)}, {":S", cifrarSegredo(QStringLiteral("segredo"))}});
    try {
        dm.EnviarEmal(QString(), "12", xml, "JOAO");
        ADD_FAILURE() << "enviou a senha sem TLS";
    } catch (const Erro& e) {
        // The error must name STARTTLS, which tells this refusal apart from any other connection
        // failure.
        EXPECT_TRUE(e.mensagem().contains(QLatin1String("STARTTLS"))) << e.mensagem().toStdString();
    }
}

// The printer choices of the module print stored documents: A4 through the report printer (here into a
// PDF file), the receipt to the terminal's port (here a file).
class DmNFeImpressao : public DmNFeTest {
protected:
    // Adds to the base fixture a settings row, a terminal row and a module whose A4 printer writes
    // to a PDF file. The terminal row has no printer type, so the printing tests set it: '1' for
    // A4, '2' for the roll.
    void SetUp() override {
        DmNFeTest::SetUp();
        if (HasFatalFailure())
            return;
        // QPrinter needs a running Qt application object, so this comes before the printer is
        // created.
        test::ensureApplication();
        parametros();
        // The two models get different PDF folders, so a test can tell which one was written to.
        exec("UPDATE VENDAS_PARAMETROS SET IDTOKEN = '1', PATHPDF = :P, PATHPDF_NFE = :P2",
             {{":P", pastaPrograma() + QStringLiteral("/pdf-nfce")},
              {":P2", pastaPrograma() + QStringLiteral("/pdf-nfe")}});
        exec("INSERT INTO VENDAS_TERMINAIS (NOME, IP, MODELO, PORTA, COLUNAS, LARGURA_BOBINA, "
             "MARGEM_ESQUERDA, "
             "QRCODE_LATERAL) VALUES ('CAIXA01', '127.0.0.1', 'EPSON', :P, 48, 280, 3.5, 'S')",
             {{":P", porta()}});
        impressora = std::make_unique<report::SystemPrinter>();
        impressora->printer().setOutputFormat(QPrinter::PdfFormat);
        impressora->printer().setOutputFileName(impresso());
        modulo = std::make_unique<TdmNFe>(conexao(), 1);
        dm().SetTerminal(QStringLiteral("CAIXA01"));
        dm().SetImpressoraRelatorio(impressora.get());
        // With the preview off, both A4 layouts go straight to the printer given above.
        dm().DANFeA4NFe().MostraPreview = false;
        dm().DANFCeA4().MostraPreview = false;
        // The consultation addresses the NFC-e prints with its QR code.
        const QString servicos = pastaPrograma() + QStringLiteral("/servicos.ini");
        // The addresses only have to be printed with the QR code, so they point to this machine.
        gravarServicos(servicos, QStringLiteral("https://127.0.0.1:1/nfce"),
                       QStringLiteral("https://127.0.0.1:1/nfce"));
        dm().OrtaNFe().Configuracoes().Arquivos().SetIniServicos(servicos);
    }
    void TearDown() override {
        // The module was given a bare pointer to the printer, so it is destroyed first; the base
        // fixture follows with the database.
        modulo.reset();
        impressora.reset();
        DmNFeTest::TearDown();
    }
    TdmNFe& dm() { return *modulo; }
    QString porta() { return pastaPrograma() + QStringLiteral("/bobina.prn"); }
    QString impresso() { return pastaPrograma() + QStringLiteral("/impressora.pdf"); }
    // Runs pdftotext with "-" as the target, so the text comes through standard output. Runs of
    // white space are reduced to one space, which lets expected phrases match despite the page
    // layout. If the program cannot run, the result is empty.
    static QString pdfTexto(const QString& arquivo) {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput()).simplified();
    }
    // Closes the port before reading. A file that does not exist gives empty bytes, which the
    // tests read as "nothing was printed".
    QByteArray recibo() {
        dm().OrtaPosPrinter().Desativar();
        QFile f(porta());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static QString xml(int modelo, bool offLine = false) {
        TOrtaNFe nfe;
        nfe.Configuracoes().Geral().SetModeloDF(modelo == 65 ? TpcnModeloDF::moNFCe : TpcnModeloDF::moNFe);
        NotaFiscal& n = nfe.NotasFiscais().Add();
        amostra::amostraCompleta(n.NFe(), modelo, 2);
        // Set before the XML is generated, so the document itself says that it was issued
        // off-line.
        if (offLine)
            n.NFe().Ide.tpEmis = TOrtaTipoEmissao::teOffLine;
        return n.GerarXML();
    }
    // Loads the XML into a component of its own to get the access key, without touching the module
    // being tested.
    QString chave(const QString& x) {
        TOrtaNFe nfe;
        nfe.NotasFiscais().LoadFromString(x);
        return nfe.NotasFiscais()[0].NumID();
    }

    std::unique_ptr<report::SystemPrinter> impressora;
    std::unique_ptr<TdmNFe> modulo;
};

TEST_F(DmNFeImpressao, NFeGoesToTheA4DanfeWithoutFooterCredit) {
    const QString x = xml(55);
    dm().ImprimirNFe(x, QStringLiteral("2"), QStringLiteral("NFe"));
    // Comparing addresses shows which layout object the module attached to the component.
    EXPECT_EQ(dm().OrtaNFe().DANFE(), &dm().DANFeA4NFe());
    // A single space, not an empty text, is what leaves the footer credit blank.
    EXPECT_EQ(dm().DANFeA4NFe().Sistema, QStringLiteral(" "));
    const QString t = pdfTexto(impresso());
    EXPECT_TRUE(t.contains(QStringLiteral("DANFE"))) << t.toStdString();
    // The key is printed in groups, so the expected text goes through the same formatting.
    EXPECT_TRUE(t.contains(OrtaDFeUtil::FormatarChaveAcesso(chave(x)))) << t.toStdString();
    EXPECT_FALSE(QFileInfo::exists(pastaPrograma() + QStringLiteral("/pdf-nfe/") + chave(x) +
                                   QStringLiteral("-nfe.pdf")))
        << "an NF-e print writes no PDF of its own";
}

TEST_F(DmNFeImpressao, NFCeOnA4PrintsAndWritesThePdfOfAnAuthorisedDocument) {
    exec("UPDATE VENDAS_TERMINAIS SET TIPOIMPRESSORA = '1'");
    const QString x = xml(65);
    dm().ImprimirNFe(x, QStringLiteral("T"), QStringLiteral("NFCe"));
    EXPECT_EQ(dm().OrtaNFe().DANFE(), &dm().DANFCeA4());
    const QString impressa = pdfTexto(impresso());
    EXPECT_TRUE(impressa.contains(QStringLiteral("DANFE NFC-e"))) << impressa.toStdString();
    const QString pdf = dm().DANFCeA4().ArquivoPDF();
    // Only the start and the end of the path are checked, which leaves room for subfolders between
    // the folder and the file name.
    EXPECT_TRUE(pdf.startsWith(pastaPrograma() + QStringLiteral("/pdf-nfce"))) << pdf.toStdString();
    EXPECT_TRUE(pdf.endsWith(chave(x) + QStringLiteral("-nfe.pdf"))) << pdf.toStdString();
    EXPECT_TRUE(pdfTexto(pdf).contains(QStringLiteral("DANFE NFC-e")));
    EXPECT_TRUE(recibo().isEmpty()) << "nothing reaches the receipt printer";

    // The PDF of the first print is removed, so its absence after the second print says something
    // about the cancelled document.
    QFile::remove(pdf);
    dm().ImprimirNFe(x, QStringLiteral("C"), QStringLiteral("NFCe"));
    EXPECT_TRUE(pdfTexto(impresso()).contains(QStringLiteral("CANCELADA")));
    EXPECT_FALSE(QFileInfo::exists(pdf)) << "a cancelled document is printed, not written as PDF";
}

TEST_F(DmNFeImpressao, NFCeOnTheRollOffLineGivesTwoCopiesAndNoPdf) {
    exec("UPDATE VENDAS_TERMINAIS SET TIPOIMPRESSORA = '2'");
    // The XML is marked as off-line and the status passed is "O", which together stand for a sale
    // still waiting to be sent.
    dm().ImprimirNFe(xml(65, true), QStringLiteral("O"), QStringLiteral("NFCe"));
    EXPECT_EQ(dm().OrtaNFe().DANFE(), &dm().DANFeBobina());
    const QByteArray bytes = recibo();
    EXPECT_EQ(bytes.count("Via Consumidor"), 1) << bytes.toStdString();
    EXPECT_EQ(bytes.count("Via Empresa"), 1);
    // The side QR code, the width of 280 and the margin of 3.5 come from the terminal row of the
    // fixture.
    EXPECT_TRUE(dm().DANFeBobina().ImprimeQRCodeLateral);
    EXPECT_EQ(dm().DANFeBobina().LarguraBobina, 280);
    EXPECT_DOUBLE_EQ(dm().DANFeBobina().MargemEsquerda, 3.5);
    EXPECT_FALSE(QFileInfo::exists(pastaPrograma() + QStringLiteral("/pdf-nfce")));
    // The A4 printer's file must be missing too, so the roll was the only output.
    EXPECT_FALSE(QFileInfo::exists(impresso()));

    // recibo() has already closed the port, so the file can be deleted and the counts below belong
    // to the second print alone.
    QFile::remove(porta());
    dm().ImprimirNFe(xml(65), QStringLiteral("T"), QStringLiteral("NFCe"));
    const QByteArray uma = recibo();
    EXPECT_EQ(uma.count("Via Consumidor"), 1) << "a document issued on-line prints once";
    EXPECT_EQ(uma.count("Via Empresa"), 0);
}

TEST_F(DmNFeImpressao, PreviewAndErrors) {
    // Prepares the preview layout without a document. The checks below show that it has its own
    // object, with the preview on and the terminal's width and QR position.
    dm().VisualizarNFCe();
    fiscal::danfe::TOrtaNFeDANFCeFortes& v = dm().DANFCeVisualizar();
    EXPECT_EQ(dm().OrtaNFe().DANFE(), &v);
    EXPECT_TRUE(v.MostraPreview);
    EXPECT_EQ(v.CasasDecimais.qCom(), 3);
    EXPECT_EQ(v.LarguraBobina, 280);
    EXPECT_TRUE(v.ImprimeQRCodeLateral);
    EXPECT_EQ(v.ImprimeTributos, fiscal::danfe::TpcnTributos::trbNormal);

    // A text made only of spaces counts as a missing XML, the same as an empty one.
    for (const char* vazio : {"", "   "}) {
        try {
            dm().ImprimirNFe(QString::fromLatin1(vazio), QStringLiteral("T"), QStringLiteral("NFCe"));
            FAIL();
        } catch (const Erro& e) {
            EXPECT_EQ(e.mensagem(), QStringLiteral("Erro XML não encontrado"));
        }
    }
    // The folder in this path does not exist, so the port cannot be opened and the failure has to
    // reach the caller.
    exec("UPDATE VENDAS_TERMINAIS SET TIPOIMPRESSORA = '2', PORTA = :P",
         {{":P", pastaPrograma() + QStringLiteral("/nao/existe/bobina.prn")}});
    EXPECT_THROW(dm().ImprimirNFe(xml(65), QStringLiteral("T"), QStringLiteral("NFCe")), Erro)
        << "a port that cannot be written is an error";
}

} // namespace
} // namespace ortaga::test
