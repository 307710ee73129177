/*
 * Holds the data of block 0 as plain classes with public fields, which a caller fills and the
 * block's writer reads; nothing here validates or formats. TRegistro0001 is the root of a tree: it
 * owns the file-wide registers and the list of establishments, and each TRegistro0140 owns its own
 * participants, units, items and other tables. TRegistro0000 and TRegistro0990 stand outside that
 * tree. Registers that may repeat sit in lists, some of them keyed by a code, while single ones
 * are held by value, so their absence is shown by an empty or default field.
 */
#pragma once

#include "OrtaEPCBloco.h"

#include "Currency.h"

#include <QDate>
#include <QString>

#include <memory>
#include <optional>

// Registers of block 0 of the EFD Contribuições file: the taxpayer, the file, the tax regime, the
// establishments and the reference tables.
namespace ortaga::fiscal::sped::epc {

class TRegistro0000 {
public:
    TOrtaVersaoLeiauteSPEDContribuicoes COD_VER = vlVersao100;
    TOrtaTipoEscrit TIPO_ESCRIT = tpEscrOriginal;
    TOrtaIndSitEsp IND_SIT_ESP = indSitAbertura;
    QString NUM_REC_ANTERIOR; // written only for a rectifying file
    // Both dates start as null QDate values, so the caller has to set the period.
    QDate DT_INI;
    QDate DT_FIN;
    QString NOME;
    QString CNPJ;
    QString UF;
    int COD_MUN = 0;
    QString SUFRAMA;
    TOrtaIndNatPJ IND_NAT_PJ = indNatPJSocEmpresariaGeral;
    TOrtaIndAtiv IND_ATIV = indAtivIndustrial;
};

class TRegistro0035 {
public:
    QString COD_SCP, DESC_SCP, INF_COMP;
};
using TRegistro0035List = TOrtaRegistroList<TRegistro0035>;

class TRegistro0100 {
public:
    QString NOME, CPF, CRC, CNPJ, CEP, ENDERECO, NUM, COMPL, BAIRRO, FONE, FAX, EMAIL;
    int COD_MUN = 0;
};
using TRegistro0100List = TOrtaRegistroList<TRegistro0100>;

class TRegistro0111 {
public:
    // REC_BRU_TOTAL is a field of its own: nothing here adds up the other four, so whoever fills
    // them sets it too.
    Currency REC_BRU_NCUM_TRIB_MI, REC_BRU_NCUM_NT_MI, REC_BRU_NCUM_EXP, REC_BRU_CUM, REC_BRU_TOTAL;
};

class TRegistro0110 {
public:
    // The defaults are ordinary choices, so an untouched object looks the same as one where they
    // were picked on purpose.
    TOrtaCodIncTrib COD_INC_TRIB = codEscrOpIncNaoCumulativo;
    TOrtaIndAproCred IND_APRO_CRED = indMetodoApropriacaoDireta;
    TOrtaCodTipoCont COD_TIPO_CONT = codIndTipoConExclAliqBasica;
    TOrtaIndRegCum IND_REG_CUM = codRegimeCaixa;
    TRegistro0111 Registro0111;
};

class TRegistro0120 {
public:
    QString MES_DISPENSA, INF_COMP;
};
using TRegistro0120List = TOrtaRegistroList<TRegistro0120>;

class TRegistro0145 {
public:
    QString COD_INC_TRIB; // written only when given
    Currency VL_REC_TOT, VL_REC_ATIV, VL_REC_DEMAIS_ATIV;
    QString INFO_COMPL;
};

class TRegistro0150 {
public:
    QString COD_PART, NOME, COD_PAIS, CNPJ, CPF, IE;
    int COD_MUN = 0; // written only for a participant in Brazil
    QString SUFRAMA, ENDERECO, NUM, COMPL, BAIRRO;
};
using TRegistro0150List = TOrtaParticipanteList<TRegistro0150>;

class TRegistro0190 {
public:
    // UNID is the key of the list below, named through a pointer to member, so renaming it also
    // means changing the list type.
    QString UNID, DESCR;
};
using TRegistro0190List = TOrtaRegistroListChave<TRegistro0190, &TRegistro0190::UNID>;

class TRegistro0205 {
public:
    QString DESCR_ANT_ITEM;
    QDate DT_INI;
    // Spelled DT_FIM here, but DT_FIN in TRegistro0000.
    QDate DT_FIM;
    QString COD_ANT_ITEM;
};
using TRegistro0205List = TOrtaRegistroList<TRegistro0205>;

class TRegistro0206 {
public:
    QString COD_COMB; // written only when not blank
};

class TRegistro0208 {
public:
    TOrtaIndCodIncidencia COD_TAB = codIndiTabNaoTem; // written only with a table
    // These two have no effect while COD_TAB keeps its default, because the register is then left
    // out.
    QString COD_GRU, MARCA_COM;
};

// An item carries its 0206 and 0208 by value, so both exist for every item; a blank COD_COMB or
// the default COD_TAB is what marks them as unused.
class TRegistro0200 {
public:
    QString COD_ITEM, DESCR_ITEM, COD_BARRA, COD_ANT_ITEM, UNID_INV;
    TOrtaTipoItem TIPO_ITEM = tiMercadoriaRevenda;
    QString COD_NCM, EX_IPI, COD_GEN, COD_LST;
    // Not given and zero are different: a rate set to zero counts as given.
    std::optional<NumeroExato> ALIQ_ICMS; // an empty field when not given
    TRegistro0205List Registro0205;
    TRegistro0206 Registro0206;
    TRegistro0208 Registro0208;
};
using TRegistro0200List = TOrtaRegistroListChave<TRegistro0200, &TRegistro0200::COD_ITEM>;

class TRegistro0400 {
public:
    QString COD_NAT, DESCR_NAT;
};
using TRegistro0400List = TOrtaRegistroListChave<TRegistro0400, &TRegistro0400::COD_NAT>;

class TRegistro0450 {
public:
    // Kept in a plain list, unlike the units, items and operation natures, whose list types take a
    // key member.
    QString COD_INF, TXT;
};
using TRegistro0450List = TOrtaRegistroList<TRegistro0450>;

// An establishment with its revenue data and its reference tables.
class TRegistro0140 {
public:
    QString COD_EST, NOME, CNPJ, UF, IE;
    int COD_MUN = 0;
    QString IM, SUFRAMA;
    TRegistro0145 Registro0145;
    // These tables belong to this establishment alone: an entry added here does not appear under
    // another TRegistro0140.
    TRegistro0150List Registro0150;
    TRegistro0190List Registro0190;
    TRegistro0200List Registro0200;
    TRegistro0400List Registro0400;
    TRegistro0450List Registro0450;
};
using TRegistro0140List = TOrtaRegistroList<TRegistro0140>;

// The accounts hang from TRegistro0001, not from an establishment, and are keyed by COD_CTA.
class TRegistro0500 {
public:
    QDate DT_ALT;
    TOrtaNaturezaConta COD_NAT_CC = ncgAtivo;
    TOrtaIndCTA IND_CTA = indCTASintetica;
    QString NIVEL, COD_CTA, NOME_CTA, COD_CTA_REF, CNPJ_EST;
};
using TRegistro0500List = TOrtaRegistroListChave<TRegistro0500, &TRegistro0500::COD_CTA>;

class TRegistro0600 {
public:
    QDate DT_ALT;
    QString COD_CCUS, CCUS;
};
using TRegistro0600List = TOrtaRegistroList<TRegistro0600>;

// Revenue of the period by block; the totals are always written, the other amounts only when given.
class TRegistro0900 {
public:
    Currency REC_TOTAL_BLOCO_A;
    std::optional<NumeroExato> REC_NRB_BLOCO_A;
    Currency REC_TOTAL_BLOCO_C;
    std::optional<NumeroExato> REC_NRB_BLOCO_C;
    Currency REC_TOTAL_BLOCO_D;
    std::optional<NumeroExato> REC_NRB_BLOCO_D;
    Currency REC_TOTAL_BLOCO_F;
    std::optional<NumeroExato> REC_NRB_BLOCO_F;
    Currency REC_TOTAL_BLOCO_I;
    std::optional<NumeroExato> REC_NRB_BLOCO_I;
    Currency REC_TOTAL_BLOCO_1;
    std::optional<NumeroExato> REC_NRB_BLOCO_1;
    // Set by the caller like the block totals above; the class does not sum them.
    Currency REC_TOTAL_PERIODO;
    std::optional<NumeroExato> REC_TOTAL_NRB_PERIODO;
};

// Through its base a new object already says that the block has data.
class TRegistro0001 : public TOpenBlocos {
public:
    TRegistro0035List Registro0035;
    TRegistro0100List Registro0100;
    TRegistro0110 Registro0110;
    TRegistro0120List Registro0120;
    TRegistro0140List Registro0140;
    TRegistro0500List Registro0500;
    TRegistro0600List Registro0600;
    // Null until created, so test it before use. Being a unique_ptr, it also makes TRegistro0001
    // impossible to copy.
    std::unique_ptr<TRegistro0900> Registro0900; // only when asked for
};

class TRegistro0990 {
public:
    int QTD_LIN_0 = 0;
};

} // namespace ortaga::fiscal::sped::epc
