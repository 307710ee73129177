/*
 * Checks the login service against a test database: pauses after wrong passwords, supervisor
 * authorisation, password changes and recovery by mail. The tests hand the service its clock as
 * offsets from one fixed instant, so no test has to sleep. Within a test the steps build on each
 * other, since the failure count of a user stays in the USUARIOS table between calls.
 */
#include "Acesso.h"
#include "BancoTeste.h"
#include "Senhas.h"
#include "Usuarios.h"

using namespace ortaga;
using ortaga::test::BancoDadosTest;

namespace {

// Gives each test three users: ANA, an active supervisor; BIA, active without that right; CAIO,
// inactive.
class AcessoServicoTest : public BancoDadosTest {
protected:
    void SetUp() override {
        BancoDadosTest::SetUp();
        // Must come before the hashes below are made; a low count keeps them quick.
        definirIteracoesHash(1000);
        for (const auto& [codigo, login, senha, supervisor, ativo] :
             {std::tuple{1, "ANA", "A1", "S", "S"}, std::tuple{2, "BIA", "B2", "N", "S"},
              std::tuple{3, "CAIO", "C3", "N", "N"}})
            exec("INSERT INTO USUARIOS (CODIGO, LOGIN, SENHA_HASH, ECAIXA, ATIVO, SUPERVISOR) VALUES (:C, "
                 ":L, :H, "
                 "'C', :A, :S)",
                 {{":C", codigo},
                  {":L", login},
                  {":H", gerarHashSenha(senha)},
                  {":A", ativo},
                  {":S", supervisor}});
    }
    // A user who never failed may hold NULL, which reads as 0.
    int falhas(int codigo) {
        return escalar("SELECT COALESCE(FALHAS_LOGIN, 0) FROM USUARIOS WHERE CODIGO = :C", {{":C", codigo}})
            .toInt();
    }
    const QDateTime t0 = QDateTime(QDate(2030, 5, 6), QTime(10, 0));
};

// The pause after wrong passwords is measured with the clock the caller passes (this computer's), doubles
// with each failure, and a right password once it is over clears the count.
TEST_F(AcessoServicoTest, WrongPasswordsImposeAGrowingPauseOnTheCallersClock) {
    Acesso acesso(conexao(), 1000);
    using S = Acesso::Situacao;
    // The failure at t0 pauses until 1000 ms. A try at exactly 1000 ms is checked again, and its
    // failure pauses 2000 ms more, until 3000 ms.
    EXPECT_EQ(acesso.entrar("BIA", "X", t0).situacao, S::SenhaIncorreta);
    EXPECT_EQ(acesso.entrar("BIA", "X", t0.addMSecs(1000)).situacao, S::SenhaIncorreta);
    EXPECT_EQ(falhas(2), 2);
    const Acesso::Resultado espera = acesso.entrar("BIA", "B2", t0.addMSecs(1500));
    EXPECT_EQ(espera.situacao, S::Aguardar) << "two failures: 2 s from the last one";
    // At 1500 ms there are 1.5 s left, reported as 2: the wait is rounded up to whole seconds.
    EXPECT_EQ(espera.segundosEspera, 2);
    EXPECT_EQ(falhas(2), 2) << "nothing is checked or counted during the pause";
    const Acesso::Resultado ok = acesso.entrar("BIA", "B2", t0.addMSecs(3000));
    ASSERT_EQ(ok.situacao, S::Liberado);
    EXPECT_EQ(ok.sessao.usuario, 2);
    EXPECT_EQ(ok.sessao.login, "BIA");
    EXPECT_FALSE(ok.sessao.supervisor);
    EXPECT_EQ(falhas(2), 0);

    EXPECT_EQ(acesso.entrar("NINGUEM", "X", t0).situacao, S::UsuarioDesconhecido);
    EXPECT_EQ(acesso.entrar("CAIO", "X", t0).situacao, S::SenhaIncorreta)
        << "a wrong password says nothing more";
    // Inactivity is told to whoever gives the right password. The 60 s put this try well past the
    // pause of the failure at t0.
    EXPECT_EQ(acesso.entrar("CAIO", "C3", t0.addSecs(60)).situacao, S::Inativo);
    const Acesso::Resultado ana = acesso.entrar("ANA", "A1", t0);
    EXPECT_EQ(ana.situacao, S::Liberado);
    EXPECT_TRUE(ana.sessao.supervisor);
    // Doubling 1000 ms for 40 failures would give an enormous number; the pause stops at 300000
    // ms.
    EXPECT_EQ(Acesso::atrasoMs(40, 1000), 5 * 60 * 1000);
}

// The supervisor authorisation and the current password of a change pause after wrong passwords as the
// login does, on the same count: guessing through one of them pauses the others.
TEST_F(AcessoServicoTest, SupervisorAuthorisationAndPasswordChangePauseLikeTheLogin) {
    Acesso acesso(conexao(), 1000);
    using S = Acesso::Situacao;
    EXPECT_EQ(acesso.autorizarSupervisor(1, "X", t0).situacao, S::SenhaIncorreta);
    EXPECT_EQ(falhas(1), 1);
    // Of the 1000 ms pause 600 ms are left, rounded up to 1 s.
    const Acesso::Resultado espera = acesso.autorizarSupervisor(1, "A1", t0.addMSecs(400));
    EXPECT_EQ(espera.situacao, S::Aguardar) << "even the right password waits";
    EXPECT_EQ(espera.segundosEspera, 1);
    EXPECT_EQ(acesso.entrar("ANA", "A1", t0.addMSecs(500)).situacao, S::Aguardar);
    // "a1" fails because passwords are case-sensitive. This second failure, at 1000 ms, pauses
    // until 3000 ms, so 2500 ms still waits and 3000 ms gets in.
    EXPECT_EQ(acesso.autorizarSupervisor(1, "a1", t0.addMSecs(1000)).situacao, S::SenhaIncorreta);
    EXPECT_EQ(acesso.autorizarSupervisor(1, "A1", t0.addMSecs(2500)).situacao, S::Aguardar)
        << "two failures: 2 s";
    const Acesso::Resultado ok = acesso.autorizarSupervisor(1, "A1", t0.addMSecs(3000));
    EXPECT_EQ(ok.situacao, S::Liberado);
    EXPECT_EQ(ok.sessao.usuario, 1);
    EXPECT_EQ(falhas(1), 0);
    EXPECT_EQ(acesso.autorizarSupervisor(2, "B2", t0).situacao, S::UsuarioDesconhecido) << "not a supervisor";
    // CAIO becomes a supervisor, which leaves inactivity as the reason for the refusal.
    exec("UPDATE USUARIOS SET SUPERVISOR = 'S' WHERE CODIGO = 3");
    EXPECT_EQ(acesso.autorizarSupervisor(3, "C3", t0).situacao, S::UsuarioDesconhecido) << "inactive";
    Usuarios(conexao()).gravarSenhaTemporaria(1, "TEMPORARIA", t0);
    EXPECT_EQ(acesso.autorizarSupervisor(1, "TEMPORARIA", t0.addSecs(60)).situacao, S::SenhaIncorreta)
        << "a recovery password does not authorise";

    using T = Acesso::Troca;
    EXPECT_EQ(acesso.trocarSenha(2, "X", "Nova#123", "Nova#123", t0).troca, T::SenhaAtualIncorreta);
    // The failed change at t0 pauses BIA until 1000 ms; 800 ms remain, reported as 1 s.
    const Acesso::ResultadoTroca aguarda =
        acesso.trocarSenha(2, "B2", "Nova#123", "Nova#123", t0.addMSecs(200));
    EXPECT_EQ(aguarda.troca, T::Aguardar);
    EXPECT_EQ(aguarda.segundosEspera, 1);
    // This login also clears the count, so the change in the next line can follow at the same
    // instant.
    EXPECT_EQ(acesso.entrar("BIA", "B2", t0.addMSecs(1000)).situacao, S::Liberado) << "nothing was changed";
    EXPECT_EQ(acesso.trocarSenha(2, "B2", "Nova#123", "Nova#123", t0.addMSecs(1000)).troca, T::Trocada);
    EXPECT_EQ(acesso.entrar("BIA", "Nova#123", t0.addMSecs(1000)).situacao, S::Liberado);
}

// The recovery password is kept beside the normal one: an hour later it gives its own result, and
// the old password still lets BIA in.
TEST_F(AcessoServicoTest, RecoveryPasswordLetsInOnlyToChooseANewOne) {
    Usuarios(conexao()).gravarSenhaTemporaria(2, "TEMPORARIA", t0);
    Acesso acesso(conexao(), 1000);
    EXPECT_EQ(acesso.entrar("BIA", "TEMPORARIA", t0.addSecs(3600)).situacao,
              Acesso::Situacao::SenhaTemporaria);
    EXPECT_EQ(acesso.entrar("BIA", "B2", t0.addSecs(3600)).situacao, Acesso::Situacao::Liberado);
}

TEST_F(AcessoServicoTest, RecoveryWithoutTheCompanysMailSendsAndStoresNothing) {
    exec("INSERT INTO EMPRESA (CODIGO, TIPO, RAZAO, FANTASIA, CNPJ, IE, ENDERECO, BAIRRO, CIDADE, UF, CEP, "
         "FONE, "
         "FUNDACAO) VALUES (1, 'JURIDICA', 'LOJA LTDA', 'LOJA', '11222333000181', 'ISENTO', 'RUA A', "
         "'CENTRO', "
         "'SAO PAULO', 'SP', '01001000', '1133334444', CURRENT_DATE)");
    ContaEmail conta;
    conta.host = "127.0.0.1";
    conta.porta = 1; // nothing listens: any attempt to send would throw
    conta.seguranca = "NENHUMA";
    Acesso acesso(conexao(), 1000);
    EXPECT_EQ(acesso.recuperarSenha("BIA", 1, conta, t0), Acesso::Recuperacao::EmpresaSemEmail);
    EXPECT_EQ(acesso.recuperarSenha("NINGUEM", 1, conta, t0), Acesso::Recuperacao::UsuarioDesconhecido);
    exec("UPDATE EMPRESA SET EMAIL = 'dono@loja.com.br'");
    // With an address in the company's row the same call now reaches the mail server, and the
    // refused connection surfaces as Erro.
    EXPECT_THROW(acesso.recuperarSenha("BIA", 1, conta, t0), Erro);
    EXPECT_TRUE(escalar("SELECT SENHA_TEMP FROM USUARIOS WHERE CODIGO = 2").isNull())
        << "a mail that could not be sent leaves no recovery password";
}

} // namespace
