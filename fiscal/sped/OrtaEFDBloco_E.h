/*
 * Holds the records of block E in memory as a tree and gives the block class the means to fill it
 * and write it out. Callers build the tree from the top down: each New method appends to the most
 * recently added parent, so the order of the calls decides where a record lands. Four branches
 * hang from E001: E100, E200, E300 and E500. Registers of the same shape share one class through
 * aliases, which lets one line writer serve several of them. Writing runs from WriteRegistroE001,
 * which emits the opening and the tree, to WriteRegistroE990, which closes the block.
 */
#pragma once

#include "OrtaEFDBloco.h"

#include <memory>

namespace ortaga::fiscal::sped {} // namespace ortaga::fiscal::sped

// Block E of the EFD ICMS/IPI file: ICMS, ICMS-ST, interstate difference and IPI assessments.
namespace ortaga::fiscal::sped::efd {

// Information of an adjustment (E112, E230, E312).
class TRegistroE112 {
public:
    QString NUM_DA, NUM_PROC;
    // Stays at opSefaz until the caller sets it, also when NUM_PROC is left empty.
    TOrtaOrigemProcesso IND_PROC = opSefaz;
    QString PROC, TXT_COMPL;
};
using TRegistroE230 = TRegistroE112;
using TRegistroE312 = TRegistroE112;

// Documents of an adjustment (E113, E240, E531).
class TRegistroE113 {
public:
    QString COD_PART, COD_MOD, SER, SUB, NUM_DOC;
    QDate DT_DOC;
    QString CHV_NFE, COD_ITEM;
    Currency VL_AJ_ITEM;
};
using TRegistroE240 = TRegistroE113;
using TRegistroE531 = TRegistroE113;

// Differs from E113 by the key field CHV_DOCe, and is an unrelated type, so an E313 can't be
// passed to WriteDocumento, which takes a TRegistroE113.
class TRegistroE313 {
public:
    QString COD_PART, COD_MOD, SER, SUB, NUM_DOC, CHV_DOCe;
    QDate DT_DOC;
    QString COD_ITEM;
    Currency VL_AJ_ITEM;
};

// Adjustments of an assessment, with their information and documents.
class TRegistroE111 {
public:
    QString COD_AJ_APUR, DESCR_COMPL_AJ;
    Currency VL_AJ_APUR;
    TOrtaRegistroList<TRegistroE112> RegistroE112;
    TOrtaRegistroList<TRegistroE113> RegistroE113;
};

// Has the same first three fields as E111 and E311, but is a type of its own because its child
// lists have other names. Code meant for all three has to be a template, as WriteAjuste is.
class TRegistroE220 {
public:
    QString COD_AJ_APUR, DESCR_COMPL_AJ;
    Currency VL_AJ_APUR;
    TOrtaRegistroList<TRegistroE230> RegistroE230;
    TOrtaRegistroList<TRegistroE240> RegistroE240;
};

class TRegistroE311 {
public:
    QString COD_AJ_APUR, DESCR_COMPL_AJ;
    Currency VL_AJ_APUR;
    TOrtaRegistroList<TRegistroE312> RegistroE312;
    // The documents of E311 are of the separate type TRegistroE313, while its information list
    // reuses the E112 class through an alias.
    TOrtaRegistroList<TRegistroE313> RegistroE313;
};

class TRegistroE115 {
public:
    QString COD_INF_ADIC;
    Currency VL_INF_ADIC;
    QString DESCR_COMPL_AJ;
};

// Obligations to pay (E116, E250, E316).
class TRegistroE116 {
public:
    QString COD_OR;
    Currency VL_OR;
    QDate DT_VCTO;
    QString COD_REC, NUM_PROC;
    TOrtaOrigemProcesso IND_PROC = opSefaz;
    QString PROC, TXT_COMPL, MES_REF;
};
using TRegistroE250 = TRegistroE116;
using TRegistroE316 = TRegistroE116;

// Totals of one ICMS assessment, with the adjustments, extra information and obligations below it.
// The amounts are plain fields: nothing in this class derives or cross-checks them, so the caller
// supplies consistent figures.
class TRegistroE110 {
public:
    Currency VL_TOT_DEBITOS, VL_AJ_DEBITOS, VL_TOT_AJ_DEBITOS, VL_ESTORNOS_CRED, VL_TOT_CREDITOS,
        VL_AJ_CREDITOS, VL_TOT_AJ_CREDITOS, VL_ESTORNOS_DEB, VL_SLD_CREDOR_ANT, VL_SLD_APURADO, VL_TOT_DED,
        VL_ICMS_RECOLHER, VL_SLD_CREDOR_TRANSPORTAR, DEB_ESP;
    TOrtaRegistroList<TRegistroE111> RegistroE111;
    TOrtaRegistroList<TRegistroE115> RegistroE115;
    TOrtaRegistroList<TRegistroE116> RegistroE116;
};

class TRegistroE100 {
public:
    QDate DT_INI, DT_FIN;
    // Held by value and not in a list, so each E100 has exactly one E110 from the moment it is
    // created.
    TRegistroE110 RegistroE110;
};

class TRegistroE210 {
public:
    // A new E210 says "no ST operation" until the caller changes this; filling in the amounts does
    // not switch it.
    TOrtaMovimentoST IND_MOV_ST = mstSemOperacaoST;
    Currency VL_SLD_CRED_ANT_ST, VL_DEVOL_ST, VL_RESSARC_ST, VL_OUT_CRED_ST, VL_AJ_CREDITOS_ST,
        VL_RETENCAO_ST, VL_OUT_DEB_ST, VL_AJ_DEBITOS_ST, VL_SLD_DEV_ANT_ST, VL_DEDUCOES_ST, VL_ICMS_RECOL_ST,
        VL_SLD_CRED_ST_TRANSPORTAR, DEB_ESP_ST;
    TOrtaRegistroList<TRegistroE220> RegistroE220;
    TOrtaRegistroList<TRegistroE250> RegistroE250;
};

// One UF and period. The E210 totals carry no UF themselves, so they belong to whichever E200 was
// last when they were added.
class TRegistroE200 {
public:
    QString UF;
    QDate DT_INI, DT_FIN;
    TOrtaRegistroList<TRegistroE210> RegistroE210;
};

// Keeps the DIFAL and FCP amounts side by side in one record. VL_RECOL and
// VL_SLD_CRED_TRANSPORTAR, without a suffix, are fields apart from their _DIFAL and _FCP
// namesakes, and setting one does not set the other.
class TRegistroE310 {
public:
    TOrtaMovimentoDIFAL IND_MOV_DIFAL = mDifalSemOperacaoICMS;
    Currency VL_SLD_CRED_ANT_DIF, VL_TOT_DEBITOS_DIFAL, VL_OUT_DEB_DIFAL, VL_TOT_CREDITOS_DIFAL,
        VL_OUT_CRED_DIFAL, VL_SLD_DEV_ANT_DIFAL, VL_DEDUCOES_DIFAL, DEB_ESP_DIFAL, VL_RECOL_DIFAL,
        VL_SLD_CRED_TRANSPORTAR_DIFAL, VL_SLD_CRED_ANT_FCP, VL_TOT_DEB_FCP, VL_OUT_DEB_FCP, VL_TOT_CRED_FCP,
        VL_OUT_CRED_FCP, VL_SLD_DEV_ANT_FCP, VL_DEDUCOES_FCP, VL_RECOL_FCP, VL_SLD_CRED_TRANSPORTAR_FCP,
        DEB_ESP_FCP, VL_RECOL, VL_SLD_CRED_TRANSPORTAR;
    TOrtaRegistroList<TRegistroE311> RegistroE311;
    TOrtaRegistroList<TRegistroE316> RegistroE316;
};

class TRegistroE300 {
public:
    QString UF;
    QDate DT_INI, DT_FIN;
    TOrtaRegistroList<TRegistroE310> RegistroE310;
};

class TRegistroE510 {
public:
    QString CFOP, CST_IPI;
    Currency VL_CONT_IPI, VL_BC_IPI, VL_IPI;
};

class TRegistroE530 {
public:
    // Starts as a debit, so a credit adjustment must set IND_AJ explicitly.
    TOrtaTipoAjuste IND_AJ = ajDebito;
    Currency VL_AJ;
    QString COD_AJ;
    TOrtaOrigemDocto IND_DOC = odPorcessoJudicial;
    QString NUM_DOC, DESCR_AJ;
    TOrtaRegistroList<TRegistroE531> RegistroE531;
};

class TRegistroE520 {
public:
    Currency VL_SD_ANT_IPI, VL_DEB_IPI, VL_CRED_IPI, VL_OD_IPI, VL_OC_IPI, VL_SC_IPI, VL_SD_IPI;
    TOrtaRegistroList<TRegistroE530> RegistroE530;
};

// E510 and E520 are siblings below the period. They may be added in either order, as both attach
// to the last E500.
class TRegistroE500 {
public:
    TOrtaApuracaoIPI IND_APUR = iaMensal;
    QDate DT_INI, DT_FIN;
    TOrtaRegistroList<TRegistroE510> RegistroE510;
    TOrtaRegistroList<TRegistroE520> RegistroE520;
};

// Root of the tree. The base TOpenBlocos makes it usable as the opening record that Abertura hands
// to the block base class.
class TRegistroE001 : public TOpenBlocos {
public:
    TOrtaRegistroList<TRegistroE100> RegistroE100;
    TOrtaRegistroList<TRegistroE200> RegistroE200;
    TOrtaRegistroList<TRegistroE300> RegistroE300;
    TOrtaRegistroList<TRegistroE500> RegistroE500;
};

class TRegistroE990 {
public:
    // Filled through the reference that QtdLinhas returns, not by the caller.
    int QTD_LIN_E = 0;
};

// Owns the tree and offers three groups of methods: the New methods that grow it, the Write
// methods that emit it, and the counters that tell how many lines of a register were written.
class TBloco_E : public TBlocoFiscal {
public:
    // While the constructor runs, the virtual call resolves to TBloco_E's own CriaRegistros, so a
    // class derived from this one can't replace the first creation through its override.
    TBloco_E() : TBlocoFiscal('E') { CriaRegistros(); }

    void CriaRegistros() override;
    void LiberaRegistros() override;

    // Despite the name it creates nothing: it returns the single E001 that the block already owns,
    // the same pointer as RegistroE001().
    TRegistroE001* RegistroE001New() { return FRegistroE001.get(); }
    TRegistroE100* RegistroE100New() { return FRegistroE001->RegistroE100.New(); }
    // Returns the E110 embedded in the last E100, so a second call for the same E100 gives the
    // same object with its values still in it. It names "E100" as the missing parent, unlike the
    // E110 helper.
    TRegistroE110* RegistroE110New() { return &E100("E110", "E100")->RegistroE110; }
    TRegistroE111* RegistroE111New() { return E110("E111")->RegistroE111.New(); }
    // Goes from the last E100 through its E110 to the last E111. To give an earlier adjustment
    // more information, add it before the next E111.
    TRegistroE112* RegistroE112New() {
        return UltimoPai<Erro>(E110("E112")->RegistroE111, "E112", "E111")->RegistroE112.New();
    }
    TRegistroE113* RegistroE113New() {
        return UltimoPai<Erro>(E110("E113")->RegistroE111, "E113", "E111")->RegistroE113.New();
    }
    TRegistroE115* RegistroE115New() { return E110("E115")->RegistroE115.New(); }
    TRegistroE116* RegistroE116New() { return E110("E116")->RegistroE116.New(); }
    TRegistroE200* RegistroE200New() { return FRegistroE001->RegistroE200.New(); }
    // Passes "E200" as the missing parent itself. The deeper methods go through E210(), which
    // reports a missing E200 under the name E210.
    TRegistroE210* RegistroE210New() {
        return UltimoPai<Erro>(FRegistroE001->RegistroE200, "E210", "E200")->RegistroE210.New();
    }
    TRegistroE220* RegistroE220New() { return E210("E220")->RegistroE220.New(); }
    TRegistroE230* RegistroE230New() { return E220("E230")->RegistroE230.New(); }
    // Resolves three levels: last E200, its last E210, its last E220. If a new E210 was added and
    // has no E220 yet, this raises for E220 and does not fall back to the previous E210.
    TRegistroE240* RegistroE240New() { return E220("E240")->RegistroE240.New(); }
    TRegistroE250* RegistroE250New() { return E210("E250")->RegistroE250.New(); }
    TRegistroE300* RegistroE300New() { return FRegistroE001->RegistroE300.New(); }
    TRegistroE310* RegistroE310New() {
        return UltimoPai<Erro>(FRegistroE001->RegistroE300, "E310", "E300")->RegistroE310.New();
    }
    TRegistroE311* RegistroE311New() { return E310("E311")->RegistroE311.New(); }
    TRegistroE312* RegistroE312New() { return E311("E312")->RegistroE312.New(); }
    TRegistroE313* RegistroE313New() { return E311("E313")->RegistroE313.New(); }
    TRegistroE316* RegistroE316New() { return E310("E316")->RegistroE316.New(); }
    TRegistroE500* RegistroE500New() { return FRegistroE001->RegistroE500.New(); }
    TRegistroE510* RegistroE510New() {
        return UltimoPai<Erro>(FRegistroE001->RegistroE500, "E510", "E500")->RegistroE510.New();
    }
    TRegistroE520* RegistroE520New() {
        return UltimoPai<Erro>(FRegistroE001->RegistroE500, "E520", "E500")->RegistroE520.New();
    }
    TRegistroE530* RegistroE530New() { return E520("E530")->RegistroE530.New(); }
    // Needs an E530 below the last E520 of the last E500. A fresh E520 starts with an empty list,
    // so its first E531 must follow an E530 of its own.
    TRegistroE531* RegistroE531New() {
        return UltimoPai<Erro>(E520("E531")->RegistroE530, "E531", "E530")->RegistroE531.New();
    }

    TRegistroE001* RegistroE001() const { return FRegistroE001.get(); }
    TRegistroE990* RegistroE990() const { return FRegistroE990.get(); }

    // The opening line goes first, then the registers. WriteRegistroE990 is a separate call that
    // has to come afterwards.
    void WriteRegistroE001() {
        WriteAbertura();
        WriteRegistros();
    }
    void WriteRegistroE990() { WriteFechamento(&EventosE990); }

    TOpenBlocos& Abertura() override { return *FRegistroE001; }
    // Returned by reference so that the base class updates the count inside E990 itself; both this
    // and Abertura need the records to exist.
    int& QtdLinhas() override { return FRegistroE990->QTD_LIN_E; }
    const TEventosRegistro* EventosFechamento() const override { return &EventosE990; }

    // Hooks around the E990 line; they survive LimpaRegistros.
    TEventosRegistro EventosE990;

// clang-format off
#define ORTA_CONTA_E(REG) \
    int Registro##REG##Count() const { return LinhasDoRegistro(#REG); }
    // Each use expands to one counter: ORTA_CONTA_E(E100) becomes RegistroE100Count(), which
    // returns LinhasDoRegistro("E100"). The counters report lines, not list sizes, and a new
    // register of the block needs its own entry here.
    ORTA_CONTA_E(E100)
    ORTA_CONTA_E(E110)
    ORTA_CONTA_E(E111)
    ORTA_CONTA_E(E112)
    ORTA_CONTA_E(E113)
    ORTA_CONTA_E(E115)
    ORTA_CONTA_E(E116)
    ORTA_CONTA_E(E200)
    ORTA_CONTA_E(E210)
    ORTA_CONTA_E(E220)
    ORTA_CONTA_E(E230)
    ORTA_CONTA_E(E240)
    ORTA_CONTA_E(E250)
    ORTA_CONTA_E(E300)
    ORTA_CONTA_E(E310)
    ORTA_CONTA_E(E311)
    ORTA_CONTA_E(E312)
    ORTA_CONTA_E(E313)
    ORTA_CONTA_E(E316)
    ORTA_CONTA_E(E500)
    ORTA_CONTA_E(E510)
    ORTA_CONTA_E(E520)
    ORTA_CONTA_E(E530)
    ORTA_CONTA_E(E531)
#undef ORTA_CONTA_E
    // clang-format on

protected:
    void WriteArvore() override;
    std::span<const char* const> OrdemCenso() const override;

private:
    // Parent lookups; the parent-missing errors of block E are of the general exception class.
    TRegistroE100* E100(const char* filho, const char* pai) const {
        return UltimoPai<Erro>(FRegistroE001->RegistroE100, filho, pai);
    }
    // A missing E100 is reported as a missing E110, since from the view of E111 and its siblings
    // the E110 is the direct parent.
    TRegistroE110* E110(const char* filho) const {
        return &E100(filho, "E110")->RegistroE110;
    }
    // The inner lookup takes the last E200 and the outer one its last E210. Both failures name
    // E210, so a caller adding an E250 too early reads the same parent in either case.
    TRegistroE210* E210(const char* filho) const {
        return UltimoPai<Erro>(UltimoPai<Erro>(FRegistroE001->RegistroE200, filho, "E210")->RegistroE210,
                               filho, "E210");
    }
    TRegistroE220* E220(const char* filho) const {
        return UltimoPai<Erro>(E210(filho)->RegistroE220, filho, "E220");
    }
    TRegistroE310* E310(const char* filho) const {
        return UltimoPai<Erro>(UltimoPai<Erro>(FRegistroE001->RegistroE300, filho, "E310")->RegistroE310,
                               filho, "E310");
    }
    TRegistroE311* E311(const char* filho) const {
        return UltimoPai<Erro>(E310(filho)->RegistroE311, filho, "E311");
    }
    // Works like E210 and E310: a missing E500 and a missing E520 both raise with the name E520.
    TRegistroE520* E520(const char* filho) const {
        return UltimoPai<Erro>(UltimoPai<Erro>(FRegistroE001->RegistroE500, filho, "E520")->RegistroE520,
                               filho, "E520");
    }

    void WriteRegistroE100(TRegistroE001* RegE001);
    void WriteRegistroE110(TRegistroE100* RegE100);
    void WriteRegistroE200(TRegistroE001* RegE001);
    void WriteRegistroE300(TRegistroE001* RegE001);
    void WriteRegistroE310(TRegistroE300* RegE300);
    void WriteRegistroE500(TRegistroE001* RegE001);
    // Lines shared by registers of the same shape.
    template <class A> void WriteAjuste(const char* reg, const A& r);
    // The aliased registers are one C++ type, so the type can't tell an E112 from an E230 or E312.
    // That is why the register code travels as the argument reg here and in the two methods below.
    void WriteInformacao(const char* reg, const TRegistroE112& r, bool procComoTexto);
    void WriteDocumento(const char* reg, const TRegistroE113& r, bool chaveAntesDoItem, bool chaveNoFim);
    void WriteObrigacao(const char* reg, const TRegistroE116& r, bool comMesRef);

    // Sole owner of the tree. The pointers returned by the New methods point into it and must not
    // be used once it is released or recreated.
    std::unique_ptr<TRegistroE001> FRegistroE001;
    std::unique_ptr<TRegistroE990> FRegistroE990;
};

} // namespace ortaga::fiscal::sped::efd
