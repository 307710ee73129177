#pragma once

#include "Conexao.h"

#include <QString>
#include <QStringList>

namespace ortaga::test {

// Prepares this test binary's Firebird root (Classic mode, under the temporary folder); idempotent.
void prepararFirebirdTeste();

// Path of the template database of this binary's built-in script (every schema linked into the binary):
// made once per schema text and kept between runs in the temporary folder. Never opened by tests: copy it.
QString bancoModelo();

// Copies the template to `arquivo` (folders created) and returns its path.
QString copiarBancoModelo(const QString& arquivo);

// Tables, columns (type, length, scale, nullability), indices and triggers of the user objects, sorted:
// two databases with the same list have the same schema.
QStringList estruturaBanco(const Conexao& conexao);

// The engine's plan for `sql` on this connection ("PLAN SORT (P NATURAL)"), as SET PLANONLY shows it.
QString planoConsulta(const Conexao& conexao, const QString& sql);

} // namespace ortaga::test
