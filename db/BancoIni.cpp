#include "BancoIni.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace ortaga {

namespace {

// Banco.ini is a plain Windows INI file, edited by hand as well: values are read as written (a path with
// "\" or a password with "," stays intact), names of sections and keys ignore case, and surrounding blanks
// are dropped unless the value is quoted, as the Windows profile routines do.

QString textoArquivo(const QByteArray& bytes)
{
    QByteArray b = bytes;
    if (b.startsWith("\xEF\xBB\xBF"))
        b.remove(0, 3);
    QStringDecoder utf8(QStringConverter::Utf8);
    const QString s = utf8.decode(b);
    return utf8.hasError() ? QString::fromLatin1(b) : s;
}

QString secaoDe(const QString& linha)
{
    const QString l = linha.trimmed();
    if (!l.startsWith(QLatin1Char('[')))
        return QString();
    const qsizetype f = l.indexOf(QLatin1Char(']'));
    return f < 0 ? QString() : l.mid(1, f - 1).trimmed();
}

bool chaveDe(const QString& linha, QString* chave, QString* valor)
{
    const QString l = linha.trimmed();
    if (l.isEmpty() || l.startsWith(QLatin1Char(';')))
        return false;
    const qsizetype igual = l.indexOf(QLatin1Char('='));
    if (igual <= 0)
        return false;
    *chave = l.left(igual).trimmed();
    QString v = l.mid(igual + 1).trimmed();
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    *valor = v;
    return true;
}

QString valorParaGravar(QString v)
{
    v.remove(QLatin1Char('\r'));
    v.remove(QLatin1Char('\n'));
    if (!v.isEmpty() && (v.front().isSpace() || v.back().isSpace() || v.front() == u'"' || v.front() == u'\''))
        return QLatin1Char('"') + v + QLatin1Char('"');
    return v;
}

// Lines of the file with their line ends.
QStringList linhasDe(const QString& texto)
{
    QStringList linhas;
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < texto.size(); ++i)
        if (texto[i] == u'\n') {
            linhas << texto.mid(inicio, i + 1 - inicio);
            inicio = i + 1;
        }
    if (inicio < texto.size())
        linhas << texto.mid(inicio);
    return linhas;
}

QString semFimDeLinha(QString l)
{
    while (l.endsWith(QLatin1Char('\n')) || l.endsWith(QLatin1Char('\r')))
        l.chop(1);
    return l;
}

} // namespace

QHash<QString, QString> lerSecaoIni(const QString& arquivo, const QString& secao)
{
    QHash<QString, QString> valores;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return valores;
    bool dentro = false;
    for (const QString& bruta : linhasDe(textoArquivo(f.readAll()))) {
        const QString linha = semFimDeLinha(bruta);
        if (linha.trimmed().startsWith(QLatin1Char('['))) {
            dentro = secaoDe(linha).compare(secao, Qt::CaseInsensitive) == 0;
            continue;
        }
        QString chave, valor;
        if (dentro && chaveDe(linha, &chave, &valor) && !valores.contains(chave.toUpper()))
            valores.insert(chave.toUpper(), valor);
    }
    return valores;
}

bool gravarChavesIni(const QString& arquivo, const QString& secao, const QList<QPair<QString, QString>>& chaves)
{
    QString texto;
    {
        QFile f(arquivo);
        if (f.exists() && f.open(QIODevice::ReadOnly))
            texto = textoArquivo(f.readAll());
    }
    QStringList linhas = linhasDe(texto);
    const QString quebra = texto.contains(QLatin1String("\r\n")) || texto.isEmpty() ? QStringLiteral("\r\n")
                                                                                     : QStringLiteral("\n");
    if (!linhas.isEmpty() && !linhas.last().endsWith(QLatin1Char('\n')))
        linhas.last() += quebra;

    qsizetype inicioSecao = -1, fimSecao = linhas.size();
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const QString linha = semFimDeLinha(linhas[i]);
        if (!linha.trimmed().startsWith(QLatin1Char('[')))
            continue;
        if (inicioSecao >= 0) {
            fimSecao = i;
            break;
        }
        if (secaoDe(linha).compare(secao, Qt::CaseInsensitive) == 0)
            inicioSecao = i;
    }
    if (inicioSecao < 0) {
        linhas << QLatin1Char('[') + secao + QLatin1Char(']') + quebra;
        inicioSecao = linhas.size() - 1;
        fimSecao = linhas.size();
    }
    for (const auto& [nome, valor] : chaves) {
        const QString nova = nome + QLatin1Char('=') + valorParaGravar(valor) + quebra;
        bool trocada = false;
        qsizetype ultimaChave = inicioSecao;
        for (qsizetype i = inicioSecao + 1; i < fimSecao; ++i) {
            QString chave, v;
            if (!chaveDe(semFimDeLinha(linhas[i]), &chave, &v))
                continue;
            ultimaChave = i;
            if (chave.compare(nome, Qt::CaseInsensitive) == 0) {
                linhas[i] = nova;
                trocada = true;
                break;
            }
        }
        if (!trocada) {
            linhas.insert(ultimaChave + 1, nova);
            ++fimSecao;
        }
    }

    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = linhas.join(QString()).toUtf8();
    return f.write(bytes) == bytes.size() && f.commit();
}

BancoIni BancoIni::ler(const QString& pasta)
{
    BancoIni b;
    const QString arquivo = QDir(pasta).filePath(QString::fromLatin1(NomeArquivo));
    if (!QFile::exists(arquivo))
        return b;
    b.existe = true;
    const QHash<QString, QString> bd = lerSecaoIni(arquivo, QStringLiteral("BD"));
    b.ip = bd.value(QStringLiteral("IP"));
    b.path = bd.value(QStringLiteral("PATH"));
    if (bd.contains(QStringLiteral("USER")))
        b.usuario = bd.value(QStringLiteral("USER"));
    if (bd.contains(QStringLiteral("PASS")))
        b.senha = bd.value(QStringLiteral("PASS"));
    bool ok = false;
    const int porta = bd.value(QStringLiteral("PORT")).toInt(&ok);
    if (ok && porta > 0 && porta < 65536)
        b.porta = porta;
    return b;
}

bool BancoIni::gravarLocal(const QString& pasta, const QString& ip, const QString& path)
{
    const QString arquivo = QDir(pasta).filePath(QString::fromLatin1(NomeArquivo));
    return gravarChavesIni(arquivo, QStringLiteral("BD"), {{QStringLiteral("IP"), ip}, {QStringLiteral("Path"), path}});
}

bool BancoIni::criarPadrao(const QString& pasta)
{
    const QString arquivo = QDir(pasta).filePath(QString::fromLatin1(NomeArquivo));
    if (QFile::exists(arquivo))
        return false;
    QDir().mkpath(pasta);
    return gravarLocal(pasta, QString(), QString::fromLatin1(PathPadrao));
}

bool BancoIni::bancoDePrimeiraExecucao(const QString& pasta) const
{
    return embutido() && !path.isEmpty() &&
           caminhoBanco(pasta) == QDir::cleanPath(QDir(pasta).filePath(QString::fromLatin1(PathPadrao)));
}

QString BancoIni::caminhoBanco(const QString& pasta) const
{
    if (!embutido() || path.isEmpty() || QDir::isAbsolutePath(path))
        return path;
    return QDir::cleanPath(QDir(pasta).filePath(path));
}

} // namespace ortaga
