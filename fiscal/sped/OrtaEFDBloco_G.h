/*
 * Models the fixed-asset credit block as a tree, G110 over G125 over G126 and G130, with G140
 * below G130, and owns it in the block class. Each New method attaches to the last record of the
 * level above, so records are added from the top down. Creating the records also resets the line
 * counts. After that the block is written by WriteRegistroG001 and then WriteRegistroG990.
 */
#pragma once

#include "OrtaEFDBloco.h"

#include <memory>

// Block G of the EFD ICMS/IPI file: control of the ICMS credit on fixed assets (CIAP).
namespace ortaga::fiscal::sped::efd {

class TRegistroG140 {
public:
    QString NUM_ITEM, COD_ITEM;
    NumeroExato QTDE;
    QString UNID;
    NumeroExato VL_ICMS_OP_APLICADO, VL_ICMS_ST_APLICADO, VL_ICMS_FRT_APLICADO, VL_ICMS_DIF_APLICADO;
};

class TRegistroG130 {
public:
    TOrtaIndEmit IND_EMIT = edEmissaoPropria;
    QString COD_PART, COD_MOD, SERIE, NUM_DOC, CHV_NFE_CTE;
    QDate DT_DOC;
    // Written only from vlVersao113 on, as are the G140 fields from QTDE onwards; in older layouts
    // a value set here doesn't reach the line.
    QString NUM_DA;
    TOrtaRegistroList<TRegistroG140> RegistroG140;
};

// Instalment detail that is written only from layout "004" on. The ratio IND_PER_SAI goes out with
// eight decimals, here as in G110.
class TRegistroG126 {
public:
    QDate DT_INI, DT_FIN;
    int NUM_PARC = 0;
    Currency VL_PARC_PASS, VL_TRIB_OC, VL_TOTAL;
    NumeroExato IND_PER_SAI;
    Currency VL_PARC_APROP;
};

class TRegistroG125 {
public:
    QString COD_IND_BEM;
    QDate DT_MOV;
    TOrtaMovimentoBens TIPO_MOV = mbcSI;
    Currency VL_IMOB_ICMS_OP, VL_IMOB_ICMS_ST, VL_IMOB_ICMS_FRT, VL_IMOB_ICMS_DIF;
    int NUM_PARC = 0;
    // VL_PARC_APROP is written only in layouts before "004"; later ones carry the amount of the
    // same name in G126.
    Currency VL_PARC_PASS, VL_PARC_APROP;
    TOrtaRegistroList<TRegistroG130> RegistroG130;
    TOrtaRegistroList<TRegistroG126> RegistroG126;
};

class TRegistroG110 {
public:
    QDate DT_INI, DT_FIN;
    // Like SALDO_FN_ICMS below, it reaches the line only in layouts before "004".
    QString MODO_CIAP;
    Currency SALDO_IN_ICMS, SALDO_FN_ICMS, SOM_PARC, VL_TRIB_EXP, VL_TOTAL;
    NumeroExato IND_PER_SAI;
    Currency ICMS_APROP, SOM_ICMS_OC;
    TOrtaRegistroList<TRegistroG125> RegistroG125;
};

class TRegistroG001 : public TOpenBlocos {
public:
    TOrtaRegistroList<TRegistroG110> RegistroG110;
};

class TRegistroG990 {
public:
    int QTD_LIN_G = 0;
};

// Block G of the EFD ICMS/IPI file.
class TBloco_G : public TBlocoFiscal {
public:
    // The virtual call runs TBloco_G's own version here, so both record pointers are set as soon
    // as the object exists.
    TBloco_G() : TBlocoFiscal('G') { CriaRegistros(); }

    // Replaces both records, which destroys the previous tree along with any pointer a New method
    // returned from it. The counts are reset with it, so they don't mix two runs.
    void CriaRegistros() override {
        FRegistroG001 = std::make_unique<TRegistroG001>();
        FRegistroG990 = std::make_unique<TRegistroG990>();
        ZeraContagem();
    }
    // Leaves both pointers null. The New methods, Abertura and QtdLinhas dereference them, so
    // CriaRegistros must run before any of these is used again. The line counts are not reset
    // here.
    void LiberaRegistros() override {
        FRegistroG001.reset();
        FRegistroG990.reset();
    }

    TRegistroG001* RegistroG001New() { return FRegistroG001.get(); }
    TRegistroG110* RegistroG110New() { return FRegistroG001->RegistroG110.New(); }
    TRegistroG125* RegistroG125New() {
        return UltimoPai<Erro>(FRegistroG001->RegistroG110, "G125", "G110")->RegistroG125.New();
    }
    TRegistroG126* RegistroG126New() { return G125("G126")->RegistroG126.New(); }
    TRegistroG130* RegistroG130New() { return G125("G130")->RegistroG130.New(); }
    // Uses the last G130 of the last G125. After a new G125, a G130 has to come before the next
    // G140.
    TRegistroG140* RegistroG140New() {
        return UltimoPai<Erro>(G125("G140")->RegistroG130, "G140", "G130")->RegistroG140.New();
    }

    TRegistroG001* RegistroG001() const { return FRegistroG001.get(); }
    TRegistroG990* RegistroG990() const { return FRegistroG990.get(); }

    void WriteRegistroG001() {
        WriteAbertura();
        WriteRegistros();
    }
    void WriteRegistroG990() { WriteFechamento(); }

    TOpenBlocos& Abertura() override { return *FRegistroG001; }
    // A reference into G990, so the count is stored in the closing record itself.
    int& QtdLinhas() override { return FRegistroG990->QTD_LIN_G; }

    // This and the counters below read the lines counted for a register, not the size of a list in
    // the tree.
    int RegistroG110Count() const { return LinhasDoRegistro("G110"); }
    int RegistroG125Count() const { return LinhasDoRegistro("G125"); }
    int RegistroG126Count() const { return LinhasDoRegistro("G126"); }
    int RegistroG130Count() const { return LinhasDoRegistro("G130"); }
    int RegistroG140Count() const { return LinhasDoRegistro("G140"); }

protected:
    void WriteArvore() override;
    std::span<const char* const> OrdemCenso() const override {
        // Static storage is required, because the returned span only points at the array and would
        // dangle if the array were an ordinary local.
        static constexpr const char* kOrdem[] = {"G001", "G110", "G125", "G126", "G130", "G140", "G990"};
        return kOrdem;
    }

private:
    // The last G125 of the last G110; a missing level raises naming it.
    TRegistroG125* G125(const char* filho) const {
        return UltimoPai<Erro>(UltimoPai<Erro>(FRegistroG001->RegistroG110, filho, "G110")->RegistroG125,
                               filho, "G125");
    }

    std::unique_ptr<TRegistroG001> FRegistroG001;
    std::unique_ptr<TRegistroG990> FRegistroG990;
};

} // namespace ortaga::fiscal::sped::efd
