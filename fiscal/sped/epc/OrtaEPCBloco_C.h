#pragma once

#include "OrtaEPCBloco.h"

#include "Currency.h"

#include <QDate>
#include <QString>

#include <optional>

// Registers of block C of the EFD Contribuições file: goods documents per establishment (C010) with their
// items and PIS/COFINS values, and their consolidations. Optional numbers are written as an empty field
// while not given.
namespace ortaga::fiscal::sped::epc {

using OptDecimal = std::optional<NumeroExato>;

class TRegistroC110 {
public:
    QString COD_INF, TXT_COMPL;
};

class TRegistroC111 {
public:
    QString NUM_PROC;
    TOrtaOrigemProcesso IND_PROC = opJusticaFederal;
};

class TRegistroC120 {
public:
    TOrtaDoctoImporta COD_DOC_IMP = diImportacao;
    QString NUM_DOC__IMP;
    Currency PIS_IMP, COFINS_IMP;
    QString NUM_ACDRAW;
};

class TRegistroC170 {
public:
    QString NUM_ITEM, COD_ITEM, DESCR_COMPL;
    OptDecimal QTD;
    QString UNID;
    Currency VL_ITEM, VL_DESC;
    TOrtaIndMovFisica IND_MOV = mfSim;
    TOrtaCstIcms CST_ICMS = sticmsNenhum;
    QString CFOP, COD_NAT;
    Currency VL_BC_ICMS, ALIQ_ICMS, VL_ICMS, VL_BC_ICMS_ST, ALIQ_ST, VL_ICMS_ST;
    TOrtaApuracaoIPI IND_APUR = iaMensal;
    TOrtaCstIpi CST_IPI = stipiEntradaRecuperacaoCredito;
    QString COD_ENQ;
    Currency VL_BC_IPI, ALIQ_IPI, VL_IPI;
    TOrtaCstPis CST_PIS = stpisValorAliquotaNormal;
    OptDecimal VL_BC_PIS, ALIQ_PIS_PERC, QUANT_BC_PIS, ALIQ_PIS_R, VL_PIS;
    TOrtaCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    OptDecimal VL_BC_COFINS, ALIQ_COFINS_PERC, QUANT_BC_COFINS, ALIQ_COFINS_R, VL_COFINS;
    QString COD_CTA;
};

class TRegistroC175 {
public:
    OptDecimal ALIQ_COFINS, ALIQ_COFINS_QUANT, ALIQ_PIS, ALIQ_PIS_QUANT;
    QString CFOP, COD_CTA;
    TOrtaCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    TOrtaCstPis CST_PIS = stpisValorAliquotaNormal;
    QString INFO_COMPL;
    OptDecimal QUANT_BC_COFINS, QUANT_BC_PIS, VL_BC_COFINS, VL_BC_PIS, VL_COFINS, VL_DESC, VL_OPR, VL_PIS;
};

// A goods document.
class TRegistroC100 {
public:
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
    Currency VL_FRT, VL_SEG, VL_OUT_DA, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST, VL_IPI, VL_PIS,
        VL_COFINS, VL_PIS_ST, VL_COFINS_ST;
    TOrtaRegistroList<TRegistroC110> RegistroC110;
    TOrtaRegistroList<TRegistroC111> RegistroC111;
    TOrtaRegistroList<TRegistroC120> RegistroC120;
    TOrtaRegistroList<TRegistroC170> RegistroC170;
    TOrtaRegistroList<TRegistroC175> RegistroC175;
};

class TRegistroC181 {
public:
    TOrtaCstPis CST_PIS = stpisValorAliquotaNormal;
    QString CFOP;
    Currency VL_ITEM;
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
    QDate DT_DOC_INI, DT_DOC_FIN;
    QString COD_ITEM, COD_NCM, EX_IPI;
    Currency VL_TOT_ITEM;
    TOrtaRegistroList<TRegistroC181> RegistroC181;
    TOrtaRegistroList<TRegistroC185> RegistroC185;
    TOrtaRegistroList<TRegistroC188> RegistroC188;
};

class TRegistroC191 {
public:
    QString CNPJ_CPF_PART;
    TOrtaCstPis CST_PIS = stpisValorAliquotaNormal;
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
    QString COD_MOD;
    QDate DT_REF_INI, DT_REF_FIN;
    QString COD_ITEM, COD_NCM, EX_IPI;
    Currency VL_TOT_ITEM;
    TOrtaRegistroList<TRegistroC191> RegistroC191;
    TOrtaRegistroList<TRegistroC195> RegistroC195;
    TOrtaRegistroList<TRegistroC198> RegistroC198;
    TOrtaRegistroList<TRegistroC199> RegistroC199;
};

// An establishment. Its document and consolidation lists are emptied as they are written, so a caller
// may fill and write the block in portions.
class TRegistroC010 {
public:
    QString CNPJ;
    TOrtaIndEscrituracao IND_ESCRI = IndEscriConsolidado;
    TOrtaRegistroList<TRegistroC100> RegistroC100;
    TOrtaRegistroList<TRegistroC180> RegistroC180;
    TOrtaRegistroList<TRegistroC190> RegistroC190;
};

class TRegistroC001 : public TOpenBlocos {
public:
    TOrtaRegistroList<TRegistroC010> RegistroC010;
};

class TRegistroC990 {
public:
    int QTD_LIN_C = 0;
};

} // namespace ortaga::fiscal::sped::epc
