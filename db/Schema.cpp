/*
 * Creates a Firebird database from the SQL scripts embedded in the program and runs single schema
 * commands on an existing one. The resource files are joined in file name order, cut into commands
 * at each semicolon and executed one by one, stopping at the first failure. A new database is
 * built under a provisional name, stamped with the program's version and renamed only when
 * complete. Commands that change a floating column to an exact type do not go to the engine as
 * written: the column is rebuilt through a temporary one, with its indexes, default and position
 * restored. The system tables answer whether an object exists and what depends on it.
 */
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
    // The caller may pass the position just after the last character, when a script ends right at
    // its semicolon.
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
    // The cut is purely textual, so a ";" inside a string or comment also ends a command. The body
    // of a trigger or procedure therefore writes "#" where it needs ";": "BEGIN A = 1# END;" stays
    // one command and reaches the engine as "BEGIN A = 1; END". Each "#" in a script is turned
    // this way.
    QList<ComandoScript> comandos;
    QString resto = aparado(script);
    while (!aparado(resto).isEmpty()) {
        const qsizetype fim = resto.indexOf(QLatin1Char(';'));
        QString texto = fim < 0 ? resto : resto.left(fim + 1);
        qsizetype corte = texto.size();
        // The line break after the semicolon is skipped with the command, so the next text starts
        // on its own line. At least the semicolon is consumed in each turn, which makes the loop
        // end.
        corte += quebraEm(resto, corte);
        resto = resto.mid(corte);

        QString sql = texto;
        // The last command of a script may come without its semicolon.
        if (sql.endsWith(QLatin1Char(';')))
            sql.chop(1);
        sql.replace(QLatin1Char('#'), QLatin1Char(';'));
        // The first member keeps the command as written in the script, with ";" and "#"; the
        // second is what the engine runs.
        comandos.append({texto, aparado(sql)});
    }
    return comandos;
}

QString decodificarScript(const QByteArray& bytes) {
    // A byte order mark decides the encoding when there is one. It must not stay in the text,
    // where it would stand in front of the first command.
    if (auto enc = QStringConverter::encodingForData(bytes)) {
        QStringDecoder d(*enc);
        QString s = d.decode(bytes);
        if (!s.isEmpty() && s[0] == QChar(0xFEFF))
            s.remove(0, 1);
        return s;
    }
    // Without a mark the bytes are tried as UTF-8 and then taken as Latin-1. "ão" in Latin-1 is E3
    // 6F, which is not valid UTF-8, so the error flag sends it on. Latin-1 accepts any byte and
    // has to come last.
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
        // trimmed() removes the file's last line break, so one is put back: without it a closing
        // "--" comment would swallow the first line of the next file. The blank line does not end
        // a command, so each file has to close its last one with ";".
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
    // Strict means that an object that already exists is a failure too: objetoJaExiste() is not
    // asked here.
    for (const ComandoScript& c : separarScript(script)) {
        if (comandoVazio(c.sql))
            continue;
        try {
            executarComandoSchema(conexao, c.sql);
        } catch (const Erro& e) {
            // Both texts go in one arg() call, which replaces them in a single pass. With two
            // chained calls, a "%2" inside the SQL would be taken for the place of the message.
            throw Erro(QStringLiteral("Falha no comando do schema:\n%1\n%2").arg(c.sql, e.mensagem()));
        }
    }
}

QString caminhoBancoEmCriacao(const QString& caminho) {
    // The suffix goes after the whole path, "loja.fdb" becoming "loja.fdb.criando", so both names
    // are in one folder and the final rename does not have to copy between disks.
    return caminho + QStringLiteral(".criando");
}

void criarBancoNovo(const QString& caminho, const QString& usuario, const QString& senha,
                    bool escritaForcada) {
    // Made under a working name and moved into place only when complete: a process killed meanwhile leaves
    // no half-made database where the program looks for one, and the next start begins again.
    const QString provisorio = caminhoBancoEmCriacao(caminho);
    // Left by a run that was stopped midway; the creation starts from nothing instead of
    // continuing it.
    if (QFile::exists(provisorio) && !QFile::remove(provisorio))
        throw Erro(QStringLiteral("Não foi possível apagar o banco de dados incompleto %1").arg(provisorio));
    criarArquivoBanco(provisorio, usuario, senha);
    try {
        // Switched before the schema runs, so that its commits already go without synchronous
        // writes.
        if (!escritaForcada)
            definirEscritaForcada(provisorio, usuario, senha, false);
        // Qt identifies connections by name within the process; the address of the argument keeps
        // creations with separate path strings from sharing one.
        Conexao conexao(QStringLiteral("criarBancoNovo-%1").arg(reinterpret_cast<quintptr>(&caminho)));
        conexao.configurar(QString(), provisorio, usuario, senha);
        conexao.conectar();
        executarScriptEstrito(conexao, scriptEmbutido());
        gravarVersaoBanco(conexao);
        // The connection has to be closed before the rename below, since an open database file
        // cannot be moved on every system.
        conexao.desconectar();
    } catch (...) {
        // The connection is local to the try block, so it has already been destroyed when the
        // incomplete file is deleted here.
        QFile::remove(provisorio);
        throw;
    }
    // QFile::rename() does not overwrite. If a database already exists at the final path, the new
    // one is discarded and the existing file stays as it was.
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
    // RDB$RELATIONS lists views as well, so a view of that name also counts. System names are
    // padded with blanks, hence TRIM, and unquoted identifiers are stored in upper case, hence
    // toUpper().
    return existe(conexao, QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE TRIM(RDB$RELATION_NAME) = :N"),
                  {{QStringLiteral(":N"), tabela.toUpper()}});
}

bool objetoJaExiste(const Conexao& conexao, const QString& sql) {
    // Recognises ALTER TABLE ... ADD and the CREATE forms below. Any other statement, including
    // CREATE OR ALTER and RECREATE, gives false, which means "not known to exist" and not "checked
    // and absent".
    const QString s = semComentariosIniciais(sql);
    const auto opcoes = QRegularExpression::CaseInsensitiveOption;
    // The lookahead keeps "ADD CONSTRAINT PK_X" from being read as a new column called CONSTRAINT.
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
    // The table is not part of the question: constraint names are unique in the whole database.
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
    // Tables and views share one system table and one set of names, so CREATE VIEW is answered
    // with true when a table already has the name.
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

namespace {

bool flutuante(int tipoCampo) {
    return tipoCampo == 10 || tipoCampo == 11 || tipoCampo == 27; // FLOAT, D_FLOAT, DOUBLE PRECISION
}

// What has to be known of a column to build it again. The defaults describe a column that was not
// found.
struct ColunaAtual {
    bool existe = false;
    int tipo = 0;
    bool obrigatoria = false;
    QString padrao;   // "DEFAULT ..." of the column itself, empty when none
    int posicao = -1; // 0 for the first column; -1 when the engine keeps none
};

ColunaAtual lerColuna(const Conexao& conexao, const QString& tabela, const QString& coluna) {
    // The NOT NULL flag can be on the column or come from its domain, so the column's flag is read
    // first, then the domain's, then 0. The default is read from the column alone. The names must
    // already be in upper case, as they are compared unchanged.
    Consulta q(conexao,
               QStringLiteral("SELECT F.RDB$FIELD_TYPE, COALESCE(RF.RDB$NULL_FLAG, F.RDB$NULL_FLAG, 0), "
                              "RF.RDB$DEFAULT_SOURCE, RF.RDB$FIELD_POSITION FROM RDB$RELATION_FIELDS RF "
                              "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                              "WHERE TRIM(RF.RDB$RELATION_NAME) = :T AND TRIM(RF.RDB$FIELD_NAME) = :C"));
    q.bind({{QStringLiteral(":T"), tabela}, {QStringLiteral(":C"), coluna}}).executar();
    ColunaAtual r;
    if (!q.proximo())
        return r;
    r.existe = true;
    r.tipo = q.valor(0).toInt();
    r.obrigatoria = q.valor(1).toInt() == 1;
    r.padrao = q.valor(2).toString().trimmed();
    // toInt() on a NULL would give 0, which means the first column, so the -1 is kept instead.
    if (!q.valor(3).isNull())
        r.posicao = q.valor(3).toInt();
    return r;
}

// A type written in a statement: a floating type by name, or a domain of one.
bool tipoFlutuante(const Conexao& conexao, const QString& tipo) {
    static const QRegularExpression nomeFlutuante(QStringLiteral("^(FLOAT|DOUBLE|REAL)\\b"),
                                                  QRegularExpression::CaseInsensitiveOption);
    if (nomeFlutuante.match(tipo).hasMatch())
        return true;
    // What is not a floating type by name is looked up as a domain. "NUMERIC(15,2)" matches no
    // domain name and gives false, while a domain declared as DOUBLE PRECISION gives true.
    Consulta q(conexao,
               QStringLiteral("SELECT RDB$FIELD_TYPE FROM RDB$FIELDS WHERE TRIM(RDB$FIELD_NAME) = :N"));
    q.bind({{QStringLiteral(":N"), tipo.trimmed().toUpper()}}).executar();
    return q.proximo() && flutuante(q.valor(0).toInt());
}

// An index as needed to drop it and create it again, whether plain or behind a constraint.
struct IndiceColuna {
    QString nome;
    QString restricao;     // constraint name, empty for a plain index
    QString tipoRestricao; // PRIMARY KEY, UNIQUE, FOREIGN KEY
    bool unico = false;
    bool descendente = false;
    bool inativo = false;
    // All columns of the index in key order, not only the one being rebuilt.
    QStringList colunas;
};

QList<IndiceColuna> indicesDaColuna(const Conexao& conexao, const QString& tabela, const QString& coluna) {
    // The LEFT JOIN keeps indexes without a constraint; their constraint name is NULL and becomes
    // an empty string, which the other functions use to tell the two kinds apart.
    Consulta q(conexao,
               QStringLiteral("SELECT TRIM(I.RDB$INDEX_NAME), TRIM(RC.RDB$CONSTRAINT_NAME), "
                              "TRIM(RC.RDB$CONSTRAINT_TYPE), COALESCE(I.RDB$UNIQUE_FLAG, 0), "
                              "COALESCE(I.RDB$INDEX_TYPE, 0), COALESCE(I.RDB$INDEX_INACTIVE, 0) "
                              "FROM RDB$INDICES I LEFT JOIN RDB$RELATION_CONSTRAINTS RC "
                              "ON RC.RDB$INDEX_NAME = I.RDB$INDEX_NAME WHERE TRIM(I.RDB$RELATION_NAME) = :T "
                              "AND EXISTS (SELECT 1 FROM RDB$INDEX_SEGMENTS S WHERE S.RDB$INDEX_NAME = "
                              "I.RDB$INDEX_NAME AND TRIM(S.RDB$FIELD_NAME) = :C) ORDER BY I.RDB$INDEX_NAME"));
    q.bind({{QStringLiteral(":T"), tabela}, {QStringLiteral(":C"), coluna}}).executar();
    QList<IndiceColuna> r;
    while (q.proximo()) {
        IndiceColuna i;
        i.nome = q.valor(0).toString();
        i.restricao = q.valor(1).toString();
        i.tipoRestricao = q.valor(2).toString();
        i.unico = q.valor(3).toInt() == 1;
        i.descendente = q.valor(4).toInt() == 1;
        i.inativo = q.valor(5).toInt() == 1;
        r << i;
    }
    // Read by segment position because the order matters: an index on (A, B) made again as (B, A)
    // would serve other searches.
    for (IndiceColuna& i : r) {
        Consulta s(conexao, QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$INDEX_SEGMENTS WHERE "
                                           "TRIM(RDB$INDEX_NAME) = :I ORDER BY RDB$FIELD_POSITION"));
        s.bind({{QStringLiteral(":I"), i.nome}}).executar();
        while (s.proximo())
            i.colunas << s.valor(0).toString();
    }
    return r;
}

// What keeps the column from being dropped and made again: views, triggers, procedures, checks and
// computed columns that use it, foreign keys on it and foreign keys of other tables on its keys.
QStringList dependentes(const Conexao& conexao, const QString& tabela, const QString& coluna,
                        const QList<IndiceColuna>& indices) {
    QStringList r;
    Consulta q(conexao, QStringLiteral("SELECT DISTINCT TRIM(RDB$DEPENDENT_NAME) FROM RDB$DEPENDENCIES WHERE "
                                       "TRIM(RDB$DEPENDED_ON_NAME) = :T AND TRIM(RDB$FIELD_NAME) = :C AND "
                                       "RDB$DEPENDED_ON_TYPE = 0"));
    q.bind({{QStringLiteral(":T"), tabela}, {QStringLiteral(":C"), coluna}}).executar();
    while (q.proximo())
        r << q.valor(0).toString();
    // A plain index is no obstacle, since it can be made again from its description. A foreign key
    // on the column is one, and a primary or unique key is one only when a foreign key refers to
    // it.
    for (const IndiceColuna& i : indices) {
        if (i.tipoRestricao == QLatin1String("FOREIGN KEY")) {
            r << i.restricao;
            continue;
        }
        if (i.restricao.isEmpty())
            continue;
        Consulta f(conexao, QStringLiteral("SELECT TRIM(RDB$CONSTRAINT_NAME) FROM RDB$REF_CONSTRAINTS WHERE "
                                           "TRIM(RDB$CONST_NAME_UQ) = :N"));
        f.bind({{QStringLiteral(":N"), i.restricao}}).executar();
        while (f.proximo())
            r << f.valor(0).toString();
    }
    // An object can be found more than once, for instance a foreign key over columns with several
    // indexes; the message should name it once.
    r.removeDuplicates();
    return r;
}

QString criarIndice(const QString& tabela, const IndiceColuna& i) {
    const QString colunas = i.colunas.join(QStringLiteral(", "));
    // A unique descending index IX on A and B gives "CREATE UNIQUE DESCENDING INDEX IX ON T (A,
    // B)". Constraints cannot be made this way and take the ALTER TABLE form below.
    if (i.restricao.isEmpty())
        return QStringLiteral("CREATE %1%2INDEX %3 ON %4 (%5)")
            .arg(i.unico ? QStringLiteral("UNIQUE ") : QString(),
                 i.descendente ? QStringLiteral("DESCENDING ") : QString(), i.nome, tabela, colunas);
    // Names the engine chose itself are left for it to choose again.
    const QString nome = i.restricao.startsWith(QLatin1String("INTEG_"))
                             ? QString()
                             : QStringLiteral("CONSTRAINT %1 ").arg(i.restricao);
    const QString usando = i.nome.startsWith(QLatin1String("RDB$"))
                               ? QString()
                               : QStringLiteral(" USING %1INDEX %2")
                                     .arg(i.descendente ? QStringLiteral("DESC ") : QString(), i.nome);
    // Only PRIMARY KEY and UNIQUE get this far, because dependentes() has already refused foreign
    // keys; that is why there is no REFERENCES part. PK_T on ID with an index named by the engine
    // gives "ALTER TABLE T ADD CONSTRAINT PK_T PRIMARY KEY (ID)".
    return QStringLiteral("ALTER TABLE %1 ADD %2%3 (%4)%5")
        .arg(tabela, nome, i.tipoRestricao, colunas, usando);
}

void reconstruirColuna(Conexao& conexao, const QString& tabela, const QString& coluna, const QString& tipo,
                       const ColunaAtual& atual) {
    // Read before the first change: once the indexes are dropped, the system tables no longer
    // describe them.
    const QList<IndiceColuna> indices = indicesDaColuna(conexao, tabela, coluna);
    const QStringList usos = dependentes(conexao, tabela, coluna, indices);
    if (!usos.isEmpty())
        throw Erro(
            QStringLiteral("Não foi possível converter a coluna %1.%2 em número exato: ela é usada por "
                           "%3. Remova esses objetos e execute a atualização outra vez.")
                .arg(tabela, coluna, usos.join(QStringLiteral(", "))));

    // Cut to 31 characters, the length limit for names that this code keeps to; PRECO becomes
    // T$PRECO.
    const QString provisoria = (QStringLiteral("T$") + coluna).left(31);
    // The provisional column may be there already, from a run that stopped after the commit below.
    // It is then used as it is, and the copy fills it again.
    if (!lerColuna(conexao, tabela, provisoria).existe) {
        // A NOT NULL column added to a table with rows needs a value for them; the copy replaces it.
        QString padrao = atual.padrao;
        if (padrao.isEmpty() && atual.obrigatoria)
            padrao = QStringLiteral("DEFAULT 0");
        conexao.executar(QStringLiteral("ALTER TABLE %1 ADD %2 %3 %4 %5")
                             .arg(tabela, provisoria, tipo, padrao,
                                  atual.obrigatoria ? QStringLiteral("NOT NULL") : QString())
                             .trimmed());
        // The engine carries out the new column at commit, so the UPDATE below can only use it
        // afterwards.
        conexao.commit();
    }

    // Copy, drop and rename are committed together at the end. A process stopped in between leaves
    // the old column with its data, and the provisional one ready for the next attempt.
    Transacao t(conexao);
    // The assignment converts to the new type and rounds to its scale: a stored 10.0999999 becomes
    // 10.10 in a NUMERIC(15,2).
    conexao.executar(QStringLiteral("UPDATE %1 SET %2 = %3").arg(tabela, provisoria, coluna));
    // The engine refuses to drop a column that an index or key still uses. The index behind a
    // constraint cannot be dropped by itself, so there the constraint goes.
    for (const IndiceColuna& i : indices)
        conexao.executar(i.restricao.isEmpty()
                             ? QStringLiteral("DROP INDEX %1").arg(i.nome)
                             : QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT %2").arg(tabela, i.restricao));
    conexao.executar(QStringLiteral("ALTER TABLE %1 DROP %2").arg(tabela, coluna));
    conexao.executar(QStringLiteral("ALTER TABLE %1 ALTER %2 TO %3").arg(tabela, provisoria, coluna));
    // RDB$FIELD_POSITION counts from 0 and the POSITION clause from 1, so the first column, stored
    // as 0, is put back with POSITION 1.
    if (atual.posicao >= 0)
        conexao.executar(
            QStringLiteral("ALTER TABLE %1 ALTER %2 POSITION %3").arg(tabela, coluna).arg(atual.posicao + 1));
    // The same condition that added DEFAULT 0 above: the helper default goes, while a default the
    // column really had stays.
    if (atual.padrao.isEmpty() && atual.obrigatoria)
        conexao.executar(QStringLiteral("ALTER TABLE %1 ALTER %2 DROP DEFAULT").arg(tabela, coluna));
    // Only after the rename, because the index descriptions use the column's original name.
    for (const IndiceColuna& i : indices) {
        conexao.executar(criarIndice(tabela, i));
        // A new index starts active, so one that had been switched off is switched off again.
        if (i.inativo)
            conexao.executar(QStringLiteral("ALTER INDEX %1 INACTIVE").arg(i.nome));
    }
    t.commit();
}

} // namespace

void executarComandoSchema(Conexao& conexao, const QString& sql) {
    // The type is taken up to the end of the text, line breaks included: "ALTER TABLE ITENS ALTER
    // PRECO TYPE NUMERIC(15,2)" gives ITENS, PRECO and NUMERIC(15,2).
    static const QRegularExpression alterarTipo(
        QStringLiteral("^ALTER\\s+TABLE\\s+(\\w+)\\s+ALTER\\s+(?:COLUMN\\s+)?(\\w+)\\s+TYPE\\s+(.+)$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    if (const auto m = alterarTipo.match(semComentariosIniciais(sql)); m.hasMatch()) {
        const QString tabela = m.captured(1).toUpper(), coluna = m.captured(2).toUpper();
        const QString tipo = m.captured(3).trimmed();
        const ColunaAtual atual = lerColuna(conexao, tabela, coluna);
        // Only a floating column going to a type that is not floating is rebuilt. Once converted,
        // the same command takes the ordinary path, and so does one for a column that does not
        // exist, where the engine reports the error. A rebuild commits, so work pending on the
        // connection is not left open after it.
        if (atual.existe && flutuante(atual.tipo) && !tipoFlutuante(conexao, tipo)) {
            reconstruirColuna(conexao, tabela, coluna, tipo, atual);
            return;
        }
    }
    conexao.executar(sql);
}

void gravarVersaoBanco(Conexao& conexao) {
    const auto v = Versao::ler(versaoPrograma());
    // A program version that cannot be parsed falls back to the number of a default Versao.
    const qint64 numero = v ? v->numeroBanco() : Versao().numeroBanco();
    const Parametros p{{QStringLiteral(":V"), numero}};
    // The UPDATE has no WHERE and reaches any row there is; the INSERT runs only when none was
    // changed, so repeated calls do not add rows to CONFIG.
    if (conexao.executar(QStringLiteral("UPDATE CONFIG SET VERSAO = :V"), p) == 0)
        conexao.executar(QStringLiteral("INSERT INTO CONFIG (VERSAO) VALUES (:V)"), p);
    // In criarBancoNovo() this is the commit between the schema script and the disconnection.
    conexao.commit();
}

} // namespace ortaga
