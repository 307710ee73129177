#pragma once

#include "OrtaBAL.h"

#include <QDate>
#include <QString>
#include <QVariantMap>

// The sale screen's scale: its settings from this computer's terminal row, the set-up of the scale
// component and what a reading means for the quantity field.
namespace ortaga::pos {

struct ParametrosBalanca {
    QString porta;
    QString marca;
    int velocidade = 9600;
    int dataBits = 8;
    int paridade = 0;  // index: none, odd, even, mark, space
    int stopBits = 0;  // index: 1, 1.5, 2
    int handshake = 0; // index: none, XON/XOFF, RTS/CTS, DTR/DSR
    int intervalo = 200;
    int timeout = 2000;
};

// The BALANCA_* columns of a terminal row, each with its default when empty or not a number (0 or less
// for the interval and time-out).
ParametrosBalanca parametrosBalanca(const QVariantMap& terminal);

// Sets the scale up and activates it, logging its traffic to `pastaLog`/BAL_yyyymmdd.TXT (the folder made
// when missing). Any failure is logged as "Erro -123: " and raised as "Balança habilitada! Verifique a
// configuração da balança:" with the reason on the next line.
void ConfiguraBalanca(serial::TOrtaBAL& balanca, const ParametrosBalanca& p, const QString& pastaLog,
                      const QDate& dia);

// A reading for the quantity field: a weight above 0 as "1,2500"; a status code as its message (empty
// `quantidade`); any other reading leaves the quantity as it was (both empty).
struct LeituraPeso {
    QString quantidade;
    QString erro;
};
LeituraPeso lerPeso(serial::Peso peso);

} // namespace ortaga::pos
