/*
 * Holds the register tree of block 1 and the class that owns, fills and writes it. The caller asks
 * for registers through the New methods, which append to a list and return the entry to be filled
 * in; a child goes under the last parent created, so registers must be created in file order,
 * parent first. WriteRegistro1001 then writes the opening and the tree, and WriteRegistro1990
 * closes the block. CriaRegistros discards the old tree and starts an empty one.
 */
#pragma once

#include "OrtaEFDBloco.h"

#include <memory>

namespace ortaga::fiscal::sped {} // namespace ortaga::fiscal::sped

// Block 1 of the EFD ICMS/IPI file: obligation indicators and other information (1010 to 1400).
namespace ortaga::fiscal::sped::efd {

// The last four indicators depend on the layout: the GIAF ones are written from vlVersao112 and
// IND_REST_RESSARC_COMPL_ICMS from vlVersao113. In older layouts their values are ignored.
class TRegistro1010 {
public:
    QString IND_EXP, IND_CCRF, IND_COMB, IND_USINA, IND_VA, IND_EE, IND_CART, IND_FORM, IND_AER, IND_GIAF1,
        IND_GIAF3, IND_GIAF4, IND_REST_RESSARC_COMPL_ICMS;
};

// Child types stand ahead of their parents throughout, because the parent holds a list that names
// the child type.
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

// The enum fields start with a real code, so a register in which they are not set is still written
// with those codes and not with empty columns.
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
    // Its numeric value is an index into kTpChc in the source file, so the enum order matters here
    // and not just its names.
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

// Credit balance of one adjustment code, with the uses of that credit as children.
class TRegistro1200 {
public:
    QString COD_AJ_APUR;
    Currency SLD_CRED, CRED_APR, CRED_RECEB, CRED_UTIL, SLD_CRED_FIM;
    TOrtaRegistroList<TRegistro1210> Registro1210;
};

// Has the same five amounts as 1250, split by reason; the split is not checked against the parent.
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

// Readings of one nozzle, placed under its tank. The intervention fields are plain text and are
// written even when empty.
class TRegistro1320 {
public:
    QString NUM_BICO, NR_INTERV, MOT_INTERV, NOM_INTERV, CNPJ_INTERV, CPF_INTERV;
    NumeroExato VAL_FECHA, VAL_ABERT, VOL_AFERI, VOL_VENDAS;
};

// Movement of one tank. Volumes are NumeroExato rather than Currency, as in the 1300 parent and
// the 1320 children.
class TRegistro1310 {
public:
    QString NUM_TANQUE;
    NumeroExato ESTQ_ABERT, VOL_ENTR, VOL_DISP, VOL_SAIDAS, ESTQ_ESCR, VAL_AJ_PERDA, VAL_AJ_GANHO,
        FECH_FISICO;
    // Written only when the period starts in 2026 or later; for earlier periods a value set here
    // has no effect.
    int CAP_TANQUE = 0;
    TOrtaRegistroList<TRegistro1320> Registro1320;
};

// One product on one closing date. Its volumes are stored apart from those of the tanks and are
// not added up from them.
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

// Has two independent child lists; all 1360 entries are written ahead of the 1370 ones.
class TRegistro1350 {
public:
    QString SERIE, FABRICANTE, MODELO;
    TOrtaMedicao TIPO_MEDICAO = medAnalogico;
    TOrtaRegistroList<TRegistro1360> Registro1360;
    TOrtaRegistroList<TRegistro1370> Registro1370;
};

// One day of production. The members from COD_ITEM onwards reach the file only in newer layouts:
// COD_ITEM, TP_RESIDUO and QTD_RESIDUO from vlVersao113, the remaining quantities from
// vlVersao117.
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
    // Only one of the two item codes is written: COD_ITEM_IPM if it is not blank, otherwise
    // COD_ITEM.
    QString COD_ITEM, COD_ITEM_IPM, MUN;
    Currency VALOR;
};

// ---- 1500 to 1980: interstate electricity, card totals, documents used, air transport, other ICMS
// assessments and the incentive returns of Pernambuco.

class TRegistro1510 {
public:
    QString NUM_ITEM, COD_ITEM, COD_CLASS;
    NumeroExato QTD;
    QString UNID;
    Currency VL_ITEM, VL_DESC;
    QString CST_ICMS, CFOP;
    Currency VL_BC_ICMS, ALIQ_ICMS, VL_ICMS, VL_BC_ICMS_ST, ALIQ_ST, VL_ICMS_ST;
    TOrtaIndRec IND_REC = trPropria;
    QString COD_PART;
    Currency VL_PIS, VL_COFINS;
    QString COD_CTA;
};

// Some defaults stand for a real choice, such as sdRegular and ccComercial, while others stand for
// nothing chosen. A caller that leaves COD_CONS alone therefore declares the ccComercial class.
class TRegistro1500 {
public:
    QString IND_OPER, IND_EMIT, COD_PART, COD_MOD;
    TOrtaCodSit COD_SIT = sdRegular;
    QString SER, SUB;
    TOrtaClasseConsumo COD_CONS = ccComercial;
    QString NUM_DOC;
    QDate DT_DOC, DT_E_S;
    Currency VL_DOC, VL_DESC, VL_FORN, VL_SERV_NT, VL_TERC, VL_DA, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST,
        VL_ICMS_ST;
    QString COD_INF;
    Currency VL_PIS, VL_COFINS;
    // Starts as none given, which the writer turns into an empty column.
    TOrtaTpLigacao TP_LIGACAO = tlNenhum;
    TOrtaGrupoTensao COD_GRUPO_TENSAO = gtNenhum;
    TOrtaRegistroList<TRegistro1510> Registro1510;
};

class TRegistro1600 {
public:
    QString COD_PART;
    Currency TOT_CREDITO, TOT_DEBITO;
};

class TRegistro1601 {
public:
    QString COD_PART_IP, COD_PART_IT;
    Currency TOT_VS, TOT_ISS, TOT_OUTROS;
};

// Both numbers must consist of digits only, or the writer reports them; for a single cancelled
// document they are still both required.
class TRegistro1710 {
public:
    QString NUM_DOC_INI, NUM_DOC_FIN;
};

// Range of documents under one authorisation. The two range numbers and NUM_AUT are checked for
// digits when the block is written, not when they are assigned.
class TRegistro1700 {
public:
    TOrtaDispositivo COD_DISP = cdaFormSeguranca;
    QString COD_MOD, SER, SUB, NUM_DOC_INI, NUM_DOC_FIN, NUM_AUT;
    TOrtaRegistroList<TRegistro1710> Registro1710;
};

// IND_RAT is a ratio among amounts: it shares their type but is written through Num instead of
// Money.
class TRegistro1800 {
public:
    Currency VL_CARGA, VL_PASS, VL_FAT, IND_RAT, VL_ICMS_ANT, VL_BC_ICMS, VL_ICMS_APUR, VL_BC_ICMS_APUR,
        VL_DIF;
};

class TRegistro1922 {
public:
    QString NUM_DA, NUM_PROC, IND_PROC, PROC, TXT_COMPL;
};

class TRegistro1923 {
public:
    QString COD_PART, COD_MOD, SER, SUB, NUM_DOC;
    QDate DT_DOC;
    QString COD_ITEM;
    Currency VL_AJ_ITEM;
    QString CHV_DOCe;
};

// The link from 1922 and 1923 to their adjustment exists only through these lists, as neither
// child stores the adjustment code.
class TRegistro1921 {
public:
    QString COD_AJ_APUR, DESCR_COMPL_AJ;
    Currency VL_AJ_APUR;
    TOrtaRegistroList<TRegistro1922> Registro1922;
    TOrtaRegistroList<TRegistro1923> Registro1923;
};

class TRegistro1925 {
public:
    QString COD_INF_ADIC;
    Currency VL_INF_ADIC;
    QString DESCR_COMPL_AJ;
};

class TRegistro1926 {
public:
    QString COD_OR;
    Currency VL_OR;
    QDate DT_VCTO;
    QString COD_REC, NUM_PROC, IND_PROC, PROC, TXT_COMPL, MES_REF;
};

// Balances of one assessment with three child lists, written in the order 1921, 1925, 1926. The
// amounts are taken as given and not computed from the children.
class TRegistro1920 {
public:
    Currency VL_TOT_TRANSF_DEBITOS_OA, VL_TOT_AJ_DEBITOS_OA, VL_ESTORNOS_CRED_OA, VL_TOT_TRANSF_CREDITOS_OA,
        VL_TOT_AJ_CREDITOS_OA, VL_ESTORNOS_DEB_OA, VL_SLD_CREDOR_ANT_OA, VL_SLD_APURADO_OA, VL_TOT_DED,
        VL_ICMS_RECOLHER_OA, VL_SLD_CREDOR_TRANSP_OA, DEB_ESP_OA;
    TOrtaRegistroList<TRegistro1921> Registro1921;
    TOrtaRegistroList<TRegistro1925> Registro1925;
    TOrtaRegistroList<TRegistro1926> Registro1926;
};

class TRegistro1910 {
public:
    QDate DT_INI, DT_FIN;
    TOrtaRegistroList<TRegistro1920> Registro1920;
};

// The assessment periods hang below as 1910, and each period holds its own balances in 1920.
class TRegistro1900 {
public:
    QString IND_APUR_ICMS, DESCR_COMPL_OUT_APUR;
    TOrtaRegistroList<TRegistro1910> Registro1910;
};

// Like 1970, 1975 and 1980, it is written only for the state PE and from vlVersao112 on.
class TRegistro1960 {
public:
    QString IND_AP;
    Currency G1_01, G1_02, G1_03, G1_04, G1_05, G1_06, G1_07, G1_08, G1_09, G1_10, G1_11;
};

class TRegistro1975 {
public:
    Currency ALIQ_IMP_BASE, G3_10, G3_11, G3_12;
};

// G3_T is kept between G3_07 and G3_08, as in the written line.
class TRegistro1970 {
public:
    QString IND_AP;
    Currency G3_01, G3_02, G3_03, G3_04, G3_05, G3_06, G3_07, G3_T, G3_08, G3_09;
    TOrtaRegistroList<TRegistro1975> Registro1975;
};

class TRegistro1980 {
public:
    QString IND_AP;
    Currency G4_01, G4_02, G4_03, G4_04, G4_05, G4_06, G4_07, G4_08, G4_09, G4_10, G4_11, G4_12;
};

// Root of the tree. It holds the top-level lists only; deeper registers live inside their parents,
// so destroying this object releases the whole tree.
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
    TOrtaRegistroList<TRegistro1500> Registro1500;
    TOrtaRegistroList<TRegistro1600> Registro1600;
    TOrtaRegistroList<TRegistro1601> Registro1601;
    TOrtaRegistroList<TRegistro1700> Registro1700;
    TOrtaRegistroList<TRegistro1800> Registro1800;
    TOrtaRegistroList<TRegistro1900> Registro1900;
    TOrtaRegistroList<TRegistro1960> Registro1960;
    TOrtaRegistroList<TRegistro1970> Registro1970;
    TOrtaRegistroList<TRegistro1980> Registro1980;
};

class TRegistro1990 {
public:
    // QtdLinhas hands out a reference to this member, so the base class can change the total
    // directly.
    int QTD_LIN_1 = 0;
};

// All New methods except Registro1001New use the root without testing it, so they need a tree made
// by CriaRegistros. Pointers they return belong to that tree and must not be deleted by the
// caller, nor used after the tree is replaced or released.
class TBloco_1 : public TBlocoFiscal {
public:
    // During construction the virtual call resolves to the version in this class, so an override
    // in a derived class would not take part here.
    TBloco_1() : TBlocoFiscal('1') { CriaRegistros(); }

    // Can also be called again to start over: assigning the new objects destroys the previous
    // tree, and any register pointers kept from it become invalid.
    void CriaRegistros() override {
        FRegistro1001 = std::make_unique<TRegistro1001>();
        FRegistro1990 = std::make_unique<TRegistro1990>();
        // Comes last, when the objects that Abertura and QtdLinhas dereference both exist.
        ZeraContagem();
    }
    // Afterwards Registro1001 and Registro1990 return null, and CriaRegistros has to run before
    // registers can be added or the block written.
    void LiberaRegistros() override {
        FRegistro1001.reset();
        FRegistro1990.reset();
    }

    // The parent-missing errors of block 1 are of the general exception class.
    TRegistro1001* Registro1001New() { return FRegistro1001.get(); }
    TRegistro1010* Registro1010New() { return FRegistro1001->Registro1010.New(); }
    TRegistro1100* Registro1100New() { return FRegistro1001->Registro1100.New(); }
    // Uses the last 1100 in the list. To add children to an earlier 1100, create them before the
    // next 1100 is started, or go through the list of that register.
    TRegistro1105* Registro1105New() {
        return UltimoPai<Erro>(FRegistro1001->Registro1100, "1105", "1100")->Registro1105.New();
    }
    // Finds the last 1100, then the last 1105 inside it. If the newest 1100 has no 1105 yet, this
    // raises, even when an earlier 1100 has some.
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
    // Same two-step search: the nozzle goes under the last tank of the last 1300.
    TRegistro1320* Registro1320New() {
        return UltimoPai<Erro>(UltimoPai<Erro>(FRegistro1001->Registro1300, "1320", "1310")->Registro1310,
                               "1320", "1310")
            ->Registro1320.New();
    }
    TRegistro1350* Registro1350New() { return FRegistro1001->Registro1350.New(); }
    TRegistro1360* Registro1360New() {
        return UltimoPai<Erro>(FRegistro1001->Registro1350, "1360", "1350")->Registro1360.New();
    }
    // Depends only on the last 1350, not on a 1360, so seals and nozzles may be created in either
    // order.
    TRegistro1370* Registro1370New() {
        return UltimoPai<Erro>(FRegistro1001->Registro1350, "1370", "1350")->Registro1370.New();
    }
    TRegistro1390* Registro1390New() { return FRegistro1001->Registro1390.New(); }
    TRegistro1391* Registro1391New() {
        return UltimoPai<Erro>(FRegistro1001->Registro1390, "1391", "1390")->Registro1391.New();
    }
    TRegistro1400* Registro1400New() { return FRegistro1001->Registro1400.New(); }

    TRegistro1500* Registro1500New() { return FRegistro1001->Registro1500.New(); }
    TRegistro1510* Registro1510New() {
        return UltimoPai<Erro>(FRegistro1001->Registro1500, "1510", "1500")->Registro1510.New();
    }
    TRegistro1600* Registro1600New() { return FRegistro1001->Registro1600.New(); }
    TRegistro1601* Registro1601New() { return FRegistro1001->Registro1601.New(); }
    TRegistro1700* Registro1700New() { return FRegistro1001->Registro1700.New(); }
    TRegistro1710* Registro1710New() {
        return UltimoPai<Erro>(FRegistro1001->Registro1700, "1710", "1700")->Registro1710.New();
    }
    TRegistro1800* Registro1800New() { return FRegistro1001->Registro1800.New(); }
    TRegistro1900* Registro1900New() { return FRegistro1001->Registro1900.New(); }
    TRegistro1910* Registro1910New() {
        return UltimoPai<Erro>(FRegistro1001->Registro1900, "1910", "1900")->Registro1910.New();
    }
    // 1920 to 1926 hang under the last register of every level above; an empty level raises.
    TRegistro1920* Registro1920New() { return Ultimo1910("1920")->Registro1920.New(); }
    // The code passed down is that of the register being created, so an error names what the
    // caller asked for, whichever level turns out to be empty.
    TRegistro1921* Registro1921New() { return Ultimo1920("1921")->Registro1921.New(); }
    // Needs a 1921 within the newest 1920. Once a new 1920 is started, the adjustments of the
    // previous one can no longer receive children this way.
    TRegistro1922* Registro1922New() {
        return UltimoPai<Erro>(Ultimo1920("1922")->Registro1921, "1922", "1921")->Registro1922.New();
    }
    TRegistro1923* Registro1923New() {
        return UltimoPai<Erro>(Ultimo1920("1923")->Registro1921, "1923", "1921")->Registro1923.New();
    }
    // Attaches to the 1920 itself, so no 1921 has to exist first.
    TRegistro1925* Registro1925New() { return Ultimo1920("1925")->Registro1925.New(); }
    TRegistro1926* Registro1926New() { return Ultimo1920("1926")->Registro1926.New(); }
    TRegistro1960* Registro1960New() { return FRegistro1001->Registro1960.New(); }
    TRegistro1970* Registro1970New() { return FRegistro1001->Registro1970.New(); }
    TRegistro1975* Registro1975New() {
        return UltimoPai<Erro>(FRegistro1001->Registro1970, "1975", "1970")->Registro1975.New();
    }
    TRegistro1980* Registro1980New() { return FRegistro1001->Registro1980.New(); }

    // Being const, it still gives a modifiable root, because constness of the block does not
    // extend to what the unique_ptr points at.
    TRegistro1001* Registro1001() const { return FRegistro1001.get(); }
    TRegistro1990* Registro1990() const { return FRegistro1990.get(); }

    // The opening goes first because 1001 has to be the first line of the block; WriteRegistro1990
    // is a separate call for afterwards.
    void WriteRegistro1001() {
        WriteAbertura();
        WriteRegistros();
    }
    void WriteRegistro1990() { WriteFechamento(); }

    // Returns a reference, so the root object must exist at the time of the call.
    TOpenBlocos& Abertura() override { return *FRegistro1001; }
    int& QtdLinhas() override { return FRegistro1990->QTD_LIN_1; }

// clang-format off
#define ORTA_CONTA_1(REG) \
    int Registro##REG##Count() const { return LinhasDoRegistro(#REG); }
    // Each use declares one method, the number serving both as part of the name and, turned into a
    // string, as the argument: 1010 yields Registro1010Count, which returns
    // LinhasDoRegistro("1010"). The result does not come from the size of the lists in the tree.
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
    ORTA_CONTA_1(1500)
    ORTA_CONTA_1(1510)
    ORTA_CONTA_1(1600)
    ORTA_CONTA_1(1601)
    ORTA_CONTA_1(1700)
    ORTA_CONTA_1(1710)
    ORTA_CONTA_1(1800)
    ORTA_CONTA_1(1900)
    ORTA_CONTA_1(1910)
    ORTA_CONTA_1(1920)
    ORTA_CONTA_1(1921)
    ORTA_CONTA_1(1922)
    ORTA_CONTA_1(1923)
    ORTA_CONTA_1(1925)
    ORTA_CONTA_1(1926)
    ORTA_CONTA_1(1960)
    ORTA_CONTA_1(1970)
    ORTA_CONTA_1(1975)
    ORTA_CONTA_1(1980)
#undef ORTA_CONTA_1
    // clang-format on

protected:
    void WriteArvore() override;
    // Has to name each register that WriteArvore can produce.
    std::span<const char* const> OrdemCenso() const override;

private:
    // The argument filho is the code of the register being created and serves only the error. The
    // search takes the last 1900 and then its last 1910, raising at the first empty level.
    TRegistro1910* Ultimo1910(const char* filho) const {
        return UltimoPai<Erro>(UltimoPai<Erro>(FRegistro1001->Registro1900, filho, "1900")->Registro1910,
                               filho, "1910");
    }
    // Extends the search by one level. For Registro1921New it goes from the last 1900 to its last
    // 1910 to its last 1920.
    TRegistro1920* Ultimo1920(const char* filho) const {
        return UltimoPai<Erro>(Ultimo1910(filho)->Registro1920, filho, "1920");
    }
    // One writer per register of the block (with its children), called in the order of the file.
    void WriteRegistro1010();
    void WriteRegistro1100();
    void WriteRegistro1200();
    void WriteRegistro1250();
    void WriteRegistro1300();
    void WriteRegistro1350();
    void WriteRegistro1390();
    void WriteRegistro1400();
    void WriteRegistro1500();
    void WriteRegistro1600();
    void WriteRegistro1601();
    void WriteRegistro1700();
    void WriteRegistro1800();
    void WriteRegistro1900();
    // Covers 1975 as well, and is the one writer that WriteArvore calls under a condition.
    void WriteRegistro1960a1980();

    // Sole owner of the register tree; every other access goes through raw pointers or references
    // that do not keep it alive.
    std::unique_ptr<TRegistro1001> FRegistro1001;
    std::unique_ptr<TRegistro1990> FRegistro1990;
};

} // namespace ortaga::fiscal::sped::efd
