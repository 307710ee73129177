// The ICMS group of an item: the CST groups of the normal regime, the Simples Nacional groups and the
// single-phase fuel groups, with the older forms of the earlier layouts.

#include "OrtaNFeXmlWriter.h"

#include "xml/OrtaDFeConversao.h"
#include "xml/dfeConversao.h"

namespace ortaga::fiscal::nfe {

using enum TOrtaTipoCampo;
using enum TCSTIcms;
using namespace dfeConversaoNFe;

namespace {

// Selects the format in icms(): taxa takes its type and maximum size from taxa() and taxaMax(),
// dinheiro is tcDe2 with up to 15.
enum class Tipo { taxa, dinheiro };

// The money and rate fields of the ICMS groups, with the id, size and description most groups use.
struct CampoICMS {
    // Besides being the element name, this is the key that campoICMS searches for, so it must be
    // unique in the table. The ids are not: N27a belongs to both vBCFCPSTRet and vICMSDeson.
    const char* tag;
    const char* id;
    Tipo tipo;
    const char* descricao;
    // A pointer to member lets one routine read any of these values from a TICMS, and lets the
    // table stay constexpr.
    Currency TICMS::*membro;
};

// A field must have a row here before its tag can be passed to icms(). The row order has no effect
// on the XML, which follows the order of the calls. Groups that need another id pass it in the
// call, and those that need another format call campo directly.
constexpr CampoICMS kCampos[] = {
    {"pRedBC", "N14", Tipo::taxa, "Percentual da Redução de BC", &TICMS::pRedBC},
    {"vBC", "N15", Tipo::dinheiro, "Valor da BC do ICMS", &TICMS::vBC},
    {"pICMS", "N16", Tipo::taxa, "Alíquota do imposto", &TICMS::pICMS},
    {"vICMSOp", "N16a", Tipo::dinheiro, "Valor do ICMS", &TICMS::vICMSOp},
    {"pDif", "N16b", Tipo::taxa, "Percentual do diferimento", &TICMS::pDif},
    {"vICMSDif", "N16c", Tipo::dinheiro, "Valor do ICMS", &TICMS::vICMSDif},
    {"vICMS", "N17", Tipo::dinheiro, "Valor do ICMS", &TICMS::vICMS},
    {"vBCFCP", "N17a", Tipo::dinheiro, "Valor da Base de Cálculo do FCP", &TICMS::vBCFCP},
    {"pFCP", "N17b", Tipo::taxa, "Percentual do ICMS relativo ao Fundo de Combate à Pobreza (FCP)",
     &TICMS::pFCP},
    {"vFCP", "N17c", Tipo::dinheiro, "Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP)",
     &TICMS::vFCP},
    {"pFCPDif", "N17d", Tipo::taxa,
     "Percentual do diferimento do ICMS relativo ao Fundo de Combate à Pobreza (FCP)", &TICMS::pFCPDif},
    {"vFCPDif", "N17e", Tipo::dinheiro, "Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP) diferido",
     &TICMS::vFCPDif},
    {"vFCPEfet", "N17f", Tipo::dinheiro, "Valor efetivo do ICMS relativo ao Fundo de Combate à Pobreza (FCP)",
     &TICMS::vFCPEfet},
    {"pMVAST", "N19", Tipo::taxa, "Percentual da margem de valor Adicionado do ICMS ST", &TICMS::pMVAST},
    {"pRedBCST", "N20", Tipo::taxa, "Percentual da Redução de BC do ICMS ST", &TICMS::pRedBCST},
    {"vBCST", "N21", Tipo::dinheiro, "Valor da BC do ICMS ST", &TICMS::vBCST},
    {"pICMSST", "N22", Tipo::taxa, "Alíquota do imposto do ICMS ST", &TICMS::pICMSST},
    {"vICMSST", "N23", Tipo::dinheiro, "Valor do ICMS Substituição Tributaria", &TICMS::vICMSST},
    {"vBCFCPST", "N23a", Tipo::dinheiro, "Valor da Base de Cálculo do FCP por Substituição Tributária",
     &TICMS::vBCFCPST},
    {"pFCPST", "N23b", Tipo::taxa, "Percentual do FCP retido por Substituição Tributária", &TICMS::pFCPST},
    {"vFCPST", "N23d", Tipo::dinheiro, "Valor do FCP retido por Substituição Tributária", &TICMS::vFCPST},
    {"pBCOp", "N25", Tipo::taxa, "Percentual da BC operação própria", &TICMS::pBCOp},
    {"vBCSTRet", "N26", Tipo::dinheiro, "Valor da BC do ICMS ST Retido", &TICMS::vBCSTRet},
    {"pST", "N26.1", Tipo::taxa, "Alíquota suportada pelo Consumidor Final", &TICMS::pST},
    {"vICMSSubstituto", "N26b", Tipo::dinheiro, "Valor do ICMS Substituto", &TICMS::vICMSSubstituto},
    {"vICMSSTRet", "N27", Tipo::dinheiro, "Valor do ICMS Substituição Tributaria Retido", &TICMS::vICMSSTRet},
    {"vBCFCPSTRet", "N27a", Tipo::dinheiro, "Valor da Base de Cálculo do FCP por Substituição Tributária",
     &TICMS::vBCFCPSTRet},
    {"pFCPSTRet", "N27b", Tipo::taxa, "Percentual do FCP retido anteriormente por Substituição Tributária",
     &TICMS::pFCPSTRet},
    {"vFCPSTRet", "N27d", Tipo::dinheiro, "Valor do FCP retido por Substituição Tributária",
     &TICMS::vFCPSTRet},
    {"vICMSDeson", "N27a", Tipo::dinheiro, "Valor do ICMS Desoneração", &TICMS::vICMSDeson},
    {"pCredSN", "N29", Tipo::taxa, "Alíquota aplicável de cálculo do crédito (Simples Nacional).",
     &TICMS::pCredSN},
    {"vCredICMSSN", "N30", Tipo::dinheiro,
     "Valor crédito do ICMS que pode ser aproveitado nos termos do art. 23 da LC 123 (Simples Nacional)",
     &TICMS::vCredICMSSN},
    {"vBCSTDest", "N31", Tipo::dinheiro, "BC do ICMS ST da UF de destino", &TICMS::vBCSTDest},
    {"vICMSSTDest", "N32", Tipo::dinheiro, "Valor do ICMS ST da UF de destino", &TICMS::vICMSSTDest},
    {"vICMSSTDeson", "N33a", Tipo::dinheiro, "Valor do ICMS- ST desonerado", &TICMS::vICMSSTDeson},
    {"pRedBCEfet", "N34", Tipo::taxa, "Percentual de redução da base de cálculo efetiva", &TICMS::pRedBCEfet},
    {"vBCEfet", "N35", Tipo::dinheiro, "Valor da base de cálculo efetiva", &TICMS::vBCEfet},
    {"pICMSEfet", "N36", Tipo::taxa, "Alíquota do ICMS efetiva", &TICMS::pICMSEfet},
    {"vICMSEfet", "N37", Tipo::dinheiro, "Valor do ICMS efetivo", &TICMS::vICMSEfet},
};

// The tag has to match a row exactly, including case. A tag with no row reaches Q_UNREACHABLE,
// which is undefined behaviour rather than an error return, so a mistyped tag in a call is not
// reported by the compiler.
const CampoICMS& campoICMS(const char* tag) {
    for (const CampoICMS& c : kCampos)
        if (qstrcmp(c.tag, tag) == 0)
            return c;
    Q_UNREACHABLE();
}

// Zero and negative values both count as absent. Most optional blocks of this writer open on this
// test.
bool presente(Currency v) {
    return v.raw() > 0;
}

// Turns a three-way user option into yes or no for the current environment: fgtSomenteProducao is
// true in production and false in homologation. An option value added later would fall through to
// false.
bool forcado(TForcarGeracaoTag opcao, TOrtaTipoAmbiente ambiente) {
    switch (opcao) {
    case TForcarGeracaoTag::fgtSempre:
        return true;
    case TForcarGeracaoTag::fgtSomenteProducao:
        return ambiente == TOrtaTipoAmbiente::taProducao;
    case TForcarGeracaoTag::fgtSomenteHomologacao:
        return ambiente == TOrtaTipoAmbiente::taHomologacao;
    case TForcarGeracaoTag::fgtNunca:
        break;
    }
    return false;
}

} // namespace

// Gives the part of the element name that follows "ICMS". Several codes share one group, so the
// result does not identify the CST. An empty result is the signal for grupoCST to raise an alert
// and write nothing.
QString TNFeXmlWriter::BuscaTag(TCSTIcms cst) const {
    switch (cst) {
    case cst00:
        return QStringLiteral("00");
    case cst10:
        return QStringLiteral("10");
    case cst20:
    case cstPart20:
        return QStringLiteral("20"); // no partition group exists for 20: its fields are ICMS20's
    case cst30:
        return QStringLiteral("30");
    // CST 41 and 50 have no element of their own: both go out inside ICMS40, and the CST field
    // tells them apart.
    case cst40:
    case cst41:
    case cst50:
        return QStringLiteral("40");
    case cst51:
        return QStringLiteral("51");
    case cst60:
        return QStringLiteral("60");
    case cst70:
        return QStringLiteral("70");
    case cst80:
        return QStringLiteral("80");
    case cst81:
        return QStringLiteral("81");
    case cst90:
        return QStringLiteral("90");
    // Both shared forms use ICMSPart.
    case cstPart10:
    case cstPart90:
        return QStringLiteral("Part");
    case cstRep41:
        return QStringLiteral("ST");
    case cstRep60:
        // The same code changes its element with the layout: at version 310 it is ICMS60, at 400
        // it is ICMSST. Its fields come from icmsCSTRepasse in both cases.
        return versao() < 400 ? QStringLiteral("60") : QStringLiteral("ST");
    case cst02:
        return QStringLiteral("02");
    case cst15:
        return QStringLiteral("15");
    case cst53:
        return QStringLiteral("53");
    case cst61:
        return QStringLiteral("61");
    default:
        return QString();
    }
}

// The result has two uses: as the occurrence of vICMSSubstituto and, in icmsRetido, as a reason to
// write the block with no values at all.
int TNFeXmlWriter::OcorrenciasVICMSSubstituto() {
    return forcado(Opcoes().ForcarGerarTagRejeicao938, m_nfe.Ide.tpAmb) ? 1 : 0;
}

// Needs a final consumer as well as the option, so forcing the tag has no effect on other sales.
int TNFeXmlWriter::OcorrenciasICMSEfetivo() {
    return m_nfe.Ide.indFinal == TpcnConsumidorFinal::cfConsumidorFinal &&
                   forcado(Opcoes().ForcarGerarTagRejeicao906, m_nfe.Ide.tpAmb)
               ? 1
               : 0;
}

// Writes one table field. A null id keeps the id of the row; a given one replaces it for this call
// only. For example, vFCP has id N17c in the table but is written with N23d for CST 70.
void TNFeXmlWriter::icms(TOrtaXmlNode no, const TICMS& icms, const char* tag, int ocorrencias,
                         const char* id) {
    const CampoICMS& c = campoICMS(tag);
    const Currency valor = icms.*(c.membro);
    // Both branches differ only in type and size, which keeps the rate format in one place,
    // taxa(), for every group that writes through here.
    anexar(no, c.tipo == Tipo::taxa
                   ? campo(taxa(), id ? id : c.id, c.tag, 1, taxaMax(), ocorrencias, valor, c.descricao)
                   : campo(tcDe2, id ? id : c.id, c.tag, 1, 15, ocorrencias, valor, c.descricao));
}

// modBC is an enumeration and not a Currency, so it cannot be a row of the table.
void TNFeXmlWriter::icmsModBC(TOrtaXmlNode no, const TICMS& i, int ocorrencias) {
    anexar(no, campo(tcStr, "N13", "modBC", 1, 1, ocorrencias, modBCToStr(i.modBC),
                     "Modalidade de determinação da BC do ICMS"));
}

// One positive value brings in all three fields: with pFCP 2 and the others at zero, vBCFCP and
// vFCP are still passed on. The occurrence comes from the caller, 0 for CST 90 and 1 for the other
// groups. Layouts before 400 get nothing.
void TNFeXmlWriter::icmsBlocoFCP(TOrtaXmlNode no, const TICMS& i, int ocorrencias) {
    if (versao() >= 400 && (presente(i.vBCFCP) || presente(i.pFCP) || presente(i.vFCP)))
        for (const char* t : {"vBCFCP", "pFCP", "vFCP"})
            icms(no, i, t, ocorrencias);
}

// The same rule for the FCP of the tax substitution, tested on its own values, so it can be
// present without the block above.
void TNFeXmlWriter::icmsBlocoFCPST(TOrtaXmlNode no, const TICMS& i, int ocorrencias) {
    if (versao() >= 400 && (presente(i.vBCFCPST) || presente(i.pFCPST) || presente(i.vFCPST)))
        for (const char* t : {"vBCFCPST", "pFCPST", "vFCPST"})
            icms(no, i, t, ocorrencias);
}

// Writes the substitution block without testing anything; groups where it is optional make the
// test before the call.
void TNFeXmlWriter::icmsBlocoST(TOrtaXmlNode no, const TICMS& i, bool mvaDuasCasas) {
    anexar(no, campo(tcStr, "N18", "modBCST", 1, 1, 1, modBCSTToStr(i.modBCST),
                     "Modalidade de determinação da BC do ICMS ST"));
    // Only CST 90 asks for two decimals here. The other groups use the rate format of the table.
    if (mvaDuasCasas)
        anexar(no, campo(tcDe2, "N19", "pMVAST", 1, 5, 0, i.pMVAST,
                         "Percentual da margem de valor Adicionado do ICMS ST"));
    else
        icms(no, i, "pMVAST", 0);
    // The margin and the reduction are optional, while base, rate and value have one occurrence.
    // The order matches the ids N18 to N23.
    icms(no, i, "pRedBCST", 0);
    for (const char* t : {"vBCST", "pICMSST", "vICMSST"})
        icms(no, i, t, 1);
}

// Callers test vICMSDeson first, since this method writes value and reason unconditionally. The
// ids are parameters because CST 40 numbers the same fields differently.
void TNFeXmlWriter::icmsDesoneracao(TOrtaXmlNode no, const TICMS& i, const char* idValor,
                                    const char* idMotivo, const char* idIndicador) {
    icms(no, i, "vICMSDeson", 1, idValor);
    anexar(no, campo(tcStr, idMotivo, "motDesICMS", 1, 2, 1, motDesICMSToStr(i.motDesICMS),
                     "Motivo da desoneração do ICMS"));
    // The deduction indicator joins only from layout 400 and is optional there; older layouts end
    // with the reason.
    if (versao() >= 400)
        anexar(no, campo(tcStr, idIndicador, "indDeduzDeson", 1, 1, 0,
                         dfeConversao::TIndicadorExToStr(i.indDeduzDeson)));
}

// Makes its own version and value test, unlike icmsDesoneracao, so groups can call it without a
// condition.
void TNFeXmlWriter::icmsDesoneracaoST(TOrtaXmlNode no, const TICMS& i) {
    if (versao() >= 400 && presente(i.vICMSSTDeson)) {
        icms(no, i, "vICMSSTDeson", 1);
        anexar(no, campo(tcStr, "N33b", "motDesICMSST", 1, 2, 1, motDesICMSToStr(i.motDesICMSST),
                         "Motivo da desoneração do ICMS- ST"));
    }
}

// Used by CST 60 and CSOSN 500. Nothing is written when all four values are absent and the option
// does not force them. When it does, the block goes out with zeros.
void TNFeXmlWriter::icmsRetido(TOrtaXmlNode no, const TICMS& i) {
    const int ocSubstituto = OcorrenciasVICMSSubstituto();
    if (!(presente(i.vBCSTRet) || presente(i.pST) || presente(i.vICMSSubstituto) || presente(i.vICMSSTRet) ||
          ocSubstituto == 1))
        return;
    icms(no, i, "vBCSTRet", 1);
    // pST and vICMSSubstituto exist only from layout 400. At 310 a vBCSTRet of 100.00 is followed
    // directly by vICMSSTRet.
    if (versao() >= 400) {
        icms(no, i, "pST", 1);
        icms(no, i, "vICMSSubstituto", ocSubstituto);
    }
    icms(no, i, "vICMSSTRet", 1);
}

// All four fields or none. OcorrenciasICMSEfetivo can open the block with every value at zero.
void TNFeXmlWriter::icmsEfetivo(TOrtaXmlNode no, const TICMS& i) {
    if (presente(i.pRedBCEfet) || presente(i.vBCEfet) || presente(i.pICMSEfet) || presente(i.vICMSEfet) ||
        OcorrenciasICMSEfetivo() == 1)
        for (const char* t : {"pRedBCEfet", "vBCEfet", "pICMSEfet", "vICMSEfet"})
            icms(no, i, t, 1);
}

// The effective value is optional even when it is what opened the block; percentage and deferred
// value are not.
void TNFeXmlWriter::icmsFCPDiferido(TOrtaXmlNode no, const TICMS& i) {
    if (versao() >= 400 && (presente(i.pFCPDif) || presente(i.vFCPDif) || presente(i.vFCPEfet))) {
        icms(no, i, "pFCPDif", 1);
        icms(no, i, "vFCPDif", 1);
        icms(no, i, "vFCPEfet", 0);
    }
}

// Has no version test: both callers check for layout 400 first, and a new caller must do the same.
void TNFeXmlWriter::icmsRetidoFCP(TOrtaXmlNode no, const TICMS& i, int ocorrencias, const char* idValor) {
    if (presente(i.vBCFCPSTRet) || presente(i.pFCPSTRet) || presente(i.vFCPSTRet)) {
        icms(no, i, "vBCFCPSTRet", ocorrencias);
        icms(no, i, "pFCPSTRet", ocorrencias);
        icms(no, i, "vFCPSTRet", ocorrencias, idValor);
    }
}

// The tax regime of the issuer chooses between CST and CSOSN groups. With a regime outside the
// four tested and no single-phase code, the result is an ICMS element without a group.
TOrtaXmlNode TNFeXmlWriter::GerarDetImpostoICMS(int idx) {
    const TICMS& i = m_nfe.Det[idx].Imposto.ICMS;
    TOrtaXmlNode icmsNo = elemento("ICMS");
    // These codes are tested before the regime, so a Simples Nacional issuer with CST 61 gets
    // ICMS61 and not a CSOSN group.
    const bool monofasico = i.CST == cst02 || i.CST == cst15 || i.CST == cst53 || i.CST == cst61;
    const TpcnCRT crt = m_nfe.Emit.CRT;
    if (monofasico || crt == TpcnCRT::crtRegimeNormal || crt == TpcnCRT::crtSimplesExcessoReceita)
        anexar(icmsNo, grupoCST(i));
    else if (crt == TpcnCRT::crtSimplesNacional || crt == TpcnCRT::crtMEI)
        anexar(icmsNo, grupoCSOSN(i));
    return icmsNo;
}

namespace {

// One field of the single-phase fuel groups (CST 02, 15, 53 and 61).
struct CampoMono {
    // Type and size are kept per row because these groups mix four-decimal quantities and rates
    // with two-decimal amounts. The minimum size is not kept: icmsCSTMonofasico passes 1 for all
    // rows.
    TOrtaTipoCampo tipo;
    const char* id;
    const char* tag;
    int max;
    int ocorrencias;
    Currency TICMS::*membro;
    const char* descricao;
};

// In these arrays the row order is the element order in the XML. This one is used by CST 02 and
// opens CST 15.
constexpr CampoMono kMonoProprio[] = {
    {tcDe4, "N15", "qBCMono", 15, 1, &TICMS::qBCMono, "Quantidade tributada"},
    {tcDe4, "N15", "adRemICMS", 5, 1, &TICMS::adRemICMS, "Alíquota ad rem do imposto"},
    {tcDe2, "N17", "vICMSMono", 15, 1, &TICMS::vICMSMono, "Valor do ICMS próprio"},
};

constexpr CampoMono kMonoRetencao[] = {
    {tcDe4, "N15", "qBCMonoReten", 15, 1, &TICMS::qBCMonoReten, "Quantidade tributada sujeita a retenção"},
    {tcDe4, "N15", "adRemICMSReten", 5, 1, &TICMS::adRemICMSReten,
     "Alíquota ad rem do imposto com retenção "},
    {tcDe2, "N17", "vICMSMonoReten", 15, 1, &TICMS::vICMSMonoReten, "Valor do ICMS com retenção"},
};

// The deferral rows are split in two arrays because pDif, whose format depends on its value, goes
// between them.
constexpr CampoMono kMonoDiferidoAntes[] = {
    {tcDe4, "N15", "qBCMono", 15, 1, &TICMS::qBCMono, "Quantidade tributada"},
    {tcDe4, "N15", "adRemICMS", 5, 0, &TICMS::adRemICMS, "Alíquota ad rem do imposto"},
    {tcDe2, "N15", "vICMSMonoOp", 15, 0, &TICMS::vICMSMonoOp, "Valor do ICMS da operação"},
};

constexpr CampoMono kMonoDiferidoDepois[] = {
    {tcDe2, "N43", "vICMSMonoDif", 15, 0, &TICMS::vICMSMonoDif, "Valor do ICMS diferido"},
    {tcDe2, "N39", "vICMSMono", 15, 0, &TICMS::vICMSMono, "Valor do ICMS próprio"},
};

// Used by CST 61, with all three fields at one occurrence.
constexpr CampoMono kMonoRetido[] = {
    {tcDe4, "N15", "qBCMonoRet", 15, 1, &TICMS::qBCMonoRet, "Quantidade tributada retida anteriormente"},
    {tcDe4, "N15", "adRemICMSRet", 5, 1, &TICMS::adRemICMSRet,
     "Alíquota ad rem do imposto retido anteriormente"},
    {tcDe2, "N17", "vICMSMonoRet", 15, 1, &TICMS::vICMSMonoRet, "Valor do ICMS retido anteriormente"},
};

} // namespace

// Writes the origin and the CST, common to these groups, and then hands the node to the method of
// the code. Adding a CST means changing BuscaTag as well as this switch, or the item ends in the
// alert below.
TOrtaXmlNode TNFeXmlWriter::grupoCST(const TICMS& i) {
    const QString sufixo = BuscaTag(i.CST);
    if (sufixo.isEmpty()) {
        // A code with no NF-e group: an element named plain "ICMS" would break the document.
        alerta("N12", "CST", "Código da situação tributária ", "Conteúdo inválido");
        return {};
    }
    TOrtaXmlNode no = CreateElement(QStringLiteral("ICMS") + sufixo);
    anexar(no, campo(tcStr, "N11", "orig", 1, 1, 1, dfeConversao::OrigToStr(i.orig), "Origem da mercadoria"));
    // Comes from the code itself and not from the suffix, which is shared by several codes.
    anexar(no, campo(tcStr, "N12", "CST", 2, 2, 1, dfeConversao::CSTICMSToStr(i.CST),
                     "Código da situação tributária "));
    // Passed only to icmsCST10 and icmsCST90, where it adds the fields of the shared groups.
    const bool particao = i.CST == cstPart10 || i.CST == cstPart90 || !i.UFST.isEmpty() || !i.pBCOp.isZero();
    switch (i.CST) {
    case cst00:
        icmsCST00(no, i);
        break;
    case cst10:
    case cstPart10:
        icmsCST10(no, i, particao);
        break;
    case cst20:
    case cstPart20:
        icmsCST20(no, i);
        break;
    case cst30:
        icmsCST30(no, i);
        break;
    case cst40:
    case cst41:
    case cst50:
        icmsCSTIsento(no, i);
        break;
    case cst51:
        icmsCST51(no, i);
        break;
    case cst60:
        icmsCST60(no, i);
        break;
    case cst70:
        icmsCST70(no, i);
        break;
    case cst90:
    case cstPart90:
        icmsCST90(no, i, particao);
        break;
    case cstRep41:
    case cstRep60:
        icmsCSTRepasse(no, i);
        break;
    case cst02:
    case cst15:
    case cst53:
    case cst61:
        icmsCSTMonofasico(no, i);
        break;
    default: // 80 and 81: the head alone
        break;
    }
    return no;
}

// The base share and the state of the tax substitution of the shared (partilha) groups.
void TNFeXmlWriter::icmsCaudaParticao(TOrtaXmlNode no, const TICMS& i) {
    icms(no, i, "pBCOp", 1);
    // The state has exactly two letters and one occurrence, so UFST should be filled in whenever
    // the tail is written.
    anexar(no, campo(tcStr, "N24", "UFST", 2, 2, 1, i.UFST, "UF para qual é devido o ICMS ST"));
}

void TNFeXmlWriter::icmsCST00(TOrtaXmlNode no, const TICMS& i) {
    icmsModBC(no, i, 1);
    for (const char* t : {"vBC", "pICMS", "vICMS"})
        icms(no, i, t, 1);
    // This group has no vBCFCP, so icmsBlocoFCP is not used, and a base without rate or value
    // writes nothing.
    if (versao() >= 400 && (presente(i.pFCP) || presente(i.vFCP))) {
        icms(no, i, "pFCP", 1);
        icms(no, i, "vFCP", 1);
    }
}

// Order matters here: own ICMS, its FCP, the substitution, its FCP, the shared tail, then the
// relief.
void TNFeXmlWriter::icmsCST10(TOrtaXmlNode no, const TICMS& i, bool particao) {
    icmsModBC(no, i, 1);
    icms(no, i, "vBC", 1);
    // Only the shared form has a base reduction. It is optional and goes after vBC with two
    // decimals, so the table row for pRedBC is not used.
    if (particao)
        anexar(no, campo(tcDe2, "N14", "pRedBC", 1, 5, 0, i.pRedBC, "Percentual da Redução de BC"));
    icms(no, i, "pICMS", 1);
    icms(no, i, "vICMS", 1);
    icmsBlocoFCP(no, i, 1);
    icmsBlocoST(no, i);
    icmsBlocoFCPST(no, i, 1);
    if (particao)
        icmsCaudaParticao(no, i);
    icmsDesoneracaoST(no, i);
    // Plain CST 10 has no relief of the own ICMS; only the shared code writes it, and only from
    // layout 400.
    if (versao() >= 400 && i.CST == cstPart10 && presente(i.vICMSDeson))
        icmsDesoneracao(no, i);
}

void TNFeXmlWriter::icmsCST20(TOrtaXmlNode no, const TICMS& i) {
    icmsModBC(no, i, 1);
    for (const char* t : {"pRedBC", "vBC", "pICMS", "vICMS"})
        icms(no, i, t, 1);
    icmsBlocoFCP(no, i, 1);
    // The first layout with the relief depends on the code: 310 for cst20 and 400 for cstPart20.
    // At 310 a cstPart20 item with a positive vICMSDeson leaves it out.
    if (presente(i.vICMSDeson) && versao() >= (i.CST == cst20 ? 310 : 400))
        icmsDesoneracao(no, i);
}

// There are no fields for the own ICMS, so the group starts directly with the substitution.
void TNFeXmlWriter::icmsCST30(TOrtaXmlNode no, const TICMS& i) {
    icmsBlocoST(no, i);
    icmsBlocoFCPST(no, i, 1);
    if (versao() >= 310 && presente(i.vICMSDeson))
        icmsDesoneracao(no, i);
}

// CST 40, 41 and 50: only the relief, in the form of the layout.
void TNFeXmlWriter::icmsCSTIsento(TOrtaXmlNode no, const TICMS& i) {
    // From layout 310 the relief has its own value field, and without it the group is just the
    // head. The return keeps the older form below from being added.
    if (versao() >= 310) {
        if (presente(i.vICMSDeson))
            icmsDesoneracao(no, i, "N13a", "N13b", "N13c");
        return;
    }
    // Before 310 the relieved amount is carried in vICMS itself, and the reason goes along only
    // when that amount is positive.
    icms(no, i, "vICMS", 0);
    if (presente(i.vICMS))
        anexar(no, campo(tcStr, "N28", "motDesICMS", 1, 1, 0, motDesICMSToStr(i.motDesICMS),
                         "Motivo da desoneração do ICMS"));
}

void TNFeXmlWriter::icmsCST51(TOrtaXmlNode no, const TICMS& i) {
    // For cUF 33, 35 and 41 the deferral fields get one occurrence, and for the other codes they
    // are optional. An item with only pDif filled therefore gives different XML depending on cUF.
    const int u = (m_nfe.Ide.cUF == 33 || m_nfe.Ide.cUF == 35 || m_nfe.Ide.cUF == 41) ? 1 : 0;
    // With no method chosen the tag is skipped, even where u is 1.
    if (i.modBC != TpcnDeterminacaoBaseIcms::dbiNenhum)
        icmsModBC(no, i, u);
    icms(no, i, "pRedBC", u);
    anexar(no, campo(tcStr, "N14a", "cBenefRBC", 8, 10, 0, i.cBenefRBC,
                     "Código de Benefício Fiscal na UF aplicado ao item quando houver RBC."));
    for (const char* t : {"vBC", "pICMS", "vICMSOp", "pDif", "vICMSDif", "vICMS"})
        icms(no, i, t, u);
    // The FCP does not follow u: once one of its values is present, its three fields have one
    // occurrence in every state.
    icmsBlocoFCP(no, i, 1);
    icmsFCPDiferido(no, i);
}

void TNFeXmlWriter::icmsCST60(TOrtaXmlNode no, const TICMS& i) {
    const int v = versao();
    // Before layout 200 the withheld values are taken from vBCST and vICMSST, not from the fields
    // ending in Ret that the later layouts read.
    if (v < 200) {
        icms(no, i, "vBCST", 1);
        icms(no, i, "vICMSST", 1);
        return;
    }
    icmsRetido(no, i);
    if (v >= 400) {
        icmsRetidoFCP(no, i, 1);
        icmsEfetivo(no, i);
    }
}

void TNFeXmlWriter::icmsCST70(TOrtaXmlNode no, const TICMS& i) {
    const int v = versao();
    icmsModBC(no, i, 1);
    for (const char* t : {"pRedBC", "vBC", "pICMS", "vICMS"})
        icms(no, i, t, 1);
    // Same test and fields as icmsBlocoFCP, written out because this group uses other ids.
    if (v >= 400 && (presente(i.vBCFCP) || presente(i.pFCP) || presente(i.vFCP))) {
        icms(no, i, "vBCFCP", 1, "N23a");
        icms(no, i, "pFCP", 1, "N23b");
        icms(no, i, "vFCP", 1, "N23d");
    }
    icmsBlocoST(no, i);
    icmsBlocoFCPST(no, i, 1);
    // The relief starts at layout 300 here, while CST 20 and 30 ask for 310.
    if (v >= 300 && presente(i.vICMSDeson))
        icmsDesoneracao(no, i);
    icmsDesoneracaoST(no, i);
}

// CST 90 and its shared form: the own ICMS only when it has a base or a value.
void TNFeXmlWriter::icmsCST90(TOrtaXmlNode no, const TICMS& i, bool particao) {
    const int v = versao();
    const bool so90 = i.CST == cst90;
    if (presente(i.vBC) || presente(i.vICMS)) {
        icmsModBC(no, i, 1);
        icms(no, i, "vBC", 1);
        // In this group the reduction follows the base; in CST 20 and 70 it comes before it. The
        // sequence of calls must be kept for each group.
        icms(no, i, "pRedBC", 0);
        anexar(no, campo(tcStr, "N14a", "cBenefRBC", 8, 10, 0, i.cBenefRBC,
                         "Código de Benefício Fiscal na UF aplicado ao item quando houver RBC."));
        icms(no, i, "pICMS", 1);
        // The operation and deferral values belong to plain CST 90 from layout 400 and need the
        // own ICMS block to be open. A pDif alone, with no vBC or vICMS, is not written.
        if (v >= 400 && so90 && (presente(i.vICMSOp) || presente(i.pDif) || presente(i.vICMSDif))) {
            icms(no, i, "vICMSOp", 1, "N16b");
            icms(no, i, "pDif", 1, "N16c");
            icms(no, i, "vICMSDif", 1, "N16d");
        }
        icms(no, i, "vICMS", 1);
    }
    if (so90)
        icmsBlocoFCP(no, i, 0);
    icmsFCPDiferido(no, i);
    // The substitution opens on base, value or rate. The margin and reduction alone do not open
    // it.
    if (presente(i.vBCST) || presente(i.vICMSST) || presente(i.pICMSST))
        icmsBlocoST(no, i, true);
    if (so90)
        icmsBlocoFCPST(no, i, 0);
    if (v >= 310 && presente(i.vICMSDeson))
        icmsDesoneracao(no, i);
    // The tail comes after the relief here but before it in CST 10.
    if (particao)
        icmsCaudaParticao(no, i);
    if (so90)
        icmsDesoneracaoST(no, i);
}

// The ST repasse groups (ICMSST of CST 41 and 60).
void TNFeXmlWriter::icmsCSTRepasse(TOrtaXmlNode no, const TICMS& i) {
    icms(no, i, "vBCSTRet", 1);
    if (versao() >= 400) {
        // Unlike icmsRetido, the same occurrence also governs pST, so without the option both
        // fields are optional.
        const int oc = OcorrenciasVICMSSubstituto();
        icms(no, i, "pST", oc, "N26a");
        icms(no, i, "vICMSSubstituto", oc);
    }
    icms(no, i, "vICMSSTRet", 1);
    // Written through campo because occurrence and id differ from the table, which has N27d for
    // vFCPSTRet. Only the descriptions are borrowed from the rows of the own FCP.
    if (presente(i.vBCFCPSTRet) || presente(i.pFCPSTRet) || presente(i.vFCPSTRet)) {
        const CampoICMS& b = campoICMS("vBCFCP");
        const CampoICMS& p = campoICMS("pFCP");
        const CampoICMS& f = campoICMS("vFCP");
        anexar(no, campo(tcDe2, "N27a", "vBCFCPSTRet", 1, 15, 0, i.vBCFCPSTRet, b.descricao));
        anexar(no, campo(taxa(), "N27b", "pFCPSTRet", 1, taxaMax(), 0, i.pFCPSTRet, p.descricao));
        anexar(no, campo(tcDe2, "N27c", "vFCPSTRet", 1, 15, 0, i.vFCPSTRet, f.descricao));
    }
    icms(no, i, "vBCSTDest", 1);
    icms(no, i, "vICMSSTDest", 1);
    icmsEfetivo(no, i);
}

// The single-phase fuel groups: CST 02, 15, 53 and 61.
void TNFeXmlWriter::icmsCSTMonofasico(TOrtaXmlNode no, const TICMS& i) {
    // Takes the array by reference so that its length is kept and one lambda serves arrays of
    // different sizes.
    const auto icmsMono = [&](const auto& campos) {
        for (const CampoMono& c : campos)
            anexar(no, campo(c.tipo, c.id, c.tag, 1, c.max, c.ocorrencias, i.*c.membro, c.descricao));
    };
    switch (i.CST) {
    case cst02:
        icmsMono(kMonoProprio);
        break;
    case cst15:
        icmsMono(kMonoProprio);
        icmsMono(kMonoRetencao);
        // The reduction depends on the quantity and not on pRedAdRem: a qBCMono of 500 sends both
        // fields even with a zero reduction.
        if (!i.qBCMono.isZero()) {
            anexar(no, campo(tcDe2, "N15", "pRedAdRem", 1, 5, 1, i.pRedAdRem,
                             "Percentual de redução do valor da alíquota adrem do ICMS"));
            anexar(no, campo(tcStr, "N33b", "motRedAdRem", 1, 1, 1, motRedAdRemToStr(i.motRedAdRem),
                             "Motivo da redução do adrem"));
        }
        break;
    case cst53:
        icmsMono(kMonoDiferidoAntes);
        // A deferral of exactly 100 uses the two-decimal type; 33.3333 keeps four. The choice is
        // stored outside this method, so it is still set after the return.
        FormatoAliq4ou2 = i.pDif == Currency::fromInt(100) ? tcDe2 : tcDe4;
        anexar(no, campo(FormatoAliq4ou2, "N15", "pDif", 1, 5, 0, i.pDif, "Percentual do diferimento"));
        icmsMono(kMonoDiferidoDepois);
        break;
    case cst61:
        icmsMono(kMonoRetido);
        break;
    default:
        break;
    }
}

// Counterpart of grupoCST for the Simples Nacional. Origin and CSOSN come first, then the switch
// adds the fields of the code.
TOrtaXmlNode TNFeXmlWriter::grupoCSOSN(const TICMS& i) {
    using enum TCSOSNIcms;
    const int v = versao();
    TOrtaXmlNode no = CreateElement(QStringLiteral("ICMSSN") + OrtaDFe::Conversao::CSOSNToStrTagPos(i.CSOSN));
    // For these five codes the origin is optional; for the others it has one occurrence.
    const bool origOpcional = i.CSOSN == csosn102 || i.CSOSN == csosn103 || i.CSOSN == csosn300 ||
                              i.CSOSN == csosn400 || i.CSOSN == csosn900;
    anexar(no, campo(tcStr, "N11", "orig", 1, 1, origOpcional ? 0 : 1, dfeConversao::OrigToStr(i.orig),
                     "Origem da mercadoria"));
    anexar(no, campo(tcStr, "N12a", "CSOSN", 3, 3, 1, dfeConversao::CSOSNIcmsToStr(i.CSOSN),
                     "Código de Situação da Operação – Simples Nacional"));
    // Rate and value of the credit go out together; the lambda keeps them paired in the three
    // codes that grant it.
    const auto credito = [&] {
        icms(no, i, "pCredSN", 1);
        icms(no, i, "vCredICMSSN", 1);
    };
    switch (i.CSOSN) {
    case csosn101:
        credito();
        break;
    // The same substitution fields as 202 and 203 plus the credit at the end.
    case csosn201:
        icmsBlocoST(no, i);
        icmsBlocoFCPST(no, i, 1);
        credito();
        break;
    case csosn202:
    case csosn203:
        icmsBlocoST(no, i);
        icmsBlocoFCPST(no, i, 1);
        break;
    // Layouts before 200 get only the head. From 200 the withheld block is added, and from 400 the
    // withheld FCP and the effective ICMS.
    case csosn500:
        if (v >= 200)
            icmsRetido(no, i);
        if (v >= 400) {
            icmsRetidoFCP(no, i, 1);
            icmsEfetivo(no, i);
        }
        break;
    // Each part is optional: own ICMS, substitution, its FCP and the credit are tested separately,
    // so an item with none of them is just the head.
    case csosn900:
        if (presente(i.vBC) || presente(i.vICMS)) {
            icmsModBC(no, i, 1);
            icms(no, i, "vBC", 1);
            icms(no, i, "pRedBC", 0);
            icms(no, i, "pICMS", 1);
            icms(no, i, "vICMS", 1);
        }
        if (presente(i.vBCST) || presente(i.vICMSST))
            icmsBlocoST(no, i);
        icmsBlocoFCPST(no, i, 1);
        // The rate decides: a vCredICMSSN without pCredSN is not written.
        if (presente(i.pCredSN))
            credito();
        break;
    // CSOSN 102, 103, 300 and 400 come here: they have no fields after the head.
    default:
        break;
    }
    return no;
}

} // namespace ortaga::fiscal::nfe
