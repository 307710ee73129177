#pragma once

#include <QString>

namespace ortaga {

// Login passwords are kept as a salted slow hash: "pbkdf2-sha256$<iterations>$<salt>$<hash>" (Base64).
QString gerarHashSenha(const QString& senha);
// True when `senha` matches a value made by gerarHashSenha; false for anything malformed.
bool conferirHashSenha(const QString& senha, const QString& hash);
// Iterations used for new hashes (tests lower it to keep fast).
int iteracoesHash();
void definirIteracoesHash(int iteracoes);

// A random one-time password for the recovery mail: upper-case letters and digits without look-alikes.
QString gerarSenhaTemporaria(int tamanho = 10);

// How a typed password matched a user's row.
enum class SenhaConferida { Recusada, Principal, Temporaria };

} // namespace ortaga
