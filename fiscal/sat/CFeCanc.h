#pragma once

// Cancellation of the last sale of a SAT device: the request this program sends (application tags) and the
// signed cancellation CF-e the device returns, with their XML writer and reader.

#include "CFe.h"
#include "xml/OrtaXmlReader.h"

namespace ortaga::fiscal::sat {

namespace canc {

class TInfCFe {
public:
    Currency versao;
    QString ID;     // the cancellation's key, 44 digits without the "CFe" prefix
    QString chCanc; // key of the cancelled CF-e, with the "CFe" prefix
    QDate dEmi;
    QTime hEmi;
};

class Tide {
public:
    int cUF = 0;
    int cNF = 0;
    int modelo = 0;
    int nserieSAT = 0;
    int nCFe = 0;
    QDate dEmi;
    QTime hEmi;
    int cDV = 0;
    QString CNPJ; // software house of the application
    QString signAC;
    QString assinaturaQRCODE;
    int numeroCaixa = 0;
};

class TEmit {
public:
    QString CNPJ;
    QString xNome;
    QString xFant;
    QString IE;
    QString IM;
    TenderEmit EnderEmit;
};

class TDest {
public:
    QString CNPJCPF;
};

class TTotal {
public:
    Currency vCFe;
};

class TInfAdic {
public:
    TobsFiscoCollection obsFisco;
};

} // namespace canc

class TCFeCanc {
public:
    TCFeCanc() { Clear(); }

    canc::TInfCFe infCFe;
    canc::Tide ide;
    canc::TEmit Emit;
    canc::TDest Dest;
    canc::TTotal Total;
    canc::TInfAdic InfAdic;
    dfeSignature::TSignature Signature;
    QString NomeArquivo;

    bool RetirarAcentos = true;
    bool RetirarEspacos = true;
    bool IdentarXML = false;
    int TamanhoIdentacao = 3;

    void Clear();
    // Empties what belongs to one cancellation; the device's and the application's fixed data stay.
    void ClearSessao();

    // Writes the request (true) or the complete document (false), keeps it as XMLOriginal and returns it.
    QByteArray GerarXML(bool ApenasTagsAplicacao);
    QByteArray AsXMLString();
    // Reads the text into the model (after clearing it) and keeps the bytes as XMLOriginal. A document with
    // a DOCTYPE, or text that is no XML, is refused with EOrtaException.
    void SetXMLString(const QByteArray& xml);
    bool SaveToFile(const QString& arquivo);

    const QByteArray& XMLOriginal() const { return m_xmlOriginal; }

private:
    QByteArray m_xmlOriginal;
};

class TCFeCancW {
public:
    explicit TCFeCancW(TCFeCanc& canc);

    TGerador Gerador;

    // The XML with its declaration in Gerador.ArquivoFormatoXML; true when no alert was raised.
    bool GerarXml(bool ApenasTagsAplicacao);

private:
    TCFeCanc& m_canc;
};

class TCFeCancR {
public:
    explicit TCFeCancR(TCFeCanc& canc) : m_canc(canc) {}

    TLeitor Leitor; // the caller puts the text in Leitor.Arquivo

    bool LerXml();

private:
    TCFeCanc& m_canc;
};

} // namespace ortaga::fiscal::sat
