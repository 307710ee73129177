/*
 * Exercises the NF-e component as a whole: sending, signing, events, queries, schema and endpoint
 * lookup, printing and mailing. The mensagem helper runs a call and hands back its error text, or
 * "<sem exceção>" when nothing was thrown, so most refusals are compared as text. Two doubles take
 * the place of the print and the mail component and record what they were asked. In the event and
 * query tests a services table without sections makes the endpoint lookup fail, and the section
 * named in the error shows which service and environment were chosen.
 */
#include "NFeTeste.h"

#include <memory>

using namespace ortaga::fiscal;
using namespace ortaga::fiscal::nfe;

using namespace nfeteste;

namespace {

class Componente : public ComponenteTeste {};

// A DANFE print that records what it was asked to do; its PDF is a real file.
class DanfeFalso : public TOrtaDFeDANFeReport {
public:
    explicit DanfeFalso(QString arquivoPdf = QString()) : pdf(std::move(arquivoPdf)) {}
    TOrtaTipoImpressao TipoDANFE() const override { return TOrtaTipoImpressao::tiNFCe; }
    // A null document means the whole collection. NotaFiscal::Imprimir passes its own document,
    // whose ID shows in the record as "danfe:NFe" plus the key.
    void ImprimirDANFE(const TNFe* nfe) override {
        chamadas << (nfe ? QStringLiteral("danfe:") + nfe->infNFe.ID : QStringLiteral("danfe:todas"));
    }
    // Leaves a file on disk besides the record, because the mailing test looks at whether the PDF
    // is still there after sending.
    void ImprimirDANFEPDF(const TNFe* nfe) override {
        chamadas << (nfe ? QStringLiteral("pdf:") + nfe->infNFe.ID : QStringLiteral("pdf:todas"));
        gravar(pdf, "%PDF-1.4");
    }
    void ImprimirEVENTO(const TNFe* nfe) override {
        chamadas << (nfe ? QStringLiteral("evento:um") : QStringLiteral("evento:todos"));
    }
    QString ArquivoPDF() const override { return pdf; }

    QString pdf;
    QStringList chamadas;
};

// Keeps its state across sends: Clear and ClearAttachments empty the attachments alone, so para
// and enviados add up over the whole test.
class MailFalso : public TOrtaMail {
public:
    void Clear() override { anexos.clear(); }
    void AddAddress(const QString& e) override { para << e; }
    void AddCC(const QString&) override {}
    void AddBCC(const QString&) override {}
    void AddReplyTo(const QString&) override {}
    void SetSubject(const QString& s) override { assunto = s; }
    void SetBody(const QString&, const QString&) override {}
    void ClearAttachments() override { anexos.clear(); }
    // Data and file attachments share anexos in the order they are added, under a name or a path;
    // dados holds the bytes of the latest data attachment.
    void AddAttachment(const QByteArray& data, const QString& name) override {
        dados = data;
        anexos << name;
    }
    void AddAttachmentFile(const QString& path) override { anexos << path; }
    // Counts and calls the hook before it throws, so a failing send is counted too and the status
    // can be watched in both outcomes.
    void Send() override {
        enviados++;
        if (statusDuranteEnvio)
            statusDuranteEnvio();
        if (falhar)
            throw EOrtaDFeException(QStringLiteral("Falha no servidor de e-mail"));
    }

    QStringList para, anexos;
    QString assunto;
    QByteArray dados;
    int enviados = 0;
    bool falhar = false;
    // Empty by default; Send tests it first because calling an empty std::function throws
    // std::bad_function_call.
    std::function<void()> statusDuranteEnvio;
};

} // namespace

// The size of the batch is checked before anything is generated or signed: none is refused, 51 is
// refused, 50 goes on. The hook counter and the empty XML show how far each attempt got.
TEST_F(Componente, SendingChecksTheBatchBeforeSigning) {
    int assinaturas = 0;
    nfe.SSL().AntesDeAssinar = [&](QString&, const QString&, const QString&, const QString&, const QString&,
                                   const QString&) { ++assinaturas; };
    EXPECT_EQ(mensagem([&] { nfe.Enviar(QStringLiteral("1"), false, true, false); }),
              QStringLiteral("ERRO: Nenhuma NF-e adicionada ao Lote"));
    for (int i = 0; i < 51; ++i)
        notas().Add();
    EXPECT_EQ(mensagem([&] { nfe.Enviar(qint64(77), false, true, false); }),
              QStringLiteral(
                  "ERRO: Conjunto de NF-e transmitidas (máximo de 50 NF-e) excedido. Quantidade atual: 51"));
    EXPECT_EQ(assinaturas, 0);
    EXPECT_TRUE(notas()[0].XMLOriginal().isEmpty()) << "nothing generated";

    // With 50 the batch goes on to generate and sign; without a certificate signing stops it.
    notas().Clear();
    for (int i = 0; i < 50; ++i)
        notas().Add();
    EXPECT_TRUE(mensagem([&] {
                    nfe.Enviar(QStringLiteral("1"), false, true, false);
                }).contains(QLatin1String("PFX")));
    EXPECT_FALSE(notas()[0].XMLOriginal().isEmpty()) << "the first document was generated";
    const int assinaturasAntes = assinaturas;

    // A log hook that takes the error over stops the send all the same.
    notas().Add();
    QStringList log;
    // Setting tratado to true marks the error as dealt with. Enviar then returns false instead of
    // throwing, so a caller with such a hook has to look at the result.
    nfe.OnGerarLog = [&](const QString& l, bool& tratado) {
        log << l;
        tratado = true;
    };
    EXPECT_FALSE(nfe.Enviar(QStringLiteral("1"), false, true, false));
    EXPECT_EQ(assinaturas, assinaturasAntes);
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].startsWith(QLatin1String("ERRO: ERRO: Conjunto de NF-e")));
}

// A CNPJ starts with eight digits for the company, followed by four for the branch. 11222333000262
// is branch 0002 of root 11222333 and passes; 11444777000161 has another root and is refused.
TEST_F(Componente, SigningAlwaysChecksTheCertificateAgainstTheIssuer) {
    TConfiguracoesNFe& c = nfe.Configuracoes();
    c.Certificados().SetArquivoPFX(pastaCertificados() + QStringLiteral("titular.pfx"));
    c.Certificados().SetSenha(kSenhaTeste);
    int chamadas = 0;
    nfe.SSL().AntesDeAssinar = [&](QString&, const QString&, const QString&, const QString&, const QString&,
                                   const QString&) { ++chamadas; };
    NotaFiscal& n = notas().Add();
    n.NFe().Emit.CNPJCPF = QStringLiteral("11444777000161");
    EXPECT_EQ(mensagem([&] { n.Assinar(); }),
              QStringLiteral("O CNPJ do Documento é diferente do CNPJ do Certificado Digital"));
    EXPECT_EQ(chamadas, 0) << "the hook adds to the check, it never replaces it";

    // The holder's company (another branch too) passes the check, generates and signs.
    n.NFe().Emit.CNPJCPF = QStringLiteral("11222333000262");
    EXPECT_EQ(mensagem([&] { n.Assinar(); }), QStringLiteral("<sem exceção>"));
    EXPECT_EQ(chamadas, 1);
    EXPECT_TRUE(n.XMLAssinado().contains(QLatin1String("<SignatureValue>")));
}

// A services file with no section at all: every send stops at the endpoint lookup, before any traffic.
static void semServicos(TOrtaNFe& nfe, const QString& pasta) {
    const QString tabela = pasta + QStringLiteral("/OrtaNFeServicos.ini");
    gravar(tabela, "; nenhum serviço\n");
    nfe.Configuracoes().Arquivos().SetIniServicos(tabela);
    nfe.Configuracoes().WebServices().Params.clear();
}

// Goes through what EnviarEvento fills in by itself: key, CNPJ, protocol, sequence and
// environment. The blocks share one component and one event list, so they clear what they must not
// inherit, while the production setting made halfway stays in force to the end.
TEST_F(Componente, EventsAreCompletedFromTheLoadedDocuments) {
    semServicos(nfe, pasta.path());
    TInfEventoCollection& eventos = nfe.EventoNFe().Evento;
    EXPECT_EQ(mensagem([&] { nfe.EnviarEvento(1); }),
              QStringLiteral("ERRO: Nenhum Evento adicionado ao Lote"));
    for (int i = 0; i < 21; ++i)
        eventos.New();
    EXPECT_EQ(mensagem([&] { nfe.EnviarEvento(1); }),
              QStringLiteral(
                  "ERRO: Conjunto de Eventos transmitidos (máximo de 20) excedido. Quantidade atual: 21"));

    // A key that is not loaded.
    eventos.Clear();
    notas().LoadFromString(nfe1() + nfe2());
    const QString outra = OrtaDFeUtil::GerarChaveAcesso(35, QDateTime(QDate(2026, 12, 1), QTime(10, 0)),
                                                        QStringLiteral("12345678000195"), 1, 999, 1, 999, 55);
    // The event gets the key in formatted form, yet the error shows the plain key, so the
    // formatting is taken off before the search.
    eventos.New().InfEvento.chNFe = OrtaDFeUtil::FormatarChaveAcesso(outra);
    EXPECT_EQ(mensagem([&] { nfe.EnviarEvento(1); }),
              QStringLiteral("Não existe NFe com a chave [%1] carregada").arg(outra));

    // A cancellation with nothing but its kind, for an authorised document.
    eventos.Clear();
    notas().Clear();
    notas().LoadFromString(nfeProc(nfe1(), protocolo()));
    nfe.Configuracoes().WebServices().Ambiente = TOrtaTipoAmbiente::taProducao;
    // A reference into the collection: EnviarEvento completes the event in place, so the fields
    // can be read here even after a failed send. It must not be used after eventos.Clear.
    TInfEvento& canc = eventos.New().InfEvento;
    canc.tpEvento = TOrtaTipoEvento::teCancelamento;
    canc.detEvento.xJust = QStringLiteral("Venda cancelada pelo cliente");
    // Completed, then sent: the services file has no section, so the endpoint lookup stops it.
    EXPECT_EQ(mensagem([&] { nfe.EnviarEvento(1); }),
              QStringLiteral("Sessão \"NFe_SP_P\", não encontrada no arquivo \"OrtaNFeServicos\""));
    EXPECT_EQ(canc.chNFe, QLatin1String(kChave1));
    EXPECT_EQ(canc.CNPJ, QStringLiteral("12345678000195"));
    EXPECT_EQ(canc.detEvento.nProt, QStringLiteral("135260000000001"));
    EXPECT_EQ(canc.nSeqEvento, 1);
    EXPECT_EQ(canc.tpAmb, TOrtaTipoAmbiente::taProducao);

    // Without a protocol in the document it must be asked for first.
    notas().Clear();
    notas().LoadFromString(nfe1());
    // The protocol filled in by the previous send has to go, or there would be nothing left to
    // query.
    canc.detEvento.nProt.clear();
    // The query of the protocol goes first, in the document's environment.
    EXPECT_EQ(mensagem([&] { nfe.EnviarEvento(1); }),
              QStringLiteral("Sessão \"NFe_SP_H\", não encontrada no arquivo \"OrtaNFeServicos\""));
    EXPECT_TRUE(canc.detEvento.nProt.isEmpty()) << "the query did not answer";

    // A correction letter for the second document takes that document's issuer.
    notas().Clear();
    // Both documents are loaded but the issuer is altered in the second alone, so taking the CNPJ
    // from the first would give 12345678000195 and fail the check.
    notas().LoadFromString(nfe1() + QString(nfe2()).replace(QLatin1String("<CNPJ>12345678000195</CNPJ>"),
                                                            QLatin1String("<CNPJ>11222333000181</CNPJ>")));
    eventos.Clear();
    TInfEvento& cce = eventos.New().InfEvento;
    cce.tpEvento = TOrtaTipoEvento::teCCe;
    cce.chNFe = chave2();
    cce.nSeqEvento = 2;
    mensagem([&] { nfe.EnviarEvento(1); });
    EXPECT_EQ(cce.CNPJ, QStringLiteral("11222333000181"));
    // A sequence set by the caller is kept; 1 is put in where none was given.
    EXPECT_EQ(cce.nSeqEvento, 2);

    // With nothing loaded only the sequence and the environment are completed.
    notas().Clear();
    eventos.Clear();
    TInfEvento& solto = eventos.New().InfEvento;
    mensagem([&] { nfe.EnviarEvento(1); });
    EXPECT_EQ(solto.nSeqEvento, 1);
    EXPECT_EQ(solto.tpAmb, TOrtaTipoAmbiente::taProducao);
    EXPECT_TRUE(solto.chNFe.isEmpty());
    EXPECT_TRUE(solto.CNPJ.isEmpty());
}

TEST_F(Componente, QueriesAndDownloadsNeedTheirServices) {
    semServicos(nfe, pasta.path());
    EXPECT_EQ(mensagem([&] { nfe.Consultar(QString(), false); }),
              QStringLiteral("ERRO: Nenhuma Nota Fiscal Eletrônica ou Chave Informada!"));
    notas().LoadFromString(nfe1());
    EXPECT_EQ(mensagem([&] { nfe.Consultar(QStringLiteral("3526"), false); }),
              QStringLiteral("Chave \"3526\" inválida."));
    EXPECT_EQ(mensagem([&] { nfe.Consultar(QLatin1String(kChave1), false); }),
              QStringLiteral("Sessão \"NFe_SP_H\", não encontrada no arquivo \"OrtaNFeServicos\""));
    EXPECT_EQ(notas().Count(), 0) << "a query by key empties the collection";
    // The lookup goes to section AN and not SP although state 35 is passed in, so the state
    // argument does not select the service.
    EXPECT_EQ(mensagem([&] {
                  nfe.DistribuicaoDFePorUltNSU(35, QStringLiteral("12345678000195"), QStringLiteral("0"));
              }),
              QStringLiteral("Sessão \"NFe_AN_H\", não encontrada no arquivo \"OrtaNFeServicos\""));
}

// Confirmed and cancelled must not overlap: 101 and 135 are cancelled and not confirmed, 100 is
// confirmed and not cancelled.
TEST(ComponenteNFe, StatusCodesAndAuthorisationLayouts) {
    for (int c : {100, 150})
        EXPECT_TRUE(TOrtaNFe::CstatConfirmada(c) && TOrtaNFe::CstatProcessado(c)) << c;
    for (int c : {101, 103, 104, 110, 135, 302})
        EXPECT_FALSE(TOrtaNFe::CstatConfirmada(c)) << c;
    for (int c : {101, 135, 151, 155})
        EXPECT_TRUE(TOrtaNFe::CstatCancelada(c)) << c;
    EXPECT_FALSE(TOrtaNFe::CstatCancelada(100));

    using enum TpcnVersaoDF;
    // Version, model and state decide together. For NFC-e 3.10 state 13 gives false and 35 true,
    // while NF-e 3.10 gives true for 13. At 4.00 state 13 gives true for both models; the 2.00 and
    // 3.00 rows give false.
    const struct {
        TpcnVersaoDF versao;
        TpcnModeloDF modelo;
        int uf;
        bool autorizacao;
    } casos[] = {{ve310, TpcnModeloDF::moNFCe, 13, false}, {ve310, TpcnModeloDF::moNFCe, 35, true},
                 {ve300, TpcnModeloDF::moNFe, 35, false},  {ve200, TpcnModeloDF::moNFe, 35, false},
                 {ve310, TpcnModeloDF::moNFe, 13, true},   {ve400, TpcnModeloDF::moNFe, 13, true},
                 {ve400, TpcnModeloDF::moNFCe, 13, true}};
    TOrtaNFe nfe;
    for (const auto& c : casos)
        EXPECT_EQ(nfe.EhAutorizacao(c.versao, c.modelo, c.uf), c.autorizacao) << int(c.versao) << ' ' << c.uf;
}

TEST_F(Componente, SchemaFilesAndServiceEntries) {
    EXPECT_EQ(nfe.NomeServicoToNomeSchema(QStringLiteral("NfeAutorizacao")), QStringLiteral("Nfe"));
    EXPECT_TRUE(nfe.NomeServicoToNomeSchema(QStringLiteral("ServicoQueNaoExiste")).isEmpty());
    const QString schemas = nfe.Configuracoes().Arquivos().PathSchemas();
    EXPECT_EQ(nfe.GerarNomeArqSchema(TLayOut::LayNfeAutorizacao, 4.0),
              schemas + QStringLiteral("nfe_v4.00.xsd"));
    EXPECT_EQ(nfe.GerarNomeArqSchema(TLayOut::LayNfeRecepcao, 4.5), schemas + QStringLiteral("nfe_v4.00.xsd"))
        << "the nearest version not above the one asked";
    EXPECT_TRUE(nfe.GerarNomeArqSchemaEvento(TSchemaNFe::schenvEvento, 0).isEmpty());
    EXPECT_EQ(nfe.GerarNomeArqSchemaEvento(TSchemaNFe::schenvEvento, 1),
              schemas + QStringLiteral("envEvento_v1.00.xsd"));
    nfe.Configuracoes().Geral().SetModeloDF(TpcnModeloDF::moNFCe);
    // The published detail schemas are named after the event code, and exist.
    EXPECT_EQ(nfe.GerarNomeArqSchemaEvento(TSchemaNFe::schEnvEPEC, 1),
              schemas + QStringLiteral("e110140NFCe_v1.00.xsd"));
    EXPECT_TRUE(QFileInfo::exists(nfe.GerarNomeArqSchemaEvento(TSchemaNFe::schEnvEPEC, 1)));
    EXPECT_TRUE(QFileInfo::exists(nfe.GerarNomeArqSchemaEvento(TSchemaNFe::schcancNFe, 1)));

    const QString tabela = pasta.path() + QStringLiteral("/OrtaNFeServicos.ini");
    // Section names are made of the model, the state or contingency service, and the environment.
    // Each section has its own address, so the url returned tells which one was picked.
    gravar(tabela, "[NFe_SP_H]\nNfeAutorizacao_4.00=https://sp.exemplo/autorizacao4\n"
                   "[NFe_SVC-AN_H]\nNfeAutorizacao_4.00=https://svc-an.exemplo/autorizacao4\n"
                   "[NFCe_SP_H]\nNfeAutorizacao_4.00=https://sp.exemplo/nfce/autorizacao4\n");
    nfe.Configuracoes().Arquivos().SetIniServicos(tabela);
    nfe.Configuracoes().WebServices().SetUF(QStringLiteral("SP"));
    nfe.Configuracoes().Geral().SetModeloDF(TpcnModeloDF::moNFe);
    double versao = 0;
    QString url, servico, acao;
    nfe.LerServicoDeParams(TLayOut::LayNfeAutorizacao, versao, url, servico, acao);
    EXPECT_EQ(url, QStringLiteral("https://sp.exemplo/autorizacao4"));
    EXPECT_DOUBLE_EQ(versao, 4.0);
    EXPECT_EQ(nfe.LerVersaoDeParams(TLayOut::LayNfeAutorizacao), QStringLiteral("4.00"));
    nfe.Configuracoes().Geral().FormaEmissao = TOrtaTipoEmissao::teSVCAN;
    nfe.LerServicoDeParams(TLayOut::LayNfeAutorizacao, versao, url, servico, acao);
    EXPECT_EQ(url, QStringLiteral("https://svc-an.exemplo/autorizacao4"));
    // Has to go back to normal emission before the NFC-e lookup, as the table has no NFC-e section
    // for SVC-AN.
    nfe.Configuracoes().Geral().FormaEmissao = TOrtaTipoEmissao::teNormal;
    nfe.Configuracoes().Geral().SetModeloDF(TpcnModeloDF::moNFCe);
    nfe.LerServicoDeParams(TLayOut::LayNfeAutorizacao, versao, url, servico, acao);
    EXPECT_EQ(url, QStringLiteral("https://sp.exemplo/nfce/autorizacao4"));
}

// Three calls give two notices, because repeating stNFeRecepcao changes nothing. The handler gets
// no argument and reads the status from the component, so the new value must be stored before the
// handler is called.
TEST_F(Componente, StatusChangesAreAnnouncedOnce) {
    QList<TStatusOrtaNFe> vistos;
    nfe.OnStatusChange = [&] { vistos << nfe.Status(); };
    nfe.SetStatus(TStatusOrtaNFe::stNFeRecepcao);
    nfe.SetStatus(TStatusOrtaNFe::stNFeRecepcao);
    nfe.SetStatus(TStatusOrtaNFe::stIdle);
    EXPECT_EQ(vistos, (QList<TStatusOrtaNFe>{TStatusOrtaNFe::stNFeRecepcao, TStatusOrtaNFe::stIdle}));
}

// Setting either side updates the other and lets go of the former partner, and destroying either
// side clears the pointer in the survivor, which would otherwise dangle. The unique_ptr allows
// that destruction in the middle of the test.
TEST_F(Componente, DanfeLinkGoesBothWays) {
    auto a = std::make_unique<DanfeFalso>();
    DanfeFalso b;
    nfe.SetDANFE(a.get());
    // Setting the same print again must leave the link whole; letting go of the old one without
    // comparing could cut it.
    nfe.SetDANFE(a.get());
    EXPECT_EQ(nfe.DANFE(), a.get());
    EXPECT_EQ(a->OrtaNFe(), &nfe);
    nfe.SetDANFE(&b);
    EXPECT_EQ(a->OrtaNFe(), nullptr) << "the first print is let go";
    EXPECT_EQ(b.OrtaNFe(), &nfe);
    a->SetOrtaNFE(&nfe);
    EXPECT_EQ(nfe.DANFE(), a.get());
    EXPECT_EQ(b.OrtaNFe(), nullptr);
    a.reset();
    EXPECT_EQ(nfe.DANFE(), nullptr) << "a destroyed print leaves no link behind";

    auto outro = std::make_unique<TOrtaNFe>();
    b.SetOrtaNFE(outro.get());
    EXPECT_EQ(outro->DANFE(), &b);
    outro.reset();
    EXPECT_EQ(b.OrtaNFe(), nullptr);
}

// A single document names the missing print after the model, DANFe or DANFCe; the collection and
// the event print say DANFE even under the NFC-e model.
TEST_F(Componente, PrintingThroughTheDanfe) {
    notas().LoadFromString(nfe1());
    EXPECT_EQ(mensagem([&] { notas()[0].Imprimir(); }), QStringLiteral("Componente DANFe não associado."));
    nfe.Configuracoes().Geral().SetModeloDF(TpcnModeloDF::moNFCe);
    EXPECT_EQ(mensagem([&] { notas()[0].Imprimir(); }), QStringLiteral("Componente DANFCe não associado."));
    EXPECT_EQ(mensagem([&] { notas().Imprimir(); }), QStringLiteral("Componente DANFE não associado."));
    EXPECT_EQ(mensagem([&] { notas().ImprimirPDF(); }), QStringLiteral("Componente DANFE não associado."));
    EXPECT_EQ(mensagem([&] { nfe.ImprimirEvento(); }), QStringLiteral("Componente DANFE não associado."));

    DanfeFalso danfe(pasta.path() + QStringLiteral("/danfe.pdf"));
    nfe.SetDANFE(&danfe);
    notas()[0].Imprimir();
    notas().Imprimir();
    notas().ImprimirPDF();
    nfe.ImprimirEvento();
    EXPECT_EQ(danfe.chamadas, (QStringList{QStringLiteral("danfe:NFe") + QLatin1String(kChave1),
                                           QStringLiteral("danfe:todas"), QStringLiteral("pdf:todas"),
                                           QStringLiteral("evento:todos")}));
    EXPECT_EQ(notas().Add().NFe().Ide.tpImp, TOrtaTipoImpressao::tiNFCe)
        << "a new document takes the print's layout";
}

// The settings are made before Add because a document takes them when it is added. Model moNFCe
// becomes the number 65, and the version is compared as a two-decimal value built from the integer
// 4.
TEST_F(Componente, NewDocumentTakesTheSettings) {
    TConfiguracoesNFe& c = nfe.Configuracoes();
    c.Geral().SetModeloDF(TpcnModeloDF::moNFCe);
    c.Geral().FormaEmissao = TOrtaTipoEmissao::teOffLine;
    c.WebServices().Ambiente = TOrtaTipoAmbiente::taProducao;
    const TNFe& n = notas().Add().NFe();
    EXPECT_EQ(n.Ide.modelo, 65);
    EXPECT_EQ(n.infNFe.Versao, ortaga::Decimal<2>::fromInt(4));
    EXPECT_EQ(n.Ide.tpAmb, TOrtaTipoAmbiente::taProducao);
    EXPECT_EQ(n.Ide.tpEmis, TOrtaTipoEmissao::teOffLine);
    EXPECT_EQ(n.Ide.tpNF, TTipoNFe::tnSaida);
    EXPECT_EQ(n.Ide.indPag, TpcnIndicadorPagamento::ipVista);
    EXPECT_EQ(n.Ide.verProc, QStringLiteral("OrtaNFe"));
    EXPECT_EQ(n.Emit.EnderEmit.nro, QStringLiteral("SEM NUMERO"));
    EXPECT_EQ(n.Emit.EnderEmit.cPais, 1058);
    EXPECT_EQ(n.Dest.EnderDest.xPais, QStringLiteral("BRASIL"));
}

// Mailing is tried without a mail component, then with a good send, then with a failing one. The
// status is stNFeEmail during both sends and must return to stIdle even when Send throws.
TEST_F(Componente, MailingTheDocument) {
    notas().LoadFromString(nfeProc(nfe1(), protocolo()));
    NotaFiscal& n = notas()[0];
    EXPECT_EQ(
        mensagem([&] { n.EnviarEmail(QStringLiteral("cliente@exemplo.com.br"), QStringLiteral("NF-e")); }),
        QStringLiteral("Componente OrtaMail não associado"));

    MailFalso mail;
    DanfeFalso danfe(pasta.path() + QStringLiteral("/pdf/danfe.pdf"));
    nfe.MAIL = &mail;
    nfe.SetDANFE(&danfe);
    mail.statusDuranteEnvio = [&] { EXPECT_EQ(nfe.Status(), TStatusOrtaNFe::stNFeEmail); };
    n.EnviarEmail(QStringLiteral("cliente@exemplo.com.br"), QStringLiteral("Sua NF-e"),
                  {QStringLiteral("Segue.")});
    EXPECT_EQ(mail.enviados, 1);
    // The XML is attached first, as data named by the key, and the PDF second, as a file by its
    // path.
    EXPECT_EQ(mail.anexos, (QStringList{QLatin1String(kChave1) + QStringLiteral("-nfe.xml"), danfe.pdf}));
    EXPECT_EQ(mail.dados, n.XMLOriginal().toUtf8());
    EXPECT_TRUE(QFileInfo::exists(danfe.pdf)) << "the PDF is kept unless asked otherwise";
    EXPECT_EQ(nfe.Status(), TStatusOrtaNFe::stIdle);

    // Not kept: deleted after sending, also when sending fails.
    mail.falhar = true;
    // The last argument, false, asks for the PDF not to be kept. The file from the first send was
    // still there, so its absence afterwards shows that the deletion also runs when an exception
    // leaves the call.
    EXPECT_EQ(mensagem([&] {
                  n.EnviarEmail(QStringLiteral("cliente@exemplo.com.br"), QStringLiteral("Sua NF-e"), {},
                                true, {}, {}, {}, false);
              }),
              QStringLiteral("Falha no servidor de e-mail"));
    EXPECT_FALSE(QFileInfo::exists(danfe.pdf));
    EXPECT_EQ(nfe.Status(), TStatusOrtaNFe::stIdle);
    // mail is local to this test while the component belongs to the fixture and outlives it, so
    // the pointer is cut here; the print undoes its own link when destroyed.
    nfe.MAIL = nullptr;
}
