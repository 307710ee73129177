#pragma once

#include <QString>

namespace ortaga {

// An SMTP account.
struct ContaEmail {
    QString host;
    int porta = 465; // 0: 465 with "SSL", 25 otherwise
    QString usuario;
    QString senha;                             // clear text in memory only
    QString seguranca = QStringLiteral("SSL"); // "SSL" implicit TLS, "STARTTLS" or "NENHUMA"
    QString arquivoCA;                         // extra trusted certificates; empty: the system's
    QString remetente;                         // sender address; empty: the user name
};

struct MensagemEmail {
    QString nomeRemetente; // optional display name of the sender
    QString para;
    QString assunto;
    QString html; // UTF-8 HTML body
};

// Sends one HTML mail through the account. "SSL" and "STARTTLS" need TLS 1.2 or later and verify the server's
// certificate before logging in; the password goes only over TLS or to a server on this machine.
// Throws ortaga::Erro with the reason on failure.
void enviarEmail(const ContaEmail& conta, const MensagemEmail& mensagem);

} // namespace ortaga
