/*
 * Turns the tree of registers held under the block's opening record into text lines, each parent
 * ahead of its children and one establishment after another. WriteArvore drives it: the number of
 * C010 lines already written tells it which establishments are in the file, so it continues the
 * last of those and then writes the new ones in full. WriteFilhosC010 fans out to the document and
 * consolidation writers, which empty their lists when done, so a later portion finds just the
 * records added since. The short lookup methods serve the opposite phase, finding the last parent
 * under which a new register is created.
 */
#include "OrtaEPCBloco_C_Class.h"

#include "OrtaEPCInterno.h"
#include "OrtaTXTUtils.h"
#include "xml/TabelaCodigos.h"

namespace ortaga::fiscal::sped::epc {

namespace {

// Pairs each enum value with the text that goes into the field. The codes here start at "1", while
// the tables below start at "0", so a code can't be derived from the position in the enum.
constexpr Codigo<TOrtaIndEscrituracao> kIndEscriLinhas[] = {{IndEscriConsolidado, "1"},
                                                            {IndEscriIndividualizado, "2"}};
constexpr auto kIndEscri = tabelaCodigos("TOrtaIndEscrituracao", kIndEscriLinhas);
constexpr Codigo<TOrtaEmitente> kIndEmitCLinhas[] = {{edEmissaoPropria, "0"}, {edTerceiros, "1"}};
constexpr auto kIndEmitC = tabelaCodigos("TOrtaEmitente", kIndEmitCLinhas);
// WriteRegistroC100 replaces the "2" of tpSemPagamento by "9" for older periods, so this table
// alone doesn't decide the payment field.
constexpr Codigo<TOrtaIndPgto> kIndPgtoLinhas[] = {
    {tpVista, "0"}, {tpPrazo, "1"}, {tpSemPagamento, "2"}, {tpNenhum, ""}};
constexpr auto kIndPgto = tabelaCodigos("TOrtaIndPgto", kIndPgtoLinhas);
// Shared by C120 and C199: a change here alters the import document field of both registers.
constexpr Codigo<TOrtaDoctoImporta> kDoctoImportaLinhas[] = {{diImportacao, "0"},
                                                             {diSimplificadaImport, "1"}};
constexpr auto kDoctoImporta = tabelaCodigos("TOrtaDoctoImporta", kDoctoImportaLinhas);
// The codes run opposite to the usual boolean reading: mfSim gives "0" and mfNao gives "1".
constexpr Codigo<TOrtaIndMovFisica> kIndMovLinhas[] = {{mfSim, "0"}, {mfNao, "1"}};
constexpr auto kIndMov = tabelaCodigos("TOrtaIndMovFisica", kIndMovLinhas);
constexpr Codigo<TOrtaApuracaoIPI> kIndApurLinhas[] = {{iaMensal, "0"}, {iaDecendial, "1"}, {iaVazio, ""}};
constexpr auto kIndApur = tabelaCodigos("TOrtaApuracaoIPI", kIndApurLinhas);

// Strips a document whose situation carries no values. It changes the record itself, not a copy,
// so it has to run before any field of the line is read. Identification fields such as COD_MOD,
// SER and NUM_DOC are left as they were.
void limpaValores(TRegistroC100& r) {
    r.DT_DOC = QDate();
    r.DT_E_S = QDate();
    // Looping over member addresses resets each amount in place. An amount added to C100 must be
    // listed here too, or it would keep its value in a cancelled document.
    for (Currency* v : {&r.VL_DOC, &r.VL_DESC, &r.VL_ABAT_NT, &r.VL_MERC, &r.VL_FRT, &r.VL_SEG, &r.VL_OUT_DA,
                        &r.VL_BC_ICMS, &r.VL_ICMS, &r.VL_BC_ICMS_ST, &r.VL_ICMS_ST, &r.VL_IPI, &r.VL_PIS,
                        &r.VL_COFINS, &r.VL_PIS_ST, &r.VL_COFINS_ST})
        *v = Currency();
    // Freight and payment go back to their "none" values, so the payment code chosen afterwards in
    // WriteRegistroC100 never takes the tpSemPagamento branch for such a document.
    r.IND_FRT = tfNenhum;
    r.IND_PGTO = tpNenhum;
    r.COD_PART.clear();
    // The key is dropped for sdfInutilizado alone; in the other situations without values it still
    // identifies the document and stays on the line.
    if (r.COD_SIT == sdfInutilizado)
        r.CHV_NFE.clear();
}

// Tells whether an establishment still holds records waiting to be written. It works because the
// writers empty these lists, so a non-empty one means a later addition. The lists must stay the
// same as those covered by WriteFilhosC010: one missing here would let late records be skipped
// without an error.
bool temPendentes(const TRegistroC010& r) {
    return !r.RegistroC100.IsEmpty() || !r.RegistroC180.IsEmpty() || !r.RegistroC190.IsEmpty() ||
           !r.RegistroC380.IsEmpty() || !r.RegistroC395.IsEmpty() || !r.RegistroC400.IsEmpty() ||
           !r.RegistroC490.IsEmpty() || !r.RegistroC500.IsEmpty() || !r.RegistroC600.IsEmpty() ||
           !r.RegistroC800.IsEmpty() || !r.RegistroC860.IsEmpty();
}

} // namespace

// Register codes in the order they take in the file, from the opening C001 to the closing C990,
// with parents ahead of their children. A new register has to be inserted at its place in this
// sequence.
std::span<const char* const> TBloco_C::OrdemCenso() const {
    // Static storage keeps the array alive after the return; the span only points at it.
    static constexpr const char* kOrdem[] = {
        "C001", "C010", "C100", "C110", "C111", "C120", "C170", "C175", "C180", "C181", "C185", "C188",
        "C190", "C191", "C195", "C198", "C199", "C380", "C381", "C385", "C395", "C396", "C400", "C405",
        "C481", "C485", "C489", "C490", "C491", "C495", "C499", "C500", "C501", "C505", "C509", "C600",
        "C601", "C605", "C609", "C800", "C810", "C820", "C830", "C860", "C870", "C880", "C890", "C990"};
    // The span takes its length from the array, so adding a code needs no separate count.
    return kOrdem;
}

// Starting point of the parent lookups: a new record goes under the last establishment created.
// The argument filho is the code of the register being created, not of the parent looked for.
TRegistroC010* TBloco_C::C010(const char* filho) const {
    return efd::UltimoPai<EOrtaSPEDException>(FAbertura->RegistroC010, filho, "C010");
}

// Looks among the documents of the last establishment only. With a C100 under the first
// establishment and none yet under the second, asking for a C110 raises instead of attaching it to
// the first. The same happens once a portion is written, because the C100 list is then empty.
TRegistroC100* TBloco_C::C100(const char* filho) const {
    return efd::UltimoPai<EOrtaSPEDException>(C010(filho)->RegistroC100, filho, "C100");
}

// The same filho goes to both lookups, so a failure at either level is reported for the register
// the caller asked for.
TRegistroC180* TBloco_C::C180(const char* filho) const {
    return efd::UltimoPai<EOrtaSPEDException>(C010(filho)->RegistroC180, filho, "C180");
}

// One level deeper than the other lookups: last C010, then its last C400, then the last C405 of
// that one. Each step raises if its list is empty, so the pointer used by the next step is valid.
TRegistroC405* TBloco_C::C405(const char* filho) const {
    TRegistroC400* c400 = efd::UltimoPai<EOrtaSPEDException>(C010(filho)->RegistroC400, filho, "C400");
    return efd::UltimoPai<EOrtaSPEDException>(c400->RegistroC405, filho, "C405");
}

TRegistroC190* TBloco_C::C190(const char* filho) const {
    return efd::UltimoPai<EOrtaSPEDException>(C010(filho)->RegistroC190, filho, "C190");
}

// Writes one portion of the block. With three establishments of which two are written, gravados is
// 2: index 0 must have nothing pending, index 1 receives its additions without a second C010 line,
// and index 2 is written whole.
void TBloco_C::WriteArvore() {
    TOrtaRegistroList<TRegistroC010>& estabelecimentos = FAbertura->RegistroC010;
    // The C010 list is not emptied after writing, so this fires only when no establishment was
    // ever created, not on a later portion without news.
    if (estabelecimentos.IsEmpty())
        throw EOrtaSPEDException(QStringLiteral(
            "O bloco C foi marcado com dados, mas não há nenhum estabelecimento (registro C010)!"));
    // Used as an index into the list, which holds as long as establishments are written in list
    // order, one C010 line each, and are never removed from it.
    const int gravados = RegistroC010Count();
    // Records put under an establishment after the next one was written have no place left in the file:
    // they are refused rather than dropped.
    for (int i = 0; i + 1 < gravados; ++i) {
        // The last written establishment is left out by i + 1 < gravados, since it can still grow.
        // This check comes before any line of the portion is added, so a refusal leaves no
        // half-written portion behind.
        const TRegistroC010* r = estabelecimentos.Items(i);
        if (temPendentes(*r))
            throw EOrtaSPEDException(
                QStringLiteral(
                    "Registros acrescentados ao estabelecimento %1 (C010) depois que o seguinte já "
                    "foi gravado não podem mais entrar no arquivo!")
                    .arg(r->CNPJ));
    }
    // What was added to the establishment written last goes on under it, before any new establishment.
    if (gravados > 0)
        WriteFilhosC010(estabelecimentos.Items(gravados - 1));
    // On the first portion gravados is 0 and the loop covers the whole list.
    for (int i = gravados; i < estabelecimentos.Count(); ++i)
        WriteRegistroC010(estabelecimentos.Items(i));
}

// Writes an establishment for the first time. It must run once per establishment, as its C010 line
// is what moves WriteArvore's starting index forward.
void TBloco_C::WriteRegistroC010(TRegistroC010* RegC010) {
    Check(funChecaCNPJ(RegC010->CNPJ),
          QStringLiteral("(C-010) ESTABELECIMENTO: O CNPJ \"%s\" digitado é inválido!"), {RegC010->CNPJ});
    TLinhaTXT l = Linha("C010");
    l.Txt(RegC010->CNPJ, 14).Txt(kIndEscri.codigoAscii(RegC010->IND_ESCRI));
    // Added ahead of the children because a line's parent is given by its position: the lines that
    // follow belong to the latest C010.
    Add(l);
    WriteFilhosC010(RegC010);
}

// Runs for a new establishment and again for the last written one when more was added. Running it
// again doesn't repeat lines, since the lists were emptied the time before. The calls follow the
// sequence of OrdemCenso and must keep to it.
void TBloco_C::WriteFilhosC010(TRegistroC010* RegC010) {
    WriteRegistroC100(RegC010);
    WriteRegistroC180(RegC010);
    WriteRegistroC190(RegC010);
    WriteRegistroC380(RegC010);
    WriteRegistroC395(RegC010);
    WriteRegistroC400(RegC010);
    WriteRegistroC490(RegC010);
    WriteRegistroC500(RegC010);
    WriteRegistroC600(RegC010);
    WriteRegistroC800(RegC010);
    WriteRegistroC860(RegC010);
}

// Writes each document followed at once by its own children, then drops them all.
void TBloco_C::WriteRegistroC100(TRegistroC010* RegC010) {
    // Depends on the start of the period being reported, not on the date of each document.
    const bool desde2012_07 = DT_INI() >= k2012_07;
    for (TRegistroC100& r : RegC010->RegistroC100) {
        // Kept in a variable because it is used twice: to clear the record and as the second
        // argument of every Money call, so that a document without values is formatted differently
        // from one whose amounts are merely zero.
        const bool nulo = semValores(r.COD_SIT);
        if (nulo)
            limpaValores(r);
        // Without payment, a period starting before k2012_07 writes "9" and one starting on or
        // after it writes "2"; the other payment kinds don't depend on the period. This reads
        // IND_PGTO after limpaValores may have changed it.
        const char* pgto =
            r.IND_PGTO == tpSemPagamento && !desde2012_07 ? "9" : kIndPgto.codigoAscii(r.IND_PGTO);
        TLinhaTXT l = Linha("C100");
        // The order of the chained calls is the order of the fields on the line, so a call moved
        // or left out shifts everything after it. This holds for all the writers below.
        l.Txt(IndTipoOperAscii(r.IND_OPER))
            .Txt(kIndEmitC.codigoAscii(r.IND_EMIT))
            .Txt(r.COD_PART)
            .Txt(r.COD_MOD)
            .Txt(CodSitAscii(r.COD_SIT))
            .Txt(r.SER)
            .Txt(r.NUM_DOC)
            .Txt(r.CHV_NFE)
            .Data(r.DT_DOC)
            .Data(r.DT_E_S)
            .Money(r.VL_DOC, nulo)
            .Txt(pgto)
            .Money(r.VL_DESC, nulo)
            .Money(r.VL_ABAT_NT, nulo)
            .Money(r.VL_MERC, nulo)
            .Txt(IndFrtAscii(r.IND_FRT))
            .Money(r.VL_FRT, nulo)
            .Money(r.VL_SEG, nulo)
            .Money(r.VL_OUT_DA, nulo)
            .Money(r.VL_BC_ICMS, nulo)
            .Money(r.VL_ICMS, nulo)
            .Money(r.VL_BC_ICMS_ST, nulo)
            .Money(r.VL_ICMS_ST, nulo)
            .Money(r.VL_IPI, nulo)
            .Money(r.VL_PIS, nulo)
            .Money(r.VL_COFINS, nulo)
            .Money(r.VL_PIS_ST, nulo)
            .Money(r.VL_COFINS_ST, nulo);
        Add(l);
        // The children come right after their document's line and in code order; writing them in a
        // separate loop would put them under the last document.
        WriteRegistroC110(&r);
        WriteRegistroC111(&r);
        WriteRegistroC120(&r);
        WriteRegistroC170(&r);
        WriteRegistroC175(&r);
    }
    // Has to wait until the loop ends, since the children lists live inside the documents.
    // Clearing here frees both, which is why the child writers don't clear anything themselves.
    RegC010->RegistroC100.Clear();
}

void TBloco_C::WriteRegistroC110(TRegistroC100* RegC100) {
    for (const TRegistroC110& r : RegC100->RegistroC110) {
        TLinhaTXT l = Linha("C110");
        l.Txt(r.COD_INF).Txt(r.TXT_COMPL);
        Add(l);
    }
}

void TBloco_C::WriteRegistroC111(TRegistroC100* RegC100) {
    for (const TRegistroC111& r : RegC100->RegistroC111) {
        TLinhaTXT l = Linha("C111");
        l.Txt(r.NUM_PROC).Txt(OrigemProcessoToStr(r.IND_PROC));
        Add(l);
    }
}

void TBloco_C::WriteRegistroC120(TRegistroC100* RegC100) {
    for (const TRegistroC120& r : RegC100->RegistroC120) {
        TLinhaTXT l = Linha("C120");
        l.Txt(kDoctoImporta.codigoAscii(r.COD_DOC_IMP))
            .Txt(r.NUM_DOC__IMP)
            .Money(r.PIS_IMP)
            .Money(r.COFINS_IMP)
            .Txt(r.NUM_ACDRAW, 20);
        Add(l);
    }
}

// Items of a document. Unlike the other item amounts, the IPI group passes true to Money, the same
// flag C100 sets for documents without values. The COFINS situation is cast to the PIS enum to
// reuse its text table, which holds only while both enums keep equal positions for equal codes.
// VL_PIS and VL_COFINS may be absent and are then written from a default NumeroExato.
void TBloco_C::WriteRegistroC170(TRegistroC100* RegC100) {
    for (const TRegistroC170& r : RegC100->RegistroC170) {
        TLinhaTXT l = Linha("C170");
        l.Txt(r.NUM_ITEM)
            .Txt(r.COD_ITEM)
            .Txt(r.DESCR_COMPL)
            .VDec(r.QTD, 5)
            .Txt(r.UNID)
            .Money(r.VL_ITEM)
            .Money(r.VL_DESC)
            .Txt(kIndMov.codigoAscii(r.IND_MOV))
            .Txt(CstIcmsAscii(r.CST_ICMS))
            .Txt(r.CFOP, 4)
            .Txt(r.COD_NAT)
            .Money(r.VL_BC_ICMS)
            .Money(r.ALIQ_ICMS)
            .Money(r.VL_ICMS)
            .Money(r.VL_BC_ICMS_ST)
            .Money(r.ALIQ_ST)
            .Money(r.VL_ICMS_ST)
            .Txt(kIndApur.codigoAscii(r.IND_APUR))
            .Txt(CstIpiAscii(r.CST_IPI))
            .Txt(r.COD_ENQ)
            .Money(r.VL_BC_IPI, true)
            .Money(r.ALIQ_IPI, true)
            .Money(r.VL_IPI, true)
            .Txt(CstPisAscii(r.CST_PIS))
            .VDec(r.VL_BC_PIS, 2)
            .VDec(r.ALIQ_PIS_PERC, 4)
            .VDec(r.QUANT_BC_PIS, 3)
            .VDec(r.ALIQ_PIS_R, 4)
            .Money(r.VL_PIS.value_or(NumeroExato()))
            .Txt(CstPisAscii(static_cast<TOrtaCstPis>(r.CST_COFINS)))
            .VDec(r.VL_BC_COFINS, 2)
            .VDec(r.ALIQ_COFINS_PERC, 4)
            .VDec(r.QUANT_BC_COFINS, 3)
            .VDec(r.ALIQ_COFINS_R, 4)
            .Money(r.VL_COFINS.value_or(NumeroExato()))
            .Txt(r.COD_CTA);
        Add(l);
    }
}

// Summary lines by CFOP. The two percentage rates take an extra argument (4, 8), while the rates
// per quantity take just 4, so the formats are not interchangeable.
void TBloco_C::WriteRegistroC175(TRegistroC100* RegC100) {
    for (const TRegistroC175& r : RegC100->RegistroC175) {
        TLinhaTXT l = Linha("C175");
        l.Txt(r.CFOP, 4)
            .VNum(r.VL_OPR, 2)
            .VNum(r.VL_DESC, 2)
            .Txt(CstPisToStr(r.CST_PIS))
            .VNum(r.VL_BC_PIS, 2)
            .VNum(r.ALIQ_PIS, 4, 8)
            .VNum(r.QUANT_BC_PIS, 3)
            .VNum(r.ALIQ_PIS_QUANT, 4)
            .VNum(r.VL_PIS, 2)
            .Txt(CstCofinsToStr(r.CST_COFINS))
            .VNum(r.VL_BC_COFINS, 2)
            .VNum(r.ALIQ_COFINS, 4, 8)
            .VNum(r.QUANT_BC_COFINS, 3)
            .VNum(r.ALIQ_COFINS_QUANT, 4)
            .VNum(r.VL_COFINS, 2)
            .Txt(r.COD_CTA)
            .Txt(r.INFO_COMPL);
        Add(l);
    }
}

// Sales consolidation by item. It follows the pattern of WriteRegistroC100: line, children, and
// the list emptied after the loop.
void TBloco_C::WriteRegistroC180(TRegistroC010* RegC010) {
    for (TRegistroC180& r : RegC010->RegistroC180) {
        TLinhaTXT l = Linha("C180");
        l.Txt(r.COD_MOD, 2)
            .Data(r.DT_DOC_INI)
            .Data(r.DT_DOC_FIN)
            .Txt(r.COD_ITEM)
            .Txt(r.COD_NCM)
            .Txt(r.EX_IPI)
            .Money(r.VL_TOT_ITEM);
        Add(l);
        WriteRegistroC181(&r);
        WriteRegistroC185(&r);
        WriteRegistroC188(&r);
    }
    RegC010->RegistroC180.Clear();
}

// The PIS side of the consolidation; WriteRegistroC185 is its COFINS twin with the same layout, so
// a format change in one usually concerns the other.
void TBloco_C::WriteRegistroC181(TRegistroC180* RegC180) {
    for (const TRegistroC181& r : RegC180->RegistroC181) {
        TLinhaTXT l = Linha("C181");
        l.Txt(CstPisToStr(r.CST_PIS))
            .Txt(r.CFOP, 4)
            .Money(r.VL_ITEM)
            .VNum(r.VL_DESC, 2)
            .VNum(r.VL_BC_PIS, 2)
            .VDec(r.ALIQ_PIS, 4)
            .VNum(r.QUANT_BC_PIS, 3)
            .VDec(r.ALIQ_PIS_QUANT, 4)
            .VNum(r.VL_PIS, 2)
            .Txt(r.COD_CTA);
        Add(l);
    }
}

void TBloco_C::WriteRegistroC185(TRegistroC180* RegC180) {
    for (const TRegistroC185& r : RegC180->RegistroC185) {
        TLinhaTXT l = Linha("C185");
        l.Txt(CstCofinsToStr(r.CST_COFINS))
            .Txt(r.CFOP, 4)
            .Money(r.VL_ITEM)
            .VNum(r.VL_DESC, 2)
            .VNum(r.VL_BC_COFINS, 2)
            .VDec(r.ALIQ_COFINS, 4)
            .VNum(r.QUANT_BC_COFINS, 3)
            .VDec(r.ALIQ_COFINS_QUANT, 4)
            .VNum(r.VL_COFINS, 2)
            .Txt(r.COD_CTA);
        Add(l);
    }
}

void TBloco_C::WriteRegistroC188(TRegistroC180* RegC180) {
    for (const TRegistroC188& r : RegC180->RegistroC188) {
        TLinhaTXT l = Linha("C188");
        l.Txt(r.NUM_PROC).Txt(OrigemProcessoToStr(r.IND_PROC));
        Add(l);
    }
}

// Same shape as WriteRegistroC180, but with four kinds of children and reference dates in place of
// document dates.
void TBloco_C::WriteRegistroC190(TRegistroC010* RegC010) {
    for (TRegistroC190& r : RegC010->RegistroC190) {
        TLinhaTXT l = Linha("C190");
        l.Txt(r.COD_MOD, 2)
            .Data(r.DT_REF_INI)
            .Data(r.DT_REF_FIN)
            .Txt(r.COD_ITEM)
            .Txt(r.COD_NCM)
            .Txt(r.EX_IPI)
            .Money(r.VL_TOT_ITEM);
        Add(l);
        WriteRegistroC191(&r);
        WriteRegistroC195(&r);
        WriteRegistroC198(&r);
        WriteRegistroC199(&r);
    }
    RegC010->RegistroC190.Clear();
}

// Adds the participant's document ahead of the tax fields that C181 has. CFOP goes through Int
// here and through Txt there, and the base quantity takes (2, 3) instead of 3, so lines can't be
// copied between the two.
void TBloco_C::WriteRegistroC191(TRegistroC190* RegC190) {
    for (const TRegistroC191& r : RegC190->RegistroC191) {
        TLinhaTXT l = Linha("C191");
        l.Txt(r.CNPJ_CPF_PART)
            .Txt(CstPisToStr(r.CST_PIS))
            .Int(r.CFOP, 4)
            .Money(r.VL_ITEM)
            .VNum(r.VL_DESC, 2)
            .VNum(r.VL_BC_PIS, 2, 2)
            .VDec(r.ALIQ_PIS, 4)
            .VNum(r.QUANT_BC_PIS, 2, 3)
            .VDec(r.ALIQ_PIS_QUANT, 4)
            .VNum(r.VL_PIS, 2)
            .Txt(r.COD_CTA);
        Add(l);
    }
}

void TBloco_C::WriteRegistroC195(TRegistroC190* RegC190) {
    for (const TRegistroC195& r : RegC190->RegistroC195) {
        TLinhaTXT l = Linha("C195");
        l.Txt(r.CNPJ_CPF_PART)
            .Txt(CstCofinsToStr(r.CST_COFINS))
            .Int(r.CFOP, 4)
            .Money(r.VL_ITEM)
            .VNum(r.VL_DESC, 2)
            .VNum(r.VL_BC_COFINS, 2, 2)
            .VDec(r.ALIQ_COFINS, 4)
            .VNum(r.QUANT_BC_COFINS, 2, 3)
            .VDec(r.ALIQ_COFINS_QUANT, 4)
            .Money(r.VL_COFINS)
            .Txt(r.COD_CTA);
        Add(l);
    }
}

void TBloco_C::WriteRegistroC198(TRegistroC190* RegC190) {
    for (const TRegistroC198& r : RegC190->RegistroC198) {
        TLinhaTXT l = Linha("C198");
        l.Txt(r.NUM_PROC).Txt(OrigemProcessoToStr(r.IND_PROC));
        Add(l);
    }
}

// Import data with the same codes as C120, though NUM_ACDRAW is passed here without the length
// argument of 20.
void TBloco_C::WriteRegistroC199(TRegistroC190* RegC190) {
    for (const TRegistroC199& r : RegC190->RegistroC199) {
        TLinhaTXT l = Linha("C199");
        l.Txt(kDoctoImporta.codigoAscii(r.COD_DOC_IMP))
            .Txt(r.NUM_DOC__IMP)
            .Money(r.VL_PIS_IMP)
            .Money(r.VL_COFINS_IMP)
            .Txt(r.NUM_ACDRAW);
        Add(l);
    }
}

} // namespace ortaga::fiscal::sped::epc
