#pragma once

#include "OrtaPosPrinterTypes.h"

namespace ortaga::pos {

// Unicode text to the bytes of a printer code page. Characters the page lacks become "?".
// pcNone removes accents and turns every byte outside 8, 10, 13 and 32..126 into a space.
QByteArray OrtaConverterPagina(const QString& texto, TOrtaPosPaginaCodigo pagina);
// The shop computers' 8-bit text (Windows-1252) back to Unicode.
QString OrtaDeWindows1252(const QByteArray& texto);
QByteArray OrtaParaWindows1252(const QString& texto);

} // namespace ortaga::pos
