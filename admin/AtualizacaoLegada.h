#pragma once

#include "Conexao.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace ortaga::admin {

// One column of a CREATE TABLE of the program's schema: its name and definition as written.
struct ColunaSchema {
    QString nome;
    QString definicao; // "NOME VARCHAR(40) DEFAULT 'N' NOT NULL"
};
// The columns (not the constraints) of a "CREATE TABLE t (...)" statement; empty for any other statement.
QList<ColunaSchema> colunasDoCreate(const QString& sql, QString* tabela = nullptr);

// What "Atualiza Tabelas e Campos" did: whether the whole maintenance ran (false: the database was maintained
// for this program already, only the scale prefix was looked at), and each statement that failed.
struct ResultadoLegado {
    bool executado = false;
    QStringList falhas;
};

// Brings a database made by an older release to the program's layout: drops the tables and stock triggers
// the program no longer wants, adds the columns the program's tables have and the database's lack (and
// widens shorter texts), runs the program's schema (new tables, code tables), fills the first rows a shop
// needs (group, unit, brand, chart of accounts, countries, the final consumer) where they are missing, and
// corrects old values. Runs only when CONFIG.DATA_ATUALIZACAO is older than `dataPrograma` (the program
// file's date), and records it then. Statements that fail are collected, never hidden.
ResultadoLegado atualizarBancoLegado(Conexao& conexao, const QDateTime& dataPrograma);

} // namespace ortaga::admin
