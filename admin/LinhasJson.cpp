/*
 * Pulls a dataset's text from its source through one refillable block and cuts out a single value
 * at a time, which Qt's JSON parser then checks. abrir() walks the root object's members until the
 * rows begin; proxima() gives out a row per call and, at the list's closing bracket, walks the
 * remaining members to the document's end. Both share the read position and the flag telling that
 * the reader stands among the rows, so proxima() returns false until abrir() has found them. The
 * helpers refuse bad text by throwing with the position reached.
 */
#include "LinhasJson.h"

#include "Erro.h"

#include <QJsonDocument>
#include <QJsonParseError>

#include <cstring>

namespace ortaga::admin {

namespace {

constexpr qsizetype TamanhoBloco = 64 * 1024;
constexpr int MaxProfundidade = 64;

} // namespace

LinhasJson::LinhasJson(Fonte fonte, QString nome) : m_fonte(std::move(fonte)), m_nome(std::move(nome)) {}

void LinhasJson::recusar(const QString& motivo) const {
    // The position counts from the document's start: with one full block consumed (65536 bytes)
    // and m_pos at 10, the message says byte 65546.
    throw Erro(QStringLiteral("Arquivo cadastros.zip inválido: %1 não pode ser lido (%2, no byte %3).")
                   .arg(m_nome, motivo)
                   .arg(m_consumidos + m_pos));
}

// Looks at the next byte without taking it, loading a new block when the current one is used up.
// Gives -1 at the end, and m_fim keeps it so without asking the source again.
int LinhasJson::espiar() {
    if (m_pos >= m_buffer.size()) {
        if (m_fim)
            return -1;
        // Added before the block is overwritten, or the byte told by recusar() would fall behind.
        m_consumidos += m_buffer.size();
        m_buffer.resize(TamanhoBloco);
        const qint64 n = m_fonte(m_buffer.data(), TamanhoBloco);
        m_buffer.resize(qsizetype(std::max<qint64>(n, 0)));
        m_pos = 0;
        if (n <= 0) {
            m_fim = true;
            return -1;
        }
    }
    // The unsigned cast keeps bytes from 0x80 up positive; a 0xFF would otherwise look like the -1
    // of the end.
    return static_cast<unsigned char>(m_buffer[m_pos]);
}

char LinhasJson::tomar() {
    const int c = espiar();
    if (c < 0)
        recusar(QStringLiteral("o texto acaba antes do fim"));
    ++m_pos;
    return char(c);
}

void LinhasJson::espacos() {
    for (int c = espiar(); c == ' ' || c == '\t' || c == '\n' || c == '\r'; c = espiar())
        ++m_pos;
}

void LinhasJson::esperar(char c) {
    espacos();
    if (espiar() != static_cast<unsigned char>(c))
        recusar(QStringLiteral("esperava \"%1\"").arg(QLatin1Char(c)));
    ++m_pos;
}

// One JSON value's text, as it stands, into `saida`: strings with their escapes, objects and lists to their
// matching end. The value itself is checked by the JSON parser afterwards.
void LinhasJson::capturar(QByteArray& saida) {
    saida.clear();
    espacos();
    int profundidade = 0;
    bool emTexto = false;
    // The size is tested before the append, so `saida` stays within MaxValor even for a text that
    // doesn't close.
    const auto guardar = [&](const char* de, qsizetype n) {
        if (saida.size() + n > MaxValor)
            recusar(QStringLiteral("um valor passa de %1 MB").arg(MaxValor >> 20));
        saida.append(de, n);
    };
    for (;;) {
        const int c = espiar();
        if (c < 0)
            recusar(QStringLiteral("o texto acaba antes do fim"));
        if (emTexto) {
            // Up to the next quote or escape at once.
            const char* inicio = m_buffer.constData() + m_pos;
            const qsizetype resta = m_buffer.size() - m_pos;
            qsizetype k = 0;
            while (k < resta && inicio[k] != '"' && inicio[k] != '\\')
                ++k;
            guardar(inicio, k);
            // When the run reaches the block's end, the loop goes round and espiar() loads the
            // next one, still inside the text.
            m_pos += k;
            if (k == resta)
                continue;
            const char s = tomar();
            guardar(&s, 1);
            // The byte after a backslash is taken along with it, so the quote in \" doesn't end
            // the text.
            if (s == '\\') {
                const char e = tomar();
                guardar(&e, 1);
            } else {
                emTexto = false;
                if (profundidade == 0)
                    return;
            }
            continue;
        }
        if (c == '"') {
            emTexto = true;
            ++m_pos;
            guardar("\"", 1);
            continue;
        }
        if (c == '[' || c == '{') {
            if (++profundidade > MaxProfundidade)
                recusar(QStringLiteral("listas e objetos aninhados demais"));
        } else if (c == ']' || c == '}') {
            // A closing bracket at depth 0 belongs to the caller's list or object and stays
            // unread.
            if (profundidade == 0)
                return; // the end of the enclosing list or object
            --profundidade;
        } else if (profundidade == 0 && (c == ',' || c == ' ' || c == '\t' || c == '\n' || c == '\r')) {
            // Numbers and literals have no end mark of their own: in "12,5" the value is 12, and
            // the comma is left for the caller.
            return;
        }
        const char ch = char(c);
        guardar(&ch, 1);
        ++m_pos;
        if (profundidade == 0 && (c == ']' || c == '}'))
            return;
    }
}

void LinhasJson::abrir() {
    espacos();
    // A byte-order mark the export never writes, but an editor may.
    if (espiar() == 0xEF) {
        for (const unsigned char b : {0xEF, 0xBB, 0xBF})
            if (static_cast<unsigned char>(tomar()) != b)
                recusar(QStringLiteral("o texto não é JSON"));
    }
    esperar('{');
    membros(true);
}

// The members of the root object, up to the rows (or to its end).
void LinhasJson::membros(bool primeiro) {
    for (;;) {
        espacos();
        if (espiar() == '}') {
            ++m_pos;
            espacos();
            if (espiar() >= 0)
                recusar(QStringLiteral("há texto depois do fim do documento"));
            m_acabou = true;
            return;
        }
        // The call made after the rows passes false, since a further member there must follow a
        // comma.
        if (!primeiro)
            esperar(',');
        primeiro = false;
        capturar(m_valor);
        QJsonParseError erro{};
        // The brackets turn a bare text into a list, a document the parser accepts.
        const QJsonDocument chave = QJsonDocument::fromJson("[" + m_valor + "]", &erro);
        if (erro.error != QJsonParseError::NoError || !chave.array().at(0).isString())
            recusar(QStringLiteral("esperava o nome de um membro"));
        const QString nome = chave.array().at(0).toString();
        esperar(':');
        if (nome == QLatin1String("linhas")) {
            if (!m_temColunas)
                recusar(QStringLiteral("as linhas vêm antes das colunas"));
            // Stops just past the "[", where proxima() takes over.
            esperar('[');
            m_nasLinhas = true;
            return;
        }
        capturar(m_valor);
        const QJsonDocument valor = QJsonDocument::fromJson("[" + m_valor + "]", &erro);
        if (erro.error != QJsonParseError::NoError)
            recusar(QStringLiteral("o membro \"%1\" não é JSON válido").arg(nome));
        if (nome == QLatin1String("colunas")) {
            if (!valor.array().at(0).isArray())
                recusar(QStringLiteral("as colunas não são uma lista"));
            m_colunas = valor.array().at(0).toArray();
            m_temColunas = true;
        } else if (nome == QLatin1String("tabela")) {
            m_tabela = valor.array().at(0).toString();
        }
    }
}

bool LinhasJson::proxima(QJsonArray& linha) {
    if (!m_nasLinhas)
        return false;
    espacos();
    if (espiar() == ']') {
        ++m_pos;
        m_nasLinhas = false;
        // The tail is read before the end is reported, so a document cut after its rows raises an
        // error here.
        membros(false);
        return false;
    }
    if (m_numero > 0)
        esperar(',');
    espacos();
    if (espiar() != '[')
        recusar(QStringLiteral("a linha %1 não é uma lista").arg(m_numero + 1));
    capturar(m_valor);
    QJsonParseError erro{};
    const QJsonDocument d = QJsonDocument::fromJson(m_valor, &erro);
    if (erro.error != QJsonParseError::NoError || !d.isArray())
        recusar(QStringLiteral("a linha %1 não é JSON válido").arg(m_numero + 1));
    linha = d.array();
    ++m_numero;
    return true;
}

} // namespace ortaga::admin
