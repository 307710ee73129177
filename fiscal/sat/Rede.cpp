#include "Rede.h"

namespace ortaga::fiscal::sat {

void TRede::Clear() {
    tipoInter = TTipoInterface::infETHE;
    SSID.clear();
    seg = TSegSemFio::segNONE;
    codigo.clear();
    tipoLan = TTipoLan::lanDHCP;
    lanIP.clear();
    lanMask.clear();
    lanGW.clear();
    lanDNS1.clear();
    lanDNS2.clear();
    usuario.clear();
    senha.clear();
    proxy = 0;
    proxy_ip.clear();
    proxy_porta = 0;
    proxy_user.clear();
    proxy_senha.clear();
}

TTipoLan StrToTipoLan(bool& ok, const QString& texto) {
    static const struct {
        const char* texto;
        TTipoLan valor;
    } tabela[] = {{"DHCP", TTipoLan::lanDHCP}, {"PPPoE", TTipoLan::lanPPPoE}, {"IPFIX", TTipoLan::lanIPFIX}};
    for (const auto& l : tabela)
        if (texto.trimmed().compare(QLatin1String(l.texto), Qt::CaseInsensitive) == 0) {
            ok = true;
            return l.valor;
        }
    ok = false;
    return TTipoLan::lanDHCP;
}

} // namespace ortaga::fiscal::sat
