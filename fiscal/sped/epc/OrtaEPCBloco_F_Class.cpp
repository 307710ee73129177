/*
 * Turns the block F tree into text lines, walking establishments first and, inside each one, the
 * lists of operations in rising register order. Each writer builds a line by chaining field calls,
 * adds it, and only then writes the children, since a child belongs to the nearest parent line
 * above it. The start of the period decides whether some revenue registers are written, and the
 * regime declared in block 0 decides whether F205 is. The lookup tables at the top convert enums
 * into layout codes. Amounts are formatted as stored; no tax is calculated here.
 */
#include "OrtaEPCBloco_F_Class.h"

#include "OrtaEPCBloco_0_Class.h"
#include "OrtaTXTUtils.h"
#include "xml/TabelaCodigos.h"

namespace ortaga::fiscal::sped::epc {

namespace {

// Presumed-profit revenue by cash or accrual (F500, F510, F525, F550) from 2012.
const QDate k2012(2012, 1, 1);

// The codes are spelled out in rows because they cannot be derived from the enum's position: the
// sequence runs from "01" to "05" and then jumps to "99". A value added to the enum needs a row
// here.
constexpr Codigo<TOrtaInd_Rec> kIndRecFLinhas[] = {{crCliente, "01"},         {crAdministradora, "02"},
                                                   {crTituloDeCredito, "03"}, {crDocumentoFiscal, "04"},
                                                   {crItemVendido, "05"},     {crOutros, "99"}};
constexpr auto kIndRecF = tabelaCodigos("TOrtaInd_Rec", kIndRecFLinhas);

// The codes keep their leading zero, which is why they are text and not numbers. As above, "99"
// takes the remaining cases.
constexpr Codigo<TOrtaIndNatRetFonte> kNatRetLinhas[] = {
    {indRetOrgAutarquiasFundFederais, "01"}, {indRetEntAdmPublicaFederal, "02"},
    {indRetPesJuridicasDireitoPri, "03"},    {indRecolhimentoSociedadeCoop, "04"},
    {indRetFabricanteMaqVeiculos, "05"},     {indOutrasRetencoes, "99"}};
constexpr auto kNatRet = tabelaCodigos("TOrtaIndNatRetFonte", kNatRetLinhas);

// Pairs the origin of a deduction with its two-character code. The row carries the meaning, so
// reordering the enum does not change what is written.
constexpr Codigo<TOrtaIndOrigemDiversas> kOriDedLinhas[] = {{indCredPreMed, "01"},
                                                            {indCredAdmRegCumulativoBeb, "02"},
                                                            {indContribSTZFM, "03"},
                                                            {indSTNaoOCFatoGeradorPres, "04"},
                                                            {indOutrasDeducoes, "99"}};
constexpr auto kOriDed = tabelaCodigos("TOrtaIndOrigemDiversas", kOriDedLinhas);

// The non-cumulative regime is "0" and the cumulative one is "1", each a single character, unlike
// the two-character codes around it.
constexpr Codigo<TOrtaIndNatDeducao> kNatDedLinhas[] = {{indNaoAcumulativa, "0"}, {indAcumulativa, "1"}};
constexpr auto kNatDed = tabelaCodigos("TOrtaIndNatDeducao", kNatDedLinhas);

// The first digit gives the revenue group and the last two the kind of credit: basic rate is
// "101", "201" and "301". The groups are not parallel, so codes cannot be computed by adding 100:
// "109" exists only in the first group and "307" only in the third.
constexpr Codigo<TOrtaCodCred> kCodCredLinhas[] = {{ccRTMIAliqBasica, "101"},
                                                   {ccRTMIAliqDiferenciada, "102"},
                                                   {ccRTMIAliqUnidProduto, "103"},
                                                   {ccRTMIEstAbertura, "104"},
                                                   {ccRTMIAquiEmbalagem, "105"},
                                                   {ccRTMIPreAgroindustria, "106"},
                                                   {ccRTMIImportacao, "108"},
                                                   {ccRTMIAtivImobiliaria, "109"},
                                                   {ccRTMIOutros, "199"},
                                                   {ccRNTMIAliqBasica, "201"},
                                                   {ccRNTMIAliqDiferenciada, "202"},
                                                   {ccRNTMIAliqUnidProduto, "203"},
                                                   {ccRNTMIEstAbertura, "204"},
                                                   {ccRNTMIAquiEmbalagem, "205"},
                                                   {ccRNTMIPreAgroindustria, "206"},
                                                   {ccRNTMIImportacao, "208"},
                                                   {ccRNTMIOutros, "299"},
                                                   {ccREAliqBasica, "301"},
                                                   {ccREAliqDiferenciada, "302"},
                                                   {ccREAliqUnidProduto, "303"},
                                                   {ccREEstAbertura, "304"},
                                                   {ccREAquiEmbalagem, "305"},
                                                   {ccREPreAgroindustria, "306"},
                                                   {ccREPreAgroindustriaPCR, "307"},
                                                   {ccREImportacao, "308"},
                                                   {ccREOutros, "399"}};
constexpr auto kCodCred = tabelaCodigos("TOrtaCodCred", kCodCredLinhas);

// Returns string literals, which live for the whole run, so the caller neither copies nor frees
// them.
const char* indNatRec(int v) {
    switch (v) {
    case 0:
        return "0";
    case 1:
        return "1";
    default:
        return "";
    }
}

} // namespace

// With no establishments the loop does nothing and the body stays empty. The reference is not
// const because the writers take a pointer to a modifiable record.
void TBloco_F::WriteArvore() {
    for (TRegistroF010& r : FAbertura->RegistroF010)
        WriteRegistroF010(&r);
}

// Writes one establishment and everything under it. The F010 line has to be added before any of
// the calls below, or the operations would come before the establishment they belong to.
void TBloco_F::WriteRegistroF010(TRegistroF010* RegF010) {
    // The number is validated before its line is composed, and the value that goes into the
    // message is the same one that goes into the line, with no correction in between.
    Check(funChecaCNPJ(RegF010->CNPJ),
          QStringLiteral("(F-010) ESTABELECIMENTO: O CNPJ \"%s\" digitado é inválido!"), {RegF010->CNPJ});
    TLinhaTXT l = Linha("F010");
    l.Txt(RegF010->CNPJ, 14);
    Add(l);
    // The calls follow the numbering of the registers, which is the order expected in the file. A
    // new register has its call inserted at its own place, not appended at the end.
    WriteRegistroF100(RegF010);
    WriteRegistroF120(RegF010);
    WriteRegistroF130(RegF010);
    WriteRegistroF150(RegF010);
    WriteRegistroF200(RegF010);
    // The test uses the start of the period and includes the first day: a period starting on
    // 2012-01-01 passes, one starting on 2011-12-31 does not. When it fails, records in the lists
    // below are skipped without a message.
    const bool desde2012 = DT_INI() >= k2012;
    if (desde2012) {
        WriteRegistroF500(RegF010);
        WriteRegistroF510(RegF010);
        WriteRegistroF525(RegF010);
        WriteRegistroF550(RegF010);
    }
    WriteRegistroF560(RegF010);
    WriteRegistroF600(RegF010);
    WriteRegistroF700(RegF010);
    WriteRegistroF800(RegF010);
}

// Writes each operation followed by its processes. In the chain the order of the calls is the
// order of the columns, and most fields share the same few methods, so two swapped calls would
// still compile and put values in the wrong column.
void TBloco_F::WriteRegistroF100(TRegistroF010* RegF010) {
    // Built once, on the first call, and shared by all records. Bases and rates in this register
    // both take four decimal places, while the operation value and the tax amounts go through
    // Money.
    static const MascaraNumero k4(u"0.0000");
    for (const TRegistroF100& r : RegF010->RegistroF100) {
        TLinhaTXT l = Linha("F100");
        l.Txt(IndTpOperacaoReceitaToStr(r.IND_OPER))
            .Txt(r.COD_PART)
            .Txt(r.COD_ITEM)
            .Data(r.DT_OPER)
            .Money(r.VL_OPER)
            .Txt(CstPisToStr(r.CST_PIS))
            .Mask(r.VL_BC_PIS, k4)
            .Mask(r.ALIQ_PIS, k4)
            .Money(r.VL_PIS)
            .Txt(CstCofinsToStr(r.CST_COFINS))
            .Mask(r.VL_BC_COFINS, k4)
            .Mask(r.ALIQ_COFINS, k4)
            .Money(r.VL_COFINS)
            .Txt(NatBcCredToStr(r.NAT_BC_CRED))
            .Txt(IndOrigCredToStr(r.IND_ORIG_CRED))
            .Txt(r.COD_CTA)
            .Txt(r.COD_CCUS)
            .Txt(r.DESC_DOC_OPER);
        // The line is added once all its fields are set and before the loop over the processes,
        // which keeps each F111 directly under its own F100.
        Add(l);
        // An operation with no process has an empty list and so writes no F111 at all.
        for (const TRegistroF111& f : r.RegistroF111)
            WriteProcesso("F111", f.NUM_PROC, f.IND_PROC);
    }
}

// Depreciation lines carry two amounts before the taxes, the charge and the part without credit,
// and the bases after them are taken from the record instead of being worked out from the two.
void TBloco_F::WriteRegistroF120(TRegistroF010* RegF010) {
    for (const TRegistroF120& r : RegF010->RegistroF120) {
        TLinhaTXT l = Linha("F120");
        // Rates take four decimals because two would lose digits: a rate of 0.65 would fit, but
        // one such as 0.1625 would not.
        l.Txt(NatBcCredToStr(r.NAT_BC_CRED))
            .Txt(IdentBemImobToStr(r.IDENT_BEM_IMOB))
            .Txt(IndOrigCredToStr(r.IND_ORIG_CRED))
            .Txt(IndUtilBemImobToStr(r.IND_UTIL_BEM_IMOB))
            .Money(r.VL_OPER_DEP)
            .Money(r.PARC_OPER_NAO_BC_CRED)
            .Txt(CstPisToStr(r.CST_PIS))
            .Money(r.VL_BC_PIS)
            .Dec(r.ALIQ_PIS, 4)
            .Money(r.VL_PIS)
            .Txt(CstCofinsToStr(r.CST_COFINS))
            .Money(r.VL_BC_COFINS)
            .Dec(r.ALIQ_COFINS, 4)
            .Money(r.VL_COFINS)
            .Txt(r.COD_CTA)
            .Txt(r.COD_CCUS)
            .Txt(r.DESC_BEM_IMOB);
        // Added here so that the F129 lines which follow refer to this asset and not to the one
        // before.
        Add(l);
        for (const TRegistroF129& f : r.RegistroF129)
            WriteProcesso("F129", f.NUM_PROC, f.IND_PROC);
    }
}

// Close to F120 in layout, but an acquisition also has its month, a credit base and the number of
// instalments. These sit between the shared identification fields and the taxes, so the two chains
// cannot be exchanged.
void TBloco_F::WriteRegistroF130(TRegistroF010* RegF010) {
    for (const TRegistroF130& r : RegF010->RegistroF130) {
        TLinhaTXT l = Linha("F130");
        // The month of acquisition is passed as text with no conversion, so whatever the caller
        // stored is what appears in the line.
        l.Txt(NatBcCredToStr(r.NAT_BC_CRED))
            .Txt(IdentBemImobToStr(r.IDENT_BEM_IMOB))
            .Txt(IndOrigCredToStr(r.IND_ORIG_CRED))
            .Txt(IndUtilBemImobToStr(r.IND_UTIL_BEM_IMOB))
            .Txt(r.MES_OPER_AQUIS)
            .Money(r.VL_OPER_AQUIS)
            .Money(r.PARC_OPER_NAO_BC_CRED, true)
            .Money(r.VL_BC_CRED)
            .Txt(IndNrParcToStr(r.IND_NR_PARC))
            .Txt(CstPisToStr(r.CST_PIS))
            .Money(r.VL_BC_PIS)
            .Dec(r.ALIQ_PIS, 4)
            .Money(r.VL_PIS)
            .Txt(CstCofinsToStr(r.CST_COFINS))
            .Money(r.VL_BC_COFINS)
            .Dec(r.ALIQ_COFINS, 4)
            .Money(r.VL_COFINS)
            .Txt(r.COD_CTA)
            .Txt(r.COD_CCUS)
            .Txt(r.DESC_BEM_IMOB);
        Add(l);
        // Processes are written per asset, inside the loop, and not gathered after the last asset.
        for (const TRegistroF139& f : r.RegistroF139)
            WriteProcesso("F139", f.NUM_PROC, f.IND_PROC);
    }
}

// Opening stock has no child register, so a record gives exactly one line.
void TBloco_F::WriteRegistroF150(TRegistroF010* RegF010) {
    for (const TRegistroF150& r : RegF010->RegistroF150) {
        TLinhaTXT l = Linha("F150");
        // The tax columns differ from those of the registers above: there is one stock base for
        // both taxes, so each tax has only its situation code, rate and credit.
        l.Txt(NatBcCredToStr(r.NAT_BC_CRED))
            .Money(r.VL_TOT_EST)
            .Money(r.EST_IMP)
            .Money(r.VL_BC_EST)
            .Money(r.VL_BC_MEN_EST)
            .Txt(CstPisToStr(r.CST_PIS))
            .Dec(r.ALIQ_PIS, 4)
            .Money(r.VL_CRED_PIS)
            .Txt(CstCofinsToStr(r.CST_COFINS))
            .Dec(r.ALIQ_COFINS, 4)
            .Money(r.VL_CRED_COFINS)
            .Txt(r.DESC_EST)
            .Txt(r.COD_CTA);
        Add(l);
    }
}

// Writes a unit sold with its costs and processes. The regime is worked out once before the loop
// because it is the same for every unit. The test reads block 0 from the outside in, so a missing
// block or opening record stops it before anything is dereferenced, and F205 is then written. Only
// a regime equal to codEscrOpIncCumulativo turns it off.
void TBloco_F::WriteRegistroF200(TRegistroF010* RegF010) {
    // The cost incurred (F205) belongs to the non-cumulative regimes.
    const bool comF205 = !(Bloco_0() && Bloco_0()->Registro0001() &&
                           Bloco_0()->Registro0001()->Registro0110.COD_INC_TRIB == codEscrOpIncCumulativo);
    for (const TRegistroF200& r : RegF010->RegistroF200) {
        TLinhaTXT l = Linha("F200");
        // The buyer's CPF or CNPJ, the contract number and the unit's descriptions go out as
        // given; this method does not validate them.
        l.Txt(r.IND_OPER)
            .Txt(r.UNID_IMOB)
            .Txt(r.IDENT_EMP)
            .Txt(r.DESC_UNID_IMOB)
            .Txt(r.NUM_CONT)
            .Txt(r.CPF_CNPJ_ADQU)
            .Data(r.DT_OPER)
            .Money(r.VL_TOT_VEND)
            .Money(r.VL_REC_ACUM)
            .Money(r.VL_TOT_REC)
            .Txt(CstPisToStr(r.CST_PIS))
            .Money(r.VL_BC_PIS)
            .Dec(r.ALIQ_PIS, 4)
            .Money(r.VL_PIS)
            .Txt(CstCofinsToStr(r.CST_COFINS))
            .Money(r.VL_BC_COFINS)
            .Dec(r.ALIQ_COFINS, 4)
            .Money(r.VL_COFINS)
            .Money(r.PERC_REC_RECEB)
            .Txt(r.IND_NAT_EMP)
            .Txt(r.INF_COMP);
        // The children come in rising order after this line. A unit with two F210 and one F211
        // gives five lines when F205 is on (F200, F205, F210, F210, F211) and four when it is off.
        Add(l);
        if (comF205) {
            // There is no test for an empty record: when the regime allows it, each unit gets its
            // F205 even if no cost was filled in. The reference avoids copying the record.
            const TRegistroF205& f = r.RegistroF205;
            TLinhaTXT c = Linha("F205");
            // All the PIS figures come before the COFINS ones, each group opened by its situation
            // code. The five cost amounts in front are common to both taxes.
            c.Money(f.VL_CUS_INC_ACUM_ANT)
                .Money(f.VL_CUS_INC_PER_ESC)
                .Money(f.VL_CUS_INC_ACUM)
                .Money(f.VL_EXC_BC_CUS_INC_ACUM)
                .Money(f.VL_BC_CUS_INC)
                .Txt(CstPisToStr(f.CST_PIS))
                .Dec(f.ALIQ_PIS, 4)
                .Money(f.VL_CRED_PIS_ACUM)
                .Money(f.VL_CRED_PIS_DESC_ANT)
                .Money(f.VL_CRED_PIS_DESC)
                .Money(f.VL_CRED_PIS_DESC_FUT)
                .Txt(CstCofinsToStr(f.CST_COFINS))
                .Dec(f.ALIQ_COFINS, 4)
                .Money(f.VL_CRED_COFINS_ACUM)
                .Money(f.VL_CRED_COFINS_DESC_ANT)
                .Money(f.VL_CRED_COFINS_DESC)
                .Money(f.VL_CRED_COFINS_DESC_FUT);
            Add(c);
        }
        // Not subject to the regime test above, so budgeted costs are written whenever the list
        // has records.
        for (const TRegistroF210& f : r.RegistroF210) {
            TLinhaTXT c = Linha("F210");
            c.Money(f.VL_CUS_ORC)
                .Money(f.VL_EXC)
                .Money(f.VL_CUS_ORC_AJU)
                .Money(f.VL_BC_CRED)
                .Txt(CstPisToStr(f.CST_PIS))
                .Dec(f.ALIQ_PIS, 4)
                .Money(f.VL_CRED_PIS_UTIL)
                .Txt(CstCofinsToStr(f.CST_COFINS))
                .Dec(f.ALIQ_COFINS, 4)
                .Money(f.VL_CRED_COFINS_UTIL);
            Add(c);
        }
        // Processes of the unit come last, after both kinds of cost, as their number is the
        // highest of the three.
        for (const TRegistroF211& f : r.RegistroF211)
            WriteProcesso("F211", f.NUM_PROC, f.IND_PROC);
    }
}

// Cash-basis revenue by rate. It is reached only for periods that pass the date test in
// WriteRegistroF010, so a direct call from elsewhere would bypass that rule.
void TBloco_F::WriteRegistroF500(TRegistroF010* RegF010) {
    for (const TRegistroF500& r : RegF010->RegistroF500) {
        TLinhaTXT l = Linha("F500");
        // Bases are given two decimals and rates four. The discount comes before the base in each
        // tax, but it is not subtracted here: the stored base must already be net of it.
        l.Money(r.VL_REC_CAIXA)
            .Txt(CstPisToStr(r.CST_PIS))
            .Money(r.VL_DESC_PIS)
            .Dec(r.VL_BC_PIS, 2)
            .Dec(r.ALIQ_PIS, 4)
            .Money(r.VL_PIS)
            .Txt(CstCofinsToStr(r.CST_COFINS))
            .Money(r.VL_DESC_COFINS)
            .Dec(r.VL_BC_COFINS, 2)
            .Dec(r.ALIQ_COFINS, 4)
            .Money(r.VL_COFINS)
            .Txt(r.COD_MOD)
            .Int(r.CFOP, 4, true)
            .Txt(r.COD_CTA)
            .Txt(r.INFO_COMPL);
        Add(l);
        for (const TRegistroF509& f : r.RegistroF509)
            WriteProcesso("F509", f.NUM_PROC, f.IND_PROC);
    }
}

// Cash-basis revenue by quantity. The columns line up with F500 one for one, with quantity and
// unit rate where that register has base and percentage.
void TBloco_F::WriteRegistroF510(TRegistroF010* RegF010) {
    for (const TRegistroF510& r : RegF010->RegistroF510) {
        TLinhaTXT l = Linha("F510");
        l.Money(r.VL_REC_CAIXA)
            .Txt(CstPisToStr(r.CST_PIS))
            .Money(r.VL_DESC_PIS)
            .Money(r.QUANT_BC_PIS)
            .Money(r.ALIQ_PIS_QUANT)
            .Money(r.VL_PIS)
            .Txt(CstCofinsToStr(r.CST_COFINS))
            .Money(r.VL_DESC_COFINS)
            .Money(r.QUANT_BC_COFINS)
            .Money(r.ALIQ_COFINS_QUANT)
            .Money(r.VL_COFINS)
            .Txt(r.COD_MOD)
            .Int(r.CFOP, 4)
            .Txt(r.COD_CTA)
            .Txt(r.INFO_COMPL);
        Add(l);
        for (const TRegistroF519& f : r.RegistroF519)
            WriteProcesso("F519", f.NUM_PROC, f.IND_PROC);
    }
}

// Details the receipts behind the cash-basis revenue, one line each and with no children.
void TBloco_F::WriteRegistroF525(TRegistroF010* RegF010) {
    for (const TRegistroF525& r : RegF010->RegistroF525) {
        TLinhaTXT l = Linha("F525");
        // INFO_COMPL comes before COD_CTA in this register, the reverse of F500 and F550, so the
        // tail of another chain cannot be copied here.
        l.Money(r.VL_REC)
            .Txt(kIndRecF.codigoAscii(r.IND_REC))
            .Txt(r.CNPJ_CPF)
            .Txt(r.NUM_DOC)
            .Txt(r.COD_ITEM)
            .Money(r.VL_REC_DET)
            .Txt(CstPisToStr(r.CST_PIS))
            .Txt(CstCofinsToStr(r.CST_COFINS))
            .Txt(r.INFO_COMPL)
            .Txt(r.COD_CTA);
        Add(l);
    }
}

// Accrual-basis revenue by rate. The columns match F500 except for the first, which holds the
// revenue earned instead of the revenue received.
void TBloco_F::WriteRegistroF550(TRegistroF010* RegF010) {
    for (const TRegistroF550& r : RegF010->RegistroF550) {
        TLinhaTXT l = Linha("F550");
        l.Money(r.VL_REC_COMP)
            .Txt(CstPisToStr(r.CST_PIS))
            .Money(r.VL_DESC_PIS)
            .Dec(r.VL_BC_PIS, 2)
            .Dec(r.ALIQ_PIS, 4)
            .Money(r.VL_PIS)
            .Txt(CstCofinsToStr(r.CST_COFINS))
            .Money(r.VL_DESC_COFINS)
            .Dec(r.VL_BC_COFINS, 2)
            .Dec(r.ALIQ_COFINS, 4)
            .Money(r.VL_COFINS)
            .Txt(r.COD_MOD)
            .Int(r.CFOP, 4, true)
            .Txt(r.COD_CTA)
            .Txt(r.INFO_COMPL);
        Add(l);
        // The process number padded to 20 and its origin on one character ("0" when none).
        for (const TRegistroF559& f : r.RegistroF559) {
            // The one process line in this file built in place; the other registers hand the same
            // two fields to WriteProcesso. The widths 20 and 1 are set here, so a change to
            // WriteProcesso does not affect F559.
            TLinhaTXT c = Linha("F559");
            c.Txt(f.NUM_PROC, 20).Txt(OrigemProcessoToStr(f.IND_PROC), 1);
            Add(c);
        }
    }
}

// Accrual-basis revenue by quantity. Quantities take three decimals and unit rates four, so a
// quantity of 12.5 is given as 12 and 500 thousandths, where F550 would show a base with two
// decimals.
void TBloco_F::WriteRegistroF560(TRegistroF010* RegF010) {
    for (const TRegistroF560& r : RegF010->RegistroF560) {
        TLinhaTXT l = Linha("F560");
        l.Money(r.VL_REC_COMP)
            .Txt(CstPisToStr(r.CST_PIS))
            .Money(r.VL_DESC_PIS)
            .Dec(r.QUANT_BC_PIS, 3)
            .Dec(r.ALIQ_PIS_QUANT, 4)
            .Money(r.VL_PIS)
            .Txt(CstCofinsToStr(r.CST_COFINS))
            .Money(r.VL_DESC_COFINS)
            .Dec(r.QUANT_BC_COFINS, 3)
            .Dec(r.ALIQ_COFINS_QUANT, 4)
            .Money(r.VL_COFINS)
            .Txt(r.COD_MOD)
            .Int(r.CFOP, 4, true)
            .Txt(r.COD_CTA)
            .Txt(r.INFO_COMPL);
        Add(l);
        for (const TRegistroF569& f : r.RegistroF569)
            WriteProcesso("F569", f.NUM_PROC, f.IND_PROC);
    }
}

// Withholdings have no child register, so one record makes one line. The indicators go through the
// conversions at the top of the file, while the revenue code and IND_DEC are already text and pass
// through unchanged.
void TBloco_F::WriteRegistroF600(TRegistroF010* RegF010) {
    for (const TRegistroF600& r : RegF010->RegistroF600) {
        TLinhaTXT l = Linha("F600");
        l.Txt(kNatRet.codigoAscii(r.IND_NAT_RET))
            .Data(r.DT_RET)
            .Dec(r.VL_BC_RET, 4)
            .Money(r.VL_RET)
            .Txt(r.COD_REC)
            .Txt(indNatRec(r.IND_NAT_REC))
            .Txt(r.CNPJ)
            .Money(r.VL_RET_PIS)
            .Money(r.VL_RET_COFINS)
            .Txt(r.IND_DEC);
        Add(l);
    }
}

// Both indicators are looked up in their tables, so a default record starts with "01" and "0". The
// two deductions are written before the base they were calculated on, which is easy to reverse
// when editing.
void TBloco_F::WriteRegistroF700(TRegistroF010* RegF010) {
    for (const TRegistroF700& r : RegF010->RegistroF700) {
        TLinhaTXT l = Linha("F700");
        l.Txt(kOriDed.codigoAscii(r.IND_ORI_DED))
            .Txt(kNatDed.codigoAscii(r.IND_NAT_DED))
            .Money(r.VL_DED_PIS)
            .Money(r.VL_DED_COFINS)
            .Money(r.VL_BC_OPER)
            .Txt(r.CNPJ)
            .Txt(r.INF_COMP);
        Add(l);
    }
}

// Credits taken over in a succession event, the last register of the establishment. After it,
// control returns to WriteArvore, which moves on to the next F010.
void TBloco_F::WriteRegistroF800(TRegistroF010* RegF010) {
    for (const TRegistroF800& r : RegF010->RegistroF800) {
        TLinhaTXT l = Linha("F800");
        // The credit type comes from the three-digit table, while the kind of event is free text
        // from the caller and is not checked against any list.
        l.Txt(r.IND_NAT_EVEN)
            .Data(r.DT_EVEN)
            .Txt(r.CNPJ_SUCED)
            .Txt(r.PA_CONT_CRED)
            .Txt(kCodCred.codigoAscii(r.COD_CRED))
            .Money(r.VL_CRED_PIS)
            .Money(r.VL_CRED_COFINS)
            .Money(r.PER_CRED_CIS);
        Add(l);
    }
}

} // namespace ortaga::fiscal::sped::epc
