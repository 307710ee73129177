/*
 * Drives the MDF-e component from loading a manifest to sending it, and compares what it keeps in
 * memory, writes to disk and puts on the wire. Each test gets a fresh component whose settings
 * lead São Paulo to a local HTTPS server. A test names the answer file for a service through
 * servicos, loads the fixture with novo, runs an operation and may then read the request that the
 * server recorded under the name of that answer file. The server and its folder of requests are
 * shared by the tests, so SetUp empties the folder before each one.
 */
#include "MDFeTesteComum.h"
#include "MDFeTestes.h"
#include "OrtaMDFe.h"
#include "OrtaMDFeWebServices.h"
#include "ServidorHttps.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <zlib.h>

using namespace mdfeteste;

namespace {

// Turns the outcome of a call into text that EXPECT_EQ can compare: the exception's message, or a
// fixed marker when the call returns normally. A test that expects success compares with the
// marker, so a failure prints the real message. Something thrown that does not derive from
// std::exception passes through.
QString mensagem(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return ortaga::mensagemDe(e);
    }
    return QStringLiteral("<sem exceção>");
}

QByteArray inflar(const QByteArray& gz) {
    z_stream z{};
    // 15 asks for the largest window and the added 16 makes zlib expect a gzip header and trailer.
    // With 15 alone it would expect the zlib format and reject the request body.
    inflateInit2(&z, 15 + 16);
    // The output is produced in a single call, so the buffer must hold the whole text from the
    // start. A body of 2000 bytes gets 41024 bytes of room, and anything that expands further does
    // not fit.
    QByteArray saida(int(gz.size()) * 20 + 1024, Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(gz.constData()));
    z.avail_in = uInt(gz.size());
    z.next_out = reinterpret_cast<Bytef*>(saida.data());
    z.avail_out = uInt(saida.size());
    inflate(&z, Z_FINISH);
    // total_out is the number of bytes really written. The rest of the buffer was left
    // uninitialised, so it has to be cut off before the text is compared.
    saida.resize(qsizetype(z.total_out));
    inflateEnd(&z);
    return saida;
}

// Files under a folder whose name ends with the text.
QStringList arquivos(const QString& pasta, const QString& fim) {
    QStringList r;
    QDirIterator it(pasta, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        if (f.endsWith(fim))
            r << f;
    }
    return r;
}

// A component that signs with the test certificate (of the fixture's issuer) and talks to the local SEFAZ.
class ComponenteMDFe : public testing::Test {
protected:
    // Prepares the settings that signing, saving and sending depend on. The ASSERT lines matter
    // here: a fatal failure in SetUp makes the test framework skip the test body, so no test runs
    // without its folder or its server.
    void SetUp() override {
        ASSERT_TRUE(pasta.isValid());
        ASSERT_GT(servidor().porta(), 0);
        // The folder outlives a single test. Without this step, a request recorded by an earlier
        // test under the same answer name could be read as if this test had sent it. Removal
        // deletes the folder itself, hence the mkpath that follows.
        QDir(pedidos().path()).removeRecursively();
        QDir().mkpath(pedidos().path());
        TConfiguracoesMDFe& c = mdfe.Configuracoes();
        c.Geral().SetSSLLib(TSSLLib::libOpenSSL);
        c.Arquivos().SetPathSchemas(ortaga::test::mdfeSchemasDir());
        c.Arquivos().PathMDFe = pasta.path() + QStringLiteral("/MDFe");
        c.Arquivos().PathEvento = pasta.path() + QStringLiteral("/Eventos");
        c.Arquivos().SetPathSalvar(pasta.path() + QStringLiteral("/Logs"));
        c.Arquivos().Salvar = true;
        const QString certs = ortaga::test::pastaCertificados();
        c.Certificados().SetArquivoPFX(certs + QStringLiteral("titular.pfx"));
        c.Certificados().SetSenha(ortaga::test::kSenhaCertificados);
        c.Certificados().SetArquivoCA(certs + QStringLiteral("ca.pem"));
        c.WebServices().SetUF(QStringLiteral("SP"));
        c.WebServices().Ambiente = TOrtaTipoAmbiente::taHomologacao;
        c.WebServices().SetTimeOut(5000);
        c.WebServices().TimeZoneConf.ModoDeteccao = TTimeZoneModoDeteccao::tzManual;
        c.WebServices().TimeZoneConf.TimeZoneStr = QStringLiteral("-03:00");
        // With no answers named, the service file still gets its QR code address, which is enough
        // for the tests that sign without sending.
        servicos({});
    }

    // The homologation services of the shared authority, each answered by the named file.
    void servicos(const QMap<QString, QString>& respostas) {
        // Builds the whole service file anew, so a service left out of the map has no address
        // after the call. The pair MDFeRecepcaoSinc and rec-100.xml becomes a line with the key
        // MDFeRecepcaoSinc_3.00 and the local server's address for respostas/rec-100.xml. The São
        // Paulo section holds nothing but a reference to the shared one.
        QString secao = QStringLiteral("URL-QRCode=https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode\n");
        for (auto it = respostas.cbegin(); it != respostas.cend(); ++it)
            secao += QStringLiteral("%1_3.00=%2\n").arg(it.key(), servidor().url("/respostas/") + it.value());
        const QString arquivo = pasta.path() + QStringLiteral("/OrtaMDFeServicos.ini");
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(
            (QStringLiteral("[MDFe_SVRS_H]\n") + secao + QStringLiteral("[MDFe_SP_H]\nUsar=MDFe_SVRS_H\n"))
                .toUtf8());
        f.close();
        mdfe.Configuracoes().Arquivos().SetIniServicos(arquivo);
        // Entries from an earlier call are dropped before the new file is read. Tests that change
        // the answer midway, such as the ones that loop over several files, rely on this order.
        mdfe.Configuracoes().WebServices().Params.clear();
        mdfe.LerParamsIni(false);
    }

    TManifesto& novo() {
        // The reference points at the entry inside the component's list. A test that clears the
        // list must take what it needs from the entry first.
        TManifesto& m = mdfe.Manifestos().Add();
        TMDFe opcoes;
        carregar("mdfe-rodo.json", m.MDFe(), m.Writer());
        return m;
    }

    // A request is found by the name of the answer it received, not by the name of the service. A
    // file that does not exist gives an empty array, which a test can use to show that nothing was
    // sent.
    QByteArray pedido(const QString& nome) const {
        QFile f(pedidos().path() + QLatin1Char('/') + nome);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Checks the signature with an external program, so the component's own signing code is not
    // its only judge. The text goes through a file because xmlsec1 reads its document from disk.
    bool xmlsecVerifica(const QString& xml) {
        const QString arquivo = pasta.path() + QStringLiteral("/verificar.xml");
        QFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        f.write(xml.toUtf8());
        f.close();
        QProcess p;
        // The signature refers to the element as "#MDFe" plus the key. Without a DTD, xmlsec1 does
        // not know that the Id attribute of infMDFe is an identifier, so it has to be told, or the
        // reference would not resolve.
        p.start(QStringLiteral("xmlsec1"),
                {QStringLiteral("--verify"), QStringLiteral("--id-attr:Id"),
                 QStringLiteral("http://www.portalfiscal.inf.br/mdfe:infMDFe"),
                 QStringLiteral("--trusted-pem"),
                 ortaga::test::pastaCertificados() + QStringLiteral("ca.pem"), arquivo});
        p.waitForFinished(20000);
        return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    static QTemporaryDir& pedidos() {
        static QTemporaryDir d;
        return d;
    }
    // Started on first use and kept until the program ends. Its constructor argument calls
    // pedidos, so that folder is complete before the server is. Statics are destroyed in reverse
    // order, so the folder also outlasts the server that records into it.
    static ortaga::test::ServidorHttps& servidor() {
        static ortaga::test::ServidorHttps s(QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/data/respostas"),
                                             pedidos().path());
        return s;
    }

    // Declared before the component and therefore destroyed after it, so the folder with the
    // service file, the logs and the saved documents still exists while the component is torn
    // down.
    QTemporaryDir pasta;
    TOrtaMDFe mdfe;
};

// ---- The manifest list

TEST_F(ComponenteMDFe, SignedManifestValidatesIsSavedAndVerifies) {
    TManifesto& m = novo();
    m.Assinar();
    EXPECT_NO_THROW(m.Validar());
    EXPECT_EQ(m.NumID(), kChave);
    EXPECT_TRUE(m.XMLAssinado().startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")));
    EXPECT_EQ(m.MDFe().infMDFeSupl.qrCodMDFe,
              QStringLiteral("https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode?chMDFe=") + kChave +
                  QStringLiteral("&tpAmb=2"));
    EXPECT_TRUE(m.XMLAssinado().contains(QStringLiteral("<infMDFeSupl><qrCodMDFe>")));
    EXPECT_EQ(m.MDFe().signature.URI, QStringLiteral("#MDFe") + kChave);
    EXPECT_TRUE(xmlsecVerifica(m.XMLAssinado()));
    // GravarXML is not called in this test. With Arquivos().Salvar switched on in SetUp, the
    // signed file is expected on disk after signing and validating alone, once and identical to
    // the text in memory.
    const QStringList salvos =
        arquivos(pasta.path() + QStringLiteral("/MDFe"), kChave + QStringLiteral("-mdfe.xml"));
    ASSERT_EQ(salvos.size(), 1);
    QFile f(salvos.first());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), m.XMLAssinado());

    // A document read back from its signed text keeps the signature and validates again.
    TManifestos& lista = mdfe.Manifestos();
    // Copied out before Clear, because m refers to an entry of the list that is about to be
    // emptied.
    const QString assinado = m.XMLAssinado();
    lista.Clear();
    ASSERT_TRUE(lista.LoadFromString(assinado + QStringLiteral("\n") + assinado));
    // The loader splits the text at the end of each document, and two copies of the same key stay
    // two entries. The line break between them belongs to neither, which is why the first one ends
    // exactly at its closing tag.
    ASSERT_EQ(lista.Count(), 2);
    EXPECT_TRUE(lista[0].XMLOriginal().endsWith(QStringLiteral("</MDFe>")));
    EXPECT_EQ(lista[1].XMLAssinado(), lista[0].XMLAssinado());
    EXPECT_NO_THROW(lista[0].Validar());
    EXPECT_FALSE(lista.LoadFromString(QString()) && lista.Count() == 0);
}

TEST_F(ComponenteMDFe, BrokenModalOrDocumentFailsWithItsMessage) {
    TManifesto& m = novo();
    // The plate lies in the road modal, so the message names the Modal, followed by the manifest
    // number 1234. The short error text must also be the beginning of the complete one.
    m.MDFe().rodo.veicTracao.placa = QStringLiteral("PLACA INVALIDA");
    mdfe.Configuracoes().Geral().ExibirErroSchema = false;
    m.Assinar();
    EXPECT_TRUE(mensagem([&] {
                    m.Validar();
                }).startsWith(QStringLiteral("Falha na validação do Modal do Manifesto: 1234")));
    EXPECT_FALSE(m.ErroValidacaoCompleto().isEmpty());
    EXPECT_TRUE(m.ErroValidacaoCompleto().startsWith(m.ErroValidacao()));

    TManifesto& outro = novo();
    // This time the mistake is outside the modal: the issuer has no name while the plate is the
    // valid one from the fixture. The message therefore changes from the Modal to the data of the
    // manifest.
    outro.MDFe().Emit.xNome.clear();
    outro.Assinar();
    EXPECT_TRUE(mensagem([&] {
                    outro.Validar();
                }).startsWith(QStringLiteral("Falha na validação dos dados do Manifesto: 1234")));
}

TEST_F(ComponenteMDFe, ListRulesBeforeAnythingIsSent) {
    EXPECT_EQ(mensagem([&] { mdfe.Enviar(0); }), QStringLiteral("ERRO: Nenhum MDF-e adicionado ao Lote"));
    // Both sides of the limit are covered. An empty list and a list of two are refused, because a
    // transmission takes exactly one manifest.
    novo();
    novo();
    EXPECT_EQ(mensagem([&] { mdfe.Enviar(0); }),
              QStringLiteral(
                  "ERRO: Conjunto de MDF-e transmitidos (máximo de 1 MDF-e) excedido. Quantidade atual: 2"));
    // An empty text shows that the count is checked before any entry is generated or signed, so a
    // refused call leaves the list as it was.
    EXPECT_TRUE(mdfe.Manifestos()[0].XMLOriginal().isEmpty()); // nothing signed
    EXPECT_EQ(mensagem([&] { mdfe.Manifestos().Imprimir(); }),
              QStringLiteral("Componente DAMDFE não associado."));
    mdfe.Manifestos().Clear();
    EXPECT_EQ(mensagem([&] { mdfe.Consultar(); }), QStringLiteral("ERRO: Nenhum MDF-e ou Chave Informada!"));
    // A version of 0 leads to no schema file and gives an empty name, while 3 gives the v3.00
    // file. In the second call the text holds both rodo and aereo, and rodo decides.
    EXPECT_EQ(mdfe.GerarNomeArqSchemaModal(QStringLiteral("<infModal><rodo></rodo></infModal>"), 0),
              QString());
    EXPECT_TRUE(
        mdfe.GerarNomeArqSchemaModal(QStringLiteral("<infModal><rodo></rodo><aereo></aereo></infModal>"), 3)
            .endsWith(QStringLiteral("/mdfeModalRodoviario_v3.00.xsd")));
}

TEST_F(ComponenteMDFe, SavingNamesAndSigningOnDemand) {
    // Automatic saving is switched off, so the files looked for below can come from nothing but
    // the explicit GravarXML calls.
    mdfe.Configuracoes().Arquivos().Salvar = false;
    TManifesto& m = novo();
    m.MDFe().signature.Clear(); // the fixture carries a signature of its own
    m.GerarXML();
    EXPECT_TRUE(
        m.XMLOriginal().startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><MDFe")));
    EXPECT_FALSE(m.XMLOriginal().contains(QStringLiteral("<Signature")));
    // Reading the signed text of an entry that was only generated signs it.
    EXPECT_TRUE(m.XMLAssinado().contains(QStringLiteral("<SignatureValue>")));
    // A name with its own folder ignores the folder given.
    const QString nome = pasta.path() + QStringLiteral("/aqui/manifesto.xml");
    ASSERT_TRUE(m.GravarXML(nome, pasta.path() + QStringLiteral("/ali")));
    EXPECT_EQ(m.NomeArq(), nome);
    EXPECT_TRUE(QFile::exists(nome));
    EXPECT_FALSE(QDir(pasta.path() + QStringLiteral("/ali")).exists());
    // Without a name: the key in the MDF-e folder.
    ASSERT_TRUE(m.GravarXML());
    EXPECT_TRUE(m.NomeArq().startsWith(pasta.path() + QStringLiteral("/MDFe")));
    EXPECT_TRUE(m.NumID().size() == 44 && m.NomeArq().endsWith(m.NumID() + QStringLiteral("-mdfe.xml")));
    // A text without "</MDFe>" adds nothing.
    EXPECT_TRUE(mdfe.Manifestos().LoadFromString(QStringLiteral("<nada/>")));
    EXPECT_EQ(mdfe.Manifestos().Count(), 1);
    // The same text returned true above, with one entry already in the list, and returns false
    // once the list is empty. The result thus tells whether the list holds something, not whether
    // the call added something.
    mdfe.Manifestos().Clear();
    EXPECT_FALSE(mdfe.Manifestos().LoadFromString(QStringLiteral("<nada/>")));
}

// ---- Reception

TEST_F(ComponenteMDFe, AuthorisedManifestGetsItsProtocolAndProcessedFile) {
    // The two answer files must lead to the same result. Clearing the list first is needed because
    // a second entry would break the limit of one manifest per transmission.
    for (const char* resposta : {"rec-100.xml", "rec-lote.xml"}) {
        mdfe.Manifestos().Clear();
        servicos({{QStringLiteral("MDFeRecepcaoSinc"), QLatin1String(resposta)}});
        TManifesto& m = novo();
        ASSERT_TRUE(mdfe.Enviar(0, false, false)) << resposta;
        EXPECT_EQ(mdfe.WebServices().Retorno->cStat, 100);
        EXPECT_EQ(m.MDFe().procMDFe.nProt, QStringLiteral("935240000012345"));
        EXPECT_TRUE(m.Confirmado());
        EXPECT_TRUE(m.XMLOriginal().contains(
            QStringLiteral("<mdfeProc xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\">")));
        EXPECT_TRUE(m.XMLOriginal().contains(QStringLiteral("<nProt>935240000012345</nProt>")));
        const QStringList salvos =
            arquivos(pasta.path() + QStringLiteral("/MDFe"), kChave + QStringLiteral("-mdfe.xml"));
        // Still one file in the second round: the key is the same, so the processed document takes
        // the place of the one already there instead of adding another.
        ASSERT_EQ(salvos.size(), 1);
        QFile f(salvos.first());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(QString::fromUtf8(f.readAll()).contains(QStringLiteral("<mdfeProc")));
        // The request body is the signed MDFe element, gzip then Base64.
        const QString envelope = QString::fromUtf8(pedido(QLatin1String(resposta)));
        // The steps undo the packing in reverse order: take the text of mdfeDadosMsg, decode the
        // Base64, then expand the gzip. The result must start at the MDFe element, so the XML
        // declaration of the signed text is not sent.
        const QString corpo = ExtrairElementoMDFe(envelope, QStringLiteral("mdfeDadosMsg"));
        const QString inflado = QString::fromUtf8(inflar(QByteArray::fromBase64(corpo.toLatin1())));
        EXPECT_TRUE(
            inflado.startsWith(QStringLiteral("<MDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\">")));
        EXPECT_TRUE(inflado.endsWith(QStringLiteral("</MDFe>")));
        EXPECT_TRUE(inflado.contains(QStringLiteral("<Signature")));
        EXPECT_TRUE(envelope.contains(
            QStringLiteral("<mdfeCabecMsg "
                           "xmlns=\"http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeRecepcaoSinc\"><cUF>35</"
                           "cUF><versaoDados>3.00</versaoDados>")));
        EXPECT_TRUE(QFile::exists(pasta.path() + QStringLiteral("/Logs/0-pro-lot.xml")));
    }
}

TEST_F(ComponenteMDFe, RejectionRaisesAndSavesNothing) {
    servicos({{QStringLiteral("MDFeRecepcaoSinc"), QStringLiteral("rec-204.xml")}});
    TManifesto& m = novo();
    // Signing alone would leave a file, since Salvar is on. This option holds the file back until
    // there is a protocol, so after a rejection the folder must hold no manifest.
    mdfe.Configuracoes().Arquivos().SalvarApenasMDFeProcessados = true;
    EXPECT_EQ(mensagem([&] { mdfe.Enviar(0); }), QStringLiteral("Rejeição: Duplicidade de MDF-e"));
    EXPECT_EQ(mdfe.WebServices().Retorno->cStat, 204);
    EXPECT_TRUE(m.MDFe().procMDFe.nProt.isEmpty());
    EXPECT_TRUE(arquivos(pasta.path() + QStringLiteral("/MDFe"), QStringLiteral("-mdfe.xml")).isEmpty());
}

TEST_F(ComponenteMDFe, EnvironmentMismatchRaisesBeforeSending) {
    servicos({{QStringLiteral("MDFeRecepcaoSinc"), QStringLiteral("rec-100.xml")}});
    novo();
    // The fixture was loaded with tpAmb 2, homologation. Moving the settings to production
    // afterwards makes the document and the configuration disagree.
    mdfe.Configuracoes().WebServices().Ambiente = TOrtaTipoAmbiente::taProducao;
    servicos({{QStringLiteral("MDFeRecepcaoSinc"), QStringLiteral("rec-100.xml")}});
    EXPECT_TRUE(
        mensagem([&] { mdfe.Enviar(0); }).contains(QStringLiteral("Ambiente do XML (tpAmb) é diferente")));
    // The missing request proves that the comparison came before the transmission. This works
    // because SetUp removed the requests of earlier tests.
    EXPECT_TRUE(pedido(QStringLiteral("rec-100.xml")).isEmpty());
}

TEST_F(ComponenteMDFe, DigestMismatchAndHostileAnswersAttachNothing) {
    // Pairs an answer file with the exact error it must cause. The first answer can be read but
    // carries a digest that does not match the document, so the error names the key. The second is
    // refused while it is being read, so the error is a general one.
    struct Caso {
        const char* resposta;
        const char* mensagem;
    } casos[] = {
        {"rec-digest.xml",
         "DigestValue do documento 35240511222333000181580010000012341202405100 não confere."},
        {"rec-hostil.xml", "A resposta do SEFAZ não pôde ser lida (XML inválido ou recusado)."},
    };
    for (const Caso& c : casos) {
        mdfe.Manifestos().Clear();
        servicos({{QStringLiteral("MDFeRecepcaoSinc"), QLatin1String(c.resposta)}});
        TManifesto& m = novo();
        EXPECT_EQ(mensagem([&] { mdfe.Enviar(0); }), QString::fromUtf8(c.mensagem)) << c.resposta;
        // Raising is not enough: the entry must also be left without a protocol and without the
        // mdfeProc wrapper, or it would look authorised.
        EXPECT_TRUE(m.MDFe().procMDFe.nProt.isEmpty()) << c.resposta;
        EXPECT_FALSE(m.XMLOriginal().contains(QStringLiteral("<mdfeProc"))) << c.resposta;
    }
}

TEST_F(ComponenteMDFe, QRCodeAddressAndContingencySignature) {
    TManifesto& m = novo();
    m.GerarXML();
    const QString normal = mdfe.GetURLQRCode(m.MDFe());
    EXPECT_EQ(normal, QStringLiteral("https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode?chMDFe=") + kChave +
                          QStringLiteral("&tpAmb=2"));
    // Changed after GerarXML, so the key stays the one already generated. The contingency address
    // can therefore start with the whole normal address and just add the signature.
    m.MDFe().Ide.tpEmis = TOrtaTipoEmissao::teContingencia;
    const QString contingencia = mdfe.GetURLQRCode(m.MDFe());
    ASSERT_TRUE(contingencia.startsWith(normal + QStringLiteral("&sign=")));
    // The 6 is the length of "&sign=", so what remains is the Base64 text. The signature covers
    // the key alone, hashed with SHA-1, and not the whole address.
    const QByteArray assinatura = QByteArray::fromBase64(contingencia.mid(normal.size() + 6).toLatin1());
    EXPECT_TRUE(mdfe.SSL().ValidarHash(kChave.toLatin1(), TSSLDgst::dgstSHA1, assinatura, true));
    // An address that already holds "?" gets no second one; its own query is kept apart from the key.
    servicos({});
    // The file is written by hand here because servicos puts in a fixed QR code address. Clearing
    // Params and reading the file again follow the same order as in servicos.
    QFile f(pasta.path() + QStringLiteral("/OrtaMDFeServicos.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("[MDFe_SP_H]\nURL-QRCode=https://qr.exemplo/mdfe?x=1\n");
    f.close();
    mdfe.Configuracoes().WebServices().Params.clear();
    mdfe.LerParamsIni(false);
    m.MDFe().Ide.tpEmis = TOrtaTipoEmissao::teNormal;
    EXPECT_EQ(mdfe.GetURLQRCode(m.MDFe()),
              QStringLiteral("https://qr.exemplo/mdfe?x=1&chMDFe=") + kChave + QStringLiteral("&tpAmb=2"));
}

// ---- Situation query, events and the not-closed query

TEST_F(ComponenteMDFe, CancelledSituationGivesTheEventProtocol) {
    servicos({{QStringLiteral("MDFeConsultaProtocolo"), QStringLiteral("sit-101.xml")}});
    TManifesto& m = novo();
    m.Assinar();
    // Kept for the comparison after the query: a cancelled situation updates the protocol data of
    // the entry but must not rewrite its XML.
    const QString antes = m.XMLOriginal();
    mdfe.Configuracoes().Geral().ValidarDigest = false;
    TMDFeConsulta& c = *mdfe.WebServices().Consulta;
    c.SetMDFeChave(kChave);
    EXPECT_TRUE(c.Executar());
    EXPECT_EQ(c.cStat, 101);
    // The protocol ending in 99999 is the one of the cancellation event. The authorisation
    // protocol used elsewhere in these tests ends in 12345, so the two cannot be confused.
    EXPECT_EQ(c.Protocolo, QStringLiteral("935240000099999"));
    EXPECT_EQ(c.DhRecbto.time(), QTime(15, 0, 5));
    EXPECT_EQ(m.MDFe().procMDFe.cStat, 101);
    EXPECT_EQ(m.XMLOriginal(), antes);
    ASSERT_EQ(c.procEventoMDFe.Count(), 1);
    EXPECT_EQ(c.procEventoMDFe[0].RetEventoMDFe.InfEvento.DetEvento.xJust,
              QStringLiteral("Carga desistida pelo cliente"));
    EXPECT_TRUE(pedido(QStringLiteral("sit-101.xml"))
                    .contains("<consSitMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" "
                              "versao=\"3.00\"><tpAmb>2</tpAmb><xServ>CONSULTAR</xServ>"));

    // Unknown to the authority: false, nothing touched.
    servicos({{QStringLiteral("MDFeConsultaProtocolo"), QStringLiteral("sit-217.xml")}});
    EXPECT_FALSE(c.Executar());
    EXPECT_EQ(c.cStat, 217);
    // The setter itself refuses a key of the wrong form, so a bad key is stopped before a query is
    // attempted.
    EXPECT_EQ(mensagem([&] { c.SetMDFeChave(QStringLiteral("3524")); }),
              QStringLiteral("Chave \"3524\" inválida."));
}

TEST_F(ComponenteMDFe, AuthorisedSituationCompletesALoadedManifest) {
    servicos({{QStringLiteral("MDFeConsultaProtocolo"), QStringLiteral("sit-100.xml")}});
    novo().Assinar();
    const QString assinado = mdfe.Manifestos()[0].XMLAssinado();
    mdfe.Manifestos().Clear();
    ASSERT_TRUE(mdfe.Manifestos().LoadFromString(assinado));
    // Called without a key, the query takes its keys from the loaded entries. With an empty list
    // the same call raises an error, as the list rules test shows.
    EXPECT_TRUE(mdfe.Consultar());
    TManifesto& m = mdfe.Manifestos()[0];
    EXPECT_EQ(mdfe.WebServices().Consulta->Protocolo, QStringLiteral("935240000012345"));
    EXPECT_EQ(m.MDFe().procMDFe.nProt, QStringLiteral("935240000012345"));
    EXPECT_TRUE(m.Confirmado());
    EXPECT_TRUE(m.XMLOriginal().contains(QStringLiteral("<mdfeProc")));
    // The SOAP header carries the key's state.
    EXPECT_TRUE(pedido(QStringLiteral("sit-100.xml")).contains("<cUF>35</cUF>"));
    // Reading the processed text back gives the same protocol.
    TManifestos& lista = mdfe.Manifestos();
    const QString processado = m.XMLOriginal();
    lista.Clear();
    ASSERT_TRUE(lista.LoadFromString(processado));
    EXPECT_EQ(lista[0].MDFe().procMDFe.nProt, QStringLiteral("935240000012345"));
    // A processed text already contains the signed document, so asking for the signed text returns
    // it as it stands and does not sign it again.
    EXPECT_EQ(lista[0].XMLAssinado(), lista[0].XMLOriginal());
}

TEST_F(ComponenteMDFe, EventRegisteredOnlyWith135Or136) {
    struct Caso {
        const char* resposta;
        bool aceito;
    } casos[] = {{"eve-135.xml", true}, {"eve-136.xml", true}, {"eve-134.xml", false}};
    for (const Caso& caso : casos) {
        servicos({{QStringLiteral("RecepcaoEvento"), QLatin1String(caso.resposta)}});
        mdfe.Manifestos().Clear();
        TManifesto& m = novo();
        // The entry is neither generated nor signed in this test, so the identifier and the
        // protocol are set by hand. The event finds its manifest by comparing keys and takes the
        // protocol from there.
        m.MDFe().infMDFe.Id = QStringLiteral("MDFe") + kChave;
        m.MDFe().procMDFe.nProt = QStringLiteral("935240000012345");
        // Each round must send a lot with one event, so the event of the previous round is removed
        // first.
        mdfe.EventoMDFe().Evento.Clear();
        TInfEventoCollectionItem& item = mdfe.EventoMDFe().Evento.New();
        item.InfEvento.Chave = kChave;
        item.InfEvento.DataEvento = QDateTime(QDate(2024, 5, 10), QTime(15, 0));
        item.InfEvento.TpEvento = TOrtaTipoEvento::teCancelamento;
        item.InfEvento.DetEvento.xJust = QStringLiteral("Carga desistida pelo cliente");
        const QString erro = mensagem([&] { mdfe.EnviarEvento(1); });
        // The cancellation took the loaded protocol and the issuer.
        const QByteArray enviado = pedido(QLatin1String(caso.resposta));
        EXPECT_TRUE(enviado.contains("<nProt>935240000012345</nProt>")) << caso.resposta;
        EXPECT_TRUE(enviado.contains("<CNPJ>11222333000181</CNPJ>")) << caso.resposta;
        EXPECT_TRUE(enviado.contains("<Signature")) << caso.resposta;
        // The identifier is made of "ID", the 6 digits of the event code, the 44 digits of the key
        // and a sequence number of 2 digits: 2 + 6 + 44 + 2 = 54.
        EXPECT_EQ(item.InfEvento.Id.size(), 54);
        if (caso.aceito) {
            EXPECT_EQ(erro, QStringLiteral("<sem exceção>")) << caso.resposta;
            EXPECT_EQ(item.RetInfEvento.nProt, QStringLiteral("935240000099999"));
            EXPECT_TRUE(item.RetInfEvento.XML.startsWith(QStringLiteral(
                "<procEventoMDFe versao=\"3.00\" xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><eventoMDFe "
                "versao=\"3.00\">")));
            // Kept on disk: the proof of the cancellation.
            ASSERT_FALSE(item.RetInfEvento.NomeArquivo.isEmpty());
            EXPECT_TRUE(item.RetInfEvento.NomeArquivo.endsWith(QStringLiteral("110111") + kChave +
                                                               QStringLiteral("01-procEventoMDFe.xml")));
            // Reading the stored text back with a fresh object shows that it is complete on its
            // own, with the event and its one answer both inside.
            TRetEventoMDFe lido;
            lido.XmlRetorno = item.RetInfEvento.XML;
            EXPECT_TRUE(lido.LerXml());
            EXPECT_EQ(lido.InfEvento.TpEvento, TOrtaTipoEvento::teCancelamento);
            EXPECT_EQ(lido.retEvento.Count(), 1);
        } else {
            EXPECT_EQ(erro, QStringLiteral("Evento 134"));
            EXPECT_TRUE(item.RetInfEvento.nProt.isEmpty());
        }
    }
    // A key that matches no loaded manifest.
    mdfe.EventoMDFe().Evento[0].InfEvento.Chave = QStringLiteral("41") + kChave.mid(2);
    EXPECT_EQ(mensagem([&] { mdfe.EnviarEvento(1); }), QStringLiteral("Não existe MDFe com a chave [41") +
                                                           kChave.mid(2) + QStringLiteral("] carregado"));
}

TEST_F(ComponenteMDFe, NotClosedQuery) {
    servicos({{QStringLiteral("MDFeConsNaoEnc"), QStringLiteral("cons-112.xml")}});
    // Punctuation is removed and the number of digits picks the element: 14 digits are sent as
    // CNPJ and 11 as CPF, as the second query shows. Status 112, with nothing left open, counts as
    // success with an empty list.
    EXPECT_TRUE(mdfe.WebServices().ConsultaMDFeNaoEnc(QStringLiteral("11.222.333/0001-81")));
    EXPECT_EQ(mdfe.WebServices().ConsMDFeNaoEnc->InfMDFe.Count(), 0);
    EXPECT_TRUE(pedido(QStringLiteral("cons-112.xml")).contains("<CNPJ>11222333000181</CNPJ>"));
    servicos({{QStringLiteral("MDFeConsNaoEnc"), QStringLiteral("cons-111.xml")}});
    EXPECT_TRUE(mdfe.WebServices().ConsultaMDFeNaoEnc(QStringLiteral("123.456.789-09")));
    ASSERT_EQ(mdfe.WebServices().ConsMDFeNaoEnc->InfMDFe.Count(), 1);
    EXPECT_EQ(mdfe.WebServices().ConsMDFeNaoEnc->InfMDFe[0].nProt, QStringLiteral("935240000012345"));
    EXPECT_TRUE(pedido(QStringLiteral("cons-111.xml")).contains("<CPF>12345678909</CPF>"));
}

} // namespace
