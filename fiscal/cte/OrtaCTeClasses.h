/*
 * Models one transport document as a tree of plain classes rooted at TCTe, to be filled and walked
 * directly through public members. No class here checks, derives or synchronises anything: totals,
 * key parts and repeated data hold what was last assigned. Groups carry no presence flag, so an
 * untouched group looks just like an absent one, and selectors such as ide.modal, SituTrib and
 * TipoData say which of several sibling groups counts. Members written with {} start at the value
 * numbered 0, which cannot be told from a deliberate choice of it. Classes are defined from the
 * leaves up, because a member held by value needs a complete type; a new group goes above the
 * class that holds it.
 */
#pragma once

// In-memory model of one CT-e of any model: road CT-e (57), CT-e OS (67), GTV-e (64) and the simplified
// CT-e. Members carry the layout's tag names. Every group and list is held by value, so every path exists
// from construction to destruction; list items are owned by their list. The model holds data only.
// Money, rates, quantities and weights are Currency (4 decimals); a null QDateTime, QDate or QTime means
// "none"; date-only fields are QDate.

#include "Currency.h"
#include "OrtaObjectList.h"
#include "dfeConversaoCTe.h"
#include "dfeProcCTe.h"
#include "xml/OrtaDFeConversao.h"
#include "xml/OrtaXmlBase.h"

#include <QDateTime>
#include <QString>
#include <QTime>

namespace ortaga::fiscal::cte {

using ortaga::fiscal::EListError;
using ortaga::fiscal::TOrtaObjectList;

// ---- Identification

class TInfCTe {
public:
    // With a 44-digit key the text has 47 characters and the key starts at index 3. The key
    // repeats the emitter's CNPJ and, from ide, cUF, modelo, serie, nCT, tpEmis, cCT, cDV and the
    // month of dhEmi. Changing one of those leaves Id as it was, so a new key has to be assigned
    // here.
    QString Id; // "CTe" followed by the access key
    // Layout version as a number, for example 4.00; 0 means it was not set.
    double versao = 0;
};

// Names as taker a party the document already carries, so it holds the choice alone and the data
// is read from rem, exped, receb or dest. The member is spelled Toma here and toma in TToma4.
class TToma03 {
public:
    TpcteTomador Toma{};
};

// Address of the taker, sender, dispatcher, receiver and recipient.
class TEndereco {
public:
    QString xLgr;
    QString nro;
    QString xCpl;
    QString xBairro;
    int cMun = 0;
    QString xMun;
    // An int drops leading zeros: the postal code 01310-100 is held as 1310100 and needs padding
    // to eight digits when written as text. 0 means none.
    int CEP = 0;
    QString UF;
    int cPais = 0;
    QString xPais;
};

// Taker that is none of the document's other parties, hence the full identity and address. TIde
// holds this group and toma03 side by side; filling one does not clear the other.
class TToma4 {
public:
    TpcteTomador toma{};
    // One text for either number, told apart by length: 14 characters for a CNPJ, 11 for a CPF.
    // Being text, it keeps leading zeros. The same holds for the other members of this name.
    QString CNPJCPF;
    QString IE;
    QString xNome;
    QString xFant;
    QString fone;
    TEndereco enderToma;
    QString email;
};

class TinfPercursoCollectionItem {
public:
    QString UFPer;
};
using TinfPercursoCollection = TOrtaObjectList<TinfPercursoCollectionItem>;

class TrefDFeCollectionItem {
public:
    QString refDFeAnt;
};
// Offers New but no Add.
class TrefDFeCollection : public TOrtaObjectList<TrefDFeCollectionItem> {
public:
    // Deleting Add also hides any Add inherited from the list template, so calling it on this type
    // fails to compile.
    TrefDFeCollectionItem& Add() = delete;
};

// Government purchase (`ide.gCompraGov`).
class TgCompraGovReduzido {
public:
    TtpEnteGov tpEnteGov{};
    Currency pRedutor;
    TtpOperGov tpOperGov{};
    TrefDFeCollection refDFe;
};

// Steers the reading of the whole tree: modelo and tpCTe tell which groups of TCTe matter, modal
// which transport group, and toma03 or toma4 who pays.
class TIde {
public:
    int cUF = 0;
    // Random part of the access key, eight digits there: 00001234 is held as 1234 and needs its
    // zeros back when the key is built.
    int cCT = 0;
    int CFOP = 0;
    QString natOp;
    TpcteFormaPagamento forPag{};
    // 57, 64 or 67. The simplified CT-e shares 57 with the normal one, so telling these two apart
    // takes tpCTe as well.
    int modelo = 0;
    int serie = 0;
    int nCT = 0;
    // Its year and month are part of the access key; moving the date to another month calls for a
    // new key.
    QDateTime dhEmi;
    TOrtaTipoImpressao tpImp{};
    TOrtaTipoEmissao tpEmis{};
    // Repeats the last digit of the key in infCTe.Id. The two are separate members and have to be
    // set together.
    int cDV = 0;
    TOrtaTipoAmbiente tpAmb{};
    TpcteTipoCTe tpCTe{};
    TOrtaProcessoEmissao procEmi{};
    QString verProc;
    // Starts at a named value instead of {}, so a new document says "no" whatever number tiNao
    // has. The text that goes with "yes" is a separate member, infCTeNorm.infGlobalizado.xObs.
    TIndicador indGlobalizado = TIndicador::tiNao;
    QString refCTe;
    int cMunEnv = 0;
    QString xMunEnv;
    QString UFEnv;
    TModal modal{};
    TpcteTipoServico tpServ{};
    int cMunIni = 0;
    QString xMunIni;
    QString UFIni;
    int cMunFim = 0;
    QString xMunFim;
    QString UFFim;
    TpcteRetira retira{};
    QString xDetRetira;
    TindIEDest indIEToma{};
    QDateTime dhSaidaOrig;
    QDateTime dhChegadaDest;
    TToma03 toma03;
    TToma4 toma4;
    TinfPercursoCollection infPercurso;
    // Start of the contingency, with its reason in xJust. Both concern contingency emission; a
    // null value here means none was recorded.
    QDateTime dhCont;
    QString xJust;
    TgCompraGovReduzido gCompraGov;
};

// ---- Complement

class TPassCollectionItem {
public:
    QString xPass;
};
using TPassCollection = TOrtaObjectList<TPassCollectionItem>;

class TFluxo {
public:
    QString xOrig;
    TPassCollection pass;
    QString xDest;
    QString xRota;
};

// The date groups differ by how many dates they need: none here, one in TComData, a first and last
// day in TNoPeriodo.
class TSemData {
public:
    TpcteTipoDataPeriodo tpPer{};
};

class TComData {
public:
    TpcteTipoDataPeriodo tpPer{};
    QDate dProg;
};

class TNoPeriodo {
public:
    TpcteTipoDataPeriodo tpPer{};
    QDate dIni;
    QDate dFim;
};

class TSemHora {
public:
    TpcteTipoHorarioIntervalo tpHor{};
};

class TComHora {
public:
    TpcteTipoHorarioIntervalo tpHor{};
    // Midnight is a real value: QTime(0, 0) is valid, while a default QTime is null and means
    // "none". Test with isNull, not by comparing with 00:00.
    QTime hProg;
};

class TNoInter {
public:
    TpcteTipoHorarioIntervalo tpHor{};
    QTime hIni;
    QTime hFim;
};

// Delivery forecast: TipoData picks one of the date groups, TipoHora one of the hour groups.
class TEntrega {
public:
    // Separate from the tpPer inside the chosen date group, as TipoHora is from tpHor. Choosing a
    // period here leaves noPeriodo.tpPer at its zero value, so both have to be assigned.
    TpcteTipoDataPeriodo TipoData{};
    TpcteTipoHorarioIntervalo TipoHora{};
    TSemData semData;
    TComData comData;
    TNoPeriodo noPeriodo;
    TSemHora semHora;
    TComHora comHora;
    TNoInter noInter;
};

// Serves both ObsCont and ObsFisco in TCompl; an item itself does not tell which of the two lists
// it belongs to.
class TObsContCollectionItem {
public:
    QString xCampo;
    QString xTexto;
};
using TObsContCollection = TOrtaObjectList<TObsContCollectionItem>;

class TCompl {
public:
    QString xCaracAd;
    QString xCaracSer;
    QString xEmi;
    TFluxo fluxo;
    TEntrega Entrega;
    QString origCalc;
    QString destCalc;
    QString xObs;
    TObsContCollection ObsCont;
    TObsContCollection ObsFisco;
};

// ---- Parties

// Emitter's address; also the GTV-e's origin and destination.
class TEnderEmit {
public:
    QString xLgr;
    QString nro;
    QString xCpl;
    QString xBairro;
    int cMun = 0;
    QString xMun;
    int CEP = 0;
    QString UF;
    QString fone;
};

class TEmit {
public:
    QString CNPJ;
    QString IE;
    QString IEST;
    QString xNome;
    QString xFant;
    TEnderEmit enderEmit;
    TCRT CRT{};
};

// Service taker of the CT-e OS and of the simplified CT-e.
class TToma {
public:
    QString CNPJCPF;
    QString IE;
    QString xNome;
    QString xFant;
    QString fone;
    TEndereco enderToma;
    QString email;
    TpcteTomador Toma{};
    TindIEDest indIEToma{};
    QString ISUF;
};

// Pick-up place; the delivery place has the same fields.
class TLocColeta {
public:
    QString CNPJCPF;
    QString xNome;
    QString xLgr;
    QString nro;
    QString xCpl;
    QString xBairro;
    int cMun = 0;
    QString xMun;
    QString UF;
};

// A type of its own that still converts to TLocColeta&, so code for the pick-up place accepts a
// delivery place. The base has no virtual destructor: do not delete a TLocEnt through a TLocColeta
// pointer.
class TLocEnt : public TLocColeta {};

class TRem {
public:
    QString CNPJCPF;
    QString IE;
    QString xNome;
    QString xFant;
    QString fone;
    TEndereco enderReme;
    QString email;
    // Independent of enderReme: an empty pick-up place does not fall back to the sender's address
    // by itself.
    TLocColeta locColeta;
};

class TExped {
public:
    QString CNPJCPF;
    QString IE;
    QString xNome;
    QString fone;
    TEndereco enderExped;
    QString email;
};

class TReceb {
public:
    QString CNPJCPF;
    QString IE;
    QString xNome;
    QString fone;
    TEndereco enderReceb;
    QString email;
};

class TDest {
public:
    QString CNPJCPF;
    QString IE;
    QString xNome;
    QString fone;
    QString ISUF;
    TEndereco enderDest;
    QString email;
    TLocEnt locEnt;
};

// ---- Service value

class TCompCollectionItem {
public:
    QString xNome;
    Currency vComp;
};
using TCompCollection = TOrtaObjectList<TCompCollectionItem>;

class TVPrest {
public:
    // Not derived from Comp: components of 100.00 and 25.50 leave this at 0 until 125.50 is
    // assigned.
    Currency vTPrest;
    Currency vRec;
    TCompCollection Comp;
};

// ---- IBS and CBS

class TgDif {
public:
    Currency pDif;
    Currency vDif;
};

class TgDevTrib {
public:
    Currency vDevTrib;
};

// Reduction and resulting rate, both percentages. A rate of 10 with pRedAliq 60 gives pAliqEfet 10
// × (1 − 0.60) = 4. The result is stored, not computed here.
class TgRed {
public:
    Currency pRedAliq;
    Currency pAliqEfet;
};

// Has the same members as TgIBSMunValores but is an unrelated type, so the compiler rejects
// assigning the state's group to the municipality's.
class TgIBSUFValores {
public:
    Currency pIBS;
    TgDif gDif;
    TgDevTrib gDevTrib;
    TgRed gRed;
    Currency vIBS;
};

class TgIBSMunValores {
public:
    Currency pIBS;
    TgDif gDif;
    TgDevTrib gDevTrib;
    TgRed gRed;
    Currency vIBS;
};

class TgCBSValores {
public:
    Currency pCBS;
    TgDif gDif;
    TgDevTrib gDevTrib;
    TgRed gRed;
    Currency vCBS;
};

// Carries a second classification, CSTReg and cClassTribReg, beside CST and cClassTrib of TIBSCBS.
// Its rates and amounts are also apart from those in gIBSUF, gIBSMun and gCBS.
class TgTribRegular {
public:
    TCSTIBSCBS CSTReg{};
    QString cClassTribReg;
    Currency pAliqEfetRegIBSUF;
    Currency vTribRegIBSUF;
    Currency pAliqEfetRegIBSMun;
    Currency vTribRegIBSMun;
    Currency pAliqEfetRegCBS;
    Currency vTribRegCBS;
};

class TgTribCompraGov {
public:
    Currency pAliqIBSUF;
    Currency vTribIBSUF;
    Currency pAliqIBSMun;
    Currency vTribIBSMun;
    Currency pAliqCBS;
    Currency vTribCBS;
};

class TgEstornoCred {
public:
    Currency vIBSEstCred;
    Currency vCBSEstCred;
};

class TgIBSCBS {
public:
    Currency vBC;
    // IBS of the whole document. gIBSUF.vIBS and gIBSMun.vIBS hold the two shares under the same
    // name; with shares of 1.00 and 0.50 the figure here is 1.50, and it has to be assigned.
    Currency vIBS;
    TgIBSUFValores gIBSUF;
    TgIBSMunValores gIBSMun;
    TgCBSValores gCBS;
    TgTribRegular gTribRegular;
    TgTribCompraGov gTribCompraGov;
};

class TIBSCBS {
public:
    TCSTIBSCBS CST{};
    QString cClassTrib;
    // Uses TIndicadorEx, not the TIndicador of ide.indGlobalizado, and starts at that type's zero
    // value instead of a named one.
    TIndicadorEx indDoacao{};
    TgIBSCBS gIBSCBS;
    TgEstornoCred gEstornoCred;
};

// ---- Taxes

class TCST00 {
public:
    TCSTIcms CST{};
    Currency vBC;
    Currency pICMS;
    Currency vICMS;
};

// vBC is the base after the reduction: 1000.00 with pRedBC 20 gives vBC 800.00, and pICMS 12 then
// gives vICMS 96.00. Applying pRedBC to vBC again would reduce it twice.
class TCST20 {
public:
    TCSTIcms CST{};
    Currency pRedBC;
    Currency vBC;
    Currency pICMS;
    Currency vICMS;
    Currency vICMSDeson;
    QString cBenef;
};

// Shared by three tax situations, so CST has to say which of 40, 41 or 51 applies; the group's own
// name does not tell.
class TCST45 {
public:
    TCSTIcms CST{};
    Currency vICMSDeson;
    QString cBenef;
};

// Amounts withheld earlier in the chain by tax substitution, kept apart from the vBC, pICMS and
// vICMS that other groups use for tax due now.
class TCST60 {
public:
    TCSTIcms CST{};
    Currency vBCSTRet;
    Currency vICMSSTRet;
    Currency pICMSSTRet;
    Currency vCred;
    Currency vICMSDeson;
    QString cBenef;
};

class TCST90 {
public:
    TCSTIcms CST{};
    Currency pRedBC;
    Currency vBC;
    Currency pICMS;
    Currency vICMS;
    Currency vCred;
    Currency vICMSDeson;
    QString cBenef;
};

class TICMSOutraUF {
public:
    TCSTIcms CST{};
    Currency pRedBCOutraUF;
    Currency vBCOutraUF;
    Currency pICMSOutraUF;
    Currency vICMSOutraUF;
    Currency vICMSDeson;
    QString cBenef;
};

class TICMSSN {
public:
    TCSTIcms CST{};
    // Plain int flag of the Simples Nacional group: 1 when it applies, 0 while unset.
    int indSN = 0;
};

// SituTrib tells which group the document carries: cst00 ICMS00, cst20 ICMS20, cst40/41/51 ICMS45,
// cst60 ICMS60, cst90 ICMS90, cstICMSOutraUF ICMSOutraUF, cstICMSSN ICMSSN.
class TICMS {
public:
    // Does not set the CST inside the chosen group, so both have to be assigned. Changing from
    // cst00 to cst20 also leaves the old amounts in ICMS00; read the group that this member names,
    // not the first one with figures.
    TCSTIcms SituTrib{};
    TCST00 ICMS00;
    TCST20 ICMS20;
    TCST45 ICMS45;
    TCST60 ICMS60;
    TCST90 ICMS90;
    TICMSOutraUF ICMSOutraUF;
    TICMSSN ICMSSN;
};

// Splits the rate difference between the two states. With a base of 1000.00, pICMSUFFim 18,
// pICMSInter 12 and pICMSInterPart 100, the difference is 60.00: vICMSUFFim gets 60.00 and
// vICMSUFIni 0. A pFCPUFFim of 2 adds vFCPUFFim 20.00.
class TICMSUFFim {
public:
    Currency vBCUFFim;
    Currency pFCPUFFim;
    Currency pICMSUFFim;
    Currency pICMSInter;
    Currency pICMSInterPart;
    Currency vFCPUFFim;
    Currency vICMSUFFim;
    Currency vICMSUFIni;
};

class TinfTribFed {
public:
    Currency vPIS;
    Currency vCOFINS;
    Currency vIR;
    Currency vINSS;
    Currency vCSLL;
};

class TImp {
public:
    TICMS ICMS;
    Currency vTotTrib;
    QString infAdFisco;
    TICMSUFFim ICMSUFFim;
    TinfTribFed infTribFed;
    TIBSCBS IBSCBS;
    Currency vTotDFe;
};

class TinfCTeSupl {
public:
    // Complete QR-code text, stored apart from infCTe.Id and ide.tpAmb. A change of key or
    // environment does not rebuild it.
    QString qrCodCTe;
};

// ---- Cargo and documents carried

class TInfQCollectionItem {
public:
    TUnidMed cUnid{};
    QString tpMed;
    Currency qCarga;
};
using TInfQCollection = TOrtaObjectList<TInfQCollectionItem>;

class TInfCarga {
public:
    Currency vCarga;
    QString proPred;
    QString xOutCat;
    TInfQCollection infQ;
    Currency vCargaAverb;
};

// Seal number, shared by cargo units, transport units, the road modal and waterway containers; a
// change to this item reaches those four places.
class TLacreCollectionItem {
public:
    QString nLacre;
};
using TLacreCollection = TOrtaObjectList<TLacreCollectionItem>;

class TinfUnidCargaCollectionItem {
public:
    TUnidCarga tpUnidCarga{};
    QString idUnidCarga;
    TLacreCollection lacUnidCarga;
    Currency qtdRat;
};
using TinfUnidCargaCollection = TOrtaObjectList<TinfUnidCargaCollectionItem>;

class TinfUnidTranspCollectionItem {
public:
    TUnidTransp tpUnidTransp{};
    QString idUnidTransp;
    TLacreCollection lacUnidTransp;
    // Cargo units loaded on this transport unit. Documents also have an infUnidCarga list of their
    // own for units not tied to a vehicle, so a full walk visits both levels.
    TinfUnidCargaCollection infUnidCarga;
    Currency qtdRat;
};
using TinfUnidTranspCollection = TOrtaObjectList<TinfUnidTranspCollectionItem>;

class TInfNFCollectionItem {
public:
    QString nRoma;
    QString nPed;
    TpcteModeloNF modelo{};
    // Text, so "1" and "001" are different values here, while TRefNF::serie is an int and holds 1
    // for both.
    QString serie;
    QString nDoc;
    QDate dEmi;
    Currency vBC;
    Currency vICMS;
    Currency vBCST;
    Currency vST;
    Currency vProd;
    Currency vNF;
    int nCFOP = 0;
    Currency nPeso;
    QString PIN;
    QDate dPrev;
    TinfUnidTranspCollection infUnidTransp;
    TinfUnidCargaCollection infUnidCarga;
};
using TInfNFCollection = TOrtaObjectList<TInfNFCollectionItem>;

// NF-e carried; also a leg of the simplified CT-e.
class TInfNFeCollectionItem {
public:
    QString chave;
    QString PIN;
    QDate dPrev;
    TinfUnidTranspCollection infUnidTransp;
    TinfUnidCargaCollection infUnidCarga;
};
using TInfNFeCollection = TOrtaObjectList<TInfNFeCollectionItem>;

class TInfOutrosCollectionItem {
public:
    TpcteTipoDocumento tpDoc{};
    QString descOutros;
    QString nDoc;
    QDate dEmi;
    Currency vDocFisc;
    QDate dPrev;
    TinfUnidTranspCollection infUnidTransp;
    TinfUnidCargaCollection infUnidCarga;
};
using TInfOutrosCollection = TOrtaObjectList<TInfOutrosCollectionItem>;

class TInfDCeCollectionItem {
public:
    QString chave;
};
using TInfDCeCollection = TOrtaObjectList<TInfDCeCollectionItem>;

// Four independent lists with no selector: which kinds of document are carried shows from the
// lists that have items.
class TInfDoc {
public:
    TInfNFCollection infNF;
    TInfNFeCollection infNFe;
    TInfOutrosCollection infOutros;
    TInfDCeCollection infDCe;
};

// ---- Previous transport documents

class TIdDocAntPapCollectionItem {
public:
    TpcteTipoDocumentoAnterior tpDoc{};
    QString serie;
    QString subser;
    QString nDoc;
    QDate dEmi;
};
using TIdDocAntPapCollection = TOrtaObjectList<TIdDocAntPapCollectionItem>;

class TIdDocAntEleCollectionItem {
public:
    QString chave;
    QString chCTe;
};
using TIdDocAntEleCollection = TOrtaObjectList<TIdDocAntEleCollectionItem>;

class TIdDocAntCollectionItem {
public:
    TIdDocAntPapCollection idDocAntPap;
    TIdDocAntEleCollection idDocAntEle;
};
using TIdDocAntCollection = TOrtaObjectList<TIdDocAntCollectionItem>;

// First of three levels: an issuer, its groups in idDocAnt, and in each group the paper and
// electronic documents. Adding one document to a fresh list takes a new item at each level.
class TEmiDocAntCollectionItem {
public:
    QString CNPJCPF;
    QString IE;
    QString UF;
    QString xNome;
    TIdDocAntCollection idDocAnt;
};
using TEmiDocAntCollection = TOrtaObjectList<TEmiDocAntCollectionItem>;

class TDocAnt {
public:
    TEmiDocAntCollection emiDocAnt;
};

class TSegCollectionItem {
public:
    TpcteRspSeg respSeg{};
    QString xSeg;
    QString nApol;
    QString nAver;
    Currency vCarga;
};
using TSegCollection = TOrtaObjectList<TSegCollectionItem>;

// ---- Road modal

class TEmiOCC {
public:
    QString CNPJ;
    QString cInt;
    QString IE;
    QString UF;
    QString fone;
};

class TOccCollectionItem {
public:
    QString serie;
    int nOcc = 0;
    QDate dEmi;
    TEmiOCC emiOcc;
};
using TOccCollection = TOrtaObjectList<TOccCollectionItem>;

class TValePedCollectionItem {
public:
    QString CNPJForn;
    QString nCompra;
    QString CNPJPg;
    Currency vValePed;
};
using TValePedCollection = TOrtaObjectList<TValePedCollectionItem>;

class TProp {
public:
    QString CNPJCPF;
    QString RNTRC;
    QString xNome;
    QString IE;
    QString UF;
    // Same name as tpProp of the vehicle but another enum type: this one classifies the owner, the
    // other the vehicle's ownership.
    TtpProp tpProp{};
};

class TVeicCollectionItem {
public:
    QString cInt;
    QString RENAVAM;
    QString placa;
    // Whole numbers, as are capKG and capM3: a fraction is lost on assignment, and 0 also stands
    // for "not given".
    int tara = 0;
    int capKG = 0;
    int capM3 = 0;
    TpcteTipoPropriedade tpProp{};
    TpcteTipoVeiculo tpVeic{};
    TTipoRodado tpRod{};
    TTipoCarroceria tpCar{};
    QString UF;
    TProp Prop;
};
using TVeicCollection = TOrtaObjectList<TVeicCollectionItem>;

class TMotoCollectionItem {
public:
    QString xNome;
    QString CPF;
};
using TMotoCollection = TOrtaObjectList<TMotoCollectionItem>;

class TRodo {
public:
    QString RNTRC;
    QDate dPrev;
    TpcteLotacao lota{};
    QString CIOT;
    TOccCollection occ;
    TValePedCollection valePed;
    TVeicCollection veic;
    TLacreCollection lacRodo;
    TMotoCollection moto;
};

// ---- Air modal

class TTarifa {
public:
    QString CL;
    QString cTar;
    Currency vTar;
};

class TpInfManuCollectionItem {
public:
    TpInfManu nInfManu{};
};
using TpInfManuCollection = TOrtaObjectList<TpInfManuCollectionItem>;

class TNatCarga {
public:
    QString xDime;
    TpInfManuCollection cinfManu;
    QString cIMP;
};

// Dangerous goods; the quantities are texts.
class TPeriCollectionItem {
public:
    QString nONU;
    QString xNomeAE;
    QString xClaRisco;
    QString grEmb;
    // Text, like qVolTipo and qTotEmb, so totals need parsing first.
    QString qTotProd;
    QString qVolTipo;
    QString pontoFulgor;
    QString qTotEmb;
    TpUniMed uniAP{};
};
using TPeriCollection = TOrtaObjectList<TPeriCollectionItem>;

class TAereo {
public:
    int nMinu = 0;
    QString nOCA;
    QDate dPrevAereo;
    QString xLAgEmi;
    QString IdT;
    TTarifa tarifa;
    TNatCarga natCarga;
    // Separate from infCTeNorm.peri, which uses the same item type; goods put in one list do not
    // appear in the other.
    TPeriCollection peri;
};

// ---- Waterway modal

class TBalsaCollectionItem {
public:
    QString xBalsa;
};
using TBalsaCollection = TOrtaObjectList<TBalsaCollectionItem>;

class TInfNFAquavCollectionItem {
public:
    QString serie;
    QString nDoc;
    Currency unidRat;
};
using TInfNFAquavCollection = TOrtaObjectList<TInfNFAquavCollectionItem>;

class TInfNFeAquavCollectionItem {
public:
    QString chave;
    Currency unidRat;
};
using TInfNFeAquavCollection = TOrtaObjectList<TInfNFeAquavCollectionItem>;

class TInfDocAquav {
public:
    TInfNFAquavCollection infNF;
    TInfNFeAquavCollection infNFe;
};

// One container with its own seals and its own documents. The keys in infDoc are held apart from
// those in infCTeNorm.infDoc.
class TdetContCollectionItem {
public:
    QString nCont;
    TLacreCollection Lacre;
    TInfDocAquav infDoc;
};
using TdetContCollection = TOrtaObjectList<TdetContCollectionItem>;

class TAquav {
public:
    Currency vPrest;
    Currency vAFRMM;
    QString nBooking;
    QString nCtrl;
    QString xNavio;
    TBalsaCollection balsa;
    QString nViag;
    TpcteDirecao direc{};
    QString prtEmb;
    QString prtTrans;
    QString prtDest;
    TTipoNavegacao tpNav{};
    QString irin;
    TdetContCollection detCont;
};

// ---- Rail modal

class TTrafMut {
public:
    TpcteTrafegoMutuo respFat{};
    TpcteTrafegoMutuo ferrEmi{};
    // Freight of the mutual-traffic group; TFerrov has another vFrete of its own, and neither
    // follows the other.
    Currency vFrete;
    QString chCTeFerroOrigem;
};

class TEnderFerro {
public:
    QString xLgr;
    QString nro;
    QString xCpl;
    QString xBairro;
    int cMun = 0;
    QString xMun;
    int CEP = 0;
    QString UF;
};

class TFerroEnvCollectionItem {
public:
    QString CNPJ;
    QString cInt;
    QString IE;
    QString xNome;
    TEnderFerro enderFerro;
};
using TFerroEnvCollection = TOrtaObjectList<TFerroEnvCollectionItem>;

class TDetVagCollectionItem {
public:
    int nVag = 0;
    Currency cap;
    QString tpVag;
    Currency pesoR;
    Currency pesoBC;
};
using TDetVagCollection = TOrtaObjectList<TDetVagCollectionItem>;

class TFerrov {
public:
    TpcteTipoTrafego tpTraf{};
    TTrafMut trafMut;
    QString fluxo;
    QString idTrem;
    Currency vFrete;
    TFerroEnvCollection ferroEnv;
    TDetVagCollection detVag;
};

// ---- Pipeline and multimodal

class TDuto {
public:
    Currency vTar;
    QDate dIni;
    QDate dFim;
    TclassDuto classDuto{};
    TtpContratacao tpContratacao{};
    QString codPontoEntrada;
    QString codPontoSaida;
    QString nContrato;
};

class TMultimodal {
public:
    QString COTM;
    TpcnindNegociavel indNegociavel{};
    // Insurance is flat here, one insurer and one policy, and unconnected with the infCTeNorm.seg
    // list.
    QString xSeg;
    QString CNPJ;
    QString nApol;
    QString nAver;
};

// ---- Road modal of the CT-e OS

class TPropOS {
public:
    QString CNPJCPF;
    QString TAF;
    QString NroRegEstadual;
    QString xNome;
    QString IE;
    QString UF;
    TtpProp tpProp{};
};

// The CT-e OS has room for a single vehicle, held directly in TRodoOS, while TRodo keeps a list.
// An empty placa is what a missing vehicle looks like.
class TVeicOS {
public:
    QString placa;
    QString RENAVAM;
    TPropOS prop;
    QString UF;
};

class TinfFretamento {
public:
    TtpFretamento tpFretamento{};
    QDateTime dhViagem;
};

class TRodoOS {
public:
    QString TAF;
    QString NroRegEstadual;
    TVeicOS veic;
    TinfFretamento infFretamento;
};

// ---- Other content of the normal CT-e

class TVeicNovosCollectionItem {
public:
    QString chassi;
    QString cCor;
    QString xCor;
    QString cMod;
    Currency vUnit;
    Currency vFrete;
};
using TVeicNovosCollection = TOrtaObjectList<TVeicNovosCollectionItem>;

class TFat {
public:
    QString nFat;
    Currency vOrig;
    Currency vDesc;
    // Stored result of vOrig less vDesc: 500.00 and 20.00 give 480.00. The instalments in
    // TCobr::dup are a separate list and are not compared with it.
    Currency vLiq;
};

class TDupCollectionItem {
public:
    QString nDup;
    QDate dVenc;
    Currency vDup;
};
using TDupCollection = TOrtaObjectList<TDupCollectionItem>;

class TCobr {
public:
    TFat fat;
    TDupCollection dup;
};

class TRefNF {
public:
    QString CNPJCPF;
    QString modelo;
    // 0 is both the start value and a possible series, so it cannot show that the series is
    // missing; look at nro or CNPJCPF to see whether the group was filled.
    int serie = 0;
    int subserie = 0;
    int nro = 0;
    Currency valor;
    QDate dEmi;
};

// Three alternative references to the document the taker issued, with no selector; the one holding
// content is the one meant.
class TTomaICMS {
public:
    QString refNFe;
    TRefNF refNF;
    QString refCte;
};

class TTomaNaoICMS {
public:
    QString refCteAnu;
};

class TInfCteSub {
public:
    QString chCte;
    // Also exists as tomaNaoICMS.refCteAnu. They are two members, and a value in one is not
    // visible in the other.
    QString refCteAnu;
    TTomaICMS tomaICMS;
    TTomaNaoICMS tomaNaoICMS;
    TIndicador indAlteraToma = TIndicador::tiNao;
};

class TInfGlobalizado {
public:
    QString xObs;
};

class TInfCTeMultimodalCollectionItem {
public:
    QString chCTeMultimodal;
};
using TInfCTeMultimodalCollection = TOrtaObjectList<TInfCTeMultimodalCollectionItem>;

class TInfServVinc {
public:
    TInfCTeMultimodalCollection infCTeMultimodal;
};

class TInfServico {
public:
    QString xDescServ;
    Currency qCarga;
};

class TinfDocRefCollectionItem {
public:
    QString nDoc;
    QString serie;
    QString subserie;
    QDate dEmi;
    Currency vDoc;
    QString chBPe;
};
using TinfDocRefCollection = TOrtaObjectList<TinfDocRefCollectionItem>;

class TinfGTVeCompCollectionItem {
public:
    TtpComp tpComp{};
    Currency vComp;
    QString xComp;
};
using TinfGTVeCompCollection = TOrtaObjectList<TinfGTVeCompCollectionItem>;

class TinfGTVeCollectionItem {
public:
    QString chCTe;
    TinfGTVeCompCollection Comp;
};
using TinfGTVeCollection = TOrtaObjectList<TinfGTVeCollectionItem>;

// Content of a normal or substitute CT-e and CT-e OS. ide.modal tells which modal group is carried.
class TInfCTeNorm {
public:
    // TCTe has an infCarga of its own at the top level, as it has cobr and infCteSub. Those belong
    // to the document directly and are not views of the members here.
    TInfCarga infCarga;
    TInfDoc infDoc;
    TDocAnt docAnt;
    TSegCollection seg;
    TRodo rodo;
    TRodoOS rodoOS;
    TAereo aereo;
    TAquav aquav;
    TFerrov ferrov;
    TDuto duto;
    TMultimodal multimodal;
    TPeriCollection peri;
    TVeicNovosCollection veicNovos;
    TCobr cobr;
    TInfCteSub infCteSub;
    TInfGlobalizado infGlobalizado;
    TInfServVinc infServVinc;
    TInfServico infServico;
    TinfDocRefCollection infDocRef;
    QString refCTeCanc;
    TinfGTVeCollection infGTVe;
};

// ---- Complement and annulment

class TInfCteComp {
public:
    QString chave;
};

class TInfCteCompCollectionItem {
public:
    QString chCTe;
};
using TInfCteCompCollection = TOrtaObjectList<TInfCteCompCollectionItem>;

class TInfCteAnu {
public:
    QString chCTe;
    QDate dEmi;
};

// ---- GTV-e

class TinfEspecieCollectionItem {
public:
    TEspecie tpEspecie{};
    Currency vEspecie;
    TtpNumerario tpNumerario{};
    // Name of the currency, needed when tpNumerario says the cash is foreign.
    QString xMoedaEstr;
};
using TinfEspecieCollection = TOrtaObjectList<TinfEspecieCollectionItem>;

class TinfVeiculoCollectionItem {
public:
    QString placa;
    QString UF;
    QString RNTRC;
};
using TinfVeiculoCollection = TOrtaObjectList<TinfVeiculoCollectionItem>;

class TdetGTV {
public:
    TinfEspecieCollection infEspecie;
    Currency qCarga;
    TinfVeiculoCollection infVeiculo;
};

// ---- Simplified CT-e

class TinfNFeTranspParcialCollectionItem {
public:
    QString chNFe;
};
using TinfNFeTranspParcialCollection = TOrtaObjectList<TinfNFeTranspParcialCollectionItem>;

class TinfDocAntCollectionItem {
public:
    QString chCTe;
    TtpPrest tpPrest{};
    // NF-e carried only in part; goes with the partial choice of tpPrest.
    TinfNFeTranspParcialCollection infNFeTranspParcial;
};
using TinfDocAntCollection = TOrtaObjectList<TinfDocAntCollectionItem>;

// One leg of the simplified CT-e, with its own route, price, NF-e and previous documents. The
// municipalities here are separate from cMunIni and cMunFim of ide.
class TdetCollectionItem {
public:
    int cMunIni = 0;
    QString xMunIni;
    int cMunFim = 0;
    QString xMunFim;
    Currency vPrest;
    Currency vRec;
    TCompCollection Comp;
    TInfNFeCollection infNFe;
    TinfDocAntCollection infdocAnt;
};
using TdetCollection = TOrtaObjectList<TdetCollectionItem>;

// Modal groups of the simplified CT-e, distinct from those inside infCTeNorm.
class TinfModal {
public:
    TRodo rodo;
    TAereo aereo;
    TAquav aquav;
};

// Totals over the legs in det, assigned by the caller: legs with vPrest 300.00 and 200.00 call for
// vTPrest 500.00. The received total is spelled vTRec here and vRec in TVPrest.
class Ttotal {
public:
    Currency vTPrest;
    Currency vTRec;
};

// ---- Closing groups of every model

class TautXMLCollectionItem {
public:
    QString CNPJCPF;
};
using TautXMLCollection = TOrtaObjectList<TautXMLCollectionItem>;

class TinfRespTec {
public:
    QString CNPJ;
    QString xContato;
    QString email;
    QString fone;
    int idCSRT = 0;
    // Stored ready-made. By the tax authority's standard it is derived from the access key too, so
    // a new key calls for a new hash.
    QString hashCSRT;
};

class TpgtoCollectionItem {
public:
    QString tpMeioPgto;
    QString CNPJReceb;
    QString CNPJBasePSP;
    int nPag = 0;
    QString idTransacao;
};
using TpgtoCollection = TOrtaObjectList<TpgtoCollectionItem>;

class TpgtoVinc {
public:
    TpgtoCollection pgto;
};

// Whether a read document's signature and protocol were checked against each other.
enum class TVerificacaoCTe : std::uint8_t { vcNaoVerificado, vcVerificado };

// ---- The document

class TCTe {
public:
    // Its Id is what the signature refers to, so content and key have to be final before signing.
    TInfCTe infCTe;
    TIde ide;
    TCompl compl_; // the layout's `compl` (a C++ keyword)
    TEmit emit_;   // the layout's `emit` (a Qt macro)
    TToma toma;
    TRem rem;
    TExped exped;
    TReceb receb;
    TDest dest;
    TVPrest vPrest;
    TImp imp;
    TInfCTeNorm infCTeNorm;
    TInfCteComp infCteComp;
    TInfCteCompCollection infCteComp10;
    TInfCteAnu infCteAnu;
    TautXMLCollection autXML;
    TinfRespTec infRespTec;
    TinfCTeSupl infCTeSupl;
    TEnderEmit origem;
    TEnderEmit destino;
    TdetGTV detGTV;
    TInfCarga infCarga;
    TdetCollection det;
    TinfModal infModal;
    TCobr cobr;
    TInfCteSub infCteSub;
    Ttotal total;
    TpgtoVinc pgtoVinc;
    TProcCTe procCTe;
    // Stays as it was when other members change. Editing signed content leaves a signature, and a
    // Verificacao, that describe the earlier state.
    TSignature signature;

    // Set by the reader: vcVerificado only when the signature over infCte verifies and the protocol's
    // digVal equals its digest; MotivoVerificacao says why not otherwise.
    TVerificacaoCTe Verificacao = TVerificacaoCTe::vcNaoVerificado;
    // Empty on a fresh document too, where Verificacao is still vcNaoVerificado. An empty text is
    // therefore no sign that the check passed; test Verificacao itself.
    QString MotivoVerificacao;
};

// An authorised document: an authorisation status (100, or 150 out of time) whose protocol and signature
// were checked against the document.
bool CTeAutorizado(const TCTe& cte);

} // namespace ortaga::fiscal::cte
