#pragma once

#include "OrtaEFDBloco.h"

#include <memory>

// Block D of the EFD ICMS/IPI file: documents of transport services (D100 and its tree).
namespace ortaga::fiscal::sped::efd {

class TRegistroD101 {
public:
    Currency VL_FCP_UF_DEST, VL_ICMS_UF_DEST, VL_ICMS_UF_REM;
};

class TRegistroD120 {
public:
    QString COD_MUN_ORIG, COD_MUN_DEST, VEIC_ID, UF_ID;
};

class TRegistroD110 {
public:
    int NUN_ITEM = 0;
    QString COD_ITEM;
    Currency VL_SERV, VL_OUT;
    TOrtaRegistroList<TRegistroD120> RegistroD120;
};

class TRegistroD130 {
public:
    QString COD_PART_CONSG, COD_PART_RED;
    TOrtaTipoFreteRedespacho IND_FRT_RED = frSemRedespacho;
    QString COD_MUN_ORIG, COD_MUN_DEST, VEIC_ID;
    Currency VL_LIQ_FRT, VL_SEC_CAT, VL_DESP, VL_PEDG, VL_OUT, VL_FRT;
    QString UF_ID;
};

class TRegistroD140 {
public:
    QString COD_PART_CONSG, COD_MUN_ORIG, COD_MUN_DEST;
    TOrtaTipoVeiculo IND_VEIC = tvEmbarcacao;
    QString VEIC_ID;
    TOrtaTipoNavegacao IND_NAV = tnInterior;
    QString VIAGEM;
    Currency VL_FRT_LIQ, VL_DESP_PORT, VL_DESP_CAR_DESC, VL_OUT, VL_FRT_BRT, VL_FRT_MM;
};

class TRegistroD150 {
public:
    QString COD_MUN_ORIG, COD_MUN_DEST, VEIC_ID, VIAGEM;
    TOrtaTipoTarifa IND_TFA = tipExp;
    Currency VL_PESO_TX, VL_TX_TERR, VL_TX_RED, VL_OUT, VL_TX_ADV;
};

class TRegistroD161 {
public:
    TOrtaTipoTransporte IND_CARGA = ttRodoviario;
    QString CNPJ_COL, IE_COL, COD_MUN_COL, CNPJ_ENTG, IE_ENTG, COD_MUN_ENTG;
};

class TRegistroD162 {
public:
    QString COD_MOD, SER, NUM_DOC;
    QDate DT_DOC;
    Currency VL_DOC, VL_MERC;
    int QTD_VOL = 0;
    Currency PESO_BRT, PESO_LIQ;
};

class TRegistroD160 {
public:
    QString DESPACHO, CNPJ_CPF_REM, IE_REM, COD_MUN_ORI, CNPJ_CPF_DEST, IE_DEST, COD_MUN_DEST;
    TOrtaRegistroList<TRegistroD161> RegistroD161;
    TOrtaRegistroList<TRegistroD162> RegistroD162;
};

class TRegistroD170 {
public:
    QString COD_PART_CONSG, COD_PART_RED, COD_MUN_ORIG, COD_MUN_DEST, OTM;
    TOrtaNaturezaFrete IND_NAT_FRT = nfNegociavel;
    Currency VL_LIQ_FRT, VL_GRIS, VL_PDG, VL_OUT, VL_FRT;
    QString VEIC_ID, UF_ID;
};

class TRegistroD180 {
public:
    QString NUM_SEQ;
    TOrtaIndEmit IND_EMIT = edEmissaoPropria;
    QString CNPJ_EMIT, UF_EMIT, IE_EMIT, COD_MUN_ORIG, CNPJ_CPF_TOM, UF_TOM, IE_TOM, COD_MUN_DEST, COD_MOD,
        SER, SUB, NUM_DOC;
    QDate DT_DOC;
    Currency VL_DOC;
};

class TRegistroD190 {
public:
    QString CST_ICMS;
    const QString& CFOP() const { return FCFOP; }
    // Stored without the blanks and punctuation people write in a CFOP ("5.102" is 5102).
    void SetCFOP(const QString& Value);
    Currency ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_RED_BC;
    QString COD_OBS;

private:
    QString FCFOP;
};

class TRegistroD197 {
public:
    QString COD_AJ, DESCR_COMPL_AJ, COD_ITEM;
    Currency VL_BC_ICMS, ALIQ_ICMS, VL_ICMS, VL_OUTROS;
};

class TRegistroD195 {
public:
    QString COD_OBS, TXT_COMPL;
    TOrtaRegistroList<TRegistroD197> RegistroD197;
};

class TRegistroD100 {
public:
    TOrtaIndOper IND_OPER = tpEntradaAquisicao;
    TOrtaIndEmit IND_EMIT = edEmissaoPropria;
    QString COD_PART, COD_MOD;
    TOrtaCodSit COD_SIT = sdRegular;
    QString SER, SUB, NUM_DOC, CHV_CTE;
    QDate DT_DOC, DT_A_P;
    QString TP_CT_e, CHV_CTE_REF;
    Currency VL_DOC, VL_DESC;
    TOrtaIndFrt IND_FRT = tfPorContaEmitente;
    Currency VL_SERV, VL_BC_ICMS, VL_ICMS, VL_NT;
    QString COD_INF, COD_CTA, COD_MUN_ORIG, COD_MUN_DEST;
    TOrtaRegistroList<TRegistroD101> RegistroD101;
    TOrtaRegistroList<TRegistroD110> RegistroD110;
    TOrtaRegistroList<TRegistroD130> RegistroD130;
    TOrtaRegistroList<TRegistroD140> RegistroD140;
    TOrtaRegistroList<TRegistroD150> RegistroD150;
    TOrtaRegistroList<TRegistroD160> RegistroD160;
    TOrtaRegistroList<TRegistroD170> RegistroD170;
    TOrtaRegistroList<TRegistroD180> RegistroD180;
    TOrtaRegistroList<TRegistroD190> RegistroD190;
    TOrtaRegistroList<TRegistroD195> RegistroD195;
};

class TRegistroD001 : public TOpenBlocos {
public:
    TOrtaRegistroList<TRegistroD100> RegistroD100;
};

class TRegistroD990 {
public:
    int QTD_LIN_D = 0;
};

class TBloco_D : public TBlocoFiscal {
public:
    TBloco_D() : TBlocoFiscal('D') { CriaRegistros(); }

    void CriaRegistros() override {
        FRegistroD001 = std::make_unique<TRegistroD001>();
        FRegistroD990 = std::make_unique<TRegistroD990>();
        ZeraContagem();
    }
    void LiberaRegistros() override {
        FRegistroD001.reset();
        FRegistroD990.reset();
    }

    TRegistroD001* RegistroD001New() { return FRegistroD001.get(); }
    TRegistroD100* RegistroD100New() { return FRegistroD001->RegistroD100.New(); }
    TRegistroD101* RegistroD101New() { return D100("D101")->RegistroD101.New(); }
    TRegistroD110* RegistroD110New() { return D100("D110")->RegistroD110.New(); }
    TRegistroD120* RegistroD120New() {
        return UltimoPai(D100("D120")->RegistroD110, "D120", "D110")->RegistroD120.New();
    }
    TRegistroD130* RegistroD130New() { return D100("D130")->RegistroD130.New(); }
    TRegistroD140* RegistroD140New() { return D100("D140")->RegistroD140.New(); }
    TRegistroD150* RegistroD150New() { return D100("D150")->RegistroD150.New(); }
    TRegistroD160* RegistroD160New() { return D100("D160")->RegistroD160.New(); }
    TRegistroD161* RegistroD161New() { return D160("D161")->RegistroD161.New(); }
    TRegistroD162* RegistroD162New() { return D160("D162")->RegistroD162.New(); }
    TRegistroD170* RegistroD170New() { return D100("D170")->RegistroD170.New(); }
    TRegistroD180* RegistroD180New() { return D100("D180")->RegistroD180.New(); }
    TRegistroD190* RegistroD190New() { return D100("D190")->RegistroD190.New(); }
    TRegistroD195* RegistroD195New() { return D100("D195")->RegistroD195.New(); }
    TRegistroD197* RegistroD197New() {
        return UltimoPai(D100("D197")->RegistroD195, "D197", "D195")->RegistroD197.New();
    }

    TRegistroD001* RegistroD001() const { return FRegistroD001.get(); }
    TRegistroD990* RegistroD990() const { return FRegistroD990.get(); }

    void WriteRegistroD001() {
        WriteAbertura();
        WriteRegistros();
    }
    void WriteRegistroD990() { WriteFechamento(); }
    // The transport documents with their trees, and the analytic totals of one document.
    virtual void WriteRegistroD100(TRegistroD001* RegD001);
    virtual void WriteRegistroD190(TRegistroD100* RegD100);

    TOpenBlocos& Abertura() override { return *FRegistroD001; }
    int& QtdLinhas() override { return FRegistroD990->QTD_LIN_D; }

    // Hooks of the D100 list (once per file) and of the D110 list of each document.
    TEventosRegistro EventosD100, EventosD110;

// clang-format off
#define ORTA_CONTA_D(REG) \
    int Registro##REG##Count() const { return LinhasDoRegistro(#REG); }
    ORTA_CONTA_D(D100)
    ORTA_CONTA_D(D101)
    ORTA_CONTA_D(D110)
    ORTA_CONTA_D(D120)
    ORTA_CONTA_D(D130)
    ORTA_CONTA_D(D140)
    ORTA_CONTA_D(D150)
    ORTA_CONTA_D(D160)
    ORTA_CONTA_D(D161)
    ORTA_CONTA_D(D162)
    ORTA_CONTA_D(D170)
    ORTA_CONTA_D(D180)
    ORTA_CONTA_D(D190)
    ORTA_CONTA_D(D195)
    ORTA_CONTA_D(D197)
#undef ORTA_CONTA_D
    // clang-format on

protected:
    void WriteArvore() override {
        WriteRegistroD100(FRegistroD001.get());
    }
    std::span<const char* const> OrdemCenso() const override;

private:
    TRegistroD100* D100(const char* filho) const {
        return UltimoPai(FRegistroD001->RegistroD100, filho, "D100");
    }
    TRegistroD160* D160(const char* filho) const {
        return UltimoPai(D100(filho)->RegistroD160, filho, "D160");
    }
    void WriteRegistroD110(TRegistroD100* RegD100);
    void WriteFilhosD100(TRegistroD100* RegD100);

    std::unique_ptr<TRegistroD001> FRegistroD001;
    std::unique_ptr<TRegistroD990> FRegistroD990;
};

} // namespace ortaga::fiscal::sped::efd
