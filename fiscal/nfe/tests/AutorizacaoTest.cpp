#include "DistDFeInt.h"
#include "OrtaNFeRecepcao.h"
#include "SefazLocal.h"

#include <QRegularExpression>

using namespace nfeteste;

namespace {

// Keys by which respostas() ties a service to its answer file. The three cover the calls a send
// can make here: authorisation, polling by receipt and query by access key.
const QString kAutorizacao = QStringLiteral("NfeAutorizacao_4.00");
const QString kRetorno = QStringLiteral("NfeRetAutorizacao_4.00");
const QString kConsulta = QStringLiteral("NfeConsultaProtocolo_4.00");

// Each test gets a fresh fixture, so esperas starts empty; documents and recorded requests pile up
// only inside a test that loops over cases.
class Autorizacao : public SefazLocal {
protected:
    // The base set-up has to run first, because retorno() reaches into nfe. The hook then stores
    // each requested wait in milliseconds and returns at once.
    void SetUp() override {
        SefazLocal::SetUp();
        retorno().Aguardar = [this](unsigned ms) { esperas << ms; };
    }
    // The static_cast is unchecked: it holds as long as Enviar and Retorno really point to these
    // concrete classes. Replacing either service with another type makes these accessors undefined
    // behaviour.
    TNFeRecepcao& envio() { return static_cast<TNFeRecepcao&>(*nfe.WebServices().Enviar); }
    TNFeRetRecepcao& retorno() { return static_cast<TNFeRetRecepcao&>(*nfe.WebServices().Retorno); }

    // The defaults describe an authority that is still processing the receipt and does not know
    // the key. A test names only the answers it cares about, and an unexpected poll or query still
    // gets a reply and is counted.
    void respostas(const QString& autorizacao, const QString& recibo = QStringLiteral("ret-105.xml"),
                   const QString& consulta = QStringLiteral("sit-nao-consta.xml")) {
        servicos({{kAutorizacao, autorizacao}, {kRetorno, recibo}, {kConsulta, consulta}});
    }

    // The document's standard file, as saved.
    QString arquivo(NotaFiscal& nota) {
        return QString::fromUtf8(lerBytes(nota.CalcularNomeArquivoCompleto()));
    }
    // True needs both a valid procNFe and an nfeProc element in the text. A plain signed NFe
    // returns false quietly, but text that has <nfeProc and fails the schema also records a test
    // failure with the validator's message, so a malformed result is not mistaken for a missing
    // one.
    bool ehNfeProc(const QString& xml) {
        QString erro;
        const bool valido = nfe.SSL().Validar(
            xml, ortaga::test::nfeSchemasDir() + QStringLiteral("/procNFe_v4.00.xsd"), erro);
        EXPECT_TRUE(valido || !xml.contains(QLatin1String("<nfeProc"))) << erro.toStdString();
        return valido && xml.contains(QLatin1String("<nfeProc"));
    }

    // Waits in milliseconds, in the order in which the receipt service asked for them.
    QList<unsigned> esperas;
};

// Synchronous answers are final: the document takes its protocol at once and nothing is polled. An NFC-e is
// always sent synchronously, whatever the caller asked, and its answer is taken as final.
TEST_F(Autorizacao, SynchronousAnswerIsFinalWithoutPolling) {
    // Model 65 is paired with false on purpose: the request must still carry indSinc 1, which
    // shows that the caller's choice is overridden. Model 55 asks for synchronous sending itself.
    const struct {
        int modelo;
        bool sincrono;
    } casos[] = {{55, true}, {65, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.modelo);
        // Drops the document of the previous case, so that the batch holds just the one created
        // below.
        notas().Clear();
        nfe.Configuracoes().Geral().SetModeloDF(c.modelo == 65 ? TpcnModeloDF::moNFCe : TpcnModeloDF::moNFe);
        respostas(QStringLiteral("aut-100.xml"));
        NotaFiscal& nota = novaNota(c.modelo);
        // The third argument asks for synchronous sending and the fourth for a zipped batch; the
        // first becomes idLote.
        ASSERT_TRUE(nfe.Enviar(QStringLiteral("7"), false, c.sincrono, false));

        const QByteArray enviado = pedido(QStringLiteral("aut-100.xml"));
        EXPECT_TRUE(enviado.contains("<enviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
                                     "<idLote>7</idLote><indSinc>1</indSinc><NFe xmlns="))
            << enviado.toStdString();
        // The receipt service is mapped to this file by default, so a stray poll would be answered
        // and counted. Zero requests and no waits together show that polling did not start.
        EXPECT_EQ(pedidosDe(QStringLiteral("ret-105.xml")), 0);
        EXPECT_TRUE(esperas.isEmpty());
        EXPECT_TRUE(envio().Sincrono);
        EXPECT_EQ(envio().Protocolo, QStringLiteral("135260000000101"));
        EXPECT_EQ(nota.NFe().procNFe.nProt, QStringLiteral("135260000000101"));
        EXPECT_TRUE(nota.Confirmada());
        EXPECT_TRUE(ehNfeProc(nota.XMLOriginal()));
        EXPECT_TRUE(ehNfeProc(arquivo(nota))) << "the file <key>-nfe.xml holds the nfeProc";
    }
}

// A document signed before the send goes as it was signed; one changed after its signature is signed again
// with the change, never sent under the old signature.
TEST_F(Autorizacao, DocumentChangedAfterSigningIsSignedAgainWhenSent) {
    // Four combinations: both models, each with and without a change after signing.
    for (const int modelo : {55, 65})
        for (const bool mudou : {false, true}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(modelo).arg(mudou).toStdString());
            notas().Clear();
            nfe.Configuracoes().Geral().SetModeloDF(modelo == 65 ? TpcnModeloDF::moNFCe
                                                                 : TpcnModeloDF::moNFe);
            respostas(QStringLiteral("aut-100.xml"));
            NotaFiscal& nota = novaNota(modelo);
            nota.Assinar();
            nota.Validar();
            // Captured before the send, because this exact text is what the request is compared
            // with afterwards.
            const QString assinado = nota.XMLAssinado();
            if (mudou)
                nota.NFe().InfAdic.infCpl = QStringLiteral("MUDOU DEPOIS DA ASSINATURA");
            ASSERT_TRUE(nfe.Enviar(QStringLiteral("1"), false, true, false));

            const QString enviado = QString::fromUtf8(pedido(QStringLiteral("aut-100.xml")));
            // The pattern is greedy and runs to the last </NFe>, which is right because the batch
            // has one document. The dot does not match a line break by default, so the document
            // must arrive on a single line.
            const QRegularExpressionMatch documento =
                QRegularExpression(QStringLiteral("<NFe xmlns=.*</NFe>")).match(enviado);
            ASSERT_TRUE(documento.hasMatch()) << enviado.toStdString();
            EXPECT_EQ(documento.captured(0).contains(QLatin1String("MUDOU DEPOIS DA ASSINATURA")), mudou);
            // Unchanged, the signed text must appear in the request character for character.
            // Changed, it must be gone altogether, so the old signature cannot travel with the new
            // content.
            EXPECT_EQ(enviado.contains(assinado), !mudou);
            QString erro;
            // Checked on the text cut out of the request, in all four cases, so it is the
            // signature as transmitted that has to hold.
            EXPECT_TRUE(nfe.SSL().VerificarAssinatura(documento.captured(0), erro, QStringLiteral("infNFe")))
                << erro.toStdString();
        }
}

// A refusal in a synchronous answer surfaces as an exception carrying the authority's text. The
// status stays readable on the service object, while the document keeps its signed form both in
// memory and on disk.
TEST_F(Autorizacao, SynchronousRejectionKeepsTheDocumentAndRaises) {
    respostas(QStringLiteral("aut-539.xml"));
    NotaFiscal& nota = novaNota();
    const QString m = mensagem([&] { nfe.Enviar(QStringLiteral("1"), false, true, false); });
    EXPECT_EQ(m, QStringLiteral("Rejeição: Duplicidade de NF-e, com diferença na Chave de Acesso"));
    EXPECT_EQ(envio().cStat, 539);
    EXPECT_FALSE(nota.Confirmada());
    EXPECT_FALSE(nota.XMLOriginal().contains(QLatin1String("nfeProc")));
    EXPECT_FALSE(arquivo(nota).contains(QLatin1String("nfeProc")));
}

// The receipt is polled with the injected clock: the first wait, then the interval (at least a second)
// between polls, and never more than the attempts plus one polls.
TEST_F(Autorizacao, ReceiptPollingStopsAfterTheAttempts) {
    TWebServicesConf& ws = nfe.Configuracoes().WebServices();
    // Gives the first wait a value different from the later ones, so the recorded list shows where
    // each came from.
    ws.AguardarConsultaRet = 2000;
    ws.SetTentativas(5);
    // Below the one-second floor on purpose: the waits recorded later are 1000, not 500.
    ws.SetIntervaloTentativas(500);
    respostas(QStringLiteral("aut-103.xml"));
    NotaFiscal& nota = novaNota();
    const QString m = mensagem([&] { nfe.Enviar(QStringLiteral("1"), false, false, false); });
    EXPECT_EQ(m, QStringLiteral("Lote em processamento"));
    EXPECT_FALSE(pedido(QStringLiteral("aut-103.xml")).contains("<indSinc>1</indSinc>"));
    // Five configured attempts give 5 + 1 = 6 polls, as the receipt stays in processing for each
    // of them.
    EXPECT_EQ(pedidosDe(QStringLiteral("ret-105.xml")), 6);
    // One wait goes with each of the six polls: 2000 first, then five of 1000, which would be
    // seven seconds of real time.
    EXPECT_EQ(esperas, (QList<unsigned>{2000, 1000, 1000, 1000, 1000, 1000}));
    EXPECT_TRUE(pedido(QStringLiteral("ret-105.xml")).contains("<nRec>351000000000077</nRec>"));
    EXPECT_FALSE(nota.Confirmada());
}

// Covers the normal asynchronous path with default settings: ret-seq.xml yields the final result
// on the third poll. The first recorded wait is 0, so the hook is called even when there is
// nothing to wait for.
TEST_F(Autorizacao, ReceiptPolledUntilProcessed) {
    respostas(QStringLiteral("aut-103.xml"), QStringLiteral("ret-seq.xml"));
    NotaFiscal& nota = novaNota();
    ASSERT_TRUE(nfe.Enviar(QStringLiteral("1"), false, false, false));
    EXPECT_EQ(pedidosDe(QStringLiteral("ret-seq.xml")), 3);
    EXPECT_EQ(esperas, (QList<unsigned>{0, 1000, 1000}));
    EXPECT_EQ(retorno().Protocolo, QStringLiteral("135260000000101"));
    EXPECT_EQ(retorno().cStat, 100);
    EXPECT_TRUE(ehNfeProc(arquivo(nota)));
}

// A synchronous request the authority keeps for later (its receipt inside infRec) is polled like an
// asynchronous one instead of being reported as refused.
TEST_F(Autorizacao, SynchronousBatchKeptForLaterIsPolled) {
    respostas(QStringLiteral("aut-103.xml"), QStringLiteral("ret-seq.xml"));
    NotaFiscal& nota = novaNota();
    ASSERT_TRUE(nfe.Enviar(QStringLiteral("1"), false, true, false));
    EXPECT_TRUE(pedido(QStringLiteral("aut-103.xml")).contains("<indSinc>1</indSinc>"));
    // The receipt number can only have come from the first answer, which shows that the poll uses
    // the number taken from infRec.
    EXPECT_TRUE(pedido(QStringLiteral("ret-seq.xml")).contains("<nRec>351000000000077</nRec>"));
    // Same count as in the asynchronous test above, so both routes share the polling behaviour.
    EXPECT_EQ(pedidosDe(QStringLiteral("ret-seq.xml")), 3);
    EXPECT_EQ(retorno().Protocolo, QStringLiteral("135260000000101"));
    EXPECT_TRUE(nota.Confirmada());
    EXPECT_TRUE(ehNfeProc(arquivo(nota)));
}

// Each document keeps its own outcome: the authorised one becomes nfeProc, the denied one stays as it was
// signed, and the batch is not reported as done.
TEST_F(Autorizacao, BatchWithADeniedDocumentListsIt) {
    respostas(QStringLiteral("aut-103.xml"), QStringLiteral("ret-100-302.xml"));
    // Both references are used after the second document is added and after the send, so the test
    // relies on the list keeping its documents at stable addresses.
    NotaFiscal& autorizada = novaNota(55, 1234);
    NotaFiscal& denegada = novaNota(55, 1235);
    // The send raises although one document was authorised, so a caller that catches the exception
    // must look at each document to learn its outcome.
    const QString m = mensagem([&] { nfe.Enviar(QStringLiteral("1"), false, false, false); });
    // Only the refused document is listed, by its number and not by its key, one line each ending
    // in CR LF.
    EXPECT_EQ(m, QStringLiteral("Nota(s) não confirmadas:\r\n"
                                "1235->302-Uso Denegado: Irregularidade fiscal do destinatário\r\n"));
    EXPECT_TRUE(autorizada.Confirmada());
    EXPECT_TRUE(ehNfeProc(arquivo(autorizada)));
    EXPECT_EQ(denegada.cStat(), 302);
    // A denied document carries a protocol number too, so a filled nProt does not prove
    // authorisation; Confirmada() is what tells them apart.
    EXPECT_EQ(denegada.NFe().procNFe.nProt, QStringLiteral("135260000000102"));
    EXPECT_FALSE(denegada.XMLOriginal().contains(QLatin1String("nfeProc")));
}

TEST_F(Autorizacao, AnswersThatCannotBeTakenAreFailures) {
    // Three ways for an answer to be unusable: the digest does not match the document, the
    // protocol belongs to a key that is not loaded, and the batch itself is refused. Each must
    // raise its own message and leave the document unconfirmed.
    const struct {
        const char* resposta;
        const char* mensagem;
    } casos[] = {
        {"aut-digest.xml", "DigestValue do documento %1 não confere."},
        {"aut-outra-chave.xml", "O protocolo 135260000000101 recebido é da chave "
                                "[35261299999999000191550010000099991000099990], que não pertence a nenhuma "
                                "NF-e carregada."},
        {"aut-225.xml", "Rejeição: Falha no Schema XML do lote de NFe"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.resposta);
        notas().Clear();
        respostas(QLatin1String(c.resposta));
        NotaFiscal& nota = novaNota();
        const QString m = mensagem([&] { nfe.Enviar(QStringLiteral("1"), false, true, false); });
        // The key is known only once the document exists, so %1 is filled in here. Messages
        // without %1 pass through replace() unchanged.
        EXPECT_EQ(m, QString::fromUtf8(c.mensagem).replace(QStringLiteral("%1"), nota.NumID()));
        EXPECT_FALSE(nota.Confirmada());
        EXPECT_FALSE(arquivo(nota).contains(QLatin1String("nfeProc")));
    }
}

// The comparison has to come before any transmission: the authorisation service would answer with
// success, yet no request may reach it.
TEST_F(Autorizacao, EnvironmentOfTheDocumentMustBeTheConfiguredOne) {
    respostas(QStringLiteral("aut-100.xml"));
    nfe.Configuracoes().WebServices().Ambiente = TOrtaTipoAmbiente::taProducao;
    NotaFiscal& nota = novaNota();
    // Set after the document is created, so that it disagrees with the production environment
    // configured above.
    nota.NFe().Ide.tpAmb = TOrtaTipoAmbiente::taHomologacao;
    EXPECT_EQ(mensagem([&] { nfe.Enviar(QStringLiteral("1"), false, true, false); }),
              QStringLiteral("Ambiente do XML (tpAmb) é diferente do configurado no Componente "
                             "(Configuracoes.WebServices.Ambiente)"));
    EXPECT_EQ(pedidosDe(QStringLiteral("aut-100.xml")), 0);
}

TEST_F(Autorizacao, ZippedBatchIsGzipInBase64) {
    respostas(QStringLiteral("aut-100.xml"));
    NotaFiscal& nota = novaNota();
    ASSERT_TRUE(nfe.Enviar(QStringLiteral("1"), false, true, true));
    const QString enviado = QString::fromUtf8(pedido(QStringLiteral("aut-100.xml")));
    // Captures the element's content up to the next tag. It requires the zipped element name and a
    // namespace ending in NFeAutorizacao4, so a plain request does not match.
    const QRegularExpression corpo(
        QStringLiteral("<nfeDadosMsgZip xmlns=\"[^\"]*NFeAutorizacao4\">([^<]+)<"));
    const QRegularExpressionMatch m = corpo.match(enviado);
    ASSERT_TRUE(m.hasMatch()) << enviado.toStdString();
    // Decoded base64 must start with the gzip signature 1F 8B followed by 08 for deflate; raw
    // deflate or zlib data would fail here.
    ASSERT_TRUE(QByteArray::fromBase64(m.captured(1).toLatin1()).startsWith("\x1F\x8B\x08")) << "gzip";
    // Unpacks with the routine that the distribution service uses for its own answers, so sending
    // and reading have to agree on the format. The text must begin with the XML declaration, which
    // is therefore inside the compressed part.
    const QString texto = QString::fromUtf8(dfe::TRetDistDFeInt::Descompactar(m.captured(1)));
    EXPECT_TRUE(
        texto.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><enviNFe xmlns=")));
    EXPECT_TRUE(texto.contains(nota.NumID()));
    EXPECT_TRUE(nota.Confirmada());
}

// The authority authorised, but its answer never came: the next attempt asks by key before sending and
// takes that answer, so the sale never gets a second document. A key the authority does not know is sent.
TEST_F(Autorizacao, LostAnswerIsAskedForByKeyBeforeSendingAgain) {
    // reenvios is how many times the document may be sent again: 0 when the query finds it
    // authorised, 1 when the key is unknown.
    const struct {
        const char* consulta;
        int reenvios;
    } casos[] = {{"sit-aut.xml", 0}, {"sit-nao-consta.xml", 1}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.consulta);
        notas().Clear();
        // Recorded requests are counted per answer file, so leftovers of the first case would
        // raise the counts of the second. The folder is created again at once because new requests
        // are recorded there.
        QDir(pedidos().path()).removeRecursively();
        QDir().mkpath(pedidos().path());
        respostas(QStringLiteral("aut-cai.xml"));
        NotaFiscal& nota = novaNota();
        // mensagem() returns this marker when nothing was thrown. The test asks only that the send
        // fails, without fixing the wording of a broken connection.
        EXPECT_NE(mensagem([&] { nfe.Enviar(QStringLiteral("1"), false, true, false); }),
                  QStringLiteral("<sem exceção>"));
        // One request arrived, so the failed send was not repeated on its own within the same
        // call.
        EXPECT_EQ(pedidosDe(QStringLiteral("aut-cai.xml")), 1);
        EXPECT_FALSE(nota.Confirmada());

        // From here the authorisation service would succeed, which makes the number of aut-100.xml
        // requests a direct count of repeated sends.
        respostas(QStringLiteral("aut-100.xml"), QStringLiteral("ret-105.xml"), QLatin1String(c.consulta));
        // The same document object is sent under a new batch number; what triggers the query is
        // the earlier attempt left without an answer.
        ASSERT_TRUE(nfe.Enviar(QStringLiteral("2"), false, true, false));
        EXPECT_EQ(pedidosDe(QLatin1String(c.consulta)), 1);
        // The query must use the key of the document in doubt, otherwise it could pick up the
        // outcome of another one.
        EXPECT_TRUE(
            pedido(QLatin1String(c.consulta)).contains(("<chNFe>" + nota.NumID() + "</chNFe>").toUtf8()));
        EXPECT_EQ(pedidosDe(QStringLiteral("aut-100.xml")), c.reenvios);
        EXPECT_TRUE(nota.Confirmada());
        EXPECT_TRUE(ehNfeProc(arquivo(nota)));

        // Settled: a third send asks nothing more and sends nothing.
        ASSERT_TRUE(nfe.Enviar(QStringLiteral("3"), false, true, false));
        // Both counters stay where the second send left them, so a confirmed document causes no
        // further traffic.
        EXPECT_EQ(pedidosDe(QLatin1String(c.consulta)), 1);
        EXPECT_EQ(pedidosDe(QStringLiteral("aut-100.xml")), c.reenvios);
    }
}

} // namespace

namespace {

// The tool sends a signed document file and, once authorised, rewrites that file as its nfeProc.
TEST_F(Autorizacao, ToolSendRewritesTheFileAsNfeProc) {
    // codigo is the exit code expected from the tool: 0 when authorised, 1 when refused.
    const struct {
        const char* resposta;
        int codigo;
    } casos[] = {{"aut-100.xml", 0}, {"aut-539.xml", 1}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.resposta);
        notas().Clear();
        respostas(QLatin1String(c.resposta));
        NotaFiscal& nota = novaNota();
        nota.Assinar();
        const QString assinado = nota.XMLAssinado();
        const QString arquivo =
            pasta.path() + QStringLiteral("/envio/") + nota.NumID() + QStringLiteral("-nfe.xml");
        // The tool runs in another process and sees nothing of nfe, so the signed document reaches
        // it through this file. The text is kept in assinado to compare afterwards.
        gravar(arquivo, assinado.toUtf8());

        QProcess p;
        // setProcessEnvironment replaces the whole environment of the child, so it starts from the
        // system's own and adds the certificate password to it.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ORTAGA_SENHA_PFX"), QLatin1String(kSenhaTeste));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(ORTAGA_NFE_TOOL),
                {QStringLiteral("send"), QStringLiteral("--pfx"),
                 pastaCertificados() + QStringLiteral("titular.pfx"), QStringLiteral("--servicos"),
                 pasta.path() + QStringLiteral("/OrtaNFeServicos.ini"), QStringLiteral("--ca"),
                 pastaCertificados() + QStringLiteral("ca.pem"), arquivo});
        // Output and exit code are read only after the process has ended. The call also returns
        // false if the tool could not start or takes longer than 30 seconds, and ASSERT then
        // leaves the test.
        ASSERT_TRUE(p.waitForFinished(30000));
        const QString saida = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_EQ(p.exitCode(), c.codigo) << saida.toStdString() << p.readAllStandardError().toStdString();
        const QString gravado = QString::fromUtf8(lerBytes(arquivo));
        if (c.codigo == 0) {
            EXPECT_TRUE(saida.contains(QStringLiteral("Protocolo: 135260000000101"))) << saida.toStdString();
            EXPECT_TRUE(ehNfeProc(gravado));
            EXPECT_TRUE(gravado.contains(QLatin1String("<nProt>135260000000101</nProt>")));
            // The folder has received just this document so far, so a count of 1 shows that the
            // result replaced the input file and nothing was left beside it.
            EXPECT_EQ(QDir(pasta.path() + QStringLiteral("/envio")).entryList(QDir::Files).size(), 1);
        } else {
            EXPECT_TRUE(saida.contains(QStringLiteral("539 - Rejeição: Duplicidade"))) << saida.toStdString();
            // After a refusal the file must still hold the signed text exactly, so that it can be
            // used again.
            EXPECT_EQ(gravado, assinado);
        }
    }
}

} // namespace
