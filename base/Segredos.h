#pragma once

#include <QByteArray>
#include <QString>

namespace ortaga {

// Secrets (certificate and mail passwords, CSC, CSRT, SAT activation code ...) are stored encrypted with
// AES-256-GCM under a key of this installation kept in a file readable only by its owner, outside the
// database and the program. Stored form: "ENC1:" + Base64 of nonce (12 bytes) + cipher text + tag (16 bytes).
// Computers sharing one database need the same key file.

// Key file: "ortaga.chave" in the program folder unless another was set.
QString arquivoChave();
// Points the key at another file (empty: back to the program folder's file).
void definirArquivoChave(const QString& arquivo);

// Encrypts a secret; the empty text stays empty. Creates the key file (mode 0600) when missing.
// Throws ortaga::Erro when the key file cannot be read or created.
QString cifrarSegredo(const QString& claro);

// How older versions stored a secret: in clear, or scrambled by Crypt (mode "C").
enum class FormaAntiga { Clara, Embaralhada };

// Clear text of a stored secret: the encrypted form is decrypted; a value stored by an older version is read
// in its old form. Throws ortaga::Erro (a Portuguese message that names the key file, never the value) when
// the key is missing or is not the one the value was stored with.
QString decifrarSegredo(const QString& gravado, FormaAntiga antiga = FormaAntiga::Clara);

// A key for one purpose (row digests ...), derived from this installation's key with HMAC-SHA-256, so that
// computers sharing the key file derive the same one. Creates the key file when missing; throws ortaga::Erro
// as cifrarSegredo.
QByteArray chaveDerivada(const QByteArray& finalidade);

// True when the value is in the encrypted form.
bool segredoCifrado(const QString& gravado);

} // namespace ortaga
