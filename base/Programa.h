#pragma once

#include <QString>

namespace ortaga {

// Folder of the running program (Banco.ini, log/, Relatorio/ ...). Tests point it at a temporary folder.
QString pastaPrograma();
void definirPastaPrograma(const QString& pasta);

// The NF-e schema folder the set-up installs under `pasta` ("NFe/Schemas/<package>", the newest package
// holding nfe_v4.00.xsd); "NFe/Schemas" itself when none is there.
QString pastaSchemasNFe(const QString& pasta);
// The same for the CT-e ("CTe/Schemas/<package>" holding cte_v4.00.xsd) and the MDF-e
// ("MDFe/Schemas/<package>" holding mdfe_v3.00.xsd).
QString pastaSchemasCTe(const QString& pasta);
QString pastaSchemasMDFe(const QString& pasta);

} // namespace ortaga
