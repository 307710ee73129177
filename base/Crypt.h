#pragma once

#include <QString>

namespace ortaga {

// Key of the reversible text scrambler: an alphabet of 48 characters and a fixed starting byte.
// The installation's value comes from the program settings (never logged); changing it makes every
// stored scrambled text unreadable.
struct ChaveCrypt {
    QString alfabeto;
    int byteInicial = 0;
};
const ChaveCrypt& chaveCrypt();
// Replaces the key; returns false (key unchanged) unless the alphabet has 48 characters of codes 1 to 255
// and the starting byte is within 0 to 255.
bool definirChaveCrypt(const ChaveCrypt& chave);

// Mode "C" scrambles, "D" unscrambles (upper-case hexadecimal, two digits per byte after the starting byte);
// any other mode or an empty text gives the empty text. Malformed scrambled text throws ortaga::Erro.
QString Crypt(const QString& Action, const QString& Src);

} // namespace ortaga
