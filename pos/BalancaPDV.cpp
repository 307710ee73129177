/*
 * Turns a terminal row into scale settings, applies them to the scale component and translates its
 * readings for the sale screen. parametrosBalanca replaces unusable columns with defaults, and
 * ConfiguraBalanca takes the result, stops a scale that is running, sets the port and activates it
 * last. lerPeso stands apart from both: it splits a reading into a quantity or an error text. No
 * state is kept here; the scale object belongs to the caller.
 */
#include "BalancaPDV.h"

#include "Erro.h"
#include "GravaLog.h"

#include <QDir>

namespace ortaga::pos {

namespace {

// A missing column, an empty text and "abc" all fail toInt and give `padrao`; " 4800 " is trimmed
// and gives 4800.
int numero(const QVariantMap& t, const char* coluna, int padrao) {
    bool ok = false;
    const int v = t.value(QLatin1String(coluna)).toString().trimmed().toInt(&ok);
    return ok ? v : padrao;
}

} // namespace

ParametrosBalanca parametrosBalanca(const QVariantMap& t) {
    ParametrosBalanca p;
    p.porta = t.value(QStringLiteral("BALANCA_PORTA")).toString().trimmed();
    p.marca = t.value(QStringLiteral("BALANCA_MARCA")).toString().trimmed();
    p.velocidade = numero(t, "BALANCA_VELOCIDADE", 9600);
    // A scale frame has 8 data bits; 5 would garble every digit.
    p.dataBits = numero(t, "BALANCA_DATABITS", 8);
    p.paridade = numero(t, "BALANCA_PARIDADE", 0);
    p.stopBits = numero(t, "BALANCA_STOPBITS", 0);
    p.handshake = numero(t, "BALANCA_HANDSHAKING", 0);
    p.intervalo = numero(t, "BALANCA_INTERVALO", 0);
    if (p.intervalo <= 0)
        p.intervalo = 200;
    p.timeout = numero(t, "BALANCA_TIMEOUT", 0);
    if (p.timeout <= 0)
        p.timeout = 2000;
    return p;
}

void ConfiguraBalanca(serial::TOrtaBAL& b, const ParametrosBalanca& p, const QString& pastaLog,
                      const QDate& dia) {
    try {
        // Stopped before the settings are checked, so a missing port or model leaves a previously
        // active scale inactive.
        if (b.Ativo())
            b.Desativar();
        if (p.porta.isEmpty())
            throw Erro(QStringLiteral("A porta da balança não foi configurada."));
        if (p.marca.isEmpty())
            throw Erro(QStringLiteral("Modelo da balança não configurado."));
        b.Modelo = 0;
        bool ok = false;
        // A model text that is not a whole number selects model 0 instead of raising an error.
        b.Modelo = p.marca.toInt(&ok);
        if (!ok)
            b.Modelo = 0;
        device::TOrtaDevice& d = b.Device();
        d.HardFlow = p.handshake == 2 || p.handshake == 3;
        d.SoftFlow = p.handshake == 1;
        static const char paridades[] = {'N', 'O', 'E', 'M', 'S'};
        // The range check guards the array: 2 gives 'E', while -1 or 5 falls back to 'N'.
        d.Parity = p.paridade >= 0 && p.paridade < 5 ? paridades[p.paridade] : 'N';
        // The setting is an index, not a count: 0 is one stop bit, and both 1 (1.5) and 2 become
        // two.
        d.StopBits = p.stopBits >= 1 ? 2 : 1;
        d.DataBits = p.dataBits;
        d.Baud = p.velocidade;
        d.setPorta(p.porta);
        d.TimeOut = p.timeout;
        b.MonitorarBalanca = false;
        b.Intervalo = p.intervalo;
        QDir().mkpath(pastaLog);
        b.ArqLog = QDir(pastaLog).filePath(
            QStringLiteral("BAL_%1.TXT").arg(dia.toString(QStringLiteral("yyyyMMdd"))));
        b.Ativar();
    } catch (const Erro& e) {
        GravaLog(QStringLiteral("Erro -123: ") + e.mensagem());
        throw Erro(QStringLiteral("Balança habilitada! Verifique a configuração da balança:\r\n") +
                   e.mensagem());
    }
}

LeituraPeso lerPeso(serial::Peso peso) {
    if (peso > serial::Peso())
        return {peso.toString(4).replace(QLatin1Char('.'), QLatin1Char(',')), {}};
    // Positive weights have already returned, so what is left is zero or below; dividing by Scale
    // gives the whole number that the status codes are compared with.
    switch (static_cast<int>(peso.raw() / serial::Peso::Scale)) {
    case serial::PesoSobrecarga:
        return {{}, QStringLiteral("Sobrepeso!")};
    case serial::PesoNegativo:
        return {{}, QStringLiteral("Peso negativo!")};
    case serial::PesoInstavel:
        return {{}, QStringLiteral("Peso instável! \r\nTente nova leitura")};
    case serial::PesoTempoEsgotado:
        return {{}, QStringLiteral("Tempo esgotado!\r\nColoque o produto sobre a balança!")};
    default:
        return {};
    }
}

} // namespace ortaga::pos
