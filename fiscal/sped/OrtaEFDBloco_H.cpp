/*
 * Writes the inventory lines of block H: each H005, its H010 items, and below each item the H011,
 * H020 and H030 records. Layout version, profile and period dates are worked out first into flags,
 * and these decide which fields and child registers appear.
 */
#include "OrtaEFDBloco_H.h"

#include "OrtaEFDBloco_0.h"
#include "OrtaEFDInterno.h"

namespace ortaga::fiscal::sped::efd {

namespace {
// Periods starting on 1 January 2015 or later carry VL_ITEM_IR in H010.
const QDate k2015(2015, 1, 1);
// Indexed by the value of MOT_INV, so 0 gives "01" and 5 gives "06". The order must follow the
// enumeration.
constexpr const char* kMotInv[] = {"01", "02", "03", "04", "05", "06"};
} // namespace

std::span<const char* const> TBloco_H::OrdemCenso() const {
    static constexpr const char* kOrdem[] = {"H001", "H005", "H010", "H011", "H020", "H030", "H990"};
    return kOrdem;
}

void TBloco_H::WriteArvore() {
    const TOrtaVersaoLeiauteSPEDFiscal v = Versao();
    const TBloco_0* b0 = Bloco_0();
    const bool perfilD = b0 && b0->Registro0000() && b0->Registro0000()->IND_PERFIL == pfPerfilD;
    // Tests the end of the period, while the flags for H011 and H020 test its start. A period that
    // begins before k2012_07 and ends after it can thus have the motive field but none of the
    // child registers.
    const bool comMotivo = v >= vlVersao104 && DT_FIN() >= k2012_07;
    const bool comH011 = DT_INI() >= k2012_07;
    const bool comH020 = comH011 && v >= vlVersao104;
    const bool comValorIR = DT_INI() >= k2015;
    for (const TRegistroH005& r : FRegistroH001->RegistroH005) {
        TLinhaTXT l = Linha("H005");
        l.Data(r.DT_INV).Money(r.VL_INV);
        // The two branches exclude each other by version. An older layout with another profile
        // takes neither, and its line ends after VL_INV.
        if (v <= vlVersao103 && perfilD)
            l.Txt("05");
        else if (comMotivo)
            l.Txt(r.MOT_INV >= 0 && r.MOT_INV <= miControleMercadoriaSujeitaST ? kMotInv[r.MOT_INV] : "01");
        Add(l);
        for (const TRegistroH010& i : r.RegistroH010) {
            TLinhaTXT l010 = Linha("H010");
            l010.Txt(i.COD_ITEM)
                .Txt(i.UNID)
                .Dec(i.QTD, 3)
                .Dec(i.VL_UNIT, 6)
                .Money(i.VL_ITEM)
                .Int(i.IND_PROP)
                .Txt(i.COD_PART)
                .Txt(i.TXT_COMPL)
                .Txt(i.COD_CTA);
            // Last field of the line, so leaving it out doesn't shift the others.
            if (comValorIR)
                l010.Money(i.VL_ITEM_IR);
            Add(l010);
            if (comH011)
                for (const TRegistroH011& c : i.RegistroH011) {
                    TLinhaTXT l011 = Linha("H011");
                    l011.Txt(c.CNPJ);
                    Add(l011);
                }
            // Covers H030 as well as H020; both need the period start and the version.
            if (comH020) {
                for (const TRegistroH020& c : i.RegistroH020) {
                    TLinhaTXT l020 = Linha("H020");
                    l020.Txt(c.CST_ICMS).Money(c.BC_ICMS).Money(c.VL_ICMS);
                    Add(l020);
                }
                for (const TRegistroH030& c : i.RegistroH030) {
                    TLinhaTXT l030 = Linha("H030");
                    l030.Dec(c.VL_ICMS_OP, 6).Dec(c.VL_BC_ICMS_ST, 6).Dec(c.VL_ICMS_ST, 6).Dec(c.VL_FCP, 6);
                    Add(l030);
                }
            }
        }
    }
}

} // namespace ortaga::fiscal::sped::efd
