/*
 * Exercises the TTDI tab host from outside: each test builds a host on a shown window, opens small
 * screens in it and checks the tab captions, the active index and which screens are left. The
 * screens differ by title, by inheritance and by whether they refuse to close, which is what the
 * host's lookup and close paths depend on. Tabs are driven by direct calls, emitted signals and
 * simulated mouse and key input. Steps within a test build on each other, so an expected tab list
 * holds only after the lines before it.
 */
#include "TestSupport.h"
#include "uTDI.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Screens for the tab host: one that may refuse to close.
class TelaA : public QWidget {
    Q_OBJECT
public:
    // The title is what the tests look for: the host shows it as the tab caption.
    explicit TelaA(QWidget* pai = nullptr) : QWidget(pai) { setWindowTitle(QStringLiteral("Produtos")); }
    bool recusa = false;

protected:
    // An ignored close event makes QWidget::close() return false and keeps the widget open; that
    // is how a screen vetoes its own closing.
    void closeEvent(QCloseEvent* e) override {
        if (recusa)
            e->ignore();
        else
            e->accept();
    }
};

// Derives from TelaA to show how class lookups treat subclasses. The base constructor sets
// "Produtos" first, then this one replaces it with "Pessoas".
class TelaB : public TelaA {
    Q_OBJECT
public:
    explicit TelaB(QWidget* pai = nullptr) : TelaA(pai) { setWindowTitle(QStringLiteral("Pessoas")); }
};

class TelaC : public QWidget {
    Q_OBJECT
public:
    explicit TelaC(QWidget* pai = nullptr) : QWidget(pai) { setWindowTitle(QStringLiteral("Caixa")); }
};

// The application exists before the fixture's window (also when this suite runs alone).
struct ComAplicacao {
    ComAplicacao() { ortaga::test::ensureApplication(); }
};

// C++ constructs base classes before members, so the ComAplicacao base runs before janela is
// built. SetUp() alone would be too late, because a QWidget needs an existing application object.
class TDITest : public ::testing::Test, protected ComAplicacao {
protected:
    void SetUp() override {
        ortaga::test::ensureApplication();
        janela.resize(800, 600);
        janela.show();
    }
    // Captions in tab order. They are trimmed because the host pads them with trailing spaces, as
    // the first test checks on the raw text.
    QStringList abas(TTDI& t) {
        QStringList r;
        for (int i = 0; i < t.GetPageControl()->count(); ++i)
            r << t.GetPageControl()->tabText(i).trimmed();
        return r;
    }
    // Outlives the host of each test, which is a local variable of the test body and so is
    // destroyed before the fixture's members.
    QWidget janela;
};

TEST_F(TDITest, MesmaClasseReusaAAbaEUltimaFechadaTrazAPadrao) {
    // The second argument names the default screen, which opens at once and returns whenever the
    // last tab closes.
    TTDI t(&janela, TTDI::classe<TelaA>());
    EXPECT_EQ(abas(t), QStringList{QStringLiteral("Produtos")});
    EXPECT_EQ(t.GetPageControl()->tabText(0), QStringLiteral("Produtos      "));
    // Attached after the host has opened its default tab, so the count covers only later changes.
    QSignalSpy mudou(&t, &TTDI::mudouAba);
    t.MostrarFormulario<TelaA>();
    EXPECT_EQ(mudou.count(), 0) << "já é a aba ativa";
    t.MostrarFormulario<TelaC>();
    t.MostrarFormulario<TelaA>();
    EXPECT_EQ(abas(t), (QStringList{QStringLiteral("Produtos"), QStringLiteral("Caixa")}));
    EXPECT_EQ(t.GetPageControl()->currentIndex(), 0);
    // Pagina gives the tab index for a class, or -1 when no open screen matches. The open TelaA
    // does not count as a TelaB: the match goes from derived to base, not the reverse.
    EXPECT_EQ(t.Pagina(TelaC::staticMetaObject), 1);
    EXPECT_EQ(t.Pagina(TelaB::staticMetaObject), -1);

    // Close buttons: the screen closes with its tab; the last one brings the default screen back.
    emit t.GetPageControl()->tabCloseRequested(1);
    EXPECT_EQ(abas(t), QStringList{QStringLiteral("Produtos")});
    // QPointer turns null when its object is deleted, so the check below proves that the old
    // screen was destroyed and not just hidden.
    QPointer<QWidget> primeira = t.Formulario(0);
    emit t.GetPageControl()->tabCloseRequested(0);
    EXPECT_TRUE(primeira.isNull());
    EXPECT_EQ(abas(t), QStringList{QStringLiteral("Produtos")}) << "a padrão volta numa aba nova";
    EXPECT_NE(t.Formulario(0), nullptr);
}

TEST_F(TDITest, FecharTodasDeixaSoQuemRecusaEMeioCliqueFechaAAbaClicada) {
    TTDI t(&janela);
    t.MostrarFormulario<TelaA>();
    t.MostrarFormulario<TelaB>();
    t.MostrarFormulario<TelaC>();
    EXPECT_EQ(abas(t).size(), 3);
    EXPECT_EQ(t.Pagina(TelaA::staticMetaObject), 0) << "TelaB também é TelaA; a primeira vem antes";
    // Tab 1 holds the TelaB, which inherits the flag, so Fechar(true) closes the tabs on both
    // sides of it and leaves "Pessoas" alone.
    static_cast<TelaA*>(t.Formulario(1))->recusa = true;
    t.Fechar(true);
    EXPECT_EQ(abas(t), QStringList{QStringLiteral("Pessoas")});
    // The veto is lifted so that the middle click below can close this same screen.
    static_cast<TelaA*>(t.Formulario(0))->recusa = false;

    t.MostrarFormulario<TelaC>();
    // Tabs are now Pessoas (0) and Caixa (1). Making 1 active means that closing tab 0 can only
    // come from the clicked position, not from the current tab.
    t.GetPageControl()->setCurrentIndex(1);
    // Middle click on the inactive first tab: it becomes active and closes.
    QTabBar* barra = t.GetPageControl()->tabBar();
    QTest::mouseClick(barra, Qt::MiddleButton, Qt::NoModifier, barra->tabRect(0).center());
    EXPECT_EQ(abas(t), QStringList{QStringLiteral("Caixa")});
    t.Fechar(false);
    EXPECT_TRUE(abas(t).isEmpty()) << "sem tela padrão nada volta";
    EXPECT_FALSE(t.GetPageControl()->isVisible());
    t.Fechar(false); // nothing active: nothing happens
}

TEST_F(TDITest, TelaQueFalhaAoAbrirNaoDeixaAbaPresa) {
    TTDI t(&janela);
    t.MostrarFormulario<TelaC>();
    // A Classe pairs a meta-object with the function that builds the screen. This one throws
    // instead of building, so the failure happens while the host is opening the tab.
    const TTDI::Classe falha{&TelaA::staticMetaObject,
                             [](QWidget*) -> QWidget* { throw std::runtime_error("tabela ausente"); }};
    EXPECT_THROW(t.MostrarFormulario(falha), std::runtime_error);
    EXPECT_EQ(abas(t), QStringList{QStringLiteral("Caixa")}) << "no empty tab left behind";
    EXPECT_EQ(t.GetPageControl()->currentIndex(), 0);
    // Closing everything afterwards shows that the host still works normally after the failed
    // opening.
    t.Fechar(true);
    EXPECT_TRUE(abas(t).isEmpty());
}

TEST_F(TDITest, MenuDaBarraFechaAAbaClicadaOuTodasESoExisteQuandoLigado) {
    TTDI t(&janela);
    t.MostrarFormulario<TelaA>();
    t.MostrarFormulario<TelaB>();
    t.MostrarFormulario<TelaC>();
    QTabBar* barra = t.GetPageControl()->tabBar();
    EXPECT_EQ(t.menuPopup(), nullptr) << "criado só quando ligado";
    EXPECT_EQ(barra->contextMenuPolicy(), Qt::DefaultContextMenu);

    t.setMostrarMenuPopup(true);
    QMenu* pop = t.menuPopup();
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->objectName(), QStringLiteral("pop"));
    ASSERT_EQ(pop->actions().size(), 2);
    EXPECT_EQ(pop->actions()[0]->text(), QStringLiteral("Fechar janela"));
    EXPECT_EQ(pop->actions()[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F4));
    EXPECT_EQ(pop->actions()[1]->text(), QStringLiteral("Fechar todas as janelas"));
    EXPECT_TRUE(pop->actions()[1]->shortcut().isEmpty());

    // A right click on the first tab makes it the active one; "Fechar janela" closes it.
    emit barra->customContextMenuRequested(barra->tabRect(0).center());
    EXPECT_EQ(t.GetPageControl()->currentIndex(), 0);
    EXPECT_TRUE(pop->isVisible());
    pop->close();
    // Tab 0 (Produtos) became active through the right click, so the action removes it and leaves
    // Pessoas and Caixa.
    pop->actions()[0]->trigger();
    EXPECT_EQ(abas(t), (QStringList{QStringLiteral("Pessoas"), QStringLiteral("Caixa")}));
    // Ctrl+F4 closes the active tab while the menu is on (the host is shown, as the main window shows it).
    t.show();
    // With Qt's default window context a shortcut fires only in the active window, so the test
    // waits for activation before sending keys.
    janela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    t.GetPageControl()->setCurrentIndex(1);
    QTest::keyClick(&janela, Qt::Key_F4, Qt::ControlModifier);
    EXPECT_EQ(abas(t), QStringList{QStringLiteral("Pessoas")});

    t.MostrarFormulario<TelaC>();
    t.setMostrarMenuPopup(false);
    EXPECT_EQ(barra->contextMenuPolicy(), Qt::DefaultContextMenu);
    // Same key as before with two tabs open; both must survive because the menu is off.
    QTest::keyClick(&janela, Qt::Key_F4, Qt::ControlModifier);
    EXPECT_EQ(abas(t).size(), 2) << "desligado, o atalho não fecha";
    t.setMostrarMenuPopup(true);
    EXPECT_EQ(t.menuPopup(), pop) << "o mesmo menu, criado uma vez";
    pop->actions()[1]->trigger();
    EXPECT_TRUE(abas(t).isEmpty());
}

TEST_F(TDITest, VisualizarAbasVisitaAsTelasEmOrdemMenosADaClasseExcluida) {
    TTDI t(&janela);
    t.MostrarFormulario<TelaC>();
    t.MostrarFormulario<TelaA>();
    t.MostrarFormulario<TelaB>();
    // Collects the titles of the visited screens; a null class excludes nothing.
    auto visitadas = [&t](const QMetaObject* excluida) {
        QStringList r;
        t.VisualizarAbas([&r](QWidget* w) { r << w->windowTitle(); }, excluida);
        return r;
    };
    EXPECT_EQ(visitadas(nullptr),
              (QStringList{QStringLiteral("Caixa"), QStringLiteral("Produtos"), QStringLiteral("Pessoas")}));
    EXPECT_EQ(visitadas(&TelaC::staticMetaObject),
              (QStringList{QStringLiteral("Produtos"), QStringLiteral("Pessoas")}));
    // Excluding a base class also skips its subclasses, so of the three only Caixa remains.
    // Excluding TelaB below still visits the plain TelaA.
    EXPECT_EQ(visitadas(&TelaA::staticMetaObject), QStringList{QStringLiteral("Caixa")})
        << "TelaB é uma TelaA";
    EXPECT_EQ(visitadas(&TelaB::staticMetaObject),
              (QStringList{QStringLiteral("Caixa"), QStringLiteral("Produtos")}));
}

} // namespace

#include "TDITest.moc"
