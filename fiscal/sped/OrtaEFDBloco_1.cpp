/*
 * Writes the text lines of block 1 from the register tree held in FRegistro1001. WriteArvore runs
 * the writers in file order; each walks a top-level list, fills a TLinhaTXT field by field, hands
 * it to Add and then goes down into the child lists, so a parent line precedes its children. The
 * order of the chained calls is the order of the columns. Layout version, period start and state
 * decide which trailing fields and which registers appear. The writers use FRegistro1001 without
 * testing it, so CriaRegistros must have run, with no LiberaRegistros since.
 */
#include "OrtaEFDBloco_1.h"

#include "OrtaEFDBloco_0.h"

namespace ortaga::fiscal::sped::efd {

namespace {

// Threshold on the start of the period, not on the layout version. WriteRegistro1300 compares it
// with >=, so a period starting on 2026-01-01 is already past it and one starting on 2025-12-31 is
// not.
const QDate k2026(2026, 1, 1);

// TP_CHC of 1100 (TOrtaConhecEmbarque order); the layout has no codes 05 and 15.
constexpr const char* kTpChc[] = {"01", "02", "03", "04", "06", "07", "08", "09", "10", "11", "12",
                                  "13", "14", "16", "17", "18", "19", "20", "91", "92", "93", "99"};

} // namespace

// Gives the register codes of the block with 1001 first, 1990 last and each parent directly ahead
// of its own children. Every code that a writer here passes to Linha is in this list, so a new
// register has to be entered here at its place as well as getting a writer.
std::span<const char* const> TBloco_1::OrdemCenso() const {
    // The array is static because the returned span only points at it; a plain local array would
    // be gone once the method returns.
    static constexpr const char* kOrdem[] = {"1001", "1010", "1100", "1105", "1110", "1200", "1210", "1250",
                                             "1255", "1300", "1310", "1320", "1350", "1360", "1370", "1390",
                                             "1391", "1400", "1500", "1510", "1600", "1601", "1700", "1710",
                                             "1800", "1900", "1910", "1920", "1921", "1922", "1923", "1925",
                                             "1926", "1960", "1970", "1975", "1980", "1990"};
    return kOrdem;
}

// The sequence of calls fixes the order of the registers in the file; the order of the definitions
// below does not. WriteRegistro1500, for example, is defined after WriteRegistro1601 but runs
// before WriteRegistro1600.
void TBloco_1::WriteArvore() {
    const TOrtaVersaoLeiauteSPEDFiscal v = Versao();
    WriteRegistro1010();
    WriteRegistro1100();
    WriteRegistro1200();
    WriteRegistro1250();
    WriteRegistro1300();
    WriteRegistro1350();
    WriteRegistro1390();
    WriteRegistro1400();
    WriteRegistro1500();
    WriteRegistro1600();
    WriteRegistro1601();
    WriteRegistro1700();
    WriteRegistro1800();
    WriteRegistro1900();
    const TBloco_0* b0 = Bloco_0();
    // The two pointers are tested before UF is read, so a missing block 0 or missing 0000 simply
    // skips these registers. The comparison with PE is exact: lower case or a trailing space does
    // not match. When the condition fails, 1960 to 1980 stay out of the file even if their lists
    // are filled, and no message is raised.
    if (v >= vlVersao112 && b0 && b0->Registro0000() && b0->Registro0000()->UF == QLatin1String("PE"))
        WriteRegistro1960a1980();
}

// The line grows with the layout: nine indicators at first, twelve from vlVersao112 and thirteen
// from vlVersao113.
void TBloco_1::WriteRegistro1010() {
    const TOrtaVersaoLeiauteSPEDFiscal v = Versao();
    for (const TRegistro1010& r : FRegistro1001->Registro1010) {
        TLinhaTXT l = Linha("1010");
        l.Txt(r.IND_EXP)
            .Txt(r.IND_CCRF)
            .Txt(r.IND_COMB)
            .Txt(r.IND_USINA)
            .Txt(r.IND_VA)
            .Txt(r.IND_EE)
            .Txt(r.IND_CART)
            .Txt(r.IND_FORM)
            .Txt(r.IND_AER);
        // New fields can only go after the existing ones, because an older layout must still get
        // its columns at the same positions.
        if (v >= vlVersao112)
            l.Txt(r.IND_GIAF1).Txt(r.IND_GIAF3).Txt(r.IND_GIAF4);
        // Kept as a separate test after the 112 one, so a 113 layout gets the GIAF indicators
        // first and this one as the last column.
        if (v >= vlVersao113)
            l.Txt(r.IND_REST_RESSARC_COMPL_ICMS);
        Add(l);
    }
}

// Walks three levels, 1100 to 1105 to 1110. With two 1105 under one 1100, the lines run 1100,
// first 1105, its 1110 lines, second 1105, its 1110 lines.
void TBloco_1::WriteRegistro1100() {
    for (const TRegistro1100& r : FRegistro1001->Registro1100) {
        TLinhaTXT l = Linha("1100");
        // IND_DOC and NAT_EXP go out as the numeric value of their enums, while TP_CHC goes
        // through kTpChc because its codes have gaps: index 3 gives 04, index 4 gives 06 and index
        // 21 gives 99. A value outside 0 to ceCOutros becomes an empty field instead of an index
        // past the table, so table and enum must change together.
        l.Int(r.IND_DOC)
            .Txt(r.NRO_DE)
            .Data(r.DT_DE)
            .Int(r.NAT_EXP)
            .Txt(r.NRO_RE)
            .Data(r.DT_RE)
            .Txt(r.CHC_EMB)
            .Data(r.DT_CHC)
            .Data(r.DT_AVB)
            .Txt(r.TP_CHC >= 0 && r.TP_CHC <= ceCOutros ? kTpChc[r.TP_CHC] : "")
            .Txt(r.PAIS);
        // The line is added before the child loop starts; adding it afterwards would put the 1105
        // lines ahead of the 1100 they belong to.
        Add(l);
        for (const TRegistro1105& d : r.Registro1105) {
            TLinhaTXT l105 = Linha("1105");
            l105.Txt(d.COD_MOD).Txt(d.SERIE).Txt(d.NUM_DOC).Txt(d.CHV_NFE).Data(d.DT_DOC).Txt(d.COD_ITEM);
            Add(l105);
            for (const TRegistro1110& m : d.Registro1110) {
                TLinhaTXT l110 = Linha("1110");
                l110.Txt(m.COD_PART)
                    .Txt(m.COD_MOD)
                    .Txt(m.SER)
                    .Txt(m.NUM_DOC)
                    .Data(m.DT_DOC)
                    .Txt(m.CHV_NFE)
                    .Txt(m.NR_MEMO)
                    .Dec(m.QTD, 3)
                    .Txt(m.UNID);
                Add(l110);
            }
        }
    }
}

// The balances are written as filled in. Nothing here derives CRED_UTIL from the 1210 lines or
// SLD_CRED_FIM from the other amounts, so the caller must supply consistent figures.
void TBloco_1::WriteRegistro1200() {
    for (const TRegistro1200& r : FRegistro1001->Registro1200) {
        TLinhaTXT l = Linha("1200");
        l.Txt(r.COD_AJ_APUR)
            .Money(r.SLD_CRED)
            .Money(r.CRED_APR)
            .Money(r.CRED_RECEB)
            .Money(r.CRED_UTIL)
            .Money(r.SLD_CRED_FIM);
        Add(l);
        for (const TRegistro1210& u : r.Registro1210) {
            TLinhaTXT l210 = Linha("1210");
            l210.Txt(u.TIPO_UTIL).Txt(u.NR_DOC).Money(u.VL_CRED_UTIL).Txt(u.CHV_DOCe);
            Add(l210);
        }
    }
}

// The five totals of 1250 are repeated in 1255 for one reason code each, in the same column order.
// The totals come from the register itself and are not summed from its children.
void TBloco_1::WriteRegistro1250() {
    for (const TRegistro1250& r : FRegistro1001->Registro1250) {
        TLinhaTXT l = Linha("1250");
        l.Money(r.VL_CREDITO_ICMS_OP)
            .Money(r.VL_ICMS_ST_REST)
            .Money(r.VL_FCP_ST_REST)
            .Money(r.VL_ICMS_ST_COMPL)
            .Money(r.VL_FCP_ST_COMPL);
        Add(l);
        for (const TRegistro1255& m : r.Registro1255) {
            TLinhaTXT l255 = Linha("1255");
            l255.Txt(m.COD_MOT_REST_COMPL)
                .Money(m.VL_CREDITO_ICMS_OP_MOT)
                .Money(m.VL_ICMS_ST_REST_MOT)
                .Money(m.VL_FCP_ST_REST_MOT)
                .Money(m.VL_ICMS_ST_COMPL_MOT)
                .Money(m.VL_FCP_ST_COMPL_MOT);
            Add(l255);
        }
    }
}

void TBloco_1::WriteRegistro1300() {
    // Read once for the whole block, so every 1310 line of a file has the same number of columns.
    const bool capacidade = DT_INI() >= k2026;
    for (const TRegistro1300& r : FRegistro1001->Registro1300) {
        TLinhaTXT l = Linha("1300");
        l.Txt(r.COD_ITEM)
            .Data(r.DT_FECH)
            .Dec(r.ESTQ_ABERT, 3)
            .Dec(r.VOL_ENTR, 3)
            .Dec(r.VOL_DISP, 3)
            .Dec(r.VOL_SAIDAS, 3)
            .Dec(r.ESTQ_ESCR, 3)
            .Dec(r.VAL_AJ_PERDA, 3)
            .Dec(r.VAL_AJ_GANHO, 3)
            .Dec(r.FECH_FISICO, 3);
        Add(l);
        // Each tank repeats the volume columns of its 1300 parent, led by the tank number in place
        // of the product code and closing date.
        for (const TRegistro1310& t : r.Registro1310) {
            TLinhaTXT l310 = Linha("1310");
            l310.Txt(t.NUM_TANQUE)
                .Dec(t.ESTQ_ABERT, 3)
                .Dec(t.VOL_ENTR, 3)
                .Dec(t.VOL_DISP, 3)
                .Dec(t.VOL_SAIDAS, 3)
                .Dec(t.ESTQ_ESCR, 3)
                .Dec(t.VAL_AJ_PERDA, 3)
                .Dec(t.VAL_AJ_GANHO, 3)
                .Dec(t.FECH_FISICO, 3);
            // Appended last, so for earlier periods the line ends at FECH_FISICO. The column
            // depends on the date alone: a capacity of 0 still reaches Int when the period
            // qualifies.
            if (capacidade)
                l310.Int(t.CAP_TANQUE, 6);
            Add(l310);
            for (const TRegistro1320& c : t.Registro1320) {
                TLinhaTXT l320 = Linha("1320");
                l320.Txt(c.NUM_BICO)
                    .Txt(c.NR_INTERV)
                    .Txt(c.MOT_INTERV)
                    .Txt(c.NOM_INTERV)
                    .Txt(c.CNPJ_INTERV)
                    .Txt(c.CPF_INTERV)
                    .Dec(c.VAL_FECHA, 3)
                    .Dec(c.VAL_ABERT, 3)
                    .Dec(c.VOL_AFERI, 3)
                    .Dec(c.VOL_VENDAS, 3);
                Add(l320);
            }
        }
    }
}

// The two child lists are siblings and are written one after the other, not in the order in which
// they were filled. A 1360, a 1370 and another 1360 created in that order come out as 1360, 1360,
// 1370.
void TBloco_1::WriteRegistro1350() {
    for (const TRegistro1350& r : FRegistro1001->Registro1350) {
        TLinhaTXT l = Linha("1350");
        l.Txt(r.SERIE).Txt(r.FABRICANTE).Txt(r.MODELO).Int(r.TIPO_MEDICAO);
        Add(l);
        for (const TRegistro1360& s : r.Registro1360) {
            TLinhaTXT l360 = Linha("1360");
            l360.Txt(s.NUM_LACRE).Data(s.DT_APLICACAO);
            Add(l360);
        }
        for (const TRegistro1370& s : r.Registro1370) {
            TLinhaTXT l370 = Linha("1370");
            l370.Txt(s.NUM_BICO).Txt(s.COD_ITEM).Txt(s.NUM_TANQUE);
            Add(l370);
        }
    }
}

// The daily line has 16 columns before vlVersao113, 19 from there and 22 from vlVersao117. The
// version is fetched once, ahead of the loops, and applies to every line.
void TBloco_1::WriteRegistro1390() {
    const TOrtaVersaoLeiauteSPEDFiscal v = Versao();
    for (const TRegistro1390& r : FRegistro1001->Registro1390) {
        TLinhaTXT l = Linha("1390");
        l.Txt(r.COD_PROD);
        Add(l);
        for (const TRegistro1391& d : r.Registro1391) {
            TLinhaTXT l391 = Linha("1391");
            l391.Data(d.DT_REGISTRO)
                .Money(d.QTD_MOID)
                .Money(d.ESTQ_INI)
                .Money(d.QTD_PRODUZ)
                .Money(d.ENT_ANID_HID)
                .Money(d.OUTR_ENTR)
                .Money(d.PERDA)
                .Money(d.CONS)
                .Money(d.SAI_ANI_HID)
                .Money(d.SAIDAS)
                .Money(d.ESTQ_FIN)
                .Money(d.ESTQ_INI_MEL)
                .Money(d.PROD_DIA_MEL)
                .Money(d.UTIL_MEL)
                .Money(d.PROD_ALC_MEL)
                .Txt(d.OBS);
            // These three must stay between OBS and the 117 quantities, since both tests append at
            // the end of the same line.
            if (v >= vlVersao113)
                l391.Txt(d.COD_ITEM).Int(d.TP_RESIDUO, 0, true).Money(d.QTD_RESIDUO);
            if (v >= vlVersao117)
                l391.Money(d.QTD_RESIDUO_DDG).Money(d.QTD_RESIDUO_WDG).Money(d.QTD_RESIDUO_CANA);
            Add(l391);
        }
    }
}

// Writes one line per entry, with either of two item codes in the first column.
void TBloco_1::WriteRegistro1400() {
    for (const TRegistro1400& r : FRegistro1001->Registro1400) {
        // Trimmed before the test, so a code made only of spaces counts as missing. If
        // COD_ITEM_IPM is blank and COD_ITEM is " 123 ", the column gets 123; if both are filled,
        // COD_ITEM_IPM wins and COD_ITEM is ignored.
        const QString ipm = r.COD_ITEM_IPM.trimmed();
        TLinhaTXT l = Linha("1400");
        l.Txt(ipm.isEmpty() ? r.COD_ITEM.trimmed() : ipm).Txt(r.MUN.trimmed()).Money(r.VALOR);
        Add(l);
    }
}

// No version or date test chooses between 1600 and 1601: whichever list holds entries is written,
// and if both do, the 1600 lines come first. The choice lies with the code that fills the tree.
void TBloco_1::WriteRegistro1600() {
    for (const TRegistro1600& r : FRegistro1001->Registro1600) {
        TLinhaTXT l = Linha("1600");
        l.Txt(r.COD_PART).Money(r.TOT_CREDITO).Money(r.TOT_DEBITO);
        Add(l);
    }
}

void TBloco_1::WriteRegistro1601() {
    for (const TRegistro1601& r : FRegistro1001->Registro1601) {
        TLinhaTXT l = Linha("1601");
        l.Txt(r.COD_PART_IP).Txt(r.COD_PART_IT).Money(r.TOT_VS).Money(r.TOT_ISS).Money(r.TOT_OUTROS);
        Add(l);
    }
}

void TBloco_1::WriteRegistro1500() {
    // Indexed by the numeric value of COD_CONS, so the code is that value plus one: 0 gives 01 and
    // 7 gives 08. The order must follow the enum up to ccServicoPublico.
    static constexpr const char* kClasse[] = {"01", "02", "03", "04", "05", "06", "07", "08"};
    for (const TRegistro1500& r : FRegistro1001->Registro1500) {
        TLinhaTXT l = Linha("1500");
        // The enums take different routes: COD_SIT and COD_GRUPO_TENSAO become text through their
        // converters, COD_CONS goes through kClasse, and TP_LIGACAO becomes a number. A COD_CONS
        // outside the table leaves its column empty.
        l.Txt(r.IND_OPER)
            .Txt(r.IND_EMIT)
            .Txt(r.COD_PART)
            .Txt(r.COD_MOD)
            .Txt(CodSitToStr(r.COD_SIT))
            .Txt(r.SER)
            .Txt(r.SUB)
            .Txt(r.COD_CONS >= 0 && r.COD_CONS <= ccServicoPublico ? kClasse[r.COD_CONS] : "")
            .Txt(r.NUM_DOC)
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
            .Money(r.VL_PIS)
            .Money(r.VL_COFINS)
            // No connection type given is an empty field, never single-phase.
            .Int(TipoLigacaoToInt(r.TP_LIGACAO), 0, true)
            .Txt(GrupoTensaoToStr(r.COD_GRUPO_TENSAO));
        Add(l);
        // The items follow their own document, so the lines of two documents never mix.
        for (const TRegistro1510& i : r.Registro1510) {
            TLinhaTXT l510 = Linha("1510");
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
                .Money(i.VL_BC_ICMS_ST)
                .Money(i.ALIQ_ST)
                .Money(i.VL_ICMS_ST)
                .Int(i.IND_REC)
                .Txt(i.COD_PART)
                .Money(i.VL_PIS)
                .Money(i.VL_COFINS)
                .Txt(i.COD_CTA);
            Add(l510);
        }
    }
}

namespace {
// True only for a value with at least one character left after trimming, all of them from 0 to 9.
// " 0123 " passes; "12-3", "1 2" and an empty string do not. The trimming works on a local copy,
// so the caller's string stays as it was.
bool soDigitos(const QString& valor) {
    const QString t = valor.trimmed();
    // Without this test an empty value would pass, since the loop below would find nothing to
    // reject.
    if (t.isEmpty())
        return false;
    // Compares with the ASCII range on purpose of the rule above: QChar::isDigit would also accept
    // digits of other scripts.
    for (const QChar c : t)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}
} // namespace

// Each document range and its authorisation number are checked before the line is built, and the
// cancelled ranges likewise before each 1710. Check takes the condition that must hold, so its
// message applies when soDigitos returns false.
void TBloco_1::WriteRegistro1700() {
    static constexpr const char* kDisp[] = {"00", "01", "02", "03", "04", "05"};
    for (const TRegistro1700& r : FRegistro1001->Registro1700) {
        // An empty number fails this check too, so the first number, the last number and the
        // authorisation are all mandatory. Only the characters are tested, not whether the first
        // number is below the last.
        Check(soDigitos(r.NUM_DOC_INI),
              QStringLiteral("(1-1700) Documento Fiscal: Numeração incorreta \"%s\" para Documento Inicial"),
              {r.NUM_DOC_INI});
        Check(soDigitos(r.NUM_DOC_FIN),
              QStringLiteral("(1-1700) Documento Fiscal: Numeração incorreta \"%s\" para Documento Final"),
              {r.NUM_DOC_FIN});
        Check(soDigitos(r.NUM_AUT),
              QStringLiteral("(1-1700) Documento Fiscal: Numeração incorreta \"%s\" para Número Autorização"),
              {r.NUM_AUT});
        TLinhaTXT l = Linha("1700");
        // Here index and code agree, 0 giving 00 and 5 giving 05, but the table is still needed
        // for the leading zero. Values beyond cdaJogosSoltos give an empty field.
        l.Txt(r.COD_DISP >= 0 && r.COD_DISP <= cdaJogosSoltos ? kDisp[r.COD_DISP] : "", 2)
            .Txt(r.COD_MOD, 2)
            .Txt(r.SER, 4)
            .Txt(r.SUB, 3)
            .Txt(r.NUM_DOC_INI, 12)
            .Txt(r.NUM_DOC_FIN, 12)
            .Txt(r.NUM_AUT, 60);
        Add(l);
        for (const TRegistro1710& c : r.Registro1710) {
            // By this point the parent 1700 line has already been added, so a message about a
            // cancelled range comes after its parent is in the output.
            Check(
                soDigitos(c.NUM_DOC_INI),
                QStringLiteral(
                    "(1-1710) Documento Fiscal Cancelado: Numeração incorreta \"%s\" para Documento Inicial"),
                {c.NUM_DOC_INI});
            Check(soDigitos(c.NUM_DOC_FIN),
                  QStringLiteral(
                      "(1-1710) Documento Fiscal Cancelado: Numeração incorreta \"%s\" para Documento Final"),
                  {c.NUM_DOC_FIN});
            TLinhaTXT l710 = Linha("1710");
            l710.Txt(c.NUM_DOC_INI, 12).Txt(c.NUM_DOC_FIN, 12);
            Add(l710);
        }
    }
}

void TBloco_1::WriteRegistro1800() {
    for (const TRegistro1800& r : FRegistro1001->Registro1800) {
        TLinhaTXT l = Linha("1800");
        // These are the only Money calls in the block that pass true as a second argument, and
        // every amount of 1800 does so; a new amount in this register should match its neighbours.
        l.Money(r.VL_CARGA, true)
            .Money(r.VL_PASS, true)
            .Money(r.VL_FAT, true)
            .Num(r.IND_RAT, 2, 6, true)
            .Money(r.VL_ICMS_ANT, true)
            .Money(r.VL_BC_ICMS, true)
            .Money(r.VL_ICMS_APUR, true)
            .Money(r.VL_BC_ICMS_APUR, true)
            .Money(r.VL_DIF, true);
        Add(l);
    }
}

// Goes down up to five levels: 1900, 1910, 1920, 1921, then 1922 or 1923. Every level adds its own
// line before entering the next one.
void TBloco_1::WriteRegistro1900() {
    for (const TRegistro1900& r : FRegistro1001->Registro1900) {
        TLinhaTXT l = Linha("1900");
        l.Txt(r.IND_APUR_ICMS, 1).Txt(r.DESCR_COMPL_OUT_APUR);
        Add(l);
        for (const TRegistro1910& p : r.Registro1910) {
            TLinhaTXT l910 = Linha("1910");
            l910.Data(p.DT_INI).Data(p.DT_FIN);
            Add(l910);
            for (const TRegistro1920& a : p.Registro1920) {
                TLinhaTXT l920 = Linha("1920");
                l920.Money(a.VL_TOT_TRANSF_DEBITOS_OA)
                    .Money(a.VL_TOT_AJ_DEBITOS_OA)
                    .Money(a.VL_ESTORNOS_CRED_OA)
                    .Money(a.VL_TOT_TRANSF_CREDITOS_OA)
                    .Money(a.VL_TOT_AJ_CREDITOS_OA)
                    .Money(a.VL_ESTORNOS_DEB_OA)
                    .Money(a.VL_SLD_CREDOR_ANT_OA)
                    .Money(a.VL_SLD_APURADO_OA)
                    .Money(a.VL_TOT_DED)
                    .Money(a.VL_ICMS_RECOLHER_OA)
                    .Money(a.VL_SLD_CREDOR_TRANSP_OA)
                    .Money(a.DEB_ESP_OA);
                Add(l920);
                // An adjustment is finished, with all its 1922 and then all its 1923 lines, before
                // the next 1921 starts. That position is what ties those lines to their
                // adjustment, as they carry no key of it.
                for (const TRegistro1921& j : a.Registro1921) {
                    TLinhaTXT l921 = Linha("1921");
                    l921.Txt(j.COD_AJ_APUR).Txt(j.DESCR_COMPL_AJ).Money(j.VL_AJ_APUR);
                    Add(l921);
                    for (const TRegistro1922& i : j.Registro1922) {
                        TLinhaTXT l922 = Linha("1922");
                        l922.Txt(i.NUM_DA).Txt(i.NUM_PROC).Txt(i.IND_PROC).Txt(i.PROC).Txt(i.TXT_COMPL);
                        Add(l922);
                    }
                    for (const TRegistro1923& d : j.Registro1923) {
                        TLinhaTXT l923 = Linha("1923");
                        l923.Txt(d.COD_PART)
                            .Txt(d.COD_MOD)
                            .Txt(d.SER)
                            .Txt(d.SUB)
                            .Txt(d.NUM_DOC)
                            .Data(d.DT_DOC)
                            .Txt(d.COD_ITEM)
                            .Money(d.VL_AJ_ITEM)
                            .Txt(d.CHV_DOCe);
                        Add(l923);
                    }
                }
                // 1925 and 1926 belong to the 1920, not to an adjustment, so they wait until the
                // whole 1921 loop has ended.
                for (const TRegistro1925& i : a.Registro1925) {
                    TLinhaTXT l925 = Linha("1925");
                    l925.Txt(i.COD_INF_ADIC).Money(i.VL_INF_ADIC).Txt(i.DESCR_COMPL_AJ);
                    Add(l925);
                }
                for (const TRegistro1926& o : a.Registro1926) {
                    TLinhaTXT l926 = Linha("1926");
                    l926.Txt(o.COD_OR)
                        .Money(o.VL_OR)
                        .Data(o.DT_VCTO)
                        .Txt(o.COD_REC)
                        .Txt(o.NUM_PROC)
                        .Txt(o.IND_PROC)
                        .Txt(o.PROC)
                        .Txt(o.TXT_COMPL)
                        .Txt(o.MES_REF);
                    Add(l926);
                }
            }
        }
    }
}

// Writes three separate lists in turn: all 1960, then each 1970 with its 1975 children, then all
// 1980. It tests neither version nor state itself; WriteArvore does that before the call.
void TBloco_1::WriteRegistro1960a1980() {
    for (const TRegistro1960& r : FRegistro1001->Registro1960) {
        TLinhaTXT l = Linha("1960");
        l.Txt(r.IND_AP);
        // The braces hold addresses, so the amounts are not copied, and their order is the column
        // order. The eleven values follow IND_AP.
        for (const Currency* c : {&r.G1_01, &r.G1_02, &r.G1_03, &r.G1_04, &r.G1_05, &r.G1_06, &r.G1_07,
                                  &r.G1_08, &r.G1_09, &r.G1_10, &r.G1_11})
            l.Money(*c);
        Add(l);
    }
    for (const TRegistro1970& r : FRegistro1001->Registro1970) {
        TLinhaTXT l = Linha("1970");
        l.Txt(r.IND_AP);
        // G3_T stands between G3_07 and G3_08, giving ten amounts; sorting the list by name would
        // shift the last columns.
        for (const Currency* c : {&r.G3_01, &r.G3_02, &r.G3_03, &r.G3_04, &r.G3_05, &r.G3_06, &r.G3_07,
                                  &r.G3_T, &r.G3_08, &r.G3_09})
            l.Money(*c);
        Add(l);
        // Carries on the G3 numbering of its parent with 10 to 12, once per rate, which is why
        // these values are not columns of 1970.
        for (const TRegistro1975& a : r.Registro1975) {
            TLinhaTXT l975 = Linha("1975");
            l975.Money(a.ALIQ_IMP_BASE).Money(a.G3_10).Money(a.G3_11).Money(a.G3_12);
            Add(l975);
        }
    }
    for (const TRegistro1980& r : FRegistro1001->Registro1980) {
        TLinhaTXT l = Linha("1980");
        l.Txt(r.IND_AP);
        for (const Currency* c : {&r.G4_01, &r.G4_02, &r.G4_03, &r.G4_04, &r.G4_05, &r.G4_06, &r.G4_07,
                                  &r.G4_08, &r.G4_09, &r.G4_10, &r.G4_11, &r.G4_12})
            l.Money(*c);
        Add(l);
    }
}

} // namespace ortaga::fiscal::sped::efd
