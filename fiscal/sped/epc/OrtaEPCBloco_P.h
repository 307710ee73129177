#pragma once

#include "OrtaEPCBloco.h"

#include "Currency.h"

#include <QDate>
#include <QString>

// Registers of block P of the EFD Contribuições file (contribuição previdenciária sobre a receita bruta).
namespace ortaga::fiscal::sped::epc {

class TRegistroP110 {
public:
    QString REG, NUM_CAMPO, COD_DET;
    Currency DET_VALOR;
    QString INF_COMPL;
};

class TRegistroP199 {
public:
    QString REG, NUM_PROC, IND_PROC;
};

// The contribution computed for one activity of the establishment.
class TRegistroP100 {
public:
    QString REG;
    QDate DT_INI, DT_FIM;
    Currency VL_REC_TOT_EST;
    QString COD_ATIV_ECON;
    Currency VL_REC_ATIV_ESTAB, VL_EXC, VL_BC_CONT, ALIQ_CONT, VL_CONT_APU;
    QString COD_CTA, INFO_COMPL;
    TOrtaRegistroList<TRegistroP110> RegistroP110;
    TOrtaRegistroList<TRegistroP199> RegistroP199;
};

class TRegistroP010 {
public:
    QString REG, CNPJ;
    TOrtaRegistroList<TRegistroP100> RegistroP100;
};

class TRegistroP210 {
public:
    QString REG, IND_AJ;
    Currency VL_AJ;
    QString COD_AJ, NUM_DOC, DESCR_AJ;
    QDate DT_REF;
};

// The period's consolidation.
class TRegistroP200 {
public:
    QString REG, PER_REF;
    Currency VL_TOT_CONT_APU, VL_TOT_AJ_REDUC, VL_TOT_AJ_ACRES, VL_TOT_CONT_DEV;
    QString COD_REC;
    TOrtaRegistroList<TRegistroP210> RegistroP210;
};

class TRegistroP001 : public TOpenBlocos {
public:
    TOrtaRegistroList<TRegistroP010> RegistroP010;
    TOrtaRegistroList<TRegistroP200> RegistroP200;
};

class TRegistroP990 {
public:
    int QTD_LIN_P = 0;
};

} // namespace ortaga::fiscal::sped::epc
