/*
 * Makes printer data readable by replacing control bytes with bracketed names, so that the bytes
 * 27, 64, 10 come out as "[ESC]@[LF]".
 */
#include "OrtaPosImpressora.h"

namespace ortaga::pos {

QByteArray TOrtaPosImpressora::TraduzirControles(const QByteArray& texto) {
    QByteArray r;
    // Only an initial estimate; the result grows further when many bytes turn into names.
    r.reserve(texto.size() * 2);
    for (char ch : texto) {
        // The unsigned value keeps bytes above 127 positive, so byte 200 is shown as "[200]" and
        // not as a negative number.
        const unsigned char c = (unsigned char)ch;
        switch (c) {
        case 0:
            r += "[NUL]";
            break;
        case 1:
            r += "[SOH]";
            break;
        case 2:
            r += "[STX]";
            break;
        case 3:
            r += "[ETX]";
            break;
        case 5:
            r += "[ENQ]";
            break;
        case 6:
            r += "[ACK]";
            break;
        case 8:
            r += "[BS]";
            break;
        case 9:
            r += "[TAB]";
            break;
        case 10:
            r += "[LF]";
            break;
        case 12:
            r += "[FF]";
            break;
        case 13:
            r += "[CR]";
            break;
        case 17:
            r += "[WAK]";
            break;
        case 21:
            r += "[NAK]";
            break;
        case 27:
            r += "[ESC]";
            break;
        case 28:
            r += "[FS]";
            break;
        case 29:
            r += "[GS]";
            break;
        default:
            // Printable ASCII passes unchanged, brackets included; control codes without a case
            // above appear in decimal, such as "[7]".
            if (c >= 32 && c <= 126)
                r += ch;
            else
                r += '[' + QByteArray::number(c) + ']';
        }
    }
    return r;
}

} // namespace ortaga::pos
