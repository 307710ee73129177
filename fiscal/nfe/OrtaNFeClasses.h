#pragma once

// In-memory model of one NF-e (model 55) or NFC-e (model 65) in the published layout 4.00, with the
// IBS, CBS and IS groups of the tax reform. Each layout group is a class whose members carry the XML
// names; sub-groups and collections are owned by value, so none is ever missing and copying a group
// (`Assign` or plain assignment) copies everything under it. The model holds data only: it validates
// nothing and computes nothing. Numbers are exact, at the places of the layout: money is Currency, and so
// are the quantities and percentages of the classic groups; the reform groups' rates and quantities are
// Decimal<4>; unit prices and the sugar-cane quantities take ten places (Decimal<10>); the layout version
// two (Decimal<2>). A null QDateTime or QDate means "not filled"; date-only fields are QDate.

#include "Currency.h"
#include "OrtaObjectList.h"
#include "ProcNFe.h"
#include "dfeConversaoNFe.h"
#include "xml/OrtaDFeConversao.h"
#include "xml/OrtaXmlBase.h"

#include <QDateTime>
#include <QString>

namespace ortaga::fiscal::nfe {

// Attributes of `infNFe`: "NFe" + access key, and the layout version.
class TinfNFe : public TOrtaAssignable<TinfNFe> {
public:
    QString ID;
    ortaga::Decimal<2> Versao;
    // The Id as read from a file: the writer alerts when the document's fields give another key.
    QString IDLido;
};

// Referenced paper note model 1/1A or 2 (`refNF`).
class TRefNF : public TOrtaAssignable<TRefNF> {
public:
    int cUF = 0;
    QString AAMM;
    QString CNPJ;
    int modelo = 0;
    int serie = 0;
    int nNF = 0;
};

// Referenced rural producer's note (`refNFP`).
class TRefNFP : public TOrtaAssignable<TRefNFP> {
public:
    int cUF = 0;
    QString AAMM;
    QString CNPJCPF;
    QString IE;
    QString modelo;
    int serie = 0;
    int nNF = 0;
};

// Referenced fiscal-printer coupon (`refECF`).
class TRefECF : public TOrtaAssignable<TRefECF> {
public:
    TpcnECFModRef modelo{};
    QString nECF;
    QString nCOO;
};

// One referenced document (`NFref`); one member filled per item.
class TNFrefCollectionItem : public TOrtaAssignable<TNFrefCollectionItem> {
public:
    QString refNFe;
    QString refNFeSig;
    QString refCTe;
    TRefNF RefNF;
    TRefECF RefECF;
    TRefNFP RefNFP;
};

class TNFrefCollection : public TOrtaObjectList<TNFrefCollectionItem> {};

// Government purchase (`gCompraGov`).
class TgCompraGov : public TOrtaAssignable<TgCompraGov> {
public:
    TtpEnteGov tpEnteGov{};
    ortaga::Decimal<4> pRedutor;
    TtpOperGov tpOperGov{};
};

// Access key of a note of an earlier advance payment.
class TgPagAntecipadoCollectionItem : public TOrtaAssignable<TgPagAntecipadoCollectionItem> {
public:
    QString refNFe;
};

class TgPagAntecipadoCollection : public TOrtaObjectList<TgPagAntecipadoCollectionItem> {};

// Identification (`ide`).
class TIde : public TOrtaAssignable<TIde> {
public:
    int cUF = 0;
    int cNF = 0;
    QString natOp;
    TpcnIndicadorPagamento indPag{};
    int modelo = 0;
    int serie = 0;
    int nNF = 0;
    QDateTime dEmi;
    QDateTime dSaiEnt;
    QDateTime hSaiEnt;
    TTipoNFe tpNF{};
    TpcnDestinoOperacao idDest{};
    int cMunFG = 0;
    TNFrefCollection NFref;
    TOrtaTipoImpressao tpImp{};
    TOrtaTipoEmissao tpEmis{};
    int cDV = 0;
    TOrtaTipoAmbiente tpAmb{};
    TpcnFinalidadeNFe finNFe{};
    TpcnConsumidorFinal indFinal{};
    TpcnPresencaComprador indPres{};
    TindIntermed indIntermed{};
    TOrtaProcessoEmissao procEmi{};
    QString verProc;
    QDateTime dhCont;
    QString xJust;
    QDate dPrevEntrega;
    int cMunFGIBS = 0;
    TtpNFDebito tpNFDebito{};
    TtpNFCredito tpNFCredito{};
    TgCompraGov gCompraGov;
    TgPagAntecipadoCollection gPagAntecipado;
};

// Issuer's address (`enderEmit`).
class TenderEmit : public TOrtaAssignable<TenderEmit> {
public:
    QString xLgr;
    QString nro;
    QString xCpl;
    QString xBairro;
    int cMun = 0;
    QString xMun;
    QString UF;
    int CEP = 0;
    int cPais = 0;
    QString cPaisLido; // the code's digits as read, so that a leading zero ("0230") is written back
    QString xPais;
    QString fone;
};

// Recipient's address (`enderDest`).
class TEnderDest : public TOrtaAssignable<TEnderDest> {
public:
    QString xLgr;
    QString nro;
    QString xCpl;
    QString xBairro;
    int cMun = 0;
    QString xMun;
    QString UF;
    int CEP = 0;
    int cPais = 0;
    QString cPaisLido; // the code's digits as read, so that a leading zero ("0230") is written back
    QString xPais;
    QString fone;
};

// Issuer (`emit`).
class TEmit : public TOrtaAssignable<TEmit> {
public:
    QString CNPJCPF;
    QString xNome;
    QString xFant;
    TenderEmit EnderEmit;
    QString IE;
    QString IEST;
    QString IM;
    QString CNAE;
    TpcnCRT CRT = TpcnCRT::crtRegimeNormal;
};

// Tax-authority issuer (`avulsa`).
class TAvulsa : public TOrtaAssignable<TAvulsa> {
public:
    QString CNPJ;
    QString xOrgao;
    QString matr;
    QString xAgente;
    QString fone;
    QString UF;
    QString nDAR;
    QDate dEmi;
    Currency vDAR;
    QString repEmi;
    QDate dPag;
};

// Recipient (`dest`).
class TDest : public TOrtaAssignable<TDest> {
public:
    QString CNPJCPF;
    QString idEstrangeiro;
    QString xNome;
    TEnderDest EnderDest;
    TindIEDest indIEDest{};
    QString IE;
    QString ISUF;
    QString IM;
    QString Email;
};

// Pickup place (`retirada`).
class TRetirada : public TOrtaAssignable<TRetirada> {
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
    int CEP = 0;
    int cPais = 0;
    QString cPaisLido; // the code's digits as read, so that a leading zero ("0230") is written back
    QString xPais;
    QString fone;
    QString Email;
    QString IE;
};

// Delivery place (`entrega`).
class TEntrega : public TOrtaAssignable<TEntrega> {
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
    int CEP = 0;
    int cPais = 0;
    QString cPaisLido; // the code's digits as read, so that a leading zero ("0230") is written back
    QString xPais;
    QString fone;
    QString Email;
    QString IE;
};

// Party allowed to download the XML (`autXML`).
class TautXMLCollectionItem : public TOrtaAssignable<TautXMLCollectionItem> {
public:
    QString CNPJCPF;
};

class TautXMLCollection : public TOrtaObjectList<TautXMLCollectionItem> {};

// NFC-e supplementary data (`infNFeSupl`).
class TinfNFeSupl : public TOrtaAssignable<TinfNFeSupl> {
public:
    QString qrCode;
    QString urlChave;
};

// Item observation (`obsCont` / `obsFisco` of `obsItem`).
class TobsItem : public TOrtaAssignable<TobsItem> {
public:
    QString xCampo;
    QString xTexto;
};

// Item of another fiscal document this item refers to.
class TDFeReferenciado : public TOrtaAssignable<TDFeReferenciado> {
public:
    QString chaveAcesso;
    int nItem = 0;
};

// Customs nomenclature code (`NVE`).
class TNVECollectionItem : public TOrtaAssignable<TNVECollectionItem> {
public:
    QString NVE;
};

class TNVECollection : public TOrtaObjectList<TNVECollectionItem> {};

// Addition of an import declaration (`adi`).
class TAdiCollectionItem : public TOrtaAssignable<TAdiCollectionItem> {
public:
    int nAdicao = 0;
    int nSeqAdi = 0;
    QString cFabricante;
    Currency vDescDI;
    QString nDraw;
};

class TAdiCollection : public TOrtaObjectList<TAdiCollectionItem> {};

// Import declaration (`DI`).
class TDICollectionItem : public TOrtaAssignable<TDICollectionItem> {
public:
    QString nDi;
    QDate dDi;
    QString xLocDesemb;
    QString UFDesemb;
    QDate dDesemb;
    TpcnTipoViaTransp tpViaTransp{};
    Currency vAFRMM;
    TpcnTipoIntermedio tpIntermedio{};
    QString CNPJ;
    QString UFTerceiro;
    QString cExportador;
    TAdiCollection adi;
};

class TDICollection : public TOrtaObjectList<TDICollectionItem> {};

// Export detail (`detExport`).
class TdetExportCollectionItem : public TOrtaAssignable<TdetExportCollectionItem> {
public:
    QString nDraw;
    QString nRE;
    QString chNFe;
    Currency qExport;
};

class TdetExportCollection : public TOrtaObjectList<TdetExportCollectionItem> {};

// Traceability batch (`rastro`).
class TRastroCollectionItem : public TOrtaAssignable<TRastroCollectionItem> {
public:
    QString nLote;
    Currency qLote;
    QDate dFab;
    QDate dVal;
    QString cAgreg;
};

class TRastroCollection : public TOrtaObjectList<TRastroCollectionItem> {};

// Medicine (`med`).
class TMedCollectionItem : public TOrtaAssignable<TMedCollectionItem> {
public:
    QString cProdANVISA;
    QString xMotivoIsencao;
    QString nLote;
    Currency qLote;
    QDate dFab;
    QDate dVal;
    Currency vPMC;
};

class TMedCollection : public TOrtaObjectList<TMedCollectionItem> {};

// Weapon (`arma`).
class TArmaCollectionItem : public TOrtaAssignable<TArmaCollectionItem> {
public:
    TpcnTipoArma tpArma{};
    QString nSerie;
    QString nCano;
    QString descr;
};

class TArmaCollection : public TOrtaObjectList<TArmaCollectionItem> {};

// New vehicle (`veicProd`).
class TveicProd : public TOrtaAssignable<TveicProd> {
public:
    TpcnTipoOperacao tpOP{};
    QString chassi;
    QString cCor;
    QString xCor;
    QString pot;
    QString Cilin;
    QString pesoL;
    QString pesoB;
    QString nSerie;
    QString tpComb;
    QString nMotor;
    QString CMT;
    QString dist;
    int anoMod = 0;
    int anoFab = 0;
    QString tpPint;
    int tpVeic = 0;
    int espVeic = 0;
    QString VIN;
    TpcnCondicaoVeiculo condVeic{};
    QString cMod;
    QString cCorDENATRAN;
    int lota = 0;
    int tpRest = 0;
};

// CIDE on fuel (`CIDE`).
class TCIDE : public TOrtaAssignable<TCIDE> {
public:
    Currency qBCProd;
    Currency vAliqProd;
    Currency vCIDE;
};

// ICMS of a fuel (`ICMSComb`).
class TICMSComb : public TOrtaAssignable<TICMSComb> {
public:
    Currency vBCICMS;
    Currency vICMS;
    Currency vBCICMSST;
    Currency vICMSST;
};

// Interstate ICMS of a fuel (`ICMSInter`).
class TICMSInter : public TOrtaAssignable<TICMSInter> {
public:
    Currency vBCICMSSTDest;
    Currency vICMSSTDest;
};

// ICMS of the consumption state (`ICMSCons`).
class TICMSCons : public TOrtaAssignable<TICMSCons> {
public:
    Currency vBCICMSSTCons;
    Currency vICMSSTCons;
    QString UFcons;
};

// Pump readings (`encerrante`).
class Tencerrante : public TOrtaAssignable<Tencerrante> {
public:
    int nBico = 0;
    int nBomba = 0;
    int nTanque = 0;
    Currency vEncIni;
    Currency vEncFin;
};

// Origin of a fuel (`origComb`).
class TorigCombCollectionItem : public TOrtaAssignable<TorigCombCollectionItem> {
public:
    TindImport indImport{};
    int cUFOrig = 0;
    Currency pOrig;
};

class TorigCombCollection : public TOrtaObjectList<TorigCombCollectionItem> {};

// Fuel (`comb`).
class TComb : public TOrtaAssignable<TComb> {
public:
    int cProdANP = 0;
    Currency pMixGN;
    QString descANP;
    Currency pGLP;
    Currency pGNn;
    Currency pGNi;
    Currency vPart;
    QString CODIF;
    Currency qTemp;
    QString UFcons;
    TCIDE CIDE;
    TICMSComb ICMS;
    TICMSInter ICMSInter;
    TICMSCons ICMSCons;
    Tencerrante encerrante;
    Currency pBio;
    TorigCombCollection origComb;
};

// Presumed ICMS credit (`gCred`).
class TCredPresumidoCollectionItem : public TOrtaAssignable<TCredPresumidoCollectionItem> {
public:
    QString cCredPresumido;
    ortaga::Decimal<4> pCredPresumido;
    Currency vCredPresumido;
};

class TCredPresumidoCollection : public TOrtaObjectList<TCredPresumidoCollectionItem> {};

// Product of an item (`prod`). `CFOP` is also set through `setCFOP`.
class TProd : public TOrtaAssignable<TProd> {
public:
    void setCFOP(const QString& value) { CFOP = value; }
    QString cProd;
    int nItem = 0;
    QString cEAN;
    QString cBarra;
    QString xProd;
    QString NCM;
    TNVECollection NVE;
    QString EXTIPI;
    QString CFOP;
    QString uCom;
    Currency qCom;
    ortaga::Decimal<10> vUnCom;
    Currency vProd;
    QString cEANTrib;
    QString cBarraTrib;
    QString uTrib;
    Currency qTrib;
    ortaga::Decimal<10> vUnTrib;
    Currency vFrete;
    Currency vSeg;
    Currency vDesc;
    Currency vOutro;
    TpcnIndicadorTotal IndTot{};
    TDICollection DI;
    QString xPed;
    QString nItemPed;
    TdetExportCollection detExport;
    TRastroCollection rastro;
    TveicProd veicProd;
    TMedCollection med;
    TArmaCollection arma;
    TComb comb;
    QString nRECOPI;
    QString nFCI;
    QString CEST;
    TpcnIndEscala indEscala = TpcnIndEscala::ieNenhum;
    QString CNPJFab;
    QString cBenef;
    TCredPresumidoCollection CredPresumido;
    TIndicadorEx indBemMovelUsado{};
    TTpCredPresIBSZFM tpCredPresIBSZFM{};
};

// ICMS of an item (`ICMS`): the union of every ICMS group; the writer picks the group.
class TICMS : public TOrtaAssignable<TICMS> {
public:
    TOrigemMercadoria orig{};
    TCSTIcms CST{};
    TCSOSNIcms CSOSN{};
    TpcnDeterminacaoBaseIcms modBC{};
    Currency pRedBC;
    Currency vBC;
    Currency pICMS;
    Currency vICMS;
    TpcnDeterminacaoBaseIcmsST modBCST{};
    Currency pMVAST;
    Currency pRedBCST;
    Currency vBCST;
    Currency pICMSST;
    Currency vICMSST;
    QString UFST;
    Currency pBCOp;
    Currency vBCSTRet;
    Currency vICMSSTRet;
    TpcnMotivoDesoneracaoICMS motDesICMS{};
    Currency pCredSN;
    Currency vCredICMSSN;
    Currency vBCSTDest;
    Currency vICMSSTDest;
    Currency vICMSDeson;
    Currency vICMSOp;
    Currency pDif;
    Currency vICMSDif;
    Currency vBCFCP;
    Currency pFCP;
    Currency vFCP;
    Currency vBCFCPST;
    Currency pFCPST;
    Currency vFCPST;
    Currency vBCFCPSTRet;
    Currency pFCPSTRet;
    Currency vFCPSTRet;
    Currency pST;
    Currency pRedBCEfet;
    Currency vBCEfet;
    Currency pICMSEfet;
    Currency vICMSEfet;
    Currency vICMSSubstituto;
    Currency vICMSSTDeson;
    TpcnMotivoDesoneracaoICMS motDesICMSST{};
    Currency pFCPDif;
    Currency vFCPDif;
    Currency vFCPEfet;
    Currency adRemICMS;
    Currency vICMSMono;
    Currency qBCMono;
    Currency adRemICMSReten;
    Currency vICMSMonoReten;
    Currency qBCMonoReten;
    Currency pRedAdRem;
    TmotRedAdRem motRedAdRem{};
    Currency vICMSMonoOp;
    Currency vICMSMonoDif;
    Currency adRemICMSRet;
    Currency vICMSMonoRet;
    Currency qBCMonoRet;
    TIndicadorEx indDeduzDeson = TIndicadorEx::tieNenhum;
    QString cBenefRBC;
};

// ICMS due to the destination state (`ICMSUFDest`).
class TICMSUFDest : public TOrtaAssignable<TICMSUFDest> {
public:
    Currency vBCUFDest;
    Currency vBCFCPUFDest;
    Currency pFCPUFDest;
    Currency pICMSUFDest;
    Currency pICMSInter;
    Currency pICMSInterPart;
    Currency vFCPUFDest;
    Currency vICMSUFDest;
    Currency vICMSUFRemet;
};

// IPI (`IPI`).
class TIPI : public TOrtaAssignable<TIPI> {
public:
    QString clEnq;
    QString CNPJProd;
    QString cSelo;
    int qSelo = 0;
    QString cEnq;
    TpcnCstIpi CST{};
    Currency vBC;
    Currency qUnid;
    Currency vUnid;
    Currency pIPI;
    Currency vIPI;
};

// Import tax (`II`).
class TII : public TOrtaAssignable<TII> {
public:
    Currency vBc;
    Currency vDespAdu;
    Currency vII;
    Currency vIOF;
};

// PIS (`PIS`).
class TPIS : public TOrtaAssignable<TPIS> {
public:
    TCSTPis CST{};
    Currency vBC;
    Currency pPIS;
    Currency vPIS;
    Currency qBCProd;
    Currency vAliqProd;
};

// PIS by tax substitution (`PISST`).
class TPISST : public TOrtaAssignable<TPISST> {
public:
    Currency vBc;
    Currency pPis;
    Currency qBCProd;
    Currency vAliqProd;
    Currency vPIS;
    TIndSomaPISST indSomaPISST{};
};

// COFINS (`COFINS`); `vBCProd` has no element in the layout.
class TCOFINS : public TOrtaAssignable<TCOFINS> {
public:
    TCSTCofins CST{};
    Currency vBC;
    Currency pCOFINS;
    Currency vCOFINS;
    Currency vBCProd;
    Currency vAliqProd;
    Currency qBCProd;
};

// COFINS by tax substitution (`COFINSST`).
class TCOFINSST : public TOrtaAssignable<TCOFINSST> {
public:
    Currency vBC;
    Currency pCOFINS;
    Currency qBCProd;
    Currency vAliqProd;
    Currency vCOFINS;
    TIndSomaCOFINSST indSomaCOFINSST{};
};

// Municipal service tax (`ISSQN`).
class TISSQN : public TOrtaAssignable<TISSQN> {
public:
    Currency vBC;
    Currency vAliq;
    Currency vISSQN;
    int cMunFG = 0;
    QString cListServ;
    TpcnISSQNcSitTrib cSitTrib{};
    Currency vDeducao;
    Currency vOutro;
    Currency vDescIncond;
    Currency vDescCond;
    TpcnindISSRet indISSRet{};
    Currency vISSRet;
    TpcnindISS indISS{};
    QString cServico;
    int cMun = 0;
    int cPais = 0;
    QString nProcesso;
    TindIncentivo indIncentivo{};
};

// Selective tax (`IS`).
class TgIS : public TOrtaAssignable<TgIS> {
public:
    QString CSTIS;
    QString cClassTribIS;
    Currency vBCIS;
    ortaga::Decimal<4> pIS;
    ortaga::Decimal<4> pISEspec;
    QString uTrib;
    ortaga::Decimal<4> qTrib;
    Currency vIS;
};

// Deferral (`gDif`).
class TgDif : public TOrtaAssignable<TgDif> {
public:
    ortaga::Decimal<4> pDif;
    Currency vDif;
};

// Tax returned (`gDevTrib`).
class TgDevTrib : public TOrtaAssignable<TgDevTrib> {
public:
    Currency vDevTrib;
};

// Rate reduction (`gRed`).
class TgRed : public TOrtaAssignable<TgRed> {
public:
    ortaga::Decimal<4> pRedAliq;
    ortaga::Decimal<4> pAliqEfet;
};

// State IBS (`gIBSUF`).
class TgIBSUF : public TOrtaAssignable<TgIBSUF> {
public:
    ortaga::Decimal<4> pIBSUF;
    TgDif gDif;
    TgDevTrib gDevTrib;
    TgRed gRed;
    Currency vIBSUF;
};

// Municipal IBS (`gIBSMun`).
class TgIBSMun : public TOrtaAssignable<TgIBSMun> {
public:
    ortaga::Decimal<4> pIBSMun;
    TgDif gDif;
    TgDevTrib gDevTrib;
    TgRed gRed;
    Currency vIBSMun;
};

// CBS (`gCBS`).
class TgCBS : public TOrtaAssignable<TgCBS> {
public:
    ortaga::Decimal<4> pCBS;
    TgDif gDif;
    TgDevTrib gDevTrib;
    TgRed gRed;
    Currency vCBS;
};

// Regular taxation after a temporary treatment (`gTribRegular`).
class TgTribRegular : public TOrtaAssignable<TgTribRegular> {
public:
    TCSTIBSCBS CSTReg{};
    QString cClassTribReg;
    ortaga::Decimal<4> pAliqEfetRegIBSUF;
    Currency vTribRegIBSUF;
    ortaga::Decimal<4> pAliqEfetRegIBSMun;
    Currency vTribRegIBSMun;
    ortaga::Decimal<4> pAliqEfetRegCBS;
    Currency vTribRegCBS;
};

// Taxation of a government purchase (`gTribCompraGov`).
class TgTribCompraGov : public TOrtaAssignable<TgTribCompraGov> {
public:
    ortaga::Decimal<4> pAliqIBSUF;
    Currency vTribIBSUF;
    ortaga::Decimal<4> pAliqIBSMun;
    Currency vTribIBSMun;
    ortaga::Decimal<4> pAliqCBS;
    Currency vTribCBS;
};

// Regular IBS and CBS (`gIBSCBS`).
class TgIBSCBS : public TOrtaAssignable<TgIBSCBS> {
public:
    Currency vBC;
    Currency vIBS;
    TgIBSUF gIBSUF;
    TgIBSMun gIBSMun;
    TgCBS gCBS;
    TgTribRegular gTribRegular;
    TgTribCompraGov gTribCompraGov;
};

// Monophasic standard (`gMonoPadrao`).
class TgMonoPadrao : public TOrtaAssignable<TgMonoPadrao> {
public:
    ortaga::Decimal<4> qBCMono;
    ortaga::Decimal<4> adRemIBS;
    ortaga::Decimal<4> adRemCBS;
    Currency vIBSMono;
    Currency vCBSMono;
};

// Monophasic with withholding (`gMonoReten`).
class TgMonoReten : public TOrtaAssignable<TgMonoReten> {
public:
    ortaga::Decimal<4> qBCMonoReten;
    ortaga::Decimal<4> adRemIBSReten;
    Currency vIBSMonoReten;
    ortaga::Decimal<4> adRemCBSReten;
    Currency vCBSMonoReten;
};

// Monophasic withheld earlier (`gMonoRet`).
class TgMonoRet : public TOrtaAssignable<TgMonoRet> {
public:
    ortaga::Decimal<4> qBCMonoRet;
    ortaga::Decimal<4> adRemIBSRet;
    Currency vIBSMonoRet;
    ortaga::Decimal<4> adRemCBSRet;
    Currency vCBSMonoRet;
};

// Monophasic deferral (`gMonoDif`).
class TgMonoDif : public TOrtaAssignable<TgMonoDif> {
public:
    ortaga::Decimal<4> pDifIBS;
    Currency vIBSMonoDif;
    ortaga::Decimal<4> pDifCBS;
    Currency vCBSMonoDif;
};

// Monophasic fuels (`gIBSCBSMono`).
class TgIBSCBSMono : public TOrtaAssignable<TgIBSCBSMono> {
public:
    TgMonoPadrao gMonoPadrao;
    TgMonoReten gMonoReten;
    TgMonoRet gMonoRet;
    TgMonoDif gMonoDif;
    Currency vTotIBSMonoItem;
    Currency vTotCBSMonoItem;
};

// Credit transfer (`gTransfCred`).
class TgTransfCred : public TOrtaAssignable<TgTransfCred> {
public:
    Currency vIBS;
    Currency vCBS;
};

// Adjustment of the assessment period (`gAjusteCompet`).
class TgAjusteCompet : public TOrtaAssignable<TgAjusteCompet> {
public:
    QDate competApur;
    Currency vIBS;
    Currency vCBS;
};

// Credit reversal (`gEstornoCred`), of an item and of the totals.
class TgEstornoCred : public TOrtaAssignable<TgEstornoCred> {
public:
    Currency vIBSEstCred;
    Currency vCBSEstCred;
};

// Presumed credit of IBS or CBS.
class TgIBSCBSCredPres : public TOrtaAssignable<TgIBSCBSCredPres> {
public:
    ortaga::Decimal<4> pCredPres;
    Currency vCredPres;
    Currency vCredPresCondSus;
};

// Presumed credit of the operation (`gCredPresOper`).
class TgCredPresOper : public TOrtaAssignable<TgCredPresOper> {
public:
    Currency vBCCredPres;
    TcCredPres cCredPres{};
    TgIBSCBSCredPres gIBSCredPres;
    TgIBSCBSCredPres gCBSCredPres;
};

// Presumed IBS credit of the Manaus free-trade zone (`gCredPresIBSZFM`).
class TCredPresIBSZFM : public TOrtaAssignable<TCredPresIBSZFM> {
public:
    QDate competApur;
    TTpCredPresIBSZFM tpCredPresIBSZFM{};
    Currency vCredPresIBSZFM;
};

// IBS and CBS of an item (`IBSCBS`).
class TIBSCBS : public TOrtaAssignable<TIBSCBS> {
public:
    TCSTIBSCBS CST{};
    QString cClassTrib;
    TIndicadorEx indDoacao{};
    TgIBSCBS gIBSCBS;
    TgIBSCBSMono gIBSCBSMono;
    TgTransfCred gTransfCred;
    TgAjusteCompet gAjusteCompet;
    TgEstornoCred gEstornoCred;
    TgCredPresOper gCredPresOper;
    TCredPresIBSZFM gCredPresIBSZFM;
};

// Taxes of an item (`imposto`).
class TImposto : public TOrtaAssignable<TImposto> {
public:
    Currency vTotTrib;
    TICMS ICMS;
    TIPI IPI;
    TII II;
    TPIS PIS;
    TPISST PISST;
    TCOFINS COFINS;
    TCOFINSST COFINSST;
    TISSQN ISSQN;
    TICMSUFDest ICMSUFDest;
    TgIS ISel;
    TIBSCBS IBSCBS;
};

// One item (`det`); `Prod.nItem` is filled by the caller.
class TDetCollectionItem : public TOrtaAssignable<TDetCollectionItem> {
public:
    TProd Prod;
    TImposto Imposto;
    Currency pDevol;
    Currency vIPIDevol;
    QString infAdProd;
    TobsItem obsCont;
    TobsItem obsFisco;
    Currency vItem;
    TDFeReferenciado DFeReferenciado;
};

class TDetCollection : public TOrtaObjectList<TDetCollectionItem> {};

// Totals of goods and ICMS (`ICMSTot`).
class TICMSTot : public TOrtaAssignable<TICMSTot> {
public:
    Currency vBC;
    Currency vICMS;
    Currency vICMSDeson;
    Currency vFCPUFDest;
    Currency vICMSUFDest;
    Currency vICMSUFRemet;
    Currency vFCP;
    Currency vBCST;
    Currency vST;
    Currency vFCPST;
    Currency vFCPSTRet;
    Currency vProd;
    Currency vFrete;
    Currency vSeg;
    Currency vDesc;
    Currency vII;
    Currency vIPI;
    Currency vIPIDevol;
    Currency vPIS;
    Currency vCOFINS;
    Currency vOutro;
    Currency vNF;
    Currency vTotTrib;
    Currency vICMSMono;
    Currency vICMSMonoReten;
    Currency vICMSMonoRet;
    Currency qBCMono;
    Currency qBCMonoReten;
    Currency qBCMonoRet;
};

// Totals of services (`ISSQNtot`); `cRegTrib` starts at its first value, not at `RTISSNenhum`.
class TISSQNtot : public TOrtaAssignable<TISSQNtot> {
public:
    Currency vServ;
    Currency vBC;
    Currency vISS;
    Currency vPIS;
    Currency vCOFINS;
    QDate dCompet;
    Currency vDeducao;
    Currency vOutro;
    Currency vDescIncond;
    Currency vDescCond;
    Currency vISSRet;
    TRegTribISSQN cRegTrib{};
};

// Federal withholdings (`retTrib`).
class TretTrib : public TOrtaAssignable<TretTrib> {
public:
    Currency vRetPIS;
    Currency vRetCOFINS;
    Currency vRetCSLL;
    Currency vBCIRRF;
    Currency vIRRF;
    Currency vBCRetPrev;
    Currency vRetPrev;
};

// Selective-tax total (`ISTot`).
class TISTot : public TOrtaAssignable<TISTot> {
public:
    Currency vIS;
};

// State IBS totals (`gIBSUF`).
class TgIBSUFTot : public TOrtaAssignable<TgIBSUFTot> {
public:
    Currency vDif;
    Currency vDevTrib;
    Currency vIBSUF;
};

// Municipal IBS totals (`gIBSMun`).
class TgIBSMunTot : public TOrtaAssignable<TgIBSMunTot> {
public:
    Currency vDif;
    Currency vDevTrib;
    Currency vIBSMun;
};

// IBS totals (`gIBS`).
class TgIBSTot : public TOrtaAssignable<TgIBSTot> {
public:
    TgIBSUFTot gIBSUFTot;
    TgIBSMunTot gIBSMunTot;
    Currency vIBS;
    Currency vCredPres;
    Currency vCredPresCondSus;
};

// CBS totals (`gCBS`).
class TgCBSTot : public TOrtaAssignable<TgCBSTot> {
public:
    Currency vDif;
    Currency vDevTrib;
    Currency vCBS;
    Currency vCredPres;
    Currency vCredPresCondSus;
};

// Monophasic totals (`gMono`).
class TgMono : public TOrtaAssignable<TgMono> {
public:
    Currency vIBSMono;
    Currency vCBSMono;
    Currency vIBSMonoReten;
    Currency vCBSMonoReten;
    Currency vIBSMonoRet;
    Currency vCBSMonoRet;
};

// IBS and CBS totals (`IBSCBSTot`).
class TIBSCBSTot : public TOrtaAssignable<TIBSCBSTot> {
public:
    Currency vBCIBSCBS;
    TgIBSTot gIBS;
    TgCBSTot gCBS;
    TgMono gMono;
    TgEstornoCred gEstornoCred;
};

// Totals (`total`).
class TTotal : public TOrtaAssignable<TTotal> {
public:
    TICMSTot ICMSTot;
    TISSQNtot ISSQNtot;
    TretTrib retTrib;
    TISTot ISTot;
    TIBSCBSTot IBSCBSTot;
    Currency vNFTot;
};

// Carrier (`transporta`).
class TTransporta : public TOrtaAssignable<TTransporta> {
public:
    QString CNPJCPF;
    QString xNome;
    QString IE;
    QString xEnder;
    QString xMun;
    QString UF;
};

// ICMS withheld on transport (`retTransp`).
class TretTransp : public TOrtaAssignable<TretTransp> {
public:
    Currency vServ;
    Currency vBCRet;
    Currency pICMSRet;
    Currency vICMSRet;
    QString CFOP;
    int cMunFG = 0;
};

// Vehicle (`veicTransp`).
class TveicTransp : public TOrtaAssignable<TveicTransp> {
public:
    QString placa;
    QString UF;
    QString RNTC;
};

// Seal of a volume (`lacres`).
class TLacresCollectionItem : public TOrtaAssignable<TLacresCollectionItem> {
public:
    QString nLacre;
};

class TLacresCollection : public TOrtaObjectList<TLacresCollectionItem> {};

// Volumes (`vol`).
class TVolCollectionItem : public TOrtaAssignable<TVolCollectionItem> {
public:
    int qVol = 0;
    QString esp;
    QString marca;
    QString nVol;
    Currency pesoL;
    Currency pesoB;
    TLacresCollection Lacres;
};

class TVolCollection : public TOrtaObjectList<TVolCollectionItem> {};

// Trailer (`reboque`).
class TReboqueCollectionItem : public TOrtaAssignable<TReboqueCollectionItem> {
public:
    QString placa;
    QString UF;
    QString RNTC;
};

class TReboqueCollection : public TOrtaObjectList<TReboqueCollectionItem> {};

// Transport (`transp`).
class TTransp : public TOrtaAssignable<TTransp> {
public:
    TpcnModalidadeFrete modFrete{};
    TTransporta Transporta;
    TretTransp retTransp;
    TveicTransp veicTransp;
    TVolCollection Vol;
    TReboqueCollection Reboque;
    QString vagao;
    QString balsa;
};

// Invoice (`fat`).
class TFat : public TOrtaAssignable<TFat> {
public:
    QString nFat;
    Currency vOrig;
    Currency vDesc;
    Currency vLiq;
};

// Instalment (`dup`).
class TDupCollectionItem : public TOrtaAssignable<TDupCollectionItem> {
public:
    QString nDup;
    QDate dVenc;
    Currency vDup;
};

class TDupCollection : public TOrtaObjectList<TDupCollectionItem> {};

// Billing (`cobr`).
class TCobr : public TOrtaAssignable<TCobr> {
public:
    TFat Fat;
    TDupCollection Dup;
};

// One payment (`detPag`); no indicator and no card brand until set.
class TpagCollectionItem : public TOrtaAssignable<TpagCollectionItem> {
public:
    TpcnIndicadorPagamento indPag = TpcnIndicadorPagamento::ipNenhum;
    TpcnFormaPagamento tPag{};
    QString xPag;
    Currency vPag;
    TtpIntegra tpIntegra{};
    QString CNPJ;
    TpcnBandeiraCartao tBand = bcNenhuma;
    QString cAut;
    QDate dPag;
    QString CNPJPag;
    QString UFPag;
    QString CNPJReceb;
    QString idTermPag;
};

// Payments (`pag`) and the change given (`vTroco`), which `Clear` leaves as it is.
class TpagCollection : public TOrtaObjectList<TpagCollectionItem> {
public:
    Currency vTroco;

    void Assign(const TpagCollection& Source) {
        vTroco = Source.vTroco;
        TOrtaObjectList<TpagCollectionItem>::Assign(Source);
    }
};

// Intermediary (`infIntermed`).
class TinfIntermed : public TOrtaAssignable<TinfIntermed> {
public:
    QString CNPJ;
    QString idCadIntTran;
};

// Observation for the taxpayer (`obsCont`).
class TobsContCollectionItem : public TOrtaAssignable<TobsContCollectionItem> {
public:
    QString xCampo;
    QString xTexto;
};

class TobsContCollection : public TOrtaObjectList<TobsContCollectionItem> {};

// Observation for the tax authority (`obsFisco`).
class TobsFiscoCollectionItem : public TOrtaAssignable<TobsFiscoCollectionItem> {
public:
    QString xCampo;
    QString xTexto;
};

class TobsFiscoCollection : public TOrtaObjectList<TobsFiscoCollectionItem> {};

// Referenced process (`procRef`).
class TprocRefCollectionItem : public TOrtaAssignable<TprocRefCollectionItem> {
public:
    QString nProc;
    TpcnIndicadorProcesso indProc{};
    TtpAto tpAto{};
};

class TprocRefCollection : public TOrtaObjectList<TprocRefCollectionItem> {};

// Additional information (`infAdic`).
class TInfAdic : public TOrtaAssignable<TInfAdic> {
public:
    QString infAdFisco;
    QString infCpl;
    TobsContCollection obsCont;
    TobsFiscoCollection obsFisco;
    TprocRefCollection procRef;
};

// Export (`exporta`).
class TExporta : public TOrtaAssignable<TExporta> {
public:
    QString UFembarq;
    QString xLocEmbarq;
    QString UFSaidaPais;
    QString xLocExporta;
    QString xLocDespacho;
};

// Purchase (`compra`).
class TCompra : public TOrtaAssignable<TCompra> {
public:
    QString xNEmp;
    QString xPed;
    QString xCont;
};

// Daily sugar-cane supply (`forDia`).
class TForDiaCollectionItem : public TOrtaAssignable<TForDiaCollectionItem> {
public:
    int dia = 0;
    ortaga::Decimal<10> qtde;
};

class TForDiaCollection : public TOrtaObjectList<TForDiaCollectionItem> {};

// Deduction (`deduc`).
class TDeducCollectionItem : public TOrtaAssignable<TDeducCollectionItem> {
public:
    QString xDed;
    Currency vDed;
};

class TDeducCollection : public TOrtaObjectList<TDeducCollectionItem> {};

// Sugar-cane supply (`cana`).
class Tcana : public TOrtaAssignable<Tcana> {
public:
    QString safra;
    QString ref;
    TForDiaCollection fordia;
    ortaga::Decimal<10> qTotMes;
    ortaga::Decimal<10> qTotAnt;
    ortaga::Decimal<10> qTotGer;
    TDeducCollection deduc;
    Currency vFor;
    Currency vTotDed;
    Currency vLiqFor;
};

// Technical responsible (`infRespTec`).
class TinfRespTec : public TOrtaAssignable<TinfRespTec> {
public:
    QString CNPJ;
    QString xContato;
    QString email;
    QString fone;
    int idCSRT = 0;
    QString hashCSRT;
};

// Agricultural pesticide prescription (`defensivo`).
class TdefensivoCollectionItem : public TOrtaAssignable<TdefensivoCollectionItem> {
public:
    QString nReceituario;
    QString CPFRespTec;
};

class TdefensivoCollection : public TOrtaObjectList<TdefensivoCollectionItem> {};

// Transit guide (`guiaTransito`).
class TguiaTransito : public TOrtaAssignable<TguiaTransito> {
public:
    QString UFGuia;
    TtpGuia tpGuia = TtpGuia::tpgNenhum;
    QString serieGuia;
    QString nGuia;
};

// Agricultural products (`agropecuario`).
class Tagropecuario : public TOrtaAssignable<Tagropecuario> {
public:
    TdefensivoCollection defensivo;
    TguiaTransito guiaTransito;
};

// Signature of the point-of-sale application (`infPAA`); read, not written.
class TinfPAA : public TOrtaAssignable<TinfPAA> {
public:
    QString CNPJPAA;
    QString SignatureValue;
    QString Modulus;
    QString Exponent;
};

// Root of the document (`NFe`). A new model has every group present, empty collections, layout
// version 0 and "BRASIL"/1058 as the country of both addresses.
class TNFe : public TOrtaAssignable<TNFe> {
public:
    TinfNFe infNFe;
    TIde Ide;
    TEmit Emit;
    TAvulsa Avulsa;
    TDest Dest;
    TRetirada Retirada;
    TEntrega Entrega;
    TautXMLCollection autXML;
    TDetCollection Det;
    TTotal Total;
    TTransp Transp;
    TCobr Cobr;
    TpagCollection pag;
    TinfIntermed infIntermed;
    TInfAdic InfAdic;
    TExporta exporta;
    TCompra compra;
    Tcana cana;
    TinfNFeSupl infNFeSupl;
    TSignature signature;
    TProcNFe procNFe;
    TinfRespTec infRespTec;
    Tagropecuario agropecuario;
    TinfPAA infPAA;

    TNFe() {
        Emit.EnderEmit.xPais = QStringLiteral("BRASIL");
        Emit.EnderEmit.cPais = 1058;
        Dest.EnderDest.xPais = QStringLiteral("BRASIL");
        Dest.EnderDest.cPais = 1058;
    }
};

} // namespace ortaga::fiscal::nfe
