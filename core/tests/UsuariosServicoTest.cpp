/*
 * Exercises the Usuarios service, and Acesso for the password change, on a test database and
 * checks what ends up in USUARIOS. Apart from the first-user test, the tests seed rows through
 * criaUsuario, call the service with a Sessao built by hand, and then read columns with plain SQL
 * through coluna or escalar, so the checks do not lean on the service's own reading code. Cases
 * listed in one table share one database, so they run in order and later ones can rest on what
 * earlier ones saved.
 */
#include "Acesso.h"
#include "BancoTeste.h"
#include "Senhas.h"
#include "Usuarios.h"

using namespace ortaga;
using ortaga::test::BancoDadosTest;

namespace {

class UsuariosServicoTest : public BancoDadosTest {
protected:
    // The hash count is set before a test makes its first user, so hashes seeded by criaUsuario
    // and hashes written by gravar are made with the same setting.
    void SetUp() override {
        BancoDadosTest::SetUp();
        definirIteracoesHash(1000);
    }
    // Inserts straight into the table and so bypasses the rules of gravar: it can seed passwords
    // such as "A1", which gravar would refuse as too short. SENHA_APP is not given a value.
    void criaUsuario(int codigo, const char* login, const char* senha, bool supervisor, bool ativo = true) {
        exec("INSERT INTO USUARIOS (CODIGO, LOGIN, SENHA_HASH, ECAIXA, ATIVO, SUPERVISOR) VALUES (:C, :L, "
             ":H, 'C', "
             ":A, :S)",
             {{":C", codigo},
              {":L", QString::fromLatin1(login)},
              {":H", gerarHashSenha(QString::fromLatin1(senha))},
              {":A", ativo ? "S" : "N"},
              {":S", supervisor ? "S" : "N"}});
    }
    // The column name goes into the SQL text because an identifier cannot be bound as a parameter,
    // so pass literals only. A NULL column comes back as an empty string.
    QString coluna(int codigo, const char* c) {
        return escalar(QStringLiteral("SELECT %1 FROM USUARIOS WHERE CODIGO = :C").arg(QLatin1String(c)),
                       {{":C", codigo}})
            .toString();
    }
    // Nothing ties the session to a stored row: the service gets whatever code and flag are given
    // here, even a code that has no user.
    static Sessao sessao(int usuario, bool supervisor) {
        Sessao s;
        s.usuario = usuario;
        s.supervisor = supervisor;
        return s;
    }
};

// With an empty table nobody could grant the supervisor flag, so the service ignores both unticked
// boxes for the first user and stores "S" in each. The default Sessao stands for nobody being
// logged in.
TEST_F(UsuariosServicoTest, FirstUserIsAnActiveSupervisorWhateverTheBoxesSay) {
    Usuarios usuarios(conexao());
    // The empty table is what makes the first-user rule apply, so it is asserted before anything
    // is saved.
    EXPECT_FALSE(usuarios.algum());
    Usuario u;
    u.codigo = usuarios.novoCodigo();
    // The blanks around the login check trimming: the stored value must be "DONO".
    u.login = " DONO ";
    u.ativo = false;
    u.supervisor = false;
    ASSERT_EQ(usuarios.gravar(u, true, "Senha#123 longa", "Senha#123 longa", Sessao()),
              Usuarios::Gravacao::Gravado);
    EXPECT_EQ(coluna(u.codigo, "LOGIN"), "DONO");
    EXPECT_EQ(coluna(u.codigo, "ATIVO"), "S");
    EXPECT_EQ(coluna(u.codigo, "SUPERVISOR"), "S");
    EXPECT_TRUE(conferirHashSenha("Senha#123 longa", coluna(u.codigo, "SENHA_HASH")));
    EXPECT_EQ(usuarios.conferirSenha(u.codigo, "Senha#123 longa", QDateTime::currentDateTime()),
              SenhaConferida::Principal);
    EXPECT_EQ(usuarios.conferirSenha(u.codigo, "SENHA#123 LONGA", QDateTime::currentDateTime()),
              SenhaConferida::Recusada)
        << "the hash is of the password as typed, its case kept";
}

// Every refusal leaves the table as it was; the one case that saves stores the row in one go.
TEST_F(UsuariosServicoTest, RefusedSavesChangeNothing) {
    criaUsuario(1, "ANA", "A1", true);
    criaUsuario(2, "BIA", "B2", false);
    const QString hashBia = coluna(2, "SENHA_HASH");
    // One attempted save: the row and boxes sent, the session that sends them, and the result
    // gravar must return.
    struct Caso {
        const char* nome;
        int codigo;
        bool novo;
        const char* login;
        const char* senha;
        const char* confirma;
        bool ativo;
        bool supervisor;
        Sessao quem;
        Usuarios::Gravacao esperado;
    };
    // Only the second case saves, as user 3 with login "ana", so the new users after it take code
    // 4. "ana" beside "ANA" is accepted while an exact second "BIA" is refused. "Xyz12" with five
    // characters is too short and "Xyz123" with six is enough. A confirmation of one blank counts
    // as empty.
    const Caso casos[] = {
        {"login vazio", 3, true, "  ", "Xyz123", "Xyz123", true, false, sessao(1, true),
         Usuarios::Gravacao::LoginVazio},
        {"login de outro", 3, true, "ana", "Xyz123", "Xyz123", true, false, sessao(1, true),
         Usuarios::Gravacao::Gravado},
        {"login repetido", 4, true, "BIA", "Xyz123", "Xyz123", true, false, sessao(1, true),
         Usuarios::Gravacao::LoginRepetido},
        {"novo sem senha", 4, true, "CAIO", "", "", true, false, sessao(1, true),
         Usuarios::Gravacao::SenhaVazia},
        {"sem confirmação", 4, true, "CAIO", "Xyz123", " ", true, false, sessao(1, true),
         Usuarios::Gravacao::ConfirmacaoVazia},
        {"senha curta", 4, true, "CAIO", "Xyz12", "Xyz12", true, false, sessao(1, true),
         Usuarios::Gravacao::SenhaCurta},
        {"senhas diferentes", 2, false, "BIA", "Xyz123", "xyz123", true, false, sessao(1, true),
         Usuarios::Gravacao::SenhasDiferentes},
        {"supervisor se desativando", 1, false, "ANA", "", "", false, true, sessao(1, true),
         Usuarios::Gravacao::DesativarLogado},
        {"senha de um supervisor por quem não é", 1, false, "ANA", "Xyz123", "Xyz123", true, true,
         sessao(2, false), Usuarios::Gravacao::OutroSupervisor},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // LIST joins the rows into one text, so a changed column, an added row or a lost row all
        // show up in a single comparison. It is taken anew for each case because the saving case
        // changes the table.
        const QVariant antes =
            escalar("SELECT LIST(CODIGO || LOGIN || ATIVO || SUPERVISOR || SENHA_HASH) FROM USUARIOS");
        Usuario u;
        u.codigo = c.codigo;
        u.login = QString::fromUtf8(c.login);
        u.ativo = c.ativo;
        u.supervisor = c.supervisor;
        EXPECT_EQ(Usuarios(conexao()).gravar(u, c.novo, QString::fromUtf8(c.senha),
                                             QString::fromUtf8(c.confirma), c.quem),
                  c.esperado);
        if (c.esperado != Usuarios::Gravacao::Gravado) {
            EXPECT_EQ(
                escalar("SELECT LIST(CODIGO || LOGIN || ATIVO || SUPERVISOR || SENHA_HASH) FROM USUARIOS"),
                antes);
        }
    }
    EXPECT_EQ(coluna(3, "LOGIN"), "ana") << "logins differ in case";
    // The case with two different passwords aimed at BIA, whose hash must still be the one seeded.
    EXPECT_EQ(coluna(2, "SENHA_HASH"), hashBia);
}

// Two outcomes are told apart here. A clerk who ticks the flag on their own row gets Gravado, yet
// the flag is dropped; a clerk who edits a supervisor's row gets OutroSupervisor and nothing is
// saved.
TEST_F(UsuariosServicoTest, OnlyASupervisorGrantsOrTakesTheFlagAndAnEditKeepsTheStoredPassword) {
    criaUsuario(1, "ANA", "A1", true);
    criaUsuario(2, "BIA", "B2", false);
    criaUsuario(3, "CAIO", "C3", true);
    const QString hashBia = coluna(2, "SENHA_HASH");
    Usuarios usuarios(conexao());
    // Starts from the stored row so that only the flag and the app password differ, and sends both
    // password boxes empty. The user must exist, because the result of ler is dereferenced
    // unchecked.
    auto editar = [&](int codigo, bool supervisor, const Sessao& quem) {
        Usuario u = *usuarios.ler(codigo);
        u.supervisor = supervisor;
        u.senhaApp = "APP";
        return usuarios.gravar(u, false, QString(), QString(), quem);
    };
    ASSERT_EQ(editar(2, true, sessao(2, false)), Usuarios::Gravacao::Gravado);
    EXPECT_EQ(coluna(2, "SUPERVISOR"), "N") << "a clerk cannot make themselves supervisor";
    ASSERT_EQ(editar(3, false, sessao(2, false)), Usuarios::Gravacao::OutroSupervisor);
    EXPECT_EQ(coluna(3, "SUPERVISOR"), "S") << "nor take the flag from anyone";
    // The same edit that left the flag at "N" for the clerk now sets it, the session being the one
    // difference.
    ASSERT_EQ(editar(2, true, sessao(1, true)), Usuarios::Gravacao::Gravado);
    EXPECT_EQ(coluna(2, "SUPERVISOR"), "S");
    EXPECT_TRUE(conferirHashSenha("APP", coluna(2, "SENHA_APP"))) << "the app password as its hash";
    EXPECT_EQ(coluna(2, "SENHA_HASH"), hashBia) << "empty password boxes keep the stored password";
}

// Deletion has two stages: podeExcluir judges who asks and whom they want to remove, and excluir
// then runs the reference checks it is handed and removes the user together with the rights in
// PEMISSOES.
TEST_F(UsuariosServicoTest, DeletingIsRefusedForTheLoggedInTheLastOrByAClerkAndKeepsUsersWithSales) {
    criaUsuario(1, "ANA", "A1", true);
    Usuarios usuarios(conexao());
    // Session 9 is a code without a row, so the refusal cannot come from user 1 being logged in;
    // user 1 is the sole user at this point.
    EXPECT_EQ(usuarios.podeExcluir(1, sessao(9, true)), Usuarios::Exclusao::Ultimo);
    criaUsuario(2, "BIA", "B2", false);
    criaUsuario(3, "CAIO", "C3", false);
    EXPECT_EQ(usuarios.podeExcluir(1, sessao(1, true)), Usuarios::Exclusao::Logado);
    EXPECT_EQ(usuarios.podeExcluir(3, sessao(2, false)), Usuarios::Exclusao::SemDireito);
    EXPECT_EQ(usuarios.podeExcluir(3, sessao(1, true)), Usuarios::Exclusao::Permitida);

    // Two domains' checks, each reading its own rows on the deleting connection.
    exec("CREATE TABLE VENDAS_MASTER (CODIGO INTEGER, FK_USUARIO INTEGER)");
    // Neither table has a foreign key, so the note can name user 4 before that user is created
    // further down.
    exec("CREATE TABLE NFE_MASTER (CODIGO INTEGER, FK_USUARIO INTEGER)");
    exec("INSERT INTO VENDAS_MASTER VALUES (1, 2)");
    exec("INSERT INTO NFE_MASTER VALUES (1, 4)");
    // Builds one check per table, which answers true when a row of that table names the user. The
    // inner lambda keeps the bare pointer, which is fine for the string literals passed here but
    // would dangle with a temporary string.
    auto referencia = [](const char* tabela) {
        return [tabela](Conexao& c, int usuario) {
            Consulta q(c, QStringLiteral("SELECT FIRST 1 1 FROM %1 WHERE FK_USUARIO = :U").arg(tabela));
            q.bind(QStringLiteral(":U"), usuario).executar();
            return q.proximo();
        };
    };
    const std::vector<Usuarios::Referencia> referencias{referencia("VENDAS_MASTER"),
                                                        referencia("NFE_MASTER")};
    criaUsuario(4, "DUDA", "D4", false);
    exec("INSERT INTO TELAS (CODIGO, TELA) VALUES (1, 'MnUsuarios')");
    // Each user gets one right, so a refused deletion can be seen to keep it and a completed one
    // to remove it.
    for (int u : {2, 3, 4})
        exec("INSERT INTO PEMISSOES (FKUSUARIO, FKTELA, VISUALIZAR) VALUES (:U, 1, 'S')", {{":U", u}});
    // User 2 appears only in VENDAS_MASTER and user 4 only in NFE_MASTER, so the pair shows that
    // excluir asks both checks and does not stop after the first one says no.
    EXPECT_FALSE(usuarios.excluir(2, referencias)) << "a user with sales stays";
    EXPECT_FALSE(usuarios.excluir(4, referencias)) << "a user with notes stays";
    // A refusal must leave the rights as well as the user: losing the rights alone would be half a
    // deletion.
    for (int u : {2, 4}) {
        EXPECT_EQ(escalar("SELECT COUNT(*) FROM USUARIOS WHERE CODIGO = :U", {{":U", u}}).toInt(), 1) << u;
        EXPECT_EQ(escalar("SELECT COUNT(*) FROM PEMISSOES WHERE FKUSUARIO = :U", {{":U", u}}).toInt(), 1)
            << u;
    }
    EXPECT_TRUE(usuarios.excluir(3, referencias));
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM USUARIOS WHERE CODIGO = 3").toInt(), 0);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM PEMISSOES WHERE FKUSUARIO = 3").toInt(), 0)
        << "a later user given the same code inherits no rights";
}

// Who may set whose password on the register: anyone with the edit right their own and a clerk's; only a
// supervisor another supervisor's (whoever sets it can log in as that supervisor).
TEST_F(UsuariosServicoTest, OnlyASupervisorSetsAnotherSupervisorsPassword) {
    criaUsuario(1, "ANA", "A1", true);
    criaUsuario(2, "BIA", "B2", false);
    criaUsuario(3, "CAIO", "C3", true);
    criaUsuario(4, "DANI", "D4", false);
    struct Caso {
        int alvo;
        Sessao quem;
        Usuarios::Gravacao esperado;
    };
    // Users 1 and 3 are supervisors, 2 and 4 clerks. Clerk 2 is refused on 1 and 3 but may set the
    // password of 4 and their own; supervisors 1 and 3 may both set that of 3.
    const Caso casos[] = {
        {1, sessao(2, false), Usuarios::Gravacao::OutroSupervisor},
        {3, sessao(2, false), Usuarios::Gravacao::OutroSupervisor},
        {4, sessao(2, false), Usuarios::Gravacao::Gravado},
        {2, sessao(2, false), Usuarios::Gravacao::Gravado},
        {3, sessao(1, true), Usuarios::Gravacao::Gravado},
        {3, sessao(3, true), Usuarios::Gravacao::Gravado},
    };
    Usuarios usuarios(conexao());
    for (const Caso& c : casos) {
        const QString antes = coluna(c.alvo, "SENHA_HASH");
        Usuario u = *usuarios.ler(c.alvo);
        EXPECT_EQ(usuarios.gravar(u, false, "Nova#Senha", "Nova#Senha", c.quem), c.esperado)
            << c.alvo << " por " << c.quem.usuario;
        // Reads as "unchanged exactly when refused". The last two cases give user 3 the same
        // password twice and still expect a different hash, so this relies on hashing the same
        // text twice giving two results.
        EXPECT_EQ(coluna(c.alvo, "SENHA_HASH") == antes, c.esperado != Usuarios::Gravacao::Gravado) << c.alvo;
    }
    // Without a password typed, a clerk saves nothing of a supervisor's row either: not the app password,
    // not the active flag (a clerk could otherwise lock every supervisor out).
    Usuario ana = *usuarios.ler(1);
    ana.senhaApp = "APP";
    ana.ativo = false;
    EXPECT_EQ(usuarios.gravar(ana, false, QString(), QString(), sessao(2, false)),
              Usuarios::Gravacao::OutroSupervisor);
    // Both columns sent in the refused save are read back; SENHA_APP was never seeded, so its NULL
    // reads as empty.
    EXPECT_EQ(coluna(1, "ATIVO"), "S");
    EXPECT_EQ(coluna(1, "SENHA_APP"), "");
}

// Nobody can leave the shop without an active supervisor: a clerk cannot touch a supervisor's row, and the
// last active supervisor keeps both the flag and the active state.
TEST_F(UsuariosServicoTest, TheLastActiveSupervisorStays) {
    criaUsuario(1, "ANA", "A1", true);
    criaUsuario(2, "BIA", "B2", false);
    criaUsuario(3, "CAIO", "C3", true);
    Usuarios usuarios(conexao());
    struct Caso {
        const char* nome;
        int alvo;
        Sessao quem;
        bool ativo, supervisor;
        Usuarios::Gravacao esperado;
        const char* depois; // ATIVO || SUPERVISOR of the target afterwards
    };
    // The order matters. Deactivating 3 leaves 1 as the only active supervisor, so 1 can neither
    // drop the flag nor be deactivated, even by session 3, which still carries the supervisor
    // flag. Once 3 is active again, 1 may give the flag up and ends as "SN".
    const Caso casos[] = {
        {"a clerk deactivates a supervisor", 1, sessao(2, false), false, true,
         Usuarios::Gravacao::OutroSupervisor, "SS"},
        {"a supervisor deactivates another while one stays", 3, sessao(1, true), false, true,
         Usuarios::Gravacao::Gravado, "NS"},
        {"the last one drops the flag", 1, sessao(1, true), true, false, Usuarios::Gravacao::UltimoSupervisor,
         "SS"},
        {"the last one deactivated by an inactive supervisor", 1, sessao(3, true), false, true,
         Usuarios::Gravacao::UltimoSupervisor, "SS"},
        {"the other one back", 3, sessao(1, true), true, true, Usuarios::Gravacao::Gravado, "SS"},
        {"now the flag may go", 1, sessao(1, true), true, false, Usuarios::Gravacao::Gravado, "SN"},
    };
    for (const Caso& c : casos) {
        // Read again for each case, so the save carries the row as the previous cases left it,
        // with just the two flags replaced.
        Usuario u = *usuarios.ler(c.alvo);
        u.ativo = c.ativo;
        u.supervisor = c.supervisor;
        EXPECT_EQ(usuarios.gravar(u, false, QString(), QString(), c.quem), c.esperado) << c.nome;
        EXPECT_EQ(coluna(c.alvo, "ATIVO") + coluna(c.alvo, "SUPERVISOR"), QLatin1String(c.depois)) << c.nome;
    }
}

// The web sales app's password is kept as a hash, never read back, and an empty box keeps it.
TEST_F(UsuariosServicoTest, AppPasswordIsStoredHashedAndNeverReadBack) {
    criaUsuario(1, "ANA", "A1", true);
    Usuarios usuarios(conexao());
    Usuario u = *usuarios.ler(1);
    EXPECT_FALSE(u.temSenhaApp);
    u.senhaApp = "VENDAS10";
    ASSERT_EQ(usuarios.gravar(u, false, QString(), QString(), sessao(1, true)), Usuarios::Gravacao::Gravado);
    const QString guardada = coluna(1, "SENHA_APP");
    EXPECT_FALSE(guardada.contains("VENDAS10"));
    EXPECT_TRUE(conferirHashSenha("VENDAS10", guardada));
    const Usuario lido = *usuarios.ler(1);
    EXPECT_TRUE(lido.senhaApp.isEmpty()) << "never shown back";
    EXPECT_TRUE(lido.temSenhaApp);
    // Saves the user exactly as read, with senhaApp empty, which is how a form saved without
    // retyping the password behaves.
    ASSERT_EQ(usuarios.gravar(lido, false, QString(), QString(), sessao(1, true)),
              Usuarios::Gravacao::Gravado);
    EXPECT_EQ(coluna(1, "SENHA_APP"), guardada) << "an empty box keeps the stored one";
}

// Covers the two ways a password changes: trocarSenha, which replaces it after checking the
// current one, and gravarSenhaTemporaria, which adds a second password with a time limit beside
// it.
TEST_F(UsuariosServicoTest, PasswordChangeAndTheRecoveryPasswordsValidity) {
    criaUsuario(2, "BIA", "B2", false);
    Usuarios usuarios(conexao());
    Acesso acesso(conexao(), 0);
    // One fixed instant serves all the calls, so the expiry checks below do not depend on how long
    // the test runs.
    const QDateTime agora = QDateTime::currentDateTime();
    struct Caso {
        const char* atual;
        const char* nova;
        const char* confirma;
        Acesso::Troca esperado;
    };
    // The four refusals come first because the last case replaces "B2", on which the others
    // depend. "b2" is refused, so the current password is case-sensitive; "Nova1" fails on its
    // five characters.
    const Caso casos[] = {{"ERRADA", "Nova123", "Nova123", Acesso::Troca::SenhaAtualIncorreta},
                          {"b2", "Nova123", "Nova123", Acesso::Troca::SenhaAtualIncorreta},
                          {"B2", "Nova1", "Nova1", Acesso::Troca::SenhaCurta},
                          {"B2", "Nova123", "nova123", Acesso::Troca::SenhasDiferentes},
                          {"B2", "Nova123", "Nova123", Acesso::Troca::Trocada}};
    for (const Caso& c : casos)
        EXPECT_EQ(acesso.trocarSenha(2, c.atual, c.nova, c.confirma, agora).troca, c.esperado)
            << c.atual << c.confirma;
    // The old password must stop working at once after a change, unlike after a temporary password
    // is issued.
    EXPECT_EQ(usuarios.conferirSenha(2, "B2", agora), SenhaConferida::Recusada);

    usuarios.gravarSenhaTemporaria(2, "TEMP123456", agora);
    EXPECT_EQ(usuarios.conferirSenha(2, "Nova123", agora), SenhaConferida::Principal)
        << "the old one keeps working";
    // 23 and 25 hours lie on either side of the one-day limit. The time is passed in, so no
    // waiting is needed.
    EXPECT_EQ(usuarios.conferirSenha(2, "TEMP123456", agora.addSecs(23 * 3600)), SenhaConferida::Temporaria);
    EXPECT_EQ(usuarios.conferirSenha(2, "TEMP123456", agora.addSecs(25 * 3600)), SenhaConferida::Recusada)
        << "a day later it has expired";
}

} // namespace
