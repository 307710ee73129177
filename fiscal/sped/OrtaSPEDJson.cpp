#include "OrtaSPEDJson.h"

#include <QJsonDocument>

#include <algorithm>
#include <charconv>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif
#include <sys/mman.h>
#include <unistd.h>

namespace ortaga::fiscal::sped::json {

namespace {

bool continuacao(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

int hex(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The four hex digits of a \u escape at `p` (after the "u"); -1 when they are not.
int unidade(const char* p) {
    int v = 0;
    for (int k = 0; k < 4; ++k) {
        const int h = hex(p[k]);
        if (h < 0)
            return -1;
        v = v * 16 + h;
    }
    return v;
}

using detalhe::prefixo;

// Bytes a string goes on over without a second look (printable ASCII but the quote and the backslash).
struct Tabelas {
    bool simples[256] = {};
    constexpr Tabelas() {
        for (int c = 0x20; c < 0x80; ++c)
            simples[c] = c != '"' && c != '\\';
    }
};
constexpr Tabelas kTabelas;

using detalhe::espalhaNome;

// Flags (the high bit of each byte) on the bytes of `w` equal to `c`; the lowest flag is exact.
constexpr std::uint64_t kUm = 0x0101010101010101ull, kAlto = 0x8080808080808080ull;
inline std::uint64_t iguais(std::uint64_t w, unsigned char c) {
    const std::uint64_t x = w ^ (kUm * c);
    return (x - kUm) & ~x & kAlto;
}

// Short plain texts repeat from one document to the next (codes, units, CFOPs, item numbers): the same
// bytes give back one shared QString instead of a new one each time.
QString textoCurto(const char* p, std::size_t n) {
    struct Guardado {
        std::uint64_t chave = 0;
        QString texto;
    };
    // Initial-exec: the library is linked into programs, never loaded later, so the table is one load away.
    [[gnu::tls_model("initial-exec")]] thread_local Guardado guardados[512];
    const std::uint64_t chave = prefixo(p, n) | std::uint64_t(n) << 56;
    Guardado& g = guardados[(chave * 0x9E3779B97F4A7C15ull) >> 55];
    if (g.chave != chave) {
        g.texto = QString::fromLatin1(p, static_cast<qsizetype>(n));
        g.chave = chave;
    }
    return g.texto;
}

// Objects with more members than this are searched whole, without checking for repeated names.
constexpr std::int32_t kMembrosVerificados = 32;

} // namespace

// ---- the reader

[[gnu::always_inline]] inline void Documento::espacos() {
    while (m_i < m_n) {
        const char c = m_p[m_i];
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t')
            return;
        ++m_i;
    }
}

bool Documento::le(QByteArrayView texto, bool textoDoQt) {
    m_chavesComEscape = textoDoQt;
    m_p = texto.data();
    m_n = static_cast<std::size_t>(texto.size());
    m_i = 0;
    m_nos.clear();
    // Offsets are kept in 32 bits.
    if (m_n >= 0xFFFFFFFFu) {
        m_nos.clear();
        return false;
    }
    espacos();
    if (!valor(textoDoQt ? kProfundidadeDoQt : kProfundidadeMaxima)) {
        m_nos.clear();
        return false;
    }
    espacos();
    if (m_i != m_n) {
        m_nos.clear();
        return false;
    }
    return true;
}

bool Documento::valor(int profundidade) {
    if (m_i >= m_n)
        return false;
    const auto indice = static_cast<std::int32_t>(m_nos.size());
    m_nos.emplace_back();
    const char c = m_p[m_i];
    switch (c) {
    case '{':
    case '[': {
        if (profundidade <= 0)
            return false;
        const bool objeto = c == '{';
        const char fecha = objeto ? '}' : ']';
        m_nos[indice].tipo = objeto ? Objeto : Lista;
        ++m_i;
        espacos();
        if (m_i < m_n && m_p[m_i] == fecha) {
            ++m_i;
            m_nos[indice].fim = m_nos[indice].dica = indice + 1;
            return true;
        }
        for (;;) {
            espacos();
            std::uint32_t chave = 0, tamanhoChave = 0;
            if (objeto) {
                bool barra = false, ascii = true;
                if (m_i >= m_n || m_p[m_i] != '"' || !texto(chave, tamanhoChave, barra, ascii) ||
                    (barra && !m_chavesComEscape))
                    return false;
                espacos();
                if (m_i >= m_n || m_p[m_i] != ':')
                    return false;
                ++m_i;
                espacos();
            }
            const auto membro = static_cast<std::int32_t>(m_nos.size());
            if (!valor(profundidade - 1))
                return false;
            m_nos[membro].chave = chave;
            m_nos[membro].tamanhoChave = tamanhoChave;
            m_nos[membro].prefixo = objeto ? prefixo(m_p + chave, tamanhoChave) : 0;
            espacos();
            if (m_i >= m_n)
                return false;
            if (m_p[m_i] == ',') {
                ++m_i;
                continue;
            }
            if (m_p[m_i] != fecha)
                return false;
            ++m_i;
            break;
        }
        m_nos[indice].fim = static_cast<std::int32_t>(m_nos.size());
        m_nos[indice].dica = indice + 1;
        if (objeto)
            marcaRepetidas(indice);
        return true;
    }
    case '"': {
        No& no = m_nos[indice];
        no.tipo = Texto;
        no.fim = indice + 1;
        std::uint32_t inicio = 0, tamanho = 0;
        bool barra = false, ascii = true;
        if (!texto(inicio, tamanho, barra, ascii))
            return false;
        No& mesmo = m_nos[indice];
        mesmo.inicio = inicio;
        mesmo.tamanho = tamanho;
        mesmo.escapes = barra;
        mesmo.ascii = ascii;
        return true;
    }
    case 't':
    case 'f':
    case 'n': {
        static constexpr std::pair<const char*, Tipo> literais[] = {
            {"true", Verdadeiro}, {"false", Falso}, {"null", Nulo}};
        for (const auto& [palavra, tipo] : literais) {
            const std::size_t n = std::strlen(palavra);
            if (m_n - m_i >= n && std::memcmp(m_p + m_i, palavra, n) == 0) {
                m_i += n;
                m_nos[indice].tipo = tipo;
                m_nos[indice].fim = indice + 1;
                return true;
            }
        }
        return false;
    }
    default:
        m_nos[indice].fim = indice + 1;
        return numeroNo(m_nos[indice]);
    }
}

void Documento::marcaRepetidas(std::int32_t objeto) {
    No& o = m_nos[static_cast<std::size_t>(objeto)];
    // A bit per name's hash: a name whose bit is not set is not there at all. Beside it, up to
    // kMembrosVerificados names, only a name whose bit (of 256) is already set is compared with the ones
    // before it.
    std::uint64_t filtro = 0;
    std::uint64_t vistos[4] = {};
    std::int32_t n = 0;
    bool repetidas = false;
    for (std::int32_t j = objeto + 1; j < o.fim; j = m_nos[j].fim, ++n) {
        const No& x = m_nos[j];
        const std::uint64_t espalhado = espalhaNome(x.prefixo, x.tamanhoChave);
        filtro |= std::uint64_t(1) << (espalhado & 63);
        if (repetidas || n >= kMembrosVerificados)
            continue;
        const unsigned h = espalhado >> 56;
        std::uint64_t& palavra = vistos[h >> 6];
        const std::uint64_t bit = std::uint64_t(1) << (h & 63);
        if (palavra & bit) {
            for (std::int32_t k = objeto + 1; k < j; k = m_nos[k].fim) {
                const No& y = m_nos[k];
                if (x.prefixo == y.prefixo && x.tamanhoChave == y.tamanhoChave &&
                    std::memcmp(m_p + x.chave, m_p + y.chave, x.tamanhoChave) == 0) {
                    repetidas = true;
                    break;
                }
            }
        }
        palavra |= bit;
    }
    o.filtro = filtro;
    o.repetidas = repetidas || n > kMembrosVerificados;
}

bool Documento::texto(std::uint32_t& inicio, std::uint32_t& tamanho, bool& barra, bool& ascii) {
    // The position in a local: the bytes read are chars, which the compiler must otherwise assume change it.
    const char* const p = m_p;
    const std::size_t n = m_n;
    std::size_t i = m_i; // given back at the end of the text (on failure the document is dropped)
    ++i;                 // the opening quote
    inicio = static_cast<std::uint32_t>(i);
    while (i < n) {
        // Eight bytes at a time while none is a quote, a backslash, a control or beyond ASCII.
        while (n - i >= 8) {
            std::uint64_t w;
            std::memcpy(&w, p + i, 8);
            constexpr std::uint64_t um = 0x0101010101010101ull, alto = 0x8080808080808080ull;
            const std::uint64_t aspas = w ^ (um * '"'), contra = w ^ (um * '\\');
            const std::uint64_t especial =
                ((aspas - um) & ~aspas) | ((contra - um) & ~contra) | (w - um * 0x20) | w;
            if (especial & alto) {
                // The lowest flag marks the first such byte exactly (borrows only run upwards).
                i += static_cast<std::size_t>(__builtin_ctzll(especial & alto) >> 3);
                break;
            }
            i += 8;
        }
        if (i >= n)
            break;
        const auto c = static_cast<unsigned char>(p[i]);
        if (kTabelas.simples[c]) {
            ++i;
            continue;
        }
        if (c == '"') {
            tamanho = static_cast<std::uint32_t>(i) - inicio;
            m_i = i + 1;
            return true;
        }
        if (c < 0x20)
            return false; // a raw control character: QJsonDocument decides
        if (c < 0x80 && c != '\\') {
            ++i;
            continue;
        }
        if (c == '\\') {
            barra = true;
            if (i + 1 >= n)
                return false;
            const char e = p[i + 1];
            if (e != 'u') {
                if (!std::strchr("\"\\/bfnrt", e) || e == 0)
                    return false;
                i += 2;
                continue;
            }
            // Each \\u escape is one UTF-16 unit, as QJsonDocument takes it (a lone surrogate half too).
            if (n - i < 6 || unidade(p + i + 2) < 0)
                return false;
            i += 6;
            continue;
        }
        // UTF-8 beyond ASCII: well-formed sequences only (no overlong forms, no surrogates).
        ascii = false;
        const auto b = [&](std::size_t k) { return static_cast<unsigned char>(p[i + k]); };
        std::size_t len = 0;
        if (c >= 0xC2 && c <= 0xDF)
            len = 2;
        else if (c >= 0xE0 && c <= 0xEF)
            len = 3;
        else if (c >= 0xF0 && c <= 0xF4)
            len = 4;
        else
            return false;
        if (n - i < len)
            return false;
        for (std::size_t k = 1; k < len; ++k)
            if (!continuacao(b(k)))
                return false;
        if ((c == 0xE0 && b(1) < 0xA0) || (c == 0xED && b(1) > 0x9F) || (c == 0xF0 && b(1) < 0x90) ||
            (c == 0xF4 && b(1) > 0x8F))
            return false;
        i += len;
    }
    return false;
}

bool Documento::numeroNo(No& no) {
    const std::size_t inicio = m_i;
    auto digito = [&] { return m_i < m_n && m_p[m_i] >= '0' && m_p[m_i] <= '9'; };
    bool inteiro = true;
    if (m_i < m_n && m_p[m_i] == '-')
        ++m_i;
    if (!digito())
        return false;
    if (m_p[m_i] == '0') {
        ++m_i;
    } else {
        while (digito())
            ++m_i;
    }
    if (m_i < m_n && m_p[m_i] == '.') {
        inteiro = false;
        ++m_i;
        if (!digito())
            return false;
        while (digito())
            ++m_i;
    }
    if (m_i < m_n && (m_p[m_i] == 'e' || m_p[m_i] == 'E')) {
        inteiro = false;
        ++m_i;
        if (m_i < m_n && (m_p[m_i] == '+' || m_p[m_i] == '-'))
            ++m_i;
        if (!digito())
            return false;
        while (digito())
            ++m_i;
    }
    no.inicio = static_cast<std::uint32_t>(inicio);
    no.tamanho = static_cast<std::uint32_t>(m_i - inicio);
    const char* p = m_p + inicio;
    if (inteiro) {
        std::int64_t v = 0;
        const auto r = std::from_chars(p, p + no.tamanho, v);
        if (r.ec == std::errc() && r.ptr == p + no.tamanho) {
            no.tipo = Inteiro;
            no.inteiro = v;
            return true;
        }
    }
    // As QJsonDocument reads it; a number it cannot hold (1e400) is its to report.
    bool ok = false;
    const double d = QByteArray::fromRawData(p, static_cast<qsizetype>(no.tamanho)).toDouble(&ok);
    if (!ok)
        return false;
    no.tipo = Real;
    no.real = d;
    return true;
}

void Documento::antecipa() const {
    const char* p = reinterpret_cast<const char*>(m_nos.data());
    const std::size_t n = m_nos.size() * sizeof(No);
    for (std::size_t i = 0; i < n; i += 64)
        __builtin_prefetch(p + i);
}

// ---- values

QJsonValue Valor::numero() const {
    if (!m_doc)
        return QJsonValue();
    const Documento::No& no = m_doc->m_nos[m_i];
    if (no.tipo == Documento::Inteiro)
        return QJsonValue(static_cast<qint64>(no.inteiro));
    if (no.tipo == Documento::Real)
        return QJsonValue(no.real);
    return QJsonValue();
}

QString Valor::toString() const {
    if (!isString())
        return QString();
    const Documento::No& no = m_doc->m_nos[m_i];
    const char* p = m_doc->m_p + no.inicio;
    const auto n = static_cast<qsizetype>(no.tamanho);
    if (!no.escapes && no.ascii)
        return n > 0 && n <= 7 ? textoCurto(p, static_cast<std::size_t>(n)) : QString::fromLatin1(p, n);
    if (!no.escapes)
        return QString::fromUtf8(p, n);
    // Runs of plain bytes as UTF-8, each escape as the character or UTF-16 unit it names.
    QString t;
    t.reserve(n);
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < n;) {
        if (p[i] != '\\') {
            ++i;
            continue;
        }
        if (i > inicio)
            t.append(QString::fromUtf8(p + inicio, i - inicio));
        const char e = p[i + 1];
        switch (e) {
        case 'b':
            t.append(QChar(u'\b'));
            break;
        case 'f':
            t.append(QChar(u'\f'));
            break;
        case 'n':
            t.append(QChar(u'\n'));
            break;
        case 'r':
            t.append(QChar(u'\r'));
            break;
        case 't':
            t.append(QChar(u'\t'));
            break;
        case 'u':
            t.append(QChar(static_cast<char16_t>(unidade(p + i + 2))));
            i += 4;
            break;
        default: // '"', '\\', '/'
            t.append(QLatin1Char(e));
            break;
        }
        i += 2;
        inicio = i;
    }
    if (n > inicio)
        t.append(QString::fromUtf8(p + inicio, n - inicio));
    return t;
}

Valor Valor::procura(QLatin1StringView chave, std::uint64_t pre) const {
    const auto& nos = m_doc->m_nos;
    const Documento::No& o = nos[m_i];
    const auto n = static_cast<std::uint32_t>(chave.size());
    auto igual = [&](const Documento::No& membro) {
        return membro.prefixo == pre && membro.tamanhoChave == n &&
               (n <= 8 || std::memcmp(m_doc->m_p + membro.chave + 8, chave.data() + 8, n - 8) == 0);
    };
    if (o.repetidas) {
        // The last of the same name counts, as in QJsonDocument.
        int achado = -1;
        for (int j = m_i + 1; j < o.fim; j = nos[j].fim)
            if (igual(nos[j]))
                achado = j;
        return achado < 0 ? Valor() : Valor(m_doc, achado);
    }
    // Names are mostly asked for in the order they were written: start after the last one found.
    for (int j = o.dica; j < o.fim; j = nos[j].fim)
        if (igual(nos[j])) {
            o.dica = nos[j].fim;
            return Valor(m_doc, j);
        }
    for (int j = m_i + 1; j < o.dica; j = nos[j].fim)
        if (igual(nos[j])) {
            o.dica = nos[j].fim;
            return Valor(m_doc, j);
        }
    return Valor();
}

bool Valor::contains(QLatin1StringView chave) const {
    return !value(chave).isUndefined();
}

std::optional<NumeroExato> numeroAscii(const Valor& v) {
    QByteArrayView b;
    if (!v.textoAscii(b))
        return std::nullopt;
    // The blanks QString::trimmed drops in ASCII.
    auto branco = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!b.isEmpty() && branco(b.front()))
        b = b.sliced(1);
    while (!b.isEmpty() && branco(b.back()))
        b.chop(1);
    // Read as NumeroExato::parse reads it: a sign, up to 18 digits after the zeros in front, one point or
    // comma.
    const char* p = b.data();
    const qsizetype n = b.size();
    qsizetype i = 0;
    bool negativo = false;
    if (i < n && (p[i] == '-' || p[i] == '+'))
        negativo = p[i++] == '-';
    std::uint64_t valor = 0;
    int digitos = 0, casas = 0;
    bool ponto = false, algum = false;
    for (; i < n; ++i) {
        const char c = p[i];
        if (c >= '0' && c <= '9') {
            algum = true;
            if (valor == 0 && c == '0' && !ponto)
                continue;
            if (++digitos > 18)
                return std::nullopt;
            valor = valor * 10 + static_cast<unsigned>(c - '0');
            if (ponto)
                ++casas;
        } else if ((c == '.' || c == ',') && !ponto) {
            ponto = true;
        } else {
            return std::nullopt;
        }
    }
    if (!algum)
        return std::nullopt;
    const auto s = static_cast<std::int64_t>(valor);
    return NumeroExato::fromRaw(negativo ? -s : s, casas);
}

// ---- the mapped input

Entrada::Entrada(QFile& f) : m_arquivo(f) {
    if (f.size() > 0)
        m_mapa = f.map(0, f.size());
    if (!m_mapa)
        m_copia = f.readAll();
}

Entrada::~Entrada() {
    if (m_mapa)
        m_arquivo.unmap(m_mapa);
}

QByteArrayView Entrada::bytes() const {
    return m_mapa ? QByteArrayView(reinterpret_cast<const char*>(m_mapa), m_arquivo.size())
                  : QByteArrayView(m_copia);
}

void Entrada::descarta(qsizetype ate) const {
    if (!m_mapa)
        return;
    const qsizetype pagina = sysconf(_SC_PAGESIZE);
    const qsizetype n = ate / pagina * pagina;
    if (n > 0)
        posix_madvise(m_mapa, static_cast<size_t>(n), POSIX_MADV_DONTNEED);
}

// ---- the list of documents

namespace {

class Varredura {
public:
    Varredura(QByteArrayView t, QByteArrayView chave, const std::function<void(qsizetype)>& lido)
        : p(t.data()), n(t.size()), m_chave(chave), m_lido(lido) {}

    std::optional<Lista> lista() {
        Lista achada;
        int vezes = 0;
        espacos();
        if (!consome('{'))
            return std::nullopt;
        espacos();
        if (consome('}'))
            return std::nullopt;
        for (;;) {
            espacos();
            const qsizetype inicioChave = i;
            if (!texto())
                return std::nullopt;
            const QByteArrayView chave(p + inicioChave + 1, i - inicioChave - 2);
            if (chave.contains('\\'))
                return std::nullopt;
            espacos();
            if (!consome(':'))
                return std::nullopt;
            espacos();
            if (chave == m_chave) {
                ++vezes;
                if (i >= n || p[i] != '[' || !elementos(achada))
                    return std::nullopt;
            } else if (!valor()) {
                return std::nullopt;
            }
            espacos();
            if (consome(','))
                continue;
            if (consome('}'))
                break;
            return std::nullopt;
        }
        if (vezes != 1)
            return std::nullopt;
        return achada;
    }

private:
    void espacos() {
        while (i < n && (p[i] == ' ' || p[i] == '\t' || p[i] == '\n' || p[i] == '\r'))
            ++i;
    }
    bool consome(char c) {
        if (i < n && p[i] == c) {
            ++i;
            return true;
        }
        return false;
    }
    bool texto() {
        if (!consome('"'))
            return false;
        while (i < n) {
            while (n - i >= 8) {
                std::uint64_t w;
                std::memcpy(&w, p + i, 8);
                const std::uint64_t m = iguais(w, '"') | iguais(w, '\\');
                if (m) {
                    i += static_cast<qsizetype>(__builtin_ctzll(m) >> 3);
                    break;
                }
                i += 8;
            }
            if (i >= n)
                break;
            const auto c = static_cast<unsigned char>(p[i++]);
            if (kTabelas.simples[c])
                continue;
            if (c == '\\')
                ++i;
            else if (c == '"')
                return true;
        }
        return false;
    }
    // One value of any kind: strings are skipped whole, brackets are counted.
    bool valor() {
        if (i >= n)
            return false;
        if (p[i] == '"')
            return texto();
        if (p[i] == '{' || p[i] == '[')
            return aninhado();
        const qsizetype inicio = i;
        while (i < n && p[i] != ',' && p[i] != '}' && p[i] != ']' && p[i] != ' ' && p[i] != '\t' &&
               p[i] != '\n' && p[i] != '\r')
            ++i;
        return i > inicio;
    }
    // From an opening bracket to just past the one that closes it, brackets of any kind counted alike and
    // strings skipped (a backslash inside one skips the byte after it).
    bool aninhado() {
        int nivel = 0;
        bool dentro = false; // inside a string at `i`
#if defined(__x86_64__)
        // The same walk with 32-byte compares and a carry-less product for the parity, where the processor
        // has them.
        static const bool avx2 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("pclmul");
        if (avx2 && blocosAvx2(nivel, dentro))
            return true;
#endif
#if defined(__SSE2__)
        // Sixty-four bytes at a time: the quotes give the bytes inside strings (the running parity of the
        // quotes before each byte), and the brackets outside them are counted in order. A block holding a
        // backslash goes byte by byte.
        while (n - i >= 64) {
            std::uint64_t aspas = 0, barras = 0, abre = 0, fecha = 0;
            for (int k = 0; k < 4; ++k) {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 16 * k));
                auto bits = [&](char c) {
                    return static_cast<std::uint64_t>(static_cast<std::uint16_t>(
                               _mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(c)))))
                           << (16 * k);
                };
                aspas |= bits('"');
                barras |= bits('\\');
                abre |= bits('{') | bits('[');
                fecha |= bits('}') | bits(']');
            }
            if (barras) {
                if (blocoAPasso(nivel, dentro))
                    return true;
                continue;
            }
            std::uint64_t emTexto = aspas;
            emTexto ^= emTexto << 1;
            emTexto ^= emTexto << 2;
            emTexto ^= emTexto << 4;
            emTexto ^= emTexto << 8;
            emTexto ^= emTexto << 16;
            emTexto ^= emTexto << 32;
            if (contaBloco(emTexto, abre, fecha, nivel, dentro))
                return true;
        }
#endif
        while (i < n)
            if (passo(nivel, dentro))
                return true;
        return false;
    }
#if defined(__x86_64__)
    // The blocks of 64 bytes of `aninhado` while there are any; true when one closed the outermost bracket.
    [[gnu::target("avx2,pclmul")]] bool blocosAvx2(int& nivel, bool& dentro) {
        const __m256i aspa = _mm256_set1_epi8('"'), barra = _mm256_set1_epi8('\\'),
                      minuscula = _mm256_set1_epi8(0x20), abreAlguma = _mm256_set1_epi8('{'),
                      fechaAlguma = _mm256_set1_epi8('}');
        while (n - i >= 64) {
            std::uint64_t aspas = 0, barras = 0, abre = 0, fecha = 0;
            for (int k = 0; k < 2; ++k) {
                const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i + 32 * k));
                // '[' and '{' (and ']' and '}') differ only in the bit 0x20.
                const __m256i m = _mm256_or_si256(v, minuscula);
                const auto bits = [](int mascara, int metade) {
                    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(mascara)) << (32 * metade);
                };
                aspas |= bits(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v, aspa)), k);
                barras |= bits(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v, barra)), k);
                abre |= bits(_mm256_movemask_epi8(_mm256_cmpeq_epi8(m, abreAlguma)), k);
                fecha |= bits(_mm256_movemask_epi8(_mm256_cmpeq_epi8(m, fechaAlguma)), k);
            }
            if (barras) {
                if (blocoAPasso(nivel, dentro))
                    return true;
                continue;
            }
            // Running parity of the quotes: the product by all ones without carries.
            const std::uint64_t emTexto = static_cast<std::uint64_t>(
                _mm_cvtsi128_si64(_mm_clmulepi64_si128(_mm_set_epi64x(0, static_cast<long long>(aspas)),
                                                       _mm_set1_epi8(static_cast<char>(0xFF)), 0)));
            if (contaBloco(emTexto, abre, fecha, nivel, dentro))
                return true;
        }
        return false;
    }
#endif
    // A block of 64 bytes holding a backslash, byte by byte; true when it closed the outermost bracket.
    bool blocoAPasso(int& nivel, bool& dentro) {
        const qsizetype ate = i + 64;
        while (i < ate)
            if (passo(nivel, dentro))
                return true;
        return false;
    }
    // The brackets of a block of 64 bytes outside strings, in order (`emTexto`: the running parity of its
    // quotes, before the state carried in); true when one closed the outermost bracket.
    [[gnu::always_inline]] bool contaBloco(std::uint64_t emTexto, std::uint64_t abre, std::uint64_t fecha,
                                           int& nivel, bool& dentro) {
        if (dentro)
            emTexto = ~emTexto;
        for (std::uint64_t x = (abre | fecha) & ~emTexto; x; x &= x - 1) {
            const int k = __builtin_ctzll(x);
            if (abre >> k & 1) {
                ++nivel;
            } else if (--nivel == 0) {
                i += k + 1;
                return true;
            }
        }
        dentro = emTexto >> 63;
        i += 64;
        return false;
    }
    // One byte of `aninhado` (two for an escape); true when it closed the outermost bracket.
    bool passo(int& nivel, bool& dentro) {
        const char c = p[i++];
        if (dentro) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                dentro = false;
            return false;
        }
        if (c == '"')
            dentro = true;
        else if (c == '{' || c == '[')
            ++nivel;
        else if ((c == '}' || c == ']') && --nivel == 0)
            return true;
        return false;
    }
    bool elementos(Lista& l) {
        l.abre = i++;
        espacos();
        if (consome(']')) {
            l.fecha = i - 1;
            return true;
        }
        for (;;) {
            espacos();
            const qsizetype inicio = i;
            if (!valor())
                return false;
            l.elementos.emplace_back(inicio, i - inicio);
            if (m_lido && i - m_avisado >= kAviso) {
                m_avisado = i;
                m_lido(i);
            }
            espacos();
            if (consome(','))
                continue;
            if (consome(']')) {
                l.fecha = i - 1;
                return true;
            }
            return false;
        }
    }

    const char* p;
    qsizetype n;
    static constexpr qsizetype kAviso = qsizetype(8) << 20;
    QByteArrayView m_chave;
    const std::function<void(qsizetype)>& m_lido;
    qsizetype m_avisado = 0;
    qsizetype i = 0;
};

} // namespace

std::optional<Lista> achaLista(QByteArrayView texto, QByteArrayView chave,
                               const std::function<void(qsizetype ate)>& lido) {
    return Varredura(texto, chave, lido).lista();
}

QByteArray semElementos(QByteArrayView texto, const Lista& lista) {
    QByteArray resto;
    resto.reserve(texto.size() - (lista.fecha - lista.abre) + 1);
    resto.append(texto.first(lista.abre + 1));
    resto.append(texto.sliced(lista.fecha));
    return resto;
}

namespace {

// A long list is parsed by helper threads a few portions ahead of the caller, who gets the elements in
// order as before. Each helper takes the next portion nobody took, portion k going to the place k % kLotes
// of a ring; a helper that cannot parse an element stops there, and the caller then answers false after the
// elements before it, as reading them one by one does.
constexpr std::size_t kElementosParaAntecipar = 512;

class LeituraAntecipada {
public:
    LeituraAntecipada(QByteArrayView texto, const Lista& lista, const Preparo& preparo)
        : m_texto(texto), m_lista(lista), m_preparo(preparo),
          m_ajudantes(static_cast<std::size_t>(std::max(1, preparo.ajudantes))) {
        for (std::size_t b = 0; b < kLotes; ++b)
            m_lotes[b].numero = b;
    }
    ~LeituraAntecipada() {
        {
            const std::lock_guard trava(m_mutex);
            m_parar = true;
        }
        for (Lote& l : m_lotes)
            l.sinal.notify_all();
        for (std::thread& t : m_threads)
            if (t.joinable())
                t.join();
    }

    void inicia() {
        m_threads.reserve(m_ajudantes);
        for (std::size_t h = 0; h < m_ajudantes; ++h)
            m_threads.emplace_back([this] { analisa(); });
    }

    bool entrega() {
        const std::size_t total = m_lista.elementos.size();
        for (std::size_t k = 0, lote = 0; k < total; k += kPorLote, ++lote) {
            const std::size_t b = lote % kLotes;
            Lote& l = m_lotes[b];
            {
                std::unique_lock trava(m_mutex);
                l.sinal.wait(trava, [&] { return l.pronto && l.numero == lote; });
            }
            for (std::size_t j = 0; j < l.validos; ++j) {
                if (!m_preparo.prepara && j + 1 < l.validos)
                    l.docs[j + 1].antecipa();
                if (l.erros[j])
                    std::rethrow_exception(l.erros[j]);
                const auto& [inicio, tamanho] = m_lista.elementos[k + j];
                m_preparo.entrega(b * kPorLote + j, l.docs[j].raiz(), inicio + tamanho);
            }
            if (l.validos < l.quantos)
                return false;
            {
                const std::lock_guard trava(m_mutex);
                l.pronto = false;
                l.numero = lote + kLotes;
            }
            l.sinal.notify_all();
        }
        return true;
    }

private:
    static constexpr std::size_t kPorLote = 16, kLotes = Preparo::kVagas / kPorLote;
    struct Lote {
        Documento docs[kPorLote];
        std::exception_ptr erros[kPorLote];
        std::size_t quantos = 0, validos = 0;
        std::size_t numero = 0; // the portion of the list this place holds or waits for
        bool pronto = false;
        // Only the caller and the helper of this place's next portion wait on it.
        std::condition_variable sinal;
    };

    void analisa() {
        const std::size_t total = m_lista.elementos.size();
        for (;;) {
            std::size_t lote = 0;
            {
                std::unique_lock trava(m_mutex);
                // The next portion nobody took, so that a helper held up holds up one portion only.
                lote = m_proximo++;
                if (lote * kPorLote >= total)
                    return;
                Lote& l = m_lotes[lote % kLotes];
                l.sinal.wait(trava, [&] { return (!l.pronto && l.numero == lote) || m_parar; });
                if (m_parar)
                    return;
            }
            const std::size_t b = lote % kLotes;
            Lote& l = m_lotes[b];
            const std::size_t k = lote * kPorLote;
            l.quantos = std::min(kPorLote, total - k);
            l.validos = 0;
            while (l.validos < l.quantos) {
                const auto& [inicio, tamanho] = m_lista.elementos[k + l.validos];
                Documento& d = l.docs[l.validos];
                if (!d.le(m_texto.sliced(inicio, tamanho)))
                    break;
                l.erros[l.validos] = nullptr;
                if (m_preparo.prepara) {
                    try {
                        m_preparo.prepara(b * kPorLote + l.validos, d.raiz());
                    } catch (...) {
                        l.erros[l.validos] = std::current_exception();
                    }
                }
                ++l.validos;
            }
            // Once ready, the place belongs to the caller (and then to the helper of a later portion).
            const bool parou = l.validos < l.quantos;
            {
                const std::lock_guard trava(m_mutex);
                l.pronto = true;
            }
            l.sinal.notify_all();
            if (parou)
                return;
        }
    }

    QByteArrayView m_texto;
    const Lista& m_lista;
    const Preparo& m_preparo;
    const std::size_t m_ajudantes;
    Lote m_lotes[kLotes];
    std::mutex m_mutex;
    std::size_t m_proximo = 0; // the first portion no helper has taken
    bool m_parar = false;
    std::vector<std::thread> m_threads;
};

// The elements of a long list read with the helpers; nothing when the threads could not be started.
std::optional<bool> leAntecipando(QByteArrayView texto, const Lista& lista, const Preparo& preparo) {
    auto leitura = std::make_unique<LeituraAntecipada>(texto, lista, preparo);
    try {
        leitura->inicia();
    } catch (const std::system_error&) {
        return std::nullopt;
    }
    return leitura->entrega();
}

} // namespace

bool leEmPartes(QByteArrayView texto, QByteArrayView chave, bool textoDoQt,
                const std::function<bool(const Valor& raiz)>& raiz, const Preparo& preparo,
                const std::function<void(qsizetype ate)>& lido) {
    const std::optional<Lista> lista = textoDoQt ? std::nullopt : achaLista(texto, chave, lido);
    Documento doc;
    if (!lista) {
        if (!doc.le(texto, textoDoQt) || !doc.raiz().isObject())
            return false;
        raiz(doc.raiz());
        return true;
    }
    bool querLista = false;
    {
        const QByteArray resto = semElementos(texto, *lista);
        if (!doc.le(resto) || !doc.raiz().isObject())
            return false;
        querLista = raiz(doc.raiz());
    }
    if (!querLista)
        return true;
    if (lista->elementos.size() >= kElementosParaAntecipar) {
        if (auto r = leAntecipando(texto, *lista, preparo))
            return *r;
    }
    for (const auto& [inicio, tamanho] : lista->elementos) {
        if (!doc.le(texto.sliced(inicio, tamanho)))
            return false;
        if (preparo.prepara)
            preparo.prepara(0, doc.raiz());
        preparo.entrega(0, doc.raiz(), inicio + tamanho);
    }
    return true;
}

bool leEmPartes(QByteArrayView texto, QByteArrayView chave, bool textoDoQt,
                const std::function<bool(const Valor& raiz)>& raiz,
                const std::function<void(const Valor& elemento, qsizetype fim)>& elemento,
                const std::function<void(qsizetype ate)>& lido) {
    Preparo preparo;
    preparo.entrega = [&](std::size_t, const Valor& e, qsizetype fim) { elemento(e, fim); };
    return leEmPartes(texto, chave, textoDoQt, raiz, preparo, lido);
}

namespace {

QString megabytes(qint64 bytes) {
    return QString::number((bytes + 1024 * 1024 - 1) / (1024 * 1024));
}

// QJsonParseError's faults as the user reads them.
QString textoErroJson(QJsonParseError::ParseError e) {
    static const std::pair<QJsonParseError::ParseError, const char*> textos[] = {
        {QJsonParseError::UnterminatedObject, "objeto sem o \"}\" de fechamento"},
        {QJsonParseError::MissingNameSeparator, "falta \":\" depois do nome"},
        {QJsonParseError::UnterminatedArray, "lista sem o \"]\" de fechamento"},
        {QJsonParseError::MissingValueSeparator, "falta \",\" entre os valores"},
        {QJsonParseError::IllegalValue, "valor inválido"},
        {QJsonParseError::TerminationByNumber, "o texto termina no meio de um número"},
        {QJsonParseError::IllegalNumber, "número inválido"},
        {QJsonParseError::IllegalEscapeSequence, "sequência de escape inválida"},
        {QJsonParseError::IllegalUTF8String, "texto com UTF-8 inválido"},
        {QJsonParseError::UnterminatedString, "texto sem as aspas de fechamento"},
        {QJsonParseError::MissingObject, "falta um objeto"},
        {QJsonParseError::DeepNesting, "valores aninhados em níveis demais"},
        {QJsonParseError::DocumentTooLarge, "documento grande demais"},
        {QJsonParseError::GarbageAtEnd, "há texto depois do fim do documento"},
    };
    for (const auto& [erro, texto] : textos)
        if (erro == e)
            return QString::fromUtf8(texto);
    return QStringLiteral("erro %1").arg(int(e));
}

} // namespace

std::optional<QString> tamanhoRecusado(const QString& nome, qint64 bytes) {
    if (bytes <= kTamanhoMaximo)
        return std::nullopt;
    return QStringLiteral(
               "o arquivo \"%1\" tem %2 MB, acima do limite de %3 MB: divida o período em arquivos "
               "menores.")
        .arg(nome, megabytes(bytes), megabytes(kTamanhoMaximo));
}

bool compactoDoQt(QByteArrayView texto, QByteArray& compacto, QString& erro) {
    if (texto.size() > kTamanhoLeituraCompleta) {
        erro = QStringLiteral(
                   "JSON inválido ou fora do formato simples que um arquivo acima de %1 MB deve seguir "
                   "(JSON sem BOM, nomes sem sequências de escape, até %2 níveis).")
                   .arg(megabytes(kTamanhoLeituraCompleta))
                   .arg(Documento::kProfundidadeMaxima);
        return false;
    }
    QJsonParseError pe{};
    const QJsonDocument d = QJsonDocument::fromJson(texto.toByteArray(), &pe);
    if (pe.error != QJsonParseError::NoError) {
        erro =
            QStringLiteral("JSON inválido (%1 na posição %2).").arg(textoErroJson(pe.error)).arg(pe.offset);
        return false;
    }
    if (!d.isObject()) {
        erro = QStringLiteral("JSON inválido (o documento não é um objeto \"{ }\").");
        return false;
    }
    compacto = d.toJson(QJsonDocument::Compact);
    return true;
}

} // namespace ortaga::fiscal::sped::json
