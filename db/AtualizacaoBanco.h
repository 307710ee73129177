#pragma once

namespace ortaga {

class Conexao;

// Schema upgrade at start: runs scriptUBD.txt when it lies in the program folder (deleted once read, whatever
// the stored version), else the built-in script when CONFIG.VERSAO is older than the program. Each statement
// commits by itself; one that fails is reported and logged ("Erro -21") and the rest go on. Writes
// updateDatabase.log and stores the program's version only when every statement ran. False when anything
// failed (the version then stays, so the next start tries again); raises nothing.
bool atualizarBanco(Conexao& conexao);

} // namespace ortaga
