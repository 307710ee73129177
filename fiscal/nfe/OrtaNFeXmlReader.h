#pragma once

// Reader of one NF-e or NFC-e XML text into the document model: a bare document (root `NFe`) or a
// processed one (root `nfeProc`, also accepted as `procNFe`), whose `protNFe` fills the model's protocol.
// Every group of the layouts 2.00, 3.10 and 4.00 (with the IBS, CBS and IS groups) is read; the version
// attribute of `infNFe` decides the dates, the payments and the few fields of a later layout. The text
// is parsed without entity expansion, DTD loading or network access; a document type declaration is
// refused. A number beyond its field's range raises instead of reading as another value. Failures are
// EOrtaException (wrong frame, strict codes, numbers and dates that cannot be read) or EOrtaXmlException
// (text that is no XML, a document type declaration); the model keeps what was read before the failure.

#include "OrtaNFeClasses.h"
#include "xml/OrtaXmlReader.h"

namespace ortaga::fiscal::nfe {

class TNFeXmlReader : public TOrtaXmlReader {
public:
    // The model to fill, freshly made; not owned.
    explicit TNFeXmlReader(TNFe* AOwner) : m_nfe(AOwner) {}

    // Largest text taken as one document (characters); a larger one is refused before it is parsed.
    static constexpr qsizetype kTamanhoMaximo = 20 * 1024 * 1024;
    static QString MensagemTamanhoMaximo();

    TNFe* NFe() const { return m_nfe; }
    // Parses Arquivo and fills the model; true when done (every failure raises).
    bool LerXml() override;

private:
    TNFe* m_nfe;
};

} // namespace ortaga::fiscal::nfe
