/*
 * Holds the data of block M as records nested by containment, with M001 at the root owning the
 * rest directly or through its children. Children are declared before their parents because the
 * parents hold them as members. The PIS registers M100 to M400 and the COFINS registers M500 to
 * M800 mostly mirror each other, so a change to one side usually concerns the other. The classes
 * store what they are given and compute no totals; their only methods are searches for an existing
 * revenue record.
 */
#pragma once

#include "OrtaEPCBloco.h"

#include "Currency.h"

#include <QDate>
#include <QString>

#include <optional>

// Registers of block M of the EFD Contribuições file (apuração do PIS e da COFINS): credits (M100, M500),
// the contribution owed (M200, M600), deferrals (M300, M700), the payroll PIS (M350) and the revenue
// without contribution (M400, M800). Optional numbers are written as an empty field while not given.
namespace ortaga::fiscal::sped::epc {

// Each base is optional, so a given zero stays distinct from a base that was not given.
class TRegistroM105 {
public:
    // Starts at an explicit empty value, unlike CST_PIS, where a caller who sets nothing gets the
    // normal-rate code.
    TOrtaNatBcCred NAT_BC_CRED = bccVazio;
    TOrtaCstPis CST_PIS = stpisValorAliquotaNormal;
    OptDecimal VL_BC_PIS_TOT;
    OptDecimal VL_BC_PIS_CUM;
    OptDecimal VL_BC_PIS_NC;
    OptDecimal VL_BC_PIS;
    OptDecimal QUANT_BC_PIS_TOT;
    OptDecimal QUANT_BC_PIS;
    QString DESC_CRED;
};

// Detail of one M110 adjustment, which may own several.
class TRegistroM115 {
public:
    Currency DET_VALOR_AJ;
    TOrtaCstPis CST_PIS = stpisValorAliquotaNormal;
    Currency DET_BC_CRED;
    Currency DET_ALIQ;
    // A default QDate is null, so the date tests as invalid until it is set.
    QDate DT_OPER_AJ;
    QString DESC_AJ;
    QString COD_CTA;
    QString INFO_COMPL;
};

class TRegistroM110 {
public:
    // The empty braces matter for an enum: they start it at zero, where a plain declaration would
    // leave it indeterminate.
    TOrtaIndAJ IND_AJ{};
    Currency VL_AJ;
    TOrtaCodAj COD_AJ{};
    QString NUM_DOC;
    QString DESCR_AJ;
    QDate DT_REF;
    TOrtaRegistroList<TRegistroM115> RegistroM115;
};

// The base and rate come in two pairs, VL_BC_PIS with ALIQ_PIS and QUANT_BC_PIS with
// ALIQ_PIS_QUANT. All four are optional, so a credit can carry one pair and leave the other empty.
class TRegistroM100 {
public:
    QString COD_CRED;
    TOrtaIndCredOri IND_CRED_ORI{};
    OptDecimal VL_BC_PIS;
    OptDecimal ALIQ_PIS;
    OptDecimal QUANT_BC_PIS;
    OptDecimal ALIQ_PIS_QUANT;
    Currency VL_CRED;
    Currency VL_AJUS_ACRES;
    Currency VL_AJUS_REDUC;
    Currency VL_CRED_DIF;
    // Stored as given: changing VL_CRED or an adjustment leaves this amount and SLD_CRED as they
    // were.
    Currency VL_CRED_DISP;
    TOrtaIndDescCred IND_DESC_CRED{};
    OptDecimal VL_CRED_DESC;
    Currency SLD_CRED;
    TOrtaRegistroList<TRegistroM105> RegistroM105;
    TOrtaRegistroList<TRegistroM110> RegistroM110;
};

class TRegistroM205 {
public:
    // Kept as text so that a leading zero survives.
    QString NUM_CAMPO;
    QString COD_REC;
    Currency VL_DEBITO;
};

class TRegistroM211 {
public:
    TOrtaIndTipCoop IND_TIP_COOP{};
    Currency VL_BC_CONT_ANT_EXC_COOP;
    Currency VL_EXC_COOP_GER;
    Currency VL_EXC_ESP_COOP;
    Currency VL_BC_CONT;
};

// Adjusts the calculation base, while M220 adjusts the contribution. Its code comes from a
// different type than COD_AJ, so the two cannot be swapped, and it has no detail records.
class TRegistroM215 {
public:
    TOrtaIndAJ IND_AJ_BC{};
    Currency VL_AJ_BC;
    TOrtaTabCodAjBaseCalcContrib COD_AJ_BC{};
    QString NUM_DOC;
    QString DESCR_AJ_BC;
    QDate DT_REF;
    QString COD_CTA;
    QString CNPJ;
    QString INFO_COMPL;
};

// Same fields as M115 but a type of its own, since it belongs to the adjustments of the
// contribution and not to those of the credit.
class TRegistroM225 {
public:
    Currency DET_VALOR_AJ;
    TOrtaCstPis CST_PIS = stpisValorAliquotaNormal;
    Currency DET_BC_CRED;
    Currency DET_ALIQ;
    QDate DT_OPER_AJ;
    QString DESC_AJ;
    QString COD_CTA;
    QString INFO_COMPL;
};

class TRegistroM220 {
public:
    TOrtaIndAJ IND_AJ{};
    Currency VL_AJ;
    TOrtaCodAj COD_AJ{};
    QString NUM_DOC;
    QString DESCR_AJ;
    QDate DT_REF;
    TOrtaRegistroList<TRegistroM225> RegistroM225;
};

class TRegistroM230 {
public:
    QString CNPJ;
    Currency VL_VEND;
    Currency VL_NAO_RECEB;
    Currency VL_CONT_DIF;
    Currency VL_CRED_DIF;
    QString COD_CRED;
};

// One contribution code with its base, rates and result. As in M100, value and quantity each have
// their own optional base and rate.
class TRegistroM210 {
public:
    TOrtaCodCont COD_CONT{};
    Currency VL_REC_BRT;
    Currency VL_BC_CONT;
    Currency VL_AJUS_ACRES_BC_PIS;
    Currency VL_AJUS_REDUC_BC_PIS;
    Currency VL_BC_CONT_AJUS;
    OptDecimal ALIQ_PIS;
    OptDecimal QUANT_BC_PIS;
    OptDecimal ALIQ_PIS_QUANT;
    Currency VL_CONT_APUR;
    Currency VL_AJUS_ACRES;
    Currency VL_AJUS_REDUC;
    OptDecimal VL_CONT_DIFER;
    OptDecimal VL_CONT_DIFER_ANT;
    Currency VL_CONT_PER;
    // Held by value, so it exists in every M210, even one where nobody filled it; its presence
    // says nothing about whether it has data.
    TRegistroM211 RegistroM211;
    TOrtaRegistroList<TRegistroM215> RegistroM215;
    TOrtaRegistroList<TRegistroM220> RegistroM220;
    TOrtaRegistroList<TRegistroM230> RegistroM230;
};

// The fields come in a non-cumulative group (NC) and a cumulative group (CUM), closed by one
// total. Adding M210 records does not update them; the caller fills both.
class TRegistroM200 {
public:
    Currency VL_TOT_CONT_NC_PER;
    Currency VL_TOT_CRED_DESC;
    Currency VL_TOT_CRED_DESC_ANT;
    Currency VL_TOT_CONT_NC_DEV;
    Currency VL_RET_NC;
    Currency VL_OUT_DED_NC;
    Currency VL_CONT_NC_REC;
    Currency VL_TOT_CONT_CUM_PER;
    Currency VL_RET_CUM;
    Currency VL_OUT_DED_CUM;
    Currency VL_CONT_CUM_REC;
    Currency VL_TOT_CONT_REC;
    TOrtaRegistroList<TRegistroM205> RegistroM205;
    TOrtaRegistroList<TRegistroM210> RegistroM210;
};

class TRegistroM300 {
public:
    TOrtaCodCont COD_CONT{};
    Currency VL_CONT_APUR_DIFER;
    TOrtaNatCredDesc NAT_CRED_DESC{};
    Currency VL_CRED_DESC_DIFER;
    Currency VL_CONT_DIFER_ANT;
    // Free text, unlike the date beside it; no format is checked here.
    QString PER_APUR;
    QDate DT_RECEB;
};

// Has no COFINS counterpart among the registers under M001.
class TRegistroM350 {
public:
    Currency VL_TOT_FOL;
    Currency VL_EXC_BC;
    Currency VL_TOT_BC;
    Currency ALIQ_PIS_FOL;
    Currency VL_TOT_CONT_FOL;
};

class TRegistroM410 {
public:
    QString NAT_REC;
    Currency VL_REC;
    QString COD_CTA;
    QString DESC_COMPL;
};

class TRegistroM400 {
public:
    TOrtaCstPis CST_PIS = stpisValorAliquotaNormal;
    Currency VL_TOT_REC;
    QString COD_CTA;
    QString DESC_COMPL;
    TOrtaRegistroList<TRegistroM410> RegistroM410;

    // The first M410 with these three fields, or none.
    const TRegistroM410* LocalizaRegistroM410(const QString& NAT_REC, const QString& codCta,
                                              const QString& descCompl) const {
        // Scans in insertion order and compares exactly, so case matters and, of two equal
        // records, the first wins. A null QString equals an empty one, so an unset COD_CTA matches
        // an empty argument. The result points into the list and lasts only as long as that record
        // does.
        for (const TRegistroM410& r : RegistroM410)
            if (r.NAT_REC == NAT_REC && r.COD_CTA == codCta && r.DESC_COMPL == descCompl)
                return &r;
        return nullptr;
    }
};

// COFINS side of M105: the same layout, with the CST taken from the COFINS type.
class TRegistroM505 {
public:
    TOrtaNatBcCred NAT_BC_CRED = bccVazio;
    TOrtaCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    OptDecimal VL_BC_COFINS_TOT;
    OptDecimal VL_BC_COFINS_CUM;
    OptDecimal VL_BC_COFINS_NC;
    OptDecimal VL_BC_COFINS;
    OptDecimal QUANT_BC_COFINS_TOT;
    OptDecimal QUANT_BC_COFINS;
    QString DESC_CRED;
};

class TRegistroM515 {
public:
    Currency DET_VALOR_AJ;
    TOrtaCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    Currency DET_BC_CRED;
    Currency DET_ALIQ;
    QDate DT_OPER_AJ;
    QString DESC_AJ;
    QString COD_CTA;
    QString INFO_COMPL;
};

class TRegistroM510 {
public:
    TOrtaIndAJ IND_AJ{};
    Currency VL_AJ;
    TOrtaCodAj COD_AJ{};
    QString NUM_DOC;
    QString DESCR_AJ;
    QDate DT_REF;
    TOrtaRegistroList<TRegistroM515> RegistroM515;
};

// COFINS side of M100, with its own M505 and M510 children.
class TRegistroM500 {
public:
    QString COD_CRED;
    TOrtaIndCredOri IND_CRED_ORI{};
    OptDecimal VL_BC_COFINS;
    OptDecimal ALIQ_COFINS;
    OptDecimal QUANT_BC_COFINS;
    OptDecimal ALIQ_COFINS_QUANT;
    Currency VL_CRED;
    Currency VL_AJUS_ACRES;
    Currency VL_AJUS_REDUC;
    // The counterpart in M100 is called VL_CRED_DIF, so code copied between the two sides needs
    // this name changed.
    Currency VL_CRED_DIFER;
    Currency VL_CRED_DISP;
    TOrtaIndDescCred IND_DESC_CRED{};
    OptDecimal VL_CRED_DESC;
    Currency SLD_CRED;
    TOrtaRegistroList<TRegistroM505> RegistroM505;
    TOrtaRegistroList<TRegistroM510> RegistroM510;
};

class TRegistroM605 {
public:
    QString NUM_CAMPO;
    QString COD_REC;
    Currency VL_DEBITO;
};

class TRegistroM611 {
public:
    TOrtaIndTipCoop IND_TIP_COOP{};
    Currency VL_BC_CONT_ANT_EXC_COOP;
    Currency VL_EXC_COOP_GER;
    Currency VL_EXC_ESP_COOP;
    Currency VL_BC_CONT;
};

// Repeats the fields of M215, including the separate code type for base adjustments.
class TRegistroM615 {
public:
    TOrtaIndAJ IND_AJ_BC{};
    Currency VL_AJ_BC;
    TOrtaTabCodAjBaseCalcContrib COD_AJ_BC{};
    QString NUM_DOC;
    QString DESCR_AJ_BC;
    QDate DT_REF;
    QString COD_CTA;
    QString CNPJ;
    QString INFO_COMPL;
};

class TRegistroM625 {
public:
    Currency DET_VALOR_AJ;
    TOrtaCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    Currency DET_BC_CRED;
    Currency DET_ALIQ;
    QDate DT_OPER_AJ;
    QString DESC_AJ;
    QString COD_CTA;
    QString INFO_COMPL;
};

class TRegistroM620 {
public:
    TOrtaIndAJ IND_AJ{};
    Currency VL_AJ;
    TOrtaCodAj COD_AJ{};
    QString NUM_DOC;
    QString DESCR_AJ;
    QDate DT_REF;
    TOrtaRegistroList<TRegistroM625> RegistroM625;
};

class TRegistroM630 {
public:
    QString CNPJ;
    Currency VL_VEND;
    Currency VL_NAO_RECEB;
    Currency VL_CONT_DIF;
    Currency VL_CRED_DIF;
    QString COD_CRED;
};

// Mirrors M210 field by field; only the names and children of the COFINS side differ.
class TRegistroM610 {
public:
    TOrtaCodCont COD_CONT{};
    Currency VL_REC_BRT;
    Currency VL_BC_CONT;
    Currency VL_AJUS_ACRES_BC_COFINS;
    Currency VL_AJUS_REDUC_BC_COFINS;
    Currency VL_BC_CONT_AJUS;
    OptDecimal ALIQ_COFINS;
    OptDecimal QUANT_BC_COFINS;
    OptDecimal ALIQ_COFINS_QUANT;
    Currency VL_CONT_APUR;
    Currency VL_AJUS_ACRES;
    Currency VL_AJUS_REDUC;
    OptDecimal VL_CONT_DIFER;
    OptDecimal VL_CONT_DIFER_ANT;
    Currency VL_CONT_PER;
    // By value, like the M211 in M210, so it needs no creation step.
    TRegistroM611 RegistroM611;
    TOrtaRegistroList<TRegistroM615> RegistroM615;
    TOrtaRegistroList<TRegistroM620> RegistroM620;
    TOrtaRegistroList<TRegistroM630> RegistroM630;
};

class TRegistroM600 {
public:
    Currency VL_TOT_CONT_NC_PER;
    Currency VL_TOT_CRED_DESC;
    Currency VL_TOT_CRED_DESC_ANT;
    Currency VL_TOT_CONT_NC_DEV;
    Currency VL_RET_NC;
    Currency VL_OUT_DED_NC;
    Currency VL_CONT_NC_REC;
    Currency VL_TOT_CONT_CUM_PER;
    Currency VL_RET_CUM;
    Currency VL_OUT_DED_CUM;
    Currency VL_CONT_CUM_REC;
    Currency VL_TOT_CONT_REC;
    TOrtaRegistroList<TRegistroM605> RegistroM605;
    TOrtaRegistroList<TRegistroM610> RegistroM610;
};

// Same fields and types as M300, for the COFINS deferrals.
class TRegistroM700 {
public:
    TOrtaCodCont COD_CONT{};
    Currency VL_CONT_APUR_DIFER;
    TOrtaNatCredDesc NAT_CRED_DESC{};
    Currency VL_CRED_DESC_DIFER;
    Currency VL_CONT_DIFER_ANT;
    QString PER_APUR;
    QDate DT_RECEB;
};

class TRegistroM810 {
public:
    QString NAT_REC;
    Currency VL_REC;
    QString COD_CTA;
    QString DESC_COMPL;
};

class TRegistroM800 {
public:
    TOrtaCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    Currency VL_TOT_REC;
    QString COD_CTA;
    QString DESC_COMPL;
    TOrtaRegistroList<TRegistroM810> RegistroM810;

    // The first M810 with these three fields, or none.
    const TRegistroM810* LocalizaRegistroM810(const QString& NAT_REC, const QString& codCta,
                                              const QString& descCompl) const {
        // Follows the rules of the M410 search: exact comparison, first match, and null when the
        // list is empty or nothing fits.
        for (const TRegistroM810& r : RegistroM810)
            if (r.NAT_REC == NAT_REC && r.COD_CTA == codCta && r.DESC_COMPL == descCompl)
                return &r;
        return nullptr;
    }
};

// M200, M350 and M600 are single members and exist from the start, while the other registers are
// lists that may be empty. A caller can therefore test a list for data, but not these three.
class TRegistroM001 : public TOpenBlocos {
public:
    TOrtaRegistroList<TRegistroM100> RegistroM100;
    TRegistroM200 RegistroM200;
    TOrtaRegistroList<TRegistroM300> RegistroM300;
    TRegistroM350 RegistroM350;
    TOrtaRegistroList<TRegistroM400> RegistroM400;
    TOrtaRegistroList<TRegistroM500> RegistroM500;
    TRegistroM600 RegistroM600;
    TOrtaRegistroList<TRegistroM700> RegistroM700;
    TOrtaRegistroList<TRegistroM800> RegistroM800;

    // The first M400 or M800 with these three fields, or none.
    const TRegistroM400* LocalizaRegistroM400(TOrtaCstPis CST_PIS, const QString& COD_CTA,
                                              const QString& DESC_COMPL) const {
        // The CST alone does not identify a record: two M400 with the same CST but different
        // accounts are separate, and a search with the second account skips the first.
        for (const TRegistroM400& r : RegistroM400)
            if (r.CST_PIS == CST_PIS && r.COD_CTA == COD_CTA && r.DESC_COMPL == DESC_COMPL)
                return &r;
        return nullptr;
    }
    const TRegistroM800* LocalizaRegistroM800(TOrtaCstCofins CST_COFINS, const QString& COD_CTA,
                                              const QString& DESC_COMPL) const {
        // Takes the COFINS CST, so a PIS code has to be translated by the caller before looking
        // for the matching M800.
        for (const TRegistroM800& r : RegistroM800)
            if (r.CST_COFINS == CST_COFINS && r.COD_CTA == COD_CTA && r.DESC_COMPL == DESC_COMPL)
                return &r;
        return nullptr;
    }
};

class TRegistroM990 {
public:
    // Starts at zero, and nothing in this class counts lines; the value has to be set from
    // outside.
    int QTD_LIN_M = 0;
};

} // namespace ortaga::fiscal::sped::epc
