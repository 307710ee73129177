#pragma once

// The municipality lists of the IBGE service (all of them, or one state's), read through the one HTTP client.

#include "ClienteHttp.h"

#include <QList>

namespace ortaga::http {

struct MunicipioIbge {
    int codigo = 0; // seven digits, the first two the state's code
    QString nome;
    int codigoUf() const { return codigo / 100000; }
};

// The municipalities of an answer of the service: a JSON array of objects with "id" and "nome". Entries
// without a seven-digit code or a name are skipped. Raises ortaga::Erro when the text is no such array.
QList<MunicipioIbge> lerMunicipiosIbge(const QByteArray& json);

// GET `url` and read the answer. Plain http only to this computer or the local network. Raises Erro when no
// answer came, ortaga::Erro when the service answered with a failure or anything but the list.
QList<MunicipioIbge> baixarMunicipiosIbge(ClienteHttp& cliente, const QString& url);

} // namespace ortaga::http
