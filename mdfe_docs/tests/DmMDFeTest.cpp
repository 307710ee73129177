/*
 * Runs the manifest's life against a local HTTPS server in place of SEFAZ: transmission, recovery
 * of a lost answer, cancellation, closing, printing and queuing for WhatsApp. A test stores a
 * manifest through Manifestos, builds a data module with a map from service to answer file, calls
 * one operation and then reads the row again to see what was kept. The server also saves the
 * requests it gets, so a test can check what was sent, or that nothing was. Those saved requests
 * are shared state: SetUp clears them, and a test that needs a fresh count clears them again
 * midway.
 */
#include "DmMDFe.h"
#include "MDFeBanco.h"
#include "OrtaMDFeWebServices.h"
#include "ServidorHttps.h"

#include <QDirIterator>
#include <QFile>

using namespace mdfeteste;
using namespace ortaga::fiscal;
using namespace ortaga::fiscal::mdfe;

namespace {

// A file that cannot be opened gives an empty array, so a content check such as the "%PDF" one
// fails normally instead of stopping the run.
QByteArray lerArquivo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The data module against the local SEFAZ that demands the test certificate.
class DmMDFeTest : public MDFeBancoTest {
protected:
    // A fatal assertion in the base SetUp only leaves that function, so its failure has to be
    // tested here before going on. The port check then stops the test early if the local server is
    // not listening.
    void SetUp() override {
        MDFeBancoTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_GT(sefaz().porta(), 0);
        limparPedidosSefaz();
    }

    // The keys of `respostas` are service names and the values are the answer files the server
    // returns for them.
    void servicos(TOrtaMDFe& mdfe, const QMap<QString, QString>& respostas) {
        servicosSefaz(mdfe, respostas, pasta("ini"));
    }

    // The data module set up from the settings, its services answering from the files.
    std::unique_ptr<TDmMDFe> dm(const QMap<QString, QString>& respostas) {
        auto d = std::make_unique<TDmMDFe>(conexao(), contexto->sessao(), &cadastros);
        d->ConfiguraMDFe();
        servicos(d->OrtaMDFe(), respostas);
        // On Unix, `true` is a command that does nothing and succeeds, so printing needs no
        // printer.
        d->DAMDFE().ComandoImpressao = QStringLiteral("true");
        return d;
    }

    // A manifest of three NF-e: two to Rio de Janeiro, one to Campinas.
    Manifesto manifestoComDocumentos(Manifestos& servico) {
        // The fourth argument is the recipient: 50 takes the first and third documents and 51 the
        // second, which makes three documents but only two unloading cities.
        Manifesto m = manifestoPronto(servico);
        documento(servico, m.codigo, chaveNFe(1), 50, "100.00");
        documento(servico, m.codigo, chaveNFe(2), 51, "200.00");
        documento(servico, m.codigo, chaveNFe(3), 50, "300.00");
        servico.adicionarPercurso(m.codigo, QStringLiteral("SP"));
        // `m` was filled before the documents were added, so the row is read again; the copy
        // returned carries the document count of 3.
        return *servico.ler(m.codigo);
    }

    // A manifest stored with the key and XML of an earlier send whose answer was lost.
    int manifestoPerdido(Manifestos& servico, const QString& estado) {
        Manifesto m = manifestoPronto(servico);
        const QString xml =
            QString::fromUtf8(lerArquivo(dadoTeste(QStringLiteral("mdfe-autorizado-perdido.xml"))));
        // The protocol goes in empty, as when the answer never arrived. The key is fixed, so all
        // manifests made here share it, and a test that works by key must first give its row
        // another one.
        servico.gravarEnvio(m.codigo, QStringLiteral("35240511222333000181580010000012341202405100"),
                            QString(), xml);
        servico.definirSituacao(m.codigo, estado);
        return m.codigo;
    }

    // A request is saved under the name of the answer file it received: the one answered with
    // eve-135.xml is found as "eve-135.xml".
    QStringList pedidosFeitos() const { return QDir(pedidosSefaz().path()).entryList(QDir::Files); }
    QString pedido(const QString& nome) const { return pedidoSefaz(nome); }
};

TEST_F(DmMDFeTest, AuthorisedTransmissionStoresKeyProtocolAndXml) {
    Manifestos servico(conexao(), contexto->sessao());
    const Manifesto m = manifestoComDocumentos(servico);
    EXPECT_EQ(m.qtdDocumentos, 3);
    auto d = dm({{QStringLiteral("MDFeRecepcaoSinc"), QStringLiteral("rec-100.xml")}});
    const Transmissao t = d->transmitir(m.codigo);
    ASSERT_EQ(t.resultado, Transmissao::Resultado::Transmitido) << t.mensagem.toStdString();
    EXPECT_EQ(t.mensagem, QStringLiteral(" MDFe transmitido com sucesso!"));
    const Manifesto depois = *servico.ler(m.codigo);
    EXPECT_EQ(depois.situacao, situacao::Transmitido);
    EXPECT_EQ(depois.protocolo, QStringLiteral("935260000000777"));
    ASSERT_EQ(depois.chave.size(), 44);
    // The key's first 34 digits can be foretold: state 35, year and month, CNPJ 11222333000181,
    // model 58, series 001 and number 000000001. The last 10 of the 44 are left out of the
    // comparison.
    EXPECT_TRUE(depois.chave.startsWith(QStringLiteral("35") +
                                        QDate::currentDate().toString(QStringLiteral("yyMM")) +
                                        QStringLiteral("1122233300018158001000000001")))
        << depois.chave.toStdString();
    EXPECT_EQ(depois.dataEmissao, QDate::currentDate());
    EXPECT_TRUE(depois.xml.contains(QStringLiteral("<mdfeProc")));
    EXPECT_TRUE(depois.xml.contains(QStringLiteral("<nProt>935260000000777</nProt>")));
    // Documents are grouped by unloading city: the two of recipient 50 share one group, so three
    // keys stand under two cities.
    EXPECT_EQ(depois.xml.count(QStringLiteral("<infMunDescarga>")), 2);
    EXPECT_EQ(depois.xml.count(QStringLiteral("<chNFe>")), 3);
    EXPECT_TRUE(depois.xml.contains(QStringLiteral("<UFPer>SP</UFPer>")));

    // A second F3 on it finds it authorised already: nothing is sent again.
    auto outro = dm({{QStringLiteral("MDFeConsultaProtocolo"), QStringLiteral("sit-100.xml")}});
    EXPECT_EQ(outro->transmitir(m.codigo).resultado, Transmissao::Resultado::JaTransmitido);
    EXPECT_EQ(servico.ler(m.codigo)->situacao, situacao::Duplicidade);
}

TEST_F(DmMDFeTest, RejectedTransmissionKeepsTheManifestOpenWithTheReason) {
    Manifestos servico(conexao(), contexto->sessao());
    const Manifesto m = manifestoComDocumentos(servico);
    auto d = dm({{QStringLiteral("MDFeRecepcaoSinc"), QStringLiteral("rec-686.xml")}});
    const Transmissao t = d->transmitir(m.codigo);
    EXPECT_EQ(t.resultado, Transmissao::Resultado::Erro);
    // Only the start and the end of the message are compared; the reason at the end is the text
    // the authority gave.
    EXPECT_TRUE(t.mensagem.startsWith(QStringLiteral("ERRO:"))) << t.mensagem.toStdString();
    EXPECT_TRUE(t.mensagem.endsWith(
        QStringLiteral("\nMotivo:Rejeicao: MDF-e com documentos de mais de um municipio de descarregamento")))
        << t.mensagem.toStdString();
    const Manifesto depois = *servico.ler(m.codigo);
    EXPECT_EQ(depois.situacao, situacao::Aberto);
    // Key and XML are stored before sending, so they outlast a rejection; the protocol comes only
    // with an authorisation and stays empty.
    EXPECT_EQ(depois.chave.size(), 44) << "the key of the last attempt is kept";
    EXPECT_TRUE(depois.protocolo.isEmpty());
    EXPECT_FALSE(depois.xml.isEmpty());
}

TEST_F(DmMDFeTest, WithoutTractorOrRegistersNothingIsSent) {
    Manifestos servico(conexao(), contexto->sessao());
    Manifesto m = manifestoComDocumentos(servico);
    // No tractor in the test registers has this plate. The server has an authorising answer ready,
    // so the empty request list below shows that the error came before anything was sent.
    m.placa = QStringLiteral("ZZZ0Z00");
    servico.gravar(m);
    auto d = dm({{QStringLiteral("MDFeRecepcaoSinc"), QStringLiteral("rec-100.xml")}});
    EXPECT_THROW(d->transmitir(m.codigo), Erro);
    // A null register pointer is accepted by the constructor and by ConfiguraMDFe; the error comes
    // when transmitir needs the registers.
    TDmMDFe semCadastros(conexao(), contexto->sessao(), nullptr);
    semCadastros.ConfiguraMDFe();
    EXPECT_THROW(semCadastros.transmitir(m.codigo), Erro);
    EXPECT_TRUE(pedidosFeitos().isEmpty());
    EXPECT_EQ(servico.ler(m.codigo)->situacao, situacao::Aberto);
}

TEST_F(DmMDFeTest, DuplicityIsRecoveredToTransmitted) {
    Manifestos servico(conexao(), contexto->sessao());
    const int codigo = manifestoPerdido(servico, situacao::Duplicidade);
    auto d = dm({{QStringLiteral("MDFeConsultaProtocolo"), QStringLiteral("sit-100.xml")}});
    // The row starts without a protocol. The query supplies 935260000000888, and the state,
    // protocol and issue date are updated while the stored key stays the same.
    ASSERT_TRUE(d->recuperar(codigo));
    const Manifesto m = *servico.ler(codigo);
    EXPECT_EQ(m.situacao, situacao::Transmitido);
    EXPECT_EQ(m.protocolo, QStringLiteral("935260000000888"));
    EXPECT_EQ(m.chave, QStringLiteral("35240511222333000181580010000012341202405100"));
    EXPECT_EQ(m.dataEmissao, QDate::currentDate());

    // Not reported authorised: nothing changes.
    const int outro = manifestoPerdido(servico, situacao::Duplicidade);
    auto d2 = dm({{QStringLiteral("MDFeConsultaProtocolo"), QStringLiteral("sit-217.xml")}});
    EXPECT_FALSE(d2->recuperar(outro));
    EXPECT_EQ(servico.ler(outro)->situacao, situacao::Duplicidade);
}

TEST_F(DmMDFeTest, CancellationByState) {
    Manifestos servico(conexao(), contexto->sessao());
    const QMap<QString, QString> respostas{
        {QStringLiteral("RecepcaoEvento"), QStringLiteral("eve-135.xml")},
        {QStringLiteral("MDFeConsultaProtocolo"), QStringLiteral("sit-100.xml")}};
    // cancelar takes the justification as a function that returns an optional text. The inner
    // lambda keeps only the pointer, which stays valid because the arguments are string literals.
    auto justificativa = [](const char* t) {
        return [t] { return std::optional<QString>(QString::fromUtf8(t)); };
    };

    // Open and never sent: cancelled here, nothing asked nor sent.
    const Manifesto aberto = manifestoPronto(servico);
    auto d = dm(respostas);
    EXPECT_EQ(d->cancelar(aberto.codigo, {}), Cancelamento::CanceladoLocal);
    EXPECT_EQ(servico.ler(aberto.codigo)->situacao, situacao::Cancelado);
    EXPECT_TRUE(pedidosFeitos().isEmpty());

    // Closed, cancelled or duplicity: nothing.
    for (const QString& estado : {situacao::Encerrado, situacao::Cancelado, situacao::Duplicidade}) {
        const int c = manifestoPerdido(servico, estado);
        EXPECT_EQ(d->cancelar(c, justificativa("MOTIVO SUFICIENTE")), Cancelamento::NaoCancelado);
        EXPECT_EQ(servico.ler(c)->situacao, estado);
    }
    EXPECT_TRUE(pedidosFeitos().isEmpty());

    // Transmitted: fewer than 15 characters are refused, counted without the blanks around them (the
    // authority refuses a shorter text); 15 are sent trimmed.
    const int transmitido = manifestoPerdido(servico, situacao::Transmitido);
    // manifestoPerdido leaves the protocol empty; it is filled here because the cancellation event
    // must quote it, as the <nProt> check at the end confirms.
    exec("UPDATE MDFE_MASTER SET PROTOCOLO = '935240000012345' WHERE CODIGO = :C", {{":C", transmitido}});
    EXPECT_EQ(d->cancelar(transmitido, justificativa("QUATORZE CARAC")), Cancelamento::JustificativaCurta);
    // An empty optional means that no justification was given: the result is NaoCancelado, not
    // JustificativaCurta, and the manifest stays transmitted.
    EXPECT_EQ(d->cancelar(transmitido, [] { return std::optional<QString>(); }), Cancelamento::NaoCancelado);
    EXPECT_EQ(servico.ler(transmitido)->situacao, situacao::Transmitido);
    // With its trailing blank this text has 15 characters, but 14 once trimmed, so it is still too
    // short. The next one has 17 and trims to exactly 15, the shortest accepted.
    EXPECT_EQ(d->cancelar(transmitido, justificativa("QUATORZE CARAC ")), Cancelamento::JustificativaCurta);
    EXPECT_EQ(d->cancelar(transmitido, justificativa(" QUINZE CARACTER ")), Cancelamento::Cancelado);
    EXPECT_EQ(servico.ler(transmitido)->situacao, situacao::Cancelado);
    // The processed event is kept with the manifest.
    const QString processado = servico.ler(transmitido)->xmlCancelamento;
    // What is kept is the processed event, which holds the authority's own protocol
    // 935260000099999. The request checked below carries the manifest's protocol instead,
    // 935240000012345.
    EXPECT_TRUE(processado.startsWith(QStringLiteral("<procEventoMDFe"))) << processado.toStdString();
    EXPECT_TRUE(processado.contains(QStringLiteral("<nProt>935260000099999</nProt>")));
    EXPECT_TRUE(processado.contains(QStringLiteral("<chMDFe>35240511222333000181580010000012341202405100")));
    EXPECT_TRUE(servico.ler(aberto.codigo)->xmlCancelamento.isEmpty()) << "no event for one never sent";
    const QString evento = pedido(QStringLiteral("eve-135.xml"));
    EXPECT_TRUE(evento.contains(QStringLiteral("<xJust>QUINZE CARACTER</xJust>"))) << evento.toStdString();
    EXPECT_TRUE(evento.contains(QStringLiteral("<nProt>935240000012345</nProt>")));
    EXPECT_TRUE(evento.contains(QStringLiteral("<CNPJ>11222333000181</CNPJ>")));
}

TEST_F(DmMDFeTest, OpenManifestFoundAuthorisedIsCancelledByTheEvent) {
    Manifestos servico(conexao(), contexto->sessao());
    // The row is open but holds a key from an earlier send, so the authority is asked about it
    // first. The answer says authorised, and a local cancellation would leave the manifest valid
    // there; the event is sent instead.
    const int perdido = manifestoPerdido(servico, situacao::Aberto);
    auto d = dm({{QStringLiteral("RecepcaoEvento"), QStringLiteral("eve-135.xml")},
                 {QStringLiteral("MDFeConsultaProtocolo"), QStringLiteral("sit-100.xml")}});
    EXPECT_EQ(
        d->cancelar(perdido,
                    [] { return std::optional<QString>(QStringLiteral("CARGA DESISTIDA PELO CLIENTE")); }),
        Cancelamento::Cancelado);
    EXPECT_EQ(servico.ler(perdido)->situacao, situacao::Cancelado);
    EXPECT_TRUE(
        pedido(QStringLiteral("eve-135.xml")).contains(QStringLiteral("<nProt>935260000000888</nProt>")))
        << "the protocol the query found";

    // Not known to the authority: cancelled here without an event.
    limparPedidosSefaz();
    const int nunca = manifestoPerdido(servico, situacao::Aberto);
    auto d2 = dm({{QStringLiteral("RecepcaoEvento"), QStringLiteral("eve-135.xml")},
                  {QStringLiteral("MDFeConsultaProtocolo"), QStringLiteral("sit-217.xml")}});
    EXPECT_EQ(d2->cancelar(nunca, {}), Cancelamento::CanceladoLocal);
    // Only the event is looked for, since the query itself also leaves a request.
    EXPECT_FALSE(pedidosFeitos().contains(QStringLiteral("eve-135.xml")));
}

TEST_F(DmMDFeTest, NotClosedQueryAndClosing) {
    Manifestos servico(conexao(), contexto->sessao());
    const QString chave = QStringLiteral("35261211222333000181580010000000011000000019");
    const Manifesto m = manifestoPronto(servico);
    // The manifest is stored as authorised without a transmission, under a key that the
    // cons-111.xml answer also lists, so that closing it can be followed in both tables.
    servico.autorizar(m.codigo, chave, QStringLiteral("935260000000001"), QStringLiteral("<x/>"),
                      QDate::currentDate());

    EncerramentoMDFe enc(conexao(), contexto->sessao());
    enc.Configura();
    servicos(enc.OrtaMDFe(), {{QStringLiteral("MDFeConsNaoEnc"), QStringLiteral("cons-111.xml")},
                              {QStringLiteral("RecepcaoEvento"), QStringLiteral("eve-enc-135.xml")}});
    enc.consultar();
    QList<NaoEncerrado> lista = enc.lista();
    ASSERT_EQ(lista.size(), 2);
    EXPECT_EQ(lista[0].chave, chave);
    EXPECT_EQ(lista[0].protocolo, QStringLiteral("935260000000001"));

    // The clock is replaced so that the closing date in the event is known: 17 December 2026 must
    // appear as 2026-12-17.
    enc.agora = [] { return QDateTime(QDate(2026, 12, 17), QTime(18, 0)); };
    ASSERT_TRUE(enc.encerrar(lista[0]));
    lista = enc.lista();
    // Closing takes the manifest off the list and sets its master row to Encerrado; the other key
    // of the answer stays listed.
    ASSERT_EQ(lista.size(), 1);
    EXPECT_NE(lista[0].chave, chave);
    EXPECT_EQ(servico.ler(m.codigo)->situacao, situacao::Encerrado);
    const QString processado = servico.ler(m.codigo)->xmlEncerramento;
    EXPECT_TRUE(processado.startsWith(QStringLiteral("<procEventoMDFe"))) << processado.toStdString();
    EXPECT_TRUE(processado.contains(QStringLiteral("<nProt>935260000099998</nProt>")));
    const QString evento = pedido(QStringLiteral("eve-enc-135.xml"));
    EXPECT_TRUE(evento.contains(QStringLiteral("<dtEnc>2026-12-17</dtEnc><cUF>35</cUF><cMun>3550308</cMun>")))
        << evento.toStdString();

    // A query refused or unanswered leaves the list as it was.
    for (const char* resposta : {"cons-215.xml", "nao-existe.xml"}) {
        SCOPED_TRACE(resposta);
        servicos(enc.OrtaMDFe(), {{QStringLiteral("MDFeConsNaoEnc"), QLatin1String(resposta)}});
        EXPECT_THROW(enc.consultar(), std::exception);
        EXPECT_EQ(enc.lista().size(), 1);
    }

    // A query answered with nothing empties the company's list.
    servicos(enc.OrtaMDFe(), {{QStringLiteral("MDFeConsNaoEnc"), QStringLiteral("cons-112.xml")}});
    // Unlike the failures above, this is a valid answer with no manifests in it, so it does
    // replace the list, with nothing.
    enc.consultar();
    EXPECT_TRUE(enc.lista().isEmpty());
}

// Answers that name another manifest's key: nothing is stored as authorised, cancelled or closed.
TEST_F(DmMDFeTest, AnswersForAnotherKeyChangeNothing) {
    Manifestos servico(conexao(), contexto->sessao());
    const Manifesto m = manifestoComDocumentos(servico);
    auto d = dm({{QStringLiteral("MDFeRecepcaoSinc"), QStringLiteral("rec-100-outra.xml")}});
    const Transmissao t = d->transmitir(m.codigo);
    // The authority's answer is a success, but for a key other than the one sent. Storing it would
    // give this manifest a protocol that belongs to another, so the row must stay open, without a
    // protocol and without the <mdfeProc> wrapper of an authorised XML.
    EXPECT_NE(t.resultado, Transmissao::Resultado::Transmitido) << t.mensagem.toStdString();
    EXPECT_TRUE(t.mensagem.contains(QStringLiteral("outra chave"))) << t.mensagem.toStdString();
    Manifesto depois = *servico.ler(m.codigo);
    EXPECT_EQ(depois.situacao, situacao::Aberto);
    EXPECT_TRUE(depois.protocolo.isEmpty());
    EXPECT_FALSE(depois.xml.contains(QStringLiteral("<mdfeProc")));

    // The stored key asked again: the answer of another key neither finds it authorised nor recovers it.
    const int perdido = manifestoPerdido(servico, situacao::Duplicidade);
    auto consulta = dm({{QStringLiteral("MDFeConsultaProtocolo"), QStringLiteral("sit-100-outra.xml")}});
    EXPECT_FALSE(consulta->recuperar(perdido));
    EXPECT_EQ(servico.ler(perdido)->situacao, situacao::Duplicidade);
    EXPECT_TRUE(servico.ler(perdido)->protocolo.isEmpty());
    // The same answer reaches transmitir by way of an open manifest with a stored key: it must not
    // be taken as already authorised, nor moved to Duplicidade.
    const int aberto = manifestoPerdido(servico, situacao::Aberto);
    EXPECT_NE(consulta->transmitir(aberto).resultado, Transmissao::Resultado::JaTransmitido);
    EXPECT_NE(servico.ler(aberto)->situacao, situacao::Duplicidade);

    const int transmitido = manifestoPerdido(servico, situacao::Transmitido);
    exec("UPDATE MDFE_MASTER SET PROTOCOLO = '935240000012345' WHERE CODIGO = :C", {{":C", transmitido}});
    auto cancela = dm({{QStringLiteral("RecepcaoEvento"), QStringLiteral("eve-135-outra.xml")}});
    // The cancellation has a protocol and a long enough justification, so what is left to stop it
    // is the key in the answer. The state and the event column must both be unchanged.
    EXPECT_THROW(cancela->cancelar(
                     transmitido,
                     [] { return std::optional<QString>(QStringLiteral("CARGA DESISTIDA PELO CLIENTE")); }),
                 std::exception);
    EXPECT_EQ(servico.ler(transmitido)->situacao, situacao::Transmitido);
    EXPECT_TRUE(servico.ler(transmitido)->xmlCancelamento.isEmpty());

    const QString chave = QStringLiteral("35261211222333000181580010000000011000000019");
    // The manifests made above share one key and closing finds its rows by key, so this one gets a
    // key of its own. The list is then filled directly, without a query.
    exec("UPDATE MDFE_MASTER SET CHAVE = :K WHERE CODIGO = :C", {{":K", chave}, {":C", transmitido}});
    servico.substituirNaoEncerrados(1, {{chave, QStringLiteral("935240000012345")}});
    EncerramentoMDFe enc(conexao(), contexto->sessao());
    enc.Configura();
    servicos(enc.OrtaMDFe(), {{QStringLiteral("RecepcaoEvento"), QStringLiteral("eve-enc-135-outra.xml")}});
    EXPECT_THROW(enc.encerrar(enc.lista().value(0)), std::exception);
    EXPECT_EQ(servico.ler(transmitido)->situacao, situacao::Transmitido);
    // The list row and the master row change together or not at all: after the refused answer the
    // manifest is still listed and still Transmitido.
    EXPECT_EQ(enc.lista().size(), 1);
}

TEST_F(DmMDFeTest, PrintWritesThePdfAndWhatsappQueuesIt) {
    Manifestos servico(conexao(), contexto->sessao());
    const Manifesto m = manifestoComDocumentos(servico);
    auto d = dm({{QStringLiteral("MDFeRecepcaoSinc"), QStringLiteral("rec-100.xml")}});
    // Printing an open manifest is reported by a false result, not by an exception.
    EXPECT_FALSE(d->imprimir(m.codigo, pasta("PDF"))) << "only an authorised manifest prints";
    ASSERT_EQ(d->transmitir(m.codigo).resultado, Transmissao::Resultado::Transmitido);
    const QString chave = servico.ler(m.codigo)->chave;
    ASSERT_TRUE(d->imprimir(m.codigo, pasta("PDF")));
    EXPECT_TRUE(QFileInfo::exists(d->DAMDFE().ArquivoPDF));
    // The PDF is named after the access key, followed by "-mdfe.pdf".
    EXPECT_TRUE(d->DAMDFE().ArquivoPDF.endsWith(chave + QStringLiteral("-mdfe.pdf")));
    EXPECT_TRUE(lerArquivo(d->DAMDFE().ArquivoPDF).startsWith("%PDF"));
    bool xml = false;
    QDirIterator it(pasta("MDFe"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        xml = xml || it.next().endsWith(chave + QStringLiteral("-mdfe.xml"));
    EXPECT_TRUE(xml);

    // This number has 10 digits and is refused with Erro before a message is queued, as the count
    // of 0 shows; the one accepted below has 11.
    EXPECT_THROW(d->enviarWhatsapp(m.codigo, QStringLiteral("1199999999")), Erro);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM MENSAGEM_ZAP"), 0);
    d->enviarWhatsapp(m.codigo, QStringLiteral("11999999999"));
    Consulta c(conexao(), QStringLiteral("SELECT ORIGEM, MENSAGEM, ANEXO, EMPRESA FROM MENSAGEM_ZAP"));
    c.executar();
    ASSERT_TRUE(c.proximo());
    EXPECT_EQ(c.texto(QStringLiteral("ORIGEM")), QStringLiteral("MDFE"));
    EXPECT_EQ(c.texto(QStringLiteral("MENSAGEM")),
              QStringLiteral("Conforme solicitado, segue MDFe Número:") + QString::number(m.numero));
    // The queue row holds a path and not the PDF itself, so the file must exist when the message
    // is queued.
    EXPECT_TRUE(QFileInfo::exists(c.texto(QStringLiteral("ANEXO"))));
    EXPECT_TRUE(c.texto(QStringLiteral("ANEXO")).endsWith(QStringLiteral("-mdfe.pdf")));
    // EMPRESA holds the company's name as text, not its code.
    EXPECT_EQ(c.texto(QStringLiteral("EMPRESA")), QStringLiteral("TRANSPORTES ORTAGA LTDA"));
}

} // namespace
