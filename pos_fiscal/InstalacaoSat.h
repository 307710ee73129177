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
// The same from the Configuracoes.ini of the program folder: what the sale and the device query both use.
InstalacaoSat instalacaoSatDoPrograma(const QString& pastaPrograma);

// Adds `pasta` to the allowed folders of the device library in the program folder's Configuracoes.ini (the
// default folders are written with it when none were set). False when the file can't be written.
bool permitirPastaBibliotecaSat(const QString& pastaPrograma, const QString& pasta);

} // namespace ortaga::pos_fiscal
