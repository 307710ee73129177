#pragma once

#include "OrtaEPCBloco.h"

#include "Currency.h"

#include <QDate>
#include <QString>

// Registers of block A of the EFD Contribuições file (documentos de serviços).
namespace ortaga::fiscal::sped::epc {

class TRegistroA110 {
public:
    QString COD_INF, TXT_COMPL;
};

class TRegistroA111 {
public:
    QString NUM_PROC;
    TOrtaOrigemProcesso IND_PROC = opJusticaFederal;
};

class TRegistroA120 {
public:
    Currency VL_TOT_SERV, VL_BC_PIS, VL_PIS_IMP;
    QDate DT_PAG_PIS;
    Currency VL_BC_COFINS, VL_COFINS_IMP;
    QDate DT_PAG_COFINS;
    TOrtaLocalExecServico LOC_EXE_SERV = lesExecutPais;
};

class TRegistroA170 {
public:
    int NUM_ITEM = 0;
    QString COD_ITEM, DESCR_COMPL;
    Currency VL_ITEM, VL_DESC;
    TOrtaNatBcCred NAT_BC_CRED = bccVazio;
    TOrtaIndOrigCred IND_ORIG_CRED = opcMercadoInterno;
    TOrtaCstPis CST_PIS = stpisValorAliquotaNormal;
    Currency VL_BC_PIS, ALIQ_PIS, VL_PIS;
    TOrtaCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    Currency VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
    QString COD_CTA, COD_CCUS;
};

// A service document.
class TRegistroA100 {
public:
    TOrtaIndOper IND_OPER = itoContratado;
    TOrtaIndEmit IND_EMIT = iedfProprio;
    QString COD_PART;
    TOrtaCodSit COD_SIT = sdfRegular;
    QString SER, SUB, NUM_DOC, CHV_NFSE;
    QDate DT_DOC, DT_EXE_SERV;
    Currency VL_DOC;
    TOrtaIndPgto IND_PGTO = tpVista;
    Currency VL_DESC, VL_BC_PIS, VL_PIS, VL_BC_COFINS, VL_COFINS, VL_PIS_RET, VL_COFINS_RET, VL_ISS;
    TOrtaRegistroList<TRegistroA110> RegistroA110;
    TOrtaRegistroList<TRegistroA111> RegistroA111;
    TOrtaRegistroList<TRegistroA120> RegistroA120;
    TOrtaRegistroList<TRegistroA170> RegistroA170;
};

// An establishment. Its documents are emptied as they are written, so a caller may fill and write the
// block in portions.
class TRegistroA010 {
public:
    QString CNPJ;
    TOrtaRegistroList<TRegistroA100> RegistroA100;
};

class TRegistroA001 : public TOpenBlocos {
public:
    TOrtaRegistroList<TRegistroA010> RegistroA010;
};

class TRegistroA990 {
public:
    int QTD_LIN_A = 0;
};

} // namespace ortaga::fiscal::sped::epc
