/*
 * Holds block D in memory as a tree of plain record classes and gives the block class that fills,
 * writes and counts it. TRegistroD001 is the root; each record owns the lists of its children,
 * down to paths such as D350, D355, D365, D370. Callers fill the tree with the New methods, which
 * take no parent argument: the parent is looked up in the tree at the time of the call, so parents
 * have to be added before their children. WriteRegistroD001 then writes the opening and the
 * registers, and WriteRegistroD990 the closing. CriaRegistros starts again with an empty tree.
 */
#pragma once

#include "OrtaEFDBloco.h"

#include <memory>

// Block D of the EFD ICMS/IPI file: documents of transport services (D100 and its tree).
namespace ortaga::fiscal::sped::efd {

// Child of D100. It has no status of its own, and its three amounts are written whatever the
// COD_SIT of the document.
class TRegistroD101 {
public:
    Currency VL_FCP_UF_DEST, VL_ICMS_UF_DEST, VL_ICMS_UF_REM;
};

class TRegistroD120 {
public:
    QString COD_MUN_ORIG, COD_MUN_DEST, VEIC_ID, UF_ID;
};

// Item of a D100 document. Its D120 list is written right after the item's own line, before the
// next item.
class TRegistroD110 {
public:
    // A number here, while TRegistroD510 keeps its item number as text.
    int NUN_ITEM = 0;
    QString COD_ITEM;
    Currency VL_SERV, VL_OUT;
    TOrtaRegistroList<TRegistroD120> RegistroD120;
};

class TRegistroD130 {
public:
    QString COD_PART_CONSG, COD_PART_RED;
    // Used as an index into a code table when written, so the enum order must stay in step with
    // that table.
    TOrtaTipoFreteRedespacho IND_FRT_RED = frSemRedespacho;
    QString COD_MUN_ORIG, COD_MUN_DEST, VEIC_ID;
    Currency VL_LIQ_FRT, VL_SEC_CAT, VL_DESP, VL_PEDG, VL_OUT, VL_FRT;
    QString UF_ID;
};

class TRegistroD140 {
public:
    QString COD_PART_CONSG, COD_MUN_ORIG, COD_MUN_DEST;
    // Written as the number of the enum, as is IND_NAV below. Reordering either enum would change
    // the file.
    TOrtaTipoVeiculo IND_VEIC = tvEmbarcacao;
    QString VEIC_ID;
    TOrtaTipoNavegacao IND_NAV = tnInterior;
    QString VIAGEM;
    Currency VL_FRT_LIQ, VL_DESP_PORT, VL_DESP_CAR_DESC, VL_OUT, VL_FRT_BRT, VL_FRT_MM;
};

class TRegistroD150 {
public:
    QString COD_MUN_ORIG, COD_MUN_DEST, VEIC_ID, VIAGEM;
    // Position in a table of codes, not the code itself: position 3 is written as 9.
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

// Has two independent child lists. In the file all D161 lines come before the D162 lines, whatever
// the order in which they were added.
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
    // Read access only. Changes go through SetCFOP, which keeps punctuation out of the D190 line.
    const QString& CFOP() const { return FCFOP; }
    // Stored without the blanks and punctuation people write in a CFOP ("5.102" is 5102).
    void SetCFOP(const QString& Value);
    Currency ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_RED_BC;
    QString COD_OBS;

private:
    // Empty until SetCFOP is called. Never holds a blank, parenthesis, comma, hyphen, point or
    // slash coming from the setter.
    QString FCFOP;
};

// Grandchild of D100 through D195. TRegistroD737 has the same fields but is a separate type, so a
// field added here does not appear there.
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

// One transport document with the ten lists of its children. The writer decides the order of the
// lines, so the order of these lists has no effect on the file.
class TRegistroD100 {
public:
    TOrtaIndOper IND_OPER = tpEntradaAquisicao;
    TOrtaIndEmit IND_EMIT = edEmissaoPropria;
    QString COD_PART, COD_MOD;
    // Decides more than its own column: it controls how the amounts of the D100 line are written,
    // and with sdDoctoNumInutilizada the CHV_CTE column is left empty while the field keeps its
    // value.
    TOrtaCodSit COD_SIT = sdRegular;
    QString SER, SUB, NUM_DOC, CHV_CTE;
    QDate DT_DOC, DT_A_P;
    QString TP_CT_e, CHV_CTE_REF;
    Currency VL_DOC, VL_DESC;
    // The text written depends on the period as well as on this value, so one enum value may stand
    // for different codes in different files.
    TOrtaIndFrt IND_FRT = tfPorContaEmitente;
    Currency VL_SERV, VL_BC_ICMS, VL_ICMS, VL_NT;
    // COD_MUN_ORIG and COD_MUN_DEST reach the D100 line only when the period starts at k2018 or
    // later. Before that they are ignored, even if filled.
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

// ---- Passenger, communication and electronic service documents (D300 to D761).

class TRegistroD301 {
public:
    // TRegistroD411 is another name for this same type, so a field added here also appears under
    // D410, and overloads cannot tell the two apart.
    QString NUM_DOC_CANC;
};
using TRegistroD411 = TRegistroD301;

// Municipality of origin of tickets (D310 of D300, D420 of D400).
class TRegistroD310 {
public:
    QString COD_MUN_ORIG;
    Currency VL_SERV, VL_BC_ICMS, VL_ICMS;
};
using TRegistroD420 = TRegistroD310;

class TRegistroD300 {
public:
    // CFOP is a plain field here, without the cleaning of TRegistroD190::SetCFOP: "5.102" is
    // stored with its point.
    QString COD_MOD, SER, SUB, NUM_DOC_INI, NUM_DOC_FIN, CST_ICMS, CFOP;
    Currency ALIQ_ICMS;
    QDate DT_DOC;
    Currency VL_OPR, VL_DESC, VL_SERV, VL_SEG, VL_OUT_DESP, VL_BC_ICMS, VL_ICMS, VL_RED_BC;
    QString COD_OBS, COD_CTA;
    TOrtaRegistroList<TRegistroD301> RegistroD301;
    TOrtaRegistroList<TRegistroD310> RegistroD310;
};

class TRegistroD360 {
public:
    Currency VL_PIS, VL_COFINS;
};

class TRegistroD370 {
public:
    QString COD_MUN_ORIG;
    Currency VL_SERV;
    qint64 QTD_BILH = 0;
    Currency VL_BC_ICMS, VL_ICMS;
};

// Lies between D355 and D370: each totalizer keeps its own D370 list.
class TRegistroD365 {
public:
    QString COD_TOT_PAR;
    Currency VLR_ACUM_TOT;
    QString NR_TOT, DESCR_NR_TOT;
    TOrtaRegistroList<TRegistroD370> RegistroD370;
};

class TRegistroD390 {
public:
    QString CST_ICMS, CFOP;
    Currency ALIQ_ICMS, VL_OPR, VL_BC_ISSQN, ALIQ_ISSQN, VL_ISSQN, VL_BC_ICMS, VL_ICMS;
    QString COD_OBS;
};

// Has three child lists side by side, of which only D365 goes one level deeper, to D370.
class TRegistroD355 {
public:
    QDate DT_DOC;
    // Counters are 64-bit and start at zero, so an unset counter cannot be told from a real 0.
    qint64 CRO = 0, CRZ = 0, NUM_COO_FIN = 0;
    Currency GT_FIN, VL_BRT;
    TOrtaRegistroList<TRegistroD360> RegistroD360;
    TOrtaRegistroList<TRegistroD365> RegistroD365;
    TOrtaRegistroList<TRegistroD390> RegistroD390;
};

class TRegistroD350 {
public:
    QString COD_MOD, ECF_MOD, ECF_FAB, ECF_CX;
    TOrtaRegistroList<TRegistroD355> RegistroD355;
};

class TRegistroD410 {
public:
    QString COD_MOD, SER, SUB, NUM_DOC_INI, NUM_DOC_FIN;
    QDate DT_DOC;
    QString CST_ICMS, CFOP;
    Currency ALIQ_ICMS, VL_OPR, VL_DESC, VL_SERV, VL_BC_ICMS, VL_ICMS;
    TOrtaRegistroList<TRegistroD411> RegistroD411;
};

// D410 and D420 both hang directly from this record; D411 hangs from D410.
class TRegistroD400 {
public:
    QString COD_PART, COD_MOD;
    TOrtaCodSit COD_SIT = sdRegular;
    QString SER, SUB, NUM_DOC;
    QDate DT_DOC;
    Currency VL_DOC, VL_DESC, VL_SERV, VL_BC_ICMS, VL_ICMS, VL_PIS, VL_COFINS;
    QString COD_CTA;
    TOrtaRegistroList<TRegistroD410> RegistroD410;
    TOrtaRegistroList<TRegistroD420> RegistroD420;
};

class TRegistroD510 {
public:
    QString NUM_ITEM, COD_ITEM, COD_CLASS;
    // Quantities use NumeroExato here and in TRegistroD610, not the Currency of the amounts.
    NumeroExato QTD;
    QString UNID;
    Currency VL_ITEM, VL_DESC;
    QString CST_ICMS, CFOP;
    Currency VL_BC_ICMS, ALIQ_ICMS, VL_ICMS, VL_BC_ICMS_UF, VL_ICMS_UF;
    TOrtaIndReceita IND_REC = recServicoPrestado;
    QString COD_PART;
    Currency VL_PIS, VL_COFINS;
    QString COD_CTA;
};

class TRegistroD530 {
public:
    TOrtaServicoPrestado IND_SERV = spTelefonia;
    QDate DT_INI_SERV, DT_FIN_SERV;
    QString PER_FISCAL, COD_AREA, TERMINAL;
};

// Analytic total of a communication document (D590, D690, D696).
class TRegistroD590 {
public:
    // These fields serve D590, D690 and D696 at once, so a change here touches all three
    // registers.
    QString CST_ICMS, CFOP;
    Currency ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_UF, VL_ICMS_UF, VL_RED_BC;
    QString COD_OBS;
};
using TRegistroD690 = TRegistroD590;

class TRegistroD500 {
public:
    TOrtaIndOper IND_OPER = tpEntradaAquisicao;
    TOrtaIndEmit IND_EMIT = edEmissaoPropria;
    QString COD_PART, COD_MOD;
    TOrtaCodSit COD_SIT = sdRegular;
    QString SER, SUB, NUM_DOC;
    QDate DT_DOC, DT_A_P;
    Currency VL_DOC, VL_DESC, VL_SERV, VL_SERV_NT, VL_TERC, VL_DA, VL_BC_ICMS, VL_ICMS;
    QString COD_INF;
    Currency VL_PIS, VL_COFINS;
    QString COD_CTA;
    TOrtaTpAssinante TP_ASSINANTE = assNenhum;
    TOrtaRegistroList<TRegistroD510> RegistroD510;
    TOrtaRegistroList<TRegistroD530> RegistroD530;
    TOrtaRegistroList<TRegistroD590> RegistroD590;
};

// The published layout's 17 fields after the register code; what the consolidation's items carry beyond the
// class, item, quantity, unit and value defaults to empty codes and zero amounts.
class TRegistroD610 {
public:
    // Numeric, while COD_CLASS in TRegistroD510 is text. Leading zeros are not kept.
    qint64 COD_CLASS = 0;
    QString COD_ITEM;
    NumeroExato QTD;
    QString UNID;
    Currency VL_ITEM, VL_DESC;
    QString CST_ICMS, CFOP;
    Currency ALIQ_ICMS, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_UF, VL_ICMS_UF, VL_RED_BC, VL_PIS, VL_COFINS;
    QString COD_CTA;
};

class TRegistroD600 {
public:
    QString COD_MOD, COD_MUN, SER;
    // SUB is a number here, unlike the text field of D100 and D500: "001" can only be held as 1.
    qint64 SUB = 0, COD_CONS = 0, QTD_CONS = 0;
    QDate DT_DOC;
    Currency VL_DOC, VL_DESC, VL_SERV, VL_SERV_NT, VL_TERC, VL_DA, VL_BC_ICMS, VL_ICMS, VL_PIS, VL_COFINS;
    TOrtaRegistroList<TRegistroD610> RegistroD610;
    TOrtaRegistroList<TRegistroD690> RegistroD690;
};

class TRegistroD697 {
public:
    QString UF;
    Currency VL_BC_ICMS, VL_ICMS;
};

// Adds the D697 list to the D590 fields. It can be passed wherever a TRegistroD590 reference is
// expected, but through that reference the list is out of reach.
class TRegistroD696 : public TRegistroD590 {
public:
    TOrtaRegistroList<TRegistroD697> RegistroD697;
};

class TRegistroD695 {
public:
    QString COD_MOD, SER;
    qint64 NRO_ORD_INI = 0, NRO_ORD_FIN = 0;
    QDate DT_DOC_INI, DT_DOC_FIN;
    QString NOM_MEST, CHV_COD_DIG;
    TOrtaRegistroList<TRegistroD696> RegistroD696;
};

class TRegistroD731 {
public:
    // The type is shared by D731 and D761, which lets WriteAnaliticoD730 take the list of either
    // one.
    Currency VL_FCP_OP;
};
using TRegistroD761 = TRegistroD731;

// Fields of the analytic totals of an electronic communication invoice (D730 of D700, D760 of D750).
class TAnaliticoD730 {
public:
    QString CST_ICMS, CFOP;
    Currency ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_RED_BC;
    QString COD_OBS;
};

// The list is kept out of the common base, so code that works on TAnaliticoD730 has to receive it
// separately.
class TRegistroD730 : public TAnaliticoD730 {
public:
    TOrtaRegistroList<TRegistroD731> RegistroD731;
};

class TRegistroD760 : public TAnaliticoD730 {
public:
    TOrtaRegistroList<TRegistroD761> RegistroD761;
};

class TRegistroD737 {
public:
    QString COD_AJ, DESCR_COMPL_AJ, COD_ITEM;
    Currency VL_BC_ICMS, ALIQ_ICMS, VL_ICMS, VL_OUTROS;
};

// Same shape as TRegistroD195, but its children are TRegistroD737, so the two lists cannot be
// exchanged.
class TRegistroD735 {
public:
    QString COD_OBS, TXT_COMPL;
    TOrtaRegistroList<TRegistroD737> RegistroD737;
};

class TRegistroD700 {
public:
    TOrtaIndOper IND_OPER = tpEntradaAquisicao;
    TOrtaIndEmit IND_EMIT = edEmissaoPropria;
    QString COD_PART, COD_MOD;
    TOrtaCodSit COD_SIT = sdRegular;
    Currency DED;
    QString SER, NUM_DOC;
    QDate DT_DOC, DT_E_S;
    Currency VL_DOC, VL_DESC, VL_SERV, VL_SERV_NT, VL_TERC, VL_DA, VL_BC_ICMS, VL_ICMS;
    QString COD_INF;
    Currency VL_PIS, VL_COFINS;
    QString CHV_DOCe;
    // Starts as ffcNaoDefinida, so a caller that leaves it alone can be told from one that chose a
    // purpose.
    TOrtaFinEmissaoFaturaEletronica FIN_DOCe = ffcNaoDefinida;
    TOrtaTipoFaturamentoDocumentoEletronico TIP_FAT = tfdeFaturamentoNormal;
    QString COD_MOD_DOC_REF, CHV_DOCe_REF, HASH_DOC_REF, SER_DOC_REF, NUM_DOC_REF, MES_DOC_REF, COD_MUN_DEST;
    TOrtaRegistroList<TRegistroD730> RegistroD730;
    TOrtaRegistroList<TRegistroD735> RegistroD735;
};

class TRegistroD750 {
public:
    QString COD_MOD;
    Currency DED;
    QString SER;
    QDate DT_DOC;
    // Currency here, although QTD_CONS is a 64-bit integer in TRegistroD600.
    Currency QTD_CONS;
    TOrtaIndicadorFormaPagto IND_PREPAGO = fpgPrePago;
    Currency VL_DOC, VL_SERV, VL_SERV_NT, VL_TERC, VL_DESC, VL_DA, VL_BC_ICMS, VL_ICMS, VL_PIS, VL_COFINS;
    TOrtaRegistroList<TRegistroD760> RegistroD760;
};

// Root of the tree. Being a TOpenBlocos, it also serves as the opening record that Abertura hands
// to the base class.
class TRegistroD001 : public TOpenBlocos {
public:
    TOrtaRegistroList<TRegistroD100> RegistroD100;
    TOrtaRegistroList<TRegistroD300> RegistroD300;
    TOrtaRegistroList<TRegistroD350> RegistroD350;
    TOrtaRegistroList<TRegistroD400> RegistroD400;
    TOrtaRegistroList<TRegistroD500> RegistroD500;
    TOrtaRegistroList<TRegistroD600> RegistroD600;
    TOrtaRegistroList<TRegistroD695> RegistroD695;
    TOrtaRegistroList<TRegistroD700> RegistroD700;
    TOrtaRegistroList<TRegistroD750> RegistroD750;
};

class TRegistroD990 {
public:
    // Handed out by reference through QtdLinhas, so the base class can change it in place.
    int QTD_LIN_D = 0;
};

class TBloco_D : public TBlocoFiscal {
public:
    // CriaRegistros is virtual, but a call from this constructor runs the version of TBloco_D even
    // when a derived class overrides it.
    TBloco_D() : TBlocoFiscal('D') { CriaRegistros(); }

    // Replaces both roots and resets the count. The old tree is destroyed, so pointers to its root
    // must not be used afterwards.
    void CriaRegistros() override {
        FRegistroD001 = std::make_unique<TRegistroD001>();
        FRegistroD990 = std::make_unique<TRegistroD990>();
        ZeraContagem();
    }
    // After this the roots are null. RegistroD001 and RegistroD990 return null, and the New
    // methods for child records, Abertura and QtdLinhas must wait for another CriaRegistros, since
    // they dereference the roots.
    void LiberaRegistros() override {
        FRegistroD001.reset();
        FRegistroD990.reset();
    }

    // Creates nothing despite being a New method: it returns the existing root, and a second call
    // gives the same pointer with its lists intact.
    TRegistroD001* RegistroD001New() { return FRegistroD001.get(); }
    TRegistroD100* RegistroD100New() { return FRegistroD001->RegistroD100.New(); }
    // The text is the code of the child being added. It goes with the parent's code to UltimoPai,
    // which picks the D100 from those already in the tree.
    TRegistroD101* RegistroD101New() { return D100("D101")->RegistroD101.New(); }
    TRegistroD110* RegistroD110New() { return D100("D110")->RegistroD110.New(); }
    TRegistroD120* RegistroD120New() {
        // Two lookups: first the D100, then a D110 in that document's list only. A D110 of another
        // document is not considered.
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

    // Passenger, communication and electronic service documents.
    TRegistroD300* RegistroD300New() { return FRegistroD001->RegistroD300.New(); }
    TRegistroD301* RegistroD301New() {
        return UltimoPai(FRegistroD001->RegistroD300, "D301", "D300")->RegistroD301.New();
    }
    TRegistroD310* RegistroD310New() {
        return UltimoPai(FRegistroD001->RegistroD300, "D310", "D300")->RegistroD310.New();
    }
    TRegistroD350* RegistroD350New() { return FRegistroD001->RegistroD350.New(); }
    TRegistroD355* RegistroD355New() {
        return UltimoPai(FRegistroD001->RegistroD350, "D355", "D350")->RegistroD355.New();
    }
    TRegistroD360* RegistroD360New() { return D355("D360")->RegistroD360.New(); }
    TRegistroD365* RegistroD365New() { return D355("D365")->RegistroD365.New(); }
    TRegistroD370* RegistroD370New() {
        // Three lookups, two of them inside D355: D350, then D355, then D365. The child's code
        // "D370" is passed to each of them.
        return UltimoPai(D355("D370")->RegistroD365, "D370", "D365")->RegistroD370.New();
    }
    TRegistroD390* RegistroD390New() { return D355("D390")->RegistroD390.New(); }
    TRegistroD400* RegistroD400New() { return FRegistroD001->RegistroD400.New(); }
    TRegistroD410* RegistroD410New() {
        return UltimoPai(FRegistroD001->RegistroD400, "D410", "D400")->RegistroD410.New();
    }
    TRegistroD411* RegistroD411New() {
        return UltimoPai(UltimoPai(FRegistroD001->RegistroD400, "D411", "D400")->RegistroD410, "D411", "D410")
            ->RegistroD411.New();
    }
    TRegistroD420* RegistroD420New() {
        // D420 is attached to the D400 itself, so it needs no D410, whereas D411 does.
        return UltimoPai(FRegistroD001->RegistroD400, "D420", "D400")->RegistroD420.New();
    }
    TRegistroD500* RegistroD500New() { return FRegistroD001->RegistroD500.New(); }
    // D510, D530 and D590 are siblings under D500. Each needs only the D500 and can be added in
    // any order among themselves.
    TRegistroD510* RegistroD510New() {
        return UltimoPai(FRegistroD001->RegistroD500, "D510", "D500")->RegistroD510.New();
    }
    TRegistroD530* RegistroD530New() {
        return UltimoPai(FRegistroD001->RegistroD500, "D530", "D500")->RegistroD530.New();
    }
    TRegistroD590* RegistroD590New() {
        return UltimoPai(FRegistroD001->RegistroD500, "D590", "D500")->RegistroD590.New();
    }
    TRegistroD600* RegistroD600New() { return FRegistroD001->RegistroD600.New(); }
    TRegistroD610* RegistroD610New() {
        return UltimoPai(FRegistroD001->RegistroD600, "D610", "D600")->RegistroD610.New();
    }
    TRegistroD690* RegistroD690New() {
        return UltimoPai(FRegistroD001->RegistroD600, "D690", "D600")->RegistroD690.New();
    }
    TRegistroD695* RegistroD695New() { return FRegistroD001->RegistroD695.New(); }
    TRegistroD696* RegistroD696New() {
        return UltimoPai(FRegistroD001->RegistroD695, "D696", "D695")->RegistroD696.New();
    }
    TRegistroD697* RegistroD697New() {
        // The inner call finds the D695, the outer one searches the D696 list of that record. Both
        // pass "D697" as the child.
        return UltimoPai(UltimoPai(FRegistroD001->RegistroD695, "D697", "D695")->RegistroD696, "D697", "D696")
            ->RegistroD697.New();
    }
    TRegistroD700* RegistroD700New() { return FRegistroD001->RegistroD700.New(); }
    TRegistroD730* RegistroD730New() {
        return UltimoPai(FRegistroD001->RegistroD700, "D730", "D700")->RegistroD730.New();
    }
    TRegistroD731* RegistroD731New() {
        return UltimoPai(UltimoPai(FRegistroD001->RegistroD700, "D731", "D700")->RegistroD730, "D731", "D730")
            ->RegistroD731.New();
    }
    TRegistroD735* RegistroD735New() {
        return UltimoPai(FRegistroD001->RegistroD700, "D735", "D700")->RegistroD735.New();
    }
    TRegistroD737* RegistroD737New() {
        // Goes through D735, not D730: the two branches of D700 are separate, and a D730 alone is
        // no parent for a D737.
        return UltimoPai(UltimoPai(FRegistroD001->RegistroD700, "D737", "D700")->RegistroD735, "D737", "D735")
            ->RegistroD737.New();
    }
    TRegistroD750* RegistroD750New() { return FRegistroD001->RegistroD750.New(); }
    TRegistroD760* RegistroD760New() {
        return UltimoPai(FRegistroD001->RegistroD750, "D760", "D750")->RegistroD760.New();
    }
    TRegistroD761* RegistroD761New() {
        return UltimoPai(UltimoPai(FRegistroD001->RegistroD750, "D761", "D750")->RegistroD760, "D761", "D760")
            ->RegistroD761.New();
    }

    // Gives the same pointer as RegistroD001New. The method is const, yet the record it returns
    // can be changed.
    TRegistroD001* RegistroD001() const { return FRegistroD001.get(); }
    TRegistroD990* RegistroD990() const { return FRegistroD990.get(); }

    // Writes the opening first and the registers after it. WriteRegistroD990 belongs after this
    // call, as D990 closes the block.
    void WriteRegistroD001() {
        WriteAbertura();
        WriteRegistros();
    }
    void WriteRegistroD990() { WriteFechamento(); }
    // The transport documents with their trees, and the analytic totals of one document.
    virtual void WriteRegistroD100(TRegistroD001* RegD001);
    // Virtual, and called by the D100 writer for each document, so a derived class can replace the
    // D190 lines without rewriting the rest of the tree.
    virtual void WriteRegistroD190(TRegistroD100* RegD100);

    // Dereferences the root, so the records must exist, as they do from construction until
    // LiberaRegistros.
    TOpenBlocos& Abertura() override { return *FRegistroD001; }
    int& QtdLinhas() override { return FRegistroD990->QTD_LIN_D; }

    // Hooks of the D100 list (once per file) and of the D110 and D510 lists of each document.
    TEventosRegistro EventosD100, EventosD110, EventosD510;

// clang-format off
#define ORTA_CONTA_D(REG) \
    int Registro##REG##Count() const { return LinhasDoRegistro(#REG); }
    // Expands to int RegistroD100Count() const, which returns LinhasDoRegistro("D100"). The
    // argument builds both the method name and the code looked up, so the two cannot drift apart.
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
    ORTA_CONTA_D(D300)
    ORTA_CONTA_D(D301)
    ORTA_CONTA_D(D310)
    ORTA_CONTA_D(D350)
    ORTA_CONTA_D(D355)
    ORTA_CONTA_D(D360)
    ORTA_CONTA_D(D365)
    ORTA_CONTA_D(D370)
    ORTA_CONTA_D(D390)
    ORTA_CONTA_D(D400)
    ORTA_CONTA_D(D410)
    ORTA_CONTA_D(D411)
    ORTA_CONTA_D(D420)
    ORTA_CONTA_D(D500)
    ORTA_CONTA_D(D510)
    ORTA_CONTA_D(D530)
    ORTA_CONTA_D(D590)
    ORTA_CONTA_D(D600)
    ORTA_CONTA_D(D610)
    ORTA_CONTA_D(D690)
    ORTA_CONTA_D(D695)
    ORTA_CONTA_D(D696)
    ORTA_CONTA_D(D697)
    ORTA_CONTA_D(D700)
    ORTA_CONTA_D(D730)
    ORTA_CONTA_D(D731)
    ORTA_CONTA_D(D735)
    ORTA_CONTA_D(D737)
    ORTA_CONTA_D(D750)
    ORTA_CONTA_D(D760)
    ORTA_CONTA_D(D761)
#undef ORTA_CONTA_D
    // clang-format on

protected:
    void WriteArvore() override;
    std::span<const char* const> OrdemCenso() const override;

private:
    // The code in filho only tells UltimoPai which child asks. The method is const but returns a
    // record that can be changed, since unique_ptr does not pass its constness on.
    TRegistroD100* D100(const char* filho) const {
        return UltimoPai(FRegistroD001->RegistroD100, filho, "D100");
    }
    // Searches only the D160 list of the document found by D100, so a new document needs its own
    // D160 before a D161 or D162.
    TRegistroD160* D160(const char* filho) const {
        return UltimoPai(D100(filho)->RegistroD160, filho, "D160");
    }
    void WriteRegistroD110(TRegistroD100* RegD100);
    void WriteFilhosD100(TRegistroD100* RegD100);
    // Shared by the D360, D365, D370 and D390 methods: finds the D350 first, then a D355 within
    // it.
    TRegistroD355* D355(const char* filho) const {
        return UltimoPai(UltimoPai(FRegistroD001->RegistroD350, filho, "D350")->RegistroD355, filho, "D355");
    }
    // Writers of D300 to D761 (OrtaEFDBloco_D_Outros.cpp).
    void WriteRegistroD300(TRegistroD001* RegD001);
    void WriteRegistroD350(TRegistroD001* RegD001);
    void WriteRegistroD400(TRegistroD001* RegD001);
    void WriteRegistroD500(TRegistroD001* RegD001);
    void WriteRegistroD600(TRegistroD001* RegD001);
    void WriteRegistroD695(TRegistroD001* RegD001);
    void WriteRegistroD700(TRegistroD001* RegD001);
    void WriteRegistroD750(TRegistroD001* RegD001);
    // The register code is a parameter because the type alone does not tell it: D590 and D690 are
    // one type and D696 derives from it.
    void WriteAnaliticoD590(const char* reg, const TRegistroD590& r);
    // fcp is passed apart from r because TAnaliticoD730 does not contain it. It accepts the
    // children of a D730 or of a D760.
    void WriteAnaliticoD730(const char* reg, const TAnaliticoD730& r,
                            const TOrtaRegistroList<TRegistroD731>& fcp);
    // D600, D610 and D690 are refused in a profile A file.
    void ExigeForaDoPerfilA(bool temItens, const char* reg) const;

    // Sole owner of the whole tree. As unique_ptr cannot be copied, neither can the block.
    std::unique_ptr<TRegistroD001> FRegistroD001;
    std::unique_ptr<TRegistroD990> FRegistroD990;
};

} // namespace ortaga::fiscal::sped::efd
