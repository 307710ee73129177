#pragma once

#include "Configuracao.h"

#include <QString>

namespace ortaga::forms {

struct MensagemEmail {
    QString nomeRemetente;
    QString para;
    QString assunto;
    QString html; // UTF-8 HTML body
};

// Sends one HTML mail through the account (the sender address is the account's user name). Implicit TLS
// ("SSL") and STARTTLS verify the server's certificate before logging in. Throws ortaga::Erro on failure.
void enviarEmail(const ContaEmail& conta, const MensagemEmail& mensagem);

} // namespace ortaga::forms
