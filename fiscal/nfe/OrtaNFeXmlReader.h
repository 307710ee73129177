#pragma once

// Reader of one NF-e or NFC-e XML text into the document model: a bare document (root `NFe`) or a
// processed one (root `nfeProc`, also accepted as `procNFe`), whose `protNFe` fills the model's protocol.
// It reads the frame (`infNFe` with its Id and version, `infNFeSupl`, the signature), the identification
// and the issuer. The text is parsed without entity expansion, DTD loading or network access; a document
// type declaration is refused. Failures are EOrtaException (wrong frame, strict codes, numbers and dates
// that cannot be read) or EOrtaXmlException (text that is no XML, a document type declaration); the
// model keeps what was read before the failure.

#include "OrtaNFeClasses.h"
#include "xml/OrtaXmlReader.h"

namespace ortaga::fiscal::nfe {

class TNFeXmlReader : public TOrtaXmlReader {
public:
    // The model to fill, freshly made; not owned.
    explicit TNFeXmlReader(TNFe* AOwner) : m_nfe(AOwner) {}

    TNFe* NFe() const { return m_nfe; }
    // Parses Arquivo and fills the model; true when done (every failure raises).
    bool LerXml() override;

private:
    TNFe* m_nfe;
};

} // namespace ortaga::fiscal::nfe
