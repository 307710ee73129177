/*
 * Turns the D100 records held in memory into text lines of block D, each document followed by its
 * own children before the next document starts. WriteRegistroD100 walks the documents, writes the
 * parent line and hands the record to WriteFilhosD100, which emits the child registers in
 * ascending code order and delegates D110 and D190 to their own methods. Lines are built field by
 * field, so the order of the chained calls is the column order of the file. D100 and D110 lines go
 * through Grava with their hooks, the other children through Add. OrdemCenso lists the register
 * codes of the whole block in the same order.
 */
#include "OrtaEFDBloco_D.h"
#include "OrtaEFDInterno.h"

namespace ortaga::fiscal::sped::efd {

namespace {

// TOrtaTipoFreteRedespacho order.
constexpr const char* kIndFrtRed[] = {"0", "1", "2", "9", ""};
// TOrtaTipoTarifa order.
constexpr int kIndTfa[] = {0, 1, 2, 9};

} // namespace

void TRegistroD190::SetCFOP(const QString& Value) {
    // Value is compared as typed with the cleaned text. Setting "5102" again returns here, while
    // "5.102" runs the loop again and ends with the same 5102.
    if (Value == FCFOP)
        return;
    QString limpo;
    limpo.reserve(Value.size());
    // Drops only the listed characters, so "(5.102)" becomes 5102. Letters and other signs stay,
    // and neither the length nor the code itself is checked.
    for (QChar c : Value)
        if (!QStringView(u" (),-./").contains(c))
            limpo += c;
    FCFOP = limpo;
}

std::span<const char* const> TBloco_D::OrdemCenso() const {
    // Static because the span only points at the array; a plain local array would be gone once the
    // method returns. Apart from D001 and D990, these are the same codes that have a Count method
    // in the header, so a new register belongs in both places.
    static constexpr const char* kOrdem[] = {
        "D001", "D100", "D101", "D110", "D120", "D130", "D140", "D150", "D160", "D161", "D162", "D170",
        "D180", "D190", "D195", "D197", "D300", "D301", "D310", "D350", "D355", "D360", "D365", "D370",
        "D390", "D400", "D410", "D411", "D420", "D500", "D510", "D530", "D590", "D600", "D610", "D690",
        "D695", "D696", "D697", "D700", "D730", "D731", "D735", "D737", "D750", "D760", "D761", "D990"};
    return kOrdem;
}

void TBloco_D::WriteRegistroD100(TRegistroD001* RegD001) {
    const QDate ini = DT_INI();
    // The start date of the period, not the date of each document, picks the freight code table
    // and the number of columns, so all D100 lines of one call share one layout.
    const TPeriodoFrete periodoFrt = ini < k2012_07 ? pfAte2011 : pf2012a2017;
    const bool municipios = ini >= k2018;
    // Antes and Depois frame the whole list and run once even when there are no documents; Grava
    // receives the same hooks for each line.
    Antes(&EventosD100);
    for (TRegistroD100& r : RegD001->RegistroD100) {
        // The result of anulado goes to the six amounts of this line. The children are written
        // without it.
        const bool z = anulado(r.COD_SIT);
        TLinhaTXT l = Linha("D100");
        // These calls give 22 columns after the register code. The two municipalities below make
        // it 24 when the period starts at k2018 or later, so they have to stay last.
        l.Int(r.IND_OPER)
            .Int(r.IND_EMIT)
            .Txt(r.COD_PART)
            .Txt(r.COD_MOD)
            .Txt(CodSitToStr(r.COD_SIT))
            .Txt(r.SER)
            .Txt(r.SUB)
            .Txt(r.NUM_DOC)
            .Txt(r.COD_SIT == sdDoctoNumInutilizada ? QString() : r.CHV_CTE)
            .Data(r.DT_DOC)
            .Data(r.DT_A_P)
            .Txt(r.TP_CT_e)
            .Txt(r.CHV_CTE_REF)
            .Money(r.VL_DOC, z)
            .Money(r.VL_DESC, z)
            .Txt(IndFrtToStr(r.IND_FRT, periodoFrt))
            .Money(r.VL_SERV, z)
            .Money(r.VL_BC_ICMS, z)
            .Money(r.VL_ICMS, z)
            .Money(r.VL_NT, z)
            .Txt(r.COD_INF)
            .Txt(r.COD_CTA);
        if (municipios)
            l.Txt(r.COD_MUN_ORIG).Txt(r.COD_MUN_DEST);
        Grava(l, &EventosD100);
        // Children follow their parent directly, because no child line built here carries a key of
        // its D100: position in the file is what ties them together.
        WriteFilhosD100(&r);
    }
    Depois(&EventosD100);
}

void TBloco_D::WriteFilhosD100(TRegistroD100* RegD100) {
    // The order of these blocks is the order in the file and matches OrdemCenso. An empty list
    // writes nothing.
    for (const TRegistroD101& r : RegD100->RegistroD101) {
        TLinhaTXT l = Linha("D101");
        l.Money(r.VL_FCP_UF_DEST).Money(r.VL_ICMS_UF_DEST).Money(r.VL_ICMS_UF_REM);
        Add(l);
    }
    WriteRegistroD110(RegD100);
    for (const TRegistroD130& r : RegD100->RegistroD130) {
        TLinhaTXT l = Linha("D130");
        // The bounds are tested before the table is indexed. Position 3 gives "9", and a value
        // outside the range gives an empty field instead of a read past the table.
        l.Txt(r.COD_PART_CONSG)
            .Txt(r.COD_PART_RED)
            .Txt(r.IND_FRT_RED >= 0 && r.IND_FRT_RED <= frNenhum ? kIndFrtRed[r.IND_FRT_RED] : "")
            .Txt(r.COD_MUN_ORIG)
            .Txt(r.COD_MUN_DEST)
            .Txt(r.VEIC_ID)
            .Money(r.VL_LIQ_FRT)
            .Money(r.VL_SEC_CAT)
            .Money(r.VL_DESP)
            .Money(r.VL_PEDG)
            .Money(r.VL_OUT)
            .Money(r.VL_FRT)
            .Txt(r.UF_ID);
        Add(l);
    }
    for (const TRegistroD140& r : RegD100->RegistroD140) {
        TLinhaTXT l = Linha("D140");
        l.Txt(r.COD_PART_CONSG)
            .Txt(r.COD_MUN_ORIG)
            .Txt(r.COD_MUN_DEST)
            .Int(r.IND_VEIC)
            .Txt(r.VEIC_ID)
            .Int(r.IND_NAV)
            .Txt(r.VIAGEM)
            .Money(r.VL_FRT_LIQ)
            .Money(r.VL_DESP_PORT)
            .Money(r.VL_DESP_CAR_DESC)
            .Money(r.VL_OUT)
            .Money(r.VL_FRT_BRT)
            .Money(r.VL_FRT_MM);
        Add(l);
    }
    for (const TRegistroD150& r : RegD100->RegistroD150) {
        TLinhaTXT l = Linha("D150");
        // Here a tariff type outside the table falls back to 9, unlike the freight indicator of
        // D130, which falls back to an empty field.
        l.Txt(r.COD_MUN_ORIG)
            .Txt(r.COD_MUN_DEST)
            .Txt(r.VEIC_ID)
            .Txt(r.VIAGEM)
            .Int(r.IND_TFA >= 0 && r.IND_TFA <= tipOutra ? kIndTfa[r.IND_TFA] : 9)
            .Money(r.VL_PESO_TX)
            .Money(r.VL_TX_TERR)
            .Money(r.VL_TX_RED)
            .Money(r.VL_OUT)
            .Money(r.VL_TX_ADV);
        Add(l);
    }
    for (const TRegistroD160& r : RegD100->RegistroD160) {
        TLinhaTXT l = Linha("D160");
        l.Txt(r.DESPACHO)
            .Txt(r.CNPJ_CPF_REM)
            .Txt(r.IE_REM)
            .Txt(r.COD_MUN_ORI)
            .Txt(r.CNPJ_CPF_DEST)
            .Txt(r.IE_DEST)
            .Txt(r.COD_MUN_DEST);
        Add(l);
        // Both child lists belong to this D160, so they are written inside its loop: all of its
        // D161 lines, then all of its D162 lines, then the next D160.
        for (const TRegistroD161& c : r.RegistroD161) {
            TLinhaTXT l161 = Linha("D161");
            // The enum value itself is written, without a table, so renumbering
            // TOrtaTipoTransporte would change the file. Values below 0 or above ttAereo are
            // written as 9.
            l161.Int(c.IND_CARGA >= 0 && c.IND_CARGA <= ttAereo ? c.IND_CARGA : 9)
                .Txt(c.CNPJ_COL)
                .Txt(c.IE_COL)
                .Txt(c.COD_MUN_COL)
                .Txt(c.CNPJ_ENTG)
                .Txt(c.IE_ENTG)
                .Txt(c.COD_MUN_ENTG);
            Add(l161);
        }
        for (const TRegistroD162& c : r.RegistroD162) {
            TLinhaTXT l162 = Linha("D162");
            l162.Txt(c.COD_MOD)
                .Txt(c.SER)
                .Txt(c.NUM_DOC)
                .Data(c.DT_DOC)
                .Money(c.VL_DOC)
                .Money(c.VL_MERC)
                .Int(c.QTD_VOL)
                .Money(c.PESO_BRT)
                .Money(c.PESO_LIQ);
            Add(l162);
        }
    }
    for (const TRegistroD170& r : RegD100->RegistroD170) {
        TLinhaTXT l = Linha("D170");
        l.Txt(r.COD_PART_CONSG)
            .Txt(r.COD_PART_RED)
            .Txt(r.COD_MUN_ORIG)
            .Txt(r.COD_MUN_DEST)
            .Txt(r.OTM)
            .Int(r.IND_NAT_FRT)
            .Money(r.VL_LIQ_FRT)
            .Money(r.VL_GRIS)
            .Money(r.VL_PDG)
            .Money(r.VL_OUT)
            .Money(r.VL_FRT)
            .Txt(r.VEIC_ID)
            .Txt(r.UF_ID);
        Add(l);
    }
    for (const TRegistroD180& r : RegD100->RegistroD180) {
        TLinhaTXT l = Linha("D180");
        l.Txt(r.NUM_SEQ)
            .Int(r.IND_EMIT)
            .Txt(r.CNPJ_EMIT)
            .Txt(r.UF_EMIT)
            .Txt(r.IE_EMIT)
            .Txt(r.COD_MUN_ORIG)
            .Txt(r.CNPJ_CPF_TOM)
            .Txt(r.UF_TOM)
            .Txt(r.IE_TOM)
            .Txt(r.COD_MUN_DEST)
            .Txt(r.COD_MOD)
            .Txt(r.SER)
            .Txt(r.SUB)
            .Txt(r.NUM_DOC)
            .Data(r.DT_DOC)
            .Money(r.VL_DOC);
        Add(l);
    }
    WriteRegistroD190(RegD100);
    for (const TRegistroD195& r : RegD100->RegistroD195) {
        TLinhaTXT l = Linha("D195");
        l.Txt(r.COD_OBS).Txt(r.TXT_COMPL);
        Add(l);
        for (const TRegistroD197& c : r.RegistroD197) {
            // ALIQ_ICMS has size 6, which counts only when the writer has no mask ("#").
            TLinhaTXT l197 = Linha("D197");
            l197.Txt(c.COD_AJ)
                .Txt(c.DESCR_COMPL_AJ)
                .Txt(c.COD_ITEM)
                .Money(c.VL_BC_ICMS)
                .Num(c.ALIQ_ICMS, 2, 6)
                .Money(c.VL_ICMS)
                .Money(c.VL_OUTROS);
            Add(l197);
        }
    }
}

void TBloco_D::WriteRegistroD110(TRegistroD100* RegD100) {
    // Runs once for each document, also for one without items, since the call stands outside the
    // loop.
    Antes(&EventosD110);
    for (const TRegistroD110& r : RegD100->RegistroD110) {
        TLinhaTXT l = Linha("D110");
        l.Int(r.NUN_ITEM, 3).Txt(r.COD_ITEM).Money(r.VL_SERV).Money(r.VL_OUT);
        Grava(l, &EventosD110);
        // D120 lines follow their own D110 and go through Add, so EventosD110 is passed only for
        // the item lines.
        for (const TRegistroD120& c : r.RegistroD120) {
            TLinhaTXT l120 = Linha("D120");
            l120.Txt(c.COD_MUN_ORIG).Txt(c.COD_MUN_DEST).Txt(c.VEIC_ID).Txt(c.UF_ID);
            Add(l120);
        }
    }
    Depois(&EventosD110);
}

void TBloco_D::WriteRegistroD190(TRegistroD100* RegD100) {
    for (const TRegistroD190& r : RegD100->RegistroD190) {
        TLinhaTXT l = Linha("D190");
        // CFOP() returns the text already cleaned by SetCFOP, so no punctuation has to be removed
        // here.
        l.Txt(r.CST_ICMS)
            .Txt(r.CFOP())
            .Money(r.ALIQ_ICMS)
            .Money(r.VL_OPR)
            .Money(r.VL_BC_ICMS)
            .Money(r.VL_ICMS)
            .Money(r.VL_RED_BC)
            .Txt(r.COD_OBS);
        Add(l);
    }
}

} // namespace ortaga::fiscal::sped::efd
