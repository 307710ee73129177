#pragma once

#include "FormatoNumero.h"

#include <QByteArrayView>
#include <QFile>
#include <QJsonValue>
#include <QLatin1StringView>
#include <QString>

#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

// Reading of the JSON descriptions that the tax-file tools turn into files: a light reader that keeps the
// text where it is (values are decoded only when asked for), the input file mapped instead of copied, and
// the walk that finds the list of documents so that it can be read one document at a time.
//
// The reader takes plain JSON only (RFC 8259, nesting up to a limit, no escaped keys). Anything else is
// refused, and the caller lets QJsonDocument decide: it reports the error, or its compact text of a valid
// document goes through this reader again. Values read the way QJsonValue reads them.
namespace ortaga::fiscal::sped::json {

class Documento;

// A value of a parsed document, or "undefined" (a missing member, a member of something that is not an
// object). Valid while its document is neither parsed again nor destroyed.
class Valor {
public:
    Valor() = default;

    bool isUndefined() const { return m_doc == nullptr; }
    inline bool isNull() const;
    inline bool isBool() const;
    inline bool isString() const;
    // Numbers, as QJsonValue::isDouble (integers too).
    inline bool isDouble() const;
    inline bool isObject() const;
    inline bool isArray() const;

    // The decoded text of a string; an empty text for any other value.
    QString toString() const;
    // The bytes of a string of ASCII characters without escapes (its text as it stands); false for any
    // other value.
    inline bool textoAscii(QByteArrayView& bytes) const;
    inline bool toBool() const;
    // A number as QJsonDocument would hold it (an integer when the text has neither fraction nor exponent
    // and fits 64 bits, else a double); a null QJsonValue for anything else.
    QJsonValue numero() const;

    // Member of an object (the last one when the name repeats); undefined when there is none.
    inline Valor value(QLatin1StringView chave) const;
    bool contains(QLatin1StringView chave) const;

    // Elements of an array (none for any other value).
    class Iterador {
    public:
        Valor operator*() const { return Valor(m_doc, m_i); }
        inline Iterador& operator++();
        bool operator!=(const Iterador& o) const { return m_i != o.m_i; }

    private:
        friend class Valor;
        Iterador(const Documento* d, int i) : m_doc(d), m_i(i) {}
        const Documento* m_doc;
        int m_i;
    };
    inline Iterador begin() const;
    inline Iterador end() const;

private:
    friend class Documento;
    Valor(const Documento* d, int i) : m_doc(d), m_i(i) {}
    // `value` past its first guess; `prefixo`: the name's first eight bytes.
    Valor procura(QLatin1StringView chave, std::uint64_t prefixo) const;
    const Documento* m_doc = nullptr;
    int m_i = -1;
};

// One parsed JSON text. Parsing again reuses the storage, so reading many documents one after the other
// allocates nothing once the largest has been seen.
class Documento {
public:
    // Nesting the reader takes on its own; deeper text goes to QJsonDocument.
    static constexpr int kProfundidadeMaxima = 256;
    // Above QJsonDocument's own limit, for its compact text.
    static constexpr int kProfundidadeDoQt = 2048;

    // Parses `texto` (one value with blanks around it; the text must outlive the document). False when it
    // is not plain JSON this reader takes: nothing is kept then. `textoDoQt`: the text was written by
    // QJsonDocument::toJson, which escapes in names only quotes, backslashes and control characters (none
    // of them in a name looked up): such names are taken as written, and nesting is bounded by its limit.
    bool le(QByteArrayView texto, bool textoDoQt = false);
    Valor raiz() const { return m_nos.empty() ? Valor() : Valor(this, 0); }
    // Asks for the parsed values ahead of reading them (parsed by another thread, they are not in this
    // one's cache).
    void antecipa() const;

private:
    friend class Valor;
    enum Tipo : std::uint8_t { Nulo, Falso, Verdadeiro, Inteiro, Real, Texto, Objeto, Lista };
    struct No {
        Tipo tipo = Nulo;
        bool escapes = false;          // a text with backslash escapes
        bool ascii = true;             // a text of ASCII bytes only
        bool repetidas = false;        // an object with a name given twice (or too many to check)
        std::int32_t fim = 0;          // index after the node and everything inside it
        mutable std::int32_t dica = 0; // an object's member after the one found last
        std::uint32_t chave = 0, tamanhoChave = 0;
        std::uint64_t prefixo = 0;                // a member's first eight bytes of its name
        std::uint64_t filtro = ~std::uint64_t(0); // an object's names, a bit per hash
        std::uint32_t inicio = 0, tamanho = 0;    // a text's bytes between the quotes, a number's token
        union {
            std::int64_t inteiro;
            double real;
        };
        No() : inteiro(0) {}
    };

    bool valor(int profundidade);
    bool texto(std::uint32_t& inicio, std::uint32_t& tamanho, bool& barra, bool& ascii);
    bool numeroNo(No& no);
    void espacos();
    void marcaRepetidas(std::int32_t objeto);

    const char* m_p = nullptr;
    std::size_t m_n = 0;
    std::size_t m_i = 0;
    bool m_chavesComEscape = false;
    std::vector<No> m_nos;
};

inline bool Valor::isNull() const {
    return m_doc && m_doc->m_nos[m_i].tipo == Documento::Nulo;
}
inline bool Valor::isBool() const {
    return m_doc &&
           (m_doc->m_nos[m_i].tipo == Documento::Falso || m_doc->m_nos[m_i].tipo == Documento::Verdadeiro);
}
inline bool Valor::isString() const {
    return m_doc && m_doc->m_nos[m_i].tipo == Documento::Texto;
}
inline bool Valor::isDouble() const {
    return m_doc &&
           (m_doc->m_nos[m_i].tipo == Documento::Inteiro || m_doc->m_nos[m_i].tipo == Documento::Real);
}
inline bool Valor::isObject() const {
    return m_doc && m_doc->m_nos[m_i].tipo == Documento::Objeto;
}
inline bool Valor::isArray() const {
    return m_doc && m_doc->m_nos[m_i].tipo == Documento::Lista;
}
inline bool Valor::toBool() const {
    return m_doc && m_doc->m_nos[m_i].tipo == Documento::Verdadeiro;
}
inline bool Valor::textoAscii(QByteArrayView& bytes) const {
    if (!isString())
        return false;
    const Documento::No& no = m_doc->m_nos[m_i];
    if (no.escapes || !no.ascii)
        return false;
    bytes = QByteArrayView(m_doc->m_p + no.inicio, static_cast<qsizetype>(no.tamanho));
    return true;
}
namespace detalhe {
// A name's first eight bytes, zero-filled: most names differ there already.
inline std::uint64_t prefixo(const char* p, std::size_t n) {
    std::uint64_t v = 0;
    std::memcpy(&v, p, n < 8 ? n : 8);
    return v;
}
inline std::uint64_t espalhaNome(std::uint64_t prefixo, std::uint32_t tamanho) {
    return (prefixo ^ tamanho) * 0x9E3779B97F4A7C15ull;
}
} // namespace detalhe

// Inline, so that a name known where it is asked for has its prefix and hash worked out there; the member
// after the one found last is tried here, anything else in `procura`.
[[gnu::always_inline]] inline Valor Valor::value(QLatin1StringView chave) const {
    if (!isObject())
        return Valor();
    const auto& nos = m_doc->m_nos;
    const Documento::No& o = nos[static_cast<std::size_t>(m_i)];
    const auto n = static_cast<std::uint32_t>(chave.size());
    const std::uint64_t pre = detalhe::prefixo(chave.data(), n);
    if (!(o.filtro & (std::uint64_t(1) << (detalhe::espalhaNome(pre, n) & 63))))
        return Valor();
    if (!o.repetidas && o.dica < o.fim) {
        const Documento::No& membro = nos[static_cast<std::size_t>(o.dica)];
        if (membro.prefixo == pre && membro.tamanhoChave == n &&
            (n <= 8 || std::memcmp(m_doc->m_p + membro.chave + 8, chave.data() + 8, n - 8) == 0)) {
            const int j = o.dica;
            o.dica = membro.fim;
            return Valor(m_doc, j);
        }
    }
    return procura(chave, pre);
}

inline Valor::Iterador& Valor::Iterador::operator++() {
    m_i = m_doc->m_nos[m_i].fim;
    return *this;
}
inline Valor::Iterador Valor::begin() const {
    return isArray() ? Iterador(m_doc, m_i + 1) : Iterador(m_doc, 0);
}
inline Valor::Iterador Valor::end() const {
    return isArray() ? Iterador(m_doc, m_doc->m_nos[m_i].fim) : Iterador(m_doc, 0);
}

// The exact decimal of a short string of ASCII characters, blanks around it left out, as
// NumeroExato::parse reads it; nothing for anything else (a text that is no number included).
std::optional<NumeroExato> numeroAscii(const Valor& v);

// The input file mapped, not copied: pages already read can be handed back, so that a large period stays
// small in memory. Files that cannot be mapped (empty, a pipe) are read whole.
class Entrada {
public:
    explicit Entrada(QFile& f);
    ~Entrada();
    Entrada(const Entrada&) = delete;
    Entrada& operator=(const Entrada&) = delete;

    QByteArrayView bytes() const;
    // Pages before `ate` are not needed again for now.
    void descarta(qsizetype ate) const;

private:
    QFile& m_arquivo;
    uchar* m_mapa = nullptr;
    QByteArray m_copia;
};

// Where a list of the top-level object sits in the input: the array's brackets and each element's bytes.
// Found by a light walk; the bytes are still read by the reader afterwards.
struct Lista {
    qsizetype abre = -1;  // '['
    qsizetype fecha = -1; // ']'
    std::vector<std::pair<qsizetype, qsizetype>> elementos;
};

// The list under `chave` of the top-level object of `texto`; nothing when the text is not plain enough to
// be split safely (the member missing or repeated, an escaped key, broken brackets): it is then read whole.
// `lido`, when given, learns every few megabytes how far the walk has gone.
std::optional<Lista> achaLista(QByteArrayView texto, QByteArrayView chave,
                               const std::function<void(qsizetype ate)>& lido = {});

// `texto` without the elements of `lista` (an empty list in its place).
QByteArray semElementos(QByteArrayView texto, const Lista& lista);

// Reads a description whose top-level object holds a long list under `chave`: `raiz` gets the object with
// that list empty and answers whether the list is wanted; `elemento` then gets each element in order, with
// the offset in `texto` where it ends; `lido` learns how far the walk that finds the elements has gone. A
// text without such a list goes to `raiz` whole. False, at any point,
// when the text is not plain JSON for this reader (the callbacks may have run for a part of it); exceptions
// of the callbacks pass through. `textoDoQt` as in Documento::le (the text is then read whole).
bool leEmPartes(QByteArrayView texto, QByteArrayView chave, bool textoDoQt,
                const std::function<bool(const Valor& raiz)>& raiz,
                const std::function<void(const Valor& elemento, qsizetype fim)>& elemento,
                const std::function<void(qsizetype ate)>& lido = {});

// The work on each element of the list in two halves. `prepara` (optional) runs on helper threads, several
// elements at once: each gets a slot number below kVagas that stays its own until `entrega` has had it.
// `entrega` then runs on the caller's thread, in the order of the list, with the same slot, the parsed
// element and the offset where it ends. An exception of `prepara` is thrown on the caller's thread in its
// element's turn, after every element before it was delivered. `ajudantes`: threads that parse and prepare.
struct Preparo {
    static constexpr std::size_t kVagas = 128;
    std::function<void(std::size_t vaga, const Valor& elemento)> prepara;
    std::function<void(std::size_t vaga, const Valor& elemento, qsizetype fim)> entrega;
    int ajudantes = 1;
};

// leEmPartes with the work on the elements split as Preparo tells.
bool leEmPartes(QByteArrayView texto, QByteArrayView chave, bool textoDoQt,
                const std::function<bool(const Valor& raiz)>& raiz, const Preparo& preparo,
                const std::function<void(qsizetype ate)>& lido = {});

// The largest description the tools read: a month of a large shop is a few hundred megabytes, and the
// reader's offsets are 32-bit.
inline constexpr qint64 kTamanhoMaximo = 1024ll * 1024 * 1024;
// QJsonDocument holds a text about fifteen times over in memory: a text this reader refused is read again
// by it only up to this size.
inline constexpr qint64 kTamanhoLeituraCompleta = 256ll * 1024 * 1024;
// The message refusing the file `nome` of `bytes` bytes when it is larger than kTamanhoMaximo; nothing
// otherwise.
std::optional<QString> tamanhoRecusado(const QString& nome, qint64 bytes);

// QJsonDocument's reading of a text this reader refused: true with its compact text when the text is a JSON
// object; false with the message "JSON inválido (<o erro> na posição N)." otherwise, in Portuguese (also for
// a valid text that is not an object, and for a text above kTamanhoLeituraCompleta, which it does not read).
bool compactoDoQt(QByteArrayView texto, QByteArray& compacto, QString& erro);

} // namespace ortaga::fiscal::sped::json
