#pragma once

#include <QString>

namespace ortaga {

// Folder of the running program (Banco.ini, log/, Relatorio/ ...). Tests point it at a temporary folder.
QString pastaPrograma();
void definirPastaPrograma(const QString& pasta);

// A path kept in the database for every terminal: inside `pasta` it is kept relative to it, so that each
// terminal reads it against its own program folder; any other path (one the user chose elsewhere) as is.
QString caminhoGuardado(const QString& caminho, const QString& pasta);
// The path `guardado` on this terminal: a relative one under `pasta`, an absolute one unchanged.
QString caminhoNoPrograma(const QString& guardado, const QString& pasta);

// The columns of VENDAS_PARAMETROS kept that way (the NFC-e and NF-e folders and the certificate file).
bool colunaCaminhoDoPrograma(const QString& coluna);

// The NF-e schema folder the set-up installs under `pasta` ("NFe/Schemas/<package>", the newest package
// holding nfe_v4.00.xsd); "NFe/Schemas" itself when none is there.
QString pastaSchemasNFe(const QString& pasta);
// The same for the CT-e ("CTe/Schemas/<package>" holding cte_v4.00.xsd) and the MDF-e
// ("MDFe/Schemas/<package>" holding mdfe_v3.00.xsd).
QString pastaSchemasCTe(const QString& pasta);
QString pastaSchemasMDFe(const QString& pasta);

} // namespace ortaga
