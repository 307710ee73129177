#pragma once

// Downloads from an FTP server (passive mode, binary transfers) through the program's libcurl, for the
// update server. The user name and password are given to libcurl apart, never written into an address or a
// message.

#include "ClienteHttp.h"

#include <QString>

#include <functional>

namespace ortaga::http {

struct ContaFtp {
    QString host; // empty: no server configured
    int porta = 21;
    QString usuario;
    QString senha;
    bool configurada() const { return !host.trimmed().isEmpty(); }
};

// Bytes received so far and the whole size (0 while unknown).
using ProgressoFtp = std::function<void(qint64 recebidos, qint64 total)>;

// Downloads `caminho` (relative to the login folder) into the file `destino`, written beside and renamed
// when whole. Throws http::Erro (connection, login, missing file, time-out).
void baixarFtp(const ContaFtp& conta, const QString& caminho, const QString& destino,
               const ProgressoFtp& progresso = {}, int tempoLimiteMs = 300000);

// The size of `caminho` on the server; -1 when the server does not tell. Throws http::Erro.
qint64 tamanhoFtp(const ContaFtp& conta, const QString& caminho);

} // namespace ortaga::http
