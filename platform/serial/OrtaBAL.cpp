/*
 * Asks a scale for its weight over a serial port and decodes the answer. A reading opens the port
 * if needed, clears the device, sends the request, collects the text between the STX and ETX marks
 * and hands it to the decoder, which returns kilograms or a status code in the same type. A
 * time-out becomes an empty answer and so a status code, while other device errors go on to the
 * caller. The last answer and weight are stored before the callback runs, and the traffic goes to
 * an optional log.
 */
#include "OrtaBAL.h"

#include "Erro.h"

#include <QDateTime>
#include <QFile>

namespace ortaga::serial {

namespace {

constexpr char ENQ = 0x05;
constexpr char STX = 0x02;
constexpr char ETX = 0x03;

// Printable ASCII stays as it is and other bytes become "#" and their decimal value, so STX 01250
// ETX reads "#201250#3". The cast to uchar keeps bytes from 0x80 up from showing as negative
// numbers.
QString visivel(const QByteArray& b) {
    QString r;
    for (const char c : b)
        r += (c >= 0x20 && c < 0x7f) ? QString(QLatin1Char(c)) : QStringLiteral("#%1").arg(int(uchar(c)));
    return r;
}

} // namespace

// The position in the list is the number kept in the settings, so a new model belongs at the end:
// inserting one would shift the models already chosen.
const QStringList& modelosBalanca() {
    static const QStringList m{QStringLiteral("Nenhuma"),
                               QStringLiteral("Filizola"),
                               QStringLiteral("Toledo"),
                               QStringLiteral("Toledo 2090"),
                               QStringLiteral("Toledo 2180"),
                               QStringLiteral("Urano"),
                               QStringLiteral("LucasTec"),
                               QStringLiteral("Magna"),
                               QStringLiteral("Digitron"),
                               QStringLiteral("Magellan"),
                               QStringLiteral("Urano POP"),
                               QStringLiteral("Líder"),
                               QStringLiteral("Rinnert"),
                               QStringLiteral("Muller"),
                               QStringLiteral("Saturno"),
                               QStringLiteral("AFTS"),
                               QStringLiteral("Genérica"),
                               QStringLiteral("Libratek"),
                               QStringLiteral("Micheletti"),
                               QStringLiteral("Alfa"),
                               QStringLiteral("Toledo 9091/8530/8540"),
                               QStringLiteral("Weightech WT1000"),
                               QStringLiteral("Marel CG62XL"),
                               QStringLiteral("Weightech WT3000 ABS"),
                               QStringLiteral("Toledo 2090N"),
                               QStringLiteral("Toledo BCS21"),
                               QStringLiteral("Precision"),
                               QStringLiteral("Digitron UL"),
                               QStringLiteral("Libratek WT3000IR")};
    return m;
}

Peso interpretarPeso(const QByteArray& resposta) {
    QByteArray t = resposta;
    // ETX is looked for only after the text up to STX is gone, so a stray ETX in the noise before
    // it does no harm. Both marks are optional here.
    if (const qsizetype i = t.indexOf(STX); i >= 0)
        t = t.mid(i + 1);
    if (const qsizetype f = t.indexOf(ETX); f >= 0)
        t = t.left(f);
    t = t.trimmed();
    if (t.isEmpty())
        return Peso::fromInt(PesoTempoEsgotado);
    const char sinal = t.at(0);
    // One letter has to fill the whole answer, whatever its length: "IIIII" is unstable, while
    // "IIINI" fails the digit check below and gives the time-out code.
    if (t.count(sinal) == t.size() && (sinal == 'I' || sinal == 'N' || sinal == 'S'))
        return Peso::fromInt(sinal == 'I' ? PesoInstavel : sinal == 'N' ? PesoNegativo : PesoSobrecarga);
    // A minus sign is refused here as well, so a negative result is always a status code and never
    // a weight.
    for (const char c : t)
        if (!(c >= '0' && c <= '9') && c != '.' && c != ',')
            return Peso::fromInt(PesoTempoEsgotado);
    const QString texto = QString::fromLatin1(t).replace(QLatin1Char(','), QLatin1Char('.'));
    // Example in grams: "01250" parses as 1250.0000, raw 12500000; divided by 1000 that is raw
    // 12500, or 1.2500 kg. One gram is raw 10, so the division loses nothing.
    const std::optional<Peso> p = Peso::parse(texto);
    if (!p)
        return Peso::fromInt(PesoTempoEsgotado);
    // Without a separator the scale sends grams.
    return texto.contains(QLatin1Char('.')) ? *p : Peso::fromRaw(p->raw() / 1000);
}

TOrtaBAL::TOrtaBAL() {
    m_device.Nome = QStringLiteral("OrtaBAL");
}

TOrtaBAL::~TOrtaBAL() = default;

// The file is opened and closed for each line, so it can be read while the scale is in use. If it
// can't be opened the line is dropped and the reading goes on.
void TOrtaBAL::log(const QString& linha) {
    if (ArqLog.isEmpty())
        return;
    QFile f(ArqLog);
    if (f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        f.write((QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yy hh:mm:ss:zzz")) +
                 QStringLiteral(" - ") + linha + QLatin1Char('\n'))
                    .toUtf8());
}

void TOrtaBAL::Ativar() {
    // This check also guards the at() call below, which needs an index inside the list.
    if (Modelo <= 0 || Modelo >= modelosBalanca().size())
        throw Erro(QStringLiteral("Modelo de balança inválido: %1").arg(Modelo));
    // Written before the port is opened, so a failed attempt also leaves its settings in the log.
    log(QStringLiteral("Ativar: %1 em %2 (%3)")
            .arg(modelosBalanca().at(Modelo), m_device.Porta(), m_device.DeviceToString()));
    m_device.Ativar();
}

void TOrtaBAL::Desativar() {
    if (m_device.Ativo())
        log(QStringLiteral("Desativar"));
    m_device.Desativar();
}

Peso TOrtaBAL::LePeso(int timeOutMs) {
    if (!m_device.Ativo())
        Ativar();
    // Has to come before the request: clearing after it could throw away the start of the answer.
    m_device.Limpar();
    m_device.EnviaString(QByteArray(1, ENQ));
    log(QStringLiteral("TX -> #5"));
    QByteArray resposta;
    try {
        // Up to STX (what comes before is noise), then the weight up to ETX.
        m_device.LeString(timeOutMs, 0, STX);
        // The marks are put back around the weight, so the log, UltimaResposta and the callback
        // get the whole frame without the noise.
        resposta = QByteArray(1, STX) + m_device.LeString(timeOutMs, 0, ETX) + QByteArray(1, ETX);
    } catch (const device::EOrtaDeviceException& e) {
        // A time-out is told from other failures only by the start of its message. If the device's
        // wording changes, this test must change with it, or a silent scale would raise an error
        // instead of giving a status code.
        if (!e.mensagem().startsWith(QStringLiteral("Tempo de espera esgotado")))
            throw;
        resposta.clear();
    }
    log(QStringLiteral("RX <- ") + visivel(resposta));
    UltimaResposta = resposta;
    UltimoPesoLido = interpretarPeso(resposta);
    // Called for status codes too, so a handler must check the value before using it as a weight.
    if (OnLePeso)
        OnLePeso(UltimoPesoLido, resposta);
    return UltimoPesoLido;
}

} // namespace ortaga::serial
