/*
 * Creates a new database and fills it from the SQL files embedded in the program. The files are
 * put in order, decoded and joined into one script, which is cut into commands that run one by one
 * until the first failure. The cutting is purely textual, so the scripts have to follow its rules
 * for ';' and '#'.
 */
#include "db/Schema.h"

#include "Erro.h"
#include "db/Conexao.h"
#include "db/FirebirdEmbutido.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>

namespace ortaga {

namespace {

// Length of the line break at position i (CR LF, LF or CR), 0 when there is none.
qsizetype quebraEm(const QString& s, qsizetype i)
{
    // A position at the very end is normal: it occurs when the last command closes the script.
    if (i >= s.size())
        return 0;
    // CR LF is one break of two characters; counting only the CR would leave the LF at the start
    // of the next command.
    if (s[i] == u'\r')
        return (i + 1 < s.size() && s[i + 1] == u'\n') ? 2 : 1;
    return s[i] == u'\n' ? 1 : 0;
}

QString aparado(const QString& s)
{
    qsizetype a = 0, b = s.size();
    while (a < b && s[a].isSpace())
        ++a;
    while (b > a && s[b - 1].isSpace())
        --b;
    return s.mid(a, b - a);
}

} // namespace

// Cuts at every ';', even inside quotes or comments, so a ';' within a command's body is written
// '#'. "A#B;", a line break and "C" give two commands: "A;B" and "C". A '#' can have no other use
// in a script.
QList<ComandoScript> separarScript(const QString& script)
{
    QList<ComandoScript> comandos;
    QString resto = aparado(script);
    while (!aparado(resto).isEmpty()) {
        const qsizetype fim = resto.indexOf(QLatin1Char(';'));
        // Without a further ';' the whole remainder is the last command.
        QString texto = fim < 0 ? resto : resto.left(fim + 1);
        qsizetype corte = texto.size();
        // Only one line break is swallowed with the command. Further blank lines open the next
        // `texto`, while its `sql` is trimmed.
        corte += quebraEm(resto, corte);
        resto = resto.mid(corte);

        QString sql = texto;
        if (sql.endsWith(QLatin1Char(';')))
            sql.chop(1);
        sql.replace(QLatin1Char('#'), QLatin1Char(';'));
        comandos.append({texto, aparado(sql)});
    }
    return comandos;
}

// Tries the byte order mark first, then UTF-8, then Latin-1. Latin-1 must come last, as it accepts
// any bytes and would hide a wrong guess.
QString decodificarScript(const QByteArray& bytes)
{
    if (auto enc = QStringConverter::encodingForData(bytes)) {
        QStringDecoder d(*enc);
        QString s = d.decode(bytes);
        if (!s.isEmpty() && s[0] == QChar(0xFEFF))
            s.remove(0, 1);
        return s;
    }
    QStringDecoder utf8(QStringConverter::Utf8);
    const QString s = utf8.decode(bytes);
    // Asked after the result went into a QString: decode() works lazily, and errors are known only
    // once the conversion has run.
    if (!utf8.hasError())
        return s;
    return QString::fromLatin1(bytes);
}

QStringList arquivosSchema()
{
    QStringList arquivos;
    QDirIterator it(QStringLiteral(":/schema"), {QStringLiteral("*.sql")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        arquivos << it.next();
    // The file name decides before the folder, so "b/01.sql" runs ahead of "a/02.sql"; the full
    // path only settles equal names. The order is textual: "10.sql" comes before "2.sql", so
    // numbers need leading zeros.
    std::sort(arquivos.begin(), arquivos.end(), [](const QString& a, const QString& b) {
        const QString na = QFileInfo(a).fileName(), nb = QFileInfo(b).fileName();
        return na != nb ? na < nb : a < b;
    });
    return arquivos;
}

QString scriptEmbutido()
{
    QString script;
    for (const QString& arquivo : arquivosSchema()) {
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly))
            throw Erro(QStringLiteral("Não foi possível ler o schema %1").arg(arquivo));
        QString texto = decodificarScript(f.readAll()).trimmed();
        // The line breaks keep a closing "--" comment from swallowing the next file's first line.
        // Each file must still end its last command with ';', or it merges with the next file's
        // first.
        script += texto + QLatin1String("\r\n\r\n");
    }
    return script;
}

bool comandoVazio(const QString& sql)
{
    for (const QString& linha : sql.split(QLatin1Char('\n'))) {
        const QString l = linha.trimmed();
        if (!l.isEmpty() && !l.startsWith(QLatin1String("--")))
            return false;
    }
    return true;
}

void executarScriptEstrito(Conexao& conexao, const QString& script)
{
    for (const ComandoScript& c : separarScript(script)) {
        if (comandoVazio(c.sql))
            continue;
        try {
            // The first failure ends the run, since later commands may build on the failed one;
            // the error is raised again with the command's text to show where it stopped.
            conexao.executar(c.sql);
        } catch (const Erro& e) {
            throw Erro(QStringLiteral("Falha no comando do schema:\n%1\n%2").arg(c.sql, e.mensagem()));
        }
    }
}

void criarBancoNovo(const QString& caminho, const QString& usuario, const QString& senha)
{
    criarArquivoBanco(caminho, usuario, senha);
    // The name comes from the address of `caminho`, which keeps it apart from the program's other
    // connections.
    Conexao conexao(QStringLiteral("criarBancoNovo-%1").arg(reinterpret_cast<quintptr>(&caminho)));
    conexao.configurar(QString(), caminho, usuario, senha);
    conexao.conectar();
    executarScriptEstrito(conexao, scriptEmbutido());
    conexao.desconectar();
}

} // namespace ortaga
