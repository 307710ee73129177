/*
 * Models block C of the EFD ICMS/IPI as a tree of plain record classes and declares TBloco_C,
 * which fills that tree and writes it. Callers build it from the top down: the inline creators of
 * nested records find the parent through UltimoPai and then add to that parent's list, so a parent
 * has to exist before its child. The tree hangs from FRegistroC001, while the line total lives in
 * FRegistroC990. WriteRegistroC001 emits the opener and the documents and WriteRegistroC990 closes
 * the block, so they are called in that order. Hook and check objects are borrowed through
 * SetEventos and used during writing.
 */
#pragma once

#include "OrtaEFDBloco.h"

#include <memory>
#include <optional>

namespace ortaga::fiscal::sped {} // namespace ortaga::fiscal::sped

// Block C of the EFD ICMS/IPI file: documents of goods (C100 and its children).
namespace ortaga::fiscal::sped::efd {

// Interstate ICMS split of one document between the destination and origin states. The shares and
// the FCP part are independent amounts; no total is kept here and nothing compares them with the
// C100 values.
class TRegistroC101 {
public:
    Currency VL_FCP_UF_DEST, VL_ICMS_UF_DEST, VL_ICMS_UF_REM;
};

class TRegistroC105 {
public:
    // A new record already carries a real operation code, not a marker for unset, so a caller with
    // another kind of operation must overwrite it.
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
    // An enum here, while COD_DA in C176 and C180 is free text; a value cannot be copied from one
    // to the other without converting it.
    TOrtaDoctoArrecada COD_DA = daEstadualArrecadacao;
    QString UF, NUM_DA, COD_AUT;
    Currency VL_DA;
    // A QDate that was not assigned is null and invalid, so a payment date that does not exist yet
    // can be left alone and told apart with isValid().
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
    // Two parallel sets of identifiers, one ending in COL and one in ENTG. Each has both a CNPJ
    // and a CPF field, and the class does not enforce that only one of them is filled.
    QString CNPJ_COL, IE_COL, CPF_COL, COD_MUN_COL, CNPJ_ENTG, IE_ENTG, CPF_ENTG, COD_MUN_ENTG;
};

class TRegistroC116 {
public:
    QString COD_MOD, NR_SAT, CHV_CFE, NUM_CFE;
    QDate DT_DOC;
};

// Groups the references tied to one complementary information text. The six child types are
// declared before it because its lists name them; a new child type has to go above this class too.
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
    // Needs its explicit zero, as a plain int member would otherwise start with an indeterminate
    // value. It is not linked to RegistroC141: adding three instalments leaves it at 0 until the
    // caller sets it to 3.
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
    // HORA and TEMPER are text, unlike the dates and amounts of the other records, so the caller
    // decides their format before storing them.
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
    // Both enums of this record start at a real value, bmCalcTabeladoSugerido here and tpSimilar
    // below, so a caller that knows the medicine must set them on each record.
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
    // The ULT_E fields describe the last entry of the goods, and the RET fields further down
    // describe the document of the withholding. They may refer to different documents, which is
    // why each group has its own key, series, number and item.
    QString COD_MOD_ULT_E, NUM_DOC_ULT_E, SER_ULT_E;
    QDate DT_ULT_E;
    QString COD_PART_ULT_E;
    NumeroExato QUANT_ULT_E, VL_UNIT_ULT_E, VL_UNIT_BC_ST;
    QString CHAVE_NFE_ULT_E, NUM_ITEM_ULT_E;
    Currency VL_UNIT_BC_ICMS_ULT_E, ALIQ_ICMS_ULT_E, VL_UNIT_LIMITE_BC_ICMS_ULT_E, VL_UNIT_ICMS_ULT_E,
        ALIQ_ST_ULT_E, VL_UNIT_RES;
    QString COD_RESP_RET;
    // Unlike most enum defaults in this block, mrNenhum states that no reason was given, so an
    // untouched field can be recognised.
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
    // Amounts of ICMS-ST passed on, complemented or withheld for one item. They stand beside the
    // ST fields of the parent C170 and do not replace them.
    Currency BC_ST_ORIG_DEST, ICMS_ST_REP, ICMS_ST_COMPL, BC_RET, ICMS_RET;
};

class TRegistroC180 {
public:
    QString COD_RESP_RET;
    NumeroExato QUANT_CONV;
    QString UNID;
    // Values per unit, expressed in UNID and not in the unit of the parent C170. If an item of 2
    // boxes is converted to 24 pieces, QUANT_CONV is 24 and these values are per piece.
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
    // Nine optional values, each empty until assigned. An empty value and an assigned zero are
    // different states, so do not assign zero merely to initialise them.
    std::optional<NumeroExato> VL_UNIT_ICMS_OP_ESTOQUE_CONV_SAIDA, VL_UNIT_ICMS_ST_ESTOQUE_CONV_SAIDA,
        VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV_SAIDA, VL_UNIT_ICMS_NA_OPERACAO_CONV_SAIDA,
        VL_UNIT_ICMS_OP_CONV_SAIDA, VL_UNIT_ICMS_ST_CONV_REST, VL_UNIT_FCP_ST_CONV_REST,
        VL_UNIT_ICMS_ST_CONV_COMPL, VL_UNIT_FCP_ST_CONV_COMPL;
};

// One item of a C100 and the parent of the C171 to C181 records. Tax amounts are stored as given:
// the class does not derive a value from its base and rate, so changing one of them requires the
// caller to update the others.
class TRegistroC170 {
public:
    QString NUM_ITEM, COD_ITEM, DESCR_COMPL;
    NumeroExato QTD;
    QString UNID;
    Currency VL_ITEM, VL_DESC;
    // Starts as mfSim, meaning the goods physically moved; an item without movement has to say so
    // explicitly.
    TOrtaIndMovFisica IND_MOV = mfSim;
    QString CST_ICMS, CFOP, COD_NAT;
    Currency VL_BC_ICMS, ALIQ_ICMS, VL_ICMS, VL_BC_ICMS_ST, ALIQ_ST, VL_ICMS_ST;
    TOrtaApuracaoIPI IND_APUR = iaMensal;
    QString CST_IPI, COD_ENQ;
    Currency VL_BC_IPI, ALIQ_IPI, VL_IPI;
    QString CST_PIS;
    // PIS can be given by percentage or by quantity. A base of 1000.00 at ALIQ_PIS_PERC 1.65 gives
    // 16.50, while a QUANT_BC_PIS of 200 at ALIQ_PIS_R 0.05 gives 10.00. VL_PIS holds the result
    // in either case; the COFINS fields follow the same pattern.
    Currency VL_BC_PIS, ALIQ_PIS_PERC;
    NumeroExato QUANT_BC_PIS, ALIQ_PIS_R;
    Currency VL_PIS;
    QString CST_COFINS;
    Currency VL_BC_COFINS, ALIQ_COFINS_PERC;
    NumeroExato QUANT_BC_COFINS, ALIQ_COFINS_R;
    Currency VL_COFINS;
    QString COD_CTA;
    Currency VL_ABAT_NT;
    // These lists belong to this item alone, so a creator such as RegistroC173New attaches to the
    // C170 found by the C170 helper and not to the document.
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
    // The same nine optional values as in C181 but without the SAIDA suffix, since this record
    // hangs from the document and names the item itself through NUM_ITEM and COD_ITEM.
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
    // The entry-side values are plain numbers, not optionals, so their type cannot tell an unset
    // value from a default one as C185 can.
    NumeroExato VL_UNIT_CONV_ENTRADA, VL_UNIT_ICMS_OP_CONV_ENTRADA, VL_UNIT_BC_ICMS_ST_CONV_ENTRADA,
        VL_UNIT_ICMS_ST_CONV_ENTRADA, VL_UNIT_FCP_ST_CONV_ENTRADA;
};

class TRegistroC191 {
public:
    // Has one amount more than C591, VL_FCP_RET, which is why the two records do not share a
    // class.
    Currency VL_FCP_OP, VL_FCP_ST, VL_FCP_RET;
};

class TRegistroC190 {
public:
    QString CST_ICMS, CFOP;
    // Totals for one combination of CST_ICMS, CFOP and ALIQ_ICMS. They are not summed from the
    // C170 items here, so a caller that changes an item must also adjust the matching total.
    Currency ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST, VL_RED_BC, VL_IPI;
    QString COD_OBS;
    TOrtaRegistroList<TRegistroC191> RegistroC191;
};

class TRegistroC197 {
public:
    // Has the same fields as TRegistroC597 but is a separate type, so the WriteAjuste declared
    // below, which takes a TRegistroC597, does not accept it.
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
    // The defaults describe a regular entry document of own issue, paid at sight and with freight
    // on the issuer. A sale, a third-party document or a cancelled one must overwrite the matching
    // enum, because none of these defaults means unset.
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
    // Direct children only. Deeper records sit inside their own parent, for example C181 in
    // RegistroC170 and C197 in RegistroC195, so dropping a C100 from the tree takes its whole
    // branch along.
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

// ---- Documents other than C100: consumer slips, fiscal printers, utility bills, consolidations, CF-e.

class TRegistroC310 {
public:
    // Holds one cancelled number from the range NUM_DOC_INI to NUM_DOC_FIN of the parent C300, so
    // several cancellations need several records.
    QString NUM_DOC_CANC;
};

// Restitution and complement of ICMS-ST per item (C330; C380, C430 and C480 add CST_ICMS and CFOP).
class TRegistroC330 {
public:
    QString COD_MOT_REST_COMPL;
    NumeroExato QUANT_CONV;
    QString UNID;
    // The six values here are plain numbers; only the four restitution and complement values below
    // can be absent. C185 and C815 make the ICMS values optional as well.
    NumeroExato VL_UNIT_CONV, VL_UNIT_ICMS_NA_OPERACAO_CONV, VL_UNIT_ICMS_OP_CONV,
        VL_UNIT_ICMS_OP_ESTOQUE_CONV, VL_UNIT_ICMS_ST_ESTOQUE_CONV, VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV;
    std::optional<NumeroExato> VL_UNIT_ICMS_ST_CONV_REST, VL_UNIT_FCP_ST_CONV_REST,
        VL_UNIT_ICMS_ST_CONV_COMPL, VL_UNIT_FCP_ST_CONV_COMPL;
};

// Derives from C330 so that one writer can handle both shapes. Copying it into a TRegistroC330 by
// value would cut off CST_ICMS and CFOP, so pass it by reference or pointer. C430 and C480 are
// aliases of this type: overloads cannot tell them apart, and a writer needs the record name as an
// argument.
class TRegistroC380 : public TRegistroC330 {
public:
    QString CST_ICMS, CFOP;
};
using TRegistroC430 = TRegistroC380;
using TRegistroC480 = TRegistroC380;

// Item total below a C320. Its parent supplies CST_ICMS and CFOP, which is why the C330 under it
// does without them.
class TRegistroC321 {
public:
    QString COD_ITEM;
    NumeroExato QTD;
    QString UNID;
    Currency VL_ITEM, VL_DESC, VL_BC_ICMS, VL_ICMS, VL_PIS, VL_COFINS;
    TOrtaRegistroList<TRegistroC330> RegistroC330;
};

class TRegistroC320 {
public:
    QString CST_ICMS, CFOP;
    Currency ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_RED_BC;
    QString COD_OBS;
    TOrtaRegistroList<TRegistroC321> RegistroC321;
};

class TRegistroC300 {
public:
    // The document range is text, so leading zeros survive: 000120 stays 000120, whereas the
    // integer range of C700 would hold 120.
    QString COD_MOD, SER, SUB, NUM_DOC_INI, NUM_DOC_FIN;
    QDate DT_DOC;
    Currency VL_DOC, VL_PIS, VL_COFINS;
    QString COD_CTA;
    TOrtaRegistroList<TRegistroC310> RegistroC310;
    TOrtaRegistroList<TRegistroC320> RegistroC320;
};

class TRegistroC370 {
public:
    QString NUM_ITEM, COD_ITEM;
    NumeroExato QTD;
    QString UNID;
    Currency VL_ITEM, VL_DESC;
    TOrtaRegistroList<TRegistroC380> RegistroC380;
};

// Sits beside C370 under C350 and not above it, so the items are not grouped by these totals,
// unlike C320, which contains its C321 items.
class TRegistroC390 {
public:
    QString CST_ICMS, CFOP;
    Currency ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_RED_BC;
    QString COD_OBS;
};

class TRegistroC350 {
public:
    QString SER, SUB_SER, NUM_DOC;
    QDate DT_DOC;
    QString CNPJ_CPF;
    Currency VL_MERC, VL_DOC, VL_DESC, VL_PIS, VL_COFINS;
    QString COD_CTA;
    TOrtaRegistroList<TRegistroC370> RegistroC370;
    TOrtaRegistroList<TRegistroC390> RegistroC390;
};

class TRegistroC410 {
public:
    Currency VL_PIS, VL_COFINS;
};

class TRegistroC425 {
public:
    QString COD_ITEM;
    NumeroExato QTD;
    QString UNID;
    Currency VL_ITEM, VL_PIS, VL_COFINS;
    TOrtaRegistroList<TRegistroC430> RegistroC430;
};

class TRegistroC420 {
public:
    QString COD_TOT_PAR;
    Currency VLR_ACUM_TOT;
    // A plain int that needs this zero to start defined. Zero is also what a caller leaves when
    // the totaliser has no number, so the two cases look alike.
    int NR_TOT = 0;
    QString DESCR_NR_TOT;
    TOrtaRegistroList<TRegistroC425> RegistroC425;
};

class TRegistroC465 {
public:
    QString CHV_CFE, NUM_CCF;
};

class TRegistroC470 {
public:
    QString COD_ITEM;
    // Sold and cancelled quantities are kept apart. The class does not subtract one from the
    // other, so neither field should be read as the net quantity without knowing how the caller
    // filled it.
    NumeroExato QTD, QTD_CANC;
    QString UNID;
    Currency VL_ITEM;
    QString CST_ICMS, CFOP;
    Currency ALIQ_ICMS, VL_PIS, VL_COFINS;
    TOrtaRegistroList<TRegistroC480> RegistroC480;
};

// One printed receipt of the day held by the parent C405. COD_SIT starts as sdRegular, so a
// cancelled receipt must change it before the block is written.
class TRegistroC460 {
public:
    QString COD_MOD;
    TOrtaCodSit COD_SIT = sdRegular;
    QString NUM_DOC;
    QDate DT_DOC;
    Currency VL_DOC, VL_PIS, VL_COFINS;
    QString CPF_CNPJ, NOM_ADQ;
    TOrtaRegistroList<TRegistroC465> RegistroC465;
    TOrtaRegistroList<TRegistroC470> RegistroC470;
};

class TRegistroC490 {
public:
    QString CST_ICMS, CFOP;
    Currency ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS;
    QString COD_OBS;
};

class TRegistroC405 {
public:
    QDate DT_DOC;
    // Counters are 64-bit integers and start at zero, which cannot be told from a counter that
    // really stands at zero.
    qint64 CRO = 0, CRZ = 0, NUM_COO_FIN = 0;
    Currency GT_FIN, VL_BRT;
    TOrtaRegistroList<TRegistroC410> RegistroC410;
    TOrtaRegistroList<TRegistroC420> RegistroC420;
    TOrtaRegistroList<TRegistroC460> RegistroC460;
    TOrtaRegistroList<TRegistroC490> RegistroC490;
};

// ECF_FAB is the member given as the key of TRegistroC400List, so renaming it or changing its type
// also affects that alias. RegistroC400New returns the record before the caller has filled this
// field.
class TRegistroC400 {
public:
    QString COD_MOD, ECF_MOD, ECF_FAB, ECF_CX;
    TOrtaRegistroList<TRegistroC405> RegistroC405;
};
using TRegistroC400List = TOrtaRegistroListChave<TRegistroC400, &TRegistroC400::ECF_FAB>;

// Hangs directly from the root and not from a C400 or C405, so it can be created without any
// fiscal printer record.
class TRegistroC495 {
public:
    Currency ALIQ_ICMS;
    QString COD_ITEM;
    NumeroExato QTD, QTD_CANC;
    QString UNID;
    Currency VL_ITEM, VL_DESC, VL_CANC, VL_ACMO, VL_BC_ICMS, VL_ICMS, VL_ISEN, VL_NT, VL_ICMS_ST;
};

class TRegistroC510 {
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

class TRegistroC591 {
public:
    // Only two FCP amounts, without the withheld one of C191.
    Currency VL_FCP_OP, VL_FCP_ST;
};

// Fields of the analytic totals of C500 (C590) and of C700 (C790).
class TAnaliticoC590 {
public:
    // Shared by C590 and C790, which differ only in the child list they add. Keep fields specific
    // to one of them out of this base, since WriteAnalitico sees this part alone.
    QString CST_ICMS, CFOP;
    Currency ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST, VL_RED_BC;
    QString COD_OBS;
};

class TRegistroC590 : public TAnaliticoC590 {
public:
    TOrtaRegistroList<TRegistroC591> RegistroC591;
};

// Adjustment from a legal act (C597, C857, C897).
class TRegistroC597 {
public:
    // C857 and C897 are other names for this same type, not derived classes. A field added here
    // appears in all three records, and code that writes them must be told which name to print.
    QString COD_AJ, DESCR_COMPL_AJ, COD_ITEM;
    Currency VL_BC_ICMS, ALIQ_ICMS, VL_ICMS, VL_OUTROS;
};
using TRegistroC857 = TRegistroC597;
using TRegistroC897 = TRegistroC597;

// Observation of the document (C595, C855, C895).
class TRegistroC595 {
public:
    QString COD_OBS, TXT_COMPL;
    TOrtaRegistroList<TRegistroC597> RegistroC597;
};

// Repeats the two fields of C595 instead of being an alias, because the child list has a different
// name here. A change to the common fields must be made in C595, C855 and C895.
class TRegistroC855 {
public:
    QString COD_OBS, TXT_COMPL;
    TOrtaRegistroList<TRegistroC857> RegistroC857;
};

class TRegistroC895 {
public:
    QString COD_OBS, TXT_COMPL;
    TOrtaRegistroList<TRegistroC897> RegistroC897;
};

class TRegistroC500 {
public:
    TOrtaIndOper IND_OPER = tpEntradaAquisicao;
    TOrtaIndEmit IND_EMIT = edEmissaoPropria;
    QString COD_PART, COD_MOD;
    TOrtaCodSit COD_SIT = sdRegular;
    QString SER, SUB, COD_CONS, NUM_DOC;
    QDate DT_DOC, DT_E_S;
    Currency VL_DOC, VL_DESC, VL_FORN, VL_SERV_NT, VL_TERC, VL_DA, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST,
        VL_ICMS_ST;
    QString COD_INF;
    Currency VL_PIS, VL_COFINS;
    // This enum and COD_GRUPO_TENSAO start at an explicit none, since a C500 can be a document
    // without these energy data. FIN_DOCe and IND_DEST below start at real values instead.
    TOrtaTpLigacao TP_LIGACAO = tlNenhum;
    TOrtaGrupoTensao COD_GRUPO_TENSAO = gtNenhum;
    QString CHV_DOCe;
    TOrtaFinalidadeEmissaoDocumentoEletronico FIN_DOCe = fedcNormal;
    QString CHV_DOCe_REF;
    TOrtaIndicadorDestinatarioAcessante IND_DEST = iedaContribuinteICMS;
    QString COD_MUN_DEST, COD_CTA, COD_MOD_DOC_REF, HASH_DOC_REF, SER_DOC_REF, NUM_DOC_REF, MES_DOC_REF;
    // Optional, so a document without injected energy or deductions stays distinct from one that
    // states zero for them.
    std::optional<NumeroExato> ENER_INJET, OUTRAS_DED;
    TOrtaRegistroList<TRegistroC510> RegistroC510;
    TOrtaRegistroList<TRegistroC590> RegistroC590;
    TOrtaRegistroList<TRegistroC595> RegistroC595;
};

class TRegistroC601 {
public:
    QString NUM_DOC_CANC;
};

class TRegistroC610 {
public:
    QString COD_CLASS, COD_ITEM;
    NumeroExato QTD;
    QString UNID;
    Currency VL_ITEM, VL_DESC;
    QString CST_ICMS, CFOP;
    Currency ALIQ_ICMS, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST, VL_PIS, VL_COFINS;
    QString COD_CTA;
};

class TRegistroC690 {
public:
    // Carries the same values as TAnaliticoC590, but VL_RED_BC comes before the ST amounts here
    // and after them there. It is not derived from that class, so WriteAnalitico cannot be used
    // for it.
    QString CST_ICMS, CFOP;
    Currency ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_RED_BC, VL_BC_ICMS_ST, VL_ICMS_ST;
    QString COD_OBS;
};

class TRegistroC600 {
public:
    QString COD_MOD, COD_MUN, SER, SUB, COD_CONS;
    // Totals for a group of consumers. The cancelled count is a field of its own and is not
    // derived from RegistroC601, so listing two cancelled numbers does not set it to 2.
    qint64 QTD_CONS = 0, QTD_CANC = 0;
    QDate DT_DOC;
    Currency VL_DOC, VL_DESC;
    qint64 CONS = 0;
    Currency VL_FORN, VL_SERV_NT, VL_TERC, VL_DA, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST, VL_PIS,
        VL_COFINS;
    TOrtaRegistroList<TRegistroC601> RegistroC601;
    TOrtaRegistroList<TRegistroC610> RegistroC610;
    TOrtaRegistroList<TRegistroC690> RegistroC690;
};

class TRegistroC791 {
public:
    QString UF;
    Currency VL_BC_ICMS_ST, VL_ICMS_ST;
};

// Adds only the ST amounts split by state; the fields of the total itself come from the shared
// base.
class TRegistroC790 : public TAnaliticoC590 {
public:
    TOrtaRegistroList<TRegistroC791> RegistroC791;
};

class TRegistroC700 {
public:
    QString COD_MOD, SER;
    // Integers, so a number given as 000120 is kept as 120 and its leading zeros are lost. Convert
    // text numbers before assigning them.
    qint64 NRO_ORD_INI = 0, NRO_ORD_FIN = 0;
    QDate DT_DOC_INI, DT_DOC_FIN;
    QString NOM_MEST, CHV_COD_DIG;
    TOrtaRegistroList<TRegistroC790> RegistroC790;
};

// Restitution and complement of ICMS-ST of a CF-e item (C815, and C880 of C870).
class TRegistroC815 {
public:
    QString COD_MOT_REST_COMPL;
    NumeroExato QUANT_CONV;
    QString UNID;
    NumeroExato VL_UNIT_CONV;
    // The unit values are optional as in C185, but item and tax codes are not repeated here,
    // because this record belongs to exactly one C810 or C870 that already holds them.
    std::optional<NumeroExato> VL_UNIT_ICMS_NA_OPERACAO_CONV, VL_UNIT_ICMS_OP_CONV,
        VL_UNIT_ICMS_OP_ESTOQUE_CONV, VL_UNIT_ICMS_ST_ESTOQUE_CONV, VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV,
        VL_UNIT_ICMS_ST_CONV_REST, VL_UNIT_FCP_ST_CONV_REST, VL_UNIT_ICMS_ST_CONV_COMPL,
        VL_UNIT_FCP_ST_CONV_COMPL;
};
using TRegistroC880 = TRegistroC815;

class TRegistroC810 {
public:
    QString NUM_ITEM, COD_ITEM;
    NumeroExato QTD;
    QString UNID;
    Currency VL_ITEM;
    QString CST_ICMS, CFOP;
    // A member held by value, not a list: an item has exactly one C815, present even when
    // untouched. There is no creator for it; callers fill it through the pointer returned by
    // RegistroC810New.
    TRegistroC815 RegistroC815;
};

// Analytic total of C800 (C850) and of C860 (C890).
class TRegistroC850 {
public:
    QString CST_ICMS, CFOP;
    Currency ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS;
    QString COD_OBS;
};
using TRegistroC890 = TRegistroC850;

class TRegistroC800 {
public:
    QString COD_MOD;
    TOrtaCodSit COD_SIT = sdRegular;
    QString NUM_CFE;
    QDate DT_DOC;
    Currency VL_CFE;
    // Optional numbers beside plain Currency totals, so PIS and COFINS of a CF-e can be left out
    // without being read as zero. The two ST values below work the same way.
    std::optional<NumeroExato> VL_PIS, VL_COFINS;
    QString CNPJ_CPF, NR_SAT, CHV_CFE;
    Currency VL_DESC, VL_MERC, VL_OUT_DA, VL_ICMS;
    std::optional<NumeroExato> VL_PIS_ST, VL_COFINS_ST;
    TOrtaRegistroList<TRegistroC810> RegistroC810;
    TOrtaRegistroList<TRegistroC850> RegistroC850;
    TOrtaRegistroList<TRegistroC855> RegistroC855;
};

class TRegistroC870 {
public:
    QString COD_ITEM;
    NumeroExato QTD;
    QString UNID, CST_ICMS, CFOP;
    // Also a single embedded record, of the same type as C815. It comes into being with its C870,
    // so its presence alone does not mean that restitution data were given.
    TRegistroC880 RegistroC880;
};

class TRegistroC860 {
public:
    QString COD_MOD, NR_SAT;
    QDate DT_DOC;
    // Range of CF-e numbers issued by one device on DT_DOC, kept as text so that leading zeros are
    // preserved.
    QString DOC_INI, DOC_FIN;
    TOrtaRegistroList<TRegistroC870> RegistroC870;
    TOrtaRegistroList<TRegistroC890> RegistroC890;
    TOrtaRegistroList<TRegistroC895> RegistroC895;
};

// Root of the block. It derives from TOpenBlocos so that the base class can treat it as the
// opening record, and it holds the top-level documents in one list per kind.
class TRegistroC001 : public TOpenBlocos {
public:
    TRegistroC100List RegistroC100;
    TOrtaRegistroList<TRegistroC300> RegistroC300;
    TOrtaRegistroList<TRegistroC350> RegistroC350;
    TRegistroC400List RegistroC400;
    TOrtaRegistroList<TRegistroC495> RegistroC495;
    TOrtaRegistroList<TRegistroC500> RegistroC500;
    TOrtaRegistroList<TRegistroC600> RegistroC600;
    TOrtaRegistroList<TRegistroC700> RegistroC700;
    TOrtaRegistroList<TRegistroC800> RegistroC800;
    TOrtaRegistroList<TRegistroC860> RegistroC860;
};

class TRegistroC990 {
public:
    // Changed through the reference that QtdLinhas returns, so setting it by hand would interfere
    // with the count kept for the block.
    int QTD_LIN_C = 0;
};

// Leaves a C100 out (with all its children) when the handler sets AAbortar.
using TCheckRegistroEvent = std::function<void(TRegistroC100* ARegistro, bool& AAbortar)>;

// Hooks of block C, read when the block writes.
class TEventsBloco_C {
public:
    // The second argument names a TEventosRegistro member declared below. A new hook therefore
    // needs both a macro line here and that member, and it works only if the matching writer asks
    // for it.
    ORTA_EVENTOS_REGISTRO(C111, RegistroC111)
    ORTA_EVENTOS_REGISTRO(C120, RegistroC120)
    ORTA_EVENTOS_REGISTRO(C170, RegistroC170)
    ORTA_EVENTOS_REGISTRO(C465, RegistroC465)
    ORTA_EVENTOS_REGISTRO(C470, RegistroC470)
    ORTA_EVENTOS_REGISTRO(C510, RegistroC510)
    // C460 offers only the hook on each line.
    const TWriteRegistroEvent& OnWriteRegistroC460() const { return RegistroC460.OnWrite; }
    // Takes the handler by value and moves it in, so the previous handler is replaced, not
    // chained. Passing an empty function removes the hook.
    void SetOnWriteRegistroC460(TWriteRegistroEvent h) { RegistroC460.OnWrite = std::move(h); }
    // Public because the block reaches these members through pointers to members, as its Eventos
    // function does.
    TEventosRegistro RegistroC111, RegistroC120, RegistroC170, RegistroC460, RegistroC465, RegistroC470,
        RegistroC510;
};

// Kept apart from the write hooks because its handler decides whether a document is written at
// all, while the hooks accompany lines that are written.
class TChecksBloco_C {
public:
    const TCheckRegistroEvent& OnCheckRegistroC100() const { return FOnCheckRegistroC100; }
    void SetOnCheckRegistroC100(TCheckRegistroEvent h) { FOnCheckRegistroC100 = std::move(h); }

private:
    // Empty until set. Calling an empty std::function throws std::bad_function_call, so a caller
    // must test it first.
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
        // Stores both pointers together without taking ownership, so a later call with a null for
        // one of them clears the earlier value. The objects must stay alive until writing is
        // finished.
        FEventos = eventos;
        FChecks = checks;
    }

    // Despite its name this creates nothing: it returns the one root record held by the block, so
    // repeated calls give the same object.
    TRegistroC001* RegistroC001New() { return FRegistroC001.get(); }
    // Goes through the root, so FRegistroC001 must hold a record before any creator is called.
    // Being at the top level, a C100 needs no parent lookup.
    TRegistroC100* RegistroC100New() { return FRegistroC001->RegistroC100.New(); }
    // The text argument is the name of the record being created, not of its parent. It travels
    // down to UltimoPai, so the error for a missing parent can name the record the caller asked
    // for.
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
        // Two lookups: the C100 helper finds the document, then its C140 list supplies the parent.
        // Under a new C100 without a C140 of its own the second lookup fails, even if an earlier
        // document had one.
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

    // Documents other than C100. The C310 to C330 creators name the missing level; the others raise the
    // parent-missing error of the block.
    TRegistroC300* RegistroC300New() { return FRegistroC001->RegistroC300.New(); }
    TRegistroC310* RegistroC310New();
    TRegistroC320* RegistroC320New();
    TRegistroC321* RegistroC321New();
    TRegistroC330* RegistroC330New();
    TRegistroC350* RegistroC350New() { return FRegistroC001->RegistroC350.New(); }
    TRegistroC370* RegistroC370New() { return C350("C370")->RegistroC370.New(); }
    // Needs a C350 and, inside it, a C370. The order of calls is C350, C370, C380; after a new
    // C350 a new C370 is needed before the next C380.
    TRegistroC380* RegistroC380New() {
        return UltimoPai(C350("C380")->RegistroC370, "C380", "C370")->RegistroC380.New();
    }
    TRegistroC390* RegistroC390New() { return C350("C390")->RegistroC390.New(); }
    TRegistroC400* RegistroC400New() { return FRegistroC001->RegistroC400.New(); }
    // Looks in the C400 list directly, because the C405 helper would demand that a C405 already
    // exist and the first one could then not be added.
    TRegistroC405* RegistroC405New() {
        return UltimoPai(FRegistroC001->RegistroC400, "C405", "C400")->RegistroC405.New();
    }
    TRegistroC410* RegistroC410New() { return C405("C410")->RegistroC410.New(); }
    TRegistroC420* RegistroC420New() { return C405("C420")->RegistroC420.New(); }
    TRegistroC425* RegistroC425New() {
        return UltimoPai(C405("C425")->RegistroC420, "C425", "C420")->RegistroC425.New();
    }
    TRegistroC430* RegistroC430New() {
        // Resolves four ancestors in order: C400 and C405 inside the helper, then C420, then C425
        // on the next line. The first one missing stops the call before anything is added, so a
        // failed call leaves the tree unchanged.
        TRegistroC420* c420 = UltimoPai(C405("C430")->RegistroC420, "C430", "C420");
        return UltimoPai(c420->RegistroC425, "C430", "C425")->RegistroC430.New();
    }
    TRegistroC460* RegistroC460New() { return C405("C460")->RegistroC460.New(); }
    TRegistroC465* RegistroC465New() { return C460("C465")->RegistroC465.New(); }
    // This creator, like the ones for C480 and C791, begins with a lower-case letter; C++ is
    // case-sensitive, so callers must use that spelling.
    TRegistroC470* registroC470New() { return C460("C470")->RegistroC470.New(); }
    TRegistroC480* registroC480New() {
        return UltimoPai(C460("C480")->RegistroC470, "C480", "C470")->RegistroC480.New();
    }
    TRegistroC490* RegistroC490New() { return C405("C490")->RegistroC490.New(); }
    TRegistroC495* RegistroC495New() { return FRegistroC001->RegistroC495.New(); }
    TRegistroC500* RegistroC500New() { return FRegistroC001->RegistroC500.New(); }
    TRegistroC510* RegistroC510New() { return C500("C510")->RegistroC510.New(); }
    TRegistroC590* RegistroC590New() { return C500("C590")->RegistroC590.New(); }
    TRegistroC591* RegistroC591New() {
        return UltimoPai(C500("C591")->RegistroC590, "C591", "C590")->RegistroC591.New();
    }
    TRegistroC595* RegistroC595New() { return C500("C595")->RegistroC595.New(); }
    TRegistroC597* RegistroC597New() {
        // Adjustments attach to an observation, not to the document: C595 has to be created first,
        // and the same rule holds for C857 under C855 and C897 under C895.
        return UltimoPai(C500("C597")->RegistroC595, "C597", "C595")->RegistroC597.New();
    }
    TRegistroC600* RegistroC600New() { return FRegistroC001->RegistroC600.New(); }
    TRegistroC601* RegistroC601New() { return C600("C601")->RegistroC601.New(); }
    TRegistroC610* RegistroC610New() { return C600("C610")->RegistroC610.New(); }
    TRegistroC690* RegistroC690New() { return C600("C690")->RegistroC690.New(); }
    TRegistroC700* RegistroC700New() { return FRegistroC001->RegistroC700.New(); }
    TRegistroC790* RegistroC790New() {
        return UltimoPai(FRegistroC001->RegistroC700, "C790", "C700")->RegistroC790.New();
    }
    TRegistroC791* registroC791New() {
        // The C700 is kept in a local because there is no helper for that level. Both lookups pass
        // C791 as the child, so an error names that record whichever parent is absent.
        TRegistroC700* c700 = UltimoPai(FRegistroC001->RegistroC700, "C791", "C700");
        return UltimoPai(c700->RegistroC790, "C791", "C790")->RegistroC791.New();
    }
    TRegistroC800* RegistroC800New() { return FRegistroC001->RegistroC800.New(); }
    TRegistroC810* RegistroC810New() { return C800("C810")->RegistroC810.New(); }
    TRegistroC850* RegistroC850New() { return C800("C850")->RegistroC850.New(); }
    TRegistroC855* RegistroC855New() { return C800("C855")->RegistroC855.New(); }
    TRegistroC857* RegistroC857New() {
        return UltimoPai(C800("C857")->RegistroC855, "C857", "C855")->RegistroC857.New();
    }
    TRegistroC860* RegistroC860New() { return FRegistroC001->RegistroC860.New(); }
    TRegistroC890* RegistroC890New() { return C860("C890")->RegistroC890.New(); }
    TRegistroC895* RegistroC895New() { return C860("C895")->RegistroC895.New(); }
    TRegistroC897* RegistroC897New() {
        return UltimoPai(C860("C897")->RegistroC895, "C897", "C895")->RegistroC897.New();
    }

    // Returns a pointer to a modifiable record even from a const block, because a unique_ptr does
    // not pass constness on. The pointer is borrowed and must not be deleted.
    TRegistroC001* RegistroC001() const { return FRegistroC001.get(); }
    TRegistroC990* RegistroC990() const { return FRegistroC990.get(); }

    // Opener (once per generation) and, with data, the documents held; the C100 list is emptied after it
    // is written, so a later call writes only the documents added since.
    void WriteRegistroC001() {
        // Has to come first, since the opener is the first line of the block and the documents
        // follow it.
        WriteAbertura();
        WriteRegistros();
    }
    // Call it once the last WriteRegistroC001 is done, because the closing record carries the line
    // total and lines written later would not be in it.
    void WriteRegistroC990() { WriteFechamento(); }
    // The items of one document.
    virtual void WriteRegistroC170(TRegistroC100* RegC100);

    // Lets the base class work on the opener without knowing its concrete type. It dereferences
    // the root, so that record must exist.
    TOpenBlocos& Abertura() override { return *FRegistroC001; }
    // Returns a reference and not a copy, so the base class can update the total inside the C990
    // record directly. The reference is valid only as long as that record lives.
    int& QtdLinhas() override { return FRegistroC990->QTD_LIN_C; }

// clang-format off
#define ORTA_CONTA_C(REG) \
    int Registro##REG##Count() const { return LinhasDoRegistro(#REG); }
    // This line expands to RegistroC100Count(), which returns LinhasDoRegistro("C100"). The figure
    // is therefore looked up by record name and is not the size of a list in the tree, so the name
    // here must match the one used when lines are counted.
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
    ORTA_CONTA_C(C300)
    ORTA_CONTA_C(C310)
    ORTA_CONTA_C(C320)
    ORTA_CONTA_C(C321)
    ORTA_CONTA_C(C330)
    ORTA_CONTA_C(C350)
    ORTA_CONTA_C(C370)
    ORTA_CONTA_C(C380)
    ORTA_CONTA_C(C390)
    ORTA_CONTA_C(C400)
    ORTA_CONTA_C(C405)
    ORTA_CONTA_C(C410)
    ORTA_CONTA_C(C420)
    ORTA_CONTA_C(C425)
    ORTA_CONTA_C(C430)
    ORTA_CONTA_C(C460)
    ORTA_CONTA_C(C465)
    ORTA_CONTA_C(C470)
    ORTA_CONTA_C(C480)
    ORTA_CONTA_C(C490)
    ORTA_CONTA_C(C495)
    ORTA_CONTA_C(C500)
    ORTA_CONTA_C(C510)
    ORTA_CONTA_C(C590)
    ORTA_CONTA_C(C591)
    ORTA_CONTA_C(C595)
    ORTA_CONTA_C(C597)
    ORTA_CONTA_C(C600)
    ORTA_CONTA_C(C601)
    ORTA_CONTA_C(C610)
    ORTA_CONTA_C(C690)
    ORTA_CONTA_C(C700)
    ORTA_CONTA_C(C790)
    ORTA_CONTA_C(C791)
    ORTA_CONTA_C(C800)
    ORTA_CONTA_C(C810)
    ORTA_CONTA_C(C850)
    ORTA_CONTA_C(C855)
    ORTA_CONTA_C(C857)
    ORTA_CONTA_C(C860)
    ORTA_CONTA_C(C870)
    ORTA_CONTA_C(C890)
    ORTA_CONTA_C(C895)
    ORTA_CONTA_C(C897)
#undef ORTA_CONTA_C
    // clang-format on

protected:
    void WriteArvore() override;
    // A span does not own its elements, so the array behind it must outlive the call; a local
    // array in the implementation would leave the result dangling.
    std::span<const char* const> OrdemCenso() const override;

private:
    // Start of most parent lookups. It is const yet yields a modifiable record, since constness
    // stops at the unique_ptr; this lets creators share it with code that only reads.
    TRegistroC100* C100(const char* filho) const {
        return UltimoPai(FRegistroC001->RegistroC100, filho, "C100");
    }
    TRegistroC110* C110(const char* filho) const {
        return UltimoPai(C100(filho)->RegistroC110, filho, "C110");
    }
    // For a C181 the call C170("C181") first runs C100("C181") to find the document, then searches
    // its RegistroC170 list. A missing document is therefore detected before a missing item, and
    // both cases refer to C181.
    TRegistroC170* C170(const char* filho) const {
        return UltimoPai(C100(filho)->RegistroC170, filho, "C170");
    }

    TRegistroC350* C350(const char* filho) const {
        return UltimoPai(FRegistroC001->RegistroC350, filho, "C350");
    }
    TRegistroC405* C405(const char* filho) const {
        // The inner call runs first and finds the C400, whose C405 list is then searched. A new
        // C400 thus hides the days of the previous one, and needs its own C405 before receipts can
        // be added.
        return UltimoPai(UltimoPai(FRegistroC001->RegistroC400, filho, "C400")->RegistroC405, filho, "C405");
    }
    TRegistroC460* C460(const char* filho) const {
        return UltimoPai(C405(filho)->RegistroC460, filho, "C460");
    }
    TRegistroC500* C500(const char* filho) const {
        return UltimoPai(FRegistroC001->RegistroC500, filho, "C500");
    }
    TRegistroC600* C600(const char* filho) const {
        return UltimoPai(FRegistroC001->RegistroC600, filho, "C600");
    }
    TRegistroC800* C800(const char* filho) const {
        return UltimoPai(FRegistroC001->RegistroC800, filho, "C800");
    }
    TRegistroC860* C860(const char* filho) const {
        return UltimoPai(FRegistroC001->RegistroC860, filho, "C860");
    }
    // Writers of the documents other than C100 (OrtaEFDBloco_C_Outros.cpp).
    void WriteRegistroC300(TRegistroC001* RegC001);
    // Writers of top-level records take the root, while those of nested records take the parent
    // object from their caller instead of searching for it, so they serve any branch and not just
    // the most recent one.
    void WriteRegistroC350(TRegistroC001* RegC001);
    void WriteRegistroC400(TRegistroC001* RegC001);
    void WriteRegistroC405(TRegistroC400* RegC400);
    void WriteRegistroC460(TRegistroC405* RegC405);
    void WriteRegistroC495(TRegistroC001* RegC001);
    void WriteRegistroC500(TRegistroC001* RegC001);
    void WriteRegistroC510(TRegistroC500* RegC500);
    void WriteRegistroC600(TRegistroC001* RegC001);
    void WriteRegistroC700(TRegistroC001* RegC001);
    void WriteRegistroC800(TRegistroC001* RegC001);
    void WriteRegistroC860(TRegistroC001* RegC001);
    // A message for the profile named when the list is not empty and the file has that profile.
    void CheckPerfil(bool temItens, TOrtaIndPerfil perfil, const QString& msg);
    // C330, C380, C430 and C480 lines (the last three with CST_ICMS and CFOP).
    void WriteRestituicao(const char* reg, const TRegistroC330& r, const TRegistroC380* comCst);
    // Receives the record name because C815 and C880 are one type and the data alone cannot tell
    // which line is meant.
    void WriteRestituicaoCFe(const char* reg, const TRegistroC815& r);
    // Sees only the common base, so the C591 or C791 children are out of its reach and must be
    // handled by its caller.
    void WriteAnalitico(const char* reg, const TAnaliticoC590& r);
    // One writer for C597, C857 and C897, which share a type; a wrong name passed here would
    // compile without complaint.
    void WriteAjuste(const char* reg, const TRegistroC597& r);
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
    // The C170 writer is public and virtual, but the writers of its children are private and not
    // virtual. An override in a derived class cannot call them and reaches them only through the
    // TBloco_C version.
    void WriteRegistroC171(TRegistroC170* RegC170);
    void WriteRegistroC172(TRegistroC170* RegC170);
    void WriteRegistroC173(TRegistroC170* RegC170);
    void WriteRegistroC174(TRegistroC170* RegC170);
    void WriteRegistroC175(TRegistroC170* RegC170);
    void WriteRegistroC176(TRegistroC170* RegC170);
    void WriteRegistroC177(TRegistroC170* RegC170);
    void WriteRegistroC178(TRegistroC170* RegC170);
    void WriteRegistroC179(TRegistroC170* RegC170);
    // Takes the document as well as the item, because a C170 holds no link back to its C100. Both
    // arguments must belong together: pass the C100 whose list contains that item.
    void WriteRegistroC180(TRegistroC100* RegC100, TRegistroC170* RegC170);
    void WriteRegistroC181(TRegistroC100* RegC100, TRegistroC170* RegC170);
    void WriteRegistroC185(TRegistroC100* RegC100);
    void WriteRegistroC186(TRegistroC100* RegC100);
    void WriteRegistroC190(TRegistroC100* RegC100);
    void WriteRegistroC191(TRegistroC190* RegC190);
    void WriteRegistroC195(TRegistroC100* RegC100);
    void WriteRegistroC197(TRegistroC195* RegC195);
    // Called with a member such as &TEventsBloco_C::RegistroC170, it returns the address of that
    // hook set, or null when no event object was given. Callers must accept null, and the address
    // is valid only while the event object lives.
    const TEventosRegistro* Eventos(TEventosRegistro TEventsBloco_C::*membro) const {
        return FEventos ? &(FEventos->*membro) : nullptr;
    }

    // Owns the root and, through its member lists, the whole tree. Replacing or resetting it ends
    // the life of the records below, so record pointers obtained earlier must not be used
    // afterwards.
    std::unique_ptr<TRegistroC001> FRegistroC001;
    std::unique_ptr<TRegistroC990> FRegistroC990;
    // Borrowed pointers that start as null, so a block works without hooks or checks; each use has
    // to test them first.
    const TEventsBloco_C* FEventos = nullptr;
    const TChecksBloco_C* FChecks = nullptr;
    // Masks compiled once.
    MascaraNumero FMascaraQtd, FMascaraAliq2, FMascaraAliq4, FMascaraQuant3;
};

} // namespace ortaga::fiscal::sped::efd
