#pragma once

#include <QString>

namespace ortaga {

// This computer on the network. The host name stands for the computer name.

// Name of this computer (at most 35 characters, the width of the terminal key).
QString nomeComputador();
// First IPv4 address of an interface that is up and not the loopback; "127.0.0.1" when there is none.
QString enderecoLocal();
// Network card address of an IPv4 address on the local network ("00-1A-2B-3C-4D-5E"); empty text and a
// non-zero ErrCode when nothing answers (87: not an IPv4 address, 67: no answer).
QString GetMacAddr(const QString& IPAddress, int& ErrCode);

} // namespace ortaga
