/*
 * Holds the data of block D as a tree of plain classes that is filled first and written
 * afterwards. TRegistroD001 has a list of establishments (D010), each of these has six lists of
 * documents and summaries, and those carry their own child lists down to the processes. The
 * nesting decides which parent a line is written under. A Currency cannot say that it was not
 * given, whereas an OptDecimal can, so the choice of type decides whether a field may be empty.
 */
#pragma once

#include "OrtaEPCBloco.h"

#include "Currency.h"

#include <QDate>
#include <QString>

#include <optional>

// Registers of block D of the EFD Contribuições file (serviços de transporte e comunicação). Optional
// numbers are written as an empty field while not given.
namespace ortaga::fiscal::sped::epc {

// The process behind a document or summary (D111, D209, D309, D359, D509, D609).
class TRegistroDProcesso {
public:
    QString NUM_PROC;
    TOrtaOrigemProcesso IND_PROC = opJusticaFederal;
};
// These six types add nothing to the base, but they keep the lists apart: a TRegistroD209 cannot
// be put by mistake into a list of TRegistroD111.
class TRegistroD111 : public TRegistroDProcesso {};
class TRegistroD209 : public TRegistroDProcesso {};
class TRegistroD309 : public TRegistroDProcesso {};
class TRegistroD359 : public TRegistroDProcesso {};
class TRegistroD509 : public TRegistroDProcesso {};
class TRegistroD609 : public TRegistroDProcesso {};

// The PIS part of a D100 document. D105 repeats the shape for COFINS in a separate list, so shared
// fields such as VL_ITEM and IND_NAT_FRT have to be filled in both.
class TRegistroD101 {
public:
    TOrtaNaturezaFrtContratado IND_NAT_FRT = nfcVendaOnusEstVendedor;
    Currency VL_ITEM;
    TOrtaCstPis CST_PIS = stpisValorAliquotaNormal;
    TOrtaNatBcCred NAT_BC_CRED = bccVazio;
    Currency VL_BC_PIS, ALIQ_PIS, VL_PIS;
    QString COD_CTA;
};

class TRegistroD105 {
public:
    TOrtaNaturezaFrtContratado IND_NAT_FRT = nfcVendaOnusEstVendedor;
    Currency VL_ITEM;
    TOrtaCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    TOrtaNatBcCred NAT_BC_CRED = bccVazio;
    Currency VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
    QString COD_CTA;
};

// A transport document (CT-e and the older transport models).
class TRegistroD100 {
public:
    // Text here, although D500 uses an enumeration for the field of this name; it is written just
    // as it was set.
    QString IND_OPER;
    TOrtaIndEmit IND_EMIT = iedfProprio;
    QString COD_PART, COD_MOD;
    // Also steers the amounts of the line: the writer passes it to semValores and uses the answer
    // as their empty-field flag.
    TOrtaCodSit COD_SIT = sdfRegular;
    // SUB and NUM_DOC are text in this record and are written without a width, whereas D500 holds
    // them as numbers.
    QString SER, SUB, NUM_DOC, CHV_CTE;
    QDate DT_DOC, DT_A_P;
    QString TP_CT_e, CHV_CTE_REF;
    Currency VL_DOC, VL_DESC;
    // The code written for this value depends on the start of the period, as the writer has two
    // tables for it.
    TOrtaIndFrt IND_FRT = tfPorContaEmitente;
    Currency VL_SERV, VL_BC_ICMS, VL_ICMS, VL_NT;
    QString COD_INF, COD_CTA;
    TOrtaRegistroList<TRegistroD101> RegistroD101;
    TOrtaRegistroList<TRegistroD105> RegistroD105;
    TOrtaRegistroList<TRegistroD111> RegistroD111;
};

class TRegistroD201 {
public:
    TOrtaCstPis CST_PIS = stpisValorAliquotaNormal;
    Currency VL_ITEM, VL_BC_PIS, ALIQ_PIS, VL_PIS;
    QString COD_CTA;
};

class TRegistroD205 {
public:
    TOrtaCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    Currency VL_ITEM, VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
    QString COD_CTA;
};

// Transport tickets consolidated.
class TRegistroD200 {
public:
    QString COD_MOD;
    // The writer's table for D200 has codes for five situations only, and the cancelled ones are
    // not among them.
    TOrtaCodSit COD_SIT = sdfRegular;
    QString SER, SUB;
    // There is one CFOP per record, so tickets under another CFOP need a D200 of their own.
    int NUM_DOC_INI = 0, NUM_DOC_FIN = 0, CFOP = 0;
    QDate DT_REF;
    Currency VL_DOC, VL_DESC;
    TOrtaRegistroList<TRegistroD201> RegistroD201;
    TOrtaRegistroList<TRegistroD205> RegistroD205;
    TOrtaRegistroList<TRegistroD209> RegistroD209;
};

// Both contributions are fields of the record itself, with one CST each. It therefore has no child
// lists like D201 and D205, and a further CST needs another D300.
class TRegistroD300 {
public:
    QString COD_MOD, SER;
    int SUB = 0, NUM_DOC_INI = 0, NUM_DOC_FIN = 0, CFOP = 0;
    QDate DT_REF;
    Currency VL_DOC, VL_DESC;
    TOrtaCstPis CST_PIS = stpisValorAliquotaNormal;
    Currency VL_BC_PIS, ALIQ_PIS, VL_PIS;
    TOrtaCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    Currency VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
    QString COD_CTA;
    TOrtaRegistroList<TRegistroD309> RegistroD309;
};

// Transport tickets issued by fiscal printers, per daily reduction.
class TRegistroD350 {
public:
    QString COD_MOD, ECF_MOD, ECF_FAB;
    QDate DT_DOC;
    int CRO = 0, CRZ = 0, NUM_COO_FIN = 0;
    Currency GT_FIN, VL_BRT;
    TOrtaCstPis CST_PIS = stpisValorAliquotaNormal;
    // Five optional values where D300 has three Currency fields: either base and percentage or
    // quantity and rate per unit can be given, and the pair not used stays empty.
    OptDecimal VL_BC_PIS, ALIQ_PIS, QUANT_BC_PIS, ALIQ_PIS_QUANT, VL_PIS;
    TOrtaCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    OptDecimal VL_BC_COFINS, ALIQ_COFINS, QUANT_BC_COFINS, ALIQ_COFINS_QUANT, VL_COFINS;
    QString COD_CTA;
    TOrtaRegistroList<TRegistroD359> RegistroD359;
};

class TRegistroD501 {
public:
    TOrtaCstPis CST_PIS = stpisValorAliquotaNormal;
    Currency VL_ITEM;
    TOrtaNatBcCred NAT_BC_CRED = bccVazio;
    Currency VL_BC_PIS, ALIQ_PIS, VL_PIS;
    QString COD_CTA;
};

class TRegistroD505 {
public:
    TOrtaCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    Currency VL_ITEM;
    TOrtaNatBcCred NAT_BC_CRED = bccVazio;
    Currency VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
    QString COD_CTA;
};

// A communication or telecommunication service document.
class TRegistroD500 {
public:
    TOrtaIndOper IND_OPER = itoContratado;
    TOrtaIndEmit IND_EMIT = iedfProprio;
    QString COD_PART, COD_MOD;
    TOrtaCodSit COD_SIT = sdfRegular;
    QString SER;
    int SUB = 0, NUM_DOC = 0;
    QDate DT_DOC, DT_A_P;
    Currency VL_DOC, VL_DESC, VL_SERV, VL_SERV_NT, VL_TERC, VL_DA, VL_BC_ICMS, VL_ICMS;
    QString COD_INF;
    Currency VL_PIS, VL_COFINS;
    QString CHV_DOC_E; // written for periods from April 2025
    TOrtaRegistroList<TRegistroD501> RegistroD501;
    TOrtaRegistroList<TRegistroD505> RegistroD505;
    TOrtaRegistroList<TRegistroD509> RegistroD509;
};

class TRegistroD601 {
public:
    int COD_CLASS = 0;
    // Optional, so an item without a discount can be told from one with a discount of zero. The
    // totals in D600 are plain Currency and do not make that difference.
    OptDecimal VL_ITEM, VL_DESC;
    TOrtaCstPis CST_PIS = stpisValorAliquotaNormal;
    OptDecimal VL_BC_PIS, ALIQ_PIS, VL_PIS;
    QString COD_CTA;
};

class TRegistroD605 {
public:
    int COD_CLASS = 0;
    OptDecimal VL_ITEM, VL_DESC;
    TOrtaCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    OptDecimal VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
    QString COD_CTA;
};

// Communication services consolidated.
class TRegistroD600 {
public:
    QString COD_MOD;
    int COD_MUN = 0;
    QString SER;
    int SUB = 0;
    TOrtaIndRec IND_REC = irPropServPrestados;
    int QTD_CONS = 0;
    QDate DT_DOC_INI, DT_DOC_FIN;
    Currency VL_DOC, VL_DESC, VL_SERV, VL_SERV_NT, VL_TERC, VL_DA, VL_BC_ICMS, VL_ICMS, VL_PIS, VL_COFINS;
    TOrtaRegistroList<TRegistroD601> RegistroD601;
    TOrtaRegistroList<TRegistroD605> RegistroD605;
    TOrtaRegistroList<TRegistroD609> RegistroD609;
};

// The lists are declared in the order in which they are written, but it is the sequence of calls
// in WriteRegistroD010 that sets the order in the file.
class TRegistroD010 {
public:
    QString CNPJ;
    TOrtaRegistroList<TRegistroD100> RegistroD100;
    TOrtaRegistroList<TRegistroD200> RegistroD200;
    TOrtaRegistroList<TRegistroD300> RegistroD300;
    TOrtaRegistroList<TRegistroD350> RegistroD350;
    TOrtaRegistroList<TRegistroD500> RegistroD500;
    TOrtaRegistroList<TRegistroD600> RegistroD600;
};

class TRegistroD001 : public TOpenBlocos {
public:
    TOrtaRegistroList<TRegistroD010> RegistroD010;
};

class TRegistroD990 {
public:
    int QTD_LIN_D = 0;
};

} // namespace ortaga::fiscal::sped::epc
