#pragma once

#include "Conexao.h"
#include "Contexto.h"

#include <exception>
#include <optional>

namespace ortaga::forms {

// "<inicio>\r\n<mensagem>\r\nEntre em contato com o suporte técnico.": a failure the user can't mend alone.
QString erroSuporte(const QString& inicio, const QString& mensagem);

// The start-up up to the login, before the main window exists: the program folder's check, the first run's
// windows (company, first user) and the login window. The program builds its main window only once a user
// has logged in; the main window runs the same sequence when it starts without a user (tests, "Trocar
// usuário").
class EntradaSistema {
public:
    explicit EntradaSistema(Contexto& contexto) : m_contexto(contexto) {}

    // True when a user logged in (the context's session holds it). False when the program ends: the first
    // run or the login was cancelled, the program folder is not allowed, or the start failed (told to the
    // user, who may open the database settings).
    bool entrar();
    // The first run's windows when the database has no company; false when the program ends.
    bool CriaEmpresa();
    // The first user's register when there is none, then the login window; true when the program ends.
    bool ChamaLogin();

    // The program is not run from the desktop folder: false (told to the user, the program ending) when it
    // is.
    static bool pastaPermitida(Contexto& contexto);
    // What a failed start-up leaves: logged, told to the user, the database settings offered, the program
    // ending.
    static void falhaNaPartida(Contexto& contexto, const std::exception& e);

    // entrar() without the folder's check and the failure's handling: throws what the start-up threw.
    bool sequencia();
    // The login window was closed by the program's ending (the main window, when there is one, closes).
    bool loginEncerrou() const { return m_loginEncerrou; }

private:
    // Ends the start-up reads' transaction before a window waits for the user.
    void encerrarLeituras();

    Contexto& m_contexto;
    std::optional<TransacaoPropria> m_leituras;
    bool m_loginEncerrou = false;
    bool m_bancoDescartado = false; // the first run's empty database removed: nothing more is written
};

} // namespace ortaga::forms
