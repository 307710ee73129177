#pragma once

#include "Conexao.h"
#include "Email.h"

#include <QString>

// SMTP settings of the current company (VENDAS_PARAMETROS EMAIL*); the password is held in clear here.
struct TEmail {
    QString usuario;
    QString Senha;
    QString servidor;
    QString porta;
    bool SSL = false;
    bool TLS = false;

    // Fills the record from the VENDAS_PARAMETROS row of `empresa` (or the first row when 0); the stored
    // password is decrypted (Segredos.h), or unscrambled when an older version stored it.
    static void GetEmail(TEmail& email, const ortaga::Conexao& conexao, int empresa);

    // The SMTP account of these settings, sending from the user's address. The password never travels in
    // clear: without implicit TLS a session that logs in is upgraded with STARTTLS. `arquivoCA`: extra
    // trusted certificates (empty: the system's).
    ortaga::ContaEmail contaSmtp(const QString& arquivoCA = {}) const;
};
