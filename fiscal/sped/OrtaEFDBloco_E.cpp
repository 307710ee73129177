/*
 * Turns the tree of block E records under the E001 root into text lines, family by family in
 * ascending code, each parent directly followed by its children. The root has to be created before
 * writing and is gone after release. Adjustment, process, document and obligation lines recur in
 * several families, so shared writers take the record code plus flags for the variations. Those
 * flags, and for E310 the whole field sequence, depend on the layout version or on the period
 * dates.
 */
#include "OrtaEFDBloco_E.h"
#include "OrtaEFDInterno.h"

namespace ortaga::fiscal::sped::efd {

namespace {

// Last period end that still gets the short E310 form; the comparison there is strictly greater.
const QDate k2016_12_31(2016, 12, 31);

// IND_PROC as text (TOrtaOrigemProcesso order).
constexpr const char* kIndProcTexto[] = {"0", "1", "2", "3", "9", ""};

// The range test keeps a value outside the enum from indexing beyond the table. Such a value gives
// empty text, as opNenhum does, while position 4 gives "9".
const char* indProcTexto(TOrtaOrigemProcesso p) {
    return p >= 0 && p <= opNenhum ? kIndProcTexto[p] : "";
}
// IND_PROC as number: the first four by position, anything else 9.
int indProcNumero(TOrtaOrigemProcesso p) {
    // Differs from the text form for opNenhum, which becomes 9 here but an empty field there. E230
    // and E312 use this number; E112 and the obligation records use the text.
    return p >= opSefaz && p <= opSecexRFB ? static_cast<int>(p) : 9;
}

} // namespace

// Also serves to start over: assigning new roots destroys the previous tree, so references into it
// become invalid, and the counters are reset to match the empty one.
void TBloco_E::CriaRegistros() {
    FRegistroE001 = std::make_unique<TRegistroE001>();
    FRegistroE990 = std::make_unique<TRegistroE990>();
    ZeraContagem();
}

// WriteArvore dereferences the E001 root, so CriaRegistros must run again before anything else is
// written.
void TBloco_E::LiberaRegistros() {
    FRegistroE001.reset();
    FRegistroE990.reset();
}

std::span<const char* const> TBloco_E::OrdemCenso() const {
    // Static storage is required because the returned span only points at the array; an automatic
    // local would be gone on return.
    static constexpr const char* kOrdem[] = {"E001", "E100", "E110", "E111", "E112", "E113", "E115",
                                             "E116", "E200", "E210", "E220", "E230", "E240", "E250",
                                             "E300", "E310", "E311", "E312", "E313", "E316", "E500",
                                             "E510", "E520", "E530", "E531", "E990"};
    return kOrdem;
}

void TBloco_E::WriteArvore() {
    TRegistroE001* r = FRegistroE001.get();
    WriteRegistroE100(r);
    WriteRegistroE200(r);
    // The E300 family is skipped whole before vlVersao109, even if the tree holds such records.
    if (Versao() >= vlVersao109)
        WriteRegistroE300(r);
    WriteRegistroE500(r);
}

// Serves E111, E220 and E311. As a template it needs no common base, only the three members named
// here.
template <class A> void TBloco_E::WriteAjuste(const char* reg, const A& r) {
    TLinhaTXT l = Linha(reg);
    l.Txt(r.COD_AJ_APUR).Txt(r.DESCR_COMPL_AJ).Money(r.VL_AJ_APUR);
    Add(l);
}

// Serves E112, E230 and E312, which differ only in how IND_PROC is written. The choice shows when
// no process origin is set: empty as text, 9 as number.
void TBloco_E::WriteInformacao(const char* reg, const TRegistroE112& r, bool procComoTexto) {
    TLinhaTXT l = Linha(reg);
    l.Txt(r.NUM_DA).Txt(r.NUM_PROC);
    if (procComoTexto)
        l.Txt(indProcTexto(r.IND_PROC));
    else
        l.Int(indProcNumero(r.IND_PROC));
    l.Txt(r.PROC).Txt(r.TXT_COMPL);
    Add(l);
}

// Serves E113, E240 and E531. The flags place the key before the item, at the end, or, with both
// false, nowhere. Both true would write it twice, so callers set at most one.
void TBloco_E::WriteDocumento(const char* reg, const TRegistroE113& r, bool chaveAntesDoItem,
                              bool chaveNoFim) {
    TLinhaTXT l = Linha(reg);
    l.Txt(r.COD_PART).Txt(r.COD_MOD).Txt(r.SER).Txt(r.SUB).Txt(r.NUM_DOC).Data(r.DT_DOC);
    if (chaveAntesDoItem)
        l.Txt(r.CHV_NFE);
    l.Txt(r.COD_ITEM).Money(r.VL_AJ_ITEM);
    if (chaveNoFim)
        l.Txt(r.CHV_NFE);
    Add(l);
}

// Serves E116, E250 and E316. MES_REF is the last field, so leaving it out for older layouts does
// not shift the others.
void TBloco_E::WriteObrigacao(const char* reg, const TRegistroE116& r, bool comMesRef) {
    TLinhaTXT l = Linha(reg);
    l.Txt(r.COD_OR)
        .Money(r.VL_OR)
        .Data(r.DT_VCTO)
        .Txt(r.COD_REC)
        .Txt(r.NUM_PROC)
        .Txt(indProcTexto(r.IND_PROC))
        .Txt(r.PROC)
        .Txt(r.TXT_COMPL);
    if (comMesRef)
        l.Txt(r.MES_REF);
    Add(l);
}

void TBloco_E::WriteRegistroE100(TRegistroE001* RegE001) {
    for (TRegistroE100& r : RegE001->RegistroE100) {
        TLinhaTXT l = Linha("E100");
        l.Data(r.DT_INI).Data(r.DT_FIN);
        Add(l);
        WriteRegistroE110(&r);
    }
}

void TBloco_E::WriteRegistroE110(TRegistroE100* RegE100) {
    // A single record, not a list: each E100 produces exactly one E110, even when its amounts were
    // never filled.
    const TRegistroE110& r = RegE100->RegistroE110;
    TLinhaTXT l = Linha("E110");
    l.Money(r.VL_TOT_DEBITOS)
        .Money(r.VL_AJ_DEBITOS)
        .Money(r.VL_TOT_AJ_DEBITOS)
        .Money(r.VL_ESTORNOS_CRED)
        .Money(r.VL_TOT_CREDITOS)
        .Money(r.VL_AJ_CREDITOS)
        .Money(r.VL_TOT_AJ_CREDITOS)
        .Money(r.VL_ESTORNOS_DEB)
        .Money(r.VL_SLD_CREDOR_ANT)
        .Money(r.VL_SLD_APURADO)
        .Money(r.VL_TOT_DED)
        .Money(r.VL_ICMS_RECOLHER)
        .Money(r.VL_SLD_CREDOR_TRANSPORTAR)
        .Money(r.DEB_ESP);
    Add(l);
    const TOrtaVersaoLeiauteSPEDFiscal v = Versao();
    // E113: layout "003" keeps the key before the item; later layouts put it last from 2017 on.
    const bool chaveAntes = v == vlVersao102;
    // Excludes the early position, so the key appears at most once. A later layout whose period
    // starts on 1 December 2016 gets no key; one starting in January 2017 gets it at the end.
    const bool chaveNoFim = !chaveAntes && DT_INI() >= k2017;
    for (const TRegistroE111& a : r.RegistroE111) {
        WriteAjuste("E111", a);
        for (const TRegistroE112& i : a.RegistroE112)
            WriteInformacao("E112", i, true);
        for (const TRegistroE113& d : a.RegistroE113)
            WriteDocumento("E113", d, chaveAntes, chaveNoFim);
    }
    for (const TRegistroE115& i : r.RegistroE115) {
        TLinhaTXT l115 = Linha("E115");
        l115.Txt(i.COD_INF_ADIC).Money(i.VL_INF_ADIC).Txt(i.DESCR_COMPL_AJ);
        Add(l115);
    }
    // E116 has no form in layouts "001" and "002".
    if (v >= vlVersao102)
        for (const TRegistroE116& o : r.RegistroE116)
            WriteObrigacao("E116", o, v >= vlVersao103);
}

void TBloco_E::WriteRegistroE200(TRegistroE001* RegE001) {
    const TOrtaVersaoLeiauteSPEDFiscal v = Versao();
    for (TRegistroE200& r : RegE001->RegistroE200) {
        TLinhaTXT l = Linha("E200");
        l.Txt(r.UF).Data(r.DT_INI).Data(r.DT_FIN);
        Add(l);
        for (const TRegistroE210& s : r.RegistroE210) {
            TLinhaTXT l210 = Linha("E210");
            l210.Int(s.IND_MOV_ST)
                .Money(s.VL_SLD_CRED_ANT_ST)
                .Money(s.VL_DEVOL_ST)
                .Money(s.VL_RESSARC_ST)
                .Money(s.VL_OUT_CRED_ST)
                .Money(s.VL_AJ_CREDITOS_ST)
                .Money(s.VL_RETENCAO_ST)
                .Money(s.VL_OUT_DEB_ST)
                .Money(s.VL_AJ_DEBITOS_ST)
                .Money(s.VL_SLD_DEV_ANT_ST)
                .Money(s.VL_DEDUCOES_ST)
                .Money(s.VL_ICMS_RECOL_ST)
                .Money(s.VL_SLD_CRED_ST_TRANSPORTAR)
                .Money(s.DEB_ESP_ST);
            Add(l210);
            // Mirrors the E111 group with two differences: IND_PROC goes out as a number, and the
            // document key depends on the layout alone, from vlVersao104 on, not on the period.
            for (const TRegistroE220& a : s.RegistroE220) {
                WriteAjuste("E220", a);
                for (const TRegistroE230& i : a.RegistroE230)
                    WriteInformacao("E230", i, false);
                for (const TRegistroE240& d : a.RegistroE240)
                    WriteDocumento("E240", d, false, v >= vlVersao104);
            }
            // E250 has no form in layouts "001" and "002".
            if (v >= vlVersao102)
                for (const TRegistroE250& o : s.RegistroE250)
                    WriteObrigacao("E250", o, v >= vlVersao103);
        }
    }
}

void TBloco_E::WriteRegistroE300(TRegistroE001* RegE001) {
    for (TRegistroE300& r : RegE001->RegistroE300) {
        TLinhaTXT l = Linha("E300");
        l.Txt(r.UF).Data(r.DT_INI).Data(r.DT_FIN);
        Add(l);
        WriteRegistroE310(&r);
    }
}

void TBloco_E::WriteRegistroE310(TRegistroE300* RegE300) {
    // Selects between two E310 forms by the end of the period: 31 December 2016 gives 12 amounts,
    // 31 January 2017 gives 20, with DIFAL and FCP each in a full group of ten. The short form
    // mixes the FCP totals in and takes VL_RECOL and VL_SLD_CRED_TRANSPORTAR, which the long form
    // does not use.
    const bool de2017 = DT_FIN() > k2016_12_31;
    for (const TRegistroE310& r : RegE300->RegistroE310) {
        TLinhaTXT l = Linha("E310");
        l.Int(r.IND_MOV_DIFAL);
        if (de2017)
            l.Money(r.VL_SLD_CRED_ANT_DIF)
                .Money(r.VL_TOT_DEBITOS_DIFAL)
                .Money(r.VL_OUT_DEB_DIFAL)
                .Money(r.VL_TOT_CREDITOS_DIFAL)
                .Money(r.VL_OUT_CRED_DIFAL)
                .Money(r.VL_SLD_DEV_ANT_DIFAL)
                .Money(r.VL_DEDUCOES_DIFAL)
                .Money(r.VL_RECOL_DIFAL)
                .Money(r.VL_SLD_CRED_TRANSPORTAR_DIFAL)
                .Money(r.DEB_ESP_DIFAL)
                .Money(r.VL_SLD_CRED_ANT_FCP)
                .Money(r.VL_TOT_DEB_FCP)
                .Money(r.VL_OUT_DEB_FCP)
                .Money(r.VL_TOT_CRED_FCP)
                .Money(r.VL_OUT_CRED_FCP)
                .Money(r.VL_SLD_DEV_ANT_FCP)
                .Money(r.VL_DEDUCOES_FCP)
                .Money(r.VL_RECOL_FCP)
                .Money(r.VL_SLD_CRED_TRANSPORTAR_FCP)
                .Money(r.DEB_ESP_FCP);
        else
            l.Money(r.VL_SLD_CRED_ANT_DIF)
                .Money(r.VL_TOT_DEBITOS_DIFAL)
                .Money(r.VL_OUT_DEB_DIFAL)
                .Money(r.VL_TOT_DEB_FCP)
                .Money(r.VL_TOT_CREDITOS_DIFAL)
                .Money(r.VL_TOT_CRED_FCP)
                .Money(r.VL_OUT_CRED_DIFAL)
                .Money(r.VL_SLD_DEV_ANT_DIFAL)
                .Money(r.VL_DEDUCOES_DIFAL)
                .Money(r.VL_RECOL)
                .Money(r.VL_SLD_CRED_TRANSPORTAR)
                .Money(r.DEB_ESP_DIFAL);
        Add(l);
        for (const TRegistroE311& a : r.RegistroE311) {
            WriteAjuste("E311", a);
            for (const TRegistroE312& i : a.RegistroE312)
                WriteInformacao("E312", i, false);
            for (const TRegistroE313& d : a.RegistroE313) {
                // Written by hand because its key stands between NUM_DOC and DT_DOC, a position
                // WriteDocumento does not offer.
                TLinhaTXT l313 = Linha("E313");
                l313.Txt(d.COD_PART)
                    .Txt(d.COD_MOD)
                    .Txt(d.SER)
                    .Txt(d.SUB)
                    .Txt(d.NUM_DOC)
                    .Txt(d.CHV_DOCe)
                    .Data(d.DT_DOC)
                    .Txt(d.COD_ITEM)
                    .Money(d.VL_AJ_ITEM);
                Add(l313);
            }
        }
        // MES_REF needs no version test here, since WriteArvore reaches this family only from
        // vlVersao109 on.
        for (const TRegistroE316& o : r.RegistroE316)
            WriteObrigacao("E316", o, true);
    }
}

void TBloco_E::WriteRegistroE500(TRegistroE001* RegE001) {
    for (TRegistroE500& r : RegE001->RegistroE500) {
        TLinhaTXT l = Linha("E500");
        l.Int(r.IND_APUR).Data(r.DT_INI).Data(r.DT_FIN);
        Add(l);
        for (const TRegistroE510& t : r.RegistroE510) {
            TLinhaTXT l510 = Linha("E510");
            l510.Txt(t.CFOP, 4).Txt(t.CST_IPI).Money(t.VL_CONT_IPI).Money(t.VL_BC_IPI).Money(t.VL_IPI);
            Add(l510);
        }
        // The E510 lines of the period are complete before the first E520, because both are direct
        // children of E500.
        for (const TRegistroE520& a : r.RegistroE520) {
            TLinhaTXT l520 = Linha("E520");
            l520.Money(a.VL_SD_ANT_IPI)
                .Money(a.VL_DEB_IPI)
                .Money(a.VL_CRED_IPI)
                .Money(a.VL_OD_IPI)
                .Money(a.VL_OC_IPI)
                .Money(a.VL_SC_IPI)
                .Money(a.VL_SD_IPI);
            Add(l520);
            for (const TRegistroE530& j : a.RegistroE530) {
                TLinhaTXT l530 = Linha("E530");
                // IND_DOC is written as it stands from odPorcessoJudicial to odDocumentoFiscal; a
                // value outside that range becomes 9.
                l530.Int(j.IND_AJ)
                    .Money(j.VL_AJ)
                    .Txt(j.COD_AJ)
                    .Int(j.IND_DOC >= odPorcessoJudicial && j.IND_DOC <= odDocumentoFiscal ? j.IND_DOC : 9)
                    .Txt(j.NUM_DOC)
                    .Txt(j.DESCR_AJ);
                Add(l530);
                // The key closes the E531 line in all layouts, unlike E113 and E240.
                for (const TRegistroE531& d : j.RegistroE531)
                    WriteDocumento("E531", d, false, true);
            }
        }
    }
}

} // namespace ortaga::fiscal::sped::efd
