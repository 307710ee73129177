#pragma once

#include "Conexao.h"
#include "Email.h"
#include "Sessao.h"

#include <QDateTime>
#include <QString>

namespace ortaga {

// The login: the user's password with a growing pause after wrong ones, and the password recovery by mail.
// The pause is measured with this computer's clock, which callers pass as `agora` (a server's clock may
// differ).
class Acesso {
public:
    // `atrasoBaseMs`: the pause after the first wrong password; it doubles with each further one.
    Acesso(Conexao& conexao, int atrasoBaseMs);

    // Pause after `falhas` consecutive wrong passwords (base doubled per further failure, at most 5 minutes).
    static qint64 atrasoMs(int falhas, int baseMs);

    enum class Situacao {
        UsuarioDesconhecido, // no user with that login
        Aguardar,            // still within the pause of earlier wrong passwords; nothing was checked
        SenhaIncorreta,      // the failure is counted and logged (without the password)
        Inativo,             // right password, user switched off
        Liberado,
        SenhaTemporaria, // the recovery password: the user must choose a new one before going on
    };
    struct Resultado {
        Situacao situacao = Situacao::UsuarioDesconhecido;
        qint64 segundosEspera = 0; // Aguardar: whole seconds left
        Sessao sessao;             // Liberado, SenhaTemporaria: user, login and supervisor flag (no company)
    };
    // Checks the login; a right password clears the failures. Commits what it records.
    Resultado entrar(const QString& login, const QString& senha, const QDateTime& agora);

    enum class Recuperacao { Enviada, UsuarioDesconhecido, EmpresaSemEmail };
    // Mails a one-time password for `login` to the e-mail of `empresa` (trimmed, lower case, put in `*para`)
    // through `conta`, then stores its hash, valid for a day; the current password keeps working until it is
    // changed. Throws ortaga::Erro when the mail cannot be sent: nothing is stored then.
    Recuperacao recuperarSenha(const QString& login, int empresa, const ContaEmail& conta,
                               const QDateTime& agora, QString* para = nullptr);

private:
    Conexao& m_conexao;
    int m_atrasoBaseMs;
};

} // namespace ortaga
