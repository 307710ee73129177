#pragma once

#include <QString>
#include <QStringList>

namespace ortaga {

class Conexao;

// Schema files
// ------------
// Each folder keeps the SQL of the tables it owns in `<folder>/schema/<NN0>-<name>.sql`, NN being its
// subsystem number (the data module's 010-core.sql and 190-admin.sql, uploader 200-uploader.sql ...; the
// database layer's own 005-db.sql comes first), and compiles it in as a Qt resource of its own library:
//
//     qt_add_resources(<lib> <name>_schema PREFIX /schema BASE schema FILES schema/NN0-name.sql)
//
// The built-in script is every `*.sql` under `:/schema` linked into the program, in file-name order. The same
// text creates a new database and upgrades an old one (every statement runs; one that fails, such as a
// CREATE TABLE of a table that exists, is reported and the rest go on). Hence the rules of a schema file:
// - each statement ends with ";" at the end of a line; inside a statement "#" stands for ";" (trigger and
//   procedure bodies), so "#" cannot appear in any other meaning;
// - "--" comments only, and never with ";" or "#" in them;
// - a released statement is never edited: a later change is a new statement appended at the end
//   (ALTER TABLE ... ADD ..., CREATE INDEX ...), so that a new and an upgraded database end up the same;
// - tables, columns and constraints in upper case, plain names (no quotes); keys are plain integers filled
//   by TDados::Numerador;
// - at an upgrade, CREATE TABLE/INDEX/GENERATOR/SEQUENCE/TRIGGER/PROCEDURE/VIEW/DOMAIN/EXCEPTION of an object
//   that exists and ALTER TABLE ... ADD of a column or constraint that exists are skipped ("já existe");
//   every other statement runs again, so rows are seeded with UPDATE OR INSERT ... MATCHING (...) and
//   triggers or procedures changed later with CREATE OR ALTER;
// - a column's type changes with "ALTER TABLE t ALTER c TYPE x", which is harmless when c has that type
//   already. From FLOAT or DOUBLE PRECISION to an exact type the engine refuses it, so the column is
//   rebuilt instead (executarComandoSchema).

// One statement cut from a script.
struct ComandoScript {
    QString textoOriginal; // as cut from the script, with its leading blank lines (for the log)
    QString sql;           // what runs: terminator removed, every "#" turned into ";"
};

// Cuts a script into statements: each runs up to and including the first ";"; the line break after it is
// dropped; text after the last ";" is a last statement when it is not blank.
QList<ComandoScript> separarScript(const QString& script);

// Text of a script file: a byte-order mark decides the encoding, otherwise UTF-8 when valid, else Latin-1.
QString decodificarScript(const QByteArray& bytes);

// The built-in script: every :/schema/**/*.sql in file-name order, joined by line breaks.
QString scriptEmbutido();
QStringList arquivosSchema();

// Runs one statement of the built-in script. "ALTER TABLE t ALTER [COLUMN] c TYPE x" of a FLOAT or DOUBLE
// PRECISION column into an exact type rebuilds it: a column "T$c" of type x (NOT NULL and default as c's) is
// added and committed; then one transaction copies c into it, drops the indexes and primary or unique keys
// on c, drops c, renames "T$c" to c at c's position and makes the indexes and keys again. A run broken
// anywhere leaves either the old column (with "T$c" beside it, which the next run reuses) or the finished
// one. A column that a view, trigger, procedure, check, computed column or foreign key uses is left as it
// is and raises Erro naming them. Any other statement runs as written.
void executarComandoSchema(Conexao& conexao, const QString& sql);

// Runs every statement of the script; stops and throws ortaga::Erro naming the statement on the first
// failure.
void executarScriptEstrito(Conexao& conexao, const QString& script);

// Whether the object a CREATE/ALTER ... ADD statement would make exists already (see the rules above).
bool objetoJaExiste(const Conexao& conexao, const QString& sql);

// Stores the schema version of the running program in CONFIG.VERSAO (inserting the row when the table is
// empty). CONFIG is this layer's table (schema/005-db.sql).
void gravarVersaoBanco(Conexao& conexao);
bool tabelaExiste(const Conexao& conexao, const QString& tabela);

// Creates a new database file (embedded, at `caminho`), runs the built-in script on it and stamps the
// version. The file is made under caminhoBancoEmCriacao(caminho) and renamed to `caminho` only when complete
// (a file left there by a killed process is made again); an existing `caminho` is never replaced.
// `escritaForcada` false leaves the engine's page writes to the system's cache (see definirEscritaForcada):
// only for databases that can be made again.
void criarBancoNovo(const QString& caminho, const QString& usuario, const QString& senha,
                    bool escritaForcada = true);
QString caminhoBancoEmCriacao(const QString& caminho);

// True when the statement holds nothing but blanks and "--" comments.
bool comandoVazio(const QString& sql);

} // namespace ortaga
