#pragma once

// Reads CF-e XML into a document by searching the text group by group: a complete CF-e (it has
// <nserieSAT>) replaces the document, sale data is merged into it. Neither order, schema nor signature is
// checked.

#include "CFe.h"
#include "xml/OrtaXmlReader.h"

namespace ortaga::fiscal::sat {

class TCFeR {
public:
    explicit TCFeR(TCFe& cfe) : m_cfe(cfe) {}

    TLeitor Leitor; // the caller puts the text in Leitor.Arquivo

    // Always true when it returns; a bad date, time or item number raises EOrtaException.
    bool LerXml();

private:
    void lerInfCFe();
    void lerIde();
    void lerEmit();
    void lerDest();
    void lerEntrega();
    void lerItens();
    void lerItem(int nItem); // Leitor.Arquivo holds the item alone
    void lerTotal();
    void lerPagto();
    void lerInfAdic();

    TCFe& m_cfe;
    QChar m_aspas = QLatin1Char('"');
};

} // namespace ortaga::fiscal::sat
