#pragma once

// Reads one MDF-e XML text back into the document model: a bare `MDFe` as the writer makes it, or a
// processed one (`mdfeProc` or `MDFeProc`) whose `protMDFe` fills the model's protocol. Both layouts the
// writer produces (3.00 and the 1.00 places of the road modal) are read. The text goes through the
// fiscal core's parser, which refuses a document type declaration, so no entity is ever expanded. Failures
// raise EOrtaException (wrong frame, missing attributes, a status that is not a number) or
// EOrtaXmlException (text that is no XML); the model keeps what was read before the failure.

#include "OrtaMDFeClasses.h"
#include "xml/OrtaXmlReader.h"

namespace ortaga::fiscal::mdfe {

class TMDFeXmlReader : public TOrtaXmlReader {
public:
    // The model to fill; not owned.
    explicit TMDFeXmlReader(TMDFe* AOwner) : m_mdfe(AOwner) {}

    TMDFe* MDFe() const { return m_mdfe; }
    // Parses Arquivo into the model; true when done (every failure raises).
    bool LerXml() override;

private:
    TMDFe* m_mdfe;
};

// A status code read strictly: digits only (after trimming), empty gives 0; anything else raises
// EOrtaException naming the tag. A stray letter must not turn a rejection into another code.
int LerStatusMDFe(const TOrtaXmlNode& pai, const char* tag);

} // namespace ortaga::fiscal::mdfe
