#pragma once

#include "Conexao.h"

#include <QString>
#include <QStringList>

namespace ortaga::test {

// Prepares this test binary's Firebird root (Classic mode, under the temporary folder); idempotent.
void prepararFirebirdTeste();

// Path of this binary's template database: created once from the built-in script (every schema linked
// into the binary), removed when the binary ends.
QString bancoModelo();

// Copies the template to `arquivo` (folders created) and returns its path.
QString copiarBancoModelo(const QString& arquivo);

// Tables, columns (type, length, scale, nullability), indices and triggers of the user objects, sorted:
// two databases with the same list have the same schema.
QStringList estruturaBanco(const Conexao& conexao);

} // namespace ortaga::test
