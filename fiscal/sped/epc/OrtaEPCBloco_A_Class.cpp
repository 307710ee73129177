/*
 * Writes Block A, the service documents per establishment, and can do so in portions. The number
 * of A010 lines already written serves as the bookmark: WriteArvore first refuses late documents
 * for closed establishments, then continues the last one written, then writes the new ones. An
 * establishment writes its A010 line once, while its documents are written and emptied in each
 * portion, so the bookmark holds only while establishments stay in their list in the order they
 * were added.
 */
#include "OrtaEPCBloco_A_Class.h"

#include "OrtaEPCTabelas.h"
#include "OrtaTXTUtils.h"

namespace ortaga::fiscal::sped::epc {

using namespace tabelas;

namespace {

// Block A keeps its own code for a document without payment.
constexpr Codigo<TOrtaIndPgto> kIndPgtoALinhas[] = {
    {tpVista, "0"}, {tpPrazo, "1"}, {tpSemPagamento, "9"}, {tpNenhum, ""}};
// The empty code for tpNenhum has to stay in the table, because WriteRegistroA100 sets that value
// on cancelled documents.
constexpr auto kIndPgtoA = tabelaCodigos("TOrtaIndPgto", kIndPgtoALinhas);
// Only a regular and a cancelled service document have a code here.
constexpr Codigo<TOrtaCodSit> kCodSitALinhas[] = {{sdfRegular, "00"}, {sdfCancelado, "02"}};
constexpr auto kCodSitA = tabelaCodigos("TOrtaCodSit", kCodSitALinhas);

} // namespace

// The child's code is passed along so that the search knows which register was asked for. The
// method is const yet hands out a modifiable record, because only the pointer FAbertura is const
// here.
TRegistroA010* TBloco_A::A010(const char* filho) const {
    return efd::UltimoPai<EOrtaSPEDException>(FAbertura->RegistroA010, filho, "A010");
}

// Searches the last establishment only, and a missing A010 raises before A100 is looked for. After
// a portion is written the document list is empty, so a child such as A170 needs a new A100 first.
TRegistroA100* TBloco_A::A100(const char* filho) const {
    return efd::UltimoPai<EOrtaSPEDException>(A010(filho)->RegistroA100, filho, "A100");
}

void TBloco_A::WriteArvore() {
    TOrtaRegistroList<TRegistroA010>& estabelecimentos = FAbertura->RegistroA010;
    // Read once before anything is written, since the count grows with each new A010 line. With
    // three establishments and two written, index 0 is checked, index 1 is continued and index 2
    // is new.
    const int gravados = RegistroA010Count();
    // Documents put under an establishment after the next one was written have no place left in the
    // file: they are refused rather than dropped.
    for (int i = 0; i + 1 < gravados; ++i) {
        const TRegistroA010* r = estabelecimentos.Items(i);
        // Writing an establishment empties its document list, so anything found here was added
        // later. This check precedes the document lines of the portion.
        if (!r->RegistroA100.IsEmpty())
            throw EOrtaSPEDException(
                QStringLiteral(
                    "Documentos acrescentados ao estabelecimento %1 (A010) depois que o seguinte já "
                    "foi gravado não podem mais entrar no arquivo!")
                    .arg(r->CNPJ));
    }
    // What was added to the establishment written last goes on under it, before any new establishment.
    if (gravados > 0)
        WriteRegistroA100(estabelecimentos.Items(gravados - 1));
    // On the first portion gravados is 0 and this loop covers the whole list.
    for (int i = gravados; i < estabelecimentos.Count(); ++i)
        WriteRegistroA010(estabelecimentos.Items(i));
}

void TBloco_A::WriteRegistroA010(TRegistroA010* RegA010) {
    Check(funChecaCNPJ(RegA010->CNPJ),
          QStringLiteral("(A-010) ESTABELECIMENTO: O CNPJ \"%s\" digitado é inválido!"), {RegA010->CNPJ});
    TLinhaTXT l = Linha("A010");
    l.Txt(RegA010->CNPJ, 14);
    Add(l);
    // The documents must follow their A010 line directly. An establishment without documents still
    // gets its line, which keeps the count in step with the list.
    WriteRegistroA100(RegA010);
}

void TBloco_A::WriteRegistroA100(TRegistroA010* RegA010) {
    for (TRegistroA100& r : RegA010->RegistroA100) {
        const bool cancelado = r.COD_SIT == sdfCancelado;
        // The caller's record itself is changed here. The amounts keep their values; for them the
        // flag is handed to Money instead.
        if (cancelado) {
            r.CHV_NFSE.clear();
            // A default QDate is a null date, which is how both dates are marked as absent.
            r.DT_DOC = r.DT_EXE_SERV = QDate();
            r.IND_PGTO = tpNenhum;
        }
        TLinhaTXT l = Linha("A100");
        l.Txt(kIndOper.codigoAscii(r.IND_OPER))
            .Txt(kIndEmit.codigoAscii(r.IND_EMIT))
            .Txt(r.COD_PART)
            .Txt(kCodSitA.codigoAscii(r.COD_SIT))
            .Txt(r.SER)
            .Txt(r.SUB)
            .Txt(r.NUM_DOC)
            .Txt(r.CHV_NFSE)
            .Data(r.DT_DOC)
            .Data(r.DT_EXE_SERV)
            .Money(r.VL_DOC, cancelado)
            .Txt(kIndPgtoA.codigoAscii(r.IND_PGTO))
            .Money(r.VL_DESC, cancelado)
            .Money(r.VL_BC_PIS, cancelado)
            .Money(r.VL_PIS, cancelado)
            .Money(r.VL_BC_COFINS, cancelado)
            .Money(r.VL_COFINS, cancelado)
            .Money(r.VL_PIS_RET, cancelado)
            .Money(r.VL_COFINS_RET, cancelado)
            .Money(r.VL_ISS, cancelado);
        Add(l);
        // The children follow their own A100 line in ascending register code, A110, A111, A120 and
        // A170, before the next document starts.
        for (const TRegistroA110& f : r.RegistroA110) {
            TLinhaTXT c = Linha("A110");
            c.Txt(f.COD_INF).Txt(f.TXT_COMPL);
            Add(c);
        }
        for (const TRegistroA111& f : r.RegistroA111)
            WriteProcesso("A111", f.NUM_PROC, f.IND_PROC);
        for (const TRegistroA120& f : r.RegistroA120) {
            TLinhaTXT c = Linha("A120");
            c.Money(f.VL_TOT_SERV)
                .Money(f.VL_BC_PIS)
                .Money(f.VL_PIS_IMP)
                .Data(f.DT_PAG_PIS)
                .Money(f.VL_BC_COFINS)
                .Money(f.VL_COFINS_IMP)
                .Data(f.DT_PAG_COFINS)
                .Txt(kLocExe.codigoAscii(f.LOC_EXE_SERV));
            Add(c);
        }
        for (const TRegistroA170& f : r.RegistroA170) {
            TLinhaTXT c = Linha("A170");
            c.Int(f.NUM_ITEM)
                .Txt(f.COD_ITEM)
                .Txt(f.DESCR_COMPL)
                .Money(f.VL_ITEM)
                .Money(f.VL_DESC)
                .Txt(NatBcCredToStr(f.NAT_BC_CRED))
                .Txt(IndOrigCredToStr(f.IND_ORIG_CRED))
                .Txt(CstPisToStr(f.CST_PIS))
                .Money(f.VL_BC_PIS)
                .Dec(f.ALIQ_PIS, 4)
                .Money(f.VL_PIS)
                .Txt(CstCofinsToStr(f.CST_COFINS))
                .Money(f.VL_BC_COFINS)
                .Dec(f.ALIQ_COFINS, 4)
                .Money(f.VL_COFINS)
                .Txt(f.COD_CTA)
                .Txt(f.COD_CCUS);
            Add(c);
        }
    }
    // Emptied only after the loop, which is still walking the list until then. This is what lets
    // WriteArvore treat any remaining document as new.
    RegA010->RegistroA100.Clear();
}

} // namespace ortaga::fiscal::sped::epc
