#pragma once

#include "Erro.h"

#include <QByteArray>
#include <QString>
#include <functional>

namespace ortaga::device {

// Failure of the device layer (port cannot be opened, written or read); the message is in Portuguese.
class EOrtaDeviceException : public ortaga::Erro {
public:
    using ortaga::Erro::Erro;
};

enum class TOrtaDeviceType {
    dtNenhum,
    dtFile,
    dtSerial,
    dtParallel,
    dtTCP,
    dtRawPrinter,
    dtHook,
    dtUSB,
    dtBlueTooth
};

// Kind of hardware a program expects behind a port.
enum class TOrtaDeviceHardware { dhNenhum, dhPosPrinter, dhOutro };

QString OrtaDeviceTypeName(TOrtaDeviceType t); // "dtFile", "dtSerial", ...

// One port. The kind follows the port text (case of prefixes ignored):
//   ""                         none
//   "tcp:host[:port]", "a.b.c.d:port"   raw TCP socket (port 9100 when missing)
//   "raw:queue" or "raw:"      CUPS queue: each write is one "lp -o raw" job (default printer when empty)
//   "/dev/usb/lpN"             USB printer device node (read and write)
//   "/dev/lpN", "lpt1".."lpt9" parallel printer device node (write only)
//   "/dev/tty*", "/dev/pts/*", "/dev/rfcomm*", "com1".."com99"   serial device (termios)
//   "usb" or "usb:BRAND"       a printer maker's library reached through the hook slots
//   "bth:..."                  Bluetooth (not available on this platform)
//   "file:path" or anything else   a file, appended to
class TOrtaDevice {
public:
    TOrtaDevice();
    ~TOrtaDevice();
    TOrtaDevice(const TOrtaDevice&) = delete;
    TOrtaDevice& operator=(const TOrtaDevice&) = delete;

    QString Nome = QStringLiteral("OrtaDevice");
    int TimeOut = 1000;         // read and connect time-out, milliseconds
    int IntervaloAposBytes = 0; // pause between bytes written, milliseconds (slow serial printers)
    TOrtaDeviceHardware HardwareEsperado = TOrtaDeviceHardware::dhNenhum;

    // Serial parameters.
    int Baud = 9600;
    int DataBits = 8;
    char Parity = 'N'; // N, E, O
    int StopBits = 1;
    bool HardFlow = false;
    bool SoftFlow = false;

    // Program that takes a raw job for a CUPS queue on its standard input.
    QString ComandoLP = QStringLiteral("lp");

    QString Porta() const { return m_porta; }
    void setPorta(const QString& porta); // closes an open port first
    TOrtaDeviceType Tipo() const { return m_tipo; }
    bool Ativo() const { return m_ativo; }

    void Ativar(); // fails with a Portuguese message (empty port, device missing, connection refused)
    void Desativar();

    bool IsSerialPort() const { return m_tipo == TOrtaDeviceType::dtSerial; }
    bool IsTCPPort() const { return m_tipo == TOrtaDeviceType::dtTCP; }
    bool IsDLLPort() const { return m_tipo == TOrtaDeviceType::dtHook; }
    QString DeviceToString() const; // "9600,8,N,1" (plus ",HARD"/",SOFT")

    struct DeteccaoUSB {
        TOrtaDeviceHardware hardware = TOrtaDeviceHardware::dhNenhum;
        int dialeto = -1; // ordinal of a printer dialect announced by the device; -1 none
        QString idDispositivo;
    };
    // For a USB printer node: reads the IEEE 1284 device id; other kinds answer "nothing known".
    DeteccaoUSB DetectarTipoEProtocoloDispositivoUSB();

    void EnviaString(const QByteArray& dados);
    // Reads with a time-out: up to the byte `terminador` (not returned) when it is 0..255; else exactly
    // `numBytes` bytes; with 0 bytes and no terminator, whatever arrives within the time-out (never fails).
    QByteArray LeString(int timeOutMs, int numBytes = 0, int terminador = -1);
    void Limpar(); // discards pending input

    // Hook slots: when set, open, close, write and read go to outside code (printer makers' libraries).
    std::function<void(const QString& porta)> HookAtivar;
    std::function<void()> HookDesativar;
    std::function<void(const QByteArray&)> HookEnviaString;
    std::function<QByteArray(int numBytes, int timeOutMs)> HookLeString;
    void LimparHooks();

    // Target path or host behind the port text (after prefix translation).
    QString Caminho() const { return m_caminho; }

private:
    void abrirSerial();
    void abrirTCP();
    void abrirArquivo(int flags, bool leitura);
    void escreverFd(const QByteArray& dados);
    int lerByte(int timeOutMs); // -1 on time-out
    void enviarFila();

    QString m_porta;
    QString m_caminho;
    QString m_host;
    int m_portaTcp = 9100;
    TOrtaDeviceType m_tipo = TOrtaDeviceType::dtNenhum;
    bool m_ativo = false;
    int m_fd = -1;
    bool m_podeLer = false;
    QByteArray m_fila; // job for a CUPS queue
};

} // namespace ortaga::device
