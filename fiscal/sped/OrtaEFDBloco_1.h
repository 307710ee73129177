#pragma once

#include "OrtaEFDBloco.h"

#include <memory>

namespace ortaga::fiscal::sped {} // namespace ortaga::fiscal::sped

// Block 1 of the EFD ICMS/IPI file: obligation indicators and other information (1010 to 1400).
namespace ortaga::fiscal::sped::efd {

class TRegistro1010 {
public:
    QString IND_EXP, IND_CCRF, IND_COMB, IND_USINA, IND_VA, IND_EE, IND_CART, IND_FORM, IND_AER, IND_GIAF1,
        IND_GIAF3, IND_GIAF4, IND_REST_RESSARC_COMPL_ICMS;
};

class TRegistro1110 {
public:
    QString COD_PART, COD_MOD, SER, NUM_DOC;
    QDate DT_DOC;
    QString CHV_NFE, NR_MEMO;
    NumeroExato QTD;
    QString UNID;
};

class TRegistro1105 {
public:
    QString COD_MOD, SERIE, NUM_DOC, CHV_NFE;
    QDate DT_DOC;
    QString COD_ITEM;
    TOrtaRegistroList<TRegistro1110> Registro1110;
};

class TRegistro1100 {
public:
    TOrtaTipoDocto IND_DOC = docDeclaracaoExportacao;
    QString NRO_DE;
    QDate DT_DE;
    TOrtaExportacao NAT_EXP = exDireta;
    QString NRO_RE;
    QDate DT_RE;
    QString CHC_EMB;
    QDate DT_CHC, DT_AVB;
    TOrtaConhecEmbarque TP_CHC = ceAWB;
    QString PAIS;
    TOrtaRegistroList<TRegistro1105> Registro1105;
};

class TRegistro1210 {
public:
    QString TIPO_UTIL, NR_DOC;
    Currency VL_CRED_UTIL;
    QString CHV_DOCe;
};

class TRegistro1200 {
public:
    QString COD_AJ_APUR;
    Currency SLD_CRED, CRED_APR, CRED_RECEB, CRED_UTIL, SLD_CRED_FIM;
    TOrtaRegistroList<TRegistro1210> Registro1210;
};

class TRegistro1255 {
public:
    QString COD_MOT_REST_COMPL;
    Currency VL_CREDITO_ICMS_OP_MOT, VL_ICMS_ST_REST_MOT, VL_FCP_ST_REST_MOT, VL_ICMS_ST_COMPL_MOT,
        VL_FCP_ST_COMPL_MOT;
};

class TRegistro1250 {
public:
    Currency VL_CREDITO_ICMS_OP, VL_ICMS_ST_REST, VL_FCP_ST_REST, VL_ICMS_ST_COMPL, VL_FCP_ST_COMPL;
    TOrtaRegistroList<TRegistro1255> Registro1255;
};

class TRegistro1320 {
public:
    QString NUM_BICO, NR_INTERV, MOT_INTERV, NOM_INTERV, CNPJ_INTERV, CPF_INTERV;
    NumeroExato VAL_FECHA, VAL_ABERT, VOL_AFERI, VOL_VENDAS;
};

class TRegistro1310 {
public:
    QString NUM_TANQUE;
    NumeroExato ESTQ_ABERT, VOL_ENTR, VOL_DISP, VOL_SAIDAS, ESTQ_ESCR, VAL_AJ_PERDA, VAL_AJ_GANHO,
        FECH_FISICO;
    int CAP_TANQUE = 0;
    TOrtaRegistroList<TRegistro1320> Registro1320;
};

class TRegistro1300 {
public:
    QString COD_ITEM;
    QDate DT_FECH;
    NumeroExato ESTQ_ABERT, VOL_ENTR, VOL_DISP, VOL_SAIDAS, ESTQ_ESCR, VAL_AJ_PERDA, VAL_AJ_GANHO,
        FECH_FISICO;
    TOrtaRegistroList<TRegistro1310> Registro1310;
};

class TRegistro1360 {
public:
    QString NUM_LACRE;
    QDate DT_APLICACAO;
};

class TRegistro1370 {
public:
    QString NUM_BICO, COD_ITEM, NUM_TANQUE;
};

class TRegistro1350 {
public:
    QString SERIE, FABRICANTE, MODELO;
    TOrtaMedicao TIPO_MEDICAO = medAnalogico;
    TOrtaRegistroList<TRegistro1360> Registro1360;
    TOrtaRegistroList<TRegistro1370> Registro1370;
};

class TRegistro1391 {
public:
    QDate DT_REGISTRO;
    Currency QTD_MOID, ESTQ_INI, QTD_PRODUZ, ENT_ANID_HID, OUTR_ENTR, PERDA, CONS, SAI_ANI_HID, SAIDAS,
        ESTQ_FIN, ESTQ_INI_MEL, PROD_DIA_MEL, UTIL_MEL, PROD_ALC_MEL;
    QString OBS, COD_ITEM;
    int TP_RESIDUO = 0;
    NumeroExato QTD_RESIDUO, QTD_RESIDUO_DDG, QTD_RESIDUO_WDG, QTD_RESIDUO_CANA;
};

class TRegistro1390 {
public:
    QString COD_PROD;
    TOrtaRegistroList<TRegistro1391> Registro1391;
};

class TRegistro1400 {
public:
    QString COD_ITEM, COD_ITEM_IPM, MUN;
    Currency VALOR;
};

class TRegistro1001 : public TOpenBlocos {
public:
    TOrtaRegistroList<TRegistro1010> Registro1010;
    TOrtaRegistroList<TRegistro1100> Registro1100;
    TOrtaRegistroList<TRegistro1200> Registro1200;
    TOrtaRegistroList<TRegistro1250> Registro1250;
    TOrtaRegistroList<TRegistro1300> Registro1300;
    TOrtaRegistroList<TRegistro1350> Registro1350;
    TOrtaRegistroList<TRegistro1390> Registro1390;
    TOrtaRegistroList<TRegistro1400> Registro1400;
};

class TRegistro1990 {
public:
    int QTD_LIN_1 = 0;
};

class TBloco_1 : public TBlocoFiscal {
public:
    TBloco_1() : TBlocoFiscal('1') { CriaRegistros(); }

    void CriaRegistros() override {
        FRegistro1001 = std::make_unique<TRegistro1001>();
        FRegistro1990 = std::make_unique<TRegistro1990>();
        ZeraContagem();
    }
    void LiberaRegistros() override {
        FRegistro1001.reset();
        FRegistro1990.reset();
    }

    // The parent-missing errors of block 1 are of the general exception class.
    TRegistro1001* Registro1001New() { return FRegistro1001.get(); }
    TRegistro1010* Registro1010New() { return FRegistro1001->Registro1010.New(); }
    TRegistro1100* Registro1100New() { return FRegistro1001->Registro1100.New(); }
    TRegistro1105* Registro1105New() {
        return UltimoPai<Erro>(FRegistro1001->Registro1100, "1105", "1100")->Registro1105.New();
    }
    TRegistro1110* Registro1110New() {
        return UltimoPai<Erro>(UltimoPai<Erro>(FRegistro1001->Registro1100, "1110", "1105")->Registro1105,
                               "1110", "1105")
            ->Registro1110.New();
    }
    TRegistro1200* Registro1200New() { return FRegistro1001->Registro1200.New(); }
    TRegistro1210* Registro1210New() {
        return UltimoPai<Erro>(FRegistro1001->Registro1200, "1210", "1200")->Registro1210.New();
    }
    TRegistro1250* Registro1250New() { return FRegistro1001->Registro1250.New(); }
    TRegistro1255* Registro1255New() {
        return UltimoPai<Erro>(FRegistro1001->Registro1250, "1255", "1250")->Registro1255.New();
    }
    TRegistro1300* Registro1300New() { return FRegistro1001->Registro1300.New(); }
    TRegistro1310* Registro1310New() {
        return UltimoPai<Erro>(FRegistro1001->Registro1300, "1310", "1300")->Registro1310.New();
    }
    TRegistro1320* Registro1320New() {
        return UltimoPai<Erro>(UltimoPai<Erro>(FRegistro1001->Registro1300, "1320", "1310")->Registro1310,
                               "1320", "1310")
            ->Registro1320.New();
    }
    TRegistro1350* Registro1350New() { return FRegistro1001->Registro1350.New(); }
    TRegistro1360* Registro1360New() {
        return UltimoPai<Erro>(FRegistro1001->Registro1350, "1360", "1350")->Registro1360.New();
    }
    TRegistro1370* Registro1370New() {
        return UltimoPai<Erro>(FRegistro1001->Registro1350, "1370", "1350")->Registro1370.New();
    }
    TRegistro1390* Registro1390New() { return FRegistro1001->Registro1390.New(); }
    TRegistro1391* Registro1391New() {
        return UltimoPai<Erro>(FRegistro1001->Registro1390, "1391", "1390")->Registro1391.New();
    }
    TRegistro1400* Registro1400New() { return FRegistro1001->Registro1400.New(); }

    TRegistro1001* Registro1001() const { return FRegistro1001.get(); }
    TRegistro1990* Registro1990() const { return FRegistro1990.get(); }

    void WriteRegistro1001() {
        WriteAbertura();
        WriteRegistros();
    }
    void WriteRegistro1990() { WriteFechamento(); }

    TOpenBlocos& Abertura() override { return *FRegistro1001; }
    int& QtdLinhas() override { return FRegistro1990->QTD_LIN_1; }

// clang-format off
#define ORTA_CONTA_1(REG) \
    int Registro##REG##Count() const { return LinhasDoRegistro(#REG); }
    ORTA_CONTA_1(1010)
    ORTA_CONTA_1(1100)
    ORTA_CONTA_1(1105)
    ORTA_CONTA_1(1110)
    ORTA_CONTA_1(1200)
    ORTA_CONTA_1(1210)
    ORTA_CONTA_1(1250)
    ORTA_CONTA_1(1255)
    ORTA_CONTA_1(1300)
    ORTA_CONTA_1(1310)
    ORTA_CONTA_1(1320)
    ORTA_CONTA_1(1350)
    ORTA_CONTA_1(1360)
    ORTA_CONTA_1(1370)
    ORTA_CONTA_1(1390)
    ORTA_CONTA_1(1391)
    ORTA_CONTA_1(1400)
#undef ORTA_CONTA_1
    // clang-format on

protected:
    void WriteArvore() override;
    std::span<const char* const> OrdemCenso() const override;

private:
    std::unique_ptr<TRegistro1001> FRegistro1001;
    std::unique_ptr<TRegistro1990> FRegistro1990;
};

} // namespace ortaga::fiscal::sped::efd
