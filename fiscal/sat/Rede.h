#pragma once

// The network settings of a SAT device: a record of its state, refreshed by the status query; never sent.

#include <QString>

namespace ortaga::fiscal::sat {

enum class TTipoInterface { infETHE, infWIFI };
enum class TSegSemFio { segNONE, segWEP, segWPA, segWPA2, segWPA_PERSONAL, segWPA_ENTERPRISE };
enum class TTipoLan { lanDHCP, lanPPPoE, lanIPFIX };

class TRede {
public:
    TRede() { Clear(); }

    TTipoInterface tipoInter;
    QString SSID;
    TSegSemFio seg;
    QString codigo;
    TTipoLan tipoLan;
    QString lanIP;
    QString lanMask;
    QString lanGW;
    QString lanDNS1;
    QString lanDNS2;
    QString usuario;
    QString senha;
    int proxy;
    QString proxy_ip;
    int proxy_porta;
    QString proxy_user;
    QString proxy_senha;

    void Clear();
};

// The device's LAN type text, without regard to case; any other text clears `ok` and gives lanDHCP.
TTipoLan StrToTipoLan(bool& ok, const QString& texto);

} // namespace ortaga::fiscal::sat
