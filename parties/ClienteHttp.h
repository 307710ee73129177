#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <memory>

namespace ortaga::pessoas {

// The HTTPS GET the lookups of the registers need; one place to point them at another client.
class ClienteHttp {
public:
    virtual ~ClienteHttp() = default;
    // The body of the answer, whatever its status. Only https addresses; the peer's certificate and host
    // name are always verified (`arquivoCA`: extra trusted authorities, empty for the system's). Throws
    // ortaga::Erro with the transport's message, which never carries the address's query.
    virtual QByteArray get(const QUrl& url, const QString& arquivoCA) = 0;
};

// The client over libcurl.
std::unique_ptr<ClienteHttp> clienteHttpCurl();

} // namespace ortaga::pessoas
