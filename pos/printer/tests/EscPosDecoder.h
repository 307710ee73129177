#pragma once

#include <QByteArray>
#include <QStringList>

// A virtual ESC/POS printer written from the public ESC/POS command reference, independent of the
// command table of the library: it runs a byte stream and reports what a printer would do, one line
// per event ("TEXTO[n=1 s=0 l=2 a=1 f=0 i=0] LOJA", "EAN13 h=50 w=2 hri=0 '...'", "QR modelo=2 ...",
// "CORTE total", "GAVETA pino=2 on=50 off=200", "INICIALIZA", "TABELA 2", ...).
// Throws std::runtime_error on a byte sequence the reference does not define.
QStringList DecodificarEscPos(const QByteArray& bytes);
