/*
 * Holds the data of block F as a tree of plain records, with no logic of its own. The opening
 * record owns the establishments, an establishment owns one list per kind of operation, and
 * several of those operations own the processes that support them. A caller fills the fields and
 * the block's writer reads them back, formatting amounts as stored without computing or
 * reconciling them. Bases, rates and totals must therefore already agree when they are set here.
 * Most enum fields start at a real code, so a field left alone still states something in the file.
 */
#pragma once

#include "OrtaEPCBloco.h"

#include "Currency.h"

#include <QDate>
#include <QString>

// Registers of block F of the EFD Contribuições file (demais documentos e operações).
namespace ortaga::fiscal::sped::epc {

// The process behind a register (F111, F129, F139, F211, F509, F519, F559, F569).
class TRegistroFProcesso {
public:
    // Kept as text, so leading zeros and punctuation survive as entered.
    QString NUM_PROC;
    TOrtaOrigemProcesso IND_PROC = opJusticaFederal;
};
// These types add no members, but being distinct they give each register its own list type: an
// F129 cannot be put in the list of an F100 by mistake. The base has no virtual members, so
// objects are to be held and destroyed by their own type.
class TRegistroF111 : public TRegistroFProcesso {};
class TRegistroF129 : public TRegistroFProcesso {};
class TRegistroF139 : public TRegistroFProcesso {};
class TRegistroF211 : public TRegistroFProcesso {};
class TRegistroF509 : public TRegistroFProcesso {};
class TRegistroF519 : public TRegistroFProcesso {};
class TRegistroF559 : public TRegistroFProcesso {};
class TRegistroF569 : public TRegistroFProcesso {};

// Other operations that give credit or revenue.
class TRegistroF100 {
public:
    // The fields of this record stand in the order in which they are written to the line. The
    // writer names each one, though, so moving a declaration does not move a column.
    TOrtaIndTpOperacaoReceita IND_OPER = indRepCustosDespesasEncargos;
    QString COD_PART, COD_ITEM;
    QDate DT_OPER;
    Currency VL_OPER;
    // PIS and COFINS carry separate situation codes, bases, rates and amounts. Nothing copies one
    // side to the other, so setting CST_PIS leaves CST_COFINS at its default.
    TOrtaCstPis CST_PIS = stpisValorAliquotaNormal;
    Currency VL_BC_PIS, ALIQ_PIS, VL_PIS;
    TOrtaCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    Currency VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
    // bccVazio is the neutral start for this code, unlike the origin below, which starts as the
    // domestic market and has to be changed for imports.
    TOrtaNatBcCred NAT_BC_CRED = bccVazio;
    TOrtaIndOrigCred IND_ORIG_CRED = opcMercadoInterno;
    QString COD_CTA, COD_CCUS, DESC_DOC_OPER;
    TOrtaRegistroList<TRegistroF111> RegistroF111;
};

// Credit on depreciation of fixed assets.
class TRegistroF120 {
public:
    TOrtaNatBcCred NAT_BC_CRED = bccVazio;
    TOrtaIdentBemImob IDENT_BEM_IMOB = iocEdificacoesBenfeitorias;
    TOrtaIndOrigCred IND_ORIG_CRED = opcMercadoInterno;
    TOrtaIndUtilBemImob IND_UTIL_BEM_IMOB = ubiProducaoBensDestinadosVenda;
    // Two separate inputs: the depreciation charge and the part of it that gives no credit. The
    // base in VL_BC_PIS is not derived from them and must be set as well.
    Currency VL_OPER_DEP, PARC_OPER_NAO_BC_CRED;
    TOrtaCstPis CST_PIS = stpisValorAliquotaNormal;
    Currency VL_BC_PIS, ALIQ_PIS, VL_PIS;
    TOrtaCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    Currency VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
    QString COD_CTA, COD_CCUS, DESC_BEM_IMOB;
    TOrtaRegistroList<TRegistroF129> RegistroF129;
};

// Credit on the acquisition of fixed assets.
class TRegistroF130 {
public:
    TOrtaNatBcCred NAT_BC_CRED = bccVazio;
    TOrtaIdentBemImob IDENT_BEM_IMOB = iocEdificacoesBenfeitorias;
    TOrtaIndOrigCred IND_ORIG_CRED = opcMercadoInterno;
    TOrtaIndUtilBemImob IND_UTIL_BEM_IMOB = ubiProducaoBensDestinadosVenda;
    // A string and not a QDate, written exactly as given, so the caller supplies the month already
    // in the layout's format.
    QString MES_OPER_AQUIS;
    Currency VL_OPER_AQUIS, PARC_OPER_NAO_BC_CRED, VL_BC_CRED;
    // Starts as inrIntegral; an acquisition credited in instalments has to set this explicitly.
    TOrtaIndNrParc IND_NR_PARC = inrIntegral;
    TOrtaCstPis CST_PIS = stpisValorAliquotaNormal;
    Currency VL_BC_PIS, ALIQ_PIS, VL_PIS;
    TOrtaCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    Currency VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
    QString COD_CTA, COD_CCUS, DESC_BEM_IMOB;
    TOrtaRegistroList<TRegistroF139> RegistroF139;
};

// Credit on opening stock.
class TRegistroF150 {
public:
    TOrtaNatBcCred NAT_BC_CRED = bccVazio;
    // Four independent amounts. The monthly base does not follow when the total base changes, so
    // both have to be updated together.
    Currency VL_TOT_EST, EST_IMP, VL_BC_EST, VL_BC_MEN_EST;
    TOrtaCstPis CST_PIS = stpisValorAliquotaNormal;
    Currency ALIQ_PIS, VL_CRED_PIS;
    TOrtaCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    Currency ALIQ_COFINS, VL_CRED_COFINS;
    QString DESC_EST, COD_CTA;
};

// Incurred cost of a real-estate unit and the credit it yields, tracked as accumulated, previously
// used, used now and left for later. These balances are not carried over from one period to the
// next by this class; the caller brings them in.
class TRegistroF205 {
public:
    Currency VL_CUS_INC_ACUM_ANT, VL_CUS_INC_PER_ESC, VL_CUS_INC_ACUM, VL_EXC_BC_CUS_INC_ACUM, VL_BC_CUS_INC;
    TOrtaCstPis CST_PIS = stpisValorAliquotaNormal;
    Currency ALIQ_PIS, VL_CRED_PIS_ACUM, VL_CRED_PIS_DESC_ANT, VL_CRED_PIS_DESC, VL_CRED_PIS_DESC_FUT;
    TOrtaCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    Currency ALIQ_COFINS, VL_CRED_COFINS_ACUM, VL_CRED_COFINS_DESC_ANT, VL_CRED_COFINS_DESC,
        VL_CRED_COFINS_DESC_FUT;
};

// Budgeted cost of a unit and the credit taken on it. Unlike F205 it is held in a list, so a unit
// may have none or several.
class TRegistroF210 {
public:
    Currency VL_CUS_ORC, VL_EXC, VL_CUS_ORC_AJU, VL_BC_CRED;
    TOrtaCstPis CST_PIS = stpisValorAliquotaNormal;
    Currency ALIQ_PIS, VL_CRED_PIS_UTIL;
    TOrtaCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    Currency ALIQ_COFINS, VL_CRED_COFINS_UTIL;
};

// A real-estate unit sold.
class TRegistroF200 {
public:
    QString IND_OPER, UNID_IMOB, IDENT_EMP, DESC_UNID_IMOB, NUM_CONT, CPF_CNPJ_ADQU;
    QDate DT_OPER;
    Currency VL_TOT_VEND, VL_REC_ACUM, VL_TOT_REC;
    TOrtaCstPis CST_PIS = stpisValorAliquotaNormal;
    Currency VL_BC_PIS, ALIQ_PIS, VL_PIS;
    TOrtaCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    Currency VL_BC_COFINS, ALIQ_COFINS, VL_COFINS, PERC_REC_RECEB;
    QString IND_NAT_EMP, INF_COMP;
    // Held by value, so every unit has exactly one and there is no way to mark it as absent.
    // Whether it reaches the file is decided by the tax regime, not by its contents.
    TRegistroF205 RegistroF205;
    TOrtaRegistroList<TRegistroF210> RegistroF210;
    TOrtaRegistroList<TRegistroF211> RegistroF211;
};

// Revenue on the cash basis (presumed profit), by rate (F500) or by quantity (F510).
class TRegistroF500 {
public:
    Currency VL_REC_CAIXA;
    TOrtaCstPis CST_PIS = stpisValorAliquotaNormal;
    Currency VL_DESC_PIS, VL_BC_PIS, ALIQ_PIS, VL_PIS;
    TOrtaCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    Currency VL_DESC_COFINS, VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
    QString COD_MOD;
    int CFOP = 0;
    QString COD_CTA, INFO_COMPL;
    TOrtaRegistroList<TRegistroF509> RegistroF509;
};

// Same shape as F500, with a quantity and a rate per unit in place of the monetary base and the
// percentage rate. The two are separate types, so revenue must be put in the list that matches how
// it is taxed.
class TRegistroF510 {
public:
    Currency VL_REC_CAIXA;
    TOrtaCstPis CST_PIS = stpisValorAliquotaNormal;
    Currency VL_DESC_PIS, QUANT_BC_PIS, ALIQ_PIS_QUANT, VL_PIS;
    TOrtaCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    Currency VL_DESC_COFINS, QUANT_BC_COFINS, ALIQ_COFINS_QUANT, VL_COFINS;
    QString COD_MOD;
    int CFOP = 0;
    QString COD_CTA, INFO_COMPL;
    TOrtaRegistroList<TRegistroF519> RegistroF519;
};

// Revenue received, composed by receipt.
class TRegistroF525 {
public:
    // VL_REC is the total received and VL_REC_DET the part detailed by this record; their
    // agreement is not checked here.
    Currency VL_REC;
    // Says what the receipt is identified by. Left alone it is written as "01", the customer.
    TOrtaInd_Rec IND_REC = crCliente;
    QString CNPJ_CPF, NUM_DOC, COD_ITEM;
    Currency VL_REC_DET;
    TOrtaCstPis CST_PIS = stpisValorAliquotaNormal;
    TOrtaCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    QString INFO_COMPL, COD_CTA;
};

// Revenue on the accrual basis (presumed profit), by rate (F550) or by quantity (F560).
class TRegistroF550 {
public:
    Currency VL_REC_COMP;
    TOrtaCstPis CST_PIS = stpisValorAliquotaNormal;
    Currency VL_DESC_PIS, VL_BC_PIS, ALIQ_PIS, VL_PIS;
    TOrtaCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    Currency VL_DESC_COFINS, VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
    QString COD_MOD;
    int CFOP = 0;
    QString COD_CTA, INFO_COMPL;
    TOrtaRegistroList<TRegistroF559> RegistroF559;
};

// The by-quantity counterpart of F550: QUANT_BC and ALIQ_QUANT fields take the place of the base
// and the rate.
class TRegistroF560 {
public:
    Currency VL_REC_COMP;
    TOrtaCstPis CST_PIS = stpisValorAliquotaNormal;
    Currency VL_DESC_PIS, QUANT_BC_PIS, ALIQ_PIS_QUANT, VL_PIS;
    TOrtaCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    Currency VL_DESC_COFINS, QUANT_BC_COFINS, ALIQ_COFINS_QUANT, VL_COFINS;
    QString COD_MOD;
    int CFOP = 0;
    QString COD_CTA, INFO_COMPL;
    TOrtaRegistroList<TRegistroF569> RegistroF569;
};

// Withholdings at source.
class TRegistroF600 {
public:
    // Written as "01" unless changed, so other kinds of withholding have to be set.
    TOrtaIndNatRetFonte IND_NAT_RET = indRetOrgAutarquiasFundFederais;
    QDate DT_RET;
    Currency VL_BC_RET, VL_RET;
    QString COD_REC;
    int IND_NAT_REC = 0; // 0, 1 or 9
    QString CNPJ;
    // The PIS and COFINS shares of the withheld amount are stored beside the total in VL_RET, and
    // the total is not recomputed from them.
    Currency VL_RET_PIS, VL_RET_COFINS;
    QString IND_DEC;
};

// Other deductions.
class TRegistroF700 {
public:
    // Both indicators have a meaningful start: an untouched record is written with "01" and "0", a
    // non-cumulative deduction.
    TOrtaIndOrigemDiversas IND_ORI_DED = indCredPreMed;
    TOrtaIndNatDeducao IND_NAT_DED = indNaoAcumulativa;
    Currency VL_DED_PIS, VL_DED_COFINS, VL_BC_OPER;
    QString CNPJ, INF_COMP;
};

// Credits from succession events.
class TRegistroF800 {
public:
    QString IND_NAT_EVEN;
    QDate DT_EVEN;
    // PA_CONT_CRED is text passed on unchanged, so its period has to be formatted by the caller.
    QString CNPJ_SUCED, PA_CONT_CRED;
    // An untouched value is written as "101", a valid credit type, so forgetting to set it is not
    // visible in the file.
    TOrtaCodCred COD_CRED = ccRTMIAliqBasica;
    Currency VL_CRED_PIS, VL_CRED_COFINS, PER_CRED_CIS;
};

// One establishment, identified by its CNPJ, with a list for each kind of operation. Records keep
// their insertion order within a list, but calls that alternate between lists do not interleave
// lines: the writer empties one list before it starts the next.
class TRegistroF010 {
public:
    QString CNPJ;
    TOrtaRegistroList<TRegistroF100> RegistroF100;
    TOrtaRegistroList<TRegistroF120> RegistroF120;
    TOrtaRegistroList<TRegistroF130> RegistroF130;
    TOrtaRegistroList<TRegistroF150> RegistroF150;
    TOrtaRegistroList<TRegistroF200> RegistroF200;
    TOrtaRegistroList<TRegistroF500> RegistroF500;
    TOrtaRegistroList<TRegistroF510> RegistroF510;
    TOrtaRegistroList<TRegistroF525> RegistroF525;
    TOrtaRegistroList<TRegistroF550> RegistroF550;
    TOrtaRegistroList<TRegistroF560> RegistroF560;
    TOrtaRegistroList<TRegistroF600> RegistroF600;
    TOrtaRegistroList<TRegistroF700> RegistroF700;
    TOrtaRegistroList<TRegistroF800> RegistroF800;
};

// Root of the tree. The fields common to opening records come from TOpenBlocos; only the
// establishments are added here.
class TRegistroF001 : public TOpenBlocos {
public:
    TOrtaRegistroList<TRegistroF010> RegistroF010;
};

// Closing record, holding just the block's line counter, which starts at zero.
class TRegistroF990 {
public:
    int QTD_LIN_F = 0;
};

} // namespace ortaga::fiscal::sped::epc
