#pragma once

#include "DmSat.h"

#include <QString>

// The SAT values of this installation, kept in the program's Configuracoes.ini, section [SAT]:
// CNPJSoftwareHouse, SignACTeste, CNPJSoftwareHouseEmulador, CNPJEmitenteEmulador, IEEmitenteEmulador,
// CNPJSoftwareHouseHomologacao, CNPJEmitenteHomologacao, IEEmitenteHomologacao, and the device library's
// allowed folders (PastasBiblioteca, separated by ";"; the default folders when absent) and pinned digest
// (SHA256Biblioteca, hexadecimal; none when absent).
namespace ortaga::pos_fiscal {

InstalacaoSat lerInstalacaoSat(const QString& arquivoIni, const QString& pastaPrograma);

} // namespace ortaga::pos_fiscal
