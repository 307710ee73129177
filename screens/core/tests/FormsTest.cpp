/*
 * Exercises password hashing, per-user screen rights, translation of window texts, the users and
 * company registers, the first-run window and the per-context shutdown state, mostly by building
 * real windows and calling their button handlers directly. The database tests insert rows with
 * exec, run the code under test and read the tables back with escalar, so they check what was
 * stored as well as what the window shows. They share the fixture's contexto, dados and mensagens:
 * the logged-in user goes into dados before a register is opened, and an answer is queued before
 * the click that needs it. AjustaPermissoes runs after the users and screens it is to cover exist,
 * because it adds the rights rows for them. The tests declared with plain TEST build whatever they
 * need themselves.
 */
#include "FormsFixture.h"

#include "Dados.h"
#include "Permissoes.h"
#include "RoteiroMensagens.h"
#include "Senhas.h"
#include "TestSupport.h"
#include "UUsuarios.h"
#include "Vendas.h"
#include "uConfInicial.h"
#include "uEmpresa.h"
#include "uPermissoes.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>

using namespace ortaga;
using namespace ortaga::forms;
using ortaga::test::FormsTest;

TEST(Senhas, HashConfereSoASenhaCertaERecusaValoresAdulterados) {
    // The count becomes the second part of the hash. The "outro algoritmo" row below spells the
    // same 1000, so the algorithm name is the one thing that differs there.
    definirIteracoesHash(1000);
    const QString h = gerarHashSenha(QStringLiteral("SEGREDO"));
    // Equal passwords give different strings, so a stored hash has to be checked with
    // conferirHashSenha; hashing again and comparing would fail.
    EXPECT_NE(h, gerarHashSenha(QStringLiteral("SEGREDO"))) << "sal novo a cada hash";
    EXPECT_FALSE(h.contains(QLatin1String("SEGREDO")));
    const QStringList partes = h.split(QLatin1Char('$'));
    // Must stop the test on failure, because the rows below index parts 0, 2 and 3.
    ASSERT_EQ(partes.size(), 4);
    // Each row after the first departs from the matching pair in one respect, and nome tells which
    // one in a failure. The truncated hash loses its last 8 characters and must be refused, not
    // accepted as a matching prefix.
    struct Caso {
        const char* nome;
        QString senha;
        QString hash;
        bool ok;
    } casos[] = {
        {"certa", QStringLiteral("SEGREDO"), h, true},
        {"caixa diferente", QStringLiteral("segredo"), h, false},
        {"vazia", QString(), h, false},
        {"outro algoritmo", QStringLiteral("SEGREDO"),
         QStringLiteral("md5$1000$") + partes[2] + QLatin1Char('$') + partes[3], false},
        {"iteracoes trocadas", QStringLiteral("SEGREDO"),
         partes[0] + QStringLiteral("$999$") + partes[2] + QLatin1Char('$') + partes[3], false},
        {"hash truncado", QStringLiteral("SEGREDO"), h.left(h.size() - 8), false},
        {"texto embaralhado antigo", QStringLiteral("SEGREDO"), QStringLiteral("A1B2C3"), false},
        {"vazio", QStringLiteral("SEGREDO"), QString(), false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(conferirHashSenha(c.senha, c.hash), c.ok) << c.nome;
    const QString temp = gerarSenhaTemporaria();
    EXPECT_EQ(temp.size(), 10);
    // Comparing with its own upper-case form rules out lower-case letters while still allowing
    // digits.
    EXPECT_EQ(temp, temp.toUpper());
    EXPECT_NE(temp, gerarSenhaTemporaria());
}

class PermissoesTest : public FormsTest {
protected:
    // Codes 1 and 2 are fixed because the tests name them in their FKTELA and CODIGO conditions.
    // Call this before AjustaPermissoes, which adds one rights row for each user and screen.
    void criaTelas() {
        exec(QStringLiteral(
            "INSERT INTO TELAS (CODIGO, TELA, NOME, NIVEL, PAI) VALUES (1, 'MnUsuarios', 'Usuários', 1, 0)"));
        exec(QStringLiteral(
            "INSERT INTO TELAS (CODIGO, TELA, NOME, NIVEL, PAI) VALUES (2, 'MnProdutos', 'Produtos', 1, 0)"));
    }
    // The condition becomes part of the statement as plain text, so it is SQL written in the test
    // itself; "1 = 1" counts the whole table.
    int linhas(const QString& onde) {
        return escalar(QStringLiteral("SELECT COUNT(*) FROM PEMISSOES WHERE ") + onde).toInt();
    }
};

// The rights given to a missing row depend on how many users exist when AjustaPermissoes runs: 'S'
// throughout with one user, 'N' with two. The table grows from 2 rows (one user, two screens) to 6
// (two users, three screens) and stays at 6 on the third call.
TEST_F(PermissoesTest, UmUsuarioRecebeTudoDoisUsuariosNadaESegundaVezNaoInsere) {
    criaTelas();
    criaUsuario(1, QStringLiteral("ANA"), QStringLiteral("1"));
    AjustaPermissoes(*contexto);
    EXPECT_EQ(
        linhas(QStringLiteral("FKUSUARIO = 1 AND VISUALIZAR = 'S' AND INCLUIR = 'S' AND EDITAR = 'S' AND "
                              "EXCLUIR = 'S' AND VISIVEL = 'S'")),
        2);
    criaUsuario(2, QStringLiteral("BIA"), QStringLiteral("2"));
    // Added after user 1 already has rights, so the next call has to create one row for user 1 and
    // three for user 2.
    exec(QStringLiteral(
        "INSERT INTO TELAS (CODIGO, TELA, NOME, NIVEL, PAI) VALUES (3, 'MnCaixa', 'Caixa', 1, 0)"));
    AjustaPermissoes(*contexto);
    EXPECT_EQ(
        linhas(QStringLiteral("FKUSUARIO = 2 AND VISUALIZAR = 'N' AND INCLUIR = 'N' AND EDITAR = 'N' AND "
                              "EXCLUIR = 'N' AND VISIVEL = 'N'")),
        3);
    // User 1 gets 'N' for the new screen despite having 'S' on the older two: the number of users
    // at the time of the call decides, not who the user is.
    EXPECT_EQ(linhas(QStringLiteral("FKUSUARIO = 1 AND FKTELA = 3 AND VISUALIZAR = 'N'")), 1);
    EXPECT_EQ(linhas(QStringLiteral("FKUSUARIO = 1 AND FKTELA < 3 AND VISUALIZAR = 'S'")), 2)
        << "linhas existentes ficam";
    AjustaPermissoes(*contexto);
    EXPECT_EQ(linhas(QStringLiteral("1 = 1")), 6);
}

// Habilitacoes both writes and reads: given a menu command, it stores the form's name in the GRUPO
// of that screen, then finds the rights of dados->idUsuario through that link. Without a command
// and without an earlier link it finds nothing and must leave GRUPO null.
TEST_F(PermissoesTest, HabilitacoesLigaFormularioATelaDoMenuELeDireitos) {
    criaTelas();
    criaUsuario(1, QStringLiteral("ANA"), QStringLiteral("1"));
    criaUsuario(2, QStringLiteral("BIA"), QStringLiteral("2"));
    AjustaPermissoes(*contexto);
    // With two users all rights start as 'N'. Turning on just these two shows that each field of
    // Direitos comes from its own column: incluir and excluir become true, editar and visualizar
    // stay false.
    exec(QStringLiteral(
        "UPDATE PEMISSOES SET INCLUIR = 'S', EXCLUIR = 'S' WHERE FKUSUARIO = 2 AND FKTELA = 1"));
    dados->idUsuario = 2;

    Direitos d = Habilitacoes(*contexto, QString(), QStringLiteral("FrmUsuarios"));
    EXPECT_FALSE(d.encontrado) << "sem tela do menu nada é achado";
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM TELAS WHERE GRUPO IS NOT NULL")).toInt(), 0);

    d = Habilitacoes(*contexto, QStringLiteral("MnUsuarios"), QStringLiteral("FrmUsuarios"));
    EXPECT_EQ(escalar(QStringLiteral("SELECT GRUPO FROM TELAS WHERE CODIGO = 1")).toString(),
              QStringLiteral("FrmUsuarios"));
    EXPECT_TRUE(d.encontrado);
    EXPECT_TRUE(d.incluir);
    EXPECT_TRUE(d.excluir);
    EXPECT_FALSE(d.editar);
    EXPECT_FALSE(d.visualizar);

    // A window built next without a command ties nothing: the command of the one before does not reach it.
    d = Habilitacoes(*contexto, QString(), QStringLiteral("FrmOutra"));
    EXPECT_FALSE(d.encontrado);
    // LIST joins the matching rows into one string, so this single comparison proves both that one
    // link exists and which one it is.
    EXPECT_EQ(escalar(QStringLiteral("SELECT LIST(TELA || '=' || GRUPO) FROM TELAS WHERE GRUPO IS NOT NULL"))
                  .toString(),
              QStringLiteral("MnUsuarios=FrmUsuarios"));
}

TEST_F(PermissoesTest, GetComponentesTraduzSoComEmpresaMultiIdiomaETextoPreenchido) {
    criaEmpresa();
    dados->idEmpresa = 1;
    exec(QStringLiteral("INSERT INTO IDIOMAS (CODIGO, DESCRICAO) VALUES (2, 'INGLES')"));
    exec(QStringLiteral(
        "INSERT INTO IDIOMAS (CODIGO, DESCRICAO) VALUES (1, 'ESPANHOL')")); // first by description
    // The rows cover a plain button, a grid column header addressed as grid name, dot and field
    // name, a translation made of blanks, a row of the other language and an accented text.
    // Language 1 is the one expected to apply, so the row of language 2 must have no effect.
    const struct {
        int idioma;
        const char* objeto;
        const char* texto;
    } linhas[] = {{1, "btnNovo", "F2 | Nuevo"},
                  {1, "DBGrid1.LOGIN", "Usuario"},
                  {1, "btnAlterar", "  "},
                  {2, "btnExcluir", "F7 | Delete"},
                  {1, "Label4", "Contraseña App"}};
    int codigo = 1;
    for (const auto& l : linhas)
        exec(QStringLiteral(
                 "INSERT INTO TRADUTOR (CODIGO, CODIGO_IDIOMA, TELA, OBJETO, TEXTO_PT_BR, TEXTO_TRADUZIDO) "
                 "VALUES (:C, :I, 'FrmUsuarios', :O, '', :T)"),
             {{QStringLiteral(":C"), codigo++},
              {QStringLiteral(":I"), l.idioma},
              {QStringLiteral(":O"), QLatin1String(l.objeto)},
              {QStringLiteral(":T"), QString::fromUtf8(l.texto)}});
    TFrmUsuarios tela(*contexto);

    // The 'N' pass has to come first: the translations are already stored, and once the 'S' pass
    // has changed the button its original text could no longer be checked.
    exec(QStringLiteral("UPDATE EMPRESA SET MULTI_IDIOMA = 'N'"));
    GetComponentes(*contexto, &tela);
    EXPECT_EQ(tela.btnNovo->text(), QStringLiteral("F2 | Novo"));

    exec(QStringLiteral("UPDATE EMPRESA SET MULTI_IDIOMA = 'S'"));
    GetComponentes(*contexto, &tela);
    EXPECT_EQ(tela.btnNovo->text(), QStringLiteral("F2 | Nuevo"));
    EXPECT_EQ(tela.DBGrid1->horizontalHeaderItem(1)->text(), QStringLiteral("Usuario"));
    EXPECT_EQ(tela.btnAlterar->text(), QStringLiteral("F3 | Alterar")) << "tradução em branco mantém o texto";
    EXPECT_EQ(tela.btnExcluir->text(), QStringLiteral("F7 | Excluir")) << "outro idioma";
    EXPECT_EQ(tela.Label4->text(), QStringLiteral("Contraseña App"));

    // Recording: objects already recorded stay single, blank texts are skipped.
    const int antes = escalar(QStringLiteral("SELECT COUNT(*) FROM TRADUTOR")).toInt();
    SetComponentes(*contexto, &tela);
    SetComponentes(*contexto, &tela);
    // btnNovo had a row before recording began and btnGravar gets its row from the first call; the
    // repeated call must add a second one to neither.
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM TRADUTOR WHERE OBJETO = 'btnNovo'")).toInt(), 1);
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM TRADUTOR WHERE OBJETO = 'btnGravar'")).toInt(), 1);
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM TRADUTOR WHERE OBJETO = 'DBEdit1'")).toInt(), 0);
    EXPECT_GT(escalar(QStringLiteral("SELECT COUNT(*) FROM TRADUTOR")).toInt(), antes);
    // A name longer than the column is recorded once (cut to the column) and found again by its cut name.
    auto* longo = new QLabel(QStringLiteral("Texto longo"), &tela);
    // The name has 59 characters and left(50) keeps it up to the C of "Caracteres". If the second
    // SetComponentes looked it up by the full name it would miss the stored row and insert a
    // duplicate.
    longo->setObjectName(QStringLiteral("lblNomeDeComponenteMuitoLongoQuePassaDosCinquentaCaracteres"));
    SetComponentes(*contexto, &tela);
    SetComponentes(*contexto, &tela);
    const QString cortado = longo->objectName().left(50);
    EXPECT_EQ(
        escalar(QStringLiteral("SELECT COUNT(*) FROM TRADUTOR WHERE OBJETO = '%1'").arg(cortado)).toInt(), 1);
    exec(QStringLiteral("UPDATE TRADUTOR SET TEXTO_TRADUZIDO = 'Texto largo' WHERE OBJETO = '%1'")
             .arg(cortado));
    GetComponentes(*contexto, &tela);
    EXPECT_EQ(longo->text(), QStringLiteral("Texto largo"));
}

// Users register driven without a window manager: the window is shown and its commands run.
class UsuariosTest : public FormsTest {
protected:
    // A fatal assertion in the base SetUp returns from that function alone, so the failure has to
    // be tested here before contexto and dados are used. No user is created, because the
    // first-user test needs USUARIOS empty.
    void SetUp() override {
        FormsTest::SetUp();
        if (HasFatalFailure())
            return;
        // As the program: a user with sales is kept.
        contexto->definirUsuarioReferenciado({&pos::Vendas::usuarioTemVendas});
        criaEmpresa();
        dados->idEmpresa = 1;
        exec(QStringLiteral(
            "INSERT INTO TELAS (CODIGO, TELA, NOME, NIVEL, PAI) VALUES (1, 'MnUsuarios', 'Usuários', 1, 0)"));
    }
    // Logs `codigo` in and opens the register from the menu.
    std::unique_ptr<TFrmUsuarios> abrir(int codigo, bool supervisor) {
        // Both are set before the window is built, so it opens with this user's rights. The
        // supervisor flag is passed apart from the SUPERVISOR column, which lets a test log a
        // stored supervisor in as a clerk.
        dados->idUsuario = codigo;
        dados->eSupervisor = supervisor;
        auto t = std::make_unique<TFrmUsuarios>(*contexto, nullptr,
                                                ortaga::forms::Abertura{QStringLiteral("MnUsuarios")});
        t->aUsuario = QStringLiteral("Principal");
        t->show();
        return t;
    }
    // A column name cannot be a bound parameter, so it is put into the text, while the code is
    // bound. Trimming keeps padding out of the comparisons.
    QString coluna(int codigo, const char* c) {
        return escalar(QStringLiteral("SELECT %1 FROM USUARIOS WHERE CODIGO = :C").arg(QLatin1String(c)),
                       {{QStringLiteral(":C"), codigo}})
            .toString()
            .trimmed();
    }
};

TEST_F(UsuariosTest, PrimeiroUsuarioEhSupervisorAtivoECancelarEncerraOPrograma) {
    {
        // Kept in its own block so that this window is gone before the table is emptied and the
        // second one is opened.
        TFrmUsuarios t(*contexto);
        t.aUsuario = QStringLiteral("Novo");
        t.layoutPrimeiroUsuario();
        t.show();
        EXPECT_EQ(t.PageControl1->currentIndex(), 1) << "abre direto no novo registro";
        EXPECT_FALSE(t.DBCheckBox1->isEnabled());
        EXPECT_FALSE(t.DBCheckBox2->isEnabled());
        EXPECT_FALSE(t.DBEdit2->isVisible());
        t.DBCheckBox2->setChecked(false); // whatever the boxes show
        // Typed as a person types: the login goes to upper case, the password keeps its case and has no
        // 10-character limit.
        QTest::keyClicks(t.DBEdit1, QStringLiteral("admin"));
        QTest::keyClicks(t.edtSenha, QStringLiteral("Senha#123 da loja"));
        QTest::keyClicks(t.edtConfirma, QStringLiteral("Senha#123 da loja"));
        t.btnGravarClick();
        EXPECT_EQ(t.result(), QDialog::Accepted);
    }
    EXPECT_EQ(coluna(1, "LOGIN"), QStringLiteral("ADMIN"));
    // DBCheckBox2 was unticked before saving, yet the first user is stored as supervisor;
    // otherwise the program would start with no supervisor at all.
    EXPECT_EQ(coluna(1, "SUPERVISOR"), QStringLiteral("S"));
    EXPECT_EQ(coluna(1, "ATIVO"), QStringLiteral("S"));
    EXPECT_EQ(coluna(1, "ECAIXA"), QStringLiteral("C"));
    EXPECT_TRUE(coluna(1, "SENHA").isEmpty()) << "sem senha reversível";
    EXPECT_TRUE(conferirHashSenha(QStringLiteral("Senha#123 da loja"), coluna(1, "SENHA_HASH")));
    // The test never calls AjustaPermissoes here, so this row shows that saving the user created
    // the rights. There is one screen and one user, hence one row, with 'S'.
    EXPECT_EQ(
        escalar(QStringLiteral("SELECT COUNT(*) FROM PEMISSOES WHERE FKUSUARIO = 1 AND VISUALIZAR = 'S'"))
            .toInt(),
        1);

    // Brings back the state with no users, in which cancelling the registration must end the
    // program instead of returning to a list.
    exec(QStringLiteral("DELETE FROM USUARIOS"));
    TFrmUsuarios t(*contexto);
    t.aUsuario = QStringLiteral("Novo");
    t.show();
    t.btnCancelarClick();
    EXPECT_EQ(encerramentos, 1);
    EXPECT_TRUE(ortaga::forms::estadoPrograma(*contexto).encerrando());
}

// Deleting asks the checks the program put in the context (sales, NF-e ...): a user they find stays.
TEST_F(UsuariosTest, ExcluirConsultaQuemGuardaOUsuario) {
    criaUsuario(1, QStringLiteral("ADMIN"), QStringLiteral("X"), true);
    criaUsuario(2, QStringLiteral("BIA"), QStringLiteral("B"));
    criaUsuario(3, QStringLiteral("CAIO"), QStringLiteral("C"));
    AjustaPermissoes(*contexto);
    QList<int> perguntados;
    // Stands in for the sales check of SetUp: user 2 counts as referenced and user 3 does not.
    // Recording the codes shows that each deletion asks once, about the selected user.
    contexto->definirUsuarioReferenciado({[&perguntados](Conexao&, int u) {
        perguntados << u;
        return u == 2;
    }});
    // A standing yes for both deletions, so user 2 can only survive because of the check and not
    // because of an unanswered confirmation.
    mensagens.confirmacaoPadrao = Mensagens::Resposta::Sim;
    auto t = abrir(1, true);
    for (int u : {2, 3}) {
        ASSERT_TRUE(t->selecionar(u));
        t->btnExcluirClick();
    }
    EXPECT_EQ(perguntados, (QList<int>{2, 3}));
    EXPECT_EQ(escalar(QStringLiteral("SELECT LIST(CODIGO) FROM USUARIOS WHERE CODIGO > 1")).toString(),
              QStringLiteral("2"));
    // The check holds a reference to the local perguntados while contexto outlives this function,
    // so it is withdrawn before the list goes away.
    contexto->definirUsuarioReferenciado({});
}

// Each row passes the earlier checks and fails the next, which fixes their order. Password "A"
// with an empty confirmation reports the confirmation although "A" is also too short, so length
// comes later; "Abc123" against "ABC123" shows that the comparison respects case.
TEST_F(UsuariosTest, GravarValidaCamposNaOrdemEMantemORegistroAberto) {
    criaUsuario(1, QStringLiteral("ADMIN"), QStringLiteral("X"), true);
    AjustaPermissoes(*contexto);
    auto t = abrir(1, true);
    const struct {
        const char* login;
        const char* senha;
        const char* confirma;
        const char* mensagem;
    } casos[] = {
        {"  ", "A", "A", "Digite o usuário!"},
        {"JOAO", " ", "A", "Digite a senha!"},
        {"JOAO", "A", "", "Digite confirmar senha!"},
        {"JOAO", "Abc12", "Abc12", "A senha deve ter pelo menos 6 caracteres!"},
        {"JOAO", "Abc123", "ABC123", "Senhas são diferentes!\r\nSenhas devem ser iguais!"},
        {"ADMIN", "Abc123", "Abc123", "Já existe um usuário com este login!"},
    };
    for (const auto& c : casos) {
        t->btnNovoClick();
        t->DBEdit1->setText(QString::fromUtf8(c.login));
        t->edtSenha->setText(QString::fromUtf8(c.senha));
        t->edtConfirma->setText(QString::fromUtf8(c.confirma));
        // Cleared right before saving, so the one-item comparison proves that validation stops at
        // the first problem. The cancel at the end of the pass lets the next btnNovoClick start a
        // new record.
        mensagens.limpar();
        t->btnGravarClick();
        EXPECT_EQ(mensagens.textos(), QStringList{QString::fromUtf8(c.mensagem)}) << c.mensagem;
        EXPECT_EQ(t->PageControl1->currentIndex(), 1);
        t->btnCancelarClick();
    }
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM USUARIOS")).toInt(), 1);
}

// Once a user exists a new one starts with no right on any screen: saving says so; a supervisor is offered
// the rights editor, opened on the new user, a clerk is told to ask one.
TEST_F(UsuariosTest, NovoUsuarioSemPermissoesEhAvisadoEOfereceAsPermissoes) {
    criaUsuario(1, QStringLiteral("ADMIN"), QStringLiteral("X"), true);
    AjustaPermissoes(*contexto);
    exec(QStringLiteral("UPDATE PEMISSOES SET INCLUIR = 'S'"));
    const QString aviso = QStringLiteral(
        "O usuário %1 foi criado sem permissões: ele ainda não acessa nenhuma tela do sistema.\r\n");
    // Fills in and saves a new user through a window that is already open. Messages are cleared
    // after the boxes are filled, so textos() holds only what saving reported.
    const auto novo = [&](TFrmUsuarios& t, const char* login, bool supervisor) {
        t.btnNovoClick();
        t.DBCheckBox2->setChecked(supervisor);
        t.DBEdit1->setText(QLatin1String(login));
        t.edtSenha->setText(QStringLiteral("Senha#123"));
        t.edtConfirma->setText(QStringLiteral("Senha#123"));
        mensagens.limpar();
        t.btnGravarClick();
    };
    {
        auto t = abrir(1, true);
        // The answer and the dialog step must be in place before novo runs, because btnGravarClick
        // asks the question and opens the rights editor before it returns.
        mensagens.responderSim();
        // Starts at a value no user has, so the check also fails when the editor never opens.
        int aberto = -1;
        // The step has to close the dialog itself, since saving waits for the editor to end. It
        // notes the selected user first.
        passos.push_back([&](QDialog& d) {
            aberto = como<TfrmPermissoes>(d).usuarioSelecionado();
            d.reject();
        });
        novo(*t, "GERENTE", true);
        EXPECT_EQ(mensagens.textos(),
                  QStringList{aviso.arg("GERENTE") + "Deseja definir as permissões agora?"});
        EXPECT_EQ(aberto, 2) << "o editor abre no usuário novo";
        EXPECT_EQ(coluna(2, "SUPERVISOR"), QStringLiteral("S"));
        EXPECT_EQ(t->result(), QDialog::Accepted);
    }
    // GERENTE was created without rights and needs INCLUIR to add anyone. The account is stored as
    // supervisor but logged in with the flag off, so the clerk's text is expected: the session's
    // flag decides.
    exec(QStringLiteral("UPDATE PEMISSOES SET INCLUIR = 'S' WHERE FKUSUARIO = 2"));
    auto t = abrir(2, false);
    novo(*t, "CAIXA", false);
    EXPECT_EQ(mensagens.textos(),
              QStringList{aviso.arg("CAIXA") +
                          "Peça a um supervisor que defina as permissões em Sistema → Permissões."});
}

TEST_F(UsuariosTest, SoSupervisorConcedeSupervisorEExcluiESenhaAntigaNuncaVolta) {
    criaUsuario(1, QStringLiteral("ADMIN"), QStringLiteral("X"), true);
    criaUsuario(2, QStringLiteral("CAIXA"), QStringLiteral("SENHA2"));
    AjustaPermissoes(*contexto);
    // Including and editing are granted to everyone, so the limits met below on the flag and on
    // the password come from not being a supervisor, not from a missing right.
    exec(QStringLiteral("UPDATE PEMISSOES SET INCLUIR = 'S', EDITAR = 'S'"));

    // A non-supervisor with every right: the flag box is disabled and forced off; delete is refused.
    auto t = abrir(2, false);
    ASSERT_TRUE(t->btnNovo->isVisibleTo(t.get()));
    t->btnNovoClick();
    EXPECT_FALSE(t->DBCheckBox2->isEnabled());
    // A disabled box blocks the user but not setChecked, so this reaches the save with the flag
    // on, and saving has to force it to 'N'.
    t->DBCheckBox2->setChecked(true);
    t->DBEdit1->setText(QStringLiteral("NOVO"));
    t->edtSenha->setText(QStringLiteral("Novo#123"));
    t->edtConfirma->setText(QStringLiteral("Novo#123"));
    t->btnGravarClick();
    const int novo = escalar(QStringLiteral("SELECT CODIGO FROM USUARIOS WHERE LOGIN = 'NOVO'")).toInt();
    ASSERT_EQ(novo, 3);
    EXPECT_EQ(coluna(3, "SUPERVISOR"), QStringLiteral("N"));
    // Saving a new user ends the window with Accepted, so another is opened. The new one is built
    // before the assignment destroys the old.
    t = abrir(2, false);
    ASSERT_TRUE(t->selecionar(1));
    t->btnExcluirClick();
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Somente um supervisor pode excluir usuários!")));
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM USUARIOS")).toInt(), 3);
    // Nor may they set a supervisor's password (and then log in as the supervisor).
    ASSERT_TRUE(t->selecionar(1));
    t->btnAlterarClick();
    EXPECT_FALSE(t->edtSenha->isEnabled());
    EXPECT_FALSE(t->edtConfirma->isEnabled());
    // Text can still be set in disabled boxes, so the refusal must come from btnGravarClick. The
    // hash check that follows confirms that the supervisor's password was left as it was.
    t->edtSenha->setText(QStringLiteral("Tomada#1"));
    t->edtConfirma->setText(QStringLiteral("Tomada#1"));
    mensagens.limpar();
    t->btnGravarClick();
    EXPECT_EQ(mensagens.textos(),
              QStringList{QStringLiteral("Somente um supervisor pode alterar a senha de outro supervisor!")});
    EXPECT_TRUE(conferirHashSenha(QStringLiteral("X"), coluna(1, "SENHA_HASH")));
    t->btnCancelarClick();
    ASSERT_TRUE(t->selecionar(2));
    t->btnAlterarClick();
    EXPECT_TRUE(t->edtSenha->isEnabled()) << "a sua própria, sim";
    t->btnCancelarClick();

    // Editing shows no password; empty boxes keep it.
    t = abrir(1, true);
    ASSERT_TRUE(t->selecionar(2));
    t->btnAlterarClick();
    EXPECT_TRUE(t->edtSenha->text().isEmpty());
    EXPECT_TRUE(t->edtConfirma->text().isEmpty());
    EXPECT_TRUE(t->DBCheckBox2->isEnabled());
    // Only the login changes. With both password boxes empty, the hash already stored for SENHA2
    // must still match after saving.
    t->DBEdit1->setText(QStringLiteral("CAIXA2"));
    t->btnGravarClick();
    EXPECT_EQ(coluna(2, "LOGIN"), QStringLiteral("CAIXA2"));
    EXPECT_TRUE(conferirHashSenha(QStringLiteral("SENHA2"), coluna(2, "SENHA_HASH")));
    EXPECT_EQ(t->PageControl1->currentIndex(), 0) << "alteração volta à lista";

    // A supervisor cannot switch off their own login; deleting self or a referenced user is refused.
    ASSERT_TRUE(t->selecionar(1));
    t->btnAlterarClick();
    t->DBCheckBox1->setChecked(false);
    mensagens.limpar();
    t->btnGravarClick();
    EXPECT_EQ(mensagens.textos(), QStringList{QStringLiteral("Não é possível desativar o usuário logado!")});
    t->btnCancelarClick();
    t->selecionar(1);
    t->btnExcluirClick();
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Não é possível excluir do usuário logado!")));

    // This sale makes the check installed in SetUp find user 2, so the deletion is stopped even
    // though the confirmation is answered yes. User 3 has no sale and is removed together with the
    // rights rows.
    exec(QStringLiteral("INSERT INTO VENDAS_MASTER (CODIGO, FK_USUARIO) VALUES (1, 2)"));
    mensagens.responderSim();
    t->selecionar(2);
    t->btnExcluirClick();
    EXPECT_EQ(coluna(2, "LOGIN"), QStringLiteral("CAIXA2")) << "usuário com vendas fica";
    mensagens.responderSim();
    t->selecionar(3);
    t->btnExcluirClick();
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM USUARIOS WHERE CODIGO = 3")).toInt(), 0);
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM PEMISSOES WHERE FKUSUARIO = 3")).toInt(), 0)
        << "direitos do excluído não passam ao próximo código";
}

TEST_F(UsuariosTest, SemDireitoDeIncluirF2NaoFazNada) {
    criaUsuario(1, QStringLiteral("ADMIN"), QStringLiteral("X"), true);
    criaUsuario(2, QStringLiteral("CAIXA"), QStringLiteral("Y"));
    AjustaPermissoes(*contexto); // two users: every right "N"
    auto t = abrir(2, false);
    EXPECT_FALSE(t->btnNovo->isVisibleTo(t.get()));
    EXPECT_FALSE(t->btnAlterar->isVisibleTo(t.get()));
    // The handlers are called although their buttons are hidden, as a shortcut key could do, so
    // they have to check the right themselves and leave the list page showing.
    t->btnNovoClick();
    t->btnAlterarClick();
    EXPECT_EQ(t->PageControl1->currentIndex(), 0);
}

// The program's ending belongs to one context: another context (a second program in the same process, as
// the tests make) does not end with it.
TEST(EstadoProgramaTest, EncerramentoEhDeCadaContexto) {
    ortaga::test::ensureApplication();
    TDados dados(QStringLiteral("EstadoProgramaTest"));
    // Both contexts share the same dados, so the ending state must be tied to the context and not
    // to the data behind it.
    ortaga::Contexto um(dados);
    ortaga::Contexto outro(dados);
    int saidas = 0;
    // Ending the program calls this hook; a counter here makes the number of calls visible to the
    // test.
    ortaga::forms::estadoPrograma(um).sair = [&saidas] { ++saidas; };
    ortaga::forms::encerrarPrograma(um);
    EXPECT_EQ(saidas, 1);
    EXPECT_TRUE(ortaga::forms::estadoPrograma(um).encerrando());
    EXPECT_TRUE(*ortaga::forms::estadoPrograma(um).sinalEncerramento()) << "a wait on the network gives up";
    EXPECT_FALSE(ortaga::forms::estadoPrograma(outro).encerrando());
    EXPECT_FALSE(*ortaga::forms::estadoPrograma(outro).sinalEncerramento());
    ortaga::forms::estadoPrograma(um).retomar();
    EXPECT_FALSE(ortaga::forms::estadoPrograma(um).encerrando());
}

// Company register of the first run: Tab goes from the CNPJ to the next box (never to the lookup button,
// which comes last), and the CNPJ, CEP and phone boxes shape what is typed.
TEST(EmpresaTest, TabDoCnpjVaiParaARazaoEAsCaixasTemMascara) {
    ortaga::test::ensureApplication();
    TDados dados(QStringLiteral("EmpresaTest")); // not connected: the window reads nothing at opening
    ortaga::Contexto contexto(dados);
    TfrmEmpresa e(contexto, 1);
    e.show();
    // Follows the focus chain as Tab does, skipping widgets that are hidden, disabled or do not
    // take Tab. After a full circle without a match it returns w itself, so the search ends.
    auto proxima = [](QWidget* w) {
        for (QWidget* n = w->nextInFocusChain(); n != w; n = n->nextInFocusChain())
            if ((n->focusPolicy() & Qt::TabFocus) && n->isVisibleTo(n->window()) && n->isEnabled())
                return n;
        return w;
    };
    EXPECT_EQ(proxima(e.edtCNPJ), e.edtRazao);
    EXPECT_EQ(proxima(e.edtCidade), static_cast<QWidget*>(e.cbUF));
    EXPECT_EQ(proxima(e.edtEmail), e.btnGravar);
    EXPECT_EQ(proxima(e.btnSair), e.btnConsultaCNPJ) << "a consulta fica por último";

    // The phone box groups by length: 10 digits give 4 and 4 after the area code, 11 give 5 and 4.
    // A number typed with its own punctuation ends up the same, and the trailing word is dropped.
    const struct {
        QLineEdit* caixa;
        const char* digitado;
        const char* esperado;
    } casos[] = {
        {e.edtCNPJ, "11222333000181", "11.222.333/0001-81"},   {e.edtCEP, "80010000", "80010-000"},
        {e.edtFone, "4133334444", "(41) 3333-4444"},           {e.edtFone, "41999998888", "(41) 99999-8888"},
        {e.edtFone, "(41) 3333-4444 ramal", "(41) 3333-4444"},
    };
    for (const auto& c : casos) {
        c.caixa->clear();
        c.caixa->setFocus();
        // Moves the cursor to the start without selecting, so typing begins at the first position
        // even if the box keeps its separators when cleared.
        c.caixa->home(false);
        QTest::keyClicks(c.caixa, QString::fromUtf8(c.digitado));
        EXPECT_EQ(c.caixa->text(), QString::fromUtf8(c.esperado)) << c.digitado;
    }
    // A digit typed in the middle of a phone keeps the cursor after it.
    e.edtFone->clear();
    // Nine digits are in the box when a 9 goes in at position 5, before the first 3. The digits
    // become 41 9333 3444 and the dash moves, while the cursor must land at 6, just after the
    // typed digit.
    QTest::keyClicks(e.edtFone, QStringLiteral("413333444"));
    e.edtFone->setCursorPosition(5); // after "(41) "
    QTest::keyClicks(e.edtFone, QStringLiteral("9"));
    EXPECT_EQ(e.edtFone->text(), QStringLiteral("(41) 9333-3444"));
    EXPECT_EQ(e.edtFone->cursorPosition(), 6);
}

// The first-run window asks what the sale cannot do without and has no sound default: registering a company
// is refused until the kind of fiscal receipt and the tax regime are chosen; the network option needs
// neither.
TEST(ConfInicialTest, EmpresaNovaPedeDocumentoFiscalERegime) {
    ortaga::test::ensureApplication();
    ortaga::test::RoteiroMensagens mensagens;
    TFrmConfInicial c;
    EXPECT_EQ(c.tipoAplicativo(), "") << "nada escolhido de antemão";
    EXPECT_EQ(c.crt(), 0);
    // A refused click leaves Tag at -1 and reports one missing choice at a time, the document
    // before the regime. Tag 0 means a company can be registered and 1 the network option.
    c.btnConcluirClick();
    EXPECT_EQ(c.Tag, -1);
    EXPECT_TRUE(
        mensagens.mostrou(QStringLiteral("Informe o documento fiscal de venda (NFC-e, SAT ou MF-e)!")));
    c.cbTipoAplicativo->setCurrentIndex(1);
    c.btnConcluirClick();
    EXPECT_EQ(c.Tag, -1);
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Informe o regime tributário da empresa (CRT)!")));
    // Index 2 reads back as crt() 3, while 0 stands for no choice made.
    c.cbRegime->setCurrentIndex(2);
    c.btnConcluirClick();
    EXPECT_EQ(c.Tag, 0);
    EXPECT_EQ(c.tipoAplicativo(), "S");
    EXPECT_EQ(c.crt(), 3);

    // The NFC-e series is asked only of an NFC-e shop.
    c.show();
    c.btnAvancarClick();
    EXPECT_FALSE(c.edtSerieNFCe->isVisible()) << "SAT";
    c.cbTipoAplicativo->setCurrentIndex(0);
    EXPECT_TRUE(c.edtSerieNFCe->isVisible()) << "NFC-e";
    c.cbTipoAplicativo->setCurrentIndex(2);
    EXPECT_FALSE(c.edtSerieNFCe->isVisible()) << "MF-e";
    c.hide();

    TFrmConfInicial rede;
    // Both combo boxes are still unset in this second window, so finishing with Tag 1 proves that
    // the network option skips those checks.
    rede.RgConfiguracao->button(1)->setChecked(true);
    rede.btnConcluirClick();
    EXPECT_EQ(rede.Tag, 1);
}
