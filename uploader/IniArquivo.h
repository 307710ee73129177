#pragma once

#include "ArquivoIni.h"

namespace brelvando {

// fiscal.ini and the uploader's other settings files are read and written by the program's one INI reader.
using IniArquivo = ortaga::ArquivoIni;

} // namespace brelvando
