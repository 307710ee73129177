/*
 * Writes the C100 branch of block C: documents, their items and totals, and the registers nested
 * under them. WriteArvore starts one writer per top-level register; a writer turns each record
 * into a line, adds it and then calls the writers of its children, so a child's line comes after
 * its parent's. The start date of the period, the layout version and the 0000 record of block 0
 * decide which columns, codes and registers appear, so they must be set before writing starts.
 * C100 documents are dropped once written.
 */
#include "OrtaEFDBloco_C.h"

#include "OrtaEFDBloco_0.h"
#include "OrtaEFDInterno.h"
#include "OrtaTXTUtils.h"

namespace ortaga::fiscal::sped::efd {

namespace {

// Start of the period in which the PIS and COFINS percentages of C170 take four decimals and C100
// changes its freight codes. The day itself belongs to the new period: a file starting on
// 2012-01-01 gets the new form, one starting on 2011-12-01 the old.
const QDate k2012(2012, 1, 1);

// IND_PGTO by period: before 2012-07 and from then on (TOrtaIndPgto order). Values without a code of their
// own in a period take the nearest one ("outros" as "sem pagamento" before, and the reverse after).
constexpr const char* kIndPgto[][2] = {{"0", "0"}, {"1", "1"}, {"9", "2"}, {"9", "2"}, {"", ""}};
// Indexed by the position of the enum value, so the entries must keep the order of the enum:
// position 4 gives "99", not "04".
constexpr const char* kIndTit[] = {"00", "01", "02", "03", "99"};
// Position 2 gives one blank, which is not the same as the empty string that codigo returns
// outside the table.
constexpr const char* kIndApur[] = {"0", "1", " "};

// Looks up a code by position. N comes from the array itself, so a new entry widens the valid
// range without another edit. A negative position or one past the end gives an empty string
// instead of reading outside the array: in kIndTit, 4 gives "99" and 5 gives "".
template <size_t N> const char* codigo(const char* const (&tabela)[N], int posicao) {
    return posicao >= 0 && posicao < static_cast<int>(N) ? tabela[posicao] : "";
}
// Positions 0 to `ultimo` as themselves, anything else 9.
int ateOuNove(int posicao, int ultimo) {
    // With a limit of 3, position 3 stays 3, while 4 and -1 both become 9.
    return posicao >= 0 && posicao <= ultimo ? posicao : 9;
}

} // namespace

// The masks are built once here because C170 uses them for each item. The digits after the point
// set the decimals: five for item quantities, two or four for rates, three for the PIS and COFINS
// base quantities.
TBloco_C::TBloco_C() : TBlocoFiscal('C') {
    FMascaraQtd = MascaraNumero(u"#0.00000");
    FMascaraAliq2 = MascaraNumero(u"#0.00");
    FMascaraAliq4 = MascaraNumero(u"#0.0000");
    FMascaraQuant3 = MascaraNumero(u"#0.000");
    CriaRegistros();
}

TBloco_C::~TBloco_C() = default;

// Replaces the whole record tree with an empty one and resets the line count, so that both start
// together. Pointers obtained earlier from the New methods are no longer valid afterwards.
void TBloco_C::CriaRegistros() {
    FRegistroC001 = std::make_unique<TRegistroC001>();
    FRegistroC990 = std::make_unique<TRegistroC990>();
    ZeraContagem();
}

// CriaRegistros must run before the block is used again, since the New methods and the writers go
// straight through FRegistroC001.
void TBloco_C::LiberaRegistros() {
    FRegistroC001.reset();
    FRegistroC990.reset();
}

// Hangs the record on the C100 that UltimoPai finds in the list, so a C100 has to be added first;
// the two codes name the child and the parent. WriteRegistroC100 empties that list, so a C105 can
// no longer be added to a document already written.
TRegistroC105* TBloco_C::RegistroC105New() {
    return UltimoPai(FRegistroC001->RegistroC100, "C105", "C100")->RegistroC105.New();
}

// Same parent rule as for C105. The C111 to C116 records then belong to the C110 returned here.
TRegistroC110* TBloco_C::RegistroC110New() {
    return UltimoPai(FRegistroC001->RegistroC100, "C110", "C100")->RegistroC110.New();
}

// Lists the codes in file order, from the opener C001 to the closer C990. The array is static, so
// the span stays valid after the return; a plain local array would leave it pointing at dead
// storage.
std::span<const char* const> TBloco_C::OrdemCenso() const {
    static constexpr const char* kOrdem[] = {
        "C001", "C100", "C101", "C105", "C110", "C111", "C112", "C113", "C114", "C115", "C116", "C120",
        "C130", "C140", "C141", "C160", "C165", "C170", "C171", "C172", "C173", "C174", "C175", "C176",
        "C177", "C178", "C179", "C180", "C181", "C185", "C186", "C190", "C191", "C195", "C197", "C300",
        "C310", "C320", "C321", "C330", "C350", "C370", "C380", "C390", "C400", "C405", "C410", "C420",
        "C425", "C430", "C460", "C465", "C470", "C480", "C490", "C495", "C500", "C510", "C590", "C591",
        "C595", "C597", "C600", "C601", "C610", "C690", "C700", "C790", "C791", "C800", "C810", "C815",
        "C850", "C855", "C857", "C860", "C870", "C880", "C890", "C895", "C897", "C990"};
    return kOrdem;
}

// The order of these calls is the order of the registers in the file, and it follows OrdemCenso.
// They all receive the same C001 record, the root of the tree.
void TBloco_C::WriteArvore() {
    TRegistroC001* c001 = FRegistroC001.get();
    WriteRegistroC100(c001);
    WriteRegistroC300(c001);
    WriteRegistroC350(c001);
    WriteRegistroC400(c001);
    WriteRegistroC495(c001);
    WriteRegistroC500(c001);
    WriteRegistroC600(c001);
    WriteRegistroC700(c001);
    WriteRegistroC800(c001);
    WriteRegistroC860(c001);
}

// Writes each document line and, right after it, the registers that belong to the document. The
// list is walked by non-const reference because the check hook and the voiding step below work on
// the stored records, not on copies.
void TBloco_C::WriteRegistroC100(TRegistroC001* RegC001) {
    // These choices are made once, as the start date holds for the whole file. A file starting on
    // 2012-05-01 falls in pf2012a2017 for the freight code but still takes column 0 of kIndPgto.
    const QDate ini = DT_INI();
    const TPeriodoFrete periodoFrt = ini < k2012 ? pfAte2011 : ini < k2018 ? pf2012a2017 : pfDesde2018;
    const int colPgto = ini < k2012_07 ? 0 : 1;
    for (TRegistroC100& r : RegC001->RegistroC100) {
        // The hook is optional at both levels: without FChecks or without a handler no document is
        // skipped. A skipped document loses its children too, because the continue comes before
        // they are written, and it is still removed by the Clear at the end.
        if (FChecks && FChecks->OnCheckRegistroC100()) {
            // Each document gets its own answer: one skip never drops the documents after it.
            bool pular = false;
            FChecks->OnCheckRegistroC100()(&r, pular);
            if (pular)
                continue;
        }
        // Fails only for a model 55 document that is not sdDoctoNumInutilizada and whose key is
        // empty or just white space. A model 65 document without a key passes, and so does a model
        // 55 one with a key. This must come before the voiding step, because the message shows
        // DT_DOC, which that step erases.
        if (!(r.COD_MOD != QLatin1String("55") || r.COD_SIT == sdDoctoNumInutilizada ||
              !r.CHV_NFE.trimmed().isEmpty()))
            Check(false,
                  QStringLiteral("(C-C100) Nota: %s\r\n         Série: %s\r\n         Emitida no dia: %s\r\n"
                                 "         Modelo: %s\r\n         ChaveNF: %s\r\n"),
                  {r.NUM_DOC, r.SER, r.DT_DOC.toString(QStringLiteral("dd/MM/yyyy")), r.COD_MOD, r.CHV_NFE});
        const bool b = anulado(r.COD_SIT);
        // A voided document keeps its number, series and key but loses its dates, freight and
        // payment indicators. Its amounts are not reset here; instead b is passed along with them
        // to Money.
        if (b) {
            r.DT_DOC = QDate();
            r.DT_E_S = QDate();
            r.IND_FRT = tfNenhum;
            r.IND_PGTO = tpNenhum;
        }
        // True for a voided document or a model 65 one, and used for the ICMS ST and IPI amounts.
        // For a model 55 document that is not voided, both b and nfce are false. The PIS and
        // COFINS amounts have the same argument fixed at true.
        const bool nfce = b || r.COD_MOD == QLatin1String("65");
        TLinhaTXT l = Linha("C100");
        // Columns have no names in the file, so the order of these calls is what gives each value
        // its meaning: a value with nothing to say still needs its call, or the later columns
        // shift. The range test on IND_PGTO keeps the index inside kIndPgto, so the table needs a
        // row for each value up to tpNenhum.
        l.Int(r.IND_OPER)
            .Int(r.IND_EMIT)
            .Txt(r.COD_PART)
            .Txt(r.COD_MOD)
            .Txt(CodSitToStr(r.COD_SIT))
            .Txt(r.SER)
            .Txt(r.NUM_DOC)
            .Txt(r.CHV_NFE)
            .Data(r.DT_DOC)
            .Data(r.DT_E_S)
            .Money(r.VL_DOC, b)
            .Txt(r.IND_PGTO >= 0 && r.IND_PGTO <= tpNenhum ? kIndPgto[r.IND_PGTO][colPgto] : "")
            .Money(r.VL_DESC, b)
            .Money(r.VL_ABAT_NT, b)
            .Money(r.VL_MERC, b)
            .Txt(IndFrtToStr(r.IND_FRT, periodoFrt))
            .Money(r.VL_FRT, b)
            .Money(r.VL_SEG, b)
            .Money(r.VL_OUT_DA, b)
            .Money(r.VL_BC_ICMS, b)
            .Money(r.VL_ICMS, b)
            .Money(r.VL_BC_ICMS_ST, nfce)
            .Money(r.VL_ICMS_ST, nfce)
            .Money(r.VL_IPI, nfce)
            .Money(r.VL_PIS, true)
            .Money(r.VL_COFINS, true)
            .Money(r.VL_PIS_ST, true)
            .Money(r.VL_COFINS_ST, true);
        Add(l);
        // Children go out in ascending code order. C110, C140, C170, C190 and C195 write children
        // of their own before they return to the next sibling.
        WriteRegistroC101(&r);
        WriteRegistroC105(&r);
        WriteRegistroC110(&r);
        WriteRegistroC120(&r);
        WriteRegistroC130(&r);
        WriteRegistroC140(&r);
        WriteRegistroC160(&r);
        WriteRegistroC165(&r);
        WriteRegistroC170(&r);
        WriteRegistroC185(&r);
        WriteRegistroC186(&r);
        WriteRegistroC190(&r);
        WriteRegistroC195(&r);
    }
    // Written documents go: the next batch writes only what was added since.
    RegC001->RegistroC100.Clear();
}

// A document without C101 records gets no line, as the loop does not run. The other writers below
// treat an empty list in the same way.
void TBloco_C::WriteRegistroC101(TRegistroC100* RegC100) {
    for (const TRegistroC101& r : RegC100->RegistroC101) {
        TLinhaTXT l = Linha("C101");
        l.Money(r.VL_FCP_UF_DEST).Money(r.VL_ICMS_UF_DEST).Money(r.VL_ICMS_UF_REM);
        Add(l);
    }
}

void TBloco_C::WriteRegistroC105(TRegistroC100* RegC100) {
    for (const TRegistroC105& r : RegC100->RegistroC105) {
        // Checked record by record, so that the message can show the very UF that was refused.
        Check(funChecaUF(r.UF), QStringLiteral("(C-C105) UF DESTINO: A UF \"%s\" informada é inválida!"),
              {r.UF});
        TLinhaTXT l = Linha("C105");
        l.Txt(IndTipoOperacaoStToStr(r.OPER)).Txt(r.UF);
        Add(l);
    }
}

// The nested writers run inside the loop, so the C111 to C116 lines of one C110 come before the
// next C110.
void TBloco_C::WriteRegistroC110(TRegistroC100* RegC100) {
    for (TRegistroC110& r : RegC100->RegistroC110) {
        TLinhaTXT l = Linha("C110");
        l.Txt(r.COD_INF).Txt(r.TXT_COMPL);
        Add(l);
        WriteRegistroC111(&r);
        WriteRegistroC112(&r);
        WriteRegistroC113(&r);
        WriteRegistroC114(&r);
        WriteRegistroC115(&r);
        WriteRegistroC116(&r);
    }
}

// This register has hooks: e stands for those of C111 and is passed on to Grava with each line.
// Antes and Depois bracket the loop once per C110, even when that C110 has no C111.
void TBloco_C::WriteRegistroC111(TRegistroC110* RegC110) {
    const TEventosRegistro* e = Eventos(&TEventsBloco_C::RegistroC111);
    Antes(e);
    for (const TRegistroC111& r : RegC110->RegistroC111) {
        TLinhaTXT l = Linha("C111");
        // A position past opJusticaEstadual is written as 9.
        l.Txt(r.NUM_PROC).Int(ateOuNove(r.IND_PROC, opJusticaEstadual));
        Grava(l, e);
    }
    Depois(e);
}

void TBloco_C::WriteRegistroC112(TRegistroC110* RegC110) {
    for (const TRegistroC112& r : RegC110->RegistroC112) {
        TLinhaTXT l = Linha("C112");
        l.Int(r.COD_DA).Txt(r.UF).Txt(r.NUM_DA).Txt(r.COD_AUT).Money(r.VL_DA).Data(r.DT_VCTO).Data(r.DT_PGTO);
        Add(l);
    }
}

// The CHV_DOCe column belongs to the layout only from vlVersao110 on. For an earlier version the
// line must end at DT_DOC, so a key set by the caller is left out.
void TBloco_C::WriteRegistroC113(TRegistroC110* RegC110) {
    const bool chave = Versao() >= vlVersao110;
    for (const TRegistroC113& r : RegC110->RegistroC113) {
        TLinhaTXT l = Linha("C113");
        l.Int(r.IND_OPER)
            .Int(r.IND_EMIT)
            .Txt(r.COD_PART)
            .Txt(r.COD_MOD)
            .Txt(r.SER)
            .Txt(r.SUB)
            .Txt(r.NUM_DOC)
            .Data(r.DT_DOC);
        if (chave)
            l.Txt(r.CHV_DOCe);
        Add(l);
    }
}

void TBloco_C::WriteRegistroC114(TRegistroC110* RegC110) {
    for (const TRegistroC114& r : RegC110->RegistroC114) {
        TLinhaTXT l = Linha("C114");
        l.Txt(r.COD_MOD).Txt(r.ECF_FAB).Txt(r.ECF_CX).Txt(r.NUM_DOC).Data(r.DT_DOC);
        Add(l);
    }
}

void TBloco_C::WriteRegistroC115(TRegistroC110* RegC110) {
    for (const TRegistroC115& r : RegC110->RegistroC115) {
        TLinhaTXT l = Linha("C115");
        // ttAereo is the last position written as itself; a later or negative one becomes 9.
        l.Int(ateOuNove(r.IND_CARGA, ttAereo))
            .Txt(r.CNPJ_COL)
            .Txt(r.IE_COL)
            .Txt(r.CPF_COL)
            .Txt(r.COD_MUN_COL)
            .Txt(r.CNPJ_ENTG)
            .Txt(r.IE_ENTG)
            .Txt(r.CPF_ENTG)
            .Txt(r.COD_MUN_ENTG);
        Add(l);
    }
}

void TBloco_C::WriteRegistroC116(TRegistroC110* RegC110) {
    for (const TRegistroC116& r : RegC110->RegistroC116) {
        TLinhaTXT l = Linha("C116");
        l.Txt(r.COD_MOD).Txt(r.NR_SAT).Txt(r.CHV_CFE).Txt(r.NUM_CFE).Data(r.DT_DOC);
        Add(l);
    }
}

// The check runs once per document and only if there are C120 records, so an outgoing document
// without them raises nothing. It comes before Antes, and therefore before any hook or line of
// this register.
void TBloco_C::WriteRegistroC120(TRegistroC100* RegC100) {
    const TEventosRegistro* e = Eventos(&TEventsBloco_C::RegistroC120);
    if (!RegC100->RegistroC120.IsEmpty())
        Check(RegC100->IND_OPER != tpSaidaPrestacao,
              QStringLiteral("O RegistroC120, não deve ser gerado em movimentações de saída, no %s e no %s, "
                             "conforme ATO COTEPE 09/08"),
              {kPerfilA, kPerfilB});
    Antes(e);
    for (const TRegistroC120& r : RegC100->RegistroC120) {
        TLinhaTXT l = Linha("C120");
        l.Int(r.COD_DOC_IMP)
            .Txt(r.NUM_DOC__IMP)
            .Money(r.PIS_IMP, true)
            .Money(r.COFINS_IMP, true)
            .Txt(r.NUM_ACDRAW);
        Grava(l, e);
    }
    Depois(e);
}

// The mirror of the C120 rule: here the document must not be tpEntradaAquisicao. C160 and C165
// test the same condition, each for its own list.
void TBloco_C::WriteRegistroC130(TRegistroC100* RegC100) {
    if (!RegC100->RegistroC130.IsEmpty())
        Check(
            RegC100->IND_OPER != tpEntradaAquisicao,
            QStringLiteral("O RegistroC130, não deve ser gerado em movimentações de entrada, no %s e no %s, "
                           "conforme ATO COTEPE 09/08"),
            {kPerfilA, kPerfilB});
    for (const TRegistroC130& r : RegC100->RegistroC130) {
        TLinhaTXT l = Linha("C130");
        l.Money(r.VL_SERV_NT)
            .Money(r.VL_BC_ISSQN)
            .Money(r.VL_ISSQN)
            .Money(r.VL_BC_IRRF)
            .Money(r.VL_IRRF)
            .Money(r.VL_BC_PREV)
            .Money(r.VL_PREV);
        Add(l);
    }
}

// IND_TIT goes through kIndTit, so its fifth value is written as 99 and one outside the table as
// an empty code. The C141 lines of a title follow it before the next title starts.
void TBloco_C::WriteRegistroC140(TRegistroC100* RegC100) {
    for (TRegistroC140& r : RegC100->RegistroC140) {
        TLinhaTXT l = Linha("C140");
        l.Int(r.IND_EMIT)
            .Txt(codigo(kIndTit, r.IND_TIT))
            .Txt(r.DESC_TIT)
            .Txt(r.NUM_TIT)
            .Int(r.QTD_PARC, 2)
            .Money(r.VL_TIT);
        Add(l);
        WriteRegistroC141(&r);
    }
}

// C141 has no column that names its title, so its place in the file is the only link to it.
void TBloco_C::WriteRegistroC141(TRegistroC140* RegC140) {
    for (const TRegistroC141& r : RegC140->RegistroC141) {
        TLinhaTXT l = Linha("C141");
        l.Txt(r.NUM_PARC).Data(r.DT_VCTO).Money(r.VL_PARC);
        Add(l);
    }
}

void TBloco_C::WriteRegistroC160(TRegistroC100* RegC100) {
    if (!RegC100->RegistroC160.IsEmpty())
        Check(
            RegC100->IND_OPER != tpEntradaAquisicao,
            QStringLiteral("O RegistroC160, não deve ser gerado em movimentações de entrada, no %s e no %s, "
                           "conforme ATO COTEPE 09/08"),
            {kPerfilA, kPerfilB});
    for (const TRegistroC160& r : RegC100->RegistroC160) {
        TLinhaTXT l = Linha("C160");
        l.Txt(r.COD_PART).Txt(r.VEIC_ID).Int(r.QTD_VOL).Money(r.PESO_BRT).Money(r.PESO_LIQ).Txt(r.UF_ID);
        Add(l);
    }
}

void TBloco_C::WriteRegistroC165(TRegistroC100* RegC100) {
    if (!RegC100->RegistroC165.IsEmpty())
        Check(
            RegC100->IND_OPER != tpEntradaAquisicao,
            QStringLiteral("O RegistroC165, não deve ser gerado em movimentações de entrada, no %s e no %s, "
                           "conforme ATO COTEPE 09/08"),
            {kPerfilA, kPerfilB});
    for (const TRegistroC165& r : RegC100->RegistroC165) {
        TLinhaTXT l = Linha("C165");
        l.Txt(r.COD_PART)
            .Txt(r.VEIC_ID)
            .Txt(r.COD_AUT)
            .Txt(r.NR_PASSE)
            .Txt(r.HORA)
            .Txt(r.TEMPER)
            .Int(r.QTD_VOL)
            .Money(r.PESO_BRT)
            .Money(r.PESO_LIQ)
            .Txt(r.NOM_MOT)
            .Txt(r.CPF)
            .Txt(r.UF_ID);
        Add(l);
    }
}

// Writes each item and what hangs below it. The rate mask, the layout version and the state hold
// for the whole file, so they are worked out before the loop instead of once per item.
void TBloco_C::WriteRegistroC170(TRegistroC100* RegC100) {
    const TEventosRegistro* e = Eventos(&TEventsBloco_C::RegistroC170);
    Antes(e);
    // Applies to the percentage rates only: ALIQ_PIS_R and ALIQ_COFINS_R take four decimals in any
    // period.
    const auto& aliqPerc = DT_INI() >= k2012 ? FMascaraAliq4 : FMascaraAliq2;
    const bool abatimento = Versao() >= vlVersao112;
    const TBloco_0* b0 = Bloco_0();
    // False when block 0 or its 0000 record is missing, in which case no C177 is written.
    const bool pe = b0 && b0->Registro0000() && b0->Registro0000()->UF == QLatin1String("PE");
    for (TRegistroC170& r : RegC100->RegistroC170) {
        TLinhaTXT l = Linha("C170");
        l.Txt(r.NUM_ITEM)
            .Txt(r.COD_ITEM)
            .Txt(r.DESCR_COMPL)
            .Mask(r.QTD, FMascaraQtd)
            .Txt(r.UNID)
            .Money(r.VL_ITEM)
            .Money(r.VL_DESC)
            .Int(r.IND_MOV)
            .Txt(r.CST_ICMS, 3)
            .Txt(r.CFOP, 4)
            .Txt(r.COD_NAT)
            .Money(r.VL_BC_ICMS)
            .Money(r.ALIQ_ICMS)
            .Money(r.VL_ICMS)
            .Money(r.VL_BC_ICMS_ST)
            .Money(r.ALIQ_ST)
            .Money(r.VL_ICMS_ST)
            .Txt(codigo(kIndApur, r.IND_APUR))
            .Txt(r.CST_IPI, 2, true)
            .Txt(r.COD_ENQ)
            .Money(r.VL_BC_IPI)
            .Money(r.ALIQ_IPI)
            .Money(r.VL_IPI)
            .Txt(r.CST_PIS, 2, true)
            .Money(r.VL_BC_PIS, true)
            .Mask(r.ALIQ_PIS_PERC, aliqPerc, true)
            .Mask(r.QUANT_BC_PIS, FMascaraQuant3, true)
            .Mask(r.ALIQ_PIS_R, FMascaraAliq4, true)
            .Money(r.VL_PIS, true)
            .Txt(r.CST_COFINS, 2, true)
            .Money(r.VL_BC_COFINS, true)
            .Mask(r.ALIQ_COFINS_PERC, aliqPerc, true)
            .Mask(r.QUANT_BC_COFINS, FMascaraQuant3, true)
            .Mask(r.ALIQ_COFINS_R, FMascaraAliq4, true)
            .Money(r.VL_COFINS, true)
            .Txt(r.COD_CTA);
        // From vlVersao112 on the line has this one column more at its end; before that it stops
        // at COD_CTD.
        if (abatimento)
            l.Money(r.VL_ABAT_NT, true);
        Grava(l, e);
        // Most items have nothing under them (and these registers have no hooks of their own).
        if (r.RegistroC171.IsEmpty() && r.RegistroC172.IsEmpty() && r.RegistroC173.IsEmpty() &&
            r.RegistroC174.IsEmpty() && r.RegistroC175.IsEmpty() && r.RegistroC176.IsEmpty() &&
            r.RegistroC177.IsEmpty() && r.RegistroC178.IsEmpty() && r.RegistroC179.IsEmpty() &&
            r.RegistroC180.IsEmpty() && r.RegistroC181.IsEmpty())
            continue;
        WriteRegistroC171(&r);
        WriteRegistroC172(&r);
        WriteRegistroC173(&r);
        WriteRegistroC174(&r);
        WriteRegistroC175(&r);
        WriteRegistroC176(&r);
        // Only a taxpayer of "PE" writes C177. In another state an item that holds only C177
        // records passes the test above but adds no line below its own.
        if (pe)
            WriteRegistroC177(&r);
        WriteRegistroC178(&r);
        WriteRegistroC179(&r);
        // These two also need the document, because their check looks at its IND_OPER.
        WriteRegistroC180(RegC100, &r);
        WriteRegistroC181(RegC100, &r);
    }
    Depois(e);
}

void TBloco_C::WriteRegistroC171(TRegistroC170* RegC170) {
    for (const TRegistroC171& r : RegC170->RegistroC171) {
        TLinhaTXT l = Linha("C171");
        l.Txt(r.NUM_TANQUE, 3).Dec(r.QTDE, 3);
        Add(l);
    }
}

void TBloco_C::WriteRegistroC172(TRegistroC170* RegC170) {
    for (const TRegistroC172& r : RegC170->RegistroC172) {
        TLinhaTXT l = Linha("C172");
        l.Money(r.VL_BC_ISSQN).Money(r.ALIQ_ISSQN).Money(r.VL_ISSQN);
        Add(l);
    }
}

void TBloco_C::WriteRegistroC173(TRegistroC170* RegC170) {
    for (const TRegistroC173& r : RegC170->RegistroC173) {
        TLinhaTXT l = Linha("C173");
        l.Txt(r.LOTE_MED)
            .Dec(r.QTD_ITEM, 3)
            .Data(r.DT_FAB)
            .Data(r.DT_VAL)
            .Int(r.IND_MED)
            .Int(r.TP_PROD)
            .Money(r.VL_TAB_MAX);
        Add(l);
    }
}

void TBloco_C::WriteRegistroC174(TRegistroC170* RegC170) {
    for (const TRegistroC174& r : RegC170->RegistroC174) {
        TLinhaTXT l = Linha("C174");
        l.Int(r.IND_ARM).Txt(r.NUM_ARM).Txt(r.DESCR_COMPL);
        Add(l);
    }
}

void TBloco_C::WriteRegistroC175(TRegistroC170* RegC170) {
    for (const TRegistroC175& r : RegC170->RegistroC175) {
        TLinhaTXT l = Linha("C175");
        // Positions past tovVendaDConcess are written as 9.
        l.Int(ateOuNove(r.IND_VEIC_OPER, tovVendaDConcess)).Txt(r.CNPJ).Txt(r.UF).Txt(r.CHASSI_VEIC);
        Add(l);
    }
}

// The line grows in steps. Not counting the register code, it has 8 columns before 2017, 25 from
// 2017 on, and 26 if the layout is also vlVersao112 or later. Since fcp includes de2017, the last
// column cannot appear without the 17 before it.
void TBloco_C::WriteRegistroC176(TRegistroC170* RegC170) {
    const bool de2017 = DT_INI() >= k2017;
    const bool fcp = de2017 && Versao() >= vlVersao112;
    for (const TRegistroC176& r : RegC170->RegistroC176) {
        TLinhaTXT l = Linha("C176");
        l.Txt(r.COD_MOD_ULT_E)
            .Txt(r.NUM_DOC_ULT_E)
            .Txt(r.SER_ULT_E)
            .Data(r.DT_ULT_E)
            .Txt(r.COD_PART_ULT_E)
            .Dec(r.QUANT_ULT_E, 3)
            .Dec(r.VL_UNIT_ULT_E, 3)
            .Dec(r.VL_UNIT_BC_ST, 3);
        if (de2017) {
            l.Txt(r.CHAVE_NFE_ULT_E)
                .Txt(r.NUM_ITEM_ULT_E)
                .Dec(r.VL_UNIT_BC_ICMS_ULT_E, 2, true)
                .Dec(r.ALIQ_ICMS_ULT_E, 2, true)
                .Dec(r.VL_UNIT_LIMITE_BC_ICMS_ULT_E, 2, true)
                .Dec(r.VL_UNIT_ICMS_ULT_E, 3, true)
                .Dec(r.ALIQ_ST_ULT_E, 2, true)
                .Dec(r.VL_UNIT_RES, 3, true)
                .Txt(r.COD_RESP_RET)
                .Txt(MotivoRessarcimentoToStr(r.COD_MOT_RES))
                .Txt(r.CHAVE_NFE_RET)
                .Txt(r.COD_PART_NFE_RET)
                .Txt(r.SER_NFE_RET)
                .Txt(r.NUM_NFE_RET)
                .Txt(r.ITEM_NFE_RET)
                .Txt(r.COD_DA)
                .Txt(r.NUM_DA);
            if (fcp)
                l.Money(r.VL_UNIT_RES_FCP_ST);
        }
        Add(l);
    }
}

// The register changes shape with the layout: from vlVersao112 on it has one column, COD_INF_ITEM,
// and before that two, COD_SELO_IPI and QT_SELO_IPI. The caller must fill the fields that fit the
// version in use, since the others are ignored.
void TBloco_C::WriteRegistroC177(TRegistroC170* RegC170) {
    const bool novo = Versao() >= vlVersao112;
    for (const TRegistroC177& r : RegC170->RegistroC177) {
        TLinhaTXT l = Linha("C177");
        if (novo)
            l.Txt(r.COD_INF_ITEM);
        else
            l.Txt(r.COD_SELO_IPI).Money(r.QT_SELO_IPI);
        Add(l);
    }
}

void TBloco_C::WriteRegistroC178(TRegistroC170* RegC170) {
    for (const TRegistroC178& r : RegC170->RegistroC178) {
        TLinhaTXT l = Linha("C178");
        l.Txt(r.CL_ENQ).Money(r.VL_UNID).Dec(r.QUANT_PAD, 3);
        Add(l);
    }
}

void TBloco_C::WriteRegistroC179(TRegistroC170* RegC170) {
    for (const TRegistroC179& r : RegC170->RegistroC179) {
        TLinhaTXT l = Linha("C179");
        l.Money(r.BC_ST_ORIG_DEST)
            .Money(r.ICMS_ST_REP)
            .Money(r.ICMS_ST_COMPL)
            .Money(r.BC_RET)
            .Money(r.ICMS_RET);
        Add(l);
    }
}

namespace {
// Tells where C180 and C181 are not allowed: on an outgoing document, or for a profile C taxpayer
// whatever the direction. Without block 0 or its 0000 record the profile is unknown, and only the
// direction counts.
bool saidaOuPerfilC(const TRegistroC100* c100, const TBloco_0* b0) {
    return c100->IND_OPER == tpSaidaPrestacao ||
           (b0 && b0->Registro0000() && b0->Registro0000()->IND_PERFIL == pfPerfilC);
}
} // namespace

void TBloco_C::WriteRegistroC180(TRegistroC100* RegC100, TRegistroC170* RegC170) {
    // An item without C180 records is not checked, so ordinary outgoing items raise nothing.
    if (!RegC170->RegistroC180.IsEmpty())
        Check(!saidaOuPerfilC(RegC100, Bloco_0()),
              QStringLiteral("O RegistroC180, não deve ser gerado em movimentações de saída ou %s, conforme "
                             "ATO COTEPE 09/08"),
              {QStringLiteral("PerfilC")});
    for (const TRegistroC180& r : RegC170->RegistroC180) {
        TLinhaTXT l = Linha("C180");
        l.Txt(r.COD_RESP_RET)
            .Dec(r.QUANT_CONV, 6)
            .Txt(r.UNID)
            .Dec(r.VL_UNIT_CONV, 6)
            .Dec(r.VL_UNIT_ICMS_OP_CONV, 6)
            .Dec(r.VL_UNIT_BC_ICMS_ST_CONV, 6)
            .Dec(r.VL_UNIT_ICMS_ST_CONV, 6)
            .Dec(r.VL_UNIT_FCP_ST_CONV, 6)
            .Txt(r.COD_DA)
            .Txt(r.NUM_DA);
        Add(l);
    }
}

// Same restriction as for C180, with its own message. The columns from COD_MOD_SAIDA to
// NUM_ITEM_SAIDA identify the outgoing document and its item, which the enclosing C100 and C170 do
// not supply.
void TBloco_C::WriteRegistroC181(TRegistroC100* RegC100, TRegistroC170* RegC170) {
    if (!RegC170->RegistroC181.IsEmpty())
        Check(!saidaOuPerfilC(RegC100, Bloco_0()),
              QStringLiteral("O RegistroC181, não deve ser gerado em movimentações de saída ou %s, conforme "
                             "ATO COTEPE 09/08"),
              {QStringLiteral("PerfilC")});
    for (const TRegistroC181& r : RegC170->RegistroC181) {
        TLinhaTXT l = Linha("C181");
        l.Txt(r.COD_MOT_REST_COMPL)
            .Dec(r.QUANT_CONV, 6)
            .Txt(r.UNID)
            .Txt(r.COD_MOD_SAIDA)
            .Txt(r.SERIE_SAIDA)
            .Txt(r.ECF_FAB_SAIDA)
            .Txt(r.NUM_DOC_SAIDA)
            .Txt(r.CHV_DFE_SAIDA)
            .Data(r.DT_DOC_SAIDA)
            .Txt(r.NUM_ITEM_SAIDA)
            .Dec(r.VL_UNIT_CONV_SAIDA, 6, true)
            .VDec(r.VL_UNIT_ICMS_OP_ESTOQUE_CONV_SAIDA, 6)
            .VDec(r.VL_UNIT_ICMS_ST_ESTOQUE_CONV_SAIDA, 6)
            .VDec(r.VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV_SAIDA, 6)
            .VDec(r.VL_UNIT_ICMS_NA_OPERACAO_CONV_SAIDA, 6)
            .VDec(r.VL_UNIT_ICMS_OP_CONV_SAIDA, 6)
            .VDec(r.VL_UNIT_ICMS_ST_CONV_REST, 6)
            .VDec(r.VL_UNIT_FCP_ST_CONV_REST, 6)
            .VDec(r.VL_UNIT_ICMS_ST_CONV_COMPL, 6)
            .VDec(r.VL_UNIT_FCP_ST_CONV_COMPL, 6);
        Add(l);
    }
}

// Hangs on the document and not on an item, so it must carry NUM_ITEM and COD_ITEM itself. C180
// and C181 are nested in their item and do without them.
void TBloco_C::WriteRegistroC185(TRegistroC100* RegC100) {
    for (const TRegistroC185& r : RegC100->RegistroC185) {
        TLinhaTXT l = Linha("C185");
        l.Txt(r.NUM_ITEM)
            .Txt(r.COD_ITEM)
            .Txt(r.CST_ICMS)
            .Txt(r.CFOP)
            .Txt(r.COD_MOT_REST_COMPL)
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
}

// Names its item in the same way as C185. The columns from COD_MOD_ENTRADA to NUM_ITEM_ENTRADA
// then identify the incoming document and item that its unit values refer to.
void TBloco_C::WriteRegistroC186(TRegistroC100* RegC100) {
    for (const TRegistroC186& r : RegC100->RegistroC186) {
        TLinhaTXT l = Linha("C186");
        l.Txt(r.NUM_ITEM)
            .Txt(r.COD_ITEM)
            .Txt(r.CST_ICMS)
            .Txt(r.CFOP)
            .Txt(r.COD_MOT_REST_COMPL)
            .Dec(r.QUANT_CONV, 6)
            .Txt(r.UNID)
            .Txt(r.COD_MOD_ENTRADA)
            .Txt(r.SERIE_ENTRADA)
            .Txt(r.NUM_DOC_ENTRADA)
            .Txt(r.CHV_DFE_ENTRADA)
            .Data(r.DT_DOC_ENTRADA)
            .Txt(r.NUM_ITEM_ENTRADA)
            .Dec(r.VL_UNIT_CONV_ENTRADA, 6)
            .Dec(r.VL_UNIT_ICMS_OP_CONV_ENTRADA, 6)
            .Dec(r.VL_UNIT_BC_ICMS_ST_CONV_ENTRADA, 6)
            .Dec(r.VL_UNIT_ICMS_ST_CONV_ENTRADA, 6)
            .Dec(r.VL_UNIT_FCP_ST_CONV_ENTRADA, 6);
        Add(l);
    }
}

// Before vlVersao112 any C191 records are passed over without a message, and they go with their
// document when WriteRegistroC100 clears the list.
void TBloco_C::WriteRegistroC190(TRegistroC100* RegC100) {
    const bool fcp = Versao() >= vlVersao112;
    for (TRegistroC190& r : RegC100->RegistroC190) {
        TLinhaTXT l = Linha("C190");
        l.Txt(r.CST_ICMS, 3)
            .Txt(r.CFOP, 4)
            .Money(r.ALIQ_ICMS)
            .Money(r.VL_OPR)
            .Money(r.VL_BC_ICMS)
            .Money(r.VL_ICMS)
            .Money(r.VL_BC_ICMS_ST)
            .Money(r.VL_ICMS_ST)
            .Money(r.VL_RED_BC)
            .Money(r.VL_IPI)
            .Txt(r.COD_OBS);
        Add(l);
        if (fcp)
            WriteRegistroC191(&r);
    }
}

void TBloco_C::WriteRegistroC191(TRegistroC190* RegC190) {
    for (const TRegistroC191& r : RegC190->RegistroC191) {
        TLinhaTXT l = Linha("C191");
        l.Money(r.VL_FCP_OP).Money(r.VL_FCP_ST).Money(r.VL_FCP_RET);
        Add(l);
    }
}

// The C195 line must come first: the C197 lines do not repeat its COD_OBS and are tied to it by
// position alone.
void TBloco_C::WriteRegistroC195(TRegistroC100* RegC100) {
    for (TRegistroC195& r : RegC100->RegistroC195) {
        TLinhaTXT l = Linha("C195");
        l.Txt(r.COD_OBS).Txt(r.TXT_COMPL);
        Add(l);
        WriteRegistroC197(&r);
    }
}

void TBloco_C::WriteRegistroC197(TRegistroC195* RegC195) {
    for (const TRegistroC197& r : RegC195->RegistroC197) {
        TLinhaTXT l = Linha("C197");
        l.Txt(r.COD_AJ)
            .Txt(r.DESCR_COMPL_AJ)
            .Txt(r.COD_ITEM)
            .Money(r.VL_BC_ICMS)
            .Money(r.ALIQ_ICMS)
            .Money(r.VL_ICMS)
            .Money(r.VL_OUTROS);
        Add(l);
    }
}

} // namespace ortaga::fiscal::sped::efd
