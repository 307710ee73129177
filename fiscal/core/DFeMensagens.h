#pragma once

// Request and answer messages shared by the NF-e, CT-e and MDF-e web services: service status, taxpayer
// registry query, receipt query, batch reception answer and the processed-document envelope. The document
// family is given as a tag suffix ("NFe", "MDFe") and a namespace attribute text (xmlns="...").

#include "xml/OrtaDFeConversao.h"
#include "xml/OrtaXmlReader.h"
#include "xml/OrtaXmlWriter.h"

#include <QDateTime>
#include <QList>
#include <memory>

namespace ortaga::fiscal {

class TConsStatServ {
public:
    TConsStatServ(const QString& versao, const QString& nameSpace, const QString& grupoMsg, bool gerarcUF)
        : Versao(versao), NameSpace(nameSpace), tagGrupoMsg(grupoMsg), GerarcUF(gerarcUF) {}
    TOrtaTipoAmbiente tpAmb = TOrtaTipoAmbiente::taHomologacao;
    int cUF = 0;
    QString Versao, NameSpace, tagGrupoMsg;
    bool GerarcUF = true;
    QString GerarXML() const;
};

class TRetConsStatServ {
public:
    explicit TRetConsStatServ(const QString& grupoMsg = QString()) : tagGrupoMsg(grupoMsg) {}
    QString versao;
    TOrtaTipoAmbiente tpAmb = TOrtaTipoAmbiente::taProducao;
    QDateTime dhRecbto;
    int cStat = 0;
    QString xMotivo;
    int cUF = 0;
    QString verAplic;
    int tMed = 0;
    QDateTime dhRetorno;
    QString xObs;
    QString tagGrupoMsg;
    QString XmlRetorno;
    bool LerXml();
};

class TConsCad {
public:
    QString UF, IE, CNPJ, CPF, Versao;
    QString GerarXML() const;
};

struct TInfCadCollectionItem {
    QString IE, CNPJ, CPF, UF;
    int cSit = 0, indCredNFe = 0, indCredCTe = 0;
    QString xNome, xFant, xRegApur;
    int CNAE = 0;
    QDate dIniAtiv, dUltSit, dBaixa;
    QString IEUnica, IEAtual, xLgr, nro, xCpl, xBairro;
    int cMun = 0;
    QString xMun, CEP;
};

class TRetConsCad {
public:
    QString versao, verAplic;
    int cStat = 0;
    QString xMotivo, UF, IE, CNPJ, CPF;
    QDateTime dhCons;
    int cUF = 0;
    QList<TInfCadCollectionItem> InfCad;
    QString XmlRetorno;
    bool LerXML();
};

class TConsReciDFe {
public:
    TConsReciDFe(const QString& versao, const QString& grupoMsg, const QString& nameSpace)
        : Versao(versao), NameSpace(nameSpace), tagGrupoMsg(grupoMsg) {}
    TGerador Gerador;
    TOrtaTipoAmbiente tpAmb = TOrtaTipoAmbiente::taHomologacao;
    QString nRec, Versao, NameSpace, tagGrupoMsg;
    // The text is left in Gerador.ArquivoFormatoXML; true when no alert arose.
    bool GerarXML();
};

struct TProtDFeCollectionItem {
    QString Id;
    TOrtaTipoAmbiente tpAmb = TOrtaTipoAmbiente::taProducao;
    QString verAplic, chDFe;
    QDateTime dhRecbto;
    QString nProt, digVal;
    int cStat = 0;
    QString xMotivo, XMLprotDFe;
    int cMsg = 0;
    QString xMsg;
};

class TRetConsReciDFe {
public:
    explicit TRetConsReciDFe(const QString& grupoMsg = QString()) : tagGrupoMsg(grupoMsg) {}
    TLeitor Leitor;
    QString versao;
    TOrtaTipoAmbiente tpAmb = TOrtaTipoAmbiente::taProducao;
    QString verAplic, nRec;
    int cStat = 0;
    QString xMotivo;
    int cUF = 0, cMsg = 0;
    QString xMsg;
    QList<TProtDFeCollectionItem> ProtDFe;
    QString tagGrupoMsg;
    // Reads the text placed in Leitor.Arquivo.
    bool LerXML();
};

struct TInfRec {
    QString nRec;
    QDateTime dhRecbto;
    int tMed = 0;
};

class TretEnvDFe {
public:
    QString versao;
    TOrtaTipoAmbiente tpAmb = TOrtaTipoAmbiente::taProducao;
    int cStat = 0, cUF = 0;
    QString verAplic, xMotivo;
    TInfRec infRec;
    QString XmlRetorno;
    bool LerXml();
};

class TProcDFe {
public:
    TProcDFe(const QString& versao, const QString& nameSpace, const QString& grupo, const QString& dfe)
        : Versao(versao), NameSpace(nameSpace), tagGrupo(grupo), tagDFe(dfe) {}
    QString Versao, NameSpace, tagGrupo, tagDFe;
    QString PathDFe, PathRetConsReciDFe, PathRetConsSitDFe; // left empty in this system
    QString Id;
    TOrtaTipoAmbiente tpAmb = TOrtaTipoAmbiente::taProducao;
    QString verAplic, chDFe;
    QDateTime dhRecbto;
    QString nProt, digVal;
    int cStat = 0;
    QString xMotivo;
    int cMsg = 0;
    QString xMsg;
    QString XML_DFe;
    QString XML_prot;
    // The document followed by its protocol inside one element; empty when either is missing.
    QString GerarXML() const;
};

} // namespace ortaga::fiscal
