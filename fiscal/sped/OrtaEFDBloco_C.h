#pragma once

#include "OrtaEFDBloco.h"

#include <memory>

namespace ortaga::fiscal::sped {} // namespace ortaga::fiscal::sped

// Block C of the EFD ICMS/IPI file: documents of goods (C100 and its children).
namespace ortaga::fiscal::sped::efd {

class TRegistroC101 {
public:
    Currency VL_FCP_UF_DEST, VL_ICMS_UF_DEST, VL_ICMS_UF_REM;
};

class TRegistroC105 {
public:
    TOrtaIndTipoOperacaoST OPER = toCombustiveisLubrificantes;
    QString UF;
};

class TRegistroC111 {
public:
    QString NUM_PROC;
    TOrtaOrigemProcesso IND_PROC = opSefaz;
};

class TRegistroC112 {
public:
    TOrtaDoctoArrecada COD_DA = daEstadualArrecadacao;
    QString UF, NUM_DA, COD_AUT;
    Currency VL_DA;
    QDate DT_VCTO, DT_PGTO;
};

class TRegistroC113 {
public:
    TOrtaIndOper IND_OPER = tpEntradaAquisicao;
    TOrtaIndEmit IND_EMIT = edEmissaoPropria;
    QString COD_PART, COD_MOD, SER, SUB, NUM_DOC;
    QDate DT_DOC;
    QString CHV_DOCe;
};

class TRegistroC114 {
public:
    QString COD_MOD, ECF_FAB, ECF_CX, NUM_DOC;
    QDate DT_DOC;
};

class TRegistroC115 {
public:
    TOrtaTipoTransporte IND_CARGA = ttRodoviario;
    QString CNPJ_COL, IE_COL, CPF_COL, COD_MUN_COL, CNPJ_ENTG, IE_ENTG, CPF_ENTG, COD_MUN_ENTG;
};

class TRegistroC116 {
public:
    QString COD_MOD, NR_SAT, CHV_CFE, NUM_CFE;
    QDate DT_DOC;
};

class TRegistroC110 {
public:
    QString COD_INF, TXT_COMPL;
    TOrtaRegistroList<TRegistroC111> RegistroC111;
    TOrtaRegistroList<TRegistroC112> RegistroC112;
    TOrtaRegistroList<TRegistroC113> RegistroC113;
    TOrtaRegistroList<TRegistroC114> RegistroC114;
    TOrtaRegistroList<TRegistroC115> RegistroC115;
    TOrtaRegistroList<TRegistroC116> RegistroC116;
};

class TRegistroC120 {
public:
    TOrtaDoctoImporta COD_DOC_IMP = diImportacao;
    QString NUM_DOC__IMP;
    Currency PIS_IMP, COFINS_IMP;
    QString NUM_ACDRAW;
};

class TRegistroC130 {
public:
    Currency VL_SERV_NT, VL_BC_ISSQN, VL_ISSQN, VL_BC_IRRF, VL_IRRF, VL_BC_PREV, VL_PREV;
};

class TRegistroC141 {
public:
    QString NUM_PARC;
    QDate DT_VCTO;
    Currency VL_PARC;
};

class TRegistroC140 {
public:
    TOrtaIndEmit IND_EMIT = edEmissaoPropria;
    TOrtaTipoTitulo IND_TIT = tcDuplicata;
    QString DESC_TIT, NUM_TIT;
    int QTD_PARC = 0;
    Currency VL_TIT;
    TOrtaRegistroList<TRegistroC141> RegistroC141;
};

class TRegistroC160 {
public:
    QString COD_PART, VEIC_ID;
    int QTD_VOL = 0;
    Currency PESO_BRT, PESO_LIQ;
    QString UF_ID;
};

class TRegistroC165 {
public:
    QString COD_PART, VEIC_ID, COD_AUT, NR_PASSE, HORA, TEMPER;
    int QTD_VOL = 0;
    Currency PESO_BRT, PESO_LIQ;
    QString NOM_MOT, CPF, UF_ID;
};

class TRegistroC171 {
public:
    QString NUM_TANQUE;
    NumeroExato QTDE;
};

class TRegistroC172 {
public:
    Currency VL_BC_ISSQN, ALIQ_ISSQN, VL_ISSQN;
};

class TRegistroC173 {
public:
    QString LOTE_MED;
    NumeroExato QTD_ITEM;
    QDate DT_FAB, DT_VAL;
    TOrtaTipoBaseMedicamento IND_MED = bmCalcTabeladoSugerido;
    TOrtaTipoProduto TP_PROD = tpSimilar;
    Currency VL_TAB_MAX;
};

class TRegistroC174 {
public:
    TOrtaTipoArmaFogo IND_ARM = tafPermitido;
    QString NUM_ARM, DESCR_COMPL;
};

class TRegistroC175 {
public:
    TOrtaIndVeicOper IND_VEIC_OPER = tovVendaPConcess;
    QString CNPJ, UF, CHASSI_VEIC;
};

class TRegistroC176 {
public:
    QString COD_MOD_ULT_E, NUM_DOC_ULT_E, SER_ULT_E;
    QDate DT_ULT_E;
    QString COD_PART_ULT_E;
    NumeroExato QUANT_ULT_E, VL_UNIT_ULT_E, VL_UNIT_BC_ST;
    QString CHAVE_NFE_ULT_E, NUM_ITEM_ULT_E;
    Currency VL_UNIT_BC_ICMS_ULT_E, ALIQ_ICMS_ULT_E, VL_UNIT_LIMITE_BC_ICMS_ULT_E, VL_UNIT_ICMS_ULT_E,
        ALIQ_ST_ULT_E, VL_UNIT_RES;
    QString COD_RESP_RET;
    TOrtaMotivoRessarcimento COD_MOT_RES = mrNenhum;
    QString CHAVE_NFE_RET, COD_PART_NFE_RET, SER_NFE_RET, NUM_NFE_RET, ITEM_NFE_RET, COD_DA, NUM_DA;
    Currency VL_UNIT_RES_FCP_ST;
};

class TRegistroC177 {
public:
    QString COD_SELO_IPI;
    Currency QT_SELO_IPI;
    QString COD_INF_ITEM;
};

class TRegistroC178 {
public:
    QString CL_ENQ;
    Currency VL_UNID;
    NumeroExato QUANT_PAD;
};

class TRegistroC179 {
public:
    Currency BC_ST_ORIG_DEST, ICMS_ST_REP, ICMS_ST_COMPL, BC_RET, ICMS_RET;
};

class TRegistroC180 {
public:
    QString COD_RESP_RET;
    NumeroExato QUANT_CONV;
    QString UNID;
    NumeroExato VL_UNIT_CONV, VL_UNIT_ICMS_OP_CONV, VL_UNIT_BC_ICMS_ST_CONV, VL_UNIT_ICMS_ST_CONV,
        VL_UNIT_FCP_ST_CONV;
    QString COD_DA, NUM_DA;
};

class TRegistroC181 {
public:
    QString COD_MOT_REST_COMPL;
    NumeroExato QUANT_CONV;
    QString UNID, COD_MOD_SAIDA, SERIE_SAIDA, ECF_FAB_SAIDA, NUM_DOC_SAIDA, CHV_DFE_SAIDA;
    QDate DT_DOC_SAIDA;
    QString NUM_ITEM_SAIDA;
    NumeroExato VL_UNIT_CONV_SAIDA;
    std::optional<NumeroExato> VL_UNIT_ICMS_OP_ESTOQUE_CONV_SAIDA, VL_UNIT_ICMS_ST_ESTOQUE_CONV_SAIDA,
        VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV_SAIDA, VL_UNIT_ICMS_NA_OPERACAO_CONV_SAIDA,
        VL_UNIT_ICMS_OP_CONV_SAIDA, VL_UNIT_ICMS_ST_CONV_REST, VL_UNIT_FCP_ST_CONV_REST,
        VL_UNIT_ICMS_ST_CONV_COMPL, VL_UNIT_FCP_ST_CONV_COMPL;
};

class TRegistroC170 {
public:
    QString NUM_ITEM, COD_ITEM, DESCR_COMPL;
    NumeroExato QTD;
    QString UNID;
    Currency VL_ITEM, VL_DESC;
    TOrtaIndMovFisica IND_MOV = mfSim;
    QString CST_ICMS, CFOP, COD_NAT;
    Currency VL_BC_ICMS, ALIQ_ICMS, VL_ICMS, VL_BC_ICMS_ST, ALIQ_ST, VL_ICMS_ST;
    TOrtaApuracaoIPI IND_APUR = iaMensal;
    QString CST_IPI, COD_ENQ;
    Currency VL_BC_IPI, ALIQ_IPI, VL_IPI;
    QString CST_PIS;
    Currency VL_BC_PIS, ALIQ_PIS_PERC;
    NumeroExato QUANT_BC_PIS, ALIQ_PIS_R;
    Currency VL_PIS;
    QString CST_COFINS;
    Currency VL_BC_COFINS, ALIQ_COFINS_PERC;
    NumeroExato QUANT_BC_COFINS, ALIQ_COFINS_R;
    Currency VL_COFINS;
    QString COD_CTA;
    Currency VL_ABAT_NT;
    TOrtaRegistroList<TRegistroC171> RegistroC171;
    TOrtaRegistroList<TRegistroC172> RegistroC172;
    TOrtaRegistroList<TRegistroC173> RegistroC173;
    TOrtaRegistroList<TRegistroC174> RegistroC174;
    TOrtaRegistroList<TRegistroC175> RegistroC175;
    TOrtaRegistroList<TRegistroC176> RegistroC176;
    TOrtaRegistroList<TRegistroC177> RegistroC177;
    TOrtaRegistroList<TRegistroC178> RegistroC178;
    TOrtaRegistroList<TRegistroC179> RegistroC179;
    TOrtaRegistroList<TRegistroC180> RegistroC180;
    TOrtaRegistroList<TRegistroC181> RegistroC181;
};

class TRegistroC185 {
public:
    QString NUM_ITEM, COD_ITEM, CST_ICMS, CFOP, COD_MOT_REST_COMPL;
    NumeroExato QUANT_CONV;
    QString UNID;
    NumeroExato VL_UNIT_CONV;
    std::optional<NumeroExato> VL_UNIT_ICMS_NA_OPERACAO_CONV, VL_UNIT_ICMS_OP_CONV,
        VL_UNIT_ICMS_OP_ESTOQUE_CONV, VL_UNIT_ICMS_ST_ESTOQUE_CONV, VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV,
        VL_UNIT_ICMS_ST_CONV_REST, VL_UNIT_FCP_ST_CONV_REST, VL_UNIT_ICMS_ST_CONV_COMPL,
        VL_UNIT_FCP_ST_CONV_COMPL;
};

class TRegistroC186 {
public:
    QString NUM_ITEM, COD_ITEM, CST_ICMS, CFOP, COD_MOT_REST_COMPL;
    NumeroExato QUANT_CONV;
    QString UNID, COD_MOD_ENTRADA, SERIE_ENTRADA, NUM_DOC_ENTRADA, CHV_DFE_ENTRADA;
    QDate DT_DOC_ENTRADA;
    QString NUM_ITEM_ENTRADA;
    NumeroExato VL_UNIT_CONV_ENTRADA, VL_UNIT_ICMS_OP_CONV_ENTRADA, VL_UNIT_BC_ICMS_ST_CONV_ENTRADA,
        VL_UNIT_ICMS_ST_CONV_ENTRADA, VL_UNIT_FCP_ST_CONV_ENTRADA;
};

class TRegistroC191 {
public:
    Currency VL_FCP_OP, VL_FCP_ST, VL_FCP_RET;
};

class TRegistroC190 {
public:
    QString CST_ICMS, CFOP;
    Currency ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST, VL_RED_BC, VL_IPI;
    QString COD_OBS;
    TOrtaRegistroList<TRegistroC191> RegistroC191;
};

class TRegistroC197 {
public:
    QString COD_AJ, DESCR_COMPL_AJ, COD_ITEM;
    Currency VL_BC_ICMS, ALIQ_ICMS, VL_ICMS, VL_OUTROS;
};

class TRegistroC195 {
public:
    QString COD_OBS, TXT_COMPL;
    TOrtaRegistroList<TRegistroC197> RegistroC197;
};

class TRegistroC100 {
public:
    TOrtaIndOper IND_OPER = tpEntradaAquisicao;
    TOrtaIndEmit IND_EMIT = edEmissaoPropria;
    QString COD_PART, COD_MOD;
    TOrtaCodSit COD_SIT = sdRegular;
    QString SER, NUM_DOC, CHV_NFE;
    QDate DT_DOC, DT_E_S;
    Currency VL_DOC;
    TOrtaIndPgto IND_PGTO = tpVista;
    Currency VL_DESC, VL_ABAT_NT, VL_MERC;
    TOrtaIndFrt IND_FRT = tfPorContaEmitente;
    Currency VL_FRT, VL_SEG, VL_OUT_DA, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST, VL_IPI, VL_PIS,
        VL_COFINS, VL_PIS_ST, VL_COFINS_ST;
    TOrtaRegistroList<TRegistroC101> RegistroC101;
    TOrtaRegistroList<TRegistroC105> RegistroC105;
    TOrtaRegistroList<TRegistroC110> RegistroC110;
    TOrtaRegistroList<TRegistroC120> RegistroC120;
    TOrtaRegistroList<TRegistroC130> RegistroC130;
    TOrtaRegistroList<TRegistroC140> RegistroC140;
    TOrtaRegistroList<TRegistroC160> RegistroC160;
    TOrtaRegistroList<TRegistroC165> RegistroC165;
    TOrtaRegistroList<TRegistroC170> RegistroC170;
    TOrtaRegistroList<TRegistroC185> RegistroC185;
    TOrtaRegistroList<TRegistroC186> RegistroC186;
    TOrtaRegistroList<TRegistroC190> RegistroC190;
    TOrtaRegistroList<TRegistroC195> RegistroC195;
};
using TRegistroC100List = TOrtaRegistroList<TRegistroC100>;

class TRegistroC001 : public TOpenBlocos {
public:
    TRegistroC100List RegistroC100;
};

class TRegistroC990 {
public:
    int QTD_LIN_C = 0;
};

// Leaves a C100 out (with all its children) when the handler sets AAbortar.
using TCheckRegistroEvent = std::function<void(TRegistroC100* ARegistro, bool& AAbortar)>;

// Hooks of block C, read when the block writes.
class TEventsBloco_C {
public:
    ORTA_EVENTOS_REGISTRO(C111, RegistroC111)
    ORTA_EVENTOS_REGISTRO(C120, RegistroC120)
    ORTA_EVENTOS_REGISTRO(C170, RegistroC170)
    TEventosRegistro RegistroC111, RegistroC120, RegistroC170;
};

class TChecksBloco_C {
public:
    const TCheckRegistroEvent& OnCheckRegistroC100() const { return FOnCheckRegistroC100; }
    void SetOnCheckRegistroC100(TCheckRegistroEvent h) { FOnCheckRegistroC100 = std::move(h); }

private:
    TCheckRegistroEvent FOnCheckRegistroC100;
};

class TBloco_C : public TBlocoFiscal {
public:
    TBloco_C();
    ~TBloco_C() override;

    void CriaRegistros() override;
    void LiberaRegistros() override;

    // Hooks and checks of the file component (none by default).
    void SetEventos(const TEventsBloco_C* eventos, const TChecksBloco_C* checks) {
        FEventos = eventos;
        FChecks = checks;
    }

    TRegistroC001* RegistroC001New() { return FRegistroC001.get(); }
    TRegistroC100* RegistroC100New() { return FRegistroC001->RegistroC100.New(); }
    TRegistroC101* RegistroC101New() { return C100("C101")->RegistroC101.New(); }
    TRegistroC105* RegistroC105New();
    TRegistroC110* RegistroC110New();
    TRegistroC111* RegistroC111New() { return C110("C111")->RegistroC111.New(); }
    TRegistroC112* RegistroC112New() { return C110("C112")->RegistroC112.New(); }
    TRegistroC113* RegistroC113New() { return C110("C113")->RegistroC113.New(); }
    TRegistroC114* RegistroC114New() { return C110("C114")->RegistroC114.New(); }
    TRegistroC115* RegistroC115New() { return C110("C115")->RegistroC115.New(); }
    TRegistroC116* RegistroC116New() { return C110("C116")->RegistroC116.New(); }
    TRegistroC120* RegistroC120New() { return C100("C120")->RegistroC120.New(); }
    TRegistroC130* RegistroC130New() { return C100("C130")->RegistroC130.New(); }
    TRegistroC140* RegistroC140New() { return C100("C140")->RegistroC140.New(); }
    TRegistroC141* RegistroC141New() {
        return UltimoPai(C100("C141")->RegistroC140, "C141", "C140")->RegistroC141.New();
    }
    TRegistroC160* RegistroC160New() { return C100("C160")->RegistroC160.New(); }
    TRegistroC165* RegistroC165New() { return C100("C165")->RegistroC165.New(); }
    TRegistroC170* RegistroC170New() { return C100("C170")->RegistroC170.New(); }
    TRegistroC171* RegistroC171New() { return C170("C171")->RegistroC171.New(); }
    TRegistroC172* RegistroC172New() { return C170("C172")->RegistroC172.New(); }
    TRegistroC173* RegistroC173New() { return C170("C173")->RegistroC173.New(); }
    TRegistroC174* RegistroC174New() { return C170("C174")->RegistroC174.New(); }
    TRegistroC175* RegistroC175New() { return C170("C175")->RegistroC175.New(); }
    TRegistroC176* RegistroC176New() { return C170("C176")->RegistroC176.New(); }
    TRegistroC177* RegistroC177New() { return C170("C177")->RegistroC177.New(); }
    TRegistroC178* RegistroC178New() { return C170("C178")->RegistroC178.New(); }
    TRegistroC179* RegistroC179New() { return C170("C179")->RegistroC179.New(); }
    TRegistroC180* RegistroC180New() { return C170("C180")->RegistroC180.New(); }
    TRegistroC181* RegistroC181New() { return C170("C181")->RegistroC181.New(); }
    TRegistroC185* RegistroC185New() { return C100("C185")->RegistroC185.New(); }
    TRegistroC186* RegistroC186New() { return C100("C186")->RegistroC186.New(); }
    TRegistroC190* RegistroC190New() { return C100("C190")->RegistroC190.New(); }
    TRegistroC191* RegistroC191New() {
        return UltimoPai(C100("C191")->RegistroC190, "C191", "C190")->RegistroC191.New();
    }
    TRegistroC195* RegistroC195New() { return C100("C195")->RegistroC195.New(); }
    TRegistroC197* RegistroC197New() {
        return UltimoPai(C100("C197")->RegistroC195, "C197", "C195")->RegistroC197.New();
    }

    TRegistroC001* RegistroC001() const { return FRegistroC001.get(); }
    TRegistroC990* RegistroC990() const { return FRegistroC990.get(); }

    // Opener (once per generation) and, with data, the documents held; the C100 list is emptied after it
    // is written, so a later call writes only the documents added since.
    void WriteRegistroC001() {
        WriteAbertura();
        WriteRegistros();
    }
    void WriteRegistroC990() { WriteFechamento(); }
    // The items of one document.
    virtual void WriteRegistroC170(TRegistroC100* RegC100);

    TOpenBlocos& Abertura() override { return *FRegistroC001; }
    int& QtdLinhas() override { return FRegistroC990->QTD_LIN_C; }

// clang-format off
#define ORTA_CONTA_C(REG) \
    int Registro##REG##Count() const { return LinhasDoRegistro(#REG); }
    ORTA_CONTA_C(C100)
    ORTA_CONTA_C(C101)
    ORTA_CONTA_C(C105)
    ORTA_CONTA_C(C110)
    ORTA_CONTA_C(C111)
    ORTA_CONTA_C(C112)
    ORTA_CONTA_C(C113)
    ORTA_CONTA_C(C114)
    ORTA_CONTA_C(C115)
    ORTA_CONTA_C(C116)
    ORTA_CONTA_C(C120)
    ORTA_CONTA_C(C130)
    ORTA_CONTA_C(C140)
    ORTA_CONTA_C(C141)
    ORTA_CONTA_C(C160)
    ORTA_CONTA_C(C165)
    ORTA_CONTA_C(C170)
    ORTA_CONTA_C(C171)
    ORTA_CONTA_C(C172)
    ORTA_CONTA_C(C173)
    ORTA_CONTA_C(C174)
    ORTA_CONTA_C(C175)
    ORTA_CONTA_C(C176)
    ORTA_CONTA_C(C177)
    ORTA_CONTA_C(C178)
    ORTA_CONTA_C(C179)
    ORTA_CONTA_C(C180)
    ORTA_CONTA_C(C181)
    ORTA_CONTA_C(C185)
    ORTA_CONTA_C(C186)
    ORTA_CONTA_C(C190)
    ORTA_CONTA_C(C191)
    ORTA_CONTA_C(C195)
    ORTA_CONTA_C(C197)
#undef ORTA_CONTA_C
    // clang-format on

protected:
    void WriteArvore() override;
    std::span<const char* const> OrdemCenso() const override;

private:
    TRegistroC100* C100(const char* filho) const {
        return UltimoPai(FRegistroC001->RegistroC100, filho, "C100");
    }
    TRegistroC110* C110(const char* filho) const {
        return UltimoPai(C100(filho)->RegistroC110, filho, "C110");
    }
    TRegistroC170* C170(const char* filho) const {
        return UltimoPai(C100(filho)->RegistroC170, filho, "C170");
    }

    void WriteRegistroC100(TRegistroC001* RegC001);
    void WriteRegistroC101(TRegistroC100* RegC100);
    void WriteRegistroC105(TRegistroC100* RegC100);
    void WriteRegistroC110(TRegistroC100* RegC100);
    void WriteRegistroC111(TRegistroC110* RegC110);
    void WriteRegistroC112(TRegistroC110* RegC110);
    void WriteRegistroC113(TRegistroC110* RegC110);
    void WriteRegistroC114(TRegistroC110* RegC110);
    void WriteRegistroC115(TRegistroC110* RegC110);
    void WriteRegistroC116(TRegistroC110* RegC110);
    void WriteRegistroC120(TRegistroC100* RegC100);
    void WriteRegistroC130(TRegistroC100* RegC100);
    void WriteRegistroC140(TRegistroC100* RegC100);
    void WriteRegistroC141(TRegistroC140* RegC140);
    void WriteRegistroC160(TRegistroC100* RegC100);
    void WriteRegistroC165(TRegistroC100* RegC100);
    void WriteRegistroC171(TRegistroC170* RegC170);
    void WriteRegistroC172(TRegistroC170* RegC170);
    void WriteRegistroC173(TRegistroC170* RegC170);
    void WriteRegistroC174(TRegistroC170* RegC170);
    void WriteRegistroC175(TRegistroC170* RegC170);
    void WriteRegistroC176(TRegistroC170* RegC170);
    void WriteRegistroC177(TRegistroC170* RegC170);
    void WriteRegistroC178(TRegistroC170* RegC170);
    void WriteRegistroC179(TRegistroC170* RegC170);
    void WriteRegistroC180(TRegistroC100* RegC100, TRegistroC170* RegC170);
    void WriteRegistroC181(TRegistroC100* RegC100, TRegistroC170* RegC170);
    void WriteRegistroC185(TRegistroC100* RegC100);
    void WriteRegistroC186(TRegistroC100* RegC100);
    void WriteRegistroC190(TRegistroC100* RegC100);
    void WriteRegistroC191(TRegistroC190* RegC190);
    void WriteRegistroC195(TRegistroC100* RegC100);
    void WriteRegistroC197(TRegistroC195* RegC195);
    const TEventosRegistro* Eventos(TEventosRegistro TEventsBloco_C::*membro) const {
        return FEventos ? &(FEventos->*membro) : nullptr;
    }

    std::unique_ptr<TRegistroC001> FRegistroC001;
    std::unique_ptr<TRegistroC990> FRegistroC990;
    const TEventsBloco_C* FEventos = nullptr;
    const TChecksBloco_C* FChecks = nullptr;
    // Masks compiled once.
    MascaraNumero FMascaraQtd, FMascaraAliq2, FMascaraAliq4, FMascaraQuant3;
};

} // namespace ortaga::fiscal::sped::efd
