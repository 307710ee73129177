#pragma once

// Reads CF-e XML into a document through the XML parser: a complete CF-e (it has nserieSAT) replaces the
// document and must carry its key, sale data is merged into it. Neither order, schema nor signature is
// checked.

#include "CFe.h"
#include "CFeComum.h"
#include "xml/OrtaXmlReader.h"

namespace ortaga::fiscal::sat {

class TCFeR {
public:
    explicit TCFeR(TCFe& cfe) : m_cfe(cfe) {}

    TLeitor Leitor; // the caller puts the text in Leitor.Arquivo

    // Always true when it returns; text that is not XML, a complete CF-e without its key, a bad date, time
    // or item number raise EOrtaException.
    bool LerXml();

private:
    using TNo = internal::TNo;
    void lerInfCFe(const TNo& inf);
    void lerIde(const TNo& ide);
    void lerEmit(const TNo& emit);
    void lerDest(const TNo& dest);
    void lerEntrega(const TNo& entrega);
    void lerItens(const TNo& inf);
    void lerItem(const TNo& item, int nItem);
    void lerTotal(const TNo& total);
    void lerPagto(const TNo& pgto);
    void lerInfAdic(const TNo& raiz);

    TCFe& m_cfe;
};

} // namespace ortaga::fiscal::sat
