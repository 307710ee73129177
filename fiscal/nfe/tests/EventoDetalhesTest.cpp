// The details of the contingency, extension, substitution, delivery, interested-party, reconciliation and
// tax-reform event kinds.

#include "EscritaTeste.h"
#include "NFeTesteComum.h"
#include "OrtaNFeEventoClasses.h"
#include "xml/OrtaXmlDom.h"

#include <functional>

using namespace nfeteste;
using escritateste::conferirGolden;
using escritateste::errosSchema;

namespace {

using enum TOrtaTipoEvento;

// Stands for whichever earlier authorisation or event a detail refers to. The tests from here on
// build messages and send nothing, so the number needs the right form but no registration behind
// it.
const QString kProt = QStringLiteral("135260000000001");
const QString kHash = QStringLiteral("AAECAwQFBgcICQoLDA0ODxAREhM="); // SHA-1 in Base64: 28 characters

QString chaveModelo(int modelo) {
    // Everything but the model is fixed, the date included, so a model gives the same key with a
    // correct check digit on each run, as the golden files require.
    return OrtaDFeUtil::GerarChaveAcesso(35, kMomento, QStringLiteral("12345678000195"), 1, 1234, 1, 1234,
                                         modelo);
}

TInfEvento& novoEvento(TEventoNFe& lote, TOrtaTipoEvento tipo, const QString& chave = chaveModelo(55)) {
    // Fills what the kinds have in common, so the fillers below touch just the detail. The
    // reference points into the batch, and a test may change the event after this call, as long as
    // it does so before GerarXml.
    TInfEvento& ev = lote.Evento.New().InfEvento;
    ev.tpAmb = TOrtaTipoAmbiente::taHomologacao;
    ev.chNFe = chave;
    ev.dhEvento = kMomento;
    ev.tpEvento = tipo;
    ev.nSeqEvento = 1;
    ev.detEvento.cOrgaoAutor = 35;
    ev.detEvento.verAplic = QStringLiteral("Ortaga 1.0");
    return ev;
}

// The batch's message as a document.
struct Documento : TOrtaXmlDocument {
    // Parses the text that XmlEnvio holds at this moment, so GerarXml must have run, and after
    // another GerarXml a new Documento is needed.
    explicit Documento(const TEventoNFe& lote) { loadFromXml(lote.XmlEnvio); }
};

// Tags of the children of the first element named `pai`, in order.
QStringList filhosDe(const TEventoNFe& lote, const QString& pai) {
    const Documento doc(lote);
    QStringList r;
    // Takes direct children only, so what is inside dest isn't listed under detEvento. An element
    // that is absent gives an empty list, which EpecRecipientByModel uses to expect no dest at
    // all.
    for (const TOrtaXmlNode& f : doc.root().findDescendant(pai).childNodes())
        r << f.name();
    return r;
}

QString texto(const TEventoNFe& lote, const QString& tag) {
    // Searches the whole batch and takes the first match. With several events in a batch it is
    // therefore only useful for tags that occur in one of them.
    return Documento(lote).root().findDescendant(tag).content();
}

int contar(const TEventoNFe& lote, const QString& trecho) {
    int n = 0;
    // The comparison adds 0 or 1, so this counts alerts, not occurrences of the text. A fragment
    // shared by several alerts counts them together, which CountLimitsWriteEveryItemAndAlertOnce
    // uses.
    for (const QString& a : lote.ListaDeAlertas)
        n += a.contains(trecho);
    return n;
}

QString alertasEvento(const TEventoNFe& lote) {
    return lote.ListaDeAlertas.join(QLatin1Char('\n'));
}

// The detail of the first event, as the service checks it against the kind's published schema.
QString detalheIsolado(const TEventoNFe& lote) {
    // Copies the children of the first detEvento, in order, into a new root element with its own
    // namespace and version, because the schema of a kind describes the detail and not the batch
    // around it. The version attribute here is a constant, so the one that the generator wrote
    // isn't tested through this function.
    const Documento doc(lote);
    const TOrtaXmlNode det = doc.root().findDescendant(QStringLiteral("detEvento"));
    QString interno;
    TOrtaXmlDocument copia;
    for (const TOrtaXmlNode& f : det.childNodes())
        interno += copia.importNode(f).outerXml();
    return QStringLiteral(
               "<detEvento versao=\"1.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">%1</detEvento>")
        .arg(interno);
}

void epec(TInfEvento& ev) {
    TDetEvento& d = ev.detEvento;
    d.dhEmi = kMomento;
    d.tpNF = TTipoNFe::tnSaida;
    d.IE = QStringLiteral("110042490114");
    d.dest.UF = QStringLiteral("SP");
    // Punctuated on purpose: the classic EPEC cases must still pass the schema without an alert,
    // so the writer has to reduce it to digits.
    d.dest.CNPJCPF = QStringLiteral("529.982.247-25");
    d.dest.IE = QStringLiteral("110042490114");
    // The parse result is dereferenced at once, so the literal must be a well-formed number; this
    // holds for the other fillers too.
    d.vNF = *Currency::parse(QStringLiteral("1500.50"));
    d.vICMS = *Currency::parse(QStringLiteral("270.09"));
    d.vST = *Currency::parse(QStringLiteral("12.30"));
}

void prorrogacao(TInfEvento& ev) {
    ev.detEvento.nProt = kProt;
    // Two items, so that the golden batch shows the repeated group and not just a single one.
    for (int i = 1; i <= 2; ++i) {
        TitemPedidoCollectionItem& item = ev.detEvento.itemPedido.New();
        item.numItem = i;
        item.qtdeItem = *Currency::parse(QStringLiteral("3.5"));
    }
}

void cancProrrogacao(TInfEvento& ev) {
    // The Id of the request being cancelled: "ID", its code, the key and a two-digit sequence. It
    // is built from ev.chNFe, so the key must be set first, as novoEvento() does.
    ev.detEvento.idPedidoCancelado = QStringLiteral("ID111500") + ev.chNFe + QStringLiteral("01");
    ev.detEvento.nProt = kProt;
}

void substituicao(TInfEvento& ev) {
    ev.detEvento.nProt = kProt;
    ev.detEvento.xJust = QStringLiteral("Substituida por nota emitida com dados corretos");
    // Number and code are 1235 here against 1234 in chaveModelo(), so the substitute never has the
    // key of the note being cancelled.
    ev.detEvento.chNFeRef =
        OrtaDFeUtil::GerarChaveAcesso(35, kMomento, QStringLiteral("12345678000195"), 1, 1235, 1, 1235, 55);
}

void entrega(TInfEvento& ev) {
    TDetEvento& d = ev.detEvento;
    d.dhEntrega = kMomento;
    d.nDoc = QStringLiteral("12345678");
    d.xNome = QStringLiteral("Maria da Silva");
    // Coordinates keep six decimals, so the trailing zero of -23.550520 is part of the value's
    // scale and not a typing accident.
    d.latGPS = *ortaga::Decimal<6>::parse(QStringLiteral("-23.550520"));
    d.longGPS = *ortaga::Decimal<6>::parse(QStringLiteral("-46.633308"));
    d.hashComprovante = kHash;
    d.dhHashComprovante = kMomento;
}

void cancEntrega(TInfEvento& ev) {
    // Serves two rows of kClassicos, the cancellation of a delivery and that of a failed delivery:
    // both just name the protocol of the event they undo.
    ev.detEvento.nProtEvento = kProt;
}

void ator(TInfEvento& ev) {
    ev.detEvento.tpAutor = TpcnTipoAutor::taEmpresaEmitente;
    // Punctuated like the CPF in epec(), and for the same reason. With taPermite the writer also
    // adds the conditions of use, so this is the fullest form of the detail.
    ev.detEvento.autXML.New().CNPJCPF = QStringLiteral("11.222.333/0001-81");
    ev.detEvento.tpAutorizacao = TAutorizacao::taPermite;
}

void insucesso(TInfEvento& ev) {
    TDetEvento& d = ev.detEvento;
    d.UF = QStringLiteral("SP");
    d.dhTentativaEntrega = kMomento;
    d.nTentativa = 2;
    // The one reason that has its justification written; the text below is ignored for the other
    // three, as FailedDeliveryJustifiesOnlyTheOtherReason shows.
    d.tpMotivo = TtpMotivo::tmOutro;
    d.xJustMotivo = QStringLiteral("Portaria do condominio fechada na hora da entrega");
    d.hashTentativaEntrega = kHash;
    d.dhHashTentativaEntrega = kMomento;
}

void conciliacao(TInfEvento& ev) {
    // Each call appends one more payment to the event, which CountLimitsWriteEveryItemAndAlertOnce
    // uses to pass the limit.
    TdetPagCollectionItem& p = ev.detEvento.detPag.New();
    p.indPag = TpcnIndicadorPagamento::ipVista;
    p.tPag = TpcnFormaPagamento::fpCartaoCredito;
    p.vPag = *Currency::parse(QStringLiteral("99.90"));
    p.dPag = kMomento.date();
    p.CNPJPag = QStringLiteral("11222333000181");
    p.UFPag = QStringLiteral("SP");
    p.CNPJIF = QStringLiteral("11222333000181");
    p.tBand = TpcnBandeiraCartao::bcVisa;
    p.cAut = QStringLiteral("A1B2C3");
    p.CNPJReceb = QStringLiteral("12345678000195");
    p.UFReceb = QStringLiteral("SP");
}

void cancConciliacao(TInfEvento& ev) {
    ev.detEvento.nProtEvento = kProt;
}

struct CasoClassico {
    const char* nome;
    TOrtaTipoEvento tipo;
    // Selects the model inside the event's key, 55 for an NF-e and 65 for an NFC-e. The writer of
    // some kinds depends on it.
    int modelo;
    std::function<void(TInfEvento&)> preencher;
    const char* schema;
};

// The order of the rows is also the order of the events in envEvento-classicos.xml, so a row added
// or moved changes the golden file. EPEC appears twice because its layout and its schema differ
// between the models.
const CasoClassico kClassicos[] = {
    {"EPEC NF-e", teEPECNFe, 55, epec, "e110140NFe_v1.00.xsd"},
    {"EPEC NFC-e", teEPECNFe, 65, epec, "e110140NFCe_v1.00.xsd"},
    {"prorrogacao 1", tePedProrrog1, 55, prorrogacao, "e111500_v1.00.xsd"},
    {"prorrogacao 2", tePedProrrog2, 55, prorrogacao, "e111501_v1.00.xsd"},
    {"canc. prorrogacao 1", teCanPedProrrog1, 55, cancProrrogacao, "e111502_v1.00.xsd"},
    {"canc. prorrogacao 2", teCanPedProrrog2, 55, cancProrrogacao, "e111503_v1.00.xsd"},
    {"substituicao", teCancSubst, 65, substituicao, "e110112_v1.00.xsd"},
    {"entrega", teComprEntregaNFe, 55, entrega, "e110130_v1.00.xsd"},
    {"canc. entrega", teCancComprEntregaNFe, 55, cancEntrega, "e110131_v1.00.xsd"},
    {"ator", teAtorInteressadoNFe, 55, ator, "e110150_v1.00.xsd"},
    {"insucesso", teInsucessoEntregaNFe, 55, insucesso, "e110192_v1.00.xsd"},
    {"canc. insucesso", teCancInsucessoEntregaNFe, 55, cancEntrega, "e110193_v1.00.xsd"},
    {"conciliacao", teConcFinanceira, 55, conciliacao, "e110750_v1.00.xsd"},
    {"canc. conciliacao", teCancConcFinanceira, 55, cancConciliacao, "e110751_v1.00.xsd"},
};

} // namespace

TEST(EventoDetalhes, ClassicKindsValidateAgainstTheirPublishedSchemasWithoutAlerts) {
    for (const CasoClassico& c : kClassicos) {
        SCOPED_TRACE(c.nome);
        // A new batch for each kind, since detalheIsolado() looks at the first event alone and the
        // alerts belong to the batch.
        TEventoNFe lote;
        loteManual(lote);
        TInfEvento& ev = novoEvento(lote, c.tipo, chaveModelo(c.modelo));
        c.preencher(ev);
        ASSERT_TRUE(lote.GerarXml());
        EXPECT_TRUE(lote.ListaDeAlertas.isEmpty()) << alertasEvento(lote).toStdString();
        // An empty text means that the schema found no error; otherwise the messages appear in the
        // failure.
        EXPECT_EQ(errosSchema(detalheIsolado(lote), c.schema), std::string());
    }
}

TEST(EventoDetalhes, ClassicKindsMatchTheGoldenBatch) {
    TEventoNFe lote;
    loteManual(lote);
    // The same rows as in the test before, now all in one batch, so the golden file also fixes how
    // events of different kinds follow one another.
    for (const CasoClassico& c : kClassicos)
        c.preencher(novoEvento(lote, c.tipo, chaveModelo(c.modelo)));
    lote.GerarXml();
    conferirGolden(lote.XmlEnvio, "envEvento-classicos.xml");
}

TEST(EventoDetalhes, EpecRecipientByModel) {
    // Model 65 writes the totals directly in detEvento and leaves dest out unless both the state
    // and a document are given. Model 55 writes dest in each of these cases, faulty or not, and
    // puts IE, vNF, vICMS and vST inside it.
    const struct {
        const char* nome;
        int modelo;
        // These replace the recipient that epec() filled. For model 55 a foreign id wins over the
        // CNPJ, and the state EX asks for it even when it is empty: EX with a CNPJ gives an empty
        // idEstrangeiro and an alert.
        QString uf, cnpjcpf, idEstrangeiro;
        // The expected children of detEvento and of dest, in layout order. An empty dest list
        // means that the element isn't written.
        QStringList detalhe, dest;
        // Text that exactly one alert must contain; an empty string means that there must be no
        // alert. Bad data is still written: 12345678000100 has wrong check digits, yet CNPJ stays
        // in the output.
        const char* alerta;
    } casos[] = {
        {"NFC-e sem destinatario",
         65,
         "SP",
         "",
         "",
         {"descEvento", "cOrgaoAutor", "tpAutor", "verAplic", "dhEmi", "tpNF", "IE", "vNF", "vICMS"},
         {},
         ""},
        {"NFC-e sem UF",
         65,
         "",
         "52998224725",
         "",
         {"descEvento", "cOrgaoAutor", "tpAutor", "verAplic", "dhEmi", "tpNF", "IE", "vNF", "vICMS"},
         {},
         ""},
        {"NFC-e com CPF",
         65,
         "SP",
         "52998224725",
         "",
         {"descEvento", "cOrgaoAutor", "tpAutor", "verAplic", "dhEmi", "tpNF", "IE", "dest", "vNF", "vICMS"},
         {"UF", "CPF"},
         ""},
        {"NF-e sem destinatario",
         55,
         "SP",
         "",
         "",
         {"descEvento", "cOrgaoAutor", "tpAutor", "verAplic", "dhEmi", "tpNF", "IE", "dest"},
         {"UF", "CPF", "IE", "vNF", "vICMS", "vST"},
         "CPF(CPF) - Conteúdo inválido"},
        {"NF-e com CNPJ invalido",
         55,
         "SP",
         "12345678000100",
         "",
         {"descEvento", "cOrgaoAutor", "tpAutor", "verAplic", "dhEmi", "tpNF", "IE", "dest"},
         {"UF", "CNPJ", "IE", "vNF", "vICMS", "vST"},
         "CNPJ(CNPJ(MF)) - Conteúdo inválido"},
        {"NF-e exterior sem Id",
         55,
         "EX",
         "12345678000195",
         "",
         {"descEvento", "cOrgaoAutor", "tpAutor", "verAplic", "dhEmi", "tpNF", "IE", "dest"},
         {"UF", "idEstrangeiro", "IE", "vNF", "vICMS", "vST"},
         "idEstrangeiro() - Nenhum valor informado"},
        {"NF-e estrangeiro",
         55,
         "SP",
         "12345678000195",
         "AB12345",
         {"descEvento", "cOrgaoAutor", "tpAutor", "verAplic", "dhEmi", "tpNF", "IE", "dest"},
         {"UF", "idEstrangeiro", "IE", "vNF", "vICMS", "vST"},
         ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TEventoNFe lote;
        loteManual(lote);
        TInfEvento& ev = novoEvento(lote, teEPECNFe, chaveModelo(c.modelo));
        epec(ev);
        // Comes after epec(), which would otherwise put its own recipient back. The IE it gave the
        // recipient stays, and is written for model 55 but not for model 65.
        ev.detEvento.dest.UF = c.uf;
        ev.detEvento.dest.CNPJCPF = c.cnpjcpf;
        ev.detEvento.dest.idEstrangeiro = c.idEstrangeiro;
        lote.GerarXml();
        EXPECT_EQ(filhosDe(lote, QStringLiteral("detEvento")), c.detalhe);
        EXPECT_EQ(filhosDe(lote, QStringLiteral("dest")), c.dest);
        if (*c.alerta)
            EXPECT_EQ(contar(lote, QString::fromUtf8(c.alerta)), 1) << alertasEvento(lote).toStdString();
        else
            EXPECT_TRUE(lote.ListaDeAlertas.isEmpty()) << alertasEvento(lote).toStdString();
    }
}

TEST(EventoDetalhes, FailedDeliveryJustifiesOnlyTheOtherReason) {
    const struct {
        TtpMotivo motivo;
        const char* codigo;
        bool comJustificativa;
    } casos[] = {
        {TtpMotivo::tmNaoEncontrado, "1", false},
        {TtpMotivo::tmRecusa, "2", false},
        {TtpMotivo::tmInexistente, "3", false},
        {TtpMotivo::tmOutro, "4", true},
    };
    for (const auto& c : casos) {
        TEventoNFe lote;
        loteManual(lote);
        TInfEvento& ev = novoEvento(lote, teInsucessoEntregaNFe);
        insucesso(ev);
        // The justification set by insucesso() stays filled for each reason, so its absence from
        // the output is the writer's decision and not a lack of data.
        ev.detEvento.tpMotivo = c.motivo;
        lote.GerarXml();
        EXPECT_EQ(texto(lote, QStringLiteral("tpMotivo")), QLatin1String(c.codigo));
        EXPECT_EQ(filhosDe(lote, QStringLiteral("detEvento")).contains(QStringLiteral("xJustMotivo")),
                  c.comJustificativa)
            << c.codigo;
        // The attempt number is padded to three digits: 2 is written as 002.
        EXPECT_EQ(texto(lote, QStringLiteral("nTentativa")), QStringLiteral("002"));
        EXPECT_FALSE(filhosDe(lote, QStringLiteral("detEvento")).contains(QStringLiteral("tpAutor")));
        EXPECT_EQ(errosSchema(detalheIsolado(lote), "e110192_v1.00.xsd"), std::string()) << c.codigo;
    }
}

TEST(EventoDetalhes, DeliveryDatesTakeTheOffsetOfTheirState) {
    TEventoNFe lote;
    // In this mode the offset comes from a table by state, so one batch can hold dates with
    // different offsets for the same clock time.
    lote.TimeZoneConf.ModoDeteccao = TTimeZoneModoDeteccao::tzTabelaUF;
    TInfEvento& prova = novoEvento(lote, teComprEntregaNFe);
    entrega(prova);
    prova.detEvento.cOrgaoAutor = 13; // Amazonas
    TInfEvento& tentativa = novoEvento(lote, teInsucessoEntregaNFe);
    insucesso(tentativa);
    // São Paulo would give -03:00. Since the detail's state is Acre, the -05:00 expected below
    // proves which of the two fields is used.
    tentativa.detEvento.cOrgaoAutor = 35;
    tentativa.detEvento.UF = QStringLiteral("AC"); // the state of the detail, not the author's
    lote.GerarXml();
    // texto() takes the first match in the batch; that is enough here because each of the four
    // tags belongs to one of the two events.
    EXPECT_EQ(texto(lote, QStringLiteral("dhEntrega")), QStringLiteral("2026-12-02T09:30:15-04:00"));
    EXPECT_EQ(texto(lote, QStringLiteral("dhHashComprovante")), QStringLiteral("2026-12-02T09:30:15-04:00"));
    EXPECT_EQ(texto(lote, QStringLiteral("dhTentativaEntrega")), QStringLiteral("2026-12-02T09:30:15-05:00"));
    EXPECT_EQ(texto(lote, QStringLiteral("dhHashTentativaEntrega")),
              QStringLiteral("2026-12-02T09:30:15-05:00"));
}

TEST(EventoDetalhes, CountLimitsWriteEveryItemAndAlertOnce) {
    TEventoNFe lote;
    loteManual(lote);
    TInfEvento& pedido = novoEvento(lote, tePedProrrog1);
    pedido.detEvento.nProt = kProt;
    // One more than the limit of 990. The two other events also exceed theirs by one: 2 parties
    // against 1, and 101 payments against 100.
    for (int i = 1; i <= 991; ++i) {
        TitemPedidoCollectionItem& item = pedido.detEvento.itemPedido.New();
        item.numItem = i;
        item.qtdeItem = *Currency::parse(QStringLiteral("1"));
    }
    TInfEvento& interessado = novoEvento(lote, teAtorInteressadoNFe);
    ator(interessado);
    // A CPF next to the CNPJ that ator() added, so the two parties are written under different
    // tags.
    interessado.detEvento.autXML.New().CNPJCPF = QStringLiteral("52998224725");
    TInfEvento& conc = novoEvento(lote, teConcFinanceira);
    for (int i = 0; i < 101; ++i)
        conciliacao(conc);
    lote.GerarXml();

    const Documento doc(lote);
    const QList<TOrtaXmlNode> eventos = doc.root().childNodes(QStringLiteral("evento"));
    // The events come out in the order in which they were added, and the indexes below depend on
    // it.
    ASSERT_EQ(eventos.size(), 3);
    // Looks inside one given event, since a search from the root would stop at the first
    // detEvento.
    auto grupos = [](const TOrtaXmlNode& evento, const QString& tag) {
        return evento.findDescendant(QStringLiteral("detEvento")).childNodes(tag);
    };
    const QList<TOrtaXmlNode> itens = grupos(eventos[0], QStringLiteral("itemPedido"));
    ASSERT_EQ(itens.size(), 991);
    EXPECT_EQ(itens.last().attribute(QStringLiteral("numItem")), QStringLiteral("991"));
    // The quantity was given as 1 and is written with two decimals.
    EXPECT_EQ(itens.last().childByName(QStringLiteral("qtdeItem")).content(), QStringLiteral("1.00"));
    const QList<TOrtaXmlNode> partes = grupos(eventos[1], QStringLiteral("autXML"));
    ASSERT_EQ(partes.size(), 2);
    EXPECT_EQ(partes[1].childByName(QStringLiteral("CPF")).content(), QStringLiteral("52998224725"));
    EXPECT_EQ(grupos(eventos[2], QStringLiteral("detPag")).size(), 101);

    const QString maximo = QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo ");
    // The shared start of the text counts the three alerts together; the three checks after it tie
    // each one to its group and its limit. One alert per group is expected, not one per extra
    // item.
    EXPECT_EQ(contar(lote, maximo), 3) << alertasEvento(lote).toStdString();
    EXPECT_EQ(contar(lote, QStringLiteral("itemPedido() - ") + maximo + QStringLiteral("990")), 1);
    EXPECT_EQ(contar(lote, QStringLiteral("autXML() - ") + maximo + QStringLiteral("1")), 1);
    EXPECT_EQ(contar(lote, QStringLiteral("dePag() - ") + maximo + QStringLiteral("100")), 1);
}

TEST(EventoDetalhes, InterestedPartyAuthorisationAndPaymentGroups) {
    const struct {
        TAutorizacao autorizacao;
        // The children that follow the first four, which mid(4) cuts off. The conditions of use go
        // out just with a granted permission, and with taNaoInformar the authorisation element is
        // missing too.
        QStringList cauda;
    } casos[] = {
        {TAutorizacao::taPermite, {"autXML", "tpAutorizacao", "xCondUso"}},
        {TAutorizacao::taNaoPermite, {"autXML", "tpAutorizacao"}},
        {TAutorizacao::taNaoInformar, {"autXML"}},
    };
    for (const auto& c : casos) {
        TEventoNFe lote;
        loteManual(lote);
        TInfEvento& ev = novoEvento(lote, teAtorInteressadoNFe);
        ator(ev);
        ev.detEvento.tpAutorizacao = c.autorizacao;
        lote.GerarXml();
        EXPECT_EQ(filhosDe(lote, QStringLiteral("detEvento")).mid(4), c.cauda);
        EXPECT_EQ(errosSchema(detalheIsolado(lote), "e110150_v1.00.xsd"), std::string());
    }

    // A payment without its transaction CNPJ and state writes none of that group, whatever else it holds.
    TEventoNFe lote;
    loteManual(lote);
    TInfEvento& ev = novoEvento(lote, teConcFinanceira);
    conciliacao(ev);
    // The institution's CNPJ, the card brand and the authorisation code stay filled. They belong
    // to the group that depends on the payer's CNPJ and state, so just tPag, vPag and dPag are
    // expected.
    TdetPagCollectionItem& p = ev.detEvento.detPag[0];
    p.CNPJPag.clear();
    p.UFPag.clear();
    p.CNPJReceb.clear();
    p.UFReceb.clear();
    // This value means that the indicator is left out; without it indPag would come before tPag in
    // the list below.
    p.indPag = TpcnIndicadorPagamento::ipNenhum;
    lote.GerarXml();
    EXPECT_EQ(filhosDe(lote, QStringLiteral("detPag")),
              (QStringList{QStringLiteral("tPag"), QStringLiteral("vPag"), QStringLiteral("dPag")}));
    EXPECT_EQ(errosSchema(detalheIsolado(lote), "e110750_v1.00.xsd"), std::string());
}

TEST(EventoDetalhes, SubstitutionWithAWrongReferencedKeyIsWrittenWithAnAlert) {
    TEventoNFe lote;
    loteManual(lote);
    TInfEvento& ev = novoEvento(lote, teCancSubst, chaveModelo(65));
    substituicao(ev);
    // Contains a closing tag, an entity and a document type declaration. If it weren't escaped,
    // the parser would see a second xJust or fail; read back, it has to equal the original
    // character for character.
    ev.detEvento.xJust = QStringLiteral("Erro </xJust><xJust>&amp; \"duplo\" <!DOCTYPE x>");
    // Changes the last of the 44 characters, the check digit: 0 becomes 1 and any other digit
    // becomes 0. The key keeps its length and its digits, so the wrong check digit is its one
    // defect.
    ev.detEvento.chNFeRef[43] =
        ev.detEvento.chNFeRef[43] == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');
    lote.GerarXml();
    // The wrong key is written as it was given; the alert is what tells the caller.
    EXPECT_EQ(texto(lote, QStringLiteral("chNFeRef")), ev.detEvento.chNFeRef);
    EXPECT_EQ(texto(lote, QStringLiteral("xJust")), ev.detEvento.xJust) << "markup in a text stays text";
    EXPECT_EQ(Documento(lote)
                  .root()
                  .findDescendant(QStringLiteral("detEvento"))
                  .childNodes(QStringLiteral("xJust"))
                  .size(),
              1);
    EXPECT_EQ(contar(lote, QStringLiteral("ID:HP31/chNFeRef() - Chave de NF-e Refenciada inválida")), 1)
        << alertasEvento(lote).toStdString();
}

// ---- Tax-reform kinds

namespace {

ortaga::Decimal<4> q(const char* v) {
    // Four decimals, for the quantities and percentages of the reform groups; v() below is for
    // money. Both dereference the parse result, so the literals must be valid numbers.
    return *ortaga::Decimal<4>::parse(QLatin1String(v));
}
Currency v(const char* s) {
    return *Currency::parse(QLatin1String(s));
}

// One event of each reform kind, with one or two items in the list kinds.
void preencherReformaEvento(TEventoNFe& lote) {
    // The order of the events matters to three tests: the golden batch, the fixed indexes in
    // ReformSingleValues, and the table in EachReformWriterWritesItsOwnLayout, which pairs rows
    // with events by position. A new kind has to be added in the same place in each.
    const QString chave = chaveModelo(55);
    // Each call appends an event to the batch, even when the returned detail isn't used. The
    // recipient is made the author in each of them, including the kind that doesn't write an
    // author type.
    auto ev = [&](TOrtaTipoEvento tipo) -> TDetEvento& {
        TInfEvento& e = novoEvento(lote, tipo, chave);
        e.detEvento.tpAutor = TpcnTipoAutor::taEmpresaDestinataria;
        return e.detEvento;
    };
    {
        TDetEvento& d = ev(teCancGenerico);
        d.tpEventoAut = QStringLiteral("211110");
        d.nProtEvento = kProt;
    }
    // Nothing to fill: the writer gives indQuitacao a fixed value.
    ev(tePagIntegLibCredPresAdq);
    {
        // The call creates the event and New() its first item, so the block fills just that item.
        TgConsumoZFMCollectionItem& i = ev(teImporALCZFM).gConsumoZFM.New();
        i.nItem = 1;
        i.vIBS = v("10.5");
        i.vCBS = v("20.25");
        i.gControleEstoqueZFM.qtde = q("3.1234");
        i.gControleEstoqueZFM.unidade = QStringLiteral("UN");
    }
    {
        TgPerecimentoFornCollectionItem& i =
            ev(tePerecPerdaRouboFurtoTranspContratFornec).gPerecimentoForn.New();
        i.nItem = 2;
        i.vIBS = v("1.11");
        i.vCBS = v("2.22");
        i.gControleEstoque.qPerecimento = q("5");
        i.gControleEstoque.uPerecimento = QStringLiteral("KG");
        // The stock group has its own vIBS and vCBS. They differ from the item's (3.33 against
        // 1.11, 4.44 against 2.22), so a writer that confused the two would no longer match the
        // golden file.
        i.gControleEstoque.vIBS = v("3.33");
        i.gControleEstoque.vCBS = v("4.44");
    }
    {
        TgItemNaoFornecidoCollectionItem& i = ev(teFornecNaoRealizPagAntec).gItemNaoFornecido.New();
        i.nItem = 3;
        i.vIBS = v("7");
        i.vCBS = v("8");
        // Half a unit, which a writer that dropped the decimals would lose.
        i.gControleEstoque.qNaoFornecida = q("0.5");
        i.gControleEstoque.uNaoFornecida = QStringLiteral("CX");
    }
    ev(teAtualizacaoDataPrevisaoEntrega).dPrevEntrega = QDate(2027, 1, 15);
    {
        TgCredPresCollection& lista = ev(teSolicApropCredPres).gCredPres;
        TgCredPresCollectionItem& a = lista.New();
        a.nItem = 1;
        a.vBC = v("100");
        a.gIBS.cCredPres = TcCredPres::cp01;
        a.gIBS.pCredPres = q("1.5");
        a.gIBS.vCredPres = v("1.5");
        a.gCBS.cCredPres = TcCredPres::cp13;
        a.gCBS.pCredPres = q("3");
        a.gCBS.vCredPres = v("3");
        // Only gIBS is filled in this second item, so the output shows that gCBS is left out when
        // it is empty, while the first item shows both.
        TgCredPresCollectionItem& b = lista.New();
        b.nItem = 2;
        b.vBC = v("50");
        b.gIBS.cCredPres = TcCredPres::cp02;
        b.gIBS.pCredPres = q("2");
        b.gIBS.vCredPres = v("1");
    }
    {
        TgConsumoCollectionItem& i = ev(teDestItemConsPessoal).gConsumo.New();
        i.nItem = 4;
        i.vIBS = v("0.99");
        i.vCBS = v("1.98");
        i.gControleEstoque.qConsumo = q("1");
        i.gControleEstoque.uConsumo = QStringLiteral("UN");
        // The reference reuses the event's own key. Its nItem is an element inside
        // DFeReferenciado, whereas the item's own nItem is an attribute of gConsumo.
        i.DFeReferenciado.chaveAcesso = chave;
        i.DFeReferenciado.nItem = 4;
    }
    {
        TgPerecimentoCollectionItem& i = ev(tePerecPerdaRouboFurtoTranspContratAqu).gPerecimento.New();
        i.nItem = 5;
        i.vIBS = v("5");
        i.vCBS = v("6");
        i.gControleEstoque.qPerecimento = q("2.5");
        i.gControleEstoque.uPerecimento = QStringLiteral("L");
    }
    ev(teAceiteDebitoApuracaoNotaCredito).indAceitacao = TIndAceitacao::iaAceite;
    {
        TgImobilizacaoCollectionItem& i = ev(teImobilizacaoItem).gImobilizacao.New();
        i.nItem = 6;
        i.vIBS = v("12");
        i.vCBS = v("13");
        i.gControleEstoque.qImobilizado = q("1");
        i.gControleEstoque.uImobilizado = QStringLiteral("UN");
    }
    {
        TgConsumoCombCollectionItem& i = ev(teSolicApropCredCombustivel).gConsumoComb.New();
        i.nItem = 7;
        i.vIBS = v("40");
        i.vCBS = v("41");
        i.gControleEstoque.qComb = q("50.1234");
        i.gControleEstoque.uComb = QStringLiteral("LT");
    }
    {
        TgCreditoCollectionItem& i = ev(teSolicApropCredBensServicos).gCredito.New();
        i.nItem = 8;
        i.vCredIBS = v("9.9");
        i.vCredCBS = v("19.9");
    }
    // This kind and the next get opposite answers, 0 and 1, so exchanging their values would show
    // in the golden batch and in ReformSingleValues.
    ev(teManifPedTransfCredIBSSucessao).indAceitacao = TIndAceitacao::iaNaoAceite;
    ev(teManifPedTransfCredCBSSucessao).indAceitacao = TIndAceitacao::iaAceite;
}

} // namespace

TEST(EventoDetalhes, ReformKindsMatchTheGoldenBatch) {
    TEventoNFe lote;
    loteManual(lote);
    preencherReformaEvento(lote);
    // Guards the indexes: if an event were added or lost, the test stops here instead of giving a
    // long difference against the golden file.
    ASSERT_EQ(lote.Evento.Count(), 15);
    lote.GerarXml();
    conferirGolden(lote.XmlEnvio, "envEvento-reforma.xml");
    // The only alerts are the descriptions the layout made longer than its own limit.
    for (const QString& a : std::as_const(lote.ListaDeAlertas))
        EXPECT_TRUE(a.contains(QLatin1String("ID:P19/descEvento")) &&
                    a.contains(QStringLiteral("Tamanho maior que o máximo permitido")))
            << a.toStdString();
    // The loop above limits what the alerts may say, and this fixes their number, so a new
    // description that is too long or a lost alert is noticed.
    EXPECT_EQ(lote.ListaDeAlertas.size(), 6) << alertasEvento(lote).toStdString();
}

TEST(EventoDetalhes, ReformSingleValues) {
    TEventoNFe lote;
    loteManual(lote);
    preencherReformaEvento(lote);
    lote.Evento[1].InfEvento.detEvento.indAceitacao = TIndAceitacao::iaNaoAceite; // indQuitacao is fixed
    // Five digits where six are expected, to show that a short value is still written and gets an
    // alert.
    lote.Evento[0].InfEvento.detEvento.tpEventoAut = QStringLiteral("11011");
    lote.GerarXml();
    const Documento doc(lote);
    const QList<TOrtaXmlNode> eventos = doc.root().childNodes(QStringLiteral("evento"));
    // Both lambdas count events from 0 in the order of preencherReformaEvento(): 1 is the payment
    // kind, 5 the delivery date, 9 the debit acceptance, 13 and 14 the two succession kinds.
    auto det = [&](int i) { return eventos[i].findDescendant(QStringLiteral("detEvento")); };
    auto valor = [&](int i, const char* tag) { return det(i).childByName(QLatin1String(tag)).content(); };

    // The author type was filled for this event as for the others, but the layout of the generic
    // cancellation has no such element.
    EXPECT_TRUE(det(0).childByName(QStringLiteral("tpAutor")).isNull());
    EXPECT_EQ(valor(0, "tpEventoAut"), QStringLiteral("11011"));
    EXPECT_EQ(contar(lote, QStringLiteral("ID:HP22/tpEventoAut() - Tamanho menor que o mínimo permitido")), 1)
        << alertasEvento(lote).toStdString();
    EXPECT_EQ(valor(0, "descEvento"), QStringLiteral("Cancelamento de Evento"));
    EXPECT_EQ(valor(1, "indQuitacao"), QStringLiteral("1"));
    EXPECT_EQ(valor(1, "tpAutor"), QStringLiteral("2"));
    EXPECT_EQ(valor(5, "dPrevEntrega"), QStringLiteral("2027-01-15"));
    EXPECT_EQ(valor(9, "indAceitacao"), QStringLiteral("1"));
    // Event 13 was filled as not accepted and 14 as accepted, so the two related kinds have to
    // differ here.
    EXPECT_EQ(valor(13, "indAceitacao"), QStringLiteral("0"));
    EXPECT_EQ(valor(14, "indAceitacao"), QStringLiteral("1"));
    EXPECT_EQ(valor(9, "descEvento"),
              QStringLiteral("Aceite de débito na apuração por emissão de nota de crédito"));
}

TEST(EventoDetalhes, ReformGroupEdges) {
    TEventoNFe lote;
    loteManual(lote);
    TDetEvento& consumo = novoEvento(lote, teDestItemConsPessoal).detEvento;
    // Just the item number is set. The group is still written, with amounts of 0.00 and a quantity
    // of 0.0000, and the missing unit and referenced key each raise an alert.
    consumo.gConsumo.New().nItem = 1; // nothing filled
    TDetEvento& credito = novoEvento(lote, teSolicApropCredPres).detEvento;
    // A credit code alone is enough to get gIBS written. The untouched gCBS, and both groups in
    // the next item, are left out, while vBC is written in each item even though it was never set.
    TgCredPresCollectionItem& soIBS = credito.gCredPres.New();
    soIBS.nItem = 1;
    soIBS.gIBS.cCredPres = TcCredPres::cp05;
    TgCredPresCollectionItem& nenhum = credito.gCredPres.New();
    nenhum.nItem = 2;
    TDetEvento& bens = novoEvento(lote, teSolicApropCredBensServicos).detEvento;
    // One above the limit of 990: the 991 groups are written and a single alert reports it.
    for (int i = 1; i <= 991; ++i)
        bens.gCredito.New().nItem = i;
    novoEvento(lote, teImobilizacaoItem); // empty list: no group
    lote.GerarXml();

    const Documento doc(lote);
    const QList<TOrtaXmlNode> eventos = doc.root().childNodes(QStringLiteral("evento"));
    ASSERT_EQ(eventos.size(), 4);
    auto det = [&](int i) { return eventos[i].findDescendant(QStringLiteral("detEvento")); };

    const TOrtaXmlNode g = det(0).childByName(QStringLiteral("gConsumo"));
    EXPECT_EQ(g.attribute(QStringLiteral("nItem")), QStringLiteral("1"));
    EXPECT_EQ(g.childByName(QStringLiteral("vIBS")).content(), QStringLiteral("0.00"));
    EXPECT_EQ(g.childByName(QStringLiteral("vCBS")).content(), QStringLiteral("0.00"));
    EXPECT_EQ(
        g.childByName(QStringLiteral("gControleEstoque")).childByName(QStringLiteral("qConsumo")).content(),
        QStringLiteral("0.0000"));
    // The reference group is written although it is empty, and this is where the chaveAcesso alert
    // comes from.
    EXPECT_FALSE(g.childByName(QStringLiteral("DFeReferenciado")).isNull());
    EXPECT_EQ(contar(lote, QStringLiteral("uConsumo() - Nenhum valor informado")), 1);
    EXPECT_EQ(contar(lote, QStringLiteral("chaveAcesso() - Nenhum valor informado")), 1);

    const QList<TOrtaXmlNode> creditos = det(1).childNodes(QStringLiteral("gCredPres"));
    // Fatal on purpose, because both items are read by index just below.
    ASSERT_EQ(creditos.size(), 2);
    QStringList primeiro, segundo;
    for (const TOrtaXmlNode& f : creditos[0].childNodes())
        primeiro << f.name();
    for (const TOrtaXmlNode& f : creditos[1].childNodes())
        segundo << f.name();
    EXPECT_EQ(primeiro, (QStringList{QStringLiteral("vBC"), QStringLiteral("gIBS")}));
    EXPECT_EQ(segundo, QStringList{QStringLiteral("vBC")});
    EXPECT_EQ(creditos[0].findDescendant(QStringLiteral("cCredPres")).content(), QStringLiteral("05"));

    EXPECT_EQ(det(2).childNodes(QStringLiteral("gCredito")).size(), 991);
    EXPECT_EQ(contar(lote, QStringLiteral("gCredito() - Número de ocorrências maior que o máximo permitido - "
                                          "Máximo 990")),
              1)
        << alertasEvento(lote).toStdString();
    EXPECT_TRUE(det(3).childNodes(QStringLiteral("gImobilizacao")).isEmpty());
}

namespace {

// The elements under a node, depth first, by name.
void nomes(const TOrtaXmlNode& no, QStringList& saida) {
    // A name is added before its own children, so the list follows the order of the opening tags.
    // It doesn't show the depth: gControleEstoque and the qtde inside it stand side by side.
    for (const TOrtaXmlNode& f : no.childNodes()) {
        saida << f.name();
        nomes(f, saida);
    }
}

} // namespace

// Each reform writer on its own: the kind's code, its detEvento's elements in layout order, and the layout
// ids it names in an alert (an empty verAplic says which id its writer gives that element).
TEST(EventoDetalhes, EachReformWriterWritesItsOwnLayout) {
    // The opening shared by the kinds that write an author type. The generic cancellation has
    // none, so its row spells out its elements in full.
    const QString autor = QStringLiteral("descEvento cOrgaoAutor tpAutor verAplic ");
    const struct {
        TOrtaTipoEvento tipo;
        const char* codigo;
        QString elementos;
        // The layout id that an alert about verAplic carries. It is P21 for the generic
        // cancellation and P22 for the others, so it also tells which writer produced the element.
        const char* idVerAplic;
    } casos[] = {
        {teCancGenerico, "110001", QStringLiteral("descEvento cOrgaoAutor verAplic tpEventoAut nProtEvento"),
         "P21"},
        {tePagIntegLibCredPresAdq, "112110", autor + QStringLiteral("indQuitacao"), "P22"},
        {teImporALCZFM, "112120", autor + QStringLiteral("gConsumo vIBS vCBS gControleEstoque qtde unidade"),
         "P22"},
        {tePerecPerdaRouboFurtoTranspContratFornec, "112130",
         autor +
             QStringLiteral("gPerecimento vIBS vCBS gControleEstoque qPerecimento uPerecimento vIBS vCBS"),
         "P22"},
        {teFornecNaoRealizPagAntec, "112140",
         autor + QStringLiteral("gItemNaoFornecido vIBS vCBS gControleEstoque qNaoFornecida uNaoFornecida"),
         "P22"},
        {teAtualizacaoDataPrevisaoEntrega, "112150", autor + QStringLiteral("dPrevEntrega"), "P22"},
        {teSolicApropCredPres, "211110",
         autor + QStringLiteral("gCredPres vBC gIBS cCredPres pCredPres vCredPres gCBS cCredPres pCredPres "
                                "vCredPres gCredPres vBC gIBS cCredPres pCredPres vCredPres"),
         "P22"},
        {teDestItemConsPessoal, "211120",
         autor + QStringLiteral("gConsumo vIBS vCBS gControleEstoque qConsumo uConsumo DFeReferenciado "
                                "chaveAcesso nItem"),
         "P22"},
        {tePerecPerdaRouboFurtoTranspContratAqu, "211124",
         autor + QStringLiteral("gPerecimento vIBS vCBS gControleEstoque qPerecimento uPerecimento"), "P22"},
        {teAceiteDebitoApuracaoNotaCredito, "211128", autor + QStringLiteral("indAceitacao"), "P22"},
        {teImobilizacaoItem, "211130",
         autor + QStringLiteral("gImobilizacao vIBS vCBS gControleEstoque qImobilizado uImobilizado"), "P22"},
        {teSolicApropCredCombustivel, "211140",
         autor + QStringLiteral("gConsumoComb vIBS vCBS gControleEstoque qComb uComb"), "P22"},
        {teSolicApropCredBensServicos, "211150", autor + QStringLiteral("gCredito vCredIBS vCredCBS"), "P22"},
        {teManifPedTransfCredIBSSucessao, "212110", autor + QStringLiteral("indAceitacao"), "P22"},
        {teManifPedTransfCredCBSSucessao, "212120", autor + QStringLiteral("indAceitacao"), "P22"},
    };
    // The model of every kind, filled as for the golden batch, one kind per batch here.
    TEventoNFe modelo;
    preencherReformaEvento(modelo);
    ASSERT_EQ(modelo.Evento.Count(), int(std::size(casos)));
    for (int i = 0; i < int(std::size(casos)); ++i) {
        const auto& c = casos[i];
        SCOPED_TRACE(c.codigo);
        // Rows and model events are paired by position alone. A difference in order stops the test
        // here, before a detail could be checked against another kind's layout.
        ASSERT_EQ(modelo.Evento[i].InfEvento.tpEvento, c.tipo);
        TEventoNFe lote;
        loteManual(lote);
        TInfEvento& ev = novoEvento(lote, c.tipo);
        // Replaces the whole detail, including the defaults from novoEvento(), so the kind is
        // written with the same data as in the golden batch but in a batch of its own.
        ev.detEvento = modelo.Evento[i].InfEvento.detEvento;
        lote.GerarXml();
        const Documento doc(lote);
        const TOrtaXmlNode det = doc.root().findDescendant(QStringLiteral("detEvento"));
        // Fatal, since the checks below read from this element; the failure prints the message
        // that lacked it.
        ASSERT_FALSE(det.isNull()) << lote.XmlEnvio.toStdString();
        EXPECT_EQ(doc.root().findDescendant(QStringLiteral("tpEvento")).content(), QLatin1String(c.codigo));
        EXPECT_FALSE(det.attribute(QStringLiteral("versao")).isEmpty());
        QStringList obtidos;
        nomes(det, obtidos);
        EXPECT_EQ(obtidos.join(QLatin1Char(' ')), c.elementos);

        // The batch is written a second time with this field empty. It was filled in the first
        // run, so the alert counted below can only come from this one. The layout checks are
        // already done, because doc still holds the first message.
        ev.detEvento.verAplic.clear();
        lote.GerarXml();
        EXPECT_EQ(contar(lote, QStringLiteral("ID:%1/verAplic").arg(QLatin1String(c.idVerAplic))), 1)
            << alertasEvento(lote).toStdString();
    }
}
