/*
 * Helpers that turn readable byte notation into bytes and back, and a printer whose sends are
 * collected in memory.
 */
#include "Auxiliares.h"

using namespace ortaga::pos;
using namespace ortaga::device;

QByteArray Bytes(const char* d) {
    QByteArray out;
    const QByteArray s(d);
    for (qsizetype i = 0; i < s.size();) {
        const char c = s[i];
        if (c == ' ') {
            ++i;
        } else if (c == '\'') {
            const qsizetype j = s.indexOf('\'', i + 1);
            out += s.mid(i + 1, j - i - 1);
            i = j + 1;
        } else {
            // Two hex digits make one byte: "1B" gives 27.
            out += char(s.mid(i, 2).toInt(nullptr, 16));
            i += 2;
        }
    }
    return out;
}

std::string Hex(const QByteArray& b) {
    return b.toHex(' ').toUpper().toStdString();
}

Captura::Captura(TOrtaPosPrinterModelo m) {
    p.setModelo(m);
    p.setPorta(QStringLiteral("file:/dev/null"));
    p.OnEnviarStringDevice = [this](const QByteArray& b, bool& tratado) {
        // Sends are appended, so a test that checks a single command clears enviado first.
        enviado += b;
        ++envios;
        tratado = true;
    };
}

QByteArray Captura::tags(const QString& texto) {
    return p.DecodificarTagsFormatacao(texto.toLatin1());
}
