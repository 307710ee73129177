/*
 * Writes the lines of block G by walking the tree depth first, adding each parent line before the
 * lines of its children. The layout version is read once and turned into two switches that decide
 * which fields and which registers appear. Fields are positional, so the conditional ones sit at
 * their exact place in the chain of calls. Items are checked against the product table of block 0
 * on the way.
 */
#include "OrtaEFDBloco_G.h"

#include "OrtaEFDBloco_0.h"

namespace ortaga::fiscal::sped::efd {

void TBloco_G::WriteArvore() {
    // The number in an enumerator is not the layout code: going by the note below, vlVersao103 is
    // the first value that counts as layout "004".
    const TOrtaVersaoLeiauteSPEDFiscal v = Versao();
    // Layouts before "004" (the first two define no CIAP form of their own) keep the balances of G110 and the
    // appropriated instalment of G125; from "004" on the instalment detail moves to G126.
    const bool antigo = v < vlVersao103;
    const bool comDa = v >= vlVersao113;
    // May be null; the item check below tests for that before it looks anything up.
    const TBloco_0* b0 = Bloco_0();
    for (const TRegistroG110& r : FRegistroG001->RegistroG110) {
        TLinhaTXT l = Linha("G110");
        l.Data(r.DT_INI).Data(r.DT_FIN);
        // MODO_CIAP goes before the opening balance and SALDO_FN_ICMS right after it. An old G110
        // therefore has eleven fields after the register code, a newer one nine.
        if (antigo)
            l.Txt(r.MODO_CIAP);
        l.Money(r.SALDO_IN_ICMS);
        if (antigo)
            l.Money(r.SALDO_FN_ICMS);
        l.Money(r.SOM_PARC)
            .Money(r.VL_TRIB_EXP)
            .Money(r.VL_TOTAL)
            .Dec(r.IND_PER_SAI, 8)
            .Money(r.ICMS_APROP)
            .Money(r.SOM_ICMS_OC);
        Add(l);
        for (const TRegistroG125& m : r.RegistroG125) {
            TLinhaTXT l125 = Linha("G125");
            l125.Txt(m.COD_IND_BEM)
                .Data(m.DT_MOV)
                .Txt(MovimentoBensToStr(m.TIPO_MOV))
                .Money(m.VL_IMOB_ICMS_OP)
                .Money(m.VL_IMOB_ICMS_ST)
                .Money(m.VL_IMOB_ICMS_FRT)
                .Money(m.VL_IMOB_ICMS_DIF)
                .Int(m.NUM_PARC, 3)
                .Money(m.VL_PARC_PASS);
            // Kept as the last field, so newer layouts simply end the line one field earlier.
            // There the value is taken from the G126 records instead.
            if (antigo)
                l125.Money(m.VL_PARC_APROP);
            Add(l125);
            // In old layouts any G126 in the tree is passed over without an error. The G130 loop
            // runs for every layout.
            if (!antigo)
                for (const TRegistroG126& o : m.RegistroG126) {
                    TLinhaTXT l126 = Linha("G126");
                    l126.Data(o.DT_INI)
                        .Data(o.DT_FIN)
                        .Int(o.NUM_PARC, 3)
                        .Money(o.VL_PARC_PASS)
                        .Money(o.VL_TRIB_OC)
                        .Money(o.VL_TOTAL)
                        .Dec(o.IND_PER_SAI, 8)
                        .Money(o.VL_PARC_APROP);
                    Add(l126);
                }
            for (const TRegistroG130& d : m.RegistroG130) {
                TLinhaTXT l130 = Linha("G130");
                l130.Int(d.IND_EMIT)
                    .Txt(d.COD_PART)
                    .Txt(d.COD_MOD)
                    .Txt(d.SERIE)
                    .Txt(d.NUM_DOC)
                    .Txt(d.CHV_NFE_CTE)
                    .Data(d.DT_DOC);
                // Appended after DT_DOC, making eight fields instead of seven.
                if (comDa)
                    l130.Txt(d.NUM_DA);
                Add(l130);
                for (const TRegistroG140& i : d.RegistroG140) {
                    // The condition also fails when there is no block 0 or no 0001 record, so
                    // block 0 must be filled before this block is written. The lines of the parent
                    // G110, G125 and G130 have already been added at this point.
                    Check(b0 && b0->Registro0001() &&
                              b0->Registro0001()->Registro0200.LocalizaRegistro(i.COD_ITEM),
                          QStringLiteral(
                              "(G-G140) ITENS: O código do item \"%s\" não existe no registro 0200!"),
                          {i.COD_ITEM});
                    TLinhaTXT l140 = Linha("G140");
                    l140.Txt(i.NUM_ITEM, 3).Txt(i.COD_ITEM);
                    // Adds quantity, unit and the four applied amounts, taking the line from two
                    // fields to eight.
                    if (comDa)
                        l140.Money(i.QTDE)
                            .Txt(i.UNID)
                            .Money(i.VL_ICMS_OP_APLICADO)
                            .Money(i.VL_ICMS_ST_APLICADO)
                            .Money(i.VL_ICMS_FRT_APLICADO)
                            .Money(i.VL_ICMS_DIF_APLICADO);
                    Add(l140);
                }
            }
        }
    }
}

} // namespace ortaga::fiscal::sped::efd
