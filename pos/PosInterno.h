/*
 * Runs a query for one integer, saves a text in the program folder and escapes values that go into
 * tagged receipt text.
 */
#pragma once

// Helpers shared by the files of this folder.

#include "Comandas.h"
#include "Conexao.h"
#include "Erro.h"
#include "OrtaTagProcessor.h"
#include "Programa.h"
#include <QDir>
#include <QSaveFile>
#include <QString>

namespace ortaga::pos {

inline const QString S = QStringLiteral("S");

inline int inteiro(Conexao& conexao, const QString& sql, const Parametros& p) {
    Consulta c(conexao, sql);
    c.bind(p).executar();
    // No row and a NULL first column both give 0, so the caller cannot tell them from a stored 0.
    return c.proximo() && !c.valor(0).isNull() ? c.valor(0).toInt() : 0;
}

inline void gravarTexto(const QString& arquivo, const QString& texto) {
    // QSaveFile writes to a temporary file that commit() renames over the target, so a failed
    // write leaves the earlier file whole.
    QSaveFile f(QDir(pastaPrograma()).filePath(arquivo));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
        throw Erro(QStringLiteral("Não foi possível gravar %1: %2").arg(arquivo, f.errorString()));
    f.write(texto.toUtf8());
    if (!f.commit())
        throw Erro(QStringLiteral("Não foi possível gravar %1: %2").arg(arquivo, f.errorString()));
}

inline QString esc(const QString& valor) {
    return OrtaEscaparTags(valor);
}

} // namespace ortaga::pos
