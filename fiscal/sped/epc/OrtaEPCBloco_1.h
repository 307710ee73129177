/*
 * Holds the data of block 1 as plain classes with public fields and no logic: nothing here checks,
 * totals or formats a value. The classes nest by value, with TRegistro1001 at the top owning the
 * lists of main registers and each of those owning its details, so a whole branch is destroyed
 * with its parent. The registers for PIS (1100, 1200, 1300) have counterparts for COFINS (1500,
 * 1600, 1700) with the same structure, and a change to one side usually concerns the other.
 */
#pragma once

#include "OrtaEPCBloco.h"

#include "Currency.h"

#include <QDate>
#include <QString>

#include <optional>

// Registers of block 1 of the EFD Contribuições file (complemento da escrituração): lawsuits and
// proceedings, base adjustments, credit control, late contributions, withholdings, real-estate
// developments and cash-basis receipts. Optional numbers are written as an empty field while not given.
namespace ortaga::fiscal::sped::epc {

// One operation behind a lawsuit, with the contribution given twice: first the regular set of CST,
// base, rate and value, then the same set again in the _SUSP fields.
class TRegistro1011 {
public:
    QString REG_REF;
    QString CHAVE_DOC;
    QString COD_PART;
    QString COD_ITEM;
    QDate DT_OPER;
    Currency VL_OPER;
    // The CST is a plain int here, while later registers use enums. A code such as 01 is held as
    // 1, so its leading zero has to come from the formatting, and 0 cannot be told apart from not
    // filled in.
    int CST_PIS = 0;
    OptDecimal VL_BC_PIS;
    OptDecimal ALIQ_PIS;
    OptDecimal VL_PIS;
    int CST_COFINS = 0;
    OptDecimal VL_BC_COFINS;
    OptDecimal ALIQ_COFINS;
    OptDecimal VL_COFINS;
    int CST_PIS_SUSP = 0;
    OptDecimal VL_BC_PIS_SUSP;
    OptDecimal ALIQ_PIS_SUSP;
    OptDecimal VL_PIS_SUSP;
    int CST_COFINS_SUSP = 0;
    OptDecimal VL_BC_COFINS_SUSP;
    OptDecimal ALIQ_COFINS_SUSP;
    OptDecimal VL_COFINS_SUSP;
    QString COD_CTA;
    QString COD_CCUS;
    QString DESC_DOC_OPER;
};

class TRegistro1010 {
public:
    QString NUM_PROC;
    QString ID_SEC_JUD;
    QString ID_VARA;
    int IND_NAT_ACAO = 0;
    QString DESC_DEC_JUD;
    QDate DT_SENT_JUD;
    // The operations covered by this lawsuit. The list may stay empty.
    TOrtaRegistroList<TRegistro1011> Registro1011;
};

// The administrative counterpart of 1010: it has a decision date but no court data and no list of
// operations.
class TRegistro1020 {
public:
    QString NUM_PROC;
    int IND_NAT_ACAO = 0;
    QDate DT_DEC_ADM;
};

class TRegistro1050 {
public:
    QDate DT_REF;
    // The braces start the enum at its zero value instead of an undefined one. That is only a
    // starting point, so the code has to be set for each adjustment.
    TOrtaTabCodAjBaseCalcContrib IND_AJ_BC{};
    QString CNPJ;
    // The total and its split by CST are separate fields. Nothing adds up the twelve... amounts
    // below, so whoever fills the register has to keep both in agreement.
    Currency VL_AJ_TOT;
    Currency VL_AJ_CST01;
    Currency VL_AJ_CST02;
    Currency VL_AJ_CST03;
    Currency VL_AJ_CST04;
    Currency VL_AJ_CST05;
    Currency VL_AJ_CST06;
    Currency VL_AJ_CST07;
    Currency VL_AJ_CST08;
    Currency VL_AJ_CST09;
    Currency VL_AJ_CST49;
    Currency VL_AJ_CST99;
    TOrtaIndicadorApropAjuste IND_APROP{};
    QString NUM_REC;
    QString INFO_COMPL;
};

// Split of the credit of one document. All three parts are optional, so zero and not given remain
// different things.
class TRegistro1102 {
public:
    OptDecimal VL_CRED_PIS_TRIB_MI;
    OptDecimal VL_CRED_PIS_NT_MI;
    OptDecimal VL_CRED_PIS_EXP;
};

// A document behind the credit in 1100. It repeats the identification of the document in full
// instead of pointing to another block.
class TRegistro1101 {
public:
    QString COD_PART;
    QString COD_ITEM;
    QString COD_MOD;
    QString SER;
    QString SUB_SER;
    int NUM_DOC = 0;
    QDate DT_OPER;
    QString CHV_NFE;
    Currency VL_OPER;
    int CFOP = 0;
    QString NAT_BC_CRED;
    int IND_ORIG_CRED = 0;
    int CST_PIS = 0;
    Currency VL_BC_PIS;
    Currency ALIQ_PIS;
    Currency VL_PIS;
    QString COD_CTA;
    QString COD_CCUS;
    QString DESC_COMPL;
    int PER_ESCRIT = 0;
    QString CNPJ;
    // Held by value, so every 1101 has exactly one. With no flag for its presence, only its three
    // optional values can show whether it was filled in.
    TRegistro1102 Registro1102;
};

// Control of one PIS credit, from the amount earned through its uses to the closing balance.
class TRegistro1100 {
public:
    // An int drops leading zeros: a period with the month first, such as 012024, is held as 12024.
    // Do not write the zero in a C++ literal either, since it would make the number octal.
    int PER_APU_CRED = 0;
    int ORIG_CRED = 0;
    QString CNPJ_SUC;
    int COD_CRED = 0;
    Currency VL_CRED_APU;
    Currency VL_CRED_EXT_APU;
    // This total, SD_CRED_DISP_EFD and SLD_CRED_FIM are stored as given. Changing one of the
    // amounts around them does not update them.
    Currency VL_TOT_CRED_APU;
    Currency VL_CRED_DESC_PA_ANT;
    Currency VL_CRED_PER_PA_ANT;
    Currency VL_CRED_DCOMP_PA_ANT;
    Currency SD_CRED_DISP_EFD;
    Currency VL_CRED_DESC_EFD;
    Currency VL_CRED_PER_EFD;
    Currency VL_CRED_DCOMP_EFD;
    Currency VL_CRED_TRANS;
    Currency VL_CRED_OUT;
    Currency SLD_CRED_FIM;
    TOrtaRegistroList<TRegistro1101> Registro1101;
};

class TRegistro1210 {
public:
    QString CNPJ;
    // Starts at the normal rate, so an operation with another CST has to set it explicitly or it
    // will be taken as a normal one.
    TOrtaCstPis CST_PIS = stpisValorAliquotaNormal;
    QString COD_PART;
    QDate DT_OPER;
    Currency VL_OPER;
    Currency VL_BC_PIS;
    Currency ALIQ_PIS;
    Currency VL_PIS;
    QString COD_CTA;
    QString DESC_COMPL;
};

// A credit used against the late contribution. Period, origin and code are the same three fields
// that identify a credit in 1100.
class TRegistro1220 {
public:
    int PER_APU_CRED = 0;
    int ORIG_CRED = 0;
    int COD_CRED = 0;
    Currency VL_CRED;
};

class TRegistro1200 {
public:
    int PER_APUR_ANT = 0;
    QString NAT_CONT_REC;
    Currency VL_CONT_APUR;
    Currency VL_CRED_PIS_DESC;
    Currency VL_CONT_DEV;
    Currency VL_OUT_DED;
    Currency VL_CONT_EXT;
    Currency VL_MUL;
    Currency VL_JUR;
    QDate DT_RECOL;
    // Two independent lists: the operations that gave rise to the late contribution, and the
    // credits deducted from it.
    TOrtaRegistroList<TRegistro1210> Registro1210;
    TOrtaRegistroList<TRegistro1220> Registro1220;
};

// Withheld PIS: the amount, its three kinds of use and the balance, which is stored and not
// calculated.
class TRegistro1300 {
public:
    int IND_NAT_RET = 0;
    int PR_REC_RET = 0;
    Currency VL_RET_APU;
    Currency VL_RET_DED;
    Currency VL_RET_PER;
    Currency VL_RET_DCOMP;
    Currency SLD_RET;
};

// The COFINS form of 1102, with the same three optional parts.
class TRegistro1502 {
public:
    OptDecimal VL_CRED_COFINS_TRIB_MI;
    OptDecimal VL_CRED_COFINS_NT_MI;
    OptDecimal VL_CRED_COFINS_EXP;
};

// Matches 1101 field by field, with COFINS in place of PIS for the CST, base, rate and value.
class TRegistro1501 {
public:
    QString COD_PART;
    QString COD_ITEM;
    QString COD_MOD;
    QString SER;
    QString SUB_SER;
    int NUM_DOC = 0;
    QDate DT_OPER;
    QString CHV_NFE;
    Currency VL_OPER;
    int CFOP = 0;
    QString NAT_BC_CRED;
    int IND_ORIG_CRED = 0;
    int CST_COFINS = 0;
    Currency VL_BC_COFINS;
    Currency ALIQ_COFINS;
    Currency VL_COFINS;
    QString COD_CTA;
    QString COD_CCUS;
    QString DESC_COMPL;
    int PER_ESCRIT = 0;
    QString CNPJ;
    TRegistro1502 Registro1502;
};

// Has the same fields as 1100 in the same order. The tax is told only by the register, since the
// names of the amounts do not mention it.
class TRegistro1500 {
public:
    int PER_APU_CRED = 0;
    int ORIG_CRED = 0;
    QString CNPJ_SUC;
    int COD_CRED = 0;
    Currency VL_CRED_APU;
    Currency VL_CRED_EXT_APU;
    Currency VL_TOT_CRED_APU;
    Currency VL_CRED_DESC_PA_ANT;
    Currency VL_CRED_PER_PA_ANT;
    Currency VL_CRED_DCOMP_PA_ANT;
    Currency SD_CRED_DISP_EFD;
    Currency VL_CRED_DESC_EFD;
    Currency VL_CRED_PER_EFD;
    Currency VL_CRED_DCOMP_EFD;
    Currency VL_CRED_TRANS;
    Currency VL_CRED_OUT;
    Currency SLD_CRED_FIM;
    TOrtaRegistroList<TRegistro1501> Registro1501;
};

// The COFINS form of 1210. Its CST is a different enum type with its own default, so code for one
// cannot simply be reused for the other.
class TRegistro1610 {
public:
    QString CNPJ;
    TOrtaCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    QString COD_PART;
    QDate DT_OPER;
    Currency VL_OPER;
    Currency VL_BC_COFINS;
    Currency ALIQ_COFINS;
    Currency VL_COFINS;
    QString COD_CTA;
    QString DESC_COMPL;
};

class TRegistro1620 {
public:
    int PER_APU_CRED = 0;
    int ORIG_CRED = 0;
    int COD_CRED = 0;
    Currency VL_CRED;
};

// The COFINS form of 1200, again with separate lists for operations and credits.
class TRegistro1600 {
public:
    int PER_APUR_ANT = 0;
    QString NAT_CONT_REC;
    Currency VL_CONT_APUR;
    Currency VL_CRED_COFINS_DESC;
    Currency VL_CONT_DEV;
    Currency VL_OUT_DED;
    Currency VL_CONT_EXT;
    Currency VL_MUL;
    Currency VL_JUR;
    QDate DT_RECOL;
    TOrtaRegistroList<TRegistro1610> Registro1610;
    TOrtaRegistroList<TRegistro1620> Registro1620;
};

// Same fields as 1300, for COFINS withheld.
class TRegistro1700 {
public:
    int IND_NAT_RET = 0;
    int PR_REC_RET = 0;
    Currency VL_RET_APU;
    Currency VL_RET_DED;
    Currency VL_RET_PER;
    Currency VL_RET_DCOMP;
    Currency SLD_RET;
};

class TRegistro1809 {
public:
    QString NUM_PROC;
    // Starts as a federal court case, so proceedings of another origin have to set it.
    TOrtaOrigemProcesso IND_PROC = opJusticaFederal;
};

// One real-estate development. The revenue received, the base, the rate and the single payment are
// stored side by side, and none is derived from the others.
class TRegistro1800 {
public:
    QString INC_IMOB;
    Currency REC_RECEB_RET;
    Currency REC_FIN_RET;
    Currency BC_RET;
    Currency ALIQ_RET;
    Currency VL_REC_UNI;
    QDate DT_REC_UNI;
    QString COD_REC;
    TOrtaRegistroList<TRegistro1809> Registro1809;
};

class TRegistro1900 {
public:
    QString CNPJ;
    QString COD_MOD;
    QString SER;
    QString SUB_SER;
    // Zero-initialised like IND_AJ_BC in 1050, unlike the two CST fields below, which start at a
    // named value.
    TOrtaCodSitF COD_SIT{};
    Currency VL_TOT_REC;
    int QUANT_DOC = 0;
    TOrtaCstPis CST_PIS = stpisValorAliquotaNormal;
    TOrtaCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    int CFOP = 0;
    QString INF_COMPL;
    QString COD_CTA;
};

// Root of the block. The lists are independent of each other, and an empty one simply means that
// there are no registers of that kind.
class TRegistro1001 : public TOpenBlocos {
public:
    TOrtaRegistroList<TRegistro1010> Registro1010;
    TOrtaRegistroList<TRegistro1020> Registro1020;
    TOrtaRegistroList<TRegistro1050> Registro1050;
    TOrtaRegistroList<TRegistro1100> Registro1100;
    TOrtaRegistroList<TRegistro1200> Registro1200;
    TOrtaRegistroList<TRegistro1300> Registro1300;
    TOrtaRegistroList<TRegistro1500> Registro1500;
    TOrtaRegistroList<TRegistro1600> Registro1600;
    TOrtaRegistroList<TRegistro1700> Registro1700;
    TOrtaRegistroList<TRegistro1800> Registro1800;
    TOrtaRegistroList<TRegistro1900> Registro1900;
};

// Closing register. The count starts at zero and has to be set once the lines of the block are
// known.
class TRegistro1990 {
public:
    int QTD_LIN_1 = 0;
};

} // namespace ortaga::fiscal::sped::epc
