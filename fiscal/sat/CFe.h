#pragma once

// One CF-e SAT (model 59) in memory: the sale data the point of sale hands to the SAT device and the
// complete, signed CF-e the device returns. Groups carry the layout's names and are held by value, so every
// group always exists; lists own their items. Amounts, rates, quantities, unit prices and versions are
// Currency.

#include "Currency.h"
#include "OrtaObjectList.h"
#include "xml/OrtaDFeConversao.h"
#include "xml/OrtaXmlWriter.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QTime>

namespace ortaga::fiscal::sat {

template <typename Item> using TLista = TOrtaObjectList<Item>;

class TInfCFe {
public:
    Currency versao;         // layout of the complete CF-e, as the device wrote it
    Currency versaoDadosEnt; // layout of the sale data this program writes
    int versaoSB = 0;        // device's basic software, written with 6 digits
    QString ID;              // the 44-digit access key, without the "CFe" prefix
};

class Tide {
public:
    // The device's fixed data.
    int cUF = 0;
    int modelo = 0;
    int nserieSAT = 0;
    TOrtaTipoAmbiente tpAmb = TOrtaTipoAmbiente::taHomologacao;
    QString CNPJ; // software house of the application
    QString signAC;
    int numeroCaixa = 0;
    // One sale's data. dEmi and hEmi are the date and time parts of the issue; a null date or a null or
    // midnight time is "not filled".
    int cNF = 0;
    int nCFe = 0;
    QDate dEmi;
    QTime hEmi;
    int cDV = 0;
    QString assinaturaQRCODE;

    void LimparVenda();
};

class TenderEmit {
public:
    QString xLgr;
    QString nro;
    QString xCpl;
    QString xBairro;
    QString xMun;
    int CEP = 0;
};

class TEmit {
public:
    QString CNPJ;
    QString xNome;
    QString xFant;
    TenderEmit EnderEmit;
    QString IE;
    QString IM;
    TRegTrib cRegTrib = TRegTrib::RTSimplesNacional;
    TRegTribISSQN cRegTribISSQN = TRegTribISSQN::RTISSNenhum;
    TindRatISSQN indRatISSQN = TindRatISSQN::irSim;
};

class TDest {
public:
    QString CNPJCPF; // digits; empty for an anonymous consumer
    QString xNome;
};

class TEntrega {
public:
    QString xLgr;
    QString nro;
    QString xCpl;
    QString xBairro;
    QString xMun;
    QString UF;

    bool Preenchida() const;
};

class TobsFiscoDetCollectionItem {
public:
    QString xCampoDet;
    QString xTextoDet;
};
using TobsFiscoDetCollection = TLista<TobsFiscoDetCollectionItem>;

class TProd {
public:
    QString cProd;
    QString cEAN; // written "SEM GTIN" from layout 0.10 when empty
    QString xProd;
    QString NCM;
    QString CEST;
    QString CFOP;
    QString uCom;
    Currency qCom;
    Currency vUnCom;
    Currency vProd; // filled by the device
    TindRegra indRegra = TindRegra::irArredondamento;
    Currency vDesc;
    Currency vOutro;
    Currency vItem;    // filled by the device
    Currency vRatDesc; // filled by the device
    Currency vRatAcr;  // filled by the device
    TobsFiscoDetCollection obsFiscoDet;
    int cANP = 0;
    bool EhCombustivel = false; // truncation and 3 decimals in the unit price
};

class TICMS {
public:
    TOrigemMercadoria orig = TOrigemMercadoria::oeNacional;
    TCSTIcms CST = TCSTIcms::cst00;
    TCSOSNIcms CSOSN = TCSOSNIcms::csosnVazio;
    Currency pICMS;
    Currency vICMS;
};

class TPIS {
public:
    TCSTPis CST = TCSTPis::pis01;
    Currency vBC;
    Currency pPIS;
    Currency vPIS;
    Currency qBCProd;
    Currency vAliqProd;
};

class TPISST {
public:
    Currency vBc;
    Currency pPis;
    Currency qBCProd;
    Currency vAliqProd;
    Currency vPIS;
};

class TCOFINS {
public:
    TCSTCofins CST = TCSTCofins::cof01;
    Currency vBC;
    Currency pCOFINS;
    Currency vCOFINS;
    Currency vAliqProd;
    Currency qBCProd;
};

class TCOFINSST {
public:
    Currency vBC;
    Currency pCOFINS;
    Currency qBCProd;
    Currency vAliqProd;
    Currency vCOFINS;
};

class TISSQN {
public:
    Currency vDeducISSQN;
    Currency vBC;
    Currency vAliq;
    Currency vISSQN;
    int cMunFG = 0;
    QString cListServ;
    QString cServTribMun;
    int cNatOp = 0; // above 0: a service (ISSQN) item
    TindIncentivo indIncFisc = TindIncentivo::iiNao;
};

class TImposto {
public:
    Currency vItem12741;
    TICMS ICMS;
    TPIS PIS;
    TPISST PISST;
    TCOFINS COFINS;
    TCOFINSST COFINSST;
    TISSQN ISSQN;
};

class TDetCollectionItem {
public:
    int nItem = 0;
    TProd Prod;
    TImposto Imposto;
    QString infAdProd;
};
using TDetCollection = TLista<TDetCollectionItem>;

class TICMSTot {
public:
    Currency vICMS;
    Currency vProd;
    Currency vDesc;
    Currency vPIS;
    Currency vCOFINS;
    Currency vPISST;
    Currency vCOFINSST;
    Currency vOutro;
};

class TISSQNtot {
public:
    Currency vBC;
    Currency vISS;
    Currency vPIS;
    Currency vCOFINS;
    Currency vPISST;
    Currency vCOFINSST;
};

class TDescAcrEntr {
public:
    Currency vDescSubtot;
    Currency vAcresSubtot;
};

class TTotal {
public:
    Currency vCFe;
    Currency vCFeLei12741;
    TICMSTot ICMSTot;
    TISSQNtot ISSQNtot;
    TDescAcrEntr DescAcrEntr;
};

class TMPCollectionItem {
public:
    TCodigoMP cMP = TCodigoMP::mpDinheiro;
    Currency vMP;
    int cAdmC = 0;
    QString cAut;
};

class TMPCollection : public TLista<TMPCollectionItem> {
public:
    Currency vTroco; // filled by the device

    void Clear() {
        TOrtaObjectList::Clear();
        vTroco = Currency();
    }
};

class TobsFiscoCollectionItem {
public:
    QString xCampo;
    QString xTexto;
};
using TobsFiscoCollection = TLista<TobsFiscoCollectionItem>;

class TInfAdic {
public:
    QString infCpl;
    TobsFiscoCollection obsFisco; // layouts up to 0.07
};

class TCFe {
public:
    TCFe();

    TInfCFe infCFe;
    Tide ide;
    TEmit Emit;
    TDest Dest;
    TEntrega Entrega;
    TDetCollection Det;
    TTotal Total;
    TMPCollection Pagto;
    TInfAdic InfAdic;
    TobsFiscoCollection obsFisco; // layouts 0.08 and later
    dfeSignature::TSignature signature;
    QString NomeArquivo;

    // Writer options; Clear keeps them.
    bool RetirarAcentos = true;
    bool RetirarEspacos = true;
    bool IdentarXML = false;
    int TamanhoIdentacao = 3;
    bool AjustarTagNro = true;

    // Everything back to the defaults of a new document, the writer options aside.
    void Clear();

    // Writes the sale data (true) or the complete CF-e (false) as UTF-8 with its declaration, keeps it as
    // XMLOriginal and returns it. The writer's alerts are not consulted: the device validates the sale.
    QByteArray GerarXML(bool ApenasTagsAplicacao);
    // The XML last generated or loaded, byte for byte; the complete CF-e written anew when there is none.
    QByteArray AsXMLString();
    // Reads CF-e XML into this document (a complete CF-e replaces everything, sale data is merged) and keeps
    // the given bytes as XMLOriginal. A document with a DOCTYPE, or text that is no XML, is refused with
    // EOrtaException before anything changes; a bad date, time or item number raises EOrtaException after
    // what came before it was read, and XMLOriginal is then not set.
    void SetXMLString(const QByteArray& xml);
    // Writes AsXMLString to the file, replacing it; the folder must exist. Raises EOrtaDFeException when the
    // file cannot be written.
    bool SaveToFile(const QString& arquivo);

    const QByteArray& XMLOriginal() const { return m_xmlOriginal; }

private:
    void limparVenda();

    QByteArray m_xmlOriginal;
};

} // namespace ortaga::fiscal::sat
