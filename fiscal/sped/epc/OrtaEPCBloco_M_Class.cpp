/*
 * Turns the tree of block M records into text lines, first PIS (M100 to M410) and then COFINS
 * (M500 to M810) with a nearly parallel set of records. WriteArvore walks the tree depth first: a
 * GravaM method writes a parent's line and then its children, and a LinhaM method formats one
 * record and hands the line to Add. Fields have no names in the line, so the order of calls in
 * each chain is the file layout. Record 0000 of block 0 is read during writing and must be filled
 * by then, because it decides the shape of M210 and M610 and the presence of M211 and M611.
 */
#include "OrtaEPCBloco_M_Class.h"

#include "OrtaEPCBloco_0_Class.h"
#include "xml/TabelaCodigos.h"

namespace ortaga::fiscal::sped::epc {

namespace {

// The code is paired with the enum value explicitly, so reordering the enum does not change what
// is written. M100 and M500 share this table.
constexpr Codigo<TOrtaIndCredOri> kIndCredOriLinhas[] = {{icoOperProprias, "0"}, {icoEvenFusaoCisao, "1"}};
constexpr auto kIndCredOri = tabelaCodigos("TOrtaIndCredOri", kIndCredOriLinhas);
// Written by M100 and M500 just before VL_CRED_DESC. Nothing here compares the indicator with the
// amounts: a record marked idcTotal writes "0" even if VL_CRED_DESC is lower than VL_CRED_DISP.
constexpr Codigo<TOrtaIndDescCred> kIndDescCredLinhas[] = {{idcTotal, "0"}, {idcParcial, "1"}};
constexpr auto kIndDescCred = tabelaCodigos("TOrtaIndDescCred", kIndDescCredLinhas);
// The codes are text, which keeps the leading zero: ncdAliqUnidProduto gives "03", not 3. M300 and
// M700 both use the table, so a new enum value needs one row here to serve both.
constexpr Codigo<TOrtaNatCredDesc> kNatCredDescLinhas[] = {{ncdAliqBasica, "01"},
                                                           {ncdAliqDiferenciada, "02"},
                                                           {ncdAliqUnidProduto, "03"},
                                                           {ncdPresAgroindustria, "04"}};
constexpr auto kNatCredDesc = tabelaCodigos("TOrtaNatCredDesc", kNatCredDescLinhas);

} // namespace

// Evaluated again for every M210 and M610 line rather than stored, so the answer follows record
// 0000 as it stands at writing time. Without a block 0 or a record 0000 the result is false, which
// selects the shorter line.
bool TBloco_M::Versao310() const {
    const TRegistro0000* r = Bloco_0() ? Bloco_0()->Registro0000() : nullptr;
    // The comparison relies on the version enum being declared in ascending order; any later
    // version also counts as true.
    return r && r->COD_VER >= vlVersao310;
}

// Reads the legal nature from 0000 at writing time. With no block 0 or no 0000 the answer is
// false, so M211 and M611 are left out.
bool TBloco_M::Cooperativa() const {
    const TRegistro0000* r = Bloco_0() ? Bloco_0()->Registro0000() : nullptr;
    return r && r->IND_NAT_PJ == indNatPJSocCooperativa;
}

// The sequence of statements is the sequence of records in the file and matches the names in
// OrdemCenso; a new record type has to be placed in both. Empty lists write nothing, but M200 and
// M600 are single members written unconditionally, so an untouched tree still yields those two
// lines.
void TBloco_M::WriteArvore() {
    const TRegistroM001& m = *FAbertura;
    for (const TRegistroM100& r : m.RegistroM100)
        GravaM100(r);
    // M200 is one object held by value, not a list, so its line appears even when the caller never
    // asked for it through RegistroM200New.
    GravaM200(m.RegistroM200);
    for (const TRegistroM300& r : m.RegistroM300)
        LinhaM300(r);
    // The payroll PIS only when there is a payroll.
    if (m.RegistroM350.VL_TOT_FOL > Currency())
        LinhaM350(m.RegistroM350);
    for (const TRegistroM400& r : m.RegistroM400)
        GravaM400(r);
    for (const TRegistroM500& r : m.RegistroM500)
        GravaM500(r);
    // Like M200, this consolidation is written once whether or not it was filled, and it has to
    // follow the last M500 group.
    GravaM600(m.RegistroM600);
    for (const TRegistroM700& r : m.RegistroM700)
        LinhaM700(r);
    for (const TRegistroM800& r : m.RegistroM800)
        GravaM800(r);
}

// A detail line carries no key of its adjustment; it belongs to the M110 above it. Each M115 must
// therefore be written before the next M110 starts.
void TBloco_M::GravaM110(const TRegistroM110& r) {
    LinhaM110(r);
    for (const TRegistroM115& f : r.RegistroM115)
        LinhaM115(f);
}

// Children are grouped by type, not by the order of creation. If the caller creates M110, M105,
// M110 under one M100, the output is M100, M105, M110, M110, with any M115 directly below its own
// M110.
void TBloco_M::GravaM100(const TRegistroM100& r) {
    LinhaM100(r);
    for (const TRegistroM105& f : r.RegistroM105)
        LinhaM105(f);
    for (const TRegistroM110& f : r.RegistroM110)
        GravaM110(f);
}

// Keeps each M225 directly under the M220 it details, for the same positional reason as M110 and
// M115.
void TBloco_M::GravaM220(const TRegistroM220& r) {
    LinhaM220(r);
    for (const TRegistroM225& f : r.RegistroM225)
        LinhaM225(f);
}

// Writes one contribution with everything below it before GravaM200 moves to the next, so the
// order is M210, M211, M215, M220 with its M225 lines, then M230.
void TBloco_M::GravaM210(const TRegistroM210& r) {
    LinhaM210(r);
    // M211 is a single member of each M210, so a co-operative gets exactly one per M210, including
    // those whose M211 was never filled. For other companies the line is dropped even if the
    // caller filled it.
    if (Cooperativa())
        LinhaM211(r.RegistroM211);
    for (const TRegistroM215& f : r.RegistroM215)
        LinhaM215(f);
    for (const TRegistroM220& f : r.RegistroM220)
        GravaM220(f);
    for (const TRegistroM230& f : r.RegistroM230)
        LinhaM230(f);
}

// All M205 lines come before the first M210, even when the caller created them in the opposite
// order.
void TBloco_M::GravaM200(const TRegistroM200& r) {
    LinhaM200(r);
    for (const TRegistroM205& f : r.RegistroM205)
        LinhaM205(f);
    for (const TRegistroM210& f : r.RegistroM210)
        GravaM210(f);
}

void TBloco_M::GravaM400(const TRegistroM400& r) {
    LinhaM400(r);
    for (const TRegistroM410& f : r.RegistroM410)
        LinhaM410(f);
}

void TBloco_M::GravaM510(const TRegistroM510& r) {
    LinhaM510(r);
    for (const TRegistroM515& f : r.RegistroM515)
        LinhaM515(f);
}

// COFINS counterpart of GravaM100: the M505 bases come first, then each M510 adjustment with its
// M515 details.
void TBloco_M::GravaM500(const TRegistroM500& r) {
    LinhaM500(r);
    for (const TRegistroM505& f : r.RegistroM505)
        LinhaM505(f);
    for (const TRegistroM510& f : r.RegistroM510)
        GravaM510(f);
}

void TBloco_M::GravaM620(const TRegistroM620& r) {
    LinhaM620(r);
    for (const TRegistroM625& f : r.RegistroM625)
        LinhaM625(f);
}

// Follows GravaM210 step by step for COFINS. A change in the rules of one, such as the condition
// for the co-operative line, normally concerns both.
void TBloco_M::GravaM610(const TRegistroM610& r) {
    LinhaM610(r);
    if (Cooperativa())
        LinhaM611(r.RegistroM611);
    for (const TRegistroM615& f : r.RegistroM615)
        LinhaM615(f);
    for (const TRegistroM620& f : r.RegistroM620)
        GravaM620(f);
    for (const TRegistroM630& f : r.RegistroM630)
        LinhaM630(f);
}

void TBloco_M::GravaM600(const TRegistroM600& r) {
    LinhaM600(r);
    for (const TRegistroM605& f : r.RegistroM605)
        LinhaM605(f);
    for (const TRegistroM610& f : r.RegistroM610)
        GravaM610(f);
}

void TBloco_M::GravaM800(const TRegistroM800& r) {
    LinhaM800(r);
    for (const TRegistroM810& f : r.RegistroM810)
        LinhaM810(f);
}

// Values and quantities are separate columns that are both written in every line; the code does
// not choose between a base in value and a base in quantity, so the caller fills the ones that
// apply.
void TBloco_M::LinhaM105(const TRegistroM105& r) {
    TLinhaTXT l = Linha("M105");
    l.Txt(NatBcCredToStr(r.NAT_BC_CRED))
        .Txt(CstPisToStr(r.CST_PIS))
        .VNum(r.VL_BC_PIS_TOT, 2)
        .VNum(r.VL_BC_PIS_CUM, 2)
        .VNum(r.VL_BC_PIS_NC, 2)
        .VNum(r.VL_BC_PIS, 2)
        .VDec(r.QUANT_BC_PIS_TOT, 3)
        .VDec(r.QUANT_BC_PIS, 3)
        .Txt(r.DESC_CRED);
    Add(l);
}

// Same columns as M225. The PIS situation code is translated with CstPisToStr, whereas the COFINS
// details M515 and M625 use CstCofinsToStr.
void TBloco_M::LinhaM115(const TRegistroM115& r) {
    TLinhaTXT l = Linha("M115");
    l.Money(r.DET_VALOR_AJ)
        .Txt(CstPisToStr(r.CST_PIS))
        .Dec(r.DET_BC_CRED, 3)
        .Dec(r.DET_ALIQ, 4)
        .Data(r.DT_OPER_AJ)
        .Txt(r.DESC_AJ)
        .Txt(r.COD_CTA)
        .Txt(r.INFO_COMPL);
    Add(l);
}

void TBloco_M::LinhaM110(const TRegistroM110& r) {
    TLinhaTXT l = Linha("M110");
    l.Txt(IndAJToStr(r.IND_AJ))
        .Money(r.VL_AJ)
        .Txt(CodAjToStr(r.COD_AJ))
        .Txt(r.NUM_DOC)
        .Txt(r.DESCR_AJ)
        .Data(r.DT_REF);
    Add(l);
}

// The credit amounts are independent inputs. With VL_CRED 100.00, VL_AJUS_ACRES 10.00 and
// VL_AJUS_REDUC 5.00, the line shows whatever VL_CRED_DISP holds; 105.00 is not worked out here.
void TBloco_M::LinhaM100(const TRegistroM100& r) {
    TLinhaTXT l = Linha("M100");
    l.Txt(r.COD_CRED)
        .Txt(kIndCredOri.codigoAscii(r.IND_CRED_ORI))
        .VNum(r.VL_BC_PIS, 2)
        .VDec(r.ALIQ_PIS, 4)
        .VNum(r.QUANT_BC_PIS, 2, 3)
        .VDec(r.ALIQ_PIS_QUANT, 4)
        .Money(r.VL_CRED)
        .Money(r.VL_AJUS_ACRES)
        .Money(r.VL_AJUS_REDUC)
        .Money(r.VL_CRED_DIF)
        .Money(r.VL_CRED_DISP)
        .Txt(kIndDescCred.codigoAscii(r.IND_DESC_CRED))
        .VNum(r.VL_CRED_DESC, 2)
        .Money(r.SLD_CRED);
    Add(l);
}

void TBloco_M::LinhaM205(const TRegistroM205& r) {
    TLinhaTXT l = Linha("M205");
    l.Txt(r.NUM_CAMPO, 2).Txt(r.COD_REC, 6).Money(r.VL_DEBITO);
    Add(l);
}

void TBloco_M::LinhaM211(const TRegistroM211& r) {
    TLinhaTXT l = Linha("M211");
    l.Txt(IndTipCoopToStr(r.IND_TIP_COOP))
        .Money(r.VL_BC_CONT_ANT_EXC_COOP)
        .Money(r.VL_EXC_COOP_GER)
        .Money(r.VL_EXC_ESP_COOP)
        .Money(r.VL_BC_CONT);
    Add(l);
}

void TBloco_M::LinhaM215(const TRegistroM215& r) {
    TLinhaTXT l = Linha("M215");
    l.Txt(IndAJToStr(r.IND_AJ_BC))
        .Money(r.VL_AJ_BC)
        .Txt(TabCodAjBaseCalcToStr(r.COD_AJ_BC))
        .Txt(r.NUM_DOC)
        .Txt(r.DESCR_AJ_BC)
        .Data(r.DT_REF)
        .Txt(r.COD_CTA)
        .Txt(r.CNPJ)
        .Txt(r.INFO_COMPL);
    Add(l);
}

void TBloco_M::LinhaM225(const TRegistroM225& r) {
    TLinhaTXT l = Linha("M225");
    l.Money(r.DET_VALOR_AJ)
        .Txt(CstPisToStr(r.CST_PIS))
        .Dec(r.DET_BC_CRED, 3)
        .Dec(r.DET_ALIQ, 4)
        .Data(r.DT_OPER_AJ)
        .Txt(r.DESC_AJ)
        .Txt(r.COD_CTA)
        .Txt(r.INFO_COMPL);
    Add(l);
}

void TBloco_M::LinhaM220(const TRegistroM220& r) {
    TLinhaTXT l = Linha("M220");
    l.Txt(IndAJToStr(r.IND_AJ))
        .Money(r.VL_AJ)
        .Txt(CodAjToStr(r.COD_AJ))
        .Txt(r.NUM_DOC)
        .Txt(r.DESCR_AJ)
        .Data(r.DT_REF);
    Add(l);
}

void TBloco_M::LinhaM230(const TRegistroM230& r) {
    TLinhaTXT l = Linha("M230");
    l.Txt(r.CNPJ)
        .Money(r.VL_VEND)
        .Money(r.VL_NAO_RECEB)
        .Money(r.VL_CONT_DIF)
        .Money(r.VL_CRED_DIF)
        .Txt(r.COD_CRED);
    Add(l);
}

// After the register code the line has 12 fields in the older layout and 15 in the newer one. The
// three added amounts sit in the middle, so the version test decides the position of every field
// from ALIQ_PIS onwards.
void TBloco_M::LinhaM210(const TRegistroM210& r) {
    TLinhaTXT l = Linha("M210");
    l.Txt(CodContToStr(r.COD_CONT)).Money(r.VL_REC_BRT).Money(r.VL_BC_CONT);
    // The base adjustments came with layout 005.
    if (Versao310())
        l.Money(r.VL_AJUS_ACRES_BC_PIS).Money(r.VL_AJUS_REDUC_BC_PIS).Money(r.VL_BC_CONT_AJUS);
    // These nine fields are common to both layouts: ALIQ_PIS is the 4th after the register code
    // without the base adjustments and the 7th with them.
    l.VDec(r.ALIQ_PIS, 4)
        .VDec(r.QUANT_BC_PIS, 3)
        .VDec(r.ALIQ_PIS_QUANT, 4)
        .Money(r.VL_CONT_APUR)
        .Money(r.VL_AJUS_ACRES)
        .Money(r.VL_AJUS_REDUC)
        .VNum(r.VL_CONT_DIFER, 2)
        .VNum(r.VL_CONT_DIFER_ANT, 2)
        .Money(r.VL_CONT_PER);
    Add(l);
}

// Seven non-cumulative amounts, four cumulative ones and the grand total, in that order. The total
// is not summed here: with VL_CONT_NC_REC 300.00, VL_CONT_CUM_REC 50.00 and VL_TOT_CONT_REC left
// at zero, the zero is what gets written.
void TBloco_M::LinhaM200(const TRegistroM200& r) {
    TLinhaTXT l = Linha("M200");
    l.Money(r.VL_TOT_CONT_NC_PER)
        .Money(r.VL_TOT_CRED_DESC)
        .Money(r.VL_TOT_CRED_DESC_ANT)
        .Money(r.VL_TOT_CONT_NC_DEV)
        .Money(r.VL_RET_NC)
        .Money(r.VL_OUT_DED_NC)
        .Money(r.VL_CONT_NC_REC)
        .Money(r.VL_TOT_CONT_CUM_PER)
        .Money(r.VL_RET_CUM)
        .Money(r.VL_OUT_DED_CUM)
        .Money(r.VL_CONT_CUM_REC)
        .Money(r.VL_TOT_CONT_REC);
    Add(l);
}

void TBloco_M::LinhaM300(const TRegistroM300& r) {
    TLinhaTXT l = Linha("M300");
    l.Txt(CodContToStr(r.COD_CONT))
        .Money(r.VL_CONT_APUR_DIFER)
        .Txt(kNatCredDesc.codigoAscii(r.NAT_CRED_DESC))
        .Money(r.VL_CRED_DESC_DIFER)
        .Money(r.VL_CONT_DIFER_ANT)
        .Txt(r.PER_APUR)
        .Data(r.DT_RECEB);
    Add(l);
}

void TBloco_M::LinhaM350(const TRegistroM350& r) {
    TLinhaTXT l = Linha("M350");
    l.Money(r.VL_TOT_FOL)
        .Money(r.VL_EXC_BC)
        .Money(r.VL_TOT_BC)
        .Money(r.ALIQ_PIS_FOL)
        .Money(r.VL_TOT_CONT_FOL);
    Add(l);
}

void TBloco_M::LinhaM410(const TRegistroM410& r) {
    TLinhaTXT l = Linha("M410");
    l.Txt(r.NAT_REC).Money(r.VL_REC).Txt(r.COD_CTA).Txt(r.DESC_COMPL);
    Add(l);
}

void TBloco_M::LinhaM400(const TRegistroM400& r) {
    TLinhaTXT l = Linha("M400");
    l.Txt(CstPisToStr(r.CST_PIS)).Money(r.VL_TOT_REC).Txt(r.COD_CTA).Txt(r.DESC_COMPL);
    Add(l);
}

void TBloco_M::LinhaM505(const TRegistroM505& r) {
    TLinhaTXT l = Linha("M505");
    l.Txt(NatBcCredToStr(r.NAT_BC_CRED))
        .Txt(CstCofinsToStr(r.CST_COFINS))
        .VNum(r.VL_BC_COFINS_TOT, 2)
        .VNum(r.VL_BC_COFINS_CUM, 2)
        .VNum(r.VL_BC_COFINS_NC, 2)
        .VNum(r.VL_BC_COFINS, 2)
        .VDec(r.QUANT_BC_COFINS_TOT, 3)
        .VDec(r.QUANT_BC_COFINS, 3)
        .Txt(r.DESC_CRED);
    Add(l);
}

void TBloco_M::LinhaM515(const TRegistroM515& r) {
    TLinhaTXT l = Linha("M515");
    l.Money(r.DET_VALOR_AJ)
        .Txt(CstCofinsToStr(r.CST_COFINS))
        .Dec(r.DET_BC_CRED, 3)
        .Dec(r.DET_ALIQ, 4)
        .Data(r.DT_OPER_AJ)
        .Txt(r.DESC_AJ)
        .Txt(r.COD_CTA)
        .Txt(r.INFO_COMPL);
    Add(l);
}

void TBloco_M::LinhaM510(const TRegistroM510& r) {
    TLinhaTXT l = Linha("M510");
    l.Txt(IndAJToStr(r.IND_AJ))
        .Money(r.VL_AJ)
        .Txt(CodAjToStr(r.COD_AJ))
        .Txt(r.NUM_DOC)
        .Txt(r.DESCR_AJ)
        .Data(r.DT_REF);
    Add(l);
}

// Same column order as M100, but the deferred credit member is called VL_CRED_DIFER here and
// VL_CRED_DIF there, which matters when code is copied between the two.
void TBloco_M::LinhaM500(const TRegistroM500& r) {
    TLinhaTXT l = Linha("M500");
    l.Txt(r.COD_CRED)
        .Txt(kIndCredOri.codigoAscii(r.IND_CRED_ORI))
        .VNum(r.VL_BC_COFINS, 2)
        .VDec(r.ALIQ_COFINS, 4)
        .VNum(r.QUANT_BC_COFINS, 2, 3)
        .VDec(r.ALIQ_COFINS_QUANT, 4)
        .Money(r.VL_CRED)
        .Money(r.VL_AJUS_ACRES)
        .Money(r.VL_AJUS_REDUC)
        .Money(r.VL_CRED_DIFER)
        .Money(r.VL_CRED_DISP)
        .Txt(kIndDescCred.codigoAscii(r.IND_DESC_CRED))
        .VNum(r.VL_CRED_DESC, 2)
        .Money(r.SLD_CRED);
    Add(l);
}

void TBloco_M::LinhaM605(const TRegistroM605& r) {
    TLinhaTXT l = Linha("M605");
    l.Txt(r.NUM_CAMPO, 2).Txt(r.COD_REC, 6).Money(r.VL_DEBITO);
    Add(l);
}

void TBloco_M::LinhaM611(const TRegistroM611& r) {
    TLinhaTXT l = Linha("M611");
    l.Txt(IndTipCoopToStr(r.IND_TIP_COOP))
        .Money(r.VL_BC_CONT_ANT_EXC_COOP)
        .Money(r.VL_EXC_COOP_GER)
        .Money(r.VL_EXC_ESP_COOP)
        .Money(r.VL_BC_CONT);
    Add(l);
}

void TBloco_M::LinhaM615(const TRegistroM615& r) {
    TLinhaTXT l = Linha("M615");
    l.Txt(IndAJToStr(r.IND_AJ_BC))
        .Money(r.VL_AJ_BC)
        .Txt(TabCodAjBaseCalcToStr(r.COD_AJ_BC))
        .Txt(r.NUM_DOC)
        .Txt(r.DESCR_AJ_BC)
        .Data(r.DT_REF)
        .Txt(r.COD_CTA)
        .Txt(r.CNPJ)
        .Txt(r.INFO_COMPL);
    Add(l);
}

void TBloco_M::LinhaM625(const TRegistroM625& r) {
    TLinhaTXT l = Linha("M625");
    l.Money(r.DET_VALOR_AJ)
        .Txt(CstCofinsToStr(r.CST_COFINS))
        .Dec(r.DET_BC_CRED, 3)
        .Dec(r.DET_ALIQ, 4)
        .Data(r.DT_OPER_AJ)
        .Txt(r.DESC_AJ)
        .Txt(r.COD_CTA)
        .Txt(r.INFO_COMPL);
    Add(l);
}

void TBloco_M::LinhaM620(const TRegistroM620& r) {
    TLinhaTXT l = Linha("M620");
    l.Txt(IndAJToStr(r.IND_AJ))
        .Money(r.VL_AJ)
        .Txt(CodAjToStr(r.COD_AJ))
        .Txt(r.NUM_DOC)
        .Txt(r.DESCR_AJ)
        .Data(r.DT_REF);
    Add(l);
}

void TBloco_M::LinhaM630(const TRegistroM630& r) {
    TLinhaTXT l = Linha("M630");
    l.Txt(r.CNPJ)
        .Money(r.VL_VEND)
        .Money(r.VL_NAO_RECEB)
        .Money(r.VL_CONT_DIF)
        .Money(r.VL_CRED_DIF)
        .Txt(r.COD_CRED);
    Add(l);
}

// Has the same two shapes as M210, 12 or 15 fields after the register code, chosen by the same
// test, so M210 and M610 lines in one file agree on the layout.
void TBloco_M::LinhaM610(const TRegistroM610& r) {
    TLinhaTXT l = Linha("M610");
    l.Txt(CodContToStr(r.COD_CONT)).Money(r.VL_REC_BRT).Money(r.VL_BC_CONT);
    // The base adjustments came with layout 005.
    if (Versao310())
        l.Money(r.VL_AJUS_ACRES_BC_COFINS).Money(r.VL_AJUS_REDUC_BC_COFINS).Money(r.VL_BC_CONT_AJUS);
    l.VDec(r.ALIQ_COFINS, 4)
        .VDec(r.QUANT_BC_COFINS, 3)
        .VDec(r.ALIQ_COFINS_QUANT, 4)
        .Money(r.VL_CONT_APUR)
        .Money(r.VL_AJUS_ACRES)
        .Money(r.VL_AJUS_REDUC)
        .VNum(r.VL_CONT_DIFER, 2)
        .VNum(r.VL_CONT_DIFER_ANT, 2)
        .Money(r.VL_CONT_PER);
    Add(l);
}

// The twelve amounts match M200 position by position; the two consolidations are filled separately
// and nothing is carried from one to the other.
void TBloco_M::LinhaM600(const TRegistroM600& r) {
    TLinhaTXT l = Linha("M600");
    l.Money(r.VL_TOT_CONT_NC_PER)
        .Money(r.VL_TOT_CRED_DESC)
        .Money(r.VL_TOT_CRED_DESC_ANT)
        .Money(r.VL_TOT_CONT_NC_DEV)
        .Money(r.VL_RET_NC)
        .Money(r.VL_OUT_DED_NC)
        .Money(r.VL_CONT_NC_REC)
        .Money(r.VL_TOT_CONT_CUM_PER)
        .Money(r.VL_RET_CUM)
        .Money(r.VL_OUT_DED_CUM)
        .Money(r.VL_CONT_CUM_REC)
        .Money(r.VL_TOT_CONT_REC);
    Add(l);
}

// Shares the contribution and credit code translations with M300, so a change to kNatCredDesc
// alters both records.
void TBloco_M::LinhaM700(const TRegistroM700& r) {
    TLinhaTXT l = Linha("M700");
    l.Txt(CodContToStr(r.COD_CONT))
        .Money(r.VL_CONT_APUR_DIFER)
        .Txt(kNatCredDesc.codigoAscii(r.NAT_CRED_DESC))
        .Money(r.VL_CRED_DESC_DIFER)
        .Money(r.VL_CONT_DIFER_ANT)
        .Txt(r.PER_APUR)
        .Data(r.DT_RECEB);
    Add(l);
}

void TBloco_M::LinhaM810(const TRegistroM810& r) {
    TLinhaTXT l = Linha("M810");
    l.Txt(r.NAT_REC).Money(r.VL_REC).Txt(r.COD_CTA).Txt(r.DESC_COMPL);
    Add(l);
}

// Written by GravaM800 before its M810 lines, which have no situation code of their own and take
// their meaning from this one.
void TBloco_M::LinhaM800(const TRegistroM800& r) {
    TLinhaTXT l = Linha("M800");
    l.Txt(CstCofinsToStr(r.CST_COFINS)).Money(r.VL_TOT_REC).Txt(r.COD_CTA).Txt(r.DESC_COMPL);
    Add(l);
}

} // namespace ortaga::fiscal::sped::epc
