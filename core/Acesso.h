#pragma once

#include "Conexao.h"
#include "Email.h"
#include "Senhas.h"
#include "Sessao.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace ortaga {

// Every check of a password typed by someone: the login, a supervisor's authorisation and the current
// password of a password change, each with the growing pause after wrong passwords (counted on the user's
// row, so that any of the three ways pauses the others); and the password recovery by mail. The pause is
// measured with this computer's clock, which callers pass as `agora` (a server's clock may differ).
class Acesso {
public:
    // `atrasoBaseMs`: the pause after the first wrong password; it doubles with each further one.
    Acesso(Conexao& conexao, int atrasoBaseMs);
    // The pause of the installation's settings (Configuracoes::atrasoBaseMs), read at each check: kept for a
    // context's life.
    explicit Acesso(Conexao& conexao);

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

    // A supervisor's authorisation: Liberado when `codigo` is an active supervisor and `senha` their own
    // password (a recovery password does not authorise); UsuarioDesconhecido when `codigo` is not an active
    // supervisor; Aguardar and SenhaIncorreta as at the login. `pedidoPor` (the logged-in user) goes into the
    // log line of a refusal. Commits.
    Resultado autorizarSupervisor(int codigo, const QString& senha, const QDateTime& agora,
                                  const QString& pedidoPor = QString());

    // The password change of the logged-in user: the current password (or the recovery one) first, then the
    // new one twice, at least Usuarios::TamanhoMinimoSenha characters.
    enum class Troca { Trocada, Aguardar, SenhaAtualIncorreta, SenhaCurta, SenhasDiferentes };
    struct ResultadoTroca {
        Troca troca = Troca::SenhaAtualIncorreta;
        qint64 segundosEspera = 0; // Aguardar: whole seconds left
    };
    ResultadoTroca trocarSenha(int codigo, const QString& atual, const QString& nova,
                               const QString& confirmacao, const QDateTime& agora);

    enum class Recuperacao { Enviada, UsuarioDesconhecido, EmpresaSemEmail };
    // Mails a one-time password for `login` to the e-mail of `empresa` (trimmed, lower case, put in `*para`)
    // through `conta`, then stores its hash, valid for a day; the current password keeps working until it is
    // changed. Throws ortaga::Erro when the mail cannot be sent: nothing is stored then.
    Recuperacao recuperarSenha(const QString& login, int empresa, const ContaEmail& conta,
                               const QDateTime& agora, QString* para = nullptr);

private:
    // The user's password behind the pause: Aguardar (nothing checked), SenhaIncorreta (counted and logged
    // with `onde`, without the password) or Liberado (failures cleared), `*conferida` telling which password
    // matched.
    Situacao conferir(int codigo, const QString& login, const QString& senha, const QDateTime& agora,
                      const QString& onde, qint64* segundosEspera, SenhaConferida* conferida);
    int atrasoBase() const;
    Conexao& m_conexao;
    std::optional<int> m_atrasoBaseMs; // none: the installation's settings
};

} // namespace ortaga
