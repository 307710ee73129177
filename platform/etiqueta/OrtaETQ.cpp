/*
 * Builds label commands as text in one of three page languages (ZPL, EPL, DPL) and delivers them
 * to a printer. The drawing calls share one buffer, m_comandos: the first call after Ativar or
 * after an Imprimir writes the label's header through abrirEtiqueta, later ones append fields, and
 * Imprimir appends the copy count and hands the buffer to `enviar` or enviarParaPorta. Every
 * method that adds to a label switches on linguaDe(Modelo), so Modelo has to stay the same from a
 * label's first field to its Imprimir. The helpers at the top turn caller text, fonts and numbers
 * into the form each language accepts.
 */
#include "OrtaETQ.h"

#include "Erro.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>

#include <algorithm>
#include <cmath>

namespace ortaga::etiqueta {

namespace {

// The position of each name is the ordinal of its enum value, because deNome casts the index:
// "etqZPLI" is at 3, which is TModelo::etqZPLI. A new enum value needs its name at the same
// position here, and an entry in textoEscolha to be shown as words.
const char* const Modelos[] = {"etqNenhum", "etqPpla", "etqPplb", "etqZPLI", "etqEpl2"};
const char* const Dpis[] = {"dpi203", "dpi300", "dpi600"};
const char* const BackFeeds[] = {"bfNone", "bfOn", "bfOff"};

// Spaces around the name and letter case are ignored, so " ETQZPLI " still finds index 3.
template <class E, size_t N> E deNome(const char* const (&nomes)[N], const QString& nome) {
    for (size_t i = 0; i < N; ++i)
        if (nome.trimmed().compare(QLatin1String(nomes[i]), Qt::CaseInsensitive) == 0)
            return static_cast<E>(i);
    return static_cast<E>(0);
}

template <size_t N> QStringList lista(const char* const (&nomes)[N]) {
    QStringList r;
    for (const char* n : nomes)
        r << QLatin1String(n);
    return r;
}

enum class Lingua { Zpl, Epl, Dpl };

// etqNenhum would also fall into the EPL default; Ativar is what refuses it before a label begins.
Lingua linguaDe(TModelo m) {
    switch (m) {
    case TModelo::etqZPLI:
        return Lingua::Zpl;
    case TModelo::etqPpla:
        return Lingua::Dpl;
    default:
        return Lingua::Epl; // EPL2 and PPLB speak the same page language
    }
}

// Control characters would end a record or start a command: a label text never carries them.
QString semControles(const QString& texto) {
    // Controls are dropped, not replaced by a space: "x\r\nE" becomes "xE".
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto)
        if (c.unicode() >= 0x20 && c.unicode() != 0x7f)
            r += c;
    return r;
}

// ZPL field data under ^FH: the command prefixes and the escape character itself go as hexadecimal.
QByteArray dadoZpl(const QString& texto) {
    QByteArray r;
    // The text goes as UTF-8 to match the ^CI28 in the label header. Bytes of a multi-byte
    // character are all 0x80 or above, so none is mistaken for a prefix. A "^" leaves as "_5E", a
    // "~" as "_7E".
    for (char c : semControles(texto).toUtf8()) {
        if (c == '^' || c == '~' || c == '_')
            r += '_' + QByteArray::number(static_cast<unsigned char>(c), 16).toUpper();
        else
            r += c;
    }
    return r;
}

// EPL quoted data: quote and backslash escaped.
QByteArray dadoEpl(const QString& texto) {
    QByteArray r;
    // One byte per character, in the page the EPL header declares with I8,A,001; changing one
    // without the other spoils the accents.
    for (char c : semControles(texto).toLatin1()) {
        if (c == '"' || c == '\\')
            r += '\\';
        r += c;
    }
    return r;
}

// The font goes unquoted into the command, so just one digit or letter is let through; "x;" gives
// `padrao`, since a longer string could add fields of its own.
QByteArray fonteValida(const QString& fonte, char padrao) {
    const QString f = fonte.trimmed().toUpper();
    if (f.size() == 1 && (f[0].isDigit() || (f[0] >= QLatin1Char('A') && f[0] <= QLatin1Char('Z'))))
        return f.toLatin1();
    return QByteArray(1, padrao);
}

// A template's font number as one of ZPL's resident fonts.
QByteArray fonteZpl(const QString& fonte) {
    const QString f = fonte.trimmed().toUpper();
    if (f.size() == 1 && f[0] >= QLatin1Char('A') && f[0] <= QLatin1Char('Z'))
        return f.toLatin1();
    bool ok = false;
    // Font "2" becomes 'A' + 1, that is "B". "9", "x;" and an empty font all end at "0".
    const int n = f.toInt(&ok);
    if (ok && n >= 1 && n <= 8)
        return QByteArray(1, static_cast<char>('A' + n - 1));
    return QByteArrayLiteral("0");
}

QByteArray num(int v) {
    return QByteArray::number(v);
}

// DPL fields follow one another with no separator, so a wrong width would shift everything after
// it. The value is therefore clamped to what fits and padded with zeros: with a width of 4, 50
// gives "0050", 12345 gives "9999" and a negative value "0000".
QByteArray fixo(int v, int largura) {
    return QByteArray::number(std::clamp(v, 0, static_cast<int>(std::pow(10, largura)) - 1))
        .rightJustified(largura, '0');
}

// Anything that is not a digit is skipped, so a code typed with spaces or hyphens is accepted if
// 12 or 13 digits remain. A 13th digit is cut off: "9788543105932" goes out as "978854310593".
QString digitosEan(const QString& codigo) {
    QString d;
    for (QChar c : codigo)
        if (c.isDigit())
            d += c;
    if (d.size() != 12 && d.size() != 13)
        throw Erro(QStringLiteral("Código EAN-13 inválido: %1").arg(semControles(codigo)));
    return d.left(12);
}

} // namespace

TModelo modeloDeNome(const QString& nome) {
    return deNome<TModelo>(Modelos, nome);
}
TDPI dpiDeNome(const QString& nome) {
    return deNome<TDPI>(Dpis, nome);
}
TBackFeed backFeedDeNome(const QString& nome) {
    return deNome<TBackFeed>(BackFeeds, nome);
}
QStringList nomesModelos() {
    return lista(Modelos);
}
QStringList nomesDpi() {
    return lista(Dpis);
}
QStringList nomesBackFeed() {
    return lista(BackFeeds);
}

QString textoEscolha(const QString& nome) {
    static const std::pair<const char*, const char*> textos[] = {
        {"etqNenhum", "Nenhum"},     {"etqPpla", "Argox PPLA"}, {"etqPplb", "Argox PPLB"},
        {"etqZPLI", "Zebra ZPL II"}, {"etqEpl2", "Zebra EPL2"}, {"dpi203", "203 dpi"},
        {"dpi300", "300 dpi"},       {"dpi600", "600 dpi"},     {"bfNone", "Padrão da impressora"},
        {"bfOn", "Ligado"},          {"bfOff", "Desligado"},
    };
    // The match is exact here, unlike deNome: a name in another letter case comes back unchanged.
    for (const auto& [n, t] : textos)
        if (nome == QLatin1String(n))
            return QString::fromUtf8(t);
    return nome;
}

int OrtaETQ::pontos(double valor) const {
    if (Unidade == TUnidade::etqDots)
        return static_cast<int>(std::lround(valor));
    // Dots per millimetre, indexed by the ordinal of TDPI, so the order must follow that enum. At
    // 300 dpi, 30 mm is 354.3 and rounds to 354 dots.
    static const double porMm[] = {8.0, 11.81, 23.62};
    return static_cast<int>(std::lround(valor * porMm[static_cast<int>(DPI)]));
}

void OrtaETQ::exigirAtivo() const {
    if (!m_ativo)
        throw Erro(QStringLiteral("A impressora de etiquetas não está ativa."));
}

// Refuses before touching any state. Calling it again on an active printer discards a label that
// was begun and not printed.
void OrtaETQ::Ativar() {
    if (Modelo == TModelo::etqNenhum)
        throw Erro(QStringLiteral("Modelo da impressora de etiquetas não informado."));
    m_ativo = true;
    m_aberta = false;
    m_comandos.clear();
}

// The buffer is kept, so Comandos still returns its content until the next Ativar.
void OrtaETQ::Desativar() {
    m_ativo = false;
    m_aberta = false;
}

// Writes the header once per label. The settings are read at this moment, so a change to
// temperature, speed, origin or length after the first field counts from the next label on. The
// previous label is cleared here and not in Imprimir, which is what lets Comandos show the last
// one sent.
void OrtaETQ::abrirEtiqueta() {
    if (m_aberta)
        return;
    m_aberta = true;
    m_comandos.clear();
    QByteArray& c = m_comandos;
    switch (linguaDe(Modelo)) {
    case Lingua::Zpl:
        c += "~SD" + fixo(std::clamp(Temperatura, 0, 30), 2) + "\n";
        // bfNone writes nothing, leaving the printer's own back-feed setting in force.
        if (BackFeed == TBackFeed::bfOn)
            c += "~JSA\n";
        else if (BackFeed == TBackFeed::bfOff)
            c += "~JSO\n";
        c += "^XA\n^CI28\n";
        if (LimparMemoria)
            c += "^MCY\n";
        if (Velocidade >= 0)
            c += "^PR" + num(Velocidade) + "\n";
        // ^FO positions count from this origin, so the ZPL fields do not add Esquerda and Topo
        // themselves. A negative origin is sent as 0. With 2 and 1 mm at 300 dpi the line is
        // ^LH24,12.
        c += "^LH" + num(std::max(0, pontos(Esquerda))) + "," + num(std::max(0, pontos(Topo))) + "\n";
        if (Altura > 0)
            c += "^LL" + num(pontos(Altura)) + "\n";
        break;
    case Lingua::Epl:
        // 8-bit data in the Windows Latin 1 page, the bytes texts are sent in: without it the printer's own
        // page (DOS 437) prints the accents as other letters.
        c += "\nN\nI8,A,001\n";
        if (BackFeed == TBackFeed::bfOn)
            c += "JF\n";
        else if (BackFeed == TBackFeed::bfOff)
            c += "JB\n";
        c += "D" + num(std::clamp(Temperatura, 0, 15)) + "\n";
        if (Velocidade >= 0)
            c += "S" + num(Velocidade) + "\n";
        // The reference point plays the part of ^LH and is left out when neither offset is
        // positive.
        if (pontos(Esquerda) > 0 || pontos(Topo) > 0)
            c += "R" + num(std::max(0, pontos(Esquerda))) + "," + num(std::max(0, pontos(Topo))) + "\n";
        break;
    case Lingua::Dpl:
        if (LimparMemoria)
            c += "\x02Q\n";
        // STX m selects metric units, which is why the DPL fields are written in tenths of a
        // millimetre, and STX L opens the label that the "E" in Imprimir ends. No origin is
        // written here: each DPL field adds Topo and Esquerda to its own position.
        c += "\x02m\n\x02L\nD11\nH" + fixo(std::clamp(Temperatura, 0, 20), 2) + "\n";
        if (Velocidade >= 0)
            c += "P" + fixo(Velocidade, 1) + "\n";
        break;
    }
}

void OrtaETQ::ImprimirTexto(TOrientacao orientacao, const QString& fonte, int multiplicadorH,
                            int multiplicadorV, double vertical, double horizontal, const QString& texto) {
    exigirAtivo();
    abrirEtiqueta();
    // The ordinal serves all three languages: an index into "NRIB" for ZPL, the digit 0 to 3 for
    // EPL, and 1 to 4 for DPL after adding one.
    const int o = static_cast<int>(orientacao);
    const int mh = std::clamp(multiplicadorH, 1, 9);
    const int mv = std::clamp(multiplicadorV, 1, 9);
    QByteArray& c = m_comandos;
    switch (linguaDe(Modelo)) {
    case Lingua::Zpl:
        c += "^FO" + num(pontos(horizontal)) + "," + num(pontos(vertical)) + "^A" + fonteZpl(fonte) +
             QByteArray(1, "NRIB"[o]);
        // Height comes before width, so the vertical multiplier goes first: mh 1 and mv 2 give
        // ",20,10". At 1 by 1 the size is left to the font.
        if (mh > 1 || mv > 1)
            c += "," + num(10 * mv) + "," + num(10 * mh);
        c += "^FH^FD" + dadoZpl(texto) + "^FS\n";
        break;
    case Lingua::Epl:
        c += "A" + num(pontos(horizontal)) + "," + num(pontos(vertical)) + "," + num(o) + "," +
             fonteValida(fonte, '2') + "," + num(mh) + "," + num(mv) + ",N,\"" + dadoEpl(texto) + "\"\n";
        break;
    // For font "2", multipliers 1, vertical 5 and horizontal 10 with no offset, the record is "1"
    // "2" "1" "1" "000" "0050" "0100" and then the text. The row comes before the column, the
    // reverse of ZPL and EPL.
    case Lingua::Dpl:
        // Metric rows and columns in tenths of a millimetre.
        c += num(o + 1) + fonteValida(fonte, '2') + num(mh) + num(mv) + "000" +
             fixo(static_cast<int>(std::lround((vertical + Topo) * 10)), 4) +
             fixo(static_cast<int>(std::lround((horizontal + Esquerda) * 10)), 4) +
             semControles(texto).toLatin1() + "\n";
        break;
    }
}

void OrtaETQ::ImprimirBarrasEAN13(TOrientacao orientacao, double larguraBarraLarga, double larguraBarraFina,
                                  double altura, double vertical, double horizontal, const QString& codigo) {
    exigirAtivo();
    // Checked before abrirEtiqueta, so an invalid code throws without opening a label or changing
    // one in progress.
    const QString d = digitosEan(codigo);
    abrirEtiqueta();
    const int o = static_cast<int>(orientacao);
    // Bar widths are dots whatever the unit: "1" is the printer's narrowest bar, the module of the code (in
    // millimetres a width of 1 would be 8 dots, an EAN-13 of about 95 mm).
    const int fina = std::max(1, static_cast<int>(std::lround(larguraBarraFina)));
    // The wide bar is kept at least one dot wider than the narrow one: widths 1 and 1 are sent as
    // 2 and 1.
    const int larga = std::max(fina + 1, static_cast<int>(std::lround(larguraBarraLarga)));
    const int alt = std::max(1, pontos(altura));
    QByteArray& c = m_comandos;
    switch (linguaDe(Modelo)) {
    case Lingua::Zpl: {
        // ^BY takes a ratio, not a second width: bars of 3 and 2 dots give 1.5, raised to 2.0.
        const double razao = std::clamp(static_cast<double>(larga) / fina, 2.0, 3.0);
        c += "^FO" + num(pontos(horizontal)) + "," + num(pontos(vertical)) + "^BY" + num(std::min(fina, 10)) +
             "," + QByteArray::number(razao, 'f', 1) + "," + num(alt) + "^BE" + QByteArray(1, "NRIB"[o]) +
             "," + num(alt) + ",Y,N^FD" + d.toLatin1() + "^FS\n";
        break;
    }
    case Lingua::Epl:
        c += "B" + num(pontos(horizontal)) + "," + num(pontos(vertical)) + "," + num(o) + ",E30," +
             num(fina) + "," + num(larga) + "," + num(alt) + ",B,\"" + d.toLatin1() + "\"\n";
        break;
    case Lingua::Dpl: {
        // DPL has one character per bar width: 10 is "A", 35 is "Z", and wider bars are held at
        // "Z".
        const auto largura = [](int v) {
            return QByteArray(1, "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"[std::clamp(v, 0, 35)]);
        };
        // Bars 2 and 1, height 10, vertical 2 and horizontal 3 give "1F21" "100" "0020" "0030" and
        // the 12 digits. The three-digit height stops at 999, or 99.9 mm.
        c += num(o + 1) + "F" + largura(larga) + largura(fina) +
             fixo(static_cast<int>(std::lround(altura * 10)), 3) +
             fixo(static_cast<int>(std::lround((vertical + Topo) * 10)), 4) +
             fixo(static_cast<int>(std::lround((horizontal + Esquerda) * 10)), 4) + d.toLatin1() + "\n";
        break;
    }
    }
}

void OrtaETQ::Imprimir(int copias) {
    exigirAtivo();
    // With no field drawn, this still writes the header, so a blank label is sent.
    abrirEtiqueta();
    const int n = std::max(1, copias);
    switch (linguaDe(Modelo)) {
    case Lingua::Zpl:
        m_comandos += "^PQ" + num(n) + "\n^XZ\n";
        break;
    case Lingua::Epl:
        m_comandos += "P" + num(n) + "\n";
        break;
    case Lingua::Dpl:
        // The copy count has four digits here, so more than 9999 copies are sent as 9999.
        m_comandos += "Q" + fixo(n, 4) + "\nE\n";
        break;
    }
    // Closed before delivery: if sending throws, the next drawing call starts a new label instead
    // of adding to a finished one.
    m_aberta = false;
    if (enviar)
        enviar(Porta, m_comandos);
    else
        enviarParaPorta(Porta, m_comandos);
}

void enviarParaPorta(const QString& porta, const QByteArray& comandos) {
    const QString p = porta.trimmed();
    // The phrase is refused like an empty port, otherwise it would reach the end of this function
    // and be opened as a file name.
    if (p.isEmpty() || p == QLatin1String("Digite a porta"))
        throw Erro(QStringLiteral("Porta da impressora de etiquetas não informada."));
    // Feeds the commands to `lp` on its standard input. The raw option keeps CUPS from converting
    // them as if they were a document. Arguments go as a list without a shell, so a queue name
    // with spaces stays whole.
    auto fila = [&comandos](const QString& nome, const QString& host) {
        QStringList args;
        if (!host.isEmpty() && host != QLatin1String("localhost") && host != QLatin1String("127.0.0.1"))
            args << QStringLiteral("-h") << host;
        args << QStringLiteral("-d") << nome << QStringLiteral("-o") << QStringLiteral("raw");
        QProcess lp;
        lp.start(QStringLiteral("lp"), args);
        if (!lp.waitForStarted(5000))
            throw Erro(QStringLiteral("Não foi possível enviar a etiqueta para a fila %1.").arg(nome));
        lp.write(comandos);
        // `lp` reads until end of input; with the channel left open it would keep waiting until
        // the 30 second limit below.
        lp.closeWriteChannel();
        if (!lp.waitForFinished(30000) || lp.exitCode() != 0)
            throw Erro(QStringLiteral("Não foi possível enviar a etiqueta para a fila %1.\r\n%2")
                           .arg(nome, QString::fromLocal8Bit(lp.readAllStandardError()).trimmed()));
    };
    static const QRegularExpression compartilhada(QStringLiteral(R"(^\\\\([^\\]+)\\(.+)$)"));
    static const QRegularExpression tcp(QStringLiteral(R"(^([A-Za-z0-9.\-]+):(\d{1,5})$)"));
    static const QRegularExpression lpt(QStringLiteral(R"(^LPT(\d+):?$)"),
                                        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression com(QStringLiteral(R"(^COM(\d+):?$)"),
                                        QRegularExpression::CaseInsensitiveOption);
    // Has to come before the TCP test: "RAW:9100" also has the shape of host:port, but means a
    // queue named 9100.
    if (p.startsWith(QLatin1String("RAW:"), Qt::CaseInsensitive))
        return fila(p.mid(4), QString());
    if (const auto m = compartilhada.match(p); m.hasMatch())
        return fila(m.captured(2), m.captured(1));
    if (const auto m = tcp.match(p); m.hasMatch()) {
        QTcpSocket s;
        s.connectToHost(m.captured(1), static_cast<quint16>(m.captured(2).toUInt()));
        if (!s.waitForConnected(5000))
            throw Erro(QStringLiteral("Não foi possível conectar à impressora de etiquetas %1.").arg(p));
        s.write(comandos);
        // waitForBytesWritten also returns false when nothing is left to write, so it counts as a
        // failure only if bytes are still pending.
        if (!s.waitForBytesWritten(10000) && s.bytesToWrite() > 0)
            throw Erro(QStringLiteral("A impressora de etiquetas %1 não recebeu a etiqueta.").arg(p));
        s.disconnectFromHost();
        // Closing is asynchronous while data is pending, and the socket is destroyed on return, so
        // this waits for the rest to leave. An already closed socket is skipped, having nothing to
        // wait for.
        if (s.state() != QAbstractSocket::UnconnectedState)
            s.waitForDisconnected(5000);
        return;
    }
    // Names that match no pattern are used as a path as they stand. Windows names count from 1 and
    // Linux devices from 0: "LPT1" opens /dev/lp0 and "COM2:" opens /dev/ttyS1.
    QString arquivo = p;
    if (const auto m = lpt.match(p); m.hasMatch())
        arquivo = QStringLiteral("/dev/lp%1").arg(m.captured(1).toInt() - 1);
    else if (const auto mc = com.match(p); mc.hasMatch())
        arquivo = QStringLiteral("/dev/ttyS%1").arg(mc.captured(1).toInt() - 1);
    QFile f(arquivo);
    // Append mode keeps what a regular file already holds, so two labels sent to the same file end
    // up one after the other.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append) || f.write(comandos) != comandos.size())
        throw Erro(QStringLiteral("Não foi possível escrever na porta %1: %2").arg(p, f.errorString()));
}

QStringList portasDisponiveis() {
    QStringList r;
    // Uses the same offset of one as enviarParaPorta, so a listed COM name opens the device that
    // was found here.
    for (int i = 1; i <= 64; ++i)
        if (QFile::exists(QStringLiteral("/dev/ttyS%1").arg(i - 1)))
            r << QStringLiteral("COM%1").arg(i);
    // These are offered without checking that the device exists.
    r << QStringLiteral("LPT1") << QStringLiteral("LPT2") << QStringLiteral("LPT3")
      << QStringLiteral("/dev/ttyS0") << QStringLiteral("/dev/ttyS1") << QStringLiteral("/dev/ttyUSB0")
      << QStringLiteral("/dev/ttyUSB1");
    for (const QString& fila : filasCups())
        r << QStringLiteral("RAW:") + fila;
    return r;
}

QStringList filasCups() {
    QStringList r;
    QProcess lpstat;
    lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-e")});
    // If lpstat cannot start, takes over 3 seconds or reports an error, the list stays empty and
    // nothing is thrown, so the other ports can still be offered.
    if (lpstat.waitForFinished(3000) && lpstat.exitCode() == 0)
        for (const QString& fila :
             QString::fromLocal8Bit(lpstat.readAllStandardOutput()).split(QLatin1Char('\n')))
            if (!fila.trimmed().isEmpty())
                r << fila.trimmed();
    return r;
}

} // namespace ortaga::etiqueta
