#pragma once

// Reader of a CT-e XML text of any model (CT-e, CT-e OS, GTV-e, simplified CT-e), bare or inside its
// processed envelope, into a TCTe. Lenient: what the XML lacks keeps the value the model has. Failures are
// EOrtaException (wrong frame, strict codes, numbers and dates that cannot be read) or EOrtaXmlException
// (text that is no XML, a document type declaration). The text is parsed without entity expansion, DTD
// loading or network access, and refused above TamanhoMaximo bytes.
//
// After reading, an enveloped document is checked: its signature over infCte must verify and the
// protocol's digVal must equal the signature's digest; only then is TCTe::Verificacao vcVerificado.

#include "OrtaCTeClasses.h"
#include "xml/OrtaXmlReader.h"

namespace ortaga::fiscal::cte {

class TCTeXmlReader : public TOrtaXmlReader {
public:
    // The document to fill; not owned.
    explicit TCTeXmlReader(TCTe* AOwner) : m_cte(AOwner) {}

    static constexpr qsizetype TamanhoMaximo = 2 * 1024 * 1024;

    TCTe* CTe() const { return m_cte; }
    bool LerXml() override;

private:
    TCTe* m_cte;
};

} // namespace ortaga::fiscal::cte
