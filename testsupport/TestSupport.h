#pragma once

#include <QString>

namespace ortaga::test {

// The program folder of the build (bin/): the set-up installs the published schemas and CA bundles there
// (NFe/Schemas, CTe/Schemas, MDFe/Schemas, certs/icp-brasil), as it does for a user's installation.
QString programDir();

// Installed data below the program folder; the test fails at once when the set-up did not install it.
QString nfeSchemasDir();  // NFe/Schemas/PL_010b_V1.30
QString cteSchemasDir();  // CTe/Schemas/PL_CTe_400
QString mdfeSchemasDir(); // MDFe/Schemas/PL_MDFe_300a
QString icpBrasilDir();   // certs/icp-brasil
QString municipiosIbge(); // OrtaIBGE.txt, the IBGE municipality list

// Checks of a stored fiscal document by the published tools: empty when `xml` passes the schema file `xsd`
// (xmllint), else its complaint; empty when the signature over the element whose Id attribute `idAttr` names
// ("namespace:element") verifies against the test authority (xmlsec1), else its complaint.
QString falhaSchema(const QString& xml, const QString& xsd);
QString falhaAssinatura(const QString& xml, const QString& idAttr);

// Top of the build tree.
QString binaryDir();

// Creates the QApplication once (headless under QT_QPA_PLATFORM=offscreen) for tests that need widgets.
void ensureApplication();

} // namespace ortaga::test
