/*
 * Holds the data of Block C as plain records that compute and check nothing. The tree starts at
 * C001, which lists establishments (C010); each establishment lists its documents and
 * consolidations, and these hold their tax and process records in lists of their own. A parent
 * contains its child lists directly, so children live no longer than their parent. Amounts of type
 * Currency have no "not given" state, while OptDecimal keeps a missing number apart from a zero.
 * The hook types at the end let a caller decide, line by line, how zeros in fiscal-device records
 * are shown.
 */
#pragma once

#include "OrtaEPCBloco.h"

#include "Currency.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

// Registers of block C of the EFD Contribuições file: goods documents per establishment (C010) with their
// items and PIS/COFINS values, and their consolidations. Optional numbers are written as an empty field
// while not given.
namespace ortaga::fiscal::sped::epc {

class TRegistroC110 {
public:
    QString COD_INF, TXT_COMPL;
};

class TRegistroC111 {
public:
    QString NUM_PROC;
    // A record left untouched claims a federal court process, so a caller with another origin has
    // to set this.
    TOrtaOrigemProcesso IND_PROC = opJusticaFederal;
};

// Import details of a C100 document; C199 plays the same part for consolidated purchases.
class TRegistroC120 {
public:
    TOrtaDoctoImporta COD_DOC_IMP = diImportacao;
    QString NUM_DOC__IMP;
    // Not optional: there is no way to tell an import without PIS or COFINS from one whose amounts
    // were forgotten.
    Currency PIS_IMP, COFINS_IMP;
    QString NUM_ACDRAW;
};

// One item of a C100 document. The ICMS and IPI amounts are plain Currency, whereas quantity and
// the PIS and COFINS numbers may be left out.
class TRegistroC170 {
public:
    QString NUM_ITEM, COD_ITEM, DESCR_COMPL;
    OptDecimal QTD;
    QString UNID;
    Currency VL_ITEM, VL_DESC;
    TOrtaIndMovFisica IND_MOV = mfSim;
    // Starts with no ICMS code chosen, unlike the PIS and COFINS codes below, which start as
    // normally taxed.
    TOrtaCstIcms CST_ICMS = sticmsNenhum;
    QString CFOP, COD_NAT;
    Currency VL_BC_ICMS, ALIQ_ICMS, VL_ICMS, VL_BC_ICMS_ST, ALIQ_ST, VL_ICMS_ST;
    TOrtaApuracaoIPI IND_APUR = iaMensal;
    TOrtaCstIpi CST_IPI = stipiEntradaRecuperacaoCredito;
    QString COD_ENQ;
    Currency VL_BC_IPI, ALIQ_IPI, VL_IPI;
    // An exempt or zero-rated item must change this and CST_COFINS, or it is declared as taxed at
    // the normal rate.
    TOrtaCstPis CST_PIS = stpisValorAliquotaNormal;
    // Two ways of taxing share these fields: a base in money with a percentage, or a quantity with
    // an amount per unit. A base of 1000.00 at 1.65 percent means a VL_PIS of 16.50, which the
    // caller must supply. The pair that does not apply is best left unset, not set to zero.
    OptDecimal VL_BC_PIS, ALIQ_PIS_PERC, QUANT_BC_PIS, ALIQ_PIS_R, VL_PIS;
    TOrtaCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    OptDecimal VL_BC_COFINS, ALIQ_COFINS_PERC, QUANT_BC_COFINS, ALIQ_COFINS_R, VL_COFINS;
    QString COD_CTA;
};

// Summary values of a C100 document. The members stand roughly in alphabetical order and not in
// the order of the file layout, so do not read the column order from here.
class TRegistroC175 {
public:
    OptDecimal ALIQ_COFINS, ALIQ_COFINS_QUANT, ALIQ_PIS, ALIQ_PIS_QUANT;
    QString CFOP, COD_CTA;
    TOrtaCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    TOrtaCstPis CST_PIS = stpisValorAliquotaNormal;
    QString INFO_COMPL;
    OptDecimal QUANT_BC_COFINS, QUANT_BC_PIS, VL_BC_COFINS, VL_BC_PIS, VL_COFINS, VL_DESC, VL_OPR, VL_PIS;
};

} // namespace ortaga::fiscal::sped::epc

namespace ortaga::fiscal::sped {
// Marks a record type that has no child lists. The specialization must be seen before anything
// uses the template for this type, which is why C170 and C175 are defined ahead of C100 and its
// lists. If either class ever gains a child list, its line here has to go.
template <> inline constexpr bool kRegistroSemListas<epc::TRegistroC170> = true;
template <> inline constexpr bool kRegistroSemListas<epc::TRegistroC175> = true;
} // namespace ortaga::fiscal::sped

namespace ortaga::fiscal::sped::epc {

// A goods document.
class TRegistroC100 {
public:
    // The defaults describe an own-issue, regular, cash-paid entry with freight for the issuer's
    // account. A sale or a third party's document has to overwrite the ones that differ.
    TOrtaIndTipoOper IND_OPER = tpEntradaAquisicao;
    TOrtaEmitente IND_EMIT = edEmissaoPropria;
    QString COD_PART, COD_MOD;
    TOrtaCodSit COD_SIT = sdfRegular;
    QString SER, NUM_DOC, CHV_NFE;
    QDate DT_DOC, DT_E_S;
    Currency VL_DOC;
    TOrtaIndPgto IND_PGTO = tpVista;
    Currency VL_DESC, VL_ABAT_NT, VL_MERC;
    TOrtaIndFrt IND_FRT = tfPorContaEmitente;
    // These are document totals and are not derived from the C170 items below.
    Currency VL_FRT, VL_SEG, VL_OUT_DA, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST, VL_IPI, VL_PIS,
        VL_COFINS, VL_PIS_ST, VL_COFINS_ST;
    TOrtaRegistroList<TRegistroC110> RegistroC110;
    TOrtaRegistroList<TRegistroC111> RegistroC111;
    TOrtaRegistroList<TRegistroC120> RegistroC120;
    // Items and C175 summaries are separate lists, and nothing in the class stops a caller from
    // filling both.
    TOrtaRegistroList<TRegistroC170> RegistroC170;
    TOrtaRegistroList<TRegistroC175> RegistroC175;
};

// PIS side of a C180 consolidation; C185 is the COFINS side. They are separate lists, so the two
// taxes may be broken down into different numbers of lines.
class TRegistroC181 {
public:
    TOrtaCstPis CST_PIS = stpisValorAliquotaNormal;
    QString CFOP;
    Currency VL_ITEM;
    // The discount is optional here along with the tax numbers, while VL_ITEM is not.
    OptDecimal VL_DESC, VL_BC_PIS, ALIQ_PIS, QUANT_BC_PIS, ALIQ_PIS_QUANT, VL_PIS;
    QString COD_CTA;
};

class TRegistroC185 {
public:
    TOrtaCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    QString CFOP;
    Currency VL_ITEM;
    OptDecimal VL_DESC, VL_BC_COFINS, ALIQ_COFINS, QUANT_BC_COFINS, ALIQ_COFINS_QUANT, VL_COFINS;
    QString COD_CTA;
};

class TRegistroC188 {
public:
    QString NUM_PROC;
    TOrtaOrigemProcesso IND_PROC = opJusticaFederal;
};

// Sales of one item consolidated over a period (electronic invoices).
class TRegistroC180 {
public:
    QString COD_MOD;
    // First and last day of the period that the consolidation covers.
    QDate DT_DOC_INI, DT_DOC_FIN;
    QString COD_ITEM, COD_NCM, EX_IPI;
    Currency VL_TOT_ITEM;
    TOrtaRegistroList<TRegistroC181> RegistroC181;
    TOrtaRegistroList<TRegistroC185> RegistroC185;
    TOrtaRegistroList<TRegistroC188> RegistroC188;
};

// Like C181, but for purchases: it also names the participant, so one item bought from two
// suppliers needs two records.
class TRegistroC191 {
public:
    QString CNPJ_CPF_PART;
    TOrtaCstPis CST_PIS = stpisValorAliquotaNormal;
    // Held as a number, where C181 uses text. Zero means not set, as no valid CFOP is 0.
    int CFOP = 0;
    Currency VL_ITEM;
    OptDecimal VL_DESC, VL_BC_PIS, ALIQ_PIS, QUANT_BC_PIS, ALIQ_PIS_QUANT, VL_PIS;
    QString COD_CTA;
};

class TRegistroC195 {
public:
    QString CNPJ_CPF_PART;
    TOrtaCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    int CFOP = 0;
    Currency VL_ITEM;
    OptDecimal VL_DESC, VL_BC_COFINS, ALIQ_COFINS, QUANT_BC_COFINS, ALIQ_COFINS_QUANT;
    // Unlike VL_PIS in C191, this amount is not optional, so a missing value cannot be told from
    // zero.
    Currency VL_COFINS;
    QString COD_CTA;
};

class TRegistroC198 {
public:
    QString NUM_PROC;
    TOrtaOrigemProcesso IND_PROC = opJusticaFederal;
};

class TRegistroC199 {
public:
    TOrtaDoctoImporta COD_DOC_IMP = diImportacao;
    QString NUM_DOC__IMP;
    Currency VL_PIS_IMP, VL_COFINS_IMP;
    QString NUM_ACDRAW;
};

// Purchases of one item consolidated over a period (electronic invoices), by participant.
class TRegistroC190 {
public:
    // The header names one item and period; participants appear only in the C191 and C195
    // children.
    QString COD_MOD;
    QDate DT_REF_INI, DT_REF_FIN;
    QString COD_ITEM, COD_NCM, EX_IPI;
    Currency VL_TOT_ITEM;
    TOrtaRegistroList<TRegistroC191> RegistroC191;
    TOrtaRegistroList<TRegistroC195> RegistroC195;
    TOrtaRegistroList<TRegistroC198> RegistroC198;
    TOrtaRegistroList<TRegistroC199> RegistroC199;
};

// Consumer documents consolidated over a period (C380) and documents with their credit base (C395).
class TRegistroC381 {
public:
    TOrtaCstPis CST_PIS = stpisValorAliquotaNormal;
    QString COD_ITEM;
    Currency VL_ITEM;
    // Money base with rate, and quantity base with amount per unit, are alternatives as in C170.
    OptDecimal VL_BC_PIS, ALIQ_PIS, QUANT_BC_PIS, ALIQ_PIS_QUANT, VL_PIS;
    QString COD_CTA;
};

class TRegistroC385 {
public:
    TOrtaCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    QString COD_ITEM;
    Currency VL_ITEM;
    OptDecimal VL_BC_COFINS, ALIQ_COFINS, QUANT_BC_COFINS, ALIQ_COFINS_QUANT, VL_COFINS;
    QString COD_CTA;
};

class TRegistroC380 {
public:
    QString COD_MOD;
    QDate DT_DOC_INI, DT_DOC_FIN;
    // First and last document number of the consolidated range; both are zero until set.
    int NUM_DOC_INI = 0, NUM_DOC_FIN = 0;
    Currency VL_DOC, VL_DOC_CANC;
    TOrtaRegistroList<TRegistroC381> RegistroC381;
    TOrtaRegistroList<TRegistroC385> RegistroC385;
};

// One item of a C395 document. Both taxes sit in the same record here, and their amounts are plain
// Currency, so none can be marked as not given.
class TRegistroC396 {
public:
    QString COD_ITEM;
    Currency VL_ITEM, VL_DESC;
    // Starts without a credit base code; a caller claiming a credit has to choose one.
    TOrtaNatBcCred NAT_BC_CRED = bccVazio;
    TOrtaCstPis CST_PIS = stpisValorAliquotaNormal;
    Currency VL_BC_PIS, ALIQ_PIS, VL_PIS;
    TOrtaCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    Currency VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
    QString COD_CTA;
};

class TRegistroC395 {
public:
    QString COD_MOD, COD_PART, SER, SUB_SER, NUM_DOC;
    QDate DT_DOC;
    Currency VL_DOC;
    TOrtaRegistroList<TRegistroC396> RegistroC396;
};

// Fiscal devices (C400) with their daily reductions (C405).
class TRegistroC481 {
public:
    TOrtaCstPis CST_PIS = stpisValorAliquotaNormal;
    Currency VL_ITEM;
    // These five numbers match the five flags of TWriteRegistroC481Event. An unset number is
    // already written empty, so a flag matters for one that was given as zero: VL_PIS set to 0
    // shows as zero unless ANullVL_PIS is true.
    OptDecimal VL_BC_PIS, ALIQ_PIS, QUANT_BC_PIS, ALIQ_PIS_QUANT, VL_PIS;
    QString COD_ITEM, COD_CTA;
};

class TRegistroC485 {
public:
    TOrtaCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    Currency VL_ITEM;
    // Same pairing with the flags of TWriteRegistroC485Event, for COFINS.
    OptDecimal VL_BC_COFINS, ALIQ_COFINS, QUANT_BC_COFINS, ALIQ_COFINS_QUANT, VL_COFINS;
    QString COD_ITEM, COD_CTA;
};

// One day of a device. Because it is the parent of C481 and C485, the hook flags start at false
// again for each C405: a flag set on the first C481 still holds for the second one, but not for
// the next day's.
class TRegistroC405 {
public:
    QDate DT_DOC;
    int CRO = 0, CRZ = 0, NUM_COO_FIN = 0;
    Currency GT_FIN, VL_BRT;
    TOrtaRegistroList<TRegistroC481> RegistroC481;
    TOrtaRegistroList<TRegistroC485> RegistroC485;
};

class TRegistroC489 {
public:
    QString NUM_PROC;
    TOrtaOrigemProcesso IND_PROC = opJusticaFederal;
};

class TRegistroC400 {
public:
    QString COD_MOD, ECF_MOD, ECF_FAB;
    int ECF_CX = 0;
    TOrtaRegistroList<TRegistroC405> RegistroC405;
    // Process references hang on the device as a whole and not on a single day.
    TOrtaRegistroList<TRegistroC489> RegistroC489;
};

// Fiscal-device documents consolidated over a period.
class TRegistroC491 {
public:
    QString COD_ITEM;
    TOrtaCstPis CST_PIS = stpisValorAliquotaNormal;
    // This level has no device or day above it, so the breakdown is by item, CFOP and tax code.
    int CFOP = 0;
    Currency VL_ITEM;
    // Governed by TWriteRegistroC491Event in the same way as C481, with C490 as the parent for
    // which the flags restart.
    OptDecimal VL_BC_PIS, ALIQ_PIS, QUANT_BC_PIS, ALIQ_PIS_QUANT, VL_PIS;
    QString COD_CTA;
};

class TRegistroC495 {
public:
    QString COD_ITEM;
    TOrtaCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    int CFOP = 0;
    Currency VL_ITEM;
    OptDecimal VL_BC_COFINS, ALIQ_COFINS, QUANT_BC_COFINS, ALIQ_COFINS_QUANT, VL_COFINS;
    QString COD_CTA;
};

class TRegistroC499 {
public:
    QString NUM_PROC;
    TOrtaOrigemProcesso IND_PROC = opJusticaFederal;
};

// Covers a document model over a period without naming a device, whereas C400 records identify
// one.
class TRegistroC490 {
public:
    QDate DT_DOC_INI, DT_DOC_FIN;
    QString COD_MOD;
    TOrtaRegistroList<TRegistroC491> RegistroC491;
    TOrtaRegistroList<TRegistroC495> RegistroC495;
    TOrtaRegistroList<TRegistroC499> RegistroC499;
};

// Utility-service documents: energy, water and gas (C500) and their daily consolidation (C600).
class TRegistroC501 {
public:
    TOrtaCstPis CST_PIS = stpisValorAliquotaNormal;
    Currency VL_ITEM;
    TOrtaNatBcCred NAT_BC_CRED = bccVazio;
    // Utility records tax by value only: there is no quantity base, and the amounts cannot be left
    // unset.
    Currency VL_BC_PIS, ALIQ_PIS, VL_PIS;
    QString COD_CTA;
};

class TRegistroC505 {
public:
    TOrtaCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    Currency VL_ITEM;
    TOrtaNatBcCred NAT_BC_CRED = bccVazio;
    Currency VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
    QString COD_CTA;
};

class TRegistroC509 {
public:
    QString NUM_PROC;
    TOrtaOrigemProcesso IND_PROC = opJusticaFederal;
};

class TRegistroC500 {
public:
    QString COD_PART, COD_MOD;
    TOrtaCodSit COD_SIT = sdfRegular;
    QString SER;
    // Held as numbers, so leading zeros are lost: a document number 000123 is kept as 123.
    int SUB = 0, NUM_DOC = 0;
    QDate DT_DOC, DT_ENT;
    Currency VL_DOC, VL_ICMS;
    QString COD_INF;
    Currency VL_PIS, VL_COFINS;
    QString CHV_DOCe; // written from layout 006 on
    TOrtaRegistroList<TRegistroC501> RegistroC501;
    TOrtaRegistroList<TRegistroC505> RegistroC505;
    TOrtaRegistroList<TRegistroC509> RegistroC509;
};

class TRegistroC601 {
public:
    TOrtaCstPis CST_PIS = stpisValorAliquotaNormal;
    Currency VL_ITEM, VL_BC_PIS, ALIQ_PIS, VL_PIS;
    QString COD_CTA;
};

class TRegistroC605 {
public:
    TOrtaCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    Currency VL_ITEM, VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
    QString COD_CTA;
};

class TRegistroC609 {
public:
    QString NUM_PROC;
    TOrtaOrigemProcesso IND_PROC = opJusticaFederal;
};

class TRegistroC600 {
public:
    QString COD_MOD;
    int COD_MUN = 0;
    QString SER;
    // Plain numbers that start at zero, so zero also stands for a value nobody supplied.
    int SUB = 0, COD_CONS = 0, QTD_CONS = 0, QTD_CANC = 0;
    QDate DT_DOC;
    Currency VL_DOC, VL_DESC;
    int CONS = 0;
    Currency VL_FORN, VL_SERV_NT, VL_TERC, VL_DA, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST, VL_PIS,
        VL_COFINS;
    // As in C500, PIS, COFINS and process references are three independent lists under the same
    // parent.
    TOrtaRegistroList<TRegistroC601> RegistroC601;
    TOrtaRegistroList<TRegistroC605> RegistroC605;
    TOrtaRegistroList<TRegistroC609> RegistroC609;
};

// CF-e of SAT devices: one document (C800) with its items by value (C810) or quantity (C820).
class TRegistroC810 {
public:
    QString CFOP;
    Currency VL_ITEM;
    QString COD_ITEM;
    TOrtaCstPis CST_PIS = stpisValorAliquotaNormal;
    // Money base and percentage only; an item taxed per unit belongs in C820.
    OptDecimal VL_BC_PIS, ALIQ_PIS, VL_PIS;
    TOrtaCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    OptDecimal VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
    QString COD_CTA;
};

class TRegistroC820 {
public:
    QString CFOP;
    Currency VL_ITEM;
    QString COD_ITEM;
    TOrtaCstPis CST_PIS = stpisValorAliquotaNormal;
    // Quantity base and amount per unit, the counterpart of the money base in C810.
    OptDecimal QUANT_BC_PIS, ALIQ_PIS_QUANT, VL_PIS;
    TOrtaCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    OptDecimal QUANT_BC_COFINS, ALIQ_COFINS_QUANT, VL_COFINS;
    QString COD_CTA;
};

class TRegistroC830 {
public:
    QString NUM_PROC;
    TOrtaOrigemProcesso IND_PROC = opJusticaFederal;
};

class TRegistroC800 {
public:
    QString COD_MOD;
    TOrtaCodSit COD_SIT = sdfRegular;
    int NUM_CFE = 0;
    QDate DT_DOC;
    // Unlike in C100, the document totals are optional here, so a total left out stays
    // distinguishable from a zero total.
    OptDecimal VL_PIS, VL_COFINS, VL_CFE;
    QString CNPJ_CPF, NR_SAT, CHV_CFE;
    OptDecimal VL_DESC, VL_MERC, VL_OUT_DA, VL_PIS_ST, VL_ICMS, VL_COFINS_ST;
    // The lists are declared out of register order, C820 and C830 before C810. Go by the register
    // codes and not by this order when working on the sequence of lines.
    TOrtaRegistroList<TRegistroC820> RegistroC820;
    TOrtaRegistroList<TRegistroC830> RegistroC830;
    TOrtaRegistroList<TRegistroC810> RegistroC810;
};

// SAT documents consolidated per day and device.
class TRegistroC870 {
public:
    QString COD_ITEM, CFOP;
    OptDecimal VL_ITEM, VL_DESC, ALIQ_COFINS, ALIQ_PIS;
    QString COD_CTA;
    TOrtaCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    TOrtaCstPis CST_PIS = stpisValorAliquotaNormal;
    // Taxed by value; C880 holds the same breakdown for items taxed by quantity.
    OptDecimal VL_BC_COFINS, VL_BC_PIS, VL_COFINS, VL_PIS;
};

class TRegistroC880 {
public:
    QString CFOP;
    OptDecimal VL_ITEM;
    QString COD_ITEM;
    OptDecimal ALIQ_COFINS_QUANT, ALIQ_PIS_QUANT;
    QString COD_CTA;
    TOrtaCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    TOrtaCstPis CST_PIS = stpisValorAliquotaNormal;
    OptDecimal QUANT_BC_COFINS, QUANT_BC_PIS, VL_COFINS, VL_PIS;
};

class TRegistroC890 {
public:
    QString NUM_PROC;
    TOrtaOrigemProcesso IND_PROC = opJusticaFederal;
};

class TRegistroC860 {
public:
    QString COD_MOD;
    // The end of the number range is declared before its start, so set both by name.
    int DOC_FIM = 0, DOC_INI = 0;
    QDate DT_DOC;
    // A number here but text in C800, so a device number needs converting, and loses leading
    // zeros, when carried from there.
    int NR_SAT = 0;
    TOrtaRegistroList<TRegistroC870> RegistroC870;
    TOrtaRegistroList<TRegistroC880> RegistroC880;
    TOrtaRegistroList<TRegistroC890> RegistroC890;
};

// An establishment. Its document and consolidation lists are emptied as they are written, so a caller
// may fill and write the block in portions.
class TRegistroC010 {
public:
    QString CNPJ;
    // Defaults to consolidated bookkeeping. A caller who reports single documents has to change
    // it, since nothing here links the indicator to the lists that get filled.
    TOrtaIndEscrituracao IND_ESCRI = IndEscriConsolidado;
    // The lists below follow ascending register code, individual documents and consolidations
    // mixed.
    TOrtaRegistroList<TRegistroC100> RegistroC100;
    TOrtaRegistroList<TRegistroC180> RegistroC180;
    TOrtaRegistroList<TRegistroC190> RegistroC190;
    TOrtaRegistroList<TRegistroC380> RegistroC380;
    TOrtaRegistroList<TRegistroC395> RegistroC395;
    TOrtaRegistroList<TRegistroC400> RegistroC400;
    TOrtaRegistroList<TRegistroC490> RegistroC490;
    TOrtaRegistroList<TRegistroC500> RegistroC500;
    TOrtaRegistroList<TRegistroC600> RegistroC600;
    TOrtaRegistroList<TRegistroC800> RegistroC800;
    TOrtaRegistroList<TRegistroC860> RegistroC860;
};

class TRegistroC001 : public TOpenBlocos {
public:
    // Documents hang under an establishment and not directly under the block, so at least one C010
    // is needed before any of them can be added.
    TOrtaRegistroList<TRegistroC010> RegistroC010;
};

class TRegistroC990 {
public:
    // Line total of the block, zero until the block is closed. The other blocks hand the matching
    // member to their base class as a pointer to member, which needs a public field of this kind.
    int QTD_LIN_C = 0;
};

} // namespace ortaga::fiscal::sped::epc

namespace ortaga::fiscal::sped::epc {

// Hooks called before each C481, C485, C491 or C495 line with the record and five flags (in and out):
// a flag set writes its value as an empty field when it is zero. The flags start false for each parent
// record and keep what the previous call left.
using TWriteRegistroC481Event =
    std::function<void(const TRegistroC481& AC481, bool& ANullVL_BC_PIS, bool& ANullALIQ_PIS,
                       bool& ANullQUANT_BC_PIS, bool& ANullALIQ_PIS_QUANT, bool& ANullVL_PIS)>;
using TWriteRegistroC485Event =
    std::function<void(const TRegistroC485& AC485, bool& ANullVL_BC_COFINS, bool& ANullALIQ_COFINS,
                       bool& ANullQUANT_BC_COFINS, bool& ANullALIQ_COFINS_QUANT, bool& ANullVL_COFINS)>;
using TWriteRegistroC491Event =
    std::function<void(const TRegistroC491& AC491, bool& ANullVL_BC_PIS, bool& ANullALIQ_PIS,
                       bool& ANullQUANT_BC_PIS, bool& ANullALIQ_PIS_QUANT, bool& ANullVL_PIS)>;
using TWriteRegistroC495Event =
    std::function<void(const TRegistroC495& AC495, bool& ANullVL_BC_COFINS, bool& ANullALIQ_COFINS,
                       bool& ANullQUANT_BC_COFINS, bool& ANullALIQ_COFINS_QUANT, bool& ANullVL_COFINS)>;

} // namespace ortaga::fiscal::sped::epc
