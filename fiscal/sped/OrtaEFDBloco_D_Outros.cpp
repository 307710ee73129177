// Block D documents after D100: passenger tickets (D300 to D420), communication bills and their
// consolidations (D500 to D697) and the electronic communication invoices (D700 to D761).
#include "OrtaEFDBloco_0.h"
#include "OrtaEFDBloco_D.h"
#include "OrtaEFDInterno.h"

namespace ortaga::fiscal::sped::efd {

namespace {

// Converts the revenue indicator to the number written in D510. Members are written with their
// enum value, except recTerceiroOutras, which becomes 9 whatever its position. Inserting or
// reordering members of TOrtaIndReceita therefore changes the codes in the file.
int codReceita(TOrtaIndReceita r) {
    return r == recTerceiroOutras ? 9 : static_cast<int>(r);
}

// Same scheme as codReceita, for the service indicator of D530: spOutros becomes 9 and the other
// members keep their enum value, so the order of that enum is part of the output format.
int codServico(TOrtaServicoPrestado s) {
    return s == spOutros ? 9 : static_cast<int>(s);
}

} // namespace

// Walks the record families in ascending code, all from the same D001 root. Child lines carry no
// reference to their parent and belong to it by position alone, so a record is finished with its
// children before the next one starts. The root must exist by now: the writers follow the pointer
// without testing it.
void TBloco_D::WriteArvore() {
    TRegistroD001* d001 = FRegistroD001.get();
    WriteRegistroD100(d001);
    WriteRegistroD300(d001);
    WriteRegistroD350(d001);
    WriteRegistroD400(d001);
    WriteRegistroD500(d001);
    WriteRegistroD600(d001);
    WriteRegistroD695(d001);
    WriteRegistroD700(d001);
    WriteRegistroD750(d001);
}

// Common writer for the D590, D690 and D696 summaries, which share one field sequence; a field
// changed here changes all three. The caller supplies the record code and a record usable as
// TRegistroD590. Children such as D697 are left to the caller, which must write them right after
// this line.
void TBloco_D::WriteAnaliticoD590(const char* reg, const TRegistroD590& r) {
    TLinhaTXT l = Linha(reg);
    l.Txt(r.CST_ICMS, 3)
        .Txt(r.CFOP, 4)
        .Num(r.ALIQ_ICMS, 2, 6)
        .Money(r.VL_OPR)
        .Money(r.VL_BC_ICMS)
        .Money(r.VL_ICMS)
        .Money(r.VL_BC_ICMS_UF)
        .Money(r.VL_ICMS_UF)
        .Money(r.VL_RED_BC)
        .Txt(r.COD_OBS);
    Add(l);
}

// Writes a D730 or D760 summary and then its FCP lines. The child list is a separate parameter
// because the two parents keep it under different names, RegistroD731 and RegistroD761, with
// TRegistroD731 as the element type in both. An empty list yields the summary alone.
void TBloco_D::WriteAnaliticoD730(const char* reg, const TAnaliticoD730& r,
                                  const TOrtaRegistroList<TRegistroD731>& fcp) {
    TLinhaTXT l = Linha(reg);
    l.Txt(r.CST_ICMS, 3)
        .Txt(r.CFOP, 4)
        .Num(r.ALIQ_ICMS, 2, 6)
        .Money(r.VL_OPR)
        .Money(r.VL_BC_ICMS)
        .Money(r.VL_ICMS)
        .Money(r.VL_RED_BC)
        .Txt(r.COD_OBS);
    Add(l);
    // The third character of the parent code selects the child code: "D730"[2] is '3' and gives
    // D731, "D760"[2] is '6' and gives D761. Whatever lacks the '3' falls to D761, so another
    // parent code would need its own case here.
    const char* filho = reg[2] == '3' ? "D731" : "D761";
    for (const TRegistroD731& f : fcp) {
        TLinhaTXT lf = Linha(filho);
        lf.Money(f.VL_FCP_OP);
        Add(lf);
    }
}

// One D300 line stands for a run of tickets, NUM_DOC_INI to NUM_DOC_FIN. Amounts are written as
// stored, so agreement between the D310 amounts and those of the D300 is up to whoever fills the
// tree.
void TBloco_D::WriteRegistroD300(TRegistroD001* RegD001) {
    for (const TRegistroD300& r : RegD001->RegistroD300) {
        TLinhaTXT l = Linha("D300");
        l.Txt(r.COD_MOD)
            .Txt(r.SER)
            .Txt(r.SUB)
            .Txt(r.NUM_DOC_INI)
            .Txt(r.NUM_DOC_FIN)
            .Txt(r.CST_ICMS)
            .Txt(r.CFOP)
            .Money(r.ALIQ_ICMS)
            .Data(r.DT_DOC)
            .Money(r.VL_OPR)
            .Money(r.VL_DESC)
            .Money(r.VL_SERV)
            .Money(r.VL_SEG)
            .Money(r.VL_OUT_DESP)
            .Money(r.VL_BC_ICMS)
            .Money(r.VL_ICMS)
            .Money(r.VL_RED_BC)
            .Txt(r.COD_OBS)
            .Txt(r.COD_CTA);
        Add(l);
        // D301 and D310 both hang from D300, so they start only after its line was added, with the
        // cancelled numbers first to keep the codes ascending.
        for (const TRegistroD301& c : r.RegistroD301) {
            TLinhaTXT l301 = Linha("D301");
            l301.Txt(c.NUM_DOC_CANC);
            Add(l301);
        }
        for (const TRegistroD310& m : r.RegistroD310) {
            TLinhaTXT l310 = Linha("D310");
            l310.Txt(m.COD_MUN_ORIG).Money(m.VL_SERV).Money(m.VL_BC_ICMS).Money(m.VL_ICMS);
            Add(l310);
        }
    }
}

// Four levels: D350 holds D355, which holds D360, D365 and D390, and D365 holds D370. The loops
// are nested, not grouped by code, so that a line sits under its own parent. Two D365 with two
// D370 each come out as D365, D370, D370, D365, D370, D370.
void TBloco_D::WriteRegistroD350(TRegistroD001* RegD001) {
    for (const TRegistroD350& r : RegD001->RegistroD350) {
        TLinhaTXT l = Linha("D350");
        l.Txt(r.COD_MOD).Txt(r.ECF_MOD).Txt(r.ECF_FAB).Txt(r.ECF_CX);
        Add(l);
        for (const TRegistroD355& z : r.RegistroD355) {
            TLinhaTXT l355 = Linha("D355");
            l355.Data(z.DT_DOC)
                .Int(z.CRO, 3)
                .Int(z.CRZ, 6)
                .Int(z.NUM_COO_FIN, 6)
                .Money(z.GT_FIN)
                .Money(z.VL_BRT);
            Add(l355);
            for (const TRegistroD360& t : z.RegistroD360) {
                TLinhaTXT l360 = Linha("D360");
                l360.Money(t.VL_PIS).Money(t.VL_COFINS);
                Add(l360);
            }
            // D370 has to be written inside this loop: moved after it, the municipality lines of
            // the first totalizer would end up under the last one.
            for (const TRegistroD365& t : z.RegistroD365) {
                TLinhaTXT l365 = Linha("D365");
                l365.Txt(t.COD_TOT_PAR).Money(t.VLR_ACUM_TOT).Txt(t.NR_TOT).Txt(t.DESCR_NR_TOT);
                Add(l365);
                for (const TRegistroD370& m : t.RegistroD370) {
                    TLinhaTXT l370 = Linha("D370");
                    l370.Txt(m.COD_MUN_ORIG)
                        .Money(m.VL_SERV)
                        .Int(m.QTD_BILH)
                        .Money(m.VL_BC_ICMS)
                        .Money(m.VL_ICMS);
                    Add(l370);
                }
            }
            // ICMS and ISSQN share this line without being grouped by tax: the ICMS rate stands
            // before the three ISSQN values, the ICMS base and amount after them. The field order
            // must stay as it is.
            for (const TRegistroD390& a : z.RegistroD390) {
                TLinhaTXT l390 = Linha("D390");
                l390.Txt(a.CST_ICMS)
                    .Txt(a.CFOP)
                    .Money(a.ALIQ_ICMS)
                    .Money(a.VL_OPR)
                    .Money(a.VL_BC_ISSQN)
                    .Money(a.ALIQ_ISSQN)
                    .Money(a.VL_ISSQN)
                    .Money(a.VL_BC_ICMS)
                    .Money(a.VL_ICMS)
                    .Txt(a.COD_OBS);
                Add(l390);
            }
        }
    }
}

// COD_SIT is written here but does not influence the amounts, whereas D500 derives a flag for them
// from the status.
void TBloco_D::WriteRegistroD400(TRegistroD001* RegD001) {
    for (const TRegistroD400& r : RegD001->RegistroD400) {
        TLinhaTXT l = Linha("D400");
        l.Txt(r.COD_PART)
            .Txt(r.COD_MOD)
            .Txt(codSit2(r.COD_SIT))
            .Txt(r.SER)
            .Txt(r.SUB)
            .Txt(r.NUM_DOC)
            .Data(r.DT_DOC)
            .Money(r.VL_DOC)
            .Money(r.VL_DESC)
            .Money(r.VL_SERV)
            .Money(r.VL_BC_ICMS)
            .Money(r.VL_ICMS)
            .Money(r.VL_PIS)
            .Money(r.VL_COFINS)
            .Txt(r.COD_CTA);
        Add(l);
        for (const TRegistroD410& d : r.RegistroD410) {
            TLinhaTXT l410 = Linha("D410");
            l410.Txt(d.COD_MOD)
                .Txt(d.SER)
                .Txt(d.SUB)
                .Txt(d.NUM_DOC_INI)
                .Txt(d.NUM_DOC_FIN)
                .Data(d.DT_DOC)
                .Txt(d.CST_ICMS)
                .Txt(d.CFOP)
                .Money(d.ALIQ_ICMS)
                .Money(d.VL_OPR)
                .Money(d.VL_DESC)
                .Money(d.VL_SERV)
                .Money(d.VL_BC_ICMS)
                .Money(d.VL_ICMS);
            Add(l410);
            // Cancelled numbers belong to the ticket range of this D410, so they are written
            // before the next range begins.
            for (const TRegistroD411& c : d.RegistroD411) {
                TLinhaTXT l411 = Linha("D411");
                l411.Txt(c.NUM_DOC_CANC);
                Add(l411);
            }
        }
        // D420 is a child of D400, not of D410, hence its place after the whole D410 loop. Inside
        // that loop the municipality totals would be repeated once for each range.
        for (const TRegistroD420& m : r.RegistroD420) {
            TLinhaTXT l420 = Linha("D420");
            l420.Txt(m.COD_MUN_ORIG).Money(m.VL_SERV).Money(m.VL_BC_ICMS).Money(m.VL_ICMS);
            Add(l420);
        }
    }
}

// Writes each document with its items (D510), terminals (D530) and summaries (D590). Only the
// items pass through the event mechanism; the other lines use plain Add.
void TBloco_D::WriteRegistroD500(TRegistroD001* RegD001) {
    for (const TRegistroD500& r : RegD001->RegistroD500) {
        // Computed once per document from its status and handed to the eight amounts from VL_DOC
        // to VL_ICMS, so that they are treated alike. VL_PIS and VL_COFINS pass true whatever the
        // status, and the D510 amounts pass no flag.
        const bool z = semValor(r.COD_SIT);
        TLinhaTXT l = Linha("D500");
        l.Int(r.IND_OPER)
            .Int(r.IND_EMIT)
            .Txt(r.COD_PART)
            .Txt(r.COD_MOD)
            .Txt(codSit2(r.COD_SIT))
            .Txt(r.SER)
            .Txt(r.SUB)
            .Txt(r.NUM_DOC)
            .Data(r.DT_DOC)
            .Data(r.DT_A_P)
            .Money(r.VL_DOC, z)
            .Money(r.VL_DESC, z)
            .Money(r.VL_SERV, z)
            .Money(r.VL_SERV_NT, z)
            .Money(r.VL_TERC, z)
            .Money(r.VL_DA, z)
            .Money(r.VL_BC_ICMS, z)
            .Money(r.VL_ICMS, z)
            .Txt(r.COD_INF)
            .Money(r.VL_PIS, true)
            .Money(r.VL_COFINS, true)
            .Txt(r.COD_CTA)
            .Int(r.TP_ASSINANTE, 0, true);
        Add(l);
        // Antes and Depois enclose the items of one document and run once per D500, even when it
        // has no D510. Both, and Grava in between, must receive the same event object. Moving them
        // inside the item loop would fire them per item instead.
        Antes(&EventosD510);
        for (const TRegistroD510& i : r.RegistroD510) {
            TLinhaTXT l510 = Linha("D510");
            l510.Txt(i.NUM_ITEM)
                .Txt(i.COD_ITEM)
                .Txt(i.COD_CLASS)
                .Dec(i.QTD, 3)
                .Txt(i.UNID)
                .Money(i.VL_ITEM)
                .Money(i.VL_DESC)
                .Txt(i.CST_ICMS, 3)
                .Txt(i.CFOP, 4)
                .Money(i.VL_BC_ICMS)
                .Money(i.ALIQ_ICMS)
                .Money(i.VL_ICMS)
                .Money(i.VL_BC_ICMS_UF)
                .Money(i.VL_ICMS_UF)
                .Int(codReceita(i.IND_REC))
                .Txt(i.COD_PART)
                .Money(i.VL_PIS)
                .Money(i.VL_COFINS)
                .Txt(i.COD_CTA);
            Grava(l510, &EventosD510);
        }
        Depois(&EventosD510);
        // Starts only after Depois has closed the item section, so D530 and D590 lines stay
        // outside the D510 events.
        for (const TRegistroD530& t : r.RegistroD530) {
            TLinhaTXT l530 = Linha("D530");
            l530.Int(codServico(t.IND_SERV))
                .Data(t.DT_INI_SERV)
                .Data(t.DT_FIN_SERV)
                .Txt(t.PER_FISCAL)
                .Txt(t.COD_AREA)
                .Txt(t.TERMINAL);
            Add(l530);
        }
        for (const TRegistroD590& a : r.RegistroD590)
            WriteAnaliticoD590("D590", a);
    }
}

// Guard for records that profile A does not admit. It throws when the list has entries and record
// 0000 declares pfPerfilA. An empty list passes, and so does the case where block 0 or its 0000
// record is absent, since the profile is then unknown.
void TBloco_D::ExigeForaDoPerfilA(bool temItens, const char* reg) const {
    const TBloco_0* b0 = Bloco_0();
    // The pointer tests must stay ahead of IND_PERFIL: && stops at the first false operand, so a
    // missing block or record is not dereferenced.
    if (temItens && b0 && b0->Registro0000() && b0->Registro0000()->IND_PERFIL == pfPerfilA)
        throw EOrtaSPEDFiscalException(
            QStringLiteral(
                "O Registro%1, não deve ser gerado em movimentações de entrada nem saída, no PerfilA")
                .arg(QLatin1String(reg)));
}

void TBloco_D::WriteRegistroD600(TRegistroD001* RegD001) {
    // Tested on the whole list before the loop, so a profile A file holding even one D600 stops
    // before a D600 line is added.
    ExigeForaDoPerfilA(!RegD001->RegistroD600.IsEmpty(), "D600");
    for (const TRegistroD600& r : RegD001->RegistroD600) {
        TLinhaTXT l = Linha("D600");
        l.Txt(r.COD_MOD)
            .Txt(r.COD_MUN, 7)
            .Txt(r.SER, 4)
            .Int(r.SUB, 3)
            .Int(r.COD_CONS, 2)
            .Int(r.QTD_CONS)
            .Data(r.DT_DOC)
            .Money(r.VL_DOC)
            .Money(r.VL_DESC)
            .Money(r.VL_SERV)
            .Money(r.VL_SERV_NT)
            .Money(r.VL_TERC)
            .Money(r.VL_DA)
            .Money(r.VL_BC_ICMS)
            .Money(r.VL_ICMS)
            .Money(r.VL_PIS)
            .Money(r.VL_COFINS);
        Add(l);
        ExigeForaDoPerfilA(!r.RegistroD610.IsEmpty(), "D610");
        for (const TRegistroD610& i : r.RegistroD610) {
            TLinhaTXT l610 = Linha("D610");
            l610.Int(i.COD_CLASS)
                .Txt(i.COD_ITEM)
                .Dec(i.QTD, 3)
                .Txt(i.UNID)
                .Money(i.VL_ITEM)
                .Money(i.VL_DESC)
                .Txt(i.CST_ICMS, 3)
                .Txt(i.CFOP, 4)
                .Num(i.ALIQ_ICMS, 2, 6)
                .Money(i.VL_BC_ICMS)
                .Money(i.VL_ICMS)
                .Money(i.VL_BC_ICMS_UF)
                .Money(i.VL_ICMS_UF)
                .Money(i.VL_RED_BC)
                .Money(i.VL_PIS)
                .Money(i.VL_COFINS)
                .Txt(i.COD_CTA);
            Add(l610);
        }
        ExigeForaDoPerfilA(!r.RegistroD690.IsEmpty(), "D690");
        // Summaries close each D600 after its items. They reuse the D590 field sequence; only the
        // record code differs.
        for (const TRegistroD690& a : r.RegistroD690)
            WriteAnaliticoD590("D690", a);
    }
}

// Three levels, D695, D696 and D697. Unlike D600, this family is written for all profiles.
void TBloco_D::WriteRegistroD695(TRegistroD001* RegD001) {
    for (const TRegistroD695& r : RegD001->RegistroD695) {
        TLinhaTXT l = Linha("D695");
        l.Txt(r.COD_MOD)
            .Txt(r.SER)
            .Int(r.NRO_ORD_INI, 9)
            .Int(r.NRO_ORD_FIN, 9)
            .Data(r.DT_DOC_INI)
            .Data(r.DT_DOC_FIN)
            .Txt(r.NOM_MEST)
            .Txt(r.CHV_COD_DIG);
        Add(l);
        for (const TRegistroD696& a : r.RegistroD696) {
            // Adds only the D696 line. Its D697 lines must follow at once, before the next D696: a
            // summary with entries for SP and RJ comes out as D696, D697 SP, D697 RJ.
            WriteAnaliticoD590("D696", a);
            for (const TRegistroD697& u : a.RegistroD697) {
                TLinhaTXT l697 = Linha("D697");
                l697.Txt(u.UF, 2).Money(u.VL_BC_ICMS).Money(u.VL_ICMS);
                Add(l697);
            }
        }
    }
}

// Layouts before vlVersao116 have no D700: the method returns at once and leaves the list filled.
// From that layout on, each record is checked, written with its children, and the list is emptied
// at the end.
void TBloco_D::WriteRegistroD700(TRegistroD001* RegD001) {
    const TOrtaVersaoLeiauteSPEDFiscal v = Versao();
    if (v < vlVersao116)
        return;
    // True from vlVersao118 on. It turns the second argument of the FIN_DOCe and TIP_FAT texts
    // from 0 to 1 and adds DED as last field. In between, from vlVersao116 up to but not including
    // vlVersao118, the line ends with COD_MUN_DEST.
    const bool de019 = v >= vlVersao118;
    // Must be a reference: the Clear at the end has to empty the list in the tree, not a local
    // copy.
    auto& lista = RegD001->RegistroD700;
    for (const TRegistroD700& r : lista) {
        // The model and status checks come before the line is built. The values in braces
        // correspond to the two %s places in order: the value found, then the accepted ones.
        Check(r.COD_MOD == QLatin1String("62"),
              QStringLiteral(
                  "Registro D700: O código do modelo \"%s\" não está na lista de valores válidos \"%s\"!"),
              {r.COD_MOD, QStringLiteral("[62]")});
        // Converted once, so the text that is checked is the same text that is later written in
        // the line.
        const QString sit = CodSitToStr(r.COD_SIT);
        Check(sit == QLatin1String("00") || sit == QLatin1String("08"),
              QStringLiteral(
                  "Registro D700: O código da situação do documento fiscal \"%s\" não está na lista de "
                  "valores válidos \"%s\"!"),
              {sit, QStringLiteral("[00, 08]")});
        TLinhaTXT l = Linha("D700");
        l.Txt(IndOperToStr(r.IND_OPER))
            .Txt(IndEmitToStr(r.IND_EMIT))
            .Txt(r.COD_PART)
            .Txt(r.COD_MOD, 2)
            .Txt(sit)
            .Txt(r.SER)
            .Txt(r.NUM_DOC, 9)
            .Data(r.DT_DOC)
            .Data(r.DT_E_S)
            .Money(r.VL_DOC)
            .Money(r.VL_DESC)
            .Money(r.VL_SERV)
            .Money(r.VL_SERV_NT)
            .Money(r.VL_TERC)
            .Money(r.VL_DA)
            .Money(r.VL_BC_ICMS)
            .Money(r.VL_ICMS)
            .Txt(r.COD_INF)
            .Money(r.VL_PIS, true)
            .Money(r.VL_COFINS, true)
            .Txt(r.CHV_DOCe)
            .Txt(FinEmissaoFatEletToStr(r.FIN_DOCe), de019 ? 1 : 0)
            .Txt(TipoFaturamentoDOCeToStr(r.TIP_FAT), de019 ? 1 : 0)
            .Txt(r.COD_MOD_DOC_REF)
            .Txt(r.CHV_DOCe_REF)
            .Txt(r.HASH_DOC_REF)
            .Txt(r.SER_DOC_REF)
            .Txt(r.NUM_DOC_REF)
            .Txt(r.MES_DOC_REF)
            .Txt(r.COD_MUN_DEST);
        // Has to come between the last common field and Add, so that earlier layouts keep their
        // field count and newer ones gain DED at the end.
        if (de019)
            l.Money(r.DED, true);
        Add(l);
        for (const TRegistroD730& a : r.RegistroD730)
            WriteAnaliticoD730("D730", a, a.RegistroD731);
        // D735 follows all D730 of the document, and each D735 brings its own D737 adjustments
        // directly below it.
        for (const TRegistroD735& o : r.RegistroD735) {
            TLinhaTXT l735 = Linha("D735");
            l735.Txt(o.COD_OBS).Txt(o.TXT_COMPL);
            Add(l735);
            for (const TRegistroD737& a : o.RegistroD737) {
                TLinhaTXT l737 = Linha("D737");
                l737.Txt(a.COD_AJ)
                    .Txt(a.DESCR_COMPL_AJ)
                    .Txt(a.COD_ITEM)
                    .Money(a.VL_BC_ICMS)
                    .Num(a.ALIQ_ICMS, 2, 6)
                    .Money(a.VL_ICMS)
                    .Money(a.VL_OUTROS);
                Add(l737);
            }
        }
    }
    // A second pass over the same tree therefore writes no D700. It must stay outside the loop,
    // where r still refers to an element of the list, and an exception thrown earlier skips it.
    lista.Clear();
}

// Consolidated counterpart of D700 with the same layout limit and the same final Clear, but
// without checks of model or status.
void TBloco_D::WriteRegistroD750(TRegistroD001* RegD001) {
    const TOrtaVersaoLeiauteSPEDFiscal v = Versao();
    if (v < vlVersao116)
        return;
    // Besides adding DED at the end, it serves here as the flag of VL_PIS and VL_COFINS, for which
    // D700 passes true in both layouts.
    const bool de019 = v >= vlVersao118;
    auto& lista = RegD001->RegistroD750;
    for (const TRegistroD750& r : lista) {
        TLinhaTXT l = Linha("D750");
        l.Txt(r.COD_MOD, 2)
            .Txt(r.SER)
            .Data(r.DT_DOC)
            .Money(r.QTD_CONS)
            .Txt(IndFormaPagtoToStr(r.IND_PREPAGO))
            .Money(r.VL_DOC)
            .Money(r.VL_SERV)
            .Money(r.VL_SERV_NT)
            .Money(r.VL_TERC)
            .Money(r.VL_DESC)
            .Money(r.VL_DA)
            .Money(r.VL_BC_ICMS)
            .Money(r.VL_ICMS)
            .Money(r.VL_PIS, de019)
            .Money(r.VL_COFINS, de019);
        if (de019)
            l.Money(r.DED, true);
        Add(l);
        for (const TRegistroD760& a : r.RegistroD760)
            WriteAnaliticoD730("D760", a, a.RegistroD761);
    }
    // Reached only after writing; the early return for older layouts keeps the records in the
    // tree.
    lista.Clear();
}

} // namespace ortaga::fiscal::sped::efd
