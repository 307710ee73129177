#pragma once

#include "Currency.h"
#include "Erro.h"
#include "FormatoNumero.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

class QFile;

#include <cstring>
#include <functional>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace ortaga::fiscal::sped {

// Handler of content warnings: gets the message, never stops the writing.
using TErrorEvent = std::function<void(const QString& MsnError)>;
// Hook around a register line: gets the line (or an empty text) and may change it.
using TWriteRegistroEvent = std::function<void(QString& ALinha)>;

// Failure of the text-file writer base (no file name, a value that is no number).
class EOrtaTXTClassErro : public ortaga::Erro {
public:
    using ortaga::Erro::Erro;
};

class TOrtaTXTClass;

// An output file kept open while several writers append their lines to it in turn; the bytes go out
// in blocks of 256 KiB, written by a thread of the file's own from the second block on, while the
// writers go on filling the next. `Fecha` writes what is left, waits for it and closes the file; a write
// that failed raises there (or at the next full block) with the system's reason. A file dropped without
// `Fecha` (a failed generation) loses the bytes still held.
class TArquivoTXT {
public:
    // Creates or empties `nome`; raises EOrtaTXTClassErro when it cannot.
    explicit TArquivoTXT(const QString& nome);
    ~TArquivoTXT();
    TArquivoTXT(const TArquivoTXT&) = delete;
    TArquivoTXT& operator=(const TArquivoTXT&) = delete;

    void Acrescenta(const char* dados, size_t n);
    void Fecha();

    static constexpr size_t kBloco = size_t(1) << 18;

private:
    struct Gravacao;
    // Hands the full block to the writing thread and takes an empty one.
    void Envia();

    std::unique_ptr<QFile> m_arquivo;
    std::unique_ptr<Gravacao> m_gravacao; // the writing thread, once started
    std::unique_ptr<char[]> m_bloco;
    size_t m_usado = 0;
    bool m_aberto = false;
};

// The lines stored by a writer and not yet flushed, held as the file's bytes (Windows-1252, each line
// ending in CR LF). Read as text lines; `append` stores a line as it stands.
class TLinhasTXT {
public:
    int size() const { return m_linhas; }
    int count() const { return m_linhas; }
    bool isEmpty() const { return m_linhas == 0; }
    void clear();
    QString at(int i) const;
    QString operator[](int i) const { return at(i); }
    QStringList toStringList() const;
    void append(const QString& linha);
    // The stored bytes, as they go to the file.
    QByteArray bytes() const { return QByteArray(m_dados.get(), static_cast<qsizetype>(m_tamanho)); }
    friend bool operator==(const TLinhasTXT& a, const QStringList& b) { return a.toStringList() == b; }

private:
    friend class TOrtaTXTClass;
    friend class TLinhaTXT;
    // Room for n more bytes at the end; returns where they go.
    [[gnu::always_inline]] char* reserva(size_t n) {
        if (m_tamanho + n > m_capacidade)
            cresce(n);
        return m_dados.get() + m_tamanho;
    }
    void cresce(size_t n);

    std::unique_ptr<char[]> m_dados;
    size_t m_tamanho = 0; // bytes of the stored lines
    size_t m_capacidade = 0;
    int m_linhas = 0;
};

// A register line under construction: each call writes one field (delimiter first) straight into the
// writer's buffer, in the file's code page. `TOrtaTXTClass::Add(TLinhaTXT&)` stores it.
// Field words: Txt (text, cut or left-filled to a size), Int, Money (the writer's default mask),
// Mask (a mask of its own), Digits (implied decimals), Dec (fixed decimals with a comma), VDec (optional
// Dec), Data ("ddmmyyyy"). Nulo gives an empty field for an empty text or a zero number.
class TLinhaTXT {
public:
    [[gnu::always_inline]] inline TLinhaTXT& Txt(const QString& Value, int Size = 0, bool Nulo = false,
                                                 char Caracter = '0');
    // Constant text as it stands (codes, fixed values).
    [[gnu::always_inline]] inline TLinhaTXT& Txt(const char* ascii);
    inline TLinhaTXT& Int(qint64 Value, int Size = 0, bool Nulo = false, char Caracter = '0');
    [[gnu::always_inline]] inline TLinhaTXT& Money(const NumeroExato& Value, bool Nulo = false);
    // Number by the writer's mask; without one (mask "#" or empty), digits with `Decimal` implied places
    // left-filled with "0" to Size.
    TLinhaTXT& Num(const NumeroExato& Value, int Decimal, int Size = 0, bool Nulo = false);
    // Optional Num: an empty field when not given.
    TLinhaTXT& VNum(const std::optional<NumeroExato>& Value, int Decimal, int Size = 0);
    TLinhaTXT& Mask(const NumeroExato& Value, const MascaraNumero& Mascara, bool Nulo = false);
    TLinhaTXT& Digits(const NumeroExato& Value, int Decimal, int Size = 0, bool Nulo = false,
                      char Caracter = '0');
    TLinhaTXT& Dec(const NumeroExato& Value, int Decimal, bool Nulo = false);
    inline TLinhaTXT& VDec(const std::optional<NumeroExato>& Value, int Decimal);
    TLinhaTXT& Data(const QDate& Value);
    // The line so far, without its closing delimiter.
    QString Texto() const;

private:
    friend class TOrtaTXTClass;
    explicit TLinhaTXT(TOrtaTXTClass& txt, size_t inicio) : m_txt(txt), m_inicio(inicio) {}
    void TxtLento(const char* ascii);
    TOrtaTXTClass& m_txt;
    size_t m_inicio;           // where the line starts in the buffer
    std::uint64_t m_chave = 0; // its register code for the count (0: found when stored)
};

// Line-buffered writer of delimited tax text files ("|REG|field|...|" lines, CR LF, Windows-1252).
// Register writers build a line with `Linha` and store it with `Add`; the formatters that return a field
// as text (`LFill` and the like) are for callers that put lines together themselves. `WriteBuffer`
// appends the stored lines to `NomeArquivo`.
//
// Text values never carry a line break, a control character or the delimiter into the file: breaks and
// controls become blanks, the delimiter is removed. Numbers follow the process-wide number settings
// (QLocale's default decimal and group separator) read when the writer is built and at `Reset`; fixed
// decimal quantities always use a comma.
class TOrtaTXTClass {
public:
    TOrtaTXTClass();
    virtual ~TOrtaTXTClass();
    TOrtaTXTClass(const TOrtaTXTClass&) = delete;
    TOrtaTXTClass& operator=(const TOrtaTXTClass&) = delete;

    // Starts a line with the register code as its first field.
    inline TLinhaTXT Linha(const char* registro);
    // Stores the line built (closing delimiter appended); -1 when nothing was stored. A write hook, when
    // set, gets the line first and may change or empty it.
    int Add(TLinhaTXT& linha, const TWriteRegistroEvent& OnWrite = nullptr);
    // Stores a line given as text (closing delimiter appended when AddDelimiter); -1 when it is empty.
    int Add(const QString& AString, bool AddDelimiter = true);
    // Before and after hooks: a non-empty text the handler returns is stored as a line of its own.
    int AddEvento(const TWriteRegistroEvent& evento);

    // Lines stored since the counts were zeroed, in all and per register code (first field of the line).
    int LinhasGravadas() const { return m_gravadas; }
    int LinhasDoRegistro(const char* registro) const;
    // Register codes stored, in the order they first appeared.
    QStringList RegistrosGravados() const;
    void ZeraContagem();

    // Text field: delimiter removed, trimmed when TrimString, cut to Size or left-filled with Caracter.
    QString LFill(const QString& Value, int Size = 0, bool Nulo = false, QChar Caracter = u'0') const;
    QString LFill(const char* Value, int Size = 0, bool Nulo = false, QChar Caracter = u'0') const {
        return LFill(QString::fromUtf8(Value), Size, Nulo, Caracter);
    }
    // Numeric field: mask path (Mascara, else CurMascara, unless empty or "#") or digits path.
    QString LFill(const NumeroExato& Value, int Size, int Decimal, bool Nulo = false, QChar Caracter = u'0',
                  const QString& Mascara = QString()) const;
    // Integer field: decimal digits through the text formatter.
    QString LFill(qint64 Value, int Size = 0, bool Nulo = false, QChar Caracter = u'0') const;
    QString LFill(int Value, int Size = 0, bool Nulo = false, QChar Caracter = u'0') const {
        return LFill(static_cast<qint64>(Value), Size, Nulo, Caracter);
    }
    // Binary floating point has no place on a money or quantity path: use Currency or NumeroExato.
    QString LFill(double, int = 0, int = 0, bool = false, QChar = u'0',
                  const QString& = QString()) const = delete;
    // Date field: "dd", "mm", "yyyy" (and "yy") in Mask; an invalid date is "no date".
    QString LFill(const QDate& Value, const QString& Mask = QStringLiteral("ddmmyyyy"),
                  bool Nulo = true) const;
    // Text right-filled with Caracter up to Size; "?" as Caracter also turns blanks into "?".
    QString RFill(const QString& Value, int Size = 0, QChar Caracter = u' ') const;
    // Fixed decimals with a comma whatever the process settings, halves away from zero.
    QString DFill(const NumeroExato& Value, int Decimal, bool Nulo = false) const;
    QString DFill(double, int, bool = false) const = delete;
    // Optional numbers: invalid or null means "not given"; integers, Currency and the exact decimals are
    // numbers, anything else (text, binary floating point) raises.
    QString VDFill(const QVariant& Value, int Decimal) const;
    QString VDFill(const std::optional<NumeroExato>& Value, int Decimal) const;
    QString VLFill(const QVariant& Value, int Size = 0, int Decimal = 2, QChar Caracter = u'0',
                   const QString& Mascara = QString()) const;
    // Numeric content of an optional number; nullopt for "not given"; raises as VLFill does.
    static std::optional<NumeroExato> NumeroOpcional(const QVariant& Value);

    void Check(bool Condicao, const QString& Msg);
    void Check(bool Condicao, const QString& Msg, const QStringList& Fmt);
    // Same as above; the values are only put together when the check fails.
    void Check(bool Condicao, const QString& Msg, std::initializer_list<QString> Fmt);
    void AssignError(const QString& MsnError);

    // Appends the buffered lines to NomeArquivo, or to the shared output when one is set.
    void WriteBuffer();
    void SaveToFile() { WriteBuffer(); }
    // Output shared with other writers of the same file (not owned); null writes to NomeArquivo.
    void SetSaida(TArquivoTXT* saida) { m_saida = saida; }
    void LoadFromFile();
    void Reset();

    int LinhasBuffer() const { return FLinhasBuffer; }
    void SetLinhasBuffer(int AValue);
    const QString& NomeArquivo() const { return FNomeArquivo; }
    void SetNomeArquivo(const QString& AValue) { FNomeArquivo = AValue; }
    const TErrorEvent& OnError() const { return FOnError; }
    void SetOnError(TErrorEvent handler) { FOnError = std::move(handler); }
    const QString& Delimitador() const { return FDelimitador; }
    void SetDelimitador(const QString& value);
    bool TrimString() const { return FTrimString; }
    void SetTrimString(bool value) { FTrimString = value; }
    const QString& CurMascara() const { return FCurMascara; }
    void SetCurMascara(const QString& value);
    bool ReplaceDelimitador() const { return FReplaceDelimitador; }
    void SetReplaceDelimitador(bool Value) { FReplaceDelimitador = Value; }
    TLinhasTXT& Conteudo() { return FConteudo; }
    const TLinhasTXT& Conteudo() const { return FConteudo; }
    // Reads the process number settings again (the writer reads them when built and at Reset), unless
    // the separators were fixed.
    void LeSeparadores();
    // Masks write these separators from now on, whatever the process settings.
    void FixaSeparadores(QChar Decimal, QChar Milhar);

    // "%s" placeholders of Msg replaced in order by Fmt.
    static QString FormatMsg(const QString& Msg, const QStringList& Fmt);
    static QString FormatMsg(const QString& Msg, std::initializer_list<QString> Fmt) {
        return FormatMsg(Msg, QStringList(Fmt));
    }

private:
    friend class TLinhaTXT;
    // Field writers into the buffer (the delimiter first).
    // Each writes the delimiter and the field at the end of `buf`. A null mask means CurMascara.
    void CampoTexto(TLinhasTXT& buf, QStringView Value, int Size, bool Nulo, char Caracter) const;
    void CampoInteiro(TLinhasTXT& buf, qint64 Value, int Size, bool Nulo, char Caracter) const;
    void CampoNumero(TLinhasTXT& buf, const NumeroExato& Value, int Size, int Decimal, bool Nulo,
                     char Caracter, const MascaraNumero* mascara, bool digitos) const;
    void CampoDec(TLinhasTXT& buf, const NumeroExato& Value, int Decimal, bool Nulo) const;
    void CampoData(TLinhasTXT& buf, const QDate& Value) const;
    void Delimita(TLinhasTXT& buf) const {
        if (m_delimByte) {
            *buf.reserva(1) = m_delimByte;
            ++buf.m_tamanho;
            return;
        }
        const auto n = static_cast<size_t>(m_delim.size());
        char* p = buf.reserva(n);
        for (size_t i = 0; i < n; ++i)
            p[i] = m_delim[static_cast<qsizetype>(i)];
        buf.m_tamanho += n;
    }
    // Cuts a field at `p` of `n` bytes to Size or fills it on the left with Caracter; returns its length.
    static size_t AjustaCampo(char* p, size_t n, int Size, char Caracter) {
        if (Size <= 0)
            return n;
        const auto tam = static_cast<size_t>(Size);
        if (n > tam)
            return tam;
        if (n < tam) {
            std::memmove(p + (tam - n), p, n);
            std::memset(p, Caracter, tam - n);
        }
        return tam;
    }
    // Short paths of the usual fields, tried before the general writers; false when the value needs
    // the general one (nothing written then).
    bool TextoRapido(QStringView Value, int Size, bool Nulo, char Caracter);
    bool InteiroRapido(qint64 Value, int Size, bool Nulo);
    [[gnu::always_inline]] inline bool DinheiroRapido(const NumeroExato& Value, bool Nulo);
    // Stores the bytes from `inicio` to the end of the buffer as one line; -1 when nothing was stored.
    // `chave`: its register code, when known.
    int Armazena(size_t inicio, bool comDelimitador, std::uint64_t chave = 0);
    void Conta(const char* linha, size_t n);
    void ContaChave(std::uint64_t k);

    int FLinhasBuffer = 0;
    QString FNomeArquivo;
    TArquivoTXT* m_saida = nullptr;
    TErrorEvent FOnError;
    QString FDelimitador;
    bool FTrimString = false;
    QString FCurMascara;
    bool FReplaceDelimitador = false;
    TLinhasTXT FConteudo;

    QByteArray m_delim;             // the delimiter in the file's code page
    char16_t m_delimChar = 0;       // the delimiter when it is one character
    char m_delimByte = 0;           // its byte, when it is one
    MascaraNumero m_mascara;        // CurMascara compiled
    bool m_mascaraDigitos = true;   // CurMascara empty or "#"
    bool m_mascaraCentavos = false; // CurMascara writes plain numbers with two places ("#0.00")
    char m_sepDecimal = ',';
    char m_sepMilhar = '.';
    bool m_separadoresFixos = false;

    // Lines stored per register code.
    struct Contagem {
        std::uint64_t chave = 0;
        int linhas = 0;
    };
    std::vector<Contagem> m_contagem; // open addressing, size a power of two
    std::vector<std::uint64_t> m_ordem;
    // The code counted last and its place: a register's lines mostly come one after the other.
    std::uint64_t m_ultimaChave = 0;
    size_t m_ultimoLugar = 0;
    int m_gravadas = 0;
};

// ---- the hot field writers, inline: a month's file runs through them some ten million times

inline bool TOrtaTXTClass::TextoRapido(QStringView Value, int Size, bool Nulo, char Caracter) {
    // Printable ASCII without the delimiter and, when trimming, no blank at either end.
    const qsizetype n = Value.size();
    if (!m_delimByte || n > 64 || Size < 0 || Size > 64)
        return false;
    char* p = FConteudo.reserva(130);
    const char16_t* u = Value.utf16();
    bool simples = true;
    qsizetype i = 0;
#if defined(__SSE2__)
    // Eight characters at a time: each in 0x20..0x7E (checked as signed after moving the range to the
    // bottom) and not the delimiter, then narrowed to bytes.
    const __m128i inicio = _mm_set1_epi16(0x20), sinal = _mm_set1_epi16(static_cast<short>(0x8000));
    const __m128i limite = _mm_set1_epi16(static_cast<short>(0x5F ^ 0x8000));
    const __m128i delim = _mm_set1_epi16(static_cast<short>(m_delimChar));
    for (; i + 8 <= n; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(u + i));
        const __m128i dentro = _mm_cmplt_epi16(_mm_xor_si128(_mm_sub_epi16(v, inicio), sinal), limite);
        if (_mm_movemask_epi8(_mm_andnot_si128(_mm_cmpeq_epi16(v, delim), dentro)) != 0xFFFF)
            return false;
        _mm_storel_epi64(reinterpret_cast<__m128i*>(p + 1 + i), _mm_packus_epi16(v, v));
    }
#endif
    for (; i < n; ++i) {
        const char16_t c = u[i];
        simples &= static_cast<char16_t>(c - 0x20) < 0x5F && c != m_delimChar;
        p[1 + i] = static_cast<char>(c);
    }
    if (!simples || (FTrimString && n > 0 && (p[1] == ' ' || p[n] == ' ')))
        return false;
    p[0] = m_delimByte;
    FConteudo.m_tamanho += 1;
    if (!(Nulo && n == 0))
        FConteudo.m_tamanho += AjustaCampo(p + 1, static_cast<size_t>(n), Size, Caracter);
    return true;
}

inline bool TOrtaTXTClass::InteiroRapido(qint64 Value, int Size, bool Nulo) {
    if (!m_delimByte || Size != 0 || Value < 0 || Value > 9)
        return false;
    char* p = FConteudo.reserva(2);
    p[0] = m_delimByte;
    if (Nulo && Value == 0) {
        FConteudo.m_tamanho += 1;
        return true;
    }
    p[1] = static_cast<char>('0' + Value);
    FConteudo.m_tamanho += 2;
    return true;
}

inline bool TOrtaTXTClass::DinheiroRapido(const NumeroExato& Value, bool Nulo) {
    // Up to four places (Currency's) to two, halves away from zero, as the "#0.00" mask writes them.
    // The settings are read before the first byte is written: a byte written may be any of them.
    const char delim = m_delimByte, sepDecimal = m_sepDecimal;
    if (!m_mascaraCentavos || !delim || Value.casas < 0 || Value.casas > 4)
        return false;
    std::uint64_t mag =
        Value.raw < 0 ? 0 - static_cast<std::uint64_t>(Value.raw) : static_cast<std::uint64_t>(Value.raw);
    if (Value.casas < 4 &&
        __builtin_mul_overflow(mag, static_cast<std::uint64_t>(ortaga::internal::potencia10(4 - Value.casas)),
                               &mag))
        return false;
    char* p = FConteudo.reserva(32);
    char* const ini = p;
    *p++ = delim;
    if (Nulo && mag == 0) {
        // nothing but the delimiter
    } else if (mag == 0) {
        p[0] = '0';
        p[1] = sepDecimal;
        p[2] = '0';
        p[3] = '0';
        p += 4;
    } else {
        const std::uint64_t centavos = mag / 100 + (mag % 100 >= 50 ? 1 : 0);
        if (Value.raw < 0 && centavos != 0)
            *p++ = '-';
        const std::uint64_t inteiro = centavos / 100;
        const auto fracao = static_cast<unsigned>(centavos % 100);
        if (inteiro < 10) {
            *p++ = static_cast<char>('0' + inteiro);
        } else if (inteiro < 100) {
            p[0] = static_cast<char>('0' + inteiro / 10);
            p[1] = static_cast<char>('0' + inteiro % 10);
            p += 2;
        } else {
            p = ortaga::internal::escreverDigitos(p, inteiro);
        }
        p[0] = sepDecimal;
        p[1] = static_cast<char>('0' + fracao / 10);
        p[2] = static_cast<char>('0' + fracao % 10);
        p += 3;
    }
    FConteudo.m_tamanho += static_cast<size_t>(p - ini);
    return true;
}

inline TLinhaTXT& TLinhaTXT::Txt(const QString& Value, int Size, bool Nulo, char Caracter) {
    if (Value.isEmpty() && Size <= 0 && m_txt.m_delimByte) {
        // An empty field: the delimiter alone.
        *m_txt.FConteudo.reserva(1) = m_txt.m_delimByte;
        ++m_txt.FConteudo.m_tamanho;
        return *this;
    }
    if (!m_txt.TextoRapido(Value, Size, Nulo, Caracter))
        m_txt.CampoTexto(m_txt.FConteudo, Value, Size, Nulo, Caracter);
    return *this;
}

inline TLinhaTXT& TLinhaTXT::Txt(const char* ascii) {
    // Codes are a few bytes long: copied while their end is looked for, up to 32 of them.
    TLinhasTXT& b = m_txt.FConteudo;
    const char delim = m_txt.m_delimByte;
    char* p = b.reserva(34);
    size_t n = 0;
    for (char c; n < 32 && (c = ascii[n]) != 0; ++n)
        p[1 + n] = c;
    if (!delim || ascii[n] != 0 ||
        (m_txt.FTrimString && n > 0 &&
         (static_cast<unsigned char>(p[1]) <= 32 || static_cast<unsigned char>(p[n]) <= 32))) {
        TxtLento(ascii);
        return *this;
    }
    p[0] = delim;
    b.m_tamanho += n + 1;
    return *this;
}

inline TLinhaTXT TOrtaTXTClass::Linha(const char* registro) {
    TLinhaTXT l(*this, FConteudo.m_tamanho);
    l.Txt(registro);
    // The code as stored, for the count of lines per register: with a one-byte delimiter that is not a
    // blank, the line keeps its start when it is stored.
    if (m_delimByte && static_cast<unsigned char>(m_delimByte) > 32) {
        const char* p = FConteudo.m_dados.get() + l.m_inicio + 1;
        const char* const fim = FConteudo.m_dados.get() + FConteudo.m_tamanho;
        std::uint64_t k = 0;
        size_t n = 0;
        for (; p + n < fim && p[n] != m_delimByte && p[n] != '\r'; ++n)
            if (n < 7)
                k |= static_cast<std::uint64_t>(static_cast<unsigned char>(p[n])) << (8 * n);
        l.m_chave = k | static_cast<std::uint64_t>(n < 7 ? n : 7) << 56;
    }
    return l;
}

inline TLinhaTXT& TLinhaTXT::Int(qint64 Value, int Size, bool Nulo, char Caracter) {
    if (!m_txt.InteiroRapido(Value, Size, Nulo))
        m_txt.CampoInteiro(m_txt.FConteudo, Value, Size, Nulo, Caracter);
    return *this;
}

inline TLinhaTXT& TLinhaTXT::VDec(const std::optional<NumeroExato>& Value, int Decimal) {
    if (Value)
        m_txt.CampoDec(m_txt.FConteudo, *Value, Decimal, false);
    else
        m_txt.Delimita(m_txt.FConteudo);
    return *this;
}

inline TLinhaTXT& TLinhaTXT::Money(const NumeroExato& Value, bool Nulo) {
    if (!m_txt.DinheiroRapido(Value, Nulo))
        Num(Value, 2, 0, Nulo);
    return *this;
}

} // namespace ortaga::fiscal::sped

namespace ortaga::fiscal::sped {
// Windows-1252 bytes of `text`; letters it lacks lose their accent ("ő" -> "o"), anything else becomes "?".
QByteArray toWindows1252(const QString& text);
QString fromWindows1252(const QByteArray& bytes);
} // namespace ortaga::fiscal::sped
