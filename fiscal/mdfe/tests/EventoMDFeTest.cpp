/*
 * Checks how TEventoMDFe turns an event into XML and how TRetEventoMDFe reads an answer or a
 * processed event back. On the writing side an event is added to the collection and adjusted,
 * GerarXml fills in the Id, the alerts and XmlEnvio, and the text is compared with fragments, a
 * golden file or a schema. On the reading side the text goes into XmlRetorno before LerXml runs,
 * and both its result and the filled fields are checked. The processed closing joins the two: a
 * written event and an answer are wrapped together and read as one document. Event dates and the
 * -03:00 offset are fixed, so the results do not depend on the machine's clock or zone.
 */
#include "MDFeTesteComum.h"
#include "MDFeTestes.h"
#include "OrtaDFeUtil.h"
#include "OrtaMDFeEvento.h"

using namespace mdfeteste;

namespace {

// Cuts one element out of the event XML and gives its opening tag the MDF-e namespace, so that it
// can be validated as a document of its own; inside the event the tag carries no xmlns. The
// opening tag must have no attributes, otherwise the search misses it and the result is empty.
QString detalhe(const QString& xml, const QString& elemento) {
    const qsizetype i = xml.indexOf(QLatin1Char('<') + elemento + QLatin1Char('>'));
    const QString fim = QStringLiteral("</") + elemento + QLatin1Char('>');
    const qsizetype j = xml.indexOf(fim);
    // A missing closing tag leaves j at -1, which is below any valid i, so this one comparison
    // covers it too.
    if (i < 0 || j < i)
        return QString();
    // The copy starts after the old opening tag and runs through the closing one. For evCancMDFe,
    // 10 characters long, it skips 12: the name plus the two angle brackets.
    return QStringLiteral("<%1 xmlns=\"%2\">").arg(elemento, QLatin1String(kNamespaceMDFe)) +
           xml.mid(i + elemento.size() + 2, j + fim.size() - i - elemento.size() - 2);
}

// Holds one TEventoMDFe per test, with layout and time zone already set. A test calls novo,
// completes the fields its event type needs and then calls gerar.
class EventoMDFeEscrita : public testing::Test {
protected:
    void SetUp() override {
        ev.Versao = QStringLiteral("3.00");
        // Manual mode takes the offset from TimeZoneStr; the dhEvento assertions rely on the
        // -03:00 given here.
        ev.TimeZoneConf.ModoDeteccao = TTimeZoneModoDeteccao::tzManual;
        ev.TimeZoneConf.TimeZoneStr = QStringLiteral("-03:00");
    }
    // Appends an event with the fields common to the types tested and returns a reference into the
    // collection, so later changes by the caller reach the next gerar. CNPJCPF and cOrgao are left
    // unset on purpose of the callers: the cancellation test expects the generator to supply both.
    TInfEvento& novo(TOrtaTipoEvento tipo) {
        TInfEvento& e = ev.Evento.New().InfEvento;
        e.tpAmbiente = TOrtaTipoAmbiente::taHomologacao;
        e.Chave = kChave;
        e.DataEvento = QDateTime(QDate(2024, 5, 11), QTime(8, 0, 0));
        e.TpEvento = tipo;
        e.nSeqEvento = 1;
        e.DetEvento.nProt = QStringLiteral("935240000012345");
        return e;
    }
    // Can be called again after changing the event: XmlEnvio then holds the new document, as the
    // closing test requires.
    QString gerar() {
        ev.GerarXml();
        return ev.XmlEnvio;
    }
    TEventoMDFe ev;
};

TEST_F(EventoMDFeEscrita, CancellationHasTheFullIdAndValidDetail) {
    TInfEvento& e = novo(TOrtaTipoEvento::teCancelamento);
    e.DetEvento.xJust = QStringLiteral("Carga desistida pelo cliente");
    const QString xml = gerar();
    // The Id is "ID", the event code, the access key and the sequence number padded to two digits:
    // 2 + 6 + 44 + 2 = 54 characters. GerarXml writes it back into the event.
    EXPECT_EQ(e.Id, QStringLiteral("ID110111") + kChave + QStringLiteral("01"));
    EXPECT_EQ(e.Id.size(), 54);
    EXPECT_TRUE(ev.ListaDeAlertas.isEmpty()) << ev.ListaDeAlertas.join(QLatin1Char('\n')).toStdString();
    // novo gives no state code, so 35 has to come from the generator.
    EXPECT_TRUE(xml.contains(QStringLiteral("<cOrgao>35</cOrgao>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<CNPJ>11222333000181</CNPJ>"))); // taken from the key
    EXPECT_TRUE(xml.contains(QStringLiteral("<dhEvento>2024-05-11T08:00:00-03:00</dhEvento>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<descEvento>Cancelamento</descEvento>")));
    // Only the detail is validated here, against the schema of that event type; errosSchema
    // returns an empty text when it finds no error.
    EXPECT_EQ(errosSchema(detalhe(xml, QStringLiteral("evCancMDFe")), "evCancMDFe_v3.00.xsd"), "");
    EXPECT_EQ(ev.ObterNomeArquivo(TOrtaTipoEvento::teCancelamento), kChave + QStringLiteral("-can-eve.xml"));
    // An event type without a file name of its own raises an exception instead of yielding a
    // made-up name.
    EXPECT_THROW(ev.ObterNomeArquivo(TOrtaTipoEvento::teCCe), EventoException);
}

// Generates the same event twice, first without and then with the third-party flag, so that the
// optional tag is seen both absent and present.
TEST_F(EventoMDFeEscrita, ClosingMatchesGolden) {
    TInfEvento& e = novo(TOrtaTipoEvento::teEncerramento);
    // Given with punctuation, unlike the cancellation test, which leaves this field empty.
    e.CNPJCPF = QStringLiteral("11.222.333/0001-81");
    e.DetEvento.dtEnc = QDate(2024, 5, 11);
    e.DetEvento.cUF = 33;
    e.DetEvento.cMun = 3304557;
    // indEncPorTerceiro still has its default here, and the tag must be left out altogether, not
    // written with a negative value.
    const QString semTerceiro = gerar();
    EXPECT_FALSE(semTerceiro.contains(QStringLiteral("indEncPorTerceiro")));
    e.DetEvento.indEncPorTerceiro = TIndicador::tiSim;
    const QString xml = gerar();
    conferirGolden(xml, "evento-encerramento.xml");
    EXPECT_EQ(errosSchema(detalhe(xml, QStringLiteral("evEncMDFe")), "evEncMDFe_v3.00.xsd"), "");
}

// Runs a table of variations on one valid cancellation. Each case changes only what its rule
// needs, then looks for a fragment that must appear, one that must not and an alert.
TEST_F(EventoMDFeEscrita, IdentityAuthorDateAndDetailRules) {
    // A null `ausente` or `alerta` means there is nothing to check; `esperado` is used without a
    // null test, so every case must give it.
    struct Caso {
        const char* nome;
        std::function<void(TEventoMDFe&, TInfEvento&)> preparar;
        const char* esperado; // in the document
        const char* ausente;  // not in the document
        const char* alerta;   // in the alerts
    };
    // The issuer's CPF is padded with three zeros to fill the 14 positions of the key: 12345678909
    // becomes 00012345678909. With series 920 the event must name the author by CPF, using the
    // last 11 digits.
    const QString chave920 = OrtaDFeUtil::GerarChaveAcesso(
        35, QDateTime(QDate(2024, 5, 10), QTime()), QStringLiteral("00012345678909"), 920, 7, 1, 1234567, 58);
    // The version rule compares text, not numbers: "3.0" already loses the offset that "3.00"
    // writes. A short key raises an alert but the XML is still produced, and its expected Id has
    // no closing quote because only the beginning is compared. The closing by the tax authority
    // keeps the justification set in the loop, yet nothing of it may reach detEvento.
    const Caso casos[] = {
        {"short key", [](TEventoMDFe&, TInfEvento& e) { e.Chave = QStringLiteral("3524051122"); },
         "<infEvento Id=\"ID1101113524051122", nullptr, "ID de Evento inválido"},
        {"CPF issuer by series 920",
         [&](TEventoMDFe&, TInfEvento& e) {
             // Key and author change together, so both describe the same CPF issuer.
             e.Chave = chave920;
             e.CNPJCPF = QStringLiteral("00012345678909");
         },
         "<CPF>12345678909</CPF>", "<CNPJ>", nullptr},
        {"no offset outside 3.00",
         [](TEventoMDFe& alvo, TInfEvento&) { alvo.Versao = QStringLiteral("3.0"); },
         "<dhEvento>2024-05-11T08:00:00</dhEvento>", "-03:00", nullptr},
        {"given state code", [](TEventoMDFe&, TInfEvento& e) { e.SetcOrgao(91); }, "<cOrgao>91</cOrgao>",
         nullptr, nullptr},
        {"closing by the tax authority has an empty detail",
         [](TEventoMDFe&, TInfEvento& e) { e.TpEvento = TOrtaTipoEvento::teEncerramentoFisco; },
         "<detEvento versaoEvento=\"3.00\"></detEvento>", "descEvento", nullptr},
        {"payment trips zero-padded",
         [](TEventoMDFe&, TInfEvento& e) {
             e.TpEvento = TOrtaTipoEvento::tePagamentoOperacao;
             // Both trip fields are written with five digits, so 1 becomes 00001.
             e.DetEvento.infViagens.qtdViagens = 1;
             e.DetEvento.infViagens.nroViagem = 1;
             TinfPagCollectionItem& p = e.DetEvento.infPag.New();
             p.CNPJCPF = QStringLiteral("11222333000181");
             // parse returns an optional-like value; the dereference is valid because the literal
             // is a well-formed amount.
             p.vContrato = *ortaga::Currency::parse(QStringLiteral("10.5"));
             p.indPag = TIndPag::ipPrazo;
             // Payment by instalments needs at least this entry; its single instalment carries the
             // whole contract value, 10.5.
             TInfPrazoCollectionItem& pr = p.infPrazo.New();
             pr.nParcela = 1;
             pr.dVenc = QDate(2024, 6, 1);
             pr.vParcela = p.vContrato;
             // Only the PIX key is filled in the bank group, hence the check that no codBanco tag
             // appears.
             p.infBanc.PIX = QStringLiteral("pix@exemplo.com.br");
         },
         "<qtdViagens>00001</qtdViagens><nroViagem>00001</nroViagem>", "<codBanco>", nullptr},
        {"only the first event is written",
         [](TEventoMDFe& alvo, TInfEvento&) {
             TInfEvento& outro = alvo.Evento.New().InfEvento;
             // A 44-digit key made of 41 and 42 ones. Its start, 41111111, does not occur in the
             // first event, so finding it would prove that the second one leaked into the
             // document.
             outro.Chave = QStringLiteral("41") + QString(42, QLatin1Char('1'));
             outro.TpEvento = TOrtaTipoEvento::teInclusaoCondutor;
         },
         "<tpEvento>110111</tpEvento>", "41111111", nullptr},
    };
    for (const Caso& c : casos) {
        // A fresh object for each case keeps events and alerts of one case out of the next; only
        // the time zone settings come from the fixture.
        TEventoMDFe evento;
        evento.Versao = QStringLiteral("3.00");
        evento.TimeZoneConf = ev.TimeZoneConf;
        TInfEvento& e = evento.Evento.New().InfEvento;
        e.Chave = kChave;
        e.DataEvento = QDateTime(QDate(2024, 5, 11), QTime(8, 0, 0));
        // Cases that do not set a type stay a cancellation, which is why several expected
        // fragments contain 110111.
        e.TpEvento = TOrtaTipoEvento::teCancelamento;
        e.nSeqEvento = 1;
        e.DetEvento.nProt = QStringLiteral("935240000012345");
        e.DetEvento.xJust = QStringLiteral("Justificativa longa o bastante");
        // Must come after the defaults, since the case overrides them, and before GerarXml.
        c.preparar(evento, e);
        evento.GerarXml();
        const QString xml = evento.XmlEnvio;
        const QString alertas = evento.ListaDeAlertas.join(QLatin1Char('\n'));
        EXPECT_TRUE(xml.contains(QString::fromUtf8(c.esperado))) << c.nome << "\n" << xml.toStdString();
        if (c.ausente) {
            EXPECT_FALSE(xml.contains(QString::fromUtf8(c.ausente))) << c.nome << "\n" << xml.toStdString();
        }
        // Cases without an expected alert do not assert that the list is empty.
        if (c.alerta) {
            EXPECT_TRUE(alertas.contains(QString::fromUtf8(c.alerta))) << c.nome << "\n"
                                                                       << alertas.toStdString();
        }
        // Holds for every case: the event is written as a single line.
        EXPECT_FALSE(xml.contains(QLatin1Char('\n'))) << c.nome;
    }
}

// ---- Answers and processed events

const QString kResposta =
    QStringLiteral("<retEventoMDFe versao=\"3.00\" xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><infEvento "
                   "Id=\"ID935240000000077\">"
                   "<tpAmb>2</tpAmb><verAplic>RS1</verAplic><cOrgao>35</cOrgao><cStat>%1</"
                   "cStat><xMotivo>Evento registrado e vinculado a MDF-e</xMotivo>"
                   "<chMDFe>35240511222333000181580010000012341202405100</chMDFe><tpEvento>%2</"
                   "tpEvento><xEvento>Encerramento</xEvento>"
                   "<nSeqEvento>1</nSeqEvento><dhRegEvento>2024-05-11T08:00:05-03:00</"
                   "dhRegEvento><nProt>935240000000077</nProt>"
                   "</infEvento></retEventoMDFe>");

// Stores the text and reads it. The result is false for a refused text, but true does not mean
// that an event was found; callers check the item count as well. The template kResposta takes the
// status as %1 and the event code as %2.
bool lerResposta(TRetEventoMDFe& r, const QString& xml) {
    r.XmlRetorno = xml;
    return r.LerXml();
}

// Reads a plain answer first, then builds a complete processed closing from a generated event plus
// the same answer and reads that.
TEST(EventoMDFeResposta, RegisteredAnswerAndProcessedClosing) {
    TRetEventoMDFe r;
    ASSERT_TRUE(lerResposta(r, kResposta.arg(QStringLiteral("135"), QStringLiteral("110112"))));
    // Fatal, because the following lines index the first item.
    ASSERT_EQ(r.retEvento.Count(), 1);
    // The status stands only inside infEvento in the text, so finding it on the outer object shows
    // that the reader copies it up.
    EXPECT_EQ(r.cStat, 135);
    EXPECT_EQ(r.tpAmb, TOrtaTipoAmbiente::taHomologacao);
    EXPECT_EQ(r.retEvento[0].nProt, QStringLiteral("935240000000077"));
    EXPECT_EQ(r.retEvento[0].tpEvento, TOrtaTipoEvento::teEncerramento);
    // Each item keeps its own source text, beginning at infEvento and not at the answer's root.
    EXPECT_TRUE(r.retEvento[0].XML.startsWith(QStringLiteral("<infEvento")));

    // The processed closing: the signed event and the answer.
    TEventoMDFe ev;
    ev.Versao = QStringLiteral("3.00");
    ev.TimeZoneConf.ModoDeteccao = TTimeZoneModoDeteccao::tzManual;
    ev.TimeZoneConf.TimeZoneStr = QStringLiteral("-03:00");
    TInfEventoCollectionItem& item = ev.Evento.New();
    TInfEvento& e = item.InfEvento;
    e.tpAmbiente = TOrtaTipoAmbiente::taHomologacao;
    e.Chave = kChave;
    e.DataEvento = QDateTime(QDate(2024, 5, 11), QTime(8, 0, 0));
    e.TpEvento = TOrtaTipoEvento::teEncerramento;
    e.nSeqEvento = 1;
    e.DetEvento.nProt = QStringLiteral("935240000012345");
    e.DetEvento.dtEnc = QDate(2024, 5, 11);
    e.DetEvento.cUF = 33;
    e.DetEvento.cMun = 3304557;
    // The signature fields are filled by hand, so the Id must be rebuilt here: GerarXml, which
    // computes it, has not run yet. Code, key and sequence must match the event above.
    item.signature.URI = QStringLiteral("#") + QStringLiteral("ID110112") + kChave + QStringLiteral("01");
    item.signature.DigestValue = QStringLiteral("ZGlnZXN0");
    item.signature.SignatureValue = QStringLiteral("YXNzaW5hdHVyYQ==");
    item.signature.X509Certificate = QStringLiteral("Y2VydA==");
    ev.GerarXml();
    // An XML declaration is only allowed at the start of a document, so the part up to the last
    // "?>" is dropped before the event is nested. If there is none, section returns the whole
    // text.
    const QString proc =
        QStringLiteral("<procEventoMDFe versao=\"3.00\" xmlns=\"http://www.portalfiscal.inf.br/mdfe\">") +
        ev.XmlEnvio.section(QStringLiteral("?>"), -1) +
        kResposta.arg(QStringLiteral("135"), QStringLiteral("110112")) + QStringLiteral("</procEventoMDFe>");
    TRetEventoMDFe p;
    ASSERT_TRUE(lerResposta(p, proc));
    EXPECT_EQ(p.versao, QStringLiteral("3.00"));
    // InfEvento holds the event that was sent, while retEvento holds the answer to it; a processed
    // document fills both.
    EXPECT_EQ(p.InfEvento.TpEvento, TOrtaTipoEvento::teEncerramento);
    EXPECT_EQ(p.InfEvento.DetEvento.dtEnc, QDate(2024, 5, 11));
    EXPECT_EQ(p.InfEvento.DetEvento.cUF, 33);
    EXPECT_EQ(p.InfEvento.DetEvento.cMun, 3304557);
    EXPECT_EQ(p.InfEvento.DetEvento.nProt, QStringLiteral("935240000012345"));
    // The closing was written without this tag, and its absence reads as tiNao.
    EXPECT_EQ(p.InfEvento.DetEvento.indEncPorTerceiro, TIndicador::tiNao);
    EXPECT_EQ(p.signature.DigestValue, QStringLiteral("ZGlnZXN0"));
    EXPECT_EQ(p.retEvento.Count(), 1);
}

// Separates texts that are refused from odd ones that are accepted but yield nothing.
TEST(EventoMDFeResposta, OddShapesAndRefusals) {
    struct Caso {
        const char* nome;
        QString xml;
        bool resultado;
        int itens;
    };
    // Root names are case-sensitive, and an unknown root still returns true with no items. A bad
    // status or a missing tpAmb returns false although the item has already been added, hence the
    // count of 1. The declaration case would give a valid 135 if the entity were expanded.
    const Caso casos[] = {
        {"capital P is no known root", QStringLiteral("<ProcEventoMDFe><eventoMDFe/></ProcEventoMDFe>"), true,
         0},
        {"event without body", QStringLiteral("<eventoMDFe versao=\"3.00\"></eventoMDFe>"), true, 0},
        {"processed event without event", QStringLiteral("<procEventoMDFe versao=\"3.00\"></procEventoMDFe>"),
         false, 0},
        {"status with a stray letter", kResposta.arg(QStringLiteral("13a5"), QStringLiteral("110112")), false,
         1},
        {"answer without environment",
         QString(kResposta.arg(QStringLiteral("135"), QStringLiteral("110112")))
             .remove(QStringLiteral("<tpAmb>2</tpAmb>")),
         false, 1},
        {"document type declaration",
         QStringLiteral("<!DOCTYPE r [<!ENTITY e \"135\">]>") +
             kResposta.arg(QStringLiteral("&e;"), QStringLiteral("110112")),
         false, 0},
        {"empty", QString(), false, 0},
    };
    for (const Caso& c : casos) {
        TRetEventoMDFe r;
        EXPECT_EQ(lerResposta(r, c.xml), c.resultado) << c.nome;
        EXPECT_EQ(r.retEvento.Count(), c.itens) << c.nome;
        // The outer status stays 0 in every case, even for the answer without environment, whose
        // own 135 is well formed.
        EXPECT_EQ(r.cStat, 0) << c.nome;
    }
    // A code outside the MDF-e table reads as unmapped and no detail is read.
    TRetEventoMDFe r;
    ASSERT_TRUE(lerResposta(
        r, QStringLiteral("<eventoMDFe><infEvento Id=\"x\"><tpAmb>1</tpAmb><tpEvento>110113</tpEvento>"
                          "<detEvento versaoEvento=\"3.00\"><evEncMDFe><nProt>1</nProt></evEncMDFe>"
                          "</detEvento></infEvento></eventoMDFe>")));
    EXPECT_EQ(r.InfEvento.TpEvento, TOrtaTipoEvento::teNaoMapeado);
    EXPECT_TRUE(r.InfEvento.DetEvento.nProt.isEmpty());
    // The detail version is an attribute of detEvento itself, so it is read even when the content
    // is skipped.
    EXPECT_EQ(r.InfEvento.VersaoEvento, QStringLiteral("3.00"));
}

} // namespace
