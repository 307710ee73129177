#include "Rede.h"

#include <QElapsedTimer>
#include <QFile>
#include <QNetworkInterface>
#include <QSysInfo>
#include <QThread>
#include <QUdpSocket>

namespace ortaga {

QString nomeComputador() {
    // What QHostInfo::localHostName() gives, without loading the network library at every start.
    return QSysInfo::machineHostName().left(35);
}

QString enderecoLocal() {
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
        if (!(i.flags() & QNetworkInterface::IsUp) || (i.flags() & QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry& e : i.addressEntries())
            if (e.ip().protocol() == QAbstractSocket::IPv4Protocol)
                return e.ip().toString();
    }
    return QStringLiteral("127.0.0.1");
}

namespace {

QString macDoCache(const QString& ip) {
    QFile arp(QStringLiteral("/proc/net/arp"));
    if (!arp.open(QIODevice::ReadOnly))
        return QString();
    arp.readLine(); // header
    while (!arp.atEnd()) {
        const QStringList c = QString::fromLatin1(arp.readLine()).simplified().split(QLatin1Char(' '));
        // IP address, HW type, Flags, HW address, Mask, Device; flags 0x0 is an incomplete entry
        if (c.size() >= 4 && c[0] == ip && c[2] != QLatin1String("0x0"))
            return c[3];
    }
    return QString();
}

} // namespace

QString GetMacAddr(const QString& IPAddress, int& ErrCode) {
    const QHostAddress endereco(IPAddress);
    if (endereco.isNull() || endereco.protocol() != QAbstractSocket::IPv4Protocol) {
        ErrCode = 87; // invalid parameter
        return QString();
    }
    QString mac;
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces())
        for (const QNetworkAddressEntry& e : i.addressEntries())
            if (e.ip() == endereco && !(i.flags() & QNetworkInterface::IsLoopBack))
                mac = i.hardwareAddress();
    if (mac.isEmpty()) {
        mac = macDoCache(IPAddress);
        if (mac.isEmpty()) {
            // A datagram to the discard port makes the system resolve the address.
            QUdpSocket s;
            s.writeDatagram("\0", 1, endereco, 9);
            QElapsedTimer t;
            t.start();
            while (mac.isEmpty() && t.elapsed() < 1000) {
                QThread::msleep(50);
                mac = macDoCache(IPAddress);
            }
        }
    }
    if (mac.isEmpty() || mac == QLatin1String("00:00:00:00:00:00")) {
        ErrCode = 67; // the address did not answer
        return QString();
    }
    ErrCode = 0;
    return mac.toUpper().replace(QLatin1Char(':'), QLatin1Char('-'));
}

} // namespace ortaga
