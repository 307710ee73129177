#pragma once

#include "Conexao.h"

#include <QString>

#include <functional>
#include <vector>

namespace ortaga::admin {

// What "Zerar Dados" empties: the sales only, or every movement and register table.
enum class ModoZerar { Vendas, Tudo };

struct PassoZerar {
    const char* tabela;
    int progresso; // the indicator's value once the table is empty
    const char* onde =
        ""; // a condition the rows to delete must meet ("CODIGO <> 1": the final consumer stays)
};
// The tables in deleting order (children before their parents).
const std::vector<PassoZerar>& passosZerar(ModoZerar modo);

// Empties the tables of the mode in one transaction: all of them or, on any failure, none (throws
// ortaga::Erro with the engine's message). Tables this database does not have are passed over.
void zerarBanco(Conexao& conexao, ModoZerar modo, const std::function<void(int)>& progresso = {});

// Cuts a typed script into statements: ";" ends one outside quotes and comments; "SET TERM x ;" changes the
// terminator (for procedure and trigger bodies). Blank statements are dropped.
QStringList separarScriptSql(const QString& script);

// Result of a script run: how many statements ran, how many of them an explicit COMMIT of the script kept,
// and the failing one with the engine's message.
struct ResultadoScript {
    int executados = 0;
    int confirmados = 0;
    QString erro;
    QString comando;
    bool ok() const { return erro.isEmpty(); }
};
// Runs the statements in order in one transaction, committed at the end; the first failure rolls back
// everything since the script's last "COMMIT [WORK]" (with none, the whole script) and stops. Firebird shows
// a table or column created by the script to the statements after a COMMIT only, so such a script writes one.
ResultadoScript executarScript(Conexao& conexao, const QString& script);

// The release notes shown by "Melhorias e Correções", newest first.
QString notasDaVersao();

} // namespace ortaga::admin
