#include "ClienteHttp.h"

#include <QHostAddress>
#include <QUrl>

namespace ortaga::http {

QString enderecoParaMensagem(const QString& url) {
    const QUrl u(url);
    return u.isValid() ? u.toDisplayString(QUrl::RemoveUserInfo) : url;
}

bool enderecoLocal(const QString& host) {
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    QHostAddress a;
    if (!a.setAddress(host))
        return false;
    if (a.isLoopback())
        return true;
    if (a.protocol() == QAbstractSocket::IPv4Protocol) {
        const quint32 v = a.toIPv4Address();
        return (v >> 24) == 10 || (v >> 20) == ((172u << 4) | 1u) || (v >> 16) == ((192u << 8) | 168u);
    }
    return a.isUniqueLocalUnicast() || a.isLinkLocal();
}

} // namespace ortaga::http
