#pragma once

// Base of the DOM fiscal document readers: the XML text, its parsed document and typed reading.

#include "xml/OrtaXmlBase.h"

namespace ortaga::fiscal {

class TOrtaXmlReader {
public:
    virtual ~TOrtaXmlReader() = default;

    QString Arquivo;
    TOrtaXmlDocument& Document() { return m_document; }

    virtual bool LerXml() = 0;

    QVariant ObterConteudo(const TOrtaXmlNode& node, TOrtaTipoCampo tipo) const {
        return OrtaXmlBase::ObterConteudoTag(node, tipo);
    }
    QString ObterCNPJCPF(const TOrtaXmlNode& node) const {
        return OrtaXmlBase::ObterConteudoTagCNPJCPF(node);
    }

private:
    TOrtaXmlDocument m_document;
};

} // namespace ortaga::fiscal
