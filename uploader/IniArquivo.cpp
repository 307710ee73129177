/*
 * Keeps a settings file in memory as a list of text lines and edits it by section and key, so
 * comments, blank lines and unknown content survive a rewrite. The constructor loads the lines,
 * linhaDa locates a key for contem, ler and escrever, and changes stay in memory until gravar
 * writes the whole list back.
 */
#include "IniArquivo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

namespace brelvando {

namespace {

// Spaces around and inside the brackets are ignored: " [ DATA ] " yields "DATA". A null nome only
// asks whether the line is a header.
bool cabecalho(const QString& linha, QString* nome) {
    const QString t = linha.trimmed();
    if (!t.startsWith(QLatin1Char('[')) || !t.endsWith(QLatin1Char(']')))
        return false;
    if (nome)
        *nome = t.mid(1, t.size() - 2).trimmed();
    return true;
}

} // namespace

IniArquivo::IniArquivo(const QString& arquivo) : m_arquivo(arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return;
    m_existe = true;
    QByteArray bytes = f.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The QString type matters: decode returns a lazy object, and its conversion is what runs the
    // decoder and sets hasError for the next test.
    QString texto = utf8.decode(bytes);
    if (utf8.hasError())
        texto = QString::fromLatin1(bytes);
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    m_linhas = texto.split(QLatin1Char('\n'));
    // A final line break leaves an empty last element; dropping it keeps gravar from adding a
    // blank line on each save.
    if (!m_linhas.isEmpty() && m_linhas.last().isEmpty())
        m_linhas.removeLast();
}

int IniArquivo::linhaDa(const QString& secao, const QString& chave) const {
    bool dentro = false;
    for (int i = 0; i < m_linhas.size(); ++i) {
        const QString& l = m_linhas[i];
        QString nome;
        if (cabecalho(l, &nome)) {
            dentro = nome.compare(secao, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!dentro)
            continue;
        const int igual = l.indexOf(QLatin1Char('='));
        if (igual > 0 && l.left(igual).trimmed().compare(chave, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool IniArquivo::contem(const QString& secao, const QString& chave) const {
    return linhaDa(secao, chave) >= 0;
}

// padrao stands in only for a missing key: "a=" gives an empty text, and "a=b=c" gives "b=c".
QString IniArquivo::ler(const QString& secao, const QString& chave, const QString& padrao) const {
    const int i = linhaDa(secao, chave);
    if (i < 0)
        return padrao;
    const QString& l = m_linhas[i];
    return l.mid(l.indexOf(QLatin1Char('=')) + 1).trimmed();
}

void IniArquivo::escrever(const QString& secao, const QString& chave, const QString& valor) {
    const QString linha = chave + QLatin1Char('=') + valor;
    const int i = linhaDa(secao, chave);
    if (i >= 0) {
        m_linhas[i] = linha;
        return;
    }
    // After the last line of the section, or a new section at the end.
    int fim = -1;
    bool dentro = false;
    for (int j = 0; j < m_linhas.size(); ++j) {
        QString nome;
        if (cabecalho(m_linhas[j], &nome)) {
            dentro = nome.compare(secao, Qt::CaseInsensitive) == 0;
            if (dentro)
                fim = j;
            continue;
        }
        // Trailing blanks don't move fim: with "[A]", "x=1", "", "[B]" it ends at 1, so a new key
        // goes in at 2, ahead of the blank line.
        if (dentro && !m_linhas[j].trimmed().isEmpty())
            fim = j;
    }
    if (fim < 0) {
        if (!m_linhas.isEmpty() && !m_linhas.last().trimmed().isEmpty())
            m_linhas.append(QString());
        m_linhas.append(QLatin1Char('[') + secao + QLatin1Char(']'));
        m_linhas.append(linha);
        return;
    }
    m_linhas.insert(fim + 1, linha);
}

bool IniArquivo::gravar() const {
    QDir().mkpath(QFileInfo(m_arquivo).absolutePath());
    // QSaveFile replaces the target only at commit, so a failed write leaves the previous file as
    // it was.
    QSaveFile f(m_arquivo);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QByteArray bytes;
    for (const QString& l : m_linhas)
        bytes += l.toUtf8() + "\r\n";
    if (f.write(bytes) != bytes.size())
        return false;
    return f.commit();
}

} // namespace brelvando
