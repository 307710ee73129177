/*
 * Keeps the users' rows and checks their passwords over one shared connection. The register takes
 * a code from novoCodigo(), passes the edited data to gravar(), and asks podeExcluir() before
 * excluir(). Passwords are written as hashes, and an old scrambled one is exchanged for a hash at
 * its first correct use. A recovery password lives in columns of its own beside the main one until
 * it expires or a new main password is stored.
 */
#include "Usuarios.h"

#include "Crypt.h"
#include "Numerador.h"

#include <QSqlRecord>

namespace ortaga {

Usuarios::Usuarios(Conexao& conexao) : m_conexao(conexao) {}

// Runs a two-column query into a list: the first column is kept as the key, the second as the text
// shown. Any SELECT given here must keep that order.
Lista Usuarios::itens(const QString& sql, const Parametros& parametros) {
    Lista r;
    Consulta c(m_conexao, sql);
    c.bind(parametros).executar();
    // The text is read by column name, so the name of the second column is taken from the record,
    // whatever the query calls it.
    while (c.proximo())
        r.append({c.valor(0), c.texto(c.query().record().fieldName(1))});
    return r;
}

Lista Usuarios::lista() {
    return itens(QStringLiteral("SELECT CODIGO, LOGIN FROM USUARIOS ORDER BY LOGIN"));
}

Lista Usuarios::ativos() {
    return itens(QStringLiteral("SELECT CODIGO, LOGIN FROM USUARIOS WHERE ATIVO = 'S' ORDER BY LOGIN"));
}

Lista Usuarios::supervisoresAtivos() {
    return itens(QStringLiteral(
        "SELECT CODIGO, LOGIN FROM USUARIOS WHERE SUPERVISOR = 'S' AND ATIVO = 'S' ORDER BY LOGIN"));
}

// Fetches one row at most instead of counting them all; gravar() uses it to recognise the first
// user.
bool Usuarios::algum() {
    Consulta c(m_conexao, QStringLiteral("SELECT FIRST 1 CODIGO FROM USUARIOS"));
    c.executar();
    return c.proximo();
}

namespace {

// Converts the row the query stands on, so proximo() must have returned true before. The query has
// to supply every column read here.
Usuario linhaUsuario(const Consulta& c) {
    Usuario u;
    u.codigo = static_cast<int>(c.inteiro(QStringLiteral("CODIGO")));
    u.login = c.texto(QStringLiteral("LOGIN"));
    // Only the fact that a password is stored goes out, not its hash.
    u.temSenhaApp = !c.texto(QStringLiteral("SENHA_APP")).isEmpty();
    u.vendedor = c.valor(QStringLiteral("FK_VENDEDOR"));
    u.ativo = c.texto(QStringLiteral("ATIVO")) == QLatin1String("S");
    u.supervisor = c.texto(QStringLiteral("SUPERVISOR")) == QLatin1String("S");
    return u;
}

} // namespace

std::optional<Usuario> Usuarios::ler(int codigo) {
    Consulta c(m_conexao, QStringLiteral("SELECT * FROM USUARIOS WHERE CODIGO = :C"));
    c.bind(QStringLiteral(":C"), codigo).executar();
    if (!c.proximo())
        return std::nullopt;
    return linhaUsuario(c);
}

// The login is compared as passed, without trimming, whereas gravar() stores it trimmed.
std::optional<Usuario> Usuarios::porLogin(const QString& login) {
    Consulta c(m_conexao, QStringLiteral("SELECT * FROM USUARIOS WHERE LOGIN = :L"));
    c.bind(QStringLiteral(":L"), login).executar();
    if (!c.proximo())
        return std::nullopt;
    return linhaUsuario(c);
}

int Usuarios::novoCodigo() {
    return static_cast<int>(proximaChave(m_conexao, QStringLiteral("USUARIOS"), QStringLiteral("CODIGO")));
}

// Runs the checks in a fixed order and returns the first that fails, so the order decides which
// message the user sees. Each refusal comes before the first write; after that, the row and its
// passwords are written in one transaction and committed together.
Usuarios::Gravacao Usuarios::gravar(const Usuario& dados, bool novo, const QString& senha,
                                    const QString& confirmacao, const Sessao& quem) {
    // Asked before the insert, while the table can still be empty. It forces both flags below,
    // whatever the form says.
    const bool primeiro = novo && !algum();
    // Both stay false for a new user, and also when the code has no row; the supervisor rules then
    // do not apply.
    bool supervisorAntes = false, ativoAntes = false;
    if (!novo)
        if (const auto antes = ler(dados.codigo)) {
            supervisorAntes = antes->supervisor;
            ativoAntes = antes->ativo;
        }
    // Whoever saves a supervisor's row could lock them out or take their login: supervisors only.
    if (!novo && supervisorAntes && dados.codigo != quem.usuario && !quem.supervisor)
        return Gravacao::OutroSupervisor;
    // The flag asked for counts only when a supervisor saves. If anyone else sends supervisor =
    // true for a user stored as 'N', 'N' is written again.
    const bool supervisor = primeiro || (quem.supervisor ? dados.supervisor : supervisorAntes);
    const bool ativo = primeiro || dados.ativo;
    // Tests the flags as they will be stored; the first user, forced active, can never be refused
    // here.
    if (supervisor && dados.codigo == quem.usuario && !ativo)
        return Gravacao::DesativarLogado;
    const QString login = dados.login.trimmed();
    if (login.isEmpty())
        return Gravacao::LoginVazio;
    {
        Consulta repetido(m_conexao,
                          QStringLiteral("SELECT COUNT(*) FROM USUARIOS WHERE LOGIN = :L AND CODIGO <> :C"));
        // The user's own code is left out, so saving with an unchanged login is no duplicate. A
        // new user needs its code set before this call.
        repetido.bind(QStringLiteral(":L"), login).bind(QStringLiteral(":C"), dados.codigo).executar();
        if (repetido.proximo() && repetido.valor(0).toInt() > 0)
            return Gravacao::LoginRepetido;
    }
    // Two empty boxes on an existing user mean "keep the password". Typing only the confirmation
    // counts as a change and ends in SenhaVazia.
    const bool trocaSenha = novo || !senha.isEmpty() || !confirmacao.isEmpty();
    if (trocaSenha) {
        if (senha.trimmed().isEmpty())
            return Gravacao::SenhaVazia;
        if (confirmacao.trimmed().isEmpty())
            return Gravacao::ConfirmacaoVazia;
        // Counts the text as typed, outer blanks included, because that is what gets hashed: 5
        // characters are refused, 6 pass.
        if (senha.size() < TamanhoMinimoSenha)
            return Gravacao::SenhaCurta;
        if (confirmacao != senha)
            return Gravacao::SenhasDiferentes;
    }

    // The INSERT and the UPDATE share these values, so both must use the same five names.
    const Parametros p{{QStringLiteral(":C"), dados.codigo},
                       {QStringLiteral(":L"), login},
                       {QStringLiteral(":A"), ativo ? QStringLiteral("S") : QStringLiteral("N")},
                       {QStringLiteral(":S"), supervisor ? QStringLiteral("S") : QStringLiteral("N")},
                       {QStringLiteral(":V"), dados.vendedor}};
    Transacao t(m_conexao);
    // Checked inside the transaction that writes: another register cannot take the other one meanwhile.
    if (!novo && supervisorAntes && ativoAntes && !(supervisor && ativo)) {
        Consulta outros(m_conexao, QStringLiteral("SELECT COUNT(*) FROM USUARIOS WHERE SUPERVISOR = 'S' AND "
                                                  "ATIVO = 'S' AND CODIGO <> :C"));
        // Counts the other active supervisors. With A and B active, switching off B finds one (A)
        // and goes on; switching off A afterwards finds none and is refused.
        outros.bind(QStringLiteral(":C"), dados.codigo).executar();
        if (!outros.proximo() || outros.valor(0).toInt() == 0)
            return Gravacao::UltimoSupervisor;
    }
    // The INSERT carries no password. The hash follows by UPDATE further down, inside the same
    // transaction, so a new user is not committed without one.
    if (novo)
        m_conexao.executar(QStringLiteral("INSERT INTO USUARIOS (CODIGO, LOGIN, ATIVO, SUPERVISOR, "
                                          "FK_VENDEDOR, ECAIXA) VALUES (:C, :L, :A, :S, :V, 'C')"),
                           p);
    else
        m_conexao.executar(QStringLiteral("UPDATE USUARIOS SET LOGIN = :L, ATIVO = :A, SUPERVISOR = :S, "
                                          "FK_VENDEDOR = :V, ECAIXA = 'C' WHERE CODIGO = :C"),
                           p);
    // The web sales app's password is kept as a hash like the others; an empty box keeps the stored one.
    if (!dados.senhaApp.isEmpty())
        m_conexao.executar(
            QStringLiteral("UPDATE USUARIOS SET SENHA_APP = :H WHERE CODIGO = :C"),
            {{QStringLiteral(":H"), gerarHashSenha(dados.senhaApp)}, {QStringLiteral(":C"), dados.codigo}});
    // Clearing the old form and the recovery password along with it leaves the new password as the
    // only one that opens the login.
    if (trocaSenha)
        m_conexao.executar(
            QStringLiteral("UPDATE USUARIOS SET SENHA_HASH = :H, SENHA = NULL, SENHA_TEMP = NULL, "
                           "SENHA_TEMP_VALIDADE = NULL WHERE CODIGO = :C"),
            {{QStringLiteral(":H"), gerarHashSenha(senha)}, {QStringLiteral(":C"), dados.codigo}});
    t.commit();
    return Gravacao::Gravado;
}

// Only answers and deletes nothing. excluir() does not repeat these tests, so this must be asked
// first. The own user is tested before the count and the count before the right, which settles the
// reason given when several apply.
Usuarios::Exclusao Usuarios::podeExcluir(int codigo, const Sessao& quem) {
    if (codigo == quem.usuario)
        return Exclusao::Logado;
    Consulta c(m_conexao, QStringLiteral("SELECT COUNT(*) FROM USUARIOS"));
    c.executar();
    // A count that could not be read is treated like the last user: refused.
    if (!c.proximo() || c.valor(0).toInt() <= 1)
        return Exclusao::Ultimo;
    if (!quem.supervisor)
        return Exclusao::SemDireito;
    return Exclusao::Permitida;
}

// False means either that a reference was found or that no row had this code; in both cases
// nothing was deleted.
bool Usuarios::excluir(int codigo, const std::vector<Referencia>& referencias) {
    // A referenced user stays; the rights of a deleted user go with it, so that a later user given the same
    // code does not inherit them.
    Transacao tr(m_conexao);
    // Asked inside the deleting transaction and before the DELETE; the first hit ends the search.
    for (const Referencia& referenciado : referencias)
        if (referenciado(m_conexao, codigo))
            return false;
    const bool excluido = m_conexao.executar(QStringLiteral("DELETE FROM USUARIOS WHERE CODIGO = :C"),
                                             {{QStringLiteral(":C"), codigo}}) > 0;
    // The rights go only when the user's row really went.
    if (excluido)
        m_conexao.executar(QStringLiteral("DELETE FROM PEMISSOES WHERE FKUSUARIO = :C"),
                           {{QStringLiteral(":C"), codigo}});
    tr.commit();
    return excluido;
}

// Tries the main password first and the recovery password only if that fails, so the result tells
// the caller which of them was typed.
SenhaConferida Usuarios::conferirSenha(int codigo, const QString& senha, const QDateTime& agora) {
    Consulta c(m_conexao, QStringLiteral("SELECT SENHA, ECAIXA, SENHA_HASH, SENHA_TEMP, SENHA_TEMP_VALIDADE "
                                         "FROM USUARIOS WHERE CODIGO = :C"));
    c.bind(QStringLiteral(":C"), codigo).executar();
    if (!c.proximo())
        return SenhaConferida::Recusada;
    const QString hash = c.texto(QStringLiteral("SENHA_HASH"));
    bool ok = false;
    if (!hash.isEmpty()) {
        // Once a hash exists, the scrambled column is no longer consulted.
        ok = conferirHashSenha(senha, hash);
    } else if (c.texto(QStringLiteral("ECAIXA")) == QLatin1String("C")) {
        // Old scrambled form: compared as before, then replaced by the hash.
        ok = Crypt(QStringLiteral("C"), senha) == c.texto(QStringLiteral("SENHA"));
        // Converted at this moment because a hash needs the plain text, which is known only while
        // a correct password is at hand.
        if (ok)
            m_conexao.executar(
                QStringLiteral(
                    "UPDATE USUARIOS SET SENHA_HASH = :H, SENHA = NULL, ECAIXA = 'C' WHERE CODIGO = :C"),
                {{QStringLiteral(":H"), gerarHashSenha(senha)}, {QStringLiteral(":C"), codigo}});
    }
    if (ok)
        return SenhaConferida::Principal;
    // The limit itself still counts: stored at 10:00 for 24 hours, the password works up to and
    // including 10:00 the next day. A missing or unreadable date refuses it.
    const QString temp = c.texto(QStringLiteral("SENHA_TEMP"));
    const QDateTime validade = c.valor(QStringLiteral("SENHA_TEMP_VALIDADE")).toDateTime();
    if (!temp.isEmpty() && validade.isValid() && agora <= validade && conferirHashSenha(senha, temp))
        return SenhaConferida::Temporaria;
    return SenhaConferida::Recusada;
}

// Stores the text as given: the minimum length and the confirmation are for the caller to check.
void Usuarios::gravarSenha(int codigo, const QString& senha) {
    m_conexao.executar(QStringLiteral("UPDATE USUARIOS SET SENHA_HASH = :H, SENHA = NULL, ECAIXA = 'C', "
                                      "SENHA_TEMP = NULL, SENHA_TEMP_VALIDADE = NULL WHERE CODIGO = :C"),
                       {{QStringLiteral(":H"), gerarHashSenha(senha)}, {QStringLiteral(":C"), codigo}});
    m_conexao.commit();
}

// Replaces any earlier recovery password and its limit, so only the latest one works.
void Usuarios::gravarSenhaTemporaria(int codigo, const QString& senha, const QDateTime& agora, int horas) {
    // Widened to 64 bits before multiplying, so a large number of hours cannot overflow an int; 24
    // hours give 86400 seconds.
    m_conexao.executar(
        QStringLiteral("UPDATE USUARIOS SET SENHA_TEMP = :H, SENHA_TEMP_VALIDADE = :V WHERE CODIGO = :C"),
        {{QStringLiteral(":H"), gerarHashSenha(senha)},
         {QStringLiteral(":V"), agora.addSecs(qint64(horas) * 3600)},
         {QStringLiteral(":C"), codigo}});
    m_conexao.commit();
}

} // namespace ortaga
