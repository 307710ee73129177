/*
 * Reads a database's structure from Firebird's system tables and compares it with what a test
 * expects, then does the same around the start-up upgrade. The catalogue readers turn columns,
 * keys and indexes into plain text, so the verificar functions can compare strings and show
 * readable differences. EsquemaTest builds on them: it sets the stored version back to 0, runs the
 * upgrade under a fixed program version, checks its log and compares whole structures. The version
 * table must exist and hold a row before an upgrade is run.
 */
#include "EsquemaTeste.h"

#include "FirebirdEmbutido.h"
#include "Schema.h"
#include "Versao.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace ortaga::test {

namespace {

// First column of every row, trimmed, joined by ",".
QString lista(const Conexao& conexao, const QString& sql, const QString& tabela) {
    Consulta c(conexao, sql);
    // The only parameter is :T, so each query passed in must use that name, whatever it stands
    // for; temIndiceDescendente binds an index name to it. No rows give an empty string, which is
    // how a table without a primary key reads.
    c.bind(QStringLiteral(":T"), tabela).executar();
    QStringList r;
    while (c.proximo())
        r << c.valor(0).toString().trimmed();
    return r.join(QLatin1Char(','));
}

// Restores the program version when the upgrade is done, also on a failure that leaves early.
class VersaoDoPrograma {
public:
    explicit VersaoDoPrograma(const QString& versao) { definirVersaoPrograma(versao); }
    ~VersaoDoPrograma() { definirVersaoPrograma(QString()); }
    // Not copyable, since a destroyed copy would reset the version while the upgrade is still
    // running.
    VersaoDoPrograma(const VersaoDoPrograma&) = delete;
    VersaoDoPrograma& operator=(const VersaoDoPrograma&) = delete;
};

} // namespace

// Firebird stores a scaled number as an integer type with a negative scale: type 16, subtype 2,
// precision 18 and scale -2 give "DECIMAL(18,2)". With scale 0 the same type falls through to the
// switch and reads as "BIGINT".
QString tipoColuna(int tipo, int subtipo, int tamanho, int precisao, int escala) {
    // a computed column of a scaled type has no subtype: it reads as NUMERIC
    if (escala < 0 && (tipo == 7 || tipo == 8 || tipo == 16))
        return QStringLiteral("%1(%2,%3)")
            .arg(subtipo == 2 ? QStringLiteral("DECIMAL") : QStringLiteral("NUMERIC"))
            .arg(precisao)
            .arg(-escala);
    switch (tipo) {
    case 7:
        return QStringLiteral("SMALLINT");
    case 8:
        return QStringLiteral("INTEGER");
    case 16:
        return QStringLiteral("BIGINT");
    case 10:
        return QStringLiteral("FLOAT");
    case 27:
        return QStringLiteral("DOUBLE PRECISION");
    case 12:
        return QStringLiteral("DATE");
    case 13:
        return QStringLiteral("TIME");
    case 35:
        return QStringLiteral("TIMESTAMP");
    case 14:
        return QStringLiteral("CHAR(%1)").arg(tamanho);
    case 37:
        return QStringLiteral("VARCHAR(%1)").arg(tamanho);
    case 261:
        return subtipo == 1 ? QStringLiteral("BLOB SUB_TYPE TEXT") : QStringLiteral("BLOB");
    default:
        // An unlisted type keeps its number in the text, so a comparison fails and shows which
        // type it met.
        return QStringLiteral("?%1").arg(tipo);
    }
}

QStringList chavesNumeradasSemIndice(const Conexao& conexao, const QStringList& foraDaNumeracao) {
    // Starts from primary keys made of a single integer column with scale 0, and drops those that
    // have a descending index (type 1) with the key at position 0. Further columns in that index
    // do not matter. Without such an index, the key CODIGO of ETIQUETA_CAMPOS is listed as
    // "ETIQUETA_CAMPOS.CODIGO".
    Consulta c(
        conexao,
        "SELECT TRIM(RC.RDB$RELATION_NAME), TRIM(S.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS RC "
        "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "
        "JOIN RDB$RELATION_FIELDS RF ON RF.RDB$RELATION_NAME = RC.RDB$RELATION_NAME AND "
        "RF.RDB$FIELD_NAME = S.RDB$FIELD_NAME "
        "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
        "WHERE RC.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' AND F.RDB$FIELD_TYPE IN (7, 8, 16) AND "
        "COALESCE(F.RDB$FIELD_SCALE, 0) = 0 AND "
        "(SELECT COUNT(*) FROM RDB$INDEX_SEGMENTS K WHERE K.RDB$INDEX_NAME = RC.RDB$INDEX_NAME) = 1 AND "
        "NOT EXISTS (SELECT 1 FROM RDB$INDICES I JOIN RDB$INDEX_SEGMENTS D ON D.RDB$INDEX_NAME = "
        "I.RDB$INDEX_NAME WHERE I.RDB$RELATION_NAME = RC.RDB$RELATION_NAME AND I.RDB$INDEX_TYPE = 1 AND "
        "D.RDB$FIELD_POSITION = 0 AND D.RDB$FIELD_NAME = S.RDB$FIELD_NAME) "
        "ORDER BY 1");
    c.executar();
    QStringList r;
    // The exclusion list is matched on the exact table name alone, without the column.
    while (c.proximo())
        if (!foraDaNumeracao.contains(c.valor(0).toString()))
            r << c.valor(0).toString() + QLatin1Char('.') + c.valor(1).toString();
    return r;
}

bool temIndiceDescendente(const Conexao& conexao, const QString& tabela, const QString& colunas) {
    Consulta c(conexao, "SELECT TRIM(I.RDB$INDEX_NAME) FROM RDB$INDICES I WHERE I.RDB$RELATION_NAME = :T AND "
                        "I.RDB$INDEX_TYPE = 1");
    c.bind(QStringLiteral(":T"), tabela).executar();
    QStringList indices;
    while (c.proximo())
        indices << c.valor(0).toString();
    // Each index's columns are joined in position order and compared as one string, so for "A,B"
    // an index on A alone, on B,A or on A,B,C does not count. `colunas` must have no spaces after
    // the commas.
    for (const QString& indice : indices)
        if (lista(conexao,
                  "SELECT RDB$FIELD_NAME FROM RDB$INDEX_SEGMENTS WHERE RDB$INDEX_NAME = :T ORDER BY "
                  "RDB$FIELD_POSITION",
                  indice) == colunas)
            return true;
    return false;
}

QMap<QString, QString> colunasCriadas(const Conexao& conexao, const QString& tabela, ComPadrao padrao) {
    // Not null and default can be set on the column or on the domain behind it; COALESCE takes the
    // column's own setting first and the domain's next.
    Consulta c(
        conexao,
        "SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, F.RDB$FIELD_SUB_TYPE, F.RDB$CHARACTER_LENGTH, "
        "F.RDB$FIELD_PRECISION, F.RDB$FIELD_SCALE, COALESCE(RF.RDB$NULL_FLAG, F.RDB$NULL_FLAG, 0), "
        "COALESCE(RF.RDB$DEFAULT_SOURCE, F.RDB$DEFAULT_SOURCE) "
        "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
        "WHERE RF.RDB$RELATION_NAME = :T");
    c.bind(QStringLiteral(":T"), tabela).executar();
    QMap<QString, QString> r;
    while (c.proximo()) {
        QString t = tipoColuna(c.valor(1).toInt(), c.valor(2).toInt(), c.valor(3).toInt(), c.valor(4).toInt(),
                               c.valor(5).toInt());
        if (c.valor(6).toInt() == 1)
            t += QLatin1Char('!');
        // The default is kept as source text, including the word DEFAULT. Collapsing its white
        // space keeps line breaks or double blanks in the script from counting as a difference. A
        // required column may then read "VARCHAR(1)! DEFAULT 'S'".
        const QString valorPadrao = c.valor(7).toString().simplified();
        if (padrao == ComPadrao::Sim && !valorPadrao.isEmpty())
            t += QLatin1Char(' ') + valorPadrao;
        r.insert(c.valor(0).toString().trimmed(), t);
    }
    return r;
}

QString chavePrimaria(const Conexao& conexao, const QString& tabela) {
    return lista(conexao,
                 "SELECT S.RDB$FIELD_NAME FROM RDB$RELATION_CONSTRAINTS RC "
                 "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "
                 "WHERE RC.RDB$RELATION_NAME = :T AND RC.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
                 "ORDER BY S.RDB$FIELD_POSITION",
                 tabela);
}

// Columns of the table whose field (RF) and its type (F) meet `condicao`, sorted.
QString colunasOnde(const Conexao& conexao, const QString& tabela, const char* condicao) {
    // The condition is pasted into the SQL rather than bound, so it must be fixed text from the
    // code. It follows an AND, so one containing OR needs its own parentheses.
    return lista(conexao,
                 QStringLiteral("SELECT RF.RDB$FIELD_NAME FROM RDB$RELATION_FIELDS RF "
                                "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                                "WHERE RF.RDB$RELATION_NAME = :T AND %1 ORDER BY RF.RDB$FIELD_NAME")
                     .arg(QLatin1String(condicao)),
                 tabela);
}

QString colunasObrigatorias(const Conexao& conexao, const QString& tabela) {
    // Uses the same column-then-domain rule as the "!" mark in colunasCriadas, so both agree on
    // which columns are required.
    return colunasOnde(conexao, tabela, "COALESCE(RF.RDB$NULL_FLAG, F.RDB$NULL_FLAG, 0) = 1");
}

QString colunasCalculadas(const Conexao& conexao, const QString& tabela) {
    // Firebird keeps a computed column's compiled expression here; it is null for a stored column.
    return colunasOnde(conexao, tabela, "F.RDB$COMPUTED_BLR IS NOT NULL");
}

int quantidadeColunas(const Conexao& conexao, const QString& tabela) {
    Consulta c(conexao, "SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :T");
    c.bind(QStringLiteral(":T"), tabela).executar();
    // COUNT returns a row even for an unknown table, which therefore gives 0; -1 means that no row
    // came back at all.
    return c.proximo() ? c.valor(0).toInt() : -1;
}

void verificarColunas(const Conexao& conexao, const QString& tabela, const char* colunas, ComPadrao padrao) {
    QMap<QString, QString> esperadas;
    // Splits at a comma unless a ")" follows it with no "(" in between. In "A NUMERIC(18,2),B
    // NUMERIC(9,2)" the comma before the first 2 is kept, while the one before B splits, because
    // the next "(" stops the lookahead.
    static const QRegularExpression virgulaForaDeParenteses(QStringLiteral(",(?![^(]*\\))"));
    for (const QString& item : QString::fromLatin1(colunas).split(virgulaForaDeParenteses)) {
        const QString s = item.trimmed();
        // Only the first space separates name and type, as the type may hold more: "X DOUBLE
        // PRECISION! DEFAULT 0". An item without a space, such as the empty one after a trailing
        // comma, stops the check.
        const qsizetype espaco = s.indexOf(QLatin1Char(' '));
        ASSERT_GT(espaco, 0) << s.toStdString();
        // Without this stop the map would silently keep only the last entry of a repeated name.
        ASSERT_FALSE(esperadas.contains(s.left(espaco))) << "repetida: " << s.toStdString();
        esperadas.insert(s.left(espaco), s.mid(espaco + 1));
    }
    // `padrao` must match how the list was written: with ComPadrao::Nao, a default in the list
    // shows up as a difference.
    const auto criadas = colunasCriadas(conexao, tabela, padrao);
    EXPECT_EQ(criadas.size(), esperadas.size());
    // Both directions are needed: this loop finds missing or different columns, the next one names
    // those the list lacks. Maps sort by name, so column order in the table is not checked.
    for (auto it = esperadas.cbegin(); it != esperadas.cend(); ++it)
        EXPECT_EQ(criadas.value(it.key(), QStringLiteral("(ausente)")).toStdString(),
                  it.value().toStdString())
            << it.key().toStdString();
    for (auto it = criadas.cbegin(); it != criadas.cend(); ++it)
        EXPECT_TRUE(esperadas.contains(it.key())) << "coluna a mais: " << it.key().toStdString();
}

void verificarTabelas(const Conexao& conexao, std::span<const TabelaColunas> tabelas) {
    for (const auto& esperada : tabelas) {
        SCOPED_TRACE(esperada.tabela);
        const QString tabela = QString::fromLatin1(esperada.tabela);
        // An ASSERT inside the called function only leaves that function; the wrapper makes a
        // malformed list end this loop as well.
        ASSERT_NO_FATAL_FAILURE(verificarColunas(conexao, tabela, esperada.colunas));
        EXPECT_EQ(chavePrimaria(conexao, tabela).toStdString(), esperada.chave);
    }
}

void verificarResumo(const Conexao& conexao, const QString& tabela, int colunas, const char* chave,
                     const char* obrigatorias, const char* calculadas) {
    EXPECT_EQ(quantidadeColunas(conexao, tabela), colunas);
    EXPECT_EQ(chavePrimaria(conexao, tabela).toStdString(), chave);
    EXPECT_EQ(colunasObrigatorias(conexao, tabela).toStdString(), obrigatorias);
    // A null pointer skips this check, whereas "" demands that the table has no computed columns.
    if (calculadas) {
        EXPECT_EQ(colunasCalculadas(conexao, tabela).toStdString(), calculadas);
    }
}

QString comandoDoScript(const QString& trecho) {
    QString r;
    // The scan runs to the end, so a later statement replaces an earlier match. Callers end the
    // fragment with " (" to keep a longer table name with the same beginning from matching.
    for (const auto& c : separarScript(scriptEmbutido()))
        if (c.sql.contains(trecho))
            r = c.sql;
    return r;
}

void EsquemaTest::criarTabelaVersao(Conexao& conexao) {
    conexao.executar(comandoDoScript(QStringLiteral("CREATE TABLE CONFIG (")));
    // The row matters as much as the table: atualizar sets the version with an UPDATE, which would
    // change nothing in an empty table.
    conexao.executar(QStringLiteral("INSERT INTO CONFIG (VERSAO) VALUES (0)"));
}

QString EsquemaTest::logAtualizacao() const {
    QFile f(QDir(pastaPrograma()).filePath(QStringLiteral("updateDatabase.log")));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QString EsquemaTest::atualizar(TDados& banco) {
    // Removes the previous log first; otherwise an old one would pass the checks below even if
    // this upgrade never ran.
    QFile::remove(QDir(pastaPrograma()).filePath(QStringLiteral("updateDatabase.log")));
    banco.Conexao.executar(QStringLiteral("UPDATE CONFIG SET VERSAO = 0"));
    {
        // The block limits the program version to the upgrade; it is reset before any check is
        // made.
        const VersaoDoPrograma versao(QStringLiteral("4.26.15.0"));
        banco.AtualizaDataBase();
    }
    const QString log = logAtualizacao();
    EXPECT_FALSE(log.isEmpty()) << "the upgrade did not run";
    EXPECT_FALSE(log.contains(QString::fromUtf8("não atualizado"))) << log.toStdString();
    // Counts every message recorded since the last clearing, so one shown earlier in the test
    // fails here too.
    EXPECT_TRUE(mensagens.mostradas().isEmpty())
        << mensagens.textos().join(QLatin1Char('\n')).toStdString() << "\n"
        << log.toStdString();
    return log;
}

QStringList EsquemaTest::atualizarBancoAntigo(const QString& tabela) {
    const QString criacao = comandoDoScript(QStringLiteral("CREATE TABLE %1 (").arg(tabela));
    EXPECT_FALSE(criacao.isEmpty()) << tabela.toStdString();
    // Sits in the test's program folder beside the normal database, so both upgrades share one log
    // path.
    const QString caminho = QDir(pastaPrograma()).filePath(QStringLiteral("antigo.fdb"));
    criarArquivoBanco(caminho, QStringLiteral("SYSDBA"), QStringLiteral("x"));
    TDados antigo(QStringLiteral("Antigo"));
    antigo.Conexao.configurar(QString(), caminho, QStringLiteral("SYSDBA"), QStringLiteral("x"));
    antigo.Conexao.conectar();
    criarTabelaVersao(antigo.Conexao);
    // A function that returns a value cannot use ASSERT, so the failed expectation above does not
    // stop it; this keeps an empty statement from being run.
    if (!criacao.isEmpty())
        antigo.Conexao.executar(criacao);
    antigo.Conexao.commit();
    atualizar(antigo);
    return estruturaBanco(antigo.Conexao);
}

void EsquemaTest::verificarAtualizacao(const QString& linha, const QString& tabelaAntiga) {
    // Taken before any upgrade, as the reference for both comparisons. Requiring `linha` in it
    // keeps two empty or incomplete structures from passing as equal.
    const QStringList nova = estruturaBanco(conexao());
    ASSERT_TRUE(nova.contains(linha)) << nova.join(QLatin1Char('\n')).toStdString();

    atualizar();
    EXPECT_EQ(estruturaBanco(conexao()), nova);
    EXPECT_EQ(atualizarBancoAntigo(tabelaAntiga), nova);
}

} // namespace ortaga::test
