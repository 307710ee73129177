/*
 * Defines the records of block B as plain fields, and TBloco_B, which owns them. The caller adds
 * records with the New methods, a detail always after its parent; then WriteRegistroB001 writes
 * the opener and the registers, and WriteRegistroB990 the closing line. The records form a tree
 * under TRegistroB001, so releasing that one object releases the whole tree. B990 stays apart from
 * it and holds the line count.
 */
#pragma once

#include "OrtaEFDBloco.h"

#include <memory>

// Block B of the EFD ICMS/IPI file: the ISS of taxpayers of the Federal District.
namespace ortaga::fiscal::sped::efd {

// Detail by service of a document (B025) or of a summary of simplified documents (B035).
class TRegistroB025 {
public:
    Currency VL_CONT_P, VL_BC_ISS_P, ALIQ_ISS, VL_ISS_P, VL_ISNT_ISS_P;
    QString COD_SERV;
};
using TRegistroB035 = TRegistroB025;

class TRegistroB020 {
public:
    // A new record starts as a regular, self-issued acquisition, so the caller must set these
    // indicators for any other kind of document.
    TOrtaIndOper IND_OPER = tpEntradaAquisicao;
    TOrtaIndEmit IND_EMIT = edEmissaoPropria;
    QString COD_PART, COD_MOD;
    TOrtaCodSit COD_SIT = sdRegular;
    QString SER, NUM_DOC, CHV_NFE;
    QDate DT_DOC;
    QString COD_MUN_SERV;
    Currency VL_CONT, VL_MAT_TERC, VL_SUB, VL_ISNT_ISS, VL_DED_BC, VL_BC_ISS, VL_BC_ISS_RT, VL_ISS_RT, VL_ISS;
    QString COD_INF_OBS;
    TOrtaRegistroList<TRegistroB025> RegistroB025;
};

class TRegistroB030 {
public:
    QString COD_MOD, SER, NUM_DOC_INI, NUM_DOC_FIN;
    QDate DT_DOC;
    Currency QTD_CANC, VL_CONT, VL_ISNT_ISS, VL_BC_ISS, VL_ISS;
    QString COD_INF_OBS;
    TOrtaRegistroList<TRegistroB035> RegistroB035;
};

class TRegistroB350 {
public:
    QString COD_CTD, CTA_ISS, CTA_COSIF;
    Currency QTD_OCOR;
    QString COD_SERV;
    Currency VL_CONT, VL_BC_ISS, ALIQ_ISS, VL_ISS;
    QString COD_INF_OBS;
};

class TRegistroB420 {
public:
    Currency VL_CONT, VL_BC_ISS, ALIQ_ISS, VL_ISNT_ISS, VL_ISS;
    QString COD_SERV;
};

class TRegistroB440 {
public:
    TOrtaIndOper IND_OPER = tpEntradaAquisicao;
    QString COD_PART;
    Currency VL_CONT_RT, VL_BC_ISS_RT, VL_ISS_RT;
};

class TRegistroB460 {
public:
    // The three indicators start as real codes, not as an unset state: a B460 whose indicators are
    // left alone is written with these.
    TOrtaIndicadorDeducao IND_DED = tidCompensacaoISS;
    Currency VL_DED;
    QString NUM_PROC;
    TOrtaIndicadorProcesso IND_PROC = tipSefin;
    QString PROC, COD_INF_OBS;
    TOrtaIndicadorObrigacao IND_OBR = tioISSProprio;
};

class TRegistroB470 {
public:
    Currency VL_CONT, VL_MAT_TERC, VL_MAT_PROP, VL_SUB, VL_ISNT, VL_DED_BC, VL_BC_ISS, VL_BC_ISS_RT, VL_ISS,
        VL_ISS_RT, VL_DED, VL_ISS_REC, VL_ISS_ST, VL_ISS_REC_UNI;
};

class TRegistroB510 {
public:
    QString IND_PROF, IND_ESC, IND_SOC, CPF, NOME;
};

class TRegistroB500 {
public:
    Currency VL_REC, QTD_PROF, VL_OR;
    TOrtaRegistroList<TRegistroB510> RegistroB510;
};

// Root of the record tree. WriteArvore writes these lists in the order in which they are declared.
class TRegistroB001 : public TOpenBlocos {
public:
    TOrtaRegistroList<TRegistroB020> RegistroB020;
    TOrtaRegistroList<TRegistroB030> RegistroB030;
    TOrtaRegistroList<TRegistroB350> RegistroB350;
    TOrtaRegistroList<TRegistroB420> RegistroB420;
    TOrtaRegistroList<TRegistroB440> RegistroB440;
    TOrtaRegistroList<TRegistroB460> RegistroB460;
    TOrtaRegistroList<TRegistroB470> RegistroB470;
    TOrtaRegistroList<TRegistroB500> RegistroB500;
};

class TRegistroB990 {
public:
    int QTD_LIN_B = 0;
};

// Block B of the EFD ICMS/IPI file. Only a taxpayer of "DF" reports data in it: for any other the opener
// says "no data" and nothing follows, whatever was added.
class TBloco_B : public TBlocoFiscal {
public:
    TBloco_B() : TBlocoFiscal('B') { CriaRegistros(); }

    // Also starts the block over: earlier records are destroyed and the line count is reset, so
    // pointers from the New methods must not be kept across this call.
    void CriaRegistros() override {
        FRegistroB001 = std::make_unique<TRegistroB001>();
        FRegistroB990 = std::make_unique<TRegistroB990>();
        ZeraContagem();
    }
    void LiberaRegistros() override {
        FRegistroB001.reset();
        FRegistroB990.reset();
    }

    // Creates nothing, unlike the other New methods: the block has a single B001, made in
    // CriaRegistros.
    TRegistroB001* RegistroB001New() { return FRegistroB001.get(); }
    TRegistroB020* RegistroB020New() { return FRegistroB001->RegistroB020.New(); }
    // The detail goes under the parent that UltimoPai finds in the B020 list, so its B020 must be
    // added first. B035 and B510 follow the same rule with B030 and B500.
    TRegistroB025* RegistroB025New() {
        return UltimoPai<Erro>(FRegistroB001->RegistroB020, "B025", "B020")->RegistroB025.New();
    }
    TRegistroB030* RegistroB030New() { return FRegistroB001->RegistroB030.New(); }
    TRegistroB035* RegistroB035New() {
        return UltimoPai<Erro>(FRegistroB001->RegistroB030, "B035", "B030")->RegistroB035.New();
    }
    TRegistroB350* RegistroB350New() { return FRegistroB001->RegistroB350.New(); }
    TRegistroB420* RegistroB420New() { return FRegistroB001->RegistroB420.New(); }
    TRegistroB440* RegistroB440New() { return FRegistroB001->RegistroB440.New(); }
    TRegistroB460* RegistroB460New() { return FRegistroB001->RegistroB460.New(); }
    TRegistroB470* RegistroB470New() { return FRegistroB001->RegistroB470.New(); }
    TRegistroB500* RegistroB500New() { return FRegistroB001->RegistroB500.New(); }
    TRegistroB510* RegistroB510New() {
        return UltimoPai<Erro>(FRegistroB001->RegistroB500, "B510", "B500")->RegistroB510.New();
    }

    TRegistroB001* RegistroB001() const { return FRegistroB001.get(); }
    TRegistroB990* RegistroB990() const { return FRegistroB990.get(); }

    // The opener comes first, because WriteAbertura may still change it to "no data" before the
    // registers are dealt with.
    void WriteRegistroB001() {
        WriteAbertura();
        WriteRegistros();
    }
    void WriteRegistroB990() { WriteFechamento(); }
    // Outside "DF" the opener is written with "no data" (and stays so).
    void WriteAbertura() override;

    TOpenBlocos& Abertura() override { return *FRegistroB001; }
    // Returned by reference so that the base class can store the count in the B990 record itself.
    int& QtdLinhas() override { return FRegistroB990->QTD_LIN_B; }

// clang-format off
#define ORTA_CONTA_B(REG) \
    int Registro##REG##Count() const { return LinhasDoRegistro(#REG); }
    // This one expands to RegistroB020Count(), which returns LinhasDoRegistro("B020"). The count
    // is asked for by register code, so it does not depend on the B020 list, which WriteArvore
    // empties.
    ORTA_CONTA_B(B020)
    ORTA_CONTA_B(B025)
    ORTA_CONTA_B(B030)
    ORTA_CONTA_B(B035)
    ORTA_CONTA_B(B350)
    ORTA_CONTA_B(B420)
    ORTA_CONTA_B(B440)
    ORTA_CONTA_B(B460)
    ORTA_CONTA_B(B470)
    ORTA_CONTA_B(B500)
    ORTA_CONTA_B(B510)
#undef ORTA_CONTA_B
    // clang-format on

protected:
    void WriteArvore() override;
    std::span<const char* const> OrdemCenso() const override;

private:
    void WriteDetalhe(const char* reg, const TRegistroB025& r);

    // Null after LiberaRegistros. The New methods go straight through this pointer, so
    // CriaRegistros must run before they are used again.
    std::unique_ptr<TRegistroB001> FRegistroB001;
    std::unique_ptr<TRegistroB990> FRegistroB990;
};

} // namespace ortaga::fiscal::sped::efd
