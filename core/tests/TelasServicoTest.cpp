/*
 * Tests the screen registry: how TELAS follows the program's menu, and how each user's rights on
 * those screens are created, changed and read. The registry works on rows in the database, so the
 * tests insert screens and users directly and then look at the result through telas() or the
 * class's own reads. Rights need both users and screens in place before ajustarPermissoes() is
 * called.
 */
#include "BancoTeste.h"
#include "Telas.h"

using namespace ortaga;
using ortaga::test::BancoDadosTest;

namespace {

class TelasServicoTest : public BancoDadosTest {
protected:
    // Each row becomes "code:screen:name:level:parent:flag", in code order, so that one comparison
    // covers the whole table.
    QStringList telas() {
        QStringList r;
        Consulta c(conexao(),
                   "SELECT CODIGO || ':' || TELA || ':' || NOME || ':' || NIVEL || ':' || PAI || ':' || "
                   "FLAG FROM TELAS ORDER BY CODIGO");
        c.executar();
        while (c.proximo())
            r << c.valor(0).toString();
        return r;
    }
};

TEST_F(TelasServicoTest, RegistryFollowsTheMenuKeepingKeysAndDroppingWhatLeftIt) {
    Telas registro(conexao());
    QList<EntradaMenu> menu = {{"MnCadastros", "Cadastros", 0, 0},
                               {"MnUsuarios", "Usuarios", 1, 0},
                               {"N1", "-", 1, 0},
                               {"MnCaixa", "Caixa", 1, 0}};
    // Codes follow the menu order, and the separator uses none up: MnCaixa is the fourth entry but
    // gets code 3.
    registro.sincronizar(menu);
    EXPECT_EQ(telas(), (QStringList{"1:MnCadastros:Cadastros:0:0:S", "2:MnUsuarios:Usuarios:1:0:S",
                                    "3:MnCaixa:Caixa:1:0:S"}))
        << "separators are not registered";

    // Entries are matched by their screen name, the one value left alone here; name and parent
    // change while codes 2 and 3 stay.
    menu[1].nome = "Usuarios do Sistema";
    menu[3].pai = 1;
    registro.sincronizar(menu);
    EXPECT_EQ(telas(), (QStringList{"1:MnCadastros:Cadastros:0:0:S", "2:MnUsuarios:Usuarios do Sistema:1:0:S",
                                    "3:MnCaixa:Caixa:1:1:S"}))
        << "a changed entry keeps its key";

    exec("INSERT INTO TELAS (CODIGO, TELA, NOME, NIVEL, PAI, FLAG) VALUES (9, 'MnAntigo', 'Antigo', 1, 0, "
         "'S')");
    // Deletes the rows whose screen is not in the list, here only code 9.
    registro.ajustarMenu({"MnCadastros", "MnUsuarios", "MnCaixa"});
    EXPECT_EQ(telas().size(), 3);
    EXPECT_FALSE(telas().join(' ').contains("MnAntigo"));
}

TEST_F(TelasServicoTest, RightsAreSeededOnceAndChangedOnlyByAnotherSupervisor) {
    exec("INSERT INTO TELAS (CODIGO, TELA, NOME, NIVEL, PAI) VALUES (1, 'MnUsuarios', 'Usuarios', 1, 0)");
    exec("INSERT INTO TELAS (CODIGO, TELA, NOME, NIVEL, PAI) VALUES (2, 'MnCaixa', 'Caixa', 1, 1)");
    exec("INSERT INTO USUARIOS (CODIGO, LOGIN) VALUES (1, 'ANA')");
    exec("INSERT INTO USUARIOS (CODIGO, LOGIN) VALUES (2, 'BIA')");
    Telas registro(conexao());
    // Gives each user a row for each screen with viewing off, so BIA starts with "N" on both.
    registro.ajustarPermissoes();
    EXPECT_EQ(registro.visualizacoes(2), (QHash<QString, QString>{{"MnUsuarios", "N"}, {"MnCaixa", "N"}}));
    EXPECT_EQ(registro.podeVisualizar(2, "MnCaixa"), std::optional<bool>(false));
    // No value means that the screen isn't registered, which a caller must tell apart from a
    // registered screen with viewing denied.
    EXPECT_EQ(registro.podeVisualizar(2, "MnOutra"), std::nullopt);

    Sessao ana;
    ana.usuario = 1;
    ana.supervisor = true;
    Sessao bia;
    bia.usuario = 2;
    // Being a supervisor is needed but not enough: ANA may change user 2 but not herself.
    EXPECT_EQ(Telas::podeAlterar(2, bia), Telas::Alteracao::SemDireito);
    EXPECT_EQ(Telas::podeAlterar(1, ana), Telas::Alteracao::ProprioUsuario);
    EXPECT_EQ(Telas::podeAlterar(2, ana), Telas::Alteracao::Permitida);

    // alterar() is told whose rights change but not who asks, so podeAlterar() is a separate
    // question for the caller.
    registro.alterar(2, {1, 2}, Telas::Direito::Editar, true);
    registro.alterar(2, {2}, Telas::Direito::Visualizar, true);
    // The second argument keeps only the screens under parent 1, which is MnCaixa alone; without
    // it both screens come back.
    const QList<Telas::Linha> caixa = registro.direitosDoUsuario(2, 1);
    ASSERT_EQ(caixa.size(), 1);
    EXPECT_EQ(caixa[0].nome, "Caixa");
    EXPECT_TRUE(caixa[0].visualizar);
    EXPECT_TRUE(caixa[0].editar);
    EXPECT_FALSE(caixa[0].incluir);
    EXPECT_EQ(registro.direitosDoUsuario(2).size(), 2);

    // Rights are looked up by form name, so the form must first be tied to its screen; FrmOutro,
    // tied to none, comes back as not found.
    registro.vincularFormulario("MnCaixa", "FrmCaixa");
    const Direitos d = registro.direitos("FrmCaixa", 2);
    EXPECT_TRUE(d.encontrado);
    EXPECT_TRUE(d.visualizar && d.editar && !d.excluir);
    EXPECT_FALSE(registro.direitos("FrmOutro", 2).encontrado);
}

} // namespace
