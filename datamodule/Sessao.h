#pragma once

#include <QString>

namespace ortaga {

// Who is working: the user who logged in and the company chosen at the login. The login fills it; the main
// window hands it to every screen it opens, and services take what they need from it as plain values.
struct Sessao {
    int usuario = 0;         // USUARIOS.CODIGO; 0 while nobody is logged in
    QString login;           // USUARIOS.LOGIN
    bool supervisor = false; // USUARIOS.SUPERVISOR "S" at the login
    int empresa = 0;         // EMPRESA.CODIGO; 0: none chosen (the first company is used where one is needed)

    bool logado() const { return usuario > 0; }
};

} // namespace ortaga
