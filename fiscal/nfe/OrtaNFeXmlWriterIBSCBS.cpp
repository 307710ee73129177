// The selective tax (IS) and the IBS and CBS groups of the tax reform: the item groups, the referenced
// document, and the totals.

#include "OrtaNFeXmlWriter.h"

#include "OrtaDFeUtil.h"
#include "OrtaNFeInterno.h"
#include "xml/OrtaDFeConversao.h"

namespace ortaga::fiscal::nfe {

using enum TOrtaTipoCampo;
using enum TCSTIBSCBS;
using namespace dfeConversaoNFe;

namespace {

// Gives the seven characters that both competApur fields ask for: 15 March 2026 becomes "2026-03".
// An invalid date, such as a default QDate, becomes an empty string, so an unset period does not
// turn into a made-up month.
QString competencia(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM")) : QString();
}

} // namespace

// True only when both the kind of entity and the kind of operation are set; one alone does not
// count. grupoIBSCBS and Gerar_gIBSCBS both ask this method, so the forced gRed groups and
// gTribCompraGov appear together for the same document.
bool TNFeXmlWriter::compraGovernamental() const {
    const TgCompraGov& g = m_nfe.Ide.gCompraGov;
    return g.tpEnteGov != TtpEnteGov::tcgNenhum && g.tpOperGov != TtpOperGov::togNenhum;
}

// Returns an empty node when both codes are blank. One filled code is enough to open the group,
// and the other is then still sent to campo with one occurrence.
TOrtaXmlNode TNFeXmlWriter::Gerar_IS(const TgIS& x) {
    if (x.CSTIS.trimmed().isEmpty() && x.cClassTribIS.trimmed().isEmpty())
        return {};
    // Read later by Gerar_ISTot, so the items have to be generated before the totals. It is set
    // after the early return, so an item without IS does not open the total.
    m_gerarGrupoISTot = true;
    TOrtaXmlNode no = elemento("IS");
    anexar(no, campo(tcStr, "UB02", "CSTIS", 3, 3, 1, x.CSTIS, "Código da Situação Tributária do IS"));
    anexar(no, campo(tcStr, "UB03", "cClassTribIS", 6, 6, 1, x.cClassTribIS,
                     "Código de Classificação Tributária do IS"));
    // The calculation is one optional block; the unit and quantity another one inside it.
    if (algum(x.vBCIS, x.pIS, x.pISEspec, x.qTrib, x.vIS) || !x.uTrib.trimmed().isEmpty()) {
        anexar(no, campo(tcDe2, "UB05", "vBCIS", 1, 15, 1, x.vBCIS, "Valor da Base de Cálculo do IS"));
        anexar(no, campo(tcDe4, "UB06", "pIS", 1, 7, 1, x.pIS, "Alíquota do IS"));
        // The specific rate is left out unless it is above zero, while vBCIS, pIS and vIS go to
        // campo as soon as the block is open.
        if (x.pISEspec.raw() > 0)
            anexar(no, campo(tcDe4, "UB07", "pISEspec", 1, 7, 1, x.pISEspec, "Alíquota específica do IS"));
        // Unit and quantity travel as a pair: a uTrib of "LT" with a qTrib of zero still sends
        // both fields.
        if (!x.uTrib.trimmed().isEmpty() || x.qTrib.raw() > 0) {
            anexar(no, campo(tcStr, "UB09", "uTrib", 1, 6, 1, x.uTrib, "Unidade de medida tributável do IS"));
            anexar(no, campo(tcDe4, "UB10", "qTrib", 1, 15, 1, x.qTrib, "Quantidade tributável do IS"));
        }
        anexar(no, campo(tcDe2, "UB11", "vIS", 1, 15, 1, x.vIS, "Valor do IS"));
    }
    return no;
}

// The total is built when an item produced an IS group or when the total itself is positive. With
// one IS item and a vIS of 0.00 the group is still built; with no IS item and 0.00 the result is
// an empty node.
TOrtaXmlNode TNFeXmlWriter::Gerar_ISTot(const TISTot& t) {
    if (!m_gerarGrupoISTot && t.vIS.raw() <= 0)
        return {};
    TOrtaXmlNode no = elemento("ISTot");
    anexar(no, campo(tcDe2, "W34", "vIS", 1, 15, 1, t.vIS, "Valor total do IS"));
    return no;
}

// Builds the item group in three steps: the CST and classification head, then the one group that
// the CST selects, then the credit groups that depend on their own data. The appends follow the
// element order that the NF-e schema fixes, so a new group must go in at its schema position.
// Without a CST or a classification the item has no group at all.
TOrtaXmlNode TNFeXmlWriter::Gerar_IBSCBS(const TIBSCBS& x) {
    if (x.CST == cstNenhum || x.cClassTrib.isEmpty())
        return {};
    // Gerar_IBSCBSTot has no other condition than this flag, so an item generated after the totals
    // would be too late to open them.
    m_gerarGrupoIBSCBSTot = true;
    // Several groups below are written only when nfe55() holds; for other documents those CSTs
    // leave just the head and whatever the credit tests add.
    const bool nfe = nfe55();
    TOrtaXmlNode no = elemento("IBSCBS");
    anexar(no, campo(tcStr, "UB12", "CST", 3, 3, 1, OrtaDFe::Conversao::CSTIBSCBSToStr(x.CST),
                     "Código da situação tributária "));
    anexar(no, campo(tcStr, "UB13", "cClassTrib", 6, 6, 1, x.cClassTrib,
                     "Código de Classificação Tributária do IBS e CBS"));
    // Only tieSim writes the field, and with a fixed "1". The other values leave the tag out
    // instead of sending a negative answer.
    if (x.indDoacao == TIndicadorEx::tieSim)
        anexar(no, campo(tcStr, "#3", "indDoacao", 1, 1, 0, QStringLiteral("1"), "Informar quando doação"));
    // The CST picks at most one group. Data filled in for another CST is ignored: with cst620 only
    // gIBSCBSMono is read, even if gIBSCBS holds amounts.
    switch (x.CST) {
    case cst000:
    case cst200:
    case cst220:
    case cst510:
        anexar(no, Gerar_gIBSCBS(x.gIBSCBS));
        break;
    // Same group as the codes above, but restricted by the document model.
    case cst515:
    case cst550:
    case cst830:
        if (nfe)
            anexar(no, Gerar_gIBSCBS(x.gIBSCBS));
        break;
    case cst620:
        anexar(no, Gerar_gIBSCBSMono(x.gIBSCBSMono));
        break;
    // The transfer carries its own two amounts and no base or rate, so gIBSCBS is not used here.
    // Both fields are sent even when one of them is zero.
    case cst800:
        if (nfe) {
            TOrtaXmlNode t = elemento("gTransfCred");
            anexar(t, campo(tcDe2, "UB85", "vIBS", 1, 15, 1, x.gTransfCred.vIBS, "Valor da IBS"));
            anexar(t, campo(tcDe2, "UB86", "vCBS", 1, 15, 1, x.gTransfCred.vCBS, "Valor da CBS"));
            anexar(no, t);
        }
        break;
    // The adjustment names the period it belongs to. An invalid competApur reaches campo as an
    // empty string in a field of exactly seven characters with one occurrence.
    case cst811:
        if (nfe) {
            TOrtaXmlNode a = elemento("gAjusteCompet");
            anexar(a, campo(tcStr, "UB112", "competApur", 7, 7, 1, competencia(x.gAjusteCompet.competApur)));
            anexar(a, campo(tcDe2, "UB113", "vIBS", 1, 15, 1, x.gAjusteCompet.vIBS, "Valor da IBS"));
            anexar(a, campo(tcDe2, "UB114", "vCBS", 1, 15, 1, x.gAjusteCompet.vCBS, "Valor da CBS"));
            anexar(no, a);
        }
        break;
    default:
        break;
    }
    // Runs for every CST. A debit note for stock loss (tdPerdaEmEstoque) gets the group even when
    // both reversed amounts are zero, provided nfe55() holds; otherwise the amounts decide.
    if (algum(x.gEstornoCred.vIBSEstCred, x.gEstornoCred.vCBSEstCred) ||
        (nfe && m_nfe.Ide.tpNFDebito == TtpNFDebito::tdPerdaEmEstoque))
        anexar(no, gEstornoCred(x.gEstornoCred));
    // The presumed credit of the operation wins over the ZFM one. When both are filled, only
    // gCredPresOper is written, because the second test is in the else branch.
    if (x.gCredPresOper.cCredPres != TcCredPres::cpNenhum) {
        const TgCredPresOper& c = x.gCredPresOper;
        TOrtaXmlNode g = elemento("gCredPresOper");
        anexar(g, campo(tcDe2, "#1", "vBCCredPres", 1, 15, 1, c.vBCCredPres,
                        "Valor da Base de Cálculo do Crédito Presumido da Operação "));
        anexar(g, campo(tcStr, "#1", "cCredPres", 2, 2, 1, OrtaDFe::Conversao::cCredPresToStr(c.cCredPres),
                        "Código de Classificação do Crédito Presumido"));
        // The percentage decides, not the amount: a credit of 10.00 with a pCredPres of zero
        // leaves the subgroup out. IBS and CBS are tested separately, so either can appear alone.
        if (c.gIBSCredPres.pCredPres.raw() > 0)
            anexar(g, credPres("gIBSCredPres", c.gIBSCredPres));
        if (c.gCBSCredPres.pCredPres.raw() > 0)
            anexar(g, credPres("gCBSCredPres", c.gCBSCredPres));
        anexar(no, g);
    } else if (x.gCredPresIBSZFM.tpCredPresIBSZFM != TTpCredPresIBSZFM::tcpNenhum) {
        // The classification alone opens this group; vCredPresIBSZFM may be zero.
        const TCredPresIBSZFM& z = x.gCredPresIBSZFM;
        TOrtaXmlNode g = elemento("gCredPresIBSZFM");
        anexar(g, campo(tcStr, "UB132", "competApur", 7, 7, 1, competencia(z.competApur)));
        anexar(g,
               campo(tcStr, "UB133", "tpCredPresIBSZFM", 1, 15, 1, TpCredPresIBSZFMToStr(z.tpCredPresIBSZFM),
                     "Classificação de acordo com o art. 450, § 1º, da LC 214/25 para o cálculo do crédito "
                     "presumido na ZFM"));
        anexar(g, campo(tcDe2, "UB134", "vCredPresIBSZFM", 1, 15, 1, z.vCredPresIBSZFM,
                        "Valor do crédito presumido calculado sobre o saldo devedor apurado"));
        anexar(no, g);
    }
    return no;
}

// Shared by the item group and by the totals. It makes no test of its own and builds both fields
// each time, so the caller decides whether the group belongs in the document.
TOrtaXmlNode TNFeXmlWriter::gEstornoCred(const TgEstornoCred& e) {
    TOrtaXmlNode no = elemento("gEstornoCred");
    anexar(no, campo(tcDe2, "#1", "vIBSEstCred", 1, 15, 1, e.vIBSEstCred, "Valor do IBS a ser estornado"));
    anexar(no, campo(tcDe2, "#1", "vCBSEstCred", 1, 15, 1, e.vCBSEstCred, "Valor do CBS a ser estornado"));
    return no;
}

// One body for the IBS and the CBS credit, which differ only in the tag passed in.
TOrtaXmlNode TNFeXmlWriter::credPres(const char* tag, const TgIBSCBSCredPres& c) {
    TOrtaXmlNode no = elemento(tag);
    anexar(no, campo(tcDe4, "UB57", "pCredPres", 1, 7, 1, c.pCredPres, "Percentual do Crédito Presumido"));
    // The two amounts exclude each other, and the suspended one has priority. With
    // vCredPresCondSus 5.00 and vCredPres 8.00 only the 5.00 is written; with both at zero,
    // vCredPres is the field sent.
    if (c.vCredPresCondSus.raw() > 0)
        anexar(no, campo(tcDe2, "UB59", "vCredPresCondSus", 1, 15, 1, c.vCredPresCondSus,
                         "Valor do Crédito Presumido em condição suspensiva."));
    else
        anexar(no, campo(tcDe2, "UB58", "vCredPres", 1, 15, 1, c.vCredPres, "Valor do Crédito Presumido"));
    return no;
}

// gIBSUF, gIBSMun and gCBS: the rate, deferral, returned tax, reduction, then the value.
template <typename G>
TOrtaXmlNode TNFeXmlWriter::grupoIBSCBS(const char* tag, const char* idTaxa, const char* tagTaxa,
                                        const char* descTaxa, const ortaga::Decimal<4>& taxaValor, const G& g,
                                        const char* idValor, const char* tagValor, const char* descValor,
                                        Currency valor) {
    // The rate and the final value come in as separate arguments because their member names differ
    // in each type, while gDif, gDevTrib and gRed are read from g by the same names. A new type
    // for G must have those three members. The template is defined in this source file, so its
    // implicit instantiations come from the calls below.
    TOrtaXmlNode no = elemento(tag);
    anexar(no, campo(tcDe4, idTaxa, tagTaxa, 1, 7, 1, taxaValor, descTaxa));
    // The percentage opens the deferral; a vDif with a zero pDif is not written.
    if (g.gDif.pDif.raw() > 0) {
        TOrtaXmlNode d = elemento("gDif");
        anexar(d, campo(tcDe4, "UB22", "pDif", 1, 7, 1, g.gDif.pDif, "Percentual do diferimento"));
        anexar(d, campo(tcDe2, "UB23", "vDif", 1, 15, 1, g.gDif.vDif, "Valor do Diferimento"));
        anexar(no, d);
    }
    // Here there is no rate to test, so the returned amount itself opens the subgroup.
    if (g.gDevTrib.vDevTrib.raw() > 0) {
        TOrtaXmlNode d = elemento("gDevTrib");
        anexar(d,
               campo(tcDe2, "UB25", "vDevTrib", 1, 15, 1, g.gDevTrib.vDevTrib, "Valor do tributo devolvido"));
        anexar(no, d);
    }
    // A government purchase forces the reduction even when nothing is reduced: pRedAliq 0 and
    // pAliqEfet 0 still give a gRed. The effective rate is not worked out here, so it must already
    // be filled in when the writer runs.
    if (algum(g.gRed.pRedAliq, g.gRed.pAliqEfet) || compraGovernamental()) {
        TOrtaXmlNode r = elemento("gRed");
        anexar(r, campo(tcDe4, "UB27", "pRedAliq", 1, 7, 1, g.gRed.pRedAliq,
                        "Percentual da redução de alíquota"));
        anexar(r, campo(tcDe4, "UB28", "pAliqEfet", 1, 7, 1, g.gRed.pAliqEfet,
                        "Aliquota Efetiva do IBS de competência das UF que será aplicada a Base de Cálculo"));
        anexar(no, r);
    }
    anexar(no, campo(tcDe2, idValor, tagValor, 1, 15, 1, valor, descValor));
    return no;
}

// Writes the base, the state share, the municipal share, the IBS total, the CBS and then the two
// optional groups. No amount is calculated or cross-checked.
TOrtaXmlNode TNFeXmlWriter::Gerar_gIBSCBS(const TgIBSCBS& g) {
    TOrtaXmlNode no = elemento("gIBSCBS");
    anexar(no, campo(tcDe2, "UB16", "vBC", 1, 15, 1, g.vBC, "Valor da BC do ICMS"));
    anexar(no,
           grupoIBSCBS("gIBSUF", "UB18", "pIBSUF", "Alíquota do IBS de competência das UF", g.gIBSUF.pIBSUF,
                       g.gIBSUF, "UB35", "vIBSUF", "Valor do IBS de competência da UF", g.gIBSUF.vIBSUF));
    anexar(no, grupoIBSCBS("gIBSMun", "UB18", "pIBSMun", "Alíquota do IBS de competência do Município",
                           g.gIBSMun.pIBSMun, g.gIBSMun, "UB35", "vIBSMun",
                           "Valor do IBS de competência do Município", g.gIBSMun.vIBSMun));
    // Taken from its own field, not added up: with vIBSUF 0.10 and vIBSMun 0.05, a vIBS of 0.20
    // goes out as 0.20.
    anexar(no, campo(tcDe2, "UB35", "vIBS", 1, 15, 1, g.vIBS, "Valor da IBS"));
    anexar(no, grupoIBSCBS("gCBS", "UB61", "pCBS", "Alíquota da CBS", g.gCBS.pCBS, g.gCBS, "UB83", "vCBS",
                           "Valor da CBS", g.gCBS.vCBS));
    // Only CSTReg decides whether the regular taxation is present. Once it is set, all eight
    // fields are sent, zero rates and amounts included.
    if (g.gTribRegular.CSTReg != cstNenhum) {
        const TgTribRegular& r = g.gTribRegular;
        TOrtaXmlNode t = elemento("gTribRegular");
        anexar(t, campo(tcStr, "#56", "CSTReg", 3, 3, 1, OrtaDFe::Conversao::CSTIBSCBSToStr(r.CSTReg),
                        "Código da situação tributária "));
        anexar(t, campo(tcStr, "#57", "cClassTribReg", 6, 6, 1, r.cClassTribReg,
                        "Código de Classificação Tributária do IBS e CBS"));
        anexar(t,
               campo(tcDe4, "#58", "pAliqEfetRegIBSUF", 1, 7, 1, r.pAliqEfetRegIBSUF, "Valor da alíquota"));
        anexar(t, campo(tcDe2, "#59", "vTribRegIBSUF", 1, 15, 1, r.vTribRegIBSUF, "Valor do Tributo"));
        anexar(t,
               campo(tcDe4, "#60", "pAliqEfetRegIBSMun", 1, 7, 1, r.pAliqEfetRegIBSMun, "Valor da alíquota"));
        anexar(t, campo(tcDe2, "#61", "vTribRegIBSMun", 1, 15, 1, r.vTribRegIBSMun, "Valor do Tributo"));
        anexar(t, campo(tcDe4, "#62", "pAliqEfetRegCBS", 1, 7, 1, r.pAliqEfetRegCBS, "Valor da alíquota"));
        anexar(t, campo(tcDe2, "#63", "vTribRegCBS", 1, 15, 1, r.vTribRegCBS, "Valor do Tributo"));
        anexar(no, t);
    }
    // Depends on the document header and not on the item, so for a government purchase each item
    // that reaches this method gets the group, even if its rates are zero.
    if (compraGovernamental()) {
        const TgTribCompraGov& c = g.gTribCompraGov;
        TOrtaXmlNode t = elemento("gTribCompraGov");
        anexar(t, campo(tcDe4, "#1", "pAliqIBSUF", 1, 7, 1, c.pAliqIBSUF, "Aliquota do IBS UF"));
        anexar(t, campo(tcDe2, "#1", "vTribIBSUF", 1, 15, 1, c.vTribIBSUF, "Valor da Tributação do IBS UF"));
        anexar(t, campo(tcDe4, "#1", "pAliqIBSMun", 1, 7, 1, c.pAliqIBSMun, "Aliquota do IBS Municipal"));
        anexar(t, campo(tcDe2, "#1", "vTribIBSMun", 1, 15, 1, c.vTribIBSMun,
                        "Valor da Tributação do IBS Municipal"));
        anexar(t, campo(tcDe4, "#1", "pAliqCBS", 1, 7, 1, c.pAliqCBS, "Aliquota do CBS"));
        anexar(t, campo(tcDe2, "#1", "vTribCBS", 1, 15, 1, c.vTribCBS, "Valor da Tributação do CBS"));
        anexar(no, t);
    }
    return no;
}

// Holds up to four subgroups, each opened by its own values and independent of the others,
// followed by the two item totals.
TOrtaXmlNode TNFeXmlWriter::Gerar_gIBSCBSMono(const TgIBSCBSMono& m) {
    TOrtaXmlNode no = elemento("gIBSCBSMono");
    const TgMonoPadrao& p = m.gMonoPadrao;
    // The quantity is not part of the test. A qBCMono of 1000 with zero rates and zero amounts
    // writes no gMonoPadrao; this also holds for the quantities of the two subgroups after it.
    if (algum(p.adRemIBS, p.adRemCBS, p.vIBSMono, p.vCBSMono)) {
        TOrtaXmlNode g = elemento("gMonoPadrao");
        anexar(g, campo(tcDe4, "UB85", "qBCMono", 1, 15, 0, p.qBCMono, "Quantidade tributada"));
        anexar(g, campo(tcDe4, "UB86", "adRemIBS", 1, 7, 1, p.adRemIBS, "Alíquota ad rem do IBS"));
        anexar(g, campo(tcDe4, "UB87", "adRemCBS", 1, 7, 1, p.adRemCBS, "Alíqutoa ad rem da CBS"));
        anexar(g, campo(tcDe2, "UB88", "vIBSMono", 1, 15, 1, p.vIBSMono, "Valor do IBS monofásico"));
        anexar(g, campo(tcDe2, "UB89", "vCBSMono", 1, 15, 1, p.vCBSMono, "Valor da CBS monofásica"));
        anexar(no, g);
    }
    const TgMonoReten& r = m.gMonoReten;
    // The field order differs from gMonoPadrao: here each rate is followed by its own amount, IBS
    // first and CBS second, instead of both rates and then both amounts.
    if (algum(r.adRemIBSReten, r.vIBSMonoReten, r.adRemCBSReten, r.vCBSMonoReten)) {
        TOrtaXmlNode g = elemento("gMonoReten");
        anexar(g, campo(tcDe4, "UB91", "qBCMonoReten", 1, 15, 0, r.qBCMonoReten,
                        "Quantidade tributada sujeita a retenção"));
        anexar(g, campo(tcDe4, "UB92", "adRemIBSReten", 1, 7, 1, r.adRemIBSReten,
                        "Alíquota ad rem do imposto sujeito a retenção"));
        anexar(g, campo(tcDe2, "UB93", "vIBSMonoReten", 1, 15, 1, r.vIBSMonoReten,
                        "Valor do IBS monofásico sujeito a retenção"));
        anexar(g, campo(tcDe4, "UB92", "adRemCBSReten", 1, 7, 1, r.adRemCBSReten,
                        "Alíquota ad rem do imposto sujeito a retenção"));
        anexar(g, campo(tcDe2, "UB93", "vCBSMonoReten", 1, 15, 1, r.vCBSMonoReten,
                        "Valor da CBS monofásica sujeita a retenção"));
        anexar(no, g);
    }
    const TgMonoRet& t = m.gMonoRet;
    if (algum(t.adRemIBSRet, t.vIBSMonoRet, t.adRemCBSRet, t.vCBSMonoRet)) {
        TOrtaXmlNode g = elemento("gMonoRet");
        anexar(g, campo(tcDe4, "UB91", "qBCMonoRet", 1, 15, 0, t.qBCMonoRet,
                        "Quantidade tributada retida anteriormente"));
        anexar(g, campo(tcDe4, "UB92", "adRemIBSRet", 1, 7, 1, t.adRemIBSRet,
                        "Alíquota ad rem do imposto retido anteriormente"));
        anexar(g, campo(tcDe2, "UB93", "vIBSMonoRet", 1, 15, 1, t.vIBSMonoRet,
                        "Valor do IBS monofásico retido anteriormente"));
        anexar(g, campo(tcDe4, "UB92", "adRemCBSRet", 1, 7, 1, t.adRemCBSRet,
                        "Alíquota ad rem do imposto retido anteriormente"));
        anexar(g, campo(tcDe2, "UB93", "vCBSMonoRet", 1, 15, 1, t.vCBSMonoRet,
                        "Valor da CBS monofásica retida anteriormente"));
        anexar(no, g);
    }
    const TgMonoDif& d = m.gMonoDif;
    // The deferral has no quantity field; its percentages and amounts are the whole subgroup.
    if (algum(d.pDifIBS, d.vIBSMonoDif, d.pDifCBS, d.vCBSMonoDif)) {
        TOrtaXmlNode g = elemento("gMonoDif");
        anexar(g, campo(tcDe4, "UB100", "pDifIBS", 1, 7, 1, d.pDifIBS,
                        "Percentual do diferimento do imposto monofásico"));
        anexar(g,
               campo(tcDe2, "UB101", "vIBSMonoDif", 1, 15, 1, d.vIBSMonoDif, "Valor do IBS mono diferido."));
        anexar(g, campo(tcDe4, "UB102", "pDifCBS", 1, 7, 1, d.pDifCBS,
                        "Percentual do diferimento do imposto monofásico"));
        anexar(g,
               campo(tcDe2, "UB103", "vCBSMonoDif", 1, 15, 1, d.vCBSMonoDif, "Valor do CBS Mono diferido."));
        anexar(no, g);
    }
    // Both item totals stand outside the tests above, so the group has them even when no subgroup
    // was opened. They are copied, not summed from the subgroups.
    anexar(no,
           campo(tcDe2, "UB104", "vTotIBSMonoItem", 1, 15, 1, m.vTotIBSMonoItem, "Total de IBS Monofásico."));
    anexar(no,
           campo(tcDe2, "UB105", "vTotCBSMonoItem", 1, 15, 1, m.vTotCBSMonoItem, "Total da CBS Monofásica"));
    return no;
}

// The index goes straight into Det, so the caller must pass the position of an existing item. A
// blank key means there is no reference, and the result is an empty node.
TOrtaXmlNode TNFeXmlWriter::GerarDetDFeReferenciado(int i) {
    const TDFeReferenciado& r = m_nfe.Det[i].DFeReferenciado;
    if (r.chaveAcesso.trimmed().isEmpty())
        return {};
    const char* descricao = "Chave de acesso do DF-e referenciado";
    TOrtaXmlNode no = elemento("DFeReferenciado");
    anexar(no, campo(tcStr, "VB02", "chaveAcesso", 44, 44, 1, r.chaveAcesso, descricao));
    // A key that fails the check raises an alert but does not stop the group: the element is
    // returned with the key as it was given.
    if (!OrtaDFeUtil::ValidarChave(r.chaveAcesso))
        alerta("VB02", "chaveAcesso", descricao, "Conteúdo inválido");
    anexar(no, campo(tcInt, "VB03", "nItem", 1, 3, 0, r.nItem, "Numero do item"));
    return no;
}

// Unlike Gerar_ISTot, a positive total is not enough here. If no item produced an IBSCBS group, a
// vBCIBSCBS of 100.00 is dropped and the node is empty.
TOrtaXmlNode TNFeXmlWriter::Gerar_IBSCBSTot(const TIBSCBSTot& t) {
    if (!m_gerarGrupoIBSCBSTot)
        return {};
    TOrtaXmlNode no = elemento("IBSCBSTot");
    anexar(no, campo(tcDe2, "W35", "vBCIBSCBS", 1, 15, 1, t.vBCIBSCBS, "Valor total da BC do IBS e da CBS"));
    // Fixes type, size and occurrence for the money fields of the totals. The parent is passed by
    // value, so this relies on node copies referring to the same element.
    const auto valor = [&](TOrtaXmlNode pai, const char* id, const char* tag, Currency v,
                           const char* descricao) {
        anexar(pai, campo(tcDe2, id, tag, 1, 15, 1, v, descricao));
    };
    const TgIBSTot& g = t.gIBS;
    // The state and municipal shares are not in this list: vIBS stands for them when the group is
    // opened. Once open, both gIBSUF and gIBSMun are written, whichever of them has values.
    if (algum(g.vIBS, g.gIBSUFTot.vDif, g.gIBSMunTot.vDif, g.gIBSUFTot.vDevTrib, g.gIBSMunTot.vDevTrib,
              g.vCredPres, g.vCredPresCondSus)) {
        TOrtaXmlNode ibs = elemento("gIBS");
        TOrtaXmlNode uf = elemento("gIBSUF");
        valor(uf, "W38", "vDif", g.gIBSUFTot.vDif, "Valor do Diferimento");
        valor(uf, "W39", "vDevTrib", g.gIBSUFTot.vDevTrib, "Valor do tributo devolvido");
        valor(uf, "W41", "vIBSUF", g.gIBSUFTot.vIBSUF, "Valor do IBS de competência da UF");
        anexar(ibs, uf);
        TOrtaXmlNode mun = elemento("gIBSMun");
        valor(mun, "W43", "vDif", g.gIBSMunTot.vDif, "Valor do Diferimento");
        valor(mun, "W44", "vDevTrib", g.gIBSMunTot.vDevTrib, "Valor do tributo devolvido");
        valor(mun, "W46", "vIBSMun", g.gIBSMunTot.vIBSMun, "Valor do IBS de competência do Município");
        anexar(ibs, mun);
        valor(ibs, "W48", "vIBS", g.vIBS, "Valor da IBS");
        valor(ibs, "W48", "vCredPres", g.vCredPres, "Valor do Crédito Presumido");
        valor(ibs, "W49", "vCredPresCondSus", g.vCredPresCondSus,
              "Valor do Crédito Presumido em condição suspensiva.");
        anexar(no, ibs);
    }
    const TgCBSTot& c = t.gCBS;
    // The CBS has no split by state and municipality, so its values sit directly in the group and
    // vCBS is part of the test.
    if (algum(c.vDif, c.vDevTrib, c.vCBS, c.vCredPres, c.vCredPresCondSus)) {
        TOrtaXmlNode cbs = elemento("gCBS");
        valor(cbs, "W53", "vDif", c.vDif, "Valor do Diferimento");
        valor(cbs, "W54", "vDevTrib", c.vDevTrib, "Valor do tributo devolvido");
        valor(cbs, "W56", "vCBS", c.vCBS, "Valor da CBS");
        valor(cbs, "W56a", "vCredPres", c.vCredPres, "Valor total do crédito presumido");
        valor(cbs, "W56b", "vCredPresCondSus", c.vCredPresCondSus,
              "Valor do Crédito Presumido em condição suspensiva.");
        anexar(no, cbs);
    }
    const TgMono& m = t.gMono;
    // One non-zero kind of single-phase tax brings in all six fields, with the others sent as they
    // stand.
    if (algum(m.vIBSMono, m.vCBSMono, m.vIBSMonoReten, m.vCBSMonoReten, m.vIBSMonoRet, m.vCBSMonoRet)) {
        TOrtaXmlNode mono = elemento("gMono");
        valor(mono, "W58", "vIBSMono", m.vIBSMono, "Valor do IBS monofásico");
        valor(mono, "W59", "vCBSMono", m.vCBSMono, "Valor da CBS monofásica");
        valor(mono, "W58", "vIBSMonoReten", m.vIBSMonoReten, "Valor do IBS monofásico sujeito a retenção");
        valor(mono, "W59", "vCBSMonoReten", m.vCBSMonoReten,
              "Valor total da CBS monofásica sujeita a retenção");
        valor(mono, "W58", "vIBSMonoRet", m.vIBSMonoRet, "Valor do IBS monofásico retido anteriormente");
        valor(mono, "W59", "vCBSMonoRet", m.vCBSMonoRet, "Valor da CBS monofásica retida anteriormente");
        anexar(no, mono);
    }
    // Only the amounts open the reversal in the totals; the kind of debit note plays no part here.
    if (algum(t.gEstornoCred.vIBSEstCred, t.gEstornoCred.vCBSEstCred))
        anexar(no, gEstornoCred(t.gEstornoCred));
    return no;
}

} // namespace ortaga::fiscal::nfe
