#pragma once

#include "Decimal.h"
#include "OrtaDevice.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

// A weighing scale on a serial port, read on request: ENQ is sent, the scale answers STX, its weight and
// ETX (the protocol of the Toledo and Filizola families and of the scales that copy it). The weight is in
// kilograms with four decimals; when there is no weight the reading is a status code instead.
namespace ortaga::serial {

using Peso = Decimal<4>;

// Status codes of a reading without a weight.
inline constexpr int PesoTempoEsgotado = 0;
inline constexpr int PesoInstavel = -1;
inline constexpr int PesoNegativo = -2;
inline constexpr int PesoSobrecarga = -10;

// The scale models as the terminal settings list them; BALANCA_MARCA is the index. Index 0 is no scale.
const QStringList& modelosBalanca();

// The weight in a scale's answer ("\x02" "01250" "\x03": 1,250 kg; a point or comma is the decimal
// separator; five digits without one are grams). "IIIII" unstable, "NNNNN" negative, "SSSSS" overload;
// anything unreadable or empty is the time-out code.
Peso interpretarPeso(const QByteArray& resposta);

class TOrtaBAL {
public:
    TOrtaBAL();
    ~TOrtaBAL();
    TOrtaBAL(const TOrtaBAL&) = delete;
    TOrtaBAL& operator=(const TOrtaBAL&) = delete;

    int Modelo = 0;
    bool MonitorarBalanca = false; // read on request only
    int Intervalo = 200;           // milliseconds between polls while monitoring
    QString ArqLog;                // traffic log, appended to; empty: none

    device::TOrtaDevice& Device() { return m_device; }

    // Opens the port; a model index outside the list or 0 is refused (ortaga::Erro), as are device errors.
    void Ativar();
    void Desativar();
    bool Ativo() const { return m_device.Ativo(); }

    // Asks for a weight and waits at most `timeOutMs` for the answer; returns the weight or a status code
    // (see above), kept in UltimoPesoLido, and calls OnLePeso. Device failures raise ortaga::Erro.
    Peso LePeso(int timeOutMs);
    Peso UltimoPesoLido;
    QByteArray UltimaResposta;
    std::function<void(Peso peso, const QByteArray& resposta)> OnLePeso;

private:
    void log(const QString& linha);
    device::TOrtaDevice m_device;
};

} // namespace ortaga::serial
