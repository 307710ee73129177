/*
 * Turns the XML text of a CT-e, bare or wrapped in an envelope with its protocol, into the fields
 * of a TCTe. LerXml is the entry: it refuses unusable text, parses the rest, finds the envelope,
 * reads protocol and infCte through Leitor, then the QR code and the signature, and lets verificar
 * record whether signature and protocol belong to the document. Leitor has a routine per XML
 * group, all writing to one shared TCTe, and the small value functions fix how an absent or
 * unreadable tag is treated. Order matters: the layout version and the ide group come before the
 * rest, because later routines branch on them. CTeAutorizado answers from the recorded verdict and
 * the protocol's status, without touching the XML again.
 */
#include "OrtaCTeXmlReader.h"

#include "DFeDataHora.h"
#include "DFeSSL.h"
#include "OrtaUtil.h"
#include "xml/OrtaDFeConversao.h"

#include <limits>

namespace ortaga::fiscal::cte {

namespace {

using namespace dfeConversaoCTe;
namespace Conv = OrtaDFe::Conversao;
using No = TOrtaXmlNode;

// ---- Lookups: direct children only; the first match wins.

// By local name, whatever the namespace prefix.
No filho(const No& no, const char* nome) {
    // An empty node means "not found", and callers test it as a bool. As the prefix is ignored, a
    // "ds:Signature" element is found under "Signature".
    return no.childByName(QLatin1String(nome));
}
QList<No> filhos(const No& no, const char* nome) {
    return no.childNodes(QLatin1String(nome));
}

QString nomeQualificado(const No& no) {
    // Builds the name as the tag spells it: "ds:Signature" with the prefix "ds", plain "Signature"
    // without one. filhosExatos compares against this text, which is how it passes over a prefixed
    // child that filho would accept.
    const QString p = no.prefix();
    return p.isEmpty() ? no.name() : p + QLatin1Char(':') + no.name();
}

// By the name as written, prefix included.
QList<No> filhosExatos(const No& no, const char* nome) {
    QList<No> r;
    for (const No& c : no.childNodes())
        if (nomeQualificado(c) == QLatin1String(nome))
            r.append(c);
    return r;
}

No filhoExato(const No& no, const char* nome) {
    const QList<No> r = filhosExatos(no, nome);
    // Gives an empty node when nothing matches, so callers can treat the result just like that of
    // filho.
    return r.isEmpty() ? No() : r.first();
}

// ---- Values

QString conteudoAparado(const No& no) {
    // An absent node and an empty element both come out as an empty string, so code built on t
    // cannot tell them apart. Where presence itself matters, as with vTotDFe in Ler_Total, the
    // node is tested instead.
    return no ? no.content().trimmed() : QString();
}

QString t(const No& no, const char* tag) {
    return conteudoAparado(filho(no, tag));
}

// The digits of the text; 0 when none or when they do not fit in 32 bits.
int i(const No& no, const char* tag) {
    // Everything but digits is dropped first: "01310-100" becomes "01310100" and then 1310100, so
    // leading zeros are lost and the result is never negative. The wider type lets a text such as
    // "3000000000" be read and then turned away by the range test, giving 0.
    const QString digitos = OrtaUtil::OnlyNumber(t(no, tag));
    bool ok = false;
    const qlonglong v = digitos.toLongLong(&ok);
    return ok && v <= std::numeric_limits<int>::max() ? int(v) : 0;
}

int inteiroEstrito(const QString& texto) {
    // The opposite of i: empty text, stray letters or a number too large for int raise, with the
    // text in the message. It is reached through n for CFOP, mod, serie and cUnid, and directly
    // for the nPag attribute, so a missing value in one of those stops the whole reading.
    bool ok = false;
    const int v = texto.toInt(&ok);
    if (!ok)
        throw EOrtaException(QStringLiteral("'%1' não é um número inteiro válido").arg(texto));
    return v;
}

int n(const No& no, const char* tag) {
    return inteiroEstrito(t(no, tag));
}

// Decimal with "." or ","; only the last separator counts. Unreadable text gives 0.
Currency m(const No& no, const char* tag) {
    return Currency::parse(OrtaUtil::SeparadorDecimalPonto(t(no, tag))).value_or(Currency());
}

QDateTime dh(const No& no, const char* tag) {
    return DataHoraDFe::Ler(t(no, tag));
}

QDate dia(const No& no, const char* tag) {
    return DataHoraDFe::LerData(t(no, tag));
}

QTime h(const No& no, const char* tag) {
    // The empty test comes first, so a missing time gives a null QTime without asking the
    // converter. The node is then looked up again because ObterConteudoTag takes the node and not
    // its text.
    const QString s = t(no, tag);
    if (s.isEmpty())
        return {};
    return OrtaXmlBase::ObterConteudoTag(filho(no, tag), TOrtaTipoCampo::tcHor).toTime();
}

// CNPJ, or CPF when the CNPJ is empty (names as written).
// A CPF of more than 11 characters is refused: written back it would become a CNPJ.
QString p(const No& no) {
    // The CNPJ wins when both are filled, and the result does not say which of the two it was. The
    // exact lookup means a prefixed CNPJ or CPF tag counts as absent.
    QString r = conteudoAparado(filhoExato(no, "CNPJ"));
    if (r.isEmpty())
        r = OrtaXmlBase::ConferirCPF(conteudoAparado(filhoExato(no, "CPF")));
    return r;
}

// Lenient code: an unknown code gives the table's first member.
template <typename E> E e(E (*conv)(bool&, const QString&), const No& no, const char* tag) {
    // The converters report success through ok, which is not looked at here. The caller gets the
    // fallback member with no sign that the text was unknown, so use this only where that is
    // acceptable.
    bool ok = false;
    return conv(ok, t(no, tag));
}

// The same, but an absent or empty tag keeps the field.
template <typename E>
void eOpcional(E (*conv)(bool&, const QString&), const No& no, const char* tag, E& campo) {
    // campo is written only when there is text, so the default the field was built with survives.
    // With e, a tag left out would become the first member of the table, as if the document had
    // said so.
    const QString s = t(no, tag);
    if (!s.isEmpty()) {
        bool ok = false;
        campo = conv(ok, s);
    }
}

template <typename E>
void estritoOpcional(E (*conv)(const QString&), const No& no, const char* tag, E& campo) {
    // For converters that have no ok flag. They are not called with an empty text, so an optional
    // tag that is left out cannot be judged as a bad code.
    const QString s = t(no, tag);
    if (!s.isEmpty())
        campo = conv(s);
}

// ---- The group routines

class Leitor {
public:
    // Keeps a reference, so the TCTe must outlive the reader. Nothing is reset here: apart from
    // Ler_Compl and Ler_Entrega, a routine that is handed an absent group returns at once and
    // leaves that part of the target as it was.
    explicit Leitor(TCTe& cte) : CTe(cte) {}

    void Ler_ProtCTe(const No& prot);
    // Needs CTe.infCTe.versao to be set beforehand, since Ler_InfCTeComp picks its target field by
    // it.
    void Ler_InfCTe(const No& infCte);
    void Ler_InfCTeSupl(const No& supl);

private:
    TCTe& CTe;

    void Ler_CTe(const No& inf);
    void Ler_CTeOS(const No& inf);
    void Ler_CTeSimp(const No& inf);
    void Ler_GTVe(const No& inf);

    void Ler_Ide(const No& ide);
    void Ler_Toma03(const No& no);
    void Ler_Toma04(const No& no);
    void Ler_InfPercurso(const No& ide);
    void Ler_Compl(const No& grupo);
    void Ler_Fluxo(const No& fluxo);
    void Ler_Entrega(const No& entrega);
    void Ler_Obs(const No& grupo, const char* tag, TObsContCollection& lista);
    void Ler_Emit(const No& grupo);
    void Ler_EnderEmit(const No& ender, TEnderEmit& destino);
    void Ler_Rem(const No& rem);
    void Ler_Exped(const No& exped);
    void Ler_Receb(const No& receb);
    void Ler_Dest(const No& dest);
    void Ler_Endereco(const No& ender, TEndereco& destino);
    void Ler_VPrest(const No& vprest);
    void Ler_Comp(const No& pai, TCompCollection& lista);

    void Ler_Imp(const No& imp);
    void Ler_IBSCBS(const No& no);
    void Ler_IBSCBS_gIBSCBS(const No& no);
    // The two member pointers let one routine serve three types whose rate and value fields have
    // different names. G must also have gDif, gDevTrib and gRed, which are reached by name.
    template <typename G>
    void Ler_gValores(const No& no, G& grupo, Currency G::*aliquota, Currency G::*valor,
                      const char* tagAliquota, const char* tagValor);
    void Ler_gIBSCBS_gTribRegular(const No& no);
    void Ler_gTribCompraGov(const No& no);
    void Ler_gEstornoCred(const No& no);
    void Ler_gCompraGov(const No& no);

    void Ler_InfCTeNorm(const No& norm);
    void Ler_InfCarga(const No& no, TInfCarga& carga);
    void Ler_InfDoc(const No& no);
    void Ler_InfNFe(const No& pai, TInfNFeCollection& lista);
    void Ler_Unidades(const No& doc, TinfUnidTranspCollection& transp, TinfUnidCargaCollection& carga);
    void Ler_InfUnidCarga(const No& pai, TinfUnidCargaCollection& lista);
    void Ler_DocAnt(const No& no);
    void Ler_Seg(const No& norm);
    void Ler_Peri(const No& pai, TPeriCollection& lista);
    void Ler_VeicNovos(const No& norm);
    void Ler_Cobr(const No& no, TCobr& cobr);
    void Ler_InfGTVe(const No& norm);
    void Ler_InfCTeSub(const No& no, TInfCteSub& sub);
    void Ler_InfCTeComp(const No& inf);
    void Ler_InfCTeAnu(const No& inf);

    void Ler_Toma(const No& toma);
    void Ler_DetGTVe(const No& det);
    void Ler_Det(const No& inf);
    void Ler_InfDocAnt(const No& det, TinfDocAntCollection& lista);
    void Ler_InfModal(const No& no);
    void Ler_Total(const No& no);
    void Ler_pgtoVinc(const No& inf);
    void Ler_AutXML(const No& inf);
    void Ler_InfRespTec(const No& no);

    void Ler_Rodo(const No& no, TRodo& rodo);
    void Ler_RodoOS(const No& no);
    void Ler_Aereo(const No& no, TAereo& aereo);
    void Ler_Aquav(const No& no, TAquav& aquav);
    void Ler_Ferrov(const No& no);
    void Ler_Duto(const No& no);
    void Ler_MultiModal(const No& no);
};

// ---- Frame, header and parties

void Leitor::Ler_ProtCTe(const No& prot) {
    // The fields sit one level down, in infProt. Without it nothing is written, and LerXml makes
    // the same test, so such a document counts as having no protocol.
    const No inf = filho(prot, "infProt");
    if (!inf)
        return;
    TProcCTe& pc = CTe.procCTe;
    pc.tpAmb = Conv::StrToTipoAmbiente(t(inf, "tpAmb"));
    pc.verAplic = t(inf, "verAplic");
    pc.chCTe = t(inf, "chCTe");
    pc.dhRecbto = dh(inf, "dhRecbto");
    pc.nProt = t(inf, "nProt");
    pc.digVal = t(inf, "digVal");
    pc.cStat = i(inf, "cStat");
    pc.xMotivo = t(inf, "xMotivo");
    // The authority's message sits in infFisco, beside infProt.
    const No fisco = filho(inf, "cMsg") ? inf : filho(prot, "infFisco");
    // Code and text come from the one node chosen above, so they stay a pair: infProt if it holds
    // cMsg, otherwise infFisco.
    pc.cMsg = i(fisco, "cMsg");
    pc.xMsg = t(fisco, "xMsg");
}

void Leitor::Ler_InfCTe(const No& infCte) {
    // Must come first: it fills tpCTe and modelo, which pick the routine below.
    Ler_Ide(filho(infCte, "ide"));
    // The type is tested before the model. A GTV-e or a simplified document is recognised by tpCTe
    // whatever its model says; only the remaining types are split by model, 57 going to Ler_CTe
    // and any other number to Ler_CTeOS.
    const TpcteTipoCTe tipo = CTe.ide.tpCTe;
    if (tipo == TpcteTipoCTe::tcGTVe)
        Ler_GTVe(infCte);
    else if (tipo == TpcteTipoCTe::tcCTeSimp || tipo == TpcteTipoCTe::tcSubstCTeSimpl)
        Ler_CTeSimp(infCte);
    else if (CTe.ide.modelo == 57)
        Ler_CTe(infCte);
    else
        Ler_CTeOS(infCte);
}

void Leitor::Ler_CTe(const No& inf) {
    // Some routines get their own group and others get inf itself. The latter (Ler_pgtoVinc,
    // Ler_InfCTeComp, Ler_InfCTeAnu, Ler_AutXML) do their own lookup under infCte, mostly for
    // elements that may repeat, and so need the parent.
    Ler_Compl(filho(inf, "compl"));
    Ler_Emit(filho(inf, "emit"));
    Ler_Rem(filho(inf, "rem"));
    Ler_Exped(filho(inf, "exped"));
    Ler_Receb(filho(inf, "receb"));
    Ler_Dest(filho(inf, "dest"));
    Ler_VPrest(filho(inf, "vPrest"));
    Ler_Imp(filho(inf, "imp"));
    Ler_pgtoVinc(inf);
    Ler_InfCTeNorm(filho(inf, "infCTeNorm"));
    Ler_InfCTeComp(inf);
    Ler_InfCTeAnu(inf);
    Ler_AutXML(inf);
    Ler_InfRespTec(filho(inf, "infRespTec"));
}

void Leitor::Ler_CTeOS(const No& inf) {
    Ler_Compl(filho(inf, "compl"));
    Ler_Emit(filho(inf, "emit"));
    // The taker is a group of its own under infCte here and goes to CTe.toma, separate from
    // ide.toma03 and ide.toma4, which Ler_Ide fills.
    Ler_Toma(filho(inf, "toma"));
    Ler_VPrest(filho(inf, "vPrest"));
    Ler_Imp(filho(inf, "imp"));
    Ler_pgtoVinc(inf);
    Ler_InfCTeNorm(filho(inf, "infCTeNorm"));
    Ler_InfCTeComp(inf);
    Ler_AutXML(inf);
    Ler_InfRespTec(filho(inf, "infRespTec"));
}

void Leitor::Ler_CTeSimp(const No& inf) {
    Ler_Compl(filho(inf, "compl"));
    Ler_Emit(filho(inf, "emit"));
    Ler_Toma(filho(inf, "toma"));
    // Cargo, billing and substitution sit directly under infCte in this type. The shared routines
    // are therefore given the top-level fields of TCTe as target instead of those inside
    // infCTeNorm.
    Ler_InfCarga(filho(inf, "infCarga"), CTe.infCarga);
    Ler_Det(inf);
    Ler_InfModal(filho(inf, "infModal"));
    Ler_Cobr(filho(inf, "cobr"), CTe.cobr);
    Ler_InfCTeSub(filho(inf, "infCteSub"), CTe.infCteSub);
    // Must stay ahead of Ler_Total. Ler_Imp assigns imp.vTotDFe whenever imp exists, with 0 when
    // the tag is absent, and run later it would wipe the value that Ler_Total takes from the total
    // group.
    Ler_Imp(filho(inf, "imp"));
    Ler_pgtoVinc(inf);
    Ler_Total(filho(inf, "total"));
    Ler_AutXML(inf);
    Ler_InfRespTec(filho(inf, "infRespTec"));
}

void Leitor::Ler_GTVe(const No& inf) {
    Ler_Compl(filho(inf, "compl"));
    Ler_Emit(filho(inf, "emit"));
    Ler_Rem(filho(inf, "rem"));
    Ler_Dest(filho(inf, "dest"));
    // origem and destino have the shape of the issuer's address, with a phone and no country,
    // hence Ler_EnderEmit and not Ler_Endereco.
    Ler_EnderEmit(filho(inf, "origem"), CTe.origem);
    Ler_EnderEmit(filho(inf, "destino"), CTe.destino);
    Ler_DetGTVe(filho(inf, "detGTV"));
    Ler_AutXML(inf);
    Ler_InfRespTec(filho(inf, "infRespTec"));
}

void Leitor::Ler_Ide(const No& ide) {
    if (!ide)
        return;
    TIde& d = CTe.ide;
    d.cUF = i(ide, "cUF");
    d.cCT = i(ide, "cCT");
    // CFOP, mod and serie are read strictly, so a document lacking one of them is refused. The
    // other numbers of this group go through i and fall back to 0.
    d.CFOP = n(ide, "CFOP");
    d.natOp = t(ide, "natOp");
    d.modelo = n(ide, "mod");
    d.serie = n(ide, "serie");
    d.nCT = i(ide, "nCT");
    d.dhEmi = dh(ide, "dhEmi");
    d.tpImp = Conv::StrToTpImp(t(ide, "tpImp"));
    d.tpEmis = Conv::StrToTipoEmissao(t(ide, "tpEmis"));
    d.cDV = i(ide, "cDV");
    d.tpAmb = Conv::StrToTipoAmbiente(t(ide, "tpAmb"));
    d.tpCTe = e(StrTotpCTe, ide, "tpCTe");
    // The GTV-e has no procEmi.
    estritoOpcional(Conv::StrToprocEmi, ide, "procEmi", d.procEmi);
    d.verProc = t(ide, "verProc");
    // Only the exact text "1" means yes. An absent tag, "0" or even "01" means no.
    d.indGlobalizado = t(ide, "indGlobalizado") == QLatin1String("1") ? TIndicador::tiSim : TIndicador::tiNao;
    // The tag ends in a capital E, unlike the field name; XML names are case sensitive, so the
    // spelling has to stay.
    d.refCTe = t(ide, "refCTE");
    d.cMunEnv = i(ide, "cMunEnv");
    d.xMunEnv = t(ide, "xMunEnv");
    d.UFEnv = t(ide, "UFEnv");
    d.modal = Conv::StrToTpModal(t(ide, "modal"));
    d.tpServ = e(StrToTpServ, ide, "tpServ");
    d.cMunIni = i(ide, "cMunIni");
    d.xMunIni = t(ide, "xMunIni");
    d.UFIni = t(ide, "UFIni");
    d.cMunFim = i(ide, "cMunFim");
    d.xMunFim = t(ide, "xMunFim");
    d.UFFim = t(ide, "UFFim");
    eOpcional(StrToTpRetira, ide, "retira", d.retira);
    d.xDetRetira = t(ide, "xDetRetira");
    d.dhCont = dh(ide, "dhCont");
    d.xJust = t(ide, "xJust");
    estritoOpcional(Conv::StrToindIEDest, ide, "indIEToma", d.indIEToma);
    d.dhSaidaOrig = dh(ide, "dhSaidaOrig");
    d.dhChegadaDest = dh(ide, "dhChegadaDest");
    Ler_gCompraGov(filhoExato(ide, "gCompraGov"));
    Ler_InfPercurso(ide);
    // The group that only names the taker's role may be called toma03, toma3 or toma, and the
    // first name found in that order is used. toma4 and tomaTerceiro are the two names of the
    // other form, where the taker is spelled out with its own registration and address.
    No toma3 = filho(ide, "toma03");
    if (!toma3)
        toma3 = filho(ide, "toma3");
    if (!toma3)
        toma3 = filho(ide, "toma");
    // Runs before Ler_Toma04, which writes toma03.Toma as well: if both groups were present, the
    // role given in toma4 would stand.
    Ler_Toma03(toma3);
    No toma4 = filho(ide, "toma4");
    if (!toma4)
        toma4 = filho(ide, "tomaTerceiro");
    Ler_Toma04(toma4);
}

void Leitor::Ler_InfPercurso(const No& ide) {
    // The element repeats, with one UF in each, and the entries keep the order of the document.
    // Clearing first stops a second reading from doubling the route.
    CTe.ide.infPercurso.Clear();
    for (const No& no : filhos(ide, "infPercurso"))
        CTe.ide.infPercurso.New().UFPer = t(no, "UFPer");
}

void Leitor::Ler_Toma03(const No& no) {
    if (no)
        CTe.ide.toma03.Toma = e(StrToTpTomador, no, "toma");
}

void Leitor::Ler_Toma04(const No& no) {
    if (!no)
        return;
    TToma4& d = CTe.ide.toma4;
    d.toma = e(StrToTpTomador, no, "toma");
    // Copies the role, so toma03.Toma tells who the taker is whichever form the document used, and
    // users of the TCTe need not look into toma4 first.
    CTe.ide.toma03.Toma = d.toma;
    d.CNPJCPF = p(no);
    d.IE = t(no, "IE");
    d.xNome = t(no, "xNome");
    d.xFant = t(no, "xFant");
    d.fone = t(no, "fone");
    d.email = t(no, "email");
    Ler_Endereco(filho(no, "enderToma"), d.enderToma);
}

void Leitor::Ler_Compl(const No& grupo) {
    if (!grupo) {
        // Runs even without compl, because Ler_Entrega sets both forecast kinds to "not informed".
        // Returning straight away would leave whatever kinds the target was created with.
        Ler_Entrega(No());
        return;
    }
    TCompl& d = CTe.compl_;
    d.xCaracAd = t(grupo, "xCaracAd");
    d.xCaracSer = t(grupo, "xCaracSer");
    d.xEmi = t(grupo, "xEmi");
    d.origCalc = t(grupo, "origCalc");
    d.destCalc = t(grupo, "destCalc");
    d.xObs = t(grupo, "xObs");
    Ler_Fluxo(filho(grupo, "fluxo"));
    Ler_Entrega(filho(grupo, "Entrega"));
    Ler_Obs(grupo, "ObsCont", d.ObsCont);
    Ler_Obs(grupo, "ObsFisco", d.ObsFisco);
}

void Leitor::Ler_Fluxo(const No& fluxo) {
    if (!fluxo)
        return;
    TFluxo& d = CTe.compl_.fluxo;
    d.xOrig = t(fluxo, "xOrig");
    d.xDest = t(fluxo, "xDest");
    d.xRota = t(fluxo, "xRota");
    for (const No& no : filhos(fluxo, "pass"))
        d.pass.New().xPass = t(no, "xPass");
}

void Leitor::Ler_Entrega(const No& entrega) {
    // A document without the forecast has none: written back, it stays without one.
    TEntrega& d = CTe.compl_.Entrega;
    // Both kinds are set before the early return. Each chain below replaces its own kind when it
    // finds an element, so a forecast with a date group but no hour group keeps thNaoInformado.
    d.TipoData = TpcteTipoDataPeriodo::tdNaoInformado;
    d.TipoHora = TpcteTipoHorarioIntervalo::thNaoInformado;
    if (!entrega)
        return;
    // The three date groups exclude each other. The first one found sets TipoData and fills only
    // its own struct, so TipoData tells which of semData, comData and noPeriodo holds values; the
    // other two must not be relied on.
    if (const No no = filho(entrega, "semData")) {
        d.TipoData = TpcteTipoDataPeriodo::tdSemData;
        d.semData.tpPer = e(StrToTpDataPeriodo, no, "tpPer");
    } else if (const No comData = filho(entrega, "comData")) {
        d.TipoData = TpcteTipoDataPeriodo::tdNaData;
        d.comData.tpPer = e(StrToTpDataPeriodo, comData, "tpPer");
        d.comData.dProg = dia(comData, "dProg");
    } else if (const No periodo = filho(entrega, "noPeriodo")) {
        d.TipoData = TpcteTipoDataPeriodo::tdNoPeriodo;
        d.noPeriodo.tpPer = e(StrToTpDataPeriodo, periodo, "tpPer");
        d.noPeriodo.dIni = dia(periodo, "dIni");
        d.noPeriodo.dFim = dia(periodo, "dFim");
    }
    // The hour is chosen apart from the date, so the two combine freely: noPeriodo with semHora
    // ends as tdNoPeriodo and thSemHorario.
    if (const No no = filho(entrega, "semHora")) {
        d.TipoHora = TpcteTipoHorarioIntervalo::thSemHorario;
        d.semHora.tpHor = e(StrToTpHorarioIntervalo, no, "tpHor");
    } else if (const No comHora = filho(entrega, "comHora")) {
        d.TipoHora = TpcteTipoHorarioIntervalo::thNoHorario;
        d.comHora.tpHor = e(StrToTpHorarioIntervalo, comHora, "tpHor");
        d.comHora.hProg = h(comHora, "hProg");
    } else if (const No intervalo = filho(entrega, "noInter")) {
        d.TipoHora = TpcteTipoHorarioIntervalo::thNoIntervalo;
        d.noInter.tpHor = e(StrToTpHorarioIntervalo, intervalo, "tpHor");
        d.noInter.hIni = h(intervalo, "hIni");
        d.noInter.hFim = h(intervalo, "hFim");
    }
}

void Leitor::Ler_Obs(const No& grupo, const char* tag, TObsContCollection& lista) {
    // ObsCont and ObsFisco share this shape and differ only in the tag. xCampo is an attribute of
    // the element while xTexto is a child, hence the two ways of reading.
    for (const No& no : filhos(grupo, tag)) {
        TObsContCollectionItem& item = lista.New();
        item.xCampo = no.attribute(QStringLiteral("xCampo"));
        item.xTexto = t(no, "xTexto");
    }
}

void Leitor::Ler_Emit(const No& grupo) {
    if (!grupo)
        return;
    TEmit& d = CTe.emit_;
    d.CNPJ = p(grupo);
    d.IE = t(grupo, "IE");
    d.IEST = t(grupo, "IEST");
    d.xNome = t(grupo, "xNome");
    d.xFant = t(grupo, "xFant");
    d.CRT = e(StrToCRTCTe, grupo, "CRT");
    Ler_EnderEmit(filho(grupo, "enderEmit"), d.enderEmit);
}

void Leitor::Ler_EnderEmit(const No& ender, TEnderEmit& d) {
    if (!ender)
        return;
    d.xLgr = t(ender, "xLgr");
    d.nro = t(ender, "nro");
    d.xCpl = t(ender, "xCpl");
    d.xBairro = t(ender, "xBairro");
    d.cMun = i(ender, "cMun");
    d.xMun = t(ender, "xMun");
    // Held as a number, so a leading zero is lost: "01310100" is stored as 1310100 and has to be
    // padded when it is written out again.
    d.CEP = i(ender, "CEP");
    d.UF = t(ender, "UF");
    d.fone = t(ender, "fone");
}

void Leitor::Ler_Rem(const No& rem) {
    if (!rem)
        return;
    TRem& d = CTe.rem;
    d.CNPJCPF = p(rem);
    d.IE = t(rem, "IE");
    d.xNome = t(rem, "xNome");
    d.xFant = t(rem, "xFant");
    d.fone = t(rem, "fone");
    d.email = t(rem, "email");
    // Each party names its address differently (enderReme here, enderExped, enderReceb, enderDest
    // or enderToma elsewhere), but the content is the same, so Ler_Endereco fills them all.
    Ler_Endereco(filho(rem, "enderReme"), d.enderReme);
}

void Leitor::Ler_Exped(const No& exped) {
    if (!exped)
        return;
    TExped& d = CTe.exped;
    d.CNPJCPF = p(exped);
    d.IE = t(exped, "IE");
    d.xNome = t(exped, "xNome");
    d.fone = t(exped, "fone");
    d.email = t(exped, "email");
    Ler_Endereco(filho(exped, "enderExped"), d.enderExped);
}

void Leitor::Ler_Receb(const No& receb) {
    if (!receb)
        return;
    TReceb& d = CTe.receb;
    d.CNPJCPF = p(receb);
    d.IE = t(receb, "IE");
    d.xNome = t(receb, "xNome");
    d.fone = t(receb, "fone");
    d.email = t(receb, "email");
    Ler_Endereco(filho(receb, "enderReceb"), d.enderReceb);
}

void Leitor::Ler_Dest(const No& dest) {
    if (!dest)
        return;
    TDest& d = CTe.dest;
    d.CNPJCPF = p(dest);
    d.IE = t(dest, "IE");
    d.xNome = t(dest, "xNome");
    d.fone = t(dest, "fone");
    d.ISUF = t(dest, "ISUF");
    d.email = t(dest, "email");
    Ler_Endereco(filho(dest, "enderDest"), d.enderDest);
}

void Leitor::Ler_Endereco(const No& ender, TEndereco& d) {
    if (!ender)
        return;
    // The phone is not read here, unlike in Ler_EnderEmit: for these parties fone is a child of
    // the party's own group, beside the address. The country code and name are what this form
    // adds.
    d.xLgr = t(ender, "xLgr");
    d.nro = t(ender, "nro");
    d.xCpl = t(ender, "xCpl");
    d.xBairro = t(ender, "xBairro");
    d.cMun = i(ender, "cMun");
    d.xMun = t(ender, "xMun");
    d.CEP = i(ender, "CEP");
    d.UF = t(ender, "UF");
    d.cPais = i(ender, "cPais");
    d.xPais = t(ender, "xPais");
}

void Leitor::Ler_VPrest(const No& vprest) {
    if (!vprest)
        return;
    CTe.vPrest.vTPrest = m(vprest, "vTPrest");
    CTe.vPrest.vRec = m(vprest, "vRec");
    Ler_Comp(vprest, CTe.vPrest.Comp);
}

void Leitor::Ler_Comp(const No& pai, TCompCollection& lista) {
    // Serves the vPrest group and each det of the simplified CT-e. Emptying the list first makes
    // it hold the components of this parent and nothing else.
    lista.Clear();
    for (const No& no : filhos(pai, "Comp")) {
        TCompCollectionItem& item = lista.New();
        item.xNome = t(no, "xNome");
        item.vComp = m(no, "vComp");
    }
}

void Leitor::Ler_InfCTeSupl(const No& supl) {
    if (!supl)
        return;
    QString qr = conteudoAparado(filhoExato(supl, "qrCodCTe"));
    // Takes out CDATA markers that arrived as ordinary text, for instance because they were
    // escaped: "<![CDATA[abc]]>" becomes "abc". The 9 and the 3 are the lengths of the markers.
    // For a real CDATA section the parser hands over only the content, and both searches find
    // nothing.
    const qsizetype a = qr.indexOf(QLatin1String("<![CDATA["));
    if (a >= 0)
        qr.remove(a, 9);
    const qsizetype b = qr.indexOf(QLatin1String("]]>"));
    if (b >= 0)
        qr.remove(b, 3);
    CTe.infCTeSupl.qrCodCTe = qr;
}

// ---- Taxes

void Leitor::Ler_Imp(const No& imp) {
    if (!imp)
        return;
    TImp& d = CTe.imp;
    d.vTotTrib = m(imp, "vTotTrib");
    d.infAdFisco = t(imp, "infAdFisco");
    if (const No icms = filho(imp, "ICMS")) {
        TICMS& c = d.ICMS;
        // The groups are tested one by one, not as a chain. Each one found fills its own struct
        // and, ICMS45 apart, sets SituTrib outright, which tells users of the TCTe which struct to
        // read. If several were present, SituTrib would name the last one in this order.
        if (const No g = filho(icms, "ICMS00")) {
            c.SituTrib = TCSTIcms::cst00;
            c.ICMS00.CST = Conv::StrToCSTICMS(t(g, "CST"));
            c.ICMS00.vBC = m(g, "vBC");
            c.ICMS00.pICMS = m(g, "pICMS");
            c.ICMS00.vICMS = m(g, "vICMS");
        }
        if (const No g = filho(icms, "ICMS20")) {
            c.SituTrib = TCSTIcms::cst20;
            c.ICMS20.CST = Conv::StrToCSTICMS(t(g, "CST"));
            c.ICMS20.pRedBC = m(g, "pRedBC");
            c.ICMS20.vBC = m(g, "vBC");
            c.ICMS20.pICMS = m(g, "pICMS");
            c.ICMS20.vICMS = m(g, "vICMS");
            c.ICMS20.vICMSDeson = m(g, "vICMSDeson");
            c.ICMS20.cBenef = t(g, "cBenef");
        }
        if (const No g = filho(icms, "ICMS45")) {
            // One group serves three situations, so the CST read from it decides SituTrib: 41
            // gives cst41. Any CST but the three tested leaves SituTrib as it was, which is why
            // the CST has to be read first.
            c.ICMS45.CST = Conv::StrToCSTICMS(t(g, "CST"));
            if (c.ICMS45.CST == TCSTIcms::cst40 || c.ICMS45.CST == TCSTIcms::cst41 ||
                c.ICMS45.CST == TCSTIcms::cst51)
                c.SituTrib = c.ICMS45.CST;
            c.ICMS45.vICMSDeson = m(g, "vICMSDeson");
            c.ICMS45.cBenef = t(g, "cBenef");
        }
        if (const No g = filho(icms, "ICMS60")) {
            c.SituTrib = TCSTIcms::cst60;
            c.ICMS60.CST = Conv::StrToCSTICMS(t(g, "CST"));
            c.ICMS60.vBCSTRet = m(g, "vBCSTRet");
            c.ICMS60.vICMSSTRet = m(g, "vICMSSTRet");
            c.ICMS60.pICMSSTRet = m(g, "pICMSSTRet");
            c.ICMS60.vCred = m(g, "vCred");
            c.ICMS60.vICMSDeson = m(g, "vICMSDeson");
            c.ICMS60.cBenef = t(g, "cBenef");
        }
        if (const No g = filho(icms, "ICMS90")) {
            c.SituTrib = TCSTIcms::cst90;
            c.ICMS90.CST = Conv::StrToCSTICMS(t(g, "CST"));
            c.ICMS90.pRedBC = m(g, "pRedBC");
            c.ICMS90.vBC = m(g, "vBC");
            c.ICMS90.pICMS = m(g, "pICMS");
            c.ICMS90.vICMS = m(g, "vICMS");
            c.ICMS90.vCred = m(g, "vCred");
            c.ICMS90.vICMSDeson = m(g, "vICMSDeson");
            c.ICMS90.cBenef = t(g, "cBenef");
        }
        if (const No g = filho(icms, "ICMSOutraUF")) {
            // Taken from the group's name and not from its CST, as with ICMSSN below. The CST
            // written in these two groups does not tell them apart from ICMS90.
            c.SituTrib = TCSTIcms::cstICMSOutraUF;
            c.ICMSOutraUF.CST = Conv::StrToCSTICMS(t(g, "CST"));
            c.ICMSOutraUF.pRedBCOutraUF = m(g, "pRedBCOutraUF");
            c.ICMSOutraUF.vBCOutraUF = m(g, "vBCOutraUF");
            c.ICMSOutraUF.pICMSOutraUF = m(g, "pICMSOutraUF");
            c.ICMSOutraUF.vICMSOutraUF = m(g, "vICMSOutraUF");
            c.ICMSOutraUF.vICMSDeson = m(g, "vICMSDeson");
            c.ICMSOutraUF.cBenef = t(g, "cBenef");
        }
        if (const No g = filho(icms, "ICMSSN")) {
            c.SituTrib = TCSTIcms::cstICMSSN;
            c.ICMSSN.CST = Conv::StrToCSTICMS(t(g, "CST"));
            c.ICMSSN.indSN = i(g, "indSN");
        }
    }
    // ICMSUFFim and infTribFed are siblings of ICMS and not parts of it, so they are looked up in
    // imp and do not depend on which situation was found above.
    if (const No g = filho(imp, "ICMSUFFim")) {
        TICMSUFFim& u = d.ICMSUFFim;
        u.vBCUFFim = m(g, "vBCUFFim");
        u.pFCPUFFim = m(g, "pFCPUFFim");
        u.pICMSUFFim = m(g, "pICMSUFFim");
        u.pICMSInter = m(g, "pICMSInter");
        u.pICMSInterPart = m(g, "pICMSInterPart");
        u.vFCPUFFim = m(g, "vFCPUFFim");
        u.vICMSUFFim = m(g, "vICMSUFFim");
        u.vICMSUFIni = m(g, "vICMSUFIni");
    }
    if (const No g = filho(imp, "infTribFed")) {
        TinfTribFed& f = d.infTribFed;
        f.vPIS = m(g, "vPIS");
        f.vCOFINS = m(g, "vCOFINS");
        f.vIR = m(g, "vIR");
        f.vINSS = m(g, "vINSS");
        f.vCSLL = m(g, "vCSLL");
    }
    Ler_IBSCBS(filhoExato(imp, "IBSCBS"));
    d.vTotDFe = m(imp, "vTotDFe");
}

// Every lookup in the IBS/CBS tree is by the name as written.
Currency mx(const No& no, const char* tag) {
    // The exact-name twin of m, with the same fallback to 0, as tx is the twin of t. A prefixed
    // tag counts as absent here, while m would accept it.
    return Currency::parse(OrtaUtil::SeparadorDecimalPonto(conteudoAparado(filhoExato(no, tag))))
        .value_or(Currency());
}

QString tx(const No& no, const char* tag) {
    return conteudoAparado(filhoExato(no, tag));
}

void Leitor::Ler_IBSCBS(const No& no) {
    if (!no)
        return;
    TIBSCBS& d = CTe.imp.IBSCBS;
    d.CST = Conv::StrToCSTIBSCBS(tx(no, "CST"));
    d.cClassTrib = tx(no, "cClassTrib");
    d.indDoacao = Conv::StrToTIndicadorEx(tx(no, "indDoacao"));
    // gIBSCBS and gEstornoCred are independent and both optional: the CST and the classification
    // above are filled even when neither is there.
    Ler_IBSCBS_gIBSCBS(filhoExato(no, "gIBSCBS"));
    Ler_gEstornoCred(filhoExato(no, "gEstornoCred"));
}

void Leitor::Ler_IBSCBS_gIBSCBS(const No& no) {
    if (!no)
        return;
    TgIBSCBS& d = CTe.imp.IBSCBS.gIBSCBS;
    d.vBC = mx(no, "vBC");
    d.vIBS = mx(no, "vIBS");
    Ler_gValores(filhoExato(no, "gIBSUF"), d.gIBSUF, &TgIBSUFValores::pIBS, &TgIBSUFValores::vIBS, "pIBSUF",
                 "vIBSUF");
    Ler_gValores(filhoExato(no, "gIBSMun"), d.gIBSMun, &TgIBSMunValores::pIBS, &TgIBSMunValores::vIBS,
                 "pIBSMun", "vIBSMun");
    // For CBS the field and tag names are the same. For the two IBS parts the tag carries a suffix
    // that the field lacks: pIBSMun goes into gIBSMun.pIBS, and vIBSUF into gIBSUF.vIBS.
    Ler_gValores(filhoExato(no, "gCBS"), d.gCBS, &TgCBSValores::pCBS, &TgCBSValores::vCBS, "pCBS", "vCBS");
    Ler_gIBSCBS_gTribRegular(filhoExato(no, "gTribRegular"));
    Ler_gTribCompraGov(filhoExato(no, "gTribCompraGov"));
}

// gIBSUF, gIBSMun and gCBS: a rate, their own gDif, gDevTrib and gRed, and a value.
template <typename G>
void Leitor::Ler_gValores(const No& no, G& g, Currency G::*aliquota, Currency G::*valor,
                          const char* tagAliquota, const char* tagValor) {
    if (!no)
        return;
    // Once the group exists, rate and value are written in any case, as 0 when their tag is
    // missing. The gDif, gDevTrib and gRed structs are touched only if their own element is there.
    g.*aliquota = mx(no, tagAliquota);
    if (const No dif = filhoExato(no, "gDif")) {
        g.gDif.pDif = mx(dif, "pDif");
        g.gDif.vDif = mx(dif, "vDif");
    }
    if (const No dev = filhoExato(no, "gDevTrib"))
        g.gDevTrib.vDevTrib = mx(dev, "vDevTrib");
    if (const No red = filhoExato(no, "gRed")) {
        g.gRed.pRedAliq = mx(red, "pRedAliq");
        g.gRed.pAliqEfet = mx(red, "pAliqEfet");
    }
    g.*valor = mx(no, tagValor);
}

void Leitor::Ler_gIBSCBS_gTribRegular(const No& no) {
    if (!no)
        return;
    // The three rate and value pairs lie flat in a single element under distinct names, as they do
    // in gTribCompraGov. Ler_gValores expects an element per tax, so it cannot be used for either.
    TgTribRegular& d = CTe.imp.IBSCBS.gIBSCBS.gTribRegular;
    d.CSTReg = Conv::StrToCSTIBSCBS(tx(no, "CSTReg"));
    d.cClassTribReg = tx(no, "cClassTribReg");
    d.pAliqEfetRegIBSUF = mx(no, "pAliqEfetRegIBSUF");
    d.vTribRegIBSUF = mx(no, "vTribRegIBSUF");
    d.pAliqEfetRegIBSMun = mx(no, "pAliqEfetRegIBSMun");
    d.vTribRegIBSMun = mx(no, "vTribRegIBSMun");
    d.pAliqEfetRegCBS = mx(no, "pAliqEfetRegCBS");
    d.vTribRegCBS = mx(no, "vTribRegCBS");
}

void Leitor::Ler_gTribCompraGov(const No& no) {
    if (!no)
        return;
    TgTribCompraGov& d = CTe.imp.IBSCBS.gIBSCBS.gTribCompraGov;
    d.pAliqIBSUF = mx(no, "pAliqIBSUF");
    d.vTribIBSUF = mx(no, "vTribIBSUF");
    d.pAliqIBSMun = mx(no, "pAliqIBSMun");
    d.vTribIBSMun = mx(no, "vTribIBSMun");
    d.pAliqCBS = mx(no, "pAliqCBS");
    d.vTribCBS = mx(no, "vTribCBS");
}

void Leitor::Ler_gEstornoCred(const No& no) {
    if (!no)
        return;
    CTe.imp.IBSCBS.gEstornoCred.vIBSEstCred = mx(no, "vIBSEstCred");
    CTe.imp.IBSCBS.gEstornoCred.vCBSEstCred = mx(no, "vCBSEstCred");
}

void Leitor::Ler_gCompraGov(const No& no) {
    if (!no)
        return;
    // Belongs to ide and is called from Ler_Ide, yet its single values are read by exact name with
    // tx and mx, like the tax groups.
    TgCompraGovReduzido& d = CTe.ide.gCompraGov;
    d.tpEnteGov = Conv::StrTotpEnteGov(tx(no, "tpEnteGov"));
    d.pRedutor = mx(no, "pRedutor");
    d.tpOperGov = Conv::StrTotpOperGov(tx(no, "tpOperGov"));
    d.refDFe.Clear();
    for (const No& ref : filhos(no, "refDFeAnt"))
        d.refDFe.New().refDFeAnt = conteudoAparado(ref);
}

// ---- Normal content

void Leitor::Ler_InfCTeNorm(const No& norm) {
    if (!norm)
        return;
    TInfCTeNorm& d = CTe.infCTeNorm;
    if (const No no = filho(norm, "refCTeCanc"))
        d.refCTeCanc = conteudoAparado(no);
    // A service description has one quantity and no list: qCarga comes from the first infQ, with
    // no unit. Ler_InfCarga, in contrast, reads each infQ together with its unit code.
    if (const No no = filho(norm, "infServico")) {
        d.infServico.xDescServ = t(no, "xDescServ");
        if (const No q = filho(no, "infQ"))
            d.infServico.qCarga = m(q, "qCarga");
    }
    d.infDocRef.Clear();
    for (const No& no : filhos(norm, "infDocRef")) {
        TinfDocRefCollectionItem& item = d.infDocRef.New();
        item.nDoc = t(no, "nDoc");
        item.serie = t(no, "serie");
        item.subserie = t(no, "subserie");
        item.dEmi = dia(no, "dEmi");
        item.vDoc = m(no, "vDoc");
        item.chBPe = t(no, "chBPe");
    }
    // The child node is handed on even when it is absent, since these routines test it themselves.
    // Ler_Seg, Ler_VeicNovos and Ler_InfGTVe get norm instead, because their elements repeat
    // directly under it.
    Ler_InfCarga(filho(norm, "infCarga"), d.infCarga);
    Ler_InfDoc(filho(norm, "infDoc"));
    Ler_DocAnt(filho(norm, "docAnt"));
    Ler_Seg(norm);
    // ide.modal is not consulted. All seven readers are called and those whose element is missing
    // return at once, so the element found in infModal decides what is filled.
    if (const No modal = filho(norm, "infModal")) {
        Ler_Rodo(filho(modal, "rodo"), d.rodo);
        Ler_RodoOS(filho(modal, "rodoOS"));
        Ler_Aereo(filho(modal, "aereo"), d.aereo);
        Ler_Aquav(filho(modal, "aquav"), d.aquav);
        Ler_Ferrov(filho(modal, "ferrov"));
        Ler_Duto(filho(modal, "duto"));
        Ler_MultiModal(filho(modal, "multimodal"));
    }
    // Dangerous goods of the older layouts.
    if (!filhos(norm, "peri").isEmpty())
        Ler_Peri(norm, d.peri);
    Ler_VeicNovos(norm);
    Ler_Cobr(filho(norm, "cobr"), d.cobr);
    Ler_InfGTVe(norm);
    Ler_InfCTeSub(filho(norm, "infCteSub"), d.infCteSub);
    if (const No no = filho(norm, "infGlobalizado"))
        d.infGlobalizado.xObs = t(no, "xObs");
    if (const No no = filho(norm, "infServVinc")) {
        d.infServVinc.infCTeMultimodal.Clear();
        for (const No& mm : filhos(no, "infCTeMultimodal"))
            d.infServVinc.infCTeMultimodal.New().chCTeMultimodal = t(mm, "chCTeMultimodal");
    }
}

void Leitor::Ler_InfCarga(const No& no, TInfCarga& d) {
    if (!no)
        return;
    d.vCarga = m(no, "vCarga");
    d.proPred = t(no, "proPred");
    d.xOutCat = t(no, "xOutCat");
    d.vCargaAverb = m(no, "vCargaAverb");
    d.infQ.Clear();
    for (const No& q : filhos(no, "infQ")) {
        TInfQCollectionItem& item = d.infQ.New();
        // The code is the member's position; a number past the last member is no unit.
        const int unidade = n(q, "cUnid");
        if (unidade < 0 || unidade > static_cast<int>(TUnidMed::uMMBTU))
            throw EOrtaException(
                QStringLiteral("Valor string inválido para TUnidMed: %1").arg(t(q, "cUnid")));
        // The cast holds only while TUnidMed is declared in code order from 0: "02" becomes the
        // member at position 2. Inserting a member in the middle would shift the units read, and a
        // new last member needs the bound above to move. A missing cUnid has already raised in n.
        item.cUnid = static_cast<TUnidMed>(unidade);
        item.tpMed = t(q, "tpMed");
        item.qCarga = m(q, "qCarga");
    }
}

void Leitor::Ler_InfDoc(const No& no) {
    if (!no)
        return;
    TInfDoc& d = CTe.infCTeNorm.infDoc;
    // infNF, infNFe, infOutros and infDCe are the four kinds of cargo document, each with its own
    // list that is emptied before filling. The first three can be spread over transport and load
    // units; infDCe carries only its key.
    d.infNF.Clear();
    for (const No& nf : filhos(no, "infNF")) {
        TInfNFCollectionItem& item = d.infNF.New();
        item.nRoma = t(nf, "nRoma");
        item.nPed = t(nf, "nPed");
        item.modelo = StrToModeloNFEX(t(nf, "mod"));
        item.serie = t(nf, "serie");
        item.nDoc = t(nf, "nDoc");
        item.dEmi = dia(nf, "dEmi");
        item.vBC = m(nf, "vBC");
        item.vICMS = m(nf, "vICMS");
        item.vBCST = m(nf, "vBCST");
        item.vST = m(nf, "vST");
        item.vProd = m(nf, "vProd");
        item.vNF = m(nf, "vNF");
        item.nCFOP = i(nf, "nCFOP");
        item.nPeso = m(nf, "nPeso");
        item.PIN = t(nf, "PIN");
        item.dPrev = dia(nf, "dPrev");
        Ler_Unidades(nf, item.infUnidTransp, item.infUnidCarga);
    }
    Ler_InfNFe(no, d.infNFe);
    d.infOutros.Clear();
    for (const No& o : filhos(no, "infOutros")) {
        TInfOutrosCollectionItem& item = d.infOutros.New();
        item.tpDoc = e(StrToTpDocumento, o, "tpDoc");
        item.descOutros = t(o, "descOutros");
        item.nDoc = t(o, "nDoc");
        item.dEmi = dia(o, "dEmi");
        item.vDocFisc = m(o, "vDocFisc");
        item.dPrev = dia(o, "dPrev");
        Ler_Unidades(o, item.infUnidTransp, item.infUnidCarga);
    }
    d.infDCe.Clear();
    for (const No& dce : filhos(no, "infDCe"))
        d.infDCe.New().chave = t(dce, "chave");
}

void Leitor::Ler_InfNFe(const No& pai, TInfNFeCollection& lista) {
    lista.Clear();
    for (const No& nfe : filhos(pai, "infNFe")) {
        TInfNFeCollectionItem& item = lista.New();
        item.chave = t(nfe, "chave");
        // The key's tag depends on where infNFe stands. This routine serves both infDoc and the
        // det of the simplified CT-e, so it tries chave first and then chNFe; with neither, the
        // item stays in the list with an empty key.
        if (item.chave.isEmpty())
            item.chave = t(nfe, "chNFe");
        item.PIN = t(nfe, "PIN");
        item.dPrev = dia(nfe, "dPrev");
        Ler_Unidades(nfe, item.infUnidTransp, item.infUnidCarga);
    }
}

void Leitor::Ler_Unidades(const No& doc, TinfUnidTranspCollection& transp, TinfUnidCargaCollection& carga) {
    // A document can list transport units, each with seals and load units of its own, and also
    // load units directly. Lookups see direct children only, so the last call does not pick up a
    // second time the load units nested in infUnidTransp. There is no Clear because the callers
    // pass the lists of an item just created.
    for (const No& u : filhos(doc, "infUnidTransp")) {
        TinfUnidTranspCollectionItem& item = transp.New();
        item.tpUnidTransp = Conv::StrToUnidTransp(t(u, "tpUnidTransp"));
        item.idUnidTransp = t(u, "idUnidTransp");
        item.qtdRat = m(u, "qtdRat");
        for (const No& lacre : filhos(u, "lacUnidTransp"))
            item.lacUnidTransp.New().nLacre = t(lacre, "nLacre");
        Ler_InfUnidCarga(u, item.infUnidCarga);
    }
    Ler_InfUnidCarga(doc, carga);
}

void Leitor::Ler_InfUnidCarga(const No& pai, TinfUnidCargaCollection& lista) {
    for (const No& u : filhos(pai, "infUnidCarga")) {
        TinfUnidCargaCollectionItem& item = lista.New();
        item.tpUnidCarga = Conv::StrToUnidCarga(t(u, "tpUnidCarga"));
        item.idUnidCarga = t(u, "idUnidCarga");
        item.qtdRat = m(u, "qtdRat");
        for (const No& lacre : filhos(u, "lacUnidCarga"))
            item.lacUnidCarga.New().nLacre = t(lacre, "nLacre");
    }
}

void Leitor::Ler_DocAnt(const No& no) {
    if (!no)
        return;
    TEmiDocAntCollection& lista = CTe.infCTeNorm.docAnt.emiDocAnt;
    lista.Clear();
    // Three levels deep: the issuer, a set of documents, and then the documents themselves. Paper
    // ones need type, series, number and date, electronic ones just the access key. Both kinds are
    // looked for in each set, and the list of a kind that does not occur stays empty.
    for (const No& emi : filhos(no, "emiDocAnt")) {
        TEmiDocAntCollectionItem& item = lista.New();
        item.CNPJCPF = p(emi);
        item.IE = t(emi, "IE");
        item.UF = t(emi, "UF");
        item.xNome = t(emi, "xNome");
        for (const No& id : filhos(emi, "idDocAnt")) {
            TIdDocAntCollectionItem& doc = item.idDocAnt.New();
            for (const No& pap : filhos(id, "idDocAntPap")) {
                TIdDocAntPapCollectionItem& papel = doc.idDocAntPap.New();
                papel.tpDoc = e(StrToTpDocumentoAnterior, pap, "tpDoc");
                papel.serie = t(pap, "serie");
                papel.subser = t(pap, "subser");
                papel.nDoc = t(pap, "nDoc");
                papel.dEmi = dia(pap, "dEmi");
            }
            for (const No& ele : filhos(id, "idDocAntEle"))
                doc.idDocAntEle.New().chCTe = t(ele, "chCTe");
        }
    }
}

void Leitor::Ler_Seg(const No& norm) {
    // These are the seg elements directly under the normal content. The seg inside multimodal is
    // another structure, read by Ler_MultiModal.
    for (const No& no : filhos(norm, "seg")) {
        TSegCollectionItem& item = CTe.infCTeNorm.seg.New();
        item.respSeg = e(StrToTpRspSeguro, no, "respSeg");
        item.xSeg = t(no, "xSeg");
        item.nApol = t(no, "nApol");
        item.nAver = t(no, "nAver");
        item.vCarga = m(no, "vCarga");
    }
}

// Dangerous goods of the air modal (totals in infTotAP) and of the older normal content (all fields
// directly in peri).
void Leitor::Ler_Peri(const No& pai, TPeriCollection& lista) {
    lista.Clear();
    for (const No& no : filhos(pai, "peri")) {
        TPeriCollectionItem& item = lista.New();
        item.nONU = t(no, "nONU");
        item.xNomeAE = t(no, "xNomeAE");
        item.xClaRisco = t(no, "xClaRisco");
        item.grEmb = t(no, "grEmb");
        item.qTotProd = t(no, "qTotProd");
        item.qVolTipo = t(no, "qVolTipo");
        item.pontoFulgor = t(no, "pontoFulgor");
        item.qTotEmb = t(no, "qTotEmb");
        item.uniAP = e(StrToUniMed, no, "uniAP");
        // Replaces the total and the unit read from peri itself, which is how one routine fits
        // both shapes. The order matters: with infTotAP read first, the direct tags that are
        // absent in that shape would wipe its values.
        if (const No tot = filho(no, "infTotAP")) {
            item.qTotProd = t(tot, "qTotProd");
            item.uniAP = e(StrToUniMed, tot, "uniAP");
        }
    }
}

void Leitor::Ler_VeicNovos(const No& norm) {
    TVeicNovosCollection& lista = CTe.infCTeNorm.veicNovos;
    lista.Clear();
    for (const No& no : filhos(norm, "veicNovos")) {
        TVeicNovosCollectionItem& item = lista.New();
        item.chassi = t(no, "chassi");
        item.cCor = t(no, "cCor");
        item.xCor = t(no, "xCor");
        item.cMod = t(no, "cMod");
        item.vUnit = m(no, "vUnit");
        item.vFrete = m(no, "vFrete");
    }
}

void Leitor::Ler_Cobr(const No& no, TCobr& d) {
    if (!no)
        return;
    // fat is a single invoice and keeps its fields when the element is missing, while the list of
    // instalments is rebuilt whenever cobr exists. The caller chooses the target, infCTeNorm.cobr
    // or CTe.cobr.
    if (const No fat = filho(no, "fat")) {
        d.fat.nFat = t(fat, "nFat");
        d.fat.vOrig = m(fat, "vOrig");
        d.fat.vDesc = m(fat, "vDesc");
        d.fat.vLiq = m(fat, "vLiq");
    }
    d.dup.Clear();
    for (const No& dup : filhos(no, "dup")) {
        TDupCollectionItem& item = d.dup.New();
        item.nDup = t(dup, "nDup");
        item.dVenc = dia(dup, "dVenc");
        item.vDup = m(dup, "vDup");
    }
}

void Leitor::Ler_InfGTVe(const No& norm) {
    for (const No& no : filhos(norm, "infGTVe")) {
        TinfGTVeCollectionItem& item = CTe.infCTeNorm.infGTVe.New();
        item.chCTe = t(no, "chCTe");
        // These components carry a type code as well as a value and a description, so Ler_Comp,
        // which reads only a name and a value, does not fit although the tag is the same.
        for (const No& c : filhos(no, "Comp")) {
            TinfGTVeCompCollectionItem& comp = item.Comp.New();
            comp.tpComp = e(StrTotpComp, c, "tpComp");
            comp.vComp = m(c, "vComp");
            comp.xComp = t(c, "xComp");
        }
    }
}

void Leitor::Ler_InfCTeSub(const No& no, TInfCteSub& d) {
    if (!no)
        return;
    d.chCte = t(no, "chCte");
    d.refCteAnu = t(no, "refCteAnu");
    estritoOpcional(Conv::StrToTIndicador, no, "indAlteraToma", d.indAlteraToma);
    // The taker's document comes in one of three forms: an NF-e key, a CT-e key, or the details of
    // a refNF that has no key. The two keys are assigned whenever tomaICMS exists, empty for the
    // form not used; the refNF struct is written only if its element is there.
    if (const No icms = filho(no, "tomaICMS")) {
        d.tomaICMS.refNFe = t(icms, "refNFe");
        d.tomaICMS.refCte = t(icms, "refCte");
        if (const No ref = filho(icms, "refNF")) {
            TRefNF& r = d.tomaICMS.refNF;
            r.CNPJCPF = p(ref);
            r.modelo = t(ref, "mod");
            r.serie = i(ref, "serie");
            r.subserie = i(ref, "subserie");
            r.nro = i(ref, "nro");
            r.valor = m(ref, "valor");
            r.dEmi = dia(ref, "dEmi");
        }
    }
    if (const No nao = filho(no, "tomaNaoICMS"))
        d.tomaNaoICMS.refCteAnu = t(nao, "refCteAnu");
}

void Leitor::Ler_InfCTeComp(const No& inf) {
    const QList<No> comp = filhos(inf, "infCteComp");
    // Up to version 3.00 a single complemented document is kept, the first one, in
    // infCteComp.chave. Above that each infCteComp becomes an entry of infCteComp10: two elements
    // in a 4.00 document give two keys there and leave infCteComp alone. Users of the TCTe have to
    // make the same choice by version.
    if (CTe.infCTe.versao <= 3) {
        if (!comp.isEmpty())
            CTe.infCteComp.chave = t(comp.first(), "chCTe");
        return;
    }
    CTe.infCteComp10.Clear();
    for (const No& no : comp)
        CTe.infCteComp10.New().chCTe = t(no, "chCTe");
}

void Leitor::Ler_InfCTeAnu(const No& inf) {
    if (const No no = filho(inf, "infCteAnu")) {
        // The key's tag is spelled chCte here and chCTe in infCteComp; the two spellings are not
        // interchangeable.
        CTe.infCteAnu.chCTe = t(no, "chCte");
        CTe.infCteAnu.dEmi = dia(no, "dEmi");
    }
}

// ---- CT-e OS, GTV-e and simplified CT-e

void Leitor::Ler_Toma(const No& toma) {
    if (!toma)
        return;
    TToma& d = CTe.toma;
    d.CNPJCPF = p(toma);
    d.IE = t(toma, "IE");
    d.xNome = t(toma, "xNome");
    d.xFant = t(toma, "xFant");
    d.fone = t(toma, "fone");
    d.email = t(toma, "email");
    estritoOpcional(Conv::StrToindIEDest, toma, "indIEToma", d.indIEToma);
    // The simplified CT-e names the taker's role and SUFRAMA registration here.
    eOpcional(StrToTpTomador, toma, "toma", d.Toma);
    d.ISUF = t(toma, "ISUF");
    Ler_Endereco(filho(toma, "enderToma"), d.enderToma);
}

void Leitor::Ler_DetGTVe(const No& det) {
    if (!det)
        return;
    TdetGTV& d = CTe.detGTV;
    d.qCarga = m(det, "qCarga");
    d.infEspecie.Clear();
    for (const No& no : filhos(det, "infEspecie")) {
        TinfEspecieCollectionItem& item = d.infEspecie.New();
        item.tpEspecie = e(StrToTEspecie, no, "tpEspecie");
        item.vEspecie = m(no, "vEspecie");
        item.tpNumerario = e(StrTotpNumerario, no, "tpNumerario");
        item.xMoedaEstr = t(no, "xMoedaEstr");
    }
    // Vehicles of a GTV-e are listed here, with plate, UF and RNTRC, and not under a modal:
    // Ler_GTVe calls no modal reader.
    d.infVeiculo.Clear();
    for (const No& no : filhos(det, "infVeiculo")) {
        TinfVeiculoCollectionItem& item = d.infVeiculo.New();
        item.placa = t(no, "placa");
        item.UF = t(no, "UF");
        item.RNTRC = t(no, "RNTRC");
    }
}

void Leitor::Ler_Det(const No& inf) {
    CTe.det.Clear();
    for (const No& no : filhos(inf, "det")) {
        // Each det has its own municipalities, price, components and documents, and the shared
        // routines write into the lists of this item. Ler_InfNFe reads invoices named directly,
        // Ler_InfDocAnt those carried under an earlier CT-e.
        TdetCollectionItem& item = CTe.det.New();
        item.cMunIni = i(no, "cMunIni");
        item.xMunIni = t(no, "xMunIni");
        item.cMunFim = i(no, "cMunFim");
        item.xMunFim = t(no, "xMunFim");
        item.vPrest = m(no, "vPrest");
        item.vRec = m(no, "vRec");
        Ler_Comp(no, item.Comp);
        Ler_InfNFe(no, item.infNFe);
        Ler_InfDocAnt(no, item.infdocAnt);
    }
}

void Leitor::Ler_InfDocAnt(const No& det, TinfDocAntCollection& lista) {
    lista.Clear();
    for (const No& no : filhos(det, "infDocAnt")) {
        TinfDocAntCollectionItem& item = lista.New();
        item.chCTe = t(no, "chCTe");
        item.tpPrest = e(StrTotpPrest, no, "tpPrest");
        // Invoices carried only in part are repeated elements with one key each. The list of the
        // new item stays empty when there are none.
        for (const No& parcial : filhos(no, "infNFeTranspParcial"))
            item.infNFeTranspParcial.New().chNFe = t(parcial, "chNFe");
    }
}

void Leitor::Ler_InfModal(const No& no) {
    if (!no)
        return;
    // The same readers as in Ler_InfCTeNorm, aimed at CTe.infModal. Only road, air and water
    // transport are looked for in this type.
    Ler_Rodo(filho(no, "rodo"), CTe.infModal.rodo);
    Ler_Aereo(filho(no, "aereo"), CTe.infModal.aereo);
    Ler_Aquav(filho(no, "aquav"), CTe.infModal.aquav);
}

void Leitor::Ler_Total(const No& no) {
    if (!no)
        return;
    // The replacement of imp.vTotDFe below depends on tpCTe from ide and on the tag being present,
    // not on its amount, so a total written as 0 also takes effect.
    CTe.total.vTPrest = m(no, "vTPrest");
    CTe.total.vTRec = m(no, "vTRec");
    // Without the tag the value read from imp stands.
    if (CTe.ide.tpCTe == TpcteTipoCTe::tcCTeSimp && filho(no, "vTotDFe"))
        CTe.imp.vTotDFe = m(no, "vTotDFe");
}

void Leitor::Ler_pgtoVinc(const No& inf) {
    const No vinc = filhoExato(inf, "pgtoVinc");
    if (!vinc)
        return;
    for (const No& no : filhosExatos(vinc, "pgto")) {
        TpgtoCollectionItem& item = CTe.pgtoVinc.pgto.New();
        // nPag and idTransacao are attributes, the other values are child elements with exact
        // names. The payment number is read strictly: a pgto without nPag, or with a text that is
        // no integer, raises.
        item.nPag = inteiroEstrito(no.attribute(QStringLiteral("nPag")).trimmed());
        item.idTransacao = no.attribute(QStringLiteral("idTransacao")).trimmed();
        item.tpMeioPgto = tx(no, "tpMeioPgto");
        item.CNPJReceb = tx(no, "CNPJReceb");
        item.CNPJBasePSP = tx(no, "CNPJBasePSP");
    }
}

void Leitor::Ler_AutXML(const No& inf) {
    // Each entry holds either a CNPJ or a CPF in the same field, as p returns it, so the length of
    // the text is what tells them apart.
    CTe.autXML.Clear();
    for (const No& no : filhos(inf, "autXML"))
        CTe.autXML.New().CNPJCPF = p(no);
}

void Leitor::Ler_InfRespTec(const No& no) {
    if (!no)
        return;
    TinfRespTec& d = CTe.infRespTec;
    d.CNPJ = t(no, "CNPJ");
    d.xContato = t(no, "xContato");
    d.email = t(no, "email");
    d.fone = t(no, "fone");
    // Kept as a number, so "001" is stored as 1 and the zeros must be put back when the text form
    // is needed.
    d.idCSRT = i(no, "idCSRT");
    d.hashCSRT = t(no, "hashCSRT");
}

// ---- Modals

void Leitor::Ler_Rodo(const No& no, TRodo& d) {
    if (!no)
        return;
    // Fills infCTeNorm.rodo or infModal.rodo, as the caller decides. The single fields come first,
    // then the five lists occ, valePed, veic, lacRodo and moto, each emptied before it is filled,
    // so a list whose element is missing ends up empty.
    d.RNTRC = t(no, "RNTRC");
    d.dPrev = dia(no, "dPrev");
    d.lota = e(StrToTpLotacao, no, "lota");
    d.CIOT = t(no, "CIOT");
    d.occ.Clear();
    for (const No& o : filhos(no, "occ")) {
        TOccCollectionItem& item = d.occ.New();
        item.serie = t(o, "serie");
        item.nOcc = i(o, "nOcc");
        item.dEmi = dia(o, "dEmi");
        if (const No emi = filho(o, "emiOcc")) {
            item.emiOcc.CNPJ = t(emi, "CNPJ");
            item.emiOcc.cInt = t(emi, "cInt");
            item.emiOcc.IE = t(emi, "IE");
            item.emiOcc.UF = t(emi, "UF");
            item.emiOcc.fone = t(emi, "fone");
        }
    }
    d.valePed.Clear();
    for (const No& v : filhos(no, "valePed")) {
        TValePedCollectionItem& item = d.valePed.New();
        item.CNPJForn = t(v, "CNPJForn");
        item.nCompra = t(v, "nCompra");
        item.CNPJPg = t(v, "CNPJPg");
        item.vValePed = m(v, "vValePed");
    }
    d.veic.Clear();
    for (const No& v : filhos(no, "veic")) {
        TVeicCollectionItem& item = d.veic.New();
        item.cInt = QString::number(i(v, "cInt"));
        item.RENAVAM = t(v, "RENAVAM");
        item.placa = t(v, "placa");
        item.tara = i(v, "tara");
        item.capKG = i(v, "capKG");
        item.capM3 = i(v, "capM3");
        item.tpProp = e(StrToTpPropriedade, v, "tpProp");
        item.tpVeic = e(StrToTpVeiculo, v, "tpVeic");
        item.tpRod = Conv::StrToTpRodado(t(v, "tpRod"));
        item.tpCar = Conv::StrToTpCarroceria(t(v, "tpCar"));
        item.UF = t(v, "UF");
        // The owner is an optional part of the vehicle. Without it the Prop of the new item keeps
        // its defaults, and an empty CNPJCPF there means that no owner was given.
        if (const No prop = filho(v, "prop")) {
            item.Prop.CNPJCPF = p(prop);
            item.Prop.RNTRC = t(prop, "RNTRC");
            item.Prop.xNome = t(prop, "xNome");
            item.Prop.IE = t(prop, "IE");
            item.Prop.UF = t(prop, "UF");
            item.Prop.tpProp = Conv::StrToTpProp(t(prop, "tpProp"));
        }
    }
    d.lacRodo.Clear();
    for (const No& l : filhos(no, "lacRodo"))
        d.lacRodo.New().nLacre = t(l, "nLacre");
    d.moto.Clear();
    for (const No& mo : filhos(no, "moto")) {
        TMotoCollectionItem& item = d.moto.New();
        item.xNome = t(mo, "xNome");
        item.CPF = t(mo, "CPF");
    }
}

void Leitor::Ler_RodoOS(const No& no) {
    if (!no)
        return;
    TRodoOS& d = CTe.infCTeNorm.rodoOS;
    d.TAF = t(no, "TAF");
    d.NroRegEstadual = t(no, "NroRegEstadual");
    // There is one vehicle here and no list, unlike in Ler_Rodo, so its fields go straight into
    // d.veic. The registrations read are TAF and the state number, both for the carrier and for
    // the vehicle's owner, in place of RNTRC.
    if (const No veic = filho(no, "veic")) {
        d.veic.placa = t(veic, "placa");
        d.veic.RENAVAM = t(veic, "RENAVAM");
        d.veic.UF = t(veic, "UF");
        if (const No prop = filho(veic, "prop")) {
            TPropOS& pr = d.veic.prop;
            pr.CNPJCPF = p(prop);
            pr.TAF = t(prop, "TAF");
            pr.NroRegEstadual = t(prop, "NroRegEstadual");
            pr.xNome = t(prop, "xNome");
            pr.IE = t(prop, "IE");
            pr.UF = t(prop, "UF");
            pr.tpProp = Conv::StrToTpProp(t(prop, "tpProp"));
        }
    }
    if (const No fret = filho(no, "infFretamento")) {
        d.infFretamento.tpFretamento = e(StrToTpFretamento, fret, "tpFretamento");
        d.infFretamento.dhViagem = dh(fret, "dhViagem");
    }
}

void Leitor::Ler_Aereo(const No& no, TAereo& d) {
    if (!no)
        return;
    d.nMinu = i(no, "nMinu");
    d.nOCA = t(no, "nOCA");
    d.dPrevAereo = dia(no, "dPrevAereo");
    d.xLAgEmi = t(no, "xLAgEmi");
    d.IdT = t(no, "IdT");
    if (const No tar = filho(no, "tarifa")) {
        d.tarifa.CL = t(tar, "CL");
        d.tarifa.cTar = t(tar, "cTar");
        d.tarifa.vTar = m(tar, "vTar");
    }
    if (const No nat = filho(no, "natCarga")) {
        d.natCarga.xDime = t(nat, "xDime");
        d.natCarga.cIMP = t(nat, "cIMP");
        d.natCarga.cinfManu.Clear();
        // Each cInfManu holds its code as its own text. e looks for a child tag, so it does not
        // fit, and the converter is called directly, with ok dropped in the same way.
        for (const No& c : filhosExatos(nat, "cInfManu")) {
            bool ok = false;
            d.natCarga.cinfManu.New().nInfManu = StrToTpInfManu(ok, conteudoAparado(c));
        }
    }
    Ler_Peri(no, d.peri);
}

void Leitor::Ler_Aquav(const No& no, TAquav& d) {
    if (!no)
        return;
    d.vPrest = m(no, "vPrest");
    d.vAFRMM = m(no, "vAFRMM");
    d.nBooking = t(no, "nBooking");
    d.nCtrl = t(no, "nCtrl");
    d.xNavio = t(no, "xNavio");
    d.nViag = t(no, "nViag");
    d.direc = e(StrToTpDirecao, no, "direc");
    d.prtEmb = t(no, "prtEmb");
    d.prtTrans = t(no, "prtTrans");
    d.prtDest = t(no, "prtDest");
    estritoOpcional(Conv::StrToTpNavegacao, no, "tpNav", d.tpNav);
    d.irin = t(no, "irin");
    d.balsa.Clear();
    for (const No& b : filhos(no, "balsa"))
        d.balsa.New().xBalsa = t(b, "xBalsa");
    d.detCont.Clear();
    // Each container carries its own seals and documents: an NF by series and number or an NF-e by
    // key, each with the share unidRat. This infDoc is a smaller structure than the one Ler_InfDoc
    // reads, hence the separate code.
    for (const No& c : filhos(no, "detCont")) {
        TdetContCollectionItem& item = d.detCont.New();
        item.nCont = t(c, "nCont");
        for (const No& l : filhos(c, "lacre"))
            item.Lacre.New().nLacre = t(l, "nLacre");
        if (const No doc = filho(c, "infDoc")) {
            for (const No& nf : filhos(doc, "infNF")) {
                TInfNFAquavCollectionItem& x = item.infDoc.infNF.New();
                x.serie = t(nf, "serie");
                x.nDoc = t(nf, "nDoc");
                x.unidRat = m(nf, "unidRat");
            }
            for (const No& nfe : filhos(doc, "infNFe")) {
                TInfNFeAquavCollectionItem& x = item.infDoc.infNFe.New();
                x.chave = t(nfe, "chave");
                x.unidRat = m(nfe, "unidRat");
            }
        }
    }
}

void Leitor::Ler_Ferrov(const No& no) {
    if (!no)
        return;
    TFerrov& d = CTe.infCTeNorm.ferrov;
    d.tpTraf = e(StrToTpTrafego, no, "tpTraf");
    d.fluxo = t(no, "fluxo");
    d.idTrem = t(no, "idTrem");
    // This is the freight directly under ferrov. Mutual traffic has a vFrete of its own, kept in
    // trafMut.vFrete, and the two are not added up here.
    d.vFrete = m(no, "vFrete");
    if (const No mut = filho(no, "trafMut")) {
        d.trafMut.respFat = e(StrToTrafegoMutuo, mut, "respFat");
        d.trafMut.ferrEmi = e(StrToTrafegoMutuo, mut, "ferrEmi");
        d.trafMut.vFrete = m(mut, "vFrete");
        d.trafMut.chCTeFerroOrigem = t(mut, "chCTeFerroOrigem");
        // The railways are found inside trafMut but stored in ferrov's own list, beside trafMut.
        // The list is emptied only in this branch, so a document without mutual traffic leaves it
        // untouched.
        d.ferroEnv.Clear();
        for (const No& f : filhos(mut, "ferroEnv")) {
            TFerroEnvCollectionItem& item = d.ferroEnv.New();
            item.CNPJ = t(f, "CNPJ");
            item.cInt = t(f, "cInt");
            item.IE = t(f, "IE");
            item.xNome = t(f, "xNome");
            if (const No ender = filho(f, "enderFerro")) {
                TEnderFerro& en = item.enderFerro;
                en.xLgr = t(ender, "xLgr");
                en.nro = t(ender, "nro");
                en.xCpl = t(ender, "xCpl");
                en.xBairro = t(ender, "xBairro");
                en.cMun = i(ender, "cMun");
                en.xMun = t(ender, "xMun");
                en.CEP = i(ender, "CEP");
                en.UF = t(ender, "UF");
            }
        }
    }
    // Wagons of the older layouts.
    const QList<No> vagoes = filhos(no, "detVag");
    if (!vagoes.isEmpty()) {
        d.detVag.Clear();
        for (const No& v : vagoes) {
            TDetVagCollectionItem& item = d.detVag.New();
            item.nVag = i(v, "nVag");
            item.cap = m(v, "cap");
            item.tpVag = t(v, "tpVag");
            item.pesoR = m(v, "pesoR");
            item.pesoBC = m(v, "pesoBC");
        }
    }
}

void Leitor::Ler_Duto(const No& no) {
    if (!no)
        return;
    TDuto& d = CTe.infCTeNorm.duto;
    d.vTar = m(no, "vTar");
    d.dIni = dia(no, "dIni");
    d.dFim = dia(no, "dFim");
    d.classDuto = StrToclassDuto(t(no, "classDuto"));
    d.tpContratacao = StrTotpContratacao(t(no, "tpContratacao"));
    d.codPontoEntrada = t(no, "codPontoEntrada");
    d.codPontoSaida = t(no, "codPontoSaida");
    d.nContrato = t(no, "nContrato");
}

void Leitor::Ler_MultiModal(const No& no) {
    if (!no)
        return;
    TMultimodal& d = CTe.infCTeNorm.multimodal;
    d.COTM = t(no, "COTM");
    d.indNegociavel = e(StrToindNegociavel, no, "indNegociavel");
    // Nested in the XML but flat in TMultimodal: policy and endorsement numbers come from seg, the
    // insurer's name and CNPJ from infSeg inside it. If infSeg is missing, the insurer's fields
    // are left as they were.
    if (const No seg = filho(no, "seg")) {
        d.nApol = t(seg, "nApol");
        d.nAver = t(seg, "nAver");
        if (const No inf = filho(seg, "infSeg")) {
            d.xSeg = t(inf, "xSeg");
            d.CNPJ = t(inf, "CNPJ");
        }
    }
}

// ---- Checking an enveloped document

struct Envelope {
    // Local name of the root element that wraps a document together with its protocol.
    const char* raiz;
    // Name of the document expected inside. LerXml uses the row whose raiz matches the root, so a
    // cteOSProc must hold a CTeOS; a CTe in it would not be found.
    const char* documento;
};
// cteProcSimp: the simplified CT-e's envelope before the tax-reform layout package. The "proc..." spellings
// are those some issuers' archives use; the list's splitter knows them too.
constexpr Envelope kEnvelopes[] = {
    {"cteProc", "CTe"},         {"procCTe", "CTe"},         {"cteOSProc", "CTeOS"},
    {"procCTeOS", "CTeOS"},     {"cteSimpProc", "CTeSimp"}, {"cteProcSimp", "CTeSimp"},
    {"procCTeSimp", "CTeSimp"}, {"GTVeProc", "GTVe"},       {"procGTVe", "GTVe"}};

// The signature must be the one over this document's infCte, verify, and carry the protocol's digest.
void verificar(TCTe& cte, const No& documento, bool comProtocolo) {
    // Set before anything else, so each early return below leaves the verdict at "not verified"
    // with its reason in MotivoVerificacao. The checks run from cheap comparisons to the
    // cryptographic one, and only passing them all changes the verdict.
    cte.Verificacao = TVerificacaoCTe::vcNaoVerificado;
    if (!comProtocolo) {
        cte.MotivoVerificacao = QStringLiteral("Documento sem protocolo de autorização.");
        return;
    }
    // Also guards the digest comparison below: if signature and protocol both had an empty digest,
    // the two would compare equal.
    if (cte.signature.DigestValue.isEmpty()) {
        cte.MotivoVerificacao = QStringLiteral("Documento sem assinatura.");
        return;
    }
    // The signature names what it covers as "#" plus the Id: with the Id "CTe35" the URI has to be
    // "#CTe35". Without this test, a valid signature over another element could pass for one over
    // this infCte.
    if (cte.signature.URI != QLatin1Char('#') + cte.infCTe.Id) {
        cte.MotivoVerificacao = QStringLiteral("A assinatura não se refere a este documento.");
        return;
    }
    // Ties the protocol to this content: digVal and the signature's digest must be the same text.
    // A protocol that belongs to another document carries another digest and stops here, before
    // any cryptography.
    if (cte.procCTe.digVal != cte.signature.DigestValue) {
        cte.MotivoVerificacao =
            QStringLiteral("O protocolo de autorização não corresponde ao documento assinado.");
        return;
    }
    // A local TDFeSSL with its libraries fixed to OpenSSL and libxml2, so the outcome does not
    // hang on how the component is configured for sending.
    TDFeSSL ssl;
    ssl.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
    ssl.SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
    QString erro;
    bool ok = false;
    try {
        // The document is serialised without its envelope. infCte names the signed element and Id
        // the attribute that the URI refers to. The tests above compared texts found in the file;
        // this call is the one that checks the signature itself.
        ok = ssl.VerificarAssinatura(documento.outerXml(), erro, QStringLiteral("infCte"), QString(),
                                     QString(), QString(), QStringLiteral("Id"));
    } catch (const std::exception& ex) {
        // A raised error counts as a failed check: ok is still false, and the message becomes part
        // of the reason instead of stopping LerXml.
        erro = QString::fromStdString(ex.what());
    }
    if (!ok) {
        cte.MotivoVerificacao = QStringLiteral("Assinatura inválida: %1").arg(erro);
        return;
    }
    cte.Verificacao = TVerificacaoCTe::vcVerificado;
    cte.MotivoVerificacao.clear();
}

} // namespace

bool TCTeXmlReader::LerXml() {
    // Refusals that need no parser come first: no target, no text, too much text, a DOCTYPE. Until
    // they have passed, neither the target nor the tree of an earlier reading is touched.
    if (!m_cte)
        throw EOrtaException(QStringLiteral("Destino não informado, informe a classe [TCTe] de destino."));
    if (Arquivo.isEmpty())
        throw EOrtaException(QStringLiteral("Arquivo Xml do CTe não carregado."));
    // The limit counts UTF-8 bytes and not characters, so a letter such as "ã" counts as two. The
    // parser gets these same bytes.
    const QByteArray bytes = Arquivo.toUtf8();
    if (bytes.size() > TamanhoMaximo)
        throw EOrtaException(QStringLiteral("Arquivo Xml do CTe maior que o limite de %1 MB.")
                                 .arg(TamanhoMaximo / (1024 * 1024)));
    // A document type declaration could declare entities to expand: refused before parsing.
    if (OrtaXmlDom::TemDoctype(Arquivo))
        throw EOrtaXmlException(QStringLiteral(
            "Arquivo Xml do CTe com declaração de tipo de documento (DOCTYPE): não é aceito."));
    // Drops the tree of an earlier reading, so the nodes taken from root below belong to this text
    // alone.
    Document().clear();
    Document().loadFromXml(bytes);

    TCTe& cte = *m_cte;
    Leitor leitor(cte);
    const No raiz = Document().root();
    // Starts as the root, which is right for a bare document. If the root is a known envelope, the
    // loop moves it to the inner element; for any other root the search for infCte below decides.
    No documento = raiz;
    bool comProtocolo = false;
    for (const Envelope& env : kEnvelopes) {
        if (raiz.name() != QLatin1String(env.raiz))
            continue;
        const No prot = filho(raiz, "protCTe");
        if (prot) {
            leitor.Ler_ProtCTe(prot);
            // An envelope may lack the protocol, and a protCTe without infProt counts as lacking
            // it too, since it has no digest to compare. verificar then reports the missing
            // authorisation instead of a digest that differs.
            comProtocolo = bool(filho(prot, "infProt"));
        }
        // If the envelope does not hold the document its row names, this becomes empty and the
        // check after the loop raises. Going on with the root instead would look for infCte at the
        // wrong level.
        documento = filho(raiz, env.documento);
        break;
    }
    const No infCte = filho(documento, "infCte");
    if (!documento || !infCte)
        throw EOrtaException(QStringLiteral("Arquivo Xml incorreto."));
    if (!infCte.hasAttribute(QStringLiteral("Id")))
        throw EOrtaException(QStringLiteral("Não encontrei o atributo: Id."));
    // Kept exactly as written, since verificar compares it with the URI of the signature.
    cte.infCTe.Id = infCte.attribute(QStringLiteral("Id"));
    if (!infCte.hasAttribute(QStringLiteral("versao")))
        throw EOrtaException(QStringLiteral("Não encontrei o atributo: versão."));
    // Read strictly, unlike the amounts: "4.00" gives 4, while a text that is no number raises. A
    // silent 0 would make Ler_InfCTeComp treat the document as an old layout.
    const QString versao = infCte.attribute(QStringLiteral("versao"));
    if (!OrtaUtil::LerNumero(versao, cte.infCTe.versao))
        throw EOrtaException(QStringLiteral("'%1' não é um número válido").arg(versao));

    // Protocol, Id and version are already in the target at this point, so an exception from here
    // on leaves it partly filled. A caller should discard the TCTe after a raise.
    leitor.Ler_InfCTe(infCte);
    leitor.Ler_InfCTeSupl(filho(documento, "infCTeSupl"));
    OrtaXmlBase::LerSignature(filho(documento, "Signature"), cte.signature);
    // Has to come last: it compares the Id, the protocol's digest and the signature, which the
    // steps above have filled. A negative verdict is recorded in the TCTe and raises nothing.
    verificar(cte, documento, comProtocolo);
    // The result is either true or an exception. True means that the document was read, not that
    // it is authorised; CTeAutorizado answers that.
    return true;
}

bool CTeAutorizado(const TCTe& cte) {
    // Both halves are needed, because the status alone is just a text from the file. A cStat of
    // 100 with a signature that failed gives false, and so does a verified document whose status
    // is neither 100 nor 150. It needs a TCTe that LerXml has filled.
    return cte.Verificacao == TVerificacaoCTe::vcVerificado &&
           (cte.procCTe.cStat == 100 || cte.procCTe.cStat == 150);
}

} // namespace ortaga::fiscal::cte
