#pragma once

#include "Conexao.h"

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
};
