#pragma once

#include "BancoTeste.h"

#include <QMap>

#include <span>

// Checks of a database's tables as the schema files make them, and of the start-up upgrade that runs the
// same files again.

namespace ortaga::test {

// Type of a column as written in DDL ("NUMERIC(18,2)", "VARCHAR(50)", "BLOB SUB_TYPE TEXT"), from the
// system tables' type, subtype, character length, precision and scale.
QString tipoColuna(int tipo, int subtipo, int tamanho, int precisao, int escala);

enum class ComPadrao { Nao, Sim };

// Columns of a table by name: the DDL type, "!" after it for not null and, with `padrao`, " DEFAULT x" when
// the column has one.
QMap<QString, QString> colunasCriadas(const Conexao& conexao, const QString& tabela,
                                      ComPadrao padrao = ComPadrao::Sim);

// Key columns in key order, NOT NULL columns sorted and COMPUTED BY columns sorted, each joined by ",".
QString chavePrimaria(const Conexao& conexao, const QString& tabela);
QString colunasObrigatorias(const Conexao& conexao, const QString& tabela);
QString colunasCalculadas(const Conexao& conexao, const QString& tabela);
int quantidadeColunas(const Conexao& conexao, const QString& tabela);

// The table has exactly the columns of `colunas`: "NAME TYPE" separated by ",", written as colunasCriadas
// gives them. A list that repeats or misses a name is a fatal failure (wrap in ASSERT_NO_FATAL_FAILURE).
void verificarColunas(const Conexao& conexao, const QString& tabela, const char* colunas,
                      ComPadrao padrao = ComPadrao::Sim);

struct TabelaColunas {
    const char* tabela;
    const char* chave;   // primary key columns, "" for none
    const char* colunas; // as verificarColunas takes them, with defaults
};

// Columns, types, defaults and primary key of each table.
void verificarTabelas(const Conexao& conexao, std::span<const TabelaColunas> tabelas);

// Column count, key and NOT NULL columns of a table; computed columns too when `calculadas` is given.
void verificarResumo(const Conexao& conexao, const QString& tabela, int colunas, const char* chave,
                     const char* obrigatorias, const char* calculadas = nullptr);

// Numbered keys (TDados::Numerador: the greatest value plus one) need a descending index whose first column
// is the key, or every new key scans the table. Returns "TABLE.COLUMN" of each table whose primary key is
// one integer column without one, but the tables of `foraDaNumeracao` (codes that come from outside).
QStringList chavesNumeradasSemIndice(const Conexao& conexao, const QStringList& foraDaNumeracao);
// True when `tabela` has a descending index on exactly `colunas` ("A,B"), in that order.
bool temIndiceDescendente(const Conexao& conexao, const QString& tabela, const QString& colunas);

// Last statement of the built-in script that contains `trecho` (empty when none does).
QString comandoDoScript(const QString& trecho);

// A database test that also runs the start-up upgrade.
class EsquemaTest : public BancoDadosTest {
protected:
    // The schema version table as the built-in script makes it, with a version older than any program.
    static void criarTabelaVersao(Conexao& conexao);

    // Text of the last upgrade's log, empty when there is none.
    QString logAtualizacao() const;

    // Marks `banco` as older than the program and runs the upgrade; it must write its log with every
    // statement applied or skipped and show no message. Returns the log.
    QString atualizar(TDados& banco);
    QString atualizar() { return atualizar(*dados); }

    // Structure of an older database that has only the schema version table and the built-in script's
    // CREATE TABLE of `tabela`, after the upgrade.
    QStringList atualizarBancoAntigo(const QString& tabela);

    // The upgrade leaves a new database as it is (`linha` must be among its structure, to show what it
    // holds), and makes an older one that has only `tabelaAntiga` of this folder the same as the new one.
    void verificarAtualizacao(const QString& linha, const QString& tabelaAntiga);
};

} // namespace ortaga::test
