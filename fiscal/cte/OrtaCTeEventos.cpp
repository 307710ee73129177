/*
 * Builds the XML requests for CT-e events, situation queries and number voiding, and reads the
 * answers back into model objects. An event request runs from TEventoCTe::GerarXml through
 * detalhe, which chooses the group by event type and hands the longer ones to methods of their
 * own; the finished text ends in XmlEnvio. The readers parse with ler and copy nodes through small
 * helpers that turn absent or malformed content into neutral values. TRetConsSitCTe::LerXml reads
 * its embedded events by running TRetEventoCTe::LerXml on the XML of each one. Two separate tables
 * tie event types to group names, one for writing and one for reading.
 */
#include "OrtaCTeEventos.h"

#include "DFeDataHora.h"
#include "DFeFusoHorario.h"
#include "OrtaDFeUtil.h"
#include "OrtaUtil.h"
#include "xml/OrtaXmlBase.h"
#include "xml/OrtaXmlDom.h"
#include "xml/dfeConversao.h"

#include <QRegularExpression>

namespace ortaga::fiscal::cte {

using enum TOrtaTipoCampo;
namespace conv = dfeConversaoCTe;

namespace {

// One row per event type: the text written as descEvento and the name of the group placed inside
// detEvento. Both are converted with fromLatin1, so they have to stay plain ASCII.
struct TipoEventoCTe {
    TOrtaTipoEvento tipo;
    const char* descricao;
    const char* grupo; // null: registered by the authority, never written
};

// A type missing from this table gets an empty description from DescEvento and no detail group
// from detalhe. A new row with a group also needs its case in the switch of detalhe.
const TipoEventoCTe kTiposEvento[] = {
    {TOrtaTipoEvento::teCCe, "Carta de Correcao", "evCCeCTe"},
    {TOrtaTipoEvento::teCancelamento, "Cancelamento", "evCancCTe"},
    {TOrtaTipoEvento::teEPEC, "EPEC", "evEPECCTe"},
    {TOrtaTipoEvento::teMultiModal, "Registro Multimodal", "evRegMultimodal"},
    {TOrtaTipoEvento::teGTV, "Informacoes da GTV", "evGTV"},
    {TOrtaTipoEvento::teComprEntrega, "Comprovante de Entrega do CT-e", "evCECTe"},
    {TOrtaTipoEvento::teCancComprEntrega, "Cancelamento do Comprovante de Entrega do CT-e", "evCancCECTe"},
    {TOrtaTipoEvento::teInsucessoEntregaCTe, "Insucesso na Entrega do CT-e", "evIECTe"},
    {TOrtaTipoEvento::teCancInsucessoEntregaCTe, "Cancelamento do Insucesso de Entrega do CT-e",
     "evCancIECTe"},
    {TOrtaTipoEvento::teVinculoPgto, "Vinculacao do Pagamento", "evVincPgto"},
    {TOrtaTipoEvento::teCancVinculoPgto, "Cancelamento da vinculacao do pagamento", "evCancVincPgto"},
    {TOrtaTipoEvento::tePrestDesacordo, "Prestacao do Servico em Desacordo", "evPrestDesacordo"},
    {TOrtaTipoEvento::teCancPrestDesacordo, "Cancelamento Prestacao do Servico em Desacordo",
     "evCancPrestDesacordo"},
    {TOrtaTipoEvento::teMDFeAutorizado2, "MDF-e Autorizado", nullptr},
    {TOrtaTipoEvento::teMDFeCancelado2, "MDF-e Cancelado", nullptr},
    {TOrtaTipoEvento::teRegistroPassagemMDFe, "", nullptr},
};

// The pointer leads into the static table, so it stays valid and nobody frees it. A type that is
// not listed gives null, which callers have to test before reading the row.
const TipoEventoCTe* tipoEvento(TOrtaTipoEvento t) {
    for (const TipoEventoCTe& e : kTiposEvento)
        if (e.tipo == t)
            return &e;
    return nullptr;
}

// Groups the reader takes the detail from, by event type.
const struct {
    // This table is independent of kTiposEvento: teMDFeAutorizado2 and teRegistroPassagemMDFe have
    // a group to be read here, though the writing table gives them none. A type without a row here
    // has its event header read but not its detail.
    TOrtaTipoEvento tipo;
    const char* grupo;
} kGruposLidos[] = {
    {TOrtaTipoEvento::teCCe, "evCCeCTe"},
    {TOrtaTipoEvento::teCancelamento, "evCancCTe"},
    {TOrtaTipoEvento::teEPEC, "evEPECCTe"},
    {TOrtaTipoEvento::teMultiModal, "evRegMultimodal"},
    {TOrtaTipoEvento::tePrestDesacordo, "evPrestDesacordo"},
    {TOrtaTipoEvento::teGTV, "evGTV"},
    {TOrtaTipoEvento::teMDFeAutorizado2, "evCTeAutorizadoMDFe"},
    {TOrtaTipoEvento::teComprEntrega, "evCECTe"},
    {TOrtaTipoEvento::teCancComprEntrega, "evCancCECTe"},
    {TOrtaTipoEvento::teCancPrestDesacordo, "evCancPrestDesacordo"},
    {TOrtaTipoEvento::teInsucessoEntregaCTe, "evIECTe"},
    {TOrtaTipoEvento::teCancInsucessoEntregaCTe, "evCancIECTe"},
    {TOrtaTipoEvento::teRegistroPassagemMDFe, "evCTeRegPassagemAutoMDFe"},
};

// Accepting a null parent lets the readers ask for a field without testing the node first.
// Surrounding blanks are dropped, so the number and code conversions built on this see the bare
// value.
QString texto(const TOrtaXmlNode& pai, const char* tag) {
    return pai.isNull() ? QString() : pai.childByName(QString::fromLatin1(tag)).content().trimmed();
}

// toInt gives 0 for empty, non-numeric or overflowing text, so an absent tag and a written "0"
// look the same to the caller.
int inteiro(const TOrtaXmlNode& pai, const char* tag) {
    return texto(pai, tag).toInt();
}

// A text that is no date-time reads as none.
QDateTime dataHora(const TOrtaXmlNode& pai, const char* tag) {
    try {
        return DataHoraDFe::Ler(texto(pai, tag));
    } catch (const EOrtaException&) {
        return {};
    }
}

// Date-only counterpart of dataHora, with an invalid QDate for unreadable text. Only
// EOrtaException is absorbed, so one bad date does not make the whole answer unreadable.
QDate data(const TOrtaXmlNode& pai, const char* tag) {
    try {
        return DataHoraDFe::LerData(texto(pai, tag));
    } catch (const EOrtaException&) {
        return {};
    }
}

// Text that Currency::parse rejects becomes a default Currency instead of failing the read.
Currency moeda(const TOrtaXmlNode& pai, const char* tag) {
    return Currency::parse(texto(pai, tag)).value_or(Currency());
}

// Only the exact code "1" means production; an empty or unknown code reads as homologation. The
// protocol in TRetConsSitCTe::LerXml does not use this and refuses unknown codes instead.
TOrtaTipoAmbiente ambiente(const QString& codigo) {
    return codigo == QLatin1String("1") ? TOrtaTipoAmbiente::taProducao : TOrtaTipoAmbiente::taHomologacao;
}

// An unknown code reads as the first value of the enumeration.
template <typename E> E codigo(E (*ler)(bool&, const QString&), const QString& s) {
    bool ok = false;
    const E e = ler(ok, s);
    return ok ? e : E{};
}

// lerCorpo chooses the detail group by this result, so an unknown code is handled like the zero
// value of TOrtaTipoEvento.
TOrtaTipoEvento tipoLido(const QString& s) {
    return codigo(&conv::StrToTpEventoCTe, s);
}

// The CNPJ wins when both tags are filled; the CPF is looked up only when the CNPJ is absent or
// empty.
QString cnpjOuCpf(const TOrtaXmlNode& pai) {
    const QString cnpj = texto(pai, "CNPJ");
    return cnpj.isEmpty() ? texto(pai, "CPF") : cnpj;
}

// A null node leaves p as it was, without clearing it.
void lerRemDest(const TOrtaXmlNode& no, TInfRemDest& p) {
    if (no.isNull())
        return;
    p.CNPJCPF = cnpjOuCpf(no);
    p.IE = texto(no, "IE");
    p.UF = texto(no, "UF");
    p.xNome = texto(no, "xNome");
}

// Fills the event from its infEvento node, going one level deeper at a time: header, detEvento,
// then the group of the type. Each missing level ends the read there, and the fields below it keep
// the values they had.
void lerCorpo(const TOrtaXmlNode& inf, TInfEvento& ev) {
    if (inf.isNull())
        return;
    ev.Id = inf.attribute(QStringLiteral("Id"));
    ev.tpAmb = ambiente(texto(inf, "tpAmb"));
    // An absent cOrgao reads as 0, the value for which the getter cOrgao() falls back to the first
    // two digits of the key.
    ev.SetcOrgao(inteiro(inf, "cOrgao"));
    ev.CNPJ = cnpjOuCpf(inf);
    ev.chCTe = texto(inf, "chCTe");
    ev.dhEvento = dataHora(inf, "dhEvento");
    // The type has to be read before the detail, because the search in kGruposLidos below compares
    // against it.
    ev.tpEvento = tipoLido(texto(inf, "tpEvento"));
    ev.nSeqEvento = inteiro(inf, "nSeqEvento");
    const TOrtaXmlNode det = inf.childByName(QStringLiteral("detEvento"));
    if (det.isNull())
        return;
    ev.versaoEvento = det.attribute(QStringLiteral("versaoEvento"));
    // Stays null when the type has no row in kGruposLidos; the header and versaoEvento are then
    // all that is read.
    const char* nomeGrupo = nullptr;
    for (const auto& g : kGruposLidos)
        if (g.tipo == ev.tpEvento)
            nomeGrupo = g.grupo;
    if (!nomeGrupo)
        return;
    const TOrtaXmlNode g = det.childByName(QString::fromLatin1(nomeGrupo));
    if (g.isNull())
        return;
    // One flat structure serves all event types. Each tag is looked up in whatever group was
    // found, so those that do not belong to the type simply come back empty, zero or invalid.
    TDetEvento& d = ev.detEvento;
    d.descEvento = texto(g, "descEvento");
    d.nProt = texto(g, "nProt");
    d.xJust = texto(g, "xJust");
    d.vICMS = moeda(g, "vICMS");
    d.vICMSST = moeda(g, "vICMSST");
    d.vTPrest = moeda(g, "vTPrest");
    d.vCarga = moeda(g, "vCarga");
    // The EPEC taker's fields sit in its own group.
    TOrtaXmlNode toma = g.childByName(QStringLiteral("toma4"));
    // detalheEPEC writes toma04 for version 2.00 and toma4 for the others. The reader does not
    // check the version, it tries both names.
    if (toma.isNull())
        toma = g.childByName(QStringLiteral("toma04"));
    // Events without a taker group carry UF, CNPJ or CPF, and IE directly in their own group, so
    // the same fields are then read from g.
    const TOrtaXmlNode origemToma = toma.isNull() ? g : toma;
    d.toma = codigo(&conv::StrToTpTomador, texto(origemToma, "toma"));
    d.UF = texto(origemToma, "UF");
    d.CNPJCPF = cnpjOuCpf(origemToma);
    d.IE = texto(origemToma, "IE");
    d.modal = codigo(&dfeConversao::StrToTpModal, texto(g, "modal"));
    d.UFIni = texto(g, "UFIni");
    d.UFFim = texto(g, "UFFim");
    d.xOBS = texto(g, "xOBS");
    // XML names are case-sensitive and detalhe writes this field as xObs, so the second lookup is
    // the one that reads such an event back.
    if (d.xOBS.isEmpty())
        d.xOBS = texto(g, "xObs");
    d.dhEntrega = dataHora(g, "dhEntrega");
    d.nDoc = texto(g, "nDoc");
    d.xNome = texto(g, "xNome");
    d.latitude = texto(g, "latitude").toDouble();
    d.longitude = texto(g, "longitude").toDouble();
    d.hashEntrega = texto(g, "hashEntrega");
    d.dhHashEntrega = dataHora(g, "dhHashEntrega");
    d.nProtCE = texto(g, "nProtCE");
    d.dhTentativaEntrega = dataHora(g, "dhTentativaEntrega");
    d.nTentativa = inteiro(g, "nTentativa");
    d.tpMotivo = codigo(&conv::StrTotpMotivo, texto(g, "tpMotivo"));
    d.xJustMotivo = texto(g, "xJustMotivo");
    d.hashTentativaEntrega = texto(g, "hashTentativaEntrega");
    d.dhHashTentativaEntrega = dataHora(g, "dhHashTentativaEntrega");
    d.nProtIE = texto(g, "nProtIE");
    // One item is added per node and nothing here empties the list first, so ev should be fresh
    // when lerCorpo is called. The same holds for infGTV, its infEspecie and infEntrega.
    for (const TOrtaXmlNode& c : g.childNodes(QStringLiteral("infCorrecao"))) {
        TInfCorrecaoCollectionItem& item = d.infCorrecao.New();
        item.grupoAlterado = texto(c, "grupoAlterado");
        item.campoAlterado = texto(c, "campoAlterado");
        item.valorAlterado = texto(c, "valorAlterado");
        item.nroItemAlterado = inteiro(c, "nroItemAlterado");
    }
    for (const TOrtaXmlNode& c : g.childNodes(QStringLiteral("infGTV"))) {
        TInfGTVCollectionItem& item = d.infGTV.New();
        item.nDoc = texto(c, "nDoc");
        item.id = texto(c, "id");
        item.serie = texto(c, "serie");
        item.subserie = texto(c, "subserie");
        item.dEmi = data(c, "dEmi");
        item.nDV = inteiro(c, "nDV");
        item.qCarga = moeda(c, "qCarga");
        item.placa = texto(c, "placa");
        item.UF = texto(c, "UF");
        item.RNTRC = texto(c, "RNTRC");
        // The species belong to the guide being read, so they are searched in c and stored in
        // item; searching in g would miss the nesting.
        for (const TOrtaXmlNode& e : c.childNodes(QStringLiteral("infEspecie"))) {
            TInfEspecieCollectionItem& esp = item.infEspecie.New();
            esp.tpEspecie = codigo(&conv::StrToTEspecie, texto(e, "tpEspecie"));
            esp.vEspecie = moeda(e, "vEspecie");
        }
        lerRemDest(c.childByName(QStringLiteral("rem")), item.rem);
        lerRemDest(c.childByName(QStringLiteral("dest")), item.dest);
    }
    for (const TOrtaXmlNode& c : g.childNodes(QStringLiteral("infEntrega")))
        d.infEntrega.New().chNFe = texto(c, "chNFe");
    const TOrtaXmlNode mdfe = g.childByName(QStringLiteral("MDFe"));
    // Without an MDFe group the members of d.MDFe stay untouched, unlike the direct fields of g,
    // which are assigned in any case.
    if (!mdfe.isNull()) {
        d.MDFe.chMDFe = texto(mdfe, "chMDFe");
        d.MDFe.modal = codigo(&dfeConversao::StrToTpModal, texto(mdfe, "modal"));
        d.MDFe.dhEmi = dataHora(mdfe, "dhEmi");
        d.MDFe.nProt = texto(mdfe, "nProt");
        d.MDFe.dhRecbto = dataHora(mdfe, "dhRecbto");
    }
    // The member ends in an underscore because emit is a macro in the Qt headers, and the bare
    // name would be replaced by nothing.
    lerRemDest(g.childByName(QStringLiteral("emit")), d.emit_);
    d.cUFTransito = inteiro(g, "cUFTransito");
    d.cUnidFiscal = inteiro(g, "cUnidFiscal");
    d.xUnidFiscal = texto(g, "xUnidFiscal");
    d.dhPass = dataHora(g, "dhPass");
    d.CPFFunc = texto(g, "CPFFunc");
    d.xFunc = texto(g, "xFunc");
    d.tpTransm = texto(g, "tpTransm");
    d.tpSentido = texto(g, "tpSentido");
    d.placa = texto(g, "placa");
    d.SegCodBarras = texto(g, "SegCodBarras");
    d.chMDFe = texto(g, "chMDFe");
    d.nProtVincPgto = texto(g, "nProtVincPgto");
}

// Adds one retEvento item for an infEvento of the answer and copies its environment, status and
// reason to ret. With several infEvento nodes each one gets its own item, but the copies on ret
// are those of the last: statuses 135 and then 136 leave ret.cStat at 136.
void lerResposta(const TOrtaXmlNode& inf, TRetEventoCTe& ret) {
    TRetInfEvento& r = ret.retEvento.New().RetInfEvento;
    // Keeps the XML of this single answer, so it can be stored or shown without the rest of the
    // text.
    r.XML = inf.outerXml();
    r.Id = inf.attribute(QStringLiteral("Id"));
    r.tpAmb = ambiente(texto(inf, "tpAmb"));
    r.verAplic = texto(inf, "verAplic");
    r.cOrgao = inteiro(inf, "cOrgao");
    r.cStat = inteiro(inf, "cStat");
    r.xMotivo = texto(inf, "xMotivo");
    r.chCTe = texto(inf, "chCTe");
    r.tpEvento = tipoLido(texto(inf, "tpEvento"));
    r.xEvento = texto(inf, "xEvento");
    r.nSeqEvento = inteiro(inf, "nSeqEvento");
    r.CNPJDest = texto(inf, "CNPJDest");
    r.dhRegEvento = dataHora(inf, "dhRegEvento");
    r.nProt = texto(inf, "nProt");
    ret.tpAmb = r.tpAmb;
    ret.cStat = r.cStat;
    ret.xMotivo = r.xMotivo;
}

// Parses outside text; null with a document that cannot be read (or carries a DOCTYPE).
std::unique_ptr<TOrtaXmlDocument> ler(const QString& xml) {
    auto doc = std::make_unique<TOrtaXmlDocument>();
    doc->loadFromXml(xml);
    // A null root is the sign of a failed parse, and the callers then only have to test the
    // pointer. The returned document belongs to the caller, which keeps it in a local while it
    // walks the nodes.
    if (doc->root().isNull())
        return nullptr;
    return doc;
}

} // namespace

// ---- Event model

QString TextoCondicaoUsoCCe() {
    // Neighbouring literals are joined with nothing between them, so the blank that ends a piece
    // is part of the text and has to survive any rewrapping. The wording goes into xCondUso as it
    // stands, without accents.
    return QStringLiteral(
        "A Carta de Correcao e disciplinada pelo Art. 58-B do CONVENIO/SINIEF 06/89: Fica permitida a "
        "utilizacao "
        "de carta de correcao, para regularizacao de erro ocorrido na emissao de documentos fiscais "
        "relativos a "
        "prestacao de servico de transporte, desde que o erro nao esteja relacionado com: I - as variaveis "
        "que "
        "determinam o valor do imposto tais como: base de calculo, aliquota, diferenca de preco, quantidade, "
        "valor da prestacao;II - a correcao de dados cadastrais que implique mudanca do emitente, tomador, "
        "remetente ou do destinatario;III - a data de emissao ou de saida.");
}

// The argument is ignored on purpose of the signature: whatever is assigned, the stored text is
// the fixed one, so a letter read or filled with another wording still goes out with the standard
// conditions.
void TDetEvento::SetxCondUso(const QString&) {
    m_xCondUso = TextoCondicaoUsoCCe();
}

// An organ set explicitly wins; 0 stands for not set. The fallback takes the state code from the
// key, so a key that starts with "35" gives 35, and an empty or non-numeric start gives 0.
int TInfEvento::cOrgao() const {
    if (m_cOrgao != 0)
        return m_cOrgao;
    bool ok = false;
    const int uf = chCTe.left(2).toInt(&ok);
    return ok ? uf : 0;
}

// Gives an empty text for a type that is not in kTiposEvento. GerarXml writes this result through
// detalhe, not the descEvento that lerCorpo read into the detail.
QString TInfEvento::DescEvento() const {
    const TipoEventoCTe* t = tipoEvento(tpEvento);
    return t ? QString::fromLatin1(t->descricao) : QString();
}

// A type that TpEventoToStr refuses with an exception becomes an empty text. In GerarXml that
// shortens the Id by the type's six characters, which the length check there reports.
QString TInfEvento::TipoEvento() const {
    try {
        return dfeConversao::TpEventoToStr(tpEvento);
    } catch (const std::exception&) {
        return QString();
    }
}

// ---- Event request

std::unique_ptr<TOrtaXmlWriterOptions> TEventoCTe::CreateOptions() {
    return std::make_unique<TOrtaXmlWriterOptions>();
}

// Converts the literals as UTF-8, which the accented descriptions need; fromLatin1 would turn each
// accented letter into two wrong characters.
TOrtaXmlNode TEventoCTe::campo(TOrtaTipoCampo tipo, const char* id, const char* tag, int min, int max,
                               int ocorrencias, const QVariant& valor, const char* descricao) {
    return AddNode(tipo, QString::fromUtf8(id), QString::fromUtf8(tag), min, max, ocorrencias, valor,
                   QString::fromUtf8(descricao));
}

// Raising an alert does not interrupt the generation: the field in question is still written and
// the methods carry on.
void TEventoCTe::alerta(const char* id, const char* tag, const char* descricao, const char* mensagem) {
    wAlerta(QString::fromUtf8(id), QString::fromUtf8(tag), QString::fromUtf8(descricao),
            QString::fromUtf8(mensagem));
}

// The callers run this after writing their items, so a surplus is reported but not cut. The
// maximum itself is allowed: with a limit of 990, the alert starts at 991.
void TEventoCTe::limite(qsizetype quantidade, int maximo, const char* tag) {
    if (quantidade > maximo)
        wAlerta(QStringLiteral("#1"), QString::fromLatin1(tag), QString(),
                QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo %1").arg(maximo));
}

// The dates of the detail take their zone from a state abbreviation, whereas dhEvento in GerarXml
// is written from the numeric cOrgao.
QString TEventoCTe::dhUF(const QDateTime& dh, const QString& uf) const {
    return DataHoraDFe::FormatarNaUF(dh, uf, TimeZoneConf);
}

// An empty registration gives a null node and no alert. "ISENTO" is kept as a word, other values
// are reduced to digits, so "12.345-6" is written as "123456". The check receives the value as it
// was filled in, together with the state, and only raises an alert.
TOrtaXmlNode TEventoCTe::ie(const char* id, const QString& valor, const QString& uf) {
    if (valor.isEmpty())
        return TOrtaXmlNode();
    const QString escrito =
        valor.trimmed() == QLatin1String("ISENTO") ? valor.trimmed() : OrtaUtil::OnlyNumber(valor);
    TOrtaXmlNode no = campo(tcStr, id, "IE", 0, 14, 0, escrito, "Inscrição Estadual");
    if (!OrtaDFeUtil::ValidarIE(valor, uf))
        alerta(id, "IE", "Inscrição Estadual", "Conteúdo inválido");
    return no;
}

// Writes a sender or recipient, which have the same fields under different layout ids. ids has to
// hold, in this order, those of CNPJ, CPF, IE, UF and xNome; as a parameter the array is just a
// pointer, so a shorter one would not be noticed by the compiler.
TOrtaXmlNode TEventoCTe::parte(const char* tag, const TInfRemDest& p, const char* ids[5]) {
    TOrtaXmlNode no = CreateElement(QString::fromLatin1(tag));
    no.appendChild(
        AddNodeCNPJCPF(QString::fromLatin1(ids[0]), QString::fromLatin1(ids[1]), p.CNPJCPF, true, true));
    no.appendChild(ie(ids[2], p.IE, p.UF));
    no.appendChild(campo(tcStr, ids[3], "UF", 2, 2, 1, p.UF, "Sigla da UF"));
    no.appendChild(campo(tcStr, ids[4], "xNome", 2, 60, 1, p.xNome, "Razão social ou Nome"));
    return no;
}

// Writes the request for the first event only, so Evento must hold at least one item. The computed
// Id is stored back into the event. The result is true even when fields were rejected; a caller
// learns about those from ListaDeAlertas.
bool TEventoCTe::GerarXml() {
    bool ok = false;
    // The version is settled before anything is written, since the width of the sequence number,
    // the taker's group name and the end of the EPEC detail depend on it.
    VersaoDF = conv::DblToVersaoCTe(ok, Versao.toDouble());
    // Alerts and document are emptied first so that a second call on the same object starts afresh
    // instead of adding to the previous result.
    ListaDeAlertas.clear();
    Document().clear();
    TOrtaXmlNode raiz = CreateElement(QStringLiteral("eventoCTe"), QString::fromLatin1(kNamespaceCTe));
    raiz.setAttribute(QStringLiteral("versao"), Versao);
    Document().setRoot(raiz);

    TInfEventoCollectionItem& item = Evento[0];
    TInfEvento& ev = item.InfEvento;
    // Sequence 1 is written "001" in version 4.00 and "01" in the others.
    const int digitosSeq = VersaoDF == TVersaoCTe::ve400 ? 3 : 2;
    // The Id is "ID", the type, the digits of the key and the padded sequence: 2 + 6 + 44 + 3 = 55
    // characters in version 4.00, 54 with a two-digit sequence.
    ev.Id = QStringLiteral("ID") + ev.TipoEvento() + OrtaUtil::OnlyNumber(ev.chCTe) +
            QStringLiteral("%1").arg(ev.nSeqEvento, digitosSeq, 10, QLatin1Char('0'));
    TOrtaXmlNode inf = CreateElement(QStringLiteral("infEvento"));
    inf.setAttribute(QStringLiteral("Id"), ev.Id);
    // 54 is the shorter of the two complete lengths. An unknown type gives 2 + 0 + 44 + 3 = 49 and
    // an incomplete key also falls below it, so both raise the alert.
    if (ev.Id.size() < 54)
        alerta("HP07", "ID", "", "ID de Evento inválido");
    inf.appendChild(campo(tcInt, "HP08", "cOrgao", 1, 2, 1, ev.cOrgao()));
    inf.appendChild(campo(tcStr, "HP09", "tpAmb", 1, 1, 1, dfeConversao::TpAmbToStr(ev.tpAmb),
                          "Identificação do Ambiente"));
    QString autor = OrtaUtil::OnlyNumber(ev.CNPJ);
    // Without an explicit author the issuer's number is taken from the access key.
    if (autor.isEmpty())
        autor = OrtaDFeUtil::ExtrairCNPJCPFChaveAcesso(ev.chCTe);
    // The length alone decides between the two tags. Anything that does not have 14 digits goes
    // out as CPF, including an empty or truncated number, and the check in that branch is what
    // reports it.
    if (autor.size() == 14) {
        inf.appendChild(campo(tcStr, "HP10", "CNPJ", 14, 14, 1, autor, "CNPJ(MF)"));
        // The validators return a message, so an empty text means that the number is valid.
        if (!OrtaUtil::ValidarCNPJ(autor).isEmpty())
            alerta("HP10", "CNPJ", "CNPJ(MF)", "Conteúdo inválido");
    } else {
        inf.appendChild(campo(tcStr, "HP11", "CPF", 11, 11, 1, autor, "CPF"));
        if (!OrtaUtil::ValidarCPF(autor).isEmpty())
            alerta("HP11", "CPF", "CPF", "Conteúdo inválido");
    }
    inf.appendChild(campo(tcStr, "HP12", "chCTe", 44, 44, 1, ev.chCTe, "Chave do DFe"));
    if (!OrtaDFeUtil::ValidarChave(ev.chCTe))
        alerta("HP12", "chCTe", "", "Chave de CT-e inválida");
    inf.appendChild(campo(tcStr, "HP13", "dhEvento", 1, 50, 1,
                          DateTimeWithTimeZone(ev.dhEvento, ev.cOrgao(), TimeZoneConf)));
    inf.appendChild(campo(tcInt, "HP14", "tpEvento", 6, 6, 1, ev.TipoEvento().toInt()));
    inf.appendChild(campo(tcInt, "HP15", "nSeqEvento", 1, 2, 1, ev.nSeqEvento));
    TOrtaXmlNode det = CreateElement(QStringLiteral("detEvento"));
    det.setAttribute(QStringLiteral("versaoEvento"), Versao);
    // For a type without a group detalhe returns a null node, and detEvento then has no detail of
    // its own.
    det.appendChild(detalhe(ev));
    inf.appendChild(det);
    raiz.appendChild(inf);

    // A filled URI marks the event as having a signature to write. It becomes a sibling of
    // infEvento under the root, which is also where TRetEventoCTe::LerXml looks for it.
    if (!item.signature.URI.isEmpty())
        raiz.appendChild(GerarSignature(item.signature));
    // Line breaks are removed from the serialised text as a whole, so the request leaves as a
    // single line.
    XmlEnvio = Document().xml().remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    return true;
}

// The corrections of a correction letter, with the conditions of use.
void TEventoCTe::detalheCCe(TOrtaXmlNode g, const TDetEvento& d) {
    // g is a copy of the caller's node handle that refers to the same element. What is appended
    // here therefore shows up in the group that detalhe returns.
    const auto anexar = [&g](const TOrtaXmlNode& n) { g.appendChild(n); };
    for (const TInfCorrecaoCollectionItem& c : d.infCorrecao) {
        TOrtaXmlNode e = CreateElement(QStringLiteral("infCorrecao"));
        e.appendChild(campo(tcStr, "EP04", "grupoAlterado", 1, 20, 1, c.grupoAlterado));
        e.appendChild(campo(tcStr, "EP05", "campoAlterado", 1, 20, 1, c.campoAlterado));
        e.appendChild(campo(tcStr, "EP06", "valorAlterado", 1, 500, 1, c.valorAlterado));
        e.appendChild(campo(tcInt, "EP07", "nroItemAlterado", 2, 2, 0, c.nroItemAlterado));
        anexar(e);
    }
    limite(d.infCorrecao.Count(), 990, "infCorrecao");
    anexar(campo(tcStr, "HP20a", "xCondUso", 1, 5000, 1, d.xCondUso()));
}

// The summary of the document issued in EPEC contingency.
void TEventoCTe::detalheEPEC(TOrtaXmlNode g, const TDetEvento& d) {
    const auto anexar = [&g](const TOrtaXmlNode& n) { g.appendChild(n); };
    anexar(campo(tcStr, "EP04", "xJust", 15, 255, 1, d.xJust));
    // Currency is not one of the types QVariant stores by itself, so amounts have to be wrapped
    // with fromValue.
    anexar(campo(tcDe2, "EP05", "vICMS", 1, 15, 1, QVariant::fromValue(d.vICMS), "Valor do ICMS"));
    anexar(campo(tcDe2, "EP05", "vICMSST", 1, 15, 1, QVariant::fromValue(d.vICMSST), "Valor do ICMS"));
    anexar(campo(tcDe2, "EP06", "vTPrest", 1, 15, 1, QVariant::fromValue(d.vTPrest),
                 "Valor total da prestação do serviço"));
    anexar(
        campo(tcDe2, "EP07", "vCarga", 1, 15, 1, QVariant::fromValue(d.vCarga), "Valor total da mercadoria"));
    // The group name follows the version: toma04 for 2.00, toma4 for the later ones. lerCorpo
    // accepts both, so a change here has to be repeated there.
    TOrtaXmlNode toma =
        CreateElement(VersaoDF == TVersaoCTe::ve200 ? QStringLiteral("toma04") : QStringLiteral("toma4"));
    toma.appendChild(
        campo(tcStr, "EP09", "toma", 1, 1, 1, conv::TpTomadorToStr(d.toma), "Tomador do Serviço"));
    toma.appendChild(campo(tcStr, "EP10", "UF", 2, 2, 1, d.UF, "Sigla da UF"));
    // An invalid state is written all the same; the alert only records it. UFIni and UFFim below
    // are treated alike.
    if (!OrtaDFeUtil::ValidarUF(d.UF))
        alerta("EP10", "UF", "Sigla da UF", "Conteúdo inválido");
    toma.appendChild(AddNodeCNPJCPF(QStringLiteral("EP11"), QStringLiteral("EP12"), d.CNPJCPF, true, true));
    toma.appendChild(ie("EP13", d.IE, d.UF));
    anexar(toma);
    anexar(campo(tcStr, "EP14", "modal", 2, 2, 1, dfeConversao::TpModalToStr(d.modal), "Tipo de Modal"));
    anexar(campo(tcStr, "EP15", "UFIni", 2, 2, 1, d.UFIni, "Sigla da UF"));
    if (!OrtaDFeUtil::ValidarUF(d.UFIni))
        alerta("EP15", "UFIni", "Sigla da UF", "Conteúdo inválido");
    anexar(campo(tcStr, "EP16", "UFFim", 2, 2, 1, d.UFFim, "Sigla da UF"));
    if (!OrtaDFeUtil::ValidarUF(d.UFFim))
        alerta("EP16", "UFFim", "Sigla da UF", "Conteúdo inválido");
    // tpCTe and dhEmi are left out of a version 2.00 event. In the others tpCTe is the fixed "0",
    // and the issue time is written with the zone of the taker's state, d.UF.
    if (VersaoDF != TVersaoCTe::ve200) {
        anexar(campo(tcStr, "EP17", "tpCTe", 1, 1, 1, QStringLiteral("0"), "Tipo do Conhecimento"));
        anexar(campo(tcStr, "EP18", "dhEmi", 25, 25, 1, dhUF(d.dhEmi, d.UF), "Data de emissão"));
    }
}

// The cash-transport guides (GTV).
void TEventoCTe::detalheGTV(TOrtaXmlNode g, const TDetEvento& d) {
    const auto anexar = [&g](const TOrtaXmlNode& n) { g.appendChild(n); };
    // Both id tables follow the order that parte expects: CNPJ, CPF, IE, UF, xNome.
    static const char* idsRem[5] = {"EP15", "EP16", "EP17", "EP18", "EP19"};
    static const char* idsDest[5] = {"EP21", "EP22", "EP23", "EP24", "EP25"};
    for (const TInfGTVCollectionItem& i : d.infGTV) {
        TOrtaXmlNode e = CreateElement(QStringLiteral("infGTV"));
        e.appendChild(campo(tcStr, "EP04", "nDoc", 20, 20, 1, i.nDoc));
        e.appendChild(campo(tcStr, "EP05", "id", 20, 20, 1, i.id));
        e.appendChild(campo(tcStr, "EP06", "serie", 3, 3, 0, i.serie));
        e.appendChild(campo(tcStr, "EP07", "subserie", 3, 3, 0, i.subserie));
        e.appendChild(campo(tcDat, "EP08", "dEmi", 10, 10, 1, i.dEmi));
        e.appendChild(campo(tcInt, "EP09", "nDV", 1, 1, 1, i.nDV));
        e.appendChild(campo(tcDe4, "EP10", "qCarga", 1, 15, 1, QVariant::fromValue(i.qCarga)));
        // A guide may carry several kinds of valuables, each in an infEspecie element of its own,
        // placed between qCarga and the sender. Elements come out in the order they are appended.
        for (const TInfEspecieCollectionItem& esp : i.infEspecie) {
            TOrtaXmlNode es = CreateElement(QStringLiteral("infEspecie"));
            es.appendChild(campo(tcStr, "EP12", "tpEspecie", 1, 1, 1, conv::TEspecieToStr(esp.tpEspecie)));
            es.appendChild(campo(tcDe2, "EP13", "vEspecie", 1, 15, 0, QVariant::fromValue(esp.vEspecie)));
            e.appendChild(es);
        }
        e.appendChild(parte("rem", i.rem, idsRem));
        e.appendChild(parte("dest", i.dest, idsDest));
        e.appendChild(campo(tcStr, "EP26", "placa", 7, 7, 0, i.placa));
        e.appendChild(campo(tcStr, "EP27", "UF", 2, 2, 0, i.UF));
        e.appendChild(campo(tcStr, "EP28", "RNTRC", 6, 8, 0, i.RNTRC));
        anexar(e);
    }
    limite(d.infGTV.Count(), 990, "infGTV");
}

// The keys of the NF-e delivered (or not), at most 2000.
void TEventoCTe::detalheEntregas(TOrtaXmlNode g, const TDetEvento& d) {
    const auto anexar = [&g](const TOrtaXmlNode& n) { g.appendChild(n); };
    // Shared by the proof of delivery and the failed attempt, which both end with this list. An
    // empty list adds nothing and raises no alert here.
    for (const TInfEntregaCollectionItem& e : d.infEntrega) {
        TOrtaXmlNode n = CreateElement(QStringLiteral("infEntrega"));
        n.appendChild(campo(tcStr, "EP12", "chNFe", 44, 44, 1, e.chNFe));
        anexar(n);
    }
    limite(d.infEntrega.Count(), 2000, "infEntrega");
}

// The proof of delivery.
void TEventoCTe::detalheComprovanteEntrega(TOrtaXmlNode g, const TDetEvento& d) {
    const auto anexar = [&g](const TOrtaXmlNode& n) { g.appendChild(n); };
    anexar(campo(tcStr, "EP03", "nProt", 15, 15, 1, d.nProt));
    anexar(campo(tcStr, "EP05", "dhEntrega", 25, 25, 1, dhUF(d.dhEntrega, d.UF), "Data de emissão"));
    anexar(campo(tcStr, "EP04", "nDoc", 2, 20, 1, d.nDoc));
    anexar(campo(tcStr, "EP06", "xNome", 2, 60, 1, d.xNome));
    // The cast makes the variant hold a plain double. A coordinate that was never filled goes in
    // as the number it holds, since there is no separate mark for a missing one.
    anexar(campo(tcDe6, "EP07", "latitude", 1, 10, 0, QVariant(double(d.latitude))));
    anexar(campo(tcDe6, "EP08", "longitude", 1, 11, 0, QVariant(double(d.longitude))));
    anexar(campo(tcStr, "EP09", "hashEntrega", 28, 28, 1, d.hashEntrega));
    anexar(campo(tcStr, "EP10", "dhHashEntrega", 25, 25, 1, dhUF(d.dhHashEntrega, d.UF), "Data de emissão"));
    // The keys come after the hash fields of the group, so this call has to stay last.
    detalheEntregas(g, d);
}

// A failed delivery attempt.
void TEventoCTe::detalheInsucessoEntrega(TOrtaXmlNode g, const TDetEvento& d) {
    const auto anexar = [&g](const TOrtaXmlNode& n) { g.appendChild(n); };
    anexar(campo(tcStr, "EP03", "nProt", 15, 15, 1, d.nProt));
    anexar(campo(tcStr, "EP05", "dhTentativaEntrega", 25, 25, 1, dhUF(d.dhTentativaEntrega, d.UF),
                 "Data de emissão"));
    anexar(campo(tcInt, "EP04", "nTentativa", 3, 3, 0, d.nTentativa));
    anexar(campo(tcStr, "EP06", "tpMotivo", 1, 1, 1, conv::tpMotivoToStr(d.tpMotivo)));
    // The free text goes only with the reason "other"; for any other reason it is dropped even
    // when filled.
    if (d.tpMotivo == TtpMotivo::tmOutro)
        anexar(campo(tcStr, "EP07", "xJustMotivo", 25, 250, 0, d.xJustMotivo));
    anexar(campo(tcDe6, "EP08", "latitude", 1, 10, 0, QVariant(double(d.latitude))));
    anexar(campo(tcDe6, "EP09", "longitude", 1, 11, 0, QVariant(double(d.longitude))));
    anexar(campo(tcStr, "EP10", "hashTentativaEntrega", 28, 28, 1, d.hashTentativaEntrega));
    anexar(campo(tcStr, "EP11", "dhHashTentativaEntrega", 25, 25, 0, dhUF(d.dhHashTentativaEntrega, d.UF)));
    detalheEntregas(g, d);
}

// The payment bound to the CT-e.
void TEventoCTe::detalheVinculoPgto(TOrtaXmlNode g, const TDetEvento& d) {
    const auto anexar = [&g](const TOrtaXmlNode& n) { g.appendChild(n); };
    anexar(campo(tcStr, "EP03", "nProt", 15, 15, 1, d.nProt));
    // The payment number and the transaction go out as attributes of pgto, while the means of
    // payment and the two CNPJ fields are child elements.
    TOrtaXmlNode p = CreateElement(QStringLiteral("pgto"));
    p.setAttribute(QStringLiteral("nPag"), QString::number(d.pgto.nPag));
    p.setAttribute(QStringLiteral("idTransacao"), d.pgto.idTransacao);
    p.appendChild(
        campo(tcStr, "#44", "tpMeioPgto", 2, 2, 1, d.pgto.tpMeioPgto, "Meio de pagamento utilizado"));
    p.appendChild(
        campo(tcStr, "#44", "CNPJReceb", 14, 14, 1, d.pgto.CNPJReceb, "CNPJ do recebedor do pagamento"));
    p.appendChild(campo(tcStr, "#44", "CNPJBasePSP", 8, 8, 1, d.pgto.CNPJBasePSP,
                        "CNPJ base da instituição financeira"));
    anexar(p);
}

// Builds the group that goes inside detEvento: descEvento first, then the fields of the type.
// Returns a null node for a type that is unknown or that only the authority registers. Short
// details are written in the switch, the longer ones by the detalhe methods, which append to the
// same g.
TOrtaXmlNode TEventoCTe::detalhe(const TInfEvento& ev) {
    const TipoEventoCTe* t = tipoEvento(ev.tpEvento);
    if (!t || !t->grupo)
        return TOrtaXmlNode();
    const TDetEvento& d = ev.detEvento;
    const QString nomeGrupo = QString::fromLatin1(t->grupo);
    TOrtaXmlNode g = CreateElement(nomeGrupo);
    const auto anexar = [&g](const TOrtaXmlNode& n) { g.appendChild(n); };
    // The layout numbers descEvento differently per event: HP19 for the correction letter and the
    // multimodal record, IP02 for the two cancellations of delivery events, EP02 for the remaining
    // ones.
    const char* idDesc = "EP02";
    if (nomeGrupo == QLatin1String("evCCeCTe") || nomeGrupo == QLatin1String("evRegMultimodal"))
        idDesc = "HP19";
    else if (nomeGrupo == QLatin1String("evCancCECTe") || nomeGrupo == QLatin1String("evCancIECTe"))
        idDesc = "IP02";
    anexar(campo(tcStr, idDesc, "descEvento", 4, 60, 1, ev.DescEvento()));

    switch (ev.tpEvento) {
    case TOrtaTipoEvento::teCCe:
        detalheCCe(g, d);
        break;
    case TOrtaTipoEvento::teCancelamento:
        anexar(campo(tcStr, "EP03", "nProt", 15, 15, 1, d.nProt));
        anexar(campo(tcStr, "EP04", "xJust", 15, 255, 1, d.xJust));
        break;
    case TOrtaTipoEvento::teEPEC:
        detalheEPEC(g, d);
        break;
    case TOrtaTipoEvento::teMultiModal:
        anexar(campo(tcStr, "EP03", "xRegistro", 15, 1000, 1, d.xRegistro));
        anexar(campo(tcStr, "EP04", "nDoc", 1, 43, 0, d.nDoc));
        break;
    case TOrtaTipoEvento::tePrestDesacordo:
        // The indicator is fixed, as the event exists only to declare the disagreement; just the
        // remark varies.
        anexar(campo(tcStr, "EP03", "indDesacordoOper", 1, 1, 1, QStringLiteral("1")));
        anexar(campo(tcStr, "EP04", "xObs", 15, 255, 1, d.xOBS));
        break;
    case TOrtaTipoEvento::teCancPrestDesacordo:
        // The protocol to cancel is taken from the general nProt field, although the element has a
        // name of its own.
        anexar(campo(tcStr, "EP03", "nProtEvPrestDes", 1, 15, 1, d.nProt));
        break;
    case TOrtaTipoEvento::teGTV:
        detalheGTV(g, d);
        break;
    case TOrtaTipoEvento::teComprEntrega:
        detalheComprovanteEntrega(g, d);
        break;
    case TOrtaTipoEvento::teCancComprEntrega:
        anexar(campo(tcStr, "IP03", "nProt", 15, 15, 1, d.nProt));
        anexar(campo(tcStr, "IP04", "nProtCE", 15, 15, 1, d.nProtCE));
        break;
    case TOrtaTipoEvento::teInsucessoEntregaCTe:
        detalheInsucessoEntrega(g, d);
        break;
    case TOrtaTipoEvento::teCancInsucessoEntregaCTe:
        anexar(campo(tcStr, "IP03", "nProt", 15, 15, 1, d.nProt));
        anexar(campo(tcStr, "IP04", "nProtIE", 15, 15, 1, d.nProtIE));
        break;
    case TOrtaTipoEvento::teVinculoPgto:
        detalheVinculoPgto(g, d);
        break;
    case TOrtaTipoEvento::teCancVinculoPgto:
        anexar(campo(tcStr, "EP03", "nProt", 15, 15, 1, d.nProt));
        anexar(campo(tcStr, "EP04", "nProtVincPgto", 15, 15, 1, d.nProtVincPgto));
        break;
    // Each group in kTiposEvento has its case above. A row added without one would end up here and
    // go out with descEvento alone.
    default:
        break;
    }
    return g;
}

// ---- Event answer

bool TRetEventoCTe::LerXml() {
    // XmlRetorno is the input and has to be set before the call; an empty one is refused without
    // touching any member.
    if (XmlRetorno.isEmpty())
        return false;
    try {
        const auto doc = ler(XmlRetorno);
        if (!doc)
            return false;
        const TOrtaXmlNode raiz = doc->root();
        const QString nome = raiz.name();
        // The root name decides what is read: procEventoCTe holds request and answer, retEventoCTe
        // only answers, eventoCTe or evento only the request.
        if (nome == QLatin1String("procEventoCTe")) {
            versao = raiz.attribute(QStringLiteral("versao"));
            TOrtaXmlNode pedido = raiz.childByName(QStringLiteral("eventoCTe"));
            // The request inside the processed event may carry either of two names, the same pair
            // that is accepted as a root further down.
            if (pedido.isNull())
                pedido = raiz.childByName(QStringLiteral("evento"));
            if (pedido.isNull())
                return false;
            const TOrtaXmlNode assinatura = pedido.childByName(QStringLiteral("Signature"));
            // A missing signature is not an error; the member then keeps its earlier content.
            if (!assinatura.isNull())
                OrtaXmlBase::LerSignature(assinatura, signature);
            lerCorpo(pedido.childByName(QStringLiteral("infEvento")), InfEvento);
            const TOrtaXmlNode ret = raiz.childByName(QStringLiteral("retEventoCTe"));
            // An answer may hold several infEvento nodes, and lerResposta adds one item for each.
            // A processed event without retEventoCTe still counts as read.
            if (!ret.isNull())
                for (const TOrtaXmlNode& inf : ret.childNodes(QStringLiteral("infEvento")))
                    lerResposta(inf, *this);
        } else if (nome == QLatin1String("retEventoCTe")) {
            for (const TOrtaXmlNode& inf : raiz.childNodes(QStringLiteral("infEvento")))
                lerResposta(inf, *this);
        } else if (nome == QLatin1String("eventoCTe") || nome == QLatin1String("evento")) {
            lerCorpo(raiz.childByName(QStringLiteral("infEvento")), InfEvento);
            const TOrtaXmlNode assinatura = raiz.childByName(QStringLiteral("Signature"));
            if (!assinatura.isNull())
                OrtaXmlBase::LerSignature(assinatura, signature);
        }
        // Also reached for a root with another name, in which case nothing was filled in; true
        // only says that the text was read without failure.
        return true;
    } catch (const std::exception&) {
        // Exceptions end here so that the caller has a single kind of failure to handle. Members
        // assigned before the exception keep their new values.
        return false;
    }
}

// ---- Situation query

bool TConsSitCTe::SetCTeChave(const QString& chave) {
    static const QRegularExpression chave44(QStringLiteral("^\\d{44}$"));
    // Trimming has to come before the match, because "$" would also accept a line break after the
    // last digit.
    const QString c = chave.trimmed();
    if (!chave44.match(c).hasMatch()) {
        // A refused key also erases the one stored earlier, so a query built afterwards cannot ask
        // about the previous document.
        m_chCTe.clear();
        return false;
    }
    m_chCTe = c;
    return true;
}

// The four values go into a single arg call, which replaces the markers in one pass; a "%3" inside
// the version would stay as text. Without an accepted key, chCTe is written empty.
QString TConsSitCTe::GerarXML() const {
    // The key holds digits only (SetCTeChave) and the version is escaped: nothing here can add markup.
    return QStringLiteral("<consSitCTe xmlns=\"%1\" versao=\"%2\"><tpAmb>%3</tpAmb><xServ>CONSULTAR</xServ>"
                          "<chCTe>%4</chCTe></consSitCTe>")
        .arg(QLatin1String(kNamespaceCTe), OrtaUtil::EscapeXml(Versao), dfeConversao::TpAmbToStr(tpAmb),
             m_chCTe);
}

// Reads the answer to a situation query from XmlRetorno: the general status first, then the
// protocol, the cancellation and the events. The status comes first because it decides which of
// the following parts are taken.
bool TRetConsSitCTe::LerXml() {
    if (XmlRetorno.isEmpty())
        return false;
    try {
        const auto doc = ler(XmlRetorno);
        if (!doc)
            return false;
        const TOrtaXmlNode raiz = doc->root();
        versao = raiz.attribute(QStringLiteral("versao"));
        verAplic = texto(raiz, "verAplic");
        tpAmb = ambiente(texto(raiz, "tpAmb"));
        cUF = inteiro(raiz, "cUF");
        nRec = texto(raiz, "nRec");
        cStat = inteiro(raiz, "cStat");
        xMotivo = texto(raiz, "xMotivo");
        dhRecbto = dataHora(raiz, "dhRecbto");
        chCTe = texto(raiz, "chCTe");

        // The protocol is read only with one of these statuses, even if the node is present with
        // another. Status 100 reads just the protocol, while 101, 151 and 155 also allow the
        // cancellation below.
        const QList<int> comProtocolo = {100, 101, 104, 150, 151, 155};
        const TOrtaXmlNode prot = raiz.childByName(QStringLiteral("protCTe"));
        if (comProtocolo.contains(cStat) && !prot.isNull()) {
            XMLprotCTe = prot.outerXml();
            const TOrtaXmlNode inf = prot.childByName(QStringLiteral("infProt"));
            if (!inf.isNull()) {
                bool ok = false;
                // Unlike the general tpAmb above, an unknown environment in the protocol fails the
                // whole read. The cancellation and the events are then not reached, though the
                // general fields are already set.
                protCTe.tpAmb = dfeConversao::StrToTpAmb(ok, texto(inf, "tpAmb"));
                if (!ok)
                    return false;
                protCTe.verAplic = texto(inf, "verAplic");
                protCTe.chCTe = texto(inf, "chCTe");
                protCTe.dhRecbto = dataHora(inf, "dhRecbto");
                protCTe.nProt = texto(inf, "nProt");
                protCTe.digVal = texto(inf, "digVal");
                protCTe.cStat = inteiro(inf, "cStat");
                protCTe.xMotivo = texto(inf, "xMotivo");
                // The protocol version comes from this object, not from the XML.
                protCTe.Versao = m_versaoProt;
                const TOrtaXmlNode fisco = inf.childByName(QStringLiteral("infFisco"));
                if (!fisco.isNull()) {
                    protCTe.cMsg = inteiro(fisco, "cMsg");
                    protCTe.xMsg = texto(fisco, "xMsg");
                }
            }
        }
        // Zeroed first, so that a status of 0 tells the caller that this answer brought no
        // cancellation, also when the object is used again. The other cancellation fields are not
        // reset.
        retCancCTe.cStat = 0;
        const TOrtaXmlNode canc = raiz.childByName(QStringLiteral("infCanc"));
        if ((cStat == 101 || cStat == 151 || cStat == 155) && !canc.isNull()) {
            retCancCTe.tpAmb = ambiente(texto(canc, "tpAmb"));
            retCancCTe.verAplic = texto(canc, "verAplic");
            retCancCTe.cStat = inteiro(canc, "cStat");
            retCancCTe.xMotivo = texto(canc, "xMotivo");
            retCancCTe.cUF = inteiro(canc, "cUF");
            retCancCTe.chCTe = texto(canc, "chCTe");
            retCancCTe.dhRecbto = dataHora(canc, "dhRecbto");
            retCancCTe.nProt = texto(canc, "nProt");
        }
        // A new collection replaces the earlier one, so events of a previous answer do not pile
        // up. After a successful read the pointer is set even when there are no events.
        procEventoCTe = std::make_unique<TRetEventoCTeCollection>();
        for (const TOrtaXmlNode& ev : raiz.childNodes(QStringLiteral("procEventoCTe"))) {
            TRetEventoCTe& r = procEventoCTe->New().RetEventoCTe;
            // LerXml of the event takes its input from XmlRetorno, so the fragment has to be
            // stored before that call.
            r.XmlRetorno = ev.outerXml();
            r.XML = r.XmlRetorno;
            // The result is not consulted: an event that cannot be read stays in the list with its
            // XML, and the query as a whole still succeeds.
            r.LerXml();
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// ---- Number voiding

bool TinutCTe::GerarXML() {
    // Pads with zeros to w digits, not only to two: series 1 with width 3 gives "001". A longer
    // number is not cut, so it would lengthen the ID.
    const auto doisDigitos = [](int n, int w) {
        return QStringLiteral("%1").arg(n, w, 10, QLatin1Char('0'));
    };
    // With a full CNPJ the ID has 2 + 2 + 14 + 2 + 3 + 9 + 9 = 41 characters. The year is not part
    // of it.
    ID = QStringLiteral("ID") + doisDigitos(cUF, 2) + OrtaUtil::OnlyNumber(CNPJ) + doisDigitos(modelo, 2) +
         doisDigitos(serie, 3) + doisDigitos(nCTIni, 9) + doisDigitos(nCTFin, 9);
    TGerador& g = Gerador;
    // The generator belongs to the object, so text and alerts of an earlier call have to go before
    // writing starts.
    g.ArquivoFormatoXML.clear();
    g.ListaDeAlertas.clear();
    // wGrupo receives the tag with its attributes, and a name starting with "/" closes it. Groups
    // must be closed in reverse order: infInut before the signature, inutCTe at the very end.
    g.wGrupo(QStringLiteral("inutCTe xmlns=\"%1\" versao=\"%2\"")
                 .arg(QLatin1String(kNamespaceCTe), OrtaUtil::EscapeXml(Versao)));
    g.wGrupo(QStringLiteral("infInut Id=\"%1\"").arg(ID));
    // An 11-digit number in place of the CNPJ gives 38 characters and raises the alert, as does an
    // empty one.
    if (ID.size() < 39)
        g.wAlerta(QStringLiteral("DP04"), QStringLiteral("ID"), QString(),
                  QStringLiteral("ID de inutilização inválido"));
    g.wCampo(tcStr, QStringLiteral("DP05"), QStringLiteral("tpAmb"), 1, 1, 1, dfeConversao::TpAmbToStr(tpAmb),
             QStringLiteral("Identificação do Ambiente"));
    g.wCampo(tcStr, QStringLiteral("DP06"), QStringLiteral("xServ"), 10, 10, 1, QStringLiteral("INUTILIZAR"));
    g.wCampo(tcInt, QStringLiteral("DP07"), QStringLiteral("cUF"), 2, 2, 1, cUF,
             QStringLiteral("Código IBGE da UF"));
    if (!OrtaDFeUtil::ValidarCodigoUF(cUF))
        g.wAlerta(QStringLiteral("DP07"), QStringLiteral("cUF"), QStringLiteral("Código IBGE da UF"),
                  QStringLiteral("Conteúdo inválido"));
    // The layout takes two digits, so 2025 becomes 25. The member itself changes, and a second
    // call leaves the 25 alone.
    if (ano > 2000)
        ano -= 2000;
    g.wCampo(tcInt, QStringLiteral("DP08"), QStringLiteral("ano"), 2, 2, 1, ano, QStringLiteral("Ano"));
    const QString cnpj = OrtaUtil::OnlyNumber(CNPJ);
    g.wCampo(tcStr, QStringLiteral("DP09"), QStringLiteral("CNPJ"), 14, 14, 1, cnpj,
             QStringLiteral("CNPJ(MF)"));
    if (!OrtaUtil::ValidarCNPJ(cnpj).isEmpty())
        g.wAlerta(QStringLiteral("DP09"), QStringLiteral("CNPJ"), QStringLiteral("CNPJ(MF)"),
                  QStringLiteral("Conteúdo inválido"));
    g.wCampo(tcInt, QStringLiteral("DP10"), QStringLiteral("mod"), 2, 2, 1, modelo,
             QStringLiteral("Modelo do Documento Fiscal"));
    g.wCampo(tcInt, QStringLiteral("DP11"), QStringLiteral("serie"), 1, 3, 1, serie,
             QStringLiteral("Série do Documento Fiscal"));
    g.wCampo(tcInt, QStringLiteral("DP12"), QStringLiteral("nCTIni"), 1, 9, 1, nCTIni,
             QStringLiteral("Numero inicial"));
    g.wCampo(tcInt, QStringLiteral("DP13"), QStringLiteral("nCTFin"), 1, 9, 1, nCTFin,
             QStringLiteral("Numero final"));
    // Equal numbers are accepted, which is how a single number is voided.
    if (nCTFin < nCTIni)
        g.wAlerta(QStringLiteral("DP13"), QStringLiteral("nCTFin"), QStringLiteral("Numero final"),
                  QStringLiteral("O numero final não pode ser menor que o inicial"));
    // The limits of 15 to 255 characters therefore apply to the filtered text, which may differ in
    // length from xJust. The member is left as it was filled in.
    const QString justificativa = OrtaXmlBase::FiltrarTextoXML(true, xJust, true, true, QStringLiteral(";"));
    g.wCampo(tcStr, QStringLiteral("CP14"), QStringLiteral("xJust"), 15, 255, 1, justificativa,
             QStringLiteral("Justificativa"));
    g.wGrupo(QStringLiteral("/infInut"));
    if (!signature.URI.isEmpty()) {
        // The signature writes into a generator of its own, so the indentation setting has to be
        // handed over before it runs. Its text then goes in between the end of infInut and the end
        // of inutCTe.
        signature.Gerador.Opcoes.IdentarXML = g.Opcoes.IdentarXML;
        signature.GerarXML();
        g.wTexto(signature.Gerador.ArquivoFormatoXML);
    }
    g.wGrupo(QStringLiteral("/inutCTe"));
    // Here a single alert makes the result false, unlike in TEventoCTe::GerarXml. The text has
    // been built either way.
    return g.ListaDeAlertas.isEmpty();
}

// Reads a voiding answer from Arquivo, which may hold the request as well. Both sides use an
// element named infInut, so the code has to keep track of which one it is reading.
bool TRetInutCTe::LerXml() {
    try {
        const auto doc = ler(Arquivo);
        if (!doc)
            return false;
        const TOrtaXmlNode raiz = doc->root();
        const TOrtaXmlNode pedido = raiz.findDescendant(QStringLiteral("inutCTe"));
        const TOrtaXmlNode pedidoInf =
            pedido.isNull() ? TOrtaXmlNode() : pedido.childByName(QStringLiteral("infInut"));
        if (!pedidoInf.isNull())
            Id = pedidoInf.attribute(QStringLiteral("Id"));
        const TOrtaXmlNode ret = raiz.findDescendant(QStringLiteral("retInutCTe"));
        // The infInut inside retInutCTe is preferred, since a plain search could stop at the
        // request's. The first one found anywhere serves only when the answer has none.
        TOrtaXmlNode dados = ret.isNull() ? TOrtaXmlNode() : ret.childByName(QStringLiteral("infInut"));
        if (dados.isNull())
            dados = raiz.findDescendant(QStringLiteral("infInut"));
        // Id may already be set from the request at this point, although the read is reported as
        // failed.
        if (dados.isNull())
            return false;
        if (!ret.isNull())
            versao = ret.attribute(QStringLiteral("versao"));
        tpAmb = ambiente(texto(dados, "tpAmb"));
        verAplic = texto(dados, "verAplic");
        cStat = inteiro(dados, "cStat");
        xMotivo = texto(dados, "xMotivo");
        cUF = inteiro(dados, "cUF");
        // The numbering range and the protocol are taken only with status 102. With any other
        // status these members keep what they had, so cStat has to be looked at before using them.
        if (cStat == 102) {
            ano = inteiro(dados, "ano");
            CNPJ = texto(dados, "CNPJ");
            Modelo = inteiro(dados, "mod");
            Serie = inteiro(dados, "serie");
            nCTIni = inteiro(dados, "nCTIni");
            nCTFin = inteiro(dados, "nCTFin");
            dhRecbto = dataHora(dados, "dhRecbto");
            nProt = texto(dados, "nProt");
        }
        // The justification is the request's, the first infInut of the text.
        const TOrtaXmlNode primeiro = raiz.findDescendant(QStringLiteral("infInut"));
        if (!primeiro.isNull())
            xJust = texto(primeiro, "xJust");
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace ortaga::fiscal::cte
