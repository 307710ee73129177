// Block C documents other than C100: consumer slips (C300, C350), fiscal printers (C400, C495), utility
// bills (C500, C600), consolidations (C700) and CF-e (C800, C860).
#include "OrtaEFDBloco_0.h"
#include "OrtaEFDBloco_C.h"
#include "OrtaEFDInterno.h"
#include "OrtaTXTUtils.h"

namespace ortaga::fiscal::sped::efd {

namespace {

// Both cut-offs are compared with DT_INI() using >=, so a period that starts exactly on the date
// already follows the later rule. k2013_10 picks the document number size in C405 and C460, and
// k2014 switches on the Bahia check in C495.
const QDate k2013_10(2013, 10, 1);
const QDate k2014(2014, 1, 1);

// Two kinds of placeholder are mixed on purpose. QString::arg replaces only %1, so "C300" gives "O
// RegistroC300, ...", while %s stays in the text and is filled later with the profile name that
// CheckPerfil hands to Check. Turning %s into %2 would break that second step.
QString msgSaida(const char* reg) {
    return QStringLiteral("O Registro%1, não deve ser gerado em movimentações de saída, no %s, conforme ATO "
                          "COTEPE 09/08")
        .arg(QLatin1String(reg));
}

// Same two-stage filling as msgSaida, but with the wording that rules the record out for both
// incoming and outgoing movements. The C510 and C600 families use it.
QString msgEntradaSaida(const char* reg) {
    return QStringLiteral("O Registro%1, não deve ser gerado em movimentações de entrada nem saída, no %s , "
                          "conforme ATO COTEPE 09/08")
        .arg(QLatin1String(reg));
}

} // namespace

// The new record hangs from the most recently added C300, so the caller has to create each parent
// before its children. The two codes passed to UltimoPai name the child and the parent it needs.
TRegistroC310* TBloco_C::RegistroC310New() {
    return UltimoPai<Erro>(FRegistroC001->RegistroC300, "C310", "C300")->RegistroC310.New();
}

TRegistroC320* TBloco_C::RegistroC320New() {
    return UltimoPai<Erro>(FRegistroC001->RegistroC300, "C320", "C300")->RegistroC320.New();
}

// Two levels have to exist, and only the last C300 is searched for a C320. If the first C300 has a
// C320 and a second C300 is then added without one, this call does not fall back to the first.
TRegistroC321* TBloco_C::RegistroC321New() {
    TRegistroC300* c300 = FRegistroC001->RegistroC300.Last();
    // UltimoPai covers only the direct parent, so the grandparent is tested by hand before its
    // RegistroC320 list is read through the pointer.
    if (!c300)
        throw Erro(
            QStringLiteral("O registro C321 deve ser filho de um registro C320 filho de um registro C300, "
                           "e não existe nenhum C300 pai!"));
    return UltimoPai<Erro>(c300->RegistroC320, "C321", "C320")->RegistroC321.New();
}

// Walks down the last record at each level, C300 then C320 then C321, and adds to the end of that
// chain. Each level has its own error, so the message tells the caller which ancestor was not
// created.
TRegistroC330* TBloco_C::RegistroC330New() {
    TRegistroC300* c300 = FRegistroC001->RegistroC300.Last();
    if (!c300)
        throw Erro(
            QStringLiteral("O registro C330 deve ser filho de um registro C321 filho de um registro C320 "
                           "filho de um registro C300, e não existe nenhum C300 pai!"));
    TRegistroC320* c320 = c300->RegistroC320.Last();
    // This test has to come before c320->RegistroC321 is read, since a C300 without children gives
    // a null pointer here.
    if (!c320)
        throw Erro(
            QStringLiteral("O registro C330 deve ser filho do registro C321 filho de um registro C320, e "
                           "não existe nenhum C320 pai!"));
    return UltimoPai<Erro>(c320->RegistroC321, "C330", "C321")->RegistroC330.New();
}

// Raises the message when a record has content and the file's profile is the one passed in. The
// perfil argument is therefore the profile that must not carry the record: pfPerfilA for C300
// means the list should be empty under profile A.
void TBloco_C::CheckPerfil(bool temItens, TOrtaIndPerfil perfil, const QString& msg) {
    // An empty list breaks no rule, so callers can pass !lista.IsEmpty() without a test of their
    // own.
    if (!temItens)
        return;
    const TBloco_0* b0 = Bloco_0();
    // The chain stops at the first null pointer. Without block 0 or its record 0000 the profile is
    // unknown, doPerfil is false and the check passes.
    const bool doPerfil = b0 && b0->Registro0000() && b0->Registro0000()->IND_PERFIL == perfil;
    // Check receives the condition that should hold, hence the negation. The name shown is
    // kPerfilB for anything other than pfPerfilA, so a check against a third profile would need
    // its own text here.
    Check(!doPerfil, msg, {perfil == pfPerfilA ? kPerfilA : kPerfilB});
}

// Shared layout for C330, C380, C430 and C480, which have the same first 13 values in the same
// order. A change to this chain alters all four records. The last four amounts go through VDec and
// the earlier ones through Dec, so keep that split when adding fields.
void TBloco_C::WriteRestituicao(const char* reg, const TRegistroC330& r, const TRegistroC380* comCst) {
    TLinhaTXT l = Linha(reg);
    l.Txt(r.COD_MOT_REST_COMPL)
        .Dec(r.QUANT_CONV, 6)
        .Txt(r.UNID)
        .Dec(r.VL_UNIT_CONV, 6)
        .Dec(r.VL_UNIT_ICMS_NA_OPERACAO_CONV, 6)
        .Dec(r.VL_UNIT_ICMS_OP_CONV, 6)
        .Dec(r.VL_UNIT_ICMS_OP_ESTOQUE_CONV, 6)
        .Dec(r.VL_UNIT_ICMS_ST_ESTOQUE_CONV, 6)
        .Dec(r.VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV, 6)
        .VDec(r.VL_UNIT_ICMS_ST_CONV_REST, 6)
        .VDec(r.VL_UNIT_FCP_ST_CONV_REST, 6)
        .VDec(r.VL_UNIT_ICMS_ST_CONV_COMPL, 6)
        .VDec(r.VL_UNIT_FCP_ST_CONV_COMPL, 6);
    // C330 passes null because its C320 ancestor line already carries CST_ICMS and CFOP. C380,
    // C430 and C480 pass their own address and end with these two extra values, making 15 instead
    // of 13.
    if (comCst)
        l.Txt(comCst->CST_ICMS).Txt(comCst->CFOP);
    Add(l);
}

// Shared by C815 and C880. The order of the 13 values matches WriteRestituicao, but here the five
// amounts after VL_UNIT_CONV also go through VDec, so the two methods can't simply be merged.
void TBloco_C::WriteRestituicaoCFe(const char* reg, const TRegistroC815& r) {
    TLinhaTXT l = Linha(reg);
    l.Txt(r.COD_MOT_REST_COMPL)
        .Dec(r.QUANT_CONV, 6)
        .Txt(r.UNID)
        .Dec(r.VL_UNIT_CONV, 6)
        .VDec(r.VL_UNIT_ICMS_NA_OPERACAO_CONV, 6)
        .VDec(r.VL_UNIT_ICMS_OP_CONV, 6)
        .VDec(r.VL_UNIT_ICMS_OP_ESTOQUE_CONV, 6)
        .VDec(r.VL_UNIT_ICMS_ST_ESTOQUE_CONV, 6)
        .VDec(r.VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV, 6)
        .VDec(r.VL_UNIT_ICMS_ST_CONV_REST, 6)
        .VDec(r.VL_UNIT_FCP_ST_CONV_REST, 6)
        .VDec(r.VL_UNIT_ICMS_ST_CONV_COMPL, 6)
        .VDec(r.VL_UNIT_FCP_ST_CONV_COMPL, 6);
    Add(l);
}

// Totals by CST, CFOP and rate, written with the same columns for C590 and C790. The callers add
// the child lines, C591 or C791, straight after each call, so this method must write just the one
// line.
void TBloco_C::WriteAnalitico(const char* reg, const TAnaliticoC590& r) {
    TLinhaTXT l = Linha(reg);
    l.Txt(r.CST_ICMS, 3)
        .Txt(r.CFOP, 4)
        .Money(r.ALIQ_ICMS)
        .Money(r.VL_OPR)
        .Money(r.VL_BC_ICMS)
        .Money(r.VL_ICMS)
        .Money(r.VL_BC_ICMS_ST)
        .Money(r.VL_ICMS_ST)
        .Money(r.VL_RED_BC)
        .Txt(r.COD_OBS);
    Add(l);
}

// Adjustment line used by C597, C857 and C897. Each caller writes the observation line that owns
// it first, because the output shows parentage only through line order.
void TBloco_C::WriteAjuste(const char* reg, const TRegistroC597& r) {
    TLinhaTXT l = Linha(reg);
    l.Txt(r.COD_AJ)
        .Txt(r.DESCR_COMPL_AJ)
        .Txt(r.COD_ITEM)
        .Money(r.VL_BC_ICMS)
        .Money(r.ALIQ_ICMS)
        .Money(r.VL_ICMS)
        .Money(r.VL_OUTROS);
    Add(l);
}

// ---- C300: consumer slips, series D

void TBloco_C::WriteRegistroC300(TRegistroC001* RegC001) {
    // The list is taken by reference because it is emptied at the end. A copy would leave the
    // original records in place, and a second call would write them again.
    auto& lista = RegC001->RegistroC300;
    // Tested once for the whole list, before any line is added. The checks on child lists sit
    // inside the loop and run once per parent, so three C300 records that each hold a C310 put the
    // C310 rule to the test three times.
    CheckPerfil(!lista.IsEmpty(), pfPerfilA, msgSaida("C300"));
    for (TRegistroC300& r : lista) {
        TLinhaTXT l = Linha("C300");
        l.Txt(r.COD_MOD, 2)
            .Txt(r.SER)
            .Txt(r.SUB)
            .Txt(r.NUM_DOC_INI)
            .Txt(r.NUM_DOC_FIN)
            .Data(r.DT_DOC)
            .Money(r.VL_DOC)
            .Money(r.VL_PIS)
            .Money(r.VL_COFINS)
            .Txt(r.COD_CTA);
        // The parent line has to be added before its children are visited. Nothing in a child line
        // points to its parent, so its position after the C300 is the only link.
        Add(l);
        CheckPerfil(!r.RegistroC310.IsEmpty(), pfPerfilA, msgSaida("C310"));
        for (const TRegistroC310& c : r.RegistroC310) {
            TLinhaTXT l310 = Linha("C310");
            l310.Txt(c.NUM_DOC_CANC);
            Add(l310);
        }
        CheckPerfil(!r.RegistroC320.IsEmpty(), pfPerfilA, msgSaida("C320"));
        for (const TRegistroC320& a : r.RegistroC320) {
            TLinhaTXT l320 = Linha("C320");
            l320.Txt(a.CST_ICMS, 3)
                .Txt(a.CFOP, 4)
                .Money(a.ALIQ_ICMS)
                .Money(a.VL_OPR)
                .Money(a.VL_BC_ICMS)
                .Money(a.VL_ICMS)
                .Money(a.VL_RED_BC)
                .Txt(a.COD_OBS);
            Add(l320);
            CheckPerfil(!a.RegistroC321.IsEmpty(), pfPerfilA, msgSaida("C321"));
            // Items are nested in their C320 total, so the output alternates: one C320, its C321
            // lines, each followed by its C330 lines, then the next C320. Writing all C320 lines
            // first would attach every item to the last one.
            for (const TRegistroC321& i : a.RegistroC321) {
                TLinhaTXT l321 = Linha("C321");
                l321.Txt(i.COD_ITEM)
                    .Dec(i.QTD, 3)
                    .Txt(i.UNID)
                    .Money(i.VL_ITEM)
                    .Money(i.VL_DESC)
                    .Money(i.VL_BC_ICMS)
                    .Money(i.VL_ICMS)
                    .Money(i.VL_PIS)
                    .Money(i.VL_COFINS);
                Add(l321);
                for (const TRegistroC330& c : i.RegistroC330)
                    WriteRestituicao("C330", c, nullptr);
            }
        }
    }
    // Records are dropped once written, so a repeated call adds nothing and the caller must fill
    // the list again for another file. An exception raised earlier in the loop would skip this
    // line and leave the list filled.
    lista.Clear();
}

// ---- C350: consumer notes, model 02

void TBloco_C::WriteRegistroC350(TRegistroC001* RegC001) {
    auto& lista = RegC001->RegistroC350;
    // The opposite profile from C300: here it is profile B that must not carry the record, and the
    // same holds for the C370 and C390 children below.
    CheckPerfil(!lista.IsEmpty(), pfPerfilB, msgSaida("C350"));
    for (TRegistroC350& r : lista) {
        TLinhaTXT l = Linha("C350");
        l.Txt(r.SER)
            .Txt(r.SUB_SER)
            .Txt(r.NUM_DOC)
            .Data(r.DT_DOC)
            .Txt(r.CNPJ_CPF)
            .Money(r.VL_MERC)
            .Money(r.VL_DOC)
            .Money(r.VL_DESC)
            .Money(r.VL_PIS)
            .Money(r.VL_COFINS)
            .Txt(r.COD_CTA);
        Add(l);
        CheckPerfil(!r.RegistroC370.IsEmpty(), pfPerfilB, msgSaida("C370"));
        for (const TRegistroC370& i : r.RegistroC370) {
            TLinhaTXT l370 = Linha("C370");
            l370.Txt(i.NUM_ITEM, 3)
                .Txt(i.COD_ITEM)
                .Dec(i.QTD, 3)
                .Txt(i.UNID)
                .Money(i.VL_ITEM)
                .Money(i.VL_DESC);
            Add(l370);
            // The record is passed twice, once for the common values and once as the source of
            // CST_ICMS and CFOP. The C370 line above has neither of them, so the C380 line must
            // supply both.
            for (const TRegistroC380& c : i.RegistroC380)
                WriteRestituicao("C380", c, &c);
        }
        // The C390 totals belong to the note and not to an item, so they follow after all C370
        // lines and their C380 children.
        CheckPerfil(!r.RegistroC390.IsEmpty(), pfPerfilB, msgSaida("C390"));
        for (const TRegistroC390& a : r.RegistroC390) {
            TLinhaTXT l390 = Linha("C390");
            l390.Txt(a.CST_ICMS, 3)
                .Txt(a.CFOP, 4)
                .Money(a.ALIQ_ICMS)
                .Money(a.VL_OPR)
                .Money(a.VL_BC_ICMS)
                .Money(a.VL_ICMS)
                .Money(a.VL_RED_BC)
                .Txt(a.COD_OBS);
            Add(l390);
        }
    }
    lista.Clear();
}

// ---- C400: fiscal printers (ECF) and their reduction Z

void TBloco_C::WriteRegistroC400(TRegistroC001* RegC001) {
    auto& lista = RegC001->RegistroC400;
    for (TRegistroC400& r : lista) {
        TLinhaTXT l = Linha("C400");
        l.Txt(r.COD_MOD).Txt(r.ECF_MOD).Txt(r.ECF_FAB).Txt(r.ECF_CX);
        Add(l);
        // Everything recorded for this printer is written before the loop moves to the next C400,
        // which keeps each reduction Z under its own equipment.
        WriteRegistroC405(&r);
    }
    lista.Clear();
}

// Writes each daily reduction with its whole subtree in a fixed order: C410, then C420 with C425
// and C430, then the C460 documents, then the C490 totals. The list is not cleared here;
// WriteRegistroC400 clears the parent list when it is done.
void TBloco_C::WriteRegistroC405(TRegistroC400* RegC400) {
    // The size depends on the start of the file's period and not on the date of each reduction. A
    // file starting on 2013-09-01 uses 6 digits for all its C405 lines, and one starting on
    // 2013-10-01 uses 9.
    const int digitosCoo = DT_INI() >= k2013_10 ? 9 : 6;
    for (TRegistroC405& r : RegC400->RegistroC405) {
        TLinhaTXT l = Linha("C405");
        l.Data(r.DT_DOC)
            .Int(r.CRO, 3)
            .Int(r.CRZ, 6)
            .Int(r.NUM_COO_FIN, digitosCoo)
            .Money(r.GT_FIN)
            .Money(r.VL_BRT);
        Add(l);
        for (const TRegistroC410& t : r.RegistroC410) {
            TLinhaTXT l410 = Linha("C410");
            l410.Money(t.VL_PIS).Money(t.VL_COFINS);
            Add(l410);
        }
        for (const TRegistroC420& t : r.RegistroC420) {
            TLinhaTXT l420 = Linha("C420");
            l420.Txt(t.COD_TOT_PAR).Money(t.VLR_ACUM_TOT).Int(t.NR_TOT, 2, true).Txt(t.DESCR_NR_TOT);
            Add(l420);
            // This message has no %1 because the record code is written into it, but it keeps the
            // %s that Check fills with the profile name.
            CheckPerfil(!t.RegistroC425.IsEmpty(), pfPerfilA,
                        QStringLiteral("O RegistroC425, não é obrigatório no %s."));
            for (const TRegistroC425& i : t.RegistroC425) {
                const TBloco_0* b0 = Bloco_0();
                // Each item sold must be declared in record 0200 of block 0. If block 0 or its
                // record 0001 is absent, the condition is false and the item counts as undeclared,
                // unlike CheckPerfil, which passes in that case. Block 0 therefore has to be
                // filled before block C is written.
                Check(b0 && b0->Registro0001() &&
                          b0->Registro0001()->Registro0200.LocalizaRegistro(i.COD_ITEM),
                      QStringLiteral("(C-C425) ITENS: O código do item \"%s\" não existe no registro 0200!"),
                      {i.COD_ITEM});
                TLinhaTXT l425 = Linha("C425");
                l425.Txt(i.COD_ITEM)
                    .Dec(i.QTD, 3)
                    .Txt(i.UNID)
                    .Money(i.VL_ITEM)
                    .Money(i.VL_PIS)
                    .Money(i.VL_COFINS);
                Add(l425);
                for (const TRegistroC430& c : i.RegistroC430)
                    WriteRestituicao("C430", c, &c);
            }
        }
        // The individual documents are written between the C420 totals and the C490 summary, so
        // moving this call changes the record order in the file.
        WriteRegistroC460(&r);
        for (const TRegistroC490& a : r.RegistroC490) {
            TLinhaTXT l490 = Linha("C490");
            l490.Txt(a.CST_ICMS, 3)
                .Txt(a.CFOP, 4)
                .Money(a.ALIQ_ICMS)
                .Money(a.VL_OPR)
                .Money(a.VL_BC_ICMS)
                .Money(a.VL_ICMS)
                .Txt(a.COD_OBS);
            Add(l490);
        }
    }
}

void TBloco_C::WriteRegistroC460(TRegistroC405* RegC405) {
    // Same cut-off and sizes as the COO in WriteRegistroC405. The two must change together, or the
    // counters of one reduction would be written in different sizes.
    const int digitosDoc = DT_INI() >= k2013_10 ? 9 : 6;
    // The event sets are looked up once, before the loop, through pointers to members of
    // TEventsBloco_C. The lines of these three record types then go out through Grava, which takes
    // the event set along with the line, instead of plain Add.
    const TEventosRegistro* e460 = Eventos(&TEventsBloco_C::RegistroC460);
    const TEventosRegistro* e465 = Eventos(&TEventsBloco_C::RegistroC465);
    const TEventosRegistro* e470 = Eventos(&TEventsBloco_C::RegistroC470);
    CheckPerfil(!RegC405->RegistroC460.IsEmpty(), pfPerfilB, msgSaida("C460"));
    for (const TRegistroC460& r : RegC405->RegistroC460) {
        TLinhaTXT l = Linha("C460");
        l.Txt(r.COD_MOD)
            .Txt(codSit2(r.COD_SIT))
            .Txt(r.NUM_DOC, digitosDoc)
            .Data(r.DT_DOC)
            .Money(r.VL_DOC, true)
            .Money(r.VL_PIS, true)
            .Money(r.VL_COFINS, true)
            .Txt(r.CPF_CNPJ)
            .Txt(r.NOM_ADQ);
        Grava(l, e460);
        // The items (each with its restitution lines) come before the CF-e references.
        CheckPerfil(!r.RegistroC470.IsEmpty(), pfPerfilB, msgSaida("C470"));
        // Antes and Depois bracket the item list of each C460 and run even when that list is
        // empty. With three documents the pair is called three times, so handlers can't assume
        // that at least one C470 line was written between them.
        Antes(e470);
        for (const TRegistroC470& i : r.RegistroC470) {
            TLinhaTXT l470 = Linha("C470");
            l470.Txt(i.COD_ITEM)
                .Dec(i.QTD, 3)
                .Dec(i.QTD_CANC, 3)
                .Txt(i.UNID)
                .Money(i.VL_ITEM)
                .Txt(i.CST_ICMS, 3)
                .Txt(i.CFOP, 4)
                .Money(i.ALIQ_ICMS)
                .Money(i.VL_PIS)
                .Money(i.VL_COFINS);
            Grava(l470, e470);
            // C480 lines go through WriteRestituicao and so have no event set of their own. They
            // are added between two C470 lines, inside the bracket of the C470 events.
            for (const TRegistroC480& c : i.RegistroC480)
                WriteRestituicao("C480", c, &c);
        }
        Depois(e470);
        CheckPerfil(!r.RegistroC465.IsEmpty(), pfPerfilB, msgSaida("C465"));
        Antes(e465);
        for (const TRegistroC465& c : r.RegistroC465) {
            TLinhaTXT l465 = Linha("C465");
            l465.Txt(c.CHV_CFE).Txt(c.NUM_CCF);
            Grava(l465, e465);
        }
        Depois(e465);
    }
}

void TBloco_C::WriteRegistroC495(TRegistroC001* RegC001) {
    auto& lista = RegC001->RegistroC495;
    // The state rule is looked at only when there is something to write, so Bahia files without
    // C495 records pass.
    if (!lista.IsEmpty()) {
        const TBloco_0* b0 = Bloco_0();
        // All parts must hold for the rule to apply: a period starting on or after 2014-01-01, a
        // record 0000 and UF equal to "BA". A Bahia file starting on 2013-12-01 passes, and so
        // does one with no record 0000, because the state is then unknown.
        const bool baDesde2014 =
            DT_INI() >= k2014 && b0 && b0->Registro0000() && b0->Registro0000()->UF == QLatin1String("BA");
        Check(!baDesde2014,
              QStringLiteral("A partir de 01/01/2014, os contribuintes situados na Bahia obrigados a "
                             "este registro devem apresentar o registro C425."));
    }
    for (const TRegistroC495& r : lista) {
        TLinhaTXT l = Linha("C495");
        l.Money(r.ALIQ_ICMS)
            .Txt(r.COD_ITEM)
            .Dec(r.QTD, 3)
            .Dec(r.QTD_CANC, 3)
            .Txt(r.UNID)
            .Money(r.VL_ITEM)
            .Money(r.VL_DESC)
            .Money(r.VL_CANC)
            .Money(r.VL_ACMO)
            .Money(r.VL_BC_ICMS)
            .Money(r.VL_ICMS)
            .Money(r.VL_ISEN)
            .Money(r.VL_NT)
            .Money(r.VL_ICMS_ST);
        Add(l);
    }
    lista.Clear();
}

// ---- C500: electricity, water and gas bills

void TBloco_C::WriteRegistroC500(TRegistroC001* RegC001) {
    // Accepted model codes. The same four codes are typed again in the text of the error message
    // below, so a new model has to be added in both places.
    static const QStringList kModelos = {"06", "28", "29", "66"};
    const TOrtaVersaoLeiauteSPEDFiscal v = Versao();
    auto& lista = RegC001->RegistroC500;
    for (TRegistroC500& r : lista) {
        const bool modeloValido = kModelos.contains(r.COD_MOD, Qt::CaseInsensitive);
        Check(modeloValido,
              QStringLiteral(
                  "Registro C500 : O código do modelo \"%s\" não está na lista de valores válidos \"%s\" !"),
              {r.COD_MOD, QStringLiteral("[06, 28, 29, 66]")});
        // The valid consumption classes depend on the model, so both codes are passed together.
        // Only the list for models 06 and 28 is filled into the message; the text for model 29
        // refers to an external table.
        Check(funChecaCOD_CONS(r.COD_MOD, r.COD_CONS),
              QStringLiteral(
                  "Registro C500 : Se o modelo for 06 (energia elétrica) ou 28 (gás canalizado), os "
                  "valores válidos são \"%s\". Se o modelo for 29 (água canalizada), o valor deve constar "
                  "da Tabela 4.4.2 do Ato COTEPE/ICMS nº 09, de 18 de abril de 2008. !"),
              {QStringLiteral("[01, 02, 03, 04, 05, 06, 07, 08]")});
        // The purpose of issue is sent only for model 66. For 06, 28 and 29 the value in the
        // record is ignored and the field is passed as an empty string, which still takes up its
        // place in the line.
        const QString finDoce =
            r.COD_MOD == QLatin1String("66") ? FinalidadeEmissaoDocEletToStr(r.FIN_DOCe) : QString();
        // The recipient indicator is converted only for outgoing operations. Incoming ones pass 0,
        // whatever IND_DEST holds.
        const int indDest =
            r.IND_OPER == tpSaidaPrestacao ? IndicadorDestinatarioAcessanteToInt(r.IND_DEST) : 0;
        TLinhaTXT l = Linha("C500");
        l.Int(r.IND_OPER)
            .Int(r.IND_EMIT)
            .Txt(r.COD_PART)
            .Txt(r.COD_MOD, 2)
            .Txt(CodSitToStr(r.COD_SIT))
            .Txt(r.SER)
            .Txt(r.SUB)
            .Txt(r.COD_CONS)
            .Txt(r.NUM_DOC, 9)
            .Data(r.DT_DOC)
            .Data(r.DT_E_S)
            .Money(r.VL_DOC)
            .Money(r.VL_DESC)
            .Money(r.VL_FORN)
            .Money(r.VL_SERV_NT)
            .Money(r.VL_TERC)
            .Money(r.VL_DA)
            .Money(r.VL_BC_ICMS)
            .Money(r.VL_ICMS)
            .Money(r.VL_BC_ICMS_ST)
            .Money(r.VL_ICMS_ST)
            .Txt(r.COD_INF)
            .Money(r.VL_PIS, true)
            .Money(r.VL_COFINS, true)
            .Int(TipoLigacaoToInt(r.TP_LIGACAO), 0, true)
            .Txt(GrupoTensaoToStr(r.COD_GRUPO_TENSAO));
        // Fields were added at the end of the line as the layout grew, so these blocks must stay
        // in this order. Below version 113 the line has 26 values after the record code, from 113
        // it has 32, and from 115 it has 39. The comparisons rely on the version enumerators being
        // declared in ascending order.
        if (v >= vlVersao113)
            l.Txt(r.CHV_DOCe)
                .Txt(finDoce)
                .Txt(r.CHV_DOCe_REF)
                .Int(indDest, 0, true)
                .Txt(r.COD_MUN_DEST)
                .Txt(r.COD_CTA);
        if (v >= vlVersao115)
            l.Txt(r.COD_MOD_DOC_REF)
                .Txt(r.HASH_DOC_REF)
                .Txt(r.SER_DOC_REF)
                .Txt(r.NUM_DOC_REF)
                .Txt(r.MES_DOC_REF)
                .VNum(r.ENER_INJET, 2)
                .VNum(r.OUTRAS_DED, 2);
        Add(l);
        // Items come first, then the C590 totals with their C591 lines, then the C595 observations
        // with their C597 adjustments.
        WriteRegistroC510(&r);
        for (const TRegistroC590& a : r.RegistroC590) {
            WriteAnalitico("C590", a);
            for (const TRegistroC591& f : a.RegistroC591) {
                TLinhaTXT l591 = Linha("C591");
                l591.Money(f.VL_FCP_OP).Money(f.VL_FCP_ST);
                Add(l591);
            }
        }
        for (const TRegistroC595& o : r.RegistroC595) {
            TLinhaTXT l595 = Linha("C595");
            l595.Txt(o.COD_OBS).Txt(o.TXT_COMPL);
            Add(l595);
            for (const TRegistroC597& a : o.RegistroC597)
                WriteAjuste("C597", a);
        }
    }
    lista.Clear();
}

// Writes the items of one bill, with the same event bracket as the items in WriteRegistroC460.
// Antes and Depois run once per C500, also when the bill has no items.
void TBloco_C::WriteRegistroC510(TRegistroC500* RegC500) {
    const TEventosRegistro* e = Eventos(&TEventsBloco_C::RegistroC510);
    // Profile B must not carry bill items. The check runs before Antes, so it comes ahead of any
    // event for this list.
    CheckPerfil(!RegC500->RegistroC510.IsEmpty(), pfPerfilB, msgEntradaSaida("C510"));
    Antes(e);
    for (const TRegistroC510& r : RegC500->RegistroC510) {
        TLinhaTXT l = Linha("C510");
        l.Txt(r.NUM_ITEM, 3)
            .Txt(r.COD_ITEM)
            .Txt(r.COD_CLASS, 4)
            .Dec(r.QTD, 3)
            .Txt(r.UNID)
            .Money(r.VL_ITEM)
            .Money(r.VL_DESC)
            .Txt(r.CST_ICMS, 3)
            .Txt(r.CFOP, 4)
            .Money(r.VL_BC_ICMS)
            .Money(r.ALIQ_ICMS)
            .Money(r.VL_ICMS)
            .Money(r.VL_BC_ICMS_ST)
            .Money(r.ALIQ_ST)
            .Money(r.VL_ICMS_ST)
            .Int(r.IND_REC)
            .Txt(r.COD_PART)
            .Money(r.VL_PIS)
            .Money(r.VL_COFINS)
            .Txt(r.COD_CTA);
        Grava(l, e);
    }
    Depois(e);
}

// ---- C600: consolidation of utility bills

void TBloco_C::WriteRegistroC600(TRegistroC001* RegC001) {
    auto& lista = RegC001->RegistroC600;
    // Consolidated bills are ruled out for profile A, the reverse of the C510 items, which are
    // ruled out for profile B. The C601, C610 and C690 children repeat the profile A test, each
    // with its own code in the message.
    CheckPerfil(!lista.IsEmpty(), pfPerfilA, msgEntradaSaida("C600"));
    for (TRegistroC600& r : lista) {
        TLinhaTXT l = Linha("C600");
        l.Txt(r.COD_MOD, 2)
            .Txt(r.COD_MUN, 7)
            .Txt(r.SER, 4)
            .Txt(r.SUB, 3)
            .Txt(r.COD_CONS, 2)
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
        CheckPerfil(!r.RegistroC601.IsEmpty(), pfPerfilA, msgEntradaSaida("C601"));
        // Cancelled document numbers come directly after their consolidation line, ahead of the
        // items and totals.
        for (const TRegistroC601& c : r.RegistroC601) {
            TLinhaTXT l601 = Linha("C601");
            l601.Txt(c.NUM_DOC_CANC);
            Add(l601);
        }
        CheckPerfil(!r.RegistroC610.IsEmpty(), pfPerfilA, msgEntradaSaida("C610"));
        for (const TRegistroC610& i : r.RegistroC610) {
            TLinhaTXT l610 = Linha("C610");
            l610.Txt(i.COD_CLASS, 4)
                .Txt(i.COD_ITEM)
                .Dec(i.QTD, 3)
                .Txt(i.UNID)
                .Money(i.VL_ITEM)
                .Money(i.VL_DESC)
                .Txt(i.CST_ICMS, 3)
                .Txt(i.CFOP, 4)
                .Money(i.ALIQ_ICMS)
                .Money(i.VL_BC_ICMS)
                .Money(i.VL_ICMS)
                .Money(i.VL_BC_ICMS_ST)
                .Money(i.VL_ICMS_ST)
                .Money(i.VL_PIS)
                .Money(i.VL_COFINS)
                .Txt(i.COD_CTA);
            Add(l610);
        }
        CheckPerfil(!r.RegistroC690.IsEmpty(), pfPerfilA, msgEntradaSaida("C690"));
        for (const TRegistroC690& a : r.RegistroC690) {
            TLinhaTXT l690 = Linha("C690");
            l690.Txt(a.CST_ICMS, 3)
                .Txt(a.CFOP, 4)
                .Money(a.ALIQ_ICMS)
                .Money(a.VL_OPR)
                .Money(a.VL_BC_ICMS)
                .Money(a.VL_ICMS)
                .Money(a.VL_RED_BC)
                .Money(a.VL_BC_ICMS_ST)
                .Money(a.VL_ICMS_ST)
                .Txt(a.COD_OBS);
            Add(l690);
        }
    }
    lista.Clear();
}

// ---- C700: consolidation with master file and digital key

void TBloco_C::WriteRegistroC700(TRegistroC001* RegC001) {
    auto& lista = RegC001->RegistroC700;
    // No profile test is made for this family, neither here nor for its children.
    for (TRegistroC700& r : lista) {
        TLinhaTXT l = Linha("C700");
        l.Txt(r.COD_MOD, 2)
            .Txt(r.SER, 4)
            .Int(r.NRO_ORD_INI, 9)
            .Int(r.NRO_ORD_FIN, 9)
            .Data(r.DT_DOC_INI)
            .Data(r.DT_DOC_FIN)
            .Txt(r.NOM_MEST)
            .Txt(r.CHV_COD_DIG);
        Add(l);
        for (const TRegistroC790& a : r.RegistroC790) {
            // C790 reuses the C590 columns, so a layout change meant for only one of them needs
            // its own writer. The C791 amounts per state must follow the total they break down.
            WriteAnalitico("C790", a);
            for (const TRegistroC791& u : a.RegistroC791) {
                TLinhaTXT l791 = Linha("C791");
                l791.Txt(u.UF).Money(u.VL_BC_ICMS_ST).Money(u.VL_ICMS_ST);
                Add(l791);
            }
        }
    }
    lista.Clear();
}

// ---- C800 and C860: CF-e SAT

void TBloco_C::WriteRegistroC800(TRegistroC001* RegC001) {
    // Read once, since the version is the same for the whole file. It decides further down whether
    // the C855 and C857 lines are written; in earlier layouts they are left out without any
    // message, even if the lists are filled.
    const bool comObservacoes = Versao() >= vlVersao116;
    auto& lista = RegC001->RegistroC800;
    for (TRegistroC800& r : lista) {
        // True for document situations that carry no amounts. The four optional PIS and COFINS
        // fields are then reset, and the other amounts receive the same flag through the second
        // argument of Money, so both kinds of field follow the situation code.
        const bool b = semValor(r.COD_SIT);
        if (b) {
            // This changes the stored record and not just the line, which is why the loop variable
            // is not const. The reset must come before the line is built, because VNum reads these
            // fields there.
            r.VL_PIS.reset();
            r.VL_COFINS.reset();
            r.VL_PIS_ST.reset();
            r.VL_COFINS_ST.reset();
        }
        TLinhaTXT l = Linha("C800");
        l.Txt(r.COD_MOD, 2)
            .Txt(codSit2(r.COD_SIT))
            .Txt(r.NUM_CFE, 6)
            .Data(r.DT_DOC) // an empty date is an empty field, not day zero
            .Money(r.VL_CFE, b)
            .VNum(r.VL_PIS, 2)
            .VNum(r.VL_COFINS, 2)
            .Txt(r.CNPJ_CPF)
            .Txt(r.NR_SAT, 9)
            .Txt(r.CHV_CFE)
            .Money(r.VL_DESC, b)
            .Money(r.VL_MERC, b)
            .Money(r.VL_OUT_DA, b)
            .Money(r.VL_ICMS, b)
            .VNum(r.VL_PIS_ST, 2)
            .VNum(r.VL_COFINS_ST, 2);
        Add(l);
        for (const TRegistroC810& i : r.RegistroC810) {
            TLinhaTXT l810 = Linha("C810");
            // Quantities use five decimals here and in C870, while the items of the other
            // documents in this block use three.
            l810.Txt(i.NUM_ITEM)
                .Txt(i.COD_ITEM)
                .Dec(i.QTD, 5)
                .Txt(i.UNID)
                .Money(i.VL_ITEM)
                .Txt(i.CST_ICMS)
                .Txt(i.CFOP);
            Add(l810);
            WriteRestituicaoCFe("C815", i.RegistroC815);
        }
        for (const TRegistroC850& a : r.RegistroC850) {
            TLinhaTXT l850 = Linha("C850");
            l850.Txt(a.CST_ICMS, 3)
                .Txt(a.CFOP, 4)
                .Money(a.ALIQ_ICMS)
                .Money(a.VL_OPR)
                .Money(a.VL_BC_ICMS)
                .Money(a.VL_ICMS)
                .Txt(a.COD_OBS);
            Add(l850);
        }
        // The braces are omitted, so the whole for loop, with its C857 lines, is the body of this
        // condition. A statement added after the loop would run for all versions.
        if (comObservacoes)
            for (const TRegistroC855& o : r.RegistroC855) {
                TLinhaTXT l855 = Linha("C855");
                l855.Txt(o.COD_OBS).Txt(o.TXT_COMPL);
                Add(l855);
                for (const TRegistroC857& a : o.RegistroC857)
                    WriteAjuste("C857", a);
            }
    }
    lista.Clear();
}

void TBloco_C::WriteRegistroC860(TRegistroC001* RegC001) {
    // Same version limit as in WriteRegistroC800, here for the C895 and C897 lines. Raise or lower
    // both together if the limit changes.
    const bool comObservacoes = Versao() >= vlVersao116;
    auto& lista = RegC001->RegistroC860;
    for (TRegistroC860& r : lista) {
        TLinhaTXT l = Linha("C860");
        l.Txt(r.COD_MOD, 2).Txt(r.NR_SAT).Data(r.DT_DOC).Txt(r.DOC_INI).Txt(r.DOC_FIN);
        Add(l);
        for (const TRegistroC870& i : r.RegistroC870) {
            TLinhaTXT l870 = Linha("C870");
            l870.Txt(i.COD_ITEM).Dec(i.QTD, 5).Txt(i.UNID).Txt(i.CST_ICMS).Txt(i.CFOP);
            Add(l870);
            // C880 has the same columns as C815, so both go through one writer and differ only in
            // the record code passed.
            WriteRestituicaoCFe("C880", i.RegistroC880);
        }
        // Totals follow all items of the same C860, and the observations come last, matching the
        // order C810, C850, C855 used for C800.
        for (const TRegistroC890& a : r.RegistroC890) {
            TLinhaTXT l890 = Linha("C890");
            l890.Txt(a.CST_ICMS, 3)
                .Txt(a.CFOP, 4)
                .Money(a.ALIQ_ICMS)
                .Money(a.VL_OPR)
                .Money(a.VL_BC_ICMS)
                .Money(a.VL_ICMS)
                .Txt(a.COD_OBS);
            Add(l890);
        }
        if (comObservacoes)
            for (const TRegistroC895& o : r.RegistroC895) {
                TLinhaTXT l895 = Linha("C895");
                l895.Txt(o.COD_OBS).Txt(o.TXT_COMPL);
                Add(l895);
                for (const TRegistroC897& a : o.RegistroC897)
                    WriteAjuste("C897", a);
            }
    }
    lista.Clear();
}

} // namespace ortaga::fiscal::sped::efd
