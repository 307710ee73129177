/*
 * Replays a printer byte stream and turns it into text events, so that a test can compare what
 * would appear on paper instead of raw bytes. DecodificarEscPos pulls bytes through a Leitor,
 * which throws when a command runs past the end, and keeps the current settings in one Estado.
 * Style, bar code and QR settings add no event of their own; they show up in the next text run,
 * bar code or QR symbol. Text is collected until a control byte arrives and is flushed before that
 * command acts, so events keep stream order. A command code without a case raises an exception
 * giving its position.
 */
#include "EscPosDecoder.h"

#include <stdexcept>

namespace {

// Settings that outlive a single command. The member initialisers are the power-on state, and ESC
// @ returns to it by assigning a fresh Estado, so a new setting needs its default here to be reset
// as well.
struct Estado {
    bool negrito = false;
    int sublinhado = 0;
    int largura = 1; // character width multiplier
    int altura = 1;
    int alinhamento = 0;
    int fonte = 0; // 0 font A, 1 font B
    bool invertido = false;
    // Bar code settings (GS w, GS h, GS H); reference defaults.
    int barraLargura = 3;
    int barraAltura = 162;
    int hri = 0;
    // QR code symbol being built (GS ( k).
    int qrModelo = 2;
    int qrModulo = 3;
    char qrNivel = 'L';
    // Filled by the store function and read by the print function; printing does not clear it, so
    // a second print command repeats the same symbol.
    QByteArray qrDados;
};

// Forward-only cursor over the stream. Both read methods check the remaining length first and
// throw when data is short, so a truncated command becomes a test failure and not a partial event.
class Leitor {
public:
    explicit Leitor(const QByteArray& b) : m_b(b) {}
    bool fim() const { return m_i >= m_b.size(); }
    int byte() {
        if (fim())
            throw std::runtime_error("comando incompleto no fim dos dados");
        // The cast matters because char may be signed: 0x87 would otherwise come back negative,
        // miss the b >= 0x20 test and be rejected as a control byte.
        return (unsigned char)m_b[m_i++];
    }
    QByteArray bloco(int n) {
        if (m_i + n > m_b.size())
            throw std::runtime_error("dados do comando incompletos");
        QByteArray r = m_b.mid(m_i, n);
        m_i += n;
        return r;
    }
    int pos() const { return int(m_i); }

private:
    // Held by reference without a copy, so the array must outlive the reader.
    const QByteArray& m_b;
    qsizetype m_i = 0;
};

// Being noreturn, it can end a switch branch without a break. The code is shown as two hex digits
// and the position in decimal, counted from the first byte of the command and not from the
// offending parameter.
[[noreturn]] void desconhecido(const char* prefixo, int b, int pos) {
    throw std::runtime_error(QStringLiteral("comando desconhecido %1 %2 na posição %3")
                                 .arg(QLatin1String(prefixo))
                                 .arg(b, 2, 16, QLatin1Char('0'))
                                 .arg(pos)
                                 .toStdString());
}

// Names exist only for the length-prefixed codes 65 to 73. Other values keep their number, so m =
// 4 gives BARRA4.
QString nomeBarra(int m) {
    switch (m) {
    case 65:
        return QStringLiteral("UPCA");
    case 66:
        return QStringLiteral("UPCE");
    case 67:
        return QStringLiteral("EAN13");
    case 68:
        return QStringLiteral("EAN8");
    case 69:
        return QStringLiteral("CODE39");
    case 70:
        return QStringLiteral("ITF");
    case 71:
        return QStringLiteral("CODABAR");
    case 72:
        return QStringLiteral("CODE93");
    case 73:
        return QStringLiteral("CODE128");
    default:
        return QStringLiteral("BARRA%1").arg(m);
    }
}

// Printable form of bar-code data: bytes outside 32..126 as <hex>.
QString visivel(const QByteArray& d) {
    QString s;
    for (char c : d) {
        const unsigned char u = (unsigned char)c;
        // Control bytes inside bar code data stay visible on one output line: 0x1D becomes <1d>.
        if (u >= 32 && u <= 126)
            s += QLatin1Char(c);
        else
            s += QStringLiteral("<%1>").arg(u, 2, 16, QLatin1Char('0'));
    }
    return s;
}

} // namespace

QStringList DecodificarEscPos(const QByteArray& bytes) {
    QStringList out;
    Estado e;
    QByteArray linha;
    bool linhaTemAlgo = false;
    QString atributos;
    // Captures by reference, so each call describes the settings at that moment; the result must
    // be stored when a run starts, before later commands alter them.
    auto attrs = [&] {
        return QStringLiteral("[n=%1 s=%2 l=%3 a=%4 f=%5 i=%6 al=%7]")
            .arg(e.negrito ? 1 : 0)
            .arg(e.sublinhado)
            .arg(e.largura)
            .arg(e.altura)
            .arg(e.fonte)
            .arg(e.invertido ? 1 : 0)
            .arg(e.alinhamento);
    };
    // A text run keeps the attributes it started with; a change of attribute starts a new run.
    auto fecharTrecho = [&] {
        // An empty run yields no event, which lets every command call this without checking first.
        // Bytes are mapped one to one as Latin-1: the table chosen with ESC t is reported but not
        // applied, so 0x87 appears as U+0087 and not as ç.
        if (!linha.isEmpty())
            out << QStringLiteral("TEXTO") + atributos + QLatin1Char(' ') + QString::fromLatin1(linha);
        linha.clear();
    };
    auto mudou = [&] { fecharTrecho(); };

    Leitor r(bytes);
    while (!r.fim()) {
        // Remembered before the command byte is consumed, for use in error messages.
        const int p = r.pos();
        const int b = r.byte();
        if (b == 0x0A) {
            // The pending text must be emitted before the line feed, or the two events would swap
            // places.
            fecharTrecho();
            out << QStringLiteral("LF");
            linhaTemAlgo = false;
            continue;
        }
        if (b == 0x0D) {
            fecharTrecho();
            out << QStringLiteral("CR");
            continue;
        }
        if (b == 0x0C) {
            fecharTrecho();
            out << QStringLiteral("FF");
            continue;
        }
        if (b >= 0x20) {
            // Only the first character of a run samples the settings.
            if (linha.isEmpty())
                atributos = attrs();
            linha += char(b);
            linhaTemAlgo = true;
            continue;
        }
        // From here on b is a control byte. The run ends even if the command changes nothing
        // visible, so "A", ESC E 0, "B" gives two TEXTO events with equal attributes.
        fecharTrecho();
        if (b == 0x1B) { // ESC
            const int c = r.byte();
            switch (c) {
            case '@':
                // Also drops bar code settings and stored QR data. Text already collected was
                // flushed above with its old attributes.
                e = Estado();
                out << QStringLiteral("INICIALIZA");
                break;
            case '2':
                out << QStringLiteral("ENTRELINHAS padrão");
                break;
            case '3':
                out << QStringLiteral("ENTRELINHAS %1").arg(r.byte());
                break;
            case 't':
                out << QStringLiteral("TABELA %1").arg(r.byte());
                break;
            case '!': {
                const int n = r.byte();
                // One byte replaces font, bold, height, width and underline together, so a clear
                // bit turns its style off. For n = 0x38, bits 0x08, 0x10 and 0x20 give bold,
                // double height and double width, with font A and no underline.
                e.fonte = n & 0x01;
                e.negrito = n & 0x08;
                e.altura = (n & 0x10) ? 2 : 1;
                e.largura = (n & 0x20) ? 2 : 1;
                e.sublinhado = (n & 0x80) ? 1 : 0;
                mudou();
                break;
            }
            case 'E':
                e.negrito = r.byte() & 1;
                break;
            case '-': {
                const int n = r.byte();
                // The parameter may be binary or an ASCII digit; a value outside 1 and 2 in either
                // form switches underline off.
                e.sublinhado = (n == '1' || n == 1) ? 1 : (n == '2' || n == 2) ? 2 : 0;
                break;
            }
            case 'M': {
                const int n = r.byte();
                e.fonte = (n == 1 || n == '1') ? 1 : 0;
                break;
            }
            case 'a': {
                const int n = r.byte();
                // Accepts both forms: '1' (49) becomes 1, while 2 stays 2.
                e.alinhamento = n >= '0' ? n - '0' : n;
                break;
            }
            case 'p': {
                const int m = r.byte();
                const int t1 = r.byte(), t2 = r.byte();
                // The low bit selects the connector pin, so 0 and '0' mean pin 2, 1 and '1' mean
                // pin 5. The pulse times are the raw parameter values, not milliseconds.
                out << QStringLiteral("GAVETA pino=%1 on=%2 off=%3").arg((m & 1) ? 5 : 2).arg(t1).arg(t2);
                break;
            }
            case '(': { // ESC ( A: buzzer and other functions with a length
                const int fn = r.byte();
                const int len = r.byte() | r.byte() << 8;
                // The payload has to be skipped, or its bytes would be decoded as text and
                // commands.
                r.bloco(len);
                out << QStringLiteral("ESC( %1 %2 bytes").arg(QChar(fn)).arg(len);
                break;
            }
            case '*': {
                const int m = r.byte();
                const int n = r.byte() | r.byte() << 8;
                // Modes 32 and 33 are 24 dots high and need three bytes per column, the others
                // one: m = 33 with n = 100 skips 300 bytes.
                const int k = (m == 32 || m == 33) ? 3 * n : n;
                r.bloco(k);
                out << QStringLiteral("IMAGEM_COLUNAS modo=%1 largura=%2").arg(m).arg(n);
                break;
            }
            case 'L':
                out << QStringLiteral("MODO_PAGINA liga");
                break;
            case 'S':
                out << QStringLiteral("MODO_PAGINA desliga");
                break;
            // Form feed after ESC is consumed here, so it never reaches the plain FF branch above.
            case 0x0C:
                out << QStringLiteral("MODO_PAGINA imprime");
                break;
            case 'T':
                out << QStringLiteral("MODO_PAGINA direção %1").arg(r.byte());
                break;
            case 'W': {
                QList<int> v;
                for (int i = 0; i < 4; ++i)
                    v << (r.byte() | r.byte() << 8);
                out << QStringLiteral("MODO_PAGINA área %1,%2 %3x%4").arg(v[0]).arg(v[1]).arg(v[2]).arg(v[3]);
                break;
            }
            case '$': {
                const int x = r.byte() | r.byte() << 8;
                out << QStringLiteral("POSICAO x=%1").arg(x);
                break;
            }
            default:
                desconhecido("ESC", c, p);
            }
            continue;
        }
        if (b == 0x1D) { // GS
            const int c = r.byte();
            switch (c) {
            case '!': {
                const int n = r.byte();
                // The high half of the byte is width and the low half height, each stored as
                // multiplier minus one: n = 0x31 gives width 4 and height 2.
                e.largura = ((n >> 4) & 7) + 1;
                e.altura = (n & 7) + 1;
                break;
            }
            case 'B':
                e.invertido = r.byte() & 1;
                break;
            case 'V': {
                const int m = r.byte();
                // Only the 65 and 66 variants carry a feed byte. Reading one for the others would
                // swallow the start of the next command.
                if (m == 0 || m == 48)
                    out << QStringLiteral("CORTE total");
                else if (m == 1 || m == 49)
                    out << QStringLiteral("CORTE parcial");
                else if (m == 65 || m == 66)
                    out << QStringLiteral("CORTE %1 avanço=%2")
                               .arg(m == 65 ? "total" : "parcial")
                               .arg(r.byte());
                else
                    desconhecido("GS V", m, p);
                break;
            }
            case 'w':
                e.barraLargura = r.byte();
                break;
            case 'h':
                e.barraAltura = r.byte();
                break;
            case 'H':
                e.hri = r.byte();
                break;
            case 'k': {
                const int m = r.byte();
                QByteArray d;
                // The two forms delimit data differently: up to 6 it runs to a NUL, above that a
                // length byte comes first and the data may itself contain NUL. A missing
                // terminator ends in the reader's exception.
                if (m <= 6) { // NUL-terminated form
                    for (int x = r.byte(); x != 0; x = r.byte())
                        d += char(x);
                } else {
                    const int n = r.byte();
                    d = r.bloco(n);
                }
                out << QStringLiteral("%1 h=%2 w=%3 hri=%4 '%5'")
                           .arg(nomeBarra(m))
                           .arg(e.barraAltura)
                           .arg(e.barraLargura)
                           .arg(e.hri)
                           .arg(visivel(d));
                break;
            }
            case '(': {
                const int fnLetra = r.byte();
                const int len = r.byte() | r.byte() << 8;
                // Taken whole before the function is looked at, so the cursor stands after the
                // command whatever the branches below do.
                const QByteArray d = r.bloco(len);
                if (fnLetra == 'k') {
                    if (d.size() < 2 || d[0] != '1')
                        throw std::runtime_error("GS ( k de símbolo diferente de QR");
                    // Functions 65, 67, 69 and 80 only store a setting or the data; 81 is the one
                    // that produces an event, from whatever was stored before it.
                    const int fn = (unsigned char)d[1];
                    if (fn == 65)
                        e.qrModelo = (unsigned char)d[2] - '0';
                    else if (fn == 67)
                        e.qrModulo = (unsigned char)d[2];
                    else if (fn == 69)
                        e.qrNivel = "LMQH"[((unsigned char)d[2] - '0') & 3];
                    else if (fn == 80)
                        e.qrDados = d.mid(3);
                    else if (fn == 81)
                        out << QStringLiteral("QR modelo=%1 modulo=%2 nivel=%3 '%4'")
                                   .arg(e.qrModelo)
                                   .arg(e.qrModulo)
                                   .arg(QChar(e.qrNivel))
                                   .arg(QString::fromLatin1(e.qrDados));
                    else
                        desconhecido("GS ( k fn", fn, p);
                } else if (fnLetra == 'L') {
                    // Only function and size are reported; pixel data is not examined, so
                    // differing images of equal size look the same.
                    out << QStringLiteral("GRAFICO fn=%1 %2 bytes")
                               .arg(QChar(d.size() > 1 ? d[1] : '?'))
                               .arg(len);
                } else {
                    desconhecido("GS (", fnLetra, p);
                }
                break;
            }
            case '$': {
                const int y = r.byte() | r.byte() << 8;
                out << QStringLiteral("POSICAO y=%1").arg(y);
                break;
            }
            default:
                desconhecido("GS", c, p);
            }
            continue;
        }
        if (b == 0x1C) { // FS
            const int c = r.byte();
            if (c == 'p') {
                const int n = r.byte(), m = r.byte();
                out << QStringLiteral("LOGO_NV n=%1 m=%2").arg(n).arg(m);
            } else {
                desconhecido("FS", c, p);
            }
            continue;
        }
        if (b == 0x10) { // DLE
            const int c = r.byte();
            if (c == 0x04)
                out << QStringLiteral("STATUS %1").arg(r.byte());
            else
                desconhecido("DLE", c, p);
            continue;
        }
        // Control bytes with no branch end here, for instance a tab (0x09).
        desconhecido("byte", b, p);
    }
    // A stream may end without a line feed; its last text still has to be reported.
    fecharTrecho();
    Q_UNUSED(linhaTemAlgo);
    return out;
}
