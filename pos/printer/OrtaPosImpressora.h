#pragma once

#include "OrtaPosPrinterTypes.h"

#include <OrtaDevice.h>

#include <QByteArray>

namespace ortaga::pos {

// The printer as its dialect sees it: the settings the dialect builds its commands from, and the way to the
// device for the commands that wait for an answer. The receipt-printer component is one; a dialect needs
// nothing else of it.
class TOrtaPosImpressora {
public:
    TOrtaPosPaginaCodigo PaginaDeCodigo = TOrtaPosPaginaCodigo::pc850;
    int ColunasFonteNormal = 48;
    std::uint8_t EspacoEntreLinhas = 0;
    TOrtaConfigBarras ConfigBarras;
    TOrtaConfigQRCode ConfigQRCode;
    TOrtaConfigLogo ConfigLogo;
    TOrtaConfigGaveta ConfigGaveta;
    TOrtaConfigModoPagina ConfigModoPagina;
    TOrtaPosFonte FonteStatus{TOrtaPosTipoFonte::ftNormal};
    TOrtaPosTipoAlinhamento Alinhamento = TOrtaPosTipoAlinhamento::alEsquerda;

    virtual device::TOrtaDevice& Device() = 0;
    virtual void Ativar() = 0;
    // Sends `cmd` and reads the answer: `bytesToRead` bytes, or up to that terminator byte when
    // `waitForTerminator`; timeOut 0 is the device's own.
    virtual QByteArray TxRx(const QByteArray& cmd, int bytesToRead = 1, int timeOut = 0,
                            bool waitForTerminator = false) = 0;
    // 1 when the printer has a cheque station, 0 when not, -1 when it cannot tell.
    virtual int TemCheque() = 0;

    // Control bytes made readable for the log ("[ESC]", "[LF]", ...).
    static QByteArray TraduzirControles(const QByteArray& texto);

protected:
    TOrtaPosImpressora() = default;
    ~TOrtaPosImpressora() = default;
};

} // namespace ortaga::pos
