/*
 * Holds the register tree of block K in memory and drives writing it out. A caller adds a K100
 * period first and then its children; below K100 the New methods append under the parent added
 * last, so the order of calls alone decides where a record lands. K001 is the root and holds the
 * single K010 and the list of periods, while K990 keeps the line count outside that tree. The
 * layout version and K010's indicator together decide whether the registers of the full layout are
 * left out.
 */
#pragma once

#include "OrtaEFDBloco.h"

#include <memory>

// Block K of the EFD ICMS/IPI file: production and stock control. Unlike the other blocks its writers
// check dates and quantities and raise, ending the generation, when one breaks a rule.
namespace ortaga::fiscal::sped::efd {

class TRegistroK010 {
public:
    // The simplified layout is the starting value, so a caller that never touches K010 does not
    // get the full layout.
    TOrtaIndTipoLeiaute IND_TIPO_LEIAUTE = itlSimplificado;
};

class TRegistroK200 {
public:
    QDate DT_EST;
    QString COD_ITEM;
    NumeroExato QTD;
    // Preset to the first member, so a record on which nobody sets it counts as the informant's
    // own stock in its own hands.
    TOrtaIndEstoque IND_EST = estPropInformantePoder;
    QString COD_PART;
};

class TRegistroK215 {
public:
    QString COD_ITEM_DES;
    NumeroExato QTD_DES;
};

class TRegistroK210 {
public:
    QDate DT_INI_OS, DT_FIN_OS;
    QString COD_DOC_OS, COD_ITEM_ORI;
    NumeroExato QTD_ORI;
    TOrtaRegistroList<TRegistroK215> RegistroK215;
};

class TRegistroK220 {
public:
    QDate DT_MOV;
    QString COD_ITEM_ORI, COD_ITEM_DEST;
    NumeroExato QTD, QTD_DEST;
};

// Consumption of a production (K235) or of a production by third parties (K255).
class TRegistroK235 {
public:
    QDate DT_SAIDA;
    QString COD_ITEM;
    NumeroExato QTD;
    QString COD_INS_SUBST;
};

class TRegistroK230 {
public:
    QDate DT_INI_OP, DT_FIN_OP;
    QString COD_DOC_OP, COD_ITEM;
    NumeroExato QTD_ENC;
    TOrtaRegistroList<TRegistroK235> RegistroK235;
};

// Same shape as K235 except for the name of the date, yet a separate type, so code written for
// K235 records cannot take these.
class TRegistroK255 {
public:
    QDate DT_CONS;
    QString COD_ITEM;
    NumeroExato QTD;
    QString COD_INS_SUBST;
};

class TRegistroK250 {
public:
    QDate DT_PROD;
    QString COD_ITEM;
    NumeroExato QTD;
    TOrtaRegistroList<TRegistroK255> RegistroK255;
};

class TRegistroK265 {
public:
    QString COD_ITEM;
    NumeroExato QTD_CONS, QTD_RET;
};

class TRegistroK260 {
public:
    QString COD_OP_OS, COD_ITEM;
    QDate DT_SAIDA;
    NumeroExato QTD_SAIDA;
    // A QDate left unset is null, which keeps a record without a return date distinct from one
    // that has it.
    QDate DT_RET;
    NumeroExato QTD_RET;
    TOrtaRegistroList<TRegistroK265> RegistroK265;
};

class TRegistroK275 {
public:
    QString COD_ITEM;
    // Upward and downward corrections have a field each instead of one signed quantity.
    NumeroExato QTD_COR_POS, QTD_COR_NEG;
    QString COD_INS_SUBST;
};

class TRegistroK270 {
public:
    QDate DT_INI_AP, DT_FIN_AP;
    QString COD_OP_OS, COD_ITEM;
    NumeroExato QTD_COR_POS, QTD_COR_NEG;
    QString ORIGEM;
    TOrtaRegistroList<TRegistroK275> RegistroK275;
};

class TRegistroK280 {
public:
    QDate DT_EST;
    QString COD_ITEM;
    NumeroExato QTD_COR_POS, QTD_COR_NEG;
    TOrtaIndEstoque IND_EST = estPropInformantePoder;
    QString COD_PART;
};

// Item and quantity of a joint production (K291, K292, K301, K302).
class TRegistroK291 {
public:
    QString COD_ITEM;
    NumeroExato QTD;
};
using TRegistroK292 = TRegistroK291;
using TRegistroK301 = TRegistroK291;
using TRegistroK302 = TRegistroK291;

// K291 and K292 are aliases of one type, so the compiler cannot notice a record put into the wrong
// one of the two lists.
class TRegistroK290 {
public:
    QDate DT_INI_OP, DT_FIN_OP;
    QString COD_DOC_OP;
    TOrtaRegistroList<TRegistroK291> RegistroK291;
    TOrtaRegistroList<TRegistroK292> RegistroK292;
};

class TRegistroK300 {
public:
    QDate DT_PROD;
    TOrtaRegistroList<TRegistroK301> RegistroK301;
    TOrtaRegistroList<TRegistroK302> RegistroK302;
};

class TRegistroK100 {
public:
    QDate DT_INI, DT_FIN;
    TOrtaRegistroList<TRegistroK200> RegistroK200;
    TOrtaRegistroList<TRegistroK210> RegistroK210;
    TOrtaRegistroList<TRegistroK220> RegistroK220;
    TOrtaRegistroList<TRegistroK230> RegistroK230;
    TOrtaRegistroList<TRegistroK250> RegistroK250;
    TOrtaRegistroList<TRegistroK260> RegistroK260;
    TOrtaRegistroList<TRegistroK270> RegistroK270;
    TOrtaRegistroList<TRegistroK280> RegistroK280;
    TOrtaRegistroList<TRegistroK290> RegistroK290;
    TOrtaRegistroList<TRegistroK300> RegistroK300;
};

class TRegistroK001 : public TOpenBlocos {
public:
    // Held by value: one K010 exists as long as its K001 does, and reaching it needs no search for
    // a parent.
    TRegistroK010 RegistroK010;
    TOrtaRegistroList<TRegistroK100> RegistroK100;
};

class TRegistroK990 {
public:
    int QTD_LIN_K = 0;
};

// Block K of the EFD ICMS/IPI file.
class TBloco_K : public TBlocoFiscal {
    // The last K100 and the last register of one of its lists; a missing level raises naming it.
    TRegistroK100* K100(const char* filho) const {
        return UltimoPai<Erro>(FRegistroK001->RegistroK100, filho, "K100");
    }
    // Walks two levels: the last K100, then the last entry of the list that the member pointer
    // selects in it. For K215 it is called with the K210 list, so a block without periods fails on
    // K100, and a period without a K210 fails on K210.
    template <class L> auto* Ultimo(L TRegistroK100::*lista, const char* filho, const char* pai) const {
        return UltimoPai<Erro>(K100(filho)->*lista, filho, pai);
    }

public:
    // A virtual call made in a constructor runs this class's own version, so a class derived from
    // this one would not have its override called here.
    TBloco_K() : TBlocoFiscal('K') { CriaRegistros(); }

    // Calling it again starts an empty block: the old K001 and K990 are destroyed, and pointers
    // obtained to them or to K010 become invalid. The counts are cleared with them so that they do
    // not describe registers that are gone.
    void CriaRegistros() override {
        FRegistroK001 = std::make_unique<TRegistroK001>();
        FRegistroK990 = std::make_unique<TRegistroK990>();
        ZeraContagem();
    }
    void LiberaRegistros() override {
        FRegistroK001.reset();
        FRegistroK990.reset();
    }

    // Creates nothing, despite the New: it hands out the K001 made by CriaRegistros, and the block
    // keeps ownership.
    TRegistroK001* RegistroK001New() { return FRegistroK001.get(); }
    TRegistroK010* RegistroK010New() { return &FRegistroK001->RegistroK010; }
    // Later children go to this period, and an earlier period can no longer be extended through
    // the New methods.
    TRegistroK100* RegistroK100New() { return FRegistroK001->RegistroK100.New(); }
    TRegistroK200* RegistroK200New() { return K100("K200")->RegistroK200.New(); }
    TRegistroK210* RegistroK210New() { return K100("K210")->RegistroK210.New(); }
    TRegistroK215* RegistroK215New() {
        return Ultimo(&TRegistroK100::RegistroK210, "K215", "K210")->RegistroK215.New();
    }
    TRegistroK220* RegistroK220New() { return K100("K220")->RegistroK220.New(); }
    TRegistroK230* RegistroK230New() { return K100("K230")->RegistroK230.New(); }
    // Goes under the latest K230. With the calls K230, K235, K235, K230, K235, the first K230 gets
    // two consumptions and the second gets one.
    TRegistroK235* RegistroK235New() {
        return Ultimo(&TRegistroK100::RegistroK230, "K235", "K230")->RegistroK235.New();
    }
    TRegistroK250* RegistroK250New() { return K100("K250")->RegistroK250.New(); }
    TRegistroK255* RegistroK255New() {
        return Ultimo(&TRegistroK100::RegistroK250, "K255", "K250")->RegistroK255.New();
    }
    TRegistroK260* RegistroK260New() { return K100("K260")->RegistroK260.New(); }
    TRegistroK265* RegistroK265New() {
        return Ultimo(&TRegistroK100::RegistroK260, "K265", "K260")->RegistroK265.New();
    }
    TRegistroK270* RegistroK270New() { return K100("K270")->RegistroK270.New(); }
    TRegistroK275* RegistroK275New() {
        return Ultimo(&TRegistroK100::RegistroK270, "K275", "K270")->RegistroK275.New();
    }
    TRegistroK280* RegistroK280New() { return K100("K280")->RegistroK280.New(); }
    TRegistroK290* RegistroK290New() { return K100("K290")->RegistroK290.New(); }
    TRegistroK291* RegistroK291New() {
        return Ultimo(&TRegistroK100::RegistroK290, "K291", "K290")->RegistroK291.New();
    }
    // Shares its parent with K291: both look up the last K290, so the two kinds may be added in
    // any order as long as no new K290 comes between.
    TRegistroK292* RegistroK292New() {
        return Ultimo(&TRegistroK100::RegistroK290, "K292", "K290")->RegistroK292.New();
    }
    TRegistroK300* RegistroK300New() { return K100("K300")->RegistroK300.New(); }
    TRegistroK301* RegistroK301New() {
        return Ultimo(&TRegistroK100::RegistroK300, "K301", "K300")->RegistroK301.New();
    }
    TRegistroK302* RegistroK302New() {
        return Ultimo(&TRegistroK100::RegistroK300, "K302", "K300")->RegistroK302.New();
    }

    TRegistroK001* RegistroK001() const { return FRegistroK001.get(); }
    TRegistroK990* RegistroK990() const { return FRegistroK990.get(); }

    // The opener must go out before the registers it heads; the closing K990 has its own method,
    // to be called afterwards.
    void WriteRegistroK001() {
        WriteAbertura();
        WriteRegistros();
    }
    void WriteRegistroK990() { WriteFechamento(); }

    // Dereferences without a test, so the registers must exist: call it before LiberaRegistros or
    // after a new CriaRegistros.
    TOpenBlocos& Abertura() override { return *FRegistroK001; }
    // Returns a reference, so the base class can change K990's counter in place.
    int& QtdLinhas() override { return FRegistroK990->QTD_LIN_K; }

    // K010's indicator; the full layout when there is none.
    TOrtaIndTipoLeiaute TipoLeiaute() const {
        // The fallback applies only after LiberaRegistros, since an existing K001 always contains
        // a K010. A fresh block therefore answers itlSimplificado, and from vlVersao117 on
        // ValidacaoVersaoeLeiaute is true for it; with vlVersao116 it is false whatever the
        // indicator says.
        return FRegistroK001 ? FRegistroK001->RegistroK010.IND_TIPO_LEIAUTE : itlCompleto;
    }
    // True when the layout ("018" on) and the indicator leave out the registers of the full layout only.
    bool ValidacaoVersaoeLeiaute() const { return Versao() >= vlVersao117 && TipoLeiaute() != itlCompleto; }

// clang-format off
#define ORTA_CONTA_K(REG) \
    int Registro##REG##Count() const { return LinhasDoRegistro(#REG); }
    // Expands to RegistroK100Count(), which asks for the lines of "K100". The text is made from
    // the macro argument, so method name and register name cannot drift apart.
    ORTA_CONTA_K(K100)
    ORTA_CONTA_K(K200)
    ORTA_CONTA_K(K210)
    ORTA_CONTA_K(K215)
    ORTA_CONTA_K(K220)
    ORTA_CONTA_K(K230)
    ORTA_CONTA_K(K235)
    ORTA_CONTA_K(K250)
    ORTA_CONTA_K(K255)
    ORTA_CONTA_K(K260)
    ORTA_CONTA_K(K265)
    ORTA_CONTA_K(K270)
    ORTA_CONTA_K(K275)
    ORTA_CONTA_K(K280)
    ORTA_CONTA_K(K290)
    ORTA_CONTA_K(K291)
    ORTA_CONTA_K(K292)
    ORTA_CONTA_K(K300)
    ORTA_CONTA_K(K301)
    ORTA_CONTA_K(K302)
#undef ORTA_CONTA_K
    // clang-format on

protected:
    void WriteArvore() override;
    // A span does not own what it points to, so the array of names must outlive the use of the
    // result.
    std::span<const char* const> OrdemCenso() const override;

private:
    void WriteRegistroK100(const TRegistroK100& r);
    // The children of one K100, each with its own children; q is the number of decimals of a quantity and
    // so the simplified layout, which leaves the full-only registers out.
    void WriteRegistroK200(const TRegistroK100& r);
    void WriteRegistroK210(const TRegistroK100& r, int q);
    void WriteRegistroK220(const TRegistroK100& r, int q);
    void WriteRegistroK230(const TRegistroK100& r, int q, bool so);
    void WriteRegistroK250(const TRegistroK100& r, int q, bool so);
    void WriteRegistroK260(const TRegistroK100& r, int q);
    void WriteRegistroK270(const TRegistroK100& r, int q, bool so);
    void WriteRegistroK280(const TRegistroK100& r);
    void WriteRegistroK290(const TRegistroK100& r, int q, bool so);
    void WriteRegistroK300(const TRegistroK100& r, int q, bool so);
    // Serves K291, K292, K301 and K302, which are one type; the list cannot tell which register it
    // holds, so the name comes in as reg.
    void WriteItensK29x(const char* reg, const TOrtaRegistroList<TRegistroK291>& lista, int q);
    // The bounds of the file's period (register 0000, else the block's own).
    QDate InicioEfd() const;
    QDate FimEfd() const;

    // Both pointers are empty between LiberaRegistros and the next CriaRegistros.
    std::unique_ptr<TRegistroK001> FRegistroK001;
    std::unique_ptr<TRegistroK990> FRegistroK990;
};

} // namespace ortaga::fiscal::sped::efd
