/*
 * Holds the data of block 0 and the class that turns it into lines. The record classes are plain
 * fields, and their nested lists and members mirror the hierarchy of the registers: 0175 below
 * 0150, 0205 to 0221 below 0200, 0305 below 0300, and the other lists below 0001. TBloco_0 owns
 * the root records, hands out pointers for the caller to fill, and stores the lines when its
 * public writers are called. Until then the filled records change neither the counts nor the
 * census. Other blocks reach the layout version in 0000 through their link to this block.
 */
#pragma once

#include "OrtaEFDBloco.h"

namespace ortaga::fiscal::sped {} // namespace ortaga::fiscal::sped

// Block 0 of the EFD ICMS/IPI file: opening, identification and reference registers.
namespace ortaga::fiscal::sped::efd {

// The defaults already select a layout, a purpose, a profile and an activity, so a caller who
// leaves IND_ATIV alone gets an industrial taxpayer and, for periods from 2020 on, a 0002 line.
class TRegistro0000 {
public:
    // Affects more than its own field: 0220 gains COD_BARRA from vlVersao115, 0221 appears from
    // vlVersao116, and TBlocoFiscal::Versao returns it to the other blocks.
    TOrtaVersaoLeiauteSPEDFiscal COD_VER = vlVersao100;
    TOrtaCodFin COD_FIN = raOriginal;
    // These two dates only fill the 0000 line; the period tests in the writers call DT_INI() and
    // DT_FIN() of the block.
    QDate DT_INI;
    QDate DT_FIN;
    QString NOME;
    QString CNPJ;
    QString CPF;
    QString UF;
    QString IE;
    int COD_MUN = 0;
    QString IM;
    QString SUFRAMA;
    TOrtaIndPerfil IND_PERFIL = pfPerfilA;
    TOrtaIndAtiv IND_ATIV = atIndustrial;
};

// Written only when TBloco_0::Tem0002 holds, though the record itself exists for every file.
class TRegistro0002 {
public:
    QString CLAS_ESTAB_IND;
};

class TRegistro0005 {
public:
    QString FANTASIA, CEP, ENDERECO, NUM, COMPL, BAIRRO, FONE, FAX, EMAIL;
};

class TRegistro0015 {
public:
    QString UF_ST, IE_ST;
};
using TRegistro0015List = TOrtaRegistroList<TRegistro0015>;

class TRegistro0100 {
public:
    QString NOME, CPF, CRC, CNPJ, CEP, ENDERECO, NUM, COMPL, BAIRRO, FONE, FAX, EMAIL;
    int COD_MUN = 0;
};

// One change in a participant's data. DT_ALT is expected inside the period of the file, first and
// last day included.
class TRegistro0175 {
public:
    QDate DT_ALT;
    QString NR_CAMPO;
    QString CONT_ANT;
};
using TRegistro0175List = TOrtaRegistroList<TRegistro0175>;

class TRegistro0150 {
public:
    QString COD_PART, NOME, COD_PAIS, CNPJ, CPF, IE;
    // Used only when COD_PAIS is 1058 or 01058; otherwise the line carries 9999999 and this value
    // is ignored.
    int COD_MUN = 0;
    QString SUFRAMA, ENDERECO, NUM, COMPL, BAIRRO;
    // Registro0175New adds here, and it reaches only the last participant of the list.
    TRegistro0175List Registro0175;
};
using TRegistro0150List = TOrtaParticipanteList<TRegistro0150>;

class TRegistro0190 {
public:
    QString UNID, DESCR;
};
using TRegistro0190List = TOrtaRegistroListChave<TRegistro0190, &TRegistro0190::UNID>;

class TRegistro0205 {
public:
    QString DESCR_ANT_ITEM;
    QDate DT_INI;
    QDate DT_FIN;
    QString COD_ANT_ITEM;
};
using TRegistro0205List = TOrtaRegistroList<TRegistro0205>;

class TRegistro0206 {
public:
    QString COD_COMB;
};
using TRegistro0206List = TOrtaRegistroListChave<TRegistro0206, &TRegistro0206::COD_COMB>;

class TRegistro0210 {
public:
    QString COD_ITEM_COMP;
    NumeroExato PERDA;
    NumeroExato QTD_COMP;
};
using TRegistro0210List = TOrtaRegistroList<TRegistro0210>;

class TRegistro0220 {
public:
    QString UNID_CONV;
    NumeroExato FAT_CONV;
    QString COD_BARRA;
};
using TRegistro0220List = TOrtaRegistroList<TRegistro0220>;

class TRegistro0221 {
public:
    QString COD_ITEM_ATOMICO;
    NumeroExato QTDE_CONTIDA;
};
using TRegistro0221List = TOrtaRegistroList<TRegistro0221>;

class TRegistro0200 {
public:
    QString COD_ITEM, DESCR_ITEM, COD_BARRA, COD_ANT_ITEM, UNID_INV;
    TOrtaTipoItem TIPO_ITEM = tiMercadoriaRevenda;
    // WriteRegistro0200 rewrites a filled COD_GEN in place, so its text may differ after the block
    // is written.
    QString COD_NCM, EX_IPI, COD_GEN, COD_LST;
    QVariant ALIQ_ICMS; // optional number: empty field when not given
    // Reaches the file only for periods starting at k2017 or later.
    QString CEST;
    TRegistro0205List Registro0205;
    TRegistro0206List Registro0206;
    TRegistro0210List Registro0210;
    TRegistro0220List Registro0220;
    TRegistro0221List Registro0221;
};
using TRegistro0200List = TOrtaRegistroListChave<TRegistro0200, &TRegistro0200::COD_ITEM>;

class TRegistro0305 {
public:
    QString COD_CCUS, FUNC;
    int VIDA_UTIL = 0;
};

class TRegistro0300 {
public:
    QString COD_IND_BEM;
    int IDENT_MERC = 0;
    QString DESCR_ITEM, COD_PRNC, COD_CTA;
    NumeroExato NR_PARC;
    // Held by value, so a 0300 has at most one 0305; it counts as absent while COD_CCUS or FUNC is
    // empty.
    TRegistro0305 Registro0305;
};
using TRegistro0300List = TOrtaRegistroListChave<TRegistro0300, &TRegistro0300::COD_IND_BEM>;

class TRegistro0400 {
public:
    QString COD_NAT, DESCR_NAT;
};
using TRegistro0400List = TOrtaRegistroListChave<TRegistro0400, &TRegistro0400::COD_NAT>;

class TRegistro0450 {
public:
    QString COD_INF, TXT;
};
class TRegistro0450List : public TOrtaRegistroList<TRegistro0450> {
public:
    // Looks at the code only; the search by text needs the overload with two arguments.
    bool LocalizaRegistro(const QString& pCOD_INF) const;
    // 1-based position (as text) of the first item whose TXT (ABuscaTxt) or code equals AValue; "" when none.
    QString LocalizaRegistro(const QString& AValue, bool ABuscaTxt) const;
};

class TRegistro0460 {
public:
    QString COD_OBS, TXT;
};
class TRegistro0460List : public TOrtaRegistroList<TRegistro0460> {
public:
    bool LocalizaRegistro(const QString& pCOD_OBS) const;
    // Returns the position counted from 1, as text, or empty text on a miss, as in the 0450 list.
    // "1" therefore stands for Items(0).
    QString LocalizaRegistro(const QString& AValue, bool ABuscaTxt) const;
};

class TRegistro0500 {
public:
    QDate DT_ALT;
    QString COD_NAT_CC, IND_CTA, NIVEL, COD_CTA, NOME_CTA;
};
using TRegistro0500List = TOrtaRegistroList<TRegistro0500>;

class TRegistro0600 {
public:
    QDate DT_ALT;
    QString COD_CCUS, CCUS;
};
using TRegistro0600List = TOrtaRegistroList<TRegistro0600>;

// Root of the tree under the opener. The order of these members has no effect on the file, where
// the lines follow WriteRegistro0001. 0005 and 0100 are single members, so one of each exists from
// the start.
class TRegistro0001 : public TOpenBlocos {
public:
    TRegistro0190List Registro0190;
    TRegistro0200List Registro0200;
    TRegistro0150List Registro0150;
    TRegistro0015List Registro0015;
    TRegistro0300List Registro0300;
    TRegistro0600List Registro0600;
    TRegistro0400List Registro0400;
    TRegistro0500List Registro0500;
    TRegistro0460List Registro0460;
    TRegistro0450List Registro0450;
    TRegistro0100 Registro0100;
    TRegistro0005 Registro0005;
};

class TRegistro0990 {
public:
    // Stays 0 until WriteRegistro0990 stores the total, the closer's own line included.
    int QTD_LIN_0 = 0;
};

// Does not derive from TBlocoEFD, so it brings its own opener, closer and census, and its opener
// lacks the test that lets the other blocks be written in batches.
class TBloco_0 : public TOrtaSPED {
public:
    TBloco_0();

    void CriaRegistros() override;
    void LiberaRegistros() override;
    void LimpaRegistros() override;

    // Returns the record made by CriaRegistros and creates nothing, so repeated calls give the
    // same object. The same goes for 0001, 0002, 0005 and 0100, while the list registers go
    // through New of their list.
    TRegistro0000* Registro0000New() { return FRegistro0000.get(); }
    TRegistro0001* Registro0001New() { return FRegistro0001.get(); }
    TRegistro0002* Registro0002New() { return FRegistro0002.get(); }
    TRegistro0005* Registro0005New() { return &FRegistro0001->Registro0005; }
    TRegistro0015* Registro0015New() { return FRegistro0001->Registro0015.New(); }
    TRegistro0100* Registro0100New() { return &FRegistro0001->Registro0100; }
    TRegistro0150* Registro0150New() { return FRegistro0001->Registro0150.New(); }
    // Needs an earlier Registro0150New and throws without one; the creators below 0200 and 0300
    // depend on their parent in the same way.
    TRegistro0175* Registro0175New();
    TRegistro0190* Registro0190New() { return FRegistro0001->Registro0190.New(); }
    TRegistro0200* Registro0200New() { return FRegistro0001->Registro0200.New(); }
    TRegistro0205* Registro0205New();
    TRegistro0206* Registro0206New();
    TRegistro0210* Registro0210New();
    TRegistro0220* Registro0220New();
    TRegistro0221* Registro0221New();
    TRegistro0300* Registro0300New() { return FRegistro0001->Registro0300.New(); }
    TRegistro0305* Registro0305New();
    TRegistro0400* Registro0400New() { return FRegistro0001->Registro0400.New(); }
    TRegistro0450* Registro0450New() { return FRegistro0001->Registro0450.New(); }
    TRegistro0460* Registro0460New() { return FRegistro0001->Registro0460.New(); }
    TRegistro0500* Registro0500New() { return FRegistro0001->Registro0500.New(); }
    TRegistro0600* Registro0600New() { return FRegistro0001->Registro0600.New(); }

    TRegistro0000* Registro0000() const { return FRegistro0000.get(); }
    TRegistro0001* Registro0001() const { return FRegistro0001.get(); }
    TRegistro0002* Registro0002() const { return FRegistro0002.get(); }
    TRegistro0990* Registro0990() const { return FRegistro0990.get(); }

    // To be called in this order, once per file, with 0990 after everything else.
    void WriteRegistro0000();
    void WriteRegistro0001();
    void WriteRegistro0990();

    // Counts stored lines, not records in memory: three participants filled but not yet written
    // give 0, and registers left out because of the period or the version stay at 0.
    int Registro0005Count() const { return LinhasDoRegistro("0005"); }
    int Registro0015Count() const { return LinhasDoRegistro("0015"); }
    int Registro0150Count() const { return LinhasDoRegistro("0150"); }
    int Registro0175Count() const { return LinhasDoRegistro("0175"); }
    int Registro0190Count() const { return LinhasDoRegistro("0190"); }
    int Registro0200Count() const { return LinhasDoRegistro("0200"); }
    int Registro0205Count() const { return LinhasDoRegistro("0205"); }
    int Registro0206Count() const { return LinhasDoRegistro("0206"); }
    int Registro0210Count() const { return LinhasDoRegistro("0210"); }
    int Registro0220Count() const { return LinhasDoRegistro("0220"); }
    int Registro0221Count() const { return LinhasDoRegistro("0221"); }
    int Registro0300Count() const { return LinhasDoRegistro("0300"); }
    int Registro0305Count() const { return LinhasDoRegistro("0305"); }
    int Registro0400Count() const { return LinhasDoRegistro("0400"); }
    int Registro0450Count() const { return LinhasDoRegistro("0450"); }
    int Registro0460Count() const { return LinhasDoRegistro("0460"); }
    int Registro0500Count() const { return LinhasDoRegistro("0500"); }
    int Registro0600Count() const { return LinhasDoRegistro("0600"); }

    // 0002 is written when the period starts in 2020 or later and the taxpayer is industrial.
    bool Tem0002() const;

    // Census rows of the lines stored, in census order.
    std::vector<TLinhaCenso> Censo() const;

    // Hooks around the lines of 0000, 0200, 0206, 0500, 0600 and 0990; they survive LimpaRegistros.
    TEventosRegistro Eventos0000, Eventos0200, Eventos0206, Eventos0500, Eventos0600, Eventos0990;

private:
    // The private writers expect the records to exist and do not test for null; WriteRegistro0001
    // tests the opener before it calls them.
    void WriteRegistro0002();
    void WriteRegistro0005(TRegistro0001* reg);
    void WriteRegistro0015(TRegistro0001* reg);
    void WriteRegistro0100(TRegistro0001* reg);
    void WriteRegistro0150(TRegistro0001* reg);
    void WriteRegistro0175(TRegistro0150* reg);
    void WriteRegistro0190(TRegistro0001* reg);
    void WriteRegistro0200(TRegistro0001* reg);
    void WriteRegistro0205(TRegistro0200* reg);
    void WriteRegistro0206(TRegistro0200* reg);
    void WriteRegistro0210(TRegistro0200* reg);
    void WriteRegistro0220(TRegistro0200* reg);
    void WriteRegistro0221(TRegistro0200* reg);
    void WriteRegistro0300(TRegistro0001* reg);
    void WriteRegistro0305(TRegistro0300* reg);
    void WriteRegistro0400(TRegistro0001* reg);
    void WriteRegistro0450(TRegistro0001* reg);
    void WriteRegistro0460(TRegistro0001* reg);
    void WriteRegistro0500(TRegistro0001* reg);
    void WriteRegistro0600(TRegistro0001* reg);
    // The last 0200, never null: an empty list ends in an exception that names `filho`.
    TRegistro0200* Ultimo0200(const char* filho) const;

    // The block is the only owner. Raw pointers given out by the accessors last until
    // CriaRegistros, LiberaRegistros or LimpaRegistros runs.
    std::unique_ptr<TRegistro0000> FRegistro0000;
    std::unique_ptr<TRegistro0001> FRegistro0001;
    std::unique_ptr<TRegistro0002> FRegistro0002;
    std::unique_ptr<TRegistro0990> FRegistro0990;
};

} // namespace ortaga::fiscal::sped::efd
