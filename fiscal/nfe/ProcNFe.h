#pragma once

// Authorisation protocol of one NF-e/NFC-e and the builder of its processed document `nfeProc`
// (the signed `NFe` element followed by its `protNFe`), plus the NF-e event-code table.

#include "xml/OrtaDFeConversao.h"
#include "xml/OrtaXmlWriter.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace ortaga::fiscal::nfe {

class TProcNFe {
public:
    TGerador Gerador; // output text and alert list of the builder

    // File inputs of the builder; the system leaves them empty.
    QString PathNFe;
    QString PathRetConsReciNFe;
    QString PathRetConsSitNFe;

    TOrtaTipoAmbiente tpAmb{};
    QString verAplic;
    QString chNFe;
    QDateTime dhRecbto;
    QString nProt;
    QString digVal;
    int cStat = 0;
    QString xMotivo;
    QString Versao;
    int cMsg = 0;
    QString xMsg;
    QString XML_NFe;  // the signed document
    QString XML_prot; // the protNFe element

    TProcNFe();
    void Assign(const TProcNFe& Source) { *this = Source; }

    // Builds `nfeProc` into Gerador.ArquivoFormatoXML. False (with three alerts) when both inputs are empty;
    // false with one alert and an empty output when the document text holds no NFe element or the protocol
    // text is blank.
    bool GerarXML();
};

namespace dfeConversaoNFe {

// Six-digit NF-e event code to event type; an unknown code gives teNaoMapeado with ok false.
TOrtaTipoEvento StrToTpEventoNFe(bool& ok, const QString& s);

// Registers StrToTpEventoNFe under "NFe" with the common event readers (idempotent; also done at start-up).
void RegistrarEventosNFe();

} // namespace dfeConversaoNFe

} // namespace ortaga::fiscal::nfe
