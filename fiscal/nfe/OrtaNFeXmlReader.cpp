/*
 * Turns the XML of an NF-e or NFC-e into the fields of one TNFe. LerXml checks the input, parses
 * it, reads the protocol of a processed document and the layout version, then hands the infNFe
 * node to a Leitor, which walks it group by group. Small helpers at the top turn a child element
 * into text, number, date or code, and nearly every field passes through them. The version must be
 * stored before the groups are read, because it decides which fields are taken, and the ide group
 * comes before the items, because the IPI default depends on it. An absent group normally leaves
 * its part of the TNFe as it was. An exception stops the reading midway, with the fields read so
 * far already filled.
 */
#include "OrtaNFeXmlReader.h"

#include "OrtaUtil.h"
#include "xml/dfeConversao.h"

#include <limits>
#include <utility>

namespace ortaga::fiscal::nfe {

namespace {

using No = TOrtaXmlNode;
namespace Conv = OrtaDFe::Conversao;
using namespace dfeConversaoNFe;

// ---- Lookups: direct children only, the first of a name for a single value.

No filho(const No& no, const char* nome) {
    // A missing child comes back as a node that tests false; the readers below depend on this to
    // skip absent groups.
    return no.childByName(QLatin1String(nome));
}
QList<No> filhos(const No& no, const char* nome) {
    // With no such child the list is empty and the caller's loop does not run, so repeated groups
    // need no test for presence.
    return no.childNodes(QLatin1String(nome));
}

// ---- Values: an absent element and an empty one read alike.

QString t(const No& no, const char* tag) {
    // The integer, decimal, code and name helpers all build on this one, so a change in how absent
    // or empty text is treated here reaches nearly every field.
    return OrtaXmlBase::ObterConteudoTag(filho(no, tag), TOrtaTipoCampo::tcStr).toString();
}

// The digits of the text as a whole number; a number beyond the field's range is refused rather than
// wrapped into another value.
qint64 inteiro(const QString& texto, const QString& tag) {
    // Only digits survive, so "1.234" gives 1234 and "01310-100" gives 1310100. Text without a
    // digit counts as zero, which callers cannot tell from a written 0.
    const QString digitos = OrtaUtil::OnlyNumber(texto);
    if (digitos.isEmpty())
        return 0;
    bool ok = false;
    const qlonglong v = digitos.toLongLong(&ok);
    // The test has two halves: more digits than 64 bits hold make the conversion itself fail,
    // while 2147483648 converts but exceeds an int by one. Both raise, with the tag and the text
    // as written in the message.
    if (!ok || v > std::numeric_limits<int>::max())
        throw EOrtaException(QStringLiteral("Tag <%1> com valor fora da faixa aceita: %2").arg(tag, texto));
    return v;
}
int i(const No& no, const char* tag) {
    // The cast loses nothing, because inteiro has already refused whatever does not fit an int and
    // digits alone cannot give a negative number.
    return int(inteiro(t(no, tag), QLatin1String(tag)));
}

// Decimals: "." and "," both separate, only the last counts; text that is no number reads as zero; a
// number beyond the type's range raises. Up to four places rounds half away from zero.
QVariant decimal(const No& no, const char* tag, TOrtaTipoCampo tipo) {
    // The separator is made uniform before conversion, so "1.234,56" and "1234.56" yield the same
    // number. The tag is passed along so that an error can name the field.
    return OrtaXmlBase::LerDecimal(OrtaUtil::SeparadorDecimalPonto(t(no, tag)), tipo, QLatin1String(tag));
}
Currency m(const No& no, const char* tag) {
    // The type asked for and the type taken out of the QVariant must stay paired: value() with a
    // type the variant cannot convert to returns a default value without any error, so a mismatch
    // would read as zero.
    return decimal(no, tag, TOrtaTipoCampo::tcDe4).value<Currency>();
}
ortaga::Decimal<4> d4(const No& no, const char* tag) {
    // Both types count in ten-thousandths, so the raw integer passes over unchanged: 12.5 is
    // 125000 in either. Rounding to four places has already happened in m.
    return ortaga::Decimal<4>::fromRaw(m(no, tag).raw());
}
ortaga::Decimal<10> d10(const No& no, const char* tag) {
    // For unit prices and quantities that carry up to ten decimals. Read through m, 0.1234567891
    // would be rounded to 0.1235.
    return decimal(no, tag, TOrtaTipoCampo::tcDe10).value<ortaga::Decimal<10>>();
}

QDateTime dt(const No& no, const char* tag, TOrtaTipoCampo tipo) {
    // The field type passed in selects how the text is parsed; an unreadable or absent value shows
    // as an invalid QDateTime, not as some default day.
    return OrtaXmlBase::ObterConteudoTag(filho(no, tag), tipo).toDateTime();
}
QDate data(const No& no, const char* tag) {
    return OrtaXmlBase::ObterConteudoTag(filho(no, tag), TOrtaTipoCampo::tcDat).toDate();
}
QDateTime dataHora(const No& no, const char* tag) {
    return dt(no, tag, TOrtaTipoCampo::tcDatHor);
}

// A time of day alone, on the zero date that stands for "no date".
QDateTime hora(const No& no, const char* tag) {
    const QTime h = OrtaXmlBase::ObterConteudoTag(filho(no, tag), TOrtaTipoCampo::tcHor).toTime();
    // An absent time gives an invalid QDateTime, so it stays distinct from a written midnight,
    // which is a valid 00:00 on the zero date.
    return h.isValid() ? QDateTime(QDate(1899, 12, 30), h) : QDateTime();
}

// A year and month ("2026-02"): the first day of that month; absent or no month fails.
QDate mes(const No& no, const char* tag) {
    const QString texto = t(no, tag);
    // The day is appended before parsing: "2026-02" becomes "2026-02-01", while "2026-13" or an
    // empty text gives an invalid date and raises. This is stricter than the other date helpers,
    // which let an absent date pass.
    const QDate d = QDate::fromString(texto + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        throw EOrtaException(QStringLiteral("'%1' não é uma data válida").arg(texto));
    return d;
}

QString cnpjcpf(const No& no) {
    // Takes the enclosing group rather than a tag name, since the document may be written as
    // either a CNPJ or a CPF element inside it.
    return OrtaXmlBase::LerCNPJCPFDocumento(no);
}

// Names whose references were escaped once more in the file: each reference replaced once, in this order.
QString semReferencias(QString texto) {
    // Order matters. With "&amp;" first, a doubly escaped "&amp;lt;" becomes "&lt;" and then, at
    // the next entry, "<". Were "&amp;" last, the same text would stop at "&lt;".
    static const std::pair<const char*, const char*> kReferencias[] = {
        {"&amp;", "&"},    {"&lt;", "<"},     {"&gt;", ">"},     {"&quot;", "\""},  {"&#39;", "'"},
        {"&#45;", "-"},    {"&aacute;", "á"}, {"&Aacute;", "Á"}, {"&acirc;", "â"},  {"&Acirc;", "Â"},
        {"&atilde;", "ã"}, {"&Atilde;", "Ã"}, {"&agrave;", "à"}, {"&Agrave;", "À"}, {"&eacute;", "é"},
        {"&Eacute;", "É"}, {"&ecirc;", "ê"},  {"&Ecirc;", "Ê"},  {"&iacute;", "í"}, {"&Iacute;", "Í"},
        {"&oacute;", "ó"}, {"&Oacute;", "Ó"}, {"&otilde;", "õ"}, {"&Otilde;", "Õ"}, {"&ocirc;", "ô"},
        {"&Ocirc;", "Ô"},  {"&uacute;", "ú"}, {"&Uacute;", "Ú"}, {"&uuml;", "ü"},   {"&Uuml;", "Ü"},
        {"&ccedil;", "ç"}, {"&Ccedil;", "Ç"}, {"&apos;", "'"},
    };
    // Each entry replaces all its occurrences in the whole text. The characters are decoded as
    // UTF-8, so this source has to stay saved in that encoding for the accented letters to come
    // out right.
    for (const auto& [referencia, caractere] : kReferencias)
        texto.replace(QLatin1String(referencia), QString::fromUtf8(caractere));
    return texto;
}
QString nome(const No& no, const char* tag) {
    // Meant for the names of the parties (xNome, xFant); other texts such as xLgr or xProd go
    // through t and keep any such reference as written.
    return semReferencias(t(no, tag));
}

// Lenient code: an unknown code gives the table's first value, without error.
template <typename E> E e(E (*conv)(bool&, const QString&), const No& no, const char* tag) {
    // The success flag is dropped on purpose of leniency, so an absent code is treated like an
    // unknown one. Where absence has to be told apart, the field is read in another way, as
    // indDeduzDeson is in LerICMS.
    bool ok = false;
    return conv(ok, t(no, tag));
}
// Lenient code written with or without leading zeros ("01" and "1" alike).
template <typename E> E eNum(E (*conv)(bool&, const QString&), const No& no, const char* tag) {
    // The text goes through an int and back, so "01" becomes "1" and an absent code is looked up
    // as "0". A code with more digits than an int holds raises instead of being lenient.
    bool ok = false;
    return conv(ok, QString::number(i(no, tag)));
}

using Versao = ortaga::Decimal<2>;

// The layout version: "." and "," both separate the decimals; anything else is no number.
Versao versao(const QString& texto) {
    // Raises on an empty or non-numeric version rather than assuming one, since a wrong version
    // would make the readers pick the wrong fields without notice.
    const std::optional<Versao> v = Versao::parse(OrtaUtil::SeparadorDecimalPonto(texto));
    if (!v)
        throw EOrtaException(QStringLiteral("'%1' não é um valor numérico válido").arg(texto));
    return *v;
}

// The same fields under the same names, for the groups that share a layout (addresses, places, observations).
template <typename Endereco> void lerEndereco(const No& no, Endereco& en) {
    // Endereco can be any type with these member names; the check is made by the compiler at each
    // use, so a field added here must exist in the issuer's, the recipient's and the place types
    // alike.
    en.xLgr = t(no, "xLgr");
    en.nro = t(no, "nro");
    en.xCpl = t(no, "xCpl");
    en.xBairro = t(no, "xBairro");
    en.cMun = i(no, "cMun");
    en.xMun = t(no, "xMun");
    en.UF = t(no, "UF");
    // Held as a number, so leading zeros go: "01310100" is stored as 1310100 and has to be padded
    // again to eight digits when written.
    en.CEP = i(no, "CEP");
    en.cPais = i(no, "cPais");
    // Keeps the text beside the number. Callers may replace a zero cPais with a default
    // afterwards, and this field still shows whether the document had a code at all.
    en.cPaisLido = t(no, "cPais");
    en.xPais = t(no, "xPais");
    en.fone = t(no, "fone");
}

template <typename Local> void lerLocal(const No& no, Local& l) {
    if (!no)
        return;
    l.CNPJCPF = cnpjcpf(no);
    l.xNome = nome(no, "xNome");
    // The same node and object are passed on because a pick-up or delivery place carries its
    // address fields directly, with no address group of its own as the issuer and recipient have.
    lerEndereco(no, l);
    l.Email = t(no, "email");
    l.IE = t(no, "IE");
}

template <typename Lista> void lerObservacoes(const No& pai, const char* tag, Lista& lista) {
    // Emptied first, so the list ends up holding exactly the elements of this parent, also when
    // there are none.
    lista.Clear();
    for (const No& o : filhos(pai, tag)) {
        auto& item = lista.New();
        // The field's name is an attribute of the element while its text is a child element, hence
        // the two ways of reading.
        item.xCampo = o.attribute(QStringLiteral("xCampo")).trimmed();
        item.xTexto = t(o, "xTexto");
    }
}

template <typename Dif> void lerDif(const No& no, Dif& g) {
    if (!no)
        return;
    // Reached only when the group exists; otherwise the destination keeps its present values, the
    // convention of the small readers here.
    g.pDif = d4(no, "pDif");
    g.vDif = m(no, "vDif");
}

void lerDevTrib(const No& no, TgDevTrib& g) {
    if (no)
        g.vDevTrib = m(no, "vDevTrib");
}

void lerRed(const No& no, TgRed& g) {
    if (!no)
        return;
    // Both are percentages of four places, so they are taken as Decimal<4>, while amounts in the
    // same groups are Currency.
    g.pRedAliq = d4(no, "pRedAliq");
    g.pAliqEfet = d4(no, "pAliqEfet");
}

// State IBS, municipal IBS and CBS share their layout but for the rate's and the value's names.
template <typename G>
void lerIBSCBSEnte(const No& no, G& g, ortaga::Decimal<4> G::*aliq, const char* tagAliq, Currency G::*valor,
                   const char* tagValor) {
    if (!no)
        return;
    // The pointers to members say which field of G gets the rate and which the value, and the two
    // tag names say where they come from. For the state group, aliq is pIBSUF and valor is vIBSUF;
    // gDif, gDevTrib and gRed have the same names in the three types, so they need no parameter.
    g.*aliq = d4(no, tagAliq);
    lerDif(filho(no, "gDif"), g.gDif);
    lerDevTrib(filho(no, "gDevTrib"), g.gDevTrib);
    lerRed(filho(no, "gRed"), g.gRed);
    g.*valor = m(no, tagValor);
}

void lerCredPres(const No& no, TgIBSCBSCredPres& g) {
    if (!no)
        return;
    // Serves both the IBS and the CBS credit of gCredPresOper, which have the same three fields.
    g.pCredPres = d4(no, "pCredPres");
    g.vCredPres = m(no, "vCredPres");
    g.vCredPresCondSus = m(no, "vCredPresCondSus");
}

// Walks the document and fills the TNFe given to it. It holds a reference and owns nothing, so the
// TNFe must outlive it; LerXml creates it on the stack for one reading. Its methods take the node
// of their group, and those for optional groups return at once when the node is null. Methods that
// read repeated groups add an item to a list, so each call yields one more entry.
class Leitor {
public:
    explicit Leitor(TNFe& nfe) : NFe(nfe) {}

    void LerProtNFe(const No& prot);
    void LerInfNFe(const No& inf);
    void LerInfNFeSupl(const No& supl);
    void LerInfPAA(const No& paa);

private:
    TNFe& NFe;

    // Usable only after LerXml has stored the version. For layout 3.10, desde(3) is true and
    // desde(4) is false; for 2.00 both are false; for 4.00 both are true.
    bool desde(int versaoMinima) const { return NFe.infNFe.Versao >= Versao::fromInt(versaoMinima); }

    void LerIde(const No& ide);
    void LerIdeNFref(const No& ref);
    void Ler_gCompraGov(const No& g);
    void LerEmit(const No& emitente);
    void LerAvulsa(const No& avulsa);
    void LerDest(const No& dest);
    void LerDet(const No& det);
    void LerDetProd(TProd& prod, const No& no);
    void LerDetProdDI(TProd& prod, const No& no);
    void LerDetProdDetExport(TProd& prod, const No& no);
    void LerDetProdRastro(TProd& prod, const No& no);
    void LerDetProdVeicProd(TProd& prod, const No& no);
    void LerDetProdMed(TProd& prod, const No& no);
    void LerDetProdArma(TProd& prod, const No& no);
    void LerDetProdComb(TProd& prod, const No& no);
    void LerDetImposto(TImposto& imp, const No& no);
    void LerICMS(TICMS& icms, const No& grupo);
    void LerIPI(TIPI& ipi, const No& no);
    void LerPIS(TImposto& imp, const No& no);
    void LerCOFINS(TImposto& imp, const No& no);
    void LerISSQN(TISSQN& iss, const No& no);
    void Ler_ISel(TgIS& is, const No& no);
    void Ler_IBSCBS(TIBSCBS& ibs, const No& no);
    void Ler_IBSCBS_gIBSCBS(TgIBSCBS& g, const No& no);
    void Ler_IBSCBS_gIBSCBSMono(TgIBSCBSMono& g, const No& no);
    void LerTotal(const No& total);
    void Ler_IBSCBSTot(const No& no);
    void LerTransp(const No& transp);
    void LerCobr(const No& inf);
    void LerPagamento(const No& no);
    void LerInfAdic(const No& adic);
    void LerExporta(const No& no);
    void LerCompra(const No& no);
    void LerCana(const No& no);
    void LerInfRespTec(const No& no);
    void LerAgropecuario(const No& no);
};

void Leitor::LerProtNFe(const No& prot) {
    // The fields sit one level down, in infProt. Without it nothing is touched, not even XML_prot,
    // so an empty XML_prot goes with an unread protocol.
    const No inf = filho(prot, "infProt");
    if (!inf)
        return;
    TProcNFe& p = NFe.procNFe;
    // Keeps the whole protocol element, wrapper and any signature in it included, not just the
    // infProt whose fields are copied below.
    p.XML_prot = prot.outerXml();
    p.tpAmb = e(dfeConversao::StrToTpAmb, inf, "tpAmb");
    p.verAplic = t(inf, "verAplic");
    p.chNFe = t(inf, "chNFe");
    p.dhRecbto = dataHora(inf, "dhRecbto");
    p.nProt = t(inf, "nProt");
    p.digVal = t(inf, "digVal");
    p.cStat = i(inf, "cStat");
    p.xMotivo = t(inf, "xMotivo");
    p.cMsg = i(inf, "cMsg");
    p.xMsg = t(inf, "xMsg");
}

void Leitor::LerInfNFe(const No& inf) {
    // Comes first because later groups use what it stores: LerIPI looks at Ide.tpNF to choose its
    // default code.
    LerIde(filho(inf, "ide"));
    LerEmit(filho(inf, "emit"));
    LerAvulsa(filho(inf, "avulsa"));
    LerDest(filho(inf, "dest"));
    lerLocal(filho(inf, "retirada"), NFe.Retirada);
    lerLocal(filho(inf, "entrega"), NFe.Entrega);
    // One entry for each autXML element; the document number is read from the element itself,
    // being either a CNPJ or a CPF.
    for (const No& aut : filhos(inf, "autXML"))
        NFe.autXML.New().CNPJCPF = cnpjcpf(aut);
    for (const No& det : filhos(inf, "det"))
        LerDet(det);
    LerTotal(filho(inf, "total"));
    LerTransp(filho(inf, "transp"));
    // Gets the whole infNFe rather than the cobr group, because the payments it also reads are
    // siblings of cobr and may exist without it.
    LerCobr(inf);
    // Small enough to be read in place; the node declared in the condition is valid only inside
    // the block, a form used throughout for optional groups.
    if (const No im = filho(inf, "infIntermed")) {
        NFe.infIntermed.CNPJ = t(im, "CNPJ");
        NFe.infIntermed.idCadIntTran = t(im, "idCadIntTran");
    }
    LerInfAdic(filho(inf, "infAdic"));
    LerExporta(filho(inf, "exporta"));
    LerCompra(filho(inf, "compra"));
    LerCana(filho(inf, "cana"));
    LerInfRespTec(filho(inf, "infRespTec"));
    LerAgropecuario(filho(inf, "agropecuario"));
}

void Leitor::LerIde(const No& ide) {
    if (!ide)
        return;
    TIde& d = NFe.Ide;
    d.cUF = i(ide, "cUF");
    d.cNF = i(ide, "cNF");
    // A numeric code that really is zero.
    if (d.cNF == 0)
        d.cNF = -2;
    d.natOp = t(ide, "natOp");
    d.indPag = StrToIndpagEX(t(ide, "indPag"));
    d.modelo = i(ide, "mod");
    d.serie = i(ide, "serie");
    d.nNF = i(ide, "nNF");
    // From layout 3 on, the emission and exit moments are single date-time fields under new names.
    // Reading dhEmi from a 2.00 document would find nothing, so each branch asks only for the
    // names its layout has.
    if (desde(3)) {
        d.dEmi = dataHora(ide, "dhEmi");
        d.dSaiEnt = dataHora(ide, "dhSaiEnt");
    } else {
        // layout 2.00: a date alone, held as the first moment of that day
        d.dEmi = data(ide, "dEmi").startOfDay();
        // An absent date stays absent: an invalid QDate has an invalid startOfDay, so no moment is
        // made up.
        d.dSaiEnt = data(ide, "dSaiEnt").startOfDay();
        // Read only for the old layout, where the exit time is apart from its date; in the newer
        // ones dSaiEnt already includes it.
        d.hSaiEnt = hora(ide, "hSaiEnt");
    }
    d.dPrevEntrega = data(ide, "dPrevEntrega");
    d.tpNF = e(dfeConversao::StrToTpNF, ide, "tpNF");
    // Guarded by version because e would store the table's first value for the missing tag.
    // Skipping the call leaves the field's initial value in place for a 2.00 document.
    if (desde(3))
        d.idDest = e(StrToDestinoOperacao, ide, "idDest");
    d.cMunFG = i(ide, "cMunFG");
    d.cMunFGIBS = i(ide, "cMunFGIBS");
    d.tpImp = e(dfeConversao::StrToTpImp, ide, "tpImp");
    d.tpEmis = e(dfeConversao::StrToTpEmis, ide, "tpEmis");
    d.cDV = i(ide, "cDV");
    d.tpAmb = e(dfeConversao::StrToTpAmb, ide, "tpAmb");
    d.finNFe = e(StrToFinNFe, ide, "finNFe");
    if (desde(4)) {
        // These two converters take the text alone, with no success flag, unlike the ones passed
        // to e.
        d.tpNFDebito = StrTotpNFDebito(t(ide, "tpNFDebito"));
        d.tpNFCredito = StrTotpNFCredito(t(ide, "tpNFCredito"));
    }
    if (desde(3)) {
        d.indFinal = e(StrToConsumidorFinal, ide, "indFinal");
        d.indPres = e(StrToPresencaComprador, ide, "indPres");
    }
    if (desde(4))
        d.indIntermed = e(StrToIndIntermed, ide, "indIntermed");
    d.procEmi = e(dfeConversao::StrToprocEmi, ide, "procEmi");
    d.verProc = t(ide, "verProc");
    d.dhCont = dataHora(ide, "dhCont");
    d.xJust = t(ide, "xJust");

    for (const No& ref : filhos(ide, "NFref"))
        LerIdeNFref(ref);
    Ler_gCompraGov(filho(ide, "gCompraGov"));
    // Each refNFe node is already the element wanted, so its content is read directly; t would
    // look for a refNFe child inside it and find none.
    if (const No g = filho(ide, "gPagAntecipado"))
        for (const No& ref : filhos(g, "refNFe"))
            d.gPagAntecipado.New().refNFe =
                OrtaXmlBase::ObterConteudoTag(ref, TOrtaTipoCampo::tcEsp).toString();
}

void Leitor::LerIdeNFref(const No& ref) {
    // One item is made for every NFref, whichever kind of reference it carries. The sub-groups
    // that are absent keep their initial values, so a consumer has to see which one is filled.
    TNFrefCollectionItem& item = NFe.Ide.NFref.New();
    item.refNFe = t(ref, "refNFe");
    item.refNFeSig = t(ref, "refNFeSig");
    item.refCTe = t(ref, "refCTe");
    if (const No nf = filho(ref, "refNF")) {
        item.RefNF.cUF = i(nf, "cUF");
        item.RefNF.AAMM = t(nf, "AAMM");
        item.RefNF.CNPJ = t(nf, "CNPJ");
        item.RefNF.modelo = i(nf, "mod");
        item.RefNF.serie = i(nf, "serie");
        item.RefNF.nNF = i(nf, "nNF");
    }
    if (const No nfp = filho(ref, "refNFP")) {
        item.RefNFP.cUF = i(nfp, "cUF");
        item.RefNFP.AAMM = t(nfp, "AAMM");
        // A rural producer's reference may carry either document number, so the group is read as a
        // whole here, whereas refNF has a plain CNPJ.
        item.RefNFP.CNPJCPF = cnpjcpf(nfp);
        item.RefNFP.IE = t(nfp, "IE");
        // The field is text but goes through a number, which drops leading zeros: "04" is stored
        // as "4", and an absent model as "0".
        item.RefNFP.modelo = QString::number(i(nfp, "mod"));
        item.RefNFP.serie = i(nfp, "serie");
        item.RefNFP.nNF = i(nfp, "nNF");
    }
    if (const No ecf = filho(ref, "refECF")) {
        item.RefECF.modelo = e(StrToECFModRef, ecf, "mod");
        item.RefECF.nECF = t(ecf, "nECF");
        item.RefECF.nCOO = t(ecf, "nCOO");
    }
}

void Leitor::Ler_gCompraGov(const No& g) {
    if (!g)
        return;
    NFe.Ide.gCompraGov.tpEnteGov = Conv::StrTotpEnteGov(t(g, "tpEnteGov"));
    // Read with four places like the other percentages of the IBS and CBS groups, not as a
    // Currency amount.
    NFe.Ide.gCompraGov.pRedutor = d4(g, "pRedutor");
    NFe.Ide.gCompraGov.tpOperGov = Conv::StrTotpOperGov(t(g, "tpOperGov"));
}

void Leitor::LerEmit(const No& emitente) {
    if (!emitente)
        return;
    TEmit& em = NFe.Emit;
    em.CNPJCPF = cnpjcpf(emitente);
    em.xNome = nome(emitente, "xNome");
    em.xFant = nome(emitente, "xFant");
    em.IE = t(emitente, "IE");
    em.IEST = t(emitente, "IEST");
    em.IM = t(emitente, "IM");
    em.CNAE = t(emitente, "CNAE");
    em.CRT = e(StrToCRT, emitente, "CRT");
    if (const No ender = filho(emitente, "enderEmit")) {
        lerEndereco(ender, em.EnderEmit);
        // Applies only when the address group exists and has no country code or a zero one. It
        // changes cPais alone; cPaisLido still holds the text that was in the document.
        if (em.EnderEmit.cPais == 0)
            em.EnderEmit.cPais = 1058;
        if (em.EnderEmit.xPais.isEmpty())
            em.EnderEmit.xPais = QStringLiteral("BRASIL");
    }
}

void Leitor::LerAvulsa(const No& avulsa) {
    if (!avulsa)
        return;
    TAvulsa& a = NFe.Avulsa;
    a.CNPJ = t(avulsa, "CNPJ");
    a.xOrgao = t(avulsa, "xOrgao");
    a.matr = t(avulsa, "matr");
    a.xAgente = t(avulsa, "xAgente");
    a.fone = t(avulsa, "fone");
    a.UF = t(avulsa, "UF");
    a.nDAR = t(avulsa, "nDAR");
    // The two dates of this group are plain dates without time and stay invalid when absent.
    a.dEmi = data(avulsa, "dEmi");
    a.vDAR = m(avulsa, "vDAR");
    a.repEmi = t(avulsa, "repEmi");
    a.dPag = data(avulsa, "dPag");
}

void Leitor::LerDest(const No& dest) {
    TDest& d = NFe.Dest;
    // A document may have no recipient. Then only the taxpayer indicator is set, to
    // non-contributor, and the other fields keep what they had; leaving it untouched could suggest
    // a recipient that was never stated.
    if (!dest) {
        d.indIEDest = TindIEDest::inNaoContribuinte;
        return;
    }
    d.CNPJCPF = cnpjcpf(dest);
    if (desde(3))
        d.idEstrangeiro = t(dest, "idEstrangeiro");
    d.xNome = nome(dest, "xNome");
    // Below layout 3 the tag does not exist, and e would turn its absence into the first value of
    // the table, so the field is left alone instead.
    if (desde(3))
        d.indIEDest = e(dfeConversao::StrToindIEDest, dest, "indIEDest");
    d.IE = t(dest, "IE");
    d.ISUF = t(dest, "ISUF");
    if (desde(3))
        d.IM = t(dest, "IM");
    d.Email = t(dest, "email");
    if (const No ender = filho(dest, "enderDest")) {
        lerEndereco(ender, d.EnderDest);
        // Same defaults as for the issuer, again only inside a present enderDest.
        if (d.EnderDest.cPais == 0)
            d.EnderDest.cPais = 1058;
        if (d.EnderDest.xPais.isEmpty())
            d.EnderDest.xPais = QStringLiteral("BRASIL");
    }
}

// ---- Items

void Leitor::LerDet(const No& det) {
    // The item is added before its content is read and the following readers fill it through this
    // reference.
    TDetCollectionItem& item = NFe.Det.New();
    // Numbered by position and not from the element's own attribute: the third det read gets 3.
    // This needs the list to be empty when the reading starts.
    item.Prod.nItem = NFe.Det.Count();
    item.infAdProd = t(det, "infAdProd");
    LerDetProd(item.Prod, filho(det, "prod"));
    LerDetImposto(item.Imposto, filho(det, "imposto"));
    // The returned IPI has its percentage on the outer group but its amount one level further in,
    // under IPI, so each is read from its own node.
    if (const No devol = filho(det, "impostoDevol")) {
        item.pDevol = m(devol, "pDevol");
        if (const No ipi = filho(devol, "IPI"))
            item.vIPIDevol = m(ipi, "vIPIDevol");
    }
    if (const No obs = filho(det, "obsItem")) {
        // The two observations share one layout, so the loop pairs each tag with a pointer to its
        // destination in the item. The pointers refer to the item created above and are used only
        // here.
        for (auto [tag, alvo] :
             {std::pair{"obsCont", &item.obsCont}, std::pair{"obsFisco", &item.obsFisco}}) {
            const No o = filho(obs, tag);
            if (!o)
                continue;
            // xCampo is replaced only when the attribute is there, while xTexto is set whenever
            // the element exists, to empty if it has no text.
            if (o.hasAttribute(QStringLiteral("xCampo")))
                alvo->xCampo = o.attribute(QStringLiteral("xCampo")).trimmed();
            alvo->xTexto = t(o, "xTexto");
        }
    }
    item.vItem = m(det, "vItem");
    if (const No ref = filho(det, "DFeReferenciado")) {
        item.DFeReferenciado.chaveAcesso = t(ref, "chaveAcesso");
        item.DFeReferenciado.nItem = i(ref, "nItem");
    }
}

void Leitor::LerDetProd(TProd& p, const No& no) {
    if (!no)
        return;
    p.cProd = t(no, "cProd");
    p.cEAN = t(no, "cEAN");
    p.cBarra = t(no, "cBarra");
    p.xProd = t(no, "xProd");
    p.NCM = t(no, "NCM");
    p.CEST = t(no, "CEST");
    // Fields that appear with layout 4.00. indEscala is the one that most needs the test, since e
    // would give a 3.10 item the first value of its table.
    if (desde(4)) {
        p.indEscala = e(StrToIndEscala, no, "indEscala");
        p.CNPJFab = t(no, "CNPJFab");
        p.cBenef = t(no, "cBenef");
        // One credit entry for each gCred element, with the rate as a four-place decimal and the
        // value as Currency.
        for (const No& g : filhos(no, "gCred")) {
            TCredPresumidoCollectionItem& c = p.CredPresumido.New();
            c.cCredPresumido = t(g, "cCredPresumido");
            c.pCredPresumido = d4(g, "pCredPresumido");
            c.vCredPresumido = m(g, "vCredPresumido");
        }
    }
    // Stands outside the version test above, so it is looked for in any layout; when absent, the
    // converter gets an empty text.
    p.tpCredPresIBSZFM = StrToTpCredPresIBSZFM(t(no, "tpCredPresIBSZFM"));
    p.EXTIPI = t(no, "EXTIPI");
    p.CFOP = t(no, "CFOP");
    p.uCom = t(no, "uCom");
    p.qCom = m(no, "qCom");
    // Unit prices need the ten places; vProd is taken as written and not recomputed from qCom and
    // vUnCom, so rounding done by the issuer is kept.
    p.vUnCom = d10(no, "vUnCom");
    p.vProd = m(no, "vProd");
    p.cEANTrib = t(no, "cEANTrib");
    p.cBarraTrib = t(no, "cBarraTrib");
    p.uTrib = t(no, "uTrib");
    p.qTrib = m(no, "qTrib");
    p.vUnTrib = d10(no, "vUnTrib");
    p.vFrete = m(no, "vFrete");
    p.vSeg = m(no, "vSeg");
    p.vDesc = m(no, "vDesc");
    p.vOutro = m(no, "vOutro");
    p.IndTot = e(StrToindTot, no, "indTot");
    p.xPed = t(no, "xPed");
    p.nItemPed = t(no, "nItemPed");
    p.nRECOPI = t(no, "nRECOPI");
    p.nFCI = t(no, "nFCI");
    p.indBemMovelUsado = e(dfeConversao::StrToTIndicadorEx, no, "indBemMovelUsado");
    // The elements are plain values under prod, so the text is taken from each node itself and not
    // from a child.
    for (const No& nve : filhos(no, "NVE"))
        p.NVE.New().NVE = OrtaXmlBase::ObterConteudoTag(nve, TOrtaTipoCampo::tcStr).toString();

    // Each of the lists read below is emptied before it is filled, so an item holds only the
    // groups its own prod element has.
    p.DI.Clear();
    for (const No& di : filhos(no, "DI"))
        LerDetProdDI(p, di);
    p.detExport.Clear();
    for (const No& ex : filhos(no, "detExport"))
        LerDetProdDetExport(p, ex);
    p.rastro.Clear();
    for (const No& r : filhos(no, "rastro"))
        LerDetProdRastro(p, r);
    // At most one vehicle and one fuel group are read per item, so these get a single node that
    // may be null, while the groups around them get one call for each element.
    LerDetProdVeicProd(p, filho(no, "veicProd"));
    p.med.Clear();
    for (const No& med : filhos(no, "med"))
        LerDetProdMed(p, med);
    p.arma.Clear();
    for (const No& arma : filhos(no, "arma"))
        LerDetProdArma(p, arma);
    LerDetProdComb(p, filho(no, "comb"));
}

void Leitor::LerDetProdDI(TProd& p, const No& no) {
    TDICollectionItem& di = p.DI.New();
    di.nDi = t(no, "nDI");
    di.dDi = data(no, "dDI");
    di.xLocDesemb = t(no, "xLocDesemb");
    di.UFDesemb = t(no, "UFDesemb");
    di.dDesemb = data(no, "dDesemb");
    // Read with eNum because these two codes may come as "01" or "1"; with e, one of the spellings
    // could miss the table and silently turn into its first value.
    di.tpViaTransp = eNum(StrToTipoViaTransp, no, "tpViaTransp");
    di.vAFRMM = m(no, "vAFRMM");
    di.tpIntermedio = eNum(StrToTipoIntermedio, no, "tpIntermedio");
    // The document number of the declaration is read from the group, so a CPF ends up in this
    // field as well as a CNPJ.
    di.CNPJ = cnpjcpf(no);
    di.UFTerceiro = t(no, "UFTerceiro");
    di.cExportador = t(no, "cExportador");
    di.adi.Clear();
    // The additions are nested inside their own import declaration, so each di has a separate list
    // and the numbers may repeat between declarations.
    for (const No& a : filhos(no, "adi")) {
        TAdiCollectionItem& adi = di.adi.New();
        adi.nAdicao = i(a, "nAdicao");
        adi.nSeqAdi = i(a, "nSeqAdic");
        adi.cFabricante = t(a, "cFabricante");
        adi.vDescDI = m(a, "vDescDI");
        adi.nDraw = t(a, "nDraw");
    }
}

void Leitor::LerDetProdDetExport(TProd& p, const No& no) {
    TdetExportCollectionItem& ex = p.detExport.New();
    ex.nDraw = t(no, "nDraw");
    // The indirect-export data is optional. Without it the entry is still kept, with just its
    // nDraw.
    if (const No ind = filho(no, "exportInd")) {
        ex.nRE = t(ind, "nRE");
        ex.chNFe = t(ind, "chNFe");
        ex.qExport = m(ind, "qExport");
    }
}

void Leitor::LerDetProdRastro(TProd& p, const No& no) {
    TRastroCollectionItem& r = p.rastro.New();
    r.nLote = t(no, "nLote");
    // The batch quantity is a four-place decimal; the dates next to it stay invalid if missing.
    r.qLote = m(no, "qLote");
    r.dFab = data(no, "dFab");
    r.dVal = data(no, "dVal");
    r.cAgreg = t(no, "cAgreg");
}

void Leitor::LerDetProdVeicProd(TProd& p, const No& no) {
    if (!no)
        return;
    TveicProd& v = p.veicProd;
    v.tpOP = e(StrTotpOP, no, "tpOp");
    v.chassi = t(no, "chassi");
    v.cCor = t(no, "cCor");
    v.xCor = t(no, "xCor");
    v.pot = t(no, "pot");
    v.Cilin = t(no, "cilin");
    // pesoL and pesoB are kept here as text, exactly as written, while fields of the same names in
    // a volume of LerTransp are decimals.
    v.pesoL = t(no, "pesoL");
    v.pesoB = t(no, "pesoB");
    v.nSerie = t(no, "nSerie");
    v.tpComb = t(no, "tpComb");
    v.nMotor = t(no, "nMotor");
    v.CMT = t(no, "CMT");
    v.dist = t(no, "dist");
    // Years and the numeric codes go through i, so an absent one is 0, which no consumer can tell
    // from a written zero.
    v.anoMod = i(no, "anoMod");
    v.anoFab = i(no, "anoFab");
    v.tpPint = t(no, "tpPint");
    v.tpVeic = i(no, "tpVeic");
    v.espVeic = i(no, "espVeic");
    v.VIN = t(no, "VIN");
    v.condVeic = e(StrTocondVeic, no, "condVeic");
    v.cMod = t(no, "cMod");
    v.cCorDENATRAN = t(no, "cCorDENATRAN");
    v.lota = i(no, "lota");
    v.tpRest = i(no, "tpRest");
}

void Leitor::LerDetProdMed(TProd& p, const No& no) {
    // Called once per med element, since one product may come from several batches, each with its
    // own entry.
    TMedCollectionItem& med = p.med.New();
    med.cProdANVISA = t(no, "cProdANVISA");
    med.xMotivoIsencao = t(no, "xMotivoIsencao");
    med.nLote = t(no, "nLote");
    med.qLote = m(no, "qLote");
    med.dFab = data(no, "dFab");
    med.dVal = data(no, "dVal");
    med.vPMC = m(no, "vPMC");
}

void Leitor::LerDetProdArma(TProd& p, const No& no) {
    TArmaCollectionItem& a = p.arma.New();
    // The type is a code with a lenient table lookup, so an unknown type does not stop the
    // reading.
    a.tpArma = e(StrTotpArma, no, "tpArma");
    a.nSerie = t(no, "nSerie");
    a.nCano = t(no, "nCano");
    a.descr = t(no, "descr");
}

void Leitor::LerDetProdComb(TProd& p, const No& no) {
    if (!no)
        return;
    TComb& c = p.comb;
    c.cProdANP = i(no, "cProdANP");
    // The natural-gas share is written as pMixGN by this system and by the layout; qMixGN is taken too.
    c.pMixGN = filho(no, "pMixGN") ? m(no, "pMixGN") : m(no, "qMixGN");
    c.descANP = t(no, "descANP");
    c.pGLP = m(no, "pGLP");
    c.pGNn = m(no, "pGNn");
    c.pGNi = m(no, "pGNi");
    c.vPart = m(no, "vPart");
    c.CODIF = t(no, "CODIF");
    c.qTemp = m(no, "qTemp");
    c.UFcons = t(no, "UFCons");
    c.ICMSCons.UFcons = t(no, "UFcons");
    // The sub-groups of the fuel group are each optional; an absent one leaves its record
    // unchanged instead of writing zeros over it.
    if (const No cide = filho(no, "CIDE")) {
        c.CIDE.qBCProd = m(cide, "qBCProd");
        c.CIDE.vAliqProd = m(cide, "vAliqProd");
        c.CIDE.vCIDE = m(cide, "vCIDE");
    }
    if (const No enc = filho(no, "encerrante")) {
        // Pump, nozzle and tank numbers are integers, while the two meter readings are decimals of
        // up to four places.
        c.encerrante.nBico = i(enc, "nBico");
        c.encerrante.nBomba = i(enc, "nBomba");
        c.encerrante.nTanque = i(enc, "nTanque");
        c.encerrante.vEncIni = m(enc, "vEncIni");
        c.encerrante.vEncFin = m(enc, "vEncFin");
    }
    c.pBio = m(no, "pBio");
    // A blend may name several origins; each one becomes an entry with its own state code and
    // share. The shares are stored as written and their sum is not checked.
    for (const No& o : filhos(no, "origComb")) {
        TorigCombCollectionItem& orig = c.origComb.New();
        orig.indImport = e(StrToindImport, o, "indImport");
        orig.cUFOrig = i(o, "cUFOrig");
        orig.pOrig = m(o, "pOrig");
    }
    if (const No icms = filho(no, "ICMSComb")) {
        c.ICMS.vBCICMS = m(icms, "vBCICMS");
        c.ICMS.vICMS = m(icms, "vICMS");
        c.ICMS.vBCICMSST = m(icms, "vBCICMSST");
        c.ICMS.vICMSST = m(icms, "vICMSST");
    }
    if (const No inter = filho(no, "ICMSInter")) {
        c.ICMSInter.vBCICMSSTDest = m(inter, "vBCICMSSTDest");
        c.ICMSInter.vICMSSTDest = m(inter, "vICMSSTDest");
    }
    if (const No cons = filho(no, "ICMSCons")) {
        c.ICMSCons.vBCICMSSTCons = m(cons, "vBCICMSSTCons");
        c.ICMSCons.vICMSSTCons = m(cons, "vICMSSTCons");
        c.ICMSCons.UFcons = t(cons, "UFCons");
    }
}

// ---- Taxes of an item

void Leitor::LerDetImposto(TImposto& imp, const No& no) {
    if (!no)
        return;
    // The approximate tax total belongs to the imposto group itself, beside the tax groups, and is
    // not derived from them.
    imp.vTotTrib = m(no, "vTotTrib");

    if (const No icms = filho(no, "ICMS")) {
        // Codes 80 and 81 are written under groups of their own name: they are read back too.
        static const char* const kGrupos[] = {
            "ICMS00",    "ICMS02",    "ICMS10",    "ICMS15",    "ICMS20",    "ICMS30",
            "ICMS40",    "ICMS51",    "ICMS53",    "ICMS60",    "ICMS61",    "ICMS70",
            "ICMS90",    "ICMSSN101", "ICMSSN102", "ICMSSN201", "ICMSSN202", "ICMSSN500",
            "ICMSSN900", "ICMSPart",  "ICMSST",    "ICMS80",    "ICMS81",
        };
        // Only the group's name is looked up here; the code comes from the CST or CSOSN inside it.
        // LerICMS writes nearly all fields on each call, so should two groups be present, the one
        // later in this table decides, whatever their order in the document.
        for (const char* grupo : kGrupos)
            if (const No g = filho(icms, grupo))
                LerICMS(imp.ICMS, g);
        // The partition and the retained substitution have no code of their own in the layout.
        TCSTIcms& cst = imp.ICMS.CST;
        // These adjustments have to follow the loop because they test the code LerICMS has just
        // stored. An ICMSPart group with CST 10 ends as cstPart10, one with 90 as cstPart90, and
        // any other code stays as read.
        if (filho(icms, "ICMSPart")) {
            if (cst == TCSTIcms::cst10)
                cst = TCSTIcms::cstPart10;
            else if (cst == TCSTIcms::cst90)
                cst = TCSTIcms::cstPart90;
        } else if (filho(icms, "ICMSST")) {
            // Same idea for the ICMSST group: 41 becomes cstRep41 and 60 becomes cstRep60. Without
            // this step a repass would be indistinguishable from an ordinary 41 or 60.
            if (cst == TCSTIcms::cst41)
                cst = TCSTIcms::cstRep41;
            else if (cst == TCSTIcms::cst60)
                cst = TCSTIcms::cstRep60;
        } else if (const No g60 = filho(icms, "ICMS60");
                   g60 && cst == TCSTIcms::cst60 && (filho(g60, "vBCSTDest") || filho(g60, "vICMSSTDest"))) {
            // Below layout 4.00 the repass of retained ST is written as ICMS60 with the destination's ST.
            cst = TCSTIcms::cstRep60;
        }
    }

    // The shares for the destination state are a group of their own beside ICMS, so they are read
    // whatever the ICMS code was.
    if (const No uf = filho(no, "ICMSUFDest")) {
        TICMSUFDest& d = imp.ICMSUFDest;
        d.vBCUFDest = m(uf, "vBCUFDest");
        d.vBCFCPUFDest = m(uf, "vBCFCPUFDest");
        d.pFCPUFDest = m(uf, "pFCPUFDest");
        d.pICMSUFDest = m(uf, "pICMSUFDest");
        d.pICMSInter = m(uf, "pICMSInter");
        d.pICMSInterPart = m(uf, "pICMSInterPart");
        d.vFCPUFDest = m(uf, "vFCPUFDest");
        d.vICMSUFDest = m(uf, "vICMSUFDest");
        d.vICMSUFRemet = m(uf, "vICMSUFRemet");
    }

    // Needs Ide.tpNF, which LerIde has stored by this time.
    LerIPI(imp.IPI, filho(no, "IPI"));
    if (const No ii = filho(no, "II")) {
        imp.II.vBc = m(ii, "vBC");
        imp.II.vDespAdu = m(ii, "vDespAdu");
        imp.II.vII = m(ii, "vII");
        imp.II.vIOF = m(ii, "vIOF");
    }
    // PIS and COFINS get the whole imposto node because their substitution groups, PISST and
    // COFINSST, are siblings of PIS and COFINS and not children.
    LerPIS(imp, no);
    LerCOFINS(imp, no);
    LerISSQN(imp.ISSQN, filho(no, "ISSQN"));
    Ler_ISel(imp.ISel, filho(no, "IS"));
    Ler_IBSCBS(imp.IBSCBS, filho(no, "IBSCBS"));
}

void Leitor::LerICMS(TICMS& c, const No& g) {
    // One routine reads the fields of all groups, so tags a group does not have come out as zero
    // or, for codes, as the first value of their table. In an ICMS00 group, which has no CSOSN,
    // the CSOSN field therefore says nothing.
    c.orig = e(dfeConversao::StrToOrig, g, "orig");
    c.CST = e(dfeConversao::StrToCSTICMS, g, "CST");
    c.CSOSN = e(dfeConversao::StrToCSOSNIcms, g, "CSOSN");
    c.modBC = e(StrTomodBC, g, "modBC");
    // Rates in this routine are read as Currency too, which gives them the same four places as the
    // amounts.
    c.pRedBC = m(g, "pRedBC");
    c.vBC = m(g, "vBC");
    c.pICMS = m(g, "pICMS");
    c.vICMSOp = m(g, "vICMSOp");
    c.pDif = m(g, "pDif");
    c.vICMSDif = m(g, "vICMSDif");
    c.vICMS = m(g, "vICMS");
    c.vBCFCP = m(g, "vBCFCP");
    c.pFCP = m(g, "pFCP");
    c.vFCP = m(g, "vFCP");
    c.modBCST = e(StrTomodBCST, g, "modBCST");
    c.pMVAST = m(g, "pMVAST");
    c.pRedBCST = m(g, "pRedBCST");
    c.vBCST = m(g, "vBCST");
    c.pICMSST = m(g, "pICMSST");
    c.vICMSST = m(g, "vICMSST");
    c.vBCFCPST = m(g, "vBCFCPST");
    c.pFCPST = m(g, "pFCPST");
    c.vFCPST = m(g, "vFCPST");
    c.UFST = t(g, "UFST");
    c.pBCOp = m(g, "pBCOp");
    c.vBCSTRet = m(g, "vBCSTRet");
    c.vICMSSTRet = m(g, "vICMSSTRet");
    c.vICMSDeson = m(g, "vICMSDeson");
    c.vBCFCPSTRet = m(g, "vBCFCPSTRet");
    c.pFCPSTRet = m(g, "pFCPSTRet");
    c.vFCPSTRet = m(g, "vFCPSTRet");
    c.pST = m(g, "pST");
    c.motDesICMS = e(StrTomotDesICMS, g, "motDesICMS");
    c.pCredSN = m(g, "pCredSN");
    c.vCredICMSSN = m(g, "vCredICMSSN");
    c.vBCSTDest = m(g, "vBCSTDest");
    c.vICMSSTDest = m(g, "vICMSSTDest");
    c.pRedBCEfet = m(g, "pRedBCEfet");
    c.vBCEfet = m(g, "vBCEfet");
    c.pICMSEfet = m(g, "pICMSEfet");
    c.vICMSEfet = m(g, "vICMSEfet");
    c.vICMSSubstituto = m(g, "vICMSSubstituto");
    c.vICMSSTDeson = m(g, "vICMSSTDeson");
    // Uses the same table as motDesICMS, the reasons for relief being coded alike for own and
    // substituted tax.
    c.motDesICMSST = e(StrTomotDesICMS, g, "motDesICMSST");
    c.pFCPDif = m(g, "pFCPDif");
    c.vFCPDif = m(g, "vFCPDif");
    c.vFCPEfet = m(g, "vFCPEfet");
    c.adRemICMS = m(g, "adRemICMS");
    c.vICMSMono = m(g, "vICMSMono");
    c.adRemICMSReten = m(g, "adRemICMSReten");
    c.vICMSMonoReten = m(g, "vICMSMonoReten");
    c.vICMSMonoDif = m(g, "vICMSMonoDif");
    c.adRemICMSRet = m(g, "adRemICMSRet");
    c.vICMSMonoRet = m(g, "vICMSMonoRet");
    c.qBCMono = m(g, "qBCMono");
    c.qBCMonoReten = m(g, "qBCMonoReten");
    c.pRedAdRem = m(g, "pRedAdRem");
    // The reason is read only when there is a reduction. With pRedAdRem at zero or absent the
    // field is not touched, where e would have stored a reason that the document never gave.
    if (c.pRedAdRem != Currency())
        c.motRedAdRem = e(StrTomotRedAdRem, g, "motRedAdRem");
    c.qBCMonoRet = m(g, "qBCMonoRet");
    c.vICMSMonoOp = m(g, "vICMSMonoOp");
    // Three outcomes: "1" is yes, "0" is no, and an absent or other text is tieNenhum. A two-way
    // reading would lose the difference between a written no and nothing written.
    const QString deduz = t(g, "indDeduzDeson");
    c.indDeduzDeson = deduz == QLatin1String("1")   ? TIndicadorEx::tieSim
                      : deduz == QLatin1String("0") ? TIndicadorEx::tieNao
                                                    : TIndicadorEx::tieNenhum;
    c.cBenefRBC = t(g, "cBenefRBC");
}

void Leitor::LerIPI(TIPI& ipi, const No& no) {
    if (!no)
        return;
    // Set whenever the IPI group exists, independently of which of the two sub-groups follows.
    ipi.clEnq = t(no, "clEnq");
    ipi.CNPJProd = t(no, "CNPJProd");
    ipi.cSelo = t(no, "cSelo");
    ipi.qSelo = i(no, "qSelo");
    ipi.cEnq = t(no, "cEnq");
    // A group with neither sub-group: the code of a note out of the IPI's reach for its direction.
    ipi.CST = NFe.Ide.tpNF == TTipoNFe::tnEntrada ? TpcnCstIpi::ipi53 : TpcnCstIpi::ipi03;
    // Replaces the default code set just above. Rates and amounts come only from this sub-group;
    // for the untaxed one below they stay as they were.
    if (const No trib = filho(no, "IPITrib")) {
        ipi.CST = e(StrToCSTIPI, trib, "CST");
        ipi.vBC = m(trib, "vBC");
        ipi.qUnid = m(trib, "qUnid");
        ipi.vUnid = m(trib, "vUnid");
        ipi.pIPI = m(trib, "pIPI");
        ipi.vIPI = m(trib, "vIPI");
    }
    // Carries a code and no amounts. It is looked at last, so its code would stand if both
    // sub-groups were present.
    if (const No nt = filho(no, "IPINT"))
        ipi.CST = e(StrToCSTIPI, nt, "CST");
}

void Leitor::LerPIS(TImposto& imp, const No& no) {
    if (const No pis = filho(no, "PIS")) {
        TPIS& p = imp.PIS;
        // The layout offers four alternative groups and the code is taken from the one found.
        // Fields a group does not have are not written: PISAliq leaves qBCProd and vAliqProd
        // alone, and PISNT sets nothing but the code.
        if (const No g = filho(pis, "PISAliq")) {
            p.CST = e(dfeConversao::StrToCSTPIS, g, "CST");
            p.vBC = m(g, "vBC");
            p.pPIS = m(g, "pPIS");
            p.vPIS = m(g, "vPIS");
        }
        if (const No g = filho(pis, "PISQtde")) {
            p.CST = e(dfeConversao::StrToCSTPIS, g, "CST");
            p.qBCProd = m(g, "qBCProd");
            p.vAliqProd = m(g, "vAliqProd");
            p.vPIS = m(g, "vPIS");
        }
        if (const No g = filho(pis, "PISNT"))
            p.CST = e(dfeConversao::StrToCSTPIS, g, "CST");
        // May be calculated by percentage or by quantity, so both sets of fields are read; the set
        // that was not used reads as zero.
        if (const No g = filho(pis, "PISOutr")) {
            p.CST = e(dfeConversao::StrToCSTPIS, g, "CST");
            p.vBC = m(g, "vBC");
            p.pPIS = m(g, "pPIS");
            p.qBCProd = m(g, "qBCProd");
            p.vAliqProd = m(g, "vAliqProd");
            p.vPIS = m(g, "vPIS");
        }
    }
    // The substitution is looked up under imposto and read even if there is no PIS group.
    if (const No st = filho(no, "PISST")) {
        TPISST& p = imp.PISST;
        p.vBc = m(st, "vBC");
        p.pPis = m(st, "pPIS");
        p.qBCProd = m(st, "qBCProd");
        p.vAliqProd = m(st, "vAliqProd");
        p.vPIS = m(st, "vPIS");
        p.indSomaPISST = e(StrToindSomaPISST, st, "indSomaPISST");
    }
}

void Leitor::LerCOFINS(TImposto& imp, const No& no) {
    if (const No cofins = filho(no, "COFINS")) {
        TCOFINS& c = imp.COFINS;
        // Mirrors LerPIS with the same four alternatives, so a change to the handling of one tax
        // normally belongs in the other as well.
        if (const No g = filho(cofins, "COFINSAliq")) {
            c.CST = e(dfeConversao::StrToCSTCOFINS, g, "CST");
            c.vBC = m(g, "vBC");
            c.pCOFINS = m(g, "pCOFINS");
            c.vCOFINS = m(g, "vCOFINS");
        }
        if (const No g = filho(cofins, "COFINSQtde")) {
            c.CST = e(dfeConversao::StrToCSTCOFINS, g, "CST");
            c.qBCProd = m(g, "qBCProd");
            c.vAliqProd = m(g, "vAliqProd");
            c.vCOFINS = m(g, "vCOFINS");
        }
        if (const No g = filho(cofins, "COFINSNT"))
            c.CST = e(dfeConversao::StrToCSTCOFINS, g, "CST");
        // Percentage and quantity fields are both read, as in PISOutr, and the unused pair is
        // zero.
        if (const No g = filho(cofins, "COFINSOutr")) {
            c.CST = e(dfeConversao::StrToCSTCOFINS, g, "CST");
            c.vBC = m(g, "vBC");
            c.pCOFINS = m(g, "pCOFINS");
            c.qBCProd = m(g, "qBCProd");
            c.vAliqProd = m(g, "vAliqProd");
            c.vCOFINS = m(g, "vCOFINS");
        }
    }
    // Sibling of COFINS under imposto, hence read from the outer node.
    if (const No st = filho(no, "COFINSST")) {
        TCOFINSST& c = imp.COFINSST;
        c.vBC = m(st, "vBC");
        c.pCOFINS = m(st, "pCOFINS");
        c.qBCProd = m(st, "qBCProd");
        c.vAliqProd = m(st, "vAliqProd");
        c.vCOFINS = m(st, "vCOFINS");
        c.indSomaCOFINSST = e(StrToindSomaCOFINSST, st, "indSomaCOFINSST");
    }
}

void Leitor::LerISSQN(TISSQN& s, const No& no) {
    if (!no)
        return;
    s.vBC = m(no, "vBC");
    s.vAliq = m(no, "vAliq");
    s.vISSQN = m(no, "vISSQN");
    // Municipality and country are numbers here, with 0 for an absent one. No default country is
    // filled in, unlike in the addresses of issuer and recipient.
    s.cMunFG = i(no, "cMunFG");
    s.cListServ = t(no, "cListServ");
    // Lenient like the other codes: a missing situation code is given the table's first value.
    s.cSitTrib = e(StrToISSQNcSitTrib, no, "cSitTrib");
    s.vDeducao = m(no, "vDeducao");
    s.vOutro = m(no, "vOutro");
    s.vDescIncond = m(no, "vDescIncond");
    s.vDescCond = m(no, "vDescCond");
    s.vISSRet = m(no, "vISSRet");
    s.indISS = e(StrToindISS, no, "indISS");
    s.cServico = t(no, "cServico");
    s.cMun = i(no, "cMun");
    s.cPais = i(no, "cPais");
    s.nProcesso = t(no, "nProcesso");
    s.indIncentivo = e(dfeConversao::StrToindIncentivo, no, "indIncentivo");
}

void Leitor::Ler_ISel(TgIS& is, const No& no) {
    if (!no)
        return;
    is.CSTIS = t(no, "CSTIS");
    is.cClassTribIS = t(no, "cClassTribIS");
    is.vBCIS = m(no, "vBCIS");
    // Rates and the taxed quantity are Decimal<4> while the base and the tax are Currency; the
    // destination types differ although both have four places.
    is.pIS = d4(no, "pIS");
    is.pISEspec = d4(no, "pISEspec");
    is.uTrib = t(no, "uTrib");
    is.qTrib = d4(no, "qTrib");
    is.vIS = m(no, "vIS");
}

void Leitor::Ler_IBSCBS(TIBSCBS& ibs, const No& no) {
    if (!no)
        return;
    // The code is stored as it comes from the table; the sub-groups below are read by their
    // presence, not by this code, so a mismatch between the two is not noticed here.
    ibs.CST = Conv::StrToCSTIBSCBS(t(no, "CST"));
    ibs.cClassTrib = t(no, "cClassTrib");
    ibs.indDoacao = e(dfeConversao::StrToTIndicadorEx, no, "indDoacao");
    Ler_IBSCBS_gIBSCBS(ibs.gIBSCBS, filho(no, "gIBSCBS"));
    Ler_IBSCBS_gIBSCBSMono(ibs.gIBSCBSMono, filho(no, "gIBSCBSMono"));
    if (const No g = filho(no, "gTransfCred")) {
        // Transferred credits of the two taxes, read only as a pair under their group.
        ibs.gTransfCred.vIBS = m(g, "vIBS");
        ibs.gTransfCred.vCBS = m(g, "vCBS");
    }
    if (const No g = filho(no, "gAjusteCompet")) {
        // mes raises when the month is missing or malformed, so a gAjusteCompet group without a
        // valid competApur stops the reading of the whole document. An absent group is fine.
        ibs.gAjusteCompet.competApur = mes(g, "competApur");
        ibs.gAjusteCompet.vIBS = m(g, "vIBS");
        ibs.gAjusteCompet.vCBS = m(g, "vCBS");
    }
    if (const No g = filho(no, "gEstornoCred")) {
        ibs.gEstornoCred.vIBSEstCred = m(g, "vIBSEstCred");
        ibs.gEstornoCred.vCBSEstCred = m(g, "vCBSEstCred");
    }
    if (const No g = filho(no, "gCredPresOper")) {
        ibs.gCredPresOper.vBCCredPres = m(g, "vBCCredPres");
        ibs.gCredPresOper.cCredPres = Conv::StrTocCredPres(t(g, "cCredPres"));
        // Either credit may be missing; lerCredPres then returns without touching its record.
        lerCredPres(filho(g, "gIBSCredPres"), ibs.gCredPresOper.gIBSCredPres);
        lerCredPres(filho(g, "gCBSCredPres"), ibs.gCredPresOper.gCBSCredPres);
    }
    if (const No g = filho(no, "gCredPresIBSZFM")) {
        // The month is required here too whenever the group exists; the rest of the group is
        // lenient.
        ibs.gCredPresIBSZFM.competApur = mes(g, "competApur");
        ibs.gCredPresIBSZFM.tpCredPresIBSZFM = StrToTpCredPresIBSZFM(t(g, "tpCredPresIBSZFM"));
        ibs.gCredPresIBSZFM.vCredPresIBSZFM = m(g, "vCredPresIBSZFM");
    }
}

void Leitor::Ler_IBSCBS_gIBSCBS(TgIBSCBS& g, const No& no) {
    if (!no)
        return;
    g.vBC = m(no, "vBC");
    // The call names the rate and the value both as members and as tags. A member and its tag have
    // to match, since the compiler would accept pIBSUF filled from another tag.
    lerIBSCBSEnte(filho(no, "gIBSUF"), g.gIBSUF, &TgIBSUF::pIBSUF, "pIBSUF", &TgIBSUF::vIBSUF, "vIBSUF");
    lerIBSCBSEnte(filho(no, "gIBSMun"), g.gIBSMun, &TgIBSMun::pIBSMun, "pIBSMun", &TgIBSMun::vIBSMun,
                  "vIBSMun");
    // The IBS total is taken as written, not added up from the state and municipal parts, so a
    // difference in the document remains visible.
    g.vIBS = m(no, "vIBS");
    lerIBSCBSEnte(filho(no, "gCBS"), g.gCBS, &TgCBS::pCBS, "pCBS", &TgCBS::vCBS, "vCBS");
    // Holds what the tax would be under the regular rules, with a code, a rate and a value of its
    // own for each part, separate from the values read above.
    if (const No r = filho(no, "gTribRegular")) {
        TgTribRegular& tr = g.gTribRegular;
        tr.CSTReg = Conv::StrToCSTIBSCBS(t(r, "CSTReg"));
        tr.cClassTribReg = t(r, "cClassTribReg");
        tr.pAliqEfetRegIBSUF = d4(r, "pAliqEfetRegIBSUF");
        tr.vTribRegIBSUF = m(r, "vTribRegIBSUF");
        tr.pAliqEfetRegIBSMun = d4(r, "pAliqEfetRegIBSMun");
        tr.vTribRegIBSMun = m(r, "vTribRegIBSMun");
        tr.pAliqEfetRegCBS = d4(r, "pAliqEfetRegCBS");
        tr.vTribRegCBS = m(r, "vTribRegCBS");
    }
    // Flat fields for the three parts, without the reductions and deferrals, so the shared
    // lerIBSCBSEnte does not fit and each pair is read by name.
    if (const No c = filho(no, "gTribCompraGov")) {
        TgTribCompraGov& tc = g.gTribCompraGov;
        tc.pAliqIBSUF = d4(c, "pAliqIBSUF");
        tc.vTribIBSUF = m(c, "vTribIBSUF");
        tc.pAliqIBSMun = d4(c, "pAliqIBSMun");
        tc.vTribIBSMun = m(c, "vTribIBSMun");
        tc.pAliqCBS = d4(c, "pAliqCBS");
        tc.vTribCBS = m(c, "vTribCBS");
    }
}

void Leitor::Ler_IBSCBS_gIBSCBSMono(TgIBSCBSMono& g, const No& no) {
    if (!no)
        return;
    // The four single-phase sub-groups are independent, and more than one may be present in an
    // item. Quantities and per-unit rates are Decimal<4>, amounts Currency.
    if (const No p = filho(no, "gMonoPadrao")) {
        g.gMonoPadrao.qBCMono = d4(p, "qBCMono");
        g.gMonoPadrao.adRemIBS = d4(p, "adRemIBS");
        g.gMonoPadrao.adRemCBS = d4(p, "adRemCBS");
        g.gMonoPadrao.vIBSMono = m(p, "vIBSMono");
        g.gMonoPadrao.vCBSMono = m(p, "vCBSMono");
    }
    if (const No r = filho(no, "gMonoReten")) {
        g.gMonoReten.qBCMonoReten = d4(r, "qBCMonoReten");
        g.gMonoReten.adRemIBSReten = d4(r, "adRemIBSReten");
        g.gMonoReten.vIBSMonoReten = m(r, "vIBSMonoReten");
        g.gMonoReten.adRemCBSReten = d4(r, "adRemCBSReten");
        g.gMonoReten.vCBSMonoReten = m(r, "vCBSMonoReten");
    }
    if (const No r = filho(no, "gMonoRet")) {
        g.gMonoRet.qBCMonoRet = d4(r, "qBCMonoRet");
        g.gMonoRet.adRemIBSRet = d4(r, "adRemIBSRet");
        g.gMonoRet.vIBSMonoRet = m(r, "vIBSMonoRet");
        g.gMonoRet.adRemCBSRet = d4(r, "adRemCBSRet");
        g.gMonoRet.vCBSMonoRet = m(r, "vCBSMonoRet");
    }
    if (const No d = filho(no, "gMonoDif")) {
        // Here the deferral is a percentage for each tax, unlike the sub-groups above, which have
        // a quantity and a rate per unit.
        g.gMonoDif.pDifIBS = d4(d, "pDifIBS");
        g.gMonoDif.vIBSMonoDif = m(d, "vIBSMonoDif");
        g.gMonoDif.pDifCBS = d4(d, "pDifCBS");
        g.gMonoDif.vCBSMonoDif = m(d, "vCBSMonoDif");
    }
    // The item totals lie directly in gIBSCBSMono, outside the sub-groups, and are read even if
    // none of those exists.
    g.vTotIBSMonoItem = m(no, "vTotIBSMonoItem");
    g.vTotCBSMonoItem = m(no, "vTotCBSMonoItem");
}

// ---- Totals, transport, billing and the closing groups

void Leitor::LerTotal(const No& total) {
    if (!total)
        return;
    TTotal& tot = NFe.Total;
    if (const No icms = filho(total, "ICMSTot")) {
        TICMSTot& c = tot.ICMSTot;
        // Pairs each tag with the member it fills. A further total of this group needs only a line
        // here, and the member must be a Currency, since every value is read with m.
        const std::pair<const char*, Currency TICMSTot::*> campos[] = {
            {"vBC", &TICMSTot::vBC},
            {"vICMS", &TICMSTot::vICMS},
            {"vICMSDeson", &TICMSTot::vICMSDeson},
            {"vFCPUFDest", &TICMSTot::vFCPUFDest},
            {"vICMSUFDest", &TICMSTot::vICMSUFDest},
            {"vICMSUFRemet", &TICMSTot::vICMSUFRemet},
            {"vFCP", &TICMSTot::vFCP},
            {"vBCST", &TICMSTot::vBCST},
            {"vST", &TICMSTot::vST},
            {"vFCPST", &TICMSTot::vFCPST},
            {"vFCPSTRet", &TICMSTot::vFCPSTRet},
            {"qBCMono", &TICMSTot::qBCMono},
            {"vICMSMono", &TICMSTot::vICMSMono},
            {"qBCMonoReten", &TICMSTot::qBCMonoReten},
            {"vICMSMonoReten", &TICMSTot::vICMSMonoReten},
            {"qBCMonoRet", &TICMSTot::qBCMonoRet},
            {"vICMSMonoRet", &TICMSTot::vICMSMonoRet},
            {"vProd", &TICMSTot::vProd},
            {"vFrete", &TICMSTot::vFrete},
            {"vSeg", &TICMSTot::vSeg},
            {"vDesc", &TICMSTot::vDesc},
            {"vII", &TICMSTot::vII},
            {"vIPI", &TICMSTot::vIPI},
            {"vIPIDevol", &TICMSTot::vIPIDevol},
            {"vPIS", &TICMSTot::vPIS},
            {"vCOFINS", &TICMSTot::vCOFINS},
            {"vOutro", &TICMSTot::vOutro},
            {"vNF", &TICMSTot::vNF},
            {"vTotTrib", &TICMSTot::vTotTrib},
        };
        // Every listed field is written once the group exists, so a total missing from an older
        // layout becomes zero instead of keeping an earlier value.
        for (const auto& [tag, campo] : campos)
            c.*campo = m(icms, tag);
    }
    if (const No iss = filho(total, "ISSQNtot")) {
        TISSQNtot& s = tot.ISSQNtot;
        s.vServ = m(iss, "vServ");
        s.vBC = m(iss, "vBC");
        s.vISS = m(iss, "vISS");
        s.vPIS = m(iss, "vPIS");
        s.vCOFINS = m(iss, "vCOFINS");
        // Fields introduced with layout 3; for older documents they stay as they were and the tax
        // regime is not given a table value.
        if (desde(3)) {
            s.dCompet = data(iss, "dCompet");
            s.vDeducao = m(iss, "vDeducao");
            s.vOutro = m(iss, "vOutro");
            s.vDescIncond = m(iss, "vDescIncond");
            s.vDescCond = m(iss, "vDescCond");
            s.vISSRet = m(iss, "vISSRet");
            const QString reg = t(iss, "cRegTrib");
            bool ok = false;
            // An absent regime is looked up as "0" instead of as an empty text, so the table
            // decides on a code and not on nothing; the success flag is not examined.
            s.cRegTrib = dfeConversao::StrToRegTribISSQN(ok, reg.isEmpty() ? QStringLiteral("0") : reg);
        }
    }
    if (const No ret = filho(total, "retTrib")) {
        // Withheld taxes of the whole document; all seven are written together when the group is
        // present.
        TretTrib& r = tot.retTrib;
        r.vRetPIS = m(ret, "vRetPIS");
        r.vRetCOFINS = m(ret, "vRetCOFINS");
        r.vRetCSLL = m(ret, "vRetCSLL");
        r.vBCIRRF = m(ret, "vBCIRRF");
        r.vIRRF = m(ret, "vIRRF");
        r.vBCRetPrev = m(ret, "vBCRetPrev");
        r.vRetPrev = m(ret, "vRetPrev");
    }
    if (const No is = filho(total, "ISTot"))
        tot.ISTot.vIS = m(is, "vIS");
    Ler_IBSCBSTot(filho(total, "IBSCBSTot"));
    // Directly under total, beside the groups, so it is read even when IBSCBSTot is missing, and
    // as zero in documents that lack it.
    tot.vNFTot = m(total, "vNFTot");
}

void Leitor::Ler_IBSCBSTot(const No& no) {
    if (!no)
        return;
    TIBSCBSTot& tot = NFe.Total.IBSCBSTot;
    tot.vBCIBSCBS = m(no, "vBCIBSCBS");
    // The IBS total has a level more than the CBS one: state and municipal parts in sub-groups,
    // then the sums for both beside them. The sums are copied, not calculated.
    if (const No g = filho(no, "gIBS")) {
        if (const No uf = filho(g, "gIBSUF")) {
            tot.gIBS.gIBSUFTot.vDif = m(uf, "vDif");
            tot.gIBS.gIBSUFTot.vDevTrib = m(uf, "vDevTrib");
            tot.gIBS.gIBSUFTot.vIBSUF = m(uf, "vIBSUF");
        }
        if (const No mun = filho(g, "gIBSMun")) {
            tot.gIBS.gIBSMunTot.vDif = m(mun, "vDif");
            tot.gIBS.gIBSMunTot.vDevTrib = m(mun, "vDevTrib");
            tot.gIBS.gIBSMunTot.vIBSMun = m(mun, "vIBSMun");
        }
        tot.gIBS.vIBS = m(g, "vIBS");
        tot.gIBS.vCredPres = m(g, "vCredPres");
        tot.gIBS.vCredPresCondSus = m(g, "vCredPresCondSus");
    }
    // CBS has a single part, so deferral, refund, tax and credits sit side by side in one group.
    if (const No g = filho(no, "gCBS")) {
        tot.gCBS.vDif = m(g, "vDif");
        tot.gCBS.vDevTrib = m(g, "vDevTrib");
        tot.gCBS.vCBS = m(g, "vCBS");
        tot.gCBS.vCredPres = m(g, "vCredPres");
        tot.gCBS.vCredPresCondSus = m(g, "vCredPresCondSus");
    }
    // Single-phase totals of both taxes: standard, subject to retention and already retained, in
    // the same split as the sub-groups of an item.
    if (const No g = filho(no, "gMono")) {
        tot.gMono.vIBSMono = m(g, "vIBSMono");
        tot.gMono.vCBSMono = m(g, "vCBSMono");
        tot.gMono.vIBSMonoReten = m(g, "vIBSMonoReten");
        tot.gMono.vCBSMonoReten = m(g, "vCBSMonoReten");
        tot.gMono.vIBSMonoRet = m(g, "vIBSMonoRet");
        tot.gMono.vCBSMonoRet = m(g, "vCBSMonoRet");
    }
    if (const No g = filho(no, "gEstornoCred")) {
        tot.gEstornoCred.vIBSEstCred = m(g, "vIBSEstCred");
        tot.gEstornoCred.vCBSEstCred = m(g, "vCBSEstCred");
    }
}

void Leitor::LerTransp(const No& transp) {
    if (!transp)
        return;
    TTransp& tr = NFe.Transp;
    // Lenient code, so an absent modFrete under a present transp group is the first value of its
    // table.
    tr.modFrete = e(StrTomodFrete, transp, "modFrete");
    tr.vagao = t(transp, "vagao");
    tr.balsa = t(transp, "balsa");
    if (const No tp = filho(transp, "transporta")) {
        // The carrier can be a person or a company, so either document number is accepted.
        tr.Transporta.CNPJCPF = cnpjcpf(tp);
        tr.Transporta.xNome = nome(tp, "xNome");
        tr.Transporta.IE = t(tp, "IE");
        tr.Transporta.xEnder = t(tp, "xEnder");
        tr.Transporta.xMun = t(tp, "xMun");
        tr.Transporta.UF = t(tp, "UF");
    }
    if (const No ret = filho(transp, "retTransp")) {
        tr.retTransp.vServ = m(ret, "vServ");
        tr.retTransp.vBCRet = m(ret, "vBCRet");
        // Withheld ICMS on the freight; rate and amounts share the four-place Currency type.
        tr.retTransp.pICMSRet = m(ret, "pICMSRet");
        tr.retTransp.vICMSRet = m(ret, "vICMSRet");
        tr.retTransp.CFOP = t(ret, "CFOP");
        tr.retTransp.cMunFG = i(ret, "cMunFG");
    }
    if (const No v = filho(transp, "veicTransp")) {
        tr.veicTransp.placa = t(v, "placa");
        tr.veicTransp.UF = t(v, "UF");
        tr.veicTransp.RNTC = t(v, "RNTC");
    }
    // Trailers and volumes are lists: emptied once, then one entry for each element.
    tr.Reboque.Clear();
    for (const No& r : filhos(transp, "reboque")) {
        TReboqueCollectionItem& item = tr.Reboque.New();
        item.placa = t(r, "placa");
        item.UF = t(r, "UF");
        item.RNTC = t(r, "RNTC");
    }
    tr.Vol.Clear();
    for (const No& v : filhos(transp, "vol")) {
        TVolCollectionItem& vol = tr.Vol.New();
        vol.qVol = i(v, "qVol");
        vol.esp = t(v, "esp");
        vol.marca = t(v, "marca");
        vol.nVol = t(v, "nVol");
        vol.pesoL = m(v, "pesoL");
        vol.pesoB = m(v, "pesoB");
        // The seals belong to the volume just created. Each lacres element carries one nLacre, so
        // a volume with three seals has three elements and ends with three entries.
        vol.Lacres.Clear();
        for (const No& l : filhos(v, "lacres"))
            vol.Lacres.New().nLacre = t(l, "nLacre");
    }
}

void Leitor::LerCobr(const No& inf) {
    if (const No cobr = filho(inf, "cobr")) {
        if (const No fat = filho(cobr, "fat")) {
            NFe.Cobr.Fat.nFat = t(fat, "nFat");
            NFe.Cobr.Fat.vOrig = m(fat, "vOrig");
            NFe.Cobr.Fat.vDesc = m(fat, "vDesc");
            NFe.Cobr.Fat.vLiq = m(fat, "vLiq");
        }
        // Emptied only when a cobr group exists; without the group the list of instalments is not
        // touched.
        NFe.Cobr.Dup.Clear();
        for (const No& d : filhos(cobr, "dup")) {
            TDupCollectionItem& dup = NFe.Cobr.Dup.New();
            dup.nDup = t(d, "nDup");
            dup.dVenc = data(d, "dVenc");
            dup.vDup = m(d, "vDup");
        }
    }
    // Layout 2.00 has no payment group, so reading ends before the payment list is cleared.
    if (!desde(3))
        return;
    NFe.pag.Clear();
    // The same tag name means two things: up to 3.10 each pag is one payment, from 4.00 a single
    // pag wraps the detPag entries. Three payments are three pag elements in the first case and
    // one pag with three detPag in the second.
    if (!desde(4)) {
        // Layout 3.10: every pag directly under infNFe is one payment.
        for (const No& p : filhos(inf, "pag"))
            LerPagamento(p);
        return;
    }
    const No pag = filho(inf, "pag");
    if (!pag)
        return;
    // The change given back is for all payments together, so it is kept on the list object and not
    // on an entry.
    NFe.pag.vTroco = m(pag, "vTroco");
    for (const No& d : filhos(pag, "detPag"))
        LerPagamento(d);
}

void Leitor::LerPagamento(const No& no) {
    // The node is a pag in layout 3.10 and a detPag in 4.00. Tags that only the newer layout has
    // read as empty, zero or an invalid date in the older one.
    TpagCollectionItem& p = NFe.pag.New();
    p.indPag = StrToIndpagEX(t(no, "indPag"));
    p.tPag = e(StrToFormaPagamento, no, "tPag");
    p.xPag = t(no, "xPag");
    p.vPag = m(no, "vPag");
    p.dPag = data(no, "dPag");
    p.CNPJPag = t(no, "CNPJPag");
    p.UFPag = t(no, "UFPag");
    // Only card-like payments have this group. Without it the integration type and brand keep
    // their initial values instead of the first value of each table.
    if (const No card = filho(no, "card")) {
        p.tpIntegra = e(dfeConversao::StrTotpIntegra, card, "tpIntegra");
        p.CNPJ = t(card, "CNPJ");
        p.tBand = e(StrToBandeiraCartao, card, "tBand");
        p.cAut = t(card, "cAut");
        p.CNPJReceb = t(card, "CNPJReceb");
        p.idTermPag = t(card, "idTermPag");
    }
}

void Leitor::LerInfAdic(const No& adic) {
    if (!adic)
        return;
    TInfAdic& a = NFe.InfAdic;
    a.infAdFisco = t(adic, "infAdFisco");
    a.infCpl = t(adic, "infCpl");
    // The two kinds of observation have the same shape and go through one template, each into its
    // own list, which is emptied there.
    lerObservacoes(adic, "obsCont", a.obsCont);
    lerObservacoes(adic, "obsFisco", a.obsFisco);
    a.procRef.Clear();
    // One entry per process referred to; number, origin and kind of act are read independently, so
    // a missing code does not drop the entry.
    for (const No& p : filhos(adic, "procRef")) {
        TprocRefCollectionItem& item = a.procRef.New();
        item.nProc = t(p, "nProc");
        item.indProc = e(StrToindProc, p, "indProc");
        item.tpAto = e(StrTotpAto, p, "tpAto");
    }
}

void Leitor::LerExporta(const No& no) {
    if (!no)
        return;
    // Places and states of the export are plain text and no check is made between them.
    NFe.exporta.UFembarq = t(no, "UFEmbarq");
    NFe.exporta.xLocEmbarq = t(no, "xLocEmbarq");
    NFe.exporta.UFSaidaPais = t(no, "UFSaidaPais");
    NFe.exporta.xLocExporta = t(no, "xLocExporta");
    NFe.exporta.xLocDespacho = t(no, "xLocDespacho");
}

void Leitor::LerCompra(const No& no) {
    if (!no)
        return;
    // All three are free references of the buyer, kept as text, so leading zeros remain.
    NFe.compra.xNEmp = t(no, "xNEmp");
    NFe.compra.xPed = t(no, "xPed");
    NFe.compra.xCont = t(no, "xCont");
}

void Leitor::LerCana(const No& no) {
    if (!no)
        return;
    Tcana& c = NFe.cana;
    c.safra = t(no, "safra");
    c.ref = t(no, "ref");
    // Quantities of the cane group have ten decimals, amounts four; reading the quantities with m
    // would round them.
    c.qTotMes = d10(no, "qTotMes");
    c.qTotAnt = d10(no, "qTotAnt");
    c.qTotGer = d10(no, "qTotGer");
    c.vFor = m(no, "vFor");
    c.vTotDed = m(no, "vTotDed");
    c.vLiqFor = m(no, "vLiqFor");
    c.fordia.Clear();
    for (const No& f : filhos(no, "forDia")) {
        const QString dia = f.attribute(QStringLiteral("dia")).trimmed();
        bool ok = false;
        // Stricter than i: toInt refuses any text that is not wholly a number, so "5" and "05"
        // give 5 while an empty text or "5a" raises. The day identifies the entry, so a made-up 0
        // would be misleading.
        const int n = dia.toInt(&ok);
        if (!ok)
            throw EOrtaException(QStringLiteral("'%1' não é um valor inteiro válido").arg(dia));
        TForDiaCollectionItem& item = c.fordia.New();
        item.dia = n;
        item.qtde = d10(f, "qtde");
    }
    c.deduc.Clear();
    // Each deduction has a description and an amount; the sum in vTotDed above is taken from the
    // document and not compared with them.
    for (const No& d : filhos(no, "deduc")) {
        TDeducCollectionItem& item = c.deduc.New();
        item.xDed = t(d, "xDed");
        item.vDed = m(d, "vDed");
    }
}

void Leitor::LerInfRespTec(const No& no) {
    if (!no)
        return;
    NFe.infRespTec.CNPJ = t(no, "CNPJ");
    NFe.infRespTec.xContato = t(no, "xContato");
    NFe.infRespTec.email = t(no, "email");
    NFe.infRespTec.fone = t(no, "fone");
    // Stored as a number, so an identifier written "01" becomes 1 and needs its zero again when it
    // is written out.
    NFe.infRespTec.idCSRT = i(no, "idCSRT");
    NFe.infRespTec.hashCSRT = t(no, "hashCSRT");
}

void Leitor::LerAgropecuario(const No& no) {
    if (!no)
        return;
    // Each defensivo element adds an entry, and the transit guide below is a single optional
    // group; either can be present without the other.
    for (const No& d : filhos(no, "defensivo")) {
        TdefensivoCollectionItem& item = NFe.agropecuario.defensivo.New();
        item.nReceituario = t(d, "nReceituario");
        item.CPFRespTec = t(d, "CPFRespTec");
    }
    if (const No g = filho(no, "guiaTransito")) {
        TguiaTransito& guia = NFe.agropecuario.guiaTransito;
        guia.UFGuia = t(g, "UFGuia");
        guia.tpGuia = StrToTtpGuia(t(g, "tpGuia"));
        guia.serieGuia = t(g, "serieGuia");
        // Text field filled by way of an int: "000123" becomes "123", an absent number "0", and
        // one beyond the int range raises.
        guia.nGuia = QString::number(i(g, "nGuia"));
    }
}

void Leitor::LerInfNFeSupl(const No& supl) {
    if (!supl)
        return;
    QString qr = t(supl, "qrCode");
    // A CDATA section arrives as its text already; markers written as escaped text are taken off.
    const qsizetype inicio = qr.indexOf(QLatin1String("<![CDATA["));
    // Nine is the length of the opening marker, and the three further down that of the closing
    // one. The closing marker is searched after this removal, so its position is right for the
    // shortened text; only the first of each is taken off.
    if (inicio >= 0)
        qr.remove(inicio, 9);
    const qsizetype fim = qr.indexOf(QLatin1String("]]>"));
    if (fim >= 0)
        qr.remove(fim, 3);
    NFe.infNFeSupl.qrCode = qr;
    NFe.infNFeSupl.urlChave = t(supl, "urlChave");
}

void Leitor::LerInfPAA(const No& paa) {
    if (!paa)
        return;
    NFe.infPAA.CNPJPAA = t(paa, "CNPJPAA");
    // The signature value and the key are nested at two levels; each level is optional, and what
    // is missing leaves its fields unchanged.
    if (const No sig = filho(paa, "PAASignature")) {
        NFe.infPAA.SignatureValue = t(sig, "SignatureValue");
        if (const No rsa = filho(sig, "RSAKeyValue")) {
            NFe.infPAA.Modulus = t(rsa, "Modulus");
            NFe.infPAA.Exponent = t(rsa, "Exponent");
        }
    }
}

} // namespace

QString TNFeXmlReader::MensagemTamanhoMaximo() {
    // The limit is shown in whole megabytes, from an integer division, so a limit that is not a
    // multiple of 1 MB would appear rounded down.
    return QStringLiteral("Arquivo xml da NF-e maior que o limite de %1 MB.")
        .arg(kTamanhoMaximo / (1024 * 1024));
}

// Checks come before parsing, and the order below them is fixed: protocol, identification,
// version, then the groups. It returns true on every normal exit and reports a problem only by
// raising, so the return value does not tell whether an NFe was found; infNFe.ID does, if it was
// empty before.
bool TNFeXmlReader::LerXml() {
    if (!m_nfe)
        throw EOrtaException(QStringLiteral("Destino não informado, informe a classe [TNFe] de destino."));
    if (Arquivo.isEmpty())
        throw EOrtaException(QStringLiteral("Arquivo xml da Nfe não carregado."));
    // Tested before the parser sees the content, so an oversized input costs no parsing. A size
    // exactly equal to the limit is accepted.
    if (Arquivo.size() > kTamanhoMaximo)
        throw EOrtaException(MensagemTamanhoMaximo());
    // The document is cleared so that a reader used again does not mix nodes of the previous XML
    // into the new one.
    Document().clear();
    Document().loadFromXml(Arquivo);

    Leitor leitor(*m_nfe);
    const No raiz = Document().root();
    No documento = raiz;
    // Both names of the processed wrapper are accepted. With any other root, the root itself is
    // taken as the NFe, and the missing infNFe is then what rejects a foreign document.
    if (raiz.name() == QLatin1String("nfeProc") || raiz.name() == QLatin1String("procNFe")) {
        leitor.LerProtNFe(filho(raiz, "protNFe"));
        documento = filho(raiz, "NFe");
    }
    // A processed document without its NFe: only the protocol was there to read.
    if (!documento)
        return true;

    const No inf = filho(documento, "infNFe");
    if (!inf)
        throw EOrtaException(QStringLiteral("Arquivo xml incorreto."));
    // Presence is tested, not content: an empty Id passes here, whereas an empty versao passes its
    // own test but then fails as a number.
    if (!inf.hasAttribute(QStringLiteral("Id")))
        throw EOrtaException(QStringLiteral("Não encontrei o atributo: Id"));
    m_nfe->infNFe.ID = inf.attribute(QStringLiteral("Id")).trimmed();
    // A second copy of the Id as read, so later changes to ID leave the document's own value
    // available.
    m_nfe->infNFe.IDLido = m_nfe->infNFe.ID;
    if (!inf.hasAttribute(QStringLiteral("versao")))
        throw EOrtaException(QStringLiteral("Não encontrei o atributo: versao"));
    // Has to be stored before LerInfNFe runs: every desde test compares against it, and with an
    // older value a 4.00 document would be read with the fields of another layout.
    m_nfe->infNFe.Versao = versao(inf.attribute(QStringLiteral("versao")).trimmed());

    leitor.LerInfNFe(inf);
    // This and the next two groups are siblings of infNFe and so are looked up in documento; the
    // two Leitor methods accept a null node.
    leitor.LerInfNFeSupl(filho(documento, "infNFeSupl"));
    leitor.LerInfPAA(filho(documento, "infPAA"));
    OrtaXmlBase::LerSignature(filho(documento, "Signature"), m_nfe->signature);
    return true;
}

} // namespace ortaga::fiscal::nfe
