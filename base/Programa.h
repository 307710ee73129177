#pragma once

#include <QString>

namespace ortaga {

// Folder of the running program (Banco.ini, log/, Relatorio/ ...). Tests point it at a temporary folder.
QString pastaPrograma();
void definirPastaPrograma(const QString& pasta);

} // namespace ortaga
