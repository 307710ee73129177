#include "Schema.h"

#include "Conexao.h"
#include "Erro.h"
#include "FirebirdEmbutido.h"
#include "Versao.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>

namespace ortaga {

namespace {

// Length of the line break at position i (CR LF, LF or CR), 0 when there is none.
qsizetype quebraEm(const QString& s, qsizetype i) {
    if (i >= s.size())
        return 0;
    if (s[i] == u'\r')
        return (i + 1 < s.size() && s[i + 1] == u'\n') ? 2 : 1;
    return s[i] == u'\n' ? 1 : 0;
}

QString aparado(const QString& s) {
    qsizetype a = 0, b = s.size();
    while (a < b && s[a].isSpace())
        ++a;
    while (b > a && s[b - 1].isSpace())
        --b;
    return s.mid(a, b - a);
}

} // namespace

QList<ComandoScript> separarScript(const QString& script) {
    QList<ComandoScript> comandos;
    QString resto = aparado(script);
    while (!aparado(resto).isEmpty()) {
        const qsizetype fim = resto.indexOf(QLatin1Char(';'));
        QString texto = fim < 0 ? resto : resto.left(fim + 1);
        qsizetype corte = texto.size();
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

QString decodificarScript(const QByteArray& bytes) {
    if (auto enc = QStringConverter::encodingForData(bytes)) {
        QStringDecoder d(*enc);
        QString s = d.decode(bytes);
        if (!s.isEmpty() && s[0] == QChar(0xFEFF))
            s.remove(0, 1);
        return s;
    }
    QStringDecoder utf8(QStringConverter::Utf8);
    const QString s = utf8.decode(bytes);
    if (!utf8.hasError())
        return s;
    return QString::fromLatin1(bytes);
}

QStringList arquivosSchema() {
    QStringList arquivos;
    QDirIterator it(QStringLiteral(":/schema"), {QStringLiteral("*.sql")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        arquivos << it.next();
    std::sort(arquivos.begin(), arquivos.end(), [](const QString& a, const QString& b) {
        const QString na = QFileInfo(a).fileName(), nb = QFileInfo(b).fileName();
        return na != nb ? na < nb : a < b;
    });
    return arquivos;
}

QString scriptEmbutido() {
    QString script;
    for (const QString& arquivo : arquivosSchema()) {
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly))
            throw Erro(QStringLiteral("Não foi possível ler o schema %1").arg(arquivo));
        QString texto = decodificarScript(f.readAll()).trimmed();
        script += texto + QLatin1String("\r\n\r\n");
    }
    return script;
}

bool comandoVazio(const QString& sql) {
    for (const QString& linha : sql.split(QLatin1Char('\n'))) {
        const QString l = linha.trimmed();
        if (!l.isEmpty() && !l.startsWith(QLatin1String("--")))
            return false;
    }
    return true;
}

void executarScriptEstrito(Conexao& conexao, const QString& script) {
    for (const ComandoScript& c : separarScript(script)) {
        if (comandoVazio(c.sql))
            continue;
        try {
            conexao.executar(c.sql);
        } catch (const Erro& e) {
            throw Erro(QStringLiteral("Falha no comando do schema:\n%1\n%2").arg(c.sql, e.mensagem()));
        }
    }
}

QString caminhoBancoEmCriacao(const QString& caminho) {
    return caminho + QStringLiteral(".criando");
}

void criarBancoNovo(const QString& caminho, const QString& usuario, const QString& senha) {
    // Made under a working name and moved into place only when complete: a process killed meanwhile leaves
    // no half-made database where the program looks for one, and the next start begins again.
    const QString provisorio = caminhoBancoEmCriacao(caminho);
    if (QFile::exists(provisorio) && !QFile::remove(provisorio))
        throw Erro(QStringLiteral("Não foi possível apagar o banco de dados incompleto %1").arg(provisorio));
    criarArquivoBanco(provisorio, usuario, senha);
    try {
        Conexao conexao(QStringLiteral("criarBancoNovo-%1").arg(reinterpret_cast<quintptr>(&caminho)));
        conexao.configurar(QString(), provisorio, usuario, senha);
        conexao.conectar();
        executarScriptEstrito(conexao, scriptEmbutido());
        gravarVersaoBanco(conexao);
        conexao.desconectar();
    } catch (...) {
        QFile::remove(provisorio);
        throw;
    }
    if (!QFile::rename(provisorio, caminho)) {
        QFile::remove(provisorio);
        throw Erro(QStringLiteral("Não foi possível colocar o banco de dados novo em %1").arg(caminho));
    }
}

} // namespace ortaga

namespace ortaga {

namespace {

QString semComentariosIniciais(const QString& sql) {
    QString s = sql;
    for (;;) {
        s = s.trimmed();
        if (s.startsWith(QLatin1String("--"))) {
            const qsizetype f = s.indexOf(QLatin1Char('\n'));
            s = f < 0 ? QString() : s.mid(f + 1);
        } else if (s.startsWith(QLatin1String("/*"))) {
            const qsizetype f = s.indexOf(QLatin1String("*/"));
            s = f < 0 ? QString() : s.mid(f + 2);
        } else {
            return s;
        }
    }
}

bool existe(const Conexao& conexao, const QString& sql, const Parametros& p) {
    Consulta c(conexao, sql);
    c.bind(p).executar();
    return c.proximo();
}

} // namespace

bool tabelaExiste(const Conexao& conexao, const QString& tabela) {
    return existe(conexao, QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE TRIM(RDB$RELATION_NAME) = :N"),
                  {{QStringLiteral(":N"), tabela.toUpper()}});
}

bool objetoJaExiste(const Conexao& conexao, const QString& sql) {
    const QString s = semComentariosIniciais(sql);
    const auto opcoes = QRegularExpression::CaseInsensitiveOption;
    static const QRegularExpression addColuna(
        QStringLiteral("^ALTER\\s+TABLE\\s+(\\w+)\\s+ADD\\s+(?!CONSTRAINT\\b)(\\w+)"), opcoes);
    static const QRegularExpression addRestricao(
        QStringLiteral("^ALTER\\s+TABLE\\s+(\\w+)\\s+ADD\\s+CONSTRAINT\\s+(\\w+)"), opcoes);
    static const QRegularExpression criar(
        QStringLiteral("^CREATE\\s+(?:UNIQUE\\s+)?(?:(?:ASC|ASCENDING|DESC|DESCENDING)\\s+)?"
                       "(TABLE|INDEX|GENERATOR|SEQUENCE|TRIGGER|PROCEDURE|VIEW|DOMAIN|EXCEPTION)\\s+(\\w+)"),
        opcoes);
    auto n = [](const QString& x) { return x.toUpper(); };
    if (auto m = addColuna.match(s); m.hasMatch())
        return existe(
            conexao,
            QStringLiteral("SELECT 1 FROM RDB$RELATION_FIELDS WHERE TRIM(RDB$RELATION_NAME) = :T AND "
                           "TRIM(RDB$FIELD_NAME) = :C"),
            {{QStringLiteral(":T"), n(m.captured(1))}, {QStringLiteral(":C"), n(m.captured(2))}});
    if (auto m = addRestricao.match(s); m.hasMatch())
        return existe(
            conexao,
            QStringLiteral("SELECT 1 FROM RDB$RELATION_CONSTRAINTS WHERE TRIM(RDB$CONSTRAINT_NAME) = :N"),
            {{QStringLiteral(":N"), n(m.captured(2))}});
    const auto m = criar.match(s);
    if (!m.hasMatch())
        return false;
    const QString tipo = n(m.captured(1));
    const QString nome = n(m.captured(2));
    QString consulta;
    if (tipo == QLatin1String("TABLE") || tipo == QLatin1String("VIEW"))
        consulta = QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE TRIM(RDB$RELATION_NAME) = :N");
    else if (tipo == QLatin1String("INDEX"))
        consulta = QStringLiteral("SELECT 1 FROM RDB$INDICES WHERE TRIM(RDB$INDEX_NAME) = :N");
    else if (tipo == QLatin1String("GENERATOR") || tipo == QLatin1String("SEQUENCE"))
        consulta = QStringLiteral("SELECT 1 FROM RDB$GENERATORS WHERE TRIM(RDB$GENERATOR_NAME) = :N");
    else if (tipo == QLatin1String("TRIGGER"))
        consulta = QStringLiteral("SELECT 1 FROM RDB$TRIGGERS WHERE TRIM(RDB$TRIGGER_NAME) = :N");
    else if (tipo == QLatin1String("PROCEDURE"))
        consulta = QStringLiteral("SELECT 1 FROM RDB$PROCEDURES WHERE TRIM(RDB$PROCEDURE_NAME) = :N");
    else if (tipo == QLatin1String("DOMAIN"))
        consulta = QStringLiteral("SELECT 1 FROM RDB$FIELDS WHERE TRIM(RDB$FIELD_NAME) = :N");
    else
        consulta = QStringLiteral("SELECT 1 FROM RDB$EXCEPTIONS WHERE TRIM(RDB$EXCEPTION_NAME) = :N");
    return existe(conexao, consulta, {{QStringLiteral(":N"), nome}});
}

void gravarVersaoBanco(Conexao& conexao) {
    const auto v = Versao::ler(versaoPrograma());
    const qint64 numero = v ? v->numeroBanco() : Versao().numeroBanco();
    const Parametros p{{QStringLiteral(":V"), numero}};
    if (conexao.executar(QStringLiteral("UPDATE CONFIG SET VERSAO = :V"), p) == 0)
        conexao.executar(QStringLiteral("INSERT INTO CONFIG (VERSAO) VALUES (:V)"), p);
    conexao.commit();
}

} // namespace ortaga
