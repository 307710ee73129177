#pragma once

#include <QString>

namespace ortaga::forms {

// Login passwords are kept as a salted slow hash: "pbkdf2-sha256$<iterations>$<salt>$<hash>" (Base64).
QString gerarHashSenha(const QString& senha);
// True when `senha` matches a value made by gerarHashSenha; false for anything malformed.
bool conferirHashSenha(const QString& senha, const QString& hash);
// Iterations used for new hashes (tests lower it to keep fast).
int iteracoesHash();
void definirIteracoesHash(int iteracoes);

// A random one-time password for the recovery mail: upper-case letters and digits without look-alikes.
QString gerarSenhaTemporaria(int tamanho = 10);

} // namespace ortaga::forms

namespace ortaga::forms {

// How a typed password matched a user's row.
enum class SenhaConferida { Recusada, Principal, Temporaria };

// Checks `senha` against the user's row: the hash, else the old scrambled SENHA (then converted to the hash
// at once), and the unexpired one-time recovery password. Throws ortaga::Erro on database failures.
SenhaConferida conferirSenhaUsuario(int codigo, const QString& senha);
// Stores a new password as its hash; drops the scrambled form and any recovery password; commits.
void gravarSenhaUsuario(int codigo, const QString& senha);
// Stores the hash of a one-time recovery password, valid for `horas`; the current password keeps working.
void gravarSenhaTemporaria(int codigo, const QString& senha, int horas = 24);

} // namespace ortaga::forms
