// Block C: consumer, fiscal-device, utility-service and SAT documents of an establishment.
#include "OrtaEPCBloco_C_Class.h"

#include "OrtaEPCBloco_0_Class.h"

namespace ortaga::fiscal::sped::epc {

namespace {

// SAT documents (the CF-e and its daily consolidation) enter the file from May 2015.
const QDate kSat(2015, 5, 1);

// The five PIS or COFINS values of a fiscal-device line. With a hook, each is written even when not
// given (as zero) unless its flag asks for an empty field; without one, a value not given is empty.
void cincoValores(TLinhaTXT& l, bool comGancho, const bool (&nulo)[5], const OptDecimal& base,
                  const OptDecimal& aliq, const OptDecimal& quant, const OptDecimal& aliqQuant,
                  const OptDecimal& valor) {
    // The caller passes whether a hook is set, not what it answered, so the mere presence of a
    // hook changes the line. With base 100 and rate 1.65 given and nothing else, this branch with
    // all flags false writes zeros for quantity, rate per quantity and value, and the other branch
    // leaves those three empty.
    if (comGancho) {
        // The flagged calls take a plain number and not an optional, so a missing value has to
        // become a zero before it gets there.
        const NumeroExato zero;
        l.Dec(base.value_or(zero), 2, nulo[0])
            .Dec(aliq.value_or(zero), 4, nulo[1])
            .Dec(quant.value_or(zero), 3, nulo[2])
            .Dec(aliqQuant.value_or(zero), 4, nulo[3])
            .Money(valor.value_or(zero), nulo[4]);
    } else {
        // The same five fields in the same order as above, since the column positions may not
        // depend on the hook. The optionals are passed on as they are, so that a missing value can
        // still be told from a zero.
        l.VDec(base, 2).VDec(aliq, 4).VDec(quant, 3).VDec(aliqQuant, 4).VDec(valor, 2);
    }
}

// Used by the C870 and C880 lines, where a number that is not given goes out as zero and not as an
// empty field. A value that is given passes through unchanged.
NumeroExato ou0(const OptDecimal& v) {
    return v.value_or(NumeroExato());
}

} // namespace

// Writes each summary as a C380 line, then all its PIS lines (C381), then all its COFINS lines
// (C385). A summary with two of each gives C380, C381, C381, C385, C385. Fields have no names in
// the file, only positions, so the order of the chained calls is the layout.
void TBloco_C::WriteRegistroC380(TRegistroC010* RegC010) {
    for (const TRegistroC380& r : RegC010->RegistroC380) {
        TLinhaTXT l = Linha("C380");
        l.Txt(r.COD_MOD, 2)
            .Data(r.DT_DOC_INI)
            .Data(r.DT_DOC_FIN)
            .Int(r.NUM_DOC_INI, 6, true)
            .Int(r.NUM_DOC_FIN, 6, true)
            .Money(r.VL_DOC)
            .Money(r.VL_DOC_CANC);
        // The parent has to go in before its children: the file holds no explicit link, and a C381
        // belongs to the nearest C380 above it.
        Add(l);
        for (const TRegistroC381& f : r.RegistroC381) {
            TLinhaTXT c = Linha("C381");
            // Only the item value is written as a plain amount. Base, rates, quantity and
            // contribution may be left out, so an item taxed by quantity can leave base and
            // percentage empty, and the reverse.
            c.Txt(CstPisToStr(f.CST_PIS))
                .Txt(f.COD_ITEM)
                .Money(f.VL_ITEM)
                .VNum(f.VL_BC_PIS, 2)
                .VDec(f.ALIQ_PIS, 4)
                .VNum(f.QUANT_BC_PIS, 2, 3)
                .VDec(f.ALIQ_PIS_QUANT, 4)
                .VNum(f.VL_PIS, 2)
                .Txt(f.COD_CTA);
            Add(c);
        }
        for (const TRegistroC385& f : r.RegistroC385) {
            TLinhaTXT c = Linha("C385");
            c.Txt(CstCofinsToStr(f.CST_COFINS))
                .Txt(f.COD_ITEM)
                .Money(f.VL_ITEM)
                .VNum(f.VL_BC_COFINS, 2)
                .VDec(f.ALIQ_COFINS, 4)
                .VNum(f.QUANT_BC_COFINS, 2, 3)
                .VDec(f.ALIQ_COFINS_QUANT, 4)
                .VNum(f.VL_COFINS, 2)
                .Txt(f.COD_CTA);
            Add(c);
        }
    }
    // Emptied once written, so a second pass over the same establishment does not repeat these
    // lines. An exception inside the loop skips this step and leaves the records in place.
    RegC010->RegistroC380.Clear();
}

// Unlike C380, one child type covers both contributions: each C396 carries the PIS fields and then
// the COFINS fields of the same item, so there is no separate COFINS child to keep in step.
void TBloco_C::WriteRegistroC395(TRegistroC010* RegC010) {
    for (const TRegistroC395& r : RegC010->RegistroC395) {
        TLinhaTXT l = Linha("C395");
        l.Txt(r.COD_MOD)
            .Txt(r.COD_PART)
            .Txt(r.SER)
            .Txt(r.SUB_SER)
            .Txt(r.NUM_DOC)
            .Data(r.DT_DOC)
            .Money(r.VL_DOC);
        Add(l);
        for (const TRegistroC396& f : r.RegistroC396) {
            TLinhaTXT c = Linha("C396");
            // NAT_BC_CRED stands once, ahead of the two CST codes, and so holds for the PIS part
            // and the COFINS part alike.
            c.Txt(f.COD_ITEM)
                .Money(f.VL_ITEM)
                .Money(f.VL_DESC)
                .Txt(NatBcCredToStr(f.NAT_BC_CRED))
                .Txt(CstPisToStr(f.CST_PIS))
                .Money(f.VL_BC_PIS)
                .Dec(f.ALIQ_PIS, 4)
                .Money(f.VL_PIS)
                .Txt(CstCofinsToStr(f.CST_COFINS))
                .Money(f.VL_BC_COFINS)
                .Dec(f.ALIQ_COFINS, 4)
                .Money(f.VL_COFINS)
                .Txt(f.COD_CTA);
            Add(c);
        }
    }
    RegC010->RegistroC395.Clear();
}

// Each C400 line is followed by its whole C405 branch and only then by its C489 processes. The
// record is taken by non-const reference because WriteRegistroC405 expects a non-const pointer.
void TBloco_C::WriteRegistroC400(TRegistroC010* RegC010) {
    for (TRegistroC400& r : RegC010->RegistroC400) {
        TLinhaTXT l = Linha("C400");
        l.Txt(r.COD_MOD).Txt(r.ECF_MOD).Txt(r.ECF_FAB).Int(r.ECF_CX, 3);
        Add(l);
        WriteRegistroC405(&r);
        for (const TRegistroC489& f : r.RegistroC489)
            WriteProcesso("C489", f.NUM_PROC, f.IND_PROC);
    }
    // The only clearing in this branch: the writers of C405, C481 and C485 leave their lists
    // alone, as those still belong to the C400 records that are dropped here.
    RegC010->RegistroC400.Clear();
}

// Relies on the C400 line having just been added by the caller; run at another moment, its lines
// would land under the wrong parent. Below each C405, the PIS lines come before the COFINS lines.
void TBloco_C::WriteRegistroC405(TRegistroC400* RegC400) {
    for (TRegistroC405& r : RegC400->RegistroC405) {
        TLinhaTXT l = Linha("C405");
        l.Data(r.DT_DOC).Int(r.CRO, 3).Int(r.CRZ, 6).Int(r.NUM_COO_FIN, 6).Money(r.GT_FIN).Money(r.VL_BRT);
        Add(l);
        WriteRegistroC481(&r);
        WriteRegistroC485(&r);
    }
}

void TBloco_C::WriteRegistroC481(TRegistroC405* RegC405) {
    // Declared outside the loop: the hook is handed the same five variables for each line, and
    // nothing here sets them back to false in between.
    bool nulo[5] = {false, false, false, false, false};
    for (const TRegistroC481& r : RegC405->RegistroC481) {
        // The hook has to run before cincoValores, which reads these flags. They follow the order
        // of the fields: base, rate, quantity, rate per quantity, value.
        if (FOnBeforeWriteRegistroC481)
            FOnBeforeWriteRegistroC481(r, nulo[0], nulo[1], nulo[2], nulo[3], nulo[4]);
        TLinhaTXT l = Linha("C481");
        l.Txt(CstPisToStr(r.CST_PIS)).Money(r.VL_ITEM);
        cincoValores(l, bool(FOnBeforeWriteRegistroC481), nulo, r.VL_BC_PIS, r.ALIQ_PIS, r.QUANT_BC_PIS,
                     r.ALIQ_PIS_QUANT, r.VL_PIS);
        // In this record the item code comes after the five values, while in C491 it opens the
        // line. Carrying the chain over from one to the other would shift the columns.
        l.Txt(r.COD_ITEM).Txt(r.COD_CTA);
        Add(l);
    }
}

// The COFINS twin of WriteRegistroC481, with a hook of its own. If only one of the two hooks is
// set, the same missing values show as zeros on one side and as empty fields on the other.
void TBloco_C::WriteRegistroC485(TRegistroC405* RegC405) {
    bool nulo[5] = {false, false, false, false, false};
    for (const TRegistroC485& r : RegC405->RegistroC485) {
        if (FOnBeforeWriteRegistroC485)
            FOnBeforeWriteRegistroC485(r, nulo[0], nulo[1], nulo[2], nulo[3], nulo[4]);
        TLinhaTXT l = Linha("C485");
        l.Txt(CstCofinsToStr(r.CST_COFINS)).Money(r.VL_ITEM);
        cincoValores(l, bool(FOnBeforeWriteRegistroC485), nulo, r.VL_BC_COFINS, r.ALIQ_COFINS,
                     r.QUANT_BC_COFINS, r.ALIQ_COFINS_QUANT, r.VL_COFINS);
        l.Txt(r.COD_ITEM).Txt(r.COD_CTA);
        Add(l);
    }
}

// Here the PIS and COFINS lines hang directly from the C490 line, with no level between them such
// as C405. Both writers need that line to be added first, and the C499 processes close the group.
void TBloco_C::WriteRegistroC490(TRegistroC010* RegC010) {
    for (TRegistroC490& r : RegC010->RegistroC490) {
        TLinhaTXT l = Linha("C490");
        l.Data(r.DT_DOC_INI).Data(r.DT_DOC_FIN).Txt(r.COD_MOD);
        Add(l);
        WriteRegistroC491(&r);
        WriteRegistroC495(&r);
        for (const TRegistroC499& f : r.RegistroC499)
            WriteProcesso("C499", f.NUM_PROC, f.IND_PROC);
    }
    RegC010->RegistroC490.Clear();
}

// Works like WriteRegistroC481, but with the item code in front and CFOP before the item value, so
// only the account code follows the five values.
void TBloco_C::WriteRegistroC491(TRegistroC490* RegC490) {
    bool nulo[5] = {false, false, false, false, false};
    for (const TRegistroC491& r : RegC490->RegistroC491) {
        if (FOnBeforeWriteRegistroC491)
            FOnBeforeWriteRegistroC491(r, nulo[0], nulo[1], nulo[2], nulo[3], nulo[4]);
        TLinhaTXT l = Linha("C491");
        l.Txt(r.COD_ITEM).Txt(CstPisToStr(r.CST_PIS)).Int(r.CFOP, 4).Money(r.VL_ITEM);
        cincoValores(l, bool(FOnBeforeWriteRegistroC491), nulo, r.VL_BC_PIS, r.ALIQ_PIS, r.QUANT_BC_PIS,
                     r.ALIQ_PIS_QUANT, r.VL_PIS);
        l.Txt(r.COD_CTA);
        Add(l);
    }
}

// The flags are local to each writer, so nothing that a hook sets for the PIS lines of C491
// reaches the COFINS lines here.
void TBloco_C::WriteRegistroC495(TRegistroC490* RegC490) {
    bool nulo[5] = {false, false, false, false, false};
    for (const TRegistroC495& r : RegC490->RegistroC495) {
        if (FOnBeforeWriteRegistroC495)
            FOnBeforeWriteRegistroC495(r, nulo[0], nulo[1], nulo[2], nulo[3], nulo[4]);
        TLinhaTXT l = Linha("C495");
        l.Txt(r.COD_ITEM).Txt(CstCofinsToStr(r.CST_COFINS)).Int(r.CFOP, 4).Money(r.VL_ITEM);
        cincoValores(l, bool(FOnBeforeWriteRegistroC495), nulo, r.VL_BC_COFINS, r.ALIQ_COFINS,
                     r.QUANT_BC_COFINS, r.ALIQ_COFINS_QUANT, r.VL_COFINS);
        l.Txt(r.COD_CTA);
        Add(l);
    }
}

// The line has 13 fields after its name, or 14 when the key is appended. Its children follow as
// PIS (C501), COFINS (C505) and processes (C509).
void TBloco_C::WriteRegistroC500(TRegistroC010* RegC010) {
    for (const TRegistroC500& r : RegC010->RegistroC500) {
        TLinhaTXT l = Linha("C500");
        l.Txt(r.COD_PART)
            .Txt(r.COD_MOD, 2)
            .Txt(CodSitToStr(r.COD_SIT))
            .Txt(r.SER)
            .Int(r.SUB, 3)
            .Int(r.NUM_DOC, 9)
            .Data(r.DT_DOC)
            .Data(r.DT_ENT)
            .Money(r.VL_DOC)
            .Money(r.VL_ICMS)
            .Txt(r.COD_INF)
            .Money(r.VL_PIS)
            .Money(r.VL_COFINS);
        // The electronic key came with layout 006.
        if (Bloco_0() && Bloco_0()->Registro0000() && Bloco_0()->Registro0000()->COD_VER == vlVersao320)
            l.Txt(r.CHV_DOCe);
        // Added only now because the key, when present, must be the last field of the line. If
        // there is no block 0 or no Registro0000 in it, the null checks let the line go out
        // without the key.
        Add(l);
        for (const TRegistroC501& f : r.RegistroC501) {
            TLinhaTXT c = Linha("C501");
            c.Txt(CstPisToStr(f.CST_PIS))
                .Money(f.VL_ITEM)
                .Txt(NatBcCredToStr(f.NAT_BC_CRED))
                .Money(f.VL_BC_PIS)
                .Dec(f.ALIQ_PIS, 4)
                .Money(f.VL_PIS)
                .Txt(f.COD_CTA);
            Add(c);
        }
        for (const TRegistroC505& f : r.RegistroC505) {
            TLinhaTXT c = Linha("C505");
            c.Txt(CstCofinsToStr(f.CST_COFINS))
                .Money(f.VL_ITEM)
                .Txt(NatBcCredToStr(f.NAT_BC_CRED))
                .Money(f.VL_BC_COFINS)
                .Dec(f.ALIQ_COFINS, 4)
                .Money(f.VL_COFINS)
                .Txt(f.COD_CTA);
            Add(c);
        }
        for (const TRegistroC509& f : r.RegistroC509)
            WriteProcesso("C509", f.NUM_PROC, f.IND_PROC);
    }
    RegC010->RegistroC500.Clear();
}

// Of the 21 fields after the name, the last ten are amounts in a row. Two of them swapped would
// still give a well-formed line with wrong figures, so a change here has to be compared with the
// layout field by field.
void TBloco_C::WriteRegistroC600(TRegistroC010* RegC010) {
    for (const TRegistroC600& r : RegC010->RegistroC600) {
        TLinhaTXT l = Linha("C600");
        l.Txt(r.COD_MOD, 2)
            .Int(r.COD_MUN, 7)
            .Txt(r.SER, 4)
            .Int(r.SUB, 3)
            .Int(r.COD_CONS, 2)
            .Int(r.QTD_CONS)
            .Int(r.QTD_CANC)
            .Data(r.DT_DOC)
            .Money(r.VL_DOC)
            .Money(r.VL_DESC)
            .Int(r.CONS)
            .Money(r.VL_FORN)
            .Money(r.VL_SERV_NT)
            .Money(r.VL_TERC)
            .Money(r.VL_DA)
            .Money(r.VL_BC_ICMS)
            .Money(r.VL_ICMS)
            .Money(r.VL_BC_ICMS_ST)
            .Money(r.VL_ICMS_ST)
            .Money(r.VL_PIS)
            .Money(r.VL_COFINS);
        Add(l);
        for (const TRegistroC601& f : r.RegistroC601) {
            // C601 and C605 have no NAT_BC_CRED, unlike C501 and C505, so the base follows the
            // item value directly.
            TLinhaTXT c = Linha("C601");
            c.Txt(CstPisToStr(f.CST_PIS))
                .Money(f.VL_ITEM)
                .Money(f.VL_BC_PIS)
                .Dec(f.ALIQ_PIS, 4)
                .Money(f.VL_PIS)
                .Txt(f.COD_CTA);
            Add(c);
        }
        for (const TRegistroC605& f : r.RegistroC605) {
            TLinhaTXT c = Linha("C605");
            c.Txt(CstCofinsToStr(f.CST_COFINS))
                .Money(f.VL_ITEM)
                .Money(f.VL_BC_COFINS)
                .Dec(f.ALIQ_COFINS, 4)
                .Money(f.VL_COFINS)
                .Txt(f.COD_CTA);
            Add(c);
        }
        for (const TRegistroC609& f : r.RegistroC609)
            WriteProcesso("C609", f.NUM_PROC, f.IND_PROC);
    }
    RegC010->RegistroC600.Clear();
}

// Each CF-e with its items by value (C810), by quantity (C820) and its processes (C830), in the layout's
// order. A CF-e has no place in a file before May 2015: it is refused rather than dropped.
void TBloco_C::WriteRegistroC800(TRegistroC010* RegC010) {
    // Tested before the date, so that an establishment without any CF-e gets through in an older
    // period instead of raising the exception below.
    if (RegC010->RegistroC800.IsEmpty())
        return;
    // The start of the period decides, not the date of the documents: a period from 1 April 2015
    // is refused, one from 1 May 2015 passes. As this comes before the loop, no C800 line has been
    // added when it throws, and the list keeps its records.
    if (DT_INI() < kSat)
        throw EOrtaSPEDException(QStringLiteral(
            "O CF-e (registro C800) só pode ser escriturado em períodos a partir de maio de 2015!"));
    for (const TRegistroC800& r : RegC010->RegistroC800) {
        TLinhaTXT l = Linha("C800");
        l.Txt(r.COD_MOD, 2)
            .Txt(CodSitToStr(r.COD_SIT))
            .Int(r.NUM_CFE, 6)
            .Data(r.DT_DOC)
            .VNum(r.VL_CFE, 2)
            .VNum(r.VL_PIS, 2)
            .VNum(r.VL_COFINS, 2)
            .Txt(r.CNPJ_CPF)
            .Txt(r.NR_SAT)
            .Txt(r.CHV_CFE)
            .VNum(r.VL_DESC, 2)
            .VNum(r.VL_MERC, 2)
            .VNum(r.VL_OUT_DA, 2)
            .VNum(r.VL_ICMS, 2)
            .VNum(r.VL_PIS_ST, 2)
            .VNum(r.VL_COFINS_ST, 2);
        Add(l);
        for (const TRegistroC810& f : r.RegistroC810) {
            TLinhaTXT c = Linha("C810");
            // Both contributions of an item share one line. CFOP is text in this record, whereas
            // C491 and C495 write it as a number.
            c.Txt(f.CFOP, 4)
                .Money(f.VL_ITEM)
                .Txt(f.COD_ITEM)
                .Txt(CstPisToStr(f.CST_PIS))
                .VNum(f.VL_BC_PIS, 2)
                .VDec(f.ALIQ_PIS, 4)
                .VNum(f.VL_PIS, 2)
                .Txt(CstCofinsToStr(f.CST_COFINS))
                .VNum(f.VL_BC_COFINS, 2)
                .VDec(f.ALIQ_COFINS, 4)
                .VNum(f.VL_COFINS, 2)
                .Txt(f.COD_CTA);
            Add(c);
        }
        // Quantity and rate per unit take the positions that base and percentage have in C810. All
        // C810 lines come before the first C820, so the order in which the two kinds were filled
        // in relative to each other is not kept.
        for (const TRegistroC820& f : r.RegistroC820) {
            TLinhaTXT c = Linha("C820");
            c.Txt(f.CFOP, 4)
                .Money(f.VL_ITEM)
                .Txt(f.COD_ITEM)
                .Txt(CstPisToStr(f.CST_PIS))
                .VDec(f.QUANT_BC_PIS, 3)
                .VDec(f.ALIQ_PIS_QUANT, 4)
                .VNum(f.VL_PIS, 2)
                .Txt(CstCofinsToStr(f.CST_COFINS))
                .VDec(f.QUANT_BC_COFINS, 3)
                .VDec(f.ALIQ_COFINS_QUANT, 4)
                .VNum(f.VL_COFINS, 2)
                .Txt(f.COD_CTA);
            Add(c);
        }
        for (const TRegistroC830& f : r.RegistroC830)
            WriteProcesso("C830", f.NUM_PROC, f.IND_PROC);
    }
    RegC010->RegistroC800.Clear();
}

// Treats an early period differently from WriteRegistroC800: nothing is thrown and the records are
// discarded. Otherwise each C860 is followed by its lines by value (C870), by quantity (C880) and
// its processes (C890).
void TBloco_C::WriteRegistroC860(TRegistroC010* RegC010) {
    // Before May 2015 the consolidation has no register: passed over.
    if (DT_INI() < kSat) {
        // Cleared on this way out as well, so the list ends up empty whether or not its records
        // were written.
        RegC010->RegistroC860.Clear();
        return;
    }
    for (const TRegistroC860& r : RegC010->RegistroC860) {
        TLinhaTXT l = Linha("C860");
        l.Txt(r.COD_MOD, 2).Int(r.NR_SAT, 9).Data(r.DT_DOC).Int(r.DOC_INI, 6).Int(r.DOC_FIM, 6);
        Add(l);
        for (const TRegistroC870& f : r.RegistroC870) {
            TLinhaTXT c = Linha("C870");
            // Missing amounts become zero, but the rate has a flag: with CST
            // stpisValorAliquotaPorST a rate that is not given can stay empty, with another CST it
            // is written as zero. The COFINS rate looks at its own CST, so one of the two may be
            // empty while the other is not.
            c.Txt(f.COD_ITEM)
                .Txt(f.CFOP, 4)
                .Money(ou0(f.VL_ITEM))
                .Money(ou0(f.VL_DESC))
                .Txt(CstPisToStr(f.CST_PIS))
                .Money(ou0(f.VL_BC_PIS))
                .Dec(ou0(f.ALIQ_PIS), 4, f.CST_PIS == stpisValorAliquotaPorST)
                .Money(ou0(f.VL_PIS))
                .Txt(CstCofinsToStr(f.CST_COFINS))
                .Money(ou0(f.VL_BC_COFINS))
                .Dec(ou0(f.ALIQ_COFINS), 4, f.CST_COFINS == stcofinsValorAliquotaPorST)
                .Money(ou0(f.VL_COFINS))
                .Txt(f.COD_CTA);
            Add(c);
        }
        for (const TRegistroC880& f : r.RegistroC880) {
            TLinhaTXT c = Linha("C880");
            // No rate is flagged here, so a quantity or rate that is not given is passed on as
            // zero whatever the CST. There is also no VL_DESC, which C870 has after the item
            // value.
            c.Txt(f.COD_ITEM)
                .Txt(f.CFOP, 4)
                .Money(ou0(f.VL_ITEM))
                .Txt(CstPisToStr(f.CST_PIS))
                .Num(ou0(f.QUANT_BC_PIS), 3)
                .Num(ou0(f.ALIQ_PIS_QUANT), 4)
                .Money(ou0(f.VL_PIS))
                .Txt(CstCofinsToStr(f.CST_COFINS))
                .Num(ou0(f.QUANT_BC_COFINS), 3)
                .Num(ou0(f.ALIQ_COFINS_QUANT), 4)
                .Money(ou0(f.VL_COFINS))
                .Txt(f.COD_CTA);
            Add(c);
        }
        for (const TRegistroC890& f : r.RegistroC890)
            WriteProcesso("C890", f.NUM_PROC, f.IND_PROC);
    }
    RegC010->RegistroC860.Clear();
}

} // namespace ortaga::fiscal::sped::epc
