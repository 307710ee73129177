#include "OrtaEPCBloco_I_Class.h"

#include "OrtaTXTUtils.h"
#include "xml/TabelaCodigos.h"

namespace ortaga::fiscal::sped::epc {

namespace {

// Block I codes the process origin itself; without one the field is "0".
constexpr Codigo<TOrtaOrigemProcesso> kProcLinhas[] = {
    {opJusticaFederal, "1"}, {opSecexRFB, "3"}, {opOutros, "9"}, {opNenhum, ""}};
constexpr auto kProc = tabelaCodigos("TOrtaOrigemProcesso", kProcLinhas);

} // namespace

void TBloco_I::WriteArvore() {
    TOrtaRegistroList<TRegistroI010>& estabelecimentos = FAbertura->RegistroI010;
    // Marked with data but without establishments: the opener alone.
    const int gravados = RegistroI010Count();
    // Revenue put under an establishment after the next one was written has no place left in the file:
    // it is refused rather than dropped.
    for (int i = 0; i + 1 < gravados; ++i) {
        // The last written establishment is left out because it can still grow: with 3 written,
        // items 0 and 1 are checked. The check runs before this call adds a line, so a refusal
        // leaves no partial portion behind.
        const TRegistroI010* r = estabelecimentos.Items(i);
        if (!r->RegistroI100.IsEmpty())
            throw EOrtaSPEDException(
                QStringLiteral(
                    "Registros acrescentados ao estabelecimento %1 (I010) depois que o seguinte já "
                    "foi gravado não podem mais entrar no arquivo!")
                    .arg(r->CNPJ));
    }
    // The I010 line is already out, so only new revenue follows it; with none added, the list is
    // empty and nothing is written.
    if (gravados > 0)
        WriteRegistroI100(estabelecimentos.Items(gravados - 1));
    for (int i = gravados; i < estabelecimentos.Count(); ++i)
        WriteRegistroI010(estabelecimentos.Items(i));
}

void TBloco_I::WriteRegistroI010(TRegistroI010* RegI010) {
    Check(funChecaCNPJ(RegI010->CNPJ),
          QStringLiteral("(I-010) ESTABELECIMENTO: O CNPJ \"%s\" digitado é inválido!"), {RegI010->CNPJ});
    TLinhaTXT l = Linha("I010");
    l.Txt(RegI010->CNPJ, 14).Int(RegI010->IND_ATIV, 2).Txt(RegI010->INFO_COMPL);
    Add(l);
    WriteRegistroI100(RegI010);
}

void TBloco_I::WriteRegistroI100(TRegistroI010* RegI010) {
    for (const TRegistroI100& r : RegI010->RegistroI100) {
        TLinhaTXT l = Linha("I100");
        // This chain sets the field order of the line, not the class declaration, where
        // ALIQ_COFINS comes before VL_BC_PIS.
        l.Money(r.VL_REC)
            .Txt(CstPisCofinsToStr(r.CST_PIS_COFINS))
            .Money(r.VL_TOT_DED_GER)
            .Money(r.VL_TOT_DED_ESP)
            .Money(r.VL_BC_PIS)
            .Num(r.ALIQ_PIS, 2, 8)
            .Money(r.VL_PIS)
            .Money(r.VL_BC_COFINS)
            .Num(r.ALIQ_COFINS, 2, 8)
            .Money(r.VL_COFINS)
            .Txt(r.INFO_COMPL);
        // Added before the loops below, since children must follow their parent's line.
        Add(l);
        for (const TRegistroI199& p : r.RegistroI199) {
            TLinhaTXT c = Linha("I199");
            c.Txt(p.NUM_PROC).Txt(kProc.codigoAscii(p.IND_PROC), 1);
            Add(c);
        }
        for (const TRegistroI200& d : r.RegistroI200) {
            TLinhaTXT c = Linha("I200");
            c.Txt(d.NUM_CAMPO, 2).Txt(d.COD_DET, 5).Money(d.DET_VALOR).Txt(d.COD_CTA).Txt(d.INFO_COMPL);
            Add(c);
            for (const TRegistroI299& p : d.RegistroI299) {
                TLinhaTXT e = Linha("I299");
                e.Txt(p.NUM_PROC).Txt(kProc.codigoAscii(p.IND_PROC), 1);
                Add(e);
            }
            for (const TRegistroI300& s : d.RegistroI300) {
                TLinhaTXT e = Linha("I300");
                e.Txt(s.COD_COMP).Money(s.DET_VALOR).Txt(s.COD_CTA).Txt(s.INFO_COMPL);
                Add(e);
                for (const TRegistroI399& p : s.RegistroI399) {
                    TLinhaTXT f = Linha("I399");
                    f.Txt(p.NUM_PROC).Txt(kProc.codigoAscii(p.IND_PROC), 1);
                    Add(f);
                }
            }
        }
    }
    // Without this the next call would write the same revenue again, or refuse it once another
    // establishment had followed. Pointers from RegistroI100New and its child creators end here.
    RegI010->RegistroI100.Clear();
}

} // namespace ortaga::fiscal::sped::epc
