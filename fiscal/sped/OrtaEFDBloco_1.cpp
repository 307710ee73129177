#include "OrtaEFDBloco_1.h"

namespace ortaga::fiscal::sped::efd {

namespace {

const QDate k2026(2026, 1, 1);

// TP_CHC of 1100 (TOrtaConhecEmbarque order); the layout has no codes 05 and 15.
constexpr const char* kTpChc[] = {"01", "02", "03", "04", "06", "07", "08", "09", "10", "11", "12",
                                  "13", "14", "16", "17", "18", "19", "20", "91", "92", "93", "99"};

} // namespace

std::span<const char* const> TBloco_1::OrdemCenso() const {
    static constexpr const char* kOrdem[] = {"1001", "1010", "1100", "1105", "1110", "1200", "1210",
                                             "1250", "1255", "1300", "1310", "1320", "1350", "1360",
                                             "1370", "1390", "1391", "1400", "1990"};
    return kOrdem;
}

void TBloco_1::WriteArvore() {
    const TOrtaVersaoLeiauteSPEDFiscal v = Versao();
    const TRegistro1001& b = *FRegistro1001;
    for (const TRegistro1010& r : b.Registro1010) {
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
        if (v >= vlVersao112)
            l.Txt(r.IND_GIAF1).Txt(r.IND_GIAF3).Txt(r.IND_GIAF4);
        if (v >= vlVersao113)
            l.Txt(r.IND_REST_RESSARC_COMPL_ICMS);
        Add(l);
    }
    for (const TRegistro1100& r : b.Registro1100) {
        TLinhaTXT l = Linha("1100");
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
    for (const TRegistro1200& r : b.Registro1200) {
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
    for (const TRegistro1250& r : b.Registro1250) {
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
    const bool capacidade = DT_INI() >= k2026;
    for (const TRegistro1300& r : b.Registro1300) {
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
    for (const TRegistro1350& r : b.Registro1350) {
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
    for (const TRegistro1390& r : b.Registro1390) {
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
            if (v >= vlVersao113)
                l391.Txt(d.COD_ITEM).Int(d.TP_RESIDUO, 0, true).Money(d.QTD_RESIDUO);
            if (v >= vlVersao117)
                l391.Money(d.QTD_RESIDUO_DDG).Money(d.QTD_RESIDUO_WDG).Money(d.QTD_RESIDUO_CANA);
            Add(l391);
        }
    }
    for (const TRegistro1400& r : b.Registro1400) {
        const QString ipm = r.COD_ITEM_IPM.trimmed();
        TLinhaTXT l = Linha("1400");
        l.Txt(ipm.isEmpty() ? r.COD_ITEM.trimmed() : ipm).Txt(r.MUN.trimmed()).Money(r.VALOR);
        Add(l);
    }
}

} // namespace ortaga::fiscal::sped::efd
