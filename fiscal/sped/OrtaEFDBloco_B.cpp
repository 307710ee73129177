/*
 * Writes block B: the opener, then the registers held under B001, one line per record, with
 * columns in the order of the calls on TLinhaTXT. WriteAbertura looks at the UF in the 0000 record
 * of block 0 and turns the opener to "no data" for a taxpayer outside "DF". WriteArvore walks the
 * lists and puts nested details straight after their parent. Block 0 must therefore be filled
 * before this block is opened.
 */
#include "OrtaEFDBloco_B.h"

#include "OrtaEFDBloco_0.h"

namespace ortaga::fiscal::sped::efd {

// Codes in file order, with children after their parent. The array is static so that the returned
// span stays valid after the call.
std::span<const char* const> TBloco_B::OrdemCenso() const {
    static constexpr const char* kOrdem[] = {"B001", "B020", "B025", "B030", "B035", "B350", "B420",
                                             "B440", "B460", "B470", "B500", "B510", "B990"};
    return kOrdem;
}

void TBloco_B::WriteAbertura() {
    // A missing block 0 or 0000 record counts as outside "DF", so the opener then says "no data".
    const TBloco_0* b0 = Bloco_0();
    const bool df = b0 && b0->Registro0000() && b0->Registro0000()->UF == QLatin1String("DF");
    // An opener that announces data must be followed by it: outside "DF" there is none to write.
    if (!df)
        FRegistroB001->SetIND_MOV(imSemDados);
    // The indicator has to be settled before this call, which writes the opener.
    TBlocoFiscal::WriteAbertura();
}

// Shared by B025 and B035, which are the same type; reg supplies the only difference, the code
// that starts the line.
void TBloco_B::WriteDetalhe(const char* reg, const TRegistroB025& r) {
    TLinhaTXT l = Linha(reg);
    l.Money(r.VL_CONT_P)
        .Money(r.VL_BC_ISS_P)
        .Money(r.ALIQ_ISS)
        .Money(r.VL_ISS_P)
        .Money(r.VL_ISNT_ISS_P)
        .Txt(r.COD_SERV);
    Add(l);
}

void TBloco_B::WriteArvore() {
    TRegistroB001& b = *FRegistroB001;
    for (const TRegistroB020& r : b.RegistroB020) {
        TLinhaTXT l = Linha("B020");
        l.Int(r.IND_OPER)
            .Int(r.IND_EMIT)
            .Txt(r.COD_PART)
            .Txt(r.COD_MOD)
            .Txt(CodSitToStr(r.COD_SIT))
            .Txt(r.SER)
            .Txt(r.NUM_DOC)
            .Txt(r.CHV_NFE)
            .Data(r.DT_DOC)
            .Txt(r.COD_MUN_SERV)
            .Money(r.VL_CONT)
            .Money(r.VL_MAT_TERC)
            .Money(r.VL_SUB)
            .Money(r.VL_ISNT_ISS)
            .Money(r.VL_DED_BC)
            .Money(r.VL_BC_ISS)
            .Money(r.VL_BC_ISS_RT)
            .Money(r.VL_ISS_RT)
            .Money(r.VL_ISS)
            .Txt(r.COD_INF_OBS);
        Add(l);
        // Details go out before the next B020, since a B025 line has no column that names its
        // document.
        for (const TRegistroB025& d : r.RegistroB025)
            WriteDetalhe("B025", d);
    }
    // Emptied after writing, details included, so a second call does not repeat these documents.
    b.RegistroB020.Clear();
    for (const TRegistroB030& r : b.RegistroB030) {
        TLinhaTXT l = Linha("B030");
        l.Txt(r.COD_MOD)
            .Txt(r.SER)
            .Txt(r.NUM_DOC_INI)
            .Txt(r.NUM_DOC_FIN)
            .Data(r.DT_DOC)
            .Money(r.QTD_CANC)
            .Money(r.VL_CONT, true)
            .Money(r.VL_ISNT_ISS, true)
            .Money(r.VL_BC_ISS, true)
            .Money(r.VL_ISS, true)
            .Txt(r.COD_INF_OBS);
        Add(l);
        for (const TRegistroB035& d : r.RegistroB035)
            WriteDetalhe("B035", d);
    }
    b.RegistroB030.Clear();
    for (const TRegistroB350& r : b.RegistroB350) {
        TLinhaTXT l = Linha("B350");
        l.Txt(r.COD_CTD)
            .Txt(r.CTA_ISS)
            .Txt(r.CTA_COSIF, 8)
            .Money(r.QTD_OCOR)
            .Txt(r.COD_SERV, 4)
            .Money(r.VL_CONT)
            .Money(r.VL_BC_ISS)
            .Money(r.ALIQ_ISS)
            .Money(r.VL_ISS)
            .Txt(r.COD_INF_OBS);
        Add(l);
    }
    for (const TRegistroB420& r : b.RegistroB420) {
        TLinhaTXT l = Linha("B420");
        l.Money(r.VL_CONT)
            .Money(r.VL_BC_ISS)
            .Money(r.ALIQ_ISS)
            .Money(r.VL_ISNT_ISS)
            .Money(r.VL_ISS)
            .Txt(r.COD_SERV);
        Add(l);
    }
    for (const TRegistroB440& r : b.RegistroB440) {
        TLinhaTXT l = Linha("B440");
        l.Int(r.IND_OPER).Txt(r.COD_PART).Money(r.VL_CONT_RT).Money(r.VL_BC_ISS_RT).Money(r.VL_ISS_RT);
        Add(l);
    }
    for (const TRegistroB460& r : b.RegistroB460) {
        TLinhaTXT l = Linha("B460");
        l.Txt(IndicadorDeducaoToStr(r.IND_DED))
            .Money(r.VL_DED)
            .Txt(r.NUM_PROC)
            .Txt(IndicadorProcessoToStr(r.IND_PROC))
            .Txt(r.PROC)
            .Txt(r.COD_INF_OBS)
            .Txt(IndicadorObrigacaoToStr(r.IND_OBR));
        Add(l);
    }
    for (const TRegistroB470& r : b.RegistroB470) {
        TLinhaTXT l = Linha("B470");
        // The list fixes the order of the 14 columns. It holds pointers so that the amounts are
        // not copied into it.
        for (const Currency* c : {&r.VL_CONT, &r.VL_MAT_TERC, &r.VL_MAT_PROP, &r.VL_SUB, &r.VL_ISNT,
                                  &r.VL_DED_BC, &r.VL_BC_ISS, &r.VL_BC_ISS_RT, &r.VL_ISS, &r.VL_ISS_RT,
                                  &r.VL_DED, &r.VL_ISS_REC, &r.VL_ISS_ST, &r.VL_ISS_REC_UNI})
            l.Money(*c);
        Add(l);
    }
    for (const TRegistroB500& r : b.RegistroB500) {
        TLinhaTXT l = Linha("B500");
        l.Money(r.VL_REC).Money(r.QTD_PROF).Money(r.VL_OR);
        Add(l);
        // B510 lines carry no reference to their B500, so they must follow it directly.
        for (const TRegistroB510& p : r.RegistroB510) {
            TLinhaTXT l510 = Linha("B510");
            l510.Txt(p.IND_PROF).Txt(p.IND_ESC).Txt(p.IND_SOC).Txt(p.CPF).Txt(p.NOME);
            Add(l510);
        }
    }
}

} // namespace ortaga::fiscal::sped::efd
