#pragma once

#include "OrtaPosPrinter.h"

#include <QByteArray>
#include <QString>

using namespace ortaga::pos;
using namespace ortaga::device;

// Expected bytes written as hex pairs and quoted text: "'ABC' 1B 21 08 'DEF'".
QByteArray Bytes(const char* descricao);
// Bytes as "41 42 1B" for failure messages.
std::string Hex(const QByteArray& b);

// A component whose sends are captured instead of written to a port.
struct Captura {
    TOrtaPosPrinter p;
    QByteArray enviado;
    int envios = 0;
    explicit Captura(TOrtaPosPrinterModelo m = TOrtaPosPrinterModelo::ppEscPosEpson);
    // Tags of `texto` alone (no code page, no initialisation), as Latin-1 bytes.
    QByteArray tags(const QString& texto);
};
