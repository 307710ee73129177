#pragma once

// In-memory model of one MDF-e (model 58) in the national layout 3.00 (and 1.00). Each layout group is a
// class whose members carry the XML names; sub-groups and lists are owned by value, so none is ever missing
// and every trailer, place or voucher list is an object of its own. The model is plain data: it checks and
// computes nothing. Money, weights and quantities are Currency; coordinates and the layout version are
// double; a null QDateTime or QDate means "not filled"; date-only fields are QDate.

#include "Currency.h"
#include "DFeMensagens.h"
#include "OrtaObjectList.h"
#include "dfeConversaoMDFe.h"
#include "xml/OrtaDFeConversao.h"
#include "xml/OrtaXmlBase.h"

#include <QDateTime>
#include <QString>

namespace ortaga::fiscal::mdfe {

inline constexpr char kNamespaceMDFe[] = "http://www.portalfiscal.inf.br/mdfe";

// Attributes of `infMDFe`: "MDFe" + access key, and the layout version (3.0 for 3.00).
class TinfMDFe {
public:
    QString Id;
    double versao = 0;
};

class TinfMunCarregaCollectionItem {
public:
    int cMunCarrega = 0;
    QString xMunCarrega;
};
class TinfMunCarregaCollection : public TOrtaObjectList<TinfMunCarregaCollectionItem> {};

class TinfPercursoCollectionItem {
public:
    QString UFPer;
};
class TinfPercursoCollection : public TOrtaObjectList<TinfPercursoCollectionItem> {};

// Identification (`ide`).
class TIde {
public:
    int cUF = 0;
    TOrtaTipoAmbiente tpAmb{};
    TTpEmitenteMDFe tpEmit{};
    TTransportadorMDFe tpTransp{};
    QString modelo = QStringLiteral("58");
    int serie = 0;
    int nMDF = 0;
    int cMDF = 0;
    int cDV = 0;
    TModalMDFe modal{};
    QDateTime dhEmi;
    TOrtaTipoEmissao tpEmis{};
    TOrtaProcessoEmissao procEmi{};
    QString verProc;
    QString UFIni;
    QString UFFim;
    TinfMunCarregaCollection infMunCarrega;
    TinfPercursoCollection infPercurso;
    QDateTime dhIniViagem;
    TIndicador indCanalVerde = TIndicador::tiNao;
    TIndicador indCarregaPosterior = TIndicador::tiNao;
};

class TenderEmit {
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
    QString email;
};

// Issuer (`emit`).
class Temit {
public:
    QString CNPJCPF;
    QString IE;
    QString xNome;
    QString xFant;
    TenderEmit enderEmit;
};

// A seal (`lacres`, `lacRodo`, `lacUnidTransp`, `lacUnidCarga`).
class TlacresCollectionItem {
public:
    QString nLacre;
};
class TlacresCollection : public TOrtaObjectList<TlacresCollectionItem> {};

// ---- Road modal

class TinfCIOTCollectionItem {
public:
    QString CIOT;
    QString CNPJCPF;
};
class TinfCIOTCollection : public TOrtaObjectList<TinfCIOTCollectionItem> {};

class TinfContrato {
public:
    QString NroContrato;
    Currency vContratoGlobal;
};

class TinfContratanteCollectionItem {
public:
    QString xNome;
    QString CNPJCPF;
    QString idEstrangeiro;
    TinfContrato infContrato;
};
class TinfContratanteCollection : public TOrtaObjectList<TinfContratanteCollectionItem> {};

// A toll voucher.
class TdispCollectionItem {
public:
    QString CNPJForn;
    QString CNPJPg;
    QString nCompra;
    Currency vValePed;
    TtpValePed tpValePed{};
};
class TdispCollection : public TOrtaObjectList<TdispCollectionItem> {};

class TvalePed {
public:
    TdispCollection disp;
    TcategCombVeic categCombVeic{};
};

// A payment component of the freight.
class TCompCollectionItem {
public:
    TComp tpComp{};
    Currency vComp;
    QString xComp;
};
class TCompCollection : public TOrtaObjectList<TCompCollectionItem> {};

class TInfPrazoCollectionItem {
public:
    int nParcela = 0;
    QDate dVenc;
    Currency vParcela;
};
class TInfPrazoCollection : public TOrtaObjectList<TInfPrazoCollectionItem> {};

class TinfBanc {
public:
    QString codBanco;
    QString codAgencia;
    QString CNPJIPEF;
    QString PIX;
};

// Payment of the freight (`infPag`).
class TinfPagCollectionItem {
public:
    QString xNome;
    QString CNPJCPF;
    QString idEstrangeiro;
    TCompCollection Comp;
    Currency vContrato;
    TIndicador indAltoDesemp = TIndicador::tiNao;
    TIndPag indPag{};
    Currency vAdiant;
    TIndicador indAntecipaAdiant = TIndicador::tiNao;
    TInfPrazoCollection infPrazo;
    TtpAntecip tpAntecip{};
    TinfBanc infBanc;
};
class TinfPagCollection : public TOrtaObjectList<TinfPagCollectionItem> {};

class TinfANTT {
public:
    QString RNTRC;
    TinfCIOTCollection infCIOT;
    TinfContratanteCollection infContratante;
    TvalePed valePed; // separate from rodo.valePed
    TinfPagCollection infPag;
};

// Owner of a vehicle.
class Tprop {
public:
    QString CNPJCPF;
    QString RNTRC;
    QString xNome;
    QString IE;
    QString UF;
    TtpProp tpProp{};
};

class TcondutorCollectionItem {
public:
    QString xNome;
    QString CPF;
};
class TcondutorCollection : public TOrtaObjectList<TcondutorCollectionItem> {};

// Traction vehicle.
class TveicTracao {
public:
    QString cInt;
    QString placa;
    QString RENAVAM;
    int tara = 0;
    int capKG = 0;
    int capM3 = 0;
    Tprop prop;
    TcondutorCollection condutor;
    TTipoRodado tpRod{};
    TTipoCarroceria tpCar{};
    QString UF;
};

// A trailer; its owner is its own object.
class TveicReboqueCollectionItem {
public:
    QString cInt;
    QString placa;
    QString RENAVAM;
    int tara = 0;
    int capKG = 0;
    int capM3 = 0;
    Tprop prop;
    TTipoCarroceria tpCar{};
    QString UF;
};
class TveicReboqueCollection : public TOrtaObjectList<TveicReboqueCollectionItem> {};

// Road modal (`rodo`).
class Trodo {
public:
    QString RNTRC; // layout 1.00
    QString CIOT;  // layout 1.00
    TinfANTT infANTT;
    TveicTracao veicTracao;
    TveicReboqueCollection veicReboque;
    TvalePed valePed; // the layout-1.00 voucher list
    QString codAgPorto;
    TlacresCollection lacRodo;
};

// ---- Air, water and rail modals

class Taereo {
public:
    QString nac;
    QString matr;
    QString nVoo;
    QString cAerEmb;
    QString cAerDes;
    QDate dVoo;
};

class TinfTermCarregCollectionItem {
public:
    QString cTermCarreg;
    QString xTermCarreg;
};
class TinfTermCarregCollection : public TOrtaObjectList<TinfTermCarregCollectionItem> {};

class TinfTermDescarregCollectionItem {
public:
    QString cTermDescarreg;
    QString xTermDescarreg;
};
class TinfTermDescarregCollection : public TOrtaObjectList<TinfTermDescarregCollectionItem> {};

class TinfEmbCombCollectionItem {
public:
    QString cEmbComb;
    QString xBalsa;
};
class TinfEmbCombCollection : public TOrtaObjectList<TinfEmbCombCollectionItem> {};

class TinfUnidCargaVaziaCollectionItem {
public:
    QString idUnidCargaVazia;
    TUnidCarga tpUnidCargaVazia{};
};
class TinfUnidCargaVaziaCollection : public TOrtaObjectList<TinfUnidCargaVaziaCollectionItem> {};

class TinfUnidTranspVaziaCollectionItem {
public:
    QString idUnidTranspVazia;
    TUnidTransp tpUnidTranspVazia{};
};
class TinfUnidTranspVaziaCollection : public TOrtaObjectList<TinfUnidTranspVaziaCollectionItem> {};

class Taquav {
public:
    QString CNPJAgeNav;
    QString irin;
    QString tpEmb;
    QString cEmbar;
    QString xEmbar;
    QString nViagem;
    QString cPrtEmb;
    QString cPrtDest;
    QString prtTrans;
    TTipoNavegacao tpNav{};
    TinfTermCarregCollection infTermCarreg;
    TinfTermDescarregCollection infTermDescarreg;
    TinfEmbCombCollection infEmbComb;
    TinfUnidCargaVaziaCollection infUnidCargaVazia;
    TinfUnidTranspVaziaCollection infUnidTranspVazia;
    QString MMSI;
};

// A rail wagon; weights in tonnes.
class TvagCollectionItem {
public:
    Currency pesoBC;
    Currency pesoR;
    QString tpVag;
    QString serie;
    int nVag = 0;
    int nSeq = 0;
    Currency TU;
};
class TvagCollection : public TOrtaObjectList<TvagCollectionItem> {};

class Tferrov {
public:
    QString xPref;
    QDateTime dhTrem;
    QString xOri;
    QString xDest;
    int qVag = 0;
    TvagCollection vag;
};

// ---- Documents

// A cargo unit.
class TinfUnidCargaCollectionItem {
public:
    TUnidCarga tpUnidCarga{};
    QString idUnidCarga;
    TlacresCollection lacUnidCarga;
    Currency qtdRat;
};
class TinfUnidCargaCollection : public TOrtaObjectList<TinfUnidCargaCollectionItem> {};

// A transport unit.
class TinfUnidTranspCollectionItem {
public:
    TUnidTransp tpUnidTransp{};
    QString idUnidTransp;
    TlacresCollection lacUnidTransp;
    TinfUnidCargaCollection infUnidCarga;
    Currency qtdRat;
};
class TinfUnidTranspCTeCollection : public TOrtaObjectList<TinfUnidTranspCollectionItem> {};

// Dangerous goods.
class TPeriCollectionItem {
public:
    QString nONU;
    QString xNomeAE;
    QString xClaRisco;
    QString grEmb;
    QString qTotProd;
    QString qVolTipo;
};
class TPeriCTeCollection : public TOrtaObjectList<TPeriCollectionItem> {};

class TinfEntregaParcial {
public:
    Currency qtdTotal;
    Currency qtdParcial;
};

class TinfNFePrestParcialCollectionItem {
public:
    QString chNFe;
};
class TinfNFePrestParcialCollection : public TOrtaObjectList<TinfNFePrestParcialCollectionItem> {};

// A CT-e carried.
class TinfCTeCollectionItem {
public:
    QString chCTe;
    QString SegCodBarra;
    QString indReentrega;
    TinfUnidTranspCTeCollection infUnidTransp;
    TPeriCTeCollection peri;
    TinfEntregaParcial infEntregaParcial;
    TIndicadorEx indPrestacaoParcial = TIndicadorEx::tieNenhum;
    TinfNFePrestParcialCollection infNFePrestParcial;
};
class TinfCTeCollection : public TOrtaObjectList<TinfCTeCollectionItem> {};

// A paper CT carried (layout 1.00).
class TinfCTCollectionItem {
public:
    QString nCT;
    int serie = 0;
    int subser = 0;
    QDate dEmi;
    Currency vCarga;
    TinfUnidTranspCTeCollection infUnidTransp;
};
class TinfCTCollection : public TOrtaObjectList<TinfCTCollectionItem> {};

// An NF-e carried.
class TinfNFeCollectionItem {
public:
    QString chNFe;
    QString SegCodBarra;
    QString indReentrega;
    TinfUnidTranspCTeCollection infUnidTransp;
    TPeriCTeCollection peri;
};
class TinfNFeCollection : public TOrtaObjectList<TinfNFeCollectionItem> {};

// A paper NF carried (layout 1.00).
class TinfNFCollectionItem {
public:
    QString CNPJ;
    QString UF;
    int nNF = 0;
    int serie = 0;
    QDate dEmi;
    Currency vNF;
    int PIN = 0;
    TinfUnidTranspCTeCollection infUnidTransp;
};
class TinfNFCollection : public TOrtaObjectList<TinfNFCollectionItem> {};

// An MDF-e carried (water modal).
class TinfMDFeTranspCollectionItem {
public:
    QString chMDFe;
    QString indReentrega;
    TinfUnidTranspCTeCollection infUnidTransp;
    TPeriCTeCollection peri;
};
class TinfMDFeTranspCollection : public TOrtaObjectList<TinfMDFeTranspCollectionItem> {};

// One unloading municipality with the documents unloaded there.
class TinfMunDescargaCollectionItem {
public:
    int cMunDescarga = 0;
    QString xMunDescarga;
    TinfCTeCollection infCTe;
    TinfCTCollection infCT;
    TinfNFeCollection infNFe;
    TinfNFCollection infNF;
    TinfMDFeTranspCollection infMDFeTransp;
};
class TinfMunDescargaCollection : public TOrtaObjectList<TinfMunDescargaCollectionItem> {};

class TinfDoc {
public:
    TinfMunDescargaCollection infMunDescarga;
};

// ---- Insurance, totals and the rest

class TAverCollectionItem {
public:
    QString nAver;
};
class TAverCollection : public TOrtaObjectList<TAverCollectionItem> {};

class TSegCollectionItem {
public:
    TRspSegMDFe respSeg{};
    QString CNPJCPF; // of the party responsible
    QString xSeg;    // insurer's name
    QString CNPJ;    // insurer's
    QString nApol;
    TAverCollection aver;
};
class TSegCollection : public TOrtaObjectList<TSegCollectionItem> {};

class Ttot {
public:
    int qCTe = 0;
    int qCT = 0;
    int qNFe = 0;
    int qNF = 0;
    int qMDFe = 0;
    Currency vCarga;
    TUnidMed cUnid{};
    Currency qCarga;
};

// A party allowed to download the XML.
class TautXMLCollectionItem {
public:
    QString CNPJCPF;
};
class TautXMLCollection : public TOrtaObjectList<TautXMLCollectionItem> {};

class TinfAdic {
public:
    QString infAdFisco;
    QString infCpl;
};

// Technical responsible; the writer takes the CSRT from its own settings, not from here.
class TinfRespTec {
public:
    QString CNPJ;
    QString xContato;
    QString email;
    QString fone;
    int idCSRT = 0;
    QString hashCSRT;
};

class TinfMDFeSupl {
public:
    QString qrCodMDFe;
};

// A loading or unloading place: a CEP, or else a position.
class TinfLocal {
public:
    int CEP = 0;
    double latitude = 0;
    double longitude = 0;
};

// Predominant product.
class TprodPred {
public:
    TCarga tpCarga{};
    QString xProd;
    QString cEAN;
    QString NCM;
    TinfLocal infLocalCarrega;
    TinfLocal infLocalDescarrega;
};

// Infrastructure protocol group a situation query may return.
class TProcInfraSA {
public:
    QString nProtDTe;
    QDateTime dhProt;
};

// One MDF-e. All four modal groups exist; `Ide.modal` says which one is written.
class TMDFe {
public:
    TMDFe();
    TMDFe(const TMDFe&) = delete;
    TMDFe& operator=(const TMDFe&) = delete;

    TinfMDFe infMDFe;
    TIde Ide;
    Temit Emit; // `emit` is a Qt keyword
    Trodo rodo;
    Taereo aereo;
    Taquav aquav;
    Tferrov ferrov;
    TinfDoc infDoc;
    TSegCollection seg;
    Ttot tot;
    TlacresCollection lacres;
    TautXMLCollection autXML;
    TinfAdic infAdic;
    TinfRespTec infRespTec;
    TinfMDFeSupl infMDFeSupl;
    TprodPred prodPred;
    TProcDFe procMDFe; // a non-empty nProt marks the document as processed
    TSignature signature;
};

} // namespace ortaga::fiscal::mdfe
