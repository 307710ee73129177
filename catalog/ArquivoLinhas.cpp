/*
 * Reads text from a file or a byte array in blocks and hands it out one line at a time, decoding
 * Windows-1252, UTF-8 or UTF-16. Opening makes a full pass over the source to count lines and
 * settle the encoding, then goes back to the start for the real reading. Lines are built from the
 * current block, and the next is loaded when it runs out, so a line or a CR LF pair may span
 * blocks. Unacceptable content is reported in the line's `recusa`, while size and access problems
 * throw Erro.
 */
#include "ArquivoLinhas.h"

#include "Erro.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <climits>
#include <optional>

namespace ortaga {

namespace {

constexpr qint64 TamanhoBloco = 64 * 1024;

// Windows-1252 bytes 0x80 to 0x9F; the rest of the page is Latin-1. 0 marks the five undefined bytes.
const char16_t Cp1252Alto[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                 0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// C0 controls other than the tab, DEL and the C1 controls: nothing a name or a code holds.
bool controle(char16_t c) {
    return (c < 0x20 && c != u'\t') || (c >= 0x7F && c <= 0x9F);
}

enum class Modo { Windows1252, Utf8, Utf16LE, Utf16BE };

// Padded to two digits, so a value of 11 reads "0x0B".
QString hex(unsigned v) {
    return QStringLiteral("0x") + QString::number(v, 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

// Dots go in from the right, so the positions still to come are not shifted: 1234567 becomes
// 1234.567 and then 1.234.567.
QString milhares(qint64 n) {
    QString t = QString::number(n);
    for (qsizetype i = t.size() - 3; i > 0; i -= 3)
        t.insert(i, QLatin1Char('.'));
    return t;
}

[[noreturn]] void grandeDemais(const QString& nome, qint64 tamanho, qint64 limite) {
    throw Erro(QStringLiteral("O arquivo %1 tem %2; o limite para importar é %3.")
                   .arg(nome, tamanhoLegivel(tamanho), tamanhoLegivel(limite)));
}

} // namespace

// Outside 0x80 to 0x9F the byte value is the code point itself. The undefined bytes give 0, which
// proxima turns into a refusal.
char16_t caractereWindows1252(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F)
        return Cp1252Alto[byte - 0x80];
    return byte;
}

// The inverse of the function above, with -1 for a character the page does not have. U+20AC gives
// 0x80, but U+0081 gives -1, because the C1 range is looked up in the table and not copied.
int byteWindows1252(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i)
        if (Cp1252Alto[i] != 0 && Cp1252Alto[i] == c)
            return 0x80 + i;
    return -1;
}

struct ArquivoLinhas::Estado {
    // The QBuffer reads from this array through a pointer. It is declared before `dispositivo` so
    // that it is destroyed after it.
    QByteArray memoria;
    std::unique_ptr<QIODevice> dispositivo;
    QString nome; // for messages
    LimitesArquivo limites;
    Modo modo = Modo::Windows1252;
    // Empty for Windows-1252. Its presence decides whether the current block is in `texto` or in
    // `bytes`, and it carries a character split between two blocks over to the next one.
    std::optional<QStringDecoder> decodificador;
    int total = 0;
    qint64 lidos = 0;
    bool fimArquivo = false;

    QByteArray bytes; // the block being read (Windows-1252)
    QString texto;    // the block being read, decoded (UTF-8, UTF-16)
    qsizetype pos = 0;
    bool crPendente = false; // a CR ended the last line: an LF right after it belongs to it
    int numero = 0;
    QList<LinhaArquivo> devolvidas;

    void abrir(CodificacaoArquivo codificacao);
    bool lerBloco();
};

// Leaves the device placed after any byte order mark, with the mode, the decoder and the line
// total set. It reads the source to the end and seeks back, so the device must allow random
// access.
void ArquivoLinhas::Estado::abrir(CodificacaoArquivo codificacao) {
    const qint64 tamanho = dispositivo->size();
    if (tamanho > limites.bytes)
        grandeDemais(nome, tamanho, limites.bytes);
    // One pass before reading: the lines for the progress, and whether the whole file is UTF-8.
    QByteArray inicio = dispositivo->peek(3);
    qint64 marca = 0;
    // The UTF-8 mark is recognised for every `codificacao`, the UTF-16 ones only for
    // MarcaOuWindows1252. peek does not advance, so the pass below still starts at the first byte.
    if (inicio.startsWith("\xEF\xBB\xBF"))
        modo = Modo::Utf8, marca = 3;
    else if (codificacao == CodificacaoArquivo::MarcaOuWindows1252 && inicio.startsWith("\xFF\xFE"))
        modo = Modo::Utf16LE, marca = 2;
    else if (codificacao == CodificacaoArquivo::MarcaOuWindows1252 && inicio.startsWith("\xFE\xFF"))
        modo = Modo::Utf16BE, marca = 2;
    const bool verificarUtf8 = codificacao == CodificacaoArquivo::Utf8OuWindows1252;
    QStringDecoder utf8(QStringDecoder::Utf8);
    // Starting from a line break makes an empty source count zero lines, as no unfinished last
    // line is added.
    char ultimo = '\n';
    qint64 quebras = 0;
    qint64 tamanhoLido = 0;
    while (true) {
        const QByteArray b = dispositivo->read(TamanhoBloco);
        if (b.isEmpty())
            break;
        tamanhoLido += b.size();
        quebras += b.count('\n');
        ultimo = b.back();
        // One error settles the question, so the remaining blocks are only counted, not decoded.
        if (verificarUtf8 && !utf8.hasError()) {
            const QString lido = utf8.decode(b); // the decoder runs on the conversion to text
            Q_UNUSED(lido);
        }
    }
    // Checked again on what was really read, as the size reported beforehand may differ.
    if (tamanhoLido > limites.bytes)
        grandeDemais(nome, tamanhoLido, limites.bytes);
    if (verificarUtf8) {
        const QString fim = utf8.decode(QByteArrayView("\n")); // a sequence cut at the end is an error too
        Q_UNUSED(fim);
        // Plain ASCII passes as UTF-8, which makes no difference because both encodings read it
        // alike.
        modo = utf8.hasError() ? Modo::Windows1252 : Modo::Utf8;
    }
    // A last line without a break counts as well: "a", LF, "b" has one break and gives 2. Only LF
    // bytes are counted, so this is a figure for progress.
    this->total = static_cast<int>(std::min<qint64>(quebras + (ultimo != '\n' ? 1 : 0), INT_MAX));
    if (!dispositivo->seek(marca))
        throw Erro(QStringLiteral("Não foi possível ler o arquivo %1.").arg(nome));
    lidos = marca;
    // A new decoder is needed, since the one used for checking has already run through the whole
    // content.
    if (modo == Modo::Utf8)
        decodificador.emplace(QStringDecoder::Utf8);
    else if (modo == Modo::Utf16LE)
        decodificador.emplace(QStringDecoder::Utf16LE);
    else if (modo == Modo::Utf16BE)
        decodificador.emplace(QStringDecoder::Utf16BE);
}

// True means a block was loaded, not that it has characters: one holding only part of a sequence
// decodes to nothing, and proxima simply asks again. False means the end.
bool ArquivoLinhas::Estado::lerBloco() {
    if (fimArquivo)
        return false;
    QByteArray b = dispositivo->read(TamanhoBloco);
    if (b.isEmpty()) {
        fimArquivo = true;
        if (decodificador) {
            // A sequence cut at the end shows up before a character of its own.
            const char* quebra = modo == Modo::Utf8 ? "\n" : (modo == Modo::Utf16LE ? "\n\0" : "\0\n");
            // The added break forces out what the decoder was still holding, and chop removes it
            // again. A UTF-8 file ending in a lone 0xC3 leaves U+FFFD here, which proxima then
            // reports. `fimArquivo` is already set, so this happens once.
            texto = decodificador->decode(QByteArrayView(quebra, modo == Modo::Utf8 ? 1 : 2));
            texto.chop(1);
            pos = 0;
            return !texto.isEmpty();
        }
        return false;
    }
    lidos += b.size();
    if (lidos > limites.bytes) // grew since it was opened
        throw Erro(QStringLiteral("O arquivo %1 passou do limite de %2 durante a leitura.")
                       .arg(nome, tamanhoLegivel(limites.bytes)));
    pos = 0;
    if (decodificador)
        texto = decodificador->decode(b);
    else
        bytes = std::move(b);
    return true;
}

ArquivoLinhas::ArquivoLinhas(const QString& caminho, CodificacaoArquivo codificacao, LimitesArquivo limites)
    : m(std::make_unique<Estado>()) {
    m->nome = QStringLiteral("\"%1\"").arg(QFileInfo(caminho).fileName());
    m->limites = limites;
    auto f = std::make_unique<QFile>(caminho);
    // Also turns away directories. The errors here show the full path, while later messages use
    // just the file name.
    if (!QFileInfo(caminho).isFile())
        throw Erro(QStringLiteral("Arquivo \"%1\" não encontrado.").arg(caminho));
    if (!f->open(QIODevice::ReadOnly))
        throw Erro(
            QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2").arg(caminho, f->errorString()));
    m->dispositivo = std::move(f);
    m->abrir(codificacao);
}

ArquivoLinhas::ArquivoLinhas(const QByteArray& conteudo, CodificacaoArquivo codificacao,
                             LimitesArquivo limites)
    : m(std::make_unique<Estado>()) {
    m->nome = QStringLiteral("importado");
    m->limites = limites;
    // The buffer must be opened over this member and not over the parameter, which may be gone
    // while lines are still being read.
    m->memoria = conteudo;
    auto b = std::make_unique<QBuffer>(&m->memoria);
    b->open(QIODevice::ReadOnly);
    m->dispositivo = std::move(b);
    m->abrir(codificacao);
}

// Defined here because unique_ptr can delete Estado only where the type is complete.
ArquivoLinhas::~ArquivoLinhas() = default;

int ArquivoLinhas::totalLinhas() const {
    return m->total;
}

const LimitesArquivo& ArquivoLinhas::limites() const {
    return m->limites;
}

// The lines go ahead of those already waiting: giving back 3 and 4, then 1 and 2, yields 1, 2, 3,
// 4. They keep the numbers they were first read with.
void ArquivoLinhas::devolver(const QList<LinhaArquivo>& linhas) {
    m->devolvidas = linhas + m->devolvidas;
}

// Returns false only when the source ends with nothing left to deliver. A refused line still
// returns true, so the caller has to look at `recusa`.
bool ArquivoLinhas::proxima(LinhaArquivo& linha) {
    if (!m->devolvidas.isEmpty()) {
        linha = m->devolvidas.takeFirst();
        return true;
    }
    Estado& e = *m;
    linha = LinhaArquivo{};
    bool temConteudo = false; // a character of this line was read (a last line without a break)
    bool longa = false;
    QString recusa;
    // The first reason found in a line is kept; only the length refusal at the end replaces it.
    const auto anotar = [&](const QString& motivo) {
        if (recusa.isEmpty())
            recusa = motivo;
    };
    const auto acrescentar = [&](char16_t c) {
        temConteudo = true;
        if (longa)
            return;
        if (controle(c))
            anotar(QStringLiteral("Caractere de controle %1").arg(hex(c)));
        // With a limit of 5, the sixth character discards the text. The rest of the line is still
        // consumed, without being stored, so that the next one starts in the right place.
        if (linha.texto.size() >= e.limites.caracteres) {
            longa = true;
            linha.texto = QString();
            return;
        }
        linha.texto += QChar(c);
    };
    // True when `c` ends the line.
    const auto quebra = [&](char16_t c) {
        // The flag lives in Estado because the CR may be the last character of one call or block
        // and its LF the first of the next.
        if (e.crPendente) {
            e.crPendente = false;
            if (c == u'\n')
                return false;
        }
        if (c == u'\n')
            return true;
        if (c == u'\r') {
            e.crPendente = true;
            return true;
        }
        return false;
    };
    bool terminada = false;
    while (!terminada) {
        const qsizetype tamanho = e.decodificador ? e.texto.size() : e.bytes.size();
        if (e.pos >= tamanho) {
            if (!e.lerBloco()) {
                // A final line without a break is still delivered, with `terminada` false. The
                // skipped LF of a closing CR LF does not count as content, so no empty line
                // follows it.
                if (!temConteudo)
                    return false;
                break;
            }
            continue;
        }
        if (e.decodificador) {
            const QChar* dados = e.texto.constData();
            while (e.pos < e.texto.size()) {
                const char16_t c = dados[e.pos++].unicode();
                // Must be worked out before quebra runs, as that clears the flag. Without it the
                // LF of a CR LF would be added to the next line's text.
                const bool pulada = e.crPendente && c == u'\n';
                if (quebra(c)) {
                    terminada = true;
                    break;
                }
                if (pulada)
                    continue;
                if (c == 0xFFFD)
                    anotar(e.modo == Modo::Utf8 ? QStringLiteral("Texto inválido em UTF-8")
                                                : QStringLiteral("Texto inválido em UTF-16"));
                acrescentar(c);
            }
        } else {
            const char* dados = e.bytes.constData();
            while (e.pos < e.bytes.size()) {
                const auto b = static_cast<unsigned char>(dados[e.pos++]);
                const bool pulada = e.crPendente && b == '\n';
                if (quebra(b)) {
                    terminada = true;
                    break;
                }
                if (pulada)
                    continue;
                const char16_t c = caractereWindows1252(b);
                if (c == 0) {
                    anotar(QStringLiteral("O byte %1 não é um caractere do Windows-1252").arg(hex(b)));
                    // The question mark holds the place of the undefined byte, so the text keeps
                    // its length and the line can still be shown.
                    acrescentar(u'?');
                } else {
                    acrescentar(c);
                }
            }
        }
    }
    linha.numero = ++e.numero;
    linha.terminada = terminada;
    if (longa)
        recusa = QStringLiteral("Linha com mais de %1 caracteres, o limite por linha")
                     .arg(milhares(e.limites.caracteres));
    linha.recusa = recusa;
    return true;
}

// Control characters, line breaks included, come out as "?" and tabs as spaces, so the excerpt
// stays on one line. Cut text ends with its full length, not the number of characters removed.
QString trechoLegivel(QStringView texto, qsizetype maximo) {
    QString r;
    const qsizetype n = std::min(texto.size(), maximo);
    r.reserve(n + 24);
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = texto[i].unicode();
        r += c == u'\t' ? QChar(u' ') : (controle(c) || c == 0xFFFD ? QChar(u'?') : texto[i]);
    }
    if (texto.size() > maximo)
        r += QStringLiteral("… (%1 caracteres)").arg(milhares(texto.size()));
    return r;
}

QString tamanhoLegivel(qint64 bytes) {
    const auto texto = [](qint64 valor, qint64 unidade, const char* nome) {
        // Works in whole tenths, with half a unit added to round to the nearest: 1536 bytes give
        // (15360 + 512) / 1024 = 15, shown as "1,5 KB". A zero tenth is left out, so 2048 bytes
        // read "2 KB".
        const qint64 decimos = (valor * 10 + unidade / 2) / unidade;
        QString t = QString::number(decimos / 10);
        if (decimos % 10 != 0)
            t += QLatin1Char(',') + QString::number(decimos % 10);
        return t + QLatin1Char(' ') + QLatin1String(nome);
    };
    // The unit is chosen before rounding, so one byte under 1 MB shows as "1024 KB".
    if (bytes >= 1024 * 1024)
        return texto(bytes, 1024 * 1024, "MB");
    if (bytes >= 1024)
        return texto(bytes, 1024, "KB");
    return QStringLiteral("%1 bytes").arg(bytes);
}

} // namespace ortaga
