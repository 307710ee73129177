#include "ArquivoIni.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QStringDecoder>
#include <QTemporaryDir>

namespace ortaga {

namespace {

bool cabecalho(const QString& linha, QString* nome) {
    const QString t = linha.trimmed();
    if (!t.startsWith(QLatin1Char('[')))
        return false;
    const qsizetype fim = t.indexOf(QLatin1Char(']'));
    if (fim < 0)
        return false;
    *nome = t.mid(1, fim - 1).trimmed();
    return true;
}

bool chaveValor(const QString& linha, QString* chave, QString* valor) {
    const QString l = linha.trimmed();
    if (l.isEmpty() || l.startsWith(QLatin1Char(';')))
        return false;
    const qsizetype igual = l.indexOf(QLatin1Char('='));
    if (igual <= 0)
        return false;
    *chave = l.left(igual).trimmed();
    if (valor) {
        QString v = l.mid(igual + 1).trimmed();
        if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
            v = v.mid(1, v.size() - 2);
        *valor = v;
    }
    return true;
}

QString valorParaGravar(QString v) {
    v.remove(QLatin1Char('\r'));
    v.remove(QLatin1Char('\n'));
    if (!v.isEmpty() &&
        (v.front().isSpace() || v.back().isSpace() || v.front() == u'"' || v.front() == u'\''))
        return QLatin1Char('"') + v + QLatin1Char('"');
    return v;
}

// First line of a file converted from Qt's format.
const QString kMarcaConvertido = QStringLiteral("; Ortaga: arquivo INI");

QString textoDoArquivo(const QByteArray& original) {
    QByteArray bytes = original;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QStringDecoder utf8(QStringConverter::Utf8);
    const QString texto = utf8.decode(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : texto;
}

bool marcado(const QString& texto) {
    const qsizetype fim = texto.indexOf(QLatin1Char('\n'));
    return texto.left(fim).trimmed() == kMarcaConvertido;
}

// A value as Qt's format gave it back: a list (an unquoted "a, b") as it was written.
QString textoDoValor(const QVariant& v) {
    if (v.metaType().id() == QMetaType::QStringList)
        return v.toStringList().join(QLatin1Char(','));
    return v.toString();
}

QString semQuebras(QString t) {
    t.remove(QLatin1Char('\r'));
    t.remove(QLatin1Char('\n'));
    return t;
}

} // namespace

ArquivoIni::ArquivoIni(const QString& arquivo) : m_arquivo(arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return;
    m_existe = true;
    carregarTexto(textoDoArquivo(f.readAll()));
}

ArquivoIni ArquivoIni::deTexto(const QString& texto) {
    ArquivoIni ini;
    ini.carregarTexto(texto);
    return ini;
}

ArquivoIni ArquivoIni::convertido(const QString& arquivo) {
    ArquivoIni ini;
    ini.m_arquivo = arquivo;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        ini.m_linhas << kMarcaConvertido;
        return ini;
    }
    const QString texto = textoDoArquivo(f.readAll());
    f.close();
    ini.m_existe = true;
    if (marcado(texto)) {
        ini.carregarTexto(texto);
        return ini;
    }
    // Qt reads its files as UTF-8: the text goes to a private copy in UTF-8 and Qt reads that one.
    QTemporaryDir pasta;
    const QString copia = pasta.filePath(QStringLiteral("antigo.ini"));
    QFile c(copia);
    if (!pasta.isValid() || !c.open(QIODevice::WriteOnly) || c.write(texto.toUtf8()) < 0)
        return ini; // unreadable as Qt's format here: read as empty, the file stays as it was
    c.close();
    QSettings antigo(copia, QSettings::IniFormat);
    ini.m_linhas << kMarcaConvertido;
    ini.m_quebra = texto.contains(QLatin1String("\r\n")) ? QStringLiteral("\r\n") : QStringLiteral("\n");
    for (const QString& chave : antigo.allKeys()) {
        const qsizetype barra = chave.indexOf(QLatin1Char('/'));
        const QString secao = barra < 0 ? QStringLiteral("General") : chave.left(barra);
        ini.escrever(secao, chave.mid(barra + 1), textoDoValor(antigo.value(chave)));
    }
    ini.gravar();
    return ini;
}

void ArquivoIni::carregarTexto(QString texto) {
    if (!texto.isEmpty() && !texto.contains(QLatin1String("\r\n")))
        m_quebra = QStringLiteral("\n");
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    m_linhas = texto.split(QLatin1Char('\n'));
    if (!m_linhas.isEmpty() && m_linhas.last().isEmpty())
        m_linhas.removeLast();
}

qsizetype ArquivoIni::linhaDa(const QString& secao, const QString& chave) const {
    bool dentro = false;
    for (qsizetype i = 0; i < m_linhas.size(); ++i) {
        QString nome;
        if (cabecalho(m_linhas[i], &nome)) {
            dentro = nome.compare(secao, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (dentro && chaveValor(m_linhas[i], &nome, nullptr) &&
            nome.compare(chave, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool ArquivoIni::contem(const QString& secao, const QString& chave) const {
    return linhaDa(secao, chave) >= 0;
}

QString ArquivoIni::ler(const QString& secao, const QString& chave, const QString& padrao) const {
    const qsizetype i = linhaDa(secao, chave);
    QString nome, valor;
    if (i < 0 || !chaveValor(m_linhas[i], &nome, &valor))
        return padrao;
    return valor;
}

QHash<QString, QString> ArquivoIni::secao(const QString& secao) const {
    QHash<QString, QString> valores;
    bool dentro = false;
    for (const QString& linha : m_linhas) {
        QString chave, valor;
        if (cabecalho(linha, &chave)) {
            dentro = chave.compare(secao, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (dentro && chaveValor(linha, &chave, &valor) && !valores.contains(chave.toUpper()))
            valores.insert(chave.toUpper(), valor);
    }
    return valores;
}

QStringList ArquivoIni::secoes() const {
    QStringList r;
    for (const QString& linha : m_linhas) {
        QString nome;
        if (cabecalho(linha, &nome))
            r << nome;
    }
    return r;
}

void ArquivoIni::escrever(const QString& secao, const QString& chave, const QString& valor) {
    const QString linha = semQuebras(chave) + QLatin1Char('=') + valorParaGravar(valor);
    const qsizetype i = linhaDa(secao, chave);
    if (i >= 0) {
        m_linhas[i] = linha;
        return;
    }
    // After the last key of the section, or a new section at the end.
    qsizetype ultima = -1;
    bool dentro = false;
    for (qsizetype j = 0; j < m_linhas.size(); ++j) {
        QString nome;
        if (cabecalho(m_linhas[j], &nome)) {
            dentro = nome.compare(secao, Qt::CaseInsensitive) == 0;
            if (dentro)
                ultima = j;
            continue;
        }
        if (dentro && chaveValor(m_linhas[j], &nome, nullptr))
            ultima = j;
    }
    if (ultima < 0) {
        if (!m_linhas.isEmpty() && !m_linhas.last().trimmed().isEmpty())
            m_linhas.append(QString());
        m_linhas.append(QLatin1Char('[') + semQuebras(secao) + QLatin1Char(']'));
        m_linhas.append(linha);
        return;
    }
    m_linhas.insert(ultima + 1, linha);
}

void ArquivoIni::remover(const QString& secao, const QString& chave) {
    for (qsizetype i = linhaDa(secao, chave); i >= 0; i = linhaDa(secao, chave))
        m_linhas.removeAt(i);
}

bool ArquivoIni::gravar() const {
    if (m_arquivo.isEmpty())
        return false;
    QDir().mkpath(QFileInfo(m_arquivo).absolutePath());
    QSaveFile f(m_arquivo);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QByteArray bytes;
    for (const QString& l : m_linhas)
        bytes += l.toUtf8() + m_quebra.toLatin1();
    return f.write(bytes) == bytes.size() && f.commit();
}

} // namespace ortaga
