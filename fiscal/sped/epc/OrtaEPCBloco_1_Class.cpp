/*
 * Turns the record tree under FAbertura into the text lines of Block 1. WriteArvore walks the
 * top-level lists in ascending register code; a register with children goes to a Grava method,
 * which writes the parent before its children, and the others go straight to a Linha method. A
 * Linha method builds one line from its register code, appends the fields in layout order and
 * hands the line to Add. The PIS registers (1100 to 1300) and the COFINS registers (1500 to 1700)
 * run in parallel, so a change to one family often has a twin in the other.
 */
#include "OrtaEPCBloco_1_Class.h"

namespace ortaga::fiscal::sped::epc {

namespace {

// The credit split by market (1102, 1502) belongs to the CSTs of credit apportioned between revenues.
bool CstComCreditoExportacao(int cst) {
    // Both ranges include their ends: 53 and 56 pass, 52 and 57 do not, 63 passes again. Codes 50
    // to 52 and 60 to 62 tie the credit to one kind of revenue, so there is nothing to split for
    // them.
    return (cst >= 53 && cst <= 56) || (cst >= 63 && cst <= 66);
}

} // namespace

// The records are read through const references and the lists stay filled, so a second walk would
// write the same records again. An empty list simply contributes no lines.
void TBloco_1::WriteArvore() {
    // FAbertura is dereferenced without a check, so the opening record has to exist before the
    // walk starts.
    const TRegistro1001& b = *FAbertura;
    for (const TRegistro1010& r : b.Registro1010)
        Grava1010(r);
    for (const TRegistro1020& r : b.Registro1020)
        Linha1020(r);
    for (const TRegistro1050& r : b.Registro1050)
        Linha1050(r);
    // This branch goes three levels deep: 1100, then its 1101 records, then the 1102 of a 1101
    // whose CST calls for it.
    for (const TRegistro1100& r : b.Registro1100)
        Grava1100(r);
    for (const TRegistro1200& r : b.Registro1200)
        Grava1200(r);
    for (const TRegistro1300& r : b.Registro1300)
        Linha1300(r);
    // The COFINS half starts here and repeats the shape of 1100 to 1300 with the same Grava and
    // Linha split.
    for (const TRegistro1500& r : b.Registro1500)
        Grava1500(r);
    for (const TRegistro1600& r : b.Registro1600)
        Grava1600(r);
    for (const TRegistro1700& r : b.Registro1700)
        Linha1700(r);
    for (const TRegistro1800& r : b.Registro1800)
        Grava1800(r);
    for (const TRegistro1900& r : b.Registro1900)
        Linha1900(r);
}

// A child line carries no key of its parent; it belongs to the 1010 line above it. That is why the
// 1011 lines follow at once, before the next 1010.
void TBloco_1::Grava1010(const TRegistro1010& r) {
    Linha1010(r);
    for (const TRegistro1011& f : r.Registro1011)
        Linha1011(f);
}

void TBloco_1::Grava1101(const TRegistro1101& r) {
    Linha1101(r);
    // Registro1102 is a single member and not a list, so it exists for each 1101 and the CST alone
    // decides whether it is written. With CST 53 the line goes out even if the caller left the
    // split untouched; with CST 50 it stays out even if the split was filled.
    if (CstComCreditoExportacao(r.CST_PIS))
        Linha1102(r.Registro1102);
}

void TBloco_1::Grava1100(const TRegistro1100& r) {
    Linha1100(r);
    for (const TRegistro1101& f : r.Registro1101)
        Grava1101(f);
}

void TBloco_1::Grava1200(const TRegistro1200& r) {
    Linha1200(r);
    // The two child lists are written one after the other, not interleaved: all 1210 lines of this
    // 1200 come before its first 1220.
    for (const TRegistro1210& f : r.Registro1210)
        Linha1210(f);
    for (const TRegistro1220& f : r.Registro1220)
        Linha1220(f);
}

void TBloco_1::Grava1501(const TRegistro1501& r) {
    Linha1501(r);
    // The same test as in Grava1101, but on the COFINS code. The two are independent, so a 1102
    // line does not imply a 1502 line.
    if (CstComCreditoExportacao(r.CST_COFINS))
        Linha1502(r.Registro1502);
}

void TBloco_1::Grava1500(const TRegistro1500& r) {
    Linha1500(r);
    for (const TRegistro1501& f : r.Registro1501)
        Grava1501(f);
}

void TBloco_1::Grava1600(const TRegistro1600& r) {
    Linha1600(r);
    // As under 1200, all 1610 lines of this parent precede its 1620 lines.
    for (const TRegistro1610& f : r.Registro1610)
        Linha1610(f);
    for (const TRegistro1620& f : r.Registro1620)
        Linha1620(f);
}

void TBloco_1::Grava1800(const TRegistro1800& r) {
    Linha1800(r);
    for (const TRegistro1809& f : r.Registro1809)
        Linha1809(f);
}

// The tax values come as two sets of eight fields, PIS then COFINS, and then the same eight with
// the suffix _SUSP. Only position tells the sets apart in the file, so swapping two calls would
// still compile and put a value in the wrong column.
void TBloco_1::Linha1011(const TRegistro1011& r) {
    TLinhaTXT l = Linha("1011");
    // The result of the chain is discarded, so the calls fill l itself; Add must come after the
    // last field.
    l.Txt(r.REG_REF)
        .Txt(r.CHAVE_DOC)
        .Txt(r.COD_PART)
        .Txt(r.COD_ITEM)
        .Data(r.DT_OPER)
        .Money(r.VL_OPER)
        .Int(r.CST_PIS, 2)
        .VDec(r.VL_BC_PIS, 4)
        .VDec(r.ALIQ_PIS, 4)
        .VDec(r.VL_PIS, 2)
        .Int(r.CST_COFINS, 2)
        .VDec(r.VL_BC_COFINS, 4)
        .VDec(r.ALIQ_COFINS, 4)
        .VDec(r.VL_COFINS, 2)
        .Int(r.CST_PIS_SUSP, 2)
        .VDec(r.VL_BC_PIS_SUSP, 4)
        .VDec(r.ALIQ_PIS_SUSP, 4)
        .VDec(r.VL_PIS_SUSP, 2)
        .Int(r.CST_COFINS_SUSP, 2)
        .VDec(r.VL_BC_COFINS_SUSP, 4)
        .VDec(r.ALIQ_COFINS_SUSP, 4)
        .VDec(r.VL_COFINS_SUSP, 2)
        .Txt(r.COD_CTA)
        .Txt(r.COD_CCUS)
        .Txt(r.DESC_DOC_OPER);
    Add(l);
}

void TBloco_1::Linha1010(const TRegistro1010& r) {
    TLinhaTXT l = Linha("1010");
    l.Txt(r.NUM_PROC)
        .Txt(r.ID_SEC_JUD)
        .Txt(r.ID_VARA)
        .Int(r.IND_NAT_ACAO, 2)
        .Txt(r.DESC_DEC_JUD)
        .Data(r.DT_SENT_JUD);
    Add(l);
}

void TBloco_1::Linha1020(const TRegistro1020& r) {
    TLinhaTXT l = Linha("1020");
    l.Txt(r.NUM_PROC).Int(r.IND_NAT_ACAO, 2).Data(r.DT_DEC_ADM);
    Add(l);
}

void TBloco_1::Linha1050(const TRegistro1050& r) {
    TLinhaTXT l = Linha("1050");
    // The total is written as supplied and is not summed from the eleven CST amounts after it: a
    // total of 100.00 with 60.00 under CST 01 and 30.00 under CST 02 goes out as exactly those
    // figures. The two indicators are enumerations and are turned into their file codes by the
    // table functions.
    l.Data(r.DT_REF)
        .Txt(TabCodAjBaseCalcToStr(r.IND_AJ_BC))
        .Txt(r.CNPJ, 14)
        .Money(r.VL_AJ_TOT)
        .Money(r.VL_AJ_CST01)
        .Money(r.VL_AJ_CST02)
        .Money(r.VL_AJ_CST03)
        .Money(r.VL_AJ_CST04)
        .Money(r.VL_AJ_CST05)
        .Money(r.VL_AJ_CST06)
        .Money(r.VL_AJ_CST07)
        .Money(r.VL_AJ_CST08)
        .Money(r.VL_AJ_CST09)
        .Money(r.VL_AJ_CST49)
        .Money(r.VL_AJ_CST99)
        .Txt(IndicadorApropAjusteToStr(r.IND_APROP))
        .Txt(r.NUM_REC)
        .Txt(r.INFO_COMPL);
    Add(l);
}

void TBloco_1::Linha1102(const TRegistro1102& r) {
    TLinhaTXT l = Linha("1102");
    // The credit is given in three parts: taxed domestic revenue, untaxed domestic revenue and
    // export. Nothing here compares their sum with VL_PIS of the 1101 above.
    l.VDec(r.VL_CRED_PIS_TRIB_MI, 2).VDec(r.VL_CRED_PIS_NT_MI, 2).VDec(r.VL_CRED_PIS_EXP, 2);
    Add(l);
}

void TBloco_1::Linha1101(const TRegistro1101& r) {
    TLinhaTXT l = Linha("1101");
    // CST_PIS is a plain number in this register, which lets Grava1101 test it against ranges.
    // Fields are the same and in the same order as in Linha1501, with PIS in place of COFINS.
    l.Txt(r.COD_PART)
        .Txt(r.COD_ITEM)
        .Txt(r.COD_MOD)
        .Txt(r.SER)
        .Txt(r.SUB_SER)
        .Int(r.NUM_DOC)
        .Data(r.DT_OPER)
        .Txt(r.CHV_NFE)
        .Money(r.VL_OPER)
        .Int(r.CFOP, 4)
        .Txt(r.NAT_BC_CRED)
        .Int(r.IND_ORIG_CRED)
        .Int(r.CST_PIS, 2)
        .Dec(r.VL_BC_PIS, 3)
        .Dec(r.ALIQ_PIS, 4)
        .Money(r.VL_PIS)
        .Txt(r.COD_CTA)
        .Txt(r.COD_CCUS)
        .Txt(r.DESC_COMPL)
        .Int(r.PER_ESCRIT, 6)
        .Txt(r.CNPJ);
    Add(l);
}

void TBloco_1::Linha1100(const TRegistro1100& r) {
    TLinhaTXT l = Linha("1100");
    // Periods are numbers of month and year, hence the width of 6: January 2024 is 12024 as an
    // int, while the layout wants 012024. Totals and the closing balance are the caller's figures;
    // no field is derived from another here.
    l.Int(r.PER_APU_CRED, 6)
        .Int(r.ORIG_CRED, 2)
        .Txt(r.CNPJ_SUC)
        .Int(r.COD_CRED, 3)
        .Money(r.VL_CRED_APU)
        .Money(r.VL_CRED_EXT_APU)
        .Money(r.VL_TOT_CRED_APU)
        .Money(r.VL_CRED_DESC_PA_ANT)
        .Money(r.VL_CRED_PER_PA_ANT)
        .Money(r.VL_CRED_DCOMP_PA_ANT)
        .Money(r.SD_CRED_DISP_EFD)
        .Money(r.VL_CRED_DESC_EFD)
        .Money(r.VL_CRED_PER_EFD)
        .Money(r.VL_CRED_DCOMP_EFD)
        .Money(r.VL_CRED_TRANS)
        .Money(r.VL_CRED_OUT)
        .Money(r.SLD_CRED_FIM);
    Add(l);
}

void TBloco_1::Linha1210(const TRegistro1210& r) {
    TLinhaTXT l = Linha("1210");
    // Here the CST is an enumeration and goes through CstPisToStr, unlike the numeric CST_PIS of
    // 1101.
    l.Txt(r.CNPJ)
        .Txt(CstPisToStr(r.CST_PIS))
        .Txt(r.COD_PART)
        .Data(r.DT_OPER)
        .Money(r.VL_OPER)
        .Money(r.VL_BC_PIS)
        .Money(r.ALIQ_PIS)
        .Money(r.VL_PIS)
        .Txt(r.COD_CTA)
        .Txt(r.DESC_COMPL);
    Add(l);
}

void TBloco_1::Linha1220(const TRegistro1220& r) {
    TLinhaTXT l = Linha("1220");
    // Names the credit used by its period, origin and code, the same three values that identify it
    // in a 1100 line, with the same widths.
    l.Int(r.PER_APU_CRED, 6).Int(r.ORIG_CRED, 2).Int(r.COD_CRED, 3).Money(r.VL_CRED);
    Add(l);
}

void TBloco_1::Linha1200(const TRegistro1200& r) {
    TLinhaTXT l = Linha("1200");
    // The amounts are PIS figures; Linha1600 has the same field order, with the COFINS credit in
    // the fourth place.
    l.Int(r.PER_APUR_ANT, 6)
        .Txt(r.NAT_CONT_REC)
        .Money(r.VL_CONT_APUR)
        .Money(r.VL_CRED_PIS_DESC)
        .Money(r.VL_CONT_DEV)
        .Money(r.VL_OUT_DED)
        .Money(r.VL_CONT_EXT)
        .Money(r.VL_MUL)
        .Money(r.VL_JUR)
        .Data(r.DT_RECOL);
    Add(l);
}

void TBloco_1::Linha1300(const TRegistro1300& r) {
    TLinhaTXT l = Linha("1300");
    // Field for field the same layout as Linha1700; only the register code and the tax it stands
    // for differ.
    l.Int(r.IND_NAT_RET, 2)
        .Int(r.PR_REC_RET, 6)
        .Money(r.VL_RET_APU)
        .Money(r.VL_RET_DED)
        .Money(r.VL_RET_PER)
        .Money(r.VL_RET_DCOMP)
        .Money(r.SLD_RET);
    Add(l);
}

void TBloco_1::Linha1502(const TRegistro1502& r) {
    TLinhaTXT l = Linha("1502");
    l.VDec(r.VL_CRED_COFINS_TRIB_MI, 2).VDec(r.VL_CRED_COFINS_NT_MI, 2).VDec(r.VL_CRED_COFINS_EXP, 2);
    Add(l);
}

void TBloco_1::Linha1501(const TRegistro1501& r) {
    TLinhaTXT l = Linha("1501");
    // Twin of Linha1101: a field added or moved in one normally has to be matched in the other.
    l.Txt(r.COD_PART)
        .Txt(r.COD_ITEM)
        .Txt(r.COD_MOD)
        .Txt(r.SER)
        .Txt(r.SUB_SER)
        .Int(r.NUM_DOC)
        .Data(r.DT_OPER)
        .Txt(r.CHV_NFE)
        .Money(r.VL_OPER)
        .Int(r.CFOP, 4)
        .Txt(r.NAT_BC_CRED)
        .Int(r.IND_ORIG_CRED)
        .Int(r.CST_COFINS, 2)
        .Dec(r.VL_BC_COFINS, 3)
        .Dec(r.ALIQ_COFINS, 4)
        .Money(r.VL_COFINS)
        .Txt(r.COD_CTA)
        .Txt(r.COD_CCUS)
        .Txt(r.DESC_COMPL)
        .Int(r.PER_ESCRIT, 6)
        .Txt(r.CNPJ);
    Add(l);
}

void TBloco_1::Linha1500(const TRegistro1500& r) {
    TLinhaTXT l = Linha("1500");
    // Twin of Linha1100, with the same seventeen fields in the same order.
    l.Int(r.PER_APU_CRED, 6)
        .Int(r.ORIG_CRED, 2)
        .Txt(r.CNPJ_SUC)
        .Int(r.COD_CRED, 3)
        .Money(r.VL_CRED_APU)
        .Money(r.VL_CRED_EXT_APU)
        .Money(r.VL_TOT_CRED_APU)
        .Money(r.VL_CRED_DESC_PA_ANT)
        .Money(r.VL_CRED_PER_PA_ANT)
        .Money(r.VL_CRED_DCOMP_PA_ANT)
        .Money(r.SD_CRED_DISP_EFD)
        .Money(r.VL_CRED_DESC_EFD)
        .Money(r.VL_CRED_PER_EFD)
        .Money(r.VL_CRED_DCOMP_EFD)
        .Money(r.VL_CRED_TRANS)
        .Money(r.VL_CRED_OUT)
        .Money(r.SLD_CRED_FIM);
    Add(l);
}

void TBloco_1::Linha1610(const TRegistro1610& r) {
    TLinhaTXT l = Linha("1610");
    // The COFINS code goes through its own table function, since its enumeration is a separate
    // type from the PIS one.
    l.Txt(r.CNPJ)
        .Txt(CstCofinsToStr(r.CST_COFINS))
        .Txt(r.COD_PART)
        .Data(r.DT_OPER)
        .Money(r.VL_OPER)
        .Dec(r.VL_BC_COFINS, 3)
        .Dec(r.ALIQ_COFINS, 4)
        .Money(r.VL_COFINS)
        .Txt(r.COD_CTA)
        .Txt(r.DESC_COMPL);
    Add(l);
}

void TBloco_1::Linha1620(const TRegistro1620& r) {
    TLinhaTXT l = Linha("1620");
    l.Int(r.PER_APU_CRED, 6).Int(r.ORIG_CRED, 2).Int(r.COD_CRED, 3).Money(r.VL_CRED);
    Add(l);
}

void TBloco_1::Linha1600(const TRegistro1600& r) {
    TLinhaTXT l = Linha("1600");
    l.Int(r.PER_APUR_ANT, 6)
        .Txt(r.NAT_CONT_REC)
        .Money(r.VL_CONT_APUR)
        .Money(r.VL_CRED_COFINS_DESC)
        .Money(r.VL_CONT_DEV)
        .Money(r.VL_OUT_DED)
        .Money(r.VL_CONT_EXT)
        .Money(r.VL_MUL)
        .Money(r.VL_JUR)
        .Data(r.DT_RECOL);
    Add(l);
}

void TBloco_1::Linha1700(const TRegistro1700& r) {
    TLinhaTXT l = Linha("1700");
    l.Int(r.IND_NAT_RET, 2)
        .Int(r.PR_REC_RET, 6)
        .Money(r.VL_RET_APU)
        .Money(r.VL_RET_DED)
        .Money(r.VL_RET_PER)
        .Money(r.VL_RET_DCOMP)
        .Money(r.SLD_RET);
    Add(l);
}

void TBloco_1::Linha1809(const TRegistro1809& r) {
    TLinhaTXT l = Linha("1809");
    // The origin of the process is an enumeration and needs its file code, while the process
    // number is written as given.
    l.Txt(r.NUM_PROC).Txt(OrigemProcessoToStr(r.IND_PROC));
    Add(l);
}

void TBloco_1::Linha1800(const TRegistro1800& r) {
    TLinhaTXT l = Linha("1800");
    l.Txt(r.INC_IMOB)
        .Money(r.REC_RECEB_RET)
        .Money(r.REC_FIN_RET)
        .Money(r.BC_RET)
        .Money(r.ALIQ_RET)
        .Money(r.VL_REC_UNI)
        .Data(r.DT_REC_UNI)
        .Txt(r.COD_REC);
    Add(l);
}

void TBloco_1::Linha1900(const TRegistro1900& r) {
    TLinhaTXT l = Linha("1900");
    // This register carries both tax codes in one line, so both table functions are used. CFOP is
    // the one Int call in this class that passes a third argument; keep it when the chain is
    // edited.
    l.Txt(r.CNPJ)
        .Txt(r.COD_MOD)
        .Txt(r.SER)
        .Txt(r.SUB_SER)
        .Txt(CodSitFToStr(r.COD_SIT))
        .Money(r.VL_TOT_REC)
        .Int(r.QUANT_DOC)
        .Txt(CstPisToStr(r.CST_PIS))
        .Txt(CstCofinsToStr(r.CST_COFINS))
        .Int(r.CFOP, 4, true)
        .Txt(r.INF_COMPL)
        .Txt(r.COD_CTA);
    Add(l);
}

} // namespace ortaga::fiscal::sped::epc
