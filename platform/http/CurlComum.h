#pragma once

// What every libcurl transfer of the program shares, web requests and mail alike: TLS 1.2 or later with the
// server's certificate and host name always checked against the configured authorities, the time-outs, the
// proxy and the client certificate; and the Portuguese reading of a failed transfer.

#include "ClienteHttp.h"

#include <curl/curl.h>

#include <memory>

namespace ortaga::http {

// libcurl's one-time start for the process.
void iniciarCurl();

// Applies the options to the handle. Never turns the certificate checks off. A kept handle that already
// carries these options' authorities and client certificate (`credenciais` false) keeps them: set again they
// would make the TLS library read the bundle and the key again at each request.
// A token's key (CertificadoCliente::chaveToken) is only used by the form with `vida`: what the handle's TLS
// set-up refers to goes there, and must be kept until the handle is cleaned up. The short form leaves it out.
void aplicarOpcoes(CURL* h, const Opcoes& opcoes, bool credenciais, std::shared_ptr<const void>& vida);
void aplicarOpcoes(CURL* h, const Opcoes& opcoes, bool credenciais = true);

// The failure of a transfer to `url` (shown without any user name or password written into it): a sentence
// for the user, libcurl's own text (`buffer`, else the code's) as detail.
Erro erroCurl(CURLcode rc, const char* buffer, const QString& url, const Opcoes& opcoes);

} // namespace ortaga::http
