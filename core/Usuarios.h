#pragma once

#include "Conexao.h"
#include "Lista.h"
#include "Senhas.h"
#include "Sessao.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

namespace ortaga {

// A user as the register edits it.
struct Usuario {
    int codigo = 0;
    QString login;
    // The web sales app's password as just typed: stored as its hash, never read back (ler() leaves it
    // empty); empty keeps the stored one.
    QString senhaApp;
    bool temSenhaApp = false; // read: a web sales-app password is stored
    QVariant vendedor;        // VENDEDORES.CODIGO; null for none
    bool ativo = true;
    bool supervisor = false;
};

// Users (USUARIOS) and their passwords: the register's lists, saving and deleting with their rules, and the
// password checks of the login, the supervisor authorisation and the password change. Every write commits.
class Usuarios {
public:
    explicit Usuarios(Conexao& conexao);

    Lista lista();              // every user by login
    Lista ativos();             // active users by login
    Lista supervisoresAtivos(); // active supervisors by login
    bool algum();               // at least one user exists
    std::optional<Usuario> ler(int codigo);
    std::optional<Usuario> porLogin(const QString& login);
    // A key for a new user (reserved: two registers never get the same one).
    int novoCodigo();

    // Shortest password the register and the password change accept.
    static constexpr int TamanhoMinimoSenha = 6;
    static QString avisoSenhaCurta() {
        return QStringLiteral("A senha deve ter pelo menos %1 caracteres!").arg(TamanhoMinimoSenha);
    }

    // Saving the register's data page. `novo`: an INSERT of `dados.codigo`, else an UPDATE. A password is
    // asked for on a new user and whenever either box was typed in; it is stored as its hash of the text as
    // typed (its case kept).
    enum class Gravacao {
        Gravado,
        DesativarLogado, // a supervisor may not switch off the user who is logged in
        LoginVazio,
        LoginRepetido, // logins are looked up by name at the login: two users may not share one
        SenhaVazia,
        ConfirmacaoVazia,
        SenhaCurta, // shorter than TamanhoMinimoSenha
        SenhasDiferentes,
        OutroSupervisor,  // only a supervisor changes another supervisor's row (password included)
        UltimoSupervisor, // the last active supervisor stays an active supervisor
    };
    // The first user is an active supervisor; afterwards only a supervisor grants or takes the supervisor
    // flag (for anyone else the stored one stays), only a supervisor saves another supervisor's row, and
    // the last active supervisor can be neither deactivated nor lose the flag (nobody could then grant
    // rights again).
    Gravacao gravar(const Usuario& dados, bool novo, const QString& senha, const QString& confirmacao,
                    const Sessao& quem);

    // Deleting: the logged-in user, the last user, or anyone when `quem` is not a supervisor, is refused.
    enum class Exclusao { Permitida, Logado, Ultimo, SemDireito };
    Exclusao podeExcluir(int codigo, const Sessao& quem);
    // Whether rows of another domain point at a user (its sales, its notes ...), asked on the deleting
    // connection; each domain that records users gives one.
    using Referencia = std::function<bool(Conexao& conexao, int usuario)>;
    // Deletes the user and their rights in one transaction; a user that any of `referencias` finds stays
    // (false). Throws ErroBanco.
    bool excluir(int codigo, const std::vector<Referencia>& referencias);

    // Checks `senha` against the user's row: the hash, else the old scrambled SENHA (then converted to the
    // hash, not committed), and the one-time recovery password while `agora` is within its validity. Throws
    // ortaga::Erro on database failures. Callers that take a password typed by someone go through Acesso,
    // which adds the pause after wrong passwords.
    SenhaConferida conferirSenha(int codigo, const QString& senha, const QDateTime& agora);
    // Stores a new password as its hash; drops the scrambled form and any recovery password; commits.
    void gravarSenha(int codigo, const QString& senha);
    // Stores the hash of a one-time recovery password valid for `horas` after `agora`; the current password
    // keeps working; commits.
    void gravarSenhaTemporaria(int codigo, const QString& senha, const QDateTime& agora, int horas = 24);

private:
    Lista itens(const QString& sql, const Parametros& parametros = {});
    Conexao& m_conexao;
};

} // namespace ortaga
