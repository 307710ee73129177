#pragma once

// Processed CT-e: the signed document followed by its authorisation protocol `protCTe`, inside the envelope
// of its model (`cteProc`, `cteOSProc`, `GTVeProc`, `cteSimpProc`). The same class holds the protocol data
// of a CT-e read back from a file.

#include "xml/OrtaDFeConversao.h"
#include "xml/OrtaXmlWriter.h"

#include <QDateTime>
#include <QString>

namespace ortaga::fiscal::cte {

inline constexpr char kNamespaceCTe[] = "http://www.portalfiscal.inf.br/cte";

class TProcCTe {
public:
    TGerador Gerador; // options, alerts and output of the builder

    // Files to gather the parts from when XML_CTe and XML_prot are both empty.
    QString PathCTe;
    QString PathRetConsReciCTe;
    QString PathRetConsSitCTe;

    TOrtaTipoAmbiente tpAmb{};
    QString verAplic;
    QString chCTe;
    QDateTime dhRecbto; // written with its zone offset (local offset when it has none)
    QString nProt;
    QString digVal;
    int cStat = 0;
    QString xMotivo;
    QString Id;
    QString Versao;
    int cMsg = 0;
    QString xMsg;
    QString XML_CTe;  // the signed document
    QString XML_prot; // the protCTe element

    // Builds the envelope into Gerador.ArquivoFormatoXML; true when no alert was raised. A missing part
    // (file, key, protocol, one of XML_CTe/XML_prot, or a document element the model does not name) is an
    // alert and gives false with no envelope.
    bool GerarXML();

private:
    void reunirPartes();
    QString protocoloDoRecibo();
    QString protocoloDaSituacao();
    QString protocoloDosCampos() const;
};

} // namespace ortaga::fiscal::cte
