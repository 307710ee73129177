/*
 * Gives the NF-e files short names for the XML readers, the NF-e namespace and the log's line
 * separator, and adds two small helpers for optional nodes and decimal tests.
 */
#pragma once

// Helpers shared by the files of this folder.

#include "OrtaNFeLeituraXml.h"
#include "xml/OrtaXmlDom.h"
#include <QString>

namespace ortaga::fiscal::nfe {

inline constexpr char kNameSpaceNFe[] = "http://www.portalfiscal.inf.br/nfe";

inline const QString kLinha = QStringLiteral(" \r\n");

inline const auto textoDe = internal::texto;

inline const auto inteiroDe = internal::inteiro;

inline const auto conteudo = internal::conteudoElemento;

inline void anexar(TOrtaXmlNode& pai, const TOrtaXmlNode& filho) {
    if (!filho.isNull())
        pai.appendChild(filho);
}

// True when at least one raw value exceeds zero; without arguments the fold yields false.
template <typename... N> bool algum(const N&... n) {
    return ((n.raw() > 0) || ...);
}

inline constexpr char kNamespaceNFe[] = "http://www.portalfiscal.inf.br/nfe";

} // namespace ortaga::fiscal::nfe
