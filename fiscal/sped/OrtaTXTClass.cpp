/*
 * Builds delimited text records as Windows-1252 bytes in one growing buffer and writes them to
 * disk. Field writers add a delimiter and then the value at the end of the buffer, so an
 * unfinished line is simply the bytes after the last stored one. Armazena closes that line: it
 * trims, ends it with CR LF, counts it under its register code and flushes once the line limit is
 * reached. WriteBuffer passes the bytes to a block writer, served by a background thread from its
 * first full block, or appends them to the named file. The functions that return a field as text
 * run the same field writers on a temporary buffer and decode the result.
 */
#include "OrtaTXTClass.h"

#include <QFile>
#include <QLocale>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

namespace ortaga::fiscal::sped {

using ortaga::MascaraNumero;
using ortaga::NumeroExato;

namespace {

// Characters 0x80-0x9F of Windows-1252 (0 where the code page has no character).
constexpr char16_t kCp1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Gives the byte of a character, or -1 when the code page has none. The zero holes in the table
// cannot match, because character 0 has already returned on the first test.
int cp1252Byte(char16_t u) {
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i)
        if (kCp1252High[i] == u)
            return 0x80 + i;
    return -1;
}

// Byte of a character outside ASCII and Latin-1; `i` moves past a surrogate pair.
char foraDoLatin1(const QChar* u, qsizetype& i, qsizetype n) {
    int b = cp1252Byte(u[i].unicode());
    if (b < 0) {
        // Not in the code page: try the letter without its accent.
        const QString base = QString(u[i]).normalized(QString::NormalizationForm_D);
        // The decomposed form starts with the bare letter: U+0101 (a with macron) becomes 'a' plus
        // a combining mark and gives 'a'. What still has no byte comes out as '?'.
        b = base.isEmpty() ? -1 : cp1252Byte(base.at(0).unicode());
        if (b < 0)
            b = '?';
        // Both halves of a pair share the one '?': this step skips the second half and the
        // caller's loop then moves on as usual.
        if (u[i].isHighSurrogate() && i + 1 < n)
            ++i;
    }
    return static_cast<char>(b);
}

// Windows-1252 bytes of `s` at `out` (room for s.size() bytes); returns the end. With `limpa`, line
// breaks and every other control character become blanks and the delimiter `delim` is left out.
char* codifica(char* out, QStringView s, bool limpa, char16_t delim) {
    const char16_t* u16 = s.utf16();
    const qsizetype n = s.size();
    // Printable ASCII without the delimiter, the usual case, goes over in two passes the compiler vectorises.
    bool ascii = true;
    // The subtraction wraps in 16 bits, so one comparison tests both ends of the range 0x20 to
    // 0x7E: a line feed, 0x0A, becomes 0xFFEA and fails.
    for (qsizetype i = 0; i < n; ++i)
        ascii &= static_cast<char16_t>(u16[i] - 0x20) < 0x5F && u16[i] != delim;
    if (ascii) {
        for (qsizetype i = 0; i < n; ++i)
            out[i] = static_cast<char>(u16[i]);
        return out + n;
    }
    const QChar* u = s.data();
    // Each UTF-16 unit yields at most one byte and a surrogate pair yields one, which is why room
    // for s.size() bytes is enough.
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = u[i].unicode();
        if (c >= 0x20 && c < 0x7F) {
            if (limpa && c == delim)
                continue;
            *out++ = static_cast<char>(c);
        } else if (limpa && (c < 0x20 || (c >= 0x7F && c < 0xA0))) {
            *out++ = ' ';
        } else if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            *out++ = static_cast<char>(c);
        } else {
            *out++ = foraDoLatin1(u, i, n);
        }
    }
    return out;
}

char paraByte(QChar c) {
    char b = '?';
    // With limpa false nothing is left out, so one character gives exactly one byte and a single
    // char is room enough.
    codifica(&b, QStringView(&c, 1), false, 0);
    return b;
}

// Marks a free slot in the count table and also "no key known". The key of a code with at least
// one byte cannot be zero, since its length sits in the top byte.
constexpr std::uint64_t kVazio = 0;

// Julian days of 0001-01-01 and 10000-01-01.
constexpr qint64 kJulianoAno1 = 1721426;
constexpr qint64 kJulianoAno10000 = 5373485;

} // namespace

} // namespace ortaga::fiscal::sped

namespace ortaga::fiscal::sped {

QByteArray toWindows1252(const QString& text) {
    QByteArray out(text.size(), Qt::Uninitialized);
    // The array is sized for one byte per UTF-16 unit; surrogate pairs take fewer, so it is cut to
    // the bytes really written.
    out.truncate(codifica(out.data(), text, false, 0) - out.data());
    return out;
}

// One byte gives one character. 0x80 becomes the euro sign, while a byte the code page leaves
// undefined, such as 0x81, keeps its number as a control character.
QString fromWindows1252(const QByteArray& bytes) {
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* p = out.data();
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        *p++ = b >= 0x80 && b < 0xA0 && kCp1252High[b - 0x80] != 0 ? QChar(kCp1252High[b - 0x80]) : QChar(b);
    }
    return out;
}

} // namespace ortaga::fiscal::sped

namespace ortaga::fiscal::sped {

// ---- TLinhasTXT

void TLinhasTXT::cresce(size_t n) {
    // Doubling keeps the cost of many small appends linear; the middle term serves a request
    // larger than that. With 65536 bytes of capacity, 60000 used and 100000 asked for, the new
    // block has 160000.
    const size_t cap = std::max({m_capacidade * 2, m_tamanho + n, size_t(64 * 1024)});
    std::unique_ptr<char[]> novo(new char[cap]);
    // There may be no old block before the first allocation, and memcpy must not get a null
    // pointer even for zero bytes.
    if (m_tamanho)
        std::memcpy(novo.get(), m_dados.get(), m_tamanho);
    // The old block is freed here, so pointers taken into the buffer earlier are dead. Code that
    // calls anything that may grow the buffer has to take its pointers again afterwards.
    m_dados = std::move(novo);
    m_capacidade = cap;
}

// The block and its capacity stay, so the next batch of lines needs no new allocation. Register
// counts live elsewhere and are not touched.
void TLinhasTXT::clear() {
    m_tamanho = 0;
    m_linhas = 0;
}

// The number of stored lines drives the loop, not the number of bytes, so a line still being built
// at the end of the buffer is not returned.
QStringList TLinhasTXT::toStringList() const {
    QStringList out;
    out.reserve(m_linhas);
    size_t ini = 0;
    for (int i = 0; i < m_linhas; ++i) {
        const char* p = m_dados.get();
        size_t fim = ini;
        // Only CR and LF together end a line; one of them alone stays part of the text.
        while (fim + 1 < m_tamanho && !(p[fim] == '\r' && p[fim + 1] == '\n'))
            ++fim;
        out << ortaga::fiscal::sped::fromWindows1252(QByteArray(p + ini, static_cast<qsizetype>(fim - ini)));
        ini = fim + 2;
    }
    return out;
}

QString TLinhasTXT::at(int i) const {
    // QStringList::value gives an empty string for an index out of range. Each call decodes all
    // stored lines.
    return toStringList().value(i);
}

// Goes straight into the buffer: no trimming, no closing delimiter, and no counting by register as
// Armazena does.
void TLinhasTXT::append(const QString& linha) {
    char* p = reserva(static_cast<size_t>(linha.size()) + 2);
    char* e = codifica(p, linha, false, 0);
    *e++ = '\r';
    *e++ = '\n';
    m_tamanho += static_cast<size_t>(e - p);
    ++m_linhas;
}

// ---- TLinhaTXT

void TLinhaTXT::TxtLento(const char* ascii) {
    // Copies the bytes as they are, without the clean-up CampoTexto does, so the caller must pass
    // plain ASCII that holds neither the delimiter nor line breaks.
    TLinhasTXT& b = m_txt.FConteudo;
    m_txt.Delimita(b);
    size_t n = std::strlen(ascii);
    if (m_txt.FTrimString) {
        while (n && static_cast<unsigned char>(*ascii) <= 32) {
            ++ascii;
            --n;
        }
        while (n && static_cast<unsigned char>(ascii[n - 1]) <= 32)
            --n;
    }
    // Room is asked for after Delimita, since that call writes to the same buffer and may move it.
    std::memcpy(b.reserva(n), ascii, n);
    b.m_tamanho += n;
}

// Passes neither a mask nor the digits flag, so the current mask decides the format; only when
// that is empty or "#" do Decimal and Size count.
TLinhaTXT& TLinhaTXT::Num(const NumeroExato& Value, int Decimal, int Size, bool Nulo) {
    m_txt.CampoNumero(m_txt.FConteudo, Value, Size, Decimal, Nulo, '0', nullptr, false);
    return *this;
}

TLinhaTXT& TLinhaTXT::VNum(const std::optional<NumeroExato>& Value, int Decimal, int Size) {
    if (Value)
        return Num(*Value, Decimal, Size);
    // An absent value still writes its delimiter, otherwise the fields after it would move one
    // place to the left.
    m_txt.Delimita(m_txt.FConteudo);
    return *this;
}

TLinhaTXT& TLinhaTXT::Mask(const NumeroExato& Value, const MascaraNumero& Mascara, bool Nulo) {
    // Size and Decimal are given as 0 because the mask branch of CampoNumero returns before it
    // would use them.
    m_txt.CampoNumero(m_txt.FConteudo, Value, 0, 0, Nulo, '0', &Mascara, false);
    return *this;
}

TLinhaTXT& TLinhaTXT::Digits(const NumeroExato& Value, int Decimal, int Size, bool Nulo, char Caracter) {
    // The digits flag keeps the current mask from taking over, so the field has implied places
    // whatever SetCurMascara was given.
    m_txt.CampoNumero(m_txt.FConteudo, Value, Size, Decimal, Nulo, Caracter, nullptr, true);
    return *this;
}

TLinhaTXT& TLinhaTXT::Dec(const NumeroExato& Value, int Decimal, bool Nulo) {
    m_txt.CampoDec(m_txt.FConteudo, Value, Decimal, Nulo);
    return *this;
}

TLinhaTXT& TLinhaTXT::Data(const QDate& Value) {
    m_txt.CampoData(m_txt.FConteudo, Value);
    return *this;
}

// Reads from the start of this line to the end of the buffer, so it is right only while nothing
// else has been stored after the line.
QString TLinhaTXT::Texto() const {
    const TLinhasTXT& b = m_txt.FConteudo;
    return ortaga::fiscal::sped::fromWindows1252(
        QByteArray(b.m_dados.get() + m_inicio, static_cast<qsizetype>(b.m_tamanho - m_inicio)));
}

// ---- TOrtaTXTClass: fields

TOrtaTXTClass::TOrtaTXTClass() {
    // The size must be a power of two, because the slot of a key is found with size - 1 as a bit
    // mask; growth by doubling keeps it so.
    m_contagem.resize(64);
    LeSeparadores();
}

TOrtaTXTClass::~TOrtaTXTClass() = default;

// Takes the separators from the default locale, with comma and point where the locale has none.
// Reset calls it again, so a changed locale takes effect there unless the separators were fixed.
void TOrtaTXTClass::LeSeparadores() {
    if (m_separadoresFixos)
        return;
    const QLocale loc;
    const QString dec = loc.decimalPoint();
    const QString mil = loc.groupSeparator();
    m_sepDecimal = dec.isEmpty() ? ',' : paraByte(dec.at(0));
    m_sepMilhar = mil.isEmpty() ? '.' : paraByte(mil.at(0));
}

void TOrtaTXTClass::FixaSeparadores(QChar Decimal, QChar Milhar) {
    m_sepDecimal = paraByte(Decimal);
    m_sepMilhar = paraByte(Milhar);
    m_separadoresFixos = true;
}

void TOrtaTXTClass::SetDelimitador(const QString& value) {
    FDelimitador = value;
    m_delim = ortaga::fiscal::sped::toWindows1252(value);
    // The delimiter is kept as text, as bytes and, when it is a single character, as one value
    // each for byte and character. Zero there means it is not a single one, and CampoTexto then
    // removes it as a string.
    m_delimByte = m_delim.size() == 1 ? m_delim.at(0) : 0;
    m_delimChar = value.size() == 1 ? value.at(0).unicode() : 0;
}

void TOrtaTXTClass::SetCurMascara(const QString& value) {
    FCurMascara = value;
    // An empty mask and "#" both choose plain digits with implied places, and CampoNumero then
    // does not fall back on m_mascara.
    m_mascaraDigitos = value.isEmpty() || value == QLatin1String("#");
    m_mascara = m_mascaraDigitos ? MascaraNumero() : MascaraNumero(value);
    // "#0.00", "0.00", "##0.00": one whole digit always, two places always, nothing else.
    qsizetype i = 0;
    while (i < value.size() && value.at(i) == u'#')
        ++i;
    // True for any run of '#', even none, followed by exactly "0.00". "#,##0.00" does not pass,
    // because ",##0.00" is left after the first '#'.
    m_mascaraCentavos = QStringView(value).mid(i) == u"0.00";
}

// Order matters: the delimiter is removed, the text encoded, then trimmed, and only then fitted to
// Size, so blanks at the ends do not use up places. Nulo concerns an empty Value only, which then
// leaves just the delimiter instead of a filled field.
void TOrtaTXTClass::CampoTexto(TLinhasTXT& buf, QStringView Value, int Size, bool Nulo, char Caracter) const {
    Delimita(buf);
    if (Nulo && Value.isEmpty())
        return;
    // Declared outside the block because Value is only a view and goes on pointing into this
    // string until the text is encoded.
    QString semDelimitador;
    if (m_delim.size() > 1 && Value.contains(FDelimitador)) {
        // A delimiter of several characters comes out as a whole.
        semDelimitador = Value.toString().remove(FDelimitador);
        Value = semDelimitador;
    }
    // Reserves the text plus Size in one go: AjustaCampo works on the raw pointer and cannot make
    // the buffer grow.
    char* p = buf.reserva(static_cast<size_t>(Value.size()) + static_cast<size_t>(std::max(Size, 0)));
    size_t n = static_cast<size_t>(codifica(p, Value, true, m_delimChar) - p);
    // Blanks that codifica put in place of line breaks go too, so a line feed before "ABC" leaves
    // "ABC". The casts matter where char is signed: bytes from 0x80 up would be negative, and
    // accented letters would be trimmed as blanks.
    if (FTrimString) {
        size_t b = 0;
        while (b < n && static_cast<unsigned char>(p[b]) <= 32)
            ++b;
        while (n > b && static_cast<unsigned char>(p[n - 1]) <= 32)
            --n;
        if (b) {
            std::memmove(p, p + b, n - b);
            n -= b;
        }
    }
    // The length moves only here; until then the bytes past m_tamanho are scratch space.
    buf.m_tamanho += AjustaCampo(p, n, Size, Caracter);
}

void TOrtaTXTClass::CampoInteiro(TLinhasTXT& buf, qint64 Value, int Size, bool Nulo, char Caracter) const {
    Delimita(buf);
    if (Nulo && Value == 0)
        return;
    // A sign and 19 digits are the longest a qint64 can need, so 24 bytes cover the number and
    // Size covers the filling.
    char* p = buf.reserva(24 + static_cast<size_t>(std::max(Size, 0)));
    char* e = p;
    if (Value < 0)
        *e++ = '-';
    // Negating as unsigned also works for the lowest value: -9223372036854775808 has no positive
    // qint64, but its magnitude fits in 64 unsigned bits.
    e = ortaga::internal::escreverDigitos(e, Value < 0 ? 0 - static_cast<std::uint64_t>(Value)
                                                       : static_cast<std::uint64_t>(Value));
    buf.m_tamanho += AjustaCampo(p, static_cast<size_t>(e - p), Size, Caracter);
}

// Picks one of two formats: a mask, given or current, or bare digits with implied places. Size,
// Decimal and Caracter count only for the digits. A zero with Nulo leaves the field empty in both.
void TOrtaTXTClass::CampoNumero(TLinhasTXT& buf, const NumeroExato& Value, int Size, int Decimal, bool Nulo,
                                char Caracter, const MascaraNumero* mascara, bool digitos) const {
    // An explicit mask wins, then the digits flag; the current mask is only the fallback when
    // neither was asked for.
    if (!mascara && !digitos && !m_mascaraDigitos)
        mascara = &m_mascara;
    Delimita(buf);
    if (Nulo && Value.isZero())
        return;
    if (mascara) {
        char* p = buf.reserva(static_cast<size_t>(mascara->tamanhoMaximo()));
        buf.m_tamanho += static_cast<size_t>(mascara->escrever(p, Value, m_sepDecimal, m_sepMilhar) - p);
        return;
    }
    // Digits with `Decimal` implied places: 12.34 with 2 gives "1234", 0.5 gives "050".
    char* p = buf.reserva(96 + static_cast<size_t>(std::max(Size, 0)));
    char* e = ortaga::internal::escreverNumero(p, Value, Decimal, 0);
    if (Nulo) {
        // As a number: leading zeros go, and digits that round to zero give an empty field.
        char* d = p + (*p == '-' ? 1 : 0);
        // With two places and Nulo, 0.05 is first "005" and ends as "5", and 0.001 is "000" and
        // leaves only the delimiter. The scan starts after a minus sign, so the sign stays in
        // front of the digits that are moved.
        char* z = d;
        while (z < e && *z == '0')
            ++z;
        if (z == e)
            return;
        std::memmove(d, z, static_cast<size_t>(e - z));
        e -= z - d;
    }
    buf.m_tamanho += AjustaCampo(p, static_cast<size_t>(e - p), Size, Caracter);
}

namespace {

// `mag` at `C` places written with `Decimal` places (C <= Decimal): the places it holds as they are, the
// rest as zeros. The divisions by a constant cost a few multiplications instead of a division each.
template <int C> char* decimaisFixos(char* e, std::uint64_t mag, int Decimal) {
    constexpr auto escala = static_cast<std::uint64_t>(ortaga::internal::potencia10(C));
    // With C = 2, Decimal = 4 and mag = 1234 the whole part is 12 and the rest 34, which gives
    // "12,34" and then two zeros: "12,3400".
    const std::uint64_t inteiro = mag / escala;
    if (inteiro < 10) {
        *e++ = static_cast<char>('0' + inteiro);
    } else if (inteiro < 100) {
        e[0] = static_cast<char>('0' + inteiro / 10);
        e[1] = static_cast<char>('0' + inteiro % 10);
        e += 2;
    } else {
        e = ortaga::internal::escreverDigitos(e, inteiro);
    }
    if (Decimal > 0) {
        *e++ = ',';
        std::uint64_t fracao = mag % escala;
        // Filled from the last place back to the first, so leading zeros are kept: a rest of 5 at
        // two places is "05".
        for (int k = C; k-- > 0; fracao /= 10)
            e[k] = static_cast<char>('0' + fracao % 10);
        e += C;
        // The zeros after the value's own places; up to eight in one store (the buffer has room).
        const auto zeros = static_cast<size_t>(Decimal - C);
        // The store may write more zeros than needed, but the returned end counts only `zeros` of
        // them and later output overwrites the others.
        if (zeros <= 8)
            std::memcpy(e, "00000000", 8);
        else
            std::memset(e, '0', zeros);
        e += zeros;
    }
    return e;
}

} // namespace

// Writes a plain decimal number with a comma, whatever the masks and locale separators are. Nulo
// empties the field only for an exact zero; a value that merely rounds to zero is still written.
void TOrtaTXTClass::CampoDec(TLinhasTXT& buf, const NumeroExato& Value, int Decimal, bool Nulo) const {
    Delimita(buf);
    if (Nulo && Value.isZero())
        return;
    // A sign, up to 20 digits, a comma and 36 places come to 58 bytes, so 96 also leaves room for
    // the eight-byte store of zeros.
    char* p = buf.reserva(96);
    // Taken when no place has to be dropped: 12.34 with four places passes, while 1.235 with two
    // needs rounding and goes to escreverNumero.
    if (Value.casas >= 0 && Value.casas <= Decimal && Decimal <= 36) {
        // Places the value holds are written as they are, the rest as zeros: nothing to round.
        const std::uint64_t mag =
            Value.raw < 0 ? 0 - static_cast<std::uint64_t>(Value.raw) : static_cast<std::uint64_t>(Value.raw);
        char* e = p;
        if (Value.raw < 0)
            *e++ = '-';
        switch (Value.casas) {
        case 0:
            e = decimaisFixos<0>(e, mag, Decimal);
            break;
        case 1:
            e = decimaisFixos<1>(e, mag, Decimal);
            break;
        case 2:
            e = decimaisFixos<2>(e, mag, Decimal);
            break;
        case 3:
            e = decimaisFixos<3>(e, mag, Decimal);
            break;
        case 4:
            e = decimaisFixos<4>(e, mag, Decimal);
            break;
        // The value has five places or more here and Decimal is at least as many, so the comma is
        // written without a test.
        default: {
            const auto escala = static_cast<std::uint64_t>(ortaga::internal::potencia10(Value.casas));
            const std::uint64_t inteiro = mag / escala;
            if (inteiro < 10)
                *e++ = static_cast<char>('0' + inteiro);
            else
                e = ortaga::internal::escreverDigitos(e, inteiro);
            *e++ = ',';
            std::uint64_t fracao = mag % escala;
            for (int k = Value.casas; k-- > 0; fracao /= 10)
                e[k] = static_cast<char>('0' + fracao % 10);
            e += Value.casas;
            std::memset(e, '0', static_cast<size_t>(Decimal - Value.casas));
            e += Decimal - Value.casas;
        }
        }
        buf.m_tamanho += static_cast<size_t>(e - p);
        return;
    }
    buf.m_tamanho += static_cast<size_t>(ortaga::internal::escreverNumero(p, Value, Decimal, ',') - p);
}

// Writes day, month and year as digits without separators, so 1 March 2024 is 01032024. An invalid
// date leaves an empty field.
void TOrtaTXTClass::CampoData(TLinhasTXT& buf, const QDate& Value) const {
    Delimita(buf);
    if (!Value.isValid())
        return;
    int ano, mes, dia;
    const qint64 jd = Value.toJulianDay();
    if (jd >= kJulianoAno1 && jd < kJulianoAno10000) {
        // Day, month and year from the day count (civil calendar from days since 1970-03-01, as the
        // proleptic Gregorian calendar QDate uses from year 1 on).
        const qint64 z = jd - 2440588 + 719468;
        // z counts days from 0000-03-01, and 146097 days make a 400-year cycle. For 2024-02-29 z
        // is 739250, era 5, doe 8765, yoe 23, doy 365 and mp 11, which gives day 29, month 2 and
        // year 23 + 2000 + 1 = 2024. The lower bound on jd keeps z positive, so the divisions
        // round down as needed.
        const qint64 era = z / 146097;
        const auto doe = static_cast<unsigned>(z - era * 146097);
        const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
        const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
        // Years start in March here, which puts the leap day last, so month lengths follow one
        // rule of 153 days per five months.
        const unsigned mp = (5 * doy + 2) / 153;
        dia = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
        mes = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
        // January and February belong to the year that began the March before, hence the extra 1.
        ano = static_cast<int>(yoe + era * 400) + (mes <= 2 ? 1 : 0);
    } else {
        Value.getDate(&ano, &mes, &dia);
    }
    // Sixteen bytes hold day, month and the ten digits of the longest year an int can have.
    char* p = buf.reserva(16);
    char* e = ortaga::internal::escreverDigitos(p, static_cast<unsigned>(dia), 2);
    e = ortaga::internal::escreverDigitos(e, static_cast<unsigned>(mes), 2);
    e = ortaga::internal::escreverDigitos(e, static_cast<unsigned>(std::abs(ano)), 4);
    buf.m_tamanho += static_cast<size_t>(e - p);
}

// ---- TOrtaTXTClass: fields as text

namespace {
QString textoDe(const TLinhasTXT& buf) {
    return ortaga::fiscal::sped::fromWindows1252(buf.bytes());
}
} // namespace

QString TOrtaTXTClass::LFill(const QString& Value, int Size, bool Nulo, QChar Caracter) const {
    TLinhasTXT buf;
    CampoTexto(buf, Value, Size, Nulo, paraByte(Caracter));
    return textoDe(buf);
}

// Cleans the value with CampoTexto at size 0, then cuts or fills it on the right itself, counting
// in characters.
QString TOrtaTXTClass::RFill(const QString& Value, int Size, QChar Caracter) const {
    TLinhasTXT buf;
    CampoTexto(buf, Value, 0, false, '0');
    // CampoTexto put the delimiter in front; it is taken off so that Size measures the value
    // alone, and put back at the end.
    QString s = textoDe(buf).mid(FDelimitador.size());
    if (Size > 0 && s.size() > Size)
        s.truncate(Size);
    else if (Size > s.size())
        s.append(QString(Size - s.size(), Caracter));
    if (Caracter == u'?')
        s.replace(u' ', u'?');
    return FDelimitador + s;
}

QString TOrtaTXTClass::LFill(qint64 Value, int Size, bool Nulo, QChar Caracter) const {
    TLinhasTXT buf;
    CampoInteiro(buf, Value, Size, Nulo, paraByte(Caracter));
    return textoDe(buf);
}

QString TOrtaTXTClass::LFill(const NumeroExato& Value, int Size, int Decimal, bool Nulo, QChar Caracter,
                             const QString& Mascara) const {
    TLinhasTXT buf;
    // An empty Mascara leaves the choice to the current mask, "#" forces digits with implied
    // places, and anything else is compiled for this one call.
    if (Mascara.isEmpty()) {
        CampoNumero(buf, Value, Size, Decimal, Nulo, paraByte(Caracter), nullptr, false);
    } else if (Mascara == QLatin1String("#")) {
        CampoNumero(buf, Value, Size, Decimal, Nulo, paraByte(Caracter), nullptr, true);
    } else {
        const MascaraNumero m(Mascara);
        CampoNumero(buf, Value, Size, Decimal, Nulo, paraByte(Caracter), &m, false);
    }
    return textoDe(buf);
}

QString TOrtaTXTClass::LFill(const QDate& Value, const QString& Mask, bool Nulo) const {
    (void)Nulo; // an invalid date is always an empty field
    if (!Value.isValid())
        return FDelimitador;
    QString out;
    // Walks the mask from left to right and copies what is not a date part: "dd/mm/yyyy" gives
    // 05/03/2024 for 5 March 2024. "yyyy" must be tested before "yy", or it would come out as the
    // two-digit year twice.
    for (int i = 0; i < Mask.size();) {
        const QStringView rest = QStringView(Mask).mid(i);
        if (rest.startsWith(u"yyyy", Qt::CaseInsensitive)) {
            out += QStringLiteral("%1").arg(Value.year(), 4, 10, QLatin1Char('0'));
            i += 4;
        } else if (rest.startsWith(u"yy", Qt::CaseInsensitive)) {
            out += QStringLiteral("%1").arg(Value.year() % 100, 2, 10, QLatin1Char('0'));
            i += 2;
        } else if (rest.startsWith(u"dd", Qt::CaseInsensitive)) {
            out += QStringLiteral("%1").arg(Value.day(), 2, 10, QLatin1Char('0'));
            i += 2;
        } else if (rest.startsWith(u"mm", Qt::CaseInsensitive)) {
            out += QStringLiteral("%1").arg(Value.month(), 2, 10, QLatin1Char('0'));
            i += 2;
        } else {
            out += Mask.at(i);
            ++i;
        }
    }
    return FDelimitador + out;
}

QString TOrtaTXTClass::DFill(const NumeroExato& Value, int Decimal, bool Nulo) const {
    TLinhasTXT buf;
    CampoDec(buf, Value, Decimal, Nulo);
    return textoDe(buf);
}

// Tells "no value" from zero: an invalid or null variant gives nullopt, which the callers turn
// into an empty field, while a zero is kept and written.
std::optional<NumeroExato> TOrtaTXTClass::NumeroOpcional(const QVariant& v) {
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    // Currency and NumeroExato are tested before the switch because their type ids are registered
    // at run time and cannot be case labels.
    if (v.metaType() == QMetaType::fromType<Currency>())
        return NumeroExato(v.value<Currency>());
    if (v.metaType() == QMetaType::fromType<NumeroExato>())
        return v.value<NumeroExato>();
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return NumeroExato(v.toLongLong());
    // Binary floating point cannot hold most decimal fractions exactly, 0.1 for one, so it is
    // refused rather than rounded silently.
    case QMetaType::Double:
    case QMetaType::Float:
        throw EOrtaTXTClassErro(
            QStringLiteral("Parâmetro \"Value\" em ponto flutuante: informe Currency ou Decimal."));
    default:
        throw EOrtaTXTClassErro(QStringLiteral("Parâmetro \"Value\" não possui um valor numérico."));
    }
}

QString TOrtaTXTClass::VDFill(const QVariant& Value, int Decimal) const {
    return VDFill(NumeroOpcional(Value), Decimal);
}

QString TOrtaTXTClass::VDFill(const std::optional<NumeroExato>& Value, int Decimal) const {
    if (!Value)
        return FDelimitador;
    // Nulo is false, so a zero that is present is written: with two places it gives "0,00".
    return DFill(*Value, Decimal, false);
}

QString TOrtaTXTClass::VLFill(const QVariant& Value, int Size, int Decimal, QChar Caracter,
                              const QString& Mascara) const {
    const auto n = NumeroOpcional(Value);
    if (!n)
        return FDelimitador;
    return LFill(*n, Size, Decimal, false, Caracter, Mascara);
}

// ---- TOrtaTXTClass: lines

int TOrtaTXTClass::Add(TLinhaTXT& linha, const TWriteRegistroEvent& OnWrite) {
    // Without a handler the line is closed where it stands, and its known key saves reading the
    // register code back from the bytes.
    if (!OnWrite)
        return Armazena(linha.m_inicio, true, linha.m_chave);
    QString texto = linha.Texto();
    // The line leaves the buffer before the handler runs, so lines the handler stores itself go in
    // ahead of this one instead of into the middle of it. The edited text then passes through Add,
    // which reads the register code afresh in case it was changed.
    FConteudo.m_tamanho = linha.m_inicio;
    OnWrite(texto);
    return Add(texto, true);
}

// AString must bring its own opening delimiter; AddDelimiter concerns the closing one only. The
// text is encoded without removing delimiters or control characters.
int TOrtaTXTClass::Add(const QString& AString, bool AddDelimiter) {
    const size_t inicio = FConteudo.m_tamanho;
    char* p = FConteudo.reserva(static_cast<size_t>(AString.size()));
    FConteudo.m_tamanho += static_cast<size_t>(codifica(p, AString, false, 0) - p);
    return Armazena(inicio, AddDelimiter);
}

int TOrtaTXTClass::AddEvento(const TWriteRegistroEvent& evento) {
    // Returns -1, and stores nothing, both without a handler and when the handler leaves the text
    // empty.
    if (!evento)
        return -1;
    QString texto;
    evento(texto);
    return texto.isEmpty() ? -1 : Add(texto, true);
}

// Expects the open line to be the last thing in the buffer, from inicio to m_tamanho. Returns the
// index of the line in the buffer, or -1 when nothing is left after trimming.
int TOrtaTXTClass::Armazena(size_t inicio, bool comDelimitador, std::uint64_t chave) {
    TLinhasTXT& b = FConteudo;
    char* p = b.m_dados.get() + inicio;
    size_t n = b.m_tamanho - inicio;
    if (FTrimString) {
        size_t i = 0;
        while (i < n && static_cast<unsigned char>(p[i]) <= 32)
            ++i;
        while (n > i && static_cast<unsigned char>(p[n - 1]) <= 32)
            --n;
        if (i) {
            std::memmove(p, p + i, n - i);
            n -= i;
        }
        b.m_tamanho = inicio + n;
    }
    if (n == 0)
        return -1;
    // The closing delimiter is added after the trim, so blanks before it are gone and the
    // delimiter itself cannot be trimmed.
    if (comDelimitador)
        Delimita(b);
    char* fim = b.reserva(2);
    fim[0] = '\r';
    fim[1] = '\n';
    b.m_tamanho += 2;
    // A key that comes with the line must be packed as chaveDe packs it, or the same register
    // would be counted under two keys.
    if (chave != kVazio)
        ContaChave(chave);
    else
        Conta(b.m_dados.get() + inicio, b.m_tamanho - inicio);
    // Counts within the current buffer, so it starts at 0 again after a flush, while m_gravadas
    // goes on. A flush just below can already have taken this line out of memory.
    const int index = b.m_linhas++;
    ++m_gravadas;
    if (FLinhasBuffer > 0 && b.m_linhas >= FLinhasBuffer)
        WriteBuffer();
    return index;
}

namespace {

// Key of a register code: up to seven bytes and the length.
std::uint64_t chaveDe(const char* p, size_t n) {
    // "C100" gives 0x0400000030303143: length 4 in the top byte, 'C' in the lowest. Codes that are
    // longer than seven bytes and begin with the same seven share one key.
    if (n > 7)
        n = 7;
    std::uint64_t k = static_cast<std::uint64_t>(n) << 56;
    for (size_t i = 0; i < n; ++i)
        k |= static_cast<std::uint64_t>(static_cast<unsigned char>(p[i])) << (8 * i);
    return k;
}

// Mixes the high bits into the low ones, which choose the slot. Unmixed, the lowest byte is the
// first letter, so all codes starting with 'C' would meet in one slot of a 64-slot table.
size_t espalha(std::uint64_t k) {
    k ^= k >> 29;
    k *= 0xBF58476D1CE4E5B9ULL;
    k ^= k >> 32;
    return static_cast<size_t>(k);
}

} // namespace

void TOrtaTXTClass::Conta(const char* linha, size_t n) {
    // The register code is the first field: after the opening delimiter, up to the next one.
    const char d = m_delim.isEmpty() ? '\r' : m_delim.at(0);
    size_t i = 0;
    // For "|C100|1|" the code runs from 1 to 5. A line without the opening delimiter has its code
    // at the start, and with no delimiter set the whole line up to CR is the code.
    if (!m_delim.isEmpty() && n >= static_cast<size_t>(m_delim.size()) &&
        std::memcmp(linha, m_delim.constData(), static_cast<size_t>(m_delim.size())) == 0)
        i = static_cast<size_t>(m_delim.size());
    size_t f = i;
    while (f < n && linha[f] != d && linha[f] != '\r')
        ++f;
    ContaChave(chaveDe(linha + i, f - i));
}

void TOrtaTXTClass::ContaChave(std::uint64_t k) {
    // Lines of one register often follow each other; then the remembered slot is used without a
    // search.
    if (k == m_ultimaChave && k != kVazio) {
        ++m_contagem[m_ultimoLugar].linhas;
        return;
    }
    const size_t mascara = m_contagem.size() - 1;
    // Linear probing: moves to the next slot until the key or a free slot is found. It ends
    // because at most half of the slots are in use.
    for (size_t h = espalha(k) & mascara;; h = (h + 1) & mascara) {
        Contagem& c = m_contagem[h];
        if (c.chave == k) {
            ++c.linhas;
            m_ultimaChave = k;
            m_ultimoLugar = h;
            break;
        }
        if (c.chave == kVazio) {
            c.chave = k;
            c.linhas = 1;
            m_ordem.push_back(k);
            m_ultimaChave = k;
            m_ultimoLugar = h;
            // Keeps the table at most half full: with 64 slots the 33rd code makes it grow to 128.
            if (m_ordem.size() * 2 > m_contagem.size()) {
                m_ultimaChave = kVazio; // every code moves
                // Grow and put every code in its new place.
                std::vector<Contagem> antigo(m_contagem.size() * 2);
                antigo.swap(m_contagem);
                const size_t m2 = m_contagem.size() - 1;
                // The keys are all different, so the first free slot will do and no comparison is
                // needed.
                for (const Contagem& a : antigo)
                    if (a.chave != kVazio)
                        for (size_t j = espalha(a.chave) & m2;; j = (j + 1) & m2)
                            if (m_contagem[j].chave == kVazio) {
                                m_contagem[j] = a;
                                break;
                            }
            }
            break;
        }
    }
}

// Includes lines already flushed to disk. An unknown code ends at a free slot and gives 0; this
// holds because codes are not removed one by one.
int TOrtaTXTClass::LinhasDoRegistro(const char* registro) const {
    const std::uint64_t k = chaveDe(registro, std::strlen(registro));
    const size_t mascara = m_contagem.size() - 1;
    for (size_t h = espalha(k) & mascara;; h = (h + 1) & mascara) {
        const Contagem& c = m_contagem[h];
        if (c.chave == k)
            return c.linhas;
        if (c.chave == kVazio)
            return 0;
    }
}

// Unpacks the keys in the order in which the codes first appeared. A code longer than seven bytes
// comes back cut to seven.
QStringList TOrtaTXTClass::RegistrosGravados() const {
    QStringList out;
    for (std::uint64_t k : m_ordem) {
        const auto n = static_cast<int>(k >> 56);
        QByteArray cod(n, Qt::Uninitialized);
        for (int i = 0; i < n; ++i)
            cod[i] = static_cast<char>((k >> (8 * i)) & 0xFF);
        out << ortaga::fiscal::sped::fromWindows1252(cod);
    }
    return out;
}

void TOrtaTXTClass::ZeraContagem() {
    std::fill(m_contagem.begin(), m_contagem.end(), Contagem());
    m_ordem.clear();
    // Without this, the next line with the same code would take the shortcut and add to a slot now
    // marked free, so the code would not enter the table.
    m_ultimaChave = kVazio;
    m_gravadas = 0;
}

// ---- TOrtaTXTClass: checks and file

QString TOrtaTXTClass::FormatMsg(const QString& Msg, const QStringList& Fmt) {
    // Fills each "%s" in turn, with nothing where arguments run out: "%s: %s" with only "A" gives
    // "A: ". Inserted text is not scanned again, so a "%s" inside it stays.
    QString out;
    int k = 0;
    for (int i = 0; i < Msg.size(); ++i) {
        if (Msg.at(i) == u'%' && i + 1 < Msg.size() && Msg.at(i + 1) == u's') {
            out += k < Fmt.size() ? Fmt.at(k) : QString();
            ++k;
            ++i;
        } else {
            out += Msg.at(i);
        }
    }
    return out;
}

// Only reports: after a failed check the caller goes on, unless the handler itself throws.
void TOrtaTXTClass::Check(bool Condicao, const QString& Msg) {
    if (!Condicao)
        AssignError(Msg);
}

void TOrtaTXTClass::Check(bool Condicao, const QString& Msg, const QStringList& Fmt) {
    if (!Condicao)
        AssignError(FormatMsg(Msg, Fmt));
}

void TOrtaTXTClass::Check(bool Condicao, const QString& Msg, std::initializer_list<QString> Fmt) {
    if (!Condicao)
        AssignError(FormatMsg(Msg, Fmt));
}

void TOrtaTXTClass::AssignError(const QString& MsnError) {
    // Without a handler the message is dropped.
    if (FOnError)
        FOnError(MsnError);
}

namespace {
[[noreturn]] void falhaGravacao(const QString& nome, const QString& motivo) {
    throw EOrtaTXTClassErro(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(nome, motivo));
}
} // namespace

void TOrtaTXTClass::WriteBuffer() {
    if (FNomeArquivo.isEmpty())
        throw EOrtaTXTClassErro(QStringLiteral("\"NomeArquivo\" não especificado"));
    const size_t n = FConteudo.m_tamanho;
    if (m_saida) {
        m_saida->Acrescenta(FConteudo.m_dados.get(), n);
    } else {
        // Opened for append, so each flush continues the file; Reset is what removes an earlier
        // one. A write shorter than asked for counts as a failure.
        QFile f(FNomeArquivo);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
            falhaGravacao(FNomeArquivo, f.errorString());
        if (n > 0 && f.write(FConteudo.m_dados.get(), static_cast<qint64>(n)) != static_cast<qint64>(n))
            falhaGravacao(FNomeArquivo, f.errorString());
        f.close();
    }
    // Reached only when the bytes were accepted, so an exception above leaves the lines in memory.
    // With no line limit they also stay there for the caller.
    if (FLinhasBuffer > 0)
        FConteudo.clear();
}

// ---- TArquivoTXT

// Full blocks wait in `cheios` for the thread, which writes them in order and gives them back in `livres`.
// After the first failed write nothing more is written; its reason waits in `erro`.
struct TArquivoTXT::Gravacao {
    // Four blocks here and the one TArquivoTXT is filling make five in circulation, which bounds
    // the memory however slow the disk is.
    static constexpr size_t kBlocos = 4;

    explicit Gravacao(QFile& destino) : arquivo(destino) {
        for (size_t i = 0; i < kBlocos; ++i)
            livres.emplace_back(new char[kBloco]);
        // Started last, because the thread uses the lists, the mutex and the signal at once.
        linha = std::thread([this] { grava(); });
    }
    ~Gravacao() {
        {
            const std::lock_guard trava(mutex);
            parar = true;
        }
        sinal.notify_all();
        // A std::thread destroyed while still joinable ends the program, so the destructor has to
        // wait for it.
        linha.join();
    }

    void grava() {
        std::unique_lock trava(mutex);
        for (;;) {
            sinal.wait(trava, [&] { return !cheios.empty() || parar; });
            if (parar)
                return; // dropped without Fecha: what is still queued is lost
            auto [bloco, n] = std::move(cheios.front());
            cheios.pop_front();
            const bool falhou = !erro.isEmpty();
            // The disk write runs without the lock, so the producer can queue and fetch blocks
            // meanwhile.
            trava.unlock();
            QString motivo;
            if (!falhou && n > 0 &&
                arquivo.write(bloco.get(), static_cast<qint64>(n)) != static_cast<qint64>(n))
                motivo = arquivo.errorString();
            trava.lock();
            if (!motivo.isEmpty() && erro.isEmpty())
                erro = motivo;
            // The block goes back even after a failed write; otherwise troca could wait for a free
            // one forever.
            livres.push_back(std::move(bloco));
            // Lowered only after the write. The queue is already empty while the last block is
            // being written, so espera cannot go by the queue.
            --pendentes;
            sinal.notify_all();
        }
    }

    // Queues `bloco` with `n` bytes; returns an empty block, waiting for one when all are queued.
    std::unique_ptr<char[]> troca(std::unique_ptr<char[]> bloco, size_t n) {
        std::unique_lock trava(mutex);
        cheios.emplace_back(std::move(bloco), n);
        ++pendentes;
        sinal.notify_all();
        // One signal serves the waits of the thread, of troca and of espera, so notify_all is used
        // and each waiter tests its own condition.
        sinal.wait(trava, [&] { return !livres.empty(); });
        std::unique_ptr<char[]> livre = std::move(livres.back());
        livres.pop_back();
        return livre;
    }

    // Waits until every queued block is written; the reason of a failed write, if any.
    QString espera() {
        std::unique_lock trava(mutex);
        sinal.wait(trava, [&] { return pendentes == 0; });
        return erro;
    }

    QString falha() {
        const std::lock_guard trava(mutex);
        return erro;
    }

    QFile& arquivo;
    std::mutex mutex;
    std::condition_variable sinal;
    std::deque<std::pair<std::unique_ptr<char[]>, size_t>> cheios;
    std::vector<std::unique_ptr<char[]>> livres;
    size_t pendentes = 0;
    QString erro;
    bool parar = false;
    std::thread linha;
};

TArquivoTXT::TArquivoTXT(const QString& nome)
    : m_arquivo(std::make_unique<QFile>(nome)), m_bloco(new char[kBloco]) {
    if (!m_arquivo->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        falhaGravacao(nome, m_arquivo->errorString());
    m_aberto = true;
}

// Defined here because Gravacao must be a complete type where it is destroyed. Blocks not yet
// written are lost unless Fecha ran first.
TArquivoTXT::~TArquivoTXT() = default;

void TArquivoTXT::Acrescenta(const char* dados, size_t n) {
    if (!m_aberto)
        falhaGravacao(m_arquivo->fileName(), QStringLiteral("o arquivo já foi concluído"));
    // Splits the data over as many blocks as it needs. Envia returns with m_usado at 0, so there
    // is room again for the next turn.
    while (n > 0) {
        const size_t k = std::min(n, kBloco - m_usado);
        std::memcpy(m_bloco.get() + m_usado, dados, k);
        m_usado += k;
        dados += k;
        n -= k;
        if (m_usado == kBloco)
            Envia();
    }
}

void TArquivoTXT::Envia() {
    // Small files need no thread: it starts with the first full block.
    if (m_gravacao) {
        // A failed write in the thread is noticed here at a later block, not at the call that
        // supplied the data.
        const QString erro = m_gravacao->falha();
        if (!erro.isEmpty())
            falhaGravacao(m_arquivo->fileName(), erro);
        m_bloco = m_gravacao->troca(std::move(m_bloco), m_usado);
        m_usado = 0;
        return;
    }
    try {
        // If no thread can be started m_gravacao stays empty, so the next full block tries again.
        m_gravacao = std::make_unique<Gravacao>(*m_arquivo);
    } catch (const std::system_error&) {
        // No thread to be had: the block is written here.
        if (m_arquivo->write(m_bloco.get(), static_cast<qint64>(m_usado)) != static_cast<qint64>(m_usado))
            falhaGravacao(m_arquivo->fileName(), m_arquivo->errorString());
        m_usado = 0;
        return;
    }
    m_bloco = m_gravacao->troca(std::move(m_bloco), m_usado);
    m_usado = 0;
}

void TArquivoTXT::Fecha() {
    if (!m_aberto)
        return;
    // Cleared before any work, so a second call does nothing even if this one throws, and
    // Acrescenta refuses further data.
    m_aberto = false;
    QString erro;
    if (m_gravacao) {
        if (m_usado > 0)
            m_bloco = m_gravacao->troca(std::move(m_bloco), m_usado);
        // The wait must come before the reset, because the destructor drops what is still queued.
        // After the reset the thread is gone and the file can be closed.
        erro = m_gravacao->espera();
        m_gravacao.reset();
    } else if (m_usado > 0 && m_arquivo->write(m_bloco.get(), static_cast<qint64>(m_usado)) !=
                                  static_cast<qint64>(m_usado)) {
        erro = m_arquivo->errorString();
    }
    m_usado = 0;
    if (!erro.isEmpty()) {
        m_arquivo->close();
        falhaGravacao(m_arquivo->fileName(), erro);
    }
    m_arquivo->close();
    // Closing can fail by itself, so the error is looked at once more afterwards.
    if (m_arquivo->error() != QFileDevice::NoError)
        falhaGravacao(m_arquivo->fileName(), m_arquivo->errorString());
}

void TOrtaTXTClass::LoadFromFile() {
    if (FNomeArquivo.isEmpty())
        throw EOrtaTXTClassErro(QStringLiteral("\"Nome do Arquivo\" não especificado"));
    QFile f(FNomeArquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw EOrtaTXTClassErro(
            QStringLiteral("Não foi possível ler o arquivo \"%1\": %2").arg(FNomeArquivo, f.errorString()));
    // Splitting at LF accepts both LF and CR LF endings. A final line break leaves an empty last
    // element, which is not a line: "A", LF, "B", LF gives three parts, and the third is removed.
    QList<QByteArray> linhas = f.readAll().split('\n');
    if (!linhas.isEmpty() && linhas.back().isEmpty())
        linhas.removeLast();
    // The old lines go only after the file was read, so a file that cannot be opened leaves them
    // in place.
    FConteudo.clear();
    for (QByteArray& l : linhas) {
        if (l.endsWith('\r'))
            l.chop(1);
        char* p = FConteudo.reserva(static_cast<size_t>(l.size()) + 2);
        std::memcpy(p, l.constData(), static_cast<size_t>(l.size()));
        p[l.size()] = '\r';
        p[l.size() + 1] = '\n';
        // The bytes are copied without decoding, and the register counts are left alone because
        // the lines do not go through Armazena.
        FConteudo.m_tamanho += static_cast<size_t>(l.size()) + 2;
        ++FConteudo.m_linhas;
    }
}

// Starts a new output: lines, counts and the file on disk go, while the file name, delimiter, mask
// and line limit stay.
void TOrtaTXTClass::Reset() {
    FConteudo.clear();
    ZeraContagem();
    LeSeparadores();
    if (!FNomeArquivo.isEmpty() && QFile::exists(FNomeArquivo))
        QFile::remove(FNomeArquivo);
}

void TOrtaTXTClass::SetLinhasBuffer(int AValue) {
    // Zero, also used for negative values, turns automatic flushing off. A limit below the current
    // number of lines takes effect with the next stored line.
    FLinhasBuffer = AValue < 0 ? 0 : AValue;
}

} // namespace ortaga::fiscal::sped
