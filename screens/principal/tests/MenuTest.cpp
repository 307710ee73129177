/*
 * Drives the main window and its menu tables against a test database and checks which commands
 * show, which are refused and which window each opens. Most tests follow one path: change rows in
 * PEMISSOES with SQL, log in through entrarComo so the menu re-reads them, run a command by name
 * or trigger its QAction, then look at the messages, windows or tables left behind. Dialogs are
 * answered by callbacks queued in passos before the command runs, because a modal window returns
 * control only once it is closed. The fixture's mensagens list keeps growing within a test, so an
 * exact comparison of its texts needs a limpar() first if anything was shown earlier.
 */
#include "FormsFixture.h"
#include "TestSupport.h"

#include "Dados.h"
#include "MenuPrincipal.h"
#include "Permissoes.h"
#include "Relatorios.h"
#include "RelatoriosPrincipal.h"
#include "Report.h"
#include "uBackup.h"
#include "uConfig.h"
#include "uConsEmpresa.h"
#include "uPermissoes.h"
#include "uPrincipal.h"
#include "uSupervisor.h"
#include "uTDI.h"
#include "uTerminais.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QTabBar>
#include <QTableWidget>

using namespace ortaga;
using ortaga::test::FormsTest;

namespace {

// Two users (ADMIN supervisor, CAIXA clerk) and the registry written from the whole menu.
class MenuTest : public FormsTest {
protected:
    // The order matters: the rights rows point at both a user and a screen code (FKUSUARIO,
    // FKTELA), so the users and the TELAS rows from InsereTela must exist before AjustaPermissoes
    // runs. The tests then change rights with UPDATE, which has no effect on rows that were not
    // created here.
    void SetUp() override {
        FormsTest::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so without this
        // check the lines below would go on with a fixture that is half built.
        if (HasFatalFailure())
            return;
        criaEmpresa();
        criaUsuario(1, QStringLiteral("ADMIN"), QStringLiteral("CHEFE"), true);
        criaUsuario(2, QStringLiteral("CAIXA"), QStringLiteral("LOJA"));
        dados->idEmpresa = 1;
        janela = std::make_unique<TfrmPrincipal>(*contexto);
        janela->carregarAoMostrar = false;
        janela->InsereTela();
        forms::AjustaPermissoes(*contexto); // two users: every right "N"
    }
    // Logs in without a password by writing the session fields directly, then rebuilds the menu.
    // DesabilitaMenus comes first so that a menu shown for the previous user does not survive into
    // this login; HabilitaMenus then applies the stored rows. Code 1 is the supervisor ADMIN and
    // any other code gets the name CAIXA, so entrarComo(3) would be a clerk called CAIXA with id
    // 3.
    void entrarComo(int codigo) {
        dados->idUsuario = codigo;
        dados->eSupervisor = codigo == 1;
        dados->vUsuario = codigo == 1 ? QStringLiteral("ADMIN") : QStringLiteral("CAIXA");
        janela->DesabilitaMenus();
        janela->HabilitaMenus();
    }
    // Writes the view right of one user on one screen, found by its TELA name. Only the database
    // changes: the state of the menu's actions is checked after HabilitaMenus or entrarComo has
    // read the row again. A misspelt screen name or a user without rows updates nothing and raises
    // no failure here.
    void direito(int usuario, const char* tela, const char* valor) {
        exec(QStringLiteral(
                 "UPDATE PEMISSOES SET VISUALIZAR = :V WHERE FKUSUARIO = :U AND FKTELA = (SELECT CODIGO "
                 "FROM TELAS WHERE TELA = :T)"),
             {{QStringLiteral(":V"), QLatin1String(valor)},
              {QStringLiteral(":U"), usuario},
              {QStringLiteral(":T"), QLatin1String(tela)}});
    }
    int telas() { return escalar(QStringLiteral("SELECT COUNT(*) FROM TELAS")).toInt(); }
    std::unique_ptr<TfrmPrincipal> janela;
    // Set by the report handler that SubsistemasTemItemGovernadoPeloDireito installs. It is put
    // back to false before each trigger, so a true value belongs to the command just run.
    bool relatorioVisto = false;
};

// A name misspelt in the command table or the menu's rules would leave a command on the "not available"
// notice or a right that governs nothing: every name must be a menu item, a tool button or a known command.
TEST(TabelaMenu, CadaNomeDaTabelaDeComandosEDasRegrasExiste) {
    // All item names are gathered before any check, since the later loops look up names in both
    // directions: commands against items and buttons, and items against other items.
    QStringList itens, botoes;
    for (const forms::ItemMenu& i : forms::itensMenuPrincipal())
        itens << QLatin1String(i.nome);
    // A button holds no action of its own, only the name of a command. That name may resolve
    // through forms::comandoMenu or through the window's own command table, and either one is
    // enough.
    for (const forms::BotaoBarra& b : forms::botoesBarra()) {
        botoes << QLatin1String(b.nome);
        EXPECT_TRUE(forms::comandoMenu(QLatin1String(b.comando)) ||
                    TfrmPrincipal::comandos().contains(QLatin1String(b.comando)))
            << b.nome << " runs " << b.comando;
    }
    for (const QString& nome : TfrmPrincipal::comandos().keys())
        EXPECT_TRUE(itens.contains(nome) || botoes.contains(nome) || forms::comandoMenu(nome))
            << nome.toStdString();
    // Every item does one thing: a window, a report, a link, or (hidden items) nothing on purpose.
    for (const forms::ItemMenu& i : forms::itensMenuPrincipal()) {
        // visivelPor names another item that this one's visibility depends on, so it has to be an
        // item of the same table; a name found nowhere would be a rule with no right behind it.
        if (i.visivelPor) {
            EXPECT_TRUE(itens.contains(QLatin1String(i.visivelPor))) << i.nome;
        }
        // Level 0 entries are the top-level menus and "-" marks a separator. Neither runs a
        // command, so the count of actions below would be 0 for them.
        if (i.nivel == 0 || QString::fromUtf8(i.titulo) == QLatin1String("-"))
            continue;
        // Counts the ways an item can act and demands exactly one. An item flagged LinkWeb that is
        // in neither table gives 1 + 0 + 0 + 0 = 1; one found both in the command table and among
        // the reports gives 2 and fails, because it would be unclear which of them runs; one with
        // nothing gives 0 and must be marked SemAcao instead.
        const unsigned acoes = (i.regras & forms::LinkWeb ? 1 : 0) + (i.regras & forms::SemAcao ? 1 : 0) +
                               (TfrmPrincipal::comandos().contains(QLatin1String(i.nome)) ? 1 : 0) +
                               (forms::relatorioPrincipal(QLatin1String(i.nome)) ? 1 : 0);
        EXPECT_EQ(acoes, 1u) << i.nome;
        if (i.regras & forms::SemAcao) {
            EXPECT_TRUE(i.oculto) << i.nome << ": an item that does nothing is not shown";
        }
    }
    // Commands listed as having no item must stay out of the menu table. Giving one of them a menu
    // item means taking it off this list as well.
    for (const forms::ItemMenu& i : forms::comandosSemItem())
        EXPECT_FALSE(itens.contains(QLatin1String(i.nome))) << i.nome;
}

TEST_F(MenuTest, RegistroTemUmaLinhaPorItemQueNaoESeparadorENadaNovoNaSegundaVez) {
    int esperado = 0;
    // The comparison adds 1 for a real entry and 0 for a separator, so top-level menus are counted
    // along with their items: ten entries of which two are separators would give 8.
    for (const forms::ItemMenu& i : forms::itensMenuPrincipal())
        esperado += QString::fromUtf8(i.titulo) != QLatin1String("-");
    EXPECT_EQ(telas(), esperado);
    // The NULL test is needed because in SQL NULL <> 'S' is unknown, not true; a row without a
    // flag would otherwise slip through the count.
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM TELAS WHERE FLAG <> 'S' OR FLAG IS NULL")).toInt(),
              0);
    EXPECT_EQ(
        escalar(QStringLiteral("SELECT COUNT(*) FROM TELAS WHERE TELA STARTING WITH 'N' AND NOME = '-'"))
            .toInt(),
        0);
    EXPECT_EQ(escalar(QStringLiteral("SELECT PAI FROM TELAS WHERE TELA = 'MnSobrePelquoQuibo'")).toInt(), 6);
    EXPECT_EQ(escalar(QStringLiteral("SELECT NIVEL FROM TELAS WHERE TELA = 'MNEstoque'")).toInt(), 0);
    EXPECT_EQ(escalar(QStringLiteral("SELECT NOME FROM TELAS WHERE TELA = 'MnUsuarios'")).toString(),
              QStringLiteral("Usuarios"));
    // Joins each name with its code in one string, in code order. Comparing the string before and
    // after the second InsereTela catches renumbering that a plain count would miss. The codes
    // must hold still because PEMISSOES refers to screens by them: a renumbered screen would hand
    // its users' rights to another one.
    const QString codigos = QStringLiteral(
        "SELECT LIST(TELA || '=' || CODIGO) FROM (SELECT TELA, CODIGO FROM TELAS ORDER BY CODIGO)");
    const QString antes = escalar(codigos).toString();
    janela->InsereTela();
    EXPECT_EQ(telas(), esperado);
    EXPECT_EQ(escalar(codigos).toString(), antes) << "códigos mantidos";

    // "Ajusta Menu" removes rows of items no longer in the menu.
    exec(QStringLiteral("INSERT INTO TELAS (CODIGO, TELA, NOME, NIVEL, PAI, FLAG) VALUES (999, 'MnVelho', "
                        "'Velho', 1, 0, 'S')"));
    janela->MNAjustaMenuClick();
    EXPECT_EQ(telas(), esperado);
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM TELAS WHERE FLAG = 'S'")).toInt(), esperado);
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Menu Ajusta com sucesso!")));
}

TEST_F(MenuTest, DireitoNEscondeOuDesabilitaEOComandoSeRecusa) {
    // Starts from every view right granted and withdraws two, so a refusal below can come only
    // from those two rows or from a rule that looks at the user. One is an item, which turns
    // disabled but may stay in view; the other is a top-level menu, which disappears.
    exec(QStringLiteral("UPDATE PEMISSOES SET VISUALIZAR = 'S' WHERE FKUSUARIO = 2"));
    direito(2, "MnUsuarios", "N");
    direito(2, "MNEstoque", "N");
    entrarComo(2);
    EXPECT_FALSE(janela->acao("MnUsuarios")->isEnabled());
    EXPECT_TRUE(janela->acao("MnEmpresa")->isEnabled());
    EXPECT_FALSE(janela->acao("MNEstoque")->isVisible()) << "menu Estoque escondido";
    EXPECT_TRUE(janela->acao("btnProdutos")->isVisible()) << "o botão segue o item, não o menu";
    EXPECT_FALSE(janela->acao("btnFornecedores")->isVisible()) << "só supervisor";
    EXPECT_TRUE(janela->acao("MnFiscal")->isEnabled());

    mensagens.limpar();
    // Called by name, this goes past the disabled QAction and shows that the command checks the
    // right itself. Graying the item out would not be enough, since commands can also be reached
    // without it.
    janela->executarComando(QStringLiteral("MnUsuarios")); // no window may open (no scripted step)
    EXPECT_EQ(mensagens.textos(),
              QStringList{QStringLiteral("Você não tem permissão para acessar esta função!")});

    // Permissions right withdrawn: the item is hidden; backup withdrawn hides "Zerar Dados" too.
    direito(2, "MMPermisses", "N");
    direito(2, "MnBackup", "N");
    // mnZerar is granted in its own row on purpose: if it is still hidden, the withdrawn MnBackup
    // right is what hides it.
    direito(2, "mnZerar", "S");
    janela->HabilitaMenus();
    EXPECT_FALSE(janela->acao("MMPermisses")->isVisible());
    EXPECT_FALSE(janela->acao("mnZerar")->isVisible());

    // No rights row at all: no top-level menu.
    exec(QStringLiteral("DELETE FROM PEMISSOES WHERE FKUSUARIO = 2"));
    entrarComo(2);
    for (QMenu* m : janela->menus())
        EXPECT_FALSE(m->menuAction()->isVisible()) << m->objectName().toStdString();
    EXPECT_FALSE(janela->acao("btnPessoas")->isVisible());
}

// The toolbar's "Fiscal" button follows the NFC-e list's right and Sistema → Configurações (which holds the
// mail password) its own, like every menu item: a clerk without them gets neither, with the button or the
// command; with them, both are there.
TEST_F(MenuTest, FiscalEConfiguracoesSeguemODireitoDoBalconista) {
    exec(QStringLiteral("UPDATE PEMISSOES SET VISUALIZAR = 'S' WHERE FKUSUARIO = 2"));
    direito(2, "MnNFCe", "N");
    direito(2, "MnConfigSistema", "N");
    entrarComo(2);
    EXPECT_FALSE(janela->acao("btnNFe")->isVisible());
    EXPECT_FALSE(janela->acao("btnNFe")->isEnabled());
    EXPECT_FALSE(janela->acao("MnConfigSistema")->isEnabled());
    for (const char* comando : {"btnNFe", "MnConfigSistema"}) {
        mensagens.limpar();
        janela->executarComando(QLatin1String(comando)); // no window may open (no scripted step)
        EXPECT_EQ(mensagens.textos(),
                  QStringList{QStringLiteral("Você não tem permissão para acessar esta função!")})
            << comando;
    }

    // The same clerk gets the two rights back and logs in again. The user is unchanged, so the
    // earlier refusals came from the rows and not from a supervisor-only rule.
    direito(2, "MnNFCe", "S");
    direito(2, "MnConfigSistema", "S");
    entrarComo(2);
    EXPECT_TRUE(janela->acao("btnNFe")->isVisible());
    EXPECT_TRUE(janela->acao("btnNFe")->isEnabled());
    EXPECT_TRUE(janela->acao("MnConfigSistema")->isEnabled());
}

// A new user's rights start closed ("N" on every screen): every command is refused but leaving, by the menu
// item and by its tool button.
TEST_F(MenuTest, SairNuncaEhRecusado) {
    exec(QStringLiteral("UPDATE PEMISSOES SET VISUALIZAR = 'N', INCLUIR = 'N', EDITAR = 'N', EXCLUIR = 'N' "
                        "WHERE FKUSUARIO = 2"));
    for (const char* comando : {"MnSair", "btnSair"}) {
        SCOPED_TRACE(comando);
        // The program state belongs to the shared context and outlives one pass. Resuming it here
        // lets the second command, btnSair, start from a running program after MnSair has already
        // left it.
        forms::estadoPrograma(*contexto).retomar();
        entrarComo(2);
        // The window must really be shown: the last check of the pass, that it is no longer
        // visible, would hold for a window never opened.
        janela->show();
        mensagens.limpar();
        // The answer is set before the trigger because the question is asked and answered inside
        // trigger() itself.
        mensagens.responderSim();
        // QAction::trigger() does nothing on a disabled action, so this check tells a leaving
        // command that was switched off from one that ran and failed.
        EXPECT_TRUE(janela->acao(QLatin1String(comando))->isEnabled());
        janela->acao(QLatin1String(comando))->trigger();
        EXPECT_EQ(mensagens.textos(), QStringList{QStringLiteral("Deseja sair do Sistema?")});
        EXPECT_FALSE(janela->isVisible());
    }
    mensagens.limpar();
    // Shows that the closed rights were in force all along: the same user, with the same rows, is
    // still refused an ordinary command.
    janela->executarComando(QStringLiteral("MnUsuarios"));
    EXPECT_EQ(mensagens.textos(),
              QStringList{QStringLiteral("Você não tem permissão para acessar esta função!")});
}

// The subsystems built behind commands that no item used to bind, and the items the design hid from everyone,
// are menu items now: shown to a user with the right, hidden by the rights editor, and they open their
// windows.
TEST_F(MenuTest, SubsistemasTemItemGovernadoPeloDireito) {
    // Each row gives the item, the object name of the menu that must contain it and the class it
    // opens. The class is read from the window's meta-object, so a window class needs its own
    // Q_OBJECT macro to be told from its base. "Relatorio" is no class but the marker stored when
    // the report handler is called.
    const struct {
        const char* item;
        const char* menu;
        const char* janela; // the window class it opens (a tab or a modal window)
    } casos[] = {
        {"MnHistoricodeUsurios", "MnSistema", "TfrmHistorico_usuario"},
        {"MNSincronizar", "MnSistema", "TFrmSincronizar"},
        {"MnTransportadoras", "MnAdministrativo", "TfrmTransportadora"},
        {"MNMotorista", "MnAdministrativo", "TfrmTransportadora"},
        {"MnVeiculos", "MnAdministrativo", "TfrmVeiculos"},
        {"MnRemetente", "MnAdministrativo", "TfrmRemetente"},
        {"MnDestinatario", "MnAdministrativo", "TfrmDestinatario"},
        {"MnTomador", "MnAdministrativo", "TfrmTomador"},
        {"MNInventrio", "MNEstoque", "TFrmInventario"},
        {"MnRelEstoqueFiscal", "MNEstoque", "TfrmParEstoqueFI"},
        {"MNBalanoFinanceiro", "MNFinanceiro", "TfrmParBalanco"},
        {"MnOramento", "MnMovimento", "TfrmOrcamento"},
        {"MNPedidosWeb", "MnMovimento", "TFrmPedidoWeb"},
        {"MNServicos", "MnMovimento", "TfrmConsOS"},
        {"RelaVdProdMono", "MnMovimento", "TfrmParProdutoMono"},
        {"MNCTe", "MnFiscal", "TfrmConsCTe_Rodo"},
        {"MnCTEOS", "MnFiscal", "TfrmConsCTe"},
        {"MnMDFe", "MnFiscal", "TfrmConsMDFe"},
        {"MNTabelaICMS", "MnFiscal", "TFrmICMS"},
        {"ListaLCP1161", "MnFiscal", "TfrmLCP"},
        {"MNSpedFiscal", "MnFiscal", "TFrmSpedSf"},
        {"MNSpedContribuies", "MnFiscal", "TFrmSpedSP"},
        {"InventrioporCSOSNCST1", "MnFiscal", "TfrmParCSOSNCST"},
        {"AjustaEstoqueFiscal1", "MNEstoque", "TfrmAcerta"},
        {"AjustaSaldodeEstoqueFiscal1", "MNEstoque", "TfrmAcertaSaldo"},
        {"MNListaSPCCCF", "MnAdministrativo", "Relatorio"}, // a printed list: its preview
    };
    report::Report::setTemplateFolder(QStringLiteral(ORTAGA_BINARY_DIR "/bin/Relatorio"));
    // The handler and the template folder are set for the whole process, not for this window. The
    // guard puts them back even when an ASSERT leaves the test early; otherwise a later report
    // would call a lambda whose captured fixture no longer exists.
    forms::definirTratadorRelatorio([this](const report::PreparedReport&) { relatorioVisto = true; });
    const auto semTratador = qScopeGuard([] {
        forms::definirTratadorRelatorio({});
        report::Report::setTemplateFolder(QString());
    });
    exec(QStringLiteral("UPDATE PEMISSOES SET VISUALIZAR = 'S' WHERE FKUSUARIO = 2"));
    entrarComo(2);
    for (const auto& c : casos) {
        QAction* a = janela->acao(c.item);
        ASSERT_TRUE(a) << c.item;
        QMenu* menu = janela->findChild<QMenu*>(QLatin1String(c.menu));
        ASSERT_TRUE(menu) << c.menu;
        EXPECT_TRUE(menu->actions().contains(a)) << c.item << " in " << c.menu;
        EXPECT_TRUE(a->isVisible() && a->isEnabled()) << c.item;
        QString aberta;
        // Queued before the trigger, as a modal dialog holds up the code after it. The step notes
        // the class and closes the dialog. It captures the local aberta by reference, so it must
        // not stay queued beyond this turn of the loop.
        passos.push_back([&aberta](QDialog& d) {
            aberta = QString::fromLatin1(d.metaObject()->className());
            d.reject();
        });
        relatorioVisto = false;
        a->trigger();
        // A printed report goes to the handler, so the dialog step was not used up. It is dropped
        // here; left in the queue, it would meet the next case's dialog and write into a variable
        // that is gone.
        if (relatorioVisto) {
            aberta = QStringLiteral("Relatorio");
            passos.clear();
        }
        // FTDI is set while windows are open as tabs. Only the first form is read, so the tabs
        // have to be closed after each case; a tab left open would be reported as the window of
        // the next one.
        if (janela->FTDI) {
            aberta = QString::fromLatin1(janela->FTDI->Formulario(0)->metaObject()->className());
            janela->MnFecharJanelasClick();
            passos.clear();
        }
        EXPECT_EQ(aberta, QLatin1String(c.janela)) << c.item << mensagens.textos().join(" | ").toStdString();
        // Withdrawn only after the item has been tried. The menu is refreshed once, after the
        // loop, and the second loop then checks all the items together.
        direito(2, c.item, "N");
    }
    EXPECT_FALSE(mensagens.mostrou(QStringLiteral("Esta função não está disponível nesta versão.")));
    janela->HabilitaMenus();
    for (const auto& c : casos) {
        QAction* a = janela->acao(c.item);
        // Hidden or disabled will both do, because the rights rules do not treat all items alike:
        // some vanish and others turn gray.
        EXPECT_FALSE(a->isVisible() && a->isEnabled()) << c.item << ": withdrawn by the rights editor";
    }
}

TEST_F(MenuTest, AcaoGuardadaPedeSenhaDeSupervisorERegistraQuemAutorizou) {
    exec(QStringLiteral("UPDATE PEMISSOES SET VISUALIZAR = 'S' WHERE FKUSUARIO = 2"));
    // An inactive supervisor, there to show that the authorisation list leaves out users whose
    // ATIVO is 'N', even when they hold the supervisor flag.
    criaUsuario(3, QStringLiteral("GERENTE"), QStringLiteral("INATIVO"), true);
    exec(QStringLiteral("UPDATE USUARIOS SET ATIVO = 'N' WHERE CODIGO = 3"));
    entrarComo(2);
    // Queues one attempt at the supervisor dialog; nothing runs until a command opens it. After a
    // wrong password the dialog stays open, so with fechar true the step also has to press BitBtn2
    // to get out. With the right password, confirming is enough.
    auto tentativa = [this](const char* login, const char* senha, bool fechar) {
        passos.push_back([this, login, senha, fechar](QDialog& d) {
            auto& s = como<TFrmSupervisor>(d);
            EXPECT_EQ(s.cbEmpresa->findText(QStringLiteral("GERENTE")), -1) << "inativo não aparece";
            s.cbEmpresa->setCurrentIndex(s.cbEmpresa->findText(QLatin1String(login)));
            s.Edit2->setText(QLatin1String(senha));
            s.BitBtn1Click();
            if (fechar) {
                EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Senha inválida!")));
                s.BitBtn2->click();
            }
        });
    };
    // LOJA is a real password, but CAIXA's. The attempt fails only if the password is checked
    // against the chosen login and not against the users as a whole.
    tentativa("ADMIN", "LOJA", true); // another user's password
    mensagens.limpar();
    janela->executarComando(QStringLiteral("mnZerar"));
    EXPECT_FALSE(mensagens.mostrou(QStringLiteral("Esta função não está disponível nesta versão.")));
    // A refused attempt leaves no log row, which is also what lets the later query expect a single
    // one.
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM LOG_MASTER")).toInt(), 0);

    tentativa("ADMIN", "CHEFE", false);
    // Steps are taken in the order they were queued: the first answers the supervisor dialog, this
    // one meets the window that the authorised command opens.
    passos.push_back([](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("frmZerarBancoDados"));
        d.reject();
    });
    janela->executarComando(QStringLiteral("mnZerar"));
    EXPECT_FALSE(mensagens.mostrou(QStringLiteral("Esta função não está disponível nesta versão.")));
    // "2/1/mnZerar" reads as the logged-in clerk (2), the supervisor who authorised (1) and the
    // command. The session stays with the clerk: authorising does not log the supervisor in.
    EXPECT_EQ(escalar(QStringLiteral("SELECT FK_USUARIO || '/' || REGISTRO || '/' || TELA FROM LOG_MASTER"))
                  .toString(),
              QStringLiteral("2/1/mnZerar"));
    EXPECT_TRUE(escalar(QStringLiteral("SELECT HISTORICO FROM LOG_DETALHE"))
                    .toString()
                    .contains(QStringLiteral("ADMIN")));

    // The SQL script tool asks a supervisor too: refused, no script window opens.
    passos.push_back([this](QDialog& d) { como<TFrmSupervisor>(d).BitBtn2->click(); });
    janela->executarComando(QStringLiteral("MnExecuteScript"));
    // Four windows in all: the refused supervisor dialog, the accepted one, frmZerarBancoDados and
    // the dialog just cancelled. A fifth would mean the script window opened in spite of the
    // refusal.
    EXPECT_EQ(janelas.size(), 4) << janelas.join(',').toStdString();

    // A logged-in supervisor is not asked.
    entrarComo(1);
    // For a supervisor the call returns true at once; the window count stays at 4, so no dialog
    // was opened to get that answer.
    EXPECT_TRUE(AutorizaSupervisor(*contexto, QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")));
    EXPECT_EQ(janelas.size(), 4);
}

TEST_F(MenuTest, EditorDePermissoesNaoAlteraOProprioUsuarioESoSupervisorAltera) {
    entrarComo(1);
    TfrmPermissoes p(*contexto);
    p.show();
    ASSERT_EQ(p.DBGridEh1->rowCount(), 2);
    EXPECT_EQ(p.TabControl1->count(), 8);
    EXPECT_EQ(p.TabControl1->tabText(4), QStringLiteral("Financeiro"));
    // Finds a row by the caption in column 0 of the tab being shown, or -1 if it is not there. The
    // grid shows NOME ("Usuarios"), while ver looks up the same screen by TELA ("MnUsuarios").
    auto linhaDaTela = [&p](const char* nome) {
        for (int r = 0; r < p.DBGridEh2->rowCount(); ++r)
            if (p.DBGridEh2->item(r, 0)->text() == QLatin1String(nome))
                return r;
        return -1;
    };
    auto ver = [this](int usuario, const char* tela) {
        return escalar(QStringLiteral(
                           "SELECT P.VISUALIZAR FROM PEMISSOES P JOIN TELAS T ON T.CODIGO = P.FKTELA WHERE "
                           "P.FKUSUARIO = :U AND T.TELA = :T"),
                       {{QStringLiteral(":U"), usuario}, {QStringLiteral(":T"), QLatin1String(tela)}})
            .toString();
    };
    // Own rows (ADMIN is selected first): refused, nothing written.
    ASSERT_EQ(p.usuarioSelecionado(), 1);
    // The rights are set to 'S' first because both changes tried below, the cell toggle and the
    // column switched off, would write 'N'. Starting from 'N', the column change would leave the
    // value as it was and prove nothing.
    exec(QStringLiteral("UPDATE PEMISSOES SET VISUALIZAR = 'S' WHERE FKUSUARIO = 1"));
    p.selecionarUsuario(0);
    p.DBGridEh2CellClick(linhaDaTela("Usuarios"), 1);
    EXPECT_TRUE(
        mensagens.mostrou(QStringLiteral("Não é possível alterar as permissões do usuário conectado")));
    // The cell and the whole column are refused in separate places with slightly different wording
    // ("conectado" and "logado"), so each message shows that its own path has the check.
    p.marcarColuna(1, false);
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Não é possível alterar as permissões do usuário logado")));
    EXPECT_EQ(ver(1, "MnUsuarios"), QStringLiteral("S"));

    // Another user's cell toggles; a column switch on a tab changes only that menu's screens.
    p.DBGridEh1->setCurrentCell(1, 0);
    ASSERT_EQ(p.usuarioSelecionado(), 2);
    // CAIXA's row still holds the 'N' from SetUp, so one click turns it into 'S'. A second click
    // on the same cell would turn it back, which is why the next one goes to column 0.
    p.DBGridEh2CellClick(linhaDaTela("Usuarios"), 1);
    EXPECT_EQ(ver(2, "MnUsuarios"), QStringLiteral("S"));
    p.DBGridEh2CellClick(linhaDaTela("Usuarios"), 0); // the "Tela" column changes nothing
    EXPECT_EQ(ver(2, "MnUsuarios"), QStringLiteral("S"));
    p.TabControl1->setCurrentIndex(4); // Financeiro
    // MNCP belongs to the Financeiro tab and becomes 'S'; MNProdutos lies under another menu and
    // keeps its 'N'. A column change written without the tab's filter would alter both.
    p.marcarColuna(1, true);
    EXPECT_EQ(ver(2, "MNCP"), QStringLiteral("S"));
    EXPECT_EQ(ver(2, "MNProdutos"), QStringLiteral("N"));

    // A clerk cannot change anybody's rights.
    entrarComo(2);
    p.DBGridEh2CellClick(0, 2);
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Somente um supervisor pode alterar permissões!")));
}

TEST_F(MenuTest, CidadesComNaoNaoFazNadaEAtualizarComJanelasAbertasPedeFechar) {
    exec(QStringLiteral("UPDATE PEMISSOES SET VISUALIZAR = 'S' WHERE FKUSUARIO = 1"));
    entrarComo(1);
    // Lists the screens that have a GRUPO as name=group pairs. One pair is planted, so the
    // expected text also fails if answering no gave a group to some other screen.
    const QString ligadas =
        QStringLiteral("SELECT LIST(TELA || '=' || GRUPO) FROM TELAS WHERE GRUPO IS NOT NULL");
    exec(QStringLiteral("UPDATE TELAS SET GRUPO = 'FrmUsuarios' WHERE TELA = 'MnUsuarios'"));
    mensagens.responderNao();
    janela->executarComando(QStringLiteral("MnCidades"));
    EXPECT_EQ(mensagens.textos(), QStringList{QStringLiteral("Deseja atualizar a tabela de cidades?")});
    EXPECT_EQ(escalar(ligadas).toString(), QStringLiteral("MnUsuarios=FrmUsuarios"))
        << "nem o nome da tela muda";
    EXPECT_TRUE(janela->acao("MnCidades")->isEnabled());
    // Any open tab will do: MnAtualiza must stop at its warning while a window is open.
    janela->AbrirAba<TfrmPermissoes>();
    mensagens.limpar();
    janela->executarComando(QStringLiteral("MnAtualiza"));
    EXPECT_EQ(mensagens.textos(),
              QStringList{QStringLiteral("Feche todas as janelas antes de atualizar o Sistema!")});
}

// Administrativo → Cidades without the internet: the installed municipality list fills every state and the
// failed on-line look-up is told as such.
TEST_F(MenuTest, CidadesSemInternetVemDaListaInstalada) {
    exec(QStringLiteral("UPDATE PEMISSOES SET VISUALIZAR = 'S' WHERE FKUSUARIO = 1"));
    entrarComo(1);
    const QDir programa(pastaPrograma());
    // QFile::copy refuses to overwrite, so a file left from before would make the copy fail.
    QFile::remove(programa.filePath("OrtaIBGE.txt"));
    ASSERT_TRUE(QFile::copy(test::municipiosIbge(), programa.filePath("OrtaIBGE.txt")));
    // Emptied so that the cities counted at the end can come only from this run.
    exec(QStringLiteral("DELETE FROM CIDADE"));
    // Points the look-up at a local port where no service is expected to answer, so it fails
    // without leaving the machine. The temporary QSettings writes its value out when it is
    // destroyed at the end of the statement, before the command reads the file.
    QSettings(Configuracoes::arquivo(), QSettings::IniFormat)
        .setValue("IBGE/Url", QStringLiteral("http://127.0.0.1:9/estados/%1/municipios"));
    mensagens.responderSim();
    janela->executarComando(QStringLiteral("MnCidades"));
    const QString textos = mensagens.textos().join('|');
    EXPECT_TRUE(textos.contains(QStringLiteral("Tabela de cidades completada com a lista do IBGE instalada")))
        << textos.toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("A consulta on-line ao IBGE não foi possível")))
        << textos.toStdString();
    // Brazil has 26 states and the Federal District, so 27 distinct values of UF mean that no
    // state was left without cities.
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(DISTINCT UF) FROM CIDADE")).toInt(), 27);
    EXPECT_TRUE(janela->acao("MnCidades")->isEnabled());
}

TEST_F(MenuTest, LinksSoAbremComoEnderecoWeb) {
    entrarComo(1);
    QList<QUrl> abertos;
    // Replaces the call that would open the browser with one that records the address, so the test
    // can tell an address that was passed on from one that was turned down.
    janela->abrirEndereco = [&abertos](const QUrl& u) { abertos << u; };
    QSettings ini(Configuracoes::arquivo(), QSettings::IniFormat);
    // What is not opened is said, with where the address is set.
    const QString onde = QStringLiteral("\r\nInforme o endereço em %1, seção [Links], chave MnLoja.")
                             .arg(QDir::toNativeSeparators(Configuracoes::arquivo()));
    const QString naoWeb = QStringLiteral(
        "O endereço configurado para \"Loja Oficial QJ\" não é um endereço da web (http ou https).");
    const struct {
        const char* endereco;
        bool abre;
        QString aviso;
    } casos[] = {{"https://loja.example.com/ofertas", true, {}},
                 {"http://loja.example.com", true, {}},
                 {"file:///bin/sh", false, naoWeb},
                 {"/usr/bin/xterm", false, naoWeb},
                 {"javascript:alert(1)", false, naoWeb},
                 {"", false, QStringLiteral("Nenhum endereço está configurado para \"Loja Oficial QJ\".")}};
    for (const auto& c : casos) {
        abertos.clear();
        mensagens.limpar();
        ini.setValue(QStringLiteral("Links/MnLoja"), QLatin1String(c.endereco));
        // Writes the value to disk before the command runs, since the window reads the settings
        // file on its own.
        ini.sync();
        janela->executarComando(QStringLiteral("MnLoja"));
        EXPECT_EQ(abertos.size(), c.abre ? 1 : 0) << c.endereco;
        // A web address must open with no message at all; a refusal must give its reason followed
        // by the place where the address is set, and nothing else.
        EXPECT_EQ(mensagens.textos(), c.aviso.isEmpty() ? QStringList() : QStringList{c.aviso + onde})
            << c.endereco;
    }
    // The support button follows its menu item: no address, said so.
    direito(1, "SuporteviaWhatsapp1", "S");
    mensagens.limpar();
    janela->acao("btnSuporte")->trigger();
    EXPECT_EQ(mensagens.textos().size(), 1);
    EXPECT_TRUE(mensagens.textos().value(0).startsWith(
        QStringLiteral("Nenhum endereço está configurado para \"Suporte WhatsApp\".")));
    // This address comes from the CONFIG table, not from the settings file, and has to pass the
    // same test: ftp is neither http nor https, so nothing is opened.
    exec(QStringLiteral("UPDATE CONFIG SET LINK_TREINAMENTO = 'ftp://x/y'"));
    abertos.clear();
    direito(1, "MNTeinamentos", "S");
    janela->executarComando(QStringLiteral("MNTeinamentos"));
    EXPECT_TRUE(abertos.isEmpty());
}

// "Suporte Remoto" starts the program the settings name, with its arguments as a list (no shell reads them);
// nothing set, a missing program or one that does not start is said plainly.
TEST_F(MenuTest, SuporteRemotoIniciaOProgramaConfigurado) {
    entrarComo(1);
    QStringList iniciados;
    bool inicia = true;
    // Stands in for starting a process. It records the program and its arguments joined by '|',
    // which shows where each argument ends, and returns inicia, read by reference so that the test
    // can later make the start fail.
    janela->iniciarPrograma = [&](const QString& programa, const QStringList& argumentos) {
        iniciados << programa + QLatin1Char('|') + argumentos.join(QLatin1Char('|'));
        return inicia;
    };
    const QString arquivo = QDir::toNativeSeparators(Configuracoes::arquivo());
    const QString onde =
        QStringLiteral("Informe o programa em %1, seção [SuporteRemoto], chave Programa.").arg(arquivo);
    janela->executarComando(QStringLiteral("SuporteRemoto1"));
    EXPECT_EQ(mensagens.textos(),
              QStringList{QStringLiteral("Nenhum programa de suporte remoto está configurado.\r\n") + onde});

    QDir(pastaPrograma()).mkpath(QStringLiteral("Utils"));
    const QString programa = QDir(pastaPrograma()).filePath(QStringLiteral("Utils/suporte"));
    QSettings ini(Configuracoes::arquivo(), QSettings::IniFormat);
    // A relative path is resolved against the program's folder, not the current directory; the
    // messages and the recorded call below carry the full path.
    ini.setValue(QStringLiteral("SuporteRemoto/Programa"), QStringLiteral("Utils/suporte"));
    // Quotes keep words together and are then dropped, so this text becomes four arguments: --id,
    // 123, sala 2; rm -rf / and $HOME. The semicolon and the dollar sign reach the program as
    // plain characters.
    ini.setValue(QStringLiteral("SuporteRemoto/Argumentos"),
                 QStringLiteral("--id 123 \"sala 2; rm -rf /\" $HOME"));
    ini.sync();
    mensagens.limpar();
    janela->executarComando(QStringLiteral("SuporteRemoto1"));
    EXPECT_EQ(mensagens.textos(),
              QStringList{QStringLiteral("O programa de suporte remoto não foi encontrado:\r\n%1\r\n%2")
                              .arg(QDir::toNativeSeparators(programa), onde)});
    EXPECT_TRUE(iniciados.isEmpty());

    QFile f(programa);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n");
    f.close();
    // The execute permission is needed by iniciarDestacado at the end, which really runs the
    // script; the recorder above would manage without it.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    mensagens.limpar();
    janela->executarComando(QStringLiteral("SuporteRemoto1"));
    EXPECT_TRUE(mensagens.textos().isEmpty()) << mensagens.textos().join('|').toStdString();
    EXPECT_EQ(iniciados, QStringList{programa + QStringLiteral("|--id|123|sala 2; rm -rf /|$HOME")});

    inicia = false;
    janela->executarComando(QStringLiteral("SuporteRemoto1"));
    // No limpar() is needed before this run: the successful start was just shown to leave no
    // message, so the first text belongs to the failed one.
    EXPECT_EQ(mensagens.textos().value(0),
              QStringLiteral("Não foi possível iniciar o programa de suporte remoto:\r\n") +
                  QDir::toNativeSeparators(programa) +
                  QStringLiteral("\r\nEntre em contato com o suporte técnico!"));

    // The program's own way of starting it: the process runs, detached.
    EXPECT_TRUE(TfrmPrincipal::iniciarDestacado(programa, {}));
    EXPECT_FALSE(TfrmPrincipal::iniciarDestacado(programa + QStringLiteral(".nao"), {}));
}

// Each activation applies the stored rows: every shown item below a menu is enabled exactly when its row says
// "S" (the items always enabled apart); a menu whose row says "S" is shown, and after a login one whose row
// says "N" is not. The next activation follows the rows as they are then. (Its time is measured in bench/.)
TEST_F(MenuTest, DireitosDeCadaItemNaAtivacaoSeguemAsLinhas) {
    // Grants alternate screens by the parity of their code: with resto 0 a screen coded 6 gets 'S'
    // and one coded 7 gets 'N', and with resto 1 the other way round. With login true the menu is
    // rebuilt by entrarComo and then activated once more, so a second activation over the same
    // rows must not change the result; with login false only the activation runs.
    const auto conferir = [this](int resto, bool login) {
        exec(QStringLiteral("UPDATE PEMISSOES SET VISUALIZAR = IIF(MOD(FKTELA, 2) = :R, 'S', 'N') WHERE "
                            "FKUSUARIO = 2"),
             {{QStringLiteral(":R"), resto}});
        if (login)
            entrarComo(2);
        janela->HabilitaMenus();
        int itens = 0, menus = 0;
        for (const forms::ItemMenu& i : forms::itensMenuPrincipal()) {
            // Leaves out the entries whose state does not depend on their own row alone:
            // separators, hidden items, items shown by another item's right and those always
            // enabled.
            if (QString::fromUtf8(i.titulo) == QLatin1String("-") || i.oculto || i.visivelPor ||
                (i.regras & forms::SempreHabilitado))
                continue;
            const QString guardado =
                escalar(QStringLiteral("SELECT P.VISUALIZAR FROM PEMISSOES P JOIN TELAS T ON T.CODIGO = "
                                       "P.FKTELA WHERE P.FKUSUARIO = 2 AND T.TELA = :T"),
                        {{QStringLiteral(":T"), QLatin1String(i.nome)}})
                    .toString();
            // A missing row would come back as an empty text and pass for 'N', so it is ruled out
            // first.
            ASSERT_FALSE(guardado.isEmpty()) << i.nome;
            QAction* a = janela->acao(i.nome);
            ASSERT_NE(a, nullptr) << i.nome;
            const bool sim = guardado == QLatin1String("S");
            if (i.nivel > 0) {
                EXPECT_EQ(a->isEnabled(), sim) << i.nome << " resto " << resto;
                ++itens;
            } else if (sim || login) {
                EXPECT_EQ(a->isVisible(), sim) << i.nome << " resto " << resto;
                ++menus;
            }
        }
        // Keeps the loop from passing with nothing compared, for instance if the conditions above
        // came to skip nearly everything.
        EXPECT_GT(itens, 50);
        EXPECT_GT(menus, 2);
    };
    conferir(0, true);
    conferir(1, false); // every right turned over: what was enabled is now disabled and the other way round
    conferir(0, true);
}

} // namespace

// The company, settings and backup commands open their screens instead of the "not available" notice.
TEST_F(MenuTest, EmpresaEConfiguracoesAbremSuasTelas) {
    exec(QStringLiteral(
        "UPDATE PEMISSOES SET VISUALIZAR = 'S', INCLUIR = 'S', EDITAR = 'S' WHERE FKUSUARIO = 1"));
    entrarComo(1);
    janela->executarComando(QStringLiteral("MnEmpresa"));
    // This window opens inside the main one and not as a dialog, so it is looked up as a child and
    // no step is queued for it.
    auto* empresas = janela->findChild<TfrmConsEmpresa*>();
    ASSERT_NE(empresas, nullptr);
    EXPECT_TRUE(empresas->btnNovo->isVisibleTo(empresas));
    // Both commands open the same class, TfrmConfig, and differ in the tabs shown: MnConfig has
    // tab 0 and not tab 7, MnConfigSistema the reverse.
    for (const auto& [comando, fiscal] : {std::pair{"MnConfigSistema", false}, std::pair{"MnConfig", true}}) {
        passos.push_back([fiscal](QDialog& d) {
            auto& c = como<TfrmConfig>(d);
            EXPECT_EQ(c.pgcConfig->isTabVisible(0), fiscal) << "SEFAZ";
            EXPECT_EQ(c.pgcConfig->isTabVisible(7), !fiscal) << "Etiquetas";
        });
        janela->executarComando(QLatin1String(comando));
        // The checks on the dialog sit inside the queued step. If no window opened they would
        // never run, and the test would pass in silence; an empty queue shows that the step was
        // used.
        EXPECT_TRUE(passos.empty()) << comando;
    }
    passos.push_back(
        [](QDialog& d) { EXPECT_EQ(como<TfrmBackup>(d).windowTitle(), QStringLiteral(" Backup")); });
    janela->executarComando(QStringLiteral("MnBackup"));
    EXPECT_TRUE(passos.empty()) << "MnBackup";
    EXPECT_FALSE(mensagens.mostrou(QStringLiteral("Esta função não está disponível nesta versão.")));
}

// The settings and terminals windows the menu opens restart through the program's restart the context was
// handed (a save there restarts the program).
TEST_F(MenuTest, ConfiguracoesETerminaisReiniciamPeloPrograma) {
    exec(QStringLiteral(
        "UPDATE PEMISSOES SET VISUALIZAR = 'S', INCLUIR = 'S', EDITAR = 'S' WHERE FKUSUARIO = 1"));
    int reinicios = 0;
    // Registered before any command runs, so that the windows opened below find it in the context.
    // The function only counts, so no real restart takes place.
    contexto->definirServico(
        std::make_shared<ReinicioPrograma>(ReinicioPrograma{[&reinicios] { ++reinicios; }}));
    entrarComo(1);
    for (const char* comando : {"MnConfigSistema", "MnConfig"}) {
        passos.push_back([](QDialog& d) {
            auto& c = como<TfrmConfig>(d);
            // Calling a function that was never set would throw, so the step stops here instead;
            // the final count would then come out below 3.
            ASSERT_TRUE(c.reiniciar);
            c.reiniciar();
        });
        janela->executarComando(QLatin1String(comando));
        EXPECT_TRUE(passos.empty()) << comando;
    }
    passos.push_back([](QDialog& d) {
        auto& t = como<TfrmTerminais>(d);
        ASSERT_TRUE(t.reiniciarPrograma);
        t.reiniciarPrograma();
    });
    janela->executarComando(QStringLiteral("erminais1"));
    EXPECT_TRUE(passos.empty()) << "erminais1";
    // One restart from each of the two settings windows and one from the terminals window make 3,
    // all through the single service in the context.
    EXPECT_EQ(reinicios, 3) << mensagens.textos().join('|').toStdString();
}

// The sales report commands open their windows (the ranking with its kind in the caption) instead of the "not
// available" notice.
TEST_F(MenuTest, RelatoriosDeVendasAbremSuasTelas) {
    exec(QStringLiteral("UPDATE PEMISSOES SET VISUALIZAR = 'S' WHERE FKUSUARIO = 1"));
    entrarComo(1);
    // Four commands share the window frmParProduto, so its object name alone cannot tell them
    // apart; the caption shows which ranking was asked for. Captions hold accented letters and are
    // read as UTF-8, while the object names are plain ASCII.
    const struct {
        const char* comando;
        const char* janela;
        const char* titulo;
    } casos[] = {
        {"MNProdutosMaisVendidos", "frmParProduto", "Produtos - Mais Vendidos"},
        {"MNProdutosmenosvendidos", "frmParProduto", "Produtos - Menos Vendidos"},
        {"MNProdutosmaislucrativos", "frmParProduto", "Produtos - Mais Lucrativo"},
        {"MNProdutosmenoslucrativos", "frmParProduto", "Produtos - Menos Lucrativos"},
        {"MNComissodeVendedores", "frmParComissao", "Parâmetros - Comissão"},
        {"MNBalanoFinanceiro", "frmParBalanco", "Parâmetros - Balanço Financeiro"},
        {"MnConsultaMov", "FrmConsultaMovimentacao", "Consultar Movimentação"},
        {"MNRelvendaProd", "frmHistoricoVendaProduto", "Histórico de Vendas de Produtos - Geral"},
        {"MnRelVendasProdClie", "frmHistoricoVendaProduto_Cliente",
         "Histórico de Vendas de Produtos - Clientes"},
        {"MnRelVendasProdVdd", "frmHistoricoVendaProduto_VDD",
         "Histórico de Vendas de Produtos - Vendedores"},
        {"RelaVdProdMono", "frmParProdutoMono", "Parâmentros Produto Monofásico"},
    };
    for (const auto& c : casos) {
        passos.push_back([&c](QDialog& d) {
            EXPECT_EQ(d.objectName(), QLatin1String(c.janela)) << c.comando;
            EXPECT_EQ(d.windowTitle(), QString::fromUtf8(c.titulo)) << c.comando;
            d.reject();
        });
        janela->executarComando(QLatin1String(c.comando));
        EXPECT_TRUE(passos.empty()) << c.comando;
    }
    EXPECT_FALSE(mensagens.mostrou(QStringLiteral("Esta função não está disponível nesta versão.")));
}
