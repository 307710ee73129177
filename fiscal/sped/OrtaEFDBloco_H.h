/*
 * Keeps the stock inventory as a tree: H005 over H010 items, each with its H011, H020 and H030
 * details. The block class owns the tree, and its New methods attach to the last inventory and the
 * last item, so they must be called from the top down. WriteRegistroH001 emits the opening and the
 * tree, and WriteRegistroH990 closes the block afterwards.
 */
#pragma once

#include "OrtaEFDBloco.h"

#include <memory>

namespace ortaga::fiscal::sped {} // namespace ortaga::fiscal::sped

// Block H of the EFD ICMS/IPI file: the stock inventory.
namespace ortaga::fiscal::sped::efd {

class TRegistroH011 {
public:
    QString CNPJ;
};

class TRegistroH020 {
public:
    QString CST_ICMS;
    Currency BC_ICMS, VL_ICMS;
};

// The four values are written with six decimals each.
class TRegistroH030 {
public:
    NumeroExato VL_ICMS_OP, VL_BC_ICMS_ST, VL_ICMS_ST, VL_FCP;
};

class TRegistroH010 {
public:
    QString COD_ITEM, UNID;
    NumeroExato QTD, VL_UNIT;
    Currency VL_ITEM;
    // Stays at piInformante until set; COD_PART is a separate field and doesn't change it.
    TOrtaIndProp IND_PROP = piInformante;
    QString COD_PART, TXT_COMPL, COD_CTA;
    // Reaches the line only for periods starting in 2015 or later.
    NumeroExato VL_ITEM_IR;
    TOrtaRegistroList<TRegistroH011> RegistroH011;
    TOrtaRegistroList<TRegistroH020> RegistroH020;
    TOrtaRegistroList<TRegistroH030> RegistroH030;
};

// Adds a lookup by item code to the plain list. The inherited New still appends, and duplicate
// codes are not refused, so a caller that wants unique items asks LocalizaRegistro first.
class TRegistroH010List : public TOrtaRegistroList<TRegistroH010> {
public:
    // True when an item has exactly this code (case-sensitive).
    bool LocalizaRegistro(const QString& pCOD_ITEM) const {
        // Scans from the first item to the first match, so the cost grows with the list. An empty
        // list gives false, and an empty code matches an item whose COD_ITEM is still unset.
        for (const TRegistroH010& r : *this)
            if (r.COD_ITEM == pCOD_ITEM)
                return true;
        return false;
    }
};

class TRegistroH005 {
public:
    QDate DT_INV;
    Currency VL_INV;
    // The writer turns this into a two-digit code, except for profile D in old layouts, where it
    // writes "05" whatever is set here.
    TOrtaMotInv MOT_INV = miFinalPeriodo;
    TRegistroH010List RegistroH010;
};

class TRegistroH001 : public TOpenBlocos {
public:
    TOrtaRegistroList<TRegistroH005> RegistroH005;
};

class TRegistroH990 {
public:
    int QTD_LIN_H = 0;
};

class TBloco_H : public TBlocoFiscal {
public:
    TBloco_H() : TBlocoFiscal('H') { CriaRegistros(); }

    // Discards the whole previous tree, so pointers obtained from the New methods earlier become
    // invalid. The line counts restart with it.
    void CriaRegistros() override {
        FRegistroH001 = std::make_unique<TRegistroH001>();
        FRegistroH990 = std::make_unique<TRegistroH990>();
        ZeraContagem();
    }
    // After this the pointers are null, and CriaRegistros has to run before the block is filled or
    // written again.
    void LiberaRegistros() override {
        FRegistroH001.reset();
        FRegistroH990.reset();
    }

    // Returns the existing H001 rather than a new one.
    TRegistroH001* RegistroH001New() { return FRegistroH001.get(); }
    TRegistroH005* RegistroH005New() { return FRegistroH001->RegistroH005.New(); }
    // Names H005 as the missing parent, whereas the three methods below go through H010() and name
    // H010.
    TRegistroH010* RegistroH010New() {
        return UltimoPai<Erro>(FRegistroH001->RegistroH005, "H010", "H005")->RegistroH010.New();
    }
    TRegistroH011* RegistroH011New() { return H010("H011")->RegistroH011.New(); }
    TRegistroH020* RegistroH020New() { return H010("H020")->RegistroH020.New(); }
    TRegistroH030* RegistroH030New() { return H010("H030")->RegistroH030.New(); }

    TRegistroH001* RegistroH001() const { return FRegistroH001.get(); }
    TRegistroH990* RegistroH990() const { return FRegistroH990.get(); }

    void WriteRegistroH001() {
        WriteAbertura();
        WriteRegistros();
    }
    void WriteRegistroH990() { WriteFechamento(); }

    TOpenBlocos& Abertura() override { return *FRegistroH001; }
    // Gives the base class direct access to the counter in H990.
    int& QtdLinhas() override { return FRegistroH990->QTD_LIN_H; }

    int RegistroH005Count() const { return LinhasDoRegistro("H005"); }
    int RegistroH010Count() const { return LinhasDoRegistro("H010"); }
    int RegistroH011Count() const { return LinhasDoRegistro("H011"); }
    int RegistroH020Count() const { return LinhasDoRegistro("H020"); }
    int RegistroH030Count() const { return LinhasDoRegistro("H030"); }

protected:
    void WriteArvore() override;
    std::span<const char* const> OrdemCenso() const override;

private:
    // Last H010 of the last H005; a missing H005 is reported as a missing H010.
    TRegistroH010* H010(const char* filho) const {
        return UltimoPai<Erro>(UltimoPai<Erro>(FRegistroH001->RegistroH005, filho, "H010")->RegistroH010,
                               filho, "H010");
    }

    // Owns every record of the block; what the New methods return are plain pointers into this
    // tree.
    std::unique_ptr<TRegistroH001> FRegistroH001;
    std::unique_ptr<TRegistroH990> FRegistroH990;
};

} // namespace ortaga::fiscal::sped::efd
