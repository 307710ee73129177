/*
 * Walks the records held by the opener and puts out the lines of block P: each P010 with its P100s
 * and their P110s and P199s, then each P200 with its P210s. A line is built by chained calls,
 * whose order is the order of its fields, and is handed to Add only when complete. Parents are
 * added before their children, so the order of the Add calls is what ties a child line to its
 * parent.
 */
#include "OrtaEPCBloco_P_Class.h"

#include "OrtaTXTUtils.h"

namespace ortaga::fiscal::sped::epc {

void TBloco_P::WriteArvore() {
    if (!ComRegistros())
        return;
    for (const TRegistroP010& e : FAbertura->RegistroP010) {
        Check(funChecaCNPJ(e.CNPJ),
              QStringLiteral("(P-010) ESTABELECIMENTO: O CNPJ \"%s\" digitado é inválido!"), {e.CNPJ});
        TLinhaTXT l = Linha("P010");
        l.Txt(e.CNPJ, 14);
        Add(l);
        for (const TRegistroP100& r : e.RegistroP100) {
            TLinhaTXT c = Linha("P100");
            c.Data(r.DT_INI)
                .Data(r.DT_FIM)
                .Money(r.VL_REC_TOT_EST)
                .Txt(r.COD_ATIV_ECON)
                .Money(r.VL_REC_ATIV_ESTAB)
                .Money(r.VL_EXC)
                .Money(r.VL_BC_CONT)
                .Num(r.ALIQ_CONT, 4)
                .Money(r.VL_CONT_APU)
                .Txt(r.COD_CTA)
                .Txt(r.INFO_COMPL);
            // Added before the two loops below, since a P110 or P199 line belongs to the P100 line
            // above it.
            Add(c);
            for (const TRegistroP110& f : r.RegistroP110) {
                TLinhaTXT d = Linha("P110");
                d.Txt(f.NUM_CAMPO).Txt(f.COD_DET).Money(f.DET_VALOR).Txt(f.INF_COMPL);
                Add(d);
            }
            // The P110 lines of a P100 all come before its first P199, whatever order the caller
            // created them in.
            for (const TRegistroP199& f : r.RegistroP199) {
                TLinhaTXT d = Linha("P199");
                d.Txt(f.NUM_PROC).Txt(f.IND_PROC);
                Add(d);
            }
        }
    }
    // P200 hangs from the opener and not from a P010, so it is walked after the whole P010 tree.
    for (const TRegistroP200& r : FAbertura->RegistroP200) {
        TLinhaTXT l = Linha("P200");
        l.Txt(r.PER_REF)
            .Money(r.VL_TOT_CONT_APU)
            .Money(r.VL_TOT_AJ_REDUC)
            .Money(r.VL_TOT_AJ_ACRES)
            .Money(r.VL_TOT_CONT_DEV)
            .Txt(r.COD_REC);
        Add(l);
        for (const TRegistroP210& f : r.RegistroP210) {
            TLinhaTXT d = Linha("P210");
            d.Txt(f.IND_AJ).Money(f.VL_AJ).Txt(f.COD_AJ).Txt(f.NUM_DOC).Txt(f.DESCR_AJ).Data(f.DT_REF);
            Add(d);
        }
    }
}

} // namespace ortaga::fiscal::sped::epc
