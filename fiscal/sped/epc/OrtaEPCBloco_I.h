#pragma once

#include "OrtaEPCBloco.h"

#include "Currency.h"

#include <QString>

// Registers of block I of the EFD Contribuições file (instituições financeiras, seguradoras e
// assemelhadas). Amounts are exact decimals, like every other block's.
namespace ortaga::fiscal::sped::epc {

class TRegistroI399 {
public:
    QString NUM_PROC;
    TOrtaOrigemProcesso IND_PROC = opJusticaFederal;
};

class TRegistroI300 {
public:
    TOrtaRegistroList<TRegistroI399> RegistroI399;
    QString COD_COMP;
    Currency DET_VALOR;
    QString COD_CTA, INFO_COMPL;
};

class TRegistroI299 {
public:
    QString NUM_PROC;
    TOrtaOrigemProcesso IND_PROC = opJusticaFederal;
};

class TRegistroI200 {
public:
    TOrtaRegistroList<TRegistroI299> RegistroI299;
    TOrtaRegistroList<TRegistroI300> RegistroI300;
    QString NUM_CAMPO, COD_DET;
    Currency DET_VALOR;
    QString COD_CTA, INFO_COMPL;
};

class TRegistroI199 {
public:
    TOrtaOrigemProcesso IND_PROC = opJusticaFederal;
    QString NUM_PROC;
};

// The revenue of one CST, with its deductions.
class TRegistroI100 {
public:
    TOrtaRegistroList<TRegistroI199> RegistroI199;
    TOrtaRegistroList<TRegistroI200> RegistroI200;
    Currency VL_REC;
    TOrtaCstPisCofins CST_PIS_COFINS = stpiscofinsOperTribuComAliqBasica;
    Currency VL_TOT_DED_GER, VL_TOT_DED_ESP, ALIQ_COFINS, VL_BC_PIS, ALIQ_PIS, VL_PIS, VL_BC_COFINS,
        VL_COFINS;
    QString INFO_COMPL;
};

class TRegistroI010 {
public:
    TOrtaRegistroList<TRegistroI100> RegistroI100;
    QString CNPJ;
    int IND_ATIV = 0;
    QString INFO_COMPL;
};

class TRegistroI001 : public TOpenBlocos {
public:
    TOrtaRegistroList<TRegistroI010> RegistroI010;
};

class TRegistroI990 {
public:
    int QTD_LIN_I = 0;
};

} // namespace ortaga::fiscal::sped::epc
